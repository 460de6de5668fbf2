#pragma once

// The analyses' reading of a year's warehouse journal: the file opened for shared reading
// under its multi-user slot (ApriPnotaMag), the header record passed over, then the movements
// read a large block at a time straight from the stored bytes. The numbers of a movement
// (kind, date, figures, categories, new-customer flag) come first, so that the kind and date
// tests run before any text is decoded; the texts the analyses use (article code and
// description, party, town, province, zone) are then decoded once per distinct text and
// shared by every movement that carries it. The document reference, unit and post code are
// left empty.

#include "warehouse/warehouse_journal.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace qo {

class LetturaPnotaAnalisi {
 public:
  // Opens the year's journal; false (nothing open) when it cannot be opened.
  bool Apri(int anno);
  // Closes it and releases its slot (ChiudiPnot).
  void Chiudi();
  ~LetturaPnotaAnalisi() { Chiudi(); }

  // The next movement's numbers into r (its texts are not touched); false at the end.
  bool Successivo(REC_PNOT2v& r);
  // The texts of the movement Successivo last gave.
  void Testi(REC_PNOT2v& r);
  // Records read so far (the header included).
  qint64 Letti() const { return letti_; }

 private:
  QString Testo(const char* inizio, qsizetype n);

  int anno_ = 0;
  bool aperto_ = false;
  QByteArray blocco_;
  qint64 posizione_ = 0;  // the file offset of the next block
  qsizetype inBlocco_ = 0, usati_ = 0;
  const char* corrente_ = nullptr;
  qint64 letti_ = 0;
  QHash<QByteArray, QString> testi_;
};

// The number of records of a year's journal (the header included), from the file's size; 0
// when it is missing.
qint64 RecordPnotaAnalisi(int anno);

}  // namespace qo
