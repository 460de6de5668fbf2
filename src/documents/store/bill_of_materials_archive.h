#pragma once

// The bills of materials ("Distinta Base"): the standard bill of an article, reached through
// the file "DbaseN_" + n + ".KEY" (one first-record number per key index) and stored as a
// chain in "DbaseN_" + n + ".DTT"; the bill of a document row, stored as a chain in
// "DbaseN_" + n + ".dbd" and reached through the row's nRecDbase. Both chained files have
// 300-byte records, record 0 the header:
//   0 next record (99999999 last; in the header the head of the free chain), 4 the
//   component's article internal code (99999999 none), 8 the product's internal code
//   (99999999 in the header and free records), 12 status "N"/"V", 13 Qta, 21 Sfrido,
//   29 Costo (doubles), 37 8 reserved bytes, 45 TipoPdp, 46 text length, 47 the text (216
//   bytes: code~unit~formula~, Windows-1252), 263 37 reserved bytes.
// The files are read by the warehouse (production, stock update, the bill editor), by the print
// of a document's rows (the components of a row's bill) and by the registries (which articles
// have a bill): the archive sits with the document store, below its readers.

#include "registry/values/bill_of_materials_keys.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace qo {

struct ARTC;
struct ELEM;
class RigheDocumento;

constexpr int DimRecDistinta = 300;
constexpr int SlotDistinte = 108;

// One component of a bill.
struct RecArtcDbase2v {
  QString CodArt;
  QString UM3;
  QString Formula3;
  double Qta = 0.0;
  double Sfrido = 0.0;  // waste, percent
  double Costo = 0.0;
  double Numero = 0.0;  // not stored
  std::uint8_t TipoPdp = 0;
};

// One node of the component list.
struct ArtcDbase {
  RecArtcDbase2v Rec;
  ELEM* PArtc = nullptr;     // the component's article, or none
  double Importo = 0.0;      // a working amount of the callers
  std::int32_t CodComp = 0;  // the product code read from the record
};

// The one component list of the loads and saves, and the product code of the last record
// any load read.
extern std::vector<ArtcDbase> ListaDistinta;
extern std::int32_t UltimoProdottoDistinta;

// NomeFileDistinta, the KEY index of an element and the KEY file read once (ChiaviDistinte):
// registry/values/bill_of_materials_keys.h.
inline QString EstensioneDistintaDoc() {
  return QStringLiteral("dbd");
}
// The KEY index of an article: its internal code, or, with the bills linked to field 85
// ("ID Distinta Base") and that field active, the field's value of its element (0 when the
// element is missing or the value outside 1..99999998: no bill).
std::int64_t IndiceKeyDistinta(std::int32_t codiceInterno);
std::int32_t LeggiKeyDistinta(const QString& percorsoKey, std::int32_t codiceInterno, bool avvisa);
bool ScriviKeyDistinta(const QString& percorsoKey, std::int32_t codiceInterno,
                       std::int32_t primoRecord);
bool EsisteDistinta(std::int32_t codiceInterno);

// --- The stored component.
QString ComponiTestoComponente(const RecArtcDbase2v& c);
// The 300-byte record of a component (next 99999999, status "N").
QByteArray CodificaComponente(const RecArtcDbase2v& c, std::int32_t codiceArticolo,
                              std::int32_t prodotto);
RecArtcDbase2v DecodificaComponente(const QByteArray& record);
void AzzeraComponente(RecArtcDbase2v& c);
// The header record of a new file, and a free record.
QByteArray TestataDistinta();

// --- The list.
void SvuotaListaDistinta();
void PulisciListaDistinta();
// Fills the list from a chain (a negative start taken by its value); false when the chain
// was damaged (reported; the list holds what was read).
bool CaricaListaDistinta(std::int64_t inizio, const QString& percorso);
bool CaricaDistintaCodice(std::int32_t codiceInterno, bool avvisa);
bool CaricaDistintaDoc(std::int64_t inizio);
// The row's own bill (a valid nRecDbase), else its article's, else an empty list.
bool CaricaDistintaArticolo(ARTC& riga);
// Writes the list as the chain of riferimento (in/out) with the product code; true when the
// reference changed. ok is false when the write failed (reported; the reference kept).
bool SalvaListaDistinta(std::int32_t& riferimento, const QString& percorso, std::int32_t prodotto,
                        bool* ok = nullptr);
// The article's bill into the DTT file and its KEY record. False, with a message, when the
// product's key index is 0 (no KEY record could reach the bill) or a write failed.
bool SalvaDistintaArticolo(std::int32_t codiceInterno);
bool SalvaDistintaDoc(std::int32_t& riferimento, std::int32_t prodotto);
// Gives every row whose bill-of-materials link is negative a copy of its bill.
void DuplicaDistinteRighe(RigheDocumento& righe);
// The article of the first component of the row's bill (CaricaDistintaArticolo) whose print
// kind is tipoPdp; null when there is none or it has no article. The list holds the row's bill
// afterwards.
const ELEM* ArticoloComponenteDistinta(ARTC& riga, int tipoPdp);

// Quantity formulas are not evaluated: no text is a formula.
inline bool ControllaFormula(const QString&) {
  return false;
}

void AzzeraStatoDistinte();

}  // namespace qo
