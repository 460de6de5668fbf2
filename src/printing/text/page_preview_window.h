#pragma once

// The page preview of a rich-text file (TFormAnteprimaSt3): the text laid out on the current
// printer's pages, shown whole, by width, by a zoom percentage or several pages at once, and
// printed over a chosen range of pages.

#include <QDialog>
#include <QMarginsF>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTextEdit;

namespace qo {

// Each page margin at least half an inch (12.7 mm), or the printer's own unprintable margin
// on that side when wider.
QMarginsF MarginiAnteprimaPagine(const QMarginsF& minimiStampante);

class TFormAnteprimaSt3 : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAnteprimaSt3(QWidget* parent = nullptr);
  ~TFormAnteprimaSt3() override;

  QStackedWidget* PageControl1;
  QTextEdit* Editor;
  QPrintPreviewWidget* JvPreviewDoc1;
  QLabel* Label_Pagine;
  QLabel* Label_Visualizzare;
  QComboBox* ComboBox1;
  QLabel* Label_Margini;
  QCheckBox* CheckBox_Margini;
  QLabel* Label_Zoom;
  QSpinBox* SpinEdit_Zoom;
  QLabel* Label_Colonne;
  QSpinBox* SpinEdit_Colonne;
  QLabel* Label_Righe;
  QSpinBox* SpinEdit_Righe;
  QPushButton* BitBtn_Esci;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Imposta;

  // The pages of the text on the current printer (0 for an empty text).
  int NumeroPagine() const;
  // Lays the pages out again from the editor.
  void Rendi();
  // The controls from the preview, and their visibility by the scale mode.
  void AggiornaControlli();

 public slots:
  void ComboBox1Change(int indice);
  void BitBtn_StampaClick();

 private:
  QPrinter* stampante_;
  int pagine_ = 0;
};

// Opens the window on a rich-text file ("Anteprima di stampa - " + its name) and shows it.
void ApriAnteprimaPagine(const QString& fileRtf);

}  // namespace qo
