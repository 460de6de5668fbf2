#include "document_lines/prices/total_assignment.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/prices/row_prices.h"
#include "document_lines/prices/total_adjustment_window.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"

#include <QRandomGenerator>

#include <cmath>

namespace qo {

namespace {

platform::Griglia& G() {
  return GrigliaDettaglio();
}

// The difference counts as reached within the precision the amounts show.
bool Raggiunto(const AssegnazioneTotale& stato) {
  return std::abs(stato.differenza) <= TolleranzaPerCodice(FormatoImporto());
}

// The grid stored and the totals computed again: what is still missing to the target.
void MisuraDifferenza(AssegnazioneTotale& stato) {
  SalvaGrigliaInRighe(false);
  CalcolaTotaliDocumento();
  stato.differenza = stato.obiettivo - TestataDocAttiva.REC.TOT_FATTURA;
}

double ImportoRiga(int riga, bool& errore) {
  return ConvertiRealeFlag(G().Cella(ColImporto(), riga), FormatoImporto(), errore);
}

void ScriviImportoRiga(int riga, double importo) {
  G().ImpostaCella(ColImporto(), riga, FormattaNumero(FormatoImporto(), true, importo));
}

}  // namespace

bool RigaAdeguabile(int riga) {
  const platform::Griglia& g = G();
  if (riga < 1 || riga >= g.rowCount()) return false;
  const QString quantita = g.Cella(ColQuantita(), riga);
  if (quantita.trimmed().isEmpty()) return false;
  const QString sconto = g.Cella(ColSconto(), riga);
  double primo = 0.0;
  int secondo = 0;
  int terzo = 0;
  if (!sconto.trimmed().isEmpty()) {
    LeggiScontiComposti(sconto, QString(), primo, secondo, terzo);
    if (primo >= 100.0) return false;
  }
  return !RigaOmaggioTesto(g.Cella(ColDescrizione(), riga), FormattaNumero(CodFormatoPerc, false, primo),
                           quantita, g.Cella(ColPrezzo(), riga));
}

void AdeguaRigaTotale(int riga, int tentativi, AssegnazioneTotale& stato) {
  if (!RigaAdeguabile(riga)) return;
  for (int i = 0; i < tentativi && !Raggiunto(stato); ++i) {
    ScriviImportoRiga(riga, ImportoRiga(riga, stato.errore) + stato.differenza);
    ApplicaImportoRiga(riga);
    MisuraDifferenza(stato);
  }
}

void AssegnaTotaleDocumento() {
  if (!DocModificabileOk) return;
  TFormMfat3& f = FinestraDettaglio();
  RicalcolaImportiRighe();
  const int righe = RigheUsateDettaglio();
  if (righe < 1) return;
  CentesimoIvaAssegnato = false;
  AssegnazioneTotale stato;
  SalvaGrigliaInRighe(false);
  CalcolaTotaliDocumento();
  stato.obiettivo = TestataDocAttiva.REC.TOT_FATTURA;
  const int attuale = std::max(1, f.JvSg->currentRow());
  bool soloRiga = false;
  bool prezzo = false;
  bool interi = false;
  const bool centesimo = f.LeggiDatiTestata().centesimo;
  if (!AdeguaTotaleDocumento(QStringLiteral("Assegna Totale Documento"),
                             QStringLiteral("Totale Documento"), stato.obiettivo, soloRiga, prezzo,
                             interi, RigaAdeguabile(attuale), righe > 1, centesimo))
    return;
  stato.differenza = stato.obiettivo - TestataDocAttiva.REC.TOT_FATTURA;
  if (Raggiunto(stato)) return;

  // The rows change through the amount conversion, with the totals of the printout.
  const int modoPrima = ModoImporto();
  const bool totaleStampaPrima = f.LeggiOpzioniDettaglio().totaleStampa;
  f.ImpostaTotaleStampa(true);
  ImpostaModoImporto(prezzo ? 2 : (interi ? 1 : 3));
  SegnaDettaglioModificato(true);

  int scelta = attuale;
  if (!soloRiga) {
    // The row with the highest price absorbs the rest; every eligible row first takes its share.
    scelta = 1;
    double massimo = 0.0;
    const double totale = TestataDocAttiva.REC.TOT_FATTURA;
    for (int r = 1; r <= righe; ++r) {
      if (!RigaAdeguabile(r)) continue;
      const double p =
          ConvertiRealeFlag(G().Cella(ColPrezzo(), r), FormatoPrezzo(TipoDocAttivo), stato.errore);
      if (p > 0.0 && p > massimo) {
        massimo = p;
        scelta = r;
      }
      const double importo = ImportoRiga(r, stato.errore);
      ScriviImportoRiga(r, importo + DividiReale(importo, totale) * stato.differenza);
      ApplicaImportoRiga(r);
    }
    MisuraDifferenza(stato);
  }
  int ultima = scelta;
  AdeguaRigaTotale(scelta, 9, stato);
  if (!soloRiga && !Raggiunto(stato) && righe > 1) {
    const int prove = LimitaValore(righe, 3, 15);
    for (int i = 0; i < prove && !Raggiunto(stato); ++i) {
      int r = QRandomGenerator::global()->bounded(righe);
      if (r == 0) r = 1;
      ultima = r;
      AdeguaRigaTotale(r, 3, stato);
    }
  }
  if (centesimo && !Raggiunto(stato)) {
    CentesimoIvaAssegnato = true;
    MisuraDifferenza(stato);
    AdeguaRigaTotale(ultima, 3, stato);
    if (!Raggiunto(stato)) CentesimoIvaAssegnato = false;
  }

  ImpostaModoImporto(modoPrima);
  f.ImpostaTotaleStampa(totaleStampaPrima);
  AggiornaPannelloDettaglio(true);
  SegnalaDatiErrati(stato.errore, QString());
}

}  // namespace qo
