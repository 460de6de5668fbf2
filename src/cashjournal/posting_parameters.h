#pragma once

// Posting-parameter lists: which registrations an issued invoice makes in the cash journal,
// on which accounts and with which movement codes ("|" field lists of flag, account and code
// for the taxable amount, the tax, the total and the payment): the completion of the
// shared default list. The lists' editing frame belongs to the cash journal.

#include <QString>

namespace qo {

// When ParametriPnotaFatture (multi_user_settings.h) holds nothing but "|" and blanks, fills
// it from the last-used copy ParametriPnotaFattureLocale (last_used_values.h) when that copy
// holds a list (converted when it is in the earlier layout), else with the default list
// "S|04|EIF01|S|05|EIF01|S|06|EIF01|". Run after every load of the shared system settings.
void ImpostaParametriPnotaDoc();

// The default list: ("S", "04", "EIF01"), ("S", "05", "EIF01"), ("S", "06", "EIF01").
QString ParametriPnotaDefault();
// True when the list is shorter than 9 characters or holds only "|" and blanks.
bool ParametriPnotaVuoti(const QString& lista);
// The list rewritten into the current layout (flag, account, code per group) when it is in
// the earlier one (flag, code, account), or always with sempre; otherwise as it is.
QString ConvertiParametriPnota(const QString& lista, bool sempre);

}  // namespace qo
