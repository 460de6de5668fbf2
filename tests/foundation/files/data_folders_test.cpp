/*
 * Checks how the data folders are derived, how files are copied and marked, and how other programs
 * and the updater are started. The tests work on real files under the test environment's folders
 * and then read back the folder globals, the bytes on disk, the messages collected in
 * porta().messaggi and the error log. Programs to be started are shell scripts that record their
 * working folder and arguments, which the test waits for because they run on their own. The clock
 * and the folder globals are shared state, so each test sets the ones it depends on.
 */
#include "foundation/files/data_folders.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

namespace qo {
namespace {

class CartelleDatiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // One test turns this flag on, and it changes where ImpostaCartelleDefault puts the exchange
    // folder, so each test starts with it off.
    ScambioPerAziendaOk = false;
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }

  // The ASSERTs return from this helper only, not from the test that called it; a failed write is
  // reported but the caller goes on.
  static void ScriviByte(const QString& percorso, const QByteArray& dati) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(dati), dati.size());
  }

  // A file that cannot be opened and an empty one both give an empty array, so tests that need to
  // know whether a file exists ask QFileInfo.
  static QByteArray Byte(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString LogErrori() const { return QString::fromLatin1(Byte(PercorsoFileSys(FileErrDebug))); }

  // Waits, a bounded time, for a file that a started program writes.
  static bool AttendiFile(const QString& percorso) {
    // Up to 100 looks 50 ms apart, so about five seconds before giving up. A new QFileInfo each
    // time avoids a remembered size, and a missing file counts as size 0.
    for (int i = 0; i < 100; ++i) {
      if (QFileInfo(percorso).size() > 0) {
        QThread::msleep(50);
        return true;
      }
      QThread::msleep(50);
    }
    return false;
  }

  // A small program (a shell script) that writes its working folder and its arguments into
  // the file "uscita.txt" of the program folder.
  QString ScriptCheRegistra(const QString& percorso) {
    // The script collects its lines in a ".tmp" file and renames it at the end, so AttendiFile
    // cannot see a half-written uscita.txt. The first line is the working folder, then one line
    // per argument; quoting "$@" keeps an argument with spaces whole.
    const QString uscita = Percorso(QStringLiteral("uscita.txt"));
    ScriviByte(percorso, QByteArray("#!/bin/sh\npwd > \"") + uscita.toUtf8() +
                             "\".tmp\nfor a in \"$@\"; do echo \"$a\" >> \"" + uscita.toUtf8() +
                             "\".tmp; done\nmv \"" + uscita.toUtf8() + "\".tmp \"" +
                             uscita.toUtf8() + "\"\n");
    // Without the owner's execute permission the script could not be started directly.
    QFile::setPermissions(percorso, QFile::permissions(percorso) | QFileDevice::ExeOwner);
    return uscita;
  }
};

// --- Data folders.

TEST_F(CartelleDatiTest, CartelleBaseSottocartelleFisse) {
  // The base is trimmed and closed with a slash, " .Archivi " becoming ".Archivi/". The archive
  // and first-note folders are the base itself; the other three are fixed subfolders, set whether
  // or not they exist.
  ImpostaCartelleBase(QStringLiteral(" .Archivi "));
  EXPECT_EQ(DirArchivi, QStringLiteral(".Archivi/"));
  EXPECT_EQ(DirPrimaNota, QStringLiteral(".Archivi/"));
  EXPECT_EQ(DirPdf, QStringLiteral(".Archivi/DocPdf"));
  EXPECT_EQ(DirFattureElettroniche, QStringLiteral(".Archivi/Xml"));
  EXPECT_EQ(DirScambio, QStringLiteral(".Archivi/Pdf"));

  ImpostaCartelleArchivi(QStringLiteral("/srv/Dati/"), QStringLiteral(" /srv/Scambio "));
  EXPECT_EQ(DirArchivi, QStringLiteral("/srv/Dati/"));
  EXPECT_EQ(DirPdf, QStringLiteral("/srv/Dati/DocPdf"));
  EXPECT_EQ(DirScambio, QStringLiteral("/srv/Scambio"));

  // With all five folders given, each is only trimmed, tabs and line ends included; no slash is
  // added, so "A" stays "A".
  ImpostaCartelleDati(QStringLiteral("\tA "), QStringLiteral("B"), QStringLiteral(" C"),
                      QStringLiteral("D\r\n"), QStringLiteral("E"));
  EXPECT_EQ(QStringList({DirArchivi, DirPrimaNota, DirPdf, DirFattureElettroniche, DirScambio}),
            QStringList({"A", "B", "C", "D", "E"}));
}

TEST_F(CartelleDatiTest, CartelleDefaultSoloQuelleCheEsistono) {
  // Nothing under the base: every folder is the base itself.
  ASSERT_TRUE(QDir().mkpath(DirDati + QStringLiteral("/Archivi")));
  // With no exchange folder in use and no subfolders made by this test yet, the exchange folder
  // ends up on the base like the others.
  DirScambio.clear();
  ImpostaCartelleDefault(QStringLiteral(".Archivi"));
  EXPECT_EQ(DirArchivi, QStringLiteral(".Archivi/"));
  EXPECT_EQ(DirPdf, QStringLiteral(".Archivi/"));
  EXPECT_EQ(DirFattureElettroniche, QStringLiteral(".Archivi/"));
  EXPECT_EQ(DirScambio, QStringLiteral(".Archivi/"));

  // The subfolders that exist are taken; absolute paths inside the data folder become
  // relative to it; the exchange folder in use is kept when it exists.
  for (const char* sotto : {"Archivi/Xml", "Archivi/DocPdf", "Archivi/Pdf", "Scambio"})
    ASSERT_TRUE(QDir().mkpath(DirDati + u'/' + QLatin1String(sotto)));
  const QString base = DirDati + QStringLiteral("/Archivi");
  DirScambio = QStringLiteral(".Scambio");
  // DirArchivi keeps the absolute path it was given, while the subfolders found are written with a
  // leading dot that stands for DirDati: DirDati + "/Archivi/Xml" becomes ".Archivi/Xml".
  ImpostaCartelleDefault(base);
  EXPECT_EQ(DirArchivi, base + u'/');
  EXPECT_EQ(DirFattureElettroniche, QStringLiteral(".Archivi/Xml"));
  EXPECT_EQ(DirPdf, QStringLiteral(".Archivi/DocPdf"));
  EXPECT_EQ(DirScambio, QStringLiteral(".Scambio"));

  // A missing exchange folder falls back to the data folder's "Scambio".
  DirScambio = QStringLiteral("/non/esiste");
  ImpostaCartelleDefault(base);
  EXPECT_EQ(DirScambio, DirDati + QStringLiteral("/Scambio/"));

  // Each company with its own exchange folder: the base's Pdf folder.
  ScambioPerAziendaOk = true;
  // The flag outranks the folder in use: DirScambio holds the existing "Scambio" from the step
  // before, yet it is replaced. Without the flag "Archivi/Pdf" was passed over, although it was
  // there.
  ImpostaCartelleDefault(base);
  EXPECT_EQ(DirScambio, base + QStringLiteral("/Pdf"));
}

// --- Copies.

TEST_F(CartelleDatiTest, CopiaFileSovrascriveETieneDataEPermessi) {
  const QString da = Percorso(QStringLiteral("sorgente.dat"));
  const QString a = Percorso(QStringLiteral("copia.dat"));
  ScriviByte(da, "nuovo contenuto");
  // Longer than the new content, so a copy that wrote over it without cutting the file would leave
  // a tail behind.
  ScriviByte(a, "vecchio contenuto piu' lungo");
  const QDateTime data(QDate(2024, 3, 5), QTime(10, 30, 0));
  {
    // setFileTime needs an open file, and ReadWrite opens it without emptying it. The inner block
    // closes it before the permissions change and the copy.
    QFile f(da);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(data, QFileDevice::FileModificationTime));
  }
  QFile::setPermissions(da, QFile::permissions(da) | QFileDevice::ExeOwner);

  EXPECT_TRUE(CopiaFile(da, a));
  EXPECT_EQ(Byte(a), QByteArray("nuovo contenuto"));
  EXPECT_EQ(QFileInfo(a).lastModified(), data);
  EXPECT_TRUE(QFile::permissions(a) & QFileDevice::ExeOwner);
  EXPECT_TRUE(porta().messaggi.empty());
  // The same file over itself is left alone.
  EXPECT_TRUE(CopiaFile(da, da));
  // A copy that emptied its target before reading the source would have lost the content here.
  EXPECT_EQ(Byte(da), QByteArray("nuovo contenuto"));
}

// A missing source returns false without a message, unlike a copy that starts and fails, which the
// next test expects to be reported.
TEST_F(CartelleDatiTest, CopiaFileSorgenteMancanteNessunaCopiaESilenzio) {
  const QString a = Percorso(QStringLiteral("copia.dat"));
  EXPECT_FALSE(CopiaFile(Percorso(QStringLiteral("manca.dat")), a));
  EXPECT_FALSE(QFileInfo::exists(a));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(CartelleDatiTest, CopiaFileNonRiuscitaVieneSegnalata) {
  const QString da = Percorso(QStringLiteral("sorgente.dat"));
  ScriviByte(da, "dati");
  const QString a = Percorso(QStringLiteral("Manca/copia.dat"));
  EXPECT_FALSE(CopiaFile(da, a));
  // ASSERT rather than EXPECT, because messaggi[0] below must exist. The message names only the
  // target folder, while the log line has both full paths.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Errore: Copia dei file non riuscita nella cartella: \"") +
      Percorso(QStringLiteral("Manca")) + u'"'))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(LogErrori().contains(QStringLiteral("CopiaFile ") + da + QStringLiteral(" -> ") + a));

  // A target that exists stays whole when the copy fails (here: a folder in its place).
  const QString cartella = Percorso(QStringLiteral("cartella.dat"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  EXPECT_FALSE(CopiaFile(da, cartella));
  EXPECT_TRUE(QFileInfo(cartella).isDir());
}

TEST_F(CartelleDatiTest, CopiaDiSalvataggioConSecondaCopiaPerEstensione) {
  struct Caso {
    const char* sorgente;
    const char* seconda;  // empty: no second copy
  };
  const Caso casi[] = {
      {"CLIENTI.dat", "copia.Da-"}, {"CLIENTI.ARC", "copia.Ar-"}, {"x.Key", "copia.Ke-"},
      {"x.rec", "copia.Re-"},       {"x.TAB", "copia.Ta-"},       {"note.txt", ""},
  };
  // The second copy swaps the target's extension for the first two letters of the source's, first
  // capital and second small, plus a dash: "CLIENTI.ARC" saved as copia.bak also gives
  // "copia.Ar-". Each case has its own folder, so the listing shows only its own copies.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.sorgente);
    const QString cartella = Percorso(QStringLiteral("Salva_") + QLatin1String(c.sorgente));
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString da = Percorso(QLatin1String(c.sorgente));
    ScriviByte(da, "contenuto");
    CopiaFileSalvataggio(da, cartella + QStringLiteral("/copia.bak"));
    QStringList attesi{QStringLiteral("copia.bak")};
    if (*c.seconda) attesi << QLatin1String(c.seconda);
    // Both orders are case-sensitive, so "copia.Da-" comes before "copia.bak" in the expected list
    // as in the folder listing.
    attesi.sort();
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files, QDir::Name), attesi);
  }
}

// --- Marker files.

TEST_F(CartelleDatiTest, FileDiUnaRigaEDataDiOggi) {
  ImpostaOrologioPc([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); });
  const QString file = PercorsoFileDati(QStringLiteral("D_Install.txt"));
  // Two lines to begin with, so the check shows that the file is replaced by the single dated line
  // and not appended to.
  ScriviByte(file, "riga 1\r\nriga 2\r\n");
  ScriviDataFile(file);
  EXPECT_EQ(Byte(file), QByteArray("T:05/03/2024\r\n"));

  ScriviTestoFile(QStringLiteral("Indice 4571"), file);
  EXPECT_EQ(Byte(file), QByteArray("Indice 4571\r\n"));

  // A file that cannot be created: nothing happens but a log line.
  const QString manca = Percorso(QStringLiteral("Manca/x.txt"));
  ScriviTestoFile(QStringLiteral("x"), manca);
  EXPECT_FALSE(QFileInfo::exists(manca));
  EXPECT_TRUE(LogErrori().contains(QStringLiteral("@ write ScriviTestoFile ") + manca));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(CartelleDatiTest, CopiaDatataDelProgramma) {
  const QDateTime data(QDate(2024, 3, 5), QTime(12, 0));
  for (const char* nome : {"P.exe", "quillbright"}) {
    SCOPED_TRACE(nome);
    const QString programma = Percorso(QLatin1String(nome));
    ScriviByte(programma, "programma");
    QFile f(programma);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(data, QFileDevice::FileModificationTime));
    f.close();
    // The date comes from the file's modification time, not from the clock. It goes before the
    // ".exe" extension, or at the end of a name without one.
    CopiaProgrammaDatato(programma);
  }
  EXPECT_EQ(Byte(Percorso(QStringLiteral("P-05-03-2024.exe"))), QByteArray("programma"));
  EXPECT_EQ(Byte(Percorso(QStringLiteral("quillbright-05-03-2024"))), QByteArray("programma"));
}

// --- Starting programs and the update.

TEST_F(CartelleDatiTest, EseguiProgrammaNellaCartellaConIParametri) {
  const QString programma = Percorso(QStringLiteral("registra.sh"));
  const QString uscita = ScriptCheRegistra(programma);
  ASSERT_TRUE(
      EseguiProgrammaCartella(programma, QStringLiteral("\"primo con spazi\" secondo"), DirTmp));
  ASSERT_TRUE(AttendiFile(uscita));
  // Quotes group words, so the parameter text gives two arguments, not four. The canonical path is
  // used because pwd may print the folder with links resolved, and the last empty item comes from
  // the final line end.
  EXPECT_EQ(QString::fromUtf8(Byte(uscita)).split(u'\n'),
            QStringList({QDir(DirTmp).canonicalPath(), "primo con spazi", "secondo", ""}));
}

TEST_F(CartelleDatiTest, UnProgrammaCheNonSiAvviaVieneSegnalato) {
  // A Windows program cannot run here: it is reported, not taken as started.
  const QString programma = Percorso(QStringLiteral("Setup.exe"));
  // The length is given because the data holds zero bytes, at which a plain C string would end.
  // Execute permission is set next, so the start fails on the content and not on a missing
  // permission.
  ScriviByte(programma, QByteArray("MZ\x90\x00\x03\x00", 6));
  QFile::setPermissions(programma, QFile::permissions(programma) | QFileDevice::ExeOwner);
  EXPECT_FALSE(EseguiProgrammaCartella(programma, QString(), DirTmp));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Errore: Impossibile avviare il programma: \"") + programma + u'"');
  EXPECT_TRUE(LogErrori().contains(QStringLiteral("EseguiProgrammaCartella ") + programma));
}

TEST_F(CartelleDatiTest, AggiornamentoAutomaticoSenzaAggiornatoreNonParte) {
  EXPECT_FALSE(AggAutomatico(QStringLiteral("https://esempio.invalid/setup.exe"),
                             QStringLiteral("Setup.exe"), DirProgramma));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Attenzione: Aggiornamento automatico non disponibile su questo sistema")));
  // Nothing was put at the updater's path here, and the call must stop before it writes the
  // parameter file.
  EXPECT_FALSE(QFileInfo::exists(PercorsoFileTmp(FileParametriAggiornamento)));
}

TEST_F(CartelleDatiTest, AggiornamentoAutomaticoScriveIParametriEAvviaLAggiornatore) {
  const QString aggiornatore = PercorsoHelp(ProgrammaAggiornamento);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(aggiornatore).absolutePath()));
  const QString uscita = ScriptCheRegistra(aggiornatore);
  const QString setup = PercorsoFileTmp(QStringLiteral("Setup.exe"));
  // An earlier download with the same name, which must be gone once the updater has been started.
  ScriviByte(setup, "vecchio setup");

  ASSERT_TRUE(AggAutomatico(QStringLiteral("https://esempio.invalid/Setup.exe"),
                            QStringLiteral("Setup.exe"), QStringLiteral("/opt/Quillbright")));
  EXPECT_FALSE(QFileInfo::exists(setup));
  const QString parametri = PercorsoFileTmp(FileParametriAggiornamento);
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(parametri, righe));
  // One value per line: product name, address, file to save to, temporary folder and installer
  // options, with the target folder in quotes inside the last. The updater itself receives only
  // the path of this file.
  EXPECT_EQ(righe, QStringList({NomeProdotto, "https://esempio.invalid/Setup.exe", setup, DirTmp,
                                "/VERYSILENT /DIR=\"/opt/Quillbright\""}));
  ASSERT_TRUE(AttendiFile(uscita));
  EXPECT_EQ(QString::fromUtf8(Byte(uscita)).split(u'\n'),
            QStringList({QDir(DirTmp).canonicalPath(), parametri, ""}));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(CartelleDatiTest, AvviaAggiornamentoSuggerisceLaCartellaSoloSeDiversa) {
  // The dated copy of the running program lands beside it: remove it afterwards.
  const QFileInfo programma(QCoreApplication::applicationFilePath());
  const QString copiaDatata =
      programma.absolutePath() + u'/' + programma.fileName() + u'-' +
      programma.lastModified().date().toString(QStringLiteral("dd-MM-yyyy"));
  QClipboard* appunti = QGuiApplication::clipboard();
  // A known text on the clipboard shows whether a call has touched it.
  appunti->setText(QStringLiteral("intatto"));

  // The folder differs from DirProgramma only by a final slash, which counts as the same one: no
  // message and no clipboard change, though the dated copy is made.
  EXPECT_FALSE(AvviaAggiornamento(false, DirProgramma + u'/', QString(), QString()));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(appunti->text(), QStringLiteral("intatto"));
  EXPECT_TRUE(QFileInfo::exists(copiaDatata));

  // A different folder brings the warning and puts DirProgramma on the clipboard, ready to be
  // pasted into the installer.
  EXPECT_FALSE(AvviaAggiornamento(false, QStringLiteral("/opt/Quillbright"), QString(), QString()));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(
      porta().messaggi[0].testo,
      QStringLiteral("Attenzione: Selezionare la seguente cartella durante l’aggiornamento: ") +
          DirProgramma +
          QStringLiteral("\noppure fare clic con il tasto destro del mouse e incollare il "
                         "percorso"));
  EXPECT_EQ(appunti->text(), DirProgramma);
  QFile::remove(copiaDatata);
}

}  // namespace
}  // namespace qo
