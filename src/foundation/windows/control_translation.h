#pragma once

// The texts of a window's controls offered to the translation hooks (text_hooks.h) when the
// window is shown: each routine works on the control the window hands it.

class QAbstractButton;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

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
