// The commands of the main window: every menu item and tool button, triggered through its real
// QAction or clicked, reaches the entry routine of the subsystem that does the work with the
// arguments its command gives, writes its general-log line and runs its refresh. Routines not
// built yet name their call in the line they write; built ones show their window.

#include "shell/main_window_commands.h"
#include "admin/company/company_data_window.h"
#include "admin/data_copy.h"
#include "admin/user_data_window.h"
#include "cashjournal/active_account.h"
#include "document_lines/saving/editing_loop.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_options_window.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/tools/external_programs.h"
#include "foundation/users/users.h"
#include "foundation/windows/help/information_pages.h"
#include "foundation/windows/logs/log_viewer.h"
#include "platform/external_programs.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"
#include "receivables/statements.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/default_archives.h"
#include "registry/tables/file_helpers.h"
#include "registry/windows/record_editor_window.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility.h"
#include "shell/menus.h"
#include "shell/program_data.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QShortcutEvent>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace qo {
namespace {

// What a command refreshes, as the window shows it afterwards.
enum R : unsigned {
  Nessuno = 0,
  NomiMenu = 1u << 0,     // the menu names (AggiornaNomiMenu)
  ContoAttivo = 1u << 1,  // the active account's caption (MostraContoAttivo)
  ComandiMese = 1u << 2,  // the month commands enabled (AbilitaComandiMese)
  Pannelli = 1u << 3,     // AggiornaPannelliPrincipali
  Codici = 1u << 4,       // ImpostaCaptionCodici
  MenuArchivi = 1u << 5,  // AbilitaMenuArchivi
  VociTabelle = 1u << 6,  // ImpostaVociTabelle (AggiornaNomiMenu runs it too)
  ContoEMesi = ContoAttivo | ComandiMese,
  DopoComando = NomiMenu | ContoEMesi | Pannelli,
};

struct RigaComando {
  const char* voce;
  // The routine's call as its placeholder names it, "finestra:" and the window it shows,
  // "domanda:" and the start of the question it asks (answered no), "file:" and the title of
  // the file choice it asks (cancelled), "apri:" and the file, folder or address it opens with
  // the desktop, or "-" for a command whose effect is tested on its own.
  const char* chiamata;
  // The general-log line: "<code> text"; with a leading "?" the line is written only when the
  // record editor saved (its placeholders never do).
  const char* log;
  unsigned aggiorna;
};

// clang-format off
const RigaComando kComandi[] = {
    {"Inserisci2", "finestra:FormInser", "?<068> Inserisci Cliente", R::Nessuno},
    {"Modifica2", "finestra:FormRicer", "?<071> Modifica Cliente", R::Nessuno},
    {"Visualizza8", "finestra:FormRicer", "", R::Nessuno},
    {"Stampa2", "finestra:FormRicer", "", R::Nessuno},
    {"Duplica8", "finestra:FormRicer", "?<071> Duplica Cliente", R::Nessuno},
    {"Cancella6_Cli", "finestra:FormRicer", "?<074> Cancella Cliente", R::Nessuno},
    {"ModificaRapida1_Cli", "finestra:FormRicer", "<002> Modifica Rapida Cliente", R::Nessuno},
    {"SeriediModRapide1_Cli", "finestra:FormRicer", "<002> Modifica Rapida Cliente in Serie", R::Nessuno},
    {"Ordina2", "domanda:Attenzione! In questa fase nessun altro utente", "<005> Ordina Archivio Cliente", R::Nessuno},
    {"Etichette1", "finestra:FormRicer", "", R::Nessuno},
    {"Moduli1", "finestra:FormRicer", "", R::Nessuno},
    {"Email_CliRic", "finestra:FormRicer", "", R::Nessuno},
    {"Lettere1", "finestra:FormRicer", "", R::Nessuno},
    {"Parametri13", "finestra:TFormSysArc", "", R::Nessuno},
    {"Inserisci3", "finestra:FormInser", "?<069> Inserisci Fornitore", R::Nessuno},
    {"Modifica3", "finestra:FormRicer", "?<072> Modifica Fornitore", R::Nessuno},
    {"Visualizza9", "finestra:FormRicer", "", R::Nessuno},
    {"Stampa3", "finestra:FormRicer", "", R::Nessuno},
    {"Duplica9", "finestra:FormRicer", "?<072> Duplica Fornitore", R::Nessuno},
    {"Cancella7_For", "finestra:FormRicer", "?<075> Cancella Fornitore", R::Nessuno},
    {"ModificaRapida2_For", "finestra:FormRicer", "<003> Modifica Rapida Fornitore", R::Nessuno},
    {"SeriediModRapide2_For", "finestra:FormRicer", "<003> Modifica Rapida Fornitore in Serie", R::Nessuno},
    {"Ordina3", "domanda:Attenzione! In questa fase nessun altro utente", "<006> Ordina Archivio Fornitore", R::Nessuno},
    {"Etichette2", "finestra:FormRicer", "", R::Nessuno},
    {"Moduli2", "finestra:FormRicer", "", R::Nessuno},
    {"Email_ForRic", "finestra:FormRicer", "", R::Nessuno},
    {"Lettere2", "finestra:FormRicer", "", R::Nessuno},
    {"Parametri14", "finestra:TFormSysArc", "", R::Nessuno},
    {"Inserisci1", "finestra:FormInser", "?<067> Inserisci Articoli", R::Nessuno},
    {"Modifica1", "finestra:FormRicer", "?<070> Modifica Articoli", R::Nessuno},
    {"Visualizza7", "finestra:FormRicer", "", R::Nessuno},
    {"Stampa1", "finestra:FormRicer", "", R::Nessuno},
    {"Duplica10", "finestra:FormRicer", "?<070> Modifica Duplica", R::Nessuno},
    {"Cancella5_Art", "finestra:FormRicer", "?<073> Cancella Articoli", R::Nessuno},
    {"ModificaRapida3_Art", "finestra:FormRicer", "<001> Modifica Rapida Articoli", R::Nessuno},
    {"SeriediModRapide3_Art", "finestra:FormRicer", "<001> Modifica Rapida Articoli in Serie", R::Nessuno},
    {"Ordina1", "domanda:Attenzione! In questa fase nessun altro utente", "<004> Ordina Archivio Articoli", R::Nessuno},
    {"Etichette3", "finestra:FormRicer", "", R::Nessuno},
    {"Moduli3", "finestra:FormRicer", "", R::Nessuno},
    {"Lettere3", "finestra:FormRicer", "", R::Nessuno},
    {"Parametri15", "finestra:TFormSysArc", "", R::Nessuno},
    {"Apri_p", "file:Archivio da aprire", "<015> Apri Arch. Pers.", R::NomiMenu},
    {"Inserisci_p", "finestra:FormInser", "?<076> Inserisci Arch. Pers.", R::Nessuno},
    {"Modifica_p", "finestra:FormRicer", "?<077> Modifica Arch. Pers.", R::Nessuno},
    {"Visualizza_p", "finestra:FormRicer", "", R::Nessuno},
    {"Stampa_p", "finestra:FormRicer", "", R::Nessuno},
    {"Duplica11", "finestra:FormRicer", "?<077> Duplica Arch. Pers.", R::Nessuno},
    {"Cancella_p", "finestra:FormRicer", "?<078> Cancella Arch. Pers.", R::Nessuno},
    {"ModificaRapida4_p", "finestra:FormRicer", "<013> Modifica Rapida Arch. Pers.", R::Nessuno},
    {"SeriediModRapide4_p", "finestra:FormRicer", "<013> Modifica Rapida Arch. Pers. in Serie", R::Nessuno},
    {"Ordina_p", "domanda:Attenzione! In questa fase nessun altro utente", "<014> Ordina Arch. Pers.", R::Nessuno},
    {"Etichette_p", "finestra:FormRicer", "", R::Nessuno},
    {"Moduli_p", "finestra:FormRicer", "", R::Nessuno},
    {"Email_PrsRic", "finestra:FormRicer", "", R::Nessuno},
    {"LettereDocumenti_p", "finestra:FormRicer", "", R::Nessuno},
    {"Parametri16", "finestra:TFormSysArc", "", R::Nessuno},
    {"EscisenzaBackup1", "-", "", R::Nessuno},
    {"Inserisci_Pre_Vd", "SceltaNumero(4, false)", "", R::DopoComando},
    {"Modifica_Pre_Vd", "SceltaNumero(4, true)", "", R::DopoComando},
    {"Stampa_Pre_Vd", "finestra:FormFattSt", "", R::Nessuno},
    {"Riepilogo_Pre_Vd", "finestra:FormRiepDt", "", R::DopoComando},
    {"CreadocumentoinPDF2", "finestra:FormFattSt", "", R::Nessuno},
    {"Inviadocumentopermail2", "finestra:FormFattSt", "", R::Nessuno},
    {"Esporta1", "finestra:FormFattSt", "", R::Nessuno},
    {"Importa_Prev", "finestra:FormImpDoc", "", R::Nessuno},
    {"Duplica3", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscinegliOrdini1v", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscineiDdT1v", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscinelleFatture1v", "finestra:FormTrasfD", "", R::Nessuno},
    {"Cancella8", "finestra:FormCancDc", "", R::Nessuno},
    {"AggDatiAnalisi1", "finestra:FormCancDc", "", R::Nessuno},
    {"ControllodeiDocumenti3", "finestra:FormCancDc", "", R::Nessuno},
    {"Parametri6", "finestra:TFormSysFat", "", R::Nessuno},
    {"Inserisci_Ord_Vd", "SceltaNumero(3, false)", "", R::DopoComando},
    {"Modifica_Ord_Vd", "SceltaNumero(3, true)", "", R::DopoComando},
    {"Stampa_Ord_Vd", "finestra:FormFattSt", "", R::Nessuno},
    {"Riepilogo_Ord_Vd", "finestra:FormRiepDt", "", R::DopoComando},
    {"CreadocumentoinPDF3", "finestra:FormFattSt", "", R::Nessuno},
    {"Inviadocumentopermail3", "finestra:FormFattSt", "", R::Nessuno},
    {"Esporta2", "finestra:FormFattSt", "", R::Nessuno},
    {"Importa_OrdCl", "finestra:FormImpDoc", "", R::Nessuno},
    {"Duplica4", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscineiDdT2v", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscinelleFatture2v", "finestra:FormTrasfD", "", R::Nessuno},
    {"Cancella13", "finestra:FormCancDc", "", R::Nessuno},
    {"AggiornaDatiAnalisi1", "finestra:FormCancDc", "", R::Nessuno},
    {"ControllodeiDocumenti2", "finestra:FormCancDc", "", R::Nessuno},
    {"Parametri7", "finestra:TFormSysFat", "", R::Nessuno},
    {"Inserisci_Ddt_Vd", "SceltaNumero(2, false)", "", R::DopoComando},
    {"Modifica_Ddt_Vd", "SceltaNumero(2, true)", "", R::DopoComando},
    {"Stampa_Ddt_Vd", "finestra:FormFattSt", "", R::Nessuno},
    {"Riepilogo_Ddt_Vd", "finestra:FormRiepDt", "", R::DopoComando},
    {"CreadocumentoinPDF4", "finestra:FormFattSt", "", R::Nessuno},
    {"Inviadocumentopermail4", "finestra:FormFattSt", "", R::Nessuno},
    {"Esporta3", "finestra:FormFattSt", "", R::Nessuno},
    {"Importa_DdtCl", "finestra:FormImpDoc", "", R::Nessuno},
    {"Duplica1", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscinelleFatture3v", "finestra:FormTrasfD", "", R::Nessuno},
    {"Calcella1", "finestra:FormCancDc", "", R::Nessuno},
    {"AggDatiAnalisi2", "finestra:FormCancDc", "", R::Nessuno},
    {"ControllodeiDocumenti1", "finestra:FormCancDc", "", R::Nessuno},
    {"Parametri8", "finestra:TFormSysFat", "", R::Nessuno},
    {"Inserisci_Fat_Vd", "SceltaNumero(1, false)", "", R::DopoComando},
    {"Modifica_Fat_Vd", "SceltaNumero(1, true)", "", R::DopoComando},
    {"Stampa_Fat_Vd", "finestra:FormFattSt", "", R::ContoEMesi},
    {"Riepilogo_Fat_Vd", "finestra:FormRiepDt", "", R::DopoComando},
    {"CreadocumentoinPDF1", "finestra:FormFattSt", "", R::Nessuno},
    {"Inviadocumentopermail1", "finestra:FormFattSt", "", R::Nessuno},
    {"CreaFilconad1", "finestra:FormFattSt", "", R::Nessuno},
    {"RegistroVendite1", "finestra:FormRiepDt", "", R::DopoComando},
    {"Esporta4", "finestra:FormFattSt", "", R::Nessuno},
    {"Importa_FatCl", "finestra:FormImpDoc", "", R::Nessuno},
    {"Duplica2", "finestra:FormTrasfD", "", R::Nessuno},
    {"Daa1", "finestra:FormCancDc", "", R::Nessuno},
    {"UnsoloDoc1", "finestra:FormFtCanc", "", R::ContoEMesi},
    {"sologliAggiornamenti2", "finestra:FormFtCanc", "", R::ContoEMesi},
    {"AggDatiAnalisi3", "finestra:FormCancDc", "", R::Nessuno},
    {"ControllaDati1", "finestra:FormCancDc", "", R::Nessuno},
    {"Parametri9", "finestra:TFormSysFat", "", R::Nessuno},
    {"Incassi1", "finestra:FormRiepDt", "", R::DopoComando},
    {"Preventivi3", "finestra:FormScNfil", "", R::Nessuno},
    {"Ordini3", "finestra:FormScNfil", "", R::Nessuno},
    {"DdT4", "finestra:FormScNfil", "", R::Nessuno},
    {"Fatture3", "finestra:FormScNfil", "", R::Nessuno},
    {"utti1", "finestra:FormScNfil", "", R::Nessuno},
    {"CambioAnnoContabile1", "finestra:TFormDataOggi", "", R::Nessuno},
    {"CreaDocumentoElettronicoinXml1", "finestra:FormFattSt", "", R::ContoEMesi},
    {"Controllosufatturapagovit1", "apri:https://ivaservizi.agenziaentrate.gov.it/portale/", "", R::Nessuno},
    {"FirmaDigitale1", "finestra:FormRiepDt", "", R::DopoComando},
    {"Inviotramitepec1", "finestra:FormRiepDt", "", R::DopoComando},
    {"ControlloFattureInviateconpec2", "finestra:FormContr_FE", "", R::Nessuno},
    {"InviofilearchivioFEzip2", "finestra:FormRiepDt", "", R::DopoComando},
    {"ContabilizzaFattureElettroniche2", "finestra:FormRiepDt", "", R::DopoComando},
    {"InviaFatturealCommercialista3", "finestra:FormRiepDt", "", R::DopoComando},
    {"VisualizzatoreFattureElettroniche1", "apri:@VisFE", "", R::Nessuno},
    {"Importa_FatPA_Vend", "finestra:FormImpDoc", "", R::Nessuno},
    {"Scaricadatidallapec2", "finestra:FormRiepDt", "", R::DopoComando},
    {"RiepilogoconDatiSdI1", "finestra:FormRiepDt", "", R::DopoComando},
    {"Archiviazione1", "finestra:FormRiepDt", "", R::DopoComando},
    {"ConservazioneFatturePA1", "finestra:FormShaXml", "", R::Nessuno},
    {"ApriCartella2", "apri:@DirFattureElettroniche", "", R::Nessuno},
    {"CreailFormatoElettronicoxml1", "finestra:FormFattSt", "", R::ContoEMesi},
    {"Controllosufatturapagovit2", "apri:https://ivaservizi.agenziaentrate.gov.it/portale/", "", R::Nessuno},
    {"FirmaDigitale2", "finestra:FormRiepDt", "", R::DopoComando},
    {"Inviotramitepec2", "finestra:FormRiepDt", "", R::DopoComando},
    {"ControlloFattureInviateconpec1", "finestra:FormContr_FE", "", R::Nessuno},
    {"InviofilearchivioFEzip1", "finestra:FormRiepDt", "", R::DopoComando},
    {"ContabilizzaFattureElettroniche1", "finestra:FormRiepDt", "", R::DopoComando},
    {"InviaFatturealCommercialista1", "finestra:FormRiepDt", "", R::DopoComando},
    {"VisualizzatoreFattureElettroniche3", "apri:@VisFE", "", R::Nessuno},
    {"ImportaFatturaElettronica3_Vend", "finestra:FormImpDoc", "", R::Nessuno},
    {"Scaricadatidallapec1", "finestra:FormRiepDt", "", R::DopoComando},
    {"RiepilogoconDatiSdI3", "finestra:FormRiepDt", "", R::DopoComando},
    {"Archiviazione2", "finestra:FormRiepDt", "", R::DopoComando},
    {"Conservazione1", "finestra:FormShaXml", "", R::Nessuno},
    {"ApriCartella3", "apri:@DirFattureElettroniche", "", R::Nessuno},
    {"Inserisci_Ord_Ac", "SceltaNumero(7, false)", "", R::DopoComando},
    {"Modifica_Ord_Ac", "SceltaNumero(7, true)", "", R::DopoComando},
    {"Stampa_Ord_Ac", "finestra:FormFattSt", "", R::Nessuno},
    {"Riepilogo_Ord_Ac", "finestra:FormRiepDt", "", R::DopoComando},
    {"Esporta5", "finestra:FormFattSt", "", R::Nessuno},
    {"Importa_OrdFo", "finestra:FormImpDoc", "", R::Nessuno},
    {"Duplica7", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscineiDdT2a", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscinelleFatture2a", "finestra:FormTrasfD", "", R::Nessuno},
    {"Cancella12", "finestra:FormCancDc", "", R::Nessuno},
    {"AggiornaDati1", "finestra:FormCancDc", "", R::Nessuno},
    {"ControllodeiDocumenti4", "finestra:FormCancDc", "", R::Nessuno},
    {"Parametri10", "finestra:TFormSysFat", "", R::Nessuno},
    {"Inserisci_Ddt_Ac", "SceltaNumero(6, false)", "", R::DopoComando},
    {"Modifica_Ddt_Ac", "SceltaNumero(6, true)", "", R::DopoComando},
    {"Stampa_Ddt_Ac", "finestra:FormFattSt", "", R::Nessuno},
    {"Riepilogo_Ddt_Ac", "finestra:FormRiepDt", "", R::DopoComando},
    {"Esporta6", "finestra:FormFattSt", "", R::Nessuno},
    {"Importa_DdtFo", "finestra:FormImpDoc", "", R::Nessuno},
    {"Duplica5", "finestra:FormTrasfD", "", R::Nessuno},
    {"TrasferiscinelleFatture3a", "finestra:FormTrasfD", "", R::Nessuno},
    {"soloiDocumenti3", "finestra:FormCancDc", "", R::Nessuno},
    {"DocumentieAggiornamenti2", "finestra:FormDdtCan", "", R::Nessuno},
    {"sologliAggiornamenti4", "finestra:FormDdtCan", "", R::Nessuno},
    {"AggiornaDati2", "finestra:FormCancDc", "", R::Nessuno},
    {"ControllodeiDocumenti5", "finestra:FormCancDc", "", R::Nessuno},
    {"Parametri11", "finestra:TFormSysFat", "", R::Nessuno},
    {"Inserisci_Fat_Ac", "SceltaNumero(5, false)", "", R::DopoComando},
    {"Modifica_Fat_Ac", "SceltaNumero(5, true)", "", R::DopoComando},
    {"Stampa_Fat_Ac", "finestra:FormFattSt", "", R::ContoEMesi},
    {"Riepilogo_Fat_Ac", "finestra:FormRiepDt", "", R::DopoComando},
    {"ImportaFatturaElettronica1_Acqu", "finestra:FormImpDoc", "", R::Nessuno},
    {"RegistroAcquisti1", "finestra:FormRiepDt", "", R::DopoComando},
    {"Esporta7", "finestra:FormFattSt", "", R::Nessuno},
    {"Importa_FatFo", "finestra:FormImpDoc", "", R::Nessuno},
    {"Duplica6", "finestra:FormTrasfD", "", R::Nessuno},
    {"soloiDocumenti1", "finestra:FormCancDc", "", R::Nessuno},
    {"ancheAggiornamenti1", "finestra:FormFtCanc", "", R::ContoEMesi},
    {"sologliAggiornamenti1", "finestra:FormFtCanc", "", R::ContoEMesi},
    {"AggiornaDati3", "finestra:FormCancDc", "", R::Nessuno},
    {"ControllodeiDocumenti6", "finestra:FormCancDc", "", R::Nessuno},
    {"Parametri12", "finestra:TFormSysFat", "", R::Nessuno},
    {"Pagamento1", "finestra:FormRiepDt", "", R::DopoComando},
    {"CambioAnnoContabile2", "finestra:TFormDataOggi", "", R::Nessuno},
    {"InviaFatturealCommercialista4", "finestra:FormRiepDt", "", R::DopoComando},
    {"CreafilearchivioFEzip1", "finestra:FormRiepDt", "", R::DopoComando},
    {"VisualizzatoreFattureElettroniche2", "apri:@VisFE", "", R::Nessuno},
    {"ScaricadallapecleFERicevute2", "finestra:TFormDtPecSdi", "", R::Nessuno},
    {"RiepilogoconDatiSdI2", "finestra:FormRiepDt", "", R::DopoComando},
    {"Archiviazione3", "finestra:FormRiepDt", "", R::DopoComando},
    {"Conservazione2", "finestra:FormShaXml", "", R::Nessuno},
    {"ApriCartella4", "apri:@DirFattureElettroniche", "", R::Nessuno},
    {"InviaFatturealCommercialista2", "finestra:FormRiepDt", "", R::DopoComando},
    {"CreafilearchivioFEzip2", "finestra:FormRiepDt", "", R::DopoComando},
    {"VisualizzatoreFattureElettroniche4", "apri:@VisFE", "", R::Nessuno},
    {"ImportaFatturaElettronica2_Acqu", "finestra:FormImpDoc", "", R::Nessuno},
    {"ScaricadallapecleFERicevute1", "finestra:TFormDtPecSdi", "", R::Nessuno},
    {"RiepilogoconDatiSdI4", "finestra:FormRiepDt", "", R::DopoComando},
    {"Archiviazione4", "finestra:FormRiepDt", "", R::DopoComando},
    {"Conservazione3", "finestra:FormShaXml", "", R::Nessuno},
    {"ApriCartella5", "apri:@DirFattureElettroniche", "", R::Nessuno},
    {"Modifica4", "finestra:FormRicer", "", R::Nessuno},
    {"Visualizza4", "finestra:FormRicer", "", R::Nessuno},
    {"Stampa7", "finestra:FormRicer", "", R::Nessuno},
    {"StampainPdf1", "finestra:FormRicer", "", R::Nessuno},
    {"Riepilogo4", "finestra:FormRicer", "", R::Nessuno},
    {"Incasso1", "finestra:FormRicer", "", R::Pannelli},
    {"AggiornaFatturatoMedio1", "finestra:FormRicer", "", R::Nessuno},
    {"Cancella10", "finestra:FormRicer", "", R::Nessuno},
    {"RiscriviOttimizza1", "domanda:ATTENZIONE! Confermi riscrittura archivio?", "", R::Nessuno},
    {"Modifica5", "finestra:FormRicer", "", R::Nessuno},
    {"Visualizza5", "finestra:FormRicer", "", R::Nessuno},
    {"Stampa8", "finestra:FormRicer", "", R::Nessuno},
    {"StampainPdf2", "finestra:FormRicer", "", R::Nessuno},
    {"Riepilogo5", "finestra:FormRicer", "", R::Nessuno},
    {"Pagamento2", "finestra:FormRicer", "", R::Pannelli},
    {"AggiornaFatturatoMedio2", "finestra:FormRicer", "", R::Nessuno},
    {"Cancella11", "finestra:FormRicer", "", R::Nessuno},
    {"RiscriviOttimizza2", "domanda:ATTENZIONE! Confermi riscrittura archivio?", "", R::Nessuno},
    {"VisualizzaPN1", "finestra:FormPnotaM", "", R::Nessuno},
    {"AnalisiPNota1", "finestra:TFormPnMric", "", R::Nessuno},
    {"Grafici2", "finestra:FormvStatis", "", R::Nessuno},
    {"CaricaMovimenti1", "finestra:TFormCarPro", "", R::Nessuno},
    {"ScaricaMovimenti1", "finestra:TFormVenDet", "", R::Nessuno},
    {"VenditaalDettaglio1", "finestra:TFormVenDet", "", R::Nessuno},
    {"ListinoPersonalizzato1", "finestra:FormRicer", "", R::Nessuno},
    {"StampaClienticonListinoP1", "finestra:FormRicer", "", R::Nessuno},
    {"PrezzodiListino1", "finestra:TFormPnMLis", "", R::Nessuno},
    {"MediadelleVendite1", "finestra:TFormPnMAgg", "", R::Nessuno},
    {"ListinoPersonalizzato2", "finestra:TFormRsLiPe", "", R::Nessuno},
    {"RiscriviCancella1", "finestra:FormCanPnM", "", R::Nessuno},
    {"CancellaPrimaNota1", "finestra:FormCanPnM", "", R::Nessuno},
    {"N11", "finestra:TFormpScCont", "", R::ContoAttivo|R::ComandiMese},
    {"ScegliConto1", "finestra:TFormpScCont", "", R::ContoAttivo|R::ComandiMese},
    {"ApriScheda1", "finestra:TFormpScSche", "", R::Nessuno},
    {"SN011", "finestra:TFormpScheda", "", R::Nessuno},
    {"SN021", "finestra:TFormpScheda", "", R::Nessuno},
    {"Sn031", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN011", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN021", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN031", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN041", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN051", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN061", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN071", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN081", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN091", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN101", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN111", "finestra:TFormpScheda", "", R::Nessuno},
    {"PN121", "finestra:TFormpScheda", "", R::Nessuno},
    {"Meseprec1", "-", "", R::Nessuno},
    {"Meseatt1", "-", "", R::Nessuno},
    {"RegMultipla1", "finestra:FormRegMultipla", "", R::ComandiMese},
    {"Bilancio1", "finestra:TFormpBilanc", "", R::Nessuno},
    {"Grafici1", "finestra:TFormpStat", "", R::Nessuno},
    {"Ricerca1", "finestra:TFormpRicerc", "", R::Nessuno},
    {"SaldiMensili1", "finestra:TFormpSalMen", "", R::ContoAttivo},
    {"SaldiTotali1", "finestra:TFormpSalTot", "", R::Nessuno},
    {"PrimaNota1", "finestra:TFormPrNota", "", R::Nessuno},
    {"RegistrieLiquidazioneIVA1", "finestra:FormRegIVA", "", R::Nessuno},
    {"Conti1", "finestra:TFormpConti", "", R::Nessuno},
    {"CodiciMovimento1", "finestra:TFormpCodMov", "", R::Nessuno},
    {"Modcodicidaa1", "finestra:TFormpModDaa", "", R::Nessuno},
    {"Cancella15", "finestra:TFormpModDaa", "", R::Nessuno},
    {"s011", "finestra:TFormpScheda", "", R::Nessuno},
    {"s021", "finestra:TFormpScheda", "", R::Nessuno},
    {"s031", "finestra:TFormpScheda", "", R::Nessuno},
    {"p011", "finestra:TFormpScheda", "", R::Nessuno},
    {"p021", "finestra:TFormpScheda", "", R::Nessuno},
    {"p031", "finestra:TFormpScheda", "", R::Nessuno},
    {"p041", "finestra:TFormpScheda", "", R::Nessuno},
    {"p051", "finestra:TFormpScheda", "", R::Nessuno},
    {"p061", "finestra:TFormpScheda", "", R::Nessuno},
    {"p071", "finestra:TFormpScheda", "", R::Nessuno},
    {"p081", "finestra:TFormpScheda", "", R::Nessuno},
    {"p091", "finestra:TFormpScheda", "", R::Nessuno},
    {"p101", "finestra:TFormpScheda", "", R::Nessuno},
    {"p111", "finestra:TFormpScheda", "", R::Nessuno},
    {"p121", "finestra:TFormpScheda", "", R::Nessuno},
    {"Modifica6", "finestra:TFormScScad", "", R::Nessuno},
    {"Visualizza6", "finestra:TFormScScad", "", R::Nessuno},
    {"Riepilogo1", "finestra:TFormRpScad", "", R::Nessuno},
    {"ScadOdierne1", "messaggio:Non vi sono scadenze", "", R::Nessuno},
    {"ScadSettimana1", "messaggio:Non vi sono scadenze", "", R::Nessuno},
    {"ScMese1", "messaggio:Non vi sono scadenze", "", R::Nessuno},
    {"Scadenze2", "messaggio:Non vi sono scadenze", "", R::Nessuno},
    {"ScadClienti1", "finestra:FormRicer", "", R::Nessuno},
    {"ScadFornitori1", "finestra:FormRicer", "", R::Nessuno},
    {"ScadArticoli1", "finestra:FormRicer", "", R::Nessuno},
    {"ScadPersonal1", "messaggio:Campo Scadenze non trovato", "", R::Nessuno},
    {"Scadenzari1", "finestra:TFormCdScad", "", R::Nessuno},
    {"Cancella4", "finestra:TFormScScad", "", R::Nessuno},
    {"AnalisiPrimaNota1", "finestra:TFormpStat", "", R::Nessuno},
    {"Magazzino2", "finestra:FormvStatis", "", R::Nessuno},
    {"Fatturato1", "finestra:TFormvStatisFatt", "", R::Nessuno},
    {"Clienti5", "finestra:FormRicer", "", R::Nessuno},
    {"Fornitori5", "finestra:FormRicer", "", R::Nessuno},
    {"Articoli4", "finestra:FormRicer", "", R::Nessuno},
    {"Analisi_p", "finestra:FormRicer", "", R::Nessuno},
    {"VariazioneVenduto1", "finestra:FormvRpVend", "", R::Nessuno},
    {"VariazioneFatturato1", "finestra:TFormvRpFatt", "", R::Nessuno},
    {"RiepilogoMensile1", "finestra:FormRicer", "", R::Nessuno},
    {"Confrontofra2annualit1", "finestra:FormvRp2anni", "", R::Nessuno},
    {"ConfrontofraNannualit1", "finestra:FormvRp2anni", "", R::Nessuno},
    {"MappaClienti1", "finestra:FormRicer", "", R::Nessuno},
    {"MappaFornitori1", "finestra:FormRicer", "", R::Nessuno},
    {"MappaPers1", "finestra:FormRicer", "", R::Nessuno},
    {"CodCli11", "finestra:TFormCateg", "", R::Codici},
    {"CodCli21", "finestra:TFormCateg", "", R::Codici},
    {"CodCli31", "finestra:TFormCateg", "", R::Codici},
    {"TipoProd1", "finestra:TFormCateg", "", R::Codici},
    {"CodProd11", "finestra:TFormCateg", "", R::Codici},
    {"CodProd21", "finestra:TFormCateg", "", R::Codici},
    {"CodProd31", "finestra:TFormCateg", "", R::Codici},
    {"Calcolatrice1", "finestra:TFormCalc", "", R::Nessuno},
    {"Dati2", "finestra:TFormArchDt", "", R::Nessuno},
    {"Attiva1", "finestra:TFormArcAtt", "", R::Nessuno},
    {"Sposta2", "finestra:TFormArchst", "", R::Nessuno},
    {"NomiCampi1", "finestra:TFormArchNm", "", R::NomiMenu|R::VociTabelle},
    {"Cancella2", "finestra:TFormArchst", "", R::NomiMenu},
    {"Aggiungi2", "finestra:TFormArchst", "", R::NomiMenu},
    {"Rinomina1", "finestra:TFormArchDt", "", R::Nessuno},
    {"Lunghezza2", "finestra:TFormArchst", "", R::Nessuno},
    {"Importa1", "finestra:FormImpTxt", "", R::Nessuno},
    {"Aggiorna1", "finestra:FormRicer", "", R::Nessuno},
    {"Parametri2", "finestra:TFormSysArc", "", R::Nessuno},
    {"Dati3", "finestra:TFormArchDt", "", R::Nessuno},
    {"Attiva2", "finestra:TFormArcAtt", "", R::Nessuno},
    {"Sposta3", "finestra:TFormArchst", "", R::Nessuno},
    {"NomiCampi2", "finestra:TFormArchNm", "", R::NomiMenu|R::VociTabelle},
    {"Cancella3", "finestra:TFormArchst", "", R::NomiMenu},
    {"Aggiungi3", "finestra:TFormArchst", "", R::NomiMenu},
    {"Rinomina2", "finestra:TFormArchDt", "", R::Nessuno},
    {"Lunghezza3", "finestra:TFormArchst", "", R::Nessuno},
    {"Importa2", "finestra:FormImpTxt", "", R::Nessuno},
    {"Aggiorna2", "finestra:FormRicer", "", R::Nessuno},
    {"Parametri3", "finestra:TFormSysArc", "", R::Nessuno},
    {"Dati1", "finestra:TFormArchDt", "", R::Nessuno},
    {"Attiva3", "finestra:TFormArcAtt", "", R::Nessuno},
    {"Sposta1", "finestra:TFormArchst", "", R::Nessuno},
    {"Nomi1", "finestra:TFormArchNm", "", R::VociTabelle},
    {"Cancella1", "finestra:TFormArchst", "", R::Nessuno},
    {"Aggiungi1", "finestra:TFormArchst", "", R::Nessuno},
    {"Rinomina3", "finestra:TFormArchDt", "", R::Nessuno},
    {"Lunghezza1", "finestra:TFormArchst", "", R::Nessuno},
    {"Importa3", "finestra:FormImpTxt", "", R::Nessuno},
    {"Aggiorna3", "finestra:FormRicer", "", R::Nessuno},
    {"Parametri4", "finestra:TFormSysArc", "", R::Nessuno},
    {"Apri_pp", "file:Archivio da aprire", "<015> Apri Arch. Pers.", R::NomiMenu},
    {"Dati_pp", "finestra:TFormArchDt", "", R::Nessuno},
    {"Attiva_pp", "finestra:TFormArcAtt", "", R::Nessuno},
    {"Sposta_pp", "finestra:TFormArchst", "", R::Nessuno},
    {"Assegna_pp", "finestra:TFormArchNm", "", R::NomiMenu},
    {"Cancella_pp", "finestra:TFormArchst", "", R::NomiMenu},
    {"Aggiungi_pp", "finestra:TFormArchst", "", R::NomiMenu},
    {"Rinomina4", "finestra:TFormArchDt", "", R::Nessuno},
    {"Lunghezza_pp", "finestra:TFormArchst", "", R::Nessuno},
    {"Importa_pp", "finestra:FormImpTxt", "", R::Nessuno},
    {"Aggiorna_pp", "finestra:FormRicer", "", R::Nessuno},
    {"Parametri5", "finestra:TFormSysArc", "", R::Nessuno},
    {"CreaNuovo_pp", "finestra:TFormCreaArch", "", R::Nessuno},
    {"Rinomina_pp", "finestra:TFormDuplicaArch", "", R::Nessuno},
    {"Duplica_pp", "finestra:TFormDuplicaArch", "", R::Nessuno},
    {"CopiaElementi_pp", "finestra:FormRicer", "", R::Nessuno},
    {"CancellaArchivio1", "file:Archivio da Cancellare", "", R::NomiMenu},
    {"Clienti_Save", "domanda:Riscrivo l’archivio ", "", R::Nessuno},
    {"Fornitori_Save", "domanda:Riscrivo l’archivio ", "", R::Nessuno},
    {"Articoli_Save", "domanda:Riscrivo l’archivio ", "", R::Nessuno},
    {"Personale_Save", "domanda:Riscrivo l’archivio ", "", R::Nessuno},
    {"Tab_Scadenze_Cl", "finestra:TFormTab_D_M", "", R::Nessuno},
    {"Tab_Listino_Cl", "finestra:FormTabell", "", R::Nessuno},
    {"Tab_CondizionidiPagamento_Cl", "finestra:TFormTab_D_M", "", R::Nessuno},
    {"Tab_Sconti_Cl", "finestra:FormTabell", "", R::Nessuno},
    {"Tab_TipidiIncassi", "finestra:TFormTabInP", "", R::Nessuno},
    {"Tab_CodCli1t1", "finestra:TFormCateg", "", R::Codici},
    {"Tab_CodCli2t1", "finestra:TFormCateg", "", R::Codici},
    {"Tab_CodCli3t1", "finestra:TFormCateg", "", R::Codici},
    {"Tab_Scegli_Cl", "finestra:TFormArchst", "", R::Nessuno},
    {"Tab_Scadenze_Fo", "finestra:TFormTab_D_M", "", R::Nessuno},
    {"Tab_Listino_Fo", "finestra:FormTabell", "", R::Nessuno},
    {"Tab_CondizionidiPagamento_Fo", "finestra:TFormTab_D_M", "", R::Nessuno},
    {"Tab_Sconti_Fo", "finestra:FormTabell", "", R::Nessuno},
    {"Tab_TipidiPagamenti", "finestra:TFormTabInP", "", R::Nessuno},
    {"Tab_Scegli_Fo", "finestra:TFormArchst", "", R::Nessuno},
    {"Tab_AliquoteIVA", "finestra:FormTabell", "", R::Nessuno},
    {"Tab_ScontisulleVendite", "finestra:FormTabell", "", R::Nessuno},
    {"Tab_Scegli_Art", "finestra:TFormArchst", "", R::Nessuno},
    {"Preventivi2v", "finestra:TFormBolFat", "", R::Nessuno},
    {"Ordini2v", "finestra:TFormBolFat", "", R::Nessuno},
    {"Ddt2v", "finestra:TFormBolFat", "", R::Nessuno},
    {"Fatture2v", "finestra:TFormBolFat", "", R::Nessuno},
    {"Ordini2a", "finestra:TFormBolFat", "", R::Nessuno},
    {"Ddt2a", "finestra:TFormBolFat", "", R::Nessuno},
    {"Fatture2a", "finestra:TFormBolFat", "", R::Nessuno},
    {"Clienti3", "finestra:TFormSysArc", "", R::Nessuno},
    {"Fornitori3", "finestra:TFormSysArc", "", R::Nessuno},
    {"Articoli3", "finestra:TFormSysArc", "", R::Nessuno},
    {"Parametri_pp", "finestra:TFormSysArc", "", R::Nessuno},
    {"DatiSistema2", "domanda:Confermi l’importazione dei Dati di Sistema", "", R::Nessuno},
    {"ParametriProgramma1", "domanda:Confermi l’importazione dei Parametri", "", R::Pannelli},
    {"Mail1", "finestra:TFormEmail", "", R::Nessuno},
    {"Pec1", "finestra:TFormEmail", "", R::MenuArchivi},
    {"Pec21", "finestra:TFormEmail", "", R::MenuArchivi},
    {"Ordine1", "finestra:TFormLegPfc", "", R::Nessuno},
    {"DdT1", "finestra:TFormLegPfc", "", R::Nessuno},
    {"Fatture1", "finestra:TFormLegPfc", "", R::Nessuno},
    {"DatiEuritmoEDI1", "finestra:TFormExpEDI", "", R::Nessuno},
    {"DatadiDefault1", "finestra:TFormDataOggi", "", R::Nessuno},
    {"DatiSistema1", "finestra:TFormDatSys", "", R::NomiMenu|R::ContoAttivo|R::Pannelli|R::MenuArchivi},
    {"RicercaParametro1", "finestra:TFormRicParam", "", R::Nessuno},
    {"DatiUtente1", "finestra:TFormSysAzi", "", R::Nessuno},
    {"SelezionaAzienda1", "-", "", R::Nessuno},
    {"Calcolatrice2", "finestra:TFormCalc", "", R::Nessuno},
    {"Wordinterno1", "finestra:EditorMainForm", "", R::Nessuno},
    {"Anagrafica2", "-", "", R::Nessuno},
    {"VenditeAcquisti1", "-", "", R::Nessuno},
    {"EstrattiConto1", "-", "", R::Nessuno},
    {"QuantitAttuale2", "-", "", R::Nessuno},
    {"Magazzino3", "-", "", R::Nessuno},
    {"SchedediProduzione2", "finestra:FormAgg", "", R::Nessuno},
    {"PrimaNota2", "-", "", R::Nessuno},
    {"Scadenze3", "-", "", R::Nessuno},
    {"Documenti1", "-", "", R::Nessuno},
    {"Annoincorso1", "-", "", R::Nessuno},
    {"EsportazioneDati1", "-", "", R::Nessuno},
    {"ListaErrori1", "finestra:TFormVisLog", "", R::Nessuno},
    {"ListacompletaErrorieDomande1", "finestra:TFormVisLog", "", R::Nessuno},
    {"ControlloAccessi1", "-", "", R::Nessuno},
    {"SalvataggioPeriodico1", "finestra:TFormSavPer", "", R::Nessuno},
    {"CopiaDatixPalmare1", "finestra:TFormCpxPer", "", R::Nessuno},
    {"EsportazioneEcommerce1", "finestra:TFormE_Comm", "", R::Nessuno},
    {"SbloccaArchivi1", "-", "", R::Nessuno},
    {"ControlloDatiAnagrafica1", "finestra:TFormCntArc", "", R::Nessuno},
    {"RipristinaArchiviSalvati1", "domanda:Attenzione! Il ripristino degli archivi", "", R::Nessuno},
    {"ImportadaBollaquint1", "domanda:Attenzione! Il ripristino degli archivi", "", R::Nessuno},
    {"ImportadaLurex1", "domanda:Attenzione! Il ripristino degli archivi", "", R::Nessuno},
    {"ImportadaQOR1", "domanda:Attenzione! Il ripristino degli archivi", "", R::Nessuno},
    {"rasformadatiVersionePrecedente1", "-", "", R::Nessuno},
    {"ConvertiDatidaVersione21", "domanda:Confermi la trasformazione dei dati", "", R::Nessuno},
    {"CaricaDaticreatiinoffline1", "-", "", R::Nessuno},
    {"RiconvertisologliEstrattiContoperlaversione31", "domanda:Confermi la conversione degli", "", R::Nessuno},
    {"ConfigurazioneInizialedelProgramma1", "-", "", R::Nessuno},
    {"Mettiinpausa1", "-", "", R::Nessuno},
    {"Livellosuperiore1", "apri:@Superiore", "", R::Nessuno},
    {"Programma1", "apri:@DirProgramma", "", R::Nessuno},
    {"ApriCartellaDati1", "apri:@DirArchivi", "", R::Nessuno},
    {"ApriCartellaPdf1", "apri:@DirScambio", "", R::Nessuno},
    {"FatturePA1", "apri:@DirFattureElettroniche", "", R::Nessuno},
    {"AvviasoftwareperTeleassistenza1", "apri:https://www.example.com/quillbright/teleassistenza/", "", R::Nessuno},
    {"Versione1", "finestra:TAboutBox", "", R::Nessuno},
    {"VerificasecisonoAggiornamenti1", "finestra:TFormTestAgg", "", R::Nessuno},
    {"Aggiornamentionline1", "-", "", R::Nessuno},
    {"Aggiornamenti1", "finestra:TFormVisMan", "", R::Nessuno},
    {"AssistenzaTelefonica1", "-", "", R::Nessuno},
    {"InvioDatiinAssistenza1", "finestra:TFormInvDat", "", R::Nessuno},
    {"ComerendereportableilProgramma1", "-", "", R::Nessuno},
    {"ComedisinstallareilProgramma1", "-", "", R::Nessuno},
    {"erminidiLicenza1", "-", "", R::Nessuno},
    {"Manuale1", "finestra:TFormHelp", "", R::Nessuno},
    {"ManualeinPDF1", "apri:@ManualePdf", "", R::Nessuno},
    {"FatturaNormale1", "apri:@FatturaPA0", "", R::Nessuno},
    {"FatturaSemplificata1", "apri:@FatturaPA1", "", R::Nessuno},
    {"Caratteristichedelprogramma1", "apri:@Caratteristiche", "", R::Nessuno},
    {"VideoCorsisuYouTube1", "-", "", R::Nessuno},
    {"eleassistenza2", "apri:https://www.example.com/quillbright/teleassistenza/", "", R::Nessuno},
    {"Informazioni1", "-", "", R::Nessuno},
    {"PrenotazionidelMese1", "finestra:FormParPren", "", R::Nessuno},
    {"PrenotazionidelGiorno1", "finestra:FormParPren", "", R::Nessuno},
    {"Parametri3app", "finestra:FormParPren", "", R::Nessuno},
    {"Incassi2v", "-", "", R::Nessuno},
    {"Preventivi3v", "-", "", R::Nessuno},
    {"Ordini3v", "-", "", R::Nessuno},
    {"DdT4v", "-", "", R::Nessuno},
    {"Fatture3v", "-", "", R::Nessuno},
    {"Pagamento3a", "-", "", R::Nessuno},
    {"Ordini4a", "-", "", R::Nessuno},
    {"DdT5a", "-", "", R::Nessuno},
    {"Fatture4a", "-", "", R::Nessuno},
    {"Codiciscadenze1", "finestra:TFormCreaSc", "", R::Nessuno},
    {"Annoprecedente1", "-", "", R::Nessuno},
    {"ProgrammaperAssistenzaremota1", "-", "", R::Nessuno},
};
// clang-format on

// The folders and files of the test's program folder that a call names, written in the table
// as "@" and a name.
QString ConValori(QString chiamata) {
  const std::pair<const char*, QString> valori[] = {
      {"@PDF", DirPdf},
      {"@Superiore", CartellaSuperiore(DirProgramma)},
      {"@DirFattureElettroniche", DirFattureElettroniche},
      {"@DirProgramma", DirProgramma},
      {"@DirArchivi", DirArchivi},
      {"@DirScambio", DirScambio},
      {"@VisFE", PercorsoVisualizzatoreFE()},
      {"@ManualePdf", PercorsoManualePdf()},
      {"@FatturaPA0", PercorsoHelpP(NomePdfFormatoFattura(false))},
      {"@FatturaPA1", PercorsoHelpP(NomePdfFormatoFattura(true))},
      {"@Caratteristiche", PercorsoCaratteristiche()},
  };
  for (const auto& [segno, valore] : valori) chiamata.replace(QLatin1String(segno), valore);
  return chiamata;
}

class ComandiFinestra : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ScelteBarreSN.clear();
    ScelteTrasferimentiSN.clear();
    MultiCaricatoOk = true;
    ModoRete = false;
    PostazioneServer = false;
    NumPostazioni = 1;
    ComandiRiservatiOk = false;
    for (bool& v : MenuAreaVisibileOk) v = true;
    DirArchivi = DirProgramma + QStringLiteral("/Dati/Archivi");
    DirPdf = DirProgramma + QStringLiteral("/Pdf");
    CreaRecArchivio(ArchivioClienti, AClienti7, NomeArchivioClienti);
    CreaRecArchivio(ArchivioFornitori, AFornitori7, NomeArchivioFornitori);
    CreaRecArchivio(ArchivioArticoli, AArticoli78, NomeArchivioArticoli);
    CreaRecArchivio(ArchivioContatti, APersonale78, NomeArchivioContattiPredefinito);
    // The registries' files on disk: the document commands and those of the tables and
    // categories open them.
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ASSERT_TRUE(CreaArchiviPredefiniti());
    // Loaded as the program loads them at start: the record editor and the search window work
    // on the loaded lists.
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78, APersonale78})
      ASSERT_TRUE(ControllaArchivioEsiste(tipo));
    platform::ImpostaRegistroNonCostruiti([this](const QString& riga) { righe_ << riga; });
    // What the desktop would open is written down instead.
    platform::ImpostaApriConProgrammaAssociato([this](const QUrl& indirizzo) {
      righe_ << QStringLiteral("apri:") +
                    (indirizzo.isLocalFile() ? indirizzo.toLocalFile() : indirizzo.toString());
      return true;
    });
    // The document commands start the editing loop: its number chooser records the type and
    // whether an existing document is asked for, and ends the loop.
    FinestreEditor().SceltaNumero = [this](bool modifica, bool, bool, const QString&, int) {
      righe_ << QStringLiteral("SceltaNumero(%1, %2)")
                    .arg(TipoDocAttivo)
                    .arg(modifica ? QStringLiteral("true") : QStringLiteral("false"));
      return false;
    };
    finestra_ = std::make_unique<TForm1>();
    AggiornaNomiMenu();
  }
  void TearDown() override {
    platform::ImpostaRegistroNonCostruiti({});
    finestra_.reset();
    for (RecArchivio** a :
         {&ArchivioClienti, &ArchivioFornitori, &ArchivioArticoli, &ArchivioContatti})
      LiberaRecArchivio(*a);
    AmbienteTest::TearDown();
  }

  TForm1& f() { return *finestra_; }
  QAction* A(const char* nome) { return f().Voce(QString::fromLatin1(nome)); }
  QToolButton* B(const char* nome) { return f().Pulsante(QString::fromLatin1(nome)); }

  // Starts a new capture of the routines reached (the lines are written once per text).
  void NuovaCattura() {
    righe_.clear();
    platform::ImpostaRegistroNonCostruiti([this](const QString& riga) { righe_ << riga; });
  }
  bool Raggiunta(const QString& chiamata) const {
    const QString atteso =
        QStringLiteral("Non ancora costruito: ") + chiamata + QStringLiteral(" (");
    for (const QString& r : righe_)
      if (r.startsWith(atteso) || r == chiamata) return true;
    return false;
  }

  // Marks what each refresh routine puts right, so that afterwards the marks it cleared say
  // which of them ran.
  void PreparaSegni() {
    DesContoAttivo = QStringLiteral("Cassa sede");
    TastoRegMovimentoMenuOk = false;
    A("Preventivi1v")->setText(QStringLiteral("#"));
    A("N11")->setText(QStringLiteral("#"));
    B("ToolButton3")->setEnabled(false);
    B("ToolButton107")->setVisible(true);
    f().ContatoreCategorieVisto = -99;
    A("SbloccaArchivi1")->setVisible(true);
    A("Tab_Scadenze_Cl")->setVisible(false);  // ImpostaVociTabelle always shows it
  }
  unsigned SegniCambiati() {
    unsigned r = Nessuno;
    if (A("Preventivi1v")->text() != QLatin1String("#")) r |= NomiMenu;
    if (A("N11")->text() != QLatin1String("#")) r |= ContoAttivo;
    if (B("ToolButton3")->isEnabled()) r |= ComandiMese;
    if (B("ToolButton107")->isHidden()) r |= Pannelli;
    if (f().ContatoreCategorieVisto != -99) r |= Codici;
    if (A("SbloccaArchivi1")->isVisible() == false) r |= MenuArchivi;
    if (A("Tab_Scadenze_Cl")->isVisible()) r |= VociTabelle;
    return r;
  }

  // Runs the row's command through trigger (a menu item) or click (a tool button) and checks
  // the routine reached, the log line and the refresh.
  void Verifica(const RigaComando& r, const std::function<void()>& esegui) {
    const QString chiamata = ConValori(QString::fromUtf8(r.chiamata));
    if (chiamata == QLatin1String("-")) return;
    NuovaCattura();
    ImpostaBufferLog(LogGenerale, QString());
    PreparaSegni();
    bool finestraMostrata = false;
    const bool finestra = chiamata.startsWith(QLatin1String("finestra:"));
    if (finestra)
      porta().gestori[chiamata.mid(9)] = [&finestraMostrata](QDialog& d) {
        finestraMostrata = true;
        d.reject();
      };
    const bool domanda = chiamata.startsWith(QLatin1String("domanda:"));
    if (domanda) porta().Rispondi(2);
    const bool file = chiamata.startsWith(QLatin1String("file:"));
    // A command whose whole work, on an empty company, is one message.
    const bool messaggio = chiamata.startsWith(QLatin1String("messaggio:"));
    porta().fileChiesti.clear();
    // Each command's file choice is the first cancel: none asks to change the kind of dialogs.
    AzzeraStatoAiutiFile();
    esegui();
    if (domanda)
      EXPECT_TRUE(!porta().messaggi.empty() &&
                  porta().messaggi[0].testo.startsWith(chiamata.mid(8)))
          << porta().testiMostrati().join('\n').toStdString();
    else if (finestra)
      EXPECT_TRUE(finestraMostrata) << chiamata.toStdString();
    else if (file)
      EXPECT_EQ(porta().fileChiesti, QStringList{chiamata.mid(5)});
    else if (messaggio)
      EXPECT_TRUE(porta().testiMostrati().join('\n').contains(chiamata.mid(10)))
          << porta().testiMostrati().join('\n').toStdString();
    else
      EXPECT_TRUE(Raggiunta(chiamata)) << "atteso " << chiamata.toStdString() << ", raggiunte:\n"
                                       << righe_.join('\n').toStdString();
    const QString log = LeggiBufferLog(LogGenerale);
    const QString atteso = QString::fromUtf8(r.log);
    if (atteso.startsWith(QLatin1Char('?')))
      EXPECT_FALSE(log.contains(atteso.mid(1))) << log.toStdString();
    else if (!atteso.isEmpty())
      EXPECT_TRUE(log.contains(atteso)) << log.toStdString();
    else
      EXPECT_FALSE(log.contains(QLatin1Char('<'))) << log.toStdString();
    unsigned aggiorna = r.aggiorna;
    if (aggiorna & NomiMenu) aggiorna |= VociTabelle;
    EXPECT_EQ(SegniCambiati(), aggiorna);
    porta().gestori.clear();
    porta().messaggi.clear();
  }

  std::unique_ptr<TForm1> finestra_;
  QStringList righe_;
};

const RigaComando* RigaDi(const QString& voce) {
  for (const RigaComando& r : kComandi)
    if (voce == QLatin1String(r.voce)) return &r;
  return nullptr;
}

// Each item is a command, a submenu or a separator, never two of them; each tool button runs
// one command: its item's, its own, or the drop-down menu it opens. The table below names
// every item that has a command.
TEST_F(ComandiFinestra, EveryItemAndButtonHasExactlyOneCommand) {
  int comandi = 0;
  for (const VoceMenu& v : VociMenu()) {
    SCOPED_TRACE(v.nome);
    const bool separatore = !*v.testo;
    if (v.sottomenu || separatore) {
      EXPECT_EQ(v.comando, nullptr);
      continue;
    }
    // "Prezzi x Quantità" has no command of its own.
    if (QLatin1String(v.nome) == QLatin1String("PrezzixQuantit1")) {
      EXPECT_EQ(v.comando, nullptr);
      continue;
    }
    EXPECT_NE(v.comando, nullptr);
    EXPECT_NE(RigaDi(QString::fromLatin1(v.nome)), nullptr) << "not in the table of commands";
    ++comandi;
  }
  EXPECT_EQ(comandi, int(std::size(kComandi)));
  for (const PulsanteBarra& p : PulsantiBarre()) {
    SCOPED_TRACE(p.nome);
    const int fonti = (*p.voce ? 1 : 0) + (p.comando ? 1 : 0) + (*p.menu ? 1 : 0);
    if (p.tipo == TipoPulsante::Pulsante || p.tipo == TipoPulsante::Combo)
      EXPECT_EQ(fonti, 1);
    else
      EXPECT_EQ(fonti, 0);
    if (*p.voce) EXPECT_NE(ComandoDi(QString::fromLatin1(p.voce)), nullptr);
  }
}

TEST_F(ComandiFinestra, EachItemReachesItsRoutineWritesItsLogLineAndRefreshes) {
  for (const RigaComando& r : kComandi) {
    SCOPED_TRACE(r.voce);
    QAction* a = A(r.voce);
    ASSERT_NE(a, nullptr);
    // Commands earlier in the loop refresh the menus: show and enable the item again.
    a->setVisible(true);
    a->setEnabled(true);
    Verifica(r, [a] { a->trigger(); });
  }
}

TEST_F(ComandiFinestra, EachToolButtonRunsTheCommandOfItsItem) {
  int pulsanti = 0;
  for (const PulsanteBarra& p : PulsantiBarre()) {
    if (!*p.voce) continue;
    SCOPED_TRACE(p.nome);
    const RigaComando* r = RigaDi(QString::fromLatin1(p.voce));
    ASSERT_NE(r, nullptr);
    QToolButton* b = B(p.nome);
    ASSERT_NE(b, nullptr);
    Verifica(*r, [b] { b->click(); });
    ++pulsanti;
  }
  EXPECT_GT(pulsanti, 90);
}

// The electronic-invoice actions reach the summary with the action and sub-mode they store.
TEST_F(ComandiFinestra, ElectronicInvoiceCommandsStoreTheirActionForTheSummary) {
  const struct {
    const char* voce;
    int azione;
    int sottoModo;
    int tipo;
    const char* titolo;
  } righe[] = {
      {"FirmaDigitale2", 1, 0, 1, "Documenti in formato Elettronico da Firmare digitalmente"},
      {"Inviotramitepec1", 2, 0, 1, "Documenti in formato Elettronico da inviare tramite PEC"},
      {"InviofilearchivioFEzip1", 3, 3, 1,
       "Invio archivio zip dei documenti in formato Elettronico"},
      {"InviaFatturealCommercialista3", 3, 1, 1,
       "Documenti in formato Elettronico da inviare al Commercialista"},
      {"RiepilogoconDatiSdI1", 3, 2, 1, "Documenti in formato Elettronico con i Dati SdI"},
      {"Archiviazione2", 3, 0, 1, "Documenti in formato Elettronico da archiviare"},
      {"InviaFatturealCommercialista2", 3, 1, 5,
       "Documenti in formato Elettronico da inviare al Commercialista"},
      {"CreafilearchivioFEzip2", 3, 3, 5,
       "Invio archivio zip dei documenti in formato Elettronico"},
      {"RiepilogoconDatiSdI4", 3, 2, 5, "Documenti in formato Elettronico con i Dati SdI"},
      {"Archiviazione3", 3, 0, 5, "Documenti in formato Elettronico da archiviare"}};
  for (const auto& r : righe) {
    SCOPED_TRACE(r.voce);
    AzioneFE = SottoModoFE = -1;
    QString titolo;
    int tipo = 0;
    porta().gestori[QStringLiteral("FormRiepDt")] = [&titolo, &tipo](QDialog& d) {
      titolo = d.windowTitle();
      tipo = static_cast<TFormRiepDt&>(d).Tipo();
      d.reject();
    };
    A(r.voce)->trigger();
    EXPECT_EQ(AzioneFE, r.azione);
    EXPECT_EQ(SottoModoFE, r.sottoModo);
    // The summary's options open on the type with the title of the action.
    EXPECT_EQ(tipo, r.tipo);
    EXPECT_EQ(titolo, PrefissoFinestre + QString::fromUtf8(r.titolo));
  }
}

// The month cards: the card to open is set before the card routine is reached.
TEST_F(ComandiFinestra, MonthCardCommandsSetTheCardToOpen) {
  MeseLavoro = 1;
  AnnoLavoro = 2024;
  AbilitaComandiMese();
  const struct {
    const char* voce;
    int mese;
    int anno;
  } righe[] = {{"Meseatt1", 1, 2024}, {"Meseprec1", 12, 2023}, {"PN011", 11, 2023},
               {"p121", 12, 2022},    {"SN011", 2, 2024},      {"s031", 4, 2024}};
  for (const auto& r : righe) {
    SCOPED_TRACE(r.voce);
    MeseContoAttivo = AnnoContoAttivo = 0;
    int mostrata = 0;
    porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& d) {
      ++mostrata;
      EXPECT_EQ(MeseContoAttivo, r.mese);
      EXPECT_EQ(AnnoContoAttivo, r.anno);
      d.reject();
    };
    A(r.voce)->trigger();
    EXPECT_EQ(MeseContoAttivo, r.mese);
    EXPECT_EQ(AnnoContoAttivo, r.anno);
    EXPECT_EQ(mostrata, 1);
  }
  porta().gestori.clear();
}

// "Cassa" makes the quick account active; with "Aprire anche la scheda" the card of the
// working month opens too.
TEST_F(ComandiFinestra, QuickAccountButtonsOpenTheCardOnlyWhenAsked) {
  ContoCassaRapido = 1;
  ContoBancaRapido = 2;
  QDir().mkpath(DirPrimaNota);
  QFile conti(DirPrimaNota + QStringLiteral("/Conti.Dat"));
  ASSERT_TRUE(conti.open(QIODevice::WriteOnly));
  conti.write("CS001\r\nCassa\r\nBS002\r\nBanca\r\n");
  conti.close();
  AbilitaComandiMese();
  for (bool apri : {false, true}) {
    SCOPED_TRACE(apri);
    AprireAncheScheda = apri;
    int schede = 0;
    porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& d) {
      ++schede;
      d.reject();
    };
    B("ToolButton130")->click();
    EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
    EXPECT_EQ(DesContoAttivo, QStringLiteral("Cassa"));
    EXPECT_EQ(schede, apri ? 1 : 0);
    NuovaCattura();
    B("ToolButton134")->click();
    EXPECT_EQ(NumContoAttivo, QStringLiteral("002"));
    EXPECT_EQ(TipContoAttivo, QLatin1Char('B'));
    porta().gestori.clear();
  }
}

// A registry command logs its line only when the record editor saved; "Modifica Rapida" logs
// whatever the person did.
TEST_F(ComandiFinestra, RegistryCommandsLogOnlyWhatWasSaved) {
  ImpostaBufferLog(LogGenerale, QString());
  porta().gestori[QStringLiteral("FormInser")] = [](QDialog& d) { d.reject(); };
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) { d.reject(); };
  A("Inserisci2")->trigger();
  A("ModificaRapida1_Cli")->trigger();
  QString log = LeggiBufferLog(LogGenerale);
  EXPECT_FALSE(log.contains(QStringLiteral("Inserisci Cliente")));
  EXPECT_TRUE(log.contains(QStringLiteral("<002> Modifica Rapida Cliente")));
  RegistraComandoAnagrafica(true, QStringLiteral("Inserisci Cliente"), 68);
  log = LeggiBufferLog(LogGenerale);
  EXPECT_TRUE(log.contains(QStringLiteral("<068> Inserisci Cliente")));
}

// The "Email" command acts only while its own item is shown.
TEST_F(ComandiFinestra, AnEmailCommandActsOnlyWhileItsItemIsShown) {
  // The mail to the customers starts by choosing them in the search window.
  int ricerche = 0;
  porta().gestori[QStringLiteral("FormRicer")] = [&ricerche](QDialog& d) {
    ++ricerche;
    d.reject();
  };
  A("Email_CliRic")->setVisible(false);
  f().EseguiComando(QStringLiteral("Email_CliRic"));
  EXPECT_EQ(ricerche, 0);
  A("Email_CliRic")->setVisible(true);
  f().EseguiComando(QStringLiteral("Email_CliRic"));
  EXPECT_EQ(ricerche, 1);
}

// The purchase side's "Aggiorna Dati ..." passes the mode the main window holds.
TEST_F(ComandiFinestra, PurchaseDataUpdatePassesTheWindowsMode) {
  for (int modo : {1, 2}) {
    f().ModoAggiornaDatiAcquisti = modo;
    bool aperta = false;
    porta().gestori[QStringLiteral("FormCancDc")] = [&](QDialog& d) {
      aperta = true;
      // Mode 1 updates the questions; mode 2 offers the choice of what to update.
      EXPECT_FALSE(test::Controllo<QWidget>(d, QStringLiteral("BitBtn3"))->isHidden());
      EXPECT_EQ(test::Controllo<QWidget>(d, QStringLiteral("RadioGroup2"))->isHidden(), modo == 1);
      d.reject();
    };
    A("AggiornaDati2")->trigger();
    EXPECT_TRUE(aperta);
  }
}

// Two confirmations come before their command: a no leaves everything as it was.
TEST_F(ComandiFinestra, ConversionsAndTheNewConfigurationAskFirst) {
  const struct {
    const char* voce;
    const char* domanda;
    const char* chiamata;
  } righe[] = {
      {"rasformadatiVersionePrecedente1", "Confermi la trasformazione dei dati",
       "finestra:FormAgg"},
      {"ConfigurazioneInizialedelProgramma1", "Attenzione! Confermi una nuova configurazione",
       "finestra:TFormSysAzi"},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(r.voce);
    const QString chiamata = QString::fromUtf8(r.chiamata);
    const bool finestra = chiamata.startsWith(QLatin1String("finestra:"));
    for (int risposta : {2, 1}) {
      NuovaCattura();
      porta().messaggi.clear();
      int mostrate = 0;
      auto facoltativo = porta().Facoltativo();
      if (finestra)
        porta().gestori[chiamata.mid(9)] = [&mostrate](QDialog& d) {
          ++mostrate;
          d.reject();
        };
      porta().Rispondi(risposta);
      A(r.voce)->trigger();
      ASSERT_FALSE(porta().messaggi.empty());
      EXPECT_TRUE(porta().messaggi[0].testo.startsWith(QString::fromUtf8(r.domanda)));
      if (finestra)
        EXPECT_EQ(mostrate > 0, risposta == 1);
      else
        EXPECT_EQ(Raggiunta(chiamata), risposta == 1);
    }
  }
  // The documents' conversion and then the statements' one, each showing its log.
  NuovaCattura();
  porta().Rispondi(1);
  int log = 0;
  porta().gestori[QStringLiteral("FormAgg")] = [&log](QDialog& d) {
    ++log;
    d.reject();
  };
  A("rasformadatiVersionePrecedente1")->trigger();
  EXPECT_EQ(log, 2);
}

// The raw document records are for the administrator, while the reserved commands are on; the
// password is asked once in a run.
TEST_F(ComandiFinestra, DocumentRecordsNeedTheReservedCommandsAndTheAdministrator) {
  int mostrate = 0;
  porta().gestori[QStringLiteral("TFormLogDoc")] = [&mostrate](QDialog& d) {
    ++mostrate;
    d.reject();
  };
  AmministratoreLogVerificato = false;
  ComandiRiservatiOk = false;
  A("Documenti1")->trigger();
  EXPECT_EQ(mostrate, 0);
  ComandiRiservatiOk = true;
  AmministratoreLogVerificato = true;  // the check passed earlier in this run
  A("Documenti1")->trigger();
  EXPECT_EQ(mostrate, 1);
  ComandiRiservatiOk = false;
  AmministratoreLogVerificato = false;
}

// "Esci senza Backup" closes the program with the periodic backup switched off.
TEST_F(ComandiFinestra, ExitWithoutBackupSwitchesTheBackupOff) {
  SalvataggioPeriodicoOk = true;
  f().ChiusuraEseguita = true;  // only the close of the window, not the program's close-down
  A("EscisenzaBackup1")->trigger();
  EXPECT_FALSE(SalvataggioPeriodicoOk);
}

// A command that reaches a routine not built yet tells the person, once per command, and the
// routine's line goes to the debug log; a command the program runs by itself stays quiet. The
// routine not built here is one the search window that the map commands open reaches.
TEST_F(ComandiFinestra, ACommandNotBuiltYetTellsThePersonAndTheDebugLogNamesTheCall) {
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    QO_NON_ANCORA_COSTRUITO("ProvaNonCostruita", 7);
    d.reject();
  };
  A("MappaClienti1")->trigger();
  A("MappaFornitori1")->trigger();
  const QString nonDisponibile = QStringLiteral("»: funzione non disponibile in questa versione.");
  EXPECT_EQ(porta().testiMostrati(),
            (QStringList{QStringLiteral("«Visualizza Mappa Clienti") + nonDisponibile,
                         QStringLiteral("«Visualizza Mappa Fornitori") + nonDisponibile}));
  EXPECT_EQ(righe_.filter(QStringLiteral("ProvaNonCostruita(7)")).size(), 1);
  porta().messaggi.clear();
  f().EseguiComando(QStringLiteral("MappaClienti1"));
  EXPECT_TRUE(porta().messaggi.empty());
}

// "Crea file Filconad" opens the output window in its Filconad operation on its Filconad
// page: the page and the button in the place of "Stampa" show, and nothing missing is reached.
TEST_F(ComandiFinestra, TheFilconadFileOpensTheOutputWithItsPage) {
  bool pagina = false;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& d) {
    auto* pagine = test::Controllo<QTabWidget>(d, QStringLiteral("PageControl1"));
    auto* filconad = test::Controllo<QWidget>(d, QStringLiteral("TabSheet5"));
    pagina = pagine->isTabVisible(pagine->indexOf(filconad)) &&
             !test::Controllo<QWidget>(d, QStringLiteral("Button_Fil2"))->isHidden();
    d.reject();
  };
  NuovaCattura();
  A("CreaFilconad1")->trigger();
  EXPECT_TRUE(pagina);
  EXPECT_FALSE(Raggiunta(QStringLiteral("AggiornaPaginaFilconad")))
      << righe_.join('\n').toStdString();
  porta().messaggi.clear();
}

// "Dati Utente / Studio" confirmed with "OK": the heading lines are stored and the person is
// told nothing more (loading the settings again reaches no routine that is missing).
TEST_F(ComandiFinestra, OfficeDataConfirmedAreStoredWithoutAnyNotice) {
  porta().gestori[QStringLiteral("TFormSysAzi")] = [](QDialog& d) {
    auto& f = static_cast<TFormSysAzi&>(d);
    f.EditRiga[0]->setText(QStringLiteral("Studio Prova Srl"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  NuovaCattura();
  A("DatiUtente1")->trigger();
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
  EXPECT_TRUE(righe_.isEmpty()) << righe_.join('\n').toStdString();
  EXPECT_EQ(RigheIntestazioneDitta[0], QStringLiteral("Studio Prova Srl"));
  RigheIntestazioneDitta[0].clear();
  LoadDatiAzienda();
  EXPECT_EQ(RigheIntestazioneDitta[0], QStringLiteral("Studio Prova Srl"));
}

// While a job lets the messages run (a save, a rewrite: the wait window pumps them), a
// command the person gives is not started: a shortcut that reached its action, a click, or
// the daily backup's timer would work on half-written data.
TEST_F(ComandiFinestra, NoCommandStartsWhileAJobLetsTheMessagesRun) {
  NuovaCattura();
  int ricerche = 0;
  porta().gestori[QStringLiteral("FormRicer")] = [&ricerche](QDialog& d) {
    ++ricerche;
    d.reject();
  };
  bool durante = false;
  QTimer::singleShot(0, &f(), [this, &durante] {
    durante = platform::LavoroInCorso();
    A("MappaClienti1")->trigger();
    B("ToolButton63")->click();
  });
  platform::ElaboraMessaggi();
  EXPECT_TRUE(durante);
  EXPECT_EQ(ricerche, 0);
  EXPECT_TRUE(righe_.isEmpty()) << righe_.join('\n').toStdString();
  EXPECT_TRUE(porta().messaggi.empty());
  // Afterwards the same command runs: the map asks for the customers first.
  A("MappaClienti1")->trigger();
  EXPECT_EQ(ricerche, 1);
}

// The real port's filter: during a job the shortcut of a main-window item does not reach its
// action, while a window that takes input during the job still gets its keys.
TEST_F(ComandiFinestra, TheJobFilterStopsShortcutsOfTheMainWindow) {
  auto precedente = platform::InstallaPorta(std::make_unique<platform::PortaQt>());
  int attivazioni = 0;
  QAction* nuovo = A("Inserisci_Fat_Vd");
  QObject::connect(nuovo, &QAction::triggered, [&attivazioni] { ++attivazioni; });
  QWidget consentita;
  platform::ConsentiInputDuranteLavoro(&consentita);
  QAction azioneConsentita(&consentita);
  consentita.addAction(&azioneConsentita);
  int consentite = 0;
  QObject::connect(&azioneConsentita, &QAction::triggered, [&consentite] { ++consentite; });
  QCoreApplication::postEvent(nuovo, new QShortcutEvent(nuovo->shortcut(), 0, false));
  QCoreApplication::postEvent(&azioneConsentita,
                              new QShortcutEvent(QKeySequence(Qt::Key_F8), 0, false));
  platform::ElaboraMessaggi();
  platform::InstallaPorta(std::move(precedente));
  EXPECT_EQ(attivazioni, 0);
  EXPECT_EQ(consentite, 1);
}

// A window opened from inside a job (the periodic save let the messages run, and the main
// window's first activation opened the first-use data window there) takes the person's keys:
// before, the job's filter swallowed them and the program hung on a window no one could answer.
TEST_F(ComandiFinestra, AWindowOpenedDuringAJobTakesThePersonsInput) {
  auto precedente = platform::InstallaPorta(std::make_unique<platform::PortaQt>());
  QString letto;
  QTimer::singleShot(0, &f(), [&letto] {
    QDialog finestra;
    auto* campo = new QLineEdit(&finestra);
    QTimer::singleShot(0, &finestra, [&finestra, campo, &letto] {
      QKeyEvent tasto(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QCoreApplication::sendEvent(campo, &tasto);
      letto = campo->text();
      finestra.accept();
    });
    // Should the window refuse its close too, hiding it still ends the test.
    QTimer::singleShot(3000, &finestra, [&finestra] { finestra.hide(); });
    platform::MostraModale(finestra);
  });
  platform::ElaboraMessaggi();
  platform::InstallaPorta(std::move(precedente));
  EXPECT_EQ(letto, QStringLiteral("a"));
}

// A close that reaches the main window while a job lets the messages run is refused, not half
// done: the window stays on screen (the filter used to stop the close event and leave the
// window hidden with the program still running). The program's own close, asked in the middle
// of a job, waits for the job's end and then closes the window.
TEST_F(ComandiFinestra, AMainWindowCloseDuringAJobWaitsForTheJobsEnd) {
  // Shown without its first-showing and first-activation work (folder checks, login, the
  // about window): the window alone.
  f().PrimaMostraEseguita = true;
  PrimaAttivazione = false;
  f().ChiusuraEseguita = true;  // only the close of the window, not the program's close-down
  f().show();
  ASSERT_TRUE(f().isVisible());
  auto precedente = platform::InstallaPorta(std::make_unique<platform::PortaQt>());
  QTimer::singleShot(0, &f(), [this] { f().close(); });
  platform::ElaboraMessaggi();
  EXPECT_TRUE(f().isVisible());

  QTimer::singleShot(0, &f(), [this] { f().ChiudiFinestraPrincipale(); });
  platform::ElaboraMessaggi();
  EXPECT_TRUE(f().isVisible());
  QElapsedTimer attesa;
  attesa.start();
  while (f().isVisible() && attesa.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(f().isVisible());
  platform::InstallaPorta(std::move(precedente));
}

// "Importa e Ripristina Archivi" closes the main window as soon as a restore ends (the program
// must start again), without the close that waits for a job's end: no job can be running
// then. The command is not started while a job lets the messages run (the restore is not even
// asked for), and once it runs, the close comes at its end with no job under it. The exit is
// not asked ("Confermi uscita dal programma?"): a "no" kept the program open on the data it
// had loaded before the restore.
TEST_F(ComandiFinestra, TheCloseAfterARestoreNeverCutsAJobNorAsksTheExit) {
  // Shown without its first-showing and first-activation work: the window alone.
  f().PrimaMostraEseguita = true;
  PrimaAttivazione = false;
  ConfermaChiusuraOk = true;
  f().show();
  ASSERT_TRUE(f().isVisible());
  int copie = 0;
  // The restore replaces the data folder's files, the last-used values among them.
  const QString ultima = PercorsoFileSys(FileUltima);
  const QByteArray ripristinato = "ultimi valori della copia ripristinata\r\n";
  porta().gestori[QStringLiteral("TFormCpxPer")] = [&copie, &ultima, &ripristinato](QDialog& d) {
    ++copie;
    QFile file(ultima);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(ripristinato), ripristinato.size());
    file.close();
    static_cast<TFormCpxPer&>(d).copiaFatta = true;
    d.accept();
  };
  // Asked while a job runs: nothing happens, the window stays.
  QTimer::singleShot(0, &f(), [this] { A("RipristinaArchiviSalvati1")->trigger(); });
  platform::ElaboraMessaggi();
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(copie, 0);
  EXPECT_TRUE(f().isVisible());

  // Asked with no job: the restore is made and the window closes at its end, no job running.
  struct OsservaChiusura : QObject {
    bool chiusa = false, lavoro = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Close) {
        chiusa = true;
        lavoro = platform::LavoroInCorso();
      }
      return false;
    }
  } osserva;
  f().installEventFilter(&osserva);
  porta().Rispondi(1);
  A("RipristinaArchiviSalvati1")->trigger();
  f().removeEventFilter(&osserva);
  EXPECT_EQ(copie, 1);
  EXPECT_TRUE(osserva.chiusa);
  EXPECT_FALSE(osserva.lavoro);
  EXPECT_FALSE(f().isVisible());
  // The restore's question and notice, and no other message (an exit question would have
  // failed the test for want of an answer).
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 2) << testi.join('\n').toStdString();
  EXPECT_TRUE(testi[0].startsWith(QStringLiteral("Attenzione! Il ripristino degli archivi")));
  EXPECT_EQ(
      testi[1],
      QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati"));
  // The close wrote none of the values loaded before the restore over the restored ones.
  QFile file(ultima);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), ripristinato);
}

}  // namespace
}  // namespace qo
