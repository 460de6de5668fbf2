/*
 * Turns a document's rows into the text grid of a cost analysis, and can write the prices of an
 * article price list into such rows. The analysis makes one pass over the rows, takes VAT out
 * where the options say it is included, and adds or merges a grid row while it sums plain doubles
 * for the closing totals and averages. Cells are addressed by column number, so headings, row
 * cells and totals must keep the same order.
 */
#include "document_lines/analysis/document_analysis.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "registry/archive/archive_context.h"

namespace qo {

namespace {

QString Numero(int formato, double valore) {
  return FormattaNumero(formato, true, valore);
}

// A percentage of the averages row: written with "%" and empty when zero.
QString Percentuale(double valore) {
  QString testo;
  PercentualeTesto(true, testo, 100.0, valore);
  return testo;
}

double Dividi(double a, double b) {
  return b != 0.0 ? a / b : 0.0;
}

// The mark-up of a net price over a cost: price / cost as a change in per cent; 0 without
// a cost, and 0 (not −100) when the ratio itself is 0.
double Ricarico(double prezzo, double costo) {
  const double r = Dividi(prezzo, costo);
  return r != 0.0 ? r * 100.0 - 100.0 : 0.0;
}

}  // namespace

QStringList IntestazioniAnalisi(bool vendita) {
  return {QStringLiteral("Codice"),
          QStringLiteral("Descrizione"),
          QStringLiteral("UM"),
          QStringLiteral("Q.tà"),
          QStringLiteral("Sc.%"),
          vendita ? QStringLiteral("Prezzo") : QStringLiteral("Costo"),
          QStringLiteral("Importo"),
          QStringLiteral("Costo Ult."),
          QStringLiteral("Costo Tot."),
          vendita ? QStringLiteral("Utile") : QStringLiteral("Aumento"),
          vendita ? QStringLiteral("Ricarico %") : QStringLiteral(" in %"),
          vendita ? QStringLiteral("Margine %") : QStringLiteral(" in %")};
}

std::vector<QStringList> CalcolaAnalisiDocumento(const RigheDocumento& righe,
                                                 const OpzioniAnalisi& opzioni) {
  // On a purchase document the row's price is itself a cost, so it follows the VAT setting of the
  // costs.
  const bool ivaCompresa = opzioni.vendita ? opzioni.prezziIvaCompresa : opzioni.costiIvaCompresa;
  std::vector<QStringList> griglia;
  double lordo = 0.0, importi = 0.0, costi = 0.0, utili = 0.0, quantita = 0.0;
  for (const ARTC& riga : righe) {
    const Rec_DettFatt2v& r = riga.REC;
    const double p = ScorporaPerc(ivaCompresa, r.IVA3, r.PRZ);
    const double c = ScorporaPerc(opzioni.costiIvaCompresa, r.IVA3, r.CstUlt);
    const double fattore = FattoreSconti(r.SC1, r.SC2, r.SC_3);
    // The amount as the row's own computation gives it, on a copy: the document's rows keep
    // their stored amounts.
    const double importo = ScorporaPerc(ivaCompresa, r.IVA3, r.QTA1 * r.PRZ * fattore);
    // Leaving here, before the sums, keeps a skipped row's quantity and cost out of the totals and
    // averages too.
    if (!opzioni.importiZero && !DiversoDaZero(importo)) continue;
    const double costoTotale = c * r.QTA1;
    const double utile = importo - costoTotale;
    lordo += r.QTA1 * p;
    importi += importo;
    costi += costoTotale;
    utili += utile;
    quantita += r.QTA1;

    // The pointer goes into griglia and is used before anything is appended, since push_back could
    // move the rows.
    QStringList* esistente = nullptr;
    if (opzioni.raggruppa)
      for (QStringList& g : griglia)
        if (g[0] == r.CodArt) {
          esistente = &g;
          break;
        }
    if (esistente != nullptr) {
      QStringList& g = *esistente;
      g[3] = SommaTestoNumerico(g[3], CodFormatoQuantita, r.QTA1);
      g[6] = SommaTestoNumerico(g[6], CodFormatoImporti, importo);
      g[8] = SommaTestoNumerico(g[8], CodFormatoImporti, costoTotale);
      g[9] = SommaTestoNumerico(g[9], CodFormatoImporti, utile);
      // The merged price is amount over quantity, so it now has the discounts in it: 2 pieces at
      // 10 less 50% and 2 at a full 10 give 30 / 4 = 7.5. Discount, mark-up and margin described
      // the first row alone and are blanked.
      g[5] = DividiTestiNumerici(g[6], g[3], CodFormatoPrezzi);
      g[7] = DividiTestiNumerici(g[8], g[3], CodFormatoCosti);
      g[4].clear();
      g[10].clear();
      g[11].clear();
      continue;
    }
    // The price cell is before discounts, but the mark-up uses the discounted price: price 10,
    // factor 0.9 and cost 6 give 9 / 6, a mark-up of 50%, and a margin of 3 / 9, about 33.3%.
    griglia.push_back({r.CodArt, r.DSCR, r.UM3, Numero(CodFormatoQuantita, r.QTA1),
                       TestoSconti(r.SC1, r.SC2, r.SC_3), Numero(CodFormatoPrezzi, p),
                       Numero(CodFormatoImporti, importo), Numero(CodFormatoCosti, c),
                       Numero(CodFormatoImporti, costoTotale), Numero(CodFormatoImporti, utile),
                       Numero(CodFormatoPercMeno, Ricarico(p * fattore, c)),
                       Numero(CodFormatoPercMeno, Dividi(utile * 100.0, importo))});
  }
  if (opzioni.totali) {
    griglia.push_back(QStringList(ColonneAnalisi, QString()));
    QStringList totali(ColonneAnalisi, QString());
    totali[1] = QStringLiteral("Totali");
    totali[3] = Numero(CodFormatoQuantita, quantita);
    totali[6] = Numero(CodFormatoImporti, importi);
    totali[8] = Numero(CodFormatoImporti, costi);
    totali[9] = Numero(CodFormatoImporti, utili);
    griglia.push_back(totali);
    QStringList medi(ColonneAnalisi, QString());
    medi[1] = QStringLiteral("Valori Medi");
    // Worked out from the sums, so large rows weigh more: 200 before discounts and 180 after give
    // 10%.
    medi[4] = Percentuale(Dividi((lordo - importi) * 100.0, lordo));
    medi[5] = Numero(CodFormatoPrezzi, Dividi(lordo, quantita));
    medi[6] = Numero(CodFormatoImporti, Dividi(importi, quantita));
    medi[7] = Numero(CodFormatoCosti, Dividi(costi, quantita));
    medi[10] = Percentuale(Ricarico(importi, costi));
    medi[11] = Percentuale(Dividi(utili * 100.0, importi));
    griglia.push_back(medi);
  }
  return griglia;
}

int ApplicaListinoAnalisi(RigheDocumento& righe, int listino) {
  if (listino < 1 || listino > 5) return 0;
  int cambiate = 0;
  for (ARTC& riga : righe) {
    if (riga.REC.CodArt.trimmed().isEmpty()) continue;
    const ELEM* articolo = ArticoloDellaRiga(&riga);
    if (articolo == nullptr) continue;
    double prezzo = 0.0;
    // List 1 is article field 6 and list 5 is field 10.
    if (!ValoreCampoElementoNum(ArchivioArticoli, articolo, 5 + listino, prezzo)) prezzo = 0.0;
    if (prezzo != riga.REC.PRZ) ++cambiate;
    riga.REC.PRZ = prezzo;
    // The row's stored amount depends on the price, so it has to be computed again after the price
    // is set.
    CalcolaImportoRiga(riga);
  }
  return cambiate;
}

}  // namespace qo
