/*
 * Shows, saves, imports and exports the photos of archive records. TFrameVsFt keeps the decoded
 * picture for display beside the bytes of the file it came from, so that saving can copy the file
 * unchanged. A click on the panel writes the picture to a temporary file, which VisualizzaFoto
 * opens in the TFormCatImg window. The insert and import commands also pass through a panel:
 * LeggiFotoDaFile checks that the file is a picture, then SalvaFoto writes it under the record's
 * photo name.
 */
#include "registry/windows/photo_panel.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "foundation/windows/window_geometry.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/registry_files.h"
#include "registry/windows/record_editor_services.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

namespace {

// The picture of a file's bytes; null when they are not a picture Qt can read.
QImage ImmagineDaDati(const QByteArray& dati) {
  QBuffer buffer;
  buffer.setData(dati);
  buffer.open(QIODevice::ReadOnly);
  QImageReader lettore(&buffer);
  // Applies the orientation stored in the file, so the size used for fitting is that of the
  // upright picture.
  lettore.setAutoTransform(true);
  return lettore.read();
}

// Both outputs are emptied first and are filled only on success, so a false result leaves a null
// picture and no bytes. The bytes are returned too because SalvaFoto can then write them without
// encoding the picture again.
bool LeggiImmagine(const QString& nomeFile, QImage& immagine, QByteArray& dati) {
  immagine = QImage();
  dati.clear();
  const QString percorso = platform::TrovaPercorso(nomeFile);
  if (nomeFile.isEmpty() || !QFileInfo(percorso).isFile()) return false;
  if (!platform::LeggiFileIntero(percorso, dati)) {
    platform::LeggiRisultatoIO();
    dati.clear();
    return false;
  }
  platform::LeggiRisultatoIO();
  immagine = ImmagineDaDati(dati);
  if (immagine.isNull()) dati.clear();
  return !immagine.isNull();
}

// The picture scaled to fit into a rectangle less the margin, keeping its proportions.
QSize MisuraAdattata(const QSize& immagine, const QSize& spazio, bool ingrandisci) {
  // Four pixels are left free in each direction, and the smaller ratio decides. A 1000x500 picture
  // in 204x204 has ratios 0.2 and 0.4 and becomes 200x100. Without ingrandisci a picture that
  // already fits keeps its size. Each side stays at least 1, so a very long and thin picture does
  // not vanish.
  if (immagine.isEmpty() || spazio.width() <= 4 || spazio.height() <= 4) return immagine;
  const double sx = double(spazio.width() - 4) / immagine.width();
  const double sy = double(spazio.height() - 4) / immagine.height();
  double scala = std::min(sx, sy);
  if (!ingrandisci && scala >= 1.0) return immagine;
  return QSize(std::max(1, int(std::lround(immagine.width() * scala))),
               std::max(1, int(std::lround(immagine.height() * scala))));
}

}  // namespace

// --- The panel.

TFrameVsFt::TFrameVsFt(QWidget* genitore, const char* nome) : QWidget(genitore) {
  setObjectName(QLatin1String(nome));
  Panel_Foto = CreaControllo<QWidget>(this, "Panel_Foto");
  Panel_Foto->setAutoFillBackground(true);
  QPalette p = Panel_Foto->palette();
  p.setColor(QPalette::Window, Qt::white);
  Panel_Foto->setPalette(p);
  // The label is a child of Panel_Foto and not part of the layout below, because CentraFoto sets
  // its size and position by hand.
  Image_Foto = CreaControllo<QLabel>(Panel_Foto, "Image_Foto");
  Image_Foto->setScaledContents(true);
  Image_Foto->setCursor(Qt::PointingHandCursor);
  Image_Foto->hide();
  CheckBox_VisFoto = CreaControllo<QCheckBox>(this, "CheckBox_VisFoto", QString());
  CheckBox_VisFoto->setChecked(true);
  CheckBox_VisFoto->setToolTip(QStringLiteral("Visualizza/Nasconde Foto"));
  platform::LayoutFinestra(this, {Panel_Foto, CheckBox_VisFoto});
  Panel_Foto->setMinimumSize(60, 60);
  // Both are watched, since a click may land on the picture or on the white space around it.
  Panel_Foto->installEventFilter(this);
  Image_Foto->installEventFilter(this);
  // Toggling only hides or shows the picture in memory; no file is read.
  connect(CheckBox_VisFoto, &QCheckBox::toggled, this, [this] { Mostra(); });
}

void TFrameVsFt::Svuota() {
  immagine_ = QImage();
  datiFile_.clear();
  Image_Foto->clear();
  Image_Foto->hide();
}

void TFrameVsFt::Mostra() {
  // The picture is placed again each time it is shown, because resizeEvent skips a hidden one and
  // the panel may have changed size meanwhile.
  const bool visibile = CheckBox_VisFoto->isChecked() && !immagine_.isNull();
  Image_Foto->setVisible(visibile);
  if (visibile) CentraFoto();
}

void TFrameVsFt::LeggiFoto(const RecArchivio* archivio, const ELEM* elemento, bool centra,
                           bool seconda) {
  // With the box cleared the panel is emptied without reading the file. Ticking the box afterwards
  // shows nothing until the next load.
  if (!CheckBox_VisFoto->isChecked() || elemento == nullptr) {
    Svuota();
    return;
  }
  if (!LeggiFotoDaFile(NomeFileFoto(archivio, elemento, seconda))) {
    Svuota();
    return;
  }
  if (centra) CentraFoto();
}

// Replaces the panel's photo with that of a file. A failure empties the panel, so the photo of the
// previous record does not stay beside another one. The load works with the box cleared too, as
// Mostra then merely keeps the label hidden; the import depends on this.
bool TFrameVsFt::LeggiFotoDaFile(const QString& nomeFile) {
  QImage immagine;
  QByteArray dati;
  if (!LeggiImmagine(nomeFile, immagine, dati)) {
    Svuota();
    return false;
  }
  immagine_ = immagine;
  datiFile_ = dati;
  adattata_ = false;
  Image_Foto->setPixmap(QPixmap::fromImage(immagine_));
  Image_Foto->resize(immagine_.size());
  Mostra();
  return true;
}

void TFrameVsFt::MostraImmagine(const QImage& immagine) {
  immagine_ = immagine;
  // This picture has no file behind it. Bytes left from an earlier file would make SalvaFoto write
  // the earlier photo instead.
  datiFile_.clear();
  Image_Foto->setPixmap(QPixmap::fromImage(immagine_));
  Image_Foto->resize(immagine_.size());
  Mostra();
}

// Large pictures are reduced to the panel and small ones keep their size. A 1000x500 picture in a
// 204x204 panel becomes 200x100 and goes to x = 2, y = 52.
void TFrameVsFt::CentraFoto() {
  if (immagine_.isNull()) return;
  const QSize spazio = Panel_Foto->size();
  const QSize misura = MisuraAdattata(immagine_.size(), spazio, false);
  adattata_ = misura != immagine_.size();
  Image_Foto->resize(misura);
  Image_Foto->move((spazio.width() - misura.width()) / 2, (spazio.height() - misura.height()) / 2);
}

// Returns false without a message when there is no picture; a failed write is reported to the
// person here, so callers need not do it again.
bool TFrameVsFt::SalvaFoto(const QString& nomeFile) const {
  if (immagine_.isNull()) return false;
  QByteArray dati = datiFile_;
  // Only a picture that did not come from a file is encoded, as JPEG of quality 90. File bytes are
  // written as they were read, with no further loss of quality.
  if (dati.isEmpty()) {
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine_.save(&buffer, "JPG", 90);
  }
  QString errore;
  const QString cartella = QFileInfo(nomeFile).absolutePath();
  // The folder is created first. If that fails, errore is still empty and the message has no
  // reason in brackets.
  if (!QDir().mkpath(cartella) || !platform::SalvaFileIntero(nomeFile, dati, &errore)) {
    platform::LeggiRisultatoIO();
    ErroreConSuffisso(QStringLiteral("Impossibile salvare la foto"),
                      QStringLiteral(" -> ") + nomeFile +
                          (errore.isEmpty() ? QString() : QStringLiteral(" (") + errore + u')'));
    return false;
  }
  platform::LeggiRisultatoIO();
  return true;
}

void TFrameVsFt::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  if (Image_Foto->isVisible()) CentraFoto();
}

bool TFrameVsFt::eventFilter(QObject* oggetto, QEvent* evento) {
  // Only a release over a visible photo is taken; other events go on to the base class. Cliccato
  // is emitted even if the temporary file could not be written.
  if (evento->type() == QEvent::MouseButtonRelease &&
      (oggetto == Panel_Foto || oggetto == Image_Foto) && Image_Foto->isVisible() &&
      CheckBox_VisFoto->isChecked() && HaFoto()) {
    // The shown picture goes through the temporary file into the viewer.
    const QString temporanea = NomeFotoTemporanea();
    if (SalvaFoto(temporanea)) VisualizzaFoto(temporanea);
    emit Cliccato();
    return true;
  }
  return QWidget::eventFilter(oggetto, evento);
}

// --- The viewer.

TFormCatImg::TFormCatImg(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("FormCatImg"));
  QString caption;
  PrefissoCaption(QStringLiteral("Visualizza Foto"), caption);
  setWindowTitle(caption);
  Image1 = CreaControllo<QLabel>(this, "Image1");
  Image1->setScaledContents(true);
  Image1->setCursor(Qt::PointingHandCursor);
  // The label covers much of the window, so its clicks are caught here in order to close the
  // window as clicks beside it do.
  Image1->installEventFilter(this);
  SpeedButton1 = CreaControllo<QPushButton>(this, "SpeedButton1", QStringLiteral("+/-"));
  SpeedButton1->setToolTip(QStringLiteral("Ingrandisci/Riduci"));
  SpeedButton2 = CreaControllo<QPushButton>(this, "SpeedButton2", QStringLiteral("X"));
  SpeedButton2->setToolTip(QStringLiteral("Chiudi"));
  SpeedButton2->hide();
  SpeedButton1->move(2, 2);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* inverti = PopupMenu1->addAction(QStringLiteral("Ingrandisci/Riduci"));
  QAction* chiudi = PopupMenu1->addAction(QStringLiteral("Chiudi"));
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
  connect(inverti, &QAction::triggered, this, &TFormCatImg::InvertiAdattamento);
  connect(chiudi, &QAction::triggered, this, &QDialog::accept);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFormCatImg::InvertiAdattamento);
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::accept);
  resize(640, 480);
}

void TFormCatImg::Carica(const QString& nomeFile) {
  QByteArray dati;
  // A file that cannot be read leaves a null picture: the label is hidden and the window opens
  // empty.
  LeggiImmagine(nomeFile, immagine_, dati);
  Image1->setPixmap(immagine_.isNull() ? QPixmap() : QPixmap::fromImage(immagine_));
  Image1->setVisible(!immagine_.isNull());
  Adatta();
}

void TFormCatImg::Adatta() {
  if (immagine_.isNull()) return;
  // CatalogoAdattaOk chooses between fitting to the window, enlarging small pictures too, and the
  // natural size.
  const QSize misura =
      CatalogoAdattaOk ? MisuraAdattata(immagine_.size(), size(), true) : immagine_.size();
  Image1->resize(misura);
  // The offset turns negative for a picture larger than the window: 1000 pixels in a width of 640
  // start at -180, so the middle part is visible.
  Image1->move((width() - misura.width()) / 2, (height() - misura.height()) / 2);
  // The picture may cover the button, which has to stay within reach.
  SpeedButton1->raise();
}

void TFormCatImg::InvertiAdattamento() {
  // The flag is global, so the choice also holds for the next viewer opened.
  CatalogoAdattaOk = !CatalogoAdattaOk;
  Adatta();
}

void TFormCatImg::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  Adatta();
}

void TFormCatImg::mousePressEvent(QMouseEvent* evento) {
  // Only the left button closes; the right one goes on to the base class and leaves the context
  // menu usable.
  if (evento->button() == Qt::LeftButton) {
    accept();
    return;
  }
  QDialog::mousePressEvent(evento);
}

bool TFormCatImg::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Image1 && evento->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
    accept();
    return true;
  }
  return QDialog::eventFilter(oggetto, evento);
}

void VisualizzaFoto(const QString& nomeFile) {
  if (!ControllaAccesso(3, false, true)) return;
  TFormCatImg finestra;
  // The geometry comes back before the picture is loaded, so that the first fit uses the restored
  // size, and is saved once the viewer has closed.
  RipristinaGeometriaForm(finestra);
  finestra.Carica(nomeFile);
  platform::MostraModale(finestra);
  SalvaGeometriaForm(finestra);
}

bool VisualizzaFotoArticolo(const QString& codice) {
  ELEM* articolo = ServiziScheda().CercaArticoloCodice(codice, 1);
  if (articolo == nullptr || ArchivioArticoli == nullptr) return false;
  // The found article stays the current element of the archive after the call. The result tells
  // that the article was found, not that the viewer was opened, as VisualizzaFoto may refuse
  // access.
  ArchivioArticoli->PElemtr = articolo;
  VisualizzaFoto(NomeFileFoto(ArchivioArticoli, articolo, false));
  return true;
}

// --- The search window's commands.

namespace {

const QString FiltroFoto = QStringLiteral(
    "All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Tutti i File (*.*)");

}  // namespace

bool InserisciFotoElemento(const RecArchivio* archivio, const ELEM* elemento, TFrameVsFt& panel,
                           QString& cartellaUltima) {
  if (archivio == nullptr || elemento == nullptr) return false;
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Inserisci Foto"),
      cartellaUltima.isEmpty() ? CartellaArchivi() : cartellaUltima, FiltroFoto);
  if (file.isEmpty()) return false;
  // The folder is remembered before the file is checked, so the next choice starts there even if
  // this file was not a picture.
  cartellaUltima = QFileInfo(file).absolutePath();
  // The chosen file replaces the photo on the panel; if it is not a picture, the panel is left
  // empty.
  if (!panel.LeggiFotoDaFile(file)) {
    MostraErrore(QStringLiteral("Il file ") + QFileInfo(file).fileName() +
                 QStringLiteral(" non contiene un'immagine"));
    return false;
  }
  return panel.SalvaFoto(NomeFileFoto(archivio, elemento, false));
}

// Copies the photo files byte by byte into DirScambio, each named after its record's code with
// ".jpg". Records without a code or a photo are skipped, and the result counts the files written.
int EsportaFotoElementi(const RecArchivio* archivio, const std::vector<const ELEM*>& elementi) {
  int copiate = 0;
  for (const ELEM* e : elementi) {
    const QString nome = CodiceElementoPerFile(archivio, e);
    const QString foto = platform::TrovaPercorso(NomeFileFoto(archivio, e, false));
    if (nome.isEmpty() || !QFileInfo(foto).isFile()) continue;
    QByteArray dati;
    QString errore;
    if (platform::LeggiFileIntero(foto, dati) &&
        platform::SalvaFileIntero(PercorsoCompleto(DirScambio, nome + QStringLiteral(".jpg")), dati,
                                  &errore))
      ++copiate;
    platform::LeggiRisultatoIO();
  }
  return copiate;
}

int ImportaFotoElementi(const RecArchivio* archivio, const std::vector<const ELEM*>& elementi,
                        const QString& cartella, const QString& estensione, TFrameVsFt& panel) {
  // The log starts anew at each import and gets one numbered line for each photo saved.
  const QString log = PercorsoFileTmp(QStringLiteral("Log_ImpFoto.tmp"));
  CancellaFileSeEsiste(log);
  const int righe = int(elementi.size());
  const bool attesa = righe > 10;
  if (attesa) ApriMessaggio(QStringLiteral("Importo i dati"), true);
  // Limits the progress updates to about 200 on long lists: 1000 records update every 5, while
  // fewer than 400 update at each one.
  const int passo = std::max(1, righe / 200);
  int importate = 0;
  for (int i = 0; i < righe; ++i) {
    const ELEM* e = elementi[std::size_t(i)];
    if (attesa && i % passo == 0) AggiornaMessaggio(QStringLiteral("Importo i dati"), i, righe);
    const QString nome = CodiceElementoPerFile(archivio, e);
    if (nome.isEmpty()) continue;
    // The extension is expected without its dot, which is added here.
    const QString file = PercorsoCompleto(cartella, nome + QLatin1Char('.') + estensione);
    if (!platform::EsisteFile(file)) continue;
    // The panel serves as the work area, so it shows each photo in turn and ends with the last
    // file tried, or empty if that one was not a picture. Failed files are not counted.
    if (!panel.LeggiFotoDaFile(file) || !panel.SalvaFoto(NomeFileFoto(archivio, e, false)))
      continue;
    ++importate;
    platform::AccodaAFile(
        log, platform::AWindows1252(QStringLiteral("-> ") + QString::number(importate) +
                                    QStringLiteral("   - ") + nome + QStringLiteral("\r\n")));
    platform::LeggiRisultatoIO();
  }
  if (attesa) ChiudiMessaggio();
  return importate;
}

}  // namespace qo
