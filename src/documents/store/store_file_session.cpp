#include "documents/store/store_file_session.h"

#include "foundation/files/io_checks.h"
#include "foundation/globals.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace qo {

namespace {

// The memory given back, kept within these bounds.
constexpr std::size_t MassimoBlocchiRiusati = 8;
constexpr std::size_t MassimoByteRiusati = std::size_t{16} << 20;
constexpr std::size_t CapienzaMinima = std::size_t{16} << 10;

struct Riusabile {
  std::unique_ptr<char[]> dati;
  std::size_t capienza;
};

// One program thread does the work of the store: the memory is kept per thread.
std::vector<Riusabile>& MemoriaRiusabile() {
  static thread_local std::vector<Riusabile> riserva;
  return riserva;
}

// The store files kept open. A session takes its file out and gives it back, so that no two
// sessions ever share one; the lock guards only the list.
struct FileTenuto {
  QString percorso;
  std::unique_ptr<platform::FileDati> file;
  platform::IdentitaFile identita;
  quint64 uso;  // when it was given back, to close the oldest first
};
// Both sides of a few stores (a transfer writes into one and marks another).
constexpr std::size_t MassimoFileTenuti = 24;

struct ElencoFileTenuti {
  std::mutex mutex;
  std::vector<FileTenuto> file;
  quint64 contatore = 0;
};

ElencoFileTenuti& FileTenuti() {
  static ElencoFileTenuti elenco;
  return elenco;
}

// Closes files taken out of the list; a close that fails is no failure of the work under way
// (everything written through them was put on the disk before they were kept).
void ChiudiTolti(std::vector<FileTenuto>& tolti) {
  if (tolti.empty()) return;
  const ConservaRisultatoIO conserva;
  for (FileTenuto& t : tolti) t.file->Chiudi();
  platform::LeggiRisultatoIO();
  tolti.clear();
}

// The file kept for the path, when the name still leads to it; a file kept that is no longer
// the one named, or whose permissions changed, is closed.
bool PrendiFileTenuto(const QString& percorso, std::unique_ptr<platform::FileDati>& file,
                      platform::IdentitaFile& identita) {
  ElencoFileTenuti& elenco = FileTenuti();
  std::vector<FileTenuto> tolti;
  {
    const std::lock_guard<std::mutex> blocco(elenco.mutex);
    auto it = std::find_if(elenco.file.begin(), elenco.file.end(),
                           [&](const FileTenuto& t) { return t.percorso == percorso; });
    if (it == elenco.file.end()) return false;
    tolti.push_back(std::move(*it));
    elenco.file.erase(it);
  }
  const platform::IdentitaFile adesso = platform::IdentitaPercorso(percorso);
  if (!adesso.StessoFile(tolti.front().identita)) {
    ChiudiTolti(tolti);
    return false;
  }
  file = std::move(tolti.front().file);
  identita = adesso;
  return true;
}

void RendiFileTenuto(const QString& percorso, std::unique_ptr<platform::FileDati> file,
                     const platform::IdentitaFile& identita) {
  ElencoFileTenuti& elenco = FileTenuti();
  std::vector<FileTenuto> tolti;
  {
    const std::lock_guard<std::mutex> blocco(elenco.mutex);
    // Another session of the same file, given back before: the newer one stays.
    auto it = std::find_if(elenco.file.begin(), elenco.file.end(),
                           [&](const FileTenuto& t) { return t.percorso == percorso; });
    if (it == elenco.file.end() && elenco.file.size() >= MassimoFileTenuti)
      it = std::min_element(elenco.file.begin(), elenco.file.end(),
                            [](const FileTenuto& a, const FileTenuto& b) { return a.uso < b.uso; });
    if (it != elenco.file.end()) {
      tolti.push_back(std::move(*it));
      elenco.file.erase(it);
    }
    elenco.file.push_back({percorso, std::move(file), identita, ++elenco.contatore});
  }
  ChiudiTolti(tolti);
}

}  // namespace

void ChiudiFileTenuti() {
  ElencoFileTenuti& elenco = FileTenuti();
  std::vector<FileTenuto> tolti;
  {
    const std::lock_guard<std::mutex> blocco(elenco.mutex);
    tolti.swap(elenco.file);
  }
  ChiudiTolti(tolti);
}

std::size_t NumeroFileTenuti() {
  ElencoFileTenuti& elenco = FileTenuti();
  const std::lock_guard<std::mutex> blocco(elenco.mutex);
  return elenco.file.size();
}

void AzzeraStatoSessioniFile() {
  std::vector<Riusabile>().swap(MemoriaRiusabile());
  ChiudiFileTenuti();
}

MemoriaSessione::MemoriaSessione(std::size_t capienza) {
  capienza = std::max(capienza, CapienzaMinima);
  std::vector<Riusabile>& riserva = MemoriaRiusabile();
  // The smallest kept block that is large enough.
  auto scelto = riserva.end();
  for (auto i = riserva.begin(); i != riserva.end(); ++i)
    if (i->capienza >= capienza && (scelto == riserva.end() || i->capienza < scelto->capienza))
      scelto = i;
  if (scelto != riserva.end()) {
    dati_ = std::move(scelto->dati);
    capienza_ = scelto->capienza;
    riserva.erase(scelto);
    return;
  }
  dati_.reset(new char[capienza]);
  capienza_ = capienza;
}

MemoriaSessione::~MemoriaSessione() {
  Rendi();
}

MemoriaSessione::MemoriaSessione(MemoriaSessione&& altra) noexcept
    : dati_(std::move(altra.dati_)), capienza_(altra.capienza_) {
  altra.capienza_ = 0;
}

MemoriaSessione& MemoriaSessione::operator=(MemoriaSessione&& altra) noexcept {
  if (this != &altra) {
    Rendi();
    dati_ = std::move(altra.dati_);
    capienza_ = altra.capienza_;
    altra.capienza_ = 0;
  }
  return *this;
}

void MemoriaSessione::Rendi() {
  if (!dati_) return;
  std::vector<Riusabile>& riserva = MemoriaRiusabile();
  std::size_t tenuti = capienza_;
  for (const Riusabile& r : riserva) tenuti += r.capienza;
  if (riserva.size() < MassimoBlocchiRiusati && tenuti <= MassimoByteRiusati)
    riserva.push_back({std::move(dati_), capienza_});
  dati_.reset();
  capienza_ = 0;
}

void SessioneFileRecord::Inizia() {
  aperto_ = file_->Aperto();
  // One fstat for the size and for the identity under which the file may be kept.
  identita_ =
      aperto_ ? platform::IdentitaDescrittore(file_->Descrittore()) : platform::IdentitaFile{};
  IniziaConDimensione(identita_.dimensione);
}

void SessioneFileRecord::IniziaConDimensione(qint64 byte) {
  integro_ = aperto_;
  daSincronizzare_ = false;
  suFile_ = aperto_ ? byte / dimensione_ : 0;
  record_ = suFile_;
  blocchi_.clear();
  tenuti_.clear();
  usato_ = 0;
}

bool SessioneFileRecord::Riprendi(const QString& percorso, bool scrittura) {
  percorsoTenuto_.clear();
  scrivibile_ = false;
  if (file_->Aperto()) return false;
  if (ModoRete) {
    // Another station may replace the files or need them: none stays open.
    if (NumeroFileTenuti() > 0) ChiudiFileTenuti();
    return false;
  }
  percorsoTenuto_ = percorso;
  scrivibile_ = scrittura;
  platform::IdentitaFile identita;
  if (!PrendiFileTenuto(percorso, file_, identita)) return false;
  scrivibile_ = true;  // only files opened for writing are kept
  aperto_ = true;
  identita_ = identita;
  IniziaConDimensione(identita.dimensione);
  return true;
}

std::vector<SessioneFileRecord::Scrittura>::iterator SessioneFileRecord::TrovaTenuto(qint64 r) {
  if (tenuti_.empty() || r > tenuti_.back().record) return tenuti_.end();
  const auto t = std::lower_bound(tenuti_.begin(), tenuti_.end(), r,
                                  [](const Scrittura& s, qint64 v) { return s.record < v; });
  return t != tenuti_.end() && t->record == r ? t : tenuti_.end();
}

const char* SessioneFileRecord::Leggi(qint64 r, qint64 blocco) {
  if (!aperto_ || r < 0 || r >= record_) return nullptr;
  const auto t = TrovaTenuto(r);
  if (t != tenuti_.end()) return arena_.Dati() + t->posizione;
  for (const Blocco& b : blocchi_) {
    if (r >= b.primo && r < b.primo + b.numero) return b.dati.Dati() + (r - b.primo) * dimensione_;
  }
  if (r >= suFile_) return nullptr;
  const qint64 numero = std::clamp<qint64>(blocco, 1, suFile_ - r);
  const std::size_t byte = static_cast<std::size_t>(numero * dimensione_);
  Blocco nuovo{r, numero, MemoriaSessione(byte)};
  const qint64 letti =
      file_->LeggiFino(r * dimensione_, nuovo.dati.Dati(), static_cast<qint64>(byte));
  if (letti < dimensione_) {
    if (letti >= 0) platform::ImpostaRisultatoIO(platform::IO_LETTURA_OLTRE_FINE);
    if (letti < 0) integro_ = false;
    return nullptr;
  }
  nuovo.numero = letti / dimensione_;  // a file cut short meanwhile gives fewer
  blocchi_.push_back(std::move(nuovo));
  return blocchi_.back().dati.Dati();
}

void SessioneFileRecord::Riserva(qint64 record) {
  tenuti_.reserve(tenuti_.size() + static_cast<std::size_t>(record));
  const std::size_t serve = usato_ + static_cast<std::size_t>(record) * dimensione_;
  if (serve <= arena_.Capienza()) return;
  MemoriaSessione nuova(serve);
  if (usato_ > 0) std::memcpy(nuova.Dati(), arena_.Dati(), usato_);
  arena_ = std::move(nuova);
}

bool SessioneFileRecord::Scrivi(qint64 r, const char* dati) {
  if (!aperto_ || r < 0 || r > record_) return false;
  auto t = TrovaTenuto(r);
  if (t != tenuti_.end()) {
    std::memmove(arena_.Dati() + t->posizione, dati, static_cast<std::size_t>(dimensione_));
    t->scritto = false;
    return true;
  }
  if (usato_ + dimensione_ > arena_.Capienza()) {
    // Bytes that lie in the held records themselves are copied before the arena moves.
    const bool interni =
        arena_.Dati() != nullptr && dati >= arena_.Dati() && dati < arena_.Dati() + usato_;
    std::vector<char> copia;
    if (interni) {
      copia.assign(dati, dati + dimensione_);
      dati = copia.data();
    }
    MemoriaSessione nuova(std::max(2 * arena_.Capienza(), usato_ + dimensione_));
    if (usato_ > 0) std::memcpy(nuova.Dati(), arena_.Dati(), usato_);
    arena_ = std::move(nuova);
    std::memcpy(arena_.Dati() + usato_, dati, static_cast<std::size_t>(dimensione_));
  } else {
    std::memcpy(arena_.Dati() + usato_, dati, static_cast<std::size_t>(dimensione_));
  }
  const Scrittura nuova{r, usato_, false};
  if (tenuti_.empty() || r > tenuti_.back().record) {
    tenuti_.push_back(nuova);
  } else {
    tenuti_.insert(std::lower_bound(tenuti_.begin(), tenuti_.end(), r,
                                    [](const Scrittura& s, qint64 v) { return s.record < v; }),
                   nuova);
  }
  usato_ += dimensione_;
  if (r == record_) ++record_;
  return true;
}

char* SessioneFileRecord::Tenuto(qint64 r) {
  const auto t = TrovaTenuto(r);
  if (t == tenuti_.end()) return nullptr;
  t->scritto = false;
  return arena_.Dati() + t->posizione;
}

bool SessioneFileRecord::ScriviTenuti() {
  std::vector<char> corsa;
  for (auto t = tenuti_.begin(); t != tenuti_.end();) {
    if (t->scritto) {
      ++t;
      continue;
    }
    // A run of consecutive records not written yet, in one write: straight from the held
    // bytes when they lie in the same order (the usual case), else gathered.
    const qint64 primo = t->record;
    qint64 prossimo = primo;
    bool contigui = true;
    auto fine = t;
    for (; fine != tenuti_.end() && fine->record == prossimo && !fine->scritto;
         ++fine, ++prossimo) {
      if (fine->posizione !=
          t->posizione + static_cast<std::size_t>(prossimo - primo) * dimensione_)
        contigui = false;
    }
    const qint64 byte = (prossimo - primo) * dimensione_;
    const char* dati = arena_.Dati() + t->posizione;
    if (!contigui) {
      corsa.clear();
      for (auto i = t; i != fine; ++i)
        corsa.insert(corsa.end(), arena_.Dati() + i->posizione,
                     arena_.Dati() + i->posizione + dimensione_);
      dati = corsa.data();
    }
    daSincronizzare_ = true;
    if (!file_->ScriviRun(primo * dimensione_, dati, byte)) {
      integro_ = false;
      return false;
    }
    for (; t != fine; ++t) t->scritto = true;
    suFile_ = std::max(suFile_, prossimo);
  }
  return true;
}

bool SessioneFileRecord::AccodaSubito(const QByteArray& dati) {
  if (!aperto_ || !ScriviTenuti()) return false;
  const qint64 numero = dati.size() / dimensione_;
  daSincronizzare_ = true;
  if (!file_->ScriviRun(record_ * dimensione_, dati.constData(), numero * dimensione_)) {
    integro_ = false;
    return false;
  }
  record_ += numero;
  suFile_ = record_;
  return true;
}

bool SessioneFileRecord::Sincronizza() {
  if (!aperto_ || !daSincronizzare_) return true;
  daSincronizzare_ = false;
  if (file_->SincronizzaDati()) return true;
  integro_ = false;
  return false;
}

bool SessioneFileRecord::Chiudi() {
  // Kept open for the next session when everything written through it is on the disk.
  const bool tieni = aperto_ && integro_ && !daSincronizzare_ && scrivibile_ &&
                     !percorsoTenuto_.isEmpty() && identita_.valida && !ModoRete &&
                     file_->Percorso() == percorsoTenuto_;
  aperto_ = false;
  integro_ = false;
  daSincronizzare_ = false;
  blocchi_.clear();
  tenuti_.clear();
  arena_ = MemoriaSessione();
  usato_ = 0;
  QString percorso;
  percorso.swap(percorsoTenuto_);
  scrivibile_ = false;
  if (tieni) {
    RendiFileTenuto(percorso, std::move(file_), identita_);
    file_ = std::make_unique<platform::FileDati>();
    return true;
  }
  return file_->Chiudi();
}

}  // namespace qo
