#pragma once

// The due-date registers, kept by the receivables subsystem.

#include <QString>

namespace qo {

// Opens the due-date register: ricerca 1 search mode, cancella 1 cancellation mode,
// periodo 0 choose the register, 1 today, 2 week, 3 month, 5 the set interval, 4 start-up.
void ApriScadenzario(int ricerca, int cancella, int periodo);
// The same with a phrase, a preset book (1-based position in the book list, 0 none) and a
// preset paid filter (0 "tutte", 1 "pagate", 2 "non pagate"); the choice is offered again
// after each "OK" while the setting "La ricerca in successione" is on.
void ApriScadenzarioFiltro(int ricerca, int cancella, int periodo, const QString& frase,
                           int scadenzario, int pagate);
// One opening of the choice window (diretta: run at once without showing it). True when the
// person left it with "OK" (or it ran directly).
bool SceltaScadenzario(bool vista, bool cancella, bool diretta, const QString& frase,
                       int scadenzario, int pagate, int periodo);
// The calendar summary of the due dates ("Riepilogo").
void ApriRiepilogoScadenze();
// The list of the due-date registers; stored when the person confirms.
void ApriGestioneScadenzari();

}  // namespace qo
