#include "receivables/payment_types.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "receivables/payment_types_window.h"
#include "receivables/registry_receivables.h"
#include "registry/tables/lookup_tables.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;
using test::LeggiFile;
using test::ScriviFile;

// Value lines read and written as the table's layout says, worked out by hand.
TEST(TipiIncasso, LeRigheValoreSiLeggonoESiScrivono) {
  const struct {
    const char* valore;
    TipoIncasso tipo;
    const char* scritto;
  } casi[] = {
      {"Bonifico [Banca] [E0005]",
       {"Bonifico", "Banca", "E0005", "", "", ""},
       "Bonifico [Banca] [E0005]"},
      {"Contanti", {"Contanti", "", "", "", "", ""}, "Contanti"},
      {" RiBa  [Banca] [E0002] [Cassa] [U0001] ",
       {"RiBa", "Banca", "E0002", "Cassa", "U0001", ""},
       "RiBa [Banca] [E0002] [Cassa] [U0001]"},
      {"[Banca] [E0001] Assegno",
       {"Assegno", "Banca", "E0001", "", "", ""},
       "Assegno [Banca] [E0001]"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.valore);
    const TipoIncasso letto = LeggiValoreTipoIncasso(QString::fromUtf8(c.valore));
    EXPECT_EQ(letto, c.tipo);
    EXPECT_EQ(ValoreTipoIncasso(letto), QString::fromUtf8(c.scritto));
  }
  // Account 2 alone is written after the description and reads back as account 1.
  const TipoIncasso solo2{"Giroconto", "", "", "Posta", "U0003", ""};
  EXPECT_EQ(ValoreTipoIncasso(solo2), QStringLiteral("Giroconto [Posta] [U0003]"));
  EXPECT_EQ(LeggiValoreTipoIncasso(ValoreTipoIncasso(solo2)).Conto1, QStringLiteral("Posta"));
  // The line written loses its control characters, then its blanks at both ends: a
  // non-breaking space counts as a blank there.
  const struct {
    TipoIncasso tipo;
    QString scritto;
  } sporchi[] = {
      {{"Boni\x01"
        "fico",
        "Banca", "E0005", "", "", ""},
       QStringLiteral("Bonifico [Banca] [E0005]")},
      {{QStringLiteral("\tContanti\u00a0"), "", "", "", "", ""}, QStringLiteral("Contanti")},
      {{"RiBa\r\n", "", "", "Cassa", "U0001", ""}, QStringLiteral("RiBa [Cassa] [U0001]")},
  };
  for (const auto& c : sporchi) {
    SCOPED_TRACE(c.scritto.toStdString());
    EXPECT_EQ(ValoreTipoIncasso(c.tipo), c.scritto);
  }
}

class TabellaTipiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    ScriviFile(PercorsoConti(), Crlf({"CS001", "Cassa", "BS002", "Banca"}));
    ScriviFile(PercorsoTabella(FileTipiIncasso),
               Crlf({"Bonifico [Banca] [E0005]", "entro 30 gg", "Contanti [Cassa] [E0001]", "", "",
                     "commento perso", "Bonifico Banca [Cassa] [E0001] [Banca] [U0002]", ""}));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
  }
};

// A renamed account: at the next opening every account cell holding the old description takes
// the new one, a type description has its first occurrence changed, and the table is saved at
// once; the copy of the accounts follows.
TEST_F(TabellaTipiTest, UnContoRinominatoAggiornaLaTabella) {
  // The first opening only takes the copy of the accounts.
  QString risultato;
  porta().gestori[QStringLiteral("TFormTabInP")] = [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ApriTabellaIncassiPagamenti(QStringLiteral("Tipi di Incassi"), FileTipiIncasso,
                                           QString(), risultato, true, true));
  EXPECT_EQ(LeggiFile(PercorsoCopiaContiTipi(FileTipiIncasso)), LeggiFile(PercorsoConti()));
  ScriviFile(PercorsoConti(), Crlf({"CS001", "Cassa", "BS002", "Banca Sede"}));
  porta().gestori[QStringLiteral("TFormTabInP")] = [&](QDialog& f) {
    auto& w = static_cast<TFormTabInP&>(f);
    EXPECT_EQ(w.StringGrid1->Cella(1, 1), QStringLiteral("Banca Sede"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ApriTabellaIncassiPagamenti(QStringLiteral("Tipi di Incassi"), FileTipiIncasso,
                                           QString(), risultato, true, true));
  EXPECT_EQ(LeggiFile(PercorsoTabella(FileTipiIncasso)),
            Crlf({"Bonifico [Banca Sede] [E0005]", "entro 30 gg", "Contanti [Cassa] [E0001]", "",
                  "Bonifico Banca Sede [Cassa] [E0001] [Banca Sede] [U0002]", ""}));
  EXPECT_EQ(LeggiFile(PercorsoCopiaContiTipi(FileTipiIncasso)), LeggiFile(PercorsoConti()));
}

// View mode: the filter shows the matching rows from row 1; "Modifica" shows all again. Picking
// a row without editing returns its value line and leaves the file as it was.
TEST_F(TabellaTipiTest, FiltroESceltaSenzaModifica) {
  ScriviFile(PercorsoCopiaContiTipi(FileTipiIncasso), LeggiFile(PercorsoConti()));
  const QByteArray prima = LeggiFile(PercorsoTabella(FileTipiIncasso));
  QString risultato;
  porta().gestori[QStringLiteral("TFormTabInP")] = [&](QDialog& f) {
    auto& w = static_cast<TFormTabInP&>(f);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Tabella Tipi di Incassi")));
    EXPECT_EQ(w.StringGrid1->Cella(0, 0), QStringLiteral("Descrizione Incasso"));
    test::Scrivi(f, QStringLiteral("Edit_Cerca"), QStringLiteral("cont"));
    EXPECT_EQ(w.StringGrid1->Cella(0, 1), QStringLiteral("Contanti"));
    EXPECT_TRUE(w.StringGrid1->Cella(0, 2).isEmpty());
    w.StringGrid1->setCurrentCell(1, 0);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ApriTabellaIncassiPagamenti(QStringLiteral("Tipi di Incassi"), FileTipiIncasso,
                                          QString(), risultato, true, true));
  EXPECT_EQ(risultato, QStringLiteral("Contanti [Cassa] [E0001]"));
  EXPECT_EQ(Conto1TipoScelto, QStringLiteral("Cassa"));
  EXPECT_EQ(LeggiFile(PercorsoTabella(FileTipiIncasso)), prima);
}

// Edit mode: a row emptied and a row without description nor account 1 are dropped; a table
// that cannot be written shows the error and stays open.
TEST_F(TabellaTipiTest, InModificaSalvaEMostraGliErrori) {
  ScriviFile(PercorsoCopiaContiTipi(FileTipiIncasso), LeggiFile(PercorsoConti()));
  const QByteArray prima = LeggiFile(PercorsoTabella(FileTipiIncasso));
  QString risultato;
  porta().gestori[QStringLiteral("TFormTabInP")] = [&](QDialog& f) {
    auto& w = static_cast<TFormTabInP&>(f);
    test::Clicca(f, QStringLiteral("Button1"));
    EXPECT_TRUE(w.Modifica);
    EXPECT_TRUE(w.Edit_Cerca->isHidden());
    w.StringGrid1->setCurrentCell(2, 0);
    test::Clicca(f, QStringLiteral("Button_Canc"));
    {
      test::DiscoPieno pieno(8);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }
    EXPECT_EQ(f.result(), 0);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  // The current row, emptied, is the value handed back.
  EXPECT_EQ(ScegliTipoIncasso(nullptr, true, true, QStringLiteral("Contanti")), QString());
  EXPECT_TRUE(
      porta().testiMostrati().join('|').contains(QStringLiteral("La tabella non è stata salvata")));
  EXPECT_NE(LeggiFile(PercorsoTabella(FileTipiIncasso)), prima);
  EXPECT_EQ(LeggiFile(PercorsoTabella(FileTipiIncasso)),
            Crlf({"Bonifico [Banca] [E0005]", "entro 30 gg",
                  "Bonifico Banca [Cassa] [E0001] [Banca] [U0002]", ""}));
}

}  // namespace
}  // namespace qo
