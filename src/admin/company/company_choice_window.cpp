/*
 * Lets the user choose the company to work on and edit the options of the multi-company mode.
 * ScegliAzienda loads the lists and the stored options, fills the dialog through its public
 * controls, shows it modally and then reads the choice back. The options travel through global
 * flags that BitBtn_SvParClick writes from the boxes at once, whatever the user does afterwards
 * with the list. The company number, name and folder are globals too, but they change only after a
 * confirmed choice.
 */
#include "admin/company/company_choice_window.h"

#include "admin/company/company_list.h"
#include "admin/start_services.h"
#include "foundation/globals.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/company_data_window.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace qo {

TFormMultAz::TFormMultAz(QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormMultAz"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Elenco Aziende"));
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  auto* elenco = CreaControllo<QWidget>(this, "TabSheet1");
  ListBox1 = CreaControllo<QListWidget>(elenco, "ListBox1");
  ListBox1->setToolTip(QStringLiteral("Elenco delle Aziende attualmente gestite"));
  // Sorting makes the row differ from the company number, so ScegliAzienda goes back from the
  // chosen text to its index in the full list.
  ListBox1->setSortingEnabled(true);
  platform::LayoutFinestra(
      elenco, {CreaControllo<QLabel>(elenco, "Label1",
                                     QStringLiteral("Selezionare l’Azienda su cui si vuole lavorare")),
               ListBox1});
  auto* parametri = CreaControllo<QWidget>(this, "TabSheet2");
  CheckBox_Avvio = CreaControllo<QCheckBox>(
      parametri, "CheckBox_Avvio",
      QStringLiteral("Chiedere l’Azienda su cui si vuole lavorare ad ogni avvio del programma"));
  CheckBox_Intest = CreaControllo<QCheckBox>(
      parametri, "CheckBox_Intest", QStringLiteral("Mantenere la stessa intestazione per i documenti"));
  CheckBox_Pers = CreaControllo<QCheckBox>(parametri, "CheckBox_Pers",
                                           QStringLiteral("Mantenere la stessa personalizzazione"));
  CheckBox_Scambio = CreaControllo<QCheckBox>(
      parametri, "CheckBox_Scambio",
      QStringLiteral("Utilizzare una cartella di \"Scambio\" diversa per ogni Azienda "));
  CheckBox_AttPar = CreaControllo<QCheckBox>(parametri, "CheckBox_AttPar", QStringLiteral("Modifica"));
  BitBtn_SvPar = CreaControllo<QPushButton>(parametri, "BitBtn_SvPar", QStringLiteral("Salva parametri"));
  platform::LayoutFinestra(parametri, {CheckBox_Avvio, CheckBox_Intest, CheckBox_Pers,
                                       CheckBox_Scambio, platform::Elastico{},
                                       platform::LayoutRiga({CheckBox_AttPar, platform::Elastico{},
                                                             BitBtn_SvPar})});
  PageControl1->addTab(elenco, QStringLiteral("Elenco"));
  PageControl1->addTab(parametri, QStringLiteral("Parametri"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Seleziona"));
  auto* chiudi = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  auto* help = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({help, BitBtn1, chiudi})});
  resize(560, 420);

  // Connected only now because addTab already emits currentChanged for the first page, when
  // BitBtn1 does not exist yet. Page 0 is "Elenco", the only one where choosing makes sense.
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this](int pagina) { BitBtn1->setVisible(pagina == 0); });
  connect(CheckBox_AttPar, &QCheckBox::toggled, this, &TFormMultAz::CheckBox_AttParClick);
  connect(BitBtn_SvPar, &QPushButton::clicked, this, &TFormMultAz::BitBtn_SvParClick);
  // ScegliAzienda tests this flag, not the dialog result; closing the window any other way leaves
  // it false.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    scelta = true;
    accept();
  });
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("utilita\\seleziona_azienda.html")); });
  // The box starts unticked, so no toggled signal arrives; this call sets the locked state at
  // opening.
  CheckBox_AttParClick();
}

// Locks or unlocks the four options together; while locked they still show their values. Nothing
// reaches the globals from here.
void TFormMultAz::CheckBox_AttParClick() {
  const bool modifica = CheckBox_AttPar->isChecked();
  for (QCheckBox* c : {CheckBox_Avvio, CheckBox_Intest, CheckBox_Pers, CheckBox_Scambio})
    c->setEnabled(modifica);
  BitBtn_SvPar->setVisible(modifica);
}

// The globals must be set first, since SalvaParamAziende receives no arguments.
void TFormMultAz::BitBtn_SvParClick() {
  ChiediAziendaAvvioOk = CheckBox_Avvio->isChecked();
  StessaIntestazioneOk = CheckBox_Intest->isChecked();
  StessaPersonalizzazioneOk = CheckBox_Pers->isChecked();
  ScambioPerAziendaOk = CheckBox_Scambio->isChecked();
  SalvaParamAziende();
  // Unticking fires toggled, which runs CheckBox_AttParClick and locks the options again.
  CheckBox_AttPar->setChecked(false);
}

// Returns true only when a company was confirmed and found; on false the three globals of the
// current company keep their values.
bool ScegliAzienda() {
  TFormMultAz finestra;
  QStringList attive, tutte, cartelle;
  // The list shows attive, while tutte and cartelle are indexed by company number.
  CaricaElencoAziende(attive, tutte, cartelle);
  finestra.ListBox1->addItems(attive);
  int a = NumeroAzienda;
  // Without a positive number, the two characters at positions 9 and 10 of DirArchivi, counted
  // from zero, supply it: "07" gives 7, and text that is not a number gives 0.
  if (a <= 0) a = DirArchivi.mid(9, 2).toInt();
  // With 5 companies, 7 falls back to 0, so the preselection starts from the first entry of tutte.
  if (a < 0 || a >= tutte.size()) a = 0;
  // The current company may be missing from the active ones; then the first row is selected, if
  // there is one.
  const auto trovati = finestra.ListBox1->findItems(tutte.value(a), Qt::MatchExactly);
  if (!trovati.isEmpty())
    finestra.ListBox1->setCurrentItem(trovati.first());
  else if (finestra.ListBox1->count() > 0)
    finestra.ListBox1->setCurrentRow(0);
  CaricaParamAziende();
  finestra.CheckBox_Avvio->setChecked(ChiediAziendaAvvioOk);
  finestra.CheckBox_Intest->setChecked(StessaIntestazioneOk);
  finestra.CheckBox_Pers->setChecked(StessaPersonalizzazioneOk);
  finestra.CheckBox_Scambio->setChecked(ScambioPerAziendaOk);
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
  // An empty list has no current item, so even "Seleziona" ends as no choice.
  if (!finestra.scelta || !finestra.ListBox1->currentItem()) return false;
  const int g = int(tutte.indexOf(finestra.ListBox1->currentItem()->text()));
  if (g < 0) return false;
  NumeroAzienda = g;
  NomeAzienda = tutte.at(g);
  // value(g) accepts an index beyond the end of cartelle and yields an empty string; at(g) is read
  // only once the folder proved not blank.
  CartellaAziendaScelta = TestoVuoto(cartelle.value(g)) ? CartellaAziendaDefault(g) : cartelle.at(g);
  return true;
}

}  // namespace qo
