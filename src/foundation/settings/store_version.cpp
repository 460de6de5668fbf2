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

}  // namespace

bool VersioneStore() {
  // Looked up once per program folder: the marker never changes while the program runs.
  static QString cartellaLetta;
  static bool store = false;
  if (cartellaLetta.isEmpty() || cartellaLetta != DirAltri) {
    cartellaLetta = DirAltri;
    store = platform::EsisteFile(PercorsoFileAltri(FileVersioneStore));
  }
  return store;
}

bool AggiornamentiOnlineAmmessi() {
  return !VersioneStore();
}

void PercorsoAssistenzaRemota(QString& percorso) {
  percorso = PercorsoHelp(ProgrammaAssistenzaStandard);
  if (!platform::EsisteFile(percorso)) percorso = PercorsoHelp(ProgrammaAssistenzaPersonalizzato);
}

}  // namespace qo
