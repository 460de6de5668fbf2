// The touch pages of the retail sale window: "Touch-screen", "Tastierino" and "Tastiera" made,
// laid out and kept up to date; the keypad typing into the grid's cells.

#include "retail/sale/sale_touch.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "retail/completion/loyalty_points.h"
#include "retail/sale/sale_commands.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qo {

using platform::CreaControllo;

namespace {

// The group " Emetti il documento ... " on the right of the button panel.
constexpr int LarghezzaGruppoEmetti = 165;
// Object name that the PagineTouch constructor sets and PagineTouchDi looks up; the two must use
// the same text or the touch functions find nothing to update.
const char* const NomeOggettoTouch = "qo_PagineTouchVendita";
// Dynamic property of the window that holds the grid's normal font family while large rows are on;
// ModoRigheGrandi reads it back when they go off.
const char* const PropFamigliaBaseTouch = "qo_famigliaFontBaseTouch";

// The controls of the touch pages, kept by a child object of the window; it also follows the
// window's and pages' resizes and the clicks on the touch labels.
class PagineTouch : public QObject {
 public:
  // As a child of the window the object is deleted with it, so the reference f_ and the captures
  // of it in the key handlers need no cleanup of their own.
  explicit PagineTouch(FinestraVendita& f) : QObject(&f), f_(f) {
    setObjectName(QLatin1String(NomeOggettoTouch));
  }

  // The pointers stay null until the CreaPagina functions fill them, and LayoutTouch then uses
  // them without a check.
  QWidget* Pannello = nullptr;  // the buttons of "Touch-screen"
  QWidget* PannelloEtichette = nullptr;
  QPushButton *Ricerca = nullptr, *Scontrino = nullptr, *Scarica = nullptr, *CancellaRiga = nullptr,
              *Azzera = nullptr, *Reso = nullptr, *Sospendi = nullptr;
  QGroupBox* GruppoEmetti = nullptr;
  QLabel *Totale = nullptr, *Punti = nullptr, *Quantita = nullptr, *Cliente = nullptr;
  QWidget* Tastierino = nullptr;        // the keypad panel
  // Index i holds the digit i + 1, so Alti[4] is "5". LayoutTouch pairs both arrays with the
  // rectangles of the geometry by the same index.
  std::array<QPushButton*, 9> Alti{};   // "1".."9"
  std::array<QPushButton*, 9> Bassi{};  // "0", "000", ",", <-, C, "+", "-", "*", "/"
  QPushButton* Invio = nullptr;
  QPushButton* Maiuscole = nullptr;  // the keyboard's shift

 protected:
  // A resize is passed on (false) after the new layout, so the widget still handles it itself. A
  // mouse release on the total or the customer label opens the customer search and is consumed
  // (true); the button is not looked at, so a right click does the same. Since the labels carry
  // this filter too, their own resizes also lead to LayoutTouch.
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Resize) {
      LayoutTouch(f_);
    } else if (evento->type() == QEvent::MouseButtonRelease &&
               (oggetto == Totale || oggetto == Cliente)) {
      RicercaClienteVendita(f_);
      return true;
    }
    return false;
  }

 private:
  FinestraVendita& f_;
};

// Returns null until CreaPagineTouchVendita has run, which is why the public functions that use it
// test the result. The unchecked cast relies on no other direct child of the window taking the
// same object name.
PagineTouch* PagineTouchDi(FinestraVendita& f) {
  return static_cast<PagineTouch*>(
      f.findChild<QObject*>(QLatin1String(NomeOggettoTouch), Qt::FindDirectChildrenOnly));
}

// Tells whether one of the three touch pages is in front; that decides between large and normal
// rows.
bool PaginaTouchMostrata(const FinestraVendita& f) {
  const QWidget* p = f.PageControl1->currentWidget();
  return p == f.TabSheet_Touch || p == f.TabSheet_Tastierino || p == f.TabSheet_Tastiera;
}

// The logical column (1..25) at a grid column; when two share it, the one written last.
int LogicaColonnaTouch(const FinestraVendita& f, int colonna) {
  // Stays 0 when no logical column lies at this grid column. The loop does not stop at the first
  // match: if columns 3 and 7 both sit at grid column 5, the answer for 5 is 7.
  int k = 0;
  for (int i = 1; i <= ColonneOrdinabiliVendita; ++i)
    if (f.Col(i) == colonna) k = i;
  return k;
}

// Makes a bold key at the given point size. For keys placed by LayoutTouch the size is only a
// start, since it is chosen again from the width of the key.
QPushButton* PulsanteTouch(QWidget* genitore, const char* nome, const QString& testo, int punti) {
  auto* b = CreaControllo<QPushButton>(genitore, nome, testo);
  b->setFocusPolicy(Qt::NoFocus);  // the grid keeps the focus and its cell
  QFont font = b->font();
  font.setPointSize(punti);
  font.setBold(true);
  b->setFont(font);
  return b;
}

QLabel* EtichettaTouch(QWidget* genitore, const char* nome, const QString& testo, int punti) {
  auto* l = CreaControllo<QLabel>(genitore, nome, testo);
  QFont font = l->font();
  font.setPointSize(punti);
  font.setBold(true);
  l->setFont(font);
  return l;
}

// The largest type up to massimo points (at least 7) in which the caption fits the button.
void AdattaFontTouch(QPushButton* b, int massimo) {
  QFont font = b->font();
  // The 12 pixels leave room for the button's border. On a button 90 wide, captions of 90, 84 and
  // 78 pixels at 14, 13 and 12 points give 102, 96 and 90, so 12 is taken. If nothing fits, the
  // font keeps the last size tried, 7, and the caption is cut. The width must already be final, so
  // the geometry has to be set before the call.
  for (int punti = massimo; punti >= 7; --punti) {
    font.setPointSize(punti);
    if (QFontMetrics(font).horizontalAdvance(b->text()) + 12 <= b->width()) break;
  }
  b->setFont(font);
}

// The current cell of a keypad key: the text of an open editor goes into the cell first.
bool CellaTastierino(FinestraVendita& f, int& colonna, int& riga) {
  // The position is written to colonna and riga even when the answer is false, so callers must
  // test the result before using them. Anything below 1 is refused, which also covers a grid
  // without a current cell.
  platform::Griglia& g = *f.Griglia();
  g.ConcludiModifica();
  riga = g.currentRow();
  colonna = g.currentColumn();
  // Column 0 shows the row's number or "New": the keypad never writes it.
  return riga >= 1 && colonna >= 1 && riga < g.rowCount();
}

// A key of the on-screen keyboard, as the physical keyboard would type it: into the open
// editor, else into the grid (which opens the editor on a printable key).
void InviaTastoTastiera(FinestraVendita& f, int tasto, const QString& testo) {
  platform::Griglia& g = *f.Griglia();
  QWidget* destinazione = g.EditorAperto();
  // Without an open editor the grid itself gets the key, and its own key handling decides what
  // happens.
  if (destinazione == nullptr) destinazione = &g;
  // sendEvent delivers at once and does not take ownership, so both events can live on the stack.
  QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
  QCoreApplication::sendEvent(destinazione, &premuto);
  // A printable key may just have opened an editor; asking again sends the release to it, as
  // happens with a real key once the focus has moved.
  if (QWidget* editor = g.EditorAperto()) destinazione = editor;
  QKeyEvent rilasciato(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
  QCoreApplication::sendEvent(destinazione, &rilasciato);
}

// Builds the page in two panels, buttons on the left and labels on the right. The panels and the
// main buttons get no Qt layout here: LayoutTouch gives them their rectangles. Only the four
// document buttons and the labels are arranged by layouts.
void CreaPaginaTouch(FinestraVendita& f, PagineTouch& t) {
  QWidget* pagina = f.TabSheet_Touch;
  // The same sum is the least panel height in LayoutTouch; if one changes, the other must follow,
  // or the second row of keys gets cut off.
  pagina->setMinimumHeight(AltoSecondaRigaTouchVendita + AltezzaTastoTouchVendita + 5);
  t.Pannello = CreaControllo<QWidget>(pagina, "Panel_Touch");
  QWidget* p = t.Pannello;
  t.Ricerca = PulsanteTouch(p, "TouchButton_Ricerca", QStringLiteral("Ricerca"), 14);
  t.Scontrino = PulsanteTouch(p, "TouchButton_Scontrino", QStringLiteral("Scontrino"), 12);
  t.Scontrino->hide();  // never shown: its place stays empty
  t.Scarica = PulsanteTouch(p, "TouchButton_Scarica", QStringLiteral("Scarica"), 12);
  t.CancellaRiga =
      PulsanteTouch(p, "TouchButton_CancellaRiga", QStringLiteral("Cancella Riga"), 12);
  t.Azzera = PulsanteTouch(p, "TouchButton_Azzera", QStringLiteral("Azzera"), 12);
  t.Reso = PulsanteTouch(p, "TouchButton_Reso", QStringLiteral("Reso"), 12);
  t.Sospendi = PulsanteTouch(p, "TouchButton_Sospendi", QStringLiteral("Sospendi"), 12);
  t.GruppoEmetti =
      CreaControllo<QGroupBox>(p, "GroupBox_Emetti", QStringLiteral(" Emetti il documento ... "));
  QPushButton* ordine =
      PulsanteTouch(t.GruppoEmetti, "TouchButton_Ordine", QStringLiteral("Ordine"), 9);
  QPushButton* fattura =
      PulsanteTouch(t.GruppoEmetti, "TouchButton_Fattura", QStringLiteral("Fattura"), 9);
  QPushButton* preventivo =
      PulsanteTouch(t.GruppoEmetti, "TouchButton_Preventivo", QStringLiteral("Preventivo"), 9);
  QPushButton* ddt = PulsanteTouch(t.GruppoEmetti, "TouchButton_DdT", QStringLiteral("DdT"), 9);
  // The group's inside is left to this layout, so LayoutTouch only has to place the group; the
  // Expanding policy below makes the four buttons share its height.
  auto* colonna = new QVBoxLayout(t.GruppoEmetti);
  colonna->setContentsMargins(4, 2, 4, 4);
  colonna->setSpacing(2);
  for (QPushButton* b : {ordine, fattura, preventivo, ddt}) colonna->addWidget(b);
  for (QPushButton* b : {ordine, fattura, preventivo, ddt})
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  // The labels beside the buttons: total, points, quantity and customer.
  t.PannelloEtichette = CreaControllo<QWidget>(pagina, "Panel_TouchEtichette");
  QWidget* e = t.PannelloEtichette;
  t.Totale = EtichettaTouch(e, "Label_TotTouch", QStringLiteral("0,00"), 26);
  t.Punti = EtichettaTouch(e, "Label_PntTouch", QStringLiteral("Punti: 0"), 12);
  t.Quantita = EtichettaTouch(e, "Label_QtaTouch", QString(), 12);
  t.Cliente = EtichettaTouch(e, "Label_CliTouch", QStringLiteral("Cliente:"), 12);
  t.Totale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t.Punti->setWordWrap(true);
  t.Cliente->setWordWrap(true);
  // A QLabel has no clicked signal, so clicks on these two labels are caught by the event filter
  // of PagineTouch.
  for (QLabel* l : {t.Totale, t.Cliente}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(&t);
  }
  e->setLayout(platform::LayoutColonna(
      {t.Totale, platform::LayoutRiga({t.Quantita, platform::Elastico{}, t.Punti}), t.Cliente,
       platform::Elastico{}}));

  // The window is the context object of the connections, so they end with it and the captured
  // reference is not used afterwards.
  QObject::connect(t.Ricerca, &QPushButton::clicked, &f,
                   [&f] { RicercaArticoloVendita(f, false); });
  QObject::connect(t.Scontrino, &QPushButton::clicked, &f, [&f] { StampaScontrinoVendita(f); });
  QObject::connect(t.Scarica, &QPushButton::clicked, &f, [&f] { ScaricaVenditaSenzaDomanda(f); });
  QObject::connect(t.CancellaRiga, &QPushButton::clicked, &f, [&f] { CancellaRigaVendita(f); });
  QObject::connect(t.Azzera, &QPushButton::clicked, &f, [&f] { AzzeraRigheVendita(f); });
  QObject::connect(t.Reso, &QPushButton::clicked, &f, [&f] { ResoMerceRigaVendita(f); });
  QObject::connect(t.Sospendi, &QPushButton::clicked, &f, [&f] { f.SospendiClick(); });
  // The numbers are the document types handed to EmettiDocumentoVendita. They do not follow the
  // order on the screen: the first button, "Ordine", is type 3 and the second, "Fattura", is type
  // 1.
  const std::pair<QPushButton*, int> documenti[] = {
      {ordine, 3}, {fattura, 1}, {preventivo, 4}, {ddt, 2}};
  // The capture tipo = tipo makes a copy: C++17 does not let a lambda capture a structured binding
  // directly, and the table is gone by the time a button is clicked.
  for (const auto& [b, tipo] : documenti)
    QObject::connect(b, &QPushButton::clicked, &f,
                     [&f, tipo = tipo] { EmettiDocumentoVendita(f, tipo); });
}

// Makes the keypad with its keys still unplaced; LayoutTouch puts them where they belong. Keys act
// on the grid's current cell through the functions further down and do not send key events, unlike
// those of the keyboard page.
void CreaPaginaTastierino(FinestraVendita& f, PagineTouch& t) {
  QWidget* pagina = f.TabSheet_Tastierino;
  pagina->setMinimumHeight(AltoSecondaRigaTouchVendita + AltezzaTastoTouchVendita + 5);
  t.Tastierino = CreaControllo<QWidget>(pagina, "Panel_Tastierino");
  QWidget* p = t.Tastierino;
  static const char* const alti[9] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int i = 0; i < 9; ++i) {
    const QString testo = QLatin1String(alti[i]);
    // The temporary byte array behind constData lives until the end of this whole statement, long
    // enough for the call that reads the name.
    t.Alti[std::size_t(i)] =
        PulsanteTouch(p, QStringLiteral("Tasto_%1").arg(testo).toLatin1().constData(), testo, 18);
    // The caption is captured by value because testo ends with this pass of the loop.
    QObject::connect(t.Alti[std::size_t(i)], &QPushButton::clicked, &f,
                     [&f, testo] { TastoTastierino(f, testo); });
  }
  struct Basso {
    const char* nome;
    const char* testo;
  };
  static const Basso bassi[9] = {{"Tasto_0", "0"},       {"Tasto_000", "000"},
                                 {"Tasto_Virgola", ","}, {"Tasto_Indietro", "\xe2\x86\x90"},
                                 {"Tasto_Svuota", "C"},  {"Tasto_Piu", "+"},
                                 {"Tasto_Meno", "-"},    {"Tasto_Per", "*"},
                                 {"Tasto_Diviso", "/"}};
  // Positions 3 and 4 are the two erasing keys and are told apart by index alone, so reordering
  // the table means changing the tests below. The other keys type their own caption: "000" turns a
  // cell with "5" into "5000".
  for (int i = 0; i < 9; ++i) {
    // The arrow is written as UTF-8 bytes, which a Latin-1 conversion would turn into three wrong
    // characters.
    const QString testo = QString::fromUtf8(bassi[i].testo);
    QPushButton* b = PulsanteTouch(p, bassi[i].nome, testo, 18);
    t.Bassi[std::size_t(i)] = b;
    if (i == 3) {
      b->setToolTip(QStringLiteral("Cancella l’ultimo carattere"));
      QObject::connect(b, &QPushButton::clicked, &f, [&f] { CancellaUltimoCarattere(f); });
    } else if (i == 4) {
      b->setToolTip(QStringLiteral("Cancella il dato nella cella attiva"));
      QObject::connect(b, &QPushButton::clicked, &f, [&f] { SvuotaCella(f); });
    } else {
      QObject::connect(b, &QPushButton::clicked, &f, [&f, testo] { TastoTastierino(f, testo); });
    }
  }
  t.Invio = PulsanteTouch(p, "Tasto_Invio", QStringLiteral("Invio"), 18);
  QObject::connect(t.Invio, &QPushButton::clicked, &f, [&f] { InvioTastierino(f); });
}

// The keyboard: letters, digits and signs typed into the grid's cell as keys of the physical
// keyboard are, with a shift, space, backspace and Enter.
void CreaPaginaTastiera(FinestraVendita& f, PagineTouch& t) {
  QWidget* pagina = f.TabSheet_Tastiera;
  auto* colonna = new QVBoxLayout;
  colonna->setSpacing(2);
  static const char* const righe[4] = {"1234567890'", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM,.-"};
  for (int r = 0; r < 4; ++r) {
    auto* riga = new QHBoxLayout;
    riga->setSpacing(2);
    for (const char* c = righe[r]; *c != '\0'; ++c) {
      const QChar carattere = QLatin1Char(*c);
      // The object name ends with the character's code, so signs do not end up in names: the key Q
      // is "Tastiera_81".
      const QByteArray nome = QByteArrayLiteral("Tastiera_") + QByteArray::number(int(*c));
      QPushButton* b = PulsanteTouch(pagina, nome.constData(), QString(carattere), 12);
      // Narrow keys on a narrow window: the keyboard never widens the window.
      b->setMinimumSize(20, 30);
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      QObject::connect(b, &QPushButton::clicked, &f, [&f, &t, carattere] {
        // The shift key is made after the letters, so it is looked up through t when the key is
        // clicked, not when the handler is made. It is a checkable button and stays down until it
        // is pressed again; typing a letter does not release it.
        const bool maiuscola = t.Maiuscole != nullptr && t.Maiuscole->isChecked();
        const QChar c = maiuscola ? carattere.toUpper() : carattere.toLower();
        // Letters have the same key code in both cases, only the text differs: S is 83, 18 after
        // A, which gives Qt::Key_S. For digits and signs Qt's key codes equal the character codes,
        // so the comma's 44 is Qt::Key_Comma.
        const int tasto = carattere.isLetter() ? Qt::Key_A + (carattere.toUpper().unicode() - 'A')
                                               : int(carattere.unicode());
        InviaTastoTastiera(f, tasto, QString(c));
      });
      riga->addWidget(b);
    }
    colonna->addLayout(riga);
  }
  auto* ultima = new QHBoxLayout;
  ultima->setSpacing(2);
  // A checkable key without a click handler: its state is read by the letter keys.
  t.Maiuscole = PulsanteTouch(pagina, "Tastiera_Maiuscole", QStringLiteral("Maiusc"), 12);
  t.Maiuscole->setCheckable(true);
  QPushButton* spazio = PulsanteTouch(pagina, "Tastiera_Spazio", QStringLiteral(" "), 12);
  QPushButton* indietro =
      PulsanteTouch(pagina, "Tastiera_Indietro", QString::fromUtf8("\xe2\x86\x90"), 12);
  QPushButton* invio = PulsanteTouch(pagina, "Tastiera_Invio", QStringLiteral("Invio"), 12);
  for (QPushButton* b : {t.Maiuscole, spazio, indietro, invio}) {
    b->setMinimumSize(20, 30);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  QObject::connect(spazio, &QPushButton::clicked, &f,
                   [&f] { InviaTastoTastiera(f, Qt::Key_Space, QStringLiteral(" ")); });
  // Backspace works by its key code alone, hence the empty text.
  QObject::connect(indietro, &QPushButton::clicked, &f,
                   [&f] { InviaTastoTastiera(f, Qt::Key_Backspace, QString()); });
  QObject::connect(invio, &QPushButton::clicked, &f,
                   [&f] { InviaTastoTastiera(f, Qt::Key_Return, QStringLiteral("\r")); });
  // The stretches add up to 12, so the space bar takes about half of the row and the other three
  // keys about a sixth each.
  ultima->addWidget(t.Maiuscole, 2);
  ultima->addWidget(spazio, 6);
  ultima->addWidget(indietro, 2);
  ultima->addWidget(invio, 2);
  colonna->addLayout(ultima);
  pagina->setLayout(colonna);
}

// The tool buttons that a narrow window hides: found by their captions on the tool bar.
QAbstractButton* PulsanteBarraTouch(FinestraVendita& f, const QString& testo) {
  // The match is on the whole caption without outer spaces, and the first hit wins. A button whose
  // caption changes is no longer found, and LayoutTouch then passes over it without a message.
  for (QAbstractButton* b : f.ToolBar1->findChildren<QAbstractButton*>())
    if (b->text().trimmed() == testo) return b;
  return nullptr;
}

}  // namespace

// Called once per window, before the other functions have anything to work on. The three pages are
// made before the filters are put on the window and the pages, because a resize leads to
// LayoutTouch, which needs the controls of the first two pages.
void CreaPagineTouchVendita(FinestraVendita& f) {
  auto* t = new PagineTouch(f);
  CreaPaginaTouch(f, *t);
  CreaPaginaTastierino(f, *t);
  CreaPaginaTastiera(f, *t);
  f.installEventFilter(t);
  f.TabSheet_Touch->installEventFilter(t);
  // The keyboard page gets no filter: its Qt layout follows its size without help.
  f.TabSheet_Tastierino->installEventFilter(t);
  // Moving between two touch pages does not apply the look again, because ModoRigheGrandi returns
  // when the mode is already on; the layout is redone at each change to a touch page.
  QObject::connect(f.PageControl1, &QTabWidget::currentChanged, &f, [&f](int) {
    if (PaginaTouchMostrata(f)) {
      ModoRigheGrandi(f, true);
      LayoutTouch(f);
    } else {
      ModoRigheGrandi(f, false);
    }
  });
}

// Adds the key's text to the current cell, or starts the cell afresh if the grid was just clicked.
// With "12" in the cell and the flag set, 5 gives "5" and a following 0 gives "50". The flag is
// used up only when there is a cell to write. The text is joined as it is, so the comma and the
// signs are not checked here.
void TastoTastierino(FinestraVendita& f, const QString& testo) {
  int colonna = 0;
  int riga = 0;
  if (!CellaTastierino(f, colonna, riga)) return;
  RigheVendita& righe = f.Righe();
  StatoFinestraVendita& s = f.Finestra();
  if (s.SostituisciAlTasto) {
    s.SostituisciAlTasto = false;
    righe.ImpostaCella(colonna, riga, testo);
  } else {
    righe.ImpostaCella(colonna, riga, righe.Cella(colonna, riga) + testo);
  }
}

// Enter of the keypad: runs the grid's own handling of Return, then, with large rows on, moves on
// to the code of the next free row and brings the button page to the front, ready for the next
// article.
void InvioTastierino(FinestraVendita& f) {
  platform::Griglia& g = *f.Griglia();
  // The editor is closed first, so that what was typed in it is in the cell when the rows are
  // counted.
  g.ConcludiModifica();
  const int usate = ContaRigheUsate(f);
  f.JvSgKeyDown(Qt::Key_Return);
  if (f.Finestra().ModoTouch) {
    // With 3 rows used the target is row 4, as row 0 is not counted. It must exist: a grid with a
    // rowCount of 4 ends at row 3, so the cursor stays on the current row instead.
    const int riga = usate + 1 < g.rowCount() ? usate + 1 : g.currentRow();
    g.setCurrentCell(riga, f.Col(KvCodice));
    f.PageControl1->setCurrentWidget(f.TabSheet_Touch);
  }
  g.setFocus();
}

// Leaves SostituisciAlTasto alone: on an empty cell replacing and appending give the same text.
void SvuotaCella(FinestraVendita& f) {
  int colonna = 0;
  int riga = 0;
  if (!CellaTastierino(f, colonna, riga)) return;
  f.Righe().ImpostaCella(colonna, riga, QString());
}

// Drops one character from the cell's text, so "1250" becomes "125". On an empty cell chop does
// nothing and the cell is written back empty.
void CancellaUltimoCarattere(FinestraVendita& f) {
  int colonna = 0;
  int riga = 0;
  if (!CellaTastierino(f, colonna, riga)) return;
  QString testo = f.Righe().Cella(colonna, riga);
  testo.chop(1);
  f.Righe().ImpostaCella(colonna, riga, testo);
}

// Switches the grid between the large rows of the touch pages and its normal look. The base values
// in the window's state and the font property must hold the normal look before large rows go on,
// since they are the only way back.
void ModoRigheGrandi(FinestraVendita& f, bool attivo) {
  StatoFinestraVendita& s = f.Finestra();
  // Asking for the mode already in force changes nothing, so callers need not check first.
  if (attivo == s.ModoTouch) return;
  if (!f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet_Touch))) return;
  platform::Griglia& g = *f.Griglia();
  if (attivo) {
    // Before the window was shown the base look is the grid's look as it stands.
    if (s.DimensioneFontBase <= 0) {
      s.AltezzaRigaBase = g.AltezzaRighe();
      s.DimensioneFontBase = g.font().pointSize();
      f.setProperty(PropFamigliaBaseTouch, g.font().family());
    }
    // The shared look with the large rows in place of the system's height and increment.
    const int altezza = std::exchange(AltezzaRigheTabelle, 36);
    const int aumento = std::exchange(AumentoCarattereTabelle, 6);
    ImpostaAspettoGrigliaJv(g);
    AltezzaRigheTabelle = altezza;
    AumentoCarattereTabelle = aumento;
  } else {
    // Size and family are restored only if they are known. pointSize gives -1 for a font set in
    // pixels, and setPointSize needs a value above 0; a property that was never set reads as an
    // empty family.
    g.ImpostaAltezzaRighe(s.AltezzaRigaBase);
    QFont font = g.font();
    if (s.DimensioneFontBase > 0) font.setPointSize(s.DimensioneFontBase);
    const QString famiglia = f.property(PropFamigliaBaseTouch).toString();
    if (!famiglia.isEmpty()) font.setFamily(famiglia);
    g.setFont(font);
  }
  s.ModoTouch = attivo;
}

// Places the controls of the button page and the keypad from the current widths of both pages,
// fits their fonts, then shows or hides some tool buttons. It can be repeated at will: it works
// out everything anew from the present sizes.
void LayoutTouch(FinestraVendita& f) {
  PagineTouch* t = PagineTouchDi(f);
  if (t == nullptr) return;
  const GeometriaTouchVendita geo = CalcolaGeometriaTouch(
      f.TabSheet_Touch->width(), LarghezzaGruppoEmetti, f.TabSheet_Tastierino->width());
  const int altezza = AltoSecondaRigaTouchVendita + AltezzaTastoTouchVendita + 5;
  // The panel is at least as tall as two rows of keys, even when the page is lower, so the second
  // row keeps its full height.
  t->Pannello->setGeometry(0, 0, geo.Pannello, std::max(altezza, f.TabSheet_Touch->height()));
  // The labels take the width left beside the buttons. The lower bound of 0 matters when the panel
  // is wider than the page: 600 - 650 would be a negative width.
  t->PannelloEtichette->setGeometry(geo.Pannello, 0,
                                    std::max(0, f.TabSheet_Touch->width() - geo.Pannello),
                                    std::max(altezza, f.TabSheet_Touch->height()));
  t->Ricerca->setGeometry(geo.Ricerca);
  t->Scontrino->setGeometry(geo.Scontrino);
  t->Scarica->setGeometry(geo.Scarica);
  t->CancellaRiga->setGeometry(geo.CancellaRiga);
  t->Azzera->setGeometry(geo.Azzera);
  t->Reso->setGeometry(geo.Reso);
  t->Sospendi->setGeometry(geo.Sospendi);
  // Large type where the buttons are wide enough for it.
  for (QPushButton* b : {t->Ricerca, t->CancellaRiga, t->Azzera, t->Reso, t->Sospendi})
    AdattaFontTouch(b, 14);
  // This button's type size comes with the geometry and is not fitted to the caption.
  QFont font = t->Scarica->font();
  font.setPointSize(geo.FontScarica);
  t->Scarica->setFont(font);
  // The group is set against the panel's right edge with 3 pixels to spare: in a panel of 700 it
  // starts at 532 and ends at 697.
  t->GruppoEmetti->setGeometry(geo.Pannello - LarghezzaGruppoEmetti - 3, 0, LarghezzaGruppoEmetti,
                               AltoSecondaRigaTouchVendita + AltezzaTastoTouchVendita);

  t->Tastierino->setGeometry(0, 0, f.TabSheet_Tastierino->width(),
                             std::max(altezza, f.TabSheet_Tastierino->height()));
  for (std::size_t i = 0; i < 9; ++i) {
    t->Alti[i]->setGeometry(geo.TastiAlti[i]);
    t->Bassi[i]->setGeometry(geo.TastiBassi[i]);
  }
  t->Invio->setGeometry(geo.Invio);
  // Fitted only now, because AdattaFontTouch measures against the width that the loop above has
  // just set.
  for (QPushButton* b : t->Alti) AdattaFontTouch(b, 18);
  for (QPushButton* b : t->Bassi) AdattaFontTouch(b, 18);
  AdattaFontTouch(t->Invio, 18);

  // "Calc" only on a window wider than 869 pixels; "Analisi", "Etc" and "D.B." with it, "D.B."
  // only while the bill-of-materials command is shown.
  const bool largo = f.width() > 869;
  // With several actions of this name all of them must be visible; with none the value stays true
  // and only the width decides.
  bool distinta = true;
  for (QAction* a : f.findChildren<QAction*>(QStringLiteral("DistintaBase2")))
    distinta = distinta && a->isVisible();
  for (const char* testo : {"Calc", "Analisi", "Etc", "D.B."}) {
    QAbstractButton* b = PulsanteBarraTouch(f, QLatin1String(testo));
    // A tool bar without this caption is no error; the button is just passed over.
    if (b == nullptr) continue;
    const bool bom = qstrcmp(testo, "D.B.") == 0;
    // Visibility is set both ways, so a button hidden at 869 pixels comes back at 870.
    b->setVisible(largo && (!bom || distinta));
  }
}

void AggiornaTotaleTouch(FinestraVendita& f) {
  PagineTouch* t = PagineTouchDi(f);
  if (t == nullptr) return;
  t->Totale->setText(TestoTotaleTouch(f.Stato()));
}

// Fills the points and customer labels. Points and reference come from a fresh reading of the
// header fields, while the voucher and the sale mode come from the window's state.
void AggiornaRigaPunti(FinestraVendita& f) {
  PagineTouch* t = PagineTouchDi(f);
  if (t == nullptr) return;
  const StatoVendita& s = f.Stato();
  const StatoVendita testata = f.LeggiTestata();
  t->Punti->setText(RigaPuntiTouch(s, testata.Punti));
  // With a voucher chosen the total is written again along with the points.
  if (s.BuonoScelto > 0) AggiornaTotaleTouch(f);
  // The reference names the customer; the mode's own references and the stored default name
  // nobody.
  const QString riferimento = testata.Riferimento.trimmed();
  // The flag tells ClienteTouch whether the typed reference is one of the entries of the reference
  // list.
  const QString cliente =
      ClienteTouch(riferimento, f.ComboBox_Rif->findText(riferimento) >= 0, s.ModoVendita);
  t->Cliente->setText(cliente);
  // Without loyalty points both labels are hidden, though their texts are kept up to date; the
  // total remains as the label that opens the customer search.
  t->Punti->setVisible(PuntiFedeltaOk);
  t->Cliente->setVisible(PuntiFedeltaOk);
}

// Brings all the labels and the two buttons that depend on rows in line with the sale. It does
// nothing if the touch pages were not made.
void AggiornaPannelloTouch(FinestraVendita& f) {
  PagineTouch* t = PagineTouchDi(f);
  if (t == nullptr) return;
  AggiornaTotaleTouch(f);
  // The quantity line of the totals, as the page "Totali" shows it.
  t->Quantita->setText(f.Finestra().QuantitaMostrata);
  AggiornaRigaPunti(f);
  // Unloading and clearing need at least one used row; the other buttons are left as they are.
  const bool righe = ContaRigheUsate(f) > 0;
  t->Scarica->setEnabled(righe);
  t->Azzera->setEnabled(righe);
}

// Prepares the touch pages when the window is shown. The mode is set to off first because the grid
// has its normal look again: if it still read as on, ModoRigheGrandi would return at once and the
// rows would stay small.
void MostraPagineTouchVendita(FinestraVendita& f) {
  StatoFinestraVendita& s = f.Finestra();
  platform::Griglia& g = *f.Griglia();
  // The normal look was just applied: it is the base that large rows go back to.
  s.ModoTouch = false;
  s.AltezzaRigaBase = g.AltezzaRighe();
  s.DimensioneFontBase = g.font().pointSize();
  f.setProperty(PropFamigliaBaseTouch, g.font().family());
  // Sales with UsaAppVendDett set do not offer the group of documents to issue.
  if (PagineTouch* t = PagineTouchDi(f)) t->GruppoEmetti->setVisible(!f.Stato().UsaAppVendDett);
  if (TouchScreenOk && f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet_Touch)))
    f.PageControl1->setCurrentWidget(f.TabSheet_Touch);
  // Done here as well as in the page-change handler, since currentChanged is not sent when the
  // touch page was already in front.
  if (PaginaTouchMostrata(f)) {
    ModoRigheGrandi(f, true);
    LayoutTouch(f);
  }
  AggiornaPannelloTouch(f);
}

// Chooses the page that suits the clicked column and whether the next keypad key replaces the
// cell. A description is continued, other cells start afresh. The flag is set before the early
// return, so it holds for normal rows and for the keyboard page too, where the page is not
// changed.
void ClicGrigliaTouch(FinestraVendita& f) {
  StatoFinestraVendita& s = f.Finestra();
  const int k = LogicaColonnaTouch(f, f.ColonnaCorrente());
  s.SostituisciAlTasto = k != KvDescrizione;
  if (!s.ModoTouch || f.PageControl1->currentWidget() == f.TabSheet_Tastiera) return;
  // Columns with numbers bring up the keypad, code and description the buttons; a click on another
  // column leaves the page in front as it is.
  if (k == KvQuantita || k == KvSconto || k == KvPrezzo || k == KvImporto || k == KvIva) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Tastierino);
    s.SostituisciAlTasto = true;
  } else if (k == KvCodice || k == KvDescrizione) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Touch);
  }
}

// Gives the grid its normal row height and font back if large rows are on.
void ChiudiPagineTouchVendita(FinestraVendita& f) {
  ModoRigheGrandi(f, false);
}

}  // namespace qo
