#pragma once

// The checks made on a document's e-invoice data when the person creates its XML: the fields
// the document type requires, the payments and the simplified-invoice limit, the numbering
// suffix and the dates. They only inform: each warning or error is shown and returned, and the
// creation goes on.

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// One entry of the document type's e-invoice defaults: its name and its "required" flag.
struct VoceDefaultFE {
  QString nome;
  bool obbligatorio = false;
};

// The value a required entry (1..38) checks, read from the record; empty outside the table.
QString ValoreControllatoFE(const DatiFatturaElettronica& dati, int voce);

// The required-fields check: the warning shown ("Il campo "x" non risulta definito", "I campi
// "x" "y" non sono definiti"), or an empty text when every required entry has a value.
QString ControllaCampiObbligatoriFE(const DatiFatturaElettronica& dati,
                                    const std::vector<VoceDefaultFE>& voci);

// The options of the e-invoice window for the payment check.
struct OpzioniControlloPagamentiFE {
  bool seMancanoPagamenti = false;  // "Se mancano i pagamenti"
  bool seMancaBanca = false;        // "Se mancano i dati della banca quando servono"
};
// The payment and simplified-invoice check; the warnings shown, in order.
QStringList ControllaPagamentiFE(const DatiFatturaElettronica& dati, const Rec_TestFatt2v& testata,
                                 const OpzioniControlloPagamentiFE& opzioni,
                                 double contributoDedotto);

// The options of the e-invoice window for the numbering and date checks.
struct OpzioniControlloDateFE {
  bool suffisso = false;    // "La presenza di più bollettari senza relativo suffisso (/A, /B,...)"
  bool dataFutura = false;  // "Se la data del documento è successiva alla data odierna"
  bool tabelle = false;     // "Le date nelle varie tabelle (Pagamenti, DdT, Ordini, ecc.)"
};
// The numbering and date checks of a document; the messages shown, in order.
QStringList ControllaNumerazioneDateFE(const Documento& doc, const DatiFatturaElettronica& dati,
                                       const OpzioniControlloDateFE& opzioni,
                                       bool numerazioneAlfanumerica);

// The day of the month on which the series-suffix warning was last given (0: not yet).
extern int GiornoAvvisoSuffissoFE;
// Puts the globals of the checks back to their start values.
void AzzeraStatoControlliFE();

}  // namespace qo
