#pragma once

// The two "Dati Esporta" pages of the document output window: TabSheet6 for the "txt"
// (TRAF2000) export (company code, VAT codes, series sections, accounts) and TabSheet7 for the
// "txt (Datev)" export (which additional datum of the header fills each free field). The grids
// show and edit the export parameters of export_parameters.h; the pages load the type's file
// the first time either is shown in an opening of the window.

#include "document_output/export_parameters.h"

#include <QObject>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qo::platform {
class Griglia;
}

namespace qo {

class PagineParametriExport : public QObject {
  Q_OBJECT

 public:
  // The two pages of type tipo, added to pagine (hidden until the window shows them).
  PagineParametriExport(QTabWidget* pagine, int tipo);

  // One of the pages is shown: the file is loaded the first time.
  void PaginaMostrata();
  // The file read into the grids (CaricaParametriExport) and the column widths.
  void CaricaDaFile();
  // "Salva parametri": the grids saved; the saved message only when the file was written.
  bool SalvaClick();
  // "Aggiorna i Dati Aggiuntivi in tabellare".
  void BitBtn14Click();
  // "Inizializza la tabella dei Conti", after its question.
  void BitBtn_InzCodClick();

  // The parameters as the controls hold them, and the controls filled from parameters.
  ParametriExport Leggi() const;
  void Mostra(const ParametriExport& p);

  QWidget* TabSheet6;
  QWidget* TabSheet7;
  QLineEdit* Edit_CodDitta;
  QGroupBox* GroupBox_Iva;
  QGroupBox* GroupBox_Boll;
  QGroupBox* GroupBox_Cod;
  QGroupBox* GroupBox_DtExp;
  platform::Griglia* JvSg_Iva;
  platform::Griglia* JvSg_Boll;
  platform::Griglia* JvSg_Cod;
  platform::Griglia* JvSg_DtExp;
  QPushButton* BitBtn8;
  QPushButton* BitBtn13;
  QPushButton* BitBtn14;
  QPushButton* BitBtn_InzCod;

 private:
  int tipo_;
  bool caricati_ = false;
  // Enter or Tab in the field grid: the grid shortcuts, the number re-formatted, the next row's
  // "Num.", then the names and labels again.
  bool TastoDatiAggiuntivi(int tasto);
  // The series group's height follows the number of series.
  void AdattaGruppoSerie();
};

}  // namespace qo
