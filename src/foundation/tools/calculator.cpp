/*
 * Calculates an expression typed as text and prepares what the calculator shows, without touching
 * any widget. The text is cleaned, read as a number or evaluated, and formatted into an
 * EsitoCalcolo, from which the lines of the roll are then made.
 */
#include "foundation/tools/calculator.h"

#include "foundation/text/expression_evaluator.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"

namespace qo {

// The position of each item is the index CodiceFormatoCalcolatrice receives, so this list and its
// table must keep the same order and length.
QStringList VociDecimaliCalcolatrice() {
  return {QStringLiteral(" nessuna"), QStringLiteral(" 1 cifra"), QStringLiteral(" 2 cifre"),
          QStringLiteral(" 3 cifre"), QStringLiteral(" 4 cifre"), QStringLiteral(" 6 cifre"),
          QStringLiteral(" 8 cifre")};
}

// Each line must begin with the function's name and a blank, because the window takes the first
// word and adds "(" to it.
QStringList FunzioniCalcolatrice() {
  return {
      QStringLiteral("ARR    valore arrotondato all'intero più vicino"),
      QStringLiteral("ARS    valore arrotondato all'intero successivo"),
      QStringLiteral("DCM    restituisce solo i decimali"),
      QStringLiteral("POS    restituisce il valore positivo o zero"),
      QStringLiteral("TRN    restituisce solo il valore intero eliminando i decimali"),
      QStringLiteral("UZ     restituisce 1 se il valore è positivo, 0 altrimenti"),
      QStringLiteral("SIN    seno in radianti"),
      QStringLiteral("COS    coseno in radianti"),
      QStringLiteral("SSIN   seno in gradi sessagesimali"),
      QStringLiteral("SCOS   coseno in gradi sessagesimali"),
      QStringLiteral("ARCTAN arcotangente in radianti"),
      QStringLiteral("ABS    valore assoluto"),
      QStringLiteral("SQR    elevazione al quadrato"),
      QStringLiteral("SQRT   radice quadrata"),
      QStringLiteral("LOG    logaritmo in base dieci"),
      QStringLiteral("LN     logaritmo neperiano"),
      QStringLiteral("EXP    esponenziale"),
      QStringLiteral("FATT   fattoriale"),
  };
}

// A ticked box with index 5 (" 6 cifre") gives 25; index -1, which a combo box reports with no
// selection, gives 1.
int CodiceFormatoCalcolatrice(bool decimali, int indice) {
  static const int codici[] = {1, 21, 10, 13, 16, 25, 29};
  if (!decimali || indice <= 0 || indice >= int(std::size(codici))) return 1;
  return codici[indice];
}

EsitoCalcolo CalcolaEspressioneCalcolatrice(const QString& testo, int codice) {
  EsitoCalcolo esito;
  esito.espressione = PulisciControlli(testo);
  // A text that already reads as a number skips the evaluator, so errore stays 0 and messaggio
  // empty.
  if (!ConvertiNumero(esito.espressione, esito.valore, codice)) {
    int posizione = 0;
    esito.valore = ValutaEspressione(esito.espressione, posizione, esito.errore);
    if (esito.errore != 0) MessaggioErroreEspressione(esito.errore, esito.messaggio);
  }
  // Runs after a failed evaluation too, so risultato is filled from whatever valore then holds.
  FormattaNumero(codice, false, esito.risultato, esito.valore);
  return esito;
}

QString PortaValoreInEspressione(const QString& espressione, const QString& valore) {
  QString pulito = valore;
  pulito.remove(u'.').remove(u' ');
  // With "1.234,50" as the value, "2+" becomes "2+1234,50", while "2" or an empty expression
  // becomes "1234,50".
  static const QString finali = QStringLiteral("(*+-/[^{");
  if (!espressione.isEmpty() && finali.contains(espressione.back())) return espressione + pulito;
  return pulito;
}

QStringList RigheRotoloCalcolo(const EsitoCalcolo& esito) {
  if (TestoVuoto(esito.espressione)) return {};
  QStringList righe{esito.espressione + u'=' + esito.risultato};
  if (esito.errore != 0) righe << QStringLiteral(">>> Errore >>> ") + esito.messaggio;
  return righe;
}

}  // namespace qo
