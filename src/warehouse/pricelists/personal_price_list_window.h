#pragma once

// The personal price-list window ("Listini Personali"): one customer's personalised list as a
// grid, edited and saved for each customer chosen in turn.

#include "foundation/windows/modal_window.h"

class QLabel;
class QPushButton;

namespace qo {

namespace platform {
class Griglia;
}
struct ELEM;
struct RecArchivio;

class TFormLiPers : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLiPers(QWidget* genitore = nullptr);

  QWidget* ToolBar1;
  QPushButton* ToolButton_OK;
  QPushButton* ToolButton_Esci;
  QPushButton* ToolButton_Stampa;
  QPushButton* ToolButton_CopiaSu;
  QPushButton* ToolButton_IncollaDa;
  QPushButton* ToolButton_Cancella;
  QPushButton* ToolButton_Azzera;
  QPushButton* ToolButton_InsRiga;
  QPushButton* ToolButton_Ricerca;
  QPushButton* ToolButton_Ricalcola;
  QPushButton* ToolButton_Analisi;
  QPushButton* ToolButton_Calc;
  QPushButton* ToolButton_DatiColonna;
  QPushButton* ToolButton_Appunti;
  QPushButton* ToolButton_Articoli;
  QPushButton* ToolButton_Ordina;
  QPushButton* ToolButton_Trova;
  QPushButton* ToolButton_TrovaSucc;
  platform::Griglia* StringGrid1;
  QLabel* Label24;
  // Information panel about the current row's article.
  QWidget* TabSheet1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label_Medio;
  QLabel* Label_CUltimo;
  QLabel* Label_CPenult;
  QLabel* Label_CTerzult;
  QLabel* Label_CMedio;
  QLabel* Label_Fornitori;
  QLabel* Label15;
  QLabel* Label20;
  QLabel* Label_UMisura;
  QLabel* Label18;
  QPushButton* Button2;

  // The customer the grid shows (for the movements of an article).
  RecArchivio* Clienti = nullptr;
  // The type of the document the window was opened from (0 from the main menu).
  int TipoDoc = 0;
  ELEM* Cliente = nullptr;

  void AggiornaPannello();
  // The last visited cell checked when it changed, as when it is left.
  void ConcludiCella();

 public slots:
  void OKClick();
  void EsciClick();
  void StampaClick();
  void CopiaSuClick();
  void IncollaDaClick();
  void CancellaClick();
  void AzzeraClick();
  void InsRigaClick();
  void RicercaClick();
  void RicalcolaClick();
  void AnalisiClick();
  void Button2Click();
  void CalcolatriceClick();
  void DatiColonnaClick();
  void OrdinaClick();
  // "Trova" asks for the phrase (chiedi), "Trova succ." goes on; "Trova succ." is enabled
  // after a hit.
  void TrovaClick(bool chiedi);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  bool TastoGriglia(int tasto);
  // Column widths as fractions of the grid's width (the description takes the rest).
  void LarghezzeColonne();

  int cellaColonna_ = -1;
  int cellaRiga_ = -1;
  QString cellaTesto_;
};

// The list of the element (singolo) or of each customer chosen in the archive search; true
// when the last window shown was confirmed. tipoDoc: the type of the document it is opened
// from (0 none).
bool ApriListinoPersonale(RecArchivio* archivio, ELEM* elemento, bool singolo, int tipoDoc = 0);
// The customers chosen in the archive search that have a list, printed by the registry listing
// in its kind 3; "Non vi sono Listini Personali per i clienti selezionati" when none has one.
void StampaClientiConListino(RecArchivio* archivio);

}  // namespace qo
