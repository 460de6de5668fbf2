#pragma once

// The certified-mail reader window (`TFormDtPecSdi`): in notices mode it reads the exchange
// system's notices and updates the invoices of the summary's list; in received-invoices mode
// it downloads the invoices suppliers sent and hands them to the importer. Its parameters,
// folder list, message count, saved configurations and log replay are here too; the run
// itself is EseguiLetturaPec (pec_notices.h).

#include "einvoice/mailbox/pec_parameters.h"
#include "foundation/windows/modal_window.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;


namespace qo {
namespace platform {
class Griglia;
}

class TFormDtPecSdi : public FinestraModale {
  Q_OBJECT

 public:
  TFormDtPecSdi(ModoLetturaPec modo, const QList<QStringList>* riepilogo, int anno,
                QWidget* parent = nullptr);

  // The window's values as a record, and back.
  ParametriPec DatiFinestra() const;
  void ImpostaDatiFinestra(const ParametriPec& p);
  void ApplicaVisibilita();

  const ElencoFatturePec& Elenco() const { return elenco_; }
  bool RunAvviato() const { return runAvviato_; }
  bool ErroreRun() const { return erroreRun_; }
  const QStringList& LogRun() const { return log_; }

  // Handlers.
  void Button_ScaricaClick();
  void Button_ListaCartClick();
  void Button1Click();
  void Button_SalvaParClick();
  void Button_DebugClick();
  void Button_OggiClick();
  void Button_ImpFEClick();
  void Button_SalvaConfigClick();
  void Button_CaricaConfigClick();
  void CheckBox_DalClick();

 protected:
  void FormShow() override;

 private:
  void CreaControlli();
  void MostraElenco();
  void MostraLog();
  void ImportaFeScaricate();

  ModoLetturaPec modo_;
  ElencoFatturePec elenco_;
  QStringList log_;
  bool runAvviato_ = false;
  bool erroreRun_ = false;
  int anno_ = 0;

 public:
  QTabWidget* PageControl1;
  QWidget *TabParametri, *TabDati, *TabLog, *TabHelp;
  QLineEdit* Edit_InfoBox;
  QLabel* Label_pec12;
  QComboBox* ComboBox_pec12;
  QGroupBox* GroupBox_Filtri;
  QCheckBox* CheckBox_Ultm;
  QSpinBox* Sp_Ultm;
  QLabel* Label_mail;
  QCheckBox* CheckBox_DaN;
  QSpinBox* Sp_Da;
  QLabel* Label_a;
  QSpinBox* Sp_A;
  QCheckBox* CheckBox_Dal;
  QDateEdit* DateTimePicker_Dal;
  QCheckBox* CheckBox_Al;
  QDateEdit* DateTimePicker_Al;
  QPushButton* Button_Oggi;
  QCheckBox* CheckBox_Auto;
  QSpinBox* Sp_Auto;
  QLabel* Label_Auto;
  QCheckBox* CheckBox_Lette;
  QGroupBox* GroupBox_Acqu;
  QCheckBox* CheckBox_ScarAcqu;
  QCheckBox* CheckBox_ImpAcqu;
  QCheckBox* CheckBox_Conf;
  QPushButton* Button_ImpFE;
  QLabel* Label_Dir;
  QLabel* Label_Anno;
  QCheckBox* CheckBox_Notif;
  QGroupBox* GroupBox_Cartella;
  QPushButton* Button_ListaCart;
  QListWidget* ListBox1_Cart;
  QPushButton* Button1;
  QLabel* Label_Tot;
  QPushButton* Button_Scarica;
  QPushButton* Button_SalvaPar;
  QPushButton* Button_Debug;
  QPushButton* Button_SalvaConfig;
  QPushButton* Button_CaricaConfig;
  QPushButton* Button_Help;
  QPushButton* Button_Chiudi;
  QProgressBar* ProgressBar1;
  QPlainTextEdit* Memo_Og;
  platform::Griglia* JvSg;
  QPlainTextEdit* RichEdit_Log;
  QTextEdit* RichEdit_Help;
};

// Opens the reader in notices mode (riepilogo: the summary's list, row 0 the titles; the
// list as the window left it is written back) or in received-invoices mode (no list). True
// when at least one run was started and the last one ended without an error. anno is the year
// shown, whose e-invoice folder receives the notices.
bool ScaricaDatiPecSdi(QList<QStringList>* riepilogo, bool notifiche, int anno);
bool ScaricaDatiPecDaRiepilogo(QList<QStringList>& riepilogo, int anno);

// Replays a saved run log (Log_pec_SdI.tmp in the temporary folder) on the list: the notices
// found in it are applied as the run applies them; no mailbox is contacted.
void RianalizzaLogPec(const QStringList& log, const ParametriLetturaPec& p,
                      ElencoFatturePec* elenco, StatoLetturaPec& stato);

}  // namespace qo
