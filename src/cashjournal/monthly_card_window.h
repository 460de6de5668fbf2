#pragma once

// The monthly account card (TFormpScheda, "Scheda Mensile").

#include "cashjournal/card_transfer.h"
#include "cashjournal/monthly_card.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QFont>
#include <QString>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qo {

// The print choices of the card as the window holds them.
struct SceltaStampaScheda {
  QString titolo;           // the window's caption
  bool totali = false;      // CheckBox2: print the totals
  bool tabellare = false;   // CheckBox6: print as a table
  int righeVuote = 0;       // SpinEdit1: receipt blank lines at the top
  int copie = 1;            // SpinEdit2: receipt copies
  int lunghezzaMinima = 0;  // SpinEdit3: receipt minimum length in lines
  bool mittente = false;    // CheckBox5: receipt with the sender
  int righeSuccessive = 0;  // SpinEdit4: receipt rows after the active one
  QString note;             // Memo1: receipt notes
  QFont carattere;          // the receipt's font (carried by FontStampa)
};

class TFormpScheda : public FinestraModale {
  Q_OBJECT

 public:
  TFormpScheda(QWidget* genitore, int mese, int anno);

  platform::Griglia* JvSg;
  QWidget* ToolBar1;          // the toolbar
  QTabWidget* PageControl1;   // the pages below the grid
  QWidget* TabSheet1;         // "Totali": row tools, search, code lists and totals
  QWidget* TabSheet2;         // "Preferenze"
  std::array<QLabel*, 17> Label{};  // Label8 .. Label16 hold the totals
  QComboBox* ComboBox1;             // exit codes
  QComboBox* ComboBox2;             // entry codes
  QLabel* Label_pos;
  QCheckBox* CheckBox1;            // annotation from the code's description
  QCheckBox* CheckBox4;            // lock against accidental changes
  QToolButton* ToolButton4;        // Salva
  QToolButton* ToolButton11;       // Ok
  QToolButton* ToolButton2;        // Apri
  QPushButton* BitBtn1;            // OK
  QPushButton* BitBtn3;            // Annulla
  QPushButton* BitBtn2;            // Help
  QCheckBox* CheckBox8;            // Enter skips the annotation
  QToolButton* ToolButton6;        // Cancella
  QToolButton* ToolButton12_Dupl;  // Duplica riga
  QToolButton* ToolButton16;       // Tab.
  QToolButton* ToolButton_LegCod;  // Scelta
  QPushButton* JvXPButton_su;
  QPushButton* JvXPButton_giu;
  QSpinBox* SpinEdit_NumR;
  QLabel* Label19;               // Converti
  QToolButton* SpeedButton1;     // to euro
  QToolButton* SpeedButton2;     // to lire
  QAction* CancellaTutte;        // "Cancella Tutte le righe"
  QAction* InvertiNegativi;      // "Inverti i successivi importi Negativi"
  QToolButton* ToolButton8_Rip;  // Riporta
  QToolButton* ToolButton18;     // Codici
  QComboBox* ComboBox_Pref;
  QToolButton* SpeedButton_InsPref;
  QToolButton* SpeedButton_DelPref;
  // Clipboard, column, sort, search and tool commands.
  QMenu* PopupMenu1 = nullptr;            // the grid's context menu, also dropped from ToolButton19
  QToolButton* ToolButton19 = nullptr;    // shows PopupMenu1
  QToolButton* ToolButton17 = nullptr;    // Ordina
  QToolButton* ToolButton7 = nullptr;     // Calcol.
  QPushButton* Button_trov = nullptr;     // phrase search
  QPushButton* Button_succ = nullptr;     // next occurrence
  QPushButton* Button_Inc = nullptr;      // paste from the clipboard after the used rows
  QPushButton* Button_Cart = nullptr;     // the registration's archive folder
  QPushButton* Button_RicGpp = nullptr;   // code through the code groups
  QToolButton* ToolButton_RicGpp = nullptr;
  QCheckBox* CheckBox3 = nullptr;         // sum of the active rows' amounts
  QLineEdit* Edit1 = nullptr;
  QToolButton* SpeedButton6 = nullptr;    // empties the sum box
  QCheckBox* CheckBox7 = nullptr;         // show the registration-number column
  QCheckBox* CheckBox_rcol = nullptr;     // colour entry and exit rows
  QCheckBox* CheckBox_Cart = nullptr;     // a folder for each registration
  QAction* IncollaAggiungendo = nullptr;  // "Incolla da appunti - Aggiungendo"
  QAction* IncollaSostituendo = nullptr;  // "Incolla da appunti - Sostituendo"
  QAction* IncollaColonna = nullptr;      // "Incolla nella Colonna Attiva"
  QAction* CopiaColonna = nullptr;        // "Copia la Colonna Attiva negli appunti"
  QAction* ModificaColonna = nullptr;     // "Modifica dati Colonna"
  QAction* OrdinaPer = nullptr;           // "Ordina per …"
  // Printing the card and its receipts (card_printing.cpp).
  QToolButton* ToolButton3 = nullptr;  // Stampa
  QCheckBox* CheckBox2 = nullptr;      // print the totals
  QCheckBox* CheckBox6 = nullptr;      // print as a table
  QSpinBox* SpinEdit1 = nullptr;       // receipt: blank lines at the top
  QSpinBox* SpinEdit2 = nullptr;       // receipt: copies
  QSpinBox* SpinEdit3 = nullptr;       // receipt: minimum length in lines
  QCheckBox* CheckBox5 = nullptr;      // receipt: print the sender
  QSpinBox* SpinEdit4 = nullptr;       // receipt: rows after the active one
  QPlainTextEdit* Memo1 = nullptr;     // receipt: notes under the rows
  QPushButton* JvXPButton1 = nullptr;  // prints the receipt
  QLabel* FontStampa = nullptr;        // hidden: carries the receipt's font

  int Mese = 0;
  int Anno = 0;
  bool Modificato = false;
  bool Salvato = false;
  bool Riapri = false;  // another card was chosen with " Apri "
  double EntratePrecedenti = 0;
  double UscitePrecedenti = 0;
  int Conversioni = 0;  // +1 for each conversion to euro, -1 for each to lire
  // Protected rows: with the user's "BLOC" right the rows read at opening stay read-only.
  bool RigheProtette = false;
  int RigheLette = 0;

  QList<RigaScheda> Righe() const;
  int NumeroRigheScheda() const;
  void Carica();
  // Saves the card; a bad day or date keeps the window open with that cell selected.
  bool Salva();
  void AggiornaRigaAttiva();
  void AggiornaRigaDaCodice(int riga);
  void CalcolaTotali(int k);
  void AggiornaComandi();
  void BitBtn1Click();
  // The preferences of the page "Preferenze" into the last-used values.
  void MemorizzaPreferenze();
  // The print choices as the controls hold them; the kind of print and the receipt's copies
  // put back into their controls.
  SceltaStampaScheda LeggiSceltaStampa() const;
  void MostraSceltaStampa(const SceltaStampaScheda& scelta);
  // The captions (2..7) and the figures (8..16) of the totals as the page shows them.
  std::array<QString, 17> TestiTotali{};

  // The editing of rows.
  void ConvalidaCellaScheda(int colonna, int riga);
  void ImpostaCodiceRiga(const QString& codice, const QString& descrizione, bool entrata,
                         bool cerca);
  void ScegliCodiceRiga(bool gruppi);
  void AvanzaCellaScheda();
  void ApplicaRegistrazioneStandard();
  void DuplicaRigaScheda();
  void CancellaRigaScheda();
  void CancellaTutteLeRighe();
  void SpostaBloccoRighe(bool giu);
  void ConvertiImportiScheda(bool euro);
  void RiportaDescrizione();
  void InvertiImportiNegativi();
  void InserisciPrefisso(bool inserisci);
  void RiempiCombiCodici();
  bool ModificaConsentita() const;
  bool RigaAttivaProtetta() const;
  // Clipboard pastes: after the used rows, replacing them, or into the active column; dates
  // then reduced to days (not by Button_Inc).
  void IncollaAppunti(bool aggiungi, bool riduciDate);
  void IncollaNellaColonna();
  void RiduciDateAGiorni();
  void ModificaDatiColonna();
  void OrdinaScheda();
  void CercaFrase(bool chiedi);
  void CalcolatriceCella();
  void SommaRigaAttiva();
  // --- Transfers: clipboard and list files, copies and moves to other cards, the balance
  // carry (card_transfer_commands.cpp).
  QToolButton* ToolButton10 = nullptr;         // Copia
  QToolButton* ToolButton15_CpRiga = nullptr;  // Riga
  QToolButton* ToolButton13 = nullptr;         // Incolla
  QToolButton* ToolButton_inc = nullptr;       // da File
  QPushButton* Button_Saldo = nullptr;
  QCheckBox* CheckBox_Agg = nullptr;
  QMenu* MenuTrasferimenti = nullptr;
  // The card the next copy or move proposes.
  SchedaDestinazione DestinazioneCopia;
  // The rows written to the clipboard (mode 1) or to a chosen list file (mode 2).
  void SalvaSchedaMensile(int modo, bool soloRigaAttiva, bool accoda, const QString& percorso);
  // The rows of the clipboard (mode 1) or of a list file (mode 2) after the last used row.
  void CaricaSchedaMensile(int modo, const QString& percorso);
  void SalvaSuFileLista(bool soloRigaAttiva, bool accoda);
  void IncollaDaFileLista();
  void CopiaRigheSuScheda(bool sposta, bool soloRigaAttiva);
  void RiportaSaldoGennaio();

 protected:
  void done(int esito) override;

 private:
  void ImpostaRiga(int riga, const RigaScheda& r);
  RigaScheda Riga(int riga) const;
  void AssegnaNumeroProgressivo(int riga);
  void SistemaImporti(int riga);
  // The cell last entered, to notice a change when the cursor leaves it.
  void NotaCellaModificata();
  int colonnaMemo_ = -1, rigaMemo_ = -1;
  QString testoMemo_;
  void CreaComandiTrasferimento();
  bool chiudendo_ = false;
};

}  // namespace qo
