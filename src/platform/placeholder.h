#pragma once

// Marks a stand-in body: the least a routine of another subsystem must do for its callers
// until that subsystem gives it its own. It writes one debug-log line when reached;
// `git grep QO_NON_ANCORA_COSTRUITO` lists what is missing.
#define QO_NON_ANCORA_COSTRUITO(nome) \
  ::qo::platform::SegnalaNonCostruito((nome), __FILE__, __LINE__)

#include <QString>

#include <functional>

namespace qo::platform {

void SegnalaNonCostruito(const char* nome, const char* file, int riga);

// Where the lines go: the program hands them to its debug log, each routine once per run, so
// that nothing reaches the terminal; until a destination is set they go to Qt's debug output.
void ImpostaRegistroNonCostruiti(std::function<void(const QString& riga)> registro);

// How many times a routine not built yet was reached since the process started: a command
// the person gave compares the count before and after, to tell the person it is missing.
quint64 NonCostruitiRaggiunti();

}  // namespace qo::platform
