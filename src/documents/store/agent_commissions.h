#pragma once

// The agent's commission on a collected share of the current document, recorded on the agent's
// statement of account.

#include <QString>

namespace qo {

// agente: the agent (true) or the sub-agent (false) of the current document. Records on that
// agent's statement the commission on the collected share (0..1) by the agent-commission
// setting; nothing when the setting is "no", the document names no such agent, or the share or
// the commission is 0. Returns the text of the movement written (empty when none).
QString RegistraProvvigioneAgente(bool agente, int giorno, int mese, int anno,
                               const QString& testoParte, const QString& numeroFattura,
                               const QString& tipoIncasso, double quota);

}  // namespace qo
