#include "printing/result_windows.h"

#include "platform/placeholder.h"

namespace qo {

void CaricaInfoRtf(QTextEdit* casella, bool carica, const QString& base, int n) {
  QO_NON_ANCORA_COSTRUITO("CaricaInfoRtf", carica, base, n);
}

void VisualizzaStorico(const QString& titolo, const QString& nomeFile) {
  QO_NON_ANCORA_COSTRUITO("VisualizzaStorico", titolo, nomeFile);
}

QString GestioneConfigurazioni(const QString& caption, const QString& nomeIniziale,
                               const QString& cartella, const QString& tipo, const QString& filtro,
                               const QString& prefisso, const QString& altreEstensioni, bool salva,
                               bool dialogoFileOk, bool cancellaOk) {
  QO_NON_ANCORA_COSTRUITO("GestioneConfigurazioni", caption, nomeIniziale, cartella, tipo, filtro,
                          prefisso, altreEstensioni, salva, dialogoFileOk, cancellaOk);
  return QString();
}

bool ScegliFileConfigurazioni(const QString& titolo, const QString& pulsante,
                              const QString& nomeIniziale, int flags, const QString& filtro,
                              const QString& estensione, const QString& cartella) {
  QO_NON_ANCORA_COSTRUITO("ScegliFileConfigurazioni", titolo, pulsante, nomeIniziale, flags, filtro,
                          estensione, cartella);
  return false;
}

}  // namespace qo
