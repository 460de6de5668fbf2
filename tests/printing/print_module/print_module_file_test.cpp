#include "printing/print_module/print_module_file.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include "print_module_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

class FileModuloTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
  }
  QString Mdl(const QString& nome) const {
    return DirArchivi + u'/' + nome + QStringLiteral(".mdl");
  }
  static void Scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  static QByteArray Byte(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
  }
  // The lines of a module file as its description lays them out, each ending in CR LF.
  static QByteArray Righe(const QStringList& righe) {
    QByteArray dati;
    for (const QString& r : righe) dati += r.toLatin1() + "\r\n";
    return dati;
  }
};

// A freshly reset module, written, read back by a reader of the file description: 5,765
// lines, the header, the defaults at their lines, plain integers, empty lines for false and
// for doubles of zero, and the defaults back again through the program's reader.
TEST_F(FileModuloTest, ResetModuleIsWrittenLineByLineAndReadsBackAsTheDefaults) {
  DatiModulo.AltezzaUtile = 5;
  AzzeraModulo();
  ASSERT_TRUE(SalvaModulo(QStringLiteral("Vuoto")));
  const test::FileModuloLetto f = test::LeggiFileModulo(Mdl(QStringLiteral("Vuoto")));
  ASSERT_EQ(f.righe.size(), 5765);
  EXPECT_TRUE(f.soloCrLf);
  struct Caso {
    int riga;
    const char* testo;
  };
  for (const Caso& c : {Caso{1, "File modulo per Qor win"}, Caso{2, "288"}, Caso{3, "200"},
                        Caso{4, "0"}, Caso{5, "0"}, Caso{2076, "0"}, Caso{2077, ""}, Caso{2078, ""},
                        Caso{2079, "0"}, Caso{2080, "200"}, Caso{2081, "0"}, Caso{2082, "288"},
                        Caso{5763, ""}, Caso{5764, ""}, Caso{5765, "60"}}) {
    SCOPED_TRACE(c.riga);
    EXPECT_EQ(f.Riga(c.riga), QLatin1String(c.testo));
  }
  // A cleared row: two empty texts, then length 0, no font, 0 for style and layout, size and
  // colour, and empty lines for x and y.
  for (int riga : {1, 90, 91, 250})
    for (int o = 1; o <= 3; ++o) {
      SCOPED_TRACE(riga * 10 + o);
      EXPECT_EQ(f.Riga(test::FileModuloLetto::PrimaRigaDellaRiga(riga)), QString());
      const QStringList attese{"0", "", "0", "0", "0", "", ""};
      for (int k = 1; k <= 7; ++k) EXPECT_EQ(f.Campo(riga, o, k), attese[k - 1]) << k;
    }

  DatiModulo.LarghezzaUtile = 1;
  DatiModulo.Righe[7].Valore = QStringLiteral("x");
  EXPECT_TRUE(LeggiModulo(QStringLiteral("Vuoto")));
  EXPECT_EQ(DatiModulo.AltezzaUtile, 288);
  EXPECT_EQ(DatiModulo.LarghezzaUtile, 200);
  EXPECT_EQ(DatiModulo.ImmagineDaX, 0);
  EXPECT_EQ(DatiModulo.ImmagineAX, 200);
  EXPECT_EQ(DatiModulo.ImmagineDaY, 0);
  EXPECT_EQ(DatiModulo.ImmagineAY, 288);
  EXPECT_EQ(DatiModulo.LunghezzaRiga, 60);
  EXPECT_EQ(DatiModulo.Righe[7].Valore, QString());
  EXPECT_TRUE(porta().messaggi.empty());
}

// Style and layout share one line (style + 100 × layout); texts, doubles and the flags keep
// their values through a save and a read, at the lines the description gives.
TEST_F(FileModuloTest, FieldsKeepTheirValuesAndStyleAndLayoutShareOneLine) {
  AzzeraModulo();
  RigaModulo& r5 = DatiModulo.Righe[5];
  r5.Costante = QStringLiteral("Città");
  r5.Valore = QStringLiteral("[Nome] €");
  r5.Campi[1] = {QStringLiteral("DejaVu Sans"), 40, 5, 21, 11, 255, 12.5, 30.25};
  DatiModulo.Righe[200].Campi[2].x1 = 0;
  DatiModulo.Righe[200].Campi[2].y1 = -3.75;
  DatiModulo.Righe[200].Campi[2].Lung1 = 7;
  DatiModulo.ImmagineSfondo = QStringLiteral("sfondo.png");
  DatiModulo.InserireImmagine = true;
  DatiModulo.TogliVirgola = true;
  DatiModulo.TrattamentoDecimali = 3;
  ASSERT_TRUE(SalvaModulo(QStringLiteral("Pieno")));

  const test::FileModuloLetto f = test::LeggiFileModulo(Mdl(QStringLiteral("Pieno")));
  ASSERT_EQ(f.righe.size(), 5765);
  EXPECT_EQ(f.Riga(98), QString::fromLatin1("Citt\xe0"));  // Windows-1252
  EXPECT_EQ(f.Riga(99), QString::fromLatin1("[Nome] \x80"));
  EXPECT_EQ(f.Campo(5, 2, 1), QStringLiteral("40"));
  EXPECT_EQ(f.Campo(5, 2, 2), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(f.Campo(5, 2, 3), QStringLiteral("2105"));
  EXPECT_EQ(f.Campo(5, 2, 4), QStringLiteral("11"));
  EXPECT_EQ(f.Campo(5, 2, 5), QStringLiteral("255"));
  EXPECT_EQ(f.Campo(5, 2, 6), QStringLiteral("12,5"));
  EXPECT_EQ(f.Campo(5, 2, 7), QStringLiteral("30,25"));
  EXPECT_EQ(f.Campo(200, 3, 6), QString());  // x of zero: an empty line
  EXPECT_EQ(f.Campo(200, 3, 7), QStringLiteral("-3,75"));
  EXPECT_EQ(f.Riga(2076), QStringLiteral("3"));
  EXPECT_EQ(f.Riga(2077), QStringLiteral("sfondo.png"));
  EXPECT_EQ(f.Riga(2078), QStringLiteral("1"));
  EXPECT_EQ(f.Riga(5764), QStringLiteral("1"));

  AzzeraModulo();
  ASSERT_TRUE(LeggiModulo(QStringLiteral("Pieno")));
  const RecParModu& c = DatiModulo.Righe[5].Campi[1];
  EXPECT_EQ(DatiModulo.Righe[5].Costante, QStringLiteral("Città"));
  EXPECT_EQ(DatiModulo.Righe[5].Valore, QStringLiteral("[Nome] €"));
  EXPECT_EQ(c.Cart1, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(c.Lung1, 40);
  EXPECT_EQ(c.Styl12, 5);
  EXPECT_EQ(c.Tipo1, 21);
  EXPECT_EQ(c.Size1, 11);
  EXPECT_EQ(c.Colr1, 255);
  EXPECT_DOUBLE_EQ(c.x1, 12.5);
  EXPECT_DOUBLE_EQ(c.y1, 30.25);
  EXPECT_DOUBLE_EQ(DatiModulo.Righe[200].Campi[2].x1, 0);
  EXPECT_DOUBLE_EQ(DatiModulo.Righe[200].Campi[2].y1, -3.75);
  EXPECT_TRUE(DatiModulo.InserireImmagine);
  EXPECT_TRUE(DatiModulo.TogliVirgola);
  EXPECT_FALSE(DatiModulo.NonStampareImmagine);
  EXPECT_EQ(DatiModulo.TrattamentoDecimali, 3);
  EXPECT_EQ(DatiModulo.ImmagineSfondo, QStringLiteral("sfondo.png"));
  EXPECT_TRUE(porta().messaggi.empty());
}

// The name's folder and extension are ignored: the file is always the archives folder's
// bare name + ".mdl"; a blank name reads and writes nothing.
TEST_F(FileModuloTest, TheFileIsTheBareNameInTheArchivesFolder) {
  AzzeraModulo();
  DatiModulo.LunghezzaRiga = 33;
  ASSERT_TRUE(SalvaModulo(QStringLiteral("/altrove/cartella/F24.txt")));
  EXPECT_TRUE(QFile::exists(Mdl(QStringLiteral("F24"))));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/altrove/cartella/F24.txt")));
  AzzeraModulo();
  EXPECT_TRUE(LeggiModulo(QStringLiteral("qualsiasi/F24.mdl")));
  EXPECT_EQ(DatiModulo.LunghezzaRiga, 33);
  EXPECT_TRUE(SalvaModulo(QStringLiteral("  ")));
  EXPECT_FALSE(LeggiModulo(QString()));
  EXPECT_EQ(DatiModulo.LunghezzaRiga, 60);
  EXPECT_EQ(QDir(DirArchivi).entryList(QDir::Files), QStringList{QStringLiteral("F24.mdl")});
}

// Reading: a missing file is silent; a first line that is not exactly the header (a trailing
// blank is enough) is refused with "File parametri errato" and the defaults stay; such a file
// is never written over afterwards.
TEST_F(FileModuloTest, WrongHeaderIsRefusedAndTheFileIsNeverOverwritten) {
  EXPECT_FALSE(LeggiModulo(QStringLiteral("Manca")));
  EXPECT_TRUE(porta().messaggi.empty());

  QStringList righe{QStringLiteral("File modulo per Qor win "), QStringLiteral("100")};
  const QByteArray danneggiato = Righe(righe);
  Scrivi(Mdl(QStringLiteral("Rotto")), danneggiato);
  EXPECT_FALSE(LeggiModulo(QStringLiteral("Rotto")));
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: File parametri errato")});
  EXPECT_EQ(DatiModulo.AltezzaUtile, 288);

  porta().messaggi.clear();
  EXPECT_FALSE(SalvaModulo(QStringLiteral("Rotto")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non è stato sovrascritto")));
  EXPECT_EQ(Byte(Mdl(QStringLiteral("Rotto"))), danneggiato);

  // A binary file is refused the same way.
  Scrivi(Mdl(QStringLiteral("Binario")), QByteArray("\x00\x01\x02\xff", 4));
  porta().messaggi.clear();
  EXPECT_FALSE(LeggiModulo(QStringLiteral("Binario")));
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: File parametri errato")});
}

// A file cut after row 90 reads rows 91..250 as empty rows and every later value as 0, empty
// or false; bad numbers read as 0 with one "Dati numerici errati" naming the module.
TEST_F(FileModuloTest, ShortFilesReadEmptyAndBadNumbersAreReportedOnce) {
  AzzeraModulo();
  DatiModulo.Righe[90].Valore = QStringLiteral("ultima");
  DatiModulo.Righe[91].Valore = QStringLiteral("persa");
  DatiModulo.NonStampareImmagine = true;
  ASSERT_TRUE(SalvaModulo(QStringLiteral("Intero")));
  QStringList righe = test::LeggiFileModulo(Mdl(QStringLiteral("Intero"))).righe;
  Scrivi(Mdl(QStringLiteral("Tagliato")), Righe(righe.mid(0, 2075)));
  ASSERT_TRUE(LeggiModulo(QStringLiteral("Tagliato")));
  EXPECT_EQ(DatiModulo.Righe[90].Valore, QStringLiteral("ultima"));
  EXPECT_EQ(DatiModulo.Righe[91].Valore, QString());
  EXPECT_EQ(DatiModulo.LunghezzaRiga, 0);
  EXPECT_EQ(DatiModulo.ImmagineAX, 0);
  EXPECT_EQ(DatiModulo.ImmagineAY, 0);
  EXPECT_FALSE(DatiModulo.NonStampareImmagine);
  EXPECT_TRUE(porta().messaggi.empty());

  righe[1] = QStringLiteral("alto");                                                // AltezzaUtile
  righe[test::FileModuloLetto::PrimaRigaDellaRiga(3) + 6] = QStringLiteral("x,y");  // row 3, x1
  Scrivi(Mdl(QStringLiteral("Errato")), Righe(righe));
  ASSERT_TRUE(LeggiModulo(QStringLiteral("Errato")));
  EXPECT_EQ(DatiModulo.AltezzaUtile, 0);
  EXPECT_DOUBLE_EQ(DatiModulo.Righe[3].Campi[0].x1, 0);
  EXPECT_EQ(DatiModulo.LarghezzaUtile, 200);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(QStringLiteral("Errore: Dati numerici errati")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Errato")));
}

// A save that cannot be made (a folder in the file's place, a full disk) is reported and
// leaves the file that was there whole.
TEST_F(FileModuloTest, FailedSaveIsReportedAndLeavesTheOldFileWhole) {
  ASSERT_TRUE(QDir().mkpath(Mdl(QStringLiteral("Cartella"))));
  EXPECT_FALSE(SalvaModulo(QStringLiteral("Cartella")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Errore: Impossibile salvare il modulo")));

  AzzeraModulo();
  ASSERT_TRUE(SalvaModulo(QStringLiteral("Pieno")));
  const QByteArray prima = Byte(Mdl(QStringLiteral("Pieno")));
  for (int r = 1; r <= RigheModuloStampa; ++r) DatiModulo.Righe[r].Valore = QString(100, u'x');
  porta().messaggi.clear();
  {
    test::DiscoPieno disco(20000);
    EXPECT_FALSE(SalvaModulo(QStringLiteral("Pieno")));
  }
  EXPECT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(Byte(Mdl(QStringLiteral("Pieno"))), prima);
}

// The places of each registry kind in the table of module names; the customers' first place
// holds "F24" by default.
TEST_F(FileModuloTest, ModulePlacesFollowTheRegistryKind) {
  struct Caso {
    Tarchivio tipo;
    int primo;
  };
  for (const Caso& c : {Caso{AArticoli78, 0}, Caso{AClienti7, 20}, Caso{AFornitori7, 40},
                        Caso{APersonale78, 60}, Caso{AArtCli7, 40}}) {
    SCOPED_TRACE(int(c.tipo));
    EXPECT_EQ(PrimoPostoModuli(c.tipo), c.primo);
    EXPECT_EQ(&NomeModuloPosto(c.tipo, 0), &NomiModuliStampa[c.primo + 1]);
    EXPECT_EQ(&NomeModuloPosto(c.tipo, 19), &NomiModuliStampa[c.primo + 20]);
  }
  EXPECT_EQ(NomeModuloPosto(AClienti7, 0), QStringLiteral("F24"));
  EXPECT_EQ(NomeModuloPosto(AArticoli78, 0), QString());
}

}  // namespace
}  // namespace qo
