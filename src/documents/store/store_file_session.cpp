#include "documents/store/store_file_session.h"

#include <algorithm>
#include <cstring>

namespace qo {

void SessioneFileRecord::Inizia() {
  aperto_ = file_.Aperto();
  suFile_ = aperto_ ? file_.Dimensione() / dimensione_ : 0;
  record_ = suFile_;
  blocchi_.clear();
  tenuti_.clear();
  arena_.clear();
}

const char* SessioneFileRecord::Leggi(qint64 r, qint64 blocco) {
  if (!aperto_ || r < 0 || r >= record_) return nullptr;
  const auto t = tenuti_.find(r);
  if (t != tenuti_.end()) return arena_.constData() + t->second.posizione;
  for (const Blocco& b : blocchi_) {
    if (r >= b.primo && r < b.primo + b.numero)
      return b.dati.constData() + (r - b.primo) * dimensione_;
  }
  if (r >= suFile_) return nullptr;
  const qint64 numero = std::clamp<qint64>(blocco, 1, suFile_ - r);
  Blocco nuovo{r, numero, QByteArray(numero * dimensione_, Qt::Uninitialized)};
  const qint64 letti = file_.LeggiFino(r * dimensione_, nuovo.dati.data(), nuovo.dati.size());
  if (letti < dimensione_) {
    if (letti >= 0) platform::ImpostaRisultatoIO(platform::IO_LETTURA_OLTRE_FINE);
    return nullptr;
  }
  nuovo.numero = letti / dimensione_;  // a file cut short meanwhile gives fewer
  blocchi_.push_back(std::move(nuovo));
  return blocchi_.back().dati.constData();
}

bool SessioneFileRecord::Scrivi(qint64 r, const char* dati) {
  if (!aperto_ || r < 0 || r > record_) return false;
  auto t = tenuti_.find(r);
  if (t == tenuti_.end()) {
    t = tenuti_.emplace(r, Scrittura{arena_.size(), false}).first;
    arena_.append(dati, dimensione_);
  } else {
    std::memmove(arena_.data() + t->second.posizione, dati, static_cast<size_t>(dimensione_));
    t->second.scritto = false;
  }
  if (r == record_) ++record_;
  return true;
}

char* SessioneFileRecord::Tenuto(qint64 r) {
  const auto t = tenuti_.find(r);
  if (t == tenuti_.end()) return nullptr;
  t->second.scritto = false;
  return arena_.data() + t->second.posizione;
}

bool SessioneFileRecord::ScriviTenuti() {
  QByteArray corsa;
  for (auto t = tenuti_.begin(); t != tenuti_.end();) {
    if (t->second.scritto) {
      ++t;
      continue;
    }
    // A run of consecutive records not written yet, in one write.
    const qint64 primo = t->first;
    qint64 prossimo = primo;
    corsa.clear();
    auto fine = t;
    for (; fine != tenuti_.end() && fine->first == prossimo && !fine->second.scritto;
         ++fine, ++prossimo)
      corsa.append(arena_.constData() + fine->second.posizione, dimensione_);
    if (!file_.ScriviRun(primo * dimensione_, corsa.constData(), corsa.size())) return false;
    for (; t != fine; ++t) t->second.scritto = true;
    suFile_ = std::max(suFile_, prossimo);
  }
  return true;
}

bool SessioneFileRecord::Chiudi() {
  aperto_ = false;
  return file_.Chiudi();
}

}  // namespace qo
