/*
 * Starts the program again and again in folders prepared beforehand and checks what
 * IniziaDatiProgr leaves on disk, in the globals and in the messages shown. A test usually makes a
 * first start to get a complete tree, then changes files, settings or answers and starts again in
 * the same process. Globals therefore outlive a start, and a test that wants to prove a value was
 * loaded must first spoil it. Answers, chosen folders and window handlers are queued in porta()
 * before the call that will ask for them, because the start runs through its questions before it
 * returns. Paths are computed after the start or folder setting they depend on.
 */
#include "shell/program_data.h"

#include "admin/data_copy.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/default_archives.h"
#include "shell/first_showing.h"
#include "shell/program_data_fixture.h"
#include "shell/shutdown.h"
#include "support/kill_points.h"
#include "support/ui_helpers.h"

#include <QDialog>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace qo {
namespace {

using test::Controllo;
using test::DatiProgrammaTest;

// --- The folder tree and its fall-backs.

struct CasoCartelle {
  const char* nome;
  // An empty list means that not even the program folder exists, while "./" makes the folder and
  // nothing in it.
  QStringList presenti;                   // folders (ending in "/") and files made before the start
  // An empty string stands for the program folder itself, which is how a fall-back is written:
  // with altri "" and tmp "Tmp" the start must use the folder itself and Tmp directly below it.
  QString dati, sys, backup, altri, tmp;  // expected, relative to the program folder
};

// GoogleTest finds this overload through the namespace of the type and prints the case's name in
// place of a dump of its bytes.
void PrintTo(const CasoCartelle& caso, std::ostream* os) {
  *os << caso.nome;
}

class CartelleProgrammaTest : public test::DatiProgrammaTest,
                              public ::testing::WithParamInterface<CasoCartelle> {};

TEST_P(CartelleProgrammaTest, CartelleEFallBack) {
  const CasoCartelle& c = GetParam();
  // A folder of its own, so that the Altri/Manuale made by SetUp does not decide the outcome. The
  // variable has to be set before the start, which takes DirProgramma from it.
  const QString radice = cartella_->path() + QStringLiteral("/Installazione");
  qputenv("QUILLBRIGHT_HOME", radice.toLocal8Bit());
  for (const QString& p : c.presenti) {
    // The final slash is the one thing that tells a folder from a file here. A file is made empty,
    // after its parent, since opening it for writing does not create folders.
    if (p.endsWith(QLatin1Char('/'))) {
      ASSERT_TRUE(QDir().mkpath(radice + QLatin1Char('/') + p));
    } else {
      ASSERT_TRUE(QDir().mkpath(radice));
      QFile f(radice + QLatin1Char('/') + p);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }
  IniziaDatiProgr();

  // Gives "Dati/Sys" as radice + "/Dati/Sys", and "" as radice without a slash at the end, which
  // is the form the Dir variables are compared in.
  const auto rel = [&](const QString& s) { return s.isEmpty() ? radice : radice + '/' + s; };
  EXPECT_EQ(DirProgramma, radice);
  EXPECT_EQ(DirDati, rel(c.dati));
  EXPECT_EQ(DirSys, rel(c.sys));
  EXPECT_EQ(DirBackup, rel(c.backup));
  EXPECT_EQ(DirAltri, rel(c.altri));
  EXPECT_EQ(DirTmp, rel(c.tmp));
  EXPECT_TRUE(QFileInfo(DirTmp).isDir());
  EXPECT_TRUE(QFileInfo(DirBackup).isDir());
  // CartellaArchivi() ends with a slash, unlike the Dir variables above; the tests below rely on
  // it when they append a file name directly.
  EXPECT_EQ(CartellaArchivi(), DirDati + QStringLiteral("/Archivi/"));
}

// The first three cases count as new and get the full tree: no folder, an empty one, and one
// holding just the lock file. Dati without Sys moves data, settings and backup to the program
// folder, but Altri stays because it has Manuale. Altri without Manuale falls back alone and takes
// Tmp with it, even though Altri/Tmp exists. A folder with the executable and no subfolders uses
// the program folder for everything except Tmp. The last argument names each test after its case,
// so nome must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Installazioni, CartelleProgrammaTest,
    ::testing::Values(
        CasoCartelle{"Nuova", {}, "Dati", "Dati/Sys", "Backup", "Altri", "Altri/Tmp"},
        CasoCartelle{
            "Vuota", {QStringLiteral("./")}, "Dati", "Dati/Sys", "Backup", "Altri", "Altri/Tmp"},
        CasoCartelle{"SoloBloccoCopiaUnica",
                     {QStringLiteral("Quillbright.lock")},
                     "Dati",
                     "Dati/Sys",
                     "Backup",
                     "Altri",
                     "Altri/Tmp"},
        CasoCartelle{"DatiSenzaSys",
                     {QStringLiteral("Dati/"), QStringLiteral("Altri/Manuale/")},
                     "",
                     "",
                     "",
                     "Altri",
                     "Altri/Tmp"},
        CasoCartelle{"AltriSenzaManuale",
                     {QStringLiteral("Dati/Sys/"), QStringLiteral("Altri/Tmp/")},
                     "Dati",
                     "Dati/Sys",
                     "Backup",
                     "",
                     "Tmp"},
        CasoCartelle{
            "InstallazionePiatta", {QStringLiteral("Quillbright.exe")}, "", "", "", "", "Tmp"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A new program folder is a new installation: its first activation will ask for the office's
// data (the marker in Altri). A folder already in use never gets the marker again.
TEST_F(DatiProgrammaTest, UnaNuovaInstallazioneChiedeIDatiDellUfficio) {
  const QString radice = cartella_->path() + QStringLiteral("/Nuova");
  qputenv("QUILLBRIGHT_HOME", radice.toLocal8Bit());
  IniziaDatiProgr();
  ASSERT_FALSE(ProgrammaDaChiudere);
  const QString marca = PercorsoFileAltri(FileMarcaDatiUtente);
  // Checks that the marker's path lies under the new root, so the existence checks that follow
  // cannot be answered by a file in the fixture's own folder.
  EXPECT_EQ(QFileInfo(marca).absolutePath(), radice + QStringLiteral("/Altri"));
  EXPECT_TRUE(QFileInfo::exists(marca));
  // The first activation deleted it; the next start finds the folder in use.
  ASSERT_TRUE(QFile::remove(marca));
  IniziaDatiProgr();
  EXPECT_FALSE(QFileInfo::exists(marca));
}

// --- A fresh start: tree, standard archives, working date and the open registries.

TEST_F(DatiProgrammaTest, PrimoAvvioCreaArchiviEApreIRegistri) {
  IniziaDatiProgr();
  ASSERT_FALSE(ProgrammaDaChiudere);

  const QString archivi = CartellaArchivi();
  EXPECT_TRUE(QFileInfo::exists(platform::TrovaPercorso(archivi + FileClientiDati)));
  for (int i = 0; i <= 9; ++i)
    EXPECT_TRUE(QFileInfo(archivi + QStringLiteral("Dati/d") + QString::number(i)).isDir()) << i;
  for (const char* s : {"Clienti", "Fornitori", "Articoli"})
    EXPECT_TRUE(QFileInfo(archivi + QStringLiteral("File_Archiviati/") + s).isDir()) << s;
  for (const char* s : {"DocPdf", "Xml", "Pdf"})
    EXPECT_TRUE(QFileInfo(archivi + QLatin1String(s)).isDir()) << s;
  EXPECT_TRUE(ControllaCartelleDati());

  // Filled after the start because it copies the four pointers: SetUp freed the registries, and
  // the start creates them anew.
  const struct {
    RecArchivio* archivio;
    Tarchivio tipo;
    const char* nome;
  } registri[] = {{ArchivioClienti, AClienti7, "CLIENTI"},
                  {ArchivioFornitori, AFornitori7, "FORNITOR"},
                  {ArchivioArticoli, AArticoli78, "ARTICOLI"},
                  {ArchivioContatti, APersonale78, "CONTATTI"}};
  for (const auto& r : registri) {
    SCOPED_TRACE(r.nome);
    ASSERT_NE(r.archivio, nullptr);
    EXPECT_EQ(r.archivio->TipoArc7, r.tipo);
    EXPECT_EQ(r.archivio->NOME_ARCH7, QLatin1String(r.nome));
    EXPECT_GT(r.archivio->Arita, 0);
  }

  // All of these follow from the clock that the fixture fixes at 15/06/2025, hence year 2025 and
  // month 6.
  EXPECT_EQ(AnnoLavoro, 2025);
  EXPECT_EQ(MeseLavoro, 6);
  EXPECT_EQ(AnnoAttivo, 2025);
  EXPECT_EQ(AnnoDocAttivo, 2025);
  EXPECT_EQ(MeseContoAttivo, 6);
  EXPECT_EQ(AnnoContoAttivo, 2025);
  EXPECT_EQ(TipoDocAttivo, 4);
  EXPECT_TRUE(CartellaModuliPresente);
  // A first start has to be silent; the texts are printed on failure to show which message came
  // up.
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
}

TEST_F(DatiProgrammaTest, CartellaArchiviConDatiNonRiceveSottocartelleMancanti) {
  IniziaDatiProgr();
  const QString archivi = CartellaArchivi();
  // This removes Dati itself as well as d0 to d9, so the next line makes it again, empty. The rest
  // of the archives folder keeps the files of the first start, and that is what makes it a folder
  // with data.
  ASSERT_TRUE(QDir(archivi + QStringLiteral("Dati")).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(archivi + QStringLiteral("Dati")));
  IniziaDatiProgr();
  EXPECT_FALSE(QFileInfo::exists(archivi + QStringLiteral("Dati/d0")));
}

TEST_F(DatiProgrammaTest, ImpostazioniSalvateVengonoCaricate) {
  IniziaDatiProgr();
  CodMovIncassi = QStringLiteral("INC9");
  ASSERT_TRUE(SaveDatiSistema());
  // Without this the value would still be in memory and the test would pass even if the start
  // loaded nothing.
  CodMovIncassi.clear();
  IniziaDatiProgr();
  EXPECT_EQ(CodMovIncassi, QStringLiteral("INC9"));
}

// --- The data folder that holds no data.

TEST_F(DatiProgrammaTest, CartellaDatiMancanteRifiutataChiudeIlProgramma) {
  PreparaCartellaSalvata(QStringLiteral(".Altrove"));
  // 2 is the "No" to the question about changing the path, 1 would be "Si".
  porta().Rispondi(2);
  IniziaDatiProgr();
  EXPECT_TRUE(ProgrammaDaChiudere);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  // The dot at the front of the saved name stands for DirDati, so ".Altrove" is shown as DirDati
  // followed by "/Altrove/".
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Percorso \"") + DirDati +
                                           QStringLiteral("/Altrove/\" non trovato. Vuoi "
                                                          "modificare il percorso?"));
  // The program does not vanish without a word: the person is told it closes, and why.
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("verrà chiuso")));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(DirDati + QStringLiteral("/Altrove/")));
  // The start gives up before it opens the registries, and it must not create the folder the
  // person declined to correct.
  EXPECT_EQ(ArchivioClienti, nullptr);
  EXPECT_FALSE(QFileInfo::exists(DirDati + QStringLiteral("/Altrove")));
}

TEST_F(DatiProgrammaTest, CartellaDatiMancanteCorrettaDallaFinestra) {
  IniziaDatiProgr();  // the standard archives in Dati/Archivi
  PreparaCartellaSalvata(QStringLiteral(".Altrove"));
  // The three replies work in sequence: "Si" opens the folder window, its handler presses the
  // selection button, and that takes the folder queued in cartelleScelte.
  porta().Rispondi(1);
  porta().cartelleScelte.push_back(DirDati + QStringLiteral("/Archivi"));
  porta().gestori[QStringLiteral("TFormDirLav")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("CheckBox1"));
    test::Clicca(d, QStringLiteral("Button_Sel"));
    test::Clicca(d, QStringLiteral("Button1_si"));
  };
  IniziaDatiProgr();
  EXPECT_FALSE(ProgrammaDaChiudere);
  // The folder was chosen by its full path but lies under DirDati, so it is kept in the short
  // form, with the dot in front and a slash at the end.
  EXPECT_EQ(DirArchivi, QStringLiteral(".Archivi/"));
  ASSERT_NE(ArchivioClienti, nullptr);
  EXPECT_GT(ArchivioClienti->Arita, 0);
}

TEST_F(DatiProgrammaTest, QuartoRegistroRicaricatoConIlSuoNome) {
  IniziaDatiProgr();
  // Arita at zero makes the registry look not loaded, and the name is spoiled too. The reload has
  // to put both right, not look for a registry called "ALTRO".
  ArchivioContatti->Arita = 0;
  NomeArchivioContatti = QStringLiteral("ALTRO");
  RicaricaArchivioPersonale();
  EXPECT_EQ(NomeArchivioContatti, QStringLiteral("CONTATTI"));
  EXPECT_GT(ArchivioContatti->Arita, 0);
}

// A registry whose load failed never read its options: the close must not save the
// defaults over its file.
TEST_F(DatiProgrammaTest, OpzioniDiUnRegistroNonCaricatoNonVengonoSalvate) {
  IniziaDatiProgr();
  RecArchivio* archivio = nullptr;
  // Created but not loaded, which is the state under test. It is a local registry, so the test
  // frees it itself at the end.
  CreaRecArchivio(archivio, AClienti7, QStringLiteral("PROVA"));
  const QString percorso = PercorsoDatiArchMulti(archivio);
  {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Arbitrary text, so that a save of the default options would show up as a difference.
    f.write("opzioni buone\r\n");
  }
  SalvaOpzioniArchivioVariate(archivio);
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("opzioni buone\r\n"));
  LiberaRecArchivio(archivio);
}

// --- Lock files of the server station.

TEST_F(DatiProgrammaTest, ServerRicreaIFileDiBlocco) {
  // The first start makes the archives folder in which the lock file is then written.
  IniziaDatiProgr();
  ModoRete = true;
  NumPostazioni = 3;
  QFile infoMu(PercorsoArchivi(NomeInfoMu));
  // Slot 150 is the four bytes from offset 600; the value 10000 there plays the part of a lock
  // left behind.
  ScriviFileBlocchi(infoMu, 150, 10000);

  IniziaDatiProgr();  // station 1: the server
  ASSERT_TRUE(PostazioneServer);
  EXPECT_FALSE(ProgrammaDaChiudere);
  EXPECT_EQ(LeggiSlot(infoMu, 0), ValoreSlotZero);
  // LeggiSlot returns -1 for a file that is missing or too short, so 0 proves that the file is
  // there and the slot was cleared.
  EXPECT_EQ(LeggiSlot(infoMu, 150), 0);
  EXPECT_TRUE(QFileInfo::exists(PercorsoArchivi(NomeInfoMuCf)));
}

// An unattended web-shop run on the server works beside the interactive copies: it must
// leave their slots and locks alone.
TEST_F(DatiProgrammaTest, EsecuzioneEcomSulServerNonToccaIFileDiBlocco) {
  IniziaDatiProgr();
  ModoRete = true;
  NumPostazioni = 3;
  QFile infoMu(PercorsoArchivi(NomeInfoMu));
  ScriviFileBlocchi(infoMu, 150, 10000);
  // The one difference from the test before: same server, same slot, but here the 10000 must
  // survive.
  EsecuzioneEcom = true;

  IniziaDatiProgr();
  ASSERT_TRUE(PostazioneServer);
  EXPECT_FALSE(ProgrammaDaChiudere);
  EXPECT_EQ(LeggiSlot(infoMu, 150), 10000);
}

TEST_F(DatiProgrammaTest, ClientNonToccaIFileDiBlocco) {
  IniziaDatiProgr();
  ModoRete = true;
  NumPostazioni = 3;
  NumPostazione = 2;
  // The start reads the settings file, so station 2 is written there as well as set in memory.
  ASSERT_TRUE(SaveDatiSistema());
  QFile infoMu(PercorsoArchivi(NomeInfoMu));
  ScriviFileBlocchi(infoMu, 150, 10000);

  IniziaDatiProgr();
  ASSERT_FALSE(PostazioneServer);
  EXPECT_FALSE(ProgrammaDaChiudere);
  EXPECT_EQ(LeggiSlot(infoMu, 150), 10000);
}

// --- "Sblocca Archivi".

TEST_F(DatiProgrammaTest, SbloccaArchivi) {
  const struct {
    const char* nome;
    int risposta;
    bool sbloccato;
  } casi[] = {{"Rifiutato", 2, false}, {"Confermato", 1, true}};
  IniziaDatiProgr();
  ModoRete = true;
  NumPostazioni = 3;
  // Each round writes the slot again and empties the log buffer and the messages, so the confirmed
  // case does not depend on what the refused one left.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    QFile infoMu(PercorsoArchivi(NomeInfoMu));
    ScriviFileBlocchi(infoMu, 150, 10000);
    ImpostaBufferLog(LogAnagrafiche, QString());
    porta().messaggi.clear();
    porta().Rispondi(c.risposta);

    SbloccaArchiviMultiutenza();

    EXPECT_EQ(porta().messaggi.front().testo, QStringLiteral("Confermi sblocco archivi?"));
    EXPECT_EQ(LeggiSlot(infoMu, 150), c.sbloccato ? 0 : 10000);
    if (c.sbloccato) {
      ASSERT_EQ(porta().messaggi.size(), 2u);
      EXPECT_EQ(porta().messaggi[1].testo, QStringLiteral("Archivi multiutenza sbloccati"));
      EXPECT_TRUE(LeggiBufferLog(LogAnagrafiche)
                      .contains(QStringLiteral("Sblocco archivi: Archivi multiutenza sbloccati")));
    } else {
      EXPECT_EQ(porta().messaggi.size(), 1u);
      EXPECT_TRUE(LeggiBufferLog(LogAnagrafiche).isEmpty());
    }
  }
}

// --- The conversion marker of the statements of account.

TEST_F(DatiProgrammaTest, MarcaConversioneEstrattiContoCancellata) {
  const struct {
    const char* nome;
    bool rete;
    int postazione;
    bool domanda;
  } casi[] = {
      {"Monoutenza", false, 1, false}, {"Server", true, 1, false}, {"Client", true, 2, true}};
  // The conversion's log, shown where the conversion runs.
  porta().gestori[QStringLiteral("FormAgg")] = [](QDialog& d) { d.reject(); };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ModoRete = false;
    IniziaDatiProgr();
    // Set after the round's first start and saved before the second, so that the second start
    // works with this round's station and not with that of the round before.
    ModoRete = c.rete;
    NumPostazioni = 3;
    NumPostazione = c.postazione;
    ASSERT_TRUE(SaveDatiSistema());
    const QString marca = DirTmp + QLatin1Char('/') + FileMarcaConversioneEC;
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    porta().messaggi.clear();
    // An answer is queued just for the client, the one case that is asked; elsewhere it would be
    // left over for some later question.
    if (c.domanda) porta().Rispondi(2);

    IniziaDatiProgr();

    // The marker goes in all three cases, even on the client where the person answers "No".
    EXPECT_FALSE(QFileInfo::exists(marca));
    const QStringList testi = porta().testiMostrati();
    // Comparing with domanda checks both directions: the client must be asked, the single user and
    // the server must not.
    EXPECT_EQ(testi.contains(QStringLiteral("Confermi la conversione degli \"Estratti Conto\" "
                                            "dalla versione precedente da un Client?")),
              c.domanda);
  }
}

// A restore of the archives killed while it copied: the next start puts the data back as they
// were before the restore, from its safety copy, before the registries are read.
TEST_F(DatiProgrammaTest, RipristinoInterrottoAnnullatoAllAvvio) {
  IniziaDatiProgr();
  ASSERT_FALSE(ProgrammaDaChiudere);
  const QString archivi = CartellaArchivi();
  const QString sorgente = cartella_->path() + QStringLiteral("/CopiaEsterna");
  ASSERT_TRUE(QDir().mkpath(sorgente));
  for (int i = 0; i < 4; ++i) {
    QFile vecchio(archivi + QStringLiteral("PROVA%1.DAT").arg(i));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    QFile nuovo(sorgente + QStringLiteral("/PROVA%1.DAT").arg(i));
    ASSERT_TRUE(nuovo.open(QIODevice::WriteOnly));
    nuovo.write("nuovo");
    nuovo.close();
  }
  SceltaCopiaDati s;
  s.ripristino = true;
  s.tutti = true;
  s.cartella = sorgente;
  s.annoDa = s.annoA = AnnoLavoro;
  // A complete restore is run first merely to count its writes. The archives are then put back
  // from the snapshot and the backup folder is removed, so that the second run starts from the
  // same state and the count still fits it.
  int scritture = 0;
  {
    const test::Fotografia foto = test::FotografaCartella(archivi);
    test::ContatoreScritture contatore;
    EseguiCopiaDati(s, QStringLiteral("Copia Dati"));
    scritture = contatore.Numero();
    test::RipristinaCartella(archivi, foto);
    platform::RimuoviAlbero(DirBackup);
  }
  // With four files to copy, a count of four or less would leave no room for the safety copy that
  // the next start needs.
  ASSERT_GT(scritture, 4);
  // Killed at the second-last write of the copy: some files new, the rest old.
  ASSERT_TRUE(test::UccisaInFiglio([&s] { EseguiCopiaDati(s, QStringLiteral("Copia Dati")); },
                                   scritture - 1));
  // Drops the messages of the counting run, so the text looked for at the end can come only from
  // the start below.
  porta().messaggi.clear();

  IniziaDatiProgr();

  ASSERT_FALSE(ProgrammaDaChiudere);
  for (int i = 0; i < 4; ++i) {
    QFile f(archivi + QStringLiteral("PROVA%1.DAT").arg(i));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << i;
    // All four must be old again: a mixture would mean that the files already copied before the
    // kill were not undone.
    EXPECT_EQ(f.readAll(), QByteArray("vecchio")) << i;
  }
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("rimessi com'erano")))
      << porta().testiMostrati().join('\n').toStdString();
}

}  // namespace
}  // namespace qo
