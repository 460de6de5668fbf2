#pragma once

// The target of the print under way, shared by the engine's drawing routines and the
// pictures of the print: the painter, the output, whether errors are shown, and the state of
// the detail row being drawn.

#include "printing/engine/document_print.h"

class QPainter;

namespace qo {

// The painter of the page being drawn; null outside a print.
QPainter* PittoreStampa();
UscitaStampa UscitaStampaAttiva();
// The print shows its errors (the caller asked for messages).
bool MessaggiStampa();
// The text colour and pen colour of the target.
void ImpostaColoreTesto(int colore);
void ImpostaColorePenna(int colore);
void ImpostaSpessorePenna(int spessore);
// Forget the font set on the target, so that the next item sets it again.
void AzzeraStatoCarattere();

// Row state of the detail.
extern double EstensioneRiga;
extern double AvanzamentoExtra;
extern double SeparatorePendente;
extern double YUltimaFoto;

}  // namespace qo
