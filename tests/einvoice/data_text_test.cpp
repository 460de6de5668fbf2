// The e-invoice data text of a document and its exchange-system text, against texts
// written by hand from the field table (position, kind, terminator), never produced by
// the routine under test.

#include "einvoice/data/einvoice_data_text.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Fields run together, each followed by "~".
QString Campi(const QStringList& campi) {
  QString t;
  for (const QString& c : campi) t += c + QLatin1Char('~');
  return t;
}

QStringList Vuoti(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QString();
  return l;
}

DatiFatturaElettronica RecordDiProva() {
  DatiFatturaElettronica d;
  d.Ed_IT6 = "DE";
  d.CheckBox_Fis6 = true;
  d.Ed_CodUf1 = "ABC123";
  d.Ed_NumInvio1 = "12345678";
  d.Ed_ProgrFile1 = "0A1B2";
  d.Cb_TipDoc4 = 3;
  d.Cb_TipoPag6 = 0;
  d.Cb_CondPag6 = 4;
  d.CheckBox_212 = true;
  d.Ed_21161 = "BOLLO1";
  d.Ed_PecCl1 = "pec@x.it";
  d.Ed_CognV = "ROSSI";
  d.Ed_TitV = "DR";
  // Row 1 is kept; row 2 has a cell only outside the key columns 2, 6, 7 and is dropped.
  d.StringGrid_212.ImpostaCella(1, 1, "1");
  d.StringGrid_212.ImpostaCella(2, 1, "ORD7");
  d.StringGrid_212.ImpostaCella(3, 1, "05/01/2024");
  d.StringGrid_212.ImpostaCella(7, 1, "CIG9");
  d.StringGrid_212.ImpostaCella(4, 2, "X");
  // A delivery note in its second row: the blank first row disappears.
  d.StringGrid_218.ImpostaCella(1, 2, "DDT1");
  d.StringGrid_218.ImpostaCella(2, 2, "02/01/2024");
  d.StringGrid_218.ImpostaCella(3, 2, "1 2");
  d.StringGrid_Causale.ImpostaCella(1, 1, "Vendita ~ merci");
  d.RadioButton_UPA6 = false;
  d.RadioButton_Prv6 = true;
  d.RadioGroup_16 = 2;
  d.CheckBox_Autofat = true;
  return d;
}

// The text of RecordDiProva, by position; posizione37 is what position 37 holds.
QString TestoAtteso(const QString& posizione37) {
  QStringList f;
  f << "$1"                                  // 1 version marker
    << "DE" << "1" << "" << ""               // 2-5 nation, natural person, title, EORI
    << "ABC123" << "12345678" << "0A1B2"     // 6-8 recipient code, send and file progressive
    << "" << "" << "" << "3"                 // 9-12 nature, chargeability, reason, TD index
    << "" << "" << ""                        // 13-15 TP index 0, RT, TC
    << "EUR" << "" << ""                     // 16-18 currency, code type, article code flag
    << "4"                                   // 19 MP index
    << "" << "" << "" << ""                  // 20-23 art. 73, virtual stamp, 2.1.1.0, 2.1.1.1
    << "1"                                   // 24 purchase-order block
    << Vuoti(11)                             // 25-35 blocks 213 ... 24 and carrier person
    << ""                                    // 36 withholding administrative reference
    << posizione37                           // 37
    << Vuoti(29)                             // 38-66
    << "ROSSI"                               // 67 carrier surname
    << Vuoti(5)                              // 68-72
    << "DR";                                 // 73 carrier title
  EXPECT_EQ(f.size(), 73);
  f << "1" << "1" << "ORD7" << "05/01/2024" << "" << "" << "" << "CIG9"  // purchase orders
    << "" << "" << "" << ""                  // contracts, conventions, receipts, linked
    << ""                                    // work-progress states
    << "1" << "DDT1" << "02/01/2024" << "1 2"  // delivery notes
    << "" << ""                              // payments, attachments
    << ""                                    // attachments flag
    << "1" << "Vendita   merci"              // reasons ("~" became a blank)
    << ""                                    // supplier's administrative reference
    << "pec@x.it"                            // certified mail
    << "1"                                   // not to a public administration
    << Vuoti(8)                              // third intermediary
    << "" << ""                              // its natural-person and block flags
    << "2"                                   // issuing party
    << "" << Vuoti(5)                        // permanent establishment
    << "" << Vuoti(5)                        // fiscal representative
    << "1";                                  // self-invoice
  return Campi(f);
}

TEST(TestoDatiFE, ComponeIlTestoDellaTabellaDellePosizioni) {
  const DatiFatturaElettronica d = RecordDiProva();
  EXPECT_EQ(ComponiDatiFatturaElettronica(d, 0), TestoAtteso("BOLLO1"));
  EXPECT_EQ(ComponiDatiFatturaElettronica(d, 2), TestoAtteso("pec@x.it"));
}

TEST(TestoDatiFE, LeggeIlTestoDellaTabellaDellePosizioni) {
  DatiFatturaElettronica letto;
  const EsitoLetturaDatiFE esito = LeggiDatiFatturaElettronica(TestoAtteso("BOLLO1"), 0, letto);
  EXPECT_FALSE(esito.versioneErrata);
  EXPECT_FALSE(esito.numeroErrato);
  DatiFatturaElettronica atteso = RecordDiProva();
  // Blank rows disappear, values are trimmed, "~" became a blank.
  atteso.StringGrid_212.Svuota();
  for (int c = 1; c <= 7; ++c)
    atteso.StringGrid_212.ImpostaCella(c, 1, RecordDiProva().StringGrid_212.Cella(c, 1));
  atteso.StringGrid_218.Svuota();
  atteso.StringGrid_218.ImpostaCella(1, 1, "DDT1");
  atteso.StringGrid_218.ImpostaCella(2, 1, "02/01/2024");
  atteso.StringGrid_218.ImpostaCella(3, 1, "1 2");
  atteso.StringGrid_Causale.ImpostaCella(1, 1, "Vendita   merci");
  EXPECT_EQ(letto, atteso);
}

TEST(TestoDatiFE, UnTestoVuotoOSoloIlMarcatoreDaIValoriIniziali) {
  for (const QString& testo : {QString(), QStringLiteral("$1~")}) {
    SCOPED_TRACE(testo.toStdString());
    DatiFatturaElettronica d;
    d.Ed_CodUf1 = "VECCHIO";
    d.StringGrid_242.ImpostaCella(2, 7, "MP01");
    const EsitoLetturaDatiFE esito = LeggiDatiFatturaElettronica(testo, 2, d);
    EXPECT_FALSE(esito.versioneErrata);
    EXPECT_EQ(d.Ed_IT6, "IT");
    EXPECT_EQ(d.Cbt_Divisa4, "EUR");
    EXPECT_EQ(d.Cb_TipoPag6, 1);  // TP02
    EXPECT_EQ(d.Cb_CondPag6, 4);  // MP05
    EXPECT_TRUE(d.RadioButton_UPA6);
    EXPECT_FALSE(d.RadioButton_Prv6);
    EXPECT_TRUE(d.Ed_CodUf1.isEmpty());
    EXPECT_EQ(d.StringGrid_242.NumeroRighe(), 3);
    EXPECT_EQ(d.StringGrid_218.NumeroRighe(), 4);
    EXPECT_TRUE(d.StringGrid_242.Cella(2, 7).isEmpty());
    EXPECT_EQ(d, DatiFatturaElettronica());
  }
}

TEST(TestoDatiFE, UnTestoLungoConIndiciDiPagamentoVuotiLiLasciaAlPrimoElemento) {
  // 13 fields: marker, nation, ... with positions 13 and 19 empty; 10 characters or more.
  const QString testo = Campi({"$1", "it", "", "", "", "UFF123", "", "", "", "", "", "", ""});
  ASSERT_GE(testo.size(), 10);
  DatiFatturaElettronica d;
  LeggiDatiFatturaElettronica(testo, 2, d);
  EXPECT_EQ(d.Ed_IT6, "IT");
  EXPECT_EQ(d.Ed_CodUf1, "UFF123");
  EXPECT_EQ(d.Cb_TipoPag6, 0);
  EXPECT_EQ(d.Cb_CondPag6, 0);
}

TEST(TestoDatiFE, UnaVersioneErrataSiSegnalaMaIlTestoSiLegge) {
  DatiFatturaElettronica d;
  const EsitoLetturaDatiFE esito =
      LeggiDatiFatturaElettronica(Campi({"$2", "FR", "1", "", "", "X1"}), 2, d);
  EXPECT_TRUE(esito.versioneErrata);
  EXPECT_EQ(d.Ed_IT6, "FR");
  EXPECT_TRUE(d.CheckBox_Fis6);
  EXPECT_EQ(d.Ed_CodUf1, "X1");
}

TEST(TestoDatiFE, UnIndiceNonNumericoValeZeroESiRicorda) {
  QStringList f = Vuoti(73);
  f[0] = "$1";
  f[11] = "3x";  // position 12, document type
  f[13] = "2";   // position 14, withholding type
  DatiFatturaElettronica d;
  const EsitoLetturaDatiFE esito = LeggiDatiFatturaElettronica(Campi(f), 2, d);
  EXPECT_TRUE(esito.numeroErrato);
  EXPECT_EQ(esito.testoErrato, "3x");
  EXPECT_EQ(d.Cb_TipDoc4, 0);
  EXPECT_EQ(d.Cb_TipRit4, 2);
}

TEST(TestoDatiFE, LeRigheOltreLaCapienzaDellaGrigliaSiScavalcano) {
  // 1000 attachment rows: 998 are kept, two are read past, and the fields after the block
  // (the attachments flag, the reason grid, the supplier's reference) are read in place.
  QStringList f = Vuoti(73);
  f[0] = "$1";
  for (int g = 0; g < 8; ++g) f << "";  // grids 212 ... 242 empty
  f << "1000";
  for (int r = 1; r <= 1000; ++r)
    f << QString("A%1").arg(r) << "" << "PDF" << "" << QString("f%1.pdf").arg(r);
  f << "1"            // attachments flag
    << "1" << "Causa" // one reason
    << "RIF126";
  DatiFatturaElettronica d;
  const EsitoLetturaDatiFE esito = LeggiDatiFatturaElettronica(Campi(f), 2, d);
  EXPECT_FALSE(esito.numeroErrato);
  ASSERT_EQ(d.StringGrid_25.NumeroRighe(), MassimoRigheGrigliaFE);
  EXPECT_EQ(d.StringGrid_25.Cella(1, 998), "A998");
  EXPECT_EQ(d.StringGrid_25.Cella(5, 998), "f998.pdf");
  EXPECT_TRUE(d.CheckBox_25);
  EXPECT_EQ(d.StringGrid_Causale.Cella(1, 1), "Causa");
  EXPECT_EQ(d.Ed_Rif_126, "RIF126");
  for (const auto& riga : d.StringGrid_25.righe) EXPECT_EQ(riga.size(), 5u);
}

TEST(TestoDatiFE, UnConteggioNegativoONonNumericoNonLeggeRighe) {
  for (const QString& conteggio : {QStringLiteral("-4"), QStringLiteral("tre")}) {
    SCOPED_TRACE(conteggio.toStdString());
    QStringList f = Vuoti(73);
    f[0] = "$1";
    f << conteggio << "" << "" << "" << "" << "" << "" << "" << "" << "1";  // grids, flag
    DatiFatturaElettronica d;
    LeggiDatiFatturaElettronica(Campi(f), 2, d);
    EXPECT_EQ(d.StringGrid_212.NumeroRighe(), 3);
    EXPECT_TRUE(d.CheckBox_25);
  }
}

TEST(TestoDatiFE, UnaCausaleUnicaPassaNellaGrigliaDalleVersioniSuccessive) {
  QStringList f = Vuoti(73);
  f[0] = "$1";
  f[39] = "Causale vecchia";  // position 40
  const QString senzaGriglia = Campi(f);
  f << Vuoti(9) << "" << "1" << "Causale nuova";
  const QString conGriglia = Campi(f);

  DatiFatturaElettronica d;
  LeggiDatiFatturaElettronica(senzaGriglia, 1, d);
  EXPECT_EQ(d.StringGrid_Causale.Cella(1, 1), "Causale vecchia");
  EXPECT_TRUE(d.Ed_Causale.isEmpty());

  LeggiDatiFatturaElettronica(senzaGriglia, 0, d);
  EXPECT_EQ(d.Ed_Causale, "Causale vecchia");
  EXPECT_TRUE(d.StringGrid_Causale.Cella(1, 1).isEmpty());

  LeggiDatiFatturaElettronica(conGriglia, 2, d);
  EXPECT_EQ(d.Ed_Causale, "Causale vecchia");
  EXPECT_EQ(d.StringGrid_Causale.Cella(1, 1), "Causale nuova");
}

TEST(TestoDatiFE, IValoriSiPulisconoESiTaglianoA3000Caratteri) {
  DatiFatturaElettronica d;
  d.Ed_2110 = QString(" \tNorma\x01 ~art.17 ");
  d.Ed_RifAmm4 = QString(3500, QLatin1Char('x'));
  DatiFatturaElettronica letto;
  LeggiDatiFatturaElettronica(ComponiDatiFatturaElettronica(d, 2), 2, letto);
  EXPECT_EQ(letto.Ed_2110, "Norma  art.17");  // control dropped, "~" a blank
  EXPECT_EQ(letto.Ed_RifAmm4, QString(3000, QLatin1Char('x')));
}

TEST(TestoDatiFE, LeggereNonToccaIDatiDelloScambioNeLOpzioneDelleRighe) {
  DatiFatturaElettronica d;
  d.Edit8_RifSdi = "123";
  d.CheckBox_BlocXml = true;
  d.CheckBox_Dett = true;
  LeggiDatiFatturaElettronica(QString(), 2, d);
  EXPECT_EQ(d.Edit8_RifSdi, "123");
  EXPECT_TRUE(d.CheckBox_BlocXml);
  EXPECT_TRUE(d.CheckBox_Dett);
}

TEST(TestoDatiSdiFE, ComponeELeggeIDodiciCampi) {
  DatiFatturaElettronica d;
  d.Edit1 = "FPR12";
  d.Edit2 = "TD01";
  d.Edit3 = "12|A";
  d.Edit4 = "05/03/2024";
  d.Edit8_RifSdi = "9876";
  d.Edit10_DtCons = "06/03/2024";
  d.CheckBox_BlocXml = true;
  const QString atteso = "^1|FPR12|TD01|12 A|05/03/2024||||9876||06/03/2024|S|";
  EXPECT_EQ(ComponiDatiSdiFE(d), atteso);

  DatiFatturaElettronica letto;
  EXPECT_TRUE(LeggiDatiSdiFE(atteso, letto));
  EXPECT_EQ(letto.Edit3, "12 A");
  EXPECT_EQ(letto.Edit8_RifSdi, "9876");
  EXPECT_EQ(letto.Edit10_DtCons, "06/03/2024");
  EXPECT_TRUE(letto.CheckBox_BlocXml);

  EXPECT_FALSE(LeggiDatiSdiFE("^2|A|", letto));
  EXPECT_EQ(letto.Edit1, "A");
  EXPECT_TRUE(letto.Edit2.isEmpty());
  EXPECT_FALSE(letto.CheckBox_BlocXml);
  EXPECT_TRUE(LeggiDatiSdiFE("|||||||||||s", letto));
  EXPECT_TRUE(letto.CheckBox_BlocXml);
}

}  // namespace
}  // namespace qo
