#pragma once

// The document summary TFormRiepil ("Riepilogo documenti"): the documents of one type, chosen
// series and period in a grid whose cells are made from the rows as they are shown, the totals
// under it and on the "Totali" page, and the commands that sort, refresh, hide a row and open
// the document of a row. ApriRiepilogo (document_summaries.h) runs the options dialog and
// this window in a loop.

#include "document_summaries/summary_commands.h"
#include "document_summaries/summary_commissions.h"
#include "document_summaries/summary_rows.h"
#include "document_summaries/summary_settings.h"

#include <QDateTime>
#include <QDialog>

#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QLabel;
class QListWidget;
class QMenu;
class QTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;

namespace qo::platform {
class Griglia;
class GruppoRadio;
}  // namespace qo::platform

namespace qo {

class PagineIncassiRiep;
class PaginaNoteRiep;
struct ELEM;
struct RecArchivio;
struct ElemElencoDoc;

class TFormRiepil : public QDialog {
  Q_OBJECT

 public:
  TFormRiepil(int tipo, int modo, const SceltaRiepilogo& scelta, QWidget* genitore = nullptr);

  // Loads the rows of the selection, shows them and computes the totals.
  void CaricaERiepiloga();
  // "Solo CONAI" of the options, when the window is prepared: the rows without the asked
  // CONAI values are taken out of the list (and its totals).
  void FiltroConai();
  // The totals of the rows shown, into the labels.
  void MostraTotali();

  // The handlers of the commands.
  void Button_RivisClick();   // "Rivisualizza"
  void Button_VisDocClick();  // "Visualizza doc"
  void Button_CartClick();    // the folder associated with the current row's document
  // Opens the folder associated with a row's document, or the first file in it.
  void ApriCartellaRiga(int riga, bool primoFile);
  // The current row's electronic document in the e-invoice viewer.
  void AnteprimaFileFE();
  // Shows the fixed reference date the program works on (documents summary only), on both
  // button bars.
  void ImpostaDataRiferimento();
  // A double click on the reference date of a button bar: the working-date dialog; when it is
  // confirmed the working date is set again, the label shows it and its year becomes the
  // active year and the current document year.
  void Label_OggiDblClick();
  // The first (1) or the second (any other value) button bar.
  void MostraPaginaTasti(int pagina);
  int PaginaTasti() const;
  void Button_OrdClick();     // "Ordina" by the current column
  void Button_InvClick();     // "Inverti"
  // "Trova" (a new search) and its follow-up from the last hit; the follow-up stays enabled
  // while the last search found something.
  void Button_trovClick(bool continua);
  // "E/Conto" and "Cliente" / "Fornitore": the statement of account or the registry record of
  // the current row's counterpart.
  void Button_ecClick();
  void Button_clClick();
  // "Riepilogo GDO", "Esporta x il Commercialista" / "Invio file archivio FE (zip)",
  // "Esporta": the exports of the rows shown.
  void Button_FilClick();
  void Button_CommClick();
  void Button_ExpRiepClick();
  // The default name of the accountant's folder: "FE-Emesse" or "FE-Ricevute", the series
  // letter and the working date.
  QString NomeEsportazioneCommercialista() const;
  // "Importa Dati SdI": the data downloaded from the exchange system imported into the listed
  // documents; the list is loaded again when any changed.
  void Button_SdIClick();
  // "Incasso Multiplo" and "Ri.Ba.": their lower page in front, only from the documents page
  // and when the page is there.
  void Button_IncMultClick();
  void Button_RiBaClick();
  // A click on the totals line under the grid: the page "Totali" in front.
  void Label26aClick();
  // The lower page in front (ModoPannelloInferiore): 0 "Dettaglio", 1 "Incasso multiplo",
  // 2 "Ricevute Bancarie", 3 "Visualizzare", 4 "Note".
  int ModoPannelloInferiore() const { return modoPannelloInferiore_; }
  // Records the lower page in front and applies what it allows: the multiple collection
  // ticked only on its own page, registering a single collection only from "Dettaglio", the
  // buttons that bring the collection pages to front, then the collection pages' texts and
  // the command rules.
  void ImpostaPannelloInferiore(int modo);
  // The height of the lower pages, as laid out now; MostraRiepilogo keeps it for the next run.
  int AltezzaPannelloInferiore() const;
  // The column widths of the list and of the detail grid fitted to their texts.
  void AdattaLarghezzeColonne();
  // The help page of the summary's type and mode.
  QString PaginaAiuto() const;
  void Button_NascClick();    // "Nascondi riga"
  // A double click on a row: by mode, the choice of what a double click does, the e-invoice
  // action, or the collection of the row's document.
  void JvSg1vDblClick(int riga);
  // The document of a row in the editor; the list shows what was saved.
  void ApriDocumentoRiga(int riga);
  void Timer_AutoRivTimer();
  // The output window on the current row's document: print ("Stampa...doc") or posting
  // ("Contabilizza"); then the rows are read again.
  void Button_StDocClick();
  void Button_ScarDocClick();
  // "Stampa, Crea, Invia, ... tutti i documenti": the output window limited to the listed
  // documents.
  void Stampatutti1Click();
  // The visible columns ("Visualizzare"): the ticks applied to the grid, the default set
  // loaded ("Default") or stored, every column switched ("Attiva").
  void MostraColonneVisibili();
  void Button_DefUtClick();
  void Button_SavUtClick();
  void Button_AttUtClick();
  // The current row's document in the lower pages: its rows ("Dettaglio") and its note
  // ("Note").
  void RigaAttivaCambiata();
  // "Controlla": the numbering and dates ("Num.") and the e-invoice file names ("Nome").
  void Button_CtrlClick();
  // The rows shown, in grid order.
  std::vector<const RigaRiepilogo*> RigheMostrate() const;
  // "Salva" of the parameters page: the settings file written from the controls.
  void Button_Sav1Click();
  const QString& FileImpostazioni() const { return fileImpostazioni_; }
  // "Imposta come ..." and "Blocca" on the document of the current row.
  void Button_EvClick();
  void Button_TrClick();
  void Button_BloccaClick();
  // "Lavorazioni": processing type, phase and end of phases of the current row's document.
  void Button_FasiaClick();
  void Button_FasibClick();
  void Button_FasicClick();
  // Captions, hints and enabled state of the mark buttons for the current row.
  void AggiornaComandiSegni();
  // Which commands are shown and enabled for the mode, the page and the current row; true
  // when the current row lists a document.
  bool AggiornaComandi();
  // The state the command rule reads, taken from the window and the settings.
  StatoComandiRiepilogo StatoComandi() const;

  const std::vector<RigaRiepilogo>& Righe() const { return righe_; }
  const SchemaColonneRiep& Colonne() const { return colonne_; }
  const TotaliRiepilogo& Totali() const { return totali_; }
  // The year the exchange-system data are downloaded into.
  int Anno() const { return anno_; }
  // The texts of the "Totali" page for the current totals (the summary print's totals block
  // is made from them, StampaTotaliRiepilogo).
  TestiTotaliRiepilogo TestiTotali() const { return CalcolaTestiTotali(colonne_, totali_); }
  // The last load listed at least one document.
  bool DocumentiTrovati() const { return documentiTrovati_; }
  // The row of the list shown at a grid row (from 1), null past the last.
  const RigaRiepilogo* RigaGriglia(int riga) const;
  // For the collection and bank-receipt pages: the rows as values, the row of the current
  // grid row (null when none), the grid repainted after the marks changed.
  std::vector<RigaRiepilogo>& RigheLista() { return righe_; }
  RigaRiepilogo* RigaCorrente();
  void RidisegnaGriglia();
  // "Vis. solo Selezionati": every row with a number that is not listed is hidden.
  void SoloSelezionati();
  PagineIncassiRiep* PagineIncassi = nullptr;

  // The transfer (operazione 1, partial 3), duplication (2) of the current row's document into
  // a series of a target type (0 for a duplication), then the list shown again with aggiorna.
  void TrasferisciDocumentoRiga(int operazione, int serieDest, int tipoDest, bool aggiorna);
  // "Duplica tutti in ...": every listed document duplicated into a series.
  void DuplicaTuttiRiepilogo(int serieDest);
  // "Cancella il documento" / "Cancella solo gli aggiornamenti" on the current row.
  void CancellaDocumentoRiga(bool soloAggiornamenti, bool ricarica);
  // On every listed document: 0 cancellation, 1 cancellation of the updates, 2 the mark of
  // "Button_Tr", 3 that of "Button_Ev".
  void CancellaTuttiRiepilogo(int operazione);
  // On every listed document (or only the selected ones), each once: 1 opened in the editor,
  // 2 posted, 3 its Filconad file created; then the list is read again.
  void EseguiSuDocumentiRiepilogo(bool soloSelezionati, int operazione);
  // "Nuovo doc.": the editor on a new document of the summary's type, then the list again.
  void Button_Nuovo2Click();
  // The e-invoice actions on the current row: 1 signature, 8 dispatch by certified mail, 3 the
  // archiving data.
  void EseguiAzioneRiepilogo(int azione);
  // "Scarica da pec": the exchange system's notices read from the certified mailbox into the
  // listed invoices; the list is loaded again when the reader changed any.
  void Button_pecSdiClick();
  // Named column sets ("Salva" / "Leggi" of the page "Visualizzare").
  void SalvaColonneConNome();
  void LeggiColonneConNome();
  // The page "Provvigione Agenti": the two columns computed ("Calcola"), the commissions
  // recorded ("Calcola Pr."), the commissions settled or not ("Liquidate" / "da Liquidare").
  void CalcolaColonnaProvvigioni(bool avvisa);
  bool RegistraProvvigioniDocumento();
  void CalcolaProvvigioniTutti();
  void LiquidaProvvigioniTutti(bool liquida);
  OpzioniProvvigioni OpzioniPaginaProvvigioni() const;

  // Row actions: the question before a collection, the number list for the output window,
  // the rows of the current document on "Dettaglio".
  // Before a collection on a row whose document is not posted: the question, then the output
  // window (sales) or the rows editor (purchases) on a positive answer. True when it ran one.
  // Row 0 is the current row.
  bool ChiediContabilizzazione(int riga = 0);
  // Each listed document once, in the order of the rows (null when none); LiberaLista frees it.
  ElemElencoDoc* ElencoNumeriRiepilogo() const;
  // The rows of a document in the detail grid as the rows editor lays out and colours them;
  // false (the grid emptied) when it cannot be read or seen.
  bool MostraDettaglioDoc(int anno, int serie, int numero);
  // Column order, column widths, the totals print choice and the window's place.
  // The name the column sets and the saved widths of the list go by.
  QString NomeImpostazioni() const;
  // The column-order editor: filled from an order text (empty: the default order), read back
  // as an order text, its current row moved one place down (giu) or up.
  void ImpostaOrdineColonne(const QString& testo);
  QString TestoOrdineColonne() const;
  void SpostaColonna(bool giu);
  // "Rivisualizza" of the editor: the edited order applied and the summary shown again.
  void Button_AggClick();
  // The column widths of the list (0), the register (1) and the document rows (2): the saved
  // widths forgotten and fitted ("Automatica"), the current ones saved ("Blocca e
  // Memorizza"), fitted now and not saved ("Ottimizza solo ora").
  void LarghezzaAutomatica(int griglia);
  void BloccaEMemorizza(int griglia);
  void OttimizzaLarghezze(int griglia);
  // Button_OptCol: whether the header row counts when widths are fitted is switched, then the
  // grids of the mode are fitted.
  void Button_OptColClick();
  // "Stampa Totali" and what "Stampare ..." prints under the summary.
  bool StampaTotaliScelta() const;
  int StampareTotaliScelta() const;

  // The list's own reactions and its reload: a click on the list ends the highlight of the
  // cell "Trova" found; "Riepiloga solo doc. con imposta <> 0" lists again only the
  // documents with tax; every reload ("Rivisualizza", the automatic refresh, the actions)
  // decides the columns and the column list again from the type's parameters.
  void JvSg1vClick();
  void Button_ImpDzClick();
  void DecidiColonne();

 private:
  int tipo_;
  int modo_;
  SceltaRiepilogo scelta_;
  // The year the exchange-system data are downloaded into: the first year chosen, the working
  // year once the reference date is changed.
  int anno_;
  // The series whose parameters the summary follows: the type's current one at opening (the
  // first series chosen in the dialog), whatever series a row's document opened since.
  int serie_;
  SchemaColonneRiep colonne_;
  std::vector<RigaRiepilogo> righe_;
  std::vector<int> mostrate_;  // indexes of the rows shown, in grid order
  TotaliRiepilogo totali_;
  ContatoriFileFE fileFE_;  // the e-invoice files counted by the last load
  bool documentiTrovati_ = false;
  QString fileImpostazioni_;
  ImpostazioniRiepilogo impostazioni_;
  // The ticks of the column list as "S"/"N" letters, and back: each item takes its letter
  // (ColonnaVisibile), then the grid shows the ticked columns.
  QString SpunteColonne() const;
  void ImpostaSpunteColonne(const QString& spunte);
  std::map<QString, QDateTime> tempiTestate_;  // the header files' times at the last load

  void MostraRighe();
  void CreaPaginaProvvigioni();
  void CreaMenuTrasferimento();
  void ImpostaMenuTrasferimento();
  void AggiornaComandiProvvigioni();
  void SalvaImpostazioniProvvigioni();
  bool batchProvvigioni_ = false;
  QLabel* Label_TotProvvg1 = nullptr;
  QLabel* Label_TotProvvg2 = nullptr;
  platform::GruppoRadio* RadioGroup3 = nullptr;
  platform::GruppoRadio* RadioGroup4 = nullptr;
  QLineEdit* Edit3_Provvg = nullptr;
  QRadioButton* RadioButton1_Imp = nullptr;
  QRadioButton* RadioButton2_Peso = nullptr;
  QCheckBox* CheckBox_Prov = nullptr;
  QCheckBox* CheckBox_NoSp = nullptr;
  QCheckBox* CheckBox_Inc = nullptr;
  QCheckBox* CheckBox_ProvAll = nullptr;
  QComboBox* ComboBox2_Riga = nullptr;
  QComboBox* ComboBox2_ColAgg = nullptr;
  QComboBox* ComboBox3_Riga = nullptr;
  QLabel* Label27 = nullptr;
  QLabel* Label28 = nullptr;
  QPushButton* Button_Agenti = nullptr;
  QPushButton* Button_Liqu = nullptr;
  QPushButton* Button_NoLiqu = nullptr;
  QPushButton* Button_Firma = nullptr;
  QPushButton* Button_pec = nullptr;
  QPushButton* Button_pecSdi = nullptr;
  bool avvioAutomatico_ = false;  // "Scarica da pec" pressed once when the window first shows
  void showEvent(QShowEvent* evento) override;
  // A lower page brought to front: its mode set, and the detail or the note shown again.
  void PageControl2Change();
  // The lower pages take the height kept from the last run, within the window.
  void ApplicaAltezzaPannelloInferiore();
  bool altezzaApplicata_ = false;
  int modoPannelloInferiore_ = 0;
  QSplitter* Splitter1 = nullptr;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  // The two button bars and what they hold beside the controls above.
  void CreaBarreTasti();
  // The counterpart of the current row's document, found in its registry; null (after the
  // error naming it) when it is not there.
  ELEM* AnagraficaDaRiga(RecArchivio*& archivio);
  QTabWidget* PageControl_Tasti = nullptr;
  QPushButton* Button_Altri1 = nullptr;
  QPushButton* Button_Altri12 = nullptr;
  QPushButton* JvXPButton3 = nullptr;
  QPushButton* Button_trov = nullptr;
  QPushButton* Button_succ = nullptr;
  QPushButton* Button_StRiep = nullptr;
  QPushButton* Button_IncMult = nullptr;
  QPushButton* Button_RiBa = nullptr;
  QPushButton* Button_ec = nullptr;
  QPushButton* Button_cl = nullptr;
  QPushButton* Button_Fil = nullptr;
  QPushButton* Button_Comm = nullptr;
  QPushButton* Button_InvArch = nullptr;
  QPushButton* Button_SdI = nullptr;
  QPushButton* Button_AntXml = nullptr;
  QPushButton* Button_Nuovo1 = nullptr;
  QPushButton* Button_calc = nullptr;
  QPushButton* Button_PNcont = nullptr;
  QPushButton* Button_OptCol = nullptr;
  QPushButton* Button_Raggr = nullptr;
  QPushButton* Button_ExpRiep = nullptr;
  QPushButton* Button_Map = nullptr;
  QPushButton* Button_Help = nullptr;
  QCheckBox* CheckBox_TrTutti = nullptr;
  QLabel* Label_Oggi2 = nullptr;
  QPushButton* Button_Arch = nullptr;
  QPushButton* Button_Nuovo2 = nullptr;
  QLabel* Label_2clic = nullptr;
  QRadioButton* RadioButton_2cVis = nullptr;
  QRadioButton* RadioButton_2cSt = nullptr;
  QRadioButton* RadioButton_2cMail = nullptr;
  QRadioButton* RadioButton_2cPec = nullptr;
  QRadioButton* RadioButton_2cCont = nullptr;
  QRadioButton* RadioButton_2cAnt = nullptr;
  QPushButton* Button_Cart = nullptr;
  QLabel* Label_Oggi1 = nullptr;
  void ImpostaSegnoTrasferito(bool inverti, bool blocca);
  // The processing type (or phase) chosen from its table into the current row's document.
  void SceltaFase(bool tipoLavorazione);
  // The output window for the current row's document with an operation (1 print, 5 post).
  // azione: 1 the window, 2 e-mail at once, 3 certified mail at once.
  void UscitaDocumentoRiga(int operazione, int azione = 1);
  // The rows of a document take the marks of its header as saved.
  void AggiornaRigheDocumento(int anno, int serie, int numero, const Rec_TestFatt2v& t);
  std::map<QString, QDateTime> TempiTestate() const;

  QTabWidget* PageControl1;
  platform::Griglia* JvSg1v;
  QLabel* Label26a;
  QLabel* Label_Fasi;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button_Ord;
  QPushButton* Button_Inv;
  QPushButton* Button_Rivis;
  QPushButton* Button_VisDoc;
  QPushButton* Button_Nasc;
  QCheckBox* CheckBox_InSucc;
  QCheckBox* CheckBox_AutoRiv;
  QPushButton* BitBtn1;
  QTimer* Timer_AutoRiv;
  QPushButton* Button_Ev;
  QPushButton* Button_Tr;
  QCheckBox* CheckBox_No;
  QCheckBox* CheckBox_TrAuto;
  QPushButton* Button_Blocca;
  QPushButton* Button_StDoc;
  QPushButton* Button_ScarDoc;
  QMenu* PopupMenu1;
  QListWidget* CheckListBox_Vis;
  QCheckBox* CheckBox_ClPers;
  QCheckBox* CheckBox_elN;
  QCheckBox* CheckBox_EvPec;
  QPushButton* Button_Ctrl;
  platform::Griglia* JvSg3;
  platform::GruppoRadio* RadioGroup1;
  platform::GruppoRadio* RadioGroup2;
  QTabWidget* PageControl2;
  platform::Griglia* JvSg2;
  QTextEdit* RichEdit_Note2;
  int documentoMostrato_[3] = {0, 0, -1};  // year, number, series of the lower pages
  int paginaRiepilogo_ = 1;  // the upper page in front (1 "Documenti" ... 5 "Provvigione Agenti")
  QGroupBox* GroupBox_Fasi = nullptr;
  QGroupBox* GroupBox_Trasf = nullptr;
  QCheckBox* CheckBox_CtrlNome;
  QCheckBox* CheckBox_CtrlNum;
  QPushButton* Button_Fasia;
  QPushButton* Button_Fasib;
  QPushButton* Button_Fasic;
  QCheckBox* CheckBox_Fine;
  // The "Note" page, "Ordine inverso dei documenti" and the hint of "Controlla" by its boxes.
  PaginaNoteRiep* PaginaNote = nullptr;
  QCheckBox* CheckBox_OrInv = nullptr;
  void AggiornaSuggerimentoCtrl();

  // Column order, column widths, the totals print choice and the window's place.
  // The controls of "Parametri / Calcola" for the print of the totals and the column order,
  // made inside the page; the column-order group is laid out by the caller.
  void CreaControlliOrdineColonne(QWidget* parametri);
  // The editor's buttons and the order group shown while the custom order is ticked.
  void AggiornaEditorOrdine();
  // The print choice and the column order into the settings values ("Salva").
  void RaccogliImpostazioniColonne();
  // The "Larghezza Colonne" items of a grid's pop-up menu.
  void AggiungiMenuLarghezze(QMenu* menu, int griglia);
  platform::Griglia* GrigliaLarghezze(int griglia) const;
  QString NomeLarghezze(int griglia) const;
  // Fits a grid's shown columns to their texts (the header row too when it counts).
  void AdattaGrigliaOra(int griglia);
  void done(int esito) override;
  QCheckBox* CheckBox_StTot = nullptr;
  platform::GruppoRadio* RadioGroup_Tot = nullptr;
  QCheckBox* CheckBox_col = nullptr;
  QGroupBox* GroupBox_ClOrd = nullptr;
  QWidget* Panel_ClOrd = nullptr;
  platform::Griglia* StringGrid_ClOrd = nullptr;
  QStringList intestazioniPredefinite_;  // StringGrid_Aus: the headers in the default order
  QPushButton* Button_ClSu = nullptr;
  QPushButton* Button_ClGiu = nullptr;
  QPushButton* Button_ClDef = nullptr;
  QPushButton* Button_Agg = nullptr;
  bool intestazioneConta_ = true;  // the header row counts when widths are fitted
  bool geometriaApplicata_ = false;

  // "Riepiloga solo doc. con imposta <> 0" on "Parametri / Calcola": shown by a load that
  // listed a document without tax; once pressed, the loads keep only documents with tax.
  QPushButton* CreaButtonImpDz(QWidget* parametri);
  QPushButton* Button_ImpDz = nullptr;
  bool soloConImposta_ = false;

  // The full grid JvSg2t on "Visualizzare": every column of the summary, read-only, a second
  // view whose cells read the list's cells, kept in step through the list model's signals;
  // its widths fitted when it shows after a change. PortaColonnaGrigliaCompleta makes a
  // column of it current (the list's click with "Visualizzare" in front).
  platform::Griglia* CreaGrigliaCompleta(QWidget* visualizzare);
  void SeguiGrigliaCompleta();
  void AdattaGrigliaCompleta();
  void PortaColonnaGrigliaCompleta(int colonna);
  platform::Griglia* JvSg2t = nullptr;
  bool completaDaAdattare_ = true;

 public:
  // "Stampa Riepilogo" (conEmail) and the commission listing's "Stampa": the rows and columns
  // shown through the text print preview, with the totals block when "Stampa Totali" is ticked.
  void StampaRiepilogoMostrato(bool conEmail);
  // "Stampa Analisi" on "Totali": the period analysis grid printed.
  void StampaAnalisi();
  // "Avvia Analisi" on "Analisi": the distinct texts of the current column with their counts.
  void AnalizzaColonna();

 private:
  QString configurazioneStampa_;  // the summary print's settings between prints
  QString configurazioneAnalisi_;
  QLabel* Label_ColAnal = nullptr;
  platform::Griglia* JvSg_Anal = nullptr;
};

// The transfer kind of a summary's type into a target type (0 for a pair not offered) and the
// duplication kind of a type.
int TipoTrasferimentoRiepilogo(int tipoOrigine, int tipoDestinazione);
int TipoDuplicazioneRiepilogo(int tipo);

// Creates, shows and frees the window for the selection.
void MostraRiepilogo(int tipo, int modo, const SceltaRiepilogo& scelta, bool& documentiTrovati);

}  // namespace qo
