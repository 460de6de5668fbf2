/*
 * Puts a help box inside a host window and changes its text as the mouse moves over the window's
 * controls. ImpostaTag stores a number on a control and makes the panel its event filter;
 * eventFilter reads that number back and hands it to MostraInfo, which loads the text only while
 * the check box is on. The shown or hidden state sits in one global shared by the panels: the
 * constructor reads it and AggiornaVisibilita rewrites it at each toggle.
 */
#include "warehouse/pricelists/recalculation_help_panel.h"

#include "foundation/files/paths.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "platform/file_io.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace qo {

bool PannelloInfoMagazzinoAperto = false;

void AzzeraStatoPannelloInfoMagazzino() {
  PannelloInfoMagazzinoAperto = false;
}

namespace {

// Dynamic property that links ImpostaTag, which writes it, to eventFilter, which reads it. An
// object without it yields an invalid QVariant and is ignored.
const char* const ProprietaTagInfo = "qoTagInfo";

}  // namespace

PannelloInfoMagazzino::PannelloInfoMagazzino(QWidget* finestra, const QString& base)
    : QObject(finestra), base_(base) {
  using platform::CreaControllo;
  CheckBox27 = CreaControllo<QCheckBox>(finestra, "CheckBox27", QStringLiteral("Help"));
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  Pannello = CreaControllo<QWidget>(finestra, "Panel_Help");
  Label50 = CreaControllo<QLabel>(Pannello, "Label50", QStringLiteral("Help"));
  Button_Ingr = CreaControllo<QPushButton>(Pannello, "Button_Ingr", QStringLiteral("+"));
  Button_Ingr->setToolTip(QStringLiteral("Ingrandisce la finestra dell'Help"));
  RichEdit1 = CreaControllo<QTextEdit>(Pannello, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMinimumHeight(120);
  Pannello->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({Label50, platform::Elastico{}, Button_Ingr}), RichEdit1}));
  // The remembered state is applied before toggled is connected, so AggiornaVisibilita does not
  // run here and the panel's visibility has to be set by hand on the next line.
  CheckBox27->setChecked(PannelloInfoMagazzinoAperto);
  Pannello->setVisible(PannelloInfoMagazzinoAperto);
  Label50->installEventFilter(this);
  // A text edit receives its mouse events on the viewport, so a filter on RichEdit1 itself would
  // miss the double click.
  RichEdit1->viewport()->installEventFilter(this);
  connect(CheckBox27, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(Button_Ingr, &QPushButton::clicked, this, [] { ApriManualeCorrente(); });
  // A new window starts with no text loaded: the first one it asks for is always shown.
  CaricaInfoRtf(RichEdit1, false, base_, 0);
}

void PannelloInfoMagazzino::ImpostaTag(QWidget* controllo, int tag) {
  controllo->setProperty(ProprietaTagInfo, tag);
  // Without tracking, a widget gets MouseMove only while a button is held down.
  controllo->setMouseTracking(true);
  controllo->installEventFilter(this);
}

void PannelloInfoMagazzino::ImpostaSuggerimentoInfo(QWidget* controllo, int tag) {
  // The "q_" text is preferred and the plain one is the fallback. When neither exists or the load
  // fails, the control keeps the hint it had.
  QString file = PercorsoHelpRtf(QStringLiteral("q_") + base_, tag);
  if (!platform::EsisteFile(file)) file = PercorsoHelpRtf(base_, tag);
  QTextDocument documento;
  if (!platform::EsisteFile(file) ||
      !platform::CaricaFileRtf(platform::TrovaPercorso(file), documento))
    return;
  const QString testo = documento.toPlainText().trimmed();
  if (testo.contains(u'\n'))
    controllo->setToolTip(testo + QStringLiteral(" \u00A7") + QString::number(tag));
}

void PannelloInfoMagazzino::MostraInfo(int n) {
  if (n > 0 && CheckBox27->isChecked()) CaricaInfoRtf(RichEdit1, true, base_, n);
}

void PannelloInfoMagazzino::AggiornaVisibilita() {
  PannelloInfoMagazzinoAperto = CheckBox27->isChecked();
  Pannello->setVisible(PannelloInfoMagazzinoAperto);
}

bool PannelloInfoMagazzino::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick &&
      (oggetto == Label50 || oggetto == RichEdit1->viewport())) {
    ApriManualeCorrente();
    // Consumes the double click, so the text box does not also select the word under the mouse.
    return true;
  }
  if (evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove) {
    const QVariant tag = oggetto->property(ProprietaTagInfo);
    if (tag.isValid()) MostraInfo(tag.toInt());
  }
  return QObject::eventFilter(oggetto, evento);
}

}  // namespace qo
