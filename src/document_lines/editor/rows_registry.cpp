#include "document_lines/editor/rows_registry.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/registry_update_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/row_column_labels.h"
#include "registry/values/article_prices.h"
#include "registry/values/preset_values.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor_window.h"

#include <QFontMetrics>

#include <map>

namespace qo {

bool ArticoliNuoviPresenti = false;
QString SceltaAggiornaDettaglio;

void AzzeraStatoRigheAnagrafica() {
  ArticoliNuoviPresenti = false;
  SceltaAggiornaDettaglio.clear();
}

namespace {

constexpr const char* SegnoNuovo = "New";

platform::Griglia& G() {
  return GrigliaDettaglio();
}

// The end of a bulk change of quantities: errors, the changed state, the count told.
void ConcludiQuantita(bool errore, int contati) {
  SegnalaDatiErrati(errore, QStringLiteral("Quantità"));
  if (contati > 0) {
    SegnaDettaglioModificato(true);
    AggiornaPannelloDettaglio(true);
  }
  MsgProdottiModificati(contati);
}

}  // namespace

int CampoListinoArticolo() {
  if (TipoScontoDettaglio == 3) return 6;
  const int listino = TestataDocAttiva.REC.Listino;
  if (listino >= 2 && listino <= 5) return listino + 5;
  if (listino == 7) return 28;
  return 6;
}

void SegnaArticoliNuovi(bool automatico, bool crea) {
  platform::Griglia& g = G();
  ImpostaRiportaCodice();
  ArticoliNuoviPresenti = false;
  int contati = 0;
  const int righe = RigheUsateDettaglio();
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    const ELEM* articolo = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 6);
    const bool nuovo = (!codice.isEmpty() && articolo == nullptr) ||
                       (ArticoliNuoviSenzaCodice && codice.isEmpty() &&
                        !g.Cella(ColDescrizione(), r).trimmed().isEmpty() &&
                        !g.Cella(ColQuantita(), r).trimmed().isEmpty());
    if (nuovo) {
      g.ImpostaCella(0, r, QLatin1String(SegnoNuovo));
      ArticoliNuoviPresenti = true;
      ++contati;
      continue;
    }
    g.ImpostaCella(0, r, QString::number(r));
    // On purchases a code typed otherwise takes the article's own writing.
    if (DocDiAcquisto() && DocModificabileOk && !crea && articolo != nullptr) {
      const QString proprio = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 1).trimmed();
      if (!proprio.isEmpty() && proprio != codice) {
        g.ImpostaCella(ColCodice(), r, proprio);
        SegnaDettaglioModificato(true);
      }
    }
  }
  if (contati > 0 && !crea) {
    g.viewport()->update();
    const int larghezza = g.fontMetrics().horizontalAdvance(QLatin1String(SegnoNuovo)) + 15;
    g.ImpostaLarghezzaColonna(0, std::min(300, std::max(g.LarghezzaColonna(0), larghezza)));
  }
  if (crea && contati > 0 &&
      ConfermaTradotto(QStringLiteral("Confermi la creazione di ") + QString::number(contati) +
                       QStringLiteral(" art."))) {
    for (int r = 1; r <= righe; ++r) {
      if (g.Cella(0, r) != QLatin1String(SegnoNuovo)) continue;
      g.ImpostaCella(0, r, QString::number(r));
      CreaArticoloDaRiga(r, automatico);
    }
  }
  AggiornaPannelloDettaglio(false);
}

bool CreaArticoloDaRiga(int riga, bool automatico) {
  RecArchivio* a = ArchivioArticoli;
  platform::Griglia& g = G();
  if (a == nullptr || riga < 1 || riga >= g.rowCount()) return false;
  const OpzioniDettaglio o = FinestraDettaglio().LeggiOpzioniDettaglio();
  AzzeraValoriPreimpostati();
  const QString codice = g.Cella(ColCodice(), riga).trimmed();
  if (!codice.isEmpty() && CercaArticolo(codice) &&
      !ConfermaTreParti(QStringLiteral("Codice \""), codice,
                        QStringLiteral("\" esistente. Confermi creazione.")))
    return false;
  if (o.riportaArticolo) AggiungiValoreNonVuoto(codice, 1);
  AggiungiValoreNonVuoto(g.Cella(ColDescrizione(), riga), 3);
  if (o.riportaBarre) AggiungiValoreNonVuoto(codice, 2);
  if (o.riportaFornitore) AggiungiValoreNonVuoto(codice, 14);
  AggiungiValoreNonVuoto(g.Cella(ColSconto(), riga), CampoScontoArticolo());
  AggiungiValoreNonVuoto(g.Cella(ColPrezzo(), riga), DocDiVendita() ? CampoListinoArticolo() : 60);
  AggiungiValoreNonVuoto(g.Cella(ColIva(), riga), 5);
  AggiungiValoreNonVuoto(g.Cella(ColUnita(), riga), 4);
  for (int n = 1; n <= 4; ++n)
    AggiungiValoreNonVuoto(CifreIniziali(g.Cella(ColCategoria(n), riga)), 15 + n);
  AggiungiValoreNonVuoto(TestoCostoRiga(g.Cella(ColCosto(), riga)), 28);
  for (int n = 1; n <= 12; ++n)
    AggiungiValoreNonVuoto(g.Cella(ColonnaAggiuntiva(n), riga), CampoArticoloColonnaAgg(n));
  const ELEM* ultimoPrima = UltimoElemento(a->PE);
  InserisciAnagrafica(a, true, false, nullptr, automatico, false);
  const ELEM* ultimo = UltimoElemento(a->PE);
  return ultimo != nullptr && ultimo != ultimoPrima;
}

void RiepilogaQuantitaCodice(bool segnaModificato) {
  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  const int colonna = ColonnaAggiuntiva(1);
  bool errore = false;
  for (int r = 1; r <= righe; ++r)
    g.ImpostaCella(colonna, r,
                   g.Cella(ColCodice(), r).trimmed().isEmpty() ? QString()
                                                               : g.Cella(ColQuantita(), r));
  // Each code's first row with a quantity collects the quantities of the later ones.
  std::map<QString, int> primaRiga;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty() || g.Cella(colonna, r).trimmed().isEmpty()) continue;
    const auto [posto, nuova] = primaRiga.emplace(codice, r);
    if (nuova) continue;
    const int prima = posto->second;
    const double somma = ConvertiRealeFlag(g.Cella(colonna, prima), CodFormatoQuantita, errore) +
                         ConvertiRealeFlag(g.Cella(colonna, r), CodFormatoQuantita, errore);
    g.ImpostaCella(colonna, prima, FormattaNumero(CodFormatoQuantita, true, somma));
    g.ImpostaCella(colonna, r, QString());
  }
  SegnalaDatiErrati(errore, QString());
  if (segnaModificato) SegnaDettaglioModificato(true);
}

void InvertiSegnoQuantita() {
  if (!DocModificabileOk) return;
  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  int contati = 0;
  for (int r = 1; r <= righe; ++r) {
    const double q = ConvertiRealeFlag(g.Cella(ColQuantita(), r), CodFormatoQuantita, errore);
    if (q == 0.0) continue;
    g.ImpostaCella(ColQuantita(), r,
                   FormattaNumero(CodFormatoQuantita, true,
                                  ArrotondaPerCodice(CodFormatoQuantita, false, -q)));
    errore = RicalcolaRigaSenzaAvviso(r) || errore;
    ++contati;
  }
  ConcludiQuantita(errore, contati);
}

void AggiungiQuantitaArticolo(int segno) {
  if (!DocModificabileOk) return;
  platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  int contati = 0;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty()) continue;
    const ELEM* articolo = CercaArticoloCodice(codice, 1);
    if (articolo == nullptr) continue;
    const double attuale = ConvertiRealeFlag(
        LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 22), CodFormatoQuantita, errore);
    const double q = ConvertiRealeFlag(g.Cella(ColQuantita(), r), CodFormatoQuantita, errore);
    g.ImpostaCella(ColQuantita(), r, FormattaNumero(CodFormatoQuantita, true, q + segno * attuale));
    // The amount follows the new quantity.
    errore = RicalcolaRigaSenzaAvviso(r) || errore;
    ++contati;
  }
  ConcludiQuantita(errore, contati);
}

namespace {

// The items of the update choice, in their order, each followed by "|".
QString VociAggiornaDettaglio() {
  const TFormMfat3& f = FinestraDettaglio();
  QString voci = QStringLiteral(
      "Descrizione|Quantità di default|Prezzo|Sconti|Aliquota IVA|Unità di Misura|");
  for (int n = 1; n <= 4; ++n) voci += f.EtichettaCategoria(n) + QLatin1Char('|');
  voci += QStringLiteral("Costo di Acquisto|");
  for (int n = 1; n <= 12; ++n)
    voci += EtichettaColonnaAgg(QStringLiteral("Colonna aggiuntiva "), n) + QLatin1Char('|');
  return voci;
}

// The grid column of item k (3..23 beyond the description and quantity) and the article field
// it is written into.
struct VoceAggiornamento {
  int colonna = 0;
  int campo = 0;
  bool numerica = false;
};

VoceAggiornamento VoceRegistro(int k) {
  switch (k) {
    case 1: return {ColDescrizione(), 3, false};
    case 2: return {ColQuantita(), 62, true};
    case 3: return {ColPrezzo(), CampoListinoArticolo(), true};
    case 4: return {ColSconto(), CampoScontoArticolo(), false};
    case 5: return {ColIva(), 5, true};
    case 6: return {ColUnita(), 4, false};
    case 7:
    case 8:
    case 9:
    case 10: return {ColCategoria(k - 6), 16 + (k - 7), true};
    case 11: return {ColCosto(), 28, true};
    default: {
      const int n = k - 11;
      return {ColonnaAggiuntiva(n), CampoArticoloColonnaAgg(n), ArrotondaColonna[n] > 0};
    }
  }
}

void RigheDaAnagrafica(const QString& scelta, bool perCodice) {
  platform::Griglia& g = G();
  SegnaDettaglioModificato(true);
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  auto scelto = [&scelta](int k) { return FlagSImpostato(scelta, k - 1); };
  for (int r = 1; r <= righe; ++r) {
    const QString chiave =
        g.Cella(perCodice ? ColCodice() : ColDescrizione(), r).trimmed();
    if (chiave.isEmpty()) continue;
    ELEM* articolo = CercaArticoloCodice(chiave, perCodice ? 6 : 4);
    if (articolo == nullptr) continue;
    ImpostaArticoloAttivo(articolo);
    const QString codice = CampoArticoloAttivo(1);
    g.ImpostaCella(ColCodice(), r, codice);
    if (scelto(1)) g.ImpostaCella(ColDescrizione(), r, CampoArticoloAttivo(3));
    if (scelto(2)) g.ImpostaCella(ColQuantita(), r, QuantitaPredefinitaRiga());
    if (scelto(7))
      g.ImpostaCella(ColCategoria(1), r, CategoriaNumNomeDaTesto(6, CampoArticoloAttivo(16)));
    if (scelto(3)) {
      const QString prezzo = PrezzoArticoloRiga(codice, g.Cella(ColQuantita(), r),
                                                g.Cella(ColCategoria(1), r), true, true);
      g.ImpostaCella(ColPrezzo(), r,
                     FormattaNumero(FormatoPrezzo(TipoDocAttivo), true,
                                    ConvertiReale(prezzo, FormatoPrezzo(TipoDocAttivo))));
    }
    if (scelto(4)) g.ImpostaCella(ColSconto(), r, ScontoArticoloRiga(codice));
    if (scelto(5)) g.ImpostaCella(ColIva(), r, CampoArticoloAttivo(5));
    if (scelto(6)) g.ImpostaCella(ColUnita(), r, UnitaMisuraArticolo());
    const int tipi[] = {0, 0, 3, 4, 5};
    for (int n = 2; n <= 4; ++n)
      if (scelto(6 + n))
        g.ImpostaCella(ColCategoria(n), r,
                       CategoriaNumNomeDaTesto(tipi[n], CampoArticoloAttivo(15 + n)));
    if (scelto(11)) {
      const QString costo = CampoArticoloAttivo(28);
      g.ImpostaCella(ColCosto(), r,
                     TestoCostoRiga(costo.isEmpty() ? QString()
                                                    : FormattaNumero(CodFormatoCosti, true,
                                                                     ConvertiReale(costo, CodFormatoCosti))));
    }
    for (int n = 1; n <= 12; ++n) {
      if (!scelto(11 + n)) continue;
      QString valore = CampoArticoloAttivo(CampoArticoloColonnaAgg(n));
      if (valore.isEmpty()) valore = FormulaColonna[n];
      g.ImpostaCella(ColonnaAggiuntiva(n), r, valore);
    }
    if (!LettereRipetizione.isEmpty()) RipetiRigaPrecedente(LettereRipetizione, r, false);
    LettereRipetizione.clear();
    errore = RicalcolaRigaSenzaAvviso(r) || errore;
  }
  SegnalaDatiErrati(errore, QString());
  DecodificaCampiDettaglio(1);
  AggiornaPannelloDettaglio(true);
}

void AnagraficaDaRighe(const QString& scelta, bool perCodice) {
  RecArchivio* a = ArchivioArticoli;
  platform::Griglia& g = G();
  if (!ApriArchivio(a, false, false)) return;
  ImpostaRiportaCodice();
  const int righe = RigheUsateDettaglio();
  for (int r = 1; r <= righe; ++r) {
    const QString chiave =
        g.Cella(perCodice ? ColCodice() : ColDescrizione(), r).trimmed();
    if (chiave.isEmpty()) continue;
    ELEM* articolo = CercaArticoloCodice(chiave, perCodice ? 6 : 4);
    if (articolo == nullptr) continue;
    QString letto;
    LeggiAnagrafica(a, articolo->NUM_REC, letto);
    REC_254 testo;
    testo.s = letto;
    bool scritto = false;
    for (int k = 1; k <= 23; ++k) {
      if (!FlagSImpostato(scelta, k - 1)) continue;
      const VoceAggiornamento v = VoceRegistro(k);
      QString valore = g.Cella(v.colonna, r);
      if (k == 11) valore = TestoCostoRiga(valore);
      if (k >= 7 && k <= 10) valore = CifreIniziali(valore);
      if (valore.trimmed().isEmpty() || v.campo < 1) continue;
      if (v.numerica && ConvertiReale(valore, CodFormatoQuantita) == 0.0) continue;
      ScriviCampoNum(testo, valore.trimmed(), a, v.campo);
      scritto = true;
    }
    if (scritto && !AggiornaElemento(a, articolo, testo.s)) break;
  }
  ChiudiArchivio(a);
  AggiornaPannelloDettaglio(true);
}

}  // namespace

void AggiornaRigheAnagrafica(bool righeDaAnagrafica, bool automatico) {
  if (ArchivioArticoli == nullptr || ContaRigheDettaglio() < 1) return;
  if (righeDaAnagrafica && !DocModificabileOk) return;
  QString scelta = SceltaAggiornaDettaglio;
  bool perCodice = true;
  if (!AggiornaDettaglioAnagrafica(VociAggiornaDettaglio(), scelta, perCodice, automatico,
                                   righeDaAnagrafica ? 1 : 0))
    return;
  SceltaAggiornaDettaglio = scelta;
  if (righeDaAnagrafica)
    RigheDaAnagrafica(scelta, perCodice);
  else
    AnagraficaDaRighe(scelta, perCodice);
}

int SelezionaArticoliRighe() {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return 0;
  platform::Griglia& g = G();
  ImpostaSelezioneTutti(a->PE, false);
  const int righe = RigheUsateDettaglio();
  int trovati = 0;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty()) continue;
    ELEM* articolo = CercaArticoloCodice(codice, 1);
    if (articolo == nullptr) continue;
    articolo->ValidoSel = true;
    ++trovati;
  }
  a->PElemtr = a->PE;
  return trovati;
}

void ControllaCodiciDuplicati() {
  const platform::Griglia& g = G();
  const int righe = RigheUsateDettaglio();
  bool trovato = false;
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty()) continue;
    QString elenco;
    bool multipli = false;
    if (!ElencaCodiciArticoloUguali(codice, elenco, multipli)) continue;
    trovato = true;
    if (!Conferma(QStringLiteral("Il Codice \"") + codice +
                  QStringLiteral("\" risulta duplicato, continuo?\n") + elenco))
      return;
  }
  if (!trovato) MostraTesto(QStringLiteral("Nessun codice articolo duplicato"));
}

}  // namespace qo
