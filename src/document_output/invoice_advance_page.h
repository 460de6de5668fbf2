#pragma once

// The page "Anticipo Fatture" of the document output window: for the one sales invoice on
// show it lists the invoice's instalments (from the header's due-date list, or computed from a
// payment-terms code), lets the person edit their dates, amounts and paid marks, and carries
// them into a chosen due-date book, as a business that assigns its invoices to a bank does.
// The window shows the page only where AnticipoFattureVisibile says so.

#include "documents/store/document.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo::platform {
class Griglia;
class GruppoRadio;
}  // namespace qo::platform

namespace qo {

// The page shows with the setting "L'anticipo Fatture" on, "un solo documento" chosen, the
// invoices (type 1), a counterpart name shown for the document and the print operation (1).
bool AnticipoFattureVisibile(bool unSoloDocumento, int tipo, bool intestatarioMostrato, int modo);

class TPaginaAnticipoFatture : public QWidget {
  Q_OBJECT

 public:
  // The grid's columns.
  static constexpr int ColRata = 0;
  static constexpr int ColGiorno = 1;
  static constexpr int ColData = 2;
  static constexpr int ColImporto = 3;
  static constexpr int ColPagato = 4;

  explicit TPaginaAnticipoFatture(QWidget* genitore = nullptr);

  // The document on show (null: none) and the counterpart name of the page "Documento".
  void ImpostaDocumento(const Documento* doc, const QString& intestatario);
  bool DocumentoPresente() const { return presente_; }
  // The books are read again at the next showing (at each opening of the window).
  void SegnaScadenzariDaRicaricare() { scadenzariDaRicaricare_ = true; }
  // Whether the books were read into the combo since the window opened, and the index chosen.
  bool ScadenzariCaricati() const { return scadenzariCaricati_; }
  int IndiceScadenzario() const;

  // On showing the page: the books (once per opening), the payment code, the labels, the
  // instalments of the header.
  void MostraAnticipoFatture();
  // The grid from the header's due-date list.
  void CaricaRateDocumento();
  // The row numbers and the weekdays of the dates.
  void NumeraRate();
  // The instalments of the code in "Codice scadenze" for the document's date and total.
  void CalcolaRate();
  // Chooses a code from the payment-terms table, then computes the instalments.
  void ScegliCodiceScadenzeAnticipo();
  // The book whose description is the combo's text (compared in upper case): its code as four
  // digits and its description. False, after the error "Scadenzario non definito", when none.
  bool RegistroScelto(QString& codice, QString& descrizione) const;
  // "Riporta Scadenze": every row with a date goes into the chosen book.
  void RiportaScadenze();
  // "Visualizza": the chosen book in the due-dates window, under the book's lock.
  void MostraScadenzeRegistro();

  QGroupBox* GroupBox1;
  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QPushButton* SpeedButton3;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  platform::GruppoRadio* RadioGroup2;
  QPushButton* Button3;
  platform::Griglia* StringGrid2;
  QPushButton* JvXPButton1;
  QPushButton* JvXPButton2;

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  // The titles, every cell of the data rows but the row number emptied, at least n data rows.
  void PreparaGriglia(int righe);
  // Enter or Tab in "Data" or "Importo": the cell re-formatted; Enter then moves.
  bool TastoGriglia(int tasto);
  void LarghezzeColonne();
  void AggiornaCalcolo();

  Documento doc_;
  bool presente_ = false;
  bool scadenzariDaRicaricare_ = true;
  bool scadenzariCaricati_ = false;
};

}  // namespace qo
