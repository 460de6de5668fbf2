#pragma once

// The region tool of the layout editor: every point of the layout's items and figures that
// lies in a rectangle of the page is moved, scaled or cleared.

#include "printing/layout/document_layout.h"

namespace qo {

enum class OperazioneRegione { Trasla, Riduci, Azzera };

struct RegioneModulo {
  double DaX = 0, AX = 0, DaY = 0, AY = 0;
  OperazioneRegione Operazione = OperazioneRegione::Trasla;
  bool AsseX = false, AsseY = false;
  double QuantitaX = 0;  // the X shift, or the reduction in percent for both axes
  double QuantitaY = 0;  // the Y shift
};

// The rectangle is a real one and the operation has something to do.
bool RegioneValida(const RegioneModulo& r);
// Applies the operation to the layout: the additional data, header, detail, totals, party,
// constants and e-invoice items and the figures (not the additional detail fields nor the
// article fields). Reducing the whole width or height scales the sheet too. False, with the
// layout unchanged, when the region is not valid.
bool TrasformaRegioneModulo(TParametriDocumento& p, const RegioneModulo& r);

}  // namespace qo
