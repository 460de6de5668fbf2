#pragma once

// The appointment book's parameters: how many doctors, the length of a visit slot, the hours
// the tables show, whether booked cells show a "+", and for each of the five doctors a weekly
// table of office hours and a table of holidays. They live in "SysAgenda.dat" in the archives
// folder of the company and, for the run, in the globals below. The doctors' names, their
// holiday lists and the two colours are the foundation's (foundation/tools/booking_resources.h:
// NomiRisorsePrenotazione, FerieRisorsePrenotazione, ColoreFerie, ColorePrenotazioni).
//
// The file is one value per line:
//   1        "1" (format version)
//   2..5     number of doctors, slot minutes, start and end time as day fractions (number
//            format 30, an empty line for 0)
//   6..10    names of doctors 1..5
//   11       "1" when booked cells show "+", else empty
//   12..71   empty lines, then "ScNfilVx9Ukj"
//   then     for doctor 1..5: the office-hours block, then the holidays block; a block is the
//            number of rows written (empty for none), each row's cells one a line (office
//            hours: 8 from the label "dalle"/"alle", holidays: 2), then 10 empty lines and
//            "ScNfilVx9Ukj".

#include "foundation/tools/booking_resources.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace qo {

inline const QString FileParametriAgenda = QStringLiteral("SysAgenda.dat");
inline const QString FineBloccoParametriAgenda = QStringLiteral("ScNfilVx9Ukj");

constexpr int NumeroMediciAgenda = NumeroRisorsePrenotazione;  // 5
constexpr int GiorniSettimanaAgenda = 7;
constexpr int VociOrarioStudio = 6;     // from/to of three periods
constexpr int ColonneOrarioStudio = 8;  // the label column and Monday..Sunday
constexpr int RigheOrarioStudio = 7;    // the title row and "dalle", "alle" three times
constexpr int ColonneFerie = 2;
constexpr int RigheFerieMinime = 101;  // the title row and at least 100 data rows
constexpr int RigheTabellaMassime = 999;
constexpr int IntervalloVisiteMinimo = 5;
constexpr int IntervalloVisiteMassimo = 300;

// --- The parameters of the run (set when the parameters window is saved and, since nothing
// else would give a new run its doctors, read from the file at the first use in a run).
extern int NumMedici;           // 0 at start, 1..5 once set
extern int IntervalloVisite;    // minutes, 60 at start
extern double OraInizioAgenda;  // only the time of day counts; 0 at start
extern double OraFineAgenda;    // only the time of day counts; 0 at start
extern bool MostraPiuOk;        // true at start
// Minutes after midnight, [doctor 1..5][weekday 1 Monday..7 Sunday][entry 1..6]; entries 1/2,
// 3/4 and 5/6 are from/to of the three periods; 0 means not set. Index 0 of each unused.
using OrariStudioMedico =
    std::array<std::array<int32_t, VociOrarioStudio + 1>, GiorniSettimanaAgenda + 1>;
extern std::array<OrariStudioMedico, NumeroMediciAgenda + 1> OrarioStudio;
// True once this run has its parameters (read from the file or saved from the window), and
// the file they belong to (another company's file is read again at its first use).
extern bool ParametriAgendaCaricati;
extern QString FileAgendaCaricato;

// The globals above back to their start values (AzzeraStatoUfficio calls it).
void AzzeraStatoParametriAgenda();

// --- The parameters as the window and the file hold them.
// One data row of a doctor's office-hours table: column 0 the label ("dalle"/"alle"), columns
// 1..7 a time "h:mm" or empty, Monday..Sunday.
using RigaOrarioStudio = std::array<QString, ColonneOrarioStudio>;
// One data row of a holiday table: a day "dd/mm", or a range of two days.
using RigaFerie = std::array<QString, ColonneFerie>;

struct TabelleMedico {
  QString nome;
  // Data rows from row 1 (index 0 is row 1); at least 6 rows (the three periods) once read.
  std::vector<RigaOrarioStudio> orari;
  // Data rows from row 1 (index 0 is row 1).
  std::vector<RigaFerie> ferie;
};

struct RecParametriAgenda {
  int numMedici = 1;
  int intervallo = 60;
  double oraInizio = 0;  // time of day as a fraction of a day
  double oraFine = 0;
  bool mostraPiu = false;
  std::array<TabelleMedico, NumeroMediciAgenda> medici;  // doctor n at index n - 1
};

// The path of "SysAgenda.dat" in the archives folder of the current company.
QString NomeFileAgenda();

// Empty office-hours rows (labels "dalle"/"alle" in column 0, 6 rows) and 100 empty holiday
// rows for each doctor.
void PreparaTabelleAgenda(RecParametriAgenda& rec);

// Reads the file into rec. A blank path reads nothing and returns false. When the file cannot
// be opened the numbers come from the run's parameters and the names and tables stay empty;
// a start time that is not positive becomes 7:00 and an end time 15:00; the number of
// doctors is kept in 1..5 and the slot length in 5..300. A wrong version line is reported
// ("Versione File Parametri errato") and reading goes on; unreadable numbers read as 0 and
// are reported once ("Dati numerici errati" with the path). True when the file was opened.
bool LeggiParametriAgenda(const QString& percorso, RecParametriAgenda& rec);

// The lines of the file for rec (CR LF and the code page are the writer's).
QStringList RigheParametriAgenda(const RecParametriAgenda& rec);

// Writes the file from rec and, only when it was written, makes rec the run's parameters
// (AttivaParametriAgenda). A blank path writes nothing. False, with an error shown, when the
// file could not be written whole; the run's parameters then stay as they were.
bool SalvaParametriAgenda(const QString& percorso, RecParametriAgenda& rec);

// Makes rec the run's parameters: NumMedici and IntervalloVisite, the two times, the names,
// MostraPiuOk, the holiday lists (ListaFerieMedico, which normalizes rec's holiday cells) and
// the office hours (CaricaOrarioStudio).
void AttivaParametriAgenda(RecParametriAgenda& rec);

// Reads "SysAgenda.dat" into the run's parameters when this run has none yet for the current
// company (the first use in a run, or after a change of company, which first puts the
// parameters of the company left back to their start values); nothing more when the file is
// missing. True when the run has parameters afterwards.
bool CaricaParametriAgendaSeServe();

// --- The table rules (no widget).
// A typed day made "dd/mm" (read as a date of 2018); empty when it is not a day.
QString NormalizzaGiornoMese(const QString& testo);
// The holiday list of a table ("dd/mm|" per day, ranges expanded in 2016); normalizes the
// cells of the rows it reads.
QString ListaFerieMedico(std::vector<RigaFerie>& ferie);
// The office hours of a table into minutes after midnight for one doctor.
void CaricaOrarioStudio(const std::vector<RigaOrarioStudio>& orari, OrariStudioMedico& orario);
// Monday..Friday of rows 1 and 2 from the start to the end time ("hh:mm"), the rest blank.
void OrarioStudioDefault(std::vector<RigaOrarioStudio>& orari, double oraInizio, double oraFine);
// The ten fixed-date national holidays after the last filled row.
void InserisciFestivita(std::vector<RigaFerie>& ferie);
// The last data row (from 1) with a non-blank cell among the weekday columns; 0 for none.
int UltimaRigaOrari(const std::vector<RigaOrarioStudio>& orari);
// The last data row (from 1) with a non-blank cell; 0 for none.
int UltimaRigaFerie(const std::vector<RigaFerie>& ferie);

}  // namespace qo
