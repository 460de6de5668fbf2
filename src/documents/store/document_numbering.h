#pragma once

// Numbering of the documents of a store (type, year, series): the last number used kept
// in the store's NID file, the next number, the walk past numbers that another
// workstation took meanwhile, the progression checks of a save, the printed number
// NUM_FATT and the alphanumeric number ALFN_FATT2, the gap warning and the duplicate
// search. Each routine takes the document whose store and number it works on; the editor's
// forms on its current document are in document_header/current_document.h.

#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"

#include <QString>

#include <optional>

namespace qo {
struct Documento;
}  // namespace qo

namespace qo {

// --- Last number of the store.

// Under the store's shared lock: the document's number = the NID number + 1 (1 when the
// file is missing). False, with the number unchanged, when the lock could not be taken.
bool ProssimoNumeroDoc(Documento& doc);
// The next number of the store of a type, year and series (its NID number + 1), read under
// that store's shared lock; nothing when the lock could not be taken.
std::optional<int> ProssimoNumeroDoc(int tipo, int anno, int serie);
// Under the exclusive lock: rewrites the NID file of the document's store with its number
// (0 when negative); nothing when the lock fails. False when the lock or the write failed; a
// failed write keeps the file as it was and tells the person.
bool ScriviUltimoNumero(const Documento& doc);
// Records the document's number as the last number, never moving the NID file back: the file
// is read and rewritten under one exclusive lock. False when the store could not be locked or
// the number not written.
bool AggiornaUltimoNumero(const Documento& doc);

// --- Numbers taken by other workstations.

// Multi-user mode only (with blocca under the shared lock): moves the document's number past
// the slots of the KEY file in use and warns when it moved. True when the number stayed.
bool ControllaNumeroLibero(Documento& doc, bool blocca);
// The walk of ControllaNumeroLibero without lock and message, on the main or mirror KEY
// file; for the save of a key, whose caller holds the lock. True when the number moved.
bool SaltaNumeriOccupati(Documento& doc, bool specchio);
// The progression checks of the save of a key (setting "Controllare la progressione del
// Numero e Data del documento" = 1): compares the key about to be written for the document's
// number with the key of the number before on the main side and warns when the previous
// printed number is not smaller or its date is later. The save goes on.
void ControllaProgressioneNumero(const Documento& doc, const FILEKEY_TESTFATT2f& nuova,
                                 bool specchio);
// The same checks against the previous key already read (the caller checks the setting).
void ControllaProgressioneNumero(const FILEKEY_TESTFATT2f& nuova,
                                 const FILEKEY_TESTFATT2f& precedente);

// --- Printed and alphanumeric number.

// NUM_FATT = the document's number (+ the type's offset for its year, never below 0) and
// ALFN_FATT2 built from it with the type's prefix and suffix patterns, by the given numbering
// of its type (NumerazioneTipo).
void AssegnaNumeroFiscale(Documento& doc, const NumerazioneTipoDoc& numerazione);
// The numbering of a type and series: the parameter set in use when it holds that type and
// series (SerieParametriCaricati), else read from that type's parameter file.
NumerazioneTipoDoc NumerazioneTipo(int tipo, int serie);
// While one lives, NumerazioneTipo reads the parameter file of each other type and series once
// and gives the same numbering to every later call: a batch that saves many documents of
// types other than the current one (a transfer run) does not read that file per document.
// The batch holds the numbering as it found it when it began, as it holds the current type's.
class NumerazioneTipoInMemoria {
 public:
  NumerazioneTipoInMemoria();
  ~NumerazioneTipoInMemoria();
  NumerazioneTipoInMemoria(const NumerazioneTipoInMemoria&) = delete;
  NumerazioneTipoInMemoria& operator=(const NumerazioneTipoInMemoria&) = delete;
};
// AssegnaNumeroFiscale by the loaded parameter set when the type initialises numbers during
// insertion, else NUM_FATT 0 and ALFN_FATT2 empty.
void AggiornaNumeroFiscale(Documento& doc);
// The number a document shows: ALFN_FATT2 for alphanumeric types, else NUM_FATT in
// digits with a leading "0" below 10 (empty for 0).
QString NumeroDocStampa(const Rec_TestFatt2v& testata);
// Plain digits with a leading "0" for 1-9; empty for 0.
QString NumeroDueCifreVuoto(int n);

// --- Checks.

// Warns about the first missing document number up to ultimo (main KEY file of the
// document's store).
void ControllaBuchiNumerazione(const Documento& doc, int ultimo);
// Number of an existing document of the document's store that duplicates the one described,
// 0 for none. The mode is 6 with fileFE set, else the type's duplicate mode.
int CercaDocumentoDuplicato(const Documento& doc, int codiceControparte, int numeroProprio, int giorno, bool fileFE,
                            const QString& nomeFileFE, const QString& nomeDestinazione,
                            const QString& indirizzoDestinazione, const QString& cittaDestinazione,
                            const QString& nome1, const QString& nome2, const QString& numero,
                            int mese, int anno);

}  // namespace qo
