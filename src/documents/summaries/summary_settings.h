#pragma once

// What the summary keeps between runs: its settings file "Pst__" (custom column order, print
// choices of the totals, analysis grouping, commission settings), the custom column order
// applied to the columns, and the column sets "ColAtt_" (which columns are visible).

#include "documents/summaries/summary_rows.h"

#include <QString>

namespace qo {

// The values of the settings file, one per line.
struct ImpostazioniRiepilogo {
  bool OrdinePersonalizzato = false;  // CheckBox_ClPers
  bool StampaTotali = false;          // CheckBox_StTot
  int StampareTotali = 0;             // RadioGroup_Tot
  int AnalisiDivisi = 0;              // RadioGroup1: mese, trimestre, semestre
  int AnalisiValori = 0;              // RadioGroup2: parziali, medi, cumulativi
  QString OrdineColonne;              // "1|2|5|3|4|"
  bool BaseImponibile = true;         // RadioButton1_Imp
  bool SoloIncassati = false;         // CheckBox_Inc
  QString PercProvvigione;            // Edit3_Provvg
  bool ProvvigioneSuMargine = false;  // CheckBox_Prov
  bool SoloImportiRighe = false;      // CheckBox_NoSp
  int FontePercentuale = 0;           // RadioGroup3
  int AgenteOSub = 0;                 // RadioGroup4
  int CampoPercentuale = 0;           // ComboBox2_Riga
  bool EvidenziaPec = false;          // CheckBox_EvPec
  int CampoImporto = 0;               // ComboBox3_Riga
  bool NascondiPrimaColonna = false;  // CheckBox_elN
  int ColonnaPercentuale = 0;         // ComboBox2_ColAgg
  bool BasePeso = false;              // RadioButton2_Peso
};

// "Pst__" + type + series letter + "_" + mode, then "_R" with the withholding columns, "_C"
// with the CONAI columns, "_E" with their exemption detail, "_I"
// with one row per VAT rate, in the company's settings folder with the company suffix.
QString NomeFileImpostazioniRiepilogo(int tipo, QChar serie, int modo, bool ritenute,
                                      bool rigaPerIva, bool conai = false,
                                      bool conaiDettaglio = false);
// The settings file's bare name (no folder, no extension).
QString NomeImpostazioniRiepilogo(const QString& file);

// Reads the file; false (the values at their defaults) when it could not be read. A number
// that cannot be read is reported as "Dati numerici errati" naming the file.
bool LeggiImpostazioniRiepilogo(const QString& file, ImpostazioniRiepilogo& i);
// Rewrites the file whole; false (reported, the old file kept) when it could not be written.
bool SalvaImpostazioniRiepilogo(const QString& file, const ImpostazioniRiepilogo& i);

// The custom column order: field i of the "|" list names the default position that goes to
// position i; a default position missing from the list keeps its own place.
void ApplicaOrdineColonne(SchemaColonneRiep& colonne, const QString& ordine);

// The column-set file of a summary ("ColAtt_" + its settings name, ".dat").
QString NomeFileColonneDefault(const QString& nomeImpostazioni);
// The set of visible columns: one "S" or "N" per column. An empty set shows every column;
// a column beyond the end of the set is hidden.
bool ColonnaVisibile(const QString& spunte, int colonna);
// SaveColAttive / LoadColAttive: the set as the file's only line. Loading a file that cannot
// be read gives the empty set (every column).
bool SaveColAttive(const QString& spunte, const QString& file);
QString LoadColAttive(const QString& file);

}  // namespace qo
