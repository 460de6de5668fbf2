// The export of grid rows: the text written for each choice (cases worked out from the
// rules by hand), the file read back by Python's csv module, the clipboard copy, the
// configuration file and the window on an empty data folder.

#include "exchange/edi/grid_export_rows.h"
#include "exchange/edi/grid_export_window.h"
#include "exchange/export_file_buttons.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

namespace qo {
namespace {

using test::AmbienteTest;

// Checks the export of grid rows from the choices made to the bytes written. Scelte packs the
// choices into a settings object, and the text tests pass it with rows of cells, the first row
// being the headings, and compare the result. The file tests write to a test folder and read back
// with plain file access or Python, including writes that must fail. The window tests fill a grid,
// register a handler that works the dialog while it is open, and then check the file, the
// clipboard, the messages and the global settings that keep the last choices.
ImpostazioniEsportaRighe Scelte(int tipo, int qualificatore, int delimitatore, int numerici,
                                bool nomi, const QString& colonne = QString()) {
  ImpostazioniEsportaRighe imp;
  imp.nomeFile = QStringLiteral("prova.txt");
  imp.tipoRiga = tipo;
  imp.qualificatore = qualificatore;
  imp.delimitatore = delimitatore;
  imp.numerici = numerici;
  imp.nomiCampi = nomi;
  imp.colonne = colonne;
  return imp;
}

// One case of the text tests: the rows with their headings first, the choices, and the complete
// text expected, line ends included.
struct CasoTesto {
  const char* nome;
  RigheEsportaRighe righe;
  ImpostazioniEsportaRighe imp;
  QString atteso;
};

// The cases show what the numbers in the choices mean. Delimiter 0 is none, 1 a comma, 2 a tab, 3
// a semicolon and 11 a line break; qualifier 0 is none, 1 a single and 2 a double quote; row type
// 1 is fixed width. A delimiter is also written after the last field of a row.
TEST(EsportaRigheTesto, OgniSceltaScriveIlTestoAtteso) {
  // The value "a;b" holds the delimiter: without a qualifier the semicolon becomes a blank, within
  // double quotes it stays. The blank before 12,00 goes when numbers are converted and stays when
  // they are not.
  const RigheEsportaRighe numeri = {{"Importo", "Nota"}, {"1.234,50", "a;b"}, {" 12,00", "x"}};
  // One cell with letters makes the whole column text, so even 1.234,50 keeps its thousands point.
  const RigheEsportaRighe nd = {{"Importo"}, {"1.234,50"}, {"n.d."}};
  // In the fixed-width case the headings are the longest texts, so the columns are 3 and 11 wide
  // and "1" is followed by two blanks. A shorter column is widened to 3. In "SNS" an S keeps a
  // column and an N skips it, so 1, 2, 3 is written as "1,3,".
  const std::vector<CasoTesto> casi = {
      {"numeri con la sola virgola, nomi mai trasformati", numeri, Scelte(0, 0, 3, 1, true),
       "Importo;Nota;\r\n1234,50;a b;\r\n12,00;x;\r\n"},
      {"numeri con il solo punto", numeri, Scelte(0, 0, 3, 2, false),
       "1234.50;a b;\r\n12.00;x;\r\n"},
      {"numeri non trasformati", numeri, Scelte(0, 0, 3, 0, false),
       "1.234,50;a b;\r\n 12,00;x;\r\n"},
      {"colonna con lettere non numerica", nd, Scelte(0, 0, 2, 1, false),
       "1.234,50\t\r\nn.d.\t\r\n"},
      {"doppio apice: il delimitatore resta", numeri, Scelte(0, 2, 3, 0, false),
       "\"1.234,50\";\"a;b\";\r\n\" 12,00\";\"x\";\r\n"},
      {"tabulazione dopo ogni campo", {{"N"}, {"a", "b"}}, Scelte(0, 0, 2, 0, false), "a\tb\t\r\n"},
      {"invio: un campo per riga, nulla a fine riga",
       {{"A", "B"}, {"a", "b"}, {"c", "d"}},
       Scelte(0, 0, 11, 0, false),
       "a\r\nb\r\nc\r\nd\r\n"},
      {"larghezza fissa senza delimitatore",
       {{"Cod", "Descrizione"}, {"1", "ab"}, {"22", "abcdef"}},
       Scelte(1, 0, 0, 0, true),
       "CodDescrizione\r\n1  ab         \r\n22 abcdef     \r\n"},
      {"larghezza fissa: almeno 3, delimitatore scritto",
       {{"A"}, {"x"}},
       Scelte(1, 0, 3, 0, false),
       "x  ;\r\n"},
      {"colonne non scelte saltate",
       {{"A", "B", "C"}, {"1", "2", "3"}},
       Scelte(0, 0, 1, 0, false, "SNS"),
       "1,3,\r\n"},
      {"apice dentro il valore raddoppiato",
       {{"A"}, {"l'uno"}},
       Scelte(0, 1, 3, 0, false),
       "'l''uno';\r\n"},
  };
  for (const CasoTesto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(TestoEsportaRighe(c.righe, c.imp), c.atteso);
  }
}

// The standard export overrides the other choices. Fixed width, double quotes, semicolon and
// unconverted numbers are set here, yet the text has tabs, no quotes, no padding and 1.000,5
// written as 1000,5.
TEST(EsportaRigheTesto, EsportazioneStandardForzaTabulazioneEVirgola) {
  ImpostazioniEsportaRighe imp = Scelte(1, 2, 3, 0, false);
  imp.standard = true;
  EXPECT_EQ(TestoEsportaRighe({{"A", "B"}, {"1.000,5", "x"}}, imp), "1000,5\tx\t\r\n");
}

// The column choice is left empty, which means that all columns are written, and 400 of them must
// come out without a limit.
TEST(EsportaRigheTesto, OltreLeTrecentoColonneScriveTutteLeColonne) {
  RigheEsportaRighe righe(2);
  for (int c = 0; c < 400; ++c) {
    righe[0] << QStringLiteral("C%1").arg(c);
    righe[1] << QString::number(c);
  }
  const QString testo = TestoEsportaRighe(righe, Scelte(0, 0, 3, 0, false));
  // Trimming takes off the line end, and skipping empty parts drops the piece after the last
  // semicolon, so the count is that of the real fields.
  const QStringList campi = testo.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  ASSERT_EQ(campi.size(), 400);
  EXPECT_EQ(campi.last(), QStringLiteral("399"));
}

// These tests need the environment for its folder and messages; the text tests above run without
// it.
class EsportaRigheFile : public AmbienteTest {};

// The file read by Python's csv module (Windows-1252), as a JSON list of rows.
QJsonArray LeggiCsvPython(const QString& percorso, const QString& delimitatore) {
  QProcess p;
  // Path and delimiter travel as arguments, so they need no quoting inside the script. The empty
  // newline setting leaves line breaks within a field to the csv module, and strict mode makes
  // badly quoted text an error, seen in the exit code.
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import csv, json, sys\n"
                          "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                          "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], "
                          "quotechar='\"', strict=True))))\n"),
           percorso, delimitatore});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // Output that is not valid JSON gives an empty array, which the caller's check on the number of
  // rows catches.
  return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

TEST_F(EsportaRigheFile, IlCsvSiRileggeUgualeConPython) {
  // The values hold what can break a CSV file: quotes, the delimiter, a line break inside a field,
  // and characters such as € and œ that Windows-1252 has and Latin-1 lacks.
  const RigheEsportaRighe righe = {
      {"Nome", "Note", "Prezzo"},
      {"Caffè \"Moka\"", "uno;due", "1,50 €"},
      {"Città", "riga1\nriga2", "Ÿ œ"},
  };
  const QString percorso = Percorso(QStringLiteral("uscita.csv"));
  QString errore;
  ASSERT_TRUE(ScriviFileEsportaRighe(percorso, righe, Scelte(0, 2, 3, 0, true), errore))
      << errore.toStdString();
  const QJsonArray letto = LeggiCsvPython(percorso, QStringLiteral(";"));
  // Three rows, although one value holds a line break: the quotes keep it inside its field.
  ASSERT_EQ(letto.size(), 3);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const QJsonArray riga = letto[r].toArray();
    // Every field is followed by the delimiter: one empty field closes the row.
    ASSERT_EQ(riga.size(), 4);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(riga[c].toString(), righe[r][c]);
    EXPECT_EQ(riga[3].toString(), QString());
  }
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray byte = f.readAll();
  EXPECT_TRUE(byte.contains("1,50 \x80")) << "the euro sign is byte 0x80 in Windows-1252";
  EXPECT_TRUE(byte.endsWith("\r\n"));
}

TEST_F(EsportaRigheFile, UnaCartellaCheNonSiPuoScrivereNonLasciaFile) {
  // The folder is named but not created, so the file cannot be opened for writing.
  const QString cartella = Percorso(QStringLiteral("manca"));
  const QString percorso = cartella + QStringLiteral("/uscita.txt");
  QString errore;
  EXPECT_FALSE(ScriviFileEsportaRighe(percorso, {{"A"}, {"1"}}, Scelte(0, 0, 2, 0, false), errore));
  EXPECT_FALSE(errore.isEmpty());
  EXPECT_FALSE(QFile::exists(percorso));
}

// A failed export must leave the earlier file whole, not cut short or half replaced, and must
// report an error.
TEST_F(EsportaRigheFile, ADiscoPienoLEsportazioneFallisceELasciaIlFilePrecedente) {
  const QString percorso = Percorso(QStringLiteral("grande.txt"));
  {
    QFile vecchio(percorso);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio\r\n");
  }
  RigheEsportaRighe righe(1, QStringList{QStringLiteral("A")});
  // Enough rows to go far beyond the limit set below: about 20 bytes a row, some 40 thousand in
  // all.
  for (int r = 0; r < 2000; ++r) righe.push_back({QStringLiteral("riga %1 di prova").arg(r)});
  QString errore;
  bool ok = true;
  {
    // The full disk lasts for this block alone, so the checks and the reading that follow work
    // under normal conditions.
    test::DiscoPieno disco(4096);
    ok = ScriviFileEsportaRighe(percorso, righe, Scelte(0, 0, 2, 0, false), errore);
  }
  EXPECT_FALSE(ok);
  EXPECT_FALSE(errore.isEmpty());
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("vecchio\r\n"));
}

// Checks the position of some values in the file and then the complete round trip, because a
// configuration is read back by line number.
TEST_F(EsportaRigheFile, LaConfigurazioneSiScriveESiRilegge) {
  ImpostazioniEsportaRighe imp = Scelte(1, 2, 11, 2, true, QStringLiteral("SNS"));
  imp.nomeFile = QStringLiteral("Elenco.csv");
  imp.cartella = QStringLiteral("/tmp/esporta");
  imp.stessoNome = true;
  imp.standard = true;
  const QString percorso = Percorso(QStringLiteral("conf.~23"));
  ASSERT_TRUE(SalvaConfigEsportaRighe(percorso, imp));
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Splitting at LF leaves the CR on the lines and one empty piece at the end, hence 72 pieces for
  // 71 lines.
  const QList<QByteArray> righe = f.readAll().split('\n');
  ASSERT_EQ(righe.size(), 72);  // 71 lines, each ended by CR LF
  EXPECT_EQ(righe[0], "Elenco.csv\r");
  EXPECT_EQ(righe[2], "1\r");
  EXPECT_EQ(righe[4], "11\r");
  EXPECT_EQ(righe[7], "SNS\r");
  EXPECT_EQ(righe[10], "\r");
  EXPECT_EQ(righe[70], "ScNfilVx9Ukj\r");

  // A fresh object, so the values compared below must come from the file and not from imp.
  ImpostazioniEsportaRighe letto;
  ASSERT_TRUE(CaricaConfigEsportaRighe(percorso, letto));
  EXPECT_EQ(letto.nomeFile, imp.nomeFile);
  EXPECT_EQ(letto.cartella, imp.cartella);
  EXPECT_EQ(letto.tipoRiga, 1);
  EXPECT_EQ(letto.qualificatore, 2);
  EXPECT_EQ(letto.delimitatore, 11);
  EXPECT_EQ(letto.numerici, 2);
  EXPECT_TRUE(letto.nomiCampi);
  EXPECT_TRUE(letto.stessoNome);
  EXPECT_TRUE(letto.standard);
  EXPECT_EQ(letto.colonne, QStringLiteral("SNS"));
}

TEST_F(EsportaRigheFile, UnaConfigurazioneScrittaAManoSiLeggeEISegnalaINumeriErrati) {
  const QString percorso = Percorso(QStringLiteral("mano.~23"));
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Ten lines and no closing line, which is still accepted. The row type is blank, the qualifier
  // is the letter x, the delimiter 3, the field names 1, the columns NS and the number choice 1.
  f.write("dati.txt\r\n/dati\r\n\r\nx\r\n3\r\n1\r\n\r\nNS\r\n1\r\n\r\n");
  f.close();
  // Starts with qualifier 2 and delimiter 2, so the expected 0 and 3 prove that the old values
  // were replaced.
  ImpostazioniEsportaRighe letto = Scelte(0, 2, 2, 0, false);
  ASSERT_TRUE(CaricaConfigEsportaRighe(percorso, letto));
  EXPECT_EQ(letto.nomeFile, QStringLiteral("dati.txt"));
  EXPECT_EQ(letto.tipoRiga, 0);
  EXPECT_EQ(letto.qualificatore, 0);
  EXPECT_EQ(letto.delimitatore, 3);
  EXPECT_TRUE(letto.nomiCampi);
  EXPECT_FALSE(letto.stessoNome);
  EXPECT_EQ(letto.colonne, QStringLiteral("NS"));
  EXPECT_EQ(letto.numerici, 1);
  // One message for two values that are not numbers: the blank row type is taken as 0 in silence,
  // the letter x becomes 0 and is reported.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(percorso));

  // A file that does not exist makes the loading return false and leaves the settings as they
  // were, with no defaults put in.
  ImpostazioniEsportaRighe invariato = Scelte(1, 1, 1, 1, true);
  EXPECT_FALSE(CaricaConfigEsportaRighe(Percorso(QStringLiteral("assente.~23")), invariato));
  EXPECT_EQ(invariato.tipoRiga, 1);
}

class EsportaRigheFinestra : public AmbienteTest {};

// Follows a whole session in the window: the opening state, the choice of columns, the export to
// file, the copy to the clipboard and the choices kept afterwards.
TEST_F(EsportaRigheFinestra, SuCartellaVuotaEsportaCopiaERicordaLeScelte) {
  platform::Griglia sorgente(nullptr, "Sorgente", 3, 4, 1, 0);
  const QStringList celle[] = {{"Titolo", "", "", ""},
                               {"", "", "", ""},
                               {"Rossi", "1.200,00", "a", ""},
                               {"Bianchi", "30,5", "b", ""}};
  // Row 0 of the source is a heading row outside the range; rows 1..3 are copied.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) sorgente.ImpostaCella(c, r, celle[r].value(c));
  // Row 1 supplies the headings. The third column has none, so the window lists it as "Dato 2",
  // counting from 0.
  sorgente.ImpostaCella(0, 1, QStringLiteral("Nome"));
  sorgente.ImpostaCella(1, 1, QStringLiteral("Saldo"));

  // The window opens with the last used choices, so they are fixed first: numbers with a comma
  // alone and a semicolon as delimiter. The standard export is off because it would force the tab.
  EsportaNumerici = 1;
  EsportaDelimitatore = 3;
  EsportaStandardOk = false;
  // The handler runs while the window is open, inside the call to EsportaRigheGriglia below, so it
  // has to be registered before that call.
  porta().gestori[QStringLiteral("TFormExpTot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormExpTot&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join('\n').toStdString();
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Esporta dati: Saldi clienti")));
    ASSERT_EQ(f.CheckListBox1->count(), 3);
    EXPECT_EQ(f.CheckListBox1->item(2)->text(), QStringLiteral("Dato 2"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Saldi clienti.txt"));
    EXPECT_EQ(f.Edit2->text(), CartellaScambio());
    EXPECT_TRUE(f.GroupBox1->isVisibleTo(&f));
    // Nothing to export without a checked column.
    test::Clicca(f, QStringLiteral("Button4"));
    EXPECT_FALSE(f.BitBtn2->isEnabled());
    test::Clicca(f, QStringLiteral("Button3"));
    f.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(f.BitBtn2->isEnabled());
    // Turns on the field names, which is why the file and the clipboard text start with the
    // heading row.
    f.CheckBox2->setChecked(true);
    // Made before the export because writing into a folder that does not exist fails, as the last
    // test shows.
    QDir().mkpath(CartellaScambio());
    test::Clicca(f, QStringLiteral("BitBtn2"));
    test::Clicca(f, QStringLiteral("Button_CopyExcel"));
    f.accept();
  };
  // The final 1 makes row 1 the first row taken, so "Titolo" in row 0 appears in neither file nor
  // clipboard.
  EsportaRigheGriglia(sorgente, 3, 3, true, QString(), QStringLiteral("Saldi clienti"), 1);

  QFile file(CartellaScambio() + QStringLiteral("/Saldi clienti.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("Nome;Saldo;\r\nRossi;1200,00;\r\nBianchi;30,5;\r\n"));
  QStringList appunti =
      QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Removes a possible CR and the tab after the last field, leaving the values and the tabs
  // between them.
  for (QString& riga : appunti) riga = riga.trimmed();
  // The clipboard text is parted by tabs although the file uses semicolons, while the number
  // conversion and the choice of columns apply to both.
  EXPECT_EQ(appunti, QStringList({"Nome\tSaldo", "Rossi\t1200,00", "Bianchi\t30,5"}));
  const QStringList testi = porta().testiMostrati();
  EXPECT_TRUE(testi.filter(QStringLiteral("Esportazione dati terminata")).size() == 1);
  EXPECT_TRUE(testi.filter(QStringLiteral("Tabella copiata negli appunti di Windows")).size() == 1);
  // One letter per column, with N for the third, which was unchecked. Just the start is compared.
  EXPECT_TRUE(EsportaCampiSN.startsWith(QStringLiteral("SSN")));
  EXPECT_TRUE(EsportaNomiCampiOk);
  EXPECT_EQ(EsportaDelimitatore, 3);
  // Folder and file name were left as the window proposed them, and the remembered values are
  // still empty.
  EXPECT_TRUE(EsportaCartella.isEmpty());
  EXPECT_TRUE(EsportaNomeFile.isEmpty());
}

TEST_F(EsportaRigheFinestra, IPulsantiDelFileEDellaCartellaRiempionoNomeECartella) {
  platform::Griglia sorgente(nullptr, "Sorgente", 2, 3, 1, 0);
  porta().gestori[QStringLiteral("TFormExpTot")] = [](QDialog& d) {
    test::ControllaPulsantiFileEsportazione(d, QStringLiteral("Button1"),
                                            QStringLiteral("Button2"));
    d.accept();
  };
  EsportaRigheGriglia(sorgente, 2, 2, true, QString(), QStringLiteral("Prova"), 1);
  // Makes sure the window was opened and the handler ran; otherwise the checks inside it would be
  // skipped and the test would pass.
  EXPECT_EQ(porta().gestoriChiamati.count(QStringLiteral("TFormExpTot")), 1u);
}

TEST_F(EsportaRigheFinestra, UnaConfigurazioneMemorizzataSiRicarica) {
  platform::Griglia sorgente(nullptr, "Sorgente", 2, 2, 1, 0);
  sorgente.ImpostaCella(0, 0, QStringLiteral("A"));
  sorgente.ImpostaCella(1, 0, QStringLiteral("B"));
  // Prepares the answer to the window that asks for the configuration name. It must be called
  // before the click that opens that window, and the name is captured by value because the handler
  // runs after scegli has returned.
  auto scegli = [this](const QString& nome) {
    porta().gestori[QStringLiteral("FormScNfil")] = [nome](QDialog& d) {
      test::Scrivi(d, QStringLiteral("Edit1"), nome);
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
  };
  porta().gestori[QStringLiteral("TFormExpTot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormExpTot&>(d);
    // Delimiter 7 and an unchecked second column are saved under "Mia" with JvXPButton5. Both are
    // then changed, so finding them again after JvXPButton6 proves that they were loaded.
    f.RadioGroup3_Del->ImpostaItemIndex(7);
    f.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    scegli(QStringLiteral("Mia"));
    test::Clicca(f, QStringLiteral("JvXPButton5"));
    f.RadioGroup3_Del->ImpostaItemIndex(1);
    f.CheckListBox1->item(1)->setCheckState(Qt::Checked);
    scegli(QStringLiteral("Mia"));
    test::Clicca(f, QStringLiteral("JvXPButton6"));
    EXPECT_EQ(f.RadioGroup3_Del->ItemIndex(), 7);
    EXPECT_EQ(f.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    f.accept();
  };
  EsportaRigheGriglia(sorgente, 2, 1, true, QString(), QStringLiteral("Conf"), 0);
  // Accepting the window stores the reloaded delimiter as the last used one.
  EXPECT_EQ(EsportaDelimitatore, 7);
}

TEST_F(EsportaRigheFinestra, UnFileCheNonSiPuoCreareVieneSegnalato) {
  platform::Griglia sorgente(nullptr, "Sorgente", 1, 2, 1, 0);
  sorgente.ImpostaCella(0, 0, QStringLiteral("A"));
  sorgente.ImpostaCella(0, 1, QStringLiteral("1"));
  // Set before the window opens, which takes its folder from here; the folder does not exist, so
  // the export has to fail.
  EsportaCartella = Percorso(QStringLiteral("non/esiste"));
  porta().gestori[QStringLiteral("TFormExpTot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormExpTot&>(d);
    // The false passed as fourth argument hides this group, which the first window test finds
    // visible with true.
    EXPECT_FALSE(f.GroupBox1->isVisibleTo(&f));
    test::Clicca(f, QStringLiteral("BitBtn2"));
    f.accept();
  };
  EsportaRigheGriglia(sorgente, 1, 1, false, QStringLiteral("S"), QStringLiteral("Prova"), 0);
  const QStringList testi = porta().testiMostrati();
  // Must stop here if the message is absent, because the next check takes the first element of the
  // same filtered list.
  ASSERT_EQ(testi.filter(QStringLiteral("Errore nella scrittura del file:")).size(), 1);
  EXPECT_TRUE(testi.filter(QStringLiteral("Errore nella scrittura del file:"))[0].contains(
      EsportaCartella + QStringLiteral("/Prova.txt")));
  // A failed export must not also announce that it has ended well.
  EXPECT_TRUE(testi.filter(QStringLiteral("Esportazione dati terminata")).isEmpty());
}

}  // namespace
}  // namespace qo
