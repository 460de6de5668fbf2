#pragma once

// The map page of customers and suppliers: the parties grouped by town, each town placed with
// the coordinates of the help folder's two coordinate files ("Citta_Coord.txt" by town,
// "Cap_Coord.txt" by postal code), written as the web page "MapGps.html" in the temporary
// folder and opened in the person's browser.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// One place of the map.
struct PuntoMappa {
  int numero = 0;      // parties at this place
  QString cap;         // the postal code of the first party added
  QString citta;       // the key of the place
  QString latitudine;  // as the coordinate file gives it (a plain decimal number)
  QString longitudine;
  bool mancante = false;  // still without coordinates after the town look-up
};

// The coordinate file loaded: keys, latitudes and longitudes in the order of the file.
struct TabellaCoordinate {
  QStringList chiavi, latitudini, longitudini;
  int Righe() const { return static_cast<int>(chiavi.size()); }
};

// The full name of "Cap_Coord.txt" (perCap) or "Citta_Coord.txt" in the help folder.
QString NomeFileCoordinate(bool perCap);
// Loads the coordinate file (lines "key|latitude|longitude"); false when it cannot be opened.
bool CaricaCoordinate(bool perCap, TabellaCoordinate& tabella);
// Binary search of the key (the file's lines are in ascending character-code order of their
// keys); on a match the point takes the latitude and longitude.
bool CercaCoordinate(const QString& chiave, PuntoMappa& punto, const TabellaCoordinate& tabella);
// A party at a town: the town's point counts one more, or a new point is added.
void AggiungiPuntoMappa(std::vector<PuntoMappa>& punti, const QString& citta, const QString& cap);
// The points placed: first by town (those not found are marked missing), then the missing
// ones by postal code. No town file: no point is placed nor marked.
void CercaCoordinatePunti(std::vector<PuntoMappa>& punti);

// Whether a coordinate text is a plain decimal number that may go into the page's script.
bool CoordinataValida(const QString& testo);
// A town or postal code as it may stand inside the page's popup text: the characters of the
// page's markup escaped, then those of the script's string.
QString TestoSicuroMappa(const QString& testo);
// The lines of the page; cartellaLeaflet is the path of the script library's folder as the
// page refers to it.
QStringList RigheMappaHtml(const std::vector<PuntoMappa>& punti, const QString& cartellaLeaflet);
// The page file: "MapGps.html" in the temporary folder.
QString NomeFileMappa();
// Deletes the old page, writes the new one and opens it. False (with the error shown) when the
// first point has no coordinates or the page could not be written.
bool ScriviMappaHtml(const std::vector<PuntoMappa>& punti);
// Opens the page with the system's handler of web pages.
void ApriMappa();

struct RecArchivio;

// The whole map of a registry's parties. From a registry (daRiepilogo false) the person picks
// the parties in the search window; from a summary, elencoRiepilogo gives the towns and
// postal codes: rows 1..n, the town in column 0 and the postal code in column 1 (row 0 is not
// read). CreaMappaAnagrafiche(archivio, daRiepilogo) is this with no summary rows.
void CreaMappaAnagrafiche(RecArchivio* archivio, bool daRiepilogo,
                          const QList<QStringList>& elencoRiepilogo);

}  // namespace qo
