#pragma once

// Rows of the tables that the settings-file tests transcribe: a setting's line in its file, the
// global it fills and its start value.

#include <QString>

namespace qo::test {

struct RigaTabellaIntero {
  int riga;
  int* valore;
  int predefinito;  // -1 for the random backup intervals
};
struct RigaTabellaFlag {
  int riga;
  bool* valore;
  bool predefinito;
};
struct RigaTabellaDecimale {
  int riga;
  double* valore;
  double predefinito = 0;
};
struct RigaTabellaTesto {
  int riga;
  QString* valore;
  QString predefinito;
};

}  // namespace qo::test
