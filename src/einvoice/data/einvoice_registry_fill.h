#pragma once

// The sources a new document's e-invoice data is filled from: the counterpart's registry
// fields (natural person, nation, title, EORI, recipient code, public administration or
// private, certified mail, permanent establishment, fiscal representative, payment terms) and
// the e-invoice defaults of the document type (entries 1 to 38). The fill itself works on
// values (CompilaDatiFE); CompilaDatiFEDaAnagrafica gathers them for the current document.

#include "einvoice/data/einvoice_data.h"

#include <QString>

#include <functional>
#include <map>

namespace qo {

// What the fill reads of the counterpart's registry element.
struct ValoriControparteFE {
  bool trovata = false;
  // Fields 37, 49-53, 57, 58 by number, present only when the registry's structure has them.
  std::map<int, QString> campi;
  // Fields 64 and 65 with the four active fields after each (each up to "//", trimmed),
  // present only when all five positions exist.
  bool stabilePresente = false;
  QString stabile[5];
  bool rappresentantePresente = false;
  QString rappresentante[5];
};

// What the fill reads of the document, its type and the company.
struct ContestoCompilazioneFE {
  bool vendita = true;          // a sales document type
  QString progressivoFile;      // the file progressive with send count 0
  QString progressivoInvio;     // the send progressive of the supplier's VAT number
  QString rifAmministrazione;   // the supplier's administrative reference
  bool codiceArticolo = false;  // the type writes the article code on the lines
  QString tipoCodice;           // the type's article code type
  QString risposte[39];         // e-invoice defaults 1 to 38, placeholders already replaced
};

// The lists a default or a payment text is matched against (owned by the code tables).
enum class ListaFE {
  TipoDocumento, CondizioniPagamento, ModalitaPagamento, TipoRitenuta, CausalePagamento,
  TipoCassa, Natura, Esigibilita
};
struct SelezioneVociFE {
  // The position after matching a text against a list (the current one when nothing matches).
  std::function<int(ListaFE lista, const QString& testo, int selezione)> voce;
  // The payment method chosen by the words of a payment text (the current one when none).
  std::function<int(const QString& testo, int selezione)> modalitaDaParole;
  // The text of a list's item (empty outside the list).
  std::function<QString(ListaFE lista, int posizione)> testoVoce;
  // The printed description of a payment row of the record (empty when the block is off).
  std::function<QString(const DatiFatturaElettronica& dati, int riga)> descrizionePagamento;
};
// A whole number n above 0 selects item n - 1; any other text leaves the selection (matching
// by words needs the lists of the code tables, installed in SelezioneVociFEInstallata).
int SelezioneNumericaVoceFE(const QString& testo, int selezione);
// The matching the current document's fill uses; the code tables install theirs.
extern SelezioneVociFE SelezioneVociFEInstallata;
void AzzeraStatoCompilazioneFE();

// The date-and-time text of defaults 15 and 17: the first word is the date; with a ":" the
// two characters before the first ":" are the hour and the two after it the minutes.
void DividiDataOraFE(const QString& testo, QString& data, QString& ora, QString& minuti);

// Fills the record from the registry values and, when iniziale, from the document type's
// defaults; banca receives the six payment bank defaults, esigibilita the chargeability
// position after the fill.
void CompilaDatiFE(const ValoriControparteFE& anagrafica, const ContestoCompilazioneFE& contesto,
                   bool iniziale, const SelezioneVociFE& selezione, DatiFatturaElettronica& dati,
                   QString (&banca)[6], int& esigibilita);

// The registry values of the current document's counterpart (customers for sales types,
// suppliers otherwise); sets ControparteFENonTrovata.
ValoriControparteFE ValoriControparteDocumento();
// The fill of DatiFatturaElettronicaAttivi for the current document.
void CompilaDatiFEDaAnagrafica(bool iniziale);
// The record prepared for the current document in the order of its sources: recipient code
// "999999", the defaults file, the document type, the registry and type defaults, the split
// payment, and finally the document's own data text and exchange-system text.
void PreparaDatiFEDocumento();

}  // namespace qo
