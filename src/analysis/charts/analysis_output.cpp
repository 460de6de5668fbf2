#include "analysis/charts/analysis_output.h"

#include "platform/placeholder.h"

namespace qo {

QString TestoModoGrafico(ModoGrafico modo) {
  QO_NON_ANCORA_COSTRUITO("TestoModoGrafico", static_cast<int>(modo));
  return {};
}

std::vector<std::pair<QString, QString>> RigheDatiGrafico(const std::vector<RigaGrafico>& righe,
                                                          const OpzioniDatiGrafico& opzioni) {
  QO_NON_ANCORA_COSTRUITO("RigheDatiGrafico", static_cast<int>(opzioni.modo));
  (void)righe;
  return {};
}

int ScriviDatiGraficoAnalisi(const QString& titolo, const std::vector<RigaGrafico>& righe,
                             const OpzioniDatiGrafico& opzioni) {
  QO_NON_ANCORA_COSTRUITO("ScriviDatiGraficoAnalisi", titolo);
  (void)righe;
  (void)opzioni;
  return 0;
}

bool OrdinaRigheAnalisi(platform::ModelloGriglia& griglia, int ultimaRigaDati, int colonna,
                        bool numerica, bool crescente) {
  QO_NON_ANCORA_COSTRUITO("OrdinaRigheAnalisi", ultimaRigaDati, colonna);
  (void)griglia;
  (void)numerica;
  (void)crescente;
  return false;
}

bool SegnaEsclusioniAnalisi(platform::ModelloGriglia& griglia, int ultimaRigaDati, double soglia,
                            bool colonnaPercentuale, bool max) {
  QO_NON_ANCORA_COSTRUITO("SegnaEsclusioniAnalisi", ultimaRigaDati);
  (void)griglia;
  (void)soglia;
  (void)colonnaPercentuale;
  (void)max;
  return true;
}

void InvertiGraficoRiga(platform::ModelloGriglia& griglia, int riga) {
  QO_NON_ANCORA_COSTRUITO("InvertiGraficoRiga", riga);
  (void)griglia;
}

DidascalieEsclusione DidascalieEsclusioneAnalisi(bool percentuale, bool max,
                                                 const QString& nomeMisura) {
  QO_NON_ANCORA_COSTRUITO("DidascalieEsclusioneAnalisi", nomeMisura);
  (void)percentuale;
  (void)max;
  return {};
}

}  // namespace qo
