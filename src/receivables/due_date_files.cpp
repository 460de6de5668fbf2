#include "receivables/due_date_files.h"

namespace qo {

QString ScadenzarioCorrente = QStringLiteral("0001");
QString DescrScadenzarioCorrente = QStringLiteral("Clienti");

}  // namespace qo
