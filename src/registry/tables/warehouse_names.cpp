#include "registry/tables/warehouse_names.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/windows/categories.h"

namespace qo {

QString NomeMagazzinoNumero(int n, int modo) {
  // A category of kind 5 names the warehouse only when it has a name: the number that mode 1
  // puts in front of it is no name.
  if (!CategoriaConNumero(5, n, 2).isEmpty()) return CategoriaConNumero(5, n, modo);
  const RecArchivio* articoli = ArchivioArticoli;
  const int base = NumCampoAttivo(articoli, 22);
  if (!articoli || base < 1) return QString();
  return LeggiNomeCampo(articoli, base + n);
}

}  // namespace qo
