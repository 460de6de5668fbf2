#pragma once

// The company data window "Dati globali relativi all'attività che si vuole gestire": the
// eight heading lines of the documents, the sender data of the electronic invoice, the base
// program parameters and the two logos. "OK" stores everything and closes only when every
// file was written; "Annulla" reloads what was on disk when the window opened.

#include "admin/company/company_list.h"
#include "foundation/settings/company_identity.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

// The values the window edits, as a plain record.
struct DatiFinestraAzienda {
  std::array<QString, 8> righe;
  RecDatiMittenteFE mittente;
  bool prezziIvaCompresa = false;
  bool costiIvaCompresa = false;
  bool archiviPersonalizzabili = false;
  int tipoSalvataggio = 0;
  QString ivaPredefinita;
};

// The values in memory, and stores a record into them (the backup type applies its rule);
// false when the default VAT is not a number (reported).
DatiFinestraAzienda DatiAziendaCorrenti();
bool ApplicaDatiAzienda(const DatiFinestraAzienda& dati);

class TFormSysAzi : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSysAzi(bool soloMittente, QWidget* genitore = nullptr);

  void Riempi(const DatiFinestraAzienda& dati);
  DatiFinestraAzienda Leggi() const;

  QTabWidget* PageControl1;
  QWidget* TabSheet1_DtUt;
  QWidget* TabSheet3_FtPA;
  QWidget* TabSheet4_Parm;
  QWidget* TabSheet5_Logo;
  QWidget* TabSheet7_Aziende;
  // The companies page: the list as edited, shown in the grid.
  QTableWidget* StringGrid1;
  QCheckBox* CheckBox2c;
  QCheckBox* CheckBox_ChiediAvvio;
  std::vector<VoceAzienda> aziende;
  std::array<QLineEdit*, 8> EditRiga;
  // The sender-data edits by their object names, with the text field of each.
  struct CampoTesto {
    QLineEdit* edit;
    QString RecDatiMittenteFE::*campo;
  };
  std::vector<CampoTesto> campiMittente;
  QComboBox* Cb_RegFis2;
  QComboBox* Cb_SocRea2;
  QComboBox* Cb_LiqRea2;
  QCheckBox* CheckBox_Fis2;
  QCheckBox* CheckBox_NonRes_121;
  QCheckBox* CheckBox_IscrRea_124;
  QCheckBox* CheckBox_RapprIt_13;
  // "Confermo di aver letto l’informativa sulla "Conservazione Sostitutiva"".
  QCheckBox* CheckBox_Cons;
  QCheckBox* CheckBox_Fis3;
  QCheckBox* CheckBox_VisDatAna;
  QCheckBox* CheckBox_VisDatAgg;
  QRadioButton* RadioButton_c1N;
  QRadioButton* RadioButton_c1;
  QRadioButton* RadioButton_c2N;
  QRadioButton* RadioButton_c2;
  QCheckBox* CheckBox3;
  platform::GruppoRadio* RadioGroup_MinMax;
  QLineEdit* Edit_IvaDef;
  std::array<QLabel*, 2> Immagine;
  // The logos chosen while the window is open; a null picture is not changed, an empty one
  // ("Nessuno") is stored as an empty bitmap.
  std::array<QImage, 2> logo;
  std::array<bool, 2> logoCambiato{false, false};
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  // The help panel: its switch is the one of the settings windows, kept for the run.
  QTextEdit* RichEdit1;
  QLabel* Label50;
  QCheckBox* CheckBox27;

  bool confermato = false;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void Button_RipRig1Click();
  void Button2Click();
  void Button_CopyUtClick();
  void Button_IncUtClick();
  void Button_CopyFEClick();
  void Button_IncFEClick();
  void LeggiLogo(int n);
  // The picture of the clipboard as logo n; an error when the clipboard holds none.
  void IncollaLogo(int n);
  void NessunLogo(int n);
  void CampoFiscaleExit(QLineEdit* edit, QLineEdit* paese, bool togliSpazi);
  void NazioneExit(QLineEdit* edit);
  void DisponiPagina();
  void CaricaGrigliaAziende();
  bool SalvaGrigliaAziende();
  void NuovaAzienda();
  void ModificaAzienda();
  void CancellaAzienda();
  void CheckBox2cClick();
  void MostraGrigliaAziende();
  void CheckBox27Click();
  // The info text of the page shown into the help panel, only while the panel is on.
  void MostraInfoPagina();

 protected:
  // A double click on the help panel or on its label opens the manual viewer.
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  QWidget* CreaPaginaMittente();
  QLineEdit* Campo(const char* nome) const;
  void MostraLogo(int n);
};

// Opens the window: configurazioneIniziale from "Configurazione Iniziale del Programma",
// soloMittente showing only the sender data; soloAttivita returns at once. Returns whether
// the person confirmed with "OK" and everything was stored.
bool ApriDatiAzienda(bool configurazioneIniziale, bool soloAttivita, bool soloMittente);

}  // namespace qo
