#pragma once

// The main window's menus and tool buttons as tables: every item and button with its name,
// caption, shortcut and its command. A command is the handler itself, code that calls the
// entry routine of the subsystem that does the work with its constant arguments, then writes
// the general-log line and runs the refresh that the command asks for; the compiler checks
// every call.

#include <QString>

#include <span>

namespace qo {

// A command of the main window: the handler of a menu item or tool button.
using Comando = void (*)();

// One menu item. A row with an empty caption is a separator; a row with sottomenu set opens
// the rows whose genitore is its name.
struct VoceMenu {
  const char* genitore;  // name of the menu that holds the item
  const char* nome;      // objectName
  const char* testo;     // caption as the form gives it
  const char* tasto;     // shortcut ("" none)
  Comando comando;       // nullptr: a submenu, a separator or an item with no command of its own
  int tag = 0;
  bool sottomenu = false;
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
  Comando comando = nullptr;      // the button's own command, when it repeats no menu item
};

// The top-level items of MainMenu1, in order: name, caption and the command of the item
// that has one ("Donazione", which opens no menu).
struct VocePrincipale {
  const char* nome;
  const char* testo;
  Comando comando = nullptr;
};

std::span<const VocePrincipale> VociPrincipali();
std::span<const VoceMenu> VociMenu();
std::span<const PulsanteBarra> PulsantiBarre();

// The row of a menu item or tool button by name (nullptr when there is none).
const VoceMenu* CercaVoceMenu(const QString& nome);
const PulsanteBarra* CercaPulsante(const QString& nome);
// The command a click on the item or button runs: the item's own, or the one of the item
// the button repeats; nullptr when it has none.
Comando ComandoDi(const QString& nome);

}  // namespace qo
