#pragma once

// "Storico dettaglio documento" (TFormDttSto): the rows of every saved version of the current
// document, searched, printed and brought back into the rows grid.

#include "document_lines/editor/row_history.h"
#include "foundation/windows/modal_window.h"

class QLineEdit;
class QPushButton;
namespace qo::platform {
class Griglia;
}

namespace qo {

struct Documento;

// Shows the history of doc and, when the person chose "Sostituisci" or
// "Aggiungi", writes the rows shown into the rows grid; true when rows were brought back (the
// caller marks the rows changed and shows them again).
bool MostraStoricoDettaglio(platform::Griglia& griglia, const Documento& doc, bool mostraCosti);

class TFormDttSto : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormDttSto(QWidget* genitore = nullptr);

  platform::Griglia* StringGrid1;
  QLineEdit* Edit_Sessione;
  QLineEdit* Edit_Tutto;
  QPushButton* SpeedButton_Cerca;
  QPushButton* SpeedButton_Tutti;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Sostituisci;
  QPushButton* BitBtn_Aggiungi;
  QPushButton* BitBtn_Chiudi;

  // 0 closed, 1 replace, 2 add.
  int Risultato = 0;
  // Every row read, and the rows shown.
  RigheStorico Tutte;
  RigheStorico Mostrate;

  void Carica(const Documento& doc, bool mostraCosti);
  void Mostra(const RigheStorico& righe);
  void Cerca();

 private:
  QString configurazioneStampa_;
};

}  // namespace qo
