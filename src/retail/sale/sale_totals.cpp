/*
 * Turns the figures of a sale and of its current row into finished texts, captions and flags for
 * the window's panels. ComponiInfoRigaVendita gathers the article's fields, hands the stock
 * figures to ValutaScortaRigaVendita and marks its texts according to the outcome. It also reads
 * global VAT, stock and editor settings, so the same row can read differently after a setting
 * changes. The shortage warning alone works on the window: it keeps the last code there as a
 * property and may change and save the editor settings.
 */
#include "retail/sale/sale_totals.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/notes/record_notes.h"
#include "registry/windows/record_panel_services.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_services.h"
#include "retail/sale/sale_touch.h"
#include "retail/sale/sale_window.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/loading/goods_loading_rows.h"

#include <QVariant>

namespace qo {

TestiTotaliVendita ComponiTestiTotaliVendita(const TotaliVendita& totali) {
  // The copy keeps whatever the rounding does to these fields away from the caller's totals.
  TotaliVendita t = totali;
  TestiTotaliVendita testi;
  ArrotondaFormatta(t.Imponibile, CodFormatoImporti, true, testi.Imponibile);
  ArrotondaFormatta(t.Imposta, CodFormatoImporti, true, testi.Imposta);
  ArrotondaFormatta(t.Sconto, CodFormatoImporti, true, testi.Sconto);
  if (DiversoDaZero(t.Esente)) ArrotondaFormatta(t.Esente, CodFormatoImporti, true, testi.Esente);
  testi.Imponibile = testi.Imponibile.trimmed();
  testi.Imposta = testi.Imposta.trimmed();
  testi.Sconto = testi.Sconto.trimmed();
  testi.Esente = testi.Esente.trimmed();
  testi.Totale = ImportoStd(totali.Totale).trimmed();
  testi.Quantita = QStringLiteral("Qtà = ") +
                   FormattaNumero(CodFormatoQuantita, true, totali.Quantita).trimmed();
  // Built last and from the trimmed texts, so the sum line shows the same figures as the separate
  // labels, without padding.
  testi.Somma = ComponiSomma(testi.Imponibile, testi.Imposta, testi.Totale);
  return testi;
}

// The tests run in order of precedence: an empty code gives no marker, an unknown one gives "3",
// and a zero quantity stops before any stock figure is worked out.
ScortaRigaVendita ValutaScortaRigaVendita(bool trovato, bool codiceVuoto, double disponibile,
                                          double quantita, double minima, bool reso,
                                          bool prodotto) {
  ScortaRigaVendita s;
  if (codiceVuoto) return s;
  if (!trovato) {
    s.Marcatore = QStringLiteral("3");
    return s;
  }
  s.RestanoVisibile = DiversoDaZero(quantita);
  if (!s.RestanoVisibile) return s;
  // Returned goods add to the stock: with 5 available and 2 returned, q is -2 and Restano becomes
  // 7.
  const double q = reso ? -quantita : quantita;
  s.Restano = disponibile - q;
  // The quantity beyond the available stock: compared as the left-over stock, so that a
  // rounding residue of the subtraction does not raise a shortage.
  s.Mancanza = s.Restano < -9e-7;
  if (s.Mancanza && !prodotto) s.Marcatore = QStringLiteral("2");
  // A zero minimum means no check. With 10 available, 7 sold and a minimum of 5, 3 is left, so
  // SottoMinima is set and the marker becomes "1".
  s.SottoMinima = DiversoDaZero(minima) && s.Restano < minima - 9e-7;
  // Shortage outranks below-minimum because "1" is written only over an empty marker; both flags
  // can still be true together. A produced article keeps its flags but gets neither marker.
  if (s.SottoMinima && s.Marcatore.isEmpty() && !prodotto) s.Marcatore = QStringLiteral("1");
  return s;
}

QString TestoGiacenzaVendita(const QString& giacenza, const QString& ordinata,
                             const QString& impegnata, const QString& disponibile,
                             bool qtaImpegnata) {
  // The loading window's text, where blank figures read 0; only when the available quantity
  // is kept for the article.
  return TestoGiacenzaCarico(giacenza, ordinata, impegnata, disponibile,
                             qtaImpegnata && !disponibile.trimmed().isEmpty());
}

namespace {

// Dynamic property on the window, so the remembered code lasts only as long as that window.
constexpr const char* PropUltimoAvvisoVendita = "qo_ultimo_avviso_giacenza_vendita";

}  // namespace

// A null article means the code was not found: the list price, stock and cost texts then stay
// empty, while the figures that need only the row's cells are still composed.
InfoRigaVendita ComponiInfoRigaVendita(const RigaInfoVendita& riga, const ELEM* a,
                                       const ContestoInfoVendita& c) {
  InfoRigaVendita i;
  const bool trovato = a != nullptr;
  const QString codice = riga.Codice.trimmed();
  auto campo = [a](int n) { return CampoArticoloPulito(a, n); };

  // Prices of the row.
  if (trovato) {
    QString prezzoListino = c.PrezzoListino.trimmed();
    if (c.PrezzoDaTabella) prezzoListino += QStringLiteral(" (Tab)");
    i.PrezzoListino = NomeListino(c.Listino, false).trimmed() + QLatin1Char(' ') + prezzoListino;
  }
  i.Scontato = !riga.Sconto.trimmed().isEmpty();
  i.PrezzoScontato =
      FormattaNumero(CodFormatoPrezzi, true, riga.Prezzo * FattoreScontoTesto(riga.Sconto))
          .trimmed();
  // Lists 1 to 5 map to article fields 6 to 10, so list 3 gives field 8; 6 (none) and 7 (last
  // cost) take the colour of field 6.
  const int campoListino = c.Listino >= 1 && c.Listino <= 5 ? 5 + c.Listino : 6;
  i.ColoreCapListino = ColoreCampoArticolo(campoListino, 0x000000, true);

  // Stock.
  i.ConImpegni = QtaImpegnataOk && !campo(68).isEmpty();
  if (trovato)
    i.Giacenza = TestoGiacenzaVendita(campo(22), campo(49), campo(47), campo(68), QtaImpegnataOk);
  i.Minima = campo(12);
  bool errore = false;
  const double disponibile =
      ConvertiRealeFlag(campo(i.ConImpegni ? 68 : 22), CodFormatoQuantita, errore);
  const double minima = ConvertiRealeFlag(campo(12), CodFormatoQuantita, errore);
  const bool prodotto = ProduzioneAttiva() && campo(59).startsWith(QLatin1Char('S'));
  i.Scorta = ValutaScortaRigaVendita(trovato, codice.isEmpty(), disponibile, riga.Quantita, minima,
                                     c.Reso, prodotto);
  // Composed even when no left-over stock was worked out, in which case it formats 0;
  // Scorta.RestanoVisibile tells whether the figure means anything.
  i.Restano = FormattaNumero(CodFormatoQuantita, false, i.Scorta.Restano).trimmed() +
              (i.Scorta.Mancanza ? QStringLiteral(" <=== ") : QString());
  if (i.Scorta.SottoMinima) i.Minima += QStringLiteral(" <=== ");
  auto nomeEValore = [&](int n) {
    if (!trovato) return QString();
    return LeggiNomeCampoNum(ArchivioArticoli, n).trimmed() + QLatin1Char(' ') + campo(n);
  };
  i.Campo42 = nomeEValore(42);
  i.Campo45 = nomeEValore(45);

  // The page "Info".
  for (int k = 0; k < 5; ++k) i.Prezzi[std::size_t(k)] = campo(6 + k);
  if (trovato && i.Prezzi[0].isEmpty() && c.PrezzoDaTabella)
    i.Prezzi[0] = QStringLiteral("Tab x Q.tà");
  i.ScontoConsigliato = campo(11);
  i.ScontoEffettivo = riga.Sconto.trimmed();
  const bool fasce = ParametriEditor.ModoSconto == 3;
  i.ListinoApplicato =
      fasce ? QStringLiteral("Fascia sconto appl.") : QStringLiteral("Listino applicato");
  i.NomeListino = NomeListino(c.Listino, fasce);
  i.PrezzoMedio = campo(36);
  // Costs need both an article and permission to see them. Otherwise the cost texts stay empty and
  // CuIva is composed but flagged as hidden; the suppliers are filled either way.
  const bool costi = trovato && c.CostoVisibile;
  for (std::size_t k = 0; k < 3; ++k) {
    i.Costi[k] = costi ? campo(28 + int(k)) : QString();
    i.Fornitori[k] = campo(24 + int(k));
  }
  if (costi) {
    i.CostoMedio = campo(31) + QStringLiteral("      ") + campo(52);
    i.Ricarico = campo(15);
  }
  // Shown only when prices include VAT and costs do not, the case where the plain cost cannot be
  // compared directly with the price.
  i.CuIvaVisibile = costi && PrezziIvaCompresaOk && !CostiIvaCompresaOk;
  // A normalised rate of 22 gives the factor 1.22. Below, the other VAT basis comes from dividing
  // when prices include VAT (122 becomes 100) and from multiplying when they do not (100 becomes
  // 122).
  const double fattoreIva = 1.0 + NormalizzaPerc(riga.Iva) / 100.0;
  i.CuIva = FormattaNumero(CodFormatoPrezzi, true,
                           ConvertiRealeFlag(campo(28), CodFormatoCosti, errore) * fattoreIva)
                .trimmed();
  i.Iva = PrezziIvaCompresaOk ? QStringLiteral("compresa") : QStringLiteral("esclusa");
  i.CostiIva = CostiIvaCompresaOk ? QStringLiteral("Costi IVA compresa")
                                  : QStringLiteral("Costi IVA esclusa");
  if (PrezziIvaCompresaOk) {
    i.CapPrezzoIva = QStringLiteral("Prezzo IVA esclusa");
    i.CapImportoIva = QStringLiteral("Importo IVA esclusa");
    i.PrezzoIva = FormattaNumero(CodFormatoPrezzi, true, riga.Prezzo / fattoreIva).trimmed();
    i.ImportoIva =
        FormattaNumero(CodFormatoImportiRiga(), true, riga.Importo / fattoreIva).trimmed();
  } else {
    i.CapPrezzoIva = QStringLiteral("Prezzo IVA compresa");
    i.CapImportoIva = QStringLiteral("Importo IVA compresa");
    i.PrezzoIva = FormattaNumero(CodFormatoPrezzi, true, riga.Prezzo * fattoreIva).trimmed();
    i.ImportoIva =
        FormattaNumero(CodFormatoImportiRiga(), true, riga.Importo * fattoreIva).trimmed();
  }
  i.CostiVisibili = costi;
  i.Info = campo(23);
  return i;
}

// Only the latest code is remembered, so a code can warn again after another one has warned in
// between.
void AvvisaQuantitaNonDisponibile(FinestraVendita& f, const QString& codice) {
  if (ProduzioneAttiva() || !ParametriEditor.AvvisoGiacenzaNegativaOk) return;
  if (f.property(PropUltimoAvvisoVendita).toString() == codice) return;
  // Stored before the message is shown, so that a further call for the same code returns above
  // instead of warning again.
  f.setProperty(PropUltimoAvvisoVendita, codice);
  const QString testo = (QtaImpegnataOk ? QStringLiteral("Quantità NON disponibile (")
                                        : QStringLiteral("Quantità NON in magazzino (")) +
                        codice + QLatin1Char(')');
  bool mostra = true;
  AvvisaDisattivabile(testo, mostra);
  if (mostra) return;
  ParametriEditor.AvvisoGiacenzaNegativaOk = false;
  // With type 0 the setting is switched off in memory only and nothing is saved here.
  if (TipoParametriEditor != 0) SalvaParametriEditor(TipoParametriEditor);
}

}  // namespace qo
