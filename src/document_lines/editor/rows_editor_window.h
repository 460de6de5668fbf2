#pragma once

// The rows editor "Dati dettaglio documento": the long-lived window where the rows of every
// commercial document are written. It holds the rows grid JvSg, the bottom button panel, the
// tool bar, the main menu and the grid's popup menu, and the page control below the grid
// ("Totali", "Info", "Vari", "Riepilogo", "Scadenze", "Parametri", "Prima Nota",
// "Touch-screen", "Tastiera", "Note", "Riepilogo Vuoti"). The editing loop shows it for each
// document and reads its close code; the routines of the editor (rows_grid_columns.h,
// line_entry.h, grid_to_rows.h, ...) reach its controls through FinestraDettaglio().

#include "document_lines/editor/rows_editor_preparation.h"
#include "platform/grid.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <span>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QKeySequence;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace qo {
class TFrameDatPnco;
}  // namespace qo
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;

namespace qo {

struct StatoComandiDettaglio;
struct VociComandiDettaglio;
struct PreparazioneDettaglio;
struct DidascalieArchiviDettaglio;
struct CaselleModoImporto;
struct StatoPulsanteContabilizza;
struct SceltePaginaContabilizzazione;
struct VistaOpzioniContabilizzazione;
struct RigaContoPrimaNota;
struct VistaStatoPagamento;
struct VistaPrimaNota;
struct DatiTestataDettaglio;
struct CelleRigaDettaglio;
struct VistaRigaPannello;
struct VistaStatoBlocco;
struct PaginaScadenze;
struct ModificaRigaDettaglio;
struct ArrotondamentiIva;
struct RigaScadenza;
struct VistaScadenzario;
struct ColoriPannello;
struct TotaliMostrati;
struct InfoClienteDettaglio;
struct RecArchivio;

class TFormMfat3 : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMfat3(QWidget* parent = nullptr);

  // --- The grids.
  platform::Griglia* JvSg = nullptr;        // the rows (30 columns)
  platform::Griglia* JvSg_scad = nullptr;   // the instalments ("Scadenze")
  platform::Griglia* JvSg_Vuoti = nullptr;  // the returnable containers ("Riepilogo Vuoti")
  platform::Griglia* JvSg_Arrot = nullptr;  // the roundings per VAT line ("Vari")

  // --- Bottom button panel.
  QWidget* Panel_Tasti = nullptr;
  QPushButton* BitBtn1 = nullptr;        // "Annulla"
  QPushButton* BitBtn3_Salva = nullptr;  // "Salva"
  QPushButton* BitBtn4 = nullptr;        // "Stampa..."
  QPushButton* BitBtn5 = nullptr;        // "&Dati Testata"
  QPushButton* BitBtn6 = nullptr;        // help
  QPushButton* BitBtn7 = nullptr;        // "Contabilizza doc. (M/E/P/S)"
  QPushButton* Button_SoloMag = nullptr;
  QPushButton* Button_FtPa = nullptr;
  QPushButton* JvXPButton6 = nullptr;  // "Seriali"
  QPushButton* Button_CpIniz = nullptr;
  QPushButton* Button_SvCont = nullptr;
  QPushButton* Button_Dupl = nullptr;
  QPushButton* Button_Par = nullptr;
  QLabel* Label_Stato = nullptr;  // the lock banner

  // --- Tool bar, menus.
  QToolBar* ToolBar1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  // Every menu entry and tool button by its object name.
  QAction* Voce(const QString& nome) const { return voci_.value(nome); }
  QToolButton* Tasto(const QString& nome) const { return tasti_.value(nome); }
  // A tool button shows and hides through the tool bar's action that holds it (Qt ignores
  // setVisible on a widget inside a tool bar); the button's menu entry is left as it is.
  void MostraTasto(const QString& nome, bool visibile);
  bool TastoVisibile(const QString& nome) const;
  // A menu entry shown, and one enabled (nothing when no entry has that name).
  bool VoceVisibile(const QString& nome) const;
  void AbilitaVoce(const QString& nome, bool abilitata);
  bool VoceAbilitata(const QString& nome) const;
  // A tool button open to a click or not, the tool bar repainted.
  void AbilitaTasto(const QString& nome, bool abilitato);

  // --- Pages.
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet_Totali = nullptr;
  QWidget* TabSheet_Info = nullptr;
  QWidget* TabSheet_Vari = nullptr;
  QWidget* TabSheet_Riepilogo = nullptr;
  QWidget* TabSheet_Scadenze = nullptr;
  QWidget* TabSheet_Parametri = nullptr;
  QWidget* TabSheet_PrimaNota = nullptr;
  QWidget* TabSheet_Touch = nullptr;
  QWidget* TabSheet_Tastiera = nullptr;
  QWidget* TabSheet_Note = nullptr;
  QWidget* TabSheet_Vuoti = nullptr;
  bool PaginaVisibile(QWidget* pagina) const;
  void MostraPagina(QWidget* pagina, bool visibile);
  void AttivaPagina(QWidget* pagina);
  QWidget* PaginaAttiva() const;

  // "Totali": the totals, the VAT summary lines, the article panel and the analysis box.
  QLabel* Label_Imponibile = nullptr;
  QLabel* Label_Imposta = nullptr;
  QLabel* Label_TotaleDoc = nullptr;
  QLabel* Label_Esente = nullptr;
  QLabel* Label_Sconti = nullptr;
  QLabel* Label_Colli = nullptr;
  QLineEdit* Edit_Aliq[5] = {};  // lines 1..4 of the VAT summary
  QLineEdit* Edit_ImpIva[5] = {};
  QLineEdit* Edit_Iva[5] = {};
  QLabel* Label_Prezzo = nullptr;          // "Prezzo di vendita" / "Costo d'acquisto"
  QLabel* Label_PrezzoScontato = nullptr;  // ... + " scontato"
  QLabel* Label_Restano = nullptr;         // "Restano" / "Totale"
  QLabel* Label_QtaMag = nullptr;          // "Qtà in Mag."
  QLabel* Label_Mag = nullptr;             // "Mag."
  QLabel* Label_InfoCli1 = nullptr;        // the party's information field
  QLabel* Label_InfoCli2 = nullptr;
  QLabel* Label_Contrassegno = nullptr;   // the row's not-to-print mark
  QLabel* Label_Fido = nullptr;           // the party's credit line ("Fido: ..." or "Saldo: ...")
  QLabel* Label_LungDescr = nullptr;      // "Lung. " + length + "/" + width
  QGroupBox* GroupBox_Analisi = nullptr;  // " Per l'analisi dei dati "
  QLabel* Label_Cat[5] = {};              // the four category labels (1..4)
  QComboBox* ComboBox_Cat[5] = {};        // the four category boxes (1..4)
  QWidget* Panel_Foto = nullptr;
  QCheckBox* CheckBox_Nascondi = nullptr;  // "Nascondi dati"
  QCheckBox* CheckBox_Foto = nullptr;      // "Foto"
  QCheckBox* CheckBox_Colori = nullptr;    // "Colori"
  QCheckBox* CheckBox_Sottoscorta = nullptr;
  QCheckBox* CheckBox_Iva = nullptr;  // "IVA"

  // "Info": the article's prices.
  QLabel* Label_PrezzoInfo[6] = {};  // prices 1..5
  QLabel* Label_PrezzoMedio = nullptr;
  QLabel* Label_PrezzoPers = nullptr;
  QPushButton* Button_Listino = nullptr;  // "Listino applicato"
  QLabel* Label_Listino = nullptr;        // the name of the list applied to the rows
  QPushButton* Button_VisArt = nullptr;   // "Visualizza Articolo"
  QPushButton* Button_Lire = nullptr;
  QPushButton* Button_Euro = nullptr;

  // "Vari": manual totals, locks, roundings, dates, posting boxes, files, moving rows.
  QGroupBox* GroupBox_Totali = nullptr;  // " Totali "
  QLineEdit* Edit_TotImp = nullptr;
  QLineEdit* Edit_TotIva = nullptr;
  QLineEdit* Edit_TotDoc = nullptr;
  QCheckBox* CheckBox_blocca = nullptr;  // "Blocca i Totali"
  QCheckBox* CheckBox_Cent = nullptr;    // "+0.01 su IVA"
  QLineEdit* Edit_ArrtoTot = nullptr;
  QGroupBox* GroupBox_Date = nullptr;    // " Date "
  QDateEdit* DateTimePicker2 = nullptr;  // "Data di Registrazione"
  QDateEdit* DateTimePicker3 = nullptr;  // "Data di Competenza"
  QLabel* Label_DataReg = nullptr;
  QLabel* Label_DataComp = nullptr;
  QPushButton* Button_DataReg = nullptr;
  QPushButton* Button_DataComp = nullptr;
  QCheckBox* CheckBox_Mag = nullptr;
  QCheckBox* CheckBox_ec = nullptr;
  QCheckBox* CheckBox_Sc = nullptr;
  QCheckBox* CheckBox_Pn = nullptr;
  // "Durante la contabilizzazione aggiornare:" or, once posted, "Nella contabilizzazione sono
  // stati aggiornati:".
  QLabel* Label_Contab = nullptr;
  QLabel* Label_Pagato = nullptr;           // "Documento Incassato", "Doc. NON Pagato", ...
  QLabel* Label_DataPag = nullptr;          // " il "
  QDateEdit* DateTimePicker_Pag = nullptr;  // the payment date
  QSpinBox* SpinEdit_Posizione = nullptr;   // "Posizione"
  QPushButton* Button_FileVis = nullptr;    // "Visualizza"
  QPushButton* Button_FileIns = nullptr;    // "Inserisci"
  QPushButton* Button_Pdf = nullptr;        // "Doc.PDF"
  QLabel* Label_Collegati = nullptr;        // "Documenti collegati: ..."
  QPushButton* Button_Ordina = nullptr;     // "Ordina"
  QPushButton* Button_Contrassegna = nullptr;
  QPushButton* Button_Cartella = nullptr;
  QPushButton* Button_Su = nullptr;
  QPushButton* Button_Giu = nullptr;
  QSpinBox* SpinEdit_Righe = nullptr;  // "N. righe"

  // "Prima Nota": the cash-journal registrations the posting makes.
  TFrameDatPnco* Frame_Pnco = nullptr;

  // "Riepilogo".
  QLabel* Label_Riepilogo = nullptr;
  QTextEdit* RichEdit_NotaArticolo = nullptr;  // the current article's notes
  QPushButton* Button_InsDett = nullptr;       // "Ins. in dettaglio"

  // "Scadenze".
  QLineEdit* Edit_CodPag = nullptr;  // the payment-terms code
  QLabel* Label_DescrPag = nullptr;
  QCheckBox* CheckBox_BloccaScad = nullptr;  // "Blocca il ricalcolo delle scadenze"
  QPushButton* Button_Calcola = nullptr;     // "Calcola"
  QPushButton* Button_TabScad = nullptr;
  QPushButton* Button_RiportaScad = nullptr;
  QPushButton* Button_AnnoSucc = nullptr;
  QComboBox* ComboBox_IvaRate = nullptr;  // "Riporta l'Imposta:"
  QLabel* Label_IvaRate = nullptr;
  QSpinBox* SpinEdit_Scadenzario = nullptr;  // the due-date book of a purchase document
  QLabel* Label_Scadenzario = nullptr;       // its description
  QRadioButton* RadioButton_RateAuto = nullptr;
  QRadioButton* RadioButton_RateMan = nullptr;

  // "Parametri": the entry options.
  QCheckBox* CheckBox_RicCod = nullptr;
  QCheckBox* CheckBox_AggQta = nullptr;
  QCheckBox* CheckBox_RicDes = nullptr;
  QCheckBox* CheckBox_InsNvo = nullptr;
  QCheckBox* CheckBox_Rip = nullptr;
  QCheckBox* CheckBox_RipArt = nullptr;
  QCheckBox* CheckBox_RipBar = nullptr;
  QCheckBox* CheckBox_RipFor = nullptr;
  QCheckBox* CheckBox_Maiusc = nullptr;
  QCheckBox* CheckBox_QtaPos = nullptr;
  QCheckBox* CheckBox_Importo = nullptr;  // "Quando si modifica l'importo ricalcolare ... "
  QRadioButton* RadioButton_Sconto = nullptr;
  QRadioButton* RadioButton_Prezzo = nullptr;
  QCheckBox* CheckBox_ScPiu = nullptr;      // "10+5..."
  QCheckBox* CheckBox_TotStampa = nullptr;  // "Calcola il totale complessivo ..."
  QCheckBox* CheckBox_Conferma = nullptr;   // "Chiedi conferma prima della contabilizzazione"
  QComboBox* ComboBox_Pagina = nullptr;     // the page shown first
  QPushButton* Button_SalvaPar = nullptr;   // "Salva parametri"
  QTextEdit* RichEdit_Info = nullptr;

  // "Touch-screen" and "Tastiera": the keypad keys by caption.
  QWidget* Panel_Tastiera = nullptr;
  QHash<QString, QPushButton*> TastiTastiera;

  // "Note".
  QTextEdit* RichEdit_Note = nullptr;

  // "Riepilogo Vuoti".
  QLabel* Label_Vuoti = nullptr;

  // --- Events (window and grids).
  void FormCreate();
  void FormShow();
  void FormResize();
  bool FormCloseQuery();
  void FormClose();
  void JvSgClick();
  void JvSgDblClick(int riga, int colonna);
  bool JvSgKeyDown(int tasto, Qt::KeyboardModifiers modificatori);
  void JvSgKeyUp(int tasto);
  void JvSgDrawCell(int colonna, int riga, platform::AspettoCella& aspetto);
  bool JvSg_scadKeyDown(int tasto);
  void PageControl1Change();

  // --- Bottom buttons (their commands are in rows_editor_commands.h).
  void BitBtn1Click();
  void BitBtn3_SalvaClick();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void BitBtn7Click();
  void Button_SoloMagClick();
  void Button_FtPaClick();
  void Button_CpInizClick();
  void Button_SvContClick();
  void Button_DuplClick();
  void Button_ParClick();

  // --- Page controls.
  void CheckBox_bloccaClick();
  void Button_DataRegClick();
  void Button_DataCompClick();
  void TotaleManualeUscita(QLineEdit* casella);

  // The keypad's key that types its caption into the current cell.
  void TastoTastieraClick(const QString& tasto);

 protected:
  void showEvent(QShowEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CreaPannelloTasti();
  void CreaPagine();
  void CreaPaginaTotali();
  void CreaPaginaInfo();
  void CreaPaginaVari();
  void CreaPaginaScadenze();
  void CreaPaginaParametri();
  void CreaPaginaTastiera(QWidget* pagina, const char* nome);
  void CreaMenu();
  void CreaBarraStrumenti();
  void CollegaPagine();
  // The entry options read from the "Parametri" boxes now and again whenever one of them
  // changes, by a click or by code (their toggled and index signals).
  void SeguiOpzioniDettaglio();
  OpzioniDettaglio LeggiCaselleOpzioni() const;
  // The posting page's choices (ScelteContabilizzazioneDettaglio) read from its controls now
  // and again whenever one of them changes.
  void SeguiScelteContabilizzazione();

 public:
  // The totals computed for the "Totali" page (CalcolaTotaliPannello, with the choice of its
  // "Calcola il totale complessivo ..." box) and shown: the page's labels, the three total
  // boxes unless the totals are locked, the VAT summary lines and the packages; the amount to
  // pay goes to the instalments.
  void MostraTotaliPannello();
  // The enabling of the commands that change the document (CalcolaComandiDettaglio) applied.
  void ApplicaComandiDettaglio(const StatoComandiDettaglio& c);

  // The records of the editor's rules (rows_editor_preparation.h) moved to and from the
  // controls (rows_editor_window_views.cpp).
  void ApplicaVociDettaglio(const VociComandiDettaglio& v);
  void ApplicaPreparazioneDettaglio(const PreparazioneDettaglio& p);
  void ApplicaDidascalieArchivi(const DidascalieArchiviDettaglio& d);
  // The entries that need rows, and the buttons that move rows (spostaRighe).
  void ApplicaVociRighe(const VociComandiDettaglio& v, bool spostaRighe);
  // The cursor on the first row's code.
  void CursoreInizioRighe();
  // The page of that code (PaginaInizialeDettaglio) shown first, "Totali" when it is hidden.
  void MostraPaginaIniziale(int codice);
  // The "Parametri" page's entry options (all but the total box and the page shown first,
  // which the preparation sets on its own).
  void MostraOpzioniDettaglio(const OpzioniDettaglio& o);
  // The options as the boxes hold them: a record kept up to date by the boxes' own signals, so
  // that the rules that ask for it while a cell is typed read no control.
  OpzioniDettaglio LeggiOpzioniDettaglio() const { return opzioni_; }
  void MostraModoImporto(const CaselleModoImporto& c);
  void MostraRiportaCodice(bool articolo, bool fornitore);
  // "Calcola il totale complessivo ..." (hidden; always on for a document shown).
  void ImpostaTotaleStampa(bool totale);
  // The options that depend on others shown with them.
  void VistaOpzioniRicerca();
  // The e-invoice button is shown (the caption then names the document's XML file).
  bool FileXmlMostrato() const;
  void MostraTitoloDettaglio(const QString& titolo, bool modificato);
  void VistaPannelloTotali();
  void VistaTastiera();
  // The analysis group, hidden beside the photo on a narrow window or when the document's
  // side keeps no analysis (senzaAnalisi).
  void VistaGruppoAnalisi(bool senzaAnalisi);
  // "Calcola" of the instalments, shown on their page when they are manual and allowed.
  void MostraPulsanteCalcola(bool ammesso);

  // The posting page's records (rows_editor_services.h) on its controls
  // (rows_editor_window_posting.cpp).
  void ApplicaPulsanteContabilizza(const StatoPulsanteContabilizza& stato);
  bool PulsanteContabilizzaMostrato() const;
  // The four ledger boxes ticked as the choices say.
  void MostraCaselleContabilizzazione(const SceltePaginaContabilizzazione& s);
  void ApplicaOpzioniContabilizzazione(const VistaOpzioniContabilizzazione& v);
  // The frame's rows as shown; contiInUso false when the office has no account to choose.
  std::vector<RigaContoPrimaNota> RigheContiPrimaNota(bool& contiInUso) const;
  void ApplicaStatoPagamento(const VistaStatoPagamento& v);
  // " il " and the payment date: shown for a paid invoice (pagataFattura) while the paid label
  // is, the label enabled (etichetta), the date open to change (data).
  void ApplicaDataPagamento(bool pagataFattura, bool etichetta, bool data);
  // The page, its entry and the date labels; the frame open to change with the document.
  void ApplicaPaginaPrimaNota(const VistaPrimaNota& v, bool modificabile);
  // The ledger boxes open to change (caselle), the frame shown or not and open to change with
  // the document, never its payment row.
  void ApplicaRigheFramePrimaNota(bool caselle, bool frameVisibile, bool modificabile);
  // The header data of "Vari" and "Scadenze" as the controls hold them.
  DatiTestataDettaglio LeggiDatiTestata() const;
  // The header's data shown (the dates group's visibility and the instalments left as they are).
  void MostraDatiTestata(const DatiTestataDettaglio& d);
  // The photo panel shown or hidden.
  void MostraFoto(bool visibile);
  // "Colori" ticked: the rows take the articles' colour codes.
  bool ColoriArticoli() const;
  // The manual total box marked red when the totals do not add up.
  void SegnalaTotaliManuali(bool diversi);
  // The rounding of the document total ("Vari").
  void MostraArrotondamentoTotale(const QString& testo);
  QString TestoArrotondamentoTotale() const;
  // The roundings per VAT line and of the total ("Vari") shown, and read back as typed.
  void MostraArrotondamenti(const ArrotondamentiIva& a);
  ArrotondamentiIva LeggiArrotondamenti() const;
  // What the rows' engines changed (editor_totals.h) written into the rows grid.
  void ApplicaModificheRighe(std::span<const ModificaRigaDettaglio> modifiche);
  // The rows grid grown to righe rows when it has fewer than soglia; its last row with any cell
  // filled (0 when none).
  void EstendiRigheDettaglio(int soglia, int righe);
  int UltimaRigaPienaDettaglio() const;
  // The rows in use: the last row with a code or a description (0 when none).
  int RigheUsateDettaglio() const;
  // Row riga's cells as typed (the cost plain), every one or those of the bits celle
  // (CellaRigaDettaglio; the others left empty), and the rows with a code from row 1 to riga.
  CelleRigaDettaglio CelleRiga(int riga) const;
  CelleRigaDettaglio CelleRiga(int riga, unsigned celle) const;
  int RigheConCodiceFino(int riga) const;
  // The amount column's text of a row, as typed (an amount turned into a discount or a price),
  // and the rows grid's current row.
  QString ImportoDigitato(int riga) const;
  int RigaCorrenteDettaglio() const;
  // For rows 1..righe, whether the cost column holds a text.
  std::vector<bool> CostiScrittiRighe(int righe) const;
  // The VAT cell of a row as typed, and the cursor put on it.
  QString TestoIvaRiga(int riga) const;
  void PortaCursoreIva(int riga);
  // The current row's panel (totals_panel.h) and the lock banner shown
  // (rows_editor_window_panel.cpp); a style is given only when it changes, as giving it again
  // costs a new polish of the control at each keystroke.
  void ApplicaRigaPannello(const VistaRigaPannello& v);
  void ApplicaStatoBlocco(const VistaStatoBlocco& v);
  // "Lung. n/w" of the description (highlighted with oltre); an empty text clears it.
  void MostraLunghezzaDescrizione(const QString& testo, bool oltre);
  // The party's information line and "IVA" box (article_lookups.h); "IVA" as ticked.
  void ApplicaInfoCliente(const InfoClienteDettaglio& v);
  bool IvaIntestatarioApplicata() const;
  // The four category boxes (1..4) select the items of those texts (none when not listed).
  void SelezionaCategorie(const std::array<QString, 5>& voci);
  // The editor is showing a document (a save that closed it leaves it hidden).
  bool DettaglioMostrato() const;
  // The keyboard focus back to the rows grid.
  void FuocoGrigliaRighe();
  // The caption (the document's title).
  QString TitoloDettaglio() const;
  // "Chiedi conferma prima della contabilizzazione" ticked.
  bool ConfermaContabilizzazioneChiesta() const;
  // The type's parameters button open to a click while no parameter window is open.
  void AbilitaParametri(bool abilitato);
  // "Visualizza Articolo" shown.
  bool PulsanteArticoloMostrato() const;
  // The active warehouse's text ("Totali").
  void MostraMagazzinoAttivo(const QString& testo);
  // "N. righe": how many rows move together.
  int RigheDaSpostare() const;
  // The buttons that move the rows up and down, open to a click or not.
  void ApplicaSpostaRighe(bool su, bool giu);
  // The text of category box n (1..4); the box selects that item, false when it lists none.
  QString CategoriaScelta(int n) const;
  bool SelezionaCategoria(int n, const QString& voce);
  // "Riepilogo Vuoti": the totals' text.
  void MostraTotaliVuoti(const QString& testo);
  // The attached files of "Vari": the position chosen, back to 1 without running its handler;
  // the "Documenti collegati: ..." text; the file and PDF buttons with their menu entries.
  int PosizioneFileCollegato() const;
  void PosizioneFileCollegatoIniziale();
  void MostraTestoCollegati(const QString& testo);
  void ApplicaFileCollegati(bool collegato, bool pdf);
  // Category n (1..4): its label and menu entry named, its label shown or not, and the
  // label's text.
  void NominaCategoria(int n, const QString& nome);
  void MostraEtichettaCategoria(int n, bool visibile);
  QString EtichettaCategoria(int n) const;
  // The tabs of the page control at least that wide.
  void LarghezzaLinguette(int larghezza);
  // "Maiuscolo" ticked: codes and descriptions typed are upper-cased.
  bool MaiuscoloRighe() const;
  // "Note": the note open to typing (loaded whole from its file) or read-only, and the hint of
  // the button that makes the note from the default one.
  void NoteModificabili(bool modificabili);
  void SuggerimentoCreaNote(const QString& testo);
  // The predefined articles list's button shown or not, and hidden; the warehouse-only
  // posting button hidden.
  void MostraElencoPredefinito(bool visibile);
  bool ElencoPredefinitoNascosto() const;
  bool SoloMagazzinoNascosto() const;
  // The totals of "Totali" as their labels show them (long_descriptions.h).
  TotaliMostrati LeggiTotaliMostrati() const;
  // The name of the price list applied to the rows ("Info").
  void MostraListinoApplicato(const QString& nome);
  // The panel's labels coloured (panel_tools.h).
  void ApplicaColoriPannello(const ColoriPannello& c);
  // The current article's notes box of "Riepilogo": emptied, or filled with the notes of the
  // element of that internal code, their text returned.
  void SvuotaNotaArticolo();
  QString CaricaNotaArticolo(int codiceInterno, RecArchivio* archivio);
  // "Nascondi dati" and "Sottoscorta" as ticked.
  bool ArticoliNascosti() const;
  bool SottoscortaEvidenziata() const;
  // The current row's not-to-print mark.
  void MostraContrassegnoRiga(const QString& testo);
  // The totals box's title and the posting label.
  void ApplicaTotaliPrimaNota(const VistaPrimaNota& v);

  // The "Scadenze" page's choices beside its grid (instalments.h), read and shown
  // (rows_editor_window_instalments.cpp).
  PaginaScadenze LeggiPaginaScadenze() const;
  void MostraCodicePagamento(const QString& codice);
  void MostraDescrizionePagamento(const QString& descrizione);
  // "Riporta l'Imposta:" with its label.
  void MostraIvaRate(bool visibile);
  void ApplicaScadenzario(const VistaScadenzario& v);
  // The instalments grid's rows 1.. as values, and shown: the grid takes exactly those rows
  // (each with its number and the weekday of its date); alPrimo puts the cursor on row 1.
  std::vector<RigaScadenza> LeggiRigheScadenze() const;
  void MostraRigheScadenze(const std::vector<RigaScadenza>& righe, bool alPrimo);
  // The instalments grid's columns shared over its client width.
  void LarghezzeScadenze();

 private:
  // A menu entry with its object name; an entry that only forwards to the routine of another
  // operation tells the person when that routine is not available yet.
  QAction* AggiungiVoce(QMenu* menu, const char* nome, const QString& caption,
                        const QKeySequence& scorciatoia, std::function<void()> comando,
                        bool inoltro = false);
  // A tool button that runs the menu entry of that name.
  QToolButton* AggiungiTasto(const QString& caption, const char* voce, const QString& suggerimento);

  QHash<QString, QAction*> voci_;
  QHash<QString, QToolButton*> tasti_;
  QHash<QString, QAction*> azioniTasti_;  // the tool bar's action of each tool button
  QHash<QString, int> nomiUsati_;
  OpzioniDettaglio opzioni_;
  bool inChiusura_ = false;
};

extern TFormMfat3* FormMfat3;
// The rows editor, created when nothing created it yet (the program creates it at start).
TFormMfat3& FinestraDettaglio();
// Its rows grid.
platform::Griglia& GrigliaDettaglio();

}  // namespace qo
