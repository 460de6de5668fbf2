/*
 * Hands the command line to AvviaProgramma and returns its exit code.
 */
#include "shell/program_entry.h"

int main(int argc, char* argv[]) {
  return qo::AvviaProgramma(argc, argv);
}
