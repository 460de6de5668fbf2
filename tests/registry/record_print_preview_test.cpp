// The print of a registry record's fields: the table it prints (the headings "N.",
// "Nome Campo", "Valore" above the fields) and the lines of its text preview, worked out by hand
// from the text print's rules: every line starts with a blank margin, and a text holding the
// column separator (a blank, with no vertical rules) gets a separator after it; the title and a
// blank line, then rule lines of "_" as long as a row (the margin and each column's width plus
// its separator), each cell after a blank and padded to its column's widest text, and the notes
// after the closing rule behind a blank line.

#include "foundation/settings/last_used_values.h"
#include "platform/radio_group.h"
#include "printing/registry_record_print.h"
#include "printing/text/text_print.h"
#include "support/test_environment.h"
#include "support/text_print_settings.h"
#include "support/ui_helpers.h"

#include <QDialog>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

TabellaTesto CampiRecordProva(int colonne, const std::vector<QStringList>& righe) {
  TabellaTesto t;
  t.colonne = colonne;
  t.righe = righe;
  return t;
}

// The headings above the fields, every field row one lower; at least three columns, the
// headings blank beyond the third, a row shorter than the table blank at its end.
TEST(TabellaStampaRecord, TitoliSopraICampi) {
  struct Caso {
    const char* nome;
    TabellaTesto campi;
    TabellaTesto attesa;
  };
  const Caso casi[] = {
      {"tre colonne", CampiRecordProva(3, {{"1", "Codice", "C001"}, {"2", "Citt\u00e0", "Milano"}}),
       CampiRecordProva(3, {{"N.", "Nome Campo", "Valore"},
                            {"1", "Codice", "C001"},
                            {"2", "Citt\u00e0", "Milano"}})},
      {"due colonne: la terza vuota", CampiRecordProva(2, {{"1", "Codice"}}),
       CampiRecordProva(3, {{"N.", "Nome Campo", "Valore"}, {"1", "Codice", ""}})},
      {"quattro colonne, una riga corta", CampiRecordProva(4, {{"1", "Note", "a", "b"}, {"2"}}),
       CampiRecordProva(
           4, {{"N.", "Nome Campo", "Valore", ""}, {"1", "Note", "a", "b"}, {"2", "", "", ""}})},
      {"nessun campo", CampiRecordProva(3, {}),
       CampiRecordProva(3, {{"N.", "Nome Campo", "Valore"}})},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    const TabellaTesto stampa = TabellaStampaRecord(caso.campi);
    EXPECT_EQ(stampa.colonne, caso.attesa.colonne);
    EXPECT_EQ(stampa.righe, caso.attesa.righe);
  }
}

class AnteprimaRecordTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    test::ImpostaStampaTestoA4Verticale();
  }
};

// The record's print opens in the graphic kind; the person switches to the text kind and reads
// the fields, left-aligned in three columns (2, 15 and 9 characters wide), then the notes.
TEST_F(AnteprimaRecordTest, RigheDellAnteprimaDiTesto) {
  int grafiche = 0;
  porta().gestori[QStringLiteral("FormAntStGrf")] = [&grafiche](QDialog& d) {
    ++grafiche;
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup_TpSt"))->ImpostaItemIndex(0);
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  QString mostrato;
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&mostrato](QDialog& d) {
    mostrato = Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
    Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  const TabellaTesto campi = CampiRecordProva(3, {{"1", "Codice", "C001"},
                                                  {"2", "Ragione Sociale", "Rossi Srl"},
                                                  {"3", "Citt\u00e0", "Milano"}});
  AnteprimaGrigliaRecord(campi, QStringLiteral("Dati Anagrafica"),
                         QStringLiteral("Cliente dal 2019"));
  EXPECT_EQ(grafiche, 1);
  QStringList righe;
  for (QString r : StatoTesto.righe) {
    while (r.endsWith(u' ')) r.chop(1);
    righe << r;
  }
  // 1 + (2 + 1) + (15 + 1) + (9 + 1) characters of rule.
  const QString regola(30, u'_');
  const QStringList attese = {
      QStringLiteral("  Dati Anagrafica"),
      QString(),
      regola,
      QStringLiteral("  N. Nome Campo      Valore"),
      regola,
      QStringLiteral("  1  Codice          C001"),
      QStringLiteral("  2  Ragione Sociale Rossi Srl"),
      QStringLiteral("  3  Citt\u00e0           Milano"),
      regola,
      QString(),
      QStringLiteral("  Cliente dal 2019"),
  };
  EXPECT_EQ(righe, attese);
  EXPECT_TRUE(mostrato.contains(QStringLiteral("Ragione Sociale Rossi Srl")));
}

}  // namespace
}  // namespace qo
