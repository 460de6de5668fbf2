/*
 * Builds the named input boxes, layouts and menu items that windows are put together from. The
 * row, column and window layouts pass their element lists through one shared routine, which turns
 * each variant into the matching Qt call. Controls get their parent at creation, while layouts
 * other than the window's start without one and belong to whatever they are later added to.
 */
#include "platform/window_helpers.h"

#include <QAction>
#include <QDateEdit>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

namespace qo::platform {

QDateEdit* CreaCampoData(QWidget* genitore, const char* nome) {
  auto* campo = CreaControllo<QDateEdit>(genitore, nome);
  campo->setCalendarPopup(true);
  campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return campo;
}

// Listens to textEdited, which setText does not emit, so the replacement below cannot call this
// handler again.
void ScriviInMaiuscolo(QLineEdit* campo) {
  QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& testo) {
    const QString maiuscolo = testo.toUpper();
    if (maiuscolo == testo) return;
    // setText moves the cursor to the end, so its position is read before and put back after;
    // otherwise typing in the middle of a word would jump.
    const int cursore = campo->cursorPosition();
    campo->setText(maiuscolo);
    campo->setCursorPosition(cursore);
  });
}

QSpinBox* CreaCasellaNumero(QWidget* genitore, const char* nome, int minimo, int massimo) {
  auto* casella = CreaControllo<QSpinBox>(genitore, nome);
  casella->setRange(minimo, massimo);
  return casella;
}

QSpinBox* CreaCasellaNumero(QWidget* genitore, const char* nome, int minimo, int massimo,
                            int valore) {
  QSpinBox* casella = CreaCasellaNumero(genitore, nome, minimo, massimo);
  // The range is already set at this point. A new spin box accepts 0 to 99, so a value of 500 set
  // before the range would be cut to 99.
  casella->setValue(valore);
  return casella;
}

namespace {

void Aggiungi(QBoxLayout* layout, std::initializer_list<ElementoLayout> elementi) {
  for (const ElementoLayout& e : elementi) {
    if (const auto* w = std::get_if<QWidget*>(&e)) {
      layout->addWidget(*w);
    } else if (const auto* l = std::get_if<QLayout*>(&e)) {
      layout->addLayout(*l);
    } else if (std::holds_alternative<Elastico>(e)) {
      layout->addStretch();
    } else {
      // Spazio is the one alternative left here, so std::get cannot throw.
      layout->addSpacing(std::get<Spazio>(e).pixel);
    }
  }
}

}  // namespace

QHBoxLayout* LayoutRiga(std::initializer_list<ElementoLayout> elementi) {
  auto* layout = new QHBoxLayout;
  Aggiungi(layout, elementi);
  return layout;
}

QVBoxLayout* LayoutColonna(std::initializer_list<ElementoLayout> elementi) {
  auto* layout = new QVBoxLayout;
  Aggiungi(layout, elementi);
  return layout;
}

QVBoxLayout* LayoutFinestra(QWidget* finestra, std::initializer_list<ElementoLayout> elementi) {
  // Passing the window to the constructor installs the layout on it.
  auto* layout = new QVBoxLayout(finestra);
  Aggiungi(layout, elementi);
  return layout;
}

QHBoxLayout* RigaPulsanti(std::initializer_list<QWidget*> pulsanti) {
  auto* layout = new QHBoxLayout;
  // The stretch comes first and takes the spare width, pushing the buttons to the right.
  layout->addStretch();
  for (QWidget* p : pulsanti) layout->addWidget(p);
  return layout;
}

QGridLayout* LayoutModulo(std::initializer_list<std::pair<QWidget*, QWidget*>> righe) {
  auto* layout = new QGridLayout;
  int r = 0;
  for (const auto& [etichetta, campo] : righe) {
    if (etichetta) layout->addWidget(etichetta, r, 0);
    if (campo) layout->addWidget(campo, r, 1);
    // The row advances even when a cell is null, so later pairs keep their place.
    ++r;
  }
  layout->setColumnStretch(1, 1);
  return layout;
}

QAction* VoceMenu(QMenu* menu, const char* nome, const QString& testo, const char* tasto,
                  std::function<void()> comando) {
  QAction* a = menu->addAction(testo);
  a->setObjectName(QLatin1String(nome));
  if (tasto != nullptr) a->setShortcut(QKeySequence(QLatin1String(tasto)));
  // The menu is the connection's context, so the command is no longer called once the menu is
  // gone. The lambda drops the checked flag that triggered carries.
  QObject::connect(a, &QAction::triggered, menu, [comando = std::move(comando)] { comando(); });
  return a;
}

}  // namespace qo::platform
