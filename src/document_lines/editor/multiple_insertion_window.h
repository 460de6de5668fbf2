#pragma once

// The multiple insertion into a column of the rows editor ("Inserisci ..."): the window
// "Inserimento Multiplo sulla Colonna" collects one value per line, typed or pasted, keeps the
// chosen part of each line and gives them back as a "|" list that the editor writes down the
// column.

#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qo {

// What to keep of each line (" Per ogni riga considerare ").
enum ModoInserimentoMultiplo {
  InsTutto = 0,          // "Tutto"
  InsPrimaParola = 1,    // "la Prima Parola"
  InsUltimaParola = 2,   // "l'Ultima Parola"
  InsPrefissoSuffisso = 3,  // "Prefisso e/o Suffisso"
  InsSoloNumeri = 4,     // "solo i Numeri"
};

class TFormInsCol : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormInsCol(QWidget* genitore = nullptr);

  QPlainTextEdit* Memo1 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QRadioButton* RadioButton_Modo[5] = {};
  QLabel* Label_Prefisso = nullptr;
  QLineEdit* Edit_Prefisso = nullptr;
  QLabel* Label_Suffisso = nullptr;
  QLineEdit* Edit_Suffisso = nullptr;
  QWidget* Panel_EliminaZero = nullptr;
  QCheckBox* CheckBox_EliminaZero = nullptr;
  QPushButton* BitBtn_OK = nullptr;
  QPushButton* BitBtn_Annulla = nullptr;

  int Modo() const;
  void ImpostaModo(int modo);
  // The prefix and suffix or separator boxes shown as the mode asks.
  void AggiornaModo();
  // The memo's lines, as the person sees them.
  QStringList Righe() const;
};

// One value per line, each closed by "|", in line order: the part of the trimmed line that the
// mode keeps (the separator of modes 1 and 2 is the second box's text, a blank when empty;
// mode 3 puts the prefix before and the suffix after). A line of mode 2 without the separator
// is taken whole, as mode 1 takes it.
QString ValoriInserimentoMultiplo(const QStringList& righe, int modo, const QString& prefisso,
                                  const QString& secondo);

// The window for the column titled titolo; true when confirmed with "OK", with the values.
// eliminaZero becomes true when the offer was made and its box is ticked (confirmed or not).
// The mode and the box are remembered (InsColonneRiga: the mode, plus 100 with the box).
bool InserisciMultiploColonna(const QString& titolo, QString& valori, bool offriEliminaZero,
                              bool& eliminaZero);

}  // namespace qo
