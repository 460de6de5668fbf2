#pragma once

// The login: checking a name and a password against the users table and the loop of up to
// five attempts that runs at start, after a pause and at a company change.

#include <QString>

namespace qo {

// Messages of VerificaUtente by code (0 none).
constexpr int VerificaNomeInesistente = 1;
constexpr int VerificaPasswordErrata = 2;
constexpr int VerificaUtenteNonAutorizzato = 3;
constexpr int VerificaFileUtentiDanneggiato = 4;

// True when the text equals the administrator's password exactly.
bool VerificaPasswordAdmin(const QString& testo);
// Checks a name and a password and sets NumUtenteAttivo (0 on failure, 99 for the
// administrator). With avvisa a failure shows "Nome inesistente", "Password non corretta" or
// "Utente non autorizzato".
bool VerificaUtente(const QString& nome, const QString& password, bool avvisa);
// The message code VerificaUtente shows for its last failure.
void AvvisoVerificaUtente(int codice);
// The login loop; pausa when work resumes after "Metti in Pausa". False after five failed
// attempts or a cancelled dialog: the caller then closes the program. The shell runs the
// registries' side of the login right after it (AggiornaArchiviDopoLogin).
bool LoginUtente(bool pausa);

}  // namespace qo
