/*
 * Builds the text that describes a collection or a payment. One flag selects the Pn or Ec
 * settings, the other collection or payment; together they pick the prefix, which becomes part 1
 * of a template taken from the same settings.
 */
#include "foundation/text/collections_and_payments.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

namespace qo {

namespace {

QString PrefissoOPredefinito(const QString& prefisso, const char* predefinito) {
  return TestoVuoto(prefisso) ? QString::fromLatin1(predefinito) : prefisso;
}

}  // namespace

void PrefissoIncassoPn(QString& testo) {
  testo = PrefissoOPredefinito(PrefissoIncassiPn, "Inc.");
}

void PrefissoPagamentoPn(QString& testo) {
  testo = PrefissoOPredefinito(PrefissoPagamentiPn, "Pag.");
}

void PrefissoIncassoEc(QString& testo) {
  testo = PrefissoOPredefinito(PrefissoIncassiEc, "Inc.");
}

void PrefissoPagamentoEc(QString& testo) {
  testo = PrefissoOPredefinito(PrefissoPagamentiEc, "Pag.");
}

void PrefissoIncPagPn(bool incasso, QString& testo) {
  if (incasso) {
    PrefissoIncassoPn(testo);
  } else {
    PrefissoPagamentoPn(testo);
  }
}

void PrefissoIncPagEc(bool incasso, QString& testo) {
  if (incasso) {
    PrefissoIncassoEc(testo);
  } else {
    PrefissoPagamentoEc(testo);
  }
}

// testo must be a different string from the input texts, since it is emptied before they are read.
void DescrizioneIncassoPagamento(const QString& testo2, const QString& testo3,
                                 const QString& testo4, QString& testo, bool primaNota,
                                 bool incasso, const QString& testo6, const QString& testo5) {
  QString modello = PulisciTesto(primaNota ? OrdineIncPagPn : OrdineIncPagEc);
  if (modello.isEmpty()) {
    modello = primaNota ? QStringLiteral("1 F 2 del 3 4 - 5 6") : QStringLiteral("1 2 3 4");
  }
  QString prefisso;
  if (primaNota) {
    PrefissoIncPagPn(incasso, prefisso);
  } else {
    PrefissoIncPagEc(incasso, prefisso);
  }
  // This order, not that of the parameters, ties digits to texts: testo6 is passed before testo5,
  // yet digit 5 takes testo5.
  const QString* const parti[] = {&prefisso, &testo2, &testo3, &testo4, &testo5, &testo6};
  // The template is walked once, so digits inside the inserted texts are never replaced.
  testo.clear();
  for (const QChar c : modello) {
    // The bounds keep the index inside the array, "1" giving 0 and "6" giving 5; the digits 0, 7,
    // 8 and 9 are copied like other characters.
    if (c >= QLatin1Char('1') && c <= QLatin1Char('6')) {
      testo += *parti[c.unicode() - '1'];
    } else {
      testo += c;
    }
  }
}

bool PagamentoConScadenze(int codicePagamento) {
  return codicePagamento != 300 && codicePagamento != 400;
}

}  // namespace qo
