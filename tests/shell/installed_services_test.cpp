#include "shell/service_installation.h"

#include "cashjournal/movement_codes.h"
#include "document_header/editing_state.h"
#include "document_header/installed_services.h"
#include "documents/store/document_records.h"
#include "documents/store/installed_services.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/installed_services.h"
#include "registry/services/installed_services.h"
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
  AzzeraServiziSuperiori();
  AzzeraServiziDocumenti();
  ServiziSuperioriArchivi& a = ServiziSuperiori();
  EXPECT_EQ(a.TabellaPrezzi(3, QStringLiteral("ART"), QString(), 1), 3);
  QString testo = QStringLiteral("iniziale");
  EXPECT_FALSE(a.ApriTabPagamenti(QStringLiteral("iniziale"), testo));
  EXPECT_EQ(testo, QStringLiteral("iniziale"));
  EXPECT_FALSE(
      a.ApriTabellaDestPag(QString(), QStringLiteral("Dest"), QStringLiteral("x"), testo, 1));
  EXPECT_EQ(a.CercaArticoloCodice(QStringLiteral("A1"), 1), nullptr);
  EXPECT_EQ(a.NumDomandeDoc(), 0);
  EXPECT_TRUE(a.NomeFileRisposte(1).isEmpty());
  EXPECT_FALSE(a.EstrattoContoAperto());
  QString scelto = QStringLiteral("x");
  EXPECT_FALSE(
      a.ApriTipiPagamento(QStringLiteral("Pagamento"), QString(), QString(), 1, true, scelto));
  EXPECT_TRUE(scelto.isEmpty());
  TotaliHotLine totali;
  totali.numero = 4;
  EXPECT_FALSE(a.ApriHotLine(1, 5, QString(), QString(), QString(), QString(), totali));
  EXPECT_EQ(totali.numero, 0);
  std::array<int, 3> campi{1, 2, 3};
  std::array<QString, 3> valori;
  EXPECT_FALSE(a.TabellaVuoti(true, true, 7, campi, valori));
  EXPECT_EQ(campi, (std::array<int, 3>{}));
  EXPECT_EQ(a.NomiBollettari().size(), 1);
  EXPECT_TRUE(a.BollettarioUnico());
  a.SegnaTabellaCodiciRiscritta();
  EXPECT_FALSE(TabellaCodiciRiscritta);

  ServiziSuperioriDocumenti& d = ServiziDocumenti();
  EXPECT_TRUE(d.NomeTipoDocSottotipo(TipoDocFattura, -1).isEmpty());
  EXPECT_TRUE(TipoDocAttivoTra({4}));
  AzzeraServiziDettaglioTestata();
  EXPECT_EQ(ServiziDettaglioTestata().ConvertiRimanenzeVuoti(QStringLiteral("A|2")),
            QStringLiteral("A|2"));
  AzzeraServiziArchivioDocumenti();
  EXPECT_FALSE(ServiziArchivioDocumenti().UtentiConPasswordVendita());
  EXPECT_TRUE(ServiziArchivioDocumenti().VociModalitaPagamentoFE().isEmpty());
  // The header editor marks the document changed without the rows editor installed.
  SegnaDettaglioModificato(true);
  EXPECT_TRUE(DettaglioModificato);
  EXPECT_GT(OraUltimaModifica, 0.0);
  SegnaDettaglioModificato(false);
  EXPECT_EQ(OraUltimaModifica, 0.0);
}

TEST_F(ServiziInstallatiTest, InstalledServicesReachTheCurrentDocumentAndTheLedgers) {
  TipoDocAttivo = TipoDocFatturaAcquisto;
  AnnoDocAttivo = 2024;
  NumDocAttivo = 57;
  EXPECT_FALSE(ServiziDocumenti().DocDiVendita(TipoDocFatturaAcquisto));
  EXPECT_TRUE(ServiziDocumenti().DocDiVendita(TipoDocFattura));
  EXPECT_TRUE(TipoDocAttivoTra({1, 5}));
  EXPECT_FALSE(TipoDocAttivoTra({1, 2}));
  EXPECT_FALSE(ServiziSuperiori().DocDiVendita());
  const DocumentoAttivoCartella cartella = ServiziSuperiori().DocumentoAttivoPerCartella();
  EXPECT_EQ(cartella.anno, 2024);
  EXPECT_EQ(cartella.numero, 57);
  EXPECT_EQ(cartella.siglaTipo, SiglaTipoDoc());
  EXPECT_EQ(ServiziSuperiori().NumDomandeDoc(), 33);
  NomeDatoAggiuntivo[2] = QStringLiteral("Commessa");
  EXPECT_EQ(ServiziSuperiori().NomeDatoAggiuntivo(2), QStringLiteral("Commessa"));
  EXPECT_TRUE(ServiziSuperiori().NomeDatoAggiuntivo(34).isEmpty());
  ServiziSuperiori().SegnaTabellaCodiciRiscritta();
  EXPECT_TRUE(TabellaCodiciRiscritta);
}

}  // namespace
}  // namespace qo
