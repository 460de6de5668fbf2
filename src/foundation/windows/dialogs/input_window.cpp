/*
 * Asks for one text or one integer in a single modal window, and searches the cells of a grid for
 * a phrase asked through that window. LeggiStringa and LeggiIntero each build a fresh window, hide
 * the controls of the other use and record whether it was confirmed. CercaFraseGriglia keeps
 * phrase, hit and row-zero flag in globals, so a repeated search resumes after the grid's current
 * cell; because these are shared, a search in one grid carries over to the next.
 */
#include "foundation/windows/dialogs/input_window.h"

#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <climits>

namespace qo {

QString FraseRicercaGriglia;
Cella CellaTrovata;
bool TrovataInRigaZero = false;

// Overwritten by each call of LeggiIntero or LeggiStringa, so a caller has to read its flag before
// another prompt runs.
bool LeggiInteroConfermato = false;
bool LeggiStringaConfermato = false;

void AzzeraStatoRicercaGriglia() {
  FraseRicercaGriglia = {};
  CellaTrovata = {};
  TrovataInRigaZero = false;
  LeggiInteroConfermato = false;
  LeggiStringaConfermato = false;
}

namespace {

using platform::CreaControllo;

const QString CaptionLeggi = QStringLiteral("Leggi");

}  // namespace

TFormLeggiStr::TFormLeggiStr(QWidget* genitore)
    : FinestraModale(genitore, "TFormLeggiStr", CaptionLeggi) {
  Label1 = CreaControllo<QLabel>(this, "Label1", QStringLiteral("Anno "));
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  // A QSpinBox starts with the range 0 to 99 and setValue clamps to it; without the full int range
  // LeggiIntero would turn an initial 2024 into 99.
  SpinEdit1->setRange(INT_MIN, INT_MAX);
  Label2 = CreaControllo<QLabel>(this, "Label2");
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  Edit1->setMinimumWidth(320);
  CheckBox1 =
      CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Non visualizzare il campo"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  SpeedButton1 = CreaControllo<QToolButton>(this, "SpeedButton1", QStringLiteral("Incolla"));
  SpeedButton1->setToolTip(QStringLiteral("Incolla il contenuto degli appunti di Windows"));
  SpeedButton2 = CreaControllo<QToolButton>(this, "SpeedButton2", QStringLiteral("Incolla e vai"));
  SpeedButton2->setToolTip(QStringLiteral(
      "\"Incolla e vai\" - Incolla il contenuto degli appunti di Windows e conferma con \"OK\""));
  platform::LayoutFinestra(this, {platform::LayoutRiga({Label1, SpinEdit1, platform::Elastico{}}),
                                  Label2, platform::LayoutRiga({Edit1, SpeedButton1, SpeedButton2}),
                                  CheckBox1, platform::RigaPulsanti({BitBtn1, BitBtn2})});
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // textEdited fires for the user's edits but not for setText, so the tick LeggiStringa sets
  // before filling the field survives until the user types.
  connect(Edit1, &QLineEdit::textEdited, this, [this] { CheckBox1->setChecked(false); });
  connect(SpeedButton1, &QToolButton::clicked, this,
          [this] { Edit1->setText(QApplication::clipboard()->text()); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    Edit1->setText(QApplication::clipboard()->text());
    accept();
  });
}

QString LeggiStringa(const QString& caption, const QString& etichetta, const QString& iniziale,
                     bool offriCasella) {
  TFormLeggiStr finestra(QApplication::activeWindow());
  finestra.Label1->hide();
  finestra.SpinEdit1->hide();
  QString testo;
  PrefissoCaption(caption, testo);
  finestra.setWindowTitle(testo);
  finestra.Label2->setText(etichetta);
  finestra.CheckBox1->setVisible(offriCasella);
  // The marker "[...]" is never shown as text: it becomes a ticked box and an empty field, and
  // turns back into the marker on confirmation when the box is offered.
  const bool nonVisualizzato = iniziale == CampoNonVisualizzato;
  finestra.CheckBox1->setChecked(nonVisualizzato);
  finestra.Edit1->setText(nonVisualizzato ? QString() : iniziale);
  finestra.Edit1->setFocus();
  LeggiStringaConfermato = platform::MostraModale(finestra) == QDialog::Accepted;
  if (!LeggiStringaConfermato) return iniziale;
  if (!offriCasella) return finestra.Edit1->text();
  // With the box offered, an emptied field counts as left out too; without it, an empty text is
  // returned as it is.
  if (finestra.CheckBox1->isChecked() || finestra.Edit1->text().isEmpty())
    return CampoNonVisualizzato;
  return finestra.Edit1->text();
}

int LeggiIntero(const QString& caption, const QString& etichetta, int iniziale) {
  TFormLeggiStr finestra(QApplication::activeWindow());
  for (QWidget* w :
       std::initializer_list<QWidget*>{finestra.CheckBox1, finestra.Edit1, finestra.Label2,
                                       finestra.SpeedButton1, finestra.SpeedButton2})
    w->hide();
  QString testo;
  PrefissoCaption(caption, testo);
  finestra.setWindowTitle(testo);
  finestra.Label1->setText(etichetta);
  finestra.SpinEdit1->setValue(iniziale);
  finestra.SpinEdit1->setFocus();
  LeggiInteroConfermato = platform::MostraModale(finestra) == QDialog::Accepted;
  return LeggiInteroConfermato ? finestra.SpinEdit1->value() : iniziale;
}

// The position is read from the grid itself, so the caller must move the current cell first.
// CellaTrovata is updated even without ridisegna; the flag governs just the repaint and the
// answer.
bool EvidenziaCellaGriglia(platform::Griglia& griglia, bool trovata, bool ridisegna) {
  const Cella cella = trovata ? Cella{griglia.currentColumn(), griglia.currentRow()} : Cella{};
  const bool cambiata = !(cella == CellaTrovata);
  CellaTrovata = cella;
  if (ridisegna && cambiata) griglia.viewport()->update();
  return ridisegna && cambiata;
}

bool CercaFraseGriglia(bool chiedi, platform::Griglia& griglia, int primaRiga, int ultimaRiga) {
  // A last row below 1 means the search runs to the end of the grid.
  if (ultimaRiga < 1) ultimaRiga = griglia.rowCount() - 1;
  const int primaColonna = ColonneFisseGriglia(griglia);
  const int ultimaColonna = griglia.columnCount() - 1;
  int riga = 0, colonna = primaColonna;
  if (chiedi || TestoVuoto(FraseRicercaGriglia)) {
    // Phrase and cell texts are both put in capitals, which makes the comparison ignore case. A
    // cancelled prompt hands back the phrase already remembered.
    FraseRicercaGriglia =
        LeggiStringa(QStringLiteral("Ricerca frase"), QStringLiteral("Frase da ricercare"),
                     FraseRicercaGriglia, false)
            .toUpper();
    riga = primaRiga;
  } else {
    const bool righeIntere = griglia.selectionBehavior() == QAbstractItemView::SelectRows;
    // With whole rows selected, one hit per row is enough, so the search goes on from the next
    // row; the same holds when no column is left to the right.
    if (righeIntere || griglia.currentColumn() >= ultimaColonna) {
      riga = TrovataInRigaZero ? 1 : griglia.currentRow() + 1;
    } else {
      // After a hit in row 0, column 3, the grid's cursor stands on row 1, column 3; the flag
      // makes the search resume at row 0, column 4, instead of skipping the rest of row 0.
      riga = TrovataInRigaZero ? 0 : griglia.currentRow();
      colonna = griglia.currentColumn() + 1;
    }
  }
  bool trovata = false;
  int rigaTrovata = -1, colonnaTrovata = -1;
  if (!FraseRicercaGriglia.isEmpty()) {
    platform::CursoreAttesaGuardia attesa;
    for (int r = std::max(riga, 0); r <= ultimaRiga && !trovata; ++r) {
      // Just the starting row begins at the resume column; later rows are scanned from the first
      // column that is not fixed.
      for (int c = r == riga ? colonna : primaColonna; c <= ultimaColonna; ++c) {
        if (TestoCella(griglia, c, r).toUpper().contains(FraseRicercaGriglia)) {
          trovata = true;
          rigaTrovata = r;
          colonnaTrovata = c;
          break;
        }
      }
    }
  }
  const int primaDati = 1;
  if (trovata) {
    TrovataInRigaZero = rigaTrovata == 0;
    // Row 0 cannot become the current row here: a hit there is clamped to row 1, and
    // TrovataInRigaZero keeps the real place.
    griglia.setCurrentCell(
        std::clamp(rigaTrovata, primaDati, std::max(griglia.rowCount() - 1, primaDati)),
        colonnaTrovata);
  } else {
    // With 10 rows, a failed search ending at row 5 puts the cursor on row 6, and one ending at
    // row 9 stays on 9.
    const int destinazione =
        ultimaRiga < griglia.rowCount() - 1 ? ultimaRiga + 1 : std::max(ultimaRiga, 1);
    griglia.setCurrentCell(destinazione, primaColonna);
  }
  EvidenziaCellaGriglia(griglia, trovata, true);
  return trovata;
}

}  // namespace qo
