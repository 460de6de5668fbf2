#pragma once

// The bill-of-materials editor window ("Distinta Base"): the components of one finished
// article in a grid, its unit cost and weight, in article mode (the article's standard bill)
// or row mode (the bill of one document row).

#include "foundation/windows/modal_window.h"
#include "warehouse/article_info.h"
#include "warehouse/production/bill_of_materials_editor.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormProduz : public FinestraModale, public EtichetteInfoArticolo {
  Q_OBJECT

 public:
  TFormProduz(EditDistinta& edit, QWidget* genitore = nullptr);

  QWidget* ToolBar1;
  QPushButton* ToolButton15;  // " OK "
  QPushButton* ToolButton17;  // "Esci"
  QPushButton* ToolButton_Salva;
  QPushButton* ToolButton_Ricerca;
  QPushButton* ToolButton_Grafico;
  QPushButton* ToolButton_Costi;
  QPushButton* ToolButton_CancRiga;
  QPushButton* ToolButton_InsRiga;
  QPushButton* ToolButton_Azzera;
  QPushButton* ToolButton_Rif;
  QPushButton* ToolButton_Analisi;
  QPushButton* ToolButton_Stampa;
  QPushButton* ToolButton_Calc;
  QPushButton* ToolButton_DatiColonna;
  QPushButton* ToolButton_Appunti;
  QPushButton* ToolButton_Articoli;
  QPushButton* ToolButton_CopiaSu;
  QPushButton* ToolButton_AggiungiSu;
  QPushButton* ToolButton_IncollaDa;
  QWidget* Panel1_ms;
  QLabel* Label_ms;
  platform::Griglia* JvSg;
  QLabel* Label24;  // total cost
  QLabel* Label30;  // total weight
  QTabWidget* PageControl1;
  // Page "Info": the article labels of EtichetteInfoArticolo and these.
  QLabel* Label27;
  QLabel* Label_rif;
  QPushButton* Button1;
  QPushButton* Button2;
  // Page "Preferenze".
  platform::GruppoRadio* RadioGroup1;
  platform::GruppoRadio* RadioGroup2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox_Ric;
  // Page "Note".
  QPushButton* BitBtn1;
  QTextEdit* Memo_Note;

  // The grid filled from the component list and the costs computed (with the registry refresh
  // when asked, then once more without).
  void Prepara();
  // The preferences on the page.
  PreferenzeDistinta Preferenze() const;
  void ImpostaPreferenze(const PreferenzeDistinta& p);
  // The totals computed again and shown (with the registry refresh when aggiorna).
  void RicalcolaCosti(bool aggiorna);
  // The changed cell of the grid checked as when it is left.
  void ConcludiCella();

 public slots:
  void ToolButton15Click();
  void ToolButton17Click();
  void SalvaEContinuaClick();
  void RicercaClick();
  void GraficoClick();
  void CostiClick();
  void CancellaRigaClick();
  void InserisciRigaClick();
  void AzzeraClick();
  void RifClick();
  void AnalisiClick();
  // "Copia su" (rewrites the list file) or "Aggiungi su" (appends to it).
  void CopiaSuClick(bool aggiungi);
  void IncollaDaClick();
  void StampaClick();
  void CalcolatriceClick();
  void DatiColonnaClick();
  void Button1Click();
  void Button2Click();
  void BitBtn1Click();
  void JvSgClick(int riga, int colonna);
  void JvSgDblClick(int riga, int colonna);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  bool TastoGriglia(int tasto);
  // Column widths as fractions of the grid's width (the description takes the rest).
  void LarghezzeColonne();
  void AggiornaInfoComponente();
  void CellaCambiata(int riga, int colonna);

  EditDistinta& e_;
  int cellaColonna_ = -1;
  int cellaRiga_ = -1;
  QString cellaTesto_;
  bool tastoDigitato_ = false;
  bool riempimento_ = false;
};

}  // namespace qo
