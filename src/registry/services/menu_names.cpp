#include "registry/services/menu_names.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"

namespace qo {

int ContatoreCaricamentoCategorie = 0;

void AzzeraStatoNomiMenu() {
  ContatoreCaricamentoCategorie = 0;
}

bool CampoLogicoPresente(const RecArchivio* archivio, int numero) {
  if (!archivio) return false;
  const int posizione = NumCampoAttivo(archivio, numero);
  if (posizione < 1 || posizione > archivio->Arita) return false;
  return !LeggiNomeCampo(archivio, posizione).trimmed().isEmpty();
}

QString NomeTipoCategoria(int tipo) {
  QO_NON_ANCORA_COSTRUITO("NomeTipoCategoria");
  static const char* const predefiniti[] = {"Cod Cli 1",  "Cod Cli 2",  "Cod Cli 3", "Cod Serv 1",
                                            "Cod Serv 2", "Cod Serv 3", "Tipo Serv"};
  if (tipo < 0 || tipo > 6) return QString();
  return QString::fromLatin1(predefiniti[tipo]);
}

}  // namespace qo
