#pragma once

// The name lines of a natural person as the registries and documents keep them.

#include <QString>

namespace qo {

// Splits a natural person's name lines into surname and first name.
void DividiNomeCognome(const QString& nome1, const QString& nome2, QString& primo,
                       QString& secondo);

}  // namespace qo
