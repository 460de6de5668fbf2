// The road of off-line sales as the two stations meet it: an off-line station writes two sales
// in the same second; the on-line station's menu command opens the import window, "Importa"
// concludes both (stock unloaded once each); a second run finds nothing and posts nothing.

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "retail/completion/sale_files.h"
#include "retail/offline_import.h"
#include "retail/sale/sale_state.h"
#include "support/ui_helpers.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

class StradaVenditeOffLine : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 3, 15), QTime(9, 30, 0)); });
    ImpostaDefaultParametri(TipoEditorVendita);
    TipoParametriEditor = TipoEditorVendita;
    Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}});
    Ricarica(ArchivioArticoli);
    CartellaOffLine = DirDati + QStringLiteral("/OffLine");
    ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    RegistriStandardTest::TearDown();
  }

  static Vendita VenditaViti(int numero, double quantita) {
    Vendita v;
    v.stato.Riferimento = QStringLiteral("Vendita al Dettaglio");
    v.stato.Numero = numero;
    v.stato.Data = QDate(2024, 3, 15);
    v.stato.AggiornaQuantita = true;
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("VITE6");
    r.DSCR = QStringLiteral("Vite M6");
    r.QTA1 = quantita;
    r.PRZ = 1.22;
    r.IVA3 = 22;
    v.righe.Accoda(r);
    return v;
  }

  static double Giacenza() {
    RecArchivio* a = ArchivioArticoli;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (LeggiCampoElementoNumPulito(a, e, 1) != QStringLiteral("VITE6")) continue;
      if (!ApriArchivio(a, false, true)) return -999;
      QString testo;
      LeggiAnagrafica(a, e->NUM_REC, testo);
      ChiudiArchivio(a);
      return ConvertiReale(LeggiCampoNumPulito(a, REC_254{testo}, 22), 17);
    }
    return -999;
  }
  static int MovimentiGiornale() {
    if (!ApriPnotaMag(2024, true, false)) return 0;
    REC_PNOT2v r;
    int n = 0;
    while (LeggiRecPnotaMag(r, n + 1)) ++n;
    ChiudiPnot(2024);
    return n;
  }
};

TEST_F(StradaVenditeOffLine, TwoSalesOfOneSecondPostedOnceEachFromTheMenu) {
  // The off-line station: station 3, two sales in the same second.
  ModoOffLine = 1;
  NumPostazione = 3;
  ASSERT_FALSE(SalvaVenditaSuFile(VenditaViti(7, 2), false).isEmpty());
  ASSERT_FALSE(SalvaVenditaSuFile(VenditaViti(8, 3), false).isEmpty());
  ASSERT_EQ(QDir(CartellaOffLine).entryList({QStringLiteral("*.Vd3")}, QDir::Files).size(), 2);

  // The on-line station.
  ModoOffLine = 2;
  NumPostazione = 1;
  bool vista = false;
  porta().gestori[QStringLiteral("FormOffLine")] = [&vista](QDialog& d) {
    vista = true;
    EXPECT_EQ(test::Controllo<QListWidget>(d, QStringLiteral("ListBox_VD"))->count(), 2);
    EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox0"))->isChecked());
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ImportaDatiOffLine(1);
  ASSERT_TRUE(vista);
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Contabilizzate 2 vendite")))
      << porta().testiMostrati().join('\n').toStdString();
  EXPECT_DOUBLE_EQ(Giacenza(), 10 - 2 - 3);
  EXPECT_EQ(MovimentiGiornale(), 2);
  EXPECT_TRUE(QDir(CartellaOffLine).entryList(QDir::Files).isEmpty());

  // The next start finds nothing: no window, nothing posted again.
  porta().gestori.clear();
  ImportaDatiOffLine(0);
  EXPECT_DOUBLE_EQ(Giacenza(), 5);
  EXPECT_EQ(MovimentiGiornale(), 2);
}

}  // namespace
}  // namespace qo
