#pragma once

// The e-invoice data of a document packed into the header's texts: the data text
// (sFattutaPa, fields ended by "~", version marker "$1") and the exchange-system text
// (sDati_SdI, fields ended by "|", version marker "^1"). Pure: a record and a text in, a text
// or a record out, with what went wrong returned rather than shown; the routines of the
// document (einvoice_document_data.h) show the messages.

#include "einvoice/data/einvoice_data.h"

#include <QString>

namespace qo {

// What reading a data text found wrong.
struct EsitoLetturaDatiFE {
  bool versioneErrata = false;  // a first field other than "" or "$1"
  bool numeroErrato = false;    // an index or a row count that is no whole number
  QString testoErrato;          // the last such text
};

// The data text of the record. versioneFatturaPa (0 for 1.0, 1 for 1.1, 2 for 1.2) decides
// position 37: the stamp-duty number for 1.0, the customer's certified-mail address later.
QString ComponiDatiFatturaElettronica(const DatiFatturaElettronica& dati, int versioneFatturaPa);

// Reads a data text into the record: every field of the text is replaced (a text that ends
// early leaves the missing ones at their empty values, with the read rules applied); the
// exchange-system fields and the line option, which the text does not hold, are kept. With a
// version above 0 a single reason in Ed_Causale moves into the first row of an empty reason
// grid.
EsitoLetturaDatiFE LeggiDatiFatturaElettronica(const QString& testo, int versioneFatturaPa,
                                               DatiFatturaElettronica& dati);

// The eleven exchange-system values of the record and the incomplete mark, in the order of
// the text ("^1", Edit1 ... Edit10_DtCons, "S" or empty).
QString ComponiDatiSdiFE(const DatiFatturaElettronica& dati);
// Reads an exchange-system text into Edit1 ... Edit10_DtCons and CheckBox_BlocXml (set when
// the twelfth field begins with "S" or "s"); missing fields read as empty. False when the
// version marker is neither empty nor "^1" (the fields are read all the same).
bool LeggiDatiSdiFE(const QString& testo, DatiFatturaElettronica& dati);

}  // namespace qo
