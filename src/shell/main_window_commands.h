#pragma once

// The main window's own command routines: the ones its menu commands share (the log line of
// a registry command, the parameters of a document type, the PDF copies, the fourth
// registry's archives, the month cards and the active cash-journal account, the electronic
// invoices' summary, the settings and user data, the import from another program), the
// handlers it carries out itself (tabs, working date, pause, settings) and the refresh
// routines that run after a command. They act on the one main window (Form1) and do nothing
// without it.

#include <QString>

class QWidget;

namespace qo {

// --- Refresh after a command.

// After the document editor, the summaries and the e-invoice commands: menu names, active
// account and month commands, panels and labels.
void AggiornaDopoComando();
// Active-account caption and the month commands.
void AggiornaContoEMesi();

// --- Tabs.

// The show handlers of the work-area tabs: Anagrafica and Documenti lay the headers out and
// apply the area visibility; P.nota also shows and makes active the account of its combo;
// Acquisti, E/Conto, Movimenti, Scadenze and Analisi check the station first.
void TabSheet1Show();
void TabSheet2Show();
void TabSheet6Show();
void TabSheet9Show();
// The show handler of the tab that became the current page.
void MostraPagina(QWidget* pagina);

// --- Registries.

// With salvato, the general-log line of a registry command (text and three-digit code).
void RegistraComandoAnagrafica(bool salvato, const QString& testo, int codice);
// On the fourth registry: 1 rename, 2 duplicate, 3 copy elements; after a rename or a
// duplication that succeeded, the new archive's parameters and the menu names.
void GestisciArchivioPersonale(int operazione);
// The user and office data window; when confirmed the menus, panels and the four registries
// follow the new data.
void ApriDatiUtente(int modo, int flag);
// Runs the archive restore as the data of another program (product kind); true when the
// program must be started again.
bool ImportaDaAltroProgramma(int tipoProdotto);

// --- Documents.

// Asks the series of the type and opens the type's parameters for it, again while the
// series window's succession box is ticked. modo 0: a type with a single series goes straight
// to the parameters, and the box is offered; modo 1: the series window always shows, without
// the box.
void ApriParametriDocumento(int tipoDocumento, int modo);
// The saved PDF copies of the documents whose name starts with the letter (all when empty);
// the one chosen is opened.
void ApriCopiePdf(const QString& lettera);
// The export of the documents of a type.
void EsportaDocumenti(int tipoDocumento);
// The electronic-invoice summary of a type with its action and sub-mode, then the refresh.
void ApriRiepilogoFE(int azione, int tipoDocumento, int sottoModo);

// --- Cash journal.

// The active account shown in ComboBox1 and, shortened to 21 characters, as the first item of
// the "&P. nota" menu.
void MostraContoAttivo(const QString& descrizione);
void AggiornaContoAttivo();
void AggiornaComboConti();
// The account of ComboBox1 made active.
void ComboBox1Change();
// Makes the account with that number active.
void AttivaContoRapido(int numeroConto);
// Month and year of the card n months after (positive) or before (negative) the working
// month.
void MeseSpostato(int mesi, int& mese, int& anno);
// The card n months before / after the working month.
void ApriSchedaMesiPrima(int n);
void ApriSchedaMesiDopo(int n);
// The card the person chooses (or, with saltaScelta on a single-card account, at once).
void ApriSchedaScelta(bool saltaScelta);
// "Mese att" and "Mese prec": the card of the working month or of the month before.
void Meseatt1Click();
void Meseprec1Click();

// --- Settings, dates, logs, pause, updates.

// The system settings window on a page, then status texts, panels and menu names.
void ApriDatiSistemaPrincipale(int pagina);
// "&Dati Sistema".
void DatiSistema1Click();
// "Data di Default": the reference-date window, then the new working date everywhere.
void DatadiDefault1Click();
// "Documenti" of the program logs: the raw document records, for the administrator, while the
// reserved commands are on.
void Documenti1Click();
// "Metti in Pausa".
void Mettiinpausa1Click();
// "Aggiornamenti online".
void Aggiornamentionline1Click();

// The login at start, at a company change and after a pause: LoginUtente, then the
// registries' side of it (AggiornaArchiviDopoLogin). False when the program must close.
bool LoginConArchivi(bool pausa);

}  // namespace qo
