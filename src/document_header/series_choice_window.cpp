/*
 * Runs the series window, from filling its controls to storing what was confirmed.
 * GestisciBollettari sets the active type, reloads the settings, then calls Riempi for the
 * contents and Disponi for the layout before showing the window. The handlers change only controls
 * and flags; settings and current series are written after the window closes. Choice and edit mode
 * share one window, and ModoModifica, which a button can switch on while it is open, decides how a
 * confirmation is treated.
 */
#include "document_header/series_choice_window.h"

#include "document_header/current_document.h"
#include "document_header/series_choice.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/table_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace qo {

using platform::CreaControllo;

TFormBolFat::TFormBolFat(QWidget* genitore)
    : FinestraModale(genitore, "TFormBolFat", QStringLiteral("Scelta del bollettario")) {
  PageControl1 = CreaControllo<QStackedWidget>(this, "PageControl1");
  TabSheet1 = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  TabSheet2 = CreaControllo<QWidget>(PageControl1, "TabSheet2");
  PageControl1->addWidget(TabSheet1);
  PageControl1->addWidget(TabSheet2);

  auto* scelte = new QGridLayout;
  for (int n = 0; n < NumSerieDoc; ++n) {
    const QByteArray nome = "Button" + QByteArray::number(n + 1);
    Button[n] = CreaControllo<QPushButton>(TabSheet1, nome.constData());
    // Two columns of six, filled downwards: n = 7, the eighth series, lands in row 1 of column 1.
    scelte->addWidget(Button[n], n % 6, n / 6);
    connect(Button[n], &QPushButton::clicked, this, [this, n] { ButtonClick(n + 1); });
  }
  RadioGroup2_Sel =
      new platform::GruppoRadio(TabSheet1, "RadioGroup2_Sel", QStringLiteral(" Bollettario "));
  // The group stays hidden but keeps the chosen index: ButtonClick sets it and GestisciBollettari
  // reads it after the window closes.
  RadioGroup2_Sel->hide();
  Label2_BolUnSel =
      CreaControllo<QLabel>(TabSheet1, "Label2_BolUnSel", QStringLiteral("Bollettario   unico"));
  CheckBox1 = CreaControllo<QCheckBox>(TabSheet1, "CheckBox1",
                                       QStringLiteral("Modifica in successione dei Parametri"));
  auto* sceltaContenitore = new QWidget;
  sceltaContenitore->setLayout(scelte);
  platform::LayoutFinestra(TabSheet1,
                           {Label2_BolUnSel, sceltaContenitore, RadioGroup2_Sel, CheckBox1});

  NumberBox1 = CreaControllo<QSpinBox>(TabSheet2, "NumberBox1");
  NumberBox1->setRange(1, NumSerieDoc);
  NumberBox1->setToolTip(
      QStringLiteral("Indica il numero di differenti bollettari che si vuole gestire"));
  auto* nomi = new QGridLayout;
  for (int n = 0; n < NumSerieDoc; ++n) {
    const QByteArray nome = "Edit" + QByteArray::number(n + 1);
    Edit[n] = CreaControllo<QLineEdit>(TabSheet2, nome.constData());
    Edit[n]->installEventFilter(this);
    nomi->addWidget(
        CreaControllo<QLabel>(TabSheet2, ("Label_Edit" + QByteArray::number(n + 1)).constData(),
                              QString(LetteraBollettario(n))),
        n, 0);
    nomi->addWidget(Edit[n], n, 1);
    // textEdited reports typing only, not setText, so filling the fields from code does not move
    // the selection. The Conta() test skips a series that has no entry in the group.
    connect(Edit[n], &QLineEdit::textEdited, this, [this, n] {
      if (RadioGroup1_Mod->Conta() > n) RadioGroup1_Mod->ImpostaItemIndex(n);
    });
  }
  RadioGroup1_Mod = new platform::GruppoRadio(TabSheet2, "RadioGroup1_Mod", QString());
  Label2_BolUnMod =
      CreaControllo<QLabel>(TabSheet2, "Label2_BolUnMod", QStringLiteral("Bollettario   unico"));
  Combo_FattPA = CreaControllo<QComboBox>(TabSheet2, "Combo_FattPA");
  Combo_FattPA->addItem(QStringLiteral("Nessuno"));
  // The series follow "Nessuno", so the combo index is the series index plus one, the same
  // numbering as BollettarioElettronici.
  for (int n = 0; n < NumSerieDoc; ++n) Combo_FattPA->addItem(QString(LetteraBollettario(n)));
  Combo_FattPA->setToolTip(
      QStringLiteral("Indicare il bollettario di default per le Fatture Elettroniche"));
  Label_FattPA = CreaControllo<QLabel>(TabSheet2, "Label_FattPA",
                                       QStringLiteral("Bollettario di default per i documenti "
                                                      "Elettronici"));
  auto* nomiContenitore = new QWidget;
  nomiContenitore->setLayout(nomi);
  platform::LayoutFinestra(
      TabSheet2, {platform::LayoutRiga({NumberBox1, platform::Elastico{}}),
                  platform::LayoutRiga({nomiContenitore, RadioGroup1_Mod, Label2_BolUnMod}),
                  platform::LayoutRiga({Label_FattPA, Combo_FattPA, platform::Elastico{}})});

  Button1_Mod =
      CreaControllo<QPushButton>(this, "Button1_Mod", QStringLiteral("Modifica elenco Bollettari"));
  Button_def = CreaControllo<QPushButton>(this, "Button_def", QStringLiteral("Default"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      this, {PageControl1, platform::RigaPulsanti({Button1_Mod, Button_def, BitBtn1, BitBtn2})});

  // While Riempi runs, riempito_ is false and setting the number does not lay out a half-filled
  // window.
  connect(NumberBox1, &QSpinBox::valueChanged, this, [this] {
    if (riempito_) Disponi();
  });
  connect(Button1_Mod, &QPushButton::clicked, this, [this] {
    ModoModifica = true;
    Disponi();
  });
  connect(Button_def, &QPushButton::clicked, this, &TFormBolFat::Button_defClick);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Confermato = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// A click in a name field selects its series as the default one, and a double click also opens the
// table of names. The event still goes on to the base class, so the field keeps its normal mouse
// behaviour.
bool TFormBolFat::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) {
    for (int n = 0; n < NumSerieDoc; ++n) {
      if (oggetto != Edit[n]) continue;
      if (RadioGroup1_Mod->Conta() > n) RadioGroup1_Mod->ImpostaItemIndex(n);
      if (evento->type() == QEvent::MouseButtonDblClick) EditDoppioClick(n + 1);
    }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// The order matters: RiempiNomiModifica reads the name fields and NumberBox1, so both are filled
// before it, and the default series can be selected only once the group has its entries.
void TFormBolFat::Riempi() {
  riempito_ = false;
  RiempiRadioBollettari(*RadioGroup2_Sel, ElencoNomiBollettari(TipoDocAttivo), 193, false);
  for (int n = 0; n < NumSerieDoc; ++n) {
    const QString nome = NomeBollettario(n);
    // The field gets the stored name as it is, so an unnamed series stays empty here and is not
    // saved under a made-up name.
    Edit[n]->setText(NomiBollettari[SlotTipoBollettario()][n]);
    Button[n]->setText(nome);
  }
  NumberBox1->setValue(NumeroBollettari());
  RiempiNomiModifica();
  RadioGroup1_Mod->ImpostaItemIndex(BollettarioPredefinito());
  RadioGroup1_Mod->setTitle(QStringLiteral(" Nomi Bollettari ") + NomeTipoDocCorrente() +
                            QLatin1Char(' '));
  QString caption;
  PrefissoCaption(QStringLiteral("Scelta Bollettario ") + TitoloArchivioDoc(), caption);
  setWindowTitle(caption);
  Combo_FattPA->setCurrentIndex(LimitaIndice(BollettarioElettronici, Combo_FattPA->count()));
  const bool fatture = TipoDocAttivo == TipoDocFattura;
  Combo_FattPA->setVisible(fatture);
  Label_FattPA->setVisible(fatture);
  riempito_ = true;
}

// Rebuilds the entries of the edit group from the fields, with one entry per series; a blank third
// field shows as "Bollettario C".
void TFormBolFat::RiempiNomiModifica() {
  const int indice = RadioGroup1_Mod->ItemIndex();
  QStringList voci;
  for (int n = 0; n < NumberBox1->value(); ++n)
    voci << (Edit[n]->text().trimmed().isEmpty()
                 ? QStringLiteral("Bollettario ") + LetteraBollettario(n)
                 : Edit[n]->text());
  RadioGroup1_Mod->ImpostaVoci(voci);
  // The selection is put back within the new list: index 4 with three series left becomes min(4,
  // 2) = 2, and -1 stays -1.
  RadioGroup1_Mod->ImpostaItemIndex(std::min(indice, int(voci.size()) - 1));
}

void TFormBolFat::Disponi() {
  const int numero = NumberBox1->value();
  Button1_Mod->setVisible(ModificaConsentita && !ModoModifica);
  Button_def->setVisible(ModoModifica && ModificaConsentita && TipoDocumento >= 1 &&
                         TipoDocumento <= 6);
  RiempiNomiModifica();
  const bool multipli = numero > 1;
  RadioGroup1_Mod->setVisible(multipli);
  Label2_BolUnMod->setVisible(!multipli);
  Label2_BolUnSel->setVisible(!multipli);
  for (int n = 0; n < NumSerieDoc; ++n) {
    // The first series needs its own rule, since numero > 0 would always hold: with one series no
    // button or field shows, with three those of 0, 1 and 2 do.
    const bool visibile = n < 2 ? multipli : numero > n;
    Button[n]->setVisible(visibile);
    Edit[n]->setVisible(visibile);
  }
  // In choice mode with several series OK is hidden, and ButtonClick relies on this to let a
  // series button confirm by itself.
  BitBtn1->setVisible(ModoModifica || BollettarioUnico());
  BitBtn1->setText(ModoModifica ? QStringLiteral("Salva") : QStringLiteral("OK"));
  PageControl1->setCurrentWidget(ModoModifica ? TabSheet2 : TabSheet1);
  adjustSize();
}

void TFormBolFat::ButtonClick(int n) {
  RadioGroup2_Sel->ImpostaItemIndex(n - 1);
  // With OK on view the button only selects, and the confirmation is left to OK.
  if (!BitBtn1->isHidden()) return;
  Confermato = true;
  accept();
}

// Fills the controls only; nothing is stored until the window is confirmed. Names beyond the
// program's list stay in their fields.
void TFormBolFat::Button_defClick() {
  const BollettariPredefinitiTipo predefiniti = BollettariDelProgramma(TipoDocumento);
  if (predefiniti.numero == 0) return;
  for (int n = 0; n < predefiniti.nomi.size(); ++n) Edit[n]->setText(predefiniti.nomi[n]);
  NumberBox1->setValue(predefiniti.numero);
  if (TipoDocumento == TipoDocFattura) Combo_FattPA->setCurrentIndex(predefiniti.elettronici);
  // Needed even after setValue, which emits no signal when the number is unchanged; the new names
  // would then not reach the group.
  Disponi();
}

// The number n counts from 1, the fields from 0. Disponi follows because setText does not refresh
// the group's entries.
void TFormBolFat::EditDoppioClick(int n) {
  QString scelto;
  ApriTabella(QStringLiteral("Nomi Bollettari"), QString(), QStringLiteral("TabBoll.tab"), scelto,
              -1, true, true, false, Edit[n - 1]->text());
  if (TabellaConfermata) Edit[n - 1]->setText(scelto);
  Disponi();
}

bool GestisciBollettari(int tipoDocumento, bool forza, bool modificaOk, bool successione,
                        bool modoModifica) {
  // Set before anything else because Riempi and the series settings work on the active type; it
  // stays set after a cancel too.
  TipoDocAttivo = tipoDocumento;
  if (BollettarioUnico() && !forza) {
    ImpostaBollettario(0);
    return true;
  }
  TFormBolFat finestra;
  finestra.TipoDocumento = tipoDocumento;
  finestra.ModoModifica = modoModifica;
  finestra.ModificaConsentita = modificaOk;
  LoadMulti();
  finestra.CheckBox1->setVisible(successione);
  finestra.CheckBox1->setChecked(SuccessioneBollettarioOk);
  finestra.Riempi();
  finestra.Disponi();
  platform::MostraModale(finestra);

  if (!finestra.Confermato) {
    // A cancel also ends the succession, so callers that repeat while the flag is set stop.
    SuccessioneBollettarioOk = false;
    return false;
  }
  // isHidden tells whether a control was itself hidden; isVisible would be false for every control
  // once the window is closed.
  SuccessioneBollettarioOk = !finestra.CheckBox1->isHidden() && finestra.CheckBox1->isChecked();
  if (finestra.ModoModifica) {
    QStringList nomi;
    // All twelve names are passed, also those of fields hidden by a smaller number, so they are
    // not lost on saving.
    for (const QLineEdit* e : finestra.Edit) nomi << e->text();
    // The combo is hidden for types other than sales invoices; -1 then leaves the electronic
    // default as stored.
    SalvaBollettari(finestra.NumberBox1->value(), nomi,
                    finestra.Combo_FattPA->isHidden() ? -1 : finestra.Combo_FattPA->currentIndex());
    ImpostaBollettario(
        finestra.NumberBox1->value() > 1 ? std::max(0, finestra.RadioGroup1_Mod->ItemIndex()) : 0);
    return false;
  }
  // max turns a missing selection, -1, into the first series.
  ImpostaBollettario(NumeroBollettari() > 1 ? std::max(0, finestra.RadioGroup2_Sel->ItemIndex())
                                            : 0);
  return true;
}

}  // namespace qo
