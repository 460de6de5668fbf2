#include "platform/menu_accelerators.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace qo::platform {

namespace {

// A caption split into the characters it shows and the position of its own accelerator
// (-1 none): "&&" shows one "&", a single "&" marks the character after it.
struct CaptionLetta {
  QString mostrato;
  int proprio = -1;
};

CaptionLetta LeggiCaption(const QString& testo) {
  CaptionLetta c;
  for (int i = 0; i < testo.size(); ++i) {
    if (testo[i] == QLatin1Char('&') && i + 1 < testo.size()) {
      ++i;
      if (testo[i] != QLatin1Char('&') && c.proprio < 0) c.proprio = c.mostrato.size();
    }
    c.mostrato += testo[i];
  }
  return c;
}

// Letters and digits a keyboard types without composing: the ones an accelerator may take.
bool Digitabile(QChar c) {
  return c.unicode() < 128 && c.isLetterOrNumber();
}

bool InizioParola(const QString& s, int i) {
  return i == 0 || !s[i - 1].isLetterOrNumber();
}

QString ScriviCaption(const QString& mostrato, int posizione) {
  QString testo;
  testo.reserve(mostrato.size() + 2);
  for (int i = 0; i < mostrato.size(); ++i) {
    if (i == posizione) testo += QLatin1Char('&');
    testo += mostrato[i];
    if (mostrato[i] == QLatin1Char('&')) testo += QLatin1Char('&');
  }
  return testo;
}

// The caption as given by its owner: the one our last assignment started from, while the item
// still shows what we wrote; otherwise the item was renamed and its text is the new caption.
// With it, the item's visibility that assignment used (hidden items choose last).
const char* const kCaptionData = "qo_caption_data";
const char* const kCaptionScritta = "qo_caption_scritta";
const char* const kVisibileUsato = "qo_visibile_usato";
// On a menu whose items changed while it was closed: its letters are given when it is next
// shown. Only what is on screen needs them, and a closed menu's items may change many times
// before then (the rows editor renames some at every cell the person moves to).
const char* const kDaAssegnare = "qo_acceleratori_da_assegnare";

QString CaptionData(const QAction* a) {
  const QVariant scritta = a->property(kCaptionScritta);
  if (scritta.isValid() && scritta.toString() == a->text())
    return a->property(kCaptionData).toString();
  return a->text();
}

// Whether a change of the item touches the letters: a new caption or a new visibility (its
// enabled state, check mark, icon or tip do not).
bool CambiaLettere(const QAction* a) {
  const QVariant scritta = a->property(kCaptionScritta);
  if (!scritta.isValid() || scritta.toString() != a->text()) return true;
  const QVariant visibile = a->property(kVisibileUsato);
  return !visibile.isValid() || visibile.toBool() != a->isVisible();
}

void ImpostaSeDiversa(QObject* o, const char* nome, const QVariant& valore) {
  if (o->property(nome) != valore) o->setProperty(nome, valore);
}

// The menus being given their letters now: a change that one assignment makes reaches the
// same menu again, and is not worked twice.
QSet<QWidget*> inCorso;

class FiltroAcceleratori : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::Show) {
      // After every aboutToShow handler has set the captions it wants shown.
      auto* menu = qobject_cast<QMenu*>(oggetto);
      if (menu && menu->property(kDaAssegnare).toBool()) AssegnaAcceleratoriSenza(menu, nullptr);
      return false;
    }
    if (tipo != QEvent::ActionAdded && tipo != QEvent::ActionChanged &&
        tipo != QEvent::ActionRemoved)
      return false;
    auto* menu = qobject_cast<QMenu*>(oggetto);
    auto* barra = menu ? nullptr : qobject_cast<QMenuBar*>(oggetto);
    if (!menu && !barra) return false;
    auto* widget = static_cast<QWidget*>(oggetto);
    if (inCorso.contains(widget)) return false;
    // A closed menu is only marked; a menu on screen and a menu bar (always shown, its letters
    // open the menus) get their letters at once.
    if (menu && !menu->isVisible()) {
      ImpostaSeDiversa(menu, kDaAssegnare, true);
      return false;
    }
    QAction* azione = static_cast<QActionEvent*>(evento)->action();
    if (tipo == QEvent::ActionChanged && !CambiaLettere(azione)) return false;
    // A removed item leaves after this event: assign without it once it has gone.
    AssegnaAcceleratoriSenza(widget, tipo == QEvent::ActionRemoved ? azione : nullptr);
    return false;
  }

 public:
  static void AssegnaAcceleratoriSenza(QWidget* menu, const QAction* escluso);
};

void FiltroAcceleratori::AssegnaAcceleratoriSenza(QWidget* menu, const QAction* escluso) {
  if (!menu || inCorso.contains(menu)) return;
  inCorso.insert(menu);
  ImpostaSeDiversa(menu, kDaAssegnare, false);
  QList<QAction*> voci;
  QStringList captions;
  QList<bool> secondari;
  for (QAction* a : menu->actions()) {
    if (a == escluso || a->isSeparator()) continue;
    voci << a;
    captions << CaptionData(a);
    secondari << !a->isVisible();
  }
  const QStringList nuovi = CaptionConAcceleratori(captions, secondari);
  for (int i = 0; i < voci.size(); ++i) {
    QAction* a = voci[i];
    ImpostaSeDiversa(a, kCaptionData, captions[i]);
    ImpostaSeDiversa(a, kCaptionScritta, nuovi[i]);
    ImpostaSeDiversa(a, kVisibileUsato, !secondari[i]);
    if (a->text() != nuovi[i]) a->setText(nuovi[i]);
  }
  inCorso.remove(menu);
}

}  // namespace

QString TestoSenzaAcceleratore(const QString& testo) {
  return LeggiCaption(testo).mostrato;
}

QStringList CaptionConAcceleratori(const QStringList& captions, const QList<bool>& secondari) {
  const qsizetype n = captions.size();
  QList<CaptionLetta> lette;
  lette.reserve(n);
  for (const QString& c : captions) lette << LeggiCaption(c);
  QList<int> scelte(n, -1);
  QSet<QChar> prese;

  // The captions' own letters first, in order; a letter an earlier item holds is given up.
  for (qsizetype i = 0; i < n; ++i) {
    const CaptionLetta& c = lette[i];
    if (c.proprio < 0 || !c.mostrato[c.proprio].isLetterOrNumber()) continue;
    const QChar lettera = c.mostrato[c.proprio].toUpper();
    if (prese.contains(lettera)) continue;
    prese.insert(lettera);
    scelte[i] = c.proprio;
  }
  // Then the others: the shown items before the secondary ones, each taking the first free
  // letter that starts a word, else the first free letter anywhere.
  for (const bool turnoSecondari : {false, true}) {
    for (qsizetype i = 0; i < n; ++i) {
      const bool secondario = i < secondari.size() && secondari[i];
      if (scelte[i] >= 0 || secondario != turnoSecondari) continue;
      const QString& s = lette[i].mostrato;
      int scelta = -1;
      for (const bool soloIniziali : {true, false}) {
        for (int j = 0; j < s.size() && scelta < 0; ++j) {
          if (!Digitabile(s[j]) || (soloIniziali && !InizioParola(s, j))) continue;
          if (!prese.contains(s[j].toUpper())) scelta = j;
        }
        if (scelta >= 0) break;
      }
      if (scelta < 0) continue;
      prese.insert(s[scelta].toUpper());
      scelte[i] = scelta;
    }
  }
  QStringList risultato;
  risultato.reserve(n);
  for (qsizetype i = 0; i < n; ++i) risultato << ScriviCaption(lette[i].mostrato, scelte[i]);
  return risultato;
}

void ImpostaCaption(QAction* voce, const QString& testo) {
  if (!voce || voce->text() == testo) return;
  const QVariant scritta = voce->property(kCaptionScritta);
  if (scritta.isValid() && scritta.toString() == voce->text() &&
      voce->property(kCaptionData).toString() == testo)
    return;
  voce->setText(testo);
}

void AssegnaAcceleratori(QWidget* menu) {
  FiltroAcceleratori::AssegnaAcceleratoriSenza(menu, nullptr);
}

void AttivaAcceleratoriAutomatici() {
  static FiltroAcceleratori* filtro = nullptr;
  if (filtro || !qApp) return;
  filtro = new FiltroAcceleratori(qApp);
  qApp->installEventFilter(filtro);
  for (QWidget* w : QApplication::allWidgets())
    if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) AssegnaAcceleratori(w);
}

}  // namespace qo::platform
