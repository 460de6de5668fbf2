/*
 * Defines the editing loop's shared globals with their start values, plus one function that
 * records a change and then refreshes the rows editor's title.
 */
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
// The neutral factor: 1 + p/100 with p at 0.
double FattoreAumentoCosti = 1.0;
bool ControlloAumentoCostiOk = false;
bool CostoCommercialeOk = false;
int FormatoPeso = 13;
int UltimaColonnaDigitata = 6;
bool ForzaDateOk = false;

void SegnaDettaglioModificato(bool modificato) {
  // The mark comes first, so the title is refreshed once the new state is in place.
  SegnaDocumentoModificato(modificato);
  ServiziDettaglioTestata().AggiornaTitoloDettaglio();
}

}  // namespace qo
