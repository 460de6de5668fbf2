/*
 * Finds articles in the registry's in-memory list and uses them to fill document rows, check
 * prices and update committed quantities. CercaArticoloCodice turns a code into an element; the
 * row functions keep that element in PArtc3 with the generation count, and the field readers take
 * values from it. Kept elements and values are reused only while the registry's counters stand
 * still. CercaArticoloLetto also leaves its hit selected in the registry and a package quantity in
 * QtaConfezioneLetta. The warnings remember their last key, so the same one is not shown twice
 * running.
 */
#include "documents/store/document_articles.h"

#include "documents/store/document.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/element_code_index.h"
#include "registry/services/registry_services.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/values/article_prices.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "registry/windows/search_window.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace qo {

// Set by CercaArticoloLetto: 1 for a plain hit or no hit, the value of field 42 when the article
// was found through field 82.
double QtaConfezioneLetta = 1.0;
// The ARRNM of field 48, stored by ImpostaFormatoPeso; 13 stands in when the articles do not use
// that field.
int CodFormatoPeso = 13;
QString UltimoCodiceAvvisoGiacenza;
// Code, price, cost and VAT of the last cost warning. The price key is kept apart, so a cost
// warning does not silence the minimum price or discount warning of the same row.
QString UltimaChiaveAvvisoCosto;
QString UltimaChiaveAvvisoPrezzo;

namespace {

// What the last read code left selected in the articles registry: its one marked element
// (null for none), with the counts of element changes, freeings and markings taken then.
struct SelezioneLetta {
  // While this is false the pointers and counts below mean nothing, and the next read code unmarks
  // the whole list.
  bool nota = false;
  const RecArchivio* archivio = nullptr;
  const ELEM* primo = nullptr;        // the archive's first element then
  const void* caricamento = nullptr;  // and the block of its load
  ELEM* marcato = nullptr;
  std::uint64_t versione = 0;
  std::uint64_t generazione = 0;
  std::uint64_t marche = 0;
};
SelezioneLetta UltimaSelezioneLetta;

// A numeric field of articles read lately, by element, while no element list or text changed
// and the field is defined as it was.
struct ValoriCampoArticoli {
  // The key of the entry: the vector holds one entry for a field number, added when that field is
  // first asked for.
  int campo = 0;
  const RecArchivio* archivio = nullptr;
  std::uint64_t versione = 0;
  std::uint64_t generazione = 0;
  // This and the next four members copy the field's place and definition. If one of them changes,
  // a number read earlier may differ from a fresh reading, so the values are dropped.
  int arita = 0;
  int posizione = 0;
  int inizio = 0;
  int lunghezza = 0;
  int decimali = 0;
  std::unordered_map<const ELEM*, double> valori;
};
std::vector<ValoriCampoArticoli> ValoriArticoliTenuti;

}  // namespace

// Besides the defaults, this drops the note of the last marked element and the held values, so the
// next calls go back to the registry itself instead of relying on pointers from before the reset.
void AzzeraStatoArticoliDoc() {
  UltimaSelezioneLetta = SelezioneLetta();
  ValoriArticoliTenuti.clear();
  QtaConfezioneLetta = 1.0;
  CodFormatoPeso = 13;
  UltimoCodiceAvvisoGiacenza = {};
  UltimaChiaveAvvisoCosto = {};
  UltimaChiaveAvvisoPrezzo = {};
}

namespace {

// The position of a standard field of the articles registry, 0 when it is not in use.
int PosizioneArticoli(int numero) {
  const RecArchivio* a = ArchivioArticoli;
  const int posizione = NumCampoAttivo(a, numero);
  // A non-zero result has passed the check against Arita, so callers index DatiCampi with it
  // without testing again. It also tells them that the archive is not null.
  return a != nullptr && IndiceValido(posizione, a->Arita) ? posizione : 0;
}

// The text of a field as it is compared: padded to the field's width, upper-cased
// unless the field is numeric.
QString CampoConfronto(const RecArchivio* a, const ELEM* e, int posizione) {
  const INF_CAMPI& campo = a->DatiCampi[posizione];
  // The last argument cuts longer text, so there are exactly LunghCampo characters before
  // upper-casing; SottocampoFornitore counts on that width when it slices the field.
  QString testo = LeggiCampoElemento(a, e, posizione).leftJustified(campo.LunghCampo, u' ', true);
  return campo.NUMOK == 1 ? testo : testo.toUpper();
}

// A code as the look-ups compare it with a field: the field padded to its width and
// upper-cased unless it is numeric, equal to the code padded to the same width (prefisso:
// starting with the code). The code comes trimmed and upper-cased.
TestoCercato CodiceCercato(const RecArchivio* a, int posizione, const QString& testo,
                           bool prefisso) {
  // Position 0 is accepted and treated as not numeric, because ElencaCodiciArticoloUguali prepares
  // its codes before knowing whether the fields are in use. CampoCoincide then refuses position 0.
  const bool numerico = posizione != 0 && a->DatiCampi[posizione].NUMOK == 1;
  return TestoCercato(testo, prefisso ? TestoCercato::Modo::IniziaCon : TestoCercato::Modo::Uguale,
                      numerico ? TestoCercato::Maiuscole::No : TestoCercato::Maiuscole::Completo,
                      false);
}

bool CampoCoincide(const RecArchivio* a, const ELEM* e, int posizione,
                   const TestoCercato& cercato) {
  return posizione != 0 && CampoElementoCorrisponde(a, e, posizione, cercato);
}

// The sub-field of the supplier codes (field 14) that holds the text: 1 for the single
// field (a "|" list), n for sub-field n of several of equal width; 0 for none.
int SottocampoFornitore(const RecArchivio* a, const ELEM* e, const QString& testo) {
  const int posizione = PosizioneArticoli(14);
  if (posizione == 0) return 0;
  const int quanti = a->DAT.NumCodFornit;
  const QString campo = CampoConfronto(a, e, posizione);
  // A single field may list several codes: with A1|B7 the text B7 matches the second piece and the
  // result is still 1. The pieces are compared trimmed, so the text must come trimmed and
  // upper-cased.
  if (quanti <= 1) {
    const QStringList voci = campo.split(u'|');
    for (const QString& voce : voci)
      if (voce.trimmed() == testo) return 1;
    return 0;
  }
  // A field of 30 characters with 3 codes gives slices of 10, and a code in characters 10 to 19
  // returns 2. The padding below does not cut, so a text longer than the slice cannot match.
  const int larghezza = a->DatiCampi[posizione].LunghCampo / quanti;
  if (larghezza <= 0) return 0;
  for (int n = 1; n <= quanti; ++n)
    if (campo.mid((n - 1) * larghezza, larghezza) == testo.leftJustified(larghezza, u' ')) return n;
  return 0;
}

using Criterio = std::function<bool(const ELEM*)>;

// The first element that meets the criterion, skipping the first `salta` matches.
ELEM* PrimoElemento(const RecArchivio* a, const Criterio& criterio, int& salta) {
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (!criterio(e)) continue;
    // The count is a reference and is used up across calls: with 3 to skip and two matches in the
    // first field, the search of the next field starts with 1 left.
    if (salta > 0) {
      --salta;
      continue;
    }
    return e;
  }
  return nullptr;
}

// The searches of kind 6 and of a read code: code, second code, then the supplier codes,
// each over the whole registry.
ELEM* CercaCodiciArticolo(const RecArchivio* a, const QString& testo, int& salta) {
  // One field is searched through the whole list before the next is tried, so a match on field 1
  // far down the list wins over a match on field 2 near its head.
  for (int numero : {1, 2}) {
    const int posizione = PosizioneArticoli(numero);
    if (posizione == 0) continue;
    const TestoCercato cercato = CodiceCercato(a, posizione, testo, false);
    // The first match, when none is skipped, comes from the field's index.
    if (salta == 0) {
      ELEM* e = ElementoConCodice(a, posizione, a->DatiCampi[posizione].NUMOK == 1, testo);
      // An index hit counts only if the field comparison confirms it; otherwise the walk below
      // decides. No index entry at all moves straight on to the next field.
      if (e != nullptr && CampoCoincide(a, e, posizione, cercato)) return e;
      if (e == nullptr) continue;
    }
    // Reached when matches must be skipped or the index hit was not confirmed. An article that
    // matches in two fields uses up one skip in each of them.
    if (ELEM* e = PrimoElemento(
            a, [&](const ELEM* x) { return CampoCoincide(a, x, posizione, cercato); }, salta))
      return e;
  }
  return PrimoElemento(
      a, [&](const ELEM* x) { return SottocampoFornitore(a, x, testo) > 0; }, salta);
}

// Warns with the box that switches the warning off; false when the user switched it off.
bool AvvisoDisattivabile(const QString& testo, const QString& valori) {
  bool mostra = true;
  AvvisaDisattivabileConSuffisso(testo, valori, mostra);
  return mostra;
}

// The article caches of the rows are filled on the way.
int Impegnato(Documento& doc, int segno) {
  // Where nothing is updated the result is the step itself, 1 or -1, and not a count of rows.
  // Customer orders work on article field 47, supplier orders on field 49.
  if (doc.Righe.Vuote()) return segno;
  if (doc.Tipo == TipoDocOrdineCliente) return AggiornaImpegnato(doc.Righe, 47, segno);
  if (doc.Tipo == TipoDocOrdineFornitore) return AggiornaImpegnato(doc.Righe, 49, segno);
  return segno;
}

}  // namespace

// --- Finding articles.

ELEM* CercaArticoloCodice(const QString& testo, int tipo) {
  const RecArchivio* a = ArchivioArticoli;
  // CodiceCercato expects the text in this form. Blank text is turned away at once, because an
  // empty prefix begins every description and kinds 4 and 5 would accept it.
  const QString cercato = testo.trimmed().toUpper();
  if (a == nullptr || cercato.isEmpty()) return nullptr;
  // Stays 0 for the whole look-up, so the first match is taken; skipping matches belongs to
  // CercaArticoloLetto.
  int salta = 0;
  auto perCampo = [&](int numero, bool prefisso) -> ELEM* {
    const int posizione = PosizioneArticoli(numero);
    if (posizione == 0) return nullptr;
    const TestoCercato codice = CodiceCercato(a, posizione, cercato, prefisso);
    // A whole code is found through the index of the field; its hit is checked by the same
    // comparison as the walk of the list, which stays for the prefixes.
    if (!prefisso) {
      ELEM* e = ElementoConCodice(a, posizione, a->DatiCampi[posizione].NUMOK == 1, cercato);
      if (e == nullptr || CampoCoincide(a, e, posizione, codice)) return e;
    }
    return PrimoElemento(
        a, [&](const ELEM* e) { return CampoCoincide(a, e, posizione, codice); }, salta);
  };
  // The kinds that walk the registry remember their answers, misses included, while the
  // registry stays as it is (the supplier codes' layout is part of the look-up).
  const int ricordata = tipo + 16 * a->DAT.NumCodFornit;
  // Kinds 1 and 2 want a whole code in field 1 or 2, and 3 tries field 2 before field 1. Kinds 4
  // and 5 want the beginning of field 3 or 2, and 6 takes whichever code matches. The memory key
  // keeps layouts apart: kind 6 with three supplier codes is 6 + 16 * 3 = 54, and kinds below 16
  // cannot collide.
  switch (tipo) {
    case 1:
      return perCampo(1, false);
    case 2:
      return perCampo(2, false);
    case 3:
      if (ELEM* e = perCampo(2, false)) return e;
      return perCampo(1, false);
    case 4:
      return RicercaRicordata(a, ricordata, cercato, [&] { return perCampo(3, true); });
    case 5:
      return RicercaRicordata(a, ricordata, cercato, [&] { return perCampo(2, true); });
    case 6:
      return RicercaRicordata(a, ricordata, cercato,
                              [&] { return CercaCodiciArticolo(a, cercato, salta); });
    default:
      return nullptr;
  }
}

bool CercaArticolo(const QString& testo) {
  return CercaArticoloCodice(testo, 1) != nullptr;
}

// The stored element is returned only if no element generation has passed since it was stored;
// otherwise it may have been freed, and the pointer is cleared. Null covers both "not searched
// yet" and "searched without success", so a row without an article is searched again at each
// request.
ELEM* ArticoloMemorizzato(ARTC* riga) {
  if (riga == nullptr || riga->PArtc3 == nullptr) return nullptr;
  if (riga->GenerazioneArtc3 != GenerazioneElementi()) riga->PArtc3 = nullptr;
  return riga->PArtc3;
}

// Pointer and generation must be written together, or ArticoloMemorizzato would judge the pointer
// by an older count. The row must not be null here, while the article may be.
void MemorizzaArticolo(ARTC* riga, ELEM* articolo) {
  riga->PArtc3 = articolo;
  riga->GenerazioneArtc3 = GenerazioneElementi();
}

// Looks only at the article's first code, then at the beginning of the description if that option
// is on. The answer is kept on the row even when it is null.
ELEM* ArticoloDellaRiga(ARTC* riga) {
  if (riga == nullptr) return nullptr;
  if (ELEM* e = ArticoloMemorizzato(riga)) return e;
  ELEM* e = CercaArticoloCodice(riga->REC.CodArt, 1);
  if (e == nullptr && DecodificaPerDescrizioneOk) e = CercaArticoloCodice(riga->REC.DSCR, 4);
  MemorizzaArticolo(riga, e);
  return e;
}

// Searches wider than ArticoloDellaRiga, second and supplier codes included, but shares its cache.
// Whichever of the two runs first fills PArtc3, so after this call ArticoloDellaRiga can return an
// article it would not find by its own search.
ELEM* ArticoloRigaDoc(ARTC* riga) {
  if (riga == nullptr) return nullptr;
  if (ELEM* e = ArticoloMemorizzato(riga)) return e;
  ELEM* e = CercaArticoloCodice(riga->REC.CodArt, 6);
  if (e == nullptr && DecodificaPerDescrizioneOk && !riga->REC.DSCR.trimmed().isEmpty())
    e = CercaArticoloCodice(riga->REC.DSCR, 4);
  MemorizzaArticolo(riga, e);
  return e;
}

ELEM* ArticoloDellaRigaNoMag(ARTC* riga) {
  ELEM* e = ArticoloDellaRiga(riga);
  if (e != nullptr || riga == nullptr) return e;
  const Rec_DettFatt2v& r = riga->REC;
  // The substitute article is meant for rows that carry an amount. A zero quantity, price or
  // discount factor leaves the row without an article.
  if (r.PRZ == 0.0 || r.QTA1 == 0.0 || r.QTA1 * r.PRZ * FattoreSconti(r.SC1, r.SC2, r.SC_3) == 0.0)
    return nullptr;
  e = CercaArticoloCodice(QString::fromLatin1(CodiceArticoloNoMag), 1);
  if (e == nullptr) return nullptr;
  // Later calls on the row get the substitute from the cache. Its code is written only over a
  // blank one; a code that was typed but not found stays as typed.
  MemorizzaArticolo(riga, e);
  if (riga->REC.CodArt.trimmed().isEmpty())
    riga->REC.CodArt = QString::fromLatin1(CodiceArticoloNoMag);
  return e;
}

// Walks the list from its head, so the cost grows with the registry; avoid calling it once per row
// on long documents.
ELEM* ElementoDaCodiceInterno(int codice) {
  if (ArchivioArticoli == nullptr) return nullptr;
  for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
    if (e->CodiceInt == codice) return e;
  return nullptr;
}

bool CercaArticoloLetto(const QString& testo) {
  QtaConfezioneLetta = 1.0;
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return false;
  QString letto = testo;
  int salta = 0;
  // With the option on, each leading plus passes over one match: ++ABC asks for the third match of
  // ABC, counted through code, second code and supplier codes. With it off, the plus signs remain
  // part of the code.
  if (CodiciFornitoreDuplicatiOk) {
    while (letto.startsWith(u'+')) {
      letto.remove(0, 1);
      ++salta;
    }
  }
  letto = letto.trimmed().toUpper();
  // Returns before the selection is touched: the previous PElemtr and mark stay in place, and only
  // the package quantity has gone back to 1.
  if (letto.isEmpty()) return false;
  a->PElemtr = nullptr;
  // Every element unmarked; when the last read code left one element marked and nothing was
  // marked or changed since, that one alone.
  SelezioneLetta& nota = UltimaSelezioneLetta;
  // The first element and the load block reveal a reloaded list, the counts reveal edits, freed
  // elements and marks set elsewhere. If one of them differs, the noted pointer may be stale or
  // other elements may be marked, so the whole list is cleared.
  if (nota.nota && nota.archivio == a && nota.primo == a->PE &&
      nota.caricamento == a->Blocco.get() && nota.versione == VersioneElementi() &&
      nota.generazione == GenerazioneElementi() && nota.marche == MarcheSelezione()) {
    if (nota.marcato != nullptr) nota.marcato->ValidoSel = false;
  } else {
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = false;
  }
  // Invalid from here until annota runs, so the note cannot describe a selection that is only half
  // made.
  nota = SelezioneLetta();
  const auto annota = [&](ELEM* marcato) {
    nota.nota = true;
    nota.archivio = a;
    nota.primo = a->PE;
    nota.caricamento = a->Blocco.get();
    nota.marcato = marcato;
    nota.versione = VersioneElementi();
    nota.generazione = GenerazioneElementi();
    nota.marche = MarcheSelezione();
  };

  ELEM* trovato = CercaCodiciArticolo(a, letto, salta);
  if (trovato == nullptr) {
    // Field 82 is tried only after all the codes have failed, and it alone leads to a package
    // quantity. The plus signs do not apply here: the first match is taken.
    if (const int posizione = PosizioneArticoli(82); posizione != 0) {
      int nessuno = 0;
      const TestoCercato codice = CodiceCercato(a, posizione, letto, false);
      trovato = PrimoElemento(
          a, [&](const ELEM* e) { return CampoCoincide(a, e, posizione, codice); }, nessuno);
      if (trovato != nullptr) {
        double quantita = 0.0;
        // An article whose field 42 cannot be read as a number counts as a package of 1.
        QtaConfezioneLetta = ValoreCampoElementoNum(a, trovato, 42, quantita) ? quantita : 1.0;
      }
    }
  }
  if (trovato == nullptr) {
    annota(nullptr);
    return false;
  }
  a->PElemtr = trovato;
  trovato->ValidoSel = true;
  // Must follow the marking, so that the counts noted are those with this call's own mark already
  // in place.
  annota(trovato);
  return true;
}

// Looks at the first code only. An unknown code and an empty field both give an empty text, so the
// result cannot serve as a test that the article exists.
QString CampoArticoloCodice(const QString& codice, int campo) {
  const ELEM* e = CercaArticoloCodice(codice, 1);
  return e == nullptr ? QString() : CampoArticoloPulito(e, campo);
}

QString DescrizioneArticoloCodice(const QString& codice) {
  return CampoArticoloCodice(codice, 3);
}

// Field 79 takes the place of the description in field 3 when it is in use and filled for this
// article.
QString DescrizioneArticoloStampa(const ELEM* elemento) {
  if (elemento == nullptr) return QString();
  if (CampoArticoliAttivo(79)) {
    QString stampa = CampoArticoloPulito(elemento, 79);
    if (!stampa.isEmpty()) return stampa;
  }
  return CampoArticoloPulito(elemento, 3);
}

QString SecondoCodiceArticolo(const QString& codice) {
  return CampoArticoloCodice(codice, 2);
}

double ValoreCampoArticolo(const ELEM* elemento, int campo) {
  if (elemento == nullptr) return 0.0;
  double valore = 0.0;
  return ValoreCampoElementoNum(ArchivioArticoli, elemento, campo, valore) ? valore : 0.0;
}

// Gives the same number as ValoreCampoArticolo, but reads an element's field once and then answers
// from memory until the registry or the field's definition changes.
double ValoreCampoArticoloTenuto(const ELEM* elemento, int campo) {
  const RecArchivio* a = ArchivioArticoli;
  if (elemento == nullptr || a == nullptr) return 0.0;
  const int posizione = NumCampoAttivo(a, campo);
  // Without a usable position there is no definition to compare later, so the value is read
  // directly and not held.
  if (posizione < 1 || posizione > a->Arita) return ValoreCampoArticolo(elemento, campo);
  const INF_CAMPI& definizione = a->DatiCampi[posizione];
  auto tenuti = std::find_if(ValoriArticoliTenuti.begin(), ValoriArticoliTenuti.end(),
                             [&](const ValoriCampoArticoli& v) { return v.campo == campo; });
  if (tenuti == ValoriArticoliTenuti.end()) {
    ValoriArticoliTenuti.emplace_back();
    tenuti = std::prev(ValoriArticoliTenuti.end());
    tenuti->campo = campo;
  }
  ValoriCampoArticoli& v = *tenuti;
  const std::uint64_t versione = VersioneElementi();
  const std::uint64_t generazione = GenerazioneElementi();
  // A bound on the memory: the values of one list of documents' articles.
  constexpr std::size_t MassimoTenuti = 1 << 16;
  // One difference is enough to empty the values of this field. At 65536 values they are also all
  // dropped and the collection starts again, rather than removing single elements.
  if (v.archivio != a || v.versione != versione || v.generazione != generazione ||
      v.arita != a->Arita || v.posizione != posizione || v.inizio != definizione.InizioCampo ||
      v.lunghezza != definizione.LunghCampo || v.decimali != definizione.ARRNM ||
      v.valori.size() >= MassimoTenuti) {
    v.valori.clear();
    v.archivio = a;
    v.versione = versione;
    v.generazione = generazione;
    v.arita = a->Arita;
    v.posizione = posizione;
    v.inizio = definizione.InizioCampo;
    v.lunghezza = definizione.LunghCampo;
    v.decimali = definizione.ARRNM;
  }
  // The 0 is inserted only for an element not yet held. The flag, not the value, tells whether to
  // read, so a stored zero is not read again.
  const auto [posto, nuovo] = v.valori.try_emplace(elemento, 0.0);
  if (nuovo) posto->second = ValoreCampoArticolo(elemento, campo);
  return posto->second;
}

bool CampoArticoliAttivo(int campo) {
  return PosizioneArticoli(campo) != 0;
}

bool ContributoConaiAttivo() {
  return CampoArticoliAttivo(53) && SpeseVarieConai == 2;
}

bool ContributoConaiRighe() {
  return ContributoConaiAttivo() && CampoArticoliAttivo(47);
}

bool CampoFornitori38Attivo() {
  return CampoAttivoValido(ArchivioFornitori, 38);
}

void ImpostaFormatoPeso() {
  const int posizione = PosizioneArticoli(48);
  CodFormatoPeso = posizione != 0 ? ArchivioArticoli->DatiCampi[posizione].ARRNM : 13;
}

// True only when at least two articles carry the text. With a single match the list still holds
// its line, while the result and multipli are false.
bool ElencaCodiciArticoloUguali(const QString& testo, QString& elenco, bool& multipli) {
  elenco.clear();
  multipli = false;
  const RecArchivio* a = ArchivioArticoli;
  const QString cercato = testo.trimmed().toUpper();
  if (a == nullptr || cercato.isEmpty()) return false;
  const int posCodice = PosizioneArticoli(1);
  const int posBarre = PosizioneArticoli(2);
  const TestoCercato codice = CodiceCercato(a, posCodice, cercato, false);
  const TestoCercato barre = CodiceCercato(a, posBarre, cercato, false);
  int elencati = 0;
  for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    QString dove;
    // The tests run in order and stop at the first success, so an article gets one line even if
    // the text appears in more than one of its fields.
    if (CampoCoincide(a, e, posCodice, codice)) {
      dove = QStringLiteral("Cod.Art");
    } else if (CampoCoincide(a, e, posBarre, barre)) {
      dove = QStringLiteral("Cod.Bar");
    } else if (const int n = SottocampoFornitore(a, e, cercato); n > 0) {
      dove = QStringLiteral("Cod.For");
      // A match in the second of several supplier codes reads Cod.For2; with a single field the
      // label stays Cod.For.
      if (a->DAT.NumCodFornit > 1) dove += QString::number(n);
    } else {
      continue;
    }
    elenco += QLatin1Char('[') + CampoArticoloPulito(e, 1) + QLatin1Char('/') +
              CampoArticoloPulito(e, 3) + QStringLiteral(" >>>nel ") + dove +
              QStringLiteral("]\r\n");
    ++elencati;
  }
  multipli = elencati > 1;
  return multipli;
}

// --- Rows from articles.

void CompletaRigaDaArticolo(const Documento& doc, ARTC* riga) {
  // Searches afresh without using PArtc3, and tries the description even when
  // DecodificaPerDescrizioneOk is off. A row without a match is left as it was.
  if (riga == nullptr || ArchivioArticoli == nullptr) return;
  Rec_DettFatt2v& r = riga->REC;
  ELEM* e = CercaArticoloCodice(r.CodArt, 6);
  if (e == nullptr) e = CercaArticoloCodice(r.DSCR, 4);
  if (e == nullptr) return;
  // The article also becomes the registry's current element; after CompletaRigheDaArticoli that is
  // the article of the last row found.
  ArchivioArticoli->PElemtr = e;
  // The code is the one text replaced even when filled: a row entered with a supplier code ends up
  // with the article's first code.
  r.CodArt = CampoArticoloPulito(e, 1);
  if (r.DSCR.trimmed().isEmpty()) r.DSCR = CampoArticoloPulito(e, 3);
  if (r.UM3.trimmed().isEmpty()) r.UM3 = CampoArticoloPulito(e, 4);
  for (int i = 1; i <= NumColonneAggDoc; ++i)
    if (r.ColAgg2[i].trimmed().isEmpty())
      r.ColAgg2[i] = CampoArticoloPulito(e, CampoArticoloColonnaAgg(i));
  // In these numbers zero means "not given": a row deliberately entered at price 0 receives the
  // price of the document's list, and quantity, VAT and cost follow the same rule.
  if (r.QTA1 == 0.0) r.QTA1 = ValoreCampoArticolo(e, 62);
  if (r.PRZ == 0.0) r.PRZ = ValoreCampoArticolo(e, CampoPrezzoListino(doc));
  if (r.IVA3 == 0.0) r.IVA3 = ValoreCampoArticolo(e, 5);
  if (r.CstUlt == 0.0) r.CstUlt = ValoreCampoArticolo(e, 28);
  std::int32_t* codici[] = {&r.CodProd0, &r.CodProd1, &r.CodProd2, &r.CodProd3};
  // The four codes come from the consecutive article fields 16 to 19, and the cast drops decimals.
  for (int i = 0; i < 4; ++i)
    if (*codici[i] == 0) *codici[i] = static_cast<std::int32_t>(ValoreCampoArticolo(e, 16 + i));
}

void CompletaRigheDaArticoli(Documento& doc) {
  for (ARTC* riga = doc.Righe.Testa; riga != nullptr; riga = riga->Pasucc)
    CompletaRigaDaArticolo(doc, riga);
}

int CampoPrezzoListino(const Documento& doc) {
  return CampoPrezzoListino(doc.Testata.REC.Listino, TipoScontoDettaglio);
}

// List 1 gives field 6, lists 2 to 5 give fields 7 to 10, and 7 gives field 28, the one that also
// fills CstUlt. Other numbers, 6 and 8 included, end on field 6, and discount type 3 forces field
// 6 whatever the list.
int CampoPrezzoListino(int listino, int tipoSconto) {
  if (tipoSconto == 3) return 6;
  switch (listino) {
    case 2:
      return 7;
    case 3:
      return 8;
    case 4:
      return 9;
    case 5:
      return 10;
    case 7:
      return 28;
    default:
      return 6;
  }
}

// Changes its arguments only in mode 3, where the index moves up by one: 3 with -1 becomes mode 1
// with 0, while 3 with 2 stays mode 3 with 3.
void ModoScontoDettaglio(int& modo, int& indice) {
  if (modo != 3) return;
  if (indice == -1) modo = 1;  // the header's discount
  ++indice;
}

QString NomeListino(int listino, bool soloNumeri) {
  if (!soloNumeri) {
    if (listino == 6) return QStringLiteral("Nessuno");
    if (listino == 7) return QStringLiteral("Costo Ultimo");
    if (listino == 8) return QStringLiteral("Per Categorie Merceologiche");
  }
  QString testo;
  FormattaNumero(1, true, testo, listino);
  return testo;
}

// --- Prices and formats.

bool PrezziIvaInclusa(int tipo) {
  return PrezziIvaCompresiPer(DocDiVendita(tipo));
}

bool PrezziIvaCompresiPer(bool vendite) {
  return vendite ? PrezziIvaCompresaOk : CostiIvaCompresaOk;
}

// Takes the tax out in place: where FattorePerc gives 1.22, a value of 122 becomes 100.
void ScorporaIvaSe(bool applica, double& valore, double codiceIva) {
  if (applica) valore /= FattorePerc(codiceIva);
}

int FormatoPrezzo(int tipo) {
  return DocDiAcquisto(tipo) ? CodFormatoCosti : CodFormatoPrezzi;
}

int FormatoImporto() {
  return CodFormatoImporti;
}

QString EtichettaImportoIva(bool ivaInclusa) {
  return ivaInclusa ? QStringLiteral("Importo iva c.") : QStringLiteral("Importo iva e.");
}

QString PrezzoPromozionale(int tipo, const QString& validita, const QString& prezzo,
                           const QString& prezzoOfferta, bool& offertaApplicata) {
  offertaApplicata = false;
  const QString periodo = validita.trimmed();
  const qsizetype spazio = periodo.indexOf(u' ');
  // A period is two dates with a space between, 21 characters for two dates of ten. Ten characters
  // or fewer cannot hold both, so the normal price stands.
  if (periodo.size() <= 10 || spazio < 0) return prezzo;
  const int oggi = CodificaDataTime(DataLavoro());
  if (oggi <= 1000) return prezzo;
  const int dal = CodificaDataTesto(periodo.left(spazio).trimmed());
  const int al = CodificaDataTesto(periodo.mid(spazio + 1).trimmed());
  // The encoded dates are compared as integers, and the first and last day both belong to the
  // offer.
  if (oggi < dal || oggi > al) return prezzo;
  const double offerta = ConvertiReale(prezzoOfferta, FormatoPrezzo(tipo));
  // An offer counts only above zero and below the normal price; an equal one is not reported as
  // applied. Whichever price wins, its text is returned as it was passed in.
  if (offerta <= 0.0 || offerta >= ConvertiReale(prezzo, FormatoPrezzo(tipo))) return prezzo;
  offertaApplicata = true;
  return prezzoOfferta;
}

QString CodificaPrezzoLettere(double valore) {
  // One letter per digit 0 to 9.
  static const QString lettere = QStringLiteral("COMPRATELI");
  QString testo;
  FormattaNumero(CodFormatoQuantita, false, testo, valore);
  testo.remove(u'.');
  for (QChar& c : testo)
    if (c.isDigit()) c = lettere[c.digitValue()];
  return testo;
}

// Works out the markup, then may warn about cost, minimum price and maximum discount. Purchase
// documents leave at once with ricarico unchanged. The markup is computed even when avvisa is
// false, but needs both price and cost different from zero.
void ControllaPrezzoRiga(int tipo, const QString& codice, const QString& prezzo,
                         const QString& costo, QString& ricarico, bool avvisa,
                         const QString& scontoMassimo, const QString& prezzoMinimo,
                         const QString& scontoRiga, const QString& iva) {
  if (DocDiAcquisto(tipo)) return;
  const double prezzoOriginale = ConvertiReale(prezzo, FormatoPrezzo(tipo));
  double p = prezzoOriginale;
  double q = ConvertiReale(costo, FormatoPrezzo(tipo));
  // The key holds neither discount nor minimum price: once a price warning has been shown,
  // changing only those two does not bring it back.
  const QString chiave = codice.trimmed() + QLatin1Char('#') + prezzo.trimmed() + QLatin1Char('*') +
                         costo.trimmed() + QLatin1Char('-') + iva.trimmed();
  const QString nome = QLatin1Char('"') + codice + QLatin1Char('"');

  if (p != 0.0 && q != 0.0) {
    // Price and cost are each brought to their value before tax if their own setting says they
    // include it. With a factor of 1.22, a price of 122 including tax and a cost of 80 without it
    // give 100 / 80 * 100 - 100 = 25.
    if (PrezziIvaCompresaOk) p /= FattorePercDaTesto(iva);
    if (CostiIvaCompresaOk) q /= FattorePercDaTesto(iva);
    FormattaNumero(CodFormatoPercMeno, false, ricarico, p / q * 100.0 - 100.0);
    if (avvisa && AvvisoIncongruenzeVenditaOk && q >= p && chiave != UltimaChiaveAvvisoCosto) {
      UltimaChiaveAvvisoCosto = chiave;
      const QString testo =
          nome + TraduciFrase(QStringLiteral(" ha il Prezzo di Vendita ") +
                              (q > p ? QStringLiteral("minore del") : QStringLiteral("uguale al")) +
                              QStringLiteral(" Costo di Acquisto"));
      const QString valori = QLatin1Char(' ') + FormattaNumero(12, false, p).trimmed() +
                             (q > p ? QStringLiteral(" < ") : QStringLiteral(" = ")) +
                             FormattaNumero(12, false, q).trimmed();
      // False means the user switched the warning off. The one flag governs all three checks, so
      // the tests below stop as well, and the choice is saved at once.
      if (!AvvisoDisattivabile(testo, valori)) {
        AvvisoIncongruenzeVenditaOk = false;
        SaveDatiSistema();
      }
    }
  }

  if (!avvisa || !AvvisoIncongruenzeVenditaOk || chiave == UltimaChiaveAvvisoPrezzo) return;
  const double minimo = ConvertiReale(prezzoMinimo, FormatoPrezzo(tipo));
  // The minimum is compared with the price as entered, not with p, from which the tax may have
  // been taken out.
  if (!prezzoMinimo.trimmed().isEmpty() && minimo != 0.0 && minimo > prezzoOriginale) {
    UltimaChiaveAvvisoPrezzo = chiave;
    const QString testo = nome +
                          TraduciFrase(QStringLiteral(" ha il Prezzo di Vendita minore del ")) +
                          QStringLiteral("\"Prezzo Minimo\"");
    const QString valori = QLatin1Char(' ') + FormattaNumero(12, false, prezzoOriginale).trimmed() +
                           QStringLiteral(" < ") + FormattaNumero(12, false, minimo).trimmed();
    if (!AvvisoDisattivabile(testo, valori)) {
      AvvisoIncongruenzeVenditaOk = false;
      SaveDatiSistema();
      return;
    }
  }
  if (!scontoMassimo.trimmed().isEmpty() && !scontoRiga.trimmed().isEmpty()) {
    const double fattoreMassimo = FattoreScontoTesto(scontoMassimo);
    const double fattoreRiga = FattoreScontoTesto(scontoRiga);
    // The factors are the share of the price that remains: a maximum of 10% leaves 0.90, a row
    // discount of 15% leaves 0.85, and 0.90 > 0.85 gives the warning. A maximum with factor 1 sets
    // no limit.
    if (fattoreMassimo > fattoreRiga && fattoreMassimo != 1.0) {
      UltimaChiaveAvvisoPrezzo = chiave;
      const QString testo = nome + TraduciFrase(QStringLiteral(" ha lo Sconto maggiore dello ")) +
                            QStringLiteral("\"Sconto Max\"");
      const QString valori =
          QLatin1Char(' ') + FormattaNumero(10, false, fattoreMassimo).trimmed() +
          QStringLiteral(" > ") + FormattaNumero(10, false, fattoreRiga).trimmed();
      if (!AvvisoDisattivabile(testo, valori)) {
        AvvisoIncongruenzeVenditaOk = false;
        SaveDatiSistema();
      }
    }
  }
}

// --- Quantities.

void AvvisoGiacenza(const Documento& doc, const QString& codice) {
  // Only the last code is remembered: the same one twice running warns once, but another code in
  // between lets it warn again.
  if (!SegnalaGiacenzaNegativa || codice == UltimoCodiceAvvisoGiacenza) return;
  UltimoCodiceAvvisoGiacenza = codice;
  const QString testo = (QtaImpegnataOk ? QStringLiteral("Quantità NON disponibile (")
                                        : QStringLiteral("Quantità NON in magazzino (")) +
                        codice + QLatin1Char(')');
  bool mostra = true;
  AvvisaDisattivabile(testo, mostra);
  if (mostra) return;
  // The choice is kept for this session; a type file that could not be read (the load told
  // the person) is not written over with the defaults the failed load left in the set.
  const QString file = NomeFileParamDoc;
  const bool letto = CaricaParamDoc(doc.Tipo, doc.Bollettario, file);
  SegnalaGiacenzaNegativa = false;
  if (letto) SalvaParamDoc(file);
}

// Adds segno times the quantity of each row to the given article field, in the archive file. The
// result counts the rows whose record and value could be read, even if the value stayed the same;
// it is 0 when the archive does not open.
int AggiornaImpegnato(RigheDocumento& righe, int campo, int segno) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr || !ApriArchivio(a, true, false)) return 0;
  ApriMessaggio(QStringLiteral("Aggiorno Impegnato"), false);
  int aggiornati = 0;
  if (const int posizione = PosizioneArticoli(campo); posizione != 0) {
    for (ARTC& r : righe) {
      ARTC* riga = &r;
      ELEM* e = ArticoloDellaRiga(riga);
      if (e == nullptr || riga->REC.QTA1 == 0.0) continue;
      // The record as it is now in the file, read and rewritten under the archive's exclusive
      // lock. A record another station deleted, or one that no longer holds this article, is
      // left alone: rewriting it would bring a deleted article back.
      REC_254 record;
      std::int32_t codice = 0;
      char stato = 0;
      // The file is read for each row, so two rows of one article add up: from 10, quantities 2
      // and 3 with segno 1 give 12 and then 15.
      if (!LeggiRecordArchivio(a, e->NUM_REC, codice, stato, record.s) ||
          stato != StatoRecordValido || codice != e->CodiceInt)
        continue;
      double vecchio = 0.0;
      if (!ValoreCampo(a, record, posizione, vecchio)) continue;
      ++aggiornati;
      const double nuovo = vecchio + segno * riga->REC.QTA1;
      if (nuovo == vecchio) continue;
      QString testo;
      // Written with the field's own number format, so the stored text has the decimals that the
      // articles registry uses there.
      FormattaNumero(a->DatiCampi[posizione].ARRNM, false, testo, nuovo);
      ScriviCampo(a, record, testo, posizione);
      AggiornaElemento(a, e, record.s);
    }
  }
  // Rows that cannot be updated are passed over with continue, so once the archive is open this
  // closing is reached, for an unused field too.
  ChiudiArchivio(a);
  ChiudiMessaggio();
  return aggiornati;
}

// Cancels an earlier IncrementaImpegnato only if the rows still hold the same articles and
// quantities, so it belongs before the rows are changed.
int DecrementaImpegnato(Documento& doc) {
  return Impegnato(doc, -1);
}

int IncrementaImpegnato(Documento& doc) {
  return Impegnato(doc, 1);
}

// Pairs order types and fields as Impegnato does. The updating functions do not look at
// QtaImpegnataOk themselves; the setting is tested here.
bool GestioneImpegnatoAttiva(int tipo) {
  return (tipo == TipoDocOrdineCliente && ImpegnatoClientiAttivo()) ||
         (tipo == TipoDocOrdineFornitore && OrdinatoFornitoriAttivo());
}

bool ImpegnatoClientiAttivo() {
  return QtaImpegnataOk && CampoArticoliAttivo(47);
}

bool OrdinatoFornitoriAttivo() {
  return QtaImpegnataOk && CampoArticoliAttivo(49);
}

void AvvisoScaricoDifferita(const Documento& doc) {
  if (!AvvisoFatturaDifferitaOk) return;
  if (doc.Tipo != TipoDocFattura && doc.Tipo != TipoDocFatturaAcquisto) return;
  const int sottotipo = doc.Testata.REC.TipoDocForn2;
  if (sottotipo != 2 && sottotipo != 10) return;
  bool mostra = true;
  AvvisaDisattivabileConSuffisso(QStringLiteral("Scarico la fattura differita"),
                                 QStringLiteral(" N. ") + doc.Testata.REC.ALFN_FATT2, mostra);
  // Switching this warning off is stored in the system settings, whereas the choice in
  // AvvisoGiacenza goes into the parameters of the document type.
  if (mostra) return;
  AvvisoFatturaDifferitaOk = false;
  SaveDatiSistema();
}

// --- Extra row fields.

void ScegliDatoTabellaDett(const QString& corrente, const QString& categoria, int n,
                           QString& valore) {
  // Set before a table is opened, so the current value is what remains when n is neither a field
  // with a table nor above zero.
  valore = corrente;
  const RecArchivio* a = ArchivioArticoli;
  const int posizione = PosizioneArticoli(n);
  if (posizione != 0 && !a->DatiCampi[posizione].NFTAB.trimmed().isEmpty()) {
    QString tabella = a->DatiCampi[posizione].NFTAB.trimmed();
    // Size and colour fields can have a table per category: the category's leading digits are
    // added to the name, so table TAG with category "12 Scarpe" opens TAG12.
    if (TaglieColoriPerCategoriaOk && CampoTagliaColore(a, posizione))
      tabella += SoloCifreIniziali(categoria.trimmed());
    ApriTabella(a->DatiCampi[posizione].NomeCampo, QString(), tabella, valore, -1, true, true,
                false, corrente);
  } else if (n > 0) {
    ApriTabella(QStringLiteral("Dato"), QString(), QStringLiteral("TabDett_") + QString::number(n),
                valore, -1, true, true, false, corrente);
  }
}

// --- Counterparts.

void CercaAnagraficaDoc(Documento& doc, RecArchivio* contesto, int codice, bool perNome) {
  if (contesto == nullptr) {
    MostraErrore(QStringLiteral("Archivio inesistente"));
    return;
  }
  if (contesto->PE == nullptr) {
    MostraErrore(QStringLiteral("Archivio vuoto"));
    return;
  }
  // Cleared first, so a search that fails does not leave an earlier counterpart selected.
  contesto->PElemtr = nullptr;
  for (ELEM* e = contesto->PE; e != nullptr; e = e->Psucc) {
    if (e->CodiceInt == codice) {
      contesto->PElemtr = e;
      // A hit by code ends here without touching the document; only a counterpart found by name or
      // chosen by hand rewrites NOMECLIFATT below.
      return;
    }
  }
  if (!perNome) return;
  // A blank name would match any element with a blank name: only a real name is searched.
  const QString nome = doc.Testata.REC.DestFattNom1.trimmed().toUpper();
  if (!nome.isEmpty()) {
    for (ELEM* e = contesto->PE; e != nullptr; e = e->Psucc) {
      if (LeggiCampoElementoNumPulito(contesto, e, 1).trimmed().toUpper() == nome) {
        contesto->PElemtr = e;
        break;
      }
    }
  }
  if (contesto->PElemtr == nullptr && codice != 9999993) {
    const QString ruolo =
        DocDiVendita(doc.Tipo) ? QStringLiteral("Destinatario") : QStringLiteral("Mittente");
    if (ConfermaTreParti(ruolo + QStringLiteral(" ("), NomeIntestatarioDoc(doc.Testata.REC),
                         QStringLiteral(") non trovato. Ricercare"))) {
      // When the search window reports no choice, the selection is cleared, so that the code of an
      // element merely browsed is not copied into the document.
      if (!RicercaElementi(contesto, ruolo + QStringLiteral(" del documento"), true, false, false,
                           false, false, false))
        contesto->PElemtr = nullptr;
    }
  }
  if (contesto->PElemtr != nullptr) {
    // Key and header both carry the counterpart's code and must be changed together, or they would
    // disagree.
    doc.Chiave.REC.NOMECLIFATT = contesto->PElemtr->CodiceInt;
    doc.Testata.REC.NOMECLIFATT = contesto->PElemtr->CodiceInt;
  }
}

// Passes the header's data to AggiungiValore, each with its registry field number. Some numbers
// depend on the side: withholding uses 43 and 44 for sales but 33 and 34 otherwise, so tipo must
// suit the archive being filled.
void PreimpostaAnagraficaDaTestata(int tipo, const Rec_TestFatt2v& t) {
  const bool vendite = DocDiVendita(tipo);
  AggiungiValore(t.DestFattNom1, 1);
  AggiungiValore(t.DestFattNom2, 2);
  AggiungiValore(t.DestFattInd, 3);
  AggiungiValore(t.DestFattCit, 4);
  AggiungiValore(t.Prov, 5);
  AggiungiValore(t.Cap, 6);
  AggiungiValore(t.Zona, 7);
  AggiungiValore(t.PartitaIva, 9);
  AggiungiValore(t.CodiceFisc, 10);
  AggiungiValore(QString::number(t.COPASC9), 19);
  // The three categories take consecutive fields: 22 to 24 for sales, 38 to 40 otherwise.
  const int baseCategorie = vendite ? 22 : 38;
  AggiungiValore(QString::number(t.CodCli1), baseCategorie);
  AggiungiValore(QString::number(t.CodCli2), baseCategorie + 1);
  AggiungiValore(QString::number(t.CodCli3), baseCategorie + 2);
  if (tipo == TipoDocFattura && t.FatturaPaOk) {
    const struct {
      int campo;
      int dato;
    } datiFe[] = {{50, 2}, {49, 3}, {51, 4}, {52, 5}, {53, 6}, {58, 37}};
    // dato counts the pieces between bars from 1 while section counts from 0: in A|B|C, dato 2
    // gives B, which goes to field 50. A piece past the end gives an empty text.
    for (const auto& d : datiFe)
      if (CampoAttivoValido(ArchivioClienti, d.campo))
        AggiungiValore(t.sFattutaPa.section(u'|', d.dato - 1, d.dato - 1), d.campo);
    AggiungiValore(QStringLiteral("S"), 48);
    AggiungiValore(FlagInSSpazio(t.SplitPaymentOk), 55);
  }
  if (DocEmesso(tipo)) {
    AggiungiValore(t.DestMercNom, 25);
    AggiungiValore(t.DestMercInd, 26);
    AggiungiValore(t.DestMercCit, 27);
  }
  if (GestioneRitenuta) {
    AggiungiValore(FormattaNumero(CodFormatoPerc, false, t.PercRitAcc).trimmed(),
                   vendite ? 43 : 33);
    AggiungiValore(FormattaNumero(CodFormatoPerc, false, t.PercContrb3).trimmed(),
                   vendite ? 44 : 34);
  }
  if (vendite)
    AggiungiValore(FormattaNumero(CodFormatoPerc, false, t.PercEsenzCONAI).trimmed(), 47);
}

}  // namespace qo
