/*
 * Exercises the document store's lists, text filters, titles and file names against small archives
 * written to a test environment. The list tests write headers, keys and rows, collect nodes into
 * the fixture's linked list, then compare list order or hand the list on to the row loader. The
 * text filter is checked twice: as part of the list walk, against a header-by-header reference,
 * and on one header held in memory. The remaining tests compare names, titles and parsed
 * references with literal texts. Much of the code under test reads global settings, so the fixture
 * resets those before each test, and a test that needs another value sets it itself.
 */
#include "documents/store/document_lists.h"

#include "documents/document_book_helpers.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_store_services.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "support/test_environment.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace qo {
namespace {

// Shared base of the list, filter and naming tests. It owns the nodes hanging from lista; tests
// fill the list through Carica or CaricaElencoDocumenti and read it through Contenuto. Since
// expected names assume unconfigured titles and one series per type, a new global that influences
// a name should be reset in SetUp too.
class ElenchiDocTest : public test::AmbienteTest {
 protected:
  // The base environment is set up first, and the settings are then overwritten on top of it, so
  // the values below are the ones each test starts from.
  void SetUp() override {
    test::AmbienteTest::SetUp();
    ModoRete = false;
    // An empty series string asks the list for the type's current series, so series A (index 0) is
    // made current here; otherwise Carica(QString(), ...) would depend on what ran before.
    ImpostaBollettario(TipoDocFattura, 0);
    NumeroAlfanumerico = false;
    // A configured title replaces the built-in name: with TitoloFatture at "Parcelle",
    // NomeTipoDoc(1) no longer gives "Fatture". Clearing the titles, along with the PDF prefix and
    // the custom PDF pattern, makes the default texts predictable.
    for (QString* titolo :
         {&TitoloFatture, &TitoloFattureAcquisti, &TitoloDdT, &TitoloDdtAcquisti, &TitoloOrdini,
          &TitoloOrdiniFornitori, &TitoloPreventivi, &PrefissoPdfExport, &NomePdfPers})
      titolo->clear();
    // The additional question names decide how many answers count as in use, so a leftover name
    // would change NumDomandeAggiuntive.
    for (QString& domanda : NomeDatoAggiuntivo) domanda.clear();
    DatiFiscaliInRegistrazioniOk = false;
    NomeFilePdfSenzaSpaziOk = false;
    DatoAggNomePdfOk = false;
    NomePdfPersOk = false;
    TabelleRisposteComuniOk = false;
    for (int& n : NumBollettari) n = 1;
  }
  // Frees the nodes the last collection left, before the base environment goes away. A test that
  // has already freed the list arrives here with a null pointer.
  void TearDown() override {
    LiberaLista(lista);
    test::AmbienteTest::TearDown();
  }

  // Builds a row with just an article code and a quantity; the other fields keep their defaults.
  // The code goes through Latin-1, so it should stay within that character set.
  static Rec_DettFatt2v Riga(const char* codice, double quantita) {
    Rec_DettFatt2v r;
    r.CodArt = QString::fromLatin1(codice);
    r.QTA1 = quantita;
    return r;
  }
  // The store of a type (the invoices unless given), year and series (letter index).
  static qo::Documento Archivio(int anno, int serie, int tipo = TipoDocFattura) {
    qo::Documento archivio;
    archivio.Tipo = tipo;
    archivio.Anno = anno;
    archivio.Bollettario = serie;
    return archivio;
  }
  // Writes document n of the given year and series (letter index) for counterpart codice, in
  // the store of tipoArchivio.
  void Documento(int anno, int serie, int n, int codice, int giorno, std::uint8_t stampato = 0,
                 bool notaCredito = false, const std::vector<Rec_DettFatt2v>& righe = {}) {
    // The counterpart code goes into both the header and the key, keeping the two in agreement.
    // The date is fixed to March of the given year, so giorno alone orders documents within a
    // year.
    Rec_TestFatt2v t;
    t.NOMECLIFATT = codice;
    t.NotaCreditoOk = notaCredito;
    test::ScriviDocumentoLibro(
        Archivio(anno, serie, tipoArchivio), n,
        test::ChiaveInUso(codice, n, CodificaData31(giorno, 3, anno), stampato), t, righe);
  }
  // (year, series, number) of every listed node, in list order.
  std::vector<std::tuple<int, int, int>> Contenuto() const {
    std::vector<std::tuple<int, int, int>> v;
    for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ)
      v.emplace_back(e->Anno, e->Bollettario, e->NumDoc);
    return v;
  }
  // Collects invoices of 2022 to 2024 into lista, replacing its earlier content: the true after
  // serie is the clearing flag. The defaults filter nothing, with 0 to 99999999 as an open date
  // range. Other types, other years or a collection without clearing need a direct call to
  // CaricaElencoDocumenti.
  void Carica(const QString& serie, int primoRec, int ultimoRec, int codice = 0, int stampato = 0,
              int bit3 = 0, int primaData = 0, int ultimaData = 99999999,
              bool noteCredito = false) {
    CaricaElencoDocumenti(TipoDocFattura, lista, primoRec, ultimoRec, serie, true, noteCredito,
                          codice, 2022, 2024, 0, 0, stampato, 0, 0, bit3, 0, primaData, ultimaData);
  }

  // Head of the collected list, null when empty. The fixture owns the nodes, and the loaders
  // receive this pointer by reference, or at least change it in place, so it has to start as null.
  ElemElencoDoc* lista = nullptr;
  int tipoArchivio = TipoDocFattura;  // the store Documento writes to
};

using Rif = std::tuple<int, int, int>;

// Covers the order of the list and the record range. Years and series are walked upwards, and each
// archive's nodes go in front of those already collected, while numbers inside an archive keep
// ascending. The result therefore starts with the latest year and the last series.
TEST_F(ElenchiDocTest, ElencoSuAnniESerie) {
  Documento(2023, 0, 1, 5, 1);
  Documento(2023, 0, 2, 6, 2);
  Documento(2023, 0, 3, 5, 3);
  Documento(2024, 0, 1, 5, 4);
  Documento(2024, 0, 2, 6, 5);
  Documento(2024, 1, 1, 5, 6);
  // A key in state 'A' with no header written for it. Number 3 of 2024 must stay out of the lists
  // below, even though its record lies inside the requested range.
  FILEKEY_TESTFATT2f annullata = test::ChiaveInUso(5, 3, CodificaData31(7, 3, 2024));
  annullata.STATO1 = 'A';
  test::ScriviChiaveLibro(Archivio(2024, 0), 3, annullata);

  // 2022 has no KEY file; the last record beyond the files is reduced to their end.
  Carica(QString(), 1, 999);
  // 2024 comes first because it was walked last, yet 1 precedes 2 inside it. Series B's document
  // is missing because the empty series string covers the current series alone.
  EXPECT_EQ(
      Contenuto(),
      (std::vector<Rif>{{2024, 0, 1}, {2024, 0, 2}, {2023, 0, 1}, {2023, 0, 2}, {2023, 0, 3}}));
  EXPECT_EQ(ContaElemElenco(lista), 5);

  // Series letters are accepted in lower case. The record range applies to each archive
  // separately: 2 to 2 picks number 2 from series A of both years, and nothing from series B of
  // 2024, which holds one document.
  Carica(QStringLiteral("ab"), 2, 2);
  EXPECT_EQ(Contenuto(), (std::vector<Rif>{{2024, 0, 2}, {2023, 0, 2}}));
  // A first record of 0 gives the same start as 1, so no extra node appears for it. For 2024,
  // series B stands ahead of A since it is walked after it.
  Carica(QStringLiteral("AB"), 0, 999);
  EXPECT_EQ(
      Contenuto(),
      (std::vector<Rif>{
          {2024, 1, 1}, {2024, 0, 1}, {2024, 0, 2}, {2023, 0, 1}, {2023, 0, 2}, {2023, 0, 3}}));
  EXPECT_EQ(BollettarioCorrente(TipoDocFattura), 0);  // the list makes no series current

  // Without clearing, a second collection goes in front of the first.
  ImpostaBollettario(TipoDocFattura, 1);
  CaricaElencoDocumenti(TipoDocFattura, lista, 1, 1, QString(), false, false, 0, 2024, 2024, 0, 0,
                        0, 0, 0, 0, 0, 0, 99999999);
  // Six nodes from the "AB" collection plus the single document of 2024, series B, which is now
  // the current series. The clearing flag is false here, so the six stay in the list.
  EXPECT_EQ(ContaElemElenco(lista), 7);
  LiberaLista(lista);
  // Freeing must also reset the caller's pointer; TearDown frees the same pointer again and
  // depends on not finding a stale address there.
  EXPECT_EQ(lista, nullptr);
}

// The editor's form of the list, on the current document's type: the last year and series
// walked become the current ones, as the editor expects after a list.
TEST_F(ElenchiDocTest, ElencoDelDocumentoCorrenteLasciaCorrentiAnnoESerieUltimi) {
  Documento(2023, 0, 1, 5, 1);
  Documento(2024, 0, 1, 5, 4);
  Documento(2024, 1, 1, 5, 6);
  TipoDocAttivo = TipoDocFattura;
  // 2020 lies outside the walked range, so finding 2024 afterwards proves that the walk itself
  // moved the current year.
  AnnoDocAttivo = 2020;
  ImpostaBollettario(0);
  CaricaElencoDocumenti(lista, 1, 999, QString(), true, false, 0, 2022, 2024, 0, 0, 0, 0, 0, 0, 0,
                        0, 99999999);
  // With no series letters the walk stays in series A, so the document in series B is not listed
  // and the current series remains 0.
  EXPECT_EQ(Contenuto(), (std::vector<Rif>{{2024, 0, 1}, {2023, 0, 1}}));
  EXPECT_EQ(BollettarioCorrente(), 0);
  EXPECT_EQ(AnnoDocAttivo, 2024);
  CaricaElencoDocumenti(lista, 0, 999, QStringLiteral("AB"), true, false, 0, 2022, 2024, 0, 0, 0, 0,
                        0, 0, 0, 0, 99999999);
  EXPECT_EQ(Contenuto(), (std::vector<Rif>{{2024, 1, 1}, {2024, 0, 1}, {2023, 0, 1}}));
  // "AB" ends on B, so index 1 is left current. Code that runs after this form of the call cannot
  // count on the earlier series still being selected.
  EXPECT_EQ(BollettarioCorrente(), 1);
}

// Covers the filters answered by the key: counterpart, output state and date. Three documents on
// 1, 10 and 20 March carry the states 0, 1 and 5, so each case has a distinct expected set.
TEST_F(ElenchiDocTest, FiltriDelleChiavi) {
  Documento(2024, 0, 1, 5, 1, 0);
  Documento(2024, 0, 2, 6, 10, 1);      // printed
  Documento(2024, 0, 3, 5, 20, 1 | 4);  // printed and e-mailed
  // For stampato and bit3, 0 means no condition, 1 asks for the mark to be set and 2 for it to be
  // unset. They test different bits of the key's state: bit 1 for printed, bit 4 for e-mailed.
  // Document 3 holds 1 | 4 = 5 and so satisfies both positive forms.
  struct Caso {
    const char* nome;
    int codice, stampato, bit3, primaData, ultimaData;
    std::vector<int> numeri;
  };
  // Date codes are integers that grow with the date, which lets a range be compared directly. Both
  // ends are included: d10 to d20 takes documents 2 and 3, while an upper end of d10 - 1 leaves
  // just document 1.
  const int d10 = CodificaData31(10, 3, 2024);
  const int d20 = CodificaData31(20, 3, 2024);
  const Caso casi[] = {
      {"nessun filtro", 0, 0, 0, 0, 99999999, {1, 2, 3}},
      {"controparte", 5, 0, 0, 0, 99999999, {1, 3}},
      {"stampati", 0, 1, 0, 0, 99999999, {2, 3}},
      {"non stampati", 0, 2, 0, 0, 99999999, {1}},
      {"inviati per e-mail", 0, 0, 1, 0, 99999999, {3}},
      {"non inviati per e-mail", 0, 0, 2, 0, 99999999, {1, 2}},
      {"date incluse agli estremi", 0, 0, 0, d10, d20, {2, 3}},
      {"date prima del primo", 0, 0, 0, 0, d10 - 1, {1}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Carica(QString(), 0, 999, c.codice, c.stampato, c.bit3, c.primaData, c.ultimaData);
    std::vector<int> numeri;
    for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ) numeri.push_back(e->NumDoc);
    EXPECT_EQ(numeri, c.numeri);
  }
}

// Covers the step from listed documents to their rows, including the sign of credit notes and a
// document that has no rows.
TEST_F(ElenchiDocTest, RigheDeiDocumentiElencati) {
  Documento(2023, 0, 1, 5, 1, 0, false, {Riga("A", 2), Riga("B", 3)});
  Documento(2024, 0, 1, 5, 1, 0, true, {Riga("C", 4)});  // credit note
  Documento(2024, 0, 2, 5, 1, 0, false, {});
  // The final true asks for credit notes to be marked on the nodes, which the checks on
  // NotaCredito below depend on.
  Carica(QString(), 0, 999, 0, 0, 0, 0, 99999999, true);
  ASSERT_EQ(ContaElemElenco(lista), 3);
  // The head is number 1 of 2024, the credit note, because the later year stands first; its
  // successor is number 2, an ordinary invoice.
  EXPECT_TRUE(lista->NotaCredito);
  EXPECT_TRUE(lista->Vendita);
  EXPECT_FALSE(lista->Succ->NotaCredito);

  RigheDocumento lette;
  CaricaRigheElenco(lette, TipoDocFattura, lista, 2023, 2024, QString());
  std::vector<std::tuple<QString, double, int, int>> righe;
  // Each row carries the year and number of its document in ecAnno and ecNdoc. Importo3 must
  // repeat that number and Peso3 must start at zero.
  for (const ARTC* r = lette.Testa; r != nullptr; r = r->Pasucc) {
    EXPECT_EQ(r->Peso3, 0.0);
    EXPECT_EQ(r->Importo3, r->ecNdoc);
    righe.emplace_back(r->REC.CodArt, r->REC.QTA1, r->ecAnno, r->ecNdoc);
  }
  // Rows come out from the earliest year on, the opposite of the list, which starts with 2024. The
  // credit note's quantity 4 is turned into -4, so sums over the rows subtract it. Document 2 of
  // 2024 adds nothing.
  EXPECT_EQ(righe, (std::vector<std::tuple<QString, double, int, int>>{
                       {QStringLiteral("A"), 2, 2023, 1},
                       {QStringLiteral("B"), 3, 2023, 1},
                       {QStringLiteral("C"), -4, 2024, 1}}));
}

// The list and its rows of a type given: two types handed in one after the other while the
// current document is of a third type, year, series and header; neither walk reads or changes
// them.
TEST_F(ElenchiDocTest, ElencoDiUnTipoDatoSenzaDocumentoCorrente) {
  Documento(2024, 0, 1, 5, 1, 0, false, {Riga("F1", 1)});
  Documento(2024, 1, 2, 6, 2, 0, true, {Riga("F2", 2)});  // credit note, series B
  // From here on Documento writes to the delivery note store, so the numbers 7 and 8 exist for
  // that type and not among the invoices.
  tipoArchivio = TipoDocDdt;
  Documento(2023, 0, 7, 5, 3, 0, false, {Riga("D7", 3)});
  Documento(2024, 0, 8, 6, 4, 0, false, {Riga("D8", 4)});
  // The editor's current document, an order of 2020, series C, with a header of its own: set
  // only to check that neither walk reads or changes it.
  TipoDocAttivo = TipoDocOrdineCliente;
  AnnoDocAttivo = 2020;
  ImpostaBollettario(2);
  NumDocAttivo = 44;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Corrente");
  // Run after the walks to check the globals of the current document. It needs no capture because
  // it reads globals, and RigheDocAttivo being null shows that no rows were loaded into the
  // current document on the way.
  const auto correnteIntatto = [] {
    EXPECT_EQ(TipoDocAttivo, TipoDocOrdineCliente);
    EXPECT_EQ(AnnoDocAttivo, 2020);
    EXPECT_EQ(BollettarioCorrente(), 2);
    EXPECT_EQ(NumDocAttivo, 44);
    EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Corrente"));
    EXPECT_EQ(RigheDocAttivo, nullptr);
  };

  // Invoices of both series, with a text filter that reads the headers (no header written
  // here has a name; the current header has one).
  FiltroTestataDoc filtro;
  // Asks for headers whose field 1, the first name, is empty. Both written headers match, whereas
  // the current header holds "Corrente": testing that one by mistake would give an empty list.
  filtro.filtro = QStringLiteral("< CAMPO VUOTO >");
  filtro.numeriCampo = 1;
  CaricaElencoDocumenti(TipoDocFattura, lista, 0, 999, QStringLiteral("AB"), true, true, 0, 2023,
                        2024, 0, 0, 0, 0, 0, 0, 0, 0, 99999999, &filtro);
  EXPECT_EQ(Contenuto(), (std::vector<Rif>{{2024, 1, 2}, {2024, 0, 1}}));
  EXPECT_TRUE(lista->NotaCredito);
  EXPECT_TRUE(lista->Vendita);
  correnteIntatto();
  RigheDocumento righe;
  CaricaRigheElenco(righe, TipoDocFattura, lista, 2023, 2024, QStringLiteral("AB"));
  std::vector<std::pair<QString, double>> lette;
  for (const ARTC& r : righe) lette.emplace_back(r.REC.CodArt, r.REC.QTA1);
  // The rows follow series A then B, although the list itself starts with B. F2 belongs to the
  // credit note, so its 2 becomes -2.
  EXPECT_EQ(lette, (std::vector<std::pair<QString, double>>{{QStringLiteral("F1"), 1},
                                                             {QStringLiteral("F2"), -2}}));
  correnteIntatto();

  // Delivery notes of the type's current series (A), over two years.
  CaricaElencoDocumenti(TipoDocDdt, lista, 0, 999, QString(), true, false, 0, 2023, 2024, 0, 0, 0,
                        0, 0, 0, 0, 0, 99999999);
  EXPECT_EQ(Contenuto(), (std::vector<Rif>{{2024, 0, 8}, {2023, 0, 7}}));
  // The same row container is used again. Getting just D7 and D8 back shows that the loader
  // discards the invoice rows it held, so callers need not empty it first.
  CaricaRigheElenco(righe, TipoDocDdt, lista, 2023, 2024, QString());
  lette.clear();
  for (const ARTC& r : righe) lette.emplace_back(r.REC.CodArt, r.REC.QTA1);
  EXPECT_EQ(lette, (std::vector<std::pair<QString, double>>{{QStringLiteral("D7"), 3},
                                                             {QStringLiteral("D8"), 4}}));
  correnteIntatto();
}

// Checks that the row loader ends on a chain that loops. Without a stop it would keep appending
// the same two rows forever.
TEST_F(ElenchiDocTest, CatenaDiRigheCheRitornaSuSeStessaFinisce) {
  Documento(2024, 0, 1, 5, 1, 0, false, {Riga("A", 1), Riga("B", 1)});
  // The second row's link points back to the first: the chain loops.
  const qo::Documento archivio = Archivio(2024, 0);
  platform::FileDati dtt;
  ASSERT_TRUE(dtt.Apri(NomeFileDoc(archivio, QStringLiteral("DTT"), false),
                       platform::FileDati::Modo::LetturaScrittura));
  // Row records count from 0, so record 1 is row B. Reading it, changing its link alone and
  // writing it back keeps its other contents as stored.
  FileRec_DettFatt2v seconda;
  ASSERT_TRUE(LeggiDettaglioDoc(dtt, 1, NomeFileStringheDoc(archivio, false), seconda));
  seconda.NREC_SUCC = 0;
  ASSERT_TRUE(ScriviDettaglioRec(dtt, 1, seconda, NomeFileStringheDoc(archivio, false)));
  // The handle is closed before the loaders go to the same store for the list and the rows.
  dtt.Chiudi();

  Carica(QString(), 0, 999);
  RigheDocumento righe;
  CaricaRigheElenco(righe, TipoDocFattura, lista, 2024, 2024, QString());
  // Each row is taken once: A, then B, and then the link back to record 0 ends the walk.
  EXPECT_EQ(righe.Conta(), 2);
}

// The list with a text filter, in one pass over the headers, lists exactly the documents
// whose header, read whole, VerificaFiltroDoc accepts: texts at the
// start of the header and past its record (in the strings file), answers, the electronic
// invoice fields behind the marker, users, the state, negations, two conditions, every
// field, and a key whose header lies past the end of its file.
TEST_F(ElenchiDocTest, ElencoConFiltroDiTestoComeTestataPerTestata) {
  const qo::Documento archivio = Archivio(2024, 0);
  // The values follow from n modulo small numbers, so each filter picks a set that can be worked
  // out by hand. Odd n are named "Rossi Mario n", even n "Bianchi Spa"; every third document is in
  // Milano; every fourth is a credit note.
  for (int n = 1; n <= 12; ++n) {
    Rec_TestFatt2v t;
    t.NOMECLIFATT = n % 3;
    t.NotaCreditoOk = n % 4 == 0;
    t.DestFattNom1 =
        n % 2 ? QStringLiteral("Rossi Mario %1").arg(n) : QStringLiteral("Bianchi Spa");
    t.DestFattCit = n % 3 ? QStringLiteral("Torino") : QStringLiteral("Milano");
    t.DestFattNom2 = QStringLiteral("Ufficio");  // after the name in the packed text
    t.DestMercCit = QStringLiteral("Genova");
    t.PartitaIva = n == 5 ? QString() : QStringLiteral("0123456789%1").arg(n % 10);
    // Answer i is filter field 14 + i, so index 2 is field 16. Documents 5 and 10 hold the urgent
    // text; 10 also has its answers pushed into the strings file by the long texts below.
    t.RISPOSTE3[2] = n % 5 == 0 ? QStringLiteral("Consegna urgente") : QStringLiteral("normale");
    t.nf_Xml = QStringLiteral("IT0123_%1.xml").arg(n);
    // The parts are separated by bars: the third is read as field 54 and the fourth as field 55.
    // For n = 7 they are "TD01" and "FT-7". Since a plain match accepts a fragment, "FT-1" finds
    // 1, 10, 11 and 12.
    t.sDati_SdI = QStringLiteral("x|TF|TD0%1|FT-%2|2024-03-01|C1|y|z|file.xml|3|2024-03-02")
                      .arg(n % 3)
                      .arg(n);
    t.NumUtenteIns5 = static_cast<std::uint8_t>(NumUtenteAmministratore);
    // Document 11 gets a three-digit state, so that "23" can be matched as a fragment of "123" and
    // an exact "2" can be told apart from it.
    t.StatoFE = static_cast<std::uint8_t>(n == 11 ? 123 : n % 4);
    t.Tp_0no_1PA_2B2B = static_cast<std::uint8_t>(n % 3);
    // Due dates stored for some, a payment code without due dates for others, and document
    // names that give the sub-type letters.
    if (n % 3 == 1) t.sScadDoc = QStringLiteral("1|0%1/04/2024|100,00|").arg(n);
    if (n % 3 == 2) t.COPASC9 = 400;
    const char* nomi[] = {"Fattura", "Parcella", "Ricevuta  Fiscale", "autofattura",
                          "Nota di addebito"};
    // The name follows n % 5, but a credit note wins over it. Number 12 is named "Ricevuta
    // Fiscale" and is still an N because 12 % 4 is 0, which leaves 2 and 7 as the R documents.
    t.NomeDoc = QString::fromLatin1(nomi[n % 5]);
    t.TipoDocForn2 = static_cast<std::uint8_t>(n == 10 ? 10 : 0);
    // Stored bytes from 0x80 on, upper-cased as characters, and words across the first two
    // slices of the packed text (a slice holds 254 bytes; this field starts at byte 16).
    if (n == 3) t.DestFattInd = QString(230, QLatin1Char('a')) + QStringLiteral(" strada èlite");
    // The matching filter is written "ÿacht škoda", so the comparison must ignore case for
    // characters beyond ASCII as well.
    if (n == 6) t.DestMercInd = QStringLiteral("Molo ÿacht ŠKODA");
    if (n >= 10) {
      // Texts long enough that the answers and what follows lie in the strings file.
      t.sRegPnotaDoc2 = QString(2500, QLatin1Char('r'));
      // Replaces the due date set above for number 10. That is why "100,00;" on field 48 is
      // expected to find 1, 4 and 7 but not 10.
      t.sScadDoc = QString(2500, QLatin1Char('s'));
    }
    // Document n owns its header's chain in the strings file.
    test::ScriviDocumentoLibro(archivio, n,
                               test::ChiaveInUso(t.NOMECLIFATT, n, CodificaData31(n, 3, 2024)), t);
  }
  FILEKEY_TESTFATT2f oltre = test::ChiaveInUso(1, 13, CodificaData31(13, 3, 2024));
  // The key is valid but its header cannot be read. A list must still treat number 13 like the
  // reference does: a negated text condition accepts it, as the "spa~ufficio" case shows with 1 to
  // 13.
  oltre.REC.NUMRECTEST = 999;  // past the end of the headers
  test::ScriviChiaveLibro(archivio, 13, oltre);

  // campi packs two field numbers: the last three digits belong to the first condition and the
  // thousands to the second, with 0 standing for all fields. So 4001 with "ROSSI|MILANO" tests
  // ROSSI on field 1 and MILANO on field 4. With negaSecondo set, that leaves the odd documents
  // not divisible by 3: 1, 5, 7 and 11.
  struct Caso {
    const char* filtro;
    int campi;
    bool negaPrimo, negaSecondo, esatto;
    int domande;
  };
  const Caso casi[] = {
      {"ROSSI", 1, false, false, false, 0},
      {"rossi|mario 1", 1001, false, false, false, 0},
      {"ROSSI|MILANO", 4001, false, true, false, 0},
      {"BIANCHI SPA", 1, false, false, true, 0},
      {"< CAMPO VUOTO >", 12, false, false, false, 0},
      {"< CAMPO NON VUOTO >", 2, false, false, false, 0},
      {"URGENTE", 16, false, false, false, 0},
      {"URGENTE", 0, false, false, false, 2},
      {"GENOVA", 0, false, false, false, 0},
      {"FT-1", 55, false, false, false, 0},
      {"TD01", 54, false, false, false, 0},
      {"_7.XML", 52, false, false, false, 0},
      {"AMMINISTRATORE", 49, false, false, false, 0},
      {"SCARTATA", 61, false, false, false, 0},
      {"2", 61, false, false, true, 0},
      {"23", 61, false, false, false, 0},
      {"123", 61, false, false, true, 0},
      {"TORINO", 4, true, false, false, 0},
      {"XYZ", 0, false, false, false, 33},
      {"04/04/2024", 48, false, false, false, 0},
      {"100,00;", 48, false, false, false, 0},
      {"< CAMPO VUOTO >", 48, false, false, false, 0},
      {"N", 51, false, false, true, 0},
      {"P", 51, false, false, true, 0},
      {"R", 51, false, false, true, 0},
      {"I", 51, false, false, true, 0},
      {"F", 51, true, false, true, 0},
      {"04/2024 - 100", 0, false, false, false, 0},
      {",00;", 0, false, false, false, 0},
      {"2024 - 1", 0, true, false, false, 0},
      {"07/04/2024 - 100,00", 0, false, false, true, 0},
      {"/2024 - X", 0, false, false, false, 0},
      {"AMMINISTRATORE", 0, false, false, false, 0},
      {"SCARTATA", 0, false, false, false, 0},
      {"rossi mario 1", 0, true, false, false, 0},
      {"strada èlite", 3, false, false, false, 0},
      {"strada èlite", 0, false, false, false, 0},
      {"ÿacht škoda", 0, false, false, false, 0},
      {"Ω", 0, false, false, false, 0},
      {"Ω", 0, true, false, false, 0},
      {"~", 0, false, false, false, 0},
      // Two fields one after the other in the stored text: a match across them is no match.
      {"bianchi spa~ufficio", 0, false, false, false, 0},
      {"SPAUFFICIO", 0, false, false, false, 0},
      {"spa~ufficio", 0, true, false, false, 0},
  };
  // Each case is answered twice, once by reading the headers one at a time and once by the
  // filtered list. Comparing the two ties the one-pass search to VerificaFiltroDoc, so a change in
  // the rules of one has to be made in the other.
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.filtro << " su " << c.campi);
    FiltroTestataDoc filtro;
    filtro.filtro = QString::fromUtf8(c.filtro);
    filtro.numeriCampo = c.campi;
    filtro.domandeInUso = c.domande;
    filtro.negaPrimo = c.negaPrimo;
    filtro.negaSecondo = c.negaSecondo;
    filtro.esattoPrimo = filtro.esattoSecondo = c.esatto;

    // The reference: every header read whole in turn and tested.
    Carica(QString(), 0, 999, 0, 0, 0, 0, 99999999, true);
    // Expected number and credit-note flag pairs, in list order. Keeping the order means the
    // filtered walk must return the same sequence and not just the same set.
    std::vector<std::pair<int, bool>> attesi;
    platform::FileDati testate;
    ASSERT_TRUE(testate.Apri(NomeFileDoc(archivio, QStringLiteral("TST"), false),
                             platform::FileDati::Modo::Lettura));
    for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ) {
      // Declared inside the loop so that each turn starts from an empty record. The read for
      // number 13 finds no header, and a record shared between turns would let the previous
      // document's texts be tested in its place.
      FileRec_TestFatt2v letta;
      LeggiTestataDoc(testate, e->RecTestata, NomeFileStringheDoc(archivio, false), letta);
      // VerificaFiltroDoc takes the negation of the second condition before that of the first, the
      // reverse of the order in Caso. Swapping the two would still compile, as both are bool.
      if (VerificaFiltroDoc(letta.REC, TipoDocFattura, filtro.filtro, c.domande, c.campi,
                            c.negaSecondo, c.negaPrimo, c.esatto, c.esatto))
        attesi.emplace_back(e->NumDoc, e->NotaCredito);
    }
    // The header file is closed before the filtered collection below walks the same archive.
    testate.Chiudi();

    // Receives a header as a by-product of the filtered walk, which spares a caller from reading
    // it again.
    FileRec_TestFatt2v ultimaTestata;
    CaricaElencoDocumenti(TipoDocFattura, lista, 0, 999, QString(), true, true, 0, 2022, 2024, 0, 0,
                          0, 0, 0, 0, 0, 0, 99999999, &filtro, nullptr, &ultimaTestata);
    std::vector<std::pair<int, bool>> elencati;
    for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ)
      elencati.emplace_back(e->NumDoc, e->NotaCredito);
    EXPECT_EQ(elencati, attesi);
    // The letters and due dates as the spelled-out rules give them.
    const std::map<std::string, std::vector<int>> scelti = {
        {"N/51", {4, 8, 12}},
        {"P/51", {1, 6, 11}},
        {"R/51", {2, 7}},
        {"I/51", {10}},
        {"04/04/2024/48", {4}},
        {"100,00;/48", {1, 4, 7}},
        {"04/2024 - 100/0", {1, 4, 7}},
        {"strada èlite/3", {3}},
        {"strada èlite/0", {3}},
        {"ÿacht škoda/0", {6}},
        {"bianchi spa~ufficio/0", {}},
        {"SPAUFFICIO/0", {}},
        {"spa~ufficio/0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    // The lookup key joins filter and fields, for example "N/51" or "strada èlite/0". Negation and
    // exactness are not part of it, so an entry in the map should name a pair that appears in one
    // case only. Cases without an entry are checked against the reference alone.
    const auto s = scelti.find(std::string(c.filtro) + "/" + std::to_string(c.campi));
    if (s != scelti.end()) {
      std::vector<int> numeri;
      for (const auto& [numero, notaCredito] : elencati) numeri.push_back(numero);
      // The map holds ascending numbers; sorting keeps this check about which documents are found,
      // as their order was compared above.
      std::sort(numeri.begin(), numeri.end());
      EXPECT_EQ(numeri, s->second);
    }
    // The last listed header read whole is handed back (13 has none in the file).
    int ultimo = 0;
    // Takes the last number in list order, passing over 13. When nothing else is listed, ultimo
    // stays 0 and the returned header is not checked.
    for (const auto& [numero, notaCredito] : elencati)
      if (numero != 13) ultimo = numero;
    if (ultimo > 0) EXPECT_EQ(ultimaTestata.NumDoc, ultimo);
  }
  // The streamed text is evaluated only when the expectation fails, so messaggi[0] is not touched
  // while the collection is empty.
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

// --- Filters.

class FiltriDocTest : public ElenchiDocTest {
 protected:
  // Fills one header whose values sit in different fields, so a hit shows which field was
  // searched. It stays in memory: VerificaFiltroDoc works on the record and needs no document in
  // the store.
  void SetUp() override {
    ElenchiDocTest::SetUp();
    Rec_TestFatt2v& t = testata;
    t.DestFattNom1 = QStringLiteral("Rossi Mario");
    t.DestFattCit = QStringLiteral("Torino");
    t.DestMercCit = QStringLiteral("Milano");
    t.CodiceFisc = QStringLiteral("RSSMRA80A01L219X");
    t.RISPOSTE3[2] = QStringLiteral("Consegna urgente");
    t.sDati_SdI = QStringLiteral("x|TF|TD01|FT-9|2024-03-01|C1|y|z|file.xml|3|2024-03-02");
    t.StatoFE = 1;
  }

  Rec_TestFatt2v testata;  // the header the filters are tried on
};

// Covers the filter rules on a single header: two conditions, negation, exact match, the two
// empty-field markers, and which fields a search over all of them includes for a type.
TEST_F(FiltriDocTest, CondizioniSuiCampiDellaTestata) {
  struct Caso {
    const char* nome;
    int tipo;
    const char* filtro;
    int campi;
    bool negaPrimo, negaSecondo, esatto;
    int domande;
    bool atteso;
  };
  // A blank filter accepts the header. An empty second condition is ignored even when negated, so
  // "TORINO|" still matches. With field 0, the goods destination is searched for type 1 but not 5,
  // and the SdI data are skipped for type 3. Answers are searched up to index domande: "URGENTE"
  // at index 2 is found with 2 and missed with 1, while naming field 16 reaches it with 0.
  const Caso casi[] = {
      {"vuoto", 1, "  ", 0, false, false, false, 0, true},
      {"due parole nello stesso campo", 1, "MARIO|rossi", 1001, false, false, false, 0, true},
      {"seconda parola assente", 1, "MARIO|BIANCHI", 1001, false, false, false, 0, false},
      {"seconda negata", 1, "MARIO|BIANCHI", 1001, false, true, false, 0, true},
      {"primo negato", 1, "MARIO", 1, true, false, false, 0, false},
      {"esatto", 1, "ROSSI MARIO", 1, false, false, true, 0, true},
      {"esatto parziale", 1, "ROSSI", 1, false, false, true, 0, false},
      {"campo vuoto", 1, "< CAMPO VUOTO >", 12, false, false, false, 0, true},
      {"campo non vuoto", 1, "< campo non vuoto >", 13, false, false, false, 0, true},
      {"condizione vuota senza valore", 1, "TORINO|", 4, false, true, false, 0, true},
      {"tutti i campi", 1, "torino", 0, false, false, false, 0, true},
      {"destinazione per i documenti emessi", 1, "MILANO", 0, false, false, false, 0, true},
      {"destinazione non per le fatture d'acquisto", 5, "MILANO", 0, false, false, false, 0, false},
      {"risposta in uso", 1, "URGENTE", 0, false, false, false, 2, true},
      {"risposta oltre quelle in uso", 1, "URGENTE", 0, false, false, false, 1, false},
      {"risposta per numero", 1, "URGENTE", 16, false, false, false, 0, true},
      {"SdI numero fattura", 1, "FT-9", 55, false, false, false, 0, true},
      {"SdI fatture consegnate", 1, "3", 59, false, false, false, 0, true},
      {"SdI solo per le fatture", 3, "FT-9", 0, false, false, false, 0, false},
      {"stato FE come numero", 1, "1", 61, false, false, true, 0, true},
      {"stato FE come testo", 1, "SCARTATA", 61, false, false, false, 0, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The negation arguments go in as second, then first, unlike the order of the struct's
    // members.
    EXPECT_EQ(VerificaFiltroDoc(testata, c.tipo, QString::fromUtf8(c.filtro), c.domande, c.campi,
                                c.negaSecondo, c.negaPrimo, c.esatto, c.esatto),
              c.atteso);
  }
}

// The sub-type letter by type, credit-note flag, document name and supplier kind, as the
// export's table gives it.
TEST(SottotipoDocumento, LetteraPerTipoNomeENotaDiCredito) {
  // One row of the table: the inputs SottotipoDoc reads from the type and the header, and the
  // expected letter. tipoFornitore ends up in TipoDocForn2.
  struct Caso {
    int tipo;
    bool notaCredito;
    const char* nome;
    int tipoFornitore;
    const char* atteso;
  };
  // For types 1 and 5 the credit-note flag decides first, then the document name, then supplier
  // kind 2 or 10 as I, with F as the remainder. Names match without regard to case or blanks, and
  // Parcella wins over autofattura when both occur. Other types have a fixed letter that ignores
  // flag and name: type 2 stays D even as a credit note. Types 0 and 8 give an empty text.
  const Caso casi[] = {
      {1, true, "Parcella", 0, "N"},
      {5, true, "", 2, "N"},
      {1, false, "Parcella n.", 0, "P"},
      {1, false, "ricevuta fiscale", 0, "R"},
      {1, false, "RICEVUTAFISCALE", 0, "R"},
      {5, false, "Auto fattura", 0, "M"},
      {1, false, "Nota di Addebito", 0, "O"},
      {1, false, "Parcella autofattura", 0, "P"},
      {5, false, "Fattura", 2, "I"},
      {5, false, "", 10, "I"},
      {1, false, "Fattura", 1, "F"},
      {1, false, "Ricevuta", 0, "F"},
      {2, true, "Parcella", 0, "D"},
      {3, false, "", 0, "C"},
      {4, false, "", 0, "Q"},
      {6, false, "", 0, "H"},
      {7, false, "", 0, "E"},
      {30, false, "", 0, "B"},
      {8, false, "", 0, ""},
      {0, true, "", 0, ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.tipo << " " << c.nome << " " << c.tipoFornitore);
    Rec_TestFatt2v t;
    t.NotaCreditoOk = c.notaCredito;
    t.NomeDoc = QString::fromLatin1(c.nome);
    t.TipoDocForn2 = static_cast<std::uint8_t>(c.tipoFornitore);
    EXPECT_EQ(SottotipoDoc(t, c.tipo), QString::fromLatin1(c.atteso));
  }
}

// Additional questions start at field 14, so index 3 is field 17 and shows its own number before
// the name. Past the last field, 61, the name is empty. The count of questions is the highest
// index in use, 3 here, although 1 and 2 have no name.
TEST_F(FiltriDocTest, NomiDeiCampi) {
  NomeDatoAggiuntivo[3] = QStringLiteral("Agente");
  EXPECT_EQ(NomeCampoFiltroDoc(0), QStringLiteral("< Tutti i Dati >"));
  EXPECT_EQ(NomeCampoFiltroDoc(10), QStringLiteral("Città Destinazione Merce"));
  EXPECT_EQ(NomeCampoFiltroDoc(17), QStringLiteral("03 - Agente"));
  EXPECT_EQ(NomeCampoFiltroDoc(48), QStringLiteral("Scadenze"));
  EXPECT_EQ(NomeCampoFiltroDoc(61), QStringLiteral("Stato FE"));
  EXPECT_EQ(NomeCampoFiltroDoc(62), QString());
  EXPECT_EQ(NumDomandeAggiuntive(), 3);
}

// --- Names and titles.

TEST_F(ElenchiDocTest, NomiDeiTipiPredefinitiEConfigurati) {
  struct Caso {
    int tipo;
    const char* plurale;
    const char* titolo;
  };
  // Type 30 takes its plural from the quotes but its archive title from the invoices, so neither
  // can be derived from the other. A null titolo skips the exact comparison, because the title of
  // type 7 ends with a configurable name and is checked by its start below.
  const Caso predefiniti[] = {
      {1, "Fatture", "Fatture Emesse"},
      {2, "Fatture Proforma", "Fatture Proforma"},
      {3, "Lavori - Anticipazioni", "Lavori-Anticipazioni"},
      {4, "Preventivi", "Preventivi"},
      {5, "Fatture", "Fatture di Acquisto"},
      {6, "DdT", "DdT di Acquisto"},
      {7, "Ordini", nullptr},  // "Ordini " + the suppliers' name
      {30, "Preventivi", "Fatture Emesse"},
  };
  for (const Caso& c : predefiniti) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(NomeTipoDoc(c.tipo), QString::fromUtf8(c.plurale));
    if (c.titolo) EXPECT_EQ(TitoloArchivioDoc(c.tipo), QString::fromUtf8(c.titolo));
  }
  EXPECT_TRUE(TitoloArchivioDoc(7).startsWith(QStringLiteral("Ordini ")));

  // Configured titles replace the built-in ones for their own type alone: "Parcelle" renames type
  // 1, while type 5 keeps "Fatture".
  TitoloFatture = QStringLiteral("Parcelle");
  TitoloDdtAcquisti = QStringLiteral("   ");  // blanks only: not configured
  TitoloPreventivi = QStringLiteral("Offerte");
  EXPECT_EQ(NomeTipoDoc(1), QStringLiteral("Parcelle"));
  EXPECT_EQ(NomeTipoDoc(5), QStringLiteral("Fatture"));
  EXPECT_EQ(NomeTipoDoc(6), QStringLiteral("DdT"));
  EXPECT_EQ(NomeTipoDoc(4), QStringLiteral("Offerte"));
  EXPECT_EQ(TitoloArchivioDoc(1), QStringLiteral("Parcelle"));
  // A configured title also wins over the sub-type wording, so kind 11 does not turn this into an
  // immediate invoice.
  EXPECT_EQ(NomeTipoDocSottotipo(1, 11), QStringLiteral("Parcelle"));
  EXPECT_EQ(NomeTipoDocBreve(4), QStringLiteral("Offerte"));
}

TEST_F(ElenchiDocTest, TitoliPerSottotipo) {
  struct Caso {
    int tipo;
    int sottotipo;
    const char* singolare;
    const char* titoloTipo;
  };
  // For type 5 the kind picks the singular name: 0, 1, 10 and 11 each have their own, and 7 falls
  // back to "Fattura". The archive title knows two endings, Immediata for kind 11 and Differita
  // for the other kinds tried. For type 1, kind 3 gives Immediata in the title while the singular
  // stays plain.
  const Caso casi[] = {
      {5, 0, "Ordine", "Fatture di Acquisto Differita"},
      {5, 1, "Ddt acquisto", "Fatture di Acquisto Differita"},
      {5, 10, "Fattura Differita", "Fatture di Acquisto Differita"},
      {5, 11, "Fattura Immediata", "Fatture di Acquisto Immediata"},
      {5, 7, "Fattura", "Fatture di Acquisto Differita"},
      {1, 3, "Fattura", "Fatture Emesse Immediata"},
      {2, 0, "F.Proforma", "Fatture Proforma"},
      {6, 0, "DdT", "DdT di Acquisto"},
      {3, 0, "Lavoro - Antic.", "Lavori-Anticipazioni"},
      {4, 0, "Preventivo", "Preventivi"},
  };
  // The editor's current document is an invoice: the type given is the one named.
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.tipo << "/" << c.sottotipo);
    qo::Documento doc;
    doc.Tipo = c.tipo;
    doc.Testata.REC.TipoDocForn2 = static_cast<std::uint8_t>(c.sottotipo);
    EXPECT_EQ(NomeTipoDocSottotipo(c.tipo, c.sottotipo), QString::fromUtf8(c.singolare));
    EXPECT_EQ(TitoloArchivioDocTipo(doc), QString::fromUtf8(c.titoloTipo));
  }
  // A type without a name of its own gets the generic purchase wording instead of an empty text.
  EXPECT_EQ(NomeTipoDocSottotipo(9, 0), QStringLiteral("Doc. di Acquisto"));
}

TEST_F(ElenchiDocTest, TestiDelDocumento) {
  qo::Documento doc;
  doc.Tipo = 1;
  doc.Anno = 2024;
  doc.Numero = 7;
  Rec_TestFatt2v& t = doc.Testata.REC;
  // Two numbers are in play: NUM_FATT is the number shown on the document and doc.Numero its place
  // in the store. While they agree the title shows one of them, padded to two digits.
  t.NUM_FATT = 7;
  EXPECT_EQ(TitoloDocNumero(t, doc.Numero, 0), QStringLiteral("07"));
  doc.Bollettario = 2;
  EXPECT_EQ(TitoloDocNumero(t, doc.Numero, doc.Bollettario), QStringLiteral("07 (C)"));
  t.NUM_FATT = 107;
  // Once the shown number, 107, differs from the store number, 7, the latter is added after the
  // series letter. The trace text below keeps using the store number: FT, year 24, number 7,
  // series C.
  EXPECT_EQ(TitoloDocNumero(t, doc.Numero, doc.Bollettario), QStringLiteral("107 (C7)"));
  EXPECT_EQ(TracciaDocCorrente(doc), QStringLiteral("->FT247C"));
  // The trailing blank belongs to the result, so a caller can append text directly. Series 0
  // leaves out the letter, and the date is copied as given, even a bare "x".
  EXPECT_EQ(TestoRifDocBreve(2, QStringLiteral("Fattura"), QStringLiteral("7"),
                             QStringLiteral("01/03/2024")),
            QStringLiteral("F.07/C di 01/03/2024 "));
  EXPECT_EQ(
      TestoRifDocBreve(0, QStringLiteral("Fattura"), QStringLiteral("17"), QStringLiteral("x")),
      QStringLiteral("F.17 di x "));

  // The tax text appears only while this setting is on. The VAT number takes precedence: once
  // PartitaIva is filled, the fiscal code is no longer shown.
  DatiFiscaliInRegistrazioniOk = true;
  t.CodiceFisc = QStringLiteral("RSSMRA");
  EXPECT_EQ(TestoPivaCf(t), QStringLiteral(" [CF=RSSMRA]"));
  t.PartitaIva = QStringLiteral("01234567890");
  EXPECT_EQ(TestoPivaCf(t), QStringLiteral(" [PI=01234567890]"));
  DatiFiscaliInRegistrazioniOk = false;
  EXPECT_EQ(TestoPivaCf(t), QString());

  // The setting changes how bit 8 is worded: "pec" when off, "cp" when on. Words for several bits
  // are joined by blanks, and a value with no known bit, such as 16, gives an empty text.
  InvioSdiPortaleOk = false;
  EXPECT_EQ(TestoStatoUscita(1 | 2 | 8), QStringLiteral("st pdf pec"));
  InvioSdiPortaleOk = true;
  EXPECT_EQ(TestoStatoUscita(8), QStringLiteral("cp"));
  EXPECT_EQ(TestoStatoUscita(16), QString());
  EXPECT_EQ(TestoStatoSdi(3, 1), QStringLiteral("Accettata"));
  EXPECT_EQ(TestoStatoSdi(3, 2), QStringLiteral("Consegnata"));
}

// Covers the short marks of a document and the sentence saying where it was fulfilled; both depend
// on the type as well as on the stored values.
TEST_F(ElenchiDocTest, SegniERiferimentoDiEvasione) {
  EXPECT_EQ(TestoFlagsDoc(1, 1 | 4, QStringLiteral("x")), QStringLiteral("mp"));
  EXPECT_EQ(TestoFlagsDoc(3, 2 | 4, QStringLiteral("x")), QStringLiteral("df"));
  // Value 20 shows the text passed in, or "fn" when that text is empty. For type 2 the passed text
  // appears for the state 3 and is left out for 0.
  EXPECT_EQ(TestoFlagsDoc(3, 20, QStringLiteral("testo")), QStringLiteral("testo"));
  EXPECT_EQ(TestoFlagsDoc(3, 20, QString()), QStringLiteral("fn"));
  EXPECT_EQ(TestoFlagsDoc(2, 3, QStringLiteral("t")), QStringLiteral("t"));
  EXPECT_EQ(TestoFlagsDoc(2, 0, QStringLiteral("t")), QString());

  Rec_TestFatt2v t;
  // These fields hold the target's date, number and series: 5, 4 and 2024 become 05/04/2024, and
  // 1234 with "B / 2" becomes 1.234/B/2, the blanks around the slash being dropped.
  t.IncG = 5;
  t.IncM = 4;
  t.IncA = 2024;
  t.ImpIncasso = 1234;
  t.TipoIncasso = QStringLiteral("B / 2");
  SeparatoreMigliaia = 0;
  EXPECT_EQ(TestoRifEvasione(2, t, true, 0),
            QStringLiteral("il 05/04/2024 nella Fattura N. 1.234/B/2"));
  // With this mark a type 3 document is said to have gone into a delivery note. Passing false for
  // the flag replaces the specific name with the neutral "doc.", and type 1 has no such sentence
  // at all.
  t.ScaricatoMag = 2;  // "d"
  EXPECT_EQ(TestoRifEvasione(3, t, true, -1), QStringLiteral("il 05/04/2024 nel DdT N. 1.234/B/2"));
  EXPECT_EQ(TestoRifEvasione(3, t, false, -1),
            QStringLiteral("il 05/04/2024 nel doc. N. 1.234/B/2"));
  EXPECT_EQ(TestoRifEvasione(1, t, true, 0), QString());
}

// Covers taking references and numbers out of typed text, where parts may be absent and stray
// characters may surround the digits.
TEST_F(ElenchiDocTest, RiferimentiENumeriDaTesto) {
  struct Caso {
    const char* testo;
    const char* numero;
    const char* anno;
    const char* resto;
    const char* serie;
  };
  // The reading order is number, year, series, then the rest after a dash. Leading blanks and a
  // leading dash are dropped, a later dash stays inside the rest, and a two-digit year is returned
  // as typed, without a century.
  const Caso casi[] = {
      {" -12/2024/B - Mario", "12", "2024", "Mario", "B"},
      {"12", "12", "", "", ""},
      {"12/24", "12", "24", "", ""},
      {"12 - resto - altro", "12", "", "resto - altro", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    QString numero, anno, resto, serie;
    // The outputs come back in the order number, year, rest, series, which differs from their
    // order in the text. All four are strings, so a mix-up would not be caught by the compiler.
    ScomponiRiferimentoDoc(QString::fromUtf8(c.testo), numero, anno, resto, serie);
    EXPECT_EQ(std::make_tuple(numero, anno, resto, serie),
              std::make_tuple(QString::fromUtf8(c.numero), QString::fromUtf8(c.anno),
                              QString::fromUtf8(c.resto), QString::fromUtf8(c.serie)));
  }
  // Leading zeros are dropped, so "0000" leaves nothing. Long numbers keep their last nine digits:
  // 12345678901 becomes 345678901, which still fits a 32-bit integer.
  const std::pair<const char*, const char*> alfa[] = {
      {"FT-0042/A", "42"}, {"abc", ""}, {"0000", ""}, {"X12345678901", "345678901"}};
  for (const auto& [testo, cifre] : alfa)
    EXPECT_EQ(NumeroDaTestoAlfa(QString::fromLatin1(testo)), QString::fromLatin1(cifre)) << testo;
  qo::Documento doc;
  doc.Testata.REC.NumDoc = 9;
  ImpostaNumeroAlfa(doc, QStringLiteral("FT-0042"));
  EXPECT_EQ(doc.Testata.REC.NUM_FATT, 42);
  // A text without digits falls back to the header's own NumDoc, 9, and does not keep the 42 set
  // just before.
  ImpostaNumeroAlfa(doc, QStringLiteral("senza"));
  EXPECT_EQ(doc.Testata.REC.NUM_FATT, 9);

  // Blanks and the percent sign both separate words, and runs of separators or a leading one
  // create no empty words. Asking for a word past the end returns the last one.
  EXPECT_EQ(EstraiParola(QStringLiteral(" uno%due  tre "), 2), QStringLiteral("due"));
  EXPECT_EQ(EstraiParola(QStringLiteral("uno due"), 5), QStringLiteral("due"));
}

// The editor's form of the reference reading: the year and series of the reference become
// those of the current document.
TEST_F(ElenchiDocTest, RiferimentoDelDocumentoCorrenteNeRendeCorrentiAnnoESerie) {
  TipoDocAttivo = TipoDocFattura;
  AnnoDocAttivo = 2020;
  QString numero, resto;
  // The lower-case "c" is read as series C, index 2.
  LeggiRiferimentoDoc(QStringLiteral("12/2024/c - x"), numero, resto);
  EXPECT_EQ(AnnoDocAttivo, 2024);
  EXPECT_EQ(BollettarioCorrente(), 2);
  LeggiRiferimentoDoc(QStringLiteral("13/xx"), numero, resto);  // bad year: shown, counts 0
  // An unreadable year leaves the current year as it was, but the series is still replaced: a
  // reference without a letter selects the first one. The single message comes from this second
  // call.
  EXPECT_EQ(AnnoDocAttivo, 2024);
  EXPECT_EQ(BollettarioCorrente(), 0);
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

// The names are those of the type, series and document given: the editor's current document
// is a quote of 2020 in its first series meanwhile (set only to check this), and stays so.
TEST_F(ElenchiDocTest, NomiDeiFilePerTipo) {
  TipoDocAttivo = TipoDocPreventivo;
  AnnoDocAttivo = 2020;
  NumDocAttivo = 99;
  // -1 asks for the table of work types, 0 for the phases table without a number, and a positive
  // value puts that number into the name.
  EXPECT_EQ(NomeTabellaFasi(3, -1), QStringLiteral("TpLav_RisOrC"));
  EXPECT_EQ(NomeTabellaFasi(3, 2), QStringLiteral("Fasi_2_RisOrC"));
  EXPECT_EQ(NomeTabellaFasi(3, 0), QStringLiteral("Fasi_RisOrC"));
  // Type 30 uses the file prefixes of the invoices, so it shares their answers and keys.
  EXPECT_EQ(PrefissoRisTipo(30), QStringLiteral("RisFat"));
  EXPECT_EQ(PrefissoKeyTipo(30), QStringLiteral("KeyFat"));
  // Series B is the current series of the purchase delivery notes, not of the quotes: the
  // parameter file of the type is that of its own current series.
  ImpostaBollettario(TipoDocDdtAcquisto, 1);
  EXPECT_EQ(NomeFileSysDoc(6), DirArchivi + QStringLiteral("/SysDdtFoB.dat"));
  EXPECT_EQ(PrefissoImpTipo(6, 1), QStringLiteral("ImpDdtFoB"));
  qo::Documento doc;
  doc.Tipo = TipoDocDdtAcquisto;
  doc.Anno = 2024;
  doc.Bollettario = 1;
  doc.Numero = 12;
  // The key text joins the type's prefix, the four-digit year, the series letter and the number,
  // and is built from the document passed in, not from the current quote.
  EXPECT_EQ(ChiaveDocTesto(doc), QStringLiteral("KeyDFo2024B12"));
  EXPECT_EQ(NomeTabellaNomiDoc(6, 1), QStringLiteral("NomiDoc_DFB.tab"));
  // With three series in use, the answer file of question 4 carries the type, the number padded to
  // two digits and the series letter. The common-table setting further down replaces this with one
  // name that has neither type nor series.
  NumBollettari[SlotTipoBollettario(6)] = 3;
  EXPECT_EQ(NomeFileRisposte(6, 1, 4), QStringLiteral("RisDFo04B.tab"));
  TabelleRisposteComuniOk = true;
  EXPECT_EQ(NomeFileRisposte(6, 1, 4), QStringLiteral("RisDoc04.tab"));
  // The archive part is taken from NumArchivioDocTesto instead of a literal, so the expectations
  // below follow whatever archive number is in use.
  const QString archivio = QStringLiteral("DF_24B") + NumArchivioDocTesto(6);
  // The first attachment has no suffix, later ones add an underscore and their number, and
  // TuttiGliAllegatiDoc yields a wildcard pattern for searching, not the name of a file.
  EXPECT_EQ(NomeAllegatoDocCartella(doc, QStringLiteral("/x"), QStringLiteral("pdf"), 1),
            QStringLiteral("/x/") + archivio + QStringLiteral("-12.pdf"));
  EXPECT_EQ(NomeAllegatoDocCartella(doc, QStringLiteral("/x"), QStringLiteral("pdf"), 3),
            QStringLiteral("/x/") + archivio + QStringLiteral("-12_3.pdf"));
  EXPECT_EQ(NomeAllegatoDocCartella(doc, QStringLiteral("/x"), QStringLiteral("pdf"),
                                    TuttiGliAllegatiDoc),
            QStringLiteral("/x/") + archivio + QStringLiteral("-12*.*"));
  EXPECT_TRUE(NomeFileFotoDoc(doc, 23).endsWith(QStringLiteral("/Dati/d3/Frm_") + archivio +
                                                QStringLiteral("_0000023.jpg")));
  EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
  EXPECT_EQ(BollettarioCorrente(TipoDocPreventivo), 0);
}

TEST_F(ElenchiDocTest, NomeDelFileDelDocumento) {
  qo::Documento doc;
  doc.Tipo = 1;
  doc.Anno = 2024;
  doc.Bollettario = 1;
  // Alias into doc, so the header values set here are the ones NomeFileDocumento reads. The
  // accented letter in the name is deliberate input: the expected file names show "Citt", with the
  // character left out.
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NUM_FATT = 7;
  t.DGG = 5;
  t.DMM = 3;
  t.DAA = 2024;
  t.NomeDoc = QStringLiteral("Fattura");
  t.DestFattNom1 = QStringLiteral("Città Srl");
  t.RISPOSTE3[2] = QStringLiteral("Cantiere");
  PrefissoPdfExport = QStringLiteral("Ditta");
  // The number keeps five places with zeros, never with a run of blanks; the name of earlier
  // versions (blanks) is still made, to find the files they wrote.
  EXPECT_EQ(NomeFileDocumento(doc, 0),
            QStringLiteral("Ditta Fattura 24 B 00007 Citt Srl - 05 03 24"));
  EXPECT_EQ(NomeFileDocumento(doc, 0, true),
            QStringLiteral("Ditta Fattura 24 B    07 Citt Srl - 05 03 24"));
  // A second argument above 0 is attached to the number as "-m2", so variants of one document get
  // different names.
  EXPECT_EQ(NomeFileDocumento(doc, 2),
            QStringLiteral("Ditta Fattura 24 B 00007-m2 Citt Srl - 05 03 24"));
  DatoAggNomePdfOk = true;
  // The setting counts from 0 while the answers used here start at 1, so 1 selects RISPOSTE3[2],
  // "Cantiere". The answer goes to the end, the document name "Fattura" drops out, and with the
  // blank-free option each blank becomes an underscore.
  DatoAggNomePdf = 1;
  NomeFilePdfSenzaSpaziOk = true;
  EXPECT_EQ(NomeFileDocumento(doc, 0),
            QStringLiteral("Ditta_24_B_00007_Citt_Srl_-_05_03_24_Cantiere"));
  NomeFilePdfSenzaSpaziOk = false;
  NomePdfPersOk = true;
  // The custom pattern is read by its digits: three digits give the three parts, answer, padded
  // number and two-digit year, and the letter between them adds nothing.
  NomePdfPers = QStringLiteral("3x64");
  EXPECT_EQ(NomeFileDocumento(doc, 0), QStringLiteral("Cantiere 00007 24"));
  for (const QString& nome : {NomeFileDocumento(doc, 0), NomeFileDocumento(doc, 2)})
    EXPECT_FALSE(nome.contains(QStringLiteral("  "))) << nome.toStdString();
  NomePdfPers = QStringLiteral("abc");  // no digits: the standard name
  // The additional answer setting is still on, which is why the standard name has no "Fattura"
  // after the prefix here.
  EXPECT_TRUE(NomeFileDocumento(doc, 0).startsWith(QStringLiteral("Ditta 24 B")));

  // Period 14 is written as the second quarter and the two dates are not used. Period 0 spells out
  // the dates with their slashes removed, so the text can go into a file name.
  EXPECT_EQ(TitoloPeriodo(doc, QStringLiteral("01/01/24"), QStringLiteral("31/01/24"), 14),
            QStringLiteral("DittaFattura24B   II Trimestre"));
  EXPECT_EQ(TitoloPeriodo(doc, QStringLiteral("01/01/24"), QStringLiteral("31/01/24"), 0),
            QStringLiteral("DittaFattura24B   da 010124 a 310124"));
}

}  // namespace
}  // namespace qo
