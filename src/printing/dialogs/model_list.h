#pragma once

// The list of document models (".Pdp" layouts) that the person chooses from before printing:
// the families by the first letter of a name, the feature tags written in the names, and the
// choice of a pre-printed module through the list or a plain file dialog.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct Documento;

// The bare name of the model last previewed or chosen.
extern QString NomeModelloScelto;
// The list window shows the enlarged preview (kept while the program runs).
extern bool AnteprimaGrande;

// A feature tag of the model names ("-im-") and what it stands for.
struct TagModello {
  QString tag;
  QString descrizione;
};
const std::vector<TagModello>& TagModelli();

// The family choices of the list, in order.
enum class FamigliaModelli { Preventivi, DdT, Fatture, Ordini, Altri, Tutti };
// The family chosen on opening: "Altri" with the others flag, else by the document type.
FamigliaModelli FamigliaDaTipo(int tipoDocumento, bool altri);
// The name passes the family filter on its first letter.
bool PassaFiltroFamiglia(const QString& nome, FamigliaModelli famiglia);
// The name, with "-" appended, holds every checked tag (or, with non, none of them).
bool PassaFiltroTag(const QString& nome, const QStringList& tagScelti, bool non);
// The shown name: the first word of a name holding "-" and three blanks in a row.
QString NomeMostratoModello(const QString& nome);

// The models of the folders that pass the filters: the bare names with the first letter in
// upper case, sorted, each once. An empty folder name is skipped.
QStringList ElencoModelli(const QStringList& cartelle, FamigliaModelli famiglia,
                          const QStringList& tagScelti, bool non);
// The descriptions, sorted, of the tags found in at least one of the names.
QStringList TagPresenti(const QStringList& nomi);

// The list window on a document, whose preview draws it through each model; chosen starts as
// the current name and takes NomeModelloScelto when the person confirms. Nothing is shown
// when the person may not open the document.
void ScegliModelloDocumento(const Documento& doc, const QString& corrente, bool altri,
                            QString& scelto);

void AzzeraStatoElencoModelli();

}  // namespace qo
