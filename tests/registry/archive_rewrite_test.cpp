/*
 * Drives RiscriviArchivio, which rebuilds an archive's data file from the loaded element list and
 * the records now on disk, together with its confirming command and the naming of backups. A
 * fixture test usually writes a file from RecordProva rows, loads it into a ContestoProva, alters
 * memory or disk, runs the rewrite and then compares file, record numbers, backups and messages.
 * Network mode, forced closing and the message port are shared state, so the looping tests set
 * them again for each case. Answers given with Rispondi must be queued before the call that asks.
 */
#include "registry/archive/archive_rewrite.h"

#include "archive_fixture.h"
#include "foundation/multiuser/workstation_locks.h"
#include "registry/archive/archive_load.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::FileProva;
using test::Prova;
using test::RecordProva;

class RiscriviArchivioTest : public test::ArchivioTest {
 protected:
  // Ten records, codes 11..20, of which the third, fifth and ninth are deleted.
  static std::vector<RecordProva> Dieci() {
    std::vector<RecordProva> r;
    // Indexes 2, 4 and 8 give codes 13, 15 and 19 the state 'A', so a plain rewrite leaves seven
    // records: 11, 12, 14, 16, 17, 18 and 20.
    for (int i = 0; i < 10; ++i)
      r.push_back({11 + i, i == 2 || i == 4 || i == 8 ? 'A' : 'R', QString::number(11 + i),
                   QStringLiteral("Nome ") + QString::number(11 + i)});
    return r;
  }

  // The backup copies of the rewrites: "PROVA.Sr" and "PROVA.Sr1".."PROVA.Sr8".
  static QStringList Copie() {
    return QDir(DirArchivi).entryList({QStringLiteral("PROVA.Sr*")}, QDir::Files);
  }

  // Another station holds the slot for writing.
  static void OccupaSlot(int slot) {
    QFile f(DirArchivi + QStringLiteral("/InfoMu.dat"));
    // An ASSERT here ends only this helper: the calling test goes on, with the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Each slot is one 32-bit little-endian value, so slot 3 starts at byte 12.
    ASSERT_TRUE(f.seek(qint64(slot) * 4));
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(ValoreBloccoScrittura, b.data());
    f.write(b);
  }
};

std::vector<std::int32_t> CodiciDi(const std::vector<RecordProva>& record) {
  std::vector<std::int32_t> codici;
  for (const RecordProva& r : record) codici.push_back(r.codice);
  return codici;
}

TEST_F(RiscriviArchivioTest, KeepsTheListRecordsInListOrderAndABackup) {
  CreaArchivioProva(Prova, Dieci());
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  // The copy comes from the file, not from memory.
  ImpostaTestoElemento(a->PE, QStringLiteral("in memoria"));
  // A sorted list is stored in its order: the last element moves to the front.
  ELEM* ultimo = UltimoElemento(a->PE);
  // The order matters: the new tail is reachable only through ultimo->Pprec, so it is closed
  // before that pointer is cleared, and a->PE changes last because the two lines before it still
  // need the old head.
  ultimo->Pprec->Psucc = nullptr;
  ultimo->Pprec = nullptr;
  ultimo->Psucc = a->PE;
  a->PE->Pprec = ultimo;
  a->PE = ultimo;

  ASSERT_TRUE(RiscriviArchivio(a.p));
  const auto record = RecordDelFile(FileProva);
  EXPECT_EQ(CodiciDi(record), (std::vector<std::int32_t>{20, 11, 12, 14, 16, 17, 18}));
  // Code 11 is the element whose text was changed in memory. It is now record 1, behind 20, and
  // must still carry the name read from the old file.
  EXPECT_EQ(record[1].nome, QStringLiteral("Nome 11"));
  for (const RecordProva& r : record) EXPECT_EQ(r.stato, 'R');
  // Elements are renumbered to their new positions, counted from 0 in list order; a stale number
  // would point at another element's record.
  EXPECT_EQ(NumeriRecord(a.p), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Codici(a.p), (std::vector<std::int32_t>{20, 11, 12, 14, 16, 17, 18}));

  const QStringList copie = Copie();
  ASSERT_EQ(copie.size(), 1);
  // The backup is the old file byte for byte, with the three deleted records still in it.
  EXPECT_EQ(Leggi(copie.front()), Immagine(Dieci()));
  EXPECT_FALSE(QFile::exists(File(FileProva + QStringLiteral(".nuovo"))));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(porta().cursoreAttesa, 0);
}

// Records that another station appended after this list was loaded are kept, and so
// are deletions made meanwhile: a record deleted on disk stays deleted.
TEST_F(RiscriviArchivioTest, RecordsChangedByAnotherStationAreNotLost) {
  CreaArchivioProva(Prova, Dieci());
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  std::vector<RecordProva> suDisco = Dieci();
  // Index 1 is code 12, which was live when the list was loaded and so still has an element.
  suDisco[1].stato = 'A';  // code 12 deleted by the other station
  suDisco.push_back({21, 'R', QStringLiteral("21"), QStringLiteral("Altra postazione")});
  suDisco.push_back({22, 'A', QStringLiteral("22"), QStringLiteral("Aggiunto e cancellato")});
  Scrivi(FileProva, Immagine(suDisco));

  ASSERT_TRUE(RiscriviArchivio(a.p));
  const auto record = RecordDelFile(FileProva);
  // Codes 13, 15 and 19 have no element and are deleted on disk, so they go, as does 22, appended
  // already deleted. Code 12 stays because the list holds it, but with the state found on disk.
  // Code 21 follows the list's records.
  EXPECT_EQ(CodiciDi(record), (std::vector<std::int32_t>{11, 12, 14, 16, 17, 18, 20, 21}));
  EXPECT_EQ(record[1].stato, 'A');
  EXPECT_EQ(record[7].nome, QStringLiteral("Altra postazione"));
  // Seven numbers for eight records: 21 is in the file as record 7, but the rewrite adds no
  // element for it to the list.
  EXPECT_EQ(NumeriRecord(a.p), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(RiscriviArchivioTest, EmptyListAsksFirst) {
  // The only record is deleted, so the file has content while the loaded list is empty.
  CreaArchivioProva(Prova, {{1, 'A', QStringLiteral("1"), QStringLiteral("x")}});
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  const QByteArray prima = Leggi(FileProva);
  // Answer 2 declines: the call returns false before touching the file or making a copy. Answer 1
  // below confirms.
  porta().Rispondi(2);
  EXPECT_FALSE(RiscriviArchivio(a.p));
  EXPECT_EQ(Leggi(FileProva), prima);
  EXPECT_TRUE(Copie().isEmpty());
  porta().Rispondi(1);
  EXPECT_TRUE(RiscriviArchivio(a.p));
  EXPECT_TRUE(Leggi(FileProva).isEmpty());
  // One question for each call: the earlier refusal is not remembered.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(2, QStringLiteral("L'archivio non ha elementi; confermi aggiornamento")));
}

// Every failure leaves the old file, the elements' record numbers and the backups as
// they were.
TEST_F(RiscriviArchivioTest, FailuresChangeNothing) {
  struct Caso {
    const char* nome;
    std::function<void(RecArchivio*)> prepara;
    QString messaggio;
  };
  // Each case does its damage after a good load, so the failure belongs to the rewrite. Ten
  // records are numbered 0 to 9, so 40 lies past the end; two elements sharing a number would copy
  // one record twice and lose the other.
  const std::vector<Caso> casi = {
      {"slot occupato da un'altra postazione",
       [this](RecArchivio* a) {
         ModoReteStazione(true);
         OccupaSlot(SlotMultiUtArchivio(a));
         porta().Rispondi(2);  // "Archivio occupato, riprovare": no
       },
       QStringLiteral("Impossibile salvare l'archivio PROVA")},
      {"elemento oltre la fine del file",
       [](RecArchivio* a) { UltimoElemento(a->PE)->NUM_REC = 40; },
       QStringLiteral("Impossibile salvare l'archivio PROVA")},
      {"due elementi sullo stesso record",
       [](RecArchivio* a) { a->PE->Psucc->NUM_REC = a->PE->NUM_REC; },
       QStringLiteral("Impossibile salvare l'archivio PROVA")},
      {"file dei dati sparito",
       [](RecArchivio*) { QFile::rename(File(FileProva), File(QStringLiteral("altrove"))); },
       QStringLiteral("Impossibile salvare l'archivio PROVA")},
      {"chiusura forzata", [](RecArchivio*) { ChiusuraForzataOk = true; }, QString()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The first case turns network mode on and the last sets the forced closing, so both are
    // cleared before each load.
    ModoRete = false;
    ChiusuraForzataOk = false;
    NuoviMessaggi();
    // QFile::rename does not overwrite, so a leftover "altrove" would stop the missing-file case
    // from moving the data file away.
    QFile::remove(File(QStringLiteral("altrove")));
    CreaArchivioProva(Prova, Dieci());
    test::ContestoProva a;
    ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
    c.prepara(a.p);
    // Taken after prepara, because two cases change NUM_REC themselves and those values must
    // survive the failure too.
    const std::vector<std::int32_t> numeri = NumeriRecord(a.p);
    EXPECT_FALSE(RiscriviArchivio(a.p));
    EXPECT_EQ(NumeriRecord(a.p), numeri);
    // Brings the data file back in the case that moved it; in the others "altrove" does not exist
    // and the rename simply fails.
    QFile::rename(File(QStringLiteral("altrove")), File(FileProva));
    EXPECT_EQ(Leggi(FileProva), Immagine(Dieci()));
    EXPECT_TRUE(Copie().isEmpty());
    EXPECT_FALSE(QFile::exists(File(FileProva + QStringLiteral(".nuovo"))));
    // The forced closing has no expected text, so its messages are not checked.
    if (!c.messaggio.isEmpty()) {
      EXPECT_TRUE(Mostrato(c.messaggio)) << porta().testiMostrati().join(u'|').toStdString();
    }
    EXPECT_EQ(a->NUM_APRI, 0);
  }
  ChiusuraForzataOk = false;
}

TEST_F(RiscriviArchivioTest, CommandRunsOnlyWhereItMay) {
  // chiede tells whether the command puts its question, and so whether the file is rewritten; only
  // the network client expects neither.
  struct Caso {
    const char* nome;
    bool rete;
    bool server;
    bool chiede;
  };
  const Caso casi[] = {{"monoutenza", false, false, true},
                       {"server", true, true, true},
                       {"client", true, false, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ModoRete = false;
    if (c.rete) ModoReteStazione(c.server);
    NuoviMessaggi();
    CreaArchivioProva(Prova, Dieci());
    test::ContestoProva a;
    ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
    // The question shows this name, "Prova", not the file's name PROVA.
    a->DAT.NomeFArchivio7 = QStringLiteral("Prova");
    if (c.chiede) porta().Rispondi(1);
    RiscriviArchivioConferma(a.p);
    // Seven of the ten records are live, so 7 proves the rewrite ran and 10 that the client left
    // the file alone.
    EXPECT_EQ(RecordDelFile(FileProva).size(), c.chiede ? 7u : 10u);
    if (c.chiede) {
      EXPECT_EQ(porta().testiMostrati(),
                (QStringList{QStringLiteral("Riscrivo l’archivio Prova eliminando i cancellati. "
                                            "Uscire dal programma dalle altre postazioni. Posso "
                                            "procedere"),
                             QStringLiteral("Riscrittura terminata")}));
    } else {
      EXPECT_TRUE(porta().messaggi.empty());
    }
    for (const QString& copia : Copie()) QFile::remove(File(copia));
  }
}

// Zero adds no digit, other values are appended as they are; all these names match the "PROVA.Sr*"
// pattern used by Copie.
TEST(EstensioneCopiaRiscrittura, RandomValueNamesTheCopy) {
  EXPECT_EQ(EstensioneCopiaRiscrittura(0), QStringLiteral("Sr"));
  EXPECT_EQ(EstensioneCopiaRiscrittura(1), QStringLiteral("Sr1"));
  EXPECT_EQ(EstensioneCopiaRiscrittura(8), QStringLiteral("Sr8"));
}

}  // namespace
}  // namespace qo
