#pragma once

// The binding of the current document to its party (customer or supplier) and the new header
// built from the type's defaults, the party's record and the working date; with the header
// editor's operations that change or refresh the party afterwards.

#include "document_header/header_store.h"

#include <QString>

namespace qo {

struct RecArchivio;
struct ELEM;

// The party kept for a succession of documents with the same party; none at the start of
// each document session.
extern ELEM* ElementoStessoCliente;
// The party was found through its code and its previous document is to be repeated in the
// new one.
extern bool RipetiDocPrecedenteOk;
// A customer preselected by a window that opens the document editor for it.
extern bool ClienteDocPresetOk;
extern ELEM* ClienteDocPreset;
// Values kept for the document editor: the party's credit limit and balance, whether its
// stamp duty is charged to it, its notes and whether they show for this type.
extern double FidoIntestatario;
extern double SaldoIntestatario;
extern bool AddebitoBolloCliente;
extern QString NoteIntestatario;
extern bool MostraNoteIntestatario;
// Puts the globals above back to their start values (AzzeraStatoTestataDocumentoAzienda calls it);
// a global added to this file gets its start value there too.
void AzzeraStatoIntestatario();

// Registry fields of the party, by their standard number.
namespace CampoIntestatario {
constexpr int Nome1 = 1, Nome2 = 2, Indirizzo = 3, Citta = 4, Provincia = 5, Cap = 6, Regione = 7,
              Codice = 8, PartitaIva = 9, CodiceFiscale = 10, Saldo = 14, Fatturato = 15,
              UltimaFornitura = 16, Fido = 18, CodiceScadenze = 19, Sconto = 20, Listino = 21,
              CategoriaA = 22, DestNome = 25, DestIndirizzo = 26, DestCitta = 27,
              CategoriaAFornitori = 38, EsenzioneConai = 47, FatturaElettronica = 48,
              PersonaFisica = 49, SplitPayment = 55, AddebitoBollo = 70, VuotiClienti = 74,
              VuotiFornitori = 54, RitenutaClienti = 43, RitenutaFornitori = 33, PaeseIva = 50;
}

// True when the document is bound to a party; nuovo is set when a party was chosen now (a
// new document). With esistente a document without party is told as missing; nuovaTestata
// false keeps the header's other values (a change of party).
bool CaricaDatiIntestatario(RecArchivio* archivio, bool& nuovo, bool esistente, bool nuovaTestata);
// The header of a new document: its number, with date the working date on every date of the
// header, the printed number, no output, posting or collection state.
void InizializzaTestataNuova(bool date);
// The header discounts from the party's discount field: a chain of up to three ("10+5+2") when
// the type's rows use the header discount, else none.
void ScontiTestataDaAnagrafica(const QString& sconto);

// --- The rules of the header editor's party operations, on the controls' record.
// The party's registry fields update the goods destination too: "Dest.M." ticked, types 1-4.
bool DestinazioneDaAnagraficaAmmessa(const ControlliTestata& c, int tipo);
// The recipient's names, address, VAT number and tax code from the party's record; the goods
// destination from its destination fields when DestinazioneDaAnagraficaAmmessa.
ControlliTestata ControlliDaAnagrafica(ControlliTestata c, const RecArchivio* a, const ELEM* e,
                                       int tipo);
// An element chosen in a registry's search: with soloDestinazione and a destination name other
// than "IDEM", its destination fields; else without soloDestinazione and "Dest.M." unticked,
// the recipient's names and address; else its names, address and town as the goods
// destination. Which controls changed, and whether the element is a natural person.
struct DestinazioneTrovata {
  ControlliTestata Controlli;
  bool Indirizzo = false;
  bool Destinazione = false;
  bool PersonaFisica = false;
};
DestinazioneTrovata DestinazioneDaElemento(ControlliTestata c, const RecArchivio* a, const ELEM* e,
                                           bool soloDestinazione);
// A line of the destinations table ("name|address|town|point of sale|") as the goods
// destination, and its point-of-sale code (trimmed; empty for none).
struct DestinazioneScelta {
  ControlliTestata Controlli;
  QString PuntoVendita;
};
DestinazioneScelta DestinazioneDaTabella(ControlliTestata c, const QString& riga);
// The goods destination as a line of the destinations table, to find it there.
QString DescrizioneTabellaDestinazioni(const ControlliTestata& c);
// Surname and first name labels of a natural person's recipient names ("Cognome: ", "Nome: "
// before a text of up to 24 characters; a "&" doubled so that it shows).
struct AspettoCognomeNome {
  bool Persona = false;
  QString Cognome;
  QString Nome;
};
AspettoCognomeNome CalcolaCognomeNome(bool persona, const QString& nome1, const QString& nome2);

// --- The header editor's party operations.
// Another party for the document (asking first unless senzaDomanda); the additional data stay
// unless "Dati Ag." is ticked, a failure leaves the previous party.
void CambiaDestinatarioDoc(bool senzaDomanda);
// The recipient fields again from the party's record.
void AggiornaDaAnagrafica();
// The goods destination (or, without soloDestinazione, the recipient) from an element of a
// registry chosen in the search window.
void CercaDestinazioneMerce(RecArchivio* archivio, bool soloDestinazione);
// The goods destination from the destinations table of the party.
void ScegliDestinazioneMerce();
// The destinations table of the current party: "DestMerceUtente.tab" for supplier orders, else
// "Dm_" + party code + "_" + registry number + ".tab".
QString NomeTabellaDestinazioni();
// Surname and first name of a natural person above the recipient fields: modo 0 by the party's
// field, 1 no, 2 yes.
void MostraCognomeNome(int modo);

}  // namespace qo
