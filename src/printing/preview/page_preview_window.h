#pragma once

// The page preview window (TFormAntpSt): one drawn page in a scroll box, the layout
// coordinates of a clicked point, and the picture's menu (modify the layout, point, copy,
// save, print).

#include "printing/preview/page_preview.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;

namespace qo {

// Draws page n (from 1) of a print for the preview.
using SorgentePagineAnteprima = std::function<QImage(int pagina)>;

class TFormAntpSt : public QDialog {
  Q_OBJECT

 public:
  TFormAntpSt(const QImage& pagina, const GeometriaAnteprima& geometria,
              QWidget* parent = nullptr);

  QScrollArea* ScrollBox1;
  QLabel* Image1;
  QMenu* PopupMenu1;
  QAction* ModificaModulo1;
  QAction* CoordinatePunto1;
  QAction* CopiaInAppunti1;
  QAction* SalvaMonocromatica1;
  QAction* SalvaColori8Bit1;
  QAction* SalvaColori16Bit1;
  QAction* SalvaColori32Bit1;
  QAction* Stampa1;

  const QImage& Pagina() const { return pagina_; }

  // The pages of a print of several: Page Down and Page Up show the next and previous page,
  // drawn by the source when asked.
  void ImpostaSorgentePagine(SorgentePagineAnteprima sorgente, int totale);
  void MostraPagina(int n);
  int PaginaCorrente() const { return paginaCorrente_; }

 public slots:
  // The button released on the picture at pixel (x, y) of the page.
  void Image1MouseUp(int x, int y);
  void Image1DblClick();
  void ModificaModulo1Click();
  void CoordinatePunto1Click();
  void CopiaInAppunti1Click();
  void Stampa1Click();
  void FormShow();
  void FormClose();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void done(int risultato) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  QImage pagina_;
  GeometriaAnteprima geometria_;
  bool geometriaLetta_ = false;
  SorgentePagineAnteprima sorgente_;
  int totalePagine_ = 1;
  int paginaCorrente_ = 1;
};

// Shows the page modally (nothing when the page is empty).
// mostraModifica shows "Modifica Modulo"; an empty caption gives "Anteprima di Stampa";
// the caption prefix goes in front. Clears RichiestaModificaModulo first; the caller reads it,
// with PuntoAnteprimaX/Y, after the window closes.
void MostraAnteprimaStampa(const QImage& pagina, bool mostraModifica, const QString& caption,
                           int margine, double spazioIniziale, double spazioSinistro,
                           double scalaY, double scalaX);
// The same for a print of totale pages, page 1 first, the others drawn by the source when the
// person turns to them.
void MostraAnteprimaPagine(const SorgentePagineAnteprima& sorgente, int totale,
                           bool mostraModifica, const QString& caption, int margine,
                           double spazioIniziale, double spazioSinistro, double scalaY,
                           double scalaX);

}  // namespace qo
