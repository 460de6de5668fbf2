// The commands of the retail sale window that the menus, tool buttons and page controls run
// (sale_window_commands.cpp makes those), each a thin handler over the routines of the sale's
// parts, and the customer of the sale on its header's values; the row commands are in
// sale_commands_rows.cpp.

#include "retail/sale/sale_commands.h"

#include "cashjournal/journal_windows.h"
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
#include "foundation/windows/captions_and_labels.h"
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
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_panel_services.h"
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

// Runs a routine on the sale as a value and shows the sale again when it changed it.
void SuVendita(FinestraVendita& f, const std::function<bool(Vendita&)>& azione) {
  // Both commits come before the read, so that a value still being typed in a cell is part of the
  // sale that azione receives.
  f.ConcludiModifica();
  ConfermaCellaAttivaVendita(f);
  Vendita v;
  f.LeggiVendita(v, false);
  // When azione returns false the window is not rewritten, and whatever it did to v is dropped
  // with this local copy.
  if (azione(v)) f.MostraVendita(v);
  // Rows are numbered from 1, so 0 names none of them. It is set before the refresh because the
  // same row number may now hold other data.
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

ELEM* ArticoloRigaCorrente(FinestraVendita& f) {
  const int r = f.RigaCorrente();
  // Without a current row or a loaded articles archive there is nothing to look up. Null is an
  // ordinary answer here, and callers have to test for it.
  if (r < 1 || ArchivioArticoli == nullptr) return nullptr;
  return CercaArticoloCodice(f.Righe().Campo(KvCodice, r).trimmed(), 1);
}

// The grid format of a logical column for the quick column edit.
int FormatoColonnaVendita(FinestraVendita& f, int colonna) {
  // The comparison goes through f.Col because the settings can reorder the columns: a logical
  // column has no fixed grid position.
  if (colonna == f.Col(KvQuantita)) return CodFormatoQuantita;
  if (colonna == f.Col(KvPrezzo)) return CodFormatoPrezzi;
  if (colonna == f.Col(KvIva)) return CodFormatoIva;
  if (colonna == f.Col(KvCosto)) return CodFormatoCosti;
  return 1;
}

void RicalcolaTutteRigheVendita(FinestraVendita& f) {
  const int usate = ContaRigheUsate(f);
  // The rows are recomputed one by one, but the info panel is refreshed once, after the last of
  // them.
  for (int r = 1; r <= usate; ++r) RicalcolaRiga(f, r);
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

void TabellaDescrizioniVendita(FinestraVendita& f) {
  const int r = f.RigaCorrente();
  if (r < 1) return;
  // Committed before the table opens, so that the description handed to it is the one just typed.
  f.ConcludiModifica();
  QString scelta;
  ApriTabella(QStringLiteral("delle descrizioni"), QStringLiteral("Descrizione"),
              QStringLiteral("DescDoc.tab"), scelta, 0, true, true, false,
              f.Righe().Campo(KvDescrizione, r));
  // An empty choice leaves the row's description as it was.
  if (!scelta.isEmpty()) f.Righe().ImpostaCampo(KvDescrizione, r, scelta);
}

void CompattaRigheVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  RigheDocumento righe;
  // The compacting comes from the round trip: the filter copies out the rows to keep, and writing
  // that list back closes the gaps.
  GrigliaInRigheFiltrate(f, righe);
  RigheInGriglia(f, righe);
  AggiornaInfoRiga(f);
}

void CalcolatriceVendita(FinestraVendita& f) {
  const int r = f.RigaCorrente();
  const int c = f.ColonnaCorrente();
  if (r < 1 || c < 1) return;
  f.ConcludiModifica();
  // Text cells open the calculator empty and keep their text, with the result added after a blank:
  // "Vite" and a result of 12 give "Vite 12".
  if (c == f.Col(KvCodice) || c == f.Col(KvDescrizione)) {
    const QString risultato = ApriCalcolatrice(QString(), true);
    if (risultato.isEmpty()) return;
    f.Righe().ImpostaCella(c, r, f.Righe().Cella(c, r) + QLatin1Char(' ') + risultato);
  } else {
    // Other cells pass their value to the calculator as its start, and the result replaces it. The
    // new value is then confirmed like a typed one; an empty result changes nothing.
    const QString risultato = ApriCalcolatrice(f.Righe().Cella(c, r), true);
    if (risultato.isEmpty()) return;
    f.Righe().ImpostaCella(c, r, risultato);
    ConfermaCellaAttivaVendita(f);
  }
}

void ImportaDatiVendita(FinestraVendita& f) {
  f.Finestra().ArticoloTrovato = true;
  QString file;
  // The file is chosen before the rows are touched, so giving up here leaves the sale as it is.
  if (!ScegliFileImportDettaglio(file)) return;
  f.ConcludiModifica();
  RigheDocumento righe;
  // The rows already in the sale go into the list first and the import adds to it. Starting from
  // an empty list would make the write-back below replace the sale with the file's rows.
  GrigliaInRigheFiltrate(f, righe);
  ContestoImportRighe contesto;
  contesto.tipo = 30;
  // The imported rows are given the list active in the window now, which may be the customer's and
  // not the one in the settings.
  contesto.listino = f.Stato().ListinoAttivo;
  contesto.modoSconto = ParametriEditor.ModoSconto;
  contesto.tipoSconto = ParametriEditor.ModoSconto;
  contesto.vendita = true;
  ImportaDettaglioDaFile(righe, file, contesto);
  RigheInGriglia(f, righe);
  AggiornaInfoRiga(f);
}

// Returned by value: the caller owns the document, and changes to it do not reach the grid.
Documento DocumentoEtichetteVendita(FinestraVendita& f) {
  Documento doc;
  doc.Tipo = TipoDocVenditaBanco;
  AzzeraTestataDoc(doc);
  GrigliaInRigheFiltrate(f, doc.Righe);
  return doc;
}

void StampaEtichetteVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  // The labels of the sale's own rows: the document being edited, when the sale was opened from
  // it, is left alone.
  Documento doc = DocumentoEtichetteVendita(f);
  StampaEtichette(ArchivioArticoli, true, true, &doc, false, false, true);
}

void RaggruppaArticoliVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  // The grouping runs on a copy outside the grid, which is then written back whole. As the copy is
  // filtered, rows the settings leave out are gone from the grid afterwards too.
  RigheDocumento righe;
  GrigliaInRigheFiltrate(f, righe);
  RaggruppaRighe(righe, true, false, 0, 0);
  RigheInGriglia(f, righe);
  AggiornaInfoRiga(f);
}

void AnalisiCostiVendita(FinestraVendita& f) {
  // CostoVisibile is set from the user's access to purchase costs when the window opens; testing
  // it here holds the rule however the command is reached.
  if (!f.Finestra().CostoVisibile) return;
  f.ConcludiModifica();
  RigheDocumento righe;
  GrigliaInRigheFiltrate(f, righe);
  // The analysis of the sale's own rows, which may always take a price list.
  TFormAnlDtt finestra(righe, true, true);
  finestra.ImpostaCaption(QStringLiteral("Analisi ") + f.Finestra().Titolo);
  platform::MostraModale(finestra);
  // A price list applied from the analysis changed the rows: the counter's grid takes them
  // back, or the new prices would be lost with the rows.
  if (finestra.ListinoApplicato) {
    RigheInGriglia(f, finestra.Righe);
    AggiornaInfoRiga(f);
  }
}

void AggiornaPrezziQuantitaVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  f.Finestra().ArticoloTrovato = true;
  // Counted after the commit, so that a row just typed is repriced with the others.
  const int usate = ContaRigheUsate(f);
  for (int r = 1; r <= usate; ++r) RiprezzaRigaVendita(f, r);
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

// The quantity price table of the last article shown: the article's own table with "Tabella
// unica per ogni articolo", else the one its field names.
void TabellaPrezziVendita(FinestraVendita& f) {
  // This is the article last shown in the window, which need not be the one on the current row.
  ELEM* e = f.Finestra().ElementoArticolo;
  if (e == nullptr || ArchivioArticoli == nullptr) return;
  auto campo = [e](int n) { return CampoArticoloPulito(e, n); };
  int numero = 0;
  if (TabellaPrezziUnicaOk) {
    numero = e->CodiceInt;
  } else {
    // The archive can say which field holds the table number; when it names none, field 72 is
    // used. Text that is not a number gives table 0.
    const int n = ArchivioArticoli->DAT.iNcTabPrz > 0 ? ArchivioArticoli->DAT.iNcTabPrz : 72;
    numero = campo(n).toInt();
  }
  TabellaPrezzi(numero, campo(1), campo(3), 0, 0.0, 0.0, 0.0);
}

void AnagraficaArticoloVendita(FinestraVendita& f) {
  if (!f.ArticoloVisualizzabile()) return;
  ELEM* e = ArticoloRigaCorrente(f);
  if (e == nullptr) return;
  const std::int32_t interno = e->CodiceInt;
  // When the record window returns false, the row keeps the data it had.
  if (!GestioneElemento(ArchivioArticoli, e, 0, 0, false)) return;
  // The list may have been loaded again while editing: the element is found anew.
  e = ElementoDaCodiceInterno(interno);
  const int r = f.RigaCorrente();
  if (e != nullptr && r >= 1 && !f.Righe().Campo(KvCodice, r).trimmed().isEmpty()) {
    // The row takes the edited data through the ordinary insertion of selected articles. The
    // earlier selection is cleared first, so that the edited article is the single one selected;
    // otherwise the others would be inserted with it.
    ImpostaSelezioneTutti(ArchivioArticoli->PE, false);
    ArchivioArticoli->PElemtr = e;
    SelezionaElementoCorrente(ArchivioArticoli);
    InserisciArticoliSelezionati(f);
  }
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

void QuantitaDisponibileVendita(FinestraVendita& f) {
  if (!QtaImpegnataOk) return;
  ELEM* e = ArticoloRigaCorrente(f);
  if (e == nullptr) return;
  RiepilogoQuantita(QuantitaDaArticolo(e));
}

void AnalisiPNotaVendita(FinestraVendita& f) {
  const int r = f.RigaCorrente();
  // Without a current row the code is empty, and the search is still opened.
  const QString codice = r >= 1 ? f.Righe().Campo(KvCodice, r).trimmed() : QString();
  const StatoVendita t = f.LeggiTestata();
  // The card code identifies the customer when loyalty cards are on, this sale updates the points
  // and a code is present. If one of the three fails, for instance with a blank code, the search
  // goes by the reference.
  const bool punti = PuntiFedeltaOk && t.AggiornaPunti && !t.CodiceFiscale.trimmed().isEmpty();
  VisualizzaMovimentiArticoloPerTipo(TipoDocVenditaBanco, codice,
                                     punti ? t.CodiceFiscale.trimmed() : t.Riferimento, 1);
}

void GraficoEsplosioneVendita(FinestraVendita& f) {
  if (ELEM* e = ArticoloRigaCorrente(f)) VisualizzaAlbero(ArchivioArticoli, e);
}

// A category window; the titles, widths and labels again when the categories changed.
void CategorieVendita(FinestraVendita& f, int tipo) {
  // The counter shows whether the category window changed something: the same value before and
  // after means that titles, widths and labels still hold, and the redraw is skipped.
  const int prima = ContatoreCategorie;
  PersonalizzaCategorie(tipo);
  if (ContatoreCategorie == prima) return;
  f.ImpostaTitoliColonne();
  f.ImpostaLarghezzeColonne();
  AggiornaEtichetteCategorieVendita(f);
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

void ParametriVendita(FinestraVendita& f) {
  const int tipo = TestiModo(f.Stato().ModoVendita, QString()).tipoParametri;
  ApriParametriEditor(tipo);
  // Loaded again once the settings window has closed, because the lines below read the global
  // ParametriEditor and need the values of this sale's mode.
  CaricaParametriEditor(tipo);
  f.Finestra().ColonnaFinoA = ParametriEditor.DigitaFinoA;
  f.ImpostaTitoliColonne();
  // A stored list of 0 or less becomes list 1, while 3 stays 3. This also replaces a list that
  // came from the customer.
  f.Stato().ListinoAttivo = std::max(1, ParametriEditor.ListinoIniziale);
  f.MostraListino();
  AggiornaComandiVendita(f);
  AggiornaComandiRegistratore(f);
}

void ChiusuraCassaVendita() {
  // Register types other than 10 and 13 have no daily closing here, and the command does nothing
  // for them.
  if (TipoRegistratoreCassa == 10) ChiusuraGiornalieraCassa();
  if (TipoRegistratoreCassa == 13) ChiusuraGiornalieraRch();
}

void SchedaPrimaNotaVendita() {
  if (ScegliSchedaPnota(QStringLiteral("Scheda di Prima Nota"), true)) VisualizzaSchedaMensile();
}

void ProduzioneVendita(FinestraVendita& f, const char* nome, bool automatico) {
  if (!f.ComandoOfferto(QLatin1String(nome))) return;
  LanciaProduzioneVendita(f, automatico);
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

void CaricaUltimaVenditaEffettuata(FinestraVendita& f) {
  // Counted before clearing, to tell a refusal from a sale that was already empty: 3 rows before
  // and 3 after stop the command, while 0 before goes straight on, since no question was asked.
  const int prima = ContaRigheUsate(f);
  AzzeraTuttoVendita(f);
  // "Azzera tutto" answered No leaves the rows: the last sale is not loaded over them.
  if (prima > 0 && ContaRigheUsate(f) > 0) return;
  SuVendita(f, [](Vendita& v) { return CaricaUltimaVendita(v); });
}

void LeggiUltimoDettaglioVendita(FinestraVendita& f) {
  SuVendita(f, [](Vendita& v) { return IncollaListaArticoli(v, NomeFileAppunti()); });
}

// --- Customer.

void RicercaClienteArchivio(FinestraVendita& f, RecArchivio* archivio, bool daRiferimento) {
  if (archivio == nullptr) return;
  // Read before the search for two uses: the text to search for with daRiferimento, and the
  // reference to put back when nothing is chosen.
  const QString prima = f.LeggiTestata().Riferimento;
  QString scelto;
  const bool trovato =
      ScegliElementoArchivio(1, archivio, daRiferimento ? prima : QString(), scelto, false);
  // A chosen text is not enough: the lines below read the record from the archive's current
  // element, so that must be set as well.
  if (!trovato || scelto.trimmed().isEmpty() || archivio->PElemtr == nullptr) {
    // Nothing chosen: the previous customer and reference stay.
    f.MostraRiferimento(prima);
    f.AggiornaVisibilitaCliente();
    return;
  }
  f.ImpostaRiferimento(scelto);
  // Only the customers' archive gives a customer code. A contact leaves it empty, and commands
  // such as "Visualizza Cliente" then treat the sale as having no customer record.
  f.Stato().CodiceCliente =
      archivio == ArchivioClienti ? QString::number(archivio->PElemtr->CodiceInt) : QString();
  // A voucher chosen for the previous customer must not pass to the new one.
  f.Stato().BuonoScelto = 0;
  f.Stato().TestoBuonoScelto.clear();
  // The name is not taken from the record, because the reference was just set from the choice.
  MostraDatiCliente(f, archivio, false);
  f.AggiornaVisibilitaCliente();
  AggiornaPannelloTouch(f);
}

void VisualizzaClienteVendita(FinestraVendita& f) {
  // Only while "Visualizza Cliente" is offered: a customer of the archive is chosen.
  if (f.Button_VsCl == nullptr || f.Stato().CodiceCliente.isEmpty()) return;
  ELEM* e = ClienteDellaVendita(f.Stato());
  if (e == nullptr || ArchivioClienti == nullptr) return;
  const std::int32_t interno = e->CodiceInt;
  GestioneElemento(ArchivioClienti, e, 1, 0, false);
  // Made current again: the archive may have been loaded again while it was open.
  ArchivioClienti->PElemtr = nullptr;
  for (ELEM* c = ArchivioClienti->PE; c != nullptr; c = c->Psucc)
    if (c->CodiceInt == interno) ArchivioClienti->PElemtr = c;
  // If the record was not found again, there is no current element and this call clears the
  // customer fields. The reference stays, as conNome is false.
  MostraDatiCliente(f, false);
  f.AggiornaVisibilitaCliente();
}

void PuntiVendita(FinestraVendita& f) {
  StatoVendita& s = f.Stato();
  // The command has two uses: with a customer it opens the points summary, without one it looks
  // for the customer by the card code typed.
  if (!s.CodiceCliente.isEmpty()) {
    if (ApriRiepilogoPunti(s.BuonoScelto, s.TestoBuonoScelto) && s.ResoOk) {
      // In a return, a voucher picked in the summary is dropped at once.
      s.BuonoScelto = 0;
      s.TestoBuonoScelto.clear();
    }
  } else if (ELEM* e = CercaClienteTessera(f.LeggiTestata().CodiceFiscale)) {
    // Made current first, because MostraDatiCliente takes its data from the archive's current
    // element.
    ArchivioClienti->PElemtr = e;
    s.CodiceCliente = QString::number(e->CodiceInt);
    MostraDatiCliente(f, true);
  }
  f.AggiornaVisibilitaCliente();
  AggiornaPannelloTouch(f);
}

void CercaComuneVendita(FinestraVendita& f) {
  // A copy of the header: the changes below reach the window through MostraCliente at the end.
  StatoVendita t = f.LeggiTestata();
  const QString citta = t.Citta.trimmed();
  if (citta.isEmpty()) return;
  // The search leaves its result in globals, so they are read right after it, before another
  // search can replace them. When it fails the header stays as typed.
  if (!CercaComune(citta, false, false)) return;
  t.Citta = ComuneTrovato;
  t.Cap = CapTrovato;
  t.Provincia = ProvinciaTrovata;
  t.Zona = RegioneTrovata;
  f.MostraCliente(t);
}

// --- The customer routines.

void AzzeraClienteTestata(StatoVendita& s) {
  // The reference, the customer code and the active price list are not among the cleared fields;
  // callers that want them changed do it themselves.
  for (QString* campo : {&s.Indirizzo, &s.Citta, &s.Provincia, &s.Cap, &s.Zona, &s.CodiceFiscale,
                         &s.CodiceLotteria, &s.Punti})
    campo->clear();
  s.AggiornaPunti = false;
  s.TestoClienteScontrino.clear();
}

// Both a and e must be valid: e is read directly for the postcode's link tag, and the null test is
// left to the caller, as in MostraDatiCliente.
void ClienteInTestataVendita(const RecArchivio* a, const ELEM* e, bool conNome, StatoVendita& s) {
  auto campo = [a, e](int n) { return LeggiCampoElementoNumPulito(a, e, n).trimmed(); };
  // The outer trim removes the blank left when one of the two names is missing: "Bar" with an
  // empty second name gives "Bar".
  if (conNome) s.Riferimento = (campo(1) + QLatin1Char(' ') + campo(2)).trimmed();
  s.Indirizzo = campo(3);
  s.Citta = campo(4);
  s.Provincia = campo(5);
  s.Cap = TagAnagraficaCF(true, campo(6), e->NUM_REC);
  s.Zona = campo(7);
  const QString cf = campo(10);
  s.CodiceFiscale = cf.isEmpty() ? campo(9) : cf;
  s.CodiceLotteria = campo(68);
  s.Punti = campo(67);
  const QString aggiorna = campo(69);
  // The test on "N" ignores case, so "n" also means no, while "S" or "1" means yes.
  s.AggiornaPunti = !aggiorna.isEmpty() && aggiorna != QLatin1String("0") &&
                    aggiorna.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
  if (a == ArchivioClienti) {
    // The customer's own price list.
    bool ok = false;
    // Blank or non-numeric text clears ok and ends at list 1, as do 0 and negative numbers; "3"
    // gives list 3. For another archive the header's list is left alone.
    const int listino = campo(21).toInt(&ok);
    s.ListinoAttivo = std::max(ok ? listino : 0, 1);
  }
}

void MemorizzaDatiDefaultVendita(const StatoVendita& t) {
  // Sale and unloading keep separate sets of last values, so storing one mode does not disturb the
  // defaults of the other.
  const bool vendita = t.ModoVendita == 1;
  if (vendita)
    VenditaUltimoNumero = int(t.Numero);
  else
    ScaricoUltimoNumero = int(t.Numero);
  // With loyalty cards on, the address values stored earlier stay as they are.
  if (vendita && !PuntiFedeltaOk) {
    VenditaDato1 = t.Citta;
    VenditaDato2 = t.Provincia;
    VenditaDato4 = t.Cap;
    // Zone and tax code share one stored value, the zone first; code that reads it back has to
    // follow the same order.
    VenditaDato3 = FormattaCampo(t.Zona) + FormattaCampo(t.CodiceFiscale);
  }
  if (vendita) {
    VenditaDescrizione = t.Riferimento;
    VenditaNuovoClienteOk = t.NuovoCliente;
  } else {
    ScaricoDescrizione = t.Riferimento;
  }
  // Pointers to the variables of the current mode let one loop write the three codes.
  int* codici[3] = {vendita ? &VenditaCodice1 : &ScaricoCodice1,
                    vendita ? &VenditaCodice2 : &ScaricoCodice2,
                    vendita ? &VenditaCodice3 : &ScaricoCodice3};
  // Just the number is stored; the next opening looks up the category's text from it again.
  for (std::size_t i = 0; i < 3; ++i) *codici[i] = NumeroIniziale(t.Categorie[i]);
  // Called last, when the globals of the mode already hold their new values.
  SaveUltima();
}

void AzzeraDatiCliente(FinestraVendita& f, const QString& riferimento) {
  StatoVendita t = f.LeggiTestata();
  AzzeraClienteTestata(t);
  // t is a copy, so clearing the receipt text there does not clear it in the window's own state.
  f.Stato().TestoClienteScontrino.clear();
  f.MostraCliente(t);
  // An empty riferimento means keep the present one. A caller that wants it blank must do that
  // itself, as MostraDatiCliente does with conNome.
  if (!riferimento.isEmpty()) f.MostraRiferimento(riferimento);
  f.AggiornaVisibilitaCliente();
}

void MostraDatiCliente(FinestraVendita& f, bool conNome) {
  MostraDatiCliente(f, ArchivioClienti, conNome);
}

void MostraDatiCliente(FinestraVendita& f, RecArchivio* a, bool conNome) {
  // A null archive is handled like an archive without a current element.
  const ELEM* e = a != nullptr ? a->PElemtr : nullptr;
  if (e == nullptr) {
    AzzeraDatiCliente(f, QString());
    if (conNome) f.MostraRiferimento(QString());
    AggiornaPannelloTouch(f);
    return;
  }
  StatoVendita t = f.LeggiTestata();
  // The header copy keeps its other values, such as number and date, while the record's fields are
  // written over it.
  ClienteInTestataVendita(a, e, conNome, t);
  if (conNome) f.ImpostaRiferimento(t.Riferimento);
  f.MostraCliente(t);
  // Only a customer record brings a price list of its own; with a contact the list in use stays
  // active.
  if (a == ArchivioClienti) {
    f.Stato().ListinoAttivo = t.ListinoAttivo;
    f.MostraListino();
  }
  f.AggiornaVisibilitaCliente();
  AggiornaPannelloTouch(f);
}

void MemorizzaDatiDefault(FinestraVendita& f) {
  MemorizzaDatiDefaultVendita(f.LeggiTestata());
}

// --- The commands.

void RicercaClienteVendita(FinestraVendita& f) {
  if (f.Button_Ric == nullptr || f.Stato().ModoVendita != 1) return;
  // The "Dati " page is brought to the front before the search, as it holds the customer fields.
  // On the touch page the user stays where they are.
  if (!PaginaTouchAttiva(f)) f.PageControl1->setCurrentWidget(f.TabSheet_Dati);
  RicercaClienteArchivio(f, ArchivioClienti, false);
}

}  // namespace qo
