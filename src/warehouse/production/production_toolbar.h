#pragma once

// The head of the two production windows (the bill-of-materials editor and the production
// window): the tool bar's buttons made from a table, the "Articoli" drop-down on the articles
// registry, and the grids' row backgrounds.

#include <QString>

#include <functional>
#include <initializer_list>

class QMenu;
class QObject;
class QPushButton;
class QWidget;

namespace qo {

struct RecArchivio;

namespace platform {
struct AspettoCella;
}

// One button of a production window's tool bar: the member it fills, its object name, its
// caption and its hint (nullptr: none).
struct PulsanteProduzione {
  QPushButton** campo;
  const char* nome;
  const char* testo;
  const char* suggerimento = nullptr;
};

// A button of a production window with its object name and caption (UTF-8).
QPushButton* CreaPulsanteProduzione(QWidget* genitore, const char* nome, const char* testo);

// Creates the buttons on the bar, in the table's order.
void CreaPulsantiProduzione(QWidget* barra, std::initializer_list<PulsanteProduzione> pulsanti);

// The "Articoli" drop-down ("MenuArticoli") of a production window's button: "Inserisci" (a
// new article) and "Modifica" (the current one) of the articles registry archivio() answers at
// the click, when there is one. The caller adds its own entries after them.
QMenu* MenuArticoliProduzione(QPushButton* pulsante, QObject* contesto,
                              std::function<RecArchivio*()> archivio);

// The row backgrounds of a production grid: white odd rows, the alternate-rows colour on even
// rows, a little darker in the columns scure; fixed and current cells keep theirs.
void SfondoRigheProduzione(int colonna, int riga, platform::AspettoCella& a,
                           std::initializer_list<int> scure);

}  // namespace qo
