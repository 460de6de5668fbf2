/*
 * Opens rich-text information pages in a modal window with zoom, print and links, and builds the
 * paths of related documents. MostraPaginaInfo maps a topic number to a path with NomeFileInfo and
 * has a TFormVisMes load it, and shows the window only if that succeeds. The other path functions
 * do not depend on the window.
 */
#include "foundation/windows/help/information_pages.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/text_print.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/text_zoom.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

namespace qo {

namespace {

using platform::CreaControllo;

const QString CaptionInfo = QStringLiteral("Informazioni");
const QString PrefissoProdotto = QStringLiteral("Q_");

}  // namespace

// The product prefix goes inside the name, so topic 3 gives "InfoQ_Asst.rtf" and topic 8
// "InfoQ_Portable.rtf". The file is not checked here; CaricaFileInfo does that and treats the
// empty path of an unknown topic as a missing page.
QString NomeFileInfo(int argomento) {
  switch (argomento) {
    case 3:
      return PercorsoHelpP(QStringLiteral("Info") + PrefissoProdotto + QStringLiteral("Asst.rtf"));
    case 7:
      return PercorsoHelpP(QStringLiteral("InfoDisinstallaSoftware.rtf"));
    case 8:
      return PercorsoHelpP(QStringLiteral("Info") + PrefissoProdotto + QStringLiteral("Portable.rtf"));
    case 9:
      return PercorsoHelpP(QStringLiteral("InfoLicenzaDUso.rtf"));
    default:
      return QString();
  }
}

QString PercorsoCaratteristiche() { return PercorsoHelpP(QStringLiteral("CaratteristicheQuillbright.pdf")); }

QString PercorsoManualePdf() { return PercorsoHelpP(QStringLiteral("Manuale.pdf")); }

// The second path is returned unchecked, so a caller must still expect that the file does not
// exist.
QString PercorsoFileAggiornamenti() {
  const QString nome = QStringLiteral("s_Aggior.rtf");
  const QString inHelp = PercorsoHelpP(nome);
  if (platform::EsisteFile(inHelp)) return inHelp;
  return PercorsoFileProgramma(nome);
}

TFormVisMes::TFormVisMes(QWidget* genitore) : FinestraModale(genitore, "TFormVisMes", CaptionInfo) {
  RichEdit1 = CreaControllo<QTextBrowser>(this, "RichEdit1");
  // Links must not replace the page in the box; the anchorClicked handler below hands them to
  // ApriCollegamento.
  RichEdit1->setOpenLinks(false);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  SpeedButton_Ridc = CreaControllo<QToolButton>(this, "SpeedButton_Ridc", QStringLiteral("-"));
  SpeedButton_Ridc->setToolTip(QStringLiteral("Zoom -"));
  SpeedButton_Ingr = CreaControllo<QToolButton>(this, "SpeedButton_Ingr", QStringLiteral("+"));
  SpeedButton_Ingr->setToolTip(QStringLiteral("Zoom +"));
  auto* pannello = CreaControllo<QWidget>(this, "Panel1");
  pannello->setLayout(platform::LayoutRiga(
      {SpeedButton_Ridc, SpeedButton_Ingr, platform::Elastico{}, BitBtn2, BitBtn1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {RichEdit1, pannello});
  resize(700, 520);
  MantieniGeometria();

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormVisMes::BitBtn2Click);
  connect(SpeedButton_Ingr, &QToolButton::clicked, this, [this] { ImpostaZoom(Zoom + 20); });
  connect(SpeedButton_Ridc, &QToolButton::clicked, this, [this] {
    // Steps of 20 from 100 go down through 80 and 60 to 40, where the button stops having an
    // effect.
    if (Zoom > 40) ImpostaZoom(Zoom - 20);
  });
  connect(RichEdit1, &QTextBrowser::anchorClicked, this,
          [](const QUrl& indirizzo) { ApriCollegamento(indirizzo); });
}

// The result tells whether the window is worth showing, not whether the page was read whole: a
// read error only warns, and the part that was read stays in the box.
bool TFormVisMes::CaricaFileInfo(const QString& percorso, const QString& messaggio) {
  if (percorso.isEmpty() || !platform::EsisteFile(percorso)) {
    if (!messaggio.isEmpty())
      ErroreTradotto(messaggio);
    else
      ErroreConPrefisso(percorso, QStringLiteral(" non trovato"));
    return false;
  }
  QString errore;
  if (!platform::CaricaFileRtf(percorso, *RichEdit1->document(), &errore))
    Avvisa(QStringLiteral("la pagina è danneggiata e si vede solo in parte: ") + errore);
  return true;
}

// CambiaZoomTesto needs both the old and the new percentage, so Zoom may change only after the
// call; set earlier, both would be equal.
void TFormVisMes::ImpostaZoom(int percento) {
  platform::CambiaZoomTesto(*RichEdit1, Zoom, percento);
  Zoom = percento;
}

void TFormVisMes::BitBtn2Click() { StampaDocumentoTesto(*RichEdit1->document(), windowTitle()); }

void MostraPaginaInfo(int argomento, const QString& messaggio) {
  const QString percorso = NomeFileInfo(argomento);
  // The window exists before the page is checked because the page is read straight into its box.
  // When loading fails it is destroyed without having been shown.
  TFormVisMes finestra(QApplication::activeWindow());
  if (!finestra.CaricaFileInfo(percorso, messaggio)) return;
  QString caption;
  PrefissoCaption(CaptionInfo, caption);
  finestra.setWindowTitle(caption);
  finestra.RichEdit1->setFocus();
  platform::MostraModale(finestra);
}

}  // namespace qo
