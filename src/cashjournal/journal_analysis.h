#pragma once

// The analysis of the cash journal by period: the movements of the cards over a period (one
// account, all, or the ticked ones) added up into a table of at most 1800 positions, one per
// calendar month, weekday, fortnight, month, quarter, half-year, year, day, movement code or
// account; the table's post-processing (empty rows, merged codes, division, descriptions,
// averages), the rows of the result grid, the chart data and the saved parameters ("~06").

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qo {

// One movement loaded for the analysis.
struct MovAnalisi {
  double Valore = 0;  // the card's amount as it stands; the direction comes from Entrata
  int Giorno = 0;
  int Mese = 0;
  int Anno = 0;
  QString Conto;   // the account's number
  QString Codice;  // the movement code
  QChar Tipo;      // the account's kind letter
  bool Entrata = false;
};

// Groupings (the items of " Raggruppati per ").
enum RaggruppamentoAnalisi {
  RagTotaliMese = 0,
  RagGiornoSettimana = 1,
  RagQuindicina = 2,
  RagMese = 3,
  RagTrimestre = 4,
  RagSemestre = 5,
  RagAnno = 6,
  RagCodici = 7,
  RagConti = 8,
  RagGiorno = 9
};
// Measures (the items of " Utilizzare ").
enum MisuraAnalisi { MisEntrate = 0, MisUscite = 1, MisSaldo = 2, MisSaldoTotale = 3 };

inline constexpr int PosizioniAnalisi = 1800;

struct PosizioneAnalisi {
  double Valore = 0;
  int Conteggio = 0;
  QString Etichetta;
};

// Positions 1 .. PosizioniAnalisi (index 0 unused).
// The analyses of documents and warehouse have a table of the same name and another shape
// (analysis/frame/analysis_table.h): this one lives in a namespace of its own, so that the two
// classes never share a symbol (their implicit constructors and destructors would otherwise be
// one inline function for the linker, and either side could run the other's). No source
// includes both headers; one that did would get an ambiguous name, not a silent mix.
namespace prima_nota {
struct TabellaAnalisi {
  std::vector<PosizioneAnalisi> Pos = std::vector<PosizioneAnalisi>(PosizioniAnalisi + 1);
  // The highest position whose label is not blank (1 when none).
  int UltimaUsata() const;
  void Svuota();
};
}  // namespace prima_nota
using prima_nota::TabellaAnalisi;

// The grouping's item (" Raggruppati per ") and its grid header; the measure's word.
QString VoceRaggruppamentoAnalisi(int raggruppamento);
QString TitoloRaggruppamentoAnalisi(int raggruppamento);
QString NomeMisuraAnalisi(int misura);
// An index out of 0..9 counts as "Mese".
int RaggruppamentoValido(int raggruppamento);

// The position of a movement in a period grouping (0..6 and 9), from the start date
// d0/m0/y0; 0 (out of range) for a month outside 1..12 in "Totali Mese".
int PosizioneMovimentoAnalisi(const MovAnalisi& mov, int raggruppamento, int g0, int m0, int a0);
// The label of a movement in its grouping; annoQuattroCifre: "Anno a 4 cifre".
QString EtichettaMovimentoAnalisi(const MovAnalisi& mov, int raggruppamento, bool annoQuattroCifre);

// The document analysis has options of the same name and another shape: in the cash journal's
// own namespace, as its table above.
namespace prima_nota {
struct OpzioniAnalisi {
  int Raggruppamento = RagMese;
  int Misura = MisEntrate;
  bool AnnoQuattroCifre = true;
  int Giorno0 = 1, Mese0 = 1, Anno0 = 2000;  // the start date of the period
  bool FiltroCodice = false;
  QString Modello;  // the code pattern, "*" for any character
  bool Diversi = false;
  bool TogliVuote = true;
  bool UnisciCodici = false;  // "Ragguppa" with the five character boxes
  std::array<bool, 5> CaratteriUguali{};
  bool Dividi = false;
  double Divisore = 0;
  bool Media = false;
};
}  // namespace prima_nota
using prima_nota::OpzioniAnalisi;

// The messages "Dato fuori intervallo" and "Superata lista tabella analisi": each at most once
// per analysis, and only one of them; messaggioConsentito is the analysis' allowance.
void AccumulaMovimentiAnalisi(const QList<MovAnalisi>& movimenti, const OpzioniAnalisi& opzioni,
                              TabellaAnalisi& tabella, bool& messaggioConsentito);
void TogliRigheVuoteAnalisi(TabellaAnalisi& tabella, bool tutte);
// Merges every later code that agrees with an earlier one on the ticked character positions;
// true when something merged (the table is then compacted).
bool RaggruppaCodiciAnalisi(TabellaAnalisi& tabella, const std::array<bool, 5>& caratteriUguali);
void CompattaTabellaAnalisi(TabellaAnalisi& tabella);
void DividiImportiAnalisi(TabellaAnalisi& tabella, double divisore);
void MediaImportiAnalisi(TabellaAnalisi& tabella);
// Empty rows, merged codes, division and averages in that order (the descriptions, which
// read the code files, go between division and averages: SostituisciDescrizioniAnalisi).
void ElaboraTabellaAnalisiPrima(TabellaAnalisi& tabella, const OpzioniAnalisi& opzioni);
void ElaboraTabellaAnalisiDopo(TabellaAnalisi& tabella, const OpzioniAnalisi& opzioni);
// For "Conti" and "Codici" with a label kind other than "i codici": account numbers become
// account descriptions; codes become their descriptions in the code files of the accounts
// analysed (conti: their descriptions; empty for the active account alone).
void SostituisciDescrizioniAnalisi(TabellaAnalisi& tabella, int raggruppamento,
                                   const QStringList& conti);

// The grid's rows 0 .. n + 1 (header, data, "-   Totale") of the table: label, value in the
// journal's amount format, share of the total, "Si"/"No", row number. "Saldo tot." turns every
// non-zero value into the running total.
std::vector<QStringList> RigheGrigliaAnalisi(const TabellaAnalisi& tabella, int raggruppamento,
                                             int misura);

// The active account's card rows from da to a (monthly cards month by month, or the single
// card), appended to movimenti; with finestraAnnua a row whose day and month (keyed in the
// year 2000) lie outside chiaveDa..chiaveA is skipped. Returns the rows taken.
int CaricaMovimentiAnalisi(const QDate& da, const QDate& a, bool finestraAnnua, int chiaveDa,
                           int chiaveA, QList<MovAnalisi>& movimenti);

// The values per series of the two multiple charts: in the modes "valori medi" and
// "media ..." the rows marked; else by grouping (24, 12, 4, 2, 372, otherwise 0).
int ValoriPerSerieGrafico(int modoGrafico, int righeSegnate, int raggruppamento);
// The label of a grid row as it goes to a chart: cut to lunghezza and trimmed with the label
// kind "le descrizioni con lunghezza max" for "Codici" and "Conti"; "*" when blank.
QString EtichettaGraficoAnalisi(const QString& etichetta, int tipoEtichetta, int raggruppamento,
                                int lunghezza);

// The saved parameters of the analysis window ("~06").
struct ParametriAnalisiPn {
  bool CheckBox_Per = false, CheckBox1 = false, CheckBox10 = false, CheckBox11 = false,
       CheckBox12 = false, CheckBox13 = false, CheckBox14 = false, CheckBox2 = false,
       CheckBox3 = false, CheckBox4 = false, CheckBox4aa = true, CheckBox5 = false,
       CheckBox6 = false, CheckBox7 = false, CheckBox8 = false, CheckBox9 = true;
  QString Conti;           // "S"/"N" per item of the accounts list
  double Dal = 0, Al = 0;  // the dates as day numbers from 30/12/1899
  QString Edit1, Edit2, Edit3;
  bool RadioButton1 = true, RadioButton2 = false, RadioButton3 = false;
  int RadioGroup1 = 0, RadioGroup2 = 3, RadioGroup3 = 0, RadioGroup4 = 0, RadioGroup5 = 3;
  double SpinEdit_g1 = 1, SpinEdit_g2 = 31, SpinEdit_m1 = 1, SpinEdit_m2 = 12, SpinEdit1 = 15,
         SpinEdit2 = 3;
  bool CheckBox15 = false, CheckBox_Vuote = true;
};
QStringList RigheParametriAnalisiPn(const ParametriAnalisiPn& p);
// False (told through the I/O check under "SalvaIn") when it could not be written.
bool SalvaParametriAnalisiPn(const QString& percorso, const ParametriAnalisiPn& p);
// Reads lines 1-38 into p; a bad number shows "Dati numerici errati" naming the file (the
// other values are still read). False, p untouched, when the file cannot be read.
bool CaricaParametriAnalisiPn(const QString& percorso, ParametriAnalisiPn& p);
// A date as the saved parameters hold it, and back (null for a value that is no date).
double NumeroDaData(const QDate& data);
QDate DataDaNumero(double numero);

// Remembered until the program ends, shared with the analysis of the documents: the two dates,
// the year and whether an analysis window was opened since the program started.
extern QDate DataDalAnalisi;
extern QDate DataAlAnalisi;
extern int AnnoAnalisi;
extern bool PrimaAperturaAnalisiOk;
void AzzeraStatoAnalisiPrimaNota();

}  // namespace qo
