/*
 * Drives the tax-code calculator dialog in both directions: personal data to code, and code back
 * to date, sex and place. The constructor builds and wires the controls; ApriCalcoloCodiceFiscale
 * fills them, runs the dialog modally and reads the outcome from Riportato and the result label.
 * Place searches pass their results through CapTrovato (the cadastral code) and ComuneTrovato (the
 * name), which live outside the class, so each must be read straight after its own search.
 * PuoRiportare has to be set before the dialog is shown, because the calculation uses it to decide
 * whether the result may be taken back.
 */
#include "registry/places/tax_code_window.h"

#include "foundation/dates/dates.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/places/municipalities.h"
#include "registry/places/municipalities_window.h"
#include "registry/places/tax_code.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace qo {

namespace {

using platform::CreaControllo;

// A number box whose 0 shows as empty: a date not given stays visibly unset.
QSpinBox* CasellaNumero(QWidget* genitore, const char* nome, int massimo) {
  auto* casella = CreaControllo<QSpinBox>(genitore, nome);
  casella->setRange(0, massimo);
  // A single space, because Qt treats an empty special text as none and would show the 0.
  casella->setSpecialValueText(QStringLiteral(" "));
  return casella;
}

}  // namespace

TFormCodFis::TFormCodFis(QWidget* genitore)
    : FinestraModale(genitore, "FormCodFis", QStringLiteral("Calcolo Codice Fiscale")) {
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  Edit3 = CreaControllo<QLineEdit>(this, "Edit3");
  Button1 = CreaControllo<QPushButton>(this, "Button1", QStringLiteral("Sfoglia ..."));
  SpinEdit1 = CasellaNumero(this, "SpinEdit1", 31);
  SpinEdit2 = CasellaNumero(this, "SpinEdit2", 12);
  SpinEdit3 = CasellaNumero(this, "SpinEdit3", 2100);
  RadioGroup1 =
      new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Sesso "),
                                {QStringLiteral("Maschile"), QStringLiteral("Femminile")});
  // The order of the items is relied on elsewhere: index 0 is male, and index 1 is what the
  // calculation and the decoding take as female.
  RadioGroup1->ImpostaItemIndex(0);
  StaticText1 = CreaControllo<QLabel>(this, "StaticText1", QStringLiteral("-"));
  StaticText1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont grande = StaticText1->font();
  grande.setPointSize(grande.pointSize() + 4);
  grande.setBold(true);
  StaticText1->setFont(grande);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Calcola"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Riporta"));
  // Stays hidden until a calculation resolves the place, so an uncalculated "-" cannot be taken
  // back as a code.
  BitBtn3->hide();
  Edit_CodFis = CreaControllo<QLineEdit>(this, "Edit_CodFis");
  // Leaves room for the 16 characters and up to four blanks; a longer text set by the program is
  // cut as well.
  Edit_CodFis->setMaxLength(20);
  BitBtn_Decodifica =
      CreaControllo<QPushButton>(this, "BitBtn_Decodifica", QStringLiteral("Decodifica"));
  BitBtn_Decodifica->setToolTip(QStringLiteral(
      "Ricava dal codice fiscale la data di nascita, il sesso e il luogo di nascita"));

  auto* dati = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Dati "));
  dati->setLayout(platform::LayoutColonna(
      {platform::LayoutModulo({{new QLabel(QStringLiteral("Cognome"), this), Edit1},
                               {new QLabel(QStringLiteral("Nome"), this), Edit2},
                               {new QLabel(QStringLiteral("Luogo di nascita"), this),
                                Contenitore(platform::LayoutRiga({Edit3, Button1}))}}),
       platform::LayoutRiga({new QLabel(QStringLiteral("Data di nascita:  giorno"), this),
                             SpinEdit1, new QLabel(QStringLiteral("mese"), this), SpinEdit2,
                             new QLabel(QStringLiteral("anno"), this), SpinEdit3,
                             platform::Elastico{}}),
       RadioGroup1}));
  auto* pannello = Contenitore(platform::RigaPulsanti({BitBtn1, BitBtn3, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {dati, StaticText1,
             platform::LayoutRiga({new QLabel(QStringLiteral("Codice fiscale"), this), Edit_CodFis,
                                   BitBtn_Decodifica}),
             pannello});

  connect(BitBtn1, &QPushButton::clicked, this, &TFormCodFis::BitBtn1Click);
  connect(Button1, &QPushButton::clicked, this, &TFormCodFis::Button1Click);
  connect(BitBtn_Decodifica, &QPushButton::clicked, this, &TFormCodFis::BitBtn_DecodificaClick);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // Riportato must be set before accept() ends the modal loop, since the caller reads it as soon
  // as the dialog returns. Closing through BitBtn2 leaves it false.
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    Riportato = true;
    accept();
  });
}

void TFormCodFis::BitBtn1Click() {
  // A cadastral code typed as the place (a foreign state's "Z" code, which the shipped table
  // of Italian municipalities does not hold) is used as it is.
  const QString luogo = Edit3->text().trimmed().toUpper();
  // One letter and exactly three digits: " z404 " has become "Z404" and matches, while "ROMA" goes
  // on to the table search.
  static const QRegularExpression codice(QStringLiteral("^[A-Z][0-9]{3}$"));
  bool risolto = false;
  if (codice.match(luogo).hasMatch()) {
    CapTrovato = luogo;
    risolto = true;
  } else {
    risolto = CercaComune(Edit3->text(), false, false);
    // Drops the code of an earlier search, which would otherwise end up in this result.
    if (!risolto) CapTrovato.clear();
  }
  // Evaluated at each calculation, so the button disappears again when a later place is not
  // resolved.
  BitBtn3->setVisible(risolto && PuoRiportare);
  // The code is computed even for an unresolved place, with an empty municipality code. The date
  // goes in as year, month, day, the reverse of the box numbering; all three are plain integers,
  // so the compiler would not notice a swap. An unset box passes 0.
  StaticText1->setText(CalcolaCodiceFiscale(Edit1->text(), Edit2->text(),
                                            RadioGroup1->ItemIndex() == 1, SpinEdit3->value(),
                                            SpinEdit2->value(), SpinEdit1->value(), CapTrovato));
}

// Searches with "MA" when the place is blank. The text changes only if the search succeeds, and it
// receives the name, which the next calculation resolves to a code again.
void TFormCodFis::Button1Click() {
  const QString luogo = Edit3->text().trimmed().isEmpty() ? QStringLiteral("MA") : Edit3->text();
  if (CercaComune(luogo, false, true)) Edit3->setText(ComuneTrovato);
}

// A code that cannot be read shows its error and leaves the boxes untouched. A valid one
// overwrites date, sex and place, but neither the surname and first name nor the computed code.
void TFormCodFis::BitBtn_DecodificaClick() {
  const DatiCodiceFiscale d = DecodificaCodiceFiscale(Edit_CodFis->text(), AnnoLavoro);
  if (!d.valido) {
    MostraErrore(d.errore);
    return;
  }
  SpinEdit1->setValue(d.giorno);
  SpinEdit2->setValue(d.mese);
  SpinEdit3->setValue(d.anno);
  RadioGroup1->ImpostaItemIndex(d.femmina ? 1 : 0);
  // Falls back to the cadastral code when the table has no name for it. BitBtn1Click accepts that
  // form directly, so a place such as "Z404" can be calculated again without a search.
  Edit3->setText(d.comune.isEmpty() ? d.codiceComune : d.comune);
  if (d.comune.isEmpty())
    Avvisa(QStringLiteral("Il codice del luogo di nascita ") + d.codiceComune +
           QStringLiteral(" non e' nella tabella dei comuni") +
           (d.codiceComune.startsWith(QLatin1Char('Z')) ? QStringLiteral(" (stato estero)")
                                                        : QString()));
}

void TFormCodFis::ImpostaDataNascita(const QString& codiceCliente, const QString& dataNascita) {
  // The birth date given, else a plausible one from the customer's code for the person to
  // correct; with neither the boxes keep their values.
  int giorno = 0, mese = 0, anno = 0;
  // The second source is tried only when the first returns false. Returning when both fail keeps
  // the three zeros from blanking boxes that already hold a date.
  if (!DataNascitaDaTesto(dataNascita, giorno, mese, anno) &&
      !DataNascitaDaCodiceCliente(codiceCliente, ChiaveDataLavoro, AnnoLavoro, giorno, mese, anno))
    return;
  SpinEdit3->setValue(anno);
  SpinEdit2->setValue(mese);
  SpinEdit1->setValue(giorno);
}

QString ApriCalcoloCodiceFiscale(const QString& cognome, const QString& nome,
                                 const QString& luogoNascita, bool puoRiportare,
                                 const QString& dataNascita, const QString& codiceCliente,
                                 const QString& codiceAttuale) {
  TFormCodFis finestra;
  finestra.Riportato = false;
  finestra.PuoRiportare = puoRiportare;
  finestra.Edit1->setText(cognome);
  finestra.Edit2->setText(nome);
  finestra.Edit3->setText(luogoNascita);
  // Only the displayed copy is trimmed; the fallback result below is the caller's text exactly as
  // given.
  finestra.Edit_CodFis->setText(codiceAttuale.trimmed());
  finestra.ImpostaDataNascita(codiceCliente, dataNascita);
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  // The dialog is a local object, so the label is still alive here. Any way of closing other than
  // BitBtn3 gives back the current code.
  return finestra.Riportato ? finestra.StaticText1->text() : codiceAttuale;
}

}  // namespace qo
