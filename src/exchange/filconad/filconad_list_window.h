#pragma once

// The window of the list of customisable FILCONAD layouts (TFormLegPfc, "Lista tracciati
// record FILCONAD personalizzabili"): one row per layout type from 101 with the name of its
// layout file; it edits the list (ListaNfPfc.dat) and opens a layout for editing.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QString>
#include <QStringList>

class QComboBox;

class QPushButton;
class QTextEdit;
class QWidget;

namespace qo {

class TFormLegPfc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLegPfc(QWidget* genitore = nullptr);

  // Fills the grid from the list file; one row 101 "Default" when it cannot be read.
  void CaricaListaNfPfc();
  // The names of the grid's rows (row 1 first).
  QStringList NomiGriglia() const;
  // Switches between view and edit mode.
  void ImpostaModoModifica(bool modifica);
  bool ModoModifica() const { return modifica_; }

  platform::Griglia* StringGrid1;
  QTextEdit* RichEdit1;
  QWidget* PanelModifica;
  QPushButton* BtnModLista;
  QPushButton* BtnInserisci;
  QPushButton* BtnSostituisci;
  QPushButton* BtnCancella;
  QPushButton* BtnTracciato;
  QPushButton* BtnSalva;
  QPushButton* BtnChiudi;
  QPushButton* BtnStampa;

 public slots:
  void BtnInserisciClick();
  void BtnSostituisciClick();
  void BtnCancellaClick();
  void BtnTracciatoClick();
  void BtnSalvaClick();
  void BtnStampaClick();

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void AggiornaPulsanti();
  void AdattaColonne();
  bool RigaAttivaConTipo() const;
  bool modifica_ = false;
};

// The list window: requires change rights on the invoices module, loads the parameters of the
// type and series (their additional-data names reach the layout window) without touching the
// editor's current document, shows the window modally.
void ApriListaTracciati(int tipoDocumento, int bollettario);

// Fills a choice list with TipiTracciato (filconad_list.h), keeping its selected index.
void CaricaTipiTracciato(QComboBox* lista);

}  // namespace qo
