#pragma once

// Commands whose routine is not built yet: the person who gives one is told so, once.

#include <QString>

#include <functional>

namespace qo {

// A command the person gave, carried out by azione: when it reached a routine not built yet,
// the person is told once, "«" + comando + "»: funzione non disponibile in questa versione."
// (the "&" of a caption left out), and what it reached is not counted again by the command
// around it (the menu command that opened the window). Returns whether the person was told.
bool EseguiComandoAvvisando(const QString& comando, const std::function<void()>& azione);

}  // namespace qo
