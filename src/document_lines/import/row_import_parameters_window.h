#pragma once

// The window "Parametri per l'importazione del dettaglio documento da file di testo": the
// row-import parameters, the field map as a one-row grid, and a preview of the file that
// splits one of its lines into numbered columns headed by the map fields that read them.

#include "document_lines/import/row_import_parameters.h"
#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class Griglia;
}

// The fields of preview line n (from 1) of a text, cut with the separator (empty: tab) and
// the qualifier, at most 1,501; false when the text has fewer than n lines.
bool CampiRigaAnteprima(const QString& testo, int n, const QString& separatore,
                        const QString& qualificatore, QStringList& campi);
// The heading of each preview column: its number, followed by " (" + field + ")" for the map
// fields whose position names it. Positions that are not numbers are listed in errati.
QStringList TitoliAnteprima(int colonne, const QStringList& mappa, const QStringList& titoli,
                            QStringList& errati);

class TFormpImpDat : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormpImpDat(QWidget* genitore = nullptr);

  void MostraParametri(const ParametriImportRecord& p);
  ParametriImportRecord LeggiParametri() const;

  // The coding applied: separator and qualifier for the delimited coding only, the preview
  // only with a file name (then loaded and split).
  void ApplicaCodifica();
  void LeggiFile();
  void VisualizzaPosizione();
  void EtichettaAnteprima();
  void ScegliFile();
  void MemorizzaConfigurazione();
  void CaricaConfigurazione();
  void AdattaLarghezze();

  QLineEdit* Edit_File = nullptr;
  QPushButton* Button_Scegli = nullptr;
  QComboBox* ComboBox_Codifica = nullptr;
  QLineEdit* Edit_Separatore = nullptr;
  QLineEdit* Edit_Qualificatore = nullptr;
  QSpinBox* SpinEdit_RigheSalta = nullptr;
  QCheckBox* CheckBox_ChiediFile = nullptr;
  QCheckBox* CheckBox_ChiediConfig = nullptr;
  QCheckBox* CheckBox_Inizializza = nullptr;
  QCheckBox* CheckBox_CartelleDatate = nullptr;
  QComboBox* ComboBox_Dopo = nullptr;
  platform::Griglia* Griglia_Mappa = nullptr;
  QGroupBox* GroupBox_Anteprima = nullptr;
  QPlainTextEdit* Memo_Anteprima = nullptr;
  QPushButton* Button_LeggiFile = nullptr;
  QSpinBox* SpinEdit_Riga = nullptr;
  QPushButton* Button_Posizione = nullptr;
  platform::Griglia* Griglia_Anteprima = nullptr;
  QPushButton* Button_Memorizza = nullptr;
  QPushButton* Button_Carica = nullptr;
  QPushButton* Button_Larghezze = nullptr;
  QPushButton* BitBtn_OK = nullptr;
  QPushButton* BitBtn_Annulla = nullptr;

 private:
  bool conTitoli_ = true;
};

}  // namespace qo
