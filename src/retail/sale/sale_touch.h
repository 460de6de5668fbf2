#pragma once

// The touch pages of the retail sale window: "Touch-screen" (total, points, quantity and
// customer in large type, big command buttons), "Tastierino" (a numeric keypad typing into the
// current grid cell) and "Tastiera" (an on-screen keyboard). While one of them is shown the
// grid uses large rows.

#include <QRect>
#include <QString>

#include <array>

namespace qo {

class FinestraVendita;
struct StatoVendita;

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
// The touch page's total, points, quantity and customer labels, and its two row commands.
void AggiornaPannelloTouch(FinestraVendita& f);
// The points line (points of the field "Punti ", the receipt's customer text, the voucher) and
// the customer label; the touch total too when a voucher is chosen.
void AggiornaRigaPunti(FinestraVendita& f);
// The touch total: the "Totale" text, or total - voucher = rest while a voucher is chosen and
// not yet in the prices; a return clears the voucher choice first.
void AggiornaTotaleTouch(FinestraVendita& f);

// The window is shown: the grid's normal look is remembered as the base of the large rows, the
// document group follows the mode, and with the system setting "Programma visualizzato su
// monitor touch-screen" the window opens on the page "Touch-screen".
void MostraPagineTouchVendita(FinestraVendita& f);
// A click on the grid (after the cell change and the panels): the next keypad key replaces the
// cell unless the column is the description; in touch mode the numeric columns show the keypad
// and the code and description columns the page "Touch-screen".
void ClicGrigliaTouch(FinestraVendita& f);
// The window closes: large rows off.
void ChiudiPagineTouchVendita(FinestraVendita& f);

// The places of the touch page's buttons and of the keypad's keys.
struct GeometriaTouchVendita {
  int Pannello = 0;  // width of the button panel
  int w = 0;         // width of a button column
  QRect Ricerca, Scontrino, Scarica, CancellaRiga, Azzera, Reso, Sospendi;
  int FontScarica = 12;
  int k = 0;  // width of a key
  // The keys by column 0..8: upper row "1".."9", lower row "0", "000", ",", delete the last
  // character, clear the cell, "+", "-", "*", "/"; then "Invio" over both rows.
  std::array<QRect, 9> TastiAlti, TastiBassi;
  QRect Invio;
};
// The height of the touch buttons and keys, and the tops of their two rows.
constexpr int AltezzaTastoTouchVendita = 66;
constexpr int AltoPrimaRigaTouchVendita = 5;
constexpr int AltoSecondaRigaTouchVendita = 79;
// larghezzaPagina: the touch page; larghezzaGruppo: the group " Emetti il documento ... ";
// larghezzaTastierino: the keypad panel.
GeometriaTouchVendita CalcolaGeometriaTouch(int larghezzaPagina, int larghezzaGruppo,
                                            int larghezzaTastierino);

// The touch total: the total of the sale, or total - voucher = rest while a voucher is chosen
// and not yet in the prices; a return clears the voucher choice first.
QString TestoTotaleTouch(StatoVendita& s);
// The points line: the receipt's customer text and " Punti: " (when the setting prints the
// customer field and there is one) or "Punti : ", the points of the field "Punti " as a number,
// then " - " and the voucher chosen.
QString RigaPuntiTouch(const StatoVendita& s, const QString& punti);
// The customer label: the reference, unless it is one of the mode's own references
// (riferimentoDelModo) or the stored default; "Cliente:" when it names nobody.
QString ClienteTouch(const QString& riferimento, bool riferimentoDelModo, int modoVendita);

}  // namespace qo
