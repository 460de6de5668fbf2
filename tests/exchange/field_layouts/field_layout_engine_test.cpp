// The field-specification export engine: the summary of positions, the value of a position,
// the rows written (delimited output read back by Python's csv module, fixed-width output
// checked by positions worked out by hand), the tags, the specifications import and the
// parameter file.

#include "exchange/fieldexport/field_export_engine.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <map>

namespace qo {
namespace {

using test::AmbienteTest;

// Drives the export engine through callbacks instead of a real archive: a test puts texts in
// valori, assigns positions with Posizione, then either calls Riga for one row in memory or lets
// the engine write a whole file. The engine m is the summaries variant, prepared afresh for each
// test, and the row callbacks and settings lines below stand where an export window would supply
// its own.
class MotoreCampi : public AmbienteTest {
 protected:
  // The base SetUp comes first; then the global amount settings are fixed, the callbacks assigned
  // and the tables prepared, so that each test starts from the same empty grids.
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 0;
    // operator[] creates an empty text for a pair that was never set, so a position whose value a
    // test leaves out exports as empty instead of failing.
    m.ValoreSorgente = [this](int t, int r) { return valori[{t, r}]; };
    // Names are the table's tag and the row number, such as TS1 or CE3, which is what the title
    // rows below expect. Constants are skipped because their names are typed by the user and would
    // be lost when names are set again after loading.
    m.ImpostaNomi = [](EsportazioneCampi& e) {
      for (TabellaCampi& t : e.tabelle)
        if (!t.Costanti())
          for (int r = 1; r < t.Righe(); ++r)
            t.ImpostaCella(CampiColNome, r, t.gruppoTag + QString::number(r));
    };
    // Three lines in a fixed order: file name, delimiter, field-names flag. LeggiImpostazioni must
    // take them in the same order, and the parameter files written by hand below start with these
    // same three lines.
    m.ScriviImpostazioni = [](const EsportazioneCampi& e, QStringList& righe) {
      AggiungiTestoCampi(righe, e.imp.nomeFile);
      AggiungiInteroCampi(righe, e.imp.delimitatore);
      AggiungiFlagCampi(righe, e.imp.nomiCampi);
    };
    // The reader hands out one line per call, so the order of these calls decides which setting
    // gets which line.
    m.LeggiImpostazioni = [](EsportazioneCampi& e, LettoreRigheCampi& l) {
      e.imp.nomeFile = l.Testo();
      e.imp.delimitatore = l.Intero();
      e.imp.nomiCampi = l.Flag();
    };
    // Six archive fields give that table 7 rows, since row 0 is the heading and data starts at row
    // 1.
    m.PreparaTabelle(6, QStringLiteral("Clienti"));
    // Delimiter numbers used in these tests: 0 none, 1 comma, 3 semicolon, 11 a new line.
    m.imp.delimitatore = 3;
  }

  // Gives table t, row r a position and the other columns (length, prefix, suffix, type, code,
  // alignment, fill).
  void Posizione(int t, int r, int pos, const QStringList& altre = {},
                 const QString& esporta = "S") {
    // The texts in altre fill consecutive columns starting from the length, so {"8", "", "", "N"}
    // sets length 8 and type N. Columns past the end of the list keep what they held before.
    TabellaCampi* tab = m.Tabella(t);
    tab->ImpostaCella(CampiColPosizione, r, QString::number(pos));
    tab->ImpostaCella(CampiColEsporta, r, esporta);
    for (int i = 0; i < altre.size(); ++i) tab->ImpostaCella(CampiColLunghezza + i, r, altre[i]);
  }

  // Builds the summary again on each call, so positions and settings changed between two calls
  // take effect, and starts a new output, so the text returned holds one row only. With titoli
  // true the row holds names instead of values.
  QString Riga(bool titoli = false) {
    m.CostruisciRiepilogoCampi();
    m.IniziaScrittura();
    m.ScriviRigaEsportazione(titoli);
    return m.Uscita();
  }

  EsportazioneCampi m{VarianteCampi::Riepiloghi};
  // Source texts by table number and row, the row counted from 1.
  std::map<std::pair<int, int>, QString> valori;
};

// A position claimed by two tables goes to neither: it gives one message naming both places, and
// its entry keeps table 0.
TEST_F(MotoreCampi, UnaPosizioneInDueTabelleVieneSegnalataERestaVuota) {
  Posizione(TabellaTestata, 2, 1);
  Posizione(TabellaCampiArchivio, 3, 1);
  Posizione(TabellaTotali, 1, 2);
  m.CostruisciRiepilogoCampi();
  // The list is indexed by position and entry 0 is unused, so a highest position of 2 gives 3
  // entries.
  ASSERT_EQ(m.riepilogo.size(), 3u);
  EXPECT_EQ(m.riepilogo[1].tabella, 0);
  EXPECT_EQ(m.riepilogo[2].tabella, TabellaTotali);
  EXPECT_EQ(m.riepilogo[2].riga, 1);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral(
                "Errore: La posizione 1 è indicata in due campi differenti: Tab. Testata riga 2; "
                "Tab. Clienti riga 3"));
}

// The highest position accepted is 999. A higher one is reported and ignored, and a position
// without a source is reported but still takes its place in the row.
TEST_F(MotoreCampi, PosizioniOltre999SonoRifiutateEUnVuotoVieneSegnalato) {
  Posizione(TabellaTestata, 1, 1000);
  m.CostruisciRiepilogoCampi();
  // Had 1000 been accepted the list would run to 1001 entries; here it keeps entry 0 and position
  // 1.
  EXPECT_EQ(m.riepilogo.size(), 2u);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Errore: Valore max del campo posizione errato; Max = 1000"));
  // Position 1000 is no source of the one position left: a gap.
  EXPECT_EQ(porta().messaggi[1].testo,
            QStringLiteral("Errore: Il campo nella posizione 1 non è specificato"));
  // The same row moves to position 2, which is valid and leaves position 1 as the gap.
  Posizione(TabellaTestata, 1, 2);
  // The gap still writes its delimiter.
  valori[{TabellaTestata, 1}] = QStringLiteral("v");
  EXPECT_EQ(Riga(), QStringLiteral(";v;\r\n"));
}

// One row of the table of cases below; errore may be left out, and then the value is expected to
// convert.
struct CasoValore {
  const char* nome;
  QString valore;
  QStringList colonne;  // length, prefix, suffix, type, code, alignment, fill
  QString atteso;
  bool errore = false;
};

TEST_F(MotoreCampi, IlValoreDiUnaPosizioneSegueTipoTrasformazioneEAllineamento) {
  // Worked paddings: "12,5" has 4 characters, so a length of 8 adds four zeros in front; "ab" in 7
  // leaves 5 to fill, 2 before and 3 after. The length limits the value alone: "abcdef" cut to 3
  // becomes "abc", and the prefix and suffix then make it 5 characters. All seven columns are
  // given in each case, because the cases share one row and an omitted column would keep the
  // previous case's text.
  const std::vector<CasoValore> casi = {
      {"data codice 2 senza separatore", "30/05/2021", {"", "", "", "D", "2", "", ""}, "300521"},
      {"data codice 7 con trattino", "30/05/2021", {"", "", "", "D", "7", "", "-"}, "2021-05-30"},
      {"data codice 9 con barra", "30/05/2021", {"", "", "", "D", "9", "", "/"}, "2021/30/05"},
      {"data illeggibile", "non so", {"", "", "", "D", "3", "", ""}, "**Errore**", true},
      {"allineata a destra con zeri", "12,5", {"8", "", "", "N", "", "3", "0"}, "000012,5"},
      {"centrata, il dispari dopo", "ab", {"7", "", "", "", "", "2", "*"}, "**ab***"},
      {"a sinistra con riempimento", "ab", {"5", "", "", "", "", "1", "."}, "ab..."},
      {"lunghezza taglia il valore prima del prefisso",
       "abcdef",
       {"3", "<", ">", "", "", "", ""},
       "<abc>"},
      {"numero riformattato dal codice", "1234,5", {"", "", "", "N", "12", "", ""}, "1.234,50"},
      {"maiuscolo", "Rossi", {"", "", "", "A", "1", "", ""}, "ROSSI"},
  };
  for (const CasoValore& c : casi) {
    SCOPED_TRACE(c.nome);
    m.tabelle[0].ImpostaRigheDati(50);
    valori[{TabellaTestata, 1}] = c.valore;
    Posizione(TabellaTestata, 1, 1, c.colonne);
    m.CostruisciRiepilogoCampi();
    // Starts false for each case, so a true flag can only come from this call. An unreadable date
    // sets it and also puts a visible mark in the value.
    bool errore = false;
    EXPECT_EQ(m.ValoreCampoEsportato(1, false, errore), c.atteso);
    EXPECT_EQ(errore, c.errore);
  }
}

// Both settings drop the thousands point of "1.234,50"; 2 also turns the decimal comma into a
// point, while 1 keeps the comma.
TEST_F(MotoreCampi, ConNumeriTrasformatiPuntiESpaziSpariscono) {
  valori[{TabellaTotali, 1}] = QStringLiteral("1.234,50");
  Posizione(TabellaTotali, 1, 1, {"", "", "", "N"});
  m.imp.numerici = 2;
  EXPECT_EQ(Riga(), QStringLiteral("1234.50;\r\n"));
  m.imp.numerici = 1;
  EXPECT_EQ(Riga(), QStringLiteral("1234,50;\r\n"));
}

// Without a qualifier a delimiter inside a value would split the field, so it is replaced by a
// space: "a;b" becomes "a b". With quotes around the value it can stay as it is.
TEST_F(MotoreCampi, DelimitatoreEQualificatore) {
  valori[{TabellaTestata, 1}] = QStringLiteral("a;b");
  valori[{TabellaTestata, 2}] = QStringLiteral("c");
  Posizione(TabellaTestata, 1, 1);
  Posizione(TabellaTestata, 2, 2);
  EXPECT_EQ(Riga(), QStringLiteral("a b;c;\r\n"));
  m.imp.qualificatore = 2;
  EXPECT_EQ(Riga(), QStringLiteral("\"a;b\";\"c\";\r\n"));
  // With a new line as delimiter, the one after the last field also ends the row, so no blank line
  // follows "c".
  m.imp.delimitatore = 11;
  EXPECT_EQ(Riga(), QStringLiteral("\"a;b\"\r\n\"c\"\r\n"));
  m.imp.qualificatore = 0;
  m.imp.delimitatore = 3;
  EXPECT_EQ(Riga(true), QStringLiteral("TS1;TS2;\r\n"));
}

TEST_F(MotoreCampi, LargaFissaTagliaERiempieLePosizioniCalcolateAMano) {
  valori[{TabellaTestata, 1}] = QStringLiteral("Rossi Mario");
  valori[{TabellaTestata, 2}] = QStringLiteral("12,5");
  valori[{TabellaTestata, 3}] = QStringLiteral("x");
  Posizione(TabellaTestata, 1, 1, {"5"});
  Posizione(TabellaTestata, 2, 2, {"8", "", "", "N", "", "3", "0"});
  Posizione(TabellaTestata, 3, 3, {"4", "", "", "", "", "3", ""});
  // Row type 1 is fixed width. With no delimiter the fields touch, so the row is 5 + 8 + 4 = 17
  // characters before the line end, and "Rossi Mario" must lose what exceeds its 5.
  m.imp.tipoRiga = 1;
  m.imp.delimitatore = 0;
  // Columns 1-5 "Rossi", 6-13 "000012,5", 14-17 "x" left-justified (a blank fill is lost).
  EXPECT_EQ(Riga(), QStringLiteral("Rossi000012,5x   \r\n"));
}

// The row read by Python's csv module (Windows-1252).
QJsonArray LeggiCsv(const QString& percorso) {
  // A separate parser checks the quoting. strict=True makes malformed quotes an error, which shows
  // as a non-zero exit code, and newline='' leaves line breaks inside quoted fields untouched.
  // python3 must be on the path.
  QProcess p;
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import csv, json, sys\n"
                          "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                          "    print(json.dumps(list(csv.reader(f, delimiter=',', quotechar='\"', "
                          "strict=True))))\n"),
           percorso});
  // These expectations do not stop the function: after a failure it still returns whatever parses
  // as JSON, possibly an empty array, and the caller's size check then fails too.
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

TEST_F(MotoreCampi, IlFileDelimitatoSiRileggeConPython) {
  // Each text tests one hazard: quotes that must be doubled, the delimiter itself, a line break
  // inside a field, and characters such as €, Œ and Ÿ that Windows-1252 has and Latin-1 lacks.
  const QStringList testi = {QStringLiteral("Caffè \"Moka\""), QStringLiteral("1,50 €"),
                             QStringLiteral("una\nriga"), QStringLiteral("Œuvre, Ÿ")};
  for (int i = 0; i < testi.size(); ++i) {
    valori[{TabellaCampiArchivio, i + 1}] = testi[i];
    Posizione(TabellaCampiArchivio, i + 1, i + 1);
  }
  m.imp.delimitatore = 1;
  m.imp.qualificatore = 2;
  m.imp.nomiCampi = true;
  m.imp.cartella = Percorso(QString());
  m.imp.nomeFile = QStringLiteral("campi");
  // The engine writes the title row itself and leaves the data rows to this callback; one call
  // here means one data row.
  m.ScriviElementi = [](EsportazioneCampi& e) {
    e.ScriviRigaEsportazione(false);
    return true;
  };
  ASSERT_TRUE(m.ScriviFileEsportazione());
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Esportazione dati terminata")));
  const QJsonArray righe = LeggiCsv(Percorso(QStringLiteral("campi.txt")));
  // Titles and one data row: the line break inside "una\nriga" must not count as a new row.
  ASSERT_EQ(righe.size(), 2);
  const QJsonArray titoli = righe[0].toArray();
  EXPECT_EQ(titoli[0].toString(), QStringLiteral("CE1"));
  const QJsonArray dati = righe[1].toArray();
  // Four positions read back as five fields, because the delimiter after the last one opens an
  // empty field.
  ASSERT_EQ(dati.size(), 5);
  for (int i = 0; i < testi.size(); ++i) EXPECT_EQ(dati[i].toString(), testi[i]);
  EXPECT_EQ(dati[4].toString(), QString());
}

// The folder does not exist and the engine is not expected to create it. A single message also
// shows that the closing "terminata" notice is not given after a failure.
TEST_F(MotoreCampi, UnFileCheNonSiPuoCreareVieneSegnalatoSenzaLasciareNulla) {
  Posizione(TabellaTestata, 1, 1);
  m.imp.cartella = Percorso(QStringLiteral("manca/ancora"));
  m.imp.nomeFile = QStringLiteral("x.txt");
  EXPECT_FALSE(m.ScriviFileEsportazione());
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 1);
  EXPECT_TRUE(testi[0].startsWith(QStringLiteral("Errore: Errore nella scrittura del file:")));
  EXPECT_TRUE(testi[0].contains(m.imp.cartella + QStringLiteral("/x.txt")));
  EXPECT_FALSE(QFile::exists(m.imp.cartella + QStringLiteral("/x.txt")));
}

TEST_F(MotoreCampi, CostantiETag) {
  // The tag [RigaInd1] in a constant's name is replaced by the first company heading line, index 0
  // here.
  RigheIntestazioneDitta[0] = QStringLiteral("Ditta Alfa");
  TabellaCampi* c = m.Tabella(TabellaCostanti);
  c->ImpostaCella(CampiColNome, 1, QStringLiteral("[RigaInd1]"));
  c->ImpostaCella(CampiColPrefisso, 1, QStringLiteral("<"));
  c->ImpostaCella(CampiColSuffisso, 1, QStringLiteral(">"));
  // An ordinary name is only a title and is not written, so this constant's value is prefix and
  // suffix alone: "PS".
  c->ImpostaCella(CampiColNome, 2, QStringLiteral("Etichetta"));
  c->ImpostaCella(CampiColPrefisso, 2, QStringLiteral("P"));
  c->ImpostaCella(CampiColSuffisso, 2, QStringLiteral("S"));
  Posizione(TabellaCostanti, 1, 1, {"", "<", ">"});
  Posizione(TabellaCostanti, 2, 2, {"", "P", "S"});
  valori[{TabellaCampiArchivio, 3}] = QStringLiteral("  Via Roma  ");
  // [CE3] takes row 3 of the archive table, trimmed, giving "Via Roma-" before the value "x".
  Posizione(TabellaTestata, 1, 3, {"", "[CE3]-", ""});
  // Row 0 is no field, so [CE0] cannot be resolved, and then the whole prefix stays as typed,
  // including [CE3], which would resolve by itself.
  Posizione(TabellaTestata, 2, 4, {"", "[CE0][CE3]", ""});
  valori[{TabellaTestata, 1}] = QStringLiteral("x");
  EXPECT_EQ(Riga(), QStringLiteral("<Ditta Alfa>;PS;Via Roma-x;[CE0][CE3];\r\n"));
}

TEST_F(MotoreCampi, ImportaLeSpecifiche) {
  m.imp.delimitatoreSpec = 3;
  m.imp.qualificatoreSpec = 2;
  m.testoSpecifiche = QStringLiteral("Codice;\"Nome; esteso\";Prezzo\n1;Mario;2,5");
  // Takes the first line as names and the second as examples. The semicolon inside the quoted name
  // does not split it, so three rows result, each with number, name and example.
  m.imp.importaColonne = 2;
  m.ImportaSpecificheScelte();
  ASSERT_EQ(m.specifiche.size(), 30u);
  EXPECT_EQ(m.specifiche[1], QStringList({"1", "Codice", "1"}));
  EXPECT_EQ(m.specifiche[2], QStringList({"2", "Nome; esteso", "Mario"}));
  EXPECT_EQ(m.specifiche[3], QStringList({"3", "Prezzo", "2,5"}));
  // With a new line as delimiter each line is one field, so A, B and C fill rows 1 to 3. The empty
  // row 4 shows that the list is made anew and not added to.
  m.imp.delimitatoreSpec = 11;
  m.testoSpecifiche = QStringLiteral("A\nB\nC");
  m.ImportaSpecifiche(SpecColNome, -1);
  EXPECT_EQ(m.specifiche.size(), 13u);
  EXPECT_EQ(m.specifiche[3][SpecColNome], QStringLiteral("C"));
  EXPECT_TRUE(m.specifiche[4][SpecColNome].isEmpty());
  // A name of the specifications list titles its position.
  Posizione(TabellaTestata, 1, 2);
  m.CostruisciRiepilogoCampi();
  bool errore = false;
  // Asked for the title (second argument true), position 2 answers with name 2 of the list, "B",
  // and not with the table's own TS1.
  EXPECT_EQ(m.ValoreCampoEsportato(2, true, errore), QStringLiteral("B"));
}

// A round trip: one engine saves, a second one prepared in the same way loads, and settings,
// tables and specifications must agree.
TEST_F(MotoreCampi, IlFileParametriSiScriveESiRilegge) {
  m.imp.nomeFile = QStringLiteral("uscita.csv");
  m.imp.nomiCampi = true;
  Posizione(TabellaTestata, 4, 7, {"10", "pre", "suf", "D", "3", "2", "-"});
  m.Tabella(TabellaCostanti)->ImpostaCella(CampiColNome, 2, QStringLiteral("Fisso"));
  Posizione(TabellaCostanti, 2, 1, {"", "K"});
  m.specifiche[1][SpecColNome] = QStringLiteral("Nome1");
  const QString percorso = Percorso(QStringLiteral("Ultima.~24"));
  ASSERT_TRUE(m.SalvaParametriEsportazione(percorso));

  // The reading engine needs the names, the settings reader and the same tables before loading; it
  // needs no source of values, since nothing is exported.
  EsportazioneCampi letto{VarianteCampi::Riepiloghi};
  letto.ImpostaNomi = m.ImpostaNomi;
  letto.LeggiImpostazioni = m.LeggiImpostazioni;
  letto.PreparaTabelle(6, QStringLiteral("Clienti"));
  ASSERT_TRUE(letto.CaricaParametriEsportazione(percorso));
  EXPECT_EQ(letto.imp.nomeFile, QStringLiteral("uscita.csv"));
  EXPECT_EQ(letto.imp.delimitatore, 3);
  EXPECT_TRUE(letto.imp.nomiCampi);
  for (const TabellaCampi& t : m.tabelle) {
    SCOPED_TRACE(t.numero);
    const TabellaCampi* l = letto.Tabella(t.numero);
    ASSERT_NE(l, nullptr);
    // Loading may leave a table with a different number of rows, so only the rows both have are
    // compared.
    for (int r = 1; r < std::min(t.Righe(), l->Righe()); ++r)
      EXPECT_EQ(l->righe[r], t.righe[r]) << r;
  }
  // The heading and constants 1 and 2 make 3 saved rows; loading leaves 60 free rows after them.
  EXPECT_EQ(letto.Tabella(TabellaCostanti)->Righe(), 60 + 3);
  EXPECT_EQ(letto.specifiche[1][SpecColNome], QStringLiteral("Nome1"));
  EXPECT_EQ(letto.specifiche.size(), 32u);
}

TEST_F(MotoreCampi, UnFileParametriScrittoAManoConUnArchivioPiuPiccoloSiCarica) {
  // Settings (3 lines), then the blank lines and the marker; table 1 with 2 rows of 12
  // columns (one more than the grid), tables 2 and 3 empty, table 4 with 9 rows for a
  // registry of 6 fields, no constants, one specification.
  QStringList righe = {"dati.txt", "1", "1"};
  // The number of blank lines before the marker is not fixed: the damaged file in the next test
  // has none, and its settings must load as well.
  for (int i = 0; i < 60; ++i) righe << QString();
  righe << MarcatoreParametriCampi;
  // Writes one table: row count with the heading, column count with column 0, then for each data
  // row its cells, some blank lines and a marker, and a last marker to close. Column 0 is not
  // written, so 12 columns means 11 cells. The blank lines are half the columns but at least 2: 6
  // for 12 columns, 2 for 3.
  auto blocco = [&righe](int r, int c, const std::vector<QStringList>& celle) {
    righe << QString::number(r) << QString::number(c);
    for (const QStringList& riga : celle) {
      righe << riga;
      for (int i = 0; i < std::max(c / 2, 2); ++i) righe << QString();
      righe << MarcatoreParametriCampi;
    }
    for (int i = 0; i < 15; ++i) righe << QString();
    righe << MarcatoreParametriCampi;
  };
  // "oltre" stands in a column past the grid's last, the fill, and must be dropped without
  // spilling into it.
  blocco(2, 12, {{"Nome", "5", "S", "", "", "", "", "", "", "", "oltre"}});
  blocco(1, 11, {});
  blocco(1, 11, {});
  std::vector<QStringList> campi(8, QStringList(10, QString()));
  campi[1][1] = QStringLiteral("2");
  campi[1][2] = QStringLiteral("S");
  // Index 7 is row 8, beyond a registry of 6 fields, so loading must drop it and keep the table at
  // 7 rows.
  campi[7][1] = QStringLiteral("9");
  blocco(9, 11, campi);
  blocco(1, 11, {});
  blocco(2, 3, {{"Spec", "es"}});
  const QString percorso = Percorso(QStringLiteral("mano.~24"));
  ASSERT_TRUE(platform::SalvaRigheTesto(percorso, righe));

  ASSERT_TRUE(m.CaricaParametriEsportazione(percorso));
  EXPECT_EQ(m.imp.nomeFile, QStringLiteral("dati.txt"));
  EXPECT_EQ(m.imp.delimitatore, 1);
  const TabellaCampi* t1 = m.Tabella(TabellaTestata);
  EXPECT_EQ(t1->Cella(CampiColPosizione, 1), QStringLiteral("5"));
  EXPECT_EQ(t1->Cella(CampiColNome, 1), QStringLiteral("TS1"));  // names set again
  EXPECT_EQ(t1->Cella(CampiColRiempi, 1), QString());
  const TabellaCampi* t4 = m.Tabella(TabellaCampiArchivio);
  EXPECT_EQ(t4->Righe(), 7);
  EXPECT_EQ(t4->Cella(CampiColPosizione, 2), QStringLiteral("2"));
  EXPECT_EQ(m.specifiche[1][SpecColNome], QStringLiteral("Spec"));
  // Checked before the summary is built, because building it reports the positions without a
  // source, here 1, 3 and 4.
  EXPECT_TRUE(porta().messaggi.empty());
  m.CostruisciRiepilogoCampi();
  // The highest position kept is 5, from the header table, so there are entries 0 to 5.
  EXPECT_EQ(m.riepilogo.size(), 6u);
}

// The row count read from a file cannot be believed: the table may grow only in proportion to the
// lines present. This file has 6 lines, so at most 66 rows, and the load still succeeds with the
// settings it found.
TEST_F(MotoreCampi, UnConteggioDiRigheDannegiatoNonGonfiaLeTabelle) {
  QStringList righe = {"dati.txt", "", ""};
  righe << MarcatoreParametriCampi << "999999999"
        << "11";
  const QString percorso = Percorso(QStringLiteral("rotto.~24"));
  ASSERT_TRUE(platform::SalvaRigheTesto(percorso, righe));
  // Makes the constants the first table read, so the false count falls on the one whose size is
  // checked.
  m.ordineBlocchi = {TabellaCostanti};
  ASSERT_TRUE(m.CaricaParametriEsportazione(percorso));
  EXPECT_LE(m.Tabella(TabellaCostanti)->Righe(), 60 + righe.size());
  EXPECT_EQ(m.imp.nomeFile, QStringLiteral("dati.txt"));
}

TEST_F(MotoreCampi, RegoleDiModificaDelleTabelle) {
  Posizione(TabellaTestata, 1, 4);
  TabellaCampi* t = m.Tabella(TabellaTotali);
  // "*" asks for the next free position: 4 is the highest in use, so the cell becomes 5, and the
  // row is marked for export as well.
  t->ImpostaCella(CampiColPosizione, 2, QStringLiteral("*"));
  m.CompletaCellaCampi(TabellaTotali, CampiColPosizione, 2);
  EXPECT_EQ(t->Cella(CampiColPosizione, 2), QStringLiteral("5"));
  EXPECT_EQ(t->Cella(CampiColEsporta, 2), QStringLiteral("S"));
  // "+" gives 5 again, not 6, so it does not move on to a new position.
  t->ImpostaCella(CampiColPosizione, 3, QStringLiteral("+"));
  m.CompletaCellaCampi(TabellaTotali, CampiColPosizione, 3);
  EXPECT_EQ(t->Cella(CampiColPosizione, 3), QStringLiteral("5"));
  t->ImpostaCella(CampiColEsporta, 3, QStringLiteral(" si "));
  m.CompletaCellaCampi(TabellaTotali, CampiColEsporta, 3);
  EXPECT_EQ(t->Cella(CampiColEsporta, 3), QStringLiteral("S"));

  TabellaCampi* c = m.Tabella(TabellaCostanti);
  c->ImpostaCella(CampiColNome, 1, QStringLiteral("uno"));
  c->ImpostaCella(CampiColNome, 2, QStringLiteral("due"));
  // The rows below move up and a row is added at the end, so the count stays at the heading plus
  // 150.
  m.CancellaRigaCampi(TabellaCostanti, 1);
  EXPECT_EQ(c->Cella(CampiColNome, 1), QStringLiteral("due"));
  EXPECT_EQ(c->Righe(), 151);
  m.specifiche[3] = QStringList{"3", "Prezzo", "9,90"};
  // The specification goes to the first free constant, row 2 after the deletion. Its number 3
  // becomes the position, and its example becomes the prefix, because a constant writes only
  // prefix and suffix.
  ASSERT_TRUE(m.InserisciInCostanti(3));
  EXPECT_EQ(c->righe[2], QStringList({"2", "Prezzo", "3", "S", "", "9,90", "", "", "", "", ""}));
}

}  // namespace
}  // namespace qo
