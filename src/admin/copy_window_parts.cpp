/*
 * Builds the headings of the copy windows and sets the boxes under one to a single state, so a
 * partly ticked group comes out uniform.
 */
#include "admin/copy_window_parts.h"

#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QFont>
#include <QPushButton>

namespace qo {

QPushButton* CreaTitoloGruppo(QWidget* gruppo, const char* nome, const QString& testo,
                              bool manina) {
  auto* b = platform::CreaControllo<QPushButton>(gruppo, nome, testo);
  b->setFlat(true);
  if (manina) b->setCursor(Qt::PointingHandCursor);
  QFont f = b->font();
  f.setUnderline(true);
  b->setFont(f);
  return b;
}

void InvertiGruppoCaselle(std::initializer_list<QCheckBox*> caselle) {
  // The list needs at least one box, as the first is read unchecked.
  const bool stato = !(*caselle.begin())->isChecked();
  for (QCheckBox* c : caselle) c->setChecked(stato);
}

}  // namespace qo
