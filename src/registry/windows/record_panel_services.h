#pragma once

// The routines above the registries that the record editor's panels (the buttons beside a
// customer's, supplier's or article's record) open: the rows editor's price, returnables and
// quantity tables, the warehouse's movements and price lists, receivables' statement and
// due dates, the office's mail, letters and support log, and printing's labels, grid preview
// and texts. The registries cannot include them, so the shell installs them at start
// (InstallaServiziSuperioriArchivi); a service not installed says so and gives the least
// result.

#include <QString>

#include <array>
#include <functional>

namespace qo {

struct ELEM;
struct RecArchivio;
struct TabellaTesto;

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
// The summary from an article's stored fields (22 current, 49 incoming, 47 committed, 68
// available, 3 description).
QuantitaArticolo QuantitaDaArticolo(const ELEM* articolo);

struct ServiziPannelliScheda {
  // TabellaPrezzi (line editor): the price table by quantity numero of an article (code and
  // description for its caption), shown with the kind of the price table's entry point (1 lets
  // the person choose a table with "Seleziona"); the number of the table chosen, else numero.
  std::function<int(int numero, const QString& codice, const QString& descrizione, int tipo)>
      TabellaPrezzi;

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

  // VisualizzaMovimentiArticolo: the stock movements of an article code or of a party name.
  std::function<void(const QString& codice, const QString& nomeParte, int modo)>
      VisualizzaMovimentiArticolo;

  // ListinoPerCategorie: the category price lists of a customer.
  std::function<void(int codiceCliente, const QString& nomeCliente)> ListinoPerCategorie;

  // ApriEstrattoConto: the statement-of-account window of a customer or supplier element.
  std::function<void(RecArchivio* archivio, ELEM* elemento, bool modifica, int dato, bool conferma)>
      ApriEstrattoConto;

  // ApriScadenzarioNome: the due-date book filtered by a party name.
  std::function<void(bool incassi, bool pagamenti, bool soloAperte, const QString& nome,
                     int tipoParte, int modo)>
      ApriScadenzarioNome;
  std::function<void(const QString& destinatario, const QString& copia, const QString& nascosta,
                     RecArchivio* archivio, ELEM* elemento, int tipo, const QString& testo)>
      ApriFinestraEmail;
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
  // StampaEtichette: the label window on the archive's elements.
  std::function<void(RecArchivio* archivio, bool stampa, bool chiediPrima, bool schedaTestata,
                     bool singolo, bool controllaArchivio)>
      StampaEtichette;
  // The record's fields as a table (number, field name, value; a window's grid through
  // TabellaDaGriglia) printed under the headings "N.", "Nome Campo", "Valore".
  std::function<void(const TabellaTesto& campi, const QString& titolo, const QString& note)>
      AnteprimaGrigliaRecord;
  std::function<void(const QString& titolo, const QString& nomeFile, int flag)> MostraTestoRtf;
};

// The installed services; every member is callable (a service not installed logs itself).
ServiziPannelliScheda& ServiziPannelli();
// Every service back to its default body (AzzeraStatoArchivi calls it).
void AzzeraServiziPannelli();

}  // namespace qo
