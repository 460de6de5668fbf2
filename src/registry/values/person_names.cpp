/*
 * Splits a person's name into two parts, from the second line when both lines are filled and from
 * the first otherwise.
 */
#include "registry/values/person_names.h"

#include "foundation/text/text_utils.h"

namespace qo {

void DividiNomeCognome(const QString& nome1, const QString& nome2, QString& primo,
                       QString& secondo) {
  if (TestoVuoto(nome1) || TestoVuoto(nome2)) {
    DividiInDueParti(primo, secondo, nome1);
    return;
  }
  QString riga2 = nome2;
  if (riga2.toUpper().startsWith(QStringLiteral("DI "))) riga2 = riga2.mid(3);
  DividiInDueParti(primo, secondo, riga2);
  // The second line gave no second part, so each line supplies one.
  if (secondo.isEmpty()) {
    primo = nome1;
    secondo = riga2;
  }
}

}  // namespace qo
