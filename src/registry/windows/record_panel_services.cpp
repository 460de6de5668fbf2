/*
 * Holds one shared table of callable services for the record's panels and fills it with default
 * bodies. ServiziPannelli hands out the table itself, so a body assigned to one of its members is
 * what later callers reach. A default body reports the service's name with some of its arguments
 * and, where a result is due, gives a neutral one. AzzeraServiziPannelli puts these defaults back.
 */
#include "registry/windows/record_panel_services.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"

namespace qo {

// The values are matched to the struct's members by order alone, and all five are strings:
// swapping 49 and 47 would still compile and would exchange the incoming and committed quantities.
QuantitaArticolo QuantitaDaArticolo(const ELEM* articolo) {
  return {CampoArticoloPulito(articolo, 22), CampoArticoloPulito(articolo, 49),
          CampoArticoloPulito(articolo, 47), CampoArticoloPulito(articolo, 68),
          CampoArticoloPulito(articolo, 3)};
}

namespace {

// Each member needs a body here, because calling an empty std::function throws. A service added to
// the struct must get its default in this function too.
ServiziPannelliScheda ServiziPannelliSchedaNonInstallati() {
  ServiziPannelliScheda s;
  // Giving numero back means no other table was chosen: called with 3, it returns 3.
  s.TabellaPrezzi = [](int numero, const QString& codice, const QString&, int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("TabellaPrezzi", numero, codice, tipo);
    return numero;
  };
  s.RiepilogoQuantita = [](const QuantitaArticolo& q) {
    QO_SERVIZIO_NON_INSTALLATO("RiepilogoQuantita", q.descrizione);
  };
  // The caller's arrays are cleared besides returning false, so values left from an earlier call
  // cannot pass for confirmed ones.
  s.TabellaVuoti = [](bool cliente, bool modifica, int codiceInterno, std::array<int, 3>& campi,
                      std::array<QString, 3>& valori) {
    QO_SERVIZIO_NON_INSTALLATO("TabellaVuoti", cliente, modifica, codiceInterno);
    campi = {};
    valori = {};
    return false;
  };
  // conti receives the current accounts although the answer is false, so a caller that stores it
  // regardless loses nothing.
  s.ContiPrimaNotaFornitore = [](RecArchivio*, const QString& correnti, const QString& nome,
                                 QString& conti) {
    QO_SERVIZIO_NON_INSTALLATO("ContiPrimaNotaFornitore", correnti, nome);
    conti = correnti;
    return false;
  };
  s.VisualizzaMovimentiArticolo = [](const QString& codice, const QString& nomeParte, int modo) {
    QO_SERVIZIO_NON_INSTALLATO("VisualizzaMovimentiArticolo", codice, nomeParte, modo);
  };
  s.ListinoPerCategorie = [](int codiceCliente, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("ListinoPerCategorie", codiceCliente);
  };
  s.ApriEstrattoConto = [](RecArchivio*, ELEM*, bool, int dato, bool) {
    QO_SERVIZIO_NON_INSTALLATO("ApriEstrattoConto", dato);
  };
  s.ApriScadenzarioNome = [](bool, bool, bool, const QString& nome, int tipoParte, int) {
    QO_SERVIZIO_NON_INSTALLATO("ApriScadenzarioNome", nome, tipoParte);
  };
  s.ApriFinestraEmail = [](const QString& destinatario, const QString&, const QString&,
                           RecArchivio*, ELEM*, int tipo, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("ApriFinestraEmail", destinatario, tipo);
  };
  s.ApriEditorTesti = [](const QString& destinatario) {
    QO_SERVIZIO_NON_INSTALLATO("ApriEditorTesti", destinatario);
  };
  s.ApriLettereDocumenti = [](RecArchivio*, bool, bool, bool, bool, bool singolo) {
    QO_SERVIZIO_NON_INSTALLATO("ApriLettereDocumenti", singolo);
  };
  // The totals are reset so that figures from an earlier call do not remain in the caller's
  // struct.
  s.ApriHotLine = [](int modo, int tipo, const QString&, const QString&, const QString&,
                     const QString& codice, TotaliHotLine& totali) {
    QO_SERVIZIO_NON_INSTALLATO("ApriHotLine", modo, tipo, codice);
    totali = TotaliHotLine{};
    return false;
  };
  s.RiepilogoHotLine = [](const QString& codice, const QString&, const QString&, bool,
                          const QString&, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("RiepilogoHotLine", codice);
    return false;
  };
  s.StampaEtichette = [](RecArchivio*, bool stampa, bool, bool, bool singolo, bool) {
    QO_SERVIZIO_NON_INSTALLATO("StampaEtichette", stampa, singolo);
  };
  s.AnteprimaGrigliaRecord = [](const TabellaTesto&, const QString& titolo, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("AnteprimaGrigliaRecord", titolo);
  };
  s.MostraTestoRtf = [](const QString& titolo, const QString& nomeFile, int) {
    QO_SERVIZIO_NON_INSTALLATO("MostraTestoRtf", titolo, nomeFile);
  };
  return s;
}

}  // namespace

// The table is built on the first call, so its use does not depend on the order in which static
// objects are initialised.
ServiziPannelliScheda& ServiziPannelli() {
  static ServiziPannelliScheda servizi = ServiziPannelliSchedaNonInstallati();
  return servizi;
}

// Assigns over the same object: references obtained earlier stay valid but now reach the defaults,
// and services must be installed again.
void AzzeraServiziPannelli() {
  ServiziPannelli() = ServiziPannelliSchedaNonInstallati();
}

}  // namespace qo
