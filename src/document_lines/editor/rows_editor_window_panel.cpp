// The rows editor's panel of the current row and its lock banner: the records the totals panel
// computes (totals_panel.h) shown on the controls.

#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/totals/totals_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace qo {

namespace {

void StileSeCambiaPannello(QWidget* controllo, const QString& stile) {
  if (controllo->styleSheet() != stile) controllo->setStyleSheet(stile);
}

}  // namespace

void TFormMfat3::ApplicaRigaPannello(const VistaRigaPannello& v) {
  Label_QtaMag->setText(v.giacenza);
  if (!v.suggerimentoGiacenza.isEmpty()) Label_QtaMag->setToolTip(v.suggerimentoGiacenza);
  Label_Restano->setText(v.restano);
  StileSeCambiaPannello(Label_Restano, v.stileRestano);
  if (v.fido) {
    Label_Fido->setText(v.testoFido);
    StileSeCambiaPannello(Label_Fido, v.stileFido);
  } else {
    Label_Fido->clear();
  }
  if (!v.cancellaRighe.isEmpty())
    if (QAction* cancella = Voce(QStringLiteral("MenuCancellaRigheCon")))
      cancella->setText(v.cancellaRighe);
  if (v.contrassegno) Label_Contrassegno->setText(v.testoContrassegno);
}

void TFormMfat3::ApplicaStatoBlocco(const VistaStatoBlocco& v) {
  if (!v.stato.isEmpty()) Label_Stato->setText(v.stato);
  Label_Stato->setVisible(v.statoVisibile);
  CheckBox_Cent->setVisible(!v.bloccati);
  if (QAction* assegna = Voce(QStringLiteral("MenuAssegnaTotale")))
    assegna->setVisible(CheckBox_TotStampa->isChecked() && !v.bloccati);
  GroupBox_Totali->setTitle(v.titoloTotali);
  Edit_ArrtoTot->setVisible(v.arrotondamento);
}

void TFormMfat3::MostraLunghezzaDescrizione(const QString& testo, bool oltre) {
  if (testo.isEmpty()) {
    Label_LungDescr->clear();
    return;
  }
  Label_LungDescr->setText(testo);
  StileSeCambiaPannello(Label_LungDescr,
                        oltre ? QStringLiteral("background-color: #00FFFF;") : QString());
}

bool TFormMfat3::ArticoliNascosti() const {
  return CheckBox_Nascondi->isChecked();
}

bool TFormMfat3::SottoscortaEvidenziata() const {
  return CheckBox_Sottoscorta->isChecked();
}

}  // namespace qo
