/*
 * Finds an archive field by name in two passes, exact text first and reduced key second, so an
 * exact match far down the list wins over a looser one above it.
 */
#include "registry/structure/field_correspondences.h"

namespace qo {

QString ChiaveNomeCampo(const QString& nome) {
  QString chiave;
  for (QChar c : nome) {
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
      chiave += c;
    else if (u >= u'a' && u <= u'z')
      chiave += QChar(u - u'a' + u'A');
  }
  // "Cod. Fisc." gives "CODFISC"; accented letters are dropped, not converted, so "Città" gives
  // "CITT".
  return chiave;
}

int CercaCampoPerNome(const RecArchivio* archivio, const QString& nome) {
  if (archivio == nullptr) return 0;
  for (int k = 1; k <= archivio->Arita; ++k)
    if (archivio->DatiCampi[std::size_t(k)].NomeCampo == nome) return k;
  const QString chiave = ChiaveNomeCampo(nome);
  // A name without ASCII letters or digits, such as "%", has an empty key and would otherwise
  // match any field whose key is empty too.
  if (chiave.isEmpty()) return 0;
  for (int k = 1; k <= archivio->Arita; ++k)
    if (ChiaveNomeCampo(archivio->DatiCampi[std::size_t(k)].NomeCampo) == chiave) return k;
  return 0;
}

}  // namespace qo
