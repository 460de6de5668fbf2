#pragma once

// Parts the windows that copy groups of archives (the data copy between programs and the copy
// for the support service) build alike: the underlined headings over each group of boxes, which
// tick or untick the whole group.

#include <initializer_list>

class QCheckBox;
class QPushButton;
class QString;
class QWidget;

namespace qo {

// A heading of a group of boxes: a flat, underlined button in gruppo, with the pointing hand
// over it when manina.
QPushButton* CreaTitoloGruppo(QWidget* gruppo, const char* nome, const QString& testo, bool manina);

// Flips the first box of a heading and gives the others its new state.
void InvertiGruppoCaselle(std::initializer_list<QCheckBox*> caselle);

}  // namespace qo
