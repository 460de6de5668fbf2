/*
 * Changes stored document headers for the summary. ModificaTestataRiepilogo runs the read, access
 * check, change and save, taking the change as a callback that tells whether the header altered;
 * ImpostaSegnoTestata answers by the same rule.
 */
#include "document_summaries/summary_marks.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/texts/type_names.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

bool ImpostaSegnoTestata(Rec_TestFatt2v& t, int tipo, bool inverti, bool blocca,
                         bool invertiSpuntato) {
  const bool ddt = tipo == 2 || tipo == 6;
  // For types 2 and 6 the tick itself goes into TrasfIncass with either button; for other types
  // the plain button writes its opposite, so unticked gives true for type 1 and false for type 2.
  const bool v = ddt || inverti ? invertiSpuntato : !invertiSpuntato;
  if (blocca) {
    if (t.TpBloccaTot == 1) return false;
    t.TpBloccaTot = 1;
    return true;
  }
  if (inverti && !ddt) {
    const std::uint8_t nuovo = invertiSpuntato ? 4 : 0;
    // Only zero against nonzero is compared, so a nonzero value other than 4 stays as it is when
    // ticked.
    if ((t.ScaricatoMag != 0) == (nuovo != 0)) return false;
    t.ScaricatoMag = nuovo;
    return true;
  }
  if (t.TrasfIncass == v) return false;
  t.TrasfIncass = v;
  return true;
}

bool ValoreTabellaFasi(const QString& scelta, int& valore) {
  bool ok = false;
  const int n = scelta.trimmed().toInt(&ok);
  if (!ok || n < 0) {
    ErroreTradotto(QStringLiteral("Valore numerico errato (") + scelta + u')');
    return false;
  }
  valore = n;
  return true;
}

int ModificaTestataRiepilogo(int tipo, int anno, int serie, int numero,
                             const std::function<bool(Rec_TestFatt2v&)>& cambia,
                             Rec_TestFatt2v* salvata) {
  std::optional<Documento> doc = LeggiDocumento(tipo, anno, serie, numero);
  if (!doc) return -1;
  if (!AccessoDocumento(doc->Testata.REC)) {
    ErroreTradotto(QStringLiteral("Accesso al documento non autorizzato"));
    return 0;
  }
  if (!cambia(doc->Testata.REC)) return 0;
  if (!ScriviDocumento(*doc, false, false)) return -1;
  // The caller's copy is filled only after a successful save.
  if (salvata != nullptr) *salvata = doc->Testata.REC;
  return 1;
}

QString ParolaEvaso(int tipo) {
  return ParolaStatoEvaso(tipo).trimmed();
}

}  // namespace qo
