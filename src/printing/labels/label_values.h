#pragma once

// Where the text of each label item comes from: the registry element's fields, the constant
// texts, the current document's header and row data; the prefix and suffix of an item; the
// keys ([CEnn], [TSnn], [DTnn], [DBnn], [AGn], the notes) and the price formula F[...]F that
// a user may write in constant texts, prefixes, suffixes and the bar-code text.

#include "registry/archive/archive_context.h"

#include <QString>

#include <array>

namespace qo {

struct ARTC;
struct Documento;
struct RecParEtc2;

// What a label run is printing; kept by the run, read by the values.
struct StatoStampaEtichette {
  const RecArchivio* archivio = nullptr;  // the element's archive
  const ELEM* elemento = nullptr;         // the element being labelled
  REC_254 testo;                          // its record text
  const Documento* documento = nullptr;   // labels of a document's rows: the document
  ARTC* riga = nullptr;                   // the current row (document mode)
  std::array<QString, 8> note{};          // NOTE-1..NOTE-7 (entries 1..7)
  int copiaProgressiva = 0;               // 1..total
  int copieTotali = 0;
  bool generatoreCodici = true;  // the maker of the other bar-code kinds is present
};
extern StatoStampaEtichette StatoEtichette;
// The run state back to its start (AzzeraStatoStampa calls it through the labels' reset).
void AzzeraStatoEtichette();

// Names and values of the header (1..90) and row (1..90) data a label can print.
QString NomeCampoTestataEtic(int n);
QString NomeCampoDettaglioEtic(int n);
// The value, after the name and a blank when the layout prints the name and the value is
// not blank. Empty outside document mode.
QString ValoreCampoTestataEtic(int n);
QString ValoreCampoDettaglioEtic(int n);

// The text of an item: the raw value trimmed; when not empty, the prefix and the suffix
// joined by one blank; then the keys resolved.
QString ComponiValoreVoce(const QString& valore, const QString& prefisso, const QString& suffisso);
// Notes, keys and the first price formula of the text resolved.
QString SostituisciChiaviEtichetta(const QString& testo);
// The first price formula of the text worked out on the current row (only with a row).
QString CalcolaFormulaEtichetta(const QString& testo);

// Sections of a layout's items.
enum class SezioneEtichetta { Campi = 1, Costanti = 2, Testata = 3, Dettaglio = 4 };
// The raw value of item n of a section (before prefix and suffix); a whole value "NOTE-1",
// "NOTE-2" or "NOTE-3" (any case, blanks around) gives that note of the row.
QString ValoreGrezzoVoce(SezioneEtichetta sezione, int n);

// The name of the label's bar-code kind ([AG4]).
QString NomeTipoCodiceEtichetta();

}  // namespace qo
