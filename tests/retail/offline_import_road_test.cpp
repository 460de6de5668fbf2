// The road of off-line sales as the two stations meet it: an off-line station writes two sales
// in the same second; the on-line station's menu command opens the import window, "Importa"
// concludes both (stock unloaded once each); a second run finds nothing and posts nothing.
// The same road for an off-line station's invoice: stored once on the main station with its
// rows, its totals and its customer, unknown there, inserted automatically.

#include "../documents/test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/export_lists.h"
#include "einvoice/import/document_import.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "registry/values/field_queries.h"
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
#include <QTabWidget>

#include "platform/radio_group.h"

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

TEST_F(StradaVenditeOffLine, AnOffLineInvoiceReachesTheMainStationOnce) {
  // The off-line station saves its invoice 3 for its own customer 1, whom the main station
  // does not know: working off line, it keeps a copy in the off-line folder.
  test::RegistroProva clientiStazione{AClienti7, {{1, 40}, {3, 40}, {9, 16}}};
  clientiStazione.Aggiungi({{1, "Gialli Snc"}, {3, "Via Verdi 5"}, {9, "03456789012"}});
  Documento fattura;
  fattura.Tipo = TipoDocFattura;
  fattura.Anno = 2024;
  fattura.Numero = 3;
  fattura.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = fattura.Testata.REC;
  t.DestFattNom1 = QStringLiteral("Gialli Snc");
  t.PartitaIva = QStringLiteral("03456789012");
  t.NOMECLIFATT = 1;
  t.NUM_FATT = 3;
  t.DGG = 14;
  t.DMM = 3;
  t.DAA = 2024;
  for (const auto& [codice, quantita, prezzo] :
       {std::tuple{"VITE6", 4.0, 12.5}, std::tuple{"DADO8", 1.0, 7.3}}) {
    auto* a = new ARTC;
    AzzeraRiga(*a);
    a->REC.CodArt = QString::fromUtf8(codice);
    a->REC.QTA1 = quantita;
    a->REC.PRZ = prezzo;
    a->REC.IVA3 = 10;
    AccodaRiga(fattura.Righe, a);
  }
  ModoOffLine = 1;
  RecArchivio* const clientiQui = ArchivioClienti;
  ArchivioClienti = &clientiStazione.a;
  ASSERT_TRUE(SalvaCopiaOffLine(fattura, false));  // as the line editor saves a new document
  ArchivioClienti = clientiQui;
  const QString file = CartellaOffLine + QStringLiteral("/FT_A_2024_000003.ED1");
  ASSERT_TRUE(QFile::exists(file));

  // The main station: the window lists the invoice; new customers automatically, duplicates
  // left out, the file's "Default" (deleted), nothing shown after.
  ModoOffLine = 2;
  NuoviClientiImportOk = false;
  porta().gestori[QStringLiteral("FormOffLine")] = [](QDialog& d) {
    EXPECT_EQ(test::Controllo<QListWidget>(d, QStringLiteral("ListBox_Doc1"))->count(), 1);
    EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"))->isChecked());
    test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox9"))->setChecked(true);
    test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup3"))->ImpostaItemIndex(0);
    test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup4"))->ImpostaItemIndex(2);
    test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup5"))->ImpostaItemIndex(2);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  // The main station's store of 2024 was never used: it asks for its three files.
  for (int i = 0; i < 3; ++i) porta().Rispondi(RispostaSi);
  ImportaDatiOffLine(1);
  const QStringList testi = porta().testiMostrati();
  EXPECT_EQ(testi.size(), 3) << testi.join('\n').toStdString();
  for (const QString& testo : testi)
    EXPECT_TRUE(testo.endsWith(QStringLiteral(" vuoto, lo creo?")));

  // Stored once: 4 x 12.50 + 7.30 = 57.30, VAT 10 % = 5.73, total 63.03.
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFattura, 2024, 0).value_or(0), 2);
  const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(d.has_value());
  ASSERT_EQ(d->Righe.Conta(), 2);
  EXPECT_EQ(d->Righe.Testa->REC.CodArt, QStringLiteral("VITE6"));
  EXPECT_NEAR(d->Testata.REC.TOT_IMPONIBILE, 57.30, 0.005);
  EXPECT_NEAR(d->Testata.REC.TOT_IMPOSTA, 5.73, 0.005);
  EXPECT_NEAR(d->Testata.REC.TOT_FATTURA, 63.03, 0.005);
  const ELEM* cliente = ArchivioClienti->PE;
  ASSERT_NE(cliente, nullptr);
  EXPECT_EQ(cliente->Psucc, nullptr);
  EXPECT_EQ(d->Testata.REC.NOMECLIFATT, cliente->CodiceInt);
  EXPECT_EQ(TestoCampoElementoNum(ArchivioClienti, cliente, 3).trimmed(),
            QStringLiteral("Via Verdi 5"));
  EXPECT_FALSE(QFile::exists(file));

  // The next start finds nothing: no window, nothing stored again.
  porta().gestori.clear();
  ImportaDatiOffLine(0);
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFattura, 2024, 0).value_or(0), 2);
}

}  // namespace
}  // namespace qo
