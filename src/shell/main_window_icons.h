#pragma once

// The main window's drawn pictures: the tool-button icons, the program's logo and icon,
// the exit button's icon and the header picture shown until a start-page image is loaded.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qo {

// The icon of a tool button from its caption (and its tool bar, which gives the colour).
QIcon IconaPulsante(const QString& nome, const QString& testo, const QString& barra);
QIcon IconaProgramma();
QIcon IconaUscita();
QPixmap LogoProgramma(int lato);
QPixmap ImmagineTitoloPredefinita();

}  // namespace qo
