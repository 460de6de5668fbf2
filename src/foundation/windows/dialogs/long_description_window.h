#pragma once

// The long-description window TFormFtDesc ("Inserisci descrizione lunga"): a plain
// multi-line editor for a description of several lines. It lives for the whole run, and its
// text area doubles as the text buffer of the print notes and of grid copies (see
// long_description.h).

#include "foundation/windows/dialogs/long_description.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace qo {

class TFormFtDesc : public QDialog {
  Q_OBJECT

 public:
  explicit TFormFtDesc(QWidget* genitore = nullptr);

  // The text area as lines (a final line break opens no further line) and back.
  QStringList Righe() const;
  void ImpostaRighe(const QStringList& righe);
  // The lines into the text area, selected, and the area's text onto the clipboard.
  void CopiaNegliAppunti(const QStringList& righe);
  // The window as an editing opens it: not confirmed, the choices ("blocca" shown only when
  // ticked), the option rules applied, the lines, the focus in the text area, the caption.
  void Apri(const ScelteDescrizioneLunga& scelte, const QStringList& righe, const QString& caption);
  // The choices as the person left them ("Ripartisci" only while shown).
  ScelteDescrizioneLunga Scelte() const;
  // Word wrap of the text area, "blocca" shown once an option is ticked, "Ripartisci" only
  // while "Mantieni il ritorno daccapo" is off, the counter refreshed.
  void ApplicaOpzioni();
  // "Linee " + lines + "   car. " + characters.
  void AggiornaContatore();

  QPlainTextEdit* Memo1;
  QFrame* Panel1;
  QLabel* Label1;             // the counter
  QLabel* Label2;             // "Max lunghezza righe"
  QSpinBox* SpinEdit1;        // maximum line length
  QCheckBox* CheckBox1;       // "Mantieni il ritorno daccapo"
  QCheckBox* CheckBox2;       // "Ripartisci"
  QCheckBox* CheckBox3;       // "blocca"
  QPushButton* BitBtn1;       // "OK"
  QPushButton* BitBtn2;       // "Annulla"
  QPushButton* BitBtn3;       // "Leggi"
  QPushButton* BitBtn4;       // "Salva"
  QPushButton* BitBtn5;       // "Allinea"
  QToolButton* SpeedButton1;  // copy to the clipboard
  QToolButton* SpeedButton2;  // paste from the clipboard

  bool Confermato = false;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void CheckBox1Click();
  void Memo1Change();

 protected:
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void FormShow();
  void FormClose();

 private:
  // Geometry kept from the showing to the closing.
  int larghezzaSalvata_ = 0;
  int altezzaSalvata_ = 0;
  int altoSalvato_ = 0;
  int sinistraSalvata_ = 0;
  double rapportoLarghezza_ = 1;
  double rapportoAltezza_ = 1;
  bool zoomato_ = false;   // scaled by the zoom: keep the geometry until the user resizes
  bool inMostra_ = false;  // the show handler is placing the window
};

// Minimum width of the window.
constexpr int LarghezzaMinimaDescrizione = 354;

// The single instance, created at the first use; LiberaDescrizioneLunga frees it at exit.
TFormFtDesc* FinestraDescrizioneLunga();
void LiberaDescrizioneLunga();

}  // namespace qo
