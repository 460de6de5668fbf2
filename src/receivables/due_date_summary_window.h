#pragma once

// The window "Riepilogo scadenze": the calendar of the due dates of the chosen books over
// twelve months, the list of a day's (or all) due dates, and the opening of a listed due
// date's book for changes.

#include "foundation/windows/modal_window.h"
#include "receivables/due_date_summary.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QSpinBox;
class QTabWidget;

namespace qo {
namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormRpScad : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRpScad(QWidget* genitore = nullptr);

  // The opening steps up to showing: books, period, default filter file, "Auto".
  void Prepara();
  // "Ricerca".
  void Ricerca();
  // A click on a calendar cell; "Vis. tutti" (colonna 0).
  void ElencaCella(int colonna, int riga);
  // A double click on the list: the row's book opened for changes.
  void ApriScadenzaElencata(int riga);
  // The period choice and numbers remembered, "Visualizza filtri" stored.
  void Chiusura();

  ParametriRiepilogo Parametri() const;
  void ImpostaParametri(const ParametriRiepilogo& p);
  FiltroScadenze Filtro() const;

  QListWidget* CheckListBox1 = nullptr;
  QPushButton *JvXPButton1 = nullptr, *JvXPButton2 = nullptr;
  QRadioButton *RadioButton_anno = nullptr, *RadioButton_mese = nullptr, *RadioButton_dal = nullptr;
  QSpinBox *SpinEdit_anno = nullptr, *SpinEdit_mm = nullptr, *SpinEdit_aa = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* CheckBox_Filtri = nullptr;
  QGroupBox* GroupBox_Filtri = nullptr;
  // The filter, as the book choice's, its controls named with "f" (RadioGroup1f, ...).
  ControlliFiltroScadenze Filtri;
  platform::GruppoRadio* RadioGroup_NI = nullptr;
  QCheckBox* CheckBox_Auto = nullptr;
  QPushButton *Button1_def = nullptr, *BitBtn1 = nullptr, *Button_VisRutti = nullptr,
              *BitBtn2_StCalendario = nullptr, *BitBtn2_StScadenze = nullptr,
              *JvXPButton5 = nullptr, *JvXPButton6 = nullptr, *Button_calc = nullptr,
              *BitBtn3 = nullptr;
  QLabel *Label4 = nullptr, *Label2 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget *TabSheet_Parametri = nullptr, *TabSheet_Scadenze = nullptr;
  platform::Griglia *JvSg = nullptr, *JvSg_Dett = nullptr;

  // The found due dates (the hidden list grid).
  QList<VoceRiepilogo> Lista;
  bool Calcolato = false;

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void AggiornaVisibilita();
  void DimensionaCalendario();
  void MostraTabScadenze(bool mostra);
  void StampaGriglia(const platform::Griglia& griglia, bool lista);
  int meseInizio_ = 1, annoInizio_ = 2000;
};

}  // namespace qo
