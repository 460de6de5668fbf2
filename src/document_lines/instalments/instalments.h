#pragma once

// The instalments of the document on the "Scadenze" page of the rows editor: computed from
// the payment-terms code, the document date and the amount to pay, with the VAT spread over
// all instalments, put on the first only, or made the first instalment; stored in the header
// as a "|" list text (count, then date and amount of each).
//
// The computation itself works on values (CalcolaRateDocumento) so that it is tested
// without a window; the routines below it fill and read the editor's grid JvSg_scad.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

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
QString TestoOrdineAllegato();
void ApriContrattoDocumento(int modo);

// List-text routines.
QString CampoSuccessivoScadenze(QString& lista);
void AggiungiCampoScadenze(QString& lista, const QString& campo);
void AggiungiInteroScadenze(QString& lista, int valore);
QString PrimaParolaScadenze(QString& date);

}  // namespace qo
