// A new document of every type from the number chooser to its stored header, through the
// program's own windows (the rows editor excepted), and the same document opened again.

#include "document_header/number_chooser_window.h"
#include "documents/header/header_fixture.h"
#include "registry/windows/search_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qo {
namespace {

class PercorsoTestataTest : public test::TestataTest, public ::testing::WithParamInterface<int> {
 protected:
  // The number chooser confirms what it proposes; the search window takes the first element.
  void FinestreStandard() {
    porta().gestori[QStringLiteral("TFormNumFat")] = [this](QDialog& d) {
      numeriProposti << static_cast<TFormNumFat&>(d).NumberBox_Num->value();
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
    porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      f.DrawGrid1->setCurrentCell(1, 2);
      test::Clicca(f, QStringLiteral("BitBtn3"));
    };
  }
  QList<int> numeriProposti;
};

TEST_P(PercorsoTestataTest, NuovoDocumentoFinoAllaTestataSalvata) {
  const int tipo = GetParam();
  ParametriTipo(tipo, [] {
    TestataPrimaInInserimento = true;
    TestataPrimaInModifica = true;
  });
  FinestreStandard();
  int testate = 0;
  porta().gestori[QStringLiteral("FormMfat1")] = [&testate](QDialog& d) {
    auto& f = static_cast<TFormMfat1&>(d);
    ++testate;
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("Rossi Srl"));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Rossi Srl")));
    f.Edit5->setText(QStringLiteral("Via Nuova 9"));
    test::Clicca(f, QStringLiteral("BitBtn3_Salva"));
  };
  ApriGestioneDocumento(tipo, 3, 0, false, false, false, true, true, false, false);
  EXPECT_EQ(testate, 1);
  EXPECT_EQ(mostreDettaglio, 0);
  EXPECT_EQ(numeriProposti, QList<int>{1});
  ASSERT_TRUE(Leggi(tipo, 1));
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  EXPECT_EQ(t.DestFattNom1, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(t.DestFattInd, QStringLiteral("Via Nuova 9"));
  EXPECT_EQ(t.NOMECLIFATT, ChiaveDocAttiva.REC.NOMECLIFATT);
  EXPECT_GT(t.NOMECLIFATT, 0);
  EXPECT_EQ(QDate(t.DAA, t.DMM, t.DGG), QDate(2024, 5, 3));
  EXPECT_EQ(UltimoNumero(tipo), QStringLiteral("1"));

  // Opened again: the chooser proposes the last document, the header shows what was stored.
  numeriProposti.clear();
  porta().gestori[QStringLiteral("FormMfat1")] = [&testate](QDialog& d) {
    auto& f = static_cast<TFormMfat1&>(d);
    ++testate;
    EXPECT_EQ(f.Edit5->text(), QStringLiteral("Via Nuova 9"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriGestioneDocumento(tipo, 3, 0, true, false, false, true, false, false, false);
  EXPECT_EQ(testate, 2);
  EXPECT_EQ(numeriProposti, QList<int>{1});
  EXPECT_TRUE(porta().risposte.empty());
}

INSTANTIATE_TEST_SUITE_P(Tipi, PercorsoTestataTest, ::testing::Range(1, 8),
                         [](const auto& info) { return "tipo_" + std::to_string(info.param); });

// Without the header first the rows editor opens; its "back to the header" shows the header,
// whose "Dettaglio" goes back to the rows.
using PassaggiTestataTest = test::TestataTest;

TEST_F(PassaggiTestataTest, DettaglioETestataSiPassanoIlControllo) {
  ParametriTipo(TipoDocFattura, [] { TestataPrimaInInserimento = false; });
  porta().gestori[QStringLiteral("TFormNumFat")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    f.DrawGrid1->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  QStringList percorso;
  porta().gestori[QStringLiteral("FormMfat1")] = [&percorso](QDialog& d) {
    percorso << QStringLiteral("T");
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  dettaglio = {{-2, AggiungiRiga(QStringLiteral("A1"), 1, 5)}, {10, {}}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  EXPECT_EQ(percorso, QStringList{QStringLiteral("T")});
  EXPECT_EQ(mostreDettaglio, 2);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("A1")});
}

}  // namespace
}  // namespace qo
