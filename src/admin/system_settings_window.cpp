/*
 * Shows and stores the program's system settings in one modal window. The table in Controlli()
 * ties each plain control to the global variable it shows: the constructor builds pages from it,
 * CaricaDatiSistemaForm copies globals into controls and SalvaDatiSistemaForm copies them back.
 * Controls that do not map one to one onto a variable pass through the separate "composte" steps.
 * ApriDatiSistema sets the order: reload files, build, fill, show, and reload again on cancel,
 * because the globals may have changed meanwhile. AggiornaStatoControlli derives what is enabled
 * or shown from the controls themselves. Page codes such as 41 link tables, tree, object names and
 * search.
 */
#include "admin/system_settings_window.h"

#include "admin/backup/periodic_backup.h"
#include "admin/company/company_data_rules.h"
#include "admin/settings_search.h"
#include "cashjournal/active_account.h"
#include "cashjournal/posting_parameters.h"
#include "admin/system_settings_rules.h"
#include "einvoice/document_einvoice.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/invoice_advance_setting.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "printing/result_windows.h"
#include "registry/tables/control_helpers.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <array>
#include <variant>

namespace qo {

// Outlives the window: the constructor reads it to restore the help box and CheckBox27Click writes
// it, so a choice made in one window holds for the next one opened in the same run. It starts off.
bool HelpDatiSistemaVisibileOk = false;

namespace {

// codice is the key that joins everything about a page: DefControllo::pagina, the tree nodes, the
// search lines and the object name "TabSheet_<codice>". The texts are UTF-8 and have to be read
// with fromUtf8. An empty help string means the page has no manual page; the pointer itself is
// never null.
struct DefPagina {
  int codice;
  const char* titolo;
  const char* percorso;
  const char* help;
};
// The constructor makes a widget for each entry, whether or not the tree offers it. The tree of
// mode 0, for instance, has no node for 20, 94, 100 or 101, but the controls of page 20 must still
// exist because loading and saving go through the whole control table.
const DefPagina Pagine[] = {
    {10, "10-Menu", "Menu", "menu_dts"},
    {11, "11-Menu-Princ", "Menu -> Principale", "principale_dts"},
    {12, "12-Sotto-menu", "Menu -> Sotto-menu", "sotto_menu_dts"},
    {20, "20-St-Fisc", "Stampante Fiscale", "stampantefiscale_dts"},
    {30, "30-Arr", "Arrotondamenti", "arrotondamenti_dts"},
    {31, "31-Arr-cifre", "Arrotondamenti -> Cifre decimali", "cifre_decimali_dts"},
    {40, "40-Mult", "Archivi", "archivi_dts"},
    {41, "41-Mult-Cart", "Archivi -> Cartelle", "cartelle_dts"},
    {50, "50-Salvat", "Salvataggio (backup)", "backup_dts"},
    {51, "51_Salva-Cart", "Salvataggio -> Cartelle di salvataggio", "cartellesalva_dts"},
    {60, "60-Int", "Personalizza -> Dati Utente", "datiutente_dts"},
    {70, "70-PN", "Prima Nota Contabile", "primanota_dts"},
    {71, "71-PN-Conti", "Prima Nota Contabile -> Incassi/Pagamenti...", "incassi_pagamenti_dts"},
    {72, "72-PN-Vend", "Prima Nota Contabile -> Conti Fatture Emesse", "conti_dts"},
    {80, "80-Auto", "Automatismi", "automatismi_dts"},
    {81, "81-Auto-Calcola", "Automatismi -> Calcola", "calcola_dts"},
    {82, "82-Auto-Gestire", "Automatismi -> Gestire", "gestire_dts"},
    {83, "83-Au-Contr", "Automatismi -> Controlli", "controlli_dts"},
    {90, "90-Pers", "Personalizza", "personalizza_dts"},
    {91, "91-Pers-Doc", "Personalizza -> Documenti", "documenti_dts"},
    {92, "92-Pers-Interf", "Personalizza -> Interfaccia", "interfaccia_dts"},
    {93, "93-Pers-FE", "Personalizza -> Fatture Elettroniche", "fatture_el_dts"},
    {94, "94-Pers-Punt", "Personalizza -> Fidelity Card", ""},
    {100, "100-Misure", "Misure", ""},
    {101, "101-Mis-Qtà", "Misure -> Calcolo Quantità", ""},
};

// Linear search by code; null for a code that is not in the table, for example the 0 that
// PaginaAttiva returns when no page is current. Callers test the result before using it.
const DefPagina* TrovaPagina(int codice) {
  for (const DefPagina& p : Pagine)
    if (p.codice == codice) return &p;
  return nullptr;
}

// The kind fixes both the widget and the pointer type held in Valore: Flag a check box and bool*,
// Indice a radio group and int*, Numero a spin box and int*, Testo a line edit and QString*, Reale
// a line edit and double*, Formato a read-only line edit and int*. A row whose pointer does not
// fit its kind compiles, but std::get throws when the window loads.
enum class Tipo { Flag, Indice, Numero, Testo, Reale, Formato };
using Valore = std::variant<bool*, int*, QString*, double*>;

// One control of a page: the setting it shows, and whether "Modifica" guards it.
struct DefControllo {
  // Has to be a code present in Pagine. A row with any other code would get no widget, yet loading
  // looks up a widget for each row of the table.
  int pagina;
  Tipo tipo;
  // Object name of the widget and the key by which Trova finds it again. It has to be unique in
  // the whole window, since findChild returns one match and pages are not searched separately.
  const char* nome;
  // UTF-8 caption. It is also the text put into the search index and, for a Reale field, the name
  // reported when the typed number cannot be read.
  const char* etichetta;
  // Points straight at the global setting, so saving changes the program's live value before any
  // file is written. That is why leaving without OK has to reload the files.
  Valore valore;
  QStringList voci = {};
  // Lower bound of a Numero spin box; other kinds ignore it. The "{}, 0, 0, true" seen in many
  // rows merely fills the places before protetto.
  int minimo = 0;
  int massimo = 99999;
  // When set, the control is enabled only while "Modifica" is checked. This affects editing alone:
  // a disabled control is still loaded, and its value is still written back on OK.
  bool protetto = false;
  // Indice: the stored value is the item index plus this offset. Reale: the format code.
  int scarto = 0;
};

// Shared by the two groups for accessory files and photos. The position is what gets stored, 0 to
// 2, so reordering these texts would change the meaning of settings already saved.
const QStringList VociSiNoCartella1 = {QStringLiteral("Si"), QStringLiteral("No"),
                                       QStringLiteral("solo sulla Cartella1")};

// Built once, on the first call, then shared by building, loading, saving, enabling and indexing,
// so one new row serves all of them. Row order is the order of controls on a page and also decides
// which unreadable number is reported first. For Indice rows the order of the items is part of the
// stored format: ComboBox2 has offset 10, so its third item, index 2, is stored as 12.
const std::vector<DefControllo>& Controlli() {
  static const std::vector<DefControllo> c = {
      {10, Tipo::Indice, "RadioGroup3", " Menu da aprire all'avvio del programma ", &MenuAvvio,
       {"Ultimo", "Anagrafica", "Documenti", "Acquisti", "E/Conti", "Movimenti", "P.Nota",
        "Scadenze", "Analisi"}},
      {10, Tipo::Testo, "Edit24p", "Preventivi", &TitoloPreventivi},
      {10, Tipo::Testo, "Edit24o", "Lavori - Anticipazioni", &TitoloOrdini},
      {10, Tipo::Testo, "Edit24d", "Fatture Proforma", &TitoloDdT},
      {10, Tipo::Testo, "Edit24f", "Fatture", &TitoloFatture},
      {10, Tipo::Testo, "Edit25o", "Ordini (acquisto)", &TitoloOrdiniFornitori},
      {10, Tipo::Testo, "Edit25d", "DdT (acquisto)", &TitoloDdtAcquisti},
      {10, Tipo::Testo, "Edit25f", "Fatture (acquisto)", &TitoloFattureAcquisti},
      {11, Tipo::Flag, "CheckBox_oriz", "Orizzontale", &MenuOrizzontaleOk},
      {11, Tipo::Flag, "CheckBox_vert", "Verticale", &MenuVerticaleOk},
      {11, Tipo::Flag, "CheckBox1m_Anag", "Anagrafica", &MenuAreaVisibileOk[1], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox2m_Vend", "Documenti", &MenuAreaVisibileOk[2], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox3m_Acqu", "Acquisti", &MenuAreaVisibileOk[3], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox4m_EsCo", "E/Conto", &MenuAreaVisibileOk[4], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox5m_Magz", "Movimenti", &MenuAreaVisibileOk[5], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox6m_Pnot", "Prima Nota", &MenuAreaVisibileOk[6], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox7m_Scad", "Scadenze", &MenuAreaVisibileOk[7], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox8m_Stat", "Analisi", &MenuAreaVisibileOk[8], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox9m_Arch", "Archivi", &MenuAreaVisibileOk[9], {}, 0, 0, true},
      {11, Tipo::Flag, "CheckBox10m_Tab", "Tabelle", &MenuAreaVisibileOk[10], {}, 0, 0, true},
      {20, Tipo::Flag, "CheckBox29", "Gestire la stampa dello scontrino su stampante fiscale",
       &ScontrinoFiscaleOk},
      {20, Tipo::Indice, "ComboBox2", "Selezionare Tipo / Funzionamento ", &TipoRegistratoreCassa,
       {"Stampanti Fiscali o Registratori di cassa con collegamento XON-XOFF",
        "Registratori con modalità \"AutoRun\" per il driver \"WinEcrCom\"",
        "Linea Olivetti o altri che utilizzano il programma \"ELA Execute\"",
        "Linea RCH che utilizzano il programma esterno per il collegamento",
        "Linea MICRELEC che utilizzano il programma esterno per il collegamento"},
       0, 0, false, 10},
      {20, Tipo::Numero, "SpinEdit12", "Principale", &RepartoPrincipale, {}, 1, 99},
      {20, Tipo::Indice, "ComboBox3", "Tipo: Fisso o Variabile", &TipoReparto,
       {"Fisso = al Principale", "Variabile con l'IVA", "Var. Categoria Merc.", "Var. Categoria A",
        "Var. Categoria B", "Var. Categoria C"}},
      {20, Tipo::Indice, "RadioGroup_InizCom1", " Inizializzare la COM del pc ", &InizializzaCom,
       {"all'avvio", "ad ogni scontrino", "non inizializzare"}},
      {20, Tipo::Testo, "Edit_cr", "Cartella di Scambio dati con la stampante fiscale",
       &CartellaStampanteFiscale},
      {20, Tipo::Flag, "CheckBox_00", "Esprimere gli importi in centesimi", &ImportiInCentesimiOk},
      {20, Tipo::Numero, "SpinEdit_NcarReg", "N.caratteri", &CaratteriDescrizioneScontrino, {}, 0,
       999},
      {20, Tipo::Numero, "SpinEdit_COM", "Impostare COM", &PortaCom, {}, 1, 99},
      {20, Tipo::Flag, "CheckBox_Maiusc", "Trasformare la descrizione o il codice in Maiuscolo",
       &ScontrinoMaiuscoloOk},
      {20, Tipo::Flag, "CheckBox41", "Visualizzare la nuova interfaccia \"Cassa\"",
       &NuovaInterfacciaCassaOk},
      {20, Tipo::Indice, "RadioGroup_StCodDesc", " Stampare ... ", &StampaScontrinoCodDesc,
       {"Descrizione", "Codice", "Descrizione breve"}},
      {20, Tipo::Testo, "Edit_Lotteria", "Lotteria", &ComandoLotteria},
      {20, Tipo::Testo, "Edit_Chiusura", "Chiusura", &ComandoChiusura},
      {20, Tipo::Flag, "CheckBox61", "Stampare i Codici Articolo sullo scontrino",
       &CodiciArticoloScontrinoOk},
      {30, Tipo::Indice, "RadioGroup_Migl", " Separatore delle migliaia ", &SeparatoreMigliaia,
       {"punto", "spazio", "niente"}},
      {30, Tipo::Flag, "CheckBox5", "Troncare la parte non visualizzata dei decimali",
       &TroncaDecimaliOk, {}, 0, 0, true},
      {30, Tipo::Flag, "CheckBox32",
       "Riportare eventuale arrotondamento di un centesimo nell'imposta", &ArrotondamentoImpostaOk,
       {}, 0, 0, true},
      {31, Tipo::Formato, "Edit_a1", "Totali Documenti", &CodFormatoImporti},
      {31, Tipo::Formato, "Edit_a2", "Prezzi di Vendita", &CodFormatoPrezzi},
      {31, Tipo::Formato, "Edit_a3", "Importi Prima Nota", &CodFormatoPrimaNota},
      {31, Tipo::Formato, "Edit_a4", "Importi Estratti Conto", &CodFormatoEstrattiConto},
      {31, Tipo::Formato, "Edit_a5", "Importi Scadenze", &CodFormatoScadenze},
      {31, Tipo::Formato, "Edit_a6", "Importi in \"Moneta 2\"", &CodFormatoMoneta2},
      {31, Tipo::Formato, "Edit_a7", "Quantità ", &CodFormatoQuantita},
      {31, Tipo::Formato, "Edit_a8", "Percentuali +", &CodFormatoPerc},
      {31, Tipo::Formato, "Edit_a9", "Percentuali -", &CodFormatoPercMeno},
      {31, Tipo::Formato, "Edit_a10", "Importi", &CodFormatoImportiGenerici},
      {31, Tipo::Formato, "Edit_a11", "Costi di Acquisto", &CodFormatoCosti},
      {41, Tipo::Testo, "Edit_DirServer", "Cartella Dati", &DirArchivi},
      {41, Tipo::Testo, "Edit_DirPnot", "Cartella prima nota", &DirPrimaNota},
      {41, Tipo::Testo, "Edit_DirPdf", "Cartella doc. in Pdf", &DirPdf},
      {41, Tipo::Testo, "Edit_DirStPdf", "Cartella di scambio", &DirScambio},
      {41, Tipo::Testo, "Edit_DirFtPa", "Cartella Fatture El.", &DirFattureElettroniche},
      {40, Tipo::Testo, "Edit10", "Nome", &NomeUtentePostazione},
      {40, Tipo::Numero, "SpinEdit4", "Codice identificativo utente", &NumPostazione, {}, 1, 99},
      {40, Tipo::Flag, "CheckBox25", "Controllare l'integrità degli archivi", &ControlloArchiviOk},
      {40, Tipo::Numero, "SpinEdit10", "ogni ... giorni", &GiorniControlloArchivi, {}, 0, 999},
      {40, Tipo::Numero, "SpinEdit13",
       "Tentativi aggiuntivi per verificare la disponibilità della rete", &TentativiReteAggiuntivi,
       {}, 0, 99},
      {40, Tipo::Flag, "CheckBox_DpFtPA", "Duplica le Fatture El. nella cartella di Scambio",
       &DuplicaFattureElScambioOk},
      {40, Tipo::Flag, "CheckBox_AttCp", "Attivazione campi anagrafica diversi per Utente",
       &CampiAnagraficaPerUtenteOk},
      {40, Tipo::Flag, "CheckBox_Laa", "Cartella di scambio per la copia dei documenti",
       &CartellaScambioCopieOk},
      {40, Tipo::Flag, "CheckBox47",
       "Parametri locali per Vendita al Dettaglio, Carico Prodotti, ...", &ParametriLocaliVenditaOk},
      {40, Tipo::Flag, "CheckBox_PersUt",
       "Personalizzazioni per \"Utente\" invece che per \"Postazione\"", &PersonalizzaPerUtenteOk},
      {40, Tipo::Flag, "CheckBox54",
       "Facilitare l'esplorazione delle cartelle associate ai singoli documenti",
       &EsploraCartelleDocumentiOk},
      {40, Tipo::Flag, "CheckBox55", "Condividere le configurazioni fra gli utenti",
       &ConfigurazioniCondiviseOk},
      {50, Tipo::Flag, "CheckBox12", "Effettuare il salvataggio dei dati", &SalvataggioPeriodicoOk},
      {50, Tipo::Flag, "CheckBox18", "All'avvio del programma", &SalvaAllAvvioOk},
      {50, Tipo::Flag, "CheckBox19", "All'uscita del programma", &SalvaAllUscitaOk},
      {50, Tipo::Flag, "CheckBox20", "Ogni giorno", &SalvaOgniGiornoOk},
      {50, Tipo::Numero, "SpinEdit3", "alle: ore", &OraSalvataggio, {}, 0, 23},
      {50, Tipo::Numero, "SpinEdit5", "minuti", &MinutoSalvataggio, {}, 0, 59},
      {50, Tipo::Flag, "CheckBox13", "Chiedere conferma prima di effettuare il salvataggio",
       &ConfermaSalvataggioOk},
      {50, Tipo::Flag, "CheckBox14", "Ottimizzare il salvataggio salvando solo i dati modificati",
       &SalvataggioOttimizzatoOk},
      {50, Tipo::Numero, "NumberBox1", "Salvare sempre i dati degli ultimi ... giorni",
       &GiorniSalvataggioRecenti, {}, 0, 999},
      {50, Tipo::Indice, "RadioGroup_ArchStor", " Sottocartella Archivio Storico ... ",
       &SottocartellaArchivioStorico,
       {"Unica    (...\\Archivio Storico)", "Differenziata fra gruppi di documenti",
        "Differenziata fra i tipi documenti (...\\Archivio Storico Preventivi, ...)"},
       0, 0, true},
      {50, Tipo::Indice, "RadioGroup_pdf", " Salvare i file accessori  ", &SalvaFileAccessori,
       VociSiNoCartella1},
      {50, Tipo::Indice, "RadioGroup_Ft", " Salvare le foto ", &SalvaFoto, VociSiNoCartella1},
      {50, Tipo::Indice, "RadioGroup_MinMax", " Tipo di salvataggio ... ", &TipoSalvataggio,
       {"Personalizzato", "Minimo (spazio x3)", "Massimo (spazio x15)"}, 0, 0, true},
      {51, Tipo::Flag, "CheckBox15", "Cartella 1", &SalvaCartella1Ok},
      {51, Tipo::Testo, "Edit11", "Cartella 1: percorso", &CartellaSalvataggio1},
      {51, Tipo::Numero, "SpinEdit6", "Cartella 1: ogni quanti giorni salvare", &GiorniSalvataggio1,
       {}, 0, 999},
      {51, Tipo::Flag, "CheckBox16", "Cartella 2", &SalvaCartella2Ok},
      {51, Tipo::Testo, "Edit12", "Cartella 2: percorso", &CartellaSalvataggio2},
      {51, Tipo::Numero, "SpinEdit7", "Cartella 2: ogni quanti giorni salvare", &GiorniSalvataggio2,
       {}, 0, 999},
      {51, Tipo::Flag, "CheckBox17", "Cartella 3", &SalvaCartella3Ok},
      {51, Tipo::Testo, "Edit13", "Cartella 3: percorso", &CartellaSalvataggio3},
      {51, Tipo::Numero, "SpinEdit8", "Cartella 3: ogni quanti giorni salvare", &GiorniSalvataggio3,
       {}, 0, 999},
      {51, Tipo::Indice, "RadioGroup8", " Salvataggi sulla \"Cartella 3\" ... ",
       &TipoSalvataggioCartella3,
       {"normale", "differenziato per mesi (12 salvataggi)", "solo i file contenuti in una lista"}},
      {51, Tipo::Flag, "CheckBox_NumAz",
       "Differenziare le cartelle con il numero Azienda come suffisso", &CartelleConNumeroAziendaOk},
      {60, Tipo::Testo, "Edit15", "Riga 1°", &RigheIntestazioneDitta[0]},
      {60, Tipo::Testo, "Edit16", "Riga 2°", &RigheIntestazioneDitta[1]},
      {60, Tipo::Testo, "Edit18", "Riga 3°", &RigheIntestazioneDitta[2]},
      {60, Tipo::Testo, "Edit19", "Riga 4°", &RigheIntestazioneDitta[3]},
      {60, Tipo::Testo, "Edit20", "Riga 5°", &RigheIntestazioneDitta[4]},
      {60, Tipo::Testo, "Edit21", "Riga 6°", &RigheIntestazioneDitta[5]},
      {60, Tipo::Testo, "Edit22", "Riga 7°", &RigheIntestazioneDitta[6]},
      {60, Tipo::Testo, "Edit23", "Riga 8°", &RigheIntestazioneDitta[7]},
      {60, Tipo::Testo, "Edit_DL1", "Firma 1", &Firma1},
      {60, Tipo::Testo, "Edit_DL2", "Firma 2", &Firma2},
      {60, Tipo::Testo, "Edit_DL3", "Firma 3", &Firma3},
      {70, Tipo::Indice, "RadioGroup5", " Gestire i Codici Movimenti ... ", &VistaCodiciMovimento,
       {"in forma Tabellare", "ad Albero", "in entrambi i modi"}, 0, 0, true},
      {70, Tipo::Flag, "CheckBox_N", "Visualizzare il progressivo a fine registrazione",
       &ProgressivoFineRegistrazioneOk, {}, 0, 0, true},
      {70, Tipo::Flag, "CheckBox50", "significativo", &ProgressivoSignificativoOk, {}, 0, 0, true},
      {70, Tipo::Flag, "CheckBox53", "Riportare i dati fiscali nelle registrazioni dei documenti",
       &DatiFiscaliInRegistrazioniOk, {}, 0, 0, true},
      {71, Tipo::Flag, "CheckBox22",
       "Aggiornare in modo automatico il conto di prima nota \"Incassi/Pagamenti\"",
       &AggiornaContoIncassiOk, {}, 0, 0, true},
      {71, Tipo::Testo, "EditPnInc", "Codice per gli Incassi", &CodMovIncassi, {}, 0, 0, true},
      {71, Tipo::Testo, "EditPnPag", "Codice per i Pagamenti", &CodMovPagamenti, {}, 0, 0, true},
      {71, Tipo::Flag, "CheckBox_iva", "Gestire l'applicazione dell'IVA \"per cassa\"",
       &IvaPerCassaOk, {}, 0, 0, true},
      {71, Tipo::Testo, "Edit_IVAacq", "Codice IVA acquisti", &CodMovIvaAcquisti, {}, 0, 0, true},
      {71, Tipo::Testo, "Edit_IVAven", "Codice IVA vendite", &CodMovIvaVendite, {}, 0, 0, true},
      {71, Tipo::Testo, "Edit_PrefIncPn", "Prima Nota: Prefisso Inc.", &PrefissoIncassiPn},
      {71, Tipo::Testo, "Edit_PrefPagPn", "Prima Nota: Prefisso Pag.", &PrefissoPagamentiPn},
      {71, Tipo::Testo, "Edit_OrdDtPn", "Prima Nota: Ordine", &OrdineIncPagPn},
      {71, Tipo::Testo, "Edit_PrefIncEc", "Estratto Conto: Prefisso Inc.", &PrefissoIncassiEc},
      {71, Tipo::Testo, "Edit_PrefPagEc", "Estratto Conto: Prefisso Pag.", &PrefissoPagamentiEc},
      {71, Tipo::Testo, "Edit_OrdDtEc", "Estratto Conto: Ordine", &OrdineIncPagEc},
      {80, Tipo::Indice, "RadioGroup1", " Aggiorna anagrafica dagli estratti conto ",
       &AggiornaAnagraficaDaEC,
       {"No", "Si, rif. stesso periodo anno precedente", "Si, rif. tutto l'anno precedente"}},
      {80, Tipo::Indice, "RadioGroup2", " Convertire le descrizioni di alcune registrazioni ",
       &ConversioneDescrizioni,
       {"convertire tutti i caratteri in maiuscolo", "nessuna conversione",
        "convertire solo il primo carattere in maiuscolo"}},
      {80, Tipo::Flag, "CheckBox_RiBa", "Riportare i dati per le Ri.Ba. nelle scadenze clienti",
       &DatiRibaInScadenzeOk},
      {80, Tipo::Flag, "CheckBox9", "Visualizzare le scadenze all'avvio del programma",
       &ScadenzeAllAvvioOk},
      {80, Tipo::Indice, "RadioGroup7", "Dopo la creazione dei Pdf ...", &AzioneDopoPdf,
       {"chiedi se visualizzarli", "visualizzali direttamente", "avvisa solo che è stato creato",
        "non fare niente"}},
      {80, Tipo::Indice, "GroupBox_Off_Line",
       " Funzionamento della presente installazione del programma ", &ModoOffLine,
       {"normale", "in off-line", "on-line", "storage"}, 0, 0, true},
      {80, Tipo::Testo, "DirectoryEdit1",
       "Cartella dove salvare e/o importare i dati prodotti con il funzionamento in \"off-line\"",
       &CartellaOffLine, {}, 0, 0, true},
      {80, Tipo::Flag, "CheckBox51", "Decodificare i prodotti anche per \"Descrizione\"",
       &DecodificaPerDescrizioneOk},
      {80, Tipo::Numero, "SpinEdit_mm", "Mesi precedenti da analizzare nella Prima Nota Movimenti",
       &MesiAnalisiPnotaMag, {}, 0, 999},
      {80, Tipo::Flag, "CheckBox57", "Visualizzare i codici IVA N1...N7 delle F.E.",
       &CodiciNaturaFeOk},
      {80, Tipo::Indice, "RadioGroup_sec", " Riportare le scadenze documenti nell'estratto conto ",
       &ScadenzeInEstrattoConto, {"No", "si, date e importi", "si, solo le date "}},
      {81, Tipo::Testo, "Edit2", "Codice Articolo di default per i Movimenti",
       &CodArticoloDefaultMag},
      {81, Tipo::Testo, "Edit3", "Colonne aggiuntive da riportare nei Movimenti",
       &ColonneAggiuntiveMag},
      {81, Tipo::Indice, "RadioGroup4", " Calcolo provvigione Agenti ", &CalcoloProvvigioni,
       {"no", "% sui servizi", "% sugli agenti", "% sui clienti"}},
      {81, Tipo::Flag, "CheckBox_Prov", "Provvigione sulla differenza fra Prezzo di Vendita e Minimo",
       &ProvvigioneSuMargineOk},
      {81, Tipo::Flag, "CheckBox_PmPerc", "Prezzo Minimo in %", &PrezzoMinimoPercOk},
      {81, Tipo::Flag, "CheckBox26",
       "Negli articoli dare priorità al codice articolo e non al codice interno",
       &PrioritaCodiceArticoloOk},
      {81, Tipo::Flag, "CheckBox7", "Saldo Estratto Conto = Avere - Dare", &SaldoAvereMenoDareOk,
       {}, 0, 0, true},
      {81, Tipo::Flag, "CheckBox42",
       "Nel Lancio della Produzione tenere conto della Giacenza in Magazzino",
       &ProduzioneConGiacenzaOk, {}, 0, 0, true},
      {81, Tipo::Flag, "CheckBox44",
       "Agganciare la Distinta Base al campo degli Articoli \"ID Distinta Base\"",
       &DistintaBaseSuCampoIdOk, {}, 0, 0, true},
      {81, Tipo::Flag, "CheckBox_Qta01",
       "Modifica le Q.tà=0 in Q.tà=1 nel carico/scarico dei prodotti", &QtaZeroInUnoOk, {}, 0, 0,
       true},
      {82, Tipo::Flag, "CheckBox_TabPrz", "La Tabella dei Prezzi x Quantità", &TabellaPrezziQtaOk,
       {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox_TabUnc", "Tabella unica per ogni articolo", &TabellaPrezziUnicaOk,
       {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox_PrzInf", "prezzo inferiore ", &PrezzoInferioreOk, {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox_db", "La distinta base nei documenti", &DistintaBaseDocumentiOk,
       {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox_db_dupl", "duplicare", &DuplicaDistintaBaseOk, {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox_Omg", "I prodotti in omaggio", &OmaggiOk, {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox3", "Gli archivi personalizzabili", &ArchiviPersonalizzabiliOk, {},
       0, 0, true},
      {82, Tipo::Flag, "CheckBox_Qimp", "La quantità impegnata/in arrivo", &QtaImpegnataOk, {}, 0,
       0, true},
      {82, Tipo::Flag, "CheckBox_AntFatt", "L’anticipo Fatture", &AnticipoFattureOk, {}, 0, 0,
       true},
      {82, Tipo::Flag, "CheckBox_LixCat", "I Listini per Categorie Merceologiche",
       &ListiniCategorieOk, {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox34", "I codici articolo fornitori duplicati",
       &CodiciFornitoreDuplicatiOk, {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox_CdC", "I Centri di Costo in Prima Nota", &CentriCostoOk, {}, 0, 0,
       true},
      {82, Tipo::Flag, "CheckBox_TabPag", "Una Tabella unica per Pagamenti e Scadenze",
       &TabellaPagamentiUnicaOk, {}, 0, 0, true},
      {82, Tipo::Flag, "CheckBox45", "La ricerca in successione", &RicercaInSuccessioneOk},
      {82, Tipo::Indice, "RadioGroup_Padre",
       " Gestire gli articoli \"Padre\" nei Lotti di produzione ", &ArticoliPadreLotti,
       {"No", "Si, automaticamente", "Si, manualmente"}, 0, 0, true},
      {83, Tipo::Flag, "CheckBox_ScDiff", "Se viene scaricata o contabilizzata una fattura differita",
       &AvvisoFatturaDifferitaOk, {}, 0, 0, true},
      {83, Tipo::Flag, "CheckBox24", "Se la vendita presenta delle incongruenze",
       &AvvisoIncongruenzeVenditaOk, {}, 0, 0, true},
      {83, Tipo::Flag, "CheckBox11", "L'inserimento dell'anagrafica", &AvvisoInserimentoAnagraficaOk,
       {}, 0, 0, true},
      {83, Tipo::Flag, "CheckBox_Fido", "L'avvenuto sforamento del fido concesso", &AvvisoFidoOk,
       {}, 0, 0, true},
      {83, Tipo::Flag, "CheckBox39", "La disponibilità degli aggiornamenti al programma",
       &AvvisoAggiornamentiOk, {}, 0, 0, true},
      {83, Tipo::Flag, "CheckBox43", "Presenza di righe dettaglio con IVA = 0", &AvvisoIvaZeroOk,
       {}, 0, 0, true},
      {83, Tipo::Reale, "Edit26", "% per il controllo dell'aumento dei costi di acquisto",
       &PercAumentoCosti, {}, 0, 0, false, -1},
      {83, Tipo::Reale, "Edit_IvaDef", "Valore da inserire quando l’IVA non viene specificata",
       &IvaPredefinita, {}, 0, 0, false, 30},
      {83, Tipo::Flag, "CheckBox_Promz1", "Attivare le promozioni", &PromozioniOk},
      {83, Tipo::Flag, "CheckBox_Promz2", "su tutti i Listini", &PromozioniTuttiListiniOk},
      {83, Tipo::Flag, "CheckBox_OrdAlf",
       "Nell’ordinamento considerare solo i caratteri alfanumerici", &OrdinaSoloAlfanumericiOk},
      {83, Tipo::Flag, "CheckBox_prod", "Disattivare modulo produzione", &ProduzioneDisattivataOk,
       {}, 0, 0, true},
      {90, Tipo::Flag, "CheckBox1", "Prezzi di vendita IVA compresa", &PrezziIvaCompresaOk, {}, 0,
       0, true},
      {90, Tipo::Flag, "CheckBox2", "Costi d'acquisto IVA compresa", &CostiIvaCompresaOk, {}, 0, 0,
       true},
      {90, Tipo::Flag, "CheckBox6", "Stampare la data odiena nelle stampe", &StampaDataOggiOk},
      {90, Tipo::Flag, "CheckBox10", "Attiva tutti i comandi riservati del programma",
       &ComandiRiservatiOk},
      {90, Tipo::Flag, "CheckBox_Lcf", "Legare i costi ultimi ai Fornitori",
       &CostiUltimiPerFornitoreOk},
      {90, Tipo::Numero, "SpinEdit2", "Max caratteri ultimo Fornitore/Cliente",
       &MaxCaratteriUltimoCliFor, {}, 0, 999},
      {90, Tipo::Testo, "Edit_Pref", "Prefisso PDF / Export", &PrefissoPdfExport},
      {90, Tipo::Reale, "Edit_FtPdf", "Fattore di scala per i PDF", &FattoreScalaPdf, {}, 0, 0,
       false, 30},
      {90, Tipo::Flag, "CheckBox21", "Vis. comandi di conversione monetarea",
       &ComandiConversioneMonetaOk},
      {90, Tipo::Flag, "CheckBox4", "Nome file PDF senza spazi", &NomeFilePdfSenzaSpaziOk},
      {90, Tipo::Flag, "CheckBox_dtc",
       "Differenziare le tabelle di taglie e colori in base alla categoria",
       &TaglieColoriPerCategoriaOk},
      {90, Tipo::Indice, "RadioGroup_tgl", " Inserimento facilitato degli articoli con Taglie e Colori ",
       &InserimentoTaglieColori, {"no", "si ", "si Tab. ridotta"}},
      {90, Tipo::Indice, "RadioGroup_nfData", " Inserisci la data nei file spostati ",
       &DataNeiFileSpostati, {"no", "si come Prefisso", "si come Suffisso"}},
      {90, Tipo::Flag, "CheckBox30", "Anno a due cifre (Es. 04/10/08)", &AnnoDueCifreOk},
      {90, Tipo::Flag, "CheckBox35", "Utilizza seleziona cartelle precedente",
       &SelezioneCartellePrecedenteOk},
      {90, Tipo::Flag, "CheckBox38", "Formato Elettronico per tutti i documenti",
       &FormatoElettronicoTuttiOk, {}, 0, 0, true},
      {90, Tipo::Flag, "CheckBox40", "Dare priorità all’analisi \"Movimenti Quantità Attuale\"",
       &PrioritaMovimentiQtaOk},
      {91, Tipo::Flag, "CheckBox_UgTab",
       "Tabelle \"Dati Aggiuntivi Testata\" uguali per tutte le tipologie dei documenti",
       &TabelleDatiAggiuntiviUgualiOk, {}, 0, 0, true},
      {91, Tipo::Flag, "CheckBox_ImpEs",
       "Sommare il totale IVA esente nell'imponibile dei documenti", &SommaIvaEsenteOk, {}, 0, 0,
       true},
      {91, Tipo::Flag, "CheckBox_Trasf",
       "Nel trasferimento doc. utilizzare i parametri del doc. di destinazione",
       &TrasferimentoParamDestOk, {}, 0, 0, true},
      {91, Tipo::Flag, "CheckBox31",
       "Inserire il numero utente nel terzo codice cliente relativo all'analisi vendite",
       &NumUtenteInCodice3Ok, {}, 0, 0, true},
      {91, Tipo::Flag, "CheckBox8",
       "Sommare gli sconti % della testata a quelli del dettaglio documento",
       &ScontiTestataSommatiOk, {}, 0, 0, true},
      {91, Tipo::Numero, "SpinEdit_DtAg",
       "Riportare nelle annotazioni delle scadenze il contenuto del dato aggiuntivo N.",
       &DatoAggiuntivoInScadenze, {}, 0, 99, true},
      {91, Tipo::Flag, "CheckBox_ScadNm",
       "Nelle scadenze inserire prima il nome e poi i riferimenti del documento",
       &ScadenzeNomePrimaOk, {}, 0, 0, true},
      {91, Tipo::Numero, "SpinEdit11",
       "In \"Raggruppa Servizi\" usare solo i primi ... caratteri del codice",
       &CaratteriRaggruppaArticoli, {}, 0, 99, true},
      {91, Tipo::Testo, "Edit1", "Alternativa per indicare \"Doc N.\" nel dettaglio doc.",
       &AlternativaDdtN},
      {91, Tipo::Flag, "CheckBox59",
       "In \"Raggruppa Articoli\" riportare anche gli articoli con Quantità = 0",
       &RaggruppaQtaZeroOk, {}, 0, 0, true},
      {92, Tipo::Flag, "CheckBox_Grad", "Personalizza il colore delle Finestre",
       &ColoreFinestrePersOk, {}, 0, 0, true},
      {92, Tipo::Indice, "ComboBox3sc", "Apertura delle finestre", &PosizioneFinestre,
       {" nello schermo principale ", " nella finestra principale", " libera",
        " nel 1° e/o 2° schermo", " agganciate alla finestra principale",
        " uguali alla finestra principale"},
       0, 0, true},
      {92, Tipo::Numero, "SpinEdit_sxTab", "Margini testo nelle celle: sx", &MargineSxCelle, {}, 0,
       99},
      {92, Tipo::Numero, "SpinEdit_dxTab", "Margini testo nelle celle: dx", &MargineDxCelle, {}, 0,
       99},
      {92, Tipo::Numero, "SpinEdit_Htab", "Altezza righe tabelle (15-30)", &AltezzaRigheTabelle, {},
       0, 50},
      {92, Tipo::Numero, "SpinEdit_car", "Aumentare il carattere nelle tabelle di punti",
       &AumentoCarattereTabelle, {}, 0, 99},
      {92, Tipo::Numero, "SpinEdit9", "Dimensioni carattere di stampa", &DimCarattereStampa, {}, 0,
       99},
      {92, Tipo::Flag, "CheckBox_touch", "Programma visualizzato su monitor touch-screen",
       &TouchScreenOk, {}, 0, 0, true},
      {92, Tipo::Flag, "CheckBox_Close",
       "Chiedere conferma quando si chiude la finestra principale del programma",
       &ConfermaChiusuraOk},
      {92, Tipo::Flag, "CheckBox_RigaEv", "Evidenziare la riga attiva nelle tabelle",
       &EvidenziaRigaAttivaOk},
      {92, Tipo::Flag, "CheckBox46", "Prima riga e colonna delle tabelle in Neretto",
       &IntestazioniNeretteOk},
      {92, Tipo::Flag, "CheckBox_Xp", "Utilizzo su Sistema Operativo Xp o precedenti",
       &SistemaXpOk},
      {92, Tipo::Flag, "CheckBox_ScaleBy", "Modifica la dimensione delle finestre", &ZoomFinestreOk,
       {}, 0, 0, true},
      {93, Tipo::Flag, "CheckBox_FtPaDig", "alla Firma Digitale", &FeFirmaDigitaleOk, {}, 0, 0,
       true},
      {93, Tipo::Flag, "CheckBox_FtPaPec", "all'Invio tramite pec", &FeInvioPecOk, {}, 0, 0, true},
      {93, Tipo::Flag, "CheckBox_FtPaCons", "alla Conservazione", &FeConservazioneOk, {}, 0, 0,
       true},
      {93, Tipo::Flag, "CheckBox36", "Anteprima di stampa Tabellare per le Fatture Elettroniche",
       &AnteprimaTabellareFeOk},
      {93, Tipo::Flag, "CheckBox37",
       "Aggiungere un prefisso ai nomi dei file xml che verranno inviati al Commercialista",
       &PrefissoXmlCommercialistaOk, {}, 0, 0, true},
      {93, Tipo::Flag, "CheckBox52",
       "Riportare in \"2.1.1.8 - Sconto/Maggiorazione\" gli sconti della testata doc.",
       &ScontiTestataInXmlOk},
      {93, Tipo::Flag, "CheckBox58", "Archiviare in modo automatico le notifiche scaricate dalla pec",
       &ArchiviaNotifichePecOk},
  };
  return c;
}

// Dynamic property of a Formato field that holds the chosen code. The field's text is just the
// description in words, from which the code could not be read back.
const char* const ProprietaCodice = "codice";

// A subfolder of the server folder when it exists, else the server folder itself.
QString SottocartellaServer(const QString& server, const QString& nome) {
  // The path is resolved only for the test on disk; the unresolved text is returned, so a relative
  // server folder gives a relative subfolder. With server "dati" and nome "Pdf" the result is
  // "dati/Pdf" if that directory exists, otherwise "dati".
  const QString sotto = server + QLatin1Char('/') + nome;
  return QFileInfo(RisolviCartellaRelativa(sotto)).isDir() ? sotto : server;
}

// The folders typed on the folder page (already in the settings) applied as a whole; with
// "Imposta di default le altre cartelle" the others follow the server folder. A changed
// server or cash-journal folder needs a new start, and the shared files of the new server
// folder are read at once.
void ApplicaCartelleDati(bool predefinite, const QString& archiviPrima,
                         const QString& primaNotaPrima) {
  // DirArchivi already holds the new text here, because the save loop has run. The old values
  // therefore have to come in as parameters; comparing with the globals would find no change.
  const QString server = DirArchivi.trimmed();
  // Start from what was typed. In the default mode below these four are replaced, so the texts of
  // their fields are then ignored.
  QString primaNota = DirPrimaNota, pdf = DirPdf, scambio = DirScambio,
          fatture = DirFattureElettroniche;
  if (predefinite) {
    // 1 means the other folders follow the server folder and 2 that they are typed one by one.
    // CaricaDatiSistemaForm ticks CheckBox_DirDef for 1 and leaves it clear for any other value.
    ModoCartelle = 1;
    primaNota = server;
    scambio = SottocartellaServer(server, QStringLiteral("Pdf"));
    pdf = SottocartellaServer(server, SottocartellaDocPdf);
    fatture = SottocartellaServer(server, SottocartellaXml);
  } else {
    ModoCartelle = 2;
  }
  // Both sides are trimmed, so adding or removing blanks at the ends does not count as a new
  // folder and causes neither the message nor the reload.
  const bool serverCambiato = server != archiviPrima.trimmed();
  // Turning the defaults on can trigger this with an unchanged server folder: primaNota then
  // becomes the server folder, which may differ from the cash-journal folder used before.
  if (serverCambiato || primaNota.trimmed() != primaNotaPrima.trimmed())
    AvvisaTradotto(QStringLiteral("Uscire e rientrare nel programma per consentire il "
                                  "caricamento dei dati"));
  // Called even when nothing changed, and before the loads below, which must find the new server
  // folder already in force.
  ImpostaCartelleDati(server, primaNota, pdf, fatture, scambio);
  if (serverCambiato) {
    LoadSysMulti();
    LoadMulti();
  }
}

// The format code of a real number's field; -1 stands for the percentages' code.
int FormatoReale(const DefControllo& c) {
  // Read at each call rather than fixed in the table, because the percentage code is itself a
  // setting of page 31. Edit26 has scarto -1 and follows that code; Edit_IvaDef has 30 and always
  // uses 30.
  return c.scarto < 0 ? CodFormatoPerc : c.scarto;
}

// Looks through all descendants of w, at any depth, for an object with this name and type, and
// gives null when either does not match. Callers rely on a match, so a name changed in a table or
// in a builder has to be changed in each place that looks it up. A radio group must be asked for
// as GruppoRadio or QWidget even if its name begins with "ComboBox".
template <class T>
T* Trova(const QWidget* w, const char* nome) {
  return w->findChild<T*>(QLatin1String(nome));
}

}  // namespace

// Path shown above the page after a search result is chosen, for example "Archivi -> Cartelle" for
// 41; an empty string for an unknown code.
QString NomePercorsoPagina(int codice) {
  const DefPagina* p = TrovaPagina(codice);
  return p ? QString::fromUtf8(p->percorso) : QString();
}

// Short title such as "41-Mult-Cart"; an empty string for an unknown code.
QString TitoloPagina(int codice) {
  const DefPagina* p = TrovaPagina(codice);
  return p ? QString::fromUtf8(p->titolo) : QString();
}

// Builds the manual page's relative path from the table: 10 gives
// "utilita/dati_sistema/menu_dts.html". The result is empty for an unknown code and for the pages
// without a manual page (94, 100 and 101).
QString PaginaHelpCodice(int codice) {
  const DefPagina* p = TrovaPagina(codice);
  // *p->help looks at the first character, so this catches the empty text. Without it such a page
  // would yield the path of a file named just ".html".
  if (!p || !*p->help) return QString();
  return QStringLiteral("utilita/dati_sistema/") + QLatin1String(p->help) + QStringLiteral(".html");
}

// The list is flat: a node with figlio set belongs under the nearest earlier node without it, so
// the order carries the structure. Each list returned marks one node as selected, and that becomes
// the first page shown. Mode 0 is the whole tree, opening on 90.
std::vector<NodoPagina> NodiAlberoPagine(int modo) {
  // Both modes show the same two nodes and differ only in the one selected: 1 opens on the
  // folders, page 41, and 2 on page 40.
  if (modo == 1 || modo == 2)
    return {{QStringLiteral("Multiutenza"), 40, false, modo == 2},
            {QStringLiteral("Cartelle"), 41, true, modo == 1}};
  // Any mode other than 0, 1 and 2 gives a tree with the fiscal printer page alone.
  if (modo != 0) return {{QStringLiteral("Stampante Fiscale"), 20, false, true}};
  std::vector<NodoPagina> nodi = {
      {QStringLiteral("Archivi"), 40, false, false},
      {QStringLiteral("Cartelle"), 41, true, false},
      {QStringLiteral("Arrotondamenti"), 30, false, false},
      {QStringLiteral("Cifre decimali"), 31, true, false},
      {QStringLiteral("Automatismi"), 80, false, false},
      {QStringLiteral("Calcola"), 81, true, false},
      {QStringLiteral("Controlli"), 83, true, false},
      {QStringLiteral("Gestire"), 82, true, false},
      {QStringLiteral("Menu"), 10, false, false},
      {QStringLiteral("Principale"), 11, true, false},
      {QStringLiteral("Sotto-menu"), 12, true, false},
      {QStringLiteral("Personalizza"), 90, false, true},
      {QStringLiteral("Documenti"), 91, true, false},
      {QStringLiteral("Interfaccia"), 92, true, false},
      {QStringLiteral("Dati Utente"), 60, true, false},
      {QStringLiteral("Fatture Elettroniche"), 93, true, false},
      {QStringLiteral("Prima Nota Contabile"), 70, false, false},
      {QStringLiteral("Incassi/Pagamenti..."), 71, true, false},
      {QStringLiteral("Conti Fatture Emesse"), 72, true, false},
  };
  // The fiscal printer node is added only while the reserved commands are on; the tree is
  // built before the controls are filled, so the whole tree never has it here.
  nodi.push_back({QStringLiteral("Salvataggio (backup)"), 50, false, false});
  // Has to follow the node of page 50 directly, since a child is attached to the last top-level
  // node before it.
  nodi.push_back({QStringLiteral("Cartelle di salvataggio"), 51, true, false});
  return nodi;
}

// Forwards to the periodic backup module, which alone decides when a backup is due; the settings
// that switch backups on are not tested here.
bool SalvataggioScaduto() {
  return SalvataggioDovuto();
}

// The two flags are tested first, so whether a backup is due is worked out only when periodic
// backup and backup on exit are both on. In every other case the prefix is empty.
QString PrefissoSalvataggioScaduto() {
  return SalvataggioPeriodicoOk && SalvaAllUscitaOk && SalvataggioScaduto() ? QStringLiteral("# ")
                                                                            : QString();
}

// Builds and connects the widgets but fills in no settings; CaricaDatiSistemaForm has to be called
// before the window is shown. modo affects just the tree, as all pages are built in any mode.
// Several steps depend on order: controls must exist before they are looked up by name for the
// connections, and the tree comes last because it activates a page.
TFormDatSys::TFormDatSys(int modo, QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormDatSys"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Dati di Sistema"));
  TreeView1 = CreaControllo<QTreeWidget>(this, "TreeView1");
  TreeView1->setHeaderHidden(true);
  Label_cf = CreaControllo<QLabel>(this, "Label_cf");
  JvPageControl1 = CreaControllo<QStackedWidget>(this, "JvPageControl1");
  // One scroll area for each page, holding a panel with a form layout. The controls come from the
  // table in its order, then come the parts built by hand for some pages.
  for (const DefPagina& p : Pagine) {
    // PaginaAttiva recovers the code by dropping the first nine characters, the length of
    // "TabSheet_", and Pagina searches by the same name. The three have to change together.
    const QByteArray nome = "TabSheet_" + QByteArray::number(p.codice);
    auto* area = new QScrollArea(JvPageControl1);
    area->setObjectName(QString::fromLatin1(nome));
    area->setWidgetResizable(true);
    auto* pagina = CreaControllo<QWidget>(area, (nome + "_Panel").constData());
    auto* modulo = new QFormLayout(pagina);
    for (const DefControllo& c : Controlli()) {
      if (c.pagina != p.codice) continue;
      const QString etichetta = QString::fromUtf8(c.etichetta);
      switch (c.tipo) {
        case Tipo::Flag:
          modulo->addRow(CreaControllo<QCheckBox>(pagina, c.nome, etichetta));
          break;
        case Tipo::Indice:
          // All Indice rows become radio groups, including those named ComboBox2, ComboBox3 and
          // ComboBox3sc. The last argument is 3 for more than four items and 1 otherwise: the nine
          // items of RadioGroup3 give 3, the four of RadioGroup7 give 1.
          modulo->addRow(new platform::GruppoRadio(pagina, c.nome, etichetta, c.voci,
                                                   c.voci.size() > 4 ? 3 : 1));
          break;
        case Tipo::Numero: {
          auto* s = CreaControllo<QSpinBox>(pagina, c.nome);
          // The box clamps to this range, so a stored value outside it appears as the nearest
          // bound and is saved as that bound on OK. With the range 1 to 99 of SpinEdit_COM, a
          // stored 0 loads as 1.
          s->setRange(c.minimo, c.massimo);
          modulo->addRow(etichetta, s);
          break;
        }
        case Tipo::Testo:
        case Tipo::Reale:
          modulo->addRow(etichetta, CreaControllo<QLineEdit>(pagina, c.nome));
          break;
        case Tipo::Formato: {
          // The code in words; the button chooses another, kept in the field until OK.
          auto* campo = CreaControllo<QLineEdit>(pagina, c.nome);
          // Typing must not be possible, because the text is never read back; saving takes the
          // code from the property.
          campo->setReadOnly(true);
          // Named after its field without the first five characters: "Edit_a1" gives "Button_a1".
          // The temporary byte array lives until the end of this statement, long enough for the
          // name to be used.
          auto* scegli = CreaControllo<QPushButton>(
              pagina, (QByteArray("Button_") + QByteArray(c.nome).mid(5)).constData(),
              QStringLiteral("..."));
          scegli->setToolTip(QStringLiteral("Consente la modifica del tipo di arrotondamento"));
          // campo and etichetta are captured by value because both are locals of the loop and are
          // gone when the button is clicked. The field itself belongs to the page and lives as
          // long as the window.
          connect(scegli, &QPushButton::clicked, this, [campo, etichetta] {
            const int codice =
                ScegliArrotondamento(etichetta, campo->property(ProprietaCodice).toInt());
            // Only the field changes here. The setting keeps its old code until
            // SalvaDatiSistemaForm copies the property, so nothing has to be undone for this field
            // on cancel.
            campo->setProperty(ProprietaCodice, codice);
            campo->setText(DescrizioneArrotondamento(codice));
          });
          modulo->addRow(etichetta, platform::LayoutRiga({campo, scegli}));
          break;
        }
      }
    }
    // These parts are added after the table's rows and so appear below them in the form layout.
    if (p.codice == 12) CostruisciSottoMenu(pagina, modulo);
    if (p.codice == 20) CostruisciCassa(pagina, modulo);
    if (p.codice == 92) CostruisciInterfaccia(pagina, modulo);
    if (p.codice == 93) CostruisciFattureEl(pagina, modulo);
    if (p.codice == 72) CostruisciContiFatture(pagina, modulo);
    // Kept out of the table because it stands for ModoCartelle, which holds 1 or 2 rather than a
    // bool.
    if (p.codice == 41)
      modulo->addRow(CreaControllo<QCheckBox>(pagina, "CheckBox_DirDef",
                                              QStringLiteral("Imposta di default le altre cartelle")));
    // Done when the panel already has its layout, as QScrollArea requires for the content to be
    // sized and shown properly. The scroll area takes ownership of the panel.
    area->setWidget(pagina);
    JvPageControl1->addWidget(area);
  }
  RichEdit1 = CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setToolTip(QStringLiteral("Fare doppio clic per ingrandire l'Help"));
  RichEdit1->setMaximumHeight(110);
  auto* etichettaHelp = CreaControllo<QLabel>(this, "Label50", QStringLiteral("Help"));
  CheckBox27 = CreaControllo<QCheckBox>(this, "CheckBox27");
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  auto* ingrandisci = CreaControllo<QPushButton>(this, "Button_Ingr", QStringLiteral("Ingrandisci"));
  CheckBox_AttPar = CreaControllo<QCheckBox>(this, "CheckBox_AttPar", QStringLiteral("Modifica"));
  auto* ok = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  auto* ripristina = CreaControllo<QPushButton>(this, "Button_def", QStringLiteral("Ripristina"));
  ripristina->setToolTip(QStringLiteral("Ripristina tutti i parametri di default del programma"));
  // Decided once, from the setting in force when the window is built. Ticking CheckBox10 in the
  // open window does not make this button appear.
  ripristina->setVisible(ComandiRiservatiOk);
  auto* help = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  auto* annulla = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  auto* destra = CreaControllo<QWidget>(this, "Panel_Par");
  platform::LayoutFinestra(destra, {Label_cf, JvPageControl1});
  PageControl2 = CreaControllo<QTabWidget>(this, "PageControl2");
  auto* gruppi = CreaControllo<QWidget>(PageControl2, "TabSheet1");
  platform::LayoutFinestra(gruppi, {TreeView1});
  PageControl2->addTab(gruppi, QStringLiteral("Gruppi"));
  auto* cerca = CreaControllo<QWidget>(PageControl2, "TabSheet2");
  Edit_Cerca = CreaControllo<QLineEdit>(cerca, "Edit_Cerca");
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  ListBox_Cerca = CreaControllo<QListWidget>(cerca, "ListBox_Cerca");
  // Runs parallel to ListBox_Cerca, row for row: the visible list has the text found and this one
  // the index line that carries the page code. Sorting or filtering one without the other would
  // send a click to the wrong page.
  ListBox_CercaInt = CreaControllo<QListWidget>(cerca, "ListBox_CercaInt");
  ListBox_CercaInt->setVisible(false);
  platform::LayoutFinestra(
      cerca, {CreaControllo<QLabel>(cerca, "Label53", QStringLiteral("Frase da ricercare")),
              Edit_Cerca, ListBox_Cerca, ListBox_CercaInt});
  PageControl2->addTab(cerca, QStringLiteral("Cerca"));
  // Index 1 is the search tab, because it is added second above. The visibility test avoids giving
  // the focus to a field that is not on screen.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this](int indice) {
    if (indice == 1 && Edit_Cerca->isVisible()) Edit_Cerca->setFocus();
  });
  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormDatSys::CercaOpzione);
  connect(ListBox_Cerca, &QListWidget::itemClicked, this, &TFormDatSys::VaiAOpzioneTrovata);
  // A click here is turned into the same row of the visible list, so VaiAOpzioneTrovata has a
  // single source for the chosen row.
  connect(ListBox_CercaInt, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) {
    ListBox_Cerca->setCurrentRow(ListBox_CercaInt->row(voce));
    VaiAOpzioneTrovata();
  });
  auto* divisore = new QSplitter(this);
  divisore->addWidget(PageControl2);
  divisore->addWidget(destra);
  divisore->setSizes({260, 740});
  platform::LayoutFinestra(
      this, {divisore, RichEdit1,
             platform::LayoutRiga({etichettaHelp, CheckBox27, ingrandisci, CheckBox_AttPar,
                                   platform::Elastico{}, ok, ripristina, help, annulla})});
  resize(1040, 680);

  // itemClicked comes from the mouse and not from setCurrentItem, so TreeView1Click can select the
  // node itself without being called again.
  connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormDatSys::TreeView1Click);
  connect(ok, &QPushButton::clicked, this, &TFormDatSys::BitBtn1Click);
  connect(annulla, &QPushButton::clicked, this, &TFormDatSys::BitBtn2Click);
  connect(ripristina, &QPushButton::clicked, this, &TFormDatSys::Button_defClick);
  connect(help, &QPushButton::clicked, this, &TFormDatSys::BitBtn4Click);
  connect(ingrandisci, &QPushButton::clicked, this, &TFormDatSys::Button_IngrClick);
  // Connected to clicked and not to toggled, so the setChecked just below restores the state
  // without running the handler, which would also try to load a help text before a page has been
  // chosen.
  connect(CheckBox27, &QCheckBox::clicked, this, &TFormDatSys::CheckBox27Click);
  CheckBox27->setChecked(HelpDatiSistemaVisibileOk);
  RichEdit1->setVisible(HelpDatiSistemaVisibileOk);
  // toggled fires for changes made by code as well as by the user. During loading the handler can
  // therefore run several times on half-filled controls; the explicit call at the end of
  // CaricaDatiSistemaForm settles the final state.
  connect(CheckBox_AttPar, &QCheckBox::toggled, this, &TFormDatSys::AggiornaStatoControlli);
  // Check boxes on which other controls depend: the backup switches, the three backup folders and
  // the folders that follow the server.
  for (const char* n : {"CheckBox12", "CheckBox20", "CheckBox15", "CheckBox16", "CheckBox17",
                        "CheckBox_DirDef"})
    connect(Trova<QCheckBox>(this, n), &QCheckBox::toggled, this,
            &TFormDatSys::AggiornaStatoControlli);
  // QAbstractButton covers both the check boxes and the radio buttons in this list. CheckBox10
  // enables nothing in the window, but CostruisciIndiceCerca looks at it, and the handler marks
  // the search index as stale.
  for (const char* n : {"CheckBoxA", "CheckBoxB", "CheckBoxC", "CheckBox10", "CheckBox_oriz", "CheckBox_vert", "CheckBox_Grad", "CheckBox_ScaleBy",
                        "CheckBox_FtPaDig", "CheckBox_FtPaPec", "RadioButton_pec",
                        "RadioButton_port"})
    connect(Trova<QAbstractButton>(this, n), &QAbstractButton::toggled, this,
            &TFormDatSys::AggiornaStatoControlli);
  // These groups decide, in order, whether the two file groups of the backup page are enabled,
  // whether the payments group is shown and whether the VAT grid is shown.
  for (const char* n : {"RadioGroup_MinMax", "ComboBox2", "ComboBox3"})
    connect(Trova<platform::GruppoRadio>(this, n), &platform::GruppoRadio::Cliccato, this,
            &TFormDatSys::AggiornaStatoControlli);
  // Last, because selecting the first node runs TreeView1Click, which uses the page stack, the
  // path label, CheckBox27 and the help box. CheckBox27 must already have its restored state, as
  // it decides whether a help text is loaded.
  CostruisciAlberoPagine(modo);
}

namespace {

// The rows of the accounts of issued invoices, by the letter of their controls.
const char* const RigheContiFatture[3][2] = {{"A", "Imponibile"}, {"B", "Imposta"}, {"C", "Totale"}};

// Name of a control in row 0, 1 or 2: ("Edit", 1) gives "EditB". riga is not checked. Callers pass
// constData() of the returned temporary, which is valid only within the same statement.
QByteArray NomeRiga(const char* prefisso, int riga) {
  return QByteArray(prefisso) + RigheContiFatture[riga][0];
}

// The colour panels of page 92: their object name and the setting they show.
struct PannelloColore {
  const char* nome;
  // The global that CaricaPagineComposte reads to paint the panel and SalvaPagineComposte
  // overwrites with the panel's property.
  int* colore;
};
// Loading and saving both loop over this table, so a new colour setting needs an entry here and a
// button of the same name in CostruisciInterfaccia.
const PannelloColore PannelliColore[] = {
    {"Panel6", &ColoreRigheAlterne},
    {"Panel6f", &ColoreRigheAlterneAcquisti},
    {"Panel6T", &ColoreIntestazioniTabelle},
    {"Panel_GradCh", &ColoreGradChiaro},
    {"Panel_GradSc", &ColoreGradScuro},
};
// Dynamic property with the colour number. It is the value that gets saved; the style sheet is
// there for the eye alone.
const char* const ProprietaColore = "colore";

// Sets a panel's value and its look together. A number that gives no valid colour clears the
// background, yet stays in the property.
void DipingiPannello(QPushButton* pannello, int colore) {
  // The raw number is kept, not the converted colour, so a value that cannot be shown as a colour
  // goes back to the setting unchanged on OK.
  pannello->setProperty(ProprietaColore, colore);
  const QColor c = ColoreDaNumero(colore);
  pannello->setStyleSheet(c.isValid() ? QStringLiteral("background-color: %1;").arg(c.name())
                                      : QString());
}

}  // namespace

// Makes the six empty lists. Their items and checks come later, in CaricaPagineComposte, which can
// run more than once for the same window.
void TFormDatSys::CostruisciSottoMenu(QWidget* pagina, QFormLayout* modulo) {
  using platform::CreaControllo;
  for (int lista = 0; lista < NumListeSottoMenu; ++lista) {
    const QByteArray nome = NomeListaSottoMenu(lista).toLatin1();
    // The group takes the part of the list's name after the underscore: "CheckListBox_OrizVend"
    // gives "GroupBox_OrizVend". AggiornaPagineComposte and the search index look the groups up by
    // these names.
    auto* gruppo = CreaControllo<QGroupBox>(
        pagina, ("GroupBox_" + nome.mid(nome.indexOf('_') + 1)).constData(),
        TitoloListaSottoMenu(lista));
    auto* elenco = CreaControllo<QListWidget>(gruppo, nome.constData());
    platform::LayoutFinestra(gruppo, {elenco});
    modulo->addRow(gruppo);
  }
}

// Adds the two grids of the fiscal printer page. Cells are addressed as column, then row, and row
// 0 holds the titles, so the data begin at row 1.
void TFormDatSys::CostruisciCassa(QWidget* pagina, QFormLayout* modulo) {
  using platform::CreaControllo;
  // Two columns and five rows: a title row and departments 1 to 4. The row number is also the
  // index into IvaReparto, which loading and saving rely on.
  auto* reparti = new platform::Griglia(pagina, "StringGrid1", 2, 5, 1, 1);
  reparti->ImpostaCella(0, 0, QStringLiteral("Reparto"));
  reparti->ImpostaCella(1, 0, QStringLiteral("IVA"));
  for (int r = 1; r <= 4; ++r) reparti->ImpostaCella(0, r, QString::number(r));
  reparti->ImpostaModifica(true);
  reparti->setMinimumHeight(150);
  modulo->addRow(QStringLiteral("Reparti per IVA"), reparti);

  auto* gruppo = CreaControllo<QGroupBox>(pagina, "GroupBox16",
                                          QStringLiteral(" Personalizzare i Pagamenti "));
  // Three columns and seven rows: the titles and six payment kinds. Kind k, from 0 to 5, sits on
  // row k + 1.
  auto* pagamenti = new platform::Griglia(gruppo, "StringGrid2", 3, 7, 1, 1);
  const QStringList titoli = {QStringLiteral("Tipo Pag"), QStringLiteral("T"),
                              QStringLiteral("Nome Vis.")};
  for (int c = 0; c < 3; ++c) pagamenti->ImpostaCella(c, 0, titoli[c]);
  pagamenti->ImpostaModifica(true);
  pagamenti->setMinimumHeight(200);
  auto* iniziali =
      CreaControllo<QPushButton>(gruppo, "Button3", QStringLiteral("Assegna valori iniziali"));
  iniziali->setToolTip(QStringLiteral("Consente di assegnare i valori iniziali ai Pagamenti"));
  connect(iniziali, &QPushButton::clicked, this, &TFormDatSys::Button3Click);
  platform::LayoutFinestra(gruppo, {pagamenti, platform::LayoutRiga({iniziali, platform::Elastico{}})});
  modulo->addRow(gruppo);
}

void TFormDatSys::CostruisciInterfaccia(QWidget* pagina, QFormLayout* modulo) {
  using platform::CreaControllo;
  // The click handler keeps the nome pointer, not a copy of the text. That works because the calls
  // below pass string literals, which last for the whole run; a name built on the fly would be
  // gone by the time of the click.
  auto pannello = [&](const char* nome) {
    auto* p = CreaControllo<QPushButton>(pagina, nome);
    p->setFixedSize(48, 22);
    connect(p, &QPushButton::clicked, this,
            [this, nome] { PannelloColoreClick(QLatin1String(nome)); });
    return p;
  };
  auto* chiaro = CreaControllo<QLabel>(pagina, "Label_GradCh", QStringLiteral("chiaro"));
  auto* scuro = CreaControllo<QLabel>(pagina, "Label_GradSc", QStringLiteral("scuro"));
  modulo->addRow(QString(), platform::LayoutRiga({chiaro, pannello("Panel_GradCh"), scuro,
                                                  pannello("Panel_GradSc"), platform::Elastico{}}));
  auto* predefinito = CreaControllo<QPushButton>(pagina, "Button_ColDef",
                                                 QStringLiteral("Ripristina il colore di Default"));
  connect(predefinito, &QPushButton::clicked, this, &TFormDatSys::Button_ColDefClick);
  modulo->addRow(QStringLiteral("Colore tabelle"),
                 platform::LayoutRiga({pannello("Panel6"), pannello("Panel6f"), pannello("Panel6T"),
                                       predefinito, platform::Elastico{}}));
  // Editable, so the listed percentages are suggestions and others can be typed. The text is
  // interpreted on OK by LeggiZoomFinestre.
  auto* zoom = CreaControllo<QComboBox>(pagina, "ComboBox_ScaleBy");
  zoom->setEditable(true);
  zoom->addItems(VociZoomFinestre());
  modulo->addRow(QStringLiteral("Percentuale"), zoom);
}

// The buttons open other settings windows at once, independently of OK and Annulla here. Which of
// them are shown is decided in AggiornaPagineComposte.
void TFormDatSys::CostruisciFattureEl(QWidget* pagina, QFormLayout* modulo) {
  using platform::CreaControllo;
  auto* parametri =
      CreaControllo<QGroupBox>(pagina, "GroupBox7_Param", QStringLiteral(" Parametrizzare ... "));
  auto* firma = CreaControllo<QPushButton>(parametri, "Button_Firma",
                                           QStringLiteral("La Firma digitale"));
  auto* pec = CreaControllo<QPushButton>(parametri, "Button_pec",
                                         QStringLiteral("L'Invio tramite pec"));
  auto* mail = CreaControllo<QPushButton>(parametri, "Button_Mail", QStringLiteral("L'Invio Mail"));
  connect(firma, &QPushButton::clicked, this, [] { ApriImpostazioniFirmaInvioXml(6); });
  connect(pec, &QPushButton::clicked, this, [] { ApriImpostazioniFirmaInvioXml(7); });
  connect(mail, &QPushButton::clicked, this, [] { ApriConfigEmail(0); });
  platform::LayoutFinestra(parametri, {platform::LayoutRiga({firma, pec, mail, platform::Elastico{}})});
  modulo->addRow(parametri);

  auto* invio = CreaControllo<QGroupBox>(pagina, "GroupBox8",
                                         QStringLiteral(" Invio delle FE al SdI tramite  "));
  // Radio buttons with the same parent exclude each other. The two choices on this page therefore
  // need a group box each; under one parent, picking a file name style would clear the sending
  // method.
  platform::LayoutFinestra(
      invio, {platform::LayoutRiga(
                 {CreaControllo<QRadioButton>(invio, "RadioButton_pec", QStringLiteral("pec")),
                  CreaControllo<QRadioButton>(invio, "RadioButton_port", QStringLiteral("portale")),
                  platform::Elastico{}})});
  modulo->addRow(invio);

  auto* nomi = CreaControllo<QGroupBox>(pagina, "GroupBox12",
                                        QStringLiteral(" Come creare il nome dei file XML "));
  platform::LayoutFinestra(
      nomi, {CreaControllo<QRadioButton>(nomi, "RadioButton_nfIT",
                                         QStringLiteral("IT01234567890_00001.xml")),
             CreaControllo<QRadioButton>(nomi, "RadioButton_nf2020",
                                         QStringLiteral("2020_A_00164.xml"))});
  modulo->addRow(nomi);
}

// Fills the controls that are not in the table. It has to stand being repeated, since "Ripristina"
// loads the same window again with the default values.
void TFormDatSys::CaricaPagineComposte() {
  RiempiContiFatture(ParametriPnotaFatture);
  const SpunteSottoMenu spunte = LeggiSpunteSottoMenu();
  for (int lista = 0; lista < NumListeSottoMenu; ++lista) {
    auto* elenco = findChild<QListWidget*>(NomeListaSottoMenu(lista));
    // Without this, a second load would append the same items again, and saving would then write a
    // check for each copy.
    elenco->clear();
    const QStringList voci = VociListaSottoMenu(lista);
    for (int i = 0; i < voci.size(); ++i) {
      auto* voce = new QListWidgetItem(voci[i], elenco);
      voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
      // Uses the item's position in both lists, so LeggiSpunteSottoMenu must supply a check for
      // each text given by VociListaSottoMenu. A shorter vector would be read past its end.
      voce->setCheckState(spunte[lista][i] ? Qt::Checked : Qt::Unchecked);
    }
  }

  auto* reparti = Trova<platform::Griglia>(this, "StringGrid1");
  // Departments count from 1, so entry 0 of IvaReparto is neither shown nor saved by this window.
  for (int r = 1; r <= 4; ++r) reparti->ImpostaCella(1, r, QString::number(IvaReparto[r]));
  auto* pagamenti = Trova<platform::Griglia>(this, "StringGrid2");
  const PagamentiCassa righe = LeggiPagamentiCassa();
  // The kinds count from 0 and the grid has its titles on row 0, hence k + 1: kind 5 goes to row
  // 6, the last one.
  for (int k = 0; k < 6; ++k)
    pagamenti->Modello().ImpostaRiga(k + 1, {righe[k].tipo, righe[k].codice, righe[k].nomeVisto});

  for (const PannelloColore& p : PannelliColore)
    DipingiPannello(Trova<QPushButton>(this, p.nome), *p.colore);
  auto* zoom = Trova<QComboBox>(this, "ComboBox_ScaleBy");
  // On an editable combo this sets the text even if no item matches, so a typed percentage such as
  // 83 comes back as "83%" although the list goes in steps of 5.
  zoom->setCurrentText(TestoZoomFinestre(PercZoomFinestre));

  // Checks the one that applies and lets the exclusive group clear the other. Setting a button to
  // false would not select its neighbour.
  Trova<QRadioButton>(this, InvioSdiPortaleOk ? "RadioButton_port" : "RadioButton_pec")
      ->setChecked(true);
  Trova<QRadioButton>(this, NomeXmlConAnnoOk ? "RadioButton_nf2020" : "RadioButton_nfIT")
      ->setChecked(true);
}

// Reads back what CaricaPagineComposte filled in. campoErrato comes in with the first bad field of
// the table loop, if there was one, and is set here only while still empty, so the user is told
// about one field.
void TFormDatSys::SalvaPagineComposte(QString& campoErrato) {
  ParametriPnotaFatture = LeggiContiFatture();
  SpunteSottoMenu spunte;
  for (int lista = 0; lista < NumListeSottoMenu; ++lista) {
    auto* elenco = findChild<QListWidget*>(NomeListaSottoMenu(lista));
    for (int i = 0; i < elenco->count(); ++i)
      spunte[lista].push_back(elenco->item(i)->checkState() == Qt::Checked);
  }
  // The checks are written from the lists as they stand, hidden ones included. The list of group
  // "GroupBox_VertVend" is never shown, but its stored choices survive because it is loaded and
  // saved like the others.
  ScriviSpunteSottoMenu(spunte);

  auto* reparti = Trova<platform::Griglia>(this, "StringGrid1");
  // Any cell edit in progress has to be concluded before the cells are read, or the value being
  // typed when OK is pressed could be missed.
  reparti->ConcludiModifica();
  for (int r = 1; r <= 4; ++r) {
    bool errore = false;
    const int v = ConvertiInteroFlag(PulisciTesto(reparti->Cella(1, r)), errore);
    // An unreadable rate is stored as 0 and the loop goes on, so one wrong cell does not keep the
    // other departments from being stored.
    IvaReparto[r] = errore ? 0 : v;
    if (errore && campoErrato.isEmpty()) campoErrato = QStringLiteral("Reparto %1: IVA").arg(r);
  }
  auto* pagamenti = Trova<platform::Griglia>(this, "StringGrid2");
  // Same need as for the first grid: close the edit, then read the cells.
  pagamenti->ConcludiModifica();
  PagamentiCassa righe;
  for (int k = 0; k < 6; ++k)
    righe[k] = {pagamenti->Cella(0, k + 1), pagamenti->Cella(1, k + 1), pagamenti->Cella(2, k + 1)};
  ScriviPagamentiCassa(righe);

  // The colours come from the property set by DipingiPannello, not from the style sheet, which is
  // empty for a number without a valid colour.
  for (const PannelloColore& p : PannelliColore)
    *p.colore = Trova<QPushButton>(this, p.nome)->property(ProprietaColore).toInt();
  bool errore = false;
  // "83%" gives 83, and the long item for 100 gives 100 because only its first word counts. Text
  // that is no number gives 0 with errore set. The field is read even while it is hidden.
  const int zoom = LeggiZoomFinestre(Trova<QComboBox>(this, "ComboBox_ScaleBy")->currentText(), errore);
  PercZoomFinestre = zoom;
  if (errore && campoErrato.isEmpty())
    campoErrato = QStringLiteral("Modifica la dimensione delle finestre");

  InvioSdiPortaleOk = Trova<QRadioButton>(this, "RadioButton_port")->isChecked();
  // The name style with the year goes with sending through the portal. With "pec" chosen the group
  // is hidden, and a check left on its second button is stored as false.
  NomeXmlConAnnoOk =
      InvioSdiPortaleOk && Trova<QRadioButton>(this, "RadioButton_nf2020")->isChecked();
  // Kept only while it is offered (sending through the certified mail).
  auto* notifiche = Trova<QCheckBox>(this, "CheckBox58");
  // isHidden tells whether the box itself was hidden by AggiornaPagineComposte. isVisible would
  // not do: it is also false when another page is on top, and the setting would then be lost by
  // pressing OK from there.
  ArchiviaNotifichePecOk = !notifiche->isHidden() && notifiche->isChecked();
}

// Shows, hides and enables the hand-built controls from the state of the other controls; it reads
// no stored setting. AggiornaStatoControlli is its caller, so it runs after loading and after each
// change connected in the constructor.
void TFormDatSys::AggiornaPagineComposte(bool modifica) {
  // The rows of the accounts of issued invoices: each row's account, code and description
  // while it and the rows above it are checked.
  bool sopra = true;
  for (int r = 0; r < 3; ++r) {
    // Once one row is unchecked, the rows below it close as well. With A and C checked and B
    // clear, just the fields of A are shown. The check boxes themselves stay visible, and so do
    // their values for saving.
    sopra = sopra && Trova<QCheckBox>(this, NomeRiga("CheckBox", r).constData())->isChecked();
    for (const char* n : {"ComboBox", "Edit", "Label"})
      Trova<QWidget>(this, NomeRiga(n, r).constData())->setVisible(sopra);
  }
  Trova<QWidget>(this, "GroupBox11")->setEnabled(modifica);
  for (const char* n : {"Button_Iniz", "Button_Azz"}) Trova<QWidget>(this, n)->setVisible(modifica);
  // Hidden in every state, which is why this group is also left out of the search index.
  Trova<QWidget>(this, "GroupBox_VertVend")->setVisible(false);
  // The purchase groups depend on the horizontal and vertical check boxes of page 11, so a change
  // on that page shows or hides them here before anything is saved.
  Trova<QWidget>(this, "GroupBox_OrizAcqu")
      ->setVisible(Trova<QCheckBox>(this, "CheckBox_oriz")->isChecked());
  Trova<QWidget>(this, "GroupBox_VertAcqu")
      ->setVisible(Trova<QCheckBox>(this, "CheckBox_vert")->isChecked());

  // The 10 is the same offset as the one in ComboBox2's table row. Index 2 gives type 12, for
  // which the payments group is hidden.
  const int tipo = Trova<platform::GruppoRadio>(this, "ComboBox2")->ItemIndex() + 10;
  // Item 1 is the department chosen by VAT rate, the one choice that uses the rates in this grid.
  Trova<QWidget>(this, "StringGrid1")
      ->setVisible(Trova<platform::GruppoRadio>(this, "ComboBox3")->ItemIndex() == 1);
  Trova<QWidget>(this, "GroupBox16")->setVisible(PagamentiCassaVisibili(tipo));

  const bool gradiente = Trova<QCheckBox>(this, "CheckBox_Grad")->isChecked();
  for (const char* n : {"Label_GradCh", "Panel_GradCh", "Label_GradSc", "Panel_GradSc"})
    Trova<QWidget>(this, n)->setVisible(gradiente);
  auto* scala = Trova<QCheckBox>(this, "CheckBox_ScaleBy");
  auto* zoom = Trova<QWidget>(this, "ComboBox_ScaleBy");
  // Depends on the check box being offered as well as checked. isHidden is used so that the answer
  // does not change with the page that happens to be on top.
  zoom->setVisible(!scala->isHidden() && scala->isChecked());
  zoom->setEnabled(modifica);

  // The options of electronic invoices that go together.
  const bool portale = Trova<QRadioButton>(this, "RadioButton_port")->isChecked();
  auto* ftPec = Trova<QCheckBox>(this, "CheckBox_FtPaPec");
  // The same setting serves both ways of sending, so the caption changes and the stored flag stays
  // the same one.
  ftPec->setText(portale ? QStringLiteral("al caricamento sul portale")
                         : QStringLiteral("all'Invio tramite pec"));
  auto* firma = Trova<QWidget>(this, "Button_Firma");
  auto* pec = Trova<QWidget>(this, "Button_pec");
  firma->setVisible(Trova<QCheckBox>(this, "CheckBox_FtPaDig")->isChecked());
  pec->setVisible(ftPec->isChecked() && !portale);
  // Has to come after the two setVisible calls above, whose result it reads. The mail button lies
  // in this group and has no condition of its own, so it disappears too when neither of the others
  // is shown.
  Trova<QWidget>(this, "GroupBox7_Param")->setVisible(!firma->isHidden() || !pec->isHidden());
  Trova<QWidget>(this, "GroupBox12")->setVisible(portale);
  // SalvaPagineComposte reads this state: with the portal chosen the box is hidden and its flag is
  // stored as false.
  Trova<QWidget>(this, "CheckBox58")->setVisible(!portale);
  for (const char* n : {"GroupBox8", "GroupBox12"}) Trova<QWidget>(this, n)->setEnabled(modifica);
}

// Uses the printer type chosen in the window, even if it is not saved yet. The starting values go
// into the live settings first and are read back from there into the grid, replacing whatever was
// typed in it. This happens before OK, so a later cancel depends on the reloads in
// ApriDatiSistema.
void TFormDatSys::Button3Click() {
  const int tipo = Trova<platform::GruppoRadio>(this, "ComboBox2")->ItemIndex() + 10;
  AssegnaValoriInizialiPagamenti(tipo);
  auto* pagamenti = Trova<platform::Griglia>(this, "StringGrid2");
  const PagamentiCassa righe = LeggiPagamentiCassa();
  for (int k = 0; k < 6; ++k)
    pagamenti->Modello().ImpostaRiga(k + 1, {righe[k].tipo, righe[k].codice, righe[k].nomeVisto});
}

// Repaints the three table colours; the two gradient panels keep theirs. The settings change only
// on OK, when the panels' properties are copied.
void TFormDatSys::Button_ColDefClick() {
  DipingiPannello(Trova<QPushButton>(this, "Panel6"), 0xE8FFFF);
  DipingiPannello(Trova<QPushButton>(this, "Panel6f"), 16510950);
  DipingiPannello(Trova<QPushButton>(this, "Panel6T"), 16118257);
}

void TFormDatSys::PannelloColoreClick(const QString& nome) {
  auto* pannello = findChild<QPushButton*>(nome);
  if (!pannello) return;
  // Starts the choice from the panel's current colour, which may be one picked earlier and not
  // saved yet. The result stays in the panel until OK.
  DipingiPannello(pannello, ScegliColore(pannello->property(ProprietaColore).toInt()));
}

// Builds one searchable line, text plus page code, for each option. With pieno false, controls
// hidden at the moment are left out, so a search does not lead to something the user cannot see;
// with pieno true they are kept. The second form feeds the memo file written by done.
QStringList TFormDatSys::CostruisciIndiceCerca(bool pieno) const {
  QStringList indice;
  auto aggiungi = [&](const QWidget* w, const QString& testo, int codice) {
    // pieno is tested first, so in the full index a null w is accepted. isHidden concerns the
    // control itself; a control on a page that is not on top still counts as present.
    if (pieno || (w && !w->isHidden())) indice << RigaIndiceCerca(testo, codice);
  };
  auto gruppo = [&](const char* nome, int codice) {
    const auto* g = Trova<QGroupBox>(this, nome);
    aggiungi(g, g->title(), codice);
  };
  // Taken from the check box and not from the stored setting, so ticking it makes the fiscal
  // printer options searchable at once. It applies to the full index as well.
  const bool riservati = Trova<QCheckBox>(this, "CheckBox10")->isChecked();
  // Fixes the order of the index lines. Pages 94, 100 and 101 are absent, as they have no controls
  // in the table.
  for (const int codice : {10, 11, 12, 20, 30, 31, 41, 40, 50, 51, 60, 70, 71, 72, 80, 81, 82, 83,
                           90, 91, 92, 93}) {
    if (codice == 20 && !riservati) continue;
    // The fields of this page have captions that say little about rounding, so a single line of
    // search words stands for the whole page.
    if (codice == 31) {
      indice << RigaIndiceCerca(QStringLiteral("Arrotondamento, cifre decimali, precisione"), 31);
      continue;
    }
    if (codice == 12)
      for (const char* n : {"GroupBox_OrizVend", "GroupBox_OrizAcqu", "GroupBox_TrasfVend",
                            "GroupBox_TrasfAcqu"})
        gruppo(n, 12);
    if (codice == 93) {
      const auto* parametri = Trova<QGroupBox>(this, "GroupBox7_Param");
      // The group's title is joined to each button's text to make one phrase. Whether the line is
      // included depends on the group, not on the single button.
      for (const char* n : {"Button_Firma", "Button_pec"})
        aggiungi(parametri, parametri->title() + Trova<QPushButton>(this, n)->text(), 93);
    }
    for (const DefControllo& c : Controlli()) {
      if (c.pagina != codice) continue;
      const QWidget* w = Trova<QWidget>(this, c.nome);
      QString testo = QString::fromUtf8(c.etichetta);
      // The cast holds because the constructor builds a GruppoRadio for each Indice row. The line
      // then comes from the group itself rather than from the bare caption.
      if (c.tipo == Tipo::Indice)
        testo = TestoRadioGroup(*static_cast<const platform::GruppoRadio*>(w));
      else if (codice == 82 && c.tipo == Tipo::Flag)
        testo = QStringLiteral("Gestire ") + testo;
      // For check boxes the caption of the table is indexed, not the one on screen.
      // CheckBox_FtPaPec, whose text changes with the portal, is therefore always found under its
      // table caption.
      aggiungi(w, testo, codice);
    }
    if (codice == 20) gruppo("GroupBox16", 20);
    if (codice == 93)
      for (const char* n : {"GroupBox8", "GroupBox12"}) gruppo(n, 93);
  }
  return indice;
}

// Runs at each change of the search text. The index is kept between keystrokes and rebuilt only
// when it has fewer than two lines or when AggiornaStatoControlli has marked it as stale.
void TFormDatSys::CercaOpzione() {
  if (Memo_Cerca.size() < 2 || indiceCercaSporco) {
    Memo_Cerca = CostruisciIndiceCerca(false);
    indiceCercaSporco = false;
  }
  QStringList trovate, interne;
  // When the search reports false, both lists stay as they were; they are cleared only once there
  // is a new result to show.
  if (!CercaNellIndice(Memo_Cerca, Edit_Cerca->text(), trovate, interne)) return;
  ListBox_Cerca->clear();
  ListBox_CercaInt->clear();
  // The two lists are emptied and filled together so that row n of one always belongs to row n of
  // the other.
  ListBox_Cerca->addItems(trovate);
  ListBox_CercaInt->addItems(interne);
}

void TFormDatSys::VaiAOpzioneTrovata() {
  const int riga = ListBox_Cerca->currentRow();
  // currentRow is -1 when nothing is selected, and the hidden list could be shorter; both cases
  // end here before item() could give null.
  if (riga < 0 || riga >= ListBox_CercaInt->count()) return;
  const int codice = CodiceRigaIndiceCerca(ListBox_CercaInt->item(riga)->text());
  if (!AttivaPaginaCodice(codice)) return;
  // Shows the full path, such as "Menu -> Principale", because the tree's selection is not moved
  // to the page found and would not tell where it is.
  Label_cf->setText(NomePercorsoPagina(codice));
}

// accept and reject both end in QDialog::done, so this one place covers OK, Annulla and closing
// the window. The index is passed as a function to let SalvaIndiceCerca build it only if it needs
// it. The controls still exist at this point, which the function requires.
void TFormDatSys::done(int risultato) {
  // The help search's memo file, from the full index, once per run when it is out of date.
  SalvaIndiceCerca([this] { return CostruisciIndiceCerca(true); });
  QDialog::done(risultato);
}

// Makes three rows whose control names end in A, B and C, with the check box, account, code and
// label in columns 0 to 3. RiempiContiFatture, LeggiContiFatture and AggiornaPagineComposte find
// them through NomeRiga, so the names are the only link between these methods.
void TFormDatSys::CostruisciContiFatture(QWidget* pagina, QFormLayout* modulo) {
  using platform::CreaControllo;
  auto* gruppo = CreaControllo<QGroupBox>(
      pagina, "GroupBox11",
      QStringLiteral(" Conti di Prima Nota Contabile da aggiornare con la contabilizzazione delle "
                     "fatture emesse "));
  auto* griglia = new QGridLayout(gruppo);
  for (int r = 0; r < 3; ++r) {
    griglia->addWidget(CreaControllo<QCheckBox>(gruppo, NomeRiga("CheckBox", r).constData(),
                                                QString::fromUtf8(RigheContiFatture[r][1])),
                       r, 0);
    auto* conto = CreaControllo<QComboBox>(gruppo, NomeRiga("ComboBox", r).constData());
    // Must be editable: RiempiContiFatture puts in an account code as plain text when no listed
    // account has it.
    conto->setEditable(true);
    conto->setMinimumWidth(220);
    griglia->addWidget(conto, r, 1);
    griglia->addWidget(CreaControllo<QLineEdit>(gruppo, NomeRiga("Edit", r).constData()), r, 2);
    griglia->addWidget(CreaControllo<QLabel>(gruppo, NomeRiga("Label", r).constData()), r, 3);
  }
  modulo->addRow(gruppo);
  auto* inizializza =
      CreaControllo<QPushButton>(pagina, "Button_Iniz", QStringLiteral("Inizializza"));
  inizializza->setToolTip(
      QStringLiteral("Inizializza tutti i campi con i valori impostati durante l’installazione"));
  auto* azzera = CreaControllo<QPushButton>(pagina, "Button_Azz", QStringLiteral("Azzera"));
  azzera->setToolTip(QStringLiteral("Cancella il contenuto di tutti i campi"));
  connect(inizializza, &QPushButton::clicked, this, &TFormDatSys::Button_InizClick);
  connect(azzera, &QPushButton::clicked, this, &TFormDatSys::Button_AzzClick);
  modulo->addRow(platform::LayoutRiga({inizializza, azzera, platform::Elastico{}}));
}

// Shared by loading, "Inizializza" and "Azzera", which differ just in the list they pass. A blank
// list does not empty the rows: LeggiParametriContabilizzazione replaces it with the default one.
void TFormDatSys::RiempiContiFatture(const QString& lista) {
  const ContiFattureEmesse righe = LeggiParametriContabilizzazione(lista);
  for (int r = 0; r < 3; ++r) {
    Trova<QCheckBox>(this, NomeRiga("CheckBox", r).constData())->setChecked(righe[r].attiva);
    auto* conto = Trova<QComboBox>(this, NomeRiga("ComboBox", r).constData());
    // The accounts are loaded on the first call and kept for later ones. Filling again would
    // repeat them.
    if (conto->count() == 0) CaricaComboConti(conto, true);
    // The account whose first three characters are the code; the code itself when the
    // accounts do not list it.
    int trovato = -1;
    for (int i = 0; i < conto->count() && trovato < 0; ++i)
      if (conto->itemText(i).left(3).trimmed() == righe[r].conto) trovato = i;
    // With a match the combo shows the account's full text, otherwise just the code. An empty code
    // matches a blank item if there is one; if not, the text is cleared.
    if (trovato >= 0)
      conto->setCurrentIndex(trovato);
    else
      conto->setEditText(righe[r].conto);
    Trova<QLineEdit>(this, NomeRiga("Edit", r).constData())->setText(righe[r].codice);
  }
}

// Hands over the combo's whole text as conto; nothing on this side cuts it down to the account
// code. Rows hidden by an unchecked row above are read like the others, so their contents are not
// lost.
QString TFormDatSys::LeggiContiFatture() const {
  ContiFattureEmesse righe;
  for (int r = 0; r < 3; ++r) {
    righe[r].attiva = Trova<QCheckBox>(this, NomeRiga("CheckBox", r).constData())->isChecked();
    righe[r].conto = Trova<QComboBox>(this, NomeRiga("ComboBox", r).constData())->currentText();
    righe[r].codice = Trova<QLineEdit>(this, NomeRiga("Edit", r).constData())->text();
  }
  return ScriviParametriContabilizzazione(righe);
}

void TFormDatSys::Button_InizClick() {
  // Changes the controls alone; ParametriPnotaFatture is replaced on OK.
  RiempiContiFatture(ParametriPnotaDefault());
  // Needed although the check boxes are connected to the same handler, because toggled does not
  // fire for a box that already had the right state.
  AggiornaStatoControlli();
}

void TFormDatSys::Button_AzzClick() {
  if (!Conferma(QStringLiteral("Confermi azzeramento campi"))) return;
  // Three fields to a row, each closed by a bar: "S", then an empty account and an empty code. The
  // rows stay checked, so their empty fields remain on screen to be typed in. The "S" also keeps
  // the list from counting as blank, which would bring back the default accounts.
  RiempiContiFatture(QStringLiteral("S|||S|||S|||"));
  AggiornaStatoControlli();
}

// Null when no page has this code; AttivaPaginaCodice turns that into false.
QWidget* TFormDatSys::Pagina(int codice) const {
  return findChild<QWidget*>(QStringLiteral("TabSheet_%1").arg(codice));
}

// Turns the flat list into a two-level tree, then opens the page of the node marked as selected.
// padre is the latest top-level node, under which the children that follow are placed.
void TFormDatSys::CostruisciAlberoPagine(int modo) {
  TreeView1->clear();
  QTreeWidgetItem* padre = nullptr;
  QTreeWidgetItem* scelto = nullptr;
  for (const NodoPagina& n : NodiAlberoPagine(modo)) {
    // A child that came before any top-level node would have no parent to go under and is placed
    // at the top level instead.
    auto* nodo = n.figlio && padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    if (!n.figlio) padre = nodo;
    nodo->setText(0, n.testo);
    // The page code travels with the node, so a click needs neither the node's text nor its
    // position.
    nodo->setData(0, Qt::UserRole, n.codice);
    if (n.selezionato) scelto = nodo;
  }
  TreeView1->expandAll();
  // Goes through the click handler to set page, path label and help text in one step, just as a
  // click by the user would.
  if (scelto) TreeView1Click(scelto);
}

// Common end of a tree click and a search result. For an unknown code it changes nothing and
// returns false, and callers then leave the path label alone.
bool TFormDatSys::AttivaPaginaCodice(int codice) {
  QWidget* p = Pagina(codice);
  if (!p) return false;
  JvPageControl1->setCurrentWidget(p);
  // The page's info text: its code, except the two measure pages (texts 9 and 1).
  MostraInfoParametro(codice == 100 ? 9 : codice == 101 ? 1 : codice);
  return true;
}

// Loads nothing while the help is switched off. The text for the current page is fetched by
// CheckBox27Click when the user switches it on.
void TFormDatSys::MostraInfoParametro(int n) {
  if (CheckBox27->isChecked()) CaricaInfoRtf(RichEdit1, true, QStringLiteral("FormDatSys"), n);
}

void TFormDatSys::CheckBox27Click() {
  HelpDatiSistemaVisibileOk = CheckBox27->isChecked();
  RichEdit1->setVisible(HelpDatiSistemaVisibileOk);
  const int pagina = PaginaAttiva();
  // Pages may have been changed while the help was off, without any text being loaded, so the
  // current page's text is loaded now. The mapping of 100 and 101 is the same as in
  // AttivaPaginaCodice and has to stay so.
  if (HelpDatiSistemaVisibileOk) MostraInfoParametro(pagina == 100 ? 9 : pagina == 101 ? 1 : pagina);
}

void TFormDatSys::Button_IngrClick() {
  ApriManualeCorrente();
}

// Reads the code from the page's object name: "TabSheet_41" without its first nine characters is
// 41. Gives 0 when there is no current page.
int TFormDatSys::PaginaAttiva() const {
  QWidget* p = JvPageControl1->currentWidget();
  return p ? p->objectName().mid(9).toInt() : 0;
}

// Also called by CostruisciAlberoPagine, where no mouse click has selected the node; hence the
// setCurrentItem at the end. Label and selection change only if the page exists.
void TFormDatSys::TreeView1Click(QTreeWidgetItem* nodo) {
  if (!nodo || !AttivaPaginaCodice(nodo->data(0, Qt::UserRole).toInt())) return;
  Label_cf->setText(nodo->text(0));
  TreeView1->setCurrentItem(nodo);
}

// Copies the global settings into the controls and changes no setting. It is called once before
// the window is shown and again after "Ripristina", so each step has to overwrite what the
// controls held.
void TFormDatSys::CaricaDatiSistemaForm() {
  for (const DefControllo& c : Controlli()) {
    switch (c.tipo) {
      case Tipo::Flag:
        Trova<QCheckBox>(this, c.nome)->setChecked(*std::get<bool*>(c.valore));
        break;
      case Tipo::Indice: {
        auto* g = Trova<platform::GruppoRadio>(this, c.nome);
        // The offset is removed and the result kept within the group's items, so one item is
        // always selected. For ComboBox2 a stored 12 selects index 2, while a stored 0 gives -10
        // and is raised to 0.
        g->ImpostaItemIndex(qBound(0, *std::get<int*>(c.valore) - c.scarto, g->Conta() - 1));
        break;
      }
      case Tipo::Numero:
        Trova<QSpinBox>(this, c.nome)->setValue(*std::get<int*>(c.valore));
        break;
      case Tipo::Testo:
        Trova<QLineEdit>(this, c.nome)->setText(*std::get<QString*>(c.valore));
        break;
      // Shown with the same format code that SalvaDatiSistemaForm uses to read the text back.
      case Tipo::Reale:
        Trova<QLineEdit>(this, c.nome)
            ->setText(FormattaNumero(FormatoReale(c), false, *std::get<double*>(c.valore)));
        break;
      case Tipo::Formato: {
        auto* campo = Trova<QLineEdit>(this, c.nome);
        // Property and text are set together; saving reads the property, so a field without it
        // would store 0.
        campo->setProperty(ProprietaCodice, *std::get<int*>(c.valore));
        campo->setText(DescrizioneArrotondamento(*std::get<int*>(c.valore)));
        break;
      }
    }
  }
  Trova<QCheckBox>(this, "CheckBox_DirDef")->setChecked(ModoCartelle == 1);
  // After the table's controls, because setting the radio buttons and check boxes here already
  // triggers updates that look at them.
  CaricaPagineComposte();
  // Called outright because the toggled signals are sent only for states that changed; a window
  // whose values equal the initial ones would otherwise never be updated.
  AggiornaStatoControlli();
}

// Copies the controls into the global settings and writes no settings file itself; BitBtn1Click
// does that next. An unreadable number does not stop it: 0 is stored, the rest goes on and the
// first such field is reported at the end. The corrections after the loop work on the values just
// stored, for example a font increase of 3 with row height 0 gives a row height of 24.
void TFormDatSys::SalvaDatiSistemaForm() {
  QString campoErrato;
  // The folders typed on the folder page are applied together below, after the others.
  const QString archiviPrima = DirArchivi, primaNotaPrima = DirPrimaNota;
  for (const DefControllo& c : Controlli()) {
    switch (c.tipo) {
      case Tipo::Flag:
        *std::get<bool*>(c.valore) = Trova<QCheckBox>(this, c.nome)->isChecked();
        break;
      // The reverse of loading. A group without a selection has index -1 and counts as the first
      // item, so ComboBox2 can never store less than 10.
      case Tipo::Indice:
        *std::get<int*>(c.valore) =
            qMax(0, Trova<platform::GruppoRadio>(this, c.nome)->ItemIndex()) + c.scarto;
        break;
      case Tipo::Numero:
        *std::get<int*>(c.valore) = Trova<QSpinBox>(this, c.nome)->value();
        break;
      case Tipo::Testo:
        *std::get<QString*>(c.valore) = Trova<QLineEdit>(this, c.nome)->text();
        break;
      // Taken from the property, where loading or the "..." button left the code.
      case Tipo::Formato:
        *std::get<int*>(c.valore) = Trova<QLineEdit>(this, c.nome)->property(ProprietaCodice).toInt();
        break;
      case Tipo::Reale: {
        // A number that does not parse is stored as 0 and the first such field is reported
        // once the others are stored.
        bool errore = false;
        const double v =
            ConvertiRealeFlag(Trova<QLineEdit>(this, c.nome)->text(), FormatoReale(c), errore);
        *std::get<double*>(c.valore) = errore ? 0.0 : v;
        if (errore && campoErrato.isEmpty()) campoErrato = QString::fromUtf8(c.etichetta);
        break;
      }
    }
  }
  // Follows the table loop, so a bad field found there takes precedence over one found on the
  // composite pages.
  SalvaPagineComposte(campoErrato);
  // Also catches a scale factor that could not be read: it was stored as 0 above and becomes 1.332
  // here, although the field is still reported.
  if (FattoreScalaPdf < 0.01) FattoreScalaPdf = 1.332;
  CartellaStampanteFiscale = CartellaStampanteFiscale.trimmed();
  // A larger table font with no row height set gets a row height that fits it.
  if (AumentoCarattereTabelle > 1 && AltezzaRigheTabelle == 0)
    AltezzaRigheTabelle = AumentoCarattereTabelle * 2 + 18;
  for (QString* cartella : {&CartellaSalvataggio1, &CartellaSalvataggio2, &CartellaSalvataggio3})
    *cartella = PulisciTesto(*cartella);
  // Has to follow the loop, which stored the typed folders, and needs the two old paths saved
  // before it to see what changed.
  ApplicaCartelleDati(Trova<QCheckBox>(this, "CheckBox_DirDef")->isChecked(), archiviPrima,
                      primaNotaPrima);
  // Comes after the loop so that it works on the backup type and the related choices just made in
  // the window.
  ApplicaTipoSalvataggio(TipoSalvataggio, SalvaFileAccessori, SalvaFoto, TipoSalvataggioCartella3);
  // Comes after SalvaPagineComposte, which has stored the two gradient colours from their panels.
  ImpostaColoriGradDefault();
  // Number 1 has a special role in the next line, so the number is brought to at least 1 before
  // PostazioneServer is derived from it.
  if (NumPostazione < 1) NumPostazione = 1;
  // Derived, not chosen: true for station 1 in network mode. With ModoRete off, or with number 2,
  // it is false.
  PostazioneServer = ModoRete && NumPostazione == 1;
  // Last, when all values are stored, so the message does not interrupt the copying.
  SegnalaDatiErrati(!campoErrato.isEmpty(), campoErrato);
}

// Works out what is enabled and shown from the controls alone, so it gives the same result however
// often it runs and can be called at any moment after building. Anything that makes a control
// depend on another belongs here, with a connection for the deciding control in the constructor.
void TFormDatSys::AggiornaStatoControlli() {
  const bool modifica = CheckBox_AttPar->isChecked();
  for (const DefControllo& c : Controlli())
    if (c.protetto) Trova<QWidget>(this, c.nome)->setEnabled(modifica);
  // Main switch of periodic backup. The conditions below all include it, so turning it off
  // disables the dependent fields whatever their own check boxes say.
  const bool salva = Trova<QCheckBox>(this, "CheckBox12")->isChecked();
  for (const char* n : {"CheckBox18", "CheckBox19", "CheckBox20", "CheckBox13", "CheckBox14",
                        "NumberBox1"})
    Trova<QWidget>(this, n)->setEnabled(salva);
  // The time of day can be edited only if backup is on and the daily one is checked; both are
  // needed.
  const bool giornaliero = salva && Trova<QCheckBox>(this, "CheckBox20")->isChecked();
  for (const char* n : {"SpinEdit3", "SpinEdit5"}) Trova<QWidget>(this, n)->setEnabled(giornaliero);
  // Index 0 is the custom type. With the minimum or maximum type the choices on accessory files
  // and photos are not the user's to make, so both groups are disabled.
  const bool personalizzato =
      salva && Trova<platform::GruppoRadio>(this, "RadioGroup_MinMax")->ItemIndex() == 0;
  for (const char* n : {"RadioGroup_pdf", "RadioGroup_Ft"})
    Trova<QWidget>(this, n)->setEnabled(personalizzato);
  // One row for each backup folder: its check box, its path and its interval in days. The loop
  // below depends on this column order.
  const char* cartelle[3][3] = {{"CheckBox15", "Edit11", "SpinEdit6"},
                                {"CheckBox16", "Edit12", "SpinEdit7"},
                                {"CheckBox17", "Edit13", "SpinEdit8"}};
  for (const auto& c : cartelle) {
    Trova<QWidget>(this, c[0])->setEnabled(salva);
    // The check box itself follows the main switch, while path and interval need the box checked
    // as well.
    const bool attiva = salva && Trova<QCheckBox>(this, c[0])->isChecked();
    Trova<QWidget>(this, c[1])->setEnabled(attiva);
    Trova<QWidget>(this, c[2])->setEnabled(attiva);
  }
  // The kind of backup for folder 3 has a meaning only while that folder is in use.
  Trova<QWidget>(this, "RadioGroup8")
      ->setEnabled(salva && Trova<QCheckBox>(this, "CheckBox17")->isChecked());
  Trova<QWidget>(this, "CheckBox_NumAz")->setEnabled(salva);
  // The folders that follow the server folder are typed only while they do not.
  const bool cartelleLibere = !Trova<QCheckBox>(this, "CheckBox_DirDef")->isChecked();
  for (const char* n : {"Edit_DirPnot", "Edit_DirPdf", "Edit_DirFtPa"})
    Trova<QWidget>(this, n)->setEnabled(cartelleLibere);
  // Runs on every update, because the composite pages depend on controls of other pages too, such
  // as the menu check boxes of page 11.
  AggiornaPagineComposte(modifica);
  // The index leaves out hidden controls, and the calls above may have shown or hidden some. It is
  // only marked here and rebuilt at the next search, which avoids the work while nobody is
  // searching.
  indiceCercaSporco = true;
}

// Stores the controls in the settings, then writes the files. The window closes only if each write
// succeeds.
void TFormDatSys::BitBtn1Click() {
  // A copy, taken first, because SalvaDatiSistemaForm overwrites the same array; without it no
  // change could be seen below.
  const std::array<QString, 8> righePrima = RigheIntestazioneDitta;
  SalvaDatiSistemaForm();
  QStringList falliti;
  // The saves are tried one after another even if one fails, so the message can name everything
  // that was not written.
  if (!SaveDatiSistema()) falliti << QStringLiteral("impostazioni di sistema");
  if (!SaveMulti()) falliti << QStringLiteral("impostazioni condivise");
  if (!SaveUltima()) falliti << QStringLiteral("ultimi valori");
  // The comparison comes first: with unchanged heading lines the company data file is not written
  // at all.
  if (RigheIntestazioneDitta != righePrima && !SaveDatiAzienda())
    falliti << QStringLiteral("dati utente");
  // ok stays false on this path. If the user then cancels, ApriDatiSistema reloads settings that
  // are already changed in memory.
  if (!falliti.isEmpty()) {
    // The window stays open with what was typed; "Annulla" reloads the files.
    MostraErrore(QStringLiteral("Dati non salvati: ") + falliti.join(QStringLiteral(", ")));
    return;
  }
  // ApriDatiSistema looks at this flag to know whether the settings were saved, so it has to be
  // set before the window closes.
  ok = true;
  accept();
}

// Only closes the window. Putting the settings back is left to ApriDatiSistema, which finds ok
// still false.
void TFormDatSys::BitBtn2Click() {
  reject();
}

// The defaults go into the live settings and from there into the controls. No file is written
// until OK, and a cancel relies on the reload in ApriDatiSistema.
void TFormDatSys::Button_defClick() {
  if (!ConfermaTradotto(QStringLiteral("Confermi \"Ripristino\" parametri di default"))) return;
  ImpostaDefaultSistema();
  CaricaDatiSistemaForm();
}

void TFormDatSys::BitBtn4Click() {
  // Empty for a page without a manual page; ApriHelp is called in that case too.
  const QString pagina = PaginaHelpCodice(PaginaAttiva());
  ApriHelp(pagina);
}

// Entry point for the window. Returns true only if the user pressed OK and the files were written;
// false covers both refused access and a cancel.
bool ApriDatiSistema(int modo) {
  // Comes before anything is loaded or saved, so a refused user leaves settings and files as they
  // were.
  if (!ControllaAccesso(17, true, true)) return false;
  // The settings are read again before the window is built, because the constructor already uses
  // some of them, such as ComandiRiservatiOk for the "Ripristina" button.
  LoadDatiSistema();
  LoadMulti();
  LoadDatiAzienda();
  // Writes the last-used values as they are now, so that RicaricaUltima after a cancel brings back
  // the state at opening and not an older one from the file.
  SaveUltima();
  TFormDatSys finestra(modo);
  finestra.CaricaDatiSistemaForm();
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  // Blocks until the window closes; the outcome is then read from the flag below.
  platform::MostraModale(finestra);
  if (finestra.ok) return true;
  // The window may have changed the globals without saving, through "Ripristina", through the
  // payments' starting values or through an OK whose files could not be written. Reading the files
  // again undoes that.
  RicaricaUltima();
  LoadDatiSistema();
  LoadDatiAzienda();
  return false;
}

}  // namespace qo
