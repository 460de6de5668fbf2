// The registry listing's engine: the export of its grid to a text file (delimiters,
// qualifiers read back by Python's csv reader, fixed widths, one line, line spacing), the
// settings file "Pst_<TP_ARC>_<kind>.dat" (round trip, short file, bad numbers, missing file,
// a failed write), the cells as the display options show them, the column label and the
// custom column order.

#include "printing/listing/registry_listing.h"

#include "documents/test_registries.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

using ListingExportTest = test::AmbienteTest;

// A grid with the header row and the data rows given, "N." first.
std::unique_ptr<platform::Griglia> ElaGriglia(const QList<QStringList>& righe) {
  auto g = std::make_unique<platform::Griglia>(nullptr, "g", int(righe.front().size()),
                                               int(righe.size()), 1, 1);
  for (int r = 0; r < righe.size(); ++r)
    for (int c = 0; c < righe[r].size(); ++c) g->ImpostaCella(c, r, righe[r][c]);
  return g;
}

std::unique_ptr<platform::Griglia> ElaClienti() {
  return ElaGriglia({{"N.", "Nome", "Note"},
                     {"1", "Rossi, Mario", "dice \"ciao\""},
                     {"2", "Bianchi Srl", "abcdefghijkl"}});
}

ImpostazioniStAnag ElaDelimitato(int delimitatore, int qualificatore) {
  ImpostazioniStAnag imp;
  imp.tipo = 0;
  imp.delimitatore = delimitatore;
  imp.qualificatore = qualificatore;
  return imp;
}

TEST_F(ListingExportTest, ExportTextByChoice) {
  auto g = ElaClienti();
  const QList<int> lunghezze{0, 8, 10};
  ImpostazioniStAnag fissa;
  fissa.tipo = 1;
  fissa.delimitatore = 0;
  ImpostazioniStAnag unica = ElaDelimitato(2, 0);
  unica.unicaRiga = true;
  unica.nomiCampi = false;
  ImpostazioniStAnag altro = ElaDelimitato(11, 0);
  altro.altroDelimitatore = QStringLiteral("~");
  const struct {
    const char* nome;
    ImpostazioniStAnag imp;
    QString flags;
    int interlinea;
    QString atteso;
  } casi[] = {
      // "," without qualifier: the comma inside a value becomes a blank; the delimiter also
      // follows the last field.
      {"virgola", ElaDelimitato(1, 0), "NSS", 1,
       "Nome,Note,\r\nRossi  Mario,dice \"ciao\",\r\nBianchi Srl,abcdefghijkl,\r\n"},
      // A line break as delimiter: each field on a line, no further break after the row.
      {"invio", ElaDelimitato(10, 0), "NSN", 1, "Nome\r\nRossi, Mario\r\nBianchi Srl\r\n"},
      // Fixed width at the fields' defined lengths, "N." five wide; longer values are cut.
      {"fissa", fissa, "SSS", 1,
       "N.   Nome    Note      \r\n1    Rossi, Mdice \"ciao\r\n2    Bianchi abcdefghij\r\n"},
      // All on one line with the tab: one line ending in a tab.
      {"unica", unica, "NSN", 1, "Rossi, Mario\tBianchi Srl\t"},
      // Line spacing 3: two empty lines before every row, the header included.
      {"interlinea", ElaDelimitato(3, 0), "NSN", 3,
       "\r\n\r\nNome;\r\n\r\n\r\nRossi, Mario;\r\n\r\n\r\nBianchi Srl;\r\n"},
      // The "Altro" delimiter.
      {"altro", altro, "NSN", 1, "Nome~\r\nRossi, Mario~\r\nBianchi Srl~\r\n"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(TestoEsportazioneAnag(*g, c.flags, c.imp, c.interlinea, lunghezze), c.atteso);
  }
}

TEST_F(ListingExportTest, MinimisedWidthsFollowTheLongestCell) {
  auto g = ElaClienti();
  ImpostazioniStAnag imp;
  imp.tipo = 1;
  imp.minimizza = true;
  imp.nomiCampi = false;
  imp.delimitatore = 0;
  // Column "N." holds "1" and "2": at least 3 wide; "Nome" 12 wide (its longest cell).
  EXPECT_EQ(TestoEsportazioneAnag(*g, QStringLiteral("SSN"), imp, 1, {}),
            QStringLiteral("1  Rossi, Mario\r\n2  Bianchi Srl \r\n"));
  // The header counts only with "descrizione campi intera".
  imp.descrizioneIntera = true;
  imp.nomiCampi = true;
  auto h = ElaGriglia({{"N.", "Descrizione lunga"}, {"1", "x"}});
  EXPECT_EQ(TestoEsportazioneAnag(*h, QStringLiteral("NS"), imp, 1, {}),
            QStringLiteral("Descrizione lunga\r\nx                \r\n"));
}

// A double-quote qualifier with the comma: every value comes back whole through Python's csv
// reader, a quote inside a value included (it is doubled).
TEST_F(ListingExportTest, QuotedExportReadsBackThroughPythonCsv) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
  auto g = ElaClienti();
  const QString testo =
      TestoEsportazioneAnag(*g, QStringLiteral("SSS"), ElaDelimitato(1, 2), 1, {});
  const QString file = Percorso(QStringLiteral("clienti.txt"));
  QString errore;
  ASSERT_TRUE(ScriviEsportazioneAnag(file, testo, errore)) << errore.toStdString();
  QProcess p;
  p.start(python, {QStringLiteral("-c"),
                   QStringLiteral("import csv,sys\n"
                                  "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                  "  for r in csv.reader(f): print('|'.join(r))\n"),
                   file});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString letto = QString::fromUtf8(p.readAllStandardOutput());
  // The delimiter after the last field makes one more, empty, field.
  EXPECT_EQ(letto, QStringLiteral("N.|Nome|Note|\n1|Rossi, Mario|dice \"ciao\"|\n"
                                  "2|Bianchi Srl|abcdefghijkl|\n"));
  // With the single quote the same: the quote inside is doubled.
  auto h = ElaGriglia({{"N.", "Nome"}, {"1", "l'ape"}});
  EXPECT_EQ(TestoEsportazioneAnag(*h, QStringLiteral("NS"), ElaDelimitato(3, 1), 1, {}),
            QStringLiteral("'Nome';\r\n'l''ape';\r\n"));
}

TEST_F(ListingExportTest, ExportFileIsWindows1252AndAFullDiskLeavesNoFile) {
  auto g = ElaGriglia({{"N.", "Città"}, {"1", "Forlì €"}});
  const QString testo =
      TestoEsportazioneAnag(*g, QStringLiteral("NS"), ElaDelimitato(10, 0), 1, {});
  const QString file = Percorso(QStringLiteral("citta.txt"));
  QString errore;
  ASSERT_TRUE(ScriviEsportazioneAnag(file, testo, errore));
  QByteArray byte;
  ASSERT_TRUE(platform::LeggiFileIntero(file, byte));
  EXPECT_EQ(byte, QByteArray("Citt\xe0\r\nForl\xec \x80\r\n"));
  const QString pieno = Percorso(QStringLiteral("pieno.txt"));
  {
    test::DiscoPieno disco(4);
    EXPECT_FALSE(ScriviEsportazioneAnag(pieno, testo, errore));
  }
  EXPECT_FALSE(errore.isEmpty());
  EXPECT_FALSE(QFile::exists(pieno));
  EXPECT_EQ(ConEstensioneTxt(QStringLiteral(" clienti ")), QStringLiteral("clienti.txt"));
  EXPECT_EQ(ConEstensioneTxt(QStringLiteral("clienti.csv")), QStringLiteral("clienti.csv"));
}

// --- The settings file.

QStringList ElaRighe(const QString& file) {
  QStringList r;
  EXPECT_TRUE(platform::LeggiRigheTesto(file, r));
  return r;
}

TEST_F(ListingExportTest, SettingsFileRoundTripWritesSixteenLines) {
  RecArchivio a;
  a.TP_ARC = 3;
  const QString file = PercorsoFileStAnag(&a, 4);
  EXPECT_TRUE(file.endsWith(QStringLiteral("Pst_3_4.dat"))) << file.toStdString();
  ImpostazioniStAnag imp;
  imp.nomeFile = QStringLiteral("  clienti.txt ");
  imp.altroDelimitatore = QStringLiteral("~");
  imp.tipo = 1;
  imp.qualificatore = 2;
  imp.delimitatore = 0;
  imp.descrizioneIntera = true;
  imp.nomiCampi = false;
  imp.tabellare = true;
  imp.ordinePersonalizzato = true;
  imp.minimizza = false;
  imp.unicaRiga = true;
  imp.ordine = QStringLiteral("3|1|2|");
  imp.categorie = 2;
  imp.numerici = 1;
  imp.standard = false;
  ASSERT_TRUE(SaveDatiStAnag(file, imp));
  EXPECT_EQ(ElaRighe(file), (QStringList{"Vesione270216", "clienti.txt", "~", "1", "2", "", "1", "",
                                         "1", "1", "", "1", "3|1|2|", "2", "1", ""}));
  ImpostazioniStAnag letto;
  ASSERT_TRUE(LoadDatiStAnag(file, letto));
  EXPECT_EQ(letto.nomeFile, QStringLiteral("clienti.txt"));
  EXPECT_EQ(letto.altroDelimitatore, imp.altroDelimitatore);
  EXPECT_EQ(letto.tipo, 1);
  EXPECT_EQ(letto.qualificatore, 2);
  EXPECT_EQ(letto.delimitatore, 0);
  EXPECT_TRUE(letto.descrizioneIntera);
  EXPECT_FALSE(letto.nomiCampi);
  EXPECT_TRUE(letto.tabellare);
  EXPECT_TRUE(letto.ordinePersonalizzato);
  EXPECT_TRUE(letto.unicaRiga);
  EXPECT_EQ(letto.ordine, imp.ordine);
  EXPECT_EQ(letto.categorie, 2);
  EXPECT_EQ(letto.numerici, 1);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ListingExportTest, ShortFileLeavesTheRestEmptyAndBadNumbersAreToldOnce) {
  const QString file = Percorso(QStringLiteral("Pst_1_0.dat"));
  ASSERT_TRUE(platform::SalvaRigheTesto(file, {"Vesione270216", "elenco.txt", "*", "1", "2"}));
  ImpostazioniStAnag imp;
  ASSERT_TRUE(LoadDatiStAnag(file, imp));
  EXPECT_EQ(imp.nomeFile, QStringLiteral("elenco.txt"));
  EXPECT_EQ(imp.tipo, 1);
  EXPECT_EQ(imp.qualificatore, 2);
  EXPECT_EQ(imp.delimitatore, 0);
  EXPECT_FALSE(imp.descrizioneIntera || imp.nomiCampi || imp.tabellare ||
               imp.ordinePersonalizzato || imp.minimizza || imp.unicaRiga || imp.standard);
  EXPECT_TRUE(imp.ordine.isEmpty());
  EXPECT_EQ(imp.categorie, 0);
  EXPECT_EQ(imp.numerici, 0);
  EXPECT_EQ(OrdineDaTestoAnag(imp.ordine, 3), (QList<int>{1, 2, 3}));
  EXPECT_TRUE(porta().messaggi.empty());

  ASSERT_TRUE(platform::SalvaRigheTesto(file, {"Vesione270216", "", "", "x", "2", "zz", "", "1"}));
  ASSERT_TRUE(LoadDatiStAnag(file, imp));
  EXPECT_EQ(imp.tipo, 0);
  EXPECT_EQ(imp.delimitatore, 0);
  EXPECT_TRUE(imp.nomiCampi);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("Pst_1_0.dat")));
}

TEST_F(ListingExportTest, MissingFileTakesTheLastUsedExportChoices) {
  EsportaRigaTestoOk = true;
  EsportaQualificatore = 1;
  EsportaDelimitatore = 3;
  EsportaNumerici = 2;
  EsportaNomiCampiOk = false;
  EsportaStandardOk = false;
  EsportaNomeFile = QStringLiteral("ultimo.txt");
  ImpostazioniStAnag imp;
  EXPECT_FALSE(LoadDatiStAnag(Percorso(QStringLiteral("Pst_9_0.dat")), imp));
  EXPECT_EQ(imp.tipo, 1);
  EXPECT_EQ(imp.qualificatore, 1);
  EXPECT_EQ(imp.delimitatore, 3);
  EXPECT_EQ(imp.numerici, 2);
  EXPECT_FALSE(imp.nomiCampi);
  EXPECT_EQ(imp.nomeFile, QStringLiteral("ultimo.txt"));
  // The window's own defaults for the rest.
  EXPECT_FALSE(imp.ordinePersonalizzato);
  EXPECT_EQ(imp.categorie, 0);
  EXPECT_TRUE(porta().messaggi.empty());
  // The standard export set among them brings its preset.
  EsportaStandardOk = true;
  EXPECT_FALSE(LoadDatiStAnag(Percorso(QStringLiteral("Pst_9_0.dat")), imp));
  EXPECT_EQ(imp.tipo, 0);
  EXPECT_EQ(imp.qualificatore, 0);
  EXPECT_EQ(imp.delimitatore, 2);
  EXPECT_EQ(imp.numerici, 1);
  EXPECT_EQ(imp.categorie, 1);
}

// A settings file that cannot be written whole is told and leaves the old one as it was.
TEST_F(ListingExportTest, FailedSettingsWriteIsToldAndKeepsTheOldFile) {
  const QString file = Percorso(QStringLiteral("Pst_1_0.dat"));
  ImpostazioniStAnag imp;
  imp.nomeFile = QStringLiteral("vecchio.txt");
  ASSERT_TRUE(SaveDatiStAnag(file, imp));
  const QStringList prima = ElaRighe(file);
  imp.nomeFile = QString(4000, u'n');
  {
    test::DiscoPieno disco(100);
    EXPECT_FALSE(SaveDatiStAnag(file, imp));
  }
  EXPECT_EQ(ElaRighe(file), prima);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("Pst_1_0")));
  // A folder that does not exist: told too, nothing made.
  const QString altrove = Percorso(QStringLiteral("manca/Pst_1_0.dat"));
  const size_t messaggi = porta().messaggi.size();
  EXPECT_FALSE(SaveDatiStAnag(altrove, imp));
  EXPECT_GT(porta().messaggi.size(), messaggi);
  EXPECT_FALSE(QFile::exists(altrove));
}

// --- Cells, label, order.

TEST_F(ListingExportTest, CellsAsTheDisplayOptionsShowThem) {
  QDir().mkpath(DirArchivi);
  ASSERT_TRUE(platform::SalvaRigheTesto(QDir(DirArchivi).filePath(QStringLiteral("ZONE.tab")),
                                        {"N", "Nord", "S", " "}));
  INF_CAMPI zona;
  zona.NFTAB = QStringLiteral("ZONE");
  zona.EsisteTabOk = true;
  INF_CAMPI importo;
  importo.NUMOK = 1;
  DescrizioniTabelleAnag d;
  const struct {
    const char* nome;
    const INF_CAMPI& campo;
    const char* testo;
    int categorie, numerici;
    const char* atteso;
  } casi[] = {
      {"solo valore", zona, " N ", 0, 0, "N"},
      {"valore e commento", zona, "N", 1, 0, "N ->  Nord"},
      {"solo commento", zona, "N", 2, 0, "Nord"},
      {"commento vuoto", zona, "S", 1, 0, "S"},
      {"valore ignoto", zona, "X", 2, 0, "X"},
      {"numero con la virgola", importo, "1.234,56", 0, 1, "1234,56"},
      {"numero con il punto", importo, "1.234,56", 0, 2, "1234.56"},
      {"numero lasciato", importo, "1.234,56", 1, 0, "1.234,56"},
      {"vuoto", importo, "  ", 1, 2, ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(TrasformaCampoAnag(c.campo, QString::fromUtf8(c.testo), {c.categorie, c.numerici}, d),
              QString::fromUtf8(c.atteso));
  }
}

TEST_F(ListingExportTest, ColumnLabelAndPrintWidth) {
  auto g = ElaClienti();
  // "Nome" 12 + 1 and "Note" 12 + 1 (the longest cells), "N." at least 3 + 1.
  EtichettaColonneAnag e = CalcolaEtichettaColonne(*g, QStringLiteral("SSS"), false);
  EXPECT_EQ(e.testo, QStringLiteral("Stampare 3 colonne (Tot. 30 caratteri)"));
  EXPECT_EQ(e.selezionate, QStringLiteral("3"));
  EXPECT_TRUE(e.stampaAbilitata);
  e = CalcolaEtichettaColonne(*g, QStringLiteral("NNN"), false);
  EXPECT_EQ(e.testo, QStringLiteral("Numero di colonne da stampare: 0"));
  EXPECT_EQ(e.selezionate, QString());
  EXPECT_FALSE(e.stampaAbilitata);
  // 1,000 elements: 1,001 rows, no measuring.
  auto grande = std::make_unique<platform::Griglia>(nullptr, "g", 3, 1001, 1, 1);
  e = CalcolaEtichettaColonne(*grande, QStringLiteral("SNS"), false);
  EXPECT_EQ(e.testo, QStringLiteral("Numero di colonne da stampare: 2"));
  EXPECT_TRUE(e.stampaAbilitata);
  EXPECT_EQ(NumeroConMigliaiaAnag(1234567), QStringLiteral("1.234.567"));
  EXPECT_EQ(NumeroConMigliaiaAnag(999), QStringLiteral("999"));
}

TEST_F(ListingExportTest, CustomOrderShowsTheSourceColumnsInItsPlaces) {
  const struct {
    const char* testo;
    QStringList intestazione;
    QStringList riga;
  } casi[] = {
      {"3|1|2|", {"N.", "C", "A", "B"}, {"1", "c1", "a1", "b1"}},
      {"3|1|9|", {"N.", "C", "A", "C"}, {"1", "c1", "a1", "c1"}},
      {"", {"N.", "A", "B", "C"}, {"1", "a1", "b1", "c1"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    auto g = ElaGriglia({{"N.", "A", "B", "C"}, {"1", "a1", "b1", "c1"}});
    const QList<QStringList> copia = CopiaCelleGriglia(*g);
    QList<int> campi{0, 11, 12, 13};
    ApplicaOrdineColonne(*g, copia, OrdineDaTestoAnag(QString::fromLatin1(c.testo), 3), &campi);
    EXPECT_EQ(CopiaCelleGriglia(*g), (QList<QStringList>{c.intestazione, c.riga}));
  }
  QList<int> campi{0, 11, 12, 13};
  auto g = ElaGriglia({{"N.", "A", "B", "C"}, {"1", "a1", "b1", "c1"}});
  ApplicaOrdineColonne(*g, CopiaCelleGriglia(*g), {3, 1, 2}, &campi);
  EXPECT_EQ(campi, (QList<int>{0, 13, 11, 12}));
  EXPECT_EQ(TestoDaOrdineAnag({3, 1, 2}), QStringLiteral("3|1|2|"));
}

}  // namespace
}  // namespace qo
