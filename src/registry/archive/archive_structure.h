#pragma once

// The text files that describe an archive besides its record file: the structure file
// ".A1K" (the field definitions), the default-name file ".NCD" (the names of the
// program's field numbers) and the per-workstation activation file "_c.Dat"; the
// built-in default names of the customers' and suppliers' catalogues; renaming of fields
// and default names; the hiding of the articles' purchase-cost fields; the lookup-table
// flags and the conversion of structures of the older layout.
//
// The files hold one value per line, CR LF, Windows-1252. A structure file that cannot
// describe the archive (a field count outside 0..240, fewer lines than its fields need, a
// count that is not a number, an unknown record size class, or a field outside the
// record) is refused with an error naming the archive and leaves the caller's
// definitions untouched.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

namespace qo {

// --- The structure file.
bool LOAD_A1K(QString& nome, int& Arita, int& TP_ARC, TINF_CAMPI& campi, int& NUMARCH);
// The writers below keep the file as it was when they cannot write it, tell the person which
// file was not saved and why, and return false.
bool SAVE_A1K(const QString& nome, int Arita, int TP_ARC, const TINF_CAMPI& campi, int NUMARCH);
// The lines SAVE_A1K writes, and the path of an archive's structure file.
QStringList RigheStrutturaArchivio(int Arita, int TP_ARC, const TINF_CAMPI& campi, int NUMARCH);
QString PercorsoStrutturaArchivio(const QString& nome);
// The path of an archive's per-workstation activation file "_c.Dat".
QString PercorsoAttivazione(const QString& nome);

// --- The activation file of the workstation.
void LoadCorrispLoc(const QString& nome, int numero, TINF_CAMPI& campi);
bool SaveCorrispLoc(RecArchivio* archivio);  // true when there is nothing to write

// --- Default names.
void LoadNomeCampiDef(RecArchivio* archivio);
bool SaveNomeCampiDef(RecArchivio* archivio);
void CaricaNomiCampiPredefiniti(RecArchivio* archivio);
void NomeCampoPredefinito(const RecArchivio* archivio, int numero, QString& nome);
// tipo: 1 and 6 customers-like, every other kind suppliers-like.
void NomeCampoPredefinitoAnagrafica(int numero, int tipo, QString& nome);
void EtichettaCampoArticolo(int numero, QString& testo);
void CercaNomeCampoPredefinito(const RecArchivio* archivio, const QString& testo, QString& nome);
void RinominaNomeCampoPredefinito(RecArchivio* archivio, const QString& vecchio,
                                  const QString& nuovo);
void RinominaCampo(RecArchivio* archivio, int posizione, const QString& nuovoNome);

// --- Tables and file names of the fields.
bool ControllaTabellaCampo(TINF_CAMPI& campi, int posizione);
void ControllaTabelleCampi(TINF_CAMPI& campi);
void QualificaNomiFileCampi(RecArchivio* archivio);

// --- Older layout and purchase costs.
void ConvertiStrutturaVecchia(int numero, TINF_CAMPI& campi);
void ApplicaAccessoCostiArticoli(RecArchivio* archivio);

}  // namespace qo
