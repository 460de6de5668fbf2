#pragma once

// The commission that the current document earns for its agent and its sub-agent, posted as a
// movement on the agent's statement of account. Agents are records of the customers registry,
// found by the code (customers field 8) typed into the document's additional answer 4 (agent)
// or 5 (sub-agent).

#include <QString>

namespace qo {

struct Documento;
struct ELEM;
struct Rec_TestFatt2v;

// The description of the last commission posted, " --> " and its amount; empty when the last
// call posted nothing.
extern QString TestoProvvigione;
// "Sub " + the sub-agent's name (at most 30 characters) + "/", set by the sub-agent's call and
// named by the agent's entry that follows it; emptied by the agent's call.
extern QString PrefissoSubAgente;
// Puts the two globals above back to their start values (AzzeraStatoScadenze and the change of
// company call it).
void AzzeraStatoProvvigioni();

// agente: the agent (true) or the sub-agent (false) of the document doc (its header and rows;
// the movement names its year, number and series). Posts on that agent's statement the commission
// on the share fattore of the document (its sign dropped) by the commission setting ("Calcolo
// provvigione Agenti"), on the entry date giorno/mese/anno, described as "Prov.: " ... "] " + nota,
// with riferimento as the movement's document reference and testoCliente naming the customer.
// Nothing is posted with the setting "no", without the agent's code, with a zero share, a
// percentage that is not a number or zero, or a zero commission; an unknown code shows "Codice
// Agente non corretto". diIncasso: the commission of a collection, tagged with the document's
// collection reference so that cancelling the collection finds it again. doc's article caches are
// filled. Fills TestoProvvigione; false only when a commission was due and could not be stored (the
// reason shown by the statement's posting).
bool RegistraProvvigioneAgente(Documento& doc, bool agente, int giorno, int mese, double fattore,
                               int anno, const QString& nota, const QString& riferimento,
                               const QString& testoCliente, bool diIncasso = false);

// The customers record of the document's agent (agente) or sub-agent named by the header's
// answer 4 or 5 (its first word against customers field 8); null when the answer is blank or
// no record has that code. Shows nothing.
ELEM* AgenteDocumento(const Rec_TestFatt2v& testata, bool agente);

}  // namespace qo
