#include "registry/values/placeholders.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

QString Sostituito(const QString& testo, const QString& tag, const QString& valore) {
  QString r;
  SostituisciSegnaposto(testo, tag, valore, r);
  return r;
}

TEST(SegnapostiTest, SostituisciSegnapostoReplacesOnceLeftToRight) {
  EXPECT_EQ(Sostituito("a [X] b [x]", "X", "1"), QStringLiteral("a 1 b 1"));
  EXPECT_EQ(Sostituito("a [X] b", "", "1"), QStringLiteral("a [X] b"));
  EXPECT_EQ(Sostituito("nessun tag", "X", "1"), QStringLiteral("nessun tag"));
  // A value holding its own placeholder is put in once per occurrence: the search goes on
  // after the value, never back to the start of the text (which would never end).
  EXPECT_EQ(Sostituito("a [X] b [x]", "X", "<[X]>"), QStringLiteral("a <[X]> b <[X]>"));
  EXPECT_EQ(Sostituito("[NUM][NUM]", "num", "[num]"), QStringLiteral("[num][num]"));
  QString r;
  SostituisciRigaDoc(QStringLiteral("Riga [riga doc]"), 12, r);
  EXPECT_EQ(r, QStringLiteral("Riga 12"));
}

TEST(SegnapostiTest, RimuoviEdEstrai) {
  struct Caso {
    const char* testo;
    const char* atteso;
  } casi[] = {{"a[x]b[y]c", "abc"}, {"a]b[c", "a]b[c"}, {"a[x]b #[y] c", "a[x]b #[y] c"},
              {"[x]", ""},          {"a[b", "a[b"},     {"a[x]]b", "a]b"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    QString r;
    RimuoviSegnaposti(QString::fromLatin1(c.testo), r);
    EXPECT_EQ(r, QLatin1String(c.atteso));
  }
  QString r;
  EstraiTraQuadre(QStringLiteral("x[ Prezzo ]y"), r);
  EXPECT_EQ(r, QStringLiteral("Prezzo"));
  EstraiTraQuadre(QStringLiteral("x]y[z"), r);
  EXPECT_TRUE(r.isEmpty());
  CodificaCifre(QStringLiteral("  COD(ABCDEFGHIJK) 12,5x "), r);
  EXPECT_EQ(r, QStringLiteral("BCKFx"));
  CodificaCifre(QStringLiteral(" COD(ABCDE) "), r);  // key too short: trimmed text back
  EXPECT_EQ(r, QStringLiteral("COD(ABCDE)"));
}

// An archive of four fields: Cod (text), Prezzo, Totale and Sconto (numbers, integers).
class FormuleTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    Campo(1, "Cod", 1, 8, 0);
    Campo(2, "Prezzo", 9, 8, 1);
    Campo(3, "Totale", 17, 8, 1);
    Campo(4, "Sconto", 25, 8, 1);
    arch_.Arita = 4;
    rec_.s = QString(40, QLatin1Char(' '));
  }
  void Campo(int i, const char* nome, int inizio, int lungh, int numok) {
    INF_CAMPI& c = arch_.DatiCampi[i];
    c.NomeCampo = QString::fromLatin1(nome);
    c.InizioCampo = inizio;
    c.LunghCampo = lungh;
    c.NUMOK = numok;
    c.ARRNM = 0;
  }
  QString Valore(int i) { return LeggiCampoPulito(&arch_, rec_, i); }

  RecArchivio arch_;
  REC_254 rec_;
};

TEST_F(FormuleTest, EspandiSegnapostiAndCampiRecord) {
  QString oggi;
  DataOggiTesto(oggi);
  QString r;
  EspandiSegnaposti(QStringLiteral("[data oggi] n.[NUM DOC] del [DATA DOC] ([ANNO2 DOC]) [X]"),
                    QStringLiteral("7"), QStringLiteral("05/03/2024"), r, QString(),
                    QStringLiteral("A12"));
  EXPECT_EQ(r, oggi + QStringLiteral(" n.A12 del 05/03/2024 (24) [X]"));
  EspandiSegnaposti(QString(), QStringLiteral("7"), QString(), r, QString(), QString());
  EXPECT_TRUE(r.isEmpty());

  ScriviCampo(&arch_, rec_, QStringLiteral("[cod]"), 1);  // a value holding its own tag
  ScriviCampo(&arch_, rec_, QStringLiteral("12%"), 2);
  EspandiCampiRecord(QStringLiteral("<[COD]> [prezzo] [ignoto]!"), &arch_, rec_, r);
  EXPECT_EQ(r, QStringLiteral("<> 12 !"));
  EXPECT_EQ(CampoSegnapostoInTesto(&arch_, QStringLiteral("x [Totale] [prezzo]")), 2);
  EXPECT_EQ(CampoSegnapostoInTesto(&arch_, QStringLiteral("x Totale prezzo")), 0);
}

// "[ORA OGGI]" is the time of the computer's clock as the program reads it (a test sets it).
TEST_F(FormuleTest, OraOggiFollowsTheComputerClock) {
  ImpostaOrologioPc([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 9, 30)); });
  QString r;
  EspandiSegnaposti(QStringLiteral("alle [ORA OGGI]"), QString(), QString(), r, QString(),
                    QString());
  ImpostaOrologioPc({});
  EXPECT_EQ(r, QStringLiteral("alle 07:09"));
}

// The fixed tags that hold no document value are given the same values by the text
// expansion and by a field's formula: the working date and the dates two and one days before
// and after it ("dd/mm/yyyy"), the clock's hours and minutes, the workstation and the company.
TEST_F(FormuleTest, FixedTagsHaveTheSameValuesInTextsAndFormulas) {
  GiornoLavoro = 1;
  MeseLavoro = 3;
  AnnoLavoro = 2024;
  NomeUtentePostazione = QStringLiteral("CASSA1");
  NomeAzienda = QStringLiteral("ROSSI SRL");
  ImpostaOrologioPc([] { return QDateTime(QDate(2024, 3, 1), QTime(18, 5, 59)); });
  const struct {
    const char* tag;
    const char* valore;
  } casi[] = {{"DATA OGGI", "01/03/2024"},      {"ORA OGGI", "18:05"},
              {"POSTAZIONE", "CASSA1"},         {"NOME AZIENDA", "ROSSI SRL"},
              {"DATA AVANTIERI", "28/02/2024"}, {"DATA IERI", "29/02/2024"},
              {"DATA DOMANI", "02/03/2024"},    {"DATA DOPODOMANI", "03/03/2024"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tag);
    const QString testo = QStringLiteral("[") + QLatin1String(c.tag) + QStringLiteral("]");
    QString r;
    EspandiSegnaposti(testo, QString(), QString(), r, QString(), QString());
    EXPECT_EQ(r, QLatin1String(c.valore));
    QString v;
    CalcolaFormulaCampo(1, QString(), QStringLiteral("x ") + testo, v, rec_, &arch_);
    EXPECT_EQ(v, QStringLiteral("X ") + QLatin1String(c.valore));
  }
  ImpostaOrologioPc({});
}

TEST_F(FormuleTest, FormulaWithHashFillsOnlyAnEmptyField) {
  arch_.DatiCampi[3].LFORM = QStringLiteral("#[PREZZO]*2");
  ScriviCampo(&arch_, rec_, QStringLiteral("4"), 2);
  RicalcolaFormule(&arch_, rec_);
  EXPECT_EQ(Valore(3), QStringLiteral("8"));
  ScriviCampo(&arch_, rec_, QStringLiteral("5"), 2);
  RicalcolaFormule(&arch_, rec_);
  EXPECT_EQ(Valore(3), QStringLiteral("8"));  // typed or earlier value kept
}

TEST_F(FormuleTest, ConditionalFormula) {
  ScriviCampo(&arch_, rec_, QStringLiteral("3"), 4);
  QString v;
  CalcolaFormulaCampo(4, QStringLiteral("3"), QStringLiteral("RISPOS [PREZZO]-5"), v, rec_, &arch_);
  EXPECT_EQ(v, QStringLiteral("3"));  // -5: current value kept
  ScriviCampo(&arch_, rec_, QStringLiteral("10"), 2);
  CalcolaFormulaCampo(4, QStringLiteral("3"), QStringLiteral("rispos [Prezzo]-5"), v, rec_, &arch_);
  EXPECT_EQ(v, QStringLiteral("5"));
  CalcolaFormulaCampo(1, QString(), QStringLiteral("[Prezzo] pezzi"), v, rec_, &arch_);
  EXPECT_EQ(v, QStringLiteral("10 PEZZI"));  // text field: not evaluated
}

TEST_F(FormuleTest, CyclicFormulasStopAfter61Passes) {
  arch_.DatiCampi[2].LFORM = QStringLiteral("[TOTALE]+1");
  arch_.DatiCampi[3].LFORM = QStringLiteral("[PREZZO]+1");
  RicalcolaFormule(&arch_, rec_);
  EXPECT_EQ(Valore(2), QStringLiteral("121"));
  EXPECT_EQ(Valore(3), QStringLiteral("122"));
}

}  // namespace
}  // namespace qo
