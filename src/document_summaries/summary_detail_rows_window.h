#pragma once

// The window of the detail-row summary (TFormRiepDett, "Riepilogo Dettaglio Documenti"): the
// grid of the rows, the totals under it, the list of the columns to print and the commands
// (sort, hide a line, print, save the articles as an article list, search, column widths).

#include "document_summaries/summary_detail_rows.h"
#include "foundation/windows/modal_window.h"

class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace qo {

namespace platform {
class Griglia;
struct AspettoCella;
}  // namespace platform

class TFormRiepDett : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRiepDett(const DatiRiepDett& dati, QWidget* genitore = nullptr);

  platform::Griglia* JvSg;
  QListWidget* CheckListBox1;  // "Stampare:"
  QLabel* Label1_TotQta;
  QLabel* Label2_TotImp;
  QLabel* Label_PrzMed;
  QLabel* Label7_Peso;
  QLabel* Label8_Info;
  QLabel* Label4_CstTot;
  QLabel* Label5_MrgTot;
  QLabel* Label6_RicMed;
  QPushButton* BitBtn_Ordina;
  QPushButton* BitBtn_Nascondi;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_CopiaSu;
  QPushButton* SpeedButton_Cerca;
  QPushButton* SpeedButton_Continua;
  QPushButton* SpeedButton_Larghezze;
  QPushButton* BitBtn_Chiudi;
  QMenu* PopupMenu1;

  const DatiRiepDett& Dati() const { return dati_; }

  // Builds the grid from the listed documents, selects the first line and computes the
  // totals; the books that could not be read are told.
  void CaricaRiepilogoDettaglio(ElemElencoDoc* lista);
  // The totals into the labels.
  void CalcolaTotali();

  void BitBtn_OrdinaClick();
  void BitBtn_NascondiClick();
  void BitBtn_StampaClick();
  void BitBtn_CopiaSuClick();
  void CercaClick(bool continua);
  void LarghezzaAutomatica();
  void BloccaEMemorizza();
  void OttimizzaLarghezze();
  void JvSgClick();

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;
  void done(int esito) override;

 private:
  void ColoraCella(int colonna, int riga, platform::AspettoCella& aspetto) const;
  void ScriviIntestazioni();
  int UltimaRiga() const;

  DatiRiepDett dati_;
};

}  // namespace qo
