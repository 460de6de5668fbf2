/*
 * Checks how settings are turned into single text lines and back, then how whole settings files
 * are loaded, saved and kept in safety copies. A load opens a reader, takes one line per setting
 * in file order and closes it, and closing reports bad data. A save mirrors this with a writer,
 * whose closing call tells whether the file was stored. The two halves meet in
 * FileSistemaApertoOk: a load sets it according to how sound the file was, and the next save makes
 * safety copies only if it is true. The fixture resets this and the other globals before each file
 * test.
 */
#include "foundation/settings/settings_files.h"

#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <limits>

namespace qo {
namespace {

// --- Line kinds, both ways.

struct CasoRiga {
  const char* nome;
  std::function<QString()> scrivi;              // the line written
  QString riga;                                 // as it stands in the file
  // Gets the line that scrivi really produced, so a row proves that the writer's output is
  // accepted by the reader.
  std::function<bool(const QString&)> rilegge;  // reads the line back: true when it matches
};

TEST(RigheParametri, OgniTipoScrittoERiletto) {
  // These helpers build the rilegge checks. The variable starts at 999, which no row expects, so a
  // reader that returned true without storing anything would fail.
  auto intero = [](int atteso) {
    return [atteso](const QString& r) {
      int v = 999;
      bool errore = false;
      return LeggiRigaIntero(r, v, errore) && v == atteso && !errore;
    };
  };
  auto flag = [](bool atteso) {
    return [atteso](const QString& r) {
      // Starting from the opposite of the expected value proves that the reader assigned the flag.
      bool v = !atteso, errore = false;
      return LeggiRigaFlag(r, v, errore) && v == atteso && !errore;
    };
  };
  auto invertito = [](bool atteso) {
    return [atteso](const QString& r) {
      bool v = !atteso, errore = false;
      return LeggiRigaFlagInvertito(r, v, errore) && v == atteso && !errore;
    };
  };
  auto decimale = [](double atteso) {
    return [atteso](const QString& r) {
      double v = 999.0;
      bool errore = false;
      return LeggiRigaDecimale(r, v, errore) && v == atteso && !errore;
    };
  };
  auto testo = [](const QString& atteso) {
    // Text has no parsing step here: the line itself is the value, so comparing strings is enough.
    return [atteso](const QString& r) { return r == atteso; };
  };
  auto carattere = [](QChar atteso) {
    return [atteso](const QString& r) {
      QChar v = u'?';
      return LeggiRigaCarattere(r, v) && v == atteso;
    };
  };
  const double grande = 1e30;
  // Zero and a false flag are written as empty lines, while an inverted flag writes "1" for false
  // and nothing for true. RigaDecimale uses a decimal comma, but 1e30 comes out in the exponent
  // form of RigaEsteso. The decimal reader has to accept both forms, which is why the "esteso"
  // rows are read back with it too.
  const CasoRiga casi[] = {
      {"intero zero", [] { return RigaIntero(0); }, "", intero(0)},
      {"intero", [] { return RigaIntero(1234567); }, "1234567", intero(1234567)},
      {"intero negativo", [] { return RigaIntero(-12); }, "-12", intero(-12)},
      {"intero massimo", [] { return RigaIntero(std::numeric_limits<int>::max()); }, "2147483647",
       intero(std::numeric_limits<int>::max())},
      {"flag vero", [] { return RigaFlag(true); }, "1", flag(true)},
      {"flag falso", [] { return RigaFlag(false); }, "", flag(false)},
      {"flag invertito vero", [] { return RigaFlagInvertito(true); }, "", invertito(true)},
      {"flag invertito falso", [] { return RigaFlagInvertito(false); }, "1", invertito(false)},
      {"decimale zero", [] { return RigaDecimale(0); }, "", decimale(0)},
      {"decimale intero", [] { return RigaDecimale(22); }, "22", decimale(22)},
      {"decimale", [] { return RigaDecimale(1234.5); }, "1234,5", decimale(1234.5)},
      {"decimale otto cifre", [] { return RigaDecimale(-0.12345678); }, "-0,12345678",
       decimale(-0.12345678)},
      {"decimale enorme", [grande] { return RigaDecimale(grande); }, " 1.00000000000000E+0030",
       decimale(grande)},
      {"esteso", [] { return RigaEsteso(1234.5); }, " 1.23450000000000E+0003", decimale(1234.5)},
      {"esteso negativo", [] { return RigaEsteso(-0.1); }, "-1.00000000000000E-0001",
       decimale(-0.1)},
      {"esteso zero", [] { return RigaEsteso(0); }, " 0.00000000000000E+0000", decimale(0)},
      {"esteso data e ora", [] { return RigaEsteso(45356.5); }, " 4.53565000000000E+0004",
       decimale(45356.5)},
      {"testo", [] { return RigaTesto(QStringLiteral(" Rossi\tS.r.l. \r\n")); }, "RossiS.r.l.",
       testo(QStringLiteral("RossiS.r.l."))},
      {"testo con euro", [] { return RigaTesto(QStringLiteral("€ 5")); }, "€ 5",
       testo(QStringLiteral("€ 5"))},
      {"testo grezzo", [] { return RigaTestoGrezzo(QStringLiteral(" a\tb\r\n ")); }, " a\tb ",
       testo(QStringLiteral(" a\tb "))},
      {"carattere", [] { return RigaCarattere(u'C'); }, "C", carattere(u'C')},
  };
  for (const CasoRiga& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString riga = c.scrivi();
    EXPECT_EQ(riga, c.riga);
    EXPECT_TRUE(c.rilegge(riga));
  }
}

TEST(RigheParametri, LeRigheEsteseRestituisconoQuindiciCifreSignificative) {
  // Values that need more digits than the line holds, or have very large or small exponents. For
  // example, 0.1 + 0.2 is slightly above 0.3 as a double, and that excess is lost in the fifteen
  // digits.
  const double valori[] = {0.1 + 0.2,
                           1.0 / 3.0,
                           -2.0 / 7.0,
                           45356.123456789012,
                           1.5e300,
                           -2.5e-300};
  for (double valore : valori) {
    SCOPED_TRACE(valore);
    double letto = 0;
    bool errore = false;
    const QString riga = RigaEsteso(valore);
    // The width is fixed: sign or space, one digit, point, fourteen decimals, E, exponent sign and
    // four exponent digits, so 1+1+1+14+1+1+4 = 23.
    EXPECT_EQ(riga.size(), 23);
    ASSERT_TRUE(LeggiRigaEsteso(riga, letto, errore));
    // Equality cannot be asked for after rounding. Half a unit in the fourteenth decimal is a
    // relative error of at most 5e-15, so 1e-14 leaves some room.
    EXPECT_LE(std::fabs(letto - valore), std::fabs(valore) * 1e-14);
  }
}

TEST(RigheParametri, LetturaDiTestiScrittiAMano) {
  int n = 7;
  bool errore = false;
  // A fraction on an integer line is not an error: it is rounded, here from 12,6 to 13.
  EXPECT_TRUE(LeggiRigaIntero(QStringLiteral("12,6"), n, errore));
  EXPECT_EQ(n, 13);
  bool flag = false;
  // A plain flag does not treat every nonzero number as true, since -1 gives false. For the
  // inverted flag, 3 gives false just as "1" does.
  EXPECT_TRUE(LeggiRigaFlag(QStringLiteral("-1"), flag, errore));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(LeggiRigaFlagInvertito(QStringLiteral("3"), flag, errore));
  EXPECT_FALSE(flag);
  double d = 0;
  // The point is accepted as decimal separator as well as the comma that the writer uses.
  EXPECT_TRUE(LeggiRigaDecimale(QStringLiteral("1.5"), d, errore));
  EXPECT_DOUBLE_EQ(d, 1.5);
  QChar c = u'x';
  // Only the first character of a longer line counts.
  EXPECT_TRUE(LeggiRigaCarattere(QStringLiteral("Banca"), c));
  EXPECT_EQ(c, u'B');
  // The same variable went through all the numeric reads above, so this one check covers them
  // together.
  EXPECT_FALSE(errore);
}

TEST(RigheParametri, UnNumeroIllegibileLasciaIlValore) {
  struct Caso {
    const char* nome;
    QString riga;
  };
  // The second row is all digits but exceeds 2147483647, so it must be refused rather than wrapped
  // or cut. The third has the outline of an exponent line with letters among its decimals.
  const Caso casi[] = {
      {"lettere", QStringLiteral("dodici")},
      {"fuori dai 32 bit", QStringLiteral("99999999999")},
      {"esponente rotto", QStringLiteral(" 1.2abcdefghijE+0003")},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // The text of the last bad number is kept in a global, so it is emptied to let the final check
    // see this row's text alone.
    TestoNumeroErrato.clear();
    int n = 12;
    double d = 1.25;
    bool errore = false;
    // Only the exponent row contains a capital E, so it goes to the decimal reader and the other
    // two go to the integer reader.
    if (caso.riga.contains(u'E')) {
      EXPECT_FALSE(LeggiRigaDecimale(caso.riga, d, errore));
      EXPECT_EQ(d, 1.25);
    } else {
      EXPECT_FALSE(LeggiRigaIntero(caso.riga, n, errore));
      EXPECT_EQ(n, 12);
    }
    EXPECT_TRUE(errore);
    EXPECT_EQ(TestoNumeroErrato, caso.riga);
  }
}

TEST(RigheParametri, DecimaliSenzaSeparatoreDelleMigliaia) {
  SeparatoreMigliaia = 0;
  EXPECT_EQ(FormattaNumeroSenzaSep(1234567.25), QStringLiteral("1234567,25"));
  EXPECT_EQ(FormattaNumeroSenzaSep(0), QString());
  // The formatter must leave the global separator setting as it found it, because other number
  // formatting depends on it.
  EXPECT_EQ(SeparatoreMigliaia, 0);
}

// --- Files.

class FileParametriTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // False means that a save makes no safety copies; a test that wants them must first load a
    // sound file.
    FileSistemaApertoOk = false;
    // Zero means that the installation marker has not been looked for yet, so a test does not
    // inherit the answer of an earlier one.
    StatoMarcaInstallazione = 0;
    SeparatoreMigliaia = 1;
    TroncaDecimaliOk = true;
    percorso_ = PercorsoFileSys(QStringLiteral("qoSys.dat"));
  }

  // A small settings file: integer, flag, inverted flag, decimal, text, character.
  struct Valori {
    // These defaults differ from what an empty line yields (0, false, true for the inverted flag,
    // 0, empty text), so a test can tell a missing line from an empty one.
    int intero = 12;
    bool flag = true;
    bool invertito = false;
    double decimale = 22;
    QString testo = QStringLiteral("predefinito");
    QChar carattere = u'C';
  };

  // The order of these calls is the file layout: each takes the next line, so it must match the
  // order in Salva. Past the end of the file a call leaves its variable alone.
  static void Carica(LettoreParametri& f, Valori& v) {
    f.LeggiIntero(v.intero);
    f.LeggiFlag(v.flag);
    f.LeggiFlagInvertito(v.invertito);
    f.LeggiDecimale(v.decimale);
    f.LeggiTesto(v.testo);
    f.LeggiCarattere(v.carattere);
  }

  // Loads as a loader does: defaults first, then the lines.
  Valori Carica(bool segnala = true) {
    Valori v;
    LettoreParametri f;
    // If neither the file nor its copy can be opened, the body is skipped and the defaults are
    // returned.
    if (ApriFileParametriLettura(f, FileSistemaApertoOk, percorso_, true)) {
      Carica(f, v);
      // Bad data is reported here and not while reading; with segnala false the message is left
      // out.
      f.Chiudi(QStringLiteral("qoSys.dat"), segnala);
    }
    return v;
  }

  bool Salva(const Valori& v) {
    ScrittoreParametri f;
    // The flag left by the last load is passed on here, and it decides whether the current file is
    // first kept as a copy.
    if (!ApriFileParametriScrittura(f, FileSistemaApertoOk, percorso_)) return false;
    f.ScriviIntero(v.intero);
    f.ScriviFlag(v.flag);
    f.ScriviFlagInvertito(v.invertito);
    f.ScriviDecimale(v.decimale);
    f.ScriviTesto(v.testo);
    f.ScriviCarattere(v.carattere);
    return f.Chiudi();
  }

  // An ASSERT ends only this helper, not the test that called it. The file is closed by the QFile
  // destructor, so the bytes are on disk when the helper returns.
  static void ScriviByte(const QString& percorso, const QByteArray& dati) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(dati), dati.size());
  }

  static QByteArray Byte(const QString& percorso) {
    QFile file(percorso);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString Copia(const QString& estensione) const {
    return SostituisciEstensione(percorso_, estensione);
  }

  QStringList CopieSv() const {
    // The pattern allows one character after Sv, as in qoSys.Sv4. The result holds bare names, so
    // the folder must be added before opening one.
    return QDir(DirSys).entryList({QStringLiteral("qoSys.Sv?")}, QDir::Files);
  }

  QString LogErrori() const { return QString::fromLatin1(Byte(PercorsoFileSys(FileErrDebug))); }

  QString percorso_;
};

TEST_F(FileParametriTest, UnFileSalvatoSiRileggeUgualeInCrLfEWindows1252) {
  Valori v;
  v.intero = -3;
  v.flag = false;
  v.invertito = true;
  v.decimale = 4.75;
  v.testo = QStringLiteral("Caffè € 2");
  v.carattere = u'B';
  ASSERT_TRUE(Salva(v));
  // False and inverted true both appear as empty lines. In Windows-1252 è is the byte E8 and € is
  // 80. The space after each escape also ends it, since a hex escape would otherwise take in a
  // following hex digit.
  EXPECT_EQ(Byte(percorso_), QByteArray("-3\r\n\r\n\r\n4,75\r\nCaff\xe8 \x80 2\r\nB\r\n"));

  const Valori letti = Carica();
  EXPECT_EQ(letti.intero, -3);
  EXPECT_FALSE(letti.flag);
  EXPECT_TRUE(letti.invertito);
  EXPECT_EQ(letti.decimale, 4.75);
  EXPECT_EQ(letti.testo, v.testo);
  EXPECT_EQ(letti.carattere, u'B');
  EXPECT_TRUE(FileSistemaApertoOk);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FileParametriTest, LeRigheMancantiTengonoIlValorePredefinito) {
  // Two lines only: an empty integer line (0) and a flag.
  ScriviByte(percorso_, "\r\n\r\n");
  LettoreParametri f;
  ASSERT_TRUE(ApriFileParametriLettura(f, FileSistemaApertoOk, percorso_, true));
  Valori v;
  Carica(f, v);
  // Four of the six reads found no line, yet they are not counted: NumeroRighe stays at the two
  // lines really present.
  EXPECT_TRUE(f.FineFile());
  EXPECT_EQ(f.NumeroRighe(), 2);
  f.Chiudi(QStringLiteral("qoSys.dat"), true);
  EXPECT_EQ(v.intero, 0);     // present and empty: 0
  EXPECT_FALSE(v.flag);       // present and empty: false
  EXPECT_FALSE(v.invertito);  // missing: the default, not true
  EXPECT_EQ(v.decimale, 22);  // missing: the default, not 0
  EXPECT_EQ(v.testo, QStringLiteral("predefinito"));
  EXPECT_EQ(v.carattere, u'C');
  // A file of an older, shorter layout is sound: no message, safety copies allowed.
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(FileSistemaApertoOk);
}

TEST_F(FileParametriTest, NumeriErratiUnErroreDopoLaChiusuraEValoriPredefiniti) {
  // Lines one and four are not numbers. Reading goes on after a bad line, so the later lines keep
  // their places and "Rossi" still reaches the text field.
  ScriviByte(percorso_, "dodici\r\n1\r\n\r\nventidue\r\nRossi\r\nX\r\n");
  const Valori v = Carica();
  EXPECT_EQ(v.intero, 12);
  EXPECT_EQ(v.decimale, 22);
  EXPECT_EQ(v.testo, QStringLiteral("Rossi"));
  // Two bad numbers give one message, which quotes the later one because each error overwrites the
  // stored text.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Errore: Dati numerici errati -> qoSys.dat [ventidue]"));
  EXPECT_TRUE(TestoNumeroErrato.isEmpty());
  // The next save must not turn this file into the safety copy.
  EXPECT_FALSE(FileSistemaApertoOk);
}

TEST_F(FileParametriTest, NumeriErratiSenzaSegnalazioneNonMostranoNulla) {
  ScriviByte(percorso_, "dodici\r\n");
  // Silence affects the message only: the stored text is still emptied and safety copies are still
  // blocked.
  Carica(false);
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(TestoNumeroErrato.isEmpty());
  EXPECT_FALSE(FileSistemaApertoOk);
}

TEST_F(FileParametriTest, UnFileDanneggiatoDaValoriPredefinitiEUnSoloAvviso) {
  struct Caso {
    const char* nome;
    QByteArray dati;
    int intero;  // expected after the load
    QString testo;
    const char* motivo;
  };
  const Caso casi[] = {
      {"binario", QByteArray("5\r\n1\x00\x07\xff\r\nabc\r\n", 14), 12,
       QStringLiteral("predefinito"), "non è un file di testo"},
      {"vuoto", QByteArray(), 12, QStringLiteral("predefinito"), "è vuoto"},
      {"interrotto", QByteArray("5\r\n1\r\n\r\n2,5\r\nRossi S.r"), 5, QStringLiteral("predefinito"),
       "interrotto a metà di una riga"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Messages pile up across the rows, so they are cleared to make the count of one refer to this
    // row.
    porta().messaggi.clear();
    ScriviByte(percorso_, c.dati);
    const Valori v = Carica();
    EXPECT_EQ(v.intero, c.intero);
    EXPECT_EQ(v.testo, c.testo);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
        QStringLiteral("Attenzione: File parametri \"qoSys.dat\" ")))
        << porta().messaggi[0].testo.toStdString();
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QString::fromUtf8(c.motivo)));
    EXPECT_FALSE(FileSistemaApertoOk);
  }
  EXPECT_TRUE(LogErrori().contains(QStringLiteral("File parametri danneggiato")));
}

TEST_F(FileParametriTest, UnFileTroppoGrandeNonVieneLetto) {
  QFile file(percorso_);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Resizing gives a file one byte over the limit without having to write its contents.
  ASSERT_TRUE(file.resize(DimensioneMassimaFileParametri + 1));
  file.close();
  const Valori v = Carica();
  EXPECT_EQ(v.intero, 12);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("troppo grande")));
}

TEST_F(FileParametriTest, FileMancanteSiLeggeLaCopiaOld) {
  ScriviByte(Copia(QStringLiteral("Old")), "7\r\n");
  LettoreParametri f;
  // Set to true beforehand to prove that loading from the .Old copy turns it off.
  FileSistemaApertoOk = true;
  ASSERT_TRUE(ApriFileParametriLettura(f, FileSistemaApertoOk, percorso_, true));
  EXPECT_TRUE(f.DaCopiaOld());
  Valori v;
  Carica(f, v);
  f.Chiudi(QStringLiteral("qoSys.dat"), true);
  EXPECT_EQ(v.intero, 7);
  EXPECT_FALSE(FileSistemaApertoOk);
  // Four failed attempts on the file itself are logged.
  EXPECT_EQ(LogErrori().count(QStringLiteral("@ read ApriFileParametriLettura ") + percorso_), 4);

  // The save after it leaves the .Old copy alone and makes no Sv copy.
  ASSERT_TRUE(Salva(v));
  EXPECT_EQ(Byte(Copia(QStringLiteral("Old"))), QByteArray("7\r\n"));
  EXPECT_TRUE(CopieSv().isEmpty());
}

TEST_F(FileParametriTest, NessunFileAvvisaSoloSeLInstallazioneEGiaAvvenuta) {
  Valori v = Carica();
  EXPECT_EQ(v.intero, 12);
  EXPECT_TRUE(porta().messaggi.empty());  // fresh installation: quiet defaults
  // 2 records that the marker was looked for and not found; 1 would mean found.
  EXPECT_EQ(StatoMarcaInstallazione, 2);

  // Without this reset the remembered 2 would keep the load quiet even though the marker now
  // exists.
  StatoMarcaInstallazione = 0;
  ScriviByte(PercorsoFileDati(FileMarcaInstallazione), "T:01/01/2024\r\n");
  v = Carica();
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione! File parametri \"qoSys\" non trovato"));

  // Without the warn flag nothing is shown.
  porta().messaggi.clear();
  LettoreParametri f;
  EXPECT_FALSE(ApriFileParametriLettura(f, FileSistemaApertoOk, percorso_, false));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FileParametriTest, LeCopieDiSicurezzaSeguonoLeGenerazioni) {
  ScriviByte(percorso_, "1\r\n");
  // This sound load is what turns FileSistemaApertoOk on; without it the saves below would make no
  // copies.
  Valori v = Carica();
  ASSERT_TRUE(FileSistemaApertoOk);
  v.intero = 2;
  ASSERT_TRUE(Salva(v));
  // The first save keeps what was loaded in the .Old copy and in one Sv copy.
  EXPECT_EQ(Byte(Copia(QStringLiteral("Old"))), QByteArray("1\r\n"));
  QStringList sv = CopieSv();
  ASSERT_EQ(sv.size(), 1);
  EXPECT_EQ(Byte(DirSys + u'/' + sv[0]), QByteArray("1\r\n"));

  v.intero = 3;
  ASSERT_TRUE(Salva(v));
  // The second moves the first save into the .Old copy.
  EXPECT_TRUE(Byte(Copia(QStringLiteral("Old"))).startsWith("2\r\n"));
  EXPECT_TRUE(Byte(percorso_).startsWith("3\r\n"));
  // The test leaves open whether the second save adds another Sv copy or reuses the name of the
  // first, so one or two are accepted.
  EXPECT_GE(CopieSv().size(), 1);
  EXPECT_LE(CopieSv().size(), 2);
}

TEST_F(FileParametriTest, DopoUnCaricamentoConDanniLeCopieRestanoBuone) {
  ScriviByte(Copia(QStringLiteral("Old")), "1\r\n");
  ScriviByte(Copia(QStringLiteral("Sv4")), "1\r\n");
  // The length is given because the data starts with a zero byte: three control bytes and seven
  // letters make 10.
  ScriviByte(percorso_, QByteArray("\x00\x01\x02garbage", 10));
  Valori v = Carica();
  EXPECT_EQ(v.intero, 12);
  ASSERT_TRUE(Salva(v));
  // The garbage is replaced by a whole file, and never copied over the good copies.
  EXPECT_TRUE(Byte(percorso_).startsWith("12\r\n"));
  EXPECT_EQ(Byte(Copia(QStringLiteral("Old"))), QByteArray("1\r\n"));
  // Comparing the whole list also proves that no further Sv copy was added beside the existing
  // one.
  EXPECT_EQ(CopieSv(), QStringList{QStringLiteral("qoSys.Sv4")});
  EXPECT_EQ(Byte(Copia(QStringLiteral("Sv4"))), QByteArray("1\r\n"));
}

TEST_F(FileParametriTest, SenzaFlagDiCopiaNessunaCopia) {
  ScriviByte(percorso_, "1\r\n");
  ScrittoreParametri f;
  ASSERT_TRUE(ApriFileParametriScrittura(f, false, percorso_));
  f.ScriviIntero(9);
  ASSERT_TRUE(f.Chiudi());
  EXPECT_FALSE(QFileInfo::exists(Copia(QStringLiteral("Old"))));
  EXPECT_TRUE(CopieSv().isEmpty());
  EXPECT_EQ(Byte(percorso_), QByteArray("9\r\n"));
}

TEST_F(FileParametriTest, UnSalvataggioNonRiuscitoVieneSegnalatoELasciaIlFile) {
  // A folder that does not exist: the file cannot be opened.
  const QString altrove = DirProgramma + QStringLiteral("/Manca/qoSys.dat");
  ScrittoreParametri f;
  EXPECT_FALSE(ApriFileParametriScrittura(f, true, altrove));
  // Closing a writer that never opened returns false too, and adds no second message to the one
  // already shown.
  EXPECT_FALSE(f.Chiudi());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Errore: Salvataggio del file parametri non riuscito: \"") + altrove));
  EXPECT_TRUE(
      LogErrori().contains(QStringLiteral("@ write ApriFileParametriScrittura ") + altrove));

  // The folder goes away between opening and closing: the old file stays as it was.
  porta().messaggi.clear();
  const QString cartella = DirProgramma + QStringLiteral("/Sparisce");
  ASSERT_TRUE(QDir().mkpath(cartella));
  const QString file = cartella + QStringLiteral("/qoSys.dat");
  ScrittoreParametri g;
  ASSERT_TRUE(ApriFileParametriScrittura(g, false, file));
  g.ScriviIntero(5);
  ASSERT_TRUE(QDir(cartella).removeRecursively());
  // The loss of the folder shows up in the result of Chiudi, so a caller has to check that result
  // and cannot rely on a successful opening.
  EXPECT_FALSE(g.Chiudi());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non riuscito")));
}

TEST_F(FileParametriTest, LaMarcaDiInstallazioneSiGuardaUnaVolta) {
  EXPECT_FALSE(ControllaMarcaInstallazione());
  EXPECT_EQ(StatoMarcaInstallazione, 2);
  ScriviByte(PercorsoFileDati(FileMarcaInstallazione), "T:01/01/2024\r\n");
  EXPECT_FALSE(ControllaMarcaInstallazione());  // the answer of the first look stays

  // Setting the state back to zero is what makes the function look at the disk again, and this
  // time it finds the marker.
  StatoMarcaInstallazione = 0;
  EXPECT_TRUE(ControllaMarcaInstallazione());
  EXPECT_EQ(StatoMarcaInstallazione, 1);
}

TEST_F(FileParametriTest, IlNomeSiTrovaAncheConAltreMaiuscole) {
  // Data folders come from Windows, where letter case does not count.
  ScriviByte(DirSys + QStringLiteral("/QOSYS.DAT"), "8\r\n");
  EXPECT_EQ(Carica().intero, 8);
  // A match that differs only in letter case counts as the file itself, not as a fallback copy, so
  // safety copies stay allowed.
  EXPECT_TRUE(FileSistemaApertoOk);
}

}  // namespace
}  // namespace qo
