/*
 * Lets the person choose how a table is printed as text and which columns take part.
 * ParametriStampaTabella loads the shared print settings into the window, runs it modally and, on
 * "OK", stores them again and rebuilds the column mask. Two values do not wait for "OK": the kind
 * of print is stored however the window closes, and the sheet orientation changes as soon as the
 * page setup is accepted. AggiornaVisibilita has to run after the controls are loaded or the
 * orientation changes, as it alone decides which of them are shown.
 */
#include "printing/text/table_print_parameters.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// Changes only the ticks; the caller's mask is built from them on "OK", so a cancel undoes this as
// well.
void SpuntaTuttiColonne(QListWidget* l, bool sì) {
  for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(sì ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

TFormAnStParametri::TFormAnStParametri(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormAnStParametri"));
  setWindowTitle(QStringLiteral("Parametri di Stampa"));
  SpinEdit1 = platform::CreaCasellaNumero(this, "SpinEdit1", 0, 2000);
  SpinEdit4 = platform::CreaCasellaNumero(this, "SpinEdit4", 0, 2000);
  SpinEdit2 = platform::CreaCasellaNumero(this, "SpinEdit2", 0, 99);
  SpinEdit3 = platform::CreaCasellaNumero(this, "SpinEdit3", 0, 999);
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2",
                                       QStringLiteral("Dividere i dati lunghi su più righe"));
  Label_Righe = CreaControllo<QLabel>(this, "Label_Righe", QStringLiteral("Righe aggiuntive"));
  SpinEdit5 = platform::CreaCasellaNumero(this, "SpinEdit5", 0, 99);
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("Troncare le parole"));
  CheckBox1 =
      CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Riga separatrice orizzontale"));
  CheckBox4 =
      CreaControllo<QCheckBox>(this, "CheckBox4", QStringLiteral("Riga separatrice verticale"));
  CheckBox5 =
      CreaControllo<QCheckBox>(this, "CheckBox5", QStringLiteral("Stampare i dati su più righe"));
  Button_Stampante =
      CreaControllo<QPushButton>(this, "Button_Stampante", QStringLiteral("Imposta stampante"));
  Button_Foglio = CreaControllo<QPushButton>(this, "Button_Foglio", QStringLiteral("Foglio Verticale"));
  RadioGroup_TpSt =
      new platform::GruppoRadio(this, "RadioGroup_TpSt", QStringLiteral(" Prossima stampa "));
  RadioGroup_TpSt->ImpostaVoci({QStringLiteral("Testo -> Word"), QStringLiteral("Tabellare")});
  CheckListBox1 = CreaControllo<QListWidget>(this, "CheckListBox1");
  Button_SelTutti =
      CreaControllo<QPushButton>(this, "Button_SelTutti", QStringLiteral("Seleziona tutti"));
  Button_DeselTutti =
      CreaControllo<QPushButton>(this, "Button_DeselTutti", QStringLiteral("Deseleziona tutti"));
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  // The dividing options have a parent widget of their own, so that CheckBox5 can hide them all in
  // one step.
  GroupBox_Dividi = CreaControllo<QWidget>(this, "GroupBox_Dividi");
  platform::LayoutFinestra(GroupBox_Dividi,
                           {CheckBox2, platform::LayoutRiga({Label_Righe, SpinEdit5, CheckBox3,
                                                             platform::Elastico{}})});
  const auto etichetta = [this](const QString& t) { return new QLabel(t, this); };
  // Both width boxes share one cell and one label of the form. AggiornaVisibilita shows one of
  // them at a time, by the orientation.
  auto* larghezze = CreaControllo<QWidget>(this, "Panel_Larghezza");
  platform::LayoutFinestra(larghezze, {platform::LayoutRiga({SpinEdit1, SpinEdit4})});
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga(
           {platform::LayoutColonna(
                {platform::LayoutModulo(
                     {{etichetta(QStringLiteral("Larghezza foglio mm")),
                       larghezze},
                      {etichetta(QStringLiteral("Dimensione carattere")), SpinEdit2},
                      {etichetta(QStringLiteral("Interlinea")), SpinEdit3}}),
                 CheckBox1, CheckBox4, CheckBox5, GroupBox_Dividi,
                 platform::LayoutRiga({Button_Stampante, Button_Foglio}), RadioGroup_TpSt,
                 platform::Elastico{}}),
            platform::LayoutColonna(
                {etichetta(QStringLiteral(" Scegliere i dati da stampare : ")), CheckListBox1,
                 platform::LayoutRiga({Button_SelTutti, Button_DeselTutti})})}),
       platform::LayoutRiga({platform::Elastico{}, BitBtn_OK, BitBtn_Annulla})});
  resize(700, 480);

  connect(BitBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  // A click on the print kind closes the window as a cancel; the kind chosen stays.
  connect(RadioGroup_TpSt, &platform::GruppoRadio::Cliccato, this, &QDialog::reject);
  connect(Button_SelTutti, &QPushButton::clicked, this,
          [this] { SpuntaTuttiColonne(CheckListBox1, true); });
  connect(Button_DeselTutti, &QPushButton::clicked, this,
          [this] { SpuntaTuttiColonne(CheckListBox1, false); });
  // clicked is not emitted by setChecked(), so loading the values triggers no refresh and
  // ParametriStampaTabella has to call AggiornaVisibilita itself.
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox5, &QCheckBox::clicked, this, [this] { AggiornaVisibilita(); });
  connect(Button_Stampante, &QPushButton::clicked, this, [this] { ImpostaStampante(); });
  // The caption of this button states the current orientation. A click does not flip it but opens
  // the same page setup as the other button.
  connect(Button_Foglio, &QPushButton::clicked, this, [this] { ImpostaStampante(); });
}

void TFormAnStParametri::AggiornaVisibilita() {
  SpinEdit1->setVisible(!FoglioOrizzontaleTab);
  SpinEdit4->setVisible(FoglioOrizzontaleTab);
  // Dividing needs at least one additional line: a tick with 0 in the box turns it into 1, while a
  // 3 stays 3. Removing the tick leaves the number in the hidden box, and "OK" then stores 0 in
  // its place.
  if (CheckBox2->isChecked() && SpinEdit5->value() <= 0) SpinEdit5->setValue(1);
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Righe, SpinEdit5, CheckBox3})
    w->setVisible(CheckBox2->isChecked());
  Button_Foglio->setText(FoglioOrizzontaleTab ? QStringLiteral("Foglio Orizzontale")
                                              : QStringLiteral("Foglio Verticale"));
  // Hiding the group does not clear it: its tick and its number are still read on "OK".
  GroupBox_Dividi->setVisible(!CheckBox5->isChecked());
}

void TFormAnStParametri::ImpostaStampante() {
  QPrinter stampante;
  // The printer object is new at each call, so it must be given the current orientation first;
  // otherwise the dialog would open on the printer's default.
  stampante.setPageOrientation(FoglioOrizzontaleTab ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait);
  QPageSetupDialog dialogo(&stampante, this);
  dialogo.setObjectName(QStringLiteral("PageSetupDialog1"));
  // Only the orientation is read back; the other choices belong to the local printer object. The
  // setting is shared, so it stays changed even if the parameters window is then cancelled.
  if (platform::MostraModale(dialogo) == QDialog::Accepted)
    FoglioOrizzontaleTab = stampante.pageLayout().orientation() == QPageLayout::Landscape;
  AggiornaVisibilita();
}

bool ParametriStampaTabella(const TabellaTesto& tabella, int primaColonna, int ultimaColonna,
                            bool mostraTipo, QString& selezione) {
  // Called before the values are loaded and again after they are stored, so that the window and
  // the later print both work from values that went through it.
  CorreggiParametriStampaTabelle();
  TFormAnStParametri f;
  f.SpinEdit1->setValue(AnteprimaLarghezzaVerticale);
  f.SpinEdit4->setValue(AnteprimaLarghezzaFoglio);
  f.SpinEdit2->setValue(DimensioneCarattereTab);
  f.SpinEdit3->setValue(InterlineaTab);
  f.SpinEdit5->setValue(AnteprimaRigheAggiuntive);
  f.CheckBox2->setChecked(AnteprimaRigheAggiuntive > 0);
  f.CheckBox3->setChecked(AnteprimaTroncaParoleOk);
  f.CheckBox1->setChecked(AnteprimaRigaOrizzontaleOk);
  f.CheckBox4->setChecked(AnteprimaRigaVerticaleOk);
  f.CheckBox5->setChecked(AnteprimaPiuRigheOk);
  f.RadioGroup_TpSt->setVisible(mostraTipo);
  // Index 1 is "Tabellare" and index 0 is "Testo -> Word". The index is set even when the group is
  // hidden, because it is read back on every close.
  f.RadioGroup_TpSt->ImpostaItemIndex(StampaTabellareOk ? 1 : 0);
  // One entry per column: a column is checked as the selection says where it reaches it,
  // beyond it when it lies in the caller's range.
  for (int k = 0; k < tabella.colonne; ++k) {
    // Row 0 of the table supplies the titles. A blank one is replaced by the column's number
    // counted from zero, so the first column becomes "Colonna 0".
    const QString titolo = tabella.Cella(k, 0).trimmed();
    auto* v = new QListWidgetItem(
        titolo.isEmpty() ? QStringLiteral("Colonna ") + QString::number(k) : titolo,
        f.CheckListBox1);
    v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // With the selection "SN", a range of 1 to 3 and five columns, column 0 is ticked and column 1
    // is not, by their letters; columns 2 and 3 are ticked by the range and column 4 is not.
    const bool sì = k < selezione.size() ? selezione.at(k) == u'S'
                                         : k >= primaColonna && k <= ultimaColonna;
    v->setCheckState(sì ? Qt::Checked : Qt::Unchecked);
  }
  // Has to follow the loading above, since it reads the ticks and may raise the number of
  // additional lines.
  f.AggiornaVisibilita();
  QString caption;
  PrefissoCaption(f.windowTitle(), caption);
  f.setWindowTitle(caption);
  const bool confermato = platform::MostraModale(f) == QDialog::Accepted;
  // Stored before the test for a cancel, because a click on the kind of print closes the window
  // through reject() and the choice has to survive that.
  StampaTabellareOk = f.RadioGroup_TpSt->ItemIndex() == 1;
  // From here back to the caller the mask and the other settings are untouched.
  if (!confermato) return false;
  AnteprimaLarghezzaVerticale = f.SpinEdit1->value();
  AnteprimaLarghezzaFoglio = f.SpinEdit4->value();
  DimensioneCarattereTab = f.SpinEdit2->value();
  InterlineaTab = f.SpinEdit3->value();
  // Zero stands for "do not divide"; the loading code sets the tick again from a value above zero.
  AnteprimaRigheAggiuntive = f.CheckBox2->isChecked() ? f.SpinEdit5->value() : 0;
  AnteprimaTroncaParoleOk = f.CheckBox3->isChecked();
  AnteprimaRigaOrizzontaleOk = f.CheckBox1->isChecked();
  AnteprimaRigaVerticaleOk = f.CheckBox4->isChecked();
  AnteprimaPiuRigheOk = f.CheckBox5->isChecked();
  CorreggiParametriStampaTabelle();
  // The new mask has one letter for each column in list order: four columns with the first and
  // third ticked give "SNSN". At the next opening these letters take precedence over the range.
  selezione.clear();
  for (int k = 0; k < f.CheckListBox1->count(); ++k)
    selezione += f.CheckListBox1->item(k)->checkState() == Qt::Checked ? u'S' : u'N';
  return true;
}

}  // namespace qo
