/*
 * Keeps the archive contexts and reads and writes the fields of their records, each field being a
 * fixed slice of one text. A field is named by its position in DatiCampi or by a catalogue number,
 * which CorrCampiDef3 turns into a position; AggiornaCorrispondenzeCampi has to fill that map
 * before fields are asked for by number. Readers go from number to position to definition, then
 * cut the slice out of a record text or an element's stored bytes. Position 0 stands for "no such
 * field": it reads as empty and is ignored when written. Element text setters signal the change
 * before making it.
 */
#include "registry/archive/archive_context.h"
#include "registry/archive/element_bytes.h"

#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "platform/codepage.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/element_code_index.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qo {

// Null until a context is created. AzzeraStatoContestoArchivi deletes whatever these four point
// to, so a copy of one of the pointers must not outlive that call.
RecArchivio* ArchivioArticoli = nullptr;
RecArchivio* ArchivioClienti = nullptr;
RecArchivio* ArchivioFornitori = nullptr;
RecArchivio* ArchivioContatti = nullptr;

int FormatoUnitaMisura = 0;
bool MoltiArticoliOk = false;
int ControlloCostiArticoli = 0;

namespace {
// Only ever counted up. Code that noted an earlier value compares it with MarcheSelezione: equal
// means no mark was counted and no reset took place in between.
std::uint64_t MarcheContate = 0;
}  // namespace

void AzzeraStatoContestoArchivi() {
  for (RecArchivio** archivio :
       {&ArchivioArticoli, &ArchivioClienti, &ArchivioFornitori, &ArchivioContatti}) {
    // The elements go first, while the context that LiberaElementi needs still exists.
    if (*archivio != nullptr) LiberaElementi(*archivio);
    delete *archivio;
    *archivio = nullptr;
  }
  FormatoUnitaMisura = 0;
  MoltiArticoliOk = false;
  ControlloCostiArticoli = 0;
  // Moved on, never back: a count noted before the reset no longer matches.
  ++MarcheContate;
}

std::uint64_t MarcheSelezione() {
  return MarcheContate;
}

void ContaMarcaSelezione() {
  ++MarcheContate;
}

namespace {

// The number of defined fields, never above the 240 entries that exist.
int NumeroCampiDefiniti(const RecArchivio* archivio) {
  // Arita itself is not limited here, so loops over DatiCampi take this figure instead: with Arita
  // 300 they stop at 240, and with a negative Arita they do not run.
  return std::clamp(archivio->Arita, 0, MaxCampiArchivio);
}

// The null test has to stay first, since NumeroCampiDefiniti reads the archive without checking
// it.
bool PosizioneValida(const RecArchivio* archivio, int posizione) {
  return archivio != nullptr && IndiceValido(posizione, NumeroCampiDefiniti(archivio));
}

// The field's definition when the position is valid and the field can be read.
const INF_CAMPI* CampoLeggibile(const RecArchivio* archivio, int posizione) {
  if (!PosizioneValida(archivio, posizione)) return nullptr;
  const INF_CAMPI& campo = archivio->DatiCampi[posizione];
  // InizioCampo counts from 1, so 0 means the field has no place in the record. Past this test
  // InizioCampo - 1 is a usable offset and LunghCampo a usable size, and the readers below rely on
  // it without checking again.
  if (campo.InizioCampo < 1 || campo.LunghCampo < 0) return nullptr;
  return &campo;
}

QString CampoDaTesto(const RecArchivio* archivio, const QString& testo, int posizione) {
  const INF_CAMPI* campo = CampoLeggibile(archivio, posizione);
  if (campo == nullptr) return {};
  // A field with InizioCampo 11 and LunghCampo 5 takes the characters at offsets 10 to 14. A text
  // that ends inside the field gives the shorter part, one that ends before it an empty string.
  return testo.mid(campo->InizioCampo - 1, campo->LunghCampo);
}

// Walks of the list read one field of each element in turn: reading one asks for the
// text of an element a few places further on, so that its bytes are in the cache when
// the walk gets there.
void PrelevaPiuAvanti(const ELEM* elemento) {
  // The walk starts from the next element and takes up to 15 further steps, so the text fetched is
  // the one 16 places on. Near the end of the list the pointer runs out and nothing is fetched.
  // The element passed in must not be null; the readers here test it before calling.
  constexpr int Distanza = 16;
  const ELEM* avanti = elemento->Psucc;
  for (int i = 1; i < Distanza && avanti != nullptr; ++i) avanti = avanti->Psucc;
  if (avanti != nullptr) avanti->TestoMemorizzato().Preleva();
}

}  // namespace

void PrelevaElementoAvanti(const ELEM* elemento) {
  PrelevaPiuAvanti(elemento);
}

namespace {

QString CampoDaElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione) {
  const INF_CAMPI* campo = CampoLeggibile(archivio, posizione);
  if (campo == nullptr || elemento == nullptr) return {};
  PrelevaPiuAvanti(elemento);
  return elemento->TestoMemorizzato().Parte(campo->InizioCampo - 1, campo->LunghCampo);
}

// The text before the first "//" (the rest is the field's own note), trimmed.
QString SenzaNote(const QString& testo) {
  // "Rosso // vecchio codice" gives "Rosso"; a text that begins with "//" gives an empty one.
  const qsizetype nota = testo.indexOf(QLatin1String("//"));
  return PulisciTesto(nota < 0 ? testo : testo.left(nota));
}

bool ValoreDaCampo(const RecArchivio* archivio, const QString& campo, int posizione,
                   double& valore) {
  valore = 0.0;
  // A position that is not valid fails with 0 in valore, before the definition is touched for its
  // ARRNM.
  if (!PosizioneValida(archivio, posizione)) return false;
  return ConvertiNumero(PulisciTesto(campo), valore, archivio->DatiCampi[posizione].ARRNM);
}

}  // namespace

// --- The context.

void CreaContestoArchivio(RecArchivio*& contesto) {
  // A value-initialised context: kind 6, number 0, no elements, no name, options cleared.
  contesto = new RecArchivio();
  contesto->TipoArc7 = APersonale78;
  AzzeraDefinizioniCampi(contesto);
}

void AzzeraDefinizioniCampi(TINF_CAMPI& campi) {
  // Every entry of the table is overwritten, including entry 0 and those beyond Arita. All fields
  // start out active in both modes, so CalcolaCampiAttivi leaves out only what is switched off or
  // hidden later.
  INF_CAMPI vuoto;
  vuoto.CampoAttivoOk_0Ana1Ric_Def = {true, true};
  vuoto.CampoAttivoOk_0Ana1Ric_Att = {true, true};
  campi.fill(vuoto);
}

void AzzeraDefinizioniCampi(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  AzzeraDefinizioniCampi(archivio->DatiCampi);
}

// Chooses the set of catalogue numbers that applies: 0 articles-like, 2 suppliers-like, anything
// else customers-like in ImpostaCampiSpeciali. An archive of kind APersonale78 has no set of its
// own and follows its TipoArchArticoliOk flag, giving 0 or 1; the other kinds give their own
// number.
int TipoCatalogoCampi(const RecArchivio* archivio) {
  if (archivio == nullptr) return 0;
  if (archivio->TipoArc7 == APersonale78) return archivio->DAT.TipoArchArticoliOk ? 0 : 1;
  return archivio->TipoArc7;
}

// Looks the catalogue name up among the defined fields, ignoring case; the first match wins when
// two fields share a name, and 0 means none has it.
int PosizioneCampoPredefinito(const RecArchivio* archivio, int numero) {
  if (archivio == nullptr || numero < 1 || numero >= MaxNumeriCampo) return 0;
  const QString nome = archivio->NomeCampiDef3[numero].toUpper();
  const int arita = NumeroCampiDefiniti(archivio);
  for (int i = 1; i <= arita; ++i)
    if (archivio->DatiCampi[i].NomeCampo.toUpper() == nome) return i;
  return 0;
}

void AggiornaCorrispondenzeCampi(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  // The same as PosizioneCampoPredefinito for every number, each field's name upper-cased
  // once rather than once per number.
  const int arita = NumeroCampiDefiniti(archivio);
  std::vector<QString> nomi;
  nomi.reserve(std::size_t(std::max(arita, 0)));
  for (int i = 1; i <= arita; ++i) nomi.push_back(archivio->DatiCampi[i].NomeCampo.toUpper());
  for (int n = 1; n <= MaxNumeriCampo; ++n) {
    int posizione = 0;
    // The last entry, MaxNumeriCampo, is not a number NumCampoAttivo accepts; it is set to 0
    // without a name lookup.
    if (n < MaxNumeriCampo) {
      const QString nome = archivio->NomeCampiDef3[n].toUpper();
      for (int i = 1; i <= arita && posizione == 0; ++i)
        if (nomi[std::size_t(i - 1)] == nome) posizione = i;
    }
    archivio->DAT.CorrCampiDef3[n] = posizione;
  }
  // The order matters: ImpostaCampiSpeciali finds its positions through the map just filled, and
  // AggiornaRicercaRapida then tests the iNcRicRapd set there. Run earlier, either would work from
  // the previous field definitions.
  ImpostaCampiSpeciali(archivio);
  AggiornaRicercaRapida(archivio);
}

void ImpostaCampiSpeciali(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  // The members starting with iNc receive positions, ready for the readers that take a position,
  // and 0 where this archive lacks the field. NcNote, NcPrcCrt and NcIncPag receive catalogue
  // numbers instead and still have to pass through NumCampoAttivo or a reader ending in Num.
  const auto pos = [archivio](int numero) { return NumCampoAttivo(archivio, numero); };
  REC_DATILOC& d = archivio->DAT;
  switch (TipoCatalogoCampi(archivio)) {
    case 0:  // articles-like
      d.iNcAttivo = pos(54);
      d.iNcEmail = 0;
      d.iNcColSfo = pos(57);
      d.iNcColArt = pos(51);
      d.iNcScadenza = pos(56);
      d.iNcCatRic = pos(58);
      d.iNcCondPag = 0;
      d.iNcRegPnot = 0;
      d.iNcRicRapd = pos(71);
      d.iNcTabPrz = pos(72);
      d.NcNote = 55;
      d.NcPrcCrt = 64;
      d.NcIncPag = 0;
      break;
    case 2:  // suppliers-like
      d.iNcAttivo = pos(23);
      d.iNcEmail = pos(25);
      d.iNcColSfo = pos(27);
      d.iNcColArt = 0;
      d.iNcScadenza = pos(26);
      d.iNcCatRic = pos(28);
      d.iNcCondPag = pos(29);
      d.iNcRegPnot = pos(22);
      d.iNcRicRapd = pos(35);
      d.iNcTabPrz = 0;
      d.NcNote = 24;
      d.NcPrcCrt = 32;
      d.NcIncPag = 30;
      break;
    // Catalogue 1 ends up here, and so does every kind without a case of its own.
    default:  // customers-like
      d.iNcAttivo = pos(28);
      d.iNcEmail = pos(30);
      d.iNcColSfo = pos(32);
      d.iNcColArt = 0;
      d.iNcScadenza = pos(31);
      d.iNcCatRic = pos(36);
      d.iNcCondPag = pos(37);
      d.iNcRegPnot = 0;
      d.iNcRicRapd = pos(45);
      d.iNcTabPrz = 0;
      d.NcNote = 29;
      d.NcPrcCrt = 42;
      d.NcIncPag = 40;
      break;
  }
}

void AggiornaRicercaRapida(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  REC_DATILOC& d = archivio->DAT;
  // Both flags are derived: they have to be worked out again after a change to iNcRicRapd, to the
  // number of fields or to ParGestireRicercaRapidaOk.
  d.EsisteCampoRicercaRapidaOk = PosizioneValida(archivio, d.iNcRicRapd);
  d.GestRicercaRapidaOk = d.EsisteCampoRicercaRapidaOk && d.ParGestireRicercaRapidaOk;
}

// Numbers the visible fields of one mode (0 or 1) without gaps and keeps the map in both
// directions. With 4 fields of which the second is hidden, fields 1, 3 and 4 get the active
// numbers 1, 2 and 3, entries 1, 2 and 3 point back to 1, 3 and 4, and AritaAtt2_0Ana1Ric becomes
// 3.
void CalcolaCampiAttivi(RecArchivio* archivio, int modo) {
  if (archivio == nullptr || modo < 0 || modo > 1) return;
  // Both maps are cleared over the whole table first. A shorter numbering would otherwise leave
  // back links of the previous one in the entries above the new count.
  for (INF_CAMPI& campo : archivio->DatiCampi) {
    campo.CorrDaNumAAtt12_0Ana1Ric[modo] = 0;
    campo.CorrDaAttANum21_0Ana1Ric[modo] = 0;
  }
  const bool vedeCosti = AccessoCostiAcquisto();
  const int arita = NumeroCampiDefiniti(archivio);
  int k = 0;
  for (int i = 1; i <= arita; ++i) {
    INF_CAMPI& campo = archivio->DatiCampi[i];
    // Page 6 is hidden from everyone, page 7 only from users without access to purchase costs, so
    // the numbering depends on the current user.
    const bool nascosto = campo.NumPgVis == 6 || (campo.NumPgVis == 7 && !vedeCosti);
    if (campo.CampoAttivoOk_0Ana1Ric_Att[modo] && !nascosto) {
      ++k;
      campo.CorrDaNumAAtt12_0Ana1Ric[modo] = k;
      // The back link is stored in entry k, not in entry i: the same table serves as an array
      // indexed by active number. As k never exceeds i, the entry is always within the defined
      // fields.
      archivio->DatiCampi[k].CorrDaAttANum21_0Ana1Ric[modo] = i;
    }
  }
  if (k == 0) {
    // With no active field every field is active, so that the windows show something.
    for (int i = 1; i <= arita; ++i) {
      INF_CAMPI& campo = archivio->DatiCampi[i];
      campo.CorrDaNumAAtt12_0Ana1Ric[modo] = i;
      campo.CorrDaAttANum21_0Ana1Ric[modo] = i;
      // The active flags themselves are changed here, not just the maps, so the next calculation
      // finds these fields switched on.
      campo.CampoAttivoOk_0Ana1Ric_Att[modo] = true;
    }
    archivio->AritaAtt2_0Ana1Ric[modo] = arita;
  } else {
    archivio->AritaAtt2_0Ana1Ric[modo] = k;
  }
}

void CalcolaCampiAttiviTutti(RecArchivio* archivio) {
  CalcolaCampiAttivi(archivio, 0);
  CalcolaCampiAttivi(archivio, 1);
}

// --- Record texts and elements.

void PreparaTestoRecord(REC_254& testo, bool pieno) {
  testo.s = pieno ? QString(LunghezzaTestoRecord, QLatin1Char(' ')) : QString();
}

QString TestoElemento(const ELEM* elemento) {
  return elemento != nullptr ? elemento->TestoMemorizzato().Testo() : QString();
}

// The new text is set inside the function handed to CambiaTestoIndicizzato, after
// SegnaElementiCambiati. Calling Imposta on the stored text directly would skip both, so changes
// to an element's text belong here or in ImpostaTestoElementoByte.
void ImpostaTestoElemento(ELEM* elemento, const QString& testo) {
  if (elemento == nullptr) return;
  SegnaElementiCambiati();
  CambiaTestoIndicizzato(elemento, [&] { elemento->TestoMemorizzato().Imposta(testo); });
}

// Stores the bytes without any conversion; the readers below decode them as Windows-1252, so they
// must already be in that code page.
void ImpostaTestoElementoByte(ELEM* elemento, const QByteArray& byte) {
  if (elemento == nullptr) return;
  SegnaElementiCambiati();
  CambiaTestoIndicizzato(elemento, [&] {
    elemento->TestoMemorizzato().ImpostaByte(byte.constData(), std::size_t(byte.size()));
  });
}

// --- Elements.

ELEM::ELEM(const ELEM& altro) {
  *this = altro;
}

// Copies the text, the flags and the optional values. The values block belongs to one element, so
// its pointer is never shared: the three branches below copy the contents, reset the block already
// owned, or copy a word that holds no pointer.
ELEM& ELEM::operator=(const ELEM& altro) {
  if (this == &altro) return *this;
  SegnaElementiCambiati();
  IndiciArchivioCambiato(nullptr);
  ValidoGrdPrec = altro.ValidoGrdPrec;
  ValidoGrd = altro.ValidoGrd;
  ValidoSel = altro.ValidoSel;
  Duplicato2Ok = altro.Duplicato2Ok;
  NumPrecRic = altro.NumPrecRic;
  CodiceInt = altro.CodiceInt;
  NUM_REC = altro.NUM_REC;
  // The list links are copied as they stand. The copy points at the neighbours of the original,
  // but they do not point back at it; whoever inserts it in a list has to set the links.
  Psucc = altro.Psucc;
  Pprec = altro.Pprec;
  STR_ELEM = altro.STR_ELEM;
  if (const ValoriElem* suoi = altro.ValoriPropri()) {
    // Valori() allocates the block if this element has none yet, so the assignment always has a
    // target of its own.
    Valori() = *suoi;
  } else if (ValoriElem* propri = ValoriPropri()) {
    *propri = ValoriElem();
    // The source has no block, but it may carry a statement key alone; after the reset to defaults
    // that key is the one thing left to bring over.
    propri->NREC_FILE1 = altro.ChiaveEstrattoConto();
  } else {
    valori_ = altro.valori_;  // none, or the statement key alone
  }
  return *this;
}

// Gives the element its own values block on first use. The key has to be read before valori_ is
// overwritten, because the same word held it until then; from here on it lives in NREC_FILE1.
ValoriElem& ELEM::Valori() {
  if (ValoriPropri() == nullptr) {
    auto* valori = new ValoriElem();
    valori->NREC_FILE1 = ChiaveEstrattoConto();
    valori_ = reinterpret_cast<std::uintptr_t>(valori);
  }
  return *ValoriPropri();
}

// An element with nothing stored gets a shared set of defaults and allocates nothing. One that
// holds only a statement key gets a real block even through this const call, so that NREC_FILE1
// shows the key.
const ValoriElem& ELEM::Valori() const {
  static const ValoriElem iniziali;
  if (valori_ == 0) return iniziali;
  return const_cast<ELEM*>(this)->Valori();
}

// valori_ has three forms: 0 for nothing, a pointer to a values block, or a key in the upper 32
// bits with the lowest bit set. Key 5 is stored as 0x0000000500000001, and key 0 as 1, which keeps
// it apart from "nothing". This needs a 64-bit uintptr_t.
std::int32_t ELEM::ChiaveEstrattoConto() const {
  if (const ValoriElem* valori = ValoriPropri()) return valori->NREC_FILE1;
  return valori_ == 0 ? NessunaChiaveEstrattoConto : std::int32_t(std::uint32_t(valori_ >> 32));
}

// Once a block exists the key is written into it, since replacing the word would lose the pointer.
// The passage through uint32_t keeps a negative key from spreading its sign over the upper bits
// and lets it read back unchanged.
void ELEM::ImpostaChiaveEstrattoConto(std::int32_t chiave) {
  if (ValoriElem* valori = ValoriPropri())
    valori->NREC_FILE1 = chiave;
  else if (chiave == NessunaChiaveEstrattoConto)
    valori_ = 0;
  else
    valori_ = (std::uintptr_t(std::uint32_t(chiave)) << 32) | 1;
}

// --- Field access.

QString LeggiCampo(const RecArchivio* archivio, const REC_254& testo, int posizione) {
  return CampoDaTesto(archivio, testo.s, posizione);
}

QString LeggiCampoNum(const RecArchivio* archivio, const REC_254& testo, int numero) {
  return LeggiCampo(archivio, testo, NumCampoAttivo(archivio, numero));
}

QString LeggiCampoPulito(const RecArchivio* archivio, const REC_254& testo, int posizione) {
  // The field's characters are trimmed where they stand and copied once (a walk of the list
  // reads every field of every element this way).
  const INF_CAMPI* campo = CampoLeggibile(archivio, posizione);
  if (campo == nullptr) return {};
  const qsizetype lunghezza = testo.s.size();
  // Both ends are held to the text's length: with 12 characters, InizioCampo 11 and LunghCampo 5,
  // the range is 10 to 12. A field wholly beyond the text gives an empty range, and so an empty
  // string.
  qsizetype inizio = std::min<qsizetype>(campo->InizioCampo - 1, lunghezza);
  qsizetype fine = std::min<qsizetype>(inizio + campo->LunghCampo, lunghezza);
  const QChar* c = testo.s.constData();
  while (inizio < fine && c[inizio].unicode() < 33) ++inizio;
  while (fine > inizio && c[fine - 1].unicode() < 33) --fine;
  return QString(c + inizio, fine - inizio);
}

QString TestoCampo(const RecArchivio* archivio, const REC_254& testo, int posizione) {
  return LeggiCampoPulito(archivio, testo, posizione);
}

QString LeggiCampoNumPulito(const RecArchivio* archivio, const REC_254& testo, int numero) {
  return LeggiCampoPulito(archivio, testo, NumCampoAttivo(archivio, numero));
}

QString TestoCampoNum(const RecArchivio* archivio, const REC_254& testo, int numero) {
  return LeggiCampoNumPulito(archivio, testo, numero);
}

QString LeggiCampoSenzaNote(const RecArchivio* archivio, const REC_254& testo, int posizione) {
  return SenzaNote(LeggiCampo(archivio, testo, posizione));
}

QString LeggiCampoSenzaNoteNum(const RecArchivio* archivio, const REC_254& testo, int numero) {
  return LeggiCampoSenzaNote(archivio, testo, NumCampoAttivo(archivio, numero));
}

QString LeggiCampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione) {
  return CampoDaElemento(archivio, elemento, posizione);
}

QString LeggiCampoElementoNum(const RecArchivio* archivio, const ELEM* elemento, int numero) {
  return LeggiCampoElemento(archivio, elemento, NumCampoAttivo(archivio, numero));
}

namespace {

// A field's stored bytes trimmed where they stand (a byte below 33 is the same character
// below 33), then decoded once.
QString DecodificaCampoPulito(const char* byte, int n) {
  int da = 0;
  int a = std::max(n, 0);
  while (da < a && static_cast<unsigned char>(byte[da]) < 33) ++da;
  while (a > da && static_cast<unsigned char>(byte[a - 1]) < 33) --a;
  return platform::DaWindows1252(byte + da, a - da);
}

}  // namespace

QString LeggiCampoElementoPulito(const RecArchivio* archivio, const ELEM* elemento, int posizione) {
  // Only the field's bytes are taken from the stored text.
  const INF_CAMPI* campo = CampoLeggibile(archivio, posizione);
  if (campo == nullptr || elemento == nullptr) return {};
  PrelevaPiuAvanti(elemento);
  const TestoCompatto& t = elemento->TestoMemorizzato();
  const int inizio = campo->InizioCampo - 1;
  const int lunghezza = t.Lunghezza();
  // From here on at least one byte is asked for, and the field starts inside the stored text.
  if (campo->LunghCampo <= 0 || inizio >= lunghezza) return QString();
  const int quanti = std::min(lunghezza - inizio, campo->LunghCampo);
  QVarLengthArray<char, 512> byte(quanti);
  const int letti = t.ByteParte(inizio, quanti, byte.data());
  return DecodificaCampoPulito(byte.constData(), std::min(letti, quanti));
}

// Takes the whole text once, so that several fields can be cut from the same buffer with
// ByteCampoPulito or CampoPulitoDaByte without going back to the stored text.
void LeggiByteElemento(const ELEM* elemento, QByteArray& byte) {
  if (elemento == nullptr) {
    byte.resize(0);
    return;
  }
  PrelevaPiuAvanti(elemento);
  const TestoCompatto& t = elemento->TestoMemorizzato();
  byte.resize(t.Lunghezza());
  // The buffer is cut to the bytes actually delivered, so that no unfilled tail is read as part of
  // a field.
  byte.resize(t.ByteParte(0, int(byte.size()), byte.data()));
}

// The view points into the caller's buffer and owns nothing: it holds only while that buffer lives
// unchanged, so reading the next element into the same buffer ends it. CampoPulitoDaByte decodes
// at once and returns a string of its own.
QByteArrayView ByteCampoPulito(const RecArchivio* archivio, const QByteArray& byte, int posizione) {
  const INF_CAMPI* campo = CampoLeggibile(archivio, posizione);
  if (campo == nullptr) return {};
  const qsizetype inizio = campo->InizioCampo - 1;
  if (campo->LunghCampo <= 0 || inizio >= byte.size()) return {};
  const char* c = byte.constData() + inizio;
  qsizetype da = 0;
  qsizetype a = std::min<qsizetype>(byte.size() - inizio, campo->LunghCampo);
  while (da < a && static_cast<unsigned char>(c[da]) < 33) ++da;
  while (a > da && static_cast<unsigned char>(c[a - 1]) < 33) --a;
  return QByteArrayView(c + da, a - da);
}

QString CampoPulitoDaByte(const RecArchivio* archivio, const QByteArray& byte, int posizione) {
  const QByteArrayView campo = ByteCampoPulito(archivio, byte, posizione);
  return platform::DaWindows1252(campo.data(), campo.size());
}

QString TestoCampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione) {
  return LeggiCampoElementoPulito(archivio, elemento, posizione);
}

QString LeggiCampoElementoNumPulito(const RecArchivio* archivio, const ELEM* elemento, int numero) {
  return LeggiCampoElementoPulito(archivio, elemento, NumCampoAttivo(archivio, numero));
}

QString TestoCampoElementoNum(const RecArchivio* archivio, const ELEM* elemento, int numero) {
  return LeggiCampoElementoNumPulito(archivio, elemento, numero);
}

QString CampoArticoloPulito(const ELEM* articolo, int numero) {
  // The second trim is not idle: the first removes only characters below 33, while trimmed() also
  // takes other spaces such as the no-break space.
  return LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, numero).trimmed();
}

bool ValoreCampo(const RecArchivio* archivio, const REC_254& testo, int posizione, double& valore) {
  return ValoreDaCampo(archivio, CampoDaTesto(archivio, testo.s, posizione), posizione, valore);
}

bool ValoreCampoNum(const RecArchivio* archivio, const REC_254& testo, int numero, double& valore) {
  return ValoreCampo(archivio, testo, NumCampoAttivo(archivio, numero), valore);
}

bool ValoreCampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione,
                         double& valore) {
  return ValoreDaCampo(archivio, CampoDaElemento(archivio, elemento, posizione), posizione, valore);
}

bool ValoreCampoElementoNum(const RecArchivio* archivio, const ELEM* elemento, int numero,
                            double& valore) {
  return ValoreCampoElemento(archivio, elemento, NumCampoAttivo(archivio, numero), valore);
}

// A missing field and a text that is not a number both give 0.0, the same as a stored zero; where
// the difference matters, ValoreCampo tells them apart by its result.
double NumeroCampo(const RecArchivio* archivio, const REC_254& testo, int posizione) {
  double valore = 0.0;
  return ValoreCampo(archivio, testo, posizione, valore) ? valore : 0.0;
}

double NumeroCampoNum(const RecArchivio* archivio, const REC_254& testo, int numero) {
  return NumeroCampo(archivio, testo, NumCampoAttivo(archivio, numero));
}

// Copies the field untrimmed. The caller's buffer must have room for LunghCampo bytes, and the
// result can be lower when the text ends inside the field, so only that many bytes may be used.
int ByteCampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione,
                      char* uscita) {
  const INF_CAMPI* campo = CampoLeggibile(archivio, posizione);
  if (campo == nullptr || elemento == nullptr) return 0;
  PrelevaPiuAvanti(elemento);
  return elemento->TestoMemorizzato().ByteParte(campo->InizioCampo - 1, campo->LunghCampo, uscita);
}

bool CampoElementoCorrisponde(const RecArchivio* archivio, const ELEM* elemento, int posizione,
                              const TestoCercato& cercato) {
  const INF_CAMPI* campo = CampoLeggibile(archivio, posizione);
  if (campo == nullptr || elemento == nullptr) return false;
  PrelevaPiuAvanti(elemento);
  QVarLengthArray<char, 512> byte(campo->LunghCampo);
  const int n = elemento->TestoMemorizzato().ByteParte(campo->InizioCampo - 1, campo->LunghCampo,
                                                       byte.data());
  // Compared whole, a field cut short by its text reads as padded with blanks.
  if (n < campo->LunghCampo) std::memset(byte.data() + n, ' ', std::size_t(campo->LunghCampo - n));
  return cercato.Corrisponde(byte.constData(), campo->LunghCampo);
}

bool TestoElementoContiene(const ELEM* elemento, const TestoCercatoNelRecord& cercato) {
  if (elemento == nullptr) return false;
  PrelevaPiuAvanti(elemento);
  return cercato.TrovatoIn(elemento->TestoMemorizzato());
}

QString LeggiNomeCampo(const RecArchivio* archivio, int posizione) {
  if (!PosizioneValida(archivio, posizione)) return {};
  return archivio->DatiCampi[posizione].NomeCampo;
}

QString LeggiNomeCampoNum(const RecArchivio* archivio, int numero) {
  return LeggiNomeCampo(archivio, NumCampoAttivo(archivio, numero));
}

QString LeggiHelpCampo(const RecArchivio* archivio, int posizione) {
  if (!PosizioneValida(archivio, posizione)) return {};
  return archivio->DatiCampi[posizione].LHELP;
}

// --- Writing.

void AdattaLunghezzaCampo(const RecArchivio* archivio, QString& valore, int posizione) {
  if (!PosizioneValida(archivio, posizione)) return;
  // An invalid position leaves the value untouched; a negative length counts as 0.
  valore = AllineaSinistra(valore, std::max(0, archivio->DatiCampi[posizione].LunghCampo));
}

// Replaces one field and leaves the characters around it where they are, which the fixed positions
// of all the other fields depend on. An invalid position or an unplaced field writes nothing.
void ScriviCampo(const RecArchivio* archivio, REC_254& testo, const QString& valore,
                 int posizione) {
  if (!PosizioneValida(archivio, posizione)) return;
  const INF_CAMPI& campo = archivio->DatiCampi[posizione];
  if (campo.InizioCampo < 1 || campo.LunghCampo < 0) return;
  // A text too short for the field is padded with blanks first, so that the value lands
  // at its own position and not at the end of the shorter text.
  // A second reference to the value: when it is the record's own text, the write below
  // works on a copy of the record and reads the value as it was.
  const QString sorgente = valore;
  const qsizetype fine = qsizetype(campo.InizioCampo) - 1 + campo.LunghCampo;
  // With InizioCampo 11 and LunghCampo 5 the record must reach 15 characters; one of 8 gets 7
  // blanks. It also ensures that the pointer writes below stay inside the text.
  if (testo.s.size() < fine) testo.s.append(QString(fine - testo.s.size(), QLatin1Char(' ')));
  // The value without its control characters and without the characters below 33 at its
  // ends (PulisciControlli), cut or padded with blanks to the field's length, written in
  // place over the field.
  const QChar* v = sorgente.constData();
  qsizetype primo = 0;
  qsizetype ultimo = sorgente.size();
  while (primo < ultimo && v[primo].unicode() < 33) ++primo;
  while (ultimo > primo && v[ultimo - 1].unicode() < 33) --ultimo;
  QChar* d = testo.s.data() + (campo.InizioCampo - 1);
  QChar* const fineCampo = d + campo.LunghCampo;
  // A control character inside the value is skipped without using up a place: "AB", a tab and "C"
  // in a field of 5 become "ABC" and two blanks. Characters beyond the field's end are dropped.
  for (qsizetype i = primo; i < ultimo && d < fineCampo; ++i)
    if (v[i].unicode() >= 32) *d++ = v[i];
  std::fill(d, fineCampo, QLatin1Char(' '));
}

void ScriviCampoNum(REC_254& testo, const QString& valore, const RecArchivio* archivio,
                    int numero) {
  ScriviCampo(archivio, testo, valore, NumCampoAttivo(archivio, numero));
}

// --- Other accessors.

void DescrizioneArticolo(const ELEM* elemento, QString& testo) {
  // Catalogue field 79 comes first; field 3 takes its place when the archive has no field 79 or
  // the article leaves it empty.
  testo = TestoCampoElementoNum(ArchivioArticoli, elemento, 79);
  if (NumCampoAttivo(ArchivioArticoli, 79) == 0 || testo.isEmpty())
    testo = TestoCampoElementoNum(ArchivioArticoli, elemento, 3);
}

int PosizioneCampoNome(const RecArchivio* archivio, const QString& nome) {
  if (archivio == nullptr) return 1;
  const QString cercato = nome.toUpper();
  const int arita = NumeroCampiDefiniti(archivio);
  for (int i = 1; i <= arita; ++i)
    if (archivio->DatiCampi[i].NomeCampo.toUpper() == cercato) return i;
  // Not found is one past the last field, unlike the 0 of PosizioneCampoPredefinito; the 1 for a
  // null archive is the same rule applied to no fields. Neither value passes PosizioneValida for
  // that archive.
  return archivio->Arita + 1;
}

// Tells whether any field is on page 7, the one CalcolaCampiAttivi hides without cost access; the
// current user's rights play no part here.
bool EsistePaginaCosti(const RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  const int arita = NumeroCampiDefiniti(archivio);
  for (int i = 1; i <= arita; ++i)
    if (archivio->DatiCampi[i].NumPgVis == 7) return true;
  return false;
}

// Positions count from 1, so 0 is never valid, and with b equal to 0 nothing is.
bool IndiceValido(int a, int b) {
  return 1 <= a && a <= b;
}

// Turns a catalogue number into a position, 0 when there is none. It does not look at the active
// flags, so hidden or switched-off fields are found too.
int NumCampoAttivo(const RecArchivio* archivio, int numero) {
  if (archivio == nullptr || numero < 1 || numero >= MaxNumeriCampo) return 0;
  const int posizione = archivio->DAT.CorrCampiDef3[numero];
  // The map may date from before a change of Arita: a stored 25 gives 0 once only 20 fields are
  // left, rather than a position past the end.
  return posizione >= 0 && posizione <= archivio->Arita ? posizione : 0;
}

}  // namespace qo
