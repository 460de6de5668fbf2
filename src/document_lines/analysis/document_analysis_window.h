#pragma once

// "Analisi Documento" (TFormAnlDtt): the cost analysis of the current document's rows, with
// the options to group by code, show totals and averages and include zero amounts, the
// application of a price list to every row, and its print.

#include "document_lines/analysis/document_analysis.h"
#include "foundation/windows/modal_window.h"

class QCheckBox;
class QLabel;
class QPushButton;
namespace qo::platform {
class Griglia;
}

namespace qo {

// Shows the analysis of the current document's rows under the caption; vendita chooses the
// sales or purchase reading. True when a price list was applied: the current document's rows
// then hold the new prices and the caller shows them again.
bool AnalisiDocumento(const QString& caption, bool vendita);

class TFormAnlDtt : public FinestraModale {
  Q_OBJECT

 public:
  // The window works on its own copy of the rows: the document's rows change only through
  // the caller, after a price list was applied.
  TFormAnlDtt(const RigheDocumento& righe, bool vendita, bool listiniAttivi,
              QWidget* genitore = nullptr);

  platform::Griglia* StringGrid1;
  QCheckBox* CheckBox_Raggruppa;
  QCheckBox* CheckBox_Totali;
  QCheckBox* CheckBox_ImportiZero;
  QLabel* Label_Listino;
  QPushButton* Label_Listino1;
  QPushButton* Label_Listino2;
  QPushButton* Label_Listino3;
  QPushButton* Label_Listino4;
  QPushButton* Label_Listino5;
  QLabel* Label_Nota;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Chiudi;

  RigheDocumento Righe;
  bool ListinoApplicato = false;

  // The caption with the program's caption prefix.
  void ImpostaCaption(const QString& caption);
  void ImpostaColonneAnalisi();
  void Calcola();
  void ApplicaListino(int listino);
  void StampaAnalisi();

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  bool vendita_;
  QString configurazioneStampa_;
};

}  // namespace qo
