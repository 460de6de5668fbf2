/*
 * Exercises helpers for holidays, date labels and keys, colour shades, bounded integers, file
 * renames and folders written relative to the data folder, against worked values. The fixture pins
 * the computer's clock to 15/3/2024 at 8:00 and then sets the working date, so results do not
 * depend on the day of the run. Warnings are collected by a scripted port, where the tests count
 * and read them. The rename and folder cases work on real files under DirDati.
 */
#include "foundation/dates/holidays_labels.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

namespace qo {
namespace {

class FestiviEtichetteTest : public test::AmbienteTest {
 protected:
  // The clock must be replaced before ImpostaDataLavoro, because EtichettaDataLavoro is later
  // expected to show 15-03-2024.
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

  QString Scrivi(const QString& nome, const QByteArray& dati) {
    const QString percorso = DirDati + u'/' + nome;
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return percorso;
  }
  // Returns a marker when the file cannot be opened, so that a missing file is not taken for an
  // empty one.
  static QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
  }
};

int Rgb(int r, int g, int b) {
  return r + g * 256 + b * 65536;
}

TEST_F(FestiviEtichetteTest, DomenicheEFestivitaFisse) {
  struct Caso {
    int giorno, mese, anno;
    bool festivo;
  };
  // 26/12/2023 is a Tuesday and 2/6/2025 a Monday, so only the fixed dates can make them holidays.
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
  EXPECT_EQ(EtichettaData(15, 3, 2024), "12120 15-03-2024");
  EXPECT_EQ(EtichettaDataLavoro(), "12120 15-03-2024");
  AnnoDueCifreOk = true;
  EXPECT_EQ(EtichettaData(1, 12, 1999), "9921 01-12-99");

  // The text key is the label's number 12120 plus 1000000, and it reads back to the same date;
  // zero and negative keys give an empty text.
  EXPECT_EQ(ChiaveDataTesto("15/3/2024"), "1012120");
  EXPECT_EQ(ChiaveDataTesto(""), "");
  AnnoDueCifreOk = false;
  EXPECT_EQ(DataDaChiaveTesto("1012120"), "15/03/2024");
  EXPECT_EQ(DataDaChiaveTesto("0"), "");
  EXPECT_EQ(DataDaChiaveTesto("-5"), "");
}

TEST_F(FestiviEtichetteTest, AvvisoPerLeDatePrimaDel1980) {
  AvvisaDataAnte1980(QDateInDateTime(QDate(1980, 1, 1)));
  EXPECT_TRUE(porta().messaggi.empty());
  // The last minutes of 31/12/1979 still count as before 1980: the time fraction must not round
  // the date up to the next day.
  AvvisaDataAnte1980(QDateInDateTime(QDate(1979, 12, 31)) + 0.99);
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati().front(), "Attenzione! Data non corretta, precedente al 1980");
}

TEST_F(FestiviEtichetteTest, SfumatureDiColore) {
  struct Caso {
    const char* nome;
    int colore, variazione, atteso;
  };
  // The values fit one factor for all three channels, (average + variation) / average. For (200,
  // 100, 0) and +30 it is 130 / 100, so 200 becomes 260 and stops at 255. For (1, 2, 3) and +1 it
  // is 3 / 2, giving 1.5, 3 and 4.5, whose halves round to the even 2 and 4.
  const Caso casi[] = {
      {"piu chiaro, un canale si ferma a 255", Rgb(200, 100, 0), 30, Rgb(255, 130, 0)},
      {"il nero resta nero", 0, 80, 0},
      {"grigio piu chiaro", Rgb(100, 100, 100), 50, Rgb(150, 150, 150)},
      {"grigio piu scuro", Rgb(100, 100, 100), -60, Rgb(40, 40, 40)},
      {"fino al nero", Rgb(10, 20, 30), -1000, 0},
      {"mezzi al pari", Rgb(1, 2, 3), 1, Rgb(2, 3, 4)},
      {"colore di sistema (faccia dei pulsanti)", static_cast<int>(0x8000000F), -40,
       Rgb(200, 200, 200)},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(CambiaLuminosita(c.colore, c.variazione), c.atteso);
  }
}

TEST_F(FestiviEtichetteTest, InteroNormalizzatoNeiLimiti) {
  // A number outside the limits is moved to the nearer one without a message, and a zero result
  // gives an empty text even when zero is allowed. Only text that is not a number warns, and it
  // comes back unchanged.
  EXPECT_EQ(NormalizzaInteroTesto("1500", 0, 1000), "1.000");
  EXPECT_EQ(NormalizzaInteroTesto("-3", 1, 9), "1");
  EXPECT_EQ(NormalizzaInteroTesto("0", -5, 5), "");
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(NormalizzaInteroTesto("dodici", 0, 100), "dodici");
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati().front(), "Errore: Dati numerici errati");
}

TEST_F(FestiviEtichetteTest, RinominaFileSostituisceLaDestinazione) {
  const QString a = Scrivi("a.txt", "uno");
  const QString b = Scrivi("b.txt", "due");
  EXPECT_FALSE(RinominaFile(a, DirDati + "/A.TXT"));  // the same name in another case
  EXPECT_EQ(Leggi(a), "uno");
  // A missing source must fail before the destination is touched, so b keeps its content.
  EXPECT_FALSE(RinominaFile(DirDati + "/manca.txt", b));
  EXPECT_EQ(Leggi(b), "due");

  EXPECT_TRUE(RinominaFile(a, b));
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_EQ(Leggi(b), "uno");

  // A file that differs only in case from the new name is the same file: it is replaced.
  const QString c = Scrivi("c.dat", "tre");
  Scrivi("D.DAT", "vecchio");
  EXPECT_TRUE(RinominaFile(c, DirDati + "/d.dat"));
  // Both patterns are listed so that a leftover D.DAT would show up beside d.dat on a file system
  // that tells case apart.
  EXPECT_EQ(QDir(DirDati).entryList({"*.dat", "*.DAT"}, QDir::Files), QStringList{"d.dat"});
  EXPECT_EQ(Leggi(DirDati + "/d.dat"), "tre");

  EXPECT_TRUE(RinominaEstensione(DirDati + "/d.dat", "bak"));
  EXPECT_EQ(Leggi(DirDati + "/d.bak"), "tre");
  Scrivi("senza", "x");
  EXPECT_TRUE(RinominaEstensione(DirDati + "/senza", "txt"));
  EXPECT_TRUE(QFile::exists(DirDati + "/senza.txt"));
}

TEST_F(FestiviEtichetteTest, CartelleRelativeAllaCartellaDati) {
  ASSERT_TRUE(QDir().mkpath(DirDati + "/Export"));
  // A leading dot stands for the data folder, so .Export is looked up as DirDati/Export.
  EXPECT_EQ(CartellaEsistenteODefault(".Export", "altra"), ".Export");
  EXPECT_EQ(CartellaEsistenteODefault(".Manca", "altra"), "altra");
  EXPECT_EQ(CartellaEsistenteODefault("", "altra"), "altra");
  EXPECT_EQ(CartellaEsistenteODefault(DirDati, "altra"), DirDati);

  EXPECT_EQ(RendiCartellaRelativa(DirDati), "");
  EXPECT_EQ(RendiCartellaRelativa(DirDati + "/"), "");
  EXPECT_EQ(RendiCartellaRelativa(DirDati + "/Export"), ".Export");
  // The data folder is recognised whatever its case, and the trailing space is dropped.
  EXPECT_EQ(RendiCartellaRelativa(DirDati.toUpper() + "/Export/Mese "), ".Export/Mese");
  EXPECT_EQ(RendiCartellaRelativaSe(DirDati + "/Export", false), DirDati + "/Export");
  // A sibling folder whose name starts like the data folder is not inside it.
  EXPECT_EQ(RendiCartellaRelativa(DirDati + "2/Export"), DirDati + "2/Export");
  EXPECT_EQ(RendiCartellaRelativa("/altrove/Export"), "/altrove/Export");
}

}  // namespace
}  // namespace qo
