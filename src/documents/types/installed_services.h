#pragma once

// Routines of the folders above the document types that the types, the document store and
// the header editor call: the current document of the store (for the types), the rows editor, the ledgers (receivables, warehouse, cash
// journal), the retail sale, printing and the e-invoice. Those folders cannot include the
// subsystems above them, so the shell installs their routines at start
// (InstallaServiziDocumenti). A service that is not installed keeps its default body, which
// marks it as not built and gives the least result.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace qo {

class RigheDocumento;
struct ELEM;
struct RecArchivio;

struct ServiziSuperioriDocumenti {
  // --- The document store: the current document, as the type parameters read it.
  // The current type code (TipoDocAttivo) and whether it is a sales type (DocDiVendita).
  std::function<int()> TipoDocAttivo;
  std::function<bool()> DocDiVendita;
  // NomeTipoDocSottotipo: the name of the current type (of a subtype, -1 the current one).
  std::function<QString(int sottotipo)> NomeTipoDocSottotipo;
  // TestoSerieBollettario: the series text of the current series.
  std::function<QString()> TestoSerieBollettario;
  // NomeFileSysDoc: the parameters file name of a type.
  std::function<QString(int tipo)> NomeFileSysDoc;
  // The current header carries social-security contributions or withholdings.
  std::function<bool()> ContributiORitenuteTestata;

  // --- The rows editor.
  // AggiornaTitoloDettaglio: the rows editor's caption shows whether the document changed.
  std::function<void()> AggiornaTitoloDettaglio;
  // ConvertiRimanenzeVuoti: the party's returnables balance ("|" pairs of code and quantity)
  // as the document's returnables text.
  std::function<QString(const QString& saldo)> ConvertiRimanenzeVuoti;
  // RicalcolaScadenzeDaAnagrafica: the due dates recomputed from the party's payment terms.
  std::function<void()> RicalcolaScadenzeDaAnagrafica;

  // --- Receivables and payables.
  // CalcolaScadenze: the due dates of a payment-terms code for a document of that date and
  // total: the dates separated by blanks, the instalment amount as text and their number.
  std::function<void(int giorno, int mese, int anno, int codice, double totale, bool ultimaDiversa,
                     QString& date, QString& rata, int& numero)>
      CalcolaScadenze;
  // TestoScadenzeCodice: the display text of the due dates of a code, cut to the width.
  std::function<QString(int giorno, int mese, int anno, double totale, int larghezza, int codice)>
      TestoScadenzeCodice;
  // AggiornaEstrattoConto: one movement on a registry element's statement of account (the
  // agents' commissions), with the document's reference tag (empty: none) added to its notes;
  // false when it was not stored (the reason shown).
  std::function<bool(RecArchivio* archivio, ELEM* elemento, int giorno, int mese, int anno,
                     int annoDoc, const QString& note, const QString& descrizione, double dare,
                     double avere, int numero, std::uint8_t bollettario, const QString& sigla)>
      AggiornaEstrattoConto;

  // --- The warehouse and the cash journal.
  // MovimentoScarico: the movement kind takes goods out of the warehouse.
  std::function<bool(int tipo)> MovimentoScarico;
  // NotaRegPrimaNotaUltima: the tag of the last cash-journal registration, " {PN=n}".
  std::function<void(QString& testo)> NotaRegPrimaNotaUltima;

  // --- The retail sale.
  // Retail sales are tied to the logged-in user (UtentiConPasswordOk).
  std::function<bool()> UtentiConPasswordVendita;
  // ApriVenditaDettaglio: the retail sale window, in sale mode (vendita) or unloading mode,
  // on the exchange file "AppVendDett.tmp" written by the rows editor (scambio); true when a
  // sale was completed in it.
  std::function<bool(bool vendita, bool scambio, int indice)> ApriVenditaDettaglio;

  // --- Printing and the e-invoice.
  // CaricaNomiDatiAggiuntivi: the additional-data names of a type's print module published to
  // the type's parameters, then their default answers asked for with riempi.
  std::function<int(const QString& modulo, const QString& estensione, bool riempi)>
      CaricaNomiDatiAggiuntivi;
  // VociModalitaPagamentoFE: the payment modes of the e-invoice, "MP01   contanti" and so on.
  std::function<QStringList()> VociModalitaPagamentoFE;
  // RaggruppaRigheStampa: rows of equal code and prices merged (the warehouse's grouping with
  // the type's grouping options), for a print that groups equal articles.
  std::function<void(RigheDocumento& righe)> RaggruppaRigheStampa;
};

// The installed services; every member is callable (a not-built service logs itself).
ServiziSuperioriDocumenti& ServiziDocumenti();
// Every service back to its default body (AzzeraStatoDocumenti calls it).
void AzzeraServiziDocumenti();

// The current type is one of tipi.
bool TipoDocAttivoTra(std::initializer_list<int> tipi);

}  // namespace qo
