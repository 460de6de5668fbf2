/*
 * Opens the dialog that picks the program's reference date and checks what SceltaDataRiferimento
 * returns and leaves in DataPcOk, DataRiferimento and the sales log. Each test first stores a
 * handler under the dialog's name in porta().gestori; the handler works the controls of the open
 * dialog and presses OK or Annulla. The fixture resets the shared globals and holds the clock at
 * 15/03/2024, so the day the dialog treats as today is known. The last two tests look at the
 * window's size, which a position file carries from one opening to the next.
 */
#include "foundation/dates/reference_date_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/window_geometry.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QFileInfo>

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace qo {
namespace {

using test::Controllo;

class DataRiferimentoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    PrefissoFinestre = QStringLiteral("Q - ");
    DataPcOk = true;
    DataRiferimento = 0;
    // Empties the sales log buffer, since tests search it for a line or expect it to be empty, and
    // text left by an earlier test would mislead them.
    ImpostaBufferLog(LogVendite, QString());
  }
  void TearDown() override {
    // The clock is global too: an empty function takes the fixed one away, so that later tests do
    // not inherit 15/03/2024.
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }

  // The person picks a button and a date, then presses OK (or Annulla).
  void Scegli(bool dataPc, const QDate& data, bool conferma = true) {
    // Captures by value because the handler runs later, inside SceltaDataRiferimento, when the
    // arguments of Scegli are gone.
    porta().gestori[QStringLiteral("TFormDataOggi")] = [=](QDialog& d) {
      Controllo<QRadioButton>(
          d, dataPc ? QStringLiteral("RadioButton1") : QStringLiteral("RadioButton2"))
          ->click();
      Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->setDate(data);
      test::Clicca(d, conferma ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
    };
  }

  // Takes day, month, year, while QDate wants the year first: Valore(31, 12, 2023) is the value of
  // QDate(2023, 12, 31).
  static double Valore(int g, int m, int a) { return QDateInDateTime(QDate(a, m, g)); }
};

TEST_F(DataRiferimentoTest, LaFinestraEISuoiControlli) {
  porta().gestori[QStringLiteral("TFormDataOggi")] = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Q - Data di riferimento per il programma"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label1"))->text(),
              QStringLiteral("In questa finestra è possibile indicare quale data deve"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label2"))->text(),
              QStringLiteral("essere utilizzata come data di default dal programma"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label3"))->text(),
              QStringLiteral("e di conseguenza imposta anche l’anno contabile"));
    auto* pc = Controllo<QRadioButton>(d, QStringLiteral("RadioButton1"));
    auto* fissa = Controllo<QRadioButton>(d, QStringLiteral("RadioButton2"));
    auto* data = Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"));
    EXPECT_EQ(pc->text(), QStringLiteral("Utilizzare la data rilevata sul pc   (15/03/2024)"));
    EXPECT_EQ(fissa->text(), QStringLiteral("Utilizzare una determinata data"));
    EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("BitBtn1"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("BitBtn2"))->text(),
              QStringLiteral("Annulla"));
    EXPECT_TRUE(pc->isChecked());
    EXPECT_EQ(data->date(), QDate(2024, 3, 15));
    EXPECT_TRUE(data->isHidden());
    fissa->click();
    EXPECT_FALSE(data->isHidden());
    pc->click();
    EXPECT_TRUE(data->isHidden());
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(SceltaDataRiferimento());

  // A fixed date opens on its button with the picker shown.
  DataPcOk = false;
  DataRiferimento = Valore(31, 12, 2023);
  porta().gestori[QStringLiteral("TFormDataOggi")] = [](QDialog& d) {
    EXPECT_TRUE(Controllo<QRadioButton>(d, QStringLiteral("RadioButton2"))->isChecked());
    auto* data = Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"));
    EXPECT_FALSE(data->isHidden());
    EXPECT_EQ(data->date(), QDate(2023, 12, 31));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(SceltaDataRiferimento());
}

// The fixed-date button with 15/03/2024, the clock's own day, must leave DataPcOk true, as if the
// PC button had been chosen; the date is still stored and logged.
TEST_F(DataRiferimentoTest, FissareLaDataDiOggiEComeSeguireIlPc) {
  Scegli(false, QDate(2024, 3, 15));
  EXPECT_TRUE(SceltaDataRiferimento());
  EXPECT_TRUE(DataPcOk);
  EXPECT_DOUBLE_EQ(DataRiferimento, Valore(15, 3, 2024));
  EXPECT_TRUE(LeggiBufferLog(LogVendite)
                  .contains(QStringLiteral("Modifica della Data Contabile al 15/03/2024")));
}

TEST_F(DataRiferimentoTest, AnnullareNonCambiaNulla) {
  // Starts from values unlike both the fixture's and those picked in the dialog, so a cancel that
  // stored the choice or reset the globals would show.
  DataPcOk = false;
  DataRiferimento = Valore(1, 2, 2024);
  Scegli(true, QDate(2024, 1, 10), false);
  EXPECT_FALSE(SceltaDataRiferimento());
  EXPECT_FALSE(DataPcOk);
  EXPECT_DOUBLE_EQ(DataRiferimento, Valore(1, 2, 2024));
  EXPECT_TRUE(LeggiBufferLog(LogVendite).isEmpty());
}

// The button and the date are independent: with the PC button on, the picker is hidden but its
// 10/01/2024 still reaches DataRiferimento, while DataPcOk stays true.
TEST_F(DataRiferimentoTest, ConfermareIlPcTieneComunqueLaDataScelta) {
  Scegli(true, QDate(2024, 1, 10));
  EXPECT_TRUE(SceltaDataRiferimento());
  EXPECT_TRUE(DataPcOk);
  EXPECT_DOUBLE_EQ(DataRiferimento, Valore(10, 1, 2024));
  EXPECT_TRUE(LeggiBufferLog(LogVendite)
                  .contains(QStringLiteral("Modifica della Data Contabile al 10/01/2024")));
}

TEST_F(DataRiferimentoTest, UnaDataDellAnnoPrimaCambiaLAnnoContabile) {
  Scegli(false, QDate(2023, 12, 31));
  ASSERT_TRUE(SceltaDataRiferimento());
  EXPECT_FALSE(DataPcOk);
  // Turns the confirmed date into the working year, month and day; the ASSERT above ends the test
  // if nothing was confirmed.
  ImpostaDataLavoro();
  EXPECT_EQ(AnnoLavoro, 2023);
  EXPECT_EQ(MeseLavoro, 12);
  EXPECT_EQ(GiornoLavoro, 31);
}

TEST_F(DataRiferimentoTest, LaPrimaAperturaHaLaDimensioneDelSuoContenuto) {
  QSize aperta, contenuto;
  porta().gestori[QStringLiteral("TFormDataOggi")] = [&](QDialog& d) {
    aperta = d.size();
    contenuto = d.sizeHint();
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(SceltaDataRiferimento());
  // Not the default of a large window (about 1024 x 700) around three short lines.
  EXPECT_EQ(aperta, contenuto);
  EXPECT_LT(aperta.width(), 700);
  EXPECT_LT(aperta.height(), 400);
}

TEST_F(DataRiferimentoTest, LaFinestraRiapreConLaDimensioneConCuiEStataChiusa) {
  porta().gestori[QStringLiteral("TFormDataOggi")] = [](QDialog& d) {
    // Thirty pixels more make the size differ from that of a first opening, so a window that
    // ignored the saved file would fail below. Closing with Annulla must save the size as well.
    d.resize(d.width(), d.height() + 30);
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(SceltaDataRiferimento());
  EXPECT_TRUE(QFileInfo::exists(NomeFilePosizione(QStringLiteral("TFormDataOggi"))));
  int larghezza = 0, altezza = 0, alto = 0, sinistra = 0, quinto = 0;
  ASSERT_TRUE(LeggiFilePosizione(QStringLiteral("TFormDataOggi"), larghezza, altezza, alto,
                                 sinistra, quinto));

  QSize riaperta;
  porta().gestori[QStringLiteral("TFormDataOggi")] = [&](QDialog& d) {
    riaperta = d.size();
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(SceltaDataRiferimento());
  EXPECT_EQ(riaperta, QSize(larghezza, altezza));
}

}  // namespace
}  // namespace qo
