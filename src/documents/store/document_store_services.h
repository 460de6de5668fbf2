#pragma once

// What the access checks need of the document store: the names of the document types
// that name the access modules, the header of the current document and the warning for
// an unexpected document type. The document store is not built yet: each routine here
// has the least body (see document_store_services.cpp) until it replaces them.

#include <QString>

#include <cstdint>

namespace qo {

// Header record of a document. Only the field that the access checks read is here so far;
// the document store defines the whole record.
struct Rec_TestFatt2v {
  std::uint8_t NumUtenteIns5 = 0;  // number of the user who inserted the document
};

// Header of the current document.
extern Rec_TestFatt2v TestataDocAttiva;
// Type of the current document (1 to 7).
extern int TipoDocAttivo;

// Plural name of the quotes as configured, else "Preventivi".
QString NomePreventivi();
// Configured plural name of the delivery notes of sales (vendite) or purchases; when none
// is configured, the alternative for sales and the default for purchases.
QString NomeDdtOppure(const QString& predefinito, const QString& alternativa, bool vendite);
// Configured plural name of the sales or purchase invoices, else the default.
QString NomeFattureOppure(const QString& predefinito, bool vendite);
// Configured plural name of the customer or supplier orders; when none is configured,
// "Lavori-Anticipazioni" for customers and "Ordini " + the suppliers' element name.
QString NomeOrdiniEsteso(bool vendite);
// Shows "Attenzione! Il tipo documento non corrisponde (T=" + current type + " n=" + n +
// ")" as an error, writes it to the debug log and returns n.
int SegnalaTipoDocumento(int n);

}  // namespace qo
