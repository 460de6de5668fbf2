/*
 * Turns bills of materials into chains of 300-byte records and back, with one global component
 * list in the middle. To load, an article's code becomes a KEY index, the KEY entry gives the
 * first record, and the chain from there replaces the list; a document row skips the KEY step and
 * holds the first record itself. To save, the list as it stands is written over the old chain, and
 * a new first record must then be stored by whoever owns the link. Since loads and saves share the
 * list, nothing may load another bill between filling it and saving it.
 */
#include "documents/store/bill_of_materials_archive.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "foundation/files/chained_records.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/record_bytes.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "registry/archive/archive_context.h"
#include "registry/values/field_queries.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace qo {

std::vector<ArtcDbase> ListaDistinta;
// Emptying the list does not reset this: after a load that reads no record it still holds the
// product of an earlier chain, so use it only when the list is not empty.
std::int32_t UltimoProdottoDistinta = 0;

namespace {

constexpr int PosArticolo = 4;
constexpr int PosProdotto = 8;
constexpr int PosStato = 12;
constexpr int PosQta = 13;
constexpr int PosSfrido = 21;
constexpr int PosCosto = 29;
constexpr int PosTipoPdp = 45;
constexpr int PosLunghezza = 46;
constexpr int PosTesto = 47;
// The length is stored in a single byte at 46, which 216 still fits.
constexpr int LunghezzaTesto = 216;
constexpr int FineBlocco = PosTesto + LunghezzaTesto;  // 263: the reserved tail

QString NomeArchivioDistinte() {
  return QStringLiteral("Archivio Distinta Base");
}

using byte_record::Leggi;
using byte_record::Scrivi;

// The record as a free one: status "V", no article, no product, the component block cleared.
void RendiLibero(QByteArray& r) {
  // The next field at offset 0 is left alone, so a link set by the caller before this call
  // survives.
  Scrivi<std::int32_t>(r, PosArticolo, FineCatenaRecord);
  Scrivi<std::int32_t>(r, PosProdotto, FineCatenaRecord);
  r[PosStato] = 'V';
  std::memset(r.data() + PosQta, 0, DimRecDistinta - PosQta);
}

// Writes the component block, the article code, status "N", the product and zero reserved
// bytes over a record, keeping its next field.
void ScriviNodo(QByteArray& r, const ArtcDbase& nodo, std::int32_t prodotto) {
  // A component without a known article stores 99999999 here; its text code still lets a later
  // load look the article up. The copy starts at byte 4 because the new record's own next field
  // says "last" and would cut the chain.
  const QByteArray nuovo = CodificaComponente(
      nodo.Rec, nodo.PArtc != nullptr ? nodo.PArtc->CodiceInt : FineCatenaRecord, prodotto);
  std::memcpy(r.data() + PosArticolo, nuovo.constData() + PosArticolo,
              DimRecDistinta - PosArticolo);
}

}  // namespace

std::int64_t IndiceKeyDistinta(std::int32_t codiceInterno) {
  // The element is looked for only when the bills are linked to its field 85.
  return IndiceKeyDistintaElemento(
      codiceInterno, DistintaSuCampoId() ? ElementoDaCodiceInterno(codiceInterno) : nullptr);
}

std::int32_t LeggiKeyDistinta(const QString& percorsoKey, std::int32_t codiceInterno, bool avvisa) {
  const std::int64_t indice = IndiceKeyDistinta(codiceInterno);
  // An article without a usable index reads as one without a bill, and no message is given.
  if (indice <= 0) return FineCatenaRecord;
  return LeggiRecordChiave(percorsoKey, indice, avvisa,
                           QStringLiteral("LOAD_KEY_ELEMENTI Dbase >>> ") + percorsoKey);
}

bool ScriviKeyDistinta(const QString& percorsoKey, std::int32_t codiceInterno,
                       std::int32_t primoRecord) {
  // 99999999 stands for "no article" in the records, so it must not get a KEY entry.
  if (codiceInterno >= FineCatenaRecord) return false;
  const std::int64_t indice = IndiceKeyDistinta(codiceInterno);
  if (indice <= 0) return false;
  return ScriviRecordChiave(percorsoKey, indice, primoRecord, SlotDistinte, NomeArchivioDistinte());
}

bool EsisteDistinta(std::int32_t codiceInterno) {
  // The KEY entry alone decides; the chain it points to is not opened.
  return LeggiKeyDistinta(NomeFileDistinta(QStringLiteral("KEY")), codiceInterno, false) <
         FineCatenaRecord;
}

// --- The stored component.

QString ComponiTestoComponente(const RecArtcDbase2v& c) {
  // DecodificaComponente takes the fields off in this same order. The limits exceed the 216 bytes
  // available: with a code of 35 and a unit of 12 plus their tildes, 49 bytes are used and 167
  // remain for the formula.
  return CampoTilde(c.CodArt, 35) + CampoTilde(c.UM3, 12) + CampoTilde(c.Formula3, 3000);
}

QByteArray CodificaComponente(const RecArtcDbase2v& c, std::int32_t codiceArticolo,
                              std::int32_t prodotto) {
  QByteArray r(DimRecDistinta, '\0');
  Scrivi<std::int32_t>(r, 0, FineCatenaRecord);
  Scrivi<std::int32_t>(r, PosArticolo, codiceArticolo);
  Scrivi<std::int32_t>(r, PosProdotto, prodotto);
  r[PosStato] = 'N';
  Scrivi<double>(r, PosQta, c.Qta);
  Scrivi<double>(r, PosSfrido, c.Sfrido);
  Scrivi<double>(r, PosCosto, c.Costo);
  r[PosTipoPdp] = static_cast<char>(c.TipoPdp);
  // The cut comes after the conversion, so it counts stored bytes; a long formula loses its end
  // and its closing tilde.
  const QByteArray testo = platform::AWindows1252(ComponiTestoComponente(c)).left(LunghezzaTesto);
  r[PosLunghezza] = static_cast<char>(testo.size());
  std::memcpy(r.data() + PosTesto, testo.constData(), static_cast<size_t>(testo.size()));
  return r;
}

RecArtcDbase2v DecodificaComponente(const QByteArray& r) {
  RecArtcDbase2v c;
  // A record too short to hold the whole text block gives an empty component instead of a read
  // past its end.
  if (r.size() < FineBlocco) return c;
  c.Qta = Leggi<double>(r, PosQta);
  c.Sfrido = Leggi<double>(r, PosSfrido);
  c.Costo = Leggi<double>(r, PosCosto);
  c.TipoPdp = static_cast<std::uint8_t>(r[PosTipoPdp]);
  // Read as unsigned because a length above 127 would otherwise turn negative; a damaged length
  // such as 250 is brought down to 216.
  const int n = std::min<int>(static_cast<unsigned char>(r[PosLunghezza]), LunghezzaTesto);
  QString testo = platform::DaWindows1252(r.constData() + PosTesto, n);
  c.CodArt = CampoSuccessivoTilde(testo);
  c.UM3 = CampoSuccessivoTilde(testo);
  c.Formula3 = CampoSuccessivoTilde(testo);
  return c;
}

void AzzeraComponente(RecArtcDbase2v& c) {
  c = RecArtcDbase2v();
}

QByteArray TestataDistinta() {
  QByteArray r(DimRecDistinta, '\0');
  Scrivi<std::int32_t>(r, 0, FineCatenaRecord);
  RendiLibero(r);
  return r;
}

// --- The list.

void SvuotaListaDistinta() {
  ListaDistinta.clear();
}

void PulisciListaDistinta() {
  std::erase_if(ListaDistinta, [](const ArtcDbase& n) { return n.Rec.CodArt.trimmed().isEmpty(); });
}

bool CaricaListaDistinta(std::int64_t inizio, const QString& percorso) {
  // Cleared before the checks, so the early returns leave an empty list and not the previous bill.
  SvuotaListaDistinta();
  // A negative link marks a row's bill still to be copied; -120 reads the chain that starts at
  // 120.
  inizio = std::llabs(inizio);
  if (!NumeroRecordValido(inizio)) return true;
  FileCatene file(DimRecDistinta);
  if (!file.ApriLettura(percorso)) return true;
  // The component articles by internal code, found once for the whole bill.
  QHash<std::int32_t, ELEM*> perCodice;
  // Skipped when articles are matched by text code first, since the stored internal code is then
  // not consulted.
  if (!PrioritaCodiceArticoloOk && ArchivioArticoli != nullptr)
    for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
      perCodice.insert(e->CodiceInt, e);
  const bool integra = PercorriCatena(file, inizio, [&](std::int64_t, const QByteArray& r) {
    ArtcDbase nodo;
    nodo.CodComp = Leggi<std::int32_t>(r, PosProdotto);
    UltimoProdottoDistinta = nodo.CodComp;
    nodo.Rec = DecodificaComponente(r);
    if (!PrioritaCodiceArticoloOk)
      nodo.PArtc = perCodice.value(Leggi<std::int32_t>(r, PosArticolo));
    // Second attempt, by text code, when the internal code found nothing or was not tried. A
    // component that fails both stays in the list with a null PArtc, so readers must check it.
    if (nodo.PArtc == nullptr && !nodo.Rec.CodArt.isEmpty())
      nodo.PArtc = CercaArticoloCodice(nodo.Rec.CodArt, 1);
    ListaDistinta.push_back(std::move(nodo));
    return true;
  });
  file.Chiudi();
  platform::LeggiRisultatoIO();
  return integra;
}

bool CaricaDistintaCodice(std::int32_t codiceInterno, bool avvisa) {
  SvuotaListaDistinta();
  const std::int32_t inizio =
      LeggiKeyDistinta(NomeFileDistinta(QStringLiteral("KEY")), codiceInterno, avvisa);
  return CaricaListaDistinta(inizio, NomeFileDistinta(QStringLiteral("DTT")));
}

bool CaricaDistintaDoc(std::int64_t inizio) {
  return CaricaListaDistinta(inizio, NomeFileDistinta(EstensioneDistintaDoc()));
}

bool CaricaDistintaArticolo(ARTC& riga) {
  const std::int32_t rif = riga.REC.nRecDbase;
  // Negative links pass this test too, so a row waiting for its copy shows the bill it will be
  // copied from.
  if (rif != 0 && rif < FineCatenaRecord) return CaricaDistintaDoc(rif);
  ELEM* e = ArticoloDellaRiga(&riga);
  if (e == nullptr) {
    SvuotaListaDistinta();
    return true;
  }
  return CaricaDistintaCodice(e->CodiceInt, false);
}

// The result says whether the caller must store a new reference, not whether the save worked;
// false with ok true means the chain kept its first record.
bool SalvaListaDistinta(std::int32_t& riferimento, const QString& percorso, std::int32_t prodotto,
                        bool* ok) {
  if (ok != nullptr) *ok = false;
  const std::int32_t r = std::abs(riferimento);
  // Blank components go before the size is passed to RiscriviCatena, and they are gone from the
  // list even if the save then fails.
  PulisciListaDistinta();
  if (BloccaFileMultiUt(SlotDistinte, false) != 0) return false;
  FileCatene file(DimRecDistinta);
  if (!file.ApriScrittura(percorso, TestataDistinta(), NomeArchivioDistinte())) {
    SbloccaFileMultiUt(SlotDistinte, false, false);
    return false;
  }
  RegoleRiscritturaCatena regole;
  regole.Proprio = [](const QByteArray&) { return true; };
  regole.Libero = [](const QByteArray& r) { return r[PosStato] == 'V'; };
  // The rules read the global list by position while RiscriviCatena runs, so the list must not
  // change until it returns.
  regole.Aggiorna = [prodotto](QByteArray& r, std::size_t i) {
    ScriviNodo(r, ListaDistinta[i], prodotto);
  };
  regole.Nuovo = [prodotto](std::size_t i) {
    QByteArray r(DimRecDistinta, '\0');
    ImpostaCollegamento(r, FineCatenaRecord);
    ScriviNodo(r, ListaDistinta[i], prodotto);
    return r;
  };
  regole.Liberato = [](std::int32_t seguente) {
    QByteArray r(DimRecDistinta, '\0');
    // The link is set first and kept by RendiLibero, which clears the rest of the record.
    ImpostaCollegamento(r, seguente);
    RendiLibero(r);
    return r;
  };
  const EsitoRiscritturaCatena esito = RiscriviCatena(file, r, ListaDistinta.size(), regole);
  const bool scritto = esito.Scritto;
  // Closed before the lock is released, so another workstation does not get the archive while this
  // one still has it open.
  const bool chiuso = file.Chiudi();
  const int risultato = platform::LeggiRisultatoIO();
  SbloccaFileMultiUt(SlotDistinte, true, false);
  if (!scritto || !chiuso) {
    MostraErrore(QStringLiteral("Distinta Base non salvata (") + percorso + QStringLiteral("): ") +
                 platform::TestoCodiceIO(risultato ? risultato : platform::IO_ERRORE_SCRITTURA));
    return false;
  }
  if (ok != nullptr) *ok = true;
  if (esito.NuovaTesta) riferimento = esito.Primo;
  return esito.NuovaTesta;
}

bool SalvaDistintaArticolo(std::int32_t codiceInterno) {
  if (IndiceKeyDistinta(codiceInterno) <= 0) {
    MostraErrore(QStringLiteral(
        "Distinta Base non salvata: l'articolo non ha un \"ID Distinta Base\" valido"));
    return false;
  }
  const QString key = NomeFileDistinta(QStringLiteral("KEY"));
  std::int32_t riferimento = LeggiKeyDistinta(key, codiceInterno, true);
  bool ok = false;
  const bool cambiato =
      SalvaListaDistinta(riferimento, NomeFileDistinta(QStringLiteral("DTT")), codiceInterno, &ok);
  if (!ok) return false;
  // The KEY entry is written after the chain and only when the first record moved, so it is not
  // pointed at a chain whose save failed.
  return !cambiato || ScriviKeyDistinta(key, codiceInterno, riferimento);
}

bool SalvaDistintaDoc(std::int32_t& riferimento, std::int32_t prodotto) {
  return SalvaListaDistinta(riferimento, NomeFileDistinta(EstensioneDistintaDoc()), prodotto);
}

void DuplicaDistinteRighe(RigheDocumento& righe) {
  for (ARTC* riga = righe.Testa; riga != nullptr; riga = riga->Pasucc) {
    if (riga->REC.nRecDbase >= 0) continue;
    // Dropping the sign marks the row as handled, so a second pass does not copy its bill again.
    riga->REC.nRecDbase = std::abs(riga->REC.nRecDbase);
    if (!NumeroRecordValido(riga->REC.nRecDbase)) continue;
    CaricaDistintaDoc(riga->REC.nRecDbase);
    riga->REC.nRecDbase = FineCatenaRecord;
    if (!ListaDistinta.empty()) {
      // Starting from "no chain" makes the save build a new one instead of rewriting the source. A
      // link of -120 loads chain 120, and if the copy starts at 340 the row ends with 340; if the
      // save fails the row keeps 99999999.
      std::int32_t rif = FineCatenaRecord;
      SalvaDistintaDoc(rif, UltimoProdottoDistinta);
      riga->REC.nRecDbase = rif;
    }
  }
  SvuotaListaDistinta();
}

const ELEM* ArticoloComponenteDistinta(ARTC& riga, int tipoPdp) {
  CaricaDistintaArticolo(riga);
  for (const ArtcDbase& componente : ListaDistinta)
    if (componente.Rec.TipoPdp == tipoPdp) return componente.PArtc;
  return nullptr;
}

void AzzeraStatoDistinte() {
  ListaDistinta.clear();
  // Clearing alone keeps the vector's capacity; this asks for the memory back as well.
  ListaDistinta.shrink_to_fit();
  UltimoProdottoDistinta = 0;
}

}  // namespace qo
