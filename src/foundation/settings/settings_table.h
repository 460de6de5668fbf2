#pragma once

// The one engine of the line-based settings files ("qoSys.dat", "3Dir_Sys.dat",
// "qoultima.dat", "qouMulti.dat", "qoSysMul.dat"). Each file is a table of its lines: the
// line's number, its kind, the value it holds and that value's default. Loading, saving and
// setting the defaults walk the same table with the reader and writer below, so that a line
// added, moved or left out is one change in one place; a table whose lines are not numbered
// one after the other stops the program when it is built, before it can shift every later
// value of a file.
//
//   TracciatoParametri t(FileSistema);
//   t.Intero(1, SeparatoreMigliaia, 1);
//   t.Flag(2, TroncaDecimaliOk, true);
//   t.Ignorato(15, TipoRiga::Flag);
//   ...
//   t.Controlla(449);
//
// The line kinds and the reading and writing of single lines are those of settings_files.h.

#include "foundation/settings/settings_files.h"

#include <QChar>
#include <QString>

#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace qo {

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
  Cifre,  // an integer written as its digits, "0" included; read as an integer line
};

// What a line does to its value right after it is read.
enum class RegolaLettura {
  Nessuna,
  VeroDopoLettura,   // the value becomes true whatever the line holds
  SerieInUso,        // a number of numbering series: 0 (or an empty line) gives 6
  SeriePredefinita,  // a default numbering series: kept within 0 and 11
};

using ValoreRiga = std::variant<int*, bool*, double*, QString*, QChar*>;
// std::monostate: the line has no default of its own; setting the defaults leaves it alone.
using PredefinitoRiga = std::variant<std::monostate, int, bool, double, QString, QChar>;

struct RigaParametri {
  int riga = 0;
  TipoRiga tipo = TipoRiga::Testo;
  // Read into and written from. A null pointer marks a reserved line that is read and
  // ignored (a bad number on it still counts) and written as the empty line of its kind.
  ValoreRiga valore;
  PredefinitoRiga predefinito;
  RegolaLettura regola = RegolaLettura::Nessuna;
  // When set, the line is written from this value rather than from valore: the loader
  // keeps what it read apart from the value in use.
  std::optional<ValoreRiga> scriviDa;
};

// Collects the lines of one file in their order. A reserved line that is kept as read holds
// its value in the table's own storage: nothing else reads it.
class TracciatoParametri {
 public:
  // nomeFile names the file in the messages of Controlla.
  explicit TracciatoParametri(QString nomeFile) : nomeFile_(std::move(nomeFile)) {}
  TracciatoParametri(const TracciatoParametri&) = delete;
  TracciatoParametri& operator=(const TracciatoParametri&) = delete;
  TracciatoParametri(TracciatoParametri&&) = default;

  void Intero(int riga, int& valore, int predefinito);
  void Flag(int riga, bool& valore, bool predefinito);
  void FlagInvertito(int riga, bool& valore, bool predefinito);
  void Decimale(int riga, double& valore, double predefinito);
  void Esteso(int riga, double& valore, double predefinito);
  void Testo(int riga, QString& valore, const QString& predefinito);
  void Testo5(int riga, QString& valore, const QString& predefinito);
  void TestoGrezzo(int riga, QString& valore, const QString& predefinito);
  void Carattere(int riga, QChar& valore, QChar predefinito);

  // Lines whose value takes no default from this table (its default belongs to another
  // file, or the loader sets it).
  void Intero(int riga, int& valore);
  void Flag(int riga, bool& valore);
  void FlagInvertito(int riga, bool& valore);
  void Decimale(int riga, double& valore);
  void Testo(int riga, QString& valore);
  void Cifre(int riga, int& valore);

  // Reserved lines kept as read and written back unchanged; a new file receives the default.
  void RiservatoIntero(int riga, int predefinito);
  void RiservatoFlag(int riga, bool predefinito);
  void RiservatoFlagInvertito(int riga, bool predefinito);
  void RiservatoEsteso(int riga, double predefinito);
  void RiservatoTesto(int riga, const QString& predefinito);
  // A reserved line read and ignored, written as the empty line of its kind.
  void Ignorato(int riga, TipoRiga tipo);

  // The line added last, to give it a reading rule or a source for writing.
  RigaParametri& Ultima() { return righe_.back(); }
  const std::vector<RigaParametri>& Righe() const { return righe_; }

  // Puts the lines in line order, for a table whose lines are added topic by topic.
  void Ordina();
  // Stops the program unless the lines run from the first one added to ultimaRiga without
  // a gap, and each line's value and default are of its kind.
  void Controlla(int ultimaRiga) const;

 private:
  void Aggiungi(int riga, TipoRiga tipo, ValoreRiga valore, PredefinitoRiga predefinito);

  QString nomeFile_;
  std::vector<RigaParametri> righe_;
  // Reserved values; a deque keeps their addresses while it grows.
  std::deque<int> interiRiservati_;
  std::deque<bool> flagRiservati_;
  std::deque<double> decimaliRiservati_;
  std::deque<QString> testiRiservati_;
};

// Reads the next line of the file into the line's value by its kind, then applies its
// reading rule. Beyond the end of the file the value stays as it was (settings_files.h).
void LeggiRiga(LettoreParametri& file, const RigaParametri& r);
// Writes the line from its value (or from scriviDa) by its kind.
void ScriviRiga(ScrittoreParametri& file, const RigaParametri& r);

// Every line of the table in order.
void LeggiRighe(LettoreParametri& file, const std::vector<RigaParametri>& righe);
void ScriviRighe(ScrittoreParametri& file, const std::vector<RigaParametri>& righe);

// Sets every value of the table that has a default to it.
void ApplicaPredefiniti(const std::vector<RigaParametri>& righe);

}  // namespace qo
