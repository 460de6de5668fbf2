#include "shell/program_entry.h"

#include "admin/system_settings_window.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/line_editor_windows.h"
#include "documents/store/document_record_listing.h"
#include "documents/store/document_record_viewer.h"
#include "documents/store/files/document_files.h"
#include "einvoice/einvoice_windows.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/dialogs/long_description_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "foundation/windows/window_geometry.h"
#include "office/mail/mail_sending.h"
#include "office/mail/mail_window.h"
#include "platform/display.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"
#include "platform/qt_translations.h"
#include "printing/print_windows.h"
#include "printing/text/result_viewer_window.h"
#include "printing/text/text_print.h"
#include "registry/services/registry_services.h"
#include "registry/services/shell_services.h"
#include "registry/tables/table_window.h"
#include "registry/windows/article_variants_window.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/shared_windows.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility.h"
#include "shell/program_data.h"
#include "shell/service_installation.h"
#include "shell/shutdown.h"
#include "shell/timed_jobs.h"
#include "warehouse/journal_rewrite_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include <execinfo.h>
#include <unistd.h>

namespace qo {

int TipoProdotto = TipoProdottoProgramma;
int AreaAttiva = 1;
QStringList ParametriAvvio;

namespace {

std::unique_ptr<QLockFile> bloccoCopiaUnica;

// The debug log RegistraNonCostruito read last, and the lines of routines not built it holds.
QString logNonCostruitiLetto;
QSet<QString> nonCostruitiRegistrati;

// The port of a run under QUILLBRIGHT_CHIUDI_DOPO_MS: nobody is at the screen, so every
// modal window is written to the standard error and answered at once with its first
// button.
class PortaSenzaPresenza : public platform::PortaQt {
 public:
  int MostraModale(QDialog& finestra) override {
    QString testo;
    if (auto* etichetta = finestra.findChild<QLabel*>(QStringLiteral("Label1")))
      testo = etichetta->text();
    std::fprintf(stderr, "Finestra %s: %s\n", qPrintable(finestra.objectName()),
                 testo.toUtf8().constData());
    std::fflush(stderr);
    // The question window's first button ("Si" or "Ok") when it is offered, else the close
    // box.
    auto* primo = finestra.findChild<QAbstractButton*>(QStringLiteral("Button1_si"));
    if (primo && !primo->isHidden() && primo->isEnabled())
      primo->click();
    else
      finestra.reject();
    return finestra.result();
  }
  // Nobody chooses a file or a folder either: written, and answered as a cancel. Qt's own
  // choice window would wait for a click that never comes.
  QString ScegliFileDaAprire(const QString& titolo, const QString&, const QString&) override {
    return SceltaAnnullata(titolo);
  }
  QString ScegliFileDaSalvare(const QString& titolo, const QString&, const QString&) override {
    return SceltaAnnullata(titolo);
  }
  QString ScegliCartella(const QString& titolo, const QString&) override {
    return SceltaAnnullata(titolo);
  }

 private:
  static QString SceltaAnnullata(const QString& titolo) {
    std::fprintf(stderr, "Scelta %s: annullata\n", titolo.toUtf8().constData());
    std::fflush(stderr);
    return {};
  }
};

// One turn of the close of an unattended run (QUILLBRIGHT_CHIUDI_DOPO_MS): the main window is
// closed as the exit button does once it is on screen, no job lets the messages run and no
// modal window is open; until then the turn comes again. A modal window that no port answered
// (one of Qt's own) is closed first, so that the routine that opened it ends before the data
// are closed under it. The turns go on after the close too: when the program is still running
// at the next one (a window kept the close of the application from ending it), every window
// left is closed and the message loop ended, so that an unattended run always ends.
void TurnoChiusuraSenzaPresenza(TForm1* principale, QTimer* chiusura) {
  constexpr int RiprovaMs = 100;
  if (principale->ChiusuraEseguita) {
    std::fprintf(stderr, "Chiusura: il programma era ancora aperto dopo la chiusura\n");
    std::fflush(stderr);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != principale && w->isVisible()) w->hide();
    QCoreApplication::exit(0);
    return;
  }
  if (platform::LavoroInCorso()) {
    chiusura->start(RiprovaMs);
    return;
  }
  QWidget* modale = QApplication::activeModalWidget();
  if (modale && modale != principale) {
    std::fprintf(stderr, "Finestra %s: chiusa\n", qPrintable(modale->objectName()));
    std::fflush(stderr);
    if (auto* dialogo = qobject_cast<QDialog*>(modale))
      dialogo->reject();
    else
      modale->close();
    chiusura->start(RiprovaMs);
    return;
  }
  if (principale->isVisible()) {
    UscitaDaPulsanteFine = true;
    principale->close();
  }
  // Started again once the close has returned: the messages the close itself lets run find
  // no turn of the timer in the middle of it.
  chiusura->start(RiprovaMs);
}

// A crash (a fatal signal) writes which signal and the stack of calls to the standard error,
// then ends the process by that signal as it would have ended: a run that ends abnormally
// says where, also when nobody is at the screen. Only async-signal-safe calls here.
void ScriviSegnaleFatale(int segnale) {
  const char* nome = "segnale";
  switch (segnale) {
    case SIGSEGV:
      nome = "SIGSEGV";
      break;
    case SIGBUS:
      nome = "SIGBUS";
      break;
    case SIGFPE:
      nome = "SIGFPE";
      break;
    case SIGILL:
      nome = "SIGILL";
      break;
    case SIGABRT:
      nome = "SIGABRT";
      break;
  }
  const char intestazione[] = "Errore fatale: ";
  [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, intestazione, sizeof intestazione - 1);
  n = ::write(STDERR_FILENO, nome, std::strlen(nome));
  n = ::write(STDERR_FILENO, "\n", 1);
  void* chiamate[64];
  ::backtrace_symbols_fd(chiamate, ::backtrace(chiamate, 64), STDERR_FILENO);
  // The handler was reset to the default on entry: the signal now ends the process.
  ::raise(segnale);
}

void InstallaSegnaliFatali() {
  // backtrace loads its unwinder on its first call: done now, never inside the handler.
  void* prova[1];
  ::backtrace(prova, 1);
  // A stack of its own, so that a stack overflow is written too; it lasts as the process.
  constexpr std::size_t DimensionePila = 64 * 1024;
  stack_t alternativa{};
  alternativa.ss_sp = new char[DimensionePila];
  alternativa.ss_size = DimensionePila;
  ::sigaltstack(&alternativa, nullptr);
  struct sigaction azione {};
  azione.sa_handler = ScriviSegnaleFatale;
  sigemptyset(&azione.sa_mask);
  azione.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  for (int segnale : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    ::sigaction(segnale, &azione, nullptr);
}

// A routine not built yet, in the debug log: once per installation, not at every start (the
// start reaches the same ones each time), so the log does not grow by itself.
void RegistraNonCostruito(const QString& riga) {
  if (DirSys.isEmpty() || !QFileInfo(DirSys).isDir()) return;
  const QString percorso = PercorsoFileSys(FileErrDebug);
  if (logNonCostruitiLetto != percorso) {
    logNonCostruitiLetto = percorso;
    nonCostruitiRegistrati.clear();
    // Reached in the middle of any work: the caller's pending I/O result stays as it was.
    const int pendente = platform::RisultatoIOPendente();
    QStringList righe;
    if (platform::LeggiRigheTesto(percorso, righe))
      for (const QString& r : righe) {
        const qsizetype inizio = r.indexOf(QLatin1String("Non ancora costruito: "));
        if (inizio >= 0) nonCostruitiRegistrati.insert(r.mid(inizio));
      }
    platform::ImpostaRisultatoIO(pendente);
  }
  if (nonCostruitiRegistrati.contains(riga)) return;
  nonCostruitiRegistrati.insert(riga);
  AccodaRigaLog(riga, percorso, 1);
}

}  // namespace

void LeggiParametroAvvio(const QStringList& parametri) {
  if (parametri.isEmpty()) return;
  const QString& primo = parametri.first();
  const QString maiuscolo = primo.toUpper();
  if (primo == QLatin1String("2")) SecondoSchermoOk = true;
  if (primo == QLatin1String("0")) ForzaSchermoPrincipaleOk = true;
  if (maiuscolo == QLatin1String("ECOM2")) EcomSecondoCanale = true;
  if (EcomSecondoCanale || maiuscolo == QLatin1String("ECOM")) EsecuzioneEcom = true;
}

namespace {

// Tries one lock file; nullptr with the error when it is not taken.
std::unique_ptr<QLockFile> ProvaBlocco(const QString& percorso, QLockFile::LockError& errore) {
  auto blocco = std::make_unique<QLockFile>(percorso);
  // A running copy may hold the lock for days: only a lock whose process has ended is stale.
  blocco->setStaleLockTime(0);
  if (blocco->tryLock(0)) return blocco;
  errore = blocco->error();
  return nullptr;
}

}  // namespace

QString PercorsoBloccoUtente(const QString& cartellaProgramma) {
  const QString cartella = QDir::cleanPath(QDir(cartellaProgramma).absolutePath());
  const QByteArray chiave =
      QCryptographicHash::hash(cartella.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (base.isEmpty()) base = QDir::tempPath();
  return QDir(base).filePath(QStringLiteral("Quillbright-") + QString::fromLatin1(chiave) +
                             QStringLiteral(".lock"));
}

EsitoCopiaUnica AcquisisciCopiaUnica(const QString& cartellaProgramma) {
  if (bloccoCopiaUnica) return EsitoCopiaUnica::Acquisita;
  // The program folder is created on the first start; the lock needs it now.
  platform::CreaCartella(cartellaProgramma);
  QLockFile::LockError errore = QLockFile::NoError;
  if (platform::ProvaScritturaCartella(cartellaProgramma)) {
    bloccoCopiaUnica = ProvaBlocco(QDir(cartellaProgramma).filePath(FileBloccoCopiaUnica), errore);
    if (bloccoCopiaUnica) return EsitoCopiaUnica::Acquisita;
    if (errore == QLockFile::LockFailedError) return EsitoCopiaUnica::AltraCopia;
  }
  // A folder that cannot be written cannot hold the lock: the user's own runtime folder
  // holds it instead, under a name made from the folder's path.
  const QString bloccoUtente = PercorsoBloccoUtente(cartellaProgramma);
  if (!platform::ProvaScritturaCartella(QFileInfo(bloccoUtente).path()))
    return EsitoCopiaUnica::NonVerificabile;
  bloccoCopiaUnica = ProvaBlocco(bloccoUtente, errore);
  if (bloccoCopiaUnica) return EsitoCopiaUnica::Acquisita;
  return errore == QLockFile::LockFailedError ? EsitoCopiaUnica::AltraCopia
                                              : EsitoCopiaUnica::NonVerificabile;
}

void RilasciaCopiaUnica() {
  bloccoCopiaUnica.reset();
}

void AzzeraStatoIngresso() {
  TipoProdotto = TipoProdottoProgramma;
  AreaAttiva = 1;
  ParametriAvvio = {};
  RilasciaCopiaUnica();
  logNonCostruitiLetto.clear();
  nonCostruitiRegistrati.clear();
}

void TForm1::FormCreate() {
  ChiusuraForzataOk = false;
  TipoProdotto = TipoProdottoProgramma;
  LeggiParametroAvvio(ParametriAvvio);

  // The first start builds the program's folder tree in a new (missing or empty) program
  // folder: it must do so before the lock file below makes the folder non-empty.
  const QString cartellaProgramma = CartellaProgrammaDaAmbiente();
  if (QDir(cartellaProgramma)
          .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
    ImpostaCartelleProgramma();

  // An unattended web-shop run may work beside an interactive copy.
  const EsitoCopiaUnica copia =
      EsecuzioneEcom ? EsitoCopiaUnica::Acquisita : AcquisisciCopiaUnica(cartellaProgramma);
  if (copia != EsitoCopiaUnica::Acquisita) {
    if (copia == EsitoCopiaUnica::AltraCopia)
      MostraTesto(MessaggioCopiaInEsecuzione);
    else
      MostraErrore(MessaggioCopiaNonVerificabile.arg(
          QDir::toNativeSeparators(cartellaProgramma),
          QDir::toNativeSeparators(QFileInfo(PercorsoBloccoUtente(cartellaProgramma)).path())));
    ProgrammaDaChiudere = true;
    ChiusuraForzataOk = true;
    return;
  }

  QPalette colori = palette();
  colori.setColor(QPalette::Window, ColoreDaNumero(ColoreFinestre));
  setPalette(colori);
  if (Splitter1) Splitter1->ImpostaColori(ColoreGradChiaro, ColoreGradScuro);

  ApriMessaggioAttesa(QStringLiteral("Avvio programma"));
  IniziaDatiProgr();
  if (ProgrammaDaChiudere) return;

  ImpostaCaptionCodici();
  AvviaTimerSalvataggio();
  AvviaTimerEcom(false, true);

  if (MenuAvvio > 0) {
    AreaAttiva = MenuAvvio;
    IndiceAreaAttiva = MenuAvvio - 1;
  } else {
    AreaAttiva = IndiceAreaAttiva + 1;
  }

  if (PageControl1 && !PageControl1->isHidden()) {
    QWidget* const schede[] = {TabSheet1, TabSheet2, TabSheet3_Acq, TabSheet4,
                               TabSheet5, TabSheet6, TabSheet7,     TabSheet8};
    QWidget* scheda = (AreaAttiva >= 2 && AreaAttiva <= 8) ? schede[AreaAttiva - 1] : TabSheet1;
    if (scheda && PageControl1->indexOf(scheda) >= 0) PageControl1->setCurrentWidget(scheda);
  }

  // The header panel of Qt widgets is always double-buffered.
  AggiornaNomiMenu();
}

void InstallaServiziVicini() {
  ServiziSottosistemi& servizi = ServiziVicini();
  servizi.AvviaTeleassistenza = AvviaTeleassistenza;
  servizi.ApriDatiSistema = ApriDatiSistema;
  servizi.NomeElementiClienti = NomeElementiClienti;
  servizi.NomeElementiFornitori = NomeElementiFornitori;
  servizi.NomeElementiArticoli = NomeElementiArticoli;
  servizi.OrdinaGriglia = [](platform::Griglia& griglia, const QString& titolo, int primaRiga, int ultimaRiga,
                             int colonna) {
    OrdinaGriglia(griglia, titolo, QString(), colonna, 0, primaRiga, ultimaRiga, 2, 2, 2, false);
    return OrdinamentoGrigliaFatto;
  };
  servizi.VisualizzaRecordDocumenti = VisualizzaRecordDocumenti;
  // The manual viewer's phrase button: a phrase of the notes table of the data folder.
  servizi.ScegliFraseNote = [](QString& frase) {
    return ScegliAnnotazione(NomeFileTabNote(), frase);
  };
  servizi.ApriFinestraEmail = [](const QString& a, const QString& cc, const QString& ccn, int tipo,
                              const QString& allegati, const QString& corpo, const QString& oggetto) {
    return ApriFinestraEmail(a, cc, ccn, nullptr, nullptr, tipo, false, false, QString(), allegati, corpo,
                             oggetto);
  };
  servizi.StampaTesto = [](const TabellaTesto& tabella, int tipoStampa, const QString& titolo,
                           QString& configurazione, int primaRiga, int ultimaRiga, int primaColonna,
                           int ultimaColonna) {
    // A first print prints the columns the caller names; later ones the columns the person
    // chose, kept in the caller's configuration.
    if (configurazione.trimmed().isEmpty()) {
      const int ultima = ultimaColonna < 0 ? tabella.colonne - 1 : ultimaColonna;
      const int prima = std::max(0, primaColonna);
      configurazione = QString(prima, u'N') + QString(std::max(0, ultima - prima + 1), u'S');
    }
    StampaTesto(tabella, tipoStampa, primaColonna, ultimaColonna, primaRiga, ultimaRiga, 0,
                InsiemeColonne(), InsiemeColonne(), InsiemeColonne(), true, configurazione, titolo,
                QString());
  };
  servizi.VisualizzaTesto = [](const QString& caption, const QString& file, bool modificabile,
                               bool stampa) {
    return VisualizzaTesto(caption, file, modificabile, stampa, true, true, true);
  };

  InstallaServiziSuperioriArchivi();
  InstallaServiziDocumenti();
  InstallaServiziRiepiloghi();
  InstallaServiziStampa();
  InstallaServiziScambioDati();
  InstallaServiziFattureElettroniche();
}

void CreaFinestreStabili() {
  FormInser = new TFormInser;
  FormRicer = new TFormRicer;
  FormMfat1 = new TFormMfat1;
  FormModPdP = new TFormModPdP;
  FormMfat3 = new TFormMfat3;
  FormAnteprimaSt = new TFormAnteprimaSt;
  FormInsMis = new TFormInsMis;
  FinestraDescrizioneLunga();
  FormCanPnM = new TFormCanPnM;
  FormTabell = new TFormTabell;
  FormConXml = new TFormConXml;
  FormAcqXml = new TFormAcqXml;
  FormDocXml = new TFormDocXml;
}

// The windows of the entry end with the process; they are freed before the application
// object, in the reverse order of their creation.
void LiberaFinestreStabili() {
  delete FormDocXml;
  FormDocXml = nullptr;
  delete FormAcqXml;
  FormAcqXml = nullptr;
  delete FormConXml;
  FormConXml = nullptr;
  delete FormTabell;
  FormTabell = nullptr;
  delete FormCanPnM;
  FormCanPnM = nullptr;
  LiberaDescrizioneLunga();
  delete FormInsMis;
  FormInsMis = nullptr;
  delete FormAnteprimaSt;
  FormAnteprimaSt = nullptr;
  delete FormMfat3;
  FormMfat3 = nullptr;
  delete FormModPdP;
  FormModPdP = nullptr;
  delete FormMfat1;
  FormMfat1 = nullptr;
  delete FormRicer;
  FormRicer = nullptr;
  delete FormInser;
  FormInser = nullptr;
}

int AvviaProgramma(int argc, char* argv[]) {
  InstallaSegnaliFatali();
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName(NomeProdotto);
  QApplication::setApplicationDisplayName(NomeProdotto);
  // The program ends when its main window closes, whatever other window is still shown.
  QApplication::setQuitOnLastWindowClosed(false);
  platform::UniformaCarattereAlDesktop();
  // Qt's own dialogs (files, printing, the standard buttons) speak Italian like the program.
  platform::CaricaTraduzioniQt();
  ParametriAvvio = QApplication::arguments().mid(1);
  // Routines not built yet write their line into the debug log of the data folder, never to
  // the terminal; before the folders are known there is nowhere to write it.
  platform::ImpostaRegistroNonCostruiti(RegistraNonCostruito);

  bool senzaPresenza = false;
  const int chiudiDopoMs = qEnvironmentVariableIntValue(VariabileChiudiDopoMs, &senzaPresenza);
  if (senzaPresenza)
    platform::InstallaPorta(std::make_unique<PortaSenzaPresenza>());
  else
    platform::InstallaPorta(std::make_unique<platform::PortaQt>());
  InstallaServiziVicini();

  auto* principale = new TForm1;
  principale->TerminaProgrammaAllaChiusura = true;
  principale->FormCreate();
  CreaFinestreStabili();
  principale->show();
  if (senzaPresenza) {
    // The main window is closed once the time has passed (TurnoChiusuraSenzaPresenza).
    auto* chiusura = new QTimer(principale);
    chiusura->setSingleShot(true);
    QObject::connect(chiusura, &QTimer::timeout, principale,
                     [principale, chiusura] { TurnoChiusuraSenzaPresenza(principale, chiusura); });
    chiusura->start(std::max(0, chiudiDopoMs));
  }
  // A start that closed the main window already (refused while it showed the window, with the
  // messages let run) has nothing left to wait for: the message loop would never end.
  const int esito = principale->ChiusuraEseguita ? 0 : QApplication::exec();

  delete principale;
  LiberaFinestreStabili();
  RilasciaCopiaUnica();
  return esito;
}

}  // namespace qo
