#pragma once

// The long-lived windows of printing: the print-layout designer (editor/layout_editor_window.h)
// and the text print preview (text_preview_window.h). Each
// is created once at start and kept until the end.

#include "printing/editor/layout_editor_window.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace qo {

namespace platform {
class Griglia;
}

extern TFormModPdP* FormModPdP;

// Printing's globals back to their start values: the two windows are freed and their globals are
// null again. The tests call it before each test. The subsystem's globals are all in this file so
// far: a new one gets its start value here, and a file of the folder that gets globals of its own
// gets a reset called from here.
void AzzeraStatoStampa();

}  // namespace qo
