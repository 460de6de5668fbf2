#pragma once

// One fixed-width record of an EURITMO message: its three-letter tag and fields of fixed
// width, no separators. The fields are added in order with their 1-based position, so that a
// layout slip shows as a fault instead of shifting every later field. A number that does not
// fit its width, or a negative number in an unsigned field, would shift the fields after it:
// it is recorded as a fault naming the record and the position, and the caller writes no
// record of the document.

#include <QString>
#include <QStringList>

namespace qo {

class RecordEuritmo {
 public:
  // tag: "BGM", "DET", ...; lunghezza: the record's total width.
  RecordEuritmo(const char* tag, int lunghezza);

  // A: text with the characters below 33 removed at both ends, left-aligned, blank-filled and
  // cut to the width. Control characters inside become blanks (a line break would split the
  // record) and characters the ANSI code page cannot hold become "?", one byte each.
  RecordEuritmo& A(int pos, int lung, const QString& testo);
  // K: a constant, written as an A field.
  RecordEuritmo& K(int pos, int lung, const QString& testo) { return A(pos, lung, testo); }
  // Z: "0"-filled on the left to the width and cut to it, the leftmost characters kept.
  RecordEuritmo& Z(int pos, int lung, const QString& testo);
  // N: a whole number "0"-filled to the width; 0 gives blanks.
  RecordEuritmo& N(int pos, int lung, long long valore);
  // U i.d: unsigned fixed point; a value within 0.0000009 of zero gives blanks.
  RecordEuritmo& U(int pos, int interi, int decimali, double valore);
  // S i.d: "+" or "-" and U i.d of the absolute value; zero gives blanks.
  RecordEuritmo& S(int pos, int interi, int decimali, double valore);
  // Blanks.
  RecordEuritmo& B(int pos, int lung);

  // The record, and whether it was built whole; Difetti() names each fault.
  const QString& Testo() const { return testo_; }
  bool Integro() const;
  QStringList Difetti() const;

 private:
  bool Posizione(int pos);
  void Difetto(int pos, const QString& motivo);

  QString tag_;
  int lunghezza_;
  QString testo_;
  QStringList difetti_;
};

// The text of a field as an A field writes it, before padding: trimmed of the characters
// below 33, control characters inside turned into blanks, characters outside the ANSI code
// page turned into "?".
QString TestoCampoEuritmo(const QString& testo);

}  // namespace qo
