#pragma once

// The window "Movimentazione dei Magazzini" (TFormMagazz): the rows with their articles'
// quantities in each warehouse, the warehouse each row unloads from or loads on and, when
// goods move, its destination. Its entry routine, MovimentaMagazzini, is declared with the
// rules in warehouse_moves.h.

#include "foundation/windows/modal_window.h"
#include "warehouse/loading/warehouse_moves.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
struct AspettoCella;
}  // namespace platform

class TFormMagazz : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormMagazz(QWidget* genitore = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  platform::Griglia* StringGrid1;
  platform::GruppoRadio* RadioGroup1;
  QCheckBox* CheckBox_Scar;
  QCheckBox* CheckBox_Carc;
  QComboBox* ComboBox_car;
  QPushButton* Button_Tutti;
  QFrame* Panel1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  // Sets the window up for the state of a kind on the rows, each row's origin (or target)
  // warehouse taken in order from the "|" list magazzini; without mostraOk the window only
  // shows.
  void Prepara(const StatoMovimentazione& stato, const RigheDocumento& righe,
               const QString& magazzini, bool mostraOk);
  const StatoMovimentazione& Stato() const { return stato_; }
  // Closed with OK.
  bool Confermata() const { return confermata_; }
  bool ScaricoRichiesto() const;
  bool CaricoRichiesto() const;
  // The column "Modifica tutti" and a double click write into.
  int ColonnaSelezionataMagazzini() const;

  void BitBtn1Click();
  void BitBtn2Click();
  void Button_TuttiClick();
  void RadioGroup1Click();
  void StringGrid1Click();
  // Checks one row, repaints and updates the warning.
  void ControllaRigaGriglia(int riga);
  void StringGrid1DblClick(int riga, int colonna);
  bool StringGrid1KeyDown(int tasto);
  // Label3 visible while OK is and a row is marked.
  void AggiornaAvvisoMagazzini();
  void ControllaTutteRigheMagazzini();
  // The widths fitted to the contents, unless the person saved them (or forza).
  void AdattaLarghezzeMagazzini(bool forza);

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void ColoraCellaMagazzini(int colonna, int riga, platform::AspettoCella& aspetto) const;
  void AggiungiMenuLarghezze();

  StatoMovimentazione stato_;
  bool confermata_ = false;
};

}  // namespace qo
