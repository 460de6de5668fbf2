#include "printing/registry_record_print.h"

#include "platform/placeholder.h"

namespace qo {

void AnteprimaGrigliaRecord(const platform::Griglia& griglia, const QString& titolo,
                            const QString& note) {
  QO_NON_ANCORA_COSTRUITO("AnteprimaGrigliaRecord", titolo);
}

void MostraTestoRtf(const QString& titolo, const QString& nomeFile, int flag) {
  QO_NON_ANCORA_COSTRUITO("MostraTestoRtf", titolo, nomeFile, flag);
}

}  // namespace qo
