// The rows editor keeps what it read from each grid row between two refreshes of the totals:
// after every kind of change the totals, the VAT summary, the panel and the row list must be
// exactly those of a reading of the whole grid.

#include "document_lines/grid/grid_row_versions.h"
#include "documents/lines/rows_editor_fixture.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_records.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <tuple>
#include <vector>

namespace qo {
namespace {

constexpr int NumeroRigheLetture = 40;

// Everything a refresh of the panel produces, compared to the bit.
struct Figure {
  std::vector<double> numeri;
  QStringList testi;
  std::vector<const ELEM*> articoli;
  bool operator==(const Figure&) const = default;
};

class LettureRigheTest : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    std::vector<std::vector<std::pair<int, QString>>> articoli;
    for (int i = 1; i <= 10; ++i)
      articoli.push_back({{1, QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'))},
                          {3, QStringLiteral("Articolo %1").arg(i)}});
    CreaArticoli(articoli);
    // Codes on most rows (enough for the articles pass), odd quantities and prices, three VAT
    // codes, discounts and packages on some rows.
    const char* iva[] = {"22", "10", "4"};
    for (int r = 1; r <= NumeroRigheLetture; ++r) {
      if (r % 7 != 0)
        G().ImpostaCella(ColCodice(), r,
                         QStringLiteral("L%1").arg(r % 10 + 1, 2, 10, QLatin1Char('0')));
      G().ImpostaCella(ColDescrizione(), r, QStringLiteral("riga %1").arg(r));
      G().ImpostaCella(ColQuantita(), r, QString::number(r % 9 + 1));
      G().ImpostaCella(
          ColPrezzo(), r,
          QStringLiteral("%1,%2").arg(r * 3 % 17).arg(r % 100, 2, 10, QLatin1Char('0')));
      G().ImpostaCella(ColIva(), r, QString::fromLatin1(iva[r % 3]));
      if (r % 4 == 0) G().ImpostaCella(ColSconto(), r, QStringLiteral("10+5"));
      if (r % 5 == 0) G().ImpostaCella(ColColli(), r, QString::number(r / 5));
    }
    G().setCurrentCell(1, ColQuantita());
  }

  static Figure Leggi() {
    TFormMfat3& f = FinestraDettaglio();
    const Rec_TestFatt2v& t = TestataDocAttiva.REC;
    Figure x;
    x.numeri = {TotaliEditor.imponibile, TotaliEditor.iva,      TotaliEditor.sconti,
                TotaliEditor.esente,     TotaliEditor.ritenuta, t.TOT_IMPONIBILE,
                t.TOT_IMPOSTA,           t.TOT_FATTURA,         t.TOT_NON_SOGG};
    for (int i = 1; i <= NumLineeIvaDoc; ++i) {
      x.numeri.push_back(t.ALQ_IVA[i]);
      x.numeri.push_back(t.TOTALI_IMP[i]);
      x.testi << f.Edit_Aliq[i]->text() << f.Edit_ImpIva[i]->text() << f.Edit_Iva[i]->text();
    }
    x.testi << f.Label_Imponibile->text() << f.Label_Imposta->text() << f.Label_TotaleDoc->text()
            << f.Label_Esente->text() << f.Label_Sconti->text() << f.Label_Colli->text()
            << f.Edit_TotDoc->text();
    for (int r = 1; r <= NumeroRigheLetture + 2; ++r)
      for (int c = 1; c < ColonnaColoreRiga; ++c) x.testi << G().Cella(c, r);
    for (ARTC* riga = RigheDocAttivo; riga != nullptr; riga = riga->Pasucc) {
      const Rec_DettFatt2v& rec = riga->REC;
      x.numeri.insert(x.numeri.end(), {rec.QTA1, rec.PRZ, rec.IVA3, rec.SC1, riga->Importo3});
      x.testi << rec.CodArt << rec.DSCR;
      x.articoli.push_back(ArticoloMemorizzato(riga));
    }
    return x;
  }

  static QStringList CelleGriglia() {
    QStringList celle;
    for (int r = 0; r < G().rowCount(); ++r)
      for (int c = 0; c < G().columnCount(); ++c) celle << G().Cella(c, r);
    return celle;
  }
  static void RipristinaGriglia(const QStringList& celle) {
    int i = 0;
    for (int r = 0; r < G().rowCount(); ++r)
      for (int c = 0; c < G().columnCount(); ++c) G().ImpostaCella(c, r, celle[i++]);
  }

  // The panel refreshed as the editor does it, then, from the same grid, after a reading of
  // the whole grid: the same figures to the bit.
  static void ConfrontaConLetturaCompleta() {
    const QStringList griglia = CelleGriglia();
    AggiornaPannelloDettaglio(true);
    const Figure incrementale = Leggi();
    RipristinaGriglia(griglia);
    InvalidaRigheDettaglio();
    AggiornaPannelloDettaglio(true);
    const Figure completa = Leggi();
    ASSERT_EQ(incrementale.numeri.size(), completa.numeri.size());
    for (std::size_t i = 0; i < completa.numeri.size(); ++i)
      EXPECT_EQ(incrementale.numeri[i], completa.numeri[i]) << "numero " << i;
    EXPECT_EQ(incrementale.testi, completa.testi);
    EXPECT_EQ(incrementale.articoli, completa.articoli);
  }

  // Row r removed: the rows below move up one cell at a time, as a person's deletion does.
  static void TogliRiga(int r) {
    for (int s = r; s <= NumeroRigheLetture; ++s)
      for (int c = 1; c < G().columnCount(); ++c) G().ImpostaCella(c, s, G().Cella(c, s + 1));
  }
  // An empty row put before row r: the rows from there on reordered in one bulk change.
  static void InserisciRiga(int r) {
    const int n = NumeroRigheLetture + 2 - r;
    std::vector<int> ordine;
    ordine.push_back(n - 1);
    for (int i = 0; i < n - 1; ++i) ordine.push_back(i);
    G().Modello().RiordinaRighe(r, ordine, 1);
  }
};

TEST_F(LettureRigheTest, EveryChangeGivesTheFiguresOfAFullReading) {
  struct Modifica {
    const char* nome;
    std::function<void()> esegui;
  };
  const std::vector<Modifica> modifiche = {
      {"quantità digitata", [] { DigitaEInvio(ColQuantita(), 12, QStringLiteral("7,5")); }},
      {"prezzo digitato", [] { DigitaEInvio(ColPrezzo(), 3, QStringLiteral("1234,56")); }},
      {"sconto digitato", [] { DigitaEInvio(ColSconto(), 5, QStringLiteral("33,3")); }},
      {"sconto tolto", [] { DigitaEInvio(ColSconto(), 8, QString()); }},
      {"aliquota IVA cambiata", [] { DigitaEInvio(ColIva(), 20, QStringLiteral("10")); }},
      {"aliquota esente", [] { DigitaEInvio(ColIva(), 21, QStringLiteral("0")); }},
      {"colli digitati", [] { DigitaEInvio(ColColli(), 9, QStringLiteral("4")); }},
      {"codice di un altro articolo",
       [] { G().ImpostaCella(ColCodice(), 2, QStringLiteral("L09")); }},
      {"codice tolto", [] { G().ImpostaCella(ColCodice(), 4, QString()); }},
      {"numero illeggibile", [] { G().ImpostaCella(ColQuantita(), 6, QStringLiteral("3x")); }},
      {"numero corretto", [] { G().ImpostaCella(ColQuantita(), 6, QStringLiteral("3")); }},
      {"riga descrittiva",
       [] {
         for (int c : {ColCodice(), ColQuantita(), ColPrezzo(), ColIva(), ColSconto()})
           G().ImpostaCella(c, 10, QString());
       }},
      {"riga di note interne",
       [] {
         G().ImpostaCella(ColCodice(), 11,
                          QLatin1String(PrefissoNoteInterne) + QStringLiteral("X"));
       }},
      {"riga tolta", [] { TogliRiga(15); }},
      {"riga inserita", [] { InserisciRiga(7); }},
      {"riga inserita riempita",
       [] {
         G().ImpostaCella(ColDescrizione(), 7, QStringLiteral("nuova"));
         DigitaEInvio(ColQuantita(), 7, QStringLiteral("2"));
         DigitaEInvio(ColPrezzo(), 7, QStringLiteral("9,99"));
       }},
      {"ultima riga tolta", [] { TogliRiga(NumeroRigheLetture); }},
      {"righe rinumerate",
       [] {
         G().ImpostaCella(0, 5, QStringLiteral("New"));
         NumeraRigheDettaglio(true);
       }},
      {"righe in maiuscolo", [] { FinestraDettaglio().CheckBox_Maiusc->setChecked(true); }},
      {"prezzi IVA compresa", [] { PrezziIvaCompresaOk = true; }},
      {"sconto di testata", [] { TestataDocAttiva.REC.ScontoPerc1 = 3; }},
      {"totale parziale",
       [] {
         StampaParziali = true;
         CodiceParziale = QStringLiteral("PARZ");
         G().ImpostaCella(ColCodice(), 13, QStringLiteral("PARZ"));
       }},
      {"griglia svuotata e riscritta",
       [] {
         G().Modello().Svuota(30, 1);
         G().ImpostaCella(ColDescrizione(), 30, QStringLiteral("ultima"));
       }},
  };
  for (const bool totaleStampa : {false, true}) {
    SCOPED_TRACE(totaleStampa ? "totali della stampa" : "totali della griglia");
    FinestraDettaglio().CheckBox_TotStampa->setChecked(totaleStampa);
    ConfrontaConLetturaCompleta();
    for (const Modifica& m : modifiche) {
      SCOPED_TRACE(m.nome);
      m.esegui();
      ConfrontaConLetturaCompleta();
    }
  }
}

// A quantity typed in a long document: the totals follow that row, and the list's nodes,
// renewed in place from the rows kept, are field for field the nodes a fresh copy of the grid
// makes, whatever was written into them in between.
TEST_F(LettureRigheTest, AnEditedRowsTotalsFollowAndRenewedRowsAreFreshRows) {
  FinestraDettaglio().CheckBox_TotStampa->setChecked(true);
  AggiornaPannelloDettaglio(true);
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const double prima = t.TOT_IMPONIBILE;
  std::vector<ARTC*> nodi;
  for (ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc) {
    nodi.push_back(r);
    r->REC.DSCR += QLatin1Char('!');
    r->REC.QTA1 = 1234;
    r->REC.ColAgg2[3] = QStringLiteral("scritto");
    r->ArtcRaggrOk = true;
    r->Peso3 = r->SpVarie3 = r->QtaReale = 7;
    r->ecAnno = r->ecNdoc = r->Tp = 7;
    r->Note_FE = QStringLiteral("nota");
  }
  ASSERT_EQ(nodi.size(), std::size_t(NumeroRigheLetture));

  // Row 12: 4 at 2,12 less 10+5 % (7,25 at 22 %) becomes 10 (18,126, that is 18,13).
  DigitaEInvio(ColQuantita(), 12, QStringLiteral("10"));
  AggiornaPannelloDettaglio(true);
  EXPECT_NEAR(t.TOT_IMPONIBILE - prima, 18.13 - 7.25, 1e-9);

  using Nodo = std::tuple<Rec_DettFatt2v, const ELEM*, bool, double, double, double, double, int,
                          int, int, QString>;
  const auto nodiLista = [] {
    std::vector<Nodo> v;
    for (ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc)
      v.emplace_back(r->REC, ArticoloMemorizzato(r), r->ArtcRaggrOk, r->Importo3, r->Peso3,
                     r->SpVarie3, r->QtaReale, r->ecAnno, r->ecNdoc, r->Tp, r->Note_FE);
    return v;
  };
  std::vector<ARTC*> rinnovati;
  for (ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc) rinnovati.push_back(r);
  EXPECT_EQ(rinnovati, nodi);
  const std::vector<Nodo> inPosto = nodiLista();
  const double totale = t.TOT_FATTURA;
  LiberaRigheDoc();
  AggiornaPannelloDettaglio(true);
  const std::vector<Nodo> nuovi = nodiLista();
  ASSERT_EQ(inPosto.size(), nuovi.size());
  for (std::size_t i = 0; i < nuovi.size(); ++i)
    EXPECT_TRUE(inPosto[i] == nuovi[i]) << "riga " << i + 1;
  EXPECT_EQ(t.TOT_FATTURA, totale);
}

// The refresh recomputes the changed rows itself: it leaves nothing pending, so moving the
// cursor afterwards does not compute the totals again.
TEST_F(LettureRigheTest, ARefreshLeavesNoTotalsPending) {
  DigitaEInvio(ColQuantita(), 3, QStringLiteral("5"));
  EXPECT_FALSE(TotaliDaAggiornare);
  const double imponibile = TotaliEditor.imponibile;
  // A row changed behind the panel's back is in the totals only after the next refresh.
  G().ImpostaCella(ColQuantita(), 4, QStringLiteral("50"));
  G().setCurrentCell(5, ColQuantita());
  EXPECT_EQ(TotaliEditor.imponibile, imponibile);
  AggiornaPannelloDettaglio(true);
  EXPECT_GT(TotaliEditor.imponibile, imponibile);
  EXPECT_FALSE(TotaliDaAggiornare);
}

TEST_F(LettureRigheTest, AChangeGivesANewVersionToItsRowOnly) {
  struct Caso {
    const char* nome;
    std::function<void()> cambia;
    bool riga3, riga4;
  } casi[] = {
      {"cella della riga 3", [] { G().ImpostaCella(ColPrezzo(), 3, QStringLiteral("1")); }, true,
       false},
      {"stesso testo", [] { G().ImpostaCella(ColPrezzo(), 3, QStringLiteral("1")); }, false, false},
      {"righe scambiate", [] { G().Modello().ScambiaRighe(3, 4, 1); }, true, true},
      // Column 0 holds the row's number or its "New" mark, which no reading reads.
      {"numero di riga", [] { G().ImpostaCella(0, 3, QStringLiteral("New")); }, false, false},
      {"righe rinumerate", [] { NumeraRigheDettaglio(true); }, false, false},
      {"modifica in blocco",
       [] {
         platform::AggiornamentoGriglia blocco(G());
         G().ImpostaCella(1, 9, QStringLiteral("x"));
       },
       true, true},
      {"righe aggiunte", [] { G().setRowCount(G().rowCount() + 1); }, true, true},
      {"lettura completa chiesta", [] { InvalidaRigheDettaglio(); }, true, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::uint64_t prima3 = VersioneRigaDettaglio(3);
    const std::uint64_t prima4 = VersioneRigaDettaglio(4);
    c.cambia();
    EXPECT_EQ(VersioneRigaDettaglio(3) != prima3, c.riga3);
    EXPECT_EQ(VersioneRigaDettaglio(4) != prima4, c.riga4);
  }
}

// The summary asks the VAT table for its codes at every refresh: the answers kept per code are
// those of a fresh look-up, whatever the order of the codes.
TEST_F(LettureRigheTest, VatCodesKeptPerCodeAnswerAsAFreshLookUp) {
  const double codici[] = {22, 10, 4, 22, 0, 10, 122, 4, 22};
  std::vector<QStringList> fresche;
  for (const double codice : codici) {
    AzzeraCacheAliquotaIva();
    fresche.push_back({CodiceNaturaIva(codice), DescrizioneAliquotaIva(codice)});
  }
  AzzeraCacheAliquotaIva();
  for (int giro = 0; giro < 2; ++giro)
    for (std::size_t i = 0; i < std::size(codici); ++i) {
      SCOPED_TRACE(codici[i]);
      EXPECT_EQ(QStringList({CodiceNaturaIva(codici[i]), DescrizioneAliquotaIva(codici[i])}),
                fresche[i]);
    }
  EXPECT_NE(fresche[0], fresche[1]);
}

}  // namespace
}  // namespace qo
