#include "support/test_environment.h"

#include "admin/user_data_window.h"
#include "analysis/documents/documents_memory.h"
#include "analysis/warehouse_journal/warehouse_analysis_window.h"
#include "cashjournal/registration_numbers.h"
#include "document_lines/editor/line_editor_windows.h"
#include "document_summaries/document_summaries.h"
#include "documents/store/state_reset.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/einvoice_windows.h"
#include "exchange/edi_formats.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/state_reset.h"
#include "office/mail/mail_sending.h"
#include "office/mail/mail_window.h"
#include "office/state_reset.h"
#include "platform/state_reset.h"
#include "printing/print_windows.h"
#include "receivables/statements.h"
#include "registry/state_reset.h"
#include "retail/retail_settings.h"
#include "shell/service_installation.h"
#include "shell/state_reset.h"
#include "warehouse/journal_rewrite_window.h"

#include <QDir>
#include <QFileInfo>

#include <string_view>

namespace qo::test {

void AzzeraStatoProgramma() {
  // The windows and the users of the state go first, the layers they stand on last; the
  // document types at the very end, since their start values follow the start type of the
  // store and the default column order of the system settings.
  AzzeraStatoShell();
  AzzeraStatoAnalisiDocumenti();
  AzzeraStatoAnalisiMagazzino();
  AzzeraStatoUfficio();
  AzzeraStatoAmministrazione();
  AzzeraStatoScambio();
  AzzeraStatoVenditaDettaglio();
  AzzeraStatoMagazzino();
  AzzeraStatoScadenze();
  AzzeraStatoPrimaNota();
  AzzeraStatoFattureElettroniche();
  AzzeraStatoStampa();
  AzzeraStatoRiepiloghi();
  AzzeraStatoRigheDocumento();
  AzzeraStatoDocumenti();
  AzzeraStatoArchivi();
  AzzeraStatoFondamenta();
  platform::AzzeraStatoPiattaforma();
  // The services the shell installs at start, so that the folders reach the routines above
  // them as in the program (the document types' start values read the current type through
  // them).
  InstallaServiziSuperioriArchivi();
  InstallaServiziDocumenti();
  InstallaServiziStampa();
  InstallaServiziScambioDati();
  // The e-mail window, which the e-invoice dispatch reaches as a service.
  ServiziVicini().ApriFinestraEmail = [](const QString& a, const QString& cc, const QString& ccn, int tipo,
                              const QString& allegati, const QString& corpo, const QString& oggetto) {
    return ApriFinestraEmail(a, cc, ccn, nullptr, nullptr, tipo, false, false, QString(), allegati, corpo,
                             oggetto);
  };
  AzzeraStatoTipiDocumento();
  InstallaPortaScriptata();
}

void AzzeramentoPerOgniTest::OnTestStart(const ::testing::TestInfo& test) {
  if (std::string_view(test.name()).starts_with("DISABLED_")) return;
  AzzeraStatoProgramma();
}

void AzzeramentoPerOgniTest::OnTestEnd(const ::testing::TestInfo& test) {
  // The listener's end runs before the result is printed, while failures still count for
  // the test. A test that failed or was skipped stopped early: what it left is no news.
  // What a fixture prepares for only some of its tests goes in porta().Facoltativo().
  const ::testing::TestResult* esito = test.result();
  if (esito == nullptr || esito->Failed() || esito->Skipped()) return;
  ControllaScriptUsato(Porta());
}

void AmbienteTest::SetUp() {
  cartella_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(cartella_->isValid());
  const QString radice = cartella_->path() + QStringLiteral("/Quillbright");
  qputenv("QUILLBRIGHT_HOME", radice.toLocal8Bit());
  ImpostaCartelleProgramma(radice);
  for (const QString& d : {DirProgramma, DirDati, DirSys, DirBackup, DirAltri, DirTmp, DirModuli})
    ASSERT_TRUE(QDir().mkpath(d));
}

void AmbienteTest::TearDown() {
  if (cartella_ && HasFailure()) {
    cartella_->setAutoRemove(false);
    std::printf("Cartella del test conservata: %s\n", qPrintable(cartella_->path()));
  }
}

QString AmbienteTest::Percorso(const QString& relativo) const {
  return DirProgramma + QLatin1Char('/') + relativo;
}

QString PercorsoFixture(const QString& relativo) {
  const QString p = QStringLiteral(QO_FIXTURES_DIR "/") + relativo;
  EXPECT_TRUE(QFileInfo::exists(p)) << "fixture mancante: " << p.toStdString();
  return p;
}

bool OracoliPresenti() {
  return QFileInfo(QStringLiteral(QO_ORACLES_DIR)).isDir();
}

std::string MotivoOracoliAssenti() {
  return "cartella dei dati di riferimento assente (un clone senza ../shared): " QO_ORACLES_DIR;
}

QString PercorsoOracolo(const QString& relativo) {
  const QString p = QStringLiteral(QO_ORACLES_DIR "/") + relativo;
  if (!OracoliPresenti()) {
    // GTEST_SKIP returns from the function it is in: a lambda here, the test through its macro.
    [] { GTEST_SKIP() << MotivoOracoliAssenti(); }();
    return p;
  }
  EXPECT_TRUE(QFileInfo::exists(p)) << "dato di riferimento mancante: " << p.toStdString();
  return p;
}

}  // namespace qo::test
