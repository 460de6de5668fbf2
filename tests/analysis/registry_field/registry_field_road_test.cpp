// The registry-field analysis from the main window's entry on the standard registries of a
// fresh data folder: the search window selects the customers, the analysis window groups them
// by name, and the bar chart opens on the chart data file.

#include "analysis/analysis_windows.h"
#include "analysis/registry_field/registry_field_window.h"
#include "foundation/files/paths.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/standard_registries_fixture.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

class StradaAnalisiArchivio : public test::RegistriStandardTest {};

TEST_F(StradaAnalisiArchivio, FromTheEntryToTheBarChart) {
  RecArchivio* a = ArchivioClienti;
  for (const char* nome : {"Rossi Mario", "Bianchi Luca", "ROSSI MARIO"}) Aggiungi(a, {{1, nome}});
  Ricarica(a);
  const int campoNome = NumCampoAttivo(a, 1);
  ASSERT_GE(campoNome, 1);

  bool ricerca = false, analisi = false, grafico = false;
  porta().gestori[QStringLiteral("FormRicer")] = [&ricerca](QDialog& d) {
    ricerca = true;
    test::Clicca(d, QStringLiteral("BitBtn5"));  // every element found
  };
  porta().gestori[QStringLiteral("TFormAnagrStat")] = [&](QDialog& d) {
    auto& f = static_cast<TFormAnagrStat&>(d);
    analisi = true;
    for (int i = 0; i < f.ComboBox_Campo->count(); ++i)
      if (NumeroCampoDaVoce(a, f.ComboBox_Campo->itemText(i)) == campoNome)
        f.ComboBox_Campo->setCurrentIndex(i);
    f.Button_Elabora->click();
    const auto& g = f.JvSg->Modello();
    EXPECT_EQ(f.UltimaRigaDati(), 2);
    EXPECT_EQ(g.Cella(0, 1).trimmed(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("2"));
    EXPECT_EQ(g.Cella(0, 2).trimmed(), QStringLiteral("Bianchi Luca"));
    EXPECT_EQ(g.Cella(0, 3), QStringLiteral("-   Totale"));
    EXPECT_EQ(g.Cella(1, 3), QStringLiteral("3"));
    f.EseguiGrafico(ComandoGrafico::Barre);
    d.reject();
  };
  porta().gestori[QStringLiteral("TFormGbar")] = [&grafico](QDialog& d) {
    grafico = true;
    QStringList righe;
    EXPECT_TRUE(platform::LeggiRigheTesto(PercorsoDGrafico(), righe));
    ASSERT_GE(righe.size(), 5);
    EXPECT_EQ(righe[1], QStringLiteral("Rossi Mario"));
    EXPECT_EQ(righe[2], QStringLiteral("2"));
    EXPECT_EQ(righe[3], QStringLiteral("Bianchi Luca"));
    d.reject();
  };
  AnalisiDatiArchivio(a);
  EXPECT_TRUE(ricerca);
  EXPECT_TRUE(analisi);
  EXPECT_TRUE(grafico);
}

}  // namespace
}  // namespace qo
