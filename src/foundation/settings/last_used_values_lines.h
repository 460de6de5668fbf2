#pragma once

// The line layout of "qoultima.dat", shared by the two files that define its values
// (last_used_values_choices.cpp: the windows' remembered choices and general parameters,
// lines 2 to 460; last_used_values_options.cpp: the later options, lines 461 to 826). Each
// line carries its number, its kind, the value it holds and that value's default, so that
// loading, saving and the defaults walk one table. Only the loader and saver use it.

#include <QChar>
#include <QString>

#include <deque>
#include <variant>
#include <vector>

namespace qo::ultima {

enum class TipoRiga {
  Intero,
  Flag,
  FlagInvertito,
  Decimale,
  Esteso,
  Testo,
  Testo5,  // a text of at most 5 characters: longer texts are cut
  TestoGrezzo,
  Carattere,
};

// What a line does to its value right after it is read.
enum class RegolaLettura {
  Nessuna,
  VeroDopoLettura,   // the value becomes true whatever the line holds
  SerieInUso,        // a number of numbering series: 0 (or an empty line) gives 6
  SeriePredefinita,  // a default numbering series: kept within 0 and 11
};

using Valore = std::variant<int*, bool*, double*, QString*, QChar*>;
using Predefinito = std::variant<int, bool, double, QString, QChar>;

struct RigaUltima {
  int riga = 0;
  TipoRiga tipo = TipoRiga::Testo;
  Valore valore;
  Predefinito predefinito;
  RegolaLettura regola = RegolaLettura::Nessuna;
  // When set, the line is written from this value rather than from valore (line 109).
  const QString* scriviDa = nullptr;
};

// Collects the lines in their order. A reserved line keeps its value in the table's own
// storage: nothing else reads it.
class Tracciato {
 public:
  void Intero(int riga, int& valore, int predefinito);
  void Flag(int riga, bool& valore, bool predefinito);
  void FlagInvertito(int riga, bool& valore, bool predefinito);
  void Decimale(int riga, double& valore, double predefinito);
  void Esteso(int riga, double& valore, double predefinito);
  void Testo(int riga, QString& valore, const QString& predefinito);
  void Testo5(int riga, QString& valore, const QString& predefinito);
  void TestoGrezzo(int riga, QString& valore, const QString& predefinito);
  void Carattere(int riga, QChar& valore, QChar predefinito);

  void RiservatoIntero(int riga, int predefinito);
  void RiservatoFlag(int riga, bool predefinito);
  void RiservatoFlagInvertito(int riga, bool predefinito);
  void RiservatoEsteso(int riga, double predefinito);
  void RiservatoTesto(int riga, const QString& predefinito);

  // The line added last, to give it a reading rule or a source for writing.
  RigaUltima& Ultima() { return righe_.back(); }
  const std::vector<RigaUltima>& Righe() const { return righe_; }

 private:
  void Aggiungi(int riga, TipoRiga tipo, Valore valore, Predefinito predefinito);

  std::vector<RigaUltima> righe_;
  // Reserved values; a deque keeps their addresses while it grows.
  std::deque<int> interiRiservati_;
  std::deque<bool> flagRiservati_;
  std::deque<double> decimaliRiservati_;
  std::deque<QString> testiRiservati_;
};

// The lines of each half, in their order.
void AggiungiRighePrimaParte(Tracciato& t);    // 2 to 460
void AggiungiRigheSecondaParte(Tracciato& t);  // 461 to 826

// Lines 2 to 826, built once; a line added or left out stops the program at once instead of
// shifting every later value.
const std::vector<RigaUltima>& TracciatoFileUltima();

// Sets every value of the table to its default.
void ApplicaPredefiniti();

}  // namespace qo::ultima
