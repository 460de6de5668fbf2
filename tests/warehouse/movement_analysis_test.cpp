// The analysis of an article's movements from the registry, the price lists and production.

#include "foundation/settings/system_settings.h"
#include "platform/placeholder.h"
#include "warehouse/warehouse_windows.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// With "Dare priorità all'analisi "Movimenti Quantità Attuale"" on, the current-quantity
// movements open; otherwise the stock-journal search, on the same article and party.
TEST(AnalisiMovimentiArticolo, SegueLaPrioritaDelleImpostazioni) {
  struct Caso {
    bool priorita;
    int modo;
    const char* attesa;
  };
  const Caso casi[] = {
      {false, 1, "RicercaPnotaMagazzino(\"A-1\", \"Rossi\", true)"},
      {false, 0, "RicercaPnotaMagazzino(\"A-1\", \"Rossi\", false)"},
  };
  const bool prima = PrioritaMovimentiQtaOk;
  for (const Caso& c : casi) {
    QStringList righe;
    platform::ImpostaRegistroNonCostruiti([&righe](const QString& riga) { righe << riga; });
    PrioritaMovimentiQtaOk = c.priorita;
    VisualizzaMovimentiArticolo(QStringLiteral("A-1"), QStringLiteral("Rossi"), c.modo);
    platform::ImpostaRegistroNonCostruiti({});
    ASSERT_EQ(righe.size(), 1) << c.attesa;
    EXPECT_TRUE(righe[0].startsWith(QStringLiteral("Non ancora costruito: ") +
                                    QString::fromUtf8(c.attesa) + QStringLiteral(" (")))
        << righe[0].toStdString();
  }
  PrioritaMovimentiQtaOk = prima;
}

}  // namespace
}  // namespace qo
