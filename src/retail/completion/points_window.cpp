/*
 * Builds and runs the modal window where a sale's loyalty voucher is chosen. ApriRiepilogoPunti
 * saves the earlier choice, fills the window from the current customer, shows it and copies the
 * window's fields back to the caller. The filling shows a button for each voucher that
 * BuonoDisponibile grants against the customer's points. Each click handler settles the two choice
 * fields before closing the window, and BuonoSceltoOk, shared outside the class, tells whether a
 * voucher was clicked.
 */
#include "retail/completion/points_window.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "retail/completion/loyalty_points.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

namespace {

const QString CaptionRiepilogoPunti = QStringLiteral("Riepilogo Punti Fedeltà");
const QString SuggerimentoBuono =
    QStringLiteral("Fare clic se si vuole utilizzare il buono nell’attuale vendita");
const QString SuggerimentoNoBuono =
    QStringLiteral("Fare clic se non si vogliono utilizzare i buoni sconto nell’attuale vendita");

}  // namespace

TFormPuntCl::TFormPuntCl(QWidget* genitore)
    : FinestraModale(genitore, "TFormPuntCl", CaptionRiepilogoPunti) {
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Cliente "));
  Label_Cli = CreaControllo<QLabel>(GroupBox1, "Label_Cli", QString());
  Label_Pnt = CreaControllo<QLabel>(GroupBox1, "Label_Pnt", QStringLiteral("Punti:"));
  platform::LayoutFinestra(GroupBox1, {Label_Cli, Label_Pnt});

  GroupBox2 = CreaControllo<QGroupBox>(
      this, "GroupBox2", QStringLiteral(" Buoni già maturati a disposizione del Cliente: "));
  auto* colonna = new QVBoxLayout(GroupBox2);
  // Vouchers count from 1 and the array from 0: voucher 3 is named Panel_Buono3 and sits in
  // Panel_Buono[2]. NumeroBuoni must therefore not exceed the array's five slots.
  for (int n = 1; n <= NumeroBuoni; ++n) {
    const QByteArray nome = "Panel_Buono" + QByteArray::number(n);
    QPushButton* pannello = CreaControllo<QPushButton>(GroupBox2, nome.constData(), QString());
    pannello->setToolTip(SuggerimentoBuono);
    pannello->setProperty("Tag", n);
    pannello->setMinimumWidth(360);
    colonna->addWidget(pannello);
    Panel_Buono[n - 1] = pannello;
    // n is captured by value because the loop variable is gone by the time a click arrives.
    connect(pannello, &QPushButton::clicked, this, [this, n] { Panel_Buono1Click(n); });
  }
  Panel_NoBuono = CreaControllo<QPushButton>(GroupBox2, "Panel_NoBuono",
                                             QStringLiteral("Non utilizzare buoni sconto"));
  Panel_NoBuono->setToolTip(SuggerimentoNoBuono);
  colonna->addWidget(Panel_NoBuono);

  Panel1 = CreaControllo<QFrame>(this, "Panel1");
  JvGradient1 = CreaControllo<QWidget>(Panel1, "JvGradient1");
  BitBtn2 = CreaControllo<QPushButton>(JvGradient1, "BitBtn2", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(JvGradient1, {platform::RigaPulsanti({BitBtn2})});
  platform::LayoutFinestra(Panel1, {JvGradient1});
  ImpostaPannello(Panel1);
  platform::LayoutFinestra(this, {GroupBox1, GroupBox2, platform::Elastico{}, Panel1});

  connect(Panel_NoBuono, &QPushButton::clicked, this, &TFormPuntCl::Panel_NoBuonoClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormPuntCl::BitBtn2Click);
}

// Compares against the shared PuntiCliente, not a parameter, so that must hold the current
// customer's points before the call.
void TFormPuntCl::MostraBuono(int n, double valore, double punti) {
  QPushButton* pannello = Panel_Buono[n - 1];
  const bool offerto = BuonoDisponibile(punti, PuntiCliente);
  pannello->setVisible(offerto);
  if (offerto) pannello->setText(TestoBuono(valore, punti));
}

void TFormPuntCl::RiepilogoPuntiCliente(const RecArchivio* archivio, const ELEM* elemento) {
  Label_Cli->clear();
  Label_Pnt->clear();
  for (QPushButton* pannello : Panel_Buono) pannello->setVisible(false);
  double punti = 0;
  if (elemento != nullptr && LeggiPuntiCliente(archivio, elemento, punti)) {
    Label_Pnt->setText(QStringLiteral("Punti: ") + FormattaNumero(CodFormatoPunti, false, punti));
    Label_Cli->setText(NomeClienteTessera(archivio, elemento));
    // Set here as well as at the end, because MostraBuono reads it inside the loop below.
    PuntiCliente = punti;
    bool qualcuno = false;
    for (int n = 1; n <= NumeroBuoni; ++n) {
      MostraBuono(n, LeggiValoreBuono(n), LeggiPuntiBuono(n));
      // The window is normally filled before it is shown, when isVisible() would be false for
      // every panel; isHidden() reports only the explicit hiding done by MostraBuono.
      qualcuno = qualcuno || !Panel_Buono[n - 1]->isHidden();
    }
    Panel_NoBuono->setVisible(qualcuno);
    GroupBox2->setVisible(qualcuno);
  } else {
    punti = 0;
    GroupBox2->setVisible(false);
  }
  // The label was cleared at the start, so without a readable customer the name becomes empty and
  // the points 0.
  NomeClientePunti = Label_Cli->text();
  PuntiCliente = punti;
}

void TFormPuntCl::Panel_Buono1Click(int tag) {
  BuonoSceltoOk = true;
  buonoScelto = tag;
  testoBuonoScelto = Panel_Buono[tag - 1]->text();
  accept();
}

// Assigns nothing: in a freshly opened window the choice is still 0 with an empty caption, which
// means no voucher.
void TFormPuntCl::Panel_NoBuonoClick() {
  reject();
}

void TFormPuntCl::BitBtn2Click() {
  // With voucher 2 chosen earlier, 2 and its caption go back to the caller, yet ApriRiepilogoPunti
  // returns false because BuonoSceltoOk is not set here.
  buonoScelto = BuonoPrecedente;
  testoBuonoScelto = testoPrecedente;
  reject();
}

bool ApriRiepilogoPunti(int& buonoScelto, QString& testoBuonoScelto) {
  TFormPuntCl finestra(QApplication::activeWindow());
  BuonoSceltoOk = false;
  // The parameters are both input and output, so the earlier choice must be saved before they are
  // cleared below.
  BuonoPrecedente = buonoScelto;
  finestra.testoPrecedente = testoBuonoScelto;
  buonoScelto = 0;
  testoBuonoScelto.clear();
  RecArchivio* archivio = ArchivioClienti;
  finestra.RiepilogoPuntiCliente(archivio, archivio != nullptr ? archivio->PElemtr : nullptr);
  QString caption;
  PrefissoCaption(CaptionRiepilogoPunti, caption);
  finestra.setWindowTitle(caption);
  // The dialog's own result is not used; the outcome is read from the window's fields and
  // BuonoSceltoOk.
  platform::MostraModale(finestra);
  buonoScelto = finestra.buonoScelto;
  testoBuonoScelto = finestra.testoBuonoScelto;
  return BuonoSceltoOk;
}

}  // namespace qo
