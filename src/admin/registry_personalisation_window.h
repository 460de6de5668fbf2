#pragma once

// The registry personalisation window ("Personalizzazione Anagrafica"): one check per field
// of the registry, usage levels and feature boxes that tick groups of fields, saved profiles.
// The caller stores the ticks after "OK".

#include "admin/registry_personalisation_rules.h"
#include "foundation/windows/modal_window.h"

#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFormArcAtt : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormArcAtt(RecArchivio* archivio, QWidget* genitore = nullptr);

  // The ticks of the list, and the list from ticks.
  SpuntePersonalizzazione Spunte() const;
  void ImpostaSpunte(const SpuntePersonalizzazione& spunte);
  // The view chosen in " Rendi attivi i campi in ... " of the page shown.
  int TipoAttivazione() const;
  // CheckBox_PerUtente: the choice of fields kept per workstation.
  bool PerUtente() const;
  // The profiles listed again from the archives folder.
  void ElencaProfili();

  QListWidget* CheckListBox1;
  QLabel* Label_Conta;
  QTabWidget* PageControl1;
  QWidget* TabSheet_Cl;
  QWidget* TabSheet_Ar;
  QWidget* TabSheet_Pers;
  platform::GruppoRadio* RadioGroup1_cl;
  platform::GruppoRadio* RadioGroup1_ar;
  platform::GruppoRadio* RadioGroup_Prz;
  platform::GruppoRadio* RadioGroup4_cl;
  platform::GruppoRadio* RadioGroup4_ar;
  QCheckBox* Caselle[NumCasellePersonalizzazione];
  QGroupBox* GroupBox_Vis;
  QGroupBox* GroupBox_Gest;
  QPushButton* Button1_cl;
  QPushButton* Button1_ar;
  QListWidget* ListBox1;
  QCheckBox* CheckBox_PerUtente;
  QString profiloCorrente;
  bool ok = false;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn5Click();
  void CheckListBox1ClickCheck();
  void RadioGroup1Click(int livello);
  void CheckBox1Click();
  void RadioGroup4_clClick(int indice);
  void Button1Click();
  void ListBox1Click();
  void Button3Click();

 protected:
  void FormShow() override;

 private:
  void AggiornaCaselle();
  RecArchivio* archivio_;
  bool articoli_;
  bool attivaTutti_ = true;
  bool mostrata_ = false;
  QStringList voci_;
  QStringList fileProfili_;
};

}  // namespace qo
