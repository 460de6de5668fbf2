/*
 * Builds the bulk edit dialog, gathers its choices and runs the edit on a range of rows.
 * ModificaColonnaRighe is the entry: it decides whether the column is text, calls
 * ChiediModificaColonna for the parameters, narrows the rows and passes them to
 * ApplicaModificaColonna. Inside the window, each change of operation or option leads to
 * MostraCampi, which shows only the fields that matter. ModificaColonnaRicordata carries some
 * choices from one opening to the next, so it is read before the dialog is shown and written back
 * afterwards.
 */
#include "registry/tables/column_bulk_edit_window.h"

#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace qo {

// Shared by every opening of the dialog. ChiediModificaColonna reads and updates it, and the
// rounding button writes its code here directly.
ScelteModificaColonna ModificaColonnaRicordata;

void AzzeraStatoModificaColonna() {
  ModificaColonnaRicordata = ScelteModificaColonna();
}

namespace {

using platform::CreaControllo;

// Indexed by the OperazioneColonna number, so the order has to follow the enum; the empty entry 0
// only shifts the names to start at 1.
const char* const NomiOperazioni[] = {"",
                                      "Modifica da .. a",
                                      "Modifica",
                                      "Sostituisci ...",
                                      "Aggiungi un prefisso ...",
                                      "Aggiungi un suffisso ...",
                                      "Progressivo",
                                      "Arrotondare a ...",
                                      "Assegna il valore  ...",
                                      "Prendere ..."};

// The range is set before the value because QSpinBox forces a value into the range in force, which
// is 0 to 99 until changed.
QSpinBox* Numero(QWidget* genitore, const char* nome, int minimo, int valore) {
  auto* s = CreaControllo<QSpinBox>(genitore, nome);
  s->setRange(minimo, 99999999);
  s->setValue(valore);
  return s;
}

}  // namespace

// Controls are created first, then laid out, and the signals are connected last. MostraCampi
// touches nearly all the controls, so a signal reaching it earlier, for instance from
// CheckBox_Tutte being checked here, would find pointers not yet set.
TFormModCol::TFormModCol(QWidget* genitore)
    : FinestraModale(genitore, "TFormModCol", QStringLiteral("Modifica rapida dei dati")) {
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1");
  // Slot 0 stays null so that the index equals the operation number; loops over the buttons start
  // at 1.
  RadioButton[0] = nullptr;
  for (int i = 1; i <= 9; ++i)
    RadioButton[i] = CreaControllo<QRadioButton>(
        this, QByteArray("RadioButton" + QByteArray::number(i)).constData(),
        QString::fromUtf8(NomiOperazioni[i]));
  Label_Vecchio = CreaControllo<QLabel>(this, "Label_Vecchio", QStringLiteral("Valore precedente"));
  Edit_Vecchio = CreaControllo<QLineEdit>(this, "Edit_Vecchio");
  CheckBox_Qualsiasi =
      CreaControllo<QCheckBox>(this, "CheckBox_Qualsiasi", QStringLiteral("qualsiasi"));
  Label_Nuovo = CreaControllo<QLabel>(this, "Label_Nuovo", QStringLiteral("a   (nuovo valore)"));
  Edit_Nuovo = CreaControllo<QLineEdit>(this, "Edit_Nuovo");
  Edit_Numero = CreaControllo<QLineEdit>(this, "Edit_Numero");
  ComboBox_Operatore = CreaControllo<QComboBox>(this, "ComboBox_Operatore");
  // The first character of each entry is the operator itself: ChiediModificaColonna cuts it from
  // the current text, and ControllaParametriColonna switches on it. The wording may change, but
  // not that character. The position is what gets remembered between openings.
  ComboBox_Operatore->addItems({QStringLiteral("% applicando la percentuale del"),
                                QStringLiteral("/  dividendo per il numero"),
                                QStringLiteral("*  moltiplicando per il numero"),
                                QStringLiteral("+ addizionando il numero"),
                                QStringLiteral("-  sottraendo il numero")});
  // The order gives the direction number stored in p.direzione: 0 normal, 1 up, 2 down.
  RadioGroup_Arr = new platform::GruppoRadio(
      this, "RadioGroup_Arr", QStringLiteral(" Arrotondamento "),
      {QStringLiteral("normale"), QStringLiteral("per eccesso"), QStringLiteral("per difetto")}, 3);
  RadioGroup_Arr->ImpostaItemIndex(0);
  Edit_Prefisso = CreaControllo<QLineEdit>(this, "Edit_Prefisso");
  Edit_Suffisso = CreaControllo<QLineEdit>(this, "Edit_Suffisso");
  SpinEdit_Inizio = Numero(this, "SpinEdit_Inizio", -99999999, 1);
  SpinEdit_Incremento = Numero(this, "SpinEdit_Incremento", -99999999, 1);
  SpinEdit_Lunghezza = Numero(this, "SpinEdit_Lunghezza", 1, 1);
  CheckBox_Sostituisci =
      CreaControllo<QCheckBox>(this, "CheckBox_Sostituisci", QStringLiteral("Sostituisci"));
  Edit_Separatore = CreaControllo<QLineEdit>(this, "Edit_Separatore");
  CheckBox_Prefisso =
      CreaControllo<QCheckBox>(this, "CheckBox_Prefisso", QStringLiteral("Prefisso"));
  Edit_Arrotondamento = CreaControllo<QLineEdit>(this, "Edit_Arrotondamento");
  Edit_Arrotondamento->setReadOnly(true);
  Button_Arrotondamento =
      CreaControllo<QPushButton>(this, "Button_Arrotondamento", QStringLiteral("..."));
  // The positions are the modoParte values that PrendiParteTesto expects. The two character modes
  // come first, and MostraCampi relies on this to tell them from the word modes, which start at 2.
  RadioGroup_Parte = new platform::GruppoRadio(
      this, "RadioGroup_Parte", QStringLiteral(" Prendere "),
      {QStringLiteral("i primi N. caratteri"), QStringLiteral("dal carattere N in poi"),
       QStringLiteral("le prime N. parole"), QStringLiteral("solo la parola N"),
       QStringLiteral("dalla parola N in poi")});
  RadioGroup_Parte->ImpostaItemIndex(0);
  SpinEdit_N = Numero(this, "SpinEdit_N", 1, 1);
  Edit_SepParte = CreaControllo<QLineEdit>(this, "Edit_SepParte");
  CheckBox_Tutte =
      CreaControllo<QCheckBox>(this, "CheckBox_Tutte", QStringLiteral("Tutte le righe"));
  CheckBox_Tutte->setChecked(true);
  // The lower bound is 0, although row 0 holds the headings; ModificaColonnaRighe raises a start
  // of 0 to 1.
  SpinEdit_Da = Numero(this, "SpinEdit_Da", 0, 1);
  SpinEdit_A = Numero(this, "SpinEdit_A", 0, 1);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));

  QVBoxLayout* operazioni = platform::LayoutColonna({});
  for (int i = 1; i <= 9; ++i) operazioni->addWidget(RadioButton[i]);
  auto* campi = platform::LayoutColonna(
      {platform::LayoutRiga({Label_Vecchio, Edit_Vecchio, CheckBox_Qualsiasi}),
       platform::LayoutRiga({Label_Nuovo, Edit_Nuovo}),
       platform::LayoutRiga({ComboBox_Operatore, Edit_Numero}), RadioGroup_Arr,
       platform::LayoutRiga({Edit_Prefisso, Edit_Suffisso}),
       platform::LayoutRiga({new QLabel(QStringLiteral("N. iniziale"), this), SpinEdit_Inizio,
                             new QLabel(QStringLiteral("Incremento"), this), SpinEdit_Incremento,
                             new QLabel(QStringLiteral("Lunghezza min."), this),
                             SpinEdit_Lunghezza}),
       platform::LayoutRiga({CheckBox_Sostituisci, Edit_Separatore, CheckBox_Prefisso}),
       platform::LayoutRiga({Edit_Arrotondamento, Button_Arrotondamento}),
       platform::LayoutRiga(
           {RadioGroup_Parte, platform::LayoutColonna({new QLabel(QStringLiteral("N."), this),
                                                       SpinEdit_N, Edit_SepParte})}),
       platform::Elastico{}});
  GroupBox1->setLayout(platform::LayoutRiga({operazioni, campi}));
  auto* pannello = Contenitore(platform::RigaPulsanti({BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {GroupBox1,
             platform::LayoutRiga({CheckBox_Tutte, new QLabel(QStringLiteral("da riga"), this),
                                   SpinEdit_Da, new QLabel(QStringLiteral("a riga"), this),
                                   SpinEdit_A, platform::Elastico{}}),
             pannello});

  // Changing the operation toggles two buttons, the one left and the one chosen, so MostraCampi
  // runs twice. That does no harm, since it works out the visibility from the current state each
  // time.
  for (int i = 1; i <= 9; ++i)
    connect(RadioButton[i], &QRadioButton::toggled, this, &TFormModCol::MostraCampi);
  for (QCheckBox* c : {CheckBox_Qualsiasi, CheckBox_Sostituisci, CheckBox_Tutte})
    connect(c, &QCheckBox::toggled, this, &TFormModCol::MostraCampi);
  connect(RadioGroup_Parte, &platform::GruppoRadio::Cliccato, this, &TFormModCol::MostraCampi);
  connect(Button_Arrotondamento, &QPushButton::clicked, this, [this] {
    CodiceArrotondamento = ScegliArrotondamento(
        QStringLiteral("Arrotondamento dati colonna -> ") + TitoloColonna, CodiceArrotondamento);
    // Stored at once, not on OK, so the rounding code is remembered even when the dialog is then
    // cancelled.
    ModificaColonnaRicordata.codiceArrotondamento = CodiceArrotondamento;
    Edit_Arrotondamento->setText(DescrizioneArrotondamento(CodiceArrotondamento));
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the number of the checked button, or 0 when there is none. A hidden button is skipped,
// which rules out ModificaNumero on text columns. The test is isHidden and not isVisible because
// this also runs before the window is shown, when isVisible would be false for all of them.
int TFormModCol::Operazione() const {
  for (int i = 1; i <= 9; ++i)
    if (!RadioButton[i]->isHidden() && RadioButton[i]->isChecked()) return i;
  return 0;
}

// Derives the visibility of the fields from the operation and the check boxes alone, with no
// memory of the previous state, so it can be called at any time and any number of times once the
// controls exist. Hidden fields keep their contents.
void TFormModCol::MostraCampi() {
  const int op = Operazione();
  const auto mostra = [](std::initializer_list<QWidget*> w, bool visibile) {
    for (QWidget* x : w) x->setVisible(visibile);
  };
  const bool da = op == ModificaDaA;
  // The same label and edit serve two operations: the old value for ModificaDaA and the searched
  // text for Sostituisci, hence the change of caption.
  Label_Vecchio->setText(op == Sostituisci ? QStringLiteral("Valore da sostituire")
                                           : QStringLiteral("Valore precedente"));
  Label_Vecchio->setVisible((da && !CheckBox_Qualsiasi->isChecked()) || op == Sostituisci);
  // isVisibleTo tells whether the label would show once the window does. Plain isVisible would be
  // false before the dialog opens and would hide the edit on the first call.
  Edit_Vecchio->setVisible(Label_Vecchio->isVisibleTo(this));
  CheckBox_Qualsiasi->setVisible(da);
  mostra({Label_Nuovo, Edit_Nuovo}, da || op == Sostituisci || op == AssegnaValore);
  mostra({ComboBox_Operatore, Edit_Numero, RadioGroup_Arr}, op == ModificaNumero);
  Edit_Prefisso->setVisible(op == AggiungiPrefisso);
  Edit_Suffisso->setVisible(op == AggiungiSuffisso);
  mostra({SpinEdit_Inizio, SpinEdit_Incremento, SpinEdit_Lunghezza, CheckBox_Sostituisci},
         op == Progressivo);
  // Separator and position have a meaning only when the number is joined to the cell's text, not
  // when it replaces it.
  mostra({Edit_Separatore, CheckBox_Prefisso},
         op == Progressivo && !CheckBox_Sostituisci->isChecked());
  mostra({Edit_Arrotondamento, Button_Arrotondamento}, op == Arrotondare);
  mostra({RadioGroup_Parte, SpinEdit_N}, op == PrendereParte);
  // Only the word modes, 2 and up, split on a separator.
  Edit_SepParte->setVisible(op == PrendereParte && RadioGroup_Parte->ItemIndex() >= 2);
  mostra({SpinEdit_Da, SpinEdit_A}, !CheckBox_Tutte->isChecked());
}

// Presets the dialog, shows it and collects the answers. p is left untouched on cancel; after a
// confirmation it is reset and filled, even if a later check makes the result false, so callers
// should use it only on true.
bool ChiediModificaColonna(const QString& titoloColonna, const QString& valoreCorrente, bool testo,
                           int ultimaRiga, int rigaCorrente, ParametriModificaColonna& p) {
  TFormModCol f;
  ScelteModificaColonna& r = ModificaColonnaRicordata;
  QString caption;
  PrefissoCaption(f.windowTitle(), caption);
  f.setWindowTitle(caption);
  f.TitoloColonna = titoloColonna;
  f.GroupBox1->setTitle(QStringLiteral("Modifica della colonna -> ") + titoloColonna + u' ');
  f.Edit_Vecchio->setText(valoreCorrente);
  // Has to come before the first use of Operazione, which ignores hidden buttons.
  f.RadioButton[ModificaNumero]->setVisible(!testo);
  // Falls back to Sostituisci when nothing is remembered yet (0) or when the remembered operation
  // doesn't suit the column: after a ModificaNumero on a numeric column, a text column opens on
  // Sostituisci.
  const int operazione =
      r.operazione >= 1 && r.operazione <= 9 && !(testo && r.operazione == ModificaNumero)
          ? r.operazione
          : int(Sostituisci);
  f.RadioButton[operazione]->setChecked(true);
  f.CheckBox_Qualsiasi->setChecked(r.qualsiasi);
  // A combo box without a selection reports -1, and that is what would have been remembered; the
  // clamp turns it into the first operator.
  f.ComboBox_Operatore->setCurrentIndex(std::clamp(r.operatore, 0, 4));
  f.Edit_Nuovo->setText(r.nuovoValore);
  f.Edit_Numero->setText(r.numero);
  f.CodiceArrotondamento = r.codiceArrotondamento;
  f.Edit_Arrotondamento->setText(DescrizioneArrotondamento(r.codiceArrotondamento));
  // The upper limit is at least 1, so the limits stay in order for a grid without used rows, where
  // ultimaRiga is 0.
  f.SpinEdit_Da->setValue(LimitaValore(rigaCorrente, 1, std::max(ultimaRiga, 1)));
  f.SpinEdit_A->setValue(ultimaRiga);
  // The presets above may already have triggered MostraCampi part way; this call settles the
  // fields once all of them are in place.
  f.MostraCampi();
  const bool confermato = platform::MostraModale(f) == QDialog::Accepted;
  // These four choices are remembered on cancel too, while the operation is stored only further
  // down, after a confirmation.
  r.qualsiasi = f.CheckBox_Qualsiasi->isChecked();
  r.operatore = f.ComboBox_Operatore->currentIndex();
  r.nuovoValore = f.Edit_Nuovo->text();
  r.numero = f.Edit_Numero->text();
  if (!confermato) return false;

  // Starts from the defaults, so fattore is 1.0 until ControllaParametriColonna sets it.
  p = ParametriModificaColonna();
  p.operazione = f.Operazione();
  if (p.operazione == 0) {
    MostraErrore(QStringLiteral("Non è stato selezionato nessun tipo di modifica"));
    return false;
  }
  r.operazione = p.operazione;
  p.tutteRighe = f.CheckBox_Tutte->isChecked();
  p.daRiga = f.SpinEdit_Da->value();
  p.aRiga = f.SpinEdit_A->value();
  p.qualsiasi = r.qualsiasi;
  // From here on the fields are read whether shown or not; the operation decides which of them
  // ApplicaModificaColonna looks at.
  p.vecchioValore = f.Edit_Vecchio->text();
  p.nuovoValore = f.Edit_Nuovo->text();
  p.prefisso = f.Edit_Prefisso->text();
  p.suffisso = f.Edit_Suffisso->text();
  p.numero = f.Edit_Numero->text();
  const QString operatore = f.ComboBox_Operatore->currentText();
  // The '?' matches no operator, so for ModificaNumero the check ends in "Operazione non valida"
  // instead of reading a character from an empty text.
  p.operatore = operatore.isEmpty() ? QChar(u'?') : operatore.at(0);
  p.direzione = std::max(f.RadioGroup_Arr->ItemIndex(), 0);
  p.inizio = f.SpinEdit_Inizio->value();
  p.incremento = f.SpinEdit_Incremento->value();
  p.lunghezzaMinima = f.SpinEdit_Lunghezza->value();
  p.sostituisciCella = f.CheckBox_Sostituisci->isChecked();
  p.numeroPrima = f.CheckBox_Prefisso->isChecked();
  // One parameter serves two edits: PrendereParte splits on Edit_SepParte, Progressivo joins with
  // Edit_Separatore.
  p.separatore =
      p.operazione == PrendereParte ? f.Edit_SepParte->text() : f.Edit_Separatore->text();
  p.codiceArrotondamento = f.CodiceArrotondamento;
  p.modoParte = std::max(f.RadioGroup_Parte->ItemIndex(), 0);
  p.n = f.SpinEdit_N->value();
  return ControllaParametriColonna(p);
}

bool ModificaColonnaRighe(RigheDiCelle righe, int colonna, int rigaCorrente, int codiceFormato,
                          int ultimaRiga, const ColonneTesto& colonneTesto) {
  if (colonna < 0) return false;
  // The bound is tested first because bitset::test throws for a position of 256 or more; such
  // columns count as numeric.
  const bool testo = colonna < 256 && colonneTesto.test(std::size_t(colonna));
  ParametriModificaColonna p;
  if (!ChiediModificaColonna(righe.Cella(colonna, 0), righe.Cella(colonna, rigaCorrente), testo,
                             ultimaRiga, rigaCorrente, p))
    return false;
  int prima = 1;
  int ultima = ultimaRiga;
  if (!p.tutteRighe) {
    // Keeps the typed range within the used rows and off the headings: with 20 used rows, 0 to 50
    // becomes 1 to 20.
    prima = p.daRiga <= 0 ? 1 : p.daRiga;
    ultima = std::min(ultimaRiga, p.aRiga);
  }
  // An empty range, such as from 8 to 3, still counts as a confirmed edit that changed nothing.
  if (ultima < prima) return true;
  bool errati = false;
  // The result is not needed, since a stop at the from/to values has already been reported;
  // unreadable cells come back in errati and are signalled once, after the whole range.
  ApplicaModificaColonna(righe, colonna, testo, codiceFormato, prima, ultima, p, errati);
  SegnalaDatiErrati(errati, QStringLiteral("Modifica rapida dei Dati"));
  return true;
}

}  // namespace qo
