// The web-shop export of a registry: unattended runs from the channel's Default file, the
// elements modified since the last export, failures that keep the marks, the upload, the web
// command and the photos.

#include "exchange/web_shop_export.h"
#include "exchange/field_settings_lines.h"
#include "exchange/web_shop/local_servers.h"
#include "exchange/web_shop/web_shop_fixture.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/text/check_character.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QDialog>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include "registry/archive/registry_files.h"
#include "registry/windows/categories.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// The title row that the settings with field names ticked put first. It also stands alone in the
// output when a run has no element to write, so several tests compare against it by itself.
const QByteArray TitoliWs = "Codice;Descrizione;Prezzo\r\n";
// The ";" inside the description becomes a blank: no qualifier is chosen.
const QByteArray RigaA1Ws = QByteArray("A1;Vite  \"M6\" \x80;12,5\r\n");
// No padding shows here: the record stores "Dado" in 30 characters and "3" in 10, and the export
// drops the trailing blanks of both.
const QByteArray RigaB2Ws = "B2;Dado;3\r\n";

QString LogEcomWs() {
  return LeggiBufferLog(LogEcom);
}

class WebShopExport : public WebShopTest {};

// Goes in through the whole-channel entry point, which looks at the enabling flags, while most
// tests here call the export of one archive directly. The settings file has to exist before the
// run because it supplies the file name, the folder and the positions.
TEST_F(WebShopExport, UnattendedChannelRunWritesTheRegistryByItsDefaultFileWithoutAnyWindow) {
  ScriviParametri(0);
  // Enables the articles for channel 0. With no flag set the same call ends in the "non è
  // avvenuta" warning instead of a file.
  EcomArticoliOk[0] = true;
  EsportaEcommerce(true, false, 0);
  EXPECT_EQ(Uscita(), TitoliWs + RigaA1Ws + RigaB2Ws);
  EXPECT_TRUE(porta().messaggi.empty());
  const QString log = LogEcomWs();
  // The count comes from the two elements of the fixture, and "Automatica" marks an unattended
  // run; a run from the window logs "Manuale".
  EXPECT_TRUE(
      log.contains(QStringLiteral("Esporta dati Articoli  (Default)Exp. 2 El.  Automatica ")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(" nf2=articoli.txt")));
  EXPECT_FALSE(EcomUltimoRiepilogo.isEmpty());
}

// The engine doubles a qualifier met inside a value, as CSV readers expect.
TEST_F(WebShopExport, QualifiedValuesKeepTheDelimiterAndTheLastDelimiterFollowsTheTick) {
  ScriviParametri(0, [](EsportazioneWebShop& e) {
    // Value 2 selects the double quote. Each value is then enclosed, so the ";" inside the
    // description can stay, whereas without a qualifier it turns into a blank.
    e.motore.imp.qualificatore = 2;
    e.motore.imp.delimitatoreUltimo = true;
  });
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  // Every row, the titles included, ends with ";" before the line break. The stored Vite; "M6" €
  // keeps its ";" and has its two inner quotes doubled.
  EXPECT_EQ(Uscita(), QByteArray("\"Codice\";\"Descrizione\";\"Prezzo\";\r\n"
                                 "\"A1\";\"Vite; \"\"M6\"\" \x80\";\"12,5\";\r\n"
                                 "\"B2\";\"Dado\";\"3\";\r\n"));
}

// Plain positions are copied from the stored bytes; a cut length, a tag in a value and a "V"
// position left empty come out as the text path writes them.
TEST_F(WebShopExport, QualifiedRowsWithACutLengthATagAndAnEmptyVPosition) {
  // [CE1] is replaced by the element's code, while <x> is no tag and passes through unchanged. The
  // tag gives the full "A1" even though the code's own position is cut to "A".
  registro.Scrivi(&registro.elementi[0], QStringLiteral("A1"), QStringLiteral("Vite [CE1] <x>"),
                  QStringLiteral("12,5"));
  registro.Scrivi(&registro.elementi[1], QStringLiteral("B2"), QString(), QStringLiteral("3"));
  ScriviParametri(0, [](EsportazioneWebShop& e) {
    e.motore.imp.qualificatore = 2;
    e.motore.imp.nomiCampi = false;
    TabellaCampi* t = e.motore.Tabella(TabellaCampiArchivio);
    // Row 1 of the table is the code field: a length of 1 turns "A1" into "A" and "B2" into "B".
    t->ImpostaCella(CampiColLunghezza, 1, QStringLiteral("1"));
    // With "V" an empty value drops its whole position, delimiter included. B2 has no description,
    // so its row holds two values rather than an empty pair of quotes between them.
    t->ImpostaCella(CampiColEsporta, 2, QStringLiteral("V"));
  });
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), QByteArray("\"A\";\"Vite A1 <x>\";\"12,5\"\r\n"
                                 "\"B\";\"3\"\r\n"));
}

TEST_F(WebShopExport, ChannelTwoUsesItsOwnFilesAndPrefixesItsStamp) {
  // Channels count from 0 in the code but from 1 in names shown or stored, so channel 1 gives
  // "Default_2", the stamp "2 " and "<<< Default 2 >>>".
  ScriviParametri(1);
  EXPECT_TRUE(
      QFile::exists(PercorsoFileAzienda(QStringLiteral("Default_2"), QStringLiteral("~25"))));
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 1));
  EXPECT_TRUE(EcomUltimoRiepilogo.startsWith(QStringLiteral("2 ")));
  EXPECT_TRUE(LogEcomWs().contains(QStringLiteral("(<<< Default 2 >>>)")));
  // Channel 0 has no Default file: its Ultima file is missing too, so the starting values and
  // the proposed file name "Dati Articoli.txt" are used, with empty tables.
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_FALSE(Uscita(QStringLiteral("Dati Articoli.txt")).isEmpty());
}

TEST_F(WebShopExport, NothingEnabledWarnsAndAnEcomRunOnlyLogs) {
  // No enabling flag is set, so there is nothing to export, and outside an Ecom run that is told
  // in a message as well as in the log.
  EsportaEcommerce(true, false, 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.endsWith(QStringLiteral("L'Esportazione dati non è avvenuta")));
  porta().messaggi.clear();
  // From here on the same outcome must open no message, as the run counts as an Ecom one.
  EsecuzioneEcom = true;
  EsportaEcommerce(true, false, 0);
  EXPECT_TRUE(porta().messaggi.empty());
  // Two entries, one for each run: the first run logs the warning besides showing it.
  EXPECT_EQ(LogEcomWs().count(QStringLiteral("L'Esportazione dati non è avvenuta")), 2);
}

TEST_F(WebShopExport, SearchedElementsUnattendedOpenNoSearchAndCountAsNotWritten) {
  // Value 2 asks for the elements found by a search, which needs someone at the screen.
  // Unattended, the run opens nothing, selects nothing and returns false.
  ScriviParametri(0, [](EsportazioneWebShop& e) { e.web.esportare = 2; });
  EXPECT_FALSE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_TRUE(porta().messaggi.empty());
  // The file is still created with its title row, so a false result does not mean that no file
  // exists.
  EXPECT_EQ(Uscita(), TitoliWs);
  EXPECT_FALSE(LogEcomWs().contains(QStringLiteral("Exp. ")));
}

TEST_F(WebShopExport, MarkedElementsOnly) {
  // The mark is logical field 83 of the articles: give this registry one.
  ScriviParametri(0, [](EsportazioneWebShop& e) { e.web.esportare = 1; });
  registro.a.DAT.CorrCampiDef3[83] = 3;  // the price field stands for the mark
  // The "s" written in the price field now counts as the mark. A1 keeps "12,5" there, which is no
  // mark, and is left out.
  registro.Scrivi(&registro.elementi[1], QStringLiteral("B2"), QStringLiteral("Dado"),
                  QStringLiteral("s"));
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), TitoliWs + "B2;Dado;s\r\n");
}

// --- Modified elements.

class WebShopModified : public WebShopTest {
 protected:
  void SetUp() override {
    // The base part has to come first: it sets the output folder and the archive pointer that
    // writing the settings relies on.
    WebShopTest::SetUp();
    // Watch the description (field 2 of the list).
    ScriviParametri(0, [](EsportazioneWebShop& e) {
      e.web.soloModificati = true;
      e.web.campoModificati = 2;
    });
  }
  // Returns the raw bytes of the articles' control file for a channel. A file that cannot be
  // opened reads as empty.
  QByteArray Controllo(int canale = 0) const {
    QFile f(PercorsoControlloModificati(canale, 1));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(WebShopModified, FirstRunExportsAllThenOnlyWhatChanged) {
  // No control file exists yet, so every element counts as changed; this run also writes the
  // records that the next one compares against.
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), TitoliWs + RigaA1Ws + RigaB2Ws);
  // Records of 16 bytes: length byte and the first 15 characters of the field as stored.
  const QByteArray c = Controllo();
  // Records are placed by internal code, so A1 (code 1) starts at byte 16 and B2 (code 2) at byte
  // 32; that makes at least three records, counting the one at offset 0.
  ASSERT_GE(c.size(), 3 * 16);
  EXPECT_EQ(c.size() % 16, 0);
  // The length byte is 15 and the 12 characters of the description are padded with three blanks.
  // The ";" is still there, because the record holds the stored field and not the exported text.
  EXPECT_EQ(c.mid(16, 16), QByteArray("\x0f"
                                      "Vite; \"M6\" \x80   ",
                                      16));
  // The literal is split after \x0f because the D of "Dado" is a hexadecimal digit and would
  // otherwise be read as part of the escape.
  EXPECT_EQ(c.mid(32, 16), QByteArray("\x0f"
                                      "Dado           ",
                                      16));

  // Nothing changed since the run before, yet the result is true: an export of modified elements
  // that finds none is a success, and the file is rewritten with the titles alone.
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), TitoliWs);
  EXPECT_TRUE(LogEcomWs().contains(QStringLiteral("dei movimentati Exp. 0 El.")));

  // Rewrites the text in place; the internal code stays 2, so the new description is compared with
  // B2's own record.
  registro.Scrivi(&registro.elementi[1], QStringLiteral("B2"), QStringLiteral("Dado M8"),
                  QStringLiteral("3"));
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), TitoliWs + "B2;Dado M8;3\r\n");
}

// "Dado esagonale " already fills the 15 recorded characters, so M8 and M6, which differ at the
// 17th, look the same to the comparison and the second run exports nothing.
TEST_F(WebShopModified, OnlyTheFirstFifteenCharactersCount) {
  registro.Scrivi(&registro.elementi[1], QStringLiteral("B2"), QStringLiteral("Dado esagonale M8"),
                  QStringLiteral("3"));
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  registro.Scrivi(&registro.elementi[1], QStringLiteral("B2"), QStringLiteral("Dado esagonale M6"),
                  QStringLiteral("3"));
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), TitoliWs);
}

TEST_F(WebShopModified, EachChannelKeepsItsOwnControlFile) {
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  // Channel 1 needs its own settings file, with the watched field set again, because SetUp
  // prepared only channel 0.
  ScriviParametri(1, [](EsportazioneWebShop& e) {
    e.web.soloModificati = true;
    e.web.campoModificati = 2;
  });
  // Channel 1 has never exported: it exports everything although channel 0 just did.
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 1));
  EXPECT_EQ(Uscita(), TitoliWs + RigaA1Ws + RigaB2Ws);
  // The path depends on both arguments, the channel and the archive, so no two combinations
  // compared here share their records.
  EXPECT_NE(PercorsoControlloModificati(0, 1), PercorsoControlloModificati(1, 1));
  EXPECT_NE(PercorsoControlloModificati(0, 1), PercorsoControlloModificati(0, 2));
}

TEST_F(WebShopModified, AFileThatCannotBeWrittenOrSentKeepsTheMarks) {
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  // Snapshot of the records after a good export. Both failing runs below must leave it byte for
  // byte the same, or the change to B2 would be lost for later runs.
  const QByteArray prima = Controllo();
  registro.Scrivi(&registro.elementi[1], QStringLiteral("B2"), QStringLiteral("Dado M8"),
                  QStringLiteral("3"));

  // The output folder is a file: nothing can be written there.
  ScriviParametri(0, [this](EsportazioneWebShop& e) {
    e.web.soloModificati = true;
    e.web.campoModificati = 2;
    // The first export left articoli.txt in the output folder, so using that path as a folder
    // makes the write fail.
    e.motore.imp.cartella = uscita + QStringLiteral("/articoli.txt");
  });
  EXPECT_FALSE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Controllo(), prima);

  // The FTP server cannot be reached.
  const int portaChiusa = PortaLibera();
  ScriviParametri(0, [portaChiusa](EsportazioneWebShop& e) {
    e.web.soloModificati = true;
    e.web.campoModificati = 2;
    e.web.ftpFile = true;
    e.web.host = QStringLiteral("127.0.0.1");
    e.web.porta = QString::number(portaChiusa);
  });
  // Here the local file can be written and only the sending fails. That is enough for a false
  // result and for the records to stay as they were.
  EXPECT_FALSE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Controllo(), prima);
  EXPECT_TRUE(LogEcomWs().contains(QStringLiteral("### Errore di connessione ###  nf=") + uscita +
                                   QStringLiteral("/articoli.txt")));
  EXPECT_TRUE(porta().messaggi.empty());

  // Once the export goes through, the changed element is exported and recorded.
  ScriviParametri(0, [](EsportazioneWebShop& e) {
    e.web.soloModificati = true;
    e.web.campoModificati = 2;
  });
  // B2 is still seen as changed after two failed runs, and A1 is not exported again.
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), TitoliWs + "B2;Dado M8;3\r\n");
  EXPECT_NE(Controllo(), prima);
}

// --- Upload, web command and photos.

TEST_F(WebShopExport, UploadsFileAndPhotosThenCallsTheWebCommand) {
  const QString sito = DirProgramma + QStringLiteral("/sito");
  // The folder img below the FTP root is where the photo is expected, matching the remote photo
  // folder set further down.
  ASSERT_TRUE(QDir().mkpath(sito + QStringLiteral("/img")));
  ServerLocale ftp;
  ASSERT_TRUE(AvviaServerFtp(ftp, QStringLiteral("shop"), QStringLiteral("pw"), sito));
  const QString web = DirProgramma + QStringLiteral("/web");
  ASSERT_TRUE(QDir().mkpath(web));
  // An empty file named as the command gives the web server something to answer for /importa; the
  // query part after "?" plays no role in the file name.
  QFile comando(web + QStringLiteral("/importa"));
  ASSERT_TRUE(comando.open(QIODevice::WriteOnly));
  comando.close();
  const QString richieste = DirProgramma + QStringLiteral("/richieste.log");
  ServerLocale http;
  ASSERT_TRUE(AvviaServerWeb(http, web, richieste));
  // The photo of A1 only.
  const QString foto = NomeFileFoto(&registro.a, &registro.elementi[0], false);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(foto).absolutePath()));
  // The size is given because the data contains a zero byte: built from the literal alone, the
  // array would stop after "JPEG".
  ASSERT_TRUE(platform::SalvaFileIntero(foto, QByteArray("JPEG\x00\xff", 6)));

  const int portaFtp = ftp.Porta();
  const int portaWeb = http.Porta();
  // The ports are known only once both servers are running, so the settings file is written after
  // they have started.
  ScriviParametri(0, [&](EsportazioneWebShop& e) {
    e.web.ftpFile = true;
    e.web.host = QStringLiteral("127.0.0.1");
    e.web.porta = QString::number(portaFtp);
    e.web.utente = QStringLiteral("shop");
    e.web.password = QStringLiteral("pw");
    e.web.ftpFoto = true;
    e.web.cartellaFoto = QStringLiteral("img/");
    e.web.foto = true;
    e.web.comandoWeb = true;
    e.web.comando = QStringLiteral("http://127.0.0.1:%1/importa?da=gestionale").arg(portaWeb);
  });
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  QFile remoto(sito + QStringLiteral("/articoli.txt"));
  ASSERT_TRUE(remoto.open(QIODevice::ReadOnly));
  EXPECT_EQ(remoto.readAll(), TitoliWs + RigaA1Ws + RigaB2Ws);
  // The exported photo is named after the element's code, both on the server and in the local
  // output folder.
  QFile fotoRemota(sito + QStringLiteral("/img/A1.jpg"));
  ASSERT_TRUE(fotoRemota.open(QIODevice::ReadOnly));
  EXPECT_EQ(fotoRemota.readAll(), QByteArray("JPEG\x00\xff", 6));
  EXPECT_EQ(Uscita(QStringLiteral("A1.jpg")), QByteArray("JPEG\x00\xff", 6));
  EXPECT_FALSE(QFile::exists(uscita + QStringLiteral("/B2.jpg")));
  const QString log = LogEcomWs();
  // Upload, web command and photo count are reported together in one log line, in the order in
  // which the parts are joined here.
  EXPECT_TRUE(log.contains(QStringLiteral("Connessione e Caricamento file Ok -> ") + uscita +
                           QStringLiteral("/articoli.txt") +
                           QStringLiteral("  Ok, lanciato il comando sul sito web") +
                           QStringLiteral(" - Esportata una sola foto")))
      << log.toStdString();
  QFile fileRichieste(richieste);
  // The request log is filled independently of this test, so it is polled up to 50 times at 50 ms,
  // about 2.5 seconds. A failed open is tolerated inside the loop, as the file may not be there
  // yet; the check after it decides.
  for (int i = 0; i < 50; ++i) {
    fileRichieste.open(QIODevice::ReadOnly);
    const bool arrivata = fileRichieste.readAll().contains("GET /importa?da=gestionale");
    fileRichieste.close();
    if (arrivata) break;
    QThread::msleep(50);
  }
  ASSERT_TRUE(fileRichieste.open(QIODevice::ReadOnly));
  EXPECT_TRUE(fileRichieste.readAll().contains("GET /importa?da=gestionale"));
}

TEST_F(WebShopExport, AFailedWebCommandIsLogged) {
  const int portaChiusa = PortaLibera();
  ScriviParametri(0, [portaChiusa](EsportazioneWebShop& e) {
    e.web.comandoWeb = true;
    e.web.comando = QStringLiteral("http://127.0.0.1:%1/importa").arg(portaChiusa);
  });
  // The file is already written when the command fails, so the run still returns true and the
  // failure shows only in the log.
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_TRUE(LogEcomWs().contains(
      QStringLiteral("  ### Errore nel lancio del comando: \"http://127.0.0.1:%1/importa\"")
          .arg(portaChiusa)));
}

// --- Inserted files and the additional values.

TEST(WebShopInsertedFile, MarkerIsTakenOutAndItsPathReturned) {
  struct Caso {
    const char* testo;
    bool trovato;
    const char* resto;
    const char* percorso;
  };
  // Blanks around the path are trimmed, but those outside the marker stay, hence the two blanks in
  // "prima  dopo". An empty path or a missing ">" is no marker: the text is left untouched and the
  // path stays empty.
  const Caso casi[] = {
      {"prima <#NF= /tmp/a.txt > dopo", true, "prima  dopo", "/tmp/a.txt"},
      {"<#NF=/tmp/b.txt>", true, "", "/tmp/b.txt"},
      {"<#NF=>", false, "<#NF=>", ""},
      {"senza marcatore", false, "senza marcatore", ""},
      {"<#NF=/tmp/c.txt", false, "<#NF=/tmp/c.txt", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    QString testo = QString::fromUtf8(c.testo);
    QString percorso;
    EXPECT_EQ(EstraiMarcatoreFile(testo, percorso), c.trovato);
    EXPECT_EQ(testo, QString::fromUtf8(c.resto));
    EXPECT_EQ(percorso, QString::fromUtf8(c.percorso));
  }
}

TEST_F(WebShopExport, InsertedFileLinesGoWhereTheMarkerStands) {
  const QString inserto = DirProgramma + QStringLiteral("/inserto.txt");
  // Blank lines and lines of spaces only are dropped and the others are joined without a
  // separator, giving <p>uno</p><p>due</p> in front of the description.
  ASSERT_TRUE(platform::SalvaFileIntero(inserto, "<p>uno</p>\r\n\r\n   \r\n<p>due</p>\r\n"));
  const QString manca = DirProgramma + QStringLiteral("/manca.txt");
  ScriviParametri(0, [&](EsportazioneWebShop& e) {
    TabellaCampi* t = e.motore.Tabella(TabellaCampiArchivio);
    t->ImpostaCella(CampiColPrefisso, 2, QStringLiteral("<#NF=") + inserto + QStringLiteral(">"));
    // This file does not exist: its marker is removed all the same and the price comes out with no
    // prefix.
    t->ImpostaCella(CampiColPrefisso, 3, QStringLiteral("<#NF=") + manca + QStringLiteral(">"));
    e.motore.imp.nomiCampi = false;
  });
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), QByteArray("A1;<p>uno</p><p>due</p>Vite  \"M6\" \x80;12,5\r\n"
                                 "B2;<p>uno</p><p>due</p>Dado;3\r\n"));
}

TEST(WebShopNotes, NotesOnOneLine) {
  // Line breaks, tabs and runs of blanks each shrink to a single blank.
  EXPECT_EQ(NoteSuUnaRiga(QStringLiteral("riga 1\r\nriga\t 2  fine")),
            QStringLiteral("riga 1 riga 2 fine"));
}

// --- The parameter file's settings lines.

TEST_F(WebShopExport, SettingsLinesStoreTheLastDelimiterInvertedAndTheAccessScrambled) {
  ScriviParametri(0, [](EsportazioneWebShop& e) {
    e.web.utente = QStringLiteral("negozio");
    e.web.password = QStringLiteral("Segreta1");
    e.web.porta = QStringLiteral("2121");
    e.motore.imp.delimitatoreUltimo = true;
  });
  QStringList righe;
  ASSERT_TRUE(
      platform::LeggiRigheTesto(PercorsoParametriWebShop(QStringLiteral("Default"), 0, 1), righe));
  // 31 settings lines come first, then 60 more, then the closing line at index 91. Adding or
  // removing a setting moves everything behind it.
  ASSERT_GE(righe.size(), 31 + 60 + 1);
  EXPECT_EQ(righe[0], QStringLiteral("articoli.txt"));
  EXPECT_EQ(righe[4], QStringLiteral("3"));
  EXPECT_EQ(righe[18], QString());  // ticked: stored as an empty line
  EXPECT_NE(righe[21], QStringLiteral("negozio"));
  // Applying the masking function to the stored line gives the plain text back; the check before
  // it makes sure the line does not hold the plain text.
  EXPECT_EQ(MascheraPassword(righe[21]), QStringLiteral("negozio"));
  EXPECT_EQ(MascheraPassword(righe[22]), QStringLiteral("Segreta1"));
  EXPECT_EQ(righe[23], QStringLiteral("2121"));
  EXPECT_EQ(righe[31 + 60], QStringLiteral("ScNfilVx9Ukj"));
  // Read back by a run.
  EsportazioneWebShop e(1, 0, true);
  // Preparing comes before loading, the same order the fixture uses before it fills the field
  // table.
  PreparaEsportazioneWebShop(e);
  CaricaParametriWebShop(e);
  EXPECT_EQ(e.web.password, QStringLiteral("Segreta1"));
  EXPECT_TRUE(e.motore.imp.delimitatoreUltimo);
  EXPECT_EQ(e.web.porta, QStringLiteral("2121"));
}

// --- The log line of the schedule.

TEST_F(WebShopExport, LogLineNamesTheSchedule) {
  // Nothing is exported here: the line is built from this object's members and the global schedule
  // arrays, so both are filled by hand.
  EsportazioneWebShop e(1, 1, true);
  e.caption = QStringLiteral("Esporta dati Articoli  (<<< Default 2 >>>)");
  e.esportati = 7;
  e.motore.imp.nomeFile = QStringLiteral("art.txt");
  EcomIntervalliOk[1] = true;
  // Channel 1: times 1, 2, 3 at entries 1, 3, 5.
  EcomOre[1] = 8;
  EcomMinuti[1] = 0;
  EcomOre[3] = 18;
  EcomMinuti[3] = 30;
  EcomOre[5] = 0;
  EcomMinuti[5] = 45;
  EcomUscitaOk[1] = true;
  EXPECT_EQ(RigaLogWebShop(e, QStringLiteral("2 T")),
            QStringLiteral("2 T  Esporta dati Articoli  (<<< Default 2 >>>)Exp. 7 El.  Automatica "
                           " ad intervalli di 00:45 a partire dalle 08:00 a fino alle 18:30"
                           " anche alla Fine  nf2=art.txt"));
  // The same three times are now read as a plain list of hours, completed by the two unset ones as
  // 00:00.
  EcomIntervalliOk[1] = false;
  EcomOrariOk[1] = true;
  EcomUscitaOk[1] = false;
  EXPECT_EQ(RigaLogWebShop(e, QStringLiteral("T")),
            QStringLiteral("T  Esporta dati Articoli  (<<< Default 2 >>>)Exp. 7 El.  Automatica "
                           " a determinate ore 08:00 - 18:30 - 00:45 - 00:00 - 00:00 nf2=art.txt"));
  // A manual run leaves the schedule out of the line even though its flag is still set for this
  // channel.
  e.nonPresidiata = false;
  e.web.soloModificati = true;
  EXPECT_EQ(RigaLogWebShop(e, QStringLiteral("T")),
            QStringLiteral("T  Esporta dati Articoli  (<<< Default 2 >>>)dei movimentati Exp. 7 "
                           "El.  Manuale  nf2=art.txt"));
}

}  // namespace
}  // namespace qo::test

namespace qo::test {
namespace {

TEST_F(WebShopExport, PhotoCodeTagInAPrefix) {
  ScriviParametri(0, [](EsportazioneWebShop& e) {
    TabellaCampi* t = e.motore.Tabella(TabellaCampiArchivio);
    // [AD3] gives the photo's file name, even with no photo on disk, and [AD9] gives nothing: the
    // "A1" after the bar is the code field's own value following its prefix.
    t->ImpostaCella(CampiColPrefisso, 1, QStringLiteral("[AD3]|[AD9]"));
    e.motore.imp.nomiCampi = false;
  });
  ASSERT_TRUE(EsportaArchivioEcommerce(1, true, 0));
  EXPECT_EQ(Uscita(), QByteArray("A1.jpg|A1;Vite  \"M6\" \x80;12,5\r\nB2.jpg|B2;Dado;3\r\n"));
}

// The window from an empty data folder: starting values, the export button's rules, an
// export by hand and the Ultima file written on closing.
TEST_F(WebShopExport, WindowFromAnEmptyDataFolderExportsByHand) {
  // The handler is registered before the export starts because it drives the window, which blocks
  // until it is closed. It runs when a dialog of this name opens.
  porta().gestori[QStringLiteral("TFormE_CmExp")] = [this](QDialog& d) {
    EXPECT_TRUE(DifettiAdattamento(d).isEmpty()) << DifettiAdattamento(d).join('\n').toStdString();
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit1"))->text(),
              QStringLiteral("Dati Articoli.txt"));
    auto* esporta = Controllo<QPushButton>(d, QStringLiteral("BitBtn2"));
    EXPECT_EQ(esporta->text(), QStringLiteral("Esporta"));
    Clicca(d, QStringLiteral("CheckBox_FtpFile"));
    EXPECT_EQ(esporta->text(), QStringLiteral("Esporta FTP"));
    // Unticked again so that the export below stays local and tries no connection.
    Clicca(d, QStringLiteral("CheckBox_FtpFile"));
    // A name made only of blanks counts as missing and disables the button.
    Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("  "));
    EXPECT_FALSE(esporta->isEnabled());
    Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("negozio"));
    EXPECT_TRUE(esporta->isEnabled());
    Scrivi(d, QStringLiteral("Edit2"), uscita);
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup3_Del"))->ImpostaItemIndex(3);
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup2_Qu"))->ImpostaItemIndex(0);
    Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1_Tp"))->ImpostaItemIndex(0);
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox_ExpStd"))->setChecked(false);
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox2"))->setChecked(false);
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid4_Cli"));
    // Only the code and the price get a position, so row 3 of the grid becomes the second column
    // and the description is absent from the output.
    g->ImpostaCella(CampiColPosizione, 1, QStringLiteral("1"));
    g->ImpostaCella(CampiColEsporta, 1, QStringLiteral("S"));
    g->ImpostaCella(CampiColPosizione, 3, QStringLiteral("2"));
    g->ImpostaCella(CampiColEsporta, 3, QStringLiteral("S"));
    esporta->click();
    // The export leaves the window open; this closes it, which is also when the Ultima file is
    // written.
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(EsportaArchivioEcommerce(1, false, 0));
  // The name was typed without an extension and the file gets ".txt".
  EXPECT_EQ(Uscita(QStringLiteral("negozio.txt")), QByteArray("A1;12,5\r\nB2;3\r\n"));
  EXPECT_TRUE(
      porta().testiMostrati().join('|').contains(QStringLiteral("Esportazione dati terminata")))
      << porta().testiMostrati().join('|').toStdString();
  EXPECT_TRUE(QFile::exists(PercorsoParametriWebShop(QStringLiteral("Ultima"), 0, 1)));
  EXPECT_TRUE(LogEcomWs().contains(QStringLiteral(" Manuale  nf2=negozio")));
}

}  // namespace
}  // namespace qo::test

namespace qo::test {
namespace {

// A category field by the choice "Categorie": 0 the number, 1 the name, 2 number and name;
// the bare number when the name is blank or the number lies outside 1..1000, nothing for 0.
TEST_F(WebShopExport, CategoryFieldByTheCategoriesChoice) {
  // The price field stands for the articles' first category kind (3).
  registro.a.DAT.CorrCampiDef3[CampoCategoria(3, false)] = 3;
  // Of the categories tried below only number 5 of kind 3 gets a name, so 7 shows the case of a
  // blank name.
  TabellaCategorie[3][5] = QStringLiteral("Bulloneria");
  struct Caso {
    const char* valore;
    int scelta;
    const char* atteso;
  };
  const Caso casi[] = {
      {"5", 0, "5"}, {"5", 1, "Bulloneria"}, {"5", 2, "5 - Bulloneria"},
      {"7", 1, "7"}, {"0", 2, ""},           {"1200", 1, "1200"},
      {"", 1, ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.valore) + " scelta " + std::to_string(c.scelta));
    registro.Scrivi(&registro.elementi[0], QStringLiteral("A1"), QStringLiteral("Vite"),
                    QString::fromUtf8(c.valore));
    EsportazioneWebShop e(1, 0, true);
    e.motore.imp.categorie = c.scelta;
    // The element has to be set before its fields are read: both value calls work on the current
    // element.
    e.ImpostaElemento(&registro.elementi[0]);
    EXPECT_EQ(e.ValoreCampoElemento(3), QString::fromUtf8(c.atteso));
    EXPECT_EQ(e.ValoreCampoElemento(2), QStringLiteral("Vite"));
    // The stored bytes stand for a value only where no name can take their place.
    QByteArrayView byte;
    // The answer depends on the choice and not on the value: with a choice of 1 or 2 the bytes are
    // refused even for 7, which has no name.
    EXPECT_EQ(e.ByteCampoElemento(3, byte), c.scelta == 0);
    ASSERT_TRUE(e.ByteCampoElemento(2, byte));
    // The field is stored 30 characters wide, but the view covers only the four bytes of the text
    // without its padding.
    EXPECT_EQ(byte, QByteArrayView("Vite"));
  }
}

// The settings lines of the web shop's parameter file, as its description lists them: file
// name, folder, row type, qualifier, delimiter, numeric transformation, categories, "same file
// name", "field names", the specifications' qualifier and delimiter (the lines every field
// export starts with), then the ticks of the specifications list, the standard export and the
// elements to export; texts trimmed, 0 and false as empty lines. Read back, they give the
// settings again.
TEST_F(WebShopExport, TheParameterFileSettingsLinesFollowTheirOrder) {
  EsportazioneWebShop e(1, 1, true);
  test::ImpostaComuniCampiProva(e.motore.imp);
  e.motore.imp.standard = true;
  e.web.specCli = false;
  e.web.specCos = true;
  e.web.importaSpec = true;
  e.web.esportare = 2;
  e.web.host = QStringLiteral("ftp.example.com");
  QStringList righe;
  ScriviImpostazioniWebShop(e, righe);
  ASSERT_GE(righe.size(), 31);
  // The first 11 lines are the common ones. The five after them are specCli (false, so empty),
  // specCos, importaSpec, standard and then esportare as "2".
  EXPECT_EQ(righe.mid(0, 16), RigheComuniCampiProva + QStringList({"", "1", "1", "1", "2"}));
  EXPECT_EQ(righe[20], QStringLiteral("ftp.example.com"));

  // A fresh object, so the values checked below can come only from the lines read.
  EsportazioneWebShop letta(1, 1, true);
  LettoreRigheCampi lettore(righe);
  LeggiImpostazioniWebShop(letta, lettore);
  ControllaComuniCampiProva(letta.motore.imp);
  EXPECT_TRUE(letta.motore.imp.standard);
  EXPECT_FALSE(letta.web.specCli);
  EXPECT_TRUE(letta.web.specCos);
  EXPECT_TRUE(letta.web.importaSpec);
  EXPECT_EQ(letta.web.esportare, 2);
  EXPECT_EQ(letta.web.host, QStringLiteral("ftp.example.com"));
  // The reader must stop exactly at the end: a setting written but not read, or read twice, would
  // shift this index.
  EXPECT_EQ(lettore.Indice(), righe.size());
}

}  // namespace
}  // namespace qo::test
