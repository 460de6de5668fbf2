// The two FILCONAD windows driven as a person would, from an empty data folder: the list of
// layouts opened from the main menu's routine, and the layout window on a file that does not
// exist yet.

#include "document_header/current_document.h"
#include "document_output/filconad_list.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "exchange/edi_formats.h"
#include "exchange/filconad/filconad_layout.h"
#include "exchange/filconad/filconad_layout_window.h"
#include "exchange/filconad/filconad_list_window.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "platform/radio_group.h"
#include "printing/dialogs/type_choice_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <deque>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;
using test::Scrivi;

class FinestreFilconadTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    NomiMinuscoloOk = false;
    ASSERT_TRUE(QDir().mkpath(CartellaArchivi()));
  }
  // The person picks (or names) a file in the saved-configurations chooser.
  void Scegli(const QString& nome) {
    porta().gestori[QStringLiteral("FormScNfil")] = [nome](QDialog& d) {
      Scrivi(d, QStringLiteral("Edit1"), nome);
      Clicca(d, QStringLiteral("BitBtn1"));
    };
  }
};

TEST_F(FinestreFilconadTest, ListFromTheMenuOnAnEmptyDataFolder) {
  QFile f(PercorsoArchivi(QStringLiteral("ALFA BETA.pfc")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  bool vista = false;
  porta().gestori[QStringLiteral("TFormLegPfc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormLegPfc&>(d);
    vista = true;
    ASSERT_EQ(w.StringGrid1->rowCount(), 2);
    EXPECT_EQ(w.StringGrid1->Cella(0, 1), QStringLiteral("101"));
    EXPECT_EQ(w.StringGrid1->Cella(1, 1), QStringLiteral("Default"));
    EXPECT_TRUE(w.BtnModLista->isVisible());
    EXPECT_FALSE(w.BtnSalva->isVisible());
    EXPECT_FALSE(w.PanelModifica->isVisible());
    EXPECT_EQ(w.BtnChiudi->text(), QStringLiteral("Chiudi"));
    Clicca(d, QStringLiteral("BtnModLista"));
    EXPECT_TRUE(w.BtnSalva->isVisible());
    EXPECT_TRUE(w.PanelModifica->isVisible());
    EXPECT_FALSE(w.BtnModLista->isVisible());
    EXPECT_EQ(w.BtnChiudi->text(), QStringLiteral("Annulla"));

    Scegli(QStringLiteral("ALFA BETA"));
    Clicca(d, QStringLiteral("BtnInserisci"));
    ASSERT_EQ(w.StringGrid1->rowCount(), 3);
    EXPECT_EQ(w.StringGrid1->Cella(0, 2), QStringLiteral("102"));
    EXPECT_EQ(w.StringGrid1->Cella(1, 2), QStringLiteral("Alfa Beta"));
    // Emptying the first entry keeps its row and type.
    w.StringGrid1->setCurrentCell(1, 1);
    Clicca(d, QStringLiteral("BtnCancella"));
    EXPECT_EQ(w.StringGrid1->Cella(0, 1), QStringLiteral("101"));
    EXPECT_EQ(w.StringGrid1->Cella(1, 1), QString());
    Clicca(d, QStringLiteral("BtnSalva"));
  };
  ApriListaTracciatiDaMenu(1);
  EXPECT_TRUE(vista);
  QFile lista(PercorsoListaNfPfc());
  ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
  EXPECT_EQ(lista.readAll(), QByteArray("Vrs_22-08-2017\r\n2\r\n\r\nAlfa Beta\r\n"));
  EXPECT_EQ(NomeFileTracciato(102), PercorsoArchivi(QStringLiteral("Alfa Beta.pfc")));
  EXPECT_EQ(NomeFileTracciato(101), QString());
}

// "Tracciato" opens the layout window on the row's file in the archives folder; "Annulla" in
// edit mode closes without writing the list.
TEST_F(FinestreFilconadTest, LayoutOpenedFromTheListAndListClosedWithoutSaving) {
  porta().gestori[QStringLiteral("TFormModPfc")] = [](QDialog& d) {
    auto& w = static_cast<TFormModPfc&>(d);
    EXPECT_EQ(w.NomeFile, PercorsoArchivi(QStringLiteral("Default.pfc")));
    EXPECT_EQ(w.LabelFile->text(), QStringLiteral("Default"));
    Clicca(d, QStringLiteral("BtnChiudi"));
  };
  porta().gestori[QStringLiteral("TFormLegPfc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormLegPfc&>(d);
    w.StringGrid1->setCurrentCell(1, 1);
    Clicca(d, QStringLiteral("BtnTracciato"));
    Clicca(d, QStringLiteral("BtnModLista"));
    Clicca(d, QStringLiteral("BtnChiudi"));
  };
  ApriListaTracciati(1, 0);
  EXPECT_FALSE(QFile::exists(PercorsoListaNfPfc()));
}

// Opened from a type's parameters while the editor holds a document of another type: the list
// loads the parameters of the type it was opened for and leaves the editor's document alone.
TEST_F(FinestreFilconadTest, ListLeavesTheEditorsDocumentAlone) {
  DocumentoAttivo().Tipo = TipoDocOrdineCliente;
  DocumentoAttivo().Numero = 41;
  bool vista = false;
  porta().gestori[QStringLiteral("TFormLegPfc")] = [&](QDialog& d) {
    vista = true;
    EXPECT_TRUE(SerieParametriCaricati(TipoDocFattura, 2));
    Clicca(d, QStringLiteral("BtnChiudi"));
  };
  ApriListaTracciati(TipoDocFattura, 2);
  EXPECT_TRUE(vista);
  EXPECT_EQ(DocumentoAttivo().Tipo, TipoDocOrdineCliente);
  EXPECT_EQ(DocumentoAttivo().Numero, 41);
}

TEST_F(FinestreFilconadTest, LayoutWindowOnANewFile) {
  const QString file = PercorsoArchivi(QStringLiteral("Nuovo.pfc"));
  porta().gestori[QStringLiteral("TFormModPfc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormModPfc&>(d);
    for (int k = 0; k < 3; ++k) {
      EXPECT_FALSE(w.CheckRecord[k]->isChecked());
      EXPECT_TRUE(w.Griglie[k]->isHidden());
      EXPECT_EQ(w.Griglie[k]->rowCount(), 31);
    }
    EXPECT_FALSE(w.BtnEliminaRiga->isVisible());
    w.CheckRecord[0]->setChecked(true);
    EXPECT_FALSE(w.Griglie[0]->isHidden());

    // Field 315 onto a row whose width is 8: the width stays, the note is set.
    platform::Griglia& g = *w.Griglie[0];
    g.ImpostaCella(ColLunghezza, 2, QStringLiteral("8"));
    g.ImpostaCella(ColNomeCampo, 1, QStringLiteral("301  Tipo Record"));
    g.ImpostaCella(ColLunghezza, 1, QStringLiteral("2"));
    w.AttivaCella(1, 2, ColLunghezza);
    EXPECT_TRUE(w.BtnEliminaRiga->isVisible());
    w.ListeCampi[0]->setCurrentIndex(15);
    Clicca(d, QStringLiteral("BtnRiporta1"));
    EXPECT_EQ(g.Cella(ColNomeCampo, 2), QStringLiteral("315  Costante"));
    EXPECT_EQ(g.Cella(ColLunghezza, 2), QStringLiteral("8"));
    EXPECT_EQ(g.Cella(ColNote, 2),
              QStringLiteral("Inserire il valore costante nella colonna default"));
    EXPECT_EQ(g.Cella(ColPosIniziale, 2), QStringLiteral("3"));
    EXPECT_EQ(g.Cella(ColPosFinale, 2), QStringLiteral("10"));

    // A full grid: the row inserted moves the last field down into a new row.
    g.ImpostaCella(ColNomeCampo, 30, QStringLiteral("396  Codice Fiscale"));
    g.ImpostaCella(ColLunghezza, 30, QStringLiteral("16"));
    w.AttivaCella(1, 1, ColLunghezza);
    Clicca(d, QStringLiteral("BtnInserisciRiga"));
    ASSERT_EQ(g.rowCount(), 32);
    EXPECT_EQ(g.Cella(ColNomeCampo, 31), QStringLiteral("396  Codice Fiscale"));
    EXPECT_EQ(g.Cella(ColNomeCampo, 1), QString());
    EXPECT_EQ(g.Cella(ColNomeCampo, 2), QStringLiteral("301  Tipo Record"));
    EXPECT_EQ(g.Cella(ColPosIniziale, 3), QStringLiteral("3"));
    Clicca(d, QStringLiteral("BtnSalvaChiudi"));
  };
  EXPECT_TRUE(ApriPersonalizzazioneTracciato(file));

  TracciatoFilconad t;
  ASSERT_TRUE(CaricaTracciatoPfc(file, t, CatalogoCampiFilconad({})));
  EXPECT_TRUE(t.TestataOk);
  EXPECT_FALSE(t.DettaglioOk);
  ASSERT_EQ(t.Testata.size(), 31);
  EXPECT_EQ(t.Testata.at(2)[ColNote],
            QStringLiteral("Inserire il valore costante nella colonna default"));
  EXPECT_EQ(t.Testata.at(30)[ColLunghezza], QStringLiteral("16"));
}

// The row buttons: the transformation button follows the data type, each chooser starts on
// the cell's value and writes its code; "+" typed in Lunghezza copies the width above.
TEST_F(FinestreFilconadTest, RowButtonsAndCellCompletion) {
  std::deque<std::pair<int, int>> scelte;  // (index expected at opening, index chosen)
  porta().gestori[QStringLiteral("FormScTipo")] = [&scelte](QDialog& d) {
    auto& f = static_cast<TFormScTipo&>(d);
    ASSERT_FALSE(scelte.empty());
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), scelte.front().first);
    f.RadioGroup1->ImpostaItemIndex(scelte.front().second);
    scelte.pop_front();
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormModPfc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormModPfc&>(d);
    w.CheckRecord[0]->setChecked(true);
    platform::Griglia& g = *w.Griglie[0];
    g.ImpostaCella(ColNomeCampo, 1, QStringLiteral("306  Rif. Data DdT (AAMMGG)"));
    g.ImpostaCella(ColTipoDato, 1, QStringLiteral("D"));
    g.ImpostaCella(ColArrTrasf, 1, QStringLiteral("6"));
    w.AttivaCella(1, 1, ColLunghezza);
    EXPECT_EQ(w.BtnTrasforma->text(), QStringLiteral("Trasf. Data"));
    scelte = {{5, 2}};  // code 6 shown, "gg mm aaaa" chosen
    Clicca(d, QStringLiteral("BtnTrasforma"));
    EXPECT_EQ(g.Cella(ColArrTrasf, 1), QStringLiteral("3"));
    scelte = {{2, 1}};  // "Data" shown, "Numerico" chosen
    Clicca(d, QStringLiteral("BtnTipoDato"));
    EXPECT_EQ(g.Cella(ColTipoDato, 1), QStringLiteral("N"));
    EXPECT_EQ(w.BtnTrasforma->text(), QStringLiteral("Arrotond."));
    scelte = {{3, 0}};  // three decimals shown as "3 cifre", "nessuna" chosen
    Clicca(d, QStringLiteral("BtnTrasforma"));
    EXPECT_EQ(g.Cella(ColArrTrasf, 1), QStringLiteral("0"));
    scelte = {{1, 0}};  // "Numerico" shown, "Alfanumerico" chosen
    Clicca(d, QStringLiteral("BtnTipoDato"));
    EXPECT_EQ(g.Cella(ColTipoDato, 1), QStringLiteral("A"));
    EXPECT_EQ(w.BtnTrasforma->text(), QStringLiteral("Trasforma"));
    EXPECT_TRUE(scelte.empty());

    g.ImpostaCella(ColLunghezza, 4, QStringLiteral("7"));
    g.ImpostaCella(ColLunghezza, 5, QStringLiteral("+"));
    g.ImpostaCella(ColLunghezza, 6, QStringLiteral("2"));
    g.setCurrentCell(5, ColLunghezza);
    g.TastoMovimento(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(g.Cella(ColLunghezza, 5), QStringLiteral("7"));
    EXPECT_EQ(g.Cella(ColPosIniziale, 5), QStringLiteral("8"));
    EXPECT_EQ(g.Cella(ColPosIniziale, 6), QStringLiteral("15"));
    Clicca(d, QStringLiteral("BtnChiudi"));
  };
  EXPECT_FALSE(ApriPersonalizzazioneTracciato(PercorsoArchivi(QStringLiteral("Righe.pfc"))));
}

// "Inizializza" fills the default layout, "Esporta" writes it to another file, "Azzera" empties
// the grids once confirmed; "Importa" of a layout using the totals record ticks
// its box; "Chiudi" saves nothing.
TEST_F(FinestreFilconadTest, InitialiseAndImport) {
  TracciatoFilconad altro;
  altro.TotaliOk = true;
  altro.Totali.append({QStringLiteral("316  Totale Documento"), {}, {}, QStringLiteral("13")});
  ASSERT_TRUE(SalvaTracciatoPfc(PercorsoArchivi(QStringLiteral("Altro.pfc")), altro));
  const QString file = PercorsoArchivi(QStringLiteral("Mio.pfc"));
  porta().gestori[QStringLiteral("TFormModPfc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormModPfc&>(d);
    Clicca(d, QStringLiteral("BtnInizializza"));
    EXPECT_EQ(w.Griglie[0]->rowCount(), 103);
    EXPECT_EQ(w.Griglie[1]->rowCount(), 162);
    EXPECT_EQ(w.Griglie[2]->rowCount(), 31);
    EXPECT_EQ(w.Griglie[0]->Cella(ColNomeCampo, 14),
              QStringLiteral("314  Codice divisa\t= \"EUR\""));
    EXPECT_EQ(w.Griglie[1]->Cella(ColPosFinale, 23), QStringLiteral("119"));
    Scegli(QStringLiteral("Esportato"));
    Clicca(d, QStringLiteral("BtnEsporta"));
    TracciatoFilconad esportato;
    EXPECT_TRUE(CaricaTracciatoPfc(PercorsoArchivi(QStringLiteral("Esportato.pfc")), esportato,
                                   CatalogoCampiFilconad({})));
    EXPECT_EQ(esportato.Testata.size(), 14);
    EXPECT_EQ(esportato.Dettaglio.size(), 23);
    porta().Rispondi(1);
    Clicca(d, QStringLiteral("BtnAzzera"));
    EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Confermi azzeramento tabelle"));
    EXPECT_EQ(w.Griglie[0]->Cella(ColNomeCampo, 1), QString());
    EXPECT_EQ(w.Griglie[0]->rowCount(), 103);
    Scegli(QStringLiteral("Altro"));
    Clicca(d, QStringLiteral("BtnImporta"));
    EXPECT_TRUE(w.CheckRecord[2]->isChecked());
    EXPECT_FALSE(w.Griglie[2]->isHidden());
    EXPECT_EQ(w.Griglie[2]->Cella(ColPosFinale, 1), QStringLiteral("13"));
    EXPECT_EQ(w.Griglie[2]->rowCount(), 1 + 1 + 24);
    Clicca(d, QStringLiteral("BtnChiudi"));
  };
  EXPECT_FALSE(ApriPersonalizzazioneTracciato(file));
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace qo
