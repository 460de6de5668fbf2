#pragma once

// The printable e-invoice values of a document (tag EL) and the components of a row's bill of
// materials (tag DB), with the rules that turn the e-invoice window's tables into the values
// of Elettronico entries 71 and 77 to 83.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qo {

struct ARTC;

// Entries 1-47: the company's e-invoice identity; 51-92: the e-invoice data of the document
// being printed, read through datiDocumento (empty without one); 48-50, 69, 70 and others:
// empty.
QString ValoreElettronico(int n, const std::function<QString(int)>& datiDocumento);

// The print description (field 79, else field 3) of the article of the first component of
// the row's bill of materials whose print kind is n; empty when there is none.
QString ComponenteDistinta(ARTC& riga, int n);

// A section of the e-invoice window: switched on or not, with its table (rows of cells).
struct SezioneTabellaFE {
  bool attiva = false;
  QList<QStringList> righe;
};

// Entry 71: the payment type chosen ("TP02   pagamento completo") when "Dati Pagamenti" is on.
QString ValorePagamentoFE(bool sezioneAttiva, const QString& tipoPagamento);
// Entries 77-81 (riga 1-5): line riga of the first reference section switched on, in the order
// purchase order, contract, agreement, receipt, linked invoices.
QString RigaRiferimentiFE(const std::array<SezioneTabellaFE, 5>& sezioni, int riga);
// Entries 82 and 83: the first cell of every line of the table joined with " - ", blank
// lines left out, when the section is on.
QString ElencoPrimaColonnaFE(const SezioneTabellaFE& sezione);

}  // namespace qo
