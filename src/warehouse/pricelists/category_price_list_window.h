#pragma once

// The window "Listino per Categorie": for one customer, the price list applied to the
// articles of each commodity category.

#include "foundation/windows/modal_window.h"

#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;

namespace qo {

namespace platform {
class Griglia;
}

class TFormLixCat : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLixCat(QWidget* genitore = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  platform::Griglia* StringGrid1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  // The customer whose table the grid shows.
  std::int32_t Cliente = 0;
  // Set by "OK" once the table was saved.
  bool Confermato = false;

  // The grid from the category names and the table in memory.
  void RiempiGriglia();
  // The last row whose "Listino" cell is not blank (0 none).
  int UltimaRigaListino() const;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  bool TastoGriglia(int tasto);
  void LarghezzeColonne();
};

// Edits the customer's table (internal code 1..99999998, access to the customers' module).
void ApriListinoCategorie(std::int32_t cliente, const QString& nome);

}  // namespace qo
