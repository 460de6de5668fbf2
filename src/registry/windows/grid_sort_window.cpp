/*
 * Sorts the rows of a grid by one column, either at once or after a dialog. OrdinaGriglia puts the
 * grid and its limits in the shared Parametri and the requested choices in the dialog's controls,
 * even when the dialog is not shown. EseguiOrdinamento then reads both, so the two ways share one
 * path. As Parametri is a single global, one sort must end before another starts.
 * OrdinamentoGrigliaFatto tells the caller whether the rows were sorted.
 */
#include "registry/windows/grid_sort_window.h"

#include "foundation/dates/dates.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace qo {

bool OrdinamentoGrigliaFatto = false;

namespace {

using platform::CreaControllo;

// The parameters of the one dialog at a time.
struct ParametriOrdinamento {
  // Borrowed from the caller and set only while OrdinaGriglia runs.
  platform::Griglia* griglia = nullptr;
  int primaColonna = 0;
  int primaRiga = 1;
  int ultimaRiga = 0;
  int conteggio = 1;
  bool subito = false;
};
ParametriOrdinamento Parametri;

// Sorts with the dialog's choices (shown tells whether the dialog's bar shows the progress).
void EseguiOrdinamento(TFormTabOrd& f, bool mostrata) {
  platform::Griglia& g = *Parametri.griglia;
  const int colonna = f.ComboBox1->currentIndex();
  // The list holds every grid column, so a column before primaColonna can be picked; it is refused
  // here, as is no selection (-1) or a range of a single row. The flag then stays false.
  if (colonna < 0 || colonna >= g.columnCount() || colonna < Parametri.primaColonna ||
      Parametri.ultimaRiga <= 0 || Parametri.conteggio <= 1)
    return;
  // A true answer gives the sort up before any row moves.
  if (ConfermaOrdinamentoLungo(Parametri.ultimaRiga)) return;
  int modoNumero = 0, modoData = 0;
  // The position in the type group becomes two modes: 1 forces a type and 2 asks for detection.
  // Position 0, alphanumeric, leaves both at 0.
  switch (f.RadioGroup_Tp->ItemIndex()) {
    case 1:
      modoNumero = 1;
      break;
    case 2:
      modoData = 1;
      break;
    case 3:
      modoNumero = modoData = 2;
      break;
    default:
      break;
  }
  // Without the dialog its bar cannot be seen, so a wait message stands in when the last row is
  // 300 or beyond.
  const bool attesa = !mostrata && Parametri.ultimaRiga > 299;
  if (mostrata) {
    f.ProgressBar1->setRange(0, Parametri.conteggio);
    f.ProgressBar1->show();
  } else if (attesa) {
    ApriMessaggioAttesa(QStringLiteral("Ordino Tabella"));
  }
  OrdinamentoGriglia o;
  o.colonna = colonna;
  o.primaRiga = Parametri.primaRiga;
  o.ultimaRiga = Parametri.ultimaRiga;
  o.primaColonna = Parametri.primaColonna;
  // Numbers come before dates: a column taken as numeric is not tested for dates, so o.numerico
  // must be set first.
  o.numerico =
      modoNumero == 1 || (modoNumero == 2 && ColonnaNumerica(g, colonna, Parametri.primaRiga));
  o.date = !o.numerico &&
           (modoData == 1 || (modoData == 2 && ColonnaDate(g, colonna, Parametri.primaRiga)));
  const int direzione = f.RadioGroup_Cre->ItemIndex();
  // Automatic direction depends on the type just found: numbers descend, while texts and dates
  // ascend.
  o.crescente = direzione == 1 || (direzione == 2 && !o.numerico);
  OrdinaRigheGriglia(g, o);
  if (mostrata)
    f.ProgressBar1->setValue(Parametri.conteggio);
  else if (attesa)
    ChiudiMessaggio();
  OrdinamentoGrigliaFatto = true;
}

}  // namespace

void AzzeraStatoOrdinamentoGriglia() {
  OrdinamentoGrigliaFatto = false;
  Parametri = ParametriOrdinamento{};
}

TFormTabOrd::TFormTabOrd(QWidget* genitore)
    : FinestraModale(genitore, "TFormTabOrd", QStringLiteral("Ordinamento Dati")) {
  Label1 = CreaControllo<QLabel>(this, "Label1");
  Label1->setStyleSheet(QStringLiteral("color: red"));
  Label2 =
      CreaControllo<QLabel>(this, "Label2", QStringLiteral("Colonna rispetto a cui ordinare:"));
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  RadioGroup_Cre = new platform::GruppoRadio(
      this, "RadioGroup_Cre", QStringLiteral(" Ordinamento della colonna ..."),
      {QStringLiteral("Decrescente  (9 - 1;   Z - A)"),
       QStringLiteral("Crescente  (1 - 9;   A - Z)"), QStringLiteral("Auto")});
  RadioGroup_Cre->setToolTip(
      QStringLiteral("Indica se ordinare con valore crescente (1, 2, 3, … A, B, C, …), decrescente "
                     "o auto (decrescente se "
                     "numerico, crescente altrimenti)"));
  RadioGroup_Tp =
      new platform::GruppoRadio(this, "RadioGroup_Tp", QStringLiteral(" Tipo colonna ..."),
                                {QStringLiteral("Alfanumerica"), QStringLiteral("Numerica"),
                                 QStringLiteral("Data (gg/mm/aaaa)"), QStringLiteral("Auto")});
  RadioGroup_Tp->setToolTip(
      QStringLiteral("Indica il tipo di dati che sono contenuti nella colonna ordinare"));
  Label4 = CreaControllo<QLabel>(this, "Label4");
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Ordina"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  auto* pannello = Contenitore(platform::RigaPulsanti({BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {Label1, Label2, ComboBox1, platform::LayoutRiga({RadioGroup_Cre, RadioGroup_Tp}),
             Label4, ProgressBar1, pannello});
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTabOrd::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog closes even when the sort was refused or given up; callers learn the outcome from
// OrdinamentoGrigliaFatto.
void TFormTabOrd::BitBtn1Click() {
  EseguiOrdinamento(*this, true);
  accept();
}

void OrdinaGriglia(platform::Griglia& griglia, const QString& titolo, const QString& sottotitolo,
                   int colonna, int primaColonna, int primaRiga, int ultimaRiga, int direzione,
                   int modoNumero, int modoData, bool subito) {
  OrdinamentoGrigliaFatto = false;
  Parametri = ParametriOrdinamento();
  Parametri.griglia = &griglia;
  Parametri.subito = subito;
  TFormTabOrd f;
  QString caption;
  PrefissoCaption(titolo.isEmpty() ? f.windowTitle() : titolo, caption);
  f.setWindowTitle(caption);
  f.Label1->setText(AbbreviaTesto(sottotitolo, 60));
  // The first row is at least 1 because the row above it supplies the column names for the list.
  Parametri.primaColonna = std::clamp(primaColonna, 0, std::max(griglia.columnCount() - 1, 0));
  Parametri.primaRiga = std::max(primaRiga, 1);
  // With first row 1, last row 0 and 501 grid rows, the last row becomes 500 and the count below
  // 500. A last row past the end is cut to the grid's last.
  Parametri.ultimaRiga = ultimaRiga < Parametri.primaRiga
                             ? griglia.rowCount() - 1
                             : std::min(ultimaRiga, griglia.rowCount() - 1);
  // Every column is added, including those before primaColonna, so that a list position equals a
  // grid column number.
  for (int c = 0; c < griglia.columnCount(); ++c)
    f.ComboBox1->addItem(griglia.Cella(c, Parametri.primaRiga - 1));
  f.ComboBox1->setCurrentIndex(colonna);
  f.RadioGroup_Cre->ImpostaItemIndex(direzione);
  // A forced date wins over a forced number, and a forced type over detection: modoNumero 1 with
  // modoData 2 selects Numerica. A 2 in either mode, with no 1, selects Auto, which tests for both
  // types.
  f.RadioGroup_Tp->ImpostaItemIndex(modoData == 1                        ? 2
                                    : modoNumero == 1                    ? 1
                                    : (modoData == 2 || modoNumero == 2) ? 3
                                                                         : 0);
  Parametri.conteggio = std::max(Parametri.ultimaRiga - Parametri.primaRiga + 1, 1);
  f.Label4->setText(QString::number(Parametri.conteggio) + QStringLiteral(" elementi da ordinare"));
  f.ProgressBar1->hide();
  if (subito)
    EseguiOrdinamento(f, false);
  else
    platform::MostraModale(f);
  // The grid belongs to the caller and may not outlive this call, so the pointer is dropped.
  Parametri.griglia = nullptr;
}

}  // namespace qo
