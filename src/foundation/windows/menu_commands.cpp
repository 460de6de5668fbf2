/*
 * Maps the object names of menu items to the functions that open the foundation's windows. The
 * caller passes a name to EseguiComandoFondamenta, which looks it up in the table built by Comandi
 * and runs the function found; ComandoFondamentaCostruito asks the same table without running
 * anything. A new command therefore needs just one new entry. The entries share the global
 * administrator flag with the log viewer, and one of them changes the working year during its
 * call.
 */
#include "foundation/windows/menu_commands.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/access_control_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/dialogs/parameter_search.h"
#include "foundation/windows/help/about_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/information_pages.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/logs/document_record_viewer.h"
#include "foundation/windows/logs/log_viewer.h"
#include "platform/placeholder.h"

#include <QHash>

#include <functional>

namespace qo {

namespace {

// The captions are plain char literals read as UTF-8, which the accent in "Quantità" depends on.
void LogModulo(const char* caption, int modulo) {
  VisualizzaLogModulo(QString::fromUtf8(caption), modulo);
}

void PaginaInfo(int argomento, const char* messaggio) {
  MostraPaginaInfo(argomento, QString::fromUtf8(messaggio));
}

// Built at the first call and kept until the program ends, so the returned reference and iterators
// into it stay valid. Keys must equal the object names exactly, capitals included, and be unique:
// a repeated key would replace the earlier entry.
const QHash<QString, std::function<void()>>& Comandi() {
  static const QHash<QString, std::function<void()>> comandi = {
      {"Calcolatrice1", [] { ApriCalcolatrice(QString(), false); }},
      {"Calcolatrice2", [] { ApriCalcolatrice(QString(), false); }},
      {"RicercaParametro1", [] { CercaParametro(); }},
      {"Anagrafica2", [] { LogModulo("Anagrafica", 1); }},
      {"VenditeAcquisti1", [] { LogModulo("Vendite/Acquisti", 2); }},
      {"EstrattiConto1", [] { LogModulo("Estratti Conto", 3); }},
      {"QuantitAttuale2", [] { LogModulo("Quantità  Attuale", 8); }},
      {"Magazzino3", [] { LogModulo("Magazzino", 4); }},
      {"PrimaNota2", [] { LogModulo("Prima Nota", 5); }},
      {"Scadenze3", [] { LogModulo("Scadenze", 6); }},
      {"EsportazioneDati1", [] { LogModulo("Esportazione Dati", 10); }},
      {"Annoincorso1", [] { LogModulo("Opzioni Selezionate - Anno Contabile", 9); }},
      {"Annoprecedente1",
       [] {
         // The previous year's file, for the duration of the call only.
         --AnnoLavoro;
         LogModulo("Opzioni Selezionate - Anno precedente", 9);
         // Pairs with the decrement above: with 2024 as the working year the call sees 2023, and
         // 2024 is back afterwards. The log window is modal, so the lower year lasts until it
         // closes; a check that stops the command early returns here as well.
         ++AnnoLavoro;
       }},
      {"Documenti1",
       [] {
         // The same two conditions as in VisualizzaLogModulo, repeated because this command does
         // not pass through it.
         if (!ComandiRiservatiOk) return;
         if (!AmministratoreLogVerificato) {
           if (!ControllaAmministratore()) return;
           AmministratoreLogVerificato = true;
         }
         VisualizzaRecordDocumenti();
       }},
      {"ListaErrori1",
       [] { VisualizzaLog(QStringLiteral("Lista Errori"), PercorsoListaErrori(), QString(), false, QString()); }},
      {"ListacompletaErrorieDomande1",
       [] {
         VisualizzaLog(QStringLiteral("Lista completa Errori di tutte le postazioni di lavoro"),
                       PercorsoListaErroriRete(), QString(), false, QString());
       }},
      {"ControlloAccessi1", [] { ApriControlloAccessi(); }},
      {"Versione1", [] { MostraVersione(); }},
      {"Aggiornamenti1",
       [] { MostraManuale(QStringLiteral("Aggiornamenti"), PercorsoFileAggiornamenti(), true, false, false); }},
      {"AssistenzaTelefonica1", [] { PaginaInfo(3, "File \"Assistenza Telefonica\" non trovato"); }},
      {"Informazioni1", [] { PaginaInfo(3, "File \"Assistenza Telefonica\" non trovato"); }},
      {"ComerendereportableilProgramma1",
       [] { PaginaInfo(8, "File \"Come utilizzarlo su una chiavetta USB\" non trovato"); }},
      {"ComedisinstallareilProgramma1", [] { PaginaInfo(7, "File \"Come disinstallare\" non trovato"); }},
      {"erminidiLicenza1", [] { PaginaInfo(9, "Termini di Licenza"); }},
      {"Manuale1", [] { ApriIntroduzioneHelp(); }},
  };
  return comandi;
}

}  // namespace

bool ComandoFondamentaCostruito(const QString& voce) { return Comandi().contains(voce); }

bool EseguiComandoFondamenta(const QString& voce) {
  const auto it = Comandi().constFind(voce);
  if (it == Comandi().constEnd()) {
    QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoFondamenta ") + voce));
    return false;
  }
  (*it)();
  // The functions return nothing, so true means that the name was found and its function ran, also
  // when that function stopped at a check.
  return true;
}

}  // namespace qo
