#pragma once

// The search in a customer's support log ("Ricerca Hot Line"): the criteria (program,
// contact, consultant, notes, intervention type and period), the test of one log row, the
// result table with its running minute balance and totals row, and the texts of the page
// "Totali" with the averages per day, month and year, the cost and its weight on the
// customer's turnover. The window (support_search_window.h) fills the criteria from its
// controls and shows what these routines compute.

#include <QString>

#include <array>

namespace qo {

namespace platform {
class ModelloGriglia;
}

// The entry of the customer card: opens the search of a customer's log ("Ricerca nell'Hot
// Line") or, in print mode, searches, prints the customer's summary and closes. The turnover
// is the card's turnover field (VAT included), the second amount an amount added to it.
void ApriRicercaHotLine(const QString& codice, const QString& nome, const QString& programma,
                        const QString& consulente, const QString& fatturato,
                        const QString& secondoImporto, bool modoStampa);
// The customer card's service: ApriRicercaHotLine with the card's fields (code, contact,
// program, print mode, turnover, user); the summary is never mailed from here, so false.
bool RiepilogoHotLine(const QString& codice, const QString& destinazione, const QString& campo6,
                      bool stampa, const QString& campo15, const QString& utente);

// The columns of the result table.
enum ColonnaRisultatoHotLine {
  kRicNumero = 0,
  kRicCodice = 1,
  kRicDescrizione = 2,
  kRicDataOra = 3,
  kRicData = 4,
  kRicInterventi = 5,
  kRicFornita = 6,
  kRicGratuita = 7,
  kRicAddebitata = 8,
  kRicRimanente = 9,
  kRicRegalati = 10,
  kRicAcquistati = 11,
  kRicProgramma = 12,
  kRicTipo = 13,
  kRicConsulente = 14,
  kRicNote = 15,
  kColonneRicercaHotLine = 16
};
// The headers of the result table, columns 0..15.
const std::array<QString, kColonneRicercaHotLine>& IntestazioniRicercaHotLine();

// One text test of the criteria ("Programma", "Nome", "Consulente", "Note").
struct TestoRicercaHotLine {
  bool attivo = false;
  QString testo;  // in capitals, as the search boxes take it
  bool inizia = false;
  bool contiene = true;
  bool non_ = false;
};

// The items of the type check list, by meaning: 0 every type, 1..9 that type code (7 has no
// item), 10 every type from 1 to 9, 11 type 0 ("> Precedente").
enum VoceTipoHotLine {
  kTipoTutti = 0,
  kTipoDa1a9 = 10,
  kTipoPrecedente = 11,
  kVociTipoHotLine = 12
};
// The item texts of the list, in its order, with their meaning.
struct VoceListaTipi {
  int significato;
  QString testo;
};
const std::array<VoceListaTipi, 11>& VociTipiHotLine();

struct CriteriRicercaHotLine {
  QString codice;  // the log searched (its code box, used whether "Codice" is checked or not)
  bool codiceAttivo = false;
  TestoRicercaHotLine programma, nome, consulente, note;
  bool daDataAttiva = true;
  bool aDataAttiva = false;
  double daData = 0;  // the platform's date values of the two date boxes
  double aData = 0;
  std::array<bool, kVociTipoHotLine> tipi{};  // by meaning (VoceTipoHotLine)
  bool visualizzaTabella = true;
  bool ordina = true;
};

// The sums of one search, in whole minutes (the print replaces them with its own).
struct TotaliRicercaHotLine {
  int Interventi = 0;
  int Fornita = 0;
  int Gratuita = 0;
  int Addebitata = 0;
  int Acquistati = 0;
  int Regalati = 0;
  int Precedenti = 0;
  int Rimanente = 0;
  int trovate = 0;  // the matching rows
};
// The totals of the last search (or of the last print), read by the summary print.
extern TotaliRicercaHotLine TotaliRicHotLine;

// The text test: with "inizia" the cell cut to the search text's length, the cell in
// capitals; with "contiene" the search text must occur in it, else equal it; "non" inverts.
bool TestoCorrisponde(const QString& cerca, const QString& cella, bool inizia, bool non_,
                      bool contiene);
// Whether a row of the log table (columns of the log, type already read) matches: the checked
// text tests, the type, then the period (date keys dal / al as CodificaData keys).
bool FiltroRigaHotLine(const platform::ModelloGriglia& log, int riga, int tipo,
                       const CriteriRicercaHotLine& criteri, int dal, int al);

// Scans the loaded log table (row 0 the headers, rows with a blank date skipped) and fills
// the result table (16 columns, row 0 its headers, grown by 100 rows when full) when
// "Visualizza in Tabella" is set, with the totals row after the matches and the check line
// below it; the totals in totali. errore is set when a number did not parse.
void CercaRigheHotLine(const platform::ModelloGriglia& log, const CriteriRicercaHotLine& criteri,
                       platform::ModelloGriglia& risultati, TotaliRicercaHotLine& totali,
                       bool& errore);

// "Nessuna reg. trovata", "Trovata 1 reg.", "Trovate n reg.".
QString TestoTrovateHotLine(int trovate);

// The texts of the page "Totali": the sums, then the period and its averages.
struct TestiTotaliHotLine {
  QString interventi, durata, ricariche, regalati, addebitati, gratis, rimanenti, precedenti;
  bool rimanentiNegativi = false;  // shown red with " <<<", else green
};
TestiTotaliHotLine CalcolaTestiTotaliHotLine(const TotaliRicercaHotLine& totali);

struct TestiPeriodoHotLine {
  QString giorni, mediaGgInterv, durataMediaGg, mesi, mediaMmInterv, durataMediaMm, anni,
      mediaAaInterv, durataMediaAa, costo, incidenza;
};
// The period from dal to al (date values; al earlier gives 0 days) and the averages, the
// cost (60 per hour) and its weight on the turnover (VAT excluded).
TestiPeriodoHotLine CalcolaTestiPeriodoHotLine(const TotaliRicercaHotLine& totali, double dal,
                                               double al, double fatturato);

// The first date used when "da data" is not checked.
double InizioPeriodoHotLineSenzaData();

}  // namespace qo
