#pragma once

// Routines of the subsystems above the registries that the registries' windows call: the
// document store and editor, the ledgers (warehouse, receivables, cash journal), printing and
// the office tools. The registries cannot include those subsystems, so the shell installs their
// routines at start (InstallaServiziSuperioriArchivi). A service that is not installed keeps its
// default body, which marks it as not built and gives the least result.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

struct ELEM;
struct RecArchivio;

// The totals the support-call log ("Hot Line") computes for a customer.
struct TotaliHotLine {
  int tipo = 0;                     // log kind (5, 6 or 9)
  int numero = 0;                   // calls
  int secondi = 0;                  // time used
  int secondiDisponibili = 0;       // time bought
  double residuo = 0.0;             // amount left
  QString codice;                   // the log's code text
  QString dataRiferimento;          // "dd/mm/yyyy", empty when the log gives none
  std::array<double, 9> importi{};  // further amounts of the log
};

// The quantity summary of an article, as the record editor hands it to the line editor.
struct QuantitaArticolo {
  QString attuale, inArrivo, impegnata, disponibile, descrizione;
};

// What names the folder of the current document's archived files.
struct DocumentoAttivoCartella {
  QString nomeTipo;   // the document type's name
  QString siglaTipo;  // its short sign (SiglaTipoDoc)
  int anno = 0;       // the document's year
  int numero = 0;     // its number
  QChar serie;        // the letter of its series
  QString archivio;   // NumArchivioDocTesto
};

struct ServiziSuperioriArchivi {
  // --- The document editor.
  // TabellaPrezzi (line editor): the price table by quantity numero of an article (code and
  // description for its caption), shown with the kind of the price table's entry point (1 lets
  // the person choose a table with "Seleziona"); the number of the table chosen, else numero.
  std::function<int(int numero, const QString& codice, const QString& descrizione, int tipo)>
      TabellaPrezzi;
  // LeggiNomeLotto: the lot window ("Lotto"); true when confirmed, the name in nome.
  std::function<bool(const QString& proposto, const QString& etichetta, const QString& testo,
                     int tipo, QString& nome)>
      LeggiNomeLotto;
  // RiepilogoQuantita: the quantity summary of an article.
  std::function<void(const QuantitaArticolo& quantita)> RiepilogoQuantita;
  // TabellaVuoti: the returnables table of a customer (cliente) or supplier; true when
  // confirmed, the three field numbers and values to store in campi and valori.
  std::function<bool(bool cliente, bool modifica, int codiceInterno, std::array<int, 3>& campi,
                     std::array<QString, 3>& valori)>
      TabellaVuoti;
  // ContiPrimaNotaFornitore: the prima-nota accounts of a supplier; true when confirmed, the
  // new accounts text in conti.
  std::function<bool(RecArchivio* archivio, const QString& correnti, const QString& nome,
                     QString& conti)>
      ContiPrimaNotaFornitore;

  // --- The document store.
  // The names of the document series 0..UltimoBollettario, whether there is a single series,
  // and the current one.
  std::function<QStringList()> NomiBollettari;
  std::function<bool()> BollettarioUnico;
  std::function<int()> BollettarioCorrente;
  // What names the current document's folder of archived files.
  std::function<DocumentoAttivoCartella()> DocumentoAttivoPerCartella;
  // AzzeraCacheAliquotaIva: forgets the VAT rates read from the VAT table.
  std::function<void()> AzzeraCacheAliquotaIva;
  // CreaCodiceScadenze: the due-date code builder on a code; riporta takes the result back.
  std::function<void(const QString& iniziale, bool riporta, QString& risultato)> CreaCodiceScadenze;
  // ApriTabellaDestPag / ApriTabPagamenti: the destinations (1) or payments (2) table window
  // and the payments table "TabPag3.tab"; true when a row was chosen (SceltaTabellaDestPag).
  std::function<bool(const QString& suffissoTitolo, const QString& nome, const QString& iniziale,
                     QString& risultato, int tipo)>
      ApriTabellaDestPag;
  std::function<bool(const QString& iniziale, QString& risultato)> ApriTabPagamenti;
  // CercaArticoloCodice: the article of a code (kind tipo of search), null when none.
  std::function<ELEM*(const QString& testo, int tipo)> CercaArticoloCodice;
  // DocDiVendita: the current document type is a sales one.
  std::function<bool()> DocDiVendita;
  // The additional questions of a document header: their number, the label of question n
  // (1-based) and the file of its answers.
  std::function<int()> NumDomandeDoc;
  std::function<QString(int n)> NomeDatoAggiuntivo;
  std::function<QString(int n)> NomeFileRisposte;

  // --- The warehouse.
  // HaDistintaBase: the bill-of-materials key file holds the article of that internal code.
  std::function<bool(qint32 codiceInterno)> HaDistintaBase;
  // VisualizzaAlbero: the bill-of-materials tree window of an article.
  std::function<void(RecArchivio* archivio, ELEM* elemento)> VisualizzaAlbero;
  // RegistraMovimentoAnagrafica: a movement of the current quantity in the warehouse journal
  // (tipo 8 insertion, 9 change of the registry record).
  std::function<void(int tipo, int giorno, int mese, const QString& causale, const QString& unita,
                     const QString& descrizione, const QString& codice, double quantita,
                     double quantitaPrec, int anno)>
      RegistraMovimentoAnagrafica;
  // VisualizzaMovimentiArticolo: the stock movements of an article code or of a party name.
  std::function<void(const QString& codice, const QString& nomeParte, int modo)>
      VisualizzaMovimentiArticolo;
  // ListinoPerCategorie: the category price lists of a customer.
  std::function<void(int codiceCliente, const QString& nomeCliente)> ListinoPerCategorie;

  // --- Receivables and payables.
  // Whether a statement-of-account window is open (EstrattoContoAperto).
  std::function<bool()> EstrattoContoAperto;
  // ApriEstrattoConto: the statement-of-account window of a customer or supplier element.
  std::function<void(RecArchivio* archivio, ELEM* elemento, bool modifica, int dato, bool conferma)>
      ApriEstrattoConto;
  // ApriScadenzarioNome: the due-date book filtered by a party name.
  std::function<void(bool incassi, bool pagamenti, bool soloAperte, const QString& nome,
                     int tipoParte, int modo)>
      ApriScadenzarioNome;
  // ApriTipiPagamento: the payment-types window on a field's value; true when a value was
  // chosen, that value (TipoPagamentoScelto) in scelto.
  std::function<bool(const QString& nomeCampo, const QString& tabella, const QString& corrente,
                     int posizione, bool scelta, QString& scelto)>
      ApriTipiPagamento;
  // ScegliTipoIncasso: a collection (incassi) or payment type picked from its table.
  std::function<QString(RecArchivio* archivio, bool incassi, bool soloVisualizza)>
      ScegliTipoIncasso;

  // --- The cash journal.
  // ImpostaContoAttivo: makes the account with that description the active account.
  std::function<void(const QString& descrizione)> ImpostaContoAttivo;
  // ScegliCodMov: a movement code of the active account chosen; empty when none.
  std::function<QString(bool primo, bool secondo, bool terzo)> ScegliCodMov;
  // PercorsoCodiciMov: the codes file of the active account's kind.
  std::function<QString()> PercorsoCodiciMov;
  // CodMovDaGruppo: the first code of a group of codes.
  std::function<QString(const QString& chiave)> CodMovDaGruppo;
  // The movement-code table of the active account was rewritten (TabellaCodiciRiscritta).
  std::function<void()> SegnaTabellaCodiciRiscritta;

  // --- The office tools.
  std::function<void(const QString& destinatario, const QString& copia, const QString& nascosta,
                     RecArchivio* archivio, ELEM* elemento, int tipo, const QString& testo)>
      ApriFinestraEmail;
  std::function<void(ELEM* elemento, RecArchivio* archivio)> ImpostaAnagraficaEmail;
  std::function<void()> AzzeraAnagraficaEmail;
  std::function<void(const QString& destinatario)> ApriEditorTesti;
  std::function<void(RecArchivio* archivio, bool stampaOk, bool selezionaPrima,
                     bool controllaArchivio, bool modelloMail, bool singolo)>
      ApriLettereDocumenti;
  // ApriHotLine / RiepilogoHotLine: the support-call log of a customer.
  std::function<bool(int modo, int tipo, const QString& destinazione, const QString& utente,
                     const QString& campo6, const QString& codice, TotaliHotLine& totali)>
      ApriHotLine;
  std::function<bool(const QString& codice, const QString& destinazione, const QString& campo6,
                     bool stampa, const QString& campo15, const QString& utente)>
      RiepilogoHotLine;

  // --- Printing.
  std::function<void(RecArchivio* archivio, bool stampa, bool chiediPrima, bool documento,
                     bool schedaTestata, bool singolo, bool controllaArchivio)>
      StampaEtichette;
  std::function<void(const platform::Griglia& griglia, const QString& titolo, const QString& note)>
      AnteprimaGrigliaRecord;
  std::function<void(const QString& titolo, const QString& nomeFile, int flag)> MostraTestoRtf;
  std::function<QString(const QString& caption, const QString& nomeIniziale,
                        const QString& cartella, const QString& tipo, const QString& filtro,
                        const QString& prefisso, const QString& altreEstensioni, bool salva,
                        bool dialogoFileOk, bool cancellaOk)>
      GestioneConfigurazioni;
  std::function<bool(const QString& titolo, const QString& pulsante, const QString& nomeIniziale,
                     int flags, const QString& filtro, const QString& estensione,
                     const QString& cartella)>
      ScegliFileConfigurazioni;
};

// The installed services; every member is callable (a not-built service logs itself).
ServiziSuperioriArchivi& ServiziSuperiori();
// Every service back to its default body (AzzeraStatoArchivi calls it).
void AzzeraServiziSuperiori();

}  // namespace qo
