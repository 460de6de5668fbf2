// The tools of the panel under the rows grid, run through the rows editor as a person would:
// the prices converted between euro and lire at the legal rate 1936,27, an article's note of
// three lines brought into the rows, "Sblocca il documento" on a protected document, the photo
// frame and the colours of the panel's labels.

#include "document_lines/totals/panel_tools.h"

#include "document_header/editing_state.h"
#include "document_header/header_store.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "registry/notes/record_notes.h"
#include "support/scripted_port.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

class StrumentiPannello : public test::DettaglioTest {
 protected:
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  static void Riga(int r, const char* codice, const char* descrizione, const char* quantita,
                   const char* prezzo, const char* iva = "22") {
    G().ImpostaCella(ColCodice(), r, QLatin1String(codice));
    G().ImpostaCella(ColDescrizione(), r, QLatin1String(descrizione));
    G().ImpostaCella(ColQuantita(), r, QLatin1String(quantita));
    G().ImpostaCella(ColPrezzo(), r, QLatin1String(prezzo));
    G().ImpostaCella(ColIva(), r, QLatin1String(iva));
  }
  static double Prezzo(int r) {
    return ConvertiReale(C(ColPrezzo(), r), FormatoPrezzo(TipoDocAttivo));
  }
  static double Importo(int r) { return ConvertiReale(C(ColImporto(), r), FormatoImporto()); }
};

// 10,00 euro are 19.362,70 lire (10 x 1936,27), 2 pieces 38.725,40; 1000 lire are 0,52 euro
// (1000 / 1936,27 = 0,5164...) and 10 lire 0,01. Back to euro the first price is 10,00 again. A
// row without a price stays empty; a price that cannot be read stays as typed and is reported
// as "Importo".
TEST_F(StrumentiPannello, PricesConvertedBetweenEuroAndLireAtTheLegalRate) {
  Riga(1, "", "mattoni", "2", "10,00");
  Riga(2, "", "solo descrizione", "", "", "");
  Riga(3, "", "in lire", "1", "1000");
  G().setCurrentCell(1, ColCodice());
  DettaglioModificato = false;

  ConvertiValutaRighe(true);
  EXPECT_NEAR(Prezzo(1), 19362.70, 0.0001);
  EXPECT_NEAR(Importo(1), 38725.40, 0.0001);
  EXPECT_TRUE(C(ColPrezzo(), 2).trimmed().isEmpty());
  EXPECT_NEAR(Prezzo(3), 1936270.0, 0.0001);
  EXPECT_TRUE(DettaglioModificato);

  ConvertiValutaRighe(false);
  EXPECT_NEAR(Prezzo(1), 10.00, 0.0001);
  EXPECT_NEAR(Importo(1), 20.00, 0.0001);
  EXPECT_NEAR(Prezzo(3), 1000.0, 0.0001);
  ConvertiValutaRighe(false);
  EXPECT_NEAR(Prezzo(3), 0.52, 0.0001);
  EXPECT_NEAR(Importo(3), 0.52, 0.0001);
  EXPECT_NEAR(Prezzo(1), 0.01, 0.0001);
  EXPECT_TRUE(porta().messaggi.empty());

  // A price that cannot be read: the other rows are converted, that one is kept and told.
  Riga(1, "", "mattoni", "2", "10,00");
  Riga(4, "", "illeggibile", "1", "dieci");
  FinestraDettaglio().Button_Lire->click();
  EXPECT_EQ(C(ColPrezzo(), 4), QStringLiteral("dieci"));
  EXPECT_NEAR(Prezzo(1), 19362.70, 0.0001);
  // The totals that follow report the row as well, with their own field names.
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Dati numerici errati -> Importo [dieci]")))
      << porta().testiMostrati().join('\n').toStdString();
}

// The buttons of the "Info" page convert too; a protected document keeps its prices.
TEST_F(StrumentiPannello, AProtectedDocumentKeepsItsPrices) {
  Riga(1, "", "mattoni", "2", "10,00");
  DocModificabileOk = false;
  FinestraDettaglio().Button_Lire->click();
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("10,00"));
  DocModificabileOk = true;
  FinestraDettaglio().Button_Lire->click();
  EXPECT_NEAR(Prezzo(1), 19362.70, 0.0001);
}

// The article's note of three lines goes into the notes box and below the article's row as
// three description rows; the row that was below moves down, untouched.
TEST_F(StrumentiPannello, AnArticlesNoteOfThreeLinesBecomesDescriptionRows) {
  CreaArticoli({{{1, "A001"}, {3, "Articolo A"}, {4, "PZ"}, {5, "22"}, {6, "5,00"}}});
  ApriDettaglio(TipoDocFattura);
  ELEM* articolo = CercaArticoloCodice(QStringLiteral("A001"), 1);
  ASSERT_NE(articolo, nullptr);
  const QStringList nota = {QStringLiteral("Consegna al piano"), QStringLiteral("Fragile"),
                            QStringLiteral("Ritiro imballi")};
  QString riassunto;
  ASSERT_TRUE(SalvaNoteRecord(articolo->CodiceInt, ArchivioArticoli, nota, riassunto));
  Riga(1, "A001", "Articolo A", "1", "5,00");
  Riga(2, "Z9", "riga seguente", "3", "1,00");
  G().setCurrentCell(1, ColCodice());
  AggiornaPannelloDettaglio(false);
  DettaglioModificato = false;

  Esegui("MenuRiportaNota");
  EXPECT_EQ(FinestraDettaglio().RichEdit_NotaArticolo->toPlainText(), nota.join('\n'));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(C(ColDescrizione(), 2 + i).trimmed(), nota[i]);
    EXPECT_TRUE(C(ColCodice(), 2 + i).trimmed().isEmpty());
    EXPECT_TRUE(C(ColQuantita(), 2 + i).trimmed().isEmpty());
  }
  EXPECT_EQ(C(ColCodice(), 5), QStringLiteral("Z9"));
  EXPECT_EQ(C(ColDescrizione(), 5), QStringLiteral("riga seguente"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Articolo A"));
  EXPECT_TRUE(DettaglioModificato);

  // No article under the cursor: nothing is brought in.
  Riga(7, "", "nessun articolo", "1", "1,00");
  G().setCurrentCell(7, ColCodice());
  AggiornaPannelloDettaglio(false);
  MostraNotaArticolo();
  EXPECT_TRUE(FinestraDettaglio().RichEdit_NotaArticolo->toPlainText().isEmpty());
  EXPECT_TRUE(C(ColDescrizione(), 8).trimmed().isEmpty());
}

// A document that stock was already moved for is protected; "Sblocca il documento" ticks
// "Modifica" on the header editor, the document may change again, its rows become editable,
// the code not in the registry is marked "New" and the banner goes.
TEST_F(StrumentiPannello, ModificaTickedOnALockedDocument) {
  TFormMfat1& testata = FinestraTestata();
  ModificaTrasferiti = 1;
  TestataDocAttiva.REC.ScaricatoMag = 1;
  ModificaSbloccataOk = false;
  testata.CheckBox6->setChecked(false);
  Riga(1, "ZZ99", "articolo sconosciuto", "1", "4,00");
  CalcolaDocModificabile();
  ASSERT_FALSE(DocModificabileOk);
  AbilitaComandiDettaglio();
  MostraStatoBlocco();
  EXPECT_FALSE(G().Modifica());
  EXPECT_FALSE(FinestraDettaglio().Label_Stato->isHidden());
  EXPECT_EQ(FinestraDettaglio().Label_Stato->text(), QStringLiteral("<<<Doc. Protetto>>>"));
  G().setCurrentCell(1, ColPrezzo());

  Esegui("MenuSblocca");
  EXPECT_TRUE(testata.CheckBox6->isChecked());
  EXPECT_TRUE(ModificaSbloccataOk);
  EXPECT_TRUE(DocModificabileOk);
  EXPECT_TRUE(G().Modifica());
  EXPECT_TRUE(FinestraDettaglio().Label_Stato->isHidden());
  EXPECT_EQ(C(0, 1), QStringLiteral("New"));
  EXPECT_EQ(G().currentRow(), 1);
  EXPECT_EQ(G().currentColumn(), ColCodice());
}

// "Foto" shows the photo frame, unticked it goes; the panel's labels take the registry's
// colours: their field's own, else values blue and the first price red.
TEST_F(StrumentiPannello, PhotoFrameAndLabelColours) {
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_Foto->setChecked(false);
  f.CheckBox_Foto->click();
  EXPECT_TRUE(f.Panel_Foto->isVisible());
  f.CheckBox_Foto->click();
  EXPECT_FALSE(f.Panel_Foto->isVisible());

  // Stock in green (0x008000) in the registry; the average price with no colour of its own.
  const auto colore = [](int campo, int valore) {
    const int posizione = NumCampoAttivo(ArchivioArticoli, campo);
    if (posizione > 0) ArchivioArticoli->DatiCampi[posizione].Colore = valore;
    return posizione > 0;
  };
  ASSERT_TRUE(colore(22, 0x008000));
  colore(36, 0);
  colore(45, 0);
  colore(7, 5);
  ImpostaColoriPannello();
  EXPECT_EQ(f.Label_QtaMag->styleSheet(), QStringLiteral("color: #008000;"));
  EXPECT_EQ(f.Label_PrezzoInfo[1]->styleSheet(), QStringLiteral("color: #ff0000;"));
  EXPECT_EQ(f.Label_PrezzoInfo[2]->styleSheet(), QStringLiteral("color: #0000ff;"));
  EXPECT_EQ(f.Label_PrezzoMedio->styleSheet(), QStringLiteral("color: #0000ff;"));
}

// The enabling of the editor's commands from whether the document may change and the settings,
// no window: save with a changeable document or reserved commands; unlock only on a protected
// document whose type allows it; deposits and significant goods only with reserved commands.
TEST(ComandiDettaglio, FromTheDocumentAndTheSettings) {
  struct Caso {
    const char* nome;
    bool modificabile, riservati;
    int modificaTrasferiti, cauzioni;
    bool campo86, resi, firma;
    int quota;
    bool salva, sblocca, mostraCauzioni, mostraQuota;
    const char* didascalia;
  } casi[] = {
      {"modificabile", true, false, 0, 1, true, false, true, 1, true, false, false, false,
       "Calcola le \"Cauzioni\""},
      {"protetto", false, false, 0, 0, false, false, false, 0, false, true, false, false,
       "Calcola le \"Cauzioni\""},
      {"protetto con riservati", false, true, 1, 2, true, true, false, 1, true, true, true, true,
       "Raggruppa i \"Resi\" e \"Cauzioni\""},
      {"sblocco vietato", false, true, 2, 1, false, false, false, 0, true, false, false, false,
       "Calcola le \"Cauzioni\""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ComandiRiservatiOk = c.riservati;
    ModificaTrasferiti = c.modificaTrasferiti;
    GestioneCauzioni = c.cauzioni;
    ResiDaCauzioni = c.resi;
    GestioneFirma = c.firma;
    QuotaBeniSignificativi = c.quota;
    const StatoComandiDettaglio s = CalcolaComandiDettaglio(c.modificabile, c.campo86);
    EXPECT_EQ(s.modifica, c.modificabile);
    EXPECT_EQ(s.salvaContinua, c.modificabile);
    EXPECT_EQ(s.salva, c.salva);
    EXPECT_EQ(s.sblocca, c.sblocca);
    EXPECT_EQ(s.cauzioni, c.mostraCauzioni);
    EXPECT_EQ(s.didascaliaCauzioni, QString::fromUtf8(c.didascalia));
    EXPECT_EQ(s.firma, c.firma);
    EXPECT_EQ(s.quotaBeni, c.mostraQuota);
  }
}

}  // namespace
}  // namespace qo
