#pragma once

// How many cases a fuzz test tries: QO_FUZZ_ITERAZIONI when it holds a positive number (a
// longer run by hand), otherwise the test's own count.

#include <QString>
#include <QtGlobal>

namespace qo::test {

inline long long Iterazioni(long long predefinite) {
  bool ok = false;
  const long long n = qEnvironmentVariable("QO_FUZZ_ITERAZIONI").toLongLong(&ok);
  return ok && n > 0 ? n : predefinite;
}

}  // namespace qo::test
