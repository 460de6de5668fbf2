#pragma once

// The statement summary window (TFormRpEstC, "Riepilogo Estratti Conto"): the summary lines
// that the statement printing collected (RiepilogoEC) with debit, credit and balance, shown,
// sorted, searched and printed; it changes no file.

#include "foundation/windows/modal_window.h"
#include "receivables/statement_printing.h"

#include <QString>

class QLabel;
class QPushButton;

namespace qo {

namespace platform {
class Griglia;
}

struct TotaliRiepilogoEC {
  double dare = 0.0, avere = 0.0, saldo = 0.0;
};
// One row per line in the order added (at least 100 rows). Without subtotali the balance of
// each line; with them a running balance that a totals line ("Totali ---> Dare ") shows and
// restarts, lines without amounts skipped.
TotaliRiepilogoEC RiempiGrigliaRiepilogoEC(platform::Griglia& griglia,
                                           const QList<VoceRiepilogoEC>& voci, bool subtotali);

class TFormRpEstC : public FinestraModale {
  Q_OBJECT

 public:
  TFormRpEstC(const QString& paginaHelp, bool subtotali);

  platform::Griglia* JvSg = nullptr;
  QLabel* Label1 = nullptr;  // "Totali: "
  QLabel* Label2 = nullptr;  // the totals
  QPushButton* BitBtn_Stampa = nullptr;
  QPushButton* Button_Ordina = nullptr;
  QPushButton* Button_trov = nullptr;
  QPushButton* Button_succ = nullptr;
  QPushButton* BitBtn_Help = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Chiudi"

  // Fills the grid from RiepilogoEC and writes the totals.
  void Riempi();
  // The last row with text in the columns "Nome", "Dare" and "Avere"; 0 when none.
  int UltimaRigaRiepilogo() const;
  void StampaClick();
  void OrdinaClick();
  void TrovaClick(bool chiedi);

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void DividiColonne();
  int ColoreCella(int colonna, int riga, int& sfondo) const;

  QString paginaHelp_;
  bool subtotali_;
  QString mascheraStampa_;
};

// Shows RiepilogoEC modally, then empties it.
void MostraRiepilogoEstrattiConto(const QString& paginaHelp, bool subtotali);

}  // namespace qo
