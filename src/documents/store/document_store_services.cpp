/*
 * Derives the one-letter sub-type from the document type and, for types 1 and 5, from the header,
 * where the checks run from the credit note flag to the name and then to the supplier kind.
 */
#include "documents/store/document_store_services.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"

namespace qo {

QString SottotipoDoc(const Rec_TestFatt2v& t, int tipo) {
  switch (tipo) {
    case 1:
    case 5: {
      if (t.NotaCreditoOk) return QStringLiteral("N");
      QString nome = t.NomeDoc.toUpper();
      // "Ricevuta fiscale" must lose its blank to match RICEVUTAFISCALE below.
      nome.remove(QLatin1Char(' '));
      // The first match wins, so the order counts: a name holding both PARCELLA and ADDEBITO gives
      // "P".
      const struct {
        const char* parola;
        const char* lettera;
      } nomi[] = {{"PARCELLA", "P"},
                  {"RICEVUTAFISCALE", "R"},
                  {"AUTOFATTURA", "M"},
                  {"ADDEBITO", "O"}};
      for (const auto& n : nomi)
        if (nome.contains(QLatin1String(n.parola))) return QString::fromLatin1(n.lettera);
      return t.TipoDocForn2 == 2 || t.TipoDocForn2 == 10 ? QStringLiteral("I")
                                                         : QStringLiteral("F");
    }
    case 2:
      return QStringLiteral("D");
    case 3:
      return QStringLiteral("C");
    case 4:
      return QStringLiteral("Q");
    case 6:
      return QStringLiteral("H");
    case 7:
      return QStringLiteral("E");
    case 30:
      return QStringLiteral("B");
    default:
      return QString();
  }
}

}  // namespace qo
