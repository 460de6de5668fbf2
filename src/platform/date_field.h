#pragma once

// The date box of the windows, created in one line as the other controls are.

#include "platform/window_helpers.h"

#include <QDateEdit>
#include <QString>

namespace qo::platform {

// A named date box with its calendar, showing the date as "dd/MM/yyyy".
inline QDateEdit* CreaCampoData(QWidget* genitore, const char* nome) {
  auto* campo = CreaControllo<QDateEdit>(genitore, nome);
  campo->setCalendarPopup(true);
  campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return campo;
}

}  // namespace qo::platform
