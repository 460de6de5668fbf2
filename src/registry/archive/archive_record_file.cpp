/*
 * Opens, creates, reads, writes and closes the record files of the registry archives, and converts
 * records between text and bytes. ApriArchivio takes the workstation slot and puts the file in a
 * table keyed by the archive's address; the record functions look it up there, and ChiudiArchivio
 * removes it and frees the slot. NUM_APRI in the archive counts nested openings, so each
 * successful opening needs its own closing. A record's offset is its number times
 * DimensioneRecord(TP_ARC), so TP_ARC must match the class the file was written with. Reads and
 * writes of many records sort the requests, handle neighbouring ones as a run, and fall back to
 * the single-record functions where a run fails.
 */
#include "registry/archive/archive_record_file.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/archive/archive_load.h"

#include <QDir>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <memory>

namespace qo {

namespace {

// Offset of the first block's length byte; its characters start at offset 6.
constexpr int InizioTesto = 5;  // code (4 bytes) and status (1 byte) come first

// The open record file of each archive.
std::map<const RecArchivio*, std::unique_ptr<platform::FileDati>>& FileAperti() {
  // Built at the first call and shared by the whole program. The key is the address of the
  // archive, so the entry must go before that memory is reused for another archive.
  static std::map<const RecArchivio*, std::unique_ptr<platform::FileDati>> file;
  return file;
}

// Null when the archive has no entry or its file is no longer open, so callers test the result
// before using it.
platform::FileDati* FileArchivio(const RecArchivio* archivio) {
  auto it = FileAperti().find(archivio);
  return it != FileAperti().end() && it->second->Aperto() ? it->second.get() : nullptr;
}

QString PercorsoArchivio(const QString& nome) {
  return PercorsoCompleto(DirArchivi, nome + QStringLiteral(".A1R"));
}

// Calls with an empty text during this run of the program.
int AppendVuoti = 0;

// byteTesto: the text's Windows-1252 bytes, as ComponiRecordArchivio writes them.
bool ScriviRecord(RecArchivio* archivio, int numero, std::int32_t codice, char stato,
                  const QByteArray& byteTesto) {
  // Writes one whole record at its number. A number equal to the count of records appends, a lower
  // one overwrites. The record is always built for TP_ARC, and an unknown class gives empty bytes
  // and writes nothing.
  platform::FileDati* file = FileArchivio(archivio);
  const QByteArray dati = ComponiRecordArchivioByte(archivio->TP_ARC, codice, stato, byteTesto);
  if (file == nullptr || dati.isEmpty()) return false;
  // Widened before multiplying: record 2000006 of class 115 (15050 bytes each) starts at
  // 30100090300, far beyond a 32-bit int.
  const qint64 posizione = qint64(numero) * dati.size();
  // Flushed at once: a write that only reached the buffer (a full disk) would otherwise
  // be reported as done and fail unseen at the close.
  if (file->Scrivi(posizione, dati) && file->Svuota()) return true;
  // A refused append may still have put part of the record at the end of the file: the file
  // goes back to its whole records at once, so that no piece of a record is left there. (A
  // rewrite in place leaves the file's size as it was.)
  const qint64 dimensione = file->Dimensione();
  // With 33-byte records, an append of record 20 starts at 660; if the file is 670 bytes long
  // after the failure, it is cut back to 660. For a rewrite the file already reaches at least 693,
  // so the condition is false and nothing is cut.
  if (dimensione > posizione && dimensione < posizione + dati.size() && !file->Tronca(posizione))
    ScriviLog(1,
              QStringLiteral("Archivio ") + archivio->NOME_ARCH7 +
                  QStringLiteral(": record incompleto rimasto in fondo al file"),
              81);
  return false;
}

}  // namespace

// --- Layout.

std::vector<int> BlocchiClasse(int classe) {
  switch (classe) {
    case 0:
      return {27};
    case 1:
      return {50};
    case 2:
      return {100};
    case 3:
      return {130};
    case 4:
      return {160};
    case 5:
      return {190};
    case 6:
      return {220};
    case 7:
      return {254};
    case 8:
      return {32};
    case 101:
      return {254, 130};
    case 102:
      return std::vector<int>(2, 254);
    case 103:
      return {254, 254, 130};
    case 104:
      return std::vector<int>(3, 254);
    case 105:
      return {254, 254, 254, 130};
    case 106:
      return std::vector<int>(4, 254);
    case 107:
      return std::vector<int>(6, 254);
    case 108:
      return std::vector<int>(8, 254);
    default:
      // 254 characters are the largest block used here, so that a length always fits in its single
      // byte.
      if (classe >= 109 && classe <= 115) return std::vector<int>(NumeroBlocchiTesto(classe), 254);
      return {};
  }
}

// Each block costs one length byte besides its characters: class 0 takes 5 + 1 + 27 = 33 bytes,
// class 101 takes 5 + (1 + 254) + (1 + 130) = 390. Existing files depend on these sizes, so
// changing a block list makes every later record start at another offset.
int DimensioneRecord(int classe) {
  const std::vector<int> blocchi = BlocchiClasse(classe);
  if (blocchi.empty()) return 0;
  int dimensione = InizioTesto;
  for (int capacita : blocchi) dimensione += 1 + capacita;
  return dimensione;
}

// Length bytes are not counted: class 101 holds 254 + 130 = 384 characters.
int CapacitaTesto(int classe) {
  int capacita = 0;
  for (int c : BlocchiClasse(classe)) capacita += c;
  return capacita;
}

// BlocchiClasse takes the block count of classes 109..115 from here. The 1 returned for the rest
// is not a block count for 101..108, which have two to eight blocks; use
// BlocchiClasse(classe).size() for those.
int NumeroBlocchiTesto(int classe) {
  switch (classe) {
    case 109:
      return 12;
    case 110:
      return 16;
    case 111:
      return 22;
    case 112:
      return 30;
    case 113:
      return 40;
    case 114:
      return 50;
    case 115:
      return 59;
    default:
      return 1;
  }
}

QByteArray ComponiRecordArchivio(int classe, std::int32_t codice, char stato,
                                 const QString& testo) {
  // An unknown class is turned away before the text is converted.
  if (DimensioneRecord(classe) == 0) return {};
  return ComponiRecordArchivioByte(classe, codice, stato, platform::AWindows1252(testo));
}

// Fills the blocks in order, each to its capacity before the next one starts. For class 101, a
// text of 300 bytes gives a first block of length 254 and a second of length 46; a text of 400
// bytes loses its last 16.
QByteArray ComponiRecordArchivioByte(int classe, std::int32_t codice, char stato,
                                     const QByteArray& byte) {
  const int dimensione = DimensioneRecord(classe);
  if (dimensione == 0) return {};
  // Zeroed at the start, so the unused end of each block needs no filling and equal inputs give
  // equal bytes.
  QByteArray dati(dimensione, '\0');
  qToLittleEndian<qint32>(codice, dati.data());
  dati[4] = stato;
  qsizetype letti = 0;
  int pos = InizioTesto;
  for (int capacita : BlocchiClasse(classe)) {
    // The inner max keeps the count at zero once the text has run out, so the remaining blocks are
    // written with length 0.
    const qsizetype n = std::min<qsizetype>(capacita, std::max<qsizetype>(0, byte.size() - letti));
    dati[pos] = char(n);
    if (n > 0) std::copy_n(byte.constData() + letti, n, dati.data() + pos + 1);
    letti += n;
    pos += 1 + capacita;
  }
  return dati;
}

// The reverse of ComponiRecordArchivioByte. On false, codice and stato keep what the caller had in
// them, while testo is already empty.
bool ScomponiRecordArchivio(int classe, const QByteArray& dati, std::int32_t& codice, char& stato,
                            QString& testo, bool& lunghezzeErrate) {
  testo.clear();
  lunghezzeErrate = false;
  const int dimensione = DimensioneRecord(classe);
  if (dimensione == 0 || dati.size() != dimensione) return false;
  codice = qFromLittleEndian<qint32>(dati.constData());
  stato = dati[4];
  QByteArray byte;
  int pos = InizioTesto;
  for (int capacita : BlocchiClasse(classe)) {
    // Read as unsigned: where char is signed, a length of 254 would otherwise come out as -2.
    int n = quint8(dati[pos]);
    if (n > capacita) {
      lunghezzeErrate = true;
      n = capacita;
    }
    // The blocks are joined without a separator, and a short block does not end the text: the
    // blocks after it are still read at their fixed places.
    byte.append(dati.constData() + pos + 1, n);
    pos += 1 + capacita;
  }
  testo = platform::DaWindows1252(byte);
  return true;
}

// --- The file.

int SlotMultiUtArchivio(const RecArchivio* archivio) {
  // Kinds without a case of their own share slot 102, so a lock on one of them also concerns the
  // others. Opening and closing must get the same slot, so TipoArc7 must not change while the
  // archive is open.
  switch (archivio->TipoArc7) {
    case AArticoli78:
      return 103;
    case AClienti7:
      return 101;
    case APersonale78:
      return 104;
    default:
      return 102;
  }
}

// Returns true when the archive may be used, and the caller then owes one ChiudiArchivio. On false
// the count is back where it was and nothing is left to close. mostraErrore chooses between a
// message to the person and a debug entry when the file does not open; a refused slot returns
// without either.
bool ApriArchivio(RecArchivio* archivio, bool mostraErrore, bool bloccoCondiviso) {
  // Raised before the outcome is known, so each failing path below must lower it again.
  ++archivio->NUM_APRI;
  // The archive already counts as open: the existing file and slot are used again, whatever
  // bloccoCondiviso asks for this time. The raised count makes the matching close lower it without
  // closing the file.
  if (archivio->NUM_APRI >= 2) {
    ScriviErroreDebug(QStringLiteral("@01 Apertura Arch"), archivio->NUM_APRI);
    LogErroreApertura(archivio, QStringLiteral("ApriArchivio"));
    return true;
  }
  const int slot = SlotMultiUtArchivio(archivio);
  if (BloccaFileMultiUt(slot, bloccoCondiviso) != 0) {
    --archivio->NUM_APRI;
    return false;
  }
  auto file = std::make_unique<platform::FileDati>();
  const QString percorso = PercorsoArchivio(archivio->NOME_ARCH7);
  bool aperto = DimensioneRecord(archivio->TP_ARC) > 0 &&
                file->Apri(percorso, platform::FileDati::Modo::LetturaScrittura);
  // A missing file is an error here: the archive would look empty and the next append
  // would create a new file in place of the records that could not be found.
  const int codiceIO = platform::RisultatoIOPendente();
  // The check stands on the left of the && so that it runs even when the opening failed. The
  // pending code was copied just above, so the reason is still at hand for the message.
  aperto = ControllaIOScrittura(QStringLiteral("ApriArchivio")) && aperto;
  if (aperto && file->Dimensione() % DimensioneRecord(archivio->TP_ARC) != 0) {
    // A truncated last record: the whole records stay readable and the next append
    // writes over the broken tail only.
    ScriviLog(1,
              QStringLiteral("Archivio ") + archivio->NOME_ARCH7 +
                  QStringLiteral(": file troppo corto, ultimo record incompleto"),
              81);
  }
  if (!aperto) {
    // The person is told why (not found, access denied, in use), in Italian.
    const QString motivo = platform::TestoCodiceIO(codiceIO);
    if (mostraErrore)
      ErroreConSuffisso(QStringLiteral("Nell'apertura dell'archivio "),
                        archivio->NOME_ARCH7 +
                            (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')'));
    else
      ScriviErroreDebug(
          QStringLiteral("@08 Apertura Arch") + archivio->NOME_ARCH7 + QStringLiteral(" = "),
          archivio->NUM_APRI);
    LogErroreApertura(archivio, QStringLiteral("ApriArchivio"));
    // The slot was taken before the file was tried, so a failed opening must give it back here.
    SbloccaFileMultiUt(slot, false, false);
    --archivio->NUM_APRI;
    return false;
  }
  // Stored only after success, so a failed opening leaves no entry in the table.
  FileAperti()[archivio] = std::move(file);
  return true;
}

// Destroys the file objects without touching NUM_APRI or the workstation slots, which are handled
// by ChiudiArchivio.
void ChiudiFileArchiviAperti() {
  FileAperti().clear();
}

void AzzeraStatoFileArchivi() {
  ChiudiFileArchiviAperti();
  AppendVuoti = 0;
}

// Undoes one ApriArchivio. The file is closed and the slot freed only when the count comes down to
// 0; a nested close just lowers it, and a close without an opening leaves it alone. Both of those
// are noted in the debug log and return true.
bool ChiudiArchivio(RecArchivio* archivio) {
  if (archivio->NUM_APRI <= 0) {
    ScriviErroreDebug(QStringLiteral("@03 Chiusura Arch"), archivio->NUM_APRI);
    return true;
  }
  --archivio->NUM_APRI;
  if (archivio->NUM_APRI > 0) {
    ScriviErroreDebug(QStringLiteral("@04 Chiusura Arch"), archivio->NUM_APRI);
    return true;
  }
  auto it = FileAperti().find(archivio);
  if (it != FileAperti().end()) {
    it->second->Chiudi();
    FileAperti().erase(it);
  }
  // Checked after the file is closed, so that an error raised by the closing itself is also seen.
  const bool ok = ControllaIOScrittura(QStringLiteral("CHIUDI_ARC_REC"));
  if (!ok) LogErroreApertura(archivio, QStringLiteral("CREA_ARC_REC"));
  // The slot is freed on every path: nothing else would ever free it once the archive
  // counts as closed. The other stations are told of a change either way.
  SbloccaFileMultiUt(SlotMultiUtArchivio(archivio), true, false);
  return ok;
}

// Creates the record file under nome. classe only decides whether the creation is allowed: TP_ARC
// is not set here, though later reads and writes take the record size from it. There is no return
// value; with chiudiDopo false, NUM_APRI tells the outcome, 1 for an open file and 0 for a
// failure.
void CREA_ARC_REC2(RecArchivio* archivio, const QString& nome, int classe, bool chiudiDopo) {
  if (archivio->NUM_APRI > 0) {
    ScriviErroreDebug(QStringLiteral("@02 Crea Arch"), archivio->NUM_APRI);
    LogErroreApertura(archivio, QStringLiteral("CREA_ARC_REC2"));
    // However many openings were nested, the count is forced to 1 so that the single close below
    // really closes the file and frees the slot.
    archivio->NUM_APRI = 1;
    ChiudiArchivio(archivio);
  }
  const int slot = SlotMultiUtArchivio(archivio);
  // The slot is taken, and freed at the end, only when the file is also closed here.
  if (chiudiDopo && BloccaFileMultiUt(slot, true) != 0) return;
  auto file = std::make_unique<platform::FileDati>();
  const bool ok = DimensioneRecord(classe) > 0 &&
                  file->Apri(PercorsoArchivio(nome), platform::FileDati::Modo::Crea);
  if (!ControllaIOScrittura(QStringLiteral("CREA_ARC_REC2")) || !ok) {
    LogErroreApertura(archivio, QStringLiteral("CREA_ARC_REC2"));
    archivio->NUM_APRI = 0;
  } else if (chiudiDopo) {
    file->Chiudi();
    archivio->NUM_APRI = 0;
  } else {
    archivio->NUM_APRI = 1;
    FileAperti()[archivio] = std::move(file);
  }
  if (chiudiDopo) SbloccaFileMultiUt(slot, true, false);
}

// The division drops an incomplete tail: 1000 bytes of 33-byte records count as 30 records, and
// the next append starts at 990, over the 10 stray bytes.
int NumeroRecordArchivio(const RecArchivio* archivio) {
  platform::FileDati* file = FileArchivio(archivio);
  const int dimensione = DimensioneRecord(archivio->TP_ARC);
  if (file == nullptr || dimensione == 0) return -1;
  return int(file->Dimensione() / dimensione);
}

// --- Records.

int AppendAnagrafica(RecArchivio* archivio, const QString& testo, std::int32_t& codice,
                     bool alzaCodice) {
  const int n = NumeroRecordArchivio(archivio);
  if (n < 0) {
    LogErroreRecord(archivio, QStringLiteral("APPEND_ARC_REC"), testo);
    return RecordNonScritto;
  }
  // Set before the write is tried, so the archive is marked as changed even if the append is then
  // refused.
  archivio->DAT.ArchModifOk = true;
  if (ControllaLimiteRecord(n, MaxRecordAppend)) return RecordNonScritto;
  // Only the last record is compared, whatever its status, which relies on codes growing along the
  // file. If the last code is 57, a codice of 50 becomes 58 and one of 60 stays. The caller gets
  // the code back through the reference and must use that one. If the last record cannot be read,
  // codice stays as passed.
  if (alzaCodice && n > 0) {
    std::int32_t ultimo = 0;
    char stato = 0;
    QString ultimoTesto;
    if (LeggiRecordArchivio(archivio, n - 1, ultimo, stato, ultimoTesto) && ultimo >= codice)
      codice = ultimo + 1;
  }
  if (!ScriviRecord(archivio, n, codice, StatoRecordValido, platform::AWindows1252(testo))) {
    ControllaIOScrittura();
    LogErroreRecord(archivio, QStringLiteral("APPEND_ARC_REC"), testo);
    return RecordNonScritto;
  }
  return n;
}

bool AggiornaAnagrafica(RecArchivio* archivio, int numeroRecord, const QString& testo,
                        bool mantieniCodice, std::int32_t codice, QByteArray* byteScritti) {
  if (numeroRecord < 0 || ControllaLimiteRecord(numeroRecord, MaxRecordRiscrittura)) return false;
  archivio->DAT.ArchModifOk = true;
  // The code stored in the file wins over the one passed, so a rewrite cannot change the identity
  // of a record. The passed code is used for a number past the end, or when the old record cannot
  // be read.
  if (mantieniCodice && numeroRecord < NumeroRecordArchivio(archivio)) {
    std::int32_t memorizzato = 0;
    char stato = 0;
    QString vecchio;
    if (LeggiRecordArchivio(archivio, numeroRecord, memorizzato, stato, vecchio))
      codice = memorizzato;
  }
  // Converted here and not inside ScriviRecord, so the same bytes can be handed back to the
  // caller.
  QByteArray byte = platform::AWindows1252(testo);
  if (!ScriviRecord(archivio, numeroRecord, codice, StatoRecordValido, byte)) {
    ControllaIOScrittura();
    LogErroreRecord(archivio, QStringLiteral("RISCRIVI_ARC_REC"), testo);
    return false;
  }
  if (byteScritti != nullptr) *byteScritti = std::move(byte);
  return true;
}

bool CancellaAnagrafica(RecArchivio* archivio, int numeroRecord) {
  std::int32_t codice = 0;
  char stato = 0;
  QString testo;
  // Only the status byte changes: the rest of the record stays byte for byte as it was,
  // and a record that cannot be read whole is not touched at all.
  platform::FileDati* file = FileArchivio(archivio);
  // The record is read first, so a number outside the file never reaches the write. The status
  // byte is at offset 4 of the record: for record 2 of 33 bytes, 2 * 33 + 4 = 70.
  if (!LeggiRecordArchivio(archivio, numeroRecord, codice, stato, testo) || file == nullptr ||
      !file->Scrivi(qint64(numeroRecord) * DimensioneRecord(archivio->TP_ARC) + 4,
                    QByteArray(1, StatoRecordCancellato)) ||
      !file->Svuota()) {
    ControllaIOScrittura();
    ScriviLog(1, QStringLiteral("Errore su DEL_ARC_REC: rec Num: ") + QString::number(numeroRecord),
              86);
    return false;
  }
  return true;
}

// Gives back deleted records too, so the caller must look at stato. On failure testo is empty, and
// codice and stato must not be used.
bool LeggiRecordArchivio(RecArchivio* archivio, int numeroRecord, std::int32_t& codice, char& stato,
                         QString& testo) {
  testo.clear();
  platform::FileDati* file = FileArchivio(archivio);
  const int dimensione = DimensioneRecord(archivio->TP_ARC);
  QByteArray dati;
  bool lunghezzeErrate = false;
  if (numeroRecord < 0 || file == nullptr || dimensione == 0 ||
      !file->Leggi(qint64(numeroRecord) * dimensione, dimensione, dati) ||
      !ScomponiRecordArchivio(archivio->TP_ARC, dati, codice, stato, testo, lunghezzeErrate)) {
    ControllaIOLettura();
    ScriviLog(1,
              QStringLiteral("Errore su LEGGI_ARC_REC rec Num: ") + QString::number(numeroRecord) +
                  QStringLiteral(" archivio ") + archivio->NOME_ARCH7,
              87);
    testo.clear();
    return false;
  }
  // A wrong length byte is logged but does not fail the read: the text, with that block taken at
  // full capacity, is still returned.
  if (lunghezzeErrate)
    ScriviLog(1,
              QStringLiteral("Errore su LEGGI_ARC_REC rec Num: ") + QString::number(numeroRecord) +
                  QStringLiteral(" archivio ") + archivio->NOME_ARCH7 +
                  QStringLiteral(": lunghezza del testo errata"),
              87);
  return true;
}

namespace {

// The order of the positions of numeri by record number.
std::vector<std::size_t> OrdinePerNumero(std::size_t n, const auto& numero) {
  // Sorts positions and not the numbers themselves, so results can go back to the caller's order:
  // for the numbers 7, 2, 5 it returns 1, 2, 0. Equal numbers may come out in either order.
  std::vector<std::size_t> ordine(n);
  for (std::size_t i = 0; i < n; ++i) ordine[i] = i;
  std::sort(ordine.begin(), ordine.end(),
            [&](std::size_t a, std::size_t b) { return numero(a) < numero(b); });
  return ordine;
}

}  // namespace

std::vector<RecordArchivioLetto> LeggiRecordsArchivio(RecArchivio* archivio,
                                                      const std::vector<int>& numeri) {
  // Has one entry per requested number from the start, each with ok false, and is filled through
  // the sorted positions. A number asked for twice gets two filled entries.
  std::vector<RecordArchivioLetto> letti(numeri.size());
  platform::FileDati* file = FileArchivio(archivio);
  const int dimensione = DimensioneRecord(archivio->TP_ARC);
  const std::vector<std::size_t> ordine =
      OrdinePerNumero(numeri.size(), [&](std::size_t i) { return numeri[i]; });
  // Records a few blocks apart are read through in the same call; a run is bounded so that
  // its buffer stays small.
  const qint64 saltoMassimo = std::max<qint64>(4096, dimensione);
  // 1 MiB, or one record if that were larger, so that a run can always hold at least its first
  // record.
  const qint64 runMassimo = std::max<qint64>(qint64(1) << 20, dimensione);
  QByteArray buffer;
  QByteArray dati;
  for (std::size_t k = 0; k < ordine.size();) {
    // Without a usable file, class or number the run stays at this one record, and the single read
    // further down reports it.
    std::size_t fine = k + 1;
    const qint64 inizio = qint64(numeri[ordine[k]]) * dimensione;
    if (file != nullptr && dimensione > 0 && numeri[ordine[k]] >= 0) {
      while (fine < ordine.size()) {
        const qint64 pos = qint64(numeri[ordine[fine]]) * dimensione;
        const qint64 ultimo = qint64(numeri[ordine[fine - 1]]) * dimensione + dimensione;
        // With 33-byte records, record 10 ends at 363 and record 100 starts at 3300: the gap of
        // 2937 is within 4096, so both are read together. Record 200 starts at 6600, a gap of 6237
        // from record 10, and with nothing between them it would start a new run. A repeated
        // number gives a negative gap and stays in the run.
        if (pos - ultimo > saltoMassimo || pos + dimensione - inizio > runMassimo) break;
        ++fine;
      }
      const qint64 lunghezza = qint64(numeri[ordine[fine - 1]]) * dimensione + dimensione - inizio;
      buffer.resize(lunghezza);
      // Remembered so that the error of this read can be dropped without also dropping one that
      // was already pending.
      const int pendente = platform::RisultatoIOPendente();
      const qint64 avuti = file->LeggiFino(inizio, buffer.data(), lunghezza);
      for (std::size_t j = k; j < fine; ++j) {
        RecordArchivioLetto& r = letti[ordine[j]];
        r.numero = numeri[ordine[j]];
        const qint64 da = qint64(r.numero) * dimensione - inizio;
        bool lunghezzeErrate = false;
        // The read ended before the end of this record: ok stays false, and the record is tried
        // alone below.
        if (avuti < da + dimensione) continue;
        // Points into buffer without copying, so it is valid only until the next resize; the text
        // is copied out before then.
        dati = QByteArray::fromRawData(buffer.constData() + da, dimensione);
        r.ok = ScomponiRecordArchivio(archivio->TP_ARC, dati, r.codice, r.stato, r.testo,
                                      lunghezzeErrate);
        if (lunghezzeErrate)
          ScriviLog(1,
                    QStringLiteral("Errore su LEGGI_ARC_REC rec Num: ") +
                        QString::number(r.numero) + QStringLiteral(" archivio ") +
                        archivio->NOME_ARCH7 + QStringLiteral(": lunghezza del testo errata"),
                    87);
      }
      // A failed read must not stay pending once its records are read one by one below.
      if (avuti < 0 && pendente == platform::IO_OK) platform::LeggiRisultatoIO();
    }
    // What the run did not give (past the end, a failed read) is read alone, which reports it.
    for (std::size_t j = k; j < fine; ++j) {
      RecordArchivioLetto& r = letti[ordine[j]];
      // Set again here because the loop above is skipped for a negative number or a file that is
      // not open.
      r.numero = numeri[ordine[j]];
      if (!r.ok) r.ok = LeggiRecordArchivio(archivio, r.numero, r.codice, r.stato, r.testo);
    }
    k = fine;
  }
  return letti;
}

// The codes are written as given, without looking at the stored ones as AggiornaAnagrafica can do.
// Each number should appear once: with duplicates, the sort does not settle which text is written
// last.
std::vector<bool> RiscriviRecordsArchivio(RecArchivio* archivio,
                                          const std::vector<RecordDaRiscrivere>& record) {
  std::vector<bool> scritti(record.size(), false);
  if (record.empty()) return scritti;
  archivio->DAT.ArchModifOk = true;
  platform::FileDati* file = FileArchivio(archivio);
  const int dimensione = DimensioneRecord(archivio->TP_ARC);
  // Counted once, before the writes. Numbers from here on are appends, and the ascending order
  // makes them arrive one after the other: with 10 records present, 10 is written before 11.
  const int presenti = NumeroRecordArchivio(archivio);
  const std::vector<std::size_t> ordine =
      OrdinePerNumero(record.size(), [&](std::size_t i) { return record[i].numero; });
  // One record alone, checked and reported as AggiornaAnagrafica does.
  const auto scriviUno = [&](std::size_t i) {
    const RecordDaRiscrivere& r = record[i];
    // Refused before the write, so the result stays false; a number above the limit is reported by
    // the check itself.
    if (r.numero < 0 || ControllaLimiteRecord(r.numero, MaxRecordRiscrittura)) return;
    scritti[i] = ScriviRecord(archivio, r.numero, r.codice, StatoRecordValido, r.byteTesto);
    if (scritti[i]) return;
    ControllaIOScrittura();
    LogErroreRecord(archivio, QStringLiteral("RISCRIVI_ARC_REC"),
                    platform::DaWindows1252(r.byteTesto));
  };
  QByteArray run;
  for (std::size_t k = 0; k < ordine.size();) {
    const RecordDaRiscrivere& primo = record[ordine[k]];
    // Only records already in the file are written in runs: an append goes through the
    // single write, which takes a cut record back off the end.
    if (file == nullptr || dimensione == 0 || primo.numero < 0 || primo.numero >= presenti ||
        primo.numero > MaxRecordRiscrittura) {
      scriviUno(ordine[k]);
      ++k;
      continue;
    }
    std::size_t fine = k + 1;
    // Unlike the reading, a run may not bridge a gap, since that would overwrite the records
    // between. Numbers 4, 5, 6 and 9 give one run of three and one of one; a repeated number also
    // ends the run.
    while (fine < ordine.size() &&
           record[ordine[fine]].numero == record[ordine[fine - 1]].numero + 1 &&
           record[ordine[fine]].numero < presenti &&
           record[ordine[fine]].numero <= MaxRecordRiscrittura)
      ++fine;
    run.clear();
    run.reserve(qsizetype(fine - k) * dimensione);
    for (std::size_t j = k; j < fine; ++j) {
      const RecordDaRiscrivere& r = record[ordine[j]];
      // Each piece is exactly dimensione bytes long, even for a short text, which keeps the
      // following records of the run at their offsets.
      run += ComponiRecordArchivioByte(archivio->TP_ARC, r.codice, StatoRecordValido, r.byteTesto);
    }
    const int pendente = platform::RisultatoIOPendente();
    // The records count as written only after the flush has succeeded too.
    if (file->ScriviRun(qint64(primo.numero) * dimensione, run.constData(), run.size()) &&
        file->Svuota()) {
      for (std::size_t j = k; j < fine; ++j) scritti[ordine[j]] = true;
    } else {
      // Which records of the run reached the file is not known: each is written alone, and
      // reported alone when it fails again.
      if (pendente == platform::IO_OK) platform::LeggiRisultatoIO();
      for (std::size_t j = k; j < fine; ++j) scriviUno(ordine[j]);
    }
    k = fine;
  }
  return scritti;
}

bool LeggiAnagrafica(RecArchivio* archivio, int numeroRecord, QString& testo) {
  testo.clear();
  // A negative number is an ordinary "no record" here and returns before LeggiRecordArchivio would
  // log it.
  if (numeroRecord < 0) return false;
  std::int32_t codice = 0;
  char stato = 0;
  return LeggiRecordArchivio(archivio, numeroRecord, codice, stato, testo);
}

// --- Whole operations.

int SalvaNuovaAnagrafica(RecArchivio* archivio, const QString& testo, std::int32_t& codice) {
  // Empty texts are still saved, but counted: the first 30000 pass and the next one is refused.
  // AzzeraStatoFileArchivi sets the count back to 0.
  if (PulisciTesto(testo).isEmpty()) ++AppendVuoti;
  if (AppendVuoti > 30000) {
    MostraErrore(QStringLiteral("Nel salvataggio dell'anagrafica, record vuoto"));
    return RecordNonScritto;
  }
  if (!ApriArchivio(archivio, true, false)) return RecordNonScritto;
  // With ModoRete set, the code is raised above that of the last record in the file, and the
  // caller finds the final value in codice.
  const int numero = AppendAnagrafica(archivio, testo, codice, ModoRete);
  ChiudiArchivio(archivio);
  return numero;
}

// Marks the record of the element as deleted in the file. The element itself is not changed or
// unlinked here; that is left to the caller, who should do it only on true.
bool CancellaElemento(RecArchivio* archivio, ELEM* elemento) {
  if (elemento == nullptr || !ApriArchivio(archivio, true, false)) return false;
  const bool cancellato = CancellaAnagrafica(archivio, elemento->NUM_REC);
  ChiudiArchivio(archivio);
  return cancellato;
}

// True means "stop", not "within the limit". The maximum itself is accepted: with MaxRecordAppend,
// 2000006 passes and 2000007 is refused.
bool ControllaLimiteRecord(int numero, int massimo) {
  if (numero <= massimo) return false;
  const QString dettaglio = QStringLiteral("Num=") + QString::number(numero) +
                            QStringLiteral("  Max=") + QString::number(massimo);
  MostraErrore(QStringLiteral("Nel salvataggio ") + dettaglio);
  ScriviLog(1, QStringLiteral("Errore nel salvataggio (> 2.000.000.000) ") + dettaglio, 84);
  return true;
}

void LogErroreApertura(const RecArchivio* archivio, const QString& operazione) {
  ScriviLog(1,
            QStringLiteral("Errore su ") + operazione + QStringLiteral(": ") +
                archivio->NOME_ARCH7 + QStringLiteral(" N.Apri=") +
                QString::number(archivio->NUM_APRI),
            81);
}

// The text is cut to 99 characters to keep the log line short.
void LogErroreRecord(const RecArchivio* archivio, const QString& operazione, const QString& testo) {
  ScriviLog(1,
            QStringLiteral("Errore su ") + operazione + QStringLiteral(": ") +
                archivio->NOME_ARCH7 + QStringLiteral(" S=") + testo.left(99),
            84);
}

void RileggiArchiviRipristinati(const QStringList& percorsi) {
  QSet<QString> ripristinati;
  // Both sides of the comparison go through cleanPath, so that different spellings of separators
  // or dots in a path do not hide a match.
  for (const QString& p : percorsi) ripristinati.insert(QDir::cleanPath(p));
  for (const int tipo : {AArticoli78, AClienti7, AFornitori7, APersonale78}) {
    RecArchivio* a = ArchivioStandard(tipo);
    // A registry with no elements in memory has nothing to bring up to date.
    if (a == nullptr || a->PE == nullptr || a->NOME_ARCH7.trimmed().isEmpty()) continue;
    const QString percorso =
        QDir::cleanPath(platform::TrovaPercorso(PercorsoArchivio(a->NOME_ARCH7)));
    if (!ripristinati.contains(percorso)) continue;
    // Filled in step with numeri, so that index i of the records read belongs to element i.
    // Elements without a record number are left out of both.
    std::vector<ELEM*> elementi;
    std::vector<int> numeri;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (e->NUM_REC < 0) continue;
      elementi.push_back(e);
      numeri.push_back(e->NUM_REC);
    }
    if (!ApriArchivio(a, false, true)) continue;
    const std::vector<RecordArchivioLetto> letti = LeggiRecordsArchivio(a, numeri);
    ChiudiArchivio(a);
    // Clears what failed reads may have left pending, so that a later check does not report it
    // against another operation.
    platform::LeggiRisultatoIO();
    for (std::size_t i = 0; i < letti.size(); ++i) {
      const RecordArchivioLetto& r = letti[i];
      // The text is taken only from a live record that still carries the code of the element;
      // otherwise the record may belong to something else and the element keeps its text.
      if (!r.ok || r.stato != StatoRecordValido || r.codice != elementi[i]->CodiceInt) continue;
      if (TestoElemento(elementi[i]) != r.testo) ImpostaTestoElemento(elementi[i], r.testo);
    }
  }
}

}  // namespace qo
