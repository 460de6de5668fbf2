// The options file of the summary options dialog: its state one value per line, used for
// "Blocca" (the per-type file NomeFileDatiRiep) and for the named configurations.

#include "document_summaries/summary_options_window.h"

#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/radio_group.h"
#include "printing/configurations/configurations_window.h"
#include "registry/tables/table_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>

namespace qo {

namespace {

constexpr int RigheFileOpzioni = 129;
// The last line that CaricaDa maps to a control. A new setting needs a line in SalvaIn, the
// matching call in CaricaDa and a higher value here, or the reader treats its line as absent.
constexpr int UltimaRigaLetta = 68;
const QString FineFileOpzioni = QStringLiteral("ScNfilVx9Ukj");
// The day numbers of the dates count from 30 December 1899.
const QDate GiornoZero(1899, 12, 30);

// The inverse of the "data" helper in CaricaDa, which adds the days back to GiornoZero. For
// example 1 January 1900 gives 2 and 1 January 2000 gives 36526; earlier dates than day zero give
// negative numbers.
QString Giorni(const QDate& data) {
  return QString::number(GiornoZero.daysTo(data));
}

}  // namespace

// Writes the controls as they stand, hidden ones included, each to a fixed line number. The
// numbers are the file format: CaricaDa reads them by position, so moving one here without moving
// it there gives older files a different meaning. Returns false without a message for a blank
// name, and false after an error message when writing fails.
bool TFormRiepDt::SalvaIn(const QString& nomeFile) {
  if (nomeFile.trimmed().isEmpty()) return false;
  // Starts as 129 empty strings, so a line that gets no value below still takes its place and the
  // later ones keep their numbers.
  QStringList r(RigheFileOpzioni);
  // Line numbers count from 1 and list positions from 0; n must lie between 1 and
  // RigheFileOpzioni.
  const auto riga = [&r](int n, const QString& valore) { r[n - 1] = valore; };
  QString spunte;
  // One letter per series in list order: with three series and the first and third ticked the text
  // is "SNS".
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    spunte += CheckListBox_Boll->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  riga(1, RigaIntero(ComboBox_Tp_su1->currentIndex()));
  riga(2, RigaFlag(CheckBox1_su1->isChecked()));
  riga(3, RigaFlag(CheckBox2->isChecked()));
  riga(4, RigaFlag(CheckBox3->isChecked()));
  // Typed text has to fit on a single line, because the reader finds the settings after it by
  // counting lines.
  riga(5, PulisciControlli(ComboBox_Val_su1->currentText()).trimmed());
  riga(6, Giorni(DateTimePicker1->date()));
  riga(7, Giorni(DateTimePicker2->date()));
  riga(8, Giorni(DateTimePicker3->date()));
  riga(9, Giorni(DateTimePicker4->date()));
  riga(10, RigaFlag(RadioButton_tutti->isChecked()));
  riga(11, RigaFlag(RadioButton1->isChecked()));
  riga(12, RigaFlag(RadioButton2->isChecked()));
  riga(13, RigaFlag(RadioButton3->isChecked()));
  riga(14, RigaFlag(RadioButton4->isChecked()));
  riga(15, RigaIntero(RadioGroup_FtPa->ItemIndex()));
  riga(16, RigaIntero(RadioGroup1_St->ItemIndex()));
  riga(17, RigaIntero(RadioGroup2->ItemIndex()));
  riga(18, RigaIntero(RadioGroup3->ItemIndex()));
  riga(19, RigaIntero(RadioGroup4->ItemIndex()));
  riga(20, FormattaNumeroSenzaSep(SpinEdit1->value()));
  // Stored to keep the line in use, but CaricaDa checks only that it is a number and does not put
  // it in SpinEdit2.
  riga(21, FormattaNumeroSenzaSep(SpinEdit2->value()));
  riga(22, FormattaNumeroSenzaSep(SpinEdit3_Anno->value()));
  riga(23, PulisciControlli(Edit_Fasia->text()).trimmed());
  riga(24, PulisciControlli(Edit_Fasib->text()).trimmed());
  riga(25, RigaIntero(RadioGroup_Fasi->ItemIndex()));
  riga(26, RigaFlag(CheckBox11->isChecked()));
  riga(27, RigaFlag(CheckBox_Conai->isChecked()));
  riga(28, RigaFlag(RadioButton_Esenti->isChecked()));
  riga(29, RigaFlag(RadioButton_NonEs->isChecked()));
  riga(30, RigaFlag(RadioButton_CoTut->isChecked()));
  riga(31, RigaFlag(CheckBox_IVA->isChecked()));
  riga(32, RigaFlag(CheckBox_PiuBol->isChecked()));
  riga(33, spunte);
  riga(34, RigaFlag(CheckBox_Ug1->isChecked()));
  riga(35, RigaIntero(RadioGroup_St->ItemIndex()));
  riga(36, RigaIntero(RadioGroup_Pdf->ItemIndex()));
  riga(37, RigaIntero(RadioGroup_Mail->ItemIndex()));
  riga(38, RigaIntero(RadioGroup_pec->ItemIndex()));
  riga(39, RigaFlag(CheckBox1d->isChecked()));
  riga(40, PulisciControlli(Edit1d->text()).trimmed());
  riga(41, RigaFlag(CheckBox2d->isChecked()));
  riga(42, RigaFlag(CheckBox3d->isChecked()));
  riga(43, RigaFlag(CheckBox4d->isChecked()));
  riga(44, PulisciControlli(Edit2d->text()).trimmed());
  riga(45, RigaFlag(CheckBox5d->isChecked()));
  riga(46, RigaFlag(CheckBox6d->isChecked()));
  riga(47, RigaFlag(CheckBox7de->isChecked()));
  riga(48, PulisciControlli(Edit3d->text()).trimmed());
  riga(49, RigaFlag(CheckBox8d->isChecked()));
  riga(50, RigaFlag(CheckBox9d->isChecked()));
  riga(51, RigaIntero(RadioGroup1d->ItemIndex()));
  riga(52, RigaFlag(CheckBox10d->isChecked()));
  riga(53, RigaFlag(CheckBox11d->isChecked()));
  riga(54, RigaFlag(CheckBox12d->isChecked()));
  riga(55, FormattaNumeroSenzaSep(SpinEdit11d->value()));
  riga(56, RigaFlag(CheckBox_AltriFiltri->isChecked()));
  riga(57, RigaFlag(CheckBox_Somma->isChecked()));
  riga(58, RigaFlag(CheckBox13d->isChecked()));
  riga(59, RigaIntero(RadioGroup_NoteCred->ItemIndex()));
  riga(60, RigaFlag(CheckBox14d->isChecked()));
  riga(61, RigaIntero(ComboBox_Tp_su2->currentIndex()));
  riga(62, RigaFlag(CheckBox1_su2->isChecked()));
  riga(63, PulisciControlli(ComboBox_Val_su2->currentText()).trimmed());
  riga(64, RigaFlag(CheckBox_Lotto->isChecked()));
  riga(65, RigaFlag(CheckBox7ag->isChecked()));
  riga(66, RigaFlag(CheckBox_Non1->isChecked()));
  riga(67, RigaFlag(CheckBox_Non2->isChecked()));
  riga(68, RigaFlag(CheckBox_Ug2->isChecked()));
  riga(RigheFileOpzioni, FineFileOpzioni);
  QString motivo;
  // The reason for a failed write comes back in motivo and goes into the message in brackets.
  if (!ScriviFileTestoRegistro(nomeFile, r, QStringLiteral("SalvaIn"), &motivo)) {
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + nomeFile +
                 QStringLiteral(" (") + motivo + u')');
    return false;
  }
  return true;
}

// Puts a stored state back by line number. A blank name or a file that is not read leaves the
// dialog untouched, and in a shorter file the settings without a line keep their present values.
// Unreadable numbers do not stop the loading: they are gathered in one flag and handed over once
// at the end.
void TFormRiepDt::CaricaDa(const QString& nomeFile) {
  if (nomeFile.trimmed().isEmpty()) return;
  const FileTestoLetto letto =
      LeggiFileTestoRegistro(nomeFile, QStringLiteral("CaricaDa >>> ") + nomeFile);
  if (letto.esito != EsitoFileTesto::Letto) return;
  const QStringList& r = letto.righe;
  // Neither the period combo nor the default range follow the values read.
  aggiornaIntervalloOk_ = false;
  bool errore = false;
  // Gives null for a line past the end of the file or past UltimaRigaLetta. The size is tested
  // before the list is indexed, and the helpers below skip their control on null.
  const auto c = [&r](int n) -> const QString* {
    return n <= r.size() && n <= UltimaRigaLetta ? &r[n - 1] : nullptr;
  };
  // Only the exact text "1" ticks the button; an empty line or other text unticks it.
  const auto flag = [&](int n, QAbstractButton* b) {
    const QString* t = c(n);
    if (t == nullptr) return;
    const bool spuntato = *t == QStringLiteral("1");
    // An exclusive radio button is unchecked only by its group's choice: the file may choose
    // none (neither "Incassati" nor "NON incassati").
    const bool esclusivo = b->autoExclusive();
    if (!spuntato && esclusivo) b->setAutoExclusive(false);
    b->setChecked(spuntato);
    // Exclusivity returns as soon as the button is off; without it later clicks could leave
    // several buttons of the group on together.
    if (!spuntato && esclusivo) b->setAutoExclusive(true);
  };
  // The error flag is local to the line and then added to the common one, so a good line cannot
  // cancel an earlier error. The converted value is applied even when the conversion reports an
  // error.
  const auto intero = [&](int n, const std::function<void(int)>& imposta) {
    if (const QString* t = c(n)) {
      bool e = false;
      const int v = ConvertiInteroFlag(t->trimmed(), e);
      errore = errore || e;
      imposta(v);
    }
  };
  // Reads a number that may have decimals and cuts them off, so 12.7 becomes 12; the spin box then
  // holds the value to its own range. With a null spin box the line is only checked.
  const auto numero = [&](int n, QSpinBox* s) {
    if (const QString* t = c(n)) {
      bool e = false;
      const double v = LeggiNumeroEsp(t->trimmed(), e);
      errore = errore || e;
      if (s != nullptr) s->setValue(static_cast<int>(v));
    }
  };
  // Turns the day count of Giorni back into a date: 36526 gives 1 January 2000.
  const auto data = [&](int n, QDateEdit* d) {
    intero(n, [d](int giorni) { d->setDate(GiornoZero.addDays(giorni)); });
  };
  const auto gruppo = [&](int n, platform::GruppoRadio* g) {
    intero(n, [g](int v) { g->ImpostaItemIndex(v); });
  };
  const auto testo = [&](int n, const std::function<void(const QString&)>& imposta) {
    if (const QString* t = c(n)) imposta(*t);
  };
  // Without the two blockers, setting the search texts would run the editTextChanged handlers:
  // these tick the searches by their text and can set the first number to 1, before the stored
  // values of the later lines are in. They last until the method ends.
  const QSignalBlocker blocco1(ComboBox_Val_su1);
  const QSignalBlocker blocco2(ComboBox_Val_su2);
  // A combo saved without a choice has index -1, which becomes the first field.
  intero(1, [this](int v) { ComboBox_Tp_su1->setCurrentIndex(std::max(v, 0)); });
  flag(2, CheckBox1_su1);
  flag(3, CheckBox2);
  flag(4, CheckBox3);
  testo(5, [this](const QString& t) { ComboBox_Val_su1->setEditText(t); });
  data(6, DateTimePicker1);
  data(7, DateTimePicker2);
  data(8, DateTimePicker3);
  data(9, DateTimePicker4);
  flag(10, RadioButton_tutti);
  flag(11, RadioButton1);
  flag(12, RadioButton2);
  flag(13, RadioButton3);
  flag(14, RadioButton4);
  gruppo(15, RadioGroup_FtPa);
  gruppo(16, RadioGroup1_St);
  gruppo(17, RadioGroup2);
  gruppo(18, RadioGroup3);
  gruppo(19, RadioGroup4);
  numero(20, SpinEdit1);
  numero(21, nullptr);  // the upper number always comes from the store
  numero(22, SpinEdit3_Anno);
  testo(23, [this](const QString& t) { Edit_Fasia->setText(t); });
  testo(24, [this](const QString& t) { Edit_Fasib->setText(t); });
  gruppo(25, RadioGroup_Fasi);
  flag(26, CheckBox11);
  flag(27, CheckBox_Conai);
  flag(28, RadioButton_Esenti);
  flag(29, RadioButton_NonEs);
  flag(30, RadioButton_CoTut);
  flag(31, CheckBox_IVA);
  flag(32, CheckBox_PiuBol);
  // Letters are matched to the series by position. A text shorter than the list unticks the series
  // left over: "SN" with three series ticks the first only. Letters beyond the list are ignored.
  testo(33, [this](const QString& t) {
    for (int i = 0; i < CheckListBox_Boll->count(); ++i)
      CheckListBox_Boll->item(i)->setCheckState(i < t.size() && t[i] == u'S' ? Qt::Checked
                                                                             : Qt::Unchecked);
  });
  flag(34, CheckBox_Ug1);
  gruppo(35, RadioGroup_St);
  gruppo(36, RadioGroup_Pdf);
  gruppo(37, RadioGroup_Mail);
  gruppo(38, RadioGroup_pec);
  flag(39, CheckBox1d);
  testo(40, [this](const QString& t) { Edit1d->setText(t); });
  flag(41, CheckBox2d);
  flag(42, CheckBox3d);
  flag(43, CheckBox4d);
  testo(44, [this](const QString& t) { Edit2d->setText(t); });
  flag(45, CheckBox5d);
  flag(46, CheckBox6d);
  flag(47, CheckBox7de);
  testo(48, [this](const QString& t) { Edit3d->setText(t); });
  flag(49, CheckBox8d);
  flag(50, CheckBox9d);
  gruppo(51, RadioGroup1d);
  flag(52, CheckBox10d);
  flag(53, CheckBox11d);
  flag(54, CheckBox12d);
  numero(55, SpinEdit11d);
  flag(56, CheckBox_AltriFiltri);
  flag(57, CheckBox_Somma);
  flag(58, CheckBox13d);
  gruppo(59, RadioGroup_NoteCred);
  flag(60, CheckBox14d);
  intero(61, [this](int v) { ComboBox_Tp_su2->setCurrentIndex(std::max(v, 0)); });
  flag(62, CheckBox1_su2);
  testo(63, [this](const QString& t) { ComboBox_Val_su2->setEditText(t); });
  flag(64, CheckBox_Lotto);
  flag(65, CheckBox7ag);
  flag(66, CheckBox_Non1);
  flag(67, CheckBox_Non2);
  flag(68, CheckBox_Ug2);
  // Only now may a change of year or period by the user replace the numbers and dates again.
  aggiornaIntervalloOk_ = true;
  SegnalaDatiErrati(errore, nomeFile);
  // Setting the phase codes from code does not emit editingFinished, so their descriptions are
  // refreshed here.
  AggiornaEtichetteFasi();
  AggiornaVisibilita();
}

// The same call as in JvXPButton6Click with the first flag true instead of false. An empty name
// makes SalvaIn return at once, with nothing written.
void TFormRiepDt::JvXPButton5Click() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~17"), QString(),
                             QString(), QString(), true, false, false);
  SalvaIn(file);
}

// After the loading, SincronizzaRicerca sets the ticks of both searches by whether their texts are
// filled, and moves the first number to 1 when there is a search or a party. The "Blocca" loading
// in the constructor leaves this step out and keeps the stored ticks.
void TFormRiepDt::JvXPButton6Click() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~17"), QString(),
                             QString(), QString(), false, false, false);
  if (file.isEmpty()) return;
  CaricaDa(file);
  SincronizzaRicerca();
}

}  // namespace qo
