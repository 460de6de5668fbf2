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
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstdint>
#include <optional>

namespace qo {

namespace {

// The rows and the document an assignment works on, with what is still missing to the target.
struct AssegnazioneTotale {
  std::vector<RigaDettaglio> righe;
  std::vector<ModificaRigaDettaglio> modifiche;  // per row, every cell written so far
  std::vector<bool> cambiate;                    // per row, not yet carried into doc
  std::vector<int> conCodice;                    // per row, the rows with a code up to it ($PC)
  Documento doc;
  const RichiestaAssegnazione& richiesta;
  const ParametriRicalcolo& parametri;
  double differenza = 0.0;
  bool centesimoIva = false;
  EsitoAssegnazione esito;
};

// The difference counts as reached within the precision the amounts show.
bool Raggiunto(const AssegnazioneTotale& stato) {
  return std::abs(stato.differenza) <= TolleranzaPerCodice(stato.parametri.formatoImporto);
}

// The changed rows carried into the document and its totals computed again, with the lock code
// the header takes from the editor (the cent on the VAT as the assignment left it): what is
// still missing to the target.
void MisuraDifferenza(AssegnazioneTotale& stato) {
  std::size_t i = 0;
  for (ARTC& nodo : stato.doc.Righe) {
    if (i >= stato.righe.size()) break;
    if (stato.cambiate[i]) {
      RinnovaRiga(nodo, stato.righe[i].lettura.rec);
      CalcolaImportoRiga(nodo);
      stato.cambiate[i] = false;
    }
    ++i;
  }
  // As every copy of the grid into the rows does: the internal-note rows go into the header.
  ApplicaRigheNoteInterne(stato.doc);
  Rec_TestFatt2v& t = stato.doc.Testata.REC;
  t.TpBloccaTot = static_cast<std::uint8_t>(TipoBloccoTotali(
      stato.richiesta.bloccaTotali, stato.richiesta.centesimo, stato.centesimoIva));
  CalcolaTotaliDocumento(stato.doc);
  stato.differenza = stato.richiesta.obiettivo - t.TOT_FATTURA;
}

// The row's amount as its amount column shows it.
double ImportoRiga(const AssegnazioneTotale& stato, int riga) {
  return ImportoRigaMostrato(stato.righe[static_cast<std::size_t>(riga - 1)].lettura.rec);
}

// The later change of a row's cells over the earlier ones.
void UnisciModifica(ModificaRigaDettaglio& a, const ModificaRigaDettaglio& b) {
  const auto unisci = [](std::optional<QString>& x, const std::optional<QString>& y) {
    if (y) x = y;
  };
  unisci(a.codice, b.codice);
  unisci(a.descrizione, b.descrizione);
  unisci(a.quantita, b.quantita);
  unisci(a.sconto, b.sconto);
  unisci(a.iva, b.iva);
  unisci(a.unita, b.unita);
  unisci(a.colli, b.colli);
  unisci(a.prezzo, b.prezzo);
  unisci(a.importo, b.importo);
  unisci(a.costo, b.costo);
  for (std::size_t n = 1; n < a.colonne.size(); ++n) unisci(a.colonne[n], b.colonne[n]);
}

// The row given that amount (in the amount format), turned into its discount or price by the
// amount mode and written into its cells, then recomputed and read again as the grid reads the
// cells written; the numbers that could not be read kept to be told at the end.
void DaiImportoRiga(AssegnazioneTotale& stato, int riga, double importo) {
  const ParametriRicalcolo& p = stato.parametri;
  const auto k = static_cast<std::size_t>(riga - 1);
  RigaDettaglio& r = stato.righe[k];
  bool errore = false;
  QString testoErrato;
  if (r.lettura.erroreImporto) {
    errore = true;
    testoErrato = r.lettura.testoErratoImporto;
  }
  const double letto =
      ConvertiReale(FormattaNumero(p.formatoImporto, true, importo), p.formatoImporto);
  const ModificaRigaDettaglio m =
      ImportoApplicato(riga, r.lettura.rec, letto, stato.richiesta.modoImporto, p.formatoPrezzo);
  ApplicaModificaCelle(r.celle, m);
  const QString prima = TestoNumeroErrato;
  TestoNumeroErrato.clear();
  const int conCodice = stato.conCodice[k];
  const RigaRicalcolata x = RicalcolaCelleRiga(
      r.celle, riga, [conCodice] { return conCodice; }, p);
  if (x.errore) {
    errore = true;
    if (!TestoNumeroErrato.isEmpty()) testoErrato = TestoNumeroErrato;
  }
  TestoNumeroErrato = prima;
  LeggiCelleRiga(r.celle, r.lettura);
  UnisciModifica(stato.modifiche[k], m);
  UnisciModifica(stato.modifiche[k], x.modifica);
  stato.cambiate[k] = true;
  EsitoAssegnazione& e = stato.esito;
  if (!e.valoriGrandi && (std::fabs(x.quantita) > 9999999 || std::fabs(x.importo) > 9999999)) {
    e.valoriGrandi = true;
    e.quantitaGrande = x.quantita;
    e.importoGrande = x.importo;
  }
  if (errore) {
    e.errore = true;
    if (!testoErrato.isEmpty()) e.testoErrato = testoErrato;
  }
}

bool RigaAdeguabileIn(const AssegnazioneTotale& stato, int riga) {
  if (riga < 1 || riga > static_cast<int>(stato.righe.size())) return false;
  return RigaAdeguabile(stato.righe[static_cast<std::size_t>(riga - 1)].lettura.rec,
                        stato.doc.Tipo);
}

// Up to tentativi times while a difference remains: the row's amount takes the difference, the
// amount becomes a discount or a price, and the difference is measured again on the totals.
void AdeguaRigaTotale(AssegnazioneTotale& stato, int riga, int tentativi) {
  if (!RigaAdeguabileIn(stato, riga)) return;
  for (int i = 0; i < tentativi && !Raggiunto(stato); ++i) {
    DaiImportoRiga(stato, riga, ImportoRiga(stato, riga) + stato.differenza);
    MisuraDifferenza(stato);
  }
}

}  // namespace

bool RigaAdeguabile(const Rec_DettFatt2v& rec, int tipoDoc) {
  if (rec.QTA1 == 0.0 || rec.SC1 >= 100.0) return false;
  return !RigaOmaggioTesto(rec.DSCR, FormattaNumero(CodFormatoPerc, false, rec.SC1),
                           FormattaNumero(CodFormatoQuantita, false, rec.QTA1),
                           FormattaNumero(FormatoPrezzo(tipoDoc), false, rec.PRZ));
}

int RigaPrezzoMassimo(const std::vector<LetturaRigaDettaglio>& righe, int tipoDoc) {
  int scelta = 1;
  double massimo = 0.0;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const Rec_DettFatt2v& rec = righe[i].rec;
    if (!RigaAdeguabile(rec, tipoDoc)) continue;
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
  return RigaAdeguabile(LeggiRigaDettaglio(riga).rec, DocumentoAttivo().Tipo);
}

EsitoAssegnazione AssegnaTotaleRighe(std::vector<RigaDettaglio> righe, Documento doc,
                                     const RichiestaAssegnazione& richiesta,
                                     const ParametriRicalcolo& parametri, QRandomGenerator& caso) {
  const std::size_t n = righe.size();
  AssegnazioneTotale stato{std::move(righe), {}, {}, {}, std::move(doc), richiesta, parametri};
  stato.modifiche.resize(n);
  stato.cambiate.assign(n, false);
  stato.conCodice.resize(n);
  int conCodice = 0;
  for (std::size_t i = 0; i < n; ++i) {
    stato.modifiche[i].riga = static_cast<int>(i) + 1;
    if (!stato.righe[i].celle.codice.trimmed().isEmpty()) ++conCodice;
    stato.conCodice[i] = conCodice;
  }
  const int righeUsate = static_cast<int>(n);
  MisuraDifferenza(stato);
  if (righeUsate >= 1 && !Raggiunto(stato)) {
    int scelta = std::max(1, richiesta.attuale);
    if (!richiesta.soloRiga) {
      // The row with the highest price absorbs the rest; every eligible row first takes its
      // share of the difference measured on the total before any change.
      std::vector<LetturaRigaDettaglio> lette;
      lette.reserve(n);
      for (const RigaDettaglio& r : stato.righe) lette.push_back(r.lettura);
      scelta = RigaPrezzoMassimo(lette, stato.doc.Tipo);
      const double totale = stato.doc.Testata.REC.TOT_FATTURA;
      const double differenza = stato.differenza;
      for (int r = 1; r <= righeUsate; ++r) {
        if (!RigaAdeguabileIn(stato, r)) continue;
        DaiImportoRiga(stato, r, QuotaDifferenza(ImportoRiga(stato, r), totale, differenza));
      }
      MisuraDifferenza(stato);
    }
    int ultima = scelta;
    AdeguaRigaTotale(stato, scelta, 9);
    if (!richiesta.soloRiga && !Raggiunto(stato) && righeUsate > 1) {
      const int prove = LimitaValore(righeUsate, 3, 15);
      for (int i = 0; i < prove && !Raggiunto(stato); ++i) {
        int r = static_cast<int>(caso.bounded(righeUsate));
        if (r == 0) r = 1;
        ultima = r;
        AdeguaRigaTotale(stato, r, 3);
      }
    }
    if (richiesta.centesimo && !Raggiunto(stato)) {
      stato.centesimoIva = true;
      MisuraDifferenza(stato);
      AdeguaRigaTotale(stato, ultima, 3);
      if (!Raggiunto(stato)) stato.centesimoIva = false;
    }
  }
  EsitoAssegnazione esito = std::move(stato.esito);
  esito.righe = std::move(stato.righe);
  for (ModificaRigaDettaglio& m : stato.modifiche)
    if (!(m == ModificaRigaDettaglio{m.riga})) esito.modifiche.push_back(std::move(m));
  esito.centesimoIva = stato.centesimoIva;
  esito.differenza = stato.differenza;
  return esito;
}

void AssegnaTotaleDocumento() {
  if (!DocModificabileOk) return;
  TFormMfat3& f = FinestraDettaglio();
  RicalcolaImportiRighe();
  const int righe = RigheUsateDettaglio();
  if (righe < 1) return;
  CentesimoIvaAssegnato = false;
  SalvaGrigliaInRighe(false);
  CalcolaTotaliDocumento();
  const Documento& doc = DocumentoAttivo();
  RichiestaAssegnazione richiesta;
  richiesta.obiettivo = doc.Testata.REC.TOT_FATTURA;
  richiesta.attuale = std::max(1, f.RigaCorrenteDettaglio());
  bool prezzo = false;
  bool interi = false;
  const DatiTestataDettaglio testata = f.LeggiDatiTestata();
  richiesta.centesimo = testata.centesimo;
  richiesta.bloccaTotali = testata.bloccaTotali;
  if (!AdeguaTotaleDocumento(QStringLiteral("Assegna Totale Documento"),
                             QStringLiteral("Totale Documento"), richiesta.obiettivo,
                             richiesta.soloRiga, prezzo, interi, RigaAdeguabile(richiesta.attuale),
                             righe > 1, richiesta.centesimo))
    return;
  if (std::abs(richiesta.obiettivo - doc.Testata.REC.TOT_FATTURA) <=
      TolleranzaPerCodice(FormatoImporto()))
    return;

  // The rows change through the amount conversion, with the totals of the printout.
  const bool totaleStampaPrima = f.LeggiOpzioniDettaglio().totaleStampa;
  f.ImpostaTotaleStampa(true);
  richiesta.modoImporto = prezzo ? 2 : (interi ? 1 : 3);
  SegnaDettaglioModificato(true);
  const std::vector<LetturaRigaDettaglio> lette = LeggiRigheDettaglio();
  std::vector<RigaDettaglio> celle(lette.size());
  for (std::size_t i = 0; i < lette.size(); ++i) {
    celle[i].celle = f.CelleRiga(static_cast<int>(i) + 1);
    celle[i].lettura = lette[i];
  }
  bool errore = false;
  QString testoErrato;
  {
    // The steps, the rows stored again and the panel's totals read the same cells: an unreadable
    // number they meet is kept and told once, with the assignment's own, at the end.
    DatiErratiRaccolti raccolti;
    const EsitoAssegnazione esito = AssegnaTotaleRighe(
        std::move(celle), doc, richiesta, ParametriRicalcoloAttuali(), *QRandomGenerator::global());
    ApplicaModificheDettaglio(esito.modifiche);
    if (esito.valoriGrandi) ControllaValoriGrandi(esito.quantitaGrande, esito.importoGrande);
    CentesimoIvaAssegnato = esito.centesimoIva;
    TotaliDaAggiornare = true;
    // The rows and the header's totals as the last step left them.
    SalvaGrigliaInRighe(false);
    CalcolaTotaliDocumento();

    f.ImpostaTotaleStampa(totaleStampaPrima);
    AggiornaPannelloDettaglio(true);
    errore = esito.errore || raccolti.errore;
    testoErrato = !raccolti.testo.isEmpty() ? raccolti.testo : esito.testoErrato;
  }
  if (errore) TestoNumeroErrato = testoErrato;
  SegnalaDatiErrati(errore, QString());
}

}  // namespace qo
