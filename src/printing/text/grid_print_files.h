#pragma once

// The two settings files of the graphic grid print: the default settings of a configuration
// name ("<name>.Dst" in the company's folder, read at every print of that name, written by
// "Salva in Default") and the configurations the person stores under a name (kind "~16").
// One value per line in a fixed order, then empty lines and the end marker "ScNfilVx9Ukj",
// then four blocks of text lines (header, notes, header data, notes data), each ended by the
// marker.

#include "printing/text/grid_print.h"

#include <QString>

namespace qo {

// The default settings file of a configuration name ("Default" when blank).
QString PercorsoDefaultGriglia(const QString& nomeConfigurazione);

// The lines of the default settings file: lines 2-11 from the parameters of the last run
// (ricordati), the others from the window's values p; the column choice (maschera) only when
// p.salvaColonne is on.
QStringList RigheDatiSt(const ParametriStampaGriglia& ricordati, const ParametriStampaGriglia& p,
                        const QString& maschera);
// Writes them; false (logged under "SaveDatiSt" and shown) when the file could not be
// written. Nothing for a blank file name.
bool SaveDatiSt(const QString& percorso, const ParametriStampaGriglia& ricordati,
                const ParametriStampaGriglia& p, const QString& maschera);

// Reads the default settings file: lines 2-11 into ricordati, the window's values into p
// (a window value read as 0 takes its value of lines 2-11), the column choice into maschera
// only when it was saved, the header and notes lines only when their "Salva" options are on
// (the data lines always). False, with nothing changed, when the file cannot be read (the
// failed opening logged under "LoadDatiSt >>> " + file); bad numbers are shown once with the
// file name and the values read stay.
bool LoadDatiSt(const QString& percorso, ParametriStampaGriglia& ricordati,
                ParametriStampaGriglia& p, QString& maschera);

// A configuration of kind "~16": the window's values, the column choice and the next print
// kind (0 "Testo -> Word", 1 "Tabellare").
QStringList RigheConfigurazioneStampa(const ParametriStampaGriglia& p, const QString& maschera,
                                      int prossimaStampa);
bool SalvaConfigurazioneStampa(const QString& percorso, const ParametriStampaGriglia& p,
                               const QString& maschera, int prossimaStampa);
// Reads one (flags only as "1"); false when it cannot be read. The column choice is always
// applied: an empty one prints every column.
bool CaricaConfigurazioneStampa(const QString& percorso, ParametriStampaGriglia& p,
                                QString& maschera, int& prossimaStampa);

}  // namespace qo
