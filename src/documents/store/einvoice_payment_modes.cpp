/*
 * Builds the payment mode list once, on the first call, and hands every caller a reference to that
 * same constant list, which then lasts until the program ends.
 */
#include "documents/store/einvoice_payment_modes.h"

namespace qo {

const QStringList& VociModalitaPagamento() {
  // Index 0 holds MP01 and index 4 holds MP05: the code's number less one. An item inserted,
  // removed or moved would give e-invoice data already stored another mode; one added at the end
  // leaves them unchanged.
  static const QStringList voci = {
      QStringLiteral("MP01   contanti"),
      QStringLiteral("MP02   assegno"),
      QStringLiteral("MP03   assegno circolare"),
      QStringLiteral("MP04   contanti presso Tesoreria"),
      QStringLiteral("MP05   bonifico"),
      QStringLiteral("MP06   vaglia cambiario"),
      QStringLiteral("MP07   bollettino bancario"),
      QStringLiteral("MP08   carta di pagamento"),
      QStringLiteral("MP09   RID"),
      QStringLiteral("MP10   RID utenze"),
      QStringLiteral("MP11   RID veloce"),
      QStringLiteral("MP12   RIBA"),
      QStringLiteral("MP13   MAV"),
      QStringLiteral("MP14   quietanza erario"),
      QStringLiteral("MP15   giroconto su conti di contabilità speciale"),
      QStringLiteral("MP16   domiciliazione bancaria"),
      QStringLiteral("MP17   domiciliazione postale"),
      QStringLiteral("MP18   bollettino di c/c postale"),
      QStringLiteral("MP19   SEPA Direct Debit"),
      QStringLiteral("MP20   SEPA Direct Debit CORE"),
      QStringLiteral("MP21   SEPA Direct Debit B2B"),
      QStringLiteral("MP22   Trattenuta su somme già riscosse"),
      QStringLiteral("MP23   PagoPA"),
  };
  return voci;
}

}  // namespace qo
