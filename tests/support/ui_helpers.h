#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace qo::test {

// Finds a control by objectName; fails the test when it is missing.
template <typename T = QWidget>
T* Controllo(QWidget& finestra, const QString& nome) {
  T* c = finestra.findChild<T*>(nome);
  EXPECT_NE(c, nullptr) << "controllo mancante: " << nome.toStdString();
  return c;
}

inline void Clicca(QWidget& finestra, const QString& nome) {
  if (auto* b = Controllo<QAbstractButton>(finestra, nome)) b->click();
}

inline void Scrivi(QWidget& finestra, const QString& nome, const QString& testo) {
  if (auto* e = Controllo<QLineEdit>(finestra, nome)) e->setText(testo);
}

}  // namespace qo::test
