// The production run: the work file read into the grid, the work bill (explosion, totals
// against stock, grouping, references, maximum production) and the launch, which loads the
// products and unloads their components once, read back from the articles and the warehouse
// journal. Expected figures are worked out by hand from a small two-level bill of materials:
//   TAVOLO = 4 GAMBA + 1 PIANO + 8 VITE;  PIANO = 2,5 LEGNO + 4 VITE;  SEDIA = 4 GAMBA + 6 VITE.

#include "warehouse/installed_services.h"
#include "warehouse/production/production_launch.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/production/production_window.h"
#include "warehouse/production/work_bill.h"

#include "document_header/current_document.h"
#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/chained_records.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "printing/labels/label_window.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "registry/values/check_letters.h"
#include "support/full_disk.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "warehouse/article_info.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/bill_of_materials_editor_window.h"
#include "warehouse/warehouse_journal.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace qo {
namespace {

double Numero(const QString& testo) {
  return ConvertiReale(testo, CodFormatoQuantita);
}

class ProduzioneTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    ProduzioneDisattivataOk = false;
    ProduzioneConGiacenzaOk = false;
    RecArchivio* a = ArchivioArticoli;
    Aggiungi(a, {{1, "TAVOLO"}, {3, "Tavolo"}, {4, "PZ"}, {22, "0"}, {28, "50"}});
    Aggiungi(a, {{1, "SEDIA"}, {3, "Sedia"}, {4, "PZ"}, {22, "0"}, {28, "20"}});
    Aggiungi(a, {{1, "PIANO"}, {3, "Piano"}, {4, "PZ"}, {22, "0"}, {28, "15"}});
    Aggiungi(a, {{1, "GAMBA"}, {3, "Gamba"}, {4, "PZ"}, {22, "100"}, {28, "2"}, {48, "0,5"}});
    Aggiungi(a, {{1, "LEGNO"}, {3, "Legno"}, {4, "MQ"}, {22, "50"}, {28, "4"}, {48, "3"}});
    Aggiungi(a, {{1, "VITE"}, {3, "Vite"}, {4, "PZ"}, {22, "200"}, {28, "0,1"}});
    Ricarica(a);
    Distinta("TAVOLO", {{"GAMBA", 4}, {"PIANO", 1}, {"VITE", 8}});
    Distinta("PIANO", {{"LEGNO", 2.5}, {"VITE", 4}});
    Distinta("SEDIA", {{"GAMBA", 4}, {"VITE", 6}});
  }
  void TearDown() override {
    AzzeraStatoProduzione();
    RegistriStandardTest::TearDown();
  }

  static ELEM* Art(const char* codice) { return CercaArticoloCodice(QLatin1String(codice), 1); }
  static void Distinta(const char* prodotto,
                       std::initializer_list<std::pair<const char*, double>> c) {
    SvuotaListaDistinta();
    for (const auto& [codice, qta] : c) {
      ArtcDbase n;
      n.Rec.CodArt = QLatin1String(codice);
      n.Rec.UM3 = QStringLiteral("PZ");
      n.Rec.Qta = qta;
      n.PArtc = Art(codice);
      ListaDistinta.push_back(n);
    }
    ASSERT_TRUE(SalvaDistintaArticolo(Art(prodotto)->CodiceInt));
  }
  // Writes the current quantity of an article into its record and loads the registry again.
  static void ImpostaGiacenza(const char* codice, const char* valore) {
    RecArchivio* a = ArchivioArticoli;
    ELEM* e = Art(codice);
    ASSERT_NE(e, nullptr);
    const int numero = e->NUM_REC;
    const std::int32_t interno = e->CodiceInt;
    QString testo;
    ASSERT_TRUE(ApriArchivio(a, false, false));
    LeggiAnagrafica(a, numero, testo);
    REC_254 rec{testo};
    ScriviCampoNum(rec, QLatin1String(valore), a, 22);
    const bool scritto = AggiornaAnagrafica(a, numero, rec.s, true, interno);
    ChiudiArchivio(a);
    ASSERT_TRUE(scritto);
    Ricarica(a);
  }
  // The current quantity as the record file holds it.
  static double Giacenza(const char* codice) {
    RecArchivio* a = ArchivioArticoli;
    QString testo;
    if (!ApriArchivio(a, false, true)) return -1e9;
    LeggiAnagrafica(a, Art(codice)->NUM_REC, testo);
    ChiudiArchivio(a);
    return Numero(LeggiCampoNumPulito(a, REC_254{testo}, 22));
  }
  static std::vector<REC_PNOT2v> Giornale() {
    std::vector<REC_PNOT2v> righe;
    if (!ApriPnotaMag(2024, true, false)) return righe;
    REC_PNOT2v r;
    for (int i = 1; LeggiRecPnotaMag(r, i); ++i) righe.push_back(r);
    ChiudiPnot(2024);
    return righe;
  }
  // The work file of the rows editor: 22 lines an article.
  static void FileProduzione(std::initializer_list<std::pair<const char*, const char*>> righe) {
    QStringList linee;
    for (const auto& [codice, quantita] : righe) {
      QStringList r(RigheFileProduzionePerArticolo);
      r[0] = QLatin1String(codice);
      r[1] = QStringLiteral("Descrizione ") + QLatin1String(codice);
      r[2] = QLatin1String(quantita);
      r[3] = QStringLiteral("PZ");
      r[4] = QStringLiteral("12/2024");
      linee << r;
    }
    ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoFileProduzione(), linee));
  }
  // The journal's quantities by kind and code.
  static std::map<std::pair<int, QString>, double> Movimenti(const std::vector<REC_PNOT2v>& g) {
    std::map<std::pair<int, QString>, double> m;
    for (const REC_PNOT2v& r : g) m[{r.TpMovPN, r.CodArt3.trimmed()}] += r.QTA;
    return m;
  }
};

// "Produzione Automatica" from a document of three rows (one of them a code the registry
// does not hold): no window, the two products loaded and their components unloaded once.
TEST_F(ProduzioneTest, AutomaticProductionLaunchesWithoutTheWindowAndMovesEachArticleOnce) {
  FileProduzione({{"TAVOLO", "2"}, {"SEDIA", "3"}, {"XYZ", "1"}});
  DistintaLavNumeroPnotaMag = 7;
  porta().Rispondi(1);  // "Confermi Produzione Articoli"
  ApriProduzione(ArchivioArticoli, true, true, 0, QString(), QString(), QString());
  EXPECT_TRUE(ProduzioneTerminata);
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Produzione articoli ultimata")));
  // Loaded 2 tables and 3 chairs; GAMBA 100 - 2x4 - 3x4, LEGNO 50 - 2x2,5,
  // VITE 200 - 2x8 - 2x4 - 3x6; the sub-assembly PIANO passes through without moving.
  EXPECT_DOUBLE_EQ(Giacenza("TAVOLO"), 2.0);
  EXPECT_DOUBLE_EQ(Giacenza("SEDIA"), 3.0);
  EXPECT_DOUBLE_EQ(Giacenza("GAMBA"), 80.0);
  EXPECT_DOUBLE_EQ(Giacenza("LEGNO"), 45.0);
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 158.0);
  EXPECT_DOUBLE_EQ(Giacenza("PIANO"), 0.0);
  const std::vector<REC_PNOT2v> g = Giornale();
  const std::map<std::pair<int, QString>, double> attesi = {{{6, "TAVOLO"}, 2},
                                                            {{6, "SEDIA"}, 3},
                                                            {{7, "GAMBA"}, 20},
                                                            {{7, "LEGNO"}, 5},
                                                            {{7, "VITE"}, 42}};
  EXPECT_EQ(Movimenti(g), attesi);
  for (const REC_PNOT2v& r : g) {
    EXPECT_EQ(r.nBolFat.trimmed(), QStringLiteral("Pd7"));
    EXPECT_EQ(r.ForCli.trimmed(), QStringLiteral("Produzione"));
  }
  // The number moves on, and the launch is in the history file.
  EXPECT_EQ(DistintaLavNumeroPnotaMag, 8);
  QStringList storico;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoArchivi(FileStoricoProduzione), storico));
  ASSERT_FALSE(storico.isEmpty());
  EXPECT_TRUE(storico.last().contains(
      QStringLiteral("Produzione N. 7 del 15/03/2024 Artc. TAVOLO, SEDIA, XYZ, ")))
      << storico.last().toStdString();
}

TEST_F(ProduzioneTest, NothingWithoutProductionManagementOrWithoutConfirmation) {
  FileProduzione({{"TAVOLO", "2"}});
  ProduzioneDisattivataOk = true;
  ApriProduzione(ArchivioArticoli, true, true, 0, QString(), QString(), QString());
  ProduzioneDisattivataOk = false;
  porta().Rispondi(2);  // "Confermi Produzione Articoli": No
  ApriProduzione(ArchivioArticoli, true, true, 0, QString(), QString(), QString());
  EXPECT_FALSE(ProduzioneTerminata);
  EXPECT_TRUE(Giornale().empty());
  EXPECT_DOUBLE_EQ(Giacenza("TAVOLO"), 0.0);
}

TEST_F(ProduzioneTest, AWorkFileOf250RowsGrowsTheGridTo502Rows) {
  platform::Griglia g(nullptr, "g", NumColonneProduzione, RigheGrigliaProduzione, 1);
  PreparaGrigliaProduzione(g);
  QStringList linee;
  for (int i = 1; i <= 250; ++i) {
    QStringList r(RigheFileProduzionePerArticolo);
    r[0] = QStringLiteral("a%1").arg(i);
    r[2] = QStringLiteral("1");
    r[4] = i == 1 ? QString() : QStringLiteral("Doc %1").arg(i);
    linee << r;
  }
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoFileProduzione(), linee));
  ASSERT_TRUE(CaricaFileProduzione(g, PercorsoFileProduzione()));
  EXPECT_EQ(g.rowCount(), 502);
  EXPECT_EQ(UltimaRigaConCodiceProduzione(g), 250);
  EXPECT_EQ(g.Cella(ColPdCodice, 250), QStringLiteral("A250"));
  // The first non-empty reference of the file.
  EXPECT_EQ(RifDocProduzione, QStringLiteral("Doc 2"));
  // A missing file leaves the grid as it was.
  QFile::remove(PercorsoFileProduzione());
  EXPECT_TRUE(CaricaFileProduzione(g, PercorsoFileProduzione()));
  EXPECT_EQ(UltimaRigaConCodiceProduzione(g), 250);
}

// The explosion of two products and an unknown code, with the rows as the grid gives them.
struct Bill {
  EsplosioneLavorazione x;
  RigheDocumento righe;
  platform::Griglia articoli{nullptr, "a", NumColonneProduzione, RigheGrigliaProduzione, 1};
  platform::Griglia distinta{nullptr, "d", NumColonneDistintaLav, 2, 1};
  bool daOrdinare = false;

  Bill(std::initializer_list<std::pair<const char*, const char*>> prodotti, int livello,
       bool soloDifferenza) {
    PreparaGrigliaProduzione(articoli);
    int r = 1;
    for (const auto& [codice, qta] : prodotti) {
      articoli.ImpostaCella(ColPdCodice, r, QLatin1String(codice));
      articoli.ImpostaCella(ColPdQuantita, r, QLatin1String(qta));
      ++r;
    }
    PreparaRigheProduzione(righe, articoli, nullptr, false, true, 1, soloDifferenza);
    x.livelloMassimo = livello;
    EsplodiProdotti(x, righe, soloDifferenza, true);
    daOrdinare = RiempiDistintaLavorazione(distinta, x, righe, false, false);
    CompletaDettaglio(x);
  }
  std::map<QString, double> Totali() const {
    std::map<QString, double> t;
    for (const auto& [codice, n] : x.totali) t[codice] = n.TOTQTA;
    return t;
  }
};

TEST_F(ProduzioneTest, TheWorkBillListsUnknownArticlesFirstAndTotalsTheMaterials) {
  Bill b({{"XYZ", "1"}, {"TAVOLO", "2"}, {"SEDIA", "3"}}, 12, false);
  const std::map<QString, double> attesi = {{"GAMBA", 20}, {"LEGNO", 5}, {"VITE", 42}};
  EXPECT_EQ(b.Totali(), attesi);
  // Row 1 the unknown code with its quantity under "Servono"; then the materials in code order.
  const platform::Griglia& d = b.distinta;
  EXPECT_EQ(d.Cella(1, 1), QStringLiteral("XYZ"));
  EXPECT_DOUBLE_EQ(Numero(d.Cella(4, 1)), 1.0);
  struct Riga {
    const char* codice;
    double esistono, servono, restano;
  };
  const Riga righe[] = {{"GAMBA", 100, 20, 80}, {"LEGNO", 50, 5, 45}, {"VITE", 200, 42, 158}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(righe[i].codice);
    EXPECT_EQ(d.Cella(1, i + 2), QLatin1String(righe[i].codice));
    EXPECT_DOUBLE_EQ(Numero(d.Cella(3, i + 2)), righe[i].esistono);
    EXPECT_DOUBLE_EQ(Numero(d.Cella(4, i + 2)), righe[i].servono);
    EXPECT_DOUBLE_EQ(Numero(d.Cella(5, i + 2)), righe[i].restano);
    EXPECT_TRUE(d.Cella(6, i + 2).isEmpty());
  }
  EXPECT_FALSE(b.daOrdinare);
  // Every node: the product first, then its leaves; the unknown code is not exploded.
  QStringList nodi;
  for (const NodoDettaglioLavorazione& n : b.x.nodi)
    nodi << (n.PF ? QStringLiteral("PF ") : QString()) + n.RecArt.REC.CodArt + QLatin1Char('=') +
                QString::number(n.RecArt.REC.QTA1) + QLatin1Char('/') +
                QString::number(n.RecArt.REC.Ncolli);
  EXPECT_EQ(nodi, (QStringList{"PF TAVOLO=2/1", "GAMBA=8/1", "LEGNO=5/1", "VITE=8/1", "VITE=16/1",
                               "PF SEDIA=3/2", "GAMBA=12/2", "VITE=18/2"}));
  // Materials cost: 20 x 2 + 5 x 4 + 42 x 0,10 = 64,20; weight 20 x 0,5 + 5 x 3 = 25.
  platform::Griglia espl(nullptr, "e", NumColonneEsplosione, 2, 1);
  const TotaliEsplosione t = MostraEsplosione(espl, b.x, ContestoRiferimento());
  EXPECT_NEAR(t.costoMateriali, 64.20, 1e-9);
  EXPECT_NEAR(t.costoProdotti, 2 * 50 + 3 * 20, 1e-9);
  EXPECT_NEAR(t.peso, 25.0, 1e-9);
  EXPECT_EQ(espl.Cella(1, 1), QStringLiteral(" PF ---> 1"));
  EXPECT_EQ(espl.Cella(2, 2), QStringLiteral("GAMBA"));
  EXPECT_EQ(espl.Cella(3, 2), QStringLiteral("Gamba"));
}

TEST_F(ProduzioneTest, TheSummaryGroupsEqualMaterialsOfSeveralProducts) {
  Bill b({{"TAVOLO", "2"}, {"SEDIA", "3"}}, 12, false);
  RaggruppaRiepilogo(b.x, true);
  platform::Griglia riep(nullptr, "r", NumColonneRiepilogo, 2, 1);
  MostraRiepilogo(riep, b.x, ContestoRiferimento());
  QStringList righe;
  for (int r = 1; r < riep.rowCount() && !riep.Cella(1, r).isEmpty(); ++r)
    righe << riep.Cella(1, r) + QLatin1Char(' ') + riep.Cella(6, r) + QLatin1Char(' ') +
                 QString::number(Numero(riep.Cella(4, r)));
  // LEGNO of product 1 alone; GAMBA and VITE of both products in one row each, the product
  // numbers ascending, one for each node merged (VITE: the table's own, its top's, the chair's).
  EXPECT_EQ(righe, (QStringList{"LEGNO 1 5", "GAMBA 1-2 20", "VITE 1-1-2 42"}));
  // Without grouping, one row a node.
  RaggruppaRiepilogo(b.x, false);
  MostraRiepilogo(riep, b.x, ContestoRiferimento());
  EXPECT_EQ(UltimaRigaRisultato(riep, 1), 6);
}

TEST_F(ProduzioneTest, LevelOneListsTheSubAssemblyAsAMaterial) {
  Bill b({{"TAVOLO", "2"}}, 1, false);
  const std::map<QString, double> attesi = {{"GAMBA", 8}, {"PIANO", 2}, {"VITE", 16}};
  EXPECT_EQ(b.Totali(), attesi);
}

TEST_F(ProduzioneTest, WithTheStockASubAssemblyIsTakenFromItFirst) {
  ImpostaGiacenza("PIANO", "3");
  Bill b({{"TAVOLO", "5"}}, 12, true);
  // PIANO: 3 from stock (no detail row), 2 exploded into 5 LEGNO and 8 VITE.
  const std::map<QString, double> attesi = {
      {"GAMBA", 20}, {"LEGNO", 5}, {"PIANO", 3}, {"VITE", 48}};
  EXPECT_EQ(b.Totali(), attesi);
  for (const NodoDettaglioLavorazione& n : b.x.nodi)
    EXPECT_NE(n.RecArt.REC.CodArt, QStringLiteral("PIANO"));
}

TEST_F(ProduzioneTest, MaximumProductionOfOneArticleAndTheShortMaterial) {
  {
    // One product: every quantity counts as 1; VITE 200 / (8 + 4) = 16,67, GAMBA 100 / 4 = 25,
    // LEGNO 50 / 2,5 = 20.
    Bill b({{"TAVOLO", "7"}}, 12, false);
    RigheDocumento righe;
    QString titolo;
    PreparaRigheProduzione(righe, b.articoli, nullptr, true, true, 1, false, &titolo);
    EsplosioneLavorazione x;
    EsplodiProdotti(x, righe, false, false);
    const MaxProduzione m = CalcolaMaxProduzione(x);
    EXPECT_EQ(titolo, QStringLiteral(" Max produzione dell'articolo "));
    EXPECT_EQ(m.quantita, QStringLiteral("16"));
    EXPECT_EQ(m.articolo, QStringLiteral("Art. Insuff. VITE"));
  }
  ImpostaGiacenza("LEGNO", "0");
  Bill b({{"TAVOLO", "1"}}, 12, false);
  RigheDocumento righe;
  PreparaRigheProduzione(righe, b.articoli, nullptr, true, true, 1, false);
  EsplosioneLavorazione x;
  EsplodiProdotti(x, righe, false, false);
  const MaxProduzione m = CalcolaMaxProduzione(x);
  EXPECT_EQ(m.quantita, QStringLiteral("0"));
  EXPECT_EQ(m.articolo, QStringLiteral("Art. Insuff. LEGNO"));
}

// A code typed on a row of the production grid and on a row of the bill editor takes the
// article the code search chose: its code, description and unit go into the row.
TEST_F(ProduzioneTest, ACodeTypedOnAProductionRowOrABillRowFillsTheChosenArticle) {
  platform::Griglia produzione(nullptr, "StringGrid1", NumColonneProduzione, 5, 1);
  produzione.ImpostaCella(ColPdCodice, 1, QStringLiteral("legno"));
  ControllaCellaProduzione(produzione, ColPdCodice, 1, true);
  EXPECT_EQ(produzione.Cella(ColPdCodice, 1), QStringLiteral("LEGNO"));
  EXPECT_EQ(produzione.Cella(ColPdDescrizione, 1), QStringLiteral("Legno"));
  EXPECT_EQ(produzione.Cella(ColPdUnita, 1), QStringLiteral("MQ"));

  platform::Griglia distinta(nullptr, "JvSg", ColonneDistinta, 5, 1, 1);
  distinta.ImpostaCella(ColDbCodice, 1, QStringLiteral("GAMBA"));
  ControllaCellaDistinta(distinta, ColDbCodice, 1, true, PreferenzeDistinta{}, nullptr);
  EXPECT_EQ(distinta.Cella(ColDbCodice, 1), QStringLiteral("GAMBA"));
  EXPECT_EQ(distinta.Cella(ColDbDescrizione, 1), QStringLiteral("Gamba"));
  EXPECT_EQ(distinta.Cella(ColDbUnita, 1), QStringLiteral("PZ"));
  EXPECT_EQ(distinta.Cella(ColDbPeso, 1), QStringLiteral("0,5"));

  // Without a current element the one marked is the chosen article; the current one wins.
  ELEM* sedia = Art("SEDIA");
  ELEM* vite = Art("VITE");
  ASSERT_TRUE(sedia != nullptr && vite != nullptr);
  RecArchivio* a = ArchivioArticoli;
  a->PElemtr = nullptr;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = false;
  EXPECT_EQ(ArticoloScelto(), nullptr);
  sedia->ValidoSel = true;
  EXPECT_EQ(ArticoloScelto(), sedia);
  a->PElemtr = vite;
  EXPECT_EQ(ArticoloScelto(), vite);
  a->PElemtr = nullptr;
  sedia->ValidoSel = false;
}

TEST(RiferimentoProduzione, TemplatePlaceholders) {
  NodoDettaglioLavorazione n;
  n.RecArt.REC.CodArt = QStringLiteral("GAMBA");
  n.RecArt.REC.DSCR = QStringLiteral("Gamba");
  n.RecArt.REC.UM3 = QStringLiteral("PZ");
  n.RecArt.REC.ColAgg2[1] = QStringLiteral("rosso");
  n.RecArt.REC.ColAgg2[12] = QStringLiteral("dodici");
  n.Rifer = QStringLiteral("R1");
  Rec_TestFatt2v t;
  t.NomeDoc = QStringLiteral("Ordine");
  t.DGG = 5;
  t.DMM = 2;
  t.DAA = 2024;
  t.DestFattNom1 = QStringLiteral("Rossi");
  t.DestFattNom2 = QStringLiteral("Mario");
  t.DestFattCit = QStringLiteral("Torino");
  t.RISPOSTE3[1] = QStringLiteral("consegna");
  t.RISPOSTE3[33] = QStringLiteral("ultima");
  ContestoRiferimento c;
  c.datiDocumento = DatiDocumentoProduzione(t, 41, QStringLiteral("41/A")).split(u'|');
  struct Caso {
    const char* modello;
    const char* atteso;
  };
  const Caso casi[] = {
      {"", "R1"},
      {"$CO-$RG-$T01", "GAMBA-3-consegna"},
      {"$DE $UM $RF $PF", "Gamba PZ R1 1-2"},
      {"$C1/$CD", "rosso/dodici"},
      {"$NP $ND $DD $TD $NM $CT $T33", "41 41/A 05/02/2024 Ordine Rossi Mario Torino ultima"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.modello);
    c.modello = QLatin1String(k.modello);
    EXPECT_EQ(ComponiRiferimento(n, 3, QStringLiteral("1-2"), c), QString::fromUtf8(k.atteso));
  }
  // Without document data (the other callers) the document placeholders are empty.
  c.datiDocumento.clear();
  c.modello = QStringLiteral("[$NP][$T01]");
  EXPECT_EQ(ComponiRiferimento(n, 3, QString(), c), QStringLiteral("[][]"));
}

// The window as a person uses it: the work bill, the pages, then the launch with the
// number 7 in "Numero", which becomes 8.
TEST_F(ProduzioneTest, TheWindowComputesTheWorkBillAndLaunches) {
  FileProduzione({{"TAVOLO", "2"}, {"SEDIA", "3"}});
  DistintaLavNumeroPnotaMag = 7;
  DistintaLavRaggruppaOk = true;
  porta().Rispondi(1);  // "Confermi Produzione Articoli"
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    auto& f = static_cast<TFormDisLav&>(d);
    EXPECT_EQ(f.windowTitle().right(10), QStringLiteral("Produzione"));
    EXPECT_EQ(f.StringGrid1->Cella(ColPdCodice, 2), QStringLiteral("SEDIA"));
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet_Distinta)));
    test::Clicca(d, QStringLiteral("ToolButton_Distinta"));
    EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet_Distinta)));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Distinta);
    EXPECT_EQ(f.StringGrid2->Cella(1, 3), QStringLiteral("VITE"));
    EXPECT_DOUBLE_EQ(Numero(f.StringGrid2->Cella(4, 3)), 42.0);
    EXPECT_EQ(f.StringGrid_riep->Cella(6, 2), QStringLiteral("1-2"));
    // GAMBA 100/20 = 5, LEGNO 50/5 = 10, VITE 200/42 = 4,76: at most 4 of the order.
    EXPECT_EQ(f.GroupBox_Max->title(), QStringLiteral(" Max produzione dell'ordine "));
    EXPECT_EQ(f.Label31->text(), QStringLiteral("4"));
    EXPECT_EQ(f.Label32->text(), QStringLiteral("Art. Insuff. VITE"));
    EXPECT_EQ(f.SpinEdit1->value(), 7);
    test::Clicca(d, QStringLiteral("ToolButton_Lancio"));
    EXPECT_EQ(f.SpinEdit1->value(), 8);
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  ApriProduzione(ArchivioArticoli, true, false, 0, QString(), QString(),
                 QStringLiteral("Ordine 12"));
  EXPECT_TRUE(ProduzioneTerminata);
  const std::vector<REC_PNOT2v> g = Giornale();
  ASSERT_FALSE(g.empty());
  for (const REC_PNOT2v& r : g) {
    EXPECT_EQ(r.nBolFat.trimmed(), QStringLiteral("Pd7"));
    EXPECT_EQ(r.ForCli.trimmed(), QStringLiteral("Ordine 12"));
  }
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 158.0);
}

// The bill command on a row whose column 22 holds the pair (n, 5): the row bill n is edited,
// and the column gets the reference saved with the same second number.
TEST_F(ProduzioneTest, TheBillCommandEditsTheRowBillAndKeepsTheSecondNumber) {
  SvuotaListaDistinta();
  ArtcDbase c;
  c.Rec.CodArt = QStringLiteral("GAMBA");
  c.Rec.Qta = 3;
  c.PArtc = Art("GAMBA");
  ListaDistinta.push_back(c);
  std::int32_t n = FineCatenaRecord;
  ASSERT_TRUE(SalvaDistintaDoc(n, Art("SEDIA")->CodiceInt));
  ASSERT_TRUE(n >= 1 && n < FineCatenaRecord);
  FileProduzione({{"SEDIA", "1"}});
  {
    QStringList linee;
    ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoFileProduzione(), linee));
    linee[21] = CodificaCoppiaNumeri(n, 5);
    ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoFileProduzione(), linee));
  }
  QString colonna22;
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [&](QDialog& d) {
    auto& f = static_cast<TFormProduz&>(d);
    EXPECT_EQ(f.JvSg->Cella(ColDbCodice, 1), QStringLiteral("GAMBA"));
    EXPECT_DOUBLE_EQ(Numero(f.JvSg->Cella(ColDbQuantita, 1)), 3.0);
    f.JvSg->setCurrentCell(1, ColDbQuantita);
    f.JvSg->ImpostaCella(ColDbQuantita, 1, QStringLiteral("9"));
    test::Clicca(d, QStringLiteral("ToolButton15"));
  };
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    auto& f = static_cast<TFormDisLav&>(d);
    f.StringGrid1->setCurrentCell(1, ColPdCodice);
    test::Clicca(d, QStringLiteral("ToolButton_db"));
    colonna22 = f.StringGrid1->Cella(ColPdDistinta, 1);
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  ApriProduzione(ArchivioArticoli, true, false, 0, QString(), QString(), QString());
  int secondo = 0;
  const int nuovo = DecodificaCoppiaNumeri(colonna22, secondo);
  EXPECT_EQ(secondo, 5);
  ASSERT_TRUE(nuovo >= 1 && nuovo < FineCatenaRecord) << colonna22.toStdString();
  ASSERT_TRUE(CaricaDistintaDoc(nuovo));
  ASSERT_EQ(ListaDistinta.size(), 1u);
  EXPECT_DOUBLE_EQ(ListaDistinta[0].Rec.Qta, 9.0);
  SvuotaListaDistinta();
}

// "Crea Ordine" writes the materials needed to a row list that the documents paste; "Copia su"
// and "Incolla da" put the grid's rows in a list and back after them.
TEST_F(ProduzioneTest, TheOrderListAndTheRowListsOfTheWindow) {
  FileProduzione({{"TAVOLO", "2"}, {"SEDIA", "3"}});
  const QString ordine = DirDati + QStringLiteral("/ordine.Laa");
  const QString lista = DirDati + QStringLiteral("/lista.Laa");
  test::Porta().fileScelti = {ordine, lista, lista};
  QStringList codici;
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    auto& f = static_cast<TFormDisLav&>(d);
    test::Clicca(d, QStringLiteral("ToolButton_Distinta"));
    // Nothing is short: the order needs the column "Servono".
    EXPECT_FALSE(f.Button_Ordine->isEnabled());
    f.RadioButton_QtaServ->setChecked(true);
    EXPECT_TRUE(f.Button_Ordine->isEnabled());
    test::Clicca(d, QStringLiteral("Button_Ordine"));
    test::Clicca(d, QStringLiteral("ToolButton_Copia"));
    test::Clicca(d, QStringLiteral("ToolButton_Incolla"));
    for (int r = 1; r <= UltimaRigaProduzione(*f.StringGrid1); ++r)
      codici << f.StringGrid1->Cella(ColPdCodice, r) + QLatin1Char(' ') +
                    QString::number(Numero(f.StringGrid1->Cella(ColPdQuantita, r)));
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  ApriProduzione(ArchivioArticoli, true, false, 0, QString(), QString(), QString());
  RigheDocumento righe;
  ASSERT_TRUE(CaricaRigheDaFile(righe, ordine));
  QStringList ordinate;
  for (const ARTC& r : righe)
    ordinate << r.REC.CodArt + QLatin1Char(' ') + QString::number(r.REC.QTA1) + QLatin1Char(' ') +
                    QString::number(r.REC.PRZ);
  EXPECT_EQ(ordinate, (QStringList{"GAMBA 20 2", "LEGNO 5 4", "VITE 42 0.1"}));
  EXPECT_EQ(codici, (QStringList{"TAVOLO 2", "SEDIA 3", "TAVOLO 2", "SEDIA 3"}));
  EXPECT_TRUE(Giornale().empty());
}

// "Sospendi" keeps the grid's rows in the suspended list; the next opening without the work
// file takes them back and deletes the list.
TEST_F(ProduzioneTest, ASuspendedListIsResumedOnceAndDeleted) {
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    auto& f = static_cast<TFormDisLav&>(d);
    EXPECT_FALSE(f.ToolButton_Sospendi->isHidden());
    f.StringGrid1->ImpostaCella(ColPdCodice, 1, QStringLiteral("TAVOLO"));
    f.StringGrid1->ImpostaCella(ColPdDescrizione, 1, QStringLiteral("Tavolo"));
    f.StringGrid1->ImpostaCella(ColPdQuantita, 1, QStringLiteral("4"));
    test::Clicca(d, QStringLiteral("ToolButton_Sospendi"));
  };
  ApriProduzione(ArchivioArticoli, false, false, 0, QString(), QString(), QString());
  ASSERT_TRUE(platform::EsisteFile(PercorsoSospesoProduzione()));
  QString codice, quantita;
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    auto& f = static_cast<TFormDisLav&>(d);
    codice = f.StringGrid1->Cella(ColPdCodice, 1);
    quantita = f.StringGrid1->Cella(ColPdQuantita, 1);
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  ApriProduzione(ArchivioArticoli, false, false, 0, QString(), QString(), QString());
  EXPECT_EQ(codice, QStringLiteral("TAVOLO"));
  EXPECT_DOUBLE_EQ(Numero(quantita), 4.0);
  EXPECT_FALSE(platform::EsisteFile(PercorsoSospesoProduzione()));
  EXPECT_FALSE(ProduzioneTerminata);
}

// "Importa Dati" reads a text file of rows with the row-import parameters and puts the rows
// after the grid's.
TEST_F(ProduzioneTest, ImportedRowsGoAfterTheGridsRows) {
  ImportaDettPosizioni = QStringLiteral("1|2|3|");
  ImportaDettDefaultOk = true;
  ImportaDettRigheSalta = 0;
  ImportaDettDopo = 0;
  ImportaDettSeparatore = QStringLiteral(";");
  ImportaDettTipo = 1;
  const QString file = DirDati + QStringLiteral("/righe.csv");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("sedia;;5\r\nlegno;;2,5\r\n");
  }
  ServiziMagazzino().ScegliFileImportDettaglio = [&](QString& scelto) {
    scelto = file;
    return true;
  };
  FileProduzione({{"TAVOLO", "2"}});
  QStringList righe;
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    auto& f = static_cast<TFormDisLav&>(d);
    test::Clicca(d, QStringLiteral("ToolButton_Importa"));
    for (int r = 1; r <= UltimaRigaProduzione(*f.StringGrid1); ++r)
      righe << f.StringGrid1->Cella(ColPdCodice, r) + QLatin1Char(' ') +
                   f.StringGrid1->Cella(ColPdDescrizione, r) + QLatin1Char(' ') +
                   QString::number(Numero(f.StringGrid1->Cella(ColPdQuantita, r)));
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  ApriProduzione(ArchivioArticoli, true, false, 0, QString(), QString(), QString());
  AzzeraServiziMagazzino();
  EXPECT_EQ(righe,
            (QStringList{"TAVOLO Descrizione TAVOLO 2", "SEDIA Sedia 5", "LEGNO Legno 2.5"}));
}

// A suspended list that cannot be written (a full disk) is reported and the window stays
// open with its rows.
TEST_F(ProduzioneTest, ASuspendedListThatCannotBeWrittenKeepsTheWindowOpen) {
  bool aperta = false;
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    auto& f = static_cast<TFormDisLav&>(d);
    f.StringGrid1->ImpostaCella(ColPdCodice, 1, QStringLiteral("TAVOLO"));
    f.StringGrid1->ImpostaCella(ColPdQuantita, 1, QStringLiteral("4"));
    {
      test::DiscoPieno pieno(0);
      test::Clicca(d, QStringLiteral("ToolButton_Sospendi"));
    }
    aperta = d.isVisible();
    EXPECT_EQ(f.StringGrid1->Cella(ColPdCodice, 1), QStringLiteral("TAVOLO"));
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  ApriProduzione(ArchivioArticoli, false, false, 0, QString(), QString(), QString());
  EXPECT_TRUE(aperta);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("non può essere scritto")))
      << porta().messaggi.back().testo.toStdString();
}

// Producing only the difference with the stock: a product with 1 in stock needed for 3 is
// made twice; with the packs of field 42 (4 a pack) the quantities read in packs.
TEST_F(ProduzioneTest, TheDifferenceWithTheProductsStockAndThePacks) {
  ImpostaGiacenza("SEDIA", "1");
  Bill b({{"SEDIA", "3"}, {"TAVOLO", "1"}}, 12, true);
  // SEDIA 2: GAMBA 8, VITE 12; TAVOLO 1: GAMBA 4, LEGNO 2,5, VITE 8 + 4.
  const std::map<QString, double> attesi = {{"GAMBA", 12}, {"LEGNO", 2.5}, {"VITE", 24}};
  EXPECT_EQ(b.Totali(), attesi);

  Aggiungi(ArchivioArticoli, {{1, "BULLONE"}, {3, "Bullone"}, {22, "10"}, {28, "1"}, {42, "4"}});
  Ricarica(ArchivioArticoli);
  Distinta("SEDIA", {{"BULLONE", 5}});
  struct Caso {
    bool decimali;
    double esistono, servono, restano;
  };
  // 10 in stock, 5 needed, 5 left: in packs of 4, 2,5 / 1,25 / 1,25, else rounded up.
  for (const Caso& k : {Caso{true, 2.5, 1.25, 1.25}, Caso{false, 3, 2, 2}}) {
    SCOPED_TRACE(k.decimali);
    Bill p({{"SEDIA", "1"}}, 12, false);
    RiempiDistintaLavorazione(p.distinta, p.x, p.righe, true, k.decimali);
    EXPECT_EQ(p.distinta.Cella(1, 1), QStringLiteral("BULLONE"));
    EXPECT_DOUBLE_EQ(Numero(p.distinta.Cella(3, 1)), k.esistono);
    EXPECT_DOUBLE_EQ(Numero(p.distinta.Cella(4, 1)), k.servono);
    EXPECT_DOUBLE_EQ(Numero(p.distinta.Cella(5, 1)), k.restano);
    EXPECT_DOUBLE_EQ(ConvertiReale(p.distinta.Cella(10, 1), CodFormatoCosti), 4.0);
  }
}

// "Etc" labels the products with the production's four note fields named; the rows of the
// editor's document come back as they were.
TEST_F(ProduzioneTest, LabelsNameTheProductionNoteFields) {
  FileProduzione({{"TAVOLO", "2"}});
  Rec_DettFatt2v riga;
  riga.CodArt = QStringLiteral("SEDIA");
  DocumentoAttivo().Righe.Accoda(riga);
  const RigheDocumento prima = DocumentoAttivo().Righe;
  QStringList titoli, codici;
  test::Porta().gestori[QStringLiteral("FormStEtic")] = [&](QDialog& d) {
    auto* g = d.findChild<platform::Griglia*>(QStringLiteral("StringGrid_cp"));
    ASSERT_NE(g, nullptr);
    for (int c = 6; c < 10; ++c) titoli << g->Cella(c, 0);
    for (int r = 1; r < g->rowCount(); ++r)
      if (!g->Cella(0, r).trimmed().isEmpty()) codici << g->Cella(0, r).trimmed();
    d.reject();
  };
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    test::Clicca(d, QStringLiteral("ToolButton_Etc"));
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  ApriProduzione(ArchivioArticoli, true, false, 0, QString(), QString(), QString());
  EXPECT_EQ(titoli, (QStringList{QStringLiteral("Riferimento"), QStringLiteral("Num. PF"),
                                 QStringLiteral("Peso Sp."), QStringLiteral("Peso Tot.")}));
  EXPECT_EQ(codici, QStringList{QStringLiteral("TAVOLO")});
  EXPECT_TRUE(DocumentoAttivo().Righe == prima);
}

// The labels print the production's rows as a document of the production's own: the type it
// was opened for and the header of the document it comes from, a new header when the caller
// has none (the goods loading, the retail sale). The document held by the rows editor, set to
// something else, neither reaches the labels nor is touched, even while the label window is
// open.
TEST_F(ProduzioneTest, LabelsTakeTheProductionsTypeAndHeaderAndLeaveTheEditedDocument) {
  Documento& modificato = DocumentoAttivo();
  modificato.Tipo = TipoDocFattura;
  modificato.Testata.REC.NumDoc = 42;
  modificato.Testata.REC.DestFattNom1 = QStringLiteral("Rossi Spa");
  Rec_DettFatt2v rigaFattura;
  rigaFattura.CodArt = QStringLiteral("SEDIA");
  modificato.Righe.Accoda(rigaFattura);
  const Documento prima = modificato;

  FileRec_TestFatt2v ordine;
  ordine.REC.NumDoc = 7;
  ordine.REC.DestFattNom1 = QStringLiteral("Bianchi Srl");
  const struct {
    const char* nome;
    int tipo;
    const FileRec_TestFatt2v* testata;
    std::int32_t numero;  // the header's NumDoc the labels see
    const char* intestatario;
  } casi[] = {
      {"from the goods loading", TipoDocDdtAcquisto, nullptr, 0, ""},
      {"from the retail sale", TipoDocVenditaBanco, nullptr, 0, ""},
      {"from the rows editor of an order", TipoDocOrdineCliente, &ordine, 7, "Bianchi Srl"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    FileProduzione({{"TAVOLO", "2"}});
    std::optional<int> tipo;
    std::int32_t numero = -1;
    QString intestatario;
    QStringList codici;
    bool modificatoIntatto = false;
    test::Porta().gestori[QStringLiteral("FormStEtic")] = [&](QDialog& d) {
      modificatoIntatto = DocumentoAttivo() == prima;
      auto* f = qobject_cast<TFormStEtic*>(&d);
      ASSERT_NE(f, nullptr);
      const Documento* doc = f->Lavoro().documento;
      ASSERT_NE(doc, nullptr);
      tipo = doc->Tipo;
      numero = doc->Testata.REC.NumDoc;
      intestatario = doc->Testata.REC.DestFattNom1;
      for (const ARTC* r = doc->Righe.Testa; r != nullptr; r = r->Pasucc)
        codici << r->REC.CodArt.trimmed();
      d.reject();
    };
    test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
      test::Clicca(d, QStringLiteral("ToolButton_Etc"));
      test::Clicca(d, QStringLiteral("ToolButton_Esci"));
    };
    ApriProduzione(ArchivioArticoli, true, false, c.tipo, QString(), QString(), QString(),
                   c.testata);
    ASSERT_TRUE(tipo.has_value());
    EXPECT_EQ(*tipo, c.tipo);
    EXPECT_EQ(numero, c.numero);
    EXPECT_EQ(intestatario, QString::fromUtf8(c.intestatario));
    EXPECT_EQ(codici, QStringList{QStringLiteral("TAVOLO")});
    EXPECT_TRUE(modificatoIntatto);
    EXPECT_TRUE(DocumentoAttivo() == prima);
  }
}

}  // namespace
}  // namespace qo
