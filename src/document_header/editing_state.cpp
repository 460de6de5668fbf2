#include "document_header/editing_state.h"

#include "document_header/installed_services.h"
#include "foundation/dates/dates.h"

namespace qo {

bool NuovoDocumento = false;
bool AperturaInModifica = false;
int VarianteSalvataggio = 0;
int PassoRipresa = 0;
int CodiceChiusuraDettaglio = 0;
bool SalvaSenzaConferma = false;
int DataUltimoInserimento = -1;
ContestoDoc ContestoDaRiaprire;
int EsitoSalvataggio = 0;
bool DocSalvato = false;
bool CaricaRigheAppunti = false;
bool SerieImpostata = false;
bool ApriAnagraficheAmmesso = false;
bool ContabilizzaAllApertura = false;
bool EsportaOnLineOk = false;
QString AllegatoInSospeso;
QString NumDocCreato;
QString DataDocCreato;
double FattoreAumentoCosti = 1.0;
bool ControlloAumentoCostiOk = false;
bool CostoCommercialeOk = false;
int FormatoPeso = 13;
int UltimaColonnaDigitata = 6;
bool ForzaDateOk = false;

namespace {

// The date value of the moment (days since 30/12/1899 with the time as fraction).
double AdessoDataValore() {
  const QDateTime adesso = AdessoPc();
  return QDateInDateTime(adesso.date()) + adesso.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace

void SegnaDettaglioModificato(bool modificato) {
  DettaglioModificato = modificato;
  OraUltimaModifica = modificato ? AdessoDataValore() : 0.0;
  ServiziDettaglioTestata().AggiornaTitoloDettaglio();
}

}  // namespace qo
