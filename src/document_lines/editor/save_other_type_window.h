#pragma once

// "Salva documento su altro tipo ...": the target type, year and series of a copy of a
// document, shown with the next free number of that series. The window works on a value: the
// current document is not touched while the person chooses.

#include "document_header/current_document.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "foundation/windows/modal_window.h"

#include <QString>

#include <map>

class QLabel;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

// The target of a copy of the document: true when confirmed with "OK", destinazione then holding
// its type, year, series and the next free number of that series (the rest of the value is
// not filled); serieScelte holds the series last chosen for each type the person went through
// (type -> series).
bool ScegliDocumentoAltroTipo(const Documento& origine, const QString& paginaHelp,
                              Documento& destinazione, std::map<int, int>& serieScelte);
// ScegliDocumentoAltroTipo for the current document: when confirmed, TipoDocAttivo,
// AnnoDocAttivo, the series and NumDocAttivo designate the target and the types' current
// series take the series chosen for them; otherwise nothing changes.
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
  // The target as chosen: type, year, series and the next number of that series.
  Documento Destinazione;
  // The series chosen for each type the person went through (type -> series).
  std::map<int, int> SerieScelte;

  // Fills the groups for the type and year of the document, with its type's default series.
  void Prepara(const Documento& origine, const QString& paginaHelp);
  // Follows the choice: type, series, year and the next number of that series.
  void Aggiorna();

 private:
  void RiempiBollettari();
  bool preparato_ = false;
};

}  // namespace qo
