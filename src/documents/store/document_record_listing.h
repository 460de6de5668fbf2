#pragma once

// The raw records of one file of a document book as the document-record viewer lists them:
// the keys, the headers or the rows of a type, year and series, from the main files or their
// mirror copies.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// The raw records of one file of a document book, as the document-record viewer lists them.
struct RecordLibroDocumenti {
  bool aperto = false;             // the file could be opened
  qint64 dimensione = 0;           // its size in bytes
  int dimensioneRecord = 0;        // the record size of its kind
  std::vector<QStringList> righe;  // the rows shown, six cells each
};

// file 0 keys, 1 headers, 2 rows; copia reads the mirror copy; massimoRighe 0 means no limit.
// Every key and row record fills a row; a header fills one only when its document is live and
// the user may see it. The current document context is put back as it was.
RecordLibroDocumenti LeggiRecordLibroDocumenti(int tipoDocumento, int anno, int serie, int file,
                                               bool copia, int massimoRighe);

}  // namespace qo
