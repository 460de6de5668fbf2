#include "registry/archive/element_code_index.h"

#include "platform/codepage.h"
#include "platform/large_blocks.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load_block.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qo {

namespace {

std::uint64_t ContatoreModifiche = 0;

struct HashTesto {
  std::size_t operator()(const QString& testo) const noexcept { return qHash(testo); }
};

// A slot of a table: an element and the hash of its text side by side (one cache line holds
// both), in 12 bytes; no element is the empty slot.
struct Casella {
  std::uint32_t impronta = 0;
  std::uint32_t basso = 0;
  std::uint32_t alto = 0;

  ELEM* Elemento() const {
    return reinterpret_cast<ELEM*>(std::uintptr_t(std::uint64_t(alto) << 32 | basso));
  }
  void Imposta(ELEM* e, std::uint32_t h) {
    const auto indirizzo = std::uint64_t(reinterpret_cast<std::uintptr_t>(e));
    impronta = h;
    basso = std::uint32_t(indirizzo);
    alto = std::uint32_t(indirizzo >> 32);
  }
  bool Vuota() const { return (basso | alto) == 0; }
};
static_assert(sizeof(Casella) == 12 && sizeof(std::uintptr_t) <= 8);
static_assert(std::is_trivially_copyable_v<Casella>);

// Gives a table's slots back to where they came from.
struct LiberaCaselle {
  bool grande = false;  // a large block of the platform, else the heap's
  void operator()(Casella* p) const {
    if (grande)
      platform::LiberaBloccoGrande(p);
    else
      std::free(p);
  }
};

// The slots of a table, all empty at first. A large table (a registry of many thousands of
// elements) is a large block of the platform (2 MiB aligned, pages of 2 MiB): its slots are read
// at random, and with pages of 4 KiB nearly every slot looked at would first wait for the walk of
// the page tables.
class Caselle {
 public:
  Caselle() = default;
  explicit Caselle(std::size_t n) : n_(n) {
    const std::size_t byte = n * sizeof(Casella);
    constexpr std::size_t Pagina = std::size_t(2) << 20;
    void* p = nullptr;
    if (byte >= 2 * Pagina) {
      p = platform::AllocaBloccoGrande(byte);  // reads as zeros: every slot empty
    } else {
      p = std::calloc(n, sizeof(Casella));
    }
    if (p == nullptr) throw std::bad_alloc();
    dati_ = std::unique_ptr<Casella[], LiberaCaselle>(static_cast<Casella*>(p),
                                                      LiberaCaselle{byte >= 2 * Pagina});
  }
  std::size_t size() const {
    return n_;
  }
  bool empty() const {
    return n_ == 0;
  }
  Casella* data() const {
    return dati_.get();
  }
  Casella& operator[](std::size_t i) const {
    return dati_[i];
  }
  const Casella* begin() const {
    return dati_.get();
  }
  const Casella* end() const {
    return dati_.get() + n_;
  }

 private:
  std::unique_ptr<Casella[], LiberaCaselle> dati_;
  std::size_t n_ = 0;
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
  Caselle posti;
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

std::uint32_t Impronta(QStringView chiave) {
  // qHash of a view is qHash of a string holding the same characters.
  return static_cast<std::uint32_t>(qHash(chiave));
}

// The characters each stored byte gives in a key: itself, or upper-cased as QString::toUpper
// upper-cases it (one or two characters: "ß" becomes "SS"; QString::toUpper maps each
// character on its own, so a text's upper case is that of its characters one after the other).
struct CaratteriChiave {
  std::array<std::array<char16_t, 2>, 256> carattere{};
  std::array<std::uint8_t, 256> quanti{};
};

const CaratteriChiave& TabellaChiave(bool maiuscolo) {
  static const std::array<CaratteriChiave, 2> tabelle = [] {
    std::array<CaratteriChiave, 2> t;
    for (int b = 0; b < 256; ++b) {
      const QString c(QChar(platform::CarattereWindows1252(static_cast<std::uint8_t>(b))));
      for (std::size_t m = 0; m < 2; ++m) {
        const QString u = m == 1 ? c.toUpper() : c;
        const auto n = std::size_t(std::min<qsizetype>(u.size(), 2));
        t[m].quanti[std::size_t(b)] = std::uint8_t(n);
        for (std::size_t i = 0; i < n; ++i)
          t[m].carattere[std::size_t(b)][i] = u[qsizetype(i)].unicode();
      }
    }
    return t;
  }();
  return tabelle[maiuscolo ? 1 : 0];
}

// The element's field as the look-ups compare it (as LeggiCampoElemento reads it, from the
// field's place kept by the index): trailing blanks cut, upper-cased unless numeric. Made from
// the field's stored bytes into uscita, which the view refers to; no string is built.
QStringView ChiaveElemento(const IndiceCodici& indice, const ELEM* e, std::u16string& uscita) {
  uscita.clear();
  if (indice.inizio < 1 || indice.lunghezza <= 0) return {};
  thread_local std::string byte;
  if (byte.size() < std::size_t(indice.lunghezza)) byte.resize(std::size_t(indice.lunghezza));
  int n = e->TestoMemorizzato().ByteParte(indice.inizio - 1, indice.lunghezza, byte.data());
  while (n > 0 && byte[std::size_t(n - 1)] == ' ') --n;
  const CaratteriChiave& tabella = TabellaChiave(!indice.numerico);
  uscita.resize(2 * std::size_t(n));  // at most two characters a byte
  char16_t* p = uscita.data();
  for (int i = 0; i < n; ++i) {
    const auto b = static_cast<std::uint8_t>(byte[std::size_t(i)]);
    p[0] = tabella.carattere[b][0];
    p[1] = tabella.carattere[b][1];
    p += tabella.quanti[b];
  }
  uscita.resize(std::size_t(p - uscita.data()));
  return QStringView(uscita.data(), qsizetype(uscita.size()));
}

// The key of an element in a buffer of this thread, for the comparisons of a slot's holder
// (the caller's key lives in another buffer).
QStringView ChiaveTitolare(const IndiceCodici& indice, const ELEM* e) {
  thread_local std::u16string uscita;
  return ChiaveElemento(indice, e, uscita);
}

// The same, for the key being put in or looked up.
QStringView ChiaveNuova(const IndiceCodici& indice, const ELEM* e) {
  thread_local std::u16string uscita;
  return ChiaveElemento(indice, e, uscita);
}

// The first slot tried for a hash: its bits mixed, so that codes that differ only in their
// last characters do not crowd neighbouring slots.
std::size_t Inizio(std::uint32_t impronta) {
  return std::size_t((std::uint64_t(impronta) * 0x9E3779B97F4A7C15ull) >> 24);
}

// The slot that holds the element's text, or the empty slot where it would go: the text is
// the key chiave with the hash impronta, made by chiave() only when a slot with that hash is
// met (a text that two elements hold, or two texts of one hash).
template <typename Chiave>
std::size_t PostoDi(const IndiceCodici& indice, std::uint32_t impronta, const Chiave& chiave) {
  const std::size_t maschera = indice.posti.size() - 1;
  std::size_t i = Inizio(impronta) & maschera;
  while (!indice.posti[i].Vuota()) {
    if (indice.posti[i].impronta == impronta &&
        ChiaveTitolare(indice, indice.posti[i].Elemento()) == chiave())
      return i;
    i = (i + 1) & maschera;
  }
  return i;
}

std::size_t Posto(const IndiceCodici& indice, QStringView chiave, std::uint32_t impronta) {
  return PostoDi(indice, impronta, [chiave] { return chiave; });
}

void Dimensiona(IndiceCodici& indice, std::size_t elementi) {
  std::size_t capacita = 64;
  while (capacita < 2 * elementi) capacita *= 2;
  Caselle posti(capacita);
  const std::size_t maschera = capacita - 1;
  for (const Casella& c : indice.posti) {
    if (c.Vuota()) continue;
    std::size_t i = Inizio(c.impronta) & maschera;
    while (!posti[i].Vuota()) i = (i + 1) & maschera;
    posti[i] = c;
  }
  indice.posti = std::move(posti);
}

// Puts e under its text (its hash impronta, the text made by chiave() when needed) unless an
// element already holds that text; false when one does (and is not e).
template <typename Chiave>
bool InserisciDi(IndiceCodici& indice, ELEM* e, std::uint32_t impronta, const Chiave& chiave) {
  if (2 * (indice.usati + 1) > indice.posti.size()) Dimensiona(indice, indice.usati + 1);
  Casella& posto = indice.posti[PostoDi(indice, impronta, chiave)];
  if (!posto.Vuota()) return posto.Elemento() == e;
  posto.Imposta(e, impronta);
  ++indice.usati;
  return true;
}

bool Inserisci(IndiceCodici& indice, ELEM* e, QStringView chiave) {
  return InserisciDi(indice, e, Impronta(chiave), [chiave] { return chiave; });
}

ELEM* Titolare(const IndiceCodici& indice, QStringView chiave) {
  if (indice.posti.empty()) return nullptr;
  return indice.posti[Posto(indice, chiave, Impronta(chiave))].Elemento();
}

// The list walked once, in order: each element's text hashed as the walk reaches it, its slot
// asked for ahead of use, and the element put in its slot Ritardo elements later, when the
// slot has come into the cache (a table of a million elements is far larger than the cache:
// each slot looked at at once would wait on the memory). The elements go in in list order,
// so the first of each text holds it.
void Costruisci(IndiceCodici& indice) {
  const RecArchivio* a = indice.archivio;
  indice.caricamento = a->Blocco.get();
  indice.blocco = a->Blocco;
  indice.primo = a->PE;
  indice.arita = a->Arita;
  indice.inizio = a->DatiCampi[indice.posizione].InizioCampo;
  indice.lunghezza = a->DatiCampi[indice.posizione].LunghCampo;
  indice.posti = {};
  indice.usati = 0;
  indice.aggiunti.clear();
  Dimensiona(indice, std::size_t(std::max(a->NUM_EL_ARCH, 32)));
  constexpr std::size_t Ritardo = 16;
  struct InAttesa {
    ELEM* e;
    std::uint32_t impronta;
  };
  std::array<InAttesa, Ritardo> attesa{};
  std::size_t inAttesa = 0;
  const auto metti = [&](const InAttesa& x) {
    InserisciDi(indice, x.e, x.impronta, [&] { return ChiaveNuova(indice, x.e); });
  };
  // The text of the element sixteen places on is asked for ahead of use, that pointer moved
  // along with the walk (one step an element, where asking each element for it walks sixteen).
  const ELEM* avanti = a->PE;
  for (int i = 0; i < 16 && avanti != nullptr; ++i) avanti = avanti->Psucc;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (avanti != nullptr) {
      avanti->TestoMemorizzato().Preleva();
      avanti = avanti->Psucc;
    }
    const std::uint32_t impronta = Impronta(ChiaveNuova(indice, e));
    __builtin_prefetch(indice.posti.data() + (Inizio(impronta) & (indice.posti.size() - 1)), 1);
    InAttesa& posto = attesa[inAttesa % Ritardo];
    if (inAttesa >= Ritardo) metti(posto);
    posto = {e, impronta};
    ++inAttesa;
    if (!BloccoContieneElemento(indice.caricamento, e)) indice.aggiunti.insert(e);
  }
  for (std::size_t k = inAttesa > Ritardo ? inAttesa - Ritardo : 0; k < inAttesa; ++k)
    metti(attesa[k % Ritardo]);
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
    QString chiave = ChiaveNuova(*i, elemento).toString();
    const bool titolare = Titolare(*i, chiave) == elemento;
    prima.push_back({i.get(), std::move(chiave), titolare});
  }
  cambia();
  for (Prima& p : prima) {
    IndiceCodici& indice = *p.indice;
    const QStringView dopo = ChiaveNuova(indice, elemento);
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
    Inserisci(*i, elemento, ChiaveNuova(*i, elemento));
  }
}

void IndiciElementoStaccato(const RecArchivio* archivio, const ELEM* elemento) {
  for (const auto& i : Indici) {
    if (!Seguibile(*i) || !DiQuellaLista(*i, archivio)) continue;
    if (Titolare(*i, ChiaveNuova(*i, elemento)) == elemento) i->valido = false;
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
