#pragma once

// The counter user of a retail sale or of a goods movement: one of the 30 users of the editor
// kind's settings (editor_settings.h), or 0 for the generic user. The window "Seleziona Utente"
// (user_choice_window.h) asks for it; the rules below decide its text, its list and whether it
// is asked at all.

#include <QString>
#include <QStringList>

namespace qo {

struct RecParametriEditor;

// The user chosen by the last ScegliUtente that selected one (0 the generic user).
extern int UtenteScelto;
// "Auto": a change of the users' list selects at once. Kept between uses within a run.
extern bool SelezioneUtenteAuto;

inline const QString VoceUtenteGenerico = QStringLiteral("\"Utente generico\"");
// Above this many items the window shows the users in a list, up to it as radio buttons.
constexpr int MaxVociPulsantiUtente = 6;

// What the window shows for a kind, from the kind's settings.
struct SceltaUtentePreparata {
  QString etichetta;    // the question of Label2
  QStringList voci;     // "Utente generico" in double quotes, then the active users with a name
  bool elenco = false;  // more than 6 items: the list with "Auto" and "Seleziona"
};

// The question by kind: 1 sale, 2 inventory load, 3 unloading, 4 move, any other the load.
QString EtichettaSceltaUtente(int tipo);
// The items and how they are shown, from a kind's users.
SceltaUtentePreparata PreparaSceltaUtente(int tipo, const RecParametriEditor& p);
// The user number of a chosen item: the first active user 1..30 whose name equals the text; 0
// when none does (the generic item).
int UtenteDaVoce(const QString& voce, const RecParametriEditor& p);

// Loads the kind's settings, shows "Seleziona Utente" and returns whether a user was selected;
// UtenteScelto then holds the number. False on "Chiudi" or when the window is closed otherwise:
// the caller then does not open its window.
bool ScegliUtente(int tipo);

// Retail sales are tied to the users who log in with their password: the setting "Associare agli
// Utenti registrati con password" is on and users log in at start; the logged-in user then takes
// the place of the choice.
bool VenditaConUtentiPassword();

// The callers' rules, after they loaded their kind's settings. Each gives the user of the
// operation in utente (0..30) and returns false when the calling window must not open (the
// choice was closed without a selection).
// The retail sale window: with "Gestire più Utenti ..." on, no user given to it (utenteDato 0)
// and not serving the document line editor: the logged-in user when "Associare agli Utenti
// registrati con password" is on and users log in; otherwise the choice of kind 3 in unloading
// mode, no user in sale mode. A user given to it is kept.
bool UtenteVenditaDettaglio(bool scarico, bool perEditorRighe, int utenteDato, int& utente);
// The goods windows: with "Gestire più Utenti ..." on, the logged-in user when the login is
// bound as above, else the choice of the window's kind.
bool UtenteMovimentoMerce(int tipo, int& utente);

// Back to the start values (AzzeraStatoParametriEditor calls it).
void AzzeraStatoSceltaUtente();

}  // namespace qo
