/*
 * Tests the window that saves a document under another type, year or series. While the person
 * chooses, the window works out the next number and keeps the choice in its own Destinazione,
 * leaving the active document's globals as they were. Cancelling keeps that context, while
 * confirming moves it to the destination and keeps the chosen series. The tests either prepare the
 * window directly or register a handler under its name before calling SalvaDocumentoAltroTipo, and
 * the handler then plays the person. Next numbers come from the last numbers that the fixture
 * writes to file.
 */
#include "document_lines/editor/save_other_type_window.h"

#include "documents/store/document.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QLabel>
#include <QSpinBox>

namespace qo {
namespace {

// Starts each test from quote 7 of 2024, with one series per type and series 0 both as default and
// as current. A test that needs more series raises the count for its type before the window opens.
class AltroTipoFinestraTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = false;
    for (int& n : NumBollettari) n = 1;
    for (int& n : BollettariPredefiniti) n = 0;
    BollettariCorrenti.fill(0);
    TipoDocAttivo = TipoDocPreventivo;
    AnnoDocAttivo = 2024;
    NumDocAttivo = 7;
  }
  // Stores the last number used in one book, so the next document there gets that number plus one.
  // The file name follows the active type, year and series, so these are switched for the write
  // and then put back.
  static void UltimoNumero(int tipo, int anno, int serie, int numero) {
    const int tipoPrima = TipoDocAttivo;
    const int annoPrima = AnnoDocAttivo;
    TipoDocAttivo = tipo;
    AnnoDocAttivo = anno;
    // Read after the type is switched, because the current series is kept per type. For the same
    // reason it is restored below before the type changes back.
    const int seriePrima = BollettarioCorrente();
    ImpostaBollettario(serie);
    ASSERT_TRUE(platform::SalvaRigheTesto(NomeFileDoc(QStringLiteral("NID"), false),
                                          {QString::number(numero)}));
    ImpostaBollettario(seriePrima);
    TipoDocAttivo = tipoPrima;
    AnnoDocAttivo = annoPrima;
  }
};

// From quotes to orders: the orders' series and their default, and the orders' next number,
// in the window's value; the current document is not touched while the person chooses.
TEST_F(AltroTipoFinestraTest, CambioTipoRiempieBollettariEProssimoNumero) {
  NumBollettari[6] = 3;  // customer orders
  BollettariPredefiniti[6] = 2;
  UltimoNumero(TipoDocOrdineCliente, 2024, 2, 11);
  Documento origine;
  origine.Tipo = TipoDocPreventivo;
  origine.Anno = 2024;
  origine.Numero = 7;
  TFormExpDoc finestra;
  finestra.Prepara(origine, QString());
  // Asked relative to the window because the window is never shown here, and plain isVisible()
  // would be false for any of its children.
  EXPECT_FALSE(finestra.RadioGroup_Bollettario->isVisibleTo(&finestra));  // quotes: one series
  // No last number was written for quotes, so numbering starts at 1, padded to two digits.
  EXPECT_EQ(finestra.Label_Numero->text(), QStringLiteral(" con il N. 01"));
  // An empty help page passed to Prepara is replaced by the page of the source document's type.
  EXPECT_EQ(finestra.PaginaHelp, QStringLiteral("vendite\\test3_preventivi_mod.html"));

  // Buttons count from zero and types from one, hence the - 1.
  finestra.RadioGroup_Tipo->Pulsante(TipoDocOrdineCliente - 1)->click();
  EXPECT_EQ(finestra.Destinazione.Tipo, TipoDocOrdineCliente);
  EXPECT_EQ(finestra.RadioGroup_Bollettario->Conta(), 3);
  EXPECT_EQ(finestra.RadioGroup_Bollettario->ItemIndex(), 2);
  EXPECT_TRUE(finestra.RadioGroup_Bollettario->isVisibleTo(&finestra));
  EXPECT_EQ(finestra.Destinazione.Bollettario, 2);
  // The last order in series 2 of 2024 was 11, so the next is 12.
  EXPECT_EQ(finestra.Destinazione.Numero, 12);
  EXPECT_EQ(finestra.Label_Numero->text(), QStringLiteral(" con il N. 12"));

  // Only the year: the number follows that year's book.
  UltimoNumero(TipoDocOrdineCliente, 2025, 2, 3);
  finestra.SpinEdit_Anno->setValue(2025);
  EXPECT_EQ(finestra.Destinazione.Anno, 2025);
  // Still series 2, but 2025 has its own count: 3 + 1 = 4.
  EXPECT_EQ(finestra.Destinazione.Numero, 4);

  EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
  EXPECT_EQ(AnnoDocAttivo, 2024);
  EXPECT_EQ(NumDocAttivo, 7);
  // The current series is read for the active type, so the type is switched to see that choosing
  // series 2 in the window did not become the orders' current series.
  TipoDocAttivo = TipoDocOrdineCliente;
  EXPECT_EQ(BollettarioCorrente(), 0);
}

// Cancelled after several changes, the context is exactly what it was.
TEST_F(AltroTipoFinestraTest, AnnullaRipristinaIlContesto) {
  NumBollettari[1] = 4;
  porta().gestori[QStringLiteral("TFormExpDoc")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormExpDoc&>(f);
    // The type is clicked first because changing it refills the series buttons; button 3 exists
    // thanks to the four series set above.
    finestra.RadioGroup_Tipo->Pulsante(TipoDocDdt - 1)->click();
    finestra.RadioGroup_Bollettario->Pulsante(3)->click();
    finestra.SpinEdit_Anno->setValue(2030);
    test::Clicca(finestra, QStringLiteral("BitBtn_Annulla"));
  };
  EXPECT_FALSE(SalvaDocumentoAltroTipo(QString()));
  EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
  EXPECT_EQ(AnnoDocAttivo, 2024);
  EXPECT_EQ(NumDocAttivo, 7);
  EXPECT_EQ(BollettarioCorrente(), 0);
  // The series picked for delivery notes must be dropped as well, not just the active type, year
  // and number.
  TipoDocAttivo = TipoDocDdt;
  EXPECT_EQ(BollettarioCorrente(), 0);
}

// Confirmed: the target's series, and the series chosen for a type gone through on the way,
// become those types' current series.
TEST_F(AltroTipoFinestraTest, OkLasciaLeSerieScelte) {
  NumBollettari[1] = 4;  // delivery notes
  NumBollettari[3] = 3;  // purchase invoices
  UltimoNumero(TipoDocFatturaAcquisto, 2024, 1, 5);
  porta().gestori[QStringLiteral("TFormExpDoc")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormExpDoc&>(f);
    finestra.RadioGroup_Tipo->Pulsante(TipoDocDdt - 1)->click();
    finestra.RadioGroup_Bollettario->Pulsante(3)->click();
    // The type clicked last is the destination. Delivery notes are passed through on the way with
    // series 3 chosen, and OK must keep that choice too.
    finestra.RadioGroup_Tipo->Pulsante(TipoDocFatturaAcquisto - 1)->click();
    finestra.RadioGroup_Bollettario->Pulsante(1)->click();
    test::Clicca(finestra, QStringLiteral("BitBtn_OK"));
  };
  EXPECT_TRUE(SalvaDocumentoAltroTipo(QString()));
  EXPECT_EQ(TipoDocAttivo, TipoDocFatturaAcquisto);
  EXPECT_EQ(BollettarioCorrente(), 1);
  // The last purchase invoice in series 1 was 5, so the active number becomes 6.
  EXPECT_EQ(NumDocAttivo, 6);
  TipoDocAttivo = TipoDocDdt;
  EXPECT_EQ(BollettarioCorrente(), 3);
}

TEST_F(AltroTipoFinestraTest, OkLasciaIlContestoSullaDestinazione) {
  UltimoNumero(TipoDocFatturaAcquisto, 2024, 0, 41);
  porta().gestori[QStringLiteral("TFormExpDoc")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormExpDoc&>(f);
    // A help page given by the caller takes precedence over the one belonging to the document
    // type.
    EXPECT_EQ(finestra.PaginaHelp, QStringLiteral("vendite\\pagina.html"));
    finestra.RadioGroup_Tipo->Pulsante(TipoDocFatturaAcquisto - 1)->click();
    test::Clicca(finestra, QStringLiteral("BitBtn_OK"));
  };
  EXPECT_TRUE(SalvaDocumentoAltroTipo(QStringLiteral("vendite\\pagina.html")));
  EXPECT_EQ(TipoDocAttivo, TipoDocFatturaAcquisto);
  EXPECT_EQ(NumDocAttivo, 42);
  EXPECT_EQ(PaginaHelpAltroTipo(30), QString());
}

}  // namespace
}  // namespace qo
