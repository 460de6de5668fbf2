#pragma once

// Services of the registry subsystem that the shell calls at start and from its windows:
// the category tables (categories.h), the folder choice and the remote-support launcher. The
// registry subsystem replaces the bodies still marked as not built.

#include "registry/windows/categories.h"

#include <QString>

namespace qo {

// Asks a folder, starting from the given one; the start folder when cancelled.
QString ScegliCartella(const QString& cartellaIniziale, const QString& titolo);

// Starts the remote-support program, or opens the remote-support address.
void AvviaTeleassistenza();

}  // namespace qo
