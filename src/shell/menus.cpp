/*
 * Describes the main window's menus and tool bars as data and ties their items to the functions
 * they run. Constant tables give item names, captions, shortcuts and log texts per registry,
 * statement side and document type, and templates indexed by row or type supply argument-free
 * commands. On first use TutteLeVoci flattens tables and fixed rows into one ordered list, handed
 * out unchanged afterwards. Rows, parents and buttons refer to each other by name alone, so a name
 * must be spelled alike everywhere; ComandoDi resolves one to its command. Commands read the main
 * window, registry pointers and active year when they run.
 */
#include "shell/menus.h"

#include "admin/archive_check.h"
#include "admin/data_tools.h"
#include "admin/program_updates.h"
#include "admin/registry_tools.h"
#include "admin/start_services.h"
#include "analysis/analysis_windows.h"
#include "cashjournal/journal_windows.h"
#include "document_cancel/batch_maintenance_window.h"
#include "document_cancel/invoice_cancel_window.h"
#include "document_header/current_document.h"
#include "document_header/series_choice.h"
#include "document_lines/saving/editing_loop.h"
#include "document_output/document_commands.h"
#include "document_summaries/document_summaries.h"
#include "documents/store/document_records.h"
#include "documents/store/due_date_code_builder.h"
#include "einvoice/deadline_check.h"
#include "einvoice/einvoice_commands.h"
#include "exchange/edi_formats.h"
#include "exchange/web_shop_settings_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/tools/external_programs.h"
#include "foundation/users/access_control_window.h"
#include "foundation/windows/dialogs/parameter_search.h"
#include "foundation/windows/help/about_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/information_pages.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/logs/log_viewer.h"
#include "office/office_windows.h"
#include "printing/registry_expiry.h"
#include "printing/registry_printing.h"
#include "printing/result_windows.h"
#include "receivables/due_date_register.h"
#include "receivables/payment_types.h"
#include "receivables/statements.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_rewrite.h"
#include "registry/services/shell_services.h"
#include "registry/structure/field_correspondences_window.h"
#include "registry/structure/field_options_window.h"
#include "registry/structure/structure_editor_window.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories_window.h"
#include "registry/windows/record_editor_window.h"
#include "retail/offline_import.h"
#include "retail/retail_sale.h"
#include "shell/company_switch.h"
#include "shell/donation_window.h"
#include "shell/main_window.h"
#include "shell/main_window_commands.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility.h"
#include "shell/program_data.h"
#include "shell/shutdown.h"
#include "warehouse/loading/goods_loading_window.h"
#include "warehouse/pricelists/personal_price_list_window.h"
#include "warehouse/warehouse_windows.h"

#include <QAction>
#include <QHash>
#include <QUrl>

#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace qo {

namespace {

// The page from which the remote-support program is downloaded.
const QString IndirizzoProgrammaAssistenza =
    QStringLiteral("https://www.example.com/quillbright/teleassistenza/");

// Looks the item up in the live window at each call, so a caller sees its present state and not
// the static row in the tables. The result is null while there is no main window, and callers test
// it before use.
QAction* VoceFinestra(const char* nome) {
  return Form1 ? Form1->Voce(QString::fromLatin1(nome)) : nullptr;
}

// An "Email" command acts only while its own item is shown.
bool VoceVisibile(const char* nome) {
  // A null item counts as not shown, so with no main window the answer is false and the command
  // that asked does nothing.
  const QAction* a = VoceFinestra(nome);
  return a && a->isVisible();
}

// The purchase mode of "Aggiorna Dati ..." that the main window holds.
int ModoAggiornaDatiAcquisti() {
  // The value becomes the mode that AggiornaDatiAcquisti passes to ApriCancellaDocumenti. It is
  // read at each click, so a change in the window takes effect at once without rebuilding the
  // menu. With no main window the mode is 1.
  return Form1 ? Form1->ModoAggiornaDatiAcquisti : 1;
}

// After a restore or an import that needs the program started again. The person was just told
// to leave and start again: the exit is not put to them ("Confermi uscita dal programma?"), a
// "no" would keep the program working on the data it loaded before the restore. The close is
// made at once, not queued: the command runs only while no job lets the messages run
// (ComandoDellaPersona), so there is no job under it to wait for. The data in memory are those
// the restore replaced: the close writes none of them back (DatiSostituitiDaRipristino).
void ChiudiPerRiavvio() {
  // Without a window nothing is marked, since no close would follow to use the two flags. Both
  // must be set before close(): the closing runs inside that call, so a flag set after it would
  // come too late to suppress the question or the write-back.
  if (!Form1) return;
  UscitaDaPulsanteFine = true;
  DatiSostituitiDaRipristino = true;
  Form1->close();
}

// --- Handlers that several items share (a menu item, its twin in another menu or a drop-down).

// The registry parameters: when confirmed the menus follow the new names (for the services
// first the area visibility), then the general-log line.
void ParametriRegistro(RecArchivio* archivio, const char* testo, int codice, bool visibilita) {
  // A refused dialog stops here, so there is neither a refresh nor a log line for parameters that
  // were not confirmed. After a confirmation the order is visibility, names, log. The text is
  // decoded as UTF-8, the encoding of the literals in this file.
  if (!ParametriArchivio(archivio)) return;
  if (visibilita) ImpostaVisibilitaAree(false);
  AggiornaNomiMenu();
  ScriviLogGenerale(QString::fromUtf8(testo), codice);
}
// One handler serves three items: the registry's own submenu and the one in "A&rchivi", both
// through comandoParametri of kMenuRegistri, and the "Archivio" submenu of the parameters. A
// change here reaches all three. The code 8 goes to the general log with the text.
void Clienti3Click() {
  ParametriRegistro(ArchivioClienti, "Parametri Cliente", 8, false);
}
void Fornitori3Click() {
  ParametriRegistro(ArchivioFornitori, "Parametri Fornitore", 9, false);
}
// The only one of the four that passes true for visibilita, so the area visibility is set again
// before the names are refreshed. The other registries go straight from the dialog to the names.
void Articoli3Click() {
  ParametriRegistro(ArchivioArticoli, "Parametri Articoli", 7, true);
}
// Works on ArchivioContatti, the registry in the fourth place of kMenuRegistri. Its log code is
// 12, outside the run 7, 8, 9 of the other three, so the code cannot be computed from the
// registry's index.
void Parametri_ppClick() {
  ParametriRegistro(ArchivioContatti, "Parametri Arch. Pers.", 12, false);
}

// Serves "Apri" of the fourth registry in both places, as Apri_p in "&Anagrafica" and as Apri_pp
// in "A&rchivi". The names are refreshed last, when the choice of the archive is over, so the
// captions are set from the state the choice leaves.
void Apri_pClick() {
  ChiediArchivioDaAprire();
  ScriviLogGenerale(QStringLiteral("Apri Arch. Pers."), 15);
  AggiornaNomiMenu();
}

// The categories carry names the person gives: the captions follow them.
void Categorie(int tipo) {
  // The refresh must follow the dialog, or the captions would still show the names from before it.
  // Kinds 0, 1 and 2 come through here; the service categories, kinds 3 to 6, make the same two
  // calls in their own rows of "A&nalisi", so a change of this sequence has to be made there as
  // well.
  PersonalizzaCategorie(tipo);
  ImpostaCaptionCodici();
}
// Shared by two rows, CodCli11 in "A&nalisi" and Tab_CodCli1t1 in "&Tabelle". The kind is
// zero-based while the captions count from 1: "Cod Cli 1" is kind 0, "Cod Cli 2" kind 1 and "Cod
// Cli 3" kind 2.
void CodCli11Click() {
  Categorie(0);
}
void CodCli21Click() {
  Categorie(1);
}
void CodCli31Click() {
  Categorie(2);
}

// Type 1 is the sales invoice, as in kMenuTipi, and 3 is the operation that makes the XML. The
// statement and the months are refreshed afterwards, as StampaFatture does for operation 1 of the
// same window.
void CreaDocumentoElettronicoinXml1Click() {
  ApriStampaTipoDocumento(1, 3);
  AggiornaContoEMesi();
}
void Controllosufatturapagovit1Click() {
  ApriLinkControllo();
}
// In the calls of ApriRiepilogoFE the second argument is the document type, 1 for sales and 5 for
// purchases. The first and third together choose the work: 1 and 0 sign, 2 and 0 send by pec, 3
// and 0 archive, 3 and 1 export for the accountant, 3 and 2 show the SdI data, 3 and 3 make the
// zip. A new handler has to keep this order, since three plain integers can be swapped without a
// compile error.
void FirmaDigitale1Click() {
  ApriRiepilogoFE(1, 1, 0);
}
void Inviotramitepec1Click() {
  ApriRiepilogoFE(2, 1, 0);
}
void ControlloFattureInviateconpec1Click() {
  ControlloInvioFatture(0);
}
void InviofilearchivioFEzip1Click() {
  ApriRiepilogoFE(3, 1, 3);
}
// Makes the same two calls as ComandoRiepilogoDocumenti, with mode 6. Across the menus the modes
// of ApriRiepilogo are 0 for collections or payments, 1 for the summary, 2 for the register, 6 for
// booking the electronic invoices and 7 for the data from the pec. The refresh comes once the
// window has returned.
void ContabilizzaFattureElettroniche1Click() {
  ApriRiepilogo(1, 6);
  AggiornaDopoComando();
}
void InviaFatturealCommercialista1Click() {
  ApriRiepilogoFE(3, 1, 1);
}
// Takes no document type, so the same function stands behind four rows: the "XML" submenu and the
// drop-down of the sales side, and the same two of the purchase side.
void VisualizzatoreFattureElettroniche1Click() {
  EseguiFile(PercorsoVisualizzatoreFE());
}
// The last argument separates the two imports: true for an electronic invoice, false for the
// ordinary import in ImportaTipo. The first is the document type, 1 here and 5 in the purchase
// handler.
void Importa_FatPA_VendClick() {
  ImportaDocumento(1, 0, QString(), true);
}
void Scaricadatidallapec1Click() {
  ApriRiepilogo(1, 7);
  AggiornaDopoComando();
}
void RiepilogoconDatiSdI1Click() {
  ApriRiepilogoFE(3, 1, 2);
}
void Archiviazione1Click() {
  ApriRiepilogoFE(3, 1, 0);
}
// The year is read from AnnoDocAttivo at the click, so after a change of year the same item opens
// the new one. The type comes first: 1 for sales, while Conservazione2Click passes 5.
void ConservazioneFatturePA1Click() {
  ApriConservazione(1, AnnoDocAttivo);
}
// Sales and purchase items open the same folder, and so does "Fatture Elettroniche" under "Apri
// Cartella ...". Giving one side a folder of its own would need a second handler, because nothing
// here tells which item was clicked.
void FatturePA1Click() {
  EsploraCartella(DirFattureElettroniche);
}
void InviaFatturealCommercialista2Click() {
  ApriRiepilogoFE(3, 5, 1);
}
void CreafilearchivioFEzip1Click() {
  ApriRiepilogoFE(3, 5, 3);
}
void ImportaFatturaElettronica1_AcquClick() {
  ImportaDocumento(5, 0, QString(), true);
}
void ScaricadallapecleFERicevute1Click() {
  ScaricaFeRicevuteDaPec(AnnoDocAttivo);
}
void RiepilogoconDatiSdI2Click() {
  ApriRiepilogoFE(3, 5, 2);
}
void Archiviazione3Click() {
  ApriRiepilogoFE(3, 5, 0);
}
void Conservazione2Click() {
  ApriConservazione(5, AnnoDocAttivo);
}

void Calcolatrice1Click() {
  ApriCalcolatrice(QString(), false);
}
void AvviasoftwareperTeleassistenza1Click() {
  AvviaTeleassistenza();
}
void AssistenzaTelefonica1Click() {
  MostraPaginaInfo(3, QStringLiteral("File \"Assistenza Telefonica\" non trovato"));
}
// Runs the command of "Data di Default" under a second caption, for one row in "&Documenti" and
// one in "A&cquisti". Whatever changes in DatadiDefault1Click changes for these items too.
void CambioAnnoContabile1Click() {
  DatadiDefault1Click();
}

// DesContoAttivo is read only after ScegliContoAttivo has returned, so the description shown is
// that of the account active by then. The month commands are enabled last, when the account is
// settled. The row "N ..." and "&Scegli Conto" share this handler, and the "Scegli" button reaches
// it through ScegliConto1.
void ScegliConto1Click() {
  ScegliContoAttivo(true);
  MostraContoAttivo(DesContoAttivo);
  AbilitaComandiMese();
}
void ApriScheda1Click() {
  ApriSchedaScelta(false);
}

// The quick accounts of the P.nota tool bar; with "Aprire anche la scheda" the card of the
// working month opens too.
void ContoRapido(int numero) {
  // The account must be made active before the card opens: Meseatt1Click is given no account, so
  // called first it would work with the one active until then.
  AttivaContoRapido(numero);
  if (AprireAncheScheda) Meseatt1Click();
}
// The number is read from ContoCassaRapido at the click and not stored in the button row, so a new
// choice of quick account needs no change of the table. ToolButton134Click does the same with
// ContoBancaRapido.
void ToolButton130Click() {
  ContoRapido(ContoCassaRapido);
}
void ToolButton134Click() {
  ContoRapido(ContoBancaRapido);
}

// The items of the choice popups tick themselves; the groups of buttons follow.
void Vendita1vClick() {
  // The nine rows of PopupMenu_vend and PopupMenu_acqu all point here, and a command receives no
  // argument, so this function cannot tell which one was chosen. The work is left to the window's
  // own method; without a window the click does nothing.
  if (Form1) Form1->Vendita1vClick();
}

// The commands of the registries' menus, one per command and registry.
template <RecArchivio** archivio>
void VisualizzaAnagrafica() {
  // The template argument is the address of the global pointer, which is known at compile time,
  // and not the registry it points to. The pointer is read at the click, so if the global is set
  // to another registry, the item follows it without new tables. Mode 1 is the viewing mode; the
  // other modes of GestioneDati go through GestioneRegistro, which also logs them.
  GestioneDati(*archivio, 1);
}
template <RecArchivio** archivio>
void StampaAnagrafica() {
  StampaAnagraficaSelezionati(*archivio, 0);
}
template <RecArchivio** archivio>
void EtichetteAnagrafica() {
  StampaEtichette(*archivio, true, true, nullptr, false, false, true);
}
template <RecArchivio** archivio>
void ModuliAnagrafica() {
  StampaModuloArchivio(*archivio, true, true);
}
template <RecArchivio** archivio>
void LettereAnagrafica() {
  ApriLettereDocumenti(*archivio, true, true, true, false, false);
}

// The submenu of one registry in "&Anagrafica": its names, captions and shortcuts, and the
// texts and codes of the general-log lines its commands write. Personale has "Apri" first;
// the articles have no "Email".
struct MenuRegistro {
  // Name of the submenu row, and at the same time the parent name of the rows below it:
  // AggiungiMenuRegistro uses this one field for both, so they cannot drift apart.
  const char* menu;
  const char* testo;
  // Address of the global pointer. The table is constexpr and cannot hold the registry itself,
  // whose address is only known at run time; commands read the pointer when they run, so the
  // global has to be set by then.
  RecArchivio** archivio;
  // A null name leaves the row out of the submenu. Only the fourth registry gives one here, and
  // only the services leave email null.
  const char* apri;
  const char* inserisci;
  const char* tastoInserisci;
  const char* modifica;
  const char* tastoModifica;
  const char* visualizza;
  const char* stampa;
  const char* duplica;
  const char* cancella;
  const char* modificaRapida;
  const char* tastoModificaRapida;
  const char* serieModificheRapide;
  const char* ordina;
  const char* etichette;
  const char* moduli;
  // When null, it has two effects: no "Email" row is added, and EmailRegistro returns without
  // doing anything.
  const char* email;
  const char* lettere;
  const char* testoLettere;
  const char* parametri;
  const char* testoParametri;
  // Used twice: by this submenu and by the parameters row of the same registry in "A&rchivi",
  // which takes the caption testoParametri from here as well.
  Comando comandoParametri;
  // The log lines of "Nuovo", "Modifica", "Duplica" (with the code of "Modifica") and
  // "Cancella"; of the quick change (" in Serie" added for the series) and of the sort.
  const char* logInserisci;
  int codiceInserisci;
  const char* logModifica;
  int codiceModifica;
  // There is no code for this text because GestioneRegistro logs it with codiceModifica:
  // duplicating a customer writes "Duplica Cliente" with 71, the code of "Modifica Cliente".
  const char* logDuplica;
  const char* logCancella;
  int codiceCancella;
  const char* logModificaRapida;
  int codiceModificaRapida;
  const char* logOrdina;
  int codiceOrdina;
};

// clang-format off
constexpr MenuRegistro kMenuRegistri[] = {
    {"Clienti2", "&Clienti", &ArchivioClienti, nullptr, "Inserisci2", "Shift+F2", "Modifica2", "F2",
     "Visualizza8", "Stampa2", "Duplica8", "Cancella6_Cli", "ModificaRapida1_Cli", "Ctrl+F2",
     "SeriediModRapide1_Cli", "Ordina2", "Etichette1", "Moduli1", "Email_CliRic", "Lettere1",
     "Lettere/Documenti", "Parametri13", "Parametri Clienti", &Clienti3Click,
     "Inserisci Cliente", 68, "Modifica Cliente", 71, "Duplica Cliente", "Cancella Cliente", 74,
     "Modifica Rapida Cliente", 2, "Ordina Archivio Cliente", 5},
    {"Fornitori1", "&Fornitori", &ArchivioFornitori, nullptr, "Inserisci3", "", "Modifica3", "",
     "Visualizza9", "Stampa3", "Duplica9", "Cancella7_For", "ModificaRapida2_For", "Ctrl+F3",
     "SeriediModRapide2_For", "Ordina3", "Etichette2", "Moduli2", "Email_ForRic", "Lettere2",
     "Lettere/Documenti", "Parametri14", "Parametri Fornitori", &Fornitori3Click,
     "Inserisci Fornitore", 69, "Modifica Fornitore", 72, "Duplica Fornitore", "Cancella Fornitore", 75,
     "Modifica Rapida Fornitore", 3, "Ordina Archivio Fornitore", 6},
    {"Articoli1", "Servizi", &ArchivioArticoli, nullptr, "Inserisci1", "F6", "Modifica1", "F7",
     "Visualizza7", "Stampa1", "Duplica10", "Cancella5_Art", "ModificaRapida3_Art", "Ctrl+F4",
     "SeriediModRapide3_Art", "Ordina1", "Etichette3", "Moduli3", nullptr, "Lettere3",
     "Schede/Documenti", "Parametri15", "Parametri Servizi", &Articoli3Click,
     "Inserisci Articoli", 67, "Modifica Articoli", 70, "Modifica Duplica", "Cancella Articoli", 73,
     "Modifica Rapida Articoli", 1, "Ordina Archivio Articoli", 4},
    {"Personale_p", "Personale", &ArchivioContatti, "Apri_p", "Inserisci_p", "", "Modifica_p", "",
     "Visualizza_p", "Stampa_p", "Duplica11", "Cancella_p", "ModificaRapida4_p", "",
     "SeriediModRapide4_p", "Ordina_p", "Etichette_p", "Moduli_p", "Email_PrsRic", "LettereDocumenti_p",
     "Lettere/Documenti", "Parametri16", "Parametri", &Parametri_ppClick,
     "Inserisci Arch. Pers.", 76, "Modifica Arch. Pers.", 77, "Duplica Arch. Pers.", "Cancella Arch. Pers.", 78,
     "Modifica Rapida Arch. Pers.", 13, "Ordina Arch. Pers.", 14},
};
// clang-format on

// The commands of registry r of kMenuRegistri.
template <int r>
void InserisciRegistro() {
  // The row number is a template argument because a command takes no parameters: each r gives a
  // separate function whose address can stand in a table. AnagraficaVariata is read after
  // InserisciAnagrafica has returned; read before, it would hand the log what was there before
  // this command.
  const MenuRegistro& m = kMenuRegistri[r];
  InserisciAnagrafica(*m.archivio, false, true, nullptr, false, false);
  RegistraComandoAnagrafica(AnagraficaVariata, QString::fromUtf8(m.logInserisci),
                            m.codiceInserisci);
}
// modo 0 "Modifica", 4 "Duplica", 2 "Cancella".
template <int r, int modo>
void GestioneRegistro() {
  // Mode 1, viewing, is left to VisualizzaAnagrafica and writes no log line.
  const MenuRegistro& m = kMenuRegistri[r];
  GestioneDati(*m.archivio, modo);
  // The branch is chosen at compile time and the last one takes any mode other than 0 and 4 as a
  // deletion, so a new mode needs a branch of its own or it would be logged as "Cancella".
  // Example: r 1 with mode 2 opens ArchivioFornitori for deletion, then logs "Cancella Fornitore"
  // with 75.
  if constexpr (modo == 0)
    RegistraComandoAnagrafica(AnagraficaVariata, QString::fromUtf8(m.logModifica),
                              m.codiceModifica);
  else if constexpr (modo == 4)
    RegistraComandoAnagrafica(AnagraficaVariata, QString::fromUtf8(m.logDuplica), m.codiceModifica);
  else
    RegistraComandoAnagrafica(AnagraficaVariata, QString::fromUtf8(m.logCancella),
                              m.codiceCancella);
}
template <int r, bool serie>
void ModificaRapidaRegistro() {
  // Unlike the commands for new, change and delete, this one writes its line directly with
  // ScriviLogGenerale and does not consult AnagraficaVariata. Both variants share one code: for
  // the customers the single change logs "Modifica Rapida Cliente" and the series "Modifica Rapida
  // Cliente in Serie", each with 2.
  const MenuRegistro& m = kMenuRegistri[r];
  ModificaRapidaAnagrafica(*m.archivio, serie);
  ScriviLogGenerale(
      QString::fromUtf8(m.logModificaRapida) + (serie ? QStringLiteral(" in Serie") : QString()),
      m.codiceModificaRapida);
}
template <int r>
void OrdinaRegistro() {
  // The line is written after the sort has returned, with the code of the registry: 5 for
  // customers, 6 for suppliers, 4 for services and 14 for the fourth. They do not follow the order
  // of the table, so they are kept in it.
  const MenuRegistro& m = kMenuRegistri[r];
  OrdinaArchivio(*m.archivio);
  ScriviLogGenerale(QString::fromUtf8(m.logOrdina), m.codiceOrdina);
}
// "Email" acts only while its own item is shown.
template <int r>
void EmailRegistro() {
  // The name is tested before the window is asked. For the services it is null: the function still
  // exists, because ComandiDelRegistro builds the same set for each registry, but it has no row
  // and returns at once.
  const MenuRegistro& m = kMenuRegistri[r];
  if (m.email && VoceVisibile(m.email)) InviaEmailRicercati(*m.archivio, false);
}

// The members are filled by position in ComandiDelRegistro and all have the same type. Inserting
// or moving one here without doing the same there still compiles and silently puts a command under
// the wrong item.
struct ComandiRegistro {
  Comando inserisci, modifica, visualizza, stampa, duplica, cancella, modificaRapida;
  Comando serieModificheRapide, ordina, etichette, moduli, email, lettere;
};
// Builds the whole set for one row at compile time. Some commands need the row, for its log texts
// and item names, and take r; the others need only the registry and take its address. The address
// can be a template argument because kMenuRegistri is constexpr.
template <int r>
constexpr ComandiRegistro ComandiDelRegistro() {
  constexpr RecArchivio** a = kMenuRegistri[r].archivio;
  return {&InserisciRegistro<r>,
          &GestioneRegistro<r, 0>,
          &VisualizzaAnagrafica<a>,
          &StampaAnagrafica<a>,
          &GestioneRegistro<r, 4>,
          &GestioneRegistro<r, 2>,
          &ModificaRapidaRegistro<r, false>,
          &ModificaRapidaRegistro<r, true>,
          &OrdinaRegistro<r>,
          &EtichetteAnagrafica<a>,
          &ModuliAnagrafica<a>,
          &EmailRegistro<r>,
          &LettereAnagrafica<a>};
}
// The position is the link: entry r must hold the commands of row r of kMenuRegistri, since
// TutteLeVoci pairs the two by index.
constexpr ComandiRegistro kComandiRegistri[] = {ComandiDelRegistro<0>(), ComandiDelRegistro<1>(),
                                                ComandiDelRegistro<2>(), ComandiDelRegistro<3>()};
// Stops the build when a registry is added to one table and not to the other. It compares the
// counts only; a different order would pass.
static_assert(std::size(kComandiRegistri) == std::size(kMenuRegistri));

// The month cards of "&P. nota": item n of "Schede P.N. mesi successivi" opens the card n
// months after the working month, item n of "Schede P.N. mesi precedenti" the card n + 1
// months before; the "Mesi" drop-down repeats both, its own names on the same commands. Each
// item is tagged with its n.
struct VoceMese {
  // Each month has two names because it appears twice, in a submenu of "&P. nota" and in the
  // "Mesi" drop-down, and CercaVoceMenu keeps one row per name. The caption is common to both.
  const char* menu;
  const char* tendina;
  const char* testo;
};
// The position decides the month: "SN01" is item 1 and opens the card one month ahead, "SN03" the
// one three months ahead. Reordering the rows would change what each caption opens.
constexpr VoceMese kMesiDopo[] = {
    {"SN011", "s011", "SN01"}, {"SN021", "s021", "SN02"}, {"Sn031", "s031", "SN03"}};
// Twelve items that start two months back: "PN01" opens the card two months before the working
// month and "PN12" the one thirteen before. The month just before has a row of its own, Meseprec1.
constexpr VoceMese kMesiPrima[] = {
    {"PN011", "p011", "PN01"}, {"PN021", "p021", "PN02"}, {"PN031", "p031", "PN03"},
    {"PN041", "p041", "PN04"}, {"PN051", "p051", "PN05"}, {"PN061", "p061", "PN06"},
    {"PN071", "p071", "PN07"}, {"PN081", "p081", "PN08"}, {"PN091", "p091", "PN09"},
    {"PN101", "p101", "PN10"}, {"PN111", "p111", "PN11"}, {"PN121", "p121", "PN12"}};

template <int n>
void SchedaMeseDopo() {
  ApriSchedaMesiDopo(n);
}
// The added 1 is the shift between the item's number and its distance in months. The tag of the
// item stays n, so anything that computes a month from the tag of these items has to add the 1
// too; for the following months tag and distance are equal.
template <int n>
void SchedaMesePrima() {
  ApriSchedaMesiPrima(n + 1);
}
// Expands the indices 0, 1, 2 into commands for the items 1, 2, 3. The indices start from 0 and
// the items from 1, hence the added 1; without it the first item would open the working month
// itself.
template <std::size_t... i>
constexpr std::array<Comando, sizeof...(i)> ComandiMesiDopo(std::index_sequence<i...>) {
  return {&SchedaMeseDopo<int(i) + 1>...};
}
template <std::size_t... i>
constexpr std::array<Comando, sizeof...(i)> ComandiMesiPrima(std::index_sequence<i...>) {
  return {&SchedaMesePrima<int(i) + 1>...};
}
// The length comes from the table, so a month added to kMesiDopo gets its command with no other
// change. kComandiMesiPrima follows its own table in the same way.
constexpr auto kComandiMesiDopo = ComandiMesiDopo(std::make_index_sequence<std::size(kMesiDopo)>());
constexpr auto kComandiMesiPrima =
    ComandiMesiPrima(std::make_index_sequence<std::size(kMesiPrima)>());

// The submenu of one side in "&E/Conto" (customers, suppliers): the statements of account of
// its registry, with the names of this side; its movements are registered as kind 1 (receipts)
// or 2 (payments).
struct MenuEstratti {
  // As in MenuRegistro, this is both the name of the submenu row and the parent of its items.
  const char* menu;
  const char* testo;
  RecArchivio** archivio;
  // Passed to RegistraMovimentoCliFor in place of the registry, so it must agree with archivio: 1
  // beside ArchivioClienti and 2 beside ArchivioFornitori.
  int movimento;
  const char *modifica, *visualizza, *stampa, *pdf, *riepilogo, *registra, *aggiorna, *cancella,
      *riscrivi;
};

// clang-format off
constexpr MenuEstratti kMenuEstratti[] = {
    {"Clienti4", "&Clienti", &ArchivioClienti, 1, "Modifica4", "Visualizza4", "Stampa7",
     "StampainPdf1", "Riepilogo4", "Incasso1", "AggiornaFatturatoMedio1", "Cancella10",
     "RiscriviOttimizza1"},
    {"Fornitori4", "&Fornitori", &ArchivioFornitori, 2, "Modifica5", "Visualizza5", "Stampa8",
     "StampainPdf2", "Riepilogo5", "Pagamento2", "AggiornaFatturatoMedio2", "Cancella11",
     "RiscriviOttimizza2"},
};
// clang-format on

// The commands of side r of kMenuEstratti.
template <int r>
void ModificaEstratti() {
  ApriEstrattiConto(*kMenuEstratti[r].archivio);
}
// modo 0 "Stampa", 1 "Ricerca", 2 "Riepilogo", 3 "Cancella", 4 the PDF.
template <int r, int modo>
void StampaEstratti() {
  // The mode comes first and the registry second, the reverse of GestioneDati, where the registry
  // leads. Five of the nine items of each side end here, and they differ only in the mode.
  ApriStampaEstrattiConto(modo, *kMenuEstratti[r].archivio);
}
template <int r>
void RegistraMovimentoEstratti() {
  // The panels of the main window are refreshed once the entry has returned, so that they take in
  // a movement just registered. The other commands of this submenu make no such refresh here.
  RegistraMovimentoCliFor(kMenuEstratti[r].movimento);
  AggiornaPannelliPrincipali();
}
template <int r>
void AggiornaDatiEstratti() {
  AggiornaDatiECAnagrafica(*kMenuEstratti[r].archivio);
}
template <int r>
void RiscriviEstratti() {
  RiscriviEstrattiConto(*kMenuEstratti[r].archivio);
}

// The submenu of one registry in "A&rchivi" (the registries in the order of kMenuRegistri,
// whose registry and parameters item it shares): the structure of its fields, its import and
// its parameters. What follows a change of the fields differs by registry: "Assegna Campi"
// refreshes the statement items (customers and suppliers), the tables' items (all but the
// fourth registry) and the menu names (all but the services), as adding and removing fields
// refresh the menu names.
struct MenuStruttura {
  // The row stands at the same index as its registry in kMenuRegistri, and the commands below
  // combine the two: names and flags from here, registry and parameters item from there. Moving a
  // row in one table only would apply the commands to another registry.
  const char* menu;
  const char* testo;
  const char* apri;  // the fourth registry's "Apri" first (nullptr: none)
  const char *dati, *attiva, *sposta, *assegna, *cancella, *aggiungi, *rinomina, *lunghezza;
  const char *importa, *testoImporta, *aggiorna, *testoAggiorna, *parametri;
  // Customers and suppliers set all three flags, the services only vociTabelle, the fourth
  // registry only nomiMenu. The first two count for "Assegna Campi" alone; nomiMenu is also read
  // when fields are added or removed.
  bool vociDatiEC, vociTabelle, nomiMenu;
};

// clang-format off
constexpr MenuStruttura kMenuStrutture[] = {
    {"Clienti1", "&Clienti", nullptr, "Dati2", "Attiva1", "Sposta2", "NomiCampi1", "Cancella2",
     "Aggiungi2", "Rinomina1", "Lunghezza2", "Importa1", "Importa Clienti", "Aggiorna1",
     "Aggiorna Clienti", "Parametri2", true, true, true},
    {"Fornitori2", "&Fornitori", nullptr, "Dati3", "Attiva2", "Sposta3", "NomiCampi2", "Cancella3",
     "Aggiungi3", "Rinomina2", "Lunghezza3", "Importa2", "Importa Fornitori", "Aggiorna2",
     "Aggiorna Fornitori", "Parametri3", true, true, true},
    {"Articoli2", "&Servizi", nullptr, "Dati1", "Attiva3", "Sposta1", "Nomi1", "Cancella1",
     "Aggiungi1", "Rinomina3", "Lunghezza1", "Importa3", "Importa Servizi", "Aggiorna3",
     "Aggiorna Servizi", "Parametri4", false, true, false},
    {"Personale_pp", "Personale", "Apri_pp", "Dati_pp", "Attiva_pp", "Sposta_pp", "Assegna_pp",
     "Cancella_pp", "Aggiungi_pp", "Rinomina4", "Lunghezza_pp", "Importa_pp", "Importa",
     "Aggiorna_pp", "Aggiorna", "Parametri5", false, false, true},
};
// clang-format on
static_assert(std::size(kMenuStrutture) == std::size(kMenuRegistri));

// The commands of registry r of kMenuStrutture.
template <int r>
void DatiCampiRegistro() {
  // The same window serves two items: true opens the field data, false in RinominaCampiRegistro
  // opens the renaming.
  ModificaDatiCampi(*kMenuRegistri[r].archivio, true);
}
template <int r>
void RinominaCampiRegistro() {
  ModificaDatiCampi(*kMenuRegistri[r].archivio, false);
}
template <int r>
void AttivaCampiRegistro() {
  PersonalizzazioneAnagrafica(*kMenuRegistri[r].archivio);
}
// operazione 1 "Lunghezza", 2 "Cancella", 3 "Aggiungi", 4 "Sposta".
template <int r, int operazione>
void StrutturaRegistro() {
  // The menu names are refreshed after the structure has been changed, and only for operations 2
  // and 3; a new length or position of a field leaves them as they are. For the services nomiMenu
  // is false, so adding a field there refreshes nothing.
  ModificaStrutturaArchivio(*kMenuRegistri[r].archivio, operazione);
  if constexpr (operazione == 2 || operazione == 3)
    if (kMenuStrutture[r].nomiMenu) AggiornaNomiMenu();
}
template <int r>
void AssegnaCampiRegistro() {
  // The refreshes follow the window so that they work on the correspondences it leaves. Traced by
  // row: customers and suppliers run all three, the services only ImpostaVociTabelle, the fourth
  // registry only AggiornaNomiMenu. They run whether or not anything was changed, since no result
  // of the window is tested.
  const MenuStruttura& m = kMenuStrutture[r];
  ApriCorrispondenzeCampi(*kMenuRegistri[r].archivio);
  if (m.vociDatiEC) ImpostaVociDatiEC();
  if (m.vociTabelle) ImpostaVociTabelle();
  if (m.nomiMenu) AggiornaNomiMenu();
}
// modo 1 "Importa", 0 "Aggiorna".
template <int r, int modo>
void ImportaRegistro() {
  ApriImportaDati(*kMenuRegistri[r].archivio, modo);
}

// The commands of the document types' menus, one per command and type (and operation).
template <int tipo>
void ComandoNuovoDocumento() {
  // Differs from ModificaDocumento in two of the ten arguments: the fourth is false here and true
  // there, the eighth true here and false there. With so many plain flags in a row, compare the
  // two calls before touching either. The refresh runs after the document window has returned.
  ApriGestioneDocumento(tipo, 3, 0, false, false, false, true, true, false, false);
  AggiornaDopoComando();
}
template <int tipo>
void ModificaDocumento() {
  ApriGestioneDocumento(tipo, 3, 0, true, false, false, true, false, false, false);
  AggiornaDopoComando();
}
template <int tipo, int operazione>
void UscitaDocumenti() {
  // The operations used by the submenus are 1 for the print, 2 for the Filconad file, 6 for the
  // PDF and 7 for the mail. Nothing is refreshed afterwards, which is why the print of invoices
  // has its own function, StampaFatture.
  ApriStampaTipoDocumento(tipo, operazione);
}
template <int tipo, int modo>
void ComandoRiepilogoDocumenti() {
  // Also used directly in the fixed rows: types 1 and 5 with mode 0 are "Registra Incassi" and
  // "Registra Pagamenti".
  ApriRiepilogo(tipo, modo);
  AggiornaDopoComando();
}
template <int tipo>
void EsportaTipo() {
  EsportaDocumenti(tipo);
}
template <int tipo>
void ImportaTipo() {
  ImportaDocumento(tipo, 0, QString(), false);
}
template <int tipoTrasferimento>
void Trasferimento() {
  // The number stands for a pair of source and destination and is not a document type. In
  // kMenuTipi 0 to 5 are the transfers between sales documents, 6 to 9 the duplications of the
  // four sales types, 10 to 12 the purchase transfers and 13 to 15 the purchase duplications.
  ApriTrasferimento(tipoTrasferimento);
}
template <int tipo, int modo>
void CancellaDocumenti() {
  // One window serves several items: mode 0 cancels documents, 2 is "Aggiorna Dati ..." of the
  // sales types and 3 the check of the documents. The purchase types take the mode of "Aggiorna
  // Dati ..." from the main window instead.
  ApriCancellaDocumenti(tipo, modo);
}
template <int tipo>
void ParametriTipo() {
  ApriParametriDocumento(tipo, 0);
}
// The print of the invoices refreshes the statement and the months after it.
template <int tipo>
void StampaFatture() {
  ApriStampaTipoDocumento(tipo, 1);
  AggiornaContoEMesi();
}
// "Aggiorna Dati ..." of the purchase documents, in the mode the main window holds.
template <int tipo>
void AggiornaDatiAcquisti() {
  ApriCancellaDocumenti(tipo, ModoAggiornaDatiAcquisti());
}
// "Documenti e Aggiornamenti" (soloAggiornamenti false) and "solo gli Aggiornamenti" of the
// "Cancella" submenu: the invoices' cancellation (then the statement and the months are
// refreshed) or the delivery notes'.
template <int tipo, bool soloAggiornamenti>
void CancellaConAggiornamenti() {
  // ComandiDelTipo creates this function for all seven types, but rows for it appear only where
  // soloDocumenti is set: types 1, 5 and 6. From the menu the other branch is therefore reached by
  // type 6 alone. A further type with that submenu would go to CancellaDdt unless it is added to
  // this test.
  if constexpr (tipo == 1 || tipo == 5) {
    CancellaFattura(tipo, soloAggiornamenti, false, 0, AnnoDocAttivo, 0);
    AggiornaContoEMesi();
  } else {
    // No refresh of the statement and the months here, in contrast to the branch for the invoices.
    CancellaDdt(tipo, soloAggiornamenti, false, 0, AnnoDocAttivo, 0);
  }
}

// The commands of a document type's submenu.
struct ComandiTipo {
  // All sixteen members have the same type and are filled by position in ComandiDelTipo, so both
  // lists have to be changed together: a command out of place compiles and ends up under another
  // caption.
  Comando nuovo, modifica, stampa, riepilogo, pdf, mail, filconad, registro, esporta, importa;
  Comando cancella, cancellaDocumentiAggiornamenti, cancellaSoloAggiornamenti, aggiorna, controllo;
  Comando parametri;
};
template <int tipo>
constexpr ComandiTipo ComandiDelTipo() {
  // Sales types are 1 to 4 and purchase types 5 to 7, with the invoices first in each group. For
  // type 5 the print is StampaFatture and "Aggiorna Dati ..." is AggiornaDatiAcquisti; for type 3
  // they are UscitaDocumenti with operation 1 and CancellaDocumenti with mode 2. A new sales type
  // numbered above 4 would be taken for a purchase.
  constexpr bool acquisti = tipo >= 5;
  constexpr bool fatture = tipo == 1 || tipo == 5;
  return {&ComandoNuovoDocumento<tipo>,
          &ModificaDocumento<tipo>,
          fatture ? &StampaFatture<tipo> : &UscitaDocumenti<tipo, 1>,
          &ComandoRiepilogoDocumenti<tipo, 1>,
          &UscitaDocumenti<tipo, 6>,
          &UscitaDocumenti<tipo, 7>,
          &UscitaDocumenti<tipo, 2>,
          &ComandoRiepilogoDocumenti<tipo, 2>,
          &EsportaTipo<tipo>,
          &ImportaTipo<tipo>,
          &CancellaDocumenti<tipo, 0>,
          &CancellaConAggiornamenti<tipo, false>,
          &CancellaConAggiornamenti<tipo, true>,
          acquisti ? &AggiornaDatiAcquisti<tipo> : &CancellaDocumenti<tipo, 2>,
          &CancellaDocumenti<tipo, 3>,
          &ParametriTipo<tipo>};
}

// One item of a type's submenu: its name and caption (nullptr name: the type has none).
struct VoceTipo {
  // The null default lets an empty pair of braces in kMenuTipi mean that the type has no such
  // item; AggiungiMenuTipo then adds no row.
  const char* nome = nullptr;
  const char* testo = "";
};
// A transfer of a type's submenu and the kind of transfer it opens.
struct TrasferimentoTipo {
  // Also borrowed in AggiungiMenuTipo as a plain triple of name, caption and command for the three
  // items under "Cancella".
  const char* nome = nullptr;
  const char* testo = "";
  Comando comando = nullptr;
};

// The submenu of one document type in "&Documenti" or "A&cquisti": its items in the order
// every type shows them, each with the name and caption of this type. "Cancella" is one item,
// or with soloDocumenti a submenu of three ("solo i Documenti", "Documenti e Aggiornamenti",
// "solo gli Aggiornamenti").
struct MenuTipo {
  // Must be "Vendite_2" or "Acquisti_3". TutteLeVoci picks the types by comparing this text, so a
  // type with another parent would match neither pass and get no submenu at all.
  const char* genitore;
  VoceTipo menu;
  ComandiTipo comandi;
  VoceTipo nuovo;
  const char* tastoNuovo;
  const char* modifica;
  const char* stampa;
  const char* riepilogo;
  VoceTipo pdf, mail;
  // Only the name of the submenu. Its items are fixed rows in kVociVendite and kVociAcquisti that
  // give this name as their parent, so renaming it here means renaming it in each of them.
  const char* xml;  // the "XML" submenu of the invoices
  VoceTipo filconad;
  TrasferimentoTipo importaFe;  // the purchase invoices' import of an electronic invoice
  VoceTipo registro;
  const char* esporta;
  const char* importa;
  TrasferimentoTipo duplica;
  // Room for three, the number the quotes need. A type that lists fewer leaves the rest with a
  // null name, which adds no row.
  TrasferimentoTipo trasferimenti[3];
  const char* cancella;
  // Decides the shape of "Cancella". When it is set, cancella names a submenu and the next two
  // names are used too, so all three must be given together; when it is null, cancella is a plain
  // item and the next two are ignored.
  const char* soloDocumenti;
  const char* documentiAggiornamenti;
  const char* soloAggiornamenti;
  const char* aggiorna;
  const char* controllo;
  VoceTipo parametri;
};

// A submenu.
constexpr VoceMenu S(const char* genitore, const char* nome, const char* testo) {
  // A submenu row carries no command, so ComandoDi gives nullptr for its name. The flag is set
  // separately because the braces fill only the first five members.
  VoceMenu v{genitore, nome, testo, "", nullptr};
  v.sottomenu = true;
  return v;
}
// A separator.
constexpr VoceMenu Sep(const char* genitore, const char* nome = "-") {
  // Most separators share the name "-", so they cannot be told apart by name. Those that have to
  // be found singly, such as "N69" and "N_Filconad", are given one of their own.
  return VoceMenu{genitore, nome, "", "", nullptr};
}
// The row with its tag.
VoceMenu T(VoceMenu v, int tag) {
  // Takes the row by value and returns the changed copy, so it can wrap a row written in place, as
  // AggiungiMesi does.
  v.tag = tag;
  return v;
}

// The names are keys: the rows below give them as their parent, letter by letter. Respelling one
// only here, for example "abelle_10", would leave its rows without a menu. Only the last entry
// runs a command itself; the others just open.
constexpr VocePrincipale kVociPrincipali[] = {
    {"Anagrafica_1", "&Anagrafica"},
    {"Vendite_2", "&Documenti"},
    {"Acquisti_3", "A&cquisti"},
    {"ecClienti_4", "&E/Conto"},
    {"Magazzino_5", "&Movimenti"},
    {"Pnota_6", "&P. nota"},
    {"Scadenze_7", "&Scadenze"},
    {"Analisi_8", "A&nalisi"},
    {"Archivi_9", "A&rchivi"},
    {"abelle_10", "&Tabelle"},
    {"Utilit_11", "&Utilità"},
    {"Help_12", "&Help"},
    {"eleassistenza_14", "Assistenza"},
    {"Appuntamenti1", "Appuntamenti"},
    {"Donazione1", "Donazione", [] { MostraDonazione(false); }},
};

// clang-format off
// The rows of the "&Anagrafica" menu after its registries' submenus.
const VoceMenu kVociAnagrafica[] = {
    Sep("Anagrafica_1"),
    {"Anagrafica_1", "EscisenzaBackup1", "Esci senza Backup", "Ctrl+E", [] { if (Form1) Form1->EscisenzaBackup1Click(); }},
};

// The rows of the "&Documenti" menu after its types' submenus.
const VoceMenu kVociVendite[] = {
    Sep("Vendite_2"),
    {"Vendite_2", "Incassi1", "Registra Incassi", "F9", &ComandoRiepilogoDocumenti<1, 0>},
    S("Vendite_2", "VisualizzadocinPDF1", "Visualizza doc. in PDF"),
    {"VisualizzadocinPDF1", "Preventivi3", "Preventivi", "", [] { ApriCopiePdf(QStringLiteral("P")); }},
    {"VisualizzadocinPDF1", "Ordini3", "Ordini", "", [] { ApriCopiePdf(QStringLiteral("O")); }},
    {"VisualizzadocinPDF1", "DdT4", "DdT", "", [] { ApriCopiePdf(QStringLiteral("D")); }},
    {"VisualizzadocinPDF1", "Fatture3", "Fatture", "", [] { ApriCopiePdf(QStringLiteral("F")); }},
    {"VisualizzadocinPDF1", "utti1", "Tutti", "", [] { ApriCopiePdf(QString()); }},
    {"Vendite_2", "CambioAnnoContabile1", "Cambio Anno Contabile", "", &CambioAnnoContabile1Click},
    // --- Electronic invoices of the sales side: the "XML" submenu and the drop-down of
    // the "XML" tool button.
    {"FattureElettroniche1_Vend", "CreaDocumentoElettronicoinXml1", "Crea Fatture Elettroniche (in XML)", "", &CreaDocumentoElettronicoinXml1Click},
    {"FattureElettroniche1_Vend", "Controllosufatturapagovit1", "Controllo Fattura Elettronica", "", &Controllosufatturapagovit1Click},
    {"FattureElettroniche1_Vend", "FirmaDigitale1", "Firma Digitale", "", &FirmaDigitale1Click},
    {"FattureElettroniche1_Vend", "Inviotramitepec1", "Invio doc. XML tramite pec", "", &Inviotramitepec1Click},
    {"FattureElettroniche1_Vend", "ControlloFattureInviateconpec2", "Controllo Fatture non inviate al SdI", "", &ControlloFattureInviateconpec1Click},
    {"FattureElettroniche1_Vend", "InviofilearchivioFEzip2", "Invio file archivio FE (zip)", "", &InviofilearchivioFEzip1Click},
    {"FattureElettroniche1_Vend", "ContabilizzaFattureElettroniche2", "Contabilizza Fatture Elettroniche", "", &ContabilizzaFattureElettroniche1Click},
    {"FattureElettroniche1_Vend", "InviaFatturealCommercialista3", "Esporta le FE per il Commercialista", "", &InviaFatturealCommercialista1Click},
    {"FattureElettroniche1_Vend", "VisualizzatoreFattureElettroniche1", "Visualizzatore Fatture Elettroniche", "", &VisualizzatoreFattureElettroniche1Click},
    {"FattureElettroniche1_Vend", "Importa_FatPA_Vend", "Importa Fattura Elettronica", "", &Importa_FatPA_VendClick},
    {"FattureElettroniche1_Vend", "Scaricadatidallapec2", "Scarica i Dati dalla pec", "", &Scaricadatidallapec1Click},
    {"FattureElettroniche1_Vend", "RiepilogoconDatiSdI1", "Riepilogo con Dati SdI", "", &RiepilogoconDatiSdI1Click},
    {"FattureElettroniche1_Vend", "Archiviazione1", "Archiviazione", "", &Archiviazione1Click},
    {"FattureElettroniche1_Vend", "ConservazioneFatturePA1", "Conservazione ", "", &ConservazioneFatturePA1Click},
    {"FattureElettroniche1_Vend", "ApriCartella2", " Apri Cartella", "", &FatturePA1Click},
    {"PopupMenu_FattPA", "CreailFormatoElettronicoxml1", "Crea Fatture Elettroniche (in XML)", "", &CreaDocumentoElettronicoinXml1Click},
    {"PopupMenu_FattPA", "Controllosufatturapagovit2", "Controllo Fattura Elettronica", "", &Controllosufatturapagovit1Click},
    {"PopupMenu_FattPA", "FirmaDigitale2", "Firma Digitale", "", &FirmaDigitale1Click},
    {"PopupMenu_FattPA", "Inviotramitepec2", "Invio tramite pec", "", &Inviotramitepec1Click},
    {"PopupMenu_FattPA", "ControlloFattureInviateconpec1", "Controllo Fatture non inviate al SdI", "", &ControlloFattureInviateconpec1Click},
    {"PopupMenu_FattPA", "InviofilearchivioFEzip1", "Invio file archivio FE (zip)", "", &InviofilearchivioFEzip1Click},
    {"PopupMenu_FattPA", "ContabilizzaFattureElettroniche1", "Contabilizza Fatture Elettroniche", "", &ContabilizzaFattureElettroniche1Click},
    {"PopupMenu_FattPA", "InviaFatturealCommercialista1", "Esporta le FE per il Commercialista", "", &InviaFatturealCommercialista1Click},
    {"PopupMenu_FattPA", "VisualizzatoreFattureElettroniche3", "Visualizzatore Fatture Elettroniche", "", &VisualizzatoreFattureElettroniche1Click},
    {"PopupMenu_FattPA", "ImportaFatturaElettronica3_Vend", "Importa Fattura Elettronica", "", &Importa_FatPA_VendClick},
    {"PopupMenu_FattPA", "Scaricadatidallapec1", "Scarica i Dati dalla pec", "", &Scaricadatidallapec1Click},
    {"PopupMenu_FattPA", "RiepilogoconDatiSdI3", "Riepilogo con Dati SdI", "", &RiepilogoconDatiSdI1Click},
    {"PopupMenu_FattPA", "Archiviazione2", "Archiviazione", "", &Archiviazione1Click},
    {"PopupMenu_FattPA", "Conservazione1", "Conservazione", "", &ConservazioneFatturePA1Click},
    {"PopupMenu_FattPA", "ApriCartella3", "Apri Cartella", "", &FatturePA1Click},
};

// The rows of the "A&cquisti" menu after its types' submenus.
const VoceMenu kVociAcquisti[] = {
    Sep("Acquisti_3"),
    {"Acquisti_3", "Pagamento1", "Registra Pagamenti", "", &ComandoRiepilogoDocumenti<5, 0>},
    {"Acquisti_3", "CambioAnnoContabile2", "Cambio Anno Contabile", "", &CambioAnnoContabile1Click},
    // --- Electronic invoices of the purchase side.
    {"FattureElettroniche2_Acqu", "InviaFatturealCommercialista4", "Esporta le FE per il Commercialista", "", &InviaFatturealCommercialista2Click},
    {"FattureElettroniche2_Acqu", "CreafilearchivioFEzip1", "Crea file archivio FE (zip)", "", &CreafilearchivioFEzip1Click},
    {"FattureElettroniche2_Acqu", "VisualizzatoreFattureElettroniche2", "Visualizzatore Fatture Elettroniche", "", &VisualizzatoreFattureElettroniche1Click},
    {"FattureElettroniche2_Acqu", "ScaricadallapecleFERicevute2", "Scarica dalla pec le FE Ricevute", "", &ScaricadallapecleFERicevute1Click},
    {"FattureElettroniche2_Acqu", "RiepilogoconDatiSdI2", "Riepilogo con Dati SdI", "", &RiepilogoconDatiSdI2Click},
    {"FattureElettroniche2_Acqu", "Archiviazione3", "Archiviazione", "", &Archiviazione3Click},
    {"FattureElettroniche2_Acqu", "Conservazione2", "Conservazione ", "", &Conservazione2Click},
    {"FattureElettroniche2_Acqu", "ApriCartella4", " Apri Cartella", "", &FatturePA1Click},
    {"PopupMenu_FeAcqu", "InviaFatturealCommercialista2", "Esporta le FE per il Commercialista", "", &InviaFatturealCommercialista2Click},
    {"PopupMenu_FeAcqu", "CreafilearchivioFEzip2", "Crea file archivio FE (zip)", "", &CreafilearchivioFEzip1Click},
    {"PopupMenu_FeAcqu", "VisualizzatoreFattureElettroniche4", "Visualizzatore Fatture Elettroniche", "", &VisualizzatoreFattureElettroniche1Click},
    {"PopupMenu_FeAcqu", "ImportaFatturaElettronica2_Acqu", "Importa Fattura Elettronica", "", &ImportaFatturaElettronica1_AcquClick},
    {"PopupMenu_FeAcqu", "ScaricadallapecleFERicevute1", "Scarica dalla pec le FE Ricevute", "", &ScaricadallapecleFERicevute1Click},
    {"PopupMenu_FeAcqu", "RiepilogoconDatiSdI4", "Riepilogo con Dati SdI", "", &RiepilogoconDatiSdI2Click},
    {"PopupMenu_FeAcqu", "Archiviazione4", "Archiviazione", "", &Archiviazione3Click},
    {"PopupMenu_FeAcqu", "Conservazione3", "Conservazione", "", &Conservazione2Click},
    {"PopupMenu_FeAcqu", "ApriCartella5", " Apri Cartella", "", &FatturePA1Click},
};

// The rows of the "&Movimenti" menu and of the "&P. nota" menu up to its month cards.
const VoceMenu kVociMovimentiEPrimaNota[] = {
    // --- "&Movimenti": stock journal and prices.
    {"Magazzino_5", "VisualizzaPN1", "&Visualizza Movimenti Servizi", "", [] { VisualizzaPnotaMag(); }},
    {"Magazzino_5", "AnalisiPNota1", "&Ricerca", "", [] { RicercaPnotaMagazzino(QString(), QString(), false); }},
    {"Magazzino_5", "Grafici2", "&Grafici", "", [] { ApriAnalisiMagazzino(); }},
    {"Magazzino_5", "CaricaMovimenti1", "Carica Movimenti", "", [] { ApriCaricoProdotti(); }},
    {"Magazzino_5", "ScaricaMovimenti1", "Scarica Movimenti", "", [] { ApriVenditaDettaglio(false, false, 0); }},
    // The counter in sale mode: the shop's daily work, reached from the main window.
    {"Magazzino_5", "VenditaalDettaglio1", "Vendita al Dettaglio", "", [] { ApriVenditaDettaglio(true, false, 0); }},
    Sep("Magazzino_5"),
    {"Magazzino_5", "ListinoPersonalizzato1", "Listino Personalizzato x Cliente", "", [] { ApriListinoPersonale(ArchivioClienti, nullptr, false); }},
    {"Magazzino_5", "StampaClienticonListinoP1", "Stampa Clienti con Listino Person.", "", [] { StampaClientiConListino(ArchivioClienti); }},
    S("Magazzino_5", "CalcolaAggiorna1", "&Calcola/Aggiorna"),
    {"CalcolaAggiorna1", "PrezzodiListino1", "Prezzi / Costi", "", [] { ApriCalcoloListino(); }},
    {"CalcolaAggiorna1", "MediadelleVendite1", "Media delle Vendite", "", [] { ApriAggiornaMediaVendite(); }},
    {"CalcolaAggiorna1", "ListinoPersonalizzato2", "Listino Personalizzato", "", [] { ApriAggiornaListiniPers(); }},
    Sep("Magazzino_5"),
    {"Magazzino_5", "RiscriviCancella1", "Riscrivi Movimenti", "", [] { ApriRiscritturaPnotaMag(true, false); }},
    {"Magazzino_5", "CancellaPrimaNota1", "Cancella Movimenti", "", [] { ApriRiscritturaPnotaMag(false, false); }},
    // --- "&P. nota": cash and bank journal.
    {"Pnota_6", "N11", "N ...", "", &ScegliConto1Click},
    Sep("Pnota_6"),
    {"Pnota_6", "ScegliConto1", "&Scegli Conto", "", &ScegliConto1Click},
    {"Pnota_6", "ApriScheda1", "&Apri Scheda di P.N.", "", &ApriScheda1Click},
};

// The rows of the "&P. nota" menu after its month cards.
const VoceMenu kVociPrimaNota[] = {
    {"Pnota_6", "Meseprec1", "Mese prec", "", &Meseprec1Click},
    {"Pnota_6", "Meseatt1", "Mese att", "", &Meseatt1Click},
    Sep("Pnota_6"),
    {"Pnota_6", "RegMultipla1", "Registrazioni di P.N.", "", [] { ApriRegistrazioniMultiple(); ComboBox1Change(); }},
    {"Pnota_6", "Bilancio1", "&Bilancio", "", [] { ApriBilancio(); }},
    {"Pnota_6", "Grafici1", "&Grafici", "", [] { ApriAnalisiPrimaNota(); }},
    {"Pnota_6", "Ricerca1", "&Ricerca", "", [] { ApriRicercaPrimaNota(AnnoDocAttivo); }},
    {"Pnota_6", "SaldiMensili1", "Saldi &Mensili", "", [] { ApriSaldiMensili(); AggiornaContoAttivo(); }},
    {"Pnota_6", "SaldiTotali1", "&Totali Conti", "", [] { ApriSaldiTotali(); }},
    {"Pnota_6", "PrimaNota1", "&Riepilogo", "", [] { ApriRiepilogoPrimaNota(); }},
    {"Pnota_6", "RegistrieLiquidazioneIVA1", "Registri e Liquidazione IVA", "", [] { ApriRegistriIva(AnnoDocAttivo); }},
    Sep("Pnota_6"),
    {"Pnota_6", "Conti1", "&Conti", "", [] { if (!ApriListaConti()) return; AggiornaComboConti(); MostraContoAttivo(DesContoAttivo); }},
    {"Pnota_6", "CodiciMovimento1", "Codici Mo&vimento (sottoconti)", "", [] { GestisciCodiciMov(true); }},
    {"Pnota_6", "Modcodicidaa1", "Modifica da .. a", "", [] { ApriModificaRapida(QString(), true, 0); }},
    {"Pnota_6", "Cancella15", "Cancella", "", [] { ApriModificaRapida(QString(), true, 2); }},
};

// The rows of the "&Scadenze" and "A&nalisi" menus.
const VoceMenu kVociScadenzeEAnalisi[] = {
    // --- "&Scadenze": due dates.
    {"Scadenze_7", "Modifica6", "&Modifica", "", [] { ApriScadenzario(0, 0, 0); }},
    {"Scadenze_7", "Visualizza6", "&Ricerca", "", [] { ApriScadenzario(1, 0, 0); }},
    {"Scadenze_7", "Riepilogo1", "Riepilogo", "", [] { ApriRiepilogoScadenze(); }},
    Sep("Scadenze_7"),
    {"Scadenze_7", "ScadOdierne1", "&Odierne", "", [] { ApriScadenzario(1, 0, 1); }},
    {"Scadenze_7", "ScadSettimana1", "S&ettimanali", "", [] { ApriScadenzario(1, 0, 2); }},
    {"Scadenze_7", "ScMese1", "Me&nsili", "", [] { ApriScadenzario(1, 0, 3); }},
    {"Scadenze_7", "Scadenze2", "In ... scadenza", "", [] { ApriScadenzario(1, 0, 5); }},
    Sep("Scadenze_7"),
    S("Scadenze_7", "ControllaScadenzedei1", "Controlla Scadenze dei ..."),
    {"ControllaScadenzedei1", "ScadClienti1", "Clienti", "", [] { ControllaScadenzeArchivio(ArchivioClienti, 0); }},
    {"ControllaScadenzedei1", "ScadFornitori1", "Fornitori", "", [] { ControllaScadenzeArchivio(ArchivioFornitori, 0); }},
    {"ControllaScadenzedei1", "ScadArticoli1", "Articoli", "", [] { ControllaScadenzeArchivio(ArchivioArticoli, 0); }},
    {"ControllaScadenzedei1", "ScadPersonal1", "Personal", "", [] { ControllaScadenzeArchivio(ArchivioContatti, 0); }},
    {"Scadenze_7", "Scadenzari1", "&Scadenzari", "", [] { ApriGestioneScadenzari(); }},
    {"Scadenze_7", "Cancella4", "&Cancella", "", [] { ApriScadenzario(1, 1, 0); }},
    // --- "A&nalisi".
    {"Analisi_8", "AnalisiPrimaNota1", "&Prima Nota Contabile", "", [] { ApriAnalisiPrimaNota(); }},
    Sep("Analisi_8", "N69"),
    {"Analisi_8", "Magazzino2", "Movimenti Servizi", "", [] { ApriAnalisiMagazzino(); }},
    {"Analisi_8", "Fatturato1", "Documenti", "", [] { ApriAnalisiDocumenti(1); }},
    {"Analisi_8", "Clienti5", "Archivio Clienti", "", [] { AnalisiDatiArchivio(ArchivioClienti); }},
    {"Analisi_8", "Fornitori5", "Archivio Fornitori", "", [] { AnalisiDatiArchivio(ArchivioFornitori); }},
    {"Analisi_8", "Articoli4", "Archivio Servizi", "", [] { AnalisiDatiArchivio(ArchivioArticoli); }},
    {"Analisi_8", "Analisi_p", "Analisi", "", [] { AnalisiDatiArchivio(ArchivioContatti); }},
    Sep("Analisi_8"),
    {"Analisi_8", "VariazioneVenduto1", "Variazione sui Mov. Servizi", "", [] { ApriAnalisiVariazioneMagazzino(); }},
    {"Analisi_8", "VariazioneFatturato1", "Variazione sui Documenti", "", [] { ApriAnalisiVariazioneDocumenti(1); }},
    {"Analisi_8", "RiepilogoMensile1", "Riepilogo Mensile Movimenti", "", [] { ApriRiepilogoMensileMagazzino(); }},
    {"Analisi_8", "Confrontofra2annualit1", "Confronto fra 2 annualità", "", [] { ApriConfronto2Anni(1); }},
    {"Analisi_8", "ConfrontofraNannualit1", "Confronto fra N annualità", "", [] { ApriConfrontoNAnni(1); }},
    Sep("Analisi_8"),
    {"Analisi_8", "MappaClienti1", "Mappa Clienti", "", [] { CreaMappaAnagrafiche(ArchivioClienti, false); }},
    {"Analisi_8", "MappaFornitori1", "Mappa Fornitori", "", [] { CreaMappaAnagrafiche(ArchivioFornitori, false); }},
    {"Analisi_8", "MappaPers1", "Mappa Pers", "", [] { CreaMappaAnagrafiche(ArchivioContatti, false); }},
    Sep("Analisi_8"),
    S("Analisi_8", "CategorieClienti1", "Categorie &Clienti/Fornitori"),
    {"CategorieClienti1", "CodCli11", "Cod Cli 1", "", &CodCli11Click},
    {"CategorieClienti1", "CodCli21", "Cod Cli 2", "", &CodCli21Click},
    {"CategorieClienti1", "CodCli31", "Cod Cli 3", "", &CodCli31Click},
    S("Analisi_8", "CategorieProdotti1", "Categorie Servizi"),
    {"CategorieProdotti1", "TipoProd1", "Tipo Serv", "", [] { PersonalizzaCategorie(6); ImpostaCaptionCodici(); }},
    {"CategorieProdotti1", "CodProd11", "Cod Serv 1", "", [] { PersonalizzaCategorie(3); ImpostaCaptionCodici(); }},
    {"CategorieProdotti1", "CodProd21", "Cod Serv 2", "", [] { PersonalizzaCategorie(4); ImpostaCaptionCodici(); }},
    {"CategorieProdotti1", "CodProd31", "Cod Serv 3", "", [] { PersonalizzaCategorie(5); ImpostaCaptionCodici(); }},
    Sep("Analisi_8"),
    {"Analisi_8", "Calcolatrice1", "&Calcolatrice", "", &Calcolatrice1Click},
};

// The rows of the "A&rchivi" menu after its registries' submenus, then the other menus.
const VoceMenu kVociArchiviEAltri[] = {
    Sep("Archivi_9"),
    {"Archivi_9", "CreaNuovo_pp", "Crea Nuovo Archivio", "", [] { if (!ApriCreaArchivio()) return; if (ParametriArchivio(ArchivioContatti)) { ModificaDatiCampi(ArchivioContatti, true); ApriCorrispondenzeCampi(ArchivioContatti); } AggiornaNomiMenu(); RicaricaArchivioPersonale(); }},
    {"Archivi_9", "Rinomina_pp", "Rinomina Archivio", "", [] { GestisciArchivioPersonale(1); }},
    {"Archivi_9", "Duplica_pp", "Duplica Archivio", "", [] { GestisciArchivioPersonale(2); }},
    {"Archivi_9", "CopiaElementi_pp", "Copia Elementi", "", [] { GestisciArchivioPersonale(3); }},
    {"Archivi_9", "CancellaArchivio1", "Cancella Archivio", "", [] { CancellaArchivio(); AggiornaNomiMenu(); }},
    Sep("Archivi_9"),
    S("Archivi_9", "RiscriviArchivio1", " Riscrivi Archivio ..."),
    {"RiscriviArchivio1", "Clienti_Save", "Clienti", "", [] { RiscriviArchivioConferma(ArchivioClienti); }},
    {"RiscriviArchivio1", "Fornitori_Save", "Fornitori", "", [] { RiscriviArchivioConferma(ArchivioFornitori); }},
    {"RiscriviArchivio1", "Articoli_Save", "Servizi", "", [] { RiscriviArchivioConferma(ArchivioArticoli); }},
    {"RiscriviArchivio1", "Personale_Save", "Personale", "", [] { RiscriviArchivioConferma(ArchivioContatti); }},
    // --- "&Tabelle": lookup tables of the registry fields.
    S("abelle_10", "Clienti6", "Clienti"),
    {"Clienti6", "Tab_Scadenze_Cl", "Scadenze", "", [] { MostraCodiciScadenze(QString(), ArchivioClienti); }},
    {"Clienti6", "Tab_Listino_Cl", "Listino", "", [] { MostraTabellaCampo(ArchivioClienti, 21); }},
    {"Clienti6", "Tab_CondizionidiPagamento_Cl", "Condizioni di Pagamento", "", [] { MostraTabellaCampo(ArchivioClienti, 37); }},
    {"Clienti6", "Tab_Sconti_Cl", "Sconti", "", [] { MostraTabellaCampo(ArchivioClienti, 20); }},
    {"Clienti6", "Tab_TipidiIncassi", "Incassi", "", [] { ScegliTipoIncasso(ArchivioClienti, true, false, QString()); }},
    {"Clienti6", "Tab_CodCli1t1", "Cod Cli 1t", "", &CodCli11Click},
    {"Clienti6", "Tab_CodCli2t1", "Cod Cli 2t", "", &CodCli21Click},
    {"Clienti6", "Tab_CodCli3t1", "Cod Cli 3t", "", &CodCli31Click},
    {"Clienti6", "Tab_Scegli_Cl", "Scegli ...", "", [] { ApriTabellaCampoArchivio(ArchivioClienti); }},
    S("abelle_10", "Fornitori6", "Fornitori"),
    {"Fornitori6", "Tab_Scadenze_Fo", "Scadenze", "", [] { MostraCodiciScadenze(QString(), ArchivioFornitori); }},
    {"Fornitori6", "Tab_Listino_Fo", "Listino", "", [] { MostraTabellaCampo(ArchivioFornitori, 21); }},
    {"Fornitori6", "Tab_CondizionidiPagamento_Fo", "Condizioni di Pagamento", "", [] { MostraTabellaCampo(ArchivioFornitori, 29); }},
    {"Fornitori6", "Tab_Sconti_Fo", "Sconti", "", [] { MostraTabellaCampo(ArchivioFornitori, 20); }},
    {"Fornitori6", "Tab_TipidiPagamenti", "Pagamenti", "", [] { ScegliTipoIncasso(ArchivioFornitori, false, false, QString()); }},
    {"Fornitori6", "Tab_Scegli_Fo", "Scegli ...", "", [] { ApriTabellaCampoArchivio(ArchivioFornitori); }},
    S("abelle_10", "Articoli5", "Servizi"),
    {"Articoli5", "Tab_AliquoteIVA", "Aliquote IVA", "", [] { MostraTabellaCampo(ArchivioArticoli, 5); }},
    {"Articoli5", "Tab_ScontisulleVendite", "Sconti sulle Vendite", "", [] { MostraTabellaCampo(ArchivioArticoli, 11); }},
    {"Articoli5", "PrezzixQuantit1", "Prezzi x Quantità", "", nullptr},
    {"Articoli5", "Tab_Scegli_Art", "Scegli ...", "", [] { ApriTabellaCampoArchivio(ArchivioArticoli); }},
    // --- "&Utilità".
    S("Utilit_11", "Parametri1", "&Parametri"),
    S("Parametri1", "Documenti2", "Documenti"),
    {"Documenti2", "Preventivi2v", "Preventivi", "", [] { ApriParametriDocumento(4, 1); }},
    {"Documenti2", "Ordini2v", "Lavori - Anticipazioni", "", [] { ApriParametriDocumento(3, 1); }},
    {"Documenti2", "Ddt2v", "Fatture Proforma", "", [] { ApriParametriDocumento(2, 1); }},
    {"Documenti2", "Fatture2v", "Fatture", "", [] { ApriParametriDocumento(1, 1); }},
    S("Parametri1", "Acquisto1", "Acquisto"),
    {"Acquisto1", "Ordini2a", "Ordini", "", [] { ApriParametriDocumento(7, 1); }},
    {"Acquisto1", "Ddt2a", "DdT", "", [] { ApriParametriDocumento(6, 1); }},
    {"Acquisto1", "Fatture2a", "Fatture", "", [] { ApriParametriDocumento(5, 1); }},
    S("Parametri1", "Archivio1", "Archivio"),
    {"Archivio1", "Clienti3", "Clienti", "", &Clienti3Click},
    {"Archivio1", "Fornitori3", "Fornitori", "", &Fornitori3Click},
    {"Archivio1", "Articoli3", "Servizi", "", &Articoli3Click},
    {"Archivio1", "Parametri_pp", "Personale", "", &Parametri_ppClick},
    S("Parametri1", "Importa4", "Importa ..."),
    {"Importa4", "DatiSistema2", "Dati Sistema", "", [] { ImportaParametri(true); }},
    {"Importa4", "ParametriProgramma1", "Personalizzazione", "", [] { ImportaParametri(false); AggiornaPannelliPrincipali(); }},
    S("Parametri1", "Configura1", "Configura ..."),
    {"Configura1", "Mail1", "Mail", "", [] { ApriConfigEmail(0); }},
    {"Configura1", "Pec1", "Pec", "", [] { ApriConfigEmail(1); AbilitaMenuArchivi(); }},
    {"Configura1", "Pec21", "Pec 2", "", [] { ApriConfigEmail(2); AbilitaMenuArchivi(); }},
    Sep("Configura1", "N_Filconad"),
    S("Configura1", "TracciatiFilconad1", "Tracciati Filconad"),
    {"TracciatiFilconad1", "Ordine1", "Lavori-Anticipazioni", "", [] { ApriListaTracciatiDaMenu(3); }},
    {"TracciatiFilconad1", "DdT1", "Fatture Proforme", "", [] { ApriListaTracciatiDaMenu(2); }},
    {"TracciatiFilconad1", "Fatture1", "Fatture", "", [] { ApriListaTracciatiDaMenu(1); }},
    {"Configura1", "DatiEuritmoEDI1", "Dati Euritmo (EDI)", "", [] { DatiMittenteEuritmo(); }},
    {"Configura1", "DatadiDefault1", "Data di Default", "", &DatadiDefault1Click},
    {"Utilit_11", "DatiSistema1", "&Dati Sistema", "", &DatiSistema1Click},
    {"Utilit_11", "RicercaParametro1", "Cerca Parametro", "", [] { CercaParametro(); }},
    {"Utilit_11", "DatiUtente1", "Dati Utente / Studio", "", [] { ApriDatiUtente(0, 0); }},
    {"Utilit_11", "SelezionaAzienda1", "Seleziona Attività / Studio", "F5", [] { CambiaAzienda(false); }},
    Sep("Utilit_11"),
    {"Utilit_11", "Calcolatrice2", "Calcolatrice", "", &Calcolatrice1Click},
    {"Utilit_11", "Wordinterno1", "Word Interno", "", [] { ApriEditorTesti(QString()); }},
    {"Utilit_11", "Codiciscadenze1", "&Codici Scadenze", "", [] { QString codice; CreaCodiceScadenze(QString(), false, codice); }},
    Sep("Utilit_11"),
    S("Utilit_11", "Logprogramma1", "Log Programma"),
    {"Logprogramma1", "Anagrafica2", "Anagrafica", "", [] { VisualizzaLogModulo(QStringLiteral("Anagrafica"), 1); }},
    {"Logprogramma1", "VenditeAcquisti1", "Vendite/Acquisti", "", [] { VisualizzaLogModulo(QStringLiteral("Vendite/Acquisti"), 2); }},
    {"Logprogramma1", "EstrattiConto1", "Estratti Conto", "", [] { VisualizzaLogModulo(QStringLiteral("Estratti Conto"), 3); }},
    {"Logprogramma1", "QuantitAttuale2", "Quantità Attuale", "", [] { VisualizzaLogModulo(QStringLiteral("Quantità Attuale"), 8); }},
    {"Logprogramma1", "Magazzino3", "Magazzino", "", [] { VisualizzaLogModulo(QStringLiteral("Magazzino"), 4); }},
    {"Logprogramma1", "SchedediProduzione2", "Schede di Produzione", "", [] { VisualizzaStorico(QStringLiteral("Schede di Produzione"), QStringLiteral("SchedaProd.log")); }},
    {"Logprogramma1", "PrimaNota2", "Prima Nota", "", [] { VisualizzaLogModulo(QStringLiteral("Prima Nota"), 5); }},
    {"Logprogramma1", "Scadenze3", "Scadenze", "", [] { VisualizzaLogModulo(QStringLiteral("Scadenze"), 6); }},
    {"Logprogramma1", "Documenti1", "Documenti", "", &Documenti1Click},
    S("Logprogramma1", "OpzioniSelezionate1", "Opzioni Selezionate"),
    {"OpzioniSelezionate1", "Annoincorso1", "Anno Contabile", "", [] { VisualizzaLogModulo(QStringLiteral("Opzioni Selezionate - Anno Contabile"), 9); }},
    {"OpzioniSelezionate1", "Annoprecedente1", "Anno precedente", "", [] { --AnnoLavoro; VisualizzaLogModulo(QStringLiteral("Opzioni Selezionate - Anno precedente"), 9); ++AnnoLavoro; }},
    {"Logprogramma1", "EsportazioneDati1", "Esportazione Dati", "", [] { VisualizzaLogModulo(QStringLiteral("Esportazione Dati"), 10); }},
    {"Utilit_11", "ListaErrori1", "Lista Errori e Domande", "", [] { VisualizzaLog(QStringLiteral("Lista Errori"), PercorsoListaErrori(), QString(), false, QString()); }},
    {"Utilit_11", "ListacompletaErrorieDomande1", "Lista completa Errori e Domande", "", [] { VisualizzaLog(QStringLiteral("Lista completa Errori di tutte le postazioni di lavoro"), PercorsoListaErroriRete(), QString(), false, QString()); }},
    {"Utilit_11", "ControlloAccessi1", "Controllo Accessi", "", [] { ApriControlloAccessi(); if (QAction* pausa = VoceFinestra("Mettiinpausa1")) pausa->setVisible(GestioneUtentiAttiva); }},
    Sep("Utilit_11"),
    {"Utilit_11", "SalvataggioPeriodico1", "&Salvataggio Dati", "", [] { ApriSalvataggioDati(); }},
    {"Utilit_11", "CopiaDatixPalmare1", "Esporta Archivi", "", [] { ApriEsportaArchivi(AnnoDocAttivo); }},
    {"Utilit_11", "EsportazioneEcommerce1", "Esportazione dati per e-commerce", "", [] { ApriEsportazioneEcommerce(); }},
    {"Utilit_11", "SbloccaArchivi1", "Sblocca Archivi", "", [] { SbloccaArchiviMultiutenza(); }},
    {"Utilit_11", "ControlloDatiAnagrafica1", "Controllo Archivi", "", [] { if (!ControllaSoloServer()) ControlloIntegritaArchivi(1); }},
    {"Utilit_11", "RipristinaArchiviSalvati1", "Importa e Ripristina Archivi", "", [] { if (ApriRipristinaArchivi(AnnoDocAttivo)) ChiudiPerRiavvio(); }},
    Sep("Utilit_11"),
    {"Utilit_11", "ImportadaBollaquint1", "Importa da ... Bollaquint", "", [] { if (ImportaDaAltroProgramma(5)) ChiudiPerRiavvio(); }},
    {"Utilit_11", "ImportadaLurex1", "Importa da ... Lurex", "", [] { if (ImportaDaAltroProgramma(3)) ChiudiPerRiavvio(); }},
    {"Utilit_11", "ImportadaQOR1", "Importa da ... QOR", "", [] { if (ImportaDaAltroProgramma(1)) ChiudiPerRiavvio(); }},
    {"Utilit_11", "rasformadatiVersionePrecedente1", "Converti Dati dalla versione 1 alla v. 3", "", [] { if (!Conferma(QStringLiteral("Confermi la trasformazione dei dati della versione precedente del programma per poterli utilizzare in questa versione?"))) return; ConvertiDocumentiVersionePrecedente(false); ConvertiEstrattiContoVersionePrecedente(false); }},
    {"Utilit_11", "ConvertiDatidaVersione21", "Converti Dati dalla versione 2 alla v. 3", "", [] { ConvertiDatiVersione2(); }},
    {"Utilit_11", "CaricaDaticreatiinoffline1", "Carica Dati creati in off-line", "", [] { ImportaDatiOffLine(1); }},
    {"Utilit_11", "RiconvertisologliEstrattiContoperlaversione31", "Riconverti solo gli Estratti Conto per la versione 3", "", [] { RiconvertiEstrattiConto(); }},
    {"Utilit_11", "ConfigurazioneInizialedelProgramma1", "Configurazione Iniziale del Programma", "", [] { if (Conferma(QStringLiteral("Attenzione! Confermi una nuova configurazione iniziale del programma con la cancellazione di eventuali dati già inseriti?"))) ApriDatiUtente(1, 0); }},
    Sep("Utilit_11"),
    {"Utilit_11", "Mettiinpausa1", "Metti in Pausa", "Ctrl+Z", &Mettiinpausa1Click},
    S("Utilit_11", "ApriCartella1", "Apri Cartella ..."),
    {"ApriCartella1", "Livellosuperiore1", "Livello superiore", "", [] { EsploraCartella(CartellaSuperiore(DirProgramma)); }},
    {"ApriCartella1", "Programma1", "Programma", "", [] { EsploraCartella(DirProgramma); }},
    {"ApriCartella1", "ApriCartellaDati1", "Archivi", "", [] { EsploraCartella(DirArchivi); }},
    {"ApriCartella1", "ApriCartellaPdf1", "di Scambio (Pdf)", "", [] { EsploraCartella(DirScambio); }},
    {"ApriCartella1", "FatturePA1", "Fatture Elettroniche", "", &FatturePA1Click},
    // --- "&Help", "Assistenza", "Appuntamenti", "Donazione".
    {"Help_12", "AvviasoftwareperTeleassistenza1", "Avvia Teleassistenza", "F12", &AvviasoftwareperTeleassistenza1Click},
    {"Help_12", "ProgrammaperAssistenzaremota1", "Scarica software per Teleassistenza", "", [] { ApriCollegamento(QUrl(IndirizzoProgrammaAssistenza)); }},
    {"Help_12", "Versione1", "&Versione", "", [] { MostraVersione(); }},
    Sep("Help_12"),
    {"Help_12", "VerificasecisonoAggiornamenti1", "Verifica se ci sono Aggiornamenti", "", [] { if (ControllaAggiornamenti(0)) Aggiornamentionline1Click(); }},
    {"Help_12", "Aggiornamentionline1", "Aggiornamenti online", "", &Aggiornamentionline1Click},
    {"Help_12", "Aggiornamenti1", "Elenco Aggiornamenti", "", [] { MostraManuale(QStringLiteral("Aggiornamenti"), PercorsoFileAggiornamenti(), true, false, false); }},
    Sep("Help_12"),
    {"Help_12", "AssistenzaTelefonica1", "Assistenza Telefonica", "", &AssistenzaTelefonica1Click},
    {"Help_12", "InvioDatiinAssistenza1", "Invio Dati in Assistenza", "", [] { ApriCopiaDatiAssistenza(AnnoDocAttivo); }},
    {"Help_12", "ComerendereportableilProgramma1", "Come utilizzarlo su una chiavetta USB", "", [] { MostraPaginaInfo(8, QStringLiteral("File \"Come utilizzarlo su una chiavetta USB\" non trovato")); }},
    {"Help_12", "ComedisinstallareilProgramma1", "Come disinstallare il Programma", "", [] { MostraPaginaInfo(7, QStringLiteral("File \"Come disinstallare\" non trovato")); }},
    {"Help_12", "erminidiLicenza1", "Visualizza i Termini di Licenza", "", [] { MostraPaginaInfo(9, QStringLiteral("Termini di Licenza")); }},
    Sep("Help_12"),
    {"Help_12", "Manuale1", "Manuale", "Ctrl+M", [] { ApriIntroduzioneHelp(); }},
    {"Help_12", "ManualeinPDF1", "Manuale in \"PDF\"", "", [] { EseguiFile(PercorsoManualePdf()); }},
    S("Help_12", "SpecificheTecniche1", "Specifiche Tecniche Fattura Elettronica"),
    {"SpecificheTecniche1", "FatturaNormale1", "Fattura Normale", "", [] { EseguiFile(PercorsoHelpP(NomePdfFormatoFattura(false))); }},
    {"SpecificheTecniche1", "FatturaSemplificata1", "Fattura Semplificata", "", [] { EseguiFile(PercorsoHelpP(NomePdfFormatoFattura(true))); }},
    {"Help_12", "Caratteristichedelprogramma1", "Caratteristiche del programma", "", [] { EseguiFile(PercorsoCaratteristiche()); }},
    {"Help_12", "VideoCorsisuYouTube1", "Video Corsi su YouTube", "", [] { ApriVideoCorsi(); }},
    {"eleassistenza_14", "eleassistenza2", "Avvia Teleassistenza", "", &AvviasoftwareperTeleassistenza1Click},
    {"eleassistenza_14", "Informazioni1", "Informazioni", "", &AssistenzaTelefonica1Click},
    {"Appuntamenti1", "PrenotazionidelMese1", "Prenotazioni del Mese …", "", [] { ApriAppuntamenti(true); }},
    {"Appuntamenti1", "PrenotazionidelGiorno1", "Prenotazioni del Giorno …", "", [] { ApriAppuntamenti(false); }},
    {"Appuntamenti1", "Parametri3app", "Parametri", "", [] { ApriParametriAgenda(false); }},
    // --- Choice popups of the Documenti and Acquisti tabs (self-checking items).
    {"PopupMenu_vend", "Incassi2v", "Incassi", "", &Vendita1vClick},
    {"PopupMenu_vend", "Preventivi3v", "Preventivi", "", &Vendita1vClick},
    {"PopupMenu_vend", "Ordini3v", "Ordini", "", &Vendita1vClick},
    {"PopupMenu_vend", "DdT4v", "DdT", "", &Vendita1vClick},
    {"PopupMenu_vend", "Fatture3v", "Fatture", "", &Vendita1vClick},
    {"PopupMenu_acqu", "Pagamento3a", "Pagamento", "", &Vendita1vClick},
    {"PopupMenu_acqu", "Ordini4a", "Ordini", "", &Vendita1vClick},
    {"PopupMenu_acqu", "DdT5a", "DdT", "", &Vendita1vClick},
    {"PopupMenu_acqu", "Fatture4a", "Fatture", "", &Vendita1vClick},
};

using P = TipoPulsante;

// Fields in order: bar, name, caption, menu row, kind, hint, drop-down and own command. Most
// buttons name a menu row and run its command, so the two cannot differ. Where that name is empty,
// the entry has a drop-down ("XML", "Mesi"), has its own command (the account box, "Cassa",
// "Banca") or only marks the start or end of a group. Renaming a menu row means looking for it
// here as well, since a name that is not found gives no command and no error.
const PulsanteBarra kPulsanti[] = {
    // Anagrafica: customers, suppliers, services, fourth registry.
    {"ToolBar5", "ToolButton39", "", "", P::Inizio},
    {"ToolBar5", "ToolButton45", "Nuovo", "Inserisci2"},
    {"ToolBar5", "ToolButton46", "Modifica", "Modifica2"},
    {"ToolBar5", "ToolButton47", "Visualizza", "Visualizza8"},
    {"ToolBar5", "ToolButton48", "Stampa", "Stampa2"},
    {"ToolBar5", "ToolButton49", "", "", P::Separatore},
    {"ToolBar5", "ToolButton50", "Nuovo", "Inserisci3"},
    {"ToolBar5", "ToolButton51", "Modifica", "Modifica3"},
    {"ToolBar5", "ToolButton52", "Visualizza", "Visualizza9"},
    {"ToolBar5", "ToolButton53", "Stampa", "Stampa3"},
    {"ToolBar5", "ToolButton44", "", "", P::Separatore},
    {"ToolBar5", "ToolButton40", "Nuovo", "Inserisci1"},
    {"ToolBar5", "ToolButton41", "Modifica", "Modifica1"},
    {"ToolBar5", "ToolButton42", "Visualizza", "Visualizza7"},
    {"ToolBar5", "ToolButton43", "Stampa", "Stampa1"},
    {"ToolBar5", "ToolButton35", "", "", P::Separatore},
    {"ToolBar5", "ToolButton127", " Apri ", "Apri_p"},
    {"ToolBar5", "ToolButton91", "Nuovo", "Inserisci_p"},
    {"ToolBar5", "ToolButton92", "Modifica", "Modifica_p"},
    {"ToolBar5", "ToolButton100", "Visualizza", "Visualizza_p"},
    {"ToolBar5", "ToolButton125", "Stampa", "Stampa_p"},
    {"ToolBar5", "ToolButton66", "", "", P::Separatore},
    // Documenti: quotes, jobs, proforma, invoices, then collections.
    {"ToolBar6_Vend", "ToolButton54", "", "", P::Inizio},
    {"ToolBar6_Vend", "ToolButton55", "Nuovo", "Inserisci_Pre_Vd"},
    {"ToolBar6_Vend", "ToolButton93", "Modifica", "Modifica_Pre_Vd"},
    {"ToolBar6_Vend", "ToolButton56", "Stampa", "Stampa_Pre_Vd"},
    {"ToolBar6_Vend", "ToolButton57", "Riepilogo", "Riepilogo_Pre_Vd"},
    {"ToolBar6_Vend", "ToolButton58", "", "", P::Separatore},
    {"ToolBar6_Vend", "ToolButton86", "Nuovo", "Inserisci_Ord_Vd"},
    {"ToolBar6_Vend", "ToolButton87", "Modifica", "Modifica_Ord_Vd"},
    {"ToolBar6_Vend", "ToolButton88", "Stampa", "Stampa_Ord_Vd"},
    {"ToolBar6_Vend", "ToolButton89", "Riepilogo", "Riepilogo_Ord_Vd"},
    {"ToolBar6_Vend", "ToolButton85", "", "", P::Separatore},
    {"ToolBar6_Vend", "ToolButton59", "Nuova", "Inserisci_Ddt_Vd"},
    {"ToolBar6_Vend", "ToolButton94", "Modifica", "Modifica_Ddt_Vd"},
    {"ToolBar6_Vend", "ToolButton60", "Stampa", "Stampa_Ddt_Vd"},
    {"ToolBar6_Vend", "ToolButton61", "Riepilogo", "Riepilogo_Ddt_Vd"},
    {"ToolBar6_Vend", "ToolButton62", "", "", P::Separatore},
    {"ToolBar6_Vend", "ToolButton63", "Nuova", "Inserisci_Fat_Vd"},
    {"ToolBar6_Vend", "ToolButton95", "Modifica", "Modifica_Fat_Vd"},
    {"ToolBar6_Vend", "ToolButton64", "Stampa", "Stampa_Fat_Vd"},
    {"ToolBar6_Vend", "ToolButton65", "Riepilogo", "Riepilogo_Fat_Vd"},
    {"ToolBar6_Vend", "ToolButton_FE_Vend", "XML", "", P::Pulsante, "Visualizza il menu relativo alle Fatture Elettroniche", "PopupMenu_FattPA"},
    {"ToolBar6_Vend", "ToolButton90", "", "", P::Separatore},
    {"ToolBar6_Vend", "ToolButton68", "Incassi", "Incassi1"},
    // Acquisti: supplier orders, delivery notes, invoices, then payments.
    {"ToolBar4_Acqu", "ToolButton36", "", "", P::Inizio},
    {"ToolBar4_Acqu", "ToolButton120", "Nuovo", "Inserisci_Ord_Ac"},
    {"ToolBar4_Acqu", "ToolButton121", "Modifica", "Modifica_Ord_Ac"},
    {"ToolBar4_Acqu", "ToolButton122", "Stampa", "Stampa_Ord_Ac"},
    {"ToolBar4_Acqu", "ToolButton123", "Riepilogo", "Riepilogo_Ord_Ac"},
    {"ToolBar4_Acqu", "ToolButton32", "", "", P::Separatore},
    {"ToolBar4_Acqu", "ToolButton37", "Nuovo", "Inserisci_Ddt_Ac"},
    {"ToolBar4_Acqu", "ToolButton81", "Modifica", "Modifica_Ddt_Ac"},
    {"ToolBar4_Acqu", "ToolButton97", "Stampa", "Stampa_Ddt_Ac"},
    {"ToolBar4_Acqu", "ToolButton83", "Riepilogo", "Riepilogo_Ddt_Ac"},
    {"ToolBar4_Acqu", "ToolButton84", "", "", P::Separatore},
    {"ToolBar4_Acqu", "ToolButton102", "Nuova", "Inserisci_Fat_Ac"},
    {"ToolBar4_Acqu", "ToolButton104", "Modifica", "Modifica_Fat_Ac"},
    {"ToolBar4_Acqu", "ToolButton105", "Riepilogo", "Riepilogo_Fat_Ac"},
    {"ToolBar4_Acqu", "ToolButton_FE_Acqu", "XML", "", P::Pulsante, "Visualizza il menu relativo alle Fatture Elettroniche", "PopupMenu_FeAcqu"},
    {"ToolBar4_Acqu", "ToolButton_ImpFE_Acqu", "Importa", "ImportaFatturaElettronica1_Acqu"},
    {"ToolBar4_Acqu", "ToolButton103", "", "", P::Separatore},
    {"ToolBar4_Acqu", "ToolButton101", "Pagamento", "Pagamento1"},
    // E/Conto: customers, suppliers.
    {"ToolBar3", "ToolButton22", "", "", P::Inizio},
    {"ToolBar3", "ToolButton23", " Ricerca ", "Visualizza4"},
    {"ToolBar3", "ToolButton24", " Modifica ", "Modifica4"},
    {"ToolBar3", "ToolButton25", " Stampa ", "Stampa7"},
    {"ToolBar3", "ToolButton133", "  PDF  ", "StampainPdf1"},
    {"ToolBar3", "ToolButton26", "Riepilogo", "Riepilogo4"},
    {"ToolBar3", "ToolButton107", "Reg. mov.", "Incasso1"},
    {"ToolBar3", "ToolButton27", "", "", P::Separatore},
    {"ToolBar3", "ToolButton28", " Ricerca ", "Visualizza5"},
    {"ToolBar3", "ToolButton29", " Modifica ", "Modifica5"},
    {"ToolBar3", "ToolButton30", " Stampa ", "Stampa8"},
    {"ToolBar3", "ToolButton132", "  PDF  ", "StampainPdf2"},
    {"ToolBar3", "ToolButton31", "Riepilogo", "Riepilogo5"},
    {"ToolBar3", "ToolButton108", "Reg. mov.", "Pagamento2"},
    {"ToolBar3", "ToolButton34", "", "", P::Separatore},
    // Movimenti.
    {"ToolBar2", "ToolButton16", "", "", P::Inizio},
    {"ToolBar2", "ToolButton17", "Vis. Movimenti", "VisualizzaPN1"},
    {"ToolBar2", "ToolButton20", "Ricerca Mov.", "AnalisiPNota1"},
    {"ToolBar2", "ToolButton21", " Grafici ", "Grafici2"},
    {"ToolBar2", "ToolButton99", "Listino x Cliente", "ListinoPersonalizzato1"},
    {"ToolBar2", "ToolButton38", "", "", P::Separatore},
    // P.nota.
    {"ToolBar1", "ToolButton1", "", "", P::Inizio},
    {"ToolBar1", "ComboBox1", "", "", P::Combo, "Conto Attivo", "", &ComboBox1Change},
    {"ToolBar1", "ToolButton137", "Scegli", "ScegliConto1"},
    {"ToolBar1", "ToolButton130", "Cassa", "", P::Pulsante, "", "", &ToolButton130Click},
    {"ToolBar1", "ToolButton134", "Banca", "", P::Pulsante, "", "", &ToolButton134Click},
    {"ToolBar1", "ToolButton2", "   Apri   ", "ApriScheda1"},
    {"ToolBar1", "ToolButton106", "Mesi", "", P::Pulsante, "Consente di aprire direttamente le schede di P.N. relative ai mesi precedenti e successivi rispetto al mese corrente", "PopupMenu1_PNota"},
    {"ToolBar1", "ToolButton3", "Mese pr", "Meseprec1"},
    {"ToolBar1", "ToolButton4", "Mese at", "Meseatt1"},
    {"ToolBar1", "ToolButton116", "Reg.P.N.", "RegMultipla1"},
    {"ToolBar1", "ToolButton9", "  Saldi  ", "SaldiMensili1"},
    {"ToolBar1", "ToolButton11", " Totali ", "SaldiTotali1"},
    {"ToolBar1", "ToolButton5", "Bilancio", "Bilancio1"},
    {"ToolBar1", "ToolButton7", "Ricerca", "Ricerca1"},
    {"ToolBar1", "ToolButton6", " Grafici ", "Grafici1"},
    {"ToolBar1", "ToolButton15", "  Conti  ", "Conti1"},
    {"ToolBar1", "ToolButton14", "Codici", "CodiciMovimento1"},
    {"ToolBar1", "ToolButton109", "", "", P::Separatore},
    // Scadenze.
    {"ToolBar7", "ToolButton69", "", "", P::Inizio},
    {"ToolBar7", "ToolButton70", "Ricerca", "Visualizza6"},
    {"ToolBar7", "ToolButton71", "Modifica", "Modifica6"},
    {"ToolBar7", "ToolButton135", "Riepilogo", "Riepilogo1", P::Pulsante, "Riepilogo delle scadenze visualizzate direttamente su un calendario."},
    {"ToolBar7", "ToolButton73", "Odierne", "ScadOdierne1"},
    {"ToolBar7", "ToolButton74", "Settimanali", "ScadSettimana1"},
    {"ToolBar7", "ToolButton75", "Mensili", "ScMese1"},
    {"ToolBar7", "ToolButton98", "In scadenza", "Scadenze2"},
    {"ToolBar7", "ToolButton77", "Scadenzari", "Scadenzari1"},
    {"ToolBar7", "ToolButton110", "", "", P::Separatore},
    // Analisi.
    {"ToolBar8", "ToolButton78", "", "", P::Inizio},
    {"ToolBar8", "ToolButton79", "P. nota", "AnalisiPrimaNota1"},
    {"ToolBar8", "ToolButton80", "Servizi", "Magazzino2"},
    {"ToolBar8", "ToolButton124", "Documenti", "Fatturato1"},
    {"ToolBar8", "ToolButton112", "Clienti", "Clienti5"},
    {"ToolBar8", "ToolButton113", "Fornitori", "Fornitori5"},
    {"ToolBar8", "ToolButton114", "Servizi", "Articoli4"},
    {"ToolBar8", "ToolButton129", "Personale", "Analisi_p"},
    {"ToolBar8", "ToolButton131", "Var. Serv.", "VariazioneVenduto1"},
    {"ToolBar8", "ToolButton82", "Var. Doc.", "VariazioneFatturato1"},
    {"ToolBar8", "ToolButton126", "Riepilogo", "RiepilogoMensile1"},
    {"ToolBar8", "ToolButton33", "2 Anni", "Confrontofra2annualit1"},
    {"ToolBar8", "ToolButton136", "più Anni", "ConfrontofraNannualit1"},
    {"ToolBar8", "ToolButton111", "", "", P::Separatore},
    // Appuntamenti: one group, titled like the other tabs.
    {"ToolBar9", "ToolButton_AppInizio", "", "", P::Inizio},
    {"ToolBar9", "ToolButton18app", "   Prenotazioni del Mese ... ", "PrenotazionidelMese1"},
    {"ToolBar9", "ToolButton21app", "   Prenotazioni del Giorno ... ", "PrenotazionidelGiorno1"},
    {"ToolBar9", "ToolButton_AppFine", "", "", P::Separatore},
};

// The document types' submenus, in menu order: "&Documenti" (sales) then "A&cquisti".
const MenuTipo kMenuTipi[] = {
    // --- "&Documenti": sales documents.
    {"Vendite_2", {"Preventivi1v", "Preventivi"}, ComandiDelTipo<4>(),
     {"Inserisci_Pre_Vd", "Nuovo"}, "Shift+F3", "Modifica_Pre_Vd", "Stampa_Pre_Vd", "Riepilogo_Pre_Vd",
     {"CreadocumentoinPDF2", "Crea documento in PDF"}, {"Inviadocumentopermail2", "Invia documento per @mail"},
     nullptr, {}, {}, {}, "Esporta1", "Importa_Prev", {"Duplica3", "Duplica", &Trasferimento<6>},
     {{"TrasferiscinegliOrdini1v", "Trasferisci nei Lavori", &Trasferimento<0>},
      {"TrasferiscineiDdT1v", "Trasferisci nelle Fatture Proforma", &Trasferimento<1>},
      {"TrasferiscinelleFatture1v", "Trasferisci nelle Fatture", &Trasferimento<2>}},
     "Cancella8", nullptr, nullptr, nullptr, "AggDatiAnalisi1", "ControllodeiDocumenti3",
     {"Parametri6", "Parametri Preventivi"}},
    {"Vendite_2", {"Ordini1v", "Lavori - Anticipazioni"}, ComandiDelTipo<3>(),
     {"Inserisci_Ord_Vd", "Nuovo"}, "Shift+F4", "Modifica_Ord_Vd", "Stampa_Ord_Vd", "Riepilogo_Ord_Vd",
     {"CreadocumentoinPDF3", "Crea documento in PDF"}, {"Inviadocumentopermail3", "Invia documento per @mail"},
     nullptr, {}, {}, {}, "Esporta2", "Importa_OrdCl", {"Duplica4", "Duplica", &Trasferimento<7>},
     {{"TrasferiscineiDdT2v", "Trasferisci nelle Fatture Proforma", &Trasferimento<3>},
      {"TrasferiscinelleFatture2v", "Trasferisci nelle &Fatture", &Trasferimento<4>}},
     "Cancella13", nullptr, nullptr, nullptr, "AggiornaDatiAnalisi1", "ControllodeiDocumenti2",
     {"Parametri7", "Parametri Lavori - Anticipazioni"}},
    {"Vendite_2", {"DdT1v", "Fatture Proforma"}, ComandiDelTipo<2>(),
     {"Inserisci_Ddt_Vd", "Nuova"}, "F3", "Modifica_Ddt_Vd", "Stampa_Ddt_Vd", "Riepilogo_Ddt_Vd",
     {"CreadocumentoinPDF4", "Crea documento in PDF"}, {"Inviadocumentopermail4", "Invia documento per @mail"},
     nullptr, {}, {}, {}, "Esporta3", "Importa_DdtCl", {"Duplica1", "Duplica", &Trasferimento<8>},
     {{"TrasferiscinelleFatture3v", "Trasferisci nelle &Fatture", &Trasferimento<5>}},
     "Calcella1", nullptr, nullptr, nullptr, "AggDatiAnalisi2", "ControllodeiDocumenti1",
     {"Parametri8", "Parametri Fatture Proforma"}},
    {"Vendite_2", {"Fatture1v", "&Fatture"}, ComandiDelTipo<1>(),
     {"Inserisci_Fat_Vd", "Nuova"}, "F4", "Modifica_Fat_Vd", "Stampa_Fat_Vd", "Riepilogo_Fat_Vd",
     {"CreadocumentoinPDF1", "Crea documento in PDF"}, {"Inviadocumentopermail1", "Invia doc. PDF per @mail"},
     "FattureElettroniche1_Vend", {"CreaFilconad1", "Crea file Filconad"}, {},
     {"RegistroVendite1", "Registro Vendite"}, "Esporta4", "Importa_FatCl",
     {"Duplica2", "Duplica", &Trasferimento<9>}, {},
     "Cancella9", "Daa1", "UnsoloDoc1", "sologliAggiornamenti2", "AggDatiAnalisi3", "ControllaDati1",
     {"Parametri9", "Parametri Fatture"}},
    // --- "A&cquisti": purchase documents.
    {"Acquisti_3", {"Ordini1a", "Ordini"}, ComandiDelTipo<7>(),
     {"Inserisci_Ord_Ac", "Nuovo"}, "", "Modifica_Ord_Ac", "Stampa_Ord_Ac", "Riepilogo_Ord_Ac",
     {}, {}, nullptr, {}, {}, {}, "Esporta5", "Importa_OrdFo", {"Duplica7", "Duplica", &Trasferimento<13>},
     {{"TrasferiscineiDdT2a", "Trasferisci nei &DdT", &Trasferimento<10>},
      {"TrasferiscinelleFatture2a", "Trasferisci nelle &Fatture", &Trasferimento<11>}},
     "Cancella12", nullptr, nullptr, nullptr, "AggiornaDati1", "ControllodeiDocumenti4",
     {"Parametri10", "Parametri Ordini Fornitori"}},
    {"Acquisti_3", {"DdT1a", "DdT"}, ComandiDelTipo<6>(),
     {"Inserisci_Ddt_Ac", "Nuovo"}, "", "Modifica_Ddt_Ac", "Stampa_Ddt_Ac", "Riepilogo_Ddt_Ac",
     {}, {}, nullptr, {}, {}, {}, "Esporta6", "Importa_DdtFo", {"Duplica5", "Duplica", &Trasferimento<14>},
     {{"TrasferiscinelleFatture3a", "Trasferisci nelle &Fatture", &Trasferimento<12>}},
     "Cancella14", "soloiDocumenti3", "DocumentieAggiornamenti2", "sologliAggiornamenti4", "AggiornaDati2",
     "ControllodeiDocumenti5", {"Parametri11", "Parametri DdT"}},
    {"Acquisti_3", {"Fatture1a", "Fatture"}, ComandiDelTipo<5>(),
     {"Inserisci_Fat_Ac", "Nuova"}, "F11", "Modifica_Fat_Ac", "Stampa_Fat_Ac", "Riepilogo_Fat_Ac",
     {}, {}, "FattureElettroniche2_Acqu", {},
     {"ImportaFatturaElettronica1_Acqu", "Importa Fattura Elettronica", &ImportaFatturaElettronica1_AcquClick},
     {"RegistroAcquisti1", "Registro Acquisti"}, "Esporta7", "Importa_FatFo",
     {"Duplica6", "Duplica", &Trasferimento<15>}, {},
     "CancellaOrdini1", "soloiDocumenti1", "ancheAggiornamenti1", "sologliAggiornamenti1", "AggiornaDati3",
     "ControllodeiDocumenti6", {"Parametri12", "Parametri Fatture Acquisti"}},
};
// clang-format on

// The rows of a registry's submenu, in the order every registry shows them.
void AggiungiMenuRegistro(std::vector<VoceMenu>& voci, const MenuRegistro& m,
                          const ComandiRegistro& c) {
  // The rows keep pointers to the texts and do not copy them. That holds because the texts are
  // string literals in constant tables, which last as long as the program; a text built at run
  // time could not be passed this way.
  const char* g = m.menu;
  // Adds an item under this submenu, or nothing when the name is null. This is how one common
  // sequence fits registries with different items.
  const auto voce = [&voci, g](const char* nome, const char* testo, Comando comando,
                               const char* tasto = "") {
    if (nome) voci.push_back({g, nome, testo, tasto, comando});
  };
  // The submenu row goes in before its items, so a reader that takes the list in order meets the
  // parent first.
  voci.push_back(S("Anagrafica_1", g, m.testo));
  // The command is fixed and not taken from c, since only the fourth registry has this item.
  voce(m.apri, "Apri", &Apri_pClick);
  voce(m.inserisci, "Nuovo", c.inserisci, m.tastoInserisci);
  voce(m.modifica, "Modifica", c.modifica, m.tastoModifica);
  voce(m.visualizza, "Visualizza", c.visualizza);
  voce(m.stampa, "Stampa", c.stampa);
  voce(m.duplica, "Duplica", c.duplica);
  voce(m.cancella, "Cancella", c.cancella);
  voce(m.modificaRapida, "Modifica Rapida", c.modificaRapida, m.tastoModificaRapida);
  voce(m.serieModificheRapide, "Serie di Mod. Rapide", c.serieModificheRapide);
  voce(m.ordina, "Ordina", c.ordina);
  voce(m.etichette, "Etichette", c.etichette);
  voce(m.moduli, "Moduli", c.moduli);
  voce(m.email, "Email", c.email);
  // The caption comes from the table because it varies: "Schede/Documenti" for the services,
  // "Lettere/Documenti" for the others.
  voce(m.lettere, m.testoLettere, c.lettere);
  voce(m.parametri, m.testoParametri, m.comandoParametri);
}

// The month items of a menu (tendina: the drop-down's names), tagged 1, 2, ...
template <std::size_t N>
void AggiungiMesi(std::vector<VoceMenu>& voci, const char* genitore, bool tendina,
                  const VoceMese (&mesi)[N], const std::array<Comando, N>& comandi) {
  // N is deduced from both the names and the commands, so lists of different length do not
  // compile. Example with kMesiPrima, tendina true and k 0: the row is "p011" with caption "PN01",
  // tag 1 and the command that opens the card two months before.
  for (std::size_t k = 0; k < N; ++k)
    voci.push_back(
        T({genitore, tendina ? mesi[k].tendina : mesi[k].menu, mesi[k].testo, "", comandi[k]},
          int(k) + 1));
}

// The rows of side r's submenu in "&E/Conto".
template <int r>
void AggiungiMenuEstratti(std::vector<VoceMenu>& voci) {
  // A template and not a function with an index, because commands such as StampaEstratti need r at
  // compile time.
  const MenuEstratti& m = kMenuEstratti[r];
  voci.push_back(S("ecClienti_4", m.menu, m.testo));
  // The nine rows are added without a test for null, unlike in the other builders: both sides of
  // kMenuEstratti give every name, and a new side has to do the same.
  for (const VoceMenu& v : {
           VoceMenu{m.menu, m.modifica, "Modifica", "Shift+F12", &ModificaEstratti<r>},
           VoceMenu{m.menu, m.visualizza, "Ricerca", "", &StampaEstratti<r, 1>},
           VoceMenu{m.menu, m.stampa, "Stampa", "", &StampaEstratti<r, 0>},
           VoceMenu{m.menu, m.pdf, "Crea E/C in PDF", "", &StampaEstratti<r, 4>},
           VoceMenu{m.menu, m.riepilogo, "Riepilogo", "", &StampaEstratti<r, 2>},
           VoceMenu{m.menu, m.registra, "Registra movimento", "", &RegistraMovimentoEstratti<r>},
           VoceMenu{m.menu, m.aggiorna, "Aggiorna Dati E/C in Anagrafica", "",
                    &AggiornaDatiEstratti<r>},
           VoceMenu{m.menu, m.cancella, "Cancella", "", &StampaEstratti<r, 3>},
           VoceMenu{m.menu, m.riscrivi, "Riscrivi/Ottimizza", "", &RiscriviEstratti<r>},
       })
    voci.push_back(v);
}

// The rows of registry r's submenu in "A&rchivi", in the order every registry shows them.
template <int r>
void AggiungiMenuStruttura(std::vector<VoceMenu>& voci) {
  const MenuStruttura& m = kMenuStrutture[r];
  const char* g = m.menu;
  // Same rule as in the other builders, a null name adds nothing, but without a shortcut: no row
  // of these submenus has one.
  const auto voce = [&voci, g](const char* nome, const char* testo, Comando comando) {
    if (nome) voci.push_back({g, nome, testo, "", comando});
  };
  voci.push_back(S("Archivi_9", g, m.testo));
  voce(m.apri, "Apri", &Apri_pClick);
  voce(m.dati, "Dati Campi", &DatiCampiRegistro<r>);
  voce(m.attiva, "Attiva Campi", &AttivaCampiRegistro<r>);
  voce(m.sposta, "Sposta Campi", &StrutturaRegistro<r, 4>);
  voce(m.assegna, "Assegna Campi", &AssegnaCampiRegistro<r>);
  voce(m.cancella, "Cancella Campi", &StrutturaRegistro<r, 2>);
  voce(m.aggiungi, "Aggiungi Campi", &StrutturaRegistro<r, 3>);
  voce(m.rinomina, "Rinomina Campi", &RinominaCampiRegistro<r>);
  voce(m.lunghezza, "Lunghezza Campi", &StrutturaRegistro<r, 1>);
  voce(m.importa, m.testoImporta, &ImportaRegistro<r, 1>);
  voce(m.aggiorna, m.testoAggiorna, &ImportaRegistro<r, 0>);
  // Only the item's name is taken from this table. Caption and command come from the same index of
  // kMenuRegistri, so both parameter items of a registry read and act alike.
  voce(m.parametri, kMenuRegistri[r].testoParametri, kMenuRegistri[r].comandoParametri);
}

// The rows of a type's submenu, in the order every type shows them.
void AggiungiMenuTipo(std::vector<VoceMenu>& voci, const MenuTipo& m) {
  // This name becomes the parent of each item added through voce; the rows of a nested submenu
  // need another parent and are added without it.
  const char* g = m.menu.nome;
  const ComandiTipo& c = m.comandi;
  const auto voce = [&voci, g](const char* nome, const char* testo, Comando comando,
                               const char* tasto = "") {
    if (nome) voci.push_back({g, nome, testo, tasto, comando});
  };
  voci.push_back(S(m.genitore, g, m.menu.testo));
  voce(m.nuovo.nome, m.nuovo.testo, c.nuovo, m.tastoNuovo);
  voce(m.modifica, "Modifica", c.modifica);
  voce(m.stampa, "Stampa", c.stampa);
  voce(m.riepilogo, "Riepilogo", c.riepilogo);
  voce(m.pdf.nome, m.pdf.testo, c.pdf);
  voce(m.mail.nome, m.mail.testo, c.mail);
  // Only the submenu row is added here. Its items come later in the list, from the fixed rows of
  // the same menu, so the row is in place before they name it as their parent.
  if (m.xml) voci.push_back(S(g, m.xml, "XML"));
  voce(m.filconad.nome, m.filconad.testo, c.filconad);
  voce(m.importaFe.nome, m.importaFe.testo, m.importaFe.comando);
  voce(m.registro.nome, m.registro.testo, c.registro);
  voce(m.esporta, "Esporta", c.esporta);
  voce(m.importa, "Importa", c.importa);
  voce(m.duplica.nome, m.duplica.testo, m.duplica.comando);
  // All three places are visited; those left empty have a null name and add nothing. The proforma
  // invoices, for instance, fill one and get one row.
  for (const TrasferimentoTipo& t : m.trasferimenti) voce(t.nome, t.testo, t.comando);
  // Invoices of both sides and the purchase delivery notes take this branch. The three rows hang
  // from m.cancella and not from g, which is why they are added directly and not through voce.
  if (m.soloDocumenti) {
    voci.push_back(S(g, m.cancella, "Cancella"));
    for (const auto& [nome, testo, comando] :
         {TrasferimentoTipo{m.soloDocumenti, "solo i Documenti", c.cancella},
          TrasferimentoTipo{m.documentiAggiornamenti, "Documenti e Aggiornamenti",
                            c.cancellaDocumentiAggiornamenti},
          TrasferimentoTipo{m.soloAggiornamenti, "solo gli Aggiornamenti",
                            c.cancellaSoloAggiornamenti}})
      voci.push_back({m.cancella, nome, testo, "", comando});
  } else {
    voce(m.cancella, "Cancella", c.cancella);
  }
  voce(m.aggiorna, "Aggiorna Dati ...", c.aggiorna);
  voce(m.controllo, "Controllo dei Documenti", c.controllo);
  voce(m.parametri.nome, m.parametri.testo, c.parametri);
}

// Every menu row, in order: the registries, the document types' submenus with the rest of
// their menus, the other menus with the submenus of "&E/Conto" and "A&rchivi" in their place. Made
// once; the rows never move afterwards.
const std::vector<VoceMenu>& TutteLeVoci() {
  // Filled at the first call and constant from then on. CercaVoceMenu keeps pointers to the
  // elements, so adding a row after this point could move the storage and leave those pointers
  // dangling.
  static const std::vector<VoceMenu> voci = [] {
    std::vector<VoceMenu> v;
    // An ordinary loop is enough because the commands of each registry already stand in
    // kComandiRegistri. The builders for the statements and the field structure name template
    // functions and need the index at compile time, hence the index sequences further down.
    for (std::size_t r = 0; r < std::size(kMenuRegistri); ++r)
      AggiungiMenuRegistro(v, kMenuRegistri[r], kComandiRegistri[r]);
    v.insert(v.end(), std::begin(kVociAnagrafica), std::end(kVociAnagrafica));
    // The table of the types is walked twice, once per menu, so that each group of submenus lands
    // before the remaining rows of its own menu. Within a group the order is that of kMenuTipi:
    // quotes, jobs, proforma, invoices.
    for (const MenuTipo& m : kMenuTipi) {
      // Wrapped for a comparison of the text. Comparing the two pointers would depend on whether
      // equal literals share one address.
      if (QLatin1String(m.genitore) != QLatin1String("Vendite_2")) continue;
      AggiungiMenuTipo(v, m);
    }
    v.insert(v.end(), std::begin(kVociVendite), std::end(kVociVendite));
    for (const MenuTipo& m : kMenuTipi) {
      if (QLatin1String(m.genitore) != QLatin1String("Acquisti_3")) continue;
      AggiungiMenuTipo(v, m);
    }
    v.insert(v.end(), std::begin(kVociAcquisti), std::end(kVociAcquisti));
    // Calls AggiungiMenuEstratti for 0 and then for 1. The comma fold runs from left to right, so
    // customers come before suppliers as in the table, and a side added to kMenuEstratti is picked
    // up by itself.
    [&v]<std::size_t... r>(std::index_sequence<r...>) {
      (AggiungiMenuEstratti<r>(v), ...);
    }
    (std::make_index_sequence<std::size(kMenuEstratti)>());
    v.insert(v.end(), std::begin(kVociMovimentiEPrimaNota), std::end(kVociMovimentiEPrimaNota));
    // The month submenus go in between two groups of fixed rows of the same menu. The position in
    // this list is the position in the menu, which is why the rows of "&P. nota" are split over
    // two tables.
    v.push_back(S("Pnota_6", "SchedePNmesisuccessivi1", "Schede P.N. mesi successivi"));
    AggiungiMesi(v, "SchedePNmesisuccessivi1", false, kMesiDopo, kComandiMesiDopo);
    v.push_back(S("Pnota_6", "SchedePNmesiprecedenti1", "Schede P.N. mesi precedenti"));
    AggiungiMesi(v, "SchedePNmesiprecedenti1", false, kMesiPrima, kComandiMesiPrima);
    v.insert(v.end(), std::begin(kVociPrimaNota), std::end(kVociPrimaNota));
    // The drop-down gets the following months, a separator and the preceding ones: 3, 1 and 12,
    // that is 16 rows. No submenu row is added for PopupMenu1_PNota; the button "Mesi" refers to
    // it by name.
    AggiungiMesi(v, "PopupMenu1_PNota", true, kMesiDopo, kComandiMesiDopo);
    v.push_back(Sep("PopupMenu1_PNota"));
    AggiungiMesi(v, "PopupMenu1_PNota", true, kMesiPrima, kComandiMesiPrima);
    v.insert(v.end(), std::begin(kVociScadenzeEAnalisi), std::end(kVociScadenzeEAnalisi));
    [&v]<std::size_t... r>(std::index_sequence<r...>) {
      (AggiungiMenuStruttura<r>(v), ...);
    }
    (std::make_index_sequence<std::size(kMenuStrutture)>());
    // Comes after the registries' submenus because its first rows continue "A&rchivi". The
    // remaining menus and the choice popups follow in the same table.
    v.insert(v.end(), std::begin(kVociArchiviEAltri), std::end(kVociArchiviEAltri));
    return v;
  }();
  return voci;
}

}  // namespace

// The spans returned here and below look into tables that live until the program ends, so callers
// may keep them but cannot change a row through them.
std::span<const VocePrincipale> VociPrincipali() {
  return kVociPrincipali;
}
std::span<const VoceMenu> VociMenu() {
  return TutteLeVoci();
}
std::span<const PulsanteBarra> PulsantiBarre() {
  return kPulsanti;
}

const VoceMenu* CercaVoceMenu(const QString& nome) {
  // Built once from the finished list, and it stores addresses of its rows. A repeated name
  // replaces the earlier entry: for "-" the index holds just the last such separator. A new row
  // therefore needs a name no other row has, or one of the two can no longer be found.
  static const QHash<QString, const VoceMenu*> indice = [] {
    QHash<QString, const VoceMenu*> h;
    for (const VoceMenu& v : TutteLeVoci()) h.insert(QString::fromUtf8(v.nome), &v);
    return h;
  }();
  // An unknown name gives nullptr and not an error, so callers have to test the result.
  return indice.value(nome, nullptr);
}

const PulsanteBarra* CercaPulsante(const QString& nome) {
  // Same scheme as the index of the menu rows, over the fixed table of the buttons. The key is the
  // button's own name, such as "ToolButton45", and not the menu row it refers to.
  static const QHash<QString, const PulsanteBarra*> indice = [] {
    QHash<QString, const PulsanteBarra*> h;
    for (const PulsanteBarra& p : kPulsanti) h.insert(QString::fromUtf8(p.nome), &p);
    return h;
  }();
  return indice.value(nome, nullptr);
}

Comando ComandoDi(const QString& nome) {
  // A menu row settles the search even when its command is null: a submenu name ends here with
  // nullptr and is not looked for among the main items or buttons. If a button had the name of a
  // menu row, the row would win.
  if (const VoceMenu* v = CercaVoceMenu(nome)) return v->comando;
  // A plain walk over fifteen entries, with no index. It reaches the one main item with a command,
  // "Donazione1"; for the others it returns nullptr.
  for (const VocePrincipale& v : kVociPrincipali)
    if (nome == QLatin1String(v.nome)) return v.comando;
  const PulsanteBarra* p = CercaPulsante(nome);
  if (!p) return nullptr;
  // The button's own command goes before the menu row it may name.
  if (p->comando) return p->comando;
  // Starts again with the name of the menu row: "ToolButton45" leads to "Inserisci2" and so to the
  // command for a new customer. The second call normally ends at its first test, because the name
  // is that of a row; a button that named itself would never end. The name is read through the
  // pointer, so a button without a row must hold an empty text and not null.
  return *p->voce ? ComandoDi(QString::fromUtf8(p->voce)) : nullptr;
}

}  // namespace qo
