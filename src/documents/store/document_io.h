#pragma once

// Reading and saving a document (its type, year, series and number select the store and
// the record) under the store's slot in the shared lock file: key, header and row chain, on
// the main files and then on the mirror files, which keep record numbers of their own.
// Every routine here takes the document it reads or writes (its type, year, series and
// number); the editor's forms on its current document are in document_header/current_document.h.
//
// A complete save first leaves a small mark beside the store ("in corso" file, extension
// INC) naming the document and the side being written; the mark is cleared once both
// sides are written. A save cut short (a killed program, a failed write) leaves the mark,
// and the next read or save of the store first copies that document whole from the side
// that was not being written onto the other one. Each file a save changes is synced once
// (fdatasync), so that a power cut finds the same: a new document's data before its key; a
// changed document's mark before the main files, the main files before the mark turns to
// the mirror, the turned mark before the mirror, the mirror before the mark goes.

#include "documents/store/document_records.h"
#include "documents/store/store_files.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace qo {

struct Documento;

// --- A document as a value.
// Reads the document that doc's type, year, series and number name (a number below 1 reads
// document 1): key, header and rows, from the mirror when the main files disagree (and then
// the main files are repaired). False when the lock failed or neither side holds the
// document whole (the person is told which document of which store is damaged); doc then
// holds what the main files still hold. The totals read are those saved.
bool LeggiDocumento(Documento& doc);
// The same from its identity; nothing when the read failed.
std::optional<Documento> LeggiDocumento(int tipo, int anno, int serie, std::int32_t numero);
// Saves doc into its store: key and header, with conRighe the rows too (and their history
// when they changed), main files then mirror, under the exclusive lock and the in-progress
// mark. controlla: the number checks of a new or changed document. A new document that
// finds its number taken moves to the next free one. The document takes the record numbers
// written. False when the main files could not be written: doc is then left as it was.
// The totals are not checked here: the caller of a document whose totals dropped a VAT
// rate does not save it (TotaliDocumentoSalvabili).
bool ScriviDocumento(Documento& doc, bool controlla, bool conRighe);

// Lock slot of a store: the type's lock base + 2 x series + year mod 2.
int SlotMultiUtDoc(int tipo, int serie, int anno);
int SlotMultiUtDoc(const Documento& doc);
// Locks of the store of a document (nothing to do and success while ModoRete is off). True
// when the lock could not be taken.
bool BloccaArchivioDoc(const Documento& doc);
bool BloccaArchivioDocEscl(const Documento& doc);
void SbloccaArchivioDoc(const Documento& doc);
void SbloccaArchivioDocSe(const Documento& doc, bool sblocca);
// The shared lock of the store of a type, year and series, and its release.
bool BloccaArchivioDoc(int tipo, int anno, int serie);
bool BloccaArchivioDocEscl(int tipo, int anno, int serie);
void SbloccaArchivioDoc(int tipo, int anno, int serie);

// --- Readers of parts of a document (blocca: take the shared lock around the read;
// specchio: the mirror files).
// The key of the document's number (a number below 1 becomes 1); cleared when free.
void LeggiKeyDoc(Documento& doc, bool blocca, bool specchio);
// The header the key points to; a new header when the key points to none.
void LeggiTestataCorrente(Documento& doc, bool blocca, bool specchio);
// The rows into the document's rows (freed first with azzeraLista); returns the error text
// (empty when the chain is sound).
QString LeggiDettaglioCorrente(Documento& doc, bool azzeraLista, bool blocca, bool segnala,
                               bool specchio);
// The rows of a document's key, from its store, added after the rows it holds.
QString LeggiDettaglioDocumento(Documento& doc, bool blocca, bool segnala, bool specchio);
// Key and header of the main files under one shared lock (an interrupted save completed
// first). False when the lock failed.
bool LeggiChiaveETestata(Documento& doc);
// Key and header of the document its type, year, series and number name, under one shared
// lock (its rows left as they are). False when the lock failed.
bool LeggiDocumentoSenzaRighe(Documento& doc);

// --- Writers of parts of a document (controlla: the number checks of a new or changed
// document; blocca: take the exclusive lock around the write). Each returns false when
// nothing or not all was written.
bool ScriviKeyDoc(Documento& doc, bool controlla, bool blocca, bool specchio);
bool ScriviTestataDoc(Documento& doc, bool controlla, bool blocca, bool specchio);
// True when the rows changed; riuscito (when given) tells whether every row was written.
bool ScriviDettaglioDoc(Documento& doc, bool controlla, bool blocca, bool specchio, bool segnala,
                        bool* riuscito = nullptr);
// ScriviDocumento without and with its rows, once its totals are found sound
// (TotaliDocumentoSalvabili). False when the save failed: the caller must not take the
// document as saved, and its number, key and header are left as they were before the call.
bool SalvaDocumento(Documento& doc);
bool SalvaDocumentoCompleto(Documento& doc, bool controlla);
// SalvaDocumento on several documents: the stored ones of one store (the first store met)
// are saved together, with the syncs of one save for all of them, and each of them is saved
// only when all are (on a failure they are left as they were, and told once); the others
// (new ones, other stores) one by one. Returns, document by document, whether it was saved.
std::vector<bool> SalvaDocumentiInLotto(const std::vector<Documento*>& documenti);

// Creates the mirror files of the document's store from the main ones when the mirror KEY
// is missing.
void CreaCopieSpecchio(const Documento& doc);
// The DAT file: size of the detail file in records at the last append (0 when missing).
int LeggiUltimaDimensioneDtt(const Documento& doc, bool specchio);
void ScriviUltimaDimensioneDtt(const Documento& doc, int record, bool specchio);
// Appends the document's rows to the history file DSV with the save stamp; the second form
// with the rows already packed.
void ScriviStoricoRighe(const Documento& doc);
void ScriviStoricoRighe(const Documento& doc, const RigheImpaccate& righe);

// The series a check of the type's documents walks: the current one for the working year
// alone of a type kept in one series, else all of them.
std::vector<int> SerieDaControllare(int tipo, int daAnno, int aAnno);
// What the consistency check of a type's stores found.
struct EsitoControlloDoc {
  int documenti = 0;        // keys in use whose header and rows were read
  int erroriTestata = 0;    // headers that do not carry their key's number
  int erroriDettaglio = 0;  // row chains that run into another document's rows
  // Per series checked, " - " + archive title + " " before its first year, then a line
  // year/series letter(documents read) per year whose KEY file opened, each ending in CR LF.
  QString riepilogo;
  bool Danni() const { return erroriTestata > 0 || erroriDettaglio > 0; }
};
// Consistency check of every store of a type over the years: each key in use (free slots,
// ChiaveLibera, are skipped as every reader skips them) must lead to a header carrying its
// number and to a row chain of that document only. Each finding is logged in the archive
// error log (LogErrArch); the wait window shows the progress. Reads into a value of its own:
// the current document is left as it was.
EsitoControlloDoc ControllaArchivioDoc(int tipo, int daAnno, int aAnno);
// The same, setting risultato when a document has damage and appending the summary to
// RiepilogoControlloDoc.
void ControllaArchivioDoc(int tipo, int daAnno, int aAnno, bool& risultato);
extern QString RiepilogoControlloDoc;
// Puts RiepilogoControlloDoc back to its start value (AzzeraStatoDocumentiAzienda calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoIODoc();

// --- Interrupted saves.
// Path of the in-progress mark of the document's store.
QString NomeFileSalvataggioInCorso(const Documento& doc);
// When the mark of the document's store names a document, copies it whole from the side
// that was not being written onto the other and clears the mark. The caller holds the
// store's lock. False when a mark was there but the document could not be copied.
bool CompletaSalvataggioInterrotto(const Documento& doc);
// The same on the store of a type, year and series.
bool CompletaSalvataggioInterrotto(int tipo, int anno, int serie);

}  // namespace qo
