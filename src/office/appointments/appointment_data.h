#pragma once

// The data of the appointment book: the visit slots of a day, one month's bookings for the
// five doctors (TabellaPrenotazioni), the text of a booked slot (RecordPrenotazione), the
// monthly booking file "ScPr_" + year + "_" + month + ".ScP" in the archives folder, and the
// marking of the slots closed by holidays or office hours.
//
// The month file is one value per line: 120 empty lines, "Vx9k", R (the table rows minus 1),
// C (the table columns minus 1, 30), then for each row 0..R its C + 1 cells, 10 empty lines
// and "Vx9k". R is 1439 until a file was read into the table and 1440 afterwards.
//
// Several stations may book in one month: ModificaPrenotazioni takes the month's named lock,
// reads the file again, changes the slots and saves, so that another station's bookings saved
// in between are kept.

#include <QString>

#include <vector>

namespace qo {

inline const QString PrefissoFilePrenotazioni = QStringLiteral("ScPr_");
inline const QString EstensioneFilePrenotazioni = QStringLiteral("ScP");
inline const QString FineBloccoPrenotazioni = QStringLiteral("Vx9k");
// A closed slot (holiday or outside office hours) starts with it; the program writes it alone.
inline const QString MarcaFasciaChiusa = QStringLiteral("\u00A7");

constexpr int FasceGiorno = 288;
constexpr int MediciPrenotazioni = 5;
constexpr int RighePrenotazioni = MediciPrenotazioni * FasceGiorno;  // 1440
constexpr int ColonnePrenotazioni = 31;

// One month of bookings: column c is day c + 1, row (d - 1) * 288 + (k - 1) slot k of doctor d.
class TabellaPrenotazioni {
 public:
  TabellaPrenotazioni();

  int anno = 0;
  int mese = 0;

  QString Cella(int colonna, int riga) const;                      // empty outside the table
  void ImpostaCella(int colonna, int riga, const QString& testo);  // nothing outside
  void Svuota();
  // 1440 until a file was read into this table, 1441 afterwards (one spare row, always empty).
  int Righe() const { return righe_; }
  void SegnaFileLetto() { righe_ = RighePrenotazioni + 1; }

 private:
  int righe_ = RighePrenotazioni;
  std::vector<QString> celle_;  // RighePrenotazioni + 1 rows of ColonnePrenotazioni
};

// --- Slots.
// The start of slot k (from 1) in minutes after midnight: OraInizioAgenda + (k - 1) slots.
int MinutiFascia(int fascia);
// The slots the tables show: 1 .. (end - start) div IntervalloVisite + 1; 0 when the end is
// not after the start.
int FasceMostrate();
// The label "hh:mm" of the slot of a window table's row (row 2 is slot 1); empty outside
// rows 2..1440.
QString OraFascia(int riga);

// --- Cells.
QString LeggiCellaPrenotazione(const TabellaPrenotazioni& t, int fascia, int giorno, int medico);
void ScriviCellaPrenotazione(TabellaPrenotazioni& t, int fascia, int giorno, int medico,
                             const QString& testo);
bool FasciaChiusa(const QString& cella);     // starts with "§"
bool FasciaPrenotata(const QString& cella);  // not empty and not closed

// --- The text of a booked slot.
struct RecordPrenotazione {
  int codice = -1;  // CodiceInt of the customer; below 1: no customer
  QString riferimento;
  QString note;
  QString numDoc;
  QString dataDoc;
};
// The five fields each ended by "|" ("-1" for no customer).
QString ComponiRecordPrenotazione(const RecordPrenotazione& rec);
// The fields taken back in order; a bad code reads 0.
RecordPrenotazione LeggiRecordPrenotazione(const QString& testo);

// --- The month's file.
// The full path of the month's file in the archives folder (March 2024: ScPr_2024_3.ScP).
QString NomeFilePrenotazioni(int anno, int mese);
inline QString NomeFilePrenotazioni(const TabellaPrenotazioni& t) {
  return NomeFilePrenotazioni(t.anno, t.mese);
}
// Loads the month into the table. A blank path does nothing (false). A missing file leaves an
// empty month marked for holidays and office hours (AggiornaFerieOrari without report) and
// writes nothing. True when the file was read.
bool CaricaPrenotazioni(TabellaPrenotazioni& t, const QString& percorso);
// Writes the whole table. A blank path writes nothing (false). False, with an error shown,
// when the file could not be written whole.
bool SalvaPrenotazioni(const TabellaPrenotazioni& t, const QString& percorso);

// --- Closed slots.
bool GiornoFerieMedico(int giorno, int mese, int medico);
bool FasciaInOrario(int fascia, int medico, int giorno, int anno, int mese);
// Marks the closed slots of doctors 1..NumMedici of the loaded month (t.anno, t.mese). With
// the report, bookings found in closed slots stay and are listed in one error, and marks of
// slots open again are removed.
void AggiornaFerieOrari(TabellaPrenotazioni& t, bool rapporto);

// --- Changes under the month's lock.
// One slot to change: it must still hold `atteso` when the file is read again under the lock
// (another station may have changed it since it was shown), and then becomes `nuovo` (empty
// frees it).
struct ModificaFascia {
  int fascia = 0;
  int giorno = 0;
  int medico = 0;
  QString atteso;
  QString nuovo;
};
enum class EsitoModificaPrenotazioni {
  Salvata,     // every slot changed and the month saved
  Occupata,    // the lock was refused: nothing changed
  Cambiata,    // a slot no longer held what was expected: nothing changed (message shown)
  NonSalvata,  // the file could not be written (message shown); the table was read again
};
// Takes the month's named lock, reads the month's file again into t, checks every slot, writes
// them all and saves the month; frees the lock. All slots or none. t.anno and t.mese name the
// month.
EsitoModificaPrenotazioni ModificaPrenotazioni(TabellaPrenotazioni& t,
                                               const std::vector<ModificaFascia>& modifiche);
// One slot: a booking saved, cancelled (nuovo empty) or replaced.
EsitoModificaPrenotazioni ScriviPrenotazione(TabellaPrenotazioni& t, int fascia, int giorno,
                                             int medico, const QString& atteso,
                                             const QString& nuovo);
// Moves a booking between two slots of the month (the target must still be free).
EsitoModificaPrenotazioni SpostaPrenotazione(TabellaPrenotazioni& t, int fasciaDa, int giornoDa,
                                             int medicoDa, int fasciaA, int giornoA, int medicoA,
                                             const QString& testo);
// The update of holidays and office hours under the lock: reads the month again, marks with
// the report and saves. False when the lock was refused or the save failed.
bool AggiornaFerieOrariBloccato(TabellaPrenotazioni& t);
// The name of the month's lock (the file's path).
QString NomeBloccoPrenotazioni(const TabellaPrenotazioni& t);

}  // namespace qo
