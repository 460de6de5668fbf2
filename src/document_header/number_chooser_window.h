#pragma once

// "Numero Documento" (TFormNumFat): year, series and progressive number of the document about
// to be written or opened, showing whether a document is at that number and to whom.

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormNumFat : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormNumFat(QWidget* genitore = nullptr);

  QSpinBox* NumberBox_Anno;
  QSpinBox* NumberBox_Num;
  platform::GruppoRadio* RadioGroup1;
  QPushButton* Button1_def;
  QCheckBox* CheckBox_Mod;
  QPushButton* BitBtn3;
  QLabel* Label3_VisCli;
  QLabel* Label4;
  QLabel* Label_NomeDoc;
  QLabel* Label_agg;
  QPushButton* Button_CancAgg;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox3;
  QPushButton* Button_Rapido;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;

  // The caller's arguments.
  bool Apertura = false;
  bool NumeroImpostato = false;
  bool Successione = false;
  QString PaginaHelp;
  int CodiceIntestatario = 0;
  bool Confermato = false;

  // The series of the type, the number proposed and the year.
  void Riempi();
  // A series or a year chosen: the next number of that store.
  void BollettarioOAnnoCambiato();
  // What is at the chosen number, and the buttons that follow from it.
  void Aggiorna();
  // The last part of Aggiorna: the controls that follow the boxes.
  void AggiornaControlli();
  // Number, year and series into the current document's globals.
  void ScriviScelta();
  // The jump checks, then ScriviScelta.
  void ApplicaScelta();
  void BitBtn1Click();
  void BitBtn3Click();
  void Button1_defClick();
  void Button_CancAggClick();
  void Button_RapidoClick();

 private:
  bool riempito_ = false;
  bool esisteDocumento_ = false;
  QString nomeIntestatario_;
};

}  // namespace qo
