/*
 * Takes the quantities of a delivery note or invoice off an order. The core routine reads both
 * documents from the store, appends the delivered rows to the order's own, groups them so they
 * cancel out when that action is chosen, and derives the order's state from two quantity totals.
 * The saved order and its committed quantities then follow as one act. A second entry point fills
 * the options and either runs the core at once or opens the window. The order type's parameters
 * must be loaded before the grouping flag is read.
 */
#include "document_output/transfer/order_delivery.h"

#include "document_output/transfer/order_delivery_window.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "warehouse/document_stock_services.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qo {

namespace {

// Rounded to the nearest integer, halves to the even one.
double ArrotondaPari(double x) {
  // nearbyint follows the current rounding mode, by default to nearest even: 2.5 gives 2, 3.5
  // gives 4.
  return std::nearbyint(x);
}

// Rows left with a code and no quantity are removed.
void TogliRigheCodiceQtaZero(RigheDocumento& righe) {
  // The successor is taken first, because the row cannot be relied on once it has been removed.
  ARTC* r = righe.Testa;
  while (r != nullptr) {
    ARTC* succ = r->Pasucc;
    // Rows without a code, such as the dated note, stay even at zero; so does a negative balance.
    if (!r->REC.CodArt.trimmed().isEmpty() && r->REC.QTA1 == 0.0) EliminaRiga(righe, r);
    r = succ;
  }
}

// The tests run in this order so that the value is read only if present, and access is asked only
// for a document that exists.
bool DocumentoPresente(const std::optional<Documento>& d) {
  return d && !ChiaveLibera(d->Chiave) && d->Chiave.REC.NOMECLIFATT >= 0 &&
         AccessoDocumento(d->Testata.REC);
}

}  // namespace

// Every order type other than the supplier one counts as a sale, and every choice other than 1 as
// a delivery note.
int TipoDocConsegna(const OpzioniConsegnaOrdine& o) {
  const bool clienti = o.TipoOrdine != TipoDocOrdineFornitore;
  if (o.RadioGroup4_DocCons == 1) return clienti ? TipoDocFattura : TipoDocFatturaAcquisto;
  return clienti ? TipoDocDdt : TipoDocDdtAcquisto;
}

// With 10 pieces ordered and 4 delivered, the totals are e = 10 and g = 4: 6 remain and the order
// stays open. The comparison is between whole documents, not article by article.
bool EseguiConsegnaOrdine(const OpzioniConsegnaOrdine& o) {
  const int tipoOrdine = o.TipoOrdine;
  const int tipoConsegna = TipoDocConsegna(o);
  std::optional<Documento> ordine =
      LeggiDocumento(tipoOrdine, o.SpinEdit2_AnnoOrd, o.RadioGroup1_BolOrd, o.SpinEdit1_nOrd);
  std::optional<Documento> consegna =
      LeggiDocumento(tipoConsegna, o.SpinEdit4_AnnoDdt, o.RadioGroup2_BolDdt, o.SpinEdit3_nDdT);
  if (!DocumentoPresente(ordine)) {
    ErroreTradotto(QStringLiteral("Ordine inesistente"));
    return false;
  }
  if (!DocumentoPresente(consegna)) {
    ErroreTradotto(o.RadioGroup4_DocCons == 1 ? QStringLiteral("Fattura inesistente")
                                              : QStringLiteral("DdT inesistente"));
    return false;
  }
  if (ordine->Chiave.REC.NOMECLIFATT != consegna->Chiave.REC.NOMECLIFATT &&
      PoniDomanda(QString(), QStringLiteral("Clienti sono differenti, Confermi"), false, false) !=
          RispostaSi)
    return false;

  // The order type's parameters (the grouping compares descriptions by them).
  CaricaParamDoc(tipoOrdine, o.RadioGroup1_BolOrd,
                 NomeFileSysDoc(tipoOrdine, o.RadioGroup1_BolOrd));
  const bool conDescrizione = RaggruppaConDescrizione;
  const bool consegnato = QtaConsegnata != 0;
  // With a delivered quantity kept, the requested action is ignored and the rows are always
  // appended and grouped.
  const int azione = consegnato ? 0 : o.RadioGroup3;

  const Rec_TestFatt2v& tc = consegna->Testata.REC;
  const QString nota = QStringLiteral("Consegnati il ") + FormattaData(tc.DGG, tc.DMM, tc.DAA) +
                       QStringLiteral(" con ") + tc.NomeDoc.trimmed() + QStringLiteral(" N. ") +
                       (NumerazioneTipo(tipoConsegna, o.RadioGroup2_BolDdt).Alfanumerico
                            ? tc.ALFN_FATT2
                            : NumeroDueCifreVuoto(tc.NUM_FATT));
  // The rows are moved out of the local copy, so consegna->Righe must not be read afterwards. The
  // total g is summed before the detail rows are dropped.
  RigheDocumento righeConsegna = std::move(consegna->Righe);
  const double g = ArrotondaPari(SommaQuantitaRighe(righeConsegna));
  EliminaRigheDettaglio(righeConsegna, 2, false);

  Documento& ord = *ordine;
  Documento prima = ord;
  // Judged on the header as stored, before it is rewritten below: an order already closed leaves
  // the committed quantities alone.
  const bool aperto = !ord.Testata.REC.TrasfIncass && ord.Testata.REC.ScaricatoMag == 0;
  const bool impegnato = aperto && GestioneImpegnatoAttiva(tipoOrdine);
  // Summed before the delivered rows are appended, otherwise they would count in the order's own
  // total.
  const double e = ArrotondaPari(TotaleQtaRighe(ord.Righe, consegnato));

  if (!righeConsegna.Vuote()) {
    if (!consegnato) {
      // An order row of 10 and an appended row of -4 group into 6.
      InvertiSegnoRighe(righeConsegna);
    } else {
      for (ARTC& r : righeConsegna) {
        // Copied before QTA1 is cleared: the appended row then carries only a delivered quantity
        // and does not raise the ordered one.
        ImpostaQtaEvasa(&r, r.REC.QTA1);
        r.REC.QTA1 = 0.0;
      }
    }
    // "Non modificare niente" leaves the order's rows as they are.
    if (azione != 2) {
      // The note goes in ahead of the negative rows it explains; this action keeps them all
      // visible, without grouping.
      if (azione == 1) AccodaRigaDescrizione(ord.Righe, nota);
      for (ARTC& r : righeConsegna) ord.Righe.Accoda(r);
    }
  } else {
    ErroreTradotto(QStringLiteral("Il documento di consegna non contiene articoli"));
  }
  if (azione == 0 && !righeConsegna.Vuote()) {
    if (RaggruppaRighe(ord.Righe, o.CheckBox2 && !consegnato, conDescrizione, 0, 0))
      TogliRigheCodiceQtaZero(ord.Righe);
  }

  Rec_TestFatt2v& t = ord.Testata.REC;
  // Applied under every action, even when the rows were left as they are. With e = 10 and g = 10
  // nothing remains and the order is closed; an order without rows is closed too.
  if (!ord.Righe.Vuote() && e - g > 0) {
    t.TrasfIncass = false;
    t.ScaricatoMag = 0;
  } else {
    t.TrasfIncass = true;
    t.ScaricatoMag = o.RadioGroup4_DocCons == 1 ? 4 : 2;
  }
  // The key holds its own copy of both marks, which must agree with the header when the order is
  // saved.
  ord.Chiave.TrasfIncass = t.TrasfIncass;
  ord.Chiave.ScaricatoMag = t.ScaricatoMag;
  CalcolaTotaliDocumento(ord);

  // The committed quantities: the whole order taken off, then what is still open put back,
  // once the order is saved; the order and its quantities are one act.
  AttoUnico atto(QStringLiteral("Consegna dell'ordine N. ") + QString::number(ord.Numero) +
                 QLatin1Char('/') + QString::number(ord.Anno));
  if (!ScriviDocumento(ord, false, true)) return false;
  if (impegnato) {
    // The untouched copy is used, so what comes off is the order as it stood before this delivery.
    DecrementaImpegnato(prima);
    Documento resto = ord;
    // Grouping works on a copy: after a subtraction the saved order keeps its rows of 10 and -4,
    // while the quantities see 6.
    if (RaggruppaRighe(resto.Righe, false, false, 0, 0)) TogliRigheCodiceQtaZero(resto.Righe);
    if (!AttoFallito()) IncrementaImpegnato(resto);
  }
  if (!atto.Concludi()) return false;

  if (e - g <= 0)
    MostraTradotto(QStringLiteral("Consegna ultimata"));
  else
    MostraTradotto(QStringLiteral("Sono rimasti ancora articoli da consegnare (") +
                   FormattaNumero(1, false, e - g) + QStringLiteral(" Pz)"));
  return true;
}

// Here tipoConsegna is the window's choice (0 delivery note, 1 invoice), not a document type
// number. The delivery's number comes before its year, the order's year before its number.
// CheckBox2 stays false, so the direct form never takes price differences into account.
void AggiornaConsegnatoOrdine(bool diretto, int tipoOrdine, int tipoConsegna, int serieConsegna,
                              int serieOrdine, int numeroConsegna, int annoConsegna, int annoOrdine,
                              int numeroOrdine) {
  OpzioniConsegnaOrdine o;
  o.TipoOrdine = tipoOrdine;
  o.RadioGroup4_DocCons = tipoConsegna;
  o.RadioGroup2_BolDdt = serieConsegna;
  o.RadioGroup1_BolOrd = serieOrdine;
  o.SpinEdit3_nDdT = numeroConsegna;
  o.SpinEdit4_AnnoDdt = annoConsegna;
  o.SpinEdit2_AnnoOrd = annoOrdine;
  o.SpinEdit1_nOrd = numeroOrdine;
  // The action remembered from the window's last use while the action is offered.
  o.RadioGroup3 = QtaConsegnata == 0 ? std::clamp(UnisciDocOrdine, 0, 2) : 2;
  if (diretto)
    EseguiConsegnaOrdine(o);
  else
    MostraConsegnaOrdine(o);
}

}  // namespace qo
