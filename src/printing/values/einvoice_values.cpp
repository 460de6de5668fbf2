/*
 * Supplies the printable texts for electronic invoice data and for bill of materials components.
 * Sender data comes from the global DatiMittenteFE, document data from a function the caller
 * passes in, and table data from sections the caller has already filled. Nothing is stored between
 * calls, so entries can be read in any order; data that is absent or inactive gives an empty text.
 */
#include "printing/values/einvoice_values.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "foundation/settings/company_identity.h"
#include "foundation/text/check_character.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "printing/printing_services.h"

namespace qo {

namespace {

// Most entries return the stored field unchanged. The country entries 1, 5 and 40 go through
// CodiceNazioneDef, while 8, 22 and 23 come from functions that derive the code themselves.
QString DatoMittente(int n) {
  const RecDatiMittenteFE& d = DatiMittenteFE;
  switch (n) {
    case 1: return CodiceNazioneDef(d.IdPaeseTrasmittente);
    case 2: return d.IdCodiceTrasmittente;
    case 3: return d.TelefonoTrasmittente;
    case 4: return d.EmailTrasmittente;
    case 5: return CodiceNazioneDef(d.IdPaese);
    case 6: return d.IdCodice;
    case 7: return d.CodiceFiscale;
    case 8: return CodiceRegimeFiscale();
    case 9: return FlagInSSpazio(d.PersonaFisica);
    case 10: return d.Cognome;
    case 11: return d.Nome;
    case 12: return d.Denominazione;
    case 13: return d.IndirizzoSede;
    case 14: return d.NumeroCivicoSede;
    case 15: return d.CapSede;
    case 16: return d.ComuneSede;
    case 17: return d.ProvinciaSede;
    case 18: return d.NazioneSede;
    case 19: return d.UfficioRea;
    case 20: return d.NumeroRea;
    case 21: return d.CapitaleSociale;
    case 22: return CodiceSocioUnico();
    case 23: return CodiceStatoLiquidazione();
    case 24: return d.Titolo;
    case 25: return d.CodEori;
    case 26: return d.AlboProfessionale;
    case 27: return d.ProvinciaAlbo;
    case 28: return d.NumeroIscrizioneAlbo;
    case 29: return d.DataIscrizioneAlbo;
    case 30: return d.TelefonoContatti;
    case 31: return d.Fax;
    case 32: return d.EmailContatti;
    case 33: return d.RiferimentoAmministrazione;
    case 34: return d.IndirizzoStabile;
    case 35: return d.NumeroCivicoStabile;
    case 36: return d.CapStabile;
    case 37: return d.ComuneStabile;
    case 38: return d.ProvinciaStabile;
    case 39: return d.NazioneStabile;
    case 40: return CodiceNazioneDef(d.IdPaeseRappr);
    case 41: return d.IdCodiceRappr;
    case 42: return d.CodiceFiscaleRappr;
    case 43: return d.TitoloRappr;
    case 44: return d.CodEoriRappr;
    case 45: return d.CognomeRappr;
    case 46: return d.NomeRappr;
    case 47: return d.DenominazioneRappr;
    default: return QString();
  }
}

}  // namespace

QString ValoreElettronico(int n, const std::function<QString(int)>& datiDocumento) {
  QString v;
  // Numbers 1 to 47 are the sender's and 51 to 92 the document's. The gaps 48 to 50, 69 and 70
  // stay blank, and so do the document entries when no function was passed, since calling an empty
  // std::function throws.
  if (n >= 1 && n <= 47)
    v = DatoMittente(n);
  else if (n >= 51 && n <= 92 && n != 69 && n != 70 && datiDocumento)
    v = datiDocumento(n);
  return PulisciTesto(v);
}

QString ComponenteDistinta(ARTC& riga, int n) {
  const ELEM* articolo = ArticoloComponenteDistinta(riga, n);
  if (!articolo) return QString();
  return PulisciTesto(DescrizioneArticoloStampa(articolo));
}

// An inactive section hides the payment type even if a text was supplied.
QString ValorePagamentoFE(bool sezioneAttiva, const QString& tipoPagamento) {
  return sezioneAttiva ? PulisciTesto(tipoPagamento) : QString();
}

// The first active section decides the result, even when its row is missing or blank; later
// sections are not tried. The order of the array must match the words in parole, and riga counts
// from 1.
QString RigaRiferimentiFE(const std::array<SezioneTabellaFE, 5>& sezioni, int riga) {
  static const char* const parole[] = {"Ordine", "Contratto", "Convenzione", "Ricezione",
                                       "Fatture Collegate"};
  static const char* const etichette[] = {"Lin.", "N.", "", "Id", "Cod.", "CUP", "CIG"};
  for (std::size_t k = 0; k < sezioni.size(); ++k) {
    if (!sezioni[k].attiva) continue;
    if (riga < 1 || riga > sezioni[k].righe.size()) return QString();
    const QStringList& celle = sezioni[k].righe[riga - 1];
    // QStringList::value gives an empty text beyond the end, so a row with fewer than seven cells
    // is accepted.
    const auto cella = [&celle](int i) { return celle.value(i).trimmed(); };
    // Without a number, CUP or CIG the row refers to nothing, so its other cells are not printed
    // either.
    if (cella(1).isEmpty() && cella(5).isEmpty() && cella(6).isEmpty()) return QString();
    QString v = QString::fromUtf8(parole[k]) + QStringLiteral(": ");
    for (int i = 0; i <= 6; ++i)
      if (!cella(i).isEmpty())
        v += QStringLiteral("  ") + QString::fromUtf8(etichette[i]) + QLatin1Char(' ') + cella(i);
    return PulisciTesto(v);
  }
  return QString();
}

// Blank first cells are skipped so that no separator is left hanging: A1, blank and B2 give "A1 -
// B2".
QString ElencoPrimaColonnaFE(const SezioneTabellaFE& sezione) {
  if (!sezione.attiva) return QString();
  QStringList voci;
  for (const QStringList& celle : sezione.righe) {
    const QString primo = celle.value(0).trimmed();
    if (!primo.isEmpty()) voci.append(primo);
  }
  return PulisciTesto(voci.join(QStringLiteral(" - ")));
}

}  // namespace qo
