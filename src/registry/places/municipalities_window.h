#pragma once

// The list of the municipalities (TFormAggCap, caption "Elenco Comuni d'Italia"), opened by
// the municipality lookup when a town is not found exactly once: the person picks a row, and
// may edit the table and save it.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qo {

class TFormAggCap : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormAggCap(QWidget* genitore = nullptr);

  platform::Griglia* StringGrid1;  // N., Città, Prov, Cod, Regione
  QPushButton* Button_Ok;
  QPushButton* Button_Chiudi;
  QCheckBox* CheckBox1;  // Consenti modifica
  QPushButton* Button_SavAll;
  QPushButton* Button_CancRiga;
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  QLabel* Label_Cap;  // says when the table carries no postal codes

  // The table of the current mode into the grid (records marked "A" skipped, 30 free rows).
  void CaricaTabellaCap();
  // The grid's rows sorted by town and written over the table of the current mode.
  bool SalvaTabellaCap();
  // Editing allowed or not: the grid's mode and the two editing buttons.
  void ImpostaModifica(bool consentita);
  // The current row into the results; true when it holds a town.
  bool ScegliRiga();
  // The row of the last lookup's position selected.
  void Posiziona();

  bool Scelto = false;

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void AdattaColonne();
};

// Resolves a town against the table of the mode (postal codes, else the tax-code codes): true
// when it was found exactly once, or when the person chose a row in the list that opens
// otherwise (always with forzaElenco). The results are in ComuneTrovato, CapTrovato,
// ProvinciaTrovata and RegioneTrovata.
bool CercaComune(const QString& citta, bool modoCap, bool forzaElenco);

// The notice of a table without postal codes back to not given (AzzeraStatoArchivi calls it).
void AzzeraStatoFinestraComuni();

}  // namespace qo
