#pragma once

// Marks a stand-in body: the least a routine of another subsystem must do for its callers
// until that subsystem gives it its own. It writes one debug-log line when reached, naming
// the routine and, when given, the arguments it was called with;
// `git grep QO_NON_ANCORA_COSTRUITO` lists what is missing.
//   QO_NON_ANCORA_COSTRUITO("ApriBilancio");
//   QO_NON_ANCORA_COSTRUITO("ApriRiepilogo", tipo, modo);  // "ApriRiepilogo(1, 3)"
#define QO_NON_ANCORA_COSTRUITO(nome, ...) \
  ::qo::platform::SegnalaNonCostruito(     \
      (nome), __FILE__, __LINE__ __VA_OPT__(, ::qo::platform::TestoArgomenti(__VA_ARGS__)))

// The default body of an installed service: the routine is built in a folder above the
// caller's and the shell installs it at start, so this runs only where the services were not
// installed (a test that does not need them). It says so as a routine not built yet does, and
// the body gives the least result; it is not a missing routine, so it has a name of its own.
#define QO_SERVIZIO_NON_INSTALLATO(nome, ...) \
  ::qo::platform::SegnalaNonCostruito(     \
      (nome), __FILE__, __LINE__ __VA_OPT__(, ::qo::platform::TestoArgomenti(__VA_ARGS__)))

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace qo::platform {

// argomenti: the call's arguments as TestoArgomenti writes them; a null text leaves the
// parentheses out (a routine reached without its arguments).
void SegnalaNonCostruito(const char* nome, const char* file, int riga,
                         const QString& argomenti = QString());

// Where the lines go: the program hands them to its debug log, each routine once per run, so
// that nothing reaches the terminal; until a destination is set they go to Qt's debug output.
void ImpostaRegistroNonCostruiti(std::function<void(const QString& riga)> registro);

// How many times a routine not built yet was reached since the process started: a command
// the person gave compares the count before and after, to tell the person it is missing.
quint64 NonCostruitiRaggiunti();
// The count taken back to an earlier value: what was reached since then belongs to a window the
// person worked in, which tells of its own missing commands, not to the command that opened it.
void RipristinaNonCostruitiRaggiunti(quint64 valore);

// One argument as the line shows it: numbers as digits, booleans as true or false, texts in
// double quotes, a null pointer as nullptr. A pointer to a record of a subsystem is shown by
// that subsystem's DescriviPerNonCostruito(record), found beside the record's type.
inline QString TestoArgomento(bool v) {
  return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString TestoArgomento(int v) {
  return QString::number(v);
}
inline QString TestoArgomento(qint64 v) {
  return QString::number(v);
}
inline QString TestoArgomento(double v) {
  return QString::number(v);
}
inline QString TestoArgomento(const QString& v) {
  return QLatin1Char('"') + v + QLatin1Char('"');
}
inline QString TestoArgomento(const char* v) {
  return TestoArgomento(QString::fromUtf8(v));
}
inline QString TestoArgomento(std::nullptr_t) {
  return QStringLiteral("nullptr");
}
template <class T>
QString TestoArgomento(const T* v) {
  if (!v) return QStringLiteral("nullptr");
  return DescriviPerNonCostruito(*v);
}

template <class... Argomenti>
QString TestoArgomenti(const Argomenti&... argomenti) {
  const QStringList testi{TestoArgomento(argomenti)...};
  return testi.join(QStringLiteral(", "));
}

}  // namespace qo::platform
