#include "document_lines/vat/significant_goods.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "registry/tables/grid_helpers.h"

#include <algorithm>

namespace qo {

namespace {

const QString AliquotaAgevolata = QStringLiteral("10");

}  // namespace

QString ImportoInDescrizione(const QString& descrizione, QString& importo) {
  QString testo = descrizione;
  const int inizio = testo.indexOf(QStringLiteral(" {€"));
  if (inizio >= 0) {
    const int fine = testo.indexOf(QLatin1Char('}'), inizio);
    const QString dentro =
        testo.mid(inizio + 3, fine < 0 ? -1 : fine - inizio - 3).trimmed();
    bool errore = false;
    ConvertiRealeFlag(dentro, FormatoImporto(), errore);
    if (!errore && !dentro.isEmpty()) {
      if (importo.trimmed().isEmpty()) importo = dentro;
      testo = testo.left(inizio);
    }
  }
  return testo.trimmed() + QStringLiteral(" {€") + importo + QLatin1Char('}');
}

bool EsistonoRigheIvaAgevolata() {
  const platform::Griglia& g = GrigliaDettaglio();
  for (int riga = 1; riga < g.rowCount(); ++riga)
    if (g.Cella(ColCodice(), riga).trimmed().compare(CodiceRigaIvaAgevolata, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void AggiungiRigaIvaAgevolata(int& riga, const QString& codice, const QString& descrizione,
                              double prezzo, const QString& iva, const QString& quantita) {
  platform::Griglia& g = GrigliaDettaglio();
  ++riga;
  EstendiGrigliaJv(g, riga + 7, riga + 13);
  SvuotaRigaDettaglio(riga);
  g.ImpostaCella(ColCodice(), riga, codice);
  g.ImpostaCella(ColDescrizione(), riga, descrizione);
  g.ImpostaCella(ColQuantita(), riga, quantita);
  g.ImpostaCella(ColPrezzo(), riga, FormattaNumero(FormatoPrezzo(TipoDocAttivo), false, prezzo));
  g.ImpostaCella(ColIva(), riga, iva);
  g.ImpostaCella(ColUnita(), riga, QStringLiteral("N"));
  RicalcolaRiga(riga);
}

void RicalcolaIvaAgevolata() {
  const int modo = QuotaBeniSignificativi;
  if (modo <= 0) return;
  platform::Griglia& g = GrigliaDettaglio();
  const int marca = ColonnaAggiuntiva(5);
  for (int riga = 1; riga < g.rowCount(); ++riga)
    g.ImpostaCella(ColCodice(), riga, g.Cella(ColCodice(), riga).trimmed().toUpper());

  double beni = 0.0;
  double mano = 0.0;
  QString aliquotaOrdinaria;
  bool primoBeni = true;
  for (int riga = 1; riga < g.rowCount(); ++riga) {
    const QString tipo = g.Cella(marca, riga).trimmed().toUpper();
    const bool sonoBeni = tipo == QStringLiteral("BENI");
    if (!sonoBeni && tipo != QStringLiteral("MANO")) continue;
    QString importoTesto = g.Cella(ColImporto(), riga);
    if (modo == 3)
      g.ImpostaCella(ColDescrizione(), riga,
                     ImportoInDescrizione(g.Cella(ColDescrizione(), riga), importoTesto));
    const double importo = ConvertiReale(importoTesto, FormatoImporto());
    if (modo == 2 || modo == 3) {
      g.ImpostaCella(ColPrezzo(), riga, QString());
      g.ImpostaCella(ColImporto(), riga, QString());
    }
    if (sonoBeni) {
      beni += importo;
      if (primoBeni) aliquotaOrdinaria = g.Cella(ColIva(), riga).trimmed();
      primoBeni = false;
    } else {
      mano += importo;
    }
  }
  if (beni <= 0.0 || mano <= 0.0) {
    if (modo == 2 && EsistonoRigheIvaAgevolata())
      ErroreSe(true, QStringLiteral("Per poter ricalcolare l'IVA agevolata bisogna prima "
                                    "valorizzare i \"Beni\" e la \"Manodopera\""));
    else if (beni <= 0.0)
      ErroreSe(true, QStringLiteral("Non vi sono righe valorizzate con \"Beni Significativi\" "
                                    "(BENI sulla quinta colonna aggiuntiva)"));
    else
      ErroreSe(true, QStringLiteral("Non vi sono righe valorizzate con \"Manodopera o Beni NON "
                                    "Significativi\" (MANO sulla quinta colonna aggiuntiva)"));
    return;
  }
  for (int riga = g.rowCount() - 1; riga >= 1; --riga)
    if (g.Cella(ColCodice(), riga) == CodiceRigaIvaAgevolata) SvuotaRigaDettaglio(riga);

  const bool ivaInclusa = PrezziIvaInclusa(TipoDocAttivo);
  const double ordinaria = ConvertiReale(aliquotaOrdinaria, CodFormatoPerc);
  const double ridotta = ConvertiReale(AliquotaAgevolata, CodFormatoPerc);
  beni = ScorporaPerc(ivaInclusa, ordinaria, beni);
  mano = ScorporaPerc(ivaInclusa, ridotta, mano);
  const double quota = std::min(beni, mano);
  int riga = platform::UltimaRigaPiena(g, 1, -1);
  const auto aggiungi = [&](const QString& descrizione, double prezzo, double perc,
                            const QString& iva, const QString& quantita) {
    AggiungiRigaIvaAgevolata(riga, CodiceRigaIvaAgevolata, descrizione,
                             ApplicaPerc(ivaInclusa, perc, prezzo), iva, quantita);
  };
  if (modo == 1) {
    aggiungi(QStringLiteral("Quota beni significativi con IVA agevolata, a detrarre"), quota,
             ordinaria, aliquotaOrdinaria, QStringLiteral("-1"));
    aggiungi(QStringLiteral("Quota beni significativi con IVA agevolata"), quota, ridotta,
             AliquotaAgevolata, QStringLiteral("1"));
  } else {
    if (beni > mano)
      aggiungi(QStringLiteral("Quota beni significativi con IVA ordinaria"), beni - mano,
               ordinaria, aliquotaOrdinaria, QStringLiteral("1"));
    aggiungi(QStringLiteral("Quota beni significativi con IVA agevolata"), quota, ridotta,
             AliquotaAgevolata, QStringLiteral("1"));
    aggiungi(QStringLiteral("Manodopera e beni non significativi"), mano, ridotta,
             AliquotaAgevolata, QStringLiteral("1"));
  }
  SegnaDettaglioModificato(true);
  SegnaArticoliNuovi(false, false);
  AggiornaPannelloDettaglio(true);
}

}  // namespace qo
