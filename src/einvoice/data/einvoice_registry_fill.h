#pragma once

// The sources a new document's e-invoice data is filled from: the counterpart's registry
// fields (natural person, nation, title, EORI, recipient code, public administration or
// private, certified mail, permanent establishment, fiscal representative, payment terms) and
// the e-invoice defaults of the document type (entries 1 to 38). The fill itself works on
// values (CompilaDatiFE); CompilaDatiFEDaAnagrafica gathers them for the current document.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "einvoice/data/einvoice_data.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace qo {

// What the fill reads of the counterpart's registry element.
struct ValoriControparteFE {
  bool trovata = false;
  // Fields 37, 49-53, 57, 58 by number, present only when the registry's structure has them.
  std::map<int, QString> campi;
  // The permanent establishment (field 64 "Stabile Organizzazione -Indirizzo") and the fiscal
  // representative (field 65 "Rappresentante Fiscale -Paese"), each with the four positions
  // after it (each value up to "//", trimmed). Presente: the structure has the field (without
  // it the record keeps its values). Completo: the four positions after it exist and are the
  // block's own fields, none of them a numbered field of the catalogue; a block whose field is
  // present but not followed by its own fields is empty, so that the fields after it ("Pagamento
  // FE", "Punti Fedeltà" ...) never become an address or a VAT number.
  bool stabilePresente = false;
  bool stabileCompleto = false;
  QString stabile[5];
  bool rappresentantePresente = false;
  bool rappresentanteCompleto = false;
  QString rappresentante[5];
  // The names of the representative's country and identifier fields in the structure, for the
  // message that refuses their values.
  QString nomiRappresentante[2];
};

// Whether the customer is a public administration from field 57 ("Privato o Ente (P/E)") and
// field 53 ("Codice Ufficio o SdI"): "E..." is one, "P..." is a private party (either case);
// any other value, an empty one included, is one only when the recipient code, trimmed, has the
// 6 characters of a public office's code (7 characters, or none, is a private party).
bool PubblicaAmministrazioneDaAnagrafica(const QString& privatoEnte, const QString& codice);

// The representative's block from the registry refused: its country is not blank nor two
// letters, or its identifier is blank while a name is given, holds characters other than
// letters and digits, or begins with a country of its own that is not the block's. Empty when
// the values are sound; otherwise the message, naming the customer's two fields.
QString ControllaRappresentanteFiscaleFE(const QString (&valori)[5], const QString (&nomi)[2]);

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
// position after the fill. The messages for the person (a registry value refused) go to avvisi.
void CompilaDatiFE(const ValoriControparteFE& anagrafica, const ContestoCompilazioneFE& contesto,
                   bool iniziale, const SelezioneVociFE& selezione, DatiFatturaElettronica& dati,
                   QString (&banca)[6], int& esigibilita, QStringList* avvisi = nullptr);

// The registry values of the document's counterpart (customers for sales types, suppliers
// otherwise); sets ControparteFENonTrovata.
ValoriControparteFE ValoriControparteDocumento(const Documento& doc);
// The document type preset from the header: TD04 with the linked invoices for a credit note,
// TD24 for a deferred invoice (sub-type 2 or 10) that is not simplified, TD01 otherwise.
void ImpostaTipoDocumentoXml(const Rec_TestFatt2v& testata, DatiFatturaElettronica& dati);

// The document's customer asks to be charged the stamp duty: its field 70 ("Addebitare
// importo bollo (S/N)") begins with "S" (either case). False for a purchase document, a
// registry without the field or a customer not found.
bool AddebitoBolloControparteFE(const Documento& doc);

// The fill of a document's e-invoice data from its counterpart's registry element; with avvisa
// the person is told of a registry value that was refused (when the values are going to be
// used: a document without data of its own, or "Aggiorna dati Cliente").
void CompilaDatiFEDaAnagrafica(const Documento& doc, DatiFatturaElettronica& dati, bool iniziale,
                               bool avvisa = false);
// A document's e-invoice data prepared in the order of its sources: recipient code "999999",
// the defaults file, the document type, the registry and type defaults, the split payment, and
// finally the document's own data text and exchange-system text. A document with data of its
// own gets the payment rows into its header's first additional answer.
// testoDefault: the defaults file's text as a batch of creations read it for its documents
// (read here and kept there when it holds none yet); nullptr: read here.
void PreparaDatiFEDocumento(Documento& doc, DatiFatturaElettronica& dati,
                            std::optional<QString>* testoDefault = nullptr);

}  // namespace qo
