#pragma once

// The window "Esporta" (TFormExpTot) that writes a grid's rows to a text file or copies them
// to the clipboard.

#include "exchange/edi/grid_export_rows.h"
#include "exchange/export_file_choice.h"
#include "foundation/windows/modal_window.h"

class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class QGroupBox;

namespace qo {

namespace platform {
class Griglia;
}  // namespace platform

// The shared controls of the "Parametri" page (Edit1, Edit2, the radio groups and the check
// boxes) come from ControlliFileTesto.
class TFormExpTot : public FinestraModale, public ControlliFileTesto {
  Q_OBJECT

 public:
  explicit TFormExpTot(QWidget* genitore = nullptr);

  // Fills the controls from the record, and reads them back.
  void ImpostaScelte(const ImpostazioniEsportaRighe& imp);
  ImpostazioniEsportaRighe Scelte() const;
  // The rows of the copy grid StringGrid1 (row 0 the names).
  RigheEsportaRighe Righe() const;

  // "Esporta": writes the file from the window's choices.
  void EseguiEsportazioneRighe();
  // Enables "Esporta" and shows the groups the choices allow.
  void AggiornaControlli();

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  platform::Griglia* StringGrid1 = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* Button_CopyExcel = nullptr;
  QPushButton* Button_ApriPdf = nullptr;
  QPushButton* JvXPButton5 = nullptr;
  QPushButton* JvXPButton6 = nullptr;

 public slots:
  void Button1Click();
  void Button2Click();
  void Button_CopyExcelClick();
  void Button_ApriPdfClick();
  void JvXPButton5Click();
  void JvXPButton6Click();
  void TabSheet2Show();

 private:
  QString colonne_;  // the selection beyond the check list's items
};

}  // namespace qo
