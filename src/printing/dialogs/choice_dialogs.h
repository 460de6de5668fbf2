#pragma once

// The two small choice dialogs of the layout, label, print-module and export windows: one
// coded option from a titled radio list (TFormScTipo: drawing type, data type,
// transformation, date layout, decimal digits) and the alignment of a field (TFormScAllineam,
// with word spacing or with the printing of the field's name). Each entry returns whether the
// person confirmed and, when so, puts the new code in the caller's variable.

#include <QString>
#include <QStringList>

namespace qo {

// The kinds of TFormScTipo.
enum class TipoSceltaCodice {
  Dato = 1,          // "Tipo di dato", three choices, code from 1
  Disegno = 2,       // "Tipo di disegno", code from 1 (TipoFigura)
  Trasformazione = 3,  // code from 0
  FormatoData = 4,   // code from 1
  DatoNonUsare = 5,  // "Tipo di dato" with "Non usare", code from 1
  CifreDecimali = 6,  // code from 1
};

// The title and the choices of a kind, in order.
struct VociSceltaCodice {
  QString titolo;
  QStringList voci;
};
VociSceltaCodice VociScelta(TipoSceltaCodice tipo);
// The choice selected on opening for a code: code − 1 (code itself for the transformation),
// limited to the first and to the last choice.
int IndiceDaCodice(TipoSceltaCodice tipo, int codice, int numeroVoci);
// The code of a chosen position (position + 1, the position itself for the transformation).
int CodiceDaIndice(TipoSceltaCodice tipo, int indice);

bool ScegliTipoDisegno(int& codice);
bool ScegliTipoDato(int& codice, bool nonUsare);
bool ScegliTrasformazione(int& codice);
bool ScegliFormatoData(int& codice);
bool ScegliCifreDecimali(int& codice);

// The state of TFormScAllineam for a code, and the code back from it.
struct StatoAllineamento {
  int spaziatura = 0;    // word-spacing form: 0 "no", 1 one blank, 2 two blanks
  int allineamento = 0;  // index in the alignment list shown
  bool nomeCampo = false;  // layout form: print the field's name too
};
// Word-spacing form: tens the spacing (0-2), units the alignment (0-2); layout form: 100 for
// the field's name plus the alignment 0 default .. 3 right. Each part limited to its list,
// a negative value to the first choice.
StatoAllineamento StatoDaCodiceAllineamento(int codice, bool formaSpaziatura);
int CodiceDaStatoAllineamento(const StatoAllineamento& stato, bool formaSpaziatura);

// TFormScAllineam in the word-spacing form (print modules) or the layout form, with the
// field-name box offered only when nomeCampoConsentito.
bool ScegliAllineamento(int& codice, bool formaSpaziatura, bool nomeCampoConsentito);

}  // namespace qo
