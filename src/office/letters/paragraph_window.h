#pragma once

// The paragraph dialog "Paragrafo" of the letter editor: indents, alignment and spacing of
// the current paragraph.

#include "foundation/windows/modal_window.h"

#include <QTextBlockFormat>

class QDoubleSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TParagraphFormatForm : public FinestraModale {
  Q_OBJECT

 public:
  explicit TParagraphFormatForm(QWidget* genitore = nullptr);

  // Fills the controls from the paragraph's attributes and reads them back.
  void Riempi(const QTextBlockFormat& formato);
  QTextBlockFormat Leggi(QTextBlockFormat formato) const;

  QDoubleSpinBox* LeftIndent = nullptr;
  QDoubleSpinBox* RightIndent = nullptr;
  QDoubleSpinBox* FirstIndent = nullptr;
  platform::GruppoRadio* Alignment = nullptr;
  QDoubleSpinBox* SpaceBefore = nullptr;
  QDoubleSpinBox* SpaceAfter = nullptr;
  QDoubleSpinBox* LineSpacing = nullptr;
};

// The dialog on the paragraph's attributes; on "OK" they are changed and the result is true,
// "Annulla" changes nothing.
bool ApriParagrafo(QTextBlockFormat& formato);

}  // namespace qo
