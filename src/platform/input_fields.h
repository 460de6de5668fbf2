#pragma once

// Input boxes of the windows with the behaviour the original's boxes had, each made in one
// line: the date box, and the text box that turns typed letters into capitals.

#include "platform/window_helpers.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QString>

namespace qo::platform {

// A named date box with its calendar, showing the date as "dd/MM/yyyy".
inline QDateEdit* CreaCampoData(QWidget* genitore, const char* nome) {
  auto* campo = CreaControllo<QDateEdit>(genitore, nome);
  campo->setCalendarPopup(true);
  campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return campo;
}

// The box turns the letters the person types into capitals, the cursor staying where it was.
inline void ScriviInMaiuscolo(QLineEdit* campo) {
  QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& testo) {
    const QString maiuscolo = testo.toUpper();
    if (maiuscolo == testo) return;
    const int cursore = campo->cursorPosition();
    campo->setText(maiuscolo);
    campo->setCursorPosition(cursore);
  });
}

}  // namespace qo::platform
