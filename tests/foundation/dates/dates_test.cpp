/*
 * Checks the date routines against worked examples and, for keys, weekdays and long moves, against
 * a slower independent calculation such as QDate or single-day steps. The fixtures fix the
 * computer's clock and the global flags, then call ImpostaDataLavoro, which derives the
 * working-date globals from them; a test that changes the source of the date calls it again before
 * checking those globals. Message windows are observed through porta(), so a test can tell a
 * silent refusal from a reported one. The clock is released again in TearDown.
 */
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <QLocale>

#include <climits>
#include <limits>
#include <random>

namespace qo {
namespace {

// Every test works on the working date 20/05/2024, taken from a clock set by the test.
class DateTest : public test::AmbienteTest {
 protected:
  // The flags are globals that other tests change, so they are set again here. ImpostaDataLavoro
  // comes last because it reads the clock, DataPcOk and DataRiferimento.
  void SetUp() override {
    AmbienteTest::SetUp();
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 5, 20), QTime(9, 30)); });
    DataPcOk = true;
    DataRiferimento = 0;
    DataGiornoInTestaOk = true;
    CompletaDataOk = true;
    AnnoDueCifreOk = false;
    ImpostaDataLavoro();
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    // The default locale belongs to the whole process; the format detection test changes it, and
    // later tests must not inherit that.
    QLocale::setDefault(QLocale::c());
    AmbienteTest::TearDown();
  }

  // Puts the outcome and the three parts in one text to compare, such as "ok 12/3/2024". The parts
  // start from -1, so one the reader leaves untouched would show up.
  static QString Letta(const QString& testo) {
    int g = -1, m = -1, a = -1;
    const bool ok = LeggiData(testo, g, m, a);
    return QStringLiteral("%1 %2/%3/%4").arg(ok ? "ok" : "no").arg(g).arg(m).arg(a);
  }
};

TEST_F(DateTest, LeggiDataCompletaEInterpretaLeAbitudiniDiScrittura) {
  struct Caso {
    const char* testo;
    const char* atteso;
  };
  // Missing parts come from 20/05/2024. Digits without separators are split by length: three as
  // 1+1+1, four as 1+1+2, five as 2+1+2, six as 2+2+2 and eight as 2+2+4, so 12034 is day 12,
  // month 0, year 34. Seven digits are not split and stay a day. A fourth part is ignored, and a
  // year above 2899 becomes 2899.
  const Caso casi[] = {
      {"12", "ok 12/5/2024"},
      {"12/3", "ok 12/3/2024"},
      {"1203", "ok 1/2/2003"},
      {"120324", "ok 12/3/2024"},
      {"12032024", "ok 12/3/2024"},
      {"123", "ok 1/2/2003"},
      {"12034", "ok 12/0/2034"},
      {"12 marzo 2024", "ok 12/3/2024"},
      {"  12 MARZO  ", "ok 12/3/2024"},
      {"12/3/81", "ok 12/3/1981"},
      {"12.3.80", "ok 12/3/2080"},
      {"5-6-2000/7", "ok 5/6/2000"},
      {"//1999", "ok 20/5/1999"},
      {"", "ok 20/5/2024"},
      {"1/1/3500", "ok 1/1/2899"},
      {"31/02/2024", "ok 31/2/2024"},  // ranges are not checked while reading
      {"1234567", "ok 1234567/5/2024"},
      {"1/99999999999/2024", "no 1/0/2024"},  // a part too long for an integer
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(Letta(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso));
  }
}

TEST_F(DateTest, SenzaCompletamentoLeParteMancantiRestanoVuote) {
  CompletaDataOk = false;
  // The absent month stays 0 and the absent year 0 is normalized to 2000. Reading still succeeds;
  // it is the writing that refuses month 0 and leaves the field empty.
  EXPECT_EQ(Letta("12"), "ok 12/0/2000");
  EXPECT_EQ(FormattaData(12, 0, 2000), "");
  EXPECT_EQ(ControllaData("12"), "");
}

TEST_F(DateTest, ConAnnoInTestaGiornoEAnnoSiScambiano) {
  DataGiornoInTestaOk = false;
  EXPECT_EQ(Letta("2024/3/12"), "ok 12/3/2024");
  // The short year is completed after the swap: 24 is the year here, not the day.
  EXPECT_EQ(Letta("24/3/12"), "ok 12/3/2024");
}

TEST_F(DateTest, TheKeyOfATextSeenInPlaceIsTheKeyOfTheText) {
  // CodificaDataVista must agree with CodificaDataTesto in both part orders, on texts in the fixed
  // dd/mm/yyyy form and on shorter, padded, blank and malformed ones.
  for (bool giornoInTesta : {true, false}) {
    DataGiornoInTestaOk = giornoInTesta;
    for (const char* testo :
         {"05/03/2021", " 31/12/1999 ", "00/00/0000", "45/45/2021", "29/02/2023", "5/3/2021",
          "05-03-2021", "", "   ", "05/03/21", "marzo 2021", "ab/cd/efgh", "05/03/20211", "1.2.3",
          "5//3/2021", "/5/3", "05/03/", "12345/1/1"}) {
      SCOPED_TRACE(testo);
      EXPECT_EQ(CodificaDataVista(QString::fromLatin1(testo)),
                CodificaDataTesto(QString::fromLatin1(testo)));
    }
  }
  DataGiornoInTestaOk = true;
}

TEST_F(DateTest, RilevaFormatoDataDalFormatoBreveDelSistema) {
  // RilevaFormatoData follows the default locale, so the locale has to be set before each call.
  // Swedish puts the year first, Italian the day.
  QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));  // 2022-06-11
  RilevaFormatoData();
  EXPECT_FALSE(DataGiornoInTestaOk);
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));  // 11/06/22
  RilevaFormatoData();
  EXPECT_TRUE(DataGiornoInTestaOk);
}

TEST_F(DateTest, FormattaDataScriveSoloDateEsistenti) {
  EXPECT_EQ(FormattaData(29, 2, 2024), "29/02/2024");
  // The check knows the length of the month in that year: the same day and month are written for
  // 2024 and refused for 2023.
  EXPECT_EQ(FormattaData(29, 2, 2023), "");
  EXPECT_EQ(FormattaData(31, 4, 2024), "");
  EXPECT_EQ(FormattaData(0, 1, 2024), "");
  EXPECT_EQ(FormattaData(1, 13, 2024), "");
  EXPECT_EQ(FormattaData(5, 1, 2024), "05/01/2024");
  AnnoDueCifreOk = true;
  EXPECT_EQ(FormattaData(5, 1, 2000), "05/01/00");
  EXPECT_EQ(AnnoInTesto(2024), "24");
}

TEST_F(DateTest, ControllaDataRiscriveIlCampoOSegnalaIlTestoIlleggibile) {
  EXPECT_EQ(ControllaData("12/3"), "12/03/2024");
  // Words that are not month names are dropped, and the two-digit year is completed.
  EXPECT_EQ(ControllaData("il 12 marzo 24"), "12/03/2024");
  EXPECT_EQ(ControllaData("31/02/2024"), "");  // an impossible date empties the field
  EXPECT_TRUE(porta().messaggi.empty());

  // An unreadable text stays in the field, so the user can correct it, and is reported. This
  // differs from the impossible date above, which is emptied without a message.
  EXPECT_EQ(ControllaData("1/99999999999"), "1/99999999999");
  // ASSERT, because front() on an empty list would be undefined behaviour.
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati().front(), "Errore: Data \"1/99999999999\" errata");

  EXPECT_EQ(ControllaDataSePiena("  \t"), "");
  EXPECT_EQ(ControllaDataSePiena(" 3/4 "), "03/04/2024");
  EXPECT_EQ(ControllaData(""), "20/05/2024");  // an empty text takes the working date
  // Still the single message from the unreadable text: none of the later calls may add one.
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

// An impossible date is refused like an unreadable one instead of turning into
// 01/01/2001 or counting as valid.
TEST_F(DateTest, UnaDataImpossibileNonDiventaUnAltraDataNeRisultaValida) {
  // A result of 0 means no date, and here the impossible date is also reported, unlike in
  // ControllaData.
  EXPECT_EQ(DataTestoInDateTime("31/02/2024"), 0);
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati().front(), "Errore: Data \"31/02/2024\" errata");
  EXPECT_EQ(DateTimeInGGMMAAAA(DataTestoInDateTime("29/02/2024")), "29/02/2024");

  EXPECT_FALSE(DataValidaTest("31/02/2024"));
  EXPECT_FALSE(DataValidaTest("31/04/2024"));
  EXPECT_FALSE(DataValidaTest("29/02/2023"));
  EXPECT_FALSE(DataValidaTest("0/1/2024"));
  EXPECT_FALSE(DataValidaTest("1/13/2024"));
  EXPECT_TRUE(DataValidaTest("29/02/2024"));
  // A blank text is valid: it stands for a field left empty, not for a wrong date.
  EXPECT_TRUE(DataValidaTest("   "));

  // The documented fallback of the key and number routines stays.
  EXPECT_EQ(DateTimeInGGMMAAAA(DataInDateTime(31, 4, 2024)), "01/01/2001");
  // The key itself can hold 31/04, as 2024 * 500 + 4 * 35 + 31 = 1012171; it is the conversion to
  // a date value that falls back.
  EXPECT_EQ(DateTimeInGGMMAAAA(CodiceDataInDateTime(CodificaData(31, 4, 2024))), "01/01/2001");
}

TEST_F(DateTest, ScrittoriDiDateDaTestoEDaNumeri) {
  struct Caso {
    const char* nome;
    QString ottenuto;
    const char* atteso;
  };
  int g = 0, m = 0, a = 0;
  // Read before the table is built, because the LeggiDataIso row uses these parts.
  const bool iso = LeggiDataIso("2024-03-12", g, m, a);
  // The calls run while the table is built, before any trace is set. The writers that take numbers
  // only pad them and do not check the date, hence 00012024 and 00/00/0000, whereas FormattaData
  // would return an empty text. The last row is a tenth of a millisecond short of midnight and
  // must round to 00:00, not 24:00.
  const Caso casi[] = {
      {"DataInAAAAMMGG", DataInAAAAMMGG("12/3/24"), "20240312"},
      {"DataInAAAAMMGG vuoto", DataInAAAAMMGG(" "), ""},
      {"DataInGGMMAAAA", DataInGGMMAAAA("12/3/24"), "12032024"},
      {"DataTestoInIso", DataTestoInIso("12/3/24"), "2024-03-12"},
      {"DataInGGMMAA", DataInGGMMAA("12/3/2024"), "120324"},
      {"DataInGGMMAABarre", DataInGGMMAABarre("12/3/2024"), "12/03/24"},
      {"DataInAAMMGG", DataInAAMMGG("12/3/2024"), "240312"},
      {"DataIsoDaNumeri", DataIsoDaNumeri(2, 1, 2024), "2024-01-02"},
      {"DataAAAAMMGGDaNumeri", DataAAAAMMGGDaNumeri(2, 1, 2024), "20240102"},
      {"DataGGMMAAAADaNumeri", DataGGMMAAAADaNumeri(0, 1, 2024), "00012024"},
      {"DataBarreDaNumeri", DataBarreDaNumeri(2, 1, 2024), "02/01/2024"},
      {"DataBarreDaNumeri zeri", DataBarreDaNumeri(0, 0, 0), "00/00/0000"},
      {"DataBarreDaNumeri anno corto", DataBarreDaNumeri(31, 12, 99), "31/12/0099"},
      {"DataAAAAMMGGInTesto", DataAAAAMMGGInTesto("20240312"), "12/03/2024"},
      {"DataIsoInTesto", DataIsoInTesto("2024-03-12"), "12/03/2024"},
      {"DataIsoInTesto vuoto", DataIsoInTesto(""), ""},
      {"DataAnnoBreve", DataAnnoBreve("12/03/2024", true), "12/03/24"},
      {"DataAnnoBreve spento", DataAnnoBreve("12/03/2024", false), "12/03/2024"},
      {"LeggiDataIso", iso ? DataIsoDaNumeri(g, m, a) : QString(), "2024-03-12"},
      {"AnnoTestoDaData", AnnoTestoDaData("1/2/3"), "2003"},
      {"AnnoDueCifreDaData", AnnoDueCifreDaData("1/2/2000"), "00"},
      {"AnnoDaTesto", QString::number(AnnoDaTesto("1/2/95")), "1995"},
      {"NomeGiornoTesto", NomeGiornoTesto("1/1/2024"), "Lun"},
      {"NomeGiornoLungo", NomeGiornoLungo("3/1/2024"), "Mercoledi"},
      {"NomeMese", NomeMese(9) + NomeMeseBreve(12) + NomeMese(13), "SettembreDic"},
      {"CodiceDataInTesto", CodiceDataInTesto(CodificaData(15, 3, 2024)), "15/03/2024"},
      {"CodiceDataInTesto zero", CodiceDataInTesto(0), ""},
      {"CodiceData31InTesto", CodiceData31InTesto(CodificaData31(31, 12, 2023)), "31/12/2023"},
      {"CodificaDataInTesto", CodificaDataInTesto(15, 3, 2024), "1012120"},
      {"DateTimeInGGMMAAAA zero", DateTimeInGGMMAAAA(0), ""},
      {"DateTimeInTesto uno", DateTimeInTesto(1), ""},
      {"OraMinutiDaDateTime", OraMinutiDaDateTime(45000.75), "18:00"},
      {"OraMinutiDaDateTime arrotonda", OraMinutiDaDateTime(0.999999999), "00:00"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(c.ottenuto, QString::fromUtf8(c.atteso));
  }
  EXPECT_FALSE(LeggiDataIso(" ", g, m, a));
}

TEST_F(DateTest, ChiaviDelleDateEDateDellaPiattaforma) {
  // The first key equals year * 500 + month * 35 + day: 1012000 + 105 + 15 = 1012120. The second
  // equals year * 372 + month * 31 + day: 752928 + 93 + 15 = 753036. Both leave room for 31 days
  // in a month, so they sort like dates, but differences between keys are not numbers of days.
  EXPECT_EQ(CodificaData(15, 3, 2024), 1012120);
  EXPECT_EQ(CodificaData31(15, 3, 2024), 753036);
  EXPECT_EQ(CodificaData31(31, 12, 2023), 752959);
  // Key 0 means no date: a day or month of 0 gives it here, and so does a blank text below.
  EXPECT_EQ(CodificaDataValida(0, 3, 2024), 0);
  EXPECT_EQ(CodificaData31(5, 0, 2024), 0);
  EXPECT_EQ(CodificaDataTesto("15/3/2024"), 1012120);
  EXPECT_EQ(CodificaDataTesto(" "), 0);
  EXPECT_EQ(CodificaData31Testo("15/3/2024"), 753036);
  EXPECT_EQ(AnnoDaCodice(1012120), 2024);

  const double x = DataInDateTime(15, 3, 2024);
  EXPECT_EQ(x, 45366);
  // Half a day more is noon of the same date, so the key does not change.
  EXPECT_EQ(CodificaDataTime(x + 0.5), 1012120);
  EXPECT_EQ(CodificaData31Time(x), 753036);
  EXPECT_EQ(CodificaDataTime(0), 0);
  int g = 0, m = 0, a = 0;
  ScomponiDateTime(x, g, m, a);
  EXPECT_EQ(QString("%1/%2/%3").arg(g).arg(m).arg(a), "15/3/2024");
  EXPECT_EQ(AnnoDaDateTime(x), 2024);
  EXPECT_EQ(AnnoOggi(), 2024);

  uint16_t gb = 0, mb = 0, ab = 0;
  // The sign of the key is ignored: the negative of 1012120 decodes to the same 15/3/2024.
  DecodificaDataAssoluta(-1012120, gb, mb, ab);
  EXPECT_EQ(QString("%1/%2/%3").arg(gb).arg(mb).arg(ab), "15/3/2024");

  // Both keys sort like the dates and decode back, on every day of three years.
  int giorno = 1, mese = 1, anno = 2023;
  int precedente = 0, precedente31 = 0;
  // These 1098 steps cover 2023, the leap year 2024 and 2025, which make 1096 days, and end on
  // 02/01/2026, so three changes of year are crossed.
  for (int i = 0; i < 3 * 366; ++i) {
    SCOPED_TRACE(FormattaData(giorno, mese, anno).toStdString());
    const int k = CodificaData(giorno, mese, anno);
    const int k31 = CodificaData31(giorno, mese, anno);
    // Strictly greater, so two different days can never share a key, not even across the end of a
    // month or year.
    EXPECT_GT(k, precedente);
    EXPECT_GT(k31, precedente31);
    precedente = k;
    precedente31 = k31;
    DecodificaData(k, g, m, a);
    EXPECT_EQ(FormattaData(g, m, a), FormattaData(giorno, mese, anno));
    DecodificaData31(k31, g, m, a);
    EXPECT_EQ(FormattaData(g, m, a), FormattaData(giorno, mese, anno));
    GiornoSuccessivo(giorno, mese, anno);
  }
}

// A date value's date: day 0 is 30/12/1899, the fraction is the time of day, and the range
// runs from -693593 (01/01/0001) to 2958465 (31/12/9999); outside it, or not a number, the
// computer's date (the test's clock says 20/05/2024).
TEST_F(DateTest, DataDaValoreEOggiFuoriDalCampo) {
  // Not-a-number fails ordinary comparisons, so it needs its own case beside the infinities. In
  // the table the fraction is cut towards zero, which is why -0.5 is still day zero while -1 is
  // the day before.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* nome;
    double valore;
    QDate attesa;
  } casi[] = {
      {"primo giorno del 2024", 45292, QDate(2024, 1, 1)},
      {"sera dello stesso giorno", 45292.99, QDate(2024, 1, 1)},
      {"giorno zero", 0, QDate(1899, 12, 30)},
      {"mezzo giorno prima dello zero", -0.5, QDate(1899, 12, 30)},
      {"un giorno prima dello zero", -1, QDate(1899, 12, 29)},
      {"primo giorno valido", -693593, QDate(1, 1, 1)},
      {"ultimo giorno valido", 2958465, QDate(9999, 12, 31)},
      {"prima del campo", -693594, QDate(2024, 5, 20)},
      {"dopo il campo", 2958466, QDate(2024, 5, 20)},
      {"non un numero", nan, QDate(2024, 5, 20)},
      {"infinito", inf, QDate(2024, 5, 20)},
      {"meno infinito", -inf, QDate(2024, 5, 20)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(DataDaValore(c.valore), c.attesa);
  }
}

TEST_F(DateTest, GiornoSettimanaComeIlCalendarioGregoriano) {
  EXPECT_EQ(GiornoSettimana(1, 1, 2024), 1);
  EXPECT_EQ(GiornoSettimana(25, 12, 2022), 7);
  EXPECT_EQ(GiornoSettimana(15, 10, 1582), 7);
  EXPECT_EQ(NomeGiornoData(25, 12, 2022), "Dom");
  int errori = 0;
  // Compares with QDate day by day over 1300 years, up to 2899, the highest year the reader
  // returns.
  for (QDate d(1600, 1, 1); d.year() <= 2899; d = d.addDays(1)) {
    // The counter grows only on a mismatch. The first four are printed and the rest just counted,
    // so a broken formula does not flood the output.
    if (GiornoSettimana(d.day(), d.month(), d.year()) != d.dayOfWeek() && ++errori < 5) {
      ADD_FAILURE() << d.toString(Qt::ISODate).toStdString();
    }
  }
  EXPECT_EQ(errori, 0);
}

TEST_F(DateTest, CalendarioMesiEGiorni) {
  EXPECT_TRUE(AnnoBisestile(1500));  // before 1582 every fourth year
  EXPECT_FALSE(AnnoBisestile(1900));
  EXPECT_TRUE(AnnoBisestile(2000));
  EXPECT_EQ(GiorniDelMese(2, 2024), 29);
  // Month 0 is accepted and gives 28 days, so callers do not get a length of zero.
  EXPECT_EQ(GiorniDelMese(0, 2023), 28);
  EXPECT_EQ(GiorniDelMese(11, 2023), 30);
  EXPECT_EQ(NumeroMesePrecedente(1), 12);
  EXPECT_EQ(NumeroMesePrecedente(-4), 12);
  EXPECT_EQ(NumeroMesePrecedente(7), 6);

  int g = 31, m = 1, a = 2024;
  // The day is cut to the length of the new month, and the cut is permanent: 31/01 becomes 29/02,
  // and the following moves keep day 29 even in months with 31 days.
  AvanzaMese(g, m, a, 1);
  EXPECT_EQ(FormattaData(g, m, a), "29/02/2024");
  m = 12;
  AvanzaMese(g, m, a, 1);
  EXPECT_EQ(FormattaData(g, m, a), "29/01/2025");
  AvanzaMese(g, m, a, -1);
  EXPECT_EQ(FormattaData(g, m, a), "29/12/2024");
  MeseSuccessivo(m, a);
  // Month and year are packed into one number for a single check: 12025 is month 1 of 2025, and
  // 122024 below is month 12 of 2024.
  EXPECT_EQ(m * 10000 + a, 12025);
  MesePrecedente(m, a);
  EXPECT_EQ(m * 10000 + a, 122024);

  g = 1, m = 1, a = 0;
  // Stepping back from the first day of year 0 leads to year 99, not to -1. The long moves tested
  // below must reproduce this.
  GiornoPrecedente(g, m, a);
  EXPECT_EQ(QString("%1/%2/%3").arg(g).arg(m).arg(a), "31/12/99");
  g = 28, m = 2, a = 2024;
  GiornoSuccessivo(g, m, a);
  GiornoSuccessivo(g, m, a);
  EXPECT_EQ(FormattaData(g, m, a), "01/03/2024");

  // The starting day is not counted: 31 days of January and 29 of February make 60. An end before
  // the start gives 0, as the next check shows.
  EXPECT_EQ(ContaGiorni(1, 1, 2024, 1, 3, 2024), 60);
  EXPECT_EQ(ContaGiorni(5, 5, 2024, 1, 5, 2024), 0);
  EXPECT_EQ(ContaGiorni(1, 1, 2024, 31, 2, 2024), 60);  // reaches the key of 31/02 on 01/03
  EXPECT_EQ(ContaGiorniCodici(CodificaData(1, 1, 2024), CodificaData(1, 1, 2025)), 366);
  EXPECT_EQ(ContaGiorniCodici(0, CodificaData(1, 1, 2025)), 0);
  // Here both ends count, unlike in ContaGiorni: 27, 28 and 29 February and 1 March make 4. The
  // last argument caps the result, so the next call stops at 2.
  EXPECT_EQ(GiorniEntro(CodificaData(27, 2, 2024), CodificaData(1, 3, 2024), 10), 4);
  EXPECT_EQ(GiorniEntro(CodificaData(27, 2, 2024), CodificaData(1, 3, 2024), 2), 2);

  DataLavoroPiuGiorni(12, g, m, a);
  EXPECT_EQ(FormattaData(g, m, a), "01/06/2024");
  uint16_t gb = 1, mb = 3, ab = 2024;
  SpostaGiorniBreve(gb, mb, ab, -1);
  EXPECT_EQ(FormattaData(gb, mb, ab), "29/02/2024");
  g = 1, m = 1, a = 2024;
  // INT_MIN cannot be negated within an int; the date is expected to stay where it was.
  SpostaGiorni(g, m, a, INT_MIN);
  EXPECT_EQ(FormattaData(g, m, a), "01/01/2024");
}

// Long moves and counts are computed by arithmetic; they must agree with the single
// steps that define them, across leap years, 1582, the years up to 0 and the step back to the
// year 99.
TEST_F(DateTest, SpostamentiEConteggiLunghiComeIPassiSingoli) {
  std::mt19937 caso(20240520);
  std::uniform_int_distribution<int> anni(-40, 2600), mesi(1, 12), passi(-3000, 3000);
  const int anniSpeciali[] = {-5, 0, 1, 2, 1581, 1582, 1583, 1600, 1900, 2100};
  // The first hundred rounds go through the ten special years ten times, the others draw a year
  // from -40 to 2600. The seed is fixed, so a failure can be repeated.
  for (int i = 0; i < 400; ++i) {
    const int anno = i < 100 ? anniSpeciali[i % 10] : anni(caso);
    const int mese = mesi(caso);
    const int giorno = std::uniform_int_distribution<int>(1, GiorniDelMese(mese, anno))(caso);
    const int n = passi(caso);
    int g = giorno, m = mese, a = anno;
    SpostaGiorni(g, m, a, n);
    int gp = giorno, mp = mese, ap = anno;
    // The reference result: one calendar step for each day of the move, and none when n is 0.
    for (int k = 0; k < std::abs(n); ++k) {
      if (n > 0) {
        GiornoSuccessivo(gp, mp, ap);
      } else {
        GiornoPrecedente(gp, mp, ap);
      }
    }
    SCOPED_TRACE(QString("%1/%2/%3 %4").arg(giorno).arg(mese).arg(anno).arg(n).toStdString());
    ASSERT_EQ(QString("%1/%2/%3").arg(g).arg(m).arg(a),
              QString("%1/%2/%3").arg(gp).arg(mp).arg(ap));

    // The count to a date, or to an impossible day of a month, as the steps give it.
    const int g2 = std::uniform_int_distribution<int>(0, 34)(caso);
    int ga = giorno, ma = mese, aa = anno;
    // The day drawn runs from 0 to 34, so it may not exist in the month. Day 0 gives key 0 and an
    // expected count of 0. Days up to 34 still sort before the next month, whose keys start 35
    // higher, so the steps stop on the first real date at or past the key.
    const int fine = CodificaDataValida(g2, mp, ap);
    int attesi = 0;
    if (fine != 0 && fine >= CodificaDataValida(giorno, mese, anno)) {
      while (CodificaDataValida(ga, ma, aa) < fine) {
        GiornoSuccessivo(ga, ma, aa);
        ++attesi;
      }
    }
    ASSERT_EQ(ContaGiorni(giorno, mese, anno, g2, mp, ap), attesi);
    const int limite = CodificaData(g2, mp, ap);
    const int massimo = std::uniform_int_distribution<int>(0, 4000)(caso);
    int entro = 0;
    // GiorniEntro receives only keys, so the steps start from the date its first key decodes to,
    // not from the parts drawn above.
    DecodificaData(CodificaData(giorno, mese, anno), ga, ma, aa);
    // The start counts when it is within the limit, and so does the limit day itself. A cap of 0
    // gives 0.
    while (entro < massimo && CodificaData(ga, ma, aa) <= limite) {
      ++entro;
      GiornoSuccessivo(ga, ma, aa);
    }
    ASSERT_EQ(GiorniEntro(CodificaData(giorno, mese, anno), limite, massimo), entro);
  }
}

TEST_F(DateTest, LaDataDiLavoroScegliLaVersioneFatturaPa) {
  EXPECT_EQ(ChiaveDataLavoro, CodificaData(20, 5, 2024));
  EXPECT_EQ(VersioneFatturaPa, 2);
  // With the computer's date switched off, the reference date decides the working date.
  DataPcOk = false;
  struct Caso {
    QDate data;
    int versione;
  };
  // Both sides of each change are tried: version 0 up to 31/01/2015, 1 from 01/02/2015 to
  // 31/12/2016, 2 from 01/01/2017.
  for (const Caso& c : {Caso{QDate(2015, 1, 31), 0}, Caso{QDate(2015, 2, 1), 1},
                        Caso{QDate(2016, 12, 31), 1}, Caso{QDate(2017, 1, 1), 2}}) {
    SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
    DataRiferimento = QDateInDateTime(c.data);
    ImpostaDataLavoro();
    EXPECT_EQ(QDate(AnnoLavoro, MeseLavoro, GiornoLavoro), c.data);
    EXPECT_EQ(VersioneFatturaPa, c.versione);
  }
  // A reference date never fixed (999 or less) means the computer's date.
  DataRiferimento = 998;
  ImpostaDataLavoro();
  EXPECT_EQ(QDate(AnnoLavoro, MeseLavoro, GiornoLavoro), QDate(2024, 5, 20));
  // The reference date is valid this time, yet it must be ignored once the computer's date is
  // chosen again.
  DataRiferimento = QDateInDateTime(QDate(2015, 1, 31));
  DataPcOk = true;
  ImpostaDataLavoro();
  EXPECT_EQ(AnnoLavoro, 2024);
}

TEST_F(DateTest, TestDiCaratteri) {
  // The empty text passes, so a caller that needs at least one digit must check for that
  // separately.
  EXPECT_TRUE(SoloCifreTest(""));
  EXPECT_TRUE(SoloCifreTest("0123"));
  EXPECT_FALSE(SoloCifreTest("12 3"));
  EXPECT_FALSE(SoloCifreTestCopia("1a"));
  EXPECT_TRUE(SoloLettereSpaziTest("Ab c"));
  EXPECT_FALSE(SoloLettereSpaziTest("citt\u00e0"));
  EXPECT_TRUE(SenzaLettere("12/3-"));
  EXPECT_FALSE(SenzaLettere("12a"));
  EXPECT_TRUE(SenzaCifre("abc"));
  EXPECT_FALSE(SenzaCifre("ab3"));
  EXPECT_EQ(TogliPrefissoData("Data: 12/3"), " 12/3");
  // Without the prefix the result is empty, not the original text.
  EXPECT_EQ(TogliPrefissoData("abc"), "");
  EXPECT_EQ(InserisciBarreData("12345678"), "12/34/5678");
  // The bars go in only when the text has eight digits; seven are returned unchanged.
  EXPECT_EQ(InserisciBarreData("1234567"), "1234567");
  // One month name is replaced, January here although December comes first in the text, and the
  // whole result is in capitals.
  EXPECT_EQ(SostituisciNomeMese("1 Dicembre e gennaio"), "1 DICEMBRE E 01");
  // Two-digit years up to 80 belong to 2000 and from 81 to 1900. Three digits stay as they are,
  // and anything above 2899 is cut to 2899.
  EXPECT_EQ(NormalizzaAnno(80), 2080);
  EXPECT_EQ(NormalizzaAnno(81), 1981);
  EXPECT_EQ(NormalizzaAnno(150), 150);
  EXPECT_EQ(NormalizzaAnno(3000), 2899);
}

// Holidays, labels and keys on the working date 15/03/2024.
class FestiviEtichetteTest : public test::AmbienteTest {
 protected:
  // The clock stands on 15/03/2024, so the label of the working date must equal the one written
  // for that day.
  void SetUp() override {
    AmbienteTest::SetUp();
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 3, 15), QTime(8, 0)); });
    DataPcOk = true;
    AnnoDueCifreOk = false;
    SeparatoreMigliaia = 0;
    ImpostaDataLavoro();
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }
};

TEST_F(DateTest, WorkingDateIsTheFixedDateOnlyWhenItCounts) {
  const double oggi = DataInDateTime(20, 5, 2024);
  EXPECT_DOUBLE_EQ(DataLavoro(), oggi);
  // DataLavoro looks at DataRiferimento and DataPcOk on each call, so this test changes them
  // without calling ImpostaDataLavoro.
  DataRiferimento = DataInDateTime(1, 2, 2020);
  EXPECT_DOUBLE_EQ(DataLavoro(), oggi);  // the computer's date is chosen
  DataPcOk = false;
  EXPECT_DOUBLE_EQ(DataLavoro(), DataRiferimento);
  DataRiferimento = 998;  // never fixed
  EXPECT_DOUBLE_EQ(DataLavoro(), oggi);

  // DataPcOk is still off, so the texts below start from this date. Two days later is 01/03
  // because 2024 is a leap year; 28 February is day 59 of the year, so 59 days earlier is 31
  // December.
  DataRiferimento = DataInDateTime(28, 2, 2024);
  QString testo;
  DataOggiTesto(testo);
  EXPECT_EQ(testo, QStringLiteral("28/02/2024"));
  DataLavoroPiuGiorniTesto(2, testo);
  EXPECT_EQ(testo, QStringLiteral("01/03/2024"));
  DataLavoroPiuGiorniTesto(-59, testo);
  EXPECT_EQ(testo, QStringLiteral("31/12/2023"));
  // With the flag off the routine must clear the text, which still holds the date from the call
  // above.
  StampaDataOggiOk = false;
  PrefissoDataStampa(testo);
  EXPECT_EQ(testo, QString());
  StampaDataOggiOk = true;
  PrefissoDataStampa(testo);
  EXPECT_EQ(testo, QStringLiteral("[28/02/2024] "));

  // The day of the working-date globals, as the windows' date fields start from it.
  GiornoLavoro = 29;
  MeseLavoro = 2;
  AnnoLavoro = 2024;
  // DataLavoroQ follows the three globals and not DataRiferimento, which is still 28/02/2024 here.
  EXPECT_EQ(DataLavoroQ(), QDate(2024, 2, 29));
}

// Moments as date values: 20/05/2024 is day 45432 after 30/12/1899 (worked out with the
// calendar), 09:30 is 0.3958333... of a day, 18:00 three quarters.
TEST_F(DateTest, MomentiComeValoriDiData) {
  EXPECT_DOUBLE_EQ(QDateTimeInDateTime(QDateTime(QDate(2024, 5, 20), QTime(18, 0))), 45432.75);
  EXPECT_DOUBLE_EQ(QDateTimeInDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
  EXPECT_DOUBLE_EQ(OraDelGiorno(), 9.5 / 24.0);
  EXPECT_DOUBLE_EQ(AdessoInDateTime(), 45432.0 + 9.5 / 24.0);
  EXPECT_EQ(DataOggiTesto(), QStringLiteral("20/05/2024"));
}

TEST_F(DateTest, GiornoMeseEMeseValido) {
  QString testo;
  GiornoMeseTesto(5, 3, testo);
  EXPECT_EQ(testo, QStringLiteral("05/03"));
  // A day or month out of range empties the text, so the previous 05/03 must not remain.
  GiornoMeseTesto(32, 3, testo);
  EXPECT_EQ(testo, QString());
  GiornoMeseTesto(1, 13, testo);
  EXPECT_EQ(testo, QString());
  EXPECT_TRUE(MeseValido(1));
  EXPECT_TRUE(MeseValido(12));
  EXPECT_FALSE(MeseValido(0));
  EXPECT_FALSE(MeseValido(13));
}

TEST_F(FestiviEtichetteTest, DomenicheEFestivitaFisse) {
  struct Caso {
    int giorno, mese, anno;
    bool festivo;
  };
  const Caso casi[] = {
      {25, 4, 2024, true},   // Liberation Day
      {7, 1, 2024, true},    // a Sunday
      {6, 1, 2024, true},    // a Saturday, but Epiphany
      {1, 4, 2024, false},   // Easter Monday is a working day
      {13, 1, 2024, false},  // a Saturday
      {26, 12, 2023, true}, {2, 6, 2025, true}, {3, 6, 2025, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(FormattaData(c.giorno, c.mese, c.anno).toStdString());
    EXPECT_EQ(GiornoFestivo(c.giorno, c.mese, c.anno), c.festivo);
  }
}

TEST_F(FestiviEtichetteTest, EtichetteEChiaviDiDateInTesto) {
  // The number in front is the date's key without its first two digits: 1012120 gives 12120, and
  // 999921, the key of 01/12/1999, gives 9921.
  EXPECT_EQ(EtichettaData(15, 3, 2024), "12120 15-03-2024");
  EXPECT_EQ(EtichettaDataLavoro(), "12120 15-03-2024");
  AnnoDueCifreOk = true;
  EXPECT_EQ(EtichettaData(1, 12, 1999), "9921 01-12-99");

  EXPECT_EQ(ChiaveDataTesto("15/3/2024"), "1012120");
  EXPECT_EQ(ChiaveDataTesto(""), "");
  AnnoDueCifreOk = false;
  EXPECT_EQ(DataDaChiaveTesto("1012120"), "15/03/2024");
  EXPECT_EQ(DataDaChiaveTesto("0"), "");
  // Zero and negative keys give an empty text here, while DecodificaDataAssoluta ignores the sign.
  EXPECT_EQ(DataDaChiaveTesto("-5"), "");
}

TEST_F(FestiviEtichetteTest, AvvisoPerLeDatePrimaDel1980) {
  AvvisaDataAnte1980(QDateInDateTime(QDate(1980, 1, 1)));
  EXPECT_TRUE(porta().messaggi.empty());
  // The fraction is a time late on the same day: 31/12/1979 at 0.99 must still count as before
  // 1980 and not be rounded up to 1 January.
  AvvisaDataAnte1980(QDateInDateTime(QDate(1979, 12, 31)) + 0.99);
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati().front(), "Attenzione! Data non corretta, precedente al 1980");
}

}  // namespace
}  // namespace qo
