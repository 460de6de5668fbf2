#include "analysis/frame/analysis_table.h"

#include "platform/placeholder.h"

namespace qo {

int TabellaAnalisi::NumeroSlot() const {
  QO_NON_ANCORA_COSTRUITO("TabellaAnalisi::NumeroSlot");
  return 1;
}

void TabellaAnalisi::Azzera() {
  QO_NON_ANCORA_COSTRUITO("TabellaAnalisi::Azzera");
}

QString NomeRaggruppamentoTempo(RaggruppamentoTempo tipo) {
  QO_NON_ANCORA_COSTRUITO("NomeRaggruppamentoTempo", static_cast<int>(tipo));
  return {};
}

int SlotTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno,
              const PeriodoAnalisi& periodo, bool nuovoCliente) {
  QO_NON_ANCORA_COSTRUITO("SlotTempo", static_cast<int>(tipo), giorno, mese, anno);
  (void)periodo;
  (void)nuovoCliente;
  return 0;
}

QString EtichettaTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno, bool anno4Cifre,
                       bool nuovoCliente) {
  QO_NON_ANCORA_COSTRUITO("EtichettaTempo", static_cast<int>(tipo), giorno, mese, anno);
  (void)anno4Cifre;
  (void)nuovoCliente;
  return {};
}

QString ChiaveGruppoAnalisi(const QString& testo, const QString& testoAltro) {
  QO_NON_ANCORA_COSTRUITO("ChiaveGruppoAnalisi", testo, testoAltro);
  return {};
}

bool RaggruppatoreAnalisi::AggiungiTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno,
                                         const PeriodoAnalisi& periodo, bool nuovoCliente,
                                         bool anno4Cifre, double valore, double costo) {
  QO_NON_ANCORA_COSTRUITO("RaggruppatoreAnalisi::AggiungiTempo", static_cast<int>(tipo));
  (void)giorno, (void)mese, (void)anno, (void)periodo, (void)nuovoCliente, (void)anno4Cifre;
  (void)valore, (void)costo;
  return false;
}

bool RaggruppatoreAnalisi::AggiungiEtichetta(const QString& chiave, double valore, double costo) {
  QO_NON_ANCORA_COSTRUITO("RaggruppatoreAnalisi::AggiungiEtichetta", chiave);
  (void)valore, (void)costo;
  return false;
}

void RaggruppatoreAnalisi::Segnala(const QString& messaggio) {
  QO_NON_ANCORA_COSTRUITO("RaggruppatoreAnalisi::Segnala", messaggio);
  (void)tabella_;
  segnalato_ = true;
}

void CompattaTabellaAnalisi(TabellaAnalisi& tabella, bool togliVuote) {
  QO_NON_ANCORA_COSTRUITO("CompattaTabellaAnalisi", togliVuote);
  (void)tabella;
}

void DividiTabellaAnalisi(TabellaAnalisi& tabella, double divisore) {
  QO_NON_ANCORA_COSTRUITO("DividiTabellaAnalisi", divisore);
  (void)tabella;
}

int RiempiGrigliaAnalisi(platform::ModelloGriglia& griglia, const TabellaAnalisi& tabella,
                         const QString& nomeRaggruppamento, const QString& nomeMisura,
                         int codiceFormato) {
  QO_NON_ANCORA_COSTRUITO("RiempiGrigliaAnalisi", nomeRaggruppamento, nomeMisura, codiceFormato);
  (void)griglia, (void)tabella;
  return 0;
}

EsitoPeriodoAnalisi ControllaPeriodoAnalisi(const QDate& da, const QDate& a) {
  QO_NON_ANCORA_COSTRUITO("ControllaPeriodoAnalisi", da.toString(), a.toString());
  return EsitoPeriodoAnalisi::Rinunciato;
}

QString TestoPeriodoAnalisi(const QDate& da, const QDate& a) {
  QO_NON_ANCORA_COSTRUITO("TestoPeriodoAnalisi", da.toString(), a.toString());
  return {};
}

}  // namespace qo
