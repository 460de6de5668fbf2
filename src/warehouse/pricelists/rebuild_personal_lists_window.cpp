/*
 * Lets the user choose a document type, a series and a range of years, then runs the update of the
 * personalised lists with a progress bar. Each choice of type or series goes through
 * ImpostaTipoRsLiPe, which loads the matching parameters and shows either the update button or a
 * notice that no lists are kept. Those parameters are global, so the function that opens the
 * window notes which ones were loaded and brings them back after it closes.
 */
#include "warehouse/pricelists/rebuild_personal_lists_window.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"
#include "warehouse/pricelists/rebuild_personal_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace qo {

TFormRsLiPe::TFormRsLiPe(QWidget* genitore)
    : FinestraModale(genitore, "TFormRsLiPe", QStringLiteral("Listini Personalizzati")) {
  using platform::CreaControllo;
  Label3 = CreaControllo<QLabel>(
      this, "Label3",
      QStringLiteral("Aggiorna i Listini prendendo in considerazione tutti i prezzi di vendita "
                     "utilizzati nei sotto indicati documenti."));
  Label3->setWordWrap(true);
  // The order is fixed: Tipo() takes the position plus one as the document type, so the entries
  // must stay as invoices, delivery notes, orders and quotes.
  RadioGroup_Tp12345 = new platform::GruppoRadio(
      this, "RadioGroup_Tp12345", QStringLiteral("Considerare ... "),
      {NomeFatture(true), NomeDdt(true), NomeOrdini(true), NomePreventivi()});
  // Created without entries; ImpostaTipoRsLiPe fills it, since the series depend on the type.
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Bollettario "));
  Label1 = CreaControllo<QLabel>(this, "Label1", QStringLiteral("a partire dall'anno"));
  SpinEdit1 = platform::CreaCasellaNumero(this, "SpinEdit1", 1900, 9999);
  Label2 = CreaControllo<QLabel>(this, "Label2", QStringLiteral("fino all'anno"));
  SpinEdit2 = platform::CreaCasellaNumero(this, "SpinEdit2", 1900, 9999);
  CheckBox_Azzera = CreaControllo<QCheckBox>(
      this, "CheckBox_Azzera", QStringLiteral("Azzerare tutti i Listini prima dell’aggiornamento"));
  Label_TpAgg = CreaControllo<QLabel>(
      this, "Label_TpAgg",
      QStringLiteral(
          "(L’aggiornamento avviene solo se il Cliente ha già un listino personalizzato)"));
  Label_Avviso = CreaControllo<QLabel>(this, "Label_Avviso");
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  ProgressBar1->setVisible(false);
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Aggiorna Listini"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  QWidget* pulsanti = Contenitore(platform::RigaPulsanti({BitBtn3, BitBtn2, BitBtn4}));
  ImpostaPannello(pulsanti);
  platform::LayoutFinestra(
      this, {Label3, platform::LayoutRiga({RadioGroup_Tp12345, RadioGroup1}),
             platform::LayoutRiga({Label1, SpinEdit1, Label2, SpinEdit2, platform::Elastico{}}),
             CheckBox_Azzera, Label_TpAgg, Label_Avviso, ProgressBar1, pulsanti});

  // Both groups lead to the same method, which works out for itself whether the type or only the
  // series has changed.
  connect(RadioGroup_Tp12345, &platform::GruppoRadio::Cliccato, this,
          [this](int) { ImpostaTipoRsLiPe(); });
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this,
          [this](int) { ImpostaTipoRsLiPe(); });
  connect(BitBtn3, &QPushButton::clicked, this, &TFormRsLiPe::BitBtn3Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn4, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("magazzino\\aggiorna_listino_personalizzato.html")); });
}

// Position 2 gives type 3. A negative position, with nothing selected, counts as the first entry
// and gives type 1.
int TFormRsLiPe::Tipo() const {
  return std::max(0, RadioGroup_Tp12345->ItemIndex()) + 1;
}

int TFormRsLiPe::Serie() const {
  return std::max(0, RadioGroup1->ItemIndex());
}

void TFormRsLiPe::ImpostaTipoRsLiPe() {
  const int tipo = Tipo();
  // The series are listed again only when the type changes. Doing it on every call would put the
  // selection back to the default each time the user picks another series.
  if (tipo != tipoMostrato_) {
    tipoMostrato_ = tipo;
    RiempiRadioBollettari(*RadioGroup1, ElencoNomiBollettari(tipo), 0, false);
    RadioGroup1->ImpostaItemIndex(BollettarioPredefinito(tipo));
    RadioGroup1->setVisible(!BollettarioUnico(tipo));
  }
  // Read only now, because a new type has just set its default series above.
  const int serie = Serie();
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));
  // AggiornaListiniPers belongs to the parameters loaded on the line above, so this test has to
  // follow that call.
  const bool gestiti = AggiornaListiniPers > 0;
  BitBtn3->setVisible(gestiti);
  // The note about customers who already have a list applies to mode 1 only; mode 2 creates the
  // missing ones.
  Label_TpAgg->setVisible(gestiti && AggiornaListiniPers == 1);
  Label_Avviso->setVisible(!gestiti);
  Label_Avviso->setText(
      gestiti ? QString()
              : (!BollettarioUnico(tipo)
                     ? QStringLiteral(
                           "In questo bollettario non vengono gestiti i Listini Personalizzati")
                     : QStringLiteral(
                           "In questi documenti non vengono gestiti i Listini Personalizzati")));
}

void TFormRsLiPe::BitBtn3Click() {
  OpzioniRicostruzioneListini o;
  o.Tipo = Tipo();
  o.Serie = Serie();
  o.DaAnno = SpinEdit1->value();
  o.AAnno = SpinEdit2->value();
  o.Azzera = CheckBox_Azzera->isChecked();
  const QStringList voci = RadioGroup_Tp12345->Voci();
  // Types count from 1 and entries from 0, hence the subtraction. An index out of range would give
  // an empty name.
  o.NomeTipo = voci.value(o.Tipo - 1);
  // Disabled during the run, so that a second one cannot be started from this button.
  BitBtn3->setEnabled(false);
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const EsitoRicostruzioneListini esito =
      AggiornaListiniDaDocumenti(o, [this](int posizione, int fine) {
        // Each year has its own end value, so the range changes when the walk reaches a year with
        // a different number of documents: 120 documents give an end of 121.
        if (ProgressBar1->maximum() != fine) ProgressBar1->setRange(0, fine);
        AvanzaProgresso(*ProgressBar1, posizione);
      });
  QApplication::restoreOverrideCursor();
  BitBtn3->setEnabled(true);
  ProgressBar1->setVisible(false);
  // These two results come after any deletion has been carried out, so the box is cleared and
  // another click does not delete the lists again. The other two results return before the
  // deletion and leave the choice as it was.
  if (esito == EsitoRicostruzioneListini::Completata ||
      esito == EsitoRicostruzioneListini::Incompleta)
    CheckBox_Azzera->setChecked(false);
}

void ApriFinestraAggiornaListiniPers() {
  // Both access checks must pass; the second is not made if the first fails.
  if (!ControllaAccesso(12, false, true) || !ControllaAccesso(1, false, true)) return;
  // The window loads the parameters of the type it shows: those loaded before come back.
  const int tipoParametri = TipoParamDocCaricati;
  const int serieParametri = SerieParamDocCaricati;
  const QString fileParametri = NomeFileParamDoc;
  {
    TFormRsLiPe finestra;
    // The type is selected before the call to ImpostaTipoRsLiPe, which reads it to fill the series
    // and load the parameters.
    finestra.RadioGroup_Tp12345->ImpostaItemIndex(0);
    // Both years start at the active one, so an unchanged range covers a single year.
    finestra.SpinEdit1->setValue(AnnoAttivo);
    finestra.SpinEdit2->setValue(AnnoAttivo);
    finestra.ImpostaTipoRsLiPe();
    QString caption;
    PrefissoCaption(QStringLiteral("Listini Personalizzati"), caption);
    finestra.setWindowTitle(caption);
    platform::MostraModale(finestra);
  }
  // Reloads only when there was a parameter file before and the window ended on another type or
  // series; the block above has already destroyed the window by then.
  if (!fileParametri.isEmpty() &&
      (TipoParamDocCaricati != tipoParametri || SerieParamDocCaricati != serieParametri))
    CaricaParamDoc(tipoParametri, serieParametri, fileParametri);
}

}  // namespace qo
