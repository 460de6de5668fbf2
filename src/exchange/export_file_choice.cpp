#include "exchange/export_file_choice.h"

#include "foundation/files/file_names.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

PaginaParametriFileTesto CreaPaginaParametriFileTesto(QWidget* pagina, const char* nomeSceltaFile,
                                                      const char* nomeSceltaCartella,
                                                      bool titoliSpaziati) {
  using platform::CreaControllo;
  using platform::GruppoRadio;
  const auto titolo = [titoliSpaziati](const char* testo) {
    const QString t = QString::fromUtf8(testo);
    return titoliSpaziati ? QLatin1Char(' ') + t + QLatin1Char(' ') : t;
  };
  PaginaParametriFileTesto p;
  ControlliFileTesto& c = p.controlli;
  p.etichettaNome = CreaControllo<QLabel>(
      pagina, "Label1",
      QStringLiteral("Nome da dare al file di testo che conterrà i dati esportati"));
  c.nomeFile = CreaControllo<QLineEdit>(pagina, "Edit1");
  p.sceltaFile = CreaControllo<QPushButton>(pagina, nomeSceltaFile, QStringLiteral("Sfoglia ..."));
  p.etichettaCartella =
      CreaControllo<QLabel>(pagina, "Label2", QStringLiteral("Cartella dove esportare i dati"));
  c.cartella = CreaControllo<QLineEdit>(pagina, "Edit2");
  p.sceltaCartella = CreaControllo<QPushButton>(pagina, nomeSceltaCartella, QStringLiteral("..."));
  c.tipoRiga = new GruppoRadio(
      pagina, "RadioGroup1_Tp", QStringLiteral("Riga testo dell'archivio su disco"),
      {QStringLiteral("Delimitata. I campi sono separati con un carattere (tabulazione ecc.)"),
       QStringLiteral("A larghezza fissa. I campi sono allineati in colonne utilizzando spazi.")});
  c.delimitatore = new GruppoRadio(pagina, "RadioGroup3_Del", titolo("Delimitatore di campo"),
                                   VociDelimitatoreEsportazione, 3);
  c.qualificatore = new GruppoRadio(pagina, "RadioGroup2_Qu", titolo("Qualificatore di testo"),
                                    VociQualificatoreEsportazione, 3);
  c.numerici = new GruppoRadio(
      pagina, "RadioGroup5_Nm", titolo("Trasformare i campi Numerici"),
      {QStringLiteral("no"), QStringLiteral("si, con la sola virgola per i decimali"),
       QStringLiteral("si, con il solo punto per i decimali")});
  c.nomiCampi = CreaControllo<QCheckBox>(pagina, "CheckBox2",
                                         QStringLiteral("Esportare anche i nomi dei campi"));
  c.stessoNome = CreaControllo<QCheckBox>(pagina, "CheckBox1",
                                          QStringLiteral("Utilizza sempre lo stesso nome file"));
  c.standard = CreaControllo<QCheckBox>(pagina, "CheckBox_ExpStd",
                                        QStringLiteral("Esportazione Standard (excel)"));
  return p;
}

}  // namespace qo
