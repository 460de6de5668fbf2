#include "foundation/settings/store_version.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "platform/file_io.h"

namespace qo {

namespace {

const QString FileVersioneStore = QStringLiteral("VersStore.txt");
const QString ProgrammaAssistenzaStandard = QStringLiteral("AssistenzaRemota");
const QString ProgrammaAssistenzaPersonalizzato = QStringLiteral("AssistenzaRemota_Q");

// The folder VersioneStore looked in last, and what it found there.
QString cartellaVersioneLetta;
bool versioneStoreTrovata = false;

}  // namespace

void AzzeraStatoVersioneStore() {
  cartellaVersioneLetta = {};
  versioneStoreTrovata = false;
}

bool VersioneStore() {
  // Looked up once per program folder: the marker never changes while the program runs.
  if (cartellaVersioneLetta.isEmpty() || cartellaVersioneLetta != DirAltri) {
    cartellaVersioneLetta = DirAltri;
    versioneStoreTrovata = platform::EsisteFile(PercorsoFileAltri(FileVersioneStore));
  }
  return versioneStoreTrovata;
}

bool AggiornamentiOnlineAmmessi() {
  return !VersioneStore();
}

void PercorsoAssistenzaRemota(QString& percorso) {
  percorso = PercorsoHelp(ProgrammaAssistenzaStandard);
  if (!platform::EsisteFile(percorso)) percorso = PercorsoHelp(ProgrammaAssistenzaPersonalizzato);
}

}  // namespace qo
