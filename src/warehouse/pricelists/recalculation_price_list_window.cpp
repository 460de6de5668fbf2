/*
 * Lets the user pick a source field, a target field, a calculation and its number, then runs the
 * recalculation on the chosen articles and closes. ApriFinestraCalcoloListino sets the order: the
 * articles are chosen first, then the window is built, given its captions and field names, and
 * shown. On confirmation BitBtn1Click calls CalcolaListinoPrezzi, which turns the controls into
 * options through Opzioni and passes them to CalcolaListinoPrezziArchivio. The positions in the
 * radio groups are used directly as item and calculation numbers, so their order must not change
 * on its own.
 */
#include "warehouse/pricelists/recalculation_price_list_window.h"

#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/control_helpers.h"
#include "warehouse/pricelists/chosen_articles_controls.h"
#include "warehouse/pricelists/chosen_articles_steps.h"
#include "warehouse/pricelists/recalculation_help_panel.h"
#include "warehouse/pricelists/recalculation_price_list.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace qo {

TFormPnMLis::TFormPnMLis(QWidget* genitore)
    : FinestraModale(genitore, "TFormPnMLis", QStringLiteral("Calcolo listino prezzi")) {
  using platform::CreaControllo;
  Label1 = CreaControllo<QLabel>(this, "Label1");
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral("partendo dal"));
  RadioGroup3 = new platform::GruppoRadio(this, "RadioGroup3", QStringLiteral("calcolare il"));
  // The position of each entry is the Calcolo code, 0 to 3, which CalcolaValoreListino tests.
  // Reordering the entries would change the arithmetic behind them.
  RadioGroup2 = new platform::GruppoRadio(
      this, "RadioGroup2", QString(),
      {QStringLiteral("applicando il campo ricarico"), QStringLiteral("appl. il ricarico %"),
       QStringLiteral("dividendo per"), QStringLiteral("moltiplicando per")});
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  Edit3 = CreaControllo<QLineEdit>(this, "Edit3");
  CheckBox33 = CreaControllo<QCheckBox>(this, "CheckBox33", QStringLiteral("Attiva Ricerca"));
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  ProgressBar1->setVisible(false);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Calcolare"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  Info = new PannelloInfoMagazzino(this, QStringLiteral("TFormPnMLis"));
  QWidget* pulsanti = Contenitore(platform::RigaPulsanti({BitBtn1, BitBtn2, BitBtn3}));
  ImpostaPannello(pulsanti);
  platform::LayoutFinestra(
      this, {Label1, platform::LayoutRiga({RadioGroup1, RadioGroup3}),
             platform::LayoutRiga({RadioGroup2, platform::LayoutColonna(
                                                    {Edit1, Edit2, Edit3, platform::Elastico{}})}),
             platform::LayoutRiga({CheckBox33, platform::Elastico{}, Info->CheckBox27}),
             Info->Pannello, ProgressBar1, pulsanti});
  // Tags follow the order of this list, from 1 for Label1 to 11 for BitBtn3, and select the
  // information texts. A control inserted in the middle would shift the texts of those after it,
  // so new ones belong at the end.
  int tag = 1;
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label1, RadioGroup1, RadioGroup3, RadioGroup2, Edit1, Edit2,
                                       Edit3, CheckBox33, BitBtn1, BitBtn2, BitBtn3}) {
    // The radio groups' hints carry their information text.
    if (qobject_cast<platform::GruppoRadio*>(w) != nullptr) Info->ImpostaSuggerimentoInfo(w, tag);
    Info->ImpostaTag(w, tag++);
  }
  // Selected before Cliccato is connected, so the boxes are not adjusted here; the call to
  // MostraCasellaCalcolo at the end of the constructor sets their first state.
  RadioGroup2->ImpostaItemIndex(0);

  connect(RadioGroup2, &platform::GruppoRadio::Cliccato, this,
          [this](int) { MostraCasellaCalcolo(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] {
    QString t;
    RiformattaNumero(Edit1->text(), CodFormatoPerc, false, t);
    Edit1->setText(t);
  });
  // The pointer is captured by value, so each handler reformats its own box and not the last one
  // of the loop.
  for (QLineEdit* e : {Edit2, Edit3})
    connect(e, &QLineEdit::editingFinished, this, [e] {
      QString t;
      RiformattaNumero(e->text(), 17, false, t);
      e->setText(t);
    });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormPnMLis::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("magazzino\\prezzo_listino.html")); });
  MostraCasellaCalcolo();
}

// Unused fields keep a place in the list, because the position of an entry is its index in
// CampiCalcoloListino. If a "-" is chosen, the calculation finds no active field and reports
// CampiDefiniti as false. The constructor leaves both groups empty, so this must run before the
// window is shown.
void TFormPnMLis::RiempiCampi() {
  QStringList voci;
  for (int campo : CampiCalcoloListino)
    voci << (NumCampoAttivo(ArchivioArticoli, campo) != 0
                 ? LeggiNomeCampoNum(ArchivioArticoli, campo)
                 : QStringLiteral("-"));
  RadioGroup1->ImpostaVoci(voci);
  RadioGroup3->ImpostaVoci(voci);
  // The starting choice is item 0 (field 28, a cost) as source and item 6 (field 6, the first
  // price) as target.
  RadioGroup1->ImpostaItemIndex(0);
  RadioGroup3->ImpostaItemIndex(6);
}

void TFormPnMLis::MostraCasellaCalcolo() {
  const int c = RadioGroup2->ItemIndex();
  // Each box is tied to one code, so calculation 0, which takes its mark-up from the article,
  // shows none of them.
  Edit1->setVisible(c == 1);
  Edit2->setVisible(c == 2);
  Edit3->setVisible(c == 3);
}

OpzioniCalcoloListino TFormPnMLis::Opzioni(bool& errore) const {
  OpzioniCalcoloListino o;
  o.Sorgente = RadioGroup1->ItemIndex();
  o.Destinazione = RadioGroup3->ItemIndex();
  // A negative index, with nothing selected, becomes calculation 0 and cannot reach the array
  // below.
  o.Calcolo = std::max(0, RadioGroup2->ItemIndex());
  // Indexed by calculation code: the null at 0 leaves Valore at 0.0, and codes 1 to 3 read the box
  // that MostraCasellaCalcolo shows for them.
  const QLineEdit* caselle[] = {nullptr, Edit1, Edit2, Edit3};
  if (const QLineEdit* e = caselle[o.Calcolo])
    o.Valore = ConvertiRealeFlag(e->text(), CodFormatoPerc, errore);
  return o;
}

void TFormPnMLis::CalcolaListinoPrezzi() {
  bool errore = false;
  const OpzioniCalcoloListino o = Opzioni(errore);
  EsitoCalcoloListino esito;
  // The callback fills esito by reference, so the tests below see the outcome of this run.
  EseguiConProgresso(*ProgressBar1, [&](const ProgressoArticoli& progresso) {
    esito = CalcolaListinoPrezziArchivio(ArchivioArticoli, o, progresso);
  });
  // Stops before the bar is filled and the outcome is shown. The window closes all the same, since
  // BitBtn1Click goes on to accept.
  if (ErroreSe(!esito.CampiDefiniti, QStringLiteral("Campo archivio non definito"))) return;
  ProgressBar1->setValue(ProgressBar1->maximum());
  // A bad number in the edit box and the errors met in the run share one message, given after the
  // run.
  SegnalaDatiErrati(errore || esito.Errore, QString());
  MostraEsitoAggiornamentoArticoli(QStringLiteral("Prezzi"), esito.NonScritti);
}

void TFormPnMLis::BitBtn1Click() {
  // Disabled for the length of the run, so a second click cannot start another one on the same
  // articles.
  BitBtn1->setEnabled(false);
  CalcolaListinoPrezzi();
  BitBtn1->setEnabled(true);
  ScriviLog(4, Label1->text(), 56);
  ProgressBar1->setVisible(false);
  accept();
}

void ApriFinestraCalcoloListino() {
  RecArchivio* a = ArchivioArticoli;
  int scelti = 0;
  // The choice comes before the window is created, so giving up here leaves nothing to close. The
  // null test also covers the uses of the archive further down.
  if (a == nullptr ||
      !ScegliArticoliDaCalcolare(
          a, NomeElementiArchivio(a) + QStringLiteral(" su cui effettuare il calcolo"), scelti))
    return;
  // The window lives on the stack, so MostraConRicercaArticoli must not return until it has been
  // closed.
  TFormPnMLis finestra;
  finestra.Label1->setText(scelti < 2 ? QStringLiteral("Calcola un solo prezzo di listino")
                                      : QStringLiteral("Calcola il prezzo di listino dei ") +
                                            QString::number(scelti) + QLatin1Char(' ') +
                                            NomeElementiArchivio(a) + QStringLiteral(" ricercati"));
  finestra.RiempiCampi();
  finestra.CheckBox33->setToolTip(
      QStringLiteral("Attiva la Ricerca ") + NomeElementiConDi(a) +
      QStringLiteral(" quando si selezionano i comandi del menu Movimenti"));
  QString caption;
  PrefissoCaption(QStringLiteral("Calcolo listino prezzi"), caption);
  finestra.setWindowTitle(caption);
  MostraConRicercaArticoli(finestra, *finestra.CheckBox33);
}

}  // namespace qo
