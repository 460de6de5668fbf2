// The main window's life: creation (start parameter, single running copy, work area),
// first showing with its start-time jobs, the unattended web-shop run, the close query
// and the close-down.

#include "document_header/header_editor_window.h"
#include "document_lines/editor/line_editor_windows.h"
#include "einvoice/einvoice_windows.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/users/access_log.h"
#include "foundation/windows/dialogs/long_description_window.h"
#include "foundation/windows/messages/wait_window.h"
#include "foundation/windows/window_geometry.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "printing/print_windows.h"
#include "receivables/due_date_files.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/windows/article_variants_window.h"
#include "registry/windows/shared_windows.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "shell/program_data.h"
#include "shell/program_entry.h"
#include "shell/shutdown.h"
#include "shell/timed_jobs.h"
#include "support/test_environment.h"
#include "warehouse/journal_rewrite_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

namespace qo {
namespace {

// Names of the routines of subsystems not built yet that were reached, in order: they
// are the start-time and close-down jobs of other subsystems.
QStringList RoutineRaggiunte;

// The periodic backup is built: a run into a new folder puts the folder in place only when
// whole, so the folder's appearance between two reached routines marks the backup's turn.
QString CartellaCopiaOsservata;
void NotaCopiaOsservata() {
  const QString nome = QStringLiteral("SalvataggioPeriodico");
  if (!CartellaCopiaOsservata.isEmpty() && QFileInfo(CartellaCopiaOsservata).isDir() &&
      !RoutineRaggiunte.contains(nome))
    RoutineRaggiunte << nome;
}

// The web-shop export is built: each run that exports nothing (no registry is chosen in the
// tests) writes one line in the e-commerce log, so a new line marks the export's turn.
int RigheEcomOsservate = 0;
void NotaEcomOsservato() {
  const int righe =
      int(LeggiBufferLog(LogEcom).count(QStringLiteral("L'Esportazione dati non è avvenuta")));
  for (; RigheEcomOsservate < righe; ++RigheEcomOsservate)
    RoutineRaggiunte << QStringLiteral("EsportaEcommerce");
}

void NotaRoutineRaggiunte(QtMsgType, const QMessageLogContext&, const QString& testo) {
  NotaEcomOsservato();
  NotaCopiaOsservata();
  const QString prefisso = QStringLiteral("Non ancora costruito: ");
  if (testo.startsWith(prefisso))
    RoutineRaggiunte << testo.mid(prefisso.size()).section(' ', 0, 0).section('(', 0, 0);
}

// Only the routines the test looks at, in the order they were reached.
QStringList Solo(const QStringList& nomi) {
  NotaEcomOsservato();
  NotaCopiaOsservata();
  QStringList r;
  for (const QString& n : RoutineRaggiunte)
    if (nomi.contains(n)) r << n;
  return r;
}

QString LeggiTesto(const QString& percorso) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return platform::DaWindows1252(f.readAll());
}

// The first file of that name anywhere under the folder.
QString TrovaFile(const QString& cartella, const QString& nome) {
  QDirIterator it(cartella, {nome}, QDir::Files, QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

qint32 LeggiSlot(int slot) {
  QString percorso;
  NomeFileInfoMu(percorso);
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly) || !f.seek(4 * slot)) return -1;
  const QByteArray b = f.read(4);
  return b.size() == 4 ? qFromLittleEndian<qint32>(b.constData()) : -1;
}

class CicloProgramma : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The first activation shows the about window while VersioneAllAvvioOk is on; not every
    // test gets that far.
    {
      auto facoltativo = porta().Facoltativo();
      porta().gestori[QStringLiteral("TAboutBox")] = [](QDialog& d) { d.reject(); };
    }
    RoutineRaggiunte.clear();
    CartellaCopiaOsservata.clear();
    RigheEcomOsservate = 0;
    qInstallMessageHandler(NotaRoutineRaggiunte);
    const QDateTime adesso(QDate(2026, 3, 10), QTime(10, 0));
    ImpostaOrologioPc([adesso] { return adesso; });
    ImpostaOrologioLog([adesso] { return adesso; });
    ProgrammaDaChiudere = ChiusuraForzataOk = EsecuzioneEcom = EcomSecondoCanale = false;
    UscitaDaPulsanteFine = false;
    PrimaAttivazione = true;
    ParametriAvvio.clear();
    // Other tests of this executable may have left a multi-user setting or open registries.
    ModoRete = false;
    NumPostazione = NumPostazioni = 1;
    for (RecArchivio** a :
         {&ArchivioArticoli, &ArchivioClienti, &ArchivioFornitori, &ArchivioContatti})
      LiberaRecArchivio(*a);
  }
  void TearDown() override {
    delete finestra;
    RilasciaCopiaUnica();
    qInstallMessageHandler(nullptr);
    ImpostaOrologioPc({});
    ImpostaOrologioLog({});
    AmbienteTest::TearDown();
  }

  TForm1& Crea(const QStringList& parametri = {}) {
    ParametriAvvio = parametri;
    finestra = new TForm1;
    finestra->FormCreate();
    // The data folders that the first showing checks (a fresh folder has not all of them).
    for (const QString& d : {DirArchivi, DirPrimaNota, DirPdf, DirFattureElettroniche, DirScambio})
      if (!d.isEmpty()) QDir().mkpath(RisolviCartellaRelativa(d));
    return *finestra;
  }
  // Shows the window and lets a close it asked for run.
  void Mostra() {
    finestra->show();
    QCoreApplication::processEvents();
  }
  bool Aperta() const { return finestra->isVisible(); }
  // A backup without questions into one new folder, due today.
  void CopiaOsservata() {
    ASSERT_TRUE(copie.isValid());
    CartellaCopiaOsservata = copie.filePath(QStringLiteral("Salva1"));
    SalvataggioPeriodicoOk = SalvaCartella1Ok = true;
    SalvaCartella2Ok = SalvaCartella3Ok = false;
    ConfermaSalvataggioOk = false;
    CartellaSalvataggio1 = CartellaCopiaOsservata;
    GiorniSalvataggio1 = 1;
    DataSalvataggio1 = 0;
  }

  TForm1* finestra = nullptr;
  QTemporaryDir copie;
};

TEST_F(CicloProgramma, FirstParameterSetsRunFlags) {
  struct Caso {
    const char* nome;
    QStringList parametri;
    bool secondoSchermo, schermoPrincipale, ecom, secondoCanale;
  };
  const Caso casi[] = {
      {"nessuno", {}, false, false, false, false},
      {"due", {"2"}, true, false, false, false},
      {"zero", {"0"}, false, true, false, false},
      {"due_con_spazio", {" 2"}, false, false, false, false},
      {"ecom_minuscolo", {"ecom"}, false, false, true, false},
      {"ecom2_misto", {"Ecom2"}, false, false, true, true},
      {"scad", {"SCAD"}, false, false, false, false},
      {"solo_il_primo_conta", {"SCAD", "ECOM"}, false, false, false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    SecondoSchermoOk = ForzaSchermoPrincipaleOk = EsecuzioneEcom = EcomSecondoCanale = false;
    LeggiParametroAvvio(c.parametri);
    EXPECT_EQ(SecondoSchermoOk, c.secondoSchermo);
    EXPECT_EQ(ForzaSchermoPrincipaleOk, c.schermoPrincipale);
    EXPECT_EQ(EsecuzioneEcom, c.ecom);
    EXPECT_EQ(EcomSecondoCanale, c.secondoCanale);
  }
}

TEST_F(CicloProgramma, SecondCopyIsRefusedAndClosesWithoutData) {
  QLockFile altraCopia(QDir(DirProgramma).filePath(FileBloccoCopiaUnica));
  altraCopia.setStaleLockTime(0);
  ASSERT_TRUE(altraCopia.tryLock(0));
  // The lock of a running copy is held by another process; in this process a second
  // QLockFile on the same file is refused the same way.
  Crea();
  EXPECT_EQ(porta().testiMostrati(), QStringList{MessaggioCopiaInEsecuzione});
  EXPECT_TRUE(ProgrammaDaChiudere);
  EXPECT_TRUE(ChiusuraForzataOk);
  Mostra();
  EXPECT_FALSE(Aperta());
  EXPECT_FALSE(FinestraPrincipaleAperta);
  EXPECT_EQ(ArchivioClienti, nullptr);
  EXPECT_FALSE(QFileInfo::exists(PercorsoLogAccessi()));
}

TEST_F(CicloProgramma, UnattendedRunSkipsTheCopyCheck) {
  QLockFile altraCopia(QDir(DirProgramma).filePath(FileBloccoCopiaUnica));
  altraCopia.setStaleLockTime(0);
  ASSERT_TRUE(altraCopia.tryLock(0));
  Crea({"ECOM"});
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(ProgrammaDaChiudere);
  EXPECT_NE(ArchivioClienti, nullptr);
}

TEST_F(CicloProgramma, StartAreaFollowsMenuAvvioOrTheLastArea) {
  struct Caso {
    const char* nome;
    int menuAvvio, indiceSalvato;
    const char* scheda;
  };
  const Caso casi[] = {
      {"ultimo_usato", 0, 4, "TabSheet5"}, {"acquisti_impostato", 3, 6, "TabSheet3_Acq"},
      {"area_zero", 0, -1, "TabSheet1"},   {"area_uno", 0, 0, "TabSheet1"},
      {"area_nove", 0, 8, "TabSheet1"},    {"analisi", 8, 0, "TabSheet8"},
  };
  Crea();  // the first creation sets up the program folder and its settings files
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The creation loads both settings files: the case is stored in them first.
    MenuAvvio = c.menuAvvio;
    IndiceAreaAttiva = c.indiceSalvato;
    ASSERT_TRUE(SaveDatiSistema());
    ASSERT_TRUE(SaveUltima());
    delete finestra;
    Crea();
    ASSERT_FALSE(ProgrammaDaChiudere);
    ASSERT_NE(finestra->PageControl1, nullptr);
    EXPECT_EQ(finestra->PageControl1->currentWidget()->objectName(), c.scheda);
  }
}

TEST_F(CicloProgramma, FirstShowingRunsTheStartJobsInOrder) {
  Crea();
  ASSERT_FALSE(ProgrammaDaChiudere);
  StatoMarcaInstallazione = 1;  // a known installation: its settings are not reloaded
  ControlloArchiviAttivo = true;
  for (int c = 0; c < 2; ++c) EcomAvvioOk[c] = EcomAutomaticoOk[c] = true;
  EcomConfermaOk[0] = EcomConfermaOk[1] = false;
  SalvaAllAvvioOk = ScadenzeAllAvvioOk = ControlloFEAllAvvioOk = true;
  for (int i = 1; i <= 4; ++i) ControlloScadenzeArchiviOk[i] = true;
  // The registries' due-date check is built: a customer whose due date is past opens the
  // listing of the elements due, whose showing marks the check's turn (the other registries
  // have no element due and open nothing).
  {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, QStringLiteral("Rossi Srl"), ArchivioClienti, 1);
    ScriviCampoNum(testo, QStringLiteral("01/01/2001"), ArchivioClienti, 31);
    ScriviCampoNum(testo, QStringLiteral("1"), ArchivioClienti, 67);
    std::int32_t codice = NuovoCodiceInterno(ArchivioClienti);
    ASSERT_GE(SalvaNuovaAnagrafica(ArchivioClienti, testo.s, codice), 0);
    LiberaElementi(ArchivioClienti);
    ASSERT_TRUE(CaricaArchivio(ArchivioClienti, ArchivioClienti->NOME_ARCH7, false, true));
  }
  porta().gestori[QStringLiteral("TFormStAnag")] = [](QDialog& d) {
    RoutineRaggiunte << QStringLiteral("ControllaScadenzeArchivio");
    d.reject();
  };
  // The start-up reminder is built: a book with its reminder on and a due date within ten years
  // either side of any working date shows its window, whose showing marks the reminder's turn.
  QDir().mkpath(CartellaArchivi());
  ElencoScadenzari = {CodS{1, 3650, 3650, 0, true, QStringLiteral("Clienti")}};
  ASSERT_TRUE(SalvaScadenzari());
  ImpostaScadenzario(1);
  RecGSCA scadenza;
  scadenza.SG = 1;
  scadenza.SM = 1;
  scadenza.SA = uint16_t(AnnoLavoro > 1900 ? AnnoLavoro : 2024);
  scadenza.Annotz = QStringLiteral("Canone");
  scadenza.IMPORTO = 10;
  ElencoScadenze = {scadenza};
  ASSERT_TRUE(SalvaScadenze());
  porta().gestori[QStringLiteral("TFormScaden")] = [](QDialog& d) {
    RoutineRaggiunte << QStringLiteral("ApriScadenzario");
    d.reject();
  };
  // The update check is due (its next date long past): its window marks its turn.
  AvvisoAggiornamentiOk = true;
  DataProssimoControlloAgg = 1;
  porta().gestori[QStringLiteral("TFormTestAgg")] = [](QDialog& d) {
    RoutineRaggiunte << QStringLiteral("ControllaAggiornamenti");
    d.reject();
  };
  CopiaOsservata();
  RoutineRaggiunte.clear();
  Mostra();
  EXPECT_TRUE(Aperta());
  EXPECT_TRUE(FinestraPrincipaleAperta);
  const QString s = QStringLiteral("ControllaScadenzeArchivio");
  // The deadline check of sent invoices runs too, and with no invoice to send shows nothing.
  // The archive check comes first; on a single-user installation it opens nothing at start.
  EXPECT_EQ(Solo({"EsportaEcommerce", "SalvataggioPeriodico", "ApriScadenzario", s,
                  "ControllaAggiornamenti"})
                .join(' ')
                .toStdString(),
            QStringList({"EsportaEcommerce", "EsportaEcommerce", "SalvataggioPeriodico",
                         "ApriScadenzario", s, "ControllaAggiornamenti"})
                .join(' ')
                .toStdString());
  EXPECT_TRUE(LeggiBufferLog(LogGenerale).contains(QStringLiteral("<001> Avvio programma")));
  EXPECT_TRUE(LeggiTesto(PercorsoLogAccessi()).contains(AccessoInizio));
}

TEST_F(CicloProgramma, FirstStartOnlyArmsTheArchiveCheck) {
  Crea();
  StatoMarcaInstallazione = 1;
  ControlloArchiviAttivo = false;
  Mostra();
  EXPECT_TRUE(ControlloArchiviAttivo);
  EXPECT_TRUE(Solo({"ControlloIntegritaArchivi"}).isEmpty());
}

// The temporaries that e-invoice saves cut by a crash left (a hidden name ending in
// ".qo-parziale") go at the next start, before the start-time jobs; a file of another name
// stays. One that cannot be removed is written to the debug log with its name, and the start
// goes on.
TEST_F(CicloProgramma, TheStartRemovesTheTemporariesACrashLeftInTheEInvoiceFolder) {
  Crea();
  StatoMarcaInstallazione = 1;
  const QString fe = QDir::cleanPath(CartellaFattureElettroniche());
  const QString anno = fe + QStringLiteral("/Anno_2026");
  ASSERT_TRUE(QDir().mkpath(anno));
  // A day before the computer's clock (the fixture's).
  const QDateTime ieri = AdessoPc().addDays(-1);
  const QString avanzo =
      anno + QStringLiteral("/.IT01234567890_0A1B2.xml.4242.1") + platform::SuffissoCopiaParziale;
  const QString rifiutato =
      fe + QStringLiteral("/.IT01234567890_0A1B3.xml.4242.2") + platform::SuffissoCopiaParziale;
  const QString fattura = anno + QStringLiteral("/IT01234567890_0A1B1.xml");
  for (const QString& p : {avanzo, rifiutato, fattura}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("<p/>") == 4);
    ASSERT_TRUE(f.setFileTime(ieri, QFileDevice::FileModificationTime));
  }
  platform::ImpostaPuntoDiScrittura(
      [&](const QString& percorso, qint64) { return percorso != rifiutato; });
  Mostra();
  platform::ImpostaPuntoDiScrittura({});
  EXPECT_TRUE(Aperta());
  EXPECT_FALSE(QFileInfo::exists(avanzo));
  EXPECT_TRUE(QFileInfo::exists(fattura));
  EXPECT_TRUE(QFileInfo::exists(rifiutato));
  EXPECT_TRUE(LeggiTesto(PercorsoFileSys(FileErrDebug))
                  .contains(QStringLiteral("File temporaneo non rimosso: ") + rifiutato))
      << LeggiTesto(PercorsoFileSys(FileErrDebug)).toStdString();
  EXPECT_TRUE(porta().messaggi.empty());
}

// The invoices are also copied into the exchange folder when the settings ask for it: a
// temporary a crash left there goes at the next start too, and an invoice there stays.
TEST_F(CicloProgramma, TheStartRemovesTheTemporariesACrashLeftInTheExchangeFolder) {
  Crea();
  StatoMarcaInstallazione = 1;
  const QString scambio =
      QDir::cleanPath(CartellaFattureElettroniche()) + QStringLiteral("_scambio");
  ASSERT_TRUE(QDir().mkpath(scambio));
  DirScambio = scambio;
  DuplicaFattureElScambioOk = true;
  const QDateTime ieri = AdessoPc().addDays(-1);
  const QString avanzo = scambio + QStringLiteral("/.IT01234567890_0A1B2.xml.4242.1") +
                         platform::SuffissoCopiaParziale;
  const QString fattura = scambio + QStringLiteral("/IT01234567890_0A1B1.xml");
  for (const QString& p : {avanzo, fattura}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("<p/>") == 4);
    ASSERT_TRUE(f.setFileTime(ieri, QFileDevice::FileModificationTime));
  }
  Mostra();
  EXPECT_TRUE(Aperta());
  ASSERT_EQ(QDir::cleanPath(DirScambio), scambio) << "the start changed the exchange folder";
  EXPECT_FALSE(QFileInfo::exists(avanzo));
  EXPECT_TRUE(QFileInfo::exists(fattura));
  EXPECT_TRUE(porta().messaggi.empty());
}

// The unattended run shares the station with the interactive copy that may be open: it
// must leave that copy's station slot alone and ask for no login.
TEST_F(CicloProgramma, UnattendedRunClaimsNoSlotAndAsksNoLogin) {
  struct Caso {
    const char* nome;
    QStringList parametri;
    bool ecom;
  };
  const Caso casi[] = {{"ecom", {"ECOM"}, true}, {"normale", {}, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    delete finestra;
    ProgrammaDaChiudere = ChiusuraForzataOk = EsecuzioneEcom = EcomSecondoCanale = false;
    RoutineRaggiunte.clear();
    QFile::remove(PercorsoLogAccessi());
    Crea(c.parametri);
    ModoRete = true;
    NumPostazioni = 3;
    NumPostazione = 2;
    ASSERT_TRUE(CreaRecMultiUt(1));
    // The interactive copy of station 2 holds its slot with its own token.
    quint8 rivendica = 1;
    GestFileMultiUt(NumPostazione, 3, 0, rivendica);
    const qint32 gettoneCopia = LeggiSlot(NumPostazione);
    ASSERT_GT(gettoneCopia, 0);
    EcomPianificatoOk[0] = EcomAutomaticoOk[0] = true;
    porta().messaggi.clear();
    Mostra();
    EXPECT_EQ(porta().testiMostrati().join('|').toStdString(), "");
    const bool slotIntatto = LeggiSlot(NumPostazione) == gettoneCopia;
    const bool login = LeggiTesto(PercorsoLogAccessi()).contains(AccessoInizio);
    EXPECT_EQ(slotIntatto, c.ecom);
    EXPECT_EQ(login, !c.ecom);
    EXPECT_EQ(Aperta(), !c.ecom);
    EXPECT_EQ(Solo({"EsportaEcommerce"}).size(), c.ecom ? 1 : 0);
    if (c.ecom) EXPECT_EQ(ArchivioClienti != nullptr, true);  // nothing was closed down
    ModoRete = false;
  }
}

TEST_F(CicloProgramma, UnattendedRunOfAnUnplannedChannelExportsNothing) {
  Crea({"ecom2"});
  EcomPianificatoOk[0] = EcomAutomaticoOk[0] = true;  // channel 0 only
  EcomPianificatoOk[1] = false;
  EcomAutomaticoOk[1] = true;
  Mostra();
  EXPECT_FALSE(Aperta());
  EXPECT_TRUE(Solo({"EsportaEcommerce"}).isEmpty());
}

TEST_F(CicloProgramma, CloseQueryAsksOnlyWhenItShould) {
  struct Caso {
    const char* nome;
    bool conferma, pulsanteFine, ecom, startFallito;
    int risposta;  // -1: no question expected
    bool chiusa;
  };
  const Caso casi[] = {
      {"chiede_no", true, false, false, false, 2, false},
      {"chiede_si", true, false, false, false, 1, true},
      {"pulsante_fine", true, true, false, false, -1, true},
      {"impostazione_spenta", false, false, false, false, -1, true},
      {"ecom", true, false, true, false, -1, true},
      // A start that failed closes by itself: a "no" would leave an empty program open.
      {"start_fallito", true, false, false, true, -1, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ConfermaChiusuraOk = c.conferma;
    UscitaDaPulsanteFine = c.pulsanteFine;
    EsecuzioneEcom = c.ecom;
    ProgrammaDaChiudere = c.startFallito;
    porta().messaggi.clear();
    if (c.risposta >= 0) porta().Rispondi(c.risposta);
    TForm1 f;
    bool puoChiudere = true;
    f.FormCloseQuery(puoChiudere);
    EXPECT_EQ(puoChiudere, c.chiusa);
    if (c.risposta >= 0)
      EXPECT_EQ(porta().testiMostrati(),
                QStringList{QStringLiteral("Confermi uscita dal programma?")});
    else
      EXPECT_TRUE(porta().messaggi.empty());
  }
}

TEST_F(CicloProgramma, CloseDownSavesInOrderAndFreesTheStation) {
  Crea();
  Mostra();
  ASSERT_TRUE(Aperta());
  ModoRete = true;
  NumPostazioni = 3;
  NumPostazione = 2;
  ASSERT_TRUE(CreaRecMultiUt(1));
  quint8 rivendica = 1;
  GestFileMultiUt(NumPostazione, 3, 0, rivendica);
  ASSERT_GT(LeggiSlot(NumPostazione), 0);
  for (int c = 0; c < 2; ++c) EcomUscitaOk[c] = EcomAutomaticoOk[c] = true;
  SalvaAllUscitaOk = true;
  ConfermaChiusuraOk = false;
  StatoMarcaInstallazione = 2;
  finestra->PageControl1->setCurrentWidget(finestra->TabSheet6);
  CopiaOsservata();
  RoutineRaggiunte.clear();

  finestra->close();
  EXPECT_FALSE(Aperta());
  EXPECT_FALSE(FinestraPrincipaleAperta);
  EXPECT_EQ(Solo({"EsportaEcommerce", "SalvataggioPeriodico"}).join(' ').toStdString(),
            "EsportaEcommerce EsportaEcommerce SalvataggioPeriodico");
  // The cash journal's registration counters are saved (multi-user mode).
  QFile numeri(cartella_->filePath(QStringLiteral("Quillbright/Dati/Archivi/NumPrgPN.dat")));
  ASSERT_TRUE(numeri.open(QIODevice::ReadOnly));
  EXPECT_EQ(numeri.readAll(), QByteArray("1000\r\n1000\r\n"));
  EXPECT_EQ(LeggiSlot(NumPostazione), 0);
  const QString accessi = LeggiTesto(PercorsoLogAccessi());
  EXPECT_GT(accessi.indexOf(AccessoFine), accessi.indexOf(AccessoInizio));
  EXPECT_TRUE(
      LeggiTesto(PercorsoFileModulo(LogGenerale)).contains(QStringLiteral("<999> Fine uscita")));
  EXPECT_EQ(LeggiTesto(QDir(DirDati).filePath(FileMarcaInstallazione)).trimmed(),
            QStringLiteral("T:10/03/2026"));
  EXPECT_EQ(AreaAttiva, 6);
  EXPECT_EQ(IndiceAreaAttiva, 5);
  EXPECT_FALSE(TrovaFile(DirProgramma, FileUltima).isEmpty());
  for (RecArchivio* a : {ArchivioArticoli, ArchivioClienti, ArchivioFornitori, ArchivioContatti})
    EXPECT_EQ(a, nullptr);
  ModoRete = false;
}

TEST_F(CicloProgramma, FixedReferenceDateGoesBackToThePcDateBeforeSaving) {
  Crea();
  Mostra();
  ConfermaChiusuraOk = false;
  DataPcOk = false;
  DataRiferimento = QDateInDateTime(QDate(2020, 1, 15));
  ImpostaDataLavoro();
  ASSERT_EQ(AnnoLavoro, 2020);
  finestra->close();
  EXPECT_TRUE(DataPcOk);
  EXPECT_EQ(AnnoLavoro, 2026);
}

TEST_F(CicloProgramma, FailedStartLogsTheEndButSavesNothing) {
  Crea();
  Mostra();
  ModoRete = true;
  NumPostazioni = 3;
  NumPostazione = 2;
  ASSERT_TRUE(CreaRecMultiUt(1));
  quint8 rivendica = 1;
  GestFileMultiUt(NumPostazione, 3, 0, rivendica);
  const qint32 gettone = LeggiSlot(NumPostazione);
  ProgrammaDaChiudere = true;  // e.g. the network was lost
  ConfermaChiusuraOk = true;
  finestra->close();
  EXPECT_FALSE(Aperta());
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(
      LeggiTesto(PercorsoFileModulo(LogGenerale)).contains(QStringLiteral("<999> Fine uscita")));
  EXPECT_EQ(LeggiSlot(NumPostazione), gettone);
  EXPECT_FALSE(LeggiTesto(PercorsoLogAccessi()).contains(AccessoFine));
  EXPECT_NE(ArchivioClienti, nullptr);
  ModoRete = false;
}

TEST_F(CicloProgramma, ExitWithoutBackupAnsweredNoKeepsBackupsOff) {
  Crea();
  Mostra();
  ConfermaChiusuraOk = true;
  SalvataggioPeriodicoOk = true;
  porta().Rispondi(2);
  finestra->EscisenzaBackup1Click();
  EXPECT_TRUE(Aperta());
  EXPECT_FALSE(SalvataggioPeriodicoOk);
  porta().Rispondi(1);
  finestra->close();
  EXPECT_FALSE(Aperta());
  EXPECT_FALSE(SalvataggioPeriodicoOk);
}

TEST_F(CicloProgramma, TimersAfterCreation) {
  Crea();
  ASSERT_NE(finestra->Timer1, nullptr);
  ASSERT_NE(finestra->Timer_Ecom, nullptr);
  EXPECT_EQ(finestra->Timer1->interval(), IntervalloTimer1Ms);
  EXPECT_EQ(finestra->Timer1->isActive(), SalvaOgniGiornoOk);
  // The web-shop timer is created switched off, whatever the schedule says.
  EXPECT_FALSE(finestra->Timer_Ecom->isActive());
  EXPECT_FALSE(TimerEcomAttivo);
  SalvaOgniGiornoOk = true;
  OraSalvataggio = 20;
  MinutoSalvataggio = 75;
  AvviaTimerSalvataggio();
  EXPECT_TRUE(finestra->Timer1->isActive());
  EXPECT_DOUBLE_EQ(OrarioSalvataggio, OrarioDaOreMinuti(21, 15));
  SalvaOgniGiornoOk = false;
  AvviaTimerSalvataggio();
  EXPECT_FALSE(finestra->Timer1->isActive());
}

TEST_F(CicloProgramma, FirstActivationShowsTheOneTimeNoticesOnce) {
  Crea();
  Mostra();
  ASSERT_TRUE(Aperta());
  const QString marca = PercorsoFileAltri(FileMarcaDatiUtente);
  QFile f(marca);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  VersioneAllAvvioOk = true;
  PrimaAttivazione = true;
  RoutineRaggiunte.clear();
  int versioni = 0;  // the about window, shown once
  porta().gestori[QStringLiteral("TAboutBox")] = [&versioni](QDialog& d) {
    ++versioni;
    d.reject();
  };
  int datiUtente = 0;  // the company data window, shown once
  porta().gestori[QStringLiteral("TFormSysAzi")] = [&datiUtente](QDialog& d) {
    ++datiUtente;
    d.reject();
  };
  porta().attesiSuSchermo.clear();
  finestra->FormActivate();
  finestra->FormActivate();
  EXPECT_EQ(datiUtente, 1);
  EXPECT_EQ(versioni, 1);
  // No wait window flashes over the main window: the pending painting just runs.
  EXPECT_TRUE(porta().attesiSuSchermo.isEmpty()) << porta().attesiSuSchermo.join(' ').toStdString();
  EXPECT_FALSE(QFileInfo::exists(marca));
  EXPECT_FALSE(PrimaAttivazione);
}

TEST_F(CicloProgramma, ActivationDoesNothingWhileTheProgramCloses) {
  Crea();
  Mostra();
  VersioneAllAvvioOk = true;
  PrimaAttivazione = true;
  ProgrammaDaChiudere = true;
  RoutineRaggiunte.clear();
  finestra->FormActivate();
  EXPECT_TRUE(PrimaAttivazione);
  EXPECT_TRUE(Solo({"MostraVersione"}).isEmpty());
}

// The window system tells the main window's activation some moments after its showing. The
// unattended close timer of a busy machine (or at 0 ms, always) closes the window before that:
// the activation that then arrives found the data closed and opened the first-use windows on
// them. A closed main window is never activated.
TEST_F(CicloProgramma, AMainWindowClosedBeforeItsFirstActivationIsNeverActivated) {
  Crea();
  const QString marca = PercorsoFileAltri(FileMarcaDatiUtente);
  QFile f(marca);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  VersioneAllAvvioOk = true;
  // The first activation's windows, counted (none is expected to come).
  int finestre = 0;
  {
    auto facoltativo = porta().Facoltativo();
    for (const char* nome : {"TAboutBox", "TFormSysAzi"})
      porta().gestori[QString::fromLatin1(nome)] = [&finestre](QDialog& d) {
        ++finestre;
        d.reject();
      };
  }
  // Shown, and closed before any message has run: its activation is still to come.
  finestra->show();
  ASSERT_FALSE(finestra->isActiveWindow());
  UscitaDaPulsanteFine = true;
  ASSERT_TRUE(finestra->close());
  ASSERT_TRUE(finestra->ChiusuraEseguita);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(PrimaAttivazione);
  EXPECT_EQ(finestre, 0);
  EXPECT_TRUE(QFileInfo::exists(marca));
}

// The test port with the program's own wait for a window to be on screen, which lets the
// window system's events, timers and queued calls run.
class PortaConAttesaSuSchermo : public test::PortaScriptata {
 public:
  void AttendiSuSchermo(QWidget& finestra) override {
    platform::PortaQt().AttendiSuSchermo(finestra);
  }
};

// A close of the main window queued (the duplicate-station check asks one) while a job opens
// its wait window: the wait for the window to be on screen runs the queued close, which closed
// the data and freed the wait window under the routine opening it. The close waits for the
// job, as it waits for any job that lets messages run.
TEST_F(CicloProgramma, ACloseQueuedWhileAWaitWindowOpensWaitsForIt) {
  Crea();
  Mostra();
  ASSERT_TRUE(Aperta());
  ChiudiMessaggio();
  ASSERT_FALSE(MessaggioMostrato());
  auto scriptata = platform::InstallaPorta(std::make_unique<PortaConAttesaSuSchermo>());
  UscitaDaPulsanteFine = true;
  finestra->ChiudiFinestraPrincipale();
  ApriMessaggioAttesa(QStringLiteral("Prova"));
  EXPECT_TRUE(MessaggioMostrato());
  EXPECT_FALSE(finestra->ChiusuraEseguita);
  ChiudiMessaggio();
  platform::InstallaPorta(std::move(scriptata));
  // The close comes once the job has ended.
  QElapsedTimer attesa;
  attesa.start();
  while (!finestra->ChiusuraEseguita && attesa.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(finestra->ChiusuraEseguita);
}

TEST(FinestreStabili, CreatedWithTheirClassNameAndCaption) {
  CreaFinestreStabili();
  struct Caso {
    QWidget* finestra;
    const char *classe, *nome, *titolo;
  };
  const Caso casi[] = {
      {FormInser, "qo::TFormInser", "FormInser", "Inserisci"},
      {FormRicer, "qo::TFormRicer", "FormRicer", "Ricerca"},
      {FormMfat1, "qo::TFormMfat1", "FormMfat1", "Dati testata documento"},
      {FormModPdP, "qo::TFormModPdP", "FormModPdP", "Modifica Parametri"},
      {FormMfat3, "qo::TFormMfat3", "FormMfat3", "Dati dettaglio documento"},
      {FormAnteprimaSt, "qo::TFormAnteprimaSt", "FormAnteprimaSt", "-"},
      {FormInsMis, "qo::TFormInsMis", "FormInsMis", "Inserimento Misure e Colori"},
      {FinestraDescrizioneLunga(), "qo::TFormFtDesc", nullptr, "Inserisci descrizione lunga"},
      {FormCanPnM, "qo::TFormCanPnM", "FormCanPnM", "Riscrivi Prima Nota"},
      {FormTabell, "qo::TFormTabell", "FormTabell", "Tabella"},
      {FormConXml, "qo::TFormConXml", "FormConXml",
       "Dati relativi all\u2019emissione e archiviazione del documento"},
      {FormAcqXml, "qo::TFormAcqXml", "FormAcqXml",
       "Dati relativi all\u2019emissione e archiviazione del documento"},
      {FormDocXml, "qo::TFormDocXml", "FormDocXml",
       "Creazione Documento Elettronico in formato Xml"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.classe);
    ASSERT_NE(c.finestra, nullptr);
    EXPECT_STREQ(c.finestra->metaObject()->className(), c.classe);
    if (c.nome) EXPECT_EQ(c.finestra->objectName(), QString::fromLatin1(c.nome));
    EXPECT_EQ(c.finestra->windowTitle(), QString::fromUtf8(c.titolo));
    EXPECT_FALSE(c.finestra->isVisible());
  }
}

}  // namespace
}  // namespace qo
