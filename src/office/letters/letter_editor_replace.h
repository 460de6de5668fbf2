#pragma once

// The letter editor's find and replace window ("Sostituisci"): the text to find, its
// replacement, the match-case box and the buttons that find the next one, replace the one
// found and replace them all. The buttons call the editor through the functions given.

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qo {

class TReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  struct Comandi {
    std::function<void(const QString& cerca, bool maiuscole)> trova;
    std::function<void(const QString& cerca, const QString& con, bool maiuscole)> sostituisci;
    std::function<void(const QString& cerca, const QString& con, bool maiuscole)> tutti;
  };
  TReplaceDialog(QWidget* genitore, const QString& cerca, Comandi comandi);

  QLineEdit* EditTrova = nullptr;
  QLineEdit* EditSostituisci = nullptr;
  QCheckBox* CheckMaiuscole = nullptr;
  QPushButton* BtnTrova = nullptr;
  QPushButton* BtnSostituisci = nullptr;
  QPushButton* BtnSostituisciTutto = nullptr;
  QPushButton* BtnChiudi = nullptr;

 private:
  Comandi comandi_;
};

}  // namespace qo
