#pragma once

// The notes window of a registry record (caption "Note di : " + the record's title): the
// record's notes for editing, or read-only as a warning with the labels "A V V I S O". Its
// OK saves and closes; closing edited notes asks whether to save them. "Copia in" and
// "Incolla da" pass the lines through "App_Note.tmp" of the exchange folder, "Stampa" prints
// them, the zoom buttons scale the text and the phrase button pastes a phrase of the archive's
// phrase table. MostraNoteAnagrafica (record_notes.h) creates and shows it.

#include "foundation/windows/modal_window.h"

#include <QStringList>

class QBoxLayout;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

namespace qo {

class TFormArNote : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormArNote(QWidget* genitore = nullptr);

  QTextEdit* RichEdit1 = nullptr;
  QLabel* Label_Avviso1 = nullptr;  // "A V V I S O", warning mode only
  QLabel* Label_Avviso2 = nullptr;
  QWidget* Panel_Bottoni = nullptr;
  QBoxLayout* LayoutBottoni = nullptr;
  QPushButton* BitBtn_OK = nullptr;        // "&OK"
  QPushButton* BitBtn_Annulla = nullptr;   // "Annulla" ("Chiudi" in warning mode)
  QPushButton* Button_Copia = nullptr;     // "Copia in"
  QPushButton* Button_Incolla = nullptr;   // "Incolla da"
  QPushButton* Button_Stampa = nullptr;    // "Stampa"
  QPushButton* Button_ZoomPiu = nullptr;   // "Zoom +"
  QPushButton* Button_ZoomMeno = nullptr;  // "Zoom -"
  QPushButton* Button_Frasi = nullptr;     // the phrase table

  // The caption without the modified mark, the modified state, whether the notes are to be
  // saved, the zoom of the text in percent, and the phrase table of the archive.
  QString CaptionBase;
  bool Modificato = false;
  bool Salvate = false;
  int Zoom = 100;
  QString TabellaFrasi;

  // Read-only as a warning (labels shown, "Chiudi" centred) or for editing (the tool buttons).
  void ImpostaModo(bool avviso);
  // The lines into the text box, the window then not modified.
  void MostraRighe(const QStringList& righe);
  // The text box's lines as the notes store keeps them (RigheTestoNote).
  QStringList RigheMostrate() const;
  // The cursor into the text box, for typing at once.
  void PreparaScrittura();
  void SegnaNoteModificate(bool modificato);
  void ImpostaZoom(int percento);

  void BitBtn_OKClick();
  void Button_CopiaClick();
  void Button_IncollaClick();
  void Button_StampaClick();
  void InserisciFraseNote();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  bool avviso_ = false;
  bool caricamento_ = false;
};

}  // namespace qo
