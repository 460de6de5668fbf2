#include "documents/store/deposits.h"

#include "documents/header/header_fixture.h"
#include "documents/store/document.h"

namespace qo {
namespace {

class CauzioniTest : public test::TestataTest {
 protected:
  void SetUp() override {
    TestataTest::SetUp();
    AggiungiElemento(ArchivioArticoli, {{1, QStringLiteral("CR01")},
                                        {3, QStringLiteral("Cassa 5 bottiglie")},
                                        {6, QStringLiteral("3,00")}});
    AggiungiElemento(ArchivioArticoli, {{1, QStringLiteral("BOT")},
                                        {3, QStringLiteral("Bottiglia")},
                                        {6, QStringLiteral("1,50")},
                                        {CampoCollegamentoCauzione, QStringLiteral("CR01#0.2")}});
    Prefisso();
    documento.Tipo = TipoDocDdt;
    AzzeraParamDoc();
  }

  // The articles' deposit prefix (an option, read again by every reload).
  static void Prefisso() { ArchivioArticoli->DAT.PrefCodArtCauzione = QStringLiteral("CR"); }

  // Appends a row to the document of the test.
  void Riga(const QString& codice, double quantita, const QString& descrizione = {}) {
    ARTC* r = new ARTC;
    AzzeraRiga(*r);
    r->REC.CodArt = codice;
    r->REC.DSCR = descrizione.isEmpty() ? codice : descrizione;
    r->REC.QTA1 = quantita;
    AccodaRiga(documento.Righe, r);
  }
  // The rows as "code description quantity".
  QStringList Righe() const {
    QStringList righe;
    for (const ARTC* r = documento.Righe.Testa; r != nullptr; r = r->Pasucc)
      righe << QStringLiteral("%1|%2|%3").arg(r->REC.CodArt, r->REC.DSCR).arg(r->REC.QTA1);
    return righe;
  }

  Documento documento;  // a delivery note
};

// Ten bottles in crates of five: two crates at the end, under the deposits heading, with the
// crate article's price; a second run gives the same rows.
TEST_F(CauzioniTest, ContenitoriDerivatiDaiColli) {
  Riga(QStringLiteral("BOT"), 10);
  EXPECT_TRUE(CalcolaCauzioni(documento));
  const QStringList attese = {QStringLiteral("BOT|BOT|10"), QStringLiteral("||0"),
                              QStringLiteral("|>>> CAUZIONI <<<|0"),
                              QStringLiteral("CR01|Cassa 5 bottiglie|2")};
  EXPECT_EQ(Righe(), attese);
  EXPECT_DOUBLE_EQ(documento.Righe.Coda->REC.PRZ, 3.0);
  CalcolaCauzioni(documento);
  EXPECT_EQ(Righe(), attese);
}

// The deposits of another document: its own rows get the block, the rows of the test's
// document stay as they are.
TEST_F(CauzioniTest, IlBloccoDiUnDocumentoComeValore) {
  Riga(QStringLiteral("X"), 1);
  Documento doc;
  Rec_DettFatt2v bottiglie;
  bottiglie.CodArt = QStringLiteral("BOT");
  bottiglie.DSCR = QStringLiteral("BOT");
  bottiglie.QTA1 = 10;
  doc.Righe.Accoda(bottiglie);
  EXPECT_TRUE(CalcolaCauzioni(doc));
  QStringList righe;
  for (const ARTC& r : doc.Righe)
    righe << QStringLiteral("%1|%2|%3").arg(r.REC.CodArt, r.REC.DSCR).arg(r.REC.QTA1);
  EXPECT_EQ(righe, (QStringList{QStringLiteral("BOT|BOT|10"), QStringLiteral("||0"),
                                QStringLiteral("|>>> CAUZIONI <<<|0"),
                                QStringLiteral("CR01|Cassa 5 bottiglie|2")}));
  EXPECT_EQ(Righe(), QStringList{QStringLiteral("X|X|1")});
}

// A factor rounded up (7 bottles need 2 crates) and a link without a factor (one per unit).
TEST_F(CauzioniTest, FattoreArrotondatoEFattoreMancante) {
  AggiungiElemento(ArchivioArticoli, {{1, QStringLiteral("FUSTO")},
                                      {CampoCollegamentoCauzione, QStringLiteral("CR02")}});
  Prefisso();
  Riga(QStringLiteral("BOT"), 7);
  Riga(QStringLiteral("FUSTO"), 3);
  EXPECT_TRUE(CalcolaCauzioni(documento));
  const QStringList righe = Righe();
  ASSERT_EQ(righe.size(), 6);
  // New deposit rows go to the front of the block: the last link read comes first.
  EXPECT_TRUE(righe[4].startsWith(QStringLiteral("CR02|"))) << righe[4].toStdString();
  EXPECT_TRUE(righe[4].endsWith(QStringLiteral("|3")));
  EXPECT_EQ(righe[5], QStringLiteral("CR01|Cassa 5 bottiglie|2"));
}

// With returns netted, typed deposits of 5 and -3 leave one row of 2 and no returns heading;
// without, the typed return stays as a row of its own under the returns heading.
TEST_F(CauzioniTest, ResiSottrattiOSeparati) {
  ResiDaCauzioni = true;
  Riga(QStringLiteral("CR01"), 5);
  Riga(QStringLiteral("CR01"), -3);
  EXPECT_FALSE(CalcolaCauzioni(documento));
  EXPECT_EQ(Righe(), (QStringList{QStringLiteral("||0"), QStringLiteral("|>>> CAUZIONI <<<|0"),
                                  QStringLiteral("CR01|CR01|2")}));

  documento.Righe.Libera();
  ResiDaCauzioni = false;
  Riga(QStringLiteral("BOT"), 5);
  Riga(QStringLiteral("CR01"), -3);
  EXPECT_TRUE(CalcolaCauzioni(documento));
  EXPECT_EQ(Righe(),
            (QStringList{QStringLiteral("BOT|BOT|5"), QStringLiteral("||0"),
                         QStringLiteral("|>>> CAUZIONI <<<|0"),
                         QStringLiteral("CR01|Cassa 5 bottiglie|1"), QStringLiteral("||0"),
                         QStringLiteral("|>>> RESI <<<|0"), QStringLiteral("CR01|CR01|-3")}));
}

// With typed deposits kept, the deposit rows above the last deposits heading stay where they
// are; the block from the heading on is made again.
TEST_F(CauzioniTest, CauzioniDigitateMantenute) {
  GestioneVuoti = true;
  Riga(QStringLiteral("CR01"), 4, QStringLiteral("Casse in consegna"));
  Riga(QString(), 0, QStringLiteral(" "));
  Riga(QString(), 0, IntestazioneCauzioni);
  Riga(QStringLiteral("CR01"), 7, QStringLiteral("vecchio blocco"));
  Riga(QStringLiteral("BOT"), 5);
  EXPECT_TRUE(CalcolaCauzioni(documento));
  EXPECT_EQ(Righe(), (QStringList{QStringLiteral("CR01|Casse in consegna|4"),
                                  QStringLiteral("| |0"), QStringLiteral("BOT|BOT|5"),
                                  QStringLiteral("||0"), QStringLiteral("|>>> CAUZIONI <<<|0"),
                                  QStringLiteral("CR01|Cassa 5 bottiglie|1")}));
}

// An empty deposit prefix means no deposit articles: the coded rows stay as they are and
// nothing is derived (every coded row used to count as a deposit and was deleted).
TEST_F(CauzioniTest, PrefissoVuotoNessunArticoloCauzione) {
  ArchivioArticoli->DAT.PrefCodArtCauzione.clear();
  EXPECT_FALSE(CodiceCauzione(QStringLiteral("BOT")));
  Riga(QStringLiteral("BOT"), 10);
  Riga(QStringLiteral("VITE"), -2);
  EXPECT_FALSE(CalcolaCauzioni(documento));
  EXPECT_EQ(Righe(), (QStringList{QStringLiteral("BOT|BOT|10"), QStringLiteral("VITE|VITE|-2")}));
}

// A factor that is no number is reported once for "Calcolo Cauzioni" and counts as none.
TEST_F(CauzioniTest, FattoreErratoSegnalato) {
  AggiungiElemento(ArchivioArticoli, {{1, QStringLiteral("LATTA")},
                                      {CampoCollegamentoCauzione, QStringLiteral("CR01#due")}});
  Prefisso();
  Riga(QStringLiteral("LATTA"), 4);
  EXPECT_TRUE(CalcolaCauzioni(documento));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Calcolo Cauzioni")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("due")));
  EXPECT_EQ(Righe().last(), QStringLiteral("CR01|Cassa 5 bottiglie|4"));
}

TEST(ParoleResi, ParoleDiResoInQualunqueForma) {
  for (const char* testo : {"RESI", "Reso", ">> r.e.s.o <<", " resi "}) {
    SCOPED_TRACE(testo);
    EXPECT_TRUE(ParoleResi(QString::fromLatin1(testo)));
  }
  for (const char* testo : {"RESIDUO", "", "Resa"}) {
    SCOPED_TRACE(testo);
    EXPECT_FALSE(ParoleResi(QString::fromLatin1(testo)));
  }
}

}  // namespace
}  // namespace qo
