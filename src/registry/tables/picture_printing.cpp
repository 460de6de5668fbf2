/*
 * Puts a picture on one printed page and gives a tree view two ways out, as a picture or as
 * indented text. StampaAlberoImmagine draws the tree on a white page-shaped image, saves it to a
 * temporary file and passes that to StampaImmagine, which asks for the printer and stretches the
 * picture inside the margins. MostraAlberoTesto instead walks the items, saves the lines and opens
 * them in the viewer.
 */
#include "registry/tables/picture_printing.h"

#include "foundation/files/file_names.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>

#include <cmath>

namespace qo {

namespace {

// Depth first, parent before children, taking the text of column 0 only. Collapsed branches are
// listed too, because the walk follows the items and not the view.
void AggiungiRami(const QTreeWidgetItem* voce, int livello, QStringList& righe) {
  righe << QString(livello, QLatin1Char('\t')) + voce->text(0);
  for (int i = 0; i < voce->childCount(); ++i) AggiungiRami(voce->child(i), livello + 1, righe);
}

}  // namespace

QRect RettangoloImmaginePagina(const QRect& pagina) {
  // Margins scale with the page: 2100 × 2970 pixels gives 90 at the sides and 120 above and below,
  // leaving 1920 × 2730.
  const int lato = int(std::lround(pagina.width() * 9.0 / 210.0));
  const int alto = int(std::lround(pagina.height() * 12.0 / 297.0));
  return pagina.adjusted(lato, alto, -lato, -alto);
}

void StampaImmaginePagina(QPainter& pittore, const QRect& pagina, const QImage& immagine) {
  pittore.drawImage(RettangoloImmaginePagina(pagina), immagine);
}

bool StampaImmagine(const QString& file) {
  if (!QFileInfo(file).isFile()) return false;
  const QImage immagine(file);
  QPrinter stampante(QPrinter::HighResolution);
  QString titolo;
  TitoloStampa(QStringLiteral("Immagine"), titolo);
  stampante.setDocName(titolo);
  QPrintDialog dialogo(&stampante);
  dialogo.setObjectName(QStringLiteral("PrintDialog1"));
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  QPainter pittore;
  // An unreadable picture is reported only here, after the dialog is accepted; a missing file or a
  // cancelled dialog returns false without a message.
  if (immagine.isNull() || !pittore.begin(&stampante)) {
    MostraErrore(QStringLiteral("Durante la stampa"));
    return false;
  }
  StampaImmaginePagina(
      pittore,
      QRect(QPoint(0, 0), stampante.pageLayout().paintRectPixels(stampante.resolution()).size()),
      immagine);
  if (!pittore.end()) {
    stampante.abort();
    MostraErrore(QStringLiteral("Durante la stampa"));
    return false;
  }
  return true;
}

void StampaAlberoImmagine(QTreeWidget& albero, bool orizzontale) {
  ApriMessaggioAttesa(QStringLiteral("Preparo la stampa"));
  const double larghezzaPagina = orizzontale ? 297.0 : 210.0;
  const double altezzaPagina = orizzontale ? 210.0 : 297.0;
  const QPixmap vista = albero.grab();
  // Pixels per millimetre, the larger of the two ratios so that the view fits both ways, plus a
  // little slack. A 426 × 306 view in portrait gives max(2.0, 1.01) + 0.06 = 2.06, hence an image
  // of 433 × 612.
  const double scala =
      std::max((vista.width() - 6) / larghezzaPagina, (vista.height() - 6) / altezzaPagina) + 0.06;
  const QSize dimensione(int(std::lround(scala * larghezzaPagina)),
                         int(std::lround(scala * altezzaPagina)));
  QImage immagine(dimensione.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  immagine.fill(Qt::white);
  {
    // The inner block ends the painter before the image is saved.
    QPainter pittore(&immagine);
    const QRect copiata(1, 1, std::min(dimensione.width(), vista.width() - 6),
                        std::min(dimensione.height(), vista.height() - 6));
    if (copiata.isValid()) pittore.drawPixmap(QPoint(0, 0), vista, copiata);
  }
  const QString file = PercorsoFileTmp(QStringLiteral("StGraf.tmp"));
  // The format is named because the ".tmp" extension does not tell it.
  const bool salvata = immagine.save(file, "BMP");
  ChiudiMessaggio();
  if (!salvata) {
    MostraErrore(QStringLiteral("Durante la stampa"));
    return;
  }
  StampaImmagine(file);
}

QStringList RigheAlbero(const QTreeWidget& albero) {
  QStringList righe;
  for (int i = 0; i < albero.topLevelItemCount(); ++i)
    AggiungiRami(albero.topLevelItem(i), 0, righe);
  return righe;
}

void MostraAlberoTesto(const QTreeWidget& albero, const QString& titolo) {
  QStringList righe = {QString(), QString(), QString(), titolo, QString(), QString()};
  righe << RigheAlbero(albero);
  // One more tab for each line, so an item at level 2 ends up behind three.
  for (QString& riga : righe) riga.prepend(QLatin1Char('\t'));
  const QString file = PercorsoFileTmp(QStringLiteral("memo.tmp"));
  QString errore;
  if (!platform::SalvaRigheTesto(file, righe, &errore)) {
    MostraErrore(QStringLiteral("Impossibile scrivere ") + file + QStringLiteral(": ") + errore);
    return;
  }
  MostraManuale(titolo, file, true, false, true);
}

}  // namespace qo
