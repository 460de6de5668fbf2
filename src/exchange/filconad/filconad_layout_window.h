#pragma once

// The window that edits one customisable FILCONAD layout (TFormModPfc, "Personalizzazione
// tracciato FILCONAD"): the header, detail and totals rows in three grids, the flags that put
// each record in use and the two parameters; the layout file is read on opening and written
// by "Salva".

#include "exchange/filconad/filconad_layout.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace qo {

namespace platform {
class GruppoRadio;
}  // namespace platform

class TFormModPfc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormModPfc(QWidget* genitore = nullptr);

  // Opening: the file remembered, the catalogue built, the grids reset, the layout read, the
  // first page chosen.
  void PreparaFinestraTracciato(const QString& nomeFile);

  // The layout as the window holds it, and back.
  TracciatoFilconad TracciatoDaFinestra() const;
  void MostraTracciato(const TracciatoFilconad& tracciato, int righeInPiuTestata,
                       int righeInPiuAltri);
  // Reads a layout file into the window; false when it could not be read.
  bool CaricaTracciatoFinestra(const QString& nomeFile);

  bool Salvato = false;
  QString NomeFile;

  QTabWidget* PageControl1;
  std::array<platform::Griglia*, 3> Griglie{};
  std::array<QCheckBox*, 3> CheckRecord{};
  std::array<QGroupBox*, 3> GruppiCampi{};
  std::array<QComboBox*, 3> ListeCampi{};
  std::array<QComboBox*, 3> ListeSpecifiche{};
  std::array<QPushButton*, 3> BtnRiporta{};
  std::array<QCheckBox*, 3> CheckSoloNome{};
  platform::GruppoRadio* RadioGroup1;
  QCheckBox* CheckBoxDdt;
  QLabel* LabelFile;
  QPushButton* BtnSalva;
  QPushButton* BtnSalvaChiudi;
  QPushButton* BtnChiudi;
  QPushButton* BtnEliminaRiga;
  QPushButton* BtnAzzeraRiga;
  QPushButton* BtnTipoDato;
  QPushButton* BtnTrasforma;
  QPushButton* BtnAllinea;
  QPushButton* BtnAzzera;
  QToolButton* BtnAdatta;
  QPushButton* BtnInserisciRiga;
  QPushButton* BtnInizializza;
  QPushButton* BtnEsporta;
  QPushButton* BtnImporta;
  QToolButton* BtnCopiaLunghezze;

  // The active cell: grid 0 none, 1 header, 2 detail, 3 totals; row 0 none.
  int GrigliaAttiva = 0;
  int RigaAttiva = 0;
  int ColonnaAttiva = 0;
  // Makes a data cell of a grid active (as a click does).
  void AttivaCella(int griglia, int riga, int colonna);

 public slots:
  void BtnSalvaClick();
  void BtnSalvaChiudiClick();
  void BtnEliminaRigaClick();
  void BtnAzzeraRigaClick();
  void BtnTipoDatoClick();
  void BtnTrasformaClick();
  void BtnAllineaClick();
  void BtnAzzeraClick();
  void BtnAdattaClick();
  void BtnInserisciRigaClick();
  void BtnInizializzaClick();
  void BtnEsportaClick();
  void BtnImportaClick();
  void BtnCopiaLunghezzeClick();
  void RiportaCampoSuRigaClick(int griglia);

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  QList<RigaTracciato> RigheGriglia(int griglia) const;
  void ScriviGriglia(int griglia, const QList<RigaTracciato>& righe, int righeDati);
  void RicalcolaPosizioni(int griglia);
  void AggiornaPannelli();
  void AggiornaPulsantiRiga();
  void AdattaColonne();
  void ColoraGriglia(platform::Griglia* griglia);
  bool TastoGriglia(int griglia, int tasto);
  platform::Griglia* GrigliaCorrente() const;
  QString CellaAttiva(int colonna) const;
  void ImpostaCellaAttiva(int colonna, const QString& testo);

  CatalogoFilconad catalogo_;
  bool adattaTutto_ = false;
};

// Opens the window on the layout file; true when it was saved with "Salva+Chiudi".
bool ApriPersonalizzazioneTracciato(const QString& nomeFile);

}  // namespace qo
