/*
 * Writes and reads the marks inside descriptions. The document functions share one preparation
 * step, so they recognise the same beginnings, and the number and date they hand out are in upper
 * case. The bracket functions work in two steps: one finds the positions, the other reads the
 * integer between them.
 */
#include "foundation/text/description_marks.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"

namespace qo {

namespace {

// A description prepared for LeggiRifDocumento: upper case, the custom prefix of transport
// documents turned into "DDT N.", runs of blanks collapsed.
QString PreparaRifDocumento(const QString& testo) {
  QString t = testo.toUpper();
  // An empty search text would match at every position, so a blank setting must skip the
  // replacement.
  if (TestoNonVuoto(AlternativaDdtN))
    t.replace(AlternativaDdtN.toUpper(), QStringLiteral("DDT N."));
  return RiduciSpazi(t);
}

bool InizioRifDocumento(const QString& preparato) {
  return preparato.startsWith(QLatin1String("DDT N.")) ||
         preparato.startsWith(QLatin1String("DOC N."));
}

}  // namespace

void MarcaValoreEuro(const QString& testo, QString& valore, QString& risultato) {
  static const QString kMarca = QStringLiteral(" {€");
  QString base = testo;
  const qsizetype inizio = base.indexOf(kMarca);
  if (inizio >= 0) {
    const qsizetype dopo = inizio + kMarca.size();
    const qsizetype chiusa = base.indexOf(QLatin1Char('}'), dopo);
    const QString precedente = base.mid(dopo, chiusa < 0 ? -1 : chiusa - dopo);
    bool errato = false;
    // Only the error flag matters here; the earlier value is kept as text. With valore blank, "A
    // {€12}" puts "12" into the caller's valore, while a valore already filled in wins.
    ConvertiRealeFlag(precedente, 12, errato);
    if (!errato && TestoNonVuoto(precedente) && TestoVuoto(valore))
      valore = PulisciTesto(precedente);
    // The earlier mark is always replaced, so that a description never carries two.
    base.truncate(inizio);
  }
  risultato = PulisciTesto(base) + kMarca + valore + QLatin1Char('}');
}

int LeggiRifDocumento(const QString& testo, bool soloCifre, bool azzera, QString& data,
                      QString& numero) {
  const QString t = PreparaRifDocumento(testo);
  if (azzera) {
    data.clear();
    numero.clear();
  }
  if (!InizioRifDocumento(t)) return 0;
  // Both accepted beginnings are 6 characters long. From "DDT N. 0012 del 03/04" this leaves "0012
  // DEL 03/04": the separator is at 4, so the date starts at 4 + 5 = 9.
  const QString resto = PulisciTesto(t.mid(6));
  qsizetype separatore = resto.indexOf(QLatin1String(" DEL "));
  qsizetype lunghezza = 5;
  if (separatore < 0) {
    separatore = resto.indexOf(QLatin1Char(' '));
    lunghezza = 1;
  }
  // A number alone, as in "DDT N. 15", ends here although RifDocumentoPresente answers true;
  // without azzera the caller's old data and numero remain.
  if (separatore < 0) return 0;
  QString n = PulisciTesto(resto.left(separatore));
  if (soloCifre) n = TogliZeriIniziali(SoloCifre(n));
  numero = n;
  data = PulisciTesto(resto.mid(separatore + lunghezza));
  return 1;
}

bool RifDocumentoPresente(const QString& testo) {
  return InizioRifDocumento(PreparaRifDocumento(testo));
}

bool TrovaTagParentesi(int& inizio, int& fine, const QString& tag, const QString& testo) {
  const QString maiuscolo = testo.toUpper();
  const qsizetype i = maiuscolo.indexOf(QLatin1Char('[') + tag.toUpper());
  const qsizetype f = i >= 0 ? maiuscolo.indexOf(QLatin1Char(']'), i) : -1;
  // Both positions are set even when the answer is false, with -1 for a bracket not found.
  inizio = static_cast<int>(i);
  fine = static_cast<int>(f);
  return i >= 0 && f >= 0 && f - i > 3;
}

int LeggiValoreTag(const QString& tag, const QString& testo) {
  int inizio = 0, fine = 0;
  if (!TrovaTagParentesi(inizio, fine, tag, testo)) return 0;
  bool ok = false;
  // The offset 3 skips "[" and a tag of two characters: "[AB12]" has its "]" at 5, so 2
  // characters, "12", are read.
  const int valore = testo.mid(inizio + 3, fine - inizio - 3).trimmed().toInt(&ok);
  // A marker holding 0, or text that is no int, gives the same 0 as a missing marker.
  return ok ? valore : 0;
}

}  // namespace qo
