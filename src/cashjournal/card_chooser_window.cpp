/*
 * Lets the user pick the month and year of a card and, when asked, its account, by search or by
 * one of two quick keys. ScegliSchedaPnota runs the window and copies the result into the shared
 * active-account state only when it closed with Ok set. Inside the window, a change of search or
 * account ends in ControllaSchedaUnica, which decides whether a month and year are needed at all.
 * Month and year live in the controls themselves and are read and written through Mese,
 * ImpostaMese and SpinEdit1.
 */
#include "cashjournal/card_chooser_window.h"

#include "cashjournal/accounts_window.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

namespace {

using platform::CreaControllo;

// Goes from description to code to number. The result is 0 when the end of the code does not read
// as a number, and MostraTasti then disables the quick key.
int NumeroConto(const QString& descrizione) {
  bool ok = false;
  const int n = CodMovUltime3(CercaContoDaDescr(descrizione)).toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

// Works in place on both values: 1 and 2024 become 12 and 2023.
void MesePrecedenteScheda(int& mese, int& anno) {
  if (--mese < 1) {
    mese = 12;
    --anno;
  }
}

void MeseSuccessivoScheda(int& mese, int& anno) {
  if (++mese > 12) {
    mese = 1;
    ++anno;
  }
}

TFormpScSche::TFormpScSche(QWidget* genitore, const QString& titolo, bool conConto)
    : FinestraModale(genitore, "TFormpScSche", QStringLiteral("Visualizza scheda del")),
      ConConto(conConto) {
  QStringList mesi;
  for (int m = 1; m <= 12; ++m) mesi << NomeMese(m);
  RadioGroup1 =
      new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Mese ... "), mesi, 2);
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  SpinEdit1->setRange(1, 9999);
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Mese Precedente"));
  JvXPButton2 = CreaControllo<QPushButton>(this, "JvXPButton2", QStringLiteral("Mese Successivo"));
  Label2 = CreaControllo<QLabel>(this, "Label2", QStringLiteral("Conto Attivo:"));
  QGroupBox* gruppo = CreaContiConRicerca(this, 260, QStringLiteral(" Tasti di scelta rapidi "),
                                          QStringLiteral("..."));
  Label3 = CreaControllo<QLabel>(this, "Label3", QStringLiteral("Scheda Unica"));
  QWidget* pannello = CreaPannelloScelta(*this);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({Label2, ComboBox2_Vis, platform::Elastico{}}),
             platform::LayoutRiga({Edit2, Button_Azz, Label2_Vis, platform::Elastico{}}),
             ComboBox1_Let, Label3, RadioGroup1,
             platform::LayoutRiga({CreaControllo<QLabel>(this, "Label1", QStringLiteral("Anno")),
                                   SpinEdit1, JvXPButton1, JvXPButton2, platform::Elastico{}}),
             gruppo, pannello});

  // The full list must be loaded before Filtra, which fills the visible combo, and the selection
  // of the active account below needs that combo filled.
  CaricaComboConti(ComboBox1_Let, false);
  Filtra();
  QString caption;
  PrefissoCaption(titolo.isEmpty() ? windowTitle() : titolo, caption);
  setWindowTitle(caption);
  // Month and year fall back separately: a card month outside 1..12, such as the 0 left by
  // AzzeraStatoSchedaAttiva, gives the working month, and a year of 0 gives the working year.
  ImpostaMese(MeseContoAttivo >= 1 && MeseContoAttivo <= 12 ? MeseContoAttivo : MeseLavoro,
              AnnoContoAttivo > 0 ? AnnoContoAttivo : AnnoLavoro);
  if (ConConto) {
    SelezionaComboTestoOk(ComboBox2_Vis, DesContoAttivo);
    Tasto[0] = DescrizioneContoNum(ContoCassaRapido);
    Tasto[1] = DescrizioneContoNum(ContoBancaRapido);
    MostraTasti();
  } else {
    gruppo->setVisible(false);
    Edit2->setVisible(false);
    Button_Azz->setVisible(false);
    Label2_Vis->setVisible(false);
  }
  Label2->setVisible(ConConto);
  ComboBox2_Vis->setVisible(ConConto);
  ControllaSchedaUnica();
  // The window is not shown yet, so isVisible would be false for every control; isHidden tells
  // only whether the search was hidden on purpose.
  if (!Edit2->isHidden()) Edit2->setFocus();

  // The handlers are connected after the first filling, so that filling does not run them; this is
  // why ControllaSchedaUnica is called directly above.
  connect(Edit2, &QLineEdit::textChanged, this, [this] {
    Filtra();
    ControllaSchedaUnica();
  });
  connect(Button_Azz, &QPushButton::clicked, this, [this] { Edit2->clear(); });
  connect(ComboBox2_Vis, &QComboBox::currentTextChanged, this, [this] { ControllaSchedaUnica(); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] {
    int m = Mese(), a = SpinEdit1->value();
    MesePrecedenteScheda(m, a);
    ImpostaMese(m, a);
  });
  connect(JvXPButton2, &QPushButton::clicked, this, [this] {
    int m = Mese(), a = SpinEdit1->value();
    MeseSuccessivoScheda(m, a);
    ImpostaMese(m, a);
  });
  for (int i = 0; i < 2; ++i) {
    connect(i == 0 ? JvXPButton_t1 : JvXPButton_t2, &QPushButton::clicked, this, [this, i] {
      // The search is cleared first because its handler refills the visible list, and the key's
      // account could otherwise be filtered out of it. The key then confirms the window at once.
      Edit2->clear();
      SelezionaComboTestoOk(ComboBox2_Vis, Tasto[i]);
      BitBtn1Click();
    });
    connect(i == 0 ? JvXPButton_a1 : JvXPButton_a2, &QPushButton::clicked, this, [this, i] {
      // The new key account stays in the window until ScegliSchedaPnota stores it, so Annulla
      // drops it.
      Tasto[i] = ComboBox2_Vis->currentText();
      MostraTasti();
    });
  }
  connect(BitBtn1, &QPushButton::clicked, this, &TFormpScSche::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\apri_scheda.html")); });
}

int TFormpScSche::Mese() const {
  return RadioGroup1->ItemIndex() + 1;
}

void TFormpScSche::ImpostaMese(int mese, int anno) {
  // The buttons count from 0 and the months from 1. The remainder keeps the index in range for
  // neighbouring values: month 0 selects December and 13 selects January, with the year left as
  // given.
  RadioGroup1->ImpostaItemIndex((mese - 1 + 12) % 12);
  SpinEdit1->setValue(anno);
}

void TFormpScSche::Filtra() {
  FiltraConti(ConConto);
}

void TFormpScSche::MostraTasti() {
  QPushButton* tasti[2] = {JvXPButton_t1, JvXPButton_t2};
  for (int i = 0; i < 2; ++i) {
    tasti[i]->setText(AbbreviaTesto(Tasto[i], 15));
    tasti[i]->setEnabled(NumeroConto(Tasto[i]) > 0);
  }
}

// A single-card account has no monthly cards, so the month and year controls give way to the
// "Scheda Unica" label. Without an account choice the mark is false and they stay visible.
void TFormpScSche::ControllaSchedaUnica() {
  bool unica = false;
  if (ConConto) unica = ContoSchedaUnica(CercaContoDaDescr(ComboBox2_Vis->currentText()));
  Label3->setVisible(unica);
  for (QWidget* w :
       std::initializer_list<QWidget*>{RadioGroup1, SpinEdit1, JvXPButton1, JvXPButton2})
    w->setVisible(!unica);
}

void TFormpScSche::BitBtn1Click() {
  if (SpinEdit1->value() < 1980)
    MostraErrore(QStringLiteral("Attenzione! Anno non corretto, precedente al 1980"));
  Ok = true;
  accept();
}

bool ScegliSchedaPnota(const QString& titolo, bool conConto) {
  TFormpScSche finestra(nullptr, titolo, conConto);
  platform::MostraModale(finestra);
  // Leaving here keeps the active account, the card month and year and the quick accounts
  // untouched.
  if (!finestra.Ok) return false;
  MeseContoAttivo = finestra.Mese();
  AnnoContoAttivo = finestra.SpinEdit1->value();
  // Tasto is filled only when the account is asked for, so the quick accounts may be written back
  // only in that case.
  if (conConto) {
    if (!finestra.ComboBox2_Vis->currentText().isEmpty())
      ImpostaContoAttivo(finestra.ComboBox2_Vis->currentText());
    ContoCassaRapido = NumeroConto(finestra.Tasto[0]);
    ContoBancaRapido = NumeroConto(finestra.Tasto[1]);
  }
  return true;
}

}  // namespace qo
