#include "registry/archive/element_code_index.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <QHashFunctions>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qo {

namespace {

std::uint64_t ContatoreModifiche = 0;

struct HashTesto {
  std::size_t operator()(const QString& testo) const noexcept { return qHash(testo); }
};

// One archive's elements by one field: an open-addressing table of the first element of the
// list for each text of the field, with the text's hash beside it (12 bytes a slot, at most
// half the slots used). The texts themselves are not kept: a slot whose hash matches is
// checked by decoding the element's field. The table follows the changes of the list as they
// happen (an element added at the end, a text that leaves the field as it was, a new text no
// other element has); the changes it cannot follow in place (the element that holds a text
// removed or given another text, a text that another element already has, a list freed or
// loaded) mark it to be built again at its next look-up.
struct IndiceCodici {
  const RecArchivio* archivio = nullptr;
  int posizione = 0;
  bool numerico = false;
  bool valido = false;
  // What the table was built on: the load's block (watched, not kept), the list's first
  // element and the field's place in the record. The routines that follow the list's changes
  // read these, never the archive's context, which may be gone.
  const void* caricamento = nullptr;
  std::weak_ptr<void> blocco;
  const ELEM* primo = nullptr;
  int arita = 0;
  std::int32_t inizio = 0;
  std::int32_t lunghezza = 0;
  std::vector<ELEM*> posti;
  std::vector<std::uint32_t> impronte;
  std::size_t usati = 0;
  // The elements of the list outside the load's block (added after the load): with the
  // block, they tell the elements of this list from those of other lists and loose ones.
  std::unordered_set<const ELEM*> aggiunti;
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

std::uint32_t Impronta(const QString& chiave) {
  return static_cast<std::uint32_t>(qHash(chiave));
}

// The element's field as the look-ups compare it (as LeggiCampoElemento reads it, from the
// field's place kept by the index): trailing blanks cut, upper-cased unless numeric.
QString ChiaveElemento(const IndiceCodici& indice, const ELEM* e) {
  if (indice.inizio < 1 || indice.lunghezza < 0) return {};
  QString chiave = e->TestoMemorizzato().Parte(indice.inizio - 1, indice.lunghezza);
  qsizetype fine = chiave.size();
  while (fine > 0 && chiave.at(fine - 1) == QLatin1Char(' ')) --fine;
  chiave.truncate(fine);
  if (!indice.numerico) chiave = std::move(chiave).toUpper();
  return chiave;
}

// The first slot tried for a hash: its bits mixed, so that codes that differ only in their
// last characters do not crowd neighbouring slots.
std::size_t Inizio(std::uint32_t impronta) {
  return std::size_t((std::uint64_t(impronta) * 0x9E3779B97F4A7C15ull) >> 24);
}

// The slot that holds the text, or the empty slot where it would go.
std::size_t Posto(const IndiceCodici& indice, const QString& chiave, std::uint32_t impronta) {
  const std::size_t maschera = indice.posti.size() - 1;
  std::size_t i = Inizio(impronta) & maschera;
  while (indice.posti[i] != nullptr) {
    if (indice.impronte[i] == impronta && ChiaveElemento(indice, indice.posti[i]) == chiave)
      return i;
    i = (i + 1) & maschera;
  }
  return i;
}

void Dimensiona(IndiceCodici& indice, std::size_t elementi) {
  std::size_t capacita = 64;
  while (capacita < 2 * elementi) capacita *= 2;
  std::vector<ELEM*> posti(capacita, nullptr);
  std::vector<std::uint32_t> impronte(capacita, 0);
  const std::size_t maschera = capacita - 1;
  for (std::size_t j = 0; j < indice.posti.size(); ++j) {
    if (indice.posti[j] == nullptr) continue;
    std::size_t i = Inizio(indice.impronte[j]) & maschera;
    while (posti[i] != nullptr) i = (i + 1) & maschera;
    posti[i] = indice.posti[j];
    impronte[i] = indice.impronte[j];
  }
  indice.posti = std::move(posti);
  indice.impronte = std::move(impronte);
}

// Puts e under its text unless an element already holds that text; false when one does
// (and is not e).
bool Inserisci(IndiceCodici& indice, ELEM* e, const QString& chiave) {
  if (2 * (indice.usati + 1) > indice.posti.size()) Dimensiona(indice, indice.usati + 1);
  const std::uint32_t impronta = Impronta(chiave);
  const std::size_t i = Posto(indice, chiave, impronta);
  if (indice.posti[i] != nullptr) return indice.posti[i] == e;
  indice.posti[i] = e;
  indice.impronte[i] = impronta;
  ++indice.usati;
  return true;
}

ELEM* Titolare(const IndiceCodici& indice, const QString& chiave) {
  if (indice.posti.empty()) return nullptr;
  return indice.posti[Posto(indice, chiave, Impronta(chiave))];
}

void Costruisci(IndiceCodici& indice) {
  const RecArchivio* a = indice.archivio;
  indice.caricamento = a->Blocco.get();
  indice.blocco = a->Blocco;
  indice.primo = a->PE;
  indice.arita = a->Arita;
  indice.inizio = a->DatiCampi[indice.posizione].InizioCampo;
  indice.lunghezza = a->DatiCampi[indice.posizione].LunghCampo;
  indice.posti.clear();
  indice.impronte.clear();
  indice.usati = 0;
  indice.aggiunti.clear();
  Dimensiona(indice, std::size_t(std::max(a->NUM_EL_ARCH, 32)));
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    PrelevaElementoAvanti(e);
    Inserisci(indice, e, ChiaveElemento(indice, e));
    if (!BloccoContieneElemento(indice.caricamento, e)) indice.aggiunti.insert(e);
  }
  indice.valido = true;
}

bool Attuale(const IndiceCodici& indice) {
  const RecArchivio* a = indice.archivio;
  // A load's block at the address of a freed one is another load: the watch tells them apart.
  return indice.valido && indice.caricamento == a->Blocco.get() &&
         (indice.caricamento == nullptr || !indice.blocco.expired()) && indice.primo == a->PE &&
         indice.arita == a->Arita && indice.inizio == a->DatiCampi[indice.posizione].InizioCampo &&
         indice.lunghezza == a->DatiCampi[indice.posizione].LunghCampo;
}

// A table that the changes can still follow: built, and the load it was built on still in
// memory (a context dropped without freeing its list takes its load's block with it).
bool Seguibile(IndiceCodici& indice) {
  if (indice.valido && indice.caricamento != nullptr && indice.blocco.expired())
    indice.valido = false;
  return indice.valido;
}

// Whether e is an element of the index's list: linked, and of the list's load or added since.
bool DellaLista(const IndiceCodici& indice, const ELEM* e) {
  if (e->Psucc == nullptr && e->Pprec == nullptr && indice.primo != e) return false;
  return BloccoContieneElemento(indice.caricamento, e) || indice.aggiunti.count(e) != 0;
}

}  // namespace

std::uint64_t VersioneElementi() {
  return ContatoreModifiche;
}

void SegnaElementiCambiati() {
  ++ContatoreModifiche;
}

void CambiaTestoIndicizzato(ELEM* elemento, const std::function<void()>& cambia) {
  // The indexes that hold the element's list, with the element's text in each before.
  struct Prima {
    IndiceCodici* indice;
    QString chiave;
    bool titolare;
  };
  std::vector<Prima> prima;
  for (const auto& i : Indici) {
    if (!Seguibile(*i) || !DellaLista(*i, elemento)) continue;
    QString chiave = ChiaveElemento(*i, elemento);
    const bool titolare = Titolare(*i, chiave) == elemento;
    prima.push_back({i.get(), std::move(chiave), titolare});
  }
  cambia();
  for (Prima& p : prima) {
    IndiceCodici& indice = *p.indice;
    const QString dopo = ChiaveElemento(indice, elemento);
    if (dopo == p.chiave) continue;
    // The element held its old text (another element may have it too, further on), or its new
    // text is held by another element (which of the two comes first is not known here).
    if (p.titolare || !Inserisci(indice, elemento, dopo)) indice.valido = false;
  }
}

namespace {

// The index is of the archive's list (of the archive itself or of a copy of its context).
bool DiQuellaLista(const IndiceCodici& indice, const RecArchivio* archivio) {
  return indice.archivio == archivio || (indice.primo != nullptr && indice.primo == archivio->PE);
}

}  // namespace

void IndiciElementoAccodato(const RecArchivio* archivio, ELEM* elemento) {
  for (const auto& i : Indici) {
    if (!Seguibile(*i)) continue;
    // The first element of a list that was empty.
    if (i->archivio == archivio && i->primo == nullptr && archivio->PE == elemento)
      i->primo = elemento;
    if (!DiQuellaLista(*i, archivio)) continue;
    if (!BloccoContieneElemento(i->caricamento, elemento)) i->aggiunti.insert(elemento);
    // The last of the list: it holds its text only when no element before it has that text.
    Inserisci(*i, elemento, ChiaveElemento(*i, elemento));
  }
}

void IndiciElementoStaccato(const RecArchivio* archivio, const ELEM* elemento) {
  for (const auto& i : Indici) {
    if (!Seguibile(*i) || !DiQuellaLista(*i, archivio)) continue;
    if (Titolare(*i, ChiaveElemento(*i, elemento)) == elemento) i->valido = false;
    i->aggiunti.erase(elemento);
    if (archivio->PE == elemento) i->primo = elemento->Psucc;
  }
}

void IndiciArchivioCambiato(const RecArchivio* archivio) {
  for (const auto& i : Indici) {
    if (archivio != nullptr && i->archivio != archivio) continue;
    // Built again at the next look-up: a freed list keeps no memory of its own.
    i->valido = false;
    i->posti = {};
    i->impronte = {};
    i->usati = 0;
    i->aggiunti = {};
  }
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
    Indici.insert(Indici.begin(), std::move(nuovo));
  } else if (posto != Indici.begin()) {
    std::rotate(Indici.begin(), posto, posto + 1);
  }
  IndiceCodici& indice = *Indici.front();
  if (!Attuale(indice)) Costruisci(indice);
  return Titolare(indice, codice);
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
