// The text print takes a table: a table typed in the test and a grid holding the same texts
// give the same listing, line for line, with the rows up to the last one asked.

#include "foundation/settings/last_used_values.h"
#include "foundation/windows/grids/text_table.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

class StampaTestoDaTabella : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // No rule lines, single spacing; the sheet and the splitting of long cells at their start
    // values (a table this narrow is never split).
    InterlineaTab = 1;
    AnteprimaRigaVerticaleOk = false;
    AnteprimaRigaOrizzontaleOk = false;
    // Report 4 is printed as text.
    StampaTabellareScelte = QStringLiteral("SSSN");
  }

  // The listing of StampaTesto (report 4, title "Listino", mask "SSS", the first two columns
  // left-aligned, the third right-aligned) as the preview window shows it, trailing blanks cut.
  QStringList Listato(const TabellaTesto& tabella, int ultimaRiga) {
    QString mostrato;
    porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& d) {
      mostrato = test::Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
      test::Clicca(d, QStringLiteral("BitBtn_Esci"));
    };
    QString maschera = QStringLiteral("SSS");
    StampaTesto(tabella, 4, 0, -1, 0, ultimaRiga, 0, Colonne({0, 1}), InsiemeColonne(),
                InsiemeColonne(), false, maschera, QStringLiteral("Listino"), QString());
    QStringList righe;
    for (QString r : mostrato.split(u'\n')) {
      while (r.endsWith(u' ')) r.chop(1);
      righe << r;
    }
    return righe;
  }
};

TEST_F(StampaTestoDaTabella, UnaTabellaEUnaGrigliaConGliStessiTestiDannoLoStessoListato) {
  // The last row is one cell short: in the grid its third cell is blank.
  TabellaTesto tabella;
  tabella.colonne = 3;
  tabella.righe = {
      {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Importo")},
      {QStringLiteral("A01"), QStringLiteral("Mattone"), QStringLiteral("1,50")},
      {QStringLiteral("B22"), QStringLiteral("Tegola rossa"), QStringLiteral("12,00")},
      {QStringLiteral("C3"), QStringLiteral("Coppo")},
  };
  platform::Griglia griglia(nullptr, "StringGrid1", 3, 4, 1, 0);
  for (int r = 0; r < tabella.NumeroRighe(); ++r)
    for (int k = 0; k < tabella.colonne; ++k) griglia.ImpostaCella(k, r, tabella.Cella(k, r));

  // Widths from the texts: 6, 12 and 7 characters, each with its blank: a line of 29.
  const QString regola(29, u'_');
  const QStringList testa = {QStringLiteral(" Listino"),
                             QString(),
                             regola,
                             QStringLiteral("  Codice Descrizione  Importo"),
                             regola,
                             QStringLiteral("  A01    Mattone         1,50"),
                             QStringLiteral("  B22    Tegola rossa   12,00")};
  struct Caso {
    const char* nome;
    int ultimaRiga;
    QStringList attese;
  };
  const Caso casi[] = {
      {"fino alla riga 2", 2, testa + QStringList{regola}},
      {"ogni riga", -1, testa + QStringList{QStringLiteral("  C3     Coppo"), regola}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    const QStringList daTabella = Listato(tabella, caso.ultimaRiga);
    EXPECT_EQ(daTabella, caso.attese);
    EXPECT_EQ(Listato(TabellaDaGriglia(griglia), caso.ultimaRiga), daTabella);
    // The report keeps the text kind.
    EXPECT_EQ(StampaTabellareScelte, QStringLiteral("SSSN"));
  }
}

// The rows 0..ultimaRiga of a table, as TabellaDaGriglia reads them from a grid: columns and
// widths kept, every row for a negative row or one beyond the table.
TEST_F(StampaTestoDaTabella, LePrimeRigheDiUnaTabellaComeDallaGriglia) {
  platform::Griglia griglia(nullptr, "StringGrid1", 2, 3, 1, 0);
  const QStringList testi = {QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("a1"),
                             QStringLiteral("b1"), QStringLiteral("a2"), QStringLiteral("b2")};
  for (int i = 0; i < testi.size(); ++i) griglia.ImpostaCella(i % 2, i / 2, testi[i]);
  griglia.ImpostaLarghezzaColonna(1, 90);
  const TabellaTesto tutta = TabellaDaGriglia(griglia);
  for (int ultima : {-1, 0, 1, 2, 5}) {
    SCOPED_TRACE(ultima);
    const TabellaTesto prime = PrimeRigheTabella(tutta, ultima);
    const TabellaTesto attesa = TabellaDaGriglia(griglia, ultima);
    EXPECT_EQ(prime.righe, attesa.righe);
    EXPECT_EQ(prime.colonne, 2);
    EXPECT_EQ(prime.larghezze, attesa.larghezze);
    EXPECT_EQ(prime.Larghezza(1), 90);
  }
  EXPECT_EQ(PrimeRigheTabella(tutta, 1).NumeroRighe(), 2);
  EXPECT_EQ(PrimeRigheTabella(tutta, 1).Cella(1, 1), QStringLiteral("b1"));
}

}  // namespace
}  // namespace qo
