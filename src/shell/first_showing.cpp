#include "shell/first_showing.h"

#include "admin/archive_check.h"
#include "admin/backup/periodic_backup.h"
#include "admin/company_start_choice.h"
#include "admin/program_updates.h"
#include "admin/system_settings_window.h"
#include "admin/user_data_window.h"
#include "cashjournal/active_account.h"
#include "cashjournal/posting_parameters.h"
#include "document_lines/grid/column_positions.h"
#include "einvoice/deadline_check.h"
#include "einvoice/writer/fatturapa_writer.h"
#include "exchange/web_shop_export.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/log_limits.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/damaged_files.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/about_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "office/mail_account_defaults.h"
#include "printing/registry_expiry.h"
#include "receivables/due_date_files.h"
#include "receivables/due_date_register.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/shared_windows.h"
#include "retail/offline_import.h"
#include "shell/company_switch.h"
#include "shell/main_window.h"
#include "shell/main_window_commands.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility.h"
#include "shell/menu_visibility_rules.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QShowEvent>
#include <QUrl>

namespace qo {

bool PrimaAttivazione = true;
int ConflittiCodiceUtente = 0;

namespace {

// The claim byte of the duplicate-station check: set at start, so that the first check
// writes a fresh token; the slot file clears it once the token is written.
quint8 RivendicaCodice = 1;

}  // namespace

void AzzeraStatoPrimaMostra() {
  PrimaAttivazione = true;
  ConflittiCodiceUtente = 0;
  RivendicaCodice = 1;
}

namespace {

// Product documents whose menu items show only when the file exists.
QString PercorsoManualePdf() {
  return PercorsoHelpP(QStringLiteral("Manuale.pdf"));
}
QString PercorsoCaratteristiche() {
  return PercorsoHelpP(QStringLiteral("CaratteristicheQuillbright.pdf"));
}
// The list of the latest updates: in the help folder, else beside the program.
QString PercorsoFileAggiornamenti() {
  const QString nome = QStringLiteral("s_Aggior.rtf");
  const QString inHelp = PercorsoHelpP(nome);
  if (QFileInfo::exists(inHelp)) return inHelp;
  return QDir(DirProgramma).filePath(nome);
}

// The user and office data window in its first-use mode, then the section headers that
// show the office's name.
void ApriDatiUtentePrimoUso() {
  ApriFinestraDatiUtente(1, 0);
  DisponiIntestazioniBarre();
}

void MostraVoceSeEsiste(const QString& voce, const QString& file) {
  if (!Form1) return;
  if (QAction* azione = Form1->Voce(voce)) azione->setVisible(QFileInfo::exists(file));
}

// A click on the main window while it is not the active window: the mouse activation.
class FiltroAttivazioneMouse : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonPress && Form1 && oggetto->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(oggetto);
      if (widget->window() == Form1 && !Form1->isActiveWindow()) Form1->FormMouseActivate();
    }
    return false;
  }
};

// The temporary files that e-invoice saves cut by a crash left behind, removed at start
// before any job writes there: in the e-invoice folder, and in the exchange folder where the
// invoices are copied too; a file that cannot be removed is logged and the start goes on.
void RimuoviParzialiFEAllAvvio() {
  const bool postazioneUnica = !PiuPostazioni({ModoRete, NumPostazioni, PostazioneServer});
  QStringList cartelle{QDir::cleanPath(CartellaFattureElettroniche())};
  if (DuplicaFattureElScambioOk && !DirScambio.trimmed().isEmpty() &&
      !cartelle.contains(QDir::cleanPath(DirScambio)))
    cartelle << QDir::cleanPath(DirScambio);
  for (const QString& cartella : cartelle) {
    const EsitoRimozioneParziali esito =
        RimuoviParzialiAbbandonatiFE(cartella, postazioneUnica, AdessoPc());
    for (const QString& r : esito.nonRimossi)
      ScriviErroreDebug(QStringLiteral("File temporaneo non rimosso: ") + r, 0);
  }
}

}  // namespace

void ControllaCodiceUtente() {
  // An unattended web-shop run works beside the interactive copy of the same station: it
  // must not take that copy's slot, or the copy would find its token replaced.
  if (!ModoRete || EsecuzioneEcom) return;
  if (!ControllaCodiceUtenteUnico(RivendicaCodice)) return;
  if (ProgrammaDaChiudere || ChiusuraForzataOk) {
    if (Form1) Form1->ChiudiFinestraPrincipale();
    return;
  }
  MostraErrore(QStringLiteral("Codice identificativo utente duplicato"));
  ApriDatiSistema(2);
  ++ConflittiCodiceUtente;
  AggiornaTestiStato();
  ProssimoControlloCodice = 0;
  if (ConflittiCodiceUtente >= 2 || ControllaCodiceUtenteUnico(RivendicaCodice)) {
    ProgrammaDaChiudere = true;
    ChiusuraForzataOk = true;
    if (Form1) Form1->ChiudiFinestraPrincipale();
  }
}

void EsportaEcomNonPresidiato() {
  const int canale = EcomSecondoCanale ? 1 : 0;
  if (EcomPianificatoOk[canale] && EcomAutomaticoOk[canale]) EsportaEcommerce(true, false, canale);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (PrimaMostraEseguita || event->spontaneous()) return;
  PrimaMostraEseguita = true;
  FormShow();
  if (!ProgrammaDaChiudere && !ChiusuraForzataOk) FinestraPrincipaleAperta = true;
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The window system tells the activation some moments after the window was shown: a close
  // that came first (the unattended close timer on a busy machine, a close queued by the
  // first showing) has already closed the data, and a first activation then would open the
  // first-use windows on them. A closed main window is never activated.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && PrimaMostraEseguita &&
      !ChiusuraEseguita)
    FormActivate();
}

void TForm1::FormShow() {
  static FiltroAttivazioneMouse* filtro = nullptr;
  if (!filtro && QCoreApplication::instance()) {
    filtro = new FiltroAttivazioneMouse(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
  }

  if (ProgrammaDaChiudere || ImpostaVisibilitaAree(true) || !ControllaCartelleDati()) {
    ChiudiFinestraPrincipale();
    return;
  }
  ScriviLogGenerale(QStringLiteral("Avvio programma"), 1);
  // The base font size of the program's grids is that of the table window's grid.
  CarattereBaseTabelle = FormTabell ? FormTabell->StringGrid1_Vis->font().pointSize() : font().pointSize();
  RipristinaPosizioneFinestra();
  DisponiPagine();

  MostraVoceSeEsiste(QStringLiteral("ManualeinPDF1"), PercorsoManualePdf());
  MostraVoceSeEsiste(QStringLiteral("RicercaParametro1"), PercorsoMemoCercaSys(3));
  MostraVoceSeEsiste(QStringLiteral("Caratteristichedelprogramma1"), PercorsoCaratteristiche());

  DisponiPannelloTitolo();
  AggiornaComboConti();
  ImpostaCaptionMesi();
  AggiornaNomiMenu();
  AggiornaPannelliPrincipali();
  AggiornaContoAttivo();
  if (ComboBox1) ImpostaContoAttivo(ComboBox1->currentText());
  AbilitaComandiMese();
  ImpostaVociDatiEC();

  ChiudiMessaggio();

  // The unattended web-shop run asks nobody anything: no company choice, no login.
  if (!EsecuzioneEcom) {
    if (ChiediAziendaAllAvvio() && StatoMarcaInstallazione == 1) {
      if (!CambiaAzienda(true)) return;
    } else {
      AbilitaMenuPrincipali(false);
      if (!LoginConArchivi(false)) {
        ChiudiFinestraPrincipale();
        return;
      }
      AbilitaMenuPrincipali(true);
      AbilitaComandiAnagrafica();
    }
  }

  RimuoviParzialiFEAllAvvio();

  if (!ModoRete || PostazioneServer) {
    if (ControlloArchiviAttivo)
      ControlloIntegritaArchivi(0);
    else
      ControlloArchiviAttivo = true;
  }

  if (EsecuzioneEcom) {
    EsportaEcomNonPresidiato();
    // A close the program makes by itself: the activations that follow do nothing.
    ChiusuraForzataOk = true;
    ChiudiFinestraPrincipale();
    return;
  }

  for (int canale = 0; canale < 2; ++canale)
    if (EcomAvvioOk[canale] && EcomAutomaticoOk[canale])
      EsportaEcommerce(false, EcomConfermaOk[canale], canale);
  if (SalvaAllAvvioOk) SalvataggioPeriodico(false);
  if (ScadenzeAllAvvioOk) ApriScadenzario(1, 0, 4);
  // Customers, suppliers, articles, fourth registry.
  RecArchivio* const archivi[] = {ArchivioClienti, ArchivioFornitori, ArchivioArticoli,
                                  ArchivioContatti};
  for (int i = 0; i < 4; ++i)
    if (ControlloScadenzeArchiviOk[i + 1]) ControllaScadenzeArchivio(archivi[i], 1);
  ImpostaMenuScadenzeArchivi();

  if (StatoMarcaInstallazione == 2) {
    IniziaRaccoltaFileDanneggiati();
    RicaricaUltima();
    CompletaImapPec();
    LoadMulti();
    LoadDatiSistema();
    ImpostaColonneDettaglio();
    ImpostaParametriPnotaDoc();
    SaveUltima();
    SaveMulti();
    SaveDatiSistema();
    RiscriviTuttiScadenzari();
    MostraFileDanneggiati();
  }
  if (ControlloFEAllAvvioOk) ControlloInvioFatture(1);
  RiduciLogAvvio();
  ImpostaMenuAssistenza();
  ImportaDatiOffLine(0);
  if (ControllaAggiornamenti(1)) Aggiornamentionline1Click();
  AggiornaTestiStato();
}

void TForm1::FormActivate() {
  DomandaApertaOk = false;
  MessaggiSospesiOk = false;
  ImpostaCaptionCodici();
  if (ProgrammaDaChiudere || ChiusuraForzataOk || ImpostaVisibilitaAree(true)) return;
  AbilitaMenuArchivi();
  if (!PrimaAttivazione) return;

  // Pending painting runs before the notices below. Opening the wait window and closing it
  // at once only flashed an empty box: letting the messages run is what it was for.
  ChiudiMessaggio();
  PrimaAttivazione = false;

  QString dataProgramma;
  DataProgramma(dataProgramma);
  const QString datiUtente = PercorsoFileAltri(FileMarcaDatiUtente);
  if (QFileInfo::exists(datiUtente)) {
    ApriDatiUtentePrimoUso();
    QFile::remove(datiUtente);
  } else if (UltimaDataProgramma != dataProgramma) {
    const QString aggiornamenti = PercorsoFileAggiornamenti();
    const QFileInfo info(aggiornamenti);
    const QDate dataFile = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    if (info.exists() && info.lastModified().date() == dataFile)
      MostraManuale(QStringLiteral("Ultimi aggiornamenti"), aggiornamenti, true, false, false);
  }
  UltimaDataProgramma = dataProgramma;

  if (VersioneAllAvvioOk) MostraVersione();

  const QString benvenuto = PercorsoFileAltri(FileMarcaBenvenuto);
  if (QFileInfo::exists(benvenuto)) {
    QDesktopServices::openUrl(QUrl(IndirizzoPaginaBenvenuto));
    QFile::remove(benvenuto);
  }
}

void TForm1::FormMouseActivate() {
  if (!ProgrammaDaChiudere && !ChiusuraForzataOk) ImpostaVisibilitaAree(true);
}

}  // namespace qo
