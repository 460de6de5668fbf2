#pragma once

// "Elenco ricercato" (TFormCatMulti): the selected elements of an archive as a catalogue of
// cells with their photos, paged, printed, and a click that picks one element.

#include "foundation/windows/modal_window.h"
#include "registry/windows/catalogue_layout.h"

#include <QCache>
#include <QImage>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;

namespace qo {

// A cell of the page shown: its left and top and its element.
struct CellaCatalogo {
  int x = 0, y = 0;
  ELEM* elemento = nullptr;
};

class TFormCatMulti;

// The page of cells; painted from the cell table, the part shown only.
class PaginaCatalogo : public QWidget {
  Q_OBJECT

 public:
  explicit PaginaCatalogo(TFormCatMulti* finestra);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  TFormCatMulti* finestra_;
};

class TFormCatMulti : public FinestraModale {
  Q_OBJECT

 public:
  TFormCatMulti(RecArchivio* archivio, int conteggio, QWidget* genitore = nullptr);

  QStackedWidget* PageControl1;
  QWidget* TabSheet_Vis;  // "Visualizza"
  QWidget* TabSheet_Par;  // "Parametri"
  QScrollArea* ScrollBox1;
  PaginaCatalogo* PaintBox1;
  QLabel* FontVis;
  QWidget* Panel1;
  QPushButton* BitBtn_Prec;
  QPushButton* BitBtn_Succ;
  QLabel* Label_Pagina;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Personalizza;

  QLabel* Label_Titolo;
  QGroupBox* GroupBox_Vis;
  QGroupBox* GroupBox_St;
  QSpinBox* SpinEdit_ColVis;
  QSpinBox* SpinEdit_RigheVis;
  QSpinBox* SpinEdit_CarVis;
  QSpinBox* SpinEdit_ColSt;
  QSpinBox* SpinEdit_CarSt;
  std::array<QCheckBox*, DatiCatalogo> CheckBox_Vis{};
  std::array<QCheckBox*, DatiCatalogo> CheckBox_St{};
  QCheckBox* CheckBox_FotoVis;
  QCheckBox* CheckBox_FotoSt;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_LeggiConf;

  RecArchivio* Archivio;
  int Conteggio;
  int PrimoMostrato = 0;
  LayoutCatalogo Layout;
  int DimensioneVis = 8;
  std::vector<CellaCatalogo> Celle;
  bool Scelto = false;

  // The parameters into the controls and back.
  void MostraParametri(const ParametriCatalogo& p);
  ParametriCatalogo LeggiParametri() const;
  // The captions of the data boxes from the archive's field names.
  void ImpostaEtichette();
  // The window as it opens: the parameters shown, the captions, "Stampa" offered or not, the
  // caption prefixed, the page "Visualizza" in front.
  void PreparaApertura(const ParametriCatalogo& p, bool stampa);

  void ImpostaPaginaCatalogo();
  // Lays the page out and fills the cell table; dallInizio scrolls back to its top.
  void MostraPaginaCatalogo(bool dallInizio = true);
  void PosizionaPulsantiPagina();
  void PaginaSuccessivaClick();
  void PaginaPrecedenteClick();
  void PersonalizzaClick();
  void OKClick();
  void LeggiConfigurazioneClick();
  void StampaCatalogo();
  // The element whose image area holds the point picks it; false where there is none.
  bool ClickPagina(const QPoint& punto);

  // The element's photo as the cell shows it, kept while it fits the cache.
  FotoCatalogo FotoCella(const ELEM* elemento);

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  QCache<const ELEM*, FotoCatalogo> foto_;
  int larghezzaFoto_ = 0;
  bool secondaFotoCache_ = false;
};

}  // namespace qo
