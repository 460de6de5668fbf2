#include "documents/store/store_file_session.h"

#include <algorithm>
#include <cstring>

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

}  // namespace

void AzzeraStatoSessioniFile() {
  std::vector<Riusabile>().swap(MemoriaRiusabile());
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
  aperto_ = file_.Aperto();
  suFile_ = aperto_ ? file_.Dimensione() / dimensione_ : 0;
  record_ = suFile_;
  blocchi_.clear();
  tenuti_.clear();
  usato_ = 0;
}

const char* SessioneFileRecord::Leggi(qint64 r, qint64 blocco) {
  if (!aperto_ || r < 0 || r >= record_) return nullptr;
  const auto t = tenuti_.find(r);
  if (t != tenuti_.end()) return arena_.Dati() + t->second.posizione;
  for (const Blocco& b : blocchi_) {
    if (r >= b.primo && r < b.primo + b.numero) return b.dati.Dati() + (r - b.primo) * dimensione_;
  }
  if (r >= suFile_) return nullptr;
  const qint64 numero = std::clamp<qint64>(blocco, 1, suFile_ - r);
  const std::size_t byte = static_cast<std::size_t>(numero * dimensione_);
  Blocco nuovo{r, numero, MemoriaSessione(byte)};
  const qint64 letti =
      file_.LeggiFino(r * dimensione_, nuovo.dati.Dati(), static_cast<qint64>(byte));
  if (letti < dimensione_) {
    if (letti >= 0) platform::ImpostaRisultatoIO(platform::IO_LETTURA_OLTRE_FINE);
    return nullptr;
  }
  nuovo.numero = letti / dimensione_;  // a file cut short meanwhile gives fewer
  blocchi_.push_back(std::move(nuovo));
  return blocchi_.back().dati.Dati();
}

void SessioneFileRecord::Riserva(qint64 record) {
  const std::size_t serve = usato_ + static_cast<std::size_t>(record) * dimensione_;
  if (serve <= arena_.Capienza()) return;
  MemoriaSessione nuova(serve);
  if (usato_ > 0) std::memcpy(nuova.Dati(), arena_.Dati(), usato_);
  arena_ = std::move(nuova);
}

bool SessioneFileRecord::Scrivi(qint64 r, const char* dati) {
  if (!aperto_ || r < 0 || r > record_) return false;
  auto t = tenuti_.find(r);
  if (t != tenuti_.end()) {
    std::memmove(arena_.Dati() + t->second.posizione, dati, static_cast<std::size_t>(dimensione_));
    t->second.scritto = false;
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
  tenuti_.emplace(r, Scrittura{usato_, false});
  usato_ += dimensione_;
  if (r == record_) ++record_;
  return true;
}

char* SessioneFileRecord::Tenuto(qint64 r) {
  const auto t = tenuti_.find(r);
  if (t == tenuti_.end()) return nullptr;
  t->second.scritto = false;
  return arena_.Dati() + t->second.posizione;
}

bool SessioneFileRecord::ScriviTenuti() {
  std::vector<char> corsa;
  for (auto t = tenuti_.begin(); t != tenuti_.end();) {
    if (t->second.scritto) {
      ++t;
      continue;
    }
    // A run of consecutive records not written yet, in one write: straight from the held
    // bytes when they lie in the same order (the usual case), else gathered.
    const qint64 primo = t->first;
    qint64 prossimo = primo;
    bool contigui = true;
    auto fine = t;
    for (; fine != tenuti_.end() && fine->first == prossimo && !fine->second.scritto;
         ++fine, ++prossimo) {
      if (fine->second.posizione !=
          t->second.posizione + static_cast<std::size_t>(prossimo - primo) * dimensione_)
        contigui = false;
    }
    const qint64 byte = (prossimo - primo) * dimensione_;
    const char* dati = arena_.Dati() + t->second.posizione;
    if (!contigui) {
      corsa.clear();
      for (auto i = t; i != fine; ++i)
        corsa.insert(corsa.end(), arena_.Dati() + i->second.posizione,
                     arena_.Dati() + i->second.posizione + dimensione_);
      dati = corsa.data();
    }
    daSincronizzare_ = true;
    if (!file_.ScriviRun(primo * dimensione_, dati, byte)) return false;
    for (; t != fine; ++t) t->second.scritto = true;
    suFile_ = std::max(suFile_, prossimo);
  }
  return true;
}

bool SessioneFileRecord::AccodaSubito(const QByteArray& dati) {
  if (!aperto_ || !ScriviTenuti()) return false;
  const qint64 numero = dati.size() / dimensione_;
  daSincronizzare_ = true;
  if (!file_.ScriviRun(record_ * dimensione_, dati.constData(), numero * dimensione_)) return false;
  record_ += numero;
  suFile_ = record_;
  return true;
}

bool SessioneFileRecord::Sincronizza() {
  if (!aperto_ || !daSincronizzare_) return true;
  daSincronizzare_ = false;
  return file_.SincronizzaDati();
}

bool SessioneFileRecord::Chiudi() {
  aperto_ = false;
  daSincronizzare_ = false;
  blocchi_.clear();
  tenuti_.clear();
  arena_ = MemoriaSessione();
  usato_ = 0;
  return file_.Chiudi();
}

}  // namespace qo
