#pragma once

// Accelerator letters of menus, given automatically as the original's menus had them: every
// item of a menu or menu bar gets one letter of its caption, unique within that menu, so that
// a keyboard user reaches each command by letters. A caption that carries its own "&" keeps
// it while no earlier item of the same menu holds that letter. Captions that change later
// (names of the registries, the company's documents) get their letter again when they change.

#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace qo::platform {

// The caption without its accelerator mark ("&&" stays one "&").
QString TestoSenzaAcceleratore(const QString& testo);

// The captions of one menu's items with one accelerator each, in the items' order. A caption
// with its own accelerator keeps it when the letter is still free; the others take the first
// free letter or digit that starts a word, else the first free one anywhere. Items listed in
// `secondari` choose after the others (hidden items, so that the shown ones get letters first).
// An empty caption (a separator) stays empty; a caption with no free letter gets none.
QStringList CaptionConAcceleratori(const QStringList& captions,
                                   const QList<bool>& secondari = {});

// Gives the item the caption, unless it shows it already (as given, or with the accelerator
// letter its menus gave it): a caption set again at every cell the person moves to then
// changes nothing and costs its menus nothing.
void ImpostaCaption(QAction* voce, const QString& testo);

// Gives the items of a menu or menu bar their accelerators now.
void AssegnaAcceleratori(QWidget* menu);

// From now on every menu and menu bar of the program keeps its items' accelerators up to date
// as items are added, renamed, shown or hidden (an event filter on the application, installed
// once): a menu bar and an open menu at once, a closed menu when it is next shown, so that
// items renamed while their menu is closed (the rows editor renames some at every cell the
// person moves to) cost no more than the renaming.
void AttivaAcceleratoriAutomatici();

}  // namespace qo::platform
