// What the summary hands on from its list: the Filconad summary file (each record checked
// against a line written by hand from the record's table), the electronic files gathered for
// the accountant's export with its warnings, and the document list for the summary export.

#include "document_summaries/summary_exports.h"
#include "../document_book_helpers.h"
#include "../store_test_support.h"
#include "document_output/filconad_settings.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_rows.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/phase_record.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "support/full_disk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace qo {
namespace {

// The fixed parts of a record, written from the table: four empty VAT blocks and the last one.
const QString BloccoVuoto = QStringLiteral("0000000000000") + QStringLiteral("000") +
                            QStringLiteral("     ") + QStringLiteral("0000000000000");

Rec_TestFatt2v Testata(int numero, const QString& nomeDoc) {
  Rec_TestFatt2v t;
  t.NUM_FATT = numero;
  t.NomeDoc = nomeDoc;
  t.DGG = 5;
  t.DMM = 3;
  t.DAA = 2024;
  t.RISPOSTE3[6] = QStringLiteral("PV01");
  t.TOTALI_IMP[1] = 100;
  t.ALQ_IVA[1] = 22;
  t.TOT_FATTURA = 122;
  return t;
}

std::vector<const RigaRiepilogo*> Puntatori(const std::vector<RigaRiepilogo>& righe) {
  std::vector<const RigaRiepilogo*> p;
  for (const RigaRiepilogo& r : righe) p.push_back(&r);
  return p;
}

SchemaColonneRiep SchemaFatture() {
  SchemaColonneRiep c;
  c.Tipo = TipoDocFattura;
  return c;
}

class RiepilogoFilconadTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    NumeroAlfanumerico = false;
    CodiceFornitoreGdo = QStringLiteral("12345|999");
  }
};

TEST_F(RiepilogoFilconadTest, IlRecordSegueLaTabellaCarattereperCarattere) {
  Rec_TestFatt2v t = Testata(42, QStringLiteral("Fattura"));
  t.TOTALI_IMP[2] = 50.5;
  t.ALQ_IVA[2] = 10;
  t.TOT_FATTURA = 177.55;
  QStringList righe;
  ScriviRecordFilconad(t, righe);
  ASSERT_EQ(righe.size(), 1);
  const QString atteso =
      QStringLiteral("            12345")    // 1, 17: supplier code
      + QStringLiteral("             PV01")  // 18, 17: field 6
      + QStringLiteral("FA")                 // 35, 2
      + QStringLiteral("0000042")            // 37, 7: NUM_FATT
      + QStringLiteral("               ")    // 44, 15: no alphanumeric number
      + QStringLiteral("20240305")           // 59, 8: date
      + QStringLiteral("0000000017755")      // 67, 13: total
      // 80, 34: 100,00 at 22%: 22,00
      + QStringLiteral("0000000010000") + QStringLiteral("220") + QStringLiteral("     ") +
      QStringLiteral("0000000002200")
      // 114, 34: 50,50 at 10%: 5,05
      + QStringLiteral("0000000005050") + QStringLiteral("100") + QStringLiteral("     ") +
      QStringLiteral("0000000000505") + BloccoVuoto + BloccoVuoto  // 148 and 182: free lines
      + BloccoVuoto;                                               // 216: always empty
  EXPECT_EQ(atteso.size(), 249);
  EXPECT_EQ(righe[0], atteso);
}

TEST_F(RiepilogoFilconadTest, TipoDocumentoCodiciENumeroAlfanumerico) {
  struct Caso {
    const char* nome;
    const char* nomeDoc;
    bool notaCredito;
    bool piuCodici;
    bool alfanumerico;
    // Expected text at a 1-based position.
    int posizione;
    const char* atteso;
  };
  const Caso casi[] = {
      {"fattura", "Fattura", false, false, false, 35, "FA"},
      {"nota di credito", "Nota di credito", true, false, false, 35, "NC"},
      {"nota di debito in minuscolo, marcata nota di credito", "nota di debito", true, false, false,
       35, "ND"},
      {"DEBITO in maiuscolo", "NOTA DEBITO", false, false, false, 35, "ND"},
      {"Debito misto", "Nota di Debito", false, false, false, 35, "ND"},
      {"codice fornitore dalle impostazioni (primo campo)", "Fattura", false, false, false, 1,
       "            12345"},
      {"più codici fornitori: il dato aggiuntivo 28", "Fattura", false, true, false, 1,
       "             C-77"},
      {"numerazione alfanumerica: a sinistra", "Fattura", false, false, true, 44,
       "42/A           "},
      {"senza numerazione alfanumerica: spazi", "Fattura", false, false, false, 44,
       "               "},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Rec_TestFatt2v t = Testata(42, QString::fromUtf8(c.nomeDoc));
    t.NotaCreditoOk = c.notaCredito;
    t.ALFN_FATT2 = QStringLiteral("42/A");
    t.RISPOSTE3[28] = QStringLiteral("C-77|COOP");
    PiuCodiciFornitoreOk = c.piuCodici;
    NumeroAlfanumerico = c.alfanumerico;
    QStringList righe;
    ScriviRecordFilconad(t, righe);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].size(), 249);
    const QString atteso = QString::fromUtf8(c.atteso);
    EXPECT_EQ(righe[0].mid(c.posizione - 1, atteso.size()), atteso);
  }
}

TEST_F(RiepilogoFilconadTest, IlNomeDelFileVieneDallaDataDiLavoro) {
  UltimaCartellaUscitaDoc = Percorso(QStringLiteral("Uscita"));
  GiornoLavoro = 7;
  MeseLavoro = 1;
  AnnoLavoro = 2025;
  EXPECT_EQ(NomeFileFilconadRiepilogo(),
            Percorso(QStringLiteral("Uscita/FILCONAD-2025-01-07.txt")));
}

// The export on documents saved through the store, listed as the summary lists them.
class EsportaFilconadTest : public RiepilogoFilconadTest {
 protected:
  void SetUp() override {
    RiepilogoFilconadTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(Percorso(QStringLiteral("Uscita"))));
    UltimaCartellaUscitaDoc = Percorso(QStringLiteral("Uscita"));
    CreaArchivioVuoto(test::DocArchivio());
    // Document 1: one VAT rate; document 2: three; document 3 the user's own delivery point
    // with an accented name (the file is Windows-1252).
    Rec_TestFatt2v t1 = Testata(1, QStringLiteral("Fattura"));
    Rec_TestFatt2v t2 = Testata(2, QStringLiteral("Fattura"));
    t2.TOTALI_IMP[2] = 50;
    t2.ALQ_IVA[2] = 10;
    t2.TOTALI_IMP[3] = 20;
    t2.ALQ_IVA[3] = 4;
    t2.TOT_FATTURA = 122 + 55 + 20.8;
    Rec_TestFatt2v t3 = Testata(3, QStringLiteral("Nota di Debito"));
    t3.NotaCreditoOk = true;
    t3.RISPOSTE3[6] = QStringLiteral("Città");
    for (Rec_TestFatt2v* t : {&t1, &t2, &t3}) Salva(*t);
    // The summary with one row per VAT rate: document 2 on three rows.
    for (Rec_TestFatt2v* t : {&t1, &t2, &t3})
      AccodaRigheDocumento(RigaDaTestata(*t, t->NUM_FATT, 2024, 0), *t, true, righe_);
    ASSERT_EQ(righe_.size(), 5u);
  }

  void Salva(const Rec_TestFatt2v& t) {
    Documento doc;
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Numero = t.NUM_FATT;
    doc.Chiave = ChiaveDocAzzerata();
    doc.Chiave.REC.NOMECLIFATT = 101;
    doc.Testata = TestataDocNuova();
    Rec_TestFatt2v& h = doc.Testata.REC;
    const Rec_TestFatt2v nuova = h;
    h = t;
    h.NOMECLIFATT = 101;
    h.Listino = nuova.Listino;
    ASSERT_TRUE(ScriviDocumento(doc, false, false));
    ASSERT_EQ(doc.Numero, t.NUM_FATT);
  }

  QString NomeFile() const { return Percorso(QStringLiteral("Uscita/FILCONAD-2024-06-15.txt")); }

  QByteArray LeggiFile() const {
    QFile f(NomeFile());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  std::vector<RigaRiepilogo> righe_;
};

// A record of the file read back field by field from the record's table (1-based position,
// width).
struct BloccoIvaLetto {
  QByteArray imponibile, aliquota, spazi, imposta;
  bool operator==(const BloccoIvaLetto&) const = default;
};
struct RecordFilconadLetto {
  QByteArray fornitore, dato6, tipo, numero, alfanumerico, data, totale;
  BloccoIvaLetto iva[5];
};
RecordFilconadLetto LeggiRecordFilconad(const QByteArray& linea) {
  const auto campo = [&linea](int posizione, int larghezza) {
    return linea.mid(posizione - 1, larghezza);
  };
  RecordFilconadLetto r;
  r.fornitore = campo(1, 17);
  r.dato6 = campo(18, 17);
  r.tipo = campo(35, 2);
  r.numero = campo(37, 7);
  r.alfanumerico = campo(44, 15);
  r.data = campo(59, 8);
  r.totale = campo(67, 13);
  const int inizi[5] = {80, 114, 148, 182, 216};
  for (int i = 0; i < 5; ++i)
    r.iva[i] = {campo(inizi[i], 13), campo(inizi[i] + 13, 3), campo(inizi[i] + 16, 5),
                campo(inizi[i] + 21, 13)};
  return r;
}

TEST_F(EsportaFilconadTest, UnRecordPerDocumentoConCrLfEWindows1252) {
  porta().Rispondi(RispostaSi);
  EsportaRiepilogoFilconad(SchemaFatture(), Puntatori(righe_));
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 2) << testi.join(u'\n').toStdString();
  EXPECT_EQ(testi[0], QStringLiteral("Confermi esportazione Riepilogo su Filconad \"") +
                          NomeFile() + QStringLiteral("\""));
  EXPECT_EQ(testi[1], QStringLiteral("Fine scrittura su file"));

  const QByteArray dati = LeggiFile();
  const QList<QByteArray> linee = dati.split('\n');
  // Five rows, three documents: three records, each 249 bytes and CR LF, and nothing after
  // the last line end. Document 2, listed on three rows (one per VAT rate), is one record.
  ASSERT_EQ(linee.size(), 4);
  EXPECT_TRUE(linee[3].isEmpty());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(linee[i].size(), 250);
    EXPECT_EQ(linee[i].back(), '\r');
  }
  const BloccoIvaLetto vuoto{"0000000000000", "000", "     ", "0000000000000"};

  // Document 1: 100,00 at 22%, total 122,00, dated 5 March 2024.
  const RecordFilconadLetto r1 = LeggiRecordFilconad(linee[0]);
  EXPECT_EQ(r1.fornitore, "            12345");
  EXPECT_EQ(r1.dato6, "             PV01");
  EXPECT_EQ(r1.tipo, "FA");
  EXPECT_EQ(r1.numero, "0000001");
  EXPECT_EQ(r1.alfanumerico, "               ");
  EXPECT_EQ(r1.data, "20240305");
  EXPECT_EQ(r1.totale, "0000000012200");
  EXPECT_EQ(r1.iva[0], (BloccoIvaLetto{"0000000010000", "220", "     ", "0000000002200"}));
  for (int i = 1; i < 5; ++i) EXPECT_EQ(r1.iva[i], vuoto) << i;

  // Document 2: 100,00 at 22%, 50,00 at 10%, 20,00 at 4%; total 197,80.
  const RecordFilconadLetto r2 = LeggiRecordFilconad(linee[1]);
  EXPECT_EQ(r2.numero, "0000002");
  EXPECT_EQ(r2.totale, "0000000019780");
  EXPECT_EQ(r2.iva[0], (BloccoIvaLetto{"0000000010000", "220", "     ", "0000000002200"}));
  EXPECT_EQ(r2.iva[1], (BloccoIvaLetto{"0000000005000", "100", "     ", "0000000000500"}));
  EXPECT_EQ(r2.iva[2], (BloccoIvaLetto{"0000000002000", "040", "     ", "0000000000080"}));
  EXPECT_EQ(r2.iva[3], vuoto);
  EXPECT_EQ(r2.iva[4], vuoto);

  // Document 3: a debit note marked as a credit note is "ND"; "Città" in Windows-1252 (à is
  // the byte 0xE0).
  const RecordFilconadLetto r3 = LeggiRecordFilconad(linee[2]);
  EXPECT_EQ(r3.numero, "0000003");
  EXPECT_EQ(r3.tipo, "ND");
  EXPECT_EQ(r3.dato6, QByteArray("            Citt\xE0", 17));
}

TEST_F(EsportaFilconadTest, DocumentoCancellatoSenzaRecordEDocumentoCorrenteRipristinato) {
  // Document 3 cancelled by another station after the list was made.
  test::ScriviChiaveLibro(test::DocArchivio(), 3, ChiaveDocAzzerata());
  // The caller's current document, a delivery note of series B: set only to check that the
  // export leaves it and the current series alone.
  TipoDocAttivo = 2;
  ImpostaBollettario(1);
  TipoDocAttivo = 1;
  ImpostaBollettario(2);
  TipoDocAttivo = 2;
  AnnoDocAttivo = 2023;
  NumDocAttivo = 7;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("In modifica");
  porta().Rispondi(RispostaSi);
  EsportaRiepilogoFilconad(SchemaFatture(), Puntatori(righe_));
  EXPECT_EQ(porta().testiMostrati().size(), 2) << porta().testiMostrati().join(u'\n').toStdString();
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Fine scrittura su file"));
  const QList<QByteArray> linee = LeggiFile().split('\n');
  ASSERT_EQ(linee.size(), 3);
  for (int i = 0; i < 2; ++i) EXPECT_NE(linee[i].mid(36, 7), "0000003");
  EXPECT_EQ(TipoDocAttivo, 2);
  EXPECT_EQ(AnnoDocAttivo, 2023);
  EXPECT_EQ(NumDocAttivo, 7);
  EXPECT_EQ(BollettarioCorrente(), 1);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("In modifica"));
  TipoDocAttivo = 1;
  EXPECT_EQ(BollettarioCorrente(), 2);
}

TEST_F(EsportaFilconadTest, RispostaNoNonScriveNulla) {
  porta().Rispondi(RispostaNo);
  EsportaRiepilogoFilconad(SchemaFatture(), Puntatori(righe_));
  EXPECT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_FALSE(QFile::exists(NomeFile()));
}

TEST_F(EsportaFilconadTest, RigheSenzaNumeroODataSonoSaltate) {
  std::vector<RigaRiepilogo> righe = {righe_[0], righe_[4]};
  righe[0].Numero = 0;                                      // no "Progr."
  righe[1].Giorno = righe[1].Mese = righe[1].AnnoData = 0;  // no date
  porta().Rispondi(RispostaSi);
  EsportaRiepilogoFilconad(SchemaFatture(), Puntatori(righe));
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Fine scrittura su file"));
  EXPECT_TRUE(LeggiFile().isEmpty());
}

TEST_F(EsportaFilconadTest, FileNonCreabileDopoTreTentativi) {
  // The output folder lies under a file: the file cannot be created.
  QFile ostacolo(Percorso(QStringLiteral("ostacolo")));
  ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
  ostacolo.close();
  UltimaCartellaUscitaDoc = Percorso(QStringLiteral("ostacolo/Uscita"));
  porta().Rispondi(RispostaSi);
  EsportaRiepilogoFilconad(SchemaFatture(), Puntatori(righe_));
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 2);
  EXPECT_EQ(testi[1], QStringLiteral("Errore: Scrittura su ") +
                          Percorso(QStringLiteral("ostacolo/Uscita/FILCONAD-2024-06-15.txt")));
}

TEST_F(EsportaFilconadTest, DiscoPienoSegnalatoSenzaFineScrittura) {
  // Room for the empty file, not for the three records.
  const test::DiscoPieno pieno(600);
  porta().Rispondi(RispostaSi);
  EsportaRiepilogoFilconad(SchemaFatture(), Puntatori(righe_));
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 2) << testi.join(u'\n').toStdString();
  EXPECT_TRUE(testi[1].startsWith(QStringLiteral("Errore: Scrittura su ") + NomeFile() +
                                  QStringLiteral(" non riuscita")))
      << testi[1].toStdString();
  EXPECT_FALSE(testi.contains(QStringLiteral("Fine scrittura su file")));
  // Never a file cut short, nor an empty one under the name.
  EXPECT_FALSE(QFile::exists(NomeFile()));
}

// --- The export for the accountant.

class EsportaCommercialistaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirFattureElettroniche = Percorso(QStringLiteral("FE"));
    ASSERT_TRUE(QDir().mkpath(CartellaAnnoFE(2024)));
    for (const char* nome : {"IT01234567890_00001.xml.p7m", "IT01234567890_00002.xml"}) {
      QFile f(PercorsoInCartellaAnno(QString::fromLatin1(nome)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }

  static QString PercorsoInCartellaAnno(const QString& nome) {
    return CartellaAnnoFE(2024) + QLatin1Char('/') + nome;
  }

  static RigaRiepilogo Riga(int numero, int serie, const char* nome, const char* conservare,
                            const char* elettronico) {
    RigaRiepilogo r;
    r.Numero = numero;
    r.Anno = 2024;
    r.Bollettario = serie;
    r.Giorno = 10;
    r.Mese = 2;
    r.AnnoData = 2024;
    r.Nome = QString::fromUtf8(nome);
    r.FileConservare = QString::fromUtf8(conservare);
    r.FileElettronico = QString::fromUtf8(elettronico);
    return r;
  }
};

TEST_F(EsportaCommercialistaTest, ListeDeiFileTrovatiEMancanti) {
  const std::vector<RigaRiepilogo> righe = {
      // The file to preserve first.
      Riga(1, 0, "Rossi | Figli", " IT01234567890_00001.xml.p7m ", "IT01234567890_00001.xml"),
      // The same document on a second row (one row per VAT rate): once.
      Riga(1, 0, "Rossi | Figli", " IT01234567890_00001.xml.p7m ", "IT01234567890_00001.xml"),
      // No file to preserve: the electronic document.
      Riga(2, 1, "Bianchi", "", "IT01234567890_00002.xml"),
      // Not found when the summary loaded.
      Riga(3, 0, "Verdi", TestoFileNonTrovato, ""),
      // No file at all.
      Riga(14, 0, "Neri", "", ""),
      // A row with no document.
      Riga(0, 0, "", "", ""),
  };
  const FileCommercialista f = RaccogliFileCommercialista(SchemaFatture(), Puntatori(righe));
  EXPECT_EQ(f.trovati, 2);
  EXPECT_EQ(f.numeri, QStringLiteral("1|2|"));
  EXPECT_EQ(f.date, QStringLiteral("10/02/2024|10/02/2024|"));
  EXPECT_EQ(f.nomi, QStringLiteral("Rossi   Figli|Bianchi|"));
  // Whole paths: a summary over several years lists files of several year folders.
  const QString cartella = CartellaAnnoFE(2024);
  EXPECT_EQ(f.files, PercorsoInCartella(cartella, QStringLiteral("IT01234567890_00001.xml.p7m")) +
                         QLatin1Char('|') +
                         PercorsoInCartella(cartella, QStringLiteral("IT01234567890_00002.xml")) +
                         QLatin1Char('|'));
  EXPECT_EQ(f.serie, QStringLiteral("A|B|"));
  EXPECT_EQ(f.prefissi, QStringLiteral("2024-A-00001-|2024-B-00002-|"));
  EXPECT_EQ(f.mancanti, (QStringList{QStringLiteral("3"), QStringLiteral("14")}));
}

// "Anteprima F.E.": the row's file as "xml", else as "xml.p7m", else as the row names it.
TEST_F(EsportaCommercialistaTest, AnteprimaTrovaIlFileXmlOFirmato) {
  const QString cartella = CartellaAnnoFE(2024);
  struct Caso {
    const char* elettronico;
    QString atteso;
  };
  const Caso casi[] = {
      {"IT01234567890_00002.xml",
       PercorsoInCartella(cartella, QStringLiteral("IT01234567890_00002.xml"))},
      // Only the signed file is there.
      {"IT01234567890_00001",
       PercorsoInCartella(cartella, QStringLiteral("IT01234567890_00001.xml.p7m"))},
      {"IT01234567890_00001.xml.p7m",
       PercorsoInCartella(cartella, QStringLiteral("IT01234567890_00001.xml.p7m"))},
      // Neither: the name as the row holds it.
      {"IT01234567890_00009.txt",
       PercorsoInCartella(cartella, QStringLiteral("IT01234567890_00009.txt"))},
      {"", QString()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.elettronico);
    EXPECT_EQ(PercorsoFileFERiga(SchemaFatture(), Riga(1, 0, "Rossi", "", c.elettronico)),
              c.atteso);
  }
}

TEST_F(EsportaCommercialistaTest, AvvisiDeiFileMancanti) {
  struct Caso {
    const char* nome;
    std::vector<RigaRiepilogo> righe;
    QStringList attesi;
  };
  const Caso casi[] = {
      {"tutti mancanti",
       {Riga(3, 0, "Verdi", "", ""), Riga(4, 0, "Neri", "", "manca.xml")},
       {QStringLiteral("Attenzione: Non sono stati trovati i file relativi ai seguenti "
                       "documenti: 3 - 4"),
        QStringLiteral("Non è stato trovato alcun file")}},
      {"uno solo, mancante",
       {Riga(7, 0, "Verdi", "", "")},
       {QStringLiteral("Attenzione: Non è stato trovato il file relativo al seguente "
                       "documento: 7"),
        QStringLiteral("Non è stato trovato alcun file")}},
      {"nessuna riga", {}, {QStringLiteral("Non è stato trovato alcun file")}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    EsportaPerCommercialista(SchemaFatture(), Puntatori(c.righe), TipoDocFattura, 1,
                             QStringLiteral("FE-Emesse-A-15-06-2024"));
    EXPECT_EQ(porta().testiMostrati(), c.attesi);
  }
}

// --- The document list for the summary export.

class EsportaListaTest : public test::AmbienteTest {};

TEST_F(EsportaListaTest, LaListaSegueLOrdineDelleRigheConIlTitolo) {
  std::vector<RigaRiepilogo> righe(4);
  const int dati[][3] = {{12, 1, 2024}, {3, 0, 2023}, {0, 0, 2024}, {5, 2, 2024}};
  for (std::size_t i = 0; i < righe.size(); ++i) {
    righe[i].Numero = dati[i][0];
    righe[i].Bollettario = dati[i][1];
    righe[i].Anno = dati[i][2];
    righe[i].Giorno = 1;
    righe[i].Mese = 1;
    righe[i].AnnoData = dati[i][2];
  }
  // The caption starts with the working date when dates are printed.
  StampaDataOggiOk = true;
  DataPcOk = true;
  ImpostaOrologioPc([] { return QDateTime(QDate(2024, 6, 15), QTime(9, 0)); });
  std::vector<std::tuple<int, int, int>> ricevuti;
  QString titoloRicevuto;
  int tipoRicevuto = 0;
  ServiziRiepiloghi().ApriEsportaRiepilogo = [&](int tipo, const ElemElencoDoc* lista,
                                                 const QString& titolo) {
    tipoRicevuto = tipo;
    for (const ElemElencoDoc* e = lista; e; e = e->Succ)
      ricevuti.emplace_back(e->NumDoc, e->Bollettario, e->Anno);
    titoloRicevuto = titolo;
  };
  EsportaListaDocumenti(SchemaFatture(), Puntatori(righe), TipoDocDdt,
                        QStringLiteral("Riepilogo Fatture"));
  // The summary's own type goes with the list.
  EXPECT_EQ(tipoRicevuto, TipoDocDdt);
  // The row with no number is left out; the rest in row order.
  EXPECT_EQ(ricevuti,
            (std::vector<std::tuple<int, int, int>>{{12, 1, 2024}, {3, 0, 2023}, {5, 2, 2024}}));
  ImpostaOrologioPc({});
  EXPECT_EQ(titoloRicevuto, QStringLiteral("[15/06/2024] Riepilogo Fatture"));
  EXPECT_TRUE(porta().messaggi.empty());
}

}  // namespace
}  // namespace qo
