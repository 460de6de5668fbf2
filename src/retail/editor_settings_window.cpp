/*
 * Lets the user edit the parameters of one kind of goods editor: a settings record is spread over
 * the controls of five pages, changed there, and gathered back after OK. ApriParametriEditor
 * drives the sequence: load the record, Riempi, MostraPagina, the modal run, then Leggi and
 * SalvaParametriEditor. Riempi also keeps the whole record in nascosti_, and Leggi starts from
 * that copy, so a field without a control survives the round trip. The column order grid feeds the
 * choices of "Digitare dati fino a", so a change of order or label rebuilds them. Looking up
 * movement codes changes the active cash journal account, which is why the caller saves and
 * restores it.
 */
#include "retail/editor_settings_window.h"

#include "documents/store/texts/row_column_catalogue.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/row_column_labels.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

namespace qo {

// The column clipboard of "Copia" and "Incolla". It lives outside the window, so columns copied in
// one run can be pasted in a later one, for another editor kind too.
CopiaColonneEditor ColonneEditorCopiate;

// Puts a newly built record in place of the copy, so that columns copied earlier do not carry
// over.
void AzzeraStatoFinestraParametriEditor() {
  ColonneEditorCopiate = CopiaColonneEditor{};
}

// --- Rules.

QString NomeColonnaEditor(QChar lettera) {
  // The goods windows' 24 columns are the document rows' columns without the packages one.
  return NomeColonnaSenzaColli(lettera);
}

// A leading "N" or "n" makes the user inactive; everything else, the empty cell included, counts
// as active. The text is not trimmed, so " N" is active.
bool UtenteAttivoDaCella(const QString& cella) {
  return !(cella.startsWith(QLatin1Char('N')) || cella.startsWith(QLatin1Char('n')));
}

// Takes up to three leading digits: "09 Cassa" gives 9, "120 Banca" gives 120, and a text that
// starts with anything else gives 0, the value for no account.
int ContoDaCella(const QString& cella) {
  // The cell starts with the account's number ("09 Cassa"); an account above 99 has three
  // digits, which the first two alone would cut to another account.
  const QString testo = cella.trimmed();
  // The blank that CellaConto puts after the number ends the run of digits. A longer run is cut at
  // three: "1234" is read as 123.
  qsizetype n = 0;
  while (n < testo.size() && n < 3 && testo[n].isDigit()) ++n;
  return n == 0 ? 0 : testo.left(n).toInt();
}

// The reverse of ContoDaCella: account 9 described as "Cassa" becomes "09 Cassa". Zero or a
// negative number gives an empty cell, which ContoDaCella turns back into 0.
QString CellaConto(int conto) {
  if (conto <= 0) return QString();
  const QString numero = QStringLiteral("%1").arg(conto, 2, 10, QLatin1Char('0'));
  // An account the accounts file does not hold has no description but its number.
  const QString descrizione = DescrizioneContoNum(conto).trimmed();
  // Without the second test, account 120 lacking a description would show as "120 120".
  if (descrizione.isEmpty() || descrizione == QString::number(conto)) return numero;
  return numero + QLatin1Char(' ') + descrizione;
}

// Takes a page number, not a tab position. A number that is no page gives an empty title.
QString TitoloPaginaParametriEditor(int pagina) {
  switch (pagina) {
    case 10:
      return QStringLiteral("Automatismi");
    case 20:
      return QStringLiteral("Personalizza");
    case 21:
      return QStringLiteral("Personalizza -> Pagamenti");
    case 22:
      return QStringLiteral("Personalizza -> Colonne");
    case 30:
      return QStringLiteral("Gestione Utenti");
    default:
      return QString();
  }
}

// Looks for the text as a case-blind substring and keeps the order of the index. A blank search
// finds nothing, where a plain substring test would match every entry.
QList<VoceRicercaParametri> CercaParametri(const QList<VoceRicercaParametri>& indice,
                                           const QString& testo) {
  QList<VoceRicercaParametri> trovate;
  const QString cercato = testo.toUpper();
  // Trimming serves this test alone. The search itself uses the text as typed, so a trailing blank
  // must be found too.
  if (cercato.trimmed().isEmpty()) return trovate;
  for (const VoceRicercaParametri& v : indice)
    if (v.testo.toUpper().contains(cercato)) trovate.append(v);
  return trovate;
}

// --- The window.

namespace {

using platform::CreaControllo;

// These numbers identify a page in the tree nodes, the search entries, the titles and the help
// texts; the position of its tab is a separate thing, translated through the table below.
constexpr int PaginaAutomatismi = 10;
constexpr int PaginaPersonalizza = 20;
constexpr int PaginaPagamenti = 21;
constexpr int PaginaColonne = 22;
constexpr int PaginaUtenti = 30;
// Must list the pages in the order the constructor adds their tabs: IndicePagina, PaginaCorrente
// and IndiceRicerca all turn a position here into a tab position or back.
const int PagineParametriEditor[] = {PaginaAutomatismi, PaginaPersonalizza, PaginaPagamenti,
                                     PaginaColonne, PaginaUtenti};

// Page number to tab position: 21 gives 2. An unknown number falls back to the first page. The
// bound 5 has to follow the length of the table.
int IndicePagina(int pagina) {
  for (int i = 0; i < 5; ++i)
    if (PagineParametriEditor[i] == pagina) return i;
  return 0;
}

// The range also acts on values set by the program: QSpinBox pulls a value outside it to the
// nearest limit, so a price list of 9 in a 0 to 7 box would show, and be read back, as 7.
QSpinBox* CreaSpin(QWidget* genitore, const char* nome, int minimo, int massimo) {
  auto* s = CreaControllo<QSpinBox>(genitore, nome);
  s->setRange(minimo, massimo);
  return s;
}

// One letter per item in list order: four items with the first and third checked give "SNSN".
// ListaDaSN reads the same form.
QString SNDaLista(const QListWidget* lista) {
  QString testo;
  for (int i = 0; i < lista->count(); ++i)
    testo += lista->item(i)->checkState() == Qt::Checked ? QLatin1Char('S') : QLatin1Char('N');
  return testo;
}

// Items beyond the end of the text are unchecked, as is any letter other than "S" or "s"; letters
// beyond the last item are ignored.
void ListaDaSN(QListWidget* lista, const QString& sn) {
  for (int i = 0; i < lista->count(); ++i)
    lista->item(i)->setCheckState(
        i < sn.size() && sn[i].toUpper() == QLatin1Char('S') ? Qt::Checked : Qt::Unchecked);
}

// Position i in the list is payment kind i. The payments grid, the default payment combo and the
// two check lists all rely on that.
QStringList NomiTipiPagamento() {
  QStringList nomi;
  for (int i = 0; i < NumeroTipiPagamento; ++i) nomi.append(NomeTipoPagamentoPers(i));
  return nomi;
}

}  // namespace

// Builds the controls for all editor kinds alike. Values come later from Riempi, and what a given
// kind shows is settled by AggiornaVisibilita, so a new control that depends on the kind or on a
// check box needs a line there.
TFormSysDet::TFormSysDet(int tipo, QWidget* genitore)
    : FinestraModale(genitore, "TFormSysDet", CaptionParametriEditor(tipo)),
      Tipo(TipoEditorNormalizzato(tipo)) {
  // Left pane.
  PageControl2 = CreaControllo<QTabWidget>(this, "PageControl2");
  auto* gruppi = CreaControllo<QWidget>(PageControl2, "TabSheet3");
  TreeView1 = CreaControllo<QTreeWidget>(gruppi, "TreeView1");
  TreeView1->setHeaderHidden(true);
  platform::LayoutFinestra(gruppi, {TreeView1});
  PageControl2->addTab(gruppi, QStringLiteral("Gruppi"));
  TabSheet4 = CreaControllo<QWidget>(PageControl2, "TabSheet4");
  Edit_Cerca = CreaControllo<QLineEdit>(TabSheet4, "Edit_Cerca");
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  ListBox_Cerca = CreaControllo<QListWidget>(TabSheet4, "ListBox_Cerca");
  platform::LayoutFinestra(TabSheet4, {Edit_Cerca, ListBox_Cerca});
  PageControl2->addTab(TabSheet4, QStringLiteral("Cerca"));

  // The tree: "Automatismi", "Gestione Utenti", "Personalizza" with "Colonne".
  auto nodo = [this](QTreeWidgetItem* padre, const QString& testo, int pagina) {
    auto* n = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    n->setText(0, testo);
    // The page number travels with the node; TreeView1Click reads it back to open the page.
    n->setData(0, Qt::UserRole, pagina);
    nodi_.append(n);
    return n;
  };
  nodo(nullptr, QStringLiteral("Automatismi"), PaginaAutomatismi);
  nodo(nullptr, QStringLiteral("Gestione Utenti"), PaginaUtenti);
  // Kept in a variable because "Colonne" hangs under it. The payments page gets no node of its
  // own; a search result can open it.
  auto* personalizza = nodo(nullptr, QStringLiteral("Personalizza"), PaginaPersonalizza);
  nodo(personalizza, QStringLiteral("Colonne"), PaginaColonne);
  TreeView1->expandAll();

  // Right pane.
  Label_Pagina = CreaControllo<QLabel>(this, "Label_Pagina", QString());
  JvPageControl1 = CreaControllo<QTabWidget>(this, "JvPageControl1");
  TabSheet_10 = CreaControllo<QWidget>(JvPageControl1, "TabSheet_10");
  TabSheet_20 = CreaControllo<QWidget>(JvPageControl1, "TabSheet_20");
  TabSheet_21 = CreaControllo<QWidget>(JvPageControl1, "TabSheet_21");
  TabSheet_22 = CreaControllo<QWidget>(JvPageControl1, "TabSheet_22");
  TabSheet_30 = CreaControllo<QWidget>(JvPageControl1, "TabSheet_30");
  // The order of these calls must match PagineParametriEditor, otherwise a tree node would open
  // another page than the one it names.
  JvPageControl1->addTab(TabSheet_10, QStringLiteral("10-Autom"));
  JvPageControl1->addTab(TabSheet_20, QStringLiteral("20-Pers"));
  JvPageControl1->addTab(TabSheet_21, QStringLiteral("21-Pers-PN"));
  JvPageControl1->addTab(TabSheet_22, QStringLiteral("22-Pers-Col"));
  JvPageControl1->addTab(TabSheet_30, QStringLiteral("30-Utenti"));
  // With the tab bar hidden, pages change through MostraPagina, which keeps the title and the help
  // text in step with the page.
  JvPageControl1->tabBar()->hide();

  // Page 10.
  QWidget* p10 = TabSheet_10;
  // Created without choices: they are the names in the column order grid, and
  // RicostruisciDigitaFinoA puts them in.
  RadioGroup2 = new platform::GruppoRadio(p10, "RadioGroup2",
                                          QStringLiteral(" Digitare dati fino a "), {}, 4);
  // One flag, AvvisoGiacenzaNegativaOk, serves both wordings; the parity of the editor kind
  // decides which warning the user reads.
  CheckBox_gmz = CreaControllo<QCheckBox>(
      p10, "CheckBox_gmz",
      TipoEditorDispari(Tipo)
          ? QStringLiteral("Segnalare se la giacenza di un Prodotto è minore di zero")
          : QStringLiteral("Segnalare se un Prodotto non è in anagrafica"));
  CheckBox_dig = CreaControllo<QCheckBox>(
      p10, "CheckBox_dig",
      QStringLiteral("Consentire la digitazione della descrizione dell'articolo"));
  // A panel of its own, so that the history settings disappear as a whole for the editors that are
  // not the retail sale.
  Panel_Storico = CreaControllo<QWidget>(p10, "Panel_Storico");
  CheckBox_Storico = CreaControllo<QCheckBox>(
      Panel_Storico, "CheckBox_Storico",
      QStringLiteral("Memorizzare le vendite al dettaglio in uno storico delle vendite"));
  Label6 = CreaControllo<QLabel>(Panel_Storico, "Label6",
                                 QStringLiteral("Cartella dove salvare e/o importare le vendite "));
  DirectoryEdit1 = CreaControllo<QLineEdit>(Panel_Storico, "DirectoryEdit1");
  ButtonSelCart = CreaControllo<QPushButton>(Panel_Storico, "ButtonSelCart", QStringLiteral("..."));
  ButtonSelCart->setToolTip(QStringLiteral("Scegli la cartella"));
  Button_CartDef = CreaControllo<QPushButton>(Panel_Storico, "Button_CartDef",
                                              QStringLiteral("Riporta il percorso di Default"));
  platform::LayoutFinestra(
      Panel_Storico,
      {CheckBox_Storico, Label6, platform::LayoutRiga({DirectoryEdit1, ButtonSelCart}),
       platform::LayoutRiga({Button_CartDef, platform::Elastico{}})});
  CheckBox2 = CreaControllo<QCheckBox>(
      p10, "CheckBox2",
      QStringLiteral("Chiudere la finestra \"Cassa\" dopo la stampa dall'Anteprima"));
  CheckBox3 = CreaControllo<QCheckBox>(
      p10, "CheckBox3", QStringLiteral("Effettuare direttamente la Stampa dell’Anteprima "));
  CheckBox4 = CreaControllo<QCheckBox>(
      p10, "CheckBox4",
      QStringLiteral("Nell’Anteprima di Stampa utilizzare sempre il Pag. di default"));
  CheckBox5 = CreaControllo<QCheckBox>(p10, "CheckBox5",
                                       QStringLiteral("Gestire la \"Lotteria degli Scontrini\""));
  GroupBox_Elim = CreaControllo<QGroupBox>(
      p10, "GroupBox_Elim", QStringLiteral(" Non prendere in considerazione le righe ... "));
  CheckBox_Elim1 = CreaControllo<QCheckBox>(GroupBox_Elim, "CheckBox_Elim1",
                                            QStringLiteral("con Codice e Quantità = 0"));
  CheckBox_Elim2 = CreaControllo<QCheckBox>(GroupBox_Elim, "CheckBox_Elim2",
                                            QStringLiteral("senza Codice e Quantità = 0"));
  CheckBox_Elim3 = CreaControllo<QCheckBox>(GroupBox_Elim, "CheckBox_Elim3",
                                            QStringLiteral("vuote (senza Codice e Descrizione)"));
  platform::LayoutFinestra(GroupBox_Elim, {CheckBox_Elim1, CheckBox_Elim2, CheckBox_Elim3});
  // The receipt preview is not used in this program: its controls are never shown.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, CheckBox3, CheckBox4, CheckBox5})
    w->hide();
  LayoutPaginaScorrevole(
      p10, platform::LayoutColonna({RadioGroup2, CheckBox_gmz, CheckBox_dig, GroupBox_Elim,
                                    Panel_Storico, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
                                    platform::Elastico{}}));

  // Page 20.
  QWidget* p20 = TabSheet_20;
  Edit4 = CreaControllo<QLineEdit>(p20, "Edit4");
  // The order of the entries is the stored value: their position goes into ModoSconto, and
  // position 1, "fisso", brings up the three discount boxes beside the group.
  RadioGroup1 = new platform::GruppoRadio(
      p20, "RadioGroup1", QStringLiteral(" Utilizza sconto "),
      {QStringLiteral("nessuno"), QStringLiteral("fisso"), QStringLiteral("degli articoli"),
       QStringLiteral("a fasce"), QStringLiteral("per quantità su ogni articolo")});
  Edit1 = CreaControllo<QLineEdit>(p20, "Edit1");
  Edit2 = CreaControllo<QLineEdit>(p20, "Edit2");
  Edit3 = CreaControllo<QLineEdit>(p20, "Edit3");
  for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->setMaximumWidth(80);
  SpinEdit1 = CreaSpin(p20, "SpinEdit1", 0, 7);
  SpinEdit2 = CreaSpin(p20, "SpinEdit2", 0, 9999);
  SpinEdit3 = CreaSpin(p20, "SpinEdit3", 0, 99);
  SpinEdit4 = CreaSpin(p20, "SpinEdit4", 0, 9999);
  GroupBox_Caratteri = CreaControllo<QGroupBox>(p20, "GroupBox_Caratteri",
                                                QStringLiteral(" Caratteri Anteprima Scontrino "));
  SpinEdit5 = CreaSpin(GroupBox_Caratteri, "SpinEdit5", 0, 999);
  SpinEdit6 = CreaSpin(GroupBox_Caratteri, "SpinEdit6", 0, 999);
  SpinEdit7 = CreaSpin(GroupBox_Caratteri, "SpinEdit7", 0, 999);
  GroupBox_Caratteri->setLayout(platform::LayoutModulo(
      {{CreaControllo<QLabel>(GroupBox_Caratteri, "Label_Descr", QStringLiteral("descrizione")),
        SpinEdit5},
       {CreaControllo<QLabel>(GroupBox_Caratteri, "Label_Qta", QStringLiteral("quantità")),
        SpinEdit6},
       {CreaControllo<QLabel>(GroupBox_Caratteri, "Label_Prezzo", QStringLiteral("prezzo")),
        SpinEdit7}}));
  GroupBox_Intestazione = CreaControllo<QGroupBox>(
      p20, "GroupBox_Intestazione", QStringLiteral(" Intestazione sull'Anteprima Scontrino "));
  Memo1 = CreaControllo<QPlainTextEdit>(GroupBox_Intestazione, "Memo1");
  Button1 =
      CreaControllo<QPushButton>(GroupBox_Intestazione, "Button1", QStringLiteral("Carattere"));
  platform::LayoutFinestra(GroupBox_Intestazione,
                           {Memo1, platform::LayoutRiga({Button1, platform::Elastico{}})});
  GroupBox_Cortesia = CreaControllo<QGroupBox>(
      p20, "GroupBox_Cortesia", QStringLiteral(" Messaggio sullo Scontrino di Cortesia "));
  Edit5 = CreaControllo<QLineEdit>(GroupBox_Cortesia, "Edit5");
  Button_TabCost =
      CreaControllo<QPushButton>(GroupBox_Cortesia, "Button_TabCost", QStringLiteral("..."));
  Button_TabCost->setToolTip(QStringLiteral("Tabella dei messaggi"));
  platform::LayoutFinestra(GroupBox_Cortesia, {platform::LayoutRiga({Edit5, Button_TabCost})});
  GroupBox_Caratteri->hide();
  GroupBox_Intestazione->hide();
  auto* modulo20 = platform::LayoutModulo(
      {{CreaControllo<QLabel>(p20, "Label4",
                              QStringLiteral("Inizializzare Quantità con il valore")),
        Edit4},
       {CreaControllo<QLabel>(p20, "Label1", QStringLiteral("Utilizzare Listino N. ")), SpinEdit1},
       {CreaControllo<QLabel>(p20, "Label2", QStringLiteral("Lunghezza minima modulo di stampa")),
        SpinEdit2},
       {CreaControllo<QLabel>(p20, "Label3", QStringLiteral("Numero di copie da stampare")),
        SpinEdit3},
       {CreaControllo<QLabel>(p20, "Label5", QStringLiteral("Spazio vuoto iniziale")), SpinEdit4}});
  LayoutPaginaScorrevole(
      p20,
      platform::LayoutColonna(
          {modulo20,
           platform::LayoutRiga(
               {RadioGroup1, platform::LayoutColonna({Edit1, Edit2, Edit3, platform::Elastico{}}),
                platform::Elastico{}}),
           GroupBox_Cortesia, GroupBox_Caratteri, GroupBox_Intestazione, platform::Elastico{}}));

  // Page 21.
  QWidget* p21 = TabSheet_21;
  CheckBox_TpPag = CreaControllo<QCheckBox>(
      p21, "CheckBox_TpPag",
      QStringLiteral("Differenziare il tipo di Pagamento per la Prima Nota"));
  GroupBox_TpPag =
      CreaControllo<QGroupBox>(p21, "GroupBox_TpPag", QStringLiteral(" Tipi di Pagamento "));
  // Row 0 holds the headings, so payment kind i sits in row i + 1 and the grid needs one row more
  // than there are kinds.
  StringGrid_TpPag =
      new platform::Griglia(GroupBox_TpPag, "StringGrid_TpPag", 3, NumeroTipiPagamento + 1, 1, 0);
  StringGrid_TpPag->ImpostaCella(0, 0, QStringLiteral("Pagamento"));
  StringGrid_TpPag->ImpostaCella(1, 0, QStringLiteral("Conto"));
  StringGrid_TpPag->ImpostaCella(2, 0, QStringLiteral("Codice"));
  StringGrid_TpPag->ImpostaModifica(true);
  StringGrid_TpPag->setMinimumHeight(170);
  StringGrid_TpPag->setMinimumWidth(230);
  Button_cont1 =
      CreaControllo<QPushButton>(GroupBox_TpPag, "Button_cont1", QStringLiteral("Scegli Conto"));
  Button_cMov1 = CreaControllo<QPushButton>(GroupBox_TpPag, "Button_cMov1",
                                            QStringLiteral("Scegli Codice Movimento"));
  platform::LayoutFinestra(
      GroupBox_TpPag,
      {StringGrid_TpPag, platform::LayoutRiga({Button_cont1, Button_cMov1, platform::Elastico{}})});
  ComboBox_TpPag = CreaControllo<QComboBox>(p21, "ComboBox_TpPag");
  auto* cassa =
      CreaControllo<QGroupBox>(p21, "GroupBox_Cassa", QStringLiteral(" Riepilogo Cassa "));
  ComboBox_Conto = CreaControllo<QComboBox>(cassa, "ComboBox_Conto");
  ComboBox_Conto->setMinimumWidth(150);
  Edit_Incasso = CreaControllo<QLineEdit>(cassa, "Edit_Incasso");
  Edit_Incasso->setMaximumWidth(70);
  Button_Incasso = CreaControllo<QPushButton>(cassa, "Button_Incasso", QStringLiteral("..."));
  Label_Incasso = CreaControllo<QLabel>(cassa, "Label_Incasso", QString());
  Label_Incasso->setMaximumWidth(120);
  Edit_Prelievo = CreaControllo<QLineEdit>(cassa, "Edit_Prelievo");
  Edit_Prelievo->setMaximumWidth(70);
  Button_Prelievo = CreaControllo<QPushButton>(cassa, "Button_Prelievo", QStringLiteral("..."));
  Label_Prelievo = CreaControllo<QLabel>(cassa, "Label_Prelievo", QString());
  Label_Prelievo->setMaximumWidth(120);
  for (QPushButton* b : {Button_Incasso, Button_Prelievo}) b->setMaximumWidth(32);
  auto* somme1 =
      CreaControllo<QGroupBox>(cassa, "GroupBox_Incasso", QStringLiteral(" Somma su Incasso  "));
  CheckListBox1 = CreaControllo<QListWidget>(somme1, "CheckListBox1");
  platform::LayoutFinestra(somme1, {CheckListBox1});
  auto* somme2 =
      CreaControllo<QGroupBox>(cassa, "GroupBox_Parziale", QStringLiteral(" Somma su Parziale "));
  CheckListBox2 = CreaControllo<QListWidget>(somme2, "CheckListBox2");
  platform::LayoutFinestra(somme2, {CheckListBox2});
  for (QListWidget* l : {CheckListBox1, CheckListBox2}) {
    for (const QString& nome : NomiTipiPagamento()) {
      auto* voce = new QListWidgetItem(nome, l);
      voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
      // A list item shows its check box once a check state has been set; the flag alone allows
      // toggling but draws no box.
      voce->setCheckState(Qt::Unchecked);
    }
    l->setMinimumHeight(115);
    l->setMaximumWidth(125);
  }
  cassa->setLayout(platform::LayoutColonna(
      {platform::LayoutModulo(
           {{CreaControllo<QLabel>(cassa, "Label_Conto", QStringLiteral("Conto")), ComboBox_Conto},
            {CreaControllo<QLabel>(cassa, "Label_CodInc", QStringLiteral("Incasso")),
             Contenitore(platform::LayoutRiga(
                 {Edit_Incasso, Button_Incasso, Label_Incasso, platform::Elastico{}}))},
            {CreaControllo<QLabel>(cassa, "Label_CodPrel", QStringLiteral("Prelievo")),
             Contenitore(platform::LayoutRiga(
                 {Edit_Prelievo, Button_Prelievo, Label_Prelievo, platform::Elastico{}}))}}),
       platform::LayoutRiga({somme1, somme2})}));
  LayoutPaginaScorrevole(
      p21, platform::LayoutColonna(
               {CheckBox_TpPag,
                platform::LayoutRiga({CreaControllo<QLabel>(p21, "Label_TpPag",
                                                            QStringLiteral("Pagamento di default")),
                                      ComboBox_TpPag, platform::Elastico{}}),
                platform::LayoutRiga({GroupBox_TpPag, cassa}), platform::Elastico{}}));

  // Page 22.
  QWidget* p22 = TabSheet_22;
  auto* ordine =
      CreaControllo<QGroupBox>(p22, "GroupBox_ClOrd", QStringLiteral(" Ordine delle colonne "));
  CheckBox_ClPers =
      CreaControllo<QCheckBox>(ordine, "CheckBox_ClPers", QStringLiteral("Personalizzate"));
  Panel_ClOrd = CreaControllo<QWidget>(ordine, "Panel_ClOrd");
  // The two rows are a starting size; RiempiOrdineColonne sets the real number. Column 0 holds the
  // letter that identifies a column, column 1 its readable name.
  StringGrid_ClOrd = new platform::Griglia(Panel_ClOrd, "StringGrid_ClOrd", 2, 2, 1, 0);
  StringGrid_ClOrd->ImpostaCella(1, 0, QStringLiteral("Nome"));
  StringGrid_ClOrd->ImpostaSelezioneRiga(true);
  StringGrid_ClOrd->setMinimumHeight(200);
  StringGrid_ClOrd->setMinimumWidth(160);
  Button_ClSu = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClSu", QStringLiteral("Su"));
  Button_ClGiu = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClGiu", QStringLiteral("Giù"));
  Button_ClDef = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClDef", QStringLiteral("Default"));
  platform::LayoutFinestra(
      Panel_ClOrd,
      {platform::LayoutRiga(
          {StringGrid_ClOrd, platform::LayoutColonna({Button_ClSu, Button_ClGiu, Button_ClDef,
                                                      platform::Elastico{}})})});
  platform::LayoutFinestra(ordine, {CheckBox_ClPers, Panel_ClOrd});
  CheckBox32 = CreaControllo<QCheckBox>(
      p22, "CheckBox32",
      QStringLiteral(
          "Calcola il valore delle colonne aggiuntive (formula in inizializza con ...)"));
  // Row n is the additional column Cn. The record's arrays are read from index 1 as well, so grid
  // row and array index are the same number.
  StringGrid_ColAgg =
      new platform::Griglia(p22, "StringGrid_ColAgg", 4, NumeroColonneAgg + 1, 1, 1);
  StringGrid_ColAgg->ImpostaCella(1, 0, QStringLiteral("Etichetta"));
  StringGrid_ColAgg->ImpostaCella(2, 0, QStringLiteral("Inizializza con ..."));
  StringGrid_ColAgg->ImpostaCella(3, 0, QStringLiteral("Arrotondamento"));
  for (int n = 1; n <= NumeroColonneAgg; ++n)
    StringGrid_ColAgg->ImpostaCella(0, n, QStringLiteral("C") + QString::number(n));
  StringGrid_ColAgg->ImpostaModifica(true);
  StringGrid_ColAgg->setMinimumHeight(200);
  StringGrid_ColAgg->setMinimumWidth(290);
  BitBtn8 = CreaControllo<QPushButton>(p22, "BitBtn8", QStringLiteral("Copia"));
  BitBtn8->setToolTip(QStringLiteral("Copia la personalizzazione delle colonne"));
  BitBtn9 = CreaControllo<QPushButton>(p22, "BitBtn9", QStringLiteral("Incolla"));
  BitBtn9->setToolTip(QStringLiteral("Incolla la personalizzazione delle colonne"));
  LayoutPaginaScorrevole(
      p22, platform::LayoutColonna(
               {CheckBox32,
                platform::LayoutRiga(
                    {ordine, platform::LayoutColonna(
                                 {StringGrid_ColAgg,
                                  platform::LayoutRiga({BitBtn8, BitBtn9, platform::Elastico{}}),
                                  platform::Elastico{}})}),
                platform::Elastico{}}));

  // Page 30.
  QWidget* p30 = TabSheet_30;
  CheckBox_Ut = CreaControllo<QCheckBox>(p30, "CheckBox_Ut", CaptionGestioneUtenti(Tipo));
  GroupBox_Ut = CreaControllo<QGroupBox>(p30, "GroupBox_Ut", QStringLiteral(" Utenti "));
  // Row n is user n, as in the NomiUtenti and UtentiAttivi arrays, whose entries are used from 1.
  StringGrid_Ut =
      new platform::Griglia(GroupBox_Ut, "StringGrid_Ut", 3, NumeroUtentiEditor + 1, 1, 1);
  StringGrid_Ut->ImpostaCella(0, 0, QStringLiteral("N."));
  StringGrid_Ut->ImpostaCella(1, 0, QStringLiteral("Nome utente"));
  StringGrid_Ut->ImpostaCella(2, 0, QStringLiteral("Attivo"));
  for (int n = 1; n <= NumeroUtentiEditor; ++n)
    StringGrid_Ut->ImpostaCella(0, n, QString::number(n));
  StringGrid_Ut->ImpostaModifica(true);
  StringGrid_Ut->setMinimumHeight(220);
  CheckBox1 = CreaControllo<QCheckBox>(GroupBox_Ut, "CheckBox1", QStringLiteral("Utente Attivo"));
  platform::LayoutFinestra(GroupBox_Ut, {StringGrid_Ut, CheckBox1});
  // "Nessuna" takes position 0, so category type k is at position k + 1: a stored CategoriaUtente
  // of 2 means category type 1.
  RadioGroup_Cat = new platform::GruppoRadio(
      p30, "RadioGroup_Cat", QStringLiteral(" Collegare il numero utente con la categoria ..."),
      {QStringLiteral("Nessuna"), NomeTipoCategoria(0), NomeTipoCategoria(1), NomeTipoCategoria(2)},
      2);
  CheckBox_Pw = CreaControllo<QCheckBox>(
      p30, "CheckBox_Pw", QStringLiteral("Associare agli Utenti registrati con password"));
  LayoutPaginaScorrevole(p30, platform::LayoutColonna({CheckBox_Ut, GroupBox_Ut, RadioGroup_Cat,
                                                       CheckBox_Pw, platform::Elastico{}}));

  // Bottom.
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  Button_def2 = CreaControllo<QPushButton>(this, "Button_def2", QStringLiteral("Ripristina"));
  Button_def2->setToolTip(QStringLiteral("Ripristina tutti i parametri di default del programma"));
  CheckBox27 = CreaControllo<QCheckBox>(this, "CheckBox27", QStringLiteral("Help"));
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  RichEdit1 = CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumHeight(70);

  auto* destra = CreaControllo<QWidget>(this, "Panel_Par");
  platform::LayoutFinestra(destra, {Label_Pagina, JvPageControl1});
  auto* divisore = new QSplitter(this);
  divisore->setObjectName(QStringLiteral("Splitter1"));
  divisore->addWidget(PageControl2);
  divisore->addWidget(destra);
  divisore->setSizes({190, 730});
  platform::LayoutFinestra(this, {divisore, RichEdit1,
                                  platform::LayoutRiga({CheckBox27, platform::Elastico{}, BitBtn1,
                                                        BitBtn2, BitBtn3, Button_def2})});
  resize(960, 700);
  MantieniGeometria();

  // Connections come after all the controls exist, so building and filling them above has run no
  // handler, and a handler may use any control.
  connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormSysDet::TreeView1Click);
  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormSysDet::Edit_CercaChange);
  connect(ListBox_Cerca, &QListWidget::itemClicked, this, &TFormSysDet::ListBox_CercaClick);
  // Tab 1 of the left pane is the search; the cursor goes straight to its box so the user can type
  // at once.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) Edit_Cerca->setFocus();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormSysDet::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSysDet::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormSysDet::BitBtn3Click);
  connect(Button_def2, &QPushButton::clicked, this, &TFormSysDet::Button_def2Click);
  connect(CheckBox27, &QCheckBox::clicked, this, &TFormSysDet::CheckBox27Click);
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, &TFormSysDet::AggiornaVisibilita);
  // The toggled signal also fires when the program changes a box, so filling the window or pasting
  // columns updates what is shown. It stays silent when the state does not change, hence the
  // direct call at the end of Riempi.
  for (QCheckBox* c : {CheckBox_ClPers, CheckBox_Ut, CheckBox_Pw, CheckBox_TpPag, CheckBox_Storico})
    connect(c, &QCheckBox::toggled, this, &TFormSysDet::AggiornaVisibilita);
  // Uses the same format code and flag as Riempi, so a typed discount ends up looking like a
  // loaded one when the box loses the focus.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] {
    QString t;
    RiformattaNumero(Edit1->text(), CodFormatoPerc, true, t);
    Edit1->setText(t);
  });
  // These two discounts are whole numbers, read back with ConvertiInteroFlag. The lambda captures
  // the pointer by value because the loop variable is gone by the time the signal arrives.
  for (QLineEdit* e : {Edit2, Edit3})
    connect(e, &QLineEdit::editingFinished, this, [e] {
      QString t;
      RiformattaNumero(e->text(), 0, true, t);
      e->setText(t);
    });
  // Same format code and flag as in Riempi, so the typed quantity takes the form of a loaded one.
  connect(Edit4, &QLineEdit::editingFinished, this, [this] {
    QString t;
    RiformattaNumero(Edit4->text(), CodFormatoQuantita, false, t);
    Edit4->setText(t);
  });
  connect(StringGrid_ClOrd, &platform::Griglia::currentCellChanged, this,
          &TFormSysDet::StringGrid_ClOrdClick);
  connect(Button_ClSu, &QPushButton::clicked, this, &TFormSysDet::Button_ClSuClick);
  connect(Button_ClGiu, &QPushButton::clicked, this, &TFormSysDet::Button_ClGiuClick);
  connect(Button_ClDef, &QPushButton::clicked, this, &TFormSysDet::Button_ClDefClick);
  connect(StringGrid_ColAgg, &platform::Griglia::cellDoubleClicked, this,
          &TFormSysDet::StringGrid_ColAggDblClick);
  // A changed label renames its column in the order grid and in the choices of "Digitare dati fino
  // a". The other cells of this grid have no effect on names, so they are filtered out.
  connect(StringGrid_ColAgg, &platform::Griglia::cellChanged, this, [this](int, int colonna) {
    if (colonna == 1) StringGrid_ColAggExit();
  });
  connect(BitBtn8, &QPushButton::clicked, this, &TFormSysDet::BitBtn8Click);
  connect(BitBtn9, &QPushButton::clicked, this, &TFormSysDet::BitBtn9Click);
  connect(StringGrid_Ut, &platform::Griglia::currentCellChanged, this,
          &TFormSysDet::StringGrid_UtClick);
  connect(StringGrid_Ut, &platform::Griglia::cellChanged, this, [this](int riga, int colonna) {
    // Typing a name makes the user active.
    if (colonna == 1 && riga >= 1 && !StringGrid_Ut->Cella(1, riga).trimmed().isEmpty()) {
      // This write changes a cell too, but in column 2, so the test on column 1 keeps the handler
      // from running again on its own change.
      StringGrid_Ut->ImpostaCella(2, riga, QStringLiteral("S"));
      // The check box belongs to the row under the cursor; a name changed in another row must
      // leave it alone.
      if (riga == StringGrid_Ut->currentRow()) CheckBox1->setChecked(true);
    }
  });
  // Connected to clicked and not to toggled: StringGrid_UtClick sets the box when the cursor
  // moves, and that must not write into the grid.
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormSysDet::CheckBox1Click);
  connect(Button_cont1, &QPushButton::clicked, this, &TFormSysDet::Button_cont1Click);
  connect(Button_cMov1, &QPushButton::clicked, this, &TFormSysDet::Button_cMov1Click);
  connect(Button_Incasso, &QPushButton::clicked, this, &TFormSysDet::Button_IncassoClick);
  connect(Button_Prelievo, &QPushButton::clicked, this, &TFormSysDet::Button_PrelievoClick);
  connect(ComboBox_Conto, &QComboBox::currentIndexChanged, this,
          &TFormSysDet::ComboBox_ContoChange);
  connect(Button_TabCost, &QPushButton::clicked, this, &TFormSysDet::Button_TabCostClick);
  connect(Button1, &QPushButton::clicked, this, &TFormSysDet::Button1Click);
  connect(ButtonSelCart, &QPushButton::clicked, this, &TFormSysDet::ButtonSelCartClick);
  connect(Button_CartDef, &QPushButton::clicked, this, &TFormSysDet::Button_CartDefClick);
  // Runs on OK and on cancel alike. The controls still exist at this point, and IndiceRicerca
  // needs them.
  connect(this, &QDialog::finished, this, [this] { ScriviFileRicerca(); });
}

// Brings a window narrower than 570 up to that width, then lets the columns adapt to their grids.
void TFormSysDet::FormShow() {
  if (width() < 570) resize(570, height());
  // Column widths follow the grid: the names take what the short columns leave.
  auto adatta = [](platform::Griglia* g, int colonnaLarga) {
    QHeaderView* h = g->horizontalHeader();
    for (int c = 0; c < h->count(); ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // The header counts columns as displayed, so the data column is translated first. The call
    // follows the loop because the loop has just given this column the content-sized mode too.
    h->setSectionResizeMode(g->Modello().ColonnaVista(colonnaLarga), QHeaderView::Stretch);
  };
  adatta(StringGrid_TpPag, 1);
  adatta(StringGrid_Ut, 1);
  adatta(StringGrid_ClOrd, 1);
  adatta(StringGrid_ColAgg, 1);
}

// Writes one row per column the user can order, with letter and general name. The labels of the
// additional columns are put over these names by StringGrid_ColAggExit.
void TFormSysDet::RiempiOrdineColonne(const QString& ordine) {
  const int n = NumeroColonneOrdinabili(Tipo);
  // The order is cut to the number of columns this editor kind has, so a longer text cannot run
  // past the grid.
  const QString lettere = OrdineColonneInUso(Tipo, ordine).left(n);
  StringGrid_ClOrd->setRowCount(n + 1);
  for (int r = 1; r <= n; ++r) {
    // When the order is too short, the row takes the letter of its own position: 64 + r is "A" for
    // row 1 and "C" for row 3.
    const QChar l = r - 1 < lettere.size() ? lettere[r - 1] : QChar(64 + r);
    StringGrid_ClOrd->ImpostaCella(0, r, QString(l));
    StringGrid_ClOrd->ImpostaCella(1, r, NomeColonnaEditor(l));
  }
}

// Reads the order back from the letters in column 0, skipping the heading: rows B, A, C give
// "BAC". The names in column 1 play no part.
QString TFormSysDet::OrdineDaGriglia() const {
  QString ordine;
  for (int r = 1; r < StringGrid_ClOrd->rowCount(); ++r)
    ordine += StringGrid_ClOrd->Cella(0, r).left(1);
  return ordine;
}

// "Nessuno" is entry 0 and the column in grid row r is entry r, so the chosen entry doubles as a
// grid row number; SpostaColonna depends on this. The index is passed in because the list is
// replaced.
void TFormSysDet::RicostruisciDigitaFinoA(int indice) {
  QStringList voci{QStringLiteral("Nessuno")};
  for (int r = 1; r < StringGrid_ClOrd->rowCount(); ++r) voci.append(StringGrid_ClOrd->Cella(1, r));
  RadioGroup2->ImpostaVoci(voci);
  // Keeps a stored limit within the columns present: with 24 columns, 30 becomes 24 and -1 becomes
  // 0.
  RadioGroup2->ImpostaItemIndex(std::clamp(indice, 0, int(voci.size()) - 1));
}

void TFormSysDet::RiempiColonneAgg(const RecParametriEditor& p) {
  CheckBox32->setChecked(p.CalcolaColonneAggOk);
  for (int n = 1; n <= NumeroColonneAgg; ++n) {
    StringGrid_ColAgg->ImpostaCella(1, n, p.EtichettaColAgg[n]);
    StringGrid_ColAgg->ImpostaCella(2, n, p.InizColAgg[n]);
    // The grid shows the description of a rounding, from which the number could not be read back.
    // The number is therefore held in arrotond_, and that is what Leggi stores.
    arrotond_[n] = p.ArrotondColAgg[n];
    StringGrid_ColAgg->ImpostaCella(
        3, n, p.ArrotondColAgg[n] > 0 ? DescrizioneArrotondamento(p.ArrotondColAgg[n]) : QString());
  }
}

// The combo lists the accounts from 1 in order, so position 0 is account 1. An empty combo would
// give 0; the callers check the count first.
int TFormSysDet::ContoCombo() const {
  return ComboBox_Conto->currentIndex() + 1;
}

// Puts a record into the controls, at opening and again after "Ripristina". The order of the parts
// matters: the column grid comes before the typing limit built from it, and accounts and codes
// come before their descriptions.
void TFormSysDet::Riempi(const RecParametriEditor& p, bool utentiConPassword) {
  // Kept whole for Leggi. After "Ripristina" this replaces the loaded copy, so the fields without
  // a control take their defaults too.
  nascosti_ = p;
  // Page 20.
  QString testo;
  FormattaNumero(CodFormatoQuantita, false, testo, p.QtaIniziale);
  Edit4->setText(testo);
  RadioGroup1->ImpostaItemIndex(p.ModoSconto);
  FormattaNumero(CodFormatoPerc, true, testo, p.ScontoFisso1);
  Edit1->setText(testo);
  // Zero is shown as an empty box, here and in the next line.
  Edit2->setText(p.ScontoFisso2 ? QString::number(p.ScontoFisso2) : QString());
  Edit3->setText(p.ScontoFisso3 ? QString::number(p.ScontoFisso3) : QString());
  SpinEdit1->setValue(p.ListinoIniziale);
  SpinEdit2->setValue(p.LunghezzaMinimaStampa);
  SpinEdit3->setValue(p.CopieStampa);
  SpinEdit4->setValue(p.SpazioInizialeStampa);
  SpinEdit5->setValue(p.LarghezzaDescrAnteprima);
  SpinEdit6->setValue(p.LarghezzaQtaAnteprima);
  SpinEdit7->setValue(p.LarghezzaPrezzoAnteprima);
  // The heading is stored as one text with "|" between its lines: "A|B" appears as two lines, and
  // Leggi joins them again the same way.
  Memo1->setPlainText(p.IntestazioneAnteprima.split(QLatin1Char('|')).join(QLatin1Char('\n')));
  Edit5->setText(p.MessaggioScCortesia);
  // Page 10.
  CheckBox_gmz->setChecked(p.AvvisoGiacenzaNegativaOk);
  CheckBox_dig->setChecked(p.DigitaDescrizioneOk);
  CheckBox_Storico->setChecked(p.StoricoVenditeOk);
  DirectoryEdit1->setText(p.CartellaStorico);
  CheckBox2->setChecked(p.ChiudiCassaDopoStampaOk);
  CheckBox3->setChecked(p.StampaDirettaAnteprimaOk);
  CheckBox4->setChecked(p.PagamentoPredefinitoAnteprimaOk);
  CheckBox5->setChecked(p.LotteriaScontriniOk);
  CheckBox_Elim1->setChecked(p.EliminaRigheQtaZeroOk);
  CheckBox_Elim2->setChecked(p.EliminaRigheSenzaCodiceOk);
  CheckBox_Elim3->setChecked(p.EliminaRigheVuoteOk);
  // Page 22, then the typing limit that follows the column order.
  CheckBox_ClPers->setChecked(p.OrdineColonnePersOk);
  RiempiOrdineColonne(p.OrdineColonne);
  RicostruisciDigitaFinoA(p.DigitaFinoA);
  RiempiColonneAgg(p);
  // Page 30.
  CheckBox_Ut->setChecked(p.GestionePiuUtentiOk);
  // Without it each name written below would run the cellChanged handler, which marks the user
  // active. The blocker lasts until the end of the method, so it also silences the cursor move
  // near the end.
  const QSignalBlocker bloccoUtenti(StringGrid_Ut);
  for (int n = 1; n <= NumeroUtentiEditor; ++n) {
    StringGrid_Ut->ImpostaCella(1, n, p.NomiUtenti[n]);
    StringGrid_Ut->ImpostaCella(2, n, FlagInSN(p.UtentiAttivi[n]));
  }
  RadioGroup_Cat->ImpostaVoci({QStringLiteral("Nessuna"), NomeTipoCategoria(0),
                               NomeTipoCategoria(1), NomeTipoCategoria(2)});
  // Four choices, positions 0 to 3; a stored value outside them goes to the nearest.
  RadioGroup_Cat->ImpostaItemIndex(std::clamp(p.CategoriaUtente, 0, 3));
  CheckBox_Pw->setChecked(utentiConPassword);
  // Page 21.
  CheckBox_TpPag->setChecked(p.ContiTipiPagamentoOk);
  const QStringList nomi = NomiTipiPagamento();
  for (int i = 0; i < NumeroTipiPagamento; ++i) {
    StringGrid_TpPag->ImpostaCella(0, i + 1, nomi[i]);
    StringGrid_TpPag->ImpostaCella(1, i + 1, CellaConto(p.ContoTipoPagamento[i]));
    StringGrid_TpPag->ImpostaCella(2, i + 1, p.CodMovTipoPagamento[i]);
  }
  {
    const QSignalBlocker blocco(ComboBox_TpPag);
    ComboBox_TpPag->clear();
    ComboBox_TpPag->addItems(nomi);
    ComboBox_TpPag->setCurrentIndex(
        std::clamp(p.TipoPagamentoPredefinito, 0, int(nomi.size()) - 1));
  }
  {
    // Clearing and filling the combo changes its current index, and each change would run
    // AggiornaDescrizioniCodici, which switches the active account, on a half-filled window. The
    // descriptions are refreshed once, further down.
    const QSignalBlocker blocco(ComboBox_Conto);
    ComboBox_Conto->clear();
    QList<RecContoPn> conti;
    CaricaConti(conti);
    // The number shown is the position in the list, written on two digits: the first account
    // appears as "01" and its description. ContoCombo counts the same way.
    for (int n = 1; n <= conti.size(); ++n)
      ComboBox_Conto->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) +
                              QStringLiteral("  ") + conti[n - 1].Descrizione.trimmed());
    // The guard is needed for std::clamp, whose upper limit would be -1, below the lower one, with
    // no accounts. ContoBancoCassa counts from 1 and the combo from 0.
    if (ComboBox_Conto->count() > 0)
      ComboBox_Conto->setCurrentIndex(
          std::clamp(p.ContoBancoCassa - 1, 0, ComboBox_Conto->count() - 1));
  }
  Edit_Incasso->setText(p.CodMovIncasso);
  Edit_Prelievo->setText(p.CodMovPrelievo);
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    CheckListBox1->item(i)->setText(nomi.value(i));
    CheckListBox2->item(i)->setText(nomi.value(i));
  }
  ListaDaSN(CheckListBox1, p.SommaSuIncasso);
  ListaDaSN(CheckListBox2, p.SommaSuParziale);
  // Comes after the account and both codes have been set, because the descriptions depend on all
  // three.
  AggiornaDescrizioniCodici();
  StringGrid_Ut->setCurrentCell(1, 1);
  // Called directly because the signals of the grid are still blocked: the cursor move just above
  // does not reach the handler, and CheckBox1 would keep an old state.
  StringGrid_UtClick();
  // Needed even though the check boxes are connected: a box whose loaded value equals its present
  // state has sent no signal.
  AggiornaVisibilita();
}

// Gathers the controls into p. It changes nothing in the window beyond closing open cells, so
// BitBtn8Click can use it to read the current columns while editing goes on.
void TFormSysDet::Leggi(RecParametriEditor& p, bool& utentiConPassword) {
  // A cell still being typed in has its text in the cell editor and not yet in the grid; the three
  // grids are closed first so that this text is read too.
  StringGrid_ColAgg->ConcludiModifica();
  StringGrid_Ut->ConcludiModifica();
  StringGrid_TpPag->ConcludiModifica();
  bool errore = false;
  // Replaces everything the caller had in p. The controls then overwrite their own fields, and
  // what remains, such as the preview font, comes from this copy.
  p = nascosti_;
  p.QtaIniziale = ConvertiRealeFlag(Edit4->text(), CodFormatoQuantita, errore);
  // No choice gives a negative position, stored as 0, the first entry. The same holds for the
  // other positions read below.
  p.ModoSconto = std::max(0, RadioGroup1->ItemIndex());
  p.DigitaFinoA = std::max(0, RadioGroup2->ItemIndex());
  p.ScontoFisso1 = ConvertiRealeFlag(Edit1->text(), CodFormatoPerc, errore);
  p.ScontoFisso2 = ConvertiInteroFlag(Edit2->text(), errore);
  p.ScontoFisso3 = ConvertiInteroFlag(Edit3->text(), errore);
  p.ListinoIniziale = SpinEdit1->value();
  p.LunghezzaMinimaStampa = SpinEdit2->value();
  p.CopieStampa = SpinEdit3->value();
  p.SpazioInizialeStampa = SpinEdit4->value();
  p.AvvisoGiacenzaNegativaOk = CheckBox_gmz->isChecked();
  p.DigitaDescrizioneOk = CheckBox_dig->isChecked();
  p.OrdineColonnePersOk = CheckBox_ClPers->isChecked();
  // Without a personal order the default one is stored, and an order still present in the hidden
  // grid is dropped.
  p.OrdineColonne = p.OrdineColonnePersOk ? OrdineDaGriglia() : OrdineColonneEditorDefault();
  p.GestionePiuUtentiOk = CheckBox_Ut->isChecked();
  for (int n = 1; n <= NumeroUtentiEditor; ++n) {
    p.NomiUtenti[n] = PulisciControlli(StringGrid_Ut->Cella(1, n));
    p.UtentiAttivi[n] = UtenteAttivoDaCella(StringGrid_Ut->Cella(2, n));
  }
  p.CategoriaUtente = std::max(0, RadioGroup_Cat->ItemIndex());
  for (int i = 0; i < NumeroTipiPagamento; ++i) {
    // The leading number alone is kept; the description in the cell is there for the reader and is
    // built anew by CellaConto.
    p.ContoTipoPagamento[i] = ContoDaCella(StringGrid_TpPag->Cella(1, i + 1));
    p.CodMovTipoPagamento[i] = PulisciControlli(StringGrid_TpPag->Cella(2, i + 1));
  }
  p.ContiTipiPagamentoOk = CheckBox_TpPag->isChecked();
  utentiConPassword = CheckBox_Pw->isChecked();
  p.StoricoVenditeOk = CheckBox_Storico->isChecked();
  p.CartellaStorico = PulisciControlli(DirectoryEdit1->text());
  p.TipoPagamentoPredefinito = std::max(0, ComboBox_TpPag->currentIndex());
  p.ChiudiCassaDopoStampaOk = CheckBox2->isChecked();
  p.LarghezzaDescrAnteprima = SpinEdit5->value();
  p.LarghezzaQtaAnteprima = SpinEdit6->value();
  p.LarghezzaPrezzoAnteprima = SpinEdit7->value();
  p.IntestazioneAnteprima = Memo1->toPlainText().split(QLatin1Char('\n')).join(QLatin1Char('|'));
  p.StampaDirettaAnteprimaOk = CheckBox3->isChecked();
  p.PagamentoPredefinitoAnteprimaOk = CheckBox4->isChecked();
  // With no accounts listed the combo has nothing to say, so the account loaded at the start is
  // kept instead of being replaced by 0.
  p.ContoBancoCassa = ComboBox_Conto->count() > 0 ? ContoCombo() : nascosti_.ContoBancoCassa;
  p.CodMovIncasso = PulisciControlli(Edit_Incasso->text());
  p.CodMovPrelievo = PulisciControlli(Edit_Prelievo->text());
  p.SommaSuIncasso = SNDaLista(CheckListBox1);
  p.SommaSuParziale = SNDaLista(CheckListBox2);
  p.CalcolaColonneAggOk = CheckBox32->isChecked();
  for (int n = 1; n <= NumeroColonneAgg; ++n) {
    p.EtichettaColAgg[n] = PulisciControlli(StringGrid_ColAgg->Cella(1, n));
    p.InizColAgg[n] = PulisciControlli(StringGrid_ColAgg->Cella(2, n));
    p.ArrotondColAgg[n] = arrotond_[n];
  }
  p.LotteriaScontriniOk = CheckBox5->isChecked();
  p.EliminaRigheQtaZeroOk = CheckBox_Elim1->isChecked();
  p.EliminaRigheSenzaCodiceOk = CheckBox_Elim2->isChecked();
  p.EliminaRigheVuoteOk = CheckBox_Elim3->isChecked();
  p.MessaggioScCortesia = PulisciControlli(Edit5->text());
  // The conversions above share one flag, so the wrong numbers are reported together, after the
  // record has been filled; a bad number does not stop the reading.
  SegnalaDatiErrati(errore, QString());
}

// Works out the visibility from the editor kind, the check boxes and the discount choice, with no
// memory of the previous state, so any handler may call it at any time. The search index follows
// it, since hidden settings are left out there.
void TFormSysDet::AggiornaVisibilita() {
  const bool fisso = RadioGroup1->ItemIndex() == 1;
  for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->setVisible(fisso);
  Panel_ClOrd->setVisible(CheckBox_ClPers->isChecked());
  const bool utenti = CheckBox_Ut->isChecked();
  GroupBox_Ut->setVisible(utenti);
  RadioGroup_Cat->setVisible(utenti);
  CheckBox_Pw->setVisible(utenti);
  const bool vendita = Tipo == TipoEditorVendita;
  CheckBox_TpPag->setVisible(vendita);
  // Two conditions: the retail sale editor, and payments with accounts of their own.
  GroupBox_TpPag->setVisible(vendita && CheckBox_TpPag->isChecked());
  // The receipt preview is not used in this program: its settings stay as read.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, CheckBox3, CheckBox4, CheckBox5,
                                                    GroupBox_Caratteri, GroupBox_Intestazione})
    w->setVisible(false);
  Button_def2->setVisible(ComandiRiservatiOk);
  Panel_Storico->setVisible(vendita);
  const bool storico = CheckBox_Storico->isChecked();
  // These four follow the check box even when their panel is hidden: a child set visible inside a
  // hidden parent does not appear until the parent does.
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label6, DirectoryEdit1, ButtonSelCart, Button_CartDef})
    w->setVisible(storico);
  GroupBox_Cortesia->setVisible(vendita);
  AggiornaPulsantiColonne();
}

// The single way to change page: tab, title and help text move together. CheckBox27 must already
// have its state, since it is passed on with the help text request.
void TFormSysDet::MostraPagina(int pagina) {
  JvPageControl1->setCurrentIndex(IndicePagina(pagina));
  Label_Pagina->setText(TitoloPaginaParametriEditor(pagina));
  // The editor kinds of odd number have help texts of their own, 100 higher: page 22 uses text 122
  // for them and text 22 for the others.
  CaricaInfoRtf(RichEdit1, CheckBox27->isChecked(), QStringLiteral("FormSysDet"),
                pagina + (TipoEditorDispari(Tipo) ? 100 : 0));
}

// Tab position back to page number: position 3 gives 22. The clamp covers the -1 that a tab widget
// without a current page returns.
int TFormSysDet::PaginaCorrente() const {
  return PagineParametriEditor[std::clamp(JvPageControl1->currentIndex(), 0, 4)];
}

// Builds the list of searchable settings from the texts on the pages themselves, so a new check
// box, label or radio group is found without being registered anywhere. It is made anew at each
// call because the visible controls change.
QList<VoceRicercaParametri> TFormSysDet::IndiceRicerca() const {
  QList<VoceRicercaParametri> indice;
  auto aggiungi = [&indice](const QString& testo, int pagina) {
    if (!testo.trimmed().isEmpty()) indice.append({testo.trimmed(), pagina});
  };
  // A radio group becomes one entry, its title followed by its choices, such as "Utilizza sconto >
  // nessuno > fisso" and so on. Choices of three characters or fewer are left out.
  auto radio = [&](const platform::GruppoRadio* g, int pagina) {
    QString testo = g->title().trimmed();
    for (const QString& voce : g->Voci())
      if (voce.size() > 3) testo += QStringLiteral(" > ") + voce;
    aggiungi(testo, pagina);
  };
  for (int i = 0; i < JvPageControl1->count(); ++i) {
    QWidget* pagina = JvPageControl1->widget(i);
    const int numero = PagineParametriEditor[i];
    // Visibility is measured against the page and not the screen, so the settings of the pages
    // behind the current one count as well, and so do those of a window that has just closed.
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
      // Only the settings the window shows are searched; the code descriptions are no setting.
      // The combo of the default payment has an entry of its own below.
      if (!w->isVisibleTo(pagina) || w == Label_Incasso || w == Label_Prelievo ||
          w->objectName() == QLatin1String("Label_TpPag"))
        continue;
      // Boxes, spin boxes and grids have no entry of their own; they are found through the label
      // beside them. A control of another type gives no entry here.
      if (auto* c = qobject_cast<QCheckBox*>(w))
        aggiungi(c->text(), numero);
      else if (auto* g = qobject_cast<platform::GruppoRadio*>(w))
        radio(g, numero);
      else if (auto* l = qobject_cast<QLabel*>(w))
        aggiungi(l->text(), numero);
    }
  }
  // Lists the payment names after the title, so that searching for one of them leads to the
  // payments page. The label of the combo alone would not contain them.
  QString pagamento = QStringLiteral("Pagamento di default") + QStringLiteral(" : ");
  for (int i = 0; i < ComboBox_TpPag->count(); ++i)
    pagamento += (i ? QStringLiteral(", ") : QString()) + ComboBox_TpPag->itemText(i);
  aggiungi(pagamento, PaginaPagamenti);
  return indice;
}

// ApriParametriEditor looks at Confermato after the modal run to decide whether to read the
// controls, so it is set before the window closes.
void TFormSysDet::BitBtn1Click() {
  Confermato = true;
  accept();
}

// Leaves Confermato as it is, so the controls are not read and the changes go away with the
// window.
void TFormSysDet::BitBtn2Click() {
  reject();
}

// The help topic is made of the editor kind and the page in front: kind 1 on page 22 opens
// "parametri_vendita_1_22".
void TFormSysDet::BitBtn3Click() {
  ApriHelp(QStringLiteral("parametri_vendita_%1_%2").arg(Tipo).arg(PaginaCorrente()));
}

// The defaults go into the controls and into nascosti_, not into the stored settings: they are
// saved with OK, and cancelling still leaves the old ones in place.
void TFormSysDet::Button_def2Click() {
  if (!ConfermaTradotto(QStringLiteral("Confermi \"Ripristino\" parametri di default"))) return;
  RecParametriEditor p;
  bool pw = false;
  ImpostaDefaultParametri(Tipo, p, pw);
  Riempi(p, pw);
}

void TFormSysDet::TreeView1Click() {
  QTreeWidgetItem* n = TreeView1->currentItem();
  if (n) MostraPagina(n->data(0, Qt::UserRole).toInt());
}

// Searches again at each change of the text, over a freshly built index, so a setting shown or
// hidden in the meantime is treated correctly. The entry carries its page number, as the tree
// nodes do.
void TFormSysDet::Edit_CercaChange() {
  ListBox_Cerca->clear();
  for (const VoceRicercaParametri& v : CercaParametri(IndiceRicerca(), Edit_Cerca->text())) {
    auto* voce = new QListWidgetItem(v.testo, ListBox_Cerca);
    voce->setData(Qt::UserRole, v.pagina);
  }
}

void TFormSysDet::ListBox_CercaClick() {
  if (QListWidgetItem* v = ListBox_Cerca->currentItem())
    MostraPagina(v->data(Qt::UserRole).toInt());
}

// HelpVisibileOk is a global, so the choice takes effect at once, holds after a cancel, and is
// used at the next opening.
void TFormSysDet::CheckBox27Click() {
  HelpVisibileOk = CheckBox27->isChecked();
  RichEdit1->setVisible(HelpVisibileOk);
  // The text was requested with the help turned off, so showing the box is not enough: the current
  // page is opened again to load it.
  if (HelpVisibileOk) MostraPagina(PaginaCorrente());
}

// Row 0 is the heading: the first column cannot go up, nor the last one down. Without a current
// row both buttons are off, since the row number is then -1.
void TFormSysDet::AggiornaPulsantiColonne() {
  const int r = StringGrid_ClOrd->currentRow();
  Button_ClSu->setEnabled(r > 1);
  Button_ClGiu->setEnabled(r >= 1 && r < StringGrid_ClOrd->rowCount() - 1);
}

void TFormSysDet::StringGrid_ClOrdClick() {
  AggiornaPulsantiColonne();
}

// Exchanges the current column with its neighbour, passo being -1 for up and 1 for down. Does
// nothing at either end, on the heading or without a current row.
void TFormSysDet::SpostaColonna(int passo) {
  const int r = StringGrid_ClOrd->currentRow();
  const int altra = r + passo;
  if (r < 1 || altra < 1 || altra >= StringGrid_ClOrd->rowCount()) return;
  // "Digitare dati fino a" keeps pointing at the same column.
  int fino = RadioGroup2->ItemIndex();
  // The limit is a grid row number, so it takes part in the exchange. With the limit at 5, moving
  // row 5 up makes it 4; moving row 4 down also makes it 4, because the limit's column has gone
  // there. "Nessuno", entry 0, never matches a row that can move.
  if (fino == r)
    fino = altra;
  else if (fino == altra)
    fino = r;
  StringGrid_ClOrd->Modello().ScambiaRighe(r, altra);
  // The cursor follows the moved column, so pressing the same button again carries it further.
  StringGrid_ClOrd->setCurrentCell(altra, 0);
  // Comes after the exchange, because the choices are read from the grid in its new order.
  RicostruisciDigitaFinoA(fino);
  AggiornaPulsantiColonne();
}

void TFormSysDet::Button_ClSuClick() {
  SpostaColonna(-1);
}

void TFormSysDet::Button_ClGiuClick() {
  SpostaColonna(1);
}

// The limit keeps its position number here: entry 5 stays entry 5, whatever column the default
// order puts there.
void TFormSysDet::Button_ClDefClick() {
  RiempiOrdineColonne(OrdineColonneEditorDefault());
  RicostruisciDigitaFinoA(RadioGroup2->ItemIndex());
}

void TFormSysDet::StringGrid_ClOrdExit() {
  RicostruisciDigitaFinoA(RadioGroup2->ItemIndex());
}

// Opens the chooser that fits the column: a table of initial values, the rounding window or a
// table of labels.
void TFormSysDet::StringGrid_ColAggDblClick() {
  const int riga = StringGrid_ColAgg->currentRow();
  const int colonna = StringGrid_ColAgg->currentColumn();
  // Excludes the heading and keeps the index into arrotond_ within the additional columns.
  if (riga < 1 || riga > NumeroColonneAgg) return;
  QString scelto;
  if (colonna == 2) {
    // With "Calcola ..." the cell holds a formula, typed in place.
    if (CheckBox32->isChecked()) return;
    ScegliDaTabella(QStringLiteral("Inizializza con ..."), QString(),
                    QStringLiteral("RispDefDoc.tab"), scelto, -1, true, true, false,
                    StringGrid_ColAgg->Cella(2, riga));
    // The table returns its text in scelto and its outcome in the global TabellaConfermata;
    // without confirmation the cell keeps what it had.
    if (TabellaConfermata) StringGrid_ColAgg->ImpostaCella(2, riga, scelto);
  } else if (colonna == 3) {
    // The present rounding is handed over as the starting value and replaced by whatever comes
    // back; the cell then shows its description, or nothing for 0.
    arrotond_[riga] = ScegliArrotondamento(
        QStringLiteral("Colonna Aggiuntiva N.") + QString::number(riga), arrotond_[riga]);
    StringGrid_ColAgg->ImpostaCella(
        3, riga, arrotond_[riga] > 0 ? DescrizioneArrotondamento(arrotond_[riga]) : QString());
  } else if (colonna == 1) {
    ScegliDaTabella(QStringLiteral("Etichetta"), QString(), QStringLiteral("RispDefDocNome.tab"),
                    scelto, -1, true, true, false, StringGrid_ColAgg->Cella(1, riga));
    if (TabellaConfermata) {
      StringGrid_ColAgg->ImpostaCella(1, riga, scelto);
      StringGrid_ColAggExit();
    }
  }
}

void TFormSysDet::StringGrid_ColAggExit() {
  // The names of the additional columns follow their labels in the column lists.
  for (int r = 1; r < StringGrid_ClOrd->rowCount(); ++r) {
    const QChar l =
        StringGrid_ClOrd->Cella(0, r).isEmpty() ? QChar() : StringGrid_ClOrd->Cella(0, r)[0];
    // The letter as a number, "A" being 1. An empty cell gives a null character and so -64, which
    // the range test below rejects.
    const int k = l.unicode() - 64;
    // Letters "N" (14) to "Y" (25) are the additional columns 1 to 12; the columns before them
    // have fixed names and are left alone.
    if (k >= 14 && k <= 25) {
      // Letter "P" is 16, thus additional column 3: with the label "Peso" the row reads "C3-Peso".
      // A blank label brings back the general name.
      const QString etichetta = StringGrid_ColAgg->Cella(1, k - 13).trimmed();
      StringGrid_ClOrd->ImpostaCella(1, r,
                                     etichetta.isEmpty()
                                         ? NomeColonnaEditor(l)
                                         : QStringLiteral("C%1-%2").arg(k - 13).arg(etichetta));
    }
  }
  // The choices of the typing limit show these same names, so they are rebuilt, with the chosen
  // entry unchanged.
  RicostruisciDigitaFinoA(RadioGroup2->ItemIndex());
}

// Copies the columns as they stand in the window, saved or not. Leggi fills a temporary record,
// which closes open cells and cleans the texts on the way.
void TFormSysDet::BitBtn8Click() {
  RecParametriEditor p;
  bool pw = false;
  Leggi(p, pw);
  ColonneEditorCopiate.presente = true;
  // Taken from the grid and not from p, where Leggi puts the default order when "Personalizzate"
  // is off; this way the arrangement in the grid is copied in either case.
  ColonneEditorCopiate.OrdineColonne = OrdineDaGriglia();
  ColonneEditorCopiate.OrdineColonnePersOk = p.OrdineColonnePersOk;
  ColonneEditorCopiate.CalcolaColonneAggOk = p.CalcolaColonneAggOk;
  ColonneEditorCopiate.EtichettaColAgg = p.EtichettaColAgg;
  ColonneEditorCopiate.ArrotondColAgg = p.ArrotondColAgg;
  ColonneEditorCopiate.InizColAgg = p.InizColAgg;
}

// Pastes into the controls; the settings change with OK. The temporary record carries just the
// fields RiempiColonneAgg reads. The typing limit is not part of the copy and stays at its
// position.
void TFormSysDet::BitBtn9Click() {
  if (!ColonneEditorCopiate.presente) return;
  RecParametriEditor p;
  p.CalcolaColonneAggOk = ColonneEditorCopiate.CalcolaColonneAggOk;
  p.EtichettaColAgg = ColonneEditorCopiate.EtichettaColAgg;
  p.ArrotondColAgg = ColonneEditorCopiate.ArrotondColAgg;
  p.InizColAgg = ColonneEditorCopiate.InizColAgg;
  CheckBox_ClPers->setChecked(ColonneEditorCopiate.OrdineColonnePersOk);
  // Fits the copied order to the number of columns of this window, which matters when it comes
  // from another editor kind.
  RiempiOrdineColonne(ColonneEditorCopiate.OrdineColonne);
  RiempiColonneAgg(p);
  // Must come last: it combines the letters of one grid with the labels of the other, and
  // RiempiOrdineColonne has just written the general names.
  StringGrid_ColAggExit();
}

// Shows the state of the user under the cursor; on the heading, or without a current row, the box
// is cleared.
void TFormSysDet::StringGrid_UtClick() {
  const int r = StringGrid_Ut->currentRow();
  CheckBox1->setChecked(r >= 1 && UtenteAttivoDaCella(StringGrid_Ut->Cella(2, r)));
}

// Writes the state back as the letter that UtenteAttivoDaCella reads. Nothing happens when the
// cursor is on no user.
void TFormSysDet::CheckBox1Click() {
  const int r = StringGrid_Ut->currentRow();
  if (r >= 1) StringGrid_Ut->ImpostaCella(2, r, FlagInSN(CheckBox1->isChecked()));
}

// ScegliContoAttivo leaves its result in the globals NumContoAttivo and DesContoAttivo, so the
// chosen account also becomes the active one until the window closes.
void TFormSysDet::Button_cont1Click() {
  const int r = StringGrid_TpPag->currentRow();
  if (r < 1 || !ScegliContoAttivo(true)) return;
  bool errore = false;
  // The number is in the last three characters; trimming handles blanks in front, so "  9" gives
  // 9.
  const int conto = ConvertiInteroFlag(NumContoAttivo.right(3).trimmed(), errore);
  // When those characters are no number, the description goes in alone; unless it begins with a
  // digit, ContoDaCella later reads it as no account.
  StringGrid_TpPag->ImpostaCella(1, r, errore ? DesContoAttivo : CellaConto(conto));
}

void TFormSysDet::Button_cMov1Click() {
  const int r = StringGrid_TpPag->currentRow();
  if (r < 1) return;
  const int conto = ContoDaCella(StringGrid_TpPag->Cella(1, r));
  // The account of the row is made active before the codes are offered. A row without an account
  // leaves the active one as it was.
  if (conto > 0) ImpostaContoAttivoNum(conto, DescrizioneContoNum(conto));
  const QString codice = ScegliCodMov(true, true, false);
  // An empty result means that no code was chosen, so the cell keeps its own.
  if (!codice.isEmpty()) StringGrid_TpPag->ImpostaCella(2, r, codice);
}

// Makes the cash account active, offers its movement codes, then refreshes both descriptions. With
// no accounts in the combo the choice opens under whatever account is active.
void TFormSysDet::Button_IncassoClick() {
  if (ComboBox_Conto->count() > 0)
    ImpostaContoAttivoNum(ContoCombo(), DescrizioneContoNum(ContoCombo()));
  const QString codice = ScegliCodMov(true, true, false);
  if (!codice.isEmpty()) Edit_Incasso->setText(codice);
  AggiornaDescrizioniCodici();
}

void TFormSysDet::Button_PrelievoClick() {
  if (ComboBox_Conto->count() > 0)
    ImpostaContoAttivoNum(ContoCombo(), DescrizioneContoNum(ContoCombo()));
  const QString codice = ScegliCodMov(true, true, false);
  if (!codice.isEmpty()) Edit_Prelievo->setText(codice);
  AggiornaDescrizioniCodici();
}

// Looks the two codes up with the cash account active, and leaves it active afterwards;
// ApriParametriEditor puts the earlier one back at the end. A blank code is not looked up and
// gives an empty description.
void TFormSysDet::AggiornaDescrizioniCodici() {
  if (ComboBox_Conto->count() == 0) {
    Label_Incasso->clear();
    Label_Prelievo->clear();
    return;
  }
  ImpostaContoAttivoNum(ContoCombo(), DescrizioneContoNum(ContoCombo()));
  Label_Incasso->setText(Edit_Incasso->text().trimmed().isEmpty()
                             ? QString()
                             : DescrizioneCodMov(Edit_Incasso->text()).trimmed());
  Label_Prelievo->setText(Edit_Prelievo->text().trimmed().isEmpty()
                              ? QString()
                              : DescrizioneCodMov(Edit_Prelievo->text()).trimmed());
}

// The same code may have another description under the new account, so both are looked up again.
void TFormSysDet::ComboBox_ContoChange() {
  AggiornaDescrizioniCodici();
}

void TFormSysDet::Button_TabCostClick() {
  QString scelto;
  ScegliDaTabella(QStringLiteral("Messaggi da stampare sullo \"Scontrino  Cortesia\""), QString(),
                  QStringLiteral("Tab_ScCortesia.tab"), scelto, -1, true, true, false,
                  Edit5->text());
  if (TabellaConfermata) Edit5->setText(scelto);
}

// No control holds the font, so the choice goes straight into nascosti_, from which Leggi starts.
// It is therefore saved with OK and lost on cancel like the rest.
void TFormSysDet::Button1Click() {
  QFontDialog dialogo(this);
  dialogo.setObjectName(QStringLiteral("FontDialog1"));
  QFont carattere(nascosti_.FontAnteprima.isEmpty() ? QStringLiteral("Courier")
                                                    : nascosti_.FontAnteprima);
  // A size of 0 or less leaves the default size of QFont, which does not accept such a value.
  if (nascosti_.DimFontAnteprima > 0) carattere.setPointSize(nascosti_.DimFontAnteprima);
  // The style is a sum of bits: 1 bold, 2 italic, 4 underlined, 8 struck out, so 5 is bold and
  // underlined. The same bits are put together after the choice.
  carattere.setBold(nascosti_.StileFontAnteprima & 1);
  carattere.setItalic(nascosti_.StileFontAnteprima & 2);
  carattere.setUnderline(nascosti_.StileFontAnteprima & 4);
  carattere.setStrikeOut(nascosti_.StileFontAnteprima & 8);
  dialogo.setCurrentFont(carattere);
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  const QFont scelto = dialogo.selectedFont();
  nascosti_.FontAnteprima = scelto.family();
  nascosti_.DimFontAnteprima = scelto.pointSize();
  nascosti_.StileFontAnteprima = (scelto.bold() ? 1 : 0) | (scelto.italic() ? 2 : 0) |
                                 (scelto.underline() ? 4 : 0) | (scelto.strikeOut() ? 8 : 0);
  Memo1->setFont(scelto);
}

void TFormSysDet::ButtonSelCartClick() {
  const QString cartella = platform::Porta().ScegliCartella(
      QStringLiteral("Cartella dove salvare e/o importare le vendite"), DirectoryEdit1->text());
  // An empty answer means that no folder was chosen, and the path in the box stays.
  if (!cartella.isEmpty()) DirectoryEdit1->setText(cartella);
}

// Changes the box and nothing else; the folder becomes the stored one with OK.
void TFormSysDet::Button_CartDefClick() {
  DirectoryEdit1->setText(CartellaScambio());
}

void TFormSysDet::ScriviFileRicerca() const {
  // The settings search of the program's global search: rebuilt when missing or older than the
  // program. A file that cannot be written is only a slower search next time.
  const QString percorso = PercorsoMemoCercaSys(2);
  if (percorso.isEmpty()) return;
  int stato = 0;
  ControllaDataFileSuPgm(percorso, stato);
  // Any state other than 1 leaves the present file as it is, so closing the window does not
  // rewrite it each time.
  if (stato != 1) return;
  QStringList righe;
  // A line holds the setting, the title of its page and a closing 4, set apart by bars: "Utente
  // Attivo   |   Gestione Utenti   |   4".
  for (const VoceRicercaParametri& v : IndiceRicerca())
    righe.append(v.testo + QStringLiteral("   |   ") + TitoloPaginaParametriEditor(v.pagina) +
                 QStringLiteral("   |   4"));
  platform::SalvaRigheTesto(percorso, righe);
}

// Opens the window for one editor kind. True means that OK was pressed and the settings were
// written; a refused access, a cancel and a failed write all give false.
bool ApriParametriEditor(int tipo) {
  if (!ControllaAccesso(17, true, true)) return false;
  TSaveContoAttivo conto;
  // The window switches the active account while it looks up codes, even on opening, so the
  // account is saved first and restored whether or not the user confirms.
  SalvaContoAttivo(conto);
  const int normalizzato = TipoEditorNormalizzato(tipo);
  // Loads the settings of this kind into the global ParametriEditor, which the window is then
  // filled from.
  CaricaParametriEditor(normalizzato);
  bool salvato = false;
  {
    // The inner block destroys the window, and with it its handlers, before the active account is
    // put back.
    TFormSysDet finestra(normalizzato, QApplication::activeWindow());
    QString caption;
    PrefissoCaption(CaptionParametriEditor(normalizzato), caption);
    finestra.setWindowTitle(caption);
    // Setting the box does not send clicked, so CheckBox27Click does not run and the help box is
    // set apart. Both come before MostraPagina, which passes the state of the box on with the help
    // text.
    finestra.CheckBox27->setChecked(HelpVisibileOk);
    finestra.RichEdit1->setVisible(HelpVisibileOk);
    finestra.Riempi(ParametriEditor, UtentiConPasswordOk);
    finestra.MostraPagina(10);
    platform::MostraModale(finestra);
    if (finestra.Confermato) {
      // The globals take the new values before they are written, so they hold for the running
      // program even when the write fails and the result is false.
      finestra.Leggi(ParametriEditor, UtentiConPasswordOk);
      salvato = SalvaParametriEditor(normalizzato);
    }
  }
  RipristinaContoAttivo(conto);
  return salvato;
}

}  // namespace qo
