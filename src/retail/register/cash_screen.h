#pragma once

// The touch receipt screen TFormCassa ("Stampa scontrino"): keypad, banknotes and coins,
// payment-kind buttons, vouchers and the printable preview of the receipt. The screen is a view
// of a StatoCassa (the receipt's values, the active field, the running sum): the rules below
// work on that value and never touch a widget.

#include "retail/register/receipt.h"

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QWidget;

namespace qo {

namespace platform {
class Griglia;
}

// What the screen edits: the receipt's values, the active field (a payment or the Abbuono),
// the running sum of the banknotes and coins pressed, the two automatic options and the
// caption of the chosen voucher.
struct StatoCassa {
  ValoriScontrino Valori;
  bool ModoAbbuono = false;  // false: payment mode (the current payment is the active field)
  QString SommaParziale;     // e.g. "50+20"
  bool PagamentoAutomatico = false;  // "Pagamento aut."
  bool SaldoAutomatico = false;      // "Saldo automat."
  QString TestoBuonoScelto;
};

// Colours of the screen (Windows' information background, the light green and light red of the
// change, the warning of the lottery code).
inline QColor ColoreInfoCassa() {
  return QColor(255, 255, 225);
}
inline QColor ColoreRestoPositivo() {
  return QColor(198, 255, 226);
}
inline QColor ColoreRestoNegativo() {
  return QColor(255, 206, 198);
}
inline QColor ColoreAvvisoLotteria() {
  return QColor(255, 183, 183);
}

// The result of a recalculation: the difference payments - Totale (0 without payments) and the
// colours it gives.
struct EsitoRicalcoloCassa {
  double Differenza = 0;
  QColor SfondoResto;        // background of the Resto field
  bool RestoRosso = false;   // Resto label and field text red (else the window text)
  bool TotaleRosso = false;  // Totale label and field text red
};

// Index 0..2 of the current payment (payment n when there are n payments).
int IndicePagamentoCorrente(const ValoriScontrino& valori);
// The payments in use added up (blank counts 0).
double TotalePagamentiCassa(const ValoriScontrino& valori);
// The colours of a difference payments - Totale.
EsitoRicalcoloCassa ColoriRicalcoloCassa(double differenza);
// Totale := Subtotale - Abbuono; the payments (rewritten in code 12 with riformatta); Resto :=
// payments - Totale (blank when zero or without payments); the colours.
EsitoRicalcoloCassa RicalcolaCassa(ValoriScontrino& valori, bool riformatta);
// "=": the current payment takes what is missing (nothing when the payments less Resto already
// equal Totale); negative for a return.
void SaldoCassa(StatoCassa& stato);
// A banknote or coin of the given cents: added to the current payment, kind "Contanti", running
// sum extended.
void PremiMonetaCassa(StatoCassa& stato, int centesimi);
// A digit, "," or "-" appended to the active field.
void TastoCassa(StatoCassa& stato, QChar carattere);
// The last character of the active field removed.
void CancellaCarattereCassa(StatoCassa& stato);
// "Cancella singolo dato": the current payment and the running sum cleared (payment mode), or
// the Abbuono back to the chosen voucher's value (Abbuono mode).
void CancellaCampoCassa(StatoCassa& stato);
// "Azzera tutti i dati": payments and running sum cleared, Abbuono to the voucher's value, one
// payment.
void AzzeraDatiCassa(StatoCassa& stato);
// ",12": the cents of the Subtotale added to the Abbuono.
void AbbuonaCentesimiCassa(StatoCassa& stato);
// "Abbuona": Abbuono := Subtotale - payments.
void AbbuonaCassa(StatoCassa& stato);
// "1 p", "2 p", "3 p": the number of payments, payment mode, the earlier payments rewritten in
// code 12.
void ImpostaPagamentiCassa(StatoCassa& stato, int numero);
// A payment-kind button (0..5): with "Pagamento aut." a filled last payment opens the next one;
// the current payment takes the kind; with "Saldo automat." the balance follows.
void TipoPagamentoCassa(StatoCassa& stato, int tipo);
// Switch to payment mode or to Abbuono mode.
void ModoPagamentoCassa(StatoCassa& stato);
void ModoAbbuonoCassa(StatoCassa& stato);
// Voucher n (1..5) chosen, or "Non utilizzare buoni sconto".
void ScegliBuonoCassa(StatoCassa& stato, int buono);
void NessunBuonoCassa(StatoCassa& stato);
// The lottery code is entered without any payment in use of kind "Carta" or "Bancomat": the
// field shows its warning colours.
bool AvvisoLotteriaCassa(const ValoriScontrino& valori);
// The lottery field is shown: lottery managed in the retail settings and a register dialect of
// 10, 11 or 13.
bool LotteriaVisibileCassa();
// The payment block as the screen hands it back: the payments not in use cleared (blank amount,
// kind 0); the caller copies NumeroPagamenti, TipoPagamento, Pagamento and Resto into the sale.
void ScriviBloccoPagamentiCassa(ValoriScontrino& valori);

// --- Geometry, laid out again at every resize.

// The keypad of a panel W x H: nine keys on each row, the print key spanning both rows on the
// right.
struct GeometriaTastieraCassa {
  std::array<QRect, 9> Alti;   // "1" .. "9"
  std::array<QRect, 9> Bassi;  // "0", ",12", ",", delete, clear field, clear all, "-", preview, "="
  QRect Stampa;
};
GeometriaTastieraCassa CalcolaTastieraCassa(int larghezza, int altezza);
// The money panel W x H: three columns of five money buttons, then the six kind buttons with
// "1 p", "2 p", "3 p" and "Abbuona" under them.
struct GeometriaMoneteCassa {
  std::array<QRect, 15> Monete;  // in the order of ValoriMoneteCassa
  std::array<QRect, 6> Tipi;
  std::array<QRect, 4> Basso;  // "1 p", "2 p", "3 p", "Abbuona"
};
GeometriaMoneteCassa CalcolaMoneteCassa(int larghezza, int altezza);
// The money buttons' values in cents, column by column.
inline constexpr std::array<int, 15> ValoriMoneteCassa = {
    50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
// Height of a voucher row of the points frame.
int AltezzaRigaBuoniCassa(int altezzaRiquadro, int altezzaEtichette, int altezzaBuonoScelto);
// The summary column's width from the stored value: 240 below 10, else kept within 210..1800.
int LarghezzaRiepilogoDaSalvata(int salvata);

// --- The preview: the non-fiscal receipt text (now, or at the time given).
QStringList ComponiAnteprimaScontrino(const ValoriScontrino& valori);
QStringList ComponiAnteprimaScontrino(const ValoriScontrino& valori, const QDateTime& quando);

// Edits the receipt's values (payments, kinds, Abbuono, Resto, tax and lottery codes, check
// boxes, the chosen voucher) and hands them back with the payment block; true when the receipt
// is to be printed. ChiusoDaAnteprima is set when the screen closed after printing its preview.
bool ApriCassa(ValoriScontrino& valori);

class TFormCassa : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCassa(QWidget* parent = nullptr);

  // Fills the screen from the values (the opening steps) and reads it back.
  void Apri(const ValoriScontrino& valori);
  StatoCassa Stato;
  bool StampaOk = false;  // the print flag

  platform::Griglia* Griglia_Riepilogo;
  QGroupBox* GroupBox_Riepilogo;
  QPushButton* BitBtn_Cortesia;
  QGroupBox* GroupBox_Totali;
  QLineEdit* Edit_Subtotale;
  QLineEdit* Edit_Abbuono;
  QLabel* Label_Totale;
  QLineEdit* Edit_Totale;
  QLabel* Label_Resto;
  QLineEdit* Edit_Resto;
  QLabel* Label_Quantita;
  std::array<QLineEdit*, 3> Edit_Pagamento;
  std::array<QComboBox*, 3> ComboBox_Tipo;
  QLineEdit* Edit_CodiceFiscale;
  QPushButton* SpeedButton_CodiceFiscale;
  QCheckBox* CheckBox_CodiceFiscale;
  QCheckBox* CheckBox_Chiudi;
  QLabel* Label_Lotteria;
  QLineEdit* Edit_Lotteria;
  QLabel* Label_AttenzioneLotteria;
  QGroupBox* GroupBox_Parametri;
  QCheckBox* CheckBox_Scarica;
  QCheckBox* CheckBox_SoloReparto;
  QCheckBox* CheckBox_Touch;
  QCheckBox* CheckBox_PagamentoAut;
  QCheckBox* CheckBox_SaldoAut;
  QGroupBox* GroupBox_Tessera;
  QLabel* Label_Cliente;
  QLabel* Label_Punti;
  QLabel* Label_BuonoScelto;
  std::array<QPushButton*, 5> Button_Buono;
  QPushButton* Button_NessunBuono;
  QWidget* Panel_Monete;
  std::array<QPushButton*, 15> Button_Moneta;
  std::array<QPushButton*, 6> Button_Tipo;
  QPushButton* Button_1p;
  QPushButton* Button_2p;
  QPushButton* Button_3p;
  QPushButton* Button_Abbuona;
  QWidget* Panel_Tastiera;
  std::array<QPushButton*, 10> Button_Cifra;  // "0" .. "9"
  QPushButton* Button_Centesimi;
  QPushButton* Button_Virgola;
  QPushButton* Button_CancellaCarattere;
  QPushButton* Button_CancellaCampo;
  QPushButton* Button_AzzeraTutto;
  QPushButton* Button_Meno;
  QPushButton* Button_Anteprima;
  QPushButton* Button_Uguale;
  QPushButton* Button_Stampa;
  QPlainTextEdit* Memo1;
  QSplitter* Splitter1;
  QWidget* Panel_Sinistra;
  QMenu* Menu_Registratore;
  std::array<QAction*, 6> MenuItem_p;
  QAction* MenuItem_Uno;
  QAction* MenuItem_Due;
  QAction* MenuItem_Tre;
  QAction* MenuItem_GeneraCodiceFiscale;
  QAction* MenuItem_ChiusuraCassa;

 public slots:
  void TastoStampaClick();
  void TastoAnteprimaClick();
  void TastoUgualeClick();
  void MonetaClick(int centesimi);
  void TastoClick(QChar carattere);
  void CancellaCarattereClick();
  void CancellaCampoClick();
  void AzzeraTuttoClick();
  void CentesimiClick();
  void AbbuonaClick();
  void NumeroPagamentiClick(int numero);
  void TipoPagamentoClick(int tipo);
  void BuonoClick(int buono);
  void NessunBuonoClick();
  void CortesiaClick();
  void ChiusuraCassaClick();
  void SchedaPrimaNotaClick();
  void GeneraCodiceFiscaleClick();
  void CodiceFiscaleClick();
  // Leaving the Abbuono field: rewritten in code 12, recomputed, Abbuono mode.
  void UscitaAbbuono();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void done(int esito) override;

 private:
  // The values of the fields into the state, and the state into the fields.
  void LeggiCampi();
  void MostraStato();
  // Recompute and show (with or without reformatting).
  void Ricalcola(bool riformatta);
  void ColoriLotteria();
  void VisibilitaCodiceFiscale();
  void RiempiTessera();
  void DisponiTastiera();
  void DisponiMonete();
  void DisponiBuoni();
  bool aggiornando_ = false;
};

}  // namespace qo
