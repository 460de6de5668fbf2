#pragma once

// The document summaries as the main window opens them, and the map of a registry's
// elements.

#include <QString>

#include <functional>
#include <vector>

namespace qo {

struct ElemElencoDoc;
struct RecArchivio;

// Set by the opener of the electronic-document summary (mode 3) before it opens it: the
// action (1 signature, 2 dispatch by certified mail, 3 the others) and its sub-mode (0
// archiving, 1 export for the accountant, 2 summary with the exchange system's data, 3 zip
// archive file).
extern int AzioneFE;
extern int SottoModoFE;
// The summaries' globals back to their start values: the two above. The tests call it before
// each test; the opener sets both before each opening, so a company change leaves them alone.
// A new global of the folder gets its start value here (or in a reset called from here).
void AzzeraStatoRiepiloghi();

// Routines of the folders above the summaries (the document editor and the cancellation of
// documents), installed by the shell.
struct ServiziRiepilogo {
  // Opens a stored document in the editor (type, year, series 0-11, number); true when it
  // was saved there.
  std::function<bool(int tipo, int anno, int serie, int numero)> ApriDocumento;
  // The same, with the posting run as the editor opens it.
  std::function<bool(int tipo, int anno, int serie, int numero)> ContabilizzaDocumento;
  // Opens the editor on a new document of a type.
  std::function<void(int tipo)> NuovoDocumento;
  // Deletes the documents primo..ultimo of the store of a type, year and series; the numbers
  // deleted.
  std::function<std::vector<int>(int tipo, int anno, int serie, int primo, int ultimo)>
      CancellaDocumenti;
  // The cancellation window of an invoice or of a delivery note (CancellaFattura,
  // CancellaDdt) opened on a document, in full or postings-only mode.
  std::function<void(int tipo, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                     int serie)>
      CancellaFattura;
  std::function<void(int tipo, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                     int serie)>
      CancellaDdt;
  // The summary export window (data exchange) on the listed documents of type tipo, in list
  // order, with the summary's caption; the caller owns the list.
  std::function<void(int tipo, const ElemElencoDoc* lista, const QString& titolo)>
      ApriEsportaRiepilogo;
};
// The installed routines; a routine not installed logs itself and does nothing.
ServiziRiepilogo& ServiziRiepiloghi();

// modo 0 collections or payments, 1 summary, 2 sales or purchase register, 3 electronic
// documents, 6 posting of electronic documents, 7 the exchange system's data from certified
// mail.
void ApriRiepilogo(int tipoDocumento, int modo);
// The towns of the chosen elements on a map (daRiepilogo: the elements of a summary).
void CreaMappaAnagrafiche(RecArchivio* archivio, bool daRiepilogo);

}  // namespace qo
