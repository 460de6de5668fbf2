#pragma once

// The contracts window "Contratto di Viaggio": the contract that belongs to a commercial
// document, on the pages Riferimenti, Cliente 1-4, Proposta, Importi, Pagamenti and Stampa,
// with the bottom panel of save, print and close. The window holds the whole DatiContratto in
// its controls; the file routines are in contract_record.h, the tables' computations in
// contract_amounts.h and the printing in contract_printing.h.

#include "foundation/windows/modal_window.h"
#include "office/contracts/contract_record.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace qo {

struct ELEM;

namespace platform {
class Griglia;
}

// The states of the window.
enum class StatoContratto {
  Visualizza,  // open, view mode
  Modifica,    // open, edit mode (the lock held)
  Chiuso,      // the number or year changed by the person: only the reference fields
};

struct SceltaModuliContratto;

class TFormProposte : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormProposte(QWidget* genitore = nullptr);
  ~TFormProposte() override;

  // --- The record and the controls.
  // Fills every control of the contract from the record (number, year, dates, holders,
  // proposal, tables, totals, documents, e-mail, holder code and the 24 captions).
  void MostraDati(const DatiContratto& dati);
  // The record as the controls hold it.
  DatiContratto LeggiDati() const;
  // The print choices of the page "Stampa" as the controls hold them, and the layouts put back.
  SceltaModuliContratto LeggiSceltaModuli() const;
  void MostraModuli(const SceltaModuliContratto& scelta);
  // The controls of the page "Stampa" that follow the two-page option.
  void AggiornaControlliStampa();

  // --- The contract's files.
  // The reset: empties the contract but for the number, the year and DataRif; the other dates
  // to the working date; the labels from EtichetteContratto; the tables' titles and kinds.
  void AzzeraContratto();
  // Reads a contract or copy file into the window (see LoadDati in the record's description);
  // true when the file was opened.
  bool LoadDati(const QString& percorso, bool incolla);
  // LoadDati of the contract of the number and year shown, remembering its path, then the
  // labels applied.
  bool CaricaContratto();
  // Writes the window's contract to the path; false when it could not be written (reported).
  bool SalvaContratto(const QString& percorso);
  // The number and year shown.
  int Numero() const;
  int Anno() const;

  // --- Labels.
  // Captions from a saved list (blank fields take the variant's default).
  void ImpostaEtichette(const QString& lista);
  // Hidden fields: a label "[...]" or blank hides its input control.
  void ApplicaEtichette();
  // The travel variant is in force ("  Agenzia Viaggi" chosen in the activity box).
  bool VarianteViaggi() const;
  // The caption of label i in table order (0-based).
  QString Etichetta(int indice) const;

  // --- Parameters.
  void CaricaParametri();      // from ParametriContratto and EtichetteContratto
  void SalvaParametriClick();  // "Salva Parametri"

  // --- States.
  StatoContratto Stato() const { return stato_; }
  void ImpostaStato(StatoContratto stato);
  // Shows and enables the controls that follow the options and the state.
  void AggiornaControlli();
  // The caption "Contratto N." + number + " del " + DataRif.
  void AggiornaCaption();
  // Takes the contract's lock; true when granted (edit mode follows).
  bool BloccaContratto();
  void SbloccaContratto();
  // The path of the contract last loaded and the path whose lock is held (empty when none).
  QString PercorsoCorrente() const { return percorsoCorrente_; }
  QString PercorsoBloccato() const { return percorsoBloccato_; }

  // Holder n (0..3) from a customers-registry element (holder 1 also takes the e-mail and the
  // element's internal code).
  void RiempiCliente(int cliente, const ELEM* elemento);
  // The tables' column titles and the payment kinds (the activity's defaults with predefiniti).
  void ImpostaTitoliTabelle(bool predefiniti);

  // --- From the opening call (read only).
  QString ListaProdotti;           // "|" fields, four per product
  QString ListaScadenze;           // "|" fields: count, then date and amount of each
  QString TestoPagamento;          // the document's payment description
  QString TestoRiferimentoOrdine;  // "Come da Ordine allegato N. ..."
  ELEM* ElementoControparte = nullptr;

  // --- Page control.
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet_Rif = nullptr;
  std::array<QWidget*, NumClientiContratto> TabSheet_Cl{};
  QWidget* TabSheet_Prop = nullptr;
  QWidget* TabSheet_Imp = nullptr;
  QWidget* TabSheet_Pag = nullptr;
  QWidget* TabSheet_Stampa = nullptr;

  // --- Riferimenti.
  QSpinBox* SpinEdit1_Num = nullptr;
  QSpinBox* NumberBox_Anno = nullptr;
  QPushButton* BitBtn18_Apri = nullptr;
  QPushButton* SpeedButton1 = nullptr;  // "Aggiorna numero progressivo"
  QPushButton* BitBtn_Mod = nullptr;
  QPushButton* BitBtn19_Azz = nullptr;
  QPushButton* BitBtn_Copia = nullptr;
  QPushButton* BitBtn_Incolla = nullptr;
  QLabel* Label_Rete = nullptr;
  QGroupBox* GroupBox_Rif = nullptr;  // the reference group
  QWidget* Panel_Rif = nullptr;       // its panel of buttons
  QDateEdit* DateTimePicker1 = nullptr;
  QLineEdit* Edit2_Operatore = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QDateEdit* DateTimePicker2 = nullptr;

  // --- Holders: Edit_cl[n][f] is Edit_cl<n+1>_<f+1> (the DatiCliente fields in order).
  std::array<QGroupBox*, NumClientiContratto> GroupBox_Cl{};
  std::array<std::array<QLineEdit*, NumCampiCliente>, NumClientiContratto> Edit_cl{};
  std::array<QPushButton*, NumClientiContratto> BitBtn_cl{};  // BitBtn_cl<n>_1
  QPushButton* BitBtn_RipDest = nullptr;
  QLineEdit* Edit23_Mail = nullptr;
  QLabel* Label_CodInt = nullptr;

  // --- Proposta.
  QGroupBox* GroupBox_Prop = nullptr;
  QLineEdit* Edit9_Propone = nullptr;
  QLineEdit* Edit10_DenPacch = nullptr;
  QLineEdit* Edit11 = nullptr;
  QLineEdit* Edit12 = nullptr;
  QLineEdit* Edit13 = nullptr;
  QLineEdit* Edit13b = nullptr;
  QLineEdit* Edit14 = nullptr;
  QLineEdit* Edit15 = nullptr;
  QLineEdit* Edit19 = nullptr;
  QDateEdit* DateTimePicker3 = nullptr;
  QDateEdit* DateTimePicker4 = nullptr;
  QPushButton* BitBtn_RifOrd = nullptr;

  // --- Importi.
  platform::Griglia* StringGrid1_Imp = nullptr;
  QWidget* Panel_Importi = nullptr;  // the amounts panel (totals)
  QLineEdit* Edit16_Totale = nullptr;
  QLineEdit* Edit17_Finanz = nullptr;
  QLineEdit* Edit18_DaPag = nullptr;
  QPushButton* BitBtn_RipArtc = nullptr;
  QPushButton* Button_CancImp = nullptr;
  QCheckBox* CheckBox_ModTitImp = nullptr;
  QPushButton* BitBtn15 = nullptr;  // fit the columns

  // --- Pagamenti.
  platform::Griglia* StringGrid2_Pag = nullptr;
  QLineEdit* Edit20_TotAcc = nullptr;
  QLineEdit* Edit22_Resto = nullptr;
  QPushButton* BitBtn_RipScad = nullptr;
  QPushButton* Button_CancPag = nullptr;
  QCheckBox* CheckBox_ModTitPag = nullptr;
  QPushButton* Button_Ricevuta = nullptr;
  QPushButton* BitBtn16 = nullptr;    // fit the columns
  QGroupBox* GroupBox_Doc = nullptr;  // the documents group
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QLineEdit* Edit21 = nullptr;

  // --- The 24 field labels, in table order; each also has its own name below.
  std::array<QLabel*, NumEtichetteContratto> Etichette{};
  QLabel* Label1_Titolo = nullptr;
  QLabel* Label4_Operatore = nullptr;
  QLabel* Label5_TourOperator = nullptr;
  QLabel* Label6_ContattoTO = nullptr;
  QLabel* Label7_Tel = nullptr;
  QLabel* Label8_cell = nullptr;
  QLabel* Label9_PraticaN = nullptr;
  QLabel* Label3_DataRif = nullptr;
  QLabel* Label10_DataConferma = nullptr;
  QLabel* Label45_Propone = nullptr;
  QLabel* Label44_DenominazioneProdotto = nullptr;
  QLabel* Label46_Catalogo = nullptr;
  QLabel* Label47_pag = nullptr;
  QLabel* Label48_Itinerario = nullptr;
  QLabel* Label49_DurataGiorni = nullptr;
  QLabel* Label50_notti = nullptr;
  QLabel* Label56_RichiesteParticolari = nullptr;
  QLabel* Label1c_Passaporto = nullptr;
  QLabel* Label2c_CartaIdentita = nullptr;
  QLabel* Label3c_Visto = nullptr;
  QLabel* Label4c_Vaccinazione = nullptr;
  QLabel* Label51_Dal = nullptr;
  QLabel* Label52_Al = nullptr;
  QLabel* Label_DocNecessari = nullptr;

  // --- Stampa.
  QPushButton* Button1 = nullptr;     // "Salva Parametri"
  QComboBox* ComboBox1 = nullptr;     // "Tipo Attività"
  QPushButton* Button2 = nullptr;     // "Assegna Parametri"
  QCheckBox* CheckBox_Cl1 = nullptr;  // "Unico Cliente Intestatario"
  QCheckBox* CheckBox_2pag = nullptr;
  QCheckBox* CheckBox_Pref = nullptr;
  QGroupBox* GroupBox_Pg1 = nullptr;
  QGroupBox* GroupBox_Pg2 = nullptr;
  QLineEdit* Edit_PgUnica = nullptr;
  QLineEdit* Edit_Pg1 = nullptr;
  QLineEdit* Edit_Pg2 = nullptr;
  QPushButton* Button_Ant_Pg1a = nullptr;
  QPushButton* Button_Ant_Pg2a = nullptr;
  QPushButton* Button_St_Pg1 = nullptr;
  QPushButton* Button_St_Pg2 = nullptr;
  QPushButton* Button_Pdf_Pg1 = nullptr;
  QPushButton* Button_Pdf_Pg2 = nullptr;
  QPushButton* Button_Mod_Pg1 = nullptr;
  QPushButton* Button_Mod_Pg2 = nullptr;
  QPushButton* Button_SfogliaPg1 = nullptr;
  QPushButton* Button_SfogliaPg2 = nullptr;
  QPushButton* Button_DefPg1 = nullptr;
  QPushButton* Button_DefPg2 = nullptr;

  // --- Bottom panel.
  QWidget* Panel_Basso = nullptr;
  QPushButton* BitBtn15_Sav = nullptr;
  QCheckBox* CheckBox_Esci = nullptr;
  QPushButton* BitBtn16_St = nullptr;
  QPushButton* BitBtn17 = nullptr;  // "Chiudi"
  QPushButton* Button_Ant_Pg1b = nullptr;
  QPushButton* Button_Ant_Pg2b = nullptr;

 public slots:
  void BitBtn15_SavClick();               // save
  void BitBtn18_ApriClick();              // "Apri Contratto"
  void BitBtn_ModClick();                 // "Modifica"
  void BitBtn19_AzzClick();               // "Azzera Dati"
  void BitBtn_CopiaClick();               // "Copia"
  void BitBtn_IncollaClick();             // "Incolla"
  void SpeedButton1Click();               // "Aggiorna numero progressivo"
  void NumeroAnnoCambiato();              // a change of number or year by the person
  void RicercaClienteClick(int cliente);  // "Ricerca / Inserisci" of holder 0..3
  void BitBtn_RipDestClick();             // "Riporta Destinatario"
  void BitBtn_RifOrdClick();              // order reference into Edit13
  void Button2Click();                    // "Assegna Parametri"
  void RinominaEtichetta(int indice);
  void PaginaSuccessiva(bool avanti);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CreaPaginaRiferimenti();
  void CreaPagineClienti();
  void CreaPaginaProposta();
  void CreaPaginaImporti();
  void CreaPaginaPagamenti();
  void CreaPaginaStampa();
  void CreaPannelloBasso();
  void CollegaEventi();
  // The pages "Importi", "Pagamenti" and "Stampa": their routines are in contract_amounts.h and
  // contract_printing.h.
  void CollegaImportiStampa();

  StatoContratto stato_ = StatoContratto::Visualizza;
  QString percorsoCorrente_;
  QString percorsoBloccato_;
  // Set while the controls are filled by the program, so that the number and year boxes tell
  // only the person's changes.
  bool riempimento_ = false;
  // The four dates as read (with their time of day), kept while the date shown is the same day.
  std::array<double, 4> dateLette_{};
  // The contract file last loaded exists but could not be read: saving over it is refused.
  bool fileIlleggibile_ = false;
};

// The window on the document's contract (see office_windows.h for the arguments).
void ApriContratto(int modo, const QString& righe, const QString& scadenze, const QString& ordine,
                   ELEM* controparte, int numero, int anno);

}  // namespace qo
