#pragma once

// The payment modes of the electronic invoice as the program lists them: the e-invoice
// window's payment list and the payments table's e-invoice mode button offer the same items.

#include <QStringList>

namespace qo {

// Cb_CondPag6: "MP01   contanti" ... "MP23   PagoPA", each the code, three blanks and the
// description (23 items). The e-invoice data store a mode by its position in this list, so its
// order is part of the stored format.
const QStringList& VociModalitaPagamento();

}  // namespace qo
