#pragma once

// The drawn signature of a document ("Firma"): a 600 x 150 surface shown on the document's
// signature image, on which the customer signs with the pen or the mouse; "OK" saves it as JPEG.

#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

class QPushButton;

namespace qo {

// The drawing surface: a white picture, drawn with a 3-pixel pen while the button is held.
class SuperficieFirma : public QWidget {
 public:
  explicit SuperficieFirma(QWidget* genitore = nullptr);
  static constexpr int Larghezza = 600;
  static constexpr int Altezza = 150;
  QImage Immagine;
  bool Modificabile = true;
  void Pulisci();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;

 private:
  bool pennaGiu_ = false;
  QPoint ultimo_;
};

class TFormFirma : public QDialog {
 public:
  explicit TFormFirma(QWidget* genitore = nullptr);
  QWidget* Panel_Firma = nullptr;
  SuperficieFirma* Image_Firma = nullptr;
  QPushButton* BitBtn_Ok = nullptr;
  QPushButton* BitBtn_Ripulisci = nullptr;
  QPushButton* BitBtn_Esci = nullptr;
  QString File;
  bool Salvata = false;

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Posiziona();
  void Ok();
};

// The signature window on the file; true when "OK" saved it. A file that is no picture is
// told, and left as it is unless a new signature is saved.
bool FirmaGrafica(const QString& file, bool modificabile);

}  // namespace qo
