#pragma once

// The main window's menus and tool buttons as tables: every item and button with its
// name, caption, shortcut and the command it runs. The main window builds its menus and
// tool bars from these rows; a command runs the handler of its row, which calls the entry
// routine of the subsystem that does the work and then refreshes the window.

#include <QString>

#include <span>

namespace qo {

// Who does the work of a command.
enum class Esecutore {
  Nessuno,          // the item only opens a submenu, or has no command of its own
  Finestra,         // the main window itself (tabs, choices, date, pause, ...)
  Fondamenta,       // foundation windows: calculator, logs, help, access control
  Archivi,          // registry archives
  Documenti,        // document store
  RigheDocumento,   // document line editor
  TipiDocumento,    // document types, output and maintenance
  Riepiloghi,       // document summaries
  Stampa,           // printing and layouts
  FattureElettr,    // electronic invoicing
  PrimaNota,        // cash journal and VAT registers
  Scadenze,         // receivables and payables
  Magazzino,        // warehouse, price lists and production
  Vendita,          // retail sale
  Analisi,          // analysis and statistics
  Ufficio,          // office tools
  Scambio,          // data exchange
  Amministrazione,  // administration and maintenance
};

// What the window refreshes after a command.
enum class Aggiornamento {
  Nessuno,
  DopoComando,            // AggiornaDopoComando
  ContoEMesi,             // AggiornaContoEMesi
  NomiMenu,               // AggiornaNomiMenu
  NomiMenuSeConfermato,   // AggiornaNomiMenu when the routine answered true
  VisibilitaENomiSeConf,  // ImpostaVisibilitaAree(0), AggiornaNomiMenu when true
  Pannelli,               // AggiornaPannelliPrincipali
  CaptionCodici,          // ImpostaCaptionCodici
  MenuArchivi,            // AbilitaMenuArchivi
  VociTabelleDatiEC,      // ImpostaVociDatiEC, ImpostaVociTabelle, AggiornaNomiMenu
  VociTabelle,            // ImpostaVociTabelle
};

// When the general log gets the row's line.
enum class Registrazione {
  Mai,
  Sempre,        // after the routine returns, whatever it did
  SeConfermato,  // only when the routine answered true (or the editor saved)
};

// One menu item. A row with an empty caption and the name "-" is a separator; a row
// with sottomenu set opens the rows whose genitore is its name.
struct VoceMenu {
  const char* genitore;  // name of the menu that holds the item
  const char* nome;      // objectName
  const char* testo;     // caption as the form gives it
  const char* tasto;     // shortcut ("" none)
  const char* gestore;   // handler; "" means nome + "Click"
  Esecutore esecutore;
  const char* routine;  // entry routine with its arguments
  Aggiornamento dopo = Aggiornamento::Nessuno;
  const char* log = "";  // text of the general-log line
  int codiceLog = 0;
  Registrazione registra = Registrazione::Mai;
  bool sottomenu = false;
  int tag = 0;
};

// One element of a tool bar: a button, a separator button, or the section-start marker.
enum class TipoPulsante { Pulsante, Separatore, Inizio, Combo };

struct PulsanteBarra {
  const char* barra;  // objectName of the tool bar
  const char* nome;   // objectName
  const char* testo;  // caption
  const char* voce;   // menu item whose command the button runs ("" none)
  TipoPulsante tipo = TipoPulsante::Pulsante;
  const char* suggerimento = "";  // hint
  const char* menu = "";          // drop-down menu shown by the button
};

// The top-level items of MainMenu1, in order: name and caption.
struct VocePrincipale {
  const char* nome;
  const char* testo;
};

std::span<const VocePrincipale> VociPrincipali();
std::span<const VoceMenu> VociMenu();
std::span<const PulsanteBarra> PulsantiBarre();

// The row of a menu item by name (nullptr when there is none).
const VoceMenu* CercaVoceMenu(const QString& nome);
// The handler's name of a row.
QString GestoreVoce(const VoceMenu& voce);

}  // namespace qo
