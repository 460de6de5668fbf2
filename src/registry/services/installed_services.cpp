/*
 * Keeps one program-wide table of callables through which the registries reach higher subsystems
 * without including them. The table starts with default bodies that do no real work: they give a
 * neutral result and, with one exception, report themselves through a marker macro.
 * ServiziSuperiori hands out the table by reference, so assigning to a member installs a service
 * for all later callers. AzzeraServiziSuperiori puts the defaults back, after which the real
 * routines have to be installed again.
 */
#include "registry/services/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

// Builds a fresh table at each call. A member left unassigned would be an empty std::function,
// which throws std::bad_function_call when called, so a new service needs a default here too.
// Parameters without a name are those the default neither uses nor reports.
ServiziSuperioriArchivi ServiziNonCostruiti() {
  ServiziSuperioriArchivi s;
  s.TabellaPrezzi = [](int numero, const QString& codice, const QString&, int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("TabellaPrezzi", numero, codice, tipo);
    // Giving back the number received means "no other table chosen": a call with 3 returns 3.
    return numero;
  };
  s.LeggiNomeLotto = [](const QString& proposto, const QString&, const QString&, int tipo,
                        QString& nome) {
    QO_SERVIZIO_NON_INSTALLATO("LeggiNomeLotto", proposto, tipo);
    // The output is filled although the answer is false, so the caller's variable never keeps an
    // older name.
    nome = proposto;
    return false;
  };
  s.RiepilogoQuantita = [](const QuantitaArticolo& q) {
    QO_SERVIZIO_NON_INSTALLATO("RiepilogoQuantita", q.descrizione);
  };
  s.TabellaVuoti = [](bool cliente, bool modifica, int codiceInterno, std::array<int, 3>& campi,
                      std::array<QString, 3>& valori) {
    QO_SERVIZIO_NON_INSTALLATO("TabellaVuoti", cliente, modifica, codiceInterno);
    // Sets the three field numbers to 0 and the three texts to empty, clearing whatever the
    // caller's arrays held.
    campi = {};
    valori = {};
    return false;
  };
  s.ContiPrimaNotaFornitore = [](RecArchivio*, const QString& correnti, const QString& nome,
                                 QString& conti) {
    QO_SERVIZIO_NON_INSTALLATO("ContiPrimaNotaFornitore", correnti, nome);
    conti = correnti;
    return false;
  };
  s.NomiBollettari = [] {
    QO_SERVIZIO_NON_INSTALLATO("NomiBollettari");
    // Has to agree with the next two defaults: one name, a single series, and current index 0,
    // which is valid in this list.
    return QStringList{QStringLiteral("Bollettario A")};
  };
  s.BollettarioUnico = [] {
    QO_SERVIZIO_NON_INSTALLATO("BollettarioUnico");
    return true;
  };
  s.BollettarioCorrente = [] {
    QO_SERVIZIO_NON_INSTALLATO("BollettarioCorrente");
    return 0;
  };
  s.DocumentoAttivoPerCartella = [] {
    QO_SERVIZIO_NON_INSTALLATO("DocumentoAttivoPerCartella");
    // Year and number are 0 and the texts are empty, so the result names no actual document.
    return DocumentoAttivoCartella{};
  };
  s.AzzeraCacheAliquotaIva = [] { QO_SERVIZIO_NON_INSTALLATO("AzzeraCacheAliquotaIva"); };
  s.CreaCodiceScadenze = [](const QString& iniziale, bool riporta, QString& risultato) {
    QO_SERVIZIO_NON_INSTALLATO("CreaCodiceScadenze", iniziale, riporta);
    // There is no success flag here; handing back the starting code is how the caller sees that
    // nothing changed.
    risultato = iniziale;
  };
  s.ApriTabellaDestPag = [](const QString&, const QString& nome, const QString& iniziale,
                            QString& risultato, int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("ApriTabellaDestPag", nome, tipo);
    risultato = iniziale;
    return false;
  };
  s.ApriTabPagamenti = [](const QString& iniziale, QString& risultato) {
    QO_SERVIZIO_NON_INSTALLATO("ApriTabPagamenti", iniziale);
    risultato = iniziale;
    return false;
  };
  // The explicit return type makes the result a null ELEM* instead of std::nullptr_t. Null is also
  // the normal answer for a code with no article, so callers have to test for it.
  s.CercaArticoloCodice = [](const QString& testo, int tipo) -> ELEM* {
    QO_SERVIZIO_NON_INSTALLATO("CercaArticoloCodice", testo, tipo);
    return nullptr;
  };
  s.DocDiVendita = [] {
    QO_SERVIZIO_NON_INSTALLATO("DocDiVendita");
    return true;
  };
  s.NumDomandeDoc = [] {
    QO_SERVIZIO_NON_INSTALLATO("NumDomandeDoc");
    // With 0 questions, a loop over 1..n never asks for the labels and answer files below.
    return 0;
  };
  s.NomeDatoAggiuntivo = [](int n) {
    QO_SERVIZIO_NON_INSTALLATO("NomeDatoAggiuntivo", n);
    return QString();
  };
  s.NomeFileRisposte = [](int n) {
    QO_SERVIZIO_NON_INSTALLATO("NomeFileRisposte", n);
    return QString();
  };
  s.HaDistintaBase = [](qint32 codiceInterno) {
    QO_SERVIZIO_NON_INSTALLATO("HaDistintaBase", codiceInterno);
    return false;
  };
  s.VisualizzaAlbero = [](RecArchivio*, ELEM*) { QO_SERVIZIO_NON_INSTALLATO("VisualizzaAlbero"); };
  // Nothing is written to the journal, and the void result gives the caller no sign of it; only
  // the marker tells.
  s.RegistraMovimentoAnagrafica = [](int tipo, int, int, const QString&, const QString&,
                                     const QString&, const QString& codice, double, double, int) {
    QO_SERVIZIO_NON_INSTALLATO("RegistraMovimentoAnagrafica", tipo, codice);
  };
  s.VisualizzaMovimentiArticolo = [](const QString& codice, const QString& nomeParte, int modo) {
    QO_SERVIZIO_NON_INSTALLATO("VisualizzaMovimentiArticolo", codice, nomeParte, modo);
  };
  s.ListinoPerCategorie = [](int codiceCliente, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("ListinoPerCategorie", codiceCliente);
  };
  // The one default without a marker: with no statement service installed, false is simply the
  // true answer, not a missing result.
  s.EstrattoContoAperto = [] { return false; };
  s.ApriEstrattoConto = [](RecArchivio*, ELEM*, bool, int dato, bool) {
    QO_SERVIZIO_NON_INSTALLATO("ApriEstrattoConto", dato);
  };
  s.ApriScadenzarioNome = [](bool, bool, bool, const QString& nome, int tipoParte, int) {
    QO_SERVIZIO_NON_INSTALLATO("ApriScadenzarioNome", nome, tipoParte);
  };
  s.ApriTipiPagamento = [](const QString& nomeCampo, const QString&, const QString&, int, bool,
                           QString& scelto) {
    QO_SERVIZIO_NON_INSTALLATO("ApriTipiPagamento", nomeCampo);
    // Clears the choice instead of repeating the current value as ApriTabPagamenti does, so on
    // false the caller must keep its own value.
    scelto.clear();
    return false;
  };
  s.ScegliTipoIncasso = [](RecArchivio*, bool incassi, bool) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliTipoIncasso", incassi);
    return QString();
  };
  s.ImpostaContoAttivo = [](const QString& descrizione) {
    QO_SERVIZIO_NON_INSTALLATO("ImpostaContoAttivo", descrizione);
  };
  s.ScegliCodMov = [](bool, bool, bool) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliCodMov");
    // An empty text is the agreed answer for "no code chosen", so callers need no special case for
    // the default.
    return QString();
  };
  s.PercorsoCodiciMov = [] {
    QO_SERVIZIO_NON_INSTALLATO("PercorsoCodiciMov");
    return QString();
  };
  s.CodMovDaGruppo = [](const QString& chiave) {
    QO_SERVIZIO_NON_INSTALLATO("CodMovDaGruppo", chiave);
    return QString();
  };
  s.SegnaTabellaCodiciRiscritta = [] { QO_SERVIZIO_NON_INSTALLATO("SegnaTabellaCodiciRiscritta"); };
  s.ApriFinestraEmail = [](const QString& destinatario, const QString&, const QString&,
                           RecArchivio*, ELEM*, int tipo, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("ApriFinestraEmail", destinatario, tipo);
  };
  s.ImpostaAnagraficaEmail = [](ELEM*, RecArchivio*) {
    QO_SERVIZIO_NON_INSTALLATO("ImpostaAnagraficaEmail");
  };
  s.AzzeraAnagraficaEmail = [] { QO_SERVIZIO_NON_INSTALLATO("AzzeraAnagraficaEmail"); };
  s.ApriEditorTesti = [](const QString& destinatario) {
    QO_SERVIZIO_NON_INSTALLATO("ApriEditorTesti", destinatario);
  };
  s.ApriLettereDocumenti = [](RecArchivio*, bool, bool, bool, bool, bool singolo) {
    QO_SERVIZIO_NON_INSTALLATO("ApriLettereDocumenti", singolo);
  };
  s.ApriHotLine = [](int modo, int tipo, const QString&, const QString&, const QString&,
                     const QString& codice, TotaliHotLine& totali) {
    QO_SERVIZIO_NON_INSTALLATO("ApriHotLine", modo, tipo, codice);
    // Resets all the totals, so figures from a previous customer cannot remain in a structure that
    // is used again.
    totali = TotaliHotLine{};
    return false;
  };
  s.RiepilogoHotLine = [](const QString& codice, const QString&, const QString&, bool,
                          const QString&, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("RiepilogoHotLine", codice);
    return false;
  };
  s.StampaEtichette = [](RecArchivio*, bool stampa, bool, bool, bool, bool singolo, bool) {
    QO_SERVIZIO_NON_INSTALLATO("StampaEtichette", stampa, singolo);
  };
  // The grid is only passed by reference and never touched, so the forward declaration of Griglia
  // is enough here.
  s.AnteprimaGrigliaRecord = [](const platform::Griglia&, const QString& titolo, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("AnteprimaGrigliaRecord", titolo);
  };
  s.MostraTestoRtf = [](const QString& titolo, const QString& nomeFile, int) {
    QO_SERVIZIO_NON_INSTALLATO("MostraTestoRtf", titolo, nomeFile);
  };
  s.GestioneConfigurazioni = [](const QString& caption, const QString&, const QString& cartella,
                                const QString& tipo, const QString&, const QString&, const QString&,
                                bool, bool, bool) {
    QO_SERVIZIO_NON_INSTALLATO("GestioneConfigurazioni", caption, cartella, tipo);
    // An empty name stands for no configuration chosen, as the false below does for no file.
    return QString();
  };
  s.ScegliFileConfigurazioni = [](const QString& titolo, const QString&, const QString&, int,
                                  const QString&, const QString& estensione,
                                  const QString& cartella) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliFileConfigurazioni", titolo, estensione, cartella);
    return false;
  };
  return s;
}

}  // namespace

// The static is built at the first call, so the table is ready even for code that runs during
// program start-up. Only that construction is guarded by the language; later installs and calls
// take no lock.
ServiziSuperioriArchivi& ServiziSuperiori() {
  static ServiziSuperioriArchivi servizi = ServiziNonCostruiti();
  return servizi;
}

void AzzeraServiziSuperiori() {
  // Assigns into the same object, so references obtained earlier stay valid and see the defaults.
  // This destroys the installed callables, so it must not be called from inside one that is still
  // running.
  ServiziSuperiori() = ServiziNonCostruiti();
}

}  // namespace qo
