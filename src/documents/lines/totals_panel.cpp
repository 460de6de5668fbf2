/*
 * Keeps the totals, the current article and the lock banner in step with the rows grid.
 * RicalcolaImportiRighe recomputes the rows and then calls AggiornaPannelloDettaglio, which takes
 * the totals from the document store or from the grid, shows them and clears TotaliDaAggiornare.
 * That flag is what decides whether a later recalculation refreshes the totals again. The panel
 * also follows the cursor, even when no totals are asked for.
 */
#include "documents/lines/totals_panel.h"

#include "documents/lines/article_lookups.h"
#include "documents/lines/editing_loop.h"
#include "documents/lines/editor_totals.h"
#include "documents/lines/grid_to_rows.h"
#include "documents/lines/row_formulas.h"
#include "documents/lines/rows_editor_preparation.h"
#include "documents/lines/rows_editor_services.h"
#include "documents/lines/rows_editor_window.h"
#include "documents/lines/rows_grid_columns.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/header/header_editor_window.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/interaction_port.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace qo {

int RigaPannelloMostrata = 0;

namespace {

// The description length measured last.
int UltimaLunghezzaDescrizione = 0;

}  // namespace

void AzzeraStatoPannelloDettaglio() {
  RigaPannelloMostrata = 0;
  UltimaLunghezzaDescrizione = 0;
}

namespace {

QString Importo(double valore) {
  QString testo;
  FormattaNumero(FormatoImporto(), false, testo, valore);
  return testo;
}

// The totals shown on the "Totali" page and, unless locked, in the three total boxes.
void MostraTotali(double imponibile, double iva, double totale) {
  TFormMfat3& f = FinestraDettaglio();
  f.Label_Imponibile->setText(Importo(imponibile));
  f.Label_Imposta->setText(Importo(iva));
  f.Label_TotaleDoc->setText(Importo(totale));
  f.Label_Esente->setText(Importo(TotaliEditor.esente));
  f.Label_Sconti->setText(Importo(TotaliEditor.sconti));
  // With the lock ticked the three boxes keep the amounts they hold, while the labels above still
  // show the computed ones.
  if (!f.CheckBox_blocca->isChecked()) {
    f.Edit_TotImp->setText(Importo(imponibile));
    f.Edit_TotIva->setText(Importo(iva));
    f.Edit_TotDoc->setText(Importo(totale));
  }
  ControllaTotaliManuali();
}

}  // namespace

void AggiornaPannelloDettaglio(bool totali) {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  const int riga = f.JvSg->currentRow();
  if (DettaglioApertoOk && riga > 0 && totali) {
    const Rec_TestFatt2v& t = TestataDocAttiva.REC;
    if (f.CheckBox_TotStampa->isChecked()) {
      // A protected document skips the copy and the computation, so the totals shown are those
      // already stored in its header.
      if (DocModificabileOk) {
        CopiaGrigliaInRighe(false);
        CalcolaTotaliDocumento();
      }
      // Needed in this branch too, because MostraTotali takes the exempt amount and the discounts
      // from TotaliEditor in both cases.
      CalcolaTotaliDettaglio();
      MostraTotali(t.TOT_IMPONIBILE, t.TOT_IMPOSTA, t.TOT_FATTURA);
    } else {
      CalcolaTotaliDettaglio();
      // A total of 1220 with advances of 200 gives 1020; an amount not subject to VAT of 50 then
      // makes it 1070, unless the document is under split payment.
      double totale = TotaleDocumentoDettaglio() - t.TotaleAcconti;
      if (!t.SplitPaymentOk) totale += t.TOT_NON_SOGG;
      MostraTotali(TotaliEditor.imponibile, TotaliEditor.iva, totale);
    }
    for (int linea = 1; linea <= NumLineeIvaDoc; ++linea)
      MostraRigaIvaRiepilogo(f.Edit_Aliq[linea], f.Edit_ImpIva[linea], f.Edit_Iva[linea], linea);
    f.Label_Colli->setText(TotaleColli());
    MostraPulsanteContabilizza();
    // The rows the computation recomputed are in the totals just shown.
    TotaliDaAggiornare = false;
  }
  // The current article follows the row under the cursor.
  if (riga >= 1) {
    // Hidden details or an empty code make the current article null without a lookup, so the
    // article of the previous row does not linger.
    const bool nascosti = f.CheckBox_Nascondi->isChecked();
    const QString codice = f.JvSg->Cella(ColCodice(), riga).trimmed();
    ImpostaArticoloAttivo(nascosti || codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 1));
    RigaPannelloMostrata = riga;
  }
  MostraDatiRigaPannello(riga);
}

void MostraDescrizioneRiga() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  const platform::Griglia& g = *f.JvSg;
  if (g.currentColumn() != ColDescrizione() || g.currentRow() < 1) {
    f.Label_LungDescr->clear();
    return;
  }
  const int lunghezza = static_cast<int>(g.Cella(ColDescrizione(), g.currentRow()).size());
  const int larghezza = LarghezzaDescrizione;
  f.Label_LungDescr->setText(QStringLiteral("Lung. ") + QString::number(lunghezza) +
                             QLatin1Char('/') + QString::number(larghezza));
  // A width of 0 or less means no limit, so nothing is highlighted.
  const bool oltre = larghezza > 0 && lunghezza > larghezza;
  f.Label_LungDescr->setStyleSheet(oltre ? QStringLiteral("background-color: #00FFFF;")
                                         : QString());
  // The beep marks growth, not the excess itself: with a width of 40, going from 40 to 41 beeps,
  // staying at 41 or going back from 42 to 41 does not.
  if (oltre && lunghezza > UltimaLunghezzaDescrizione) platform::Bip();
  UltimaLunghezzaDescrizione = lunghezza;
}

void RicalcolaImportiRighe() {
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  // The call stands before the "||" on purpose: the other way round, the first error would stop
  // the remaining rows from being recomputed. The warning comes once, after the loop.
  for (int r = 1; r <= righe; ++r) errore = RicalcolaRigaSenzaAvviso(r) || errore;
  SegnalaDatiErrati(errore, QString());
  AggiornaPannelloDettaglio(TotaliDaAggiornare);
}

void MostraStatoBlocco() {
  TFormMfat3& f = FinestraDettaglio();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const bool bloccati = t.TpBloccaTot == 1;
  // The lock wins over the protection when both hold. With neither, the text is left as it was,
  // which is harmless because the label is hidden below.
  if (bloccati)
    f.Label_Stato->setText(QStringLiteral("--------->  bloccato  <---------"));
  else if (!DocModificabileOk)
    f.Label_Stato->setText(QStringLiteral("<<<Doc. Protetto>>>"));
  f.Label_Stato->setVisible(bloccati || !DocModificabileOk);
  f.CheckBox_Cent->setVisible(!bloccati);
  if (QAction* assegna = f.Voce(QStringLiteral("MenuAssegnaTotale")))
    assegna->setVisible(f.CheckBox_TotStampa->isChecked() && !bloccati);
  // Bit 1 of the posted marks is the stock one (AggiornatoMagazzino), so marks of 5 give the plain
  // title to a purchase document and marks of 4 do not.
  if (bloccati)
    f.GroupBox_Totali->setTitle(QStringLiteral(" Totali BLOCCATI "));
  else if (TipoDocInInsieme({TipoDocFatturaAcquisto, TipoDocDdtAcquisto}) && (t.ScaricatoMag & 1))
    f.GroupBox_Totali->setTitle(QStringLiteral(" Importi "));
  else
    f.GroupBox_Totali->setTitle(QStringLiteral(" Modifica Totali "));
  // Tested against 0, not 1: another nonzero value hides this box without showing the lock banner.
  f.Edit_ArrtoTot->setVisible(t.TpBloccaTot == 0);
}

}  // namespace qo
