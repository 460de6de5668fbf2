// The stock update of documents on the standard articles registry. Every expected figure is
// worked out by hand from the rules of the update (quantities, totals, averages, journal
// rows), never from the routine itself.

#include "warehouse/stock/stock_update.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/element_text.h"
#include "registry/standard_registries_fixture.h"
#include "support/full_disk.h"
#include "warehouse/registry_stock.h"
#include "warehouse/warehouse_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::NumeroDaTesto;

class GiacenzeTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    for (int n : {22, 23, 24, 25, 27, 28, 29, 31, 32, 33, 34, 35, 36, 38, 39, 46, 52, 69, 84})
      ASSERT_GT(NumCampoAttivo(ArchivioArticoli, n), 0) << "campo " << n << " non in uso";
  }
  void TearDown() override {
    righeDoc.Libera();
    RegistriStandardTest::TearDown();
  }

  ELEM* Articolo(const char* codice) {
    for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
      if (LeggiCampoElementoNumPulito(ArchivioArticoli, e, 1) == QString::fromLatin1(codice))
        return e;
    return nullptr;
  }
  // The field of an article as the record file holds it.
  QString Campo(const char* codice, int numero) {
    RecArchivio* a = ArchivioArticoli;
    ELEM* e = Articolo(codice);
    if (e == nullptr) return QStringLiteral("(articolo assente)");
    QString testo;
    if (!ApriArchivio(a, false, true)) return QStringLiteral("(archivio non aperto)");
    LeggiAnagrafica(a, e->NUM_REC, testo);
    ChiudiArchivio(a);
    return LeggiCampoNumPulito(a, REC_254{testo}, numero);
  }
  double Valore(const char* codice, int numero) { return NumeroDaTesto(Campo(codice, numero)); }

  // Appends a row to the rows of the test's document.
  ARTC* Riga(const char* codice, double qta, double prezzo, double iva = 22.0) {
    auto* r = new ARTC;
    r->REC.CodArt = QString::fromLatin1(codice);
    r->REC.DSCR = QStringLiteral("Descrizione ") + QString::fromLatin1(codice);
    r->REC.UM3 = QStringLiteral("pz");
    r->REC.QTA1 = qta;
    r->REC.PRZ = prezzo;
    r->REC.IVA3 = iva;
    AccodaRiga(righeDoc, r);
    return r;
  }
  static DatiAggiornamentoGiacenze Dati(int tipo) {
    DatiAggiornamentoGiacenze d;
    d.NomeParte = QStringLiteral("Rossi Mario");
    d.TipoDoc = TipoDocFattura;
    d.RifDoc = QStringLiteral("12/A");
    d.Totali = true;
    d.Pnota = true;
    d.Quantita = true;
    d.Anno = 2024;
    d.Mese = 3;
    d.Giorno = 15;
    d.TipoMov = tipo;
    return d;
  }
  bool Aggiorna(const DatiAggiornamentoGiacenze& d) {
    return AggiornaGiacenzeDocumento(righeDoc.Testa, d);
  }
  static std::vector<REC_PNOT2v> Movimenti(bool quantita) {
    std::vector<REC_PNOT2v> righe;
    if (!ApriPnotaMag(2024, true, quantita)) return righe;
    REC_PNOT2v r;
    for (int i = 1; LeggiRecPnotaMag(r, i); ++i) righe.push_back(r);
    ChiudiPnot(2024);
    return righe;
  }

  RigheDocumento righeDoc;  // the rows of the document being posted
};

TEST_F(GiacenzeTest, SaleAtAPriceWithoutVatIsRecordedAtThatPrice) {
  // Sale prices kept without VAT (the setting's default): the journal and the article's sold
  // value take the row's price as it is, not a VAT below it.
  PrezziIvaCompresaOk = false;
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}, {28, "6,10"}});
  Ricarica(ArchivioArticoli);
  Riga("VITE6", 3, 10.00);
  ASSERT_TRUE(Aggiorna(Dati(3)));
  EXPECT_DOUBLE_EQ(Valore("VITE6", 35), 30.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 36), 10.0);
  auto giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 1u);
  EXPECT_NEAR(giornale[0].PnImporto, 10.0, 1e-9);
}

TEST_F(GiacenzeTest, SaleAndItsCancellation) {
  // Sale prices kept with VAT included.
  PrezziIvaCompresaOk = true;
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}, {28, "6,10"}});
  Ricarica(ArchivioArticoli);
  Riga("VITE6", 3, 12.20);
  ASSERT_TRUE(Aggiorna(Dati(3)));
  // 12.20 with 22% VAT is 10.00 net; 3 sold: value 30.00, average price 30 / 3 x 1.22.
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 7.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 34), 3.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 35), 30.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 36), 12.20);
  EXPECT_EQ(Campo("VITE6", 38).left(10), QStringLiteral("15/03/2024"));
  EXPECT_EQ(Campo("VITE6", 39).left(10), QStringLiteral("15/03/2024"));
  EXPECT_EQ(Campo("VITE6", 46), QStringLiteral("Rossi Mario"));
  auto giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 1u);
  EXPECT_EQ(giornale[0].TpMovPN, 3);
  EXPECT_DOUBLE_EQ(giornale[0].QTA, 3.0);
  EXPECT_NEAR(giornale[0].PnImporto, 10.0, 1e-9);
  EXPECT_NEAR(giornale[0].PnCosto, 6.10, 1e-9);  // no row cost: the article's last cost
  EXPECT_EQ(giornale[0].CodArt3, QStringLiteral("VITE6"));
  EXPECT_EQ(giornale[0].ForCli, QStringLiteral("Rossi Mario"));
  EXPECT_EQ(giornale[0].nBolFat, QStringLiteral("12/A"));
  auto qta = Movimenti(true);
  ASSERT_EQ(qta.size(), 1u);
  EXPECT_DOUBLE_EQ(qta[0].QTA, -3.0);
  EXPECT_DOUBLE_EQ(qta[0].PnImporto, 10.0);
  EXPECT_DOUBLE_EQ(qta[0].PnCosto, 7.0);

  // Taken back: the quantities return, the sold quantity is 0 and the average price, which
  // would divide by it, keeps its value.
  DatiAggiornamentoGiacenze d = Dati(3);
  d.Annulla = true;
  ASSERT_TRUE(Aggiorna(d));
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 10.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 34), 0.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 35), 0.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 36), 12.20);
  giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 2u);
  EXPECT_DOUBLE_EQ(giornale[1].QTA, -3.0);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(GiacenzeTest, PurchaseWithConversionFactorAndCostHistory) {
  Aggiungi(ArchivioArticoli, {{1, "DADO"},
                              {3, "Dado"},
                              {22, "10"},
                              {28, "1,50"},
                              {29, "1,40"},
                              {24, "01/01/2024"},
                              {52, "1,50"},
                              {69, "12"}});
  Ricarica(ArchivioArticoli);
  Riga("DADO", 10, 24.00);  // 10 boxes of 12 at 24.00 net of VAT
  ASSERT_TRUE(Aggiorna(Dati(0)));
  // 120 pieces at 2.00; the costs shift back one step; the moving average:
  // (10 x 1.50 + 240) / (10 + 120) = 1.961538...
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 130.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 27), 120.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 28), 2.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 29), 1.50);
  EXPECT_DOUBLE_EQ(Valore("DADO", 30), 1.40);
  EXPECT_EQ(Campo("DADO", 25).left(10), QStringLiteral("01/01/2024"));
  EXPECT_TRUE(Campo("DADO", 24).startsWith(QStringLiteral("15/03/2024")));
  EXPECT_DOUBLE_EQ(Valore("DADO", 32), 120.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 33), 240.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 31), 2.0);
  EXPECT_NEAR(Valore("DADO", 52), 255.0 / 130.0, 0.006);
  EXPECT_EQ(Campo("DADO", 23), QStringLiteral("Rossi Mario"));
  auto giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 1u);
  EXPECT_EQ(giornale[0].TpMovPN, 0);
  EXPECT_DOUBLE_EQ(giornale[0].QTA, 120.0);
  EXPECT_DOUBLE_EQ(giornale[0].PnImporto, 0.0);
  EXPECT_NEAR(giornale[0].PnCosto, 2.0, 1e-9);

  // A second purchase at the same net price shifts nothing but sets the date.
  righeDoc.Libera();
  Riga("DADO", 1, 24.00);
  DatiAggiornamentoGiacenze d = Dati(0);
  d.Giorno = 20;
  ASSERT_TRUE(Aggiorna(d));
  EXPECT_DOUBLE_EQ(Valore("DADO", 29), 1.50);
  EXPECT_TRUE(Campo("DADO", 24).startsWith(QStringLiteral("20/03/2024")));
  EXPECT_EQ(Campo("DADO", 25).left(10), QStringLiteral("01/01/2024"));
}

// A table of documents, each on a fresh article with stock 10: how the quantity, the sold
// quantity and the journal move.
TEST_F(GiacenzeTest, DocumentKindsMoveStockOnce) {
  struct Caso {
    const char* nome;
    int tipo;
    double qta;
    bool quantita, differita, totali;
    double giacenza, venduto;
    int tipoRegistrato;
  };
  const Caso casi[] = {
      // A delivery note unloads the stock; the deferred invoice that follows it records the
      // sale (kind 4 registered as 3) without moving the stock again.
      {"ddt", 3, 4, true, false, false, 6, 0, 3},
      {"fattura differita", 4, 4, false, true, true, 10, 4, 3},
      {"fattura accompagnatoria", 3, 4, true, false, true, 6, 4, 3},
      {"nota di credito", 3, -2, true, false, true, 12, -2, 3},
      {"carico fattura acquisto", 1, 5, true, false, true, 15, 0, 1},
      {"carico differito", 1, 5, false, true, true, 10, 0, 0},
      {"vendita al banco", 5, 1, true, false, true, 9, 1, 5},
  };
  int n = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QByteArray codice = QByteArray("ART") + QByteArray::number(++n);
    Aggiungi(ArchivioArticoli, {{1, codice.constData()}, {3, "Articolo"}, {22, "10"}});
    Ricarica(ArchivioArticoli);
    righeDoc.Libera();
    Riga(codice.constData(), c.qta, 5.0);
    DatiAggiornamentoGiacenze d = Dati(c.tipo);
    d.Quantita = c.quantita;
    d.Differita = c.differita;
    d.Totali = c.totali;
    ASSERT_TRUE(Aggiorna(d));
    EXPECT_DOUBLE_EQ(Valore(codice.constData(), 22), c.giacenza);
    EXPECT_DOUBLE_EQ(Valore(codice.constData(), 34), c.venduto);
    const auto giornale = Movimenti(false);
    ASSERT_EQ(giornale.size(), static_cast<size_t>(n));
    EXPECT_EQ(giornale.back().TpMovPN, c.tipoRegistrato);
    EXPECT_EQ(giornale.back().CodArt3, QString::fromLatin1(codice));
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(GiacenzeTest, AnArticleNoLongerInTheRegistryIsNamed) {
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite"}, {22, "10"}});
  Ricarica(ArchivioArticoli);
  Riga("SPARITO", 2, 5.0);
  Riga("VITE6", 1, 5.0);
  EXPECT_TRUE(Aggiorna(Dati(3)));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.contains(QStringLiteral("\"SPARITO\" non presente in anagrafica")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 9.0);
  const auto giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 1u);
  EXPECT_EQ(giornale[0].CodArt3, QStringLiteral("VITE6"));
}

TEST_F(GiacenzeTest, AJournalThatCannotBeWrittenIsReportedAndFails) {
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite"}, {22, "10"}});
  Ricarica(ArchivioArticoli);
  // The journal made larger than any registry file, so that the file-size limit lets the
  // article's record be rewritten and stops the journal's append.
  qint64 massimo = 0;
  for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
    massimo = std::max(massimo, f.size());
  REC_PNOT2v r;
  r.PNA = 2024;
  r.QTA = 1;
  while (QFileInfo(NomeFilePnotaMag(2024, false)).size() < massimo + 2000)
    ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  const qint64 prima = QFileInfo(NomeFilePnotaMag(2024, false)).size();
  Riga("VITE6", 3, 5.0);
  {
    test::DiscoPieno pieno(prima + 100);
    EXPECT_FALSE(Aggiorna(Dati(3)));
  }
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, false)).size(), prima);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 7.0);
  ASSERT_FALSE(porta().messaggi.empty());
  const QString testo = porta().messaggi.back().testo;
  EXPECT_TRUE(testo.contains(QStringLiteral("Movimenti di magazzino non registrati per: VITE6")))
      << testo.toStdString();
}

// The disk refuses the record of the last article (the articles' records are written together
// once every row has moved): the articles before it are moved with their journal rows and
// quantity movements, the refused one keeps its stock in the file and in memory, has no
// journal row, and is named to the person; the update fails.
TEST_F(GiacenzeTest, AnArticleRecordThatCannotBeWrittenLosesItsRowsAndIsNamed) {
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite"}, {22, "10"}});
  Aggiungi(ArchivioArticoli, {{1, "DADO"}, {3, "Dado"}, {22, "4"}});
  Aggiungi(ArchivioArticoli, {{1, "ROND"}, {3, "Rondella"}, {22, "7"}});
  Ricarica(ArchivioArticoli);
  ELEM* rond = Articolo("ROND");
  ASSERT_NE(rond, nullptr);
  for (const char* codice : {"VITE6", "DADO"}) ASSERT_LT(Articolo(codice)->NUM_REC, rond->NUM_REC);
  const QString elementoPrima = TestoElemento(rond);
  const qint64 limite = qint64(rond->NUM_REC) * DimensioneRecord(ArchivioArticoli->TP_ARC);
  Riga("ROND", 2, 1.0);
  Riga("VITE6", 3, 5.0);
  Riga("DADO", 1, 2.0);
  Riga("ROND", 1, 1.0);
  {
    const test::DiscoPieno pieno(static_cast<rlim_t>(limite));
    EXPECT_FALSE(Aggiorna(Dati(3)));
  }
  for (bool quantita : {false, true})
    ASSERT_LT(QFileInfo(NomeFilePnotaMag(2024, quantita)).size(), limite);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 7.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 3.0);
  EXPECT_DOUBLE_EQ(Valore("ROND", 22), 7.0);
  EXPECT_EQ(TestoElemento(rond), elementoPrima);
  for (bool quantita : {false, true}) {
    SCOPED_TRACE(quantita);
    const auto righe = Movimenti(quantita);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].CodArt3, QStringLiteral("VITE6"));
    EXPECT_EQ(righe[1].CodArt3, QStringLiteral("DADO"));
  }
  ASSERT_FALSE(porta().messaggi.empty());
  const QString testo = porta().messaggi.back().testo;
  EXPECT_TRUE(testo.contains(QStringLiteral("Articoli non aggiornati: ROND"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("Movimenti di magazzino non registrati")))
      << testo.toStdString();
}

class DistinteGiacenzeTest : public GiacenzeTest {
 protected:
  void SetUp() override {
    GiacenzeTest::SetUp();
    ProduzioneDisattivataOk = false;
  }
  void Distinta(const char* prodotto, std::initializer_list<std::pair<const char*, double>> c) {
    SvuotaListaDistinta();
    for (const auto& [codice, qta] : c) {
      ArtcDbase n;
      n.Rec.CodArt = QString::fromLatin1(codice);
      n.Rec.Qta = qta;
      n.Rec.Costo = 1.0;
      n.PArtc = Articolo(codice);
      ListaDistinta.push_back(n);
    }
    ASSERT_TRUE(SalvaDistintaArticolo(Articolo(prodotto)->CodiceInt));
  }
};

// Stock 2, sold 5, with the stock counted: a plain sale of 2, a production load of 3, a
// sale of 3 and the components unloaded for 3.
TEST_F(DistinteGiacenzeTest, ASoldProductBeyondItsStockIsProduced) {
  ProduzioneConGiacenzaOk = true;
  Aggiungi(ArchivioArticoli, {{1, "PROD"}, {3, "Prodotto"}, {22, "2"}});
  Aggiungi(ArchivioArticoli, {{1, "COMP1"}, {3, "Componente 1"}, {22, "20"}});
  Aggiungi(ArchivioArticoli, {{1, "COMP2"}, {3, "Componente 2"}, {22, "20"}});
  Ricarica(ArchivioArticoli);
  Distinta("PROD", {{"COMP1", 2}, {"COMP2", 1}});
  Riga("PROD", 5, 10.0);
  ASSERT_TRUE(Aggiorna(Dati(3)));
  EXPECT_DOUBLE_EQ(Valore("PROD", 22), 0.0);
  EXPECT_DOUBLE_EQ(Valore("COMP1", 22), 14.0);
  EXPECT_DOUBLE_EQ(Valore("COMP2", 22), 17.0);
  const auto giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 5u);
  const std::vector<std::pair<QString, int>> attesi = {
      {"PROD", 3}, {"PROD", 6}, {"PROD", 3}, {"COMP1", 7}, {"COMP2", 7}};
  const std::vector<double> quantita = {2, 3, 3, 6, 3};
  for (size_t i = 0; i < attesi.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(giornale[i].CodArt3, attesi[i].first);
    EXPECT_EQ(giornale[i].TpMovPN, attesi[i].second);
    EXPECT_DOUBLE_EQ(giornale[i].QTA, quantita[i]);
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

// A bill that contains its own product explodes without end: the depth bound stops it, the
// person is told, and the next row of the document still moves.
TEST_F(DistinteGiacenzeTest, ABoundCutsOneRowAndIsReportedAndLaterRowsMove) {
  ProduzioneConGiacenzaOk = false;
  Aggiungi(ArchivioArticoli, {{1, "CICLO"}, {3, "Ciclico"}, {22, "0"}});
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite"}, {22, "10"}});
  Ricarica(ArchivioArticoli);
  Distinta("CICLO", {{"CICLO", 1}});
  Riga("CICLO", 1, 10.0);
  Riga("VITE6", 2, 1.0);
  ASSERT_TRUE(Aggiorna(Dati(3)));
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 8.0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("movimenti di magazzino incompleti per CICLO")))
      << porta().messaggi[0].testo.toStdString();
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The record editor's change of an article's current quantity from 10 to 7 is a movement of
// the current-quantity file: change -3, the operation's name as the party.
TEST_F(GiacenzeTest, ARegistryChangeOfTheQuantityIsAMovement) {
  RegistraMovimentoAnagrafica(9, 15, 3, QStringLiteral("Variazione Anagrafica"),
                              QStringLiteral("pz"), QStringLiteral("Vite"), QStringLiteral("VITE6"),
                              7, 10, 2024);
  const auto qta = Movimenti(true);
  ASSERT_EQ(qta.size(), 1u);
  EXPECT_EQ(qta[0].TpMovPN, 9);
  EXPECT_DOUBLE_EQ(qta[0].QTA, -3.0);
  EXPECT_DOUBLE_EQ(qta[0].PnImporto, 10.0);
  EXPECT_DOUBLE_EQ(qta[0].PnCosto, 7.0);
  EXPECT_EQ(qta[0].ForCli, QStringLiteral("Variazione Anagrafica"));
  EXPECT_EQ(qta[0].CodArt3, QStringLiteral("VITE6"));
  EXPECT_TRUE(Movimenti(false).empty());
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// One article in two rows of an update, another between them: the second move starts from
// the first one's figures, the record keeps its internal code and live status, and the
// element in memory holds what the file holds.
TEST_F(GiacenzeTest, AnArticleInTwoRowsKeepsItsRecordCodeAndBothMoves) {
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}});
  Aggiungi(ArchivioArticoli, {{1, "DADO"}, {3, "Dado M6"}, {22, "4"}});
  Ricarica(ArchivioArticoli);
  ELEM* vite = Articolo("VITE6");
  ASSERT_NE(vite, nullptr);
  const std::int32_t codiceVite = vite->CodiceInt;
  Riga("VITE6", 2, 12.20);
  Riga("DADO", 1, 1.22);
  Riga("VITE6", 3, 12.20);
  ASSERT_TRUE(Aggiorna(Dati(3)));
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 5.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 34), 5.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 3.0);
  RecArchivio* a = ArchivioArticoli;
  ASSERT_TRUE(ApriArchivio(a, false, true));
  std::int32_t codice = 0;
  char stato = 0;
  QString testo;
  ASSERT_TRUE(LeggiRecordArchivio(a, vite->NUM_REC, codice, stato, testo));
  ChiudiArchivio(a);
  EXPECT_EQ(codice, codiceVite);
  EXPECT_EQ(stato, StatoRecordValido);
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, vite, 22), LeggiCampoNumPulito(a, REC_254{testo}, 22));
  const auto qta = Movimenti(true);
  ASSERT_EQ(qta.size(), 3u);
  EXPECT_DOUBLE_EQ(qta[2].PnImporto, 8.0);  // the quantity before the second row of VITE6
  EXPECT_DOUBLE_EQ(qta[2].PnCosto, 5.0);
}

// After a sale and a purchase of articles whose texts hold accented letters, the euro sign, a
// character Windows-1252 has not and runs of blanks, every record of the file is the record
// composed from its element's text, and each element is packed exactly as a text read back
// from the file and packed again: the element kept in memory and the file agree byte for byte.
TEST_F(GiacenzeTest, StoredRecordsAndElementsAgreeAfterTheUpdate) {
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite à testa  piana €"}, {22, "10"}});
  Aggiungi(ArchivioArticoli, {{1, "DADO"}, {3, "Dado 中 M6   ottone"}, {22, "4"}, {69, "12"}});
  Aggiungi(ArchivioArticoli, {{1, "ROND"}, {3, "Rondella"}, {22, "1"}});
  Ricarica(ArchivioArticoli);
  Riga("VITE6", 2, 12.20);
  Riga("DADO", 1, 1.22);
  ASSERT_TRUE(Aggiorna(Dati(3)));
  righeDoc.Libera();
  Riga("DADO", 3, 24.00);
  Riga("ROND", 5, 0.10);
  ASSERT_TRUE(Aggiorna(Dati(0)));
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 39.0);

  RecArchivio* a = ArchivioArticoli;
  QFile file(QDir(DirArchivi).filePath(a->NOME_ARCH7 + QStringLiteral(".A1R")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray memorizzato = file.readAll();
  const int dimensione = DimensioneRecord(a->TP_ARC);
  int confrontati = 0;
  for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    SCOPED_TRACE(LeggiCampoElementoNumPulito(a, e, 1).toStdString());
    const QByteArray record = memorizzato.mid(qsizetype(e->NUM_REC) * dimensione, dimensione);
    const QString testo = TestoElemento(e);
    EXPECT_EQ(record, ComponiRecordArchivio(a->TP_ARC, e->CodiceInt, StatoRecordValido, testo));
    std::int32_t codice = 0;
    char stato = 0;
    QString letto;
    bool lunghezzeErrate = false;
    ASSERT_TRUE(ScomponiRecordArchivio(a->TP_ARC, record, codice, stato, letto, lunghezzeErrate));
    TestoCompatto riletto;
    riletto.Imposta(letto);
    ASSERT_EQ(riletto.ByteCompatti(), e->TestoMemorizzato().ByteCompatti());
    EXPECT_EQ(riletto.Testo(), testo);
    ++confrontati;
  }
  EXPECT_EQ(confrontati, 3);
  EXPECT_TRUE(TestoElemento(Articolo("DADO")).contains(QStringLiteral("Dado ? M6   ottone")));
}

}  // namespace
}  // namespace qo
