#include "foundation/files/transaction_journal.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/neighbour_services.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/file_locks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qo {

using platform::FileDati;
using platform::ModificaFile;

namespace {

const QByteArray MagiaAtto = QByteArrayLiteral("QOATTO1\n");
// A copy being made under its second name's partial name.
const QString SuffissoParziale = QStringLiteral(".parziale");

// --- The records of a journal file: length (u32, of what follows up to the checksum), kind
// (u8), contents, CRC-32 of kind and contents (u32); little-endian.
enum TipoRecord : quint8 {
  RecInizio = 1,         // station (i32), process (i64), description
  RecStatoIniziale = 2,  // path, existed (u8), size (i64): the file at its first change
  RecImmagine = 3,       // path, position (i64), the old bytes
  RecCopia = 4,          // path, second name: the old file kept under the second name
  RecBlocco = 5,         // kind (u8: 0 slot, 1 named), slot (i32), name
  RecConclusione = 6,    // the act went through
};

struct RecordAtto {
  quint8 tipo = 0;
  QString percorso;   // absolute
  QString secondo;    // RecCopia: the kept file; RecBlocco: the lock's name; RecInizio: text
  qint64 numero = 0;  // size, position, slot, station
  bool flag = false;  // existed
  QByteArray dati;    // the old bytes
};

constexpr std::array<quint32, 256> TabellaCrc32 = [] {
  std::array<quint32, 256> t{};
  for (quint32 i = 0; i < 256; ++i) {
    quint32 c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}();

quint32 Crc32(const char* dati, qsizetype n, quint32 crc = 0) {
  const std::array<quint32, 256>& tabella = TabellaCrc32;
  crc = ~crc;
  for (qsizetype i = 0; i < n; ++i)
    crc = tabella[(crc ^ static_cast<quint8>(dati[i])) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void MettiU32(QByteArray& b, quint32 v) {
  char x[4];
  qToLittleEndian<quint32>(v, x);
  b.append(x, 4);
}

void MettiI64(QByteArray& b, qint64 v) {
  char x[8];
  qToLittleEndian<qint64>(v, x);
  b.append(x, 8);
}

// A path: relative to the archives folder when inside it (the stations may reach the shared
// folder under different names), else absolute.
QString Base() {
  return QDir::cleanPath(RisolviCartellaRelativa(DirArchivi));
}

void MettiPercorso(QByteArray& b, const QString& percorso) {
  const QString base = Base();
  const QString pulito = QDir::cleanPath(percorso);
  QByteArray testo;
  if (!base.isEmpty() && pulito.startsWith(base + QLatin1Char('/'))) {
    b.append(char(1));
    testo = pulito.mid(base.size() + 1).toUtf8();
  } else {
    b.append(char(0));
    testo = pulito.toUtf8();
  }
  MettiU32(b, quint32(testo.size()));
  b.append(testo);
}

void MettiTesto(QByteArray& b, const QString& testo) {
  const QByteArray t = testo.toUtf8();
  MettiU32(b, quint32(t.size()));
  b.append(t);
}

// Appends the record to out: its body's length, the body, and the body's CRC. The body is
// built in place at the end of out (a record of old bytes carries kilobytes: no copy of it is
// made on the way).
void CodificaIn(QByteArray& out, const RecordAtto& r) {
  const qsizetype inizio = out.size();
  const qsizetype serve = inizio + 64 + r.dati.size() + 3 * (r.percorso.size() + r.secondo.size());
  if (out.capacity() < serve) out.reserve(std::max(serve, 2 * out.capacity()));
  MettiU32(out, 0);  // the body's length, set below
  out.append(char(r.tipo));
  switch (r.tipo) {
    case RecInizio:
      MettiI64(out, r.numero);
      MettiI64(out, QCoreApplication::applicationPid());
      MettiTesto(out, r.secondo);
      break;
    case RecStatoIniziale:
      MettiPercorso(out, r.percorso);
      out.append(char(r.flag ? 1 : 0));
      MettiI64(out, r.numero);
      break;
    case RecImmagine:
      MettiPercorso(out, r.percorso);
      MettiI64(out, r.numero);
      out.append(r.dati);
      break;
    case RecCopia:
      MettiPercorso(out, r.percorso);
      MettiPercorso(out, r.secondo);
      break;
    case RecBlocco:
      out.append(char(r.flag ? 1 : 0));
      MettiI64(out, r.numero);
      MettiTesto(out, r.secondo);
      break;
    default:
      break;
  }
  const qsizetype corpo = out.size() - inizio - 4;
  qToLittleEndian<quint32>(quint32(corpo), out.data() + inizio);
  MettiU32(out, Crc32(out.constData() + inizio + 4, corpo));
}

QByteArray Codifica(const RecordAtto& r) {
  QByteArray record;
  CodificaIn(record, r);
  return record;
}

// Reads the records of a journal's bytes (after the header) up to the first one cut short or
// damaged: a record is written whole before its change is made, so what follows a damaged
// tail was never done.
class LettoreRecord {
 public:
  LettoreRecord(const char* p, qsizetype n) : p_(p), n_(n) {}
  bool Fine() const { return i_ >= n_; }
  bool U8(quint8& v) {
    if (i_ + 1 > n_) return false;
    v = quint8(p_[i_++]);
    return true;
  }
  bool U32(quint32& v) {
    if (i_ + 4 > n_) return false;
    v = qFromLittleEndian<quint32>(p_ + i_);
    i_ += 4;
    return true;
  }
  bool I64(qint64& v) {
    if (i_ + 8 > n_) return false;
    v = qFromLittleEndian<qint64>(p_ + i_);
    i_ += 8;
    return true;
  }
  bool Testo(QString& t) {
    quint32 n = 0;
    if (!U32(n) || i_ + qsizetype(n) > n_) return false;
    t = QString::fromUtf8(p_ + i_, qsizetype(n));
    i_ += qsizetype(n);
    return true;
  }
  bool Percorso(QString& t) {
    quint8 relativo = 0;
    if (!U8(relativo) || !Testo(t)) return false;
    if (relativo) t = Base() + QLatin1Char('/') + t;
    return true;
  }
  QByteArray Resto() {
    QByteArray r(p_ + i_, n_ - i_);
    i_ = n_;
    return r;
  }

 private:
  const char* p_;
  qsizetype n_;
  qsizetype i_ = 0;
};

std::vector<RecordAtto> DecodificaGiornale(const QByteArray& dati) {
  std::vector<RecordAtto> records;
  if (!dati.startsWith(MagiaAtto)) return records;
  qsizetype i = MagiaAtto.size();
  while (i + 4 <= dati.size()) {
    const quint32 n = qFromLittleEndian<quint32>(dati.constData() + i);
    if (n == 0 || i + 4 + qsizetype(n) + 4 > dati.size()) break;
    const char* corpo = dati.constData() + i + 4;
    const quint32 crc = qFromLittleEndian<quint32>(corpo + n);
    if (crc != Crc32(corpo, qsizetype(n))) break;
    LettoreRecord l(corpo, qsizetype(n));
    RecordAtto r;
    qint64 pid = 0;
    quint8 flag = 0;
    bool ok = l.U8(r.tipo);
    switch (r.tipo) {
      case RecInizio:
        ok = ok && l.I64(r.numero) && l.I64(pid) && l.Testo(r.secondo);
        break;
      case RecStatoIniziale:
        ok = ok && l.Percorso(r.percorso) && l.U8(flag) && l.I64(r.numero);
        r.flag = flag != 0;
        break;
      case RecImmagine:
        ok = ok && l.Percorso(r.percorso) && l.I64(r.numero);
        if (ok) r.dati = l.Resto();
        break;
      case RecCopia:
        ok = ok && l.Percorso(r.percorso) && l.Percorso(r.secondo);
        break;
      case RecBlocco:
        ok = ok && l.U8(flag) && l.I64(r.numero) && l.Testo(r.secondo);
        r.flag = flag != 0;
        break;
      case RecConclusione:
        break;
      default:
        ok = false;
        break;
    }
    if (!ok) break;
    records.push_back(std::move(r));
    i += 4 + qsizetype(n) + 4;
  }
  return records;
}

// --- What undoing needs to know of a file touched by the act.
struct FileToccato {
  bool esisteva = false;
  qint64 dimensioneOriginale = 0;
  bool conservato = false;           // the old file is kept whole: nothing more to record
  std::map<qint64, qint64> salvati;  // ranges of old bytes recorded: start -> end
};

// The parts of [da, a) not yet in the ranges, which are then added.
std::vector<std::pair<qint64, qint64>> NuoviIntervalli(std::map<qint64, qint64>& salvati, qint64 da,
                                                       qint64 a) {
  std::vector<std::pair<qint64, qint64>> nuovi;
  if (a <= da) return nuovi;
  qint64 p = da;
  auto it = salvati.upper_bound(da);
  if (it != salvati.begin()) {
    auto prima = std::prev(it);
    if (prima->second > p) p = prima->second;
  }
  for (; it != salvati.end() && it->first < a; ++it) {
    if (it->first > p) nuovi.emplace_back(p, it->first);
    p = std::max(p, it->second);
  }
  if (p < a) nuovi.emplace_back(p, a);
  // The range [da, a) joined to what touches it.
  qint64 inizio = da, fine = a;
  auto j = salvati.upper_bound(da);
  if (j != salvati.begin() && std::prev(j)->second >= da) --j;
  while (j != salvati.end() && j->first <= fine) {
    inizio = std::min(inizio, j->first);
    fine = std::max(fine, j->second);
    j = salvati.erase(j);
  }
  salvati.emplace(inizio, fine);
  return nuovi;
}

QString MotivoErrno(int e) {
  if (e == ENOSPC || e == EFBIG || e == EDQUOT) return platform::TestoErrno(ENOSPC);
  if (e == 0) return QStringLiteral("errore di scrittura");
  return platform::TestoErrno(e);
}

// --- The open act.
struct StatoAtto : platform::OsservatoreModifiche {
  int profondita = 0;
  bool fallito = false;
  QString motivo;
  QString descrizione;
  // The journal file, opened at the act's first change.
  std::optional<FileDati> giornale;
  bool giornaleNonApribile = false;
  qint64 fine = 0;
  std::vector<RecordAtto> records;
  // The bytes of the records being appended, kept with their room for the act's next append
  // (an act appends before each change: one allocation for the act, not one per change).
  QByteArray codificati;
  std::unordered_map<QString, FileToccato> file;
  std::vector<RecordAtto> blocchiInAttesa;  // locks taken before the journal opened
  int copie = 0;
  QString motivoUltimo;  // why the last act that ended was undone

  bool PrimaDellaModifica(const ModificaFile& m) override;
  void DopoLaModifica(const ModificaFile& m, bool riuscita) override;

  void Fallisci(const QString& perche) {
    if (!fallito) motivo = perche;
    fallito = true;
  }
  bool ApriGiornale();
  bool Accoda(std::vector<RecordAtto>&& nuovi);
  void PrimoTocco(const QString& percorso, std::optional<qint64> dimensione, bool esiste,
                  std::vector<RecordAtto>& nuovi);
  bool Immagini(const QString& percorso, int fd, qint64 da, qint64 a,
                std::vector<RecordAtto>& nuovi);
  bool Conserva(const QString& percorso, bool copia, std::vector<RecordAtto>& nuovi);
};

StatoAtto& Atto() {
  static StatoAtto s;
  return s;
}

int PostazioneAtto() {
  return std::max(0, NumPostazione);
}

bool RecuperaGiornale(FileDati& f, bool mostra, bool& recuperato);

bool ScriviRecordGiornale(FileDati& f, qint64 pos, const QByteArray& dati) {
  platform::ModificheNonOsservate fuori;
  return f.ScriviRun(pos, dati.constData(), dati.size());
}

bool StatoAtto::ApriGiornale() {
  if (giornale) return true;
  if (giornaleNonApribile) return false;
  platform::ModificheNonOsservate fuori;
  const QString cartella = CartellaAtti();
  const QString percorso = FileAttoPostazione(PostazioneAtto());
  QString motivoCartella;
  giornale.emplace();
  bool ok = !DirArchivi.trimmed().isEmpty() && platform::CreaCartella(cartella, &motivoCartella) &&
            platform::CreaFileSeManca(percorso) &&
            giornale->Apri(percorso, FileDati::Modo::LetturaScrittura);
  if (ok) {
    // Held while the act runs: another station recovers this journal only once it is free.
    const platform::EsitoBloccoFile esito =
        platform::BloccaIntervalloFile(*giornale, 0, 0, true, AttesaBloccoSistemaMs);
    ok = esito == platform::EsitoBloccoFile::Preso ||
         esito == platform::EsitoBloccoFile::NonSupportato;
    if (!ok)
      motivoCartella =
          QStringLiteral("il giornale delle operazioni è in uso da un altro programma");
  }
  if (ok && giornale->Dimensione() > 0) {
    // A journal left by this station's previous run (found before the act opened, unless
    // another program held it then): undone before this act writes anything.
    bool recuperato = false;
    ok = RecuperaGiornale(*giornale, true, recuperato);
  }
  if (ok) {
    RecordAtto inizio;
    inizio.tipo = RecInizio;
    inizio.numero = PostazioneAtto();
    inizio.secondo = descrizione;
    QByteArray dati = MagiaAtto + Codifica(inizio);
    for (const RecordAtto& b : blocchiInAttesa) CodificaIn(dati, b);
    ok = ScriviRecordGiornale(*giornale, 0, dati);
    if (ok)
      fine = dati.size();
    else
      giornale->Tronca(0);
  }
  platform::LeggiRisultatoIO();
  if (!ok) {
    giornale.reset();
    giornaleNonApribile = true;
    ScriviErroreDebug(QStringLiteral("Giornale delle operazioni non scrivibile >>> ") + percorso,
                      0);
    Fallisci(motivoCartella.isEmpty() ? MotivoErrno(errno) : motivoCartella);
    return false;
  }
  blocchiInAttesa.clear();
  return true;
}

bool StatoAtto::Accoda(std::vector<RecordAtto>&& nuovi) {
  if (nuovi.empty()) return true;
  if (fallito) return false;
  QByteArray& dati = codificati;
  dati.resize(0);
  for (const RecordAtto& r : nuovi) CodificaIn(dati, r);
  if (!ScriviRecordGiornale(*giornale, fine, dati)) {
    const int e = errno;
    // The journal ends where its last whole record ends.
    {
      platform::ModificheNonOsservate fuori;
      giornale->Tronca(fine);
    }
    platform::LeggiRisultatoIO();
    Fallisci(MotivoErrno(e));
    return false;
  }
  fine += dati.size();
  for (RecordAtto& r : nuovi) records.push_back(std::move(r));
  nuovi.clear();
  return true;
}

void StatoAtto::PrimoTocco(const QString& percorso, std::optional<qint64> dimensione, bool esiste,
                           std::vector<RecordAtto>& nuovi) {
  if (file.contains(percorso)) return;
  FileToccato t;
  t.esisteva = esiste;
  t.dimensioneOriginale = esiste && dimensione ? *dimensione : 0;
  RecordAtto r;
  r.tipo = RecStatoIniziale;
  r.percorso = percorso;
  r.flag = t.esisteva;
  r.numero = t.dimensioneOriginale;
  nuovi.push_back(std::move(r));
  file.emplace(percorso, std::move(t));
}

// The old bytes of [da, a) of the open file not recorded yet (only those the file had at its
// first change: what lies beyond goes with the size).
bool StatoAtto::Immagini(const QString& percorso, int fd, qint64 da, qint64 a,
                         std::vector<RecordAtto>& nuovi) {
  FileToccato& t = file.at(percorso);
  if (!t.esisteva || t.conservato) return true;
  a = std::min(a, t.dimensioneOriginale);
  for (const auto& [inizio, termine] : NuoviIntervalli(t.salvati, da, a)) {
    RecordAtto r;
    r.tipo = RecImmagine;
    r.percorso = percorso;
    r.numero = inizio;
    r.dati.resize(termine - inizio);
    qint64 letti = 0;
    while (letti < r.dati.size()) {
      const ssize_t n =
          ::pread(fd, r.dati.data() + letti, std::size_t(r.dati.size() - letti), inizio + letti);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      letti += n;
    }
    // Bytes the file no longer has (cut by another way) are not there to restore.
    r.dati.resize(letti);
    if (!r.dati.isEmpty()) nuovi.push_back(std::move(r));
  }
  return true;
}

// Copies the file to a new name, a block at a time, through the checked layer (a full disk
// fails the copy). False when it could not be made whole (the partial copy is removed).
bool CopiaIntera(const QString& da, const QString& a) {
  platform::ModificheNonOsservate fuori;
  FileDati sorgente;
  FileDati copia;
  bool ok = sorgente.Apri(da, FileDati::Modo::Lettura) && copia.Apri(a, FileDati::Modo::Crea);
  constexpr qint64 Blocco = qint64(1) << 20;
  QByteArray buffer;
  for (qint64 pos = 0; ok;) {
    buffer.resize(Blocco);
    const qint64 letti = sorgente.LeggiFino(pos, buffer.data(), Blocco);
    if (letti < 0) ok = false;
    if (letti <= 0) break;
    ok = copia.ScriviRun(pos, buffer.constData(), letti);
    pos += letti;
  }
  sorgente.Chiudi();
  ok = copia.Chiudi() && ok;
  if (!ok) platform::RimuoviFile(a);
  platform::LeggiRisultatoIO();
  return ok;
}

// The old file kept whole under a second name beside it before it is replaced, removed, moved
// over or emptied: a hard link where the file is about to lose its name (no byte copied, no
// space taken), else a copy.
bool StatoAtto::Conserva(const QString& percorso, bool copia, std::vector<RecordAtto>& nuovi) {
  FileToccato& t = file.at(percorso);
  if (!t.esisteva || t.conservato) return true;
  const QFileInfo info(percorso);
  for (int tentativo = 0; tentativo < 100; ++tentativo) {
    const QString seconda = info.path() + QStringLiteral("/.") + info.fileName() +
                            QStringLiteral(".qo-atto%1-%2").arg(PostazioneAtto()).arg(++copie);
    if (QFileInfo::exists(seconda) || QFileInfo::exists(seconda + SuffissoParziale)) continue;
    // Recorded first, then made in one step (a link, or a copy under a partial name renamed
    // when whole): a recovery finds the second name whole or not at all, and a name left by a
    // kill in between is removed with the journal.
    RecordAtto r;
    r.tipo = RecCopia;
    r.percorso = percorso;
    r.secondo = seconda;
    nuovi.push_back(std::move(r));
    if (!Accoda(std::move(nuovi))) return false;
    platform::ModificheNonOsservate fuori;
    bool fatta = !copia && platform::CollegaFile(percorso, seconda);
    if (!fatta)
      fatta = CopiaIntera(percorso, seconda + SuffissoParziale) &&
              platform::SostituisciConRinomina(seconda + SuffissoParziale, seconda);
    platform::LeggiRisultatoIO();
    if (!fatta) return false;
    t.conservato = true;
    return true;
  }
  return false;
}

std::optional<qint64> DimensioneFileSeEsiste(const QString& percorso, bool& esiste) {
  struct stat dati {};
  esiste = ::stat(QFile::encodeName(percorso).constData(), &dati) == 0;
  if (!esiste) return std::nullopt;
  return qint64(dati.st_size);
}

qint64 DimensioneAperto(int fd) {
  struct stat dati {};
  return ::fstat(fd, &dati) == 0 ? qint64(dati.st_size) : 0;
}

bool StatoAtto::PrimaDellaModifica(const ModificaFile& m) {
  // What the journal itself meets on the disk never shows in the caller's pending result.
  const ConservaRisultatoIO conserva;
  if (fallito) return false;
  if (!ApriGiornale()) return false;
  std::vector<RecordAtto> nuovi;
  bool ok = true;
  switch (m.tipo) {
    case ModificaFile::Tipo::Scrittura: {
      PrimoTocco(m.percorso, DimensioneAperto(m.descrittore), true, nuovi);
      ok = Immagini(m.percorso, m.descrittore, m.posizione, m.posizione + m.lunghezza, nuovi);
      break;
    }
    case ModificaFile::Tipo::Troncamento: {
      const qint64 ora = DimensioneAperto(m.descrittore);
      PrimoTocco(m.percorso, ora, true, nuovi);
      if (m.posizione < ora) ok = Immagini(m.percorso, m.descrittore, m.posizione, ora, nuovi);
      break;
    }
    case ModificaFile::Tipo::Creazione: {
      bool esiste = false;
      const std::optional<qint64> ora = DimensioneFileSeEsiste(m.percorso, esiste);
      PrimoTocco(m.percorso, ora, esiste, nuovi);
      // Emptied in place: the old content goes to a copy (a whole journal rewritten keeps the
      // old one beside it, not in memory).
      if (esiste && ora.value_or(0) > 0)
        ok = Accoda(std::move(nuovi)) && Conserva(m.percorso, true, nuovi);
      break;
    }
    case ModificaFile::Tipo::Accodamento: {
      bool esiste = false;
      const std::optional<qint64> ora = DimensioneFileSeEsiste(m.percorso, esiste);
      PrimoTocco(m.percorso, ora, esiste, nuovi);
      break;
    }
    case ModificaFile::Tipo::Sostituzione:
    case ModificaFile::Tipo::Rimozione: {
      bool esiste = false;
      const std::optional<qint64> ora = DimensioneFileSeEsiste(m.percorso, esiste);
      PrimoTocco(m.percorso, ora, esiste, nuovi);
      if (esiste) ok = Accoda(std::move(nuovi)) && Conserva(m.percorso, false, nuovi);
      break;
    }
    case ModificaFile::Tipo::Rinomina: {
      for (const QString& p : {m.origine, m.percorso}) {
        bool esiste = false;
        const std::optional<qint64> ora = DimensioneFileSeEsiste(p, esiste);
        PrimoTocco(p, ora, esiste, nuovi);
        if (esiste) ok = ok && Accoda(std::move(nuovi)) && Conserva(p, false, nuovi);
      }
      break;
    }
  }
  if (!ok) {
    Fallisci(MotivoErrno(errno));
    return false;
  }
  return Accoda(std::move(nuovi));
}

void StatoAtto::DopoLaModifica(const ModificaFile&, bool riuscita) {
  const int e = errno;
  if (!riuscita) Fallisci(MotivoErrno(e));
}

// --- Playing a journal backwards.
// Undoes the records, the last first; each step can be made again with the same result, so a
// recovery cut short is simply run again. The files restored go into toccati. False when a
// step could not be made (the journal is then kept).
bool Riavvolgi(const std::vector<RecordAtto>& records, QStringList& toccati) {
  platform::ModificheNonOsservate fuori;
  bool ok = true;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    const RecordAtto& r = *it;
    bool passo = true;
    switch (r.tipo) {
      case RecImmagine: {
        // A file removed by the act without a second name comes back from its bytes.
        passo = platform::CreaFileSeManca(r.percorso);
        FileDati f;
        passo = passo && f.Apri(r.percorso, FileDati::Modo::LetturaScrittura) &&
                f.ScriviRun(r.numero, r.dati.constData(), r.dati.size()) && f.Chiudi();
        break;
      }
      case RecStatoIniziale:
        if (!r.flag) {
          passo = platform::RimuoviFile(r.percorso);
        } else {
          bool esiste = false;
          const std::optional<qint64> ora = DimensioneFileSeEsiste(r.percorso, esiste);
          // A file that existed and is gone (removed after the act by someone else) is left.
          if (esiste && ora != r.numero) passo = platform::RidimensionaFile(r.percorso, r.numero);
        }
        break;
      case RecCopia:
        if (QFileInfo::exists(r.secondo))
          passo = platform::SostituisciConRinomina(r.secondo, r.percorso);
        break;
      default:
        continue;
    }
    platform::LeggiRisultatoIO();
    if (!passo) {
      ok = false;
      ScriviErroreDebug(QStringLiteral("Ripristino del giornale non riuscito >>> ") + r.percorso,
                        r.tipo);
      continue;
    }
    if (!toccati.contains(r.percorso)) toccati << r.percorso;
  }
  return ok;
}

// The second names of a finished act removed.
void RimuoviCopie(const std::vector<RecordAtto>& records) {
  platform::ModificheNonOsservate fuori;
  for (const RecordAtto& r : records) {
    if (r.tipo != RecCopia) continue;
    platform::RimuoviFile(r.secondo);
    // The partial name is there only after a kill in the middle of a copy. Looked for under
    // its exact name: a missing name would make the removal search the folder for another
    // spelling, and the folder of an act's files may hold thousands.
    const QString parziale = r.secondo + SuffissoParziale;
    if (QFileInfo::exists(parziale)) platform::RimuoviFile(parziale);
  }
  platform::LeggiRisultatoIO();
}

void RilasciaBlocchiDi(const std::vector<RecordAtto>& records) {
  for (const RecordAtto& r : records) {
    if (r.tipo != RecBlocco) continue;
    if (r.flag)
      RilasciaBloccoNominatoAttoInterrotto(r.secondo);
    else
      RilasciaSlotAttoInterrotto(int(r.numero));
  }
}

void AvvisaRipristinati(const QStringList& toccati) {
  if (toccati.isEmpty()) return;
  if (ServiziVicini().FileRipristinati) ServiziVicini().FileRipristinati(toccati);
}

// Recovers the journal open in f (held under its lock). mostra: the person is told of an act
// undone. True when the journal is empty afterwards.
bool RecuperaGiornale(FileDati& f, bool mostra, bool& recuperato) {
  recuperato = false;
  QByteArray dati;
  const qint64 dimensione = f.Dimensione();
  if (dimensione <= 0) return true;
  if (!f.Leggi(0, dimensione, dati)) {
    platform::LeggiRisultatoIO();
    return false;
  }
  const std::vector<RecordAtto> records = DecodificaGiornale(dati);
  QString descrizione;
  int postazione = 0;
  bool concluso = false;
  bool modifiche = false;
  for (const RecordAtto& r : records) {
    if (r.tipo == RecInizio) {
      descrizione = r.secondo;
      postazione = int(r.numero);
    }
    if (r.tipo == RecConclusione) concluso = true;
    if (r.tipo == RecStatoIniziale || r.tipo == RecImmagine || r.tipo == RecCopia) modifiche = true;
  }
  QStringList toccati;
  if (concluso) {
    RimuoviCopie(records);
  } else if (!Riavvolgi(records, toccati)) {
    ScriviLogGenerale(QStringLiteral("Operazione interrotta non ripristinata: ") + descrizione, 0);
    if (mostra)
      MostraErrore(QStringLiteral("L'operazione \"") + descrizione +
                   QStringLiteral("\" era stata interrotta e gli archivi non hanno potuto essere "
                                  "riportati com'erano prima: il ripristino sarà ritentato"));
    return false;
  } else {
    RimuoviCopie(records);
  }
  RilasciaBlocchiDi(records);
  {
    platform::ModificheNonOsservate fuori;
    f.Tronca(0);
  }
  platform::LeggiRisultatoIO();
  AvvisaRipristinati(toccati);
  if (!concluso && modifiche) {
    recuperato = true;
    ScriviLogGenerale(QStringLiteral("Operazione interrotta annullata (postazione ") +
                          QString::number(postazione) + QStringLiteral("): ") + descrizione,
                      0);
    if (mostra)
      Avvisa(QStringLiteral("Attenzione: l'operazione \"") + descrizione +
             QStringLiteral("\" era stata interrotta (postazione N° ") +
             QString::number(postazione) +
             QStringLiteral("): è stata annullata e gli archivi sono tornati com'erano prima. "
                            "Ripeterla se serve"));
  }
  return true;
}

// An act's write locks recorded in the journal, so that another station's recovery releases
// them: handed to the locks when the act opens, which call them as each lock is taken. A lock
// taken before the act's first change waits for the journal to open.
void AnnotaBloccoAtto(RecordAtto&& r) {
  StatoAtto& s = Atto();
  if (s.profondita == 0) return;
  if (!s.giornale) {
    s.blocchiInAttesa.push_back(std::move(r));
    return;
  }
  std::vector<RecordAtto> nuovi;
  nuovi.push_back(std::move(r));
  s.Accoda(std::move(nuovi));
}

void AnnotaBloccoSlotAtto(int slot) {
  RecordAtto r;
  r.tipo = RecBlocco;
  r.flag = false;
  r.numero = slot;
  AnnotaBloccoAtto(std::move(r));
}

void AnnotaBloccoNominatoAtto(const QString& nome) {
  RecordAtto r;
  r.tipo = RecBlocco;
  r.flag = true;
  r.secondo = nome;
  AnnotaBloccoAtto(std::move(r));
}

// Ends the act (the outermost): keeps or undoes its changes, releases its locks.
bool ChiudiAtto(bool mantieni, bool mostra) {
  const ConservaRisultatoIO conserva;
  StatoAtto& s = Atto();
  platform::ImpostaOsservatoreModifiche(nullptr);
  bool tenuto = mantieni && !s.fallito;
  QStringList toccati;
  bool ripristinato = true;
  if (s.giornale) {
    platform::ModificheNonOsservate fuori;
    if (tenuto) {
      RecordAtto fineAtto;
      fineAtto.tipo = RecConclusione;
      const QByteArray chiusura = Codifica(fineAtto);
      if (ScriviRecordGiornale(*s.giornale, s.fine, chiusura)) {
        RimuoviCopie(s.records);
        s.giornale->Tronca(0);
      } else {
        // Without its closing record the journal is emptied first: a kill then leaves at most
        // a second name nobody reads.
        s.giornale->Tronca(0);
        RimuoviCopie(s.records);
      }
    } else {
      ripristinato = Riavvolgi(s.records, toccati);
      if (ripristinato) {
        RimuoviCopie(s.records);
        s.giornale->Tronca(0);
      }
    }
    s.giornale->Chiudi();
    platform::LeggiRisultatoIO();
  }
  const QString descrizione = s.descrizione;
  const QString motivo = s.motivo;
  const bool fallito = s.fallito;
  s.motivoUltimo =
      tenuto ? QString() : (motivo.isEmpty() ? QStringLiteral("operazione annullata") : motivo);
  s.giornale.reset();
  s.records.clear();
  s.codificati = QByteArray();
  s.file.clear();
  s.blocchiInAttesa.clear();
  s.fallito = false;
  s.motivo.clear();
  s.giornaleNonApribile = false;
  s.fine = 0;
  if (ripristinato) {
    RilasciaBlocchiTrattenuti();
    RilasciaBlocchiNominatiTrattenuti();
  } else {
    // The journal stays, with the locks it records: no other station changes these files
    // before the recovery (the next act, the next start, or another station) undoes it.
    AbbandonaBlocchiTrattenuti();
    AbbandonaBlocchiNominatiTrattenuti();
  }
  AvvisaRipristinati(toccati);
  if (!tenuto) {
    ScriviLogGenerale(QStringLiteral("Operazione annullata: ") + descrizione +
                          (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')'),
                      0);
    if (mostra && fallito) {
      if (ripristinato)
        MostraErrore(QStringLiteral("L'operazione \"") + descrizione +
                     QStringLiteral("\" non è stata registrata (") + motivo +
                     QStringLiteral("): gli archivi sono rimasti com'erano prima"));
      else
        MostraErrore(QStringLiteral("L'operazione \"") + descrizione +
                     QStringLiteral("\" non è stata registrata (") + motivo +
                     QStringLiteral(") e gli archivi non hanno potuto essere riportati com'erano "
                                    "prima: il ripristino sarà ritentato al prossimo avvio"));
    }
  }
  return tenuto;
}

}  // namespace

AttoUnico::AttoUnico(const QString& descrizione) {
  StatoAtto& s = Atto();
  if (s.profondita++ > 0) return;
  esterno_ = true;
  // A station that died during an act may still hold the locks this act is about to ask
  // for: its act is undone first, which also frees them.
  RecuperaAttiInterrotti(true);
  s.descrizione = descrizione;
  TrattieniBlocchiScrittura(AnnotaBloccoSlotAtto);
  TrattieniBlocchiNominati(AnnotaBloccoNominatoAtto);
  platform::ImpostaOsservatoreModifiche(&s);
}

AttoUnico::~AttoUnico() {
  if (concluso_) return;
  if (esterno_) {
    Annulla();
    return;
  }
  // An inner act left without a conclusion (a step that gave up before writing) decides
  // nothing: a change that failed has already made the act fail.
  StatoAtto& s = Atto();
  if (s.profondita > 0) --s.profondita;
}

bool AttoUnico::Concludi() {
  if (concluso_) return !annullato_ && !Atto().fallito;
  concluso_ = true;
  StatoAtto& s = Atto();
  if (!esterno_) {
    if (s.profondita > 0) --s.profondita;
    return !s.fallito;
  }
  s.profondita = 0;
  return ChiudiAtto(true, true);
}

void AttoUnico::Annulla() {
  if (concluso_) return;
  concluso_ = true;
  annullato_ = true;
  StatoAtto& s = Atto();
  if (!esterno_) {
    s.Fallisci(QStringLiteral("operazione interrotta"));
    if (s.profondita > 0) --s.profondita;
    return;
  }
  s.profondita = 0;
  ChiudiAtto(false, false);
}

bool AttoUnico::Fallito() const {
  return annullato_ || Atto().fallito;
}

void AttoUnico::Abbandona() {
  concluso_ = true;
}

bool AttoFallito() {
  return Atto().profondita > 0 && Atto().fallito;
}

bool AttoAperto() {
  return Atto().profondita > 0;
}

QString MotivoAttoFallito() {
  return Atto().motivo;
}

QString MotivoUltimoAtto() {
  return Atto().motivoUltimo;
}

QString CartellaAtti() {
  // As the archives' own files: a relative setting (".Archivi") names a folder in the data
  // folder, never one in the current folder.
  return PercorsoCompleto(DirArchivi, QStringLiteral("Atti"));
}

QString FileAttoPostazione(int postazione) {
  return QDir(CartellaAtti())
      .filePath(QStringLiteral("Atto%1.dat").arg(postazione, 2, 10, QLatin1Char('0')));
}

int RecuperaAttiInterrotti(bool mostra) {
  if (DirArchivi.trimmed().isEmpty()) return 0;
  const QString cartella = CartellaAtti();
  const QByteArray nomeCartella = QFile::encodeName(cartella);
  DIR* d = ::opendir(nomeCartella.constData());
  if (d == nullptr) return 0;
  // The journals that hold something: the others are skipped with one look at their size.
  QStringList pieni;
  while (const dirent* voce = ::readdir(d)) {
    const QString nome = QFile::decodeName(voce->d_name);
    if (!nome.startsWith(QLatin1String("Atto")) || !nome.endsWith(QLatin1String(".dat"))) continue;
    const QString percorso = cartella + QLatin1Char('/') + nome;
    struct stat dati {};
    if (::stat(QFile::encodeName(percorso).constData(), &dati) == 0 && dati.st_size > 0)
      pieni << percorso;
  }
  ::closedir(d);
  if (pieni.isEmpty()) return 0;
  pieni.sort();
  const QString proprio = FileAttoPostazione(PostazioneAtto());
  int recuperati = 0;
  const ConservaRisultatoIO conserva;
  for (const QString& percorso : std::as_const(pieni)) {
    // The act that is open in this program is never touched.
    if (Atto().giornale && QDir::cleanPath(percorso) == QDir::cleanPath(proprio)) continue;
    FileDati f;
    if (!f.Apri(percorso, FileDati::Modo::LetturaScrittura)) {
      platform::LeggiRisultatoIO();
      continue;
    }
    const platform::EsitoBloccoFile esito = platform::BloccaIntervalloFile(f, 0, 0, true, 0);
    // A journal held is an act at work on its station. Where the file system keeps no locks
    // only this station's own journal can be known to be left over.
    const bool libero = esito == platform::EsitoBloccoFile::Preso ||
                        (esito == platform::EsitoBloccoFile::NonSupportato &&
                         QDir::cleanPath(percorso) == QDir::cleanPath(proprio));
    if (libero) {
      bool recuperato = false;
      RecuperaGiornale(f, mostra, recuperato);
      if (recuperato) ++recuperati;
    }
    f.Chiudi();
    platform::LeggiRisultatoIO();
  }
  return recuperati;
}

void AzzeraStatoGiornaleAtti() {
  StatoAtto& s = Atto();
  platform::ImpostaOsservatoreModifiche(nullptr);
  s.profondita = 0;
  s.fallito = false;
  s.motivo.clear();
  s.descrizione.clear();
  s.giornale.reset();
  s.giornaleNonApribile = false;
  s.fine = 0;
  s.records.clear();
  s.codificati = QByteArray();
  s.file.clear();
  s.blocchiInAttesa.clear();
  s.copie = 0;
  s.motivoUltimo.clear();
}

}  // namespace qo
