#include "registry/tables/lookup_tables.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void ApriTabella(const QString& titolo, const QString& titoloValore, const QString& tabella,
                 QString& risultato, int tipo, bool mostra, bool scelta, bool scadenze,
                 const QString& corrente) {
  // No table window yet: nothing is chosen and the current value stays.
  QO_NON_ANCORA_COSTRUITO("ApriTabella");
  risultato = corrente;
}

QString DescrizioneCodiceTabella(const QString& prefisso, const QString& codice,
                                 const QString& suffisso) {
  QO_NON_ANCORA_COSTRUITO("DescrizioneCodiceTabella");
  return QString();
}

QString ValoriTabellaCampo(RecArchivio& archivio, int numCampo) {
  // No table is loaded yet: every field reads as having no table.
  QO_NON_ANCORA_COSTRUITO("ValoriTabellaCampo");
  return QString();
}

void MostraCodiciScadenze(const QString& corrente, RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("MostraCodiciScadenze", corrente, archivio);
}

void MostraTabellaCampo(RecArchivio* archivio, int numCampo) {
  QO_NON_ANCORA_COSTRUITO("MostraTabellaCampo", archivio, numCampo);
}

}  // namespace qo
