#pragma once

// The returnable containers table of a customer or supplier ("Tabella Vuoti"): for each
// container article, the quantity the party holds, kept in three fields of the party's record
// (the table, the date the count starts from, the date it has been counted up to) and counted
// from the warehouse journal's movements of container articles tagged with the party.

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
}

struct ELEM;
struct RecArchivio;

// The record fields of the table: customers 74-76, suppliers 54-56 (table, start, last update).
std::array<int, 3> CampiTabellaVuoti(bool cliente);
// The start date of a party without one.
inline const QString DataInizioVuotiPredefinita = QStringLiteral("01/09/2023");

class TFormTabVuoti : public QDialog {
 public:
  explicit TFormTabVuoti(QWidget* genitore = nullptr);

  QTabWidget* PageControl = nullptr;
  QWidget* TabSheet1_Agg = nullptr;
  QWidget* TabSheet_Totali = nullptr;
  QLabel* Label18 = nullptr;
  QLineEdit* Edit_DtIniz = nullptr;
  QLineEdit* Edit_DtUltm = nullptr;
  QCheckBox* CheckBox1_Mod = nullptr;
  QPushButton* BitBtn_Aggior = nullptr;
  QPushButton* BitBtn_Ricalc = nullptr;
  QCheckBox* CheckBox1_StRegErr = nullptr;
  QCheckBox* CheckBox_Elim = nullptr;
  QLabel* Label2_CliFor = nullptr;
  platform::Griglia* JvSg_TabVuoti = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* Button_Sav = nullptr;
  QPushButton* Button4_annulla = nullptr;
  QPlainTextEdit* Memo_Errori = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  // The grid filled from a table text and the two dates, then computed.
  void CaricaTabella(const QString& tabella, const QString& inizio, const QString& ultimo);
  // Descriptions, values and amounts of the rows; rows at zero emptied with "Elimina gli
  // articoli a Saldo".
  void Ricalcola();
  // Counts the journal's container movements of the party from the start date (ricalcolo) or
  // from the last update, up to the limit (excluded). False when no journal entry exists.
  bool AggiornaTabellaVuoti(bool ricalcolo);
  // The window's table and dates into the module's values.
  void MemorizzaTabella();
  // The edit state of "Consenti modifica".
  void MostraStatoModifica();

 private:
  void Stampa();
  void Salva();
  QString configurazioneStampa_;
};

// The table window of the party with the internal code: mode 1 shows it (with "Consenti
// modifica" when mostraModifica), mode 2 brings the table up to the limit date key silently.
// True when the table changed (saved, or updated in mode 2). Nothing for a code of 0 or less
// or a party not in the registry.
bool GestioneTabellaVuoti(bool cliente, bool mostraModifica, int modo, int limite, int codice);
// The window up to the working date; true when saved, the table and dates then in
// TabellaVuotiTesto, TabellaVuotiInizio and TabellaVuotiUltimo.
bool ApriTabellaVuoti(bool cliente, bool mostraModifica, int codice);
// The party's table brought up to the limit and written into its record; false when nothing
// changed or the record could not be written.
bool AggiornaTabellaVuotiAnagrafica(bool cliente, int codice, int limite);
// The registry's record window asks for the table: the three fields and their values when saved.
bool TabellaVuoti(bool cliente, bool modifica, int codiceInterno, std::array<int, 3>& campi,
                  std::array<QString, 3>& valori);

// What the last window stored.
extern QString TabellaVuotiTesto;
extern QString TabellaVuotiInizio;
extern QString TabellaVuotiUltimo;
void AzzeraStatoTabellaVuoti();

}  // namespace qo
