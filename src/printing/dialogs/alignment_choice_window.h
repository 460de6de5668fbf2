#pragma once

// TFormScAllineam: the alignment of a field, with the word spacing (print modules) or with
// the printing of the field's name (layouts, labels, export fields).

#include "foundation/windows/modal_window.h"

class QCheckBox;
class QPushButton;
class QWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}
struct StatoAllineamento;

class TFormScAllineam : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormScAllineam(QWidget* genitore = nullptr);

  // Lays the window out for its form and shows the state.
  void Riempi(const StatoAllineamento& stato, bool formaSpaziatura, bool nomeCampoConsentito);
  StatoAllineamento Stato() const;

  platform::GruppoRadio* RadioGroup1;  // " Spaziare parola "
  platform::GruppoRadio* RadioGroup2;  // " Allinemanto "
  QCheckBox* CheckBox1;                // "Stampare ache il nome del campo"
  QWidget* Panel1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

}  // namespace qo
