#pragma once

// The transfer selection grid TFormTrasfR ("Documenti da trasferire"): the candidates of a run,
// one row each, ticked one by one or all at once, with the totals of the ticked and unticked
// documents, the warning on delivery notes in different stock states, the rows of the document
// under the cursor, sorting, reversing, the person's own column order and the printed list. The
// column order and the print options are kept per source type, series and transfer kind in
// "Ptrasf__<type><series>_<kind>.dat". The engine keeps only the ticked candidates.

#include "document_output/transfer/document_transfer.h"
#include "foundation/windows/modal_window.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace qo::platform {
class Griglia;
}

namespace qo {

// Column headers of positions 5, 7 and 8 by source type.
QStringList IntestazioniStatoTrasf(int tipo);

// The layout file of a source type, series and kind: "Ptrasf__" + type + series letter + "_" +
// kind + ".dat" in the company's settings folder.
QString NomeFileLayoutTrasf(int tipo, int serie, int tipoTrasf);

// The column order: for each position 1 .. colonne − 1 the default column placed there. Position
// r takes the r-th number of the text ("n|n|...|") when it lies in 1 .. colonne − 1, else r.
std::vector<int> OrdineColonneTrasf(const QString& testo, int colonne);
// Where each default column 0 .. colonne − 1 stands: the place at which its number stands in the
// order, else its own place; the default order when the order puts two columns in one place.
std::vector<int> PosizioniColonneTrasf(const QString& testo, int colonne);

// The selection grid's layout file, as read and written.
struct LayoutSelezioneTrasf {
  bool ordinePersonale = false;  // CheckBox_ClPers
  bool stampaTotali = false;     // CheckBox1
  QString ordine;                // the order text
};
// Reads the file; false when it is missing or cannot be opened (the defaults stay). A line 2 or
// 3 that is not a number gives "Dati numerici errati" with the file name.
bool CaricaLayoutSelezioneTrasf(const QString& percorso, LayoutSelezioneTrasf& layout);
bool SalvaLayoutSelezioneTrasf(const QString& percorso, const LayoutSelezioneTrasf& layout);

class TFormTrasfR : public FinestraModale {
  Q_OBJECT

 public:
  TFormTrasfR(std::vector<DocOrigine>& origini, const RichiestaSelezioneTrasf& richiesta,
              QWidget* genitore = nullptr);

  // Ticks or unticks a row; then the counts and totals.
  void SpuntaRiga(int riga);
  void SpuntaTutti();
  void Ricalcola();
  // Every candidate unselected, then the ticked rows' candidates selected again.
  void BitBtn3Click();
  void BitBtn2Click();
  void BitBtn6Click();
  void Button_OrdinaClick();
  void Button_OrInvClick();
  void Button_ClSuClick();
  void Button_ClGiuClick();
  void Button_ClDefClick();
  void Button_AggClick();
  void Button_Sav1Click();
  // The row under the cursor: its buttons and its rows in the detail grid.
  void JvSgClick();

  // The grid position of a default column (0 Selez. .. 15 Dest. Merce 3, 16.. the additional
  // fields).
  int Pos(int colonna) const { return posizioni_[static_cast<std::size_t>(colonna)]; }
  int NumeroColonne() const { return colonne_; }

  platform::Griglia* JvSg;
  platform::Griglia* JvSg2;
  platform::Griglia* StringGrid_ClOrd;
  platform::Griglia* StringGrid_Aus;
  QGroupBox* GroupBox_ClOrd;
  QWidget* Panel_ClOrd;
  QCheckBox* CheckBox_OrdCol;
  QCheckBox* CheckBox_ClPers;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QPushButton* BitBtn6;
  QPushButton* BitBtn7;
  QPushButton* Button_Ordina;
  QPushButton* Button_OrInv;
  QPushButton* Button_ClSu;
  QPushButton* Button_ClGiu;
  QPushButton* Button_ClDef;
  QPushButton* Button_Agg;
  QPushButton* Button_Sav1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12;

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CostruisciColonne();
  void RiempiRighe();
  void ScriviRiga(int riga, const Documento& d);
  void RiempiOrdine();
  void AggiornaOrdineCliccato();
  int UltimaRigaUsata() const;
  void MostraDettaglio(int riga);
  QString NomeColonneGriglia(const char* griglia) const;
  void AggiungiMenuLarghezze(platform::Griglia* griglia, const char* nome);

  std::vector<DocOrigine>& origini_;
  RichiestaSelezioneTrasf richiesta_;
  int tipo_ = 0;
  QStringList stati_;
  QStringList intestazioni_;  // the default headers, by default column
  std::vector<int> posizioni_;
  int colonne_ = 0;
  LayoutSelezioneTrasf layout_;
  QString fileLayout_;
  bool tuttiProssimo_ = true;
  bool chiusura_ = false;
};

// SelezionaDocumentiDaTrasferire: shows the grid over the candidates; on "Chiudi" none stays
// selected.
void SelezionaDocumentiDaTrasferire(std::vector<DocOrigine>& origini,
                                    const RichiestaSelezioneTrasf& richiesta);

}  // namespace qo
