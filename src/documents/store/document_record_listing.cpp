/*
 * Reads one file of a document book, record by record, into text rows of six cells. The file
 * number picks the extension and the record size from two parallel tables, and then the reader and
 * the cells of each row. The strings file is named as well, since the header and row readers take
 * it. The data file is opened, read and closed within the one call.
 */
#include "documents/store/document_record_listing.h"

#include "documents/store/document_access.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

namespace {

// The most rows the viewer lists of one file.
constexpr qint64 RigheMassimeLibro = 99999999;

// The narrowing to int loses nothing here: the record fields are 32-bit and the row counts stay
// below RigheMassimeLibro.
QString Numero(qint64 n) {
  return InteroInTestoVuoto(int(n));
}

QString Carattere(char c) {
  return c ? QString(QChar::fromLatin1(c)) : QString();
}

}  // namespace

RecordLibroDocumenti LeggiRecordLibroDocumenti(int tipoDocumento, int anno, int serie, int file,
                                               bool copia, int massimoRighe) {
  static const QString estensioni[] = {QStringLiteral("KEY"), QStringLiteral("TST"),
                                       QStringLiteral("DTT")};
  static const int dimensioni[] = {DimRecKeyDoc, DimRecTestataDoc, DimRecDettaglioDoc};
  RecordLibroDocumenti risultato;
  // Checked before the tables are indexed; any other number gives a result with aperto false and a
  // record size of 0.
  if (file < 0 || file > 2) return risultato;
  risultato.dimensioneRecord = dimensioni[file];

  // The store is named from its type, year and series: the current document is not touched.
  const QString nome = NomeFileDoc(tipoDocumento, anno, serie, estensioni[file], copia);
  const QString nomeStringhe = NomeFileDoc(tipoDocumento, anno, serie, QStringLiteral("STR"), copia);

  platform::FileDati dati;
  if (dati.Apri(nome, platform::FileDati::Modo::Lettura)) {
    risultato.aperto = true;
    risultato.dimensione = dati.Dimensione();
    // Integer division: a partial record at the end is not read, so 120 bytes of 50-byte keys give
    // records 0 and 1.
    const qint64 record = risultato.dimensione / risultato.dimensioneRecord;
    qint64 limite = std::min(record, RigheMassimeLibro);
    if (massimoRighe > 0) limite = std::min<qint64>(limite, massimoRighe);
    // The limit counts listed rows, not records read, so skipped headers do not use it up: with a
    // limit of 2 and record 0 cancelled, records 1 and 2 are listed, numbered 0 and 1.
    for (qint64 n = 0; n < record && qint64(risultato.righe.size()) < limite; ++n) {
      const QString numeroRiga = Numero(qint64(risultato.righe.size()));
      if (file == 0) {
        FILEKEY_TESTFATT2f chiave;
        // A record that cannot be read ends the listing; the rows gathered so far are kept.
        if (!LeggiChiaveRec(dati, n, chiave)) break;
        risultato.righe.push_back({numeroRiga, Numero(chiave.NumDocu),
                                   Numero(chiave.REC.NUMRECTEST), Carattere(chiave.STATO1),
                                   Numero(chiave.REC.NUMRECDETT3), Numero(chiave.NumFatt)});
      } else if (file == 1) {
        FileRec_TestFatt2v testata;
        if (!LeggiTestataDoc(dati, n, nomeStringhe, testata)) break;
        // Only a live document ('A' marks an empty or cancelled one) that the user may see.
        if (testata.Stato2 == 'A' || !AccessoDocumento(testata.REC)) continue;
        const Rec_TestFatt2v& t = testata.REC;
        risultato.righe.push_back({numeroRiga, Numero(t.NumDoc), t.PartitaIva,
                                   Carattere(testata.Stato2),
                                   t.DestFattNom1 + QLatin1Char(' ') + t.DestFattNom2,
                                   DataBarreDaNumeri(t.DGG, t.DMM, t.DAA)});
      } else {
        FileRec_DettFatt2v riga;
        if (!LeggiDettaglioDoc(dati, n, nomeStringhe, riga)) break;
        risultato.righe.push_back({numeroRiga, Numero(riga.NumDoc), Numero(riga.NREC_SUCC),
                                   Carattere(riga.Stato3), riga.REC_F.CodArt, riga.REC_F.DSCR});
      }
    }
    dati.Chiudi();
  }

  return risultato;
}

}  // namespace qo
