#pragma once

// The booking card "Prenotazione": the customer, reference, notes and invoice of one booked slot
// of the appointment book, with the customer's search, insertion and record, the reference
// table, copy, cut and paste between slots, the cancellation and a new invoice for the
// customer, whose number and date come back into the booking.

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

struct ELEM;

// The reference table the card picks from, in the archives folder.
inline const QString TabellaRiferimentiPren = QStringLiteral("TpPatologie.tab");

// The card's clipboard, kept from one card to the next until the program ends.
struct AppuntiPrenotazione {
  int codice = 0;  // customer code; below 1: none
  QString riferimento;
  QString note;
  QString numDoc;
  QString dataDoc;
};
extern AppuntiPrenotazione AppuntiPren;

// The booking text saved from the card: empty (a free slot) with no customer and a blank
// reference; else the customer's internal code ("-1" without customer), the reference, the
// notes, the document number and date, each field ended by "|".
QString ComponiPrenotazione(const ELEM* cliente, const QString& riferimento, const QString& note,
                            const QString& numDoc, const QString& dataDoc);

// The customer as the card and the day view show it: standard fields 1 and 2 separated by a
// blank, " / " and field 4, each trimmed. Empty without customer.
QString TestoClientePren(const ELEM* cliente);
// The customer of the registry with that internal code, without any search; null for a code
// below 1 or not found.
ELEM* ClienteDaCodicePren(int codice);

// Which controls of the card are shown, enabled or read-only.
struct ControlliSchedaPren {
  bool salvaAbilitato = false;
  bool salvaVisibile = false;
  bool clienteVisibile = false;  // Edit1_Cli and BitBtn_VsCli
  bool inserisciVisibile = false;
  bool modificaVisibile = false;  // BitBtn_RicCli, BitBtn_InsDef, SpeedButton1
  bool copiaVisibile = false;
  bool cancellaVisibile = false;  // "Cancella" and "Taglia"
  bool creaFatturaVisibile = false;
  bool incollaVisibile = false;
  bool documentoVisibile = false;  // Ed_NumFat and Ed_DataFat
  bool gruppoDocumentoVisibile = false;
  bool soloLettura = false;  // Edit2_Rif and Edit3_Note
};
// mod: "Consenti la Modifica dei dati" checked; cliente: a customer is linked; cancellata: the
// booking was cancelled in this card; codiceAppunti: the clipboard's customer code.
ControlliSchedaPren RegoleSchedaPrenotazione(bool mod, bool cliente, bool cancellata,
                                             const QString& riferimento, const QString& numDoc,
                                             int codiceAppunti);

class TFormScPren : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormScPren(QWidget* genitore = nullptr);

  // Loads a booking text: its fields, then the customer looked up (with the search the
  // document store offers when the code is missing) and shown.
  void LeggiPrenotazione(const QString& testo);
  void PosizionaClientePren();
  void MostraClientePren();
  void AggiornaSchedaPrenotazione();
  QString ComponiPrenotazioneScheda();
  void CopiaPrenotazione();
  void IncollaPrenotazione();
  void CancellaPrenotazione();
  void InserisciClientePren();
  void CreaFatturaPrenotazione();

  bool Salvata() const { return salvata_; }
  bool Cancellata() const { return cancellata_; }
  ELEM* Cliente() const { return cliente_; }
  int Codice() const { return codice_; }

  QLabel* Panel2 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* Edit1_Cli = nullptr;
  QPushButton* BitBtn_RicCli = nullptr;
  QPushButton* BitBtn_InsCli = nullptr;
  QPushButton* BitBtn_VsCli = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLineEdit* Edit2_Rif = nullptr;
  QPushButton* BitBtn_InsDef = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QLineEdit* Edit3_Note = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QGroupBox* GroupBox5_Fatt = nullptr;
  QLabel* Label_NumFat = nullptr;
  QLineEdit* Ed_NumFat = nullptr;
  QLabel* Label_DataFat = nullptr;
  QLineEdit* Ed_DataFat = nullptr;
  QPushButton* BitBtn_CreaFat = nullptr;
  QCheckBox* CheckBox_Mod = nullptr;
  QPushButton* BitBtn_Cp = nullptr;
  QPushButton* BitBtn_Inc = nullptr;
  QPushButton* BitBtn_Cut = nullptr;
  QPushButton* BitBtn_Canc = nullptr;
  QPushButton* BitBtn1_Salva = nullptr;
  QPushButton* BitBtn_Annulla = nullptr;

 public slots:
  void BitBtn_RicCliClick();
  void BitBtn_VsCliClick();
  void BitBtn_InsDefClick();
  void BitBtn_CancClick();
  void BitBtn_CutClick();
  void BitBtn_CreaFatClick();
  void BitBtn1_SalvaClick();

 private:
  QString nomeEl_;
  int codice_ = 0;
  ELEM* cliente_ = nullptr;
  bool salvata_ = false;
  bool cancellata_ = false;
};

// The card on one slot: caption the text of the top panel, prenotazione the slot's text, which
// becomes the saved booking when the person saved (and stays as it was otherwise). True when
// saved.
bool ApriSchedaPrenotazione(const QString& caption, QString& prenotazione);

}  // namespace qo
