#pragma once

// Numbers as Italian text under a number-format code: FormattaNumero writes a value
// (decimal comma, thousands separator of SeparatoreMigliaia), ConvertiNumero reads one
// back (shorthands for hours, percentages and thousands, then an arithmetic expression
// as the last resort), and ArrotondaPerCodice rounds to the precision of a code.

#include <QString>

namespace qo {

// The last text that ConvertiRealeFlag could not read; SegnalaDatiErrati clears it.
extern QString TestoNumeroErrato;
// Puts TestoNumeroErrato back to its start value (AzzeraStatoFondamenta calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoFormatoNumeri();
// ValutazioneLiberaOk (expression_evaluator.h) keeps ConvertiNumero from falling back
// into the evaluator while the evaluator itself reads a number.

// --- Formatting.
// valore as text under the format code: decimal comma, thousands separator of
// SeparatoreMigliaia; empty for a zero with vuotoSeZero.
QString FormattaNumero(int codice, bool vuotoSeZero, double valore);
inline void FormattaNumero(int codice, bool vuotoSeZero, QString& testo, double valore) {
  testo = FormattaNumero(codice, vuotoSeZero, valore);
}
// An amount under the amounts' code of the settings (CodFormatoImporti): document totals and
// the amounts shown beside them. The cash journal and the statements of account write with
// codes of their own (ImportoPn, ImportoEC).
QString ImportoStd(double valore, bool vuotoSeZero = false);
// valore rounded by ArrotondaPerCodice(codice, false, ...), then written.
void ArrotondaFormatta(double& valore, int codice, bool vuotoSeZero, QString& testo);
// The code of the same precision that shows only the decimals needed.
int CodiceDecimaliNecessari(int codice);
// Decimals a decimal code shows (code 20 counts as two); -1 for the codes without decimals.
int DecimaliCodice(int codice);

// --- Rounding.
double Arrotonda(double x);
double ArrotondaPerCodice(int codice, bool forzato, double x);
// verso 1 rounds up, 2 rounds down, any other value leaves x unchanged.
double ArrotondaVerso(int codice, int verso, double x);
// 0.4 units of the last digit the code shows: the largest difference that still counts
// as equal at the shown precision.
double TolleranzaPerCodice(int codice);

// --- Parsing.
bool ConvertiNumero(const QString& testo, double& valore, int codice);
double ConvertiReale(const QString& testo, int codice);
double ConvertiRealeFlag(const QString& testo, int codice, bool& errore);
double ConvertiRealeAvvisa(const QString& testo, int codice);
// ConvertiReale of n Windows-1252 bytes (a stored field, blanks included), always the same
// value: a plain number ("-1.234,56", blanks around it) is read in place by
// LeggiNumeroSempliceByte, without building a string; any other text goes the way of
// ConvertiReale. LeggiNumeroSempliceByte is false, with valore untouched, for those others.
double ConvertiRealeByte(const char* byte, int n, int codice);
bool LeggiNumeroSempliceByte(const char* byte, int n, int codice, double& valore);
int ConvertiIntero(const QString& testo);
int ConvertiInteroFlag(const QString& testo, bool& errore);
int ConvertiInteroAvvisa(const QString& testo);
void SegnalaDatiErrati(bool errore, const QString& nomeCampo);
// While one lives, SegnalaDatiErrati tells nothing: it keeps that a number could not be read,
// and the last text, for its owner to tell once. For a computation that reads the same cells
// again at every step of it (the total assignment measures the totals after each change).
class DatiErratiRaccolti {
 public:
  DatiErratiRaccolti();
  ~DatiErratiRaccolti();
  DatiErratiRaccolti(const DatiErratiRaccolti&) = delete;
  DatiErratiRaccolti& operator=(const DatiErratiRaccolti&) = delete;
  bool errore = false;
  QString testo;

 private:
  DatiErratiRaccolti* precedente_;
};

// Steps of ConvertiNumero, also used on their own.
QString SoloCaratteriNumero(const QString& testo);  // codes 32 to 128 only
QString EspandiOre(const QString& testo);
QString EspandiPercentuale(const QString& testo);

// --- Re-formatting entry fields.
void RiformattaNumero(const QString& testo, int codice, bool vuotoSeZero, QString& risultato);
void RiformattaNumeroAvvisa(const QString& testo, int codice, QString& risultato);
void RiformattaCampoNumero(const QString& testo, int codice, QString& risultato);
void FormattaTestoNumerico(const QString& testo, bool& errore, int codice, QString& risultato,
                           bool vuotoSeZero);
void FormattaInteroLimitato(const QString& testo, int minimo, int massimo, QString& risultato);

}  // namespace qo
