/*
 * Checks the operations on a document's rows, a doubly linked list of ARTC nodes that a
 * RigheDocumento holds by its two ends, Testa and Coda. A typical test appends rows made by
 * NuovaRiga to the fixture's list, runs a routine and reads the list back, comparing the links in
 * both directions where the structure may have changed. Later tests write the rows to a file and
 * load them again, replacing the list in memory. Many routines also obey global settings, so a
 * test sets the ones it relies on before the call.
 */
#include "documents/store/document_records.h"

#include "documents/store/document.h"
#include "documents/store/document_row_services.h"
#include "documents/store/row_codes.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QFile>
#include <QStringList>

#include <functional>
#include <vector>

namespace qo {
namespace {

// The node is allocated here and belongs to the list it is then put into, which frees it through
// EliminaRiga or Libera. AzzeraRiga comes first because it clears the whole row, code and
// description included, and sets the default VAT rate.
ARTC* NuovaRiga(const QString& codice, const QString& descrizione) {
  ARTC* r = new ARTC;
  AzzeraRiga(*r);
  r->REC.CodArt = codice;
  r->REC.DSCR = descrizione;
  return r;
}

// The descriptions of a list of rows, after checking that it is linked the same way in both
// directions.
QStringList DescrizioniRighe(const RigheDocumento& righe) {
  QStringList avanti;
  std::vector<ARTC*> nodi;
  // An empty list has both ends null; one null end alone means an operation updated only half of
  // the list.
  EXPECT_EQ(righe.Testa == nullptr, righe.Coda == nullptr);
  if (righe.Testa != nullptr) EXPECT_EQ(righe.Testa->Paprec, nullptr);
  if (righe.Coda != nullptr) EXPECT_EQ(righe.Coda->Pasucc, nullptr);
  // The limit of 1000 nodes ends the walk if a wrong link has made the list circular; the test
  // then fails instead of hanging.
  for (ARTC* p = righe.Testa; p != nullptr && nodi.size() < 1000; p = p->Pasucc) {
    nodi.push_back(p);
    avanti << p->REC.DSCR;
  }
  std::vector<ARTC*> indietro;
  for (ARTC* p = righe.Coda; p != nullptr && indietro.size() < 1000; p = p->Paprec)
    indietro.insert(indietro.begin(), p);
  // Node addresses are compared, not descriptions, so two rows with the same text cannot hide a
  // wrong link. The backward walk was filled from the front to give the same order as the forward
  // one.
  EXPECT_EQ(nodi, indietro) << "forward and backward links differ";
  return avanti;
}

class RigheDocTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // AzzeraRiga copies this rate into each new row, so it must be set before a test builds any.
    IvaPredefinita = 22.0;
  }
  void TearDown() override {
    // The rows are freed while the test environment is still up, hence before the base class
    // closes it.
    righeTest.Libera();
    AmbienteTest::TearDown();
  }
  // Appends rows "A", "B", ... to the rows of the test.
  void Riempi(int n) {
    for (int i = 0; i < n; ++i)
      AccodaRiga(righeTest, NuovaRiga(QString(), QString(QChar('A' + i))));
  }
  // Counts from 0 at the head and gives null past the end; the tests dereference the result
  // directly, so they must ask only for rows they have appended.
  ARTC* Nodo(int i) {
    ARTC* p = righeTest.Testa;
    while (i-- > 0 && p != nullptr) p = p->Pasucc;
    return p;
  }

  RigheDocumento righeTest;  // the rows the routines work on
};

// One list operation with its starting rows and its outcome. An empty attese stands for an empty
// list.
struct CasoLista {
  const char* nome;
  int righe;  // rows "A", "B", ... appended first
  std::function<void()> operazione;
  const char* attese;  // descriptions after, joined by ","
};

TEST_F(RigheDocTest, OperazioniTengonoLaListaCoerente) {
  // The edge cases are the short lists: inserting before the last row of an empty list just adds
  // the row, and with a single row "A" the new one becomes the head, giving "X,A".
  const CasoLista casi[] = {
      {"accoda su vuota", 0, [this] { AccodaRiga(righeTest, NuovaRiga({}, "X")); }, "X"},
      {"in testa su vuota", 0, [this] { InserisciRigaInTesta(righeTest, NuovaRiga({}, "X")); },
       "X"},
      {"in testa", 2, [this] { InserisciRigaInTesta(righeTest, NuovaRiga({}, "X")); }, "X,A,B"},
      {"prima dell'ultima su vuota", 0,
       [this] { InserisciPrimaDellUltima(righeTest, NuovaRiga({}, "X")); }, "X"},
      {"prima dell'ultima su una", 1,
       [this] { InserisciPrimaDellUltima(righeTest, NuovaRiga({}, "X")); }, "X,A"},
      {"prima dell'ultima su tre", 3,
       [this] { InserisciPrimaDellUltima(righeTest, NuovaRiga({}, "X")); }, "A,B,X,C"},
      {"descrizione in testa", 1, [this] { InserisciRigaDescrizioneInTesta(righeTest, "X"); },
       "X,A"},
      {"descrizione accodata", 1, [this] { AccodaRigaDescrizione(righeTest, "X"); }, "A,X"},
      {"elimina l'unica", 1,
       [this] {
         // A separate variable is passed because EliminaRiga sets the pointer it receives to null.
         ARTC* p = righeTest.Testa;
         EliminaRiga(righeTest, p);
       },
       ""},
      {"elimina la testa", 3,
       [this] {
         ARTC* p = Nodo(0);
         EliminaRiga(righeTest, p);
       },
       "B,C"},
      {"elimina la coda", 3,
       [this] {
         ARTC* p = Nodo(2);
         EliminaRiga(righeTest, p);
       },
       "A,B"},
      {"elimina in mezzo", 3,
       [this] {
         ARTC* p = Nodo(1);
         EliminaRiga(righeTest, p);
       },
       "A,C"},
      {"elimina nulla", 2,
       [this] {
         // A null row is accepted and leaves the list as it is.
         ARTC* p = nullptr;
         EliminaRiga(righeTest, p);
       },
       "A,B"},
      {"libera tutto", 3, [this] { righeTest.Libera(); }, ""},
  };
  for (const CasoLista& c : casi) {
    SCOPED_TRACE(c.nome);
    // All the cases share one list, so each starts by emptying what the previous one left.
    righeTest.Libera();
    Riempi(c.righe);
    c.operazione();
    const QString attese = QString::fromUtf8(c.attese);
    // Splitting an empty string would give a list holding one empty string, not an empty list, so
    // that case is handled apart.
    EXPECT_EQ(DescrizioniRighe(righeTest),
              attese.isEmpty() ? QStringList() : attese.split(QLatin1Char(',')));
    EXPECT_EQ(righeTest.Conta(), DescrizioniRighe(righeTest).size());
  }
}

TEST_F(RigheDocTest, EliminaRigaAnnullaLaVariabile) {
  Riempi(2);
  ARTC* p = righeTest.Testa;
  EliminaRiga(righeTest, p);
  EXPECT_EQ(p, nullptr);
  // A bare chain with only forward links and no RigheDocumento around it: ContaNodi and
  // LiberaListaRighe must manage with Pasucc alone.
  ARTC* lista = NuovaRiga({}, "x");
  lista->Pasucc = NuovaRiga({}, "y");
  EXPECT_EQ(ContaNodi(lista), 2);
  LiberaListaRighe(lista);
  EXPECT_EQ(lista, nullptr);
}

TEST_F(RigheDocTest, NuovaRigaDescrizioneHaLIvaPredefinita) {
  // An empty description still adds a row, which carries the default rate like any other.
  AccodaRigaDescrizione(righeTest, QString());
  ASSERT_NE(righeTest.Testa, nullptr);
  EXPECT_EQ(righeTest.Testa->REC.IVA3, 22.0);
  EXPECT_TRUE(righeTest.Testa->REC.DSCR.isEmpty());
}

TEST_F(RigheDocTest, OrdinaRigheDescrizioni) {
  struct Caso {
    int modo;
    const char* attese;
  };
  // Mode 2 puts the rows without a code first and mode 3 puts them last, both keeping the order
  // within each group. The row "c1", whose description is only spaces, is dropped by both: mode 2
  // turns A, B, blank, D, E into B, E, A, D.
  for (const Caso& c : {Caso{2, "B,E,A,D"}, Caso{3, "A,D,B,E"}, Caso{1, "A,B,C,D,E"}}) {
    SCOPED_TRACE(c.modo);
    righeTest.Libera();
    AccodaRiga(righeTest, NuovaRiga("a1", "A"));
    AccodaRiga(righeTest, NuovaRiga("", "B"));
    AccodaRiga(righeTest, NuovaRiga("c1", "  "));
    AccodaRiga(righeTest, NuovaRiga("d1", "D"));
    AccodaRiga(righeTest, NuovaRiga("", "E"));
    if (c.modo == 1) {
      // Other modes change nothing; blank descriptions are compared by their letter.
      Nodo(2)->REC.DSCR = QStringLiteral("C");
    }
    OrdinaRigheDescrizioni(righeTest, c.modo);
    EXPECT_EQ(DescrizioniRighe(righeTest), QString::fromLatin1(c.attese).split(QLatin1Char(',')));
  }
}

TEST_F(RigheDocTest, TipoRigaVenditaEContaCodici) {
  struct Caso {
    const char* codice;
    int tipo;
  };
  // Case and a leading space do not matter, but the dots do: "pv.c. 12" gives 1, while "PVC."
  // gives 0 and counts as an ordinary row.
  const Caso casi[] = {{"pv.c. 12", 1}, {"PV.D.3", 2}, {" rf. n.", 3}, {"PVC.", 0}, {"", 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice);
    ARTC riga;
    riga.REC.CodArt = QString::fromLatin1(c.codice);
    EXPECT_EQ(TipoRigaVendita(&riga), c.tipo);
  }
  EXPECT_EQ(TipoRigaVendita(nullptr), 0);

  AccodaRiga(righeTest, NuovaRiga("A1", "a"));
  AccodaRiga(righeTest, NuovaRiga("  ", "b"));
  AccodaRiga(righeTest, NuovaRiga("PV.C.1", "c"));
  righeTest.Testa->REC.QTA1 = 2;
  righeTest.Testa->REC.Ncolli = 1.5;
  Nodo(1)->REC.QTA1 = 3;
  Nodo(2)->REC.QTA1 = 100;  // a retail-sale line is not an ordinary row
  Nodo(0)->REC.ColAgg2[4] = QStringLiteral("1,5");
  Nodo(1)->REC.ColAgg2[4] = QStringLiteral("2");
  Nodo(2)->REC.ColAgg2[4] = QStringLiteral("50");
  // "A1" and "PV.C.1" count, the code made of spaces does not. The retail-sale line is thus
  // counted here although the sums below leave it out.
  EXPECT_EQ(ContaRigheConCodice(righeTest.Testa), 2);
  EXPECT_DOUBLE_EQ(SommaQuantitaRighe(righeTest), 5.0);
  // The cells are text with a decimal comma: "1,5" and "2" make 3.5, without the "50" of the
  // retail-sale line.
  EXPECT_DOUBLE_EQ(SommaColonnaAggRighe(righeTest, 4), 3.5);
  EXPECT_DOUBLE_EQ(SommaColonnaAggRighe(righeTest, 13), 0.0);
  EXPECT_DOUBLE_EQ(SommaColliRighe(righeTest.Testa), 1.5);
}

TEST_F(RigheDocTest, RigaOmaggio) {
  struct Caso {
    const char* nome;
    double sc1, prezzo, qta;
    const char* descrizione;
    bool omaggio;
  };
  // A discount of 99.995 already passes for 100, so the comparison has a tolerance. A zero price
  // makes a gift only when there is a quantity; with both at zero the row is not one. The word in
  // the description is enough by itself, even at full price.
  const Caso casi[] = {{"sconto 100", 99.995, 5, 1, "x", true},
                       {"prezzo zero", 0, 0, 2, "x", true},
                       {"prezzo e quantita zero", 0, 0, 0, "x", false},
                       {"descrizione", 0, 5, 1, "in omaggio", true},
                       {"ordinaria", 50, 5, 1, "x", false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ARTC riga;
    riga.REC.SC1 = c.sc1;
    riga.REC.PRZ = c.prezzo;
    riga.REC.QTA1 = c.qta;
    riga.REC.DSCR = QString::fromLatin1(c.descrizione);
    OmaggiOk = true;
    EXPECT_EQ(RigaOmaggio(&riga), c.omaggio);
    // With the setting off no row is a gift, whatever its values.
    OmaggiOk = false;
    EXPECT_FALSE(RigaOmaggio(&riga));
  }
  OmaggiOk = true;
  // The arguments are description, discount, quantity and price. An empty price counts as zero, so
  // "x" with quantity "2" and no price is a gift.
  EXPECT_TRUE(RigaOmaggioTesto("x", "100", "1", "5"));
  EXPECT_TRUE(RigaOmaggioTesto("x", "", "2", ""));
  EXPECT_TRUE(RigaOmaggioTesto("Omaggio", "", "", "5"));
  EXPECT_FALSE(RigaOmaggioTesto("x", "10", "1", "5"));
}

TEST_F(RigheDocTest, NumeroColli) {
  struct Caso {
    const char *quantita, *perCollo;
    int colli;
  };
  // The division is rounded up, since a part-filled package is still a package: 10 / 4 = 2.5 gives
  // 3, while 8 / 4 gives exactly 2. An empty or zero content per package gives 0 instead of a
  // division by zero.
  const Caso casi[] = {{"10", "4", 3}, {"10", "5", 2}, {"9", "4", 3},  {"8", "4", 2},
                       {"", "", 0},    {"10", "", 0},  {"10", "0", 0}, {"0", "4", 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.quantita) + "/" + c.perCollo);
    EXPECT_EQ(NumeroColli(QString::fromLatin1(c.quantita), QString::fromLatin1(c.perCollo)),
              c.colli);
  }
  // The setting selects the meaning of the result: 1 repeats the quantity, 0 gives a fixed "1",
  // and 2 computes the packages, 3 for 10 in fours.
  GestioneColli = 1;
  EXPECT_EQ(TestoColli(TipoDocFattura, "10", "4"), QStringLiteral("10"));
  GestioneColli = 0;
  EXPECT_EQ(TestoColli(TipoDocFattura, "10", "4"), QStringLiteral("1"));
  GestioneColli = 2;
  EXPECT_TRUE(TestoColli(TipoDocFattura, "10", "4").startsWith(QLatin1Char('3')));
  // Without a number of packages the existing quantity "7" is kept; with 3 packages of 4 it is
  // replaced by 12. Only the start of the text is compared, leaving the format of any decimals
  // open.
  EXPECT_EQ(QuantitaDaColli("", "4", "7"), QStringLiteral("7"));
  EXPECT_TRUE(QuantitaDaColli("3", "4", "7").startsWith(QStringLiteral("12")));
}

TEST_F(RigheDocTest, InvertiQuantitaNotaCredito) {
  struct Caso {
    const char* nome;
    std::vector<double> prima, dopo;
    bool avviso;
  };
  // The signs change only if no quantity is positive; zeros do not count against it. A mix of
  // signs leaves every row untouched and shows one warning, while rows with no negative quantity
  // are left alone silently.
  const Caso casi[] = {{"solo negative", {-2, 0, -0.5}, {2, 0, 0.5}, false},
                       {"miste", {-2, 3}, {-2, 3}, true},
                       {"solo positive", {2, 0.0005}, {2, 0.0005}, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    righeTest.Libera();
    // Messages pile up across the cases, so they are cleared for the count below to concern this
    // case only.
    porta().messaggi.clear();
    for (double q : c.prima) {
      AccodaRiga(righeTest, NuovaRiga({}, "r"));
      righeTest.Coda->REC.QTA1 = q;
    }
    InvertiQuantitaNotaCredito(righeTest);
    std::vector<double> dopo;
    for (ARTC* p = righeTest.Testa; p != nullptr; p = p->Pasucc) dopo.push_back(p->REC.QTA1);
    EXPECT_EQ(dopo, c.dopo);
    EXPECT_EQ(porta().messaggi.size(), c.avviso ? 1u : 0u);
  }
}

TEST_F(RigheDocTest, AzzeraRifDistintaERaggruppamento) {
  for (bool mantieni : {true, false}) {
    SCOPED_TRACE(mantieni);
    righeTest.Libera();
    for (int v : {5, -3, 0}) {
      AccodaRiga(righeTest, NuovaRiga({}, "r"));
      righeTest.Coda->REC.nRecDbase = v;
      righeTest.Coda->REC.RecInz3 = 8;
      righeTest.Coda->ArtcRaggrOk = true;
    }
    // When the reference is kept it is stored as a negative number: 5 becomes -5, while -3 is
    // already negative and stays, so a second pass changes nothing. Otherwise it becomes 0.
    // RecInz3 ends at 0 in both cases.
    AzzeraRifDistintaRighe(righeTest, mantieni);
    AzzeraRaggruppamentoRighe(righeTest);
    const std::vector<int> attesi =
        mantieni ? std::vector<int>{-5, -3, 0} : std::vector<int>{0, 0, 0};
    int i = 0;
    for (ARTC* p = righeTest.Testa; p != nullptr; p = p->Pasucc, ++i) {
      EXPECT_EQ(p->REC.nRecDbase, attesi[i]);
      EXPECT_EQ(p->REC.RecInz3, 0);
      EXPECT_FALSE(p->ArtcRaggrOk);
    }
  }
}

TEST_F(RigheDocTest, ControllaIvaZeroRighe) {
  AvvisoIvaZeroOk = true;
  // Both first rows have a zero rate but must pass: this one for its code, despite a price of 10,
  // and the next because its price is set to 0 below.
  AccodaRiga(righeTest, NuovaRiga("NOTE_INT1", "nota"));
  AccodaRiga(righeTest, NuovaRiga("A", "senza importo"));
  for (ARTC* p = righeTest.Testa; p != nullptr; p = p->Pasucc) {
    p->REC.IVA3 = 0;
    p->REC.QTA1 = 1;
    p->REC.PRZ = 10;
  }
  Nodo(1)->REC.PRZ = 0;
  EXPECT_TRUE(ControllaIvaZeroRighe(righeTest));
  EXPECT_TRUE(porta().messaggi.empty());

  // This row has a zero rate and an amount, 2 at 3 each, with an ordinary code, so it is the one
  // that must be reported.
  AccodaRiga(righeTest, NuovaRiga("B", "Vite"));
  righeTest.Coda->REC.IVA3 = 0;
  righeTest.Coda->REC.QTA1 = 2;
  righeTest.Coda->REC.PRZ = 3;
  EXPECT_FALSE(ControllaIvaZeroRighe(righeTest));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.contains(QStringLiteral("La riga \"Vite\" ha l'aliquota IVA = 0")));
  EXPECT_TRUE(porta().messaggi[0].disattivabile);
  EXPECT_TRUE(AvvisoIvaZeroOk);

  // Choosing not to see the warning again does not silence the current one: this call still fails,
  // but it turns AvvisoIvaZeroOk off, and the next call accepts the same rows.
  porta().nonMostrarePiuAlProssimoMessaggio = true;
  EXPECT_FALSE(ControllaIvaZeroRighe(righeTest));
  EXPECT_FALSE(AvvisoIvaZeroOk);
  EXPECT_TRUE(ControllaIvaZeroRighe(righeTest));
}

// Adds a row file in the test's own folder, with helpers that write rows too long for the fixed
// record and read them back.
class FileRigheTest : public RigheDocTest {
 protected:
  QString nome_;
  void SetUp() override {
    RigheDocTest::SetUp();
    nome_ = Percorso(QStringLiteral("righe.tmp"));
  }
  // A row as it comes from a store: its overflow chain points into that store's strings.
  void AccodaLunga(const QString& codice, QChar c, int recInz) {
    // Within the field sizes of a stored row, but longer than the row record holds.
    ARTC* r = NuovaRiga(codice, QString(150, c));
    r->REC.ColAgg2[12] = QString(100, c);
    r->REC.RecInz3 = recInz;
    r->REC.QTA1 = recInz + 0.5;
    AccodaRiga(righeTest, r);
  }
  std::vector<std::string> Lette() {
    // Loading replaces the rows in memory, so what is returned can only come from the file. A test
    // that goes on to append must empty the list again first.
    righeTest.Libera();
    EXPECT_TRUE(CaricaRigheDaFile(righeTest, nome_));
    std::vector<std::string> s;
    for (ARTC* p = righeTest.Testa; p != nullptr; p = p->Pasucc) {
      s.push_back(
          (p->REC.CodArt + QLatin1Char(':') + p->REC.DSCR + QLatin1Char(':') + p->REC.ColAgg2[12])
              .toStdString());
      // The chain number has meaning only inside the file it was read from, so a loaded row must
      // not keep it.
      EXPECT_EQ(p->REC.RecInz3, 0);
    }
    return s;
  }
  // The lengths 150 and 100 must match those used by AccodaLunga.
  static std::string Attesa(const char* codice, char c) {
    return std::string(codice) + ':' + std::string(150, c) + ':' + std::string(100, c);
  }
};

TEST_F(FileRigheTest, RigheLungheTornanoIntereAncheAccodate) {
  AccodaLunga("A", 'a', 1);
  AccodaLunga("B", 'b', 1);  // the same chain number as the row before it
  SalvaRigheSuFile(righeTest, nome_, false);
  EXPECT_EQ(Lette(), (std::vector<std::string>{Attesa("A", 'a'), Attesa("B", 'b')}));

  // The list now holds A and B as loaded; left there, they would be written a second time by the
  // append.
  righeTest.Libera();
  AccodaLunga("C", 'c', 2);
  AccodaLunga("D", 'd', 1);
  // The chain numbers 2 and 1 repeat or overlap those of the rows saved before. Appending must
  // give the new rows their own long texts without disturbing those already in the file.
  SalvaRigheSuFile(righeTest, nome_, true);
  EXPECT_EQ(Lette(), (std::vector<std::string>{Attesa("A", 'a'), Attesa("B", 'b'), Attesa("C", 'c'),
                                               Attesa("D", 'd')}));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FileRigheTest, SenzaNullaDaScrivere) {
  AccodaRiga(righeTest, NuovaRiga("A", "a"));
  SalvaRigheSuFile(righeTest, nome_, false);
  ASSERT_TRUE(QFile::exists(nome_));

  // One blank row writes nothing; a file being appended to keeps its rows, one being
  // rewritten is removed.
  righeTest.Libera();
  AccodaRiga(righeTest, NuovaRiga(QString(), QString()));
  SalvaRigheSuFile(righeTest, nome_, true);
  EXPECT_EQ(Lette(), std::vector<std::string>{"A:a:"});
  // A lone row with a code but no description is data, kept.
  righeTest.Libera();
  AccodaRiga(righeTest, NuovaRiga("X", QString()));
  SalvaRigheSuFile(righeTest, nome_, false);
  EXPECT_EQ(Lette(), std::vector<std::string>{"X::"});
  righeTest.Libera();
  AccodaRiga(righeTest, NuovaRiga(QString(), QString()));
  SalvaRigheSuFile(righeTest, nome_, false);
  EXPECT_FALSE(QFile::exists(nome_));
  // Loading a file that does not exist reports failure through the return value.
  EXPECT_FALSE(CaricaRigheDaFile(righeTest, nome_));

  SalvaRigheSuFile(righeTest, QString(), false);  // no name: nothing at all
}

TEST_F(FileRigheTest, DistintaBaseConservataSoloSeDuplicata) {
  struct Caso {
    bool distinta, duplica;
    int atteso;
  };
  for (const Caso& c : {Caso{true, true, 7}, Caso{true, false, 0}, Caso{false, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.distinta << c.duplica);
    righeTest.Libera();
    AccodaRiga(righeTest, NuovaRiga("A", "a"));
    righeTest.Testa->REC.nRecDbase = 7;
    SalvaRigheSuFile(righeTest, nome_, false);
    // The settings change after the file is written, so it is the loading that decides: the stored
    // 7 survives only with both settings on and otherwise becomes 0.
    DistintaBaseDocumentiOk = c.distinta;
    DuplicaDistintaBaseOk = c.duplica;
    Lette();
    ASSERT_NE(righeTest.Testa, nullptr);
    EXPECT_EQ(righeTest.Testa->REC.nRecDbase, c.atteso);
  }
  // The long texts go to a companion file whose name differs only in the last letter of the
  // extension.
  EXPECT_EQ(NomeFileStrRighe(QStringLiteral("/x/Appunti.tmp")), QStringLiteral("/x/Appunti.tmw"));
  EXPECT_EQ(NomeFileAppunti(), PercorsoFileTmp(QStringLiteral("Appunti.tmp")));
}

// The row routines on a document's rows work on those rows alone: other rows (those of the
// test) stay as they were, and the rows of the value stay linked both ways.
TEST_F(FileRigheTest, RowRoutinesWorkOnTheRowsTheyAreGiven) {
  Riempi(2);  // other rows: "A", "B"
  // Walks forward with the range loop, so the iterators of RigheDocumento are exercised too, and
  // backward by hand from Coda.
  const auto descrizioni = [](const RigheDocumento& righe) {
    QStringList testi;
    for (const ARTC& r : righe) testi << r.REC.DSCR;
    QStringList indietro;
    for (const ARTC* p = righe.Coda; p != nullptr; p = p->Paprec) indietro.prepend(p->REC.DSCR);
    EXPECT_EQ(testi, indietro) << "forward and backward links differ";
    return testi;
  };
  const auto quantita = [](const RigheDocumento& righe) {
    std::vector<double> q;
    for (const ARTC& r : righe) q.push_back(r.REC.QTA1);
    return q;
  };

  Documento doc;
  // A reference, not a copy: the routines must change the rows inside the document.
  RigheDocumento& righe = doc.Righe;
  AccodaRiga(righe, NuovaRiga("c1", "Vite"));
  AccodaRiga(righe, NuovaRiga("", "Ordine n. 12 del 3/3"));
  InserisciRigaInTesta(righe, NuovaRiga("", "Testa"));
  InserisciPrimaDellUltima(righe, NuovaRiga("c2", "Dado"));
  AccodaRigaDescrizione(righe, QStringLiteral("Coda"));
  InserisciRigaDescrizioneInTesta(righe, QStringLiteral("Prima"));
  EXPECT_EQ(descrizioni(righe),
            QString("Prima,Testa,Vite,Dado,Ordine n. 12 del 3/3,Coda").split(QLatin1Char(',')));
  ARTC* coda = righe.Coda;
  EliminaRiga(righe, coda);
  EXPECT_EQ(coda, nullptr);
  EXPECT_EQ(righe.Conta(), 5);

  // Descriptions first (mode 2), then the coded rows.
  OrdinaRigheDescrizioni(righe, 2);
  EXPECT_EQ(descrizioni(righe),
            QString("Prima,Testa,Ordine n. 12 del 3/3,Vite,Dado").split(QLatin1Char(',')));
  // Only the row that cites an order contributes; its text comes out in capitals and wrapped as
  // one list field.
  EXPECT_EQ(ElencoOrdiniCitati(righe), FormattaCampo(QStringLiteral("ORDINE N. 12 DEL 3/3")));

  // Quantities: only negative ones, inverted; then every sign changes.
  int i = 0;
  for (ARTC& r : righe) r.REC.QTA1 = -double(++i);
  InvertiQuantitaNotaCredito(righe);
  EXPECT_EQ(quantita(righe), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_DOUBLE_EQ(TotaleQtaRighe(righe, false), 15.0);
  // Unlike the credit-note routine, this one flips every sign without looking at the others, so
  // the positive quantities turn negative again.
  InvertiSegnoRighe(righe);
  EXPECT_EQ(quantita(righe), (std::vector<double>{-1, -2, -3, -4, -5}));

  for (ARTC& r : righe) {
    r.REC.nRecDbase = 4;
    r.REC.RecInz3 = 9;
    r.ArtcRaggrOk = true;
  }
  AzzeraRifDistintaRighe(righe, true);
  AzzeraRaggruppamentoRighe(righe);
  for (const ARTC& r : righe) {
    EXPECT_EQ(r.REC.nRecDbase, -4);
    EXPECT_EQ(r.REC.RecInz3, 0);
    EXPECT_FALSE(r.ArtcRaggrOk);
  }
  AggiungiPrefissoCodici(righe, QStringLiteral("F-"));
  QStringList codici;
  for (const ARTC& r : righe) codici << r.REC.CodArt;
  // Only rows that have a code get the prefix. The three description rows keep an empty code,
  // which is why the expected text starts with three commas.
  EXPECT_EQ(codici, QString(",,,F-c1,F-c2").split(QLatin1Char(',')));

  // A row file written from the value reads back into another value.
  SalvaRigheSuFile(righe, nome_, false);
  Documento copia;
  EXPECT_TRUE(CaricaRigheDaFile(copia.Righe, nome_));
  EXPECT_EQ(descrizioni(copia.Righe), descrizioni(righe));

  // Rows with neither code nor description go (criterion 3).
  AccodaRiga(righe, NuovaRiga("", ""));
  // The blank row just added is the only one to go, bringing the count from 6 back to 5.
  EXPECT_TRUE(EliminaRigheDettaglio(righe, 3));
  EXPECT_EQ(righe.Conta(), 5);

  // The fixture's own list, filled at the start, shows that no routine reached beyond the rows
  // passed to it.
  EXPECT_EQ(DescrizioniRighe(righeTest), (QStringList{"A", "B"}));
  EXPECT_TRUE(porta().messaggi.empty());
}

}  // namespace
}  // namespace qo
