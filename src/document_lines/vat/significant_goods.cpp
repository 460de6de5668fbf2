/*
 * Splits the value of significant goods between the ordinary and the reduced VAT rate and writes
 * the result into the document's detail rows. The computation works on rows already read and
 * returns what to change, empty and append, so it never touches the grid itself. The recalculation
 * function then carries that plan out on the open editor, in a fixed order: changes first, then
 * the old generated rows emptied, then the new ones appended.
 */
#include "document_lines/vat/significant_goods.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"

#include <algorithm>

namespace qo {

namespace {

// Kept as text because it goes unchanged into the VAT column of the generated rows; the arithmetic
// converts it first.
const QString AliquotaAgevolata = QStringLiteral("10");

}  // namespace

// importo is both input and output: "Caldaia {€500}" with a blank importo sets it to 500 and
// returns the same text, while an importo of 700 wins and gives "Caldaia {€700}".
QString ImportoInDescrizione(const QString& descrizione, QString& importo) {
  QString testo = descrizione;
  const int inizio = testo.indexOf(QStringLiteral(" {€"));
  if (inizio >= 0) {
    // Without a closing brace, everything after the euro sign is taken as the amount.
    const int fine = testo.indexOf(QLatin1Char('}'), inizio);
    const QString dentro =
        testo.mid(inizio + 3, fine < 0 ? -1 : fine - inizio - 3).trimmed();
    bool errore = false;
    ConvertiRealeFlag(dentro, FormatoImporto(), errore);
    // Braces that do not hold a number are treated as ordinary description text and stay.
    if (!errore && !dentro.isEmpty()) {
      if (importo.trimmed().isEmpty()) importo = dentro;
      testo = testo.left(inizio);
    }
  }
  return testo.trimmed() + QStringLiteral(" {€") + importo + QLatin1Char('}');
}

bool EsistonoRigheIvaAgevolata() {
  // Codes are compared trimmed and without regard to case, since the grid may still hold them as
  // typed.
  for (const LetturaRigaDettaglio& l : LeggiRigheDettaglio())
    if (l.rec.CodArt.trimmed().compare(CodiceRigaIvaAgevolata, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void AggiungiRigaIvaAgevolata(int& riga, const QString& codice, const QString& descrizione,
                              double prezzo, const QString& iva, const QString& quantita) {
  // riga is advanced for the caller too, so successive calls fill successive rows.
  ++riga;
  FinestraDettaglio().EstendiRigheDettaglio(riga + 7, riga + 13);
  SvuotaRigaDettaglio(riga);
  ModificaRigaDettaglio m;
  m.riga = riga;
  m.codice = codice;
  m.descrizione = descrizione;
  m.quantita = quantita;
  m.prezzo = FormattaNumero(FormatoPrezzo(DocumentoAttivo().Tipo), false, prezzo);
  m.iva = iva;
  m.unita = QStringLiteral("N");
  ApplicaModificheDettaglio({m});
  // Only quantity and price were written, so the row is recalculated once both are in the grid.
  RicalcolaRiga(riga);
}

EsitoIvaAgevolata CalcolaIvaAgevolata(const std::vector<LetturaRigaDettaglio>& righe, int modo,
                                      bool ivaInclusa) {
  EsitoIvaAgevolata esito;
  std::vector<QString> codici;
  double beni = 0.0;
  double mano = 0.0;
  QString aliquotaOrdinaria;
  bool primoBeni = true;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const Rec_DettFatt2v& rec = righe[i].rec;
    ModificaRigaDettaglio m;
    // Grid rows count from 1, so righe must start at the first row and have no gaps.
    m.riga = static_cast<int>(i) + 1;
    codici.push_back(rec.CodArt.trimmed().toUpper());
    if (codici.back() != rec.CodArt) m.codice = codici.back();

    const QString tipo = rec.ColAgg2[5].trimmed().toUpper();
    const bool sonoBeni = tipo == QStringLiteral("BENI");
    if (sonoBeni || tipo == QStringLiteral("MANO")) {
      // The amount as the amount column shows it (empty once a mode 2 or 3 emptied the row).
      QString importoTesto = TestoImportoRiga(rec);
      // Must run before the conversion below: on a row emptied by an earlier run it refills
      // importoTesto from the description.
      if (modo == 3) m.descrizione = ImportoInDescrizione(rec.DSCR, importoTesto);
      const double importo = ConvertiReale(importoTesto, FormatoImporto());
      if (modo == 2 || modo == 3) {
        // An empty string here clears the cell, whereas a field left unset is not changed; the
        // amount has already been read above.
        m.prezzo = QString();
        m.importo = QString();
      }
      if (sonoBeni) {
        beni += importo;
        // The first BENI row sets the ordinary rate for all the goods, even if later BENI rows
        // carry another one.
        if (primoBeni) aliquotaOrdinaria = FormattaNumero(CodFormatoIva, false, rec.IVA3).trimmed();
        primoBeni = false;
      } else {
        mano += importo;
      }
    }
    if (m.codice || m.descrizione || m.prezzo) esito.modifiche.push_back(m);
  }
  // Both sums must be positive. When both are missing, the message about the goods is the one
  // given, except in mode 2 with generated rows present.
  if (beni <= 0.0 || mano <= 0.0) {
    const bool generate =
        std::find(codici.begin(), codici.end(), CodiceRigaIvaAgevolata) != codici.end();
    if (modo == 2 && generate)
      esito.errore = QStringLiteral(
          "Per poter ricalcolare l'IVA agevolata bisogna prima "
          "valorizzare i \"Beni\" e la \"Manodopera\"");
    else if (beni <= 0.0)
      esito.errore = QStringLiteral(
          "Non vi sono righe valorizzate con \"Beni Significativi\" "
          "(BENI sulla quinta colonna aggiuntiva)");
    else
      esito.errore = QStringLiteral(
          "Non vi sono righe valorizzate con \"Manodopera o Beni NON "
          "Significativi\" (MANO sulla quinta colonna aggiuntiva)");
    return esito;
  }
  for (std::size_t i = codici.size(); i >= 1; --i)
    if (codici[i - 1] == CodiceRigaIvaAgevolata) esito.svuotare.push_back(static_cast<int>(i));

  const double ordinaria = ConvertiReale(aliquotaOrdinaria, CodFormatoPerc);
  const double ridotta = ConvertiReale(AliquotaAgevolata, CodFormatoPerc);
  // With VAT-inclusive prices the two sums are compared net, each freed of its own rate; aggiungi
  // puts the tax back for the rate of each new row.
  beni = ScorporaPerc(ivaInclusa, ordinaria, beni);
  mano = ScorporaPerc(ivaInclusa, ridotta, mano);
  // Goods of 1000 and labour of 400 give a share of 400; goods of 300 give 300, all of them at the
  // reduced rate.
  const double quota = std::min(beni, mano);
  const auto aggiungi = [&](const QString& descrizione, double prezzo, double perc,
                            const QString& iva, const QString& quantita) {
    esito.nuove.push_back({descrizione, ApplicaPerc(ivaInclusa, perc, prezzo), iva, quantita});
  };
  // The marked rows keep their amounts here, so the two rows cancel out before tax: -400 at the
  // ordinary rate and +400 at the reduced one.
  if (modo == 1) {
    aggiungi(QStringLiteral("Quota beni significativi con IVA agevolata, a detrarre"), quota,
             ordinaria, aliquotaOrdinaria, QStringLiteral("-1"));
    aggiungi(QStringLiteral("Quota beni significativi con IVA agevolata"), quota, ridotta,
             AliquotaAgevolata, QStringLiteral("1"));
  } else {
    // The marked rows were emptied, so these rows must carry the whole value: 1000 and 400 become
    // 600 ordinary, 400 reduced and 400 labour, again 1400. The ordinary row is left out when
    // labour covers the goods.
    if (beni > mano)
      aggiungi(QStringLiteral("Quota beni significativi con IVA ordinaria"), beni - mano,
               ordinaria, aliquotaOrdinaria, QStringLiteral("1"));
    aggiungi(QStringLiteral("Quota beni significativi con IVA agevolata"), quota, ridotta,
             AliquotaAgevolata, QStringLiteral("1"));
    aggiungi(QStringLiteral("Manodopera e beni non significativi"), mano, ridotta,
             AliquotaAgevolata, QStringLiteral("1"));
  }
  return esito;
}

void RicalcolaIvaAgevolata() {
  const int modo = QuotaBeniSignificativi;
  if (modo <= 0) return;
  const EsitoIvaAgevolata esito =
      CalcolaIvaAgevolata(LeggiRigheDettaglio(), modo, PrezziIvaInclusa(DocumentoAttivo().Tipo));
  ApplicaModificheDettaglio(esito.modifiche);
  // On an error the rows generated earlier stay in place, since they are emptied only below.
  if (!esito.errore.isEmpty()) {
    ErroreSe(true, esito.errore);
    return;
  }
  for (const int riga : esito.svuotare) SvuotaRigaDettaglio(riga);
  // Read after the emptying, so that generated rows at the end of the document are reused instead
  // of leaving a gap.
  int riga = FinestraDettaglio().UltimaRigaPienaDettaglio();
  for (const RigaIvaAgevolata& nuova : esito.nuove)
    AggiungiRigaIvaAgevolata(riga, CodiceRigaIvaAgevolata, nuova.descrizione, nuova.prezzo,
                             nuova.iva, nuova.quantita);
  SegnaDettaglioModificato(true);
  SegnaArticoliNuovi(false, false);
  AggiornaPannelloDettaglio(true);
}

}  // namespace qo
