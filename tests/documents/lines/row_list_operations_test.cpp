// The rows editor's list operations worked on a document built in the test, with no grid:
// inserting and deleting a row, swapping rows, moving a block of rows, "Cancella righe con"
// and the warehouses from a list. The rows expected are worked out by hand; "_" is an empty
// row.

#include "document_lines/editor/row_list_operations.h"
#include "documents/store/document.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {
namespace {

// Rows with these codes ("_" an empty row), each with a description "D" + code and a quantity
// of its position, so that a row's other fields are seen to move with its code.
Documento DocumentoConRigheLista(const QStringList& codici) {
  Documento doc;
  int n = 0;
  for (const QString& codice : codici) {
    ++n;
    Rec_DettFatt2v rec;
    if (codice != QLatin1String("_")) {
      rec.CodArt = codice;
      rec.DSCR = QStringLiteral("D") + codice;
      rec.QTA1 = n;
    }
    doc.Righe.Accoda(rec);
  }
  return doc;
}

// The codes of the rows ("_" for a row with neither code nor description), after checking that
// each coded row kept its description and the list's links run both ways.
QStringList CodiciRigheLista(const Documento& doc) {
  QStringList codici;
  const ARTC* prima = nullptr;
  for (const ARTC& r : doc.Righe) {
    EXPECT_EQ(r.Paprec, prima);
    prima = &r;
    if (r.REC.CodArt.isEmpty() && r.REC.DSCR.isEmpty()) {
      EXPECT_EQ(r.REC, Rec_DettFatt2v()) << "an empty row holds nothing";
      codici << QStringLiteral("_");
      continue;
    }
    EXPECT_EQ(r.REC.DSCR, QStringLiteral("D") + r.REC.CodArt);
    codici << r.REC.CodArt;
  }
  EXPECT_EQ(doc.Righe.Coda, prima);
  return codici;
}

TEST(OperazioniListaRighe, InsertingAndDeletingARow) {
  struct Caso {
    const char* nome;
    QStringList righe;
    bool inserisci;
    int riga;
    bool fatto;
    QStringList attese;
  };
  const Caso casi[] = {
      {"insert in the middle", {"A", "B", "C"}, true, 2, true, {"A", "_", "B", "C"}},
      {"insert on the last row", {"A", "B", "C"}, true, 3, true, {"A", "B", "_", "C"}},
      {"insert on row 1", {"A", "B"}, true, 1, true, {"_", "A", "B"}},
      {"insert below the rows", {"A", "B"}, true, 3, false, {"A", "B"}},
      {"insert on row 0", {"A", "B"}, true, 0, false, {"A", "B"}},
      {"delete in the middle", {"A", "B", "C"}, false, 2, true, {"A", "C"}},
      {"delete the last row", {"A", "B", "C"}, false, 3, true, {"A", "B"}},
      {"delete the only row", {"A"}, false, 1, true, {}},
      {"delete below the rows", {"A", "B"}, false, 3, false, {"A", "B"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Documento doc = DocumentoConRigheLista(c.righe);
    const bool fatto =
        c.inserisci ? InserisciRigaDocumento(doc, c.riga) : EliminaRigaDocumento(doc, c.riga);
    EXPECT_EQ(fatto, c.fatto);
    EXPECT_EQ(CodiciRigheLista(doc), c.attese);
    EXPECT_EQ(doc.Righe.Conta(), c.attese.size());
  }
}

TEST(OperazioniListaRighe, SwappingARowWithTheNext) {
  struct Caso {
    const char* nome;
    int riga;
    QStringList attese;
  };
  const Caso casi[] = {
      {"first and second", 1, {"B", "A", "C"}},
      {"second and last", 2, {"A", "C", "B"}},
      // The empty row below the document comes up in the last row's place.
      {"the last row and the empty row below it", 3, {"A", "B", "_", "C"}},
      {"two rows below the document", 4, {"A", "B", "C"}},
      {"row 0", 0, {"A", "B", "C"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Documento doc = DocumentoConRigheLista({"A", "B", "C"});
    ScambiaRigheDocumento(doc, c.riga);
    EXPECT_EQ(CodiciRigheLista(doc), c.attese);
  }
}

TEST(OperazioniListaRighe, MovingABlockOfRows) {
  struct Caso {
    const char* nome;
    QStringList righe;
    int riga;
    int blocco;
    bool giu;
    int ultima;
    QStringList attese;
  };
  const QStringList sette = {"R1", "R2", "R3", "R4", "R5", "R6", "R7"};
  const Caso casi[] = {
      // Rows 3-5 go to 4-6; row 6 comes up to row 3.
      {"3 rows down from row 5",
       sette,
       5,
       3,
       true,
       100,
       {"R1", "R2", "R6", "R3", "R4", "R5", "R7"}},
      // The block is rows 1-2; row 1 cannot go up, so rows 1 and 2 change places.
      {"3 rows up from row 2", sette, 2, 3, false, 100, {"R2", "R1", "R3", "R4", "R5", "R6", "R7"}},
      // Rows 4-5 go to 3-4; row 3 goes down to row 5.
      {"2 rows up from row 5", sette, 5, 2, false, 100, {"R1", "R2", "R4", "R5", "R3", "R6", "R7"}},
      {"1 row down from row 1", sette, 1, 1, true, 100, {"R2", "R1", "R3", "R4", "R5", "R6", "R7"}},
      // Rows 2-3 go to 3-4: the empty row 4 below the document comes up to row 2.
      {"2 rows down from the last row", {"A", "B", "C"}, 3, 2, true, 100, {"A", "_", "B", "C"}},
      // Rows 3-5 (C and two empty rows) go to 2-4; B goes down to row 5.
      {"3 rows up from below the document",
       {"A", "B", "C"},
       5,
       3,
       false,
       100,
       {"A", "C", "_", "_", "B"}},
      // Row 3 is the last a row may reach: the block's last row stays, the one above it
      // takes the place below it.
      {"down against the last row", {"A", "B", "C"}, 3, 2, true, 3, {"A", "C", "B"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Documento doc = DocumentoConRigheLista(c.righe);
    SpostaBloccoRighe(doc, c.riga, c.blocco, c.giu, c.ultima);
    EXPECT_EQ(CodiciRigheLista(doc), c.attese);
  }
}

TEST(OperazioniListaRighe, MovedRowsKeepTheirOtherFields) {
  Documento doc = DocumentoConRigheLista({"A", "B", "C"});
  SpostaBloccoRighe(doc, 2, 2, true, 100);
  // A (quantity 1) and B (quantity 2) went one row down.
  std::vector<double> quantita;
  for (const ARTC& r : doc.Righe) quantita.push_back(r.REC.QTA1);
  EXPECT_EQ(quantita, (std::vector<double>{3, 1, 2}));
}

TEST(OperazioniListaRighe, DeletingTheRowsWithAnEqualCell) {
  struct Caso {
    const char* nome;
    QStringList righe;
    QStringList testi;
    QString valore;
    int cancellate;
    QStringList attese;
  };
  const Caso casi[] = {
      // The unit "pz" also matches "PZ " and " Pz".
      {"case and blanks ignored",
       {"A", "B", "C", "D"},
       {"pz", "PZ ", "kg", " Pz"},
       QStringLiteral("pz"),
       3,
       {"C"}},
      // The empty row between is not counted but goes with the gaps.
      {"the gaps closed",
       {"A", "_", "B", "C"},
       {"x", "", "y", "x"},
       QStringLiteral(" X"),
       2,
       {"B"}},
      {"an empty cell: the empty row is not counted",
       {"A", "_", "B"},
       {"", "", "u"},
       QString(),
       1,
       {"B"}},
      // Rows past the texts given compare as empty cells.
      {"texts missing", {"A", "B", "C"}, {"u"}, QString(), 2, {"A"}},
      {"nothing equal: nothing changes",
       {"A", "_", "B"},
       {"u", "", "v"},
       QStringLiteral("w"),
       0,
       {"A", "_", "B"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Documento doc = DocumentoConRigheLista(c.righe);
    EXPECT_EQ(CancellaRigheConTesto(doc, c.testi, c.valore), c.cancellate);
    EXPECT_EQ(CodiciRigheLista(doc), c.attese);
  }
}

TEST(OperazioniListaRighe, GroupingMergesRowsOfOneArticleAtOnePrice) {
  Documento doc;
  const struct {
    const char* codice;
    double qta;
    double prezzo;
  } righe[] = {{"VITE6", 2, 1.5}, {"DADO", 1, 0.5}, {"VITE6", 3, 1.5}, {"VITE6", 4, 1.7}};
  for (const auto& r : righe) {
    Rec_DettFatt2v rec;
    rec.CodArt = QString::fromLatin1(r.codice);
    rec.DSCR = QStringLiteral("D");
    rec.QTA1 = r.qta;
    rec.PRZ = r.prezzo;
    doc.Righe.Accoda(rec);
  }
  RaggruppaRigheDocumento(doc, true, false, 0, 0);
  // 2 + 3 at 1.50 merged in the first row's place; the row at 1.70 stays apart.
  QStringList esito;
  for (const ARTC& r : doc.Righe)
    esito << r.REC.CodArt + QLatin1Char(' ') + QString::number(r.REC.QTA1) + QLatin1Char('@') +
                 QString::number(r.REC.PRZ);
  EXPECT_EQ(esito, (QStringList{"VITE6 5@1.5", "DADO 1@0.5", "VITE6 4@1.7"}));
}

TEST(OperazioniListaRighe, WarehousesFromTheListInRowOrder) {
  Documento doc = DocumentoConRigheLista({"A", "B", "C"});
  doc.Righe.Coda->REC.CodProd3 = 7;
  DistribuisciMagazziniRighe(doc, QStringLiteral("2|5|"));
  std::vector<int> magazzini;
  for (const ARTC& r : doc.Righe) magazzini.push_back(r.REC.CodProd3);
  // The third row is past the list's end: no warehouse.
  EXPECT_EQ(magazzini, (std::vector<int>{2, 5, 0}));
}

}  // namespace
}  // namespace qo
