#pragma once

// The bulk edit of one grid column ("Modifica rapida dei dati"): the parameters the dialog
// gathers, their checks, and the change of the column's cells. The dialog itself is
// column_bulk_edit_window.h.

#include "registry/tables/grid_helpers.h"

#include <QString>

#include <bitset>

namespace qo {

// The operations, as the dialog offers them.
enum OperazioneColonna : int {
  ModificaDaA = 1,       // "Modifica da .. a"
  ModificaNumero = 2,    // "Modifica": %, /, *, +, - and a number (numeric columns)
  Sostituisci = 3,       // "Sostituisci ..."
  AggiungiPrefisso = 4,  // "Aggiungi un prefisso ..."
  AggiungiSuffisso = 5,  // "Aggiungi un suffisso ..."
  Progressivo = 6,       // "Progressivo"
  Arrotondare = 7,       // "Arrotondare a ..."
  AssegnaValore = 8,     // "Assegna il valore  ..."
  PrendereParte = 9,     // "Prendere ..."
};

// The columns of a grid that hold texts (column numbers 0..255; any other is numeric).
using ColonneTesto = std::bitset<256>;

struct ParametriModificaColonna {
  int operazione = Sostituisci;
  bool tutteRighe = true;
  int daRiga = 1;
  int aRiga = 0;
  bool qualsiasi = false;
  QString vecchioValore;  // 1: the old value; 3: the text searched
  QString nuovoValore;    // 1: the new value; 3: the replacement; 8: the value
  QString prefisso;       // 4
  QString suffisso;       // 5
  // 2: the number, its operator ("%", "/", "*", "+", "-") and the rounding direction (0
  // normal, 1 up, 2 down).
  QString numero;
  QChar operatore = u'%';
  int direzione = 0;
  double fattore = 1.0;  // the number as the operator uses it (% gives number ÷ 100 + 1)
  // 6: start, increment, minimum length; with sostituisciCella the cell becomes the number,
  // otherwise the number is put before (numeroPrima) or after the cell with the separator.
  int inizio = 1;
  int incremento = 1;
  int lunghezzaMinima = 1;
  bool sostituisciCella = false;
  bool numeroPrima = false;
  QString separatore;            // 6 and 9
  int codiceArrotondamento = 0;  // 7
  // 9: 0 the first N characters, 1 from character N on, 2 the first N words, 3 only word N,
  // 4 from word N on.
  int modoParte = 0;
  int n = 1;
};

// The checks of the dialog's OK: the operator and its number (2). False, after telling the
// person ("Valore % errato", "Divisione per zero", "Operazione non valida"), when the edit
// cannot run; a multiplier of zero is asked ("Attenzione: moltiplicatore uguale a zero...").
bool ControllaParametriColonna(ParametriModificaColonna& p);

// The part of a text that operation 9 takes.
QString PrendiParteTesto(const QString& testo, int modo, int n, const QString& separatore);

// Changes rows first..last of the column (texts or numbers by testo, numbers read and written
// with the format code), as one bulk change of the rows. False when operation 1 met values that
// are not numbers ("Valori da..a errati", the cells left as they were); numeriErrati tells that
// some cell could not be read.
bool ApplicaModificaColonna(RigheDiCelle righe, int colonna, bool testo, int codice, int prima,
                            int ultima, const ParametriModificaColonna& p, bool& numeriErrati);

}  // namespace qo
