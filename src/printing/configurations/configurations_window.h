#pragma once

// The saved-configurations window "Gestione configurazioni" (TFormScNfil): the names of one
// kind of configuration in a folder, to store under a new or existing name or to load one.

#include "printing/configurations/saved_configurations.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qo {

// The window's result codes besides QDialog::Rejected and Accepted.
constexpr int EsitoDialogoFileConfigurazione = 2;

class TFormScNfil : public QDialog {
  Q_OBJECT

 public:
  TFormScNfil(bool salva, bool cancellaOk, const QString& cartella, const QString& tipo,
              const QString& prefisso, const QString& altreEstensioni, QWidget* parent = nullptr);

  QLabel* Label1;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* Button_canc;
  QPushButton* Button_Load;
  QLineEdit* Edit2;
  QToolButton* Button_Azz;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QGroupBox* GroupBox1;
  QLineEdit* Edit1;
  QToolButton* Button_Ultm;
  QListWidget* ListBox1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;

  // Fills the list from the folder with the search text (RiempiElencoConfigurazioni).
  void RiempiElencoConfigurazioni();
  // Shows the buttons as the mode, the name and the selection allow.
  void AggiornaPulsantiConfigurazioni();
  // Sets the list's font size (6 to 32) on the list and the name box.
  void ImpostaCarattere(int dimensione);
  // The window's height for the names listed, within the screen.
  void DimensionaFinestra();

  const std::vector<VoceConfigurazione>& Voci() const { return voci_; }

 public slots:
  void BitBtn1Click();
  void Button_cancClick();
  void ListBox1Click();
  void ListBox1DblClick();

 private:
  bool salva_;
  bool cancellaOk_;
  QString cartella_;
  QString tipo_;
  QString prefisso_;
  QString altreEstensioni_;
  std::vector<VoceConfigurazione> voci_;
};

// The height of the window: (names + 2) x (item height + 1) + the name group + the button bar
// + 42, at most the limit; then, when different from the current height, kept on the screen
// and within 270 and the screen height less 60.
int AltezzaFinestraConfigurazioni(int nomi, int altezzaVoce, int altezzaGruppo, int altezzaBarra,
                                  int limite, int altezzaAttuale, int alto, int altezzaSchermo);

// The window on the configurations of a kind: true when the person confirmed, the full path
// of the file chosen in NomeFileScelto (empty at the start of every call). Arguments: caption
// (empty keeps "Gestione configurazioni"), caption of the confirm button (empty: "Memorizza"
// to store, "Seleziona" to load), the name shown at opening, the folder (empty: the default),
// the kind (the extension, no dot), the file-dialog filter (empty: "File  |*." + kind), the
// prefix of the names listed, the extra extensions deleted with a configuration ("|"
// separated), save mode, the button to the platform's file dialog, deletion allowed.
bool ScegliConfigurazione(const QString& caption, const QString& pulsante,
                          const QString& nomeIniziale, const QString& cartella, const QString& tipo,
                          const QString& filtro, const QString& prefisso,
                          const QString& altreEstensioni, bool salva, bool dialogoFileOk,
                          bool cancellaOk);

// ScegliConfigurazione with the usual confirm button: the chosen file, empty when cancelled.
QString GestioneConfigurazioni(const QString& caption, const QString& nomeIniziale,
                               const QString& cartella, const QString& tipo, const QString& filtro,
                               const QString& prefisso, const QString& altreEstensioni, bool salva,
                               bool dialogoFileOk, bool cancellaOk);

// A single line of text stored under a configuration of kind "~28" in the cash-journal
// folder, and read back (empty when cancelled).
void SalvaTestoConfig(const QString& testo);
QString CaricaTestoConfig();

}  // namespace qo
