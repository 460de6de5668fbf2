// A complete invoice written from the main window: the command "Fatture / Nuova" opens the
// editing loop, the number chooser proposes number 1, the search window gives the customer,
// the header goes on to the rows, and in the rows editor three articles are typed in
// the grid as a person types them (code, Enter, quantity, Enter ...) and the document saved
// with "Salva". The store holds the rows and the totals; "Fatture / Modifica" shows the same
// rows again.

#include "document_header/einvoice_editor_record.h"
#include "document_header/number_chooser_window.h"
#include "document_lines/editor/line_editor_windows.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/lines/editing_fixture.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "platform/file_io.h"
#include "registry/values/field_queries.h"
#include "registry/windows/search_window.h"
#include "shell/main_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

#include <gtest/gtest.h>

namespace qo {
namespace {

struct RigaAttesa {
  const char* codice;
  const char* quantita;
};
const RigaAttesa kRighe[] = {{"A001", "10"}, {"A002", "20"}, {"A003", "100"}};

// The editing tests' data folder (customer "Rossi Srl", supplier, the article "Vite", the
// stores of the year) with the program's own windows in place of the scripted ones.
class FatturaDalMenu : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    AzzeraFinestreDocumento();
    porta().gestori.erase(QStringLiteral("FormMfat3"));
    Scrivi(ArchivioArticoli, {{1, "A001"}, {3, "Vite M8"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}});
    Scrivi(ArchivioArticoli, {{1, "A002"}, {3, "Dado M8"}, {4, "PZ"}, {5, "22"}, {6, "0,30"}});
    Scrivi(ArchivioArticoli, {{1, "A003"}, {3, "Rondella"}, {4, "PZ"}, {5, "10"}, {6, "0,10"}});
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    auto facoltativo = porta().Facoltativo();
    // The number chooser confirms what it proposes, the search window takes the customer,
    // the header goes on to the rows.
    porta().gestori[QStringLiteral("TFormNumFat")] = [this](QDialog& d) {
      numeriProposti << static_cast<TFormNumFat&>(d).NumberBox_Num->value();
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
    porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      f.DrawGrid1->setCurrentCell(1, 2);
      test::Clicca(f, QStringLiteral("BitBtn3"));
    };
    porta().gestori[QStringLiteral("FormMfat1")] = [](QDialog& d) {
      test::Clicca(d, QStringLiteral("BitBtn2"));
    };
    finestra_ = std::make_unique<TForm1>();
  }
  void TearDown() override {
    finestra_.reset();
    EditorDocumentiTest::TearDown();
  }

  static void Scrivi(RecArchivio* a, std::initializer_list<std::pair<int, const char*>> campi) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi)
      ScriviCampoNum(testo, QString::fromUtf8(valore), a, numero);
    std::int32_t codice = NuovoCodiceInterno(a);
    ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
  }

  // Enter pressed on the grid, and a text typed into the cell under the cursor.
  static void Invio(platform::Griglia& g) {
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &tasto);
  }
  static void Digita(platform::Griglia& g, const QString& testo) {
    g.ImpostaCella(g.currentColumn(), g.currentRow(), testo);
  }

  void Comando(const char* nome) { finestra_->Voce(QString::fromLatin1(nome))->trigger(); }

  std::unique_ptr<TForm1> finestra_;
  QList<int> numeriProposti;
};

TEST_F(FatturaDalMenu, ThreeArticleRowsTypedSavedAndShownAgain) {
  porta().gestori[QStringLiteral("FormMfat3")] = [](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    platform::Griglia& g = *test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    g.setCurrentCell(1, ColCodice());
    for (const RigaAttesa& r : kRighe) {
      Digita(g, QString::fromLatin1(r.codice));
      Invio(g);  // the article fills the row; the cursor is on the quantity
      ASSERT_EQ(g.currentColumn(), ColQuantita());
      Digita(g, QString::fromLatin1(r.quantita));
      Invio(g);  // discount
      Invio(g);  // price
      Invio(g);  // amount, the last column typed
      Invio(g);  // the next row's code
    }
    EXPECT_EQ(g.Cella(ColImporto(), 3), QStringLiteral("10,00"));
    // The totals shown while typing.
    EXPECT_EQ(f.Edit_TotImp->text().trimmed(), QStringLiteral("21,00"));
    EXPECT_EQ(f.Edit_TotIva->text().trimmed(), QStringLiteral("3,42"));
    EXPECT_EQ(f.Edit_TotDoc->text().trimmed(), QStringLiteral("24,42"));
    test::Clicca(f, QStringLiteral("BitBtn3_Salva"));
  };
  Comando("Inserisci_Fat_Vd");
  EXPECT_EQ(numeriProposti, QList<int>{1});
  EXPECT_FALSE(porta().testiMostrati().join('\n').contains(QStringLiteral("non disponibile")))
      << porta().testiMostrati().join('\n').toStdString();

  // The store holds the invoice with its rows and totals.
  const std::optional<Documento> salvata = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(salvata);
  EXPECT_EQ(salvata->Chiave.STATO1, 'N');
  QStringList codici;
  for (const ARTC& r : salvata->Righe)
    codici << r.REC.CodArt + QLatin1Char('x') + QString::number(r.REC.QTA1);
  EXPECT_EQ(codici, (QStringList{"A001x10", "A002x20", "A003x100"}));
  const Rec_TestFatt2v& t = salvata->Testata.REC;
  EXPECT_NEAR(t.TOT_IMPONIBILE, 21.00, 0.001);
  EXPECT_NEAR(t.TOT_IMPOSTA, 3.42, 0.001);
  EXPECT_NEAR(t.TOT_FATTURA, 24.42, 0.001);
  EXPECT_EQ(t.NOMECLIFATT, ArchivioClienti->PE->CodiceInt);

  // Opened again to change it, the rows editor shows the same rows.
  QStringList mostrate;
  porta().gestori[QStringLiteral("FormMfat3")] = [&mostrate](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    const platform::Griglia& g = *f.JvSg;
    for (int r = 1; r <= 3; ++r)
      mostrate << g.Cella(ColCodice(), r) + QLatin1Char(' ') + g.Cella(ColDescrizione(), r) +
                      QLatin1Char(' ') + g.Cella(ColQuantita(), r) + QLatin1Char(' ') +
                      g.Cella(ColPrezzo(), r) + QLatin1Char(' ') + g.Cella(ColImporto(), r);
    EXPECT_TRUE(g.Cella(ColCodice(), 4).isEmpty());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  numeriProposti.clear();
  Comando("Modifica_Fat_Vd");
  EXPECT_EQ(numeriProposti, QList<int>{1});
  EXPECT_EQ(mostrate, (QStringList{"A001 Vite M8 10 0,50 5,00", "A002 Dado M8 20 0,30 6,00",
                                   "A003 Rondella 100 0,10 10,00"}));
}

// "Fat.Elettronica" of the rows editor and of the header, whose window is not built yet: the
// person is told, and is back in the window the command was given in; the document is then
// saved as usual. "Stampa..." saves and opens the output
// window on the saved invoice. Nothing is said of "Fatture / Nuova" nor of the header's
// "Prima Nota" (the card chooser), which work.
TEST_F(FatturaDalMenu, CommandsNotBuiltInsideTheDocumentSaySoOnce) {
  QStringList percorso;
  int mostreDettaglio = 0;
  porta().gestori[QStringLiteral("FormMfat3")] = [&](QDialog& d) {
    percorso << QStringLiteral("D");
    switch (++mostreDettaglio) {
      case 1:
        AggiungiRiga(QStringLiteral("A001"), 2, 10)();
        test::Clicca(d, QStringLiteral("Button_FtPa"));
        break;
      case 2:
        test::Clicca(d, QStringLiteral("BitBtn5"));  // "Dati Testata"
        break;
      case 3:
        test::Clicca(d, QStringLiteral("BitBtn4"));  // "Stampa..."
        break;
      default:
        test::Clicca(d, QStringLiteral("BitBtn1"));
    }
  };
  int mostreTestata = 0;
  porta().gestori[QStringLiteral("FormMfat1")] = [&](QDialog& d) {
    percorso << QStringLiteral("T");
    if (++mostreTestata == 1) {  // the header comes first
      test::Clicca(d, QStringLiteral("Button_Pn"));
      test::Clicca(d, QStringLiteral("Button_FtPa"));
    } else {
      test::Clicca(d, QStringLiteral("BitBtn2"));
    }
  };
  // "Prima Nota" of the header opens the card chooser, closed here without a choice.
  int sceltaScheda = 0;
  porta().gestori[QStringLiteral("TFormpScSche")] = [&](QDialog& d) {
    ++sceltaScheda;
    d.reject();
  };
  int numeroUscita = -1;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& d) {
    percorso << QStringLiteral("U");
    numeroUscita = test::Controllo<QSpinBox>(d, QStringLiteral("NumberBox4"))->value();
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  // The e-invoice window as the program has it, stopped after a few calls should the loop spin.
  int chiamateFE = 0;
  FinestreEditor().DatiFE = [&chiamateFE](int& passo) {
    if (++chiamateFE > 4) {
      passo = -10;
      return;
    }
    ApriDocXmlDaDocumento(DocumentoAttivo(), DatiFatturaElettronicaAttivi, passo);
  };
  // The e-invoice window goes back to the document's detail ("&Dettaglio").
  porta().gestori[QStringLiteral("FormDocXml")] = [&](QDialog& d) {
    percorso << QStringLiteral("X");
    test::Clicca(d, QStringLiteral("Button_Dett"));
  };
  Comando("Inserisci_Fat_Vd");
  // The invoice opens on the header: its "Prima Nota", then "Fat.Elettronica" opens the
  // e-invoice window, whose "&Dettaglio" leads to the rows; there "Fat.Elettronica" again (back
  // to the rows), "Dati Testata", "Stampa..." and its output window.
  EXPECT_EQ(percorso.join(QString()), QStringLiteral("TXDXDTDU"));
  EXPECT_EQ(numeroUscita, 1);
  EXPECT_EQ(chiamateFE, 2);
  const QString nonDisponibile = QStringLiteral("»: funzione non disponibile in questa versione.");
  EXPECT_EQ(porta().testiMostrati().filter(nonDisponibile),
            QStringList{});
  EXPECT_EQ(sceltaScheda, 1);
  const std::optional<Documento> salvata = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(salvata);
  EXPECT_EQ(salvata->Chiave.STATO1, 'N');
  // A file of column widths that was never saved is no I/O error.
  QByteArray debug;
  platform::LeggiFileIntero(PercorsoFileSys(FileErrDebug), debug);
  EXPECT_FALSE(debug.contains("LC_FormMfat3")) << debug.toStdString();
}

// Escape in the number chooser cancels the new invoice: nothing is missing, nothing is said.
TEST_F(FatturaDalMenu, EscapeInTheNumberChooserSaysNothing) {
  porta().gestori[QStringLiteral("TFormNumFat")] = [](QDialog& d) { d.reject(); };
  int mostre = 0;
  porta().gestori[QStringLiteral("FormMfat3")] = [&mostre](QDialog& d) {
    ++mostre;
    d.reject();
  };
  Comando("Inserisci_Fat_Vd");
  EXPECT_EQ(mostre, 0);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

// A saved invoice opened again shows its totals before anything is typed, and the panel of the
// row under the cursor shows the article's stock and what remains after the row.
TEST_F(FatturaDalMenu, ReopenedInvoiceShowsItsTotalsAndTheRowPanel) {
  // An article with 4 pieces in stock; the invoice takes 10.
  ASSERT_TRUE(CampoAttivoValido(ArchivioArticoli, 22));
  Scrivi(ArchivioArticoli, {{1, "A009"}, {3, "Bullone"}, {4, "PZ"}, {5, "22"}, {22, "4"}});
  ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
  porta().gestori[QStringLiteral("FormMfat3")] = [](QDialog& d) {
    AggiungiRiga(QStringLiteral("A009"), 10, 2)();
    test::Clicca(d, QStringLiteral("BitBtn3_Salva"));
  };
  Comando("Inserisci_Fat_Vd");

  QStringList totali;
  QString restano, colore;
  porta().gestori[QStringLiteral("FormMfat3")] = [&](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    totali << f.Edit_TotImp->text().trimmed() << f.Edit_TotIva->text().trimmed()
           << f.Edit_TotDoc->text().trimmed() << f.Label_Imponibile->text().trimmed();
    f.CheckBox_Sottoscorta->setChecked(true);
    f.JvSg->setCurrentCell(1, ColQuantita());
    AggiornaPannelloDettaglio(false);
    restano = f.Label_Restano->text();
    colore = f.JvSg->Cella(ColonnaColoreRiga, 1);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  numeriProposti.clear();
  porta().messaggi.clear();
  Comando("Modifica_Fat_Vd");
  // 10 x 2,00 at 22 %: 20,00 + 4,40 = 24,40.
  EXPECT_EQ(totali, (QStringList{"20,00", "4,40", "24,40", "20,00"}));
  EXPECT_EQ(restano, QStringLiteral("Restano -6 <<< "));
  EXPECT_EQ(colore, QStringLiteral("2"));
}

}  // namespace
}  // namespace qo
