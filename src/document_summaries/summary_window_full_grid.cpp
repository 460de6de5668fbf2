// The full grid JvSg2t on the page "Visualizzare": every column of the summary, whatever the
// column list ticks, in the order and with the texts of the list JvSg1v.
//
// The list's grid already holds every column (the unticked ones are hidden), and makes its
// cells on demand from the summary rows. JvSg2t is a second, read-only view whose cells read
// the list's cells: it holds no text of its own, so loading ten thousand rows costs it only
// the row count, and it follows every reload, sort, inversion, hidden row and rewritten row
// through the list model's signals, without each of those places having to know about it.

#include "document_summaries/summary_window.h"
#include "platform/grid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace qo {

namespace {

// Runs an action each time the watched widget is shown (its page brought to front, or the
// window shown again).
class AllaComparsa : public QObject {
 public:
  AllaComparsa(QObject* genitore, std::function<void()> azione)
      : QObject(genitore), azione_(std::move(azione)) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Show) azione_();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

// Rows measured when the full grid's widths are fitted (as for the list).
constexpr int RigheMisurate = 300;
constexpr int LarghezzaMassima = 320;

}  // namespace

platform::Griglia* TFormRiepil::CreaGrigliaCompleta(QWidget* visualizzare) {
  JvSg2t = new platform::Griglia(visualizzare, "JvSg2t", JvSg1v->columnCount(), JvSg1v->rowCount(),
                                 1, 1);
  JvSg2t->ImpostaModifica(false);
  JvSg2t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Its cells look as the list's: alignment by column kind, the colours of the row's
  // document; the current cell is its own.
  JvSg2t->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    if (JvSg1v->ColoraCella) JvSg1v->ColoraCella(colonna, riga, a);
  };
  const platform::ModelloGriglia* lista = &JvSg1v->Modello();
  // The list's size or columns changed (a reload, a hidden row): the full grid takes them.
  connect(lista, &QAbstractItemModel::modelReset, this, [this] { SeguiGrigliaCompleta(); });
  connect(lista, &QAbstractItemModel::layoutChanged, this, [this] { SeguiGrigliaCompleta(); });
  connect(lista, &QAbstractItemModel::rowsInserted, this, [this] { SeguiGrigliaCompleta(); });
  connect(lista, &QAbstractItemModel::rowsRemoved, this, [this] { SeguiGrigliaCompleta(); });
  connect(lista, &QAbstractItemModel::columnsInserted, this, [this] { SeguiGrigliaCompleta(); });
  connect(lista, &QAbstractItemModel::columnsRemoved, this, [this] { SeguiGrigliaCompleta(); });
  // The list's texts changed (a sort, "Inverti", a row rewritten, the running total): the
  // texts the full grid made are made again when next asked for.
  connect(lista, &QAbstractItemModel::dataChanged, this,
          [this] { JvSg2t->Modello().RinnovaFonte(); });
  connect(lista, &QAbstractItemModel::headerDataChanged, this,
          [this] { JvSg2t->Modello().RinnovaFonte(); });
  // A click on the full grid repaints it.
  connect(JvSg2t, &platform::Griglia::cellClicked, this,
          [this](int, int) { JvSg2t->viewport()->update(); });
  // Widths are fitted when the grid shows after a change, not at every reload.
  JvSg2t->installEventFilter(new AllaComparsa(JvSg2t, [this] {
    if (completaDaAdattare_) AdattaGrigliaCompleta();
  }));
  SeguiGrigliaCompleta();
  return JvSg2t;
}

void TFormRiepil::SeguiGrigliaCompleta() {
  if (JvSg2t == nullptr) return;
  const platform::ModelloGriglia& lista = JvSg1v->Modello();
  platform::ModelloGriglia& m = JvSg2t->Modello();
  {
    platform::AggiornamentoGriglia aggiornamento(*JvSg2t);
    m.ImpostaColonne(lista.Colonne());
    m.ImpostaRighe(lista.Righe());
    // Every cell, the header row and the "N." column too, is the list's cell.
    m.ImpostaFonte(0, lista.Righe() - 1, 0, [this](int colonna, int riga) -> QString {
      return JvSg1v->Cella(colonna, riga);
    });
  }
  completaDaAdattare_ = true;
  if (JvSg2t->isVisible()) AdattaGrigliaCompleta();
}

void TFormRiepil::AdattaGrigliaCompleta() {
  completaDaAdattare_ = false;
  const QFontMetrics metrica(JvSg2t->font());
  const int righe = std::min(std::max(static_cast<int>(mostrate_.size()), 0), RigheMisurate);
  for (int c = 0; c < JvSg2t->columnCount(); ++c) {
    int larghezza = metrica.horizontalAdvance(JvSg2t->Cella(c, 0)) + 16;
    for (int r = 1; r <= righe && r < JvSg2t->rowCount(); ++r)
      larghezza = std::max(larghezza, metrica.horizontalAdvance(JvSg2t->Cella(c, r)) + 12);
    JvSg2t->ImpostaLarghezzaColonna(c, std::min(larghezza, LarghezzaMassima));
  }
}

void TFormRiepil::PortaColonnaGrigliaCompleta(int colonna) {
  // Column 0 is the fixed "N." column: no cell of it is ever current.
  if (JvSg2t == nullptr || colonna < 1 || colonna >= JvSg2t->columnCount()) return;
  JvSg2t->setCurrentCell(std::max(JvSg2t->currentRow(), 1), colonna);
}

}  // namespace qo
