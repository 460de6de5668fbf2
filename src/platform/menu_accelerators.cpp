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
const char* const kCaptionData = "qo_caption_data";
const char* const kCaptionScritta = "qo_caption_scritta";

QString CaptionData(const QAction* a) {
  const QVariant scritta = a->property(kCaptionScritta);
  if (scritta.isValid() && scritta.toString() == a->text())
    return a->property(kCaptionData).toString();
  return a->text();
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
    if (tipo == QEvent::ActionAdded || tipo == QEvent::ActionChanged ||
        tipo == QEvent::ActionRemoved) {
      if (qobject_cast<QMenu*>(oggetto) || qobject_cast<QMenuBar*>(oggetto)) {
        auto* menu = static_cast<QWidget*>(oggetto);
        if (tipo == QEvent::ActionRemoved) {
          // The item leaves after this event: assign without it once it has gone.
          QAction* uscente = static_cast<QActionEvent*>(evento)->action();
          AssegnaAcceleratoriSenza(menu, uscente);
        } else {
          AssegnaAcceleratoriSenza(menu, nullptr);
        }
      }
    }
    return false;
  }

 public:
  static void AssegnaAcceleratoriSenza(QWidget* menu, const QAction* escluso);
};

void FiltroAcceleratori::AssegnaAcceleratoriSenza(QWidget* menu, const QAction* escluso) {
  if (!menu || inCorso.contains(menu)) return;
  inCorso.insert(menu);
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
    a->setProperty(kCaptionData, captions[i]);
    a->setProperty(kCaptionScritta, nuovi[i]);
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
