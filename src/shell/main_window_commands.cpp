/*
 * Carries out the main window's commands, mostly by setting shared globals (active account, card
 * month, active years) and then opening windows that are called without those values as arguments.
 * Order therefore matters: globals are written first, the window opens next, and the refresh
 * routines follow to bring captions, panels and enabled commands into line. Page changes enter
 * through MostraPagina, which passes control to one of the tab handlers. Access to the main window
 * goes through Form1 and is guarded against a null pointer.
 */
#include "shell/main_window_commands.h"
#include "foundation/files/paths.h"

#include "admin/data_tools.h"
#include "admin/registry_tools.h"
#include "admin/system_settings_window.h"
#include "admin/user_data_window.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_windows.h"
#include "document_header/current_document.h"
#include "document_header/series_choice.h"
#include "document_output/document_commands.h"
#include "document_parameters/type_parameters_window.h"
#include "document_summaries/document_summaries.h"
#include "documents/store/document_record_viewer.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/reference_date_window.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/store_version.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "foundation/users/login.h"
#include "foundation/users/users.h"
#include "foundation/windows/help/about_window.h"
#include "foundation/windows/logs/log_viewer.h"
#include "printing/result_windows.h"
#include "registry/archive/archive_load.h"
#include "registry/services/registry_services.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility.h"
#include "shell/program_data.h"
#include "shell/program_entry.h"
#include "shell/timed_jobs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace qo {

namespace {

// False also when the main window does not exist or has no item of that name, so callers need no
// check of their own.
bool VoceAttiva(const QString& nome) {
  const QAction* a = Form1 ? Form1->Voce(nome) : nullptr;
  return a && a->isEnabled();
}

// Opens the card n months after (positive) or before (negative) the working month.
void ApriSchedaSpostata(int mesi) {
  // The month and year are written by reference straight into the globals. This must precede the
  // next call, which takes no arguments.
  MeseSpostato(mesi, MeseContoAttivo, AnnoContoAttivo);
  VisualizzaSchedaMensile();
}

// The program's default installation folder, offered to the updater.
QString CartellaInstallazionePredefinita() {
  return QDir::homePath() + QLatin1Char('/') + CartellaProgrammaPredefinita;
}

}  // namespace

// --- Refresh after a command.

void AggiornaDopoComando() {
  AggiornaNomiMenu();
  AggiornaContoEMesi();
  AggiornaPannelliPrincipali();
}

void AggiornaContoEMesi() {
  MostraContoAttivo(DesContoAttivo);
  AbilitaComandiMese();
}

// --- Tabs.

void TabSheet1Show() {
  DisponiIntestazioniBarre();
  ImpostaVisibilitaAree(false);
}

void TabSheet2Show() {
  TabSheet1Show();
}

void TabSheet6Show() {
  DisponiIntestazioniBarre();
  // Reloaded before the account is shown, because MostraContoAttivo looks the description up among
  // the combo's items.
  if (ModoRete) AggiornaComboConti();
  AggiornaContoAttivo();
  // The combo's text is read back after the selection. If the description was not among the items,
  // the combo kept its previous one, and that is the account made active.
  if (Form1 && Form1->ComboBox1) ImpostaContoAttivo(Form1->ComboBox1->currentText());
  AbilitaComandiMese();
  ControllaCodiceUtente();
}

void TabSheet9Show() {
  ControllaCodiceUtente();
  DisponiIntestazioniBarre();
}

void MostraPagina(QWidget* pagina) {
  if (!Form1 || !pagina) return;
  // TabSheet_App is the one page with no handler. A page not named in this chain ends in
  // TabSheet9Show, so a new tab gets the station check unless it has its own branch.
  if (pagina == Form1->TabSheet1)
    TabSheet1Show();
  else if (pagina == Form1->TabSheet2)
    TabSheet2Show();
  else if (pagina == Form1->TabSheet6)
    TabSheet6Show();
  else if (pagina != Form1->TabSheet_App)
    TabSheet9Show();
}

// --- Registries.

void RegistraComandoAnagrafica(bool salvato, const QString& testo, int codice) {
  if (salvato) ScriviLogGenerale(testo, codice);
}

void GestisciArchivioPersonale(int operazione) {
  if (!ApriDuplicaArchivio(operazione)) return;
  // Operation 3 stops here: copying elements leaves the archive in use and its name as they were.
  if (operazione != 1 && operazione != 2) return;
  ParametriArchivio(ArchivioContatti);
  AggiornaNomiMenu();
}

void ApriDatiUtente(int modo, int flag) {
  ApriFinestraDatiUtente(modo, flag);
  DisponiIntestazioniBarre();
  // The headers are laid out again even when nothing was changed; the rest, with its archive
  // reloads, runs only for changed data.
  if (!DatiUtenteVariati) return;
  ApplicaSpunteMenu();
  AggiornaPannelliPrincipali();
  for (RecArchivio* archivio : {ArchivioClienti, ArchivioFornitori, ArchivioArticoli})
    if (archivio) CaricaArchivio(archivio, archivio->NOME_ARCH7, false, true);
  // Loaded apart from the other three because its last argument is false.
  if (ArchivioContatti)
    CaricaArchivio(ArchivioContatti, ArchivioContatti->NOME_ARCH7, false, false);
  AggiornaNomiMenu();
}

bool ImportaDaAltroProgramma(int tipoProdotto) {
  return ApriRipristinaArchivi(AnnoDocAttivo, tipoProdotto);
}

// --- Documents.

void ApriParametriDocumento(int tipoDocumento, int modo) {
  // Cleared first, so that a value left by an earlier run cannot repeat the loop. Leaving the
  // series window without a choice ends the whole command, even after several rounds.
  SuccessioneBollettarioOk = false;
  do {
    if (!ScegliBollettario(tipoDocumento, modo == 1, false, modo == 0)) return;
    // The loaded parameter set stays the type's: the editor's current type follows it.
    TipoDocAttivo = tipoDocumento;
    ApriParametriDocumento(tipoDocumento);
  } while (SuccessioneBollettarioOk);
}

void ApriCopiePdf(const QString& lettera) {
  const QString scelto = GestioneConfigurazioni(QStringLiteral("Copie Documenti in PDF"), QString(),
                                                CartellaDocumentiPdf(), QStringLiteral("pdf"), QString(), lettera,
                                                QString(), false, false, true);
  // Covers both a window closed without a choice and a file that is gone by the time it is to be
  // opened.
  if (scelto.isEmpty() || !QFileInfo::exists(scelto)) return;
  ApriCollegamento(QUrl::fromLocalFile(scelto));
}

void EsportaDocumenti(int tipoDocumento) {
  ApriStampaTipoDocumento(tipoDocumento, 0);
}

void ApriRiepilogoFE(int azione, int tipoDocumento, int sottoModo) {
  // Action and sub-mode are not arguments of ApriRiepilogo, so both globals must be set before it
  // is called.
  AzioneFE = azione;
  SottoModoFE = sottoModo;
  ApriRiepilogo(tipoDocumento, 3);
  AggiornaDopoComando();
}

// --- Cash journal.

void MostraContoAttivo(const QString& descrizione) {
  if (!Form1) return;
  if (QComboBox* combo = Form1->ComboBox1) {
    const int indice = combo->findText(descrizione);
    // findText gives -1 for an unknown description; the combo then keeps its selection, while the
    // menu item below still takes the new text.
    if (indice >= 0) combo->setCurrentIndex(indice);
  }
  if (QAction* a = Form1->Voce(QStringLiteral("N11"))) a->setText(AbbreviaTesto(descrizione, 21));
}

void AggiornaContoAttivo() {
  MostraContoAttivo(DesContoAttivo);
}

void AggiornaComboConti() {
  if (Form1 && Form1->ComboBox1) CaricaComboConti(Form1->ComboBox1, false);
}

void ComboBox1Change() {
  if (!Form1 || !Form1->ComboBox1) return;
  ImpostaContoAttivo(Form1->ComboBox1->currentText());
  AbilitaComandiMese();
}

void AttivaContoRapido(int numeroConto) {
  ImpostaContoAttivo(DescrizioneContoNum(numeroConto));
  // Shows the global rather than the description looked up above, so the display follows what
  // ImpostaContoAttivo left active.
  MostraContoAttivo(DesContoAttivo);
  AbilitaComandiMese();
}

// The sign of mesi decides which loop runs; zero runs neither and gives the working month itself.
// With mesi = -2 the second loop runs for i = 0 and -1, so January leads to November of the year
// before.
void MeseSpostato(int mesi, int& mese, int& anno) {
  mese = MeseLavoro;
  anno = AnnoLavoro;
  for (int i = 0; i < mesi; ++i) MeseSuccessivo(mese, anno);
  for (int i = 0; i > mesi; --i) MesePrecedente(mese, anno);
}

void ApriSchedaMesiPrima(int n) {
  ApriSchedaSpostata(-n);
}

void ApriSchedaMesiDopo(int n) {
  ApriSchedaSpostata(n);
}

void ApriSchedaScelta(bool saltaScelta) {
  // The choice is skipped only when saltaScelta and SchedaUnicaOk are both true. A refused choice
  // returns before anything is refreshed.
  if (!(saltaScelta && SchedaUnicaOk) && !ScegliSchedaPnota(QString(), false)) return;
  AggiornaContoAttivo();
  VisualizzaSchedaMensile();
  AbilitaComandiMese();
}

// The two items stay disabled until the month commands are enabled (AbilitaComandiMese); a
// caller that runs them as commands (the quick-account buttons) meets the same rule.
void Meseatt1Click() {
  if (VoceAttiva(QStringLiteral("Meseatt1"))) ApriSchedaSpostata(0);
}

void Meseprec1Click() {
  if (VoceAttiva(QStringLiteral("Meseprec1"))) ApriSchedaSpostata(-1);
}

// --- Settings, dates, logs, pause, updates.

void ApriDatiSistemaPrincipale(int pagina) {
  SalvaSpunteMenu();
  ApriDatiSistema(pagina);
  AggiornaTestiStato();
  AggiornaPannelliPrincipali();
  AggiornaNomiMenu();
}

void DatiSistema1Click() {
  ApriDatiSistemaPrincipale(0);
  // A true result ends the command; the archive menus, save timer, account and colours are updated
  // only after false.
  if (ImpostaVisibilitaAree(false)) return;
  AbilitaMenuArchivi();
  AvviaTimerSalvataggio();
  AggiornaContoAttivo();
  DisponiIntestazioniBarre();
  AggiornaTestiStato();
  AggiornaColoriPrincipale();
}

void DatadiDefault1Click() {
  if (!SceltaDataRiferimento()) return;
  ImpostaDataLavoro();
  AggiornaPannelliPrincipali();
  // Both years are copied from AnnoLavoro, hence after ImpostaDataLavoro.
  AnnoAttivo = AnnoLavoro;
  AnnoDocAttivo = AnnoLavoro;
  ImpostaCaptionMesi();
}

void Documenti1Click() {
  if (!ComandiRiservatiOk) return;
  if (!AmministratoreLogVerificato) {
    if (!ControllaAmministratore()) return;
    // Remembered after the first successful check, so later openings do not ask again while the
    // flag stays true.
    AmministratoreLogVerificato = true;
  }
  VisualizzaRecordDocumenti();
}

void Mettiinpausa1Click() {
  // The menus stay off during the login and come back only if it succeeds; otherwise the window is
  // closed.
  AbilitaMenuPrincipali(false);
  if (LoginConArchivi(true))
    AbilitaMenuPrincipali(true);
  else if (Form1)
    Form1->close();
  AbilitaComandiAnagrafica();
}

void Aggiornamentionline1Click() {
  if (!AggiornamentiOnlineAmmessi()) {
    ApriCollegamento(QUrl(IndirizzoAggiornamenti));
    return;
  }
  // Done before the question, so it happens whatever the answer.
  SaveUltima();
  const bool chiudere =
      Conferma(QStringLiteral("Chiudo il programma per poter effettuare gli aggiornamenti?"));
  // A product named "Abc" would give "aggiornamento_abc3" followed by the extension.
  const QString pacchetto = QStringLiteral("aggiornamento_") + NomeProdotto.toLower() +
                            QLatin1Char('3') + EstensioneAggiornamento();
  const QString indirizzo = IndirizzoAggiornamenti + pacchetto;
  // The updater is called after a no as well, with chiudere false. If it does not start, the
  // package's address is opened instead.
  if (!AvviaAggiornamento(chiudere, CartellaInstallazionePredefinita(), indirizzo, pacchetto))
    ApriCollegamento(QUrl(indirizzo));
  if (!chiudere || !Form1) return;
  // As "Esci senza Backup": no backup at exit; the program is stopping, so the activation
  // and resize handlers do nothing more and no confirmation is asked.
  SalvataggioPeriodicoOk = false;
  ChiusuraForzataOk = true;
  Form1->close();
}

bool LoginConArchivi(bool pausa) {
  const bool entrato = LoginUtente(pausa);
  // Runs after a failed login too, and receives the outcome.
  AggiornaArchiviDopoLogin(entrato);
  return entrato;
}

}  // namespace qo
