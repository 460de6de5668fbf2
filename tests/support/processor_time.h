#pragma once

#include <QtGlobal>

#include <time.h>

namespace qo::test {

// Processor time used by this process since the timer was made, in milliseconds (all its
// threads). The bounds of the tests that check hostile input is refused "at once" are on this,
// not on the clock: a loaded machine (builds beside the run) stretches the clock several times
// over, while an input that blows up still costs seconds of processor time.
class CronometroProcessore {
 public:
  CronometroProcessore() : inizioNs_(Ora()) {}
  qint64 elapsed() const { return (Ora() - inizioNs_) / 1000000; }

 private:
  static qint64 Ora() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
  }
  qint64 inizioNs_;
};

}  // namespace qo::test
