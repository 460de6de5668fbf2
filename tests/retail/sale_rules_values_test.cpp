// The retail sale's rules driven with values and no window: the panels of a row computed from
// the row's cells and its article, the stored options moved between the settings and their
// record, a customer record put into the sale's header and the header stored as the defaults.
// Then the road through the window: what the sale prints and labels is a document of its own,
// and the document the caller is editing keeps its header.

#include "document_header/current_document.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "registry/standard_registries_fixture.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_commands.h"
#include "retail/sale/sale_print.h"
#include "retail/sale/sale_services.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_window.h"
#include "retail/sale_window_support.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class RegoleVenditaValoriTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    formati_ = {CodFormatoPrezzi, CodFormatoImporti, CodFormatoQuantita, CodFormatoCosti,
                CodFormatoImportiGenerici};
    ivaCompresa_ = PrezziIvaCompresaOk;
    costiIva_ = CostiIvaCompresaOk;
    impegnata_ = QtaImpegnataOk;
    CodFormatoPrezzi = 12;
    CodFormatoImporti = 12;
    CodFormatoQuantita = 14;
    CodFormatoCosti = 24;
    CodFormatoImportiGenerici = 12;
    PrezziIvaCompresaOk = true;
    CostiIvaCompresaOk = false;
    QtaImpegnataOk = false;
    ParametriEditor.ModoSconto = 0;
  }
  void TearDown() override {
    CodFormatoPrezzi = formati_[0];
    CodFormatoImporti = formati_[1];
    CodFormatoQuantita = formati_[2];
    CodFormatoCosti = formati_[3];
    CodFormatoImportiGenerici = formati_[4];
    PrezziIvaCompresaOk = ivaCompresa_;
    CostiIvaCompresaOk = costiIva_;
    QtaImpegnataOk = impegnata_;
    RegistriStandardTest::TearDown();
  }
  // One article: list prices 12,20 and 11,00, suggested discount 5, minimum stock 3, stock 5,
  // last cost 5,00, info text.
  static ELEM* ArticoloVite() {
    RecArchivio* a = ArchivioArticoli;
    Aggiungi(a, {{1, "VITE6"},
                 {3, "Vite M6"},
                 {6, "12,20"},
                 {7, "11,00"},
                 {11, "5"},
                 {12, "3"},
                 {22, "5"},
                 {23, "Zincata"},
                 {28, "5,00"}});
    Ricarica(a);
    return CercaArticoloCodice(QStringLiteral("VITE6"), 1);
  }

  std::array<int, 5> formati_{};
  bool ivaCompresa_ = false;
  bool costiIva_ = false;
  bool impegnata_ = false;
};

// Each figure worked out by hand: stock 5 less the quantity (a return adds it back); below the
// minimum 3 the minimum is flagged and the row marked "1", beyond the stock "2", an unknown code
// "3". With prices including VAT at 22 %: 12,20 / 1,22 = 10,00 and 48,80 / 1,22 = 40,00; the
// last cost with VAT 5,00 x 1,22 = 6,10; 12,20 less 10 % = 10,98.
TEST_F(RegoleVenditaValoriTest, RowPanelsComputedFromTheRowsValues) {
  ELEM* vite = ArticoloVite();
  ASSERT_NE(vite, nullptr);
  struct Caso {
    const char* nome;
    bool trovato;
    double quantita;
    const char* sconto;
    bool reso;
    bool costi;
    const char *restano, *minima, *marcatore, *scontato;
    bool mancanza, costiVisibili;
  };
  const Caso casi[] = {
      {"quattro su cinque", true, 4, "", false, true, "1", "3 <=== ", "1", "12,20", false, true},
      {"sette su cinque", true, 7, "", false, true, "-2 <=== ", "3 <=== ", "2", "12,20", true,
       true},
      {"sette resi", true, 7, "", true, true, "12", "3", "", "12,20", false, true},
      {"una con sconto", true, 1, "10", false, true, "4", "3", "", "10,98", false, true},
      {"costi nascosti", true, 1, "", false, false, "4", "3", "", "12,20", false, false},
      {"codice sconosciuto", false, 1, "", false, true, "0", "", "3", "12,20", false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigaInfoVendita riga;
    riga.Codice = c.trovato ? QStringLiteral("VITE6") : QStringLiteral("XX");
    riga.Descrizione = QStringLiteral("Vite M6");
    riga.Sconto = QString::fromUtf8(c.sconto);
    riga.Quantita = c.quantita;
    riga.Prezzo = 12.20;
    riga.Importo = 48.80;
    riga.Iva = 22;
    ContestoInfoVendita contesto;
    contesto.Listino = 1;
    contesto.Reso = c.reso;
    contesto.CostoVisibile = c.costi;
    contesto.PrezzoListino = QStringLiteral("12,20");
    const InfoRigaVendita i = ComponiInfoRigaVendita(riga, c.trovato ? vite : nullptr, contesto);
    EXPECT_EQ(i.Scorta.Marcatore, QString::fromUtf8(c.marcatore));
    EXPECT_EQ(i.Minima, QString::fromUtf8(c.minima));
    EXPECT_EQ(i.Scorta.Mancanza, c.mancanza);
    EXPECT_EQ(i.PrezzoScontato, QString::fromUtf8(c.scontato));
    EXPECT_EQ(i.Scontato, *c.sconto != '\0');
    EXPECT_EQ(i.CostiVisibili, c.costiVisibili);
    if (c.trovato) EXPECT_EQ(i.Restano, QString::fromUtf8(c.restano));
    if (!c.trovato) {
      EXPECT_TRUE(i.Giacenza.isEmpty());
      EXPECT_TRUE(i.PrezzoListino.isEmpty());
      EXPECT_TRUE(i.Prezzi[0].isEmpty());
      continue;
    }
    EXPECT_EQ(i.Giacenza, QStringLiteral("5"));
    EXPECT_TRUE(i.PrezzoListino.endsWith(QStringLiteral(" 12,20")))
        << i.PrezzoListino.toStdString();
    EXPECT_EQ(i.Prezzi[0], QStringLiteral("12,20"));
    EXPECT_EQ(i.Prezzi[1], QStringLiteral("11,00"));
    EXPECT_EQ(i.ScontoConsigliato, QStringLiteral("5"));
    EXPECT_EQ(i.Info, QStringLiteral("Zincata"));
    EXPECT_EQ(i.Iva, QStringLiteral("compresa"));
    EXPECT_EQ(i.CapPrezzoIva, QStringLiteral("Prezzo IVA esclusa"));
    EXPECT_EQ(i.PrezzoIva, QStringLiteral("10,00"));
    EXPECT_EQ(i.ImportoIva, QStringLiteral("40,00"));
    EXPECT_EQ(i.Costi[0], c.costi ? QStringLiteral("5,00") : QString());
    EXPECT_EQ(i.CuIvaVisibile, c.costi);
    EXPECT_EQ(i.CuIva, QStringLiteral("6,10"));
  }
}

// The price table gave the row's price: the list price says so, and a list with no price of its
// own shows the table.
TEST_F(RegoleVenditaValoriTest, PriceFromTheQuantityTable) {
  Aggiungi(ArchivioArticoli, {{1, "TAB1"}, {3, "A tabella"}, {22, "1"}});
  Ricarica(ArchivioArticoli);
  ELEM* a = CercaArticoloCodice(QStringLiteral("TAB1"), 1);
  ASSERT_NE(a, nullptr);
  RigaInfoVendita riga;
  riga.Codice = QStringLiteral("TAB1");
  riga.Quantita = 1;
  ContestoInfoVendita contesto;
  contesto.PrezzoDaTabella = true;
  contesto.PrezzoListino = QStringLiteral("3,50 ");
  const InfoRigaVendita i = ComponiInfoRigaVendita(riga, a, contesto);
  EXPECT_TRUE(i.PrezzoListino.endsWith(QStringLiteral(" 3,50 (Tab)")))
      << i.PrezzoListino.toStdString();
  EXPECT_EQ(i.Prezzi[0], QStringLiteral("Tab x Q.tà"));
}

// The stored options come into the record, with article and supplier code chosen when a code is
// carried into new articles and no field is; the record goes back into the stored values, the
// unloading's fixed price and cost only in unloading mode while their group is shown.
TEST_F(RegoleVenditaValoriTest, StoredOptionsThroughTheirRecord) {
  VenditaOrarioOk = true;
  RigheRicercaCodiceParzialeOk = true;
  VenditaAggiornaContiOk = true;
  VenditaInsNuovoArticoloOk = true;
  VenditaRiportaCodiceOk = true;
  VenditaRiportaArticoloOk = false;
  VenditaRiportaBarreOk = false;
  VenditaRiportaFornitoreOk = false;
  VenditaStampaDatiClienteOk = true;
  VenditaModuloScelto = 7;
  VenditaModulo2 = QStringLiteral("Buono2");
  VenditaModulo3 = QStringLiteral("Banco.Pdp");
  ScaricoPrezzoOk = true;
  ScaricoPrezzo = QStringLiteral("2,50");

  OpzioniVendita o = OpzioniVenditaSalvate(true, true);
  EXPECT_TRUE(o.InserisciOrario);
  EXPECT_TRUE(o.RicercaCodice);
  EXPECT_TRUE(o.ContiPrimaNota);
  EXPECT_TRUE(o.RiportaArticolo);
  EXPECT_FALSE(o.RiportaBarre);
  EXPECT_TRUE(o.RiportaFornitore);
  EXPECT_TRUE(o.DatiCliente);
  EXPECT_EQ(o.ModuloScelto, 2);
  EXPECT_EQ(NomeModuloScelto(o), QStringLiteral("Banco.Pdp"));
  o.ModuloScelto = 1;
  EXPECT_EQ(NomeModuloScelto(o), QStringLiteral("Buono2.Pdp"));
  // The accounts box hidden, or the unloading mode: no accounts; unloading prints no customer.
  EXPECT_FALSE(OpzioniVenditaSalvate(true, false).ContiPrimaNota);
  EXPECT_FALSE(OpzioniVenditaSalvate(false, true).ContiPrimaNota);
  EXPECT_FALSE(OpzioniVenditaSalvate(false, true).DatiCliente);

  // Back: a sale keeps the unloading values as they were.
  o.InserisciOrario = false;
  o.ScaricoPrezzo = false;
  o.PrezzoScarico = QStringLiteral("9,99");
  o.Moduli[0] = QStringLiteral("Altro");
  SalvaOpzioniVendita(o, true, true, true, 3, QDate(2025, 6, 10));
  EXPECT_FALSE(VenditaOrarioOk);
  EXPECT_EQ(VenditaModuloScelto, 1);
  EXPECT_EQ(VenditaModulo1, QStringLiteral("Altro"));
  EXPECT_EQ(DataVenditaTenuta, QDate(2025, 6, 10));
  EXPECT_TRUE(ScaricoPrezzoOk);
  EXPECT_EQ(ScaricoPrezzo, QStringLiteral("2,50"));
  // Unloading with the group hidden: still kept; shown: taken.
  SalvaOpzioniVendita(o, false, true, false, 3, QDate(2025, 6, 10));
  EXPECT_EQ(ScaricoPrezzo, QStringLiteral("2,50"));
  SalvaOpzioniVendita(o, false, true, true, 3, QDate(2025, 6, 10));
  EXPECT_FALSE(ScaricoPrezzoOk);
  EXPECT_EQ(ScaricoPrezzo, QStringLiteral("9,99"));
}

// A customer record into the header: the tax code, else the VAT number; "Agg.Punti" for any
// value but blank, "0" or "N"; the customer's own price list, at least 1. The header stored as
// the defaults of the next sale.
TEST_F(RegoleVenditaValoriTest, CustomerRecordIntoTheHeaderAndTheDefaultsStored) {
  RecArchivio* a = ArchivioClienti;
  Aggiungi(a, {{1, "Rossi"},
               {2, "Mario"},
               {3, "Via Roma 1"},
               {4, "Milano"},
               {5, "MI"},
               {6, "20100"},
               {7, "Nord"},
               {9, "01234567890"},
               {21, "3"}});
  Aggiungi(a, {{1, "Bianchi"}, {9, "09876543210"}, {10, "BNCLCU80A01F205X"}, {21, "0"}});
  Ricarica(a);
  ASSERT_NE(a->PE, nullptr);
  ASSERT_NE(a->PE->Psucc, nullptr);

  StatoVendita s;
  s.Riferimento = QStringLiteral("prima");
  s.ListinoAttivo = 2;
  ClienteInTestataVendita(a, a->PE, false, s);
  EXPECT_EQ(s.Riferimento, QStringLiteral("prima"));
  EXPECT_EQ(s.Indirizzo, QStringLiteral("Via Roma 1"));
  EXPECT_EQ(s.Citta, QStringLiteral("Milano"));
  EXPECT_EQ(s.Provincia, QStringLiteral("MI"));
  EXPECT_TRUE(s.Cap.startsWith(QStringLiteral("20100"))) << s.Cap.toStdString();
  EXPECT_EQ(s.Zona, QStringLiteral("Nord"));
  EXPECT_EQ(s.CodiceFiscale, QStringLiteral("01234567890"));
  EXPECT_FALSE(s.AggiornaPunti);
  EXPECT_EQ(s.ListinoAttivo, 3);

  ClienteInTestataVendita(a, a->PE->Psucc, true, s);
  EXPECT_EQ(s.Riferimento, QStringLiteral("Bianchi"));
  EXPECT_EQ(s.CodiceFiscale, QStringLiteral("BNCLCU80A01F205X"));
  EXPECT_EQ(s.ListinoAttivo, 1);
  EXPECT_TRUE(s.Citta.isEmpty());

  AzzeraClienteTestata(s);
  EXPECT_TRUE(s.CodiceFiscale.isEmpty());
  EXPECT_TRUE(s.Cap.isEmpty());
  EXPECT_EQ(s.Riferimento, QStringLiteral("Bianchi"));

  // The defaults of the next sale.
  StatoVendita t;
  t.ModoVendita = 1;
  t.Numero = 17;
  t.Riferimento = QStringLiteral("Banco");
  t.NuovoCliente = true;
  t.Citta = QStringLiteral("Pavia");
  t.Zona = QStringLiteral("Nord");
  t.Categorie = {QStringLiteral("4 Rivenditori"), QString(), QStringLiteral("12 Zona")};
  const bool punti = PuntiFedeltaOk;
  PuntiFedeltaOk = false;
  MemorizzaDatiDefaultVendita(t);
  PuntiFedeltaOk = punti;
  EXPECT_EQ(VenditaUltimoNumero, 17);
  EXPECT_EQ(VenditaDescrizione, QStringLiteral("Banco"));
  EXPECT_TRUE(VenditaNuovoClienteOk);
  EXPECT_EQ(VenditaDato1, QStringLiteral("Pavia"));
  EXPECT_EQ(VenditaCodice1, 4);
  EXPECT_EQ(VenditaCodice2, 0);
  EXPECT_EQ(VenditaCodice3, 12);
}

// The sale's print and labels take documents of their own: the rows typed, type "vendita al
// banco", and the header and rows of the document being edited stay as they were.
TEST_F(RegoleVenditaValoriTest, PrintAndLabelsLeaveTheEditedDocumentAlone) {
  ArticoloVite();
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Cliente del documento");
  Rec_DettFatt2v rigaDocumento;
  rigaDocumento.CodArt = QStringLiteral("DOC1");
  DocumentoAttivo().Righe.Accoda(rigaDocumento);
  const std::int32_t tipoPrima = TipoDocAttivo;
  test::ApriVenditaCon(true, [&](FinestraVendita& f) {
    test::DigitaInVendita(f, KvCodice, 1, QStringLiteral("VITE6"));
    test::DigitaInVendita(f, KvQuantita, 1, QStringLiteral("2"));
    const Documento stampa = DocumentoStampaVendita(f);
    EXPECT_EQ(stampa.Tipo, TipoDocVenditaBanco);
    ASSERT_EQ(stampa.Righe.Conta(), 1);
    EXPECT_EQ(stampa.Righe.begin()->REC.CodArt.trimmed(), QStringLiteral("VITE6"));
    const Documento etichette = DocumentoEtichetteVendita(f);
    EXPECT_EQ(etichette.Tipo, TipoDocVenditaBanco);
    ASSERT_EQ(etichette.Righe.Conta(), 1);
    EXPECT_DOUBLE_EQ(etichette.Righe.begin()->REC.QTA1, 2.0);
    EXPECT_TRUE(etichette.Testata.REC.DestFattNom1.isEmpty());
    EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Cliente del documento"));
    test::EsciDallaVendita(f);
  });
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Cliente del documento"));
  ASSERT_EQ(DocumentoAttivo().Righe.Conta(), 1);
  EXPECT_EQ(DocumentoAttivo().Righe.begin()->REC.CodArt, QStringLiteral("DOC1"));
  EXPECT_EQ(TipoDocAttivo, tipoPrima);
}

}  // namespace
}  // namespace qo
