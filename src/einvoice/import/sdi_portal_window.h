#pragma once

// The window that reads the files downloaded from the tax agency's invoice portal and copies
// their exchange-system data into the summary's documents (`TFormDati_Sdi`). The work itself
// is in sdi_portal_engine.h.

#include "einvoice/import/sdi_portal_engine.h"
#include "foundation/windows/modal_window.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace qo {
namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

// The portal's page from which the invoices' list is downloaded.
extern const char* const IndirizzoPortaleDatiSdi;

class TFormDati_Sdi : public FinestraModale {
  Q_OBJECT

 public:
  TFormDati_Sdi(const QList<QStringList>& riepilogo, int tipoDocumento, QWidget* parent = nullptr);

  ParametriDatiSdi DatiFinestra() const;
  void ImpostaDatiFinestra(const ParametriDatiSdi& p);
  // "Controlla i Dati SdI importati in precedenza" only while the update of those is off.
  void ApplicaVisibilita();

  const ElencoFatturePec& Elenco() const { return elenco_; }
  bool Importato() const { return importato_; }

  // Handlers.
  void BitBtn1Click();        // "Leggi e Importa"
  void Button_SavParClick();  // "Salva Parametri"
  void Button_AEClick();      // "Sito Agenzia Entrate"
  void Button2Click();        // the folder chooser
  void JvXPButton5Click();    // "Riporta il percorso di Default"

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabParametri = nullptr;
  QWidget* TabDati = nullptr;
  QWidget* TabRisultati = nullptr;
  QWidget* TabHelp = nullptr;
  QCheckBox* CheckBox_AggPrec = nullptr;
  QCheckBox* CheckBox_ContrPrec = nullptr;
  QCheckBox* CheckBox_Incongruenze = nullptr;
  platform::GruppoRadio* RadioGroup3 = nullptr;
  QLabel* Label_Cartella = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* JvXPButton5 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* Button_SavPar = nullptr;
  QPushButton* Button_AE = nullptr;
  QPushButton* Button_Chiudi = nullptr;
  platform::Griglia* JvSg = nullptr;
  QPlainTextEdit* Memo_Risultati = nullptr;
  QTextEdit* RichEdit_Help = nullptr;

 protected:
  void FormShow() override;

 private:
  void CreaControlli();
  void MostraElenco();
  void CaricaHelp();

  ElencoFatturePec elenco_;
  int tipoDocumento_ = 1;
  bool importato_ = false;
  int contatoreHelp_ = 0;
};

}  // namespace qo
