/*
 * Exercises the tables of services that lower folders call, first emptied and then asked directly,
 * and the test of the current document type against a list. The tables are shared by the whole
 * process, so emptying them in one test affects whatever runs next until the teardown installs
 * them again. While they are empty, each call is checked twice: by its return value and output
 * arguments, and by the line it sends to the log of unbuilt functions.
 */
#include "shell/service_installation.h"

#include "cashjournal/movement_codes.h"
#include "document_header/editing_state.h"
#include "document_header/installed_services.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/installed_services.h"
#include "platform/placeholder.h"
#include "registry/tables/table_services.h"
#include "registry/windows/movement_code_services.h"
#include "registry/windows/record_editor_services.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/search_services.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// The folders below the shell reach the routines above them through the services the shell
// installs at start; a service not installed answers with the least result and never stops
// the caller.
class ServiziInstallatiTest : public test::AmbienteTest {
 protected:
  void TearDown() override {
    InstallaServiziSuperioriArchivi();
    InstallaServiziDocumenti();
    AmbienteTest::TearDown();
  }
};

TEST_F(ServiziInstallatiTest, NotInstalledServicesGiveTheLeastResult) {
  AzzeraServiziPannelli();
  AzzeraServiziScheda();
  AzzeraServiziTabelle();
  AzzeraServiziRicerca();
  AzzeraServiziCodiciMovimento();
  AzzeraServiziDocumenti();
  // The log callback writes into this local list, so it has to be removed before the list goes out
  // of scope.
  QStringList righe;
  platform::ImpostaRegistroNonCostruiti([&righe](const QString& riga) { righe << riga; });
  ServiziPannelliScheda& p = ServiziPannelli();
  ServiziSchedaArchivio& a = ServiziScheda();
  ServiziTabelleArchivi& t = ServiziTabelle();
  // The answer is the 3 passed in, so the caller's own choice stands.
  EXPECT_EQ(p.TabellaPrezzi(3, QStringLiteral("ART"), QString(), 1), 3);
  QString testo = QStringLiteral("iniziale");
  EXPECT_FALSE(a.ApriTabPagamenti(QStringLiteral("iniziale"), testo));
  EXPECT_EQ(testo, QStringLiteral("iniziale"));
  EXPECT_FALSE(t.ApriTabPagamenti(QStringLiteral("iniziale"), testo));
  EXPECT_EQ(testo, QStringLiteral("iniziale"));
  EXPECT_FALSE(
      a.ApriTabellaDestPag(QString(), QStringLiteral("Dest"), QStringLiteral("x"), testo, 1));
  EXPECT_EQ(a.CercaArticoloCodice(QStringLiteral("A1"), 1), nullptr);
  // Starting from a non-empty text shows that this default clears its output, whereas the payment
  // tables above leave theirs as it was.
  QString scelto = QStringLiteral("x");
  EXPECT_FALSE(
      a.ApriTipiPagamento(QStringLiteral("Pagamento"), QString(), QString(), 1, true, scelto));
  EXPECT_TRUE(scelto.isEmpty());
  TotaliHotLine totali;
  // A count of 4 beforehand proves that the totals are reset, not merely left at their initial
  // zero.
  totali.numero = 4;
  EXPECT_FALSE(p.ApriHotLine(1, 5, QString(), QString(), QString(), QString(), totali));
  EXPECT_EQ(totali.numero, 0);
  std::array<int, 3> campi{1, 2, 3};
  std::array<QString, 3> valori;
  EXPECT_FALSE(p.TabellaVuoti(true, true, 7, campi, valori));
  EXPECT_EQ(campi, (std::array<int, 3>{}));
  platform::ImpostaRegistroNonCostruiti({});
  // Every default says it is not installed, none is a silent empty body.
  const QStringList attese = {"TabellaPrezzi",      "ApriTabPagamenti",    "ApriTabPagamenti",
                              "ApriTabellaDestPag", "CercaArticoloCodice", "ApriTipiPagamento",
                              "ApriHotLine",        "TabellaVuoti"};
  // The sizes must match before the loop indexes both lists. ApriTabPagamenti is expected twice,
  // once from the record editor's services and once from the tables'.
  ASSERT_EQ(righe.size(), attese.size()) << righe.join('\n').toStdString();
  for (qsizetype i = 0; i < attese.size(); ++i)
    EXPECT_TRUE(righe[i].startsWith(QStringLiteral("Non ancora costruito: ") + attese[i]))
        << righe[i].toStdString();

  EXPECT_TRUE(TipoDocAttivoTra({4}));
  AzzeraServiziDettaglioTestata();
  EXPECT_EQ(ServiziDettaglioTestata().ConvertiRimanenzeVuoti(QStringLiteral("A|2")),
            QStringLiteral("A|2"));
  // The header editor marks the document changed without the rows editor installed.
  SegnaDettaglioModificato(true);
  // Marking the change also stamps its time, and unmarking it returns the time to zero.
  EXPECT_TRUE(DettaglioModificato);
  EXPECT_GT(OraUltimaModifica, 0.0);
  SegnaDettaglioModificato(false);
  EXPECT_EQ(OraUltimaModifica, 0.0);
}

TEST_F(ServiziInstallatiTest, TheCurrentTypeIsAmongTheTypesGiven) {
  // The purchase invoice is type 5, so {1, 5} matches and {1, 2} does not.
  TipoDocAttivo = TipoDocFatturaAcquisto;
  EXPECT_TRUE(TipoDocAttivoTra({1, 5}));
  EXPECT_FALSE(TipoDocAttivoTra({1, 2}));
}

}  // namespace
}  // namespace qo
