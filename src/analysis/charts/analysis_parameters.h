#pragma once

// The parameter files of the analysis windows: one value per line in the order each analysis
// lists, then a run of empty lines and the end marker "ScNfilVx9Ukj". A switch is "1" or an
// empty line (on only when the line is exactly "1"); a choice index is its digits or an empty
// line for 0; a number is written without thousands separators, empty for zero (a date as its
// day number); a text is trimmed and without control characters and is read as it stands. A bad
// number read sets the reader's error flag, reported once after loading.

#include <QDate>
#include <QString>
#include <QStringList>

namespace qo {

inline const QString FineParametriAnalisi = QStringLiteral("ScNfilVx9Ukj");

// The lines of a parameter file, written in order.
class RigheParametriAnalisi {
 public:
  void Interruttore(bool acceso);
  void Indice(int indice);
  // A whole number as its digits, "0" included.
  void Intero(int numero);
  void Numero(double numero);
  void Data(const QDate& data);
  void Testo(const QString& testo);
  void Vuota() { righe_ << QString(); }
  // The lines written, then vuote empty lines and the end marker.
  QStringList Righe(int vuote) const;

 private:
  QStringList righe_;
};

// The lines of a parameter file, read in order; a line past the end reads as empty.
class LettoreParametriAnalisi {
 public:
  explicit LettoreParametriAnalisi(QStringList righe) : righe_(std::move(righe)) {}
  bool Interruttore();
  int Indice();
  double Numero();
  // The same into a value kept as it was when the line is not a number.
  void Indice(int& indice);
  void Numero(double& numero);
  // A day number back to a date (the null date for an empty line).
  QDate Data();
  QString Testo();
  void Salta() { ++pos_; }
  bool Errore() const { return errore_; }

 private:
  QString Riga();
  QStringList righe_;
  qsizetype pos_ = 0;
  bool errore_ = false;
};

// The day number of a date as the parameter files store it (days since 30/12/1899), and back.
double NumeroGiornoData(const QDate& data);
QDate DataNumeroGiorno(double numero);

// Rewrites the file with the lines; the open is checked with the label "SalvaIn". False when it
// was not written whole, told to the person ("Impossibile salvare il file"); the file stored
// before then stays as it was.
bool SalvaFileParametriAnalisi(const QString& file, const QStringList& righe);
// Reads the file's lines; the open is checked with "CaricaDa >>> " + file. False (nothing to
// apply) when it could not be read.
bool CaricaFileParametriAnalisi(const QString& file, QStringList& righe);

}  // namespace qo
