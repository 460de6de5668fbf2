// The document print layout file: reference images written from the format's description
// (tests/fixtures/printing/genera_moduli.py), loading the current, 2016 and oldest formats,
// saving, and what a load repairs or reports.

#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "printing/layout/document_layout.h"
#include "printing/layout/document_layout_file.h"
#include "printing/print_layout_services.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::AmbienteTest;
using test::PercorsoFixture;

// Uses EXPECT because ASSERT_TRUE returns void and cannot be used in a function with a result. A
// file that cannot be opened marks the test failed and gives an empty array, and the caller goes
// on.
QByteArray Byte(const QString& percorso) {
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
  return f.readAll();
}

// Opened without QIODevice::Text, so CR, LF and zero bytes go to the disk as given. A failed
// ASSERT leaves this helper but not the test that called it.
void ScriviByte(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(dati), dati.size());
}

// The lines of a text as the layout file holds them (CR LF).
QByteArray Righe(const QStringList& righe) {
  // The last line gets its CR LF too, and an empty string gives a bare line end, which is how the
  // tests write a blank value. Text goes through Latin-1, so a euro sign does not survive; tests
  // that rebuild a file this way do not check such text.
  QByteArray b;
  for (const QString& r : righe) b += r.toLatin1() + "\r\n";
  return b;
}

class FileModulo : public AmbienteTest {
 protected:
  // Gives a path and creates nothing, so a test can also use it to name a file that must not
  // exist.
  QString Nuovo(const QString& nome) { return Percorso(nome); }
};

// Tests the writer without any load: the reset layout must match the fixture byte for byte, so a
// change to the start values, the order of lines or the number format shows up here.
TEST_F(FileModulo, LayoutResetSavesAsTheReferenceEmptyLayout) {
  AzzeraParametriDocumento();
  const QString file = Nuovo(QStringLiteral("vuoto.Pdp"));
  ASSERT_TRUE(SalvaParametriDocumento(file));
  EXPECT_EQ(Byte(file), Byte(PercorsoFixture(QStringLiteral("printing/modulo_vuoto.Pdp"))));
}

// Checks the format in both directions. The field checks show that values land in the right
// members; the byte comparison after saving also covers the fields not named here; last, the same
// content under the 2016 header must give an equal layout.
TEST_F(FileModulo, CurrentFormatLoadsEveryGroupAndSavesTheSameBytes) {
  const QString riferimento = PercorsoFixture(QStringLiteral("printing/modulo_completo.Pdp"));
  ASSERT_TRUE(CaricaParametriDocumento(riferimento, false));
  EXPECT_TRUE(porta().messaggi.empty());
  // A reference to the global layout, not a copy: after another load, p shows the newly loaded
  // values.
  const TParametriDocumento& p = ParametriDocumento;
  EXPECT_EQ(p.NoteModulo, QStringLiteral("Fattura A4 €"));
  EXPECT_EQ(p.AltezzaFoglio, 297);
  EXPECT_EQ(p.SpazioSinistro, -2);
  EXPECT_DOUBLE_EQ(p.PassoDettaglio, 5.5);
  EXPECT_EQ(p.CampoAggDettaglio, QStringLiteral("Marca"));
  EXPECT_TRUE(p.StretchDrawOk);
  EXPECT_FALSE(p.StampaDoppiaOriz);
  EXPECT_DOUBLE_EQ(p.RigaSepSpazio, 0.25);
  EXPECT_EQ(p.RigaSepColore, 8421504);
  EXPECT_EQ(p.CifreNumeroDoc, 4);
  EXPECT_FALSE(p.RiduciCaratteriOk);
  EXPECT_FALSE(p.SoloIvaEsenteOk);
  EXPECT_TRUE(p.DividiDescrizioniOk);
  EXPECT_DOUBLE_EQ(p.PassoAnnotazioni, 4.5);
  EXPECT_TRUE(p.Riservato4);
  // Figures: a rectangle with its note, an ellipse, a line, then reset ones.
  EXPECT_EQ(p.FigureSchema[1].TipoFigura, 1);
  EXPECT_EQ(p.FigureSchema[1].ColoreSfondo, 16777215);
  EXPECT_EQ(p.NoteFigure[1], QStringLiteral("Riquadro"));
  EXPECT_EQ(p.FigureSchema[2].TipoFigura, 4);
  EXPECT_DOUBLE_EQ(p.FigureSchema[3].Y2, 70);
  // An entry far beyond the figures in the file must equal a default one, so the load leaves
  // nothing stray there.
  EXPECT_EQ(p.FigureSchema[180], RecFigura());
  // Items: first placement only, both placements, prefix and barcode group.
  const RecParDoc2& da1 = p.SezDatiAggiuntivi[1];
  EXPECT_DOUBLE_EQ(da1.Lung1, 30);
  EXPECT_EQ(da1.Alln1, 103);
  EXPECT_EQ(da1.Styl1t, 1);
  EXPECT_DOUBLE_EQ(da1.y1, 50.5);
  // Item 2 lies between two filled items; if it took up the wrong number of lines, item 3 below
  // would be read out of place.
  EXPECT_EQ(p.SezDatiAggiuntivi[2], RecParDoc2());
  const RecParDoc2& da3 = p.SezDatiAggiuntivi[3];
  EXPECT_TRUE(da3.DisParamOk);
  EXPECT_EQ(da3.Cart2, QStringLiteral("Courier New"));
  EXPECT_DOUBLE_EQ(da3.Lung2, 15.5);
  EXPECT_EQ(da3.Colr2, 255);
  EXPECT_EQ(p.NomiDatiAggiuntivi[5], QStringLiteral("Vettore"));
  EXPECT_EQ(p.SezTestata[9].Prefisso, QStringLiteral("N."));
  EXPECT_DOUBLE_EQ(p.SezTestata[9].hCodBar, 10);
  EXPECT_TRUE(p.SezTestata[9].DisCodBarOk);
  EXPECT_EQ(p.TestiNomi[1], QStringLiteral("Lotto:"));
  EXPECT_EQ(p.TestiNomi[3], QStringLiteral("Scad.:"));
  EXPECT_EQ(p.TestiCostanti[3], QStringLiteral("Grazie €"));
  EXPECT_DOUBLE_EQ(p.SezElettronico[92].y1, 290);
  EXPECT_TRUE(p.ImmaginiModulo[1].ImmagineOk);
  EXPECT_FALSE(p.ImmaginiModulo[1].CentraY);
  EXPECT_TRUE(p.ImmaginiModulo[2].CentraY);
  EXPECT_EQ(p.RigheAlterneColore, 14803425);
  EXPECT_EQ(p.RigaCambio, 20);
  EXPECT_EQ(p.OrigineImmagine3, 1);
  EXPECT_EQ(p.ScrittaSconto100, QStringLiteral("OMAGGIO"));
  EXPECT_EQ(p.CodiciModulo[1].TestoCodice, QStringLiteral("[TS9]<i>[TS10]"));
  EXPECT_TRUE(p.CodiciModulo[6].CodiceOk);
  EXPECT_EQ(p.Orientamento, 2);
  EXPECT_EQ(p.OrigineImmagine4, 3);
  EXPECT_TRUE(p.SdoppiaDatiOk);

  const QString copia = Nuovo(QStringLiteral("copia.Pdp"));
  ASSERT_TRUE(SalvaParametriDocumento(copia));
  EXPECT_EQ(Byte(copia), Byte(riferimento));

  // The 2016 header is read the same way.
  QByteArray b2016 = Byte(riferimento);
  // The date in the header is all that changes, so a different result could come only from how the
  // loader treats the older header.
  b2016.replace("dal 24/06/2022", "dal 27/10/2016");
  const QString f2016 = Nuovo(QStringLiteral("2016.Pdp"));
  ScriviByte(f2016, b2016);
  // This has to be a copy. The next load overwrites the global, and a reference such as p would
  // then be compared with itself.
  const TParametriDocumento corrente = ParametriDocumento;
  ASSERT_TRUE(CaricaParametriDocumento(f2016, false));
  EXPECT_TRUE(ParametriDocumento == corrente);
}

// A placement counts as present by its length. Lung1 stays 0 from the reset, so the font, x1 and
// DisParamOk set here are lost in the round trip, while the second placement, with Lung2 12, keeps
// its x2 of 7.
TEST_F(FileModulo, PlacementWithoutLengthComesBackCleared) {
  AzzeraParametriDocumento();
  RecParDoc2& v = ParametriDocumento.SezTestata[5];
  v.Lung2 = 12;
  v.Cart1 = QStringLiteral("Arial");
  v.x1 = 40;
  v.DisParamOk = true;
  v.x2 = 7;
  const QString file = Nuovo(QStringLiteral("m.Pdp"));
  ASSERT_TRUE(SalvaParametriDocumento(file));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  const RecParDoc2& letta = ParametriDocumento.SezTestata[5];
  EXPECT_EQ(letta.Cart1, QString());
  EXPECT_EQ(letta.x1, 0);
  EXPECT_FALSE(letta.DisParamOk);
  EXPECT_EQ(letta.x2, 7);
  EXPECT_EQ(letta.Lung2, 12);
}

TEST_F(FileModulo, OldestFormatReadsAtItsPlacesAndSavesAsCurrent) {
  const QString antico = PercorsoFixture(QStringLiteral("printing/modulo_win.Pdp"));
  // The notes query recognises the oldest format by itself, before any full load.
  EXPECT_EQ(LeggiNoteModulo(antico), QStringLiteral("Modulo antico"));
  ASSERT_TRUE(CaricaParametriDocumento(antico, false));
  EXPECT_TRUE(porta().messaggi.empty());
  const TParametriDocumento& p = ParametriDocumento;
  EXPECT_EQ(p.NoteModulo, QStringLiteral("Modulo antico"));
  EXPECT_EQ(p.YFineDettaglio, 240);
  EXPECT_EQ(p.SezTestata[9].Alln1, 2);
  EXPECT_EQ(p.SezTestata[9].Styl1t, 1);
  EXPECT_EQ(p.SezTestata[9].Size1, 12);
  EXPECT_EQ(p.TestiCostanti[1], QStringLiteral("Vecchia costante"));
  // The two leading spaces belong to the stored name: the load must not trim it.
  EXPECT_EQ(p.ImmaginiModulo[1].NomeImmagine, QStringLiteral("  logo.bmp"));
  EXPECT_EQ(p.ImmaginiModulo[1].Y2, 4);
  EXPECT_EQ(p.NomiDatiAggiuntivi[1], QStringLiteral("Pagamento"));
  EXPECT_EQ(p.NoteFigure[1], QStringLiteral("Verticale"));
  EXPECT_EQ(p.NoteFigure[2], QStringLiteral("Orizzontale"));
  EXPECT_EQ(p.NoteFigure[3], QString());
  EXPECT_EQ(p.FigureSchema[3].Spessore, 0);
  EXPECT_FALSE(p.RiduciCaratteriOk);
  EXPECT_TRUE(p.SoloIvaEsenteOk);
  // The file ends before the split-descriptions switch: no separator, one column, pitch 6.
  EXPECT_TRUE(p.DividiDescrizioniOk);
  // Annotation pitch 0: 3.0, and the empty annotation item copies the description.
  EXPECT_DOUBLE_EQ(p.PassoAnnotazioni, 3.0);
  // The expected item 31 is built from item 2 with both vertical positions set to 0. The check on
  // Lung1 makes sure the source is not empty, since two empty items would also compare equal.
  RecParDoc2 attesa = p.SezDettaglio[2];
  EXPECT_DOUBLE_EQ(attesa.Lung1, 90);
  attesa.y1 = attesa.y2 = 0;
  EXPECT_EQ(p.SezDettaglio[31], attesa);
  EXPECT_DOUBLE_EQ(p.PassoFoto, 0);

  // Saving converts: the file gets the current header whatever format was loaded. Reading it back
  // must then give the same header item, now taken from its place in the current format.
  const QString file = Nuovo(QStringLiteral("convertito.Pdp"));
  ASSERT_TRUE(SalvaParametriDocumento(file));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  EXPECT_EQ(righe.front(), IntestazionePdp);
  // Copied before the reload, which overwrites the global.
  const TParametriDocumento prima = ParametriDocumento;
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  EXPECT_EQ(ParametriDocumento.SezTestata[9], prima.SezTestata[9]);
  EXPECT_EQ(ParametriDocumento.SezElettronico[1], RecParDoc2());
}

TEST_F(FileModulo, OldestFormatSplitSwitchFollowsTheDetailShape) {
  // Same file with a separator line: the switch ends off.
  QByteArray b = Byte(PercorsoFixture(QStringLiteral("printing/modulo_win.Pdp")));
  // Splitting at LF leaves the CR at the end of each piece, so the new value below carries its own
  // CR and join restores the line ends.
  QList<QByteArray> righe = b.split('\n');
  // The separator switch is the second line after the 90 name/article items that follow the
  // notes line and the five photo lines.
  const int riga = 6153 + 5 + 90 * 29 + 2;  // 1-based line of RigaSepOk
  // riga is 6153 + 5 + 2610 + 2 = 8770, counted from 1, so the element replaced is 8769.
  righe[riga - 1] = "1\r";
  const QString file = Nuovo(QStringLiteral("sep.Pdp"));
  ScriviByte(file, righe.join('\n'));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  // Shows that the edit hit the intended line. Without it, a wrong line number could be mistaken
  // for a fault in the switch below, which is on when the same file has no separator.
  EXPECT_TRUE(ParametriDocumento.RigaSepOk);
  EXPECT_FALSE(ParametriDocumento.DividiDescrizioniOk);
}

// Twenty lines hold the header, the notes and the first values. Ending early is not an error: no
// message is given and the remaining fields take their start values.
TEST_F(FileModulo, FileCutShortKeepsWhatItHoldsAndStartValuesForTheRest) {
  const QStringList completo = [] {
    QStringList r;
    platform::LeggiRigheTesto(PercorsoFixture(QStringLiteral("printing/modulo_completo.Pdp")), r);
    return r;
  }();
  const QString file = Nuovo(QStringLiteral("corto.Pdp"));
  ScriviByte(file, Righe(completo.mid(0, 20)));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  EXPECT_TRUE(porta().messaggi.empty());
  const TParametriDocumento& p = ParametriDocumento;
  EXPECT_EQ(p.AltezzaFoglio, 297);
  EXPECT_EQ(p.FotoX1, 10);
  EXPECT_EQ(p.FotoSpazioSopra, 0);
  // The complete file has this switch and the next one off, and an annotation pitch of 4.5.
  // Finding them on, with a pitch of 3.0, proves that these values come from the defaults and not
  // from the file.
  EXPECT_TRUE(p.RiduciCaratteriOk);
  EXPECT_TRUE(p.SoloIvaEsenteOk);
  EXPECT_TRUE(p.DividiDescrizioniOk);
  EXPECT_DOUBLE_EQ(p.PassoAnnotazioni, 3.0);
  EXPECT_EQ(p.FigureSchema[1], RecFigura());
  EXPECT_DOUBLE_EQ(p.PassoFoto, 0);
  EXPECT_FALSE(p.ImmaginiModulo[1].CentraX);
}

TEST_F(FileModulo, UnopenableOrForeignFiles) {
  AzzeraParametriDocumento();
  // The 5 is a marker: reading 0 after the failed load shows that the layout was reset even though
  // no file was opened.
  ParametriDocumento.AltezzaFoglio = 5;
  EXPECT_FALSE(CaricaParametriDocumento(Nuovo(QStringLiteral("manca.Pdp")), false));
  EXPECT_EQ(ParametriDocumento.AltezzaFoglio, 0);
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(LeggiNoteModulo(Nuovo(QStringLiteral("manca.Pdp"))), QString());

  // A file of another program: refused by its first line, the layout stays reset.
  const QString altro = Nuovo(QStringLiteral("altro.Pdp"));
  // The length is given because the array holds zero bytes; without it the text would end after
  // the first eight. The count of 16 includes the literal's closing zero.
  ScriviByte(altro, QByteArray("\x89PNG\r\n\x1a\n\0\0\0IHDR", 16));
  ParametriDocumento.AltezzaFoglio = 5;
  // The result is true although nothing was loaded: it says that the file could be opened. A
  // foreign file is told apart by the message and by the layout left reset.
  EXPECT_TRUE(CaricaParametriDocumento(altro, false));
  EXPECT_EQ(ParametriDocumento.AltezzaFoglio, 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("File parametri errato")));
  EXPECT_EQ(LeggiNoteModulo(altro), QString());
}

TEST_F(FileModulo, MissingFileIsLookedForInTheProgramModulesFolder) {
  ASSERT_TRUE(QDir().mkpath(DirModuli));
  ScriviByte(DirModuli + QStringLiteral("/Fattura.Pdp"),
             Righe({IntestazionePdp, QStringLiteral("Dal programma"), QStringLiteral("297")}));
  // Nothing is written under Archivi, so the load falls back to the file of the same name in
  // DirModuli. Three lines are enough, as a short file is accepted.
  ASSERT_TRUE(CaricaParametriDocumento(Nuovo(QStringLiteral("Archivi/Fattura.Pdp")), false));
  EXPECT_EQ(ParametriDocumento.NoteModulo, QStringLiteral("Dal programma"));
  EXPECT_EQ(ParametriDocumento.AltezzaFoglio, 297);
  // The notes query looks only where the file is named.
  EXPECT_EQ(LeggiNoteModulo(Nuovo(QStringLiteral("Archivi/Fattura.Pdp"))), QString());
}

// Two of the three numbers are bad, yet there is one message, naming the file. Reading goes on
// after the first error, so the 210 between them still arrives in its field.
TEST_F(FileModulo, BadNumbersReadAsZeroAndAreReportedOnce) {
  const QString file = Nuovo(QStringLiteral("errato.Pdp"));
  ScriviByte(file, Righe({IntestazionePdp, QStringLiteral("Note"), QStringLiteral("abc"),
                          QStringLiteral("210"), QStringLiteral("x1")}));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  EXPECT_EQ(ParametriDocumento.AltezzaFoglio, 0);
  EXPECT_EQ(ParametriDocumento.LarghezzaFoglio, 210);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(file));
}

// The header lines of a file whose switches are all at their start values, up to and
// including Riservato4 (line 52).
QStringList TestaMinima() {
  QStringList r{IntestazionePdp, QString()};
  while (r.size() < 52) r.append(QString());
  r[44] = QStringLiteral("3");  // PassoAnnotazioni
  return r;
}

// The arrays take 33 entries. The file gives 40 items of ten lines and 35 names, so 70 lines and
// then 2 must be read and dropped. If they were not, the header item that follows would be read
// from the wrong lines and its length would not be 77.
TEST_F(FileModulo, CountAboveCapacityIsClampedAndTheExtraEntriesSkipped) {
  QStringList r = TestaMinima();
  r << QString();  // no figures
  r << QStringLiteral("40");
  // Each item's length is its own number, so entry 33 must come back with 33. A clamp that kept
  // the last entries instead of the first would show 40.
  for (int i = 1; i <= 40; ++i)
    r << QStringLiteral("1") << QString::number(i) << QStringLiteral("Arial") << QString()
      << QString() << QStringLiteral("9") << QString() << QStringLiteral("10")
      << QStringLiteral("20") << QString();
  r << QStringLiteral("35");
  for (int i = 1; i <= 35; ++i) r << QStringLiteral("Nome %1").arg(i);
  r << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("77") << QStringLiteral("Arial")
    << QString() << QString() << QStringLiteral("9") << QString() << QStringLiteral("10")
    << QStringLiteral("20") << QString();  // SezTestata: one item
  const QString file = Nuovo(QStringLiteral("troppi.Pdp"));
  ScriviByte(file, Righe(r));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  const TParametriDocumento& p = ParametriDocumento;
  EXPECT_DOUBLE_EQ(p.SezDatiAggiuntivi[33].Lung1, 33);
  EXPECT_EQ(p.NomiDatiAggiuntivi[33], QStringLiteral("Nome 33"));
  EXPECT_DOUBLE_EQ(p.SezTestata[1].Lung1, 77);
  // Two counts are too high, but they are reported together in a single message.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));

  // A huge count in a file that ends at once reads to the end and stops.
  QStringList corto = TestaMinima();
  // The count stands where the number of figures goes. The loop has to stop at the end of the file
  // and not run two billion times.
  corto << QStringLiteral("2000000000");
  ScriviByte(file, Righe(corto));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  EXPECT_EQ(ParametriDocumento.FigureSchema[180], RecFigura());
}

TEST_F(FileModulo, FullLoadRepairsExemptVatPrivacyAndWarnsOfFilconadNames) {
  AzzeraParametriDocumento();
  TParametriDocumento& p = ParametriDocumento;
  // Fills totals items 3, 6, 9 and 12 and leaves 30 to 33 empty; the load must copy them there in
  // that order. Lengths and heights differ, so a swap would be seen: for k = 2, item 9 with length
  // 22 and y 210 goes to item 32.
  for (int k = 0; k < 4; ++k) {
    p.SezTotali[3 + 3 * k].Lung1 = 20 + k;
    p.SezTotali[3 + 3 * k].x1 = 100;
    p.SezTotali[3 + 3 * k].y1 = 200 + 5 * k;
  }
  // The old sentence sits inside a longer text. The load replaces it, drops the full stop after it
  // and keeps the words around it.
  p.TestiCostanti[2] = QStringLiteral("Informativa. ") + FrasePrivacyVecchia +
                       QStringLiteral(". Firma del cliente");
  // Here the old sentence stands alone in constant 7, and the load leaves it as it is.
  p.TestiCostanti[7] = FrasePrivacyVecchia;
  // This name among the additional data is what brings up the warning about the Filconad fields.
  p.NomiDatiAggiuntivi[4] = QStringLiteral("Cod. G.D.O.");
  const QString file = Nuovo(QStringLiteral("r.Pdp"));
  ASSERT_TRUE(SalvaParametriDocumento(file));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.SezTotali[30 + k], p.SezTotali[3 + 3 * k]);
  EXPECT_EQ(p.TestiCostanti[2],
            QStringLiteral("Informativa. ") + FrasePrivacyNuova + QStringLiteral(" Firma del cliente"));
  EXPECT_EQ(p.TestiCostanti[7], FrasePrivacyVecchia);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Controllare nei \"Dati Aggiuntivi\" della testata documento i campi "
                     "relativi al Filconad")));

  // Only the notes: nothing else changes and nothing is repaired or warned of.
  p.TestiCostanti[2] = FrasePrivacyVecchia;
  // Differs from the 0 in the file, so a notes-only load that touched the sheet height would be
  // noticed.
  p.AltezzaFoglio = 99;
  ASSERT_TRUE(CaricaParametriDocumento(file, true));
  EXPECT_EQ(p.AltezzaFoglio, 99);
  EXPECT_EQ(p.TestiCostanti[2], FrasePrivacyVecchia);
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

// Same repair as for the oldest format, here on a current file. The item copied from the
// description takes its length and x1, but its y1 becomes 0 although the source has 2.
TEST_F(FileModulo, ZeroAnnotationPitchGivesThreeAndCompletesTheAnnotationItem) {
  AzzeraParametriDocumento();
  TParametriDocumento& p = ParametriDocumento;
  p.SezDettaglio[2].Lung1 = 90;
  p.SezDettaglio[2].x1 = 30;
  p.SezDettaglio[2].y1 = 2;
  const QString file = Nuovo(QStringLiteral("a.Pdp"));
  ASSERT_TRUE(SalvaParametriDocumento(file));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  // The zero is put into the saved file as a blank line, so that the load itself meets it.
  righe[44] = QString();  // PassoAnnotazioni written as 0
  ScriviByte(file, Righe(righe));
  ASSERT_TRUE(CaricaParametriDocumento(file, false));
  EXPECT_DOUBLE_EQ(p.PassoAnnotazioni, 3.0);
  EXPECT_DOUBLE_EQ(p.SezDettaglio[31].Lung1, 90);
  EXPECT_DOUBLE_EQ(p.SezDettaglio[31].x1, 30);
  EXPECT_DOUBLE_EQ(p.SezDettaglio[31].y1, 0);
}

TEST_F(FileModulo, SaveThatCannotWriteIsReportedAndLeavesTheOldFile) {
  AzzeraParametriDocumento();
  // The folders in this path do not exist, and the save does not create them: it fails with one
  // message.
  EXPECT_FALSE(SalvaParametriDocumento(Nuovo(QStringLiteral("nessuna/cartella/m.Pdp"))));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non è stato salvato")));

  const QString file = Nuovo(QStringLiteral("pieno.Pdp"));
  ScriviByte(file, "vecchio");
  // The notes line alone is longer than the 100 given to DiscoPieno below, so the save cannot
  // complete.
  ParametriDocumento.NoteModulo = QString(200, QLatin1Char('x'));
  {
    // The inner block ends the life of disco before the file is read back and compared.
    test::DiscoPieno disco(100);
    EXPECT_FALSE(SalvaParametriDocumento(file));
  }
  // The earlier content must still be there, so a save may not empty the target before the new
  // content is completely written.
  EXPECT_EQ(Byte(file), QByteArray("vecchio"));
  EXPECT_EQ(porta().messaggi.size(), 2u);
}

TEST(ModuloDocumento, ItemAndPageQueries) {
  RecParDoc2 v;
  EXPECT_TRUE(ParametroVuoto(v));
  EXPECT_FALSE(ParametroStampabile(v));
  // A single non-zero coordinate makes the item not empty, but it needs a length to be printable.
  // The length of either placement is enough, as Lung1 is still 0 when Lung2 is set below, and
  // DisParamOk overrides both.
  v.y2 = 1;
  EXPECT_FALSE(ParametroVuoto(v));
  v.Lung2 = 3;
  EXPECT_TRUE(ParametroStampabile(v));
  v.DisParamOk = true;
  EXPECT_FALSE(ParametroStampabile(v));

  struct Caso {
    int orientamento, altezza, larghezza;
    bool doppiaOriz, orizzontale;
  };
  // Orientation 0 is upright unless StampaDoppiaOriz is on; 1 is horizontal even on a sheet 297
  // high and 210 wide; 2 follows the sheet, so 210 by 297 is horizontal and 297 by 210 is not.
  for (const Caso& c : {Caso{0, 297, 210, false, false}, Caso{1, 297, 210, false, true},
                        Caso{2, 210, 297, false, true}, Caso{0, 297, 210, true, true},
                        Caso{2, 297, 210, false, false}}) {
    // Reset on every pass, so no setting carries over from the case before.
    AzzeraParametriDocumento();
    ParametriDocumento.Orientamento = c.orientamento;
    ParametriDocumento.AltezzaFoglio = c.altezza;
    ParametriDocumento.LarghezzaFoglio = c.larghezza;
    ParametriDocumento.StampaDoppiaOriz = c.doppiaOriz;
    EXPECT_EQ(ModuloOrizzontale(), c.orizzontale) << c.orientamento << " " << c.altezza;
  }
  EXPECT_EQ(NomeFigura(3), QStringLiteral("3-Rettangolo arrotondato"));
  EXPECT_EQ(NomeFigura(6), QStringLiteral("6-Rettangolo arrotondato pieno"));
  // A number past the last figure type gives an empty name.
  EXPECT_EQ(NomeFigura(7), QString());
}

TEST_F(FileModulo, AdditionalDataNamesOfAModuleGoToTheDocumentType) {
  ASSERT_TRUE(QDir().mkpath(DirArchivi));
  AzzeraParametriDocumento();
  ParametriDocumento.NomiDatiAggiuntivi[2] = QStringLiteral("Banca d'appoggio");
  ASSERT_TRUE(SalvaParametriDocumento(DirArchivi + QStringLiteral("/FAT01.Pdp")));
  // Given a value first, so that being overwritten by the module's empty name can be seen.
  NomeDatoAggiuntivo[1] = QStringLiteral("Pagamento");
  NomeDatoAggiuntivo[2] = QStringLiteral("Banca");
  // The row that receives the fixed label "Modulo di Stampa" once the names have been taken over;
  // the module itself leaves it empty.
  CampoNomeModulo = 30;
  CaricaNomiDatiAggiuntivi(QStringLiteral("FAT01"), EstensionePdp, false);
  EXPECT_EQ(NomeDatoAggiuntivo[1], QString());  // all 33 taken over, empty ones too
  EXPECT_EQ(NomeDatoAggiuntivo[2], QStringLiteral("Banca d'appoggio"));
  EXPECT_EQ(NomeDatoAggiuntivo[30], QStringLiteral("Modulo di Stampa"));

  // A module with no names leaves the type's; a row outside 1-33 is turned to 0.
  AzzeraParametriDocumento();
  ASSERT_TRUE(SalvaParametriDocumento(DirArchivi + QStringLiteral("/FAT02.Pdp")));
  NomeDatoAggiuntivo[1] = QStringLiteral("Pagamento");
  // Row 40 is outside the 33 names; the call sets the global itself to 0, which later code will
  // see.
  CampoNomeModulo = 40;
  CaricaNomiDatiAggiuntivi(QStringLiteral("FAT02"), EstensionePdp, false);
  EXPECT_EQ(NomeDatoAggiuntivo[1], QStringLiteral("Pagamento"));
  EXPECT_EQ(CampoNomeModulo, 0);

  // Locked names stay; a blank module name does nothing.
  BloccaDatiAggiuntivi = true;
  CampoNomeModulo = 30;
  NomeDatoAggiuntivo[2] = QStringLiteral("Mia");
  // The result is 0 when the names are locked, and the module's "Banca d'appoggio" does not
  // replace the name typed here.
  EXPECT_EQ(CaricaNomiDatiAggiuntivi(QStringLiteral("FAT01"), EstensionePdp, false), 0);
  EXPECT_EQ(NomeDatoAggiuntivo[2], QStringLiteral("Mia"));
  EXPECT_EQ(CaricaNomiDatiAggiuntivi(QStringLiteral("  "), EstensionePdp, false), 0);
}

}  // namespace
}  // namespace qo
