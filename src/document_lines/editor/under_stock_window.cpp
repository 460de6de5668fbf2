/*
 * Asks how much to order of the selected under-stock articles and turns the answer into a quantity
 * for each. ApriQtaSottoscorta fills the window from the settings string of the last use, and on
 * OK stores the rule in the globals below. QuantitaRiordinoArticolo then reads those globals
 * article by article, so the window has to be confirmed before the rows are built. The settings
 * string and the globals are separate: the string follows the controls even after a cancel, the
 * globals change on OK.
 */
#include "document_lines/editor/under_stock_window.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

int RegolaQtaSottoscorta = 0;
int CampoQtaSottoscorta = 0;
double ValoreQtaSottoscorta = 0.0;
double FattoreQtaSottoscorta = 0.0;
bool MoltiplicaQtaSottoscortaOk = false;
bool SottraiQtaSottoscortaOk = false;

// With these start values QuantitaRiordinoArticolo takes the row's own quantity, neither
// multiplied nor reduced, and just rounds and formats it.
void AzzeraStatoQtaSottoscorta() {
  RegolaQtaSottoscorta = 0;
  CampoQtaSottoscorta = 0;
  ValoreQtaSottoscorta = 0.0;
  FattoreQtaSottoscorta = 0.0;
  MoltiplicaQtaSottoscortaOk = false;
  SottraiQtaSottoscortaOk = false;
}

namespace {

// The number format of the value and the factor.
constexpr int FormatoFattore = 17;

// The stock field the order is measured against: the available quantity (68) when committed
// quantities are kept and the registry has it, else the current quantity (22).
int CampoDisponibile() {
  // Both the check box caption and the subtraction ask this function, so the text the person reads
  // names the field that is really subtracted.
  return QtaImpegnataOk && CampoAttivoValido(ArchivioArticoli, 68) ? 68 : 22;
}

}  // namespace

TFormQtaSsc::TFormQtaSsc(QWidget* genitore)
    : FinestraModale(genitore, "TFormQtaSsc",
                     QStringLiteral("Calcolo Quantità per gli articoli Sottoscorta")) {
  Label1 = CreaControllo<QLabel>(
      this, "Label1", QStringLiteral("Gli articoli selezionati verranno inseriti nel dettaglio"));
  Label2 = CreaControllo<QLabel>(
      this, "Label2", QStringLiteral("con la quantità calcolata come indicato qui sotto"));
  Label4 = CreaControllo<QLabel>(this, "Label4");
  RadioGroup1 = new platform::GruppoRadio(
      this, "RadioGroup1", QStringLiteral(" Quantità da ordinare per ogni articolo sottoscorta "),
      {QStringLiteral("quantità di default"), QStringLiteral("pari al valore di ..."),
       QStringLiteral("pari al campo \"Scorta Minima\""), QStringLiteral("pari al campo ...")});
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  CheckBox1 = CreaControllo<QCheckBox>(
      this, "CheckBox1", QStringLiteral("Moltiplicare la quantità ottenuta per il fattore ..."));
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2");
  Button_Ok = CreaControllo<QPushButton>(this, "Button_Ok", QStringLiteral("OK"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Annulla"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Calcolatrice"));
  BitBtn2->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  platform::LayoutFinestra(
      this, {Label1, Label2, Label4, RadioGroup1, platform::LayoutRiga({Edit1, ComboBox1}),
             platform::LayoutRiga({CheckBox1, Edit2}), CheckBox2,
             platform::RigaPulsanti({BitBtn2, Button_Ok, BitBtn1})});

  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] {
    QString testo;
    RiformattaNumero(Edit1->text(), CodFormatoPerc, false, testo);
    Edit1->setText(testo);
  });
  connect(Edit2, &QLineEdit::editingFinished, this, [this] {
    QString testo;
    RiformattaNumero(Edit2->text(), FormatoFattore, false, testo);
    Edit2->setText(testo);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  connect(Button_Ok, &QPushButton::clicked, this, [this] {
    // ApriQtaSottoscorta tests this flag, not the dialog result, to decide whether the rule is
    // taken over.
    Confermato = true;
    accept();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  AggiornaVisibilita();
}

// Hiding a control does not clear it: a value typed for rule 1 is still there, and still saved in
// the settings, after the person moves to another rule.
void TFormQtaSsc::AggiornaVisibilita() {
  const int regola = RadioGroup1->ItemIndex();
  Edit1->setVisible(regola == 1);
  ComboBox1->setVisible(regola == 3);
  Edit2->setVisible(CheckBox1->isChecked());
}

// Counts the selected articles first, because an empty selection leaves nothing to calculate and
// the window would be pointless.
bool ApriQtaSottoscorta() {
  RecArchivio* a = ArchivioArticoli;
  const int selezionati = a != nullptr ? ContaSelezionati(a->PE) : 0;
  if (selezionati == 0) return false;
  TFormQtaSsc f;
  // The settings of the last use: field, rule, value, factor, multiply, subtract.
  QString impostazioni = SottoscortaParametri;
  // The reads consume the string from the front, so their order must match the order in which it
  // is put together at the end of this function.
  const int campo = CampoIntero(impostazioni);
  const int regola = CampoIntero(impostazioni);
  f.Edit1->setText(CampoSuccessivo(impostazioni));
  f.Edit2->setText(CampoSuccessivo(impostazioni));
  f.CheckBox1->setChecked(CampoFlag(impostazioni));
  f.CheckBox2->setChecked(CampoFlag(impostazioni));
  f.RadioGroup1->ImpostaItemIndex(LimitaIndice(regola, f.RadioGroup1->Conta()));
  // Position p lands at combo index p - 1, which is why the index is read back with + 1.
  for (int p = 1; p <= a->Arita; ++p)
    f.ComboBox1->addItem(NumeroDueCifre(p) + QStringLiteral("  ") + LeggiNomeCampo(a, p));
  // A stored position outside the archive's fields, for example 40 when Arita is 30, leaves the
  // combo without a selection instead of pointing at another field.
  f.ComboBox1->setCurrentIndex(campo >= 1 && campo <= a->Arita ? campo - 1 : -1);
  // Called directly so the visible controls match the rule just loaded, whether or not setting it
  // by code sends a signal.
  f.AggiornaVisibilita();
  f.Label4->setText(selezionati == 1
                        ? QStringLiteral("Un solo Articolo risulta sottoscorta")
                        : QString::number(selezionati) + QStringLiteral(" Articoli risultano sottoscorta"));
  f.CheckBox2->setText(CampoDisponibile() == 68
                           ? QStringLiteral("Sottrarre dal risultato la Quantità Disponibile")
                           : QStringLiteral("Sottrarre dal risultato la Quantità Attuale in magazzino"));
  QString titolo;
  PrefissoCaption(f.windowTitle(), titolo);
  f.setWindowTitle(titolo);
  platform::MostraModale(f);
  if (f.Confermato) {
    RegolaQtaSottoscorta = std::max(0, f.RadioGroup1->ItemIndex());
    // No selection is index -1 and becomes 0, a position that rule 3 rejects and answers with
    // quantity 0.
    CampoQtaSottoscorta = f.ComboBox1->currentIndex() + 1;
    ValoreQtaSottoscorta = ConvertiRealeAvvisa(f.Edit1->text(), FormatoFattore);
    FattoreQtaSottoscorta = ConvertiRealeAvvisa(f.Edit2->text(), FormatoFattore);
    // A factor of 0 switches the multiplication off, so a ticked box with a zero factor leaves the
    // quantity as it was instead of wiping it out.
    MoltiplicaQtaSottoscortaOk = f.CheckBox1->isChecked() && FattoreQtaSottoscorta != 0.0;
    SottraiQtaSottoscortaOk = f.CheckBox2->isChecked();
  }
  // Written after a cancel too, so the next opening shows what was last entered. A new setting
  // must be added here and in the reads above at the same place.
  SottoscortaParametri = InteroCampo(f.ComboBox1->currentIndex() + 1) +
                         InteroCampo(std::max(0, f.RadioGroup1->ItemIndex())) +
                         FormattaCampo(f.Edit1->text()) + FormattaCampo(f.Edit2->text()) +
                         FlagCampo(f.CheckBox1->isChecked()) + FlagCampo(f.CheckBox2->isChecked());
  return f.Confermato;
}

// Picks the base quantity by rule, multiplies, subtracts the stock, then rounds and formats. With
// rule 2, a minimum stock of 10, factor 1.5 and 4 in stock, the result is 10 * 1.5 - 4 = 11.
// Without a registry or an article the row's quantity comes back unchanged, not even reformatted.
QString QuantitaRiordinoArticolo(ELEM* articolo, const QString& quantita) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr || articolo == nullptr) return quantita;
  // Reads by field number and gives 0 when the field yields no value, so a missing stock figure
  // subtracts nothing.
  const auto numero = [&](int n) {
    double v = 0.0;
    return ValoreCampoElementoNum(a, articolo, n, v) ? v : 0.0;
  };
  double q = 0.0;
  switch (RegolaQtaSottoscorta) {
    case 1:
      q = ValoreQtaSottoscorta;
      break;
    case 2:
      q = numero(12);
      break;
    // Here the field is given by its position in the archive, as the combo listed it, and not by
    // field number as in the lambda above; the two calls are not interchangeable. The position is
    // checked again because the archive may differ from the one the window showed.
    case 3: {
      double v = 0.0;
      q = CampoQtaSottoscorta >= 1 && CampoQtaSottoscorta <= a->Arita &&
                  ValoreCampoElemento(a, articolo, CampoQtaSottoscorta, v)
              ? v
              : 0.0;
      break;
    }
    default:
      q = ConvertiReale(quantita, CodFormatoQuantita);
  }
  if (MoltiplicaQtaSottoscortaOk) q *= FattoreQtaSottoscorta;
  // Subtracting after the multiplication keeps the factor off the stock figure: the factor scales
  // the need, not what is already there.
  if (SottraiQtaSottoscortaOk) q -= numero(CampoDisponibile());
  return FormattaNumero(CodFormatoQuantita, true, ArrotondaPerCodice(CodFormatoQuantita, false, q));
}

}  // namespace qo
