#include "document_lines/prices/row_costs.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/prices/row_prices.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/registry_names.h"
#include "registry/values/field_queries.h"

#include <map>
#include <vector>

namespace qo {

namespace {

platform::Griglia& G() {
  return GrigliaDettaglio();
}

// The article's last cost as a cost cell shows it.
QString CostoUltimoRiga(const ELEM* articolo) {
  const QString costo = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 28);
  return TestoCostoRiga(costo.isEmpty() ? QString()
                                        : FormattaNumero(CodFormatoCosti, true,
                                                         ConvertiReale(costo, CodFormatoCosti)));
}

// The cost cell's plain text (a hidden cost is kept scrambled in its cell).
QString CellaCosto(int riga) {
  return TestoCostoRiga(G().Cella(ColCosto(), riga));
}

// The row numbers of a grouping mark "r|k|...|".
std::vector<int> RigheDelGruppo(const QString& segno) {
  std::vector<int> righe;
  for (const QString& parte : segno.split(QLatin1Char('|'), Qt::SkipEmptyParts))
    righe.push_back(parte.toInt());
  return righe;
}

// A registry field written with its own number format (the default when it has none).
void ScriviNumeroCampo(REC_254& testo, int campo, double valore, int predefinito) {
  ScriviCampoNum(testo,
                 FormattaNumero(CodFormatoCampoNumArticoli(campo, predefinito), true, valore),
                 ArchivioArticoli, campo);
}

void CopiaCampo(REC_254& testo, int da, int a) {
  ScriviCampoNum(testo, LeggiCampoNum(ArchivioArticoli, testo, da), ArchivioArticoli, a);
}

}  // namespace

void CompletaCostiRighe(bool azzeraPrima) {
  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  for (int r = 1; r <= righe; ++r) {
    if (azzeraPrima) g.ImpostaCella(ColCosto(), r, QString());
    if (!g.Cella(ColCosto(), r).trimmed().isEmpty()) continue;
    if (DocDiAcquisto()) {
      const double netto =
          FattoreScontoTesto(g.Cella(ColSconto(), r)) *
          ConvertiRealeFlag(g.Cella(ColPrezzo(), r), FormatoPrezzo(TipoDocAttivo), errore);
      const QString costo = FormattaNumero(CodFormatoCosti, true, netto);
      g.ImpostaCella(ColCosto(), r, costo.isEmpty() ? QString() : TestoCostoRiga(costo));
    }
    if (!g.Cella(ColCosto(), r).trimmed().isEmpty()) continue;
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty()) continue;
    if (const ELEM* articolo = CercaArticoloCodice(codice, 1))
      g.ImpostaCella(ColCosto(), r, CostoUltimoRiga(articolo));
  }
  SegnalaDatiErrati(errore, QStringLiteral("Ricalcola Costi"));
}

int DistribuisciCostiCommerciali() {
  if (!CostoCommercialeOk) {
    CompletaCostiRighe(false);
    return 0;
  }
  if (!CampoAttivoValido(ArchivioArticoli, 84)) return 0;
  ChiudiModificaDettaglio();
  CalcolaTotaliDocumentoDettaglio();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const double totale = t.TOT_IMPONIBILE + t.TOT_NON_SOGG;
  if (totale == 0.0) return 0;

  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  const int formato = CodFormatoCampoNumArticoli(84, CodFormatoCosti);
  bool errore = false;
  for (int r = 1; r <= righe; ++r) g.ImpostaCella(ColCosto(), r, QString());

  // Rows of one article are grouped: each of them holds the list of the group's rows.
  double somma = 0.0;
  std::map<QString, std::vector<int>> righeCodice;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (!codice.isEmpty()) righeCodice[codice].push_back(r);
  }
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty()) continue;
    somma += ImportoNettoRiga(r, errore);
    if (!g.Cella(ColCosto(), r).isEmpty()) continue;
    const std::vector<int>& stesse = righeCodice[codice];
    if (stesse.size() < 2) continue;
    QString segno;
    for (const int k : stesse)
      if (k >= r) segno += QString::number(k) + QLatin1Char('|');
    for (const int k : stesse)
      if (k >= r) g.ImpostaCella(ColCosto(), k, segno);
  }
  // Each group takes the average unit amount of its article in the document.
  for (int r = 1; r <= righe; ++r) {
    const QString segno = g.Cella(ColCosto(), r);
    if (!segno.contains(QLatin1Char('|'))) continue;
    const std::vector<int> gruppo = RigheDelGruppo(segno);
    if (gruppo.empty() || gruppo.front() != r) continue;
    double importo = 0.0;
    double quantita = 0.0;
    for (const int k : gruppo) {
      importo += ImportoNettoRiga(k, errore);
      quantita += QuantitaRigaNum(k, errore);
    }
    const double unitario = DividiReale(importo, quantita);
    for (const int k : gruppo)
      g.ImpostaCella(ColCosto(), k,
                     unitario >= 9e-7
                         ? FormattaNumero(formato, true, QuantitaRigaNum(k, errore) * unitario)
                         : QString());
  }
  // The document's charges spread over the rows in proportion to their net amounts.
  int contati = 0;
  const double rapporto = DividiReale(totale, somma);
  for (int r = 1; r <= righe; ++r) {
    if (g.Cella(ColCodice(), r).trimmed().isEmpty()) continue;
    const QString cella = g.Cella(ColCosto(), r);
    const double valore = !cella.trimmed().isEmpty()
                              ? ConvertiRealeFlag(cella, FormatoImporto(), errore)
                              : ImportoNettoRiga(r, errore);
    const double costo = DividiReale(valore * rapporto, QuantitaRigaNum(r, errore));
    const QString testo = FormattaNumero(formato, true, costo);
    g.ImpostaCella(ColCosto(), r, testo.isEmpty() ? QString() : TestoCostoRiga(testo));
    ++contati;
  }
  SegnalaDatiErrati(errore, QStringLiteral("Costo Commerciale"));
  return contati;
}

void RicalcolaCostiRighe() {
  if (!DocModificabileOk) return;
  int contati = 0;
  if (CostoCommercialeOk) {
    contati = DistribuisciCostiCommerciali();
  } else if (DocDiVendita()) {
    platform::Griglia& g = G();
    const int righe = RigheUsateDettaglio();
    for (int r = 1; r <= righe; ++r) {
      const QString codice = g.Cella(ColCodice(), r).trimmed();
      if (codice.isEmpty()) continue;
      const ELEM* articolo = CercaArticoloCodice(codice, 1);
      if (articolo == nullptr) continue;
      g.ImpostaCella(ColCosto(), r, CostoUltimoRiga(articolo));
      ++contati;
    }
  } else {
    CompletaCostiRighe(true);
  }
  if (contati > 0) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(true);
  }
  MsgProdottiModificati(contati);
}

void AggiornaCostiAnagrafica() {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  if (!CampoAttivoValido(a, 28)) {
    AvvisaTreParti(QStringLiteral("Campo "), QStringLiteral("\"Costo Ultimo\""),
                   QStringLiteral(" non definito"));
    return;
  }
  DistribuisciCostiCommerciali();
  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  int contati = 0;
  bool errore = false;
  if (righe > 0) {
    if (!ApriArchivio(a, false, false)) return;
    const Rec_TestFatt2v& t = TestataDocAttiva.REC;
    const int formato28 = CodFormatoCampoNumArticoli(28, CodFormatoCosti);
    const int posizioneData = NumCampoAttivo(a, 24);
    const bool annoCorto = posizioneData > 0 && a->DatiCampi[posizioneData].LunghCampo < 10;
    const QString data = annoCorto ? QString::asprintf("%02d/%02d/%02d", t.DGG, t.DMM, t.DAA % 100)
                                   : QString::asprintf("%02d/%02d/%04d", t.DGG, t.DMM, t.DAA);
    for (int r = 1; r <= righe; ++r) {
      const QString codice = g.Cella(ColCodice(), r).trimmed();
      if (codice.isEmpty()) continue;
      ELEM* articolo = CercaArticoloCodice(codice, 6);
      if (articolo == nullptr) continue;
      double prezzo = ConvertiRealeFlag(g.Cella(ColPrezzo(), r), CodFormatoCosti, errore);
      double costo = ConvertiRealeFlag(CellaCosto(r), CodFormatoCosti, errore);
      double netto = FattoreScontoTesto(g.Cella(ColSconto(), r)) * prezzo;
      QString letto;
      LeggiAnagrafica(a, articolo->NUM_REC, letto);
      REC_254 testo;
      testo.s = letto;
      // Costs in the purchase unit are brought to the stock unit.
      if (CampoAttivoValido(a, 69)) {
        const double conversione = NumeroCampoNum(a, testo, 69);
        if (conversione != 0.0) {
          netto /= conversione;
          prezzo /= conversione;
          costo /= conversione;
        }
      }
      const double ultimo = NumeroCampoNum(a, testo, 28);
      if (std::abs(netto - ultimo) > TolleranzaPerCodice(formato28)) {
        CopiaCampo(testo, 29, 30);
        CopiaCampo(testo, 28, 29);
        CopiaCampo(testo, 25, 26);
        CopiaCampo(testo, 24, 25);
      }
      ScriviNumeroCampo(testo, 28, netto, CodFormatoCosti);
      ScriviNumeroCampo(testo, 60, prezzo, CodFormatoCosti);
      ScriviNumeroCampo(testo, 84, costo, CodFormatoCosti);
      ScriviCampoNum(testo, data, a, 24);
      if (!AggiornaElemento(a, articolo, testo.s)) break;
      ++contati;
    }
    ChiudiArchivio(a);
  }
  SegnalaDatiErrati(errore, QString());
  if (contati > 0) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(TotaliDaAggiornare);
  }
  MsgProdottiModificati(contati);
}

void VerificaAumentoCosti() {
  const double percentuale = PercAumentoCosti;
  const double soglia = percentuale == 0.0 ? 0.1 : percentuale;
  const QString coda = percentuale == 0.0
                           ? QStringLiteral(" pari al ")
                           : QStringLiteral(" maggiore del ") +
                                 FormattaNumero(CodFormatoPerc, false, percentuale).trimmed() +
                                 QStringLiteral("%; precisamente il ");
  bool mostra = true;
  for (ARTC* riga = RigheDocAttivo; riga != nullptr && mostra; riga = riga->Pasucc) {
    const Rec_DettFatt2v& rec = riga->REC;
    const double netto =
        RigaOmaggio(riga) ? 0.0 : FattoreSconti(rec.SC1, rec.SC2, rec.SC_3) * rec.PRZ;
    const ELEM* articolo = ArticoloDellaRiga(riga);
    const double ultimo =
        articolo == nullptr
            ? 0.0
            : ConvertiReale(LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 28),
                            CodFormatoCosti);
    double aumento = 0.0;
    if (!AumentoCostoOltreSoglia(netto, ultimo, 1.0 + soglia / 100.0, aumento)) continue;
    AvvisaDisattivabile(NomeElementoArticoli() + QStringLiteral(" \"") + rec.DSCR.trimmed() +
                            QStringLiteral("\" ha subito un aumento del Costo di Acquisto") + coda +
                            FormattaNumero(CodFormatoPerc, false, aumento).trimmed() +
                            QLatin1Char('%'),
                        mostra);
  }
}

void ControllaAumentoCosti() {
  if (!DocDiAcquisto()) return;
  SalvaGrigliaInRighe(false);
  VerificaAumentoCosti();
  MostraRigheDettaglio(false, false);
}

}  // namespace qo
