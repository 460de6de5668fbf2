#include "admin/registry_import_window.h"
#include "admin/registry_tools.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_load.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace qo {

void ApriImportaDati(RecArchivio* archivio, int modo) {
  if (archivio == nullptr) return;
  if (!ControllaAccesso(1, true, true)) return;
  if (modo == 1) {
    if (!ControllaArchivioEsiste(int(archivio->TipoArc7))) return;
  } else {
    if (!RicercaElementi(archivio, QStringLiteral("Elementi su cui effettuare l'aggiornamento"),
                         false, true, false, false, false, false))
      return;
    if (ContaSelezionati(archivio->PE) == 0) return;
  }
  TFormImpTxt finestra(archivio, modo);
  finestra.InizializzaTabellaCampi();
  QString& ricordato = NomeParametriRicordato(archivio);
  finestra.Edit2_NfPar->setText(ricordato);
  finestra.CheckBox8_CarPar->setChecked(TestoNonVuoto(ricordato));
  if (finestra.CheckBox8_CarPar->isChecked()) finestra.CaricaParametri();
  if (!ArchivioTipoArticoli(archivio))
    for (QLineEdit* e : {finestra.Edit4, finestra.Edit5, finestra.Edit6}) e->clear();
  finestra.ImpostaMetelSenzaApplicare();
  finestra.PageControl1->setCurrentIndex(0);
  finestra.CheckBox10_Mod->setChecked(false);
  finestra.AggiornaVisibilita();
  platform::MostraModale(finestra);
  ricordato =
      finestra.CheckBox8_CarPar->isChecked() ? finestra.Edit2_NfPar->text().trimmed() : QString();
}

}  // namespace qo
