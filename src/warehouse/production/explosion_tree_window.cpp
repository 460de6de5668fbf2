/*
 * Turns one article's bill of materials into a flat list of nodes, shows that list as a tree with
 * photos, and prints it. EsplosioneAlbero recurses through the bills and returns parents before
 * their children; AggiungiNodoAlbero relies on that order to find each node's parent. Loading a
 * bill goes through the shared ListaDistinta, so the recursion has to empty it before descending.
 * CostruisciAlbero must run before the window is shown, because it stores the archive and root
 * article that the click handler reads.
 */
#include "warehouse/production/explosion_tree_window.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "foundation/files/chained_records.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/picture_printing.h"
#include "registry/windows/photo_panel.h"
#include "warehouse/article_info.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// The reference of a component: the text after the first "|" of its formula text up to the
// next "|", at most 60 characters.
QString RiferimentoComponente(const QString& formula) {
  const qsizetype barra = formula.indexOf(QLatin1Char('|'));
  if (barra < 0) return QString();
  // Without a second bar the whole remainder is taken: "x|A1|y" and "x|A1" both give "A1".
  return formula.mid(barra + 1).section(QLatin1Char('|'), 0, 0).left(60);
}

// Works depth first: the node is completed, appended, and only then are its components visited. It
// is passed by value because the article and level are filled in here, before the copy goes into
// the list.
void EsplodiNodoAlbero(NodoAlbero nodo, int livello, std::vector<NodoAlbero>& nodi) {
  // The limit also ends the recursion for a bill that contains itself, directly or through a
  // component.
  if (livello > LivelliAlbero) return;
  ARTC riga;
  riga.REC.CodArt = nodo.CodArt;
  riga.REC.nRecDbase = FineCatenaRecord;
  if (nodo.PArtc3 != nullptr) MemorizzaArticolo(&riga, nodo.PArtc3);
  ELEM* articolo = ArticoloDellaRiga(&riga);
  // A code with no article drops this node and everything below it; its siblings are still
  // exploded.
  if (articolo == nullptr) return;
  nodo.PArtc3 = articolo;
  nodo.livello = livello;
  CaricaDistintaArticolo(riga);
  nodi.push_back(nodo);
  // The loaded list is taken over so that the components can load their own bills.
  std::vector<ArtcDbase> componenti;
  // The swap leaves ListaDistinta empty and keeps this level's components in a local vector.
  // Iterating the shared list directly would break as soon as a recursive call loaded another bill
  // into it.
  componenti.swap(ListaDistinta);
  for (const ArtcDbase& c : componenti) {
    NodoAlbero figlio;
    figlio.CodArt = c.Rec.CodArt;
    figlio.UM3 = c.Rec.UM3;
    figlio.DSCR = TestoCampoArticolo(CercaArticoloCodice(c.Rec.CodArt, 1), 3);
    figlio.Rifer = RiferimentoComponente(c.Rec.Formula3);
    figlio.PArtc3 = c.PArtc;
    // The parent's quantity is already per unit of the root, so multiplying down the levels keeps
    // that meaning. With a waste factor of 1, a component used 2 times that itself needs 3 of
    // another gives 1 * 2 = 2, then 2 * 3 = 6.
    figlio.QTA1 = FattorePercSemplice(c.Rec.Sfrido) * nodo.QTA1 * c.Rec.Qta;
    EsplodiNodoAlbero(figlio, livello + 1, nodi);
  }
}

}  // namespace

std::vector<NodoAlbero> EsplosioneAlbero(ELEM* elemento) {
  std::vector<NodoAlbero> nodi;
  if (elemento == nullptr) return nodi;
  NodoAlbero radice;
  radice.CodArt = TestoCampoArticolo(elemento, 1);
  radice.DSCR = TestoCampoArticolo(elemento, 3);
  // Starting from 1 makes every quantity below read as "per one piece of the root article".
  radice.QTA1 = 1.0;
  radice.PArtc3 = elemento;
  EsplodiNodoAlbero(radice, 1, nodi);
  SvuotaListaDistinta();
  return nodi;
}

// TreeView1Click reads the code back from this text by cutting at " -> ", so the separator and the
// code's place at the start must change in both methods together.
QString TestoNodoAlbero(const NodoAlbero& nodo) {
  QString testo = nodo.CodArt.trimmed() + QStringLiteral(" -> ") + nodo.DSCR.trimmed();
  if (!nodo.Rifer.trimmed().isEmpty()) testo += QStringLiteral(" <") + nodo.Rifer + QLatin1Char('>');
  if (nodo.livello > 1)
    testo += QStringLiteral("   {Qtà=") + FormattaNumero(CodFormatoQuantita, false, nodo.QTA1) +
             QLatin1Char(' ') + nodo.UM3 + QLatin1Char('}');
  return testo;
}

// With 80 pixels of other parts and a screen of 1000, 20 nodes give 580, 3 nodes give 155 raised
// to 350, and 50 nodes give 1330 cut to 900. The minimum is applied last, so it wins even on a
// very low screen.
int AltezzaAlbero(int nodi, int altrePartiPixel, int altezzaSchermo) {
  const int altezza = nodi * 25 + altrePartiPixel;
  return std::max(350, std::min(altezza, altezzaSchermo * 9 / 10));
}

TFormAlbero::TFormAlbero(QWidget* genitore)
    : FinestraModale(genitore, "TFormAlbero", QStringLiteral("Albero")) {
  Panel1 = CreaControllo<QWidget>(this, "Panel1");
  BitBtn2 = CreaControllo<QPushButton>(Panel1, "BitBtn2", QStringLiteral("Stampa"));
  CheckBox_SoloTxt = CreaControllo<QCheckBox>(Panel1, "CheckBox_SoloTxt", QStringLiteral("solo testo"));
  CheckBox_OrSt = CreaControllo<QCheckBox>(Panel1, "CheckBox_OrSt", QStringLiteral("orizzontale"));
  CheckBox2 = CreaControllo<QCheckBox>(Panel1, "CheckBox2", QStringLiteral("Espandi"));
  // Ticked from the start to agree with FormShow, which opens the tree fully expanded.
  CheckBox2->setChecked(true);
  Button1 = CreaControllo<QPushButton>(Panel1, "Button1", QStringLiteral("Chiudi"));
  Panel1->setLayout(platform::LayoutRiga({BitBtn2, CheckBox_SoloTxt, CheckBox_OrSt, CheckBox2,
                                          platform::Elastico{}, Button1}));
  ImpostaPannello(Panel1);
  Label1 = CreaControllo<QLabel>(this, "Label1");
  TreeView1 = CreaControllo<QTreeWidget>(this, "TreeView1");
  TreeView1->setHeaderHidden(true);
  FrameVsFt1 = new TFrameVsFt(this, "FrameVsFt1");
  FrameVsFt2 = new TFrameVsFt(this, "FrameVsFt2");
  // Both photo frames stay hidden until an article with a photo has been read into them.
  FrameVsFt1->hide();
  FrameVsFt2->hide();
  platform::LayoutFinestra(
      this, {Panel1, Label1,
             platform::LayoutRiga({TreeView1, platform::LayoutColonna({FrameVsFt1, FrameVsFt2})})});
  resize(640, 350);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormAlbero::BitBtn2Click);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(CheckBox2, &QCheckBox::clicked, this, &TFormAlbero::CheckBox2Click);
  connect(CheckBox_SoloTxt, &QCheckBox::clicked, this, &TFormAlbero::CheckBox_SoloTxtClick);
  connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormAlbero::TreeView1Click);
}

// ultimoNodo_[l] holds the latest item added at level l, so a node's parent is the latest item one
// level up. For levels 1, 2, 3, 2 the fourth node goes under the first, not under the third. The
// level must not exceed LivelliAlbero, the last index of the array.
void TFormAlbero::AggiungiNodoAlbero(const NodoAlbero& nodo) {
  const int l = nodo.livello;
  QTreeWidgetItem* voce = nullptr;
  if (l <= 1) {
    voce = new QTreeWidgetItem(TreeView1);
  } else {
    QTreeWidgetItem* genitore = ultimoNodo_[static_cast<std::size_t>(l - 1)];
    if (genitore == nullptr) return;
    voce = new QTreeWidgetItem(genitore);
  }
  voce->setText(0, TestoNodoAlbero(nodo));
  ultimoNodo_[static_cast<std::size_t>(l)] = voce;
  // Nodes below the root carry the image of their level.
  if (l > 1) voce->setData(0, Qt::UserRole, l - 1);
}

void TFormAlbero::CostruisciAlbero(RecArchivio* archivio, ELEM* elemento) {
  // Both pointers are only borrowed and must stay valid while the window can still be clicked.
  archivio_ = archivio;
  radice_ = elemento;
  QString caption;
  PrefissoCaption(QStringLiteral("Esplosione distinta base"), caption);
  setWindowTitle(caption);
  TreeView1->clear();
  // clear() has deleted the old items, so the pointers kept per level would dangle if they were
  // not reset here.
  ultimoNodo_.fill(nullptr);
  if (elemento == nullptr) {
    new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("Vuoto")});
    return;
  }
  Label1->setText(TestoCampoArticolo(elemento, 3));
  if (archivio != nullptr && archivio->DAT.GestFotoOk) {
    FrameVsFt1->LeggiFoto(archivio, elemento, true, false);
    FrameVsFt1->setVisible(FrameVsFt1->HaFoto());
  }
  FrameVsFt2->hide();
  const std::vector<NodoAlbero> nodi = EsplosioneAlbero(elemento);
  for (const NodoAlbero& n : nodi) AggiungiNodoAlbero(n);
  // Height assumed when no primary screen is available.
  int schermo = 800;
  if (const QScreen* s = QGuiApplication::primaryScreen()) schermo = s->availableGeometry().height();
  const int parti = Panel1->sizeHint().height() + Label1->sizeHint().height() + 28;
  resize(width(), AltezzaAlbero(static_cast<int>(std::max<std::size_t>(nodi.size(), 1)), parti,
                                schermo));
}

void TFormAlbero::FormShow() {
  TreeView1->expandAll();
}

// As text, the tree is written to a temporary file with a leading tab on each line and opened in
// the viewer; if writing fails, the error is shown and nothing opens. Otherwise the tree is
// printed as a picture.
void TFormAlbero::BitBtn2Click() {
  if (CheckBox_SoloTxt->isChecked()) {
    QStringList righe = {QString(), QString(), windowTitle(), QString(), QString(), QString()};
    righe << RigheAlbero(*TreeView1);
    for (QString& riga : righe) riga.prepend(QLatin1Char('\t'));
    const QString file = PercorsoFileTmp(QStringLiteral("memo.tmp"));
    QString errore;
    if (!platform::SalvaRigheTesto(file, righe, &errore)) {
      MostraErrore(QStringLiteral("Impossibile scrivere ") + file + QStringLiteral(": ") + errore);
      return;
    }
    MostraManuale(windowTitle(), file, true, false, false);
    return;
  }
  StampaAlberoImmagine(*TreeView1, CheckBox_OrSt->isChecked());
}

void TFormAlbero::CheckBox2Click() {
  if (CheckBox2->isChecked())
    TreeView1->expandAll();
  else
    TreeView1->collapseAll();
}

void TFormAlbero::CheckBox_SoloTxtClick() {
  // The orientation is used only for the picture print, so the box disappears while text is chosen
  // but keeps its state.
  CheckBox_OrSt->setVisible(!CheckBox_SoloTxt->isChecked());
}

void TFormAlbero::TreeView1Click() {
  if (archivio_ == nullptr || !archivio_->DAT.GestFotoOk) return;
  const QTreeWidgetItem* voce = TreeView1->currentItem();
  if (voce == nullptr) return;
  const QString codice = voce->text(0).section(QStringLiteral(" -> "), 0, 0).trimmed();
  ELEM* articolo = CercaArticoloCodice(codice, 1);
  // The root's photo belongs to the first frame, so a click on the root, like one on an unknown
  // code, leaves the second frame as it was.
  if (articolo == nullptr || articolo == radice_) return;
  FrameVsFt2->LeggiFoto(archivio_, articolo, true, false);
  FrameVsFt2->setVisible(FrameVsFt2->HaFoto());
}

void VisualizzaAlbero(RecArchivio* archivio, ELEM* elemento) {
  if (archivio == nullptr || elemento == nullptr) return;
  TFormAlbero finestra;
  finestra.CostruisciAlbero(archivio, elemento);
  platform::MostraModale(finestra);
  SvuotaListaDistinta();
}

}  // namespace qo
