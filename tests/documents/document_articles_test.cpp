/*
 * Exercises how document rows and headers are tied to the article and counterpart registries,
 * using small registries built in memory. A row's code or description is resolved to a registry
 * element, whose fields then feed prices, warnings, weights, totals and the committed quantities
 * of orders. The functions under test reach the registry through global pointers and read their
 * settings from globals, so the fixtures set both before a test and detach the pointers
 * afterwards. Messages are collected by the test port, where a test may also prepare the user's
 * reply.
 */
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "support/test_environment.h"

#include <QRegularExpression>

#include <deque>
#include <vector>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::DefCampo;
using test::RegistroProva;

// The first number of an entry is the field number used by Aggiungi and the lookups, the second
// its width in characters. The code field holds 10 and the barcode field 13, exactly the length of
// 8001234500011, so longer test values would not fit.
RegistroProva Articoli() {
  return RegistroProva(AArticoli78, {{1, 10},
                                     {2, 13},
                                     {3, 20},
                                     {4, 3},
                                     {5, 5, 1, 14},
                                     {6, 8, 1, 12},
                                     {7, 8, 1, 12},
                                     {14, 20},
                                     {16, 4, 1, 0},
                                     {28, 8, 1, 12},
                                     {42, 4, 1, 0},
                                     {48, 6, 1, 14},
                                     {53, 6, 1, 14},
                                     {62, 4, 1, 0},
                                     {73, 8},
                                     {82, 13}});
}

// Gives each test its own invoice and a small article registry published through ArchivioArticoli.
// The order in which SetUp adds the articles matters: it decides the internal codes and which of
// several matching articles is found first.
class ArticoliDocumento : public test::AmbienteTest {
 public:
  void SetUp() override {
    AmbienteTest::SetUp();
    doc.Tipo = TipoDocFattura;
    doc.Testata.REC.DAA = 2024;
    doc.Testata.REC.Listino = 1;
    // These settings are globals that tests below change, such as CodFormatoCosti and
    // TipoScontoDettaglio, so they are set again before each test.
    CodFormatoPrezzi = 12;
    CodFormatoCosti = 12;
    CodFormatoImporti = 12;
    CodFormatoPerc = 14;
    TroncaDecimaliOk = true;
    DecodificaPerDescrizioneOk = false;
    CodiciFornitoreDuplicatiOk = false;
    TipoScontoDettaglio = 1;
    // Added first, so it gets internal code 1 and wins over VITE when a description search for
    // "VITE" matches both.
    vite8 = art.Aggiungi({{1, "VITE8"},
                          {2, "8001234500011"},
                          {3, "VITE M8 ZINCATA"},
                          {4, "PZ"},
                          {5, "22"},
                          {6, "0,50"},
                          {7, "0,45"},
                          {14, "F-100|F-101"},
                          {16, "7"},
                          {28, "0,20"},
                          {48, "0,01"},
                          {53, "0,002"},
                          {62, "10"},
                          {73, "ACCIAIO"}});
    vite = art.Aggiungi({{1, "VITE"}, {3, "VITE M6"}, {5, "10"}, {6, "0,30"}, {48, "2"}});
    // Three articles share the code 123 and differ in description; the second also has a supplier
    // code. They become internal codes 3, 4 and 5, which is why code 4 leads to secondo123.
    primo123 = art.Aggiungi({{1, "123"}, {3, "DADO A"}});
    secondo123 = art.Aggiungi({{1, "123"}, {3, "DADO B"}, {14, "X9"}});
    terzo123 = art.Aggiungi({{1, "123"}, {3, "DADO C"}});
    // Field 82 gives the box a second code to be read, SC50, and field 42 the 50 pieces it stands
    // for.
    scatola = art.Aggiungi({{1, "SCAT-VITE"}, {3, "SCATOLA VITI"}, {42, "50"}, {82, "SC50"}});
    ArchivioArticoli = &art.a;
  }
  // The rows are freed and the global pointers cleared here because art and doc are members of the
  // fixture and disappear with it; a pointer left in a global would outlive its registry.
  void TearDown() override {
    doc.Righe.Libera();
    ArchivioArticoli = nullptr;
    ArchivioClienti = nullptr;
    AmbienteTest::TearDown();
  }
  // Appends a new row to the invoice and returns it so that the test can fill in more fields. The
  // node belongs to doc.Righe, which TearDown frees, so a test must not delete it.
  ARTC* Riga(const char* codice, const char* descrizione = "") {
    ARTC* nodo = new ARTC;
    nodo->REC.CodArt = QString::fromUtf8(codice);
    nodo->REC.DSCR = QString::fromUtf8(descrizione);
    AccodaRiga(doc.Righe, nodo);
    return nodo;
  }

  Documento doc;  // an invoice of 2024 on price list 1; Riga adds to its rows
  RegistroProva art = Articoli();
  ELEM* vite8 = nullptr;
  ELEM* vite = nullptr;
  ELEM* primo123 = nullptr;
  ELEM* secondo123 = nullptr;
  ELEM* terzo123 = nullptr;
  ELEM* scatola = nullptr;
};

TEST_F(ArticoliDocumento, FindByKind) {
  struct Caso {
    const char* nome;
    const char* testo;
    int tipo;
    ELEM* ArticoliDocumento::*atteso;  // null member: nothing found
  };
  // Kind 1 wants the whole code, ignoring case and outer blanks, so "VIT" finds nothing. Kinds 4
  // and 5 accept the beginning of a description or barcode, kind 3 takes a barcode or a code, and
  // kind 6 also looks inside the supplier codes separated by "|". Among equal matches the first
  // article added wins, and an unknown kind finds nothing.
  const Caso casi[] = {
      {"CodiceEsatto", "vite", 1, &ArticoliDocumento::vite},
      {"CodiceConSpazi", "  VITE8 ", 1, &ArticoliDocumento::vite8},
      {"CodiceParzialeNonTrova", "VIT", 1, nullptr},
      {"DescrizioneInizia", "VITE", 4, &ArticoliDocumento::vite8},
      {"DescrizioneM6", "vite m6", 4, &ArticoliDocumento::vite},
      {"CodiceABarre", "8001234500011", 2, &ArticoliDocumento::vite8},
      {"CodiceABarreParziale", "80012345", 5, &ArticoliDocumento::vite8},
      {"BarreOppureCodice", "VITE", 3, &ArticoliDocumento::vite},
      {"CodiceFornitoreInElenco", "f-101", 6, &ArticoliDocumento::vite8},
      {"CodiceFornitoreAltro", "X9", 6, &ArticoliDocumento::secondo123},
      {"PrimoDeiDuplicati", "123", 6, &ArticoliDocumento::primo123},
      {"TroppoLungo", "VITE8VITE8VITE8", 1, nullptr},
      {"Vuoto", "  ", 1, nullptr},
      {"TipoSconosciuto", "VITE", 9, nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A null member pointer cannot be applied to an object, so it is turned into a null element
    // before the comparison.
    ELEM* atteso = c.atteso == nullptr ? nullptr : this->*(c.atteso);
    EXPECT_EQ(CercaArticoloCodice(QString::fromUtf8(c.testo), c.tipo), atteso);
  }
  EXPECT_TRUE(CercaArticolo(QStringLiteral("VITE8")));
  EXPECT_EQ(DescrizioneArticoloCodice(QStringLiteral("VITE8")), QStringLiteral("VITE M8 ZINCATA"));
  EXPECT_EQ(SecondoCodiceArticolo(QStringLiteral("VITE8")), QStringLiteral("8001234500011"));
  EXPECT_EQ(CampoArticoloCodice(QStringLiteral("NESSUNO"), 3), QString());
  EXPECT_EQ(ElementoDaCodiceInterno(4), secondo123);
  EXPECT_EQ(ElementoDaCodiceInterno(99), nullptr);
}

TEST_F(ArticoliDocumento, ReadCodePlusSignsPickDuplicates) {
  CodiciFornitoreDuplicatiOk = true;
  struct Caso {
    const char* testo;
    ELEM* ArticoliDocumento::*atteso;
    double confezione;
  };
  // Each leading "+" skips one article with the same code: "+123" is the second and "++123" the
  // third, while "+++123" asks for a fourth that does not exist. The failing case follows the box
  // on purpose, since the pack quantity must go back from 50 to 1.
  const Caso casi[] = {{"123", &ArticoliDocumento::primo123, 1},
                       {"+123", &ArticoliDocumento::secondo123, 1},
                       {"++123", &ArticoliDocumento::terzo123, 1},
                       {"sc50", &ArticoliDocumento::scatola, 50},
                       {"+++123", nullptr, 1}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    const bool trovato = CercaArticoloLetto(QString::fromUtf8(c.testo));
    ELEM* atteso = c.atteso == nullptr ? nullptr : this->*(c.atteso);
    EXPECT_EQ(trovato, atteso != nullptr);
    EXPECT_EQ(art.a.PElemtr, atteso);
    // Counting the marks over the whole registry catches a mark left by the previous case, which
    // looking at the found article alone would miss.
    int selezionati = 0;
    for (const ELEM& e : art.elementi) selezionati += e.ValidoSel ? 1 : 0;
    EXPECT_EQ(selezionati, atteso != nullptr ? 1 : 0);
    EXPECT_EQ(QtaConfezioneLetta, c.confezione);
  }
  // Without the setting the "+" is part of the code.
  CodiciFornitoreDuplicatiOk = false;
  EXPECT_FALSE(CercaArticoloLetto(QStringLiteral("++123")));
}

TEST_F(ArticoliDocumento, EqualCodesAreListed) {
  QString elenco;
  bool multipli = false;
  EXPECT_TRUE(ElencaCodiciArticoloUguali(QStringLiteral("123"), elenco, multipli));
  EXPECT_TRUE(multipli);
  EXPECT_EQ(elenco, QStringLiteral("[123/DADO A >>>nel Cod.Art]\r\n[123/DADO B >>>nel Cod.Art]\r\n"
                                   "[123/DADO C >>>nel Cod.Art]\r\n"));
  // With a single match the function returns false although the list is filled, so the result
  // tells whether the code is ambiguous, not whether it exists. The text is also replaced, not
  // appended: nothing of the 123 list remains.
  EXPECT_FALSE(ElencaCodiciArticoloUguali(QStringLiteral("F-100"), elenco, multipli));
  EXPECT_FALSE(multipli);
  EXPECT_EQ(elenco, QStringLiteral("[VITE8/VITE M8 ZINCATA >>>nel Cod.For]\r\n"));
}

TEST_F(ArticoliDocumento, RowArticleIsFoundAndCached) {
  ARTC* perCodice = Riga("VITE");
  EXPECT_EQ(ArticoloDellaRiga(perCodice), vite);
  EXPECT_EQ(perCodice->PArtc3, vite);

  ARTC* perDescrizione = Riga("", "vite m6 brunita");
  EXPECT_EQ(ArticoloDellaRiga(perDescrizione), nullptr);
  DecodificaPerDescrizioneOk = true;
  // The remembered article is reset so that the next call has to search again under the changed
  // setting.
  perDescrizione->PArtc3 = nullptr;
  EXPECT_EQ(ArticoloDellaRiga(perDescrizione), nullptr);  // "VITE M6 BRUNITA" is longer
  // The row text must be the beginning of the article's description. "vite m" begins both "VITE M8
  // ZINCATA" and "VITE M6", and the first article added is returned.
  ARTC* descrizioneBreve = Riga("", "vite m");
  EXPECT_EQ(ArticoloDellaRiga(descrizioneBreve), vite8);

  ARTC* perFornitore = Riga("F-100");
  EXPECT_EQ(ArticoloDellaRiga(perFornitore), nullptr);  // kind 1: code only
  // The failed search just before does not stick to the row: the same row is looked up again with
  // the wider kind.
  EXPECT_EQ(ArticoloRigaDoc(perFornitore), vite8);      // kind 6: supplier codes too
}

// A row's cached article is dropped once loaded elements are freed anywhere (a registry
// reloaded after another station's change frees the list the pointer came from): the row is
// looked up again instead of reading a freed element.
TEST_F(ArticoliDocumento, RowArticleCacheIsDroppedWhenElementsAreFreed) {
  ARTC* riga = Riga("VITE");
  ASSERT_EQ(ArticoloDellaRiga(riga), vite);
  // F-100 belongs to VITE8, so the answer shows whether the remembered article or a new search was
  // used: vite means remembered, vite8 means searched.
  riga->REC.CodArt = QStringLiteral("F-100");
  EXPECT_EQ(ArticoloRigaDoc(riga), vite);  // still cached
  // Freeing the elements of an unrelated, empty archive is enough to drop the row's article. The
  // remembered pointer is therefore not tied to the list it came from, and ArticoloMemorizzato
  // returns null without searching again.
  RecArchivio ricaricato;
  LiberaElementi(&ricaricato);
  EXPECT_EQ(ArticoloMemorizzato(riga), nullptr);
  EXPECT_EQ(ArticoloRigaDoc(riga), vite8);  // looked up again
}

TEST_F(ArticoliDocumento, ArticleNotKeptInStock) {
  ELEM* noMag = art.Aggiungi({{1, "ART-NO-MAG"}, {3, "FUORI MAGAZZINO"}});
  // A row without a code but with quantity and price is given the article ART-NO-MAG, and the code
  // is written into the row. The second row has a quantity but no price, so it counts as a plain
  // note and stays without a code.
  ARTC* riga = Riga("", "Servizio di posa");
  riga->REC.QTA1 = 1;
  riga->REC.PRZ = 40;
  EXPECT_EQ(ArticoloDellaRigaNoMag(riga), noMag);
  EXPECT_EQ(riga->REC.CodArt, QStringLiteral("ART-NO-MAG"));

  ARTC* senzaPrezzo = Riga("", "Nota");
  senzaPrezzo->REC.QTA1 = 1;
  EXPECT_EQ(ArticoloDellaRigaNoMag(senzaPrezzo), nullptr);
  EXPECT_TRUE(senzaPrezzo->REC.CodArt.isEmpty());
}

TEST_F(ArticoliDocumento, RowCompletedFromArticle) {
  // The row starts with a barcode, which is replaced by the article's own code. Values already in
  // the row, here the quantity 3 and the second extra column, are kept, and empty ones are filled
  // from the registry.
  ARTC* riga = Riga("8001234500011");
  riga->REC.ColAgg2[2] = QStringLiteral("tenuto");
  riga->REC.QTA1 = 3;
  doc.Testata.REC.Listino = 2;
  CompletaRigaDaArticolo(doc, riga);
  const Rec_DettFatt2v& r = riga->REC;
  EXPECT_EQ(art.a.PElemtr, vite8);
  EXPECT_EQ(r.CodArt, QStringLiteral("VITE8"));
  EXPECT_EQ(r.DSCR, QStringLiteral("VITE M8 ZINCATA"));
  EXPECT_EQ(r.UM3, QStringLiteral("PZ"));
  EXPECT_EQ(r.ColAgg2[1], QStringLiteral("ACCIAIO"));
  EXPECT_EQ(r.ColAgg2[2], QStringLiteral("tenuto"));
  EXPECT_EQ(r.QTA1, 3);           // kept: not zero
  EXPECT_DOUBLE_EQ(r.PRZ, 0.45);  // price list 2 is field 7
  EXPECT_EQ(r.IVA3, 22);
  EXPECT_DOUBLE_EQ(r.CstUlt, 0.20);
  EXPECT_EQ(r.CodProd0, 7);

  // This row is resolved through its description although DecodificaPerDescrizioneOk is false in
  // SetUp. The code is filled in, but the description typed by the user is not replaced by
  // "SCATOLA VITI".
  ARTC* nuova = Riga("", "scatola");
  CompletaRigaDaArticolo(doc, nuova);
  EXPECT_EQ(nuova->REC.CodArt, QStringLiteral("SCAT-VITE"));
  EXPECT_EQ(nuova->REC.DSCR, QStringLiteral("scatola"));
}

TEST_F(ArticoliDocumento, PriceFieldOfPriceList) {
  struct Caso {
    int listino;
    int sconto;
    int campo;
  };
  // Lists 1 to 5 read fields 6 to 10 and list 7 reads the last cost in field 28; lists 6 and 8
  // fall back to field 6. With discount type 3 the list no longer counts, and even lists 2 and 7
  // read field 6.
  const Caso casi[] = {{1, 1, 6}, {2, 1, 7},  {3, 1, 8}, {4, 1, 9}, {5, 1, 10},
                       {6, 1, 6}, {7, 1, 28}, {8, 1, 6}, {7, 3, 6}, {2, 3, 6}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.listino << " " << c.sconto);
    doc.Testata.REC.Listino = c.listino;
    TipoScontoDettaglio = c.sconto;
    EXPECT_EQ(CampoPrezzoListino(doc), c.campo);
  }
  EXPECT_EQ(NomeListino(7, false), QStringLiteral("Costo Ultimo"));
  EXPECT_EQ(NomeListino(7, true), QStringLiteral("7"));
  EXPECT_EQ(NomeListino(0, false), QString());
  // Both arguments are changed in place: mode 3 becomes mode 1 with index 0, whereas mode 2 leaves
  // the index 4 as it was.
  int modo = 3;
  int indice = -1;
  ModoScontoDettaglio(modo, indice);
  EXPECT_EQ(modo, 1);
  EXPECT_EQ(indice, 0);
  modo = 2;
  indice = 4;
  ModoScontoDettaglio(modo, indice);
  EXPECT_EQ(modo, 2);
  EXPECT_EQ(indice, 4);
}

TEST_F(ArticoliDocumento, PromotionalPrice) {
  // Fixes the reference day at 15 June 2024, so the periods below do not depend on the clock of
  // the machine.
  DataPcOk = false;
  DataRiferimento = QDateInDateTime(QDate(2024, 6, 15));
  struct Caso {
    const char* nome;
    const char* validita;
    const char* offerta;
    bool applicata;
  };
  // Both ends of the period are included. The offer must also be above zero and below the normal
  // price of 10,00, and a validity text with just one date is not accepted.
  const Caso casi[] = {
      {"DentroPeriodo", "01/06/2024 30/06/2024", "8,00", true},
      {"PrimoGiorno", "15/06/2024 30/06/2024", "8,00", true},
      {"UltimoGiorno", "01/06/2024 15/06/2024", "8,00", true},
      {"OffertaPiuAlta", "01/06/2024 30/06/2024", "12,00", false},
      {"OffertaZero", "01/06/2024 30/06/2024", "0", false},
      {"FuoriPeriodo", "01/07/2024 31/07/2024", "8,00", false},
      {"ValiditaCorta", "01/06/2024", "8,00", false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Starts from the opposite of the expected value, so the test fails if the function does not
    // write its output argument.
    bool applicata = !c.applicata;
    const QString prezzo =
        PrezzoPromozionale(TipoDocFattura, QString::fromUtf8(c.validita), QStringLiteral("10,00"),
                           QString::fromUtf8(c.offerta), applicata);
    EXPECT_EQ(applicata, c.applicata);
    EXPECT_EQ(prezzo, c.applicata ? QString::fromUtf8(c.offerta) : QStringLiteral("10,00"));
  }
}

TEST_F(ArticoliDocumento, PricesAndFormatsFollowTheType) {
  PrezziIvaCompresaOk = true;
  CostiIvaCompresaOk = false;
  // Differs from the price format 12, so the two results below show which setting was read: sales
  // follow the price settings, purchases the cost settings.
  CodFormatoCosti = 24;
  EXPECT_TRUE(PrezziIvaInclusa(TipoDocFattura));
  EXPECT_EQ(FormatoPrezzo(TipoDocFattura), 12);
  EXPECT_FALSE(PrezziIvaInclusa(TipoDocFatturaAcquisto));
  EXPECT_EQ(FormatoPrezzo(TipoDocFatturaAcquisto), 24);
  EXPECT_EQ(EtichettaImportoIva(true), QStringLiteral("Importo iva c."));
  double valore = 122;
  // The code 222 works as a 22 percent rate: 122 / 1.22 = 100. With false the value passes through
  // unchanged, as the next call shows.
  ScorporaIvaSe(true, valore, 222);
  EXPECT_DOUBLE_EQ(valore, 100);
  ScorporaIvaSe(false, valore, 22);
  EXPECT_DOUBLE_EQ(valore, 100);

  const QString codificato = CodificaPrezzoLettere(1234.5);
  EXPECT_FALSE(codificato.contains(QRegularExpression(QStringLiteral("[0-9.]"))));
  // Two prices ten cents apart must still differ once encoded, otherwise the letters would lose
  // the decimal part.
  EXPECT_NE(codificato, CodificaPrezzoLettere(1234.6));
}

TEST_F(ArticoliDocumento, SalePriceChecks) {
  AvvisoIncongruenzeVenditaOk = true;
  PrezziIvaCompresaOk = false;
  CostiIvaCompresaOk = false;
  QString ricarico;
  // The markup is worked out on the cost: (15 - 10) / 10 gives 50,0 percent. The price is above
  // the cost, so no warning is shown.
  ControllaPrezzoRiga(TipoDocFattura, QStringLiteral("VITE8"), QStringLiteral("15,00"),
                      QStringLiteral("10,00"), ricarico, true, QString(), QString(), QString(),
                      QStringLiteral("22"));
  EXPECT_EQ(ricarico.trimmed(), QStringLiteral("50,0"));
  EXPECT_TRUE(porta().messaggi.empty());

  // Below cost: warned once for the same row values.
  for (int volta = 0; volta < 2; ++volta)
    ControllaPrezzoRiga(TipoDocFattura, QStringLiteral("VITE8"), QStringLiteral("8,00"),
                        QStringLiteral("10,00"), ricarico, true, QString(), QString(), QString(),
                        QStringLiteral("22"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral(
      "\"VITE8\" ha il Prezzo di Vendita minore del Costo di Acquisto 8,00 < 10,00")));

  porta().messaggi.clear();
  // The cost is left empty, so the below-cost check has nothing to compare and the warning comes
  // from the minimum price: 9,00 is under 9,50.
  ControllaPrezzoRiga(TipoDocFattura, QStringLiteral("VITE"), QStringLiteral("9,00"), QString(),
                      ricarico, true, QString(), QStringLiteral("9,50"), QString(),
                      QStringLiteral("22"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("\"Prezzo Minimo\"")));

  porta().messaggi.clear();
  // The row discount "10+5" is a chain: 0.90 * 0.95 = 0.855, that is 14,5 percent off, above the
  // maximum of 10.
  ControllaPrezzoRiga(TipoDocFattura, QStringLiteral("VITE"), QStringLiteral("9,10"), QString(),
                      ricarico, true, QStringLiteral("10"), QString(), QStringLiteral("10+5"),
                      QStringLiteral("22"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("\"Sconto Max\"")));

  // Purchase types are not checked.
  porta().messaggi.clear();
  ControllaPrezzoRiga(TipoDocFatturaAcquisto, QStringLiteral("X"), QStringLiteral("1,00"),
                      QStringLiteral("10,00"), ricarico, true, QString(), QString(), QString(),
                      QStringLiteral("22"));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ArticoliDocumento, StockWarningOncePerCode) {
  SegnalaGiacenzaNegativa = true;
  QtaImpegnataOk = true;
  // The first two calls name the same code and give one message. The third needs another code,
  // since VITE has already been reported, and shows that QtaImpegnataOk decides between
  // "disponibile" and "in magazzino".
  AvvisoGiacenza(doc, QStringLiteral("VITE"));
  AvvisoGiacenza(doc, QStringLiteral("VITE"));
  QtaImpegnataOk = false;
  AvvisoGiacenza(doc, QStringLiteral("VITE8"));
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.contains(QStringLiteral("Quantità NON disponibile (VITE)")));
  EXPECT_TRUE(
      porta().messaggi[1].testo.contains(QStringLiteral("Quantità NON in magazzino (VITE8)")));
  SegnalaGiacenzaNegativa = false;
  // DADO has not been reported yet, so the silence can come only from the switch and not from the
  // once-per-code rule.
  AvvisoGiacenza(doc, QStringLiteral("DADO"));
  EXPECT_EQ(porta().messaggi.size(), 2u);
}

// "Do not show again" is stored in the type file, but a type file that could not be read is
// never replaced by the defaults its failed load left in memory.
TEST_F(ArticoliDocumento, StockWarningSwitchedOffKeepsAnUnreadableTypeFile) {
  const QString file = NomeFileSysDoc(doc.Tipo);
  SegnalaGiacenzaNegativa = true;
  // Saving and then loading gives a type file that was read successfully, the state in which
  // switching off the warning may be stored.
  ASSERT_TRUE(SalvaParamDoc(file));
  ASSERT_TRUE(CaricaParamDoc(file));
  ASSERT_TRUE(SegnalaGiacenzaNegativa);
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  AvvisoGiacenza(doc, QStringLiteral("VITE"));
  EXPECT_FALSE(SegnalaGiacenzaNegativa);
  // Turned on again in memory before the reload, so the false read afterwards must come from the
  // file.
  SegnalaGiacenzaNegativa = true;
  ASSERT_TRUE(CaricaParamDoc(file));
  EXPECT_FALSE(SegnalaGiacenzaNegativa);

  // The length is passed explicitly because the text contains zero bytes, at which a plain C
  // string would end: 9 characters with the line break plus 4 binary bytes make 13.
  const QByteArray binario("Fattura\r\n\0\0\x01\x02", 13);
  ASSERT_TRUE(platform::SalvaFileIntero(file, binario));
  porta().messaggi.clear();
  SegnalaGiacenzaNegativa = true;
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  // Uses a code not reported yet, as VITE would no longer warn. The switch goes off in memory,
  // while the bytes on disk must stay identical.
  AvvisoGiacenza(doc, QStringLiteral("DADO"));
  EXPECT_FALSE(SegnalaGiacenzaNegativa);
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(file, dopo));
  EXPECT_EQ(dopo, binario);
  // The warning, then the file that cannot be read; no failed save after it.
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().testiMostrati()[1].contains(QStringLiteral("non è un file di testo")))
      << porta().testiMostrati()[1].toStdString();
}

TEST_F(ArticoliDocumento, DeferredInvoiceWarningCanBeSwitchedOff) {
  struct Caso {
    const char* nome;
    int tipo;
    int sottotipo;
    bool avviso;
  };
  // Type and subtype count together: 2 is deferred for a sales invoice and 10 for a purchase
  // invoice, but the same 2 on a delivery note gives no warning.
  const Caso casi[] = {{"Differita", TipoDocFattura, 2, true},
                       {"DifferitaAcquisto", TipoDocFatturaAcquisto, 10, true},
                       {"Immediata", TipoDocFattura, 3, false},
                       {"Ddt", TipoDocDdt, 2, false}};
  doc.Testata.REC.ALFN_FATT2 = QStringLiteral("12/A");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    AvvisoFatturaDifferitaOk = true;
    doc.Tipo = c.tipo;
    doc.Testata.REC.TipoDocForn2 = static_cast<std::uint8_t>(c.sottotipo);
    AvvisoScaricoDifferita(doc);
    ASSERT_EQ(porta().messaggi.size(), c.avviso ? 1u : 0u);
    if (c.avviso)
      EXPECT_TRUE(porta().messaggi[0].testo.contains(
          QStringLiteral("Scarico la fattura differita N. 12/A")));
  }
  doc.Tipo = TipoDocFattura;
  doc.Testata.REC.TipoDocForn2 = 2;
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  porta().messaggi.clear();
  // The first call still shows the message and, through the prepared reply, switches the setting
  // off. The second call is silent, which leaves one message in total.
  AvvisoScaricoDifferita(doc);
  EXPECT_FALSE(AvvisoFatturaDifferitaOk);
  AvvisoScaricoDifferita(doc);
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

TEST_F(ArticoliDocumento, WeightAndOtherCostsInTotals) {
  SpeseVarieConai = 1;
  ARTC* a = Riga("VITE8", "viti");
  a->REC.QTA1 = 100;
  a->REC.PRZ = 0.5;
  a->REC.IVA3 = 22;
  ARTC* b = Riga("VITE", "viti");
  b->REC.QTA1 = 10;
  b->REC.PRZ = 0.3;
  b->REC.IVA3 = 22;
  doc.Testata.REC.IVAVARIE = 22;
  CalcolaTotaliDocumento(doc);
  // A reference into the header, so the checks after the second calculation read the new totals
  // and not a copy of the first ones.
  const Rec_TestFatt2v& t = doc.Testata.REC;
  EXPECT_DOUBLE_EQ(a->Peso3, 0.01);
  // The weight is 100 * 0.01 + 10 * 2 = 21. The other costs are 100 * 0.002 = 0.2, since VITE has
  // no value in field 53, and they enter the taxable amount: 50 + 3 + 0.2 = 53.2.
  EXPECT_NEAR(t.TotalePeso, 100 * 0.01 + 10 * 2, 1e-9);
  EXPECT_NEAR(t.SPEVARIE, 100 * 0.002, 1e-9);
  EXPECT_NEAR(t.TOT_IMPONIBILE, 50 + 3 + 0.2, 1e-9);

  // The levy on the weight (mode 2) multiplies by the row weight.
  SpeseVarieConai = 2;
  CalcolaTotaliDocumento(doc);
  EXPECT_NEAR(t.SPEVARIE, 100 * 0.002 * 0.01, 1e-9);
}

// The weights read at one refresh are kept for the next; a weight changed in the registry, a
// field moved elsewhere, or the article's element freed gives the next totals the new value.
TEST_F(ArticoliDocumento, TheTotalsWeightFollowsTheArticleChangedInTheRegistry) {
  ARTC* a = Riga("VITE", "viti");
  a->REC.QTA1 = 10;
  a->REC.PRZ = 0.3;
  a->REC.IVA3 = 22;
  const Rec_TestFatt2v& t = doc.Testata.REC;
  CalcolaTotaliDocumento(doc);
  EXPECT_NEAR(t.TotalePeso, 10 * 2, 1e-9);

  // The text is changed inside the same element, so the row's article pointer stays valid. A kept
  // weight must therefore be checked against the element's content and not just its address.
  REC_254 testo;
  testo.s = TestoElemento(vite);
  ScriviCampoNum(testo, QStringLiteral("3,5"), &art.a, 48);
  ImpostaTestoElemento(vite, testo.s);
  CalcolaTotaliDocumento(doc);
  EXPECT_NEAR(t.TotalePeso, 10 * 3.5, 1e-9);
  EXPECT_DOUBLE_EQ(a->Peso3, 3.5);

  // The weight read from another field of the same element: its length changed.
  const int posizione = NumCampoAttivo(&art.a, 48);
  const std::int32_t lunghezza = art.a.DatiCampi[posizione].LunghCampo;
  // With a width of 2 the field yields only "3," of the stored "3,5", which reads as 3. The
  // element itself is untouched, so a weight kept without regard to the field layout would still
  // give 35 instead of 30.
  art.a.DatiCampi[posizione].LunghCampo = 2;
  CalcolaTotaliDocumento(doc);
  EXPECT_NEAR(t.TotalePeso, 10 * 3, 1e-9);
  art.a.DatiCampi[posizione].LunghCampo = lunghezza;
  CalcolaTotaliDocumento(doc);
  EXPECT_NEAR(t.TotalePeso, 10 * 3.5, 1e-9);
}

// A read code leaves its article alone marked: after a code found, after one not found, and
// after other elements were marked in between (a search, a selection).
TEST_F(ArticoliDocumento, AReadCodeLeavesOnlyItsArticleMarked) {
  // Collects the marked elements in registry order, so one comparison checks both that the right
  // article is marked and that no other is.
  const auto marcati = [&] {
    std::vector<const ELEM*> v;
    for (const ELEM& e : art.elementi)
      if (e.ValidoSel) v.push_back(&e);
    return v;
  };
  using Marcati = std::vector<const ELEM*>;
  ASSERT_TRUE(CercaArticoloLetto(QStringLiteral("vite")));
  EXPECT_EQ(marcati(), Marcati{vite});
  ASSERT_TRUE(CercaArticoloLetto(QStringLiteral("VITE8")));
  EXPECT_EQ(marcati(), Marcati{vite8});
  // These marks are set outside the code search, so it is not enough for it to clear the article
  // it marked last time.
  vite->ValidoSel = true;
  terzo123->ValidoSel = true;
  ASSERT_TRUE(CercaArticoloLetto(QStringLiteral("sc50")));
  EXPECT_EQ(marcati(), Marcati{scatola});
  EXPECT_FALSE(CercaArticoloLetto(QStringLiteral("NESSUNO")));
  EXPECT_EQ(marcati(), Marcati{});
  ImpostaSelezioneTutti(art.a.PE, true);
  EXPECT_FALSE(CercaArticoloLetto(QStringLiteral("NESSUNO")));
  EXPECT_EQ(marcati(), Marcati{});
  ASSERT_TRUE(CercaArticoloLetto(QStringLiteral("vite")));
  EXPECT_EQ(marcati(), Marcati{vite});
}

// Checks that the committed quantity in field 47 follows customer orders up and down, in memory
// and in the archive file alike. It uses a registry of its own with a real file behind it, because
// the update is written to disk.
TEST_F(ArticoliDocumento, CommittedQuantitiesOfOrders) {
  ModoRete = false;
  DirArchivi = DirDati;
  RegistroProva magazzino(AArticoli78, {{1, 10}, {47, 8, 1, 14}});
  magazzino.a.NOME_ARCH7 = QStringLiteral("ARTICOLI");
  ELEM* conNumero = magazzino.Aggiungi({{1, "A1"}, {47, "5"}});
  ELEM* senzaNumero = magazzino.Aggiungi({{1, "B1"}, {47, "abc"}});
  CREA_ARC_REC2(&magazzino.a, magazzino.a.NOME_ARCH7, 0, true);
  for (ELEM& e : magazzino.elementi) {
    std::int32_t codice = e.CodiceInt;
    // NUM_REC ties the element in memory to its record in the file; the reads below and the
    // comparison of memory with file rely on it.
    e.NUM_REC = SalvaNuovaAnagrafica(&magazzino.a, TestoElemento(&e), codice);
  }
  ArchivioArticoli = &magazzino.a;
  QtaImpegnataOk = true;
  // The A1 row takes the field from 5 to 8. The B1 row meets "abc", which is left as it is, and
  // the note has no code and so no article to update.
  Riga("A1")->REC.QTA1 = 3;
  Riga("B1")->REC.QTA1 = 2;
  Riga("", "nota")->REC.QTA1 = 1;
  auto impegnato = [&](ELEM* e) {
    QString testo;
    EXPECT_TRUE(ApriArchivio(&magazzino.a, true, true));
    LeggiAnagrafica(&magazzino.a, e->NUM_REC, testo);
    ChiudiArchivio(&magazzino.a);
    EXPECT_EQ(testo, TestoElemento(e));  // memory and file agree
    return LeggiCampoElementoNumPulito(&magazzino.a, e, 47);
  };

  doc.Tipo = TipoDocOrdineCliente;
  EXPECT_TRUE(GestioneImpegnatoAttiva(doc.Tipo));
  EXPECT_EQ(IncrementaImpegnato(doc), 1);  // only the article whose field holds a number
  EXPECT_EQ(impegnato(conNumero), QStringLiteral("8"));
  EXPECT_EQ(impegnato(senzaNumero), QStringLiteral("abc"));
  EXPECT_EQ(DecrementaImpegnato(doc), 1);
  EXPECT_EQ(impegnato(conNumero), QStringLiteral("5"));

  // Supplier orders use field 49, which this registry lacks; other types do nothing.
  doc.Tipo = TipoDocOrdineFornitore;
  EXPECT_FALSE(GestioneImpegnatoAttiva(doc.Tipo));
  // The results differ on purpose: 0 means an order type for which no article was updated, -1 a
  // type that does not handle committed quantities.
  EXPECT_EQ(IncrementaImpegnato(doc), 0);
  doc.Tipo = TipoDocFattura;
  EXPECT_EQ(DecrementaImpegnato(doc), -1);
  EXPECT_EQ(impegnato(conNumero), QStringLiteral("5"));

  // Another order, whose own rows and type count whatever the invoice beside it holds.
  Documento ordine;
  // The order has its own row of 4 pieces, so A1 goes from 5 to 9 and back. Using the invoice's
  // type would change nothing, and using its rows would give 8.
  ordine.Tipo = TipoDocOrdineCliente;
  Rec_DettFatt2v riga;
  riga.CodArt = QStringLiteral("A1");
  riga.QTA1 = 4;
  ordine.Righe.Accoda(riga);
  EXPECT_EQ(IncrementaImpegnato(ordine), 1);
  EXPECT_EQ(impegnato(conNumero), QStringLiteral("9"));
  EXPECT_EQ(DecrementaImpegnato(ordine), 1);
  EXPECT_EQ(impegnato(conNumero), QStringLiteral("5"));
  EXPECT_EQ(doc.Tipo, TipoDocFattura);
}

// Another station deleted an article while this one still lists it: an order that names it
// leaves the deleted record as it is (deleted, its committed quantity unchanged) and does not
// count it, and the next article is updated as usual.
TEST_F(ArticoliDocumento, AnArticleDeletedByAnotherStationIsNotBroughtBackByAnOrder) {
  ModoRete = false;
  DirArchivi = DirDati;
  RegistroProva magazzino(AArticoli78, {{1, 10}, {47, 8, 1, 14}});
  magazzino.a.NOME_ARCH7 = QStringLiteral("ARTICOLI");
  ELEM* cancellato = magazzino.Aggiungi({{1, "A1"}, {47, "5"}});
  ELEM* vivo = magazzino.Aggiungi({{1, "B1"}, {47, "7"}});
  CREA_ARC_REC2(&magazzino.a, magazzino.a.NOME_ARCH7, 0, true);
  for (ELEM& e : magazzino.elementi) {
    std::int32_t codice = e.CodiceInt;
    e.NUM_REC = SalvaNuovaAnagrafica(&magazzino.a, TestoElemento(&e), codice);
  }
  ArchivioArticoli = &magazzino.a;
  // The other station's deletion: the record marked deleted, this station's list unchanged.
  ASSERT_TRUE(ApriArchivio(&magazzino.a, true, false));
  ASSERT_TRUE(CancellaAnagrafica(&magazzino.a, cancellato->NUM_REC));
  ChiudiArchivio(&magazzino.a);
  Riga("A1")->REC.QTA1 = 3;
  Riga("B1")->REC.QTA1 = 2;
  // Reads status and field 47 straight from the file, because the list in memory still shows the
  // deleted article as if nothing had happened.
  const auto registrato = [&](ELEM* e) {
    std::int32_t codice = 0;
    char stato = 0;
    QString testo;
    EXPECT_TRUE(ApriArchivio(&magazzino.a, true, true));
    EXPECT_TRUE(LeggiRecordArchivio(&magazzino.a, e->NUM_REC, codice, stato, testo));
    ChiudiArchivio(&magazzino.a);
    return std::make_pair(stato, LeggiCampoNumPulito(&magazzino.a, REC_254{testo}, 47));
  };

  doc.Tipo = TipoDocOrdineCliente;
  // Only B1 is counted: its quantity goes from 7 to 9, while the record of A1 keeps its deleted
  // status and the 5 it had.
  EXPECT_EQ(IncrementaImpegnato(doc), 1);
  EXPECT_EQ(registrato(cancellato), std::make_pair(StatoRecordCancellato, QStringLiteral("5")));
  EXPECT_EQ(registrato(vivo), std::make_pair(StatoRecordValido, QStringLiteral("9")));
}

// --- Counterparts.

class ControparteDocumento : public test::AmbienteTest {
 protected:
  // Rossi gets internal code 1 and Bianchi 2, the numbers the tests search for and expect in the
  // header. The key is reset so that a code found there was written by the search.
  void SetUp() override {
    AmbienteTest::SetUp();
    doc.Tipo = TipoDocFattura;
    doc.Chiave = FILEKEY_TESTFATT2f{};
    rossi = clienti.Aggiungi({{1, "ROSSI SRL"}});
    bianchi = clienti.Aggiungi({{1, "Bianchi Spa"}});
    ArchivioClienti = &clienti.a;
  }
  void TearDown() override {
    ArchivioClienti = nullptr;
    AmbienteTest::TearDown();
  }
  Documento doc;  // an invoice whose counterpart is looked for
  RegistroProva clienti{AClienti7, {{1, 30}, {2, 30}}};
  ELEM* rossi = nullptr;
  ELEM* bianchi = nullptr;
};

TEST_F(ControparteDocumento, FoundByCodeThenByName) {
  CercaAnagraficaDoc(doc, &clienti.a, 2, true);
  EXPECT_EQ(clienti.a.PElemtr, bianchi);
  EXPECT_EQ(doc.Testata.REC.NOMECLIFATT, 0);  // found by code: nothing rewritten

  doc.Testata.REC.DestFattNom1 = QStringLiteral(" bianchi spa ");
  // No element has code 77, so the name in the header decides, ignoring case and outer blanks. The
  // code found is written to both header and key, which have to agree.
  CercaAnagraficaDoc(doc, &clienti.a, 77, true);
  EXPECT_EQ(clienti.a.PElemtr, bianchi);
  EXPECT_EQ(doc.Testata.REC.NOMECLIFATT, 2);
  EXPECT_EQ(doc.Chiave.REC.NOMECLIFATT, 2);

  // With false the name is not tried, even though it would match: the current element is cleared
  // and no question is asked.
  CercaAnagraficaDoc(doc, &clienti.a, 77, false);
  EXPECT_EQ(clienti.a.PElemtr, nullptr);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ControparteDocumento, NotFoundAsksToSearch) {
  doc.Testata.REC.DestFattNom1 = QStringLiteral("Verdi");
  doc.Testata.REC.DestFattNom2 = QStringLiteral("Mario");
  doc.Testata.REC.NOMECLIFATT = 77;
  // The reply has to be ready before the call that asks the question. After it, no element is
  // selected and the header keeps its code 77.
  porta().Rispondi(2);
  CercaAnagraficaDoc(doc, &clienti.a, 77, true);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Destinatario (Verdi Mario) non trovato. Ricercare")));
  EXPECT_EQ(clienti.a.PElemtr, nullptr);
  EXPECT_EQ(doc.Testata.REC.NOMECLIFATT, 77);

  // The code of a counter sale never asks.
  porta().messaggi.clear();
  // The header still holds the unknown name Verdi Mario, so the silence is due to the code alone.
  CercaAnagraficaDoc(doc, &clienti.a, 9999993, true);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ControparteDocumento, BlankNameDoesNotMatchABlankRecord) {
  // This record has an empty name in field 1, just like the header's. Two empty names must not
  // count as equal, or the document would be tied to an unrelated record.
  clienti.Aggiungi({{2, "senza nome"}});
  porta().Rispondi(2);
  CercaAnagraficaDoc(doc, &clienti.a, 77, true);
  EXPECT_EQ(clienti.a.PElemtr, nullptr);
  EXPECT_EQ(doc.Testata.REC.NOMECLIFATT, 0);
}

TEST_F(ControparteDocumento, MissingOrEmptyRegistry) {
  // A null registry and one without elements are both accepted and reported with different texts;
  // the messages add up, hence the two expected.
  CercaAnagraficaDoc(doc, nullptr, 1, true);
  RegistroProva vuoto(AClienti7, {{1, 30}});
  CercaAnagraficaDoc(doc, &vuoto.a, 1, true);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Archivio inesistente")));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("Archivio vuoto")));
}

}  // namespace
}  // namespace qo
