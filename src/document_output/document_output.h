#pragma once

// The output of documents (print, PDF, mail, certified mail, posting) as the document editor
// opens it for one document.

#include <QString>

namespace qo {

struct Documento;
struct ElemElencoDoc;

// The PDF file the last automatic PDF action made; empty when none.
extern QString UltimoPdfCreato;
// The Filconad files the last call with action 6 wrote (0 when none or another action ran).
extern int FilconadCreati;
// UltimoPdfCreato back to its start value (a file of the company in use);
// AzzeraStatoRigheDocumentoAzienda calls it.
void AzzeraStatoUscitaDocumento();

// Opens the output window of a type and year (for one document number, or 0), optionally
// running one action at once: 2 e-mail, 3 certified mail, 4 PDF files, 5 posting, 6 Filconad;
// any other value shows the window. A list of numbers fills "solo i numeri ..."; with operation
// 8 it is the selection ("più documenti", "solo i numeri ..." checked). salvato: the document
// of that number as the caller holds it, just saved; the output of that document uses it
// instead of reading it again from the store. serie: the series of the stored document numero
// (read from the store) when salvato is not given; -1 for the current series of the type.
void ApriStampaDocumentiAnno(int tipo, int anno, int numero, int operazione, ElemElencoDoc* elenco,
                             int azione, const Documento* salvato = nullptr, int serie = -1);

}  // namespace qo
