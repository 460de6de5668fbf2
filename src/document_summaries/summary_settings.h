#pragma once

// What the summary keeps between runs: its settings file "Pst__" (custom column order, print
// choices of the totals, analysis grouping, commission settings), the custom column order
// applied to the columns, and the column sets "ColAtt_" (which columns are visible).

#include "document_summaries/summary_rows.h"

#include <QString>
#include <QStringList>

#include <vector>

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
// The name the column sets and the saved column widths of a summary go by: the settings
// file's bare name, in the electronic-documents summary (mode 3) followed by "_" + the action
// + "_" + the sub-mode, so that each of its uses keeps its own columns.
QString NomeImpostazioniRiepilogo(const QString& file, int modo, int azioneFE, int sottoModoFE);
// The names of the saved widths of the document-rows grid and of the register grid.
QString NomeImpostazioniDettaglio(const QString& nomeRiepilogo);
QString NomeImpostazioniRegistro(const QString& nomeRiepilogo);

// Reads the file; false (the values at their defaults) when it could not be read. A number
// that cannot be read is reported as "Dati numerici errati" naming the file.
bool LeggiImpostazioniRiepilogo(const QString& file, ImpostazioniRiepilogo& i);
// Rewrites the file whole; false (reported, the old file kept) when it could not be written.
bool SalvaImpostazioniRiepilogo(const QString& file, const ImpostazioniRiepilogo& i);

// The custom column order: field i of the "|" list names the default position that goes to
// position i; a default position missing from the list keeps its own place.
void ApplicaOrdineColonne(SchemaColonneRiep& colonne, const QString& ordine);

// The column-order editor: row k (from 1) shows the column the k-th "|" field of the order
// names; a field that is not a number, is 0 or less or names no column of the summary gives the
// row its own number. conta is the number of columns of the summary (column 0 included), the
// editor has conta - 1 rows. An empty order gives the default order.
std::vector<int> OrdineColonneEditor(const QString& ordine, int conta);
// The order text of the editor's "N." cells: each with control characters removed, "|" made a
// blank, followed by "|".
QString TestoOrdineColonne(const QStringList& numeri);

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
