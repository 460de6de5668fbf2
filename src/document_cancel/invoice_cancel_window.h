#pragma once

// The cancellation windows of one document: TFormFtCanc ("Cancella documento") for invoices,
// TFormDdtCan ("Cancella Documento di Trasporto") for delivery notes. Each chooses series,
// year and number, shows the document, and runs the cancellation (invoice_cancel.h) in full
// mode or postings-only mode as its caller asked.

#include "document_cancel/invoice_cancel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormFtCanc : public QDialog {
  Q_OBJECT

 public:
  TFormFtCanc(int tipo, bool soloAggiornamenti, QWidget* parent = nullptr);

  // Series, year and number shown; the window reads and shows that document.
  void Imposta(int serie, int anno, int numero);
  // The window's choices as the cancellation takes them.
  OpzioniCancellazioneDoc Opzioni() const;
  int Numero() const;
  int Anno() const;
  int Serie() const;
  bool Confermata() const { return confermata_; }

  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit5;
  platform::GruppoRadio* RadioGroup1;
  QLabel* Label4;
  QLabel* Label17;
  QLabel* Label1;
  QGroupBox* GroupBox1;
  QCheckBox* CheckBox2_mg;
  QCheckBox* CheckBox1_ec;
  QCheckBox* CheckBox5_pn;
  QCheckBox* CheckBox4_sc;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox_CancXml;
  QGroupBox* GroupBox2;
  std::array<QCheckBox*, 3> CheckBoxReg{};
  std::array<QComboBox*, 3> ComboBoxReg{};
  std::array<QLineEdit*, 3> EditReg{};
  std::array<QLabel*, 3> LabelReg{};
  std::array<QToolButton*, 3> SpeedButtonReg{};
  QPushButton* Button5;
  QPushButton* BitBtn1_Canc;
  QPushButton* BitBtn6;
  QPushButton* BitBtn2;
  QPushButton* BitBtn5;

 public slots:
  void MostraDocumento();
  void AggiornaAbilitazioni();
  void Button5Click();
  void BitBtn1_CancClick();
  void BitBtn6Click();
  void BitBtn5Click();

 private:
  void CaricaRegistrazioni(const std::array<RegistrazioneCancellazione, 3>& r);
  void AggiornaEtichettaCodice(int i);
  void ScegliCodice(int i);
  bool ControllaConti();

  int tipo_;
  bool soloAggiornamenti_;
  bool pronta_ = false;
  bool confermata_ = false;
};

class TFormDdtCan : public QDialog {
  Q_OBJECT

 public:
  TFormDdtCan(int tipo, bool soloAggiornamenti, QWidget* parent = nullptr);

  void Imposta(int serie, int anno, int numero);
  int Numero() const;
  int Anno() const;
  int Serie() const;
  bool Confermata() const { return confermata_; }

  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit5;
  platform::GruppoRadio* RadioGroup1;
  QCheckBox* CheckBox8;
  QLabel* Label4;
  QLabel* Label17;
  QLabel* Label1;
  QLabel* Label1_att;
  QLabel* Label2_att;
  QPushButton* BitBtn1;
  QPushButton* BitBtn6;
  QPushButton* BitBtn2;
  QPushButton* BitBtn5;

 public slots:
  void MostraDocumento();
  void BitBtn5Click();

 private:
  int tipo_;
  bool soloAggiornamenti_;
  bool pronta_ = false;
  bool confermata_ = false;
};

// The cancellation of an invoice (types 1, 5) or delivery note (type 6): soloAggiornamenti
// undoes only the updates the document made; preimpostato with number, year and series
// opens it on that document.
void CancellaFattura(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero,
                     int anno, int serie);
void CancellaDdt(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                 int serie);

}  // namespace qo
