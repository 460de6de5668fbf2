/*
 * Works on rows as plain values, with no grid: checking a typed day or date, finding a movement
 * code, moving a block and converting amounts. The typed-text helpers return the text for the
 * cell, while the block move and the conversion change the caller's list in place. Both of those
 * rely on one notion of the last used row, which bounds the renumbering and the conversion. The
 * code search reads the shared code list, so that list must be loaded first.
 */
#include "cashjournal/card_row_edits.h"

#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

QString ConvalidaGiornoScheda(const QString& testo, bool schedaUnica, bool& errore) {
  errore = false;
  const QString t = testo.trimmed();
  if (t.isEmpty()) return t;
  if (schedaUnica) {
    const QString data = ControllaData(t);
    int g = 0, m = 0, a = 0;
    errore = !LeggiData(t, g, m, a);
    return data;
  }
  bool ok = false;
  const int giorno = t.toInt(&ok);
  // Only the upper bound is an error: "5" becomes "05", while "0" and "-3" both give GiornoLavoro.
  if (!ok || giorno >= 32) {
    errore = true;
    MostraErrore(QStringLiteral("Giorno errato"));
    return t;
  }
  return QStringLiteral("%1").arg(giorno <= 0 ? GiornoLavoro : giorno, 2, 10, QLatin1Char('0'));
}

QString CercaCodMov(const QString& testo) {
  const QString t = testo.trimmed().toUpper();
  if (t.isEmpty()) return QString();
  if (t == QStringLiteral("X")) {
    for (const RecCodMov& c : std::as_const(ListaCodiciMov))
      if (c.Codice.trimmed().toUpper().startsWith(QLatin1Char('X'))) return c.Codice;
    return QString();
  }
  // Such a text is returned without a look at the list, so "ENEL" stays a code and is never
  // searched among the descriptions; a lone "+" goes on to the searches.
  if (t.size() >= 2 && t.size() <= 5 && QStringLiteral("+-EUX").contains(t.at(0))) return t;
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    if (c.Descrizione.toUpper().contains(t)) return c.Codice;
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    if (c.Codice.toUpper().contains(t)) return c.Codice;
  return QString();
}

namespace {

// A row holding just an amount or an annotation does not count as used, but blank rows above the
// last used one do.
int RigheUsate(const QList<RigaScheda>& righe) {
  for (qsizetype i = righe.size() - 1; i >= 0; --i)
    if (!righe.at(i).Data.trimmed().isEmpty() || !righe.at(i).Codice.trimmed().isEmpty())
      return int(i) + 1;
  return 0;
}

void Rinumera(QList<RigaScheda>& righe, bool svuotaDopo) {
  const int n = RigheUsate(righe);
  for (int i = 0; i < n; ++i) righe[i].NumReg = QString::number(i + 1);
  if (svuotaDopo)
    for (qsizetype i = n; i < righe.size(); ++i) righe[i].NumReg.clear();
}

}  // namespace

int SpostaBloccoRighe(QList<RigaScheda>& righe, int attiva, int n, bool giu) {
  const int ultima = int(righe.size()) - 1;
  if (attiva < 0 || attiva > ultima) return attiva;
  // The block is cut at the first row: active row 1 with n 5 gives -3, raised to 0.
  const int prima = std::clamp(attiva - std::max(n, 1) + 1, 0, ultima);
  if (giu) {
    // Starting from the active row lets the row below climb through the block: A B C D with C
    // active and n 2 becomes A B D C, then A D B C.
    for (int r = attiva; r >= prima; --r)
      if (r < ultima) {
        righe.swapItemsAt(r, r + 1);
        Rinumera(righe, false);
      }
    return attiva < ultima ? attiva + 1 : attiva;
  }
  for (int r = prima; r <= attiva; ++r)
    if (r > 0) {
      righe.swapItemsAt(r, r - 1);
      Rinumera(righe, true);
    }
  return attiva > 0 ? attiva - 1 : attiva;
}

void ConvertiImportiScheda(QList<RigaScheda>& righe, bool euro, double& entratePrecedenti,
                           double& uscitePrecedenti, bool& numeroErrato) {
  numeroErrato = false;
  const auto converti = [euro](double v) { return euro ? EuroDaLire(v) : LireDaEuro(v); };
  const int n = RigheUsate(righe);
  for (int i = 0; i < n; ++i)
    for (QString* cella : {&righe[i].Entrate, &righe[i].Uscite}) {
      // Blank cells stay blank instead of turning into a written zero.
      if (cella->trimmed().isEmpty()) continue;
      bool errore = false;
      const double v = ConvertiRealeFlag(*cella, CodFormatoImportiPn, errore);
      if (errore) numeroErrato = true;
      *cella = ImportoPn(converti(errore ? 0.0 : v), true);
    }
  entratePrecedenti = converti(entratePrecedenti);
  uscitePrecedenti = converti(uscitePrecedenti);
}

}  // namespace qo
