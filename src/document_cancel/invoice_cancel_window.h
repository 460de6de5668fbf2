#pragma once

// The cancellation windows of one document: TFormFtCanc ("Cancella documento") for invoices,
// TFormDdtCan ("Cancella Documento di Trasporto") for delivery notes. Each chooses series,
// year and number (the choice both share, SceltaDocCancellazione), shows the document, and
// runs the cancellation (invoice_cancel.h) in full mode or postings-only mode as its caller
// asked.

#include "document_cancel/invoice_cancel.h"
#include "documents/store/document.h"

#include <QDialog>

#include <array>
#include <optional>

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

// The choice of the document to cancel that both windows share: number (SpinEdit4), year
// (SpinEdit5), series (RadioGroup1) and the type's name (Label4), the caption made from the
// type. A change of any of them shows the chosen document (MostraDocumento); a change of
// series loads the type parameters of that series and proposes its last number.
class SceltaDocCancellazione : public QDialog {
  Q_OBJECT

 public:
  // Series, year and number shown; the window reads and shows that document.
  void Imposta(int serie, int anno, int numero);
  int Numero() const;
  int Anno() const;
  int Serie() const;
  bool Confermata() const { return confermata_; }

  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit5;
  platform::GruppoRadio* RadioGroup1;
  QLabel* Label4;

 public slots:
  virtual void MostraDocumento() = 0;

 protected:
  // anno: the year shown at first.
  SceltaDocCancellazione(int tipo, int anno, QWidget* parent);
  // The chosen document, read into a value of its own: nothing when no number is chosen or
  // its key or header is cleared.
  std::optional<Documento> DocumentoScelto() const;
  // The caption, the type's name and the series list (shown when the type has more than one),
  // the type's default series chosen; called by the window once its controls are laid out.
  void ImpostaApertura();

  int tipo_;
  bool pronta_ = false;
  bool confermata_ = false;
};

// The start both cancellations share: access to the type's documents, the ledger archive,
// the type parameters of the default series, and the document proposed in the window: with
// preimpostato the one given, else the last one of the default series of the year anno.
struct SceltaInizialeCancellazione {
  int serie = 0;
  int anno = 0;
  int numero = 0;
};
std::optional<SceltaInizialeCancellazione> PreparaCancellazione(int tipo, bool preimpostato,
                                                                int numero, int anno, int serie);

class TFormFtCanc : public SceltaDocCancellazione {
  Q_OBJECT

 public:
  // anno: the year shown at first (the working year when not given).
  TFormFtCanc(int tipo, bool soloAggiornamenti, int anno = 0, QWidget* parent = nullptr);

  // The window's choices as the cancellation takes them.
  OpzioniCancellazioneDoc Opzioni() const;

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
  void MostraDocumento() override;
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

  bool soloAggiornamenti_;
};

class TFormDdtCan : public SceltaDocCancellazione {
  Q_OBJECT

 public:
  // anno: the year shown at first (the working year when not given).
  TFormDdtCan(int tipo, bool soloAggiornamenti, int anno = 0, QWidget* parent = nullptr);

  QCheckBox* CheckBox8;
  QLabel* Label17;
  QLabel* Label1;
  QLabel* Label1_att;
  QLabel* Label2_att;
  QPushButton* BitBtn1;
  QPushButton* BitBtn6;
  QPushButton* BitBtn2;
  QPushButton* BitBtn5;

 public slots:
  void MostraDocumento() override;
  void BitBtn5Click();

 private:
  bool soloAggiornamenti_;
};

// The cancellation of an invoice (types 1, 5) or delivery note (type 6): soloAggiornamenti
// undoes only the updates the document made; preimpostato with number, year and series
// opens it on that document, else on the last document of the default series of the year anno
// (the working year for 0).
void CancellaFattura(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero,
                     int anno, int serie);
void CancellaDdt(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                 int serie);

}  // namespace qo
