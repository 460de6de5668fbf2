#include "documents/store/document_row_services.h"

#include "platform/placeholder.h"

namespace qo {

// Only the internal-notes prefix is known until the subtotal prefix of the type exists.
bool CodiceRigaSpeciale(const QString& codice) {
  QO_NON_ANCORA_COSTRUITO("CodiceRigaSpeciale");
  return codice.startsWith(QStringLiteral("NOTE_INT"));
}

void EliminaRigheDettaglio(int modo) {
  QO_NON_ANCORA_COSTRUITO("EliminaRigheDettaglio");
}

void CalcolaEsenzioneConai() {
  QO_NON_ANCORA_COSTRUITO("CalcolaEsenzioneConai");
}

QString ElencoOrdiniCitati() {
  QO_NON_ANCORA_COSTRUITO("ElencoOrdiniCitati");
  return QString();
}

}  // namespace qo
