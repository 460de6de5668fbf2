#pragma once

// The parameters of the row import (the file, its coding, separator and qualifier, the field
// map, the lines to skip, what happens to the file afterwards), kept with the last-used values
// (ImportaDett...); their saved configurations (kind "~31"); the window that edits them with
// a preview of the file (TFormpImpDat); and the choice of the file before each import.

#include <QString>
#include <QStringList>

namespace qo {

// The sixteen fields of the map the window shows, in order ("Codice" ... "Colli", then the
// additional columns 1 to 6).
inline constexpr int NumCampiMappaFinestra = 16;

// The kind of the saved configurations of the row import.
inline const QString TipoConfigurazioneImportRighe = QStringLiteral("~31");

// The values the window edits.
struct ParametriImportRecord {
  QString file;
  int codifica = 0;        // 0 one field per line, 1 delimited lines
  QString separatore;      // empty: tab
  QString qualificatore;
  QString mappa;           // "|"-ended fields
  int righeSalta = 0;
  int rigaAnteprima = 0;   // the preview line (saved configurations only)
  bool chiediFile = true;
  bool chiediConfigurazione = false;
  bool inizializza = true;
  int operazione = 0;      // after the import: 0 nothing, 1 delete, 2 ask, 3 history folder
  bool cartelleDatate = false;
};

ParametriImportRecord LeggiParametriImport();            // from the last-used values
void ScriviParametriImport(const ParametriImportRecord& p);  // into them

// The headings of the map fields: the ten fixed ones, then the additional columns' names.
QStringList TitoliCampiMappa();

// A saved configuration: 22 lines (flags "1" or empty, integers and numbers empty for 0,
// texts without control characters), the marker "ScNfilVx9Ukj" last. Saving reports a
// failure and returns false; reading returns false when the file cannot be read and reports
// bad numbers ("Dati numerici errati" with the path), counting them as 0.
bool SalvaConfigurazioneImport(const QString& percorso, const ParametriImportRecord& p);
bool CaricaConfigurazioneImport(const QString& percorso, ParametriImportRecord& p);
// The lines of a saved configuration.
QStringList RigheConfigurazioneImport(const ParametriImportRecord& p);

// The file to import: out empty, then the configuration asked when set, then the open
// dialog when asked or when no file is set, else the configured file; true when a file was
// chosen.
bool ScegliFileImportDettaglio(QString& file);
// The parameters window; in configuration mode only the saved configuration is picked.
// True only in configuration mode with a configuration loaded.
bool ApriParametriImport(bool configurazione);
void ParametriImportDettaglio();

// The filter of the open dialogs, in the dialog's own form.
QString FiltroFileImport();

}  // namespace qo
