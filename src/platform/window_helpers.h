#pragma once

// Window building blocks: a named control in one line (input boxes with the behaviour the
// original's boxes had among them), and the few layouts every window uses. Each control gets the
// object name that tests and the text hooks find it by; a caption, when given, goes where the
// control shows it (text, title or window title).

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>
#include <variant>

class QAction;
class QDateEdit;
class QLineEdit;
class QMenu;
class QSpinBox;

namespace qo::platform {

template <class T>
T* CreaControllo(QWidget* genitore, const char* nome, const QString& testo = QString()) {
  auto* controllo = new T(genitore);
  controllo->setObjectName(QLatin1String(nome));
  if (!testo.isNull()) {
    if constexpr (requires { controllo->setText(testo); })
      controllo->setText(testo);
    else if constexpr (requires { controllo->setTitle(testo); })
      controllo->setTitle(testo);
    else
      controllo->setWindowTitle(testo);
  }
  // A button of a dialog never takes Enter by itself: the dialog decides its default.
  if constexpr (std::is_base_of_v<QPushButton, T>) controllo->setAutoDefault(false);
  return controllo;
}

// A named number box with its range; with a value, starting there.
QSpinBox* CreaCasellaNumero(QWidget* genitore, const char* nome, int minimo, int massimo);
QSpinBox* CreaCasellaNumero(QWidget* genitore, const char* nome, int minimo, int massimo,
                            int valore);

// A named date box with its calendar, showing the date as "dd/MM/yyyy".
QDateEdit* CreaCampoData(QWidget* genitore, const char* nome);

// The box turns the letters the person types into capitals, the cursor staying where it was.
void ScriviInMaiuscolo(QLineEdit* campo);

// A stretch inside a row or a column.
struct Elastico {};
// A fixed gap of the given pixels inside a row or a column.
struct Spazio {
  int pixel;
};

using ElementoLayout = std::variant<QWidget*, QLayout*, Elastico, Spazio>;

// A row or a column of controls, nested layouts, stretches and gaps, in order.
QHBoxLayout* LayoutRiga(std::initializer_list<ElementoLayout> elementi);
QVBoxLayout* LayoutColonna(std::initializer_list<ElementoLayout> elementi);
// Installs a column as the whole layout of a window or panel.
QVBoxLayout* LayoutFinestra(QWidget* finestra, std::initializer_list<ElementoLayout> elementi);
// Buttons placed on the right of a row, as the dialogs' OK/Annulla rows are.
QHBoxLayout* RigaPulsanti(std::initializer_list<QWidget*> pulsanti);
// A form of label and field pairs, one pair per row; a null label leaves its cell empty.
QGridLayout* LayoutModulo(std::initializer_list<std::pair<QWidget*, QWidget*>> righe);

// A menu item with its object name, caption, shortcut (a key sequence text such as "Ctrl+I";
// none when null) and command.
QAction* VoceMenu(QMenu* menu, const char* nome, const QString& testo, const char* tasto,
                  std::function<void()> comando);

}  // namespace qo::platform
