#include "support/full_disk.h"

#include <gtest/gtest.h>

namespace qo::test {

DiscoPieno::DiscoPieno(rlim_t byte) {
  getrlimit(RLIMIT_FSIZE, &prima_);
  struct sigaction ignora {};
  ignora.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignora, &segnale_);
  rlimit limite = prima_;
  limite.rlim_cur = byte;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0) << "limite di dimensione non impostato";
}

DiscoPieno::~DiscoPieno() {
  setrlimit(RLIMIT_FSIZE, &prima_);
  sigaction(SIGXFSZ, &segnale_, nullptr);
}

}  // namespace qo::test
