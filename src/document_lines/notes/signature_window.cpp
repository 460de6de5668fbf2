/*
 * Lets a signature be drawn by hand and stores it as a JPEG. Pen strokes go straight into an
 * in-memory picture, which the surface repaints from and the dialog later encodes, so what is seen
 * is what gets saved. The opening function loads an existing file into that picture, runs the
 * dialog modally and reports whether a save succeeded.
 */
#include "document_lines/notes/signature_window.h"

#include "foundation/files/io_checks.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace qo {

SuperficieFirma::SuperficieFirma(QWidget* genitore) : QWidget(genitore) {
  // The fixed size equals the picture's, so mouse positions on the widget serve as picture pixels
  // without conversion.
  setFixedSize(Larghezza, Altezza);
  Pulisci();
}

void SuperficieFirma::Pulisci() {
  // A new QImage has uninitialised pixels, so the fill must follow before anything paints or saves
  // it.
  Immagine = QImage(Larghezza, Altezza, QImage::Format_RGB32);
  Immagine.fill(Qt::white);
  update();
}

void SuperficieFirma::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Immagine);
}

void SuperficieFirma::mousePressEvent(QMouseEvent* evento) {
  if (!Modificabile) return;
  pennaGiu_ = true;
  ultimo_ = evento->position().toPoint();
}

// Each move adds one segment from the last point to the current one, so a press and release
// without movement leaves no mark. The round caps close the joints between segments, which are
// drawn separately.
void SuperficieFirma::mouseMoveEvent(QMouseEvent* evento) {
  if (!Modificabile || !pennaGiu_) return;
  const QPoint punto = evento->position().toPoint();
  QPainter p(&Immagine);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(ultimo_, punto);
  ultimo_ = punto;
  update();
}

void SuperficieFirma::mouseReleaseEvent(QMouseEvent*) {
  pennaGiu_ = false;
}

TFormFirma::TFormFirma(QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormFirma"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Firma"));
  Panel_Firma = CreaControllo<QWidget>(this, "Panel_Firma");
  Panel_Firma->setMinimumSize(SuperficieFirma::Larghezza + 2, SuperficieFirma::Altezza + 16);
  Image_Firma = new SuperficieFirma(Panel_Firma);
  Image_Firma->setObjectName(QStringLiteral("Image_Firma"));
  BitBtn_Ok = CreaControllo<QPushButton>(this, "BitBtn_Ok", QStringLiteral("OK"));
  BitBtn_Ripulisci = CreaControllo<QPushButton>(this, "BitBtn_Ripulisci", QStringLiteral("Ripulisci"));
  BitBtn_Esci = CreaControllo<QPushButton>(this, "BitBtn_Esci", QStringLiteral("Esci"));
  platform::LayoutFinestra(
      this, {Panel_Firma, platform::RigaPulsanti({BitBtn_Ok, BitBtn_Ripulisci, BitBtn_Esci})});
  connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(BitBtn_Ripulisci, &QPushButton::clicked, this, [this] { Image_Firma->Pulisci(); });
  connect(BitBtn_Esci, &QPushButton::clicked, this, &QDialog::reject);
  Posiziona();
}

void TFormFirma::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  Posiziona();
}

// Centres the surface across the panel and sets it 8 pixels below the vertical middle. At the
// minimum panel of 602 x 166 this gives left 1 and top 16, so the 150-pixel surface ends exactly
// at the bottom edge.
void TFormFirma::Posiziona() {
  const int alto = std::max((Panel_Firma->height() - SuperficieFirma::Altezza) / 2 + 8, 6);
  const int sinistra = std::max((Panel_Firma->width() - SuperficieFirma::Larghezza) / 2, 1);
  Image_Firma->move(sinistra, alto);
}

void TFormFirma::Ok() {
  // The whole picture is encoded first and written in one safe save: a failed write leaves
  // the old signature as it was.
  QByteArray dati;
  QBuffer buffer(&dati);
  buffer.open(QIODevice::WriteOnly);
  Image_Firma->Immagine.save(&buffer, "JPG");
  QDir().mkpath(QFileInfo(File).absolutePath());
  QString errore;
  const bool scritto = platform::SalvaFileIntero(File, dati, &errore);
  // The check comes first in the condition so that it runs even when the save returned false.
  if (!ControllaIOScrittura(QStringLiteral("FirmaGrafica ") + File) || !scritto) {
    ErroreTreParti(QStringLiteral("La firma"), QStringLiteral(" \"") + File + QStringLiteral("\" "),
                   QStringLiteral("non può essere salvata: ") + errore);
    // The dialog stays open with the drawing intact, so OK can be pressed again.
    return;
  }
  Salvata = true;
  accept();
}

bool FirmaGrafica(const QString& file, bool modificabile) {
  TFormFirma finestra;
  finestra.File = file;
  finestra.Image_Firma->Modificabile = modificabile;
  // With both buttons hidden, a read-only signature can be neither overwritten nor cleared; only
  // closing remains.
  finestra.BitBtn_Ok->setVisible(modificabile);
  finestra.BitBtn_Ripulisci->setVisible(modificabile);
  if (platform::EsisteFile(file)) {
    QImageReader lettore(platform::TrovaPercorso(file));
    const QImage letta = lettore.read();
    if (letta.isNull()) {
      ErroreTreParti(QStringLiteral("Il file della firma"),
                     QStringLiteral(" \"") + file + QStringLiteral("\" "),
                     QStringLiteral("non è un'immagine leggibile"));
    } else {
      // Drawn unscaled from the top left corner over the white picture: a smaller image leaves
      // white around it, and a larger one is cut at 600 x 150.
      QPainter p(&finestra.Image_Firma->Immagine);
      p.drawImage(0, 0, letta);
    }
  }
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
  return finestra.Salvata;
}

}  // namespace qo
