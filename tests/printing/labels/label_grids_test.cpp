// The label window's grids as the person sees them: the colours and alignment of their cells
// by heading and row, and a click on a heading selecting its row or column.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/test_registries.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "printing/labels/label_window.h"
#include "printing/registry_printing.h"
#include "registry/tables/grid_helpers.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

class GriglieEtichette : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    clienti.Aggiungi({{1, "C1"}, {2, "Rossi Mario"}});
    clienti.a.PElemtr = clienti.a.PE;
    for (ELEM* e = clienti.a.PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  }
  void Apri(const std::function<void(TFormStEtic&)>& corpo) {
    bool aperta = false;
    porta().gestori[QStringLiteral("FormStEtic")] = [&](QDialog& d) {
      aperta = true;
      corpo(static_cast<TFormStEtic&>(d));
      if (d.isVisible()) d.reject();
    };
    StampaEtichette(&clienti.a, false, false, nullptr, false, false, false);
    EXPECT_TRUE(aperta);
  }
  test::RegistroProva clienti{AClienti7, {{1, 6}, {2, 30}}};
};

int Luminosita(const QColor& c) {
  return c.red() + c.green() + c.blue();
}

TEST_F(GriglieEtichette, ColoriEAllineamentoPerIntestazioneERiga) {
  ColoreRigheAlterne = 0xE8FFFF;  // stored as blue, green, red: RGB 255, 255, 232
  Apri([](TFormStEtic& f) {
    for (platform::Griglia* g : {f.StringGrid1, f.StringGrid2}) {
      SCOPED_TRACE(g->objectName().toStdString());
      g->setCurrentCell(50, 1);  // away from the cells looked at
      const platform::Griglia& k = *g;
      ASSERT_EQ(k.Cella(2, 0), QStringLiteral("Lung"));
      // Texts by heading: "X" and "X cb" dark red, "Y" and "Y cb" dark blue, "Lung" red.
      EXPECT_EQ(k.AspettoDi(3, 1).testo, QColor(128, 0, 0));
      EXPECT_EQ(k.AspettoDi(12, 2).testo, QColor(128, 0, 0));
      EXPECT_EQ(k.AspettoDi(4, 1).testo, QColor(0, 0, 128));
      EXPECT_EQ(k.AspettoDi(13, 1).testo, QColor(0, 0, 128));
      EXPECT_EQ(k.AspettoDi(2, 1).testo, QColor(255, 0, 0));
      EXPECT_EQ(k.AspettoDi(7, 1).testo, QColor(0, 0, 0));
      // Odd rows white, even rows the alternate-row colour.
      EXPECT_EQ(k.AspettoDi(3, 1).sfondo, QColor(255, 255, 255));
      EXPECT_EQ(k.AspettoDi(3, 2).sfondo, QColor(255, 255, 232));
      // "Carattere", "Disattiva" and "Prefisso" a shade darker, "Campo" slightly darker.
      const int bianco = Luminosita(k.AspettoDi(3, 1).sfondo);
      const int campo = Luminosita(k.AspettoDi(1, 1).sfondo);
      EXPECT_LT(campo, bianco);
      for (int c : {5, 10, 16}) {
        EXPECT_LT(Luminosita(k.AspettoDi(c, 1).sfondo), campo) << c;
        EXPECT_LT(Luminosita(k.AspettoDi(c, 2).sfondo), Luminosita(k.AspettoDi(3, 2).sfondo)) << c;
      }
      EXPECT_EQ(k.AspettoDi(17, 1).sfondo, QColor(255, 255, 255));  // "Suffisso"
      // Names, fonts, prefixes and suffixes on the left, the numbers on the right.
      for (int c : {1, 5, 16, 17})
        EXPECT_EQ(k.AspettoDi(c, 1).allineamento & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << c;
      for (int c : {2, 3, 4, 6, 7, 8, 9, 11, 14})
        EXPECT_EQ(k.AspettoDi(c, 1).allineamento & Qt::AlignHorizontal_Mask, Qt::AlignRight) << c;
    }
  });
}

TEST_F(GriglieEtichette, ClicSullIntestazioneSelezionaRigaOColonna) {
  Apri([](TFormStEtic& f) {
    for (platform::Griglia* g : {f.StringGrid1, f.StringGrid2}) {
      SCOPED_TRACE(g->objectName().toStdString());
      emit g->cellClicked(0, 4);
      platform::Griglia::Selezione s = g->SelezioneCorrente();
      EXPECT_EQ(s.sinistra, 4);
      EXPECT_EQ(s.destra, 4);
      EXPECT_EQ(s.alto, 1);
      EXPECT_EQ(s.basso, g->rowCount() - 1);
      emit g->cellClicked(12, 0);
      s = g->SelezioneCorrente();
      EXPECT_EQ(s.alto, 12);
      EXPECT_EQ(s.basso, 12);
      EXPECT_EQ(s.sinistra, 1);
      EXPECT_EQ(s.destra, 17);
    }
  });
}

TEST_F(GriglieEtichette, GrigliaCopieAdattataAlContenutoEAllaFinestra) {
  test::RegistroProva articoli(AArticoli78, {{1, 10}, {2, 14}, {3, 60}});
  articoli.Aggiungi({{1, "VITE8"}, {3, "VITE M8 ZINCATA A TESTA ESAGONALE CON RONDELLA"}});
  ArchivioArticoli = &articoli.a;
  Documento doc;
  doc.Tipo = TipoDocFattura;
  Rec_DettFatt2v r;
  r.CodArt = QStringLiteral("VITE8");
  r.DSCR = QStringLiteral("VITE M8 ZINCATA A TESTA ESAGONALE CON RONDELLA");
  r.QTA1 = 2;
  doc.Righe.Accoda(r);
  {
    TFormStEtic f(&articoli.a, true, &doc, false, false, QString());
    f.resize(900, 680);
    f.show();
    f.PageControl1->setCurrentWidget(f.StringGrid_cp->parentWidget());
    f.RiempiGrigliaCopie();
    QCoreApplication::processEvents();
    platform::Griglia& g = *f.StringGrid_cp;
    ASSERT_EQ(g.Cella(1, 1), r.DSCR);
    // The description is the widest column; the columns fill the grid's width.
    const int descrizione = g.LarghezzaColonna(1);
    for (int c : {0, 2, 3, 9}) EXPECT_GT(descrizione, g.LarghezzaColonna(c)) << c;
    // A wider window: the columns widen with it.
    f.resize(1250, 680);
    QCoreApplication::processEvents();
    EXPECT_GT(g.LarghezzaColonna(1), descrizione);
    // The rule above the grid, for a fixed number of copies.
    f.RadioButton_esatt->setChecked(true);
    f.NumberBox1->setValue(3);
    f.RiempiGrigliaCopie();
    EXPECT_EQ(f.Label_cp->text(), QStringLiteral("N. copie etichette esattamente pari a 3"));
    f.hide();
  }
  ArchivioArticoli = nullptr;
}

}  // namespace
}  // namespace qo
