#pragma once

// The window "Parametri Agenda Appuntamenti": the appointment book's parameters on the tab
// "Parametri" and, for each of the five doctors, the name, the weekly office hours and the
// holidays on the tabs "Medico N. 1" .. "Medico N. 5". The window shows and reads back a
// RecParametriAgenda; the entry ApriParametriAgenda (office_windows.h) reads and writes the file.

#include "foundation/windows/modal_window.h"
#include "office/appointments/appointment_parameters.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

namespace qo {

namespace platform {
class Griglia;
}

class TFormParPren : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormParPren(QWidget* genitore = nullptr);

  // The controls from the record, and back.
  void MostraParametri(const RecParametriAgenda& rec);
  RecParametriAgenda LeggiParametri() const;
  // The two colour panels (0xBBGGRR).
  void ImpostaColori(int ferie, int prenotato);
  int ColorePannelloFerie() const { return coloreFerie_; }
  int ColorePannelloPren() const { return colorePren_; }
  // Tabs "Medico N. 2" .. "Medico N. 5" shown only up to the number of doctors.
  void AggiornaSchedeMedici();
  bool Salvato() const { return salvato_; }

  QTabWidget* PageControl1 = nullptr;
  QSpinBox* JvSpinEdit1 = nullptr;
  QSpinBox* JvSpinEdit2_Interv = nullptr;
  QTimeEdit* JvTimeEdit1 = nullptr;
  QTimeEdit* JvTimeEdit2 = nullptr;
  QPushButton* Panel_Ferie = nullptr;
  QPushButton* Panel_Pren = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  std::array<QLineEdit*, NumeroMediciAgenda> Edit_Nome{};
  std::array<platform::Griglia*, NumeroMediciAgenda> JvSg_OrSt{};
  std::array<platform::Griglia*, NumeroMediciAgenda> JvSg_Ferie{};
  std::array<QPushButton*, NumeroMediciAgenda> BitBtn_AzzOr{};
  std::array<QPushButton*, NumeroMediciAgenda> BitBtn_Def{};
  std::array<QPushButton*, NumeroMediciAgenda> BitBtn_Azz{};
  std::array<QPushButton*, NumeroMediciAgenda> BitBtn_Fest{};
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 public slots:
  void BitBtn1Click();
  void Panel_FerieClick();
  void Panel_PrenClick();

 private:
  void CreaSchedaMedico(int n);
  // Enter or Tab on a table: "+" copies the cell above, else the text is cleaned and
  // normalized; Enter then moves as each table does.
  bool TastoTabella(platform::Griglia& g, bool orari, int tasto);
  void MostraColore(QPushButton* pannello, int colore);
  void AzzeraOrari(int n);
  void DefaultOrari(int n);
  void AzzeraFerie(int n);
  void FestivitaFerie(int n);
  std::vector<RigaOrarioStudio> OrariDaGriglia(int n) const;
  std::vector<RigaFerie> FerieDaGriglia(int n) const;
  void OrariInGriglia(int n, const std::vector<RigaOrarioStudio>& orari);
  void FerieInGriglia(int n, const std::vector<RigaFerie>& ferie);

  int coloreFerie_ = 0;
  int colorePren_ = 0;
  bool salvato_ = false;
};

}  // namespace qo
