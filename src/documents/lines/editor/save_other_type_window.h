#pragma once

// "Salva documento su altro tipo ...": the target type, year and series of a copy of the open
// document, shown with the next free number of that series. On confirmation the current
// document's context designates the target; otherwise it stays as it was.

#include "documents/store/document_records.h"
#include "documents/store/document_types.h"
#include "foundation/windows/modal_window.h"

#include <QString>

class QLabel;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

// True when confirmed with "OK": TipoDocAttivo, AnnoDocAttivo, the series and NumDocAttivo
// then designate the target, its number the next free one of its series.
bool SalvaDocumentoAltroTipo(const QString& paginaHelp);

class TFormExpDoc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormExpDoc(QWidget* genitore = nullptr);

  platform::GruppoRadio* RadioGroup_Tipo;
  platform::GruppoRadio* RadioGroup_Bollettario;
  QSpinBox* SpinEdit_Anno;
  QLabel* Label_Numero;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;
  QPushButton* BitBtn_Help;

  QString PaginaHelp;

  // Fills the groups for the current type, year and series.
  void Prepara(const QString& paginaHelp);
  // Follows the choice: type, series, year and the next number of that series.
  void Aggiorna();

 private:
  void RiempiBollettari();
  bool preparato_ = false;
};

}  // namespace qo
