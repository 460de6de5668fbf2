#pragma once

// The numbering series (bollettari) of a document type: the choice of the series to work in
// and, in the same window's edit mode, how many series the type has, their names and the
// default series of electronic documents. Up to twelve series, lettered A to L.

#include <QString>
#include <QStringList>

namespace qo {

// "Modifica in successione dei Parametri" was ticked at the last confirmation: the callers
// that edit the type parameters series by series choose again while it stays set.
extern bool SuccessioneBollettarioOk;
// Puts it back to its start value (AzzeraStatoTestataDocumento calls it); a global added to this
// file gets its start value there too.
void AzzeraStatoSceltaBollettario();

// The series window in choice mode: forza shows it even when the type uses one series,
// modificaOk allows editing the series, successione shows the succession box. True when a
// series was chosen, which is then the current series of the type.
bool ScegliBollettario(int tipoDocumento, bool forza, bool modificaOk, bool successione);
// The window in either mode; in edit mode the result is always false and the series shown as
// selected becomes the current one once saved. A type with one series and no forcing takes
// series 0 at once, without the window.
bool GestisciBollettari(int tipoDocumento, bool forza, bool modificaOk, bool successione,
                        bool modoModifica);
// The series for a save on another series: the type's automatic series when "Salvare-
// Duplicare su altro bollettario in modo automatico" is on and it lies in 0-11, else the
// choice window; false when cancelled.
bool ScegliBollettarioDoc();

// The program's series of a type ("Default" of the edit page): their number, names and, for
// sales invoices, the default series of electronic documents (1 = series A, 0 none).
struct BollettariPredefinitiTipo {
  int numero = 0;  // 0: the type has no program default
  QStringList nomi;
  int elettronici = 0;
};
BollettariPredefinitiTipo BollettariDelProgramma(int tipoDocumento);

// The edit page stored: the number of series of the current type's slot (its default series
// back to the first one when there is only one), the names and, when given (not below 0), the
// default series of electronic documents; the multi-user settings are read again first, so
// that only this slot's values change, and saved. False when they could not be saved.
bool SalvaBollettari(int numero, const QStringList& nomi, int elettronici);

}  // namespace qo
