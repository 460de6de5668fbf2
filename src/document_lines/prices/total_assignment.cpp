#include "document_lines/prices/total_assignment.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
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

// The difference counts as reached within the precision the amounts show.
bool Raggiunto(const AssegnazioneTotale& stato) {
  return std::abs(stato.differenza) <= TolleranzaPerCodice(FormatoImporto());
}

// The grid stored and the totals computed again: what is still missing to the target. A number
// that cannot be read is kept to be told once at the end, not at every measure.
void MisuraDifferenza(AssegnazioneTotale& stato) {
  DatiErratiRaccolti raccolti;
  SalvaGrigliaInRighe(false);
  CalcolaTotaliDocumento();
  if (raccolti.errore) {
    stato.errore = true;
    if (!raccolti.testo.isEmpty()) stato.testoErrato = raccolti.testo;
  }
  stato.differenza = stato.obiettivo - TestataDocAttiva.REC.TOT_FATTURA;
}

// The row's amount as its amount column shows it.
double ImportoRiga(int riga) {
  return ImportoRigaMostrato(LeggiRigaDettaglio(riga).rec);
}

// The row given that amount (in the amount format), turned into its discount or price by the
// amount mode, then recomputed. A number that could not be read is kept in the assignment's
// state and told once when the assignment ends, not at every step of it.
void DaiImportoRiga(int riga, double importo, AssegnazioneTotale& stato) {
  if (!DocModificabileOk) return;
  bool errore = false;
  const LetturaRigaDettaglio& l = LeggiRigaDettaglio(riga);
  if (l.erroreImporto) {
    errore = true;
    if (!l.testoErratoImporto.isEmpty()) stato.testoErrato = l.testoErratoImporto;
  }
  const Rec_DettFatt2v rec = l.rec;
  const double letto =
      ConvertiReale(FormattaNumero(FormatoImporto(), true, importo), FormatoImporto());
  ApplicaModificheDettaglio(
      {ImportoApplicato(riga, rec, letto, ModoImporto(), FormatoPrezzo(TipoDocAttivo))});
  TestoNumeroErrato.clear();
  if (RicalcolaRigaSenzaAvviso(riga)) {
    errore = true;
    if (!TestoNumeroErrato.isEmpty()) stato.testoErrato = TestoNumeroErrato;
  }
  TestoNumeroErrato.clear();
  if (errore) stato.errore = true;
  TotaliDaAggiornare = true;
}

}  // namespace

bool RigaAdeguabile(const Rec_DettFatt2v& rec) {
  if (rec.QTA1 == 0.0 || rec.SC1 >= 100.0) return false;
  return !RigaOmaggioTesto(rec.DSCR, FormattaNumero(CodFormatoPerc, false, rec.SC1),
                           FormattaNumero(CodFormatoQuantita, false, rec.QTA1),
                           FormattaNumero(FormatoPrezzo(TipoDocAttivo), false, rec.PRZ));
}

int RigaPrezzoMassimo(const std::vector<LetturaRigaDettaglio>& righe) {
  int scelta = 1;
  double massimo = 0.0;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const Rec_DettFatt2v& rec = righe[i].rec;
    if (!RigaAdeguabile(rec)) continue;
    if (rec.PRZ > 0.0 && rec.PRZ > massimo) {
      massimo = rec.PRZ;
      scelta = static_cast<int>(i) + 1;
    }
  }
  return scelta;
}

double QuotaDifferenza(double importo, double totale, double differenza) {
  return importo + DividiReale(importo, totale) * differenza;
}

bool RigaAdeguabile(int riga) {
  if (riga < 1 || riga > RigheUsateDettaglio()) return false;
  return RigaAdeguabile(LeggiRigaDettaglio(riga).rec);
}

void AdeguaRigaTotale(int riga, int tentativi, AssegnazioneTotale& stato) {
  if (!RigaAdeguabile(riga)) return;
  for (int i = 0; i < tentativi && !Raggiunto(stato); ++i) {
    DaiImportoRiga(riga, ImportoRiga(riga) + stato.differenza, stato);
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
  const int attuale = std::max(1, f.RigaCorrenteDettaglio());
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
    const std::vector<LetturaRigaDettaglio> lette = LeggiRigheDettaglio();
    scelta = RigaPrezzoMassimo(lette);
    const double totale = TestataDocAttiva.REC.TOT_FATTURA;
    for (int r = 1; r <= righe; ++r) {
      if (!RigaAdeguabile(r)) continue;
      DaiImportoRiga(r, QuotaDifferenza(ImportoRiga(r), totale, stato.differenza), stato);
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
  {
    // The panel's totals read the same rows again: what they meet is told with the rest.
    DatiErratiRaccolti raccolti;
    AggiornaPannelloDettaglio(true);
    if (raccolti.errore) {
      stato.errore = true;
      if (!raccolti.testo.isEmpty()) stato.testoErrato = raccolti.testo;
    }
  }
  if (stato.errore) TestoNumeroErrato = stato.testoErrato;
  SegnalaDatiErrati(stato.errore, QString());
}

}  // namespace qo
