#pragma once

// The companies of a multi-company installation: the list "Aziende.Dat", the parameters
// "ParamAziende.Dat" (both in the system-data folder) and the work folder of a new company,
// made from the template folder "Archivi2" of the data folder.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

inline const QString FileAziende = QStringLiteral("Aziende.Dat");
inline const QString FileParamAziende = QStringLiteral("ParamAziende.Dat");

// Parameters of the multi-company mode (ParamAziende.Dat); the active company's index and
// name are NumeroAzienda and NomeAzienda, the other two flags StessaPersonalizzazioneOk and
// ScambioPerAziendaOk (foundation globals).
extern bool ChiediAziendaAvvioOk;
extern bool StessaIntestazioneOk;

// One entry of the list; a deleted company keeps its place as an empty entry.
struct VoceAzienda {
  QString nome;
  QString cartella;
  bool attiva = true;
  bool Vuota() const;
  bool operator==(const VoceAzienda&) const = default;
};

// ".Archivi" for n below 1, else ".Archivi_" and n in two digits.
QString CartellaAziendaDefault(int n);

// Reads the list (an empty list when the file is missing); a count that is not a number is
// reported and read as no entry.
std::vector<VoceAzienda> LeggiElencoAziende();
// Writes the list up to its last entry that is not empty, each entry with its default folder
// when it has a name and no folder. False, reported, when the file could not be written
// whole (the old file stays).
bool ScriviElencoAziende(std::vector<VoceAzienda> voci);
// The names of the active companies with a name, all names and all folders, in file order;
// with no entry, the first heading line as the one company.
void CaricaElencoAziende(QStringList& attive, QStringList& tutte, QStringList& cartelle);
// The first pair of entries whose names are equal (trimmed, upper case): the error "Azienda
// duplicata " and the later name; false then.
bool ControllaAziendeDuplicate(const std::vector<VoceAzienda>& voci);

void CaricaParamAziende();
bool SalvaParamAziende();
// Reads the parameters and returns ChiediAziendaAvvioOk.
bool ChiediAziendaAvvio();

// Makes the work folder of company n (n above 0): "Archivi_nn" in the data folder with its
// DocPdf, Pdf and Xml subfolders, filled from the template "Archivi2", and its own copy of
// the heading lines and sender data with the first heading line empty. An existing folder is
// left as it is. Returns the reason of a failure (reported too), or an empty text; a failure
// leaves no half-made folder behind.
QString CreaCartellaAzienda(int n);

// The parameters back to their start values (AzzeraStatoAmministrazione calls it).
void AzzeraStatoAziende();

}  // namespace qo
