#include "platform/file_io.h"
#include "platform/whole_file_groups.h"

#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <optional>

namespace qo::platform {
namespace {

class FileIO : public test::AmbienteTest {};

TEST_F(FileIO, RecordsAreWrittenAndReadAtTheirOffsets) {
  const QString p = Percorso("rec.dat");
  FileDati f;
  ASSERT_TRUE(f.Apri(p, FileDati::Modo::Crea));
  EXPECT_TRUE(f.Scrivi(10, "abc"));
  EXPECT_EQ(f.Dimensione(), 13);
  QByteArray dati;
  EXPECT_TRUE(f.Leggi(10, 3, dati));
  EXPECT_EQ(dati, "abc");
  EXPECT_EQ(LeggiRisultatoIO(), IO_OK);
}

TEST_F(FileIO, FailuresLeaveTheirCodePendingUntilRead) {
  FileDati f;
  EXPECT_FALSE(f.Apri(Percorso("manca.dat"), FileDati::Modo::Lettura));
  EXPECT_EQ(LeggiRisultatoIO(), IO_FILE_NON_TROVATO);
  EXPECT_FALSE(f.Apri(Percorso("nessuna/cartella.dat"), FileDati::Modo::Lettura));
  EXPECT_EQ(LeggiRisultatoIO(), IO_PERCORSO_NON_TROVATO);

  ASSERT_TRUE(f.Apri(Percorso("corto.dat"), FileDati::Modo::Crea));
  ASSERT_TRUE(f.Scrivi(0, "12345"));
  QByteArray dati;
  EXPECT_FALSE(f.Leggi(3, 5, dati));
  EXPECT_TRUE(f.Scrivi(0, "x"));  // a later success does not hide the failure
  EXPECT_EQ(LeggiRisultatoIO(), IO_LETTURA_OLTRE_FINE);
  EXPECT_EQ(LeggiRisultatoIO(), IO_OK);

  FileDati chiuso;
  EXPECT_FALSE(chiuso.Scrivi(0, "x"));
  EXPECT_EQ(LeggiRisultatoIO(), IO_FILE_NON_APERTO);
}

// The two writers (a byte array, a run of n bytes) check their request alike, with the
// run-time codes of the original's file routines: 103 for a file not open, 105 for a file
// open for reading only (its bytes left as they were), 101 for a negative place; a write at
// its place succeeds.
TEST_F(FileIO, ThePositionedWritersCheckTheirRequestAlike) {
  using Scrittore = bool (*)(FileDati&, qint64, const QByteArray&);
  const struct {
    const char* nome;
    Scrittore scrivi;
  } scrittori[] = {
      {"Scrivi", [](FileDati& f, qint64 pos, const QByteArray& d) { return f.Scrivi(pos, d); }},
      {"ScriviRun", [](FileDati& f, qint64 pos, const QByteArray& d) {
         return f.ScriviRun(pos, d.constData(), d.size());
       }}};
  const QString p = Percorso("scritti.dat");
  for (const auto& s : scrittori) {
    SCOPED_TRACE(s.nome);
    {
      FileDati f;
      ASSERT_TRUE(f.Apri(p, FileDati::Modo::Crea));
      ASSERT_TRUE(f.Scrivi(0, "0123456789"));
    }
    FileDati chiuso;
    EXPECT_FALSE(s.scrivi(chiuso, 0, "x"));
    EXPECT_EQ(LeggiRisultatoIO(), IO_FILE_NON_APERTO);
    {
      FileDati solaLettura;
      ASSERT_TRUE(solaLettura.Apri(p, FileDati::Modo::Lettura));
      EXPECT_FALSE(s.scrivi(solaLettura, 2, "xy"));
      EXPECT_EQ(LeggiRisultatoIO(), IO_NON_APERTO_SCRITTURA);
    }
    FileDati f;
    ASSERT_TRUE(f.Apri(p, FileDati::Modo::LetturaScrittura));
    EXPECT_FALSE(s.scrivi(f, -1, "xy"));
    EXPECT_EQ(LeggiRisultatoIO(), IO_ERRORE_SCRITTURA);
    QByteArray dati;
    ASSERT_TRUE(f.Leggi(0, 10, dati));
    EXPECT_EQ(dati, QByteArray("0123456789"));
    EXPECT_TRUE(s.scrivi(f, 8, "xyz"));
    ASSERT_TRUE(f.Leggi(0, 11, dati));
    EXPECT_EQ(dati, QByteArray("01234567xyz"));
    EXPECT_EQ(LeggiRisultatoIO(), IO_OK);
  }
}

// The readers check their request alike: the two positioned readers (a run up to n bytes, one
// read) give the bytes there are, fewer at the end of the file, and -1 with the failure's code
// for a file not open or a negative place or length; Leggi gives false with the same codes.
TEST_F(FileIO, ThePositionedReadersCheckTheirRequestAlike) {
  using Lettore = qint64 (FileDati::*)(qint64, char*, qint64);
  const struct {
    const char* nome;
    Lettore leggi;
  } lettori[] = {{"LeggiFino", &FileDati::LeggiFino}, {"LeggiUnaVolta", &FileDati::LeggiUnaVolta}};
  const QString p = Percorso("pos.dat");
  {
    FileDati f;
    ASSERT_TRUE(f.Apri(p, FileDati::Modo::Crea));
    ASSERT_TRUE(f.Scrivi(0, "0123456789"));
  }
  for (const auto& l : lettori) {
    SCOPED_TRACE(l.nome);
    char buffer[16] = {};
    FileDati chiuso;
    EXPECT_EQ((chiuso.*l.leggi)(0, buffer, 4), -1);
    EXPECT_EQ(LeggiRisultatoIO(), IO_FILE_NON_APERTO);
    FileDati f;
    ASSERT_TRUE(f.Apri(p, FileDati::Modo::Lettura));
    EXPECT_EQ((f.*l.leggi)(-1, buffer, 4), -1);
    EXPECT_EQ(LeggiRisultatoIO(), IO_LETTURA_OLTRE_FINE);
    EXPECT_EQ((f.*l.leggi)(0, buffer, -1), -1);
    EXPECT_EQ(LeggiRisultatoIO(), IO_LETTURA_OLTRE_FINE);
    EXPECT_EQ((f.*l.leggi)(3, buffer, 4), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("3456"));
    EXPECT_EQ((f.*l.leggi)(8, buffer, 4), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("89"));
    EXPECT_EQ(LeggiRisultatoIO(), IO_OK);
  }
  // Leggi, the exact read, makes the same checks and fails a read across the end.
  QByteArray dati;
  FileDati chiuso;
  EXPECT_FALSE(chiuso.Leggi(0, 4, dati));
  EXPECT_EQ(LeggiRisultatoIO(), IO_FILE_NON_APERTO);
  FileDati f;
  ASSERT_TRUE(f.Apri(p, FileDati::Modo::Lettura));
  EXPECT_FALSE(f.Leggi(-1, 4, dati));
  EXPECT_EQ(LeggiRisultatoIO(), IO_LETTURA_OLTRE_FINE);
  EXPECT_FALSE(f.Leggi(0, -1, dati));
  EXPECT_EQ(LeggiRisultatoIO(), IO_LETTURA_OLTRE_FINE);
  EXPECT_TRUE(f.Leggi(3, 4, dati));
  EXPECT_EQ(dati, QByteArray("3456"));
  EXPECT_FALSE(f.Leggi(8, 4, dati));
  EXPECT_TRUE(dati.isEmpty());
  EXPECT_EQ(LeggiRisultatoIO(), IO_LETTURA_OLTRE_FINE);
}

TEST_F(FileIO, StoredNamesAreFoundIgnoringLetterCase) {
  ASSERT_TRUE(QDir().mkpath(Percorso("Dati/Archivi")));
  ASSERT_TRUE(SalvaFileIntero(Percorso("Dati/Archivi/CLIENTI.A1R"), "x"));
  EXPECT_EQ(TrovaPercorso(Percorso("dati/archivi/Clienti.a1r")),
            Percorso("Dati/Archivi/CLIENTI.A1R"));
  EXPECT_TRUE(EsisteFile(Percorso("Dati/archivi/clienti.A1R")));
  EXPECT_FALSE(EsisteFile(Percorso("Dati/Archivi/FORNITORI.A1R")));
  EXPECT_FALSE(EsisteFile(Percorso("Dati/Archivi")));  // a folder is not a file
  // Names beyond ASCII are compared by their letters too.
  ASSERT_TRUE(QDir().mkpath(Percorso("Dati/Altri")));
  ASSERT_TRUE(SalvaFileIntero(Percorso("Dati/Altri/Citt\u00e0.txt"), "x"));
  EXPECT_EQ(TrovaPercorso(Percorso("Dati/Altri/CITT\u00c0.TXT")),
            Percorso("Dati/Altri/Citt\u00e0.txt"));
  FileDati f;
  EXPECT_TRUE(f.Apri(Percorso("Dati/Archivi/clienti.a1r"), FileDati::Modo::Lettura));
  EXPECT_TRUE(f.Apri(Percorso("Dati/Archivi/Clienti.A1R"), FileDati::Modo::LetturaScrittura));
  EXPECT_TRUE(f.Scrivi(1, "yz"));
  f.Chiudi();
  // A file made anew under another case replaces the one that is there, never beside it.
  EXPECT_TRUE(f.Apri(Percorso("Dati/Archivi/clienti.A1R"), FileDati::Modo::Crea));
  f.Chiudi();
  EXPECT_EQ(QDir(Percorso("Dati/Archivi")).entryList(QDir::Files),
            QStringList{QStringLiteral("CLIENTI.A1R")});
}

// The lookups give the same answers with and without a run remembering the folders' names,
// and in a folder big enough to be remembered outside a run, also for files made, replaced or
// removed while the names are remembered, by this layer or otherwise.
TEST_F(FileIO, LookupsIgnoringCaseGiveTheSameAnswersWhileARunRemembersTheNames) {
  for (const int modo : {0, 1, 2}) {
    const bool inSessione = modo == 1;
    SCOPED_TRACE(modo == 0 ? "senza sessione" : modo == 1 ? "in una sessione" : "cartella grande");
    const QString base = Percorso(modo == 0 ? "senza" : modo == 1 ? "con" : "grande");
    const QString anno = base + QStringLiteral("/FattureXml/Anno_2024");
    ASSERT_TRUE(QDir().mkpath(anno));
    ASSERT_TRUE(SalvaFileIntero(anno + QStringLiteral("/IT01234567890_00001.xml"), "a"));
    // A year of e-invoices: more files than a small folder holds.
    for (int i = 0; modo == 2 && i < 700; ++i) {
      const QByteArray nome =
          QFile::encodeName(anno + QStringLiteral("/IT09876543210_%1.xml").arg(i));
      const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
    std::optional<SessioneNomiCartelle> sessione;
    if (inSessione) sessione.emplace();
    EXPECT_EQ(SessioneNomiCartelle::Attiva(), inSessione);

    struct Caso {
      const char* cercato;
      const char* trovato;  // what TrovaPercorso gives
      bool esiste;
    };
    const auto verifica = [&](std::initializer_list<Caso> casi) {
      for (const Caso& c : casi) {
        SCOPED_TRACE(c.cercato);
        const QString cercato = base + QLatin1Char('/') + QString::fromUtf8(c.cercato);
        EXPECT_EQ(TrovaPercorso(cercato), base + QLatin1Char('/') + QString::fromUtf8(c.trovato));
        EXPECT_EQ(EsisteFile(cercato), c.esiste);
      }
    };
    verifica({
        // The exact name, another case, a missing one, a folder in another case.
        {"FattureXml/Anno_2024/IT01234567890_00001.xml",
         "FattureXml/Anno_2024/IT01234567890_00001.xml", true},
        {"FattureXml/Anno_2024/it01234567890_00001.XML",
         "FattureXml/Anno_2024/IT01234567890_00001.xml", true},
        {"FattureXml/Anno_2024/IT01234567890_00002.xml",
         "FattureXml/Anno_2024/IT01234567890_00002.xml", false},
        {"fatturexml/ANNO_2024/it01234567890_00001.xml",
         "FattureXml/Anno_2024/IT01234567890_00001.xml", true},
        {"fatturexml/ANNO_2024/manca.xml", "FattureXml/Anno_2024/manca.xml", false},
        {"FattureXml/Anno_2024", "FattureXml/Anno_2024", false},  // a folder is not a file
    });

    // Made during the run by this layer (a whole file, a record file, an append, a copy, a
    // rename), then looked up under another case; the missing one is still missing.
    ASSERT_TRUE(SalvaFileIntero(anno + QStringLiteral("/FF-2024-A-1-Fornitore.cdx"), "r"));
    FileDati f;
    ASSERT_TRUE(f.Apri(anno + QStringLiteral("/Dati.Rec"), FileDati::Modo::Crea));
    f.Chiudi();
    ASSERT_TRUE(AccodaAFile(anno + QStringLiteral("/Registro.log"), "x"));
    ASSERT_EQ(CopiaFileConAttributi(anno + QStringLiteral("/Registro.log"),
                                    {anno + QStringLiteral("/Copia.Log")}, true),
              QString());
    ASSERT_TRUE(SalvaFileIntero(base + QStringLiteral("/nuovo.tmp"), "n"));
    ASSERT_TRUE(SostituisciConRinomina(base + QStringLiteral("/nuovo.tmp"),
                                       anno + QStringLiteral("/Rinominato.XML")));
    ASSERT_TRUE(CreaCartella(anno + QStringLiteral("/Annullate")));
    ASSERT_EQ(SalvaFileInteriDurevoli({{anno + QStringLiteral("/Durevole.xml"), "d"}}),
              std::vector<QString>{QString()});
    // Made by other code, or another program, behind this layer's back (a clock tick later:
    // where the file system keeps coarse times, a change in the same tick as the run's own
    // leaves the folder's time as it was).
    QThread::msleep(25);
    {
      QFile altro(anno + QStringLiteral("/Esterno.P7M"));
      ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
    }
    verifica({
        {"FattureXml/Anno_2024/ff-2024-a-1-FORNITORE.CDX",
         "FattureXml/Anno_2024/FF-2024-A-1-Fornitore.cdx", true},
        {"FattureXml/Anno_2024/dati.rec", "FattureXml/Anno_2024/Dati.Rec", true},
        {"FattureXml/Anno_2024/REGISTRO.LOG", "FattureXml/Anno_2024/Registro.log", true},
        {"FattureXml/Anno_2024/copia.log", "FattureXml/Anno_2024/Copia.Log", true},
        {"FattureXml/Anno_2024/rinominato.xml", "FattureXml/Anno_2024/Rinominato.XML", true},
        {"FattureXml/Anno_2024/esterno.p7m", "FattureXml/Anno_2024/Esterno.P7M", true},
        {"FattureXml/Anno_2024/DUREVOLE.XML", "FattureXml/Anno_2024/Durevole.xml", true},
        {"FattureXml/Anno_2024/it09876543210_699.XML",
         modo == 2 ? "FattureXml/Anno_2024/IT09876543210_699.xml"
                   : "FattureXml/Anno_2024/it09876543210_699.XML",
         modo == 2},
        {"FattureXml/Anno_2024/annullate", "FattureXml/Anno_2024/Annullate", false},
        {"FattureXml/Anno_2024/IT01234567890_00002.xml",
         "FattureXml/Anno_2024/IT01234567890_00002.xml", false},
    });
    // A file made anew under another case during the run replaces the one there.
    ASSERT_TRUE(SalvaFileIntero(anno + QStringLiteral("/ff-2024-a-1-fornitore.CDX"), "s"));
    QByteArray dati;
    ASSERT_TRUE(LeggiFileIntero(anno + QStringLiteral("/FF-2024-A-1-Fornitore.cdx"), dati));
    EXPECT_EQ(dati, "s");
    EXPECT_FALSE(QFileInfo::exists(anno + QStringLiteral("/ff-2024-a-1-fornitore.CDX")));

    // Removed and renamed behind the layer's back: gone under every case. Of two spellings
    // the first in name order, also when the second is made during the run.
    QThread::msleep(25);
    ASSERT_TRUE(QFile::remove(anno + QStringLiteral("/Esterno.P7M")));
    ASSERT_TRUE(
        QFile::rename(anno + QStringLiteral("/Dati.Rec"), anno + QStringLiteral("/dati.REC")));
    {
      QFile seconda(anno + QStringLiteral("/registro.log"));
      ASSERT_TRUE(seconda.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(AccodaAFile(anno + QStringLiteral("/copia.log"), "y"));
    verifica({
        {"FattureXml/Anno_2024/esterno.p7m", "FattureXml/Anno_2024/esterno.p7m", false},
        {"FattureXml/Anno_2024/Dati.rec", "FattureXml/Anno_2024/dati.REC", true},
        {"FattureXml/Anno_2024/REGISTRO.LOG", "FattureXml/Anno_2024/Registro.log", true},
        {"FattureXml/Anno_2024/COPIA.LOG", "FattureXml/Anno_2024/Copia.Log", true},
    });
    EXPECT_FALSE(QFileInfo::exists(anno + QStringLiteral("/copia.log")));  // appended to Copia.Log

    // A folder removed and made again under the run, with other names.
    ASSERT_TRUE(QDir(anno).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(anno));
    {
      QFile nuovo(anno + QStringLiteral("/Nuovo.xml"));
      ASSERT_TRUE(nuovo.open(QIODevice::WriteOnly));
    }
    verifica({
        {"FattureXml/Anno_2024/it01234567890_00001.XML",
         "FattureXml/Anno_2024/it01234567890_00001.XML", false},
        {"FattureXml/Anno_2024/NUOVO.XML", "FattureXml/Anno_2024/Nuovo.xml", true},
    });
  }
  EXPECT_FALSE(SessioneNomiCartelle::Attiva());
}

TEST_F(FileIO, TextFilesAreWrittenWithCrLfAndReadWithEither) {
  const QString p = Percorso("testo.txt");
  ASSERT_TRUE(SalvaRigheTesto(p, {"prima €", "", "terza"}));
  QByteArray grezzo;
  ASSERT_TRUE(LeggiFileIntero(p, grezzo));
  EXPECT_EQ(grezzo, QByteArray("prima \x80\r\n\r\nterza\r\n"));

  ASSERT_TRUE(SalvaFileIntero(p, "a\nb\r\nc"));
  QStringList righe;
  ASSERT_TRUE(LeggiRigheTesto(p, righe));
  EXPECT_EQ(righe, QStringList({"a", "b", "c"}));

  const std::pair<QByteArray, QStringList> casi[] = {
      {"", {}},
      {"\n", {""}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"x\x80\ny", {"x\u20ac", "y"}},
  };
  for (const auto& [dati, attese] : casi) {
    ASSERT_TRUE(SalvaFileIntero(p, dati));
    ASSERT_TRUE(LeggiRigheTesto(p, righe));
    EXPECT_EQ(righe, attese) << dati.toStdString();
  }
}

TEST_F(FileIO, SavingIntoAMissingFolderFailsAndReportsIt) {
  QString errore;
  EXPECT_FALSE(SalvaFileIntero(Percorso("manca/x.dat"), "abc", &errore));
  EXPECT_FALSE(errore.isEmpty());
  EXPECT_NE(LeggiRisultatoIO(), IO_OK);
}

TEST_F(FileIO, RenameReplacesTheDestinationWhole) {
  ASSERT_TRUE(SalvaFileIntero(Percorso("vecchio.dat"), "vecchio"));
  ASSERT_TRUE(SalvaFileIntero(Percorso("nuovo.tmp"), "nuovo"));
  EXPECT_TRUE(SostituisciConRinomina(Percorso("nuovo.tmp"), Percorso("vecchio.dat")));
  QByteArray dati;
  ASSERT_TRUE(LeggiFileIntero(Percorso("vecchio.dat"), dati));
  EXPECT_EQ(dati, "nuovo");
  EXPECT_FALSE(QFile::exists(Percorso("nuovo.tmp")));
}

TEST_F(FileIO, AppendCreatesTheFileWhenMissing) {
  ASSERT_TRUE(AccodaAFile(Percorso("log.txt"), "a"));
  ASSERT_TRUE(AccodaAFile(Percorso("log.txt"), "b"));
  QByteArray dati;
  ASSERT_TRUE(LeggiFileIntero(Percorso("log.txt"), dati));
  EXPECT_EQ(dati, "ab");
}

// Appends through a file kept open land where AccodaAFile's would: in the file of that name,
// also after another program removed it, replaced it or made it under another case; a full disk
// fails the append and leaves only whole appends; a process killed after an append leaves it.
TEST_F(FileIO, AppendsThroughAFileKeptOpenGoWhereTheNameLeads) {
  const QString traccia = Percorso("Traccia.txt");
  const auto letti = [](const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
  };
  FileAccodamento file;
  ASSERT_TRUE(file.Accoda(traccia, "uno\r\n"));
  ASSERT_TRUE(file.Accoda(traccia, "due\r\n"));
  EXPECT_EQ(letti(traccia), "uno\r\ndue\r\n");
  // Removed by another program: made again.
  ASSERT_TRUE(QFile::remove(traccia));
  ASSERT_TRUE(file.Accoda(traccia, "tre\r\n"));
  EXPECT_EQ(letti(traccia), "tre\r\n");
  // Replaced under its name (another file moved over it): the lines go to the new one.
  ASSERT_TRUE(SalvaFileIntero(Percorso("altro.txt"), "altro\r\n"));
  ASSERT_EQ(std::rename(QFile::encodeName(Percorso("altro.txt")).constData(),
                        QFile::encodeName(traccia).constData()),
            0);
  ASSERT_TRUE(file.Accoda(traccia, "quattro\r\n"));
  EXPECT_EQ(letti(traccia), "altro\r\nquattro\r\n");
  // Removed, then made by another program under another case: that one is appended to.
  ASSERT_TRUE(QFile::remove(traccia));
  ASSERT_TRUE(SalvaFileIntero(Percorso("TRACCIA.TXT"), "x\r\n"));
  ASSERT_TRUE(file.Accoda(traccia, "cinque\r\n"));
  EXPECT_EQ(letti(Percorso("TRACCIA.TXT")), "x\r\ncinque\r\n");
  EXPECT_FALSE(QFileInfo::exists(traccia));
  // Another path: the first one let go.
  ASSERT_TRUE(file.Accoda(Percorso("Secondo.txt"), "a"));
  EXPECT_EQ(letti(Percorso("Secondo.txt")), "a");
  // A full disk: the append fails, takes back what it wrote, leaves its result pending; the
  // next one, with room, goes on after the whole appends.
  LeggiRisultatoIO();
  {
    test::DiscoPieno pieno(5);
    EXPECT_FALSE(file.Accoda(Percorso("Secondo.txt"), "bcdefgh"));
  }
  EXPECT_EQ(LeggiRisultatoIO(), IO_ERRORE_SCRITTURA);
  EXPECT_EQ(letti(Percorso("Secondo.txt")), "a");
  ASSERT_TRUE(file.Accoda(Percorso("Secondo.txt"), "b"));
  EXPECT_EQ(letti(Percorso("Secondo.txt")), "ab");
  // A tests' write point is told of each append, and refuses it as a full disk.
  int punti = 0;
  ImpostaPuntoDiScrittura([&](const QString&, qint64 crescita) {
    ++punti;
    return crescita != 3;
  });
  EXPECT_TRUE(file.Accoda(Percorso("Secondo.txt"), "c"));
  EXPECT_FALSE(file.Accoda(Percorso("Secondo.txt"), "def"));
  ImpostaPuntoDiScrittura({});
  EXPECT_EQ(punti, 2);
  EXPECT_EQ(LeggiRisultatoIO(), IO_ERRORE_SCRITTURA);
  EXPECT_EQ(letti(Percorso("Secondo.txt")), "abc");
  // Killed right after its appends: they are in the file.
  const pid_t figlio = ::fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    const bool ok =
        file.Accoda(Percorso("Secondo.txt"), "d") && file.Accoda(Percorso("Secondo.txt"), "e");
    if (ok) ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int stato = 0;
  ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
  EXPECT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL);
  EXPECT_EQ(letti(Percorso("Secondo.txt")), "abcde");
  file.Chiudi();
}

// The names of a batch are looked up once its folder is checked against the disk: across
// batches, a name made or removed by another program (another station) under another case is
// still seen, in a folder remembered as big as in a small one, and of two spellings the exact one
// asked is written.
TEST_F(FileIO, ABatchSeesTheNamesOtherProgramsMadeOrRemoved) {
  for (const bool grande : {false, true}) {
    SCOPED_TRACE(grande ? "cartella grande" : "cartella piccola");
    const QString anno = Percorso(grande ? "grande/2024" : "piccola/2024");
    ASSERT_TRUE(QDir().mkpath(anno));
    for (int i = 0; grande && i < 600; ++i) {
      const int fd = ::open(QFile::encodeName(anno + QStringLiteral("/Altro_%1.xml").arg(i)),
                            O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
    const auto salva = [&](std::initializer_list<const char*> nomi, const QByteArray& dati) {
      std::vector<FileIntero> file;
      for (const char* n : nomi) file.push_back({anno + u'/' + QString::fromLatin1(n), dati});
      for (const QString& motivo : SalvaFileInteriDurevoli(file))
        EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
    };
    const auto contenuto = [&](const char* nome) {
      QFile f(anno + u'/' + QString::fromLatin1(nome));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    };
    salva({"IT01_00001.xml", "IT01_00002.xml", "Doppio.xml"}, "primo");
    // Other programs, a clock tick later: a name made under another case, one removed and
    // made again under another case, a second spelling beside one there.
    QThread::msleep(25);
    ASSERT_TRUE(QFile(anno + QStringLiteral("/it01_00003.XML")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::remove(anno + QStringLiteral("/IT01_00002.xml")));
    ASSERT_TRUE(QFile(anno + QStringLiteral("/it01_00002.XML")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile(anno + QStringLiteral("/doppio.XML")).open(QIODevice::WriteOnly));
    salva({"IT01_00001.XML", "IT01_00002.xml", "IT01_00003.xml", "IT01_00004.xml", "doppio.XML"},
          "secondo");
    EXPECT_EQ(contenuto("IT01_00001.xml"), "secondo");
    EXPECT_EQ(contenuto("it01_00002.XML"), "secondo");
    EXPECT_EQ(contenuto("it01_00003.XML"), "secondo");
    EXPECT_EQ(contenuto("IT01_00004.xml"), "secondo");
    EXPECT_EQ(contenuto("doppio.XML"), "secondo");
    EXPECT_EQ(contenuto("Doppio.xml"), "primo");
    for (const char* assente : {"IT01_00001.XML", "IT01_00002.xml", "IT01_00003.xml"})
      EXPECT_FALSE(QFileInfo::exists(anno + u'/' + QString::fromLatin1(assente))) << assente;
    // Removed by another program after the batch: the next one makes it under the name asked.
    QThread::msleep(25);
    ASSERT_TRUE(QFile::remove(anno + QStringLiteral("/it01_00003.XML")));
    salva({"IT01_00003.xml", "IT01_00005.xml"}, "terzo");
    EXPECT_EQ(contenuto("IT01_00003.xml"), "terzo");
    EXPECT_FALSE(QFileInfo::exists(anno + QStringLiteral("/it01_00003.XML")));
    QStringList nomi = QDir(anno).entryList({QStringLiteral("*0000*")}, QDir::Files | QDir::Hidden);
    std::sort(nomi.begin(), nomi.end());
    EXPECT_EQ(nomi, (QStringList{"IT01_00001.xml", "IT01_00003.xml", "IT01_00004.xml",
                                 "IT01_00005.xml", "it01_00002.XML"}));
  }
}

// On a full disk every kind of write fails where it happens and leaves the old bytes.
TEST_F(FileIO, AFullDiskFailsEveryWriteAndKeepsWhatWasThere) {
  const QByteArray vecchio(1984, 'u');
  const QString intero = Percorso("QorPkey.dat");
  const QString record = Percorso("rec.dat");
  const QString accodato = Percorso("log.txt");
  ASSERT_TRUE(SalvaFileIntero(intero, vecchio));
  ASSERT_TRUE(SalvaFileIntero(record, "0123456789"));
  ASSERT_TRUE(SalvaFileIntero(accodato, "riga\r\n"));
  LeggiRisultatoIO();
  {
    test::DiscoPieno disco(12);
    QString errore;
    EXPECT_FALSE(SalvaFileIntero(intero, QByteArray(2000, 'n'), &errore));
    EXPECT_EQ(LeggiRisultatoIO(), IO_ERRORE_SCRITTURA);
    EXPECT_FALSE(errore.isEmpty());

    FileDati f;
    ASSERT_TRUE(f.Apri(record, FileDati::Modo::LetturaScrittura));
    EXPECT_TRUE(f.Scrivi(0, "ab"));  // within the old size: the disk has room for it
    EXPECT_FALSE(f.Scrivi(10, "abcdef"));
    EXPECT_EQ(LeggiRisultatoIO(), IO_ERRORE_SCRITTURA);
    EXPECT_TRUE(f.Chiudi());

    EXPECT_FALSE(AccodaAFile(accodato, "una riga troppo lunga\r\n"));
    EXPECT_EQ(LeggiRisultatoIO(), IO_ERRORE_SCRITTURA);
  }
  QByteArray dati;
  ASSERT_TRUE(LeggiFileIntero(intero, dati));
  EXPECT_EQ(dati, vecchio);
  ASSERT_TRUE(LeggiFileIntero(record, dati));
  EXPECT_EQ(dati.left(10), "ab23456789");
  ASSERT_TRUE(LeggiFileIntero(accodato, dati));
  EXPECT_EQ(dati, "riga\r\n");
  EXPECT_TRUE(QDir(Percorso("")).entryList({"QorPkey.dat.*"}, QDir::Files | QDir::Hidden).isEmpty())
      << "temporary file left behind";
}

// A whole file written in pieces: in place only when concluded whole; a full disk met by a
// later piece, or a write never concluded, keeps the old file and leaves no temporary file.
TEST_F(FileIO, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenWhole) {
  const QString p = Percorso("esportazione.txt");
  ASSERT_TRUE(SalvaFileIntero(p, "vecchio"));
  {
    FileInteroProgressivo f(p);
    ASSERT_TRUE(f.Apri());
    EXPECT_TRUE(f.Scrivi(QByteArray("riga 1\r\n")));
    EXPECT_TRUE(f.Scrivi(QByteArray("riga 2\r\n")));
    QByteArray dati;
    ASSERT_TRUE(LeggiFileIntero(p, dati));
    EXPECT_EQ(dati, "vecchio") << "the old file stays until the new one is whole";
    EXPECT_TRUE(f.Concludi());
  }
  QByteArray dati;
  ASSERT_TRUE(LeggiFileIntero(p, dati));
  EXPECT_EQ(dati, "riga 1\r\nriga 2\r\n");

  {
    FileInteroProgressivo f(p);
    ASSERT_TRUE(f.Apri());
    EXPECT_TRUE(f.Scrivi(QByteArray("mai concluso")));
  }
  ASSERT_TRUE(LeggiFileIntero(p, dati));
  EXPECT_EQ(dati, "riga 1\r\nriga 2\r\n");

  LeggiRisultatoIO();
  {
    test::DiscoPieno disco(100);
    FileInteroProgressivo f(p);
    ASSERT_TRUE(f.Apri());
    EXPECT_TRUE(f.Scrivi(QByteArray(60, 'a')));
    EXPECT_FALSE(f.Scrivi(QByteArray(60, 'b')));
    EXPECT_EQ(LeggiRisultatoIO(), IO_ERRORE_SCRITTURA);
    EXPECT_FALSE(f.Errore().isEmpty());
    EXPECT_FALSE(f.Scrivi(QByteArray("c"))) << "a failed file takes no further piece";
    EXPECT_FALSE(f.Concludi());
  }
  ASSERT_TRUE(LeggiFileIntero(p, dati));
  EXPECT_EQ(dati, "riga 1\r\nriga 2\r\n");
  EXPECT_EQ(QDir(Percorso("")).entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "temporary file left behind";

  FileInteroProgressivo manca(Percorso("manca/x.txt"));
  EXPECT_FALSE(manca.Apri());
  EXPECT_FALSE(manca.Errore().isEmpty());
  EXPECT_FALSE(manca.Concludi());
}

// A batch saved durably: new files and files replaced (a stored name under another case
// replaced under its own name, with its permission bits), each reported written with exactly
// its bytes, and no temporary file left. A file whose folder is missing fails alone, with
// its reason, and the others are written; with one file the same holds.
TEST_F(FileIO, ABatchOfWholeFilesIsWrittenDurablyFileByFile) {
  ASSERT_TRUE(QDir().mkpath(Percorso("2024")));
  ASSERT_TRUE(SalvaFileIntero(Percorso("2024/IT01_00001.XML"), "vecchio"));
  ASSERT_EQ(::chmod(QFile::encodeName(Percorso("2024/IT01_00001.XML")).constData(), 0640), 0);
  std::vector<FileIntero> file;
  file.push_back({Percorso("2024/IT01_00001.xml"), QByteArray("nuovo 1")});
  for (int i = 2; i <= 9; ++i)
    file.push_back({Percorso("2024/IT01_0000%1.xml").arg(i), QByteArray(3000 * i, char('a' + i))});
  file.push_back({Percorso("manca/IT01_00010.xml"), QByteArray("x")});
  LeggiRisultatoIO();
  const std::vector<QString> motivi = SalvaFileInteriDurevoli(file);
  ASSERT_EQ(motivi.size(), file.size());
  for (std::size_t i = 0; i + 1 < file.size(); ++i) {
    SCOPED_TRACE(file[i].percorso.toStdString());
    EXPECT_TRUE(motivi[i].isEmpty()) << motivi[i].toStdString();
    QByteArray letti;
    ASSERT_TRUE(LeggiFileIntero(file[i].percorso, letti));
    EXPECT_EQ(letti, file[i].dati);
  }
  EXPECT_EQ(motivi.back(), QStringLiteral("file o cartella inesistente"));
  EXPECT_EQ(LeggiRisultatoIO(), IO_PERCORSO_NON_TROVATO);
  const QStringList nomi = QDir(Percorso("2024")).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(nomi.size(), 9) << nomi.join(' ').toStdString();
  EXPECT_TRUE(nomi.contains("IT01_00001.XML"));
  EXPECT_EQ(QFileInfo(Percorso("2024/IT01_00001.XML")).permissions() & 0x7777,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser | QFileDevice::ReadGroup);

  const std::vector<QString> uno =
      SalvaFileInteriDurevoli({{Percorso("2024/IT01_00002.xml"), QByteArray("solo")}});
  ASSERT_EQ(uno.size(), 1u);
  EXPECT_TRUE(uno[0].isEmpty());
  QByteArray letti;
  ASSERT_TRUE(LeggiFileIntero(Percorso("2024/IT01_00002.xml"), letti));
  EXPECT_EQ(letti, "solo");
}

// A group of whole files in two steps: once written, none is in place (a file replaced still
// has its old bytes); each then takes its name when asked, once; one that could not be written,
// or is asked again, fails without touching anything; those never put in place leave no
// temporary behind.
TEST_F(FileIO, AGroupOfWholeFilesTakesItsNamesOnlyWhenAsked) {
  ASSERT_TRUE(QDir().mkpath(Percorso("g")));
  ASSERT_TRUE(SalvaFileIntero(Percorso("g/b.xml"), "vecchio"));
  const auto letto = [](const QString& p) {
    QByteArray d;
    return LeggiFileIntero(p, d) ? d : QByteArray("(assente)");
  };
  {
    GruppoFileInteri gruppo;
    const std::vector<QString> scritti = gruppo.Scrivi({{Percorso("g/a.xml"), "uno"},
                                                        {Percorso("g/b.xml"), "due"},
                                                        {Percorso("g/c.xml"), "tre"},
                                                        {Percorso("manca/d.xml"), "quattro"}});
    ASSERT_EQ(scritti.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(scritti[std::size_t(i)].isEmpty()) << i;
    EXPECT_FALSE(scritti[3].isEmpty());
    LeggiRisultatoIO();
    EXPECT_EQ(letto(Percorso("g/a.xml")), "(assente)");
    EXPECT_EQ(letto(Percorso("g/b.xml")), "vecchio");

    std::vector<QString> messi = gruppo.MettiAlPosto({0});
    ASSERT_EQ(messi.size(), 1u);
    EXPECT_TRUE(messi[0].isEmpty()) << messi[0].toStdString();
    EXPECT_EQ(letto(Percorso("g/a.xml")), "uno");
    EXPECT_EQ(letto(Percorso("g/b.xml")), "vecchio");

    messi = gruppo.MettiAlPosto({0, 3, 1});
    ASSERT_EQ(messi.size(), 3u);
    EXPECT_FALSE(messi[0].isEmpty()) << "put in place twice";
    EXPECT_FALSE(messi[1].isEmpty()) << "never written";
    EXPECT_TRUE(messi[2].isEmpty()) << messi[2].toStdString();
    EXPECT_EQ(letto(Percorso("g/a.xml")), "uno");
    EXPECT_EQ(letto(Percorso("g/b.xml")), "due");
  }
  EXPECT_EQ(letto(Percorso("g/c.xml")), "(assente)");
  EXPECT_EQ(QDir(Percorso("g")).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"a.xml", "b.xml"}));
}

// A disk that fills up at each write of a batch in turn (every write from that one on fails),
// for a single file, a batch synced file by file and one synced once, of files new and replaced:
// each file before that write is reported written and is on the disk whole; each from it on is
// reported failed, with its reason, and leaves what was there before (nothing for a new file); no
// temporary file is left. No file is reported written that is not whole on the disk.
TEST_F(FileIO, ABatchOnADiskFullFromEachWriteOnReportsOnlyWholeFilesWritten) {
  for (const int quanti : {1, 3, 7}) {
    for (int pieno = 0; pieno <= quanti; ++pieno) {
      SCOPED_TRACE(testing::Message() << quanti << " file, disco pieno dalla scrittura " << pieno);
      const QString cartella = Percorso(QStringLiteral("pieno%1_%2").arg(quanti).arg(pieno));
      ASSERT_TRUE(QDir().mkpath(cartella));
      std::vector<FileIntero> file;
      std::vector<std::optional<QByteArray>> prima;
      for (int i = 0; i < quanti; ++i) {
        const QString p = cartella + QStringLiteral("/IT01_%1.xml").arg(i);
        // Every other file replaces one there; the others are new.
        if (i % 2 == 1) {
          ASSERT_TRUE(SalvaFileIntero(p, "vecchio"));
          prima.emplace_back("vecchio");
        } else {
          prima.emplace_back();
        }
        // Those from the full write on do not fit under the limit; the others do.
        file.push_back({p, i < pieno ? QByteArray(60, char('a' + i)) : QByteArray(5000, 'n')});
      }
      LeggiRisultatoIO();
      std::vector<QString> motivi;
      {
        test::DiscoPieno disco(100);
        motivi = SalvaFileInteriDurevoli(file);
      }
      ASSERT_EQ(motivi.size(), file.size());
      EXPECT_EQ(LeggiRisultatoIO(), pieno < quanti ? IO_ERRORE_SCRITTURA : IO_OK);
      for (int i = 0; i < quanti; ++i) {
        SCOPED_TRACE(i);
        const FileIntero& f = file[std::size_t(i)];
        QByteArray letti;
        const bool presente = LeggiFileIntero(f.percorso, letti);
        if (i < pieno) {
          EXPECT_TRUE(motivi[std::size_t(i)].isEmpty()) << motivi[std::size_t(i)].toStdString();
          ASSERT_TRUE(presente);
          EXPECT_EQ(letti, f.dati);
          continue;
        }
        EXPECT_FALSE(motivi[std::size_t(i)].isEmpty());
        if (prima[std::size_t(i)]) {
          ASSERT_TRUE(presente);
          EXPECT_EQ(letti, *prima[std::size_t(i)]);
        } else {
          EXPECT_FALSE(QFileInfo::exists(f.percorso));
        }
      }
      int attesi = 0;  // the files written and the old ones kept
      for (int i = 0; i < quanti; ++i) attesi += i < pieno || prima[std::size_t(i)] ? 1 : 0;
      const QStringList nomi = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
      EXPECT_EQ(nomi.size(), attesi)
          << "temporary file left behind: " << nomi.join(' ').toStdString();
    }
  }
}

// --- Reasons in Italian and folders the program must write.

// A whole file copied to two names from one reading keeps every byte, the modification time to
// the nanosecond (as `stat` gives it) and the permission bits; with temporary names an old copy
// stays whole when the disk is full, and without them the cut target is removed.
TEST_F(FileIO, AWholeFileCopyKeepsBytesTimeAndPermissionsOrNothing) {
  const QString sorgente = Percorso("CLIENTI.Dat");
  const QByteArray dati(300000, 'c');
  ASSERT_TRUE(SalvaFileIntero(sorgente, dati));
  const QByteArray s = QFile::encodeName(sorgente);
  ASSERT_EQ(::chmod(s.constData(), 0640), 0);
  const struct timespec tempi[2] = {{0, UTIME_OMIT}, {1700000000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, s.constData(), tempi, 0), 0);

  const QString copia = Percorso("CLIENTI.copia"), riserva = Percorso("CLIENTI.Da-");
  for (const bool temporaneo : {true, false}) {
    SCOPED_TRACE(temporaneo);
    EXPECT_EQ(CopiaFileConAttributi(sorgente, {copia, riserva}, temporaneo), QString());
    for (const QString& d : {copia, riserva}) {
      QByteArray letto;
      ASSERT_TRUE(LeggiFileIntero(d, letto));
      EXPECT_EQ(letto, dati);
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(d).constData(), &st), 0);
      EXPECT_EQ(st.st_mtim.tv_sec, 1700000000);
      EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
      EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
  }

  ASSERT_TRUE(SalvaFileIntero(copia, "vecchia copia buona"));
  ASSERT_TRUE(QFile::remove(riserva));
  {
    test::DiscoPieno pieno(100000);
    EXPECT_TRUE(CopiaFileConAttributi(sorgente, {copia}, true)
                    .startsWith(QStringLiteral("CLIENTI.copia: ")));
    EXPECT_FALSE(CopiaFileConAttributi(sorgente, {riserva}, false).isEmpty());
  }
  QByteArray letto;
  ASSERT_TRUE(LeggiFileIntero(copia, letto));
  EXPECT_EQ(letto, "vecchia copia buona");
  EXPECT_FALSE(QFileInfo::exists(riserva));
  EXPECT_EQ(QDir(Percorso("")).entryList(QDir::Files | QDir::Hidden).filter(SuffissoCopiaParziale),
            QStringList());

  // A source that vanished is no failure, and nothing is made.
  EXPECT_EQ(CopiaFileConAttributi(Percorso("sparito.Dat"), {Percorso("sparito.copia")}, true),
            QString());
  EXPECT_FALSE(QFileInfo::exists(Percorso("sparito.copia")));
}

TEST_F(FileIO, SystemReasonsAreToldInItalian) {
  const struct {
    const char* sistema;
    const char* italiano;
  } righe[] = {
      {"Permission denied", "accesso negato"},
      {"Cannot open /x/qoSys.dat: Permission denied", "accesso negato"},
      {"No space left on device", "il disco è pieno"},
      {"Read-only file system", "il disco è in sola lettura"},
      {"No such file or directory", "file o cartella inesistente"},
      {"Disk quota exceeded", "lo spazio su disco concesso all'utente è esaurito"},
      {"qualcosa di nuovo", "qualcosa di nuovo"},  // unknown: kept as it is
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(r.sistema);
    EXPECT_EQ(TestoErroreSistema(QString::fromUtf8(r.sistema)), QString::fromUtf8(r.italiano));
  }
  EXPECT_EQ(TestoCodiceIO(IO_ACCESSO_NEGATO), QStringLiteral("accesso negato"));
  EXPECT_EQ(TestoCodiceIO(IO_FILE_NON_TROVATO), QStringLiteral("file non trovato"));

  QString errore;
  EXPECT_FALSE(SalvaFileIntero(Percorso("manca/qoSys.dat"), "x", &errore));
  EXPECT_EQ(errore, QStringLiteral("file o cartella inesistente"));
  LeggiRisultatoIO();
}

TEST_F(FileIO, AFolderIsWritableWhenAFileCanBeMadeInIt) {
  QString motivo;
  const QString cartella = Percorso("prova");
  ASSERT_TRUE(QDir().mkpath(cartella));
  EXPECT_TRUE(ProvaScritturaCartella(cartella, &motivo));
  EXPECT_TRUE(QDir(cartella).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      << "the probe file was left behind";
  EXPECT_FALSE(ProvaScritturaCartella(Percorso("manca"), &motivo));
  EXPECT_EQ(motivo, QStringLiteral("file o cartella inesistente"));

  EXPECT_TRUE(CreaCartella(Percorso("a/b/c"), &motivo));
  EXPECT_TRUE(QFileInfo(Percorso("a/b/c")).isDir());

  // A folder the user may not write, and what lies under it.
  ImpostaCartelleNonScrivibili({Percorso("a")});
  EXPECT_FALSE(ProvaScritturaCartella(Percorso("a/b"), &motivo));
  EXPECT_EQ(motivo, QStringLiteral("accesso negato"));
  EXPECT_FALSE(CreaCartella(Percorso("a/d/e"), &motivo));
  EXPECT_EQ(motivo, QStringLiteral("accesso negato"));
  EXPECT_FALSE(QFileInfo::exists(Percorso("a/d")));
  EXPECT_TRUE(CreaCartella(Percorso("ab"), &motivo));  // a sibling with a longer name
  ImpostaCartelleNonScrivibili({});
  EXPECT_TRUE(CreaCartella(Percorso("a/d/e"), &motivo));
}

}  // namespace
}  // namespace qo::platform
