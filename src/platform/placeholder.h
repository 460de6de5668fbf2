#pragma once

// Marks the body of a routine whose owner subsystem is not built yet. It writes one
// debug-log line when reached; `git grep QO_NON_ANCORA_COSTRUITO` lists what is missing.
#define QO_NON_ANCORA_COSTRUITO(nome) \
  ::qo::platform::SegnalaNonCostruito((nome), __FILE__, __LINE__)

namespace qo::platform {
void SegnalaNonCostruito(const char* nome, const char* file, int riga);
}
