#pragma once

// The words of the document types that the configured names of the books (names in
// foundation/settings/document_type_names.h) do not give: the names with their Italian
// preposition, the state words of the current type, the list of the seven types and the
// marked name of the current document.

#include <QString>
#include <QStringList>

namespace qo {

struct Documento;

// "negli ", "nelle " or "nei " followed by the configured name of the side's orders, DdT or
// invoices ("negli Ordini", "nelle Fatture Proforma", "nei DdT").
QString InNomeOrdini(bool vendite);
QString InNomeDdt(bool vendite);
QString InNomeFatture(bool vendite);
// The contracted preposition "in" + article of a name: "negli " before a vowel or "H",
// "nelle " for a name ending in "A" or "E", "nei " otherwise; the name follows as given.
QString InNome(const QString& nome);

// The state words of a type (TestoEvaso / TestoEvasi), or "Confermato" /
// "Confermati" for quotes, "Evaso" / "Evasi" for purchase types, "Ultimato" / "Ultimati" for
// the others.
QString ParolaStatoEvaso(int tipo);
QString ParolaStatoEvasi(int tipo);

// Types 1, 2, 3, 4 and 30 are on the sales side.
bool TipoDocVendita(int tipo);

// The names of the seven types in order, as the type lists show them (item n is type n + 1).
QStringList VociTipiDocumento();

// The document's name in its header, with "*" before it for cash-basis VAT and, on
// invoices, "D-" (deferred kind 10) or "I-" (immediate kind 11).
QString NomeDocMarcato(const Documento& doc);

}  // namespace qo
