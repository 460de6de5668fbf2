#pragma once

// The document output window TFormFattSt ("Stampa documento"): the selection of the
// documents of one type (one document, a range, a list of numbers, a period), the print
// modules, and the buttons that print, preview, write PDF files and post the selection. The
// routines it calls live in batch_output.h.

#include "document_output/batch_output.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TPaginaAnticipoFatture;
class PaginaFilconad;

class TFormFattSt : public QDialog {
  Q_OBJECT

 public:
  // The window of operation modo on the run settings d (DatiUscitaIniziali).
  TFormFattSt(const DatiUscitaDoc& d, QWidget* genitore = nullptr);

  // The captions and visibility of the mode, then the controls filled from the run settings.
  void PreparaFinestra();
  // Visibility of the selection controls after each change of the selection.
  void AggiornaSelezione();
  // The page "Filconad/EDI" refreshed (the file of the document on show, the parameters).
  void AggiornaPaginaFilconad();
  // The book of the chosen series and year: with ricarica the type parameters of that series
  // are read again; the number boxes take the book's last number.
  void AggiornaSerie(bool ricarica);
  // The counterpart and the document name of "Documento N.".
  void MostraDocumentoCorrente();
  // The run settings as the controls say.
  DatiUscitaDoc MemorizzaDatiFinestra() const;

  // The buttons' handlers.
  void BitBtn1_StClick();
  void BitBtn8_AntClick();
  void BitBtn_PdfClick();
  void Button_EmailClick();
  void BitBtn6_ScarDocClick();
  void Button_SoloMagClick();
  // "Cliente" / "Fornitore": the registry record of the counterpart of "Documento N.".
  void Button_clClick();
  // "Button4": the stock box toggled, the other ledger boxes following it.
  void AttivaDisattivaContabilizzazione();
  // The posting buttons and "Senza conferma" after a change of the ledger boxes.
  void AggiornaPulsantiContabilizzazione();
  // The ledger boxes from the type parameters and a document's posted marks (255: none).
  void ImpostaSpunteContabilizzazione(int bitContabilizzati);
  // The "Prima Nota" page: its registrations as a nine-field list, shown from one, and the
  // descriptions of their movement codes.
  QString TestoParametriPnota() const;
  void ImpostaParametriPnota(const QString& lista);
  void AggiornaEtichettePnota();
  void Button_ApriClick();
  void Button_ApriPdfClick();
  void BitBtn5Click();
  void Button1Click();
  void BitBtn3Click();
  void Button_defClick();

 private:
  DatiUscitaDoc dati_;
  bool assestata_ = false;

  QTabWidget* PageControl1;
  PaginaFilconad* TabSheet5;
  platform::GruppoRadio* RadioGroup1;
  QLabel* Label4;
  QLabel* Label16;
  QSpinBox* NumberBox_Anno;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QSpinBox* NumberBox4;
  QLabel* Label17;
  QLabel* Label_Agg;
  QLabel* Label1;
  QSpinBox* NumberBox1;
  QLabel* Label2;
  QSpinBox* NumberBox2;
  QCheckBox* CheckBox_SoloN;
  QLineEdit* Edit_SoloN;
  QPushButton* Button_CancLista;
  QLabel* Label_Per;
  QComboBox* ComboBox_Per;
  QLabel* Label3;
  QSpinBox* NumberBox3;
  QCheckBox* CheckBox_RaggrArtAtt;
  QCheckBox* CheckBox14;
  std::array<QRadioButton*, 6> RadioButton_{};
  std::array<QLineEdit*, 6> Edit_{};
  std::array<QCheckBox*, 6> CheckBox_St{};
  std::array<QLabel*, 6> Label_{};
  QLabel* Label13a;
  QLabel* Label13b;
  QLabel* Label13c;
  QLabel* Label13d;
  QPushButton* Button1;
  QPushButton* BitBtn3;
  QPushButton* Button_def;
  QCheckBox* CheckBox11;
  QCheckBox* CheckBox_AggDtA;
  QCheckBox* CheckBox_ModRisp;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox3;
  QPushButton* BitBtn1_St;
  QPushButton* BitBtn8_Ant;
  QPushButton* BitBtn_Pdf;
  QPushButton* Button_Email;
  QPushButton* BitBtn6_ScarDoc;
  QPushButton* BitBtn6b_ScarDoc;
  QPushButton* Button_Apri;
  QPushButton* Button_ApriPdf;
  QPushButton* BitBtn5;
  QPushButton* BitBtn2;
  QPushButton* Button_SoloMag;
  QPushButton* Button_cl;
  QPushButton* Button_PdfInCart;
  QGroupBox* GroupBox3;  // " Non stampare ... "
  QCheckBox* CheckBox_Nps;
  QCheckBox* CheckBox_Nid;
  QCheckBox* CheckBox_Ntt;

  // The ledgers of the posting, on the page "Documento".
  QLabel* Label_Aggiornare;
  QCheckBox* CheckBox1_Mag;
  QCheckBox* CheckBox2_Eco;
  QCheckBox* CheckBox4_Sca;
  QCheckBox* CheckBox5_Pno;
  QPushButton* Button4;
  QCheckBox* CheckBox13;
  QCheckBox* CheckBox_Auto;

  // The page "Prima Nota": rows A "Imponibile", B "Imposta", C "Totale".
  QWidget* TabSheetPnota;
  std::array<QCheckBox*, 3> CheckBoxPn{};
  std::array<QComboBox*, 3> ComboBoxPn{};
  std::array<QLineEdit*, 3> EditPn{};
  std::array<QPushButton*, 3> SpeedButtonPn{};
  std::array<QLabel*, 3> LabelPn{};
  QCheckBox* CheckBox12;
  QPushButton* Button1_LegDef;
  QPushButton* Button3_SavDef;
  QPushButton* Button_Iniz;
  QPushButton* Button2;
  QLabel* Label_H1;
  QLabel* Label_H2;

  // Each row's controls show only while its box is checked; "Consenti Modifica" unlocks them.
  void AbilitaRighePnota();
  void ScegliCodicePnota(int riga);

  void EvidenziaModuloSelezionato();
  // The six module labels and the automatism labels.
  void MostraPaginaModulo();

  // The e-invoice buttons, the mail kind, the "sempre" grouping, the "dimensione max" option
  // and the refresh of the "Modulo" page when it is shown.
  QPushButton* Button_Elct;
  QPushButton* Button_pec;
  platform::GruppoRadio* RadioGroup_TpMail;
  QCheckBox* CheckBox_RaggrArtDef;
  QCheckBox* CheckBox7;
  QWidget* TabSheetModulo;
  bool moduliDaAggiornare_ = true;
  void Button_ElctClick();
  void Button_pecClick();
  // The "Modulo" page shown: with the labels marked to refresh, the type parameters read
  // again in multi-user mode, missing layouts replaced (the type file saved when any was),
  // then the labels.
  void PaginaModuloMostrata();
  // After the layout editor: the PDF-variant preview off, "Disabilita" on, the page again.
  void DopoModificaModulo();

  // The export operation: "Esporta", the formats, the EDI information and csv-instruction
  // options; the two "Dati Esporta" pages of the "txt" and "txt (Datev)" formats, shown with
  // their format, are added by the export parameters when built (null until then).
  QPushButton* Button_Exp;
  platform::GruppoRadio* RadioGroup_EDI;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox8;
  QWidget* TabSheet6 = nullptr;
  QWidget* TabSheet7 = nullptr;
  // The format code of the chosen item of " Esportare nel formato " (0 when it is hidden).
  int FormatoScelto() const;
  void Button_ExpClick();
  // " Non stampare ... ": "i prezzi" and "i totali" hidden when the type prints totals only.
  void AggiornaOpzioniNonStampare();
  // The window's colours and zoom, as the settings give them, when it is shown.
  void showEvent(QShowEvent* e) override;
  QWidget* Panel1;
  bool aspettoApplicato_ = false;
  // The page "Anticipo Fatture" and its visibility (the setting, one invoice with its
  // counterpart, the print operation).
  TPaginaAnticipoFatture* TabSheet3 = nullptr;
  void AggiornaAnticipoFatture();
  // A double click on a movement-code edit of the "Prima Nota" page chooses the code.
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

}  // namespace qo
