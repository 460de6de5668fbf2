#pragma once

// The checks and updates of the documents of one store (type, year and series) that the
// window "Cancella Documenti" runs besides the deletion: numbering, dates and tax codes
// checked; the sales-analysis codes, the additional-data questions and the answers' texts
// rewritten.

#include <QString>

namespace qo {

// The checks that "Controlla" runs.
struct ControlliDocumenti {
  bool PartitaIva = false;  // CheckBox_Piva
  bool Numero = false;      // CheckBox_Num
  bool Data = false;        // CheckBox_Data
};
// The default checks of a type.
ControlliDocumenti ControlliPredefiniti(int tipo);

// Checks the documents primo..ultimo of the store of tipo, anno and serie; the errors go to the
// archive error log, which is shown when any was found. Returns the number of errors.
int ControllaDocumenti(int tipo, int anno, int serie, int primo, int ultimo,
                       const ControlliDocumenti& c);

// Updates the documents primo..ultimo of the store of tipo, anno and serie.
// Update choice: 0 the analysis data, 1 the type's new questions, 2 the answers' text replaced.
// Returns the number of documents changed.
int AggiornaDocumenti(int tipo, int anno, int serie, int primo, int ultimo, int scelta,
                      const QString& cerca, const QString& sostituisci);

// The job word and help page of a mode (0 cancel, 1-2 update, 3 check) and type.
QString ParolaLavoro(int modo);
QString PaginaHelpCancellaDocumenti(int modo, int tipo);
// False, after "Accesso non autorizzato", for a user restricted to his own documents: the
// jobs on every document of a store are not his.
bool AccessoOperazioniGlobali();

}  // namespace qo
