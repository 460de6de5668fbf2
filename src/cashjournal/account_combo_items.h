#pragma once

// The items of the account combos (CaricaComboConti, SelezionaComboCodice in
// active_account.h) worked out on values.

#include "cashjournal/journal_files.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qo {

// The items CaricaComboConti puts in the combo, from the accounts of "Conti.Dat" (account n at
// index n - 1): each account in use with a description that is not blank; numerati: preceded
// by n in two digits and two blanks ("04  Banca").
QStringList VociComboConti(const QList<RecContoPn>& conti, bool numerati);
// The index of the item SelezionaComboCodice selects: the first whose account number (its
// first three characters, trimmed) is the code trimmed; -1 for none or for a blank code.
int IndiceVoceCodice(const QStringList& voci, const QString& codice);

}  // namespace qo
