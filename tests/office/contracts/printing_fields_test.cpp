// The printing of a contract: the published fields (keys and values in their fixed order, the
// prefixes, the hidden fields), the header the layouts read, the names proposed for the PDF,
// the key table, and the contract printed as PDF with the program's own layouts, read back
// with pdftotext (poppler-utils).

#include "office/contracts/contract_amounts.h"
#include "office/contracts/contract_printing.h"

#include "documents/store/document.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "printing/custom_data.h"
#include "printing/defaults/contract_layouts.h"
#include "printing/engine/document_print.h"
#include "printing/layout_services.h"
#include "support/test_environment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace qo {
namespace {

class StampaContrattoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    ImpostaDefaultSistema();
    SeparatoreMigliaia = 0;  // a point groups the thousands
    for (int i = 0; i < NumEtichetteContratto; ++i)
      d.Etichette[std::size_t(i)] = EtichettaPredefinita(i, true);
    ImpostaTitoliTipiContratto(d, true, true);
    d.NumProtocollo = 7;
    d.DataRif = QDateInDateTime(QDate(2024, 1, 15));
    d.DataConferma = QDateInDateTime(QDate(2024, 1, 20));
    d.DataDal = QDateInDateTime(QDate(2024, 7, 1));
    d.DataAl = QDateInDateTime(QDate(2024, 7, 8));
    d.Operatore = QStringLiteral("Giulia");
    d.Fornitori = QStringLiteral("Tour Egeo");
    d.Clienti[0].Nome = QStringLiteral("Mario Rossi");
    d.Clienti[0].Indirizzo = QStringLiteral("Via Verdi 4");
    d.Clienti[0].Citta = QStringLiteral("10100 Torino TO");
    d.Clienti[0].CodFiscale = QStringLiteral("RSSMRA80A01L219X");
    d.Clienti[1].Indirizzo = QStringLiteral("Via Po 9");
    d.Clienti[2].Nome = QStringLiteral("Anna Rossi");
    d.Clienti[2].Indirizzo = QStringLiteral("Via Po 9");
    d.Propone = QStringLiteral("Agenzia Sole");
    d.Denominazione = QStringLiteral("Tour di Creta");
    d.Descrizione1 = QStringLiteral("Heraklion, Chania");
    d.Importi[1] = {QStringLiteral("Volo e hotel"), QStringLiteral("650,00"), QStringLiteral("2"),
                    QStringLiteral("1.300,00")};
    d.Totale = QStringLiteral("1.300,00");
    d.TotaleDaPagare = QStringLiteral("1.300,00");
    d.Pagamenti[1][2] = QStringLiteral("Bonifico");
    d.Pagamenti[1][3] = QStringLiteral("20/01/2024");
    d.Pagamenti[1][4] = QStringLiteral("400,00");
    d.TotaleAcconti = QStringLiteral("400,00");
    d.Restano = QStringLiteral("900,00");
    d.DocPassaporto = true;
    d.Email = QStringLiteral("mario@example.it");
  }

  QString Valore(int n) const { return EstraiCampoN(ValoriPersonalizzati, n); }
  QString Chiave(int n) const { return EstraiCampoN(NomiPersonalizzati, n); }

  DatiContratto d;
};

// The 158 pairs in their order: the keys carry the captions of the labels upper-cased, the
// tables' keys the row and the column title, the totals fixed names.
TEST_F(StampaContrattoTest, CampiPubblicatiInOrdine) {
  PubblicaCampiContratto(d, {});
  EXPECT_EQ(NomiPersonalizzati.count(u'|'), 158);
  EXPECT_EQ(ValoriPersonalizzati.count(u'|'), 158);
  struct Caso {
    int n;
    const char* chiave;
    const char* valore;
  } casi[] = {
      {1, "RP-PROTOCOLLO N", "7"},
      {2, "RP-DATA RIF.", "15/01/2024"},
      {3, "RP-OPERATORE", "Giulia"},
      {4, "RP-TOUR OPERATOR", "Tour Egeo"},
      {9, "RP-DATA CONFERMA", "20/01/2024"},
      {10, "C1-NOME REFERENTE", "Mario Rossi"},
      {12, "C1-CITTÀ", "10100 Torino TO"},
      {17, "C1-CODICE FISCALE", "RSSMRA80A01L219X"},
      {18, "C2-COGNOME E NOME", ""},
      {19, "C2-INDIRIZZO", "Via Po 9"},
      {42, "PR-PROPONE", "Agenzia Sole"},
      {46, "PR-ITINERARIO/OPERATIVO 1", "Heraklion, Chania"},
      {47, "PR-ITINERARIO/OPERATIVO 2", ""},
      {50, "PR-DAL", "01/07/2024"},
      {51, "PR-AL", "08/07/2024"},
      {53, "IM1-SERVIZI RICHIESTI", "Volo e hotel"},
      {54, "IM2-SERVIZI RICHIESTI", ""},
      {61, "IM1-PREZZO A PERSONA", "650,00"},
      {69, "IM1-NR", "2"},
      {77, "IM1-TOTALE", "1.300,00"},
      {85, "IM-TOTALE €", "1.300,00"},
      {87, "IM-TOT. DA PAGARE €", "1.300,00"},
      {88, "PG1-DESCRIZIONE", "ACCONTO 1"},
      {93, "PG6-DESCRIZIONE", "SALDO"},
      {100, "PG1-PAGAMENTO", "Bonifico"},
      {112, "PG1-IMPORTO", "400,00"},
      {118, "PG-TOTALE €", "400,00"},
      {119, "PG-RESTANO €", "900,00"},
      {120, "PG-PASSAPORTO", "X"},
      {121, "PG-CARTA D'IDENTITÀ", ""},
      {124, "PG-DESCR.VACCINAZIONE E PROFILASSI", ""},
      {125, "PG-INDIRIZZO E-MAIL", "mario@example.it"},
      {126, "ET-PROPOSTA DI COMPRAVENDITA DI PACCHETTO/SERVIZIO TURISTICO",
       "Proposta di compravendita di pacchetto/servizio turistico"},
      {149, "ET-DOCUMENTI NECESSARI", "Documenti necessari"},
      {150, "ET-IM-SERVIZI RICHIESTI", "Servizi Richiesti"},
      {158, "ET-PG-IMPORTO", "IMPORTO"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Chiave(c.n), QString::fromUtf8(c.chiave));
    EXPECT_EQ(Valore(c.n), QString::fromUtf8(c.valore));
  }
}

// The prefixes: only with the prefix option on a single page; holder 1 always takes them, a
// further holder only when it has a name; a blank value stays blank.
TEST_F(StampaContrattoTest, PrefissiDeiTitolari) {
  struct Caso {
    bool prefisso, duePagine;
    const char* nome1;
    const char* indirizzo2;
    const char* nome3;
    const char* indirizzo3;
  } casi[] = {
      {true, false, "Referente: Mario Rossi", "Via Po 9", "Nome: Anna Rossi", "- Via Po 9"},
      {true, true, "Mario Rossi", "Via Po 9", "Anna Rossi", "Via Po 9"},
      {false, false, "Mario Rossi", "Via Po 9", "Anna Rossi", "Via Po 9"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.prefisso << c.duePagine);
    PubblicaCampiContratto(d, {c.prefisso, c.duePagine, true});
    EXPECT_EQ(PrefissoCampiStampa, c.prefisso && !c.duePagine);
    EXPECT_EQ(Valore(10), QString::fromUtf8(c.nome1));
    EXPECT_EQ(Valore(19), QString::fromUtf8(c.indirizzo2));
    EXPECT_EQ(Valore(26), QString::fromUtf8(c.nome3));
    EXPECT_EQ(Valore(27), QString::fromUtf8(c.indirizzo3));
    EXPECT_EQ(Valore(13), QString());  // holder 1's phone is blank
  }
  d.Clienti[0].Nome.clear();
  PubblicaCampiContratto(d, {true, false, true});
  EXPECT_EQ(Valore(10), QString());
  EXPECT_EQ(Valore(11), QStringLiteral("- Via Verdi 4"));
}

// Hidden fields: "dal" not shown publishes an empty date, "al" always its date; a caption
// "[...]" publishes an empty key and value among the captions, while the value's key keeps it.
TEST_F(StampaContrattoTest, CampiNascosti) {
  d.Etichette[21] = QStringLiteral("[...]");
  d.Etichette[22] = QStringLiteral("[...]");
  d.Importi[0][2] = QStringLiteral("[...]");
  PubblicaCampiContratto(d, {false, false, false});
  EXPECT_EQ(Valore(50), QString());
  EXPECT_EQ(Chiave(50), QStringLiteral("PR-[...]"));
  EXPECT_EQ(Valore(51), QStringLiteral("08/07/2024"));
  EXPECT_EQ(Chiave(147), QStringLiteral("ET-"));
  EXPECT_EQ(Valore(147), QString());
  EXPECT_EQ(Chiave(152), QStringLiteral("ET-IM-"));
  EXPECT_EQ(Valore(152), QString());
  EXPECT_EQ(Chiave(85), QStringLiteral("IM-TOTALE €"));
}

// The header the layouts read: holder 1 in the invoice-to and destination fields, the number
// (also in two digits), the date of DataRif and the total; the names proposed.
TEST_F(StampaContrattoTest, TestataENomiProposti) {
  const Documento doc = DocumentoContratto(d);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  EXPECT_EQ(t.DestFattNom1, QStringLiteral("Mario Rossi"));
  EXPECT_EQ(t.DestFattInd, QStringLiteral("Via Verdi 4"));
  EXPECT_EQ(t.DestFattCit, QStringLiteral("10100 Torino TO"));
  EXPECT_EQ(t.CodiceFisc, QStringLiteral("RSSMRA80A01L219X"));
  EXPECT_EQ(t.NUM_FATT, 7);
  EXPECT_EQ(t.ALFN_FATT2, QStringLiteral("07"));
  EXPECT_EQ(t.DGG, 15);
  EXPECT_EQ(t.DMM, 1);
  EXPECT_EQ(t.DAA, 2024);
  EXPECT_DOUBLE_EQ(t.TOT_FATTURA, 1300.0);
  EXPECT_EQ(NomePdfContratto(d), QStringLiteral("Contratto N 07-2.024"));
  // A total that does not read is reported and prints as 0.
  d.Totale = QStringLiteral("mille");
  EXPECT_DOUBLE_EQ(DocumentoContratto(d).Testata.REC.TOT_FATTURA, 0.0);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(QStringLiteral("mille")));
}

// The key table "Key_PdP.tab" in the archives folder: "[CH" + n + "]" and the key, in the
// system's code page with CR LF.
TEST_F(StampaContrattoTest, TabellaChiavi) {
  PubblicaCampiContratto(d, {});
  ScriviTabellaChiavi();
  QFile f(CartellaArchivi() + QStringLiteral("/Key_PdP.tab"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray testo = f.readAll();
  EXPECT_TRUE(testo.startsWith("[CH1]\r\nRP-PROTOCOLLO N\r\n[CH2]\r\nRP-DATA RIF.\r\n"));
  EXPECT_TRUE(testo.contains("[CH85]\r\nIM-TOTALE \x80\r\n"));
  EXPECT_TRUE(testo.endsWith("[CH158]\r\nET-PG-IMPORTO\r\n"));
}

QString TestoPdfContratto(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return QString();
  // Ligatures ("fi") drawn by the font come back as one character: decomposed.
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The contract printed as PDF with the program's layouts: the single page holds every part;
// of two pages the first holds the holders and the proposal, the second the amounts and
// payments. The layouts are installed once and never replaced.
TEST_F(StampaContrattoTest, StampaPdfConIModuliDelProgramma) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ASSERT_EQ(InstallaModuliContratto(), 9);
  EXPECT_EQ(InstallaModuliContratto(), 0);
  EXPECT_TRUE(QFile::exists(DirModuli + QStringLiteral("/ContrattoPg2_cm.Pdp")));
  PubblicaCampiContratto(d, {true, false, true});
  const Documento doc = DocumentoContratto(d);
  struct Caso {
    const char* modulo;
    std::vector<const char*> presenti;
    std::vector<const char*> assenti;
  } casi[] = {
      {"ContrattoPgUnica",
       {"Proposta di compravendita di pacchetto/servizio turistico", "Referente: Mario Rossi",
        "15/01/2024", "Tour Egeo", "Tour di Creta", "Heraklion, Chania", "Volo e hotel", "650,00",
        "1.300,00", "ACCONTO 1", "Bonifico", "400,00", "Restano", "900,00", "Passaporto",
        "mario@example.it", "Nome: Anna Rossi"},
       {}},
      {"ContrattoPg1", {"Referente: Mario Rossi", "Tour di Creta", "Data Rif."}, {"Volo e hotel"}},
      {"ContrattoPg2", {"Volo e hotel", "1.300,00", "900,00", "Passaporto"}, {"Tour di Creta"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.modulo);
    const QString pdf = Percorso(QString::fromLatin1(c.modulo) + QStringLiteral(".pdf"));
    NomeFilePdfStampa = pdf;
    ASSERT_TRUE(StampaConModulo(
        doc, DirModuli + u'/' + QString::fromLatin1(c.modulo) + QStringLiteral(".Pdp"), false, true,
        1, false, true))
        << porta().testiMostrati().join(u'\n').toStdString();
    const QString testo = TestoPdfContratto(pdf);
    for (const char* atteso : c.presenti)
      EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                             << testo.toStdString();
    for (const char* assente : c.assenti)
      EXPECT_FALSE(testo.contains(QString::fromUtf8(assente))) << assente;
  }
}

}  // namespace
}  // namespace qo
