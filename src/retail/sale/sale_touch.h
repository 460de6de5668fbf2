#pragma once

// The touch pages of the retail sale window: "Touch-screen" (total, points, quantity and
// customer in large type, big command buttons), "Tastierino" (a numeric keypad typing into the
// current grid cell) and "Tastiera" (an on-screen keyboard). While one of them is shown the
// grid uses large rows.

#include <QString>

namespace qo {

class FinestraVendita;

// The three pages (TabSheet_Touch, TabSheet_Tastierino, TabSheet_Tastiera); called once by the
// window's constructor.
void CreaPagineTouchVendita(FinestraVendita& f);

// Keypad keys "0".."9", "000", ",", "+", "-", "*", "/".
void TastoTastierino(FinestraVendita& f, const QString& testo);
void InvioTastierino(FinestraVendita& f);
void SvuotaCella(FinestraVendita& f);
void CancellaUltimoCarattere(FinestraVendita& f);
void ModoRigheGrandi(FinestraVendita& f, bool attivo);
void LayoutTouch(FinestraVendita& f);
// The touch page's total, points, quantity and customer labels.
void AggiornaPannelloTouch(FinestraVendita& f);

}  // namespace qo
