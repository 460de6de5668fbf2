#pragma once

// A setting of the system-settings window that is not a line of qoSys.dat: kept in
// qoSysAgg.dat beside it (defined with the system settings, whose AzzeraStatoSistema puts it
// back to off).

namespace qo {

// "L’anticipo Fatture" (" Gestire ... "): the page "Anticipo Fatture" of the document output,
// which carries an invoice's instalments into a chosen due-date book.
extern bool AnticipoFattureOk;

}  // namespace qo
