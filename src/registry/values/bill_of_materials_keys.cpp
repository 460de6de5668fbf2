/*
 * Names the files of the bills of materials, turns an article into its index in the key file and
 * tells whether that index has a bill. IndiceKeyDistintaElemento gives 0 when field 85 yields no
 * valid number, and EsisteIndice refuses 0, so the result can be passed straight on.
 * ChiaviDistinte keeps the file as it was at construction; later changes on disk are not seen.
 */
#include "registry/values/bill_of_materials_keys.h"

#include "foundation/files/chained_records.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/values/field_queries.h"

#include <QtEndian>

namespace qo {

QString NomeFileDistinta(const QString& estensione) {
  const int numero = ArchivioArticoli != nullptr ? ArchivioArticoli->NUMARCH : 0;
  return PercorsoCompleto(DirArchivi, QStringLiteral("DbaseN_") + QString::number(numero) +
                                          QLatin1Char('.') + estensione);
}

bool DistintaSuCampoId() {
  return DistintaBaseSuCampoIdOk && ArchivioArticoli != nullptr &&
         CampoAttivoValido(ArchivioArticoli, 85);
}

std::int64_t IndiceKeyDistintaElemento(std::int32_t codiceInterno, const ELEM* elemento) {
  if (!DistintaSuCampoId()) return codiceInterno;
  if (elemento == nullptr) return 0;
  const std::int64_t valore = ConvertiInteroAvvisa(CampoArticoloPulito(elemento, 85));
  return NumeroRecordValido(valore) ? valore : 0;
}

ChiaviDistinte::ChiaviDistinte() {
  const QString percorso = NomeFileDistinta(QStringLiteral("KEY"));
  if (platform::EsisteFile(percorso) && !platform::LeggiFileIntero(percorso, chiavi_)) {
    // Partly read data is dropped; with no bytes, EsisteIndice answers false for every index.
    chiavi_.clear();
    ControllaIOLettura(QStringLiteral("LOAD_KEY_ELEMENTI Dbase >>> ") + percorso);
  }
  platform::LeggiRisultatoIO();
}

bool ChiaviDistinte::EsisteIndice(std::int64_t indice) const {
  // The division ignores an incomplete last record: 42 bytes give 10 records, and indexes 1 to 9
  // pass.
  if (indice <= 0 || indice >= chiavi_.size() / 4) return false;
  return qFromLittleEndian<std::int32_t>(chiavi_.constData() + indice * 4) < FineCatenaRecord;
}

}  // namespace qo
