#pragma once

// The red light of the support desk: a file of this station in the archives folder that tells
// the other stations a consultant is busy with a call; each line is a time and a text.

#include <QString>

namespace qo {

// "Semaforo_<station>.dat" in the archives folder.
QString NomeFileSemaforoRosso();
// Creates the file (empty); false when it could not be written.
bool AccendiSemaforoRosso();
// Appends the time of day and the text as one line; false when it could not be written.
bool AggiungiSemaforoRosso(const QString& testo);
// Deletes the file.
void SpegniSemaforoRosso();

}  // namespace qo
