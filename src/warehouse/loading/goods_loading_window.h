#pragma once

// The goods loading window ("Carico Movimenti"): article codes typed or scanned into a grid,
// one row per article, with quantity, discount, cost and the other row fields, the totals and
// the current row's article under the grid, and the load posted into the warehouse as a manual
// movement. The grid holds 24 logical columns placed by the column order of the goods-editor
// settings of kind 2, then "Copia" and the row marker; every routine reaches a cell through
// Col(k), never through a fixed number (25 and 26 excepted).

#include "foundation/windows/modal_window.h"
#include "registry/archive/archive_context.h"

#include <QDate>
#include <QString>

#include <array>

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
class QTabWidget;
class QTextEdit;

namespace qo {

namespace platform {
class Griglia;
}
class RigheDocumento;
struct Rec_DettFatt2v;

// The grid: column 0 the row number, 1..24 the logical columns, 25 "Copia", 26 the row marker.
constexpr int NumColonneCarico = 27;
constexpr int ColonneOrdinabiliCarico = 24;
constexpr int ColCaricoCopia = 25;
constexpr int ColCaricoMarcatore = 26;
// Rows the grid gets beyond the rows of a list it shows.
constexpr int RigheLibereCarico = 201;

// The logical columns (k of Col(k)); the letter of k in the column order is the character 64 + k.
enum ColonnaCarico : int {
  CkCodice = 1,
  CkDescrizione = 2,
  CkQuantita = 3,
  CkSconto = 4,
  CkCosto = 5,
  CkImporto = 6,
  CkIva = 7,
  CkUm = 8,
  CkCategoria1 = 9,  // categories of kinds 6, 3, 4, 5
  CkCategoria4 = 12,
  CkAggiuntiva1 = 13,  // additional columns 1..12
  CkAggiuntiva12 = 24,
};
// The category kind of the category columns 9..12, in order.
constexpr std::array<int, 4> TipiCategoriaColonne = {6, 3, 4, 5};

// The grid column of each logical column 1..24 (element 0 unused).
using OrdineColonneCarico = std::array<int, ColonneOrdinabiliCarico + 1>;
// Each logical column k at the 1-based position of its letter in the order text when the
// custom order is on, the letter is present and its position is at most 24; otherwise at k.
OrdineColonneCarico ImpostaOrdineColonne(bool personalizzate, const QString& ordine);

// The last cell entered, for committing edits.
struct CellaCarico {
  int colonna = -1;
  int riga = -1;
  QString testo;
};

// The state of the loading window (one at a time).
struct StatoCarico {
  int UtenteCarico = 0;   // 0..30, 0 none
  int ListinoAttivo = 7;  // 1..5 sale prices, 6 none, 7 the last cost; the band in mode 3
  int ColonnaFinoA = 0;   // grid column after which Enter goes to the next row; 0 all
  bool ArticoloTrovato = false;
  QString ChiaveArticolo;            // the current article's record text
  ELEM* ElementoArticolo = nullptr;  // the current row's article element
  int RigaInfo = 0;                  // row the panels were last refreshed for
  int RigaAvvisoCosto = 0;           // last row warned of a cost increase
  CellaCarico CellaMemorizzata;
  int SaltoDescrizione = 0;  // 1 after a typed code, 2 after insertion without description typing
  QString CodiciInseriti;    // codes inserted by the last additional-archive search, "|" ended
  int ContoEuroLire = 0;     // net lire/euro conversions since opening
  int RigheCategorie = 0;    // category settings change counter last seen
  bool FinestraAttiva = false;
  bool SospendiOk = false;
  double SogliaAumentoCosto = 1.03;
  bool ControlloAumentoOk = true;
  int ModoRicalcoloImporto = 0;  // 0 off, 1 discount as chain, 2 cost, 3 single discount
  OrdineColonneCarico Colonne = ImpostaOrdineColonne(false, QString());
  // A pending quantity left by a weight or price barcode, and the quantity factor of a
  // package barcode, for the next inserted row.
  QString QuantitaInAttesa;
  double FattoreConfezione = 1;
};

// The load header of the page "Dati".
struct TestataCarico {
  int numero = 0;
  QDate data;
  QString riferimento;
  bool aggiungiFornitore = false;
  int categoria[3] = {0, 0, 0};  // journal categories of kinds 0, 1, 2
  QString imponibile, iva, totale;
  // The hidden supplier data, still handed to the stock update.
  QString localita, provincia, cap, zona;
};

// The search and entry options of the page "Parametri" as the window holds them.
struct OpzioniCarico {
  bool RicercaCodice = false;       // CheckBox_RicCod: partial code search
  bool RicercaDescrizione = false;  // CheckBox_RicDes: partial description search
  bool AggiornaQtaSconto = false;   // CheckBox_AggQta
  bool InserisciNuovo = false;      // CheckBox_InsNvo: a code not found makes a new article
  bool Riporta = false;             // CheckBox_Rip: the code carried into the new article
  bool RiportaArticolo = false;     // CheckBox_RipArt
  bool RiportaBarre = false;        // CheckBox_RipBar
  bool RiportaFornitore = false;    // CheckBox_RipFor
};

class FinestraCarico : public FinestraModale {
  Q_OBJECT

 public:
  explicit FinestraCarico(QWidget* genitore = nullptr);
  ~FinestraCarico() override;

  platform::Griglia* Griglia() { return JvSg; }
  // Grid column of logical column k (1..24); 25 and 26 are themselves.
  int Col(int k) const;
  StatoCarico& Stato() { return stato_; }
  const StatoCarico& Stato() const { return stato_; }
  TestataCarico LeggiTestata() const;
  void ScriviTestata(const TestataCarico& t);
  // The reference and the supplier's city, province, postcode and zone of a header into their
  // controls.
  void MostraFornitore(const TestataCarico& t);
  // The options of the page "Parametri".
  OpzioniCarico LeggiOpzioni() const;
  // The name of the price list in use as the hint of "Listino applicato".
  void MostraListino();
  // The current grid row (0 when none).
  int RigaCorrente() const;
  int ColonnaCorrente() const;
  QWidget* PaginaTotali() { return TabSheet_Totali; }
  QWidget* PaginaInfo() { return TabSheet_Info; }
  // The panels of the current row (AggiornaInfoRiga), then the commands that need rows.
  void AggiornaPannelli();
  // The grid takes the focus back, after a command given from a button, a menu or a dialog.
  void FuocoGriglia();
  // The commands that need a used row enabled exactly when there is one.
  void AbilitaComandi(bool righeUsate);
  // Column titles with the "Digita fino a" mark and the category captions.
  void ScriviTitoli();
  void ImpostaLarghezzeColonne();

  // The controls named as the window's handlers know them.
  QWidget* ToolBar1;
  QMenu* PopupMenu1;
  platform::Griglia* JvSg;
  QTabWidget* PageControl1;
  QWidget* TabSheet_Totali;
  QWidget* TabSheet_Info;
  QWidget* TabSheet_Dati;
  QWidget* TabSheet_Vari;
  QWidget* TabSheet_PrimaNota;
  QWidget* TabSheet_Parametri;
  // Page "Dati".
  QLabel* Label_Numero;
  QLineEdit* Edit6;
  QDateEdit* DateTimePicker1;
  QLabel* Label_Rif;
  QLineEdit* Edit5;
  QPushButton* JvXPButton1;
  QPushButton* Button_Ric;
  QCheckBox* CheckBox_AggFor;
  QGroupBox* GroupBox4;
  QLineEdit* Edit12;
  QLineEdit* Edit13;
  QLineEdit* Edit7;
  QLabel* Label_Intestazione;
  QLineEdit* Edit_Localita;
  QLineEdit* Edit_Provincia;
  QLineEdit* Edit_Cap;
  QLineEdit* Edit_Zona;
  // Page "Vari".
  QGroupBox* GroupBox_PrimaNota;
  QLabel* Label54;
  QLabel* Label55;
  QLabel* Label56;
  QComboBox* ComboBox5;
  QComboBox* ComboBox6;
  QComboBox* ComboBox7;
  QLabel* Label_Converti;
  QPushButton* SpeedButton2;
  QPushButton* SpeedButton3;
  // Page "Parametri".
  QCheckBox* CheckBox_RicCod;
  QCheckBox* CheckBox_RicDes;
  QCheckBox* CheckBox_AggQta;
  QCheckBox* CheckBox_InsNvo;
  QCheckBox* CheckBox_Rip;
  QCheckBox* CheckBox_RipArt;
  QCheckBox* CheckBox_RipBar;
  QCheckBox* CheckBox_RipFor;
  QCheckBox* CheckBox_qAtt;
  QCheckBox* CheckBox_Cost;
  QCheckBox* CheckBox_ModImp;
  QRadioButton* RadioButton_ModImpPr;
  QRadioButton* RadioButton_ModImpSc;
  QCheckBox* CheckBox_ScPiu;
  QTextEdit* RichEdit_Info;
  // Tool buttons.
  QPushButton* ToolButton15;  // "Aggiorna"
  QPushButton* ToolButton17;  // "Agg.Esci"
  QPushButton* ToolButton19;  // "Sospendi"
  QPushButton* ToolButton16;  // " Esci "
  QPushButton* ToolButton3;   // "Stampa"
  QPushButton* ToolButton1;   // "Etc"
  QPushButton* ToolButton5;   // "Ricerca"
  QPushButton* ToolButton_RicRap;
  QPushButton* ToolButton_RicAltro;
  QPushButton* ToolButton_Lotto;
  QPushButton* ToolButton7;   // "Copia"
  QPushButton* ToolButton8;   // "Incolla"
  QPushButton* ToolButton10;  // "Cancella"
  QPushButton* ToolButton20;  // "Azzera"
  QPushButton* ToolButton_Tab;
  QPushButton* ToolButton12;   // "Analisi"
  QPushButton* ToolButton13;   // "Calc"
  QPushButton* ToolButton_at;  // "Tot"
  QPushButton* Button1;        // "Listino applicato"
  QPushButton* Button3;        // "Visualizza Articolo"

  // The options of the page "Parametri": ModoRicalcoloImporto from the check boxes, and back.
  int ModoRicalcoloDaOpzioni() const;
  void OpzioniDaModoRicalcolo(int modo);

 public slots:
  void JvSgClick();
  void JvSgDblClick();
  bool JvSgKeyDown(int tasto);
  void AzzeraTuttoClick();
  void DigitaFinoAClick();
  void SospendiClick();
  void EsciClick();
  void AggiornaMagazzinoClick(bool esci);
  void AnalisiPNotaClick();
  void GraficoEsplosioneClick();
  void CalcolatriceClick();
  void TabellaDescrizioniClick();
  void TabellaRiferimentiClick();
  void ModificaDatiColonnaClick();
  void CompattaRigheClick();
  void VisualizzaArticoloClick();
  void HelpClick();

 protected:
  void FormShow() override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void reject() override;

 private:
  void CreaComandi(QMenuBar* barra);
  void CreaPagine();

  StatoCarico stato_;
  bool chiusuraConfermata_ = false;
};

// --- The row model.

// The rows used: 1..n, n the last row whose code or description is not blank (0 when none).
int ContaRigheUsate(FinestraCarico& f);
// The grid from a row list: as many rows as the list has plus 201, cleared and renumbered,
// one row per list row from row 1; the cursor on row 1 and the panels refreshed. An empty list
// starts a new load: the page "Dati" gets the proposed number, reference and categories.
void RigheInGriglia(FinestraCarico& f, const RigheDocumento& righe);
// One grid row from a document row (the amount computed).
void RigaDocumentoInGriglia(FinestraCarico& f, int riga, const Rec_DettFatt2v& rec);
// The used rows as a row list. With soloMarcate only the rows with a non-blank "Copia" cell,
// unless none is marked. False after reporting codes not in the articles archive ("Articoli non
// in archivio:[-A-B]") or numbers that cannot be read; out then holds the rows anyway.
bool GrigliaInRighe(FinestraCarico& f, bool soloMarcate, RigheDocumento& out);
// GrigliaInRighe of all rows, without the rows the settings " Non prendere in considerazione
// le righe ..." leave out.
bool GrigliaInRigheFiltrate(FinestraCarico& f, RigheDocumento& out);
// Rows 1..the last emptied and renumbered.
void SvuotaRigheCarico(FinestraCarico& f);
// Column 0 of every row from primaRiga on: its number, blank from the first unused row on.
void NumeraRigheCarico(FinestraCarico& f, int primaRiga = 1);

// Opens the window (the warehouse menu's "Carica Movimenti").
void ApriCaricoProdotti();

}  // namespace qo
