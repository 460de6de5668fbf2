#pragma once

// "Scelta del Cliente destinatario del documento" (TFormScCodInt): the party of a new document
// typed as its code, with whether the party's previous document is to be repeated.

#include "foundation/windows/modal_window.h"

class QLineEdit;
class QPushButton;

namespace qo {

struct RecArchivio;

namespace platform {
class GruppoRadio;
}

class TFormScCodInt : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormScCodInt(QWidget* genitore = nullptr);

  QLineEdit* Edit1;
  platform::GruppoRadio* RadioGroup1;  // "Duplica il precedente doc.": "No", "Si"
  QPushButton* BitBtn1;                // OK
  QPushButton* BitBtn2;                // Annulla
  bool Confermato = false;
};

// With no registry false without a window. Otherwise the window: on confirmation the code
// typed positions the registry's current element on the element whose field 8 ("CODICE")
// holds it (a code of 0 or less, or a text that is not a number, clears it; a code that no
// element holds is told) and ripeti takes the "Duplica il precedente doc." answer. True when the
// registry has a current element.
bool ScegliDestinatarioCodice(RecArchivio* archivio, bool& ripeti);

}  // namespace qo
