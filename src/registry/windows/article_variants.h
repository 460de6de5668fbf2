#pragma once

// The variants of an article by size (standard field 50) and colour (51): the code and the
// description of each variant built from the article being inserted.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

namespace qo {

// The characters of a size and a colour carried into a variant's code or description: from
// the "da" character on, "a" characters (a count, not a last position).
struct PartiVariante {
  int tagliaDa = 1;
  int tagliaA = 4;
  int coloreDa = 1;
  int coloreA = 2;
};

// A colour value without its comment: the part before its last "#", trimmed; the whole value
// when that part is empty or only digits.
QString ColoreSenzaCommento(const QString& colore);
// quanti characters of the text from the da-th on (1-based).
QString ParteVariante(const QString& testo, int da, int quanti);
// The code (or description) of a variant: in the full table V + "-" + (size part + " -" when
// there is one) + colour part ("MAGLIA-XL -RO", or "MAGLIA-RO" without a size); in the reduced
// table V + "-" + size part + "-" + colour part ("MAGLIA-XL-RO"). Empty when both size and
// colour are blank.
QString ValoreVariante(const QString& base, const QString& taglia, const QString& colore,
                       const PartiVariante& parti, bool ridotta);

}  // namespace qo
