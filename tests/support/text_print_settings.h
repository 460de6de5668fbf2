#pragma once

#include "foundation/settings/last_used_values.h"
#include "printing/text/text_print.h"

namespace qo::test {

// The text print's settings the print tests work out their lines from: A4 upright at 9 points
// (100 characters a line), one line a row, no extra lines, no word cut, no cell split over
// several lines, no vertical or horizontal rules.
inline void ImpostaStampaTestoA4Verticale() {
  AnteprimaLarghezzaVerticale = 210;
  AnteprimaLarghezzaFoglio = 297;
  DimensioneCarattereTab = 9;
  InterlineaTab = 1;
  FoglioOrizzontaleTab = false;
  AnteprimaRigheAggiuntive = 0;
  AnteprimaTroncaParoleOk = false;
  AnteprimaPiuRigheOk = false;
  AnteprimaRigaVerticaleOk = false;
  AnteprimaRigaOrizzontaleOk = false;
}

}  // namespace qo::test
