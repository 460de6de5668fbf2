// The rows and the articles registry: unknown codes marked "New" and their articles created at
// once, a code typed otherwise taking the article's writing on purchases, the quantities of one
// article summed in the first extra column, quantities inverted or moved by the stock quantity,
// and the rows' articles selected in the registry.

#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/rows_registry.h"
#include "document_lines/editor/rows_editor_services.h"
#include "documents/lines/rows_editor_fixture.h"
#include "support/scripted_port.h"

#include <QAction>
#include <QCheckBox>

namespace qo {
namespace {

// Fixture with two known articles, M001 and T001, whose field 22 holds the stock quantities 7 and
// 4 that the stock test adds and subtracts. SetUp leaves an empty invoice open in the rows editor;
// the purchase test opens its own document over it. The helpers fill rows and run menu commands by
// name, so the commands are tested through the window's actions.
class RigheAnagrafica : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli({
        {{1, "M001"}, {3, "Mattone"}, {4, "PZ"}, {5, "22"}, {6, "1,00"}, {22, "7"}},
        {{1, "T001"}, {3, "Tegola"}, {4, "PZ"}, {5, "22"}, {6, "2,00"}, {22, "4"}},
    });
    ApriDettaglio(TipoDocFattura);
  }
  // Finds the command by name in the rows window and triggers it. The ASSERT names the missing
  // command and leaves this helper alone: the calling test runs on, and its later expectations
  // fail too.
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  // Writes the cells directly, without typing into the grid, and leaves the amount alone, so an
  // amount checked later comes from the command under test. A missing price is written as an empty
  // cell.
  static void Riga(int r, const char* codice, const char* descrizione, const char* quantita,
                   const char* prezzo = "") {
    G().ImpostaCella(ColCodice(), r, QLatin1String(codice));
    G().ImpostaCella(ColDescrizione(), r, QLatin1String(descrizione));
    G().ImpostaCella(ColQuantita(), r, QLatin1String(quantita));
    G().ImpostaCella(ColPrezzo(), r, QLatin1String(prezzo));
  }
  // Gives an empty string when no message was shown, because back() on an empty list is undefined.
  QString UltimoMessaggio() {
    return porta().messaggi.empty() ? QString() : porta().messaggi.back().testo;
  }
};

// Rows 1 and 3 share M001, so 2 + 3 = 5 lands on the first of them and the repeat stays blank.
// T001 appears once and gets its own 1. Row 4 has a quantity but no code, so it joins no sum.
TEST_F(RigheAnagrafica, QuantitiesOfOneArticleSummedInTheFirstExtraColumn) {
  Riga(1, "M001", "Mattone", "2");
  Riga(2, "T001", "Tegola", "1");
  Riga(3, "M001", "Mattone", "3");
  Riga(4, "", "Nota", "4");
  Esegui("MenuQuantitaTotale");
  const int colonna = ColonnaAggiuntiva(1);
  EXPECT_EQ(C(colonna, 1), QStringLiteral("5"));
  EXPECT_EQ(C(colonna, 2), QStringLiteral("1"));
  EXPECT_TRUE(C(colonna, 3).isEmpty());
  EXPECT_TRUE(C(colonna, 4).isEmpty());
  EXPECT_TRUE(DettaglioModificato);
}

TEST_F(RigheAnagrafica, UnknownCodesAreMarkedAndCreatedAtOnce) {
  Riga(1, "M001", "Mattone", "1", "1");
  Riga(2, "N001", "Nuovo uno", "1", "3,50");
  Riga(3, "N002", "Nuovo due", "2", "4");
  Riga(4, "N003", "Nuovo tre", "1", "5");
  // Fills column 0: a known code gets its row number, an unknown one gets "New", and the flag
  // checked below records that new articles are present.
  Esegui("MenuPrimaColonna");
  EXPECT_EQ(C(0, 1), QStringLiteral("1"));
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(C(0, r), QStringLiteral("New")) << r;
  EXPECT_TRUE(ArticoliNuoviPresenti);

  FinestraDettaglio().CheckBox_RipArt->setChecked(true);
  // Counted beforehand so that the check is on the growth of three and does not depend on how many
  // articles the fixture created.
  const int prima = ContaElementi(ArchivioArticoli->PE);
  // The answer must be queued before the command runs, since the confirmation is asked while the
  // action is being triggered.
  porta().Rispondi(1);
  Esegui("MenuCreaAuto");
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Confermi la creazione di 3 art.")));
  EXPECT_EQ(ContaElementi(ArchivioArticoli->PE), prima + 3);
  const ELEM* creato = CercaArticoloCodice(QStringLiteral("N001"), 1);
  ASSERT_NE(creato, nullptr);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, creato, 3), QStringLiteral("Nuovo uno"));
  // The price typed as "3,50" with a decimal comma must reach field 6 of the new article as 3.5;
  // the comparison is numeric, so the stored formatting does not matter.
  EXPECT_NEAR(ConvertiReale(LeggiCampoElementoNumPulito(ArchivioArticoli, creato, 6), 12), 3.5,
              1e-9);
  // Once created, the articles are known, so the "New" marks give way to row numbers without
  // running the first-column command again.
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(C(0, r), QString::number(r)) << r;
}

// "m001" differs from the registry's M001 in case alone. On a purchase the row counts as known,
// its code is rewritten as the article has it, and that rewriting marks the document as modified.
TEST_F(RigheAnagrafica, APurchaseCodeTakesTheArticlesWriting) {
  ApriDettaglio(TipoDocFatturaAcquisto);
  Riga(1, "m001", "Mattone", "1");
  Esegui("MenuPrimaColonna");
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("M001"));
  EXPECT_EQ(C(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(DettaglioModificato);
}

// The three commands run in sequence on the same rows, each starting from the quantities the
// previous one left, so their order matters to the expected values.
TEST_F(RigheAnagrafica, QuantitiesInvertedOrMovedByTheStock) {
  Riga(1, "M001", "Mattone", "2", "1");
  Riga(2, "T001", "Tegola", "0", "2");
  Riga(3, "", "Servizio", "1", "10");
  porta().messaggi.clear();
  Esegui("MenuSommaQta");
  // 2 + 7 in stock = 9, and 0 + 4 = 4. The amount follows the new quantity: 9 × 1 = 9,00. Row 3
  // has no code and so no stock to add, hence two modified products.
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("9"));
  EXPECT_EQ(C(ColQuantita(), 2), QStringLiteral("4"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("9,00"));
  EXPECT_EQ(UltimoMessaggio(), QStringLiteral("2 prodotti modificati"));
  Esegui("MenuSottraiQta");
  // 9 - 7 = 2 and 4 - 4 = 0; a quantity that comes to zero is shown as an empty cell.
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("2"));
  EXPECT_TRUE(C(ColQuantita(), 2).isEmpty());
  Esegui("MenuInvertiQuantita");
  // Inverting needs no article, so the codeless row 3 changes too: -1 × 10 = -10,00. Row 2 is
  // empty and is not counted, which again makes two.
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("-2"));
  EXPECT_EQ(C(ColQuantita(), 3), QStringLiteral("-1"));
  EXPECT_EQ(C(ColImporto(), 3), QStringLiteral("-10,00"));
  EXPECT_EQ(UltimoMessaggio(), QStringLiteral("2 prodotti modificati"));
  // A document that may not change is left alone.
  DocModificabileOk = false;
  // Called directly, not through the menu, so the functions themselves must refuse. One check
  // covers both: had either run, -2 would have become 5, 2 or, with both, -5.
  AggiungiQuantitaArticolo(1);
  InvertiSegnoQuantita();
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("-2"));
  DocModificabileOk = true;
}

// One article is counted: X999 is not in the registry and the note has no code. M001 is in the
// registry but not in the rows, so it stays unselected.
TEST_F(RigheAnagrafica, TheRowsArticlesAreSelected) {
  Riga(1, "T001", "Tegola", "1");
  Riga(2, "X999", "Sconosciuto", "1");
  Riga(3, "", "Nota", "");
  EXPECT_EQ(SelezionaArticoliRighe(), 1);
  EXPECT_TRUE(CercaArticoloCodice(QStringLiteral("T001"), 1)->ValidoSel);
  EXPECT_FALSE(CercaArticoloCodice(QStringLiteral("M001"), 1)->ValidoSel);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

class CodiciDuplicati : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // "B002" is the code of one article and the barcode of another.
    CreaArticoli({
        {{1, "B002"}, {3, "Bullone"}},
        {{1, "V009"}, {2, "B002"}, {3, "Vite"}},
        {{1, "D003"}, {3, "Dado"}},
    });
    ApriDettaglio(TipoDocFattura);
  }
};

// A code carried by two articles asks whether to go on, naming both; no stops the walk. Rows
// without duplicates end with "Nessun codice articolo duplicato".
TEST_F(CodiciDuplicati, CodiceSuPiuArticoli) {
  // D003 belongs to one article and passes silently. B002 is on two rows, so a walk that went on
  // after the "no" would ask a second time.
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("D003"));
  G().ImpostaCella(ColCodice(), 2, QStringLiteral("B002"));
  G().ImpostaCella(ColCodice(), 3, QStringLiteral("B002"));
  porta().Rispondi(2);
  FinestraDettaglio().Voce(QStringLiteral("MenuCodiciFornitore"))->trigger();
  ASSERT_EQ(porta().messaggi.size(), 1u);  // the walk stopped at the first question
  const QString domanda = porta().messaggi[0].testo;
  EXPECT_TRUE(domanda.startsWith(QStringLiteral("Il Codice \"B002\" risulta duplicato, continuo?")))
      << domanda.toStdString();
  // Each article is listed with the field in which the code was found: the article code for B002,
  // the barcode for V009.
  EXPECT_TRUE(domanda.contains(QStringLiteral("[B002/Bullone >>>nel Cod.Art]")));
  EXPECT_TRUE(domanda.contains(QStringLiteral("[V009/Vite >>>nel Cod.Bar]")));

  porta().messaggi.clear();
  // Emptied code cells raise no question, which leaves D003 as the single code to check.
  G().ImpostaCella(ColCodice(), 2, QString());
  G().ImpostaCella(ColCodice(), 3, QString());
  FinestraDettaglio().Voce(QStringLiteral("MenuCodiciFornitore"))->trigger();
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Nessun codice articolo duplicato")});
  porta().messaggi.clear();
}

}  // namespace
}  // namespace qo
