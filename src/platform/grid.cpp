/*
 * Shows and edits a table of texts whose first rows and columns can be fixed as titles drawn by
 * the headers. ModelloGriglia holds the texts, written or fetched on demand from a source, and
 * numbers cells with the titles included, while Qt sees only the body; RigaVista, RigaDaVista and
 * their column twins convert between the two. Griglia decides colours in AspettoDi, which both the
 * delegate and the model ask. Changes reach the view through Cambiata, or in one go when
 * SospendiAggiornamenti and RiprendiAggiornamenti enclose them. Free functions at the end serve
 * grids with one title row.
 */
#include "platform/grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>

namespace qo::platform {

namespace {

// Null, not just empty: a null text marks a cell that was never written.
const QString& Vuoto() {
  static const QString vuoto;
  return vuoto;
}

bool TastoDiMovimento(int tasto) {
  return tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab || tasto == Qt::Key_Return ||
         tasto == Qt::Key_Enter;
}

// A pasted cell: characters below the blank removed.
QString PulisciIncollato(const QString& testo) {
  QString r;
  r.reserve(testo.size());
  for (QChar c : testo)
    if (c.unicode() >= 32) r += c;
  return r;
}

}  // namespace

// --- The model.

ModelloGriglia::ModelloGriglia(QObject* genitore) : QAbstractTableModel(genitore) {}

// Qt must be told of new or removed rows before and after the change, and only of those in the
// body. With 1 fixed row, going from 5 to 8 rows announces body rows 4 to 6. When the body keeps
// its size there is nothing to announce, and the titles are sent again instead.
void ModelloGriglia::ImpostaRighe(int righe) {
  righe = std::max(righe, 0);
  if (righe == righe_) return;
  const int vistePrima = std::max(RigaVista(righe_), 0);
  const int visteDopo = std::max(RigaVista(righe), 0);
  if (visteDopo > vistePrima) beginInsertRows(QModelIndex(), vistePrima, visteDopo - 1);
  if (visteDopo < vistePrima) beginRemoveRows(QModelIndex(), visteDopo, vistePrima - 1);
  righe_ = righe;
  celle_.resize(std::size_t(righe_));
  if (visteDopo > vistePrima) endInsertRows();
  if (visteDopo < vistePrima) endRemoveRows();
  if (visteDopo == vistePrima && righeFisse_ > 0)
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ModelloGriglia::ImpostaColonne(int colonne) {
  colonne = std::max(colonne, 0);
  if (colonne == colonne_) return;
  beginResetModel();
  // Only longer rows are cut; a shorter one stays short, and the columns past its end read as
  // never written.
  for (RigaCelle& r : celle_)
    if (int(r.celle.size()) > colonne) r.celle.resize(std::size_t(colonne));
  colonne_ = colonne;
  fatte_.clear();
  endResetModel();
}

void ModelloGriglia::ImpostaFisse(int righe, int colonne) {
  beginResetModel();
  righeFisse_ = std::max(righe, 0);
  colonneFisse_ = std::max(colonne, 0);
  endResetModel();
}

namespace {

// Texts made by a source kept at most (then all are made again as asked).
constexpr std::size_t MassimoFatte = 20000;

// A written empty text: not null, so that it is told apart from a cell never written.
const QString& VuotoScritto() {
  static const QString vuoto = QStringLiteral("");
  return vuoto;
}

// Row in the upper half, column in the lower, so no two cells share a key: source row 2, column 3
// gives 2 * 4294967296 + 3 = 8589934595.
quint64 ChiaveFatta(int colonna, int rigaFonte) {
  return (quint64(quint32(rigaFonte)) << 32) | quint32(colonna);
}

}  // namespace

// Asks the source once and answers from fatte_ after that, so a source whose data changed can go
// on showing the old text until RinnovaFonte. Empty answers are not kept and are asked for at each
// reading.
QString ModelloGriglia::DaFonte(int colonna, int rigaFonte) const {
  const quint64 chiave = ChiaveFatta(colonna, rigaFonte);
  const auto i = fatte_.find(chiave);
  if (i != fatte_.end()) return i->second;
  QString testo = fonte_(colonna, rigaFonte);
  if (testo.isEmpty()) return testo;  // nothing worth keeping
  if (fatte_.size() >= MassimoFatte) fatte_.clear();
  fatte_.emplace(chiave, testo);
  return testo;
}

// The written text wins; the source is asked only for a null cell, in a row tied to the source,
// from column fonteColonna_ on. Outside the grid the answer is empty, not an error.
QString ModelloGriglia::Cella(int colonna, int riga) const {
  if (colonna < 0 || riga < 0 || colonna >= colonne_ || riga >= righe_) return Vuoto();
  const RigaCelle& r = celle_[std::size_t(riga)];
  const bool scritta =
      colonna < int(r.celle.size()) && !r.celle[std::size_t(colonna)].isNull();
  if (scritta || r.fonte < 0 || colonna < fonteColonna_)
    return colonna < int(r.celle.size()) ? r.celle[std::size_t(colonna)] : Vuoto();
  return DaFonte(colonna, r.fonte);
}

// Writing the text already shown changes nothing and sends no signal, and so a cell that reads
// from the source stays tied to it.
void ModelloGriglia::ImpostaCella(int colonna, int riga, const QString& testo) {
  if (colonna < 0 || riga < 0 || colonna >= colonne_ || riga >= righe_) return;
  RigaCelle& r = celle_[std::size_t(riga)];
  const bool daFonte = r.fonte >= 0 && colonna >= fonteColonna_;
  if (daFonte ? Cella(colonna, riga) == testo
              : (colonna < int(r.celle.size()) ? r.celle[std::size_t(colonna)] : Vuoto()) == testo)
    return;
  if (colonna >= int(r.celle.size())) r.celle.resize(std::size_t(colonna) + 1);
  // Clearing a sourced cell must store a non-null empty text; with null the source's text would
  // show again.
  r.celle[std::size_t(colonna)] = daFonte && testo.isNull() ? VuotoScritto() : testo;
  Cambiata(colonna, riga);
}

// Texts missing at the end of celle clear their cells, since value gives a null string past the
// list. The view is told at the end, not cell by cell.
void ModelloGriglia::ImpostaRiga(int riga, const QStringList& celle, int primaColonna) {
  if (riga < 0 || riga >= righe_) return;
  SospendiAggiornamenti();
  for (int c = std::max(primaColonna, 0); c < colonne_; ++c)
    ImpostaCella(c, riga, celle.value(c - primaColonna));
  RiprendiAggiornamenti();
}

// Writes into columns da to a - 1 what the source shows there, so the row can lose or change its
// source without these cells changing. Cells already written are left alone.
void ModelloGriglia::FissaDaFonte(int riga, int da, int a) {
  RigaCelle& r = celle_[std::size_t(riga)];
  if (r.fonte < 0) return;
  da = std::max(da, fonteColonna_);
  a = std::min(a, colonne_);
  if (da >= a) return;
  if (int(r.celle.size()) < a) r.celle.resize(std::size_t(a));
  for (int c = da; c < a; ++c)
    if (r.celle[std::size_t(c)].isNull()) {
      const QString testo = DaFonte(c, r.fonte);
      r.celle[std::size_t(c)] = testo.isNull() ? VuotoScritto() : testo;
    }
}

void ModelloGriglia::Svuota(int primaRiga, int primaColonna) {
  SospendiAggiornamenti();
  // Set by hand because no call to Cambiata marks the change; without it, pending title changes
  // alone would keep the body from being redrawn.
  sospesiDati_ = true;
  const int da = std::max(primaColonna, 0);
  for (int r = std::max(primaRiga, 0); r < righe_; ++r) {
    RigaCelle& riga = celle_[std::size_t(r)];
    // The columns to the left stay as they read.
    FissaDaFonte(r, 0, da);
    riga.fonte = -1;
    if (int(riga.celle.size()) > da) riga.celle.resize(std::size_t(da));
  }
  RiprendiAggiornamenti();
}

// Exchanges texts and sources of two rows from primaColonna on. Columns to its left stay with
// their row, so their sourced texts are fixed first, before the sources change hands.
void ModelloGriglia::ScambiaRighe(int a, int b, int primaColonna) {
  if (a == b || a < 0 || b < 0 || a >= righe_ || b >= righe_) return;
  const int da = std::max(primaColonna, 0);
  FissaDaFonte(a, 0, da);
  FissaDaFonte(b, 0, da);
  RigaCelle& ra = celle_[std::size_t(a)];
  RigaCelle& rb = celle_[std::size_t(b)];
  std::swap(ra.fonte, rb.fonte);
  const std::size_t larghe = std::max(ra.celle.size(), rb.celle.size());
  ra.celle.resize(larghe);
  rb.celle.resize(larghe);
  for (int c = da; c < int(ra.celle.size()); ++c)
    std::swap(ra.celle[std::size_t(c)], rb.celle[std::size_t(c)]);
  for (int c = da; c < colonne_; ++c) {
    Cambiata(c, a);
    Cambiata(c, b);
  }
}

// ordine[i] is the old place, counted from primaRiga, of the row that goes to place i. With
// primaRiga 1 and ordine {2, 0, 1}, row 1 gets old row 3, row 2 old row 1 and row 3 old row 2.
// Each place from 0 to n - 1 must appear exactly once, because texts are moved, not copied.
void ModelloGriglia::RiordinaRighe(int primaRiga, const std::vector<int>& ordine,
                                   int primaColonna) {
  const int n = int(ordine.size());
  if (primaRiga < 0 || primaRiga + n > righe_ || n == 0) return;
  const int da = std::max(primaColonna, 0);
  if (colonne_ - da <= 0) return;
  // The whole block is lifted out first, since writing in place would overwrite rows still to be
  // moved.
  std::vector<RigaCelle> copia(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    FissaDaFonte(primaRiga + i, 0, da);
    RigaCelle& origine = celle_[std::size_t(primaRiga + i)];
    RigaCelle& c = copia[std::size_t(i)];
    c.fonte = origine.fonte;
    if (int(origine.celle.size()) > da) {
      c.celle.assign(std::make_move_iterator(origine.celle.begin() + da),
                     std::make_move_iterator(origine.celle.end()));
      origine.celle.resize(std::size_t(da));
    }
  }
  for (int i = 0; i < n; ++i) {
    RigaCelle& destinazione = celle_[std::size_t(primaRiga + i)];
    RigaCelle& c = copia[std::size_t(ordine[std::size_t(i)])];
    destinazione.fonte = c.fonte;
    if (!c.celle.empty()) {
      // Padding to da first makes the moved texts land in their own columns when the row was
      // shorter.
      destinazione.celle.resize(std::size_t(da));
      destinazione.celle.insert(destinazione.celle.end(), std::make_move_iterator(c.celle.begin()),
                                std::make_move_iterator(c.celle.end()));
    }
  }
  SospendiAggiornamenti();
  sospesiDati_ = true;
  RiprendiAggiornamenti();
}

// Ties rows primaRiga to ultimaRiga to the source, counting source rows from 0: with primaRiga 1,
// grid row 5 reads source row 4. One source serves the whole grid, so every earlier tie is cut
// first. An empty fonte just removes the source.
void ModelloGriglia::ImpostaFonte(int primaRiga, int ultimaRiga, int primaColonna,
                                  FonteCelle fonte) {
  SospendiAggiornamenti();
  sospesiDati_ = true;
  for (RigaCelle& r : celle_) r.fonte = -1;
  fatte_.clear();
  fonte_ = std::move(fonte);
  fonteColonna_ = std::max(primaColonna, 0);
  if (fonte_) {
    for (int r = std::max(primaRiga, 0); r <= ultimaRiga && r < righe_; ++r) {
      RigaCelle& riga = celle_[std::size_t(r)];
      if (int(riga.celle.size()) > fonteColonna_) riga.celle.resize(std::size_t(fonteColonna_));
      riga.fonte = r - primaRiga;
    }
  }
  RiprendiAggiornamenti();
}

void ModelloGriglia::RinnovaFonte() {
  fatte_.clear();
  SospendiAggiornamenti();
  sospesiDati_ = true;
  RiprendiAggiornamenti();
}

// Gives -1 for a row outside the grid or without a source. ScambiaRighe and RiordinaRighe carry
// the number along with the row, so it still names the right source row after sorting.
int ModelloGriglia::RigaFonte(int riga) const {
  return riga >= 0 && riga < righe_ ? celle_[std::size_t(riga)].fonte : -1;
}

// Calls nest: only the RiprendiAggiornamenti that brings the count back to 0 sends the signals.
void ModelloGriglia::SospendiAggiornamenti() {
  ++sospensioni_;
}

void ModelloGriglia::RiprendiAggiornamenti() {
  if (sospensioni_ > 0 && --sospensioni_ > 0) return;
  // Only titles shown as headers changed: the body's cells are as they were. A bulk change that
  // changed nothing known still sends the whole grid (it asks for a refresh).
  const bool soloIntestazioni = sospeseIntestazioni_ && !sospesiDati_;
  sospesiDati_ = false;
  sospeseIntestazioni_ = false;
  if (!soloIntestazioni && rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

// A negative view number means a title cell, which has no model index and is announced through its
// header. While suspended, this only notes what kind of cell changed, and CellaCambiata is not
// sent for that change, then or later.
void ModelloGriglia::Cambiata(int colonna, int riga) {
  const int r = RigaVista(riga);
  const int c = ColonnaVista(colonna);
  if (sospensioni_ > 0) {
    if (r >= 0 && c >= 0)
      sospesiDati_ = true;
    else
      sospeseIntestazioni_ = true;
    return;
  }
  if (r < 0 && c >= 0) {
    emit headerDataChanged(Qt::Horizontal, c, c);
  } else if (c < 0 && r >= 0) {
    emit headerDataChanged(Qt::Vertical, r, r);
  } else if (r >= 0 && c >= 0) {
    const QModelIndex i = index(r, c);
    emit dataChanged(i, i);
  }
  emit CellaCambiata(riga, colonna);
}

int ModelloGriglia::rowCount(const QModelIndex& genitore) const {
  return genitore.isValid() ? 0 : std::max(RigaVista(righe_), 0);
}

int ModelloGriglia::columnCount(const QModelIndex& genitore) const {
  return genitore.isValid() ? 0 : std::max(ColonnaVista(colonne_), 0);
}

// Text is answered before Aspetto is called, so plain text requests do not pay for working out
// colours.
QVariant ModelloGriglia::Ruolo(int colonna, int riga, int ruolo) const {
  switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Cella(colonna, riga);
    default:
      break;
  }
  if (!Aspetto) return QVariant();
  const AspettoCella a = Aspetto(colonna, riga);
  switch (ruolo) {
    case Qt::BackgroundRole:
      return a.sfondo.isValid() ? QVariant(a.sfondo) : QVariant();
    case Qt::ForegroundRole:
      return a.testo.isValid() ? QVariant(a.testo) : QVariant();
    case Qt::TextAlignmentRole:
      return QVariant(int(a.allineamento | Qt::AlignVCenter));
    case Qt::FontRole:
      if (a.neretto) {
        QFont f;
        f.setBold(true);
        return f;
      }
      return QVariant();
    default:
      return QVariant();
  }
}

QVariant ModelloGriglia::data(const QModelIndex& indice, int ruolo) const {
  if (!indice.isValid()) return QVariant();
  return Ruolo(ColonnaDaVista(indice.column()), RigaDaVista(indice.row()), ruolo);
}

bool ModelloGriglia::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
  if (!indice.isValid() || ruolo != Qt::EditRole) return false;
  ImpostaCella(ColonnaDaVista(indice.column()), RigaDaVista(indice.row()), valore.toString());
  return true;
}

Qt::ItemFlags ModelloGriglia::flags(const QModelIndex& indice) const {
  if (!indice.isValid()) return Qt::NoItemFlags;
  const int riga = RigaDaVista(indice.row());
  const int colonna = ColonnaDaVista(indice.column());
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (riga >= righeFisse_ && colonna >= colonneFisse_) f |= Qt::ItemIsEditable;
  return f;
}

// Titles come from row 0 and column 0 only, even if more rows or columns are fixed.
QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  if (orientamento == Qt::Horizontal) {
    if (righeFisse_ == 0) return QVariant();
    return Ruolo(ColonnaDaVista(sezione), 0, ruolo);
  }
  if (colonneFisse_ == 0) return QVariant();
  return Ruolo(0, RigaDaVista(sezione), ruolo);
}

// --- The delegate.

DelegatoGriglia::DelegatoGriglia(Griglia* griglia)
    : QStyledItemDelegate(griglia), griglia_(griglia) {}

// Draws the cell entirely by itself, without the base class, so selection and current row show
// only through the colours AspettoDi gives.
void DelegatoGriglia::paint(QPainter* pittore, const QStyleOptionViewItem& opzioni,
                            const QModelIndex& indice) const {
  const ModelloGriglia& m = griglia_->Modello();
  const int colonna = m.ColonnaDaVista(indice.column());
  const int riga = m.RigaDaVista(indice.row());
  const AspettoCella a = griglia_->AspettoDi(colonna, riga);
  const QRect r = opzioni.rect;
  pittore->save();
  pittore->fillRect(r, a.sfondo);
  QFont font = opzioni.font;
  font.setBold(a.neretto);
  pittore->setFont(font);
  pittore->setPen(a.testo);
  const QString& testo = a.sostituisciTesto ? a.testoMostrato : m.Cella(colonna, riga);
  if (!testo.isEmpty()) {
    const QFontMetrics metrica(font);
    const int larghezza = metrica.horizontalAdvance(testo);
    const AspettoGriglia& g = griglia_->Aspetto();
    // Text that does not fit starts at the left whatever its alignment, so its beginning stays
    // readable. In a cell 100 wide starting at 0, a text of 40 centres at 30, and right-aligned
    // with margineDestro 0 it starts at 99 - 3 - 40 = 56.
    int x = r.left() + g.margineSinistro + 2;
    if (larghezza < r.width()) {
      if (a.allineamento & Qt::AlignHCenter)
        x = r.left() + (r.width() - larghezza) / 2;
      else if (a.allineamento & Qt::AlignRight)
        x = r.right() - g.margineDestro - 3 - larghezza;
    }
    // drawText wants the baseline: a row 20 high with a font 14 high and an ascent of 11 puts it 3
    // + 11 = 14 below the top.
    const int y = r.top() + std::max((r.height() - metrica.height()) / 2, 0) + metrica.ascent();
    pittore->setClipRect(r);
    pittore->drawText(x, y, testo);
  }
  pittore->restore();
}

QWidget* DelegatoGriglia::createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                                       const QModelIndex& indice) const {
  auto* editor = new QLineEdit(genitore);
  editor->setFrame(false);
  editor->setObjectName(QStringLiteral("EditorCella"));
  return editor;
}

// The text is committed and the editor closed before the move, while the edited cell is still
// current. Stopping the event here keeps the base class from acting on Tab and Enter itself.
bool DelegatoGriglia::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (TastoDiMovimento(tasto->key())) {
      auto* editor = qobject_cast<QWidget*>(oggetto);
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      griglia_->TastoMovimento(tasto->key(), tasto->modifiers());
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(oggetto, evento);
}

// --- The view.

Griglia::Griglia(QWidget* genitore, const char* nome, int colonne, int righe, int righeFisse,
                 int colonneFisse)
    : QTableView(genitore), modello_(new ModelloGriglia(this)) {
  setObjectName(QLatin1String(nome));
  modello_->ImpostaFisse(righeFisse, colonneFisse);
  modello_->ImpostaColonne(colonne);
  modello_->ImpostaRighe(righe);
  modello_->Aspetto = [this](int c, int r) { return AspettoDi(c, r); };
  setModel(modello_);
  setItemDelegate(new DelegatoGriglia(this));
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setWordWrap(false);
  for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setHighlightSections(false);
    h->setMinimumSectionSize(1);
  }
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setDefaultSectionSize(64);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ImpostaAltezzaRighe(fontMetrics().height() + 6);
  verticalHeader()->setFixedWidth(64);
  ImpostaModifica(false);
  AggiornaIntestazioni();

  connect(modello_, &ModelloGriglia::CellaCambiata, this, &Griglia::cellChanged);
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    emit cellClicked(modello_->RigaDaVista(i.row()), modello_->ColonnaDaVista(i.column()));
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    emit cellDoubleClicked(modello_->RigaDaVista(i.row()), modello_->ColonnaDaVista(i.column()));
  });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int s) { emit cellClicked(0, modello_->ColonnaDaVista(s)); });
  connect(verticalHeader(), &QHeaderView::sectionClicked, this,
          [this](int s) { emit cellClicked(modello_->RigaDaVista(s), 0); });
  // The corner above the row titles shows cell (0, 0).
  if (auto* angolo = findChild<QAbstractButton*>()) angolo->installEventFilter(this);
}

void Griglia::setColumnCount(int colonne) {
  modello_->ImpostaColonne(colonne);
  AggiornaIntestazioni();
}

void Griglia::ImpostaFisse(int righe, int colonne) {
  modello_->ImpostaFisse(righe, colonne);
  AggiornaIntestazioni();
}

void Griglia::AggiornaIntestazioni() {
  horizontalHeader()->setVisible(modello_->RigheFisse() > 0);
  verticalHeader()->setVisible(modello_->ColonneFisse() > 0);
  horizontalHeader()->setFixedHeight(AltezzaRighe());
}

// Invalid for title cells and for numbers outside the grid, since the model has no index there;
// setCurrentCell and ImpostaSelezione rely on this.
QModelIndex Griglia::Indice(int riga, int colonna) const {
  return modello_->index(modello_->RigaVista(riga), modello_->ColonnaVista(colonna));
}

int Griglia::currentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? modello_->RigaDaVista(i.row()) : -1;
}

int Griglia::currentColumn() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? modello_->ColonnaDaVista(i.column()) : -1;
}

// Does nothing for a title cell. In row mode the whole row is selected along with the current
// cell.
void Griglia::setCurrentCell(int riga, int colonna) {
  const QModelIndex i = Indice(riga, colonna);
  if (!i.isValid()) return;
  const auto comando = SelezioneRiga()
                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::ClearAndSelect;
  selectionModel()->setCurrentIndex(i, comando);
}

// Gives the rectangle around all selected cells, in numbers that include the titles. With nothing
// selected it is the current cell, and -1 on every side when there is none.
Griglia::Selezione Griglia::SelezioneCorrente() const {
  Selezione s;
  const QModelIndexList scelti = selectionModel()->selectedIndexes();
  if (scelti.isEmpty()) {
    s.sinistra = s.destra = currentColumn();
    s.alto = s.basso = currentRow();
    return s;
  }
  s.alto = s.sinistra = std::numeric_limits<int>::max();
  s.basso = s.destra = -1;
  for (const QModelIndex& i : scelti) {
    s.alto = std::min(s.alto, modello_->RigaDaVista(i.row()));
    s.basso = std::max(s.basso, modello_->RigaDaVista(i.row()));
    s.sinistra = std::min(s.sinistra, modello_->ColonnaDaVista(i.column()));
    s.destra = std::max(s.destra, modello_->ColonnaDaVista(i.column()));
  }
  return s;
}

void Griglia::ImpostaSelezione(int alto, int sinistra, int basso, int destra) {
  const QModelIndex a = Indice(alto, sinistra);
  const QModelIndex b = Indice(basso, destra);
  if (!a.isValid() || !b.isValid()) return;
  // NoUpdate moves the current cell without touching the selection, which the next call then
  // replaces with the whole rectangle.
  selectionModel()->setCurrentIndex(a, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

// With fixed columns, column 0 is drawn by the vertical header, so its width is the header's; the
// setter below makes the same split.
int Griglia::LarghezzaColonna(int colonna) const {
  if (colonna == 0 && ColonneFisse() > 0) return verticalHeader()->width();
  return columnWidth(modello_->ColonnaVista(colonna));
}

void Griglia::ImpostaLarghezzaColonna(int colonna, int larghezza) {
  if (colonna == 0 && ColonneFisse() > 0) {
    verticalHeader()->setFixedWidth(std::max(larghezza, 1));
    return;
  }
  if (colonna >= 0 && colonna < columnCount())
    setColumnWidth(modello_->ColonnaVista(colonna), std::max(larghezza, 1));
}

int Griglia::AltezzaRighe() const {
  return verticalHeader()->defaultSectionSize();
}

void Griglia::ImpostaAltezzaRighe(int altezza) {
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(std::max(altezza, 1));
  horizontalHeader()->setFixedHeight(std::max(altezza, 1));
}

int Griglia::RigaInAlto() const {
  const int r = rowAt(0);
  return r < 0 ? RigheFisse() : modello_->RigaDaVista(r);
}

// Relies on per-item scrolling, where the scroll bar's value is a row number. The value is held
// within the body, so asking for a title row scrolls to the top.
void Griglia::ImpostaRigaInAlto(int riga) {
  const int r = std::clamp(modello_->RigaVista(riga), 0, std::max(modello_->rowCount() - 1, 0));
  verticalScrollBar()->setValue(r);
}

// A row cut off at the bottom is not counted: 205 pixels with rows of 20 give 10. The result is
// never below 1.
int Griglia::RigheVisibili() const {
  return std::max(viewport()->height() / std::max(AltezzaRighe(), 1), 1);
}

void Griglia::ImpostaModifica(bool attiva) {
  modifica_ = attiva;
  setEditTriggers(attiva ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed
                         : QAbstractItemView::NoEditTriggers);
  // With key navigation on, Tab is handed to keyPressEvent instead of moving the focus to another
  // widget.
  setTabKeyNavigation(attiva);
}

QWidget* Griglia::EditorAperto() const {
  if (state() != QAbstractItemView::EditingState) return nullptr;
  if (QWidget* editor = indexWidget(currentIndex())) return editor;
  QWidget* fuoco = QApplication::focusWidget();
  return fuoco != nullptr && viewport()->isAncestorOf(fuoco) ? fuoco : nullptr;
}

void Griglia::ConcludiModifica() {
  QWidget* editor = EditorAperto();
  if (editor == nullptr) return;
  // Commit before closing: the text is still in the editor, and closing discards it.
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void Griglia::ImpostaSelezioneRiga(bool attiva) {
  setSelectionBehavior(attiva ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void Griglia::ImpostaAllineamento(int colonna, Qt::Alignment allineamento) {
  if (colonna < 0) return;
  // Grows to the column asked for; columns skipped on the way get left alignment.
  if (int(allineamenti_.size()) <= colonna)
    allineamenti_.resize(std::size_t(colonna) + 1, Qt::AlignLeft);
  allineamenti_[std::size_t(colonna)] = allineamento;
  viewport()->update();
}

void Griglia::ImpostaAspetto(const AspettoGriglia& aspetto) {
  aspetto_ = aspetto;
  viewport()->update();
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
}

// Sets the look by priority: titles first, then current or selected cells, then the rest of the
// current row if evidenziaRiga is on. ColoraCella has the last word, for titles too, and runs each
// time a body cell is painted.
AspettoCella Griglia::AspettoDi(int colonna, int riga) const {
  AspettoCella a;
  a.sfondo = palette().color(QPalette::Base);
  a.testo = palette().color(QPalette::Text);
  if (colonna >= 0 && colonna < int(allineamenti_.size()))
    a.allineamento = allineamenti_[std::size_t(colonna)];
  const int rigaCorrente = currentRow();
  a.fissa = riga < RigheFisse() || colonna < ColonneFisse();
  if (!a.fissa) {
    const QModelIndex i = Indice(riga, colonna);
    a.corrente = (rigaCorrente == riga && currentColumn() == colonna) ||
                 (i.isValid() && selectionModel() && selectionModel()->isSelected(i));
    a.rigaCorrente = rigaCorrente == riga;
  }
  if (a.fissa) {
    a.sfondo = aspetto_.coloreFisse;
    a.neretto = aspetto_.fisseNerette;
  } else if (a.corrente) {
    a.sfondo = aspetto_.coloreCorrente;
  } else if (a.rigaCorrente && aspetto_.evidenziaRiga) {
    a.sfondo = aspetto_.coloreRiga;
  }
  if (ColoraCella) ColoraCella(colonna, riga, a);
  return a;
}

// Walks the body like text: with 5 columns of which 1 is fixed, forward from row 2, column 4 goes
// to row 3, column 1, and backward from there returns. At the last cell forward stays put, as does
// backward at the first.
void Griglia::SpostaCella(bool avanti) {
  int riga = currentRow();
  int colonna = currentColumn();
  if (riga < 0 || colonna < 0) return;
  const int primaColonna = ColonneFisse();
  if (avanti) {
    if (colonna + 1 < columnCount()) {
      ++colonna;
    } else if (riga + 1 < rowCount()) {
      ++riga;
      colonna = primaColonna;
    }
  } else {
    if (colonna > primaColonna) {
      --colonna;
    } else if (riga > RigheFisse()) {
      --riga;
      colonna = columnCount() - 1;
    }
  }
  setCurrentCell(riga, colonna);
}

// GestoreTasti comes first and can take the key for itself. False means the key was not used, and
// keyPressEvent then lets the event go on to the window. Shift turns Enter backward too.
bool Griglia::TastoMovimento(int tasto, Qt::KeyboardModifiers modificatori) {
  if (GestoreTasti && GestoreTasti(tasto, modificatori)) return true;
  if (!modifica_) return false;
  const bool indietro = tasto == Qt::Key_Backtab || (modificatori & Qt::ShiftModifier);
  SpostaCella(!indietro);
  return true;
}

QString Griglia::TestoSelezione() const {
  const Selezione s = SelezioneCorrente();
  if (s.alto < 0 || s.sinistra < 0) return QString();
  QStringList righe;
  for (int r = s.alto; r <= s.basso; ++r) {
    QStringList celle;
    for (int c = s.sinistra; c <= s.destra; ++c) celle << Cella(c, r);
    righe << celle.join(QLatin1Char('\t'));
  }
  return righe.join(QLatin1Char('\n'));
}

void Griglia::CopiaSelezione() const {
  QApplication::clipboard()->setText(TestoSelezione());
}

// Pastes from the current cell to the right and down. Rows are added when the text has more lines
// than fit, but columns are not: fields past the last one are dropped.
void Griglia::IncollaTesto(const QString& testo) {
  const int riga0 = currentRow();
  const int colonna0 = currentColumn();
  if (riga0 < 0 || colonna0 < 0 || testo.isEmpty()) return;
  // The two-character line end is tried first, or it would count as two breaks.
  QStringList linee = testo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // A final line break leaves an empty last piece, which would clear a cell below the pasted rows.
  if (linee.size() > 1 && linee.last().isEmpty()) linee.removeLast();
  if (riga0 + linee.size() > rowCount()) setRowCount(riga0 + int(linee.size()));
  for (int i = 0; i < linee.size(); ++i) {
    const QStringList campi = linee[i].split(QLatin1Char('\t'));
    for (int j = 0; j < campi.size() && colonna0 + j < columnCount(); ++j)
      ImpostaCella(colonna0 + j, riga0 + i, PulisciIncollato(campi[j]));
  }
}

void Griglia::keyPressEvent(QKeyEvent* evento) {
  if (evento->matches(QKeySequence::Copy)) {
    CopiaSelezione();
    return;
  }
  if (evento->matches(QKeySequence::Paste)) {
    if (modifica_) IncollaTesto(QApplication::clipboard()->text());
    return;
  }
  if (TastoDiMovimento(evento->key())) {
    // A grid that does not edit leaves Enter and Tab to its window.
    if (!TastoMovimento(evento->key(), evento->modifiers())) evento->ignore();
    return;
  }
  QTableView::keyPressEvent(evento);
}

void Griglia::currentChanged(const QModelIndex& corrente, const QModelIndex& precedente) {
  QTableView::currentChanged(corrente, precedente);
  // The highlight of the current row follows the current cell.
  viewport()->update();
  const auto riga = [this](const QModelIndex& i) {
    return i.isValid() ? modello_->RigaDaVista(i.row()) : -1;
  };
  const auto colonna = [this](const QModelIndex& i) {
    return i.isValid() ? modello_->ColonnaDaVista(i.column()) : -1;
  };
  emit currentCellChanged(riga(corrente), colonna(corrente), riga(precedente), colonna(precedente));
}

// Only painting of the corner is taken over; other events, clicks among them, go on to the button.
// Without both a title row and a title column, the corner keeps its own look.
bool Griglia::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::Paint && qobject_cast<QAbstractButton*>(oggetto) &&
      RigheFisse() > 0 && ColonneFisse() > 0) {
    auto* angolo = static_cast<QWidget*>(oggetto);
    QPainter pittore(angolo);
    const AspettoCella a = AspettoDi(0, 0);
    pittore.fillRect(angolo->rect(), a.sfondo);
    pittore.setPen(palette().color(QPalette::Mid));
    pittore.drawRect(angolo->rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(a.neretto);
    pittore.setFont(f);
    pittore.setPen(a.testo);
    pittore.drawText(angolo->rect().adjusted(aspetto_.margineSinistro + 2, 0, 0, 0),
                     int(Qt::AlignLeft | Qt::AlignVCenter), Cella(0, 0));
    return true;
  }
  return QTableView::eventFilter(oggetto, evento);
}

}  // namespace qo::platform

namespace qo::platform {

namespace {

// Blanks and control characters count as empty; a no-break space, code 160, does not.
bool CellaVuota(const QString& testo) {
  for (QChar c : testo)
    if (c.unicode() > 32) return false;
  return true;
}

}  // namespace

Griglia* CreaGriglia(QWidget* genitore, const char* nome, int colonne, int righe,
                     int colonneFisse) {
  return new Griglia(genitore, nome, colonne, righe, 1, colonneFisse);
}

// Clears down to the last row in every column, and cuts the ties of those rows to the source.
void SvuotaRigheGriglia(Griglia& griglia, int primaRiga) {
  griglia.Modello().Svuota(primaRiga, 0);
}

// An ultimaColonna outside the grid, such as -1, means the last column. A range with no columns
// counts as empty.
bool RigaVuotaGriglia(const Griglia& griglia, int riga, int primaColonna, int ultimaColonna) {
  if (ultimaColonna < 0 || ultimaColonna >= griglia.columnCount())
    ultimaColonna = griglia.columnCount() - 1;
  for (int c = std::max(primaColonna, 0); c <= ultimaColonna; ++c)
    if (!CellaVuota(griglia.Modello().Cella(c, riga))) return false;
  return true;
}

// Searches upward and stops before row 0, the title row, so 0 means no filled row.
int UltimaRigaPiena(const Griglia& griglia, int primaColonna, int ultimaColonna) {
  for (int r = griglia.rowCount() - 1; r >= 1; --r)
    if (!RigaVuotaGriglia(griglia, r, primaColonna, ultimaColonna)) return r;
  return 0;
}

}  // namespace qo::platform
