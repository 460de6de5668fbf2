// The document export list: a document written and read back gives every listed header field,
// the e-invoice data and the rows; the lines are stored through the permutation; the
// counterpart is checked on reading (the same, found again by VAT number, new, or not looked
// at); a document without rows; the off-line copy and its failure.

#include "../documents/test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/export_lists.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/values/preset_values.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Gives the tests a registry with two counterparts and an empty document, number 7 of 2024, which
// each test fills as it needs. The registry is reached in two ways: passed to the read and write
// calls, and through the global ArchivioClienti.
class ListaDocTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    doc_.Tipo = TipoDocFattura;
    doc_.Anno = 2024;
    doc_.Numero = 7;
    // Codes follow the order of insertion: Rossi Mario is 1, Bianchi Srl is 2. The table of
    // counterpart cases depends on both the codes and the VAT numbers given here.
    clienti_.Aggiungi({{1, "Rossi Mario"}, {3, "Via Po 2"}, {9, "01234567897"}, {10, "RSSMRA80A01H501U"}});
    clienti_.Aggiungi({{1, "Bianchi Srl"}, {9, "11111111111"}});
    ArchivioClienti = &clienti_.a;
  }
  void TearDown() override {
    // The global points into a member of this fixture, which is destroyed after each test, so it
    // must not keep that address.
    ArchivioClienti = nullptr;
    AmbienteTest::TearDown();
  }

  // A header with every listed field set to a value of its own.
  static Rec_TestFatt2v TestataPiena() {
    Rec_TestFatt2v t;
    t.DestFattNom1 = QStringLiteral("Rossi Mario");
    t.DestFattNom2 = QStringLiteral("Ufficio acquisti");
    t.DestMercNom = QStringLiteral("Magazzino");
    t.DestFattInd = QStringLiteral("Via Po 2");
    t.DestFattCit = QStringLiteral("Torino");
    t.DestMercInd = QStringLiteral("Via Dora 3");
    t.DestMercCit = QStringLiteral("Moncalieri");
    t.NUM_FATT = 15;
    t.NomeDoc = QStringLiteral("Fattura");
    t.NumDoc = 7;
    t.DGG = 10; t.DMM = 3; t.DAA = 2024;
    t.IncG = 11; t.IncM = 4; t.IncA = 2024;
    t.TipoIncasso = QStringLiteral("Bonifico 30 gg");
    t.ImpIncasso = 12.5;
    t.SPEBOLLI = 2;
    t.SPEVARIE = 3.25;
    t.TrasportoDoc = 15;
    t.TotTrasportoDoc = 14.5f;
    t.ScontoPerc1 = 2.5;
    t.ScontoForf3 = 1.75;
    t.IVAVARIE = 22;
    t.IVATRASP = 10;
    t.SCONTO2PERC = 3;
    t.SCONTO3PERC = 4;
    for (std::size_t i = 1; i <= NumLineeIvaDoc; ++i) {
      t.TOTALI_IMP[i] = 100.0 * static_cast<double>(i) + 0.25;
      t.ALQ_IVA[i] = 4.0 * static_cast<double>(i);
    }
    t.TOT_IMPONIBILE = 1001;
    t.TOT_NON_SOGG = 5.5;
    t.TOT_IMPOSTA = 220.22;
    t.TOT_SCONTOF = 7.75;
    // Nine significant digits: a writer that kept six, a common default for numbers turned into
    // text, would bring back a different total.
    t.TOT_FATTURA = 1234567.89;
    t.TotaleMerce = 999.5;
    for (std::size_t i = 1; i <= NumDomandeDoc; ++i) {
      t.DOMANDE3[i] = QStringLiteral("Domanda %1").arg(i);
      t.RISPOSTE3[i] = QStringLiteral("Risposta %1").arg(i);
    }
    t.NOMECLIFATT = 1;
    t.COPASC9 = 12;
    t.ALFN_FATT2 = QStringLiteral("15/E");
    t.CodCli1 = 1; t.CodCli2 = 2; t.CodCli3 = 3;
    t.Prov = QStringLiteral("TO");
    t.Cap = QStringLiteral("10100");
    t.Zona = QStringLiteral("Nord");
    t.NuovoCli = true;
    t.Listino = 2;
    t.StampatoDoc3 = 9;
    t.TrasfIncass = true;
    t.ScaricatoMag = 15;
    t.NotaCreditoOk = true;
    t.PercRitAcc = 20;
    t.TotaleRitAcc = 200;
    t.PercContrb3 = -4;
    t.TotaleContrb = 40;
    t.TotalePeso = 12.125;
    t.TipoDocForn2 = 11;
    t.RgG = 12; t.RgM = 3; t.RgA = 2024;
    t.CpG = 1; t.CpM = 2; t.CpA = 2024;
    t.PartitaIva = QStringLiteral("01234567897");
    t.CodiceFisc = QStringLiteral("RSSMRA80A01H501U");
    t.TpIvaPerCassa = 1;
    t.TpBloccaTot = 1;
    t.FatturaPaOk = true;
    t.TotaleAcconti = 50;
    t.IvaContrb3 = 22;
    t.TipoLavDoc = 3;
    t.NumFaseDoc = 2;
    t.FaseDocFineOk = true;
    t.sRegPnotaDoc2 = QStringLiteral("1|2|");
    t.sScadDoc = QStringLiteral("001|10/04/2024|610,00|");
    t.TotaleOmaggio = 8.5;
    t.ScontoPercAgg = 1.5;
    t.SplitPaymentOk = true;
    t.nf_Xml = QStringLiteral("IT01234567890_00015.xml");
    t.PercImpRit = 50;
    t.StatoFE = 3;
    t.sVuotiDoc = QStringLiteral("V1|");
    t.TpContributi_123 = 2;
    // Fifteen significant digits, the most demanding value of the header for the conversion to
    // text and back.
    t.DataUltmMod = 45361.6234567891;
    t.sFattutaPa = QStringLiteral("$1~TD01~EUR~dati~");
    return t;
  }

  // Only the code, quantity and price differ between rows; the description is built from the code
  // and the rest is fixed. The node is allocated here and handed to the document's row list, so it
  // is not deleted in this method.
  void AggiungiRiga(const char* codice, double quantita, double prezzo) {
    auto* a = new ARTC;
    Rec_DettFatt2v& r = a->REC;
    r.CodArt = QString::fromUtf8(codice);
    r.DSCR = QStringLiteral("Descrizione di ") + r.CodArt;
    r.UM3 = QStringLiteral("PZ");
    r.PRZ = prezzo;
    r.QTA1 = quantita;
    r.Ncolli = 2;
    r.CstUlt = 3.5;
    r.IVA3 = 22;
    r.SC1 = 10;
    r.SC2 = 5;
    r.SC_3 = 2;
    r.CodProd1 = 1; r.CodProd2 = 2; r.CodProd3 = 3; r.CodProd0 = 4;
    r.nRecDbase = -6;
    r.Numero = 3; r.Larghezza = 1.5; r.Altezza3 = 2.5; r.Profondita = 0.75;
    for (std::size_t i = 1; i <= NumColonneAggDoc; ++i) r.ColAgg2[i] = QStringLiteral("C%1").arg(i);
    AccodaRiga(doc_.Righe, a);
  }

  // The number is padded to six digits, giving 000007 for document 7. The off-line copy test
  // expects the same file name in its own folder.
  QString File() const { return Percorso(QStringLiteral("FT_A_2024_000007.ED1")); }

  test::RegistroProva clienti_{AClienti7, {{1, 40}, {2, 40}, {3, 40}, {9, 16}, {10, 16}}};
  Documento doc_;
};

// Writes a full document, checks where some lines fall in the file, then reads it into a second
// document and compares header and rows whole. A field newly added to the header is covered only
// once TestataPiena gives it a value unlike its default.
TEST_F(ListaDocTest, ScrittaERilettaRestituisceOgniCampo) {
  const Rec_TestFatt2v originale = TestataPiena();
  doc_.Testata.REC = originale;
  AggiungiRiga("ART1", 2, 500);
  // A negative quantity and a price of a thousandth, so that sign and small decimals must survive
  // too.
  AggiungiRiga("ART2", -12.5, 0.001);
  std::vector<Rec_DettFatt2v> righe;
  for (const ARTC& a : doc_.Righe) righe.push_back(a.REC);

  ASSERT_TRUE(ScriviListaDoc(doc_, &clienti_.a, File()));
  QStringList file;
  ASSERT_TRUE(platform::LeggiRigheTesto(File(), file));
  // 156 header lines, 90 blank and the marker, the e-invoice data, 120 blank and the marker,
  // 5 counterpart lines, 30 blank and the marker, then 32 lines, 30 blank and the marker a row.
  EXPECT_EQ(file.size(), 156 + 91 + 1 + 121 + 5 + 31 + 2 * (32 + 31));
  EXPECT_EQ(file[0], QStringLiteral("oRss iaMiro"));  // "Rossi Mario" with neighbours swapped
  // Counting from 0, the header fills 0 to 155 and the blanks 156 to 245, which puts the first
  // marker at 246.
  EXPECT_EQ(file[246], PermutaRigaListaDoc(MarcatoreListaDoc));
  // The e-invoice text is at 247 and its closing lines run from 248 to 368; the two preset lists
  // follow at 369 and 370, then the count.
  EXPECT_EQ(PermutaRigaListaDoc(file[371]), QStringLiteral("2"));  // the row count

  Documento letto;
  letto.Tipo = TipoDocFattura;
  bool nuovo = true;
  ASSERT_TRUE(LeggiListaDoc(letto, &clienti_.a, nuovo, File()));
  EXPECT_FALSE(nuovo);
  Rec_TestFatt2v letta = letto.Testata.REC;
  // The fields the list does not carry are those of a new header.
  letta.Tp_0no_1PA_2B2B = originale.Tp_0no_1PA_2B2B;
  // Copied from the original so that the comparison of the whole record below does not fail on
  // fields that were never written.
  letta.FE_SemplificataOk = originale.FE_SemplificataOk;
  letta.BloccaScadOk = originale.BloccaScadOk;
  EXPECT_EQ(letta, originale);
  std::vector<Rec_DettFatt2v> lette;
  for (const ARTC& a : letto.Righe) lette.push_back(a.REC);
  EXPECT_EQ(lette, righe);
  EXPECT_TRUE(ListaValoriPreimpostati.startsWith(QStringLiteral("Rossi Mario|")));
  EXPECT_TRUE(ListaValoriPreimpostati.contains(QStringLiteral("|Via Po 2|01234567897|")));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ListaDocTest, ControllaLaControparteInLettura) {
  // codice is the code written in the header, codiceLetto the one expected after reading, and
  // nuovo whether the counterpart should be reported as new.
  struct Caso {
    const char* nome;
    std::int32_t codice;
    const char* partitaIva;
    const char* ragione;
    bool nuovo;
    std::int32_t codiceLetto;
  };
  // The registry has 01234567897 under code 1 and 11111111111 under code 2. The second case
  // therefore moves from code 1 to 2. The fourth is written with code 2 but carries the name held
  // by code 1: it comes back as 1 and still counts as new, because the VAT number differs. With -1
  // nothing is looked up.
  for (const Caso& c : {
           Caso{"la stessa", 1, "01234567897", "Rossi Mario", false, 1},
           Caso{"altra partita IVA: trovata per partita IVA", 1, "11111111111", "Bianchi Srl", false, 2},
           Caso{"non c'e'", 1, "99999999999", "Sconosciuto", true, 1},
           Caso{"per nome, ma con un'altra partita IVA", 2, "99999999999", "Rossi Mario", true, 1},
           Caso{"senza controparte", -1, "99999999999", "Sconosciuto", false, -1},
       }) {
    SCOPED_TRACE(c.nome);
    // A fresh header for each case, so that nothing set by the previous one carries over.
    doc_.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = doc_.Testata.REC;
    t.NOMECLIFATT = c.codice;
    t.PartitaIva = QString::fromUtf8(c.partitaIva);
    t.DestFattNom1 = QString::fromUtf8(c.ragione);
    ASSERT_TRUE(ScriviListaDoc(doc_, &clienti_.a, File()));
    // Starts from the opposite of the expected answer, so a reader that left it untouched would
    // fail in every case.
    bool nuovo = !c.nuovo;
    Documento letto;
    ASSERT_TRUE(LeggiListaDoc(letto, &clienti_.a, nuovo, File()));
    EXPECT_EQ(nuovo, c.nuovo);
    EXPECT_EQ(letto.Testata.REC.NOMECLIFATT, c.codiceLetto);
  }
}

TEST_F(ListaDocTest, SenzaRigheESenzaControparte) {
  doc_.Testata = TestataDocNuova();
  doc_.Testata.REC.NOMECLIFATT = -1;
  ASSERT_TRUE(ScriviListaDoc(doc_, &clienti_.a, File()));
  QStringList file;
  ASSERT_TRUE(platform::LeggiRigheTesto(File(), file));
  EXPECT_EQ(file.size(), 156 + 91 + 1 + 121 + 5 + 31);
  // An empty line is the same before and after the swap, so these two are compared as stored.
  EXPECT_EQ(file[369], QString());  // empty preset lists
  EXPECT_EQ(file[370], QString());
  EXPECT_EQ(PermutaRigaListaDoc(file[371]), QStringLiteral("0"));
  // A row already in the document read into goes.
  AccodaRiga(doc_.Righe, new ARTC);
  bool nuovo = true;
  ASSERT_TRUE(LeggiListaDoc(doc_, &clienti_.a, nuovo, File()));
  EXPECT_FALSE(nuovo);
  // Reading replaces the rows instead of adding to them: a list with a count of 0 empties the
  // document.
  EXPECT_TRUE(doc_.Righe.Vuote());
}

// Covers the empty text, odd and even lengths and characters outside ASCII. A function that
// changed nothing would pass here as well; the swap itself is pinned by the round-trip test, which
// compares a stored line.
TEST_F(ListaDocTest, PermutazioneInversaDiSeStessa) {
  for (const QString& s : {QString(), QStringLiteral("a"), QStringLiteral("ab"),
                           QStringLiteral("abc"), QStringLiteral("Città 1.234,50 €")}) {
    EXPECT_EQ(PermutaRigaListaDoc(s).size(), s.size());
    EXPECT_EQ(PermutaRigaListaDoc(PermutaRigaListaDoc(s)), s);
  }
}

TEST_F(ListaDocTest, LetturaDiFileMancanteEDiFileTagliato) {
  bool nuovo = false;
  EXPECT_FALSE(LeggiListaDoc(doc_, &clienti_.a, nuovo, Percorso(QStringLiteral("manca.ED1"))));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Attenzione: File [") + Percorso(QStringLiteral("manca.ED1")) +
                         QStringLiteral("] non trovato")}));
  // Drops the message about the missing file, so that the count of one below refers to the damaged
  // file alone.
  porta().messaggi.clear();
  // A cut file: the header alone, no marker. Its document is not to be used: the person is
  // told which file, and nothing read stays queued for the record editor.
  ASSERT_TRUE(platform::SalvaRigheTesto(File(), {PermutaRigaListaDoc(QStringLiteral("Solo nome"))}));
  EXPECT_FALSE(LeggiListaDoc(doc_, &clienti_.a, nuovo, File()));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].contains(QStringLiteral("File [") + File() +
                                                  QStringLiteral("] danneggiato")));
  EXPECT_TRUE(doc_.Righe.Vuote());
  EXPECT_TRUE(ListaCampiPreimpostati.isEmpty());
}

TEST_F(ListaDocTest, CopiaOffLine) {
  CartellaOffLine = Percorso(QStringLiteral("OffLine"));
  // The folder must exist before the copy is saved; the last part of this test shows the save
  // failing when it does not.
  ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
  doc_.Testata.REC = TestataPiena();
  const QString nome = CartellaOffLine + QStringLiteral("/FT_A_2024_000007.ED1");
  EXPECT_EQ(NomeCopiaOffLine(doc_), nome);
  ModoOffLine = 0;
  // True here means that nothing went wrong, not that a copy exists: with mode 0 and no forcing,
  // no file is written.
  EXPECT_TRUE(SalvaCopiaOffLine(doc_, false));
  EXPECT_FALSE(QFile::exists(nome));  // neither forced nor working off line or as storage
  EXPECT_TRUE(SalvaCopiaOffLine(doc_, true));
  EXPECT_TRUE(QFile::exists(nome));
  // Working off line, every document saved gets its copy.
  ASSERT_TRUE(QFile::remove(nome));
  ModoOffLine = 1;
  EXPECT_TRUE(SalvaCopiaOffLine(doc_, false));
  EXPECT_TRUE(QFile::exists(nome));
  bool nuovo = true;
  Documento letto;
  // The copy is read with the same function as any other list.
  ASSERT_TRUE(LeggiListaDoc(letto, &clienti_.a, nuovo, nome));
  EXPECT_EQ(letto.Testata.REC.nf_Xml, QStringLiteral("IT01234567890_00015.xml"));

  // Neither this folder nor its parent exists. Mode 3 asks for a copy without forcing, so the save
  // is attempted and fails.
  CartellaOffLine = Percorso(QStringLiteral("NonEsiste/Sotto"));
  ModoOffLine = 3;
  EXPECT_FALSE(SalvaCopiaOffLine(doc_, false));
  // Compared with the complete list of messages, so this also confirms that the earlier saves and
  // the read showed none.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Errore: Salvataggio copia off-line fallita su: ") +
                         CartellaOffLine + QStringLiteral("/FT_A_2024_000007.ED1")}));
}

}  // namespace
}  // namespace qo
