#include "document_lines/saving/document_key_opening.h"

#include "document_header/current_document.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document_records.h"

namespace qo {

void ApriDocumentoChiave(int tipo, int anno, int serie, int numero, int passo, bool modifica,
                         bool riapri, bool contabilizza) {
  // The editor works on the current document: the key becomes current for the loop, which puts
  // back what it found (this key) when it ends; the caller's own is put back here.
  ContestoDoc chiamante;
  SalvaContestoDoc(chiamante);
  TipoDocAttivo = tipo;
  AnnoDocAttivo = anno;
  // After the type, so that the series lands in that type's slot.
  ImpostaBollettario(serie);
  NumDocAttivo = numero;
  GestioneDocumento(tipo, passo, 0, modifica, riapri, true, false, false, contabilizza);
  RipristinaContestoDoc(chiamante);
}

}  // namespace qo
