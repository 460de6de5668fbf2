#pragma once

// The windows of the two movement editors (journal_entry_editors.h): TFormPnMmod edits a row
// of the warehouse journal, TFormPnMqmd a row of the current-quantity file. Both work on
// RecPnotaCorrente, loaded by their entry routine before they open.

#include "warehouse/warehouse_journal.h"

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

// What the two editors share; quantita_ tells the current-quantity editor.
class FormModificaMovimento : public QDialog {
 public:
  // Fills the controls from RecPnotaCorrente, for the row at the index of the year.
  void Prepara(int indice, int anno);
  // The answer: the row was saved or cancelled.
  bool Modificato() const { return modificato_; }

  QGroupBox* GroupBox1;
  QDateEdit* DateTimePicker1;
  QLineEdit* Edit1;             // code
  QLineEdit* Edit2;             // description
  QLineEdit* Edit3;             // quantity (the change, in the current-quantity file)
  QLineEdit* Edit4;             // unit
  QLineEdit* Edit5;             // sale amount (quantity before)
  QLineEdit* Edit6;             // cost (quantity after)
  QLineEdit* Edit7 = nullptr;   // discount
  QLineEdit* Edit8;             // document reference
  QLineEdit* Edit9;             // party
  QLineEdit* Edit10 = nullptr;  // province
  QLineEdit* Edit11 = nullptr;  // postal code
  QLineEdit* Edit12 = nullptr;  // new customer "S"/"N"
  QLineEdit* Edit13 = nullptr;  // zone
  QLineEdit* Edit14 = nullptr;  // town
  QLineEdit* Edit15 = nullptr;  // VAT rate
  QGroupBox* GroupBoxAnalisi;
  // ComboBox_p0..p3 (article categories of kinds 6, 3, 4, 5), ComboBox_c1..c3 (party
  // categories of kinds 0, 1, 2; journal editor only).
  std::array<QComboBox*, 4> ComboProdotto{};
  std::array<QComboBox*, 3> ComboCliente{};
  platform::GruppoRadio* RadioGroup1;
  QPushButton* BitBtn1;  // "Aggiorna"
  QPushButton* BitBtn2;  // "Annulla"
  QPushButton* BitBtn3;  // "Help"
  QPushButton* JvXPButton1;

  void BitBtn1Click();
  void JvXPButton1Click();
  void BitBtn3Click();

 protected:
  explicit FormModificaMovimento(bool quantita, QWidget* parent);

 private:
  // The number fields with their format codes.
  struct CampoNumero {
    QLineEdit* edit;
    int formato;
    double* valore;
  };
  std::vector<CampoNumero> CampiNumero(REC_PNOT2v& r) const;

  bool quantita_;
  int indice_ = 0;
  int anno_ = 0;
  bool modificato_ = false;
  bool dataToccata_ = false;
};

class TFormPnMmod : public FormModificaMovimento {
 public:
  explicit TFormPnMmod(QWidget* parent = nullptr);
};

class TFormPnMqmd : public FormModificaMovimento {
 public:
  explicit TFormPnMqmd(QWidget* parent = nullptr);
};

}  // namespace qo
