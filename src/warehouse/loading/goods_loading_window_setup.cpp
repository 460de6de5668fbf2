/*
 * Wires the commands of the loading window to the row, entry and update routines, prepares the
 * window for an opening and carries its options over to the next one. CreaComandi creates the
 * actions under fixed object names; PreparaFinestraCarico later finds some of them by name, so it
 * has to run after it. The remembered options go from the saved values into the check boxes when
 * the window is prepared and back again in SalvaOpzioniCarico. Commands that change rows in bulk
 * finish with AggiornaPannelli, which brings the panels and the enabled commands into line with
 * the grid.
 */
#include "warehouse/loading/goods_loading_window_setup.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/user_archives.h"
#include "registry/windows/categories.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/selection_list.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/installed_services.h"
#include "warehouse/loading/goods_loading_entry.h"
#include "warehouse/loading/goods_loading_rows.h"
#include "warehouse/loading/goods_loading_update.h"
#include "warehouse/loading/goods_loading_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

namespace qo {

// Remembered between openings: SalvaOpzioniCarico takes it from CheckBox_AggQta and
// PreparaFinestraCarico puts it back there.
bool CaricoAggiornaQtaScOk = false;
// The recalculation mode remembered between openings, coded as StatoCarico::ModoRicalcoloImporto
// (0 off to 3). The state of a window holds its own copy, refreshed from the controls before rows
// are recalculated or posted.
int CaricoModoRicalcoloImporto = 0;

// Puts back the two values defined here, both to "off". The other remembered options are defined
// elsewhere and keep their values. A window already open is not touched, since its controls and
// state hold copies.
void AzzeraStatoCaricoProdotti() {
  CaricoAggiornaQtaScOk = false;
  CaricoModoRicalcoloImporto = 0;
}

namespace {

// A menu item with its object name, caption, shortcut and command.
constexpr auto VoceCarico = &platform::VoceMenu;

// The category window of a kind; afterwards, when the category settings changed, the titles
// and captions rewritten and the panels refreshed.
void CategorieCarico(FinestraCarico& f, int tipo) {
  // The change is detected from the counter and not from a result of the category window: if it
  // reads 7 before and 7 after, nothing was edited and the titles stay; at 8 they are rewritten.
  const int prima = ContatoreCategorie;
  PersonalizzaCategorie(tipo);
  if (ContatoreCategorie == prima) return;
  f.ScriviTitoli();
  f.ImpostaLarghezzeColonne();
  f.AggiornaPannelli();
}

// Every article whose code is in a used row selected; the catalogue of the selection.
void CatalogoFotoCarico(FinestraCarico& f) {
  // Without an articles archive there is nothing to select, and a is dereferenced just below.
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  // The old selection is dropped first; otherwise articles selected earlier would appear in the
  // catalogue beside those of this load.
  ImpostaSelezioneTutti(a->PE, false);
  int scelti = 0;
  // The count is the number of the last used row, gaps included: with rows 1 and 4 filled it is 4,
  // so rows 2 and 3 are visited too and the blank code test below passes over them.
  const int usate = ContaRigheUsate(f);
  for (int r = 1; r <= usate; ++r) {
    const QString codice = f.Griglia()->Cella(f.Col(CkCodice), r).trimmed();
    if (codice.isEmpty()) continue;
    // A code not in the archive is passed over without a message. An article on two rows is marked
    // twice with no effect on the selection, but counted twice; that does no harm because scelti
    // is only compared with 0.
    if (ELEM* e = CercaArticoloCodice(codice, 1)) {
      e->ValidoSel = true;
      e->ValidoGrd = true;
      ++scelti;
    }
  }
  a->PElemtr = a->PE;
  // With no article found the catalogue is not opened, so the command ends silently on an empty
  // grid or on one holding just unknown codes.
  if (scelti > 0) SelezioneMultiplaElenco(a, false);
}

}  // namespace

// Creates the menu bar's menus and the popup menu, then connects the tool buttons, the option
// controls and the category labels. The grid and those controls are dereferenced here, so they
// must have been created before the call. f and g are references to the window and its grid, not
// local objects: the commands capture them and run long after this method has returned.
void FinestraCarico::CreaComandi(QMenuBar* barra) {
  FinestraCarico& f = *this;
  platform::Griglia& g = *JvSg;

  QMenu* file = barra->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  // The second argument becomes the action's object name, which findChild uses elsewhere to reach
  // it. The names are used as they stand, odd ones included; renaming one here means renaming it
  // at its lookups too.
  VoceCarico(file, "ImportaOrdine1", QStringLiteral("Importa Dati"), "Ctrl+I",
             [&f] { ImportaRigheCarico(f); });
  VoceCarico(file, "ParametriImportaDati1", QStringLiteral("Parametri Importa Dati"), nullptr,
             [] { ParametriImportaRigheCarico(); });
  file->addSeparator();
  VoceCarico(file, "Stampa1", QStringLiteral("&Stampa"), "F4", [&f] { StampaCarico(f); });
  VoceCarico(file, "StampaEtichette1", QStringLiteral("Stampa Etichette"), "F11",
             [&f] { StampaEtichetteCarico(f); });
  file->addSeparator();
  VoceCarico(file, "AggiornaMagazzino1", QStringLiteral("&Aggiorna Magazzino"), nullptr,
             [this] { AggiornaMagazzinoClick(false); });
  VoceCarico(file, "AggiornaedEsci1", QStringLiteral("Aggiorna ed Esci"), nullptr,
             [this] { AggiornaMagazzinoClick(true); });
  VoceCarico(file, "Sospendi1", QStringLiteral("Sospendi"), nullptr, [this] { SospendiClick(); });
  VoceCarico(file, "AnnullaedEsci1", QStringLiteral("&Esci"), nullptr, [this] { EsciClick(); });

  QMenu* righe = barra->addMenu(QStringLiteral("&Righe"));
  righe->setObjectName(QStringLiteral("Righe1"));
  // One routine serves this item and the next: false replaces the contents of the chosen list,
  // true appends to them.
  VoceCarico(righe, "Copiaarticolisu1", QStringLiteral("Copia tutte le righe su"), nullptr,
             [&f] { ScegliFileLista(f, false); });
  VoceCarico(righe, "Aggiungisu1", QStringLiteral("Aggiungi tutte le righe su"), nullptr,
             [&f] { ScegliFileLista(f, true); });
  VoceCarico(righe, "Copiada1", QStringLiteral("Incolla da"), nullptr,
             [&f] { IncollaListaArticoli(f); });
  righe->addSeparator();
  VoceCarico(righe, "Inserisciriga1", QStringLiteral("Inserisci riga"), nullptr,
             [&f] { InserisciRiga(f); });
  VoceCarico(righe, "Cancella1", QStringLiteral("Cancella riga"), nullptr,
             [&f] { CancellaRiga(f); });
  VoceCarico(righe, "Azzera1", QStringLiteral("Azzera tutto"), nullptr,
             [this] { AzzeraTuttoClick(); });
  VoceCarico(righe, "Compattarighe1", QStringLiteral("Compatta righe"), nullptr,
             [this] { CompattaRigheClick(); });
  VoceCarico(righe, "Modificadaticolonna1", QStringLiteral("Modifica dati colonna"), nullptr,
             [this] { ModificaDatiColonnaClick(); });
  VoceCarico(righe, "abelladelleDescrizioni1", QStringLiteral("Tabella delle Descrizioni"),
             "Ctrl+T", [this] { TabellaDescrizioniClick(); });
  righe->addSeparator();
  VoceCarico(righe, "InvertiQuantit1", QStringLiteral("Inverti Quantità"), nullptr,
             [&f] { InvertiQuantita(f); });
  VoceCarico(righe, "SommaQuantitAttuale1", QStringLiteral("Somma la \"Quantità Attuale\""),
             nullptr, [&f] { SommaQuantitaAttuale(f, 1); });
  // The same routine as the item above with the sign reversed: 1 adds the quantity in stock to the
  // row's, -1 takes it away, which turns a counted quantity into a difference from stock.
  VoceCarico(righe, "SottraiQuantitAttuale1",
             QStringLiteral("Togli la \"Giacenza\" (x Inventario)"), nullptr,
             [&f] { SommaQuantitaAttuale(f, -1); });
  VoceCarico(righe, "AssegnaTotale1", QStringLiteral("Assegna il totale uguale a ..."), "Ctrl+U",
             [&f] { AssegnaTotale(f); });
  VoceCarico(righe, "rovaArticoloDuplicato1", QStringLiteral("Trova Articolo Duplicato"), "Ctrl+P",
             [&f] { TrovaArticoloDuplicato(f); });
  VoceCarico(righe, "RaggruppaArticoli1", QStringLiteral("Raggruppa Articoli"), "F12",
             [&f] { RaggruppaArticoliCarico(f); });
  righe->addSeparator();
  VoceCarico(righe, "Incolladaappunti1", QStringLiteral("Incolla da appunti - Sostituendo"),
             nullptr, [&f, &g] {
               // The second argument separates replacing (false) from appending (true). The paste
               // writes into the grid alone, so the panels are refreshed afterwards; that also
               // enables the commands that need rows when the grid was empty before.
               IncollaInGrigliaJv(g, false, 1, ColCaricoMarcatore);
               f.AggiornaPannelli();
             });
  VoceCarico(righe, "Incollaedaggiungidaappunti1",
             QStringLiteral("Incolla da appunti - Aggiungendo"), nullptr, [&f, &g] {
               IncollaInGrigliaJv(g, true, 1, ColCaricoMarcatore);
               f.AggiornaPannelli();
             });
  VoceCarico(righe, "IncollanellaColonnaAttiva1", QStringLiteral("Incolla nella Colonna Attiva"),
             nullptr, [&g] { IncollaInCellaJv(g); });

  QMenu* articoli = barra->addMenu(QStringLiteral("&Articoli"));
  articoli->setObjectName(QStringLiteral("Articoli1"));
  // The two flags of RicercaArticolo are, in order, the search in another archive and the quick
  // search; the three search items and the three search buttons differ in nothing else.
  VoceCarico(articoli, "Ricerca1", QStringLiteral("&Ricerca"), "F5",
             [&f] { RicercaArticolo(f, false, false); });
  VoceCarico(articoli, "RicercaRapida1", QStringLiteral("Ricerca Rapida"), "Ctrl+F5",
             [&f] { RicercaArticolo(f, false, true); });
  VoceCarico(articoli, "RicercasualtroArchivio1", QStringLiteral("Ricerca su altro Archivio"),
             nullptr, [&f] { RicercaArticolo(f, true, false); });
  VoceCarico(articoli, "AprialtroArchivio1", QStringLiteral("Apri altro Archivio"), nullptr,
             [] { ChiediArchivioDaAprire(); });
  articoli->addSeparator();
  VoceCarico(articoli, "Inserisci1", QStringLiteral("&Nuovo"), nullptr,
             [] { InserisciAnagrafica(ArchivioArticoli, false, true, nullptr, false, false); });
  VoceCarico(articoli, "Modifica1", QStringLiteral("&Modifica"), nullptr,
             [] { GestioneDati(ArchivioArticoli, 0); });
  VoceCarico(articoli, "Creaeinserisci1", QStringLiteral("&Crea e inserisci"), "F6",
             [&f] { NuovoArticoloDaCodice(f, QString()); });
  // The current row is read when the command is given, not when the menu is built, so the action
  // follows the cursor.
  VoceCarico(articoli, "CreaconDatiriga1", QStringLiteral("Crea con Dati riga"), "F10",
             [&f] { CreaArticoloDaRiga(f, f.RigaCorrente(), false); });
  VoceCarico(articoli, "Creatuttigliarticoli1", QStringLiteral("Crea tutti in Successione"),
             "Ctrl+F6", [&f] { CreaArticoliNuovi(f, false, true); });
  // The first flag is what makes the creation automatic; the item above passes false and goes
  // through the articles one after another.
  VoceCarico(articoli, "CreatuttiinModoAutomatico1",
             QStringLiteral("Crea tutti in Modo Automatico"), "Ctrl+F10",
             [&f] { CreaArticoliNuovi(f, true, true); });
  VoceCarico(articoli, "NuovoLottodiProd1", QStringLiteral("Nuovo + Lotto di Produzione"), "Ctrl+L",
             [&f] { NuovoLottoProduzioneCarico(f); });
  articoli->addSeparator();
  VoceCarico(articoli, "DatiArtAttivo1", QStringLiteral("Visualizza/Modifica Anagrafica"), "F7",
             [this] { VisualizzaArticoloClick(); });
  VoceCarico(articoli, "VisualizzaFoto1", QStringLiteral("Visualizza Foto"), nullptr, [&f] {
    // RigaCorrente gives 0 when there is no current row, and row 0 is not an article row, so the
    // command then does nothing.
    const int r = f.RigaCorrente();
    if (r >= 1) VisualizzaFotoArticolo(f.Griglia()->Cella(f.Col(CkCodice), r).trimmed());
  });
  VoceCarico(articoli, "CatalogoFoto1", QStringLiteral("Catalogo Foto"), nullptr,
             [&f] { CatalogoFotoCarico(f); });
  VoceCarico(articoli, "AggiornaiDatideldettaglioconScelta1",
             QStringLiteral("Aggiorna i Dati del dettaglio con Scelta"), "Ctrl+G",
             [&f] { AggiornaDatiDettaglio(f, false); });
  VoceCarico(articoli, "AggiornaiDatideldettaglioinAutomatico1",
             QStringLiteral("Aggiorna i Dati del dettaglio in Automatico"), "Ctrl+D",
             [&f] { AggiornaDatiDettaglio(f, true); });
  articoli->addSeparator();
  // The kinds follow the order of the category columns 9 to 12, which is 6, 3, 4, 5 as in
  // TipiCategoriaColonne, not the numeric order: "Cod Artc 1" belongs to column 10 and opens kind
  // 3. Kinds 0 to 2 are the journal categories, opened from their labels.
  VoceCarico(articoli, "TipoProd1", QStringLiteral("Tipo Artc"), nullptr,
             [&f] { CategorieCarico(f, 6); });
  VoceCarico(articoli, "CodProd11", QStringLiteral("Cod Artc 1"), nullptr,
             [&f] { CategorieCarico(f, 3); });
  VoceCarico(articoli, "CodProd21", QStringLiteral("Cod Artc 2"), nullptr,
             [&f] { CategorieCarico(f, 4); });
  VoceCarico(articoli, "CodProd31", QStringLiteral("Cod Artc 3"), nullptr,
             [&f] { CategorieCarico(f, 5); });
  articoli->addSeparator();
  VoceCarico(articoli, "analisiPNota1", QStringLiteral("&Analisi P. Nota"), nullptr,
             [this] { AnalisiPNotaClick(); });
  VoceCarico(articoli, "GraficoEsplosioneDB1", QStringLiteral("Grafico Esplosione D.B."), nullptr,
             [this] { GraficoEsplosioneClick(); });
  VoceCarico(articoli, "Produzione1", QStringLiteral("Produzione Manuale"), "F2", [&f] {
    // The command looks up its own action by name because no pointer to it is kept. The result is
    // dereferenced unchecked, so this string must stay equal to the object name given in the line
    // above.
    if (!f.findChild<QAction*>(QStringLiteral("Produzione1"))->isEnabled()) return;
    EsportaProduzione(f, false);
    f.AggiornaPannelli();
  });
  VoceCarico(articoli, "LanciodellaProd1", QStringLiteral("Produzione Automatica"), "Ctrl+F2",
             [&f] {
               if (!f.findChild<QAction*>(QStringLiteral("LanciodellaProd1"))->isEnabled()) return;
               // True selects the automatic production, false the manual one of the item before.
               // The panels are refreshed after the export because it works on this window and may
               // leave its rows changed.
               EsportaProduzione(f, true);
               f.AggiornaPannelli();
             });
  VoceCarico(articoli, "VisualizzaQuantitDisponibile1",
             QStringLiteral("Visualizza Quantità Disponibile"), nullptr,
             [&f] { RiepilogoQuantitaCarico(f); });

  QMenu* varie = barra->addMenu(QStringLiteral("&Varie"));
  varie->setObjectName(QStringLiteral("Varie1"));
  VoceCarico(varie, "Calcolatrice1", QStringLiteral("&Calcolatrice"), "Alt+F3",
             [this] { CalcolatriceClick(); });
  VoceCarico(varie, "Parametri1", QStringLiteral("&Parametri"), nullptr, [&f] {
    // The order matters: the user edits the settings, they are loaded again into the shared
    // ParametriEditor, the window's state copies what it needs, and the titles and widths are
    // redone from that. Copying before the reload would take over the old values.
    ServiziMagazzino().ParametriEditorMerci(TipoEditorCaricoInventario);
    CaricaParametriEditor(TipoEditorCaricoInventario);
    f.Stato().ColonnaFinoA = ParametriEditor.DigitaFinoA;
    // Zero or a negative number means no initial price list was chosen and becomes 7, the last
    // cost: 0 gives 7, while 2 stays 2.
    f.Stato().ListinoAttivo =
        ParametriEditor.ListinoIniziale <= 0 ? 7 : ParametriEditor.ListinoIniziale;
    // The titles carry the "Digita fino a" mark, which moves when ColonnaFinoA has just changed.
    f.ScriviTitoli();
    f.ImpostaLarghezzeColonne();
  });
  VoceCarico(varie, "SceltaListino1", QStringLiteral("Scelta Listino"), "F9",
             [&f] { CambiaListino(f); });
  QMenu* larghezze = varie->addMenu(QStringLiteral("Larghezza Colonne"));
  larghezze->setObjectName(QStringLiteral("LarghezzaColonne1"));
  auto automatica = [&f, &g] {
    // The stored widths are removed before the widths are set, so that ImpostaLarghezzeColonne
    // works without them. The three width commands are kept in variables because the menu bar and
    // the popup menu share them.
    CancellaFileColonne(f.objectName());
    f.ImpostaLarghezzeColonne();
    (void)g;
  };
  // The widths are stored under the window's object name, the same key the automatic command uses
  // to remove them. Changing that name would leave widths already stored out of reach.
  auto memorizza = [&f, &g] { SaveColJvSg(g, f.objectName()); };
  // Fits the columns to their contents in the open window and stores nothing, hence "solo ora".
  auto ottimizza = [&g] { AdattaTutteColonneJv(g); };
  VoceCarico(larghezze, "DefaultLarghColonne1", QStringLiteral("Automatica"), nullptr, automatica);
  VoceCarico(larghezze, "SalvaLarghColonne1", QStringLiteral("Blocca e Memorizza"), nullptr,
             memorizza);
  VoceCarico(larghezze, "Ottimizzasoloora1", QStringLiteral("Ottimizza solo ora"), nullptr,
             ottimizza);

  QMenu* aiuto = barra->addMenu(QStringLiteral("&Help"));
  aiuto->setObjectName(QStringLiteral("Help1"));
  VoceCarico(aiuto, "Visualizza1", QStringLiteral("Visualizza"), nullptr, [this] { HelpClick(); });

  // The grid's popup menu.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QMenu* p = PopupMenu1;
  // The popup repeats many commands of the menu bar but gives none of them a shortcut: in Qt the
  // same key on two enabled actions of one window is ambiguous and triggers neither. The object
  // names differ as well, mostly in the final digit, so that findChild can tell the twins apart.
  VoceCarico(p, "Digitafinoa1", QStringLiteral("Digita fino a ..."), nullptr,
             [this] { DigitaFinoAClick(); });
  p->addSeparator();
  VoceCarico(p, "Inserisciriga2", QStringLiteral("Inserisci riga"), nullptr,
             [&f] { InserisciRiga(f); });
  VoceCarico(p, "Cancellariga1", QStringLiteral("Cancella riga"), nullptr,
             [&f] { CancellaRiga(f); });
  VoceCarico(p, "MenuItem1", QStringLiteral("Modifica dati colonna"), nullptr,
             [this] { ModificaDatiColonnaClick(); });
  VoceCarico(p, "abelladelleDescrizioni2", QStringLiteral("Tabella delle Descrizioni"), nullptr,
             [this] { TabellaDescrizioniClick(); });
  VoceCarico(p, "Creaconidatiriga1", QStringLiteral("Crea con Dati riga"), nullptr,
             [&f] { CreaArticoloDaRiga(f, f.RigaCorrente(), false); });
  VoceCarico(p, "VisModAnagrafica1", QStringLiteral("Visualizza/Modifica Anagrafica"), nullptr,
             [this] { VisualizzaArticoloClick(); });
  p->addSeparator();
  VoceCarico(p, "Copiasu1", QStringLiteral("Copia tutte le righe su"), nullptr,
             [&f] { ScegliFileLista(f, false); });
  VoceCarico(p, "Aggiungisu2", QStringLiteral("Aggiungi tutte le righe su"), nullptr,
             [&f] { ScegliFileLista(f, true); });
  VoceCarico(p, "Incollada1", QStringLiteral("Incolla da"), nullptr,
             [&f] { IncollaListaArticoli(f); });
  VoceCarico(p, "Incolladaappunti2", QStringLiteral("Incolla da appunti - Sostituendo"), nullptr,
             [&f, &g] {
               IncollaInGrigliaJv(g, false, 1, ColCaricoMarcatore);
               f.AggiornaPannelli();
             });
  VoceCarico(p, "Incollaedaggiungidaappunti2", QStringLiteral("Incolla da appunti - Aggiungendo"),
             nullptr, [&f, &g] {
               IncollaInGrigliaJv(g, true, 1, ColCaricoMarcatore);
               f.AggiornaPannelli();
             });
  VoceCarico(p, "IncollanellaColonnaAttiva2", QStringLiteral("Incolla nella Colonna Attiva"),
             nullptr, [&g] { IncollaInCellaJv(g); });
  QMenu* iva = p->addMenu(QStringLiteral("Scorpora / Aggiungi IVA"));
  iva->setObjectName(QStringLiteral("ScorporaAggiungiIVA1"));
  // The first flag gives the direction: true takes the VAT out of the price, false adds it. At a
  // rate of 22%, 122 becomes 100 one way and 100 becomes 122 the other. The pair below does the
  // same over the whole grid.
  VoceCarico(iva, "ScorporaIvaRiga1", QStringLiteral("Scorpora l'IVA dal Prezzo sulla riga attiva"),
             nullptr, [&f] { AggiungiTogliIvaRiga(f, f.RigaCorrente(), true, true); });
  VoceCarico(iva, "AggiungiIvaRiga1", QStringLiteral("Aggiungi l'IVA al Prezzo sulla riga attiva"),
             nullptr, [&f] { AggiungiTogliIvaRiga(f, f.RigaCorrente(), false, true); });
  VoceCarico(iva, "ScorporaIvaTutte1",
             QStringLiteral("Scorpora l'IVA dai Prezzi su tutte le righe"), nullptr,
             [&f] { AggiungiTogliIvaTutte(f, true); });
  VoceCarico(iva, "AggiungiIvaTutte1", QStringLiteral("Aggiungi l'IVA ai Prezzi di tutte le righe"),
             nullptr, [&f] { AggiungiTogliIvaTutte(f, false); });
  QMenu* colonne = p->addMenu(QStringLiteral("Larghezza Colonne"));
  colonne->setObjectName(QStringLiteral("LarghezzaColonne2"));
  VoceCarico(colonne, "Automatica1", QStringLiteral("Automatica"), nullptr, automatica);
  VoceCarico(colonne, "BloccaeMemorizza1", QStringLiteral("Blocca e Memorizza"), nullptr,
             memorizza);
  VoceCarico(colonne, "Ottimizzasoloora2", QStringLiteral("Ottimizza solo ora"), nullptr,
             ottimizza);
  // With this policy Qt emits customContextMenuRequested in place of handling the context menu
  // event itself, so the titles can be rewritten before the popup opens.
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(JvSg, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    ScriviTitoli();  // the caption of "Digita fino a" names the current column
    // For a scrolling widget the point arrives in viewport coordinates, so it is mapped from the
    // viewport; mapping it from the grid would shift the menu by the frame and any header.
    PopupMenu1->popup(JvSg->viewport()->mapToGlobal(punto));
  });

  // The tool buttons.
  connect(ToolButton15, &QPushButton::clicked, this, [this] { AggiornaMagazzinoClick(false); });
  connect(ToolButton17, &QPushButton::clicked, this, [this] { AggiornaMagazzinoClick(true); });
  connect(ToolButton19, &QPushButton::clicked, this, &FinestraCarico::SospendiClick);
  connect(ToolButton16, &QPushButton::clicked, this, &FinestraCarico::EsciClick);
  connect(ToolButton3, &QPushButton::clicked, this, [&f] { StampaCarico(f); });
  connect(ToolButton1, &QPushButton::clicked, this, [&f] { StampaEtichetteCarico(f); });
  connect(ToolButton5, &QPushButton::clicked, this, [&f] { RicercaArticolo(f, false, false); });
  connect(ToolButton_RicRap, &QPushButton::clicked, this,
          [&f] { RicercaArticolo(f, false, true); });
  connect(ToolButton_RicAltro, &QPushButton::clicked, this,
          [&f] { RicercaArticolo(f, true, false); });
  connect(ToolButton_Lotto, &QPushButton::clicked, this, [&f] { NuovoLottoProduzioneCarico(f); });
  connect(ToolButton7, &QPushButton::clicked, this, [&f] { ScegliFileLista(f, false); });
  connect(ToolButton8, &QPushButton::clicked, this, [&f] { IncollaListaArticoli(f); });
  connect(ToolButton10, &QPushButton::clicked, this, [&f] { CancellaRiga(f); });
  connect(ToolButton20, &QPushButton::clicked, this, &FinestraCarico::AzzeraTuttoClick);
  connect(ToolButton_Tab, &QPushButton::clicked, this, &FinestraCarico::TabellaDescrizioniClick);
  connect(ToolButton12, &QPushButton::clicked, this, &FinestraCarico::AnalisiPNotaClick);
  connect(ToolButton13, &QPushButton::clicked, this, &FinestraCarico::CalcolatriceClick);
  connect(ToolButton_at, &QPushButton::clicked, this, [&f] { AssegnaTotale(f); });
  connect(SpeedButton2, &QPushButton::clicked, this, [&f] { ConvertiEuroLire(f, false); });
  connect(SpeedButton3, &QPushButton::clicked, this, [&f] { ConvertiEuroLire(f, true); });
  // The tags run from 1 for CheckBox_RicCod to 14 for CheckBox_ScPiu, in list order, and
  // eventFilter uses them as numbers of the information texts. Moving or inserting a control in
  // the list would show the wrong text for those after it; a new one belongs at the end.
  int tag = 0;
  // The element type is written out because the list mixes check boxes and radio buttons, from
  // which no common type can be deduced.
  for (QWidget* opzione : std::initializer_list<QWidget*>{
           CheckBox_RicCod, CheckBox_RicDes, CheckBox_AggQta, CheckBox_InsNvo, CheckBox_Rip,
           CheckBox_RipArt, CheckBox_RipBar, CheckBox_RipFor, CheckBox_qAtt, CheckBox_Cost,
           CheckBox_ModImp, RadioButton_ModImpPr, RadioButton_ModImpSc, CheckBox_ScPiu}) {
    opzione->setProperty("Tag", ++tag);
    opzione->installEventFilter(this);
  }
  // A QLabel has no clicked signal, so the click is caught by the event filter. The kind travels
  // with the label as a property, which spares eventFilter a comparison with each label.
  for (auto [etichetta, tipo] :
       {std::pair{Label54, 0}, std::pair{Label55, 1}, std::pair{Label56, 2}}) {
    etichetta->setCursor(Qt::PointingHandCursor);
    etichetta->installEventFilter(this);
    etichetta->setProperty("tipoCategoria", tipo);
  }
}

// One filter serves the option controls and the category labels, told apart by the property they
// carry: "Tag" for an option, "tipoCategoria" for a label. An object without the property gives an
// invalid QVariant and falls through to the base class.
bool FinestraCarico::eventFilter(QObject* oggetto, QEvent* evento) {
  // The mouse over an option shows its information text, numbered by the option's tag.
  if (evento->type() == QEvent::Enter) {
    const QVariant tag = oggetto->property("Tag");
    // The Enter event is not consumed: after the text is loaded it goes on to the base class, and
    // the control keeps its normal hover behaviour.
    if (tag.isValid())
      CaricaInfoRtf(RichEdit_Info, true, QStringLiteral("FormCarPro"), tag.toInt());
  }
  // A click on a journal category label opens the category window of its kind.
  if (evento->type() == QEvent::MouseButtonRelease) {
    const QVariant tipo = oggetto->property("tipoCategoria");
    // The test is on validity, not on the number, because 0 is a real kind: Label54 carries it,
    // and a test for a value other than zero would leave that label dead.
    if (tipo.isValid()) {
      CategorieCarico(*this, tipo.toInt());
      // The release has been handled as a click, so it goes no further than this filter.
      return true;
    }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

void FinestraCarico::FuocoGriglia() {
  JvSg->setFocus();
}

// Brings everything outside the cells into line with the grid, and can be repeated at will after a
// change. The used rows are counted afresh here, so callers need not pass what they changed: with
// 0 used rows the row commands go off, from 1 on they are enabled.
void FinestraCarico::AggiornaPannelli() {
  // The categories changed elsewhere since the titles were written: titles and columns again.
  if (stato_.RigheCategorie != ContatoreCategorie) {
    ScriviTitoli();
    ImpostaLarghezzeColonne();
  }
  // This comes before ArticoloTrovato is read below, so the photo command follows the state as the
  // refresh leaves it.
  AggiornaInfoRiga(*this);
  AbilitaComandi(ContaRigheUsate(*this) > 0);
  // The photo of the current row only for an article found.
  if (QAction* foto = findChild<QAction*>(QStringLiteral("VisualizzaFoto1")))
    foto->setEnabled(stato_.ArticoloTrovato);
}

// Readies the window for an opening, in an order that counts: date and caption, commands by
// feature, columns, an empty load, the options, and lastly the suspended rows, which need both the
// grid and the options in place. UtenteCarico and ParametriEditor must be set beforehand, and
// CreaComandi must have run, because most actions found by name here are dereferenced without a
// check.
void PreparaFinestraCarico(FinestraCarico& f) {
  StatoCarico& s = f.Stato();
  // Sets the working date first, since DataLavoroQ is read further down for the load's date.
  ImpostaDataLavoro();
  // The caption, with the user's name when the load is made for a user.
  QString caption;
  PrefissoCaption(QStringLiteral("Carico Movimenti"), caption);
  // The user's number indexes NomiUtenti directly, so it must stay within 0..30; 0 means no user
  // and leaves the caption bare.
  if (s.UtenteCarico > 0)
    caption +=
        QStringLiteral(" Utente: ") + ParametriEditor.NomiUtenti[std::size_t(s.UtenteCarico)];
  f.setWindowTitle(caption);
  f.DateTimePicker1->setDate(DataLavoroQ());

  // The commands shown by the program's features.
  const bool produzione = ProduzioneAttiva();
  // Features decide whether a command is visible, while AbilitaComandi deals with whether it is
  // enabled. A feature's menu items and its tool button are switched together, so that no second
  // way to a hidden command remains on the tool bar.
  for (const char* nome :
       {"NuovoLottodiProd1", "Produzione1", "LanciodellaProd1", "GraficoEsplosioneDB1"})
    f.findChild<QAction*>(QLatin1String(nome))->setVisible(produzione);
  f.ToolButton_Lotto->setVisible(produzione);
  const bool aggiuntivi = ArchiviAggiuntiviAttivi();
  for (const char* nome : {"AprialtroArchivio1", "RicercasualtroArchivio1"})
    f.findChild<QAction*>(QLatin1String(nome))->setVisible(aggiuntivi);
  f.ToolButton_RicAltro->setVisible(aggiuntivi);
  // The archive is tested before its settings are read; with no articles archive the quick search
  // is hidden, as are the photo commands below.
  const bool rapida = ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestRicercaRapidaOk;
  f.findChild<QAction*>(QStringLiteral("RicercaRapida1"))->setVisible(rapida);
  f.ToolButton_RicRap->setVisible(rapida);
  for (QWidget* w :
       std::initializer_list<QWidget*>{f.Label_Converti, f.SpeedButton2, f.SpeedButton3})
    w->setVisible(ComandiConversioneMonetaOk);
  const bool foto = ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestFotoOk;
  for (const char* nome : {"VisualizzaFoto1", "CatalogoFoto1"})
    f.findChild<QAction*>(QLatin1String(nome))->setVisible(foto);
  f.findChild<QAction*>(QStringLiteral("VisualizzaQuantitDisponibile1"))
      ->setVisible(QtaImpegnataOk);

  f.ImpostaLarghezzeColonne();
  // The empty list yields a cleared grid of 201 free rows and the proposed header data. It must
  // precede the restoring of suspended rows, which it would otherwise wipe out.
  RigheInGriglia(f, RigheDocumento());

  // The options, from their remembered values; "Quantità" and "Costi" ticked at every opening.
  f.CheckBox_RicCod->setChecked(RigheRicercaCodiceParzialeOk);
  f.CheckBox_RicDes->setChecked(RigheRicercaDescrParzialeOk);
  f.CheckBox_AggQta->setChecked(CaricoAggiornaQtaScOk);
  f.CheckBox_InsNvo->setChecked(CaricoInsNuovoArticoloOk);
  f.CheckBox_Rip->setChecked(CaricoRiportaCodiceOk);
  f.CheckBox_RipArt->setChecked(CaricoRiportaArticoloOk);
  f.CheckBox_RipBar->setChecked(CaricoRiportaBarreOk);
  f.CheckBox_RipFor->setChecked(CaricoRiportaFornitoreOk);
  // Carrying over is on but nothing to carry is chosen, so article and supplier are ticked as the
  // default; the bar code stays off. If one of the three was remembered as on, the user's choice
  // stands. The remembered values themselves change at the next SalvaOpzioniCarico.
  if (CaricoInsNuovoArticoloOk && CaricoRiportaCodiceOk && !CaricoRiportaArticoloOk &&
      !CaricoRiportaBarreOk && !CaricoRiportaFornitoreOk) {
    f.CheckBox_RipArt->setChecked(true);
    f.CheckBox_RipFor->setChecked(true);
  }
  f.CheckBox_qAtt->setChecked(true);
  f.CheckBox_Cost->setChecked(true);
  // The controls are set before any row is recalculated, because RicalcolaTutteRigheCarico reads
  // the mode back from them and would otherwise replace it with that of unset controls.
  f.OpzioniDaModoRicalcolo(CaricoModoRicalcoloImporto);
  s.ModoRicalcoloImporto = CaricoModoRicalcoloImporto;

  // The rows suspended last time.
  if (RipristinaRigheSospese(f)) {
    // The restored rows get their amounts under the options just set, then the creation of new
    // articles runs without the automatic mode. With no suspended rows both steps are skipped and
    // the empty load remains.
    RicalcolaTutteRigheCarico(f);
    CreaArticoliNuovi(f, false, false);
  }
  f.AggiornaPannelli();
}

// Takes the options from the controls and saves them with the settings of this editor.
// CheckBox_qAtt and CheckBox_Cost are left out on purpose of the opening rule that ticks them
// afresh.
void SalvaOpzioniCarico(FinestraCarico& f) {
  // The settings of this kind are loaded again before the save, because ParametriEditor is shared
  // and could hold those of another editor, which would then be written under this kind.
  CaricaParametriEditor(TipoEditorCaricoInventario);
  const int pagina = f.PageControl1->currentIndex();
  // Pages with an index above 4 are not remembered: closing on page 3 stores 3, closing on page 5
  // keeps the page stored before.
  if (pagina <= 4) CaricoPagina = pagina;
  RigheRicercaCodiceParzialeOk = f.CheckBox_RicCod->isChecked();
  RigheRicercaDescrParzialeOk = f.CheckBox_RicDes->isChecked();
  CaricoAggiornaQtaScOk = f.CheckBox_AggQta->isChecked();
  CaricoInsNuovoArticoloOk = f.CheckBox_InsNvo->isChecked();
  CaricoRiportaCodiceOk = f.CheckBox_Rip->isChecked();
  CaricoRiportaArticoloOk = f.CheckBox_RipArt->isChecked();
  CaricoRiportaBarreOk = f.CheckBox_RipBar->isChecked();
  CaricoRiportaFornitoreOk = f.CheckBox_RipFor->isChecked();
  CaricoModoRicalcoloImporto = f.ModoRicalcoloDaOpzioni();
  SalvaParametriEditor(TipoEditorCaricoInventario);
}

bool ConfermaUscitaFinestraCarico(FinestraCarico& f) {
  // A cell still being edited is committed first, so that the question about leaving is based on
  // what the user has typed and not on the cell's former text.
  f.Griglia()->ConcludiModifica();
  return ConfermaUscitaCarico(f);
}

bool RegistraCaricoFinestra(FinestraCarico& f) {
  // The check boxes can have changed since the state last copied the mode, so it is read again
  // just before the load is posted. The result is that of RegistraCarico.
  f.Stato().ModoRicalcoloImporto = f.ModoRicalcoloDaOpzioni();
  return RegistraCarico(f);
}

// Recomputes the used rows under the mode currently shown by the controls, gaps between rows
// included; on an empty grid only the mode is updated. The panels are not refreshed here, so the
// caller does it afterwards, as PreparaFinestraCarico does.
void RicalcolaTutteRigheCarico(FinestraCarico& f) {
  f.Stato().ModoRicalcoloImporto = f.ModoRicalcoloDaOpzioni();
  const int usate = ContaRigheUsate(f);
  for (int r = 1; r <= usate; ++r) RicalcolaRiga(f, r);
}

}  // namespace qo
