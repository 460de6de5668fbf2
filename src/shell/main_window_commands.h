#pragma once

// The main window's own command routines: the handlers that the window carries out
// itself (tabs, the active cash-journal account and its month cards, the working date,
// the pause and the login, the settings and company commands) and the refresh routines that run after
// a command. They act on the one main window (Form1) and do nothing without it.

#include <QString>

class QWidget;

namespace qo {

class TForm1;

// Runs the window's own handler gestore for the control nome; false when the window has
// no handler of that name (the command then goes to the subsystem that does the work).
bool EseguiGestoreFinestra(TForm1& finestra, const QString& gestore, const QString& nome);
// The window carries out the handler itself.
bool GestoreDellaFinestra(const QString& gestore);

// The show handler of a work-area tab (TabSheet1Show, TabSheet2Show, TabSheet6Show,
// TabSheet9Show).
void MostraPagina(QWidget* pagina);

// Refresh after the document editor, the summaries and the e-invoice commands: menu
// names, active account and month commands, panels and labels.
void AggiornaDopoComando();
// Active-account caption and the month commands.
void AggiornaContoEMesi();

// The active account shown in ComboBox1 and, shortened to 21 characters, as the first
// item of the "&P. nota" menu.
void MostraContoAttivo(const QString& descrizione);
void AggiornaContoAttivo();
void AggiornaComboConti();

// Month and year of the card n months after (positive) or before (negative) the working
// month.
void MeseSpostato(int mesi, int& mese, int& anno);

// "Data di Default": the reference-date window, then the new working date everywhere.
void DatadiDefault1Click();

// The login at start, at a company change and after a pause: LoginUtente, then the
// registries' side of it (AggiornaArchiviDopoLogin). False when the program must close.
bool LoginConArchivi(bool pausa);

}  // namespace qo
