// The customisable FILCONAD layouts: the layout file read from lines written by hand and
// written back byte for byte, the catalogue names, the positions, and the list of layouts
// (ListaNfPfc.dat) with the layout types offered for choice.

#include "exchange/filconad/filconad_layout.h"
#include "document_output/filconad_list.h"
#include "foundation/files/paths.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Closes the header, each row and each list in the hand-built files, so the helpers and the
// line-index checks below have to agree on where it stands.
const char* const kLtMarcatore = "ScNfilVx9Ukj";

// A row of twelve cells from a "|"-list (missing cells empty).
RigaTracciato LtRiga(const QString& celle) {
  RigaTracciato r;
  const QStringList parti = celle.split(QLatin1Char('|'));
  // Both bounds matter: a short list leaves the remaining cells empty, and cells past
  // NumColonneTracciato are dropped instead of being written outside the row.
  for (int c = 0; c < NumColonneTracciato && c < parti.size(); ++c) r[c] = parti.at(c);
  return r;
}

// One block of a layout file as the file layout describes it: N (empty for 0), the column
// count, each row's cells followed by six empty lines and the marker, then fifteen empty lines
// and the marker.
QByteArray LtBlocco(const QList<QStringList>& righe, int colonne = 12) {
  QByteArray b;
  // Zero rows give an empty count line, not "0". The byte comparison relies on this for the empty
  // totals list.
  b += righe.isEmpty() ? QByteArray() : QByteArray::number(righe.size());
  b += "\r\n" + QByteArray::number(colonne) + "\r\n";
  for (const QStringList& r : righe) {
    for (const QString& c : r) b += c.toLatin1() + "\r\n";
    // Cells are written as given, so a row may hold more than twelve of them. The caller must then
    // pass the matching column count, because nothing here checks one against the other.
    b += QByteArray("\r\n").repeated(6) + kLtMarcatore + "\r\n";
  }
  b += QByteArray("\r\n").repeated(15) + kLtMarcatore + "\r\n";
  return b;
}

// The opening part of a layout file: the numeric option as raw text, so that a test can pass a bad
// one, then the four flags, 30 empty lines and the marker. That makes 1 + 4 + 30 + 1 = 36 lines,
// so the header list's block starts at index 36.
QByteArray LtIntestazione(const QByteArray& opzione, bool t, bool d, bool tot, bool ddt) {
  QByteArray b = opzione + "\r\n";
  // A flag that is off is an empty line, not "0"; the order is header, detail, totals,
  // alphanumeric DdT number.
  for (bool f : {t, d, tot, ddt}) b += f ? "1\r\n" : "\r\n";
  b += QByteArray("\r\n").repeated(30) + kLtMarcatore + "\r\n";
  return b;
}

// Pads to twelve cells but does not cut longer lists. Unlike LtRiga it returns a plain list, to
// which a test can append extra columns before passing it to LtBlocco.
QStringList LtCelle(const QString& celle) {
  QStringList c = celle.split(QLatin1Char('|'));
  while (c.size() < 12) c.append(QString());
  return c;
}

QStringList LtRighe(const QByteArray& byte) {
  QStringList r = QString::fromLatin1(byte).split(QStringLiteral("\r\n"));
  // Splitting text that ends in a line end yields one extra empty string. Left in, it would count
  // as a further line and blur the check for a file that stops too early.
  r.removeLast();  // the last line end closes the file
  return r;
}

// Gives each test an existing archives folder and a catalogue in which just two of the
// document-type names are filled, so that named and unnamed fields can both be checked.
class TracciatoFilconadTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(CartellaArchivi()));
    QStringList nomi;
    // Entry k supplies the text of field 348 + k: entry 1 becomes field 349, entry 5 field 353,
    // and entry 33 reaches field 381, the last that takes its name from here.
    for (int k = 0; k <= 33; ++k) nomi << QString();
    nomi[1] = QStringLiteral("Ordine cliente");
    nomi[5] = QStringLiteral("Reparto");
    catalogo = CatalogoCampiFilconad(nomi);
  }
  CatalogoFilconad catalogo;
};

TEST_F(TracciatoFilconadTest, CatalogueListsAndTheirTexts) {
  ASSERT_EQ(catalogo.Testata.size(), 97);
  // The detail list has its own 56 fields, 00 to 55, followed by the header fields from 303 on: 97
  // less the first three leaves 94. Position 56 is therefore field 303.
  ASSERT_EQ(catalogo.Dettaglio.size(), 56 + 94);
  EXPECT_EQ(catalogo.Totali.size(), 97);
  EXPECT_EQ(catalogo.Testata.at(3).Testo, QStringLiteral("303  Numero Documento"));
  EXPECT_EQ(catalogo.Dettaglio.at(3).Testo, QStringLiteral("03  Codice Articolo"));
  EXPECT_EQ(catalogo.Dettaglio.at(56).Testo, QStringLiteral("303  Numero Documento"));
  EXPECT_EQ(catalogo.Testata.at(8).Testo, QStringLiteral("308  Tipo codice del fornitore \"\""));
  EXPECT_EQ(catalogo.Testata.at(14).Testo, QStringLiteral("314  Codice divisa\t= \"EUR\""));
  EXPECT_EQ(catalogo.Testata.at(49).Testo, QStringLiteral("349  Ordine cliente"));
  EXPECT_EQ(catalogo.Testata.at(49).Specifica, QStringLiteral("P|A||3"));
  EXPECT_EQ(catalogo.Testata.at(50).Testo, QStringLiteral("350  "));
  EXPECT_EQ(catalogo.Testata.at(96).Testo, QStringLiteral("396  Codice Fiscale"));
  EXPECT_EQ(catalogo.Dettaglio.at(55).Testo, QStringLiteral("55  Progressivo riga"));
  // In the header list the position is the field number less 300, and in the first 56 detail
  // entries it is the number itself. Other tests depend on this when they take field 315 with
  // at(15).
  for (int i = 0; i < 97; ++i)
    EXPECT_EQ(NumeroCampoFilconad(catalogo.Testata.at(i).Testo), 300 + i);
  for (int i = 0; i < 56; ++i) EXPECT_EQ(NumeroCampoFilconad(catalogo.Dettaglio.at(i).Testo), i);
}

// A file written by hand from the file layout: read into the three lists and written back
// byte for byte. The header list holds five rows of which only row 3 has a width: three rows
// are stored, the first two with a blank width.
TEST_F(TracciatoFilconadTest, LayoutFileReadAndWrittenBackByteForByte) {
  const QByteArray file =
      LtIntestazione("2", true, true, false, true) +
      LtBlocco({LtCelle(QStringLiteral("301  Tipo Record")),
                LtCelle(QStringLiteral("315  Costante||||A||||XY")),
                LtCelle(QStringLiteral("303  Numero Documento|1|6|6|A||3|0"))}) +
      LtBlocco({LtCelle(QStringLiteral("01  Tipo Record|1|2|2|A||||02")),
                LtCelle(QStringLiteral("06  Quantità|3|9|7|N|2|3|0|||| nota"))}) +
      LtBlocco({});
  const QString percorso = PercorsoArchivi(QStringLiteral("Alfa.pfc"));
  {
    // The inner scope closes the file, and so flushes it, before the loader opens the same path.
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
  }
  TracciatoFilconad t;
  EsitoLetturaTracciato esito{};
  ASSERT_TRUE(CaricaTracciatoPfc(percorso, t, catalogo, &esito));
  EXPECT_EQ(esito, EsitoLetturaTracciato::Letto);
  EXPECT_EQ(t.OpzioneNumerici, 2);
  EXPECT_TRUE(t.TestataOk);
  EXPECT_TRUE(t.DettaglioOk);
  EXPECT_FALSE(t.TotaliOk);
  EXPECT_TRUE(t.NumeroDdtAlfanumericoOk);
  // The second row has no width and is still kept, with its default value, because a row after it
  // has one.
  ASSERT_EQ(t.Testata.size(), 3);
  ASSERT_EQ(t.Dettaglio.size(), 2);
  EXPECT_TRUE(t.Totali.isEmpty());
  EXPECT_EQ(t.Testata.at(1)[ColDefault], QStringLiteral("XY"));
  EXPECT_EQ(t.Dettaglio.at(1)[ColNomeCampo], QStringLiteral("06  Quantità"));
  EXPECT_EQ(t.Dettaglio.at(1)[ColNote], QStringLiteral(" nota"));
  // A well-formed file must load without showing any message.
  EXPECT_TRUE(porta().messaggi.empty());

  // The note is written trimmed, as every cell.
  t.Dettaglio[1][ColNote] = QStringLiteral("nota");
  const QString copia = PercorsoArchivi(QStringLiteral("Copia.pfc"));
  ASSERT_TRUE(SalvaTracciatoPfc(copia, t));
  QFile f(copia);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Only the note's leading blank may differ from the hand-written file, so the expected bytes are
  // the input with that single change.
  QByteArray atteso = file;
  atteso.replace(" nota", "nota");
  EXPECT_EQ(f.readAll(), atteso);
}

// The number of rows stored runs up to the last row with a width, not up to the last row with a
// name. Of five named header rows with a width only in the third, the first three are written and
// the last two are lost; the detail row without a width is not stored at all.
TEST_F(TracciatoFilconadTest, FiveRowsWithOnlyTheThirdWideWriteThreeAndNoWidthWritesEmptyCount) {
  TracciatoFilconad t;
  for (int i = 0; i < 5; ++i) t.Testata.append(LtRiga(QStringLiteral("301  Tipo Record")));
  t.Testata[2][ColLunghezza] = QStringLiteral("2");
  t.Dettaglio.append(LtRiga(QStringLiteral("04  Descrizione Articolo")));  // no width
  const QStringList righe = RigheFileTracciato(t);
  // Indices 0 to 35 are the header part, so 36 is the row count, 37 the column count and 38 the
  // first cell. Lunghezza is column 3, hence index 41 for the first row.
  EXPECT_EQ(righe.at(36), QStringLiteral("3"));
  EXPECT_EQ(righe.at(37), QStringLiteral("12"));
  EXPECT_EQ(righe.at(38), QStringLiteral("301  Tipo Record"));
  EXPECT_EQ(righe.at(41), QString());  // row 1's Lunghezza stays blank
  // Three row groups of 12 + 6 + 1 lines, then 15 empty lines and the marker.
  const int dettaglio = 38 + 3 * 19 + 16;
  // The sum is 38 + 57 + 16 = 111, the detail block's count line, so 110 must be the marker that
  // closes the header block. From 111 the empty block runs through the count, the columns and 15
  // empty lines to its marker at 128.
  EXPECT_EQ(righe.at(dettaglio - 1), QString::fromLatin1(kLtMarcatore));
  EXPECT_EQ(righe.at(dettaglio), QString());
  EXPECT_EQ(righe.at(dettaglio + 1), QStringLiteral("12"));
  EXPECT_EQ(righe.at(dettaglio + 2 + 15), QString::fromLatin1(kLtMarcatore));
}

// The reader has to step over each row by the column count in the file, not by twelve. If it
// assumed twelve, the two extra cells would shift what follows and the second row would be read
// from the wrong lines.
TEST_F(TracciatoFilconadTest, FourteenColumnBlockKeepsTwelveAndFindsTheNextRow) {
  QStringList r1 = LtCelle(QStringLiteral("01  Tipo Record||||A||||02"));
  r1 << QStringLiteral("extra13") << QStringLiteral("extra14");
  r1[ColLunghezza] = QStringLiteral("2");
  QStringList r2 = LtCelle(QStringLiteral("04  Descrizione Articolo|||30|A||1"));
  r2 << QString() << QString();
  const QByteArray file = LtIntestazione("", false, true, false, false) + LtBlocco({}) +
                          LtBlocco({r1, r2}, 14) + LtBlocco({});
  TracciatoFilconad t;
  QString errati;
  bool incompleto = false;
  EXPECT_EQ(LeggiRigheTracciato(LtRighe(file), t, catalogo, errati, incompleto),
            EsitoLetturaTracciato::Letto);
  ASSERT_EQ(t.Dettaglio.size(), 2);
  EXPECT_EQ(t.Dettaglio.at(0)[ColDefault], QStringLiteral("02"));
  // The thirteenth and fourteenth cells are discarded and do not spill into the note, the last of
  // the twelve.
  EXPECT_EQ(t.Dettaglio.at(0)[ColNote], QString());
  EXPECT_EQ(t.Dettaglio.at(1)[ColLunghezza], QStringLiteral("30"));
  EXPECT_EQ(t.Dettaglio.at(1)[ColAllinea], QStringLiteral("1"));
}

// Saved through one document type, opened through another: fields 349..381 show the other
// type's names and every stored field text is replaced by the catalogue's.
TEST_F(TracciatoFilconadTest, NamesRefreshedFromTheCurrentCatalogue) {
  QList<RigaTracciato> righe = {LtRiga(QStringLiteral("349  Vecchio nome|||5")),
                                LtRiga(QStringLiteral("353  Altro|||5")),
                                LtRiga(QStringLiteral("303  Testo cambiato a mano|||6")),
                                LtRiga(QStringLiteral("04 testo vecchio|||30")),
                                LtRiga(QStringLiteral("xyz senza numero|||3")),
                                RigaTracciato{}};
  // The lookup goes by the leading number alone. "04 testo vecchio" still finds field 04 despite
  // its single blank, text without a number counts as 0 and becomes field 00, and a wholly empty
  // row stays empty instead of turning into a filler.
  AggiornaNomiCampi(righe, catalogo);
  EXPECT_EQ(righe[0][ColNomeCampo], QStringLiteral("349  Ordine cliente"));
  EXPECT_EQ(righe[1][ColNomeCampo], QStringLiteral("353  Reparto"));
  EXPECT_EQ(righe[2][ColNomeCampo], QStringLiteral("303  Numero Documento"));
  EXPECT_EQ(righe[3][ColNomeCampo], QStringLiteral("04  Descrizione Articolo"));
  EXPECT_EQ(righe[4][ColNomeCampo], QStringLiteral("00  Filler - Vuoto - Blank"));
  EXPECT_EQ(righe[5][ColNomeCampo], QString());
}

// A cell's whole number: blanks around it ignored; anything that is not a whole number is 0.
TEST(CelleTracciato, InteroCellaTracciato) {
  // Separators are refused, not interpreted: "1.000" gives neither 1000 nor 1, and "12a" does not
  // fall back to its leading digits.
  const struct {
    const char* cella;
    int atteso;
  } casi[] = {{"12", 12}, {" 7 ", 7},   {"-3", -3}, {"", 0}, {"   ", 0},
              {"1,5", 0}, {"1.000", 0}, {"12a", 0}, {"x", 0}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cella);
    EXPECT_EQ(InteroCellaTracciato(QString::fromUtf8(c.cella)), c.atteso);
  }
}

// Positions run on from one usable width to the next. Width 2 takes 1 to 2, the blank and "abc"
// take nothing, 5 takes 3 to 7, -3 takes nothing, and 6 takes 8 to 13. The bad text makes the
// result false, yet the rows after it still get their positions.
TEST_F(TracciatoFilconadTest, PositionsAndABadWidth) {
  QList<RigaTracciato> righe = {LtRiga(QStringLiteral("a|||2")),   LtRiga(QStringLiteral("b|||")),
                                LtRiga(QStringLiteral("c|||abc")), LtRiga(QStringLiteral("d|||5")),
                                LtRiga(QStringLiteral("e|||-3")),  LtRiga(QStringLiteral("f|||6"))};
  EXPECT_FALSE(CalcolaPosizioni(righe));
  const char* attese[6][2] = {{"1", "2"}, {"", ""}, {"", ""}, {"3", "7"}, {"", ""}, {"8", "13"}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(righe[i][ColPosIniziale], QString::fromLatin1(attese[i][0])) << i;
    EXPECT_EQ(righe[i][ColPosFinale], QString::fromLatin1(attese[i][1])) << i;
  }
  // One message covers the whole list, and it quotes the text that could not be read.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Nella colonna Lunghezza")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("abc")));
  // Each non-blank width is preceded by "-", and a blank one adds nothing. The negative width
  // therefore shows as "--3", and the unreadable text appears as typed.
  EXPECT_EQ(TestoLunghezzeTracciato(righe), QStringLiteral("-2-abc-5--3-6"));
}

TEST_F(TracciatoFilconadTest, FieldPutOnARowAndTheDefaultLayout) {
  // Field 315: its width "P" keeps the row's 8; the note comes from the catalogue.
  RigaTracciato r = LtRiga(QStringLiteral("xx|||8|N|2|1|*|D|P|S|N"));
  // Taking a field over in full also clears what the old one left: the transformation, default and
  // later cells become empty, while type and alignment come from the field's specification.
  RiportaCampoSuRiga(r, catalogo.Testata.at(15), false);
  EXPECT_EQ(r, LtRiga(QStringLiteral("315  Costante|||8|A||3|||||"
                                     "Inserire il valore costante nella colonna default")));
  RigaTracciato soloNome = LtRiga(QStringLiteral("xx|||8|N"));
  // With the last argument true only the name changes; width 8 and type N stay although the field
  // has changed.
  RiportaCampoSuRiga(soloNome, catalogo.Testata.at(16), true);
  EXPECT_EQ(soloNome, LtRiga(QStringLiteral("316  Totale Documento|||8|N")));

  TracciatoFilconad t;
  t.TotaliOk = true;
  t.Totali.append(LtRiga(QStringLiteral("316  Totale Documento|||13")));
  // The default layout replaces the header and detail rows and empties the totals, but leaves the
  // totals flag as it was.
  InizializzaTracciati(t, catalogo);
  ASSERT_EQ(t.Testata.size(), 14);
  ASSERT_EQ(t.Dettaglio.size(), 23);
  EXPECT_TRUE(t.Totali.isEmpty());
  EXPECT_TRUE(t.TotaliOk);
  EXPECT_EQ(t.Testata.at(0), LtRiga(QStringLiteral("301  Tipo Record|1|2|2|A||||01")));
  EXPECT_EQ(t.Testata.at(12),
            LtRiga(QStringLiteral("313  Tipo doc. (Note di Cred,Fattura,DdT)|94|94|1|A||||N,F")));
  EXPECT_EQ(t.Dettaglio.at(22),
            LtRiga(QStringLiteral("23  Data Documento (AAMMGG) (T)|114|119|6|D|6")));
}

// An insertion shifts rows down and may use up an empty last row, but it must not push a filled
// one out: the list grows from 4 to 5 only when "c" stands at the end. Deletion shifts rows up
// without shrinking the list.
TEST_F(TracciatoFilconadTest, RowInsertedInAFullListGrowsIt) {
  QList<RigaTracciato> righe = {LtRiga(QStringLiteral("a|||1")), LtRiga(QStringLiteral("b|||2")),
                                LtRiga(QStringLiteral("c|||3")), RigaTracciato{}};
  InserisciRigaTracciato(righe, 1);  // the last row is empty: the list keeps its size
  ASSERT_EQ(righe.size(), 4);
  EXPECT_EQ(righe[1], RigaTracciato{});
  EXPECT_EQ(righe[3][ColNomeCampo], QStringLiteral("c"));
  InserisciRigaTracciato(righe, 0);  // the last row holds "c": the list grows
  ASSERT_EQ(righe.size(), 5);
  EXPECT_EQ(righe[0], RigaTracciato{});
  EXPECT_EQ(righe[4][ColNomeCampo], QStringLiteral("c"));
  EliminaRigaTracciato(righe, 4);  // the last row only empties
  ASSERT_EQ(righe.size(), 5);
  EXPECT_EQ(righe[4], RigaTracciato{});
  EliminaRigaTracciato(righe, 0);
  EXPECT_EQ(righe[0][ColNomeCampo], QStringLiteral("a"));
}

TEST_F(TracciatoFilconadTest, DamagedOrMissingLayoutFile) {
  TracciatoFilconad t;
  t.Testata.append(LtRiga(QStringLiteral("kept")));
  EsitoLetturaTracciato esito{};
  EXPECT_FALSE(
      CaricaTracciatoPfc(PercorsoArchivi(QStringLiteral("Manca.pfc")), t, catalogo, &esito));
  EXPECT_EQ(esito, EsitoLetturaTracciato::NonLetto);
  // A file that cannot be read must leave the layout already in memory untouched.
  EXPECT_EQ(t.Testata.size(), 1);

  QString errati;
  bool incompleto = false;
  // Two faults at once: the numeric option is not a number, and the header block promises two rows
  // but the lines end before the first. The bad text and the incomplete flag are reported
  // separately.
  QByteArray cattivo = LtIntestazione("x", true, false, false, false) + "2\r\n12\r\n";
  EXPECT_EQ(LeggiRigheTracciato(LtRighe(cattivo), t, catalogo, errati, incompleto),
            EsitoLetturaTracciato::Danneggiato);
  EXPECT_EQ(errati, QStringLiteral("x"));
  EXPECT_TRUE(incompleto);
}

// --- The list of layouts.

TEST_F(TracciatoFilconadTest, ListFileRoundTripAndTypes) {
  ASSERT_TRUE(
      SalvaListaNfPfc({QStringLiteral("Alfa"), QString(), QStringLiteral(" Gamma "), QString()}));
  QFile f(PercorsoListaNfPfc());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Entries are trimmed and trailing empty ones dropped, so four become three. The empty one in
  // the middle keeps its line, because an entry's place decides its type number: without it
  // "Gamma" would move from 103 to 102.
  EXPECT_EQ(f.readAll(), QByteArray("Vrs_22-08-2017\r\n3\r\nAlfa\r\n\r\nGamma\r\n"));
  f.close();

  QStringList nomi;
  ASSERT_TRUE(CaricaListaNfPfc(nomi));
  EXPECT_EQ(nomi, (QStringList{QStringLiteral("Alfa"), QString(), QStringLiteral("Gamma")}));
  EXPECT_EQ(ListaTracciatiPersonalizzati(), QStringLiteral("101  Alfa|102  |103  Gamma|"));
  EXPECT_EQ(NomeFileTracciato(101), PercorsoArchivi(QStringLiteral("Alfa.pfc")));
  EXPECT_EQ(NomeFileTracciato(102), QString());
  EXPECT_EQ(NomeFileTracciato(103), PercorsoArchivi(QStringLiteral("Gamma.pfc")));
  // A number past the end of the list gives an empty name, just like 102, whose entry is empty.
  EXPECT_EQ(NomeFileTracciato(104), QString());
  EXPECT_EQ(DammiNf_Lista_TpRecordFilconad(false, 100), QString());

  const QStringList tipi = TipiTracciato();
  ASSERT_EQ(tipi.size(), 15);
  EXPECT_EQ(tipi.at(0), QStringLiteral("0    <Da definire>"));
  EXPECT_EQ(tipi.at(9), QStringLiteral("9    EDI - Euritmo"));
  EXPECT_EQ(tipi.at(11), QStringLiteral("11   Ex Tipo 0"));
  for (int t = 0; t <= 11; ++t)
    EXPECT_TRUE(tipi.at(t).startsWith(QString::number(t).leftJustified(5)));
  // Twelve fixed types, 0 to 11, come first, so type 101 stands at index 12 and the offset is 89;
  // type 103 is at 14, the last of the 15.
  EXPECT_EQ(tipi.at(103 - 89), QStringLiteral("103  Gamma"));

  // Emptying the last entry drops it from the file.
  ASSERT_TRUE(SalvaListaNfPfc({QStringLiteral("Alfa"), QString(), QString()}));
  ASSERT_TRUE(CaricaListaNfPfc(nomi));
  EXPECT_EQ(nomi, QStringList{QStringLiteral("Alfa")});
  ASSERT_TRUE(SalvaListaNfPfc({}));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // An empty list is still written, with an empty line in place of the count.
  EXPECT_EQ(f.readAll(), QByteArray("Vrs_22-08-2017\r\n\r\n"));
}

TEST_F(TracciatoFilconadTest, ListWithABadCount) {
  QFile f(PercorsoListaNfPfc());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Vrs_22-08-2017\r\nzz\r\nAlfa\r\n");
  f.close();
  // With an unreadable count no entry is used, even though "Alfa" stands on the next line; the
  // lookup itself reports the error, once, naming the list.
  EXPECT_EQ(NomeFileTracciato(101), QString());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(
      porta().messaggi[0].testo.contains(QStringLiteral("Lista Tracciati Record Filconad")));
}

}  // namespace
}  // namespace qo
