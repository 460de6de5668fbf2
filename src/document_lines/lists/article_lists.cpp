/*
 * Moves document rows between the editor's grid, the rows list behind it and rows files on disk.
 * Loading goes from file to rows list to grid and then marks the document changed; saving stores
 * the grid into the rows list first, because the file is written from that list. The predefined,
 * party and user lists share this pair of routines and differ in the file name and in the menu
 * entries they refresh. The previous-document import, the price list update and the retail
 * hand-over work on the same active document.
 */
#include "document_lines/lists/article_lists.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/lists/installed_services.h"
#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/file_helpers.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include <algorithm>

namespace qo {

namespace {

// Pasting and saving share this filter, so a list saved through one dialog is offered by the
// other.
const QString FiltroListe = QStringLiteral("Lista Articoli|*.Laa");
const QString EstensioneListe = QStringLiteral("Laa");

// The name is read as Latin-1 text, so it must be the menu entry's plain component name.
void AbilitaVoce(const char* nome, bool abilitata) {
  FinestraDettaglio().AbilitaVoce(QLatin1String(nome), abilitata);
}

// The list file and the strings file beside it, which belongs to it alone.
void CancellaFileLista(const QString& nomeFile) {
  CancellaFileSeEsiste(nomeFile);
  // The name of the strings file is derived from the list's own, so a list has to be deleted
  // through this routine for both to go.
  CancellaFileSeEsiste(NomeFileStrRighe(nomeFile));
}

// True when some row of the grid has a code or a description.
bool GrigliaConArticoli() {
  const platform::Griglia& g = GrigliaDettaglio();
  // Row 0 is left out of the scan, and cells holding blanks alone count as empty.
  for (int r = 1; r < g.rowCount(); ++r)
    if (!g.Cella(ColCodice(), r).trimmed().isEmpty() ||
        !g.Cella(ColDescrizione(), r).trimmed().isEmpty())
      return true;
  return false;
}

// Guards the commands that create a list, so that an existing list is not replaced by one without
// articles.
bool ControllaArticoliPresenti() {
  if (GrigliaConArticoli()) return true;
  MostraErrore(QStringLiteral("Non vi sono articoli nel dettaglio"));
  return false;
}

}  // namespace

QString NomeFileListaIntestatario(const Documento& doc, const RecArchivio* archivio) {
  // Archive 3 gives the extension "003"; a number above 999 keeps all its digits, since 3 is a
  // minimum width.
  const QString estensione = archivio != nullptr
                                 ? QStringLiteral("%1").arg(archivio->NUMARCH, 3, 10, QLatin1Char('0'))
                                 : QStringLiteral("Dat");
  return PercorsoCompleto(DirArchivi, QStringLiteral("Artc") + SiglaTipoDoc(doc.Tipo) +
                                          LetteraBollettario(doc.Bollettario) + QLatin1Char('_') +
                                          QString::number(doc.Testata.REC.NOMECLIFATT) +
                                          QLatin1Char('.') + estensione);
}

// The party commands take their file name from here, so what is enabled, loaded, deleted and
// created is the same file.
QString NomeFileListaIntestatario() {
  return NomeFileListaIntestatario(DocumentoAttivoInSerie(), ParteDocumentoAttivo().archivio);
}

// Begins with a blank and has no closing mark, because callers put it between their own question
// and a "?".
QString TestoListaIntestatario() {
  return QStringLiteral(" del file relativo alla Lista Personalizzabile degli Articoli di \"") +
         NomeIntestatarioDoc() + QLatin1Char('"');
}

void CaricaListaDaFile(const QString& nomeFile) {
  // Returns before anything is touched: without a file the rows and the changed mark stay as they
  // are.
  if (nomeFile.isEmpty() || !platform::EsisteFile(nomeFile)) return;
  // A cell edit still open is closed before the rows under it are replaced.
  ChiudiModificaDettaglio();
  CaricaRigheDaFile(nomeFile);
  MostraRigheDettaglio(false, true);
  SegnaDettaglioModificato(true);
}

void SalvaListaSuFile(const QString& nomeFile, bool aggiungi) {
  if (nomeFile.isEmpty()) return;
  SalvaGrigliaInRighe(true);
  // Comes after the grid is stored and before the write, so that the rows reach the file with
  // their links already reset.
  AzzeraRifDistintaRighe(DistintaBaseDocumentiOk);
  // A failed write is only told to the person; callers get no result and carry on.
  if (!SalvaRigheSuFile(nomeFile, aggiungi))
    MostraErrore(QStringLiteral("Il file ") + nomeFile + QStringLiteral(" non può essere scritto"));
}

// --- Predefined list.

void AbilitaElencoPredefinito() {
  TFormMfat3& f = FinestraDettaglio();
  const bool esiste = platform::EsisteFile(NomeFileArticoliIniziali());
  AbilitaVoce("MenuElencoCarica", esiste);
  AbilitaVoce("MenuElencoCancella", esiste);
  f.MostraElencoPredefinito(f.SoloMagazzinoNascosto() && esiste);
}

// The grid is emptied before the file is looked for, so this relies on the load entry being
// enabled only while the file exists. The fields are decoded last, once the loaded rows are in the
// grid.
void CaricaElencoPredefinito() {
  SvuotaGrigliaDettaglio();
  CaricaListaDaFile(NomeFileArticoliIniziali());
  DecodificaCampiDettaglio(1);
}

void CancellaElencoPredefinito() {
  if (!Conferma(QStringLiteral(
          "Confermi cancellazione del file relativo all’Elenco degli Articoli Predefiniti?")))
    return;
  CancellaFileLista(NomeFileArticoliIniziali());
  // Tests the file again, so the entries follow what is now on disk.
  AbilitaElencoPredefinito();
}

void CreaElencoPredefinito() {
  if (!ControllaArticoliPresenti()) return;
  if (!Conferma(QStringLiteral("Confermi la creazione con questi articoli del file relativo "
                               "all’Elenco degli Articoli Predefiniti?")))
    return;
  SalvaListaSuFile(NomeFileArticoliIniziali(), false);
  // The list is put in view only when its file exists, so with the list already shown the entries
  // are enabled and replacing the file changes nothing for them.
  if (FinestraDettaglio().ElencoPredefinitoNascosto()) AbilitaElencoPredefinito();
}

// --- Party list.

void AbilitaListaIntestatario() {
  TFormMfat3& f = FinestraDettaglio();
  const bool esiste = platform::EsisteFile(NomeFileListaIntestatario());
  AbilitaVoce("MenuListaImporta", esiste);
  AbilitaVoce("MenuListaCancella", esiste);
  // The party list has a button with the same name as its menu entry; both must follow the file.
  f.AbilitaTasto(QStringLiteral("MenuListaImporta"), esiste);
}

void CaricaListaIntestatario() {
  // As with the predefined list, the grid is emptied first, so the entry's enabled state is what
  // protects the rows when there is no list.
  SvuotaGrigliaDettaglio();
  CaricaListaDaFile(NomeFileListaIntestatario());
}

void CancellaListaIntestatario() {
  if (!Conferma(QStringLiteral("Confermi cancellazione") + TestoListaIntestatario() +
                QLatin1Char('?'))) return;
  CancellaFileLista(NomeFileListaIntestatario());
  AbilitaListaIntestatario();
}

void CreaListaIntestatario() {
  if (!ControllaArticoliPresenti()) return;
  if (!Conferma(QStringLiteral("Confermi la creazione con questi articoli") +
                TestoListaIntestatario() + QLatin1Char('?')))
    return;
  SalvaListaSuFile(NomeFileListaIntestatario(), false);
  // Refreshed unconditionally: this may be the party's first list, whose entries were disabled
  // until now.
  AbilitaListaIntestatario();
}

// --- User lists.

void IncollaListaArticoli() {
  // Cancelling leaves the document untouched. The choice comes back in the global NomeFileScelto,
  // so it is used at once, before another dialog can change it.
  if (!ScegliFile(QStringLiteral("Incollare da..."), QString(), QString(), 0, FiltroListe,
                  EstensioneListe, CartellaCopiaDocumenti()))
    return;
  CaricaListaDaFile(NomeFileScelto);
}

void SalvaListaArticoli(bool aggiungi) {
  // Appending adds the flag for a choice without replacement, because an existing file is extended
  // and not overwritten.
  const int flags = SceltaFileSalva | (aggiungi ? SceltaFileSenzaSostituzione : 0);
  if (!ScegliFile(QStringLiteral("Salvare su..."), QString(), NomeFileDocumento(0), flags,
                  FiltroListe, EstensioneListe, CartellaCopiaDocumenti()))
    return;
  SalvaListaSuFile(NomeFileScelto, aggiungi);
}

// --- Previous document.

void ImportaDettaglioPrecedente() {
  if (!Conferma(
          QStringLiteral("Confermi l’importazione del dettaglio dal precedente documento intestato "
                         "allo stesso ") +
          NomeElementoArchivio(ParteDocumentoAttivo().archivio) + QLatin1Char('?')))
    return;
  // Without a previous document the rows in hand stay as the grid shows them: the rows list
  // may still hold rows the grid no longer has.
  const Documento& doc = DocumentoAttivo();
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The search gets the larger of the two numbers: with Numero 12 and NumDoc 15 it starts from 15.
  // A result of 0 or less means no previous document.
  if (CercaDocPrecedente(t.NOMECLIFATT, std::max(doc.Numero, t.NumDoc)) <= 0) return;
  if (!CaricaDocPrecedenteCliente()) return;
  // Reached only when the rows were really loaded; both exits above leave the grid and the changed
  // mark alone.
  MostraRigheDettaglio(false, true);
  SegnaDettaglioModificato(true);
}

// --- Personal price list.

void AggiornaListinoPersonaleDoc() {
  RecArchivio* archivio = ParteDocumentoAttivo().archivio;
  // Both pointers are needed: the party's code is read below from the archive's current element.
  if (archivio == nullptr || archivio->PElemtr == nullptr) return;
  if (!Conferma(QStringLiteral("Confermi l’aggiornamento del Listino Personale con i prezzi e gli "
                               "sconti presenti in questo documento?")))
    return;
  // The update works from the document's rows, so prices and discounts still only in the grid must
  // be stored first.
  SalvaGrigliaInRighe(true);
  const std::int32_t cliente = archivio->PElemtr->CodiceInt;
  // Mode 2 updates the list of every party, whatever the type's setting, which stays as it is.
  AggiornaListiniPersonalizzati(DocumentoAttivo(), cliente, GiornoLavoro, MeseLavoro, AnnoLavoro,
                                2);
  // Reloads the party's list so that the editor goes on with the prices just written, when
  // personal lists are in use.
  if (GestioneListiniPers > 0) CaricaListinoPersonale(cliente, false);
}

// --- Retail hand-over.

void PassaAVenditaDettaglio() {
  const TFormMfat3& f = FinestraDettaglio();
  // Checked here as well as in the menu, so a call from elsewhere cannot start a hand-over that
  // the menu does not offer.
  if (!f.VoceVisibile(QStringLiteral("MenuVenditaDettaglio")) ||
      !f.VoceAbilitata(QStringLiteral("MenuVenditaDettaglio")))
    return;
  // Written before the window opens, since the window reads its rows from this exchange file.
  SalvaListaSuFile(PercorsoFileTmp(QStringLiteral("AppVendDett.tmp")), false);
  // False covers both a window closed without a sale and a service that is not installed; the
  // document then stays unmarked.
  if (!ServiziVenditaRighe().ApriVenditaDettaglio(true, true, 0)) return;
  // An update already recorded is kept: a state of 1, for instance, is neither replaced nor
  // combined with 8.
  if (StatoScaricatoTestata != 0) return;
  Documento& doc = DocumentoAttivo();
  if (doc.Tipo != TipoDocOrdineCliente && doc.Tipo != TipoDocPreventivo) return;
  // The state was found to be 0 above, so a plain assignment loses no bit of it. The editor's
  // state and the header record must hold the same value, 8.
  StatoScaricatoTestata = BitVenditaDettaglio;
  doc.Testata.REC.ScaricatoMag = BitVenditaDettaglio;
  SegnaDettaglioModificato(true);
}

}  // namespace qo
