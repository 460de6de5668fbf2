// The XML document export: files parsed by an outside parser (Python's minidom) and every
// element compared with values worked out by hand from the document built here.

#include "documents/store/exports/xml_export.h"

#include "../test_registries.h"
#include "documents/store/document.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Python's minidom flattens the file: "<Tag>" and "</Tag>" around elements with elements
// inside, "Tag=text" for the others, the root's attributes first.
const char* const XmlProvaAppiattisci = R"PY(
import sys, xml.dom.minidom as m
d = m.parse(sys.argv[1])
r = d.documentElement
out = [r.tagName] + sorted('@%s=%s' % (k, v) for k, v in r.attributes.items())
def walk(n):
    for c in n.childNodes:
        if c.nodeType == c.ELEMENT_NODE:
            if any(k.nodeType == k.ELEMENT_NODE for k in c.childNodes):
                out.append('<%s>' % c.tagName); walk(c); out.append('</%s>' % c.tagName)
            else:
                out.append('%s=%s' % (c.tagName, ''.join(t.data for t in c.childNodes)))
walk(r)
sys.stdout.write('\n'.join(out))
)PY";

// Runs the flattening script on the file and gives back its lines in document order. A failure is
// recorded without stopping the test, and the empty list returned then makes the caller's
// comparison fail as well.
QStringList XmlProvaElementi(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"), QString::fromLatin1(XmlProvaAppiattisci), file});
  // False from waitForFinished covers both a python3 that did not start and one still running
  // after 30 seconds. A file that is not well formed shows up as a non-zero exit code, since the
  // script catches no exceptions, and its traceback goes into the failure message.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << "minidom: " << p.readAllStandardError().toStdString();
    return {};
  }
  // The script joins its lines without a final newline, so the split leaves no empty last entry.
  return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
}

// Gives the raw bytes, line ends included, which a parsed document no longer shows. A file that
// cannot be opened reads as empty.
QByteArray XmlProvaLeggi(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Holds the settings, the sender and the customers that the exports read, together with one full
// invoice and the elements expected from it. Fattura and ElementiFattura go in pairs: a value
// changed in one needs its counterpart changed in the other.
class EsportaDocumentoXmlTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // These formats set the decimals of the expected values, but the file keeps its own
    // punctuation: an amount shown as 1.234,50 is expected as 1234.50, and a quantity shown as
    // 2,000 as 2.000.
    CodFormatoImporti = 12;  // 1.234,50
    CodFormatoPrezzi = 12;
    CodFormatoQuantita = 15;  // 2,000
    CodFormatoPerc = 14;      // decimals only when needed: 20, 10
    NumeroAlfanumerico = true;
    RecDatiMittenteFE& m = DatiMittenteFE;
    // Company name and personal name are both filled so that a test can tell which one was chosen:
    // Denominazione is expected by default, "Bianchi Lucia" once PersonaFisica is set.
    m.Denominazione = QStringLiteral("Ufficio Prova S.r.l.");
    m.Cognome = QStringLiteral("Bianchi");
    m.Nome = QStringLiteral("Lucia");
    // Street and number are separate here and expected as a single Address, "Via Roma 10".
    m.IndirizzoSede = QStringLiteral("Via Roma");
    m.NumeroCivicoSede = QStringLiteral("10");
    m.CapSede = QStringLiteral("00100");
    m.ComuneSede = QStringLiteral("Roma");
    m.ProvinciaSede = QStringLiteral("RM");
    m.CodiceFiscale = QStringLiteral("BNCLCU80A41H501X");
    m.IdCodice = QStringLiteral("09876543210");
    m.TelefonoTrasmittente = QStringLiteral("06 1234567");
    m.EmailTrasmittente = QStringLiteral("info@prova.it");
    // A decoy: Tel must come from TelefonoTrasmittente, so picking the wrong field puts this text
    // in the file.
    m.TelefonoContatti = QStringLiteral("not this one");
    // The order of the two calls matters. The invoice refers to client 2 and expects CLI-007, so a
    // position wrong by one would give CLI-001 or nothing.
    clienti_.Aggiungi({{1, "Altro cliente"}, {60, "CLI-001"}});
    clienti_.Aggiungi({{1, "Rossi"}, {60, "CLI-007"}});
    // The list of exported numbers is global and grows with each successful export ("15 -16 -17"
    // after three), so it has to start empty for the tests to compare it whole.
    ElencoNumeriDoc.clear();
    UltimoNumeroElenco = 0;
  }

  // An invoice with various costs and transport, withholding, contribution, three due dates
  // and two rows.
  static Documento Fattura() {
    // The header totals deliberately do not match the rows (1710 + 50 = 1760 against a taxable
    // 1234.50) or the due dates (2012.18 in all). Totals recomputed from the rows, instead of
    // taken from the header, would therefore show up as a difference.
    Documento d;
    d.Tipo = 1;
    d.Numero = 15;
    Rec_TestFatt2v& h = d.Testata.REC;
    h.NUM_FATT = 15;
    // Expected as two elements: Number=15 and Numbering=/FE.
    h.ALFN_FATT2 = QStringLiteral("15 /FE");
    h.DGG = 5;
    h.DMM = 3;
    h.DAA = 2024;
    // Only the customer code is expected from the archive. The name comes from the header, which
    // is why it reads "Rossi & Figli" here and plain "Rossi" in the archive.
    h.NOMECLIFATT = 2;
    h.DestFattNom1 = QStringLiteral("Rossi & Figli");
    h.DestFattInd = QStringLiteral("Via Città 3");
    h.Cap = QStringLiteral("20100");
    h.DestFattCit = QStringLiteral("Milano");
    h.Prov = QStringLiteral("MI");
    h.PartitaIva = QStringLiteral("01234567890");
    h.DestMercNom = QStringLiteral("Magazzino <Nord>");
    h.DestMercInd = QStringLiteral("Via Po 1");
    // The outer spaces must vanish when the line is split into postcode 20100, city Milano and
    // province MI.
    h.DestMercCit = QStringLiteral(" 20100 Milano MI ");
    // With both costs present only "Spese Varie" is expected, 10.00 at 22; the transport of 5.00
    // at 10 leaves no element. Transport on its own is covered by the delivery note in the next
    // test.
    h.SPEVARIE = 10.0;
    h.IVAVARIE = 22.0f;
    h.TotTrasportoDoc = 5.0f;
    h.IVATRASP = 10.0f;
    h.TOT_IMPONIBILE = 1234.5;
    h.TOT_IMPOSTA = 271.59;
    // Net of the withholding: 1234.50 + 271.59 = 1506.09, less 246.90 gives 1259.19. The export
    // has to add the 246.90 back to reach the expected Total.
    h.TOT_FATTURA = 1259.19;
    h.PercRitAcc = 20.0f;
    h.TotaleRitAcc = 246.9;
    h.PercContrb3 = 4.0f;
    h.TotaleContrb = 49.38;
    h.IvaContrb3 = 22.0f;
    h.Listino = 2;
    // Answers 1 to 4 are expected as PaymentName, PaymentBank, FootNotes and SalesAgent, in that
    // order.
    h.RISPOSTE3[1] = QStringLiteral("Bonifico 30 gg");
    h.RISPOSTE3[2] = QStringLiteral("Banca Prova");
    h.RISPOSTE3[3] = QStringLiteral("Note è finali");
    h.RISPOSTE3[4] = QStringLiteral("Agente Uno");
    h.TrasfIncass = true;
    // The count comes first, then a date and an amount for each due date, all closed by a bar.
    // Dates turn into ISO form and 1.012,18 into 1012.18. Advance is expected true for each due
    // date but the last.
    h.sScadDoc = QStringLiteral("3|31/03/2024|500,00|30/04/2024|500,00|31/05/2024|1.012,18|");
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("A1");
    r.DSCR = QStringLiteral("Sedia però");
    r.QTA1 = 2.0;
    r.UM3 = QStringLiteral("pz");
    r.PRZ = 1000.0;
    // The discounts apply one after the other: 2000 less 10% is 1800, less 5% is 1710. Adding them
    // up to 15% would give 1700.
    r.SC1 = 10.0;
    r.SC2 = 5;
    r.IVA3 = 22.0;
    // Column 2 stays empty between the two filled ones, which is why Notes is expected with two
    // spaces in "rosso  L".
    r.ColAgg2[1] = QStringLiteral("rosso");
    r.ColAgg2[3] = QStringLiteral("L");
    d.Righe.Accoda(r);
    // A row with no code, unit or discounts: those elements are expected to be missing, not empty,
    // and Stock turns false where the coded row has true.
    Rec_DettFatt2v s;
    s.DSCR = QStringLiteral("Montaggio");
    s.QTA1 = 1.0;
    s.PRZ = 50.0;
    s.IVA3 = 10.0;
    d.Righe.Accoda(s);
    return d;
  }

  // The order counts as much as the values, because the whole list is compared as one text. Odd
  // spacing is intended: in "Magazzino  Nord " each angle bracket has become a space, and the
  // trailing one is kept.
  static QStringList ElementiFattura() {
    return {QStringLiteral("<Document>"),
            QStringLiteral("DocumentType=F"),
            QStringLiteral("CustomerCode=CLI-007"),
            QStringLiteral("CustomerName=Rossi E Figli"),
            QStringLiteral("CustomerAddress=Via Citta' 3"),
            QStringLiteral("CustomerPostcode=20100"),
            QStringLiteral("CustomerCity=Milano"),
            QStringLiteral("CustomerProvince=MI"),
            QStringLiteral("CustomerVatCode=01234567890"),
            QStringLiteral("DeliveryName=Magazzino  Nord "),
            QStringLiteral("DeliveryAddress=Via Po 1"),
            QStringLiteral("DeliveryPostcode=20100"),
            QStringLiteral("DeliveryCity=Milano"),
            QStringLiteral("DeliveryProvince=MI"),
            QStringLiteral("Date=2024-03-05"),
            QStringLiteral("Number=15"),
            QStringLiteral("Numbering=/FE"),
            QStringLiteral("CostDescription=Spese Varie"),
            QStringLiteral("CostVatCode=22"),
            QStringLiteral("CostAmount=10.00"),
            QStringLiteral("TotalWithoutTax=1234.50"),
            QStringLiteral("VatAmount=271.59"),
            QStringLiteral("Total=1506.09"),  // 1259.19 + the withholding 246.90
            QStringLiteral("PricesIncludeVat=false"),
            QStringLiteral("WithholdingTaxPerc=20"),
            QStringLiteral("WithholdingTaxAmount=246.90"),
            QStringLiteral("ContribPerc=4"),
            QStringLiteral("ContribAmount=49.38"),
            QStringLiteral("ContribVatCode=22"),
            QStringLiteral("PriceList=Listino 2"),
            QStringLiteral("PaymentName=Bonifico 30 gg"),
            QStringLiteral("PaymentBank=Banca Prova"),
            QStringLiteral("<Payments>"),
            QStringLiteral("<Payment>"),
            QStringLiteral("Advance=true"),
            QStringLiteral("Date=2024-03-31"),
            QStringLiteral("Amount=500.00"),
            QStringLiteral("Paid=true"),
            QStringLiteral("</Payment>"),
            QStringLiteral("<Payment>"),
            QStringLiteral("Advance=true"),
            QStringLiteral("Date=2024-04-30"),
            QStringLiteral("Amount=500.00"),
            QStringLiteral("Paid=true"),
            QStringLiteral("</Payment>"),
            QStringLiteral("<Payment>"),
            QStringLiteral("Advance=false"),
            QStringLiteral("Date=2024-05-31"),
            QStringLiteral("Amount=1012.18"),
            QStringLiteral("Paid=true"),
            QStringLiteral("</Payment>"),
            QStringLiteral("</Payments>"),
            QStringLiteral("FootNotes=Note e' finali"),
            QStringLiteral("SalesAgent=Agente Uno"),
            QStringLiteral("DelayedVat=false"),
            QStringLiteral("<Rows>"),
            QStringLiteral("<Row>"),
            QStringLiteral("Code=A1"),
            QStringLiteral("Description=Sedia pero'"),
            QStringLiteral("Qty=2.000"),
            QStringLiteral("Um=pz"),
            QStringLiteral("Price=1000.00"),
            QStringLiteral("Discounts=10+5"),
            QStringLiteral("VatCode=22"),
            QStringLiteral("Total=1710.00"),  // 0.90 x 0.95 x 2 x 1000
            QStringLiteral("WithholdingTax=true"),
            QStringLiteral("Stock=true"),
            QStringLiteral("Notes=rosso  L"),
            QStringLiteral("</Row>"),
            QStringLiteral("<Row>"),
            QStringLiteral("Description=Montaggio"),
            QStringLiteral("Qty=1.000"),
            QStringLiteral("Price=50.00"),
            QStringLiteral("VatCode=10"),
            QStringLiteral("Total=50.00"),
            QStringLiteral("WithholdingTax=true"),
            QStringLiteral("Stock=false"),
            QStringLiteral("</Row>"),
            QStringLiteral("</Rows>"),
            QStringLiteral("</Document>")};
  }

  // The part before the first document, where only the company name varies between tests. The root
  // appears without brackets and has no closing entry, because the script prints its name and then
  // walks only its children. Callers append their documents and "</Documents>".
  static QStringList ElementiInizio(const QString& nomeAzienda) {
    return {QStringLiteral("EasyfattDocuments"),
            QStringLiteral("@xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance"),
            QStringLiteral("@xsi:noNamespaceSchemaLocation=") + SchemaDocumentiXml,
            QStringLiteral("<Company>"),
            QStringLiteral("Name=") + nomeAzienda,
            QStringLiteral("Address=Via Roma 10"),
            QStringLiteral("Postcode=00100"),
            QStringLiteral("City=Roma"),
            QStringLiteral("Province=RM"),
            QStringLiteral("FiscalCode=BNCLCU80A41H501X"),
            QStringLiteral("VatCode=09876543210"),
            QStringLiteral("Tel=06 1234567"),
            QStringLiteral("Email=info@prova.it"),
            QStringLiteral("</Company>"),
            QStringLiteral("<Documents>")};
  }

  // Fields 1 and 60 are the ones SetUp fills, so the two places must agree. GoogleTest builds a
  // new fixture object for each test, so the clients are added to a new registry object every
  // time.
  test::RegistroProva clienti_{AClienti7, {{1, 30}, {60, 10}}};
};

// The one-call mode: a single export must leave a finished file, closing tags included.
TEST_F(EsportaDocumentoXmlTest, DocumentoCompletoOgniElemento) {
  const QString file = Percorso(QStringLiteral("uno.xml"));
  // An assertion that stops the test, as everything below reads the file this call writes.
  ASSERT_TRUE(EsportaDocumentoXml(Fattura(), &clienti_.a, file, XmlDocumentoCompleto));
  QStringList atteso = ElementiInizio(QStringLiteral("Ufficio Prova S.r.l."));
  atteso += ElementiFattura();
  atteso << QStringLiteral("</Documents>");
  // Joining both lists into one text lets GoogleTest print a line-by-line difference instead of
  // two long lists.
  EXPECT_EQ(XmlProvaElementi(file).join(u'\n').toStdString(), atteso.join(u'\n').toStdString());
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("15"));

  // Lines end with CR LF, indented by the element's depth, the value plain ASCII.
  const QByteArray testo = XmlProvaLeggi(file);
  // The checks from here on use the raw bytes because an XML parser turns CR LF into LF and the
  // script drops the white space between elements.
  EXPECT_TRUE(
      testo.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<EasyfattDocuments "));
  // Two spaces for each level: Documents 2, Document 4, CustomerName 6. Advance lies two levels
  // deeper, inside Payments and Payment, hence 10.
  EXPECT_TRUE(testo.contains("\r\n      <CustomerName>Rossi E Figli</CustomerName>\r\n"));
  EXPECT_TRUE(testo.contains("\r\n          <Advance>false</Advance>\r\n"));
  EXPECT_TRUE(testo.endsWith("\r\n  </Documents>\r\n</EasyfattDocuments>\r\n"));
  // Equal counts mean that no LF stands without its CR.
  EXPECT_EQ(testo.count('\n'), testo.count("\r\n"));
  // Works whether char is signed or not: a byte above 127 is either negative, so below 32, or
  // greater than 126. Tabs are refused too.
  for (const char c : testo) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 32 && c <= 126));
  // No tax code, no element at all.
  EXPECT_FALSE(testo.contains("CustomerFiscalCode"));
}

// Builds one file over several calls: the first document opens it, the following ones append, and
// a last call closes it. Only after that last call is the XML complete, so both parsers run at the
// end.
TEST_F(EsportaDocumentoXmlTest, ModiUnoDueDueTreDannoUnFileBenFormato) {
  DatiMittenteFE.PersonaFisica = true;
  const QString file = Percorso(QStringLiteral("tre.xml"));
  const Documento primo = Fattura();
  // A delivery note to a town with no postcode, transport only, no due dates, no rows.
  Documento secondo;
  // The fields left unset matter as much as the ones filled: empty texts drop their elements,
  // while the totals are expected even at zero, as in VatAmount=0.00.
  secondo.Tipo = 2;
  secondo.Numero = 16;
  Rec_TestFatt2v& b = secondo.Testata.REC;
  b.NUM_FATT = 16;
  b.DGG = 7;
  b.DMM = 11;
  b.DAA = 2024;
  // No archive client, so CustomerCode is left out, while the name is still taken from the header.
  b.NOMECLIFATT = -1;
  // The colon is expected to become a space: "Verdi Anna".
  b.DestFattNom1 = QStringLiteral("Verdi:Anna");
  b.DestMercCit = QStringLiteral("Milano");
  b.TotTrasportoDoc = 7.5f;
  b.IVATRASP = 22.0f;
  b.TOT_IMPONIBILE = 7.5;
  b.TOT_FATTURA = 7.5;
  b.Listino = 7;
  // Set on purpose on a delivery note, where Paid must still come out false.
  b.TrasfIncass = true;
  b.sScadDoc = QStringLiteral("1|30/11/2024|7,50|");
  // A quote to a client whose code has no element.
  Documento terzo;
  terzo.Tipo = 4;
  terzo.Numero = 17;
  terzo.Testata.REC.NUM_FATT = 17;
  terzo.Testata.REC.DGG = 1;
  terzo.Testata.REC.DMM = 1;
  terzo.Testata.REC.DAA = 2025;
  // Position 9 lies beyond the two clients added in SetUp; the export must still succeed, without
  // a CustomerCode.
  terzo.Testata.REC.NOMECLIFATT = 9;
  // Price list 6 has no name, so no PriceList element is expected.
  terzo.Testata.REC.Listino = 6;

  ASSERT_TRUE(EsportaDocumentoXml(primo, &clienti_.a, file, XmlPrimoDocumento));
  ASSERT_TRUE(EsportaDocumentoXml(secondo, &clienti_.a, file, XmlDocumentoSeguente));
  ASSERT_TRUE(EsportaDocumentoXml(terzo, &clienti_.a, file, XmlDocumentoSeguente));
  // The closing call gets an empty document, which must add neither a Document element nor a
  // number to the list checked below.
  ASSERT_TRUE(EsportaDocumentoXml(Documento{}, &clienti_.a, file, XmlFineFile));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("15 -16 -17"));

  // A second parser, used for well-formedness only: without a schema option xmllint does not
  // validate against the one named in the root.
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
  ASSERT_TRUE(lint.waitForFinished(30000));
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

  QStringList atteso = ElementiInizio(QStringLiteral("Bianchi Lucia"));
  atteso += ElementiFattura();
  atteso += {QStringLiteral("<Document>"),
             QStringLiteral("DocumentType=D"),
             QStringLiteral("CustomerName=Verdi Anna"),
             QStringLiteral("DeliveryCity=Milano"),
             QStringLiteral("Date=2024-11-07"),
             QStringLiteral("Number=16"),
             QStringLiteral("CostDescription=Spese di Trasporto"),
             QStringLiteral("CostVatCode=22"),
             QStringLiteral("CostAmount=7.50"),
             QStringLiteral("TotalWithoutTax=7.50"),
             QStringLiteral("VatAmount=0.00"),
             QStringLiteral("Total=7.50"),
             QStringLiteral("PricesIncludeVat=false"),
             QStringLiteral("PriceList=Listino Acquisto"),
             QStringLiteral("<Payments>"),
             QStringLiteral("<Payment>"),
             QStringLiteral("Advance=false"),
             QStringLiteral("Date=2024-11-30"),
             QStringLiteral("Amount=7.50"),
             QStringLiteral("Paid=false"),  // collected counts for invoices only
             QStringLiteral("</Payment>"),
             QStringLiteral("</Payments>"),
             QStringLiteral("DelayedVat=false"),
             QStringLiteral("</Document>"),
             QStringLiteral("<Document>"),
             QStringLiteral("DocumentType=Q"),
             QStringLiteral("Date=2025-01-01"),
             QStringLiteral("Number=17"),
             QStringLiteral("TotalWithoutTax=0.00"),
             QStringLiteral("VatAmount=0.00"),
             QStringLiteral("Total=0.00"),
             QStringLiteral("PricesIncludeVat=false"),
             QStringLiteral("DelayedVat=false"),
             QStringLiteral("</Document>"),
             QStringLiteral("</Documents>")};
  EXPECT_EQ(XmlProvaElementi(file).join(u'\n').toStdString(), atteso.join(u'\n').toStdString());
}

// Two ways for an append to fail. In both the call returns false, one message names the file, and
// the file and the list of numbers stay as they were.
TEST_F(EsportaDocumentoXmlTest, ScritturaFallitaSegnalataFileIntatto) {
  const QString file = Percorso(QStringLiteral("due.xml"));
  // Appending to a file that was never started: refused, reported, nothing created.
  EXPECT_FALSE(EsportaDocumentoXml(Fattura(), &clienti_.a, file, XmlDocumentoSeguente));
  EXPECT_FALSE(QFile::exists(file));
  // Stops the test on a wrong count, because the next check indexes the list.
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(
      porta().testiMostrati()[0].contains(QStringLiteral("Impossibile scrivere il file ") + file));
  EXPECT_TRUE(ElencoNumeriDoc.isEmpty());

  // A full disk while appending the second document: the first stays whole, nothing counted.
  ASSERT_TRUE(EsportaDocumentoXml(Fattura(), &clienti_.a, file, XmlPrimoDocumento));
  const QByteArray prima = XmlProvaLeggi(file);
  {
    // Leaves room for about 100 bytes beyond the present size, far less than the invoice needs, so
    // the write breaks off partway and not at its first byte. The object lives only in this block,
    // which keeps the limit off the checks that follow.
    const test::DiscoPieno pieno(static_cast<rlim_t>(prima.size() + 100));
    EXPECT_FALSE(EsportaDocumentoXml(Fattura(), &clienti_.a, file, XmlDocumentoSeguente));
  }
  // Byte for byte: no piece of the interrupted document may remain.
  EXPECT_EQ(XmlProvaLeggi(file), prima);
  ASSERT_EQ(porta().testiMostrati().size(), 2);
  EXPECT_TRUE(
      porta().testiMostrati()[1].contains(QStringLiteral("Impossibile scrivere il file ") + file));
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("15"));
}

TEST(ValoriXml, PulituraDeiValori) {
  // Accented vowels become the plain letter and an apostrophe, other characters outside ASCII a
  // space each. The cut at 600 comes after this replacement: 599 letters and "à" grow to 601
  // characters, and the cut takes the apostrophe off.
  const struct {
    const char* nome;
    QString dato;
    QString atteso;
  } casi[] = {
      {"ampersand", QStringLiteral("Rossi & Figli"), QStringLiteral("Rossi E Figli")},
      {"accents", QStringLiteral("àèéìòù ÀÈÉÌÒÙ"), QStringLiteral("a'e'e'io'u' A'E'E'I'O'U'")},
      {"angles", QStringLiteral("a<b>c"), QStringLiteral("a b c")},
      {"controls and others", QStringLiteral("x\ty\u00F1\u20AC"), QStringLiteral("x y  ")},
      {"cut", QString(700, u'x'), QString(600, u'x')},
      {"apostrophe ends", QString(599, u'x') + QStringLiteral("à"),
       QString(599, u'x') + QStringLiteral("a")},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(PulisciValoreEsportazioneXml(c.dato), c.atteso);
  }
  // A value made only of blanks gives no element at all, not an empty one; the missing entries in
  // the expected lists rest on this.
  EXPECT_EQ(ElementoEsportazioneXml(6, QStringLiteral("Tag"), QStringLiteral(" \t ")), QString());
  // The first argument is the number of spaces of indent, not the depth.
  EXPECT_EQ(ElementoEsportazioneXml(2, QStringLiteral("Tag"), QStringLiteral("v")),
            QStringLiteral("  <Tag>v</Tag>\r\n"));
}

TEST(ValoriXml, CittaDiConsegna) {
  // The last word counts as a province in "20100 Milano MI" but not in " 20100  Milano ", and a
  // short word in the middle, such as "in", stays with the city. A lone word is the city, and an
  // empty text gives three empty parts.
  const struct {
    QString dato, cap, citta, provincia;
  } casi[] = {
      {QStringLiteral("20100 Milano MI"), QStringLiteral("20100"), QStringLiteral("Milano"),
       QStringLiteral("MI")},
      {QStringLiteral("Milano"), QString(), QStringLiteral("Milano"), QString()},
      {QStringLiteral(" 20100  Milano "), QStringLiteral("20100"), QStringLiteral("Milano"),
       QString()},
      {QStringLiteral("00100 San Pietro in Vincoli RA"), QStringLiteral("00100"),
       QStringLiteral("San Pietro in Vincoli"), QStringLiteral("RA")},
      {QString(), QString(), QString(), QString()},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.dato.toStdString());
    const CittaConsegnaXml r = DividiCittaConsegna(c.dato);
    EXPECT_EQ(r.Cap, c.cap);
    EXPECT_EQ(r.Citta, c.citta);
    EXPECT_EQ(r.Provincia, c.provincia);
  }
}

TEST(ValoriXml, TipoListinoIncassoData) {
  Documento d;
  Rec_TestFatt2v& h = d.Testata.REC;
  // The first row shows the precedence: a credit note gives N even when its name is "Parcella".
  // Names also match in lower case ("auto fattura"). Supplier kinds 2 and 10 turn a type 5
  // document into I, while kind 3 on type 1 leaves F. Type 8 has no letter.
  const struct {
    int tipo;
    bool notaCredito;
    const char* nome;
    int fornitore;
    const char* lettera;
  } tipi[] = {{1, true, "Parcella", 0, "N"},
              {1, false, "Parcella n.", 0, "P"},
              {5, false, "Ricevuta Fiscale", 0, "R"},
              {1, false, "auto fattura", 0, "M"},
              {1, false, "Nota di addebito", 0, "O"},
              {5, false, "Fattura", 2, "I"},
              {5, false, "Fattura", 10, "I"},
              {1, false, "Fattura", 3, "F"},
              {2, false, "", 0, "D"},
              {3, false, "", 0, "C"},
              {4, false, "", 0, "Q"},
              {6, false, "", 0, "H"},
              {7, false, "", 0, "E"},
              {30, false, "", 0, "B"},
              {8, false, "", 0, ""}};
  for (const auto& t : tipi) {
    SCOPED_TRACE(std::to_string(t.tipo) + " " + t.nome);
    // All four inputs are written on every pass, since the one document is shared and a value left
    // from the row before would change the result.
    d.Tipo = t.tipo;
    h.NotaCreditoOk = t.notaCredito;
    h.NomeDoc = QString::fromUtf8(t.nome);
    h.TipoDocForn2 = static_cast<std::uint8_t>(t.fornitore);
    EXPECT_EQ(SottotipoDocXml(d), QString::fromLatin1(t.lettera));
  }
  // Covers the edges of the named lists: 1 and 5 are numbered, 7 is the purchase list, and 0, 6
  // and 8 give an empty text.
  const std::pair<int, const char*> listini[] = {{0, ""}, {1, "Listino 1"},        {5, "Listino 5"},
                                                 {6, ""}, {7, "Listino Acquisto"}, {8, ""}};
  for (const auto& [n, testo] : listini) {
    h.Listino = n;
    EXPECT_EQ(NomeListinoDoc(d), QString::fromLatin1(testo)) << n;
  }
  // With the flag set, only types 1 and 5 count as collected.
  h.TrasfIncass = true;
  for (const auto& [tipo, incassato] :
       std::initializer_list<std::pair<int, bool>>{{1, true}, {5, true}, {2, false}, {30, false}}) {
    d.Tipo = tipo;
    EXPECT_EQ(IncassatoDocXml(d), incassato) << tipo;
  }
  h.TrasfIncass = false;
  // The loop above ends on type 30, which is false in any case; back on type 1, the false result
  // can only come from the flag.
  d.Tipo = 1;
  EXPECT_FALSE(IncassatoDocXml(d));
  // Single-digit day and month show the zero padding and the year-month-day order: 3/9/2025
  // becomes 2025-09-03.
  h.DGG = 3;
  h.DMM = 9;
  h.DAA = 2025;
  EXPECT_EQ(DataIsoDoc(d), QStringLiteral("2025-09-03"));
}

}  // namespace
}  // namespace qo
