#pragma once

// Collections and payments registered in the cash journal (Pn) and in the statements of
// account (Ec): the prefixes of the settings ("Inc." and "Pag." when blank), the
// description of a registration built from the settings' template, and the payment codes
// that have no due dates.

#include <QString>

namespace qo {

void PrefissoIncassoPn(QString& testo);
void PrefissoPagamentoPn(QString& testo);
void PrefissoIncassoEc(QString& testo);
void PrefissoPagamentoEc(QString& testo);
void PrefissoIncPagPn(bool incasso, QString& testo);
void PrefissoIncPagEc(bool incasso, QString& testo);
// The description of a registration built from the template of the settings
// (OrdineIncPagPn with primaNota, else OrdineIncPagEc; when blank "1 F 2 del 3 4 - 5 6"
// and "1 2 3 4"): each digit 1 to 6 of the template becomes the prefix (1) or the text of
// that number; digits inside the inserted texts stay as they are.
void DescrizioneIncassoPagamento(const QString& testo2, const QString& testo3,
                                 const QString& testo4, QString& testo, bool primaNota,
                                 bool incasso, const QString& testo6, const QString& testo5);
// False for the payment codes 300 and 400, which have no due dates.
bool PagamentoConScadenze(int codicePagamento);

}  // namespace qo
