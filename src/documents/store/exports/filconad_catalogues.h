#pragma once

// Fixed catalogues shared by the export parameters and the EDI writers: the labels of the
// free fields of the tab-separated ("txt (Datev)") export, and the labels of the header fields
// the retail EDI messages take from the document's additional questions, with the question
// numbers that carry them. In the labels "$" separates the parts of a multi-part value and the
// bracket names the message letter (f invoice, d delivery note, o order) and its segment.

#include <QString>

namespace qo {

// Free fields 1-5 of the tab-separated export; empty outside 1-5.
QString NomeCampoCodiceFilconad(int n);

// Header fields of the invoice messages (1-10): label (empty outside the range) and the
// number of the additional question that carries it (computed for any n).
QString NomeCampoTestataFilconad(int n);
int CampoTestataFilconad(int n);

// Header fields of the delivery-note messages (1-4).
QString NomeCampoDestinatarioFilconad(int n);
int CampoDestinatarioFilconad(int n);

// Header fields of the order messages (1-4).
QString NomeCampoOrdineFilconad(int n);
int CampoOrdineFilconad(int n);

}  // namespace qo
