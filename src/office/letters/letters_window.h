#pragma once

// The letters window "Lettere/Documenti": the models of a registry's binder, and the letters
// merged from one of them for the current element or for every selected element.

#include "foundation/windows/modal_window.h"
#include "office/letters/letter_merge.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormWriteDoc : public FinestraModale {
  Q_OBJECT

 public:
  TFormWriteDoc(RecArchivio* archivio, bool stampaOk, bool modelloMail, bool singolo,
                QWidget* genitore = nullptr);

  // Fills the model list of the chosen binder and search text, and the controls that
  // depend on it.
  void CaricaListaModelli();
  // The path of the selected model; empty for "<< Nuovo Modello >>".
  QString PercorsoModello() const;
  // Runs the editor once for the current element (edit mode or "un solo") or for every
  // selected element from the current one onward.
  void EseguiLettere(bool modifica, bool testoMail);
  // The merge data of the element, then the editor; false when the person chose "Esci".
  bool PreparaLettera(ELEM* elemento, bool modifica, bool testoMail, bool successivo);

  platform::GruppoRadio* RadioGroupRaccoglitore = nullptr;
  QLineEdit* EditRicerca = nullptr;
  QPushButton* BitBtnCerca = nullptr;
  QGroupBox* GroupBoxModelli = nullptr;
  QListWidget* ListBoxModelli = nullptr;
  QLabel* LabelData = nullptr;
  QLineEdit* EditData = nullptr;
  QSpinBox* SpinEditProgressivo = nullptr;
  platform::GruppoRadio* RadioGroupAnteprima = nullptr;
  QCheckBox* CheckBoxConferma = nullptr;
  QPushButton* BitBtnAnteprima = nullptr;
  QPushButton* BitBtnModifica = nullptr;
  QPushButton* BitBtnEmail = nullptr;
  QPushButton* BitBtnCancella = nullptr;
  QPushButton* BitBtnHelp = nullptr;
  QPushButton* BitBtnChiudi = nullptr;

 public slots:
  void BitBtnAnteprimaClick();
  void BitBtnModificaClick();
  void BitBtnEmailClick();
  void BitBtnCancellaClick();
  void AggiornaPulsanti();

 private:
  RecArchivio* archivio_;
  bool stampaOk_;
  bool singolo_;
  bool modelloMail_;
  bool anteprima_ = false;
  std::vector<ModelloLettera> modelli_;
};

// The binder and search text remembered while the program runs.
extern int RaccoglitoreLettere;
extern QString RicercaModelliLettere;

// The letters window on a registry (see office_windows.h for the flags).
void ApriLettereDocumenti(RecArchivio* archivio, bool stampaOk, bool selezionaPrima,
                          bool controllaArchivio, bool modelloMail, bool singolo);

}  // namespace qo
