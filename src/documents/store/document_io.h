#pragma once

// Reading and saving the current document (TipoDocAttivo, AnnoDocAttivo, NumDocAttivo and
// the current series select the store) under the store's slot in the shared lock file:
// key, header and row chain, on the main files and then on the mirror files, which keep
// record numbers of their own.
//
// A complete save first leaves a small mark beside the store ("in corso" file, extension
// INC) naming the document and the side being written; the mark is cleared once both
// sides are written. A save cut short (a killed program, a failed write) leaves the mark,
// and the next read or save of the store first copies that document whole from the side
// that was not being written onto the other one.

#include "documents/store/document_records.h"
#include "documents/store/store_files.h"

#include <QString>

namespace qo {

// Lock slot of the current store: the type's lock base + 2 x series + year mod 2.
int SlotMultiUtDoc();
// Locks (nothing to do and success while ModoRete is off). True when the lock could not
// be taken.
bool BloccaArchivioDoc();
bool BloccaArchivioDocEscl();
void SbloccaArchivioDoc();
void SbloccaArchivioDocSe(bool sblocca);

// --- Readers (blocca: take the shared lock around the read; specchio: the mirror files).
void LeggiKeyDoc(bool blocca, bool specchio);
void LeggiTestataCorrente(bool blocca, bool specchio);
// The rows into the row list; returns the error text (empty when the chain is sound).
QString LeggiDettaglioCorrente(bool azzeraLista, bool blocca, bool segnala, bool specchio);
// Key and header under one shared lock. False when the lock failed.
bool LeggiDocumento();
// Key, header and rows, from the mirror when the main files disagree (and then the main
// files are repaired). False when the lock failed or neither side holds the document whole
// (the person is told which document of which store is damaged).
bool LeggiDocumentoCompleto();

// --- Writers (controlla: the number checks of a new or changed document; blocca: take
// the exclusive lock around the write). Each returns false when nothing or not all was
// written.
bool ScriviKeyDoc(bool controlla, bool blocca, bool specchio);
bool ScriviTestataDoc(bool controlla, bool blocca, bool specchio);
// True when the rows changed; riuscito (when given) tells whether every row was written.
bool ScriviDettaglioDoc(bool controlla, bool blocca, bool specchio, bool segnala,
                        bool* riuscito = nullptr);
// Key and header, main then mirror. False when the save failed.
bool SalvaDocumento();
// Key, header and rows, main then mirror, then the history. False when the main files
// could not be written: the caller must not take the document as saved, and NumDocAttivo,
// the key and the header are left as they were before the call.
bool SalvaDocumentoCompleto(bool controlla);

// Creates the mirror files from the main ones when the mirror KEY is missing.
void CreaCopieSpecchio();
// The DAT file: size of the detail file in records at the last append (0 when missing).
int LeggiUltimaDimensioneDtt(bool specchio);
void ScriviUltimaDimensioneDtt(int record, bool specchio);
// Appends the current rows to the history file DSV with the save stamp; the second form
// with the current rows already packed.
void ScriviStoricoRighe();
void ScriviStoricoRighe(const RigheImpaccate& righe);

// Consistency check of every store of a type over the years; risultato is set when a
// document has damage. The summary of each year is appended to RiepilogoControlloDoc.
void ControllaArchivioDoc(int tipo, int daAnno, int aAnno, bool& risultato);
extern QString RiepilogoControlloDoc;
// Puts RiepilogoControlloDoc back to its start value (AzzeraStatoDocumentiAzienda calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoIODoc();

// --- Interrupted saves.
// Path of the store's in-progress mark.
QString NomeFileSalvataggioInCorso();
// When the mark names a document, copies it whole from the side that was not being
// written onto the other and clears the mark. The caller holds the store's lock. False
// when a mark was there but the document could not be copied.
bool CompletaSalvataggioInterrotto();

}  // namespace qo
