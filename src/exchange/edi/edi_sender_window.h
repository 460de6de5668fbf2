#pragma once

// The EURITMO export window TFormExpEDI: the summary of the document to export, the sender
// data of Mitt_EDI.dat and the correspondence grids of the additional header data; and the
// entries that open it.

#include "exchange/edi/edi_sender_data.h"
#include "foundation/windows/modal_window.h"

#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace qo {

namespace platform {
class Griglia;
}  // namespace platform

// Modes of the window (ModoEsportazioneEdi): 0 export with the window shown, 1 sender data
// only, 2 export without the window.
enum ModoEsportazione { EsportaConFinestra = 0, SoloDatiMittente = 1, EsportaSilenziosa = 2 };

struct Documento;

// The common entry on the document to export: true when an export took place (in mode 2, the
// silent run).
bool ApriEsportazioneEuritmo(const Documento& doc, int modo);
// The sender data only (main menu "Dati Euritmo (EDI)"); always false.
bool DatiMittenteEuritmo();
// An invoice with the window, for the partner code given.
bool EsportaFatturaEuritmo(const Documento& doc, const QString& codiceFornitore);
// The batch export of one document: the supplier code from its additional datum 28 (several
// supplier codes) or from CodiceFornitoreGdo; silent without the window.
bool EsportaDocumentoEuritmo(const Documento& doc, bool silenzioso, int tipoMessaggio);

class TFormExpEDI : public FinestraModale {
  Q_OBJECT

 public:
  TFormExpEDI(int modo, int tipoMessaggio, QWidget* genitore = nullptr);

  // The controls from the data and back.
  void Carica(const FileMittenteEdiDati& dati);
  FileMittenteEdiDati Leggi() const;
  // Refreshes grid t: numbers outside 1..33 cleared, labels of the data and of the type's
  // additional questions.
  void AggiornaGriglia(int t);
  // Fills the document page from the document to export.
  void RiempiDocumento(const Documento& doc);
  // Sets the pages, captions and boxes of the mode; false when the sender data is missing in
  // mode 0 (the window then opens on the sender page).
  void PreparaModo();

  bool EsportazioneConfermata = false;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QWidget* TabSheet2;
  QLabel* Label1;
  QLineEdit* Edit_NumDoc;
  QLineEdit* Edit_DataDoc;
  QLineEdit* Edit_IntDoc;
  QLineEdit* Edit_DmeDoc;
  QLineEdit* Edit_nf_EDI;
  QLineEdit* Edit_DirEDI;
  QGroupBox* GroupBox1;
  std::array<QLineEdit*, 19> EditMittente{};
  QComboBox* ComboBox_Edi_Mitt_2;
  QComboBox* ComboBox_Edi_CodNad;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn_Salva1;
  QGroupBox* GroupBoxGriglie;
  QTabWidget* PageControlGriglie;
  std::array<platform::Griglia*, 3> Griglie{};
  QCheckBox* CheckBox2;
  QPushButton* BitBtn_Salva2;
  QPushButton* BitBtn_Ripr;
  QTextEdit* RichEdit1;
  QPushButton* BitBtn_Exp;
  QPushButton* BitBtn2;

 public slots:
  void BitBtn_ExpClick();
  void BitBtn2Click();
  void BitBtn_Salva1Click();
  void CheckBox1Click();
  void BitBtn_RiprClick();
  void TabSheet2Show();
  void RichEdit1DblClick();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  std::array<QStringList, 3> ValoriGriglie() const;

  int modo_;
  int tipo_;
  int paginaAiuto_ = -1;
};

}  // namespace qo
