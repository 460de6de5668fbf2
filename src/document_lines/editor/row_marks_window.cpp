/*
 * Translates a row's mark code to and from the check boxes of a modal dialog, and into a readable
 * text. ContrassegnaRigaAttiva drives the dialog: MostraCodice splits the code over the boxes, the
 * person changes them, and CodiceScelto has CodiceContrassegno build the new code. NonStampare and
 * NonTrasferire serve both the dialog and TestoContrassegnoRiga, so the two read a code's first
 * two characters alike.
 */
#include "document_lines/editor/row_marks_window.h"
#include "document_header/current_document.h"

#include "documents/store/document_records.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace qo {

using platform::CreaControllo;

namespace {

// The mark's two leading characters.
bool NonStampare(const QString& inizio) {
  // Both orders of the mixed pair count as both marks here and in NonTrasferire, though
  // CodiceContrassegno writes only "/-". A text shorter than two characters matches neither
  // function.
  return inizio == QLatin1String("/-") || inizio == QLatin1String("-/") ||
         inizio == QLatin1String("//");
}
bool NonTrasferire(const QString& inizio) {
  return inizio == QLatin1String("/-") || inizio == QLatin1String("-/") ||
         inizio == QLatin1String("--");
}

}  // namespace

TFormStTrasf::TFormStTrasf(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormStTrasf"));
  QString caption;
  PrefissoCaption(QStringLiteral("Contrassegna riga attiva del dettaglio"), caption);
  setWindowTitle(caption);
  Label1 = CreaControllo<QLabel>(
      this, "Label1",
      QStringLiteral("Selezionare le azioni da contrassegnare sulla riga dettaglio attiva"));
  CheckBox_NonStampare =
      CreaControllo<QCheckBox>(this, "CheckBox_NonStampare", QStringLiteral("NON Stampare"));
  CheckBox_NonTrasferire =
      CreaControllo<QCheckBox>(this, "CheckBox_NonTrasferire", QStringLiteral("NON Trasferire"));
  RadioButton_Tutti =
      CreaControllo<QRadioButton>(this, "RadioButton_Tutti", QStringLiteral("tutti"));
  RadioButton_Selezionati =
      CreaControllo<QRadioButton>(this, "RadioButton_Selezionati", QStringLiteral("selezionati"));
  GroupBox_Tipi = CreaControllo<QGroupBox>(this, "GroupBox_Tipi");
  // The names of orders, delivery notes and invoices depend on this flag, read once when the
  // window is built.
  const bool vendita = DocDiVendita();
  CheckBox_Preventivi =
      CreaControllo<QCheckBox>(GroupBox_Tipi, "CheckBox_Preventivi", NomePreventivi());
  CheckBox_Ordini = CreaControllo<QCheckBox>(GroupBox_Tipi, "CheckBox_Ordini", NomeOrdini(vendita));
  CheckBox_Ddt = CreaControllo<QCheckBox>(GroupBox_Tipi, "CheckBox_Ddt", NomeDdt(vendita));
  CheckBox_Fatture =
      CreaControllo<QCheckBox>(GroupBox_Tipi, "CheckBox_Fatture", NomeFatture(vendita));
  platform::LayoutFinestra(GroupBox_Tipi,
                           {CheckBox_Preventivi, CheckBox_Ordini, CheckBox_Ddt, CheckBox_Fatture});
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      this, {Label1, platform::LayoutRiga({CheckBox_NonStampare, CheckBox_NonTrasferire}),
             platform::LayoutRiga({RadioButton_Tutti, RadioButton_Selezionati}), GroupBox_Tipi,
             platform::RigaPulsanti({BitBtn_OK, BitBtn_Annulla})});
  // Qt emits clicked for the person's clicks but not for setChecked, so MostraCodice has to call
  // AggiornaAspetto itself. The type boxes are not connected because ticking them changes neither
  // visibility nor title.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{CheckBox_NonStampare, CheckBox_NonTrasferire,
                                               RadioButton_Tutti, RadioButton_Selezionati})
    connect(b, &QAbstractButton::clicked, this, [this] { AggiornaAspetto(); });
  connect(BitBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Spaces around the code and lower case are accepted: " //po " becomes "//PO", which ticks "NON
// Stampare", quotes and orders, and selects "selezionati".
void TFormStTrasf::MostraCodice(const QString& codice) {
  const QString c = codice.trimmed().toUpper();
  const QString inizio = c.left(2);
  CheckBox_NonStampare->setChecked(NonStampare(inizio));
  CheckBox_NonTrasferire->setChecked(NonTrasferire(inizio));
  const bool marcato = CheckBox_NonStampare->isChecked() || CheckBox_NonTrasferire->isChecked();
  // Letters count only after a recognised mark; without this test a plain text such as "PROD"
  // would tick orders and delivery notes.
  const QString lettere = marcato ? c.mid(2) : QString();
  CheckBox_Preventivi->setChecked(lettere.contains(QLatin1Char('P')));
  CheckBox_Ordini->setChecked(lettere.contains(QLatin1Char('O')));
  CheckBox_Ddt->setChecked(lettere.contains(QLatin1Char('D')));
  CheckBox_Fatture->setChecked(lettere.contains(QLatin1Char('F')));
  const bool tipi = CheckBox_Preventivi->isChecked() || CheckBox_Ordini->isChecked() ||
                    CheckBox_Ddt->isChecked() || CheckBox_Fatture->isChecked();
  // No known type letter means the mark holds for all types. Both calls are needed: Qt ignores
  // unchecking the checked button of an exclusive pair, so the switch happens when the other
  // button is checked.
  RadioButton_Selezionati->setChecked(tipi);
  RadioButton_Tutti->setChecked(!tipi);
  AggiornaAspetto();
}

// Ticks on hidden type boxes are passed too, but CodiceContrassegno ignores them unless
// "selezionati" is on. Going to "tutti" and back therefore keeps the person's choice of types.
QString TFormStTrasf::CodiceScelto() const {
  return CodiceContrassegno(CheckBox_NonStampare->isChecked(), CheckBox_NonTrasferire->isChecked(),
                            RadioButton_Selezionati->isChecked(), CheckBox_Preventivi->isChecked(),
                            CheckBox_Ordini->isChecked(), CheckBox_Ddt->isChecked(),
                            CheckBox_Fatture->isChecked());
}

// Changes only what is visible and the title, never a tick, so it can be called again after any
// change.
void TFormStTrasf::AggiornaAspetto() {
  const bool stampa = CheckBox_NonStampare->isChecked();
  const bool trasferisci = CheckBox_NonTrasferire->isChecked();
  const bool gruppo = stampa || trasferisci;
  RadioButton_Tutti->setVisible(gruppo);
  RadioButton_Selezionati->setVisible(gruppo);
  GroupBox_Tipi->setVisible(gruppo);
  // The type boxes need both a mark and "selezionati"; with "tutti" the group keeps its title but
  // shows no boxes.
  for (QCheckBox* c : {CheckBox_Preventivi, CheckBox_Ordini, CheckBox_Ddt, CheckBox_Fatture})
    c->setVisible(gruppo && RadioButton_Selezionati->isChecked());
  // The case with both marks must come first, as each single test would also match it. With no
  // mark the old title stays, unseen because the group is hidden.
  if (stampa && trasferisci)
    GroupBox_Tipi->setTitle(
        QStringLiteral(" Indicare quale tipologie di doc. non stampare e non trasferire "));
  else if (stampa)
    GroupBox_Tipi->setTitle(QStringLiteral(" Indicare quale tipologie di doc. non stampare "));
  else if (trasferisci)
    GroupBox_Tipi->setTitle(QStringLiteral(" Indicare quale tipologie di doc. non trasferire "));
}

// Letters follow the fixed order P, O, D, F, so equal choices give equal codes: not printed,
// limited to quotes and delivery notes, gives "//PD".
QString CodiceContrassegno(bool nonStampare, bool nonTrasferire, bool selezionati, bool preventivi,
                           bool ordini, bool ddt, bool fatture) {
  QString codice;
  if (nonStampare && nonTrasferire)
    codice = QStringLiteral("/-");
  else if (nonStampare)
    codice = QStringLiteral("//");
  else if (nonTrasferire)
    codice = QStringLiteral("--");
  else
    return QString();
  if (!selezionati) return codice;
  const int prima = static_cast<int>(codice.size());
  if (preventivi) codice += QLatin1Char('P');
  if (ordini) codice += QLatin1Char('O');
  if (ddt) codice += QLatin1Char('D');
  if (fatture) codice += QLatin1Char('F');
  // An unchanged length means that no type was ticked. The bare mark cannot be returned then,
  // because MostraCodice would read it as valid for all types; the result is no mark.
  return codice.size() == prima ? QString() : codice;
}

// Cancelling returns the text exactly as given, while OK returns it rebuilt from the boxes: " -/p
// " comes back as "/-P", and letters other than P, O, D and F are dropped.
QString ContrassegnaRigaAttiva(const QString& codice) {
  TFormStTrasf finestra;
  finestra.MostraCodice(codice);
  if (platform::MostraModale(finestra) != QDialog::Accepted) return codice;
  return finestra.CodiceScelto();
}

QString TestoContrassegnoRiga(const QString& codice) {
  const QString c = codice.trimmed().toUpper();
  const QString inizio = c.left(2);
  const bool stampa = NonStampare(inizio);
  const bool trasferisci = NonTrasferire(inizio);
  QString testo;
  if (stampa && trasferisci)
    testo = QStringLiteral("NON Stampare e NON Trasferire");
  else if (stampa)
    testo = QStringLiteral("NON Stampare");
  else if (trasferisci)
    testo = QStringLiteral("NON Trasferire");
  // A bare mark applies to all types, so its text ends here without the colon.
  if (testo.isEmpty() || c.size() <= 2) return testo;
  testo += QLatin1Char(':');
  const QString lettere = c.mid(2, 100);
  const bool vendita = DocDiVendita();
  // Built at each call because the names depend on the current document's kind. The table sets the
  // order of the names, so "//FP" and "//PF" give the same text.
  const struct {
    QChar lettera;
    QString nome;
  } tipi[] = {{QLatin1Char('P'), NomePreventivi()},
              {QLatin1Char('O'), NomeOrdini(vendita)},
              {QLatin1Char('D'), NomeDdt(vendita)},
              {QLatin1Char('F'), NomeFatture(vendita)}};
  for (const auto& tipo : tipi)
    if (lettere.contains(tipo.lettera)) testo += QLatin1Char(' ') + tipo.nome + QLatin1Char(',');
  return testo;
}

}  // namespace qo
