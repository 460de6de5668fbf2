/*
 * Serves the document editor with a search for price placeholders, a lookup of a party's price
 * type and the merging of document rows. RaggruppaRighe does most of the work: it compares each
 * row with those after it, folds matches into the earlier row, removes rows left empty and, when
 * asked, rebuilds the list in two groups. It changes the caller's list in place, so pointers to
 * rows held from before may no longer be valid.
 */
#include "warehouse/document_stock_services.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "warehouse/pricelists/category_price_lists.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include <array>

namespace qo {

bool CercaSegnaposti(const QString& testo) {
  static const char* const segnaposti[] = {"$NC", "$SC", "$PR", "$PC", "$IM", "$IV",
                                           "$CS", "$CM", "$CA", "$CB", "$CC", "$QT"};
  const QString t = testo.trimmed();
  for (const char* s : segnaposti)
    if (t.contains(QLatin1String(s))) return true;
  // The twelve column placeholders come from SegnapostoColonnaPrezzo. Like those above they match
  // anywhere in the text, not only as a whole word.
  for (int n = 1; n <= 12; ++n)
    if (t.contains(SegnapostoColonnaPrezzo(n))) return true;
  return false;
}

int ListinoTipoPersonale(int codiceIntestatario, int indice) {
  return LeggiListinoCategoria(codiceIntestatario, indice);
}

namespace {

bool StessiTermini(const Rec_DettFatt2v& a, const Rec_DettFatt2v& b) {
  return a.SC1 == b.SC1 && a.SC2 == b.SC2 && a.SC_3 == b.SC_3 && a.IVA3 == b.IVA3;
}

// With prefisso 3, "ABC01" and "ABC99" count as the same code; with 0 or 35 the whole codes are
// compared.
bool StessoCodice(const QString& a, const QString& b, int prefisso) {
  if (prefisso >= 1 && prefisso <= 34) return a.left(prefisso) == b.left(prefisso);
  return a == b;
}

}  // namespace

bool RaggruppaRighe(RigheDocumento& righe, bool tieniPrezzi, bool confrontaDescrizioni, int ordine,
                    int prefisso) {
  // The average price is worked out from the row amounts, so these must be up to date before the
  // first merge.
  if (!tieniPrezzi)
    for (ARTC& r : righe) CalcolaImportoRiga(r);
  bool unite = false;
  ARTC* riga = righe.Testa;
  while (riga != nullptr) {
    Rec_DettFatt2v& R = riga->REC;
    riga->ArtcRaggrOk = false;
    if (!R.CodArt.isEmpty() && (RaggruppaQtaZeroOk || R.QTA1 != 0.0 || R.Ncolli != 0.0)) {
      ARTC* x = riga->Pasucc;
      while (x != nullptr) {
        // Taken before the merge, because EliminaRiga removes x from the list.
        ARTC* dopo = x->Pasucc;
        const Rec_DettFatt2v& X = x->REC;
        const bool stessoPrezzo =
            R.PRZ == X.PRZ && StessiTermini(R, X) && RigaOmaggio(riga) == RigaOmaggio(x);
        bool corrisponde = StessoCodice(R.CodArt, X.CodArt, prefisso);
        if (corrisponde && tieniPrezzi)
          corrisponde = stessoPrezzo || (X.QTA1 == 0.0 && X.Ncolli == 0.0);
        if (corrisponde && confrontaDescrizioni) corrisponde = R.DSCR == X.DSCR;
        if (corrisponde) {
          riga->ArtcRaggrOk = true;
          R.QTA1 += X.QTA1;
          R.Ncolli += X.Ncolli;
          if (QtaConsegnata == 2)
            R.ColAgg2[7] = SommaTestiNumerici(R.ColAgg2[7], X.ColAgg2[7], CodFormatoQuantita);
          if (!tieniPrezzi && !stessoPrezzo) {
            // With different terms the discounts are cleared and the average becomes a net price,
            // since the divisor below then holds no discount of either row.
            if (!StessiTermini(R, X)) {
              R.SC1 = 0.0;
              R.SC2 = 0;
              R.SC_3 = 0;
            }
            // R.QTA1 is already the sum. Without discounts, 2 pieces at 10 and 3 at 20 give (20 +
            // 60) / 5 = 16. A zero divisor gives price 0 instead of a division by zero.
            const double divisore = FattoreSconti(R.SC1, R.SC2, R.SC_3) * R.QTA1;
            R.PRZ = divisore != 0.0 ? (riga->Importo3 + x->Importo3) / divisore : 0.0;
          } else {
            R.PRZ = X.PRZ;
          }
          // Refreshes Importo3 of the merged row, which the next match adds to its own.
          if (!tieniPrezzi) CalcolaImportoRiga(*riga);
          EliminaRiga(righe, x);
          unite = true;
        }
        x = dopo;
      }
    }
    // Read after the merging, which may have removed the old successor, and before riga itself may
    // be removed.
    ARTC* successiva = riga->Pasucc;
    const bool vuota = R.QTA1 == 0.0 && R.Ncolli == 0.0;
    const bool senzaCodice = R.CodArt.trimmed().isEmpty();
    if (vuota && ((senzaCodice && (ordine == 1 || R.DSCR.trimmed().isEmpty())) ||
                  (!senzaCodice && !RaggruppaQtaZeroOk)))
      EliminaRiga(righe, riga);
    riga = successiva;
  }
  if (ordine == 2 || ordine == 3) {
    // Two groups, each in its order: rows without code first (2) or last (3); rows with a
    // blank description are dropped.
    RigheDocumento senza, con;
    // Each detached row belongs to this loop, which deletes it or hands it to one of the two
    // groups; the groups are then emptied back into righe, so relative order within a group is
    // kept.
    while (ARTC* r = righe.StaccaTesta()) {
      if (r->REC.DSCR.trimmed().isEmpty()) {
        delete r;
        continue;
      }
      (r->REC.CodArt.trimmed().isEmpty() ? senza : con).AccodaNodo(r);
    }
    for (RigheDocumento* gruppo : ordine == 2 ? std::array{&senza, &con} : std::array{&con, &senza})
      while (ARTC* r = gruppo->StaccaTesta()) righe.AccodaNodo(r);
  }
  return unite;
}

}  // namespace qo
