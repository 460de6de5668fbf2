#pragma once

// The list of the customisable FILCONAD layouts (ListaNfPfc.dat in the archives folder):
// entry i names the layout file of layout type 100 + i. With it, the layout types offered for
// choice (the built-in types 0..11, then the customisable ones) and the layout file of a type.
// The document output's page offers the types; data exchange edits the list and writes the
// files.

#include <QString>
#include <QStringList>

namespace qo {

inline const QString FileListaNfPfc = QStringLiteral("ListaNfPfc.dat");
inline const QString VersioneListaNfPfc = QStringLiteral("Vrs_22-08-2017");
inline const QString EstensioneTracciatoPfc = QStringLiteral("pfc");

// The full name of the list file.
QString PercorsoListaNfPfc();

// The lines of the list file for the names: the version, N (up to the last name not blank,
// an empty line for 0) and the N names, trimmed and cleaned of control characters.
QStringList RigheListaNfPfc(const QStringList& nomi);
// Writes the list file whole; on failure nothing is written and the error is shown.
bool SalvaListaNfPfc(const QStringList& nomi);
// Reads the names of the list file; false when it cannot be read. A count that is no number
// counts as 0 and is shown with the label etichettaErrore.
bool CaricaListaNfPfc(QStringList& nomi,
                      const QString& etichettaErrore = QStringLiteral("ListaParFilconad"));

// With lista: the whole list as "101  Alfa|102  Beta|"; without: the name of entry tipo - 100
// (empty when there is none). Empty at once, without reading, when neither lista is set nor
// tipo is above 100.
QString DammiNf_Lista_TpRecordFilconad(bool lista, int tipo);
QString ListaTracciatiPersonalizzati();
// The layout file of a type: its name with the extension "pfc" in the archives folder, empty
// when the type has no name.
QString NomeFileTracciato(int tipo);

// The entries of the layout-type choice: the twelve built-in ones, then "101  Name" for every
// entry of the list (at most 1000). Type t is at index t up to 11, at t - 89 from 101.
QStringList TipiTracciato();

}  // namespace qo
