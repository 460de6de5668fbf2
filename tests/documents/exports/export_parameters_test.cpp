// The export parameters of the accounting exports: the type's "ExpTmSy_" file read into the
// grids, written from them, the "|" lists handed to the exporters, and the catalogues of the
// free fields and of the EDI header fields.

#include "document_output/export_parameters.h"
#include "documents/store/exports/export_codes.h"
#include "documents/store/exports/filconad_catalogues.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks the export parameters from file to grids, from grids to file and on into the "|" lists.
// The fixture sets up two invoice series and two free-field labels; the tests then write a file by
// hand or save one, and compare grids, lists and file lines with values spelled out here. The file
// is positional: company code, VAT codes, series, accounts and fields follow each other, with
// counts and blank filler lines closed by this marker, so one line too many or too few shifts all
// that comes after. Grids must be prepared or loaded before they are saved or turned into lists.
const QString kMarca = QStringLiteral("ScNfilVx9Ukj");

// A file as the layout describes it, written here line by line (Windows-1252, CR LF).
void ScriviFile(const QString& percorso, const QStringList& righe) {
  // A failed ASSERT here leaves this helper alone, not the calling test, which goes on and then
  // fails on its own checks.
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const QString& r : righe) f.write(r.toLatin1() + "\r\n");
}

// The lines of a file, checked to end every line with CR LF.
QStringList LeggiFile(const QString& percorso) {
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the file
  // does not open, the data is empty and the list comes back empty.
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray dati = f.readAll();
  EXPECT_TRUE(dati.endsWith("\r\n"));
  // Splitting keeps empty parts, which matters because blank lines count in this layout. The
  // closing CR LF yields one extra empty item at the end, dropped by removeLast.
  QStringList righe = QString::fromLatin1(dati).split(QStringLiteral("\r\n"));
  righe.removeLast();
  return righe;
}

// Returns n empty lines; zero gives an empty list. The callers use 60 after the company code, 12
// after a grid row and 6 after a field number.
QStringList Vuote(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QString();
  return l;
}

// A row of a block: its cells, twelve empty lines, the marker.
QStringList RigaBlocco(const QStringList& celle) {
  // The number of cells is the caller's choice and is part of the layout: a VAT row has 2 cells
  // and so takes 2 + 12 + 1 = 15 lines, a series row 16, an account row 17.
  return QStringList(celle) << Vuote(12) << kMarca;
}

// The base set-up runs first, then two series are declared for invoices and labels given to free
// fields 7 and 12, the numbers typed into the field grid by the tests. A test that needs another
// number of series overrides it before preparing the grids.
class ParametriExportTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 2;
    NomeDatoAggiuntivo[7] = QStringLiteral("Conto cliente");
    NomeDatoAggiuntivo[12] = QStringLiteral("Natura");
  }
  // Worked out from the type on each call, so the tests write and read the same path that the
  // exporters' own loading by type uses.
  QString File() const { return NomeFileParametriExport(TipoDocFattura); }
};

TEST_F(ParametriExportTest, IlNomeDelFilePrendeLaSiglaDelTipo) {
  EXPECT_EQ(File(), CartellaArchivi() + QStringLiteral("/ExpTmSy_FT.dat"));
  EXPECT_TRUE(
      NomeFileParametriExport(TipoDocFatturaAcquisto).endsWith(QStringLiteral("ExpTmSy_FF.dat")));
}

// A missing file makes the load return false, yet the grids must come out fully prepared and
// without a message: a type with no saved parameters is a normal case. Cells are addressed as
// (column, row), with row 0 holding the headings.
TEST_F(ParametriExportTest, SenzaFileLeGriglieSonoQuellePreparate) {
  ParametriExport p;
  EXPECT_FALSE(CaricaParametriExport(p, TipoDocFattura, File()));
  // One heading row and 100 blank rows to fill in.
  EXPECT_EQ(p.Iva.Righe(), 101);
  EXPECT_EQ(p.Iva.Cella(0, 0), QStringLiteral("IVA"));
  EXPECT_EQ(p.Iva.Cella(1, 0), QStringLiteral("Export"));
  // One series row per series, with its letter and name.
  ASSERT_EQ(p.Boll.Righe(), 3);
  EXPECT_EQ(p.Boll.Cella(1, 0), QStringLiteral("Bollettario"));
  EXPECT_EQ(p.Boll.Cella(2, 0), QStringLiteral("Sezionale in Export"));
  EXPECT_EQ(p.Boll.Cella(0, 1), QStringLiteral("A"));
  EXPECT_EQ(p.Boll.Cella(0, 2), QStringLiteral("B"));
  EXPECT_FALSE(p.Boll.Cella(1, 2).trimmed().isEmpty());
  // The fourteen accounts of the table.
  struct Conto {
    int riga;
    const char* codice;
    const char* descrizione;
    const char* causale;
  };
  const Conto conti[] = {
      {1, "rv", "Ricavo", "Vendita"},          {2, "iv", "Fat.Immediate", "Vendita"},
      {3, "dv", "Fat.Differite", "Vendita"},   {4, "nv", "Note Credito", "Vendita"},
      {5, "cv", "Contributi", "Vendita"},      {6, "av", "Ritenuta Acc.", "Vendita"},
      {7, "pv", "Rit. Previd.", "Vendita"},    {8, "ra", "Costo", "Acquisti"},
      {9, "ia", "Fat.Immediate", "Acquisti"},  {10, "da", "Fat.Differite", "Acquisti"},
      {11, "na", "Note Credito", "Acquisti"},  {12, "ca", "Contributi", "Acquisti"},
      {13, "aa", "Ritenuta Acc.", "Acquisti"}, {14, "pa", "Rit. Previd.", "Acquisti"}};
  // Heading plus fourteen accounts. It is an ASSERT because the loop below addresses rows up to
  // 14.
  ASSERT_EQ(p.Cod.Righe(), 15);
  EXPECT_EQ(p.Cod.Cella(1, 0), QStringLiteral("Descrizione"));
  EXPECT_EQ(p.Cod.Cella(2, 0), QStringLiteral("Causale"));
  EXPECT_EQ(p.Cod.Cella(3, 0), QStringLiteral("Conto in Export"));
  for (const Conto& c : conti) {
    EXPECT_EQ(p.Cod.Cella(0, c.riga), QLatin1String(c.codice));
    EXPECT_EQ(p.Cod.Cella(1, c.riga), QLatin1String(c.descrizione));
    EXPECT_EQ(p.Cod.Cella(2, c.riga), QLatin1String(c.causale));
    EXPECT_TRUE(p.Cod.Cella(3, c.riga).isEmpty());
  }
  // The field grid has its headings only until the names are refreshed.
  EXPECT_EQ(p.DtExp.Cella(0, 0), QStringLiteral("Nome Campo Exp."));
  EXPECT_EQ(p.DtExp.Cella(1, 0), QStringLiteral("Num."));
  EXPECT_EQ(p.DtExp.Cella(2, 0), QStringLiteral("Dato Aggiuntivo"));
  EXPECT_TRUE(p.DtExp.Cella(0, 1).isEmpty());
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

// The number of series decides the rows: with 1 in place of the fixture's 2, the grid has its
// heading and series A, and no row for B.
TEST_F(ParametriExportTest, UnSoloBollettarioDaUnaRigaDiSerie) {
  NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 1;
  ParametriExport p;
  PreparaGriglieExport(p, TipoDocFattura);
  ASSERT_EQ(p.Boll.Righe(), 2);
  EXPECT_EQ(p.Boll.Cella(0, 1), QStringLiteral("A"));
}

TEST_F(ParametriExportTest, UnFileScrittoAManoVaNelleGriglieENelleListe) {
  QStringList righe;
  // The code is padded with blanks on purpose: it must be trimmed when read. The marker falls on
  // line index 61, after the code and its 60 blank lines.
  righe << QStringLiteral("  12345 ") << Vuote(60) << kMarca;
  righe << QStringLiteral("3") << RigaBlocco({"22", "022"}) << RigaBlocco({"10", "010"})
        << RigaBlocco({"N4", "N04"});
  // The names in the file are deliberately out of date, and series A has no section. The load must
  // keep the section "02" but take the names from the type, and the lists must later leave A out.
  righe << QStringLiteral("2") << RigaBlocco({"A", "vecchio nome", ""})
        << RigaBlocco({"B", "vecchio", "02"});
  righe << QStringLiteral("2") << RigaBlocco({"rv", "Ricavo", "Vendita", "5810001"})
        << RigaBlocco({"iv", "Fat.Immediate", "Vendita", ""});
  // Only three of the five field rows are present, each one number, six blank lines and the
  // marker. 7 has a label in the fixture; 0 and 34 are numbers that the load must blank out.
  righe << QStringLiteral("3") << QStringLiteral("7") << Vuote(6) << kMarca << QStringLiteral("0")
        << Vuote(6) << kMarca << QStringLiteral("34") << Vuote(6) << kMarca;
  ScriviFile(File(), righe);

  ParametriExport p;
  ASSERT_TRUE(CaricaParametriExport(p, TipoDocFattura, File()));
  EXPECT_EQ(p.CodiceDitta, QStringLiteral("12345"));
  // Three VAT rows read back into rows 1-3 of a 103-row grid.
  EXPECT_EQ(p.Iva.Righe(), 103);
  EXPECT_EQ(p.Iva.Cella(0, 3), QStringLiteral("N4"));
  EXPECT_EQ(p.Iva.Cella(1, 3), QStringLiteral("N04"));
  EXPECT_TRUE(p.Iva.Cella(0, 4).isEmpty());
  // The series keep their sections; letters and names are the type's again.
  EXPECT_EQ(p.Boll.Cella(0, 2), QStringLiteral("B"));
  EXPECT_EQ(p.Boll.Cella(2, 2), QStringLiteral("02"));
  EXPECT_NE(p.Boll.Cella(1, 2), QStringLiteral("vecchio"));
  EXPECT_EQ(p.Cod.Cella(3, 1), QStringLiteral("5810001"));
  // The five field names; "Num." 7 shows its label, 0 and 34 are cleared with theirs.
  EXPECT_EQ(p.DtExp.Cella(0, 1), QStringLiteral("Cod. Conto Cliente/Forn."));
  EXPECT_EQ(p.DtExp.Cella(0, 5), QStringLiteral("Tipologia $ Natura Cliente/Forn."));
  EXPECT_TRUE(p.DtExp.Cella(0, 6).isEmpty());
  EXPECT_EQ(p.DtExp.Cella(1, 1), QStringLiteral("7"));
  EXPECT_EQ(p.DtExp.Cella(2, 1), QStringLiteral("Conto cliente"));
  for (int r : {2, 3}) {
    EXPECT_TRUE(p.DtExp.Cella(1, r).isEmpty()) << r;
    EXPECT_TRUE(p.DtExp.Cella(2, r).isEmpty()) << r;
  }
  EXPECT_TRUE(test::Porta().messaggi.empty());

  // The lists are built from the grids in memory, so this step needs the load above to have
  // succeeded.
  PreparaListeExport(p);
  EXPECT_EQ(CodiceDittaExport, QStringLiteral("12345"));
  EXPECT_EQ(CodiciIvaExport, QStringLiteral("22|10|N4|"));
  EXPECT_EQ(ValoriIvaExport, QStringLiteral("022|010|N04|"));
  // Series are named by position from zero, so B is 1. A is missing from both lists because its
  // section is empty; the two lists must skip the same rows to stay paired.
  EXPECT_EQ(SerieExport, QStringLiteral("1|"));
  EXPECT_EQ(SezioniExport, QStringLiteral("02|"));
  // The account "iv" was read with an empty export code and is left out of both account lists.
  EXPECT_EQ(CodiciContiExport, QStringLiteral("rv|"));
  EXPECT_EQ(ContiExport, QStringLiteral("5810001|"));
  // Unlike series and accounts, the fields keep their places: five entries, each closed by "|",
  // even when blank. An exporter finds a field by position, so a skipped blank would move the
  // later ones.
  EXPECT_EQ(DomandeCampiExport, QStringLiteral("7|||||"));
}

TEST_F(ParametriExportTest, IlSalvataggioSegueIlTracciato) {
  ParametriExport p;
  PreparaGriglieExport(p, TipoDocFattura);
  // The blank and the tab around the code, like the blanks around " 22A " below, must be gone in
  // the saved file.
  p.CodiceDitta = QStringLiteral(" 00042\t");
  p.Iva.ImpostaCella(0, 1, QStringLiteral("22"));
  p.Iva.ImpostaCella(1, 1, QStringLiteral(" 22A "));
  p.Iva.ImpostaCella(1, 3, QStringLiteral("X|Y"));  // row 2 blank, row 3 export code only
  p.Boll.ImpostaCella(2, 2, QStringLiteral("07"));
  p.Cod.ImpostaCella(3, 9, QStringLiteral("6010"));
  p.DtExp.ImpostaCella(1, 2, QStringLiteral("12"));
  // Fills in the field names. Without it the field block would be saved with an empty count line
  // instead of the five rows expected below.
  AggiornaDatiAggiuntiviExport(p);
  ASSERT_TRUE(SalvaParametriExport(p, File()));

  QStringList atteso;
  atteso << QStringLiteral("00042") << Vuote(60) << kMarca;
  // The wholly blank row 2 is dropped and row 3 moves up, so the count is 2, not 3. A row with
  // just one of its two cells filled is still saved.
  atteso << QStringLiteral("2") << RigaBlocco({"22", "22A"}) << RigaBlocco({"", "X|Y"});
  atteso << QStringLiteral("2") << RigaBlocco({"A", p.Boll.Cella(1, 1), ""})
         << RigaBlocco({"B", p.Boll.Cella(1, 2), "07"});
  atteso << QStringLiteral("14");
  const char* const codici[] = {"rv", "iv", "dv", "nv", "cv", "av", "pv",
                                "ra", "ia", "da", "na", "ca", "aa", "pa"};
  // All fourteen accounts are saved, even those with no export code; the code set on row 9 must
  // turn up on "ia" and nowhere else.
  for (int r = 1; r <= 14; ++r)
    atteso << RigaBlocco({QLatin1String(codici[r - 1]), p.Cod.Cella(1, r), p.Cod.Cella(2, r),
                          r == 9 ? QStringLiteral("6010") : QString()});
  atteso << QStringLiteral("5");
  // A field row saves its number but not its name or label, which are rebuilt on loading. Blank
  // numbers still take a row, so "12" stays second.
  for (const char* n : {"", "12", "", "", ""}) atteso << QLatin1String(n) << Vuote(6) << kMarca;
  EXPECT_EQ(LeggiFile(File()), atteso);

  // The exporters take what the file holds.
  ASSERT_TRUE(CaricaListeExport(TipoDocFattura));
  EXPECT_EQ(CodiceDittaExport, QStringLiteral("00042"));
  EXPECT_EQ(CodiciIvaExport, QStringLiteral("22||"));
  // The file keeps "X|Y", but in the list the bar becomes a blank, since a bar inside a value
  // would read as two entries. The matching code is empty, hence "22||" above: both lists still
  // have two entries.
  EXPECT_EQ(ValoriIvaExport, QStringLiteral("22A|X Y|"));
  EXPECT_EQ(SerieExport, QStringLiteral("1|"));
  EXPECT_EQ(SezioniExport, QStringLiteral("07|"));
  EXPECT_EQ(CodiciContiExport, QStringLiteral("ia|"));
  EXPECT_EQ(ContiExport, QStringLiteral("6010|"));
  EXPECT_EQ(DomandeCampiExport, QStringLiteral("|12||||"));
}

TEST_F(ParametriExportTest, GrigliaVuotaDaRigaDiConteggioVuota) {
  ParametriExport p;
  PreparaGriglieExport(p, TipoDocFattura);
  ASSERT_TRUE(SalvaParametriExport(p, File()));
  const QStringList righe = LeggiFile(File());
  // Guards the fixed positions below: 0 is the company code, 1 to 60 are blank, 61 is the marker,
  // 62 the VAT count and 63 the series count.
  ASSERT_GT(righe.size(), 63);
  EXPECT_EQ(righe.at(61), kMarca);
  EXPECT_EQ(righe.at(62), QString());  // no VAT row: an empty count line, then the series
  EXPECT_EQ(righe.at(63), QStringLiteral("2"));
  // The field grid has no name before its refresh: its count line is empty and last.
  EXPECT_EQ(righe.last(), QString());

  // An empty count must read back as no rows and without a message, so that saving untouched grids
  // and loading them again is not taken for a damaged file.
  ParametriExport letti;
  ASSERT_TRUE(CaricaParametriExport(letti, TipoDocFattura, File()));
  for (int r = 1; r < letti.Iva.Righe(); ++r) {
    EXPECT_TRUE(letti.Iva.Cella(0, r).isEmpty());
    EXPECT_TRUE(letti.Iva.Cella(1, r).isEmpty());
  }
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

TEST_F(ParametriExportTest, ConteggiGrandiOErrati) {
  // A count above 9899 still gives at most 9999 rows; the blocks after it are read in step.
  QStringList righe;
  // 9950 + 100 would be 10050 rows, above the limit of 9999. The file ends after a single row,
  // which must still be read, with no message about the missing ones.
  righe << QStringLiteral("1") << Vuote(60) << kMarca << QStringLiteral("9950")
        << RigaBlocco({"22", "A22"});
  ScriviFile(File(), righe);
  ParametriExport p;
  ASSERT_TRUE(CaricaParametriExport(p, TipoDocFattura, File()));
  EXPECT_EQ(p.Iva.Righe(), 9999);
  EXPECT_EQ(p.Iva.Cella(1, 1), QStringLiteral("A22"));
  EXPECT_TRUE(test::Porta().messaggi.empty());

  // A damaged count as large as an integer goes: the grid is capped, the reading ends.
  righe = QStringList{QStringLiteral("1")} << Vuote(60) << kMarca << QStringLiteral("2147483647")
                                           << RigaBlocco({"4", "A04"});
  ScriviFile(File(), righe);
  ASSERT_TRUE(CaricaParametriExport(p, TipoDocFattura, File()));
  EXPECT_EQ(p.Iva.Righe(), 9999);
  EXPECT_EQ(p.Iva.Cella(1, 1), QStringLiteral("A04"));
  EXPECT_TRUE(test::Porta().messaggi.empty());

  // A count that does not read is reported with the file's name.
  righe = QStringList{QStringLiteral("1")} << Vuote(60) << kMarca << QStringLiteral("tre");
  ScriviFile(File(), righe);
  // The result is not checked; what counts is the single message, which must name both the problem
  // and the file.
  CaricaParametriExport(p, TipoDocFattura, File());
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      test::Porta().messaggi.front().testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(test::Porta().messaggi.front().testo.contains(File()));
}

TEST_F(ParametriExportTest, UnaScritturaFallitaVieneSegnalataELasciaIlFile) {
  ParametriExport p;
  PreparaGriglieExport(p, TipoDocFattura);
  p.CodiceDitta = QStringLiteral("11111");
  ASSERT_TRUE(SalvaParametriExport(p, File()));
  const QStringList prima = LeggiFile(File());
  p.CodiceDitta = QStringLiteral("22222");
  // Starts as true so that the check below passes only if the save itself returned false.
  bool salvato = true;
  {
    // 64 bytes run out within the first block: the code line takes 7 bytes and the 60 blank lines
    // another 120. The inner scope ends the full-disk condition before the file is read back.
    test::DiscoPieno pieno(64);
    salvato = SalvaParametriExport(p, File());
  }
  EXPECT_FALSE(salvato);
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi.front().testo.contains(File()));
  // The file must still hold the whole earlier version with code 11111, not a part of the new one.
  EXPECT_EQ(LeggiFile(File()), prima);
}

// Compares labels and question numbers of the catalogues with tables written out here. Positions
// count from 1, hence the n - 1 in each lookup.
TEST(CatalogoCampiFilconad, LeEtichetteEINumeriDelleTabelle) {
  const char* const codice[] = {"Cod. Conto Cliente/Forn.", "Cod. nominativo Cliente/Forn.",
                                "Conti contropartita separati da $", "Codice Cliente/Forn.",
                                "Tipologia $ Natura Cliente/Forn."};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(NomeCampoCodiceFilconad(n), QLatin1String(codice[n - 1]));
  struct Voce {
    const char* nome;
    int domanda;
  };
  // The numbers are not consecutive: positions 1 to 3 give themselves, 4 to 9 give n + 11 (4 gives
  // 15, 9 gives 20), and 10 jumps to 26.
  const Voce testata[] = {{"Condizioni Pag.(f-PAT 53)", 1},
                          {"Banca Appoggio (f-PAT 123)", 2},
                          {"Annotazioni (f-FTX 7)", 3},
                          {"Codice ABI (f-PAT 88)", 15},
                          {"Codice CAB (f-PAT 88)", 16},
                          {"Numero c/c (f-PAT 88)", 17},
                          {"Mezzo di Pag.(f-PAT 196)", 18},
                          {"Note Es.CONAI (f-FTT 4)", 19},
                          {"Destinatario$Tp (odf-BGM 57-92)", 20},
                          {"Tp$Num$Data$Ora (d-RFF f-NAD)", 26}};
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(NomeCampoTestataFilconad(n), QLatin1String(testata[n - 1].nome)) << n;
    EXPECT_EQ(CampoTestataFilconad(n), testata[n - 1].domanda) << n;
  }
  const Voce destinatario[] = {{"Destinatario$Tp (odf-BGM 57-92)", 20},
                               {"Dest.gruppo$Tp (d-NADBY 7-42)", 21},
                               {"P.Cons$Tp$Nome$... (d-NADDP)", 25},
                               {"Tp$Num$Data$Ora (d-RFF)", 26}};
  const Voce ordine[] = {{"Destinatario$Tp (odf-BGM 57-92)", 20},
                         {"Tipo documento (o-BGM 110)", 22},
                         {"Conferma Cod$Flag$Tp (o-BGM 163-6-9)", 23},
                         {"Consegna Data$Ora$Tp (o-DTM 4-12-16)", 24}};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(NomeCampoDestinatarioFilconad(n), QLatin1String(destinatario[n - 1].nome)) << n;
    EXPECT_EQ(CampoDestinatarioFilconad(n), destinatario[n - 1].domanda) << n;
    EXPECT_EQ(NomeCampoOrdineFilconad(n), QLatin1String(ordine[n - 1].nome)) << n;
    EXPECT_EQ(CampoOrdineFilconad(n), ordine[n - 1].domanda) << n;
  }
  // Outside the tables: empty labels; the numbers follow their rule for any argument.
  for (int n : {0, 6}) EXPECT_TRUE(NomeCampoCodiceFilconad(n).isEmpty());
  for (int n : {0, 11}) EXPECT_TRUE(NomeCampoTestataFilconad(n).isEmpty());
  for (int n : {0, 5}) {
    EXPECT_TRUE(NomeCampoDestinatarioFilconad(n).isEmpty());
    EXPECT_TRUE(NomeCampoOrdineFilconad(n).isEmpty());
  }
  // Past the table, the header number is again 11 + 11 = 22, as if position 10 were a lone
  // exception; the recipient gives 5 + 19 = 24 and the order 5 + 20 = 25. Callers cannot use the
  // number to tell whether a position exists; the empty label tells them.
  EXPECT_EQ(CampoTestataFilconad(11), 22);
  EXPECT_EQ(CampoDestinatarioFilconad(5), 24);
  EXPECT_EQ(CampoOrdineFilconad(5), 25);
}

}  // namespace
}  // namespace qo
