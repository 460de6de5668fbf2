/*
 * Checks the electronic invoice writer end to end: it builds a document in memory, has it turned
 * into XML and reads single values back through XPath. A shared fixture holds the document, the
 * transmission data, the sender and the settings; a test adds rows, adjusts header and settings,
 * writes, then compares the XML, the error count and the error list. The writer reads the
 * fixture's current state on each write, so a test can change one thing and write again. The cases
 * cover lines, VAT summaries, discounts, extra data, article codes, CONAI contributions and a disk
 * that fills up. The last test goes through global registries instead of callbacks and has to
 * detach them before its local ones are destroyed.
 */
#include "einvoice/writer/fatturapa_writer.h"

#include "documents/store/document_records.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "registry/tables/lookup_tables.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "writer_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::ValoreXPath;
using test::ValoriXPath;

// GoogleTest builds a new fixture object for each test, so rows, header values and settings
// changed in one test do not reach the next.
class LineeFatturaXml : public test::AmbienteTest {
 protected:
  // Appends one row with the fixed article code "A". Only the first discount can be passed here; a
  // test that needs a second discount or the extra columns edits the row afterwards through
  // doc.Righe.Testa.
  void Riga(const char* descrizione, double q, double p, double iva, double sconto = 0) {
    Rec_DettFatt2v rec;
    rec.DSCR = QString::fromUtf8(descrizione);
    rec.CodArt = QStringLiteral("A");
    rec.QTA1 = q;
    rec.PRZ = p;
    rec.IVA3 = iva;
    rec.SC1 = sconto;
    doc.Righe.Accoda(rec);
  }
  EsitoFatturaXml Scrivi() { return ScriviFatturaXml(doc, dati, azienda, imp); }
  // Joins the error lines into one text, so tests can search it with contains or count, or check
  // the closing message with endsWith.
  QString Elenco(const EsitoFatturaXml& e) { return e.righeErrori.join('\n'); }

  Documento doc = test::FatturaDiProva();
  DatiFatturaElettronica dati = test::DatiFEDiProva();
  RecDatiMittenteFE azienda = test::AziendaDiProva();
  ImpostazioniFatturaXml imp = [] {
    ImpostazioniFatturaXml i;
    // Stands in for the VAT code table: a negative code gives a text whose first word is the
    // Natura expected in the XML. Other codes, such as -7 or 0, give an empty text, which the
    // tests below use to provoke error 00400.
    i.descrizioneIva = [](double c) {
      if (c == -2) return QStringLiteral("N2 Non soggette");
      if (c == -22) return QStringLiteral("N2.2 Non soggette art. 7");
      if (c == -11) return QStringLiteral("N1 Escluse art. 15");
      if (c == -5) return QStringLiteral("N4");
      return QString();
    };
    return i;
  }();
};

// The file written on a full disk: the writer says it could not write it, does not report the
// invoice as made, and leaves no file (whole or cut) in the folder; with room again the same
// invoice is written whole.
TEST_F(LineeFatturaXml, SuDiscoPienoNessunFileENessunSuccesso) {
  // One row of 2 x 10 at 22%, with the matching header total of 20, so the full disk is the only
  // obstacle to writing.
  Riga("Penne", 2, 10, 22);
  doc.Testata.REC.ALQ_IVA[1] = 22;
  doc.Testata.REC.TOTALI_IMP[1] = 20;
  imp.cartella = Percorso(QStringLiteral("fe"));
  ASSERT_TRUE(QDir().mkpath(imp.cartella));
  EsitoFatturaXml e;
  {
    // The limit lasts only for this block: when disco is destroyed there is room again for the
    // second write. The size check at the end proves that the invoice exceeds 512 bytes, so the
    // first attempt really did hit the limit.
    test::DiscoPieno disco(512);
    e = Scrivi();
  }
  EXPECT_FALSE(e.scritto);
  EXPECT_GT(e.errori, 0);
  EXPECT_TRUE(Elenco(e).contains(QStringLiteral("Impossibile scrivere il file ")))
      << Elenco(e).toStdString();
  EXPECT_FALSE(Elenco(e).contains(QStringLiteral("Nessun errore riscontrato")));
  // Hidden files are listed too, so a leftover temporary file would also fail the test.
  EXPECT_EQ(QDir(imp.cartella).entryList(QDir::Files | QDir::Hidden), QStringList{});
  e = Scrivi();
  ASSERT_TRUE(e.scritto) << Elenco(e).toStdString();
  QFile f(e.percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), e.xml);
  EXPECT_GT(e.xml.size(), 512);
}

TEST_F(LineeFatturaXml, UnaRigaEIlSuoRiepilogo) {
  Riga("Penne", 2, 10, 22);
  // The header carries the VAT totals by rate. They are filled in here to agree with the rows, as
  // in the other tests that expect zero errors. The tax follows from them: 20.00 at 22% is 4.40.
  doc.Testata.REC.ALQ_IVA[1] = 22;
  doc.Testata.REC.TOTALI_IMP[1] = 20;
  const EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(e.errori, 0) << Elenco(e).toStdString();
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/NumeroLinea"), "1");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/Quantita"), "2.00");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/PrezzoUnitario"), "10.00");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/PrezzoTotale"), "20.00");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/AliquotaIVA"), "22.00");
  EXPECT_EQ(ValoreXPath(e.xml, "//DatiRiepilogo/ImponibileImporto"), "20.00");
  EXPECT_EQ(ValoreXPath(e.xml, "//DatiRiepilogo/Imposta"), "4.40");
  EXPECT_TRUE(Elenco(e).endsWith(
      "Nessun errore riscontrato nella creazione del formato elettronico del documento"));
}

TEST_F(LineeFatturaXml, QuantitaNegativeEPrezziIvaInclusa) {
  Riga("Reso", -1, 50, 22);
  Riga("Reso sbagliato", -1, -50, 22);
  imp.prezziIvaInclusa = false;
  EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/Quantita"), QStringList({"1.00", "-1.00"}));
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee[1]/PrezzoUnitario"), "-50.00");
  EXPECT_TRUE(Elenco(e).contains(
      "2.2.1 <DettaglioLinee> - Valorizzare in negativo il Prezzo Unitario, non la Quantità "
      "sulla linea 2"));
  // Empties the rows so that the gross-price row is the only line in the second XML. With VAT
  // included, 122 / 1.22 gives a unit price of 100.00.
  doc.Righe.Libera();
  Riga("Lordo", 1, 122, 22);
  imp.prezziIvaInclusa = true;
  e = Scrivi();
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/PrezzoUnitario"), "100.00");
}

TEST_F(LineeFatturaXml, RegolaDellaNatura) {
  // Three zero-rate cases: -2 gives the generic N2, which draws 00445; -22 gives the specific
  // N2.2, which is accepted; -7 has no text, so its line has no Natura element and draws 00400.
  // The count of one shows that N2.2 is not reported as well.
  Riga("Generica", 1, 10, -2);
  Riga("Specifica", 1, 10, -22);
  Riga("Senza natura", 1, 10, -7);
  const EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/Natura"), QStringList({"N2", "N2.2"}));
  const QString elenco = Elenco(e);
  EXPECT_TRUE(elenco.contains("Codice 00445"));
  EXPECT_EQ(elenco.count("Codice 00445"), 1);
  EXPECT_TRUE(
      elenco.contains("Codice 00400 - Sulla riga di dettaglio con aliquota IVA pari a zero"));
  EXPECT_FALSE(e.scritto);
}

TEST_F(LineeFatturaXml, BolloComeRigaDiSpesaConCodiceMenoUndici) {
  Riga("Prestazione", 1, 100, -22);
  doc.Testata.REC.SPEBOLLI = 2;
  doc.Testata.REC.TOT_NON_SOGG = 2;
  doc.Testata.REC.ALQ_IVA[1] = -22;
  doc.Testata.REC.TOTALI_IMP[1] = 100;
  const EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(e.errori, 0) << Elenco(e).toStdString();
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee[2]/Descrizione"), "Spese bolli");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee[2]/AliquotaIVA"), "0.00");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee[2]/Natura"), "N1");
  EXPECT_EQ(ValoreXPath(e.xml, "//DatiRiepilogo[2]/Natura"), "N1");
  EXPECT_EQ(ValoreXPath(e.xml, "//DatiRiepilogo[2]/ImponibileImporto"), "2.00");
}

TEST_F(LineeFatturaXml, RigaSenzaAliquotaOSenzaClienteRifiutata) {
  // Rate 0 has no text in the fixture's table, so the line would be at zero rate with no nature to
  // justify it, and the file is refused.
  Riga("Zero senza natura", 1, 10, 0);
  const EsitoFatturaXml e = Scrivi();
  EXPECT_FALSE(e.scritto);
  EXPECT_TRUE(Elenco(e).contains("Codice 00400")) << Elenco(e).toStdString();
}

TEST_F(LineeFatturaXml, ScontoAImportoSullaRiga) {
  Riga("Sedia", 2, 100, 22);
  // The discounts apply in cascade: 100 less 10% is 90, less 5% is 85.50. In this mode the XML
  // carries the discount per unit as an amount, 14.50, while the line total covers both pieces: 2
  // x 85.50 = 171.00.
  doc.Righe.Testa->REC.SC1 = 10;
  doc.Righe.Testa->REC.SC2 = 5;
  imp.modoSconto = 1;
  const EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/ScontoMaggiorazione/Importo"), "14.50");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/PrezzoTotale"), "171.00");
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(LineeFatturaXml, ColonneAggiuntiveEAltriDatiGestionali) {
  Riga("Canone", 1, 100, 22);
  ARTC& r = *doc.Righe.Testa;
  // The column settings below are indexes into ColAgg2. Dates typed as day/month/year must come
  // out in ISO form, year first.
  r.REC.ColAgg2[1] = "01/01/2024";
  r.REC.ColAgg2[2] = "31/03/2024";
  r.REC.ColAgg2[3] = "RIF-9";
  r.REC.ColAgg2[4] = "contratto 7";
  // The notes are split at "|". A piece with a colon gives type and text, "Colore" and "rosso";
  // one without gets the type "Descriz."; the closing "|" adds no empty entry.
  r.Note_FE = "Colore: rosso|nota libera|";
  imp.colonnaInizioPeriodo = 1;
  imp.colonnaFinePeriodo = 2;
  imp.colonnaRifAmministrazione = 3;
  imp.altriDati[0].testo = 4;
  // Longer than the ten characters TipoDato allows, so the XML is expected to hold "CONTRATTO-".
  // The entry from the column comes before those from the notes.
  imp.altriDati[0].tipoDefault = "CONTRATTO-LUNGO";
  const EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/DataInizioPeriodo"), "2024-01-01");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/DataFinePeriodo"), "2024-03-31");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee/RiferimentoAmministrazione"), "RIF-9");
  EXPECT_EQ(ValoriXPath(e.xml, "//AltriDatiGestionali/TipoDato"),
            QStringList({"CONTRATTO-", "Colore", "Descriz."}));
  EXPECT_EQ(ValoriXPath(e.xml, "//AltriDatiGestionali/RiferimentoTesto"),
            QStringList({"contratto 7", "rosso", "nota libera"}));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// CodiceValore by the document type's source, from the row's article: the row's code, field 2
// (bar code) or field 14 (supplier code), then cut before "+" when the suffix is removed.
TEST_F(LineeFatturaXml, CodiceValoreDalCodiceABarreODalCodiceFornitore) {
  struct {
    int fonte;
    bool senzaSuffisso;
    const char* atteso;
  } const casi[] = {{0, false, "ART1+L23"},
                    {1, false, "8001234567890"},
                    {2, false, "FOR-77+L5"},
                    {2, true, "FOR-77"}};
  Riga("Vite", 1, 10, 22);
  doc.Righe.Testa->REC.CodArt = "ART1+L23";
  doc.Testata.REC.ALQ_IVA[1] = 22;
  doc.Testata.REC.TOTALI_IMP[1] = 10;
  imp.codiceArticolo = true;
  // Plays the article registry and checks that the writer passes the row being written. The bar
  // code has spaces around it, which must not reach the XML.
  imp.campoArticolo = [](ARTC& r, int campo) {
    EXPECT_EQ(r.REC.CodArt, "ART1+L23");
    return campo == 2    ? QStringLiteral(" 8001234567890 ")
           : campo == 14 ? QStringLiteral("FOR-77+L5")
                         : QString();
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.fonte);
    imp.fonteCodiceArticolo = c.fonte;
    imp.codiceSenzaSuffisso = c.senzaSuffisso;
    const EsitoFatturaXml e = Scrivi();
    EXPECT_EQ(e.errori, 0) << Elenco(e).toStdString();
    EXPECT_EQ(ValoreXPath(e.xml, "//CodiceArticolo/CodiceValore"), c.atteso);
  }
  // An article without a bar code cannot give the value: the file is refused, naming it.
  imp.fonteCodiceArticolo = 1;
  // Every field is now empty, and with the source still on the bar code no value can be found.
  imp.campoArticolo = [](ARTC&, int) { return QString(); };
  const EsitoFatturaXml e = Scrivi();
  EXPECT_FALSE(e.scritto);
  EXPECT_TRUE(Elenco(e).contains("Dato obbligatorio -> CodiceValore")) << Elenco(e).toStdString();
}

// One CONAI material takes the header's exemption; with prices including VAT the lines are
// written without it. A document without materials keeps its sundry costs on one line.
TEST_F(LineeFatturaXml, RigheConaiConUnSoloMaterialeESenzaMateriali) {
  // Gross price: 100 x 1.22 including VAT is 100.00 net. The CONAI amounts in the header and in
  // the materials are already net and must not be divided by 1.22.
  Riga("Bottiglie", 100, 1.22, 22);
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.SPEVARIE = 1.2;  // 40 kg at 0.05 less 40% exemption
  t.IVAVARIE = 22;
  t.TotalePeso = 40;
  t.PercEsenzCONAI = 40;
  t.ALQ_IVA[1] = 22;
  t.TOTALI_IMP[1] = 101.2;
  imp.prezziIvaInclusa = true;
  imp.pesoConaiInFE = true;
  imp.contributoConai = true;
  // Each entry gives exemption percentage, price per kg, weight in kg and name. Glass comes to 40
  // x 0.05 = 2.00 and paper to 10 x 0.10 less 50% = 0.50.
  std::vector<ImpostazioniFatturaXml::MaterialeConai> materiali = {
      {0, 0.05, 40, QStringLiteral("Vetro")},
      {10, 0.2, 0, QStringLiteral("Plastica")},
      {50, 0.1, 10, QStringLiteral("Carta")}};
  // Captures the list by reference, so the later pop_back and clear change what the next write
  // sees without setting the callback again.
  imp.materialiConai = [&](const Documento&) { return materiali; };
  EsitoFatturaXml e = Scrivi();
  // Several materials: each its own exemption (glass none, paper half); plastic weighs nothing
  // and has no line; 2.50 against the 1.20 of the document: -1.30 on the last line.
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/Descrizione"),
            QStringList({"Bottiglie", "CONAI Vetro", "CONAI Carta", "Spese varie"}));
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/PrezzoTotale"),
            QStringList({"100.00", "2.00", "0.50", "-1.30"}));

  // Glass alone (plastic weighs nothing): the header's 40% exemption.
  materiali.pop_back();
  e = Scrivi();
  EXPECT_EQ(e.errori, 0) << Elenco(e).toStdString();
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/Descrizione"),
            QStringList({"Bottiglie", "CONAI Vetro"}));
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee[2]/Quantita"), "40.00");
  // 0.05 less the header's 40% is 0.03, and 40 kg at 0.03 gives exactly the 1.20 of the header, so
  // no balancing line is needed.
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee[2]/PrezzoUnitario"), "0.03");
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee[2]/PrezzoTotale"), "1.20");

  materiali.clear();
  e = Scrivi();
  EXPECT_EQ(e.errori, 0) << Elenco(e).toStdString();
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/Descrizione"),
            QStringList({"Bottiglie", "Spese varie"}));
  EXPECT_EQ(ValoreXPath(e.xml, "//DettaglioLinee[2]/PrezzoTotale"), "1.20");
  EXPECT_EQ(ValoreXPath(e.xml, "//DatiRiepilogo/ImponibileImporto"), "101.20");
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Without readers in the settings the writer takes the row's article from the articles
// registry (bar code, field 2) and the CONAI materials from the current document's bands, each
// named by the lookup table of the articles' material field.
TEST_F(LineeFatturaXml, CodiceEMaterialiConaiDaiRegistri) {
  // Articles with code, bar code, CONAI weight per piece (48), price per kg (53) and material code
  // (54). The numbers are stored as text with a decimal comma.
  test::RegistroProva art{AArticoli78,
                          {{1, 10}, {2, 13}, {48, 6, 1, 14}, {53, 8, 1, 14}, {54, 4, 1, 0}}};
  art.a.DatiCampi[5].NFTAB = QStringLiteral("MaterialiConai");
  art.Aggiungi({{1, "BOT"}, {2, "8001234567890"}, {48, "0,4"}, {53, "0,05"}, {54, "1"}});
  art.Aggiungi({{1, "SCA"}, {2, "8009876543210"}, {48, "0,2"}, {53, "0,1"}, {54, "2"}});
  QFile tabella(PercorsoTabella(QStringLiteral("MaterialiConai")));
  ASSERT_TRUE(tabella.open(QIODevice::WriteOnly));
  // Each entry takes two lines, the code and then its name; the codes match field 54 of the two
  // articles. The file is closed before the writer needs it, so the content is on disk.
  tabella.write("1\r\nVetro\r\n2\r\nCarta\r\n");
  tabella.close();
  // The global points at a local object, so it must be reset before this test returns.
  ArchivioArticoli = &art.a;
  TipoDocAttivo = TipoDocFattura;
  SpeseVarieConai = 2;
  ArticoliConai = true;
  // The current document's rows, as the e-invoice window writes the current document.
  for (const char* codice : {"BOT", "SCA"}) {
    // Each article goes into two places: the global current document, from which the materials are
    // worked out, and doc, from which the invoice lines are written. The quantities must agree:
    // 100 pieces at 0.4 kg give 40 kg of glass, and at 0.2 kg give 20 kg of paper.
    ARTC* r = new ARTC;
    AzzeraRiga(*r);
    r->REC.CodArt = QString::fromLatin1(codice);
    r->REC.QTA1 = 100;
    AccodaRiga(r);
    Rec_DettFatt2v rec;
    rec.DSCR = QString::fromLatin1(codice);
    rec.CodArt = QString::fromLatin1(codice);
    rec.QTA1 = 100;
    rec.PRZ = 1;
    rec.IVA3 = 22;
    doc.Righe.Accoda(rec);
  }
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.SPEVARIE = 4;  // glass 40 kg at 0.05, paper 20 kg at 0.10
  t.IVAVARIE = 22;
  t.TotalePeso = 60;
  t.ALQ_IVA[1] = 22;
  t.TOTALI_IMP[1] = 204;
  imp.pesoConaiInFE = true;
  imp.contributoConai = true;
  imp.codiceArticolo = true;
  imp.fonteCodiceArticolo = 1;
  EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(e.errori, 0) << Elenco(e).toStdString();
  EXPECT_EQ(ValoriXPath(e.xml, "//CodiceArticolo/CodiceValore"),
            QStringList({"8001234567890", "8009876543210"}));
  // The first two lines are the articles, so mid(2) leaves only the CONAI ones. Upper case keeps
  // the comparison independent of how the material name is capitalised.
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/Descrizione").mid(2).join('|').toUpper(),
            "CONAI VETRO|CONAI CARTA");
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/Quantita").mid(2),
            QStringList({"40.00", "20.00"}));
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/PrezzoTotale").mid(2),
            QStringList({"2.00", "2.00"}));

  // A customer with an exemption per material (glass none, paper half): the paper line is
  // at 0.05, and the 3.00 of the document is accounted for without a last line.
  test::RegistroProva clienti{AClienti7, {{1, 20}, {47, 5, 1, 14}, {48, 5, 1, 14}}};
  clienti.a.DAT.NumEsenzConai = 2;
  // Makes this customer the registry's current record. Field 47 holds the exemption for the first
  // material and 48 that for the second.
  clienti.a.PElemtr = clienti.Aggiungi({{1, "Rossi"}, {47, "0"}, {48, "50"}});
  ArchivioClienti = &clienti.a;
  t.SPEVARIE = 3;
  // The header's 25% fits the total, 4.00 less 25% being 3.00, but must not be applied to the
  // lines: glass stays at 2.00 and paper drops to 20 x 0.05 = 1.00.
  t.PercEsenzCONAI = 25;
  t.TOTALI_IMP[1] = 203;
  e = Scrivi();
  // The globals are detached and the current rows released before the checks, while the local
  // registries still exist, so that no later test finds them.
  ArchivioClienti = nullptr;
  LiberaRigheDoc();
  ArchivioArticoli = nullptr;
  EXPECT_EQ(e.errori, 0) << Elenco(e).toStdString();
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/PrezzoUnitario").mid(2),
            QStringList({"0.05", "0.05"}));
  EXPECT_EQ(ValoriXPath(e.xml, "//DettaglioLinee/PrezzoTotale").mid(2),
            QStringList({"2.00", "1.00"}));
}

}  // namespace
}  // namespace qo
