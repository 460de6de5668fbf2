/*
 * Runs the calculator window: keys and buttons edit one expression line, and Calcola turns it into
 * a result that is kept both as a number and as formatted text. The number feeds the memory and
 * the change of decimals, the text feeds copying and the value handed back. ApriCalcolatrice must
 * prepare the window after construction, since the constructor only creates, lays out and connects
 * the controls. It then shows the window modally, saves the paper roll if it changed, stores the
 * choices and decides which text the caller gets.
 */
#include "foundation/tools/calculator_window.h"

#include "foundation/files/file_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator.h"
#include "foundation/tools/date_calculator_window.h"
#include "foundation/tools/interest_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace qo {

namespace {

using platform::CreaControllo;

// The keys that append their text to the expression: name, caption, text, scientific.
struct TastoTesto {
  const char* nome;
  const char* caption;
  // Appended as it stands; function keys carry their opening bracket, and the closing one is left
  // to the user.
  const char* testo;
  // Chooses the right-hand block of the grid and makes the key visible only in scientific mode.
  bool scientifico;
};

// The order is also the layout: each group fills rows of four in the sequence given here. The 16
// basic keys take rows 0 to 3 and the 20 scientific ones rows 0 to 4, so adding a key to a full
// group needs another row, which the keys placed by hand below already use in part.
constexpr TastoTesto kTasti[] = {
    {"Button_7", "7", "7", false},   {"Button_8", "8", "8", false},
    {"Button_9", "9", "9", false},   {"Button_Diviso", "/", "/", false},
    {"Button_4", "4", "4", false},   {"Button_5", "5", "5", false},
    {"Button_6", "6", "6", false},   {"Button_Per", "*", "*", false},
    {"Button_1", "1", "1", false},   {"Button_2", "2", "2", false},
    {"Button_3", "3", "3", false},   {"Button_Meno", "-", "-", false},
    {"Button_0", "0", "0", false},   {"Button_Virgola", ",", ",", false},
    {"Button_Percento", "%", "%", false}, {"Button_Piu", "+", "+", false},
    {"Button_ParAperta", "(", "(", true},  {"Button_ParChiusa", ")", ")", true},
    {"Button_QuadAperta", "[", "[", true}, {"Button_QuadChiusa", "]", "]", true},
    {"Button_GraffaAperta", "{", "{", true}, {"Button_GraffaChiusa", "}", "}", true},
    {"Button_Potenza", "^", "^", true},    {"Button_Pi", "PI", "PI", true},
    {"Button_Sin", "SIN", "SIN(", true},   {"Button_Cos", "COS", "COS(", true},
    {"Button_SSin", "SSIN", "SSIN(", true}, {"Button_SCos", "SCOS", "SCOS(", true},
    {"Button_ArcTan", "ARCTAN", "ARCTAN(", true}, {"Button_Abs", "ABS", "ABS(", true},
    {"Button_Sqr", "SQR", "SQR(", true},   {"Button_Sqrt", "SQRT", "SQRT(", true},
    {"Button_Log", "LOG", "LOG(", true},   {"Button_Ln", "LN", "LN(", true},
    {"Button_Exp", "EXP", "EXP(", true},   {"Button_Fatt", "FATT", "FATT(", true},
};

const QString CaptionCalc = QStringLiteral("Calcolatrice");

QToolButton* PiccoloTasto(QWidget* genitore, const char* nome, const QString& testo,
                          const QString& suggerimento) {
  auto* t = CreaControllo<QToolButton>(genitore, nome, testo);
  t->setToolTip(suggerimento);
  return t;
}

}  // namespace

TFormCalc::TFormCalc(QWidget* genitore) : FinestraModale(genitore, "TFormCalc", CaptionCalc) {
  Edit_Espressione = CreaControllo<QComboBox>(this, "Edit_Espressione");
  Edit_Espressione->setEditable(true);
  // Return must not add entries by itself; Button_CalcolaClick adds the calculated expression and
  // skips those already listed.
  Edit_Espressione->setInsertPolicy(QComboBox::NoInsert);
  Edit_Espressione->setMinimumWidth(320);
  Edit_Risultato = CreaControllo<QLineEdit>(this, "Edit_Risultato");
  Edit_Risultato->setReadOnly(true);
  Edit_Risultato->setAlignment(Qt::AlignRight);
  auto* etichettaRisultato = CreaControllo<QLabel>(this, "Label_Risultato", QStringLiteral("Risultato"));
  Button_Calcola = CreaControllo<QPushButton>(this, "Button_Calcola", QStringLiteral("C a l c o l a"));
  Button_Uguale = CreaControllo<QPushButton>(this, "Button_Uguale", QStringLiteral("="));
  Button_Riporta = CreaControllo<QPushButton>(this, "Button_Riporta", QStringLiteral("Riporta"));
  Button_MPiu = CreaControllo<QPushButton>(this, "Button_MPiu", QStringLiteral("M+"));
  Button_MMeno = CreaControllo<QPushButton>(this, "Button_MMeno", QStringLiteral("M-"));
  Button_Mc = CreaControllo<QPushButton>(this, "Button_Mc", QStringLiteral("Mc"));
  Button_Rm = CreaControllo<QPushButton>(this, "Button_Rm", QStringLiteral("Rm"));
  SpeedButton_Funzione = PiccoloTasto(this, "SpeedButton_Funzione", QStringLiteral("f("),
                                      QStringLiteral("Riporta nell'espressione la funzione"));
  SpeedButton_Risultato = PiccoloTasto(this, "SpeedButton_Risultato", QStringLiteral("↑"),
                                       QStringLiteral("Riporta il risultato nell'espressione"));
  SpeedButton_Cancella = PiccoloTasto(this, "SpeedButton_Cancella", QStringLiteral("C"),
                                      QStringLiteral("Cancella l'espressione"));
  SpeedButton_Incolla = PiccoloTasto(
      this, "SpeedButton_Incolla", QStringLiteral("Incolla"),
      QStringLiteral("Incolla il contenuto degli appunti di Windows nell'espressione"));
  SpeedButton_Copia =
      PiccoloTasto(this, "SpeedButton_Copia", QStringLiteral("Copia"), SuggerimentoCopia());
  Button_Copy = CreaControllo<QPushButton>(this, "Button_Copy", QStringLiteral("Copy"));
  Button_Date = CreaControllo<QPushButton>(this, "Button_Date", QStringLiteral("Date"));
  Button_Interessi = CreaControllo<QPushButton>(this, "Button_Interessi", QStringLiteral("Interessi"));
  CheckBox_Scientifica = CreaControllo<QCheckBox>(this, "CheckBox_Scientifica", QStringLiteral("scientifica"));
  CheckBox_Decimali = CreaControllo<QCheckBox>(this, "CheckBox_Decimali", QStringLiteral("decimali "));
  ComboBox_Decimali = CreaControllo<QComboBox>(this, "ComboBox_Decimali");
  // The item index goes straight into CodiceFormatoCalcolatrice and is what ApriCalcolatrice
  // stores, so the items must not be sorted or filtered.
  ComboBox_Decimali->addItems(VociDecimaliCalcolatrice());
  Label_Funzioni = CreaControllo<QLabel>(this, "Label_Funzioni", QStringLiteral("Funzioni"));
  ListBox_Funzioni = CreaControllo<QListWidget>(this, "ListBox_Funzioni");
  Memo_Rotolo = CreaControllo<QPlainTextEdit>(this, "Memo_Rotolo");
  Label_Cancella = CreaControllo<QPushButton>(this, "Label_Cancella", QStringLiteral("Cancella"));
  Label_Cancella->setFlat(true);
  Button_Help = CreaControllo<QPushButton>(this, "Button_Help", QStringLiteral("Help"));
  Button_Chiudi = CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("Chiudi"));

  auto* tastiera = new QGridLayout;
  int base = 0, scientifici = 0;
  for (const TastoTesto& t : kTasti) {
    auto* tasto = CreaControllo<QPushButton>(this, t.nome, QString::fromUtf8(t.caption));
    // Copied into the lambda by value, because this local ends with the loop step while the
    // connection lives as long as the key.
    const QString testo = QString::fromUtf8(t.testo);
    connect(tasto, &QPushButton::clicked, this,
            [this, testo] { ImpostaEspressione(Espressione() + testo); });
    if (t.scientifico) {
      tastiScientifici_.push_back(tasto);
      // The seventh scientific key, "^", has index 6 and so goes to row 1, column 4 + 2 = 6.
      tastiera->addWidget(tasto, scientifici / 4, 4 + scientifici % 4);
      ++scientifici;
    } else {
      tastiera->addWidget(tasto, base / 4, base % 4);
      ++base;
    }
  }
  // Row 4 is free on the left only, since the scientific keys fill it on the right; Calcola
  // therefore sits one row lower, beside the memory keys.
  tastiera->addWidget(Button_Uguale, 4, 0, 1, 4);
  tastiera->addWidget(Button_Calcola, 5, 4, 1, 4);
  tastiera->addWidget(Button_MPiu, 5, 0);
  tastiera->addWidget(Button_MMeno, 5, 1);
  tastiera->addWidget(Button_Mc, 5, 2);
  tastiera->addWidget(Button_Rm, 5, 3);

  using platform::Elastico;
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({Edit_Espressione, SpeedButton_Cancella, SpeedButton_Incolla}),
       platform::LayoutRiga({etichettaRisultato, Edit_Risultato, SpeedButton_Copia,
                             SpeedButton_Risultato}),
       platform::LayoutRiga({CheckBox_Scientifica, CheckBox_Decimali, ComboBox_Decimali, Elastico{}}),
       platform::LayoutRiga({tastiera, platform::LayoutColonna({Label_Funzioni, ListBox_Funzioni,
                                                                SpeedButton_Funzione})}),
       platform::LayoutRiga({Memo_Rotolo, platform::LayoutColonna({Label_Cancella, Elastico{}})}),
       platform::LayoutRiga({Button_Date, Button_Interessi, Button_Help, Elastico{}, Button_Copy,
                             Button_Riporta, Button_Chiudi})});

  connect(Button_Calcola, &QPushButton::clicked, this, &TFormCalc::Button_CalcolaClick);
  // Both buttons share one slot, as DisponiTasti shows just one of them at a time.
  connect(Button_Uguale, &QPushButton::clicked, this, &TFormCalc::Button_CalcolaClick);
  connect(Edit_Espressione->lineEdit(), &QLineEdit::returnPressed, this,
          &TFormCalc::Button_CalcolaClick);
  // Fires on Return and when the line loses focus, so the shown text is cleaned the same way as
  // the calculation cleans its copy.
  connect(Edit_Espressione->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { ImpostaEspressione(PulisciControlli(Espressione())); });
  connect(Button_Riporta, &QPushButton::clicked, this, &TFormCalc::Button_RiportaClick);
  connect(Button_MPiu, &QPushButton::clicked, this, &TFormCalc::Button_MPiuClick);
  connect(Button_MMeno, &QPushButton::clicked, this, &TFormCalc::Button_MMenoClick);
  connect(Button_Mc, &QPushButton::clicked, this, &TFormCalc::Button_McClick);
  connect(Button_Rm, &QPushButton::clicked, this, &TFormCalc::Button_RmClick);
  connect(SpeedButton_Funzione, &QToolButton::clicked, this, &TFormCalc::SpeedButton_FunzioneClick);
  connect(SpeedButton_Risultato, &QToolButton::clicked, this, &TFormCalc::SpeedButton_RisultatoClick);
  connect(SpeedButton_Cancella, &QToolButton::clicked, this, &TFormCalc::SpeedButton_CancellaClick);
  connect(SpeedButton_Incolla, &QToolButton::clicked, this, &TFormCalc::SpeedButton_IncollaClick);
  connect(SpeedButton_Copia, &QToolButton::clicked, this, &TFormCalc::SpeedButton_CopiaClick);
  connect(Button_Copy, &QPushButton::clicked, this, &TFormCalc::Button_CopyClick);
  connect(Button_Date, &QPushButton::clicked, this, &TFormCalc::Button_DateClick);
  connect(Button_Interessi, &QPushButton::clicked, this, &TFormCalc::Button_InteressiClick);
  // The signals clicked and activated come from the user only, so the values set by
  // ApriCalcolatrice while preparing the window do not run these slots.
  connect(CheckBox_Scientifica, &QCheckBox::clicked, this, &TFormCalc::CheckBox_ScientificaClick);
  connect(CheckBox_Decimali, &QCheckBox::clicked, this, &TFormCalc::CheckBox_DecimaliClick);
  connect(ComboBox_Decimali, &QComboBox::activated, this, &TFormCalc::CheckBox_DecimaliClick);
  connect(Label_Cancella, &QPushButton::clicked, this, &TFormCalc::Label_CancellaClick);
  connect(Button_Help, &QPushButton::clicked, this, &TFormCalc::Button_HelpClick);
  // Closes without setting Accettato, so the caller gets its own expression back.
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormCalc::Espressione() const { return Edit_Espressione->currentText(); }

// Changes only the edit line; the list of past expressions keeps its entries.
void TFormCalc::ImpostaEspressione(const QString& testo) {
  Edit_Espressione->setEditText(testo);
}

int TFormCalc::CodiceRisultato() const {
  return CodiceFormatoCalcolatrice(CheckBox_Decimali->isChecked(), ComboBox_Decimali->currentIndex());
}

// Recalculates the current expression and refreshes the result box and the three fields the other
// slots read. It shows no message on failure: each caller looks at errore and decides what to tell
// the user.
EsitoCalcolo TFormCalc::Calcola() {
  const EsitoCalcolo esito = CalcolaEspressioneCalcolatrice(Espressione(), CodiceRisultato());
  ErroreCalcolo = esito.errore;
  MessaggioCalcolo = esito.messaggio;
  // The number is kept apart from its text so that the memory and a change of decimals work on the
  // unformatted value.
  UltimoRisultato = esito.valore;
  Edit_Risultato->setText(esito.risultato);
  return esito;
}

// Must follow every change of MemoriaCalcolatrice, because clearing and recalling are offered only
// while it differs from zero.
void TFormCalc::AbilitaMemoria() {
  Button_Mc->setEnabled(DiversoDaZero(MemoriaCalcolatrice));
  Button_Rm->setEnabled(DiversoDaZero(MemoriaCalcolatrice));
}

// Derives all visibility from the two check boxes, so it can be called at any time and must be
// called after either is set by code.
void TFormCalc::DisponiTasti() {
  const bool scientifica = CheckBox_Scientifica->isChecked();
  for (QPushButton* t : tastiScientifici_) t->setVisible(scientifica);
  Button_Calcola->setVisible(scientifica);
  Button_Uguale->setVisible(!scientifica);
  Label_Funzioni->setVisible(scientifica);
  ListBox_Funzioni->setVisible(scientifica);
  SpeedButton_Funzione->setVisible(scientifica);
  ComboBox_Decimali->setVisible(CheckBox_Decimali->isChecked());
}

// An empty roll is hidden together with its clear button; call this after adding or clearing
// lines.
void TFormCalc::MostraRotolo() {
  const bool righe = !Memo_Rotolo->toPlainText().isEmpty();
  Memo_Rotolo->setVisible(righe);
  Label_Cancella->setVisible(righe);
}

void TFormCalc::PortaInEspressione(const QString& valore) {
  ImpostaEspressione(PortaValoreInEspressione(Espressione(), valore));
}

// The error message comes first and the failed calculation is still written to the roll, with its
// error line. A blank expression yields no lines, so roll, list and change flag stay as they were.
void TFormCalc::Button_CalcolaClick() {
  const EsitoCalcolo esito = Calcola();
  if (ErroreCalcolo != 0)
    ErroreConSuffisso(QStringLiteral("Formula."), QStringLiteral("\n") + MessaggioCalcolo);
  const QStringList righe = RigheRotoloCalcolo(esito);
  if (!righe.isEmpty()) {
    for (const QString& riga : righe) Memo_Rotolo->appendPlainText(riga);
    MostraRotolo();
    // The default search compares the whole text with its case, so "SIN(1)" and "sin(1)" become
    // two entries.
    if (Edit_Espressione->findText(esito.espressione) < 0)
      Edit_Espressione->addItem(esito.espressione);
    RotoloCambiato = true;
  }
  Edit_Espressione->setFocus();
}

// Calculates again so that the text handed back belongs to the expression now on screen, even if
// it was edited after the last result. On an error the user may refuse, which leaves the window
// open.
void TFormCalc::Button_RiportaClick() {
  if (Calcola().errore != 0 &&
      !ConfermaTreParti(QStringLiteral("Errore formula: "), MessaggioCalcolo,
                        QStringLiteral(" Confermi uscita")))
    return;
  // ApriCalcolatrice tests this flag, not the dialog's return code, so it has to be set before
  // closing.
  Accettato = true;
  accept();
}

// Adds the last calculated number without recalculating, so an expression typed since then does
// not count.
void TFormCalc::Button_MPiuClick() {
  MemoriaCalcolatrice += UltimoRisultato;
  AbilitaMemoria();
}

void TFormCalc::Button_MMenoClick() {
  MemoriaCalcolatrice -= UltimoRisultato;
  AbilitaMemoria();
}

void TFormCalc::Button_McClick() {
  MemoriaCalcolatrice = 0;
  AbilitaMemoria();
}

// The memory is written with the decimals now chosen, and that text, not the full number, enters
// the expression.
void TFormCalc::Button_RmClick() {
  QString valore;
  FormattaNumero(CodiceRisultato(), false, valore, MemoriaCalcolatrice);
  PortaInEspressione(valore);
  AbilitaMemoria();
}

void TFormCalc::SpeedButton_FunzioneClick() {
  // With no row selected currentItem is null and the expression stays unchanged.
  if (QListWidgetItem* voce = ListBox_Funzioni->currentItem())
    ImpostaEspressione(Espressione() + PrimaParola(voce->text()) + u'(');
}

// Appends or replaces depending on how the expression ends: after "3*" the result is added, after
// "3*4" it takes the place of the whole text.
void TFormCalc::SpeedButton_RisultatoClick() { PortaInEspressione(Edit_Risultato->text()); }

void TFormCalc::SpeedButton_CancellaClick() { ImpostaEspressione(QString()); }

// Replaces the whole expression, unlike the keys, which append to it.
void TFormCalc::SpeedButton_IncollaClick() {
  ImpostaEspressione(QApplication::clipboard()->text());
}

void TFormCalc::SpeedButton_CopiaClick() {
  QApplication::clipboard()->setText(Edit_Risultato->text());
}

// Copies and closes as a cancel, so the result leaves through the clipboard only.
void TFormCalc::Button_CopyClick() {
  QApplication::clipboard()->setText(Edit_Risultato->text());
  reject();
}

// The date window is opened as a side tool: its result is not brought into the calculator.
void TFormCalc::Button_DateClick() {
  QString risultato;
  CalcolaDate(QString(), false, false, risultato);
}

void TFormCalc::Button_InteressiClick() {
  bool accettatoInteressi = false;
  QString risultato;
  ApriCalcoloInteressi(accettatoInteressi, Edit_Risultato->text(), risultato);
  Edit_Risultato->setText(risultato);
  // An accepted interest result already stands in the result box, which is the text
  // ApriCalcolatrice returns. The window closes only when it was opened to bring a value back;
  // otherwise it stays open for more work.
  if (!accettatoInteressi) return;
  Accettato = true;
  if (Riporta) accept();
}

void TFormCalc::CheckBox_ScientificaClick() { DisponiTasti(); }

// Serves both the check box and the item list. It rewrites the last number without evaluating
// again, so going from 2 to 4 decimals brings back digits the shorter text had dropped.
void TFormCalc::CheckBox_DecimaliClick() {
  DisponiTasti();
  QString testo;
  FormattaNumero(CodiceRisultato(), false, testo, UltimoRisultato);
  Edit_Risultato->setText(testo);
}

void TFormCalc::Label_CancellaClick() {
  Memo_Rotolo->clear();
  // Marks the roll for saving, so that the emptied roll also replaces the one on disk.
  RotoloCambiato = true;
  MostraRotolo();
}

void TFormCalc::Button_HelpClick() { ApriHelp(QStringLiteral("vendite\\calcolatrice.html")); }

// The window lives on the stack for the whole call, so its controls can still be read after it
// closes.
QString ApriCalcolatrice(const QString& espressione, bool riporta) {
  TFormCalc finestra;
  finestra.Riporta = riporta;
  finestra.AbilitaMemoria();
  finestra.Edit_Risultato->clear();
  finestra.Button_Riporta->setVisible(riporta);
  finestra.CheckBox_Scientifica->setChecked(CalcolatriceScientificaOk);
  // One stored number covers both controls: 0 means no decimals and unticks the box. Choosing "
  // nessuna" with the box ticked is therefore stored as 0 and reopens unticked.
  finestra.CheckBox_Decimali->setChecked(CalcolatriceDecimali > 0);
  // Keeps a stored index within the seven items, 0 to 6, whatever the setting holds.
  finestra.ComboBox_Decimali->setCurrentIndex(
      LimitaValore(CalcolatriceDecimali, 0, finestra.ComboBox_Decimali->count() - 1));
  finestra.DisponiTasti();
  if (riporta) {
    finestra.ImpostaEspressione(espressione);
    // Shows the result of the caller's expression at once; an error in it raises no message at
    // this point.
    finestra.Calcola();
  } else {
    finestra.ImpostaEspressione(QString());
  }
  finestra.Edit_Espressione->setFocus();

  const QString fileRotolo = PercorsoFileTmp(FileRotoloCalcolatrice);
  QStringList rotolo;
  if (platform::EsisteFile(fileRotolo)) platform::LeggiRigheTesto(fileRotolo, rotolo);
  finestra.Memo_Rotolo->setPlainText(rotolo.join(u'\n'));
  // Loading is not an edit: from here on the modified flag reports only what happens to the roll
  // afterwards.
  finestra.Memo_Rotolo->document()->setModified(false);
  // An empty document still counts one block, so it is taken as 0 lines; a roll of three lines
  // gives 3.
  const int righeIniziali = finestra.Memo_Rotolo->document()->isEmpty()
                                ? 0
                                : finestra.Memo_Rotolo->document()->blockCount();
  finestra.MostraRotolo();

  finestra.ListBox_Funzioni->addItems(FunzioniCalcolatrice());
  // Selects a row in advance so that the "f(" button works before the user picks a function.
  finestra.ListBox_Funzioni->setCurrentRow(0);
  QString caption;
  PrefissoCaption(CaptionCalc, caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);

  const QString testoRotolo = finestra.Memo_Rotolo->toPlainText();
  const int righe = testoRotolo.isEmpty() ? 0 : finestra.Memo_Rotolo->document()->blockCount();
  // The roll can be typed in directly, so the flag set by the slots is not enough; the document's
  // own flag and the line count catch other changes. With none of them the file is left alone.
  if (finestra.RotoloCambiato || finestra.Memo_Rotolo->document()->isModified() ||
      righe != righeIniziali) {
    QString errore;
    // Splitting an empty text would give one empty line, so an empty roll is passed as an empty
    // list.
    const QStringList righeRotolo = testoRotolo.isEmpty() ? QStringList() : testoRotolo.split(u'\n');
    if (!platform::SalvaRigheTesto(fileRotolo, righeRotolo, &errore))
      MostraErrore(QStringLiteral("Impossibile salvare il file ") + fileRotolo + QStringLiteral(": ") +
                   errore);
  }
  // The mode and the decimals are remembered however the window was closed.
  CalcolatriceScientificaOk = finestra.CheckBox_Scientifica->isChecked();
  CalcolatriceDecimali =
      finestra.CheckBox_Decimali->isChecked() ? finestra.ComboBox_Decimali->currentIndex() : 0;
  // Both conditions are needed, because accepting an interest result sets Accettato even when no
  // value was asked for. In all other cases the caller's text returns unchanged.
  if (riporta && finestra.Accettato) return finestra.Edit_Risultato->text();
  return espressione;
}

}  // namespace qo
