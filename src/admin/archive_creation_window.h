#pragma once

// "Crea Nuovo Archivio": the name of a new archive, the start choice of its fields and the
// table of their names and lengths. The rules are in archive_creation.h.

#include "admin/archive_creation.h"
#include "foundation/windows/modal_window.h"

#include <QString>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormCreaArch : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormCreaArch(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QGroupBox* GroupBox1;
  QLineEdit* Edit1;
  QPushButton* Button1n;
  platform::GruppoRadio* RadioGroup1;
  QLineEdit* Edit2;
  QPushButton* Button2n;
  QPushButton* BitBtn3n;
  QPushButton* BitBtn1n;
  QPushButton* JvXPButton3;
  platform::Griglia* StringGrid1;
  QLabel* Label3;
  QPushButton* Button1_Canc;
  QPushButton* Button_Inc;
  QPushButton* BitBtn4n;
  QPushButton* BitBtn5n;
  QPushButton* BitBtn2n;
  QPushButton* JvXPButton6;

  bool Confermato() const { return confermato_; }
  // The name typed or chosen, printable characters only, in capitals.
  QString NomeArchivio() const;
  // The rows of the table, from row 1.
  std::vector<RigaCampoNuovo> Righe() const;

  void AggiornaPulsanti();
  void InizializzaCampiNuovoArchivio();
  void AggiornaEtichettaLunghezza();
  void EliminaRigaCampo();

 public slots:
  void Button1Click();
  void Button2Click();
  void TabSheet2Show();
  void BitBtn5Click();

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void ImpostaLarghezze();
  QString sceltaConfermata_;
  bool confermato_ = false;
};

}  // namespace qo
