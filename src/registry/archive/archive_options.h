#pragma once

// The options of a registry archive (REC_DATILOC in the context's DAT) and their files:
// the shared ".DAT" file in the archives folder (45 lines, the same for every
// workstation), the per-company "_m.Dat" file in the system-data folder (71 lines), the
// column widths of the search grid ("LarCol" + n + ".DAT") and the progressive-number
// files. One value per line, CR LF; a flag is "1" or an empty line; an integer 0 is an
// empty line; the two counters are written in exponent form.
//
// A file that cannot be read leaves the defaults; a line that cannot be read keeps its
// default and the archive is named once in a message. Nothing is written while loading.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace qo {

// Recent search texts: 4 slots of 37 texts, one per archive slot (IndiceArchivio: articles,
// customers, suppliers and other archives, the fourth registry), stored in lines 11..47 of
// the "_m.Dat" file.
inline constexpr int NumTestiRicercaRecenti = 37;
extern std::array<std::array<QString, NumTestiRicercaRecenti>, 4> TestiRicercaRecenti;

// Search-grid column widths: entry k is the width of the field at position k (0 not set).
inline constexpr int NumLarghezzeColonne = 91;  // entries 0..90
extern std::array<std::int32_t, NumLarghezzeColonne> LarghezzeColonne;
extern std::int32_t ControlloLarghCol;  // check number of the widths

// File paths.
QString PercorsoDatiArchMulti(const RecArchivio* archivio);  // ".DAT"
QString PercorsoDatiArchMono(const RecArchivio* archivio);   // "_m.Dat"
QString NomeFileLarghCol(int n);
QString PercorsoNumProgMulti(const QString& nome);

// Slot of an archive kind in the per-archive global tables: 0 articles, 1 customers,
// 3 kind 6, 2 every other kind.
int IndiceArchivio(int tipo);
void ImpostaDatiArchMultiDefault(RecArchivio* archivio);
void ImpostaDatiArchDefault(RecArchivio* archivio);
void LoadDatiArchMulti(RecArchivio* archivio);
void LoadDatiArchMono(RecArchivio* archivio);
// The writers return false, after a message naming the file, when it could not be
// written; the file on disk is then left as it was.
bool SaveDatiArchMulti(RecArchivio* archivio);
bool SaveDatiArch(RecArchivio* archivio);
bool SalvaDatiArchivio(RecArchivio* archivio);
void MemorizzaProgressivi(RecArchivio* archivio);

void AzzeraLarghCol();
// Puts the recent search texts and the column widths back to their start values (AzzeraStatoArchivi
// calls it); a global added to this file gets its start value there too.
void AzzeraStatoOpzioniArchivi();
bool LoadLarghColSG(int n);
bool SaveLarghColSG(int n);

void LoadNumProgMulti(std::int32_t& numero, const QString& nome, bool riserva);
bool SaveNumProgMulti(std::int32_t numero, const QString& nome);

}  // namespace qo
