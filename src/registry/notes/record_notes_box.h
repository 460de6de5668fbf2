#pragma once

// The record's notes in a window's text box.

class QTextEdit;

namespace qo {

struct RecArchivio;

// Empties the text box and puts the record's notes (LeggiNoteRecord) into it, one line each.
void CaricaNoteRecord(int codiceInterno, RecArchivio* archivio, QTextEdit& testo);

}  // namespace qo
