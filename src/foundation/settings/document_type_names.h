#pragma once

// Names of the document books as the user configured them in the system settings (a blank
// configured name means the default). Sales and purchase books of one kind share a
// routine chosen by the side flag: set for sales, clear for purchases.

#include <QString>

namespace qo {

// The configured invoices name of the side, or the default.
QString NomeFattureOppure(const QString& predefinito, bool vendite);
// The configured DdT name of the side; when blank, the proforma default on the sales side
// and the default on the purchase side.
QString NomeDdtOppure(const QString& predefinito, const QString& predefinitoProforma, bool vendite);
// The configured orders name of the side; when blank, the jobs default on the sales side
// and the default on the purchase side.
QString NomeOrdiniOppure(const QString& predefinito, const QString& predefinitoLavori,
                         bool vendite);

QString NomePreventivo();           // configured or "Preventivo"
QString NomePreventivi();           // configured or "Preventivi"
QString NomeFattura(bool vendite);  // "Fattura"
QString NomeFatture(bool vendite);  // "Fatture"
QString NomeOrdine(bool vendite);   // "Lavoro - Antic." / "Ordine"
QString NomeOrdini(bool vendite);   // "Lavori - Anticipazioni" / "Ordini"
// "Lavori-Anticipazioni" / "Ordini " + the suppliers' plural element name (the registries'
// element names come through the neighbour services).
QString NomeOrdiniEsteso(bool vendite);
QString NomeDdtSingolare(bool vendite);  // "F.Proforma" / "DdT"
QString NomeDdt(bool vendite);           // "Fatture Proforma" / "DdT"

}  // namespace qo
