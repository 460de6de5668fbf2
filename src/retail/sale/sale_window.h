#pragma once

// The retail sale window ("Vendita al dettaglio"): the counter. Article codes typed or scanned
// into a grid, one row per article, with quantity, discount, price by list, VAT and the other
// row fields; the sale header on the page "Dati "; the sale concluded ("Aggiorna"), suspended
// or left. The window shows a sale value (Vendita) and reads it back, so that the conclusion
// and the work files see the sale exactly as the batch form of the off-line import does.
//
// The grid holds 25 logical columns placed by the column order of the sale settings, then
// "Copia", the row marker and the bill-of-materials link pair; every routine reaches a cell
// through Col(k), never through a fixed number (26..28 excepted). The same window serves the
// sale mode and the unloading mode ("Scarico Movimenti").

#include "foundation/windows/modal_window.h"
#include "retail/sale/sale_rows.h"
#include "retail/sale/sale_state.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
}
class RigheDocumento;
struct ELEM;
struct Rec_DettFatt2v;

// The texts and defaults of a mode of the window (1 sale, 0 unloading).
struct TestiModoVendita {
  QString titolo;           // "Vendita al Dettaglio" / "Scarico Movimenti"
  int tipoParametri = 1;    // the settings kind: 1 sale, 3 unloading
  QStringList riferimenti;  // the items of ComboBox_Rif, in order
  QString suggerimentoEsci;
  QString suggerimentoSospendi;
  QString etichettaRiferimento;  // label of ComboBox_Rif
  QString intestazioneDati;      // heading of the page "Dati "
  QString riferimentoAzzerato;   // the reference when the customer is cleared
  QString paginaHelp;
};
// nomeUtente: the name of the sale's user (empty: no user, no user item in the list).
TestiModoVendita TestiModo(int modoVendita, const QString& nomeUtente);
// The name of a counter user of the settings in use (empty for 0 or out of range).
QString NomeUtenteVendita(int utente);
// The mode title, followed by " Utente: " and the user's name when there is a user.
QString TitoloFinestraVendita(int modoVendita, int utente);

// The caption of the sale number on the page "Dati ", also heading the text listing.
inline constexpr const char* EtichettaNumeroVendita = "N° ";

// The last cell entered, for committing edits.
struct CellaVendita {
  int colonna = -1;
  int riga = -1;
  QString testo;
};

// The state of the window that the sale value does not carry.
struct StatoFinestraVendita {
  int ColonnaFinoA = 0;  // grid column after which Enter goes to the next row; 0 none
  bool CostoVisibile = true;
  bool ArticoloTrovato = false;
  QString ChiaveArticolo;            // the current article's record text
  ELEM* ElementoArticolo = nullptr;  // the current article's element
  CellaVendita CellaMemorizzata;
  int RigaInfo = 0;          // row the panels were last refreshed for
  int SaltoDescrizione = 0;  // 1 after a typed code, 2 after insertion without description typing
  bool FinestraAttiva = false;  // shown modally: cell commits run only then
  bool SospendiOk = false;      // set by "Sospendi" before closing
  int VenditeConcluse = 0;      // sales concluded since the window opened
  // A pending quantity left by a weighed-goods barcode, and the quantity factor of a pack
  // barcode, for the next inserted row.
  QString QuantitaInAttesa;
  double FattoreConfezione = 1;
  // The last price computed for a row was a promotion price, or came from the price table.
  bool PromozioneApplicata = false;
  bool PrezzoDaTabella = false;
  // Set while the entry moves the cursor itself, so that the move commits nothing.
  bool CambioCellaInCorso = false;
  // Touch pages: large rows on, the next keypad key replaces the cell, and the grid's row
  // height and font size as the normal look left them when the window opened.
  bool ModoTouch = false;
  bool SostituisciAlTasto = false;
  int AltezzaRigaBase = 18;
  int DimensioneFontBase = 0;
  // The total of the sale as the page "Totali" last showed it (the number, without caption):
  // the receipt compares its subtotal with it.
  QString TotaleMostrato;
  // The quantity line of the page "Totali" as last shown ("Qtà = " and the quantity).
  QString QuantitaMostrata;
  // The window's caption as last set (mode and user, or the reference): the cost analysis and
  // the printed listing are headed with it.
  QString Titolo;
};

class FinestraVendita : public FinestraModale {
  Q_OBJECT

 public:
  explicit FinestraVendita(QWidget* genitore = nullptr);
  ~FinestraVendita() override;

  platform::Griglia* Griglia() { return JvSg; }
  // The sale's rows: the records the entry and the commands change, which the grid shows.
  RigheVendita& Righe() { return righe_; }
  const RigheVendita& Righe() const { return righe_; }
  // Grid column of logical column k (1..25); 26..28 are themselves.
  int Col(int k) const { return righe_.Col(k); }
  StatoFinestraVendita& Finestra() { return finestra_; }
  const StatoFinestraVendita& Finestra() const { return finestra_; }
  // The sale's state as the window holds it between a MostraVendita and a LeggiVendita (the
  // header and options are in the controls).
  StatoVendita& Stato() { return stato_; }
  const StatoVendita& Stato() const { return stato_; }
  int RigaCorrente() const;
  int ColonnaCorrente() const;
  // The cursor moved where the entry or a command says, the move committing nothing.
  void SpostaCursore(int riga, int colonna);
  // The cell the person is typing in ends its edit, its text going into the rows.
  void ConcludiModifica();
  // The grid painted again (a row's colours follow its quantity and marker).
  void RidisegnaGriglia();

  // The window shows the sale: its state, header, options, rows and "Copia" marks.
  void MostraVendita(const Vendita& vendita);
  // The sale as the window shows it: state, header and options from the controls, the used
  // rows with their "Copia" marks. False when a row's number could not be read or its code is
  // not an article (reported when segnala); the sale holds the rows anyway.
  bool LeggiVendita(Vendita& vendita, bool segnala = true);
  // The header of the sale as the controls hold it (number, date, reference, customer,
  // categories, update options), over the state the window keeps.
  StatoVendita LeggiTestata() const;
  // The header of a sale into the controls (the state is not changed).
  void MostraTestata(const StatoVendita& s);
  // The customer's fields of a header (address, city, province, postcode, zone, tax code,
  // lottery code, points, "Agg.Punti") into their controls.
  void MostraCliente(const StatoVendita& s);
  // The reference into its control (the caption unchanged).
  void MostraRiferimento(const QString& riferimento);
  // "Visualizza Cliente" with a customer of the archive; "Punti" and "Agg.Punti" with loyalty
  // cards and a card code.
  void AggiornaVisibilitaCliente();
  // The caption of the sale's price list.
  void MostraListino();
  // The window's choices (page "Parametri", unloading group, page "Stampa", photo) as its
  // controls hold them; and put into the controls (the photo box excepted, which the person
  // alone moves; the unloading group only in unloading mode).
  OpzioniVendita LeggiOpzioni() const;
  void MostraOpzioni(const OpzioniVendita& opzioni);
  // The amount-recalculation mode (0 none, 1 discount chain, 2 price, 3 single discount) into
  // the options of the page "Parametri".
  void ImpostaModoRicalcoloImporto(int modo);
  // Mode texts, reference list, hints, shown and hidden controls, caption.
  void PreparaModoVendita();
  // The reference into ComboBox_Rif and the caption; a blank reference changes nothing.
  void ImpostaRiferimento(const QString& riferimento);
  // "Reso Merce": ResoOk from the check box, the reference as the mode wants it.
  void AggiornaModoReso();
  // Column titles, with "*" on the column of ColonnaFinoA: as the window's state gives them, and
  // written into the grid's titles row.
  std::array<QString, NumColonneVendita> TitoliColonne() const;
  void ImpostaTitoliColonne();
  void ImpostaLarghezzeColonne();
  // The totals of the rows into the page "Totali" (AggiornaInfoRiga adds the current row).
  void AggiornaTotali();
  // A menu command of the window is offered: some item has that name and every item with it
  // is shown and enabled.
  bool ComandoOfferto(const QString& nome) const;
  // "Visualizza Articolo" is shown.
  bool ArticoloVisualizzabile() const;
  // The grid takes the focus back, after a command given from a button, a menu or a dialog.
  void FuocoGriglia();
  // The payment kind of a single payment as the window offers it: the item of ComboBox_Pag,
  // or -1 while the combo is hidden.
  int PagamentoMostrato() const;
  // "Aggiorna" (the window stays open) concluding the sale with the payment kind tipo in
  // place of the one shown, which the window shows again afterwards; a kind out of range
  // concludes with the one shown. True when the sale was concluded.
  bool AggiornaConPagamento(int tipo);

  // The controls named as the window's handlers know them.
  QMenuBar* MainMenu1;  // filled by the window's commands
  QWidget* ToolBar1;
  platform::Griglia* JvSg;
  QMenu* PopupMenu1;  // the grid's popup menu
  QTabWidget* PageControl1;
  QWidget* TabSheet_Totali;
  QWidget* PannelloRigaTotali;  // the current row's figures on the page "Totali"
  QWidget* TabSheet_Info;       // page "Info"
  QWidget* TabSheet_Dati;
  QWidget* TabSheet_Stampa;      // page "Stampa" (window services)
  QWidget* TabSheet_PrimaNota;   // page "Prima Nota": never shown
  QWidget* TabSheet_Touch;       // page "Touch-screen"
  QWidget* TabSheet_Tastierino;  // page "Tastierino"
  QWidget* TabSheet_Parametri;
  QWidget* TabSheet_Tastiera;  // page "Tastiera"
  QLabel* Label_Totale;
  QLabel* Label_Imponibile;
  QLabel* Label_Iva;
  QLabel* Label_Listino;
  QCheckBox* CheckBox_Reso;  // "Reso Merce"
  // Page "Dati ".
  QLabel* Label_Intestazione;
  QSpinBox* SpinEdit1;
  QDateEdit* DateTimePicker1;
  QCheckBox* CheckBox_Ore;
  QCheckBox* CheckBox_Blocca;
  QLabel* Label_Rif;
  QComboBox* ComboBox_Rif;
  QLineEdit* Edit6;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5_CF;
  QLineEdit* Edit_LtSc;
  QLineEdit* Edit_Pnt;
  QCheckBox* CheckBoxAggPnt;
  QCheckBox* CheckBox1;  // "Nuovo Cliente"
  QComboBox* ComboBox5;
  QComboBox* ComboBox6;
  QComboBox* ComboBox7;
  QGroupBox* GroupBox_Cliente;
  // Update options.
  QCheckBox* CheckBox7;  // "I conti di Prima Nota Contabile"
  QCheckBox* CheckBox_qAtt;
  QCheckBox* CheckBox_Cost;
  QComboBox* ComboBox_Pag;
  QCheckBox* CheckBox_Pag;
  // Unloading: fixed price or cost for new rows.
  QGroupBox* GroupBox_PrCs;
  QCheckBox* CheckBox_Cs;
  QLineEdit* Edit_Cs;
  QCheckBox* CheckBox_Pr_Cs;
  QCheckBox* CheckBox_Pr;
  QLineEdit* Edit_Pr;
  // Page "Parametri".
  QCheckBox* CheckBox_InsNvo;
  QCheckBox* CheckBox_Rip;
  QCheckBox* CheckBox_RipArt;
  QCheckBox* CheckBox_RipBar;
  QCheckBox* CheckBox_RipFor;
  QCheckBox* CheckBox_AggQta;
  QCheckBox* CheckBox_RicQm0;
  QCheckBox* CheckBox_RicDes;
  QCheckBox* CheckBox_RicCod;
  QCheckBox* CheckBox_ModImp;
  QRadioButton* RadioButton_ModImpSc;
  QRadioButton* RadioButton_ModImpPr;
  QCheckBox* CheckBox_ScPiu;
  // Tool buttons.
  QPushButton* ToolButton15;  // "Aggiorna"
  QPushButton* ToolButton17;  // "Agg.Esci"
  QPushButton* ToolButton19;  // "Sospendi"
  QPushButton* ToolButton16;  // " Esci "
  QPushButton* ToolButton5;   // "Ricerca"
  QPushButton* ToolButton_RicRap;
  QPushButton* ToolButton20;  // "Azzera"
  QPushButton* ToolButton_Help;
  // Tool buttons of the commands (made by the window's commands).
  QPushButton* ToolButton_Scontrino = nullptr;  // "Scontrino": never shown
  QPushButton* ToolButton_Stampa = nullptr;
  QPushButton* ToolButton_Etc = nullptr;
  QPushButton* ToolButton_Copia = nullptr;
  QPushButton* ToolButton_Incolla = nullptr;
  QPushButton* ToolButton_Cancella = nullptr;
  QPushButton* ToolButton_Tab = nullptr;
  QPushButton* ToolButton_Cliente = nullptr;
  QPushButton* ToolButton_VisArt = nullptr;  // "Visualizza Articolo"
  QPushButton* ToolButton_Costi = nullptr;
  QPushButton* ToolButton_Analisi = nullptr;
  QPushButton* ToolButton_Calc = nullptr;
  QPushButton* ToolButton_Listino = nullptr;  // "Listino applicato"
  QPushButton* ToolButton_Tot = nullptr;
  QPushButton* ToolButton_DB = nullptr;  // "D.B."
  // Customer buttons of the page "Dati " (made by the window's commands).
  QPushButton* Button_Ric = nullptr;      // "Ricerca Cliente"
  QPushButton* Button_RicPers = nullptr;  // "Ricerca nell'archivio personalizzato"
  QPushButton* Button_VsCl = nullptr;     // "Visualizza Cliente"
  QPushButton* JvXPButton1 = nullptr;     // "Visualizza tabella associata"
  QPushButton* Button2 = nullptr;         // "Memorizza dati default"
  QPushButton* Button_Pnt = nullptr;      // "Punti"
  // The menu items enabled only while the grid has rows.
  QList<QAction*> ComandiRighe;

  // ModoRicalcoloImporto from the options of the page "Parametri".
  int ModoRicalcoloImporto() const;

 public slots:
  void JvSgClick();
  bool JvSgKeyDown(int tasto);
  void SospendiClick();
  void EsciClick();
  // "Aggiorna" and "Aggiorna ed Esci": the sale concluded; true when it was.
  bool AggiornaClick(bool esci);
  void AzzeraTuttoClick();
  void HelpClick();
  // The popup menu opens: "Digita fino a " and the current column's title in double quotes.
  void PopupMenu1Popup();
  // "Digita fino a ...": the current column becomes ColonnaFinoA; the titles are rewritten.
  void DigitaFinoAClick();

 protected:
  void FormShow() override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

 private:
  void CreaPagine();
  // The caption, kept in the window's state as well.
  void ImpostaTitolo(const QString& titolo);
  // The close query: the sale read back and handed to ConfermaUscitaVendita.
  bool ConfermaUscita();

  // The grid shows the rows: a changed record is written into its cell, a cell the person
  // changed (typing, pasting) into its record.
  void MostraCellaRiga(int colonna, int riga);
  void MostraRighe();
  // Column 0 widened to show "New".
  void AllargaColonnaNuove();
  void CellaDigitata(int riga, int colonna);

  StatoVendita stato_;
  StatoFinestraVendita finestra_;
  RigheVendita righe_;
  // Set while the rows are being shown, so that what the grid says back is not copied again.
  bool mostraRighe_ = false;
  bool chiusuraConfermata_ = false;
};

// --- The rows (the records of RigheVendita, which the grid shows).

// The rows used: 1..n, n the last row whose code or description is not blank (0 when none).
int ContaRigheUsate(FinestraVendita& f);
// The rows from a row list: as many rows as the list has plus 201, cleared, one row per list
// row from row 1; the cursor after the last row, column 1.
void RigheInGriglia(FinestraVendita& f, const RigheDocumento& righe);
// The cursor on the code of the row after the first n, nothing remembered to commit.
void CursoreDopoRigheVendita(FinestraVendita& f, int n);
// One row from a document row (the amount computed).
void RigaDocumentoInGrigliaVendita(FinestraVendita& f, int riga, const Rec_DettFatt2v& rec);
// The used rows as document rows, with what the person is to be told (the costs read back
// through TestoCostoRiga, the codes looked up in the articles archive).
LetturaRigheVendita LeggiRigheVendita(const FinestraVendita& f, bool soloMarcate);
// Tells the codes not in the articles archive ("Articoli non in archivio:[-A-B]") and numbers
// that could not be read; false when there was anything to tell.
bool SegnalaLetturaRigheVendita(const LetturaRigheVendita& lettura);
// The used rows as a row list. With soloMarcate only the rows with a non-blank "Copia" mark,
// unless none is marked. False after reporting codes not in the articles archive ("Articoli non
// in archivio:[-A-B]") or numbers that cannot be read; out then holds the rows anyway.
bool GrigliaInRighe(FinestraVendita& f, bool soloMarcate, RigheDocumento& out);
// GrigliaInRighe of all rows, without the rows the settings " Non prendere in considerazione
// le righe ..." leave out.
bool GrigliaInRigheFiltrate(FinestraVendita& f, RigheDocumento& out);
// The caption of a price list (1..5 sale prices, 7 the last cost, else none).
QString TestoListinoVendita(int listino);
// The reference of a sale without customer or user: the stored default of the mode.
QString RiferimentoPredefinitoVendita(int modoVendita);

// The cost's text as the row holds it: unchanged when costs are visible, else scrambled (the
// scrambler is its own inverse, so reading a row passes it through the same routine).
QString TestoCostoRiga(const FinestraVendita& f, const QString& testo);

}  // namespace qo
