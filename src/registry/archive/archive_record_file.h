#pragma once

// The record file ".A1R" of a registry archive: fixed-size records, each a 4-byte
// internal code (little-endian int32), a status byte ("R" live, "A" deleted) and the
// record text in length-prefixed blocks of one byte per character (Windows-1252). The
// record size follows from the archive's size class TP_ARC. Records are read and written
// whole by number; the file is opened under the archive's workstation slot.

#include "registry/archive/archive_context.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace qo {

// Status bytes of a record.
inline constexpr char StatoRecordValido = 'R';
inline constexpr char StatoRecordCancellato = 'A';
// What the appends return when no record was written (record numbers start at 0).
inline constexpr int RecordNonScritto = -1;
// Limits of the record numbers: an append, a rewrite in place.
inline constexpr int MaxRecordAppend = 2000006;
inline constexpr int MaxRecordRiscrittura = 2000003;

// --- Layout.
// The capacities of the text blocks of a size class; empty for an unknown class.
std::vector<int> BlocchiClasse(int classe);
// Record size in bytes of a size class; 0 for an unknown class.
int DimensioneRecord(int classe);
// Text capacity in characters of a size class; 0 for an unknown class.
int CapacitaTesto(int classe);
// 12, 16, 22, 30, 40, 50, 59 for the classes 109..115, 1 for every other class.
int NumeroBlocchiTesto(int classe);
// The bytes of one record of the class: the text is cut to the class's capacity and the
// bytes after each block's characters are zero. Empty for an unknown class.
QByteArray ComponiRecordArchivio(int classe, std::int32_t codice, char stato, const QString& testo);
// The same from the text's Windows-1252 bytes.
QByteArray ComponiRecordArchivioByte(int classe, std::int32_t codice, char stato,
                                     const QByteArray& byte);
// Reads one record of the class. A length byte larger than its block is clamped to the
// block (lunghezzeErrate is then set); false when the bytes are not one record.
bool ScomponiRecordArchivio(int classe, const QByteArray& dati, std::int32_t& codice, char& stato,
                            QString& testo, bool& lunghezzeErrate);

// --- The file.
int SlotMultiUtArchivio(const RecArchivio* archivio);
bool ApriArchivio(RecArchivio* archivio, bool mostraErrore, bool bloccoCondiviso);
bool ChiudiArchivio(RecArchivio* archivio);
void CREA_ARC_REC2(RecArchivio* archivio, const QString& nome, int classe, bool chiudiDopo);
// Closes every record file left open. A file is kept by the address of its archive's record:
// once the registries of a company are freed, a new record that takes the same address would
// write into the file of the company left. The company change calls it
// (AzzeraStatoArchiviAzienda).
void ChiudiFileArchiviAperti();
// Closes the files left open and puts the count of empty appends back to its start value
// (AzzeraStatoArchivi calls it); a global added to this file gets its start value there too.
void AzzeraStatoFileArchivi();
// Number of whole records in the open file; -1 when it is not open.
int NumeroRecordArchivio(const RecArchivio* archivio);

// --- Records (the file must be open). The appends return the record number, or
// RecordNonScritto when nothing was written.
int AppendAnagrafica(RecArchivio* archivio, const QString& testo, std::int32_t& codice,
                     bool alzaCodice);
// The rewrite and the deletion return false (after reporting it) when nothing was written.
// byteScritti, when given, receives on success the text's Windows-1252 bytes as written (the
// whole text, before the record's blocks cut it), to set the element from them.
bool AggiornaAnagrafica(RecArchivio* archivio, int numeroRecord, const QString& testo,
                        bool mantieniCodice, std::int32_t codice,
                        QByteArray* byteScritti = nullptr);
bool CancellaAnagrafica(RecArchivio* archivio, int numeroRecord);
// The record's text whatever its status. False, with the text empty and the failure logged,
// when the record cannot be read: a caller that changes fields and writes the record back must
// skip it, or the write would blank its other fields.
bool LeggiAnagrafica(RecArchivio* archivio, int numeroRecord, QString& testo);
// Reads the code and status too; false when the record cannot be read.
bool LeggiRecordArchivio(RecArchivio* archivio, int numeroRecord, std::int32_t& codice, char& stato,
                         QString& testo);

// --- Many records under one opening: one system call per run of nearby records instead of one
// per record, for an update that reads and rewrites hundreds of records (the file must be open).
// One record as read; ok false when it could not be read (reported as LeggiRecordArchivio does).
struct RecordArchivioLetto {
  int numero = -1;
  std::int32_t codice = 0;
  char stato = 0;
  QString testo;
  bool ok = false;
};
// The records of the numbers given, in the order given.
std::vector<RecordArchivioLetto> LeggiRecordsArchivio(RecArchivio* archivio,
                                                      const std::vector<int>& numeri);
// One live record to write over the record of that number: its code and its text's
// Windows-1252 bytes.
struct RecordDaRiscrivere {
  int numero = -1;
  std::int32_t codice = 0;
  QByteArray byteTesto;
};
// Writes the records in place, one write per run of adjacent numbers; a run that fails is
// written again record by record, so that each record's outcome is known. Whether each was
// written, in the order given; each one not written is reported as AggiornaAnagrafica reports it.
std::vector<bool> RiscriviRecordsArchivio(RecArchivio* archivio,
                                          const std::vector<RecordDaRiscrivere>& record);

// After the transaction journal put files back as they were (an act undone): the elements
// of the standard registries whose record file is among the paths take their texts from the
// file again, so that memory never shows what the file no longer holds.
void RileggiArchiviRipristinati(const QStringList& percorsi);

// --- Whole operations (open, work, close).
int SalvaNuovaAnagrafica(RecArchivio* archivio, const QString& testo, std::int32_t& codice);
bool CancellaElemento(RecArchivio* archivio, ELEM* elemento);

// True (after showing and logging it) when numero is above massimo.
bool ControllaLimiteRecord(int numero, int massimo);
void LogErroreApertura(const RecArchivio* archivio, const QString& operazione);
void LogErroreRecord(const RecArchivio* archivio, const QString& operazione, const QString& testo);

}  // namespace qo
