#pragma once

// The record editor's window (TFormInser, form "Inserisci"): one row per field of the
// archive, the side panel with the field's value, help, the whole record or its notes, the
// photo and the editor's options, the tool bar of the linked areas and the support panel. One
// instance lives from the start to the end of the program and is prepared again for each
// call (record_editor.h holds the editor's state and the work on the record).

#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/record_model.h"

#include <QDateTime>
#include <QDialog>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFrameVsFt;

// Cleared when an entry starts, set when the editor saved a record (the main window logs
// its registry commands by it).
extern bool AnagraficaVariata;

// Inserts one new record: applicaPreimpostati applies the queued preset values,
// consentiSuccessione shows "Inserisci in successione", elementoOrigine (may be null) gives
// its photo to the new element when saving without the window, senzaFinestra saves at once,
// usaRecordPreimpostato starts from the preset record text.
void InserisciAnagrafica(RecArchivio* archivio, bool applicaPreimpostati, bool consentiSuccessione,
                         ELEM* elementoOrigine, bool senzaFinestra, bool usaRecordPreimpostato);
// modo 0 modify, 1 view, 2 delete, 3 new production lot (articles), 4 duplicate.
void GestioneDati(RecArchivio* archivio, int modo);

// The editor's options as the person left them: the "Parametri" page and "Cancella tutti".
struct OpzioniEditorRecord {
  bool SegnalaSalvataggio = false;      // CheckBox1 "Segnala salvataggio"
  bool AzzeraDopoInserimento = false;   // CheckBox2 "Azzera dopo l'inserimento"
  bool CancellaTutti = false;           // CheckBox3 "Cancella tutti (n)"
  bool InserisciInSuccessione = false;  // CheckBox4, ticked and shown
  bool ControlloCampi = false;          // CheckBox6 "Attiva il controllo dei campi"
  bool SenzaMovimentoQuantita = false;  // CheckBox_NoMovQta
};

struct BarraFatturato;
struct TestiCartella;

// The options of the copies and photos as the person left them: "Inserisci n", the automatic
// code, the code and bar code added to the copies' description, quantities cleared, the photo.
struct OpzioniCopieRecord {
  bool InserisciN = false;        // CheckBox_InsN
  int NumeroCopie = 1;            // SpinEdit_InsN
  bool CodiceAutomatico = false;  // CheckBox_CodAut
  int ProssimoCodice = 0;         // SpinEdit_CodAut
  bool AggiungiCodice = false;    // CheckBox_Cod, ticked and shown
  bool AggiungiBarre = false;     // CheckBox_Bar, ticked and shown
  bool AzzeraQuantita = false;    // CheckBox_Qta
  bool VisualizzaFoto = false;    // CheckBox_VisFoto
  bool FotoSeconda = false;       // CheckBox_Foto2: the second photo
};

class TFormInser : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInser(QWidget* parent = nullptr);

  // --- Pages and grids. StringGridk2 has one row per active field: column 0 the row number
  // (" #" for a field with a lookup table), column 1 the name, column 2 the value.
  QTabWidget* PageControl2;
  QWidget* TabSheet_all;                              // "Anagrafica"
  std::array<QWidget*, 6> TabSheet_pg{};              // 1..5
  platform::Griglia* StringGridk2;                    // the main grid
  std::array<platform::Griglia*, 6> StringGrid_pg{};  // 1..5: read-only copies of rows
  // Never shown: the values of every field (row p − 1 field position p), and per row of the
  // main grid the value last decoded and its lookup comment.
  platform::ModelloGriglia* StringGridk1;
  platform::ModelloGriglia* StringGrid_Tab;
  QPushButton* Button_tab;  // the table button at the right edge of the current row

  QPushButton* BitBtn1;  // Salva / Ok / Cancella / Duplica
  QPushButton* BitBtn2;  // Chiudi
  QPushButton* Button_Dupl;
  QPushButton* BitBtn_EC;
  QPushButton* BitBtn_Note;
  QPushButton* BitBtn_Colr;
  QPushButton* BitBtnCatRic;
  QPushButton* Button_DtNote;
  QLabel* Label1;  // "Restano n" / "Ins.pos. n"
  QLabel* Label3;  // length of the value
  QLabel* Label2_help;
  QLabel* Label2_Tab;
  QLabel* Label_CodInt;
  QCheckBox* CheckBox3;  // Cancella tutti (n)
  QLabel* Label_Trova;
  QComboBox* ComboBox_Ric;
  QPushButton* SpeedButton_Trova;
  QPushButton* SpeedButton_Continua;

  // --- Side panel.
  QWidget* Panel2;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;                      // Dato / Help / Info / Note
  QWidget* TabSheet2;                      // Foto
  QWidget* TabSheet3;                      // Parametri
  platform::GruppoRadio* RadioGroup_Help;  // dato, help, info, note
  platform::GruppoRadio* RadioGroup1;      // Visualizza in "dato" ...: Campo, Tabella, Tab.Privata
  QTextEdit* RichEdit_Help;
  QPushButton* SpeedButton1;  // zoom +
  QPushButton* SpeedButton2;  // zoom −
  QPushButton* SpeedButton3;  // copy the selected value into the rows
  QPushButton* SpeedButton4;  // copy the current value to the clipboard
  TFrameVsFt* FrameVsFt1;
  QCheckBox* CheckBox_Foto2;
  QCheckBox* CheckBox_VisFoto;
  QPushButton* Button_Ins_Foto;
  QPushButton* Button_Carica_Foto;
  QPushButton* Button1_Copia_Foto;
  QPushButton* Button2_Canc_Foto;
  QPushButton* Button1_Zoom_Foto;
  QPushButton* Button_Poly;
  // "Parametri".
  QCheckBox* CheckBox1;  // Segnala salvataggio
  QCheckBox* CheckBox2;  // Azzera dopo l'inserimento
  QCheckBox* CheckBox4;  // Inserisci in successione
  QCheckBox* CheckBox6;  // Attiva il controllo dei campi
  QCheckBox* CheckBox_sav;
  QCheckBox* CheckBox_NoMovQta;
  QCheckBox* CheckBox_Qta;
  QCheckBox* CheckBox_RcTab;
  QCheckBox* CheckBox_Commenti;  // Visualizza i commenti
  QLabel* Label_InsN;
  QCheckBox* CheckBox_InsN;
  QSpinBox* SpinEdit_InsN;
  QLabel* Label_RipCod;
  QCheckBox* CheckBox_CodAut;
  QSpinBox* SpinEdit_CodAut;
  QCheckBox* CheckBox_Cod;
  QCheckBox* CheckBox_Bar;
  QLineEdit* Edit_FraseHotLine;

  // --- Colours, bars and the support panel.
  QWidget* Panel4_Colr;  // Colore articolo
  QWidget* Panel_Bar;
  QWidget* Panel_BarPerc;
  QLabel* Label_Bar;
  QWidget* Panel_HotLine;
  QWidget* Panel_HotLine2;
  QLabel* Label_Crono;
  QTimer* Timer_Crono;
  QPushButton* BitBtn_HotLine;
  QPushButton* Button_RicHot;
  QPushButton* Button_AggHot;
  QPushButton* Button_StatHot;
  QPushButton* Button_StRiep;
  QPushButton* SpeedButton_M;
  QPushButton* BitBtn_Scad;
  QPushButton* BitBtn_ScadAss;
  QPushButton* Button_Passa;
  QPushButton* SpeedButton_Rosso;
  QPushButton* Button_CopiaTel1;
  QPushButton* Button_CopiaTel2;
  QPushButton* Button_Vis_Mod;
  QPushButton* Button_Mod_Vis;

  // --- Tool bar.
  QToolButton* ToolButton_sav;
  QToolButton* ToolButton5;   // Azzera dati
  QToolButton* ToolButton3;   // table of the field
  QToolButton* ToolButton7;   // calculator
  QToolButton* ToolButton21;  // date calculator
  QToolButton* ToolButton_Link;
  QToolButton* ToolButton14;  // Assegna Nuovo Codice
  QToolButton* ToolButton12;  // barcode (articles) / tax code
  QToolButton* ToolButton9;   // Copia in Appunti
  QToolButton* ToolButton10;  // Incolla da Appunti
  QToolButton* ToolButton_InsNu;
  QToolButton* ToolButton_InsLot;
  QToolButton* ToolButton13;  // Note
  QToolButton* ToolButton15;  // Word interno
  QToolButton* ToolButton17;  // help
  QToolButton* ToolButton18;  // letters
  QToolButton* ToolButton19;  // print
  QToolButton* ToolButton20;  // archived-files folder
  QToolButton* ToolButton22;  // prima-nota accounts
  QToolButton* ToolButton23;  // stock analysis
  QToolButton* ToolButton24;  // labels
  QToolButton* ToolButton6;   // quantities
  QToolButton* ToolButton_TabPrz;
  QToolButton* ToolButton_LixCat;
  QToolButton* ToolButton_Scad;
  QToolButton* ToolButton_Email;

  // --- Menu items (the commands with their shortcuts).
  QAction* Salva1;
  QAction* SalvaEContinua1;
  QAction* Esci1;
  QAction* SalvacomeNuovo1;
  QAction* DuplicaLotto1;
  QAction* AzzeraDati1;
  QAction* CopiaInAppunti1;
  QAction* IncollaDaAppunti1;
  QAction* AssegnaNuovoCodice1;
  QAction* AggiornaCodiceBarre1;
  QAction* CalcoloCodiceFiscale1;
  QAction* AggiornaTabRagSoc1;
  QAction* TabellaAssociata1;
  QAction* TabellaPrivata1;
  QAction* ControlloDuplicato1;
  QAction* RicercaParola1;
  QAction* ContinuaRicerca1;
  QAction* Note1;
  QAction* EstrattoConto1;
  QAction* ModificaScadenze1;
  QAction* ComponiEmail1;
  QAction* LettereDocumenti1;
  QAction* VisualizzaHelp1;
  QAction* InformazioniCampo1;
  QAction* Calcolatrice1;
  QAction* ApriCartella1;
  QAction* Foto1;
  QMenu* PopupMenu2;  // text transformations and "Apri link"

  // --- The work of the window for the current call (record_editor.h has the state).
  // Prepares every control for the mode and the archive (and the field slots, colours, pages).
  void PreparaFinestra(bool consentiSuccessione);
  // The page map and the page grids' rows.
  void CostruisciPagine();
  void AggiornaPagine();
  // Column widths of the grids from their texts.
  void CalcolaLarghezzeColonne();
  // The commands that depend on the page in front.
  void AbilitaComandi();
  // Visibility of the consecutive-insertion controls.
  void AggiornaConsecutivi();
  // The label under the grid with the insertion position or the elements left.
  void AggiornaEtichettaPosizione();
  // The side panel for the current row.
  void AggiornaPannello();
  // The grid row of the current cell (main grid), −1 when none.
  int RigaCorrente() const;
  // The field position of a main-grid row, 0 when none.
  int PosizioneRiga(int riga) const;
  // The main-grid row of a field position, −1 when the field is not shown.
  int RigaPosizione(int posizione) const;
  // The value of a main-grid row, and setting it (the all-fields grid follows).
  QString Valore(int riga) const;
  void ImpostaValore(int riga, const QString& valore);
  // The record the grids hold, read once for the rules: the all-fields grid with the main
  // grid's values over it (the values as typed are the record's).
  ModelloRecord ModelloRecordEditor() const;
  // The value being typed: the text of the open cell editor, else the row's value.
  QString ValoreInModifica(int riga) const;
  // The row's value emptied, with the open cell editor's text.
  void SvuotaValoreInModifica(int riga);
  // Label3 under the grid: the length text, on yellow when the value is longer than the field;
  // the empty form clears its text.
  void MostraLunghezza(const QString& testo, bool oltre);
  void SvuotaLunghezza();
  // The text to find in ComboBox_Ric, added to its list when new.
  QString TestoDaCercare();
  // A search found its cell: "Continua Ricerca" (menu item and button) enabled.
  void AbilitaContinuaRicerca();
  // The value of a standard field (main grid when shown, else the all-fields grid), and setting
  // it: trimmed, cut to the field's length, DatiModificatiOk set.
  QString ValoreCampoNum(int numero) const;
  void ImpostaCampoNum(int numero, const QString& valore, int scostamento = 0);
  void ImpostaCampoPosizione(int posizione, const QString& valore);
  // Restores or stores the window options kept in the settings and the archive's options.
  void RipristinaOpzioni();
  // The options as the person left them, and "Cancella tutti" unticked for a new call.
  OpzioniEditorRecord Opzioni() const;
  OpzioniCopieRecord OpzioniCopie() const;
  // "Inserisci n" (ticked, count) and the next automatic code put back into their controls.
  void MostraOpzioniCopie(const OpzioniCopieRecord& o);
  // "Incolla da appunti" (button and menu item) enabled or not.
  void AbilitaIncolla(bool abilita);
  // The internal code of the element in hand, beside "Cancella tutti".
  void MostraCodiceInterno(int codice);
  // The progress bar under the grid shown or not.
  void MostraBarraAvanzamento(bool mostra);
  // "Visualizza i commenti" offered or not.
  void MostraSceltaCommenti(bool mostra);
  // "Chiudi" (button and menu item) enabled or not.
  void AbilitaChiusura(bool abilita);
  // The first page of the window in front.
  void MostraPrimaPagina();
  // The main button (save, insert, delete) is enabled, and also shown.
  bool PulsantePrincipaleAbilitato() const;
  bool PulsantePrincipaleAttivo() const;
  // The photo frame shown or not.
  void MostraFoto(bool mostra);
  // The cursor into the grid of the page in front.
  void AttivaGrigliaPagina(int pagina);
  void MostraBarraFatturato(const BarraFatturato& b);
  void MostraPulsanteCartella(const TestiCartella& t);
  void AnnullaCancellaTutti();
  void MemorizzaOpzioni();

  // The value cell the cursor entered, and its text then (what a commit compares with).
  int ColonnaIngresso = -1;
  int RigaIngresso = -1;
  QString TestoIngresso;
  // A new record in the window: the cell the previous record was left on is forgotten, so
  // that the cursor's first move never commits that old text over the new record's value.
  void DimenticaCellaIngresso() {
    ColonnaIngresso = -1;
    RigaIngresso = -1;
    TestoIngresso.clear();
  }
  bool ConvalidaInCorso = false;
  bool CercaAttiva = false;  // "Continua Ricerca" enabled
  bool PagineInUso = false;
  bool ConsentiSuccessione = false;
  // The caption as the window last set it (the editor's log lines begin with it).
  QString Caption = QStringLiteral("Inserisci");
  bool RiquadroSostegno = false;  // the customers' support buttons apply
  QDateTime InizioCrono;
  int MinutiCrono = 0;
  bool SemaforoRossoAcceso = false;
  int ZoomTesto = 100;
  int UltimaLunghezza = 0;  // length of the value at the last length label
  QString CartellaUltimaFoto;
  // Geometry as read at showing (width, height, top, left, side panel).
  int GeoLarghezza = 0, GeoAltezza = 0, GeoAlto = 0, GeoSinistra = 0, GeoPannello = 0;
  bool GeoLetta = false;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  // Every way out of the window (save, "Chiudi", Escape): the geometry stored, the support
  // clock stopped, a red light put out.
  void done(int risultato) override;
  void resizeEvent(QResizeEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void ImpostaCaption(const QString& caption);
  void CreaBarraStrumenti();
  void CreaMenu();
  void CreaPannelloLaterale();
  void CollegaGriglia();
  void ColoraCellaEditor(const platform::Griglia& griglia, int colonna, int riga,
                         platform::AspettoCella& aspetto) const;
  void CellaCorrenteCambiata(int riga, int colonna, int rigaPrecedente, int colonnaPrecedente);
  void CollocaPulsanteTabella();
  void FormShow();
};

extern TFormInser* FormInser;

}  // namespace qo
