#include "documents/types/installed_services.h"

#include "documents/types/document_type_codes.h"
#include "platform/placeholder.h"

#include <algorithm>

namespace qo {

namespace {

ServiziSuperioriDocumenti ServiziNonCostruiti() {
  ServiziSuperioriDocumenti s;
  s.TipoDocAttivo = [] {
    QO_NON_ANCORA_COSTRUITO("TipoDocAttivo");
    return TipoDocPreventivo;
  };
  s.DocDiVendita = [] {
    QO_NON_ANCORA_COSTRUITO("DocDiVendita");
    return true;
  };
  s.NomeTipoDocSottotipo = [](int sottotipo) {
    QO_NON_ANCORA_COSTRUITO("NomeTipoDocSottotipo", sottotipo);
    return QString();
  };
  s.TestoSerieBollettario = [] {
    QO_NON_ANCORA_COSTRUITO("TestoSerieBollettario");
    return QString();
  };
  s.NomeFileSysDoc = [](int tipo) {
    QO_NON_ANCORA_COSTRUITO("NomeFileSysDoc", tipo);
    return QString();
  };
  s.ContributiORitenuteTestata = [] {
    QO_NON_ANCORA_COSTRUITO("ContributiORitenuteTestata");
    return false;
  };
  s.AggiornaTitoloDettaglio = [] { QO_NON_ANCORA_COSTRUITO("AggiornaTitoloDettaglio"); };
  s.ConvertiRimanenzeVuoti = [](const QString& saldo) {
    QO_NON_ANCORA_COSTRUITO("ConvertiRimanenzeVuoti", saldo);
    return saldo;
  };
  s.RicalcolaScadenzeDaAnagrafica = [] {
    QO_NON_ANCORA_COSTRUITO("RicalcolaScadenzeDaAnagrafica");
  };
  s.CalcolaScadenze = [](int, int, int, int codice, double, bool, QString& date, QString& rata,
                         int& numero) {
    QO_NON_ANCORA_COSTRUITO("CalcolaScadenze", codice);
    date.clear();
    rata.clear();
    numero = 0;
  };
  s.TestoScadenzeCodice = [](int, int, int, double, int, int codice) {
    QO_NON_ANCORA_COSTRUITO("TestoScadenzeCodice", codice);
    return QString();
  };
  s.MovimentoScarico = [](int tipo) {
    QO_NON_ANCORA_COSTRUITO("MovimentoScarico", tipo);
    return false;
  };
  s.NotaRegPrimaNotaUltima = [](QString&) { QO_NON_ANCORA_COSTRUITO("NotaRegPrimaNotaUltima"); };
  s.UtentiConPasswordVendita = [] { return false; };
  s.CaricaNomiDatiAggiuntivi = [](const QString& modulo, const QString& estensione, bool) {
    QO_NON_ANCORA_COSTRUITO("CaricaNomiDatiAggiuntivi", modulo, estensione);
    return 0;
  };
  s.VociModalitaPagamentoFE = [] {
    QO_NON_ANCORA_COSTRUITO("VociModalitaPagamentoFE");
    return QStringList();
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
