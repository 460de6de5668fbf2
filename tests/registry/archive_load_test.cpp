/*
 * Checks the load of a registry archive against files whose bytes the tests lay out themselves.
 * The usual path is to write PROVA with chosen live, deleted or damaged records, call
 * CaricaArchivio on a context, then compare the linked list, the counters, the messages shown and
 * the bytes left on disk with what the records say. Further tests start from a loaded list and
 * exercise reading, rewriting, searching and selecting elements. Network mode, the web-shop flag
 * and the thread count are globals, so a test sets them before the load that depends on them.
 */
#include "registry/archive/archive_load.h"

#include "archive_fixture.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "registry/archive/registry_names.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace qo {
namespace {

using test::Prova;
using test::RecordProva;

class CaricaArchivioTest : public test::ArchivioTest {};

TEST_F(CaricaArchivioTest, OneElementPerLiveRecordInFileOrder) {
  // The codes are out of order, so a list sorted by code would be caught. The deleted record sits
  // at position 1 and carries the highest code, which separates list order, record numbers and
  // highest code: the live records keep their positions in the file, 0, 2 and 3, rather than being
  // counted 0, 1, 2.
  CreaArchivioProva(Prova, {{5, 'R', QStringLiteral("C5"), QStringLiteral("Cinque")},
                            {30, 'A', QStringLiteral("C30"), QStringLiteral("Cancellato")},
                            {9, 'R', QStringLiteral("C9"), QStringLiteral("Nove")},
                            {2, 'R', QStringLiteral("C2"), QStringLiteral("Due")}});
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  EXPECT_EQ(Codici(a.p), (std::vector<std::int32_t>{5, 9, 2}));
  EXPECT_EQ(NumeriRecord(a.p), (std::vector<std::int32_t>{0, 2, 3}));
  EXPECT_EQ(a->NUM_EL_ARCH, 3);
  EXPECT_EQ(a->MAX_NUMCOD_EL, 30);  // deleted records count for the highest code
  EXPECT_EQ(a->NOME_ARCH7, Prova);
  EXPECT_EQ(a->NUM_APRI, 0);
  EXPECT_EQ(a->PE->Pprec, nullptr);
  EXPECT_EQ(a->PE->Psucc->Pprec, a->PE);
  EXPECT_EQ(TestoElemento(a->PE), test::TestoProva(QStringLiteral("C5"), QStringLiteral("Cinque")));
  // The same value that a rewrite of the element puts back, see ElementRewriteKeepsTheStoredCode.
  EXPECT_EQ(a->PE->Valori().NumCodAuto, -1.0);
  EXPECT_FALSE(a->PE->ValidoGrd || a->PE->ValidoSel);

  // A second load replaces the list, it does not add to it.
  a->PElemtr = a->PE;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  EXPECT_EQ(Codici(a.p), (std::vector<std::int32_t>{5, 9, 2}));
  // PElemtr pointed at an element of the list just replaced; left as it was, it would refer to an
  // element that no longer belongs to the archive.
  EXPECT_EQ(a->PElemtr, nullptr);
  EXPECT_TRUE(porta().messaggi.empty());

  // A file of deleted records alone is a successful load with a null list, not a failure, so
  // callers must accept PE null after true. The highest code still comes out as 8. Both records
  // are deleted, but two are far below the 90 that a rewrite needs, so passing true for the check
  // changes nothing here.
  CreaArchivioProva(QStringLiteral("VUOTO"), {{4, 'A', QStringLiteral("x"), QString()},
                                              {8, 'A', QStringLiteral("y"), QString()}});
  ASSERT_TRUE(CaricaArchivio(a.p, QStringLiteral("VUOTO"), true, true));
  EXPECT_EQ(a->PE, nullptr);
  EXPECT_EQ(a->NUM_EL_ARCH, 0);
  EXPECT_EQ(a->MAX_NUMCOD_EL, 8);
}

TEST_F(CaricaArchivioTest, MissingFilesFailAfterFreeingTheOldList) {
  CreaArchivioProva(Prova, {{1, 'R', QStringLiteral("A"), QStringLiteral("Uno")}});
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  // With no structure file the load fails after the old list has gone but before the context takes
  // the new name. After false, NOME_ARCH7 therefore doesn't tell that any elements are in memory.
  EXPECT_FALSE(CaricaArchivio(a.p, QStringLiteral("NESSUNO"), false, true));
  EXPECT_EQ(a->PE, nullptr);
  EXPECT_EQ(a->NOME_ARCH7, Prova);  // the structure was not read: nothing else changed

  // Now the structure can be read and the records file is absent, so the failure comes at a later
  // step, with a message that names the archive. NUM_APRI must be 0 on this path too.
  QFile::remove(File(Prova + QStringLiteral(".A1R")));
  EXPECT_FALSE(CaricaArchivio(a.p, Prova, false, true));
  EXPECT_TRUE(Mostrato(QStringLiteral("Nell'apertura dell'archivio PROVA")));
  EXPECT_EQ(a->NUM_APRI, 0);
}

// The automatic rewrite after a load: above the threshold of deleted records (90, or
// 900 in network mode) and above 15 % of the records, only where it may run.
TEST_F(CaricaArchivioTest, RewriteAfterLoadOnlyAboveBothThresholds) {
  // One row per load: how many of the records are deleted, the mode it runs in, the answer queued
  // for the question, and whether the file must come out shorter.
  struct Caso {
    const char* nome;
    int cancellati;
    int totale;
    bool controllo;
    bool rete;
    bool server;
    int risposta;  // to the network question; 0 none asked
    bool riscritto;
    bool ecom = false;
  };
  // 91 of 600 is 15.2 % and passes both limits; 91 of 1000 is 9.1 % and fails the share; 90 of 100
  // is 90 % but fails the count, which must be exceeded. In network mode 901 is the first count
  // above 900. The client row passes both limits, with 1000 of 1100, and still must not rewrite,
  // because that is left to the server.
  const Caso casi[] = {
      {"91 su 600", 91, 600, true, false, false, 0, true},
      {"91 su 1000: sotto il 15 %", 91, 1000, true, false, false, 0, false},
      {"90 su 100: non oltre 90", 90, 100, true, false, false, 0, false},
      {"senza controllo", 91, 600, false, false, false, 0, false},
      {"client in rete", 1000, 1100, true, true, false, 0, false},
      {"server in rete, si", 901, 1000, true, true, true, 1, true},
      {"server in rete, no", 901, 1000, true, true, true, 2, false},
      // The unattended web-shop run works beside the open program: never a rewrite.
      {"esecuzione ECOM", 91, 600, true, false, false, 0, false, true},
      {"esecuzione ECOM sul server", 901, 1000, true, true, true, 0, false, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    NuoviMessaggi();
    // Clears the mode a network row left behind; ModoReteStazione sets it again where the row asks
    // for it.
    ModoRete = false;
    if (c.rete) ModoReteStazione(c.server);
    EsecuzioneEcom = c.ecom;
    std::vector<RecordProva> record;
    // Record 0 stays live and the deleted ones follow it directly, so the second live record lies
    // at cancellati + 1 until a rewrite moves it to 1.
    for (int i = 0; i < c.totale; ++i)
      record.push_back({i + 1, i >= 1 && i <= c.cancellati ? 'A' : 'R', QString::number(i + 1),
                        QStringLiteral("Nome")});
    CreaArchivioProva(Prova, record);
    // The question comes up inside CaricaArchivio, so the answer has to be queued before the call.
    // The check for an empty queue after the load shows that it was used.
    if (c.risposta != 0) porta().Rispondi(c.risposta);
    test::ContestoProva a;
    ASSERT_TRUE(CaricaArchivio(a.p, Prova, c.controllo, false));
    EXPECT_TRUE(porta().risposte.empty());
    const int vivi = c.totale - c.cancellati;
    EXPECT_EQ(a->NUM_EL_ARCH, vivi);
    // A rewrite leaves the live records alone in the file: for 91 of 600 that is 509 records of 56
    // bytes, 28,504 bytes instead of 33,600.
    const qsizetype attesi = c.riscritto ? vivi : c.totale;
    EXPECT_EQ(Leggi(Prova + QStringLiteral(".A1R")).size(),
              attesi * DimensioneRecord(test::ClasseProva));
    // The record numbers in memory must follow the rewritten file, or a later read or rewrite of
    // an element would hit another record. For 91 of 600 the second element goes from 92 to 1 and
    // the last from 599 to 508.
    EXPECT_EQ(a->PE->Psucc->NUM_REC, c.riscritto ? 1 : c.cancellati + 1);
    EXPECT_EQ(UltimoElemento(a->PE)->NUM_REC, c.riscritto ? vivi - 1 : c.totale - 1);
    // The closing message belongs to network mode; a single-user rewrite doesn't show it.
    EXPECT_EQ(Mostrato(QStringLiteral("Riscrittura terminata")), c.riscritto && c.rete);
  }
}

// Damaged files: a clear message that names the archive, no crash, and the file on disk
// left byte for byte as it was.
TEST_F(CaricaArchivioTest, DamagedFilesAreReportedAndLeftAsTheyWere) {
  // guasta damages an archive that has just been written whole; caricato, elementi and messaggio
  // are what the load must then give. Damage within records still loads, while a file that doesn't
  // fit its structure is refused with no elements.
  struct Caso {
    const char* nome;
    std::function<void()> guasta;
    bool caricato;
    int elementi;
    QString messaggio;
  };
  const std::vector<RecordProva> dieci = [] {
    std::vector<RecordProva> r;
    for (int i = 1; i <= 10; ++i) r.push_back({i, 'R', QString::number(i), QStringLiteral("Nome")});
    return r;
  }();
  const int dim = DimensioneRecord(test::ClasseProva);
  // The first row ends in 20 stray bytes, 580 in all: the ten whole records load and the
  // incomplete tail is reported.
  const std::vector<Caso> casi = {
      {"ultimo record incompleto",
       [&] { Scrivi(Prova + QStringLiteral(".A1R"), Immagine(dieci) + QByteArray(20, 'R')); }, true,
       10, QStringLiteral("Archivio PROVA: file troppo corto")},
      {"lunghezza di un blocco oltre il blocco",
       [&] {
         QByteArray d = Immagine(dieci);
         // Byte 5 of a record, after the four of the code and the status, is the length of its
         // first text block. Here it is byte 173 of the file, in the fourth record, and 200 can't
         // fit in a record of 56 bytes. The record is counted as damaged and still gives an
         // element.
         d[3 * dim + 5] = char(200);
         Scrivi(Prova + QStringLiteral(".A1R"), d);
       },
       true, 10, QStringLiteral("Archivio PROVA: 1 record danneggiati")},
      {"struttura di un'altra classe",
       [&] {
         // The structure on disk still says class 1 while these records are laid out for class 2,
         // so cutting the file at class 1 sizes would give wrong records.
         QByteArray d;
         for (const RecordProva& r : dieci)
           d += ComponiRecordArchivio(2, r.codice, 'R', test::TestoProva(r.codiceCampo, r.nome));
         Scrivi(Prova + QStringLiteral(".A1R"), d);
       },
       false, 0, QStringLiteral("Archivio PROVA: il file dei dati (.A1R) non corrisponde")},
      {"opzioni illeggibili",
       [&] {
         Scrivi(Prova + QStringLiteral(".A1R"), Immagine(dieci));
         // The records are sound here and the damage is in the .DAT file alone; unreadable numbers
         // there are reported and don't stop the load.
         Scrivi(Prova + QStringLiteral(".DAT"), QByteArray("1\r\nabc\r\n\xff\xfe\r\n12x\r\n"));
       },
       true, 10, QStringLiteral("Dati numerici errati")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    NuoviMessaggi();
    CreaArchivioProva(Prova, dieci);
    // This has to come before guasta, which in one row writes the .DAT file that the load is to
    // find.
    QFile::remove(File(Prova + QStringLiteral(".DAT")));
    c.guasta();
    // Taken after the damage and before the load, so that any repair written back to disk would
    // show. Leggi gives an empty array for a file that isn't there, which lets the rows without a
    // .DAT file use the same comparison.
    const QByteArray primaA1R = Leggi(Prova + QStringLiteral(".A1R"));
    const QByteArray primaDAT = Leggi(Prova + QStringLiteral(".DAT"));
    test::ContestoProva a;
    EXPECT_EQ(CaricaArchivio(a.p, Prova, true, true), c.caricato);
    EXPECT_EQ(ContaElementi(a->PE), c.elementi);
    EXPECT_TRUE(Mostrato(c.messaggio)) << porta().testiMostrati().join(u'|').toStdString();
    EXPECT_EQ(Leggi(Prova + QStringLiteral(".A1R")), primaA1R);
    EXPECT_EQ(Leggi(Prova + QStringLiteral(".DAT")), primaDAT);
    EXPECT_EQ(a->NUM_APRI, 0);
  }
}

// One context loaded again and again with registries of very different sizes (an empty file,
// one record, thousands, back to one and to none), as the start and the reloads do: each
// load's memory comes from the one before, kept, grown or cut, and every list is its file's,
// with one thread and with four.
TEST_F(CaricaArchivioTest, ReloadsOfEverySizeInOneContextGiveEachFilesList) {
  // Records 3, 10, 17 and so on are deleted, so 20000 records give 17143 elements, and 4 records
  // end in a deleted one. The double blanks inside the names must survive the stored form of the
  // text.
  const auto registro = [](int n) {
    std::vector<RecordProva> r;
    for (int i = 0; i < n; ++i)
      r.push_back({i + 1, i % 7 == 3 ? 'A' : 'R', QString::number(i),
                   QStringLiteral("Ditta  ") + QString::number(i * 13) + QStringLiteral("  srl")});
    return r;
  };
  for (int thread : {1, 4}) {
    SCOPED_TRACE(thread);
    ImpostaThreadCaricamento(thread);
    // Declared outside the loop over the sizes on purpose: a context made anew for each file would
    // not exercise reuse of the memory of the load before.
    test::ContestoProva a;
    for (int n : {0, 1, 20000, 1, 0, 4, 20000}) {
      SCOPED_TRACE(n);
      const std::vector<RecordProva> record = registro(n);
      CreaArchivioProva(Prova, record);
      // Makes sure that the shorter file really replaced the longer one, so that a wrong list can
      // be blamed on the load.
      ASSERT_EQ(Leggi(Prova + QStringLiteral(".A1R")).size(),
                qsizetype(n) * DimensioneRecord(test::ClasseProva));
      ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
      std::size_t k = 0;
      const ELEM* prima = nullptr;
      // k counts records of the file, not elements: the inner loop passes over the deleted ones,
      // so at each element k is also the record number it must carry.
      for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++k) {
        while (k < record.size() && record[k].stato == 'A') ++k;
        ASSERT_LT(k, record.size());
        ASSERT_EQ(e->Pprec, prima);
        prima = e;
        ASSERT_EQ(e->CodiceInt, record[k].codice);
        ASSERT_EQ(e->NUM_REC, std::int32_t(k));
        ASSERT_EQ(TestoElemento(e), test::TestoProva(record[k].codiceCampo, record[k].nome));
      }
      while (k < record.size() && record[k].stato == 'A') ++k;
      // Deleted records at the end have no element after them to move k on, hence the extra loop
      // above. With 4 records, k stops at 3 after the elements and reaches 4 there; a smaller k
      // would mean live records lost from the tail.
      EXPECT_EQ(k, record.size());
      EXPECT_EQ(a->NUM_EL_ARCH,
                int(std::count_if(record.begin(), record.end(),
                                  [](const RecordProva& r) { return r.stato == 'R'; })));
    }
    ImpostaThreadCaricamento(0);
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

// A file of many chunks read by several threads gives the list one thread gives: the same
// elements in the file's order, linked both ways, with the same texts, counts and damage.
TEST_F(CaricaArchivioTest, ThreadsGiveTheListOneThreadGives) {
  std::vector<RecordProva> record;
  const int totale = 160000;  // 9 MB of 56-byte records: 69 chunks, four threads
  // The codes lie between 1 and 100003, fewer than the records, so some repeat: records i and i +
  // 100003 share one. The load must keep both. The names alternate between empty, accented and
  // plain, which varies the texts the threads have to build.
  for (int i = 0; i < totale; ++i) {
    const QString nome = i % 5 == 0   ? QString()
                         : i % 3 == 0 ? QStringLiteral("Caffè  ") + QString::number(i)
                                      : QStringLiteral("Nome di prova ") + QString::number(i * 7);
    record.push_back({(i * 7919) % 100003 + 1, i % 11 == 4 ? 'A' : 'R', QString::number(i), nome});
  }
  // The file ends in a deleted record, so the last element is not the last record.
  record[totale - 1].stato = 'A';
  record[12345].stato = 'X';  // damaged: an unknown status reads as live
  // By the rule above this record would be deleted, as 30001 % 11 is 4; the unknown status makes
  // it live. It lies nearly a megabyte after the other damaged one, thus in another chunk, and the
  // single message with a count of 2 needs the counts of the chunks added up.
  record[30001].stato = 'X';
  CreaArchivioProva(Prova, record);

  // Holds copies of everything compared, because the context and its elements are freed when
  // carica returns.
  struct Lista {
    std::vector<std::int32_t> codici;
    std::vector<std::int32_t> numeri;
    std::vector<QString> testi;
    int elementi = 0;
    std::int32_t massimo = 0;
    QStringList messaggi;
  };
  const auto carica = [&](int thread) {
    ImpostaThreadCaricamento(thread);
    // The messages of the load before, and the record of the last error, would otherwise mix into
    // this list's messages or keep the same error from showing again.
    NuoviMessaggi();
    test::ContestoProva a;
    Lista l;
    EXPECT_TRUE(CaricaArchivio(a.p, Prova, false, true));
    ImpostaThreadCaricamento(0);
    const ELEM* prima = nullptr;
    for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      EXPECT_EQ(e->Pprec, prima);
      prima = e;
      l.codici.push_back(e->CodiceInt);
      l.numeri.push_back(e->NUM_REC);
      l.testi.push_back(TestoElemento(e));
    }
    l.elementi = a->NUM_EL_ARCH;
    l.massimo = a->MAX_NUMCOD_EL;
    l.messaggi = porta().testiMostrati();
    return l;
  };
  const Lista uno = carica(1);
  const Lista quattro = carica(4);
  const Lista sette = carica(7);

  // The expected list is worked out from the records written, so that the one-thread load is
  // itself checked before it serves as the measure for the others. Status 'X' is not 'A' and so
  // counts as live here.
  std::vector<std::int32_t> codici;
  std::vector<std::int32_t> numeri;
  std::int32_t massimo = 0;  // deleted records count for the highest code
  for (int i = 0; i < totale; ++i) {
    massimo = std::max(massimo, record[std::size_t(i)].codice);
    if (record[std::size_t(i)].stato == 'A') continue;
    codici.push_back(record[std::size_t(i)].codice);
    numeri.push_back(i);
  }
  EXPECT_EQ(uno.codici, codici);
  EXPECT_EQ(uno.numeri, numeri);
  EXPECT_EQ(uno.elementi, int(codici.size()));
  EXPECT_EQ(uno.massimo, massimo);
  // The first deleted record is number 4, so up to there an element's place in the list equals its
  // record number.
  EXPECT_EQ(uno.testi[1], test::TestoProva(QStringLiteral("1"), QStringLiteral("Nome di prova 7")));
  EXPECT_EQ(uno.testi[3], test::TestoProva(QStringLiteral("3"), QStringLiteral("Caffè  3")));
  EXPECT_TRUE(uno.messaggi.join(u'|').contains(QStringLiteral("2 record danneggiati")))
      << uno.messaggi.join(u'|').toStdString();
  // The messages are compared too: the number of threads may change neither the count of damaged
  // records nor how often it is told.
  for (const Lista* l : {&quattro, &sette}) {
    EXPECT_EQ(l->codici, uno.codici);
    EXPECT_EQ(l->numeri, uno.numeri);
    EXPECT_EQ(l->testi, uno.testi);
    EXPECT_EQ(l->elementi, uno.elementi);
    EXPECT_EQ(l->massimo, uno.massimo);
    EXPECT_EQ(l->messaggi, uno.messaggi);
  }
}

// --- Element records.

TEST_F(CaricaArchivioTest, ElementTextComesFromTheFileInNetworkMode) {
  CreaArchivioProva(Prova, {{1, 'R', QStringLiteral("A"), QStringLiteral("Uno")},
                            {2, 'R', QStringLiteral("B"), QStringLiteral("Due")}});
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  ELEM* secondo = a->PE->Psucc;
  // Another station changes the second record.
  QByteArray d = Leggi(Prova + QStringLiteral(".A1R"));
  const int dim = DimensioneRecord(test::ClasseProva);
  // The second record starts one record length into the file, at byte 56. Replacing exactly that
  // many bytes leaves its neighbour and the file size alone.
  d.replace(dim, dim,
            ComponiRecordArchivio(test::ClasseProva, 2, 'R',
                                  test::TestoProva(QStringLiteral("B"), QStringLiteral("Nuovo"))));
  Scrivi(Prova + QStringLiteral(".A1R"), d);

  REC_254 testo;
  // In single-user mode the text in memory is used, so the change on disk stays unseen; the same
  // call in network mode reads the record again.
  LeggiTestoElemento(a.p, secondo, testo);
  EXPECT_EQ(testo.s, test::TestoProva(QStringLiteral("B"), QStringLiteral("Due")));
  ModoReteStazione(false);
  LeggiTestoElemento(a.p, secondo, testo);
  EXPECT_EQ(testo.s, test::TestoProva(QStringLiteral("B"), QStringLiteral("Nuovo")));
  // A record that cannot be read gives the text in memory, never an empty one.
  secondo->NUM_REC = 50;
  // Record 50 would start at byte 2800 of a file of 112. The text given back is "Due", not
  // "Nuovo", which also shows that the network read before did not store the file's text in the
  // element.
  LeggiTestoElemento(a.p, secondo, testo);
  EXPECT_EQ(testo.s, test::TestoProva(QStringLiteral("B"), QStringLiteral("Due")));
  // A null element gives a full-length text of blanks, so that callers can cut fields out of it as
  // from any other.
  LeggiTestoElemento(a.p, nullptr, testo);
  EXPECT_EQ(testo.s, QString(LunghezzaTestoRecord, u' '));
  EXPECT_EQ(a->NUM_APRI, 0);
}

TEST_F(CaricaArchivioTest, ElementRewriteKeepsTheStoredCode) {
  CreaArchivioProva(Prova, {{1, 'R', QStringLiteral("A"), QStringLiteral("Uno")},
                            {2, 'R', QStringLiteral("B"), QStringLiteral("Due")}});
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  ELEM* secondo = a->PE->Psucc;
  // A code in memory that differs from the stored one tells which of the two a rewrite puts in the
  // file: record 1 must still hold 2 afterwards.
  secondo->CodiceInt = 77;
  secondo->Valori().NumCodAuto = 5.0;
  const QString nuovo = test::TestoProva(QStringLiteral("B"), QStringLiteral("Rinominato"));
  // Called with the archive closed; NUM_APRI is 0 again afterwards. AggiornaElemento is used
  // further down between ApriArchivio and ChiudiArchivio.
  AggiornaElementoArchivio(a.p, secondo, nuovo);
  EXPECT_EQ(TestoElemento(secondo), nuovo);
  EXPECT_EQ(secondo->Valori().NumCodAuto, -1.0);
  EXPECT_EQ(a->NUM_APRI, 0);
  const auto record = RecordDelFile(Prova + QStringLiteral(".A1R"));
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[1].codice, 2);
  EXPECT_EQ(record[1].nome, QStringLiteral("Rinominato"));
  EXPECT_EQ(record[0].nome, QStringLiteral("Uno"));

  // Null elements are reported by message and the calls return; neither may touch the file or
  // crash.
  AggiornaElementoArchivio(a.p, nullptr, nuovo);
  AggiornaElemento(a.p, nullptr, nuovo);
  EXPECT_TRUE(Mostrato(QStringLiteral("Elemento nullo I°")));
  EXPECT_TRUE(Mostrato(QStringLiteral("Elemento nullo II°")));

  // A rewrite the file refuses leaves the element as the file has it.
  const int numero = secondo->NUM_REC;
  // One past the highest record number a rewrite accepts. The text in memory must change after the
  // file has taken it, or the two would differ once the write is refused.
  secondo->NUM_REC = MaxRecordRiscrittura + 1;
  ASSERT_TRUE(ApriArchivio(a.p, true, false));
  EXPECT_FALSE(AggiornaElemento(
      a.p, secondo, test::TestoProva(QStringLiteral("B"), QStringLiteral("Mai scritto"))));
  ChiudiArchivio(a.p);
  EXPECT_EQ(TestoElemento(secondo), nuovo);
  secondo->NUM_REC = numero;
}

TEST(NuovoCodiceInterno, CountsOnOrReusesTheSmallestFreeCode) {
  struct Caso {
    const char* nome;
    bool rete;
    std::vector<std::int32_t> codici;
    std::int32_t massimo;   // MAX_NUMCOD_EL before; 0 walks the list
    std::int32_t elementi;  // NUM_EL_ARCH before (when massimo is set)
    std::int32_t atteso;
    std::int32_t massimoDopo;
  };
  // With no known maximum the list is walked: 5 gives 6. A maximum of 40 from the load counts
  // although the list ends at 5, so codes of deleted records are not given out again. At 99000000
  // with 4 elements a single user gets the gap, 3, and the maximum stays. The same code with
  // 20000000 elements, or in network mode, counts on to 99000001. Past 99999998 there is no room
  // to count on, so network mode takes the gap as well, here 2.
  const Caso casi[] = {
      {"dal massimo della lista", false, {1, 2, 5}, 0, 0, 6, 6},
      {"dal massimo del caricamento", false, {1, 2, 5}, 40, 3, 41, 41},
      {"monoutenza, alto e rado", false, {1, 2, 4, 99000000}, 99000000, 4, 3, 99000000},
      {"monoutenza, alto ma fitto", false, {1, 99000000}, 99000000, 20000000, 99000001, 99000001},
      {"rete, alto e rado", true, {1, 2, 4, 99000000}, 99000000, 4, 99000001, 99000001},
      {"oltre 99999998 anche in rete", true, {1, 99999999}, 99999999, 2, 2, 99999999},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ModoRete = c.rete;
    test::ContestoProva a;
    ELEM* ultimo = nullptr;
    for (std::int32_t codice : c.codici) {
      // The list is linked by hand, both ways; the context frees the elements when it goes out of
      // scope.
      auto* e = new ELEM();
      e->CodiceInt = codice;
      e->Pprec = ultimo;
      (ultimo != nullptr ? ultimo->Psucc : a->PE) = e;
      ultimo = e;
    }
    a->MAX_NUMCOD_EL = c.massimo;
    // Set apart from the real length of the list: the dense row claims 20000000 elements with two
    // linked, so it is this counter that decides between dense and sparse.
    a->NUM_EL_ARCH = c.elementi;
    EXPECT_EQ(NuovoCodiceInterno(a.p), c.atteso);
    EXPECT_EQ(a->MAX_NUMCOD_EL, c.massimoDopo);
  }
  // This test has no fixture to reset the mode, and the last row leaves it on.
  ModoRete = false;
}

// --- Element lists.

TEST_F(CaricaArchivioTest, ListOperations) {
  // The names differ in case, leading blanks and an inner "|", which the selection, the search and
  // the list text below each treat in their own way.
  CreaArchivioProva(Prova, {{1, 'R', QStringLiteral("A1"), QStringLiteral("Sa|ra")},
                            {2, 'R', QStringLiteral("A2"), QStringLiteral(" sandro ")},
                            {3, 'R', QStringLiteral("A3"), QStringLiteral(" Si")},
                            {4, 'R', QStringLiteral("A4"), QStringLiteral("Bruno")},
                            {5, 'R', QStringLiteral("A5"), QStringLiteral("Sonia")}});
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  ELEM* pe = a->PE;
  auto visibili = [&] {
    QString s;
    for (const ELEM* e = pe; e != nullptr; e = e->Psucc) s += e->ValidoGrd ? u'V' : u'-';
    return s;
  };
  auto selezionati = [&] {
    QString s;
    for (const ELEM* e = pe; e != nullptr; e = e->Psucc) s += e->ValidoSel ? u'S' : u'-';
    return s;
  };

  EXPECT_EQ(ContaElementi(pe), 5);
  // The limit must be exceeded: five elements are more than 4 but not more than 5.
  EXPECT_TRUE(PiuElementiDi(pe, 4));
  EXPECT_FALSE(PiuElementiDi(pe, 5));
  EXPECT_EQ(UltimoElemento(pe)->CodiceInt, 5);
  EXPECT_EQ(UltimoElemento(nullptr), nullptr);
  ImpostaVisibiliUltimi(pe, 2);
  EXPECT_EQ(visibili(), QStringLiteral("---VV"));
  // Setting the first ones must also hide the last two shown by the call before, as the expected
  // "VV---" checks.
  ImpostaVisibiliPrimi(pe, 2);
  EXPECT_EQ(visibili(), QStringLiteral("VV---"));
  EXPECT_EQ(ContaVisibili(pe), 2);
  ImpostaVisibiliTutti(pe, true);
  EXPECT_EQ(visibili(), QStringLiteral("VVVVV"));

  // Field 1 is "Ragione Sociale", at position 2 of this archive.
  SelezionaPerCampoSN(a.p, 1);
  // The stored value is taken as it is: "Sa|ra" and "Sonia" begin with S, while " Si" begins with
  // a blank and is left out. The selection also decides what is visible.
  EXPECT_EQ(selezionati(), QStringLiteral("S---S"));
  EXPECT_EQ(visibili(), QStringLiteral("V---V"));
  SalvaSelezione(pe);
  ImpostaSelezioneTutti(pe, false);
  EXPECT_EQ(ContaSelezionati(pe), 0);
  RipristinaSelezione(pe);
  EXPECT_EQ(selezionati(), QStringLiteral("S---S"));
  EXPECT_TRUE(ElementoSelezionato(pe, 5));
  EXPECT_FALSE(ElementoSelezionato(pe, 4));
  // An unknown code is simply not selected; it is no error.
  EXPECT_FALSE(ElementoSelezionato(pe, 99));
  EXPECT_EQ(CercaElementoCodice(pe, 3)->NUM_REC, 2);

  // The search by field ignores case and outer blanks: "SANDRO  " finds the value stored as "
  // sandro ". The last argument is the field number, so 8 below means CODICE.
  ELEM* trovato = CercaElementoCampo(a.p, QStringLiteral("SANDRO  "), 1);
  ASSERT_NE(trovato, nullptr);
  EXPECT_EQ(trovato->CodiceInt, 2);
  EXPECT_EQ(CercaElementoCampo(a.p, QStringLiteral("a4"), 8)->CodiceInt, 4);
  EXPECT_EQ(CercaElementoCampo(a.p, QStringLiteral("Nessuno"), 1), nullptr);
  EXPECT_EQ(CercaElementoCampo(a.p, QStringLiteral("Bruno"), 9), nullptr);  // no such field

  // Field 1 of each selected element as a list field: "|" inside becomes a blank.
  ImpostaValidiTutti(pe, false);
  // "Sonia" was still selected after RipristinaSelezione, so ImpostaValidiTutti must have cleared
  // the selection too, or it would appear in the text and the count would be 3.
  pe->ValidoSel = true;
  pe->Psucc->ValidoSel = true;
  QString testo;
  ElencoCodiciSelezionati(a.p, pe, testo);
  // Each value is trimmed and followed by "|", the last one included. An inner "|" left in place
  // would split one value into two.
  EXPECT_EQ(testo, QStringLiteral("Sa ra|sandro|"));
  TestoConteggioRicerca(pe, testo);
  EXPECT_EQ(testo, QStringLiteral("2/5 articoli ricercati"));

  // By position (CODICE is position 1, Ragione Sociale position 2) or by field number.
  EXPECT_EQ(TestoCampoCodicePos(a.p, 4, 2), QStringLiteral("Bruno"));
  EXPECT_EQ(TestoCampoCodicePos(a.p, 4, 1), QStringLiteral("A4"));
  // The same number means different fields in the two calls: position 1 is CODICE, "A4", and field
  // number 1 is Ragione Sociale, "Bruno". An unknown position or code gives an empty text.
  EXPECT_EQ(TestoCampoCodice(a.p, 4, 1), QStringLiteral("Bruno"));
  EXPECT_EQ(TestoCampoCodicePos(a.p, 4, 3), QString());
  EXPECT_EQ(TestoCampoCodicePos(a.p, 99, 1), QString());

  LiberaElementi(a.p);
  EXPECT_EQ(a->PE, nullptr);
  EXPECT_EQ(a->PElemtr, nullptr);
  // Freeing the list clears both pointers but leaves the counter at 5, so whether elements are in
  // memory has to be asked of PE. The context's destructor frees once more, on a list that is
  // already empty.
  EXPECT_EQ(a->NUM_EL_ARCH, 5);
}

TEST(ArchiviStandard, KindIndexesAndNames) {
  struct Caso {
    int tipo;
    int indice;
    const char* nome;
  };
  // Kinds 2 and 3 share index 2 but not the name, and kinds 3 and 6 share the name but not the
  // index, so neither can be worked out from the other.
  const Caso casi[] = {{0, 0, "Articoli"},
                       {1, 1, "Clienti"},
                       {2, 2, "Fornitori"},
                       {3, 2, "Personale"},
                       {6, 3, "Personale"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(IndiceArchivio(c.tipo), c.indice);
    EXPECT_EQ(NomeTipoArchivio(c.tipo), QString::fromLatin1(c.nome));
  }
}

}  // namespace
}  // namespace qo
