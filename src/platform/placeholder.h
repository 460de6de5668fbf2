#pragma once

// Marks a stand-in body: the least a routine of another subsystem must do for its callers
// until that subsystem gives it its own. It writes one debug-log line when reached;
// `git grep QO_NON_ANCORA_COSTRUITO` lists what is missing.
#define QO_NON_ANCORA_COSTRUITO(nome) \
  ::qo::platform::SegnalaNonCostruito((nome), __FILE__, __LINE__)

namespace qo::platform {
void SegnalaNonCostruito(const char* nome, const char* file, int riga);
}
