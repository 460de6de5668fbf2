// The summary window's reload: the columns decided again before the rows are read, the
// filter that keeps only documents with tax, and the end of the search highlight on a click.

#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_window.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace qo {

void TFormRiepil::JvSg1vClick() {
  RigaAttivaCambiata();
  // The found cell stops being marked and the list is drawn again without it.
  EvidenziaCellaGrigliaJv(*JvSg1v, false, false);
  RidisegnaGriglia();
  // With "Visualizzare" in front, the column list and the full grid follow the column
  // clicked (the list holds every column, so its column is the full grid's).
  const int colonna = JvSg1v->currentColumn();
  if (ModoPannelloInferiore() != 3) return;
  if (colonna >= 0 && colonna < CheckListBox_Vis->count()) CheckListBox_Vis->setCurrentRow(colonna);
  PortaColonnaGrigliaCompleta(colonna);
}

void TFormRiepil::DecidiColonne() {
  // The type's parameters may have changed since the window opened (another station, or a
  // window that made another type current): the columns follow them.
  CaricaParametriTipoRiepilogo(tipo_, serie_);
  colonne_ = ImpostaColonneRiepilogo(tipo_, modo_, OpzioniRiep.RiepIvaOk);
  if (CheckBox_ClPers->isChecked()) ApplicaOrdineColonne(colonne_, impostazioni_.OrdineColonne);
  // The column list names the columns again: the ticks stay by position, a column that was
  // not there takes the tick of the default set.
  const QString predefinite = LoadColAttive(NomeFileColonneDefault(NomeImpostazioni()));
  const QSignalBlocker blocco(CheckListBox_Vis);
  while (CheckListBox_Vis->count() > colonne_.Conta())
    delete CheckListBox_Vis->takeItem(CheckListBox_Vis->count() - 1);
  for (int c = 0; c < colonne_.Conta(); ++c) {
    if (c >= CheckListBox_Vis->count()) {
      auto* v = new QListWidgetItem(CheckListBox_Vis);
      v->setFlags(v->flags() | Qt::ItemIsUserCheckable);
      v->setCheckState(ColonnaVisibile(predefinite, c) ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBox_Vis->item(c)->setText(colonne_.Intestazioni[c]);
  }
}

QPushButton* TFormRiepil::CreaButtonImpDz(QWidget* parametri) {
  Button_ImpDz = platform::CreaControllo<QPushButton>(
      parametri, "Button_ImpDz", QStringLiteral("Riepiloga solo doc. con imposta <> 0"));
  Button_ImpDz->hide();
  connect(Button_ImpDz, &QPushButton::clicked, this, &TFormRiepil::Button_ImpDzClick);
  return Button_ImpDz;
}

void TFormRiepil::Button_ImpDzClick() {
  Button_ImpDz->hide();
  soloConImposta_ = true;
  CaricaERiepiloga();
  if (QWidget* documenti = PageControl1->findChild<QWidget*>(QStringLiteral("TabSheet1"))) {
    const int indice = PageControl1->indexOf(documenti);
    if (indice >= 0 && PageControl1->isTabVisible(indice)) PageControl1->setCurrentIndex(indice);
  }
}

void TFormRiepil::FiltroConai() {
  if (!FiltroConaiAttivo(colonne_, OpzioniRiep)) return;
  platform::CursoreAttesaGuardia attesa;
  std::vector<int> restano;
  restano.reserve(mostrate_.size());
  for (const int i : mostrate_) {
    RigaRiepilogo& r = righe_[static_cast<std::size_t>(i)];
    if (RigaPassaFiltroConai(colonne_, r, OpzioniRiep.RiepEsenzioneConai))
      restano.push_back(i);
    else
      r.Nascosta = true;
  }
  if (restano.size() == mostrate_.size()) return;
  mostrate_ = std::move(restano);
  MostraRighe();
}

}  // namespace qo
