#pragma once

// Interface text hooks. Every window offers its caption and the texts of its controls
// to a translation step when it is shown (foundation/windows/control_translation.h), and the
// message routines offer every message text to the same hooks. Translation is switched off:
// TraduzioneAttiva answers false and a text comes back unchanged; the "spaced" hooks still pad a
// non-blank caption with one blank on each side.

#include <QString>

namespace qo {

// Interface language number read from "Lingua.dat"; -1 until LeggiLingua runs.
extern int LinguaInterfaccia;
// Puts LinguaInterfaccia back to its start value (AzzeraStatoFondamenta calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoLingua();
// Name of the language file in the Sys folder.
extern const QString NomeFileLingua;  // "Lingua.dat"

// --- Text hooks.
bool TraduzioneAttiva();
QString TraduciFrase(const QString& testo);
QString TraduciTesto(const QString& testo);
// " " + TraduciFrase(text) + " " for a non-blank text, empty otherwise.
QString TraduciFraseSpaziata(const QString& testo);
QString TraduciTestoSpaziato(const QString& testo);
// Reads the interface language from "Lingua.dat"; a missing file or a value below 1
// gives 1.
void LeggiLingua();

}  // namespace qo
