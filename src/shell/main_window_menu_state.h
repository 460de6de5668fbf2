#pragma once

// The main window's side of the menu rules (menu_visibility_rules.h): it puts a worked-out
// record into the menu items, tool buttons, tabs and header sections, and reads the tick of a
// menu item for the rules.

#include <QString>

namespace qo {

class TForm1;
struct StatoMenu;

// Applies every setting of the record, in its order, to the window's controls of those names;
// a name the window does not have is passed over.
void ApplicaStatoMenu(TForm1& finestra, const StatoMenu& stato);
// The menu item of that name exists and is ticked.
bool VoceSpuntata(const TForm1& finestra, const QString& nome);

}  // namespace qo
