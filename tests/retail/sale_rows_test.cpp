// The retail sale's rows as records (RigheVendita): insertion and deletion, the rows used, the
// column order with two columns on one position, the rows read as document rows with what the
// person is told; and the sale window's grid as their view: a record changed shows in its
// cell, a cell typed or pasted goes into its record, and the commands change the records.

#include "retail/sale/sale_rows.h"

#include "documents/store/document.h"
#include "platform/grid.h"
#include "registry/standard_registries_fixture.h"
#include "registry/tables/grid_helpers.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_commands.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_window.h"
#include "retail/sale_window_support.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "warehouse/goods_settings/row_commands.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

class RigheVenditaTest : public test::AmbienteTest {};

// With the standard registries and one article, VITE6.
class RigheVenditaArchivioTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite da 6"}});
    Ricarica(ArchivioArticoli);
  }
};

QString Descrizioni(const RigheVendita& righe, int ultima) {
  QStringList testi;
  for (int r = 1; r <= ultima; ++r) testi << righe.Campo(KvDescrizione, r);
  return testi.join(QLatin1Char('|'));
}

// Insert puts an empty row at the given one and pushes the rows down, the last one falling
// off; delete pulls the rows below up and leaves an empty row at the end. The count stays.
TEST_F(RigheVenditaTest, InsertAndDeleteShiftTheRowsAndKeepTheCount) {
  struct Caso {
    const char* nome;
    bool inserisci;
    int riga;
    const char* attese;  // descriptions of rows 1..5 after the command
  };
  const Caso casi[] = {
      {"insert at 2", true, 2, "a||b|c|"},
      {"insert at 1", true, 1, "|a|b|c|"},
      {"delete 1", false, 1, "b|c||e|"},
      {"delete 3", false, 3, "a|b||e|"},
      {"insert at row 0 does nothing", true, 0, "a|b|c||e"},
      {"delete beyond the rows does nothing", false, 6, "a|b|c||e"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigheVendita righe;
    righe.ImpostaNumeroRighe(6);  // row 0 and rows 1..5
    righe.ImpostaCampo(KvDescrizione, 1, QStringLiteral("a"));
    righe.ImpostaCampo(KvDescrizione, 2, QStringLiteral("b"));
    righe.ImpostaCampo(KvDescrizione, 3, QStringLiteral("c"));
    righe.ImpostaCampo(KvDescrizione, 5, QStringLiteral("e"));
    if (c.inserisci)
      righe.InserisciRiga(c.riga);
    else
      righe.CancellaRiga(c.riga);
    EXPECT_EQ(Descrizioni(righe, 5), QString::fromLatin1(c.attese));
    EXPECT_EQ(righe.NumeroRighe(), 6);
  }
}

// The rows used end at the last row with a code or a description; a row with only a quantity
// or a price is not one of them.
TEST_F(RigheVenditaTest, TheRowsUsedEndAtTheLastCodeOrDescription) {
  RigheVendita righe;
  righe.ImpostaNumeroRighe(10);
  EXPECT_EQ(righe.Usate(), 0);
  righe.ImpostaCampo(KvCodice, 2, QStringLiteral("VITE6"));
  righe.ImpostaCampo(KvQuantita, 7, QStringLiteral("3"));
  EXPECT_EQ(righe.Usate(), 2);
  righe.ImpostaCampo(KvDescrizione, 5, QStringLiteral("  "));
  EXPECT_EQ(righe.Usate(), 2);
  righe.ImpostaCampo(KvDescrizione, 5, QStringLiteral("Nota"));
  EXPECT_EQ(righe.Usate(), 5);
  righe.Svuota();
  EXPECT_EQ(righe.Usate(), 0);
  EXPECT_EQ(righe.NumeroRighe(), 10);
}

// With the custom order "BACD...", the description is at position 1 and the code at 2; the
// letters are the logical columns' (A the code, B the description). A position that two
// logical columns share holds one text, which both read.
TEST_F(RigheVenditaTest, TheColumnOrderPlacesTheFields) {
  RigheVendita righe;
  righe.ImpostaOrdine(
      ImpostaOrdineColonneVendita(true, QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXY")));
  righe.ImpostaNumeroRighe(3);
  EXPECT_EQ(righe.Col(KvCodice), 2);
  EXPECT_EQ(righe.Col(KvDescrizione), 1);
  EXPECT_EQ(righe.Col(ColVenditaCopia), ColVenditaCopia);
  righe.ImpostaCampo(KvCodice, 1, QStringLiteral("VITE6"));
  EXPECT_EQ(righe.Cella(2, 1), QStringLiteral("VITE6"));
  EXPECT_EQ(righe.Logica(2), int(KvCodice));
  EXPECT_EQ(righe.Logica(1), int(KvDescrizione));

  // Quantity and discount on one position: the text written last is the one both read.
  OrdineColonneVendita ordine = ImpostaOrdineColonneVendita(false, QString());
  ordine[KvSconto] = ordine[KvQuantita];  // both at position 3
  righe.ImpostaOrdine(ordine);
  righe.ImpostaCampo(KvQuantita, 1, QStringLiteral("2"));
  righe.ImpostaCampo(KvSconto, 1, QStringLiteral("10"));
  EXPECT_EQ(righe.Campo(KvQuantita, 1), QStringLiteral("10"));
  EXPECT_EQ(righe.Logica(3), int(KvSconto));
}

// Only a changed text is told, once, with its position; many changes at once are told as one
// change of every row.
TEST_F(RigheVenditaTest, ChangesAreToldOnceAndBulkChangesAsOne) {
  RigheVendita righe;
  righe.ImpostaNumeroRighe(5);
  QList<std::pair<int, int>> cella;
  int tutte = 0;
  QObject::connect(&righe, &RigheVendita::CellaCambiata, [&cella](int colonna, int riga) {
    cella.append({colonna, riga});
  });
  QObject::connect(&righe, &RigheVendita::RigheCambiate, [&tutte] { ++tutte; });
  righe.ImpostaCampo(KvPrezzo, 2, QStringLiteral("2,50"));
  righe.ImpostaCampo(KvPrezzo, 2, QStringLiteral("2,50"));
  ASSERT_EQ(cella.count(), 1);
  EXPECT_EQ(cella.at(0), std::make_pair(int(KvPrezzo), 2));
  // Outside the rows and at the titles' row: nothing.
  righe.ImpostaCampo(KvPrezzo, 0, QStringLiteral("x"));
  righe.ImpostaCampo(KvPrezzo, 5, QStringLiteral("x"));
  EXPECT_EQ(cella.count(), 1);
  EXPECT_EQ(righe.Campo(KvPrezzo, 5), QString());

  RigheDocumento lista;
  Rec_DettFatt2v a;
  a.DSCR = QStringLiteral("uno");
  lista.Accoda(a);
  righe.ImpostaDaDocumento(lista, {true}, [](const QString& c) { return c; });
  EXPECT_EQ(tutte, 1);
  EXPECT_EQ(cella.count(), 1);
  EXPECT_EQ(righe.NumeroRighe(), 1 + RigheLibereVendita);
  EXPECT_EQ(righe.Cella(ColVenditaCopia, 1), QStringLiteral("X"));
  EXPECT_EQ(righe.Campo(KvPrezzo, 2), QString());
}

// A document row shown in a row and read back: quantity 3, price 2,50, discount 10 % make an
// amount of 3 × 2,50 × 0,90 = 6,75; the "Copia" marks choose the rows read when one is marked;
// a number that cannot be read and a code that is no article's are handed back to be told.
TEST_F(RigheVenditaTest, RowsReadBackAsDocumentRows) {
  RigheVendita righe;
  Rec_DettFatt2v rec;
  rec.CodArt = QStringLiteral("VITE6");
  rec.DSCR = QStringLiteral("Vite M6");
  rec.QTA1 = 3;
  rec.PRZ = 2.5;
  rec.SC1 = 10;
  rec.IVA3 = 22;
  righe.ImpostaNumeroRighe(4);
  righe.ImpostaDaRecord(1, rec, [](const QString& c) { return c; });
  EXPECT_EQ(righe.Campo(KvQuantita, 1), QStringLiteral("3"));
  EXPECT_EQ(righe.Campo(KvSconto, 1), QStringLiteral("10"));
  EXPECT_EQ(righe.Campo(KvImporto, 1), QStringLiteral("6,75"));
  // A row beyond the count makes 100 more.
  righe.ImpostaDaRecord(5, rec, [](const QString& c) { return c; });
  EXPECT_EQ(righe.NumeroRighe(), 105);
  righe.ImpostaCampo(KvDescrizione, 5, QStringLiteral("Dado"));
  righe.ImpostaCampo(KvCodice, 5, QStringLiteral("NESSUNO"));
  righe.ImpostaCampo(KvQuantita, 5, QStringLiteral("tre"));

  const auto articolo = [](const QString& codice) { return codice == QLatin1String("VITE6"); };
  const auto costo = [](const QString& c) { return c; };
  LetturaRigheVendita tutte = righe.InRighe(true, costo, articolo);
  ASSERT_EQ(tutte.righe.Conta(), 5);
  EXPECT_EQ(tutte.copia, QList<bool>({false, false, false, false, false}));
  EXPECT_EQ(tutte.sconosciuti, QStringLiteral("-NESSUNO"));
  EXPECT_TRUE(tutte.errore);
  const Rec_DettFatt2v& prima = tutte.righe.begin()->REC;
  EXPECT_EQ(prima.CodArt, QStringLiteral("VITE6"));
  EXPECT_DOUBLE_EQ(prima.QTA1, 3);
  EXPECT_DOUBLE_EQ(prima.PRZ, 2.5);
  EXPECT_DOUBLE_EQ(prima.SC1, 10);

  righe.ImpostaCella(ColVenditaCopia, 1, QStringLiteral("X"));
  LetturaRigheVendita marcate = righe.InRighe(true, costo, articolo);
  ASSERT_EQ(marcate.righe.Conta(), 1);
  EXPECT_EQ(marcate.copia, QList<bool>({true}));
  EXPECT_TRUE(marcate.sconosciuti.isEmpty());
  EXPECT_FALSE(marcate.errore);
  // Without soloMarcate every row is read, each with its mark.
  EXPECT_EQ(righe.InRighe(false, costo, articolo).copia,
            QList<bool>({true, false, false, false, false}));
}

// A typed cell completed over the rows by the completion every editable grid uses, with first
// data row 1: "+" below row 1 takes the row above; "++n" (every "++" removed, digits left, none
// counting as 0) takes row n when the row exists, row 0 being the titles' row; anything else
// loses its control characters and the blanks at both ends.
TEST_F(RigheVenditaTest, APlusCopiesTheRowAboveAndADoublePlusTheNumberedRow) {
  struct Caso {
    const char* nome;
    int riga;
    QString digitato;
    QString atteso;
  };
  const QString tab = QStringLiteral("\t");
  const Caso casi[] = {
      {"+ copies the row above", 3, QStringLiteral("+"), QStringLiteral("due")},
      {"+ on the first row is kept", 1, QStringLiteral("+"), QStringLiteral("+")},
      {"++2 copies row 2", 4, QStringLiteral("++2"), QStringLiteral("due")},
      {"++ alone takes the title", 4, QStringLiteral("++"), QStringLiteral("Titolo")},
      {"every ++ is removed", 4, QStringLiteral("++1++"), QStringLiteral("uno")},
      {"++ and letters stay as typed", 4, QStringLiteral("++x"), QStringLiteral("++x")},
      {"a row beyond the rows leaves the text", 4, QStringLiteral("++6"), QStringLiteral("++6")},
      {"ten digits leave the text", 4, QStringLiteral("++0000000001"),
       QStringLiteral("++0000000001")},
      {"nine digits are a row number", 4, QStringLiteral("++000000001"), QStringLiteral("uno")},
      {"+ with blanks is a text", 3, QStringLiteral(" + "), QStringLiteral("+")},
      {"control characters and blanks go", 4, QStringLiteral("  a") + tab + QStringLiteral("b \r"),
       QStringLiteral("ab")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigheVendita righe;
    righe.ImpostaNumeroRighe(6);  // row 0 and rows 1..5
    righe.ImpostaCampo(KvDescrizione, 1, QStringLiteral("uno"));
    righe.ImpostaCampo(KvDescrizione, 2, QStringLiteral("due"));
    righe.ImpostaCampo(KvDescrizione, c.riga, c.digitato);
    std::array<QString, NumColonneVendita> titoli;
    titoli[std::size_t(righe.Col(KvDescrizione))] = QStringLiteral("Titolo");
    RigheConTitoliVendita conTitoli(righe, titoli);
    CompletaCellaIndicata(conTitoli, righe.Col(KvDescrizione), c.riga, 1);
    EXPECT_EQ(righe.Campo(KvDescrizione, c.riga), c.atteso);
  }
}

// Rows whose code is no article's are marked "New", which column 0 shows in place of the row's
// number; a blank code is never new. The marks go when the rows are renumbered (a row inserted
// or deleted, the rows emptied or replaced) and stay when the rows only grow; a changed mark is
// told at position 0.
TEST_F(RigheVenditaArchivioTest, UnknownCodesAreMarkedNewUntilTheRowsAreRenumbered) {
  // The rows marked by the routine the goods loading grid is marked with: only VITE6 is an
  // article; nothing is created.
  const auto segna = [](RigheVendita& righe) {
    return CreaArticoliNuoviRighe(
        righe, righe.Usate(), [&righe](int r) { return righe.Campo(KvCodice, r); }, false,
        [](int r) { ADD_FAILURE() << "row " << r << " created"; });
  };
  const auto prepara = [&](RigheVendita& righe) {
    righe.ImpostaNumeroRighe(8);
    righe.ImpostaCampo(KvCodice, 1, QStringLiteral("VITE6"));
    righe.ImpostaCampo(KvCodice, 2, QStringLiteral(" NONCE "));
    righe.ImpostaCampo(KvDescrizione, 3, QStringLiteral("nota senza codice"));
    righe.ImpostaCampo(KvCodice, 4, QStringLiteral("ALTRO"));
    return segna(righe);
  };
  {
    RigheVendita righe;
    QList<std::pair<int, int>> cella;
    QObject::connect(&righe, &RigheVendita::CellaCambiata, [&cella](int colonna, int riga) {
      if (colonna == 0) cella.append({colonna, riga});
    });
    EXPECT_EQ(prepara(righe), 2);
    EXPECT_EQ(cella, (QList<std::pair<int, int>>{{0, 2}, {0, 4}}));
    QStringList colonna0;
    for (int r = 0; r <= 5; ++r) colonna0 << righe.TestoNumeroRiga(r);
    EXPECT_EQ(colonna0.join(QLatin1Char('|')), QStringLiteral("|1|New|3|New|5"));
    // A code now found: its mark goes at the next check.
    righe.ImpostaCampo(KvCodice, 4, QStringLiteral("VITE6"));
    EXPECT_EQ(segna(righe), 1);
    EXPECT_FALSE(righe.Nuova(4));
    righe.ImpostaNumeroRighe(20);
    EXPECT_TRUE(righe.Nuova(2));
  }
  struct Caso {
    const char* nome;
    std::function<void(RigheVendita&)> azione;
  };
  const Caso casi[] = {
      {"insert", [](RigheVendita& r) { r.InserisciRiga(1); }},
      {"delete", [](RigheVendita& r) { r.CancellaRiga(5); }},
      {"empty", [](RigheVendita& r) { r.Svuota(); }},
      {"replace",
       [](RigheVendita& r) { r.ImpostaDaDocumento({}, {}, [](const QString& c) { return c; }); }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigheVendita righe;
    ASSERT_EQ(prepara(righe), 2);
    c.azione(righe);
    for (int r = 1; r < righe.NumeroRighe(); ++r) EXPECT_FALSE(righe.Nuova(r)) << r;
  }
}

// Enter with a column marked by "Digita fino a": the next column, or from the marked column,
// the last column or a mark on column 1 the first column of the next row (the last row stays
// the last); from the code after an article put in without description typing, as from the
// description when the mark lies at the quantity or beyond.
TEST_F(RigheVenditaTest, EnterGoesToTheNextColumnOrTheNextRowAtTheMark) {
  RigheVendita righe;
  righe.ImpostaNumeroRighe(10);
  struct Caso {
    const char* nome;
    int finoA, salto, colonna, riga;
    CellaCursoreVendita attesa;
  };
  const Caso casi[] = {
      {"next column", 5, 0, 3, 2, {2, 4}},
      {"the marked column ends the row", 5, 0, 5, 2, {3, 1}},
      {"the last column ends the row", 30, 0, 28, 2, {3, 1}},
      {"a mark on column 1", 1, 0, 3, 2, {3, 1}},
      {"the last row stays", 5, 0, 5, 9, {9, 1}},
      {"from the code, the description skipped", 5, 2, 1, 2, {2, 3}},
      {"from the code, no skip", 5, 1, 1, 2, {2, 2}},
      {"a mark before the quantity skips nothing", 2, 2, 1, 2, {2, 2}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(CellaDopoInvioVendita(righe, c.finoA, c.salto, c.colonna, c.riga), c.attesa);
  }
}

class VistaRigheVenditaTest : public test::RegistriStandardTest {
 protected:
  void Apri(const std::function<void(FinestraVendita&)>& azione) {
    test::ApriVenditaCon(true, [azione](FinestraVendita& f) {
      azione(f);
      test::EsciDallaVendita(f);
    });
  }
};

// The grid is the rows' view: a record changed shows in its cell, a cell the person types goes
// into its record, a paste past the last row makes rows of the sale, and the row commands
// change the records, which the grid then shows with its numbers.
TEST_F(VistaRigheVenditaTest, TheGridShowsTheRecordsAndHandsBackWhatIsTyped) {
  Apri([](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    RigheVendita& righe = f.Righe();
    EXPECT_EQ(righe.NumeroRighe(), g.rowCount());

    righe.ImpostaCampo(KvDescrizione, 1, QStringLiteral("uno"));
    EXPECT_EQ(g.Cella(f.Col(KvDescrizione), 1), QStringLiteral("uno"));
    g.ImpostaCella(f.Col(KvDescrizione), 2, QStringLiteral("due"));
    EXPECT_EQ(righe.Campo(KvDescrizione, 2), QStringLiteral("due"));
    EXPECT_EQ(ContaRigheUsate(f), 2);

    g.setCurrentCell(1, f.Col(KvDescrizione));
    CancellaRigaVendita(f);
    EXPECT_EQ(righe.Campo(KvDescrizione, 1), QStringLiteral("due"));
    EXPECT_EQ(g.Cella(f.Col(KvDescrizione), 1), QStringLiteral("due"));
    EXPECT_EQ(g.Cella(f.Col(KvDescrizione), 2), QString());
    EXPECT_EQ(g.Cella(0, 1), QStringLiteral("1"));

    InserisciRigaVendita(f);
    EXPECT_EQ(righe.Campo(KvDescrizione, 2), QStringLiteral("due"));
    EXPECT_EQ(g.Cella(f.Col(KvDescrizione), 2), QStringLiteral("due"));
    EXPECT_EQ(g.Cella(f.Col(KvDescrizione), 1), QString());

    // Two lines pasted on the last row: the grid grows by one, and so do the rows.
    const int ultima = g.rowCount() - 1;
    g.setCurrentCell(ultima, f.Col(KvDescrizione));
    g.IncollaTesto(QStringLiteral("tre\nquattro\n"));
    EXPECT_EQ(righe.NumeroRighe(), ultima + 2);
    EXPECT_EQ(righe.Campo(KvDescrizione, ultima + 1), QStringLiteral("quattro"));
    EXPECT_EQ(ContaRigheUsate(f), ultima + 1);

    AzzeraRigheVendita(f);
    EXPECT_EQ(ContaRigheUsate(f), 0);
    EXPECT_EQ(g.Cella(f.Col(KvDescrizione), 2), QString());
  });
}

}  // namespace
}  // namespace qo
