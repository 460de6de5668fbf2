#pragma once

// The issued e-invoice window (`TFormConXml`, "Dati relativi all’emissione e archiviazione del
// documento"): shows and edits the current document's phase record (phase_record.h), the five
// phases with their files, dates and transmission channel, and the table of the exchange
// system's notices. The document summary ("Archiviazione") and the signature and dispatch
// window ("Visualizza") open it through ApriDatiEmissioneXml. Only "&Salva", or "Si" to the
// closing question, writes the record; the automatic filing of notices writes at opening.

#include "einvoice/data/phase_record.h"
#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTextEdit;

namespace qo {

namespace platform {
class Griglia;
}

// The channel list of phase 3: its entries, in order.
QStringList CanaliTrasmissioneFasi();
// The default channel as the window opens: a value below 0 (never chosen) becomes 1 with the
// exchange system's portal, else 0; then it is limited to the list.
int CanalePredefinitoFasi(int canale, bool portale, int voci);
// The height of a phase panel: 30 unchecked, 90 checked (phase 4: 219), times 1.2 rounded
// when the window is zoomed.
int AltezzaPannelloFase(int fase, bool spuntata, bool ingrandita);

class TFormConXml : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormConXml(QWidget* parent = nullptr);

  // The window on a document's record (the record loaded, the notices filed when the option
  // is on); modal; true when the record was written on closing.
  bool Esegui(const Documento& doc);

  // The record as the window's fields hold it (the image compared on closing).
  RecFasiDocXml DatiFinestra() const;
  void ImpostaDatiFinestra(const RecFasiDocXml& r);

  // Fills the notice fields from row riga (1-based, the title row excluded) and remembers it.
  void MostraRigaNotifica(int riga);
  // Writes the notice fields into the remembered row.
  void MemorizzaRigaNotifica();
  void ImpostaPannelliFasi();

 protected:
  void done(int esito) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CreaControlli();
  void CollegaEventi();
  void AggiornaCopiaIncolla();
  void ScegliData(QLineEdit* campo);
  void ControllaData(QLineEdit* campo);
  void CaricaPercorsoAnno();

  // Handlers.
  void AggiornaFase1Click();
  void ScegliFile1Click();
  void Visualizza1Click();
  void ScegliFile2Click();
  void Visualizza2Click();
  void ScegliFileNotificaClick();
  void VisualizzaNotificaClick();
  void AggiungiRigaClick();
  void CancellaRigaClick();
  void CercaNotificheClick();
  void AnnotazioneDoppioClic();
  void ScegliFile5Click();
  void Visualizza5Click();

  Documento doc_;      // the document whose record is shown
  QString percorso_;   // the record's path
  RecFasiDocXml immagine_;
  bool salva_ = false;
  bool chiudendo_ = false;
  int rigaNotifica_ = 1;
  bool fatturaElettronica_ = true;

  QScrollArea* area_ = nullptr;
  QWidget* pannelli_[5] = {};
  QCheckBox* fase_[5] = {};
  QWidget* gruppo_[5] = {};
  QWidget* gruppoCartella_ = nullptr;
  QLineEdit *numero1_ = nullptr, *data1_ = nullptr, *file1_ = nullptr;
  QLineEdit *file2_ = nullptr, *data2_ = nullptr;
  QLineEdit* data3_ = nullptr;
  QComboBox* canale_ = nullptr;
  platform::Griglia* notifiche_ = nullptr;
  QLineEdit *numeroNot_ = nullptr, *dataNot_ = nullptr, *fileNot_ = nullptr, *annotazioni_ = nullptr;
  QLabel* etichettaFileNot_ = nullptr;
  QComboBox* esito_ = nullptr;
  QLineEdit *file5_ = nullptr, *data5_ = nullptr;
  QPushButton *copia5_ = nullptr, *incolla5_ = nullptr;
  QLineEdit* cartella_ = nullptr;
  QTextEdit* info_ = nullptr;
  QPushButton* salvaBtn_ = nullptr;
};

extern TFormConXml* FormConXml;

// The window on a document's record (created when missing); true when the record was written
// on closing.
bool ApriDatiEmissioneXml(const Documento& doc);

// The phase-5 clipboard (date and file kept for the whole run) back to empty.
void AzzeraStatoFinestraFasi();

}  // namespace qo
