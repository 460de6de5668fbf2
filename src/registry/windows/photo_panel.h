#pragma once

// Photos of registry elements: the panel TFrameVsFt that shows one element's photo fitted into
// it (record editor, search window and the windows of other areas), the viewer TFormCatImg
// ("Visualizza Foto") that shows a picture file at its natural size or fitted, and the photo
// commands of the search window (insert, export and import of photos named after the codes).
//
// An element's photos are files named by NomeFileFoto. A picture chosen from a file is kept
// as the file's own bytes, so that a photo is saved in the format it was loaded in; a picture
// pasted from the clipboard is saved as JPEG.

#include "registry/archive/archive_context.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

namespace qo {

class TFrameVsFt : public QWidget {
  Q_OBJECT

 public:
  explicit TFrameVsFt(QWidget* genitore = nullptr, const char* nome = "FrameVsFt1");

  QWidget* Panel_Foto;
  QLabel* Image_Foto;
  QCheckBox* CheckBox_VisFoto;

  // Shows the photo of the element (the second one with seconda), fitted and centred with
  // centra. A file that is not a picture clears the panel.
  void LeggiFoto(const RecArchivio* archivio, const ELEM* elemento, bool centra, bool seconda);
  // Shows a picture file at its natural size; false when the file is missing or not a picture
  // (the panel is then empty).
  bool LeggiFotoDaFile(const QString& nomeFile);
  // Shows a picture that comes from no file (the clipboard).
  void MostraImmagine(const QImage& immagine);
  // Fits the picture into the panel when it is larger, and centres it.
  void CentraFoto();
  // Empties the panel.
  void Svuota();
  bool HaFoto() const { return !immagine_.isNull(); }
  const QImage& Immagine() const { return immagine_; }
  // Writes the picture shown to a file: the bytes of the file it came from, else JPEG. False
  // (the person has been told) when there is no picture or the file could not be written.
  bool SalvaFoto(const QString& nomeFile) const;

 signals:
  void Cliccato();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Mostra();
  QImage immagine_;
  QByteArray datiFile_;  // the picture's file as read (empty for a clipboard picture)
  bool adattata_ = false;
};

class TFormCatImg : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCatImg(QWidget* genitore = nullptr);

  QLabel* Image1;
  QPushButton* SpeedButton1;  // Ingrandisci/Riduci
  QPushButton* SpeedButton2;  // Chiudi (hidden)
  QMenu* PopupMenu1;

  // Loads the file (a file that is not a picture leaves the viewer empty) and fits it.
  void Carica(const QString& nomeFile);
  void Adatta();
  void InvertiAdattamento();
  bool HaFoto() const { return !immagine_.isNull(); }

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  QImage immagine_;
};

// Opens the viewer on a picture file (after the access check of the registries' module).
void VisualizzaFoto(const QString& nomeFile);
// Finds the article with the code, makes it the articles' current element and opens the
// viewer on its first photo; false when no article has the code.
bool VisualizzaFotoArticolo(const QString& codice);

// --- The search window's photo commands, on the element of a row.
// Lets the person choose a picture and saves it as the element's first photo; false when
// nothing was saved.
bool InserisciFotoElemento(const RecArchivio* archivio, const ELEM* elemento, TFrameVsFt& panel,
                           QString& cartellaUltima);
// Copies the first photo of each element that has one to its export name + ".jpg" in the
// exchange folder; the number copied.
int EsportaFotoElementi(const RecArchivio* archivio, const std::vector<const ELEM*>& elementi);
// For each element whose export name + "." + estensione exists in the folder, saves that file
// as its first photo, with a line per photo in "Log_ImpFoto.tmp"; the number imported.
int ImportaFotoElementi(const RecArchivio* archivio, const std::vector<const ELEM*>& elementi,
                        const QString& cartella, const QString& estensione, TFrameVsFt& panel);

}  // namespace qo
