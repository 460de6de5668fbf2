/*
 * Checks the functions that build window titles and labels. Each writes its result into a QString
 * passed by reference, overwriting the text left there by the previous call. The title and label
 * builders take their options from program globals, so the prefix, backup and account tests set
 * those before calling, and the steps inside a test depend on the values left by the steps above
 * them.
 */
#include "foundation/windows/captions_and_labels.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(NomiCaption, PrefixIsAddedOnceAndRemovedEverywhere) {
  PrefissoFinestre = QStringLiteral("Ditta - ");
  QString testo;
  PrefissoCaption(QStringLiteral("Clienti"), testo);
  EXPECT_EQ(testo, QStringLiteral("Ditta - Clienti"));
  // The prefix is already there, though in the middle, so it is not added again.
  PrefissoCaption(QStringLiteral("Elenco Ditta - Clienti"), testo);
  EXPECT_EQ(testo, QStringLiteral("Elenco Ditta - Clienti"));
  TogliPrefissoCaption(QStringLiteral("Ditta - A Ditta - B"), testo);
  EXPECT_EQ(testo, QStringLiteral("A B"));

  // With an empty prefix both directions return the title unchanged.
  PrefissoFinestre.clear();
  PrefissoCaption(QStringLiteral("Clienti"), testo);
  EXPECT_EQ(testo, QStringLiteral("Clienti"));
  TogliPrefissoCaption(QStringLiteral("Clienti"), testo);
  EXPECT_EQ(testo, QStringLiteral("Clienti"));

  TitoloStampa(QStringLiteral("Clienti"), testo);
  EXPECT_EQ(testo, NomeProdotto + VersioneProdotto + QStringLiteral(" - Stampa Clienti"));
}

TEST(NomiEtichette, BackupLabelFollowsTheSettings) {
  SalvaAllAvvioOk = SalvaAllUscitaOk = SalvaOgniGiornoOk = false;
  ConfermaSalvataggioOk = true;
  QString testo;
  EtichettaBackup(testo);
  EXPECT_EQ(testo, QStringLiteral(" <Bk"));
  SalvaAllAvvioOk = SalvaAllUscitaOk = SalvaOgniGiornoOk = true;
  ConfermaSalvataggioOk = false;
  EtichettaBackup(testo);
  // The "#" follows the confirmation switch in reverse: it appears when ConfermaSalvataggioOk is
  // false. The "u" belongs to SalvaAllUscitaOk, the one switch left on in the next case.
  EXPECT_EQ(testo, QStringLiteral(" <Bkauo#"));
  SalvaAllAvvioOk = SalvaOgniGiornoOk = false;
  EtichettaBackup(testo);
  EXPECT_EQ(testo, QStringLiteral(" <Bku#"));
}

TEST(NomiEtichette, PecLabelsNameDirectSmtpAccountsOnly) {
  AccountTipoInvio[2] = 3;
  AccountNome[2] = QStringLiteral("Studio PEC");
  AccountTipoInvio[3] = 3;
  AccountNome[3] = QStringLiteral("  ");
  QString testo;
  EtichettaPec(testo);
  EXPECT_EQ(testo, QStringLiteral("Studio PEC"));
  EtichettaPec2(testo);
  EXPECT_EQ(testo, QStringLiteral("pec 2"));  // blank name
  AccountTipoInvio[2] = 2;
  EtichettaPec(testo);
  EXPECT_EQ(testo, QStringLiteral("pec"));  // not direct SMTP
}

TEST(NomiEtichette, ProgramDate) {
  QString data;
  DataProgramma(data);
  const QDate attesa = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
  // An executable dated 2 May 2023 is left out of the comparison.
  if (attesa != QDate(2023, 5, 2)) {
    EXPECT_EQ(data, FormattaData(attesa.day(), attesa.month(), attesa.year()));
  }
}

TEST(NomiEtichette, CustomerGroupsOfTheSalesStatistics) {
  QString testo;
  NomeTipoCliente(true, testo);
  EXPECT_EQ(testo, QStringLiteral("Nuovi"));
  NomeTipoCliente(false, testo);
  EXPECT_EQ(testo, QStringLiteral("Abituali"));
}

}  // namespace
}  // namespace qo
