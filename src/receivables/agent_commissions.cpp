#include "receivables/agent_commissions.h"

#include "receivables/statements_posting.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"

#include <cmath>
#include <cstdint>

namespace qo {

QString TestoProvvigione;
QString PrefissoSubAgente;

void AzzeraStatoProvvigioni() {
  TestoProvvigione.clear();
  PrefissoSubAgente.clear();
}

namespace {

// The values of "Calcolo provvigione Agenti".
constexpr int kProvvNo = 0;
constexpr int kProvvSugliArticoli = 1;
constexpr int kProvvSugliAgenti = 2;
constexpr int kProvvSuiClienti = 3;

// Registry fields: the agent's code (customers), the percentages of agent and sub-agent
// (customers and articles) and the article's minimum price.
constexpr int kCampoCodiceAgente = 8;
constexpr int kCampoClienteAgente = 38;
constexpr int kCampoClienteSubAgente = 39;
constexpr int kCampoArticoloAgente = 43;
constexpr int kCampoArticoloSubAgente = 44;
constexpr int kCampoArticoloPrezzoMinimo = 80;

// The number-format code of the factor written into the description.
constexpr int kCodFormatoFattore = 10;
// The longest sub-agent name that the agent's entry repeats.
constexpr int kLunghezzaNomeSubAgente = 30;

// The agent's code: the first word of the answer (4 agent, 5 sub-agent).
QString CodiceAgente(const Rec_TestFatt2v& t, bool agente) {
  return t.RISPOSTE3[agente ? 4 : 5].trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
}

// A registry field read as a number with a format code; false when the element is missing,
// the field blank or its text not a number.
bool NumeroCampo(const RecArchivio* archivio, const ELEM* elemento, int campo, int codice,
                 double& valore) {
  valore = 0;
  if (archivio == nullptr || elemento == nullptr) return false;
  const QString testo = LeggiCampoElementoNumPulito(archivio, elemento, campo);
  if (testo.isEmpty()) return false;
  bool errore = false;
  valore = ConvertiRealeFlag(testo, codice, errore);
  return !errore;
}

// The sum over the document's rows that the commission is taken on: each row's amount after its
// discounts, less the minimum price with the margin setting, net of VAT when the type's prices
// include it; in the articles' mode each amount times its article's percentage / 100, rows
// whose article has no readable percentage left out.
double BaseProvvigione(Documento& doc, bool agente, int modo) {
  const bool ivaInclusa = PrezziIvaInclusa(doc.Tipo);
  const int campoArticolo = agente ? kCampoArticoloAgente : kCampoArticoloSubAgente;
  double base = 0;
  for (ARTC* riga = doc.Righe.Testa; riga != nullptr; riga = riga->Pasucc) {
    const Rec_DettFatt2v& d = riga->REC;
    double importo = FattoreSconti(d.SC1, d.SC2, d.SC_3) * d.QTA1 * d.PRZ;
    const bool serveArticolo = modo == kProvvSugliArticoli || ProvvigioneSuMargineOk;
    ELEM* articolo = serveArticolo && !d.CodArt.trimmed().isEmpty() ? ArticoloDellaRiga(riga)
                                                                     : nullptr;
    double percentuale = 0;
    if (modo == kProvvSugliArticoli &&
        (!NumeroCampo(ArchivioArticoli, articolo, campoArticolo, CodFormatoPerc, percentuale) ||
         importo == 0))
      continue;
    if (ProvvigioneSuMargineOk && articolo != nullptr) {
      double minimo = 0;
      if (NumeroCampo(ArchivioArticoli, articolo, kCampoArticoloPrezzoMinimo,
                      CodFormatoCampoNumArticoli(kCampoArticoloPrezzoMinimo, CodFormatoPrezzi),
                      minimo)) {
        if (PrezzoMinimoPercOk) minimo = d.PRZ * minimo / 100.0;
        importo -= minimo * d.QTA1;
      }
    }
    importo = ScorporaPerc(ivaInclusa, d.IVA3, importo);
    if (modo == kProvvSugliArticoli) importo *= percentuale / 100.0;
    base += importo;
  }
  return base;
}

}  // namespace

ELEM* AgenteDocumento(const Rec_TestFatt2v& testata, bool agente) {
  const QString codice = CodiceAgente(testata, agente);
  if (codice.isEmpty() || ArchivioClienti == nullptr ||
      !CampoAttivoValido(ArchivioClienti, kCampoCodiceAgente))
    return nullptr;
  return CercaElementoCampo(ArchivioClienti, codice, kCampoCodiceAgente);
}

bool RegistraProvvigioneAgente(Documento& doc, bool agente, int giorno, int mese, double fattore,
                               int anno, const QString& nota, const QString& riferimento,
                               const QString& testoCliente, bool diIncasso) {
  TestoProvvigione.clear();
  const int modo = CalcoloProvvigioni;
  if (modo == kProvvNo) return true;
  // The sub-agent's name is for the agent's entry that follows at once: the agent's call
  // empties it however it ends, so that it never reaches another document's entry.
  struct SvuotaPrefisso {
    bool attivo;
    ~SvuotaPrefisso() {
      if (attivo) PrefissoSubAgente.clear();
    }
  } svuota{agente};
  if (!agente) PrefissoSubAgente.clear();

  const bool suAnagrafica = modo == kProvvSugliAgenti || modo == kProvvSuiClienti;
  const int campoPerc = suAnagrafica ? (agente ? kCampoClienteAgente : kCampoClienteSubAgente)
                                     : (agente ? kCampoArticoloAgente : kCampoArticoloSubAgente);
  const bool campoAttivo = suAnagrafica ? CampoAttivoValido(ArchivioClienti, campoPerc)
                                        : CampoArticoliAttivo(campoPerc);
  fattore = std::fabs(fattore);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The agent is looked up by the customers' code field: without it no code can match.
  if (!campoAttivo || ArchivioClienti == nullptr ||
      !CampoAttivoValido(ArchivioClienti, kCampoCodiceAgente) || fattore == 0 ||
      CodiceAgente(t, agente).isEmpty())
    return true;

  double percentuale = 0;
  if (modo == kProvvSuiClienti) {
    ELEM* cliente =
        t.NOMECLIFATT > 0 ? CercaElementoCodice(ArchivioClienti->PE, t.NOMECLIFATT) : nullptr;
    if (!NumeroCampo(ArchivioClienti, cliente, campoPerc, CodFormatoPerc, percentuale) ||
        percentuale == 0)
      return true;
  }

  ELEM* agenteTrovato = AgenteDocumento(t, agente);
  if (agenteTrovato == nullptr) {
    ErroreTrePartiSe(true, QStringLiteral("Codice "),
                     agente ? QStringLiteral("Agente") : QStringLiteral("Sub-Agente"),
                     QStringLiteral(" non corretto"));
    return true;
  }
  if (!agente)
    PrefissoSubAgente = QStringLiteral("Sub ") +
                        LeggiCampoElementoNumPulito(ArchivioClienti, agenteTrovato, 1)
                            .left(kLunghezzaNomeSubAgente) +
                        QLatin1Char('/');

  if (modo == kProvvSugliAgenti &&
      (!NumeroCampo(ArchivioClienti, agenteTrovato, campoPerc, CodFormatoPerc, percentuale) ||
       percentuale == 0))
    return true;

  const double base = BaseProvvigione(doc, agente, modo);
  double provvigione = fattore * base;
  if (suAnagrafica) provvigione *= percentuale / 100.0;
  // Rounded to the amount format's decimals as the program's amounts are (the setting that
  // rounds decimals, on by default), so that the statement holds what the description shows.
  provvigione = ArrotondaPerCodice(CodFormatoImportiGenerici, false, provvigione);
  if (provvigione == 0) return true;

  // The sub-agent's own entry names no sub-agent: the name just found is for the agent's.
  QString descrizione = QStringLiteral("Prov.: ") + (agente ? PrefissoSubAgente : QString()) +
                        testoCliente +
                        QStringLiteral(" [Imp=") +
                        FormattaNumero(CodFormatoImportiGenerici, false, base);
  if (fattore != 1)
    descrizione += QLatin1Char('*') + FormattaNumero(kCodFormatoFattore, false, fattore);
  if (suAnagrafica)
    descrizione += QLatin1Char('*') + FormattaNumero(CodFormatoPerc, false, percentuale) +
                   QLatin1Char('%');
  if (t.NotaCreditoOk) {
    descrizione += QStringLiteral(" *Nota di Credito");
    provvigione = -provvigione;
  }
  descrizione += QStringLiteral("] ") + nota;

  if (!AggiornaEstrattoContoConSigla(
          ArchivioClienti, agenteTrovato, giorno, mese, anno, doc.Anno, descrizione, riferimento,
          0.0, provvigione, doc.Numero, static_cast<std::uint8_t>(doc.Bollettario),
          diIncasso ? SiglaRifDocumento(doc, true) : QString()))
    return false;
  TestoProvvigione = descrizione + QStringLiteral(" --> ") +
                     FormattaNumero(CodFormatoImportiGenerici, false, provvigione);
  return true;
}

}  // namespace qo
