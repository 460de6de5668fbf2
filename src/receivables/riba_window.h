#pragma once

// The RiBa window (TFormRiba, "Ricevute Bancarie"): the receipts of the due dates of a list
// of sales documents, the creditor's bank data kept in a named profile, the summary for
// printing, and the bank file.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "receivables/riba_receipts.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qo {

struct Documento;

class TFormRiba : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRiba(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet_Dett;   // "File   Ri.Ba."
  QWidget* TabSheet_Riep;   // "Riepilogo Ri.Ba."
  QWidget* TabSheet_Dati;   // "Dati Banca"
  QWidget* TabSheet_Param;  // "Parametri"
  platform::Griglia* StringGrid_Dati;
  platform::Griglia* StringGrid_Dett;
  platform::Griglia* StringGrid1_st;
  QPlainTextEdit* Memo_Descr;
  QDateEdit* DateTimePicker_DataOggi;
  QLineEdit* Edit_Nsupp;
  QLineEdit* Edit_NfxBanca;
  QLineEdit* Edit_NfDtBanca;
  QCheckBox* CheckBox_NoObbl;
  QCheckBox* CheckBox_NoNum;
  QCheckBox* CheckBox_AccDoc;
  QCheckBox* CheckBox_Nsupp;
  QPushButton* BitBtn_Crea;
  QPushButton* BitBtn3_Acc;
  QPushButton* BitBtn5_Canc;
  QPushButton* BitBtn4;
  QPushButton* Button_Ordina;
  QPushButton* Button_log;
  QPushButton* BitBtn2;
  QPushButton* BitBtn_Leggi;
  QPushButton* JvXPButton1;
  QPushButton* BitBtn1;
  QLabel* Label_Tot;
  QLabel* Label5;

  DescrittoriRiBa DescrittoriDati;
  DescrittoriRiBa DescrittoriDett;
  QString ListaDocumenti;
  int TipoDoc = 1;  // the type of the listed documents
  bool FileCreato = false;
  bool RiepilogoStampato = false;

  // Loading (the documents of the list are read from the store).
  void CaricaFinestra(const QString& lista);
  void CaricaDocumentiRiBa(const QString& lista);
  void CaricaRiBaDocumento(TabelleRiBa& tabelle, QList<QStringList>& riepilogo, Documento& doc,
                           int& riga);

  // The tables as values, and back into the grids.
  TabelleRiBa Tabelle() const;
  void MostraTabelle(const TabelleRiBa& tabelle);
  ParametriFileRiBa Parametri() const;
  ProfiloBancaRiBa Profilo() const;
  void MostraProfilo(const ProfiloBancaRiBa& profilo);

  void CalcolaTotale();
  void ImpostaPulsanti();
  void ControllaCella(platform::Griglia& griglia, int colonna, int riga);
  void MostraDescrittore(platform::Griglia& griglia, int colonna, int riga);

  // Handlers.
  void BitBtn_CreaClick();
  void BitBtn3_AccClick();
  void BitBtn5_CancClick();
  void BitBtn4Click();
  void Button_OrdinaClick();
  void Button_logClick();
  void BitBtn2Click();
  void BitBtn_LeggiClick();
  void JvXPButton1Click();
  void CheckBox_NsuppClick();
  void Edit_NfDtBancaExit();
  void LeggiProfilo();
  // The bank profile written; false when it could not be (the person is told).
  bool SalvaProfilo();
  // After the window closes: the profile saved (unless the closing did it), the last-used
  // values, the history line.
  void DopoChiusura();

 protected:
  // The profile is saved at every closing: one that cannot be written keeps the window open
  // with its values once, so the person can save it elsewhere; closing again leaves.
  void done(int esito) override;

 private:
  bool profiloSalvatoAllaChiusura_ = false;
  bool profiloNonSalvatoAvvisato_ = false;
};

// Opens the window on the list of documents of type tipo ("-12/2024/A-13..."; an item that names
// no year or series takes the previous item's, the first the working year and the type's
// current series).
void ApriRicevuteBancarie(int tipo, const QString& lista);

// Puts the list kept between openings back to its start value.
void AzzeraStatoRiBa();

}  // namespace qo
