/*
 * Joins the lines of a record's notes into one plain text for a text box, left empty without
 * notes.
 */
#include "registry/notes/record_notes_box.h"

#include "registry/notes/record_notes.h"

#include <QTextEdit>

namespace qo {

void CaricaNoteRecord(int codiceInterno, RecArchivio* archivio, QTextEdit& testo) {
  testo.clear();
  const QStringList righe = LeggiNoteRecord(codiceInterno, archivio);
  if (!righe.isEmpty()) testo.setPlainText(righe.join(QLatin1Char('\n')));
}

}  // namespace qo
