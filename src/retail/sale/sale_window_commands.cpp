// The menus, tool buttons and page controls of the retail sale window, made once and connected
// to the commands of sale_commands.h, and the commands shown, hidden and enabled as the
// window's state asks.

#include "retail/sale/sale_commands.h"

#include "cashjournal/journal_windows.h"
#include "document_header/current_document.h"
#include "document_lines/analysis/document_analysis_window.h"
#include "document_lines/entry/price_table.h"
#include "document_lines/entry/registry_record_services.h"
#include "document_lines/import/row_import_parameters.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_import.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_files.h"
#include "registry/places/municipalities.h"
#include "registry/places/municipalities_window.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"
#include "registry/windows/selection_list.h"
#include "retail/completion/loyalty_points.h"
#include "retail/completion/points_window.h"
#include "retail/completion/sale_completion.h"
#include "retail/completion/sale_files.h"
#include "retail/editor_settings_window.h"
#include "retail/register/command_files.h"
#include "retail/register/daily_takings.h"
#include "retail/register/serial_register.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_services.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_touch.h"
#include "retail/sale/sale_window.h"
#include "retail/sale/work_files.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/production/explosion_tree_window.h"
#include "warehouse/warehouse_windows.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace qo {

namespace {

// The object name is the only link between a menu item and the code that shows or enables it: the
// search goes through all descendants of the window and gives nullptr when no action has that
// name. Callers test the result, so a misspelt name does not crash; the item simply stops
// following the window's state.
QAction* AzioneVendita(FinestraVendita& f, const char* nome) {
  return f.findChild<QAction*>(QLatin1String(nome));
}

// A tool button of a command, placed before the stretch of the tool bar's button row.
QPushButton* PulsanteComandoVendita(FinestraVendita& f, const char* nome, const char* testo,
                                    const char* suggerimento, std::function<void()> comando) {
  // The panel must already exist inside ToolBar1, with its layout, when the commands are made: the
  // new button is created as its child and the layout is read from it.
  QWidget* riga = f.ToolBar1->findChild<QWidget*>(QStringLiteral("Panel_Pulsanti"));
  auto* b = new QPushButton(QString::fromUtf8(testo), riga);
  b->setObjectName(QLatin1String(nome));
  if (suggerimento != nullptr) b->setToolTip(QString::fromUtf8(suggerimento));
  // The last item of the row is the stretch, so inserting at count() - 1 keeps it last and leaves
  // the buttons in the order of the calls. With one button and the stretch the count is 2, the new
  // button goes to index 1 and the stretch moves to index 2.
  if (auto* l = qobject_cast<QBoxLayout*>(riga->layout())) l->insertWidget(l->count() - 1, b);
  // The button is also the context of the connection, so the connection ends with it. The lambda
  // keeps its own copy of the command, since the parameter is gone by the time somebody clicks.
  QObject::connect(b, &QPushButton::clicked, b, [comando] { comando(); });
  return b;
}

// The box layout that holds w directly, searched from radice.
QBoxLayout* LayoutCheContiene(QLayout* radice, QWidget* w) {
  // The search calls itself with itemAt(i)->layout(), which is null for an item that is a widget
  // or a spacer; this test is what ends those branches.
  if (radice == nullptr) return nullptr;
  // indexOf sees only the direct items of a layout, not those of nested ones. When the layout
  // holding w is not a box layout the cast gives nullptr, because the callers need insertWidget
  // with a position.
  if (radice->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(radice);
  // Depth first, stopping at the first layout found; a widget sits in one layout at a time, so the
  // order of the visit does not change the answer.
  for (int i = 0; i < radice->count(); ++i)
    if (QBoxLayout* l = LayoutCheContiene(radice->itemAt(i)->layout(), w)) return l;
  return nullptr;
}

// A button put into the layout row of vicino, right after it.
QPushButton* PulsanteAccanto(QWidget* vicino, const char* nome, const char* testo) {
  // Nested layouts share the parent widget of the outermost one, so the search starts from the
  // parent's own layout, and the new button gets the same parent as its neighbour.
  QWidget* genitore = vicino->parentWidget();
  auto* b = new QPushButton(QString::fromUtf8(testo), genitore);
  b->setObjectName(QLatin1String(nome));
  if (QBoxLayout* l = LayoutCheContiene(genitore->layout(), vicino))
    l->insertWidget(l->indexOf(vicino) + 1, b);
  // The button is returned even when no box layout holds vicino; it is then a child of the same
  // parent without a place in a layout. Since insertion is right after vicino, a second button put
  // beside the same widget comes before the first one.
  return b;
}

// The payment combo by "Pagamento" and the setting of the payment kinds' own accounts.
void PagamentoVendita(FinestraVendita& f) {
  // Both conditions are needed: the setting without the check box, or the check box without the
  // setting, hides the combo. Hiding has an effect beyond the look, as PagamentoMostrato gives -1
  // while the combo is hidden. It runs when the commands are made and when the check box changes,
  // so a change of the setting alone is not seen at once.
  f.ComboBox_Pag->setVisible(ParametriEditor.ContiTipiPagamentoOk && f.CheckBox_Pag->isChecked());
}

// A click (or a double click) on a control runs a command.
class ClicEtichetta : public QObject {
 public:
  // The filter belongs to genitore and is deleted with it, so callers create it with new and keep
  // no pointer. It does nothing until the caller installs it on the control, and it reacts to a
  // single event type, the release of a mouse button unless another is given.
  ClicEtichetta(QObject* genitore, std::function<void()> comando,
                QEvent::Type tipo = QEvent::MouseButtonRelease)
      : QObject(genitore), comando_(std::move(comando)), tipo_(tipo) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    // The command runs before the control has handled the event, and for whichever mouse button
    // caused it, as only the type of the event is compared.
    if (evento->type() == tipo_) comando_();
    // The base class returns false, so the event is not consumed and the control still gets its
    // normal handling after the command.
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> comando_;
  QEvent::Type tipo_;
};

}  // namespace

// Shows what depends on the cash register type, and can be called again when the type or the
// lottery setting changes. The two conditions differ: with type 11 and the lottery setting on, the
// lottery code is shown while the daily closing stays hidden; with type 10 or 13 and the setting
// off it is the other way round.
void AggiornaComandiRegistratore(FinestraVendita& f) {
  if (QAction* a = AzioneVendita(f, "ChiusuraCassagiornaliera1"))
    a->setVisible(TipoRegistratoreCassa == 10 || TipoRegistratoreCassa == 13);
  const bool lotteria =
      ParametriEditor.LotteriaScontriniOk &&
      (TipoRegistratoreCassa == 13 || TipoRegistratoreCassa == 10 || TipoRegistratoreCassa == 11);
  // The field and its caption are switched together, so that no caption is left beside a hidden
  // field. The caption is looked up by name and skipped when it is not found.
  f.Edit_LtSc->setVisible(lotteria);
  if (QLabel* l = f.findChild<QLabel*>(QStringLiteral("Label_Lotteria"))) l->setVisible(lotteria);
}

// Works on the list ComandiRighe, which CreaComandiVendita fills. A disabled action ignores its
// shortcut too, so this has to follow a change between no rows and some rows; otherwise keys such
// as F4 and F8 keep the earlier state until a menu is opened.
void AbilitaComandiRigheVendita(FinestraVendita& f, bool righe) {
  for (QAction* a : f.ComandiRighe) {
    // The production commands need production management too.
    const bool produzione = a->objectName() == QLatin1String("Produzione1") ||
                            a->objectName() == QLatin1String("LanciodellaProd1");
    // Ordinary items follow righe alone. For the two production items righe is not enough: with
    // rows present and ProduzioneDisattivataOk set they stay disabled.
    a->setEnabled(righe && (!produzione || !ProduzioneDisattivataOk));
  }
}

// The full refresh, from the rows, the mode, the settings and the current row. It runs when a menu
// is about to open and once after the commands are made. Buttons still null and items not found
// are skipped, so it tolerates a window whose commands are not all there.
void AggiornaStatoComandiVendita(FinestraVendita& f) {
  const bool righe = ContaRigheUsate(f) > 0;
  const bool vendita = f.Stato().ModoVendita == 1;
  AbilitaComandiRigheVendita(f, righe);
  // With UsaAppVendDett the four document items disappear, and their shortcuts with them, since a
  // hidden action takes no keys. Their enabled state is separate: they are also in ComandiRighe,
  // so they need rows as well.
  for (const char* nome : {"EmettiPreventivo1", "EmettiOrdine1", "EmettiDdT1", "EmettiFattura1"})
    if (QAction* a = AzioneVendita(f, nome)) a->setVisible(!f.Stato().UsaAppVendDett);
  if (QAction* a = AzioneVendita(f, "ScaricaVenditefatteinoffline1"))
    a->setVisible(ModoOffLine == 2);
  // The menu item and the tool button lead to the same cost analysis, so both must follow
  // CostoVisibile; leaving one out would keep the costs within reach while they are meant to be
  // hidden.
  if (QAction* a = AzioneVendita(f, "Analisi_utl")) a->setVisible(f.Finestra().CostoVisibile);
  if (f.ToolButton_Costi != nullptr) f.ToolButton_Costi->setVisible(f.Finestra().CostoVisibile);
  const bool produzione = !ProduzioneDisattivataOk;
  // CreaComandiVendita does not put these two items into ComandiRighe, so both their visibility
  // and their enabled state are set here. Without production management they are hidden; with it
  // but without rows they are shown disabled.
  for (const char* nome : {"Produzione1", "LanciodellaProd1"})
    if (QAction* a = AzioneVendita(f, nome)) {
      a->setVisible(produzione);
      a->setEnabled(produzione && righe);
    }
  // The element is looked up once for the current row and decides the bill of materials and photo
  // commands. For the photo, the null test comes first in the condition, so the file name is never
  // asked for without an element.
  ELEM* e = ArticoloRigaCorrente(f);
  if (QAction* a = AzioneVendita(f, "DistintaBase2")) a->setEnabled(e != nullptr);
  // "Visualizza Foto" only for an article with a photo.
  if (QAction* a = AzioneVendita(f, "VisualizzaFoto1"))
    a->setEnabled(e != nullptr && platform::EsisteFile(NomeFileFoto(ArchivioArticoli, e, false)));
  if (f.ToolButton_DB != nullptr) f.ToolButton_DB->setEnabled(e != nullptr);
  // The two customer searches are offered in sale mode only; in unloading mode, where ModoVendita
  // is 0, both buttons are hidden.
  if (f.Button_Ric != nullptr) f.Button_Ric->setVisible(vendita);
  if (f.Button_RicPers != nullptr) f.Button_RicPers->setVisible(vendita);
  // The caption is rewritten with the code of the current row: a row with the code AB12 gives Crea
  // "AB12". A blank code, or a cursor on row 0 (the titles), gives Crea "". The similar item of
  // the popup menu has a fixed caption and is not touched.
  if (QAction* a = AzioneVendita(f, "CreaconDatiriga1")) {
    const int r = f.RigaCorrente();
    const QString codice = r >= 1 ? f.Righe().Campo(KvCodice, r).trimmed() : QString();
    a->setText(QStringLiteral("Crea \"") + codice + QLatin1Char('"'));
  }
  f.AggiornaVisibilitaCliente();
}

void ModificaDatiColonnaVendita(FinestraVendita& f) {
  // The dialog, headed with the column's title, changes the rows; the window shows them again.
  f.ConcludiModifica();
  // ConcludiModifica has just moved the text being typed into the rows; this commits that cell.
  // Both come before the dialog works on the records, otherwise the last typed value would be
  // missing from the data it changes.
  ConfermaCellaAttivaVendita(f);
  const int c = f.ColonnaCorrente();
  // Logical columns start at 1, so column 0 and a missing current column have no field to change.
  if (c < 1) return;
  ColonneTesto testi;
  // Marks the columns to be handled as text instead of numbers. The set is indexed by grid column,
  // and the column order is a setting, so the logical number must go through Col: if the code is
  // shown in grid column 3, it is position 3 that is marked.
  for (int k : {int(KvCodice), int(KvDescrizione), int(KvUm), int(KvSconto)})
    testi.set(std::size_t(f.Col(k)));
  RigheConTitoliVendita righe(f.Righe(), f.TitoliColonne());
  // The column, its format, the current row and the number of used rows all describe the grid as
  // it is after the commit above. When the dialog returns true all rows are recalculated, not just
  // the current one, because a column change can touch many rows and the amounts derive from the
  // other fields.
  if (ModificaColonnaRighe(righe, c, f.RigaCorrente(), FormatoColonnaVendita(f, c),
                           ContaRigheUsate(f), testi))
    RicalcolaTutteRigheVendita(f);
}

// To be called once, after the pages, the tool bar, the menu bar and the popup menu exist: it adds
// to them and reads several page controls, and a second call would add every button and menu
// again. Tool buttons come first because a menu item clicks one of them, then the menus, the list
// ComandiRighe, the page controls, and last the starting state.
void CreaComandiVendita(FinestraVendita& f) {
  // The commands run long after this function has returned. Capturing g by reference is still
  // valid, because it refers to the grid itself, which the window holds, and not to a local
  // object.
  platform::Griglia& g = *f.Griglia();
  QMenuBar* barra = f.MainMenu1;
  // The lambdas copy this pointer; the window owns the buttons and menus that hold them, so it is
  // there whenever a command is given.
  FinestraVendita* w = &f;

  // The tool buttons of the commands.
  f.ToolButton_Scontrino =
      PulsanteComandoVendita(f, "ToolButton_Scontrino", "Scontrino", "Stampa Scontrino", [w] {
        // Disabled for as long as the receipt is being made. F11 goes through click(), which does
        // nothing on a disabled button, so a second request arriving meanwhile does not start a
        // second receipt.
        w->ToolButton_Scontrino->setEnabled(false);
        StampaScontrinoVendita(*w);
        w->ToolButton_Scontrino->setEnabled(true);
      });
  // Hidden but still needed: click() works on a hidden button, and the menu item and F11 both run
  // the receipt through it.
  f.ToolButton_Scontrino->setVisible(false);
  f.ToolButton_Stampa =
      PulsanteComandoVendita(f, "ToolButton_Stampa", "Stampa", nullptr, [w] { StampaVendita(*w); });
  f.ToolButton_Copia =
      PulsanteComandoVendita(f, "ToolButton_Copia", "Copia", "Copia tutte le righe su", [w] {
        // SuVendita hands the command a sale value to work on. The callbacks that just copy or
        // save the sale return false, while those that load rows into it return the result of the
        // loading routine; a new command should follow the same split.
        SuVendita(*w, [](Vendita& v) {
          CopiaRigheSuListaArticoli(v, false);
          return false;
        });
      });
  f.ToolButton_Incolla = PulsanteComandoVendita(
      f, "ToolButton_Incolla", "Incolla", "Incolla da",
      [w] { SuVendita(*w, [](Vendita& v) { return IncollaDaListaArticoli(v); }); });
  f.ToolButton_Cancella = PulsanteComandoVendita(f, "ToolButton_Cancella", "Cancella",
                                                 "Cancella riga", [w] { CancellaRigaVendita(*w); });
  f.ToolButton_Tab = PulsanteComandoVendita(f, "ToolButton_Tab", "Tab", "Tabella delle Descrizioni",
                                            [w] { TabellaDescrizioniVendita(*w); });
  f.ToolButton_Cliente = PulsanteComandoVendita(
      f, "ToolButton_Cliente", "Cliente", "Ricerca Cliente", [w] { RicercaClienteVendita(*w); });
  f.ToolButton_VisArt = PulsanteComandoVendita(f, "ToolButton_VisArt", "Visualizza Articolo",
                                               "Visualizza/Modifica Anagrafica",
                                               [w] { AnagraficaArticoloVendita(*w); });
  f.ToolButton_Costi = PulsanteComandoVendita(f, "ToolButton_Costi", "Costi", "Analisi dei Costi",
                                              [w] { AnalisiCostiVendita(*w); });
  f.ToolButton_Listino =
      PulsanteComandoVendita(f, "ToolButton_Listino", "Listino applicato", "Scelta Listino",
                             [w] { CambiaListinoVendita(*w); });
  f.ToolButton_Tot = PulsanteComandoVendita(
      f, "ToolButton_Tot", "Tot", "Assegna il totale uguale a ...", [w] { AssegnaTotale(*w); });
  f.ToolButton_Calc = PulsanteComandoVendita(f, "ToolButton_Calc", "Calc", "Calcolatrice",
                                             [w] { CalcolatriceVendita(*w); });
  f.ToolButton_Analisi = PulsanteComandoVendita(
      f, "ToolButton_Analisi", "Analisi", "Analisi P. Nota", [w] { AnalisiPNotaVendita(*w); });
  f.ToolButton_Etc = PulsanteComandoVendita(f, "ToolButton_Etc", "Etc", "Stampa Etichette",
                                            [w] { StampaEtichetteVendita(*w); });
  f.ToolButton_DB = PulsanteComandoVendita(f, "ToolButton_DB", "D.B.", "Distinta Base",
                                           [w] { DistintaBaseVendita(*w); });

  // Menu "File".
  QMenu* file = barra->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  // The arguments are the item's name, its text, its shortcut (nullptr for none) and the command.
  // The name is what AzioneVendita searches for, so it must stay the same as in the state refresh
  // and in the list of row commands further down.
  platform::VoceMenu(file, "ImportaOrdine1", QStringLiteral("Importa Dati"), "Ctrl+I",
                     [w] { ImportaDatiVendita(*w); });
  platform::VoceMenu(file, "ParametriImportaDati1", QStringLiteral("Parametri Importa Dati"),
                     nullptr, [] { ParametriImportDettaglio(); });
  file->addSeparator();
  // Goes through the button instead of calling the receipt directly, so that the disabling during
  // the receipt covers this path as well.
  QAction* scontrino =
      platform::VoceMenu(file, "StampaScontrino1", QStringLiteral("Stampa Scontrino"), "F11",
                         [w] { w->ToolButton_Scontrino->click(); });
  // Never shown, its shortcut still works while the grid has rows. A hidden action is disabled
  // and takes no keys, so the window's own shortcut runs the command.
  scontrino->setVisible(false);
  // The key is read from the item, so F11 is written in one place.
  auto* f11 = new QShortcut(scontrino->shortcut(), &f);
  f11->setObjectName(QStringLiteral("ScorciatoiaScontrino"));
  // The rows are counted when the key is pressed. This shortcut is an object of its own, outside
  // ComandiRighe, so enabling and disabling the row commands does not reach it.
  QObject::connect(f11, &QShortcut::activated, &f, [w] {
    if (ContaRigheUsate(*w) > 0) w->ToolButton_Scontrino->click();
  });
  platform::VoceMenu(file, "Stampa1", QStringLiteral("&Stampa"), "F4", [w] { StampaVendita(*w); });
  platform::VoceMenu(file, "StampaEtichette1", QStringLiteral("Stampa Etichette"), nullptr,
                     [w] { StampaEtichetteVendita(*w); });
  file->addSeparator();
  platform::VoceMenu(file, "AggiornaMagazzino1", QStringLiteral("&Aggiorna Magazzino"), "F8",
                     [w] { w->AggiornaClick(false); });
  platform::VoceMenu(file, "AggiornaedEsci1", QStringLiteral("Aggiorna ed Esci"), nullptr,
                     [w] { w->AggiornaClick(true); });
  platform::VoceMenu(file, "ScaricaVenditefatteinoffline1",
                     QStringLiteral("Scarica Vendite fatte in off-line"), nullptr,
                     [] { ContabilizzaVenditeOffLine(); });
  file->addSeparator();
  // The number selects the kind of document, and runs opposite to the order of the menu: 4
  // quotation, 3 order, 2 delivery note, 1 invoice.
  platform::VoceMenu(file, "EmettiPreventivo1", QStringLiteral("Emetti Preventivo"), "Ctrl+R",
                     [w] { EmettiDocumentoVendita(*w, 4); });
  platform::VoceMenu(file, "EmettiOrdine1", QStringLiteral("Emetti Ordine"), "Ctrl+O",
                     [w] { EmettiDocumentoVendita(*w, 3); });
  platform::VoceMenu(file, "EmettiDdT1", QStringLiteral("Emetti DdT"), "Ctrl+N",
                     [w] { EmettiDocumentoVendita(*w, 2); });
  platform::VoceMenu(file, "EmettiFattura1", QStringLiteral("Emetti Fattura"), "Ctrl+F",
                     [w] { EmettiDocumentoVendita(*w, 1); });
  file->addSeparator();
  platform::VoceMenu(file, "LeggiultimoDettaglio1", QStringLiteral("Leggi ultimo Dettaglio"),
                     nullptr, [w] { LeggiUltimoDettaglioVendita(*w); });
  // The flag selects the store: true for the history, false for the off-line sales.
  // SalvaVenditaSuFile below uses it in the same sense, so a reading item and its saving item must
  // pass the same value.
  platform::VoceMenu(
      file, "LeggidalloStorico1", QStringLiteral("Leggi dallo Storico"), nullptr,
      [w] { SuVendita(*w, [](Vendita& v) { return LeggiVenditaDaFile(v, true); }); });
  platform::VoceMenu(
      file, "Leggidavenditeinoffline1", QStringLiteral("Leggi da Vendite in off-line"), nullptr,
      [w] { SuVendita(*w, [](Vendita& v) { return LeggiVenditaDaFile(v, false); }); });
  platform::VoceMenu(file, "Salvavenditainoffline1", QStringLiteral("Salva Vendita in off-line"),
                     nullptr, [w] {
                       SuVendita(*w, [](Vendita& v) {
                         SalvaVenditaSuFile(v, false);
                         return false;
                       });
                     });
  platform::VoceMenu(file, "SalvanelloStorico1", QStringLiteral("Salva nello Storico"), nullptr,
                     [w] {
                       SuVendita(*w, [](Vendita& v) {
                         SalvaVenditaSuFile(v, true);
                         return false;
                       });
                     });
  platform::VoceMenu(file, "UltimaVenditaeffettuata1",
                     QStringLiteral("Carica ultima Vendita effettuata"), nullptr,
                     [w] { CaricaUltimaVenditaEffettuata(*w); });
  file->addSeparator();
  platform::VoceMenu(file, "Sospendi1", QStringLiteral("Sospendi"), nullptr,
                     [w] { w->SospendiClick(); });
  platform::VoceMenu(file, "AnnullaedEsci1", QStringLiteral("&Esci"), nullptr,
                     [w] { w->EsciClick(); });

  // Menu "Righe".
  QMenu* righe = barra->addMenu(QStringLiteral("&Righe"));
  righe->setObjectName(QStringLiteral("Righe1"));
  // Shared by this menu and the popup menu. accoda is false to replace what the list holds and
  // true to add to it. The menu items capture this lambda by value, since the local variable no
  // longer exists when an item is chosen.
  auto copiaSu = [w](bool accoda) {
    SuVendita(*w, [accoda](Vendita& v) {
      CopiaRigheSuListaArticoli(v, accoda);
      return false;
    });
  };
  auto incollaDa = [w] { SuVendita(*w, [](Vendita& v) { return IncollaDaListaArticoli(v); }); };
  platform::VoceMenu(righe, "Copiaarticolisu1", QStringLiteral("Copia tutte le righe su"), nullptr,
                     [copiaSu] { copiaSu(false); });
  platform::VoceMenu(righe, "Aggiungisu1", QStringLiteral("Aggiungi tutte le righe su"), nullptr,
                     [copiaSu] { copiaSu(true); });
  platform::VoceMenu(righe, "Copiada1", QStringLiteral("Incolla da"), nullptr, incollaDa);
  righe->addSeparator();
  platform::VoceMenu(righe, "Inserisciriga2", QStringLiteral("Inserisci riga"), nullptr,
                     [w] { InserisciRigaVendita(*w); });
  platform::VoceMenu(righe, "Cancella1", QStringLiteral("Cancella riga"), nullptr,
                     [w] { CancellaRigaVendita(*w); });
  platform::VoceMenu(righe, "Azzera1", QStringLiteral("Azzera tutto"), nullptr,
                     [w] { AzzeraTuttoVendita(*w); });
  platform::VoceMenu(righe, "Compattarighe1", QStringLiteral("Compatta righe"), nullptr,
                     [w] { CompattaRigheVendita(*w); });
  platform::VoceMenu(righe, "Modificadaticolonna1", QStringLiteral("Modifica dati colonna"),
                     nullptr, [w] { ModificaDatiColonnaVendita(*w); });
  platform::VoceMenu(righe, "abelladelleDescrizioni1", QStringLiteral("Tabella delle Descrizioni"),
                     "Ctrl+T", [w] { TabellaDescrizioniVendita(*w); });
  righe->addSeparator();
  platform::VoceMenu(righe, "InvertiQuantit1", QStringLiteral("Inverti Quantità"), nullptr,
                     [w] { InvertiQuantitaVendita(*w); });
  // Adding and subtracting are one routine with the sign passed in: 1 here, -1 in the next item.
  platform::VoceMenu(righe, "SommaQuantitAttuale1", QStringLiteral("Somma \"Quantità Attuale\""),
                     nullptr, [w] { SommaQuantitaAttualeVendita(*w, 1); });
  platform::VoceMenu(righe, "SottraiQuantitAttuale1",
                     QStringLiteral("Sottrai  \"Quantità Attuale\""), nullptr,
                     [w] { SommaQuantitaAttualeVendita(*w, -1); });
  platform::VoceMenu(righe, "ResoMerce1", QStringLiteral("Reso Merce"), nullptr,
                     [w] { ResoMerceRigaVendita(*w); });
  platform::VoceMenu(righe, "AssegnaTotale1", QStringLiteral("Assegna il totale uguale a ..."),
                     "Ctrl+U", [w] { AssegnaTotale(*w); });
  // The name is used exactly as written here in the list of row commands below. Changing it in one
  // place alone would drop the item from ComandiRighe without any message, and it would stay
  // enabled with an empty grid.
  platform::VoceMenu(righe, "rovaArticoloDuplicato1", QStringLiteral("Trova Articolo Duplicato"),
                     "Ctrl+Alt+D", [w] { TrovaArticoloDuplicatoVendita(*w); });
  platform::VoceMenu(righe, "RaggruppaArticoli1", QStringLiteral("Raggruppa Articoli"), "Ctrl+F12",
                     [w] { RaggruppaArticoliVendita(*w); });
  platform::VoceMenu(righe, "AggiornaPrezzixQuantit1", QStringLiteral("Aggiorna Prezzi x Quantità"),
                     "Ctrl+P", [w] { AggiornaPrezziQuantitaVendita(*w); });
  platform::VoceMenu(righe, "abellaPrezzixQuantit1", QStringLiteral("Tabella Prezzi x Quantità"),
                     nullptr, [w] { TabellaPrezziVendita(*w); });
  righe->addSeparator();
  platform::VoceMenu(righe, "CopialaColonnaAttivanegliappunti2",
                     QStringLiteral("Copia la Colonna Attiva negli appunti"), nullptr,
                     [&g] { CopiaColonnaAppunti(g); });
  platform::VoceMenu(righe, "Incolladaappunti1", QStringLiteral("Incolla da appunti - Sostituendo"),
                     nullptr, [w, &g] {
                       // The flag is false to replace and true to add. Pasted cells go into the
                       // records as typed ones do, but the amounts depend on quantity, price and
                       // discount together, so all rows are recalculated once the paste is
                       // finished.
                       IncollaInGrigliaJv(g, false, 1, ColVenditaMarcatore);
                       RicalcolaTutteRigheVendita(*w);
                     });
  platform::VoceMenu(righe, "Incollaedaggiungidaappunti1",
                     QStringLiteral("Incolla da appunti - Aggiungendo"), nullptr, [w, &g] {
                       IncollaInGrigliaJv(g, true, 1, ColVenditaMarcatore);
                       RicalcolaTutteRigheVendita(*w);
                     });
  platform::VoceMenu(righe, "IncollanellaColonnaAttiva2",
                     QStringLiteral("Incolla nella Colonna Attiva"), nullptr,
                     [&g] { IncollaInCellaJv(g); });

  // Menu "Articoli".
  QMenu* articoli = barra->addMenu(QStringLiteral("&Articoli"));
  articoli->setObjectName(QStringLiteral("Articoli1"));
  platform::VoceMenu(articoli, "Ricerca1", QStringLiteral("&Ricerca"), "F5",
                     [w] { RicercaArticoloVendita(*w, false); });
  platform::VoceMenu(articoli, "RicercaRapida1", QStringLiteral("Ricerca Rapida"), "Ctrl+F5",
                     [w] { RicercaArticoloVendita(*w, true); });
  articoli->addSeparator();
  // The lambda captures no window: this item and "Modifica" work on the articles archive alone.
  // "Crea e inserisci" below receives the window, and so can act on the sale.
  platform::VoceMenu(articoli, "Inserisci1", QStringLiteral("&Nuovo"), nullptr, [] {
    InserisciAnagrafica(ArchivioArticoli, false, true, nullptr, false, false);
  });
  platform::VoceMenu(articoli, "Modifica1", QStringLiteral("&Modifica"), nullptr,
                     [] { GestioneDati(ArchivioArticoli, 0); });
  platform::VoceMenu(articoli, "Anagrafica1", QStringLiteral("Visualizza/Modifica Anagrafica"),
                     "F7", [w] { AnagraficaArticoloVendita(*w); });
  platform::VoceMenu(articoli, "Creaeinserisci1", QStringLiteral("&Crea e inserisci"), "F6",
                     [w] { NuovoArticoloDaCodice(*w, QString()); });
  // The empty quotes are a placeholder that AggiornaStatoComandiVendita fills with the code. The
  // row is read when the command is given, so F10 uses the row under the cursor at that moment
  // even if the caption was last written for another one.
  platform::VoceMenu(articoli, "CreaconDatiriga1", QStringLiteral("Crea \"\""), "F10",
                     [w] { CreaArticoloDaRigaVendita(*w, w->RigaCorrente(), false); });
  platform::VoceMenu(articoli, "Creatuttigliarticoli1", QStringLiteral("Crea tutti in Successione"),
                     "Ctrl+F6", [w] { CreaArticoliNuoviVendita(*w, false, true); });
  platform::VoceMenu(articoli, "CreatuttiinModoAutomatico1",
                     QStringLiteral("Crea tutti in Modo Automatico"), "Ctrl+F10",
                     [w] { CreaArticoliNuoviVendita(*w, true, true); });
  articoli->addSeparator();
  platform::VoceMenu(articoli, "VisualizzaFoto1", QStringLiteral("Visualizza Foto"), nullptr, [w] {
    // Checked again at the time of the command, because the enabled state dates from the last
    // refresh; on the titles row, or without a current row, nothing happens.
    const int r = w->RigaCorrente();
    if (r >= 1) VisualizzaFotoArticolo(w->Righe().Campo(KvCodice, r).trimmed());
  });
  platform::VoceMenu(articoli, "CatalogoFoto1", QStringLiteral("Catalogo Foto"), nullptr,
                     [w] { CatalogoFotoVendita(*w); });
  platform::VoceMenu(articoli, "AggiornaiDatideldettaglioconScelta1",
                     QStringLiteral("Aggiorna i Dati del dettaglio con Scelta"), "Ctrl+G",
                     [w] { AggiornaDatiDettaglioVendita(*w, false); });
  platform::VoceMenu(articoli, "AggiornaiDatideldettaglioinAutomatico1",
                     QStringLiteral("Aggiorna i Dati del dettaglio in Automatico"), "Ctrl+D",
                     [w] { AggiornaDatiDettaglioVendita(*w, true); });
  platform::VoceMenu(articoli, "VisualizzaQuantitDisponibile1",
                     QStringLiteral("Visualizza Quantità Disponibile"), nullptr,
                     [w] { QuantitaDisponibileVendita(*w); });
  articoli->addSeparator();
  // These names are paired by position with the first four entries of TipiCategoriaColonneVendita,
  // so both lists must keep the same order; otherwise an item would carry the name of one category
  // and open another.
  const char* categorieArticolo[4] = {"TipoProd1", "CodProd11", "CodProd21", "CodProd31"};
  for (int i = 0; i < 4; ++i) {
    // Copied into the lambda, because the loop variable is gone when the item is chosen. The
    // caption comes from the same number, so the text and the command cannot disagree.
    const int tipo = TipiCategoriaColonneVendita[std::size_t(i)];
    platform::VoceMenu(articoli, categorieArticolo[i], NomeTipoCategoria(tipo), nullptr,
                       [w, tipo] { CategorieVendita(*w, tipo); });
  }
  articoli->addSeparator();
  platform::VoceMenu(articoli, "analisiPNota1", QStringLiteral("&Analisi P. Nota"), nullptr,
                     [w] { AnalisiPNotaVendita(*w); });
  platform::VoceMenu(articoli, "Analisi_utl", QStringLiteral("Analisi dei Costi"), nullptr,
                     [w] { AnalisiCostiVendita(*w); });
  platform::VoceMenu(articoli, "GraficoEsplosioneDB1", QStringLiteral("Grafico Esplosione D.B."),
                     nullptr, [w] { GraficoEsplosioneVendita(*w); });
  platform::VoceMenu(articoli, "DistintaBase2", QStringLiteral("Distinta Base"), nullptr,
                     [w] { DistintaBaseVendita(*w); });
  // The routine receives the item's own name besides the flag, false for manual and true for
  // automatic production. If the item is renamed, the text passed here must change with it.
  platform::VoceMenu(articoli, "Produzione1", QStringLiteral("Produzione Manuale"), "F2",
                     [w] { ProduzioneVendita(*w, "Produzione1", false); });
  platform::VoceMenu(articoli, "LanciodellaProd1", QStringLiteral("Produzione Automatica"),
                     "Ctrl+F2", [w] { ProduzioneVendita(*w, "LanciodellaProd1", true); });

  // Menu "Cliente".
  QMenu* cliente = barra->addMenu(QStringLiteral("&Cliente"));
  cliente->setObjectName(QStringLiteral("Cliente1"));
  platform::VoceMenu(cliente, "RicercaCliente1", QStringLiteral("Ricerca Cliente"), "Shift+F12",
                     [w] { RicercaClienteVendita(*w); });
  const char* categorieCliente[3] = {"CodCliente11", "CodCliente21", "CodCliente31"};
  // For the customer the category types are the loop numbers themselves, 0 to 2, without a table
  // in between as the article categories have: CodCliente11 opens type 0 and CodCliente31 type 2.
  for (int i = 0; i < 3; ++i)
    platform::VoceMenu(cliente, categorieCliente[i], NomeTipoCategoria(i), nullptr,
                       [w, i] { CategorieVendita(*w, i); });
  platform::VoceMenu(cliente, "SchedadiPrimaNota1", QStringLiteral("Scheda di Prima Nota"), nullptr,
                     [] { SchedaPrimaNotaVendita(); });

  // Menu "Varie".
  QMenu* varie = barra->addMenu(QStringLiteral("&Varie"));
  varie->setObjectName(QStringLiteral("Varie1"));
  platform::VoceMenu(varie, "Calcolatrice1", QStringLiteral("&Calcolatrice"), "Alt+F3",
                     [w] { CalcolatriceVendita(*w); });
  platform::VoceMenu(varie, "Parametri1", QStringLiteral("&Parametri"), nullptr,
                     [w] { ParametriVendita(*w); });
  platform::VoceMenu(varie, "SceltaListino1", QStringLiteral("Scelta Listino"), "F9",
                     [w] { CambiaListinoVendita(*w); });
  platform::VoceMenu(varie, "ChiusuraCassagiornaliera1",
                     QStringLiteral("Chiusura Cassa giornaliera"), nullptr,
                     [] { ChiusuraCassaVendita(); });
  platform::VoceMenu(varie, "RiepilogogiornalieroIncassi1",
                     QStringLiteral("Riepilogo giornaliero Incassi"), "F3",
                     [] { ApriRiepilogoIncassi(); });
  // The stored widths are deleted first and the columns set afterwards. memorizza stores them
  // under the same key, the window's object name, so the two must go on using one name or the
  // deletion would miss the stored widths.
  auto automatica = [w] {
    CancellaFileColonne(w->objectName());
    w->ImpostaLarghezzeColonne();
  };
  auto memorizza = [w, &g] { SaveColJvSg(g, w->objectName()); };
  auto ottimizza = [&g] { AdattaTutteColonneJv(g); };
  QMenu* larghezze = varie->addMenu(QStringLiteral("Larghezza Colonne"));
  larghezze->setObjectName(QStringLiteral("LarghezzaColonne1"));
  platform::VoceMenu(larghezze, "RipristinaLarghColonne1", QStringLiteral("Automatica"), nullptr,
                     automatica);
  platform::VoceMenu(larghezze, "SalvaImpColonne1", QStringLiteral("Blocca e Memorizza"), nullptr,
                     memorizza);
  platform::VoceMenu(larghezze, "Ottimizzasoloora2", QStringLiteral("Ottimizza solo ora"), nullptr,
                     ottimizza);

  // Menu "Help".
  QMenu* aiuto = barra->addMenu(QStringLiteral("&Help"));
  aiuto->setObjectName(QStringLiteral("Help1"));
  platform::VoceMenu(aiuto, "Visualizza1", QStringLiteral("Visualizza"), nullptr,
                     [w] { w->HelpClick(); });

  // The grid's popup menu (its first item "Digita fino a ..." is the window's).
  QMenu* p = f.PopupMenu1;
  // Commands repeated from the menu bar have names of their own here, as Cancellariga1 beside
  // Cancella1, because a search by name returns a single action. AggiornaStatoComandiVendita and
  // ComandiRighe name none of these items, so a command given from here can also meet an empty
  // grid.
  p->addSeparator();
  platform::VoceMenu(p, "Inserisciriga1", QStringLiteral("Inserisci riga"), nullptr,
                     [w] { InserisciRigaVendita(*w); });
  platform::VoceMenu(p, "Cancellariga1", QStringLiteral("Cancella riga"), nullptr,
                     [w] { CancellaRigaVendita(*w); });
  platform::VoceMenu(p, "Modificadaticolonna2", QStringLiteral("Modifica dati colonna"), nullptr,
                     [w] { ModificaDatiColonnaVendita(*w); });
  platform::VoceMenu(p, "abelladelleDescrizioni2", QStringLiteral("Tabella delle Descrizioni"),
                     nullptr, [w] { TabellaDescrizioniVendita(*w); });
  platform::VoceMenu(p, "CreaconDatiriga2", QStringLiteral("Crea con Dati riga"), nullptr,
                     [w] { CreaArticoloDaRigaVendita(*w, w->RigaCorrente(), false); });
  platform::VoceMenu(p, "VisModAnagrafica1", QStringLiteral("Visualizza/Modifica Anagrafica"),
                     nullptr, [w] { AnagraficaArticoloVendita(*w); });
  platform::VoceMenu(p, "DistintaBase1", QStringLiteral("Distinta Base"), nullptr,
                     [w] { DistintaBaseVendita(*w); });
  platform::VoceMenu(p, "RaggruppaArticoli2", QStringLiteral("Raggruppa Articoli"), "F12",
                     [w] { RaggruppaArticoliVendita(*w); });
  p->addSeparator();
  platform::VoceMenu(p, "Copiasu1", QStringLiteral("Copia tutte le righe su"), nullptr,
                     [copiaSu] { copiaSu(false); });
  platform::VoceMenu(p, "Aggiungisu2", QStringLiteral("Aggiungi tutte le righe su"), nullptr,
                     [copiaSu] { copiaSu(true); });
  platform::VoceMenu(p, "Incollada1", QStringLiteral("Incolla da"), nullptr, incollaDa);
  platform::VoceMenu(p, "CopialaColonnaAttivanegliappunti1",
                     QStringLiteral("Copia la Colonna Attiva negli appunti"), nullptr,
                     [&g] { CopiaColonnaAppunti(g); });
  platform::VoceMenu(p, "Incolladaappunti2", QStringLiteral("Incolla da appunti - Sostituendo"),
                     nullptr, [w, &g] {
                       IncollaInGrigliaJv(g, false, 1, ColVenditaMarcatore);
                       RicalcolaTutteRigheVendita(*w);
                     });
  platform::VoceMenu(p, "Incollaedaggiungidaappunti2",
                     QStringLiteral("Incolla da appunti - Aggiungendo"), nullptr, [w, &g] {
                       IncollaInGrigliaJv(g, true, 1, ColVenditaMarcatore);
                       RicalcolaTutteRigheVendita(*w);
                     });
  platform::VoceMenu(p, "IncollanellaColonnaAttiva1",
                     QStringLiteral("Incolla nella Colonna Attiva"), nullptr,
                     [&g] { IncollaInCellaJv(g); });
  QMenu* iva = p->addMenu(QStringLiteral("Scorpora / Aggiungi IVA"));
  iva->setObjectName(QStringLiteral("ScorporaAggiungiIVA1"));
  // The first flag is true to take the VAT out of the price and false to add it, and the routine
  // for all rows uses it in the same sense. The row is read when the item is chosen, not when the
  // menu is made.
  platform::VoceMenu(iva, "ScorporaIvaRiga1",
                     QStringLiteral("Scorpora l'IVA dal Prezzo sulla riga attiva"), nullptr,
                     [w] { AggiungiTogliIvaRigaVendita(*w, w->RigaCorrente(), true, true); });
  platform::VoceMenu(iva, "AggiungiIvaRiga1",
                     QStringLiteral("Aggiungi l'IVA al Prezzo sulla riga attiva"), nullptr,
                     [w] { AggiungiTogliIvaRigaVendita(*w, w->RigaCorrente(), false, true); });
  platform::VoceMenu(iva, "ScorporaIvaTutte1",
                     QStringLiteral("Scorpora l'IVA dai Prezzi su tutte le righe"), nullptr,
                     [w] { AggiungiTogliIvaTutteVendita(*w, true); });
  platform::VoceMenu(iva, "AggiungiIvaTutte1",
                     QStringLiteral("Aggiungi l'IVA ai Prezzi di tutte le righe"), nullptr,
                     [w] { AggiungiTogliIvaTutteVendita(*w, false); });
  QMenu* colonne = p->addMenu(QStringLiteral("Larghezza Colonne"));
  colonne->setObjectName(QStringLiteral("LarghezzaColonne2"));
  platform::VoceMenu(colonne, "Automatica1", QStringLiteral("Automatica"), nullptr, automatica);
  platform::VoceMenu(colonne, "BloccaeMemorizza1", QStringLiteral("Blocca e Memorizza"), nullptr,
                     memorizza);
  platform::VoceMenu(colonne, "Ottimizzasoloora1", QStringLiteral("Ottimizza solo ora"), nullptr,
                     ottimizza);
  // The state is brought up to date just before the menu appears, so a change of row, code or
  // setting does not need to announce itself to the menus. A shortcut opens no menu and therefore
  // meets the state left by the last refresh.
  QObject::connect(p, &QMenu::aboutToShow, &f, [w] { AggiornaStatoComandiVendita(*w); });
  // "Help" is left out because its single item does not depend on the state of the sale.
  for (QMenu* m : {file, righe, articoli, cliente, varie})
    QObject::connect(m, &QMenu::aboutToShow, &f, [w] { AggiornaStatoComandiVendita(*w); });

  // The row commands, the receipt's F11 among them, work while the grid has rows.
  for (const char* nome : {"StampaScontrino1",     "Stampa1",
                           "StampaEtichette1",     "AggiornaMagazzino1",
                           "AggiornaedEsci1",      "EmettiPreventivo1",
                           "EmettiOrdine1",        "EmettiDdT1",
                           "EmettiFattura1",       "Salvavenditainoffline1",
                           "SalvanelloStorico1",   "Copiaarticolisu1",
                           "Aggiungisu1",          "InvertiQuantit1",
                           "SommaQuantitAttuale1", "SottraiQuantitAttuale1",
                           "Compattarighe1",       "rovaArticoloDuplicato1",
                           "RaggruppaArticoli1",   "AssegnaTotale1"})
    if (QAction* a = AzioneVendita(f, nome)) f.ComandiRighe << a;

  // The customer controls of the page "Dati ".
  f.JvXPButton1 = PulsanteAccanto(f.ComboBox_Rif, "JvXPButton1", "...");
  f.JvXPButton1->setToolTip(QStringLiteral("Visualizza tabella associata"));
  // Each button lands right after the combo and pushes the earlier ones along, so the calls run
  // against the visible order. After all four the row reads: combo, "Ricerca Cliente", "Ricerca
  // nell'archivio personalizzato", "Visualizza Cliente", "...".
  f.Button_RicPers =
      PulsanteAccanto(f.ComboBox_Rif, "Button_RicPers", "Ricerca nell'archivio personalizzato");
  f.Button_Ric = PulsanteAccanto(f.ComboBox_Rif, "Button_Ric", "Ricerca Cliente");
  // Placed beside Button_RicPers and not beside the combo, so that button must have been made
  // before this call.
  f.Button_VsCl = PulsanteAccanto(f.Button_RicPers, "Button_VsCl", "Visualizza Cliente");
  f.Button2 = PulsanteAccanto(f.CheckBox_Blocca, "Button2", "Memorizza dati default");
  f.Button_Pnt = PulsanteAccanto(f.Edit_Pnt, "Button_Pnt", "Punti");
  // The two search buttons share one routine and differ in the archive, customers or contacts, and
  // in the flag, which is true for the personal archive.
  QObject::connect(f.Button_Ric, &QPushButton::clicked, &f,
                   [w] { RicercaClienteArchivio(*w, ArchivioClienti, false); });
  QObject::connect(f.Button_RicPers, &QPushButton::clicked, &f,
                   [w] { RicercaClienteArchivio(*w, ArchivioContatti, true); });
  QObject::connect(f.Button_VsCl, &QPushButton::clicked, &f, [w] { VisualizzaClienteVendita(*w); });
  QObject::connect(f.JvXPButton1, &QPushButton::clicked, &f, [w] {
    QString scelta;
    ScegliDaTabella(QStringLiteral("dei Riferimenti"), QStringLiteral("Riferimento"),
                    QStringLiteral("VendDett.tab"), scelta, 0, true, true, false,
                    w->ComboBox_Rif->currentText());
    // An empty choice leaves the reference as it was instead of blanking it. In Qt, setCurrentText
    // writes any text into an editable combo, but in one that is not editable it can only select
    // an item already in the list.
    if (!scelta.isEmpty()) w->ComboBox_Rif->setCurrentText(scelta);
  });
  QObject::connect(f.Button2, &QPushButton::clicked, &f, [w] { MemorizzaDatiDefault(*w); });
  QObject::connect(f.Button_Pnt, &QPushButton::clicked, &f, [w] { PuntiVendita(*w); });
  // A label has no clicked signal, so the event filter gives it one; it runs the same command as
  // the "Punti" button. The filter is owned by the label.
  if (QLabel* punti = f.GroupBox_Cliente->findChild<QLabel*>(QStringLiteral("Label_Punti")))
    punti->installEventFilter(new ClicEtichetta(punti, [w] { PuntiVendita(*w); }));
  // editingFinished comes when Enter is pressed or the field loses the focus, so the municipality
  // is searched once per entry and not at every letter.
  QObject::connect(f.Edit1, &QLineEdit::editingFinished, &f, [w] { CercaComuneVendita(*w); });
  QObject::connect(f.Edit5_CF, &QLineEdit::editingFinished, &f, [w] { CercaComuneVendita(*w); });
  // textChanged is also sent when the program fills the field, which editingFinished is not. The
  // customer's buttons therefore follow a customer loaded into the page as well as a code typed by
  // hand.
  QObject::connect(f.Edit5_CF, &QLineEdit::textChanged, &f,
                   [w](const QString&) { w->AggiornaVisibilitaCliente(); });
  // toggled is sent for a change made by the program too, so the combo also follows a sale being
  // shown in the window.
  QObject::connect(f.CheckBox_Pag, &QCheckBox::toggled, &f, [w](bool) { PagamentoVendita(*w); });
  // The posting tab stays hidden whatever "I conti di Prima Nota Contabile" says: the option
  // only decides whether the update posts to the cash journal.
  QObject::connect(f.CheckBox7, &QCheckBox::toggled, &f, [w](bool) {
    // The tab is found through its page each time, because setTabVisible wants a position and
    // positions move when pages are added or removed.
    w->PageControl1->setTabVisible(w->PageControl1->indexOf(w->TabSheet_PrimaNota), false);
  });
  // A double click on the tool bar repaints the window and beeps.
  f.ToolBar1->installEventFilter(new ClicEtichetta(
      f.ToolBar1,
      [w] {
        w->update();
        platform::Bip();
      },
      QEvent::MouseButtonDblClick));
  // The connections above react to later changes only, so the starting state is set here. These
  // calls come last because the refresh reads the buttons, the menu items and ComandiRighe, which
  // are complete only now.
  PagamentoVendita(f);
  f.AggiornaVisibilitaCliente();
  AggiornaComandiRegistratore(f);
  AggiornaStatoComandiVendita(f);
}

}  // namespace qo
