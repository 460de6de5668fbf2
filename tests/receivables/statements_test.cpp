// Statements of account: their two files byte for byte, posting movements, the chain
// rewritten in place, the deletions, the index, damaged and unreadable files, and several
// stations posting into one statement at once.

#include "receivables/statements.h"
#include "receivables/statement_index.h"
#include "receivables/statement_invoice_column.h"
#include "receivables/statements_ledger.h"
#include "receivables/statements_posting.h"

#include "cashjournal/registration_numbers.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "support/child_processes.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

namespace qo {
namespace {

using test::LeggiByte;
using test::ScriviFile;

// Little-endian fields put at the offsets of the record tables, independently of the writer.
void I32(QByteArray& b, int pos, qint32 v) { qToLittleEndian(v, b.data() + pos); }
void U16(QByteArray& b, int pos, quint16 v) { qToLittleEndian(v, b.data() + pos); }
void F64(QByteArray& b, int pos, double v) {
  quint64 bit;
  std::memcpy(&bit, &v, 8);
  qToLittleEndian(bit, b.data() + pos);
}
void Str(QByteArray& b, int pos, const QByteArray& s) {
  b[pos] = static_cast<char>(s.size());
  std::memcpy(b.data() + pos + 1, s.constData(), static_cast<size_t>(s.size()));
}

QByteArray ChiaveIndiceEC(qint32 codice, qint32 primo, char stato) {
  QByteArray b(9, '\0');
  I32(b, 0, codice);
  I32(b, 4, primo);
  b[8] = stato;
  return b;
}

struct MovEC {
  quint16 g, m, a;
  double avere, dare;
  qint32 numDoc;
  quint16 annoDoc;
  quint8 boll;
  qint32 progr;
  QByteArray descr, note;
  qint32 succ, codice;
  char stato;
};

QByteArray RecordMovimentoEC(const MovEC& v) {
  QByteArray b(400, '\0');
  U16(b, 0, v.g);
  U16(b, 2, v.m);
  U16(b, 4, v.a);
  F64(b, 6, v.avere);
  F64(b, 14, v.dare);
  I32(b, 22, v.numDoc);
  U16(b, 26, v.annoDoc);
  b[28] = static_cast<char>(v.boll);
  I32(b, 29, v.progr);
  Str(b, 33, v.descr);
  Str(b, 79, v.note);
  I32(b, 391, v.succ);
  I32(b, 395, v.codice);
  b[399] = v.stato;
  return b;
}

class EstrattiContoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ConversioneDescrizioni = 1;
    AggiornaAnagraficaDaEC = 0;
    ScalaAttesaTentativi = 0.01;
    a.TipoArc7 = AClienti7;
    a.NUMARCH = 1;
    a.NOME_ARCH7 = QStringLiteral("CLIENTI");
    for (std::int32_t codice : {7, 12, 30}) {
      elementi.emplace_back();
      elementi.back().CodiceInt = codice;
    }
    for (size_t i = 0; i + 1 < elementi.size(); ++i) elementi[i].Psucc = &elementi[i + 1];
    a.PE = &elementi.front();
  }
  void TearDown() override {
    a.PE = nullptr;
    ScalaAttesaTentativi = 1;
    AmbienteTest::TearDown();
  }
  QString Key() const { return NomeFileEstrattoConto(1, QStringLiteral("KEY")); }
  QString Arc() const { return NomeFileEstrattoConto(1, QStringLiteral("ARC")); }
  ELEM* El(int i) { return &elementi[static_cast<size_t>(i)]; }
  bool Posta(ELEM* e, int g, int m, int anno, const QString& descr, double dare, double avere,
             const QString& note = QStringLiteral("nota")) {
    return AggiornaEstrattoConto(&a, e, g, m, anno, anno, note, descr, dare, avere, 0, 0);
  }

  RecArchivio a;
  std::deque<ELEM> elementi;
};

TEST(EstrattiContoRecord, RecordsRoundTripThroughTheTableOffsets) {
  KEY_EstrConto k{12, 3, 'N'};
  EXPECT_EQ(CodificaChiaveEC(k), ChiaveIndiceEC(12, 3, 'N'));
  KEY_EstrConto letta;
  ASSERT_TRUE(DecodificaChiaveEC(ChiaveIndiceEC(-5, 99999999, 'A'), letta));
  EXPECT_EQ(letta.CodiceElemento, -5);
  EXPECT_EQ(letta.PrimoMovimento, 99999999);
  EXPECT_EQ(letta.Stato, 'A');

  FileRec_EstrConto r;
  r.Mov = {31, 12, 2024, 12.5, -1234.56, 125, 2024, 3, 1007, QStringLiteral("Ns Fattura 125"),
           QStringLiteral("Caffè € 5")};
  r.NRecSucc = 4;
  r.CodiceElemento = 30;
  const QByteArray atteso = RecordMovimentoEC({31, 12, 2024, 12.5, -1234.56, 125, 2024, 3, 1007,
                                               "Ns Fattura 125", "Caff\xe8 \x80 5", 4, 30, 'N'});
  EXPECT_EQ(CodificaMovimentoEC(r), atteso);
  FileRec_EstrConto d;
  ASSERT_TRUE(DecodificaMovimentoEC(atteso, d));
  EXPECT_EQ(d.Mov.Note, QStringLiteral("Caffè € 5"));
  EXPECT_EQ(d.Mov.Dare, -1234.56);
  EXPECT_EQ(d.Mov.Bollettario, 3);
  EXPECT_EQ(CodificaMovimentoEC(d), atteso);
  // A length byte beyond its field reads as the field's size.
  QByteArray guasto = atteso;
  guasto[33] = static_cast<char>(200);
  ASSERT_TRUE(DecodificaMovimentoEC(guasto, d));
  EXPECT_EQ(d.Mov.Descrizione.size(), 45);
}

// Amounts of the statements as their grids, labels and printouts show them, in the statements'
// format code (here code 12: two decimals, the point between thousands). Worked out by hand.
TEST(EstrattiContoTesti, AmountsInTheStatementsFormat) {
  const int codice = CodFormatoEstrattiConto;
  const int separatore = SeparatoreMigliaia;
  CodFormatoEstrattiConto = 12;
  SeparatoreMigliaia = 0;
  const struct {
    double valore;
    bool vuotoSeZero;
    const char* atteso;
  } casi[] = {
      {0.0, false, "0,00"},     {0.0, true, ""},           {1234.5, true, "1.234,50"},
      {-75.2, false, "-75,20"}, {0.1 + 0.2, true, "0,30"}, {2500000.0, false, "2.500.000,00"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.atteso);
    EXPECT_EQ(ImportoEC(c.valore, c.vuotoSeZero), QString::fromUtf8(c.atteso));
  }
  EXPECT_EQ(ImportoEC(0.0), "0,00");  // shown, not blank, unless asked
  CodFormatoEstrattiConto = codice;
  SeparatoreMigliaia = separatore;
}

TEST(EstrattiContoTesti, DocumentNumberFromDescription) {
  struct Caso {
    const char* testo;
    int atteso;
  } casi[] = {{"Fatt. [125] del 3/4", 125},
              {"F 12/2024 del 15-01-2024", 12202415},
              {"Nota [0] 7 e 8", 78},
              {"", 0},
              {"  \t ", 0},
              {"Acconto", 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(EstraiNumeroDocumento(QString::fromUtf8(c.testo)), c.atteso);
  }
}

TEST(EstrattiContoTesti, LongDescriptionsMoveTheirTailIntoTheNotes) {
  const QString d45 = QString(45, QLatin1Char('a'));
  const QString d46 = QString(45, QLatin1Char('b')) + QLatin1Char('-');
  const QString d60 = QString(45, QLatin1Char('c')) + QString(15, QLatin1Char('x'));
  struct Caso {
    QString descr, note, attesaDescr, attesaNote;
  } casi[] = {{d45, QStringLiteral("n"), d45, QStringLiteral("n")},
              {d46, QStringLiteral("n"), d46.left(45), QStringLiteral("n")},
              {d60, QStringLiteral("n"), d60.left(45), QString(15, QLatin1Char('x')) + QStringLiteral(" n")},
              {QStringLiteral("Fattura-") + QString(50, QLatin1Char('z')), QStringLiteral("n"),
               QStringLiteral("Fattura-"), QString(50, QLatin1Char('z')) + QStringLiteral(" n")}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descr.toStdString());
    QString note = c.note;
    QString descr = c.descr;
    SpezzaDescrizioneEC(note, descr);
    if (descr.size() > 45) descr = descr.left(45);
    EXPECT_EQ(descr, c.attesaDescr);
    EXPECT_EQ(note, c.attesaNote);
  }
}

// Two postings: the first creates both files (after the question), the second, dated
// earlier, is sorted in front and the first record is reused for it.
TEST_F(EstrattiContoTest, PostingsWrittenByteForByteInStatementOrder) {
  porta().Rispondi(1);
  ASSERT_TRUE(Posta(El(1), 15, 3, 2024, QStringLiteral("Ns Fattura 12"), 610.0, 0.0));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("Archivio E/C Vuoto, Lo creo")));
  EXPECT_TRUE(a.DAT.CreatoEC_Ok);
  EXPECT_EQ(LeggiByte(Key()), ChiaveIndiceEC(12, 0, 'N'));
  EXPECT_EQ(LeggiByte(Arc()), RecordMovimentoEC({15, 3, 2024, 0.0, 610.0, 12, 2024, 0, 1000,
                                                 "Ns Fattura 12", "nota", 99999999, 12, 'N'}));

  const size_t domande = porta().messaggi.size();
  ASSERT_TRUE(Posta(El(1), 10, 2, 2024, QStringLiteral("Pagamento"), 0.0, 200.0, QString()));
  EXPECT_EQ(porta().messaggi.size(), domande);
  EXPECT_EQ(LeggiByte(Key()), ChiaveIndiceEC(12, 0, 'N'));
  EXPECT_EQ(LeggiByte(Arc()), RecordMovimentoEC({10, 2, 2024, 200.0, 0.0, 0, 2024, 0, 1001,
                                                 "Pagamento", "-", 1, 12, 'N'}) +
                                  RecordMovimentoEC({15, 3, 2024, 0.0, 610.0, 12, 2024, 0, 1000,
                                                     "Ns Fattura 12", "nota", 99999999, 12, 'N'}));
  EXPECT_EQ(NumProgrPNota2, 1002);
}

TEST_F(EstrattiContoTest, RefusedCreationPostsNothing) {
  porta().Rispondi(2);
  EXPECT_FALSE(Posta(El(0), 1, 1, 2024, QStringLiteral("x"), 1.0, 0.0));
  EXPECT_FALSE(QFile::exists(Arc()));
  EXPECT_FALSE(QFile::exists(Key()));
  EXPECT_FALSE(AggiornaEstrattoConto(&a, nullptr, 1, 1, 2024, 2024, {}, {}, 1, 0, 0, 0));
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("Aggiornamento E/C")));
}

// Statements of two elements interleave in one file; shortening one cancels its surplus
// records, emptying it clears its key and cancels its chain; the other stays whole.
TEST_F(EstrattiContoTest, SavingShorterAndEmptyStatementsCancelsTheOldRecords) {
  a.DAT.CreatoEC_Ok = true;
  ASSERT_TRUE(Posta(El(0), 1, 1, 2024, QStringLiteral("A1"), 1.0, 0.0));
  ASSERT_TRUE(Posta(El(1), 2, 1, 2024, QStringLiteral("B1"), 2.0, 0.0));
  ASSERT_TRUE(Posta(El(0), 3, 1, 2024, QStringLiteral("A2"), 3.0, 0.0));
  ASSERT_TRUE(Posta(El(0), 4, 1, 2024, QStringLiteral("A3"), 4.0, 0.0));
  CaricaIndiceEstrattoConto(&a, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  ASSERT_EQ(ContaMovimentiEC(), 3);
  ListaEstrConto[1].Mov.Note.clear();  // A2 deleted
  ASSERT_TRUE(SalvaEstrattoConto(&a, El(0)));
  QByteArray arc = LeggiByte(Arc());
  ASSERT_EQ(arc.size(), 4 * 400);
  // A1 stays in record 0, A3 moves into record 2 (A2's), record 3 is cancelled.
  EXPECT_EQ(arc.mid(2 * 400 + 34, 2), QByteArray("A3"));
  EXPECT_EQ(qFromLittleEndian<qint32>(arc.constData() + 391), 2);
  EXPECT_EQ(qFromLittleEndian<qint32>(arc.constData() + 2 * 400 + 391), 99999999);
  EXPECT_EQ(arc[3 * 400 + 399], 'A');
  EXPECT_EQ(arc[1 * 400 + 399], 'N');

  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  for (NodoEstrConto& n : ListaEstrConto) n.Mov.Note.clear();
  ASSERT_TRUE(SalvaEstrattoConto(&a, El(0)));
  arc = LeggiByte(Arc());
  EXPECT_EQ(arc[0 * 400 + 399], 'A');
  EXPECT_EQ(arc[2 * 400 + 399], 'A');
  EXPECT_EQ(LeggiByte(Key()).left(9), ChiaveIndiceEC(7, 99999999, 'N'));
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  EXPECT_EQ(ContaMovimentiEC(), 0);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(1)));
  ASSERT_EQ(ContaMovimentiEC(), 1);
  EXPECT_EQ(ListaEstrConto[0].Mov.Descrizione, QStringLiteral("B1"));
}

TEST_F(EstrattiContoTest, SameDayBySequenceAndYearEndBeforeNewYear) {
  a.DAT.CreatoEC_Ok = true;
  ASSERT_TRUE(Posta(El(0), 1, 1, 2025, QStringLiteral("capodanno"), 1.0, 0.0));
  ASSERT_TRUE(Posta(El(0), 31, 12, 2024, QStringLiteral("primo"), 1.0, 0.0));
  ASSERT_TRUE(Posta(El(0), 31, 12, 2024, QStringLiteral("secondo"), 1.0, 0.0));
  CaricaIndiceEstrattoConto(&a, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  ASSERT_EQ(ContaMovimentiEC(), 3);
  EXPECT_EQ(ListaEstrConto[0].Mov.Descrizione, QStringLiteral("primo"));
  EXPECT_EQ(ListaEstrConto[1].Mov.Descrizione, QStringLiteral("secondo"));
  EXPECT_EQ(ListaEstrConto[2].Mov.Descrizione, QStringLiteral("capodanno"));
  EXPECT_EQ(ListaEstrConto[0].ChiaveData, 31 + 12 * 31 + 2024 * 372);
  EXPECT_EQ(ListaEstrConto[2].ChiaveData, 1 + 1 * 31 + 2025 * 372);
}

TEST_F(EstrattiContoTest, DeletingByTagLeavesThePaymentTagged) {
  a.DAT.CreatoEC_Ok = true;
  ASSERT_TRUE(Posta(El(0), 1, 1, 2024, QStringLiteral("F 12"), 10.0, 0.0, QStringLiteral("x (V12A24)E")));
  ASSERT_TRUE(Posta(El(0), 2, 1, 2024, QStringLiteral("Inc 12"), 0.0, 10.0, QStringLiteral("x (V12A24)P")));
  EXPECT_TRUE(AnnullaMovimentiConTesto(&a, El(0), QStringLiteral(" (v12a24)e")));
  EXPECT_FALSE(AnnullaMovimentiConTesto(&a, El(0), QStringLiteral("(V12A24)E")));
  CaricaIndiceEstrattoConto(&a, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  ASSERT_EQ(ContaMovimentiEC(), 1);
  EXPECT_EQ(ListaEstrConto[0].Mov.Descrizione, QStringLiteral("Inc 12"));
  EXPECT_TRUE(AnnullaMovimentoEstrattoConto(&a, El(0), 2, 0, 0, QStringLiteral("Inc 12"),
                                            QStringLiteral("x (V12A24)P"), 2024, 2024, 1));
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  EXPECT_EQ(ContaMovimentiEC(), 0);
}

// The statement file exists but cannot be opened: the posting stops, says so, and both
// files stay as they were (never replaced by the single new movement).
TEST_F(EstrattiContoTest, UnreadableStatementIsNeverReplacedByTheNewMovement) {
  a.DAT.CreatoEC_Ok = true;
  ASSERT_TRUE(Posta(El(0), 1, 1, 2024, QStringLiteral("A1"), 1.0, 0.0));
  const QByteArray key = LeggiByte(Key());
  ASSERT_TRUE(QFile::rename(Arc(), Arc() + QStringLiteral(".vero")));
  ASSERT_TRUE(QDir().mkdir(Arc()));
  EXPECT_FALSE(Posta(El(0), 2, 1, 2024, QStringLiteral("A2"), 2.0, 0.0));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("non può essere letto")))
      << porta().messaggi.back().testo.toStdString();
  EXPECT_EQ(LeggiByte(Key()), key);
  ASSERT_TRUE(QDir().rmdir(Arc()));
  ASSERT_TRUE(QFile::rename(Arc() + QStringLiteral(".vero"), Arc()));
  CaricaIndiceEstrattoConto(&a, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  EXPECT_EQ(ContaMovimentiEC(), 1);
}

// Another station holds the statements' slot for writing: the save writes nothing and
// says so by its result.
TEST_F(EstrattiContoTest, SaveStoppedByBusySlotReturnsFalse) {
  a.DAT.CreatoEC_Ok = true;
  ASSERT_TRUE(Posta(El(0), 1, 1, 2024, QStringLiteral("A1"), 1.0, 0.0));
  CaricaIndiceEstrattoConto(&a, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  const QByteArray arc = LeggiByte(Arc());
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  NumTentativiRete = 1;
  ScalaAttesaTentativi = 0.001;
  ASSERT_TRUE(CreaRecMultiUt(1));
  {
    QString infoMu;
    NomeFileInfoMu(infoMu);
    QFile f(infoMu);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(4 * SlotMultiUtEstrattoConto(&a)));
    const QByteArray occupato("\x10\x27\0\0", 4);  // 10000: held for writing
    ASSERT_EQ(f.write(occupato), 4);
  }
  {
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 20; ++i) porta().Rispondi(2);
  }
  NodoEstrConto nuovo;
  nuovo.Mov = {2, 1, 2024, 0, 3, 0, 2024, 0, 7, QStringLiteral("C"), QStringLiteral("-")};
  ListaEstrConto.append(nuovo);
  EXPECT_FALSE(SalvaEstrattoConto(&a, El(0)));
  ModoRete = false;
  EXPECT_EQ(LeggiByte(Arc()), arc);
}

// A damaged chain 0 -> 1 -> 0: read once each, reported; a save reuses each record once and
// appends the rest, cancelling nothing of the statement.
TEST_F(EstrattiContoTest, LoopingChainReadOnceAndRewrittenSafely) {
  a.DAT.CreatoEC_Ok = true;
  ScriviFile(Key(), ChiaveIndiceEC(7, 0, 'N'));
  ScriviFile(Arc(), RecordMovimentoEC({1, 1, 2024, 0, 1, 0, 2024, 0, 5, "A", "-", 1, 7, 'N'}) +
                        RecordMovimentoEC({2, 1, 2024, 0, 2, 0, 2024, 0, 6, "B", "-", 0, 7, 'N'}));
  CaricaIndiceEstrattoConto(&a, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  EXPECT_EQ(ContaMovimentiEC(), 2);
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("danneggiato")));
  NodoEstrConto nuovo;
  nuovo.Mov = {3, 1, 2024, 0, 3, 0, 2024, 0, 7, QStringLiteral("C"), QStringLiteral("-")};
  ListaEstrConto.append(nuovo);
  ASSERT_TRUE(SalvaEstrattoConto(&a, El(0)));
  const QByteArray arc = LeggiByte(Arc());
  ASSERT_EQ(arc.size(), 3 * 400);
  EXPECT_EQ(qFromLittleEndian<qint32>(arc.constData() + 391), 1);
  EXPECT_EQ(qFromLittleEndian<qint32>(arc.constData() + 400 + 391), 2);
  EXPECT_EQ(qFromLittleEndian<qint32>(arc.constData() + 800 + 391), 99999999);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(arc[r * 400 + 399], 'N');
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  EXPECT_EQ(ContaMovimentiEC(), 3);
}

// A link pointing to the record itself ends the walk; a key outside the key file gives an
// empty statement.
TEST_F(EstrattiContoTest, SelfLinkEndsAndKeyOutsideFileIsEmpty) {
  ScriviFile(Key(), ChiaveIndiceEC(7, 0, 'N'));
  ScriviFile(Arc(), RecordMovimentoEC({1, 1, 2024, 0, 1, 0, 2024, 0, 5, "A", "-", 0, 7, 'N'}));
  CaricaIndiceEstrattoConto(&a, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  EXPECT_EQ(ContaMovimentiEC(), 1);
  EXPECT_TRUE(porta().messaggi.empty());
  // A file cut short: the chain leads beyond its end, which is reported.
  ScriviFile(Arc(), RecordMovimentoEC({1, 1, 2024, 0, 1, 0, 2024, 0, 5, "A", "-", 3, 7, 'N'}));
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
  EXPECT_EQ(ContaMovimentiEC(), 1);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("oltre la fine del file")));
  El(1)->Valori().NREC_FILE1 = 5;
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(1)));
  EXPECT_EQ(ContaMovimentiEC(), 0);
}

// The index gives each key to the first element of its code in list order (the last key of a
// code wins), none to a second element of the same code, and none to an element without a
// key; an element linked or not is left without working values (a large registry gets no block
// of values per element); with repair, the keys of codes no element has are cancelled.
TEST_F(EstrattiContoTest, IndexLinksEachCodeToItsFirstElementOnly) {
  elementi.emplace_back();
  elementi.back().CodiceInt = 7;  // a second element of code 7
  El(2)->Psucc = El(3);
  El(1)->Valori().NREC_FILE1 = 4;  // a link left from before
  // Keys: 0 code 7, 1 code 99 (no element), 2 cancelled code 30, 3 code 7 again.
  ScriviFile(Key(), ChiaveIndiceEC(7, 99999999, 'N') + ChiaveIndiceEC(99, 99999999, 'N') +
                        ChiaveIndiceEC(30, 99999999, 'A') + ChiaveIndiceEC(7, 99999999, 'N'));
  EXPECT_EQ(CaricaChiaviEstrattoConto(&a, false, false, Key()), 1);
  EXPECT_EQ(ChiaveElementoEC(El(0)), 3);
  EXPECT_EQ(ChiaveElementoEC(El(1)), NessunRecordEC);
  EXPECT_EQ(ChiaveElementoEC(El(2)), NessunRecordEC);
  EXPECT_EQ(ChiaveElementoEC(El(3)), NessunRecordEC);
  EXPECT_FALSE(El(0)->HaValori());  // the key is held without a block of values
  EXPECT_FALSE(El(2)->HaValori());
  EXPECT_FALSE(El(3)->HaValori());
  EXPECT_EQ(LeggiByte(Key()).mid(LunghezzaChiaveEC, LunghezzaChiaveEC),
            ChiaveIndiceEC(99, 99999999, 'N'));

  EXPECT_EQ(CaricaChiaviEstrattoConto(&a, false, true, Key()), 2);
  EXPECT_EQ(LeggiByte(Key()), ChiaveIndiceEC(7, 99999999, 'N') + ChiaveIndiceEC(99, 99999999, 'A') +
                                  ChiaveIndiceEC(30, 99999999, 'A') +
                                  ChiaveIndiceEC(7, 99999999, 'N'));
  EXPECT_EQ(ChiaveElementoEC(El(0)), 3);
  // Without a key file no element has a key.
  QFile::remove(Key());
  EXPECT_EQ(CaricaChiaviEstrattoConto(&a, false, false, Key()), 0);
  EXPECT_EQ(ChiaveElementoEC(El(0)), NessunRecordEC);
}

TEST_F(EstrattiContoTest, IndexCompactsOnlyBeyondAFifthCancelled) {
  struct Caso {
    int chiavi, cancellate;
    bool compatta;
  } casi[] = {{1505, 301, false}, {1504, 301, true}, {1000, 300, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.chiavi);
    QFile::remove(NomeFileEstrattoConto(1, QStringLiteral("SVK")));
    QByteArray key;
    for (int i = 0; i < c.chiavi; ++i)
      key += i < c.cancellate ? ChiaveIndiceEC(1000 + i, 99999999, 'A')
                              : ChiaveIndiceEC(i == c.chiavi - 1 ? 7 : 5000 + i,
                                               i == c.chiavi - 1 ? 0 : 99999999, 'N');
    ScriviFile(Key(), key);
    ScriviFile(Arc(),
               RecordMovimentoEC({1, 1, 2024, 0, 1, 0, 2024, 0, 5, "A", "-", 99999999, 7, 'N'}));
    CaricaIndiceEstrattoConto(&a, true, false);
    EXPECT_EQ(QFile::exists(NomeFileEstrattoConto(1, QStringLiteral("SVK"))), c.compatta);
    if (c.compatta) EXPECT_EQ(LeggiByte(Key()), ChiaveIndiceEC(7, 0, 'N'));
    EXPECT_EQ(El(0)->Valori().NREC_FILE1, c.compatta ? 0 : c.chiavi - 1);
    ASSERT_TRUE(LeggiEstrattoConto(&a, El(0)));
    EXPECT_EQ(ContaMovimentiEC(), 1);
  }
}

QByteArray MovimentoVecchio(quint16 g, const QByteArray& note, const QByteArray& descr, double dare,
                            qint32 progr, qint32 succ, qint32 codice) {
  QByteArray b(151, '\x55');  // the 20 bytes not carried over hold anything
  U16(b, 0, g);
  U16(b, 2, 1);
  U16(b, 4, 2003);
  b.replace(6, 73, QByteArray(73, '\0'));
  Str(b, 6, note);
  b.replace(79, 16, QByteArray(16, '\0'));
  Str(b, 79, descr);
  F64(b, 95, 0.0);
  F64(b, 103, dare);
  I32(b, 111, 0);
  U16(b, 115, 2003);
  b[117] = 0;
  I32(b, 118, progr);
  I32(b, 142, succ);
  I32(b, 146, codice);
  b[150] = 'N';
  return b;
}

// The previous version's files: 151-byte movements become 400-byte ones, chains contiguous,
// the old files kept as copies; a key of no element is dropped.
TEST_F(EstrattiContoTest, PreviousVersionFilesConverted) {
  const QString vecchiaKey = DirArchivi + QStringLiteral("/EstCon1.KEY");
  ScriviFile(vecchiaKey, ChiaveIndiceEC(99, 0, 'N') + ChiaveIndiceEC(7, 2, 'N'));
  ScriviFile(DirArchivi + QStringLiteral("/EstCon1.ARC"),
             MovimentoVecchio(1, "x", "y", 1, 1, 99999999, 99) +
                 MovimentoVecchio(9, "seconda", "F 2", 2.5, 4, 99999999, 7) +
                 MovimentoVecchio(5, "prima", "F 1", 1.5, 3, 1, 7));
  const QString resoconto = ConvertiEstrattiConto(&a, true);
  EXPECT_TRUE(resoconto.endsWith(QStringLiteral(" Rec.trasformati: 1"))) << resoconto.toStdString();
  EXPECT_TRUE(QFile::exists(DirArchivi + QStringLiteral("/EstCon1.SVK")));
  EXPECT_FALSE(QFile::exists(vecchiaKey));
  EXPECT_EQ(LeggiByte(Key()), ChiaveIndiceEC(7, 0, 'N'));
  EXPECT_EQ(LeggiByte(Arc()),
            RecordMovimentoEC({5, 1, 2003, 0.0, 1.5, 0, 2003, 0, 3, "F 1", "prima", 1, 7, 'N'}) +
                RecordMovimentoEC(
                    {9, 1, 2003, 0.0, 2.5, 0, 2003, 0, 4, "F 2", "seconda", 99999999, 7, 'N'}));
  EXPECT_EQ(El(0)->Valori().NREC_FILE1, 0);
}

TEST_F(EstrattiContoTest, RewriteAsksThenCompacts) {
  a.DAT.CreatoEC_Ok = true;
  ASSERT_TRUE(Posta(El(0), 1, 1, 2024, QStringLiteral("A1"), 1.0, 0.0));
  ASSERT_TRUE(Posta(El(1), 2, 1, 2024, QStringLiteral("B1"), 2.0, 0.0));
  ASSERT_TRUE(Posta(El(0), 3, 1, 2024, QStringLiteral("A2"), 3.0, 0.0));
  ASSERT_TRUE(AnnullaMovimentiConTesto(&a, El(1), QStringLiteral("nota")));
  porta().Rispondi(1);
  RiscriviEstrattiConto(&a);
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("Riscrittura ultimata")));
  EXPECT_EQ(LeggiByte(Key()), ChiaveIndiceEC(7, 0, 'N'));  // the empty statement's key is dropped
  const QByteArray arc = LeggiByte(Arc());
  ASSERT_EQ(arc.size(), 800);
  EXPECT_EQ(qFromLittleEndian<qint32>(arc.constData() + 391), 1);
  EXPECT_EQ(arc.mid(400 + 34, 2), QByteArray("A2"));
}

// --- Customer invoices an earlier version posted into "Avere".

// Which movements the rule takes for an invoice posted into "Avere": a sales document's own
// movement ("Ns ..." notes, the sales "E" tag or no tag, a document number) with its amount in
// "Avere" alone; never a collection, a commission, a purchase, a free movement or an invoice
// already in "Dare".
TEST(EstrattiContoFattureInAvere, RecognisesOnlyTheInvoicesOfTheFaultyPosting) {
  const struct {
    const char* note;
    int numDoc;
    double dare, avere;
    bool attesa;
  } casi[] = {
      {"Ns Fattura (V2A24)E", 2, 0.0, 341.80, true},
      {"Ns Nota di Credito (V4A24)E", 4, 0.0, -50.0, true},
      {"NS FATTURA (V2B24)E", 2, 0.0, 341.80, true},   // notes read upper-cased, series B
      {"Ns Fattura", 2, 0.0, 341.80, true},            // reference tags switched off
      {"Ns Fattura (V2A24)E", 2, 341.80, 0.0, false},  // already in "Dare"
      {"Ns Fattura (V2A24)E", 2, 10.0, 341.80, false},
      {"Ns Fattura (V2A24)E", 0, 0.0, 341.80, false},  // no document
      {"Ns Fattura (V2A24)P", 2, 0.0, 341.80, false},  // a collection's tag
      {"Ns Fattura (A2A24)E", 2, 0.0, 341.80, false},  // a purchase's tag
      {"Inc. F 02 del 15/03/2024 a saldo (V2A24)P", 2, 0.0, 341.80, false},
      {"Prov.: Cl: Rossi Srl [Imp=280,16] Contanti", 2, 0.0, 14.0, false},
      {"Rimborso spese", 0, 0.0, 50.0, false},
      {"Nsfattura (V2A24)E", 2, 0.0, 341.80, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.note);
    Rec_EstrConto m;
    m.Note = QString::fromUtf8(c.note);
    m.NumDoc = c.numDoc;
    m.Dare = c.dare;
    m.Avere = c.avere;
    EXPECT_EQ(FatturaClienteInAvere(m), c.attesa);
  }
}

// Statement files as the faulty version left them, written byte by byte: customer 7 with
// invoices 2 (341,80) and 3 (223,85) in "Avere" beside its collection of invoice 2 (341,80)
// and a free movement (50,00), both in "Avere" as they should be; customer 12 with an invoice
// already in "Dare"; a cancelled record and a record of no statement (element 30, no key),
// each with a faulty invoice. Read as stored, customer 7's balance is Avere 957,45.
class FattureInAvereTest : public EstrattiContoTest {
 protected:
  void SetUp() override {
    EstrattiContoTest::SetUp();
    a.DAT.CreatoEC_Ok = true;
    ScriviFile(Key(), ChiaveIndiceEC(7, 0, 'N') + ChiaveIndiceEC(12, 4, 'N'));
    QByteArray arc;
    arc += RecordMovimentoEC(
        {15, 3, 2024, 341.80, 0, 2, 2024, 0, 1000, "02", "Ns Fattura (V2A24)E", 1, 7, 'N'});
    arc += RecordMovimentoEC(
        {15, 3, 2024, 223.85, 0, 3, 2024, 0, 1001, "03", "Ns Fattura (V3A24)E", 2, 7, 'N'});
    arc += RecordMovimentoEC({20, 4, 2024, 341.80, 0, 2, 2024, 0, 1002, "02",
                              "Inc. F 02 del 15/03/2024 a saldo (V2A24)P", 3, 7, 'N'});
    arc += RecordMovimentoEC(
        {25, 4, 2024, 50.0, 0, 0, 2024, 0, 1003, "", "Rimborso spese", 99999999, 7, 'N'});
    arc += RecordMovimentoEC(
        {16, 3, 2024, 0, 100.0, 5, 2024, 0, 1004, "05", "Ns Fattura (V5A24)E", 99999999, 12, 'N'});
    arc += RecordMovimentoEC(
        {17, 3, 2024, 80.0, 0, 6, 2024, 0, 1005, "06", "Ns Fattura (V6A24)E", 99999999, 12, 'A'});
    arc += RecordMovimentoEC(
        {18, 3, 2024, 90.0, 0, 7, 2024, 0, 1006, "07", "Ns Fattura (V7A24)E", 99999999, 30, 'N'});
    ScriviFile(Arc(), arc);
    chiavePrima = LeggiByte(Key());
    arcPrima = LeggiByte(Arc());
  }

  // Customer 7's statement as {Dare, Avere} per movement, in statement order.
  std::vector<std::pair<double, double>> Colonne7() {
    std::vector<std::pair<double, double>> c;
    CaricaIndiceEstrattoConto(&a, false, false);
    EXPECT_TRUE(LeggiEstrattoConto(&a, El(0)));
    for (const NodoEstrConto& n : std::as_const(ListaEstrConto))
      c.emplace_back(n.Mov.Dare, n.Mov.Avere);
    LiberaEstrattoConto();
    return c;
  }

  QByteArray chiavePrima, arcPrima;
};

const QString DomandaDueFatture = QStringLiteral(
    "Nell'Estratto Conto di un cliente ci sono 2 fatture di vendita registrate da una versione "
    "precedente del programma nella colonna \"Avere\", che è quella degli incassi: il saldo somma "
    "gli incassi alle fatture invece di sottrarli.\nSposto le 2 fatture nella colonna \"Dare\"?");

// Read as stored, every movement keeps its column; "No" to the question changes no byte of
// either file and leaves the balance as it was shown before.
TEST_F(FattureInAvereTest, NoLeavesTheFilesAsTheyAre) {
  EXPECT_EQ(Colonne7(), (std::vector<std::pair<double, double>>{
                            {0, 341.80}, {0, 223.85}, {0, 341.80}, {0, 50.0}}));
  porta().Rispondi(2);
  const EsitoFattureInAvere esito = ControllaFattureClientiInAvere(&a);
  EXPECT_TRUE(esito.chiesto);
  EXPECT_EQ(esito.trovate, 2);
  EXPECT_EQ(esito.clienti, 1);
  EXPECT_EQ(esito.spostate, 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, DomandaDueFatture);
  EXPECT_TRUE(porta().messaggi[0].domanda);
  EXPECT_EQ(LeggiByte(Key()), chiavePrima);
  EXPECT_EQ(LeggiByte(Arc()), arcPrima);
}

// "Si" moves the two invoices into "Dare" and nothing else: the collection and the free
// movement stay in "Avere", customer 12's record and the records outside any statement keep
// their bytes, the balance becomes what is owed (391,80 - 565,65 = -173,85) and a second
// check finds nothing to ask.
TEST_F(FattureInAvereTest, YesMovesTheInvoicesIntoDareOnly) {
  porta().Rispondi(1);
  const EsitoFattureInAvere esito = ControllaFattureClientiInAvere(&a);
  EXPECT_EQ(esito.trovate, 2);
  EXPECT_EQ(esito.spostate, 2);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[1].testo,
            QStringLiteral("Spostate nella colonna \"Dare\": 2 fatture."));
  EXPECT_EQ(Colonne7(), (std::vector<std::pair<double, double>>{
                            {341.80, 0}, {223.85, 0}, {0, 341.80}, {0, 50.0}}));
  double dare = 0, avere = 0;
  for (const auto& [d, av] : Colonne7()) {
    dare += d;
    avere += av;
  }
  EXPECT_NEAR(SegnoSaldoEC() * (avere - dare), -173.85, 1e-9);
  const QByteArray arc = LeggiByte(Arc());
  EXPECT_EQ(arc.mid(4 * 400), arcPrima.mid(4 * 400));
  EXPECT_EQ(LeggiByte(Key()), chiavePrima);

  porta().messaggi.clear();
  const EsitoFattureInAvere ancora = ControllaFattureClientiInAvere(&a);
  EXPECT_FALSE(ancora.chiesto);
  EXPECT_EQ(ancora.trovate, 0);
  EXPECT_TRUE(porta().messaggi.empty());
}

// --- Several stations posting into one statement.

class StazioneEstratti : public EstrattiContoTest {};

TEST_F(StazioneEstratti, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_EC_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ModoRete = true;
  NumPostazione = qEnvironmentVariable("QO_EC_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NumTentativiRete = 20;
  ScalaAttesaTentativi = 0.005;
  {
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  a.DAT.CreatoEC_Ok = true;
  const int movimenti = qEnvironmentVariable("QO_EC_MOVIMENTI").toInt();
  for (int i = 0; i < movimenti; ++i)
    ASSERT_TRUE(Posta(El(1), 1 + i % 28, 1, 2024,
                      QStringLiteral("S") + QString::number(NumPostazione) + QLatin1Char('-') +
                          QString::number(i),
                      1.0, 0.0));
}

class EstrattiMultiProcesso : public EstrattiContoTest {
 protected:
  void SetUp() override {
    EstrattiContoTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
    ModoRete = false;
  }
  void TearDown() override {
    figli_.TerminaTutti();
    EstrattiContoTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

TEST_F(EstrattiMultiProcesso, StationsPostingIntoOneStatementLoseNothing) {
  constexpr int Movimenti = 15;
  for (int postazione : {3, 4, 5})
    figli_.Avvia(QStringLiteral("StazioneEstratti.DISABLED_Esegui"),
                 {{QStringLiteral("QO_EC_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_EC_POSTAZIONE"), QString::number(postazione)},
                  {QStringLiteral("QO_EC_MOVIMENTI"), QString::number(Movimenti)}});
  figli_.AttendiTutti(120000);
  CaricaIndiceEstrattoConto(&a, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(&a, El(1)));
  ASSERT_EQ(ContaMovimentiEC(), 3 * Movimenti);
  QSet<QString> descrizioni;
  QSet<int> progressivi;
  for (const NodoEstrConto& n : std::as_const(ListaEstrConto)) {
    descrizioni.insert(n.Mov.Descrizione);
    progressivi.insert(n.Mov.NumProgr);
  }
  EXPECT_EQ(descrizioni.size(), 3 * Movimenti);
  EXPECT_EQ(progressivi.size(), 3 * Movimenti);
  EXPECT_EQ(LeggiByte(Arc()).size(), 3 * Movimenti * 400);
}

}  // namespace
}  // namespace qo
