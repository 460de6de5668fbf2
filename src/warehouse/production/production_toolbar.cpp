/*
 * Builds the buttons, the menu and the row colours that the production windows share. Each table
 * entry holds the address of the member to fill, so a window can use its button members as soon as
 * the call returns. The menu looks up its registry at the click, and the cell painter changes only
 * the background.
 */
#include "warehouse/production/production_toolbar.h"

#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "registry/windows/record_editor_window.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace qo {

QPushButton* CreaPulsanteProduzione(QWidget* genitore, const char* nome, const char* testo) {
  return platform::CreaControllo<QPushButton>(genitore, nome, QString::fromUtf8(testo));
}

void CreaPulsantiProduzione(QWidget* barra, std::initializer_list<PulsanteProduzione> pulsanti) {
  for (const PulsanteProduzione& p : pulsanti) {
    *p.campo = platform::CreaControllo<QPushButton>(barra, p.nome, QString::fromUtf8(p.testo));
    if (p.suggerimento) (*p.campo)->setToolTip(QString::fromUtf8(p.suggerimento));
  }
}

QMenu* MenuArticoliProduzione(QPushButton* pulsante, QObject* contesto,
                              std::function<RecArchivio*()> archivio) {
  auto* menu = new QMenu(pulsante);
  menu->setObjectName(QStringLiteral("MenuArticoli"));
  menu->addAction(QStringLiteral("Inserisci"), contesto,
                  [archivio] {
                    // The registry is asked for at the click, so the menu can be built before the
                    // window has one; a null answer makes the entry do nothing.
                    if (RecArchivio* a = archivio())
                      InserisciAnagrafica(a, true, false, nullptr, false, false);
                  })
      ->setObjectName(QStringLiteral("Inserisci1"));
  menu->addAction(QStringLiteral("Modifica"), contesto,
                  [archivio] {
                    if (RecArchivio* a = archivio()) GestioneDati(a, 0);
                  })
      ->setObjectName(QStringLiteral("Modifica1"));
  pulsante->setMenu(menu);
  return menu;
}

void SfondoRigheProduzione(int colonna, int riga, platform::AspettoCella& a,
                           std::initializer_list<int> scure) {
  if (a.fissa || a.corrente) return;
  QColor sfondo = riga % 2 == 1 ? QColor(Qt::white) : QColor::fromRgb(QRgb(ColoreRigheAlterne));
  // With scure {3}, column 3 of row 2 gets the alternate colour with its brightness divided by
  // 1.06, while column 4 keeps it plain.
  if (std::find(scure.begin(), scure.end(), colonna) != scure.end()) sfondo = sfondo.darker(106);
  a.sfondo = sfondo;
}

}  // namespace qo
