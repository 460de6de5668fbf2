// The production launch as one act: the products loaded (kind 6) and their components unloaded
// level by level (kind 7), with the articles' records and the warehouse journal. Killed just
// before each of its writes (a child process forked from the test, then the start's recovery) and
// with the disk full from each write on, the data folder is byte for byte as before the launch or
// as after it, and from "before" launching again gives "after" exactly: no product loaded without
// its components unloaded, nothing counted twice.
//   TAVOLO = 4 GAMBA + 1 PIANO + 8 VITE;  PIANO = 2,5 LEGNO + 4 VITE;  SEDIA = 4 GAMBA + 6 VITE.

#include "warehouse/production/production_launch.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "support/kill_points.h"
#include "support/scripted_port.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/production/production_window.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class LancioComeAttoTest : public test::RegistriStandardTest {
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
    Aggiungi(a, {{1, "GAMBA"}, {3, "Gamba"}, {4, "PZ"}, {22, "100"}, {28, "2"}});
    Aggiungi(a, {{1, "LEGNO"}, {3, "Legno"}, {4, "MQ"}, {22, "50"}, {28, "4"}});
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

  // Two tables and three chairs launched as production number 7.
  static void Lancia() {
    RigheDocumento righe;
    for (const auto& [codice, qta] : {std::pair{"TAVOLO", 2.0}, std::pair{"SEDIA", 3.0}}) {
      Rec_DettFatt2v r;
      r.CodArt = QLatin1String(codice);
      r.DSCR = QLatin1String(codice);
      r.QTA1 = qta;
      r.UM3 = QStringLiteral("PZ");
      righe.Accoda(r);
    }
    DatiLancioProduzione d;
    d.descrizione = QStringLiteral("Produzione interna");
    d.numero = 7;
    d.data = QDate(2024, 3, 15);
    d.codici = {QStringLiteral("TAVOLO"), QStringLiteral("SEDIA")};
    EseguiLancioProduzione(righe, d);
  }

  static double Giacenza(const char* codice) {
    RecArchivio* a = ArchivioArticoli;
    QString testo;
    if (!ApriArchivio(a, false, true)) return -1e9;
    LeggiAnagrafica(a, Art(codice)->NUM_REC, testo);
    ChiudiArchivio(a);
    return ConvertiReale(LeggiCampoNumPulito(a, REC_254{testo}, 22), CodFormatoQuantita);
  }
};

TEST_F(LancioComeAttoTest, TheLaunchIsOneActAtEveryWrite) {
  test::Attacco a;
  a.radice = DirProgramma;
  // The launch's history line is written once the act is kept: a history, not a ledger.
  a.esclusi = {FileStoricoProduzione};
  a.ricarica = [] {
    Ricarica(ArchivioArticoli);
    AzzeraStatoProduzione();
  };
  a.operazione = [] { Lancia(); };
  const test::EsitoAttacco e = test::AttaccaOperazione(a);
  EXPECT_GE(e.scritture, 10);
  EXPECT_GT(e.finitiPrima, 0);
  // After the launch: 2 tables and 3 chairs loaded; 2 x 4 + 3 x 4 legs and 2 x (8 + 4) + 3 x 6
  // screws unloaded, the tops loaded and unloaded through the table's bill.
  a.ricarica();
  EXPECT_DOUBLE_EQ(Giacenza("TAVOLO"), 2);
  EXPECT_DOUBLE_EQ(Giacenza("SEDIA"), 3);
  EXPECT_DOUBLE_EQ(Giacenza("GAMBA"), 80);
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 158);
  EXPECT_DOUBLE_EQ(Giacenza("LEGNO"), 45);
}

}  // namespace
}  // namespace qo
