#pragma once

// What the document summary hands on from its list: the Filconad summary file of the listed
// invoices for a retail chain ("Riepilogo GDO"), the electronic files of the listed documents
// to the export for the accountant or the zip archive ("Esporta x il Commercialista", "Invio
// file archivio FE (zip)"), and the list of the documents to the summary export ("Esporta").
// Each reads the rows in the order the grid shows them.

#include "document_summaries/summary_rows.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct ElemElencoDoc;

// Writes the Filconad summary file of the listed documents, after asking; the messages are
// the routine's own.
void EsportaRiepilogoFilconad(const SchemaColonneRiep& colonne,
                              const std::vector<const RigaRiepilogo*>& righe);

// Gathers the electronic file of every listed document and opens the export for the
// accountant (sottoModoFE 1) or of the zip archive for the exchange system (sottoModoFE 3);
// nomeEsportazione is the default name of the new folder, prepared by the window.
void EsportaPerCommercialista(const SchemaColonneRiep& colonne,
                              const std::vector<const RigaRiepilogo*>& righe, int tipo,
                              int sottoModoFE, const QString& nomeEsportazione);

// Hands the listed documents of type tipo, in grid order, to the summary export window;
// titolo is the summary window's caption.
void EsportaListaDocumenti(const SchemaColonneRiep& colonne,
                           const std::vector<const RigaRiepilogo*>& righe, int tipo,
                           const QString& titolo);

// The Filconad summary file's full name: "FILCONAD-" + year + "-" + month + "-" + day +
// ".txt" of the working date, in the output folder of the document batch window.
QString NomeFileFilconadRiepilogo();
// Appends to righe the Filconad summary record of a document's header: 249 characters (the
// line end is the file's).
void ScriviRecordFilconad(const Rec_TestFatt2v& testata, QStringList& righe);

// What the export for the accountant gathers from the rows: the "|" lists of the documents
// whose electronic file is in their year's e-invoice folder (one entry per document, in row
// order), their count, and the "Progr." of the documents whose file is missing.
struct FileCommercialista {
  QString prefissi, files, nomi, date, numeri, serie;
  int trovati = 0;
  QStringList mancanti;
};
FileCommercialista RaccogliFileCommercialista(const SchemaColonneRiep& colonne,
                                              const std::vector<const RigaRiepilogo*>& righe);

// The electronic document of a row for the viewer ("Anteprima F.E."): its file name
// (NomeFileFERiga) with the extension "xml" in its year's e-invoice folder, else with
// "xml.p7m" when that file is there, else, with the e-invoice columns off, the name as the
// row holds it in that folder (with them on, the "xml" one). Empty when the row names no
// file.
QString PercorsoFileFERiga(const SchemaColonneRiep& colonne, const RigaRiepilogo& riga);

// Puts a new entry {numero, serie, anno} at the head of a document list.
void AggiungiDocLista(ElemElencoDoc*& lista, int numero, int serie, int anno);

}  // namespace qo
