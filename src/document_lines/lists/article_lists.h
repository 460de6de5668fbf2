#pragma once

// Rows kept in files and brought back into the document being edited: the type's list of
// predefined articles, the party's customisable article list and the user's ".Laa" lists;
// the rows of the party's previous document; the party's personal price list updated from the
// rows; the hand-over of the rows to the retail sale window. Every list file is a rows file
// (CaricaRigheDaFile, SalvaRigheSuFile) whatever its extension.

#include <QString>

#include <cstdint>

namespace qo {

struct Documento;
struct RecArchivio;

// The file name of the customisable article list of doc's party, in the archives folder: "Artc",
// doc's type's two letters, its series letter, "_", the party's number; the extension is the
// party archive's number with three digits, or "Dat" without a party archive.
QString NomeFileListaIntestatario(const Documento& doc, const RecArchivio* archivio);
// The same for the editor's document and its party.
QString NomeFileListaIntestatario();
// " del file relativo alla Lista Personalizzabile degli Articoli di " and the party's name in
// double quotes.
QString TestoListaIntestatario();

// The rows of the list file replace those of the document when the file exists: the grid is
// stored first, the rows are shown with their notices and the document is marked changed.
void CaricaListaDaFile(const QString& nomeFile);
// The grid's rows written to the list file (replacing it, or appended to it), their
// bill-of-materials links reset first. Nothing happens without a name.
void SalvaListaSuFile(const QString& nomeFile, bool aggiungi);

// --- Predefined list.
// Its load and delete entries enabled by whether the file exists; the "Carica" button of the
// rows page shown with them when the "Magazzino" button is hidden.
void AbilitaElencoPredefinito();
void CaricaElencoPredefinito();
void CancellaElencoPredefinito();
void CreaElencoPredefinito();

// --- Party list.
void AbilitaListaIntestatario();
void CaricaListaIntestatario();
void CancellaListaIntestatario();
void CreaListaIntestatario();

// --- User lists (".Laa").
void IncollaListaArticoli();
void SalvaListaArticoli(bool aggiungi);

// --- Previous document, personal price list.
void ImportaDettaglioPrecedente();
void AggiornaListinoPersonaleDoc();

// --- Retail hand-over, while its menu entry is shown and enabled: the rows go to the retail
// sale window through "AppVendDett.tmp"; a customer order or a quote with no updates recorded
// whose rows were sold there is marked as unloaded by that sale (bit 4 of its updates) and
// changed.
inline constexpr std::uint8_t BitVenditaDettaglio = 8;
void PassaAVenditaDettaglio();

}  // namespace qo
