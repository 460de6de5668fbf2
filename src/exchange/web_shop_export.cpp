#include "exchange/web_shop_export.h"

#include "exchange/web_shop_run.h"
#include "exchange/web_shop_window.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"

namespace qo {

namespace {

// The module of the data exports in the users' access rights.
constexpr int ModuloEsportazioneDati = 26;
constexpr int TentativiRicaricaEcom = 12;

// An unattended run rereads the registry that other workstations write, or checks it is
// there; every failure goes to the log, never to a window.
bool WsArchivioPronto(int registro, bool nonPresidiata, const QString& nome) {
  const int tipo = registro - 1;
  if (!nonPresidiata) return true;
  // The option "Ricaricare gli Archivi prima di ogni esportazione".
  if (EcomAperturaOk) {
    for (int i = 1; i <= TentativiRicaricaEcom; ++i) {
      if (!RicaricaArchiviVariati(tipo, true, false)) return true;
      if (i < TentativiRicaricaEcom) AttendiSecondi(1.5 * i);
    }
    ScriviLog(LogEcom, QStringLiteral("### Archivio ") + nome + QStringLiteral(" non ricaricato"),
              0);
    return false;
  }
  if (ModoRete && RicaricaArchiviVariati(tipo, false, false)) {
    ScriviLog(LogEcom, QStringLiteral("### Archivio ") + nome + QStringLiteral(" non trovato"), 0);
    return false;
  }
  return true;
}

}  // namespace

bool EsportaArchivioEcommerce(int registro, bool nonPresidiata, int canale) {
  if (registro < 1 || registro > 3 || canale < 0 || canale > 1) return false;
  if (!ControllaAccesso(ModuloEsportazioneDati, false, !nonPresidiata)) {
    if (nonPresidiata)
      ScriviLog(LogEcom, QStringLiteral("### Esportazione dati non consentita all'utente"), 0);
    return false;
  }
  if (ArchivioRegistroWebShop(registro) == nullptr) return false;
  const QString nomeArchivio = NomeElementiArchivio(ArchivioRegistroWebShop(registro));
  if (!WsArchivioPronto(registro, nonPresidiata, nomeArchivio)) return false;

  EsportazioneWebShop e(registro, canale, nonPresidiata);
  if (e.archivio == nullptr) return false;
  const QString nome = NomeElementiArchivio(e.archivio);
  e.caption = PrefissoFinestre + QStringLiteral("Esporta dati ") + nome + QStringLiteral("  (") +
              (canale == 1 ? QStringLiteral("<<< Default 2 >>>") : QStringLiteral("Default")) +
              QStringLiteral(")");
  PreparaEsportazioneWebShop(e);
  ImpostaSelezioneTutti(e.archivio->PE, true);
  CaricaParametriWebShop(e);
  bool scritte = false;
  if (nonPresidiata) {
    scritte = ScriviFileEsportazioneWebShop(e);
  } else {
    scritte = MostraFinestraWebShop(e);
    e.motore.SalvaParametriEsportazione(
        PercorsoParametriWebShop(QStringLiteral("Ultima"), canale, registro));
  }
  if (scritte) {
    QString stamp = DataOraUtenteLog();
    if (canale == 1) stamp = QStringLiteral("2 ") + stamp;
    EcomUltimoRiepilogo = stamp;
    ScriviLog(LogEcom, RigaLogWebShop(e, stamp), 0);
  }
  return scritte;
}

void EsportaEcommerce(bool messaggio, bool conferma, int canale) {
  if (canale < 0 || canale > 1) return;
  if (conferma && !Conferma(QStringLiteral("Confermi esportazione dati per e-commerce"))) return;
  const bool registri[3] = {EcomArticoliOk[canale], EcomClientiOk[canale], EcomFornitoriOk[canale]};
  bool fatto = false;
  for (int r = 1; r <= 3; ++r)
    if (registri[r - 1] && EsportaArchivioEcommerce(r, true, canale)) fatto = true;
  if (fatto) return;
  // A run that exported nothing is always written in the e-commerce log; the warning is shown
  // only when asked and when someone may be there: a run started by "ECOM" has nobody in front
  // of it, and a window would keep it from ending.
  const QString avviso = QStringLiteral("L'Esportazione dati non è avvenuta");
  ScriviLog(LogEcom, avviso, 0);
  if (messaggio && !EsecuzioneEcom) Avvisa(avviso);
}

}  // namespace qo
