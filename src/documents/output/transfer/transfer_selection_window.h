#pragma once

// The transfer selection grid TFormTrasfR ("Documenti da trasferire"): the candidates of a run,
// one row each, ticked one by one or all at once, with the totals of the ticked and unticked
// documents and the warning on delivery notes in different stock states. The engine keeps only
// the ticked candidates.

#include "documents/output/transfer/document_transfer.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace qo::platform {
class Griglia;
}

namespace qo {

// Column headers of positions 5, 7 and 8 by source type.
QStringList IntestazioniStatoTrasf(int tipo);

class TFormTrasfR : public QDialog {
  Q_OBJECT

 public:
  TFormTrasfR(std::vector<DocOrigine>& origini, int tipoTrasf, const QString& verbo,
              const QString& parola, QWidget* genitore = nullptr);

  // Ticks or unticks a row; then the counts and totals.
  void SpuntaRiga(int riga);
  void SpuntaTutti();
  void Ricalcola();
  // Every candidate unselected, then the ticked rows' candidates selected again.
  void BitBtn3Click();

  platform::Griglia* JvSg;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12;

 private:
  std::vector<DocOrigine>& origini_;
  int tipoTrasf_;
  QString verbo_;
  QString parola_;
  bool tuttiProssimo_ = true;
  bool avvisoMostrato_ = false;
};

// SelezionaDocumentiDaTrasferire: shows the grid over the candidates; on "Chiudi" none stays
// selected.
void SelezionaDocumentiDaTrasferire(std::vector<DocOrigine>& origini, int tipoTrasf,
                                    const QString& verbo, const QString& parola);

}  // namespace qo
