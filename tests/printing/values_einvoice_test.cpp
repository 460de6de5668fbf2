// The printable e-invoice values: the company's identity data, and the rules that turn the
// e-invoice window's sections into the payment, reference and list entries.

#include "documents/store/document_records.h"
#include "foundation/settings/company_identity.h"
#include "printing/printing_services.h"
#include "printing/values/einvoice_values.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(ValoriElettronici, CompanyIdentityEntries) {
  DatiMittenteFE.IdPaese.clear();
  DatiMittenteFE.IdCodice = QStringLiteral("01234567890");
  DatiMittenteFE.Denominazione = QStringLiteral("  Rossi srl ");
  DatiMittenteFE.PersonaFisica = true;
  DatiMittenteFE.DenominazioneRappr = QStringLiteral("Rappresentanza spa");
  EXPECT_EQ(ValoreElettronico(5, nullptr), QStringLiteral("IT"));
  EXPECT_EQ(ValoreElettronico(6, nullptr), QStringLiteral("01234567890"));
  EXPECT_EQ(ValoreElettronico(12, nullptr), QStringLiteral("Rossi srl"));
  EXPECT_EQ(ValoreElettronico(9, nullptr), QStringLiteral("S"));
  EXPECT_EQ(ValoreElettronico(47, nullptr), QStringLiteral("Rappresentanza spa"));
  EXPECT_EQ(ValoreElettronico(48, nullptr), QString());
  DatiMittenteFE.PersonaFisica = false;
  EXPECT_EQ(ValoreElettronico(9, nullptr), QString());
}

TEST(ValoriElettronici, DocumentEntriesComeFromTheDocumentsReader) {
  int chiesto = 0;
  const auto lettore = [&chiesto](int n) {
    chiesto = n;
    return QStringLiteral(" TD01 ");
  };
  EXPECT_EQ(ValoreElettronico(51, lettore), QStringLiteral("TD01"));
  EXPECT_EQ(chiesto, 51);
  chiesto = 0;
  EXPECT_EQ(ValoreElettronico(69, lettore), QString());
  EXPECT_EQ(chiesto, 0);
  // No document's data (a layout that prints no e-invoice item): the entries are empty.
  EXPECT_EQ(ValoreElettronico(51, nullptr), QString());
}

TEST(ValoriElettronici, PaymentReferencesAndLists) {
  EXPECT_EQ(ValorePagamentoFE(true, QStringLiteral("TP02   pagamento completo")),
            QStringLiteral("TP02   pagamento completo"));
  EXPECT_EQ(ValorePagamentoFE(false, QStringLiteral("TP02   pagamento completo")), QString());

  std::array<SezioneTabellaFE, 5> sezioni;
  EXPECT_EQ(RigaRiferimentiFE(sezioni, 1), QString());
  sezioni[1].attiva = true;  // contract
  sezioni[1].righe = {{"1", "C-15", "01/02/2024", "", "", "", ""},
                      {"", "", "05/03/2024", "", "", "", ""},
                      {"", "", "", "7", "", "", "Z1234"}};
  sezioni[2].attiva = true;  // a later section switched on is not read
  sezioni[2].righe = {{"", "X", "", "", "", "", ""}};
  EXPECT_EQ(RigaRiferimentiFE(sezioni, 1),
            QStringLiteral("Contratto:   Lin. 1  N. C-15   01/02/2024"));
  EXPECT_EQ(RigaRiferimentiFE(sezioni, 2), QString());  // number, CUP and CIG blank
  EXPECT_EQ(RigaRiferimentiFE(sezioni, 3), QStringLiteral("Contratto:   Id 7  CIG Z1234"));
  EXPECT_EQ(RigaRiferimentiFE(sezioni, 4), QString());
  sezioni[0].attiva = true;
  sezioni[0].righe = {{"", "ODA-9", "", "", "", "", ""}};
  EXPECT_EQ(RigaRiferimentiFE(sezioni, 1), QStringLiteral("Ordine:   N. ODA-9"));

  SezioneTabellaFE sal{true, {{"SAL 1", "x"}, {"", "y"}, {"SAL 2"}}};
  EXPECT_EQ(ElencoPrimaColonnaFE(sal), QStringLiteral("SAL 1 - SAL 2"));
  sal.attiva = false;
  EXPECT_EQ(ElencoPrimaColonnaFE(sal), QString());
}

// A row without a bill of materials (no bill of its own, no article) has no component to print,
// with nothing of the warehouse installed.
TEST(ValoriElettronici, BillOfMaterialsComponentWithoutArticleIsEmpty) {
  ARTC riga;
  EXPECT_EQ(ComponenteDistinta(riga, 2), QString());
}

}  // namespace
}  // namespace qo
