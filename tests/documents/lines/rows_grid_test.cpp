// The rows grid: its columns, headings and widths by type and person, its painting, and the
// editor prepared per document (caption, enabling by state and rows, entry options).

#include "documents/lines/rows_editor_fixture.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/users/users.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "registry/tables/grid_helpers.h"
#include "support/scripted_port.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace qo {
namespace {

using test::DettaglioTest;

using GrigliaRighe = DettaglioTest;

// The price heading depends on both the document type and its price list. On list 7 a sales
// invoice reads "Prezzo vend" and a purchase invoice "Costo acqu", while the purchase types on
// lists 1 and 2 read plain "Prezzo".
TEST_F(GrigliaRighe, PriceHeadingBySideAndPriceList) {
  struct Caso {
    int tipo;
    int listino;
    const char* intestazione;
  } casi[] = {{TipoDocFattura, 7, "Prezzo vend"},
              {TipoDocFatturaAcquisto, 7, "Costo acqu"},
              {TipoDocFatturaAcquisto, 1, "Prezzo"},
              {TipoDocOrdineFornitore, 2, "Prezzo"}};
  for (const Caso& c : casi) {
    // Type and list are packed into one number, the last digit being the list, so a failure names
    // its case. This holds while the lists tested stay below 10.
    SCOPED_TRACE(c.tipo * 10 + c.listino);
    ApriDettaglio(c.tipo);
    // The list changes after the document is opened, so the headings are built again before they
    // are read.
    TestataDocAttiva.REC.Listino = c.listino;
    ImpostaIntestazioniColonne();
    const QString atteso = QString::fromLatin1(c.intestazione);
    const QString titolo = C(ColPrezzo(), 0);
    // The star marks the last typed column, which this test does not set, so the heading is
    // accepted with or without it.
    EXPECT_TRUE(titolo == atteso || titolo == QLatin1Char('*') + atteso) << titolo.toStdString();
  }
}

TEST_F(GrigliaRighe, HeadingsMarkTheLastTypedColumn) {
  UltimaColonnaDigitata = ColQuantita();
  ImpostaIntestazioniColonne();
  EXPECT_EQ(C(ColQuantita(), 0), QStringLiteral("*Quantità"));
  EXPECT_EQ(C(ColCodice(), 0), QStringLiteral("Codice"));
  EXPECT_EQ(C(ColSelezione(), 0), QStringLiteral("Selez."));
  EXPECT_EQ(C(ColonnaAggiuntiva(3), 0), QStringLiteral("C3"));
  // setCurrentCell takes the row first, while C and ImpostaCella take the column first. The star
  // then moves from quantity to description without the test rebuilding the headings.
  G().setCurrentCell(1, ColDescrizione());
  SegnaUltimaColonnaDigitata();
  EXPECT_EQ(C(ColQuantita(), 0), QStringLiteral("Quantità"));
  EXPECT_EQ(C(ColDescrizione(), 0), QStringLiteral("*Descrizione"));
}

// A person without access to costs gets an empty heading and a column one pixel wide. The column
// is not removed: the count stays at NumColonneDettaglio, so the numbers of the other columns
// still hold.
TEST_F(GrigliaRighe, HiddenCostsKeepTheirColumn) {
  AccessoCostiDettaglio = false;
  ImpostaIntestazioniColonne();
  EXPECT_TRUE(C(ColCosto(), 0).isEmpty());
  ImpostaLarghezzeColonne(true);
  EXPECT_EQ(G().LarghezzaColonna(ColCosto()), 1);
  EXPECT_EQ(G().LarghezzaColonna(ColonnaColoreRiga), 1);
  EXPECT_EQ(G().LarghezzaColonna(ColonnaDistintaRiga), 1);
  EXPECT_EQ(G().columnCount(), NumColonneDettaglio);
  // The cost stays in its cell and is stored in plain.
  DigitaEInvio(ColDescrizione(), 1, QStringLiteral("riga"));
  // The cost enters the cell through TestoCostoRiga, not as typed text, and saving has to turn it
  // back: "3,25" with a decimal comma ends as 3.25 in the row.
  G().ImpostaCella(ColCosto(), 1, TestoCostoRiga(QStringLiteral("3,25")));
  SalvaGrigliaInRighe(false);
  // An assertion, because the next line dereferences the pointer.
  ASSERT_NE(RigheDocAttivo, nullptr);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.CstUlt, 3.25);
  // Painted white on white.
  EXPECT_EQ(ColoreCellaDettaglio(ColCosto(), 1), 0xFFFFFF);
  EXPECT_EQ(ColoreSfondoDettaglio(0, ColCosto(), 1), 0xFFFFFF);
}

TEST_F(GrigliaRighe, SavedWidthsWinUnlessForced) {
  FinestraDettaglio().resize(1000, 700);
  ImpostaLarghezzeColonne(true);
  const int codice = G().LarghezzaColonna(ColCodice());
  EXPECT_GT(codice, 1);
  EXPECT_EQ(G().LarghezzaColonna(ColonnaAggiuntiva(5)), codice);
  G().ImpostaLarghezzaColonna(ColCodice(), 333);
  SaveColJvSg(G(), NomeLarghezzeDettaglio());
  // The grid is moved away from the saved 333, so reading 333 after the unforced call can only
  // come from the saved widths.
  G().ImpostaLarghezzaColonna(ColCodice(), 10);
  ImpostaMarcaColonne(G(), 0);
  ImpostaLarghezzeColonne(false);
  EXPECT_EQ(G().LarghezzaColonna(ColCodice()), 333);
  // Forcing ignores the saved 333 and gives back the width first computed.
  ImpostaLarghezzeColonne(true);
  EXPECT_EQ(G().LarghezzaColonna(ColCodice()), codice);
}

TEST_F(GrigliaRighe, ColumnLookups) {
  // Numbers outside 1 to 12 do not fail: both 0 and 13 give the twelfth extra column.
  EXPECT_EQ(ColonnaAggiuntiva(0), ColonnaAggiuntiva(12));
  EXPECT_EQ(ColonnaAggiuntiva(13), ColonnaAggiuntiva(12));
  EXPECT_EQ(ColonnaAggiuntiva(1), 15);
  EXPECT_TRUE(ColonnaAggiuntivaInsieme(26));
  EXPECT_FALSE(ColonnaAggiuntivaInsieme(ColCosto()));
  // 15 and 26 are the two ends of the extra columns; 14 and 27, in the next list, lie just outside
  // them.
  for (int colonna : {3, 4, 5, 6, 7, 9, 15, 26}) EXPECT_TRUE(ColonnaRicalcoloTotali(colonna)) << colonna;
  for (int colonna : {1, 2, 8, 10, 14, 27}) EXPECT_FALSE(ColonnaRicalcoloTotali(colonna)) << colonna;
  // The two lookups do not exclude each other: the VAT column answers yes to both.
  EXPECT_TRUE(ColonnaDestraDettaglio(ColIva()));
  EXPECT_TRUE(ColonnaCentrataDettaglio(ColIva()));
  EXPECT_TRUE(ColonnaCentrataDettaglio(ColonnaAggiuntiva(4)));
  EXPECT_FALSE(ColonnaCentrataDettaglio(ColDescrizione()));
}

TEST_F(GrigliaRighe, APersonalisedOrderMovesTheKinds) {
  OrdineColonnePers = true;
  // The position in the string is the column and the letter is the kind. B comes first, so the
  // description goes to column 1, and A second, so the code goes to column 2. The 27th kind is
  // "[", the character after Z.
  OrdineColonne = QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXYZ[");
  ImpostaColonneDettaglio();
  EXPECT_EQ(ColCodice(), 2);
  EXPECT_EQ(ColDescrizione(), 1);
  ImpostaIntestazioniColonne();
  EXPECT_EQ(C(0, 0), QStringLiteral("^N."));
  EXPECT_EQ(C(1, 0), QStringLiteral("Descrizione"));
  // The code typed in column 2 is looked up.
  DigitaEInvio(2, 1, QStringLiteral("NESSUNO"));
  EXPECT_EQ(C(0, 1), QStringLiteral("New"));
  // A letter missing from the order leaves its kind in its own column.
  OrdineColonne = QStringLiteral("BA");
  ImpostaColonneDettaglio();
  // Quantity is the third kind, C, which "BA" does not contain, so it stays in column 3.
  EXPECT_EQ(ColQuantita(), 3);
  // The order outlives the calls that use it, so it is switched off and the columns are rebuilt.
  OrdineColonnePers = false;
  ImpostaColonneDettaglio();
}

TEST_F(GrigliaRighe, BackgroundsByRowKindAndColourCode) {
  TFormMfat3& f = FinestraDettaglio();
  ColoreRigheDocumento = 0xE0E0E0;
  DigitaEInvio(ColDescrizione(), 2, QStringLiteral("DDT N. 12 del 3/5/2024"));
  // The first argument is the current row, then come column and row. With 99 no tested row is
  // current, and the reference row shows its colour lightened by 15.
  EXPECT_EQ(ColoreSfondoDettaglio(99, ColDescrizione(), 2),
            CambiaLuminosita(ColoreRigheRiferimentoDdt, 15));
  G().ImpostaCella(ColDescrizione(), 3, QStringLiteral(">>> CAUZIONI <<<"));
  EXPECT_EQ(ColoreSfondoDettaglio(99, ColDescrizione(), 3), ColoreRigheCauzioni);
  G().ImpostaCella(ColDescrizione(), 5, QStringLiteral(">>> RESI <<<"));
  EXPECT_EQ(ColoreSfondoDettaglio(5, ColDescrizione(), 5), ColoreRigheResi);

  // A colour number is the background with or without "Colori"; code "1" only with it.
  const int blu = ColoreRGB(0, 0, 255);
  // Rows 7 and 9 are odd, which keeps the document's colour for even rows out of these results;
  // without a usable code they fall back to white.
  G().ImpostaCella(ColonnaColoreRiga, 7, QString::number(blu));
  f.CheckBox_Colori->setChecked(false);
  EXPECT_EQ(ColoreSfondoDettaglio(7, ColCodice(), 7), blu);
  f.CheckBox_Colori->setChecked(true);
  EXPECT_EQ(ColoreSfondoDettaglio(7, ColCodice(), 7), blu);
  G().ImpostaCella(ColonnaColoreRiga, 9, QStringLiteral("1"));
  EXPECT_EQ(ColoreSfondoDettaglio(9, ColCodice(), 9), ColoreCodiceRiga1);
  f.CheckBox_Colori->setChecked(false);
  EXPECT_EQ(ColoreSfondoDettaglio(9, ColCodice(), 9), 0xFFFFFF);

  // Even rows take the document's colour, lighter unless current; quantity and amount darker.
  EXPECT_EQ(ColoreSfondoDettaglio(4, ColCodice(), 4), 0xE0E0E0);
  EXPECT_EQ(ColoreSfondoDettaglio(1, ColCodice(), 4), CambiaLuminosita(0xE0E0E0, 15));
  // The darkening by 6 applies to the colour already lightened by 15, so the nesting order
  // matters.
  EXPECT_EQ(ColoreSfondoDettaglio(1, ColQuantita(), 4),
            CambiaLuminosita(CambiaLuminosita(0xE0E0E0, 15), -6));
  EXPECT_EQ(ColoreSfondoDettaglio(1, ColonnaColoreRiga, 4), 0xFFFFFF);
}

TEST_F(GrigliaRighe, FontColoursAndTheColourColumn) {
  EXPECT_EQ(ColoreCellaDettaglio(ColCodice(), 1), ColoreRGB(0, 0, 128));
  EXPECT_EQ(ColoreCellaDettaglio(ColPrezzo(), 1), ColoreRGB(128, 0, 0));
  EXPECT_EQ(ColoreCellaDettaglio(ColSconto(), 1), 0x0000FF);
  EXPECT_EQ(ColoreCellaDettaglio(ColQuantita(), 1), 0);
  EXPECT_EQ(ColoreCellaDettaglio(ColonnaDistintaRiga, 1), 0xFFFFFF);
  // This picks the extra column whose cell colours the row's text. The number in "rosso 255"
  // replaces the quantity's usual 0 with 255.
  ColonnaColoreDettaglio = 2;
  G().ImpostaCella(ColonnaAggiuntiva(2), 1, QStringLiteral("rosso 255"));
  EXPECT_EQ(ColoreCellaDettaglio(ColQuantita(), 1), 255);
  // Zero counts as no colour, not as black: the code returns to its own dark blue.
  G().ImpostaCella(ColonnaAggiuntiva(2), 1, QStringLiteral("nessuno 0"));
  EXPECT_EQ(ColoreCellaDettaglio(ColCodice(), 1), ColoreRGB(0, 0, 128));
}

TEST_F(GrigliaRighe, RowsInUseAndTheCommandsThatNeedThem) {
  TFormMfat3& f = FinestraDettaglio();
  EXPECT_EQ(ContaRigheDettaglio(), 0);
  EXPECT_FALSE(f.Voce(QStringLiteral("MenuInserisciRiga"))->isEnabled());
  EXPECT_FALSE(f.Voce(QStringLiteral("MenuStampaEtichette"))->isEnabled());
  EXPECT_TRUE(f.Voce(QStringLiteral("MenuInserisciMultiplo"))->isEnabled());
  G().ImpostaCella(ColDescrizione(), 5, QStringLiteral("quinta"));
  // The result is the last row filled, not how many are filled: only row 5 has text, and the
  // answer is 5. The call also refreshes the commands, so it must come before the checks below.
  EXPECT_EQ(ContaRigheDettaglio(), 5);
  EXPECT_TRUE(f.Voce(QStringLiteral("MenuInserisciRiga"))->isEnabled());
  EXPECT_TRUE(f.Voce(QStringLiteral("MenuStampaEtichette"))->isEnabled());
  DocModificabileOk = false;
  // Called for its effect on the commands, its result unused. Inserting a row needs an editable
  // document; printing labels needs only rows.
  ContaRigheDettaglio();
  EXPECT_FALSE(f.Voce(QStringLiteral("MenuInserisciRiga"))->isEnabled());
  EXPECT_TRUE(f.Voce(QStringLiteral("MenuStampaEtichette"))->isEnabled());
}

TEST_F(GrigliaRighe, AProtectedDocumentShowsItInTheCaptionAndCannotBeTyped) {
  TFormMfat3& f = FinestraDettaglio();
  ModificaTrasferiti = 1;
  DocModificabileOk = false;
  AbilitaComandiDettaglio();
  AggiornaTitoloDettaglio();
  EXPECT_TRUE(f.windowTitle().contains(QStringLiteral(" <<<Doc. Protetto>>>")));
  EXPECT_FALSE(f.JvSg->Modifica());
  EXPECT_TRUE(f.Voce(QStringLiteral("MenuSblocca"))->isVisible());
  // isHidden reads the button's own state, whereas isVisible would also be false whenever its
  // window is not shown.
  EXPECT_TRUE(f.Button_SvCont->isHidden());
  // The document is still protected, but with 2 in place of 1 the unlock command is no longer
  // offered.
  ModificaTrasferiti = 2;
  AbilitaComandiDettaglio();
  EXPECT_FALSE(f.Voce(QStringLiteral("MenuSblocca"))->isVisible());

  DocModificabileOk = true;
  AbilitaComandiDettaglio();
  // Marking the change updates both the caption and the button: "Annulla" while there are changes,
  // "Chiudi" once the mark is cleared.
  SegnaDettaglioModificato(true);
  EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" [modific.]")));
  EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Annulla"));
  SegnaDettaglioModificato(false);
  EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Chiudi"));
}

TEST_F(GrigliaRighe, AmountModeAndCodeTargets) {
  TFormMfat3& f = FinestraDettaglio();
  for (int modo : {0, 1, 2, 3}) {
    ImpostaModoImporto(modo);
    EXPECT_EQ(ModoImporto(), modo);
  }
  f.CheckBox_Rip->setChecked(true);
  // With CheckBox_Rip on and no target ticked, ImpostaRiportaCodice ticks two of the three itself
  // and leaves CheckBox_RipBar off.
  f.CheckBox_RipArt->setChecked(false);
  f.CheckBox_RipBar->setChecked(false);
  f.CheckBox_RipFor->setChecked(false);
  ImpostaRiportaCodice();
  EXPECT_TRUE(f.CheckBox_RipArt->isChecked());
  EXPECT_TRUE(f.CheckBox_RipFor->isChecked());
  EXPECT_FALSE(f.CheckBox_RipBar->isChecked());
  EXPECT_FALSE(f.CheckBox_RipArt->isHidden());
  // The options saved are those the next document shows.
  f.CheckBox_RicCod->setChecked(true);
  f.CheckBox_Maiusc->setChecked(true);
  ImpostaModoImporto(2);
  SalvaOpzioniDettaglio();
  // Both boxes are cleared after saving, so the ticks found on reopening come from the saved
  // options.
  f.CheckBox_RicCod->setChecked(false);
  f.CheckBox_Maiusc->setChecked(false);
  ApriDettaglio(TipoDocFattura);
  EXPECT_TRUE(f.CheckBox_RicCod->isChecked());
  EXPECT_TRUE(f.CheckBox_Maiusc->isChecked());
  EXPECT_EQ(ModoImporto(), 2);
}

TEST_F(GrigliaRighe, UpperCaseOfCodeAndDescriptionWhenAsked) {
  FinestraDettaglio().CheckBox_Maiusc->setChecked(true);
  // In the code, spaces and tabs are removed as well, inside and at the ends: " ab\tc " becomes
  // "ABC".
  G().ImpostaCella(ColCodice(), 1, QStringLiteral(" ab\tc "));
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("vite"));
  MaiuscoloCodiceDescrizione(1);
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("ABC"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("VITE"));
}

}  // namespace
}  // namespace qo
