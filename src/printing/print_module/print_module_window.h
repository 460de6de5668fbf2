#pragma once

// The print-module window TFormStModu ("Stampa Modulo"): edits a print module and prints it
// for the chosen elements of a registry, one page per element and copy, on a pre-printed form.
// The "Stampa" page holds the values printed for the current element, the "Dati" page the
// rows' templates and positions, "Dimensioni" the page and background image, "Visualizza" the
// page drawn, where a click on a field edits its value.

#include "foundation/windows/modal_window.h"
#include "printing/print_module/print_module_render.h"

#include <QImage>
#include <QPrinter>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;

namespace qo {

struct RecArchivio;

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

// The "Dati" grid's columns: "N.", "Costante", "Valore", seven per occurrence ("Lung", "X",
// "Y", "Carattere", "St", "Dim", "Col") and the three layout codes "Tp-1".."Tp-3".
inline constexpr int ColonneDatiModulo = 27;
constexpr int ColonnaCampoModulo(int occorrenza, int k) {
  return 3 + 7 * occorrenza + k;
}
inline constexpr int CmLung = 0, CmX = 1, CmY = 2, CmCarattere = 3, CmStile = 4, CmDim = 5,
                     CmColore = 6;
constexpr int ColonnaTipoModulo(int occorrenza) {
  return 24 + occorrenza;
}

// What the window keeps for the rest of the program run.
extern int PostoModuloScelto;      // the module place last chosen (0..19)
extern QString AppuntiRigaModulo;  // the cells of the copied row, "|"-terminated
extern QImage BitmapModulo;        // the page drawn by the last preview
// Back to their start values (AzzeraStatoStampa calls it).
void AzzeraStatoFinestraModulo();

class TFormStModu : public FinestraModale {
  Q_OBJECT

 public:
  TFormStModu(RecArchivio* archivio, bool stampa, QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheetStampa;
  QWidget* TabSheetDati;
  QWidget* TabSheetDimensioni;
  QWidget* TabSheetVisualizza;

  // "Stampa" page.
  platform::Griglia* StringGridStampa;
  QListWidget* ListBoxModuli;
  QPushButton* ButtonSfoglia;
  QLineEdit* EditImporto;
  QSpinBox* SpinEditCopie;

  // "Dati" page.
  platform::Griglia* StringGridDati;
  QPushButton* ButtonAllineamento;
  QPushButton* ButtonCarattere;
  QPushButton* ButtonCancellaRiga;
  QPushButton* ButtonDuplicaRiga;
  QPushButton* ButtonCopiaRiga;
  QPushButton* ButtonIncollaRiga;
  QPushButton* ButtonRiportaCampo;
  QComboBox* ComboBoxCampi;
  QPushButton* ButtonSpostaDato;
  QLineEdit* EditSpostaMm;
  QRadioButton* RadioButtonSoloRiga;
  QRadioButton* RadioButtonTutteRighe;

  // "Dimensioni" page.
  QSpinBox* SpinEditAltezza;
  QSpinBox* SpinEditLarghezza;
  QSpinBox* SpinEditSpazioIniziale;
  QSpinBox* SpinEditSpazioSinistra;
  platform::GruppoRadio* RadioGroupDecimali;
  QCheckBox* CheckBoxTogliVirgola;
  QCheckBox* CheckBoxImmagine;
  QLineEdit* EditImmagine;
  QPushButton* ButtonSfogliaImmagine;
  QLabel* LabelDaX;
  QLabel* LabelAX;
  QLabel* LabelDaY;
  QLabel* LabelAY;
  QSpinBox* SpinEditDaX;
  QSpinBox* SpinEditAX;
  QSpinBox* SpinEditDaY;
  QSpinBox* SpinEditAY;
  QCheckBox* CheckBoxNonStampare;
  QCheckBox* CheckBoxDimensioni;

  // "Visualizza" page.
  QScrollArea* ScrollBoxVisualizza;
  QLabel* ImageVisualizza;
  QLineEdit* EditVisualizza;

  // Commands.
  QPushButton* BitBtnChiudi;
  QPushButton* BitBtnStampa;
  QPushButton* BitBtnAnteprima;
  QPushButton* BitBtnSetup;
  QPushButton* BitBtnSalva;
  QPushButton* BitBtnImporta;
  QPushButton* BitBtnAggiorna;
  QPushButton* BitBtnLunga;
  QPushButton* BitBtnHelp;

  // Opened in edit mode, or a data page was shown: storing also writes the module file.
  bool ModuloSalvabile = false;
  // The row edited on the "Visualizza" page (0 before the first placement).
  int RigaVisualizzata = 0;
  // How the last preview was drawn.
  ScaleModulo ScalaAnteprima;

  // Loads the module of the name into the window (the place's name stays as it is).
  void CaricaModulo(const QString& nome);
  // The "Stampa" grid refilled for the current element and the amount rows worked out.
  void Aggiorna(bool mantieniImporto);
  // The amount rows from the "Importo" box.
  void CalcolaImporto();
  // Every control and cell back into DatiModulo; the file written when ModuloSalvabile. False
  // when a cell held a bad number (reported once, the file left as it was) or the file could
  // not be written.
  bool MemorizzaModulo();
  // The "Stampa" grid's names and values.
  ValoriModulo ValoriStampa() const;
  // The full path of the chosen place's module; empty when the place is empty.
  QString PercorsoModulo() const;
  int PostoCorrente() const;
  // The row the row commands work on: the row last clicked in the "Dati" grid, 0 for none.
  int RigaDatiCliccata() const { return rigaCliccata_; }
  void ImpostaCellaDati(int riga, int colonna);  // as a click on the cell

 public slots:
  void BitBtnStampaClick();
  void BitBtnAnteprimaClick();
  void BitBtnSetupClick();
  void BitBtnSalvaClick();
  void BitBtnImportaClick();
  void BitBtnAggiornaClick();
  void BitBtnLungaClick();
  void BitBtnHelpClick();
  void ButtonSfogliaClick();
  void ButtonSfogliaImmagineClick();
  void ListBoxModuliClick();
  void ButtonAllineamentoClick();
  void ButtonCarattereClick();
  void ButtonCancellaRigaClick();
  void ButtonDuplicaRigaClick();
  void ButtonCopiaRigaClick();
  void ButtonIncollaRigaClick();
  void ButtonRiportaCampoClick();
  void ButtonSpostaDatoClick();
  void PageControl1Change();
  // A click on the "Visualizza" picture at a pixel.
  void ImageVisualizzaClick(int x, int y);
  // Enter or Tab in the edit box of the "Visualizza" page.
  void EditVisualizzaInvio();

 protected:
  void FormShow() override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CostruisciPaginaStampa();
  void CostruisciPaginaDati();
  void CostruisciPaginaDimensioni();
  void CostruisciPaginaVisualizza();
  void Prepara();
  void RiempiDimensioni();
  void RiempiGrigliaDati();
  void ScriviValoriStampa(const ValoriModulo& valori);
  // The values worked out for the templates m: the printed values into their grid, the amount
  // box's text (without recomputing on its change) and, when the amount is not the element's,
  // the names of the amount in figures and in words on the "Dati" grid.
  void MostraValoriCalcolati(const RecDatiModulo& m, const ValoriModulo& v, const QString& casella);
  void AggiornaVisibilita();
  void AggiornaPulsantiDati();
  void AdattaColonne();
  bool ScegliFileModulo(const QString& titolo, QString& nome, bool nuovo);
  void ScegliPosto(bool chiediFile);
  void NormalizzaCellaDati(int riga, int colonna);
  bool PaginaVisualizzaDisponibile() const;
  void MostraVisualizza();
  void DisegnaVisualizza();
  void PosizionaCasella(int riga);
  void ConfermaVisualizza();

  RecArchivio* archivio_;
  bool stampa_;
  QPrinter stampante_;
  int rigaCliccata_ = 0;
  int colonnaCorrente_ = 0;
  bool datiCliccata_ = false;  // the "Dati" grid was the last grid clicked
  bool riempimento_ = false;
  int postoMostrato_ = -1;
};

}  // namespace qo
