/*
 * Lets the user pick a number-format code from radio groups while an example number shows its
 * effect. ScegliArrotondamento stores the starting code in Codice, MostraCodiceArrotondamento sets
 * the controls from it, and each choice runs CalcolaEsempio, which gathers the controls through
 * Scelta and formats the example with the resulting code. "OK" uses the same Scelta, so what is
 * confirmed is the code last previewed. Codice changes only through the buttons for OK, no
 * rounding and two decimals, so closing in another way returns the starting code.
 */
#include "foundation/tools/rounding_choice_window.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace qo {

namespace {

using platform::CreaControllo;

const QString CaptionArroSc = QStringLiteral("Arrotondamento");
// Four decimals, so that choices of up to four digits have something to show.
const QString NumeroEsempio = QStringLiteral("1263,4264");

}  // namespace

TFormArroSc::TFormArroSc(QWidget* genitore) : FinestraModale(genitore, "TFormArroSc", CaptionArroSc) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Interi = CreaControllo<QWidget>(this, "TabSheet_Interi");
  TabSheet_Decimali = CreaControllo<QWidget>(this, "TabSheet_Decimali");
  PageControl1->addTab(TabSheet_Interi, QStringLiteral("Interi"));
  PageControl1->addTab(TabSheet_Decimali, QStringLiteral("Decimali"));
  RadioGroup_Interi = new platform::GruppoRadio(TabSheet_Interi, "RadioGroup_Interi", QString(), VociInteri());
  Label_Multiplo = CreaControllo<QLabel>(TabSheet_Interi, "Label_Multiplo", QStringLiteral("Arrotondare esattamente di"));
  Edit_Multiplo = CreaControllo<QLineEdit>(TabSheet_Interi, "Edit_Multiplo", QStringLiteral("1"));
  // Starts with the seven items of "Unità"; AllineaInteri replaces them when the integer choice
  // needs the shorter list.
  RadioGroup_Zeri = new platform::GruppoRadio(TabSheet_Interi, "RadioGroup_Zeri", QString(), VociZeri(1));
  platform::LayoutFinestra(TabSheet_Interi,
                           {platform::LayoutRiga({RadioGroup_Interi, RadioGroup_Zeri}),
                            platform::LayoutRiga({Label_Multiplo, Edit_Multiplo})});
  RadioGroup_Cifre = new platform::GruppoRadio(TabSheet_Decimali, "RadioGroup_Cifre", QStringLiteral(" Cifre "), VociCifre());
  RadioGroup_Mostra = new platform::GruppoRadio(TabSheet_Decimali, "RadioGroup_Mostra",
                                                QStringLiteral(" Visualizzare le cifre decimali "),
                                                VociMostraDecimali(1));
  platform::LayoutFinestra(TabSheet_Decimali, {platform::LayoutRiga({RadioGroup_Cifre, RadioGroup_Mostra})});
  CheckBox_Decimali = CreaControllo<QCheckBox>(this, "CheckBox_Decimali", QStringLiteral("Utilizza i decimali"));
  // Never shown: it holds which page is active, and Scelta reads it to choose between integer and
  // decimal codes. Code that switches the page must keep it in step.
  CheckBox_Decimali->hide();
  Edit_Esempio = CreaControllo<QLineEdit>(this, "Edit_Esempio", NumeroEsempio);
  Edit_Risultato = CreaControllo<QLineEdit>(this, "Edit_Risultato");
  Edit_Risultato->setReadOnly(true);
  Edit_Risultato->setToolTip(QStringLiteral("Ricalcola"));
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("&OK"));
  BitBtn_OK->setToolTip(QStringLiteral("Conferma e riporta l’arrotondamento selezionato"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("&Annulla"));
  BitBtn_Nessuno = CreaControllo<QPushButton>(this, "BitBtn_Nessuno", QStringLiteral("Nessuno"));
  BitBtn_Nessuno->setToolTip(QStringLiteral("Imposta nessun arrotondamento (intero senza punti)"));
  BitBtn_Due = CreaControllo<QPushButton>(this, "BitBtn_Due", QStringLiteral("2 decimali"));
  BitBtn_Due->setToolTip(QStringLiteral("Imposta arrotondamento con due decimali (es. 1,30)"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  platform::LayoutFinestra(
      this, {PageControl1,
             platform::LayoutRiga({CreaControllo<QLabel>(this, "Label_Esempio", QStringLiteral("Esempio: il numero")),
                                   Edit_Esempio,
                                   CreaControllo<QLabel>(this, "Label_Risulta", QStringLiteral("risulterà")),
                                   Edit_Risultato}),
             platform::RigaPulsanti({BitBtn_Help, BitBtn_Nessuno, BitBtn_Due, BitBtn_OK, BitBtn_Annulla})});

  // Signals are connected after the controls are built, so adding pages and items above does not
  // start a calculation. AllineaInteri comes before the example because it may replace the items,
  // and so the index, that Scelta reads.
  connect(RadioGroup_Interi, &platform::GruppoRadio::Cliccato, this, [this] {
    AllineaInteri();
    CalcolaEsempio();
  });
  connect(RadioGroup_Zeri, &platform::GruppoRadio::Cliccato, this, &TFormArroSc::CalcolaEsempio);
  // AggiornaCifre comes first: the example must use the display item of the new list, not one left
  // from the previous digits.
  connect(RadioGroup_Cifre, &platform::GruppoRadio::Cliccato, this, [this] {
    AggiornaCifre();
    CalcolaEsempio();
  });
  connect(RadioGroup_Mostra, &platform::GruppoRadio::Cliccato, this, &TFormArroSc::CalcolaEsempio);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    CheckBox_Decimali->setChecked(pagina == 1);
    CalcolaEsempio();
  });
  // textEdited reports typing only; texts set by the code, such as the reformatted multiple, do
  // not recalculate through it.
  connect(Edit_Esempio, &QLineEdit::textEdited, this, &TFormArroSc::CalcolaEsempio);
  connect(Edit_Multiplo, &QLineEdit::textEdited, this, &TFormArroSc::CalcolaEsempio);
  // Enter emits returnPressed and then editingFinished, so the multiple is first formatted with
  // code 1, whole units, and the result then with code 17. Leaving the field applies code 17
  // alone.
  connect(Edit_Multiplo, &QLineEdit::returnPressed, this, [this] {
    QString testo;
    RiformattaNumero(Edit_Multiplo->text(), 1, false, testo);
    Edit_Multiplo->setText(testo);
  });
  connect(Edit_Multiplo, &QLineEdit::editingFinished, this, [this] {
    QString testo;
    RiformattaNumero(Edit_Multiplo->text(), 17, false, testo);
    Edit_Multiplo->setText(testo);
  });
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    Codice = CodiceArrotondamentoScelto(Scelta());
    accept();
  });
  connect(BitBtn_Nessuno, &QPushButton::clicked, this, [this] {
    Codice = 0;
    accept();
  });
  connect(BitBtn_Due, &QPushButton::clicked, this, [this] {
    // Code 12 is two digits shown "sempre", the entry [1][2] of the decimal table, hence 1,30 and
    // not 1,3.
    Codice = 12;
    accept();
  });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("utilita\\arrotondamenti.html")); });
}

SceltaArrotondamento TFormArroSc::Scelta() const {
  SceltaArrotondamento s;
  s.decimali = CheckBox_Decimali->isChecked();
  s.intero = RadioGroup_Interi->ItemIndex();
  s.zeri = RadioGroup_Zeri->ItemIndex();
  // The multiple is converted only when "Altro" (5) is chosen; otherwise the text of the hidden
  // field is not read at all.
  s.multiplo = s.intero == 5 ? ConvertiInteroAvvisa(Edit_Multiplo->text()) : 1;
  s.cifre = RadioGroup_Cifre->ItemIndex();
  s.mostra = RadioGroup_Mostra->ItemIndex();
  return s;
}

// The display list has three or four items depending on the digits, so the old index may not exist
// in the new one, or may mean something else for one digit. The choice therefore restarts from the
// first item, and a caller wanting another must set it afterwards.
void TFormArroSc::AggiornaCifre() {
  RadioGroup_Mostra->ImpostaVoci(VociMostraDecimali(RadioGroup_Cifre->ItemIndex()));
  RadioGroup_Mostra->ImpostaItemIndex(0);
}

void TFormArroSc::AllineaInteri() {
  const int intero = RadioGroup_Interi->ItemIndex();
  Label_Multiplo->setVisible(intero == 5);
  Edit_Multiplo->setVisible(intero == 5);
  const bool zeri = intero >= 1 && intero <= 4;
  RadioGroup_Zeri->setVisible(zeri);
  // The list is replaced only when it differs: from "Decine" to "Centinaia" both have the same two
  // items and the choice of ",00" is kept. From "Unità" to "Decine" items 2 to 6 disappear, so the
  // choice returns to 0.
  if (zeri && RadioGroup_Zeri->Voci() != VociZeri(intero)) {
    RadioGroup_Zeri->ImpostaVoci(VociZeri(intero));
    RadioGroup_Zeri->ImpostaItemIndex(0);
  }
}

void TFormArroSc::MostraCodiceArrotondamento(int codice) {
  const SceltaArrotondamento s = SceltaDaCodice(codice);
  // Set directly, because the page change below is silenced and would not set it.
  CheckBox_Decimali->setChecked(s.decimali);
  {
    // Without the block, changing page would run the example on choices not yet filled in. The
    // inner scope ends the block at once, so later page changes by the user are heard.
    const QSignalBlocker blocco(PageControl1);
    PageControl1->setCurrentIndex(s.decimali ? 1 : 0);
  }
  Edit_Esempio->setText(NumeroEsempio);
  if (codice < 0) {
    RadioGroup_Interi->ImpostaItemIndex(5);
    // The sign is dropped for display: code -50 shows 50, and Scelta with the code function turns
    // it back into -50.
    Edit_Multiplo->setText(InteroInTestoVuoto(-codice));
  } else {
    Edit_Multiplo->setText(QStringLiteral("1"));
    if (s.decimali) {
      RadioGroup_Cifre->ImpostaItemIndex(s.cifre);
      // This order matters: AggiornaCifre puts the display choice back to 0, so the real one is
      // set after it. For code 24 it first loads the four items for "quattro", then item 3,
      // "minimo due", is selected.
      if (s.cifre >= 0) AggiornaCifre();
      RadioGroup_Mostra->ImpostaItemIndex(s.mostra);
    } else {
      RadioGroup_Interi->ImpostaItemIndex(s.intero);
      if (s.intero >= 1 && s.intero <= 4) {
        // The items are loaded before the index: code 45 needs item 6, which only the "Unità" list
        // has. AllineaInteri then finds the right list in place and leaves the choice alone.
        RadioGroup_Zeri->ImpostaVoci(VociZeri(s.intero));
        RadioGroup_Zeri->ImpostaItemIndex(s.zeri);
      }
    }
  }
  AllineaInteri();
  CalcolaEsempio();
}

void TFormArroSc::CalcolaEsempio() {
  bool errore = false;
  const double valore = ConvertiRealeFlag(Edit_Esempio->text(), 16, errore);
  // On an unreadable number the result is emptied, so the previous one does not stand beside a
  // text it does not belong to.
  if (errore) {
    MostraErrore(QStringLiteral("Il numero dell'esempio è errato"));
    Edit_Risultato->clear();
    return;
  }
  QString testo;
  FormattaNumero(CodiceArrotondamentoScelto(Scelta()), false, testo, valore);
  Edit_Risultato->setText(testo);
}

int ScegliArrotondamento(const QString& nomeImpostazione, int codice) {
  TFormArroSc finestra(QApplication::activeWindow());
  // Set before showing the window, as this is the answer when it is closed or cancelled.
  finestra.Codice = codice;
  finestra.MostraCodiceArrotondamento(codice);
  finestra.setWindowTitle(PrefissoFinestre + QStringLiteral("Arrotondamento: ") + nomeImpostazione);
  platform::MostraModale(finestra);
  return finestra.Codice;
}

}  // namespace qo
