#pragma once

// The search groups editor (TFormRicCat, caption "Gruppi per la Ricerca" or "Codici Movimento:"
// and the active account): edits a tree of groups and lets the person pick one.

#include "foundation/windows/modal_window.h"
#include "registry/windows/search_groups.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace qo {

// The remembered choices of the window: the help panel, and the fully expanded tree per kind
// (articles, customers, staff, others; then the movement codes).
extern bool AiutoGruppiVisibile;
extern bool AlberoGruppiEspanso[5];
// The remembered choices back to their start values; AzzeraStatoArchivi calls it.
void AzzeraStatoFinestraGruppi();

class TFormRicCat : public FinestraModale {
  Q_OBJECT

 public:
  TFormRicCat(QWidget* genitore, bool gruppiRicerca, bool associa, bool soloModifica, bool passa,
              int indiceEspanso);

  bool GruppiRicerca;
  int IndiceEspanso;
  QString FileAlbero;
  int Risultato = -3;

  QTreeWidget* TreeView1;
  QLineEdit* Edit_Testo;
  QLabel* Label_Nome;
  QPushButton* Button_Gruppo;
  QPushButton* Button_SottoGr;
  QPushButton* Button_Rinomina;
  QPushButton* Button_Cancella;
  QPushButton* Button_Espandi;
  QPushButton* Button_Stampa;
  QCheckBox* CheckBox_SoloTesto;
  QCheckBox* CheckBox_Orizzontale;
  QGroupBox* GroupBox_CodMov;
  QPushButton* Button_Importa;
  QPushButton* Button_Riassegna;
  QCheckBox* CheckBox_Esporta;
  QCheckBox* CheckBox_Modifica;
  QCheckBox* CheckBox_Aiuto;
  QWidget* Panel_Modifica;
  QTextBrowser* RichEdit_Aiuto;
  QPushButton* Button_SalvaEsci;
  QPushButton* Button_Scegli;
  QPushButton* Button_Passa;
  QPushButton* BitBtn_Annulla;

  // The tree of the window and back.
  void MostraAlbero(const AlberoGruppi& albero);
  AlberoGruppi Albero() const;
  // Adds a node beside (or below) the selected one with the text box's text.
  void AggiungiNodo(bool sottogruppo);
  void Rinomina();
  void Cancella();
  // Closes with the selected node (a choice) or as a pass.
  void Scegli(QTreeWidgetItem* nodo);
  void Passa();
  // Saves the tree (movement codes: characters completed, the table rewritten when asked);
  // false when it could not be written.
  bool Salva();
  void AggiornaModifica();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Messaggi(const QStringList& messaggi);
  void AssegnaFratelli(QTreeWidgetItem* nodo);
  bool associa_;
};

}  // namespace qo
