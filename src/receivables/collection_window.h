#pragma once

// The collection window (TFormIncDoc, "Incasso Documento" / "Pagamento Fatture Acquisto").

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "receivables/collection.h"
#include "receivables/collection_posting.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qo {

class TFormIncDoc : public FinestraModale {
  Q_OBJECT

 public:
  TFormIncDoc(QWidget* genitore, bool incasso, bool annulla, bool multiplo);

  QLabel* Label1;
  QLineEdit* Edit1;  // "N. fatt."
  QLabel* Label3;    // document date (single mode)
  QLabel* Label4;    // party
  QLabel* Label9;    // document amount
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label8;
  QLineEdit* Edit2;  // amount
  QDateEdit* DateTimePicker1;
  QPushButton* Button_calc;
  QPushButton* Button_DtOggi;
  QRadioButton* RadioButton1_Saldo;
  QRadioButton* RadioButton2_Acc;
  QLineEdit* Edit3;           // "Incasso:"
  QPushButton* Button1;       // "Scegli"
  QCheckBox* CheckBox_sc;     // "Auto"
  QPushButton* SpeedButton1;  // to lire
  QPushButton* SpeedButton2;  // to euro
  QCheckBox* CheckBox3_AggEstc;
  QCheckBox* CheckBox_Segn;
  QGroupBox* RadioGroup_simp;
  QRadioButton* RadioButton_Tot;
  QRadioButton* RadioButton_Doc;
  QCheckBox* CheckBox4;  // grouping
  QCheckBox* CheckBox_pn1;
  QComboBox* ComboBox_pn1;
  QLineEdit* Edit_pn1;
  QPushButton* BitBtn_pn1;
  QLineEdit* Edit2_pn1;
  QLabel* Label_cod1;
  QCheckBox* CheckBox_pn2;
  QComboBox* ComboBox_pn2;
  QLineEdit* Edit_pn2;
  QPushButton* BitBtn_pn2;
  QComboBox* Cb_Edit2_pn2;
  QPushButton* Button_TabC2;
  QLabel* Label_cod2;
  QCheckBox* CheckBox2;  // agent commission
  QCheckBox* CheckBox1;  // "Consenti Modifica"
  QCheckBox* CheckBox5;  // remember the last type
  QPushButton* Button_def;
  QGroupBox* GroupBox_Scad;
  platform::Griglia* JvSg_scad;
  QCheckBox* CheckBox6_Paga;
  QCheckBox* CheckBox7_Tutte;
  QPushButton* Button_OptCol;
  QPushButton* BitBtn_Scad;
  QPushButton* BitBtn4;  // "Ricevuta"
  QPushButton* BitBtn3;  // help
  QLabel* Label10_Avviso;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // "Annulla"
  QPushButton* Button_canc;

  // Mode and the caller's values.
  bool Incasso;
  bool Annulla;
  bool Multiplo;
  bool ClientiDiversi = false;
  bool CancellaRichiesta = false;
  int Conversioni = 0;
  QString Documenti;
  QString NomeParte;
  QString TestoDataDoc;
  int Tipo = 1;                  // the documents' type (the receipt's)
  QString SiglaRif;              // the document's reference tag in the due-date books
  QString ScadenzeDoc;           // the document's due-date text
  std::int32_t CodiceParte = 0;  // the document's party
  double DaIncassare = 0;  // the amount still to collect
  QString UltimoTipo;      // the last applied type with its fields
  bool TabellaScadenze = false;
  QList<RigaScadenzaIncasso> Scadenze;

  // Moves the request and the values worked out for it into the controls.
  void Prepara(const RichiestaIncasso& richiesta, const ProposteIncasso& proposte);
  // The due dates to mark paid as the window stands ("Paga Scadenze" ticked on the table).
  QString ScadenzeDaPagare() const;

  // The window's rules.
  void ApplicaVisibilita();
  void ApplicaTipoIncasso(const QString& valore);
  void AggiornaCodice(bool secondo);
  void MostraScadenze();
  void SelezionaScadenza(int riga);
  void AggiornaDaSelezione();
  void SalvaPredefinitiIncasso();
  void RipristinaPredefiniti();
  void ConverteImporto(bool inLire);
  bool ControllaConferma();
  void BitBtn1Click();
  void Button_cancClick();
  void Button1Click();
  void BitBtn4Click();
  void BitBtn_ScadClick();
  void Edit2Exit();
  // The window's values as the posting takes them.
  DatiIncasso Dati() const;

 protected:
  void FormShow() override;
  void done(int risultato) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

}  // namespace qo
