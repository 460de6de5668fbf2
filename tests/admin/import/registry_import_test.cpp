// Import of registry elements from text files: the split of delimited lines, the reading of
// the data file in either code page, the line assembly, the parameter file, and whole runs on
// the customers' registry (append, "solo i nuovi", update, bad data).

#include "admin/registry_import_engine.h"
#include "foundation/text/number_format.h"
#include "platform/codepage.h"
#include "registry/notes/record_notes.h"
#include "registry/standard_registries_fixture.h"

#include <QFile>

namespace qo::test {
namespace {

// --- Delimited fields ----------------------------------------------------------------------

TEST(ImportaCampoDelimitato, CampiConQualificatoreSeparatoreEVirgolette) {
  struct Caso {
    const char* nome;
    QString riga;
    int n;
    QString sep;
    QChar q;
    QString atteso;
  };
  const QChar dq = u'"';
  // Field numbers count from 1, so 0 and a number past the last field both give an empty string.
  // An empty separator makes the whole line field 1. A null qualifier switches quoting off:
  // "a;b";c then splits at both semicolons and field 2 is b followed by its quote. A quote that is
  // opened and not closed runs to the end of the line, so "abc;d gives abc;d as one field.
  const std::vector<Caso> casi = {
      {"semplice", "a;b;c", 2, ";", dq, "b"},
      {"ultimo", "a;b;c", 3, ";", dq, "c"},
      {"oltre la fine", "a;b;c", 4, ";", dq, ""},
      {"zero", "a;b;c", 0, ";", dq, ""},
      {"separatore tra virgolette", "1;\"Rossi; Mario\";x", 2, ";", dq, "Rossi; Mario"},
      {"dopo un campo tra virgolette", "1;\"Rossi; Mario\";x", 3, ";", dq, "x"},
      {"virgolette raddoppiate", "\"Bar \"\"Sole\"\"\";2", 1, ";", dq, "Bar \"Sole\""},
      {"spazi esterni tolti", "  a  ; b ", 1, ";", dq, "a"},
      {"senza qualificatore", "\"a;b\";c", 2, ";", QChar(), "b\""},
      {"niente separatore", "tutta la riga", 1, "", dq, "tutta la riga"},
      {"niente separatore, campo 2", "tutta la riga", 2, "", dq, ""},
      {"tab", "x\ty\tz", 2, "\t", dq, "y"},
      {"qualificatore solo in testa", "\"abc;d", 1, ";", dq, "abc;d"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(EstraiCampoDelimitato(c.riga, c.n, c.sep, c.q), c.atteso);
  }
}

// --- The data file -------------------------------------------------------------------------

class ImportaFileTest : public AmbienteTest {
 protected:
  QString Scrivi(const QString& nome, const QByteArray& dati) {
    // The file is closed when f goes out of scope, so its bytes are on disk before the reader that
    // receives the returned path opens it.
    const QString p = Percorso(nome);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return p;
  }
};

TEST_F(ImportaFileTest, Utf8EWindows1252DannoGliStessiCaratteri) {
  const QString testo = QStringLiteral("Città;Perché €\r\nè;ù\r\n");
  QStringList a, b;
  QString errore;
  ASSERT_TRUE(LeggiFileTestoImport(Scrivi("u.csv", testo.toUtf8()), a, errore));
  ASSERT_TRUE(LeggiFileTestoImport(Scrivi("w.csv", platform::AWindows1252(testo)), b, errore));
  // The byte order mark must not end up in the first line. The same list is passed again on
  // purpose: the reader has to replace its content, otherwise the comparison below would find four
  // lines instead of two. The closing line break adds no empty third line.
  ASSERT_TRUE(LeggiFileTestoImport(Scrivi("bom.csv", QByteArray("\xEF\xBB\xBF") + testo.toUtf8()),
                                   a, errore));
  const QStringList attese{QStringLiteral("Città;Perché €"), QStringLiteral("è;ù")};
  EXPECT_EQ(a, attese);
  EXPECT_EQ(b, attese);
  QByteArray utf16("\xFF\xFE", 2);
  // UTF-16 is written by hand with the low byte first, as the FF FE mark announces: € is U+20AC
  // and becomes AC 20.
  for (QChar c : testo) utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8);
  ASSERT_TRUE(LeggiFileTestoImport(Scrivi("u16.txt", utf16), a, errore));
  EXPECT_EQ(a, attese);
}

TEST_F(ImportaFileTest, UnFileNonDiTestoERifiutato) {
  QStringList righe;
  QString errore;
  // The length 9 is given because the literal contains zero bytes; without it QByteArray would
  // stop at the first one and keep only four bytes.
  EXPECT_FALSE(
      LeggiFileTestoImport(Scrivi("x.xls", QByteArray("PK\x03\x04\0\0abc", 9)), righe, errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("non è un file di testo"))) << errore.toStdString();
  // A file that cannot be opened also returns false but with a different message, so the user can
  // tell a missing file from one of the wrong kind.
  EXPECT_FALSE(LeggiFileTestoImport(Percorso("manca.csv"), righe, errore));
  EXPECT_TRUE(errore.startsWith(QStringLiteral("Nell'apertura del file ")));
}

// --- Line assembly -------------------------------------------------------------------------

TEST(ImportaRighe, RigheVuoteSaltateECampiSuPiuRighe) {
  ParametriImportazione p;
  p.Formato = 0;
  p.Delimitatore = 3;  // ";"
  p.Qualificatore = 1;
  // The empty line and the line of spaces are dropped. The quote opened in "Via Roma 1 is still
  // open at the end of its line, so the next line is joined to it with a line feed, and the record
  // ends where the quotes are balanced. Six lines give three records.
  const QStringList righe{"a;1", "", "   ", "\"Via Roma 1", "scala B\";2", "c;3"};
  LettoreRecordImport l(righe, p);
  QStringList record;
  QString r;
  while (l.Prossimo(r)) record << r;
  EXPECT_EQ(record, (QStringList{"a;1", "\"Via Roma 1\nscala B\";2", "c;3"}));
}

TEST(ImportaRighe, InvioRaggruppaLeRighe) {
  ParametriImportazione p;
  p.Formato = 0;
  // With this delimiter each line is one field and CampiPerRecord lines make a record; each field
  // is trimmed and followed by a tab. A blank line is not skipped here, since it stands for an
  // empty field: "" and "Roma" give an empty first field and then Roma. Verdi, left alone at the
  // end, still comes out as a shorter record.
  p.Delimitatore = DelimitatoreInvio;
  p.CampiPerRecord = 2;
  const QStringList righe{" Rossi ", "Milano", "", "Roma", "Verdi"};
  LettoreRecordImport l(righe, p);
  QStringList record;
  QString r;
  while (l.Prossimo(r)) record << r;
  EXPECT_EQ(record, (QStringList{"Rossi\tMilano\t", "\tRoma\t", "Verdi\t"}));
}

// --- Runs on the customers' registry --------------------------------------------------------

class ImportaClientiTest : public RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    a = ArchivioClienti;
    // NumCampoAttivo turns a field number of the catalogue into the field's row in this archive.
    // The two are not interchangeable: Aggiungi takes catalogue numbers, while the import table,
    // DatiCampi and Campi take rows, which start at 1.
    rigaNome = NumCampoAttivo(a, 1);
    rigaCodice = NumCampoAttivo(a, 8);
    rigaPiva = NumCampoAttivo(a, 9);
    ASSERT_GT(rigaNome, 0);
    ASSERT_GT(rigaCodice, 0);
    ASSERT_GT(rigaPiva, 0);
    // Keeps the first numeric and the first date field, whatever they are called, so the tests do
    // not depend on a given field. A row left at 0 means that there is none, and the tests that
    // need it check this first.
    for (int r = 1; r <= a->Arita; ++r) {
      if (rigaNumero == 0 && a->DatiCampi[std::size_t(r)].NUMOK == 1) rigaNumero = r;
      if (rigaData == 0 && a->DatiCampi[std::size_t(r)].NUMOK == 2) rigaData = r;
    }
    // Defaults shared by the runs, which a test changes before calling Tabella or Esegui. Modo 1
    // adds elements and 0 updates them; Importare 0 refuses a key already present and 1 takes each
    // record. One line is skipped at the top, which is why the data files begin with titles or a
    // throwaway "h".
    p.Modo = 1;
    p.Formato = 0;
    p.Delimitatore = 3;
    p.Qualificatore = 1;
    p.Salta = true;
    p.RigheDaSaltare = 1;
    p.Ricerca = 0;  // code
    p.Importare = 0;
    p.Anteprima = true;
  }

  // The table reading only the given rows at the given positions.
  TabellaCampiImport Tabella(std::initializer_list<std::pair<int, int>> campi) const {
    // The columns depend on p.Modo and p.Formato as they are at this moment, so a test that
    // changes the mode has to do it before calling this. Reading is first switched off on each
    // row, because row 0 holds the titles and the other rows may start with defaults; only the
    // listed fields are then switched on.
    TabellaCampiImport t = InizializzaTabellaCampi(a, p.Modo, p.Formato);
    for (int r = 1; r < t.Righe(); ++r) t.ImpostaCella(ColImpLeggi, r, QStringLiteral("N"));
    for (const auto& [riga, pos] : campi) {
      t.ImpostaCella(ColImpLeggi, riga, QStringLiteral("S"));
      t.ImpostaCella(ColImpPosizione, riga, QString::number(pos));
    }
    return t;
  }

  QString File(const QString& nome, const QByteArray& dati) {
    const QString percorso = Percorso(nome);
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return percorso;
  }

  // The callers pass as righeAnteprima the number of records in the file, counting the skipped
  // title line and blank lines. A quoted record spread over two lines counts once: the first CSV
  // below has seven text lines and passes 6. PreparaImportazione comes first because it checks the
  // settings before anything is written.
  QStringList Esegui(const TabellaCampiImport& t, int righeAnteprima) {
    MotoreImportazione m(a, p, t);
    EXPECT_TRUE(m.PreparaImportazione());
    QStringList risultati;
    m.ImportaAggiorna(righeAnteprima, risultati);
    return risultati;
  }

  // Every element's field, in list order, after reading the archive again.
  std::vector<QString> Campi(int riga) {
    Ricarica(a);
    std::vector<QString> v;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      v.push_back(LeggiCampoElementoPulito(a, e, riga));
    return v;
  }

  RecArchivio* a = nullptr;
  int rigaNome = 0, rigaCodice = 0, rigaPiva = 0, rigaNumero = 0, rigaData = 0;
  ParametriImportazione p;
};

TEST_F(ImportaClientiTest, CsvUtf8ConVirgoletteEChiaveRipetutaAggiungeUnaVolta) {
  // The semicolon inside quotes belongs to the name, and the line break inside "Bianchi Luca" is
  // stored as a space. The key " 1 " is trimmed to 1, which this same file has already added, so
  // neither the name Rossi doppione nor the value 99 leaves a trace.
  p.NomeFileDati = File("clienti.csv", QStringLiteral("Codice;Nome;P.IVA\r\n"
                                                      "1;\"Rossi; Mario\";01234567890\r\n"
                                                      "\r\n"
                                                      "2;\"Bianchi\r\nLuca\";\r\n"
                                                      " 1 ;Rossi doppione;99\r\n"
                                                      "3;Città Srl;\r\n")
                                           .toUtf8());
  const QStringList r = Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}, {rigaPiva, 3}}), 6);
  EXPECT_EQ(Campi(rigaCodice), (std::vector<QString>{"1", "2", "3"}));
  EXPECT_EQ(Campi(rigaNome), (std::vector<QString>{"Rossi; Mario", "Bianchi Luca", "Città Srl"}));
  EXPECT_EQ(Campi(rigaPiva), (std::vector<QString>{"01234567890", "", ""}));
  ASSERT_GE(r.size(), 2);
  EXPECT_TRUE(r.first().startsWith(QStringLiteral("Inizio - ")));
  EXPECT_TRUE(r.contains(QStringLiteral("01 - 01: Rossi; Mario")));
  EXPECT_TRUE(r.last().startsWith(QStringLiteral("Fine - ")));
}

TEST_F(ImportaClientiTest, TuttiAggiungeOgniRiga) {
  // With Importare at 1 the key is not compared, so two records with code 1 become two elements.
  p.Importare = 1;
  p.NomeFileDati = File("c.csv", QByteArray("x\r\n1;A\r\n1;B\r\n"));
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}}), 3);
  EXPECT_EQ(Campi(rigaNome), (std::vector<QString>{"A", "B"}));
}

TEST_F(ImportaClientiTest, RigaTuttaVuotaNonAggiungeEValoreFissoScritto) {
  // The values of " ; " are both blank once trimmed, and such a record adds no element, although
  // the line itself is not empty.
  p.NomeFileDati = File("v.csv", QByteArray("h\r\n ; \r\n2;B\r\n"));
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}}), 3);
  EXPECT_EQ(Campi(rigaNome), (std::vector<QString>{"B"}));

  // The second run adds to the archive left by the first. The P.IVA field is not read from the
  // file but receives a fixed text, and only in elements added by this run: B keeps its blank
  // value and C gets IT999.
  TabellaCampiImport t = Tabella({{rigaCodice, 1}, {rigaNome, 2}});
  t.ImpostaCella(ColImpInizializza, rigaPiva, QStringLiteral("S"));
  t.ImpostaCella(ColImpValore, rigaPiva, QStringLiteral("IT999"));
  p.NomeFileDati = File("v2.csv", QByteArray("h\r\n3;C\r\n"));
  Esegui(t, 2);
  EXPECT_EQ(Campi(rigaPiva), (std::vector<QString>{"", "IT999"}));
}

TEST_F(ImportaClientiTest, DiecimilaClientiWindows1252SoloINuoviUnaVoltaPerChiave) {
  // The byte E0 is à in Windows-1252, and followed by a space it is not valid UTF-8, so the reader
  // has to recognise the code page from the content.
  QByteArray dati = "Codice;Nome\r\n";
  for (int k = 1; k <= 10000; ++k)
    dati += QByteArray::number(k) + ";\"Societ\xE0 " + QByteArray::number(k) + "\"\r\n";
  // These fifty repeat keys 1 to 50, which are not in the archive before the run, so the check for
  // duplicates has to see the elements added meanwhile. The count passed below is 1 title + 10000
  // + 50 = 10051.
  for (int k = 1; k <= 50; ++k) dati += QByteArray::number(k) + ";Doppione\r\n";
  p.NomeFileDati = File("diecimila.csv", dati);
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}}), 10051);
  const std::vector<QString> nomi = Campi(rigaNome);
  // This has to be an ASSERT, since front and back on an empty vector are undefined.
  ASSERT_EQ(nomi.size(), 10000u);
  EXPECT_EQ(nomi.front(), QStringLiteral("Società 1"));
  EXPECT_EQ(nomi.back(), QStringLiteral("Società 10000"));
}

TEST_F(ImportaClientiTest, AggiornamentoCambiaSoloIChiamatiEUnaVolta) {
  Aggiungi(a, {{8, "1"}, {1, "Rossi"}, {9, "111"}});
  Aggiungi(a, {{8, "2"}, {1, "Bianchi"}, {9, "222"}});
  Aggiungi(a, {{8, "3"}, {1, "Verdi"}, {9, "333"}});
  // The choice is a mark on the elements in memory, so the archive is read again before the marks
  // are set, not after.
  Ricarica(a);
  // Element 3 is not chosen: the update never touches it.
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    e->ValidoSel = LeggiCampoElementoPulito(a, e, rigaCodice) != QStringLiteral("3");
  // Set before Tabella is called, which builds its columns for this mode.
  p.Modo = 0;
  // The key " 1" is trimmed and finds element 1; the second line with key 1 is ignored because
  // that element has already been updated in this run. Key 9 finds nothing, and an update adds no
  // element. Element 2 is chosen but has no line, so it stays as it was.
  p.NomeFileDati = File("agg.csv", QByteArray("Codice;Nome;PIVA\r\n"
                                              " 1;Rossi Mario;\r\n"
                                              "1;Rossi di nuovo;9\r\n"
                                              "3;Verdi nuovo;9\r\n"
                                              "9;Nessuno;9\r\n"));
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}, {rigaPiva, 3}}), 5);
  EXPECT_EQ(Campi(rigaNome), (std::vector<QString>{"Rossi Mario", "Bianchi", "Verdi"}));
  // A blank value in the file clears the field.
  EXPECT_EQ(Campi(rigaPiva), (std::vector<QString>{"", "222", "333"}));
}

TEST_F(ImportaClientiTest, NumeroErratoNienteScrittoConNo) {
  ASSERT_GT(rigaNumero, 0);
  p.NomeFileDati = File("n.csv", QByteArray("h\r\n1;A;5\r\n2;B;cinque\r\n"));
  // Answers are prepared before the run, because the question is asked while Esegui is working.
  porta().Rispondi(2);  // No to "continuo"
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}, {rigaNumero, 3}}), 3);
  // The record 1;A;5 is good and comes first, yet it is not stored either: a No cancels the whole
  // import, not just the record with the wrong number.
  EXPECT_TRUE(Campi(rigaNome).empty());
  bool chiesto = false;
  for (const QString& t : porta().testiMostrati())
    chiesto = chiesto || t.contains(QStringLiteral("Errore nei dati numerici (campo ") +
                                    QString::number(rigaNumero));
  EXPECT_TRUE(chiesto) << porta().testiMostrati().join(" | ").toStdString();
}

TEST_F(ImportaClientiTest, NumeroErratoConSiCampoVuotoEIlRestoImportato) {
  ASSERT_GT(rigaNumero, 0);
  p.NomeFileDati = File("n.csv", QByteArray("h\r\n1;A;5\r\n2;B;cinque\r\n3;C;zero\r\n"));
  porta().Rispondi(1);  // Si once: the next bad values are taken as blank without asking
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}, {rigaNumero, 3}}), 4);
  // A record with a wrong number is still added with its other fields. The words "cinque" and
  // "zero" both leave the number blank, which is not the same as storing 0.
  EXPECT_EQ(Campi(rigaNome), (std::vector<QString>{"A", "B", "C"}));
  const std::vector<QString> numeri = Campi(rigaNumero);
  ASSERT_EQ(numeri.size(), 3u);
  EXPECT_FALSE(numeri[0].isEmpty());
  EXPECT_EQ(numeri[1], QString());
  EXPECT_EQ(numeri[2], QString());
}

TEST_F(ImportaClientiTest, NoteDellaRigaSoloPerGliElementiAggiunti) {
  // The table maps only fields 1 and 2; with three fields per record the third one supplies the
  // note.
  p.Note = 2;  // "alla fine"
  p.CampiPerRecord = 3;
  p.NomeFileDati = File("note.csv", QByteArray("h\r\n1;A;nota di A\r\n1;B;nota persa\r\n2;C;\r\n"));
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}}), 4);
  Ricarica(a);
  std::vector<QStringList> note;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    note.push_back(LeggiNoteRecord(e->CodiceInt, a));
  ASSERT_EQ(note.size(), 2u);
  // The note is stored after an empty first line. The second record has a key already added, so
  // its note is dropped rather than attached to element 1, and the empty third field of record 2
  // creates no note.
  EXPECT_EQ(note[0], (QStringList{"", "nota di A"}));
  EXPECT_TRUE(note[1].isEmpty());
}

TEST_F(ImportaClientiTest, DataErrataNienteScrittoConNo) {
  if (rigaData == 0) GTEST_SKIP() << "the customers' catalogue has no date field";
  p.NomeFileDati = File("d.csv", QByteArray("h\r\n1;A;01/02/2024\r\n2;B;domani\r\n"));
  // The same rule as for numbers: after a No, the record with the valid date 01/02/2024 is not
  // stored either.
  porta().Rispondi(2);
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}, {rigaData, 3}}), 3);
  EXPECT_TRUE(Campi(rigaNome).empty()) << porta().testiMostrati().join(" | ").toStdString();
}

TEST_F(ImportaClientiTest, FileNonDiTestoNienteImportato) {
  p.NomeFileDati = File("x.xlsx", QByteArray("PK\x03\x04\0\0\0\0", 8));
  // Esegui still expects PreparaImportazione to succeed, so a file of the wrong kind is not an
  // error in the settings: the run shows the message and adds nothing.
  Esegui(Tabella({{rigaCodice, 1}}), 0);
  EXPECT_TRUE(Campi(rigaCodice).empty());
  EXPECT_TRUE(porta().testiMostrati().join(" ").contains(QStringLiteral("non è un file di testo")));
}

TEST_F(ImportaClientiTest, FiltroRigheEIntervallo) {
  p.Filtro = true;
  p.InizianoOk = true;
  // The comparison with the start of the line ignores case, so "cli 1", "Cli 2" and "CLI 3" pass
  // and "XX" does not. The code is not read in this run, and records without a key are not taken
  // as duplicates of one another: all three are added.
  p.Iniziano = QStringLiteral("cli");
  p.NomeFileDati = File("f.csv", QByteArray("h\r\ncli 1;A\r\nXX;B\r\nCli 2;C\r\nCLI 3;D\r\n"));
  Esegui(Tabella({{rigaNome, 2}}), 5);
  EXPECT_EQ(Campi(rigaNome), (std::vector<QString>{"A", "C", "D"}));
}

TEST_F(ImportaClientiTest, IntervalloDiRighe) {
  p.Intervallo = true;
  // The range counts records after the title line has been skipped, and blank lines do not count.
  // Here 2 is 2;B and 3 is 3;C, even though an empty line lies between them.
  p.RigaDa = 2;
  p.RigaA = 3;
  p.NomeFileDati = File("i.csv", QByteArray("h\r\n1;A\r\n2;B\r\n\r\n3;C\r\n4;D\r\n"));
  Esegui(Tabella({{rigaCodice, 1}, {rigaNome, 2}}), 6);
  EXPECT_EQ(Campi(rigaNome), (std::vector<QString>{"B", "C"}));
}

TEST_F(ImportaClientiTest, AnteprimaSoloIPrimiMille) {
  QStringList righe{QStringLiteral("intestazione")};
  for (int k = 1; k <= 5000; ++k)
    righe << QString::number(k) + QStringLiteral(";Nome ") + QString::number(k);
  MotoreImportazione m(a, p, Tabella({{rigaCodice, 1}, {rigaNome, 2}}));
  ASSERT_TRUE(m.PreparaImportazione());
  // The preview works on lines already in memory, so no data file is needed, but the engine must
  // have been prepared. It stops at the limit: of 5000 records the last one returned is number
  // 1000.
  const std::vector<QStringList> v = m.ValoriAnteprima(righe, 1000);
  ASSERT_EQ(v.size(), 1000u);
  EXPECT_EQ(v.front().at(0), QStringLiteral("1"));
  // Each record is indexed by the field's row, and fields that are not read hold an empty string.
  // Index 0 lies before the first field.
  EXPECT_EQ(v.back().at(rigaNome), QStringLiteral("Nome 1000"));
  EXPECT_EQ(v.back().at(rigaPiva), QString());
}

TEST_F(ImportaClientiTest, PosizioniUniteConESenzaSpazio) {
  p.NomeFileDati = File("u.csv", QByteArray("h\r\n1;Mario;x;Rossi\r\n"));
  TabellaCampiImport t = Tabella({{rigaCodice, 1}, {rigaNome, 2}});
  // A position may name several fields: 2 + 4 takes Mario and Rossi, leaves out the x between them
  // and joins the two with a space.
  t.ImpostaCella(ColImpPosizione, rigaNome, QStringLiteral("2 + 4"));
  Esegui(t, 2);
  EXPECT_EQ(Campi(rigaNome), (std::vector<QString>{"Mario Rossi"}));
}

TEST_F(ImportaClientiTest, MoltiplicatoreErratoFermaPrimaDiScrivere) {
  p.Moltiplica = true;
  p.Moltiplicatore = QStringLiteral("abc");
  MotoreImportazione m(a, p, Tabella({{rigaCodice, 1}}));
  // The multiplier is checked even though the table reads only the code, and before any data file
  // is named, so a wrong value stops the import with nothing written.
  EXPECT_FALSE(m.PreparaImportazione());
  EXPECT_TRUE(
      porta().testiMostrati().join(" ").contains(QStringLiteral("Valore numerico errato (abc)")));
}

// --- Parameter file -------------------------------------------------------------------------

TEST_F(ImportaClientiTest, FileParametriRigheEScambioTraModi) {
  p.NomeFileDati = QStringLiteral("dati.csv");
  p.Delimitatore = 3;
  p.Moltiplicatore = QStringLiteral("0,5");
  p.CampoRicerca = -1;
  p.Modo = 0;
  TabellaCampiImport agg = Tabella({{rigaNome, 2}});
  const QStringList righe = RigheParametriImport(p, agg);
  EXPECT_EQ(righe.at(0), QStringLiteral("VersKVD_30.09_2003"));
  EXPECT_EQ(righe.at(1), QString::number(a->Arita));
  EXPECT_EQ(righe.at(2), QStringLiteral("5"));
  EXPECT_EQ(righe.at(3), QStringLiteral("dati.csv"));
  EXPECT_EQ(righe.at(4), QString());               // "solo i nuovi": 0 as an empty line
  EXPECT_EQ(righe.at(7), QStringLiteral("3"));     // delimiter
  EXPECT_EQ(righe.at(11), QStringLiteral("1"));    // skip on
  EXPECT_EQ(righe.at(16), QStringLiteral("0,5"));  // multiplier
  EXPECT_EQ(righe.at(32), QStringLiteral("-1"));   // other key field: none
  EXPECT_EQ(righe.at(63), QStringLiteral("##FineDatiParImp##"));
  // The file has 64 fixed lines, indices 0 to 63 with the marker last, then four lines for each
  // field row, then 31 closing lines that end with the same marker. The reader depends on these
  // positions, so a line added in the middle would shift all that follow.
  EXPECT_EQ(righe.size(), 64 + a->Arita * 4 + 31);
  EXPECT_EQ(righe.last(), QStringLiteral("##FineDatiParImp##"));
  // Cells of row rigaNome: columns 2..5.
  const int base = 64 + (rigaNome - 1) * 4;
  // Row 1 starts at index 64, row 3 at 64 + 2 × 4 = 72. Within a row, base + 1 is the position and
  // base + 3 the read flag.
  EXPECT_EQ(righe.at(base + 1), QStringLiteral("2"));
  EXPECT_EQ(righe.at(base + 3), QStringLiteral("S"));

  // Read in import mode: columns 6 and 7 stay empty.
  ParametriImportazione letti;
  p.Modo = 1;
  TabellaCampiImport imp = InizializzaTabellaCampi(a, 1, 0);
  // A leftover value in a column that the update file does not carry, to show that reading clears
  // it instead of leaving it among the new settings.
  imp.ImpostaCella(ColImpValore, 1, QStringLiteral("vecchio"));
  ASSERT_TRUE(LeggiRigheParametriImport(righe, letti, imp));
  EXPECT_EQ(letti.NomeFileDati, QStringLiteral("dati.csv"));
  EXPECT_EQ(letti.Delimitatore, 3);
  EXPECT_EQ(letti.CampoRicerca, -1);
  EXPECT_EQ(imp.Cella(ColImpPosizione, rigaNome), QStringLiteral("2"));
  EXPECT_EQ(imp.Cella(ColImpValore, 1), QString());
  // Written in import mode, read in update mode: the extra cells are dropped.
  TabellaCampiImport agg2 = InizializzaTabellaCampi(a, 0, 0);
  imp.ImpostaCella(ColImpValore, rigaNome, QStringLiteral("X"));
  // The lines are built from letti before the reader starts filling it, so it can be both source
  // and target.
  ASSERT_TRUE(LeggiRigheParametriImport(RigheParametriImport(letti, imp), letti, agg2));
  EXPECT_EQ(agg2.Cella(ColImpPosizione, rigaNome), QStringLiteral("2"));
  EXPECT_EQ(agg2.righe[std::size_t(rigaNome)].size(), 6);
}

// --- Articles: prices and METEL -------------------------------------------------------------

TEST_F(ImportaClientiTest, PrezziPulitiMoltiplicatiEDivisi) {
  RecArchivio* art = ArchivioArticoli;
  const int rigaPrezzo = NumCampoAttivo(art, 6);
  const int rigaCod = NumCampoAttivo(art, 1);
  ASSERT_GT(rigaPrezzo, 0);
  ParametriImportazione q;
  q.Formato = 1;  // fixed width: price at 1..10, divisor at 11..12
  q.PulisciPrezzi = true;
  q.Moltiplica = true;
  q.Moltiplicatore = QStringLiteral("2");
  q.Dividi = true;
  q.DivisorePosizione = QStringLiteral("11");
  q.DivisoreLunghezza = QStringLiteral("2");
  TabellaCampiImport t = InizializzaTabellaCampi(art, 1, 1);
  for (int r = 1; r < t.Righe(); ++r) t.ImpostaCella(ColImpLeggi, r, QStringLiteral("N"));
  t.ImpostaCella(ColImpLeggi, rigaPrezzo, QStringLiteral("S"));
  t.ImpostaCella(ColImpPosizione, rigaPrezzo, QStringLiteral("1"));
  t.ImpostaCella(ColImpLunghezza, rigaPrezzo, QStringLiteral("10"));
  MotoreImportazione m(art, q, t);
  ASSERT_TRUE(m.PreparaImportazione());
  // The expected text is formatted with the field's own ARRNM, so the comparison follows the
  // settings of that field.
  const int arrnm = art->DatiCampi[std::size_t(rigaPrezzo)].ARRNM;
  // Each record is padded so that the price takes exactly ten characters: "€ 12,50" has seven and
  // needs three spaces, "EUR 12,50" has nine and needs one. Positions count characters, not bytes,
  // so the € sign is one position.
  struct Caso {
    const char* riga;
    double atteso;
  };
  // (12,50 × 2) / 4 = 6,25; a divisor below 1 leaves the value undivided.
  for (const Caso& c : {Caso{"€ 12,50   04", 6.25}, Caso{"EUR 12,50 00", 25.0}}) {
    SCOPED_TRACE(c.riga);
    // The record must be set before a value is extracted, since EstraiValoreCampo works on the
    // current record.
    m.ImpostaRecord(QString::fromUtf8(c.riga));
    EXPECT_EQ(m.EstraiValoreCampo(rigaPrezzo, 1, false), FormattaNumero(arrnm, true, c.atteso));
  }
  (void)rigaCod;
}

TEST_F(ImportaClientiTest, MetelSoloSuArticoli) {
  ParametriImportazione q;
  TabellaCampiImport t = InizializzaTabellaCampi(a, 1, 0);
  // On another registry the preset is refused and its flag stays off.
  EXPECT_FALSE(ImpostaListinoMetel(a, q, t));
  EXPECT_FALSE(q.Metel);
  RecArchivio* art = ArchivioArticoli;
  TabellaCampiImport ta = InizializzaTabellaCampi(art, 1, 0);
  // The table was built for delimited files; the preset turns both settings and table to fixed
  // width. The description at 33 with length 43 covers characters 33 to 75, and a multiplier of
  // 0.01 would bring 1250 to 12,50.
  ASSERT_TRUE(ImpostaListinoMetel(art, q, ta));
  EXPECT_EQ(q.Formato, 1);
  EXPECT_EQ(q.RigheDaSaltare, 1);
  EXPECT_EQ(q.Moltiplicatore, QStringLiteral("0.01"));
  const int desc = NumCampoAttivo(art, 3);
  EXPECT_EQ(ta.Cella(ColImpPosizione, desc), QStringLiteral("33"));
  EXPECT_EQ(ta.Cella(ColImpLunghezza, desc), QStringLiteral("43"));
  EXPECT_EQ(ta.Cella(ColImpLeggi, desc), QStringLiteral("S"));
  const int iva = NumCampoAttivo(art, 5);
  // NumCampoAttivo can give 0 for a field not in use, and row 0 holds the titles, so the cell is
  // checked only when the field has a row.
  if (iva > 0) EXPECT_EQ(ta.Cella(ColImpValore, iva), QStringLiteral("22"));
}

}  // namespace
}  // namespace qo::test
