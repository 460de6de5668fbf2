#include "exchange/export_file_choice.h"

#include "foundation/files/file_names.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

namespace qo {

void ScegliFileEsportazione(QLineEdit& nome, QLineEdit& cartella, const QString& titolo,
                            const QString& partenza) {
  const QString scelto =
      platform::Porta().ScegliFileDaAprire(titolo, partenza, FiltroFileEsportazione);
  if (scelto.isEmpty()) return;
  const QString percorso = AggiungiEstensione(scelto, QStringLiteral("txt"));
  if (percorso.contains(QLatin1Char('/'))) {
    const QFileInfo info(percorso);
    nome.setText(info.fileName());
    cartella.setText(info.path());
  } else {
    nome.setText(percorso);
  }
}

void ScegliCartellaEsportazione(QLineEdit& cartella, const QString& titolo) {
  const QString scelta = ScegliCartella(cartella.text(), titolo);
  if (!scelta.isEmpty()) cartella.setText(scelta);
}

void ControlliFileTesto::Riempi(const ImpostazioniFileTesto& imp) const {
  nomeFile->setText(imp.nomeFile);
  cartella->setText(imp.cartella);
  tipoRiga->ImpostaItemIndex(imp.tipoRiga);
  qualificatore->ImpostaItemIndex(imp.qualificatore);
  delimitatore->ImpostaItemIndex(imp.delimitatore);
  numerici->ImpostaItemIndex(imp.numerici);
  nomiCampi->setChecked(imp.nomiCampi);
  stessoNome->setChecked(imp.stessoNome);
  standard->setChecked(imp.standard);
}

void ControlliFileTesto::Leggi(ImpostazioniFileTesto& imp) const {
  imp.nomeFile = nomeFile->text();
  imp.cartella = cartella->text();
  imp.tipoRiga = std::max(tipoRiga->ItemIndex(), 0);
  imp.qualificatore = std::max(qualificatore->ItemIndex(), 0);
  imp.delimitatore = std::max(delimitatore->ItemIndex(), 0);
  imp.numerici = std::max(numerici->ItemIndex(), 0);
  imp.nomiCampi = nomiCampi->isChecked();
  imp.stessoNome = stessoNome->isChecked();
  imp.standard = standard->isChecked();
}

bool ControlliFileTesto::AggiornaVisibilita() const {
  const bool libero = !standard->isChecked();
  tipoRiga->setVisible(libero);
  delimitatore->setVisible(libero);
  numerici->setVisible(libero);
  qualificatore->setVisible(libero && tipoRiga->ItemIndex() == 0);
  return libero;
}

}  // namespace qo
