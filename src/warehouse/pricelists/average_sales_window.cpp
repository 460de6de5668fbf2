/*
 * Runs the average-sales computation on the articles marked as chosen in the global
 * ArchivioArticoli and leaves a line about the run in a history file. ApriFinestraMediaVendite
 * settles the choice of articles before the window is built, so the window itself collects just
 * the end-date option. BitBtn1Click drives one run: CalcolaMediaVendite takes the controls' values
 * through Opzioni, hands them to CalcolaMediaVenditeArchivio under the progress bar, then logs and
 * reports the result.
 */
#include "warehouse/pricelists/average_sales_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/result_viewer_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/control_helpers.h"
#include "warehouse/pricelists/average_sales.h"
#include "warehouse/pricelists/chosen_articles_controls.h"
#include "warehouse/pricelists/chosen_articles_steps.h"
#include "warehouse/pricelists/recalculation_help_panel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace qo {

namespace {

const QString TestoMediaVendite = QStringLiteral("Calcola la media delle vendite");

}  // namespace

TFormPnMAgg::TFormPnMAgg(QWidget* genitore)
    : FinestraModale(genitore, "TFormPnMAgg", TestoMediaVendite) {
  using platform::CreaControllo;
  Label1 = CreaControllo<QLabel>(this, "Label1");
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1");
  RadioButton1 =
      CreaControllo<QRadioButton>(GroupBox1, "RadioButton1", QStringLiteral("alla data del:"));
  DateTimePicker1 = platform::CreaCampoData(GroupBox1, "DateTimePicker1");
  RadioButton2 = CreaControllo<QRadioButton>(GroupBox1, "RadioButton2",
                                             QStringLiteral("alla data dell'ultima vendita"));
  GroupBox1->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({RadioButton1, DateTimePicker1, platform::Elastico{}}), RadioButton2}));
  Label2 = CreaControllo<QLabel>(
      this, "Label2",
      QStringLiteral("considerando la prima data di vendita e la data sopra scelta."));
  CheckBox33 =
      CreaControllo<QCheckBox>(this, "CheckBox33", QStringLiteral("Ricerca degli Articoli"));
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  // Stays hidden until EseguiConProgresso shows it for a run; BitBtn1Click hides it again
  // afterwards.
  ProgressBar1->setVisible(false);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Aggiorna"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  Button_log = CreaControllo<QPushButton>(this, "Button_log", QStringLiteral("Storico"));
  Button_log->setToolTip(
      QStringLiteral("Visualizza tutte le volte che è stato lanciato questo comando"));
  Info = new PannelloInfoMagazzino(this, QStringLiteral("TFormPnMAgg"));
  QWidget* pulsanti = Contenitore(platform::RigaPulsanti({BitBtn1, BitBtn2, BitBtn3, Button_log}));
  ImpostaPannello(pulsanti);
  platform::LayoutFinestra(
      this, {Label1, GroupBox1, Label2,
             platform::LayoutRiga({CheckBox33, platform::Elastico{}, Info->CheckBox27}),
             Info->Pannello, ProgressBar1, pulsanti});
  // Tags follow the order of the list: Label1 gets 1, RadioButton1 2, DateTimePicker1 3. The
  // dateChanged handler below passes that same 3 to MostraInfo, so moving a control in the list
  // means changing the number there too.
  int tag = 1;
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label1, RadioButton1, DateTimePicker1, RadioButton2, Label2,
                                       CheckBox33, BitBtn1, BitBtn2, BitBtn3, Button_log})
    Info->ImpostaTag(w, tag++);
  // Set before the signals are connected, so these starting values do not trigger the handlers
  // below.
  RadioButton1->setChecked(true);
  DateTimePicker1->setDate(DataLavoroQ());

  // Listening to RadioButton1 alone is enough: the two radio buttons share GroupBox1 and exclude
  // each other, so ticking RadioButton2 toggles RadioButton1 as well.
  const auto scelta = [this] { DateTimePicker1->setVisible(RadioButton1->isChecked()); };
  connect(RadioButton1, &QRadioButton::toggled, this, scelta);
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { Info->MostraInfo(3); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormPnMAgg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("magazzino\\media_vendite.html")); });
  connect(Button_log, &QPushButton::clicked, this,
          [] { VisualizzaStorico(FileStoricoMediaVendite, FileStoricoMediaVendite); });
  Info->MostraInfo(1);
}

// The date is copied even when RadioButton2 is chosen, because the hidden picker keeps its value;
// AllaData is what tells the two cases apart.
OpzioniMediaVendite TFormPnMAgg::Opzioni() const {
  OpzioniMediaVendite o;
  o.AllaData = RadioButton1->isChecked();
  const QDate d = DateTimePicker1->date();
  o.Giorno = d.day();
  o.Mese = d.month();
  o.Anno = d.year();
  return o;
}

void TFormPnMAgg::CalcolaMediaVendite() {
  const OpzioniMediaVendite o = Opzioni();
  EsitoMediaVendite esito;
  // The lambda fills esito by reference, and EseguiConProgresso calls it before returning, so the
  // result is complete when it is tested below.
  EseguiConProgresso(*ProgressBar1, [&](const ProgressoArticoli& progresso) {
    esito = CalcolaMediaVenditeArchivio(ArchivioArticoli, o, progresso);
  });
  // Without the needed fields the run ends here, with no history line and no closing message.
  if (ErroreSe(!esito.CampiDefiniti, QStringLiteral("Campi anagrafica articoli non definiti")))
    return;
  // Fills the bar whatever position was reported last.
  ProgressBar1->setValue(ProgressBar1->maximum());
  // The whole archive's element count, logged beside the number of chosen articles; a null archive
  // counts as 0.
  const int totale = ArchivioArticoli != nullptr ? ContaElementi(ArchivioArticoli->PE) : 0;
  ScriviLogSuFile(4, FileStoricoMediaVendite,
                  RigaLogMediaVendite(o, esito.Errore, esito.Scelti, totale), 57);
  // Two separate outcomes: Errore covers values that could not be read, while NonScritti selects
  // the wording of the closing message.
  SegnalaDatiErrati(esito.Errore, QString());
  MostraEsitoAggiornamentoArticoli(QStringLiteral("Media Vendite"), esito.NonScritti);
}

// The button is disabled during the run so that a second click cannot start another one. The
// window is accepted however the run ended, even after an error.
void TFormPnMAgg::BitBtn1Click() {
  BitBtn1->setEnabled(false);
  CalcolaMediaVendite();
  BitBtn1->setEnabled(true);
  ScriviLog(4, Label1->text(), 60);
  ProgressBar1->setVisible(false);
  accept();
}

void ApriFinestraMediaVendite() {
  int scelti = 0;
  if (!ScegliArticoliDaCalcolare(
          ArchivioArticoli, QStringLiteral("Articoli su cui effettuare l'aggiornamento"), scelti))
    return;
  TFormPnMAgg finestra;
  // Any count below 2 takes the singular wording; with 12 articles the label ends in "dei 12
  // articoli ricercati". BitBtn1Click later writes this label to the log.
  finestra.Label1->setText(
      scelti < 2 ? TestoMediaVendite + QStringLiteral(" dell'articolo ricercato")
                 : TestoMediaVendite + QStringLiteral(" dei ") + QString::number(scelti) +
                       QStringLiteral(" articoli ricercati"));
  finestra.setWindowTitle(PrefissoFinestre + TestoMediaVendite);
  MostraConRicercaArticoli(finestra, *finestra.CheckBox33);
}

}  // namespace qo
