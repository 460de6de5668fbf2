// The search window as the customer card opens it: the criteria from the card, the search run
// by its button, the result table, the pages "Totali" and "Stampa", the date shortcuts, the
// visibility of the criteria, the charts page, and the window within the screen.

#include "analysis/charts/chart_data.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "office/support/support_search_window.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "search_fixture.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

class FinestraRicercaHotLineTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    test::ScriviLogClienti();
    DataPcOk = false;
    DataRiferimento = DataInDateTime(31, 12, 2024);
    ImpostaDataLavoro();
  }
};

TEST_F(FinestraRicercaHotLineTest, RicercaDallaSchedaClienteTotaliEStampa) {
  bool vista = false;
  porta().gestori["FormHotRic"] = [&](QDialog& d) {
    vista = true;
    auto& f = static_cast<TFormHotRic&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.windowTitle().contains(QStringLiteral("Ricerca Hot Line")), true);
    EXPECT_TRUE(f.CheckBox_Codice->isChecked());
    EXPECT_EQ(f.Edit_Codice->text(), QStringLiteral("12"));
    EXPECT_EQ(f.Nome.testo->text(), QStringLiteral("MARIO ROSSI"));
    EXPECT_FALSE(f.Nome.testo->isVisibleTo(&f));
    EXPECT_EQ(f.DateEdit_Da->date(), QDate(2011, 1, 1));
    EXPECT_EQ(f.DateEdit_A->date(), QDate(2024, 12, 31));
    EXPECT_FALSE(f.DateEdit_A->isVisibleTo(&f));
    EXPECT_EQ(f.ComboBox_Raggruppa->currentText(), QStringLiteral("05 Mese"));
    // Assistance and remote assistance are the types ticked.
    QStringList spuntate;
    for (int i = 0; i < f.CheckListBox_Tipi->count(); ++i)
      if (f.CheckListBox_Tipi->item(i)->checkState() == Qt::Checked)
        spuntate << f.CheckListBox_Tipi->item(i)->text();
    EXPECT_EQ(spuntate, QStringList({"6-Assistenza", "9-Teleassistenza"}));
    // 1.220,00 without the 22 % VAT.
    EXPECT_EQ(f.Label_Fatturato->text(),
              QStringLiteral("Fatturato       ") + FormattaNumero(CodFormatoImporti, false, 1000))
        << f.Label_Fatturato->text().toStdString();

    Clicca(f, QStringLiteral("BitBtn_Ricerca"));
    EXPECT_EQ(f.Label_Trovate->text(), QStringLiteral("Trovate 2 reg."));
    EXPECT_EQ(f.StringGrid_Ric->Cella(kRicDescrizione, 1), QStringLiteral("MARIO ROSSI"));
    EXPECT_EQ(f.StringGrid_Ric->Cella(kRicRimanente, 2), QStringLiteral("-35"));
    EXPECT_EQ(f.StringGrid_Ric->Cella(kRicFornita, 3), QStringLiteral("45"));
    // A customer search with matches goes to the page "Stampa".
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Stampa);
    EXPECT_TRUE(f.Label_TotaliStampa[1]->text().startsWith(QStringLiteral("Durata           45")));
    EXPECT_TRUE(f.Label_Totali[6]->text().endsWith(QStringLiteral(" <<<")));
    EXPECT_TRUE(f.Label_Periodo[9]->text().startsWith(QStringLiteral("Costo           45,00")));

    // The shortcuts of the dates.
    f.ImpostaPeriodo(1);
    EXPECT_EQ(f.DateEdit_Da->date(), QDate(2024, 12, 1));
    EXPECT_EQ(f.DateEdit_A->date(), QDate(2024, 12, 31));
    f.ImpostaPeriodo(2);
    EXPECT_EQ(f.DateEdit_Da->date(), QDate(2024, 1, 1));
    f.ImpostaPeriodo(3);
    EXPECT_EQ(f.DateEdit_Da->date(), QDate(2023, 12, 31));

    // Without the table: the page "Stampa" is not offered, the totals are shown.
    f.CheckBox_Tabella->setChecked(false);
    f.CheckBox_DaData->setChecked(false);
    Clicca(f, QStringLiteral("BitBtn_Ricerca"));
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet_Stampa)));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_Totali);
    // "da data" unchecked: the period starts on 28/02/2002.
    EXPECT_EQ(f.DateEdit_Da->date(), QDate(2002, 2, 28));

    // The charts of a new search by month.
    f.CheckBox_Tabella->setChecked(true);
    Clicca(f, QStringLiteral("BitBtn_Ricerca"));
    Clicca(f, QStringLiteral("BitBtn_Elabora"));
    EXPECT_EQ(f.Gruppi(), 2);
    EXPECT_EQ(f.StringGrid_Grafico->Cella(0, 1), QStringLiteral("2024.01"));
    // The bar chart reads the two months from the chart data file.
    bool barre = false;
    porta().gestori["TFormGbar"] = [&barre](QDialog& g) {
      barre = true;
      g.reject();
    };
    Clicca(f, QStringLiteral("BitBtn_Barre"));
    EXPECT_TRUE(barre);
    DatiGrafico dati;
    ASSERT_TRUE(LeggiDatiGrafico(PercorsoDGrafico(), dati));
    ASSERT_EQ(dati.punti.size(), 2u);
    EXPECT_EQ(dati.punti[0].etichetta, QStringLiteral("2024.01"));
    EXPECT_EQ(dati.punti[0].valore, 30);
    EXPECT_EQ(dati.punti[1].valore, 15);
    f.RadioGroup_Grafico->ImpostaItemIndex(4);
    f.ApplicaVisibilita();
    EXPECT_FALSE(f.SpinEdit_Media->isHidden());
    f.Nome.attivo->setChecked(true);
    f.ApplicaVisibilita();
    EXPECT_FALSE(f.Nome.testo->isHidden());
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  RiepilogoHotLine(QStringLiteral("12"), QStringLiteral("Mario Rossi"), QStringLiteral("GEST"),
                   false, QStringLiteral("1.220,00"), QStringLiteral("ANNA"));
  EXPECT_TRUE(vista);
  // The dates are kept for the next opening of the program run.
  EXPECT_EQ(DateTimeInQDate(DataDaRicercaHotLine), QDate(2002, 2, 28));
}

}  // namespace
}  // namespace qo
