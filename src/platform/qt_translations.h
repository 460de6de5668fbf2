#pragma once

// Qt's own texts in Italian: the buttons of the standard dialogs ("Salva", "Annulla"), the
// file, print and colour dialogs ("Cerca in:"), the context menus of the text boxes. Qt ships
// them apart from the program (Debian's qt6-translations-l10n, installed by
// scripts/install-deps); the program loads them at start, before its first window.

#include <QString>

namespace qo::platform {

// Installs Qt's Italian translations into the running application, from Qt's translations
// folder. False when they are not there: Qt's texts then stay in English and the program works
// all the same. Calling it again changes nothing.
bool CaricaTraduzioniQt();
// Takes them out again (the tests that load them, so that the others see Qt as it comes).
void RimuoviTraduzioniQt();
// The folder where Qt's translations are looked for.
QString CartellaTraduzioniQt();

}  // namespace qo::platform
