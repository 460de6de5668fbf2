#include "einvoice/writer/fatturapa_writer.h"
#include "einvoice/writer/xml_values.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"

#include "support/full_disk.h"
#include "support/test_environment.h"
#include "writer_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::ValoreXPath;
using test::ValoriXPath;

class ScritturaFatturaXml : public test::AmbienteTest {
 protected:
  EsitoFatturaXml Scrivi() {
    ImpostazioniFatturaXml imp = impostazioni;
    return ScriviFatturaXml(doc, dati, azienda, imp);
  }
  // One row of 2 x 50.00 at 22% and the totals it gives: taxable 100.00, tax 22.00.
  void UnaRigaCartaAl22() {
    Rec_DettFatt2v riga;
    riga.DSCR = QStringLiteral("Carta");
    riga.CodArt = QStringLiteral("ART");
    riga.UM3 = QStringLiteral("pz");
    riga.QTA1 = 2;
    riga.PRZ = 50;
    riga.IVA3 = 22;
    doc.Righe.Accoda(riga);
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.ALQ_IVA[1] = 22;
    t.TOTALI_IMP[1] = 100;
    t.TOT_IMPONIBILE = 100;
    t.TOT_IMPOSTA = 22;
    t.TOT_FATTURA = 122;
  }
  Documento doc = test::FatturaDiProva();
  DatiFatturaElettronica dati = test::DatiFEDiProva();
  RecDatiMittenteFE azienda = test::AziendaDiProva();
  ImpostazioniFatturaXml impostazioni = [] {
    ImpostazioniFatturaXml i;
    i.titoloFinestra = QStringLiteral("Fattura elettronica");
    return i;
  }();
};

TEST(ValoriXml, RegoleDeiValori) {
  struct Caso {
    const char* valore;
    const char* atteso;
  };
  const Caso casi[] = {
      {"Rossi & C.", "Rossi & C."},  // escaped by the writer, not here
      {"  Via Roma 12  ", "Via Roma 12"},
      {"", ""},
      {"Via Roma \t12", "Via Roma  12"},  // a control character after plain ones
      {"città", "citta'"},
      {"Forlì", "Forli"},
      {"PERCHÉ È così", "PERCHE' E' cosi"},
      {"  a\tb\x01"
       "c  ",
       "a b c"},                            // control characters become blanks, then trim
      {"caffè ☕ buono", "caffe'   buono"},  // outside the plain range: one blank each
      {"sole 😀 mare", "sole   mare"},       // an emoji (two UTF-16 units) is one blank
      {"\xC3\x9F"
       "x",
       "x"},  // "ß" is a blank, then trimmed
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.valore);
    EXPECT_EQ(PreparaValoreXml(QString::fromUtf8(c.valore)), QString::fromUtf8(c.atteso));
  }
}

TEST(ValoriXml, DateNelFormatoDelloSchema) {
  QString r;
  EXPECT_TRUE(DataXml("03/05/2024", r));
  EXPECT_EQ(r, "2024-05-03");
  EXPECT_TRUE(DataXml("", r));
  EXPECT_EQ(r, "");
  EXPECT_FALSE(DataXml("31/02/2024", r));
  EXPECT_FALSE(DataXml("pippo", r));
  EXPECT_EQ(DataXml(5, 1, 2024), "2024-01-05");
  EXPECT_EQ(DataOraXml("2024-01-05", 9, 7, 2), "2024-01-05T09:07:00");
  EXPECT_EQ(DataOraXml("2024-01-05", 9, 7, 0), "2024-01-05T09:07:00Z");
}

TEST_F(ScritturaFatturaXml, TestataBenFormataConValoriEscapatiDaLibxml2) {
  const EsitoFatturaXml e = Scrivi();
  ASSERT_TRUE(test::BenFormato(e.xml)) << e.xml.toStdString();
  EXPECT_TRUE(e.xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
  EXPECT_TRUE(e.xml.contains("<?xml-stylesheet type=\"text/xsl\" href=\"fatturapa_v1.2.xsl\"?>"));
  EXPECT_TRUE(e.xml.contains("Cartoleria Rossi &amp; C. S.r.l."));
  // One element per line, two blanks per level.
  EXPECT_TRUE(
      e.xml.contains("\r\n    <DatiTrasmissione>\r\n      <IdTrasmittente>\r\n"
                     "        <IdPaese>IT</IdPaese>"));
  EXPECT_EQ(ValoreXPath(e.xml, "/*/@versione"), "FPR12");
  EXPECT_EQ(ValoreXPath(e.xml, "//DatiTrasmissione/FormatoTrasmissione"), "FPR12");
  EXPECT_EQ(ValoreXPath(e.xml, "//DatiTrasmissione/CodiceDestinatario"), "ABC1234");
  EXPECT_EQ(ValoreXPath(e.xml, "//DatiTrasmissione/ProgressivoInvio"), "00001");
  EXPECT_EQ(ValoreXPath(e.xml, "//CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice"),
            "01234560157");
  EXPECT_EQ(ValoreXPath(e.xml, "//CessionarioCommittente/DatiAnagrafici/Anagrafica/Denominazione"),
            "Bianchi Forniture S.p.A.");
  EXPECT_EQ(ValoreXPath(e.xml, "//CessionarioCommittente/Sede/Comune"), "Forli");
  EXPECT_EQ(ValoreXPath(e.xml, "//CedentePrestatore/DatiAnagrafici/RegimeFiscale"), "RF01");
  EXPECT_EQ(ValoriXPath(e.xml, "//SoggettoEmittente").size(), 0);
}

TEST_F(ScritturaFatturaXml, VersioniEPubblicaAmministrazione) {
  dati.RadioButton_UPA6 = true;
  dati.RadioButton_Prv6 = false;
  dati.Ed_CodUf1 = "UFABCD";
  EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(ValoreXPath(e.xml, "/*/@versione"), "FPA12");
  EXPECT_EQ(ValoreXPath(e.xml, "//FormatoTrasmissione"), "FPA12");
  EXPECT_FALSE(e.righeErrori.join('\n').contains("CodiceDestinatario"));
  // Seven characters for a public administration: reported, and written as it is.
  dati.Ed_CodUf1 = "ABC1234";
  e = Scrivi();
  EXPECT_TRUE(e.righeErrori.join('\n').contains(
      "Dimensione max errata -> CodiceDestinatario (ABC1234) [6...6]"));
  impostazioni.versione = 1;
  e = Scrivi();
  EXPECT_EQ(ValoreXPath(e.xml, "/*/@versione"), "1.1");
  EXPECT_EQ(ValoreXPath(e.xml, "//FormatoTrasmissione"), "SDI11");
  EXPECT_TRUE(e.xml.contains("http://www.fatturapa.gov.it/sdi/fatturapa/v1.1"));
}

// The root, transmission format, style sheet and reasons follow the FatturaPA version of the
// working date. The 1.0 and 1.1 namespaces are those published with those schemas (the official
// viewing style sheets of the exchange system bind the same two).
TEST_F(ScritturaFatturaXml, RadiceEFormatoDiOgniVersione) {
  struct Caso {
    int versione;
    const char* attributo;
    const char* formato;
    const char* ns;
    const char* foglio;
    QStringList causali;
    const char* bollo;
  };
  const Caso casi[] = {
      {0,
       "1.0",
       "SDI10",
       "http://www.fatturapa.gov.it/sdi/fatturapa/v1.0",
       "fatturapa_v1.0.xsl",
       {"Causale unica"},
       "12345678901234"},
      {1,
       "1.1",
       "SDI11",
       "http://www.fatturapa.gov.it/sdi/fatturapa/v1.1",
       "fatturapa_v1.1.xsl",
       {"Prima causale", "Seconda causale"},
       "<assente>"},
      {2,
       "FPR12",
       "FPR12",
       "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2",
       "fatturapa_v1.2.xsl",
       {"Prima causale", "Seconda causale"},
       "<assente>"},
  };
  dati.CheckBox_BolVirt = true;
  dati.Ed_21161 = QStringLiteral("12345678901234");
  dati.Ed_21162 = QStringLiteral("2,00");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.versione);
    dati.Ed_Causale = QStringLiteral("Causale unica");
    dati.StringGrid_Causale.Svuota();
    dati.StringGrid_Causale.ImpostaCella(1, 1, QStringLiteral("Prima causale"));
    dati.StringGrid_Causale.ImpostaCella(1, 2, QStringLiteral("Seconda causale"));
    impostazioni.versione = c.versione;
    const EsitoFatturaXml e = Scrivi();
    ASSERT_TRUE(test::BenFormato(e.xml));
    EXPECT_EQ(ValoreXPath(e.xml, "/*/@versione"), c.attributo);
    EXPECT_EQ(ValoreXPath(e.xml, "//FormatoTrasmissione"), c.formato);
    EXPECT_TRUE(e.xml.contains(QByteArray("xmlns:p=\"") + c.ns + "\""))
        << e.xml.left(600).toStdString();
    EXPECT_TRUE(ValoreXPath(e.xml, "/processing-instruction('xml-stylesheet')").contains(c.foglio));
    EXPECT_EQ(ValoriXPath(e.xml, "//DatiGeneraliDocumento/Causale"), c.causali);
    EXPECT_EQ(ValoreXPath(e.xml, "//DatiBollo/NumeroBollo"), c.bollo);
  }
}

TEST_F(ScritturaFatturaXml, ValoreObbligatorioTroppoLungoTagliatoPrimaDellEscape) {
  // The 80th character is the "&": cutting the escaped text would split "&amp;".
  azienda.Denominazione = QString(79, QLatin1Char('A')) + QStringLiteral("& Figli");
  const EsitoFatturaXml e = Scrivi();
  ASSERT_TRUE(test::BenFormato(e.xml));
  const QString scritta =
      ValoreXPath(e.xml, "//CedentePrestatore/DatiAnagrafici/Anagrafica/Denominazione");
  EXPECT_EQ(scritta, QString(79, QLatin1Char('A')) + QStringLiteral("&"));
  EXPECT_TRUE(e.righeErrori.join('\n').contains("Dimensione max errata -> Denominazione ("));
}

TEST_F(ScritturaFatturaXml, ClienteEsteroEFiscalRepresentative) {
  dati.Ed_IT6 = "de";
  doc.Testata.REC.PartitaIva = "DE123456789";
  doc.Testata.REC.Cap = "";
  const EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(dati.Ed_IT6, "DE");
  EXPECT_EQ(ValoreXPath(e.xml, "//CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdPaese"),
            "DE");
  EXPECT_EQ(ValoreXPath(e.xml, "//CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice"),
            "123456789");
  EXPECT_EQ(ValoreXPath(e.xml, "//CessionarioCommittente/Sede/CAP"), "00000");
  EXPECT_EQ(ValoriXPath(e.xml, "//CessionarioCommittente/Sede/Provincia").size(), 0);
  EXPECT_EQ(ValoreXPath(e.xml, "//CessionarioCommittente/Sede/Nazione"), "DE");
}

TEST_F(ScritturaFatturaXml, AutofatturaScambiaIRuoli) {
  dati.RadioGroup_16 = 1;
  dati.CheckBox_Autofat = true;
  dati.Cb_TipDoc4 = 7;  // TD16
  EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(ValoreXPath(e.xml, "//CedentePrestatore/DatiAnagrafici/IdFiscaleIVA/IdCodice"),
            "01234560157");
  EXPECT_EQ(ValoreXPath(e.xml, "//CedentePrestatore/DatiAnagrafici/RegimeFiscale"), "RF18");
  EXPECT_EQ(ValoreXPath(e.xml, "//CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice"),
            "00743110157");
  EXPECT_EQ(ValoreXPath(e.xml, "//SoggettoEmittente"), "CC");
  dati.CheckBox_Autofat = false;
  e = Scrivi();
  EXPECT_EQ(ValoreXPath(e.xml, "//CedentePrestatore/DatiAnagrafici/IdFiscaleIVA/IdCodice"),
            "00743110157");
  EXPECT_EQ(ValoreXPath(e.xml, "//SoggettoEmittente"), "CC");
}

TEST_F(ScritturaFatturaXml, DocumentoCheNonPuoFareUnFileValidoERifiutato) {
  impostazioni.cartella = Percorso("fe");
  QDir().mkpath(impostazioni.cartella);
  doc.Testata.REC.PartitaIva.clear();
  doc.Testata.REC.CodiceFisc.clear();
  doc.Testata.REC.DestFattInd.clear();
  const EsitoFatturaXml e = Scrivi();
  EXPECT_FALSE(e.scritto);
  EXPECT_TRUE(e.percorso.isEmpty());
  EXPECT_TRUE(QDir(impostazioni.cartella).entryList(QDir::Files).isEmpty());
  ASSERT_GE(e.righeErrori.size(), 4);
  EXPECT_EQ(e.righeErrori.mid(0, 3), QStringList({"Fattura elettronica", "", ""}));
  EXPECT_GT(e.errori, 0);
  const QString elenco = e.righeErrori.join('\n');
  EXPECT_TRUE(elenco.contains(" -> 1.4.2 - Dato obbligatorio -> Indirizzo"))
      << elenco.toStdString();
  EXPECT_TRUE(elenco.contains("Codice 00417 - Almeno uno dei campi Partita IVA e Codice Fiscale"));
  // Lines are numbered by the error counter.
  EXPECT_TRUE(e.righeErrori.at(3).startsWith("1 -> "));
  EXPECT_FALSE(elenco.contains("Nessun errore riscontrato"));
}

// A batch gives each invoice what writing it alone gives (the same XML, list, count and result)
// and its file holds the XML; an invoice with errors has no file, and one whose folder is
// missing is reported as not written, with the reason, in its own list.
TEST_F(ScritturaFatturaXml, UnLottoDiFattureDaCiascunaCioCheDaDaSola) {
  const QString cartella = Percorso("fe");
  QDir().mkpath(cartella);
  struct Voce {
    Documento doc;
    DatiFatturaElettronica dati;
    ImpostazioniFatturaXml imp;
  };
  UnaRigaCartaAl22();
  std::vector<Voce> voci(4, Voce{doc, dati, impostazioni});
  for (int i = 0; i < 4; ++i) {
    voci[std::size_t(i)].dati.Ed_ProgrFile1 = QStringLiteral("L000%1").arg(i);
    voci[std::size_t(i)].imp.cartella = cartella;
  }
  voci[1].doc.Testata.REC.DestFattInd.clear();  // an error: no file
  voci[3].imp.cartella = Percorso("manca");     // a folder that is not there
  // Each alone first, with copies of the same data, into another folder.
  const QString altrove = Percorso("altrove");
  QDir().mkpath(altrove);
  std::vector<EsitoFatturaXml> soli;
  for (const Voce& v : voci) {
    Documento d = v.doc;
    DatiFatturaElettronica fe = v.dati;
    RecDatiMittenteFE a = azienda;
    ImpostazioniFatturaXml imp = v.imp;
    if (imp.cartella == cartella) imp.cartella = altrove;
    soli.push_back(ScriviFatturaXml(d, fe, a, imp));
  }
  std::vector<FatturaDaScrivere> lotto;
  for (Voce& v : voci) lotto.push_back({&v.doc, &v.dati, v.imp});
  const std::vector<EsitoFatturaXml> esiti = ScriviFattureXml(lotto, azienda);
  ASSERT_EQ(esiti.size(), voci.size());
  for (std::size_t i = 0; i < voci.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(esiti[i].xml, soli[i].xml);
    QStringList righe = soli[i].righeErrori;
    righe.replaceInStrings(altrove, cartella);
    EXPECT_EQ(esiti[i].righeErrori, righe);
    EXPECT_EQ(esiti[i].errori, soli[i].errori);
    EXPECT_EQ(esiti[i].scritto, soli[i].scritto);
  }
  EXPECT_TRUE(esiti[0].scritto) << esiti[0].righeErrori.join(QLatin1Char(10)).toStdString();
  EXPECT_TRUE(esiti[2].scritto);
  EXPECT_FALSE(esiti[1].scritto);
  EXPECT_FALSE(esiti[3].scritto);
  EXPECT_TRUE(esiti[3].righeErrori.join('\n').contains(
      QStringLiteral("Impossibile scrivere il file ") + Percorso("manca")));
  for (std::size_t i : {std::size_t(0), std::size_t(2)}) {
    EXPECT_EQ(QFileInfo(esiti[i].percorso).absolutePath(), QFileInfo(cartella).absoluteFilePath());
    QFile f(esiti[i].percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), esiti[i].xml);
  }
  EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A batch of invoices on a disk that fills up at each invoice's file in turn: an invoice is
// reported written only when its file holds its XML whole, each one after is reported not
// written with the reason in its list, and no file or temporary file of theirs is left.
TEST_F(ScritturaFatturaXml, UnLottoSuUnDiscoPienoDaOgniFileInPoiNonDaScrittoUnFileIncompleto) {
  constexpr int quante = 6;
  // One row of 2 x 50.00 at 22%, or forty of them for a file that does not fit on the disk.
  const auto fattura = [this](int righe) {
    Documento d = doc;
    Rec_DettFatt2v riga;
    riga.DSCR = QStringLiteral("Carta per fotocopie, formato A4, 80 grammi, risma da 500 fogli");
    riga.CodArt = QStringLiteral("ART");
    riga.UM3 = QStringLiteral("pz");
    riga.QTA1 = 2;
    riga.PRZ = 50;
    riga.IVA3 = 22;
    for (int i = 0; i < righe; ++i) d.Righe.Accoda(riga);
    Rec_TestFatt2v& t = d.Testata.REC;
    t.ALQ_IVA[1] = 22;
    t.TOTALI_IMP[1] = 100 * righe;
    t.TOT_IMPONIBILE = 100 * righe;
    t.TOT_IMPOSTA = 22 * righe;
    t.TOT_FATTURA = 122 * righe;
    return d;
  };
  const Documento piccola = fattura(1);
  const Documento grande = fattura(40);
  for (int pieno = 0; pieno <= quante; pieno += 2) {
    SCOPED_TRACE(pieno);
    const QString cartella = Percorso(QStringLiteral("fe%1").arg(pieno));
    ASSERT_TRUE(QDir().mkpath(cartella));
    std::vector<Documento> documenti;
    std::vector<DatiFatturaElettronica> fe(quante, dati);
    std::vector<FatturaDaScrivere> lotto;
    for (int i = 0; i < quante; ++i) documenti.push_back(i < pieno ? piccola : grande);
    for (int i = 0; i < quante; ++i) {
      fe[std::size_t(i)].Ed_ProgrFile1 = QStringLiteral("P%1").arg(i);
      ImpostazioniFatturaXml imp = impostazioni;
      imp.cartella = cartella;
      lotto.push_back({&documenti[std::size_t(i)], &fe[std::size_t(i)], imp});
    }
    std::vector<EsitoFatturaXml> esiti;
    {
      test::DiscoPieno disco(8000);
      esiti = ScriviFattureXml(lotto, azienda);
    }
    ASSERT_EQ(esiti.size(), std::size_t(quante));
    for (int i = 0; i < quante; ++i) {
      SCOPED_TRACE(i);
      const EsitoFatturaXml& e = esiti[std::size_t(i)];
      // A file not saved is the one error of its list.
      EXPECT_EQ(e.errori, i < pieno ? 0 : 1) << e.righeErrori.join('\n').toStdString();
      if (i < pieno) {
        ASSERT_TRUE(e.scritto) << e.righeErrori.join('\n').toStdString();
        ASSERT_LT(e.xml.size(), 8000);
        QFile f(e.percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), e.xml);
        continue;
      }
      ASSERT_GT(e.xml.size(), 8000);
      EXPECT_FALSE(e.scritto);
      EXPECT_TRUE(e.percorso.isEmpty());
      EXPECT_TRUE(
          e.righeErrori.join('\n').contains(QStringLiteral("Impossibile scrivere il file ")))
          << e.righeErrori.join('\n').toStdString();
    }
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden).size(), pieno);
  }
}

// libxml2 without memory at any one of its allocations while an invoice is written, alone or
// in a batch: the invoice is either written with the very bytes of a run with memory, or
// reported not written, with the reason in its list as one error and no file; the program
// goes on (it used to end when the writer itself could not be made).
TEST_F(ScritturaFatturaXml, SenzaMemoriaPerLibxml2LaFatturaNonEScrittaENonSiEsce) {
  const QString cartella = Percorso("fe");
  ASSERT_TRUE(QDir().mkpath(cartella));
  impostazioni.cartella = cartella;
  UnaRigaCartaAl22();
  const auto vuota = [&] {
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
  };
  // With memory: the reference bytes, and how many allocations libxml2 asks for them (once
  // its own first-use set-up is done).
  ASSERT_TRUE(Scrivi().scritto);
  long allocazioni = 0;
  EsitoFatturaXml riferimento;
  {
    const test::MemoriaLibxmlEsaurita contatore(1L << 40);
    riferimento = Scrivi();
    allocazioni = contatore.Chieste();
  }
  ASSERT_TRUE(riferimento.scritto) << riferimento.righeErrori.join('\n').toStdString();
  ASSERT_GT(allocazioni, 0);
  QFile::remove(riferimento.percorso);
  const QString motivo = QStringLiteral("Impossibile scrivere il file ") + riferimento.percorso +
                         QStringLiteral(": ") + QString::fromUtf8(MotivoScritturaXmlFallita);
  int nonScritte = 0;
  // An invoice written is the reference, on its file too; one not written says why and has none.
  const auto controlla = [&](const EsitoFatturaXml& e) {
    const QString elenco = e.righeErrori.join('\n');
    if (e.scritto) {
      EXPECT_EQ(e.xml, riferimento.xml);
      EXPECT_EQ(e.errori, 0) << elenco.toStdString();
      QFile f(e.percorso);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), riferimento.xml);
      f.close();
      ASSERT_TRUE(QFile::remove(e.percorso));
      return;
    }
    ++nonScritte;
    EXPECT_EQ(e.errori, 1) << elenco.toStdString();
    EXPECT_TRUE(elenco.contains(motivo)) << elenco.toStdString();
    EXPECT_TRUE(e.percorso.isEmpty());
    EXPECT_FALSE(elenco.contains("Nessun errore riscontrato"));
  };
  for (long n = 1; n <= allocazioni; ++n) {
    SCOPED_TRACE(n);
    // Alone, then in a batch of two whose other invoice has memory.
    {
      EsitoFatturaXml sola;
      {
        const test::MemoriaLibxmlEsaurita esaurita(n);
        sola = Scrivi();
      }
      controlla(sola);
      EXPECT_TRUE(vuota());
    }
    DatiFatturaElettronica altri = dati;
    altri.Ed_ProgrFile1 = QStringLiteral("ALTRA");
    std::vector<EsitoFatturaXml> lotto;
    {
      const test::MemoriaLibxmlEsaurita esaurita(n);
      lotto =
          ScriviFattureXml({{&doc, &dati, impostazioni}, {&doc, &altri, impostazioni}}, azienda);
    }
    ASSERT_EQ(lotto.size(), 2u);
    EXPECT_TRUE(lotto[1].scritto);
    ASSERT_TRUE(QFile::remove(lotto[1].percorso));
    controlla(lotto[0]);
    EXPECT_TRUE(vuota())
        << QDir(cartella).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
  }
  // The first allocation is the writer's own output: that invoice is never written.
  EXPECT_GT(nonScritte, 0);
  {
    const test::MemoriaLibxmlEsaurita esaurita(1);
    const EsitoFatturaXml e = Scrivi();
    EXPECT_FALSE(e.scritto);
    EXPECT_GT(esaurita.Fallite(), 0);
  }
  EXPECT_TRUE(vuota());
}

TEST_F(ScritturaFatturaXml, ProgressivoFileEPec) {
  dati.Ed_ProgrFile1 = "A 1-";
  dati.Ed_PecCl1 = "fatture@pec.example.it";
  EsitoFatturaXml e = Scrivi();
  EXPECT_EQ(dati.Ed_ProgrFile1, "A1-");
  EXPECT_TRUE(e.righeErrori.join('\n').contains(
      "Il \"Progressivo File\" può contenere solo lettere e numeri (A1-)"));
  EXPECT_EQ(ValoreXPath(e.xml, "//PECDestinatario"), "fatture@pec.example.it");
  dati.Ed_ProgrFile1 = " ";
  dati.Ed_PecCl1 = "@x.it1";
  e = Scrivi();
  EXPECT_TRUE(e.righeErrori.join('\n').contains("Manca il \"Progressivo File\""));
  EXPECT_TRUE(e.righeErrori.join('\n').contains("Controllare l'indirizzo pec del cliente"));
}

// The file's name carries the sender of the company data the writer is given ("IT", its
// identifier, "_" and the file progressive), whatever the program's own company data and its
// portal naming say.
TEST_F(ScritturaFatturaXml, IlNomeDelFilePrendeIlMittenteDaiDatiRicevuti) {
  Rec_DettFatt2v r;
  r.DSCR = QStringLiteral("Consulenza");
  r.CodArt = QStringLiteral("ART");
  r.QTA1 = 1;
  r.PRZ = 100;
  r.IVA3 = 22;
  r.UM3 = QStringLiteral("pz");
  doc.Righe.Accoda(r);
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.ALQ_IVA[1] = 22;
  t.TOTALI_IMP[1] = 100;
  t.TOT_IMPONIBILE = 100;
  t.TOT_IMPOSTA = 22;
  t.TOT_FATTURA = 122;
  DatiMittenteFE = azienda;
  DatiMittenteFE.IdPaeseTrasmittente = QStringLiteral("FR");
  DatiMittenteFE.IdCodiceTrasmittente = QStringLiteral("99999999999");
  InvioSdiPortaleOk = true;
  NomeXmlConAnnoOk = true;
  impostazioni.cartella = Percorso("fe");
  ASSERT_TRUE(QDir().mkpath(impostazioni.cartella));
  const EsitoFatturaXml e = Scrivi();
  ASSERT_TRUE(e.scritto) << e.righeErrori.join('\n').toStdString();
  EXPECT_EQ(QDir(impostazioni.cartella).entryList(QDir::Files),
            QStringList{"IT00743110157_00007.xml"});
  EXPECT_EQ(QFileInfo(e.percorso).fileName(), "IT00743110157_00007.xml");
  // The portal naming when the writer is asked for it.
  impostazioni.nomeFileAnnoSerie = true;
  impostazioni.cartella = Percorso("portale");
  ASSERT_TRUE(QDir().mkpath(impostazioni.cartella));
  EXPECT_EQ(QFileInfo(Scrivi().percorso).fileName(), "2024_A_00007.xml");
}

TEST_F(ScritturaFatturaXml, SemplificataSenzaFoglioDiStileEConDestinatarioIncompleto) {
  doc.Testata.REC.FE_SemplificataOk = true;
  doc.Testata.REC.DestFattInd.clear();
  const EsitoFatturaXml e = Scrivi();
  EXPECT_FALSE(e.xml.contains("xml-stylesheet"));
  EXPECT_EQ(ValoreXPath(e.xml, "/*/@versione"), "FSM10");
  EXPECT_EQ(ValoreXPath(e.xml, "//FormatoTrasmissione"), "FSM10");
  EXPECT_TRUE(dati.RadioButton_Prv6);
  EXPECT_EQ(
      ValoreXPath(e.xml, "//CessionarioCommittente/IdentificativiFiscali/IdFiscaleIVA/IdCodice"),
      "01234560157");
  EXPECT_EQ(ValoriXPath(e.xml, "//AltriDatiIdentificativi").size(), 0);
  EXPECT_FALSE(e.righeErrori.join('\n').contains("Manca il riepilogo IVA"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(ScritturaFatturaXml, RegimeFiscaleEliminatoRifiutato) {
  azienda.RegimeFiscale = 2;  // the third item, RF03, removed from the schema in force
  const EsitoFatturaXml e = Scrivi();
  EXPECT_TRUE(e.righeErrori.join('\n').contains("Il Regime Fiscale RF03 non è più ammesso"));
}

}  // namespace
}  // namespace qo
