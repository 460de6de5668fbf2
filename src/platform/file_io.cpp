#include "platform/file_io.h"
#include "platform/whole_file_groups.h"

#include "platform/codepage.h"
#include "platform/io_events.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace qo::platform {

namespace {

int& RisultatoIO() {
  static int codice = IO_OK;
  return codice;
}

int CodiceDaErrno(int e) {
  switch (e) {
    case 0:
      return IO_OK;
    case ENOENT:
      return IO_FILE_NON_TROVATO;
    case ENOTDIR:
      return IO_PERCORSO_NON_TROVATO;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return IO_ACCESSO_NEGATO;
    case EAGAIN:
      return IO_CONDIVISIONE;
    default:
      return IO_ERRORE_SCRITTURA;
  }
}

int CodiceDaQFile(const QFileDevice& file, const QString& percorso, int predefinito) {
  switch (file.error()) {
    case QFileDevice::NoError:
      return IO_OK;
    case QFileDevice::ReadError:
      return IO_LETTURA_OLTRE_FINE;
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
      return IO_ERRORE_SCRITTURA;
    case QFileDevice::PermissionsError:
      return IO_ACCESSO_NEGATO;
    case QFileDevice::OpenError: {
      const QFileInfo info(percorso);
      if (!info.absoluteDir().exists()) return IO_PERCORSO_NON_TROVATO;
      if (!info.exists()) return IO_FILE_NON_TROVATO;
      return IO_ACCESSO_NEGATO;
    }
    default:
      return predefinito;
  }
}

void Fallimento(int codice) {
  if (RisultatoIO() == IO_OK) RisultatoIO() = codice;
}

void AzzeraMemoriaNomi();

// --- The observer of changes and the tests' point before each change.
struct StatoModifiche {
  OsservatoreModifiche* osservatore = nullptr;
  int nonOsservate = 0;
  PuntoDiScrittura punto;
};

StatoModifiche& Modifiche() {
  static StatoModifiche s;
  return s;
}

ModificaFile Modifica(ModificaFile::Tipo tipo, const QString& percorso) {
  ModificaFile m;
  m.tipo = tipo;
  m.percorso = percorso;
  return m;
}

qint64 DimensioneDescrittore(int fd) {
  struct stat dati {};
  return fd >= 0 && ::fstat(fd, &dati) == 0 ? qint64(dati.st_size) : 0;
}

// Whether a change would be told to anyone (the observer, or the tests' point).
bool ModificheAscoltate() {
  const StatoModifiche& s = Modifiche();
  return (s.osservatore != nullptr && s.nonOsservate == 0) || static_cast<bool>(s.punto);
}

// A change about to be made: told to the observer, then to the tests' point. crescita gives
// the bytes the change adds to a file, asked only when a test has set its point.
class ModificaAnnunciata {
 public:
  template <typename Crescita>
  ModificaAnnunciata(ModificaFile m, Crescita crescita) : m_(std::move(m)) {
    StatoModifiche& s = Modifiche();
    osservata_ = s.osservatore != nullptr && s.nonOsservate == 0;
    if (osservata_ && !s.osservatore->PrimaDellaModifica(m_)) {
      osservata_ = false;
      permessa_ = false;
      return;
    }
    if (s.punto && !s.punto(m_.percorso, crescita())) {
      errno = ENOSPC;
      Fine(false);
      permessa_ = false;
    }
  }
  ~ModificaAnnunciata() { Fine(false); }
  ModificaAnnunciata(const ModificaAnnunciata&) = delete;
  ModificaAnnunciata& operator=(const ModificaAnnunciata&) = delete;

  // False: the change is not to be made (it fails as on a full disk).
  bool Permessa() const { return permessa_; }
  // The change was made (riuscita) or tried and refused by the system.
  void Fine(bool riuscita) {
    if (!osservata_) return;
    osservata_ = false;
    if (Modifiche().osservatore != nullptr) Modifiche().osservatore->DopoLaModifica(m_, riuscita);
  }

 private:
  ModificaFile m_;
  bool osservata_ = false;
  bool permessa_ = true;
};

// Whether an announced change may be made: the journal and the tests' point allowed it (a
// refusal fails as a full disk does, with IO_ERRORE_SCRITTURA), then the test's observer of the
// operation let it through (its errno is set and reported with codice, or with that errno's own
// code when codice is 0).
bool ModificaConsentita(const ModificaAnnunciata& modifica, OperazioneIO operazione,
                        const QString& percorso, int codice) {
  if (!modifica.Permessa()) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  if (const int e = AnnunciaIO(operazione, percorso)) {
    errno = e;
    Fallimento(codice != 0 ? codice : CodiceDaErrno(e));
    return false;
  }
  return true;
}

}  // namespace

int LeggiRisultatoIO() {
  const int c = RisultatoIO();
  RisultatoIO() = IO_OK;
  return c;
}

int RisultatoIOPendente() {
  return RisultatoIO();
}

void ImpostaOsservatoreModifiche(OsservatoreModifiche* osservatore) {
  Modifiche().osservatore = osservatore;
}

ModificheNonOsservate::ModificheNonOsservate() {
  ++Modifiche().nonOsservate;
}

ModificheNonOsservate::~ModificheNonOsservate() {
  if (Modifiche().nonOsservate > 0) --Modifiche().nonOsservate;
}

void ImpostaPuntoDiScrittura(PuntoDiScrittura punto) {
  Modifiche().punto = std::move(punto);
}

void ImpostaRisultatoIO(int codice) {
  RisultatoIO() = codice;
}

void AzzeraStatoFileIO() {
  RisultatoIO() = IO_OK;
  Modifiche() = StatoModifiche();
  ImpostaCartelleNonScrivibili({});
  AzzeraMemoriaNomi();
}

namespace {

bool SoloAscii(const char* testo) {
  for (; *testo != 0; ++testo)
    if (static_cast<unsigned char>(*testo) >= 0x80) return false;
  return true;
}

// The key under which a name is compared ignoring case: each character folded as Qt folds it
// in a case-insensitive comparison, so that two names have one key exactly when
// QString::compare(..., Qt::CaseInsensitive) finds them equal.
QString ChiaveSenzaMaiuscole(const QString& nome) {
  QString chiave;
  chiave.reserve(nome.size());
  for (qsizetype i = 0; i < nome.size(); ++i) {
    char32_t c = nome.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < nome.size() && nome.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(nome.at(i).unicode(), nome.at(i + 1).unicode());
      ++i;
    }
    const char32_t piegato = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(piegato)) {
      chiave += QChar(QChar::highSurrogate(piegato));
      chiave += QChar(QChar::lowSurrogate(piegato));
    } else {
      chiave += QChar(static_cast<char16_t>(piegato));
    }
  }
  return chiave;
}

// The key of a name read from a folder: ASCII bytes are folded as they are, without decoding.
QString ChiaveVoce(const char* nome) {
  if (!SoloAscii(nome)) return ChiaveSenzaMaiuscole(QFile::decodeName(nome));
  const std::size_t n = std::strlen(nome);
  QString chiave(static_cast<qsizetype>(n), Qt::Uninitialized);
  QChar* d = chiave.data();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(nome[i]);
    d[i] = QChar(static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
  }
  return chiave;
}

// --- The names of folders remembered while a run of lookups lives, and of big folders always.
// A folder is listed once; its identity and times are kept beside the names, and checked with
// one stat at each lookup: a folder changed since (a file made or removed by anyone, another
// workstation included) is listed again. The files this layer itself creates are added as they
// are made, with the folder's new times, so that a run creating thousands of files in one
// folder lists it once. A change made by another program between the run's look at the folder
// and its own creation there, or (on a file system with coarse times) within the same clock
// tick as the run's last look, may go unseen by the run's lookups until the folder changes
// again (without a run the same race exists between a lookup and the creation after it).
// A big folder (a year of e-invoices holds thousands of files) is remembered outside a run
// too, in the same way: listing it whole for every file saved there made each save cost a
// walk through the whole year. Only a few are kept, and only the lookups under another case
// read them; a name looked up by its exact spelling is always asked of the disk.

// Folders with at least this many entries are remembered outside a run of lookups.
constexpr int VociCartellaGrande = 512;
// The big folders remembered at once (a year folder of e-invoices for each company open).
constexpr int CartelleGrandiRicordate = 8;

struct StatoCartella {
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  struct timespec modifica {};
  struct timespec cambio {};
  bool operator==(const StatoCartella& a) const {
    return dispositivo == a.dispositivo && nodo == a.nodo && modifica.tv_sec == a.modifica.tv_sec &&
           modifica.tv_nsec == a.modifica.tv_nsec && cambio.tv_sec == a.cambio.tv_sec &&
           cambio.tv_nsec == a.cambio.tv_nsec;
  }
};

struct NomiCartella {
  StatoCartella stato;
  QHash<QString, QString> voci;  // key without case -> the first name in name order
  bool grande = false;           // kept outside a run of lookups too
};

struct MemoriaNomi {
  int sessioni = 0;
  QHash<QString, NomiCartella> cartelle;  // by the folder's clean path
  // While a pass of lookups runs (PassoRicercaNomi): the remembered folders already checked
  // against the disk in it.
  bool inPasso = false;
  QSet<QString> verificateNelPasso;
};

MemoriaNomi& Memoria() {
  static MemoriaNomi m;
  return m;
}

void AzzeraMemoriaNomi() {
  Memoria() = MemoriaNomi();
}

std::optional<StatoCartella> LeggiStatoCartella(const QString& cartella) {
  struct stat dati {};
  if (::stat(QFile::encodeName(cartella).constData(), &dati) != 0 || !S_ISDIR(dati.st_mode))
    return std::nullopt;
  StatoCartella s;
  s.dispositivo = dati.st_dev;
  s.nodo = dati.st_ino;
  s.modifica = dati.st_mtim;
  s.cambio = dati.st_ctim;
  return s;
}

// Adds a name, keeping of several spellings the first in name order.
void TieniNomePiuBasso(QHash<QString, QString>& voci, const QString& chiave, const QString& nome) {
  auto it = voci.find(chiave);
  if (it == voci.end())
    voci.insert(chiave, nome);
  else if (nome < it.value())
    it.value() = nome;
}

bool ElencaCartella(const QString& cartella, QHash<QString, QString>& voci) {
  DIR* d = ::opendir(QFile::encodeName(cartella).constData());
  if (d == nullptr) return false;
  while (const dirent* voce = ::readdir(d)) {
    const char* n = voce->d_name;
    if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0) continue;
    TieniNomePiuBasso(voci, ChiaveVoce(n), QFile::decodeName(n));
  }
  ::closedir(d);
  return true;
}

// A pass of lookups that makes no change in between (the names of a batch, looked up before
// any of its files is written): each remembered folder is checked against the disk (one stat)
// at its first lookup of the pass, and its memory then answers the others, each without a
// system call. A change another program makes during the pass is seen at the next lookup after
// it, as one made just after a single lookup would be (the race between a lookup and the
// creation that follows it is the same).
class PassoRicercaNomi {
 public:
  PassoRicercaNomi() { Memoria().inPasso = true; }
  ~PassoRicercaNomi() {
    Memoria().inPasso = false;
    Memoria().verificateNelPasso.clear();
  }
  PassoRicercaNomi(const PassoRicercaNomi&) = delete;
  PassoRicercaNomi& operator=(const PassoRicercaNomi&) = delete;
};

// The remembered names of a folder checked against the disk in this pass; nullptr otherwise.
const NomiCartella* CartellaVerificataNelPasso(const QString& chiaveCartella) {
  const MemoriaNomi& m = Memoria();
  if (!m.inPasso || !m.verificateNelPasso.contains(chiaveCartella)) return nullptr;
  const auto it = m.cartelle.constFind(chiaveCartella);
  return it == m.cartelle.constEnd() ? nullptr : &it.value();
}

// The entry of cartella whose name equals nome but for case, from the run's memory of the
// folder (listed again when it changed since).
QString VoceDaMemoria(const QString& cartella, const QString& nome) {
  const QString chiaveCartella = QDir::cleanPath(cartella);
  if (const NomiCartella* verificata = CartellaVerificataNelPasso(chiaveCartella))
    return verificata->voci.value(ChiaveSenzaMaiuscole(nome));
  const std::optional<StatoCartella> stato = LeggiStatoCartella(cartella);
  QHash<QString, NomiCartella>& cartelle = Memoria().cartelle;
  if (!stato) {
    cartelle.remove(chiaveCartella);
    return QString();
  }
  auto it = cartelle.find(chiaveCartella);
  if (it == cartelle.end() || !(it->stato == *stato)) {
    // The state is taken before the listing: a change made while it is read is seen next time.
    NomiCartella nuova;
    nuova.stato = *stato;
    if (!ElencaCartella(cartella, nuova.voci)) {
      cartelle.remove(chiaveCartella);
      return QString();
    }
    nuova.grande = nuova.voci.size() >= VociCartellaGrande;
    if (nuova.grande) {
      // Room for it among the big folders: one of the others is forgotten.
      int grandi = 0;
      for (const NomiCartella& c : cartelle) grandi += c.grande ? 1 : 0;
      for (auto k = cartelle.begin(); grandi >= CartelleGrandiRicordate && k != cartelle.end();) {
        if (k->grande && k.key() != chiaveCartella) {
          k = cartelle.erase(k);
          --grandi;
        } else {
          ++k;
        }
      }
    }
    it = cartelle.insert(chiaveCartella, std::move(nuova));
  }
  const QString trovata = it->voci.value(ChiaveSenzaMaiuscole(nome));
  // A small folder listed outside a run is not kept.
  if (Memoria().sessioni == 0 && !it->grande)
    cartelle.erase(it);
  else if (Memoria().inPasso)
    Memoria().verificateNelPasso.insert(chiaveCartella);
  return trovata;
}

// The entry of cartella whose name equals nome but for case, empty when none. Without a run
// it is read straight from the folder, without building the list of its entries: the names
// are compared as bytes where both are ASCII and decoded only otherwise.
QString VoceSenzaMaiuscole(const QString& cartella, const QString& nome) {
  if (Memoria().sessioni > 0 || Memoria().cartelle.contains(QDir::cleanPath(cartella)))
    return VoceDaMemoria(cartella, nome);
  const QByteArray cercato = QFile::encodeName(nome);
  const bool cercatoAscii = SoloAscii(cercato.constData());
  DIR* d = ::opendir(QFile::encodeName(cartella).constData());
  if (d == nullptr) return QString();
  QString trovata;
  int voci = 0;
  while (const dirent* voce = ::readdir(d)) {
    const char* n = voce->d_name;
    if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0) continue;
    ++voci;
    bool uguale;
    if (cercatoAscii && SoloAscii(n))
      uguale = std::strlen(n) == static_cast<std::size_t>(cercato.size()) &&
               ::strncasecmp(n, cercato.constData(), cercato.size()) == 0;
    else
      uguale = QFile::decodeName(n).compare(nome, Qt::CaseInsensitive) == 0;
    // Of several spellings the first in name order, whatever order the folder gives.
    if (uguale) {
      const QString candidata = QFile::decodeName(n);
      if (trovata.isEmpty() || candidata < trovata) trovata = candidata;
    }
  }
  ::closedir(d);
  // A big folder is remembered from now on: it is listed once more, into the memory.
  if (voci >= VociCartellaGrande) return VoceDaMemoria(cartella, nome);
  return trovata;
}

// A file about to be created (or replaced) by this layer. While the folder is remembered (in a
// run, or a big folder), the folder's state is taken before and, once the file is made, the
// name is added with the folder's new state, provided nothing else changed the folder since
// it was last read; otherwise the folder is forgotten and listed again at the next lookup.
// A file made by renaming another of the same folder names that one in tolto: it goes.
class NuovoFileInCartella {
 public:
  explicit NuovoFileInCartella(const QString& percorso, const QString& tolto = QString())
      : tolto_(tolto) {
    if (percorso.isEmpty() || Memoria().cartelle.isEmpty()) return;
    const QFileInfo info(percorso);
    cartella_ = QDir::cleanPath(info.path());
    auto it = Memoria().cartelle.constFind(cartella_);
    if (it == Memoria().cartelle.constEnd()) {
      cartella_.clear();
      return;
    }
    nome_ = info.fileName();
    const std::optional<StatoCartella> prima = LeggiStatoCartella(cartella_);
    intatta_ = prima && *prima == it->stato;
  }
  void Creato() {
    if (cartella_.isEmpty()) return;
    QHash<QString, NomiCartella>& cartelle = Memoria().cartelle;
    auto it = cartelle.find(cartella_);
    if (it == cartelle.end()) return;
    const std::optional<StatoCartella> dopo = LeggiStatoCartella(cartella_);
    if (!intatta_ || !dopo) {
      cartelle.erase(it);
      return;
    }
    it->stato = *dopo;
    if (!tolto_.isEmpty()) {
      const auto voce = it->voci.find(ChiaveSenzaMaiuscole(tolto_));
      if (voce != it->voci.end() && voce.value() == tolto_) it->voci.erase(voce);
    }
    TieniNomePiuBasso(it->voci, ChiaveSenzaMaiuscole(nome_), nome_);
  }

 private:
  QString cartella_;
  QString nome_;
  QString tolto_;
  bool intatta_ = false;
};

}  // namespace

SessioneNomiCartelle::SessioneNomiCartelle() {
  ++Memoria().sessioni;
}

SessioneNomiCartelle::~SessioneNomiCartelle() {
  MemoriaNomi& m = Memoria();
  // The big folders stay remembered after the run.
  if (m.sessioni > 0 && --m.sessioni == 0)
    for (auto it = m.cartelle.begin(); it != m.cartelle.end();)
      it = it->grande ? std::next(it) : m.cartelle.erase(it);
}

bool SessioneNomiCartelle::Attiva() {
  return Memoria().sessioni > 0;
}

namespace {

// TrovaPercorso for a path whose exact name was just found missing.
QString TrovaPercorsoMancante(const QString& percorso) {
  const QFileInfo info(percorso);
  QString cartella = info.path();
  if (!QFileInfo::exists(cartella)) {
    const QString trovata = TrovaPercorso(cartella);
    if (trovata == cartella || !QFileInfo(trovata).isDir()) return percorso;
    cartella = trovata;
  }
  const QString nome = info.fileName();
  const QDir dir(cartella);
  const QString trovata = VoceSenzaMaiuscole(cartella, nome);
  if (!trovata.isEmpty()) return dir.filePath(trovata);
  return cartella == info.path() ? percorso : dir.filePath(nome);
}

}  // namespace

QString TrovaPercorso(const QString& percorso) {
  if (percorso.isEmpty()) return percorso;
  // In a pass, a folder already checked answers from its names without asking the disk: the
  // exact name, another spelling, or none (the name is then new, and stays as given).
  if (Memoria().inPasso) {
    const QFileInfo info(percorso);
    if (const NomiCartella* c = CartellaVerificataNelPasso(QDir::cleanPath(info.path()))) {
      const QString trovata = c->voci.value(ChiaveSenzaMaiuscole(info.fileName()));
      if (trovata.isEmpty() || trovata == info.fileName()) return percorso;
      // Another spelling remembered: the exact name may be there too, as the disk says.
      if (QFileInfo::exists(percorso)) return percorso;
      return QDir(info.path()).filePath(trovata);
    }
  }
  if (QFileInfo::exists(percorso)) return percorso;
  return TrovaPercorsoMancante(percorso);
}

bool EsisteFile(const QString& percorso) {
  // The exact name first: one look at the disk when it is there.
  if (percorso.isEmpty()) return false;
  struct stat dati {};
  if (::stat(QFile::encodeName(percorso).constData(), &dati) == 0) return S_ISREG(dati.st_mode);
  const QString trovato = TrovaPercorsoMancante(percorso);
  // The same path again is the one just found missing.
  return trovato != percorso && QFileInfo(trovato).isFile();
}

FileDati::~FileDati() {
  Chiudi();
}

bool FileDati::Apri(const QString& percorso, Modo modo) {
  Chiudi();
  // A file that must exist is opened by its exact name first, and looked for under another
  // case only when that fails; a file that may be created is looked for first, so that it
  // is never made again beside one named in another case. CreaNuovo is the exception: it
  // makes the program's own files (the mark of a save), always named the same by it and read
  // back by that exact name, never files that come from another installation; the folder is
  // not looked through for another spelling.
  const bool crea = modo == Modo::Crea || modo == Modo::CreaNuovo;
  QString reale = modo == Modo::Crea ? TrovaPercorso(percorso) : percorso;
  // A file that is there is left alone, and the journal is not told of it: when a change is
  // told (the journal, a test's point) it is looked at first; otherwise the creation with
  // O_EXCL alone tells, failing as the look would.
  if (modo == Modo::CreaNuovo && ModificheAscoltate()) {
    struct stat dati {};
    if (::lstat(QFile::encodeName(reale).constData(), &dati) == 0) {
      Fallimento(IO_ACCESSO_NEGATO);
      return false;
    }
  }
  file_ = std::make_unique<QFile>(reale);
  // Unbuffered: every write reaches the operating system at once, so a full disk or a
  // file-size limit fails the write that meets it, never a later flush or close.
  QIODevice::OpenMode m = QIODevice::ReadOnly | QIODevice::Unbuffered;
  if (modo == Modo::LetturaScrittura)
    m = QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered;
  if (modo == Modo::Crea) m = QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered;
  if (modo == Modo::CreaNuovo)
    m = QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered;
  if (modo == Modo::Lettura) m |= QIODevice::ExistingOnly;
  NuovoFileInCartella nuovo(crea ? reale : QString());
  std::optional<ModificaAnnunciata> creazione;
  if (modo == Modo::CreaNuovo) {
    creazione.emplace(Modifica(ModificaFile::Tipo::Creazione, reale), [] { return 0; });
    if (!creazione->Permessa()) {
      Fallimento(IO_ERRORE_SCRITTURA);
      file_.reset();
      return false;
    }
  }
  if (modo == Modo::Crea) {
    // The journal records what the file held before it is emptied, then the test's observer.
    creazione.emplace(Modifica(ModificaFile::Tipo::Creazione, reale), [] { return 0; });
    if (!creazione->Permessa()) {
      Fallimento(IO_ERRORE_SCRITTURA);
      file_.reset();
      return false;
    }
    if (const int e = AnnunciaIO(OperazioneIO::Scrittura, reale)) {
      errno = e;
      creazione->Fine(false);
      file_.reset();
      Fallimento(CodiceDaErrno(e));
      return false;
    }
  }
  bool aperto = file_->open(m);
  // A file made by another in the meantime was not changed here: no failure of the act.
  if (creazione) creazione->Fine(aperto || (modo == Modo::CreaNuovo && QFileInfo::exists(reale)));
  if (aperto && crea) nuovo.Creato();
  if (!aperto && !crea && file_->error() == QFileDevice::OpenError) {
    const QString trovato = TrovaPercorso(percorso);
    if (trovato != reale) {
      reale = trovato;
      file_ = std::make_unique<QFile>(reale);
      aperto = file_->open(m);
    }
  }
  if (!aperto) {
    Fallimento(CodiceDaQFile(*file_, reale, IO_ACCESSO_NEGATO));
    file_.reset();
    return false;
  }
  return true;
}

bool FileDati::Chiudi() {
  if (!file_) return true;
  // With unbuffered writes nothing is pending here, but a close that still reports an
  // error (a network share refusing the last data) is a failed write.
  const bool scrivibile = file_->isWritable();
  const bool ok = !scrivibile || file_->flush();
  file_->close();
  const bool chiuso = ok && file_->error() == QFileDevice::NoError;
  file_.reset();
  if (!chiuso && scrivibile) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  return true;
}

bool FileDati::Aperto() const {
  return file_ != nullptr;
}

QString FileDati::Percorso() const {
  return file_ ? file_->fileName() : QString();
}

qint64 FileDati::Dimensione() {
  if (!file_) {
    Fallimento(IO_FILE_NON_APERTO);
    return 0;
  }
  return file_->size();
}

bool FileDati::Leggi(qint64 pos, qint64 n, QByteArray& dati) {
  dati.clear();
  if (!LetturaPossibile(pos, n)) return false;
  // One positioned read (no seek first): records are read one by one in hot loops.
  dati.resize(n);
  const qint64 letti = LeggiFino(pos, dati.data(), n);
  if (letti != n) {
    dati.clear();
    if (letti >= 0) Fallimento(IO_LETTURA_OLTRE_FINE);
    return false;
  }
  return true;
}

bool FileDati::Scrivi(qint64 pos, const QByteArray& dati) {
  // At its place in one call (no seek first); ScriviRun makes the request's checks.
  return ScriviRun(pos, dati.constData(), dati.size());
}

bool FileDati::LetturaPossibile(qint64 pos, qint64 n) {
  if (!file_) {
    Fallimento(IO_FILE_NON_APERTO);
    return false;
  }
  if (pos < 0 || n < 0) {
    Fallimento(IO_LETTURA_OLTRE_FINE);
    return false;
  }
  return true;
}

qint64 FileDati::LeggiFino(qint64 pos, char* dest, qint64 n) {
  if (!LetturaPossibile(pos, n)) return -1;
  const int fd = file_->handle();
  qint64 letti = 0;
  while (letti < n) {
    const ssize_t r = ::pread(fd, dest + letti, static_cast<size_t>(n - letti), pos + letti);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      Fallimento(IO_LETTURA_OLTRE_FINE);
      return -1;
    }
    if (r == 0) break;  // the end of the file
    letti += r;
  }
  return letti;
}

qint64 FileDati::LeggiUnaVolta(qint64 pos, char* dest, qint64 n) {
  if (!LetturaPossibile(pos, n)) return -1;
  ssize_t r;
  do {
    r = ::pread(file_->handle(), dest, static_cast<size_t>(n), pos);
  } while (r < 0 && errno == EINTR);
  if (r < 0) Fallimento(IO_LETTURA_OLTRE_FINE);
  return r;
}

bool FileDati::ScriviRun(qint64 pos, const char* dati, qint64 n) {
  if (!file_) {
    Fallimento(IO_FILE_NON_APERTO);
    return false;
  }
  if (!file_->isWritable()) {
    Fallimento(IO_NON_APERTO_SCRITTURA);
    return false;
  }
  if (pos < 0 || n < 0) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  const int fd = file_->handle();
  ModificaFile m = Modifica(ModificaFile::Tipo::Scrittura, file_->fileName());
  m.descrittore = fd;
  m.posizione = pos;
  m.lunghezza = n;
  // The journal records the old bytes first, then the test's observer is told.
  ModificaAnnunciata modifica(
      std::move(m), [&] { return std::max<qint64>(0, pos + n - DimensioneDescrittore(fd)); });
  if (!ModificaConsentita(modifica, OperazioneIO::Scrittura, file_->fileName(),
                          IO_ERRORE_SCRITTURA))
    return false;
  qint64 scritti = 0;
  while (scritti < n) {
    const ssize_t r = ::pwrite(fd, dati + scritti, static_cast<size_t>(n - scritti), pos + scritti);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      Fallimento(IO_ERRORE_SCRITTURA);
      return false;
    }
    scritti += r;
  }
  modifica.Fine(true);
  return true;
}

bool FileDati::Tronca(qint64 dimensione) {
  if (!file_) {
    Fallimento(IO_FILE_NON_APERTO);
    return false;
  }
  const int fd = file_->handle();
  ModificaFile m = Modifica(ModificaFile::Tipo::Troncamento, file_->fileName());
  m.descrittore = fd;
  m.posizione = dimensione;
  ModificaAnnunciata modifica(std::move(m), [&] { return dimensione - DimensioneDescrittore(fd); });
  // Straight on the handle: reads and writes here never use the file position, which
  // QFile::resize would look up and move first.
  if (!ModificaConsentita(modifica, OperazioneIO::Scrittura, file_->fileName(),
                          IO_ERRORE_SCRITTURA))
    return false;
  if (dimensione < 0) errno = EINVAL;
  if (dimensione < 0 || ::ftruncate(fd, dimensione) != 0) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  modifica.Fine(true);
  return true;
}

bool FileDati::Svuota() {
  if (!file_) {
    Fallimento(IO_FILE_NON_APERTO);
    return false;
  }
  if (!file_->flush()) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  return true;
}

bool FileDati::SincronizzaDati() {
  if (!file_) {
    Fallimento(IO_FILE_NON_APERTO);
    return false;
  }
  if (OsservatoreIOAttivo() && AnnunciaIO(OperazioneIO::Sincronizzazione, file_->fileName()) != 0) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  int r;
  do {
    r = ::fdatasync(file_->handle());
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  return true;
}

int FileDati::Descrittore() const {
  return file_ ? file_->handle() : -1;
}

bool SalvaFileIntero(const QString& percorso, const QByteArray& dati, QString* errore) {
  const QString reale = TrovaPercorso(percorso);
  ModificaAnnunciata modifica(Modifica(ModificaFile::Tipo::Sostituzione, reale),
                              [&] { return qint64(dati.size()); });
  if (!modifica.Permessa()) {
    Fallimento(IO_ERRORE_SCRITTURA);
    if (errore) *errore = TestoErrno(ENOSPC);
    return false;
  }
  if (const int e = AnnunciaIO(OperazioneIO::Scrittura, reale)) {
    errno = e;
    Fallimento(IO_ERRORE_SCRITTURA);
    if (errore) *errore = TestoErrno(e);
    return false;
  }
  NuovoFileInCartella nuovo(reale);
  QSaveFile file(reale);
  // Unbuffered, and flushed and checked before the commit: QSaveFile's commit() does not
  // report a write that fails at its final flush (a full disk), and would then put an
  // empty or cut file in place of the old one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    Fallimento(CodiceDaQFile(file, reale, IO_ACCESSO_NEGATO) == IO_FILE_NON_TROVATO
                   ? IO_PERCORSO_NON_TROVATO
                   : IO_ACCESSO_NEGATO);
    if (errore) *errore = TestoErroreSistema(file.errorString());
    return false;
  }
  if (file.write(dati) != dati.size() || !file.flush() || file.error() != QFileDevice::NoError) {
    Fallimento(IO_ERRORE_SCRITTURA);
    if (errore) *errore = TestoErroreSistema(file.errorString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    Fallimento(IO_ERRORE_SCRITTURA);
    if (errore) *errore = TestoErroreSistema(file.errorString());
    return false;
  }
  modifica.Fine(true);
  nuovo.Creato();
  return true;
}

struct FileInteroProgressivo::Stato {
  QString percorso;
  QString reale;
  std::unique_ptr<NuovoFileInCartella> nuovo;
  std::unique_ptr<QSaveFile> file;
  qint64 scritti = 0;
  bool aperto = false;
  bool fallito = false;
  bool concluso = false;
  QString errore;
};

FileInteroProgressivo::FileInteroProgressivo(const QString& percorso) : s_(new Stato) {
  s_->percorso = percorso;
}

FileInteroProgressivo::~FileInteroProgressivo() {
  if (s_->file && s_->aperto && !s_->concluso) s_->file->cancelWriting();
}

QString FileInteroProgressivo::Errore() const {
  return s_->errore;
}

bool FileInteroProgressivo::Apri() {
  Stato& s = *s_;
  if (s.aperto || s.fallito) return s.aperto && !s.fallito;
  s.reale = TrovaPercorso(s.percorso);
  if (const int e = AnnunciaIO(OperazioneIO::Scrittura, s.reale)) {
    errno = e;
    Fallimento(IO_ERRORE_SCRITTURA);
    s.errore = TestoErrno(e);
    s.fallito = true;
    return false;
  }
  s.nuovo = std::make_unique<NuovoFileInCartella>(s.reale);
  s.file = std::make_unique<QSaveFile>(s.reale);
  // Unbuffered: each piece reaches the system when Scrivi returns, so its result is the real
  // one (QSaveFile's commit() does not report a failure of its final flush).
  if (!s.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    Fallimento(CodiceDaQFile(*s.file, s.reale, IO_ACCESSO_NEGATO) == IO_FILE_NON_TROVATO
                   ? IO_PERCORSO_NON_TROVATO
                   : IO_ACCESSO_NEGATO);
    s.errore = TestoErroreSistema(s.file->errorString());
    s.fallito = true;
    return false;
  }
  s.aperto = true;
  return true;
}

bool FileInteroProgressivo::Scrivi(const char* dati, qint64 n) {
  Stato& s = *s_;
  if (!s.aperto || s.fallito || s.concluso) return false;
  if (n <= 0) return true;
  if (s.file->write(dati, n) != n || s.file->error() != QFileDevice::NoError) {
    Fallimento(IO_ERRORE_SCRITTURA);
    s.errore = TestoErroreSistema(s.file->errorString());
    s.fallito = true;
    s.file->cancelWriting();
    return false;
  }
  s.scritti += n;
  return true;
}

bool FileInteroProgressivo::Concludi() {
  Stato& s = *s_;
  if (!s.aperto || s.fallito || s.concluso) return false;
  // The replacement is announced with its size before it takes effect (the old file is
  // still in place until the commit).
  ModificaAnnunciata modifica(Modifica(ModificaFile::Tipo::Sostituzione, s.reale),
                              [&] { return s.scritti; });
  if (!modifica.Permessa()) {
    Fallimento(IO_ERRORE_SCRITTURA);
    s.errore = TestoErrno(ENOSPC);
    s.fallito = true;
    s.file->cancelWriting();
    return false;
  }
  if (!s.file->flush() || s.file->error() != QFileDevice::NoError) {
    Fallimento(IO_ERRORE_SCRITTURA);
    s.errore = TestoErroreSistema(s.file->errorString());
    s.fallito = true;
    s.file->cancelWriting();
    return false;
  }
  s.concluso = true;
  if (!s.file->commit()) {
    Fallimento(IO_ERRORE_SCRITTURA);
    s.errore = TestoErroreSistema(s.file->errorString());
    s.fallito = true;
    return false;
  }
  modifica.Fine(true);
  s.nuovo->Creato();
  return true;
}

namespace {

// Writes all n bytes to the descriptor; the errno of the failure, or 0.
int ScriviTutto(int fd, const char* dati, qint64 n) {
  while (n > 0) {
    const ssize_t scritti = ::write(fd, dati, std::size_t(n));
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti <= 0) return scritti < 0 ? errno : ENOSPC;
    dati += scritti;
    n -= scritti;
  }
  return 0;
}

// The files of a batch up to which each is synced on its own (a sync of the whole disk costs
// more than a few of them).
constexpr std::size_t FileSincronizzatiUnoAUno = 4;

}  // namespace

std::vector<QString> SalvaFileInteriDurevoli(const std::vector<FileIntero>& file) {
  GruppoFileInteri gruppo;
  std::vector<QString> motivi = gruppo.Scrivi(file);
  std::vector<std::size_t> pronti;
  pronti.reserve(file.size());
  for (std::size_t i = 0; i < file.size(); ++i)
    if (motivi[i].isEmpty()) pronti.push_back(i);
  const std::vector<QString> messi = gruppo.MettiAlPosto(pronti);
  for (std::size_t k = 0; k < pronti.size(); ++k) motivi[pronti[k]] = messi[k];
  return motivi;
}

GruppoFileInteri::~GruppoFileInteri() {
  Scarta();
}

void GruppoFileInteri::Scarta() {
  for (Pronto& p : pronti_) {
    if (!p.attivo) continue;
    p.attivo = false;
    ::unlink(p.temporaneo.constData());
  }
}

std::vector<QString> GruppoFileInteri::Scrivi(const std::vector<FileIntero>& file) {
  std::vector<QString> motivi(file.size());
  const std::size_t primo = pronti_.size();
  pronti_.resize(primo + file.size());
  // The folder of each file is read once for the lookups under another case. A single file
  // is looked up straight in its folder: remembering the folder's names costs more than one
  // look through it.
  std::optional<SessioneNomiCartelle> sessione;
  if (file.size() > 1) sessione.emplace();
  const bool unoAUno = file.size() <= FileSincronizzatiUnoAUno;
  const auto fallito = [&motivi](std::size_t i, int codice, int e) {
    Fallimento(codice);
    motivi[i] = TestoErrno(e);
  };
  // The targets' names first: the temporary files below change the folders, which would
  // then be read again for each lookup.
  QStringList reali;
  reali.reserve(qsizetype(file.size()));
  {
    const PassoRicercaNomi passo;
    for (const FileIntero& f : file) reali << TrovaPercorso(f.percorso);
  }
  // Each file system that holds a file of the group, with a handle on a folder of it opened
  // before the first byte of the group reaches it: a sync reports only the failures of writing
  // back that happened since its handle was opened.
  struct Disco {
    dev_t disco;
    int fd;
  };
  std::vector<Disco> dischi;
  // First, each file written whole beside its target under a temporary name, checked to its
  // close: nothing is in place yet.
  static std::uint64_t numero = 0;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const QString& reale = reali[qsizetype(i)];
    const QFileInfo info(reale);
    const QByteArray temporaneo =
        QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                          QString::number(::getpid()) + QLatin1Char('.') +
                          QString::number(++numero) + SuffissoCopiaParziale);
    // A remembered folder follows the temporary file too, so that it is not listed again.
    NuovoFileInCartella temporaneoInCartella(QFile::decodeName(temporaneo));
    const int fd = ::open(temporaneo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) temporaneoInCartella.Creato();
    if (fd < 0) {
      const int e = errno;
      fallito(i, e == ENOENT ? IO_PERCORSO_NON_TROVATO : CodiceDaErrno(e), e);
      continue;
    }
    // A file replaced keeps its permission bits.
    struct stat vecchio {};
    if (::stat(QFile::encodeName(reale).constData(), &vecchio) == 0)
      ::fchmod(fd, vecchio.st_mode & 07777);
    const QByteArray& dati = file[i].dati;
    int e = 0;
    // The file system that holds it, for the sync of the group below, its handle opened before
    // the file's bytes are written.
    struct stat st {};
    if (!unoAUno && ::fstat(fd, &st) != 0) e = errno;
    if (e == 0 && !unoAUno && std::none_of(dischi.begin(), dischi.end(), [&](const Disco& d) {
          return d.disco == st.st_dev;
        })) {
      const int fdCartella = ::open(QFile::encodeName(info.absolutePath()).constData(),
                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fdCartella < 0)
        e = errno;
      else
        dischi.push_back({st.st_dev, fdCartella});
    }
    if (e == 0) e = ScriviTutto(fd, dati.constData(), dati.size());
    if (e == 0 && unoAUno && ::fdatasync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e != 0) {
      ::unlink(temporaneo.constData());
      fallito(i, IO_ERRORE_SCRITTURA, e);
      continue;
    }
    pronti_[primo + i] = {reale, temporaneo, dati.size(), st.st_dev, true};
  }
  // Then their bytes on the disk, before any of them takes its name: each file system synced
  // once, through the folder of its first file; a file system that could not be synced fails
  // every file it holds.
  if (!unoAUno) {
    std::vector<std::pair<dev_t, int>> sincronizzati;  // a file system, and the errno of its sync
    for (const Disco& d : dischi) {
      const int e = ::syncfs(d.fd) != 0 ? errno : 0;
      ::close(d.fd);
      sincronizzati.emplace_back(d.disco, e);
    }
    for (std::size_t i = 0; i < file.size(); ++i) {
      Pronto& p = pronti_[primo + i];
      if (!p.attivo) continue;
      const int e = std::find_if(sincronizzati.begin(), sincronizzati.end(), [&](const auto& d) {
                      return d.first == p.disco;
                    })->second;
      if (e == 0) continue;
      ::unlink(p.temporaneo.constData());
      p.attivo = false;
      fallito(i, IO_ERRORE_SCRITTURA, e);
    }
  }
  return motivi;
}

std::vector<QString> GruppoFileInteri::MettiAlPosto(const std::vector<std::size_t>& quali) {
  std::vector<QString> motivi(quali.size());
  std::optional<SessioneNomiCartelle> sessione;
  if (quali.size() > 1) sessione.emplace();
  // Each one put in place of its target in one step.
  QStringList cartelle;
  std::vector<std::pair<std::size_t, qsizetype>> messi;  // a file of quali and its folder
  for (std::size_t k = 0; k < quali.size(); ++k) {
    if (quali[k] >= pronti_.size() || !pronti_[quali[k]].attivo) {
      motivi[k] = QStringLiteral("file non preparato");
      continue;
    }
    Pronto& p = pronti_[quali[k]];
    p.attivo = false;
    const auto fallito = [&](int codice, int e) {
      Fallimento(codice);
      motivi[k] = TestoErrno(e);
    };
    // The journal keeps the file about to be replaced (an act undone puts it back).
    ModificaAnnunciata modifica(Modifica(ModificaFile::Tipo::Sostituzione, p.reale),
                                [&] { return p.dimensione; });
    if (!modifica.Permessa()) {
      ::unlink(p.temporaneo.constData());
      fallito(IO_ERRORE_SCRITTURA, ENOSPC);
      continue;
    }
    NuovoFileInCartella nuovo(p.reale, QFileInfo(QFile::decodeName(p.temporaneo)).fileName());
    if (std::rename(p.temporaneo.constData(), QFile::encodeName(p.reale).constData()) != 0) {
      const int e = errno;
      ::unlink(p.temporaneo.constData());
      fallito(CodiceDaErrno(e), e);
      continue;
    }
    modifica.Fine(true);
    nuovo.Creato();
    const QString cartella = QFileInfo(p.reale).absolutePath();
    qsizetype c = cartelle.indexOf(cartella);
    if (c < 0) {
      c = cartelle.size();
      cartelle << cartella;
    }
    messi.emplace_back(k, c);
  }
  // Last, the names on the disk: a file is written once its folder is synced.
  for (qsizetype c = 0; c < cartelle.size(); ++c) {
    if (SincronizzaSuDisco(cartelle[c])) continue;
    for (const auto& [k, cartella] : messi)
      if (cartella == c)
        motivi[k] = QStringLiteral("impossibile registrare sul disco la cartella ") + cartelle[c];
  }
  return motivi;
}

bool LeggiFileIntero(const QString& percorso, QByteArray& dati) {
  dati.clear();
  const QString reale = TrovaPercorso(percorso);
  QFile file(reale);
  if (!file.open(QIODevice::ReadOnly)) {
    Fallimento(CodiceDaQFile(file, reale, IO_ACCESSO_NEGATO));
    return false;
  }
  dati = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Fallimento(IO_LETTURA_OLTRE_FINE);
    return false;
  }
  return true;
}

bool LeggiRigheTesto(const QString& percorso, QStringList& righe) {
  righe.clear();
  QByteArray dati;
  if (!LeggiFileIntero(percorso, dati)) return false;
  righe = DecodificaRigheTesto(dati);
  return true;
}

QStringList DecodificaRigheTesto(const QByteArray& dati) {
  // One pass over the bytes: a line ends at CR LF, LF or a lone CR; a line end at the very
  // end of the file closes the last line without opening another.
  QStringList righe;
  const char* p = dati.constData();
  const char* const fine = p + dati.size();
  righe.reserve(static_cast<qsizetype>(std::count(p, fine, '\n')) + 1);
  while (p < fine) {
    const char* e = p;
    while (e < fine && *e != '\n' && *e != '\r') ++e;
    righe.append(DaWindows1252(p, e - p));
    if (e == fine) break;
    e += (*e == '\r' && e + 1 < fine && e[1] == '\n') ? 2 : 1;
    p = e;
  }
  return righe;
}

QByteArray CodificaRigheTesto(const QStringList& righe) {
  QByteArray dati;
  for (const QString& riga : righe) {
    dati += AWindows1252(riga);
    dati += "\r\n";
  }
  return dati;
}

bool SalvaRigheTesto(const QString& percorso, const QStringList& righe, QString* errore) {
  return SalvaFileIntero(percorso, CodificaRigheTesto(righe), errore);
}

bool AccodaAFile(const QString& percorso, const QByteArray& dati) {
  const QString reale = TrovaPercorso(percorso);
  ModificaFile m = Modifica(ModificaFile::Tipo::Accodamento, reale);
  m.lunghezza = dati.size();
  ModificaAnnunciata modifica(std::move(m), [&] { return qint64(dati.size()); });
  if (!ModificaConsentita(modifica, OperazioneIO::Scrittura, reale, IO_ERRORE_SCRITTURA))
    return false;
  QFile file(reale);
  NuovoFileInCartella nuovo(reale);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
    Fallimento(CodiceDaQFile(file, reale, IO_ACCESSO_NEGATO));
    return false;
  }
  nuovo.Creato();
  const qint64 prima = file.size();
  if (file.write(dati) != dati.size()) {
    // Takes back a partial append, so that the file keeps only whole ones.
    Fallimento(IO_ERRORE_SCRITTURA);
    file.resize(prima);
    return false;
  }
  file.close();
  if (file.error() != QFileDevice::NoError) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  modifica.Fine(true);
  return true;
}

FileAccodamento::~FileAccodamento() {
  Chiudi();
}

void FileAccodamento::Chiudi() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  percorso_.clear();
  reale_.clear();
}

bool FileAccodamento::Accoda(const QString& percorso, const QByteArray& dati) {
  // The handle kept only while it still is the file of that name: a file with no name left
  // (removed, or another moved over it) counts no more. The same look gives the size before
  // the append, for the take-back of a part written.
  struct stat st {};
  if (fd_ >= 0 && (percorso != percorso_ || ::fstat(fd_, &st) != 0 || st.st_nlink == 0)) Chiudi();
  const QString reale = fd_ >= 0 ? reale_ : TrovaPercorso(percorso);
  ModificaFile m = Modifica(ModificaFile::Tipo::Accodamento, reale);
  m.lunghezza = dati.size();
  ModificaAnnunciata modifica(std::move(m), [&] { return qint64(dati.size()); });
  if (!ModificaConsentita(modifica, OperazioneIO::Scrittura, reale, IO_ERRORE_SCRITTURA))
    return false;
  if (fd_ < 0) {
    NuovoFileInCartella nuovo(reale);
    const int fd = ::open(QFile::encodeName(reale).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int e = errno;
      Fallimento(e == ENOENT ? IO_PERCORSO_NON_TROVATO : CodiceDaErrno(e));
      return false;
    }
    nuovo.Creato();
    if (::fstat(fd, &st) != 0) {
      Fallimento(CodiceDaErrno(errno));
      ::close(fd);
      return false;
    }
    fd_ = fd;
    percorso_ = percorso;
    reale_ = reale;
  }
  if (ScriviTutto(fd_, dati.constData(), dati.size()) != 0) {
    // Takes back a partial append, so that the file keeps only whole ones.
    Fallimento(IO_ERRORE_SCRITTURA);
    if (::ftruncate(fd_, st.st_size) != 0) Chiudi();
    return false;
  }
  modifica.Fine(true);
  return true;
}

bool SostituisciConRinomina(const QString& nuovo, const QString& destinazione) {
  const QString reale = TrovaPercorso(destinazione);
  ModificaFile m = Modifica(ModificaFile::Tipo::Rinomina, reale);
  m.origine = nuovo;
  ModificaAnnunciata modifica(std::move(m), [] { return 0; });
  if (!ModificaConsentita(modifica, OperazioneIO::Rinomina, reale, 0)) return false;
  NuovoFileInCartella creato(reale);
  if (std::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(reale).constData()) !=
      0) {
    Fallimento(CodiceDaErrno(errno));
    return false;
  }
  modifica.Fine(true);
  creato.Creato();
  return true;
}

bool RimuoviFile(const QString& percorso) {
  // The exact name first (one look when it is there), then under another case.
  QString reale = percorso;
  struct stat dati {};
  if (percorso.isEmpty() || ::lstat(QFile::encodeName(reale).constData(), &dati) != 0) {
    const int erroreEsatto = percorso.isEmpty() ? ENOENT : errno;
    reale = TrovaPercorso(percorso);
    if (reale == percorso) return erroreEsatto == ENOENT;
    if (::lstat(QFile::encodeName(reale).constData(), &dati) != 0) return errno == ENOENT;
  }
  ModificaAnnunciata modifica(Modifica(ModificaFile::Tipo::Rimozione, reale), [] { return 0; });
  if (!ModificaConsentita(modifica, OperazioneIO::Rimozione, reale, 0)) return false;
  if (::unlink(QFile::encodeName(reale).constData()) != 0 && errno != ENOENT) {
    Fallimento(CodiceDaErrno(errno));
    return false;
  }
  modifica.Fine(true);
  return true;
}

bool CollegaFile(const QString& esistente, const QString& nuovo) {
  if (Modifiche().punto && !Modifiche().punto(nuovo, 0)) return false;
  if (::link(QFile::encodeName(esistente).constData(), QFile::encodeName(nuovo).constData()) != 0)
    return false;
  return true;
}

bool RidimensionaFile(const QString& percorso, qint64 dimensione) {
  FileDati file;
  return file.Apri(percorso, FileDati::Modo::LetturaScrittura) && file.Tronca(dimensione) &&
         file.Chiudi();
}

bool SincronizzaSuDisco(const QString& percorso) {
  if (AnnunciaIO(OperazioneIO::Sincronizzazione, percorso) != 0) {
    Fallimento(IO_ERRORE_SCRITTURA);
    return false;
  }
  // Read-only is enough for fsync, and opens a folder as well as a file.
  const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fallimento(CodiceDaErrno(errno));
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) Fallimento(IO_ERRORE_SCRITTURA);
  ::close(fd);
  return ok;
}

namespace {

QStringList& CartelleNonScrivibili() {
  static QStringList cartelle;
  return cartelle;
}

bool DichiarataNonScrivibile(const QString& cartella) {
  const QString pulita = QDir::cleanPath(QDir(cartella).absolutePath());
  for (const QString& c : CartelleNonScrivibili())
    if (pulita == c || pulita.startsWith(c + QLatin1Char('/'))) return true;
  return false;
}

// The errno values a person may meet on a folder or file, in the order they are looked up.
constexpr int ErroriNoti[] = {EACCES, EPERM,  EROFS,     ENOSPC,  EDQUOT,    ENOENT, ENOTDIR,
                              EISDIR, EEXIST, EBUSY,     ETXTBSY, EMFILE,    ENFILE, ENAMETOOLONG,
                              ELOOP,  EIO,    ENOTEMPTY, EXDEV,   ETIMEDOUT, ESTALE};

}  // namespace

QString TestoErrno(int errore) {
  switch (errore) {
    case EACCES:
    case EPERM:
      return QStringLiteral("accesso negato");
    case EROFS:
      return QStringLiteral("il disco è in sola lettura");
    case ENOSPC:
      return QStringLiteral("il disco è pieno");
    case EDQUOT:
      return QStringLiteral("lo spazio su disco concesso all'utente è esaurito");
    case ENOENT:
      return QStringLiteral("file o cartella inesistente");
    case ENOTDIR:
      return QStringLiteral("una parte del percorso non è una cartella");
    case EISDIR:
      return QStringLiteral("è una cartella");
    case EEXIST:
      return QStringLiteral("esiste già");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("in uso da un altro programma");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("troppi file aperti");
    case ENAMETOOLONG:
      return QStringLiteral("nome troppo lungo");
    case ELOOP:
      return QStringLiteral("troppi collegamenti simbolici nel percorso");
    case EIO:
      return QStringLiteral("errore di lettura o scrittura sul disco");
    case ENOTEMPTY:
      return QStringLiteral("la cartella non è vuota");
    case EXDEV:
      return QStringLiteral("non si può spostare su un altro disco");
    case ETIMEDOUT:
    case ESTALE:
      return QStringLiteral("la cartella di rete non risponde");
    default:
      return QStringLiteral("errore di sistema %1").arg(errore);
  }
}

QString TestoErroreSistema(const QString& testo) {
  for (int errore : ErroriNoti) {
    const QString inglese = QString::fromLocal8Bit(std::strerror(errore));
    if (!inglese.isEmpty() && testo.contains(inglese, Qt::CaseInsensitive))
      return TestoErrno(errore);
  }
  return testo;
}

QString TestoCodiceIO(int codice) {
  switch (codice) {
    case IO_OK:
      return QString();
    case IO_FILE_NON_TROVATO:
      return QStringLiteral("file non trovato");
    case IO_PERCORSO_NON_TROVATO:
      return QStringLiteral("cartella non trovata");
    case IO_ACCESSO_NEGATO:
      return QStringLiteral("accesso negato");
    case IO_CONDIVISIONE:
      return QStringLiteral("file in uso da un altro programma");
    case IO_LETTURA_OLTRE_FINE:
      return QStringLiteral("file più corto del previsto");
    case IO_ERRORE_SCRITTURA:
      return QStringLiteral("errore di scrittura");
    default:
      return QStringLiteral("errore %1").arg(codice);
  }
}

bool ProvaScritturaCartella(const QString& cartella, QString* motivo) {
  const auto fallita = [motivo](const QString& testo) {
    if (motivo) *motivo = testo;
    return false;
  };
  if (!QFileInfo(cartella).isDir()) return fallita(TestoErrno(ENOENT));
  if (DichiarataNonScrivibile(cartella)) return fallita(TestoErrno(EACCES));
  // A name no other process uses (a leftover of this process id is replaced); the file exists
  // for the length of one open and close.
  const QByteArray prova = QFile::encodeName(QDir(cartella).filePath(
      QStringLiteral(".qo-prova-scrittura-%1").arg(QCoreApplication::applicationPid())));
  ::unlink(prova.constData());
  const int fd = ::open(prova.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fallita(TestoErrno(errno));
  ::close(fd);
  ::unlink(prova.constData());
  return true;
}

bool CreaCartella(const QString& cartella, QString* motivo) {
  if (QFileInfo(cartella).isDir()) return true;
  // The nearest folder that exists decides: the new ones are made inside it.
  QString esistente = QDir::cleanPath(QDir(cartella).absolutePath());
  while (!QFileInfo::exists(esistente) && esistente != QDir::rootPath())
    esistente = QFileInfo(esistente).path();
  if (!QFileInfo(esistente).isDir()) {
    if (motivo) *motivo = TestoErrno(ENOTDIR);
    return false;
  }
  if (DichiarataNonScrivibile(esistente)) {
    if (motivo) *motivo = TestoErrno(EACCES);
    return false;
  }
  NuovoFileInCartella nuova(QDir::cleanPath(cartella));
  if (const int e = AnnunciaIO(OperazioneIO::Cartella, QDir::cleanPath(cartella))) {
    if (motivo) *motivo = TestoErrno(e);
    return false;
  }
  if (QDir().mkpath(cartella)) {
    nuova.Creato();
    return true;
  }
  if (!ProvaScritturaCartella(esistente, motivo) || !motivo) return false;
  *motivo = TestoErrno(EIO);
  return false;
}

void ImpostaCartelleNonScrivibili(const QStringList& cartelle) {
  CartelleNonScrivibili().clear();
  for (const QString& c : cartelle)
    CartelleNonScrivibili().append(QDir::cleanPath(QDir(c).absolutePath()));
}

qint64 CopiaDatiFile(QFile& in, QFile& out, QString& errore) {
  qint64 totale = 0;
  // The kernel copies without the bytes passing through the program; a system or file system
  // that cannot do it answers at the first call, and the buffer takes over.
  bool nelKernel = true;
  for (;;) {
    const ssize_t n =
        ::copy_file_range(in.handle(), nullptr, out.handle(), nullptr, std::size_t(1) << 30, 0);
    if (n > 0) {
      totale += n;
      continue;
    }
    if (n == 0) break;
    const int e = errno;
    if (e == EINTR) continue;
    if (totale == 0 &&
        (e == ENOSYS || e == EXDEV || e == EINVAL || e == EOPNOTSUPP || e == EBADF)) {
      nelKernel = false;
      break;
    }
    errore = TestoErrno(e);
    return -1;
  }
  if (nelKernel) return totale;
  constexpr qint64 Blocco = 1 << 20;
  QByteArray buffer(Blocco, Qt::Uninitialized);
  for (;;) {
    const qint64 letti = in.read(buffer.data(), Blocco);
    if (letti < 0) {
      errore = TestoErroreSistema(in.errorString());
      return -1;
    }
    if (letti == 0) break;
    qint64 scritti = 0;
    while (scritti < letti) {
      const qint64 n = out.write(buffer.constData() + scritti, letti - scritti);
      if (n <= 0) {
        errore = TestoErroreSistema(out.errorString());
        return -1;
      }
      scritti += n;
    }
    totale += letti;
  }
  return totale;
}

}  // namespace qo::platform

namespace qo::platform {

namespace {

// Copies the whole of in (from offset 0) to out: in the kernel where the system allows it,
// else through a buffer. Returns the bytes copied or -1 with errno set.
qint64 CopiaDescrittori(int in, int out) {
  qint64 totale = 0;
  off_t posizione = 0;
  for (;;) {
    const ssize_t n = ::copy_file_range(in, &posizione, out, nullptr, std::size_t(1) << 30, 0);
    if (n > 0) {
      totale += n;
      continue;
    }
    if (n == 0) return totale;
    const int e = errno;
    if (e == EINTR) continue;
    if (totale == 0 && (e == ENOSYS || e == EXDEV || e == EINVAL || e == EOPNOTSUPP || e == EBADF))
      break;
    errno = e;
    return -1;
  }
  constexpr std::size_t Blocco = std::size_t(1) << 20;
  QByteArray buffer(qsizetype(Blocco), Qt::Uninitialized);
  for (;;) {
    const ssize_t letti = ::pread(in, buffer.data(), Blocco, posizione);
    if (letti < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (letti == 0) return totale;
    ssize_t scritti = 0;
    while (scritti < letti) {
      const ssize_t n = ::write(out, buffer.constData() + scritti, std::size_t(letti - scritti));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = ENOSPC;
        return -1;
      }
      scritti += n;
    }
    posizione += letti;
    totale += letti;
  }
}

}  // namespace

QString CopiaFileConAttributi(const QString& sorgente, const QStringList& destinazioni,
                              bool nomeTemporaneo) {
  const int in = ::open(QFile::encodeName(sorgente).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    const int e = errno;
    // A file that vanished while its folder was read is no failure of the copy.
    if (e == ENOENT) return QString();
    return QFileInfo(sorgente).fileName() + QStringLiteral(": ") + TestoErrno(e);
  }
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    const int e = errno;
    ::close(in);
    return QFileInfo(sorgente).fileName() + QStringLiteral(": ") + TestoErrno(e);
  }
  QString errore;
  for (const QString& destinazione : destinazioni) {
    const QFileInfo info(destinazione);
    const QString nome = info.fileName();
    const QString scrittura =
        nomeTemporaneo ? info.path() + QStringLiteral("/.") + nome + SuffissoCopiaParziale
                       : destinazione;
    const QByteArray percorso = QFile::encodeName(scrittura);
    NuovoFileInCartella nuovo(destinazione);
    auto fallito = [&](int e) {
      ::unlink(percorso.constData());
      return nome + QStringLiteral(": ") + TestoErrno(e);
    };
    // The journal keeps the target about to be replaced (an act undone puts it back).
    ModificaAnnunciata modifica(Modifica(ModificaFile::Tipo::Sostituzione, destinazione),
                                [&] { return qint64(st.st_size); });
    if (!modifica.Permessa()) {
      errore = nome + QStringLiteral(": ") + TestoErrno(ENOSPC);
      break;
    }
    if (const int e = AnnunciaIO(OperazioneIO::Scrittura, destinazione)) {
      errno = e;
      errore = nome + QStringLiteral(": ") + TestoErrno(e);
      break;
    }
    // Written under its own name, the target is a new file: a name that shares its file with
    // another (a hard link) must never see the other's bytes change.
    if (!nomeTemporaneo) ::unlink(percorso.constData());
    const int out = ::open(percorso.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
      errore = nome + QStringLiteral(": ") + TestoErrno(errno);
      break;
    }
    const qint64 copiati = CopiaDescrittori(in, out);
    if (copiati < 0) {
      const int e = errno;
      ::close(out);
      errore = fallito(e);
      break;
    }
    // Fewer bytes than the file held when it was opened: cut while it was read. More bytes
    // mean it grew meanwhile, and every byte up to its end was copied.
    if (copiati < qint64(st.st_size)) {
      ::close(out);
      ::unlink(percorso.constData());
      errore = nome + QStringLiteral(": copia incompleta");
      break;
    }
    // The permission bits and the time are kept where the target's file system allows it: a
    // disk that cannot hold them still holds every byte.
    ::fchmod(out, st.st_mode & 07777);
    const struct timespec tempi[2] = {{0, UTIME_OMIT}, st.st_mtim};
    ::futimens(out, tempi);
    if (::close(out) != 0) {
      errore = fallito(errno);
      break;
    }
    if (nomeTemporaneo && AnnunciaIO(OperazioneIO::Rinomina, destinazione) != 0) {
      errore = fallito(EIO);
      errno = EIO;
      break;
    }
    if (nomeTemporaneo &&
        std::rename(percorso.constData(), QFile::encodeName(destinazione).constData()) != 0) {
      const int e = errno;
      errore = fallito(e);
      errno = e;
      break;
    }
    modifica.Fine(true);
    nuovo.Creato();
  }
  ::close(in);
  return errore;
}

bool CreaCartellaSingola(const QString& cartella, QString* motivo) {
  if (QFileInfo(cartella).isDir()) return true;
  const QString pulita = QDir::cleanPath(cartella);
  auto fallita = [motivo](int e) {
    if (motivo) *motivo = TestoErrno(e);
    return false;
  };
  if (DichiarataNonScrivibile(QFileInfo(pulita).path())) return fallita(EACCES);
  if (const int e = AnnunciaIO(OperazioneIO::Cartella, pulita)) return fallita(e);
  NuovoFileInCartella nuova(pulita);
  if (::mkdir(QFile::encodeName(pulita).constData(), 0777) != 0 && errno != EEXIST)
    return fallita(errno);
  if (!QFileInfo(pulita).isDir()) return fallita(ENOTDIR);
  nuova.Creato();
  return true;
}

QString CollegaOCopiaFile(const QString& sorgente, const QString& destinazione) {
  // The journal keeps the target about to be replaced (an act undone puts it back).
  ModificaAnnunciata modifica(Modifica(ModificaFile::Tipo::Sostituzione, destinazione),
                              [] { return 0; });
  if (!modifica.Permessa())
    return QFileInfo(destinazione).fileName() + QStringLiteral(": ") + TestoErrno(ENOSPC);
  if (const int e = AnnunciaIO(OperazioneIO::Collegamento, destinazione)) {
    errno = e;
    return QFileInfo(destinazione).fileName() + QStringLiteral(": ") + TestoErrno(e);
  }
  const QByteArray da = QFile::encodeName(sorgente), a = QFile::encodeName(destinazione);
  ::unlink(a.constData());
  if (::link(da.constData(), a.constData()) == 0) {
    modifica.Fine(true);
    NuovoFileInCartella(destinazione).Creato();
    return QString();
  }
  const int e = errno;
  // The copy below tells the journal of its own change.
  if (e == EPERM || e == EXDEV || e == EMLINK || e == EOPNOTSUPP || e == ENOSYS)
    modifica.Fine(true);
  // A file system without hard links (or a file with too many) gets a copy; any other
  // reason is the reason.
  if (e != EPERM && e != EXDEV && e != EMLINK && e != EOPNOTSUPP && e != ENOSYS) {
    const QString motivo =
        QFileInfo(destinazione).fileName() + QStringLiteral(": ") + TestoErrno(e);
    errno = e;
    return motivo;
  }
  return CopiaFileConAttributi(sorgente, {destinazione}, false);
}

bool ScambiaCartelle(const QString& a, const QString& b, int* errnoScambio) {
  if (errnoScambio) *errnoScambio = 0;
  if (const int e = AnnunciaIO(OperazioneIO::Rinomina, b)) {
    if (errnoScambio) *errnoScambio = e;
    return false;
  }
  if (::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                  QFile::encodeName(b).constData(), RENAME_EXCHANGE) == 0)
    return true;
  if (errnoScambio) *errnoScambio = errno;
  return false;
}

bool RinominaVoce(const QString& da, const QString& a, QString* motivo) {
  auto fallita = [motivo](int e) {
    if (motivo) *motivo = TestoErrno(e);
    return false;
  };
  if (const int e = AnnunciaIO(OperazioneIO::Rinomina, a)) return fallita(e);
  NuovoFileInCartella nuovo(a);
  // RENAME_NOREPLACE: an existing target is an error, never replaced (a folder would merge).
  if (::renameat2(AT_FDCWD, QFile::encodeName(da).constData(), AT_FDCWD,
                  QFile::encodeName(a).constData(), RENAME_NOREPLACE) != 0) {
    const int e = errno;
    if (e != EINVAL && e != ENOSYS) return fallita(e);
    if (QFileInfo::exists(a)) return fallita(EEXIST);
    if (std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) != 0)
      return fallita(errno);
  }
  nuovo.Creato();
  return true;
}

bool RimuoviAlbero(const QString& cartella) {
  if (!QFileInfo::exists(cartella)) return true;
  if (AnnunciaIO(OperazioneIO::Rimozione, cartella) != 0) return false;
  return QDir(cartella).removeRecursively() && !QFileInfo::exists(cartella);
}

bool SincronizzaFileSystem(const QString& cartella) {
  if (AnnunciaIO(OperazioneIO::Sincronizzazione, cartella) != 0) return false;
  const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::syncfs(fd) == 0;
  if (!ok) ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace qo::platform
