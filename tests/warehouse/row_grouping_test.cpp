// Merging equal rows of a document (RaggruppaRighe), worked out by hand.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"
#include "warehouse/document_stock_services.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

void Riga(RigheDocumento& righe, const char* codice, const char* descrizione, double qta,
          double prezzo) {
  Rec_DettFatt2v r;
  r.CodArt = QString::fromLatin1(codice);
  r.DSCR = QString::fromLatin1(descrizione);
  r.QTA1 = qta;
  r.PRZ = prezzo;
  righe.Accoda(r);
}

QStringList Contenuto(const RigheDocumento& righe) {
  QStringList l;
  for (const ARTC& r : righe)
    l << r.REC.CodArt + QLatin1Char(':') + QString::number(r.REC.QTA1) + QLatin1Char('@') +
             QString::number(r.REC.PRZ);
  return l;
}

TEST(RaggruppaRighe, KeepingPricesMergesOnlyRowsAtTheSamePrice) {
  RaggruppaQtaZeroOk = false;
  RigheDocumento righe;
  Riga(righe, "VITE6", "Vite", 2, 1.5);
  Riga(righe, "DADO", "Dado", 1, 0.5);
  Riga(righe, "VITE6", "Vite", 3, 1.5);
  Riga(righe, "VITE6", "Vite", 4, 1.7);
  EXPECT_TRUE(RaggruppaRighe(righe, true, false, 0, 0));
  EXPECT_EQ(Contenuto(righe), (QStringList{"VITE6:5@1.5", "DADO:1@0.5", "VITE6:4@1.7"}));
  EXPECT_FALSE(RaggruppaRighe(righe, true, false, 0, 0));
}

TEST(RaggruppaRighe, AveragePricesPrefixesAndOrder) {
  RaggruppaQtaZeroOk = false;
  RigheDocumento righe;
  Riga(righe, "", "Nota iniziale", 0, 0);
  Riga(righe, "VITE6-A", "Vite", 2, 1.0);
  Riga(righe, "VITE6-B", "Vite", 2, 2.0);
  Riga(righe, "", "Trasporto", 1, 10.0);
  Riga(righe, "BULLONE", "", 1, 3.0);
  // Without keeping prices the merged row costs (2 x 1 + 2 x 2) / 4 = 1.5; codes are compared
  // on their first 5 characters; order 3 puts the rows without code last and drops the row
  // without description.
  EXPECT_TRUE(RaggruppaRighe(righe, false, false, 3, 5));
  EXPECT_EQ(Contenuto(righe), (QStringList{"VITE6-A:4@1.5", ":0@0", ":1@10"}));
}

}  // namespace
}  // namespace qo
