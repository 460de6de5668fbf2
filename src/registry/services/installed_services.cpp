#include "registry/services/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSuperioriArchivi ServiziNonCostruiti() {
  ServiziSuperioriArchivi s;
  s.TabellaPrezzi = [](int numero, const QString& codice, const QString&, int tipo) {
    QO_NON_ANCORA_COSTRUITO("TabellaPrezzi", numero, codice, tipo);
    return numero;
  };
  s.ImpostaColonneDettaglio = [] { QO_NON_ANCORA_COSTRUITO("ImpostaColonneDettaglio"); };
  s.LeggiNomeLotto = [](const QString& proposto, const QString&, const QString&, int tipo,
                        QString& nome) {
    QO_NON_ANCORA_COSTRUITO("LeggiNomeLotto", proposto, tipo);
    nome = proposto;
    return false;
  };
  s.RiepilogoQuantita = [](const QuantitaArticolo& q) {
    QO_NON_ANCORA_COSTRUITO("RiepilogoQuantita", q.descrizione);
  };
  s.TabellaVuoti = [](bool cliente, bool modifica, int codiceInterno, std::array<int, 3>& campi,
                      std::array<QString, 3>& valori) {
    QO_NON_ANCORA_COSTRUITO("TabellaVuoti", cliente, modifica, codiceInterno);
    campi = {};
    valori = {};
    return false;
  };
  s.ContiPrimaNotaFornitore = [](RecArchivio*, const QString& correnti, const QString& nome,
                                 QString& conti) {
    QO_NON_ANCORA_COSTRUITO("ContiPrimaNotaFornitore", correnti, nome);
    conti = correnti;
    return false;
  };
  s.NomiBollettari = [] {
    QO_NON_ANCORA_COSTRUITO("NomiBollettari");
    return QStringList{QStringLiteral("Bollettario A")};
  };
  s.BollettarioUnico = [] {
    QO_NON_ANCORA_COSTRUITO("BollettarioUnico");
    return true;
  };
  s.BollettarioCorrente = [] {
    QO_NON_ANCORA_COSTRUITO("BollettarioCorrente");
    return 0;
  };
  s.DocumentoAttivoPerCartella = [] {
    QO_NON_ANCORA_COSTRUITO("DocumentoAttivoPerCartella");
    return DocumentoAttivoCartella{};
  };
  s.AzzeraCacheAliquotaIva = [] { QO_NON_ANCORA_COSTRUITO("AzzeraCacheAliquotaIva"); };
  s.CreaCodiceScadenze = [](const QString& iniziale, bool riporta, QString& risultato) {
    QO_NON_ANCORA_COSTRUITO("CreaCodiceScadenze", iniziale, riporta);
    risultato = iniziale;
  };
  s.ApriTabellaDestPag = [](const QString&, const QString& nome, const QString& iniziale,
                            QString& risultato, int tipo) {
    QO_NON_ANCORA_COSTRUITO("ApriTabellaDestPag", nome, tipo);
    risultato = iniziale;
    return false;
  };
  s.ApriTabPagamenti = [](const QString& iniziale, QString& risultato) {
    QO_NON_ANCORA_COSTRUITO("ApriTabPagamenti", iniziale);
    risultato = iniziale;
    return false;
  };
  s.CercaArticoloCodice = [](const QString& testo, int tipo) -> ELEM* {
    QO_NON_ANCORA_COSTRUITO("CercaArticoloCodice", testo, tipo);
    return nullptr;
  };
  s.DocDiVendita = [] {
    QO_NON_ANCORA_COSTRUITO("DocDiVendita");
    return true;
  };
  s.NumDomandeDoc = [] {
    QO_NON_ANCORA_COSTRUITO("NumDomandeDoc");
    return 0;
  };
  s.NomeDatoAggiuntivo = [](int n) {
    QO_NON_ANCORA_COSTRUITO("NomeDatoAggiuntivo", n);
    return QString();
  };
  s.NomeFileRisposte = [](int n) {
    QO_NON_ANCORA_COSTRUITO("NomeFileRisposte", n);
    return QString();
  };
  s.HaDistintaBase = [](qint32 codiceInterno) {
    QO_NON_ANCORA_COSTRUITO("HaDistintaBase", codiceInterno);
    return false;
  };
  s.VisualizzaAlbero = [](RecArchivio*, ELEM*) { QO_NON_ANCORA_COSTRUITO("VisualizzaAlbero"); };
  s.RegistraMovimentoAnagrafica = [](int tipo, int, int, const QString&, const QString&,
                                     const QString&, const QString& codice, double, double, int) {
    QO_NON_ANCORA_COSTRUITO("RegistraMovimentoAnagrafica", tipo, codice);
  };
  s.VisualizzaMovimentiArticolo = [](const QString& codice, const QString& nomeParte, bool) {
    QO_NON_ANCORA_COSTRUITO("VisualizzaMovimentiArticolo", codice, nomeParte);
  };
  s.ListinoPerCategorie = [](int codiceCliente, const QString&) {
    QO_NON_ANCORA_COSTRUITO("ListinoPerCategorie", codiceCliente);
  };
  s.EstrattoContoAperto = [] { return false; };
  s.ApriEstrattoConto = [](RecArchivio*, ELEM*, bool, int dato, bool) {
    QO_NON_ANCORA_COSTRUITO("ApriEstrattoConto", dato);
  };
  s.ApriScadenzarioNome = [](bool, bool, bool, const QString& nome, int tipoParte, int) {
    QO_NON_ANCORA_COSTRUITO("ApriScadenzarioNome", nome, tipoParte);
  };
  s.ApriTipiPagamento = [](const QString& nomeCampo, const QString&, const QString&, int, bool,
                           QString& scelto) {
    QO_NON_ANCORA_COSTRUITO("ApriTipiPagamento", nomeCampo);
    scelto.clear();
    return false;
  };
  s.ScegliTipoIncasso = [](RecArchivio*, bool incassi, bool) {
    QO_NON_ANCORA_COSTRUITO("ScegliTipoIncasso", incassi);
    return QString();
  };
  s.ImpostaContoAttivo = [](const QString& descrizione) {
    QO_NON_ANCORA_COSTRUITO("ImpostaContoAttivo", descrizione);
  };
  s.ScegliCodMov = [](bool, bool, bool) {
    QO_NON_ANCORA_COSTRUITO("ScegliCodMov");
    return QString();
  };
  s.PercorsoCodiciMov = [] {
    QO_NON_ANCORA_COSTRUITO("PercorsoCodiciMov");
    return QString();
  };
  s.CodMovDaGruppo = [](const QString& chiave) {
    QO_NON_ANCORA_COSTRUITO("CodMovDaGruppo", chiave);
    return QString();
  };
  s.SegnaTabellaCodiciRiscritta = [] { QO_NON_ANCORA_COSTRUITO("SegnaTabellaCodiciRiscritta"); };
  s.ApriFinestraEmail = [](const QString& destinatario, const QString&, const QString&,
                           RecArchivio*, ELEM*, int tipo, const QString&) {
    QO_NON_ANCORA_COSTRUITO("ApriFinestraEmail", destinatario, tipo);
  };
  s.ImpostaAnagraficaEmail = [](ELEM*, RecArchivio*) {
    QO_NON_ANCORA_COSTRUITO("ImpostaAnagraficaEmail");
  };
  s.AzzeraAnagraficaEmail = [] { QO_NON_ANCORA_COSTRUITO("AzzeraAnagraficaEmail"); };
  s.ApriEditorTesti = [](const QString& destinatario) {
    QO_NON_ANCORA_COSTRUITO("ApriEditorTesti", destinatario);
  };
  s.ApriLettereDocumenti = [](RecArchivio*, bool, bool, bool, bool, bool singolo) {
    QO_NON_ANCORA_COSTRUITO("ApriLettereDocumenti", singolo);
  };
  s.ApriHotLine = [](int modo, int tipo, const QString&, const QString&, const QString&,
                     const QString& codice, TotaliHotLine& totali) {
    QO_NON_ANCORA_COSTRUITO("ApriHotLine", modo, tipo, codice);
    totali = TotaliHotLine{};
    return false;
  };
  s.RiepilogoHotLine = [](const QString& codice, const QString&, const QString&, bool,
                          const QString&, const QString&) {
    QO_NON_ANCORA_COSTRUITO("RiepilogoHotLine", codice);
    return false;
  };
  s.StampaEtichette = [](RecArchivio*, bool stampa, bool, bool, bool, bool singolo, bool) {
    QO_NON_ANCORA_COSTRUITO("StampaEtichette", stampa, singolo);
  };
  s.AnteprimaGrigliaRecord = [](const platform::Griglia&, const QString& titolo, const QString&) {
    QO_NON_ANCORA_COSTRUITO("AnteprimaGrigliaRecord", titolo);
  };
  s.MostraTestoRtf = [](const QString& titolo, const QString& nomeFile, int) {
    QO_NON_ANCORA_COSTRUITO("MostraTestoRtf", titolo, nomeFile);
  };
  s.GestioneConfigurazioni = [](const QString& caption, const QString&, const QString& cartella,
                                const QString& tipo, const QString&, const QString&, const QString&,
                                bool, bool, bool) {
    QO_NON_ANCORA_COSTRUITO("GestioneConfigurazioni", caption, cartella, tipo);
    return QString();
  };
  s.ScegliFileConfigurazioni = [](const QString& titolo, const QString&, const QString&, int,
                                  const QString&, const QString& estensione,
                                  const QString& cartella) {
    QO_NON_ANCORA_COSTRUITO("ScegliFileConfigurazioni", titolo, estensione, cartella);
    return false;
  };
  return s;
}

}  // namespace

ServiziSuperioriArchivi& ServiziSuperiori() {
  static ServiziSuperioriArchivi servizi = ServiziNonCostruiti();
  return servizi;
}

void AzzeraServiziSuperiori() {
  ServiziSuperiori() = ServiziNonCostruiti();
}

}  // namespace qo
