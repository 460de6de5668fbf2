// The summary's lower pages under the grid: their order, what each page in front allows
// (collection of one document, multiple collection, bank receipts), the buttons that bring a
// collection page to front only from the documents page, the totals line that brings
// "Totali" to front, and the height of the lower area kept from one opening to the next.

#include "../store_test_support.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_collections_window.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_window.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/interaction_port.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

class PagineInferioriRiepilogoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    AnnoAttivo = 2024;
    FasiLavorazione = 0;
    OrdineRiepilogo = 0;
    SottoModoFE = 0;
    AzioneFE = 0;
    GestioneNoteDoc = false;
    OpzioniRiep = OpzioniRiepilogo();
    altezzaSalvata_ = RiepilogoAltezzaDocumenti;
    Documento archivio = test::DocArchivio(1);
    CreaArchivioVuoto(archivio);
    for (const int numero : {1, 2}) {
      Documento doc;
      doc.Tipo = 1;
      doc.Anno = 2024;
      doc.Numero = numero;
      doc.Chiave = ChiaveDocAzzerata();
      doc.Chiave.REC.NOMECLIFATT = 100 + numero;
      doc.Testata = TestataDocNuova();
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.NOMECLIFATT = 100 + numero;
      t.NUM_FATT = numero;
      t.DGG = 10;
      t.DMM = static_cast<std::uint16_t>(numero);
      t.DAA = 2024;
      t.DestFattNom1 = QStringLiteral("Cliente %1").arg(numero);
      t.TOT_IMPONIBILE = 100;
      t.TOT_FATTURA = 122;
      // The first is partly collected, so its collection can be changed.
      if (numero == 1) t.ImpIncasso = 50;
      ASSERT_TRUE(ScriviDocumento(doc, true, true));
    }
    archivio.Numero = 2;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
  }

  void TearDown() override {
    RiepilogoAltezzaDocumenti = altezzaSalvata_;
    ArchivioDocTest::TearDown();
  }

  static SceltaRiepilogo TuttoIlAnno() {
    SceltaRiepilogo s;
    s.AnnoDa = s.AnnoA = 2024;
    s.Bollettari = QStringLiteral("A");
    return s;
  }

  static QTabWidget* Pagine(TFormRiepil& f, const char* nome) {
    return test::Controllo<QTabWidget>(f, QLatin1String(nome));
  }

  int altezzaSalvata_ = 150;
};

// The collection summary of sales invoices has every collection page; each page in front sets
// the lower mode and what may be done from it.
TEST_F(PagineInferioriRiepilogoTest, OgniPaginaInferioreImpostaIlModoEITastiAbilitati) {
  TFormRiepil finestra(1, RiepilogoIncassi, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  QTabWidget* pagine = Pagine(finestra, "PageControl2");
  ASSERT_NE(pagine, nullptr);
  QStringList titoli;
  for (int i = 0; i < pagine->count(); ++i) titoli << pagine->tabText(i).section(u' ', 0, 0);
  EXPECT_EQ(titoli, QStringList({QStringLiteral("Dettaglio"), QStringLiteral("Incasso"),
                                 QStringLiteral("Ricevute"), QStringLiteral("Visualizzare"),
                                 QStringLiteral("Analisi")}));
  EXPECT_EQ(pagine->tabText(1), QStringLiteral("Incasso multiplo"));
  EXPECT_EQ(pagine->tabText(2), QStringLiteral("Ricevute Bancarie"));
  // Without notes the lower area starts on "Dettaglio".
  EXPECT_EQ(pagine->currentIndex(), 0);
  EXPECT_EQ(finestra.ModoPannelloInferiore(), 0);

  struct Caso {
    const char* pagina;
    int modo;
    bool incassoMultiplo, regInc, modInc, tastoIncMult, tastoRiBa;
  };
  const Caso casi[] = {
      {"TabSheet4_IncMult", 1, true, false, false, false, true},
      {"TabSheet5_RiBa_St", 2, false, false, false, true, false},
      {"TabSheet_Vis", 3, false, false, false, false, false},
      {"TabSheet3_Dett", 0, false, true, true, true, true},
  };
  auto* modifica = finestra.findChild<QAction*>(QStringLiteral("ModificaIncassoPagamento1"));
  ASSERT_NE(modifica, nullptr);
  ASSERT_TRUE(modifica->isVisible());
  EXPECT_EQ(modifica->text().remove(u'&'), QStringLiteral("Modifica Incasso"));
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.pagina);
    pagine->setCurrentWidget(test::Controllo<QWidget>(finestra, QLatin1String(c.pagina)));
    EXPECT_EQ(finestra.ModoPannelloInferiore(), c.modo);
    EXPECT_EQ(finestra.PagineIncassi->CheckBox1->isChecked(), c.incassoMultiplo);
    EXPECT_EQ(finestra.PagineIncassi->Button_RegInc->isEnabled(), c.regInc);
    EXPECT_EQ(finestra.PagineIncassi->Button_ModInc->isEnabled(), c.modInc);
    EXPECT_EQ(modifica->isEnabled(), c.modInc);
    EXPECT_EQ(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_IncMult"))->isEnabled(),
              c.tastoIncMult);
    EXPECT_EQ(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_RiBa"))->isEnabled(),
              c.tastoRiBa);
    // The multiple collection's controls show with its box ticked.
    EXPECT_EQ(finestra.PagineIncassi->BitBtn8->isVisibleTo(finestra.PagineIncassi->TabSheet4_IncMult),
              c.incassoMultiplo);
  }

  // "Incasso Multiplo" brings its page to front; from there it is disabled and "Ri.Ba." moves on.
  test::Clicca(finestra, QStringLiteral("Button_IncMult"));
  EXPECT_EQ(pagine->currentWidget(), finestra.PagineIncassi->TabSheet4_IncMult);
  test::Clicca(finestra, QStringLiteral("Button_IncMult"));
  EXPECT_EQ(pagine->currentWidget(), finestra.PagineIncassi->TabSheet4_IncMult);
  test::Clicca(finestra, QStringLiteral("Button_RiBa"));
  EXPECT_EQ(pagine->currentWidget(), finestra.PagineIncassi->TabSheet5_RiBa_St);
}

// "Ri.Ba." and "Incasso Multiplo" act only from the documents page; the totals line under the
// grid brings "Totali" to front.
TEST_F(PagineInferioriRiepilogoTest, RiBaDaTotaliNonCambiaPaginaEIlClicSuiTotaliPortaATotali) {
  TFormRiepil finestra(1, RiepilogoIncassi, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  QTabWidget* superiori = Pagine(finestra, "PageControl1");
  QTabWidget* inferiori = Pagine(finestra, "PageControl2");
  QWidget* totali = test::Controllo<QWidget>(finestra, QStringLiteral("TabSheet2_Tot"));
  ASSERT_TRUE(superiori && inferiori && totali);

  superiori->setCurrentWidget(totali);
  finestra.Button_RiBaClick();
  finestra.Button_IncMultClick();
  EXPECT_EQ(inferiori->currentIndex(), 0);
  EXPECT_EQ(finestra.ModoPannelloInferiore(), 0);
  superiori->setCurrentIndex(0);
  finestra.Button_RiBaClick();
  EXPECT_EQ(inferiori->currentWidget(), finestra.PagineIncassi->TabSheet5_RiBa_St);

  auto* etichetta = test::Controllo<QLabel>(finestra, QStringLiteral("Label26a"));
  ASSERT_NE(etichetta, nullptr);
  QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), etichetta->mapToGlobal(QPointF(2, 2)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(etichetta, &clic);
  EXPECT_EQ(superiori->currentWidget(), totali);
}

// The lower area opens with the height it had when the summary last closed, kept between 150
// and the window's height less 150.
TEST_F(PagineInferioriRiepilogoTest, LAltezzaDellAreaInferioreSiConservaTraDueAperture) {
  int altezzaVista = -1, altezzaFinestra = -1, nuova = -1;
  porta().gestori[QStringLiteral("FormRiepil")] = [&](QDialog& f) {
    altezzaVista = Pagine(static_cast<TFormRiepil&>(f), "PageControl2")->height();
    altezzaFinestra = f.height();
    if (nuova > 0) {
      // The person drags the splitter.
      auto* divisore = test::Controllo<QSplitter>(f, QStringLiteral("Splitter1"));
      const int totale = divisore->height() - divisore->handleWidth();
      divisore->setSizes({totale - nuova, nuova});
    }
    f.accept();
  };
  bool trovati = false;
  RiepilogoAltezzaDocumenti = 200;
  nuova = 260;
  MostraRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), trovati);
  EXPECT_EQ(altezzaVista, 200);
  EXPECT_EQ(RiepilogoAltezzaDocumenti, 260);
  nuova = -1;
  MostraRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), trovati);
  EXPECT_EQ(altezzaVista, 260);
  EXPECT_EQ(RiepilogoAltezzaDocumenti, 260);

  // Out of range: at most the window's height less 150 (and what the grid above leaves), at
  // least 150.
  RiepilogoAltezzaDocumenti = 5000;
  MostraRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), trovati);
  EXPECT_LE(altezzaVista, altezzaFinestra - 150);
  EXPECT_GT(altezzaVista, 260);
  EXPECT_EQ(RiepilogoAltezzaDocumenti, altezzaVista);
  RiepilogoAltezzaDocumenti = 20;
  MostraRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), trovati);
  EXPECT_EQ(altezzaVista, 150);
  EXPECT_EQ(RiepilogoAltezzaDocumenti, 150);
}

}  // namespace
}  // namespace qo
