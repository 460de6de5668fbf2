// The letters the program keeps on its menus, pressed as a person presses them: an item renamed
// answers to the letter of its new caption, and neither the old caption's letter of a renamed
// item nor the letter of a removed item reaches it any more.

#include "platform/menu_accelerators.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qo::platform {
namespace {

class TastiAcceleratori : public ::testing::Test {
 protected:
  void SetUp() override {
    AttivaAcceleratoriAutomatici();
    finestra_ = std::make_unique<QWidget>();
    menu_ = new QMenu(finestra_.get());
    for (const char* testo : {"Apri", "Salva", "Chiudi"}) {
      QAction* a = menu_->addAction(QString::fromLatin1(testo));
      QObject::connect(a, &QAction::triggered, a, [this, a] { scelte_ << a->objectName(); });
      a->setObjectName(QString::fromLatin1(testo));
    }
  }
  void TearDown() override {
    menu_->hide();
    finestra_.reset();
  }

  QAction* Voce(const char* nome) {
    return finestra_->findChild<QAction*>(QString::fromLatin1(nome));
  }

  // The menu opened and the letter typed in it: the names of the items it chose.
  QStringList Premi(Qt::Key tasto, const char* testo) {
    scelte_.clear();
    menu_->popup(QPoint(0, 0));
    QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, QString::fromLatin1(testo));
    QApplication::sendEvent(menu_, &premuto);
    menu_->hide();
    return scelte_;
  }

  std::unique_ptr<QWidget> finestra_;
  QMenu* menu_ = nullptr;
  QStringList scelte_;
};

TEST_F(TastiAcceleratori, ARenamedItemAnswersToItsNewLetterOnly) {
  EXPECT_EQ(Premi(Qt::Key_S, "s"), QStringList{QStringLiteral("Salva")});
  EXPECT_TRUE(Premi(Qt::Key_Z, "z").isEmpty());

  // Renamed while its menu is closed, as the rows editor renames its items at every cell.
  Voce("Salva")->setText(QStringLiteral("Zeta"));
  EXPECT_EQ(Premi(Qt::Key_Z, "z"), QStringList{QStringLiteral("Salva")});
  EXPECT_TRUE(Premi(Qt::Key_S, "s").isEmpty());
  EXPECT_EQ(Voce("Salva")->text(), QStringLiteral("&Zeta"));

  // Renamed while its menu is open: the letter is there at once.
  menu_->popup(QPoint(0, 0));
  Voce("Salva")->setText(QStringLiteral("Salva con nome"));
  scelte_.clear();
  QKeyEvent premuto(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
  QApplication::sendEvent(menu_, &premuto);
  EXPECT_EQ(scelte_, QStringList{QStringLiteral("Salva")});
  menu_->hide();

  // Renamed many times before its menu opens: the last caption holds, and an earlier
  // caption's letter holds nothing.
  for (const char* testo : {"Quadro", "Rosso", "Verde"})
    Voce("Salva")->setText(QString::fromLatin1(testo));
  EXPECT_EQ(Premi(Qt::Key_V, "v"), QStringList{QStringLiteral("Salva")});
  EXPECT_TRUE(Premi(Qt::Key_Q, "q").isEmpty());
  EXPECT_TRUE(Premi(Qt::Key_R, "r").isEmpty());
}

TEST_F(TastiAcceleratori, ARemovedItemNoLongerAnswersAndFreesItsLetter) {
  // "Chiudi" and "Cerca" share their first letter: the second takes another while both stay.
  QAction* cerca = menu_->addAction(QStringLiteral("Cerca"));
  cerca->setObjectName(QStringLiteral("Cerca"));
  QObject::connect(cerca, &QAction::triggered, cerca,
                   [this] { scelte_ << QStringLiteral("Cerca"); });
  EXPECT_EQ(Premi(Qt::Key_C, "c"), QStringList{QStringLiteral("Chiudi")});
  EXPECT_EQ(Premi(Qt::Key_E, "e"), QStringList{QStringLiteral("Cerca")});

  QAction* chiudi = Voce("Chiudi");
  menu_->removeAction(chiudi);
  EXPECT_EQ(Premi(Qt::Key_C, "c"), QStringList{QStringLiteral("Cerca")});
  EXPECT_EQ(cerca->text(), QStringLiteral("&Cerca"));

  // Removed while the menu is open.
  menu_->popup(QPoint(0, 0));
  menu_->removeAction(cerca);
  scelte_.clear();
  QKeyEvent premuto(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
  QApplication::sendEvent(menu_, &premuto);
  EXPECT_TRUE(scelte_.isEmpty());
  menu_->hide();
  EXPECT_EQ(Premi(Qt::Key_A, "a"), QStringList{QStringLiteral("Apri")});
}

TEST_F(TastiAcceleratori, AHiddenItemGivesItsLetterBackWhenShown) {
  // A hidden item chooses after the shown ones; shown again, it has a letter of its own.
  QAction* aggiorna = menu_->addAction(QStringLiteral("Aggiorna"));
  aggiorna->setObjectName(QStringLiteral("Aggiorna"));
  QObject::connect(aggiorna, &QAction::triggered, aggiorna,
                   [this] { scelte_ << QStringLiteral("Aggiorna"); });
  Voce("Apri")->setVisible(false);
  EXPECT_EQ(Premi(Qt::Key_A, "a"), QStringList{QStringLiteral("Aggiorna")});
  Voce("Apri")->setVisible(true);
  EXPECT_EQ(Premi(Qt::Key_A, "a"), QStringList{QStringLiteral("Apri")});
  EXPECT_EQ(Premi(Qt::Key_G, "g"), QStringList{QStringLiteral("Aggiorna")});
}

// A caption set again as it stands (the rows editor sets its column's captions at every cell)
// leaves the item alone, whether it shows the letter its menu gave it or not yet.
TEST_F(TastiAcceleratori, ACaptionSetAgainLeavesTheItemAlone) {
  QAction* salva = Voce("Salva");
  int cambi = 0;
  const QMetaObject::Connection conta =
      QObject::connect(salva, &QAction::changed, salva, [&cambi] { ++cambi; });
  ImpostaCaption(salva, QStringLiteral("Salva"));
  EXPECT_EQ(cambi, 0);
  EXPECT_EQ(Premi(Qt::Key_S, "s"), QStringList{QStringLiteral("Salva")});
  EXPECT_EQ(salva->text(), QStringLiteral("&Salva"));
  cambi = 0;
  ImpostaCaption(salva, QStringLiteral("Salva"));
  EXPECT_EQ(cambi, 0);
  EXPECT_EQ(salva->text(), QStringLiteral("&Salva"));
  ImpostaCaption(salva, QStringLiteral("Registra"));
  EXPECT_EQ(cambi, 1);
  EXPECT_EQ(Premi(Qt::Key_R, "r"), QStringList{QStringLiteral("Salva")});
  EXPECT_TRUE(Premi(Qt::Key_S, "s").isEmpty());
  QObject::disconnect(conta);
}

// The menu bar, always on screen, has its letters at once: a renamed menu shows the letter of
// its new caption without being opened.
TEST_F(TastiAcceleratori, AMenuBarRenamedMenuTakesItsNewLetterAtOnce) {
  QMenuBar barra(finestra_.get());
  QMenu* file = barra.addMenu(QStringLiteral("File"));
  QMenu* modifica = barra.addMenu(QStringLiteral("Modifica"));
  EXPECT_EQ(file->menuAction()->text(), QStringLiteral("&File"));
  EXPECT_EQ(modifica->menuAction()->text(), QStringLiteral("&Modifica"));
  modifica->setTitle(QStringLiteral("Finestra"));
  EXPECT_EQ(modifica->menuAction()->text(), QStringLiteral("F&inestra"));
  barra.removeAction(file->menuAction());
  EXPECT_EQ(modifica->menuAction()->text(), QStringLiteral("&Finestra"));
}

}  // namespace
}  // namespace qo::platform
