#pragma once

// The appointment book "Appuntamenti": a month view with a table of every slot of every day
// for each doctor, or a day view with the slots of one day and their bookings. A double click
// on a slot opens the booking card; the booking is stored in the month's file under the
// month's lock. The window also marks the holidays and office hours again after the
// parameters changed, and prints one doctor's bookings of a day.

#include "foundation/windows/modal_window.h"
#include "office/appointments/appointment_data.h"

#include <QString>

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

// The doctor chooser's entry, kept for the run (0 "Tutti").
extern int MedicoSceltoAgenda;

// The card's clipboard, the chooser's entry and the services back to their start values
// (AzzeraStatoUfficio calls it).
void AzzeraStatoPrenotazioni();

class TFormPrenot : public FinestraModale {
  Q_OBJECT

 public:
  TFormPrenot(bool mese, QWidget* genitore = nullptr);

  void CaricaMese();
  void CaricaGiorno();
  void AggiornaDataGiorno();
  void ImpostaNomiMedici();
  // The booking card on the current cell of doctor d's month table, or on the current row of
  // doctor d's day table.
  void PrenotaDaMese(int medico);
  void PrenotaDaGiorno(int medico);
  // "Aggiorna": the holidays and office hours marked again on the shown month.
  void AggiornaFerie();
  void MeseSuccessivo();
  void MesePrecedente();
  // One doctor's bookings of a day to the text print preview; every doctor with medico 0.
  void StampaPrenotazioniGiorno(int medico, int giorno);
  void StampaDaMese(int tabella, int medico);
  void StampaDaGiorno(int medico);
  void Disponi();

  const TabellaPrenotazioni& Tabella() const { return tabella_; }
  int Anno() const { return anno_; }
  int Mese() const { return mese_; }
  int Giorno() const { return giorno_; }
  int RigheTabella() const { return righe_; }
  QString NomeEl() const { return nomeEl_; }

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet_mm = nullptr;
  QWidget* TabSheet_gg = nullptr;
  QWidget* Panel2_Mese = nullptr;
  QSpinBox* SpinEdit2 = nullptr;
  platform::GruppoRadio* RadioGroup1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QPushButton* SpeedButton2 = nullptr;
  QLabel* Label_Dott = nullptr;
  QComboBox* ComboBox_Dott = nullptr;
  QPushButton* SpeedButton4 = nullptr;
  QPushButton* SpeedButton3 = nullptr;
  std::array<QGroupBox*, 5> GroupBox_MF{};
  std::array<platform::Griglia*, 5> JvStringGrid_MF{};
  QDateEdit* DateTimePicker1 = nullptr;
  QLabel* Label3 = nullptr;
  std::array<QPushButton*, 5> BitBtn_M{};
  QPushButton* BitBtn_MT = nullptr;
  QPushButton* SpeedButton6 = nullptr;
  std::array<QGroupBox*, 5> GroupBox_GF{};
  std::array<platform::Griglia*, 5> JvStringGrid_GF{};
  platform::Griglia* StringGrid_St = nullptr;

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CreaMenuTabella(platform::Griglia* g, int tabella, bool mese);
  void RiempiMesi();
  void RiempiGiorni();
  void VisibilitaMedici();
  // The month's file read again when several stations share the data folder.
  void RileggiSeInRete();
  // Stores a booking changed in the card under the month's lock; the tables show the month
  // as it then stands.
  void RegistraPrenotazione(int fascia, int giorno, int medico, const QString& atteso,
                            const QString& nuovo);

  bool vistaMese_;
  int anno_ = 0;
  int mese_ = 0;
  int giorni_ = 0;
  int giorno_ = 1;
  int righe_ = 0;
  QString nomeEl_;
  TabellaPrenotazioni tabella_;
  bool pronta_ = false;
};

// The entry: mese the month view, else the day view.
void ApriAppuntamenti(bool mese);

}  // namespace qo
