#include "documents/types/document_type_parameters.h"

#include "platform/placeholder.h"

namespace qo {

bool GestioneRitenuta = true;
bool RitenutaSuIvaNegativa = true;
bool RitenutaSuPercImponibile = false;
double PercImponibileRitenuta = 0.0;
double IvaContributi = 22.0;
int CassaPrevidenza = 0;
int SpeseVarieConai = 0;
bool BolliAutomatici = false;
double BolliPermille = 0.0;
double BolliSpesaAggiuntiva = 0.0;
QString BolliFraseChiave;
bool BolliConSpese = false;
bool BolliPerScadenza = false;
double IvaSpeseBolliIniz = 0.0;
bool SegnalaGiacenzaNegativa = false;
int TipoScontoDettaglio = 1;
int ImmediatoDifferito = 0;
int GestioneColli = 0;

bool InizializzaNumero = true;
bool NumeroAlfanumerico = true;
int VariazioneNumero = 0;
int AnnoVariazioneNumero = 0;
QString PrefissoNumero;
QString SuffissoNumero;
int ControlloProgressione = 2;
bool ControlloBuchiNumerazione = false;
int CriterioDuplicati = 0;
QString NomeDatoAggiuntivo[34];
bool TabelleRisposteComuniOk = false;
bool DatoAggNomePdfOk = false;
int DatoAggNomePdf = 0;
bool NomePdfPersOk = false;
QString NomePdfPers;

QString NomeFileParamDoc;

void AzzeraStatoTipiDocumento() {
  GestioneRitenuta = true;
  RitenutaSuIvaNegativa = true;
  RitenutaSuPercImponibile = false;
  PercImponibileRitenuta = 0.0;
  IvaContributi = 22.0;
  CassaPrevidenza = 0;
  SpeseVarieConai = 0;
  BolliAutomatici = false;
  BolliPermille = 0.0;
  BolliSpesaAggiuntiva = 0.0;
  BolliFraseChiave = {};
  BolliConSpese = false;
  BolliPerScadenza = false;
  IvaSpeseBolliIniz = 0.0;
  SegnalaGiacenzaNegativa = false;
  TipoScontoDettaglio = 1;
  ImmediatoDifferito = 0;
  GestioneColli = 0;
  InizializzaNumero = true;
  NumeroAlfanumerico = true;
  VariazioneNumero = 0;
  AnnoVariazioneNumero = 0;
  PrefissoNumero = {};
  SuffissoNumero = {};
  ControlloProgressione = 2;
  ControlloBuchiNumerazione = false;
  CriterioDuplicati = 0;
  for (QString& nome : NomeDatoAggiuntivo) nome = {};
  TabelleRisposteComuniOk = false;
  DatoAggNomePdfOk = false;
  DatoAggNomePdf = 0;
  NomePdfPersOk = false;
  NomePdfPers = {};
  NomeFileParamDoc = {};
}

void CaricaParamDoc(const QString& nomeFile) {
  // The type parameter files are not read yet: the set keeps its values.
  QO_NON_ANCORA_COSTRUITO("CaricaParamDoc");
  NomeFileParamDoc = nomeFile;
}

void SalvaParamDoc(const QString& nomeFile) {
  QO_NON_ANCORA_COSTRUITO("SalvaParamDoc");
}

}  // namespace qo
