/*
 * Lets a person set the total a document or row must reach, and says how to get there.
 * AdeguaTotaleDocumento drives one round: it builds the window, lets Prepara load the starting
 * total and the defaults, shows it modally, then reads the controls back into its reference
 * arguments. The rounding buttons compute from TotaleLavoro, not from the text in the box, while
 * TotaleIniziale keeps the opening figure for the reset. What is finally returned is the text in
 * Edit_Totale, whichever way it got there.
 */
#include "document_lines/prices/total_adjustment_window.h"

#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace qo {

using platform::CreaControllo;

// Cuts by subtracting just under half a step and letting the formatter round to the nearest step.
// With code 2, 1237 becomes 1232.1 and shows as 1230; with code 3, 1299 becomes 1249.1 and shows
// as 1200.
QString TotaleTolto(double totale, int codice) {
  // The decimals must go first: 1239.95 - 4.9 is 1235.05, which would round up to 1240, whereas
  // 1239 - 4.9 is 1234.1 and gives 1230.
  const double intero = std::trunc(totale);
  // 4.9 rather than 5 keeps a total already on the ten off the halfway point: 1230 gives 1225.1,
  // which returns to 1230. The 49.9 below does the same for hundreds.
  if (codice == 2) return FormattaNumero(2, false, intero - 4.9);
  if (codice == 3) return FormattaNumero(3, false, intero - 49.9);
  return FormattaNumero(1, false, intero);
}

// The format code alone does the rounding, so the result may exceed the total: 1237 gives 1240
// with code 2, where TotaleTolto gives 1230.
QString TotaleArrotondato(double totale, int codice) {
  return FormattaNumero(codice, false, totale);
}

TFormLegTot::TFormLegTot(QWidget* genitore)
    : FinestraModale(genitore, "TFormLegTot", QStringLiteral("Assegna Totale Documento")) {
  Label_Messaggio = CreaControllo<QLabel>(this, "Label_Messaggio");
  Edit_Totale = CreaControllo<QLineEdit>(this, "Edit_Totale");
  Edit_Totale->setAlignment(Qt::AlignRight);
  auto pulsante = [this](const char* nome, const QString& testo, const QString& suggerimento) {
    QPushButton* p = CreaControllo<QPushButton>(this, nome, testo);
    p->setToolTip(suggerimento);
    return p;
  };
  Button_TogliDecimali = pulsante("Button_TogliDecimali", QStringLiteral("decimali  ,00"),
                                  QStringLiteral("Elimina dal totale i decimali"));
  Button_TogliUnita = pulsante("Button_TogliUnita", QStringLiteral("Unità  0,00"),
                               QStringLiteral("Elimina dal totale le unità"));
  Button_TogliDecine = pulsante("Button_TogliDecine", QStringLiteral("Decine 00,00"),
                                QStringLiteral("Elimina dal totale le decine"));
  Button_ArrDecimali = pulsante("Button_ArrDecimali", QStringLiteral("decimali  ,00"),
                                QStringLiteral("Arrotonda dal totale i decimali"));
  Button_ArrUnita = pulsante("Button_ArrUnita", QStringLiteral("Unità  0,00"),
                             QStringLiteral("Arrotonda dal totale le unità"));
  Button_ArrDecine = pulsante("Button_ArrDecine", QStringLiteral("Decine 00,00"),
                              QStringLiteral("Arrotonda dal totale le decine"));
  Button_Ripristina = pulsante("Button_Ripristina", QStringLiteral("Ripristina"),
                               QStringLiteral("Ripristina il totale iniziale"));
  Button_Calcolatrice = pulsante("Button_Calcolatrice", QStringLiteral("..."),
                                 QStringLiteral("Visualizza la calcolatrice"));
  // The order of the captions fixes the indexes used by Prepara and AdeguaTotaleDocumento: 0 is
  // the current row, 1 every row.
  RadioGroup_Ambito = new platform::GruppoRadio(
      this, "RadioGroup_Ambito", QStringLiteral(" Modifica solo ... "),
      {QStringLiteral("la riga attuale"), QStringLiteral("tutte le righe")});
  // Index 0 is the price and 1 the discount; MostraScPiu and AdeguaTotaleDocumento rely on this
  // order.
  RadioGroup_Modo =
      new platform::GruppoRadio(this, "RadioGroup_Modo", QStringLiteral(" Modifica ... "),
                                {QStringLiteral("il prezzo"), QStringLiteral("lo sconto")});
  CheckBox_ScPiu = CreaControllo<QCheckBox>(this, "CheckBox_ScPiu", QStringLiteral("10+5..."));
  CheckBox_ScPiu->setToolTip(
      QStringLiteral("Indica se si vuole lo sconto con numeri interi (30+10+5) oppure con i "
                     "decimali (40,15)"));
  Label_Centesimo = CreaControllo<QLabel>(
      this, "Label_Centesimo",
      QStringLiteral("E' attivo l'arrotondamento di un centesimo sull'imposta"));
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  BitBtn_OK->setDefault(true);

  auto* pulsanti = new QGridLayout;
  pulsanti->addWidget(new QLabel(QStringLiteral("Togli:"), this), 0, 0);
  pulsanti->addWidget(Button_TogliDecimali, 0, 1);
  pulsanti->addWidget(Button_TogliUnita, 0, 2);
  pulsanti->addWidget(Button_TogliDecine, 0, 3);
  pulsanti->addWidget(new QLabel(QStringLiteral("Arrotonda:"), this), 1, 0);
  pulsanti->addWidget(Button_ArrDecimali, 1, 1);
  pulsanti->addWidget(Button_ArrUnita, 1, 2);
  pulsanti->addWidget(Button_ArrDecine, 1, 3);
  platform::LayoutFinestra(
      this,
      {Label_Messaggio,
       platform::LayoutRiga({Edit_Totale, Button_Calcolatrice, Button_Ripristina}), pulsanti,
       platform::LayoutRiga({RadioGroup_Ambito, RadioGroup_Modo}), CheckBox_ScPiu,
       Label_Centesimo, platform::RigaPulsanti({BitBtn_OK, BitBtn_Annulla})});

  auto scrivi = [this](const QString& testo) { Edit_Totale->setText(testo); };
  // Since scrivi changes only the box and leaves TotaleLavoro alone, successive clicks do not
  // build on each other: from 1237, tens and then units gives 1230, not a cut of 1200.
  connect(Button_TogliDecimali, &QPushButton::clicked, this,
          [this, scrivi] { scrivi(TotaleTolto(TotaleLavoro, 1)); });
  connect(Button_TogliUnita, &QPushButton::clicked, this,
          [this, scrivi] { scrivi(TotaleTolto(TotaleLavoro, 2)); });
  connect(Button_TogliDecine, &QPushButton::clicked, this,
          [this, scrivi] { scrivi(TotaleTolto(TotaleLavoro, 3)); });
  connect(Button_ArrDecimali, &QPushButton::clicked, this,
          [this, scrivi] { scrivi(TotaleArrotondato(TotaleLavoro, 1)); });
  connect(Button_ArrUnita, &QPushButton::clicked, this,
          [this, scrivi] { scrivi(TotaleArrotondato(TotaleLavoro, 2)); });
  connect(Button_ArrDecine, &QPushButton::clicked, this,
          [this, scrivi] { scrivi(TotaleArrotondato(TotaleLavoro, 3)); });
  connect(Button_Ripristina, &QPushButton::clicked, this, [this] {
    // The working total goes back too, so that the next rounding button starts from the opening
    // figure.
    TotaleLavoro = TotaleIniziale;
    Edit_Totale->setText(ImportoStd(TotaleLavoro));
  });
  connect(Button_Calcolatrice, &QPushButton::clicked, this, [this] {
    Edit_Totale->setText(ApriCalcolatrice(Edit_Totale->text(), true));
    // The calculator's text is put into the amount format before it is parsed with that same
    // format code; the result becomes the new base for the rounding buttons.
    Riformatta();
    TotaleLavoro = ConvertiReale(Edit_Totale->text(), CodFormatoImporti);
  });
  // setText does not emit editingFinished, so rewriting the box inside Riformatta does not call
  // this handler again.
  connect(Edit_Totale, &QLineEdit::editingFinished, this, [this] { Riformatta(); });
  connect(RadioGroup_Modo, &platform::GruppoRadio::Cliccato, this, [this] { MostraScPiu(); });
  connect(BitBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before the window is shown: it sets both totals and the initial choices that the
// handlers and the final reading depend on.
void TFormLegTot::Prepara(const QString& caption, const QString& messaggio, double totale,
                          bool ambitoAbilitato, bool ambitoVisibile, bool notaCentesimo) {
  QString titolo;
  PrefissoCaption(caption, titolo);
  setWindowTitle(titolo);
  Label_Messaggio->setText(messaggio);
  TotaleIniziale = totale;
  TotaleLavoro = totale;
  Edit_Totale->setText(ImportoStd(totale));
  RadioGroup_Ambito->setVisible(ambitoVisibile);
  RadioGroup_Ambito->setEnabled(ambitoAbilitato);
  // The current row is preselected only if it may be chosen and the last remembered choice was not
  // every row; a disabled group therefore shows "tutte le righe".
  RadioGroup_Ambito->ImpostaItemIndex(ambitoAbilitato && !LeggiTotaliModo ? 0 : 1);
  // The defaults follow the rows editor's amount mode (none while the editor is not open).
  const int modo = FormMfat3 != nullptr ? ModoImporto() : 0;
  // Modes 1 and 3 both mean the discount, and 1 also ticks the whole-number form; other values,
  // including 0 without an editor, select the price.
  RadioGroup_Modo->ImpostaItemIndex(modo == 1 || modo == 3 ? 1 : 0);
  CheckBox_ScPiu->setChecked(modo == 1);
  Label_Centesimo->setVisible(notaCentesimo);
  // Called directly so that the tick box matches the preset mode before anyone clicks the group.
  MostraScPiu();
}

void TFormLegTot::MostraScPiu() {
  CheckBox_ScPiu->setVisible(RadioGroup_Modo->ItemIndex() == 1);
}

void TFormLegTot::Riformatta() {
  QString testo;
  RiformattaNumero(Edit_Totale->text(), CodFormatoImporti, false, testo);
  Edit_Totale->setText(testo);
}

// Selecting the whole amount lets the first key typed replace it.
void TFormLegTot::FormShow() {
  Edit_Totale->setFocus();
  Edit_Totale->selectAll();
}

bool AdeguaTotaleDocumento(const QString& caption, const QString& messaggio, double& totale,
                           bool& soloRigaAttuale, bool& cambiaPrezzo, bool& scontoInteri,
                           bool ambitoAbilitato, bool ambitoVisibile, bool notaCentesimo) {
  TFormLegTot finestra;
  finestra.Prepara(caption, messaggio, totale, ambitoAbilitato, ambitoVisibile, notaCentesimo);
  const bool confermato = platform::MostraModale(finestra) == QDialog::Accepted;
  const bool tutte = finestra.RadioGroup_Ambito->ItemIndex() == 1;
  // Remembered before the confirmation test, so the choice survives a cancel too; a hidden or
  // disabled group leaves the earlier preference alone.
  if (ambitoVisibile && ambitoAbilitato) LeggiTotaliModo = tutte;
  if (!confermato) return false;
  totale = ConvertiRealeAvvisa(finestra.Edit_Totale->text(), CodFormatoImporti);
  // With the group hidden there is no choice to read, so the eligibility flag itself decides. With
  // it visible, the current row alone is returned only if it was enabled and selected.
  soloRigaAttuale = ambitoVisibile ? ambitoAbilitato && !tutte : ambitoAbilitato;
  cambiaPrezzo = finestra.RadioGroup_Modo->ItemIndex() == 0;
  // isHidden is used because the window is already closed here: isVisible would be false for every
  // child, while isHidden tells whether MostraScPiu hid the box itself. A tick left from the
  // discount mode thus does not count once the price is chosen.
  scontoInteri = !finestra.CheckBox_ScPiu->isHidden() && finestra.CheckBox_ScPiu->isChecked();
  return true;
}

}  // namespace qo
