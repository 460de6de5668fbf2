#pragma once

// The settings of the web-shop export ("Esportazione dati per e-commerce", TFormE_Comm): for
// each channel the automatic export, the registries with their configuration, the
// confirmation, the start, exit, set-time and interval schedule and the "ECOM" parameter; the
// reload before every export; the reset of the modified-elements control.

#include "foundation/windows/modal_window.h"

#include <array>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace qo {

class TFormE_Comm : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormE_Comm(QWidget* genitore = nullptr);

  // The controls from the last-used values, and back.
  void RiempiControlli();
  void LeggiControlli();

  struct Canale {
    QCheckBox* automatico = nullptr;
    std::array<QCheckBox*, 3> registri{};  // "Articoli", "Clienti", "Fornitori"
    std::array<QPushButton*, 3> configura{};
    QCheckBox* conferma = nullptr;
    QCheckBox* avvio = nullptr;
    QCheckBox* uscita = nullptr;
    QCheckBox* orari = nullptr;
    std::array<QTimeEdit*, 5> ore{};
    QCheckBox* intervalli = nullptr;
    std::array<QTimeEdit*, 3> intervallo{};  // start, end, interval
    QCheckBox* pianificato = nullptr;
    QPushButton* esporta = nullptr;
  };
  std::array<Canale, 2> canali;
  QTabWidget* PageControl1 = nullptr;
  QCheckBox* CheckBox_Ricarica = nullptr;
  QPushButton* Button_Salva = nullptr;
  QPushButton* Button_Reset = nullptr;
  QPushButton* Button_Cartella = nullptr;

 public slots:
  void Button_SalvaClick();
  void Button_ResetClick();
};

// Opens the settings window; the values are kept with "Salva parametri".
void ApriEsportazioneEcommerce();

}  // namespace qo
