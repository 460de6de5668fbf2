#pragma once

// The export of a grid's rows to a text file or to the clipboard (window "Esporta",
// TFormExpTot). The choices are remembered as the last-used values of the text exports
// (EsportaRigaTestoOk fixed width, EsportaQualificatore, EsportaDelimitatore, EsportaNumerici,
// EsportaStessoNomeOk with EsportaNomeFile, EsportaNomiCampiOk, EsportaStandardOk,
// EsportaCartella, EsportaCampiSN), which the other text exports take as starting values
// (ImpostazioniDaEsportaRighe in exchange/fieldexport/field_export_engine.h).

#include "exchange/text_export_settings.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

namespace platform {
class Griglia;
}

// The choices of the window as a plain record: the output settings every text export has,
// and the columns.
struct ImpostazioniEsportaRighe : ImpostazioniFileTesto {
  QString colonne;  // one "S"/"N" per column (check-list items)
};

// The rows to export: row 0 the field names, rows 1.. the data; each row one cell per column.
using RigheEsportaRighe = std::vector<QStringList>;

// The delimiter text of an item (0 nothing, 2 tab, 5 a blank, 11 "invio" gives nothing: the
// row writer ends each field's line itself).
QString DelimitatoreEsportaRighe(int item);
// Whether column c is numeric: every data row (1 to the last) holds only digits, blanks, "+",
// ",", "-" and "." and at least one data row holds a digit.
bool ColonnaNumericaEsportaRighe(const RigheEsportaRighe& righe, int colonna);
// The text of the export file (before encoding) for the choices; the standard export's forced
// settings are applied to a copy. Columns beyond the first 301 are written too.
QString TestoEsportaRighe(const RigheEsportaRighe& righe, const ImpostazioniEsportaRighe& imp);
// The clipboard text of the "Copy" button: checked columns, tab-separated, CR LF lines.
QString TestoAppuntiEsportaRighe(const RigheEsportaRighe& righe,
                                 const ImpostazioniEsportaRighe& imp);
// Writes the export file (Windows-1252, CR LF) whole under a temporary name, renamed when
// whole. False with the reason in errore.
bool ScriviFileEsportaRighe(const QString& percorso, const RigheEsportaRighe& righe,
                            const ImpostazioniEsportaRighe& imp, QString& errore);

// The configuration file (family "~23"): 10 lines, 60 empty lines, the marker "ScNfilVx9Ukj".
bool SalvaConfigEsportaRighe(const QString& percorso, const ImpostazioniEsportaRighe& imp);
// False, changing nothing, when the file cannot be read; bad integers are reported with
// "Dati numerici errati" and the other values loaded.
bool CaricaConfigEsportaRighe(const QString& percorso, ImpostazioniEsportaRighe& imp);

// The choices from the last-used values, and back.
ImpostazioniEsportaRighe ImpostazioniEsportaRigheUltime();
void MemorizzaImpostazioniEsportaRighe(const ImpostazioniEsportaRighe& imp, bool sceltaCampi);

// The window on the grid's rows primaRiga..ultimaRiga and its first colonne columns; with
// sceltaCampi the column choice shows, else the columns come from the "S"/"N" text.
void EsportaRigheGriglia(const platform::Griglia& griglia, int colonne, int ultimaRiga,
                         bool sceltaCampi, const QString& selezione, const QString& titolo,
                         int primaRiga);

}  // namespace qo
