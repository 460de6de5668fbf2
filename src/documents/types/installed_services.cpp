#include "documents/types/installed_services.h"

#include "documents/types/document_type_codes.h"
#include "platform/placeholder.h"

#include <algorithm>

namespace qo {

namespace {

ServiziSuperioriDocumenti ServiziNonCostruiti() {
  ServiziSuperioriDocumenti s;
  s.TipoDocAttivo = [] {
    QO_SERVIZIO_NON_INSTALLATO("TipoDocAttivo");
    return TipoDocPreventivo;
  };
  s.DocDiVendita = [] {
    QO_SERVIZIO_NON_INSTALLATO("DocDiVendita");
    return true;
  };
  s.NomeTipoDocSottotipo = [](int sottotipo) {
    QO_SERVIZIO_NON_INSTALLATO("NomeTipoDocSottotipo", sottotipo);
    return QString();
  };
  s.TestoSerieBollettario = [] {
    QO_SERVIZIO_NON_INSTALLATO("TestoSerieBollettario");
    return QString();
  };
  s.NomeFileSysDoc = [](int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("NomeFileSysDoc", tipo);
    return QString();
  };
  s.ContributiORitenuteTestata = [] {
    QO_SERVIZIO_NON_INSTALLATO("ContributiORitenuteTestata");
    return false;
  };
  s.AggiornaTitoloDettaglio = [] { QO_SERVIZIO_NON_INSTALLATO("AggiornaTitoloDettaglio"); };
  s.ConvertiRimanenzeVuoti = [](const QString& saldo) {
    QO_SERVIZIO_NON_INSTALLATO("ConvertiRimanenzeVuoti", saldo);
    return saldo;
  };
  s.RicalcolaScadenzeDaAnagrafica = [] {
    QO_SERVIZIO_NON_INSTALLATO("RicalcolaScadenzeDaAnagrafica");
  };
  s.CalcolaScadenze = [](int, int, int, int codice, double, bool, QString& date, QString& rata,
                         int& numero) {
    QO_SERVIZIO_NON_INSTALLATO("CalcolaScadenze", codice);
    date.clear();
    rata.clear();
    numero = 0;
  };
  s.TestoScadenzeCodice = [](int, int, int, double, int, int codice) {
    QO_SERVIZIO_NON_INSTALLATO("TestoScadenzeCodice", codice);
    return QString();
  };
  s.AggiornaEstrattoConto = [](RecArchivio*, ELEM*, int, int, int, int, const QString& note,
                               const QString&, double, double, int numero, std::uint8_t,
                               const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("AggiornaEstrattoConto", note, numero);
    return false;
  };
  s.MovimentoScarico = [](int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("MovimentoScarico", tipo);
    return false;
  };
  s.NotaRegPrimaNotaUltima = [](QString&) { QO_SERVIZIO_NON_INSTALLATO("NotaRegPrimaNotaUltima"); };
  s.UtentiConPasswordVendita = [] { return false; };
  s.ApriVenditaDettaglio = [](bool vendita, bool scambio, int indice) {
    QO_SERVIZIO_NON_INSTALLATO("ApriVenditaDettaglio", vendita, scambio, indice);
    return false;
  };
  s.CaricaNomiDatiAggiuntivi = [](const QString& modulo, const QString& estensione, bool) {
    QO_SERVIZIO_NON_INSTALLATO("CaricaNomiDatiAggiuntivi", modulo, estensione);
    return 0;
  };
  s.VociModalitaPagamentoFE = [] {
    QO_SERVIZIO_NON_INSTALLATO("VociModalitaPagamentoFE");
    return QStringList();
  };
  s.RaggruppaRigheStampa = [](RigheDocumento&) {
    QO_SERVIZIO_NON_INSTALLATO("RaggruppaRigheStampa");
  };
  return s;
}

}  // namespace

ServiziSuperioriDocumenti& ServiziDocumenti() {
  static ServiziSuperioriDocumenti servizi = ServiziNonCostruiti();
  return servizi;
}

void AzzeraServiziDocumenti() {
  ServiziDocumenti() = ServiziNonCostruiti();
}

bool TipoDocAttivoTra(std::initializer_list<int> tipi) {
  const int tipo = ServiziDocumenti().TipoDocAttivo();
  return std::find(tipi.begin(), tipi.end(), tipo) != tipi.end();
}

}  // namespace qo
