/*
 * Works out the agents' commission for the listed documents and writes percentage and amount into
 * the rows it is given. CalcolaColonnaProvvigioni picks a base for a row (taxable amount or
 * weight, optionally cut to the collected part), gets a percentage from the chosen source and
 * multiplies the two. Registry sources go through PercProvvigioneAnagrafica; whatever depends on
 * the document's rows goes through PercProvvigioneRighe, which boils them down to one percentage
 * and may replace the base. Missing choices stop the run before a row is touched, while later
 * problems are collected and the run goes on.
 */
#include "document_summaries/summary_commissions.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <cmath>
#include <optional>

namespace qo {

namespace {

// Registry fields of the commission percentages (articles: agent, sub-agent, minimum price;
// customers and suppliers: agent, sub-agent) and of an agent's code.
constexpr int kCampoArticoloAgente = 43;
constexpr int kCampoArticoloSubAgente = 44;
constexpr int kCampoArticoloPrezzoMinimo = 80;
constexpr int kCampoClienteAgente = 38;
constexpr int kCampoClienteSubAgente = 39;
constexpr int kCampoFornitoreAgente = 44;
constexpr int kCampoFornitoreSubAgente = 45;
constexpr int kCampoCodiceAgente = 8;

// Decides the registry of the counterpart: types 1 to 4 look among the customers, the others among
// the suppliers.
bool DocumentoDiVendita(int tipo) {
  return tipo >= 1 && tipo <= 4;
}

// Reads the document from the store again. A row without number or year, a document not found and
// one the user may not access give the same empty result, which the callers treat as 0.
std::optional<Documento> DocumentoRiga(int tipo, const RigaRiepilogo& r) {
  if (r.Numero <= 0 || r.Anno <= 0) return std::nullopt;
  std::optional<Documento> doc = LeggiDocumento(tipo, r.Anno, r.Bollettario, r.Numero);
  if (!doc || !AccessoDocumento(doc->Testata.REC)) return std::nullopt;
  return doc;
}

// A number of a registry field read with a format code; errore when the text is not a number.
double CampoNumero(const RecArchivio* archivio, const ELEM* e, int campo, int codice,
                   bool& errore) {
  const QString testo = LeggiCampoElementoNumPulito(archivio, e, campo);
  if (testo.isEmpty()) return 0;
  return ConvertiRealeFlag(testo, codice, errore);
}

// The number a header's additional answer holds (0 when blank).
double NumeroRisposta(const Rec_TestFatt2v& t, int campo, int codice, bool& errore) {
  // The answers are numbered from 1, so the "none chosen" value 0 ends here and reads as 0 instead
  // of indexing the array.
  if (campo < 1 || campo > NumDomandeDoc) return 0;
  const QString testo = t.RISPOSTE3[static_cast<std::size_t>(campo)].trimmed();
  if (testo.isEmpty()) return 0;
  return ConvertiRealeFlag(testo, codice, errore);
}

}  // namespace

// A document that cannot be read gives 0 with errore left empty; a missing registry entry gives 0
// with a message. The caller tells the two apart by errore alone.
double PercProvvigioneAnagrafica(int tipo, const RigaRiepilogo& r, bool agenti, bool subAgente,
                                 QString& errore) {
  const std::optional<Documento> doc = DocumentoRiga(tipo, r);
  if (!doc) return 0;
  const Rec_TestFatt2v& t = doc->Testata.REC;
  const bool vendita = DocumentoDiVendita(tipo);
  RecArchivio* archivio = nullptr;
  ELEM* e = nullptr;
  if (agenti) {
    archivio = ArchivioStandard(AClienti7);
    const QString risposta = t.RISPOSTE3[subAgente ? 5 : 4].trimmed();
    // Only the first word of the header answer is the code: "A7 Nord" is looked up as "A7".
    const QString codice = risposta.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (archivio != nullptr && !codice.isEmpty())
      e = CercaElementoCampo(archivio, codice, kCampoCodiceAgente);
    // A blank answer or an unavailable registry ends here too; with a blank answer the message
    // shows empty brackets.
    if (e == nullptr) {
      errore = QStringLiteral("Codice ") +
               (subAgente ? QStringLiteral("Sub-Agente") : QStringLiteral("Agente")) +
               QStringLiteral(" [") + codice + QStringLiteral("]") +
               QStringLiteral(" non trovato");
      return 0;
    }
  } else {
    archivio = ArchivioStandard(vendita ? AClienti7 : AFornitori7);
    if (archivio != nullptr && t.NOMECLIFATT > 0) e = CercaElementoCodice(archivio->PE, t.NOMECLIFATT);
    if (e == nullptr) {
      errore = u'"' + NomeIntestatarioDoc(t) + QStringLiteral("\" non trovato");
      return 0;
    }
  }
  // An agent is an entry of the customers' registry: its percentages are the customers' fields.
  const bool campiClienti = agenti || vendita;
  const int campo = campiClienti ? (subAgente ? kCampoClienteSubAgente : kCampoClienteAgente)
                                 : (subAgente ? kCampoFornitoreSubAgente : kCampoFornitoreAgente);
  bool errato = false;
  const double p = CampoNumero(archivio, e, campo, CodFormatoPerc, errato);
  // A percentage that is not a number counts as 0 and leaves no message.
  return errato ? 0 : p;
}

// Adds up the rows' amounts and commissions, then expresses the commission as a percentage of the
// reference amount. Rows of 100 at 10% and 300 at 2% give a commission of 16; on a reference of
// 400 that is 4%.
double PercProvvigioneRighe(int tipo, const RigaRiepilogo& r, const OpzioniProvvigioni& o,
                            double& base, double percentuale, bool& datiErrati) {
  const std::optional<Documento> doc = DocumentoRiga(tipo, r);
  if (!doc) return 0;
  const Rec_TestFatt2v& t = doc->Testata.REC;
  const bool ivaInclusa = PrezziIvaInclusa(tipo);
  RecArchivio* articoli = ArchivioStandard(AArticoli78);
  double somma = 0, provvigione = 0;
  for (const ARTC& riga : doc->Righe) {
    if (RigaOmaggio(&riga)) continue;
    const Rec_DettFatt2v& d = riga.REC;
    // The three discounts are applied one after the other: 10% and 5% on 2 pieces at 100 give 0.9
    // * 0.95 * 200 = 171.
    double importo = (1 - d.SC1 / 100.0) * (1 - d.SC2 / 100.0) * (1 - d.SC_3 / 100.0) * d.QTA1 * d.PRZ;
    ELEM* articolo = nullptr;
    if ((o.Fonte == ProvvSuiProdotti || o.Margine) && articoli != nullptr &&
        !d.CodArt.trimmed().isEmpty())
      articolo = CercaElementoCampo(articoli, d.CodArt, 1);
    double p = percentuale;
    bool errato = false;
    if (o.Fonte == ProvvSuiProdotti) {
      p = articolo != nullptr
              ? CampoNumero(articoli, articolo,
                            o.SubAgente ? kCampoArticoloSubAgente : kCampoArticoloAgente,
                            CodFormatoPerc, errato)
              : 0;
    } else if (o.Fonte == ProvvSulDettaglio) {
      const QString testo = o.ColonnaRiga >= 1 && o.ColonnaRiga <= NumColonneAggDoc
                                ? d.ColAgg2[static_cast<std::size_t>(o.ColonnaRiga)].trimmed()
                                : QString();
      p = testo.isEmpty() ? 0 : ConvertiRealeFlag(testo, CodFormatoPerc, errato);
    }
    // A row whose percentage cannot be read is left out of both sums, so with SoloRighe it is
    // missing from the base as well.
    if (errato) {
      datiErrati = true;
      continue;
    }
    if (importo == 0) continue;
    // The minimum price is taken off per piece: 171 for 2 pieces with a minimum of 60 leaves 51.
    // With PrezzoMinimoPercOk the minimum is a percentage of the undiscounted price. A row whose
    // article is not found keeps its full amount.
    if (o.Margine && articolo != nullptr) {
      bool erratoMinimo = false;
      double minimo = CampoNumero(articoli, articolo, kCampoArticoloPrezzoMinimo, 17, erratoMinimo);
      if (erratoMinimo) datiErrati = true;
      if (PrezzoMinimoPercOk) minimo = d.PRZ * minimo / 100.0;
      importo -= minimo * d.QTA1;
    }
    // VAT comes off after the minimum price has been subtracted, so one step covers both figures.
    if (ivaInclusa) importo = ScorporaPerc(true, d.IVA3, importo);
    somma += importo;
    provvigione += importo * p / 100.0;
  }
  double riferimento;
  // With SoloRighe the rows' sum takes the place of the caller's base, negative for a credit note.
  // Otherwise the reference is the header's taxable total and base stays as it was.
  if (o.SoloRighe) {
    riferimento = t.NotaCreditoOk ? -somma : somma;
    base = riferimento;
  } else {
    riferimento = t.TOT_IMPONIBILE + (SommaIvaEsenteOk ? t.TOT_NON_SOGG : 0.0);
  }
  if (riferimento == 0) return 0;
  // Absolute values keep the percentage from turning negative; the sign of the commission comes
  // from the base the caller multiplies by.
  return std::fabs(provvigione) / std::fabs(riferimento) * 100.0;
}

EsitoProvvigioni CalcolaColonnaProvvigioni(int tipo, const OpzioniProvvigioni& o,
                                           const std::vector<RigaRiepilogo*>& righe) {
  EsitoProvvigioni esito;
  double fissa = 0;
  if (o.Fonte == ProvvFissa) {
    fissa = ConvertiReale(o.PercentualeFissa, CodFormatoPerc);
    // A fixed percentage of 0 counts as not entered.
    if (fissa == 0) {
      esito.Errore = QStringLiteral("Inserire prima del calcolo la percentuale di provvigione");
      return esito;
    }
  }
  if (o.Fonte == ProvvSullaTestata && o.CampoTestata <= 0) {
    esito.Errore = QStringLiteral(
        "Indicare prima la riga dei dati aggiuntivi della testata documento che contiene la "
        "percentuale della provvigione");
    return esito;
  }
  if (o.Fonte == ProvvSulDettaglio && o.ColonnaRiga <= 0) {
    esito.Errore = QStringLiteral(
        "Indicare prima la colonna aggiuntiva del dettaglio documento che contiene la "
        "percentuale della provvigione");
    return esito;
  }
  // From here on Calcolato stays true even if Errore is filled, because the messages then concern
  // single registry entries and the columns have been computed.
  esito.Calcolato = true;
  const bool conFasi = FasiLavorazione > 0;
  QStringList errori;
  for (RigaRiepilogo* r : righe) {
    double base = o.BasePeso ? r->Peso : r->Imponibile;
    // Keeps the share of the base that was collected: 1000 taxable on a total of 1220 with 610
    // collected gives 500. A total of 0 gives 0 instead of a division by zero.
    if (o.SoloIncassato) base = r->Totale != 0 ? base * r->ImpIncasso / r->Totale : 0.0;
    double p = 0, provvigione = 0;
    // With a base of 0 the row gets neither a percentage nor the fixed additional amount.
    if (base != 0) {
      QString errore;
      switch (o.Fonte) {
        case ProvvFissa:
          p = fissa;
          break;
        case ProvvSuiClienti:
          p = PercProvvigioneAnagrafica(tipo, *r, false, o.SubAgente, errore);
          break;
        case ProvvDegliAgenti:
          p = PercProvvigioneAnagrafica(tipo, *r, true, o.SubAgente, errore);
          break;
        default:
          break;
      }
      if (!errore.isEmpty() && !errori.contains(errore)) errori << errore;
      // p goes in as the percentage for rows that have none of their own (fixed, customer or agent
      // source) and comes back weighted over the rows. base is passed by reference and may come
      // back changed.
      if (o.Fonte == ProvvSuiProdotti || o.Fonte == ProvvSulDettaglio || o.Margine || o.SoloRighe)
        p = PercProvvigioneRighe(tipo, *r, o, base, p, esito.DatiErrati);
      double aggiunta = 0;
      // The document is read once here for both header fields, the percentage and the fixed
      // amount.
      if (o.Fonte == ProvvSullaTestata || o.CampoFisso > 0) {
        const std::optional<Documento> doc = DocumentoRiga(tipo, *r);
        if (doc) {
          if (o.Fonte == ProvvSullaTestata)
            p = NumeroRisposta(doc->Testata.REC, o.CampoTestata, CodFormatoPerc, esito.DatiErrati);
          aggiunta = NumeroRisposta(doc->Testata.REC, o.CampoFisso, CodFormatoImporti,
                                    esito.DatiErrati);
        } else if (o.Fonte == ProvvSullaTestata) {
          p = 0;
        }
      }
      provvigione = base * p / 100.0 + aggiunta;
    }
    // Rounded before it is added to the total, so that the total matches the sum of the amounts
    // shown.
    provvigione = ArrotondaPerCodice(CodFormatoImporti, false, provvigione);
    r->PercProvvigione = p;
    r->Provvigione = provvigione;
    r->ConProvvigione = true;
    esito.Totale += provvigione;
    if (conFasi && r->FaseFine) esito.Liquidato += provvigione;
  }
  if (!errori.isEmpty()) esito.Errore = errori.join(u'\n');
  return esito;
}

// The label is empty when the formatted total is empty. The part still to be settled is the total
// less the settled one: 100 with 40 settled leaves 60.
QString EtichettaTotaleProvvigioni(double totale, double liquidato, bool conFasi) {
  const QString testoTotale = ImportoStd(totale, true);
  if (testoTotale.isEmpty()) return QString();
  QString etichetta = QStringLiteral("Totale Provvigioni ") + testoTotale;
  if (conFasi && totale != 0)
    etichetta += QStringLiteral(" (") + QStringLiteral("Liquidate ") + ImportoStd(liquidato) +
                 QStringLiteral(" - ") + QStringLiteral("da Liquidare ") +
                 ImportoStd(totale - liquidato, true) + u')';
  return etichetta;
}

}  // namespace qo
