// The main menu, the grid's popup menu and the tool bar of the rows editor, each entry bound
// to its command.

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/containers/containers_page.h"
#include "document_lines/editor/rows_editor_commands.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/notes/attached_files.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/vat/significant_goods.h"
#include "documents/store/deposits.h"
#include "documents/store/files/document_files.h"
#include "foundation/windows/messages/messages.h"
#include "office/office_windows.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/services/shell_services.h"
#include "registry/windows/record_editor_window.h"
#include "warehouse/warehouse_windows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace qo {

namespace {

// Reads the usual "Ctrl+I" notation. Entries without a shortcut pass an empty sequence in place of
// a call to this, and AggiungiVoce then sets none.
QKeySequence Tasti(const char* testo) {
  return QKeySequence(QString::fromLatin1(testo));
}

}  // namespace

// Creates one command and files it under its name, which is the key that Voce, the tool bar and
// the enabling code use afterwards. Names must be unique: a second entry with the same one would
// take the first one's place in the lookup, while both stayed in the menus.
QAction* TFormMfat3::AggiungiVoce(QMenu* menu, const char* nome, const QString& caption,
                                  const QKeySequence& scorciatoia, std::function<void()> comando,
                                  bool inoltro) {
  // The menu is the parent of the action and deletes it with itself; the lookup table and the
  // buttons only borrow the pointer.
  auto* voce = new QAction(caption, menu);
  voce->setObjectName(QLatin1String(nome));
  if (!scorciatoia.isEmpty()) {
    voce->setShortcut(scorciatoia);
    // The shortcut works while this window is the active one, so the same keys can mean something
    // else in other windows.
    voce->setShortcutContext(Qt::WindowShortcut);
  }
  menu->addAction(voce);
  // The action is added to the window as well as to the menu. That makes the shortcut work even
  // for entries that sit only in the popup menu or in the hidden menu of the tool bar.
  addAction(voce);
  voci_.insert(QLatin1String(nome), voce);
  // The command and the flag are captured by value, since the parameters are gone when the entry
  // is triggered.
  connect(voce, &QAction::triggered, this, [this, voce, comando, inoltro] {
    // The counter is read before and after the command. If it goes from 3 to 4, the command
    // reached a routine that is not built, and the person is told; if it is still 3, the command
    // did its work and nothing is shown. Without the forwarding flag the difference is ignored.
    const quint64 prima = platform::NonCostruitiRaggiunti();
    comando();
    if (!inoltro || platform::NonCostruitiRaggiunti() == prima) return;
    // The caption is read at this moment, so an entry renamed at run time, such as the deposits
    // one, is named as the person sees it. The ampersand that marks the Alt letter is removed.
    MostraTesto(QStringLiteral("«") + voce->text().remove(QLatin1Char('&')).trimmed() +
                QStringLiteral("»: funzione non disponibile in questa versione."));
  });
  return voce;
}

QToolButton* TFormMfat3::AggiungiTasto(const QString& caption, const char* nome,
                                       const QString& suggerimento) {
  // The entry is looked up once, here, so it must exist already: for an unknown name the button
  // would be made, but its click would do nothing and its hint would be empty.
  QAction* voce = Voce(QLatin1String(nome));
  auto* tasto = new QToolButton(ToolBar1);
  // Dots are dropped from the object name: "D.B" becomes ToolButton_DB and "Pers." becomes
  // ToolButton_Pers.
  tasto->setObjectName(QStringLiteral("ToolButton_") + QString(caption).remove(QLatin1Char('.')));
  tasto->setText(caption);
  // With no hint given, the fuller caption of the menu entry serves as the hint for the short
  // caption of the button.
  tasto->setToolTip(suggerimento.isEmpty() && voce ? voce->text().remove(QLatin1Char('&'))
                                                   : suggerimento);
  // Inside a tool bar a widget is shown and hidden through the action that addWidget returns, not
  // through the widget itself. That is why the action and the button are kept in two tables under
  // the same name.
  azioniTasti_.insert(QLatin1String(nome), ToolBar1->addWidget(tasto));
  tasti_.insert(QLatin1String(nome), tasto);
  connect(tasto, &QToolButton::clicked, this, [voce] {
    // The click triggers the entry, so the button shares its command and its notice. The enabled
    // state is checked here because the button may look active while the entry is disabled.
    if (voce != nullptr && voce->isEnabled()) voce->trigger();
  });
  return tasto;
}

// A name without a button gives a null pointer and is passed over, so callers can show or hide a
// command without knowing whether the tool bar has it.
void TFormMfat3::MostraTasto(const QString& nome, bool visibile) {
  if (QAction* azione = azioniTasti_.value(nome)) azione->setVisible(visibile);
}

// An unknown name counts as not visible. The answer is the button's own setting and does not
// depend on whether the tool bar is on screen; JvSgDblClick uses it to choose the kind of search.
bool TFormMfat3::TastoVisibile(const QString& nome) const {
  const QAction* azione = azioniTasti_.value(nome);
  return azione != nullptr && azione->isVisible();
}

// Works like TastoVisibile but on the menu entry; the two can differ, because MostraTasto acts on
// the button alone.
bool TFormMfat3::VoceVisibile(const QString& nome) const {
  const QAction* voce = Voce(nome);
  return voce != nullptr && voce->isVisible();
}

// Disabling the entry also stops its shortcut and, through the check in AggiungiTasto, the click
// of its button.
void TFormMfat3::AbilitaVoce(const QString& nome, bool abilitata) {
  if (QAction* voce = Voce(nome)) voce->setEnabled(abilitata);
}

bool TFormMfat3::VoceAbilitata(const QString& nome) const {
  const QAction* voce = Voce(nome);
  return voce != nullptr && voce->isEnabled();
}

// Greys the button itself and leaves the menu entry and its shortcut working; AbilitaVoce does the
// reverse.
void TFormMfat3::AbilitaTasto(const QString& nome, bool abilitato) {
  if (QToolButton* tasto = Tasto(nome)) tasto->setEnabled(abilitato);
  // The tool bar is made after the menus, so it may not exist yet when this is called.
  if (ToolBar1 != nullptr) ToolBar1->update();
}

// Builds the main menu first and the popup menu last, because the popup borrows entries by name.
// FormShow and ApplicaComandiDettaglio later change these same entries by name, so a renamed entry
// must be renamed there too.
void TFormMfat3::CreaMenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // With no parent menu the new one goes on the menu bar, otherwise it becomes a submenu. Its own
  // action is filed with the entries, which lets a whole submenu be hidden by name, as FormShow
  // does with the other registers and the serial numbers.
  auto menu = [this](QMenu* sopra, const char* nome, const QString& titolo) {
    QMenu* m = sopra != nullptr ? sopra->addMenu(titolo) : MainMenu1->addMenu(titolo);
    m->setObjectName(QLatin1String(nome));
    voci_.insert(QLatin1String(nome), m->menuAction());
    return m;
  };
  // Passed by the entries that must tell the person when their command reaches something not
  // built. Entries that leave it out take the default of the declaration.
  const bool inoltro = true;

  // File.
  QMenu* file = menu(nullptr, "MenuFile", QStringLiteral("&File"));
  AggiungiVoce(file, "MenuImportaDati", QStringLiteral("Importa Dati"), Tasti("Ctrl+I"),
               ImportaRigheDaFileDoc, inoltro);
  // BitBtn7Click already runs its command through the notice wrapper, so the flag is not passed
  // here and one failure does not give two messages.
  AggiungiVoce(file, "MenuContabilizza", QStringLiteral("Contabilizza documento"), {},
               [this] { BitBtn7Click(); });
  AggiungiVoce(file, "MenuImportaPrecedente", QStringLiteral("Importa precedente doc."),
               Tasti("Ctrl+P"), ImportaDettaglioPrecedente, inoltro);
  // Uses the bottom button's method, and the print button of the tool bar triggers this entry:
  // three ways in, one path.
  AggiungiVoce(file, "MenuSalvaStampa", QStringLiteral("Salva e &Stampa, Crea, Invia, ... doc."),
               Tasti("F4"), [this] { BitBtn4Click(); });
  // Shown or hidden by ApplicaComandiDettaglio together with the bottom button that does the same.
  AggiungiVoce(file, "MenuSalvaContinua", QStringLiteral("Salva e continua"), Tasti("Shift+F3"),
               [] { SalvaEContinua(); });
  AggiungiVoce(file, "MenuStampaBozza", QStringLiteral("Stampa Bozza"), {}, StampaRigheTesto,
               inoltro);
  AggiungiVoce(file, "MenuStampaEtichette", QStringLiteral("Stampa Etichette"), Tasti("F11"),
               StampaEtichetteDettaglio, inoltro);
  AggiungiVoce(file, "MenuSalvaEsci", QStringLiteral("Salva ed &Esci"), Tasti("F10"),
               [this] { BitBtn3_SalvaClick(); });
  AggiungiVoce(file, "MenuEsportaOnLine", QStringLiteral("Esporta per \"on-line\""), {},
               EsportaOnLineDettaglio);
  AggiungiVoce(file, "MenuSalvaNuovo", QStringLiteral("Salva-Duplica come Nuovo doc."),
               Tasti("Shift+F10"), DuplicaComeNuovoDocumento);
  // FormShow hides this submenu when there is a single register. Its three entries call the same
  // routine, and the number tells it which variant to save: 2 for a new number and date, 4 for a
  // duplicate, 5 for a grouped duplicate.
  QMenu* bollettario =
      menu(file, "MenuAltroBollettario", QStringLiteral("Salva-Duplica su altro Bollettario"));
  AggiungiVoce(bollettario, "MenuBollNuovoNumero", QStringLiteral("con Nuovo Numero e Data"), {},
               [] { SalvaConVariante(2); });
  AggiungiVoce(bollettario, "MenuBollDuplicato",
               QStringLiteral("come Duplicato (stesso N. e Data)"), {},
               [] { SalvaConVariante(4); });
  AggiungiVoce(bollettario, "MenuBollRaggruppato", QStringLiteral("come Duplicato Raggruppato"),
               Tasti("Shift+F5"), [] { SalvaConVariante(5); });
  // Uses the same routine with variant 3, but stands outside the submenu, so it stays available
  // when the other registers are hidden.
  AggiungiVoce(file, "MenuAltroTipo", QStringLiteral("Salva-Duplica su altro tipo ..."), {},
               [] { SalvaConVariante(3); });
  AggiungiVoce(file, "MenuAnnulla", QStringLiteral("&Annulla ed Esci"), {},
               [this] { BitBtn1Click(); });

  // Modifica.
  QMenu* modifica = menu(nullptr, "MenuModifica", QStringLiteral("&Modifica"));
  QMenu* lista =
      menu(modifica, "MenuListaPersonale", QStringLiteral("Lista Articoli Personalizzabile"));
  AggiungiVoce(lista, "MenuListaImporta", QStringLiteral("Importa Lista"), Tasti("Shift+F4"),
               CaricaListaIntestatario, inoltro);
  AggiungiVoce(lista, "MenuListaCrea", QStringLiteral("Crea Lista"), {}, CreaListaIntestatario,
               inoltro);
  AggiungiVoce(lista, "MenuListaCancella", QStringLiteral("Cancella Lista"), {},
               CancellaListaIntestatario, inoltro);
  // Copying and adding are one routine: false here copies the rows, true in the next entry adds
  // them to what is there.
  AggiungiVoce(
      modifica, "MenuCopiaRighe", QStringLiteral("Copia tutte le righe su"), {},
      [] { SalvaListaArticoli(false); }, inoltro);
  AggiungiVoce(
      modifica, "MenuAggiungiRighe", QStringLiteral("Aggiungi tutte le righe su"), {},
      [] { SalvaListaArticoli(true); }, inoltro);
  // Disabled while the document cannot be changed, unlike the two copying entries above, which
  // only read the rows.
  AggiungiVoce(modifica, "MenuIncollaDa", QStringLiteral("Incolla da"), {}, IncollaListaArticoli,
               inoltro);
  QMenu* elenco =
      menu(modifica, "MenuElencoPredefinito", QStringLiteral("Elenco Articoli Predefiniti"));
  // Loading changes the rows and follows the editing flag; creating and deleting the list do not
  // depend on it.
  AggiungiVoce(elenco, "MenuElencoCarica", QStringLiteral("Carica Articoli"), {},
               CaricaElencoPredefinito, inoltro);
  AggiungiVoce(elenco, "MenuElencoCrea", QStringLiteral("Crea Elenco"), Tasti("Shift+F6"),
               CreaElencoPredefinito, inoltro);
  AggiungiVoce(elenco, "MenuElencoCancella", QStringLiteral("Cancella Elenco"), {},
               CancellaElencoPredefinito, inoltro);
  AggiungiVoce(modifica, "MenuCancellaRiga", QStringLiteral("Cancella riga"), {},
               EliminaRigaDettaglio, inoltro);
  AggiungiVoce(modifica, "MenuInserisciRiga", QStringLiteral("Inserisci riga"), {},
               InserisciRigaDettaglio, inoltro);
  AggiungiVoce(modifica, "MenuAzzeraDettaglio", QStringLiteral("Azzera dettaglio"), {},
               AzzeraDettaglio);
  // Visible only for documents that also show the electronic document button, as FormShow uses one
  // condition for both.
  AggiungiVoce(modifica, "MenuAzzeraDatiFE", QStringLiteral("Azzera dati FE"), {},
               AzzeraDatiFEDettaglio);
  // Opens the contract with 1 from this menu; the entry of the same caption in the view menu
  // passes 0 to the same routine.
  AggiungiVoce(
      modifica, "MenuContrattoModifica", QStringLiteral("Contratto ..."), Tasti("Ctrl+Alt+Z"),
      [] { ApriContrattoDocumento(1); }, inoltro);
  AggiungiVoce(modifica, "MenuAssegnaTotale", QStringLiteral("Assegna il totale uguale a ..."),
               Tasti("Ctrl+U"), AssegnaTotaleDocumento);
  AggiungiVoce(modifica, "MenuModificaColonna", QStringLiteral("Modifica dati colonna"), {},
               ModificaDatiColonna, inoltro);
  AggiungiVoce(modifica, "MenuDescrizioneLunga", QStringLiteral("Digita descrizione lunga"),
               Tasti("F8"), DigitaDescrizioneLunga, inoltro);
  // Appears when the state of the document allows unlocking. Its tool bar button appears and
  // disappears with it.
  AggiungiVoce(modifica, "MenuSblocca", QStringLiteral("Sblocca il documento"), {},
               AbilitaModificaDocumento, inoltro);
  AggiungiVoce(modifica, "MenuInvertiQuantita", QStringLiteral("Inverti Quantità"), {},
               InvertiSegnoQuantita);
  AggiungiVoce(modifica, "MenuInserisciMultiplo", QStringLiteral("Inserisci ..."), {},
               ModificaCellaDialogo, inoltro);
  QMenu* aggiorna = menu(modifica, "MenuAggiorna", QStringLiteral("Aggiorna ..."));
  AggiungiVoce(aggiorna, "MenuDatiAggiuntivi", QStringLiteral("&Dati Aggiuntivi"), {},
               AggiornaDatiAggiuntiviTestata, inoltro);
  // The two entries differ in the second argument: true updates the rows without asking, false
  // lets the person choose. The first argument is true for both because the rows are the target;
  // MenuAggiornaAnagrafica passes false there to update the article archive.
  AggiungiVoce(
      aggiorna, "MenuAggAuto", QStringLiteral("Dati del Dettaglio in modo Automatico"),
      Tasti("Ctrl+D"), [] { AggiornaRigheAnagrafica(true, true); });
  AggiungiVoce(
      aggiorna, "MenuAggScelta", QStringLiteral("Dati del Dettaglio con Scelta"), {},
      [] { AggiornaRigheAnagrafica(true, false); });
  AggiungiVoce(
      aggiorna, "MenuColonnaCosto", QStringLiteral("Colonna \"Costo\""), Tasti("Shift+F8"),
      RicalcolaCostiRighe);
  AggiungiVoce(aggiorna, "MenuPrezziQuantita", QStringLiteral("Prezzi x Quantità"), Tasti("Ctrl+G"),
               RicalcolaPrezziRighe);
  AggiungiVoce(aggiorna, "MenuScontoInPrezzo", QStringLiteral("Converti Sconto in Prezzo Scontato"),
               Tasti("Shift+F2"), AzzeraScontiRighe);
  // The three levels go from cautious to complete: 1 decodes the data already present, 2 first
  // fills the empty columns, 3 first fills all the columns and so replaces what was typed in them.
  QMenu* decodifica = menu(aggiorna, "MenuDecodifica",
                           QStringLiteral("Decodifica campi \"Chiave\" es. [DATA OGGI]"));
  AggiungiVoce(decodifica, "MenuDecodifica1", QStringLiteral("Decodifica solo i dati presenti"), {},
               [] { DecodificaDettaglio(1); });
  AggiungiVoce(decodifica, "MenuDecodifica2",
               QStringLiteral("Inizializza le colonne Vuote e Decodifica"), {},
               [] { DecodificaDettaglio(2); });
  AggiungiVoce(decodifica, "MenuDecodifica3",
               QStringLiteral("Inizializza tutte le colonne e Decodifica"), {},
               [] { DecodificaDettaglio(3); });
  // The same routine as the F12 grouping of articles, called with false.
  AggiungiVoce(
      aggiorna, "MenuNonValorizzati", QStringLiteral("Dati dettaglio non valorizzati"),
      Tasti("Ctrl+F8"), [] { RaggruppaRigheDettaglio(false); }, inoltro);
  // ApplicaComandiDettaglio replaces this caption to suit the document, so the text given here is
  // only the starting one.
  AggiungiVoce(
      aggiorna, "MenuCauzioni", QStringLiteral("Calcolo delle \"Cauzioni\""), Tasti("Shift+F12"),
      [] { CalcolaCauzioniDettaglio(); }, inoltro);
  // One routine serves both entries: its argument is the sign, 1 to add the current quantity and
  // -1 to subtract it.
  AggiungiVoce(
      aggiorna, "MenuSommaQta", QStringLiteral("Somma \"Quantità Attuale\""), {},
      [] { AggiungiQuantitaArticolo(1); });
  AggiungiVoce(
      aggiorna, "MenuSottraiQta", QStringLiteral("Sottrai  \"Quantità Attuale\""), {},
      [] { AggiungiQuantitaArticolo(-1); });
  AggiungiVoce(aggiorna, "MenuQuotaBeni",
               QStringLiteral("Calcolo della \"Quota beni significativi\""), Tasti("Shift+F11"),
               RicalcolaIvaAgevolata, inoltro);
  QMenu* elimina = menu(modifica, "MenuElimina", QStringLiteral("Elimina ..."));
  // The three deletions share a routine and differ in its first argument: 1 for rows with a code
  // and no quantity, 2 for rows with neither, 3 for rows with no code and no description.
  AggiungiVoce(
      elimina, "MenuEliminaCodiceQta0", QStringLiteral("le righe con Codice e Quantità = 0"),
      Tasti("Shift+F7"), [] { EliminaRigheSpeciali(1, 0); }, inoltro);
  AggiungiVoce(
      elimina, "MenuEliminaSenzaCodice", QStringLiteral("le righe senza Codice e Quantità = 0"), {},
      [] { EliminaRigheSpeciali(2, 0); }, inoltro);
  AggiungiVoce(
      elimina, "MenuEliminaVuote", QStringLiteral("le righe vuote (senza Codice e Descrizione)"),
      {}, [] { EliminaRigheSpeciali(3, 0); }, inoltro);
  // Despite its menu this one keeps the rows: it clears the other data on those whose amount is
  // zero.
  AggiungiVoce(elimina, "MenuEliminaImporto0",
               QStringLiteral("gli altri dati sulle righe con Importo = 0"), Tasti("Ctrl+F12"),
               AzzeraRigheDescrittive);
  AggiungiVoce(elimina, "MenuCancellaRigheCon", QStringLiteral("Cancella righe con"), {},
               CancellaRigheConCella, inoltro);
  // Calls the same routine as the mark button of the page, so both switch the same state of the
  // active row.
  AggiungiVoce(modifica, "MenuContrassegna",
               QStringLiteral("Contrassegna riga attiva del dettaglio"), {}, CambiaNonStampare);
  AggiungiVoce(modifica, "MenuDatiPrimaNota", QStringLiteral("Dati ... Prima Nota Contabile"), {},
               RegistraPrimaNotaDoc, inoltro);
  AggiungiVoce(modifica, "MenuCancellaFile", QStringLiteral("Cancella File Collegato al Documento"),
               {}, CancellaFileCollegato, inoltro);
  // The page button for inserting a file calls the same routine; there the notice comes from a
  // wrapper, here from the flag.
  AggiungiVoce(modifica, "MenuInserisciFile",
               QStringLiteral("Inserisci File Collegato al Documento"), {}, InserisciFileCollegato,
               inoltro);
  AggiungiVoce(modifica, "MenuCopiaColonna",
               QStringLiteral("Copia la Colonna Attiva negli appunti"), {}, CopiaColonnaDettaglio);
  // False replaces, true in the next entry adds. Both follow the editing flag, as does pasting
  // into the column.
  AggiungiVoce(modifica, "MenuIncollaSostituendo",
               QStringLiteral("Incolla da appunti - Sostituendo"), {},
               [] { IncollaAppuntiDettaglio(false); });
  AggiungiVoce(modifica, "MenuIncollaAggiungendo",
               QStringLiteral("Incolla da appunti - Aggiungendo"), {},
               [] { IncollaAppuntiDettaglio(true); });
  AggiungiVoce(modifica, "MenuIncollaColonna", QStringLiteral("Incolla nella Colonna Attiva"), {},
               IncollaColonnaDettaglio);
  AggiungiVoce(modifica, "MenuOmaggio", QStringLiteral("Segna / Togli  \" - Omaggio\""),
               Tasti("Ctrl+O"), SegnaOmaggioDettaglio);

  // Visualizza.
  QMenu* visualizza = menu(nullptr, "MenuVisualizza", QStringLiteral("Visualizza"));
  // This entry and the catalogue below are hidden by FormShow unless the article archive has photo
  // handling on.
  AggiungiVoce(visualizza, "MenuFotoArticolo", QStringLiteral("Foto Articolo"), {},
               FotoArticoloDettaglio, inoltro);
  AggiungiVoce(visualizza, "MenuCatalogoFoto", QStringLiteral("Catalogo Foto"), {},
               CatalogoFotoDettaglio, inoltro);
  // Reached from the tool bar as well, where the button reads "Anag".
  AggiungiVoce(visualizza, "MenuCliente", QStringLiteral("Cliente"), {}, VisualizzaIntestatario,
               inoltro);
  AggiungiVoce(
      visualizza, "MenuContrattoVedi", QStringLiteral("Contratto ..."), {},
      [] { ApriContrattoDocumento(0); }, inoltro);
  // The log and the history of the rows come from the same routine, with true for the first and
  // false for the second.
  AggiungiVoce(
      visualizza, "MenuLogDocumenti", QStringLiteral("Log Documenti"), {},
      [] { MostraLogDocumenti(true); }, inoltro);
  AggiungiVoce(
      visualizza, "MenuStorico", QStringLiteral("Storico del Dettaglio Documento"), {},
      [] { MostraLogDocumenti(false); }, inoltro);
  AggiungiVoce(
      visualizza, "MenuGraficoDB", QStringLiteral("Grafico Esplosione D.B."), {},
      [] { VisualizzaAlbero(ArchivioArticoli); }, inoltro);
  AggiungiVoce(visualizza, "MenuQtaDisponibile", QStringLiteral("Quantità Disponibile"), {},
               QuantitaDisponibile, inoltro);
  AggiungiVoce(visualizza, "MenuTabellaPrezzi", QStringLiteral("Tabella Prezzi x Quantità"), {},
               TabellaPrezziDettaglio);
  AggiungiVoce(visualizza, "MenuListinoPersonale", QStringLiteral("Listino Personale Cliente"),
               Tasti("Ctrl+Alt+L"), ListinoPersonaleDaDettaglio, inoltro);
  AggiungiVoce(visualizza, "MenuAggListinoPers", QStringLiteral("Aggiorna Listino Personale"),
               Tasti("Ctrl+Alt+A"), AggiornaListinoPersonaleDoc, inoltro);
  AggiungiVoce(visualizza, "MenuTabellaDescrizioni", QStringLiteral("Tabella delle Descrizioni"),
               Tasti("Ctrl+T"), TabellaDescrizioniDettaglio);
  AggiungiVoce(visualizza, "MenuFileCollegato", QStringLiteral("File Collegato al Documento"), {},
               ApriFileCollegato, inoltro);
  AggiungiVoce(visualizza, "MenuPdfPrecedente", QStringLiteral("Pdf Creato in Precedenza"), {},
               ApriPdfDocumento, inoltro);
  AggiungiVoce(
      visualizza, "MenuCartella", QStringLiteral("Cartella Associata al Documento"), {},
      [] {
        // The folder is worked out at the moment of the command from the active document and its
        // series, so the entry follows the document without being rebuilt. The folder button of
        // the page triggers this entry.
        EsploraCartellaArchiviati(DatiCartellaDoc(DocumentoAttivoInSerie()),
                                  TestataDocAttiva.REC.ALFN_FATT2);
      },
      inoltro);

  // Articoli.
  QMenu* articoli = menu(nullptr, "MenuArticoli", QStringLiteral("&Articoli"));
  // The full search and the quick one below differ in the last argument. The tool bar, the
  // on-screen keyboard and a double click on a row without a code lead to the same routine.
  AggiungiVoce(articoli, "MenuRicerca", QStringLiteral("&Ricerca"), Tasti("F5"),
               [] { CercaArticoloRigaAttiva(false, false); });
  AggiungiVoce(articoli, "MenuRicercaRapida", QStringLiteral("Ricerca Rapida"), Tasti("Ctrl+F5"),
               [] { CercaArticoloRigaAttiva(false, true); });
  // False looks for the articles below stock; the supplier entry further down calls the same
  // routine with true.
  AggiungiVoce(
      articoli, "MenuSottoscorta", QStringLiteral("Ricerca Articoli Sottoscorta"), Tasti("Ctrl+S"),
      [] { MostraArticoliIntestatario(false); }, inoltro);
  AggiungiVoce(
      articoli, "MenuListinoPersonalizzato", QStringLiteral("Ricerca sul Listino Personalizzato"),
      Tasti("Shift+F9"),
      [] {
        // This entry is not among those disabled by ApplicaComandiDettaglio, so the command checks
        // for itself that the document can be changed. If it cannot, nothing runs, the counter
        // does not move and no notice appears.
        if (DocModificabileOk) ImmettiArticoliRicerca(false);
      },
      inoltro);
  AggiungiVoce(
      articoli, "MenuArticoliCollegati", QStringLiteral("Ricerca sugli Articoli Collegati"),
      Tasti("Ctrl+B"),
      [] {
        // Same check as in the entry above; true selects the linked articles in place of the
        // personal price list.
        if (DocModificabileOk) ImmettiArticoliRicerca(true);
      },
      inoltro);
  AggiungiVoce(
      articoli, "MenuArticoliFornitore", QStringLiteral("Ricerca Articoli su \"Fornitore\""),
      Tasti("Ctrl+K"), [] { MostraArticoliIntestatario(true); }, inoltro);
  AggiungiVoce(
      articoli, "MenuNuovoArticolo", QStringLiteral("&Nuovo"), {},
      [] { InserisciAnagrafica(ArchivioArticoli, false, true, nullptr, false, false); }, inoltro);
  AggiungiVoce(
      articoli, "MenuModificaArticolo", QStringLiteral("&Modifica"), {},
      [] { GestioneDati(ArchivioArticoli, 0); }, inoltro);
  AggiungiVoce(articoli, "MenuVisualizzaArticolo", QStringLiteral("Visualizza/Modifica Anagrafica"),
               Tasti("F7"), VisualizzaArticoloRiga, inoltro);
  AggiungiVoce(articoli, "MenuLotto", QStringLiteral("Nuovo + Lotto di Produzione"),
               Tasti("Ctrl+L"), NuovoLottoProduzione, inoltro);
  // With false as first argument the update goes from the rows to the article archive, the
  // opposite way to the two entries that update the rows.
  AggiungiVoce(
      articoli, "MenuAggiornaAnagrafica", QStringLiteral("Aggiorna l'Anagrafica Articoli"),
      Tasti("Ctrl+J"), [] { AggiornaRigheAnagrafica(false, false); });
  AggiungiVoce(articoli, "MenuCostoUltimo", QStringLiteral("Aggiorna Costo Ultimo in Anagrafica"),
               Tasti("Ctrl+H"), AggiornaCostiAnagrafica);
  AggiungiVoce(articoli, "MenuAssocia", QStringLiteral("Associa nuovo Articolo “New”"),
               Tasti("Ctrl+W"), AssociaArticoloRiga);
  AggiungiVoce(articoli, "MenuCreaInserisci", QStringLiteral("&Crea e inserisci"), Tasti("F6"),
               CreaEInserisciArticolo, inoltro);
  AggiungiVoce(articoli, "MenuCreaDatiRiga", QStringLiteral("Crea con Dati riga"), {},
               CreaArticoloDaRigaAttiva);
  // The three entries that use this routine differ by two flags: the second asks for new articles
  // to be created, the first makes it automatic. So (false, true) creates them one after another,
  // (true, true) does it unattended, and (false, false) only updates the first column, as the
  // colour boxes of the page also do.
  AggiungiVoce(
      articoli, "MenuCreaTutti", QStringLiteral("Crea tutti in Successione"), Tasti("Ctrl+F6"),
      [] { SegnaArticoliNuovi(false, true); });
  AggiungiVoce(
      articoli, "MenuCreaAuto", QStringLiteral("Crea tutti in Modo Automatico"), Tasti("Ctrl+F10"),
      [] { SegnaArticoliNuovi(true, true); });
  AggiungiVoce(
      articoli, "MenuPrimaColonna", QStringLiteral("Aggiorna prima colonna (1,2... o New)"),
      Tasti("Ctrl+Alt+N"), [] { SegnaArticoliNuovi(false, false); });
  AggiungiVoce(
      articoli, "MenuRaggruppa", QStringLiteral("Raggruppa Articoli"), Tasti("F12"),
      [] { RaggruppaRigheDettaglio(true); }, inoltro);
  AggiungiVoce(articoli, "MenuCertificazioni", QStringLiteral("Certificazioni"), Tasti("Ctrl+F3"),
               CertificazioniArticolo, inoltro);
  AggiungiVoce(articoli, "MenuRiportaNota", QStringLiteral("Riporta Nota nel dettaglio"),
               Tasti("Ctrl+N"), MostraNotaArticolo, inoltro);
  // Index 0 is left empty so that the position equals the category number, which counts from 1 as
  // in ColCategoria. Both arrays must keep the same length and order.
  const char* categorie[] = {nullptr, "MenuCategoria1", "MenuCategoria2", "MenuCategoria3",
                             "MenuCategoria4"};
  const QString titoliCategorie[] = {QString(), QStringLiteral("Tipo Artc"),
                                     QStringLiteral("Cod Artc 1"), QStringLiteral("Cod Artc 2"),
                                     QStringLiteral("Cod Artc 3")};
  // The number is captured by value, since the loop variable no longer exists when the entry is
  // used.
  for (int n = 1; n <= 4; ++n)
    AggiungiVoce(articoli, categorie[n], titoliCategorie[n], {}, [n] { CategoriaDettaglio(n); });
  AggiungiVoce(
      articoli, "MenuApriArchivio", QStringLiteral("Apri altro Archivio"), Tasti("Ctrl+A"),
      [] { ChiediArchivioDaAprire(); }, inoltro);
  AggiungiVoce(articoli, "MenuRicercaAltro", QStringLiteral("Ricerca su altro Archivio"),
               Tasti("Ctrl+R"), RicercaAltroArchivio);

  // Trova.
  QMenu* trova = menu(nullptr, "MenuTrova", QStringLiteral("Trova"));
  // Starts a new search with 1, while the next entry passes 0 to go on with the present one.
  AggiungiVoce(
      trova, "MenuTrovaTesto", QStringLiteral("Trova"), Tasti("Ctrl+F"), [] { TrovaSuccessivo(1); },
      inoltro);
  AggiungiVoce(
      trova, "MenuTrovaSucc", QStringLiteral("Trova succ."), Tasti("F3"),
      [] { TrovaSuccessivo(0); }, inoltro);
  AggiungiVoce(trova, "MenuDuplicati", QStringLiteral("Articolo Duplicato nel Dettaglio"),
               Tasti("Ctrl+Alt+D"), ControllaArticoliDuplicati);
  AggiungiVoce(trova, "MenuCodiciFornitore", QStringLiteral("Codici Art. Fornitore Duplicati"),
               Tasti("Ctrl+Alt+O"), ControllaCodiciDuplicati, inoltro);
  // There is nothing to go on with before a first search, so the entry starts disabled and F3 is
  // silent with it. Whoever starts a search has to enable it by name.
  Voce(QStringLiteral("MenuTrovaSucc"))->setEnabled(false);

  // Utilità.
  QMenu* utilita = menu(nullptr, "MenuUtilita", QStringLiteral("&Utilità"));
  // The number selects the analysis: 1 for the stock ledger, 2 for the movements of the current
  // quantity. The tool bar button uses 3.
  AggiungiVoce(
      utilita, "MenuAnalisiPnota", QStringLiteral("&Analisi P. Nota Magazzino"), {},
      [] { AnalisiArticoloRiga(1); }, inoltro);
  AggiungiVoce(
      utilita, "MenuAnalisiMovimenti", QStringLiteral("Analisi Movimenti Quantità Attuale"), {},
      [] { AnalisiArticoloRiga(2); }, inoltro);
  AggiungiVoce(utilita, "MenuCalcolatrice", QStringLiteral("&Calcolatrice"), Tasti("Alt+F3"),
               CalcolatriceDettaglio);
  // Goes through the button's method, which already has its own notice, so the forwarding flag is
  // not passed.
  AggiungiVoce(utilita, "MenuParametri", QStringLiteral("&Parametri"), {},
               [this] { Button_ParClick(); });
  // The same command as the price list button of the page; both are disabled when the document
  // cannot be changed.
  AggiungiVoce(utilita, "MenuSceltaListino", QStringLiteral("Scelta Listino"), Tasti("Ctrl+F9"),
               ApplicaListinoRighe);
  AggiungiVoce(utilita, "MenuAnalisiCosti", QStringLiteral("Analisi dei Costi"), {},
               AnalisiCostiDettaglio, inoltro);
  AggiungiVoce(
      utilita, "MenuWordInterno", QStringLiteral("Word Interno"), {},
      [] { ApriEditorTesti(QString()); }, inoltro);
  AggiungiVoce(utilita, "MenuOrdina", QStringLiteral("Ordina Dettaglio"), {},
               OrdinaDettaglioColonna, inoltro);
  AggiungiVoce(
      utilita, "MenuQuantitaTotale", QStringLiteral("Calcola Quantità Totale"), Tasti("F9"),
      [] { RiepilogaQuantitaCodice(true); });
  AggiungiVoce(utilita, "MenuAumentoCosti", QStringLiteral("Controllo aumento dei Costi"), {},
               ControllaAumentoCosti);
  AggiungiVoce(utilita, "MenuControlloDdt", QStringLiteral("Controlla e Gestisci DdT"),
               Tasti("Alt+F5"), ControlloDdtDettaglio, inoltro);
  // Shown only when the state of the document calls for a signature. The "Dati" key of the touch
  // keyboard opens the same window when signatures are managed.
  AggiungiVoce(utilita, "MenuFirma", QStringLiteral("Firma grafica con il pennino"),
               Tasti("Ctrl+Alt+F"), ApriFirmaDocumento, inoltro);
  // True brings in the personalised bill of materials, false in the next entry the default one.
  AggiungiVoce(
      utilita, "MenuDBPersonalizzata", QStringLiteral("Distinta Base Personalizzata"), {},
      [] { RiportaDistintaBase(true); }, inoltro);
  AggiungiVoce(
      utilita, "MenuDBDefault", QStringLiteral("Distinta Base di Default"), Tasti("Ctrl+E"),
      [] { RiportaDistintaBase(false); }, inoltro);
  // Manual and automatic production share a routine; the argument is true for the automatic one.
  AggiungiVoce(
      utilita, "MenuProduzioneManuale", QStringLiteral("Produzione Manuale"), Tasti("F2"),
      [] { ProduzioneDettaglio(false); }, inoltro);
  AggiungiVoce(
      utilita, "MenuProduzioneAuto", QStringLiteral("Produzione Automatica"), Tasti("Ctrl+F2"),
      [] { ProduzioneDettaglio(true); }, inoltro);
  AggiungiVoce(utilita, "MenuParametriImport", QStringLiteral("Parametri Importa Dati"), {},
               ParametriImportDettaglio, inoltro);
  // The submenu is kept in a variable because the popup menu shows it again further down.
  QMenu* larghezze = menu(utilita, "MenuLarghezze", QStringLiteral("Larghezza Colonne"));
  AggiungiVoce(larghezze, "MenuLarghezzaAuto", QStringLiteral("Automatica"), {},
               LarghezzaColonneAutomatica);
  AggiungiVoce(larghezze, "MenuLarghezzaBlocca", QStringLiteral("Blocca e Memorizza"), {},
               BloccaLarghezzeColonne);
  AggiungiVoce(larghezze, "MenuLarghezzaOttimizza", QStringLiteral("Ottimizza solo ora"), {},
               OttimizzaLarghezzeColonne);
  // The number says what the serial numbers program opens with: 1 to load and unload, 3 to search,
  // 4 for the program itself. The button JvXPButton6 also uses 1.
  QMenu* seriali = menu(utilita, "MenuSeriali", QStringLiteral("Seriali"));
  AggiungiVoce(
      seriali, "MenuSerialiCarica", QStringLiteral("Carica/Scarica"), {},
      [] { ApriProgrammaSeriali(1); }, inoltro);
  AggiungiVoce(
      seriali, "MenuSerialiRicerca", QStringLiteral("Ricerca"), {}, [] { ApriProgrammaSeriali(3); },
      inoltro);
  AggiungiVoce(
      seriali, "MenuSerialiApri", QStringLiteral("Apri Programma"), {},
      [] { ApriProgrammaSeriali(4); }, inoltro);
  AggiungiVoce(utilita, "MenuVenditaDettaglio", QStringLiteral("Passa a Vendita al Dettaglio"),
               Tasti("Ctrl+Alt+V"), VenditaDettaglio, inoltro);

  // Multi-Magazzino.
  QMenu* magazzini = menu(nullptr, "MenuMagazzini", QStringLiteral("Multi-Magazzino"));
  AggiungiVoce(magazzini, "MenuSceltaMagazzini", QStringLiteral("Scelta Magazzini"),
               Tasti("Ctrl+M"), SceltaMagazziniDettaglio);
  AggiungiVoce(magazzini, "MenuSpostaMerce", QStringLiteral("Sposta Merce fra Magazzini"),
               Tasti("Ctrl+F7"), SpostaMerceMagazziniDettaglio, inoltro);
  AggiungiVoce(magazzini, "MenuCaricaAltroMag", QStringLiteral("Carica Merce su altro Magazzino"),
               {}, CaricaMerceAltroMagazzinoDettaglio, inoltro);
  AggiungiVoce(magazzini, "MenuMagazzinoAttivo", QStringLiteral("Scelta Magazzino Attivo"), {},
               SceltaMagazzinoAttivoDettaglio);

  // The grid's popup menu: the main menu's entries of the same caption and its own.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // The popup receives the very same actions, not copies. An entry disabled, hidden or renamed in
  // the main menu is therefore so here too, with nothing to keep aligned. Each name must already
  // be registered, which is why this part follows the main menu.
  for (const char* nome : {"MenuCopiaRighe", "MenuAggiungiRighe", "MenuIncollaDa",
                           "MenuModificaColonna", "MenuArticoliCollegati"})
    PopupMenu1->addAction(Voce(QLatin1String(nome)));
  // This submenu is made directly and not with the helper above, so it is not filed by name and
  // cannot be hidden through Voce; its four entries are filed as usual.
  QMenu* iva = PopupMenu1->addMenu(QStringLiteral("Scorpora / Aggiungi IVA"));
  // The row is read when the entry is triggered, so it is the one current at that moment. The
  // second argument is true to take the VAT out of the price and false to add it.
  AggiungiVoce(
      iva, "MenuScorporaRiga", QStringLiteral("Scorpora l'IVA dal Prezzo sulla riga attiva"), {},
      [this] { ScorporaIvaRiga(JvSg->currentRow(), true, true); });
  AggiungiVoce(
      iva, "MenuAggiungiIvaRiga", QStringLiteral("Aggiungi l'IVA al Prezzo sulla riga attiva"), {},
      [this] { ScorporaIvaRiga(JvSg->currentRow(), false, true); });
  // The versions for all rows need no row number and keep the same meaning of the flag: true takes
  // the VAT out, false adds it.
  AggiungiVoce(
      iva, "MenuScorporaTutte", QStringLiteral("Scorpora l'IVA dai Prezzi su tutte le righe"), {},
      [] { ScorporaIvaRighe(true); });
  AggiungiVoce(
      iva, "MenuAggiungiIvaTutte", QStringLiteral("Aggiungi l'IVA ai Prezzi di tutte le righe"), {},
      [] { ScorporaIvaRighe(false); });
  // The order of the names is the order in the popup. Deposits and goods quota are among those
  // that ApplicaComandiDettaglio hides for some documents, and they then leave this menu too.
  for (const char* nome :
       {"MenuCancellaRiga", "MenuContrassegna", "MenuCancellaRigheCon", "MenuCauzioni",
        "MenuAssocia", "MenuInserisciRiga", "MenuDescrizioneLunga", "MenuCreaDatiRiga",
        "MenuVisualizzaArticolo", "MenuTabellaDescrizioni", "MenuDBPersonalizzata",
        "MenuInserisciMultiplo", "MenuQuotaBeni", "MenuTrovaTesto", "MenuTrovaSucc"})
    PopupMenu1->addAction(Voce(QLatin1String(nome)));
  // Found only in the popup, yet filed and added to the window like the others.
  AggiungiVoce(PopupMenu1, "MenuDigitaFinoA", QStringLiteral("Digita fino a ..."), {},
               SegnaUltimaColonnaDigitata);
  // The same submenu object as in the utilities menu, so a change to its entries shows in both
  // places.
  PopupMenu1->addMenu(larghezze);
  for (const char* nome : {"MenuCopiaColonna", "MenuIncollaSostituendo", "MenuIncollaAggiungendo",
                           "MenuIncollaColonna"})
    PopupMenu1->addAction(Voce(QLatin1String(nome)));
  // The captions that depend on the column are refreshed just before the popup appears, so they
  // match the active cell even if the refresh of the cell change was held back.
  connect(PopupMenu1, &QMenu::aboutToShow, this, [] { DidascalieColonnaAttiva(); });
  // For a scrolling widget Qt gives the point in viewport coordinates, so the viewport does the
  // conversion; the grid's own coordinates would be off by its frame and headers. The call returns
  // at once and does not wait for a choice.
  connect(JvSg, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& punto) { PopupMenu1->popup(JvSg->viewport()->mapToGlobal(punto)); });
}

// Must run after CreaMenu, because each button looks up its menu entry by name as it is made. The
// buttons hold no commands of their own.
void TFormMfat3::CreaBarraStrumenti() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  // Each pair joins the short caption of a button to the name of its entry, and the order is the
  // order on the bar. The entry name is also the key under which the button is later shown, hidden
  // or disabled.
  const struct {
    const char* caption;
    const char* voce;
  } tasti[] = {{"Stampa", "MenuSalvaStampa"},
               {"Ricerca", "MenuRicerca"},
               {"Altro", "MenuRicercaAltro"},
               {"Pers.", "MenuListinoPersonalizzato"},
               {"Coll.", "MenuArticoliCollegati"},
               {"Rapida", "MenuRicercaRapida"},
               {"Associa", "MenuAssocia"},
               {"Copia", "MenuCopiaRighe"},
               {"Incolla", "MenuIncollaDa"},
               {"Importa", "MenuListaImporta"},
               {"Cancella", "MenuCancellaRiga"},
               {"Azzera", "MenuAzzeraDettaglio"},
               {"Analisi", "MenuAnalisiArticolo"},
               {"Etc", "MenuStampaEtichette"},
               {"Lotto", "MenuLotto"},
               {"Calc", "MenuCalcolatrice"},
               {"Tot", "MenuAssegnaTotale"},
               {"Tab", "MenuTabellaDescrizioni"},
               {"Costi", "MenuAnalisiCosti"},
               {"D.B", "MenuDBPersonalizzata"},
               {"Riga", "MenuInserisciRiga"},
               {"Lunga", "MenuDescrizioneLunga"},
               {"Anag", "MenuCliente"},
               {"Sblocca", "MenuSblocca"}};
  // "Analisi" has no menu entry of its own: the stock movements of the current article.
  QMenu* nascosto = new QMenu(this);
  // This entry has to be registered before the loop below, which looks it up by name. Its menu is
  // not attached to the menu bar or the popup, so the tool bar button is the way to reach it.
  AggiungiVoce(
      nascosto, "MenuAnalisiArticolo", QStringLiteral("Analisi"), {},
      [] { AnalisiArticoloRiga(3); }, true);
  // The empty hint makes AggiungiTasto use the caption of the menu entry: the button "Etc"
  // explains itself as "Stampa Etichette".
  for (const auto& t : tasti) AggiungiTasto(QString::fromUtf8(t.caption), t.voce, QString());
}

}  // namespace qo
