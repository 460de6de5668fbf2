/*
 * Asks which fields take part in an update between document rows and articles registry, and how
 * the two are matched. One window serves both directions, and only its wording depends on the
 * direction. Labels and choices correspond by position: Prepara turns the "|" list and the "S"/"N"
 * text into ticked items, and Scelta turns the ticks back into such a text. Prepara must therefore
 * run before the choice is read, even when the window is not shown.
 */
#include "document_lines/editor/registry_update_window.h"

#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qo {

using platform::CreaControllo;

TFormpAggDet::TFormpAggDet(QWidget* genitore)
    : FinestraModale(genitore, "TFormpAggDet", QStringLiteral("Aggiorna Dettaglio")) {
  Label1 = CreaControllo<QLabel>(this, "Label1");
  Label2 = CreaControllo<QLabel>(this, "Label2");
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1");
  CheckListBox1 = CreaControllo<QListWidget>(GroupBox1, "CheckListBox1");
  auto* colonna = new QVBoxLayout(GroupBox1);
  colonna->addWidget(CheckListBox1);
  Button_Tutti = CreaControllo<QPushButton>(this, "Button_Tutti", QStringLiteral("Seleziona tutti"));
  Button_Nessuno =
      CreaControllo<QPushButton>(this, "Button_Nessuno", QStringLiteral("Deseleziona tutti"));
  RadioGroup1 = new platform::GruppoRadio(
      this, "RadioGroup1", QStringLiteral(" Ricercare ... "),
      {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione Articolo")});
  // Matching by code is the starting choice. It is set before the click signal is connected, so
  // the first label stays as Prepara writes it until the person clicks.
  RadioGroup1->ImpostaItemIndex(0);
  BitBtn_Aggiorna = CreaControllo<QPushButton>(this, "BitBtn_Aggiorna", QStringLiteral("Aggiorna"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      this, {Label1, Label2, GroupBox1,
             platform::LayoutRiga({Button_Tutti, Button_Nessuno, platform::Elastico{}}),
             RadioGroup1, platform::RigaPulsanti({BitBtn_Aggiorna, BitBtn_Annulla})});
  // Changes every tick at once. The two buttons keep their own copies of this function, which use
  // the list as it is at the moment of the click.
  auto spunta = [this](bool tutti) {
    for (int i = 0; i < CheckListBox1->count(); ++i)
      CheckListBox1->item(i)->setCheckState(tutti ? Qt::Checked : Qt::Unchecked);
  };
  connect(Button_Tutti, &QPushButton::clicked, this, [spunta] { spunta(true); });
  connect(Button_Nessuno, &QPushButton::clicked, this, [spunta] { spunta(false); });
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this] { RinominaPrimo(); });
  connect(BitBtn_Aggiorna, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormpAggDet::Prepara(const QString& campi, const QString& scelta, int direzione) {
  if (direzione != 0) {
    Label1->setText(QStringLiteral("Consente di aggiornare i campi delle righe dettaglio"));
    Label2->setText(QStringLiteral("con i dati letti dall’anagrafica Articoli"));
    GroupBox1->setTitle(
        QStringLiteral(" Selezionare i campi del dettaglio che si vogliono aggiornare "));
  } else {
    Label1->setText(QStringLiteral("Consente di aggiornare i campi dell’anagrafica Articoli"));
    Label2->setText(QStringLiteral("con i dati presenti sulle righe del dettaglio"));
    GroupBox1->setTitle(QStringLiteral(
        " Selezionare i campi del dettaglio che si vogliono utilizzare per l'aggiornamento "));
  }
  // Emptying the list first lets the window be prepared again without doubling the fields.
  CheckListBox1->clear();
  QStringList voci = campi.split(QLatin1Char('|'));
  // The closing "|" makes split return an extra empty piece: "Prezzo|IVA|" gives three pieces, and
  // the last is dropped so that no blank item appears.
  if (voci.size() > 1 && campi.endsWith(QLatin1Char('|'))) voci.removeLast();
  for (int i = 0; i < voci.size(); ++i) {
    auto* voce = new QListWidgetItem(voci[i], CheckListBox1);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // The flag is looked up by the item's position, counted from 0, so the order of the labels
    // must match the order of the flags.
    voce->setCheckState(FlagSAttivo(scelta, i) ? Qt::Checked : Qt::Unchecked);
  }
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
}

void TFormpAggDet::RinominaPrimo() {
  if (CheckListBox1->count() < 2) return;
  // The first item names the field that is not used for matching: when rows are matched by
  // description it is "Codice", otherwise "Descrizione". Its tick is kept.
  CheckListBox1->item(0)->setText(RadioGroup1->ItemIndex() == 1 ? QStringLiteral("Codice")
                                                                : QStringLiteral("Descrizione"));
}

// Gives one letter per item in list order, so ticks on the first and third of three fields give
// "SNS". The result can be passed back to Prepara.
QString TFormpAggDet::Scelta() const {
  QString scelta;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    scelta += FlagInSN(CheckListBox1->item(i)->checkState() == Qt::Checked);
  return scelta;
}

bool AggiornaDettaglioAnagrafica(const QString& campi, QString& scelta, bool& perCodice,
                                 bool automatico, int direzione) {
  TFormpAggDet finestra;
  finestra.Prepara(campi, scelta, direzione);
  // With automatico the window is filled but not shown. On a cancel the function leaves here,
  // before scelta and perCodice are written, so the caller's values survive.
  if (!automatico && platform::MostraModale(finestra) != QDialog::Accepted) return false;
  scelta = finestra.Scelta();
  perCodice = finestra.RadioGroup1->ItemIndex() != 1;
  return true;
}

}  // namespace qo
