/*
 * Checks the text that sets out the available quantity as a sum and the window that shows an
 * article's quantities. The first test sets three global strings and compares the text built from
 * them. The second passes a filled record and reads the labels through a handler that also closes
 * the window.
 */
#include "document_lines/editor/quantity_summary_window.h"

#include "document_lines/entry/registry_record_services.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QLabel>

namespace qo {
namespace {

TEST(RiepilogoQuantita, TestoCalcoloDisponibile) {
  struct Caso {
    const char* inArrivo;
    const char* impegnata;
    const char* disponibile;
    const char* atteso;
  };
  // A positive incoming quantity gets a plus, while -2 keeps its own minus. Committed 3 and -1
  // both show a single minus. An empty incoming or committed quantity drops out, but an empty
  // available one leaves no text at all.
  const Caso casi[] = {
      {"5", "3", "12", " (+5-3=12)"}, {"-2", "-1", "7", " (-2-1=7)"},
      {"", "3", "5", " (-3=5)"},      {"5", "3", "", ""},
      {"", "", "4", " (=4)"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.atteso);
    RiepilogoQtaInArrivo = QLatin1String(c.inArrivo);
    RiepilogoQtaImpegnata = QLatin1String(c.impegnata);
    RiepilogoQtaDisponibile = QLatin1String(c.disponibile);
    EXPECT_EQ(TestoCalcoloDisponibile(), QLatin1String(c.atteso));
  }
  // The caller puts it after the current quantity.
  RiepilogoQtaInArrivo = QStringLiteral("5");
  RiepilogoQtaImpegnata = QStringLiteral("3");
  RiepilogoQtaDisponibile = QStringLiteral("12");
  EXPECT_EQ(QStringLiteral("10") + TestoCalcoloDisponibile(), QStringLiteral("10 (+5-3=12)"));
}

class FinestraRiepilogoQuantita : public test::AmbienteTest {};

// The record editor's summary shows the article and the four quantities in the window's
// order: current, committed, incoming, available.
TEST_F(FinestraRiepilogoQuantita, MostraLeQuantitaNellOrdine) {
  QStringList valori;
  QString articolo;
  // Registered before the call that opens the window; the texts are copied out before the click
  // closes it.
  porta().gestori[QStringLiteral("TFormRp_Qta")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRp_Qta&>(d);
    articolo = f.Label_Articolo->text();
    for (QLabel* l : f.Label_Valore) valori << l->text();
    test::Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  QuantitaArticolo q;
  q.attuale = QStringLiteral("10");
  q.inArrivo = QStringLiteral("5");
  q.impegnata = QStringLiteral("3");
  q.disponibile = QStringLiteral("12");
  q.descrizione = QStringLiteral("ART01");
  RiepilogoQuantita(q);
  EXPECT_EQ(articolo, QStringLiteral("Articolo: ART01"));
  EXPECT_EQ(valori, (QStringList{QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("5"),
                                 QStringLiteral("12")}));
}

}  // namespace
}  // namespace qo
