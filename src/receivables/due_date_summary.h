#pragma once

// The due-date summary ("Riepilogo scadenze"): the due dates of the chosen books over twelve
// months laid out as a calendar grid (one column per month, one row per day), each cell the
// number of due dates of that day or their total amount; and its filter file "FiltriScad".

#include "receivables/due_date_choice.h"
#include "receivables/due_date_files.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qo {
namespace platform {
class Griglia;
}

// Calendar layout: 13 columns (0 day numbers, 1..12 months), 35 rows (0 year, 1 month name,
// 2..32 days 1..31, 33 empty, 34 totals).
inline constexpr int RiepColonne = 13;
inline constexpr int RiepRighe = 35;
inline constexpr int RiepRigaTotali = 34;

// The period's start: scelta 0 "anno" (January of anno), 1 the month before the working
// month, 2 "dal mese" (mese / annoDal).
void InizioPeriodoRiepilogo(int scelta, int anno, int mese, int annoDal, int& meseInizio,
                            int& annoInizio);
// The month before the working month (December of the previous year in January).
void MesePrecedenteLavoro(int& mese, int& anno);
// Month and year of calendar column c (1..12).
void MeseColonnaRiepilogo(int meseInizio, int annoInizio, int colonna, int& mese, int& anno);
// The period's first and last CodificaData31 keys.
void EstremiPeriodoRiepilogo(int meseInizio, int annoInizio, int& da, int& a);

// One found due date with its calendar cell and book.
struct VoceRiepilogo {
  int colonna = 0, riga = 0;
  QString codice;  // the book's number as four digits
  QString descrScadenzario;
  RecGSCA scadenza;
};

// Clears the calendar and writes the headings (years, month names, day numbers, "Tot").
void PreparaCalendarioScadenze(platform::Griglia& calendario, int meseInizio, int annoInizio);
// Places the shown entries of the loaded book (ElencoScadenze without Nascondi3) that fall
// within the period: each adds one (importi false) or its amount to its day's cell and is
// appended to voci. Returns how many were placed.
int CollocaScadenzeRiepilogo(platform::Griglia& calendario, QList<VoceRiepilogo>& voci,
                             int meseInizio, int annoInizio, bool importi, const CodS& libro);
// Row 34 gets each month's sum (empty when zero); returns the sum of all months.
double TotaliCalendarioScadenze(platform::Griglia& calendario, bool importi);
// Prefixes every existing day's cell with its weekday ("Lun " ...).
void PrefissiGiorniCalendario(platform::Griglia& calendario, int meseInizio, int annoInizio);
// Whether a cell contains one of the digits 1 to 9 (a day with due dates).
bool CellaConScadenze(const QString& cella);

// Headings of the list grid and one row per due date, numbered from 1.
QStringList TitoliListaRiepilogo();
QStringList RigaListaRiepilogo(int numero, const VoceRiepilogo& v);
// The due dates of one cell, in the order found; of every cell (colonna < 1), cell by cell
// from column 1 and row 1.
QList<VoceRiepilogo> VociDellaCella(const QList<VoceRiepilogo>& voci, int colonna, int riga);

// The window's parameters as kept in the filter file.
struct ParametriRiepilogo {
  bool automatico = false, tipo = false, diverso = false, frase = false, aData = false;
  int periodo = 1;  // 0 "anno", 1 the month before the working month, 2 "dal mese"
  int date = 0;     // 0 "qualsiasi data", 1 "da data", 2 "fino alla data del"
  int anno = 0, mese = 0, annoDal = 0;
  int daData = 0, aDataGiorni = 0, finoData = 0;  // days since 30 December 1899
  int pagate = 0;
  int importi = 0;  // 0 "il numero", 1 "gli importi"
  QString testoTipo, testoFrase;
  QList<bool> libri;  // one per entry of the book list, in list order
};

inline const QString MarcaFiltriScadenze = QStringLiteral("ScNfilVx9Ukj");
// "FiltriScad" + company suffix + ".dat" in the company's settings folder.
QString PercorsoFiltriScadenze();
// The lines of the file (83, the end marker last).
QStringList RigheFiltriScadenze(const ParametriRiepilogo& p);
void ParametriDaRigheFiltri(const QStringList& righe, ParametriRiepilogo& p);
// Both do nothing for an empty path. Saving reports a failed write and returns false;
// loading returns false when the file is missing or unreadable (p unchanged).
bool SalvaFiltriScadenze(const QString& percorso, const ParametriRiepilogo& p);
bool CaricaFiltriScadenze(const QString& percorso, ParametriRiepilogo& p);

// The state kept between openings back to its start (AzzeraStatoScadenze calls it).
void AzzeraStatoRiepilogoScadenze();
struct MemoriaRiepilogo {
  bool iniziata = false;
  int periodo = 1, anno = 0, mese = 0, annoDal = 0;
};
extern MemoriaRiepilogo MemoriaRiepilogoScadenze;

}  // namespace qo
