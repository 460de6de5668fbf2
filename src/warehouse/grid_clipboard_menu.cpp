/*
 * Fills a menu with copy and paste actions that work on one grid. Each action calls a grid helper,
 * and the three pastes then run the caller's dopo, so that it can react to the changed cells.
 */
#include "warehouse/grid_clipboard_menu.h"

#include "platform/grid.h"
#include "registry/tables/grid_helpers.h"

#include <QAction>
#include <QMenu>

namespace qo {

void AggiungiVociAppunti(QMenu& menu, platform::Griglia& griglia, std::function<void()> dopo) {
  // The actions keep this pointer until they are triggered, so the grid must outlive them.
  platform::Griglia* g = &griglia;
  menu.addAction(QStringLiteral("Copia la Colonna Attiva negli appunti"), &menu,
                 [g] { CopiaColonnaAppunti(*g); })
      ->setObjectName(QStringLiteral("CopiaColonna1"));
  menu.addAction(QStringLiteral("Incolla da appunti - Sostituendo"), &menu, [g, dopo] {
        IncollaInGriglia(*g, false, -1, -1);
        // dopo may be empty, and calling an empty std::function throws.
        if (dopo) dopo();
      })->setObjectName(QStringLiteral("IncollaSostituendo1"));
  menu.addAction(QStringLiteral("Incolla da appunti - Aggiungendo"), &menu, [g, dopo] {
        IncollaInGriglia(*g, true, -1, -1);
        if (dopo) dopo();
      })->setObjectName(QStringLiteral("IncollaAggiungendo1"));
  menu.addAction(QStringLiteral("Incolla nella Colonna Attiva"), &menu, [g, dopo] {
        IncollaInCella(*g);
        if (dopo) dopo();
      })->setObjectName(QStringLiteral("IncollaColonna1"));
}

}  // namespace qo
