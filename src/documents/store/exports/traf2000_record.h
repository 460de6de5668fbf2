#pragma once

// The fixed-width records of the TRAF2000 layout: a document record of 7000 characters and,
// for a document that carries a withholding tax, a withholding record of the same width.
// Account, VAT and section codes are translated through the lists of export_codes.h.

#include <QString>
#include <QStringList>

namespace qo {

struct Documento;
struct RecArchivio;

// Width of every record, without its line end.
inline constexpr int LarghezzaRecordTraf2000 = 7000;

// The records of doc (one, or two with a withholding tax), each exactly
// LarghezzaRecordTraf2000 characters. anagrafica is the counterpart's registry (customers for
// sales, suppliers for purchases), may be null. The header's NUM_FATT is recomputed from its
// alphanumeric number first. False, with the reason in errore, when an amount does not fit
// its field: no record is given then.
bool RecordTraf2000(Documento& doc, const RecArchivio* anagrafica, QStringList& record,
                    QString& errore);

// The account code of an account key ("rv", "iv", ... "pa") through the account lists, digits
// only; empty when the key has none.
QString ContoExportTraf2000(const QString& chiave);

}  // namespace qo
