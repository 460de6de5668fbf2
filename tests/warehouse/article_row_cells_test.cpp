// What an article puts into the rows of the retail sale window and the goods loading window
// through their one shared set of routines: the further description lines, the discount by
// quantity thresholds, the texts of a row that a new article takes, and the article the record
// editor added. The expected values follow the windows' own rules, worked out by hand.

#include "warehouse/goods_settings/article_row_cells.h"

#include "registry/archive/archive_context.h"
#include "registry/standard_registries_fixture.h"

#include <QHash>

#include <gtest/gtest.h>

namespace qo {
namespace {

class RigheArticoloTest : public test::RegistriStandardTest {
 protected:
  // The standard number of the articles field at a position (0 for none).
  static int NumeroAllaPosizione(int posizione) {
    for (int numero = 1; numero < MaxNumeriCampo; ++numero)
      if (NumCampoAttivo(ArchivioArticoli, numero) == posizione) return numero;
    return 0;
  }
  // The record text of the article with the code.
  static QString Chiave(const char* codice) {
    for (const ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
      if (LeggiCampoNumPulito(ArchivioArticoli, REC_254{TestoElemento(e)}, 1) ==
          QLatin1String(codice))
        return TestoElemento(e);
    ADD_FAILURE() << codice;
    return {};
  }
};

// With n description lines kept by the registry, the lines after the first are the fields at
// the n - 1 positions after the description, up to the first blank one.
TEST_F(RigheArticoloTest, FurtherDescriptionLinesStopAtTheFirstBlankOrAtTheRegistrysCount) {
  RecArchivio* a = ArchivioArticoli;
  const int descrizione = NumCampoAttivo(a, 3);
  const int seconda = NumeroAllaPosizione(descrizione + 1);
  const int terza = NumeroAllaPosizione(descrizione + 2);
  ASSERT_GT(seconda, 0);
  ASSERT_GT(terza, 0);
  Aggiungi(a, {{1, "TRE"}, {3, "Riga uno"}, {seconda, "Due"}, {terza, "Tre"}});
  Aggiungi(a, {{1, "BUCO"}, {3, "Riga uno"}, {terza, "Tre"}});
  Ricarica(a);
  struct Caso {
    const char* nome;
    int righe;
    const char* codice;
    QStringList attese;
  };
  const Caso casi[] = {
      {"one line kept", 1, "TRE", {}},
      {"three lines kept", 3, "TRE", {QStringLiteral("Due"), QStringLiteral("Tre")}},
      {"two lines kept", 2, "TRE", {QStringLiteral("Due")}},
      {"a blank second line stops", 3, "BUCO", {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    a->DAT.NumDescrDoc = c.righe;
    EXPECT_EQ(DescrizioniSeguentiArticolo(Chiave(c.codice)), c.attese);
  }
}

// The thresholds are read in turn; the discount of the first threshold reaching the quantity
// is taken, or the last discount read when none does; a threshold with no discount of its own
// keeps the one before.
TEST(ScontoSoglie, TheFirstThresholdReachingTheQuantityGivesTheDiscount) {
  struct Caso {
    const char* nome;
    double quantita;
    const char* soglie;
    const char* sconti;
    double atteso;
    bool errore;
  };
  const Caso casi[] = {
      {"below the first", 5, "10 20 50", "5 10 15", 5, false},
      {"on a threshold", 20, "10 20 50", "5 10 15", 10, false},
      {"between two", 21, "10 20 50", "5 10 15", 15, false},
      {"above the last", 100, "10 20 50", "5 10 15", 15, false},
      {"fewer discounts", 100, "10 20 50", "5", 5, false},
      {"no thresholds", 3, "", "5", 0, false},
      {"a bad threshold", 5, "x 10", "5 7", 7, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    bool errore = false;
    const auto parole = [](const char* t) {
      return QString::fromLatin1(t).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    EXPECT_DOUBLE_EQ(ScontoSoglieQuantita(c.quantita, parole(c.soglie), parole(c.sconti), errore),
                     c.atteso);
    EXPECT_EQ(errore, c.errore);
  }
}

// A new article takes the row's cells by the window's own columns; its description goes on
// over the rows below while their code is blank, up to the registry's description lines.
TEST_F(RigheArticoloTest, ANewArticleTakesTheRowsCellsAndTheDescriptionsBelowWithoutCode) {
  ArchivioArticoli->DAT.NumDescrDoc = 3;
  // Two windows' column maps: the loading window's cost column stands where the sale has
  // its price.
  const ColonneRigaArticolo colonne{1, 2, 3, 4, 5, 6, 10, 20};
  QHash<QPair<int, int>, QString> celle;
  const auto metti = [&celle](int k, int r, const char* t) {
    celle[{k, r}] = QString::fromUtf8(t);
  };
  metti(1, 3, " NUOVO ");
  metti(2, 3, "Prima");
  metti(2, 4, "Seconda");
  metti(2, 5, "Terza");
  metti(2, 6, "Quarta");
  metti(3, 3, "10");
  metti(4, 3, "2,50");
  metti(5, 3, "22");
  metti(6, 3, "PZ");
  metti(12, 3, "Cat C");
  metti(20, 3, "Agg 1");
  metti(31, 3, "Agg 12");
  const auto cella = [&celle](int k, int r) { return celle.value({k, r}); };

  TestiRigaNuovoArticolo t = TestiRigaCelle(cella, colonne, 10, 3);
  EXPECT_EQ(t.codice, QStringLiteral("NUOVO"));
  // Three lines at most: rows 3, 4 and 5.
  EXPECT_EQ(t.descrizioni, QStringList({QStringLiteral("Prima"), QStringLiteral("Seconda"),
                                        QStringLiteral("Terza")}));
  EXPECT_EQ(t.sconto, QStringLiteral("10"));
  EXPECT_EQ(t.prezzo, QStringLiteral("2,50"));
  EXPECT_EQ(t.iva, QStringLiteral("22"));
  EXPECT_EQ(t.um, QStringLiteral("PZ"));
  EXPECT_EQ(t.categorie[2], QStringLiteral("Cat C"));
  EXPECT_EQ(t.aggiuntive[1], QStringLiteral("Agg 1"));
  EXPECT_EQ(t.aggiuntive[12], QStringLiteral("Agg 12"));

  // A code on the next row ends the description there; the grid's end ends it too.
  metti(1, 4, "ALTRO");
  EXPECT_EQ(TestiRigaCelle(cella, colonne, 10, 3).descrizioni,
            QStringList({QStringLiteral("Prima")}));
  celle.remove({1, 4});
  EXPECT_EQ(TestiRigaCelle(cella, colonne, 5, 3).descrizioni,
            QStringList({QStringLiteral("Prima"), QStringLiteral("Seconda")}));
}

// Rows held as plain records (no grid): one code a row, row 0 the titles' place.
struct RigheCodici {
  QStringList codici;
  int NumeroRighe() const { return int(codici.size()); }
  QString Cella(int, int riga) const { return codici.value(riga); }
  void ImpostaCella(int, int riga, const QString& testo) {
    if (riga >= 0 && riga < codici.size()) codici[riga] = testo;
  }
};

// The chosen articles go into the rows from the current one, in the list's order, while rows
// remain (a row added by the caller counts); with only the current one, the first alone. The
// row to make current is the last filled one; outside the rows nothing is done.
TEST_F(RigheArticoloTest, ChosenArticlesFillTheRowsFromTheCurrentOneWhileRowsRemain) {
  RecArchivio* a = ArchivioArticoli;
  for (const char* codice : {"A1", "A2", "A3", "A4"}) Aggiungi(a, {{1, codice}});
  Ricarica(a);
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    const QString codice = LeggiCampoElementoNumPulito(a, e, 1);
    e->ValidoSel = codice == QLatin1String("A1") || codice == QLatin1String("A3") ||
                   codice == QLatin1String("A4");
  }
  a->PElemtr = nullptr;
  struct Caso {
    const char* nome;
    int righe, corrente;
    bool soloCorrente, aggiungeRighe;
    bool esito;
    const char* attese;  // the codes of rows 1.., "|"-separated
    int riga;
  };
  const Caso casi[] = {
      {"all three from row 2", 6, 2, false, false, true, "|A1|A3|A4|", 4},
      {"the rows end after two", 4, 2, false, false, true, "|A1|A3", 3},
      {"rows added on the way", 4, 2, false, true, true, "|A1|A3|A4|", 4},
      {"only the current one", 6, 2, true, false, true, "|A1|||", 2},
      {"outside the rows", 6, 0, false, false, false, "||||", 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigheCodici righe;
    for (int r = 0; r < c.righe; ++r) righe.codici << QString();
    int riga = 0;
    bool senzaCodice = true;
    const bool esito = InserisciArticoliScelti(
        righe, c.corrente, c.soloCorrente,
        [&](ELEM* e, int& r, int& ultima, bool& senza) {
          if (c.aggiungeRighe && r + 1 >= righe.NumeroRighe()) righe.codici << QString();
          righe.ImpostaCella(1, r, LeggiCampoElementoNumPulito(a, e, 1));
          (void)senza;
          ultima = r++;
        },
        riga, senzaCodice);
    EXPECT_EQ(esito, c.esito);
    EXPECT_EQ(righe.codici.mid(1).join(QLatin1Char('|')), QString::fromLatin1(c.attese));
    if (c.esito) {
      EXPECT_EQ(riga, c.riga);
      EXPECT_FALSE(senzaCodice);
    }
  }
}

// After the record editor the article added is found by its internal code, also when the
// editor loaded the list again (every element at a new address); none was added: none found.
TEST_F(RigheArticoloTest, TheArticleAddedIsFoundByItsInternalCodeAcrossAReload) {
  RecArchivio* a = ArchivioArticoli;
  Aggiungi(a, {{1, "VITE8"}, {3, "Vite"}});
  Ricarica(a);
  const std::int32_t ultimo = UltimoArticolo();
  EXPECT_NE(ultimo, 0);
  // Loaded again with nothing added.
  Ricarica(a);
  EXPECT_EQ(ArticoloAggiunto(ultimo), nullptr);
  // An article added, then the list loaded again.
  Aggiungi(a, {{1, "DADO8"}, {3, "Dado"}});
  Ricarica(a);
  ELEM* nuovo = ArticoloAggiunto(ultimo);
  ASSERT_NE(nuovo, nullptr);
  EXPECT_EQ(LeggiCampoNumPulito(a, REC_254{TestoElemento(nuovo)}, 1), QStringLiteral("DADO8"));
}

}  // namespace
}  // namespace qo
