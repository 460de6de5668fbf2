#pragma once

// The instalments of the document on the "Scadenze" page of the rows editor: computed from
// the payment-terms code, the document date and the amount to pay, with the VAT spread over
// all instalments, put on the first only, or made the first instalment; stored in the header
// as a "|" list text (count, then date and amount of each).
//
// The computation works on values: the page's choices as a PaginaScadenze record and its grid's
// rows as RigaScadenza values, both read and shown by the editor window (TFormMfat3), so that
// every rule is tested without a window; the routines named on the page read the window's rows,
// apply the rule and give the rows back to the window.

#include "documents/store/document_records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct Documento;

// The amount to pay that the instalments split (set by the totals panel).
extern double TotaleDaPagareScadenze;
// Back to its start value (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoScadenzeDocumento();

// One instalment: its date (dd/mm/yyyy) and amount.
struct RataDocumento {
  QString data;
  double importo = 0.0;
};

// The instalments of a payment code for a document of that date: totale is the amount to
// pay, iva the VAT total, ripartizione the VAT spread (0 on every instalment, 1 on the first
// only, 2 the first instalment is the VAT). Empty for the code 400 and for invalid codes.
std::vector<RataDocumento> CalcolaRateDocumento(int giorno, int mese, int anno, int codice,
                                                double totale, double iva, int ripartizione);

// What the "Scadenze" page holds beside its grid, as the editor window reads it.
struct PaginaScadenze {
  QString codicePagamento;          // the payment-terms code as typed
  QString descrizionePagamento;     // the description shown under it
  bool descrizioneVisibile = true;  // the description is not hidden
  bool automatico = true;           // " Calcolo rate ": "automatico "
  bool manuale = false;             // " Calcolo rate ": "manuale"
  bool bloccate = false;            // "Blocca il ricalcolo delle scadenze"
  bool ivaRateVisibile = false;     // "Riporta l'Imposta:" is shown
  int ivaRate = 0;                  // its choice (-1 when none)
  int scadenzario = 0;              // the due-date book of a purchase document
};

// The due-date book box of a purchase document: shown with its code (the type's collection
// code when none) and that code's description; hidden on sales documents.
struct VistaScadenzario {
  bool visibile = false;
  int codice = 0;
  QString descrizione;
};

// A row of the "Scadenze" page's grid as its cells hold it: the date (dd/mm/yyyy) and the
// amount, both as texts; a row without a date is not an instalment.
struct RigaScadenza {
  QString data;
  QString importo;
  bool operator==(const RigaScadenza&) const = default;
};

// The rows after a computation of these instalments: row i takes instalment i (its date only
// with scriviDate, its amount in the due-date amount format, zero shown), the rows below the
// last instalment are emptied; the rows grow to the number of instalments, never shrink.
std::vector<RigaScadenza> RigheScadenzeCalcolate(const std::vector<RigaScadenza>& righe,
                                                 const std::vector<RataDocumento>& rate,
                                                 bool scriviDate);
// The due-date list text of the rows with a date (count, then date and amount of each, every
// field followed by "|"); empty when no row has a date.
QString TestoRigheScadenze(const std::vector<RigaScadenza>& righe);
// The rows of a due-date list text, its fields as stored, at least 36 rows (the rest empty);
// false when the text is not valid (errore as LeggiTestoScadenze gives it).
bool RigheDaTestoScadenze(const QString& testo, std::vector<RigaScadenza>& righe, QString& errore);
// The sum of the rows with a date against the amount to pay: false, after telling the person,
// when they differ by a cent or more; true when no row has a date.
bool TotaleRigheScadenzeCorrisponde(const std::vector<RigaScadenza>& righe, double totale);
// Every date that reads as one moved a year later (29 February to the 28th); a row without a
// date stays without one.
void SpostaRigheAnnoSuccessivo(std::vector<RigaScadenza>& righe);
// The rows of the travel contract: for each row up to the last one with a quantity, its
// description, quantity, amount and VAT as list fields.
QString TestoRigheContratto(const std::vector<Rec_DettFatt2v>& righe);

// The payment code typed: 0 for an empty text (vuoto set), 400 (no due dates) for a text that
// is not a number.
int CodicePagamentoScadenze(const QString& testo, bool& vuoto);
// Whether the instalments are computed: when forced, or automatic and not locked.
bool ScadenzeDaCalcolare(const PaginaScadenze& p, bool forza);
// The VAT spread: the choice when it is shown, else 0 (on every instalment).
int RipartizioneIvaScadenze(const PaginaScadenze& p);
// The VAT spread is offered for a payment code whose last digit is above 1, unless the
// document is under split payment.
bool IvaPrimaRataVisibile(const QString& codicePagamento, bool splitPayment);
// The due-date book box for a document of that side, holding that code.
VistaScadenzario VistaScadenzarioDocumento(bool vendita, int codice);

// Computes the instalments into the grid (dates written only with scriviDate) unless the
// automatic mode is off or the instalments are locked, which force overrides; true when
// computed.
bool CalcolaScadenzeDocumento(bool scriviDate, bool forza);
// Sets the amount to pay; recomputes (dates kept) when it changed.
void ImpostaTotaleScadenze(double importo);
// Whether the instalments may not be recomputed at saving: locked, or typed by hand.
bool RicalcoloScadenzeBloccato();
// The grid as a due-date list text; empty when no row has a date.
QString TestoTabellaScadenze();
// Fills the grid from a due-date list text (the current header's with no argument); false
// when the text is not a valid list (the person was told).
bool CaricaTabellaScadenze(const QString& testo);
bool CaricaTabellaScadenze();
// The instalments of a due-date list text; false when it is not valid: a count that is not
// a number, fewer instalments than counted, a date or an amount that cannot be read.
bool LeggiTestoScadenze(const QString& testo, std::vector<RataDocumento>& rate, QString& errore);
// The sum of the grid's instalments against the amount to pay: false, after telling the
// person, when they differ by a cent or more.
bool ControllaTotaleScadenze();
void SpostaScadenzeAnnoSuccessivo();
void MostraIvaPrimaRata();
void MostraDescrizioneCodiceScadenze();
void LarghezzeScadenze();
// The order reference of a travel contract for doc: an empty field, then "Come da Ordine
// allegato N. " + doc's number + " del " + its date.
QString TestoOrdineAllegato(const Documento& doc);
void ApriContrattoDocumento(int modo);

// List-text routines.
QString CampoSuccessivoScadenze(QString& lista);
void AggiungiCampoScadenze(QString& lista, const QString& campo);
void AggiungiInteroScadenze(QString& lista, int valore);
QString PrimaParolaScadenze(QString& date);

}  // namespace qo
