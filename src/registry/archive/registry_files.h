#pragma once

// Side files of a registry: element photos, per-element file names, lookup-table names,
// the free number for a new archive, the refusal of a main registry, the colour of each
// registry kind, the lookup table built from an archive and the two integrity checks that
// write to the archive error log.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

QString NomeFileFoto(const RecArchivio* archivio, const ELEM* elemento, bool secondaFoto);
QString CodiceElementoPerFile(const RecArchivio* archivio, const ELEM* elemento);
QString NomeFotoTemporanea();
QString NomeFileElemento(const QString& prefisso, Tarchivio tipo, int numero);
QString PrefissoTabellaCampo(Tarchivio tipo, const QString& nomeCampo, const QString& nomeTabella,
                             bool condividiTabelleClienti);
int NumeroArchivioLibero();
bool ArchivioPrincipale(const QString& nomeFile, bool mostraErrore);
int ColoreArchivio(Tarchivio tipo, bool piuChiaro);
bool CreaTabellaDaArchivio(RecArchivio* archivio);
bool ControllaCodiciDuplicati(RecArchivio* archivio);
bool ControllaDuplicatiArchivio(RecArchivio* archivio);

}  // namespace qo
