#pragma once

// Zoom of a rich-text view in percent: every font size of the document (and its default
// font) is scaled from the sizes it had at 100 %, so that steps back and forth return to the
// same sizes.

class QTextEdit;

namespace qo::platform {

// Scales the text shown from da percent to a percent (both above 0).
void CambiaZoomTesto(QTextEdit& testo, int da, int a);

}  // namespace qo::platform
