/*
 * Checks how folder settings, company, station and user are turned into the paths the program
 * opens. Settings may be empty, start with a dot for a folder below a base folder, or be written
 * in Windows style, and the path functions resolve them from global variables at the moment of the
 * call. The tests therefore change a global and call again, and the order of the assignments
 * within a test matters. Further tests cover the folder checks that ask the user whether to go on,
 * file searches with a mask, and the small exchange files that carry a text from one place to
 * another.
 */
#include "foundation/files/paths.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

class PercorsiTest : public test::AmbienteTest {
 protected:
  // Puts every option that the tests switch on back to its neutral value, because the path
  // functions read these globals and a value left by another test would change the paths.
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = false;
    ProgrammaDaChiudere = false;
    ChiusuraForzataOk = false;
    // Company numbers start from zero here: 0 is the first company, whose files have no suffix,
    // and 2 gives "_03".
    NumeroAzienda = 0;
    NomeAzienda.clear();
    CartelleConNumeroAziendaOk = true;
    StessaPersonalizzazioneOk = false;
    PersonalizzaPerUtenteOk = false;
    GestioneUtentiAttiva = false;
    NumUtenteAttivo = 0;
    CartellaScambioCopieOk = false;
    CartellaModuliPresente = false;
    UltimaCartellaUscitaDoc.clear();
    EsportaCartella.clear();
    DirFilconad.clear();
    TracciaAvvioAttiva = false;
    platform::LeggiRisultatoIO();
  }

  // Creates the parent folders as well. It returns void because ASSERT_TRUE requires it; a failed
  // open ends this helper only, and the calling test goes on.
  void Crea(const QString& percorso, const QByteArray& dati = "x") {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
  }
};

TEST_F(PercorsiTest, CartelleDiArchiviEScambio) {
  // An empty setting falls back to the data folder and does not give an empty path, which would
  // point to the current folder or the root.
  DirArchivi.clear();
  DirScambio.clear();
  EXPECT_EQ(CartellaArchivi(), DirDati);
  EXPECT_EQ(CartellaArchiviDati(), DirDati);
  EXPECT_EQ(CartellaScambio(), DirDati);
  // The leading dot is replaced by the data folder and a slash: ".Archivi" becomes DirDati +
  // "/Archivi". An absolute Windows path only has its backslashes turned.
  DirArchivi = QStringLiteral(".Archivi");
  DirScambio = QStringLiteral("C:\\Scambio\\");
  EXPECT_EQ(CartellaArchivi(), DirDati + QStringLiteral("/Archivi"));
  EXPECT_EQ(PercorsoArchivi(QStringLiteral("InfoMu.dat")),
            DirDati + QStringLiteral("/Archivi/InfoMu.dat"));
  EXPECT_EQ(CartellaScambio(), QStringLiteral("C:/Scambio/"));
  // The folder already ends with a slash, and joining the name must not add another.
  EXPECT_EQ(PercorsoScambio(QStringLiteral("a.tmp")), QStringLiteral("C:/Scambio/a.tmp"));
  EXPECT_EQ(PercorsoPassTelFil(), DirDati + QStringLiteral("/Archivi/_PassTelFil.dat"));

  // Without the flag copies go to the archives folder; the flag moves them to the exchange folder.
  EXPECT_EQ(CartellaCopiaDocumenti(), CartellaArchivi());
  CartellaScambioCopieOk = true;
  EXPECT_EQ(CartellaCopiaDocumenti(), CartellaScambio());
  // The output and export folders have settings of their own. While these are empty the exchange
  // folder is used; once set, they follow the same dot and backslash rules as the others.
  EXPECT_EQ(CartellaUscitaDocumenti(), CartellaScambio());
  EXPECT_EQ(CartellaEsportazioneDocumenti(), CartellaScambio());
  UltimaCartellaUscitaDoc = QStringLiteral(".Uscita");
  EsportaCartella = QStringLiteral("D:\\Export");
  EXPECT_EQ(CartellaUscitaDocumenti(), DirDati + QStringLiteral("/Uscita"));
  EXPECT_EQ(CartellaEsportazioneDocumenti(), QStringLiteral("D:/Export"));
  // The folder of the forms is used only when it is marked as present, otherwise the archives
  // folder takes its place.
  EXPECT_EQ(CartellaModuli(), CartellaArchivi());
  CartellaModuliPresente = true;
  EXPECT_EQ(CartellaModuli(), DirModuli);
}

TEST_F(PercorsiTest, NomiDaDatiMemorizzatiRestanoNellaLoroCartella) {
  const QString archivi = CartellaArchivi();
  EXPECT_EQ(PercorsoArchivi(QStringLiteral("..\\..\\etc\\passwd")),
            archivi + QStringLiteral("/passwd"));
  EXPECT_EQ(PercorsoArchivi(QStringLiteral("/etc/passwd")), archivi + QStringLiteral("/passwd"));
  EXPECT_EQ(PercorsoScambio(QStringLiteral("../x.tmp")),
            CartellaScambio() + QStringLiteral("/x.tmp"));
  EXPECT_EQ(PercorsoHelp(QStringLiteral("../../Campo.rtf")),
            DirAltri + QStringLiteral("/Help/Campo.rtf"));
  // After the reduction ".." leaves no usable file name, and "Temp" stands in for it; joining it
  // as it is would give the parent folder.
  EXPECT_EQ(PercorsoSysUtente(QStringLiteral("..")), DirSys + QStringLiteral("/Temp"));
  EXPECT_EQ(PercorsoFileSysAzienda(QStringLiteral("../../Opzioni"), QStringLiteral("dat")),
            DirSys + QStringLiteral("/Opzioni.dat"));
  ScriviAppuntiScambio(QStringLiteral("valore"), QStringLiteral("../../fuori"));
  EXPECT_FALSE(QFile::exists(Percorso(QStringLiteral("fuori.tmp"))));
  // Writer and reader reduce the name in the same way, so the value is found again under the very
  // name the caller used.
  EXPECT_EQ(TestoAppuntiScambio(QStringLiteral("../../fuori")), QStringLiteral("valore"));
}

TEST_F(PercorsiTest, CartelleDiHelpEFileDiLavoro) {
  EXPECT_EQ(PercorsoHelp(QStringLiteral("AggPgm.exe")),
            DirAltri + QStringLiteral("/Help/AggPgm.exe"));
  EXPECT_EQ(PercorsoHelpP(QStringLiteral("p.txt")), DirAltri + QStringLiteral("/Help_p/p.txt"));
  // The number has at least two digits: 3 becomes 03, 12 stays as it is.
  EXPECT_EQ(NomeFileNumerato(QStringLiteral("Pagina"), 3), QStringLiteral("Pagina03.rtf"));
  EXPECT_EQ(NomeFileNumerato(QStringLiteral("Pagina"), 12), QStringLiteral("Pagina12.rtf"));
  EXPECT_EQ(PercorsoHelpRtf(QStringLiteral("Pagina"), 7),
            DirAltri + QStringLiteral("/Help/Pagina07.rtf"));
  // Types 1 to 4 each insert their own piece in the name; 5 gets the name without one.
  const std::pair<int, const char*> memo[] = {{1, "Memo_Cerca_SysFat_Q_SyS.txt"},
                                              {2, "Memo_Cerca_SysDet_Q_SyS.txt"},
                                              {3, "Memo_Cerca_DatSyS_Q_SyS.txt"},
                                              {4, "Memo_Cerca_SysArc_Q_SyS.txt"},
                                              {5, "Memo_Cerca_Q_SyS.txt"}};
  for (const auto& [tipo, nome] : memo)
    EXPECT_EQ(PercorsoMemoCercaSys(tipo), DirAltri + QStringLiteral("/Help_p/") + nome);
  EXPECT_EQ(PercorsoDGrafico(), DirTmp + QStringLiteral("/DGrafico.Tmp"));
  EXPECT_EQ(PercorsoStGraf(), DirTmp + QStringLiteral("/StGraf.tmp"));
  EXPECT_EQ(PercorsoNoteStGraf(QLatin1Char('B')), DirTmp + QStringLiteral("/NoteBStGraf.tmp"));
}

TEST_F(PercorsiTest, VersioneFatturaPaEPdfDelFormato) {
  // Version 0 adds no digit to the PDF name, although its text form is "0". The simplified format
  // has one PDF whatever the version.
  const std::pair<int, const char*> casi[] = {
      {0, "Formato_FatturaPA.pdf"}, {1, "Formato_FatturaPA1.pdf"}, {2, "Formato_FatturaPA2.pdf"}};
  for (const auto& [versione, nome] : casi) {
    VersioneFatturaPa = versione;
    EXPECT_EQ(IndiceVersioneFETesto(), QString::number(versione));
    EXPECT_EQ(NomePdfFormatoFattura(false), QString::fromLatin1(nome));
    EXPECT_EQ(NomePdfFormatoFattura(true), QStringLiteral("Formato_FatturaSemplificata.pdf"));
  }
}

TEST_F(PercorsiTest, SuffissiDiAziendaEPostazione) {
  EXPECT_EQ(SuffissoAzienda(true), QString());
  NumeroAzienda = 2;
  // The argument switches the suffix on or off; the company number alone is not enough.
  EXPECT_EQ(SuffissoAzienda(true), QStringLiteral("_03"));
  EXPECT_EQ(SuffissoAzienda(false), QString());
  EXPECT_EQ(SuffissoAziendaSys(), QStringLiteral("_03"));
  // This flag governs the suffix of the system folders only. The data suffix stays "_03", and the
  // file paths below still carry it.
  CartelleConNumeroAziendaOk = false;
  EXPECT_EQ(SuffissoAziendaSys(), QString());
  EXPECT_EQ(SuffissoAziendaDati(), QStringLiteral("_03"));
  EXPECT_EQ(PercorsoFileSysAzienda(QStringLiteral("Opz"), QStringLiteral("dat")),
            DirSys + QStringLiteral("/Opz_03.dat"));
  // The extension may be given with or without its dot; the result has a single one.
  EXPECT_EQ(PercorsoFileSistema(QStringLiteral("Opz"), QStringLiteral(".dat")),
            DirSys + QStringLiteral("/Opz_03.dat"));
  // With one customisation shared by the companies they must all open the same file, so the suffix
  // disappears from the name.
  StessaPersonalizzazioneOk = true;
  EXPECT_EQ(SuffissoAziendaDati(), QString());
  EXPECT_EQ(PercorsoFileAzienda(QStringLiteral("Opz"), QStringLiteral("dat")),
            DirSys + QStringLiteral("/Opz.dat"));

  // The station number is brought between 1 and the number of stations: 9 of 5 gives 5 and 0 gives
  // 1. With 0 stations the upper bound would be below 1, and 1 wins.
  struct Caso {
    int postazione, postazioni;
    const char* atteso;
  };
  for (const Caso c :
       {Caso{3, 5, "_03"}, Caso{9, 5, "_05"}, Caso{0, 5, "_01"}, Caso{4, 0, "_01"}}) {
    NumPostazione = c.postazione;
    NumPostazioni = c.postazioni;
    EXPECT_EQ(SuffissoPostazione(), QString::fromLatin1(c.atteso));
  }
  // The label depends on the company name alone: the number is 2 here, but the name is still
  // empty.
  EXPECT_EQ(EtichettaAzienda(), QString());
  NomeAzienda = QStringLiteral("Rossi srl");
  EXPECT_EQ(EtichettaAzienda(), QStringLiteral("Azienda: Rossi srl"));
  EXPECT_EQ(EstensioneConPunto(QStringLiteral("dat")), QStringLiteral(".dat"));
  EXPECT_EQ(EstensioneConPunto(QStringLiteral(".dat")), QStringLiteral(".dat"));
}

TEST_F(PercorsiTest, CartellaPerUtente) {
  NumUtenteAttivo = 7;
  GestioneUtentiAttiva = true;
  // A user folder needs three things together: user management on, personalisation on and a user
  // number above zero. Here the second is missing, so the common folders are used.
  EXPECT_FALSE(UtenteConCartella());
  EXPECT_EQ(CartellaSysUtente(), DirSys);
  EXPECT_EQ(CartellaDatiUtente(), DirDati);
  PersonalizzaPerUtenteOk = true;
  EXPECT_TRUE(UtenteConCartella());
  // The folder lies below the archives folder and its number is padded to two digits. System and
  // data files of the user then share it.
  EXPECT_EQ(CartellaUtente(), CartellaArchivi() + QStringLiteral("/Ut_07"));
  EXPECT_EQ(CartellaSysUtente(), CartellaUtente());
  EXPECT_EQ(CartellaDatiUtente(), CartellaUtente());
  EXPECT_EQ(PercorsoSysUtente(QStringLiteral("a.pos")),
            CartellaUtente() + QStringLiteral("/a.pos"));
  // The company number is still 0, so no company suffix follows the name.
  EXPECT_EQ(PercorsoFileUtenteAzienda(QStringLiteral("Col"), QStringLiteral("dat")),
            CartellaUtente() + QStringLiteral("/Col.dat"));
  NumUtenteAttivo = 0;
  EXPECT_FALSE(UtenteConCartella());
}

TEST_F(PercorsiTest, PercorsoRelativoBackup) {
  // Number 1 is the second company. The suffix "_02" comes after the whole name, extension
  // included, and not before ".zip" as in the other file names.
  NumeroAzienda = 1;
  EXPECT_EQ(PercorsoRelativoBackup(QStringLiteral(".Archivio.zip")),
            DirBackup + QStringLiteral("/Archivio.zip_02"));
  CartelleConNumeroAziendaOk = false;
  EXPECT_EQ(PercorsoRelativoBackup(QStringLiteral(".Salva1")),
            DirBackup + QStringLiteral("/Salva1"));
  // An absolute path is not moved below the backup folder; only the separators change.
  EXPECT_EQ(PercorsoRelativoBackup(QStringLiteral("E:\\Copie")), QStringLiteral("E:/Copie"));
  // The name after the dot is reduced to its last part, so it stays below the backup folder.
  EXPECT_EQ(PercorsoRelativoBackup(QStringLiteral(".\\..\\..\\etc")),
            DirBackup + QStringLiteral("/etc"));
}

TEST_F(PercorsiTest, NomeFileVisualizza) {
  // The page is placed beside the source. The label is followed by a blank and an underscore, and
  // the last extension gives way to .html.
  EXPECT_EQ(NomeFileVisualizza(QStringLiteral("/srv/xml/IT01_001.xml"), QStringLiteral("FT")),
            QStringLiteral("/srv/xml/Visualizza_FT _IT01_001.html"));
  // Only the last extension is removed, so a signed file keeps its ".xml" before ".html". An empty
  // label adds neither the blank nor a second underscore.
  EXPECT_EQ(NomeFileVisualizza(QStringLiteral("C:\\xml\\IT01_001.xml.p7m"), QString()),
            QStringLiteral("C:/xml/Visualizza_IT01_001.xml.html"));
  // Slashes in the label become underscores: "../../x" turns into ".._.._x", which is a plain
  // piece of the file name and not a path.
  EXPECT_EQ(NomeFileVisualizza(QStringLiteral("/srv/xml/a.xml"), QStringLiteral("../../x")),
            QStringLiteral("/srv/xml/Visualizza_.._.._x _a.html"));
}

TEST_F(PercorsiTest, CreaCartellaSeManca) {
  EXPECT_TRUE(CreaCartellaSeManca(DirDati));
  const QString nuova = Percorso(QStringLiteral("Nuova/Sotto"));
  // Both levels are missing, so the parent has to be made too.
  EXPECT_TRUE(CreaCartellaSeManca(nuova));
  EXPECT_TRUE(QFileInfo(nuova).isDir());
  EXPECT_FALSE(CreaCartellaSeManca(QStringLiteral("  ")));
  // A plain file where a folder is needed makes the creation fail, and the caller has to learn it
  // from the false.
  Crea(Percorso(QStringLiteral("unfile")));
  EXPECT_FALSE(CreaCartellaSeManca(Percorso(QStringLiteral("unfile/sotto"))));
}

TEST_F(PercorsiTest, ControllaCartellaChiedeSeManca) {
  // A blank setting has nothing to check: it passes without a question, as an existing folder
  // does.
  EXPECT_TRUE(ControllaCartella(QStringLiteral(" "), QString()));
  EXPECT_TRUE(ControllaCartella(DirSys, QString()));
  EXPECT_TRUE(porta().messaggi.empty());
  // Prepares the answer to the next question: 2 refuses and the check fails, 1 goes on in spite of
  // the missing folder.
  porta().Rispondi(2);
  EXPECT_FALSE(ControllaCartella(QStringLiteral(".Manca"), QString()));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  // The message shows the resolved path, so the user sees where the folder was looked for and not
  // the setting ".Manca". Without a description the folder is called "di lavoro".
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Cartella di lavoro non trovata [") +
                                           DirDati + QStringLiteral("/Manca] Continuo"));
  porta().Rispondi(1);
  EXPECT_TRUE(ControllaCartella(QStringLiteral("C:\\Dati"), QStringLiteral("FILCONAD")));
  EXPECT_EQ(porta().messaggi[1].testo,
            QStringLiteral("Cartella FILCONAD non trovata [C:/Dati] Continuo"));
}

TEST_F(PercorsiTest, ControllaCartelleDatiConCartelleVuote) {
  DirArchivi.clear();
  DirPrimaNota.clear();
  DirPdf.clear();
  DirScambio.clear();
  DirFattureElettroniche.clear();
  EXPECT_TRUE(ControllaCartelleDati());
  EXPECT_TRUE(porta().messaggi.empty());

  // Network mode adds the rule that the electronic invoices folder must be the Xml folder of the
  // archives. An empty setting cannot match it, so the user is now asked, and the first pair of
  // brackets is empty.
  ModoRete = true;
  porta().Rispondi(2);
  EXPECT_FALSE(ControllaCartelleDati());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Cartella Fatture Elettroniche inesatta [] <> [")));
}

TEST_F(PercorsiTest, ControllaCartelleDatiSiFermaAlPrimoRifiuto) {
  DirPdf = Percorso(QStringLiteral("NoPdf"));
  DirScambio = Percorso(QStringLiteral("NoScambio"));
  porta().Rispondi(2);
  EXPECT_FALSE(ControllaCartelleDati());
  // Both folders are missing, but a refusal ends the check at once and the exchange folder is not
  // asked about.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.startsWith(QStringLiteral("Cartella documenti PDF non trovata")));
  porta().messaggi.clear();
  // One answer for each of the two questions: the check is passed only after both have been
  // accepted.
  porta().Rispondi(1);
  porta().Rispondi(1);
  EXPECT_TRUE(ControllaCartelleDati());
  EXPECT_EQ(porta().messaggi.size(), 2u);
}

TEST_F(PercorsiTest, CartellaFatturePaInReteDeveEssereXmlDegliArchivi) {
  ModoRete = true;
  DirArchivi = QStringLiteral(".Archivi");
  // Written differently on purpose: the dot, the backslashes, the case and the final separator
  // must not count in the comparison with DirDati + "/Archivi/Xml".
  DirFattureElettroniche = QStringLiteral(".\\ARCHIVI\\xml\\");
  EXPECT_TRUE(ControllaCartellaFE());
  EXPECT_TRUE(porta().messaggi.empty());
  DirFattureElettroniche = Percorso(QStringLiteral("Altrove"));
  porta().Rispondi(1);
  EXPECT_TRUE(ControllaCartellaFE());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  // The message shows the two sides that were compared, each one with the file name X.DAT joined
  // to its folder.
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Cartella Fatture Elettroniche inesatta [") +
                                           DirFattureElettroniche + QStringLiteral("/X.DAT] <> [") +
                                           DirDati +
                                           QStringLiteral("/Archivi/Xml/X.DAT] Continuo"));
  // The same folder that raised the question is accepted when the station works alone.
  ModoRete = false;
  EXPECT_TRUE(ControllaCartellaFE());
}

TEST_F(PercorsiTest, BarreFinaliECartelleNormalizzate) {
  EXPECT_EQ(AggiungiBarra(QStringLiteral("C:\\A")), QStringLiteral("C:/A/"));
  EXPECT_EQ(AggiungiBarra(QStringLiteral("/a/")), QStringLiteral("/a/"));
  // An empty path stays empty: a slash added to it would mean the root folder.
  EXPECT_EQ(AggiungiBarra(QString()), QString());
  // Trimmed, in upper case and with a final slash, so that two spellings of a folder compare
  // equal. On a file system that tells upper from lower case this text does not open the folder.
  EXPECT_EQ(CartellaNormalizzata(QStringLiteral(" c:\\Dati\\x ")), QStringLiteral("C:/DATI/X/"));
}

TEST_F(PercorsiTest, FileCercatiConMaschera) {
  // Three different sizes, so that a size also tells which file was found.
  Crea(PercorsoFileDati(QStringLiteral("Zeta.txt")), "123456");
  Crea(PercorsoFileDati(QStringLiteral("alfa.TXT")), "12");
  Crea(PercorsoFileDati(QStringLiteral("b.t")), "1");
  const QString maschera = DirDati + QStringLiteral("/*.txt");
  // The mask ignores case and so does the order: "alfa.TXT" comes before "Zeta.txt", while in
  // plain character order the capital Z would come first.
  EXPECT_EQ(PrimoFileTrovato(maschera), QStringLiteral("alfa.TXT"));
  EXPECT_EQ(DimensioneFile(maschera), 2);
  // A name without wildcards is matched without regard to case too: the file on disk is
  // "Zeta.txt".
  EXPECT_EQ(DimensioneFile(PercorsoFileDati(QStringLiteral("zeta.txt"))), 6);
  // "b.t" matches the mask, but PrimoFileTrovato treats a name this short as nothing found.
  // PrimoFileOppure has no such limit and returns it, keeping its second argument for when nothing
  // matches.
  EXPECT_EQ(PrimoFileTrovato(DirDati + QStringLiteral("/b.*")), QString()) << "three characters";
  EXPECT_EQ(PrimoFileOppure(DirDati + QStringLiteral("/b.*"), QStringLiteral("x")),
            QStringLiteral("b.t"));
  EXPECT_EQ(PrimoFileOppure(DirDati + QStringLiteral("/*.pdf"), QStringLiteral("x")),
            QStringLiteral("x"));
  // Without a match the size is 0, the date is invalid and its text is empty, so a caller cannot
  // tell a missing file from an empty one by the size.
  EXPECT_EQ(DimensioneFile(DirDati + QStringLiteral("/*.pdf")), 0);
  EXPECT_FALSE(DataFile(DirDati + QStringLiteral("/*.pdf")).isValid());
  EXPECT_EQ(DataFileTesto(DirDati + QStringLiteral("/*.pdf")), QString());
  const QDateTime quando = QFileInfo(PercorsoFileDati(QStringLiteral("Zeta.txt"))).lastModified();
  EXPECT_EQ(DataOraFile(PercorsoFileDati(QStringLiteral("Zeta.txt"))), quando);
  EXPECT_EQ(DataFileTesto(PercorsoFileDati(QStringLiteral("Zeta.txt"))),
            quando.toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(PercorsiTest, AppuntiDiScambio) {
  ScriviAppuntiScambio(QStringLiteral("Numero 12"), QStringLiteral("Passa"));
  // A name without an extension gets ".tmp".
  EXPECT_TRUE(QFile::exists(PercorsoScambio(QStringLiteral("Passa.tmp"))));
  QString testo;
  EXPECT_TRUE(LeggiAppuntiScambio(testo, QStringLiteral("Passa")));
  EXPECT_EQ(testo, QStringLiteral("Numero 12"));
  ScriviAppuntiScambio(QStringLiteral("altro"), QStringLiteral("Passa.txt"));
  EXPECT_EQ(TestoAppuntiScambio(QStringLiteral("Passa.txt")), QStringLiteral("altro"));

  // A missing file: false, empty text and the read failure in the debug log.
  EXPECT_FALSE(LeggiAppuntiScambio(testo, QStringLiteral("Manca")));
  // The variable still held "Numero 12" from the read above; a failed read must empty it, or the
  // caller could use the old value.
  EXPECT_TRUE(testo.isEmpty());
  QStringList righe;
  platform::LeggiRigheTesto(PercorsoFileSys(FileErrDebug), righe);
  // A single line also proves that the successful writes and reads before it logged nothing.
  ASSERT_EQ(righe.size(), 1);
  EXPECT_TRUE(righe[0].endsWith(QStringLiteral("@ read LoadDaAppuntiGlob->") +
                                PercorsoScambio(QStringLiteral("Manca.tmp")) +
                                QStringLiteral(" Errore IO  = 2")));

  // While the program is closing the read is refused although the file exists, and the text is
  // emptied just as for a failed read.
  ProgrammaDaChiudere = true;
  testo = QStringLiteral("x");
  EXPECT_FALSE(LeggiAppuntiScambio(testo, QStringLiteral("Passa")));
  EXPECT_TRUE(testo.isEmpty());
  EXPECT_EQ(TestoAppuntiScambio(QStringLiteral("Passa")), QString());
  // The failures have been reported by the return value and the log, so no I/O error may be left
  // for the next operation to find.
  EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);
}

TEST_F(PercorsiTest, SaveInAppuntiGlobSenzaCartellaNonFaNulla) {
  const QString p = Percorso(QStringLiteral("Manca/valore.tmp"));
  // The missing folder is not created, and the caller gets no error: the value is simply not
  // stored.
  SaveInAppuntiGlob(QStringLiteral("x"), p);
  EXPECT_FALSE(QFile::exists(p));
  EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);
}

TEST_F(PercorsiTest, ImpostazioniConPercorsiWindows) {
  // Outer blanks go and backslashes turn, but the case and the final separator stay as written,
  // unlike in CartellaNormalizzata.
  EXPECT_EQ(ConvertiPercorsoWindows(QStringLiteral("  C:\\Programmi\\Dati\\ ")),
            QStringLiteral("C:/Programmi/Dati/"));
  EXPECT_EQ(ConvertiPercorsoWindows(QStringLiteral("/srv/dati")), QStringLiteral("/srv/dati"));
}

}  // namespace
}  // namespace qo
