/*
 * Builds a fixed-width record by appending fields to testo_ and collecting faults in difetti_
 * instead of stopping. Each field method first has Posizione() compare its declared start with the
 * text built so far, then adds exactly its width. The setters return the record so that calls can
 * be chained, in ascending position. Faults surface only at the end, through Integro() and
 * Difetti(), so a caller must ask before it uses Testo().
 */
#include "exchange/edi/euritmo_fields.h"

#include "foundation/text/fixed_digits.h"
#include "platform/codepage.h"

namespace qo {

QString TestoCampoEuritmo(const QString& testo) {
  qsizetype da = 0;
  qsizetype a = testo.size();
  while (da < a && testo.at(da).unicode() < 33) ++da;
  while (a > da && testo.at(a - 1).unicode() < 33) --a;
  // The two scans stop at each other, so a text of blanks alone gives an empty string and the
  // field becomes pure fill.
  QString t = testo.mid(da, a - da);
  for (QChar& c : t) {
    if (c.unicode() < 32)
      c = u' ';
    else if (c.unicode() >= 128 && platform::ByteWindows1252(c.unicode()) < 0)
      c = u'?';
  }
  return t;
}

RecordEuritmo::RecordEuritmo(const char* tag, int lunghezza)
    : tag_(QString::fromLatin1(tag)), lunghezza_(lunghezza) {
  testo_.reserve(lunghezza);
}

bool RecordEuritmo::Posizione(int pos) {
  // Positions count from 1: a field at 10 needs exactly 9 characters before it.
  if (pos == testo_.size() + 1) return true;
  Difetto(pos, QStringLiteral("posizione fuori tracciato"));
  // After a slip the text is filled or cut to pos - 1, so one wrong position gives one fault and
  // not one for every later field.
  testo_ = testo_.leftJustified(pos - 1, u' ', true);
  return true;
}

void RecordEuritmo::Difetto(int pos, const QString& motivo) {
  difetti_ << QStringLiteral("record %1, posizione %2: %3").arg(tag_).arg(pos).arg(motivo);
}

RecordEuritmo& RecordEuritmo::A(int pos, int lung, const QString& testo) {
  Posizione(pos);
  testo_ += TestoCampoEuritmo(testo).leftJustified(lung, u' ', true);
  return *this;
}

RecordEuritmo& RecordEuritmo::Z(int pos, int lung, const QString& testo) {
  Posizione(pos);
  testo_ += TestoCampoEuritmo(testo).rightJustified(lung, u'0', true);
  return *this;
}

RecordEuritmo& RecordEuritmo::N(int pos, int lung, long long valore) {
  Posizione(pos);
  if (valore == 0) {
    testo_ += QString(lung, u' ');
    return *this;
  }
  const QString cifre = QString::number(valore);
  // The digits are still added below, cut to the width, so the record keeps its length and later
  // positions raise no false faults.
  if (valore < 0) {
    Difetto(pos, QStringLiteral("valore negativo %1 in un campo senza segno").arg(cifre));
  } else if (cifre.size() > lung) {
    Difetto(pos,
            QStringLiteral("valore %1 più largo delle %2 cifre del campo").arg(cifre).arg(lung));
  }
  testo_ += cifre.rightJustified(lung, u'0', true);
  return *this;
}

RecordEuritmo& RecordEuritmo::U(int pos, int interi, int decimali, double valore) {
  Posizione(pos);
  const int lung = interi + decimali;
  const QString cifre = FormattaCifreFisse(false, interi, decimali, valore);
  if (cifre.startsWith(u'-')) {
    Difetto(pos, QStringLiteral("valore negativo %1 in un campo senza segno")
                     .arg(QString::number(valore, 'f', decimali)));
  } else if (cifre.size() > lung) {
    Difetto(pos, QStringLiteral("valore %1 più largo delle %2 cifre del campo")
                     .arg(QString::number(valore, 'f', decimali))
                     .arg(lung));
  }
  testo_ += cifre.leftJustified(lung, u' ', true);
  return *this;
}

RecordEuritmo& RecordEuritmo::S(int pos, int interi, int decimali, double valore) {
  Posizione(pos);
  const int lung = 1 + interi + decimali;
  const QString cifre = FormattaCifreFisse(true, interi, decimali, valore);
  if (cifre.size() > lung) {
    // lung counts the sign, the message only the digits: S 12.3 takes 16 characters and reports
    // 15.
    Difetto(pos, QStringLiteral("valore %1 più largo delle %2 cifre del campo")
                     .arg(QString::number(valore, 'f', decimali))
                     .arg(lung - 1));
  }
  testo_ += cifre.leftJustified(lung, u' ', true);
  return *this;
}

RecordEuritmo& RecordEuritmo::B(int pos, int lung) {
  Posizione(pos);
  testo_ += QString(lung, u' ');
  return *this;
}

bool RecordEuritmo::Integro() const {
  // A missing last field leaves no position fault, so the total length is checked as well.
  return difetti_.isEmpty() && testo_.size() == lunghezza_;
}

QStringList RecordEuritmo::Difetti() const {
  QStringList d = difetti_;
  if (testo_.size() != lunghezza_)
    d << QStringLiteral("record %1: lunghezza %2 invece di %3")
             .arg(tag_)
             .arg(testo_.size())
             .arg(lunghezza_);
  return d;
}

}  // namespace qo
