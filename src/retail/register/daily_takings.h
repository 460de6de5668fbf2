#pragma once

// The daily takings TFormRpCorr ("Riepilogo giornaliero Incassi Vendita al Dettaglio"): the
// day's retail takings per payment kind read back from the cash journal, the cash drawer,
// their registration, print, RCH print and the register's closing.
//
// The figures are computed by plain functions on a value (RiepilogoIncassi) that the window
// shows; the window's own fields are then the source of what is registered and printed, as the
// person may type the withdrawal.

#include "foundation/text/check_character.h"
#include "foundation/windows/modal_window.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

namespace platform {
class Griglia;
}  // namespace platform

inline const QString CaptionRiepilogoIncassi =
    QStringLiteral("Riepilogo giornaliero Incassi Vendita al Dettaglio");
// Format code of every amount of the window.
constexpr int CodFormatoRiepilogoIncassi = 12;

// One day's figures, every amount rounded to cents as the window shows it.
struct RiepilogoIncassi {
  QDate data;
  // The day's total of each payment kind (0..5) on its account with its movement code.
  std::array<double, NumeroTipiPagamento> totali{};
  double totaleIncassi = 0;      // the six totals
  double incassoOggi = 0;        // the kinds flagged in SommaSuIncasso
  double parziale = 0;           // the kinds flagged in SommaSuParziale
  double saldoIniziale = 0;      // ContoBancoCassa's balance before the day
  double prelievo = 0;           // the day's CodMovPrelievo movements on ContoBancoCassa
  bool prelievoTrovato = false;  // at least one such movement: the day was registered
};

// True when kind n (0..5) is flagged "S" in a flag text of six "S"/"N".
bool TipoPagamentoSommato(const QString& flag, int tipo);
// The figures of the day from the cash journal and the retail settings in use.
RiepilogoIncassi CalcolaRiepilogoIncassi(const QDate& data);
// Saldo Iniziale + Incasso odierno - Prelievo, rounded to cents.
double Restano(double saldoIniziale, double incassoOggi, double prelievo);
// The register button is offered for a withdrawal typed (not blank), a withdrawal field still
// open (the day not registered yet), a cash-drawer account and the withdrawal's movement code
// (without it a registered day cannot be found again).
bool RegistrazioneIncassoPossibile(const QString& testoPrelievo, bool prelievoModificabile);

// Posts the takings ("Incasso Odierno", CodMovIncasso) and the withdrawal ("Prelievo Odierno",
// CodMovPrelievo) on ContoBancoCassa on that date, both or neither: when either cannot be
// written the journal is left as it was, the person is told, and false is returned.
bool RegistraIncassoPrelievo(const QDate& data, double incassoOggi, double prelievo);

// The values of the window's fields, as texts, that the prints take.
struct TestiRiepilogoIncassi {
  QDate data;
  std::array<QString, NumeroTipiPagamento> nomi;    // the grid's "Pagamento" column
  std::array<QString, NumeroTipiPagamento> totali;  // the grid's "Totale" column
  QString totaleIncassi;
  bool parzialeVisibile = false;
  QString parziale;
  QString saldoIniziale;
  QString incassoOggi;
  QString prelievo;
  QString restano;
};

// The print's heading notes (notes file 1) and footer notes (notes file 2), and its title.
QStringList NoteIntestazioneRiepilogo();
QStringList NoteFinaliRiepilogo(const TestiRiepilogoIncassi& t);
QString TitoloRiepilogoIncassi(const QDate& data);
// The lines of the summary printed on an RCH register as a non-fiscal print.
QStringList ComponiRiepilogoRch(const TestiRiepilogoIncassi& t);

// Opens the window on the working date; true when the takings and withdrawal were registered.
bool ApriRiepilogoIncassi();

class TFormRpCorr : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRpCorr(QWidget* genitore = nullptr);

  QGroupBox* GroupBox_Totali;
  platform::Griglia* StringGrid1;
  QLabel* Label_TotInc;
  QLineEdit* Ed_TotInc;
  QLabel* Label_Parziale;
  QLineEdit* Ed_Parziale;
  QGroupBox* GroupBox_Cassa;
  QLabel* Label_SaldoPrec;
  QLineEdit* Ed_SaldoPrec;
  QLabel* Label_IncOggi;
  QLineEdit* Ed_IncOggi;
  QLabel* Label_Prelievo;
  QLineEdit* Ed_Prelievo;
  QLabel* Label_Restano;
  QLineEdit* Ed_Restano;
  QLabel* Label_Data;
  QDateEdit* DateTimePicker1;
  QPushButton* BitBtn_Visualizza;
  QPushButton* BitBtn_Registra;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_StReg;
  QPushButton* BitBtn_Chiusura;
  QPushButton* BitBtn_Chiudi;

  // Shows the figures of the picker's day.
  void MostraRiepilogo(const RiepilogoIncassi& r);
  // The fields as texts, for the prints.
  TestiRiepilogoIncassi Testi() const;

  bool risultato = false;
  // The day whose figures the fields show: the picker may have moved on without "Visualizza",
  // and what is registered or printed is always the day shown.
  QDate dataRiepilogo;

  void BitBtn_VisualizzaClick();
  void DateTimePicker1Change();
  void Ed_PrelievoChange();
  void BitBtn_RegistraClick();
  void BitBtn_StampaClick();
  void BitBtn_StRegClick();
  void BitBtn_ChiusuraClick();
};

}  // namespace qo
