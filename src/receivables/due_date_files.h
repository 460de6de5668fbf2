#pragma once

// Due-date books. The current book (ScadenzarioCorrente, DescrScadenzarioCorrente) is declared
// with the last-used values, whose defaults reset it; the book files and lists belong to the
// receivables subsystem.

#include "foundation/settings/last_used_values.h"
