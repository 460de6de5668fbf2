#pragma once

// The window "Riepilogo Punti Fedeltà" (TFormPuntCl): the current customer's name and points,
// and a panel for each voucher the points buy; a click on a voucher chooses it for the current
// sale, "Non utilizzare buoni sconto" chooses none, "Chiudi" keeps the choice made before.

#include "foundation/windows/modal_window.h"

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qo {

struct ELEM;
struct RecArchivio;

// Opens the window on the customers' registry's current element, for the sale whose voucher
// choice is buonoScelto / testoBuonoScelto: both are cleared, then set by the click that ends
// the window ("Chiudi" puts the earlier choice back, with its caption). Returns
// BuonoSceltoOk: whether a voucher panel was clicked.
bool ApriRiepilogoPunti(int& buonoScelto, QString& testoBuonoScelto);

class TFormPuntCl : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormPuntCl(QWidget* genitore = nullptr);

  QFrame* Panel1;
  QWidget* JvGradient1;
  QPushButton* BitBtn2;
  QGroupBox* GroupBox1;
  QLabel* Label_Cli;
  QLabel* Label_Pnt;
  QGroupBox* GroupBox2;
  std::array<QPushButton*, 5> Panel_Buono{};  // Panel_Buono1..Panel_Buono5, Tag 1..5
  QPushButton* Panel_NoBuono;

  // Fills the labels and the voucher panels from the customer (none: null element) and sets
  // NomeClientePunti and PuntiCliente.
  void RiepilogoPuntiCliente(const RecArchivio* archivio, const ELEM* elemento);
  // Shows panel n (1..5) with its caption when the voucher is offered, else hides it.
  void MostraBuono(int n, double valore, double punti);

  // The choice the window ends with.
  int buonoScelto = 0;
  QString testoBuonoScelto;
  // The caption of the earlier choice, which "Chiudi" keeps with it.
  QString testoPrecedente;

  void Panel_Buono1Click(int tag);
  void Panel_NoBuonoClick();
  void BitBtn2Click();
};

}  // namespace qo
