#pragma once

// The price table window "Tabella Prezzi x Quantità": shows a table by quantity read-only,
// and after "Modifica" lets the person create it from a quantity range or empty, resize it,
// change every price by a percentage with a rounding, fill it from pasted text, keep named
// copies of it, print, save or delete it; with "Seleziona" the table shown is chosen.

#include "document_lines/entry/price_table.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qo {

class TFormTabPrz : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormTabPrz(QWidget* parent = nullptr);

  platform::Griglia* StringGrid1 = nullptr;
  QLabel* Label_Numero = nullptr;  // "N. "
  QSpinBox* SpinEdit_Numero = nullptr;
  QLabel* Label_Nota = nullptr;
  QLineEdit* Edit_Nota = nullptr;  // "Annotazione"
  QPushButton* BitBtn_Descrizione = nullptr;

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet_Qta = nullptr;
  QLineEdit* Edit_Da = nullptr;
  QLineEdit* Edit_A = nullptr;
  QLineEdit* Edit_Incremento = nullptr;
  QPushButton* BitBtn_CreaQta = nullptr;
  QCheckBox* CheckBox_ModManuale = nullptr;
  QWidget* TabSheet_Vuota = nullptr;
  QSpinBox* SpinEdit_Colonne = nullptr;
  QPushButton* BitBtn_CreaVuota = nullptr;
  QPushButton* BitBtn_Ridimensiona = nullptr;
  QCheckBox* CheckBox_ModQta = nullptr;
  QWidget* TabSheet_Aggiorna = nullptr;
  QLineEdit* Edit_Percentuale = nullptr;
  QRadioButton* RadioButton_Aumento = nullptr;
  QRadioButton* RadioButton_Riduzione = nullptr;
  QLabel* Label_Arrotondamento = nullptr;
  QPushButton* BitBtn_Arrotondamento = nullptr;
  QPushButton* BitBtn_Ricalcola = nullptr;
  QWidget* TabSheet_Importa = nullptr;
  QPlainTextEdit* Memo_Importa = nullptr;
  QLineEdit* Edit_Separatore = nullptr;
  QPushButton* BitBtn_PulisciMemo = nullptr;
  QPushButton* BitBtn_IncollaMemo = nullptr;
  QLabel* Label_Dimensione = nullptr;
  QPushButton* BitBtn_ImportaCrea = nullptr;
  QPushButton* BitBtn_ImportaPrezzi = nullptr;

  QPushButton* BitBtn_Chiudi = nullptr;
  QPushButton* BitBtn_Seleziona = nullptr;
  QPushButton* BitBtn_Azzera = nullptr;
  QPushButton* BitBtn_Modifica = nullptr;
  QPushButton* BitBtn_Stampa = nullptr;
  QPushButton* BitBtn_Salva = nullptr;
  QPushButton* BitBtn_CopiaSu = nullptr;
  QPushButton* BitBtn_Incolla = nullptr;
  QPushButton* BitBtn_CancTab = nullptr;
  QPushButton* BitBtn_IncollaColonna = nullptr;

  // The table shown, what reading its file found, and the choice made.
  TabellaPrezziQta Tabella;
  EsitoTabellaPrezzi Esito = EsitoTabellaPrezzi::Mancante;
  bool Selezionata = false;
  // The edit state, the rounding code of the prices, the cell last current.
  bool Modifica = false;
  int CodiceArrotondamento = 0;
  int UltimaColonna = 1, UltimaRiga = 1;

  // The window made ready: the table number set (its change not handled), "Seleziona" and the
  // number shown or not, the caption and the rounding's words.
  void Prepara(int numero, bool selezione, bool numeroVisibile, const QString& caption,
               const QString& arrotondamento);
  // The table number chosen.
  int NumeroScelto() const;
  // Reads table n (nothing above MaxNumeroTabellaPrezzi) and shows it.
  void CaricaNumero(int numero);
  // The table into the grid and the fields, and back.
  void MostraTabella();
  void LeggiTabella();
  void SpinEdit_NumeroChange();
  void BitBtn_SelezionaClick();

  void ImpostaModifica(bool attiva);
  void ModificaQuantitaClick(QCheckBox* casella);
  void CreaQuantitaClick();
  void CreaVuotaClick();
  void RidimensionaClick();
  void RicalcolaClick();
  void ArrotondamentoClick();
  void ImportaClick(bool crea);
  void AggiornaDimensioneImport();
  void CopiaSuClick();
  void IncollaClick();
  void SalvaClick();
  void CancTabClick();
  void AzzeraClick();
  void StampaClick();
  void DescrizioneClick();
  void IncollaColonnaClick();
  // Finishes the last current cell when the current one differs from it (ConvalidaCellaPrezzi).
  void ConvalidaCellaPrezzi();
  // The column widths and row height that fill the grid.
  void AdattaColonne();

  // Set while the window is being filled, so that the number box does not load a table.
  bool Caricamento = false;
  QString Descrizione;
  QString Codice;

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  // A table refused as damaged is written over only when the person confirms it.
  bool ConfermaSovrascrittura(int numero);
  // Finishes the cell being edited before the grid is read.
  void FinisciCellaCorrente();
  // Completes and re-formats one cell while the grid is editable.
  void ConvalidaCella(int colonna, int riga);
  QString configurazioneStampa_;
};

}  // namespace qo
