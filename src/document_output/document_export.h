#pragma once

// The export of the documents of an output selection into files for other programs (the
// output window's "Esporta" operation): the formats of " Esportare nel formato " and the
// export driver that writes the selected documents in the chosen format.

#include <QString>
#include <QStringList>

namespace qo {

struct DatiUscitaDoc;

// The items of " Esportare nel formato ", in order; an item's position is its format code.
QStringList VociFormatoEsportazione();
// The format code of an item's text (0 "Tovk" ... 7 "txt (Datev)"); any other text gives 0.
int FormatoEsportazione(const QString& voce);
// The format codes by what they write.
constexpr int FormatoEsportaTxt = 2;
constexpr int FormatoEsportaCsv = 3;
constexpr int FormatoEsportaEdiPrimo = 4;
constexpr int FormatoEsportaEdiUltimo = 6;
constexpr int FormatoEsportaDatev = 7;

// "Esporta": writes each selected document in format formato. silenzioso: the EDI writer shows
// no information about the export ("Visualizzare le informazioni relative all'esportazione"
// shown and unchecked); istruzioniCsv: the csv export also writes the instructions about the
// csv coding. Reports the numbers exported.
void EsportaDocumenti(const DatiUscitaDoc& d, int formato, bool silenzioso, bool istruzioniCsv);

// The folder "Apri" opens for the export format: the csv export folder for "csv", the
// document output folder for the EDI formats, the exchange folder otherwise.
QString CartellaEsportazioneFormato(int formato);

}  // namespace qo
