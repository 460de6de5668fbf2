#pragma once

// The export of the documents of an output selection into files for other programs (the
// output window's "Esporta" operation): the formats of " Esportare nel formato " and the
// export driver that writes the selected documents in the chosen format.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct DatiUscitaDoc;
struct Documento;
struct RecArchivio;

// The items of " Esportare nel formato ", in order; an item's position is its format code.
QStringList VociFormatoEsportazione();
// The format code of an item's text (0 "Tovk" ... 7 "txt (Datev)"); any other text gives 0.
int FormatoEsportazione(const QString& voce);
// The format codes by what they write.
constexpr int FormatoEsportaProprio = 0;
constexpr int FormatoEsportaXml = 1;
constexpr int FormatoEsportaTxt = 2;
constexpr int FormatoEsportaCsv = 3;
constexpr int FormatoEsportaEdiPrimo = 4;
constexpr int FormatoEsportaEdiUltimo = 6;
constexpr int FormatoEsportaDatev = 7;

// The writers the driver calls, one per format, as a table a test may replace. Each returns
// true when it wrote the document (the EDI writer: when the run may go on with the next one)
// and adds the document's number to the processed-numbers list (ElencoNumeriDoc) when it
// wrote it. anagrafica is the counterparts' registry (customers for sales types, suppliers
// otherwise).
struct ScrittoriEsportazioneDoc {
  // The program's own exchange format (ScriviListaDoc).
  std::function<bool(const Documento& doc, const RecArchivio* anagrafica, const QString& file)>
      Proprio;
  // The XML import file of another invoicing program; modo as EsportaDocumentoXml (0 a whole
  // file, 1 a file begun, 2 a document appended, 3 the file closed: doc is then the last
  // document written).
  std::function<bool(const Documento& doc, const RecArchivio* anagrafica, const QString& file,
                     int modo)>
      Xml;
  // TRAF2000 records, appended from the second document of the file on.
  std::function<bool(Documento& doc, const RecArchivio* anagrafica, const QString& file,
                     bool accoda)>
      Traf2000;
  // A csv file of the document; istruzioni: write the csv-coding instructions (the writer
  // clears it once written).
  std::function<bool(const Documento& doc, const QString& file, bool& istruzioni)> Csv;
  // A retail EDI message of the document (0 INVOIC, 1 DESADV, 2 ORDERS), named by its
  // writer; false when the run must stop.
  std::function<bool(const Documento& doc, bool silenzioso, int tipoMessaggio)> Edi;
  // The tab-separated documents file and its parties file; progressivo counts the documents
  // of the run.
  std::function<bool(const Documento& doc, const RecArchivio* anagrafica,
                     const QString& fileDocumenti, const QString& fileAnagrafiche, bool accoda,
                     int progressivo)>
      Contabile;
  // The type's export parameters loaded and their lists prepared (before "txt" and "txt
  // (Datev)").
  std::function<bool(int tipo)> CaricaListe;
};

// The writers in use; every one is the program's own until a test replaces it.
ScrittoriEsportazioneDoc& ScrittoriEsportazione();
// The program's own writers back in the table (AzzeraStatoUscitaDocumento calls it).
void RipristinaScrittoriEsportazione();

// How an export run went.
struct EsitoEsportazioneDoc {
  QList<int> Esportati;     // numbers written, in order
  QList<int> Falliti;       // numbers whose writer could not write them
  bool Interrotta = false;  // the EDI writer stopped the run
  QString Messaggio;        // the closing message shown; empty when none was
};

// "Esporta": writes each selected document in format formato. silenzioso: the EDI writer shows
// no information about the export ("Visualizzare le informazioni relative all'esportazione"
// shown and unchecked); istruzioniCsv: the csv export also writes the instructions about the
// csv coding (first csv document of the run only). Reports the numbers exported and names
// those that could not be written; a selection where no document passes shows nothing.
EsitoEsportazioneDoc EsportaDocumenti(const DatiUscitaDoc& d, int formato, bool silenzioso,
                                      bool istruzioniCsv);

// The folder "Apri" opens for the export format: the csv export folder for "csv", the
// document output folder for the EDI formats, the exchange folder otherwise.
QString CartellaEsportazioneFormato(int formato);

}  // namespace qo
