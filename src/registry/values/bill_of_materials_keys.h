#pragma once

// The key file of the articles' bills of materials as the registries read it: "DbaseN_" + n +
// ".KEY" in the archives folder (n the articles registry's number), one 4-byte first-record
// number per key index, 99999999 for an article without a bill. The search window's "D. Base"
// filter asks it which articles have a bill; the bills themselves (the chained "DTT" and "dbd"
// files) are the warehouse's (warehouse/production/bill_of_materials_archive.h), which reads
// and writes the key file through these names and indexes.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace qo {

struct ELEM;

// The file of the articles' bills with that extension ("KEY", "DTT", "dbd").
QString NomeFileDistinta(const QString& estensione);
// The bills are linked to field 85 ("ID Distinta Base") of the articles: the setting is on, the
// articles registry is open and its field 85 is active.
bool DistintaSuCampoId();
// The KEY index of an article: its internal code, or, with the bills linked to field 85, the
// value of that field of its element (0, no bill, when the element is missing or the value is
// outside 1..99999998).
std::int64_t IndiceKeyDistintaElemento(std::int32_t codiceInterno, const ELEM* elemento);

// The KEY file read once, for walks that ask about many articles (the search window's filter,
// the stock update of a document).
class ChiaviDistinte {
 public:
  ChiaviDistinte();
  // The KEY record of the index names a bill.
  bool EsisteIndice(std::int64_t indice) const;

 private:
  QByteArray chiavi_;
};

}  // namespace qo
