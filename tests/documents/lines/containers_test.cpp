#include "document_header/current_document.h"
#include "document_lines/containers/container_lists.h"
#include "document_lines/containers/containers_page.h"
#include "document_lines/containers/containers_table_window.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "printing/custom_data.h"
#include "registry/archive/archive_load.h"
#include "support/ui_helpers.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace qo {
namespace {

QString Q(double valore) {
  return FormattaNumero(CodFormatoQuantita, true, valore);
}
QString P(double valore) {
  return FormattaNumero(FormatoPrezzo(TipoDocFattura), true, valore);
}
QString I(double valore) {
  return FormattaNumero(FormatoImporto(), true, valore);
}

// The rows editor on a delivery note with two container articles ("CR" prefix) and a goods
// article; the containers page shown.
class VuotiTest : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli({
        {{1, "CR01"}, {3, "Cassa"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}},
        {{1, "CR02"}, {3, "Fusto"}, {4, "PZ"}, {5, "22"}, {6, "2,00"}},
        {{1, "BIRRA"}, {3, "Birra"}, {4, "PZ"}, {5, "22"}, {6, "1,00"}},
    });
    ArchivioArticoli->DAT.PrefCodArtCauzione = QStringLiteral("CR");
    ApriDettaglio(TipoDocFattura);
    FormMfat3->MostraPagina(FormMfat3->TabSheet_Vuoti, true);
  }
  static platform::Griglia& V() { return *FormMfat3->JvSg_Vuoti; }
  static QStringList RigaPagina(int riga) {
    QStringList celle;
    for (int c = 0; c < ColonneGrigliaVuoti; ++c) celle << V().Cella(c, riga);
    return celle;
  }
  static QStringList Celle(const RigaVuoti& riga) {
    QStringList celle;
    for (int c = 0; c < ColonneGrigliaVuoti; ++c) celle << CampoVuoti(riga, c);
    return celle;
  }
};

TEST(ListeVuoti, TabellaDellaParteInListaDelDocumento) {
  EXPECT_EQ(VuotiAnagraficaInDoc(QStringLiteral("CR01|10|CR02|3|")),
            QStringLiteral("CR01|10||||CR02|3||||"));
  EXPECT_EQ(VuotiAnagraficaInDoc(QString()), QStringLiteral("|||||"));
}

// Loading computes every column from the Part's formulas: invoiced = delivered - returned,
// total = held + invoiced, the unit value from the article when the list has none, the
// amounts from the unit value; saving keeps the five stored fields of the rows with a code.
// The page shows the rows under the headings and saves what the person typed.
TEST_F(VuotiTest, CaricamentoColonneCalcolateESalvataggio) {
  const QString lista = QStringLiteral("CR01|10|4|1||CR02|2|||3,00|");
  RigheVuoti v;
  CaricaVuotiDoc(lista, v, TipoDocFattura);
  ASSERT_EQ(v.size(), 2u);
  const QStringList prima{"1",  "CR01", "Cassa", Q(10),  Q(4),  Q(1),
                          Q(3), Q(13),  P(0.5),  I(1.5), I(6.5)};
  const QStringList seconda{"2", "CR02", "Fusto", Q(2), "", "", "", Q(2), P(3), "", I(6)};
  EXPECT_EQ(Celle(v[0]), prima);
  EXPECT_EQ(Celle(v[1]), seconda);

  TestataDocAttiva.REC.sVuotiDoc = lista;
  CaricaVuotiDocumento();
  EXPECT_EQ(RigaPagina(0),
            (QStringList{"N.", "Codice", "Descrizione", "Rim.Iniz.", "Consegn.", "Resi",
                         "Qtà Fatt.", "Totale", "Val.Unit.", "Imp.Fatt.", "Val.Totale"}));
  EXPECT_EQ(RigaPagina(1), prima);
  EXPECT_EQ(RigaPagina(2), seconda);
  EXPECT_EQ(V().ColonneFisse(), 5);
  V().ImpostaCella(VuotiResi, 2, Q(1));
  SalvaVuotiDocumento();
  EXPECT_EQ(TestataDocAttiva.REC.sVuotiDoc, QStringLiteral("CR01|") + Q(10) + "|" + Q(4) + "|" +
                                                Q(1) + "|" + P(0.5) + "|CR02|" + Q(2) + "||" +
                                                Q(1) + "|" + P(3) + "|");

  // A row without a code is dropped on saving.
  v.resize(3);
  v[2].rimanenza = QStringLiteral("7");
  EXPECT_EQ(SalvaVuotiDoc(v), QStringLiteral("CR01|") + Q(10) + "|" + Q(4) + "|" + Q(1) + "|" +
                                  P(0.5) + "|CR02|" + Q(2) + "|||" + P(3) + "|");
  // Loading again empties the rows and keeps their count.
  CaricaVuotiDoc(QStringLiteral("CR02|1||||"), v, TipoDocFattura);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].codice, QStringLiteral("CR02"));
  EXPECT_EQ(v[1], RigaVuoti{});
  EXPECT_EQ(v[2], RigaVuoti{});
  // A field that is no number is reported.
  CaricaVuotiDoc(QStringLiteral("CR01|dieci||||"), v, TipoDocFattura);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Vis_TabVuotiInDoc")));
  porta().messaggi.clear();
}

// The unit values are in the price format of the list's document: a purchase invoice's in the
// cost format (four decimals here), a sales invoice's in the price format (two), whatever document
// the editor holds; the totals follow the same values.
TEST_F(VuotiTest, ValoriNelFormatoDelTipoDelDocumento) {
  CodFormatoPrezzi = 12;
  CodFormatoCosti = 18;
  const QString lista = QStringLiteral("CR01|2|||1,2345|CR02|1||||");
  RigheVuoti v;
  CaricaVuotiDoc(lista, v, TipoDocFatturaAcquisto);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].valore, QStringLiteral("1,2345"));
  EXPECT_EQ(v[1].valore, QStringLiteral("2,0000"));  // from the article
  // 2 x 1,2345 + 1 x 2 = 4,469 held.
  TotaliVuotiDoc(v, TipoDocFatturaAcquisto);
  EXPECT_DOUBLE_EQ(TotVuoti.valoreRimanenze, 4.469);
  CaricaVuotiDoc(lista, v, TipoDocFattura);
  EXPECT_EQ(v[0].valore, QStringLiteral("1,23"));
  EXPECT_EQ(v[1].valore, QStringLiteral("2,00"));
}

// A container delivered on one row and returned on another lands on one container row; the unit
// value comes from the last row read. The page's deposits total is checked against the rows'
// within 0.03.
TEST_F(VuotiTest, ConsegnatiEResiDalleRigheEControlloTotale) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("CR01"));
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("4"));
  DigitaEInvio(ColCodice(), 2, QStringLiteral("BIRRA"));
  DigitaEInvio(ColCodice(), 3, QStringLiteral("CR01"));
  DigitaEInvio(ColQuantita(), 3, QStringLiteral("- 3"));
  DigitaEInvio(ColPrezzo(), 3, QStringLiteral("0,60"));
  TestataDocAttiva.REC.sVuotiDoc = QStringLiteral("CR01|5||||");
  CaricaVuotiDocumento();
  AggiornaRiepilogoVuoti();
  // Delivered 4 at 0,50 (2,00) and returned 3 at 0,60 (-1,80): invoiced 1 at 0,60; the page
  // says 0,60 and the rows 0,20: more than 0.03 apart.
  EXPECT_EQ(RigaPagina(1), (QStringList{"1", "CR01", "Cassa", Q(5), Q(4), Q(3), Q(1), Q(6), P(0.6),
                                        I(0.6), I(3.6)}));
  EXPECT_DOUBLE_EQ(TotVuoti.importoRighe, 0.2);
  const QStringList mostrati = porta().testiMostrati();
  ASSERT_EQ(mostrati.size(), 1);
  EXPECT_EQ(mostrati[0], QStringLiteral("Errore: Totale cauzione diverso: 0,60 <> 0,20"));
  EXPECT_EQ(FormMfat3->PaginaAttiva(), FormMfat3->TabSheet_Vuoti);
  EXPECT_TRUE(FormMfat3->Label_Vuoti->text().startsWith(QStringLiteral("Rim.Iniz. ") + Q(5)));
  porta().messaggi.clear();
}

// "Riporta nel dettaglio" twice leaves one set of returned-container rows at the end, each
// filled from its article with the quantity "- n", read as -n, and its amount -n x price. The
// rows go into the document's rows, which the grid shows; the page counts them as returned.
TEST_F(VuotiTest, RiportaNelDettaglioDueVolte) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("BIRRA"));
  G().ImpostaCella(ColSelezione(), 1, QStringLiteral("X"));
  TestataDocAttiva.REC.sVuotiDoc = QStringLiteral("CR01|5||2||CR02|1||3||");
  CaricaVuotiDocumento();
  RiepilogaVuotiRighe();
  RiepilogaVuotiRighe();
  EXPECT_EQ(C(ColSelezione(), 1), QStringLiteral("X"));
  EXPECT_EQ(C(ColCodice(), 2), QStringLiteral("CR01"));
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Cassa"));
  EXPECT_EQ(ConvertiReale(C(ColQuantita(), 2), CodFormatoQuantita), -2.0);
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("0,50"));
  EXPECT_EQ(C(ColImporto(), 2), QStringLiteral("-1,00"));
  EXPECT_EQ(C(ColIva(), 2), QStringLiteral("22"));
  EXPECT_EQ(C(ColCodice(), 3), QStringLiteral("CR02"));
  EXPECT_EQ(C(ColDescrizione(), 3), QStringLiteral("Fusto"));
  EXPECT_EQ(ConvertiReale(C(ColQuantita(), 3), CodFormatoQuantita), -3.0);
  EXPECT_EQ(C(ColImporto(), 3), QStringLiteral("-6,00"));
  EXPECT_TRUE(C(ColCodice(), 4).isEmpty());
  EXPECT_TRUE(DettaglioModificato);
  const RigheDocumento& righe = DocumentoAttivo().Righe;
  ASSERT_EQ(righe.Conta(), 3);
  EXPECT_DOUBLE_EQ(righe.Coda->REC.QTA1, -3.0);
  EXPECT_DOUBLE_EQ(righe.Coda->REC.PRZ, 2.0);
  EXPECT_EQ(RigaPagina(1)[VuotiResi], Q(2));
  EXPECT_EQ(RigaPagina(2)[VuotiResi], Q(3));
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
}

// The print lines: ten totals, two separators, then fifteen rows of each column; a list of more
// than fifteen containers prints fifteen while the totals cover all. A document without
// containers printed after one with them prints blanks.
TEST_F(VuotiTest, RigheDiStampa) {
  QString lista;
  for (int i = 1; i <= 16; ++i) lista += QStringLiteral("CR01|1|2||1,00|");
  PreparaStampaVuoti(lista, TipoDocFattura);
  EXPECT_EQ(ValorePersonalizzato(1), Q(16));   // held
  EXPECT_EQ(ValorePersonalizzato(2), Q(32));   // delivered
  EXPECT_EQ(ValorePersonalizzato(3), QString());  // returned: zero is blank
  EXPECT_EQ(ValorePersonalizzato(5), Q(48));   // held + delivered - returned
  EXPECT_EQ(ValorePersonalizzato(9), I(32));   // invoiced amount
  EXPECT_EQ(ValorePersonalizzato(10), I(48));
  EXPECT_EQ(ValorePersonalizzato(11), QStringLiteral("-"));
  EXPECT_EQ(ValorePersonalizzato(12), QStringLiteral("-"));
  EXPECT_EQ(EstraiCampoN(NomiPersonalizzati, 1), QStringLiteral("QUANTITÀ TOTALE RIMANENZE INIZIALI"));
  // Column "Codice" (second in the order) rows 1..15, then "Descrizione".
  EXPECT_EQ(EstraiCampoN(NomiPersonalizzati, 13 + 15), QStringLiteral("TV1-CODICE"));
  EXPECT_EQ(ValorePersonalizzato(13 + 15), QStringLiteral("CR01"));
  EXPECT_EQ(EstraiCampoN(NomiPersonalizzati, 13 + 15 + 14), QStringLiteral("TV15-CODICE"));
  EXPECT_EQ(EstraiCampoN(NomiPersonalizzati, 13 + 30), QStringLiteral("TV1-DESCRIZIONE"));
  EXPECT_EQ(EstraiCampoN(NomiPersonalizzati, 12 + 11 * 15), QStringLiteral("TV15-VALORE TOTALE VUOTI"));
  EXPECT_TRUE(EstraiCampoN(NomiPersonalizzati, 13 + 11 * 15).isEmpty());

  PreparaStampaVuoti(QString(), TipoDocFattura);
  for (int n : {1, 5, 10, 13 + 15}) EXPECT_TRUE(ValorePersonalizzato(n).isEmpty()) << n;
  EXPECT_EQ(ValorePersonalizzato(11), QStringLiteral("-"));
}

// The party's table counted from the warehouse journal: the customer's outgoing movements of
// container articles tagged with the customer, from the last update up to the limit
// (excluded); a second update with the same limit adds nothing; a recount starts again
// from the start date; the supplier's table counts the incoming kinds.
TEST_F(VuotiTest, TabellaDellaParteDallaPrimaNotaMagazzino) {
  ChiaveDataLavoro = CodificaData(3, 5, 2024);
  const int cliente = ArchivioClienti->PE->CodiceInt;
  const int fornitore = ArchivioFornitori->PE->CodiceInt;
  const auto movimento = [](int tipo, int giorno, int mese, const char* codice, double qta,
                            const QString& tag) {
    REC_PNOT2v r;
    r.TpMovPN = tipo;
    r.PNG = giorno;
    r.PNM = mese;
    r.PNA = 2024;
    r.CodArt3 = QString::fromLatin1(codice);
    r.QTA = qta;
    r.PnImporto = 0.5;
    r.PnCap = QStringLiteral("20100") + tag;
    ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  };
  const QString tagC = TagAnagraficaCF(true, QString(), cliente);
  const QString tagF = TagAnagraficaCF(false, QString(), fornitore);
  movimento(3, 10, 1, "CR01", 4, tagC);     // sale: counted
  movimento(3, 11, 1, "BIRRA", 9, tagC);    // not a container
  movimento(3, 12, 1, "CR02", 2, tagC);     // counted
  movimento(0, 13, 1, "CR01", 5, tagC);     // a load: not the customer's
  movimento(3, 14, 1, "CR01", 1, tagF);     // another party
  movimento(0, 15, 1, "CR01", 7, tagF);     // the supplier's load
  movimento(3, 1, 3, "CR01", 3, tagC);      // on the limit: left to the next update

  const int limite = CodificaData(1, 3, 2024);
  ASSERT_TRUE(AggiornaTabellaVuotiAnagrafica(true, cliente, limite));
  const auto campo = [](bool cli, int codice, int n) {
    RecArchivio* a = cli ? ArchivioClienti : ArchivioFornitori;
    return LeggiCampoElementoNumPulito(a, CercaElementoCodice(a->PE, codice), n).trimmed();
  };
  EXPECT_EQ(campo(true, cliente, 74), QStringLiteral("CR01|") + FormattaNumero(CodFormatoQuantita, false, 4) +
                                          "|CR02|" + FormattaNumero(CodFormatoQuantita, false, 2) + "|");
  EXPECT_EQ(campo(true, cliente, 75), QStringLiteral("01/09/2023"));
  EXPECT_EQ(campo(true, cliente, 76), QStringLiteral("01/03/2024"));
  // Up to date: nothing changes.
  EXPECT_FALSE(AggiornaTabellaVuotiAnagrafica(true, cliente, limite));
  // One more day: the movement on the old limit is counted once.
  ASSERT_TRUE(AggiornaTabellaVuotiAnagrafica(true, cliente, CodificaData(2, 3, 2024)));
  EXPECT_TRUE(campo(true, cliente, 74).startsWith(QStringLiteral("CR01|") +
                                                 FormattaNumero(CodFormatoQuantita, false, 7) + "|"));

  ASSERT_TRUE(AggiornaTabellaVuotiAnagrafica(false, fornitore, limite));
  EXPECT_EQ(campo(false, fornitore, 54),
            QStringLiteral("CR01|") + FormattaNumero(CodFormatoQuantita, false, 7) + "|");

  // Shown, recounted from the start date with "Ricalcolo totale Vuoti", saved.
  QStringList righe;
  porta().gestori[QStringLiteral("TFormTabVuoti")] = [&](QDialog& d) {
    auto& f = static_cast<TFormTabVuoti&>(d);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Tabella Vuoti : ")));
    EXPECT_TRUE(f.BitBtn_Ricalc->isHidden());
    f.CheckBox1_Mod->setChecked(true);
    EXPECT_FALSE(f.BitBtn_Ricalc->isHidden());
    test::Clicca(d, QStringLiteral("BitBtn_Ricalc"));
    for (int r = 1; r < f.JvSg_TabVuoti->rowCount(); ++r)
      righe << f.JvSg_TabVuoti->Cella(1, r) + "=" + f.JvSg_TabVuoti->Cella(3, r);
    test::Clicca(d, QStringLiteral("Button_Sav"));
  };
  std::array<int, 3> campi{};
  std::array<QString, 3> valori;
  ASSERT_TRUE(TabellaVuoti(true, true, cliente, campi, valori));
  EXPECT_EQ(campi, (std::array<int, 3>{74, 75, 76}));
  EXPECT_EQ(righe.mid(0, 2), (QStringList{"CR01=" + FormattaNumero(CodFormatoQuantita, false, 7),
                                          "CR02=" + FormattaNumero(CodFormatoQuantita, false, 2)}));
  EXPECT_EQ(valori[2], QStringLiteral("03/05/2024"));
}

// No journal: "Prima nota non trovata" and the table as it was; no party: nothing at all.
TEST_F(VuotiTest, SenzaPrimaNotaOSenzaParte) {
  EXPECT_FALSE(GestioneTabellaVuoti(true, false, 2, CodificaData(1, 3, 2024), 0));
  EXPECT_FALSE(GestioneTabellaVuoti(true, false, 2, CodificaData(1, 3, 2024), 999999));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(AggiornaTabellaVuotiAnagrafica(true, ArchivioClienti->PE->CodiceInt,
                                              CodificaData(1, 3, 2024)));
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: Prima nota non trovata")});
  porta().messaggi.clear();
}

}  // namespace
}  // namespace qo
