#pragma once

// The statements of account of a registry archive: the key file "EstCon_" + n + ".KEY"
// (9-byte records, one per element: its code and its first movement) and the movement file
// "EstCon_" + n + ".ARC" (400-byte records chained per element), both in the archives
// folder, little-endian and without header. One statement is held in memory at a time
// (ListaEstrConto), read from its chain and written back over it.
//
// Both files of an archive are guarded by one slot of the workstation lock file: shared for
// reading, exclusive for every write. A chain that loops back on itself (a damaged file) is
// read up to the first record met twice and reported; no walk ever reads more records than
// the file holds.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace qo {

struct ELEM;
struct RecArchivio;

// The link value meaning "no record" (end of chain, empty statement, element without key).
constexpr std::int32_t NessunRecordEC = 99999999;
constexpr int LunghezzaChiaveEC = 9;
constexpr int LunghezzaMovimentoEC = 400;
constexpr int LunghezzaDatiMovimentoEC = 335;  // the movement itself, bytes 0..334
constexpr int MaxDescrizioneEC = 45;
// A statement amount whose absolute value is at most this counts as zero.
constexpr double ZeroEC = 0.0000009;
// A statement amount in the statements' number format (empty for zero when vuotoSeZero).
QString ImportoEC(double v, bool vuotoSeZero = false);
constexpr int MaxNoteEC = 255;
constexpr char StatoValidoEC = 'N';
constexpr char StatoCancellatoEC = 'A';
inline const QString EtichettaBloccoEstrattiConto = QStringLiteral("Estratti Conto");

// One movement of a statement.
struct Rec_EstrConto {
  std::uint16_t Giorno = 0, Mese = 0, Anno = 0;
  double Avere = 0.0;
  double Dare = 0.0;
  std::int32_t NumDoc = 0;
  std::uint16_t AnnoDoc = 0;
  std::uint8_t Bollettario = 0;
  std::int32_t NumProgr = 0;
  QString Descrizione;  // at most 45 characters
  QString Note;         // at most 255; "-" for none when stored; empty in memory: to delete
};

// One record of the key file.
struct KEY_EstrConto {
  std::int32_t CodiceElemento = 0;
  std::int32_t PrimoMovimento = NessunRecordEC;
  char Stato = StatoValidoEC;
};

// One record of the movement file.
struct FileRec_EstrConto {
  Rec_EstrConto Mov;
  std::int32_t NRecSucc = NessunRecordEC;
  std::int32_t CodiceElemento = 0;
  char Stato = StatoValidoEC;
};

// The stored bytes (texts longer than their field are cut; the bytes after a text and the
// reserved bytes are zero) and back (a length byte beyond its field reads as the field's
// size). The decoders need exactly the record's size.
QByteArray CodificaChiaveEC(const KEY_EstrConto& chiave);
bool DecodificaChiaveEC(const QByteArray& dati, KEY_EstrConto& chiave);
QByteArray CodificaMovimentoEC(const FileRec_EstrConto& rec);
bool DecodificaMovimentoEC(const QByteArray& dati, FileRec_EstrConto& rec);

// One movement in memory with its sort key (day + month × 31 + year × 372; 0 when day or
// month is 0) and the working amounts of RaggruppaPerDocumento.
struct NodoEstrConto {
  Rec_EstrConto Mov;
  double ChiaveData = 0.0;
  double AvereParz = 0.0;
  double DareParz = 0.0;
};

// The statement in memory, head first.
extern QList<NodoEstrConto> ListaEstrConto;

// "EstCon_" + number + "." + extension in the archives folder.
QString NomeFileEstrattoConto(int numero, const QString& estensione);
// The slot of the workstation lock file: 105 for the customers, 106 for any other kind.
int SlotMultiUtEstrattoConto(const RecArchivio* archivio);
// The element's key record number, NessunRecordEC when none.
std::int32_t ChiaveElementoEC(const ELEM* elemento);

void LiberaEstrattoConto();
int ContaMovimentiEC();
void CalcolaChiaviDataEC();
// Ascending by date key, then by NumProgr; equal movements keep their order. The working
// amounts stay where they are.
void OrdinaEstrattoConto();
// Drops the movements whose notes are empty.
void EliminaMovimentiCancellati();
// The working amounts summed per document (year, number, book) on its first movement.
void RaggruppaPerDocumento();
// The document number a description gives: the number between its first square brackets
// when above 0, else the number its first 8 digits form; 0 for an empty text.
int EstraiNumeroDocumento(const QString& testo);
// +1 when the balance is Avere − Dare (SaldoAvereMenoDareOk), else −1.
int SegnoSaldoEC();

// The element's first movement, NessunRecordEC when it has no key or the slot is busy.
std::int32_t LeggiTestaEstrattoConto(const RecArchivio* archivio, ELEM* elemento);
// Writes the element's first link, appending a key for an element that has none. False
// when the slot was busy or the file could not be opened or written.
bool ScriviChiaveEstrattoConto(const RecArchivio* archivio, ELEM* elemento, std::int32_t primo);
// Marks the chain from record cancelled and unlinked. False when the slot was busy or a
// write failed.
bool AnnullaCatenaEstrattoConto(const RecArchivio* archivio, std::int32_t record);

// Fills ListaEstrConto with the element's movements, sorted. False, with the list empty,
// when the slot was busy or the movement file could not be opened or read. esisteFile (when
// given) tells whether the movement file exists at all; incompleto (when given) whether the
// chain was damaged (looping or running past the file's end), so that only the movements up
// to the damage were read and the list must not be saved back.
bool LeggiEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool* esisteFile = nullptr,
                        bool* incompleto = nullptr);
// Writes the list back as the element's statement. True when the statement on disk is as
// the list says; false when the slot was busy, a file could not be opened or a write failed
// (reported).
bool SalvaEstrattoConto(RecArchivio* archivio, ELEM* elemento);

// The turnover figures of the list written into the element's registry record, by
// AggiornaAnagraficaDaEC (0 nothing).
void AggiornaStatisticheEstrattoConto(RecArchivio* archivio, ELEM* elemento);

// Resets the list (AzzeraStatoScadenze calls it).
void AzzeraStatoEstrattiConto();

}  // namespace qo
