#include "einvoice/accountant/accountant_export.h"

#include "platform/placeholder.h"

namespace qo {

bool EsportaFattureCommercialista(QString& cartella, int& conteggio, const QString&,
                                  bool& apriCartella, const QString& nomeCartella,
                                  const QString&, const QString& files, const QString&,
                                  const QString&, const QString&, bool modoSdi, bool vendite) {
  QO_NON_ANCORA_COSTRUITO("EsportaFattureCommercialista", nomeCartella, files, modoSdi, vendite);
  cartella.clear();
  conteggio = 0;
  apriCartella = false;
  return false;
}

}  // namespace qo
