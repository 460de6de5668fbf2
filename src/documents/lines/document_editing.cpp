/*
 * Defines the entry point of document editing, whose whole body hands its name and ten arguments
 * to the QO_NON_ANCORA_COSTRUITO macro; a parameter added to the signature belongs in that call
 * too.
 */
#include "documents/lines/document_editing.h"

#include "platform/placeholder.h"

namespace qo {

void ApriGestioneDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                           bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                           bool serieImpostata, bool daAppunti) {
  QO_NON_ANCORA_COSTRUITO("ApriGestioneDocumento", tipoDoc, passo, opzioneNumero, modifica, riapri,
                          numeroImpostato, apriAnagrafiche, inserimento, serieImpostata, daAppunti);
}

}  // namespace qo
