/*
 * Holds the parts of the series choice that need no window: the entry points that fix its mode,
 * the built-in series of each type and the storing of an edited list. The choosing entry points
 * end in GestisciBollettari, which in turn calls SalvaBollettari when its edit page is confirmed.
 * SuccessioneBollettarioOk outlives the window and presets its succession box at the next opening.
 */
#include "document_header/series_choice.h"

#include "document_header/current_document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"

#include <algorithm>

namespace qo {

bool SuccessioneBollettarioOk = false;

void AzzeraStatoSceltaBollettario() {
  SuccessioneBollettarioOk = false;
}

bool ScegliBollettario(int tipoDocumento, bool forza, bool modificaOk, bool successione) {
  return GestisciBollettari(tipoDocumento, forza, modificaOk, successione, false);
}

// An automatic series outside 0-11, such as -1, falls through to the choice. That choice is not
// forced, so a type with a single series still gets series 0 without a window.
bool ScegliBollettarioDoc() {
  if (DuplicaSuBollettario && BollettarioDuplica >= 0 && BollettarioDuplica <= 11) {
    ImpostaBollettario(BollettarioDuplica);
    return true;
  }
  return ScegliBollettario(TipoDocAttivo, false, false, false);
}

// A numero of 0, from the default branch, tells Button_defClick to change nothing. The elettronici
// value is an index of Combo_FattPA, where 0 is "Nessuno" and 1 is series A.
BollettariPredefinitiTipo BollettariDelProgramma(int tipoDocumento) {
  switch (tipoDocumento) {
    case TipoDocFattura:
      return {2, {QStringLiteral("Fatture"), QStringLiteral("Note di Credito")}, 1};
    case TipoDocDdt:
      return {2, {QStringLiteral("DdT"), QStringLiteral("DdT di Reso da Clienti")}, 0};
    case TipoDocOrdineCliente:
      return {2, {QStringLiteral("Ordini Clienti"), QStringLiteral("Conferme d'Ordine")}, 0};
    case TipoDocPreventivo:
      return {2, {QStringLiteral("Preventivi"), QStringLiteral("Volantini Offerte")}, 0};
    case TipoDocFatturaAcquisto:
      return {4,
              {QStringLiteral("Documenti di Acquisto"), QStringLiteral("Buste Paghe"),
               QStringLiteral("F24 (INPS, CCIAA, ...)"),
               QStringLiteral("F24 (Rit.Acc, IVA, Tax, ...)")},
              0};
    case TipoDocDdtAcquisto:
      return {2, {QStringLiteral("DdT"), QStringLiteral("DdT di Reso a Fornitori")}, 0};
    default:
      return {};
  }
}

bool SalvaBollettari(int numero, const QStringList& nomi, int elettronici) {
  LoadMulti();
  const int slot = SlotTipoBollettario();
  // At least one series is kept: a numero of 0 is stored as 1, and the next line then puts the
  // default series back to 0.
  NumBollettari[slot] = std::clamp(numero, 1, NumSerieDoc);
  if (NumBollettari[slot] <= 1) BollettariPredefiniti[slot] = 0;
  if (elettronici >= 0) BollettarioElettronici = elettronici;
  // All the slot's names are rewritten; value(n) gives an empty text past the end of nomi, so a
  // shorter list clears the remaining names.
  for (int n = 0; n < NumSerieDoc; ++n) NomiBollettari[slot][n] = nomi.value(n);
  return SaveMulti();
}

}  // namespace qo
