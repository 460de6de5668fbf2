#pragma once

// A full disk for a test: lowers this process's file-size limit (RLIMIT_FSIZE) so that a
// write growing any file past the given size fails with EFBIG, as on a full disk, with
// SIGXFSZ ignored so the write returns its error instead of ending the process. The limit
// and the signal's disposition come back when the guard goes.

#include <sys/resource.h>

#include <csignal>

namespace qo::test {

class DiscoPieno {
 public:
  explicit DiscoPieno(rlim_t byte);
  ~DiscoPieno();
  DiscoPieno(const DiscoPieno&) = delete;
  DiscoPieno& operator=(const DiscoPieno&) = delete;

 private:
  rlimit prima_{};
  struct sigaction segnale_{};
};

}  // namespace qo::test
