/*
 * Presents an article's stock from five shared texts, either as a one-line calculation or in a
 * small window. The texts must be loaded from the current article before either is used, and they
 * stay until they are loaded again or cleared. The window copies them in its constructor, so a
 * later load does not change a window already open.
 */
#include "document_lines/editor/quantity_summary_window.h"

#include "document_lines/entry/article_lookups.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qo {

// These are formatted texts, not numbers, so the code below tests for emptiness and for a leading
// minus instead of comparing values.
QString RiepilogoQtaAttuale;
QString RiepilogoQtaInArrivo;
QString RiepilogoQtaImpegnata;
QString RiepilogoQtaDisponibile;
QString RiepilogoQtaCodice;

// Once cleared, the one-line form is empty too, since it depends on the available text.
void AzzeraStatoRiepilogoQuantita() {
  RiepilogoQtaAttuale.clear();
  RiepilogoQtaInArrivo.clear();
  RiepilogoQtaImpegnata.clear();
  RiepilogoQtaDisponibile.clear();
  RiepilogoQtaCodice.clear();
}

// All five are replaced together, so quantities of one article are never shown under the code of
// another.
void CaricaRiepilogoQuantitaArticolo() {
  RiepilogoQtaAttuale = CampoArticoloAttivo(22);
  RiepilogoQtaInArrivo = CampoArticoloAttivo(49);
  RiepilogoQtaImpegnata = CampoArticoloAttivo(47);
  RiepilogoQtaDisponibile = CampoArticoloAttivo(68);
  RiepilogoQtaCodice = CampoArticoloAttivo(3);
}

QString TestoCalcoloDisponibile() {
  if (RiepilogoQtaDisponibile.isEmpty()) return QString();
  const auto segno = [](const QString& testo, QChar s) {
    // With incoming "5", committed "3" and available "12" the result is " (+5-3=12)"; with
    // incoming empty it is " (-3=12)".
    return testo.isEmpty() || testo.startsWith(QLatin1Char('-')) ? testo : s + testo;
  };
  return QStringLiteral(" (") + segno(RiepilogoQtaInArrivo, QLatin1Char('+')) +
         segno(RiepilogoQtaImpegnata, QLatin1Char('-')) + QLatin1Char('=') +
         RiepilogoQtaDisponibile + QLatin1Char(')');
}

namespace {

// A stored colour (blue in the high byte) as a style sheet.
QString StileColoreTesto(int colore) {
  // Red is the low byte, so 0x800000 becomes rgb(0, 0, 128), a dark blue, and 0x000080 becomes
  // rgb(128, 0, 0), a dark red.
  return QStringLiteral("color: rgb(%1, %2, %3)")
      .arg(colore & 0xFF)
      .arg((colore >> 8) & 0xFF)
      .arg((colore >> 16) & 0xFF);
}

}  // namespace

TFormRp_Qta::TFormRp_Qta(QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormRp_Qta"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Riepilogo Quantità"));
  Label_Articolo = CreaControllo<QLabel>(this, "Label_Articolo");
  auto* griglia = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    // Object names count from 1 while the arrays count from 0: Label_Valore[0] is named
    // "Label_Valore1".
    const QByteArray n = QByteArray::number(i + 1);
    Label_Valore[i] = CreaControllo<QLabel>(this, ("Label_Valore" + n).constData());
    Label_Valore[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Valore[i]->setMinimumWidth(90);
    Label_Nome[i] = CreaControllo<QLabel>(this, ("Label_Nome" + n).constData());
    griglia->addWidget(Label_Valore[i], i, 0);
    griglia->addWidget(Label_Nome[i], i, 1);
  }
  auto* calcolatrice =
      CreaControllo<QPushButton>(this, "Button_Calcolatrice", QStringLiteral("Calc."));
  calcolatrice->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  auto* chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      this, {Label_Articolo, griglia, platform::RigaPulsanti({calcolatrice, chiudi})});
  connect(chiudi, &QPushButton::clicked, this, &TFormRp_Qta::BitBtn_ChiudiClick);
  connect(calcolatrice, &QPushButton::clicked, this, &TFormRp_Qta::Button_CalcolatriceClick);

  // Current (22), committed (47), incoming (49), available (68): value, name and colour.
  struct Voce {
    const QString* testo;
    int campo;
    int colore;
  };
  // The order here decides which label pair shows which quantity. It puts committed before
  // incoming, unlike the declarations above, so a change must keep text, field and colour
  // together.
  const Voce voci[4] = {{&RiepilogoQtaAttuale, 22, 0x800000},
                        {&RiepilogoQtaImpegnata, 47, 0x000080},
                        {&RiepilogoQtaInArrivo, 49, 0xFF0000},
                        {&RiepilogoQtaDisponibile, 68, 0x0000FF}};
  Label_Articolo->setText(QStringLiteral("Articolo: ") + RiepilogoQtaCodice);
  for (int i = 0; i < 4; ++i) {
    Label_Valore[i]->setText(*voci[i].testo);
    // Field names come from the articles archive; without one the names stay blank but the values
    // are still shown.
    Label_Nome[i]->setText(ArchivioArticoli ? LeggiNomeCampoNum(ArchivioArticoli, voci[i].campo)
                                            : QString());
    Label_Valore[i]->setStyleSheet(
        StileColoreTesto(ColoreCampoArticolo(voci[i].campo, voci[i].colore, false)));
    Label_Nome[i]->setStyleSheet(
        StileColoreTesto(ColoreCampoArticolo(voci[i].campo, voci[i].colore, true)));
  }
}

void TFormRp_Qta::BitBtn_ChiudiClick() {
  accept();
}

void TFormRp_Qta::Button_CalcolatriceClick() {
  ApriCalcolatrice(QString(), false);
}

void RiepilogoQuantita() {
  // The constructor reads the shared texts at this point, so they have to be loaded before the
  // call.
  TFormRp_Qta finestra;
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
}

}  // namespace qo
