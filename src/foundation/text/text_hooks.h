#pragma once

// Interface text hooks. Every window offers its caption and the texts of its controls
// to a translation step when it is shown, and the message routines offer every message
// text to the same hooks. Translation is switched off: TraduzioneAttiva answers false and
// a text comes back unchanged; the "spaced" hooks still pad a non-blank caption with one
// blank on each side.

#include <QString>

class QAbstractButton;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
namespace qo::platform {
class Griglia;
}  // namespace qo::platform
class QWidget;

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

// --- Control hooks: each passes the listed texts of one control through TraduciFrase
// (the captions of group boxes, radio groups and the text of combo boxes through
// TraduciFraseSpaziata). "Hint" is the tooltip.
// A tab page: its caption is the tab text in the QTabWidget that holds it.
void TraduciTabSheet(QWidget& pagina);
void TraduciMenuItem(QAction& voce);
// An edit box with its own label: the QLabel whose buddy is the edit, and the hint.
void TraduciLabeledEdit(QLineEdit& edit);
// Placeholder text and hint.
void TraduciEdit(QLineEdit& edit);
void TraduciHint(QWidget& controllo);
// Caption and hint of the button kinds.
void TraduciRadioButton(QAbstractButton& pulsante);
void TraduciBitBtn(QAbstractButton& pulsante);
void TraduciSpeedButton(QAbstractButton& pulsante);
void TraduciButton(QAbstractButton& pulsante);
void TraduciToolButton(QAbstractButton& pulsante);
void TraduciCheckBox(QAbstractButton& pulsante);
void TraduciPulsante(QAbstractButton& pulsante);
// Caption (spaced) and hint.
void TraduciGroupBox(QGroupBox& gruppo);
// A radio group is a group box whose radio buttons are its items: caption (spaced),
// hint and every item. The two names are the same operation.
void TraduciRadioGroup(QGroupBox& gruppo);
void TraduciRadioGroupAlt(QGroupBox& gruppo);
// Hint and the column titles: the horizontal header items, or the cells of row 0 when
// the grid has no header items.
void TraduciTitoliGriglia(platform::Griglia& griglia);
void TraduciTitoliGrigliaJv(platform::Griglia& griglia);
void TraduciHintCombo(QComboBox& combo);
// Hint, the edit text (spaced) and every item; the same item stays selected.
void TraduciCombo(QComboBox& combo);

}  // namespace qo
