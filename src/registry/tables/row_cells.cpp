/*
 * Completes the text typed in a cell by copying another cell of the same column or by cleaning the
 * text itself. CompletaCellaIndicata tells the cases apart and hands a text with "++" to
 * RiferimentoRigaCella, which writes only once the row it points to is known to exist.
 */
#include "registry/tables/row_cells.h"

#include "foundation/text/text_utils.h"
#include "platform/grid.h"

#include <algorithm>

namespace qo {

namespace {

bool TutteCifre(const QString& testo) {
  return std::all_of(testo.begin(), testo.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

RigheDiCelle::RigheDiCelle(platform::Griglia& griglia)
    : oggetto_(&griglia),
      numero_([](void* o) { return static_cast<platform::Griglia*>(o)->rowCount(); }),
      cella_([](void* o, int c, int r) { return static_cast<platform::Griglia*>(o)->Cella(c, r); }),
      imposta_([](void* o, int c, int r, const QString& t) {
        static_cast<platform::Griglia*>(o)->ImpostaCella(c, r, t);
      }),
      sospendi_(
          [](void* o) { static_cast<platform::Griglia*>(o)->Modello().SospendiAggiornamenti(); }),
      riprendi_(
          [](void* o) { static_cast<platform::Griglia*>(o)->Modello().RiprendiAggiornamenti(); }) {}

bool RiferimentoRigaCella(RigheDiCelle righe, int colonna, int riga, int primaRiga) {
  const QString cella = righe.Cella(colonna, riga);
  if (!cella.contains(QLatin1String("++"))) return false;
  QString resto = cella;
  resto.remove(QLatin1String("++"));
  // An empty rest passes TutteCifre, since all_of holds for no characters; nine digits at most
  // keep toInt within an int.
  if (!TutteCifre(resto) || resto.size() > 9) return false;
  const int n = resto.isEmpty() ? 0 : resto.toInt();
  // With primaRiga 1, "++3" gives 1 + 3 - 1 = row 3 and a bare "++" gives row 0; the check below
  // stops a row outside the table.
  const int origine = primaRiga + n - 1;
  if (origine < 0 || origine >= righe.NumeroRighe()) return false;
  righe.ImpostaCella(colonna, riga, righe.Cella(colonna, origine));
  return true;
}

void CompletaCellaIndicata(RigheDiCelle righe, int colonna, int riga, int primaRiga) {
  if (colonna < 0 || riga < 0) return;
  const QString cella = righe.Cella(colonna, riga);
  if (riga > primaRiga && cella == QLatin1String("+")) {
    righe.ImpostaCella(colonna, riga, righe.Cella(colonna, riga - 1));
    return;
  }
  if (cella.contains(QLatin1String("++"))) {
    RiferimentoRigaCella(righe, colonna, riga, primaRiga);
    return;
  }
  righe.ImpostaCella(colonna, riga, PulisciControlli(cella));
}

}  // namespace qo
