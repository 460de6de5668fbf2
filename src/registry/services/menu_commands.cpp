/*
 * Maps the names of menu items to actions through one hash, which answers both whether a command
 * exists and what it runs. EseguiComandoArchivi looks the name up, runs the stored function and
 * returns true; a name outside the hash goes to the placeholder report and gives false. The table
 * commands pass through ControllaArchivioEsiste before they read the standard registry, while the
 * category commands call PersonalizzaCategorie directly with the index of the kind.
 */
#include "registry/services/menu_commands.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories.h"

#include <QHash>

#include <functional>

namespace qo {

namespace {

// The lookup table of a field of a standard registry, after making sure it is loaded.
void TabellaCampo(int tipo, int numCampo) {
  if (!ControllaArchivioEsiste(tipo)) return;
  MostraTabellaCampo(ArchivioStandard(tipo), numCampo);
}

void CodiciScadenze(int tipo) {
  if (!ControllaArchivioEsiste(tipo)) return;
  MostraCodiciScadenze(QString(), ArchivioStandard(tipo));
}

// Built at the first call and kept until the program ends, so a new command needs just one more
// entry here: ComandoArchiviCostruito and EseguiComandoArchivi both see it. Two names may share an
// action, as CodCli11 and Tab_CodCli1t1 both open kind 0.
const QHash<QString, std::function<void()>>& Comandi() {
  static const QHash<QString, std::function<void()>> comandi = {
      {"CodCli11", [] { PersonalizzaCategorie(0); }},
      {"Tab_CodCli1t1", [] { PersonalizzaCategorie(0); }},
      {"CodCli21", [] { PersonalizzaCategorie(1); }},
      {"Tab_CodCli2t1", [] { PersonalizzaCategorie(1); }},
      {"CodCli31", [] { PersonalizzaCategorie(2); }},
      {"Tab_CodCli3t1", [] { PersonalizzaCategorie(2); }},
      {"CodProd11", [] { PersonalizzaCategorie(3); }},
      {"CodProd21", [] { PersonalizzaCategorie(4); }},
      {"CodProd31", [] { PersonalizzaCategorie(5); }},
      {"TipoProd1", [] { PersonalizzaCategorie(6); }},
      {"Tab_Scadenze_Cl", [] { CodiciScadenze(AClienti7); }},
      {"Tab_Scadenze_Fo", [] { CodiciScadenze(AFornitori7); }},
      {"Tab_Listino_Cl", [] { TabellaCampo(AClienti7, 21); }},
      {"Tab_CondizionidiPagamento_Cl", [] { TabellaCampo(AClienti7, 37); }},
      {"Tab_Sconti_Cl", [] { TabellaCampo(AClienti7, 20); }},
      {"Tab_Listino_Fo", [] { TabellaCampo(AFornitori7, 21); }},
      {"Tab_CondizionidiPagamento_Fo", [] { TabellaCampo(AFornitori7, 29); }},
      {"Tab_Sconti_Fo", [] { TabellaCampo(AFornitori7, 20); }},
      {"Tab_AliquoteIVA", [] { TabellaCampo(AArticoli78, 5); }},
      {"Tab_ScontisulleVendite", [] { TabellaCampo(AArticoli78, 11); }},
  };
  return comandi;
}

}  // namespace

bool ComandoArchiviCostruito(const QString& voce) {
  return Comandi().contains(voce);
}

bool EseguiComandoArchivi(const QString& voce) {
  // The iterator may be compared with the end taken by a second call of Comandi(), because both
  // calls return the same static hash.
  const auto it = Comandi().constFind(voce);
  if (it == Comandi().constEnd()) {
    QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoArchivi ") + voce));
    return false;
  }
  (*it)();
  return true;
}

}  // namespace qo
