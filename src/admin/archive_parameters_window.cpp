/*
 * Builds the options window from two static tables, one of pages and one of option rows, and moves
 * values between the controls and a REC_DATILOC through the accessor held in each row. The
 * constructor creates the controls and files them by row name; CaricaValori then fills them, and
 * LeggiValori reads them back over a copy of the loaded values. A click that may change what is
 * shown leads to AggiornaVisibilita, which reads the controls again and hides or shows whole rows.
 * The same row table feeds the search index and the help numbers. The registry's options are not
 * written here: the caller stores them after an OK.
 */
#include "admin/archive_parameters_window.h"

#include "admin/settings_search.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "office/office_windows.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/registry_printing.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/table_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <variant>
#include <vector>

namespace qo {

namespace {

// One page of the window and its node in the tree. The code links the two and also serves the
// search index and the help texts; scheda becomes the object name of the page widget, while titolo
// is the full path shown above the page.
struct ParArcPagina {
  int codice;
  const char* scheda;
  const char* nodo;
  int genitore;  // code of the parent node, 0 for a top node
  const char* titolo;
  const char* help;
};

// The order here is the order in the tree, so 30 stands before 20 on purpose of display, not of
// number. A parent must come before its children: CostruisciAlbero looks it up among the nodes
// already made, and a child met too early would become a top node.
const ParArcPagina ParArcPagine[] = {
    {10, "10-Automat", "Automatismi", 0, "Automatismi", "utilita/parametri/arch_automatismi.html"},
    {11, "11-Auto-Contr", "Controllo", 10, "Automatismi -> Controllo",
     "utilita/parametri/arch_controllo.html"},
    {12, "12-Auto-Ord", "Ordinamento", 10, "Automatismi -> Ordinamento",
     "utilita/parametri/arch_ordinamento.html"},
    {30, "30-Gestire", "Gestire", 0, "Gestire", "utilita/parametri/arch_gestire.html"},
    {20, "20-Personal", "Personalizza", 0, "Personalizza",
     "utilita/parametri/arch_personalizza.html"},
    {21, "21-Pers-Arch", "Archivi", 20, "Personalizza -> Archivi",
     "utilita/parametri/arch_archivi.html"},
    {22, "22-Pers-Ric", "Ricerca", 20, "Personalizza -> Ricerca",
     "utilita/parametri/arch_ricerca.html"},
};

// An unknown code gives nullptr, which the title and help functions below turn into an empty
// string.
const ParArcPagina* ParArcTrovaPagina(int codice) {
  for (const ParArcPagina& p : ParArcPagine)
    if (p.codice == codice) return &p;
  return nullptr;
}

// The kind fixes both the widget and the type behind the accessor: Flag and RadioTipo use a bool,
// Reale a double, Testo a QString, Pulsante nothing and the others a 32-bit integer. Campo and
// CampoNessuno store a field number taken from the entry's data, whereas Combo and Radio store the
// position itself. A new kind needs a case in the constructor, in CaricaValori and in LeggiValori.
enum class ParArcTipo {
  Flag,
  Numero,
  Reale,
  Testo,
  Campo,
  CampoNessuno,
  Radio,
  RadioTipo,
  Combo,
  Pulsante
};

using ParArcAccesso =
    std::variant<std::monostate, bool& (*)(REC_DATILOC&), std::int32_t& (*)(REC_DATILOC&),
                 double& (*)(REC_DATILOC&), QString& (*)(REC_DATILOC&)>;

// The unary plus turns the lambda into a plain function pointer, whose type selects the
// alternative of ParArcAccesso. The parentheses around d.m make decltype(auto) return a reference,
// so one accessor serves for both reading and writing; it works for array elements too, such as
// VisPagInsAnagOk[1].
#define QO_PARARC(m) +[](REC_DATILOC& d) -> decltype(auto) { return (d.m); }

// One option of the window. nome is the object name of the control and its key in controlli_, so
// it must be unique in the table. The texts are decoded as UTF-8 when the control is built.
struct ParArcRiga {
  int pagina;
  ParArcTipo tipo;
  const char* nome;
  const char* etichetta;
  // Must hold the type that the kind expects: std::get throws on a mismatch when the values are
  // loaded. Buttons leave it empty, and the load and read loops skip them.
  ParArcAccesso valore;
  // Points at the flag that shows or hides the row; null means that the row is shown whatever the
  // other options are.
  bool VisibilitaParametriArchivio::*visibile = nullptr;
  QStringList voci = {};
  // The two limits are used for the Numero kind alone; in rows of other kinds they are
  // placeholders that let gruppo be given after them.
  int minimo = 0;
  int massimo = 99;
  // Neighbouring rows of a page with the same text share one group box; null puts the row directly
  // on the page.
  const char* gruppo = nullptr;
};

using V = VisibilitaParametriArchivio;

// The order of the rows is the order on the page and also the numbering of the help texts, so a
// row inserted in the middle shifts the help number of all rows after it. The static vector is
// built once and never changed, which keeps the addresses used by ParArcNumeroHelp valid.
const std::vector<ParArcRiga>& ParArcRighe() {
  static const std::vector<ParArcRiga> r = {
      {10, ParArcTipo::Flag, "InserCodAutoOk",
       "Proporre un codice numerico in modo automatico durante l'inserimento",
       QO_PARARC(InserCodAutoOk)},
      {10, ParArcTipo::Campo, "NUMC_CODICE_AUT", "Campo su cui proporre il codice numerico",
       QO_PARARC(NUMC_CODICE_AUT), &V::codiceAuto},
      {10,
       ParArcTipo::Numero,
       "LUNG_CODICE_AUT",
       "Lunghezza in caratteri del codice numerico",
       QO_PARARC(LUNG_CODICE_AUT),
       &V::codiceAuto,
       {},
       1,
       99},
      {10, ParArcTipo::Flag, "CodiceNumProgOk", "Utilizzare un determinato progressivo",
       QO_PARARC(CodiceNumProgOk), &V::codiceAuto},
      {10, ParArcTipo::Reale, "Ultm_NumProg", "Progressivo", QO_PARARC(Ultm_NumProg),
       &V::progressivo},
      {10, ParArcTipo::Flag, "InsCodBarAutoOk",
       "Proporre un codice a barre in modo automatico durante l'inserimento",
       QO_PARARC(InsCodBarAutoOk)},
      {10, ParArcTipo::Campo, "NumCCodBarAuto", "Campo su cui proporre il codice numerico",
       QO_PARARC(NumCCodBarAuto), &V::codiceBarre},
      {10, ParArcTipo::Reale, "UltimoCodBar", "Progressivo codice a barre (8/13 cifre)",
       QO_PARARC(UltimoCodBar), &V::codiceBarre},
      {10, ParArcTipo::Flag, "AggiornareCapOk",
       "Introdurre CAP Provincia e Regione in modo automatico", QO_PARARC(AggiornareCapOk),
       &V::cap},
      {10, ParArcTipo::Flag, "AggiornareTabOk",
       "Aggiornare in modo automatico la Tabella relativa al campo ", QO_PARARC(AggiornareTabOk)},
      {10, ParArcTipo::Flag, "CampoBarra100_Ok",
       "Visualizzare una \"Barra\" in % legata ad un determinato campo",
       QO_PARARC(CampoBarra100_Ok)},
      {10, ParArcTipo::Campo, "CampoBarra100", "Campo su cui proporre il codice numerico",
       QO_PARARC(CampoBarra100), &V::campoBarra},

      {11, ParArcTipo::Flag, "ContrDuplInserOk",
       "Controllare elemento duplicato durante l'inserimento", QO_PARARC(ContrDuplInserOk)},
      {11, ParArcTipo::Flag, "ContrDuplFinalOk", "Controllare campo duplicato a fine inserimento",
       QO_PARARC(ContrDuplFinalOk)},
      {11, ParArcTipo::Campo, "CAMPO_EL_CONTR1",
       "Campo Principale da controllare per evitare duplicati", QO_PARARC(CAMPO_EL_CONTR1),
       &V::campiDuplicati},
      {11, ParArcTipo::CampoNessuno, "CAMPO_EL_CONTR2",
       "Eventuale campo secondario da controllare per evitare i duplicati",
       QO_PARARC(CAMPO_EL_CONTR2), &V::campiDuplicati},
      {11, ParArcTipo::Pulsante, "Button_DtFisc", "Dati Fiscali", {}, &V::datiFiscali},
      {11, ParArcTipo::Flag, "ControllarePivaOk", "Controllare la Partita IVA",
       QO_PARARC(ControllarePivaOk), &V::piva},
      {11, ParArcTipo::Flag, "ControllareCFisOk", "Controllare il Codice Fiscale",
       QO_PARARC(ControllareCFisOk), &V::codFisc},
      {11, ParArcTipo::Flag, "CheckBox_Scad", "Controllo campo scadenza", QO_PARARC(GestScadenzaOk),
       &V::scadenza},
      {11,
       ParArcTipo::Numero,
       "ggAvvisoScadenza",
       "gg prima",
       QO_PARARC(ggAvvisoScadenza),
       &V::giorniScadenza,
       {},
       0,
       999},
      {11, ParArcTipo::Flag, "SegnErrIndEmailOk", "Segnalare l’assenza dell’indirizzo Email",
       QO_PARARC(SegnErrIndEmailOk), &V::email},

      {12,
       ParArcTipo::Radio,
       "RadioGroup1",
       " Tipo di ordinamento dell'archivio  ",
       QO_PARARC(TP_ORDINA_AUTO),
       nullptr,
       {QStringLiteral("nessuno"), QStringLiteral("in modo automatico all'avvio del programma")}},
      {12, ParArcTipo::Campo, "N1CAMPO_ORDINA",
       "Primo campo rispetto a cui ordinare:", QO_PARARC(N1CAMPO_ORDINA), &V::campiOrdina},
      {12, ParArcTipo::Campo, "N2CAMPO_ORDINA", "Eventuale secondo campo rispetto a cui ordinare:",
       QO_PARARC(N2CAMPO_ORDINA), &V::campiOrdina},
      {12, ParArcTipo::Flag, "ORDINA_CRESCENTE_OK", "Ordinamento crescente",
       QO_PARARC(ORDINA_CRESCENTE_OK), &V::campiOrdina},

      {20, ParArcTipo::Pulsante, "Button1", "Modifica", {}, nullptr, {}, 0, 0, " Etichette "},
      {20, ParArcTipo::Pulsante, "Button2", "Modifica Moduli", {}},
      {20, ParArcTipo::Pulsante, "Button3", "Modelli Lettere", {}},
      {20, ParArcTipo::Flag, "VisCommTabAnaOk",
       "Visualizzare il commento nelle righe dell'anagrafica", QO_PARARC(VisCommTabAnaOk)},
      {20, ParArcTipo::Radio, "RadioGroup_Cart",
       " Il nome della cartella associata all'elemento deve essere uguale al suo campo ... ",
       QO_PARARC(TpGestCartInCampo)},
      {20,
       ParArcTipo::Radio,
       "RadioGroup2",
       " Visualizzare gli avvisi delle note ",
       QO_PARARC(TpVisMessNote),
       &V::note,
       {QStringLiteral("No"), QStringLiteral("Si visualizzando le note"),
        QStringLiteral("Si visualizzando un messaggio"),
        QStringLiteral("Si confermando la lettura dell'avviso")}},

      {21,
       ParArcTipo::Testo,
       "NomeFArchivio7",
       "Nome visualizzato",
       QO_PARARC(NomeFArchivio7),
       nullptr,
       {},
       0,
       0,
       " Archivio "},
      {21,
       ParArcTipo::Testo,
       "NomeElementi2p",
       "Nome elementi (plurale)",
       QO_PARARC(NomeElementi2p),
       nullptr,
       {},
       0,
       0,
       " Archivio "},
      {21,
       ParArcTipo::Testo,
       "NomeElemento1s",
       "Nome elemento (singolare)",
       QO_PARARC(NomeElemento1s),
       nullptr,
       {},
       0,
       0,
       " Archivio "},
      {21, ParArcTipo::Flag, "GestNomiPagInsAnagOk", "Visualizzare i campi su schede aggiuntive",
       QO_PARARC(GestNomiPagInsAnagOk)},
      {21,
       ParArcTipo::Flag,
       "VisPagInsAnagOk1",
       "1",
       QO_PARARC(VisPagInsAnagOk[1]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Testo,
       "NomiPagInsAnag1",
       "",
       QO_PARARC(NomiPagInsAnag[1]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Flag,
       "VisPagInsAnagOk2",
       "2",
       QO_PARARC(VisPagInsAnagOk[2]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Testo,
       "NomiPagInsAnag2",
       "",
       QO_PARARC(NomiPagInsAnag[2]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Flag,
       "VisPagInsAnagOk3",
       "3",
       QO_PARARC(VisPagInsAnagOk[3]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Testo,
       "NomiPagInsAnag3",
       "",
       QO_PARARC(NomiPagInsAnag[3]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Flag,
       "VisPagInsAnagOk4",
       "4",
       QO_PARARC(VisPagInsAnagOk[4]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Testo,
       "NomiPagInsAnag4",
       "",
       QO_PARARC(NomiPagInsAnag[4]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Flag,
       "VisPagInsAnagOk5",
       "5",
       QO_PARARC(VisPagInsAnagOk[5]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Testo,
       "NomiPagInsAnag5",
       "",
       QO_PARARC(NomiPagInsAnag[5]),
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::Pulsante,
       "Button4",
       "Default",
       {},
       &V::pagineAggiuntive,
       {},
       0,
       0,
       " Nome delle schede aggiuntive "},
      {21,
       ParArcTipo::RadioTipo,
       "RadioGroup_Tipo",
       " Archivio di tipo ... ",
       QO_PARARC(TipoArchArticoliOk),
       &V::tipoArchivio,
       {QStringLiteral("Prodotti"), QStringLiteral("Clienti/Fornitori")}},

      {22,
       ParArcTipo::Numero,
       "NumElemRicerca",
       "Mostra solo i primi o gli ultimi N. elementi",
       QO_PARARC(NumElemRicerca),
       nullptr,
       {},
       0,
       9999999,
       " Ricerca "},
      {22,
       ParArcTipo::Flag,
       "RicercaInversaOk",
       "ordina in senso inverso",
       QO_PARARC(RicercaInversaOk),
       nullptr,
       {},
       0,
       0,
       " Ricerca "},
      {22, ParArcTipo::Flag, "ParGestireRicercaRapidaOk", "Attiva la \"Ricerca Rapida\"",
       QO_PARARC(ParGestireRicercaRapidaOk), &V::ricercaRapida},
      {22, ParArcTipo::Testo, "StrRicercaRapida", "utilizza il filtro caratteri ",
       QO_PARARC(StrRicercaRapida), &V::filtroRapida},
      {22, ParArcTipo::Flag, "ChiediTabRicRapidaOk", "chiedi filtro",
       QO_PARARC(ChiediTabRicRapidaOk), &V::filtroRapida},
      {22, ParArcTipo::Flag, "RicSoloLettNumAttOk",
       "Nella \"Ricerca\" considerare solo le lettere e i numeri", QO_PARARC(RicSoloLettNumAttOk)},
      {22, ParArcTipo::Flag, "RicCodBarre_PesoOk",
       "Consentire la ricerca dei Codici a Barre con il \"Peso\"", QO_PARARC(RicCodBarre_PesoOk),
       &V::peso},
      {22, ParArcTipo::Testo, "ListaRicCodBarre_Peso",
       "Lista parti iniziali dei codici con \"Peso\"", QO_PARARC(ListaRicCodBarre_Peso),
       &V::datiPeso},
      {22,
       ParArcTipo::Combo,
       "ComboBox_CBpeso2",
       "Cifre decimali nella decodifica del \"Peso\"",
       QO_PARARC(DecimCodBarre_Peso),
       &V::datiPeso,
       {QStringLiteral("Non decodificare il \"Peso\""),
        QStringLiteral("Nessuna cifra decimale (es 5)"),
        QStringLiteral("Una cifra decimale (es 5,1)"),
        QStringLiteral("Due cifre decimali (es 5,12)"),
        QStringLiteral("Tre cifre decimali (es 5,123)")}},
      {22, ParArcTipo::Flag, "RicGruppiNeiDocOk",
       "Utilizza la \"Ricerca per Gruppi\" nel dettaglio dei documenti",
       QO_PARARC(RicGruppiNeiDocOk), &V::gruppiDoc},
      {22, ParArcTipo::Flag, "DecodCatInRicOk", "Decodificare le \"Categorie\" nella ricerca",
       QO_PARARC(DecodCatInRicOk)},

      {30, ParArcTipo::Flag, "GestFotoOk", "Gestire le foto degli elementi", QO_PARARC(GestFotoOk)},
      {30, ParArcTipo::Flag, "GestColoreOk", "Gestire il colore dello sfondo nell'anagrafica",
       QO_PARARC(GestColoreOk), &V::colore},
      {30, ParArcTipo::Flag, "ListaCodArtForSulCampoOk",
       "Usare una lista di codici sul campo \"Cod. Art. Fornitore\"",
       QO_PARARC(ListaCodArtForSulCampoOk)},
      {30,
       ParArcTipo::Numero,
       "SpinEdit4",
       "N. campi \"Cod. Art. Fornitore\"",
       QO_PARARC(NumCodFornit),
       &V::numCodFornit,
       {},
       1,
       99},
      {30,
       ParArcTipo::Numero,
       "PasCodFornit",
       "passo fra i codici",
       QO_PARARC(PasCodFornit),
       &V::pasCodFornit,
       {},
       0,
       99},
      {30,
       ParArcTipo::Numero,
       "NumDescrDoc",
       "N. di campi descrizione utilizzati",
       QO_PARARC(NumDescrDoc),
       nullptr,
       {},
       0,
       99},
      {30,
       ParArcTipo::Numero,
       "NumPrezziAgg",
       "N. di \"Prezzi\" aggiuntivi",
       QO_PARARC(NumPrezziAgg),
       nullptr,
       {},
       0,
       999},
      {30,
       ParArcTipo::Numero,
       "NumEsenzConai",
       "N. di campi % esenzione CONAI",
       QO_PARARC(NumEsenzConai),
       &V::conai,
       {},
       0,
       99},
  };
  return r;
}

#undef QO_PARARC

// The help-text number of a row: its place in the table, from 1.
int ParArcNumeroHelp(const ParArcRiga& riga) {
  // The subtraction needs a reference to the element inside the table; a copy of the row would
  // give a meaningless number. InserCodAutoOk, the first row, gives 1.
  return int(&riga - ParArcRighe().data()) + 1;
}

// The entry's data is the field number, so a lookup with findData does not depend on the optional
// first entry: field 3 sits at position 2 in a plain list and at position 3 after the "none"
// entry, whose data is 0.
void ParArcRiempiCampi(QComboBox* combo, const QStringList& voci, bool nessuno) {
  combo->clear();
  if (nessuno) combo->addItem(VoceNessunCampo, 0);
  for (int i = 0; i < voci.size(); ++i) combo->addItem(voci[i], i + 1);
}

// Help texts of the pages: this number plus the page code.
constexpr int NumeroHelpPaginaParametri = 100;

// State of the option-search memo file for the run: 0 not settled, 1 to rewrite, 2 done.
int ParArcStatoMemo = 0;

}  // namespace

// Puts the memo state back to not settled, so that the next closing of the window checks the file
// again.
void AzzeraStatoParametriArchivio() {
  ParArcStatoMemo = 0;
}

QString TitoloPaginaParametriArchivio(int codice) {
  const ParArcPagina* p = ParArcTrovaPagina(codice);
  return p ? QString::fromUtf8(p->titolo) : QString();
}

QString HelpPaginaParametriArchivio(int codice) {
  const ParArcPagina* p = ParArcTrovaPagina(codice);
  return p ? QString::fromUtf8(p->help) : QString();
}

// Creates the controls but loads no option values: CaricaValori has to run before the window is
// shown. The registry must not be null, since its name and options are read directly here, and it
// must outlive the window, which keeps the pointer. The facts are read this one time and do not
// follow later changes of the registry.
TFormSysArc::TFormSysArc(RecArchivio* archivio, QWidget* genitore)
    : FinestraModale(genitore, "TFormSysArc", QStringLiteral("Parametri Archivio")),
      archivio_(archivio),
      fatti_(LeggiFattiParametriArchivio(archivio)) {
  using platform::CreaControllo;
  MantieniGeometria();
  setMinimumWidth(555);
  const QString nomeArchivio = NomeVisArchivio(archivio);
  setWindowTitle(PrefissoFinestre + QStringLiteral("Parametri Archivio ") + nomeArchivio);
  const QStringList campi = VociCampiParametriArchivio(archivio);

  TreeView1 = CreaControllo<QTreeWidget>(this, "TreeView1");
  TreeView1->setHeaderLabel(QStringLiteral("Gruppi"));
  Edit_Cerca = CreaControllo<QLineEdit>(this, "Edit_Cerca");
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  ListBox_Cerca = CreaControllo<QListWidget>(this, "ListBox_Cerca");
  auto* etichettaCerca =
      CreaControllo<QLabel>(this, "Label_Cerca", QStringLiteral("Frase da ricercare"));
  auto* sinistra = new QWidget(this);
  platform::LayoutFinestra(sinistra, {TreeView1, etichettaCerca, Edit_Cerca, ListBox_Cerca});

  Label_cf = CreaControllo<QLabel>(this, "Label_cf");
  JvPageControl1 = CreaControllo<QStackedWidget>(this, "JvPageControl1");
  // Each page gets its own scroll area, so that a long list of rows does not force the window's
  // height.
  for (const ParArcPagina& p : ParArcPagine) {
    auto* area = new QScrollArea(JvPageControl1);
    area->setObjectName(QStringLiteral("TabSheet_%1").arg(p.codice));
    area->setWidgetResizable(true);
    auto* pagina = new QWidget(area);
    pagina->setObjectName(QString::fromUtf8(p.scheda));
    auto* colonna = new QVBoxLayout(pagina);
    QGroupBox* gruppo = nullptr;
    QVBoxLayout* colonnaGruppo = nullptr;
    QString nomeGruppo;
    // The whole table is walked for each page, so the pages may stand in the table in an order
    // other than that of the tree.
    for (const ParArcRiga& r : ParArcRighe()) {
      if (r.pagina != p.codice) continue;
      const QString etichetta = QString::fromUtf8(r.etichetta);
      const QString gruppoRiga = r.gruppo ? QString::fromUtf8(r.gruppo) : QString();
      // A change of group text closes the current box. On page 21 the three " Archivio " rows
      // share one box, the ungrouped GestNomiPagInsAnagOk closes it, and the next row opens the
      // box of the extra pages.
      if (gruppoRiga != nomeGruppo) {
        gruppo = nullptr;
        nomeGruppo = gruppoRiga;
        if (!gruppoRiga.isEmpty()) {
          gruppo = new QGroupBox(gruppoRiga, pagina);
          // AggiornaVisibilita recognises the group boxes by this prefix and the rows by "Riga_"
          // below; the names and the tests there must change together.
          gruppo->setObjectName(QStringLiteral("GroupBox_") + QString::fromUtf8(r.nome));
          colonnaGruppo = new QVBoxLayout(gruppo);
          colonna->addWidget(gruppo);
        }
      }
      QWidget* contenitore = gruppo ? static_cast<QWidget*>(gruppo) : pagina;
      // Control, label and any extra button share this parent widget, and it is the parent that is
      // hidden, so they disappear together.
      auto* riga = new QWidget(contenitore);
      riga->setObjectName(QStringLiteral("Riga_") + QString::fromUtf8(r.nome));
      auto* layoutRiga = new QHBoxLayout(riga);
      layoutRiga->setContentsMargins(0, 0, 0, 0);
      QWidget* controllo = nullptr;
      // Puts a label before the control. The label carries the same help number and event filter,
      // so the mouse over either one shows the same help; rows with an empty caption, such as the
      // page names, get no label.
      auto conEtichetta = [&](QWidget* c) {
        if (!etichetta.isEmpty()) {
          auto* l = new QLabel(etichetta, riga);
          l->setObjectName(QStringLiteral("Label_") + QString::fromUtf8(r.nome));
          l->setProperty("tagHelp", ParArcNumeroHelp(r));
          l->installEventFilter(this);
          layoutRiga->addWidget(l);
        }
        layoutRiga->addWidget(c, 1);
      };
      switch (r.tipo) {
        case ParArcTipo::Flag: {
          auto* c = CreaControllo<QCheckBox>(riga, r.nome, etichetta);
          // Uses clicked, which setChecked does not emit, so loading the values does not start a
          // refresh while other controls still hold old ones.
          connect(c, &QCheckBox::clicked, this, [this] { AggiornaVisibilita(); });
          layoutRiga->addWidget(c, 1);
          controllo = c;
          break;
        }
        case ParArcTipo::Numero: {
          auto* c = platform::CreaCasellaNumero(riga, r.nome, r.minimo, r.massimo);
          // Unlike clicked, valueChanged is also emitted by setValue; CaricaValori therefore
          // blocks the signals of this box while it loads.
          connect(c, &QSpinBox::valueChanged, this, [this] { AggiornaVisibilita(); });
          conEtichetta(c);
          controllo = c;
          break;
        }
        case ParArcTipo::Reale: {
          auto* c = CreaControllo<QDoubleSpinBox>(riga, r.nome);
          // A double is used for whole numbers here because a 13-digit barcode counter does not
          // fit a 32-bit integer, while a double holds integers of that size exactly.
          c->setDecimals(0);
          c->setRange(0, 9999999999999.0);
          conEtichetta(c);
          controllo = c;
          break;
        }
        case ParArcTipo::Testo: {
          auto* c = CreaControllo<QLineEdit>(riga, r.nome);
          conEtichetta(c);
          controllo = c;
          // The filter row gets a picker button. A null result leaves the text alone, whereas an
          // empty but non-null one clears it, so isNull must not be replaced by isEmpty.
          if (QByteArray(r.nome) == "StrRicercaRapida") {
            auto* scegli = CreaControllo<QPushButton>(riga, "Button_RicRap", QStringLiteral("..."));
            connect(scegli, &QPushButton::clicked, this, [this, c] {
              QString scelto;
              ScegliRicercaRapida(archivio_, c->text(), scelto);
              if (!scelto.isNull()) c->setText(scelto);
            });
            layoutRiga->addWidget(scegli);
          }
          break;
        }
        case ParArcTipo::Campo:
        case ParArcTipo::CampoNessuno:
        case ParArcTipo::Combo: {
          auto* c = CreaControllo<QComboBox>(riga, r.nome);
          if (r.tipo == ParArcTipo::Combo)
            c->addItems(r.voci);
          else
            ParArcRiempiCampi(c, campi, r.tipo == ParArcTipo::CampoNessuno);
          // activated comes from a choice by the person and not from setCurrentIndex, so loading
          // values does not change the help text.
          connect(c, &QComboBox::activated, this,
                  [this, n = ParArcNumeroHelp(r)] { MostraInfo(n); });
          conEtichetta(c);
          controllo = c;
          break;
        }
        case ParArcTipo::Radio:
        case ParArcTipo::RadioTipo: {
          auto* c = new platform::GruppoRadio(riga, r.nome, etichetta, r.voci);
          connect(c, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
          layoutRiga->addWidget(c, 1);
          controllo = c;
          break;
        }
        case ParArcTipo::Pulsante: {
          auto* c = CreaControllo<QPushButton>(riga, r.nome, etichetta);
          // This button is preceded by the name of the label file, which AggiornaEtichette fills
          // in; the stretch on the label pushes the button to the right.
          if (QByteArray(r.nome) == "Button1") {
            etichetteFile_ = CreaControllo<QLabel>(riga, "Label_Etichette");
            layoutRiga->addWidget(etichetteFile_, 1);
          }
          layoutRiga->addWidget(c);
          if (QByteArray(r.nome) != "Button1") layoutRiga->addStretch(1);
          controllo = c;
          break;
        }
      }
      controllo->setProperty("tagHelp", ParArcNumeroHelp(r));
      controllo->installEventFilter(this);
      // From here on the control is found by its row name through Controllo. A second row with the
      // same name would replace this entry, and the first control would no longer be loaded or
      // read.
      controlli_[QString::fromUtf8(r.nome)] = controllo;
      (gruppo ? colonnaGruppo : colonna)->addWidget(riga);
      // Adds the file name under the first row of the archive group. It uses the group box
      // directly, so this row must keep a group in the table.
      if (QByteArray(r.nome) == "NomeFArchivio7") {
        auto* file = CreaControllo<QLabel>(gruppo, "Label_NomeArch",
                                           QStringLiteral("File: ") + archivio->NOME_ARCH7);
        colonnaGruppo->addWidget(file);
      }
    }
    colonna->addStretch(1);
    area->setWidget(pagina);
    JvPageControl1->addWidget(area);
    pagine_[p.codice] = area;
  }

  // Captions that depend on the registry.
  if (auto* tab = qobject_cast<QCheckBox*>(Controllo(QStringLiteral("AggiornareTabOk"))))
    tab->setText(tab->text() + QLatin1Char('"') + LeggiNomeCampoNum(archivio, 1) +
                 QLatin1Char('"'));
  // The table leaves the items of this group empty because they depend on the registry. They have
  // to be set before CaricaValori, which selects one by its position.
  if (auto* cart =
          qobject_cast<platform::GruppoRadio*>(Controllo(QStringLiteral("RadioGroup_Cart"))))
    cart->ImpostaVoci(
        VociCartellaElemento(ArticoliPerParametri(fatti_, archivio->DAT), NomeElementoArticoli()));
  // The tooltip shows the help number of the row: NUMC_CODICE_AUT, the second row of the table,
  // gets " §2".
  for (const char* nome : {"RadioGroup1", "RadioGroup2", "RadioGroup_Cart", "NUMC_CODICE_AUT",
                           "NumCCodBarAuto", "CampoBarra100", "CAMPO_EL_CONTR1", "CAMPO_EL_CONTR2",
                           "N1CAMPO_ORDINA", "N2CAMPO_ORDINA"}) {
    QWidget* c = Controllo(QString::fromLatin1(nome));
    if (c) c->setToolTip(QStringLiteral(" §") + c->property("tagHelp").toString());
  }

  RichEdit1 = CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumHeight(110);
  // Lets eventFilter catch a double click on the help text; the "Help" label below is watched for
  // the same reason.
  RichEdit1->installEventFilter(this);
  auto* etichettaHelp = CreaControllo<QLabel>(this, "Label50", QStringLiteral("Help"));
  etichettaHelp->installEventFilter(this);
  CheckBox27 = CreaControllo<QCheckBox>(this, "CheckBox27");
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  auto* ingrandisci =
      CreaControllo<QPushButton>(this, "Button_Ingr", QStringLiteral("Ingrandisci"));
  auto* destra = new QWidget(this);
  platform::LayoutFinestra(
      destra, {Label_cf, JvPageControl1,
               platform::LayoutRiga({CheckBox27, etichettaHelp, platform::Elastico{}, ingrandisci}),
               RichEdit1});
  Splitter1 = CreaControllo<QSplitter>(this, "Splitter1");
  Splitter1->addWidget(sinistra);
  Splitter1->addWidget(destra);
  Splitter1->setStretchFactor(1, 1);

  auto* ok = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  auto* annulla = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  auto* help = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  Button_def2 = CreaControllo<QPushButton>(this, "Button_def2", QStringLiteral("Ripristina"));
  Button_def2->setToolTip(QStringLiteral("Ripristina tutti i parametri di default del programma"));
  Button_def2->setVisible(ComandiRiservatiOk);
  auto* bottoni = new QWidget(this);
  bottoni->setObjectName(QStringLiteral("Panel_Bottoni"));
  platform::LayoutFinestra(
      bottoni, {platform::LayoutRiga({Button_def2, platform::Elastico{}, ok, annulla, help})});
  ImpostaPannello(bottoni);
  platform::LayoutFinestra(this, {Splitter1, bottoni});
  resize(900, 640);

  connect(ok, &QPushButton::clicked, this, &TFormSysArc::BitBtn1Click);
  connect(annulla, &QPushButton::clicked, this, &TFormSysArc::BitBtn2Click);
  connect(help, &QPushButton::clicked, this, &TFormSysArc::BitBtn3Click);
  connect(Button_def2, &QPushButton::clicked, this, &TFormSysArc::Button_def2Click);
  connect(ingrandisci, &QPushButton::clicked, this, [] { ApriManualeCorrente(); });
  connect(CheckBox27, &QCheckBox::clicked, this, &TFormSysArc::CheckBox27Click);
  connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormSysArc::TreeView1Click);
  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormSysArc::Edit_CercaChange);
  connect(ListBox_Cerca, &QListWidget::itemClicked, this, &TFormSysArc::ListBox_CercaClick);
  // The row table holds no handlers, so the buttons are tied to their methods here by name. A
  // button row added to the table does nothing until it is listed here too.
  const std::pair<const char*, void (TFormSysArc::*)()> pulsanti[] = {
      {"Button1", &TFormSysArc::Button1Click},
      {"Button2", &TFormSysArc::Button2Click},
      {"Button3", &TFormSysArc::Button3Click},
      {"Button4", &TFormSysArc::Button4Click},
      {"Button_DtFisc", &TFormSysArc::Button_DtFiscClick}};
  for (const auto& [nome, metodo] : pulsanti)
    if (auto* b = qobject_cast<QPushButton*>(Controllo(QString::fromLatin1(nome))))
      connect(b, &QPushButton::clicked, this, metodo);

  // Opens the first page at once, so the pages, the title, the help box and its check box must
  // already exist.
  CostruisciAlbero();
  CheckBox27->setChecked(HelpVisibileOk);
  RichEdit1->setVisible(HelpVisibileOk);
}

// Gives nullptr for a name not in the table; callers test for it before they use the control.
QWidget* TFormSysArc::Controllo(const QString& nome) const {
  const auto it = controlli_.find(nome);
  return it == controlli_.end() ? nullptr : it->second;
}

void TFormSysArc::CostruisciAlbero() {
  TreeView1->clear();
  std::map<int, QTreeWidgetItem*> nodi;
  QTreeWidgetItem* scelto = nullptr;
  for (const ParArcPagina& p : ParArcPagine) {
    QTreeWidgetItem* nodo = p.genitore && nodi.count(p.genitore)
                                ? new QTreeWidgetItem(nodi[p.genitore])
                                : new QTreeWidgetItem(TreeView1);
    nodo->setText(0, QString::fromUtf8(p.nodo));
    nodo->setData(0, Qt::UserRole, p.codice);
    nodi[p.codice] = nodo;
    // The window opens on "Personalizza", wherever that page stands in the table.
    if (p.codice == 20) scelto = nodo;
  }
  TreeView1->expandAll();
  if (scelto) {
    TreeView1->setCurrentItem(scelto);
    // Called directly because setCurrentItem does not emit itemClicked, and the page would
    // otherwise not follow the selection.
    TreeView1Click(scelto);
  }
}

// Fills the controls and makes these values the base that LeggiValori starts from. It is called at
// opening and again by "Ripristina", after which the options without a row also come from the
// defaults. Visibility is refreshed once, at the end, when the controls agree with each other.
void TFormSysArc::CaricaValori(const REC_DATILOC& valori) {
  caricati_ = valori;
  // The accessors return non-const references, so they need a copy that can be written to.
  REC_DATILOC v = valori;
  for (const ParArcRiga& r : ParArcRighe()) {
    QWidget* c = Controllo(QString::fromUtf8(r.nome));
    if (c == nullptr) continue;
    switch (r.tipo) {
      case ParArcTipo::Flag:
        static_cast<QCheckBox*>(c)->setChecked(std::get<bool& (*)(REC_DATILOC&)>(r.valore)(v));
        break;
      case ParArcTipo::Numero: {
        auto* s = static_cast<QSpinBox*>(c);
        // Without the block, setValue would call AggiornaVisibilita in the middle of the load,
        // with the later rows not yet filled. The spin box also brings the value into its limits:
        // a stored LUNG_CODICE_AUT of 0 is shown as 1.
        s->blockSignals(true);
        s->setValue(std::get<std::int32_t& (*)(REC_DATILOC&)>(r.valore)(v));
        s->blockSignals(false);
        break;
      }
      case ParArcTipo::Reale:
        static_cast<QDoubleSpinBox*>(c)->setValue(std::get<double& (*)(REC_DATILOC&)>(r.valore)(v));
        break;
      case ParArcTipo::Testo:
        static_cast<QLineEdit*>(c)->setText(std::get<QString& (*)(REC_DATILOC&)>(r.valore)(v));
        break;
      case ParArcTipo::Campo:
      case ParArcTipo::CampoNessuno: {
        auto* combo = static_cast<QComboBox*>(c);
        // findData gives -1 for a number that is not in the list, which leaves the combo box
        // without a choice. A 0 selects the "none" entry of CAMPO_EL_CONTR2 but selects nothing in
        // a Campo list.
        combo->setCurrentIndex(
            combo->findData(std::get<std::int32_t& (*)(REC_DATILOC&)>(r.valore)(v)));
        break;
      }
      case ParArcTipo::Combo:
        static_cast<QComboBox*>(c)->setCurrentIndex(
            std::get<std::int32_t& (*)(REC_DATILOC&)>(r.valore)(v));
        break;
      case ParArcTipo::Radio:
        static_cast<platform::GruppoRadio*>(c)->ImpostaItemIndex(
            std::get<std::int32_t& (*)(REC_DATILOC&)>(r.valore)(v));
        break;
      case ParArcTipo::RadioTipo:
        // The first item, "Prodotti", stands for true and the second for false; LeggiValori makes
        // the reverse step.
        static_cast<platform::GruppoRadio*>(c)->ImpostaItemIndex(
            std::get<bool& (*)(REC_DATILOC&)>(r.valore)(v) ? 0 : 1);
        break;
      case ParArcTipo::Pulsante:
        break;
    }
  }
  AggiornaEtichette();
  // Must come last, since it reads the values back from the controls.
  AggiornaVisibilita();
}

// Starts from the loaded values, so options that have no row pass through unchanged. Hidden rows
// are read as well: MemorizzaParametriArchivio decides which of them count. AggiornaVisibilita and
// the search also call it, so it must not change any control.
REC_DATILOC TFormSysArc::LeggiValori() const {
  REC_DATILOC v = caricati_;
  for (const ParArcRiga& r : ParArcRighe()) {
    QWidget* c = Controllo(QString::fromUtf8(r.nome));
    if (c == nullptr) continue;
    switch (r.tipo) {
      case ParArcTipo::Flag:
        std::get<bool& (*)(REC_DATILOC&)>(r.valore)(v) = static_cast<QCheckBox*>(c)->isChecked();
        break;
      case ParArcTipo::Numero:
        std::get<std::int32_t& (*)(REC_DATILOC&)>(r.valore)(v) = static_cast<QSpinBox*>(c)->value();
        break;
      case ParArcTipo::Reale:
        std::get<double& (*)(REC_DATILOC&)>(r.valore)(v) = static_cast<QDoubleSpinBox*>(c)->value();
        break;
      case ParArcTipo::Testo:
        std::get<QString& (*)(REC_DATILOC&)>(r.valore)(v) = static_cast<QLineEdit*>(c)->text();
        break;
      case ParArcTipo::Campo:
      case ParArcTipo::CampoNessuno: {
        // No field chosen (a stored index outside the list): the value stays as loaded.
        auto* combo = static_cast<QComboBox*>(c);
        // The "none" entry has a valid position and data 0, so choosing it does write 0.
        if (combo->currentIndex() >= 0)
          std::get<std::int32_t& (*)(REC_DATILOC&)>(r.valore)(v) = combo->currentData().toInt();
        break;
      }
      case ParArcTipo::Combo: {
        const int i = static_cast<QComboBox*>(c)->currentIndex();
        // With nothing selected the position is -1; writing it would replace the loaded option
        // with an invalid one.
        if (i >= 0) std::get<std::int32_t& (*)(REC_DATILOC&)>(r.valore)(v) = i;
        break;
      }
      case ParArcTipo::Radio: {
        const int i = static_cast<platform::GruppoRadio*>(c)->ItemIndex();
        if (i >= 0) std::get<std::int32_t& (*)(REC_DATILOC&)>(r.valore)(v) = i;
        break;
      }
      case ParArcTipo::RadioTipo: {
        const int i = static_cast<platform::GruppoRadio*>(c)->ItemIndex();
        if (i >= 0) std::get<bool& (*)(REC_DATILOC&)>(r.valore)(v) = i == 0;
        break;
      }
      case ParArcTipo::Pulsante:
        break;
    }
  }
  return v;
}

// Reads the name from the registry itself and not from the loaded values, because the label window
// can change it while this window is open.
void TFormSysArc::AggiornaEtichette() {
  if (etichetteFile_)
    etichetteFile_->setText(archivio_ ? archivio_->DAT.NomeFEtichetteArc : QString());
}

// Works out the visibility from what the controls hold now, saved or not. Hiding a row does not
// clear it, so its value is still there if the row is shown again before OK.
void TFormSysArc::AggiornaVisibilita() {
  const VisibilitaParametriArchivio vis = CalcolaVisibilitaParametri(fatti_, LeggiValori());
  for (const ParArcRiga& r : ParArcRighe()) {
    QWidget* c = Controllo(QString::fromUtf8(r.nome));
    if (c == nullptr || c->parentWidget() == nullptr) continue;
    c->parentWidget()->setVisible(r.visibile == nullptr || vis.*r.visibile);
  }
  // A group whose rows are all hidden is hidden with them.
  for (QGroupBox* g : findChildren<QGroupBox*>()) {
    if (!g->objectName().startsWith(QStringLiteral("GroupBox_"))) continue;
    bool qualcuna = false;
    // isHidden tells whether the row itself was hidden, whereas isVisible would be false for rows
    // of a page that is not on top and would hide their groups. Extra labels, such as the one with
    // the file name, lack the prefix and do not keep a group open.
    for (QWidget* w : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->objectName().startsWith(QStringLiteral("Riga_")) && !w->isHidden()) qualcuna = true;
    g->setVisible(qualcuna);
  }
}

// Shared by the tree and the search list. An unknown code returns false and leaves the page, the
// title and the help as they were. paginaHelp_ is what the "Help" button opens later.
bool TFormSysArc::AttivaPaginaCodice(int codice) {
  const auto it = pagine_.find(codice);
  if (it == pagine_.end()) return false;
  JvPageControl1->setCurrentWidget(it->second);
  Label_cf->setText(TitoloPaginaParametriArchivio(codice));
  paginaHelp_ = HelpPaginaParametriArchivio(codice);
  // The page's own help text follows the texts of the options.
  MostraInfo(NumeroHelpPaginaParametri + codice);
  return true;
}

// Looks up the code from the page on top; 0 means that none of the known pages is shown.
int TFormSysArc::PaginaAttiva() const {
  for (const auto& [codice, pagina] : pagine_)
    if (JvPageControl1->currentWidget() == pagina) return codice;
  return 0;
}

void TFormSysArc::TreeView1Click(QTreeWidgetItem* nodo) {
  if (nodo == nullptr) return;
  // AttivaPaginaCodice writes the full path first and the node's short text then replaces it: a
  // click on the tree shows "Controllo", while a search hit keeps "Automatismi -> Controllo".
  if (AttivaPaginaCodice(nodo->data(0, Qt::UserRole).toInt())) Label_cf->setText(nodo->text(0));
}

// Gives searchable texts, each joined to the code of its page. With pieno false the rows hidden at
// the moment are left out, so a search does not lead to an option that cannot be seen; with pieno
// true they are included, as the memo file needs them.
QStringList TFormSysArc::CostruisciIndiceCerca(bool pieno) const {
  QStringList indice;
  const VisibilitaParametriArchivio vis = CalcolaVisibilitaParametri(fatti_, LeggiValori());
  QString gruppoPreso;
  for (const ParArcRiga& r : ParArcRighe()) {
    if (!pieno && r.visibile && !(vis.*r.visibile)) continue;
    // The group title is added once, before its first row. The test stands after the visibility
    // check, so a group with all its rows hidden adds no title to the short index.
    if (r.gruppo && gruppoPreso != QString::fromUtf8(r.gruppo)) {
      gruppoPreso = QString::fromUtf8(r.gruppo);
      indice << RigaIndiceCerca(gruppoPreso, r.pagina);
    }
    QWidget* c = Controllo(QString::fromUtf8(r.nome));
    QString testo = QString::fromUtf8(r.etichetta);
    // The text on the widget is preferred to the one in the table because the constructor may have
    // completed it: the caption of AggiornareTabOk ends with the name of field 1.
    if (auto* casella = qobject_cast<QCheckBox*>(c)) testo = casella->text();
    if (auto* b = qobject_cast<QPushButton*>(c)) testo = b->text();
    // Leaves out empty captions and the one-character captions "1" to "5" of the extra pages.
    if (testo.trimmed().size() > 1) indice << RigaIndiceCerca(testo, r.pagina);
    // Radio items count as searchable texts when longer than three characters: "nessuno" is kept,
    // "No" is dropped.
    if (auto* g = qobject_cast<platform::GruppoRadio*>(c))
      for (const QString& voce : g->Voci())
        if (voce.size() > 3) indice << RigaIndiceCerca(voce, r.pagina);
  }
  return indice;
}

// The index is rebuilt at each change of the text, so it follows the options shown at that time.
// When CercaNellIndice returns false, the list stays as it was.
void TFormSysArc::Edit_CercaChange() {
  QStringList trovate;
  if (!CercaNellIndice(CostruisciIndiceCerca(false), Edit_Cerca->text(), trovate, interne_)) return;
  ListBox_Cerca->clear();
  ListBox_Cerca->addItems(trovate);
}

// The list shows the found texts and interne_ keeps the matching index rows in the same order, so
// the row number leads to the page code. The limits cover a click with no current row.
void TFormSysArc::ListBox_CercaClick() {
  const int i = ListBox_Cerca->currentRow();
  if (i < 0 || i >= interne_.size()) return;
  AttivaPaginaCodice(CodiceRigaIndiceCerca(interne_[i]));
}

// Loads nothing while the help is switched off. Rows use numbers from 1 up and pages use 100 plus
// their code, so page 21 has text 121; the row table must stay short of 110 entries to keep the
// two ranges apart.
void TFormSysArc::MostraInfo(int n) {
  if (!CheckBox27->isChecked()) return;
  CaricaInfoRtf(RichEdit1, true, objectName(), n);
}

// The choice is kept in a global, from which the constructor sets the box at the next opening.
void TFormSysArc::CheckBox27Click() {
  HelpVisibileOk = CheckBox27->isChecked();
  RichEdit1->setVisible(HelpVisibileOk);
}

// When the mouse enters a control or label with a help number, its text is shown; a double click
// on the help area opens the manual. The event is then passed on to the base class, so the
// controls still react as usual.
bool TFormSysArc::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::Enter) {
    const QVariant tag = oggetto->property("tagHelp");
    if (tag.isValid()) MostraInfo(tag.toInt());
  } else if (evento->type() == QEvent::MouseButtonDblClick &&
             (oggetto == RichEdit1 || oggetto->objectName() == QStringLiteral("Label50"))) {
    ApriManualeCorrente();
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Gives the left panel its remembered width, held between a quarter and a half of the window. With
// a window 900 wide, a remembered 100 becomes 225 and 600 becomes 450.
void TFormSysArc::FormShow() {
  const int larghezza = width();
  int pannello = LarghezzaPannelloAiuto;
  if (pannello < larghezza / 4) pannello = larghezza / 4;
  if (pannello > larghezza / 2) pannello = larghezza / 2;
  Splitter1->setSizes({pannello, larghezza - pannello});
}

// Runs for both OK and "Annulla", since accept and reject end here. It remembers the panel width,
// settles the search memo and closes the window.
void TFormSysArc::done(int risultato) {
  const QList<int> misure = Splitter1->sizes();
  // A panel collapsed to 0 is not remembered, so the last usable width is kept.
  if (!misure.isEmpty() && misure[0] > 0) LarghezzaPannelloAiuto = misure[0];
  // The help search's memo of this window, rewritten once per run when it is out of date.
  const QString memo = PercorsoMemoCercaSys(4);
  if (!ControllaDataFileSuPgm(memo, ParArcStatoMemo)) {
    QStringList righe;
    const QString separatore = QStringLiteral("   |   ");
    // The full index is written, hidden options included. A row of the file holds the option's
    // text, the title of its page and a fixed 3, split by the separator.
    for (const QString& riga : CostruisciIndiceCerca(true))
      righe << PrimoCampo(riga).trimmed() + separatore +
                   TitoloPaginaParametriArchivio(CodiceRigaIndiceCerca(riga)) + separatore +
                   QLatin1Char('3');
    QString errore;
    // The state becomes done on success alone. After a failed write the person is told, the window
    // still closes, and the file is checked again at the next closing.
    if (platform::SalvaRigheTesto(memo, righe, &errore))
      ParArcStatoMemo = 2;
    else
      ErroreConSuffisso(QStringLiteral("Impossibile salvare il file ") + memo,
                        QStringLiteral(": ") + errore);
  }
  FinestraModale::done(risultato);
}

// ParametriArchivio stores the values when ok is true, so it has to be set before the window
// closes; "Annulla" leaves it alone.
void TFormSysArc::BitBtn1Click() {
  ok = true;
  accept();
}

void TFormSysArc::BitBtn2Click() {
  reject();
}

void TFormSysArc::BitBtn3Click() {
  ApriHelp(paginaHelp_);
}

void TFormSysArc::Button_def2Click() {
  if (!Conferma(QStringLiteral("Confermi \"Ripristino\" parametri di default"))) return;
  // Shown for editing only: the options in memory change only with "OK".
  const REC_DATILOC predefiniti = DefaultParametriArchivio(archivio_, LeggiValori());
  // The same preparation as at opening: the highest code is asked for when the default counter is
  // empty, and PreparaParametriArchivio then unticks boxes whose field is missing.
  const double proposto = predefiniti.Ultm_NumProg < 0.1 ? ProgressivoProposto(archivio_) : 0.0;
  CaricaValori(PreparaParametriArchivio(archivio_, fatti_, predefiniti, proposto));
}

// The file name is read again once the call returns, as it may have changed there.
void TFormSysArc::Button1Click() {
  StampaEtichette(archivio_, false, false, nullptr, false, false, false);
  AggiornaEtichette();
}

void TFormSysArc::Button2Click() {
  StampaModuloArchivio(archivio_, false, false);
}

void TFormSysArc::Button3Click() {
  ApriLettereDocumenti(archivio_, false, false, false, false, false);
}

// Follows the type choice as edited, not as stored. setText and setChecked emit no clicked signal,
// and none is needed, because no row's visibility depends on the page names or their boxes.
void TFormSysArc::Button4Click() {
  const auto nomi = NomiPagineDefault(ArticoliPerParametri(fatti_, LeggiValori()), fatti_.tipo);
  for (int i = 1; i <= 5; ++i) {
    if (auto* e = qobject_cast<QLineEdit*>(Controllo(QStringLiteral("NomiPagInsAnag%1").arg(i))))
      e->setText(nomi[i]);
    if (auto* c = qobject_cast<QCheckBox*>(Controllo(QStringLiteral("VisPagInsAnagOk%1").arg(i))))
      c->setChecked(true);
  }
}

// The fiscal fields are worked out on a copy, and then just the two combo boxes are changed, so
// the choice can still be undone with "Annulla". A missing tax code field gives 0, which selects
// the "none" entry of the secondary list.
void TFormSysArc::Button_DtFiscClick() {
  REC_DATILOC v = LeggiValori();
  ImpostaCampiDuplicatiFiscali(archivio_, v);
  for (const char* nome : {"CAMPO_EL_CONTR1", "CAMPO_EL_CONTR2"}) {
    auto* combo = qobject_cast<QComboBox*>(Controllo(QString::fromLatin1(nome)));
    if (combo)
      combo->setCurrentIndex(
          combo->findData(QByteArray(nome).endsWith('1') ? v.CAMPO_EL_CONTR1 : v.CAMPO_EL_CONTR2));
  }
}

}  // namespace qo
