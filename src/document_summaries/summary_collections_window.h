#pragma once

// The summary's pages "Incasso multiplo" and "Ricevute Bancarie" / "Selezione multipla": the
// controls of the two document lists and their commands, and the collection of the current
// row ("Reg. incasso", "Modifica Inc.").

#include "document_summaries/summary_collections.h"

#include <QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qo {

class TFormRiepil;

class PagineIncassiRiep : public QObject {
  Q_OBJECT

 public:
  // Adds the pages to the summary's page control when the type and mode have them.
  PagineIncassiRiep(TFormRiepil& riepilogo, QTabWidget* pagine, int tipo, int modo, bool selezione);
  // The pages the summary did not take are freed with this object.
  ~PagineIncassiRiep() override;

  QWidget* TabSheet4_IncMult = nullptr;
  QWidget* TabSheet5_RiBa_St = nullptr;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QLineEdit* Edit2;
  QPushButton* BitBtn11;
  QPushButton* BitBtn8;
  QPushButton* BitBtn9;
  QPushButton* BitBtn7;
  QPushButton* BitBtn_Inc_AggTutti;
  QPushButton* BitBtn10;
  QLabel* Label17;
  QLabel* Label18;
  QLabel* Label19;
  QLineEdit* Edit1_IncMult;
  QPushButton* BitBtn8_RiBa;
  QPushButton* BitBtn9_RiBa;
  QPushButton* BitBtn7_RiBa;
  QPushButton* BitBtn_RiBa_AggTutti;
  QPushButton* BitBtn10_RiBa;
  QPushButton* BitBtn10_StDD;
  QPushButton* BitBtn10_VisDD;     // "Visualizza doc. dei Selezionati"
  QPushButton* BitBtn10_ContabDD;  // "Contabilizza solo Selezio."
  QPushButton* BitBtn10_FilDD;     // "Crea Filconad doc. Selezionati"
  QLabel* Label23a;
  QLabel* Label23b;
  QLineEdit* Edit1_RiBa;
  QPushButton* Button_VisSelzInc;
  QPushButton* Button_VisSelzRiBa;
  QPushButton* Button_RegInc;
  QPushButton* Button_ModInc;
  // The labels of the two lists: "Documenti da Incassare" / "da Pagare" with the count, and
  // "Lista dei documenti selezionati" / "... di cui si vuole emettere le Ri.Ba.".
  QLabel* Label_IncMult;
  QLabel* Label_RiBa;

  int Modo = 0;
  ListaIncassoRiep ListaIncasso;
  ListaRiBaRiep ListaRiBa;
  // 1 the bank-receipt list, 2 a multiple selection of documents.
  int TipoListaSelezione = 1;

  void RegistraIncassoRiga(bool modifica);
  void AggiungiIncasso();
  void TogliIncasso();
  void AzzeraIncasso();
  void AggiungiTuttiIncassoClick();
  void CercaDocClick();
  void IncassaListaDocumenti();
  void AggiungiRiBaClick();
  void TogliRiBaClick();
  void AzzeraRiBaClick();
  void AggiungiTuttiRiBaClick();
  // "Crea Ricevute Bancarie" / "Stampa (crea, invia, ...)".
  void CreaRiBaOStampa();
  void AggiornaTesti();

 private:
  TFormRiepil& riepilogo_;
  bool paginaIncasso_ = false;
  bool paginaRiBa_ = false;
  int tipo_;
  bool acquisti_;
};

}  // namespace qo
