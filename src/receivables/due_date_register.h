#pragma once

// The due-date registers, kept by the receivables subsystem.

namespace qo {

// Opens the due-date register: ricerca 1 search mode, cancella 1 cancellation mode,
// periodo 0 choose the register, 1 today, 2 week, 3 month, 5 the set interval, 4 start-up.
void ApriScadenzario(int ricerca, int cancella, int periodo);
// The calendar summary of the due dates ("Riepilogo").
void ApriRiepilogoScadenze();
// The list of the due-date registers; stored when the person confirms.
void ApriGestioneScadenzari();

}  // namespace qo
