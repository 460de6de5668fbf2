// A document's rows are a chain of records of the rows file, each naming the next. Read, the
// chain is followed to its end; a chain that comes back to a record it already passed is cut
// there: the rows before the repeat are read, the read says where it turned, and the last row
// read ends the chain on the file from then on. The chains below take every shape a chain can
// take on the file: rising record by record, rising with gaps, and going back.

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/store_files.h"
#include "documents/store_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

class CatenaRigheTest : public test::ArchivioDocTest {};

struct CasoCatena {
  const char* nome;
  // The next record of each of the five records 0..4 (the rows "R0".."R4"); -1 ends the chain.
  std::vector<int> successivo;
  std::vector<QString> righeLette;  // the rows read, in order
  int recordDellaSvolta;            // where the chain comes back on itself; -1 when it does not
  int ultimoLetto;                  // the record that ends the chain afterwards
};

TEST_F(CatenaRigheTest, UnaCatenaCheTornaSuSeStessaETagliataDoveTorna) {
  const std::vector<CasoCatena> casi = {
      {"in fila fino alla fine", {1, 2, 3, 4, -1}, {"R0", "R1", "R2", "R3", "R4"}, -1, 4},
      {"in fila, poi di nuovo al primo", {1, 2, 3, 4, 0}, {"R0", "R1", "R2", "R3", "R4"}, 0, 4},
      {"in fila, poi di nuovo in mezzo", {1, 2, 3, 1, -1}, {"R0", "R1", "R2", "R3"}, 1, 3},
      {"avanti a salti, poi su uno saltato e uno letto",
       {2, 0, 4, -1, 1},
       {"R0", "R2", "R4", "R1"},
       0,
       1},
      {"avanti a salti, poi di nuovo su uno letto", {2, -1, 4, -1, 2}, {"R0", "R2", "R4"}, 2, 4},
      {"indietro, poi di nuovo su uno letto", {3, 4, -1, 1, 3}, {"R0", "R3", "R1", "R4"}, 3, 4},
      {"indietro fino alla fine", {3, 2, -1, 1, -1}, {"R0", "R3", "R1", "R2"}, -1, 2},
  };
  for (const CasoCatena& caso : casi) {
    SCOPED_TRACE(caso.nome);
    const QString dtt = NomeFileDoc(test::DocArchivio(), QStringLiteral("DTT"), false);
    QFile::remove(dtt);
    // Five rows of one document written straight into records 0..4, linked as the case says.
    platform::FileDati f;
    ASSERT_TRUE(f.Apri(dtt, platform::FileDati::Modo::Crea));
    for (int i = 0; i < 5; ++i) {
      FileRec_DettFatt2v riga;
      riga.NREC_SUCC =
          caso.successivo[std::size_t(i)] < 0 ? NessunRecordDoc : caso.successivo[std::size_t(i)];
      riga.NumDoc = 7;
      riga.Stato3 = 'N';
      riga.REC_F.CodArt = QStringLiteral("R%1").arg(i);
      riga.REC_F.QTA1 = i;
      ASSERT_TRUE(ScriviDettaglioRec(f, i, riga, NomeFileStringheDoc(test::DocArchivio(), false)));
    }
    ASSERT_TRUE(f.Chiudi());

    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Numero = 7;
    d.Chiave.NumDocu = 7;
    d.Chiave.REC.NUMRECDETT3 = 0;
    const QString errore = LeggiDettaglioDocumento(d, false, false, false);
    std::vector<QString> lette;
    for (const ARTC& r : d.Righe) lette.push_back(r.REC.CodArt);
    EXPECT_EQ(lette, caso.righeLette);
    if (caso.recordDellaSvolta < 0)
      EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    else
      EXPECT_EQ(
          errore,
          QStringLiteral("Doc. 7 dettaglio in ciclo al record %1").arg(caso.recordDellaSvolta));

    // Afterwards the last row read ends the chain on the file.
    ASSERT_TRUE(f.Apri(dtt, platform::FileDati::Modo::Lettura));
    FileRec_DettFatt2v ultima;
    ASSERT_TRUE(LeggiDettaglioDoc(f, caso.ultimoLetto, NomeFileStringheDoc(test::DocArchivio(), false), ultima));
    EXPECT_EQ(ultima.NREC_SUCC, NessunRecordDoc);
    f.Chiudi();
  }
}

}  // namespace
}  // namespace qo
