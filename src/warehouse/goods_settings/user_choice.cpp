/*
 * Settles which counter user an operation belongs to, asking for one when the settings leave it
 * open. UtenteVenditaDettaglio and UtenteMovimentoMerce try the fixed answers first and call
 * ScegliUtente last; that loads the kind's settings, opens the window and leaves the number in
 * UtenteScelto, which the rule reads back at once. The window in turn takes its text and items
 * from PreparaSceltaUtente and turns the chosen text into a number with UtenteDaVoce.
 */
#include "warehouse/goods_settings/user_choice.h"

#include "foundation/globals.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/goods_settings/user_choice_window.h"

#include <algorithm>

namespace qo {

int UtenteScelto = 0;
bool SelezioneUtenteAuto = false;

void AzzeraStatoSceltaUtente() {
  UtenteScelto = 0;
  SelezioneUtenteAuto = false;
}

QString EtichettaSceltaUtente(int tipo) {
  switch (tipo) {
    case 1:
      return QStringLiteral("Selezionare l’Utente che effettua la vendita");
    case 2:
      return QStringLiteral("Selezionare l’Utente che effettua il carico da inventario");
    case 3:
      return QStringLiteral("Selezionare l’Utente che effettua lo scarico della merce");
    case 4:
      return QStringLiteral(
          "Selezionare l’Utente che effettua lo Spostamento della Merce fra Magazzini");
    default:
      return QStringLiteral("Selezionare l’Utente che effettua il carico");
  }
}

SceltaUtentePreparata PreparaSceltaUtente(int tipo, const RecParametriEditor& p) {
  SceltaUtentePreparata s;
  s.etichetta = EtichettaSceltaUtente(tipo);
  s.voci.append(VoceUtenteGenerico);
  for (int n = 1; n <= NumeroUtentiEditor; ++n)
    if (p.UtentiAttivi[n] && !p.NomiUtenti[n].trimmed().isEmpty()) s.voci.append(p.NomiUtenti[n]);
  // The generic item counts too: five named users make 6 items and radio buttons, six make 7 and
  // the list.
  s.elenco = s.voci.size() > MaxVociPulsantiUtente;
  return s;
}

int UtenteDaVoce(const QString& voce, const RecParametriEditor& p) {
  // Names are compared untrimmed, as PreparaSceltaUtente lists them. Two active users with the
  // same name both give the lower number.
  for (int n = 1; n <= NumeroUtentiEditor; ++n)
    if (p.UtentiAttivi[n] && p.NomiUtenti[n] == voce) return n;
  return 0;
}

bool ScegliUtente(int tipo) {
  CaricaParametriEditor(tipo);
  int utente = 0;
  if (!ApriSceltaUtente(tipo, utente)) return false;
  // Reached after a selection, so closing the window leaves the previous number in place.
  UtenteScelto = utente;
  return true;
}

bool VenditaConUtentiPassword() {
  return UtentiConPasswordOk && GestioneUtentiAttiva;
}

namespace {

int UtenteNeiLimiti(int n) {
  return std::clamp(n, 0, NumeroUtentiEditor);
}

}  // namespace

bool UtenteVenditaDettaglio(bool scarico, bool perEditorRighe, int utenteDato, int& utente) {
  // Set before the early returns, so these hand back the caller's user or 0.
  utente = UtenteNeiLimiti(utenteDato);
  if (!ParametriEditor.GestionePiuUtentiOk || utenteDato != 0 || perEditorRighe) return true;
  if (VenditaConUtentiPassword()) {
    utente = UtenteNeiLimiti(NumUtenteAttivo);
    return true;
  }
  if (!scarico) return true;
  if (!ScegliUtente(TipoEditorScaricoMerce)) return false;
  utente = UtenteNeiLimiti(UtenteScelto);
  return true;
}

bool UtenteMovimentoMerce(int tipo, int& utente) {
  utente = 0;
  if (!ParametriEditor.GestionePiuUtentiOk) return true;
  if (VenditaConUtentiPassword()) {
    utente = UtenteNeiLimiti(NumUtenteAttivo);
    return true;
  }
  if (!ScegliUtente(tipo)) return false;
  utente = UtenteNeiLimiti(UtenteScelto);
  return true;
}

}  // namespace qo
