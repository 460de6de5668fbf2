#pragma once

// The deadline check of the electronic invoices to send, kept by the e-invoice subsystem.

namespace qo {

// automatico 1 from start-up, 0 when the person opens it.
void ControlloInvioFatture(int automatico);

}  // namespace qo
