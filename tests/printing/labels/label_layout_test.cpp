// The label layout file: lines read by hand at the places the file's description gives (a
// complete file has 8,384 lines), round trip, old and damaged files, and a failed write that
// leaves the older file whole.

#include "printing/labels/label_layout.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Saves and loads the label layout through the global ParametriEtichette and checks the result
// both in memory and in the bytes on disk. The fixture creates the archives folder, and its
// helpers read and write the .etc files without the code under test, so a test can compare a saved
// file line by line or prepare one by hand. Saving and loading share the one global, so a test
// that compares the two must copy it before loading. Failures are checked through the messages
// collected by porta().
class LayoutEtichette : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
  }
  QString File(const QString& nome) const { return QDir(DirArchivi).filePath(nome + ".etc"); }
  // A file that cannot be opened fails the test but does not stop it, and the caller then gets an
  // empty array.
  QByteArray Byte(const QString& nome) const {
    QFile f(File(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // The file's lines by number from 1, split at CR LF only.
  QList<QByteArray> Righe(const QString& nome) const {
    // The CR LF after the last line leaves an empty piece at the end of the split, which is no
    // line and is dropped. The CR is checked before it is cut, so a line ended by LF alone fails
    // the test. The empty element put in front makes r[1] the first line, so the size is one more
    // than the number of lines.
    QList<QByteArray> r = Byte(nome).split('\n');
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    for (QByteArray& l : r) {
      EXPECT_TRUE(l.endsWith('\r'));
      l.chop(1);
    }
    r.prepend(QByteArray());
    return r;
  }
  // Ends the last line with CR LF too. The list must start at the first line, without the empty
  // element that Righe puts in front. The ASSERT leaves only this helper, so the calling test goes
  // on after a failed open.
  void Scrivi(const QString& nome, const QList<QByteArray>& righe) const {
    QFile f(File(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QByteArray& l : righe) f.write(l + "\r\n");
  }
};

TEST_F(LayoutEtichette, IlFileHaLeRigheAiPostiDescritti) {
  AzzeraParametriEtichette();
  TParametriEtichette& p = ParametriEtichette;
  p.SpazioSinistraFoglio = 2.125;
  p.VociCampi[1].Lung1 = 40;
  p.VociCampi[1].Cart1 = QStringLiteral("  Arial\t ");
  p.VociCampi[1].x1 = 1.5;
  p.VociCampi[1].Prefisso = QStringLiteral("Cod.");
  p.VociCostanti[1].Prefisso = QStringLiteral("Pre");
  p.TestiVociCostanti[1] = QStringLiteral("Prezzo: € [CE5]");
  p.TipoCodice2D = 3;
  // The literal is split in two because a hexadecimal escape takes as many hex digits as follow:
  // "\x01b" would be the single character 0x1B instead of 0x01 and then b.
  p.DatoCodice = QStringLiteral(
      "a\x01"
      "b");
  ASSERT_TRUE(SalvaParametriEtichette(QStringLiteral("CPROVA")));
  const QList<QByteArray> r = Righe(QStringLiteral("CPROVA"));
  // One is taken off for the empty element at index 0.
  ASSERT_EQ(r.size() - 1, 8384);
  const struct {
    int riga;
    QByteArray atteso;
  } casi[] = {
      {1, "File etichette per Qor win"},
      {2, "288"},  // AltezzaPaginaEtic
      {3, "200"},
      {4, ""},       // 0 is an empty line
      {5, "2,125"},  // decimal comma
      {6, "3"},
      {7, "8"},
      {8, "70"},
      {9, "37"},
      {10, "4"},
      {13, "3"},
      {14, "1"},  // CopieFisse
      {17, "0"},  // StampaCodice false
      {20,
       "a"
       "b"},                       // DatoCodice without its control character
      {24, "0,3"},                 // ModuloCodice
      {26, "40"},                  // C[1] Lung1
      {27, "Arial"},               // C[1] Cart1, trimmed
      {31, "1,5"},                 // C[1] x1
      {44, "Prezzo: \x80 [CE5]"},  // constant text 1, euro sign in the 8-bit code page
      {1760, "0"},                 // CifreCodice true is stored "0"
      {3442, "1"},                 // StampaNomeTestata
      {7351, "Pre"},               // K[1] Prefisso
      {7531, "Cod."},              // C[1] Prefisso
      {8373, "1"},                 // MoltiplicatoreDimensioni
      {8384, "3"},                 // TipoCodice2D, the last line
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga);
    EXPECT_EQ(r[c.riga], c.atteso);
  }
}

TEST_F(LayoutEtichette, ScrittoERilettoDaLoStessoLayout) {
  AzzeraParametriEtichette();
  TParametriEtichette& p = ParametriEtichette;
  p.ColonneFoglio = 2;
  p.RigheFoglio = 7;
  p.MarginiColonne[2] = 3;
  // Row 30 lies beyond the 7 rows of this sheet: its margin must survive the round trip all the
  // same.
  p.MarginiRighe[30] = -2;
  p.CifreCodice = false;
  p.ModoCopie = 2;
  p.Divisore = 2.5;
  p.DividiCopieOk = true;
  p.TipoCodiceAltro = true;
  p.ImmaginiEtichetta[3] = {true, QStringLiteral("sfondo.png"), 1, 60, 2, 0};
  p.FotoEtichetta = {true, 40, 60, 2, 20, true};
  // Fields run up to 240 while the other sections are tried at 90, so 91 is a field index past the
  // end of those. The value 12.125 needs three decimals in the file to come back equal.
  for (int n : {1, 91, 240}) {
    p.VociCampi[n].Lung1 = n;
    p.VociCampi[n].y1 = 12.125;
    p.VociCampi[n].Alln1 = 102;
    p.VociCampi[n].sCodBar = 0.25;
    p.VociCampi[n].DisCodBarOk = true;
    p.VociCampi[n].Suffisso = QStringLiteral("pz");
  }
  p.VociTestata[90].Size1 = 12;
  p.VociDettaglio[90].DisParamOk = true;
  p.TestiVociCostanti[90] = QStringLiteral("fine");
  // A copy by value, since p refers to the global that the load below fills again.
  const TParametriEtichette scritto = p;
  ASSERT_TRUE(SalvaParametriEtichette(QStringLiteral("CGIRO")));
  ASSERT_TRUE(CaricaParametriEtichette(QStringLiteral("CGIRO")));
  EXPECT_TRUE(ParametriEtichette == scritto);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(LayoutEtichette, FileVecchioFinoAllaRiga25) {
  QList<QByteArray> righe = {"File etichette per Qor win", "150", "100", "", "", "2", "5"};
  while (righe.size() < 25) righe << "";
  Scrivi(QStringLiteral("CVECCHIO"), righe);
  ASSERT_TRUE(CaricaParametriEtichette(QStringLiteral("CVECCHIO")));
  const TParametriEtichette& p = ParametriEtichette;
  EXPECT_EQ(p.AltezzaPaginaEtic, 150);
  EXPECT_EQ(p.ColonneFoglio, 2);
  EXPECT_EQ(p.PassoOrizzontale, 0);
  EXPECT_TRUE(p.CifreCodice);  // an empty line reads as true
  // Lines past the end of the file read like empty ones, not like the defaults: this flag and the
  // size multiplier below come out false and 0, while a fresh layout writes 1 for both.
  EXPECT_FALSE(p.StampaNomeTestata);
  EXPECT_EQ(p.MoltiplicatoreDimensioni, 0);
  EXPECT_EQ(p.VociCampi[1], RecParEtc2{});
  EXPECT_FALSE(p.ImmaginiEtichetta[0].Inserire);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(LayoutEtichette, CifreCodiceUnoScrittoAManoLeSpegne) {
  AzzeraParametriEtichette();
  ASSERT_TRUE(SalvaParametriEtichette(QStringLiteral("CMANO")));
  QList<QByteArray> r = Righe(QStringLiteral("CMANO"));
  // Drops the element at index 0, which would otherwise be written as an empty first line and push
  // the others down by one. From here line n is at index n - 1.
  r.removeFirst();
  // The flag is stored reversed: "0" means the digits are on, so "1" turns them off.
  r[1760 - 1] = "1";
  Scrivi(QStringLiteral("CMANO"), r);
  CaricaParametriEtichette(QStringLiteral("CMANO"));
  EXPECT_FALSE(ParametriEtichette.CifreCodice);
}

TEST_F(LayoutEtichette, FoglioDaUnaEtichettaSpostaIPrimiMarginiNegliSpazi) {
  AzzeraParametriEtichette();
  ParametriEtichette.ColonneFoglio = 1;
  ParametriEtichette.RigheFoglio = 1;
  ParametriEtichette.SpazioSinistraFoglio = 2;
  ParametriEtichette.MarginiColonne[1] = 5;
  ParametriEtichette.MarginiRighe[1] = 7;
  ParametriEtichette.MarginiRighe[2] = 9;
  ASSERT_TRUE(SalvaParametriEtichette(QStringLiteral("CUNA")));
  CaricaParametriEtichette(QStringLiteral("CUNA"));
  // With one column and one row the first margins are added to the sheet's spaces: 2 + 5 = 7 on
  // the left and 0 + 7 = 7 at the top. They are then 0, so they do not count twice, while the
  // margin of row 2 stays 9.
  EXPECT_EQ(ParametriEtichette.SpazioSinistraFoglio, 7);
  EXPECT_EQ(ParametriEtichette.SpazioInizialeFoglio, 7);
  EXPECT_EQ(ParametriEtichette.MarginiColonne[1], 0);
  EXPECT_EQ(ParametriEtichette.MarginiRighe[1], 0);
  EXPECT_EQ(ParametriEtichette.MarginiRighe[2], 9);
}

TEST_F(LayoutEtichette, FileMancanteODannoso) {
  // The second header differs from the good one only by a trailing space, which is enough to
  // refuse the file. The third file has two bad numbers, "1x0" and "abc", but gives one message.
  const struct {
    const char* nome;
    QList<QByteArray> righe;  // none: no file
    const char* messaggio;
  } casi[] = {
      {"CNESSUNO", {}, "non trovato"},
      {"CINTEST", {"File etichette per Qor win ", "150"}, "File parametri errato"},
      {"CNUMERI", {"File etichette per Qor win", "1x0", "", "", "", "abc"}, "Dati numerici errati"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    if (!c.righe.isEmpty()) Scrivi(QString::fromLatin1(c.nome), c.righe);
    // 9 is neither the default 3 nor the 0 of a bad number, so either result shows that the load
    // replaced it.
    ParametriEtichette.ColonneFoglio = 9;
    CaricaParametriEtichette(QString::fromLatin1(c.nome));
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QLatin1String(c.messaggio)))
        << porta().messaggi[0].testo.toStdString();
    if (QLatin1String(c.nome) == QLatin1String("CNUMERI")) {
      // Bad numbers become 0 and the load goes on, while a missing file or a wrong header brings
      // back the defaults.
      EXPECT_EQ(ParametriEtichette.AltezzaPaginaEtic, 0);
      EXPECT_EQ(ParametriEtichette.ColonneFoglio, 0);
    } else {
      EXPECT_EQ(ParametriEtichette.ColonneFoglio, 3);  // the defaults
    }
  }
  porta().messaggi.clear();
  ParametriEtichette.ColonneFoglio = 9;
  // A blank name is not an error: the defaults are set and no message appears, but the result is
  // still false.
  EXPECT_FALSE(CaricaParametriEtichette(QStringLiteral("  ")));
  EXPECT_EQ(ParametriEtichette.ColonneFoglio, 3);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(LayoutEtichette, ScritturaFallitaSegnalataEVecchioFileIntatto) {
  AzzeraParametriEtichette();
  ASSERT_TRUE(SalvaParametriEtichette(QStringLiteral("CINTATTO")));
  const QByteArray prima = Byte(QStringLiteral("CINTATTO"));
  // The archives folder gone: nothing can be created there.
  const QString archivi = DirArchivi;
  DirArchivi = Percorso(QStringLiteral("manca/ancora"));
  // Makes the layout differ from the one saved, so a write that reached the old file would change
  // its bytes.
  ParametriEtichette.ColonneFoglio = 5;
  EXPECT_FALSE(SalvaParametriEtichette(QStringLiteral("CINTATTO")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non è stato salvato")))
      << porta().messaggi[0].testo.toStdString();
  // A directory where the file should be: the rename fails, the file is not cut.
  DirArchivi = archivi;
  // File() reads DirArchivi at each call, so the real folder must be back in place before this
  // path is built.
  QDir().mkpath(File(QStringLiteral("CDIR")));
  EXPECT_FALSE(SalvaParametriEtichette(QStringLiteral("CDIR")));
  EXPECT_EQ(Byte(QStringLiteral("CINTATTO")), prima);
  // CDIR.etc is a directory and is not counted, so CINTATTO.etc is the one match. A temporary file
  // left by the failed save would be a second one if its name contained .etc, even if hidden.
  EXPECT_TRUE(QDir(DirArchivi).entryList(QDir::Files | QDir::Hidden).filter(".etc").size() == 1);
}

TEST_F(LayoutEtichette, FilePredefinitoPerPrefisso) {
  EXPECT_EQ(FileEtichetteDefault(true), QString());
  // The extension is matched without regard to case, so a_articoli.ETC counts and Aaltro.txt does
  // not. The name comes back without its extension, and b_altro fits neither request.
  for (const char* n : {"b_altro.etc", "Cclienti.etc", "a_articoli.ETC", "Aaltro.txt"}) {
    QFile f(QDir(DirArchivi).filePath(QString::fromLatin1(n)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(FileEtichetteDefault(true), QStringLiteral("a_articoli"));
  EXPECT_EQ(FileEtichetteDefault(false), QStringLiteral("Cclienti"));
}

}  // namespace
}  // namespace qo
