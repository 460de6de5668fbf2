#pragma once

// Reduced VAT on significant goods: on a maintenance invoice the goods the work uses may take
// the reduced rate only up to the value of the labour. Rows marked "BENI" (significant goods)
// and "MANO" (labour and other goods) in the fifth extra column are summed, and rows coded
// "X_IVA_AGEV" are appended that split the goods between the ordinary and the reduced rate, in
// the way the type's setting asks (1 correcting rows, 2 totals in separate rows, 3 the same
// with the marked rows' amounts kept in their descriptions).

#include "document_lines/totals/editor_totals.h"

#include <QString>

#include <vector>

namespace qo {

inline const QString CodiceRigaIvaAgevolata = QStringLiteral("X_IVA_AGEV");

// The amount kept in a description as " {€" + amount + "}": a number found there becomes the
// amount when the amount is empty; the old brace part is cut before the new one is added.
QString ImportoInDescrizione(const QString& descrizione, QString& importo);

// A row that the computation appends: code CodiceRigaIvaAgevolata, unit "N".
struct RigaIvaAgevolata {
  QString descrizione;
  double prezzo = 0.0;  // VAT put back when the prices include it
  QString iva;
  QString quantita;
  bool operator==(const RigaIvaAgevolata&) const = default;
};
// The computation on the rows in use (LeggiRigheDettaglio): the codes cleaned and the marked
// rows' amounts handled (modifiche, made in any case), then either the error that stops it or
// the generated rows to empty (svuotare, 1-based, from the last) and the rows to append.
struct EsitoIvaAgevolata {
  std::vector<ModificaRigaDettaglio> modifiche;
  QString errore;
  std::vector<int> svuotare;
  std::vector<RigaIvaAgevolata> nuove;
};
EsitoIvaAgevolata CalcolaIvaAgevolata(const std::vector<LetturaRigaDettaglio>& righe, int modo,
                                      bool ivaInclusa);

// The whole computation on the editor's rows; nothing when the type does not ask for it.
void RicalcolaIvaAgevolata();
bool EsistonoRigheIvaAgevolata();
// The row after riga (the grid grown when needed) emptied and filled with a generated row.
void AggiungiRigaIvaAgevolata(int& riga, const QString& codice, const QString& descrizione,
                              double prezzo, const QString& iva, const QString& quantita);

}  // namespace qo
