#include "retail/register/receipt.h"

#include "documents/store/row_codes.h"
#include "retail/sale/sale_state.h"

namespace qo {

bool ChiusoDaAnteprima = false;

ValoriScontrino ValoriDaVendita(const StatoVendita& stato, const RigheDocumento& righe,
                                int chiamata) {
  ValoriScontrino v;
  v.Righe = righe;
  v.Chiamata = chiamata;
  v.Reso = stato.ResoOk;
  v.BuonoScelto = stato.BuonoScelto;
  return v;
}

double PrezzoUnitarioScontrino(const ARTC&, bool) {
  return 0;
}
int RepartoRigaScontrino(const ARTC&) {
  return 1;
}
void RaggruppaPerReparto(RigheDocumento&) {}
bool PreparaRiepilogoScontrino(ValoriScontrino&) {
  return false;
}
void CalcolaTotaliScontrino(ValoriScontrino&) {}
QList<QStringList> GrigliaRiepilogoScontrino(const ValoriScontrino&) {
  return {};
}
QString DescrizioneRigaScontrino(const ARTC& riga) {
  return TestoRigaScontrino(&riga);
}
QString PulisciDescrizioneScontrino(const QString& testo) {
  return testo;
}
bool PagamentoElettronicoScontrino(const ValoriScontrino&) {
  return false;
}
bool LotteriaDaInviare(const ValoriScontrino&) {
  return false;
}
bool ChiusuraScontrinoVoluta(const ValoriScontrino& v) {
  return v.ChiudiScontrino || !v.ChiudiScontrinoVisibile;
}
QStringList RigheCodiceFiscaleScontrino(const ValoriScontrino&, int) {
  return {};
}
QStringList RigheBloccoPuntiScontrino(const ValoriScontrino&) {
  return {};
}
QString NomeFileLogRegCassa() {
  return {};
}
void AccodaLogRegistratore(const QStringList&) {}
bool InviaScontrino(ValoriScontrino&) {
  return false;
}

}  // namespace qo
