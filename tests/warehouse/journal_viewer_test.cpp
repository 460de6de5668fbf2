// The warehouse journal viewer: the scroll range and the filter worked out from the rules of
// the window, then the window opened from the main menu's entry as a person would (offscreen,
// through the scripted interaction port) on a five-movement journal: the page it shows, the
// kind filter, a row corrected in place and read back from the file's bytes, a row emptied,
// and the refusals that leave the file as it was.

#include "warehouse/journal/journal_viewer.h"
#include "warehouse/journal/journal_viewer_window.h"
#include "warehouse/warehouse_windows.h"

#include "journal_fixture.h"

#include "platform/grid.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

TEST(ScorrimentoPnota, IntervalloEPosizione) {
  struct Caso {
    const char* nome;
    int movimenti;
    bool numero;
    int da, a;
    bool tutti;
    int minimo, massimo, posizione;
  };
  const Caso casi[] = {
      // Five movements: 5 - 11 + 2 lies below the range, so the first.
      {"cinque", 5, false, 1, 99999999, true, 1, 5, 1},
      // The last page of 200: the ten newest, 191 to 200.
      {"ultima pagina", 200, false, 1, 99999999, true, 1, 200, 191},
      // A filter opens on the first record of the range.
      {"numeri 30-40", 200, true, 30, 40, true, 30, 40, 30},
      {"numeri 1-99999999", 200, true, 1, 99999999, true, 1, 200, 1},
      {"un tipo escluso", 200, false, 1, 99999999, false, 1, 200, 1},
      {"anno vuoto", 0, false, 1, 99999999, true, 1, 1, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    FiltroPnotaM f;
    f.numero = c.numero;
    f.numeroDa = c.da;
    f.numeroA = c.a;
    if (!c.tutti) f.tipi[4] = false;
    const ScorrimentoPnotaM s = CalcolaScorrimentoPnota(c.movimenti, f);
    EXPECT_EQ(s.minimo, c.minimo);
    EXPECT_EQ(s.massimo, c.massimo);
    EXPECT_EQ(s.posizione, c.posizione);
  }
}

TEST(FiltroPnotaMag, OgniFiltroSoloQuandoSpuntato) {
  REC_PNOT2v r;
  r.NumPN = 7;
  r.TpMovPN = 3;
  r.PNG = 5;
  r.PNM = 2;
  r.PNA = 2024;
  r.CodArt3 = QStringLiteral("ab1");
  r.Descr3 = QStringLiteral("Vite zincata");
  r.nBolFat = QStringLiteral("12(a)");
  r.ForCli = QStringLiteral("Rossi Srl");
  struct Caso {
    const char* nome;
    std::function<void(FiltroPnotaM&)> imposta;
    bool passa;
  };
  const Caso casi[] = {
      {"nessun filtro", [](FiltroPnotaM&) {}, true},
      {"tipo 3 escluso", [](FiltroPnotaM& f) { f.tipi[3] = false; }, false},
      {"numero 7-7", [](FiltroPnotaM& f) { f.numero = true, f.numeroDa = 7, f.numeroA = 7; }, true},
      {"numero 8-9", [](FiltroPnotaM& f) { f.numero = true, f.numeroDa = 8, f.numeroA = 9; },
       false},
      // 5 + 2 x 31 + 2024 x 372 = 752995.
      {"data dentro", [](FiltroPnotaM& f) { f.data = true, f.dataDa = 752995, f.dataA = 752995; },
       true},
      {"data fuori", [](FiltroPnotaM& f) { f.data = true, f.dataDa = 752996, f.dataA = 760000; },
       false},
      {"codice uguale", [](FiltroPnotaM& f) { f.codice = true, f.testoCodice = "AB1"; }, true},
      {"codice iniziale", [](FiltroPnotaM& f) { f.codice = true, f.testoCodice = "AB"; }, false},
      {"descrizione contenuta",
       [](FiltroPnotaM& f) { f.descrizione = true, f.testoDescrizione = "ZINC"; }, true},
      {"documento uguale", [](FiltroPnotaM& f) { f.documento = true, f.testoDocumento = "12(A)"; },
       true},
      {"parte contenuta", [](FiltroPnotaM& f) { f.parte = true, f.testoParte = "OSSI"; }, true},
      {"parte assente", [](FiltroPnotaM& f) { f.parte = true, f.testoParte = "BIANCHI"; }, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    FiltroPnotaM f;
    c.imposta(f);
    EXPECT_EQ(FiltroPnotaMag(r, f), c.passa);
  }
  // The article changes 8-11 pass whatever the boxes.
  FiltroPnotaM nessuno;
  nessuno.tipi.fill(false);
  r.TpMovPN = 9;
  EXPECT_TRUE(FiltroPnotaMag(r, nessuno));
}

class VisualizzaPnotaTest : public test::GiornalePnotaTest {
 protected:
  static platform::Griglia* Griglia(QDialog& d) {
    return Controllo<platform::Griglia>(d, QStringLiteral("JvSg"));
  }
  static QStringList Colonna(QDialog& d, int colonna) {
    QStringList celle;
    platform::Griglia* g = Griglia(d);
    for (int r = 1; r < g->rowCount(); ++r)
      if (!g->Cella(0, r).isEmpty()) celle << g->Cella(colonna, r);
    return celle;
  }
  static void Invio(QDialog& d) {
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(Griglia(d), &tasto);
  }
  // The viewer opened from the main menu's entry, worked by the handler.
  void Apri(std::function<void(QDialog&)> gestore) {
    porta().gestori[QStringLiteral("FormPnotaM")] = [gestore](QDialog& d) {
      gestore(d);
      if (d.isVisible()) Clicca(d, QStringLiteral("BitBtn1"));
    };
    VisualizzaPnotaMag();
  }
};

TEST_F(VisualizzaPnotaTest, PrimaPaginaFiltroDeiTipiEAnnoRicordato) {
  Apri([](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("Movimentazione Servizi")));
    EXPECT_EQ(Controllo<QSpinBox>(d, QStringLiteral("SpinEdit1"))->value(), 2024);
    EXPECT_EQ(Colonna(d, 0), (QStringList{"1^", "2", "3", "4^", "5"}));
    EXPECT_EQ(Colonna(d, 1),
              (QStringList{"01/02/2024", "05/02/2024", "10/03/2024", "15/03/2024", "20/04/2024"}));
    EXPECT_EQ(Colonna(d, 4),
              (QStringList{"0 Carico Fat.Diff.", "3 Scarico Fat.Diff.", "4 Scarico Fat.Imm.",
                           "2 Carico Manuale", "12 Carico Sp.Merce"}));
    EXPECT_EQ(Colonna(d, 5), (QStringList{"10", "3", "5", "100", "2"}));
    EXPECT_EQ(Colonna(d, 11), (QStringList{"Fornitore Srl", "Rossi Srl", "Bianchi Snc",
                                           "Carico inventario", "SPOSTA"}));
    // Prices only on the sales; the VAT rate of the sale of 5 February.
    EXPECT_EQ(Colonna(d, 7)[0], QString());
    EXPECT_EQ(Colonna(d, 7)[1], QStringLiteral("12,00"));
    EXPECT_EQ(Colonna(d, 24)[1], QStringLiteral("22"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label2"))->text(),
              QStringLiteral("Posizione 1/5"));
    // Editing is off until the box is ticked.
    EXPECT_FALSE(Controllo<QPushButton>(d, QStringLiteral("BitBtn4"))->isEnabled());
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join(QLatin1Char('\n')).toStdString();

    // "Vendita" unticked: the loads only (kinds 0, 2 and the move in 12).
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox5"))->setChecked(false);
    Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(Colonna(d, 0), (QStringList{"1^", "4^", "5"}));

    // Another year, without a journal: an empty grid and no message.
    Controllo<QSpinBox>(d, QStringLiteral("SpinEdit1"))->setValue(2023);
    Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_TRUE(Colonna(d, 0).isEmpty());
  });
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
  EXPECT_EQ(AnnoPnotaMag, 2023);
  // The second opening shows the year last viewed.
  Apri([](QDialog& d) {
    EXPECT_EQ(Controllo<QSpinBox>(d, QStringLiteral("SpinEdit1"))->value(), 2023);
  });
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2023, false)));
}

TEST_F(VisualizzaPnotaTest, RigaCorrettaInPostoERiletta) {
  const REC_PNOT2v prima = Riga(2, false);
  const QByteArray altri = File(false);
  Apri([](QDialog& d) {
    Clicca(d, QStringLiteral("CheckBox1"));
    platform::Griglia* g = Griglia(d);
    // A day and month typed in the date, a code in lower case: Enter on the code looks the
    // article up and saves the row, the year being the window's.
    g->ImpostaCella(1, 2, QStringLiteral("9/7"));
    g->ImpostaCella(2, 2, QStringLiteral("a2"));
    g->setCurrentCell(2, 2);
    Invio(d);
    EXPECT_EQ(g->Cella(2, 2), QStringLiteral("A2"));
    EXPECT_EQ(g->Cella(3, 2), QStringLiteral("Dado M6"));
  });
  REC_PNOT2v atteso = prima;
  atteso.PNG = 9;
  atteso.PNM = 7;
  atteso.CodArt3 = QStringLiteral("A2");
  atteso.Descr3 = QStringLiteral("Dado M6");
  EXPECT_EQ(Record(2, false).toHex(), CompattaRecPnota(atteso).toHex());
  const QByteArray dopo = File(false);
  ASSERT_EQ(dopo.size(), altri.size());
  EXPECT_EQ(dopo.left(2 * DimRecPnotaMag), altri.left(2 * DimRecPnotaMag));
  EXPECT_EQ(dopo.mid(3 * DimRecPnotaMag), altri.mid(3 * DimRecPnotaMag));
}

TEST_F(VisualizzaPnotaTest, TestiNonValidiNonVengonoSalvati) {
  const QByteArray prima = File(false);
  struct Caso {
    int colonna;
    const char* testo;
  };
  Apri([&](QDialog& d) {
    Clicca(d, QStringLiteral("CheckBox1"));
    platform::Griglia* g = Griglia(d);
    for (const Caso& c : {Caso{5, "tre"}, Caso{8, "costo?"}, Caso{1, "31/02/20x"}}) {
      SCOPED_TRACE(c.colonna);
      porta().messaggi.clear();
      const QString vecchio = g->Cella(c.colonna, 2);
      g->ImpostaCella(c.colonna, 2, QString::fromLatin1(c.testo));
      g->setCurrentCell(2, 3);
      Clicca(d, QStringLiteral("BitBtn4"));
      ASSERT_FALSE(porta().testiMostrati().isEmpty());
      EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("Dati numerici errati")));
      EXPECT_TRUE(porta().testiMostrati().back().contains(QString::fromLatin1(c.testo)));
      // The row stays as typed, the window open, the file untouched.
      EXPECT_EQ(g->Cella(c.colonna, 2), QString::fromLatin1(c.testo));
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(File(false), prima);
      g->ImpostaCella(c.colonna, 2, vecchio);
    }
  });
}

TEST_F(VisualizzaPnotaTest, CancellaRigaLasciaNumeroEData) {
  const int movimenti = ContaMovimentiPnotaMag(2024, false);
  Apri([](QDialog& d) {
    Clicca(d, QStringLiteral("CheckBox1"));
    Griglia(d)->setCurrentCell(3, 5);
    Clicca(d, QStringLiteral("BitBtn2"));
  });
  REC_PNOT2v atteso;
  atteso.NumPN = 3;
  atteso.PNG = 10;
  atteso.PNM = 3;
  atteso.PNA = 2024;
  EXPECT_EQ(Record(3, false).toHex(), CompattaRecPnota(atteso).toHex());
  EXPECT_EQ(ContaMovimentiPnotaMag(2024, false), movimenti);
}

}  // namespace
}  // namespace qo
