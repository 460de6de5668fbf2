#pragma once

// The windows of the summary by category: the choice of kind and value (TFormSc_Cat,
// "Seleziona") and the read-only tables (TFormRpCatM, "Riepilogo per Categoria
// Merceologica"), which sort, search, fit their columns and print.

#include "document_summaries/summary_by_category.h"
#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormSc_Cat : public FinestraModale {
  Q_OBJECT

 public:
  // The kinds offered (their numbers, in the list's order) and the values to start from.
  TFormSc_Cat(const QString& titolo, const std::vector<int>& tipi, int valore, bool margini,
              QWidget* genitore = nullptr);

  platform::GruppoRadio* RadioGroup_Vis;
  platform::GruppoRadio* RadioGroup_Cat;  // hidden: the kind numbers of RadioGroup_Vis
  platform::GruppoRadio* RadioGroup1;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  // The choice read back: kind, position in the list, value, margin table.
  int Tipo() const;
  int Posizione() const;
  int Valore() const;
  bool Margini() const;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void CheckBox1Click();
};

class TFormRpCatM : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRpCatM(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet1_doc;
  QWidget* TabSheet2_DestOriz;
  QWidget* TabSheet3_DestVert;
  platform::Griglia* JvSg1_doc;
  platform::Griglia* JvSg2_DestOriz;
  platform::Griglia* JvSg3_DestVert;
  QPushButton* Button_Ordina;
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  QPushButton* Button_OptCol;
  QPushButton* BitBtn2;  // Stampa
  QPushButton* BitBtn3;  // help, hidden
  QPushButton* BitBtn1;  // Chiudi

  // Shows the computed tables (the margin table alone in its mode).
  void Riempi(const RiepilogoCategorie& riepilogo);
  // The page shown: 1 documents, 2 across, 3 down.
  int Pagina() const { return pagina_; }

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void Button_OrdinaClick();
  void Button_trovClick();
  void Button_succClick();
  void Button_OptColClick();
  void TabSheet1_docShow();
  void TabSheet2_DestOrizShow();
  void TabSheet3_DestVertShow();

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  platform::Griglia* GrigliaPagina() const;
  const TabellaRiepCategorie& TabellaPagina() const;
  QString NomePagina() const;
  void ColoraGriglia(platform::Griglia* griglia, const TabellaRiepCategorie* tabella);
  void AdattaColonne(platform::Griglia& griglia, int ultimaRiga);
  void PaginaMostrata(int pagina);

  RiepilogoCategorie riepilogo_;
  int pagina_ = 1;
  bool adattaColonne_ = false;
  // The grid the marked (found or clicked) cell belongs to.
  platform::Griglia* grigliaMarcata_ = nullptr;
  QString configurazioneStampa_;
};

}  // namespace qo
