#pragma once

// The choice of the fields that take part when the rows are updated from the articles
// registry, or the registry from the rows, and whether rows and articles are matched by code
// or by description.

#include "foundation/windows/modal_window.h"

#include <QString>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

// campi: the labels, each followed by "|"; scelta: one "S" or "N" per label (empty: all);
// perCodice: rows and articles matched by code (else by description); automatico: the window is
// not shown and the call counts as confirmed; direzione: non-zero updates the rows from the
// registry. True when confirmed; then scelta and perCodice hold the choice.
bool AggiornaDettaglioAnagrafica(const QString& campi, QString& scelta, bool& perCodice,
                                 bool automatico, int direzione);

class TFormpAggDet : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormpAggDet(QWidget* genitore = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QGroupBox* GroupBox1;
  QListWidget* CheckListBox1;
  QPushButton* Button_Tutti;
  QPushButton* Button_Nessuno;
  platform::GruppoRadio* RadioGroup1;  // " Ricercare ... "
  QPushButton* BitBtn_Aggiorna;
  QPushButton* BitBtn_Annulla;

  void Prepara(const QString& campi, const QString& scelta, int direzione);
  QString Scelta() const;

 private:
  void RinominaPrimo();
};

}  // namespace qo
