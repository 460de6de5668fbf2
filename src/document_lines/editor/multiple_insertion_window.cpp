/*
 * Turns pasted lines of text into a list of field values for filling a grid column. The window
 * collects the text, the rule for taking a value from a line and the texts that rule needs; Righe
 * splits the text and ValoriInserimentoMultiplo applies the rule line by line.
 * InserisciMultiploColonna ties these together, starting from the clipboard and remembering the
 * rule and the tick box for the next opening in one number.
 */
#include "document_lines/editor/multiple_insertion_window.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qo {

using platform::CreaControllo;

namespace {

// The longest value kept of the last word of a line.
constexpr int MassimoUltimaParola = 999;

// secondo has two roles: the word separator in the first-word and last-word modes, the suffix in
// the prefix mode. An unknown mode gives the whole cleaned line.
QString ValoreRiga(const QString& riga, int modo, const QString& prefisso, const QString& secondo) {
  const QString linea = PulisciTesto(riga);
  switch (modo) {
    case InsPrimaParola: {
      // The separator can be longer than one character here and is matched as a whole. With none
      // given, "AB12 red 40" yields "AB12"; a line that begins with the separator yields an empty
      // value.
      const QString separatore = secondo.isEmpty() ? QStringLiteral(" ") : secondo;
      const qsizetype pos = linea.indexOf(separatore);
      return pos < 0 ? linea : linea.left(pos);
    }
    case InsUltimaParola: {
      // Unlike the first-word mode, this one uses just the first character of the separator, which
      // is why skipping one position below is enough. "AB12 red 40" yields "40", and a line ending
      // with the separator yields an empty value.
      const QChar separatore = secondo.isEmpty() ? QLatin1Char(' ') : secondo.at(0);
      const qsizetype pos = linea.lastIndexOf(separatore);
      // A line without the separator is one word: it is taken whole.
      if (pos < 0) return linea.left(MassimoUltimaParola);
      return linea.mid(pos + 1, MassimoUltimaParola);
    }
    case InsPrefissoSuffisso:
      // The line is already cleaned, but the prefix and suffix come as typed, so the joined text
      // is cleaned again.
      return PulisciTesto(prefisso + linea + secondo);
    case InsSoloNumeri:
      return EstraiCifre(linea);
    default:
      return linea;
  }
}

}  // namespace

// Adds a field for an empty line as well, so the fields stay in step with the lines: skipping one
// would move the later values up by a row.
QString ValoriInserimentoMultiplo(const QStringList& righe, int modo, const QString& prefisso,
                                  const QString& secondo) {
  QString valori;
  for (const QString& riga : righe) valori += FormattaCampo(ValoreRiga(riga, modo, prefisso, secondo));
  return valori;
}

TFormInsCol::TFormInsCol(QWidget* genitore)
    : FinestraModale(genitore, "FormInsCol", QStringLiteral("Inserimento Multiplo sulla Colonna")) {
  Memo1 = CreaControllo<QPlainTextEdit>(this, "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RadioGroup1 =
      CreaControllo<QGroupBox>(this, "RadioGroup1", QStringLiteral(" Per ogni riga considerare "));
  const QString modi[5] = {QStringLiteral("Tutto"), QStringLiteral("la Prima Parola"),
                           QStringLiteral("l'Ultima Parola"),
                           QStringLiteral("Prefisso e/o Suffisso"),
                           QStringLiteral("solo i Numeri")};
  // The button's position is the mode number that Modo returns, so the captions must keep the
  // order of the mode values.
  for (int n = 0; n < 5; ++n) {
    const QByteArray nome = "RadioButton_Modo" + QByteArray::number(n);
    RadioButton_Modo[n] = CreaControllo<QRadioButton>(RadioGroup1, nome.constData(), modi[n]);
    // A change of choice toggles two buttons; reacting to the one switched on updates the fields
    // once.
    connect(RadioButton_Modo[n], &QRadioButton::toggled, this, [this](bool acceso) {
      if (acceso) AggiornaModo();
    });
  }
  platform::LayoutFinestra(RadioGroup1, {RadioButton_Modo[0], RadioButton_Modo[1],
                                         RadioButton_Modo[2], RadioButton_Modo[3],
                                         RadioButton_Modo[4]});
  Label_Prefisso = CreaControllo<QLabel>(this, "Label_Prefisso", QStringLiteral("Prefisso"));
  Edit_Prefisso = CreaControllo<QLineEdit>(this, "Edit_Prefisso");
  Label_Suffisso = CreaControllo<QLabel>(this, "Label_Suffisso", QStringLiteral("Suffisso"));
  Edit_Suffisso = CreaControllo<QLineEdit>(this, "Edit_Suffisso");
  Panel_EliminaZero = CreaControllo<QWidget>(this, "Panel_EliminaZero");
  CheckBox_EliminaZero = CreaControllo<QCheckBox>(
      Panel_EliminaZero, "CheckBox_EliminaZero",
      QStringLiteral("Eliminare le righe del dettaglio con la Quantità uguale a zero"));
  CheckBox_EliminaZero->setToolTip(
      QStringLiteral("Se spuntato, dopo la modifica, consente di eliminare le righe del "
                     "dettaglio con la Quantità uguale a zero"));
  platform::LayoutFinestra(Panel_EliminaZero, {CheckBox_EliminaZero});
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({Memo1, platform::LayoutColonna(
                                               {RadioGroup1, Label_Prefisso, Edit_Prefisso,
                                                Label_Suffisso, Edit_Suffisso,
                                                platform::Elastico{}})}),
             Panel_EliminaZero, platform::RigaPulsanti({BitBtn_OK, BitBtn_Annulla})});
  connect(BitBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  // Has to stay after the creation of the labels and edits, since it shows, hides and renames
  // them.
  ImpostaModo(InsTutto);
}

int TFormInsCol::Modo() const {
  for (int n = 0; n < 5; ++n)
    if (RadioButton_Modo[n]->isChecked()) return n;
  return InsTutto;
}

// A mode outside 0..4 becomes InsTutto. AggiornaModo is called explicitly because checking a
// button that is already checked emits no signal.
void TFormInsCol::ImpostaModo(int modo) {
  RadioButton_Modo[modo >= 0 && modo < 5 ? modo : InsTutto]->setChecked(true);
  AggiornaModo();
}

void TFormInsCol::AggiornaModo() {
  const int modo = Modo();
  const bool prefisso = modo == InsPrefissoSuffisso;
  // The second field is shared: it holds the separator in the two word modes and the suffix in the
  // prefix mode, and its label changes to match. Text typed in one mode remains when the mode
  // changes.
  const bool secondo = modo == InsPrimaParola || modo == InsUltimaParola || prefisso;
  Label_Prefisso->setVisible(prefisso);
  Edit_Prefisso->setVisible(prefisso);
  Label_Suffisso->setVisible(secondo);
  Edit_Suffisso->setVisible(secondo);
  Label_Suffisso->setText(prefisso ? QStringLiteral("Suffisso")
                                   : QStringLiteral("Carattere separatore parole"));
}

QStringList TFormInsCol::Righe() const {
  QString testo = Memo1->toPlainText();
  // The pairs are replaced before the single carriage returns; in the opposite order one Windows
  // line break would become two and add an empty line.
  testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Splitting an empty text would give one empty line, and so one empty value, instead of none.
  if (testo.isEmpty()) return {};
  // Empty lines inside the text are kept: "a", a break, another break and "b" give three lines,
  // the middle one empty.
  QStringList righe = testo.split(QLatin1Char('\n'));
  // A last line break closes the last line; it opens no empty one.
  if (testo.endsWith(QLatin1Char('\n'))) righe.removeLast();
  return righe;
}

// valori changes only on confirmation, while eliminaZero is set on cancel too, so the caller must
// look at the result first.
bool InserisciMultiploColonna(const QString& titolo, QString& valori, bool offriEliminaZero,
                              bool& eliminaZero) {
  TFormInsCol finestra;
  finestra.setWindowTitle(PrefissoFinestre + QStringLiteral("Inserimento Multiplo sulla Colonna \"") +
                          titolo + QLatin1Char('"'));
  finestra.Panel_EliminaZero->setVisible(offriEliminaZero);
  // InsColonneRiga packs two choices: the mode in the last two digits and 100 more for the tick.
  // 103 opens mode 3 with the box ticked.
  finestra.CheckBox_EliminaZero->setChecked(InsColonneRiga >= 100);
  finestra.ImpostaModo(InsColonneRiga % 100);
  const QString appunti = QApplication::clipboard()->text();
  if (!appunti.isEmpty()) finestra.Memo1->setPlainText(appunti);
  finestra.Memo1->setFocus();
  const bool confermata = platform::MostraModale(finestra) == QDialog::Accepted;
  const bool casella = finestra.CheckBox_EliminaZero->isChecked();
  // Stored before the result is tested, so the choices are remembered even after a cancel. A tick
  // remembered from before also survives a call that hides the box.
  InsColonneRiga = finestra.Modo() + (casella ? 100 : 0);
  // A hidden box can still be ticked from an earlier call; the caller gets true just when the
  // option was offered.
  eliminaZero = offriEliminaZero && casella;
  if (!confermata) return false;
  valori = ValoriInserimentoMultiplo(finestra.Righe(), finestra.Modo(), finestra.Edit_Prefisso->text(),
                                     finestra.Edit_Suffisso->text());
  return true;
}

}  // namespace qo
