#pragma once

// The web-shop export window ("Esporta", TFormE_CmExp): the shared window of the field
// specifications with the web-shop settings (which elements, the watched field, the last
// delimiter, the photos), the "FTP" and "Help" pages, the Default and shared parameter files
// and the data types taken from the registry's fields.

#include "exchange/fieldexport/field_export_window.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace qo {

namespace platform {
class GruppoRadio;
}  // namespace platform

struct EsportazioneWebShop;

class TFormE_CmExp : public FinestraCampi {
  Q_OBJECT

 public:
  explicit TFormE_CmExp(EsportazioneWebShop& esportazione, QWidget* genitore = nullptr);

  // Every control from the run's values (the shared ones and the web shop's).
  void RiempiTutto();
  // The web-shop controls from the run's values, and back (kept current at every change).
  void RiempiWeb();
  void LeggiWeb();
  // Shows and hides the web-shop controls that depend on others.
  void AggiornaWeb();

  platform::GruppoRadio* RadioGroup_Exp = nullptr;
  QCheckBox* CheckBox_CpMod = nullptr;
  QComboBox* ComboBox_CpMod = nullptr;
  QCheckBox* CheckBox_UltmDel = nullptr;
  QCheckBox* CheckBox_Foto = nullptr;
  QCheckBox* CheckBox_Foto2 = nullptr;
  QPushButton* Button_Default = nullptr;   // "in Default" / "in Default 2"
  QPushButton* Button_LeggiDef = nullptr;  // "Leggi Default"
  QPushButton* Button_copy = nullptr;
  QPushButton* Button_Incl = nullptr;
  QPushButton* Button_TpCmp = nullptr;
  QWidget* TabSheet_Ftp = nullptr;
  QCheckBox* CheckBox_FtpFile = nullptr;
  QLineEdit* Ed_Host = nullptr;
  QLineEdit* Ed_Username = nullptr;
  QLineEdit* Ed_Password = nullptr;
  QLineEdit* Ed_Port = nullptr;
  QLineEdit* Ed_nfRemote = nullptr;
  QCheckBox* CheckBox_FtpFoto = nullptr;
  QLabel* Label_CartFoto = nullptr;
  QLineEdit* Ed_CartFoto = nullptr;
  QCheckBox* CheckBox_WebCom = nullptr;
  QLineEdit* Ed_WebCom = nullptr;
  QTextEdit* RichEdit_Help = nullptr;

  // True once an export of this showing wrote its rows.
  bool righeScritte = false;

 public slots:
  // The export button: with the right of module 26, the whole run.
  void Esporta() override;
  void Button_DefaultClick();
  void Button_LeggiDefClick();
  void Button_copyClick();
  void Button_InclClick();
  void Button_TpCmpClick();

 private:
  EsportazioneWebShop& e_;
  bool riempimentoWeb_ = false;
};

// Shows the window modally on the run; true when an export wrote its rows.
bool MostraFinestraWebShop(EsportazioneWebShop& e);

}  // namespace qo
