// The summary's tools worked out by hand: "Raggruppa" merges the rows of one counterpart (the
// progressive numbers joined, the amounts added, the other cells kept only when equal), the
// print's one recipient, and the window's print, grouping and column analysis driven as a
// person drives them.

#include "document_summaries/summary_tools.h"
#include "../store_test_support.h"
#include "../test_registries.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_rows.h"
#include "document_summaries/summary_window.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"
#include "summary_registries.h"
#include "support/ui_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Tipi and Intestazioni run in parallel, eleven entries each, so a column added to one needs its
// heading at the same place in the other. Progr stands twice on purpose of the layout, under "N."
// and under "Progr.", while lookups by kind such as TestoCellaRiepilogo(s, k, x) name the kind and
// not the position.
SchemaColonneRiep SchemaProva() {
  SchemaColonneRiep s;
  s.Tipo = 1;
  s.Tipi = {ColonnaRiep::Progr, ColonnaRiep::Progr,      ColonnaRiep::Data,    ColonnaRiep::Numero,
            ColonnaRiep::Nome,  ColonnaRiep::Imponibile, ColonnaRiep::Imposta, ColonnaRiep::Totale,
            ColonnaRiep::Citta, ColonnaRiep::TipoDoc,    ColonnaRiep::Peso};
  s.Intestazioni = {
      QStringLiteral("N."),        QStringLiteral("Progr."), QStringLiteral("Data"),
      QStringLiteral("Num."),      QStringLiteral("Nome"),   QStringLiteral("Imponibile"),
      QStringLiteral("Imposta"),   QStringLiteral("Totale"), QStringLiteral("Città"),
      QStringLiteral("Tipo Doc."), QStringLiteral("Peso")};
  return s;
}

// Tax and total are derived from the taxable amount at 22%, so expected sums can be worked out
// from that one argument: 100 gives 22 and 122. The weight is fixed at 1.5, which makes a weight
// total a count of the rows summed. The month is a parameter because the totals are also split by
// month.
RigaRiepilogo RigaRiepilogoProva(int numero, int giorno, int mese, const char* nome,
                                 double imponibile, const char* citta) {
  RigaRiepilogo r;
  r.Numero = numero;
  r.NumeroAlfa = QString::number(numero);
  r.Anno = 2024;
  r.Giorno = giorno;
  r.Mese = mese;
  r.AnnoData = 2024;
  r.Nome = QString::fromUtf8(nome);
  r.Imponibile = imponibile;
  r.Imposta = imponibile * 0.22;
  r.Totale = imponibile * 1.22;
  r.Citta = QString::fromUtf8(citta);
  r.NomeDoc = QStringLiteral("Fattura");
  r.Peso = 1.5;
  return r;
}

TEST(RaggruppaRiepilogo, TreRigheDelloStessoClienteDiventanoUnaSola) {
  const SchemaColonneRiep s = SchemaProva();
  std::vector<RigaRiepilogo> righe = {RigaRiepilogoProva(1, 10, 1, "ROSSI SRL", 100, "Torino"),
                                      RigaRiepilogoProva(2, 11, 1, "BIANCHI SPA", 50, "Asti"),
                                      RigaRiepilogoProva(4, 10, 3, "ROSSI SRL", 250.5, "Torino"),
                                      RigaRiepilogoProva(5, 12, 3, "", 10, "Alba"),
                                      RigaRiepilogoProva(7, 13, 3, "", 20, "Alba"),
                                      RigaRiepilogoProva(9, 10, 5, "ROSSI SRL", 49.5, "Torino")};
  // The list holds indexes into righe, not rows. Grouping shortens this list and marks the merged
  // rows, but righe keeps its six elements, so the indexes used further down still point to the
  // same documents.
  std::vector<int> mostrate = {0, 1, 2, 3, 4, 5};
  RaggruppaRigheRiepilogo(s, righe, mostrate, ColonnaRiep::Nome);

  // The later rows of ROSSI merged into the first; rows with a blank name stay as they are.
  EXPECT_EQ(mostrate, (std::vector<int>{0, 1, 3, 4}));
  // Rows 2 and 5 were merged into row 0. They stay in the vector marked as hidden, which is what
  // lets the totals below still reach their amounts.
  EXPECT_TRUE(righe[2].Nascosta);
  EXPECT_TRUE(righe[5].Nascosta);
  const RigaRiepilogo& r = righe[0];
  const auto cella = [&s](ColonnaRiep k, const RigaRiepilogo& x) {
    return TestoCellaRiepilogo(s, k, x);
  };
  // The numbers are joined in row order with a plus sign, both in the progressive column and in
  // the document number column.
  EXPECT_EQ(cella(ColonnaRiep::Progr, r), QStringLiteral("1+4+9"));
  EXPECT_EQ(cella(ColonnaRiep::Numero, r), QStringLiteral("1+4+9"));
  EXPECT_EQ(cella(ColonnaRiep::Nome, r), QStringLiteral("ROSSI SRL"));
  EXPECT_EQ(cella(ColonnaRiep::Imponibile, r), QStringLiteral("400,00"));  // 100 + 250,50 + 49,50
  EXPECT_EQ(cella(ColonnaRiep::Imposta, r), QStringLiteral("88,00"));
  EXPECT_EQ(cella(ColonnaRiep::Totale, r), QStringLiteral("488,00"));
  // The dates differ: blank; the town is the same: kept; the document kind is not kept.
  EXPECT_EQ(cella(ColonnaRiep::Data, r), QString());
  EXPECT_EQ(cella(ColonnaRiep::Citta, r), QStringLiteral("Torino"));
  EXPECT_EQ(cella(ColonnaRiep::TipoDoc, r), QString());
  // The other rows are untouched.
  EXPECT_EQ(cella(ColonnaRiep::Progr, righe[1]), QStringLiteral("2"));
  EXPECT_EQ(cella(ColonnaRiep::Data, righe[3]), QStringLiteral("12/03/2024"));

  // The totals are those of all six documents, each in its own month.
  const TotaliRiepilogo t = CalcolaTotali(s, righe);
  // Four is the number of rows left after grouping, while the amounts still cover six documents:
  // 400 + 50 + 10 + 20 = 480 taxable, and 6 x 1.5 = 9 of weight.
  EXPECT_EQ(t.Documenti, 4);
  EXPECT_DOUBLE_EQ(t.IU + t.IM, 480.0);
  // January is 100 + 50 and March is 250.5 + 10 + 20. ROSSI's March and May amounts must not slide
  // into January, the month of the row they were merged into.
  EXPECT_DOUBLE_EQ(t.Mesi[0][1], 150.0);
  EXPECT_DOUBLE_EQ(t.Mesi[0][3], 280.5);
  EXPECT_DOUBLE_EQ(t.Mesi[0][5], 49.5);
  EXPECT_DOUBLE_EQ(t.Peso, 9.0);
  EXPECT_FALSE(t.Errore);
}

TEST(RaggruppaRiepilogo, IlRecapitoDellaStampaEQuelloDellUnicoCliente) {
  test::RegistroProva clienti{AClienti7, {{1, 30}, {9, 40}}};
  clienti.a.DAT.iNcEmail = 2;
  ELEM* rossi = clienti.Aggiungi({{1, "ROSSI SRL"}, {9, "amministrazione@rossi.example"}});
  const SchemaColonneRiep s = SchemaProva();
  const RigaRiepilogo a = RigaRiepilogoProva(1, 10, 1, "ROSSI SRL", 100, "Torino");
  // Same customer as the first row, written with other capitals and with spaces around it: the
  // comparison of names has to ignore both for the recipient to be found.
  const RigaRiepilogo b = RigaRiepilogoProva(2, 10, 1, " Rossi Srl ", 100, "Torino");
  const RigaRiepilogo vuota = RigaRiepilogoProva(3, 10, 1, "", 100, "Torino");
  const RigaRiepilogo c = RigaRiepilogoProva(4, 10, 1, "BIANCHI SPA", 100, "Asti");
  int cercate = 0;
  // Stands in for the registry lookup: it ignores the row, hands back the archive through the
  // reference and counts its calls. Since it would return ROSSI for whatever row it got, the
  // counter is what proves that no lookup took place in the refused cases.
  const AnagraficaRigaRiep anagrafica = [&](const RigaRiepilogo&, RecArchivio*& archivio) {
    ++cercate;
    archivio = &clienti.a;
    return rossi;
  };
  ELEM* e = nullptr;
  RecArchivio* arch = nullptr;
  // The blank name comes last here and does not count as a second customer. In the refused case
  // below the blank row comes first, and that is enough to give no recipient.
  EXPECT_EQ(EmailUnicoIntestatario(s, {&a, &b, &vuota}, anagrafica, e, arch),
            QStringLiteral("amministrazione@rossi.example"));
  EXPECT_EQ(e, rossi);
  EXPECT_EQ(arch, &clienti.a);
  // Two customers, or a first row with no name: no recipient, nobody looked up.
  cercate = 0;
  EXPECT_EQ(EmailUnicoIntestatario(s, {&a, &c}, anagrafica, e, arch), QString());
  EXPECT_EQ(EmailUnicoIntestatario(s, {&vuota, &a}, anagrafica, e, arch), QString());
  EXPECT_EQ(cercate, 0);
  // The first call had left ROSSI in e, so a null pointer here shows that a refused call clears
  // the output instead of leaving the previous customer in it.
  EXPECT_EQ(e, nullptr);
}

class StrumentiRiepilogoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    // These are globals shared by the whole test program, so they are set here rather than relied
    // upon: a value left by another test could change the order or the kind of the rows loaded.
    AnnoAttivo = 2024;
    FasiLavorazione = 0;
    OrdineRiepilogo = 0;
    SottoModoFE = 0;
    AzioneFE = 0;
    OpzioniRiep = OpzioniRiepilogo();
    test::CreaRegistriRiepilogo();
    // A fatal assertion inside a helper returns from the helper alone. Without this check the
    // setup would go on writing documents with the registries incomplete.
    if (HasFatalFailure()) return;
    Documento archivio = test::DocArchivio(1);
    CreaArchivioVuoto(archivio);
    // Three invoices: two of ROSSI SRL (January and March), one of BIANCHI SPA.
    const struct {
      int numero, mese;
      const char* nome;
      double imponibile;
    } documenti[] = {{1, 1, "ROSSI SRL", 100}, {2, 2, "BIANCHI SPA", 40}, {3, 3, "ROSSI SRL", 60}};
    for (const auto& d : documenti) {
      Documento doc;
      doc.Tipo = 1;
      doc.Anno = 2024;
      doc.Numero = d.numero;
      doc.Chiave = ChiaveDocAzzerata();
      // The customer reference is written both in the key and in the header, with the same value,
      // 100 plus the document number.
      doc.Chiave.REC.NOMECLIFATT = 100 + d.numero;
      doc.Testata = TestataDocNuova();
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.NOMECLIFATT = 100 + d.numero;
      t.NUM_FATT = d.numero;
      t.DGG = 10;
      t.DMM = static_cast<std::uint16_t>(d.mese);
      t.DAA = 2024;
      t.DestFattNom1 = QString::fromUtf8(d.nome);
      t.TOT_IMPONIBILE = d.imponibile;
      t.TOT_FATTURA = d.imponibile;
      ASSERT_TRUE(ScriviDocumento(doc, true, true));
    }
    // The last number used is stored after the documents and matches the highest one written, 3.
    archivio.Numero = 3;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
  }

  void TearDown() override {
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }

  static SceltaRiepilogo TuttoIlAnno() {
    SceltaRiepilogo s;
    s.AnnoDa = s.AnnoA = 2024;
    s.Bollettari = QStringLiteral("A");
    return s;
  }
};

TEST_F(StrumentiRiepilogoTest, StampaRaggruppaEAnalisiDallaFinestra) {
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  // The same grid is read again after the grouping, which refills it in place.
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  const int nome = finestra.Colonne().Posizione(ColonnaRiep::Nome);
  ASSERT_GT(nome, 0);

  // "Stampa Riepilogo" in the text kind: the list's rows under the caption.
  StampaTabellareScelte = QString(107, u'S') + u'N';
  QString testo;
  // The handler has to be registered before the click, because the preview opens and closes while
  // the click is still running. It copies the text out first and then presses the exit button.
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&testo](QDialog& d) {
    testo = test::Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  test::Clicca(finestra, QStringLiteral("Button_StRiep"));
  EXPECT_TRUE(testo.contains(finestra.windowTitle())) << testo.toStdString();
  // Printed before the grouping, so ROSSI still has two rows.
  EXPECT_EQ(testo.count(QStringLiteral("ROSSI SRL")), 2);
  EXPECT_EQ(testo.count(QStringLiteral("BIANCHI SPA")), 1);

  // "Analisi" of the name column: ROSSI twice, BIANCHI once, in order of first appearance.
  griglia->setCurrentCell(1, nome);
  EXPECT_EQ(test::Controllo<QLabel>(finestra, QStringLiteral("Label_ColAnal"))->text(),
            QStringLiteral("Nome"));
  test::Clicca(finestra, QStringLiteral("Button_Anal"));
  auto* analisi = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg_Anal"));
  EXPECT_EQ(analisi->Cella(1, 0), QStringLiteral("Nome"));
  EXPECT_EQ(analisi->Cella(2, 0), QStringLiteral("Ripetizioni"));
  EXPECT_EQ(analisi->Cella(1, 1), QStringLiteral("ROSSI SRL"));
  EXPECT_EQ(analisi->Cella(2, 1), QStringLiteral("2"));
  EXPECT_EQ(analisi->Cella(1, 2), QStringLiteral("BIANCHI SPA"));
  EXPECT_EQ(analisi->Cella(2, 2), QStringLiteral("1"));
  // Column 0 numbers the distinct values, so BIANCHI is number 2 although it occurs once. The
  // blank cell on row 3 shows that nothing follows the two names.
  EXPECT_EQ(analisi->Cella(0, 2), QStringLiteral("2"));
  EXPECT_EQ(analisi->Cella(1, 3), QString());

  // "Raggruppa": ROSSI's two invoices on one row, the totals unchanged, the button off until
  // "Rivisualizza".
  const double totaleIniziale = finestra.Totali().IU + finestra.Totali().IM;
  test::Clicca(finestra, QStringLiteral("Button_Raggr"));
  const int progr = finestra.Colonne().Posizione(ColonnaRiep::Progr);
  ASSERT_GT(progr, 0);
  EXPECT_EQ(griglia->Cella(progr, 1), QStringLiteral("1+3"));
  EXPECT_EQ(griglia->Cella(nome, 2), QStringLiteral("BIANCHI SPA"));
  // Three documents now fill two rows, so the third row must have been emptied, not left with
  // ROSSI's March invoice.
  EXPECT_EQ(griglia->Cella(nome, 3), QString());
  EXPECT_DOUBLE_EQ(finestra.Totali().IU + finestra.Totali().IM, totaleIniziale);
  EXPECT_FALSE(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Raggr"))->isEnabled());
}

}  // namespace
}  // namespace qo
