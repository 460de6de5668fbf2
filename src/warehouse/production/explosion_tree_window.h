#pragma once

// The bill-of-materials explosion tree ("Albero"): the multi-level explosion of one article's
// bill as a tree, with the quantity of every component per unit of the article, and its print
// as a picture or as indented text.

#include "foundation/windows/modal_window.h"

#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qo {

struct ARTC;
struct ELEM;
struct RecArchivio;
class TFrameVsFt;

// The deepest level shown; nodes below it are cut.
constexpr int LivelliAlbero = 12;

// One node's data: the row (code, description, unit, quantity per unit of the root article,
// article) and the reference taken from the component's formula text.
struct NodoAlbero {
  QString CodArt;
  QString DSCR;
  QString UM3;
  double QTA1 = 0.0;
  ELEM* PArtc3 = nullptr;
  QString Rifer;  // at most 60 characters
  int livello = 1;
};

// The nodes of the explosion of an article, in tree order (each node's children follow it);
// empty without an element. Every loaded bill is freed: the shared component list is empty
// afterwards.
std::vector<NodoAlbero> EsplosioneAlbero(ELEM* elemento);
// Code + " -> " + description, the reference between " <" and ">", and below the root the
// quantity with its unit between "   {Qtà=" and "}".
QString TestoNodoAlbero(const NodoAlbero& nodo);
// The window's height for n nodes: n × 25 plus the panels, within 350 and 90 % of the screen.
int AltezzaAlbero(int nodi, int altrePartiPixel, int altezzaSchermo);

class TFormAlbero : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormAlbero(QWidget* genitore = nullptr);

  QWidget* Panel1;
  QLabel* Label1;
  QTreeWidget* TreeView1;
  QPushButton* BitBtn2;
  QPushButton* Button1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox_SoloTxt;
  QCheckBox* CheckBox_OrSt;
  TFrameVsFt* FrameVsFt1;
  TFrameVsFt* FrameVsFt2;

  // Fills the tree for the element of the archive.
  void CostruisciAlbero(RecArchivio* archivio, ELEM* elemento);

 public slots:
  void BitBtn2Click();
  void CheckBox2Click();
  void CheckBox_SoloTxtClick();
  void TreeView1Click();

 protected:
  void FormShow() override;

 private:
  void AggiungiNodoAlbero(const NodoAlbero& nodo);

  RecArchivio* archivio_ = nullptr;
  ELEM* radice_ = nullptr;
  std::array<QTreeWidgetItem*, LivelliAlbero + 1> ultimoNodo_{};
};

// The tree window of the element; nothing when either is missing.
void VisualizzaAlbero(RecArchivio* archivio, ELEM* elemento);

}  // namespace qo
