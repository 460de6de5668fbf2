#include "registry/archive/element_code_index.h"

#include "registry/archive/archive_context.h"

#include <QHashFunctions>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qo {

namespace {

std::uint64_t ContatoreModifiche = 0;

struct HashTesto {
  std::size_t operator()(const QString& testo) const noexcept { return qHash(testo); }
};

struct IndiceCodici {
  const RecArchivio* archivio = nullptr;
  int posizione = 0;
  bool numerico = false;
  std::uint64_t versione = 0;
  std::unordered_map<QString, ELEM*, HashTesto> perCodice;
};

// The indexes of the fields looked up lately, the most recent first.
constexpr std::size_t IndiciTenuti = 4;
std::vector<std::unique_ptr<IndiceCodici>> Indici;

// The answers of RicercaRicordata, for one archive and one count of changes; emptied when
// they grow past RicercheTenute.
struct Ricerche {
  const RecArchivio* archivio = nullptr;
  std::uint64_t versione = 0;
  std::unordered_map<QString, ELEM*, HashTesto> risposte;
};
constexpr std::size_t RicercheTenute = 8192;
Ricerche RicercheRicordate;

void Costruisci(IndiceCodici& indice) {
  const RecArchivio* a = indice.archivio;
  indice.perCodice.clear();
  indice.perCodice.reserve(std::size_t(std::max(a->NUM_EL_ARCH, 64)));
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    QString chiave = LeggiCampoElemento(a, e, indice.posizione);
    qsizetype fine = chiave.size();
    while (fine > 0 && chiave.at(fine - 1) == QLatin1Char(' ')) --fine;
    chiave.truncate(fine);
    if (!indice.numerico) chiave = std::move(chiave).toUpper();
    indice.perCodice.try_emplace(std::move(chiave), e);
  }
  indice.versione = ContatoreModifiche;
}

}  // namespace

std::uint64_t VersioneElementi() {
  return ContatoreModifiche;
}

void SegnaElementiCambiati() {
  ++ContatoreModifiche;
}

ELEM* ElementoConCodice(const RecArchivio* archivio, int posizione, bool numerico,
                        const QString& codice) {
  if (archivio == nullptr || posizione < 1 || posizione > archivio->Arita) return nullptr;
  auto posto = std::find_if(Indici.begin(), Indici.end(), [&](const auto& i) {
    return i->archivio == archivio && i->posizione == posizione && i->numerico == numerico;
  });
  if (posto == Indici.end()) {
    if (Indici.size() >= IndiciTenuti) Indici.pop_back();
    auto nuovo = std::make_unique<IndiceCodici>();
    nuovo->archivio = archivio;
    nuovo->posizione = posizione;
    nuovo->numerico = numerico;
    nuovo->versione = ContatoreModifiche - 1;
    Indici.insert(Indici.begin(), std::move(nuovo));
  } else if (posto != Indici.begin()) {
    std::rotate(Indici.begin(), posto, posto + 1);
  }
  IndiceCodici& indice = *Indici.front();
  if (indice.versione != ContatoreModifiche) Costruisci(indice);
  const auto trovato = indice.perCodice.find(codice);
  return trovato == indice.perCodice.end() ? nullptr : trovato->second;
}

ELEM* RicercaRicordata(const RecArchivio* archivio, int tipo, const QString& testo,
                       const std::function<ELEM*()>& cerca) {
  Ricerche& r = RicercheRicordate;
  if (r.archivio != archivio || r.versione != ContatoreModifiche ||
      r.risposte.size() >= RicercheTenute) {
    r.risposte.clear();
    r.archivio = archivio;
    r.versione = ContatoreModifiche;
  }
  // The kind first, then the text: one key per look-up.
  QString chiave = QString::number(tipo) + QLatin1Char('|') + testo;
  if (const auto trovato = r.risposte.find(chiave); trovato != r.risposte.end())
    return trovato->second;
  ELEM* e = cerca();
  // A look-up that changed the elements (none should) is not remembered.
  if (r.archivio == archivio && r.versione == ContatoreModifiche)
    r.risposte.emplace(std::move(chiave), e);
  return e;
}

void AzzeraStatoIndiceCodici() {
  RicercheRicordate = Ricerche();
  Indici.clear();
  ContatoreModifiche = 0;
}

}  // namespace qo
