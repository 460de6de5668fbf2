/*
 * Runs the modal notes window in two modes, editing and read-only warning, which ImpostaModo
 * switches. Typing and pasting reach SegnaNoteModificate through the text box's textChanged
 * signal, and it keeps the flag, the background and the title in step; MostraRighe suspends that
 * while it loads. Nothing here writes the record's notes: OK, or the answer to save on closing,
 * only sets Salvate, and RigheMostrate gives the lines to store. CaptionBase and TabellaFrasi have
 * to be filled from outside before the window is used.
 */
#include "registry/notes/record_notes_window.h"

#include "registry/notes/record_notes.h"
#include "foundation/windows/help/text_print.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/text_zoom.h"
#include "platform/window_helpers.h"
#include "registry/tables/table_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>

namespace qo {

using platform::CreaControllo;

namespace {

const QString TestoAvviso = QStringLiteral("A V V I S O");

// The places in the button row whose stretch changes with the mode: before the first label,
// between it and the closing buttons, between those and the second label, after it.
constexpr int PostiElastici[] = {6, 8, 11, 13};

}  // namespace

TFormArNote::TFormArNote(QWidget* genitore)
    : FinestraModale(genitore, "FormArNote", QStringLiteral("Note")) {
  RichEdit1 = CreaControllo<QTextEdit>(this, "RichEdit1");
  // Pasted text loses its formatting here, as the notes are stored as plain lines that could not
  // hold it.
  RichEdit1->setAcceptRichText(false);
  Panel_Bottoni = CreaControllo<QWidget>(this, "Panel_Bottoni");
  Label_Avviso1 = CreaControllo<QLabel>(Panel_Bottoni, "Label_Avviso1", TestoAvviso);
  Label_Avviso2 = CreaControllo<QLabel>(Panel_Bottoni, "Label_Avviso2", TestoAvviso);
  for (QLabel* l : {Label_Avviso1, Label_Avviso2}) {
    QFont carattere = l->font();
    carattere.setBold(true);
    l->setFont(carattere);
    QPalette colori = l->palette();
    colori.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(colori);
  }
  BitBtn_OK = CreaControllo<QPushButton>(Panel_Bottoni, "BitBtn_OK", QStringLiteral("&OK"));
  BitBtn_OK->setToolTip(QStringLiteral("Salva le Note ed esce"));
  BitBtn_Annulla =
      CreaControllo<QPushButton>(Panel_Bottoni, "BitBtn_Annulla", QStringLiteral("Annulla"));
  BitBtn_Annulla->setToolTip(QStringLiteral("Esce senza salvare le Note"));
  Button_Copia =
      CreaControllo<QPushButton>(Panel_Bottoni, "Button_Copia", QStringLiteral("Copia in"));
  Button_Copia->setToolTip(QStringLiteral("Copia in Appunti"));
  Button_Incolla =
      CreaControllo<QPushButton>(Panel_Bottoni, "Button_Incolla", QStringLiteral("Incolla da"));
  Button_Incolla->setToolTip(QStringLiteral("Incolla da Appunti"));
  Button_Stampa =
      CreaControllo<QPushButton>(Panel_Bottoni, "Button_Stampa", QStringLiteral("Stampa"));
  Button_Stampa->setToolTip(QStringLiteral("Stampa le Note"));
  Button_ZoomPiu =
      CreaControllo<QPushButton>(Panel_Bottoni, "Button_ZoomPiu", QStringLiteral("Zoom +"));
  Button_ZoomMeno =
      CreaControllo<QPushButton>(Panel_Bottoni, "Button_ZoomMeno", QStringLiteral("Zoom -"));
  Button_Frasi = CreaControllo<QPushButton>(Panel_Bottoni, "Button_Frasi", QStringLiteral("..."));
  Button_Frasi->setToolTip(QStringLiteral("Visualizza la tabella con delle frasi di default"));
  // PostiElastici holds the positions of the four Elastico entries in this list: six buttons take
  // 0 to 5, so the stretches fall on 6, 8, 11 and 13. A widget added or moved here shifts them.
  LayoutBottoni = platform::LayoutRiga(
      {Button_Copia, Button_Incolla, Button_Stampa, Button_ZoomPiu, Button_ZoomMeno, Button_Frasi,
       platform::Elastico{}, Label_Avviso1, platform::Elastico{}, BitBtn_OK, BitBtn_Annulla,
       platform::Elastico{}, Label_Avviso2, platform::Elastico{}});
  Panel_Bottoni->setLayout(LayoutBottoni);
  ImpostaPannello(Panel_Bottoni);
  platform::LayoutFinestra(this, {RichEdit1, Panel_Bottoni});
  resize(720, 480);
  ImpostaModo(false);

  // setPlainText emits textChanged too, so without the test on caricamento_ freshly loaded notes
  // would count as edited.
  connect(RichEdit1, &QTextEdit::textChanged, this, [this] {
    if (!caricamento_) SegnaNoteModificate(true);
  });
  connect(BitBtn_OK, &QPushButton::clicked, this, &TFormArNote::BitBtn_OKClick);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QWidget::close);
  connect(Button_Copia, &QPushButton::clicked, this, &TFormArNote::Button_CopiaClick);
  connect(Button_Incolla, &QPushButton::clicked, this, &TFormArNote::Button_IncollaClick);
  connect(Button_Stampa, &QPushButton::clicked, this, &TFormArNote::Button_StampaClick);
  connect(Button_Frasi, &QPushButton::clicked, this, &TFormArNote::InserisciFraseNote);
  connect(Button_ZoomPiu, &QPushButton::clicked, this, [this] { ImpostaZoom(Zoom + 20); });
  // From 100 the steps down are 80, 60 and 40; at 40 the test fails and the zoom stays.
  connect(Button_ZoomMeno, &QPushButton::clicked, this, [this] {
    if (Zoom > 40) ImpostaZoom(Zoom - 20);
  });
}

void TFormArNote::ImpostaModo(bool avviso) {
  avviso_ = avviso;
  // Has to come before SegnaNoteModificate below, which looks at the read-only state.
  RichEdit1->setReadOnly(avviso);
  Label_Avviso1->setVisible(avviso);
  Label_Avviso2->setVisible(avviso);
  BitBtn_OK->setVisible(!avviso);
  for (QPushButton* b :
       {Button_Copia, Button_Incolla, Button_Stampa, Button_ZoomPiu, Button_ZoomMeno, Button_Frasi})
    b->setVisible(!avviso);
  BitBtn_Annulla->setText(avviso ? QStringLiteral("Chiudi") : QStringLiteral("Annulla"));
  // As a warning, "Chiudi" stands in the middle of the row with a label centred on each side;
  // for editing, the closing buttons stand on the right.
  for (int k = 0; k < 4; ++k) LayoutBottoni->setStretch(PostiElastici[k], avviso || k == 0 ? 1 : 0);
  // Clears a mark set while the text was editable, and puts the keyboard on the one button a
  // warning leaves visible.
  if (avviso) {
    SegnaNoteModificate(false);
    BitBtn_Annulla->setFocus();
  }
}

void TFormArNote::MostraRighe(const QStringList& righe) {
  caricamento_ = true;
  RichEdit1->setPlainText(righe.join(QLatin1Char('\n')));
  caricamento_ = false;
  Modificato = true;  // forces the change below to take effect
  SegnaNoteModificate(false);
}

QStringList TFormArNote::RigheMostrate() const {
  return RigheTestoNote(RichEdit1->toPlainText());
}

void TFormArNote::PreparaScrittura() {
  RichEdit1->setFocus();
}

// The title is rebuilt from CaptionBase at each call, so the mark cannot pile up; an empty
// CaptionBase would leave the title blank.
void TFormArNote::SegnaNoteModificate(bool modificato) {
  // A read-only text is never modified.
  if (RichEdit1->isReadOnly()) modificato = false;
  Modificato = modificato;
  QPalette colori = RichEdit1->palette();
  colori.setColor(QPalette::Base, modificato ? QApplication::palette().color(QPalette::ToolTipBase)
                                             : QApplication::palette().color(QPalette::Base));
  RichEdit1->setPalette(colori);
  setWindowTitle(modificato ? CaptionBase + QStringLiteral(" [Modificato]") : CaptionBase);
}

void TFormArNote::ImpostaZoom(int percento) {
  if (percento <= 0) return;
  // Zoom still holds the old percentage during this call, which needs both values, so it is
  // updated only afterwards.
  platform::CambiaZoomTesto(*RichEdit1, Zoom, percento);
  Zoom = percento;
}

// Salvate is set before close(), since closeEvent asks its question only while it is false.
void TFormArNote::BitBtn_OKClick() {
  Salvate = true;
  SegnaNoteModificate(false);
  close();
}

void TFormArNote::Button_CopiaClick() {
  const QString percorso = NomeFileAppuntiNote();
  QString motivo;
  if (!platform::SalvaRigheTesto(percorso, RigheMostrate(), &motivo))
    ErroreTreParti(QStringLiteral("Le note non sono state copiate in \""), percorso,
                   QStringLiteral("\": ") + motivo);
}

void TFormArNote::Button_IncollaClick() {
  const QString percorso = NomeFileAppuntiNote();
  // A file not there yet is no error and changes nothing; one that exists but cannot be read is
  // reported.
  if (!platform::EsisteFile(percorso)) return;
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    ErroreTreParti(QStringLiteral("Il file \""), percorso,
                   QStringLiteral("\" non può essere letto"));
    return;
  }
  // Replaces the whole text instead of inserting at the cursor. caricamento_ is not set, so the
  // paste marks the notes as modified.
  RichEdit1->setPlainText(righe.join(QLatin1Char('\n')));
}

void TFormArNote::Button_StampaClick() {
  StampaDocumentoTesto(*RichEdit1->document(), QStringLiteral("Stampa"));
}

void TFormArNote::InserisciFraseNote() {
  InserisciAnnotazione(*RichEdit1, TabellaFrasi);
}

void TFormArNote::closeEvent(QCloseEvent* evento) {
  // isHidden tells the mode by the button's own flag; isVisible would also be false while the
  // window itself is not shown.
  if (!BitBtn_OK->isHidden() && !Salvate && Modificato) {
    // 1 closes with the notes to be saved, 2 closes with Salvate still false, and another answer
    // keeps the window open with its edits.
    switch (ChiediSalvaModifiche()) {
      case 1:
        Salvate = true;
        break;
      case 2:
        break;
      default:
        evento->ignore();
        return;
    }
  }
  FinestraModale::closeEvent(evento);
}

}  // namespace qo
