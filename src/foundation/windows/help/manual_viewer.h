#pragma once

// The manual viewer "Manuale programma" (TFormVisMan): a modal viewer and small editor of one
// rich-text file, used for the manual pages, the list of updates, information texts, error
// reports and default texts. The caller chooses which buttons it shows.

#include "foundation/windows/modal_window.h"

#include <QString>

class QPushButton;
class QTextEdit;

namespace qo {

// The information file last loaded into a window's information box (empty when none).
extern QString FileInfoCorrente;
// Puts FileInfoCorrente back to its start value (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoVisualizzaManuale();

// Opens the viewer on the file; when the person chose "Salva" (or answered yes to saving at
// closing) the text is written back to the same file as rich text.
void MostraManuale(const QString& titolo, const QString& file, bool stampa, bool modificabile,
                   bool pulsanteWord);
// The viewer on FileInfoCorrente ("Help", print, editable); nothing when none is current.
void ApriManualeCorrente();

class TFormVisMan : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormVisMan(QWidget* genitore = nullptr);

  QTextEdit* NuovoRichEdit;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* Button_Ridc;
  QPushButton* Button_Ingr;
  QPushButton* Button_sav;
  QPushButton* Button_Tab;

  QString NomeFile;
  QString CaptionBase;
  bool Modificato = false;
  bool SalvaAllaChiusura = false;
  bool ApriConWord = false;
  int Zoom = 100;

  void CaricaTestoManuale();
  void ImpostaModificatoManuale(bool modificato);
  bool ConfermaUscitaManuale();

  void BitBtn2Click();
  void BitBtn3Click();
  void Button_savClick();
  void Button_TabClick();
  void ImpostaZoom(int percento);

 protected:
  void closeEvent(QCloseEvent* evento) override;
};

}  // namespace qo
