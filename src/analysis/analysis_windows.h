#pragma once

// The analysis windows the main window opens: the stock journal, the issued documents, a
// registry's fields, the multi-year variations, the comparisons of years and the monthly
// warehouse summary. A document type argument is the type shown first (1 sales invoices).

namespace qo {

struct RecArchivio;

void ApriAnalisiMagazzino();
void ApriAnalisiDocumenti(int tipoDocumento);
void AnalisiDatiArchivio(RecArchivio* archivio);
void ApriAnalisiVariazioneMagazzino();
void ApriAnalisiVariazioneDocumenti(int tipoDocumento);
void ApriConfronto2Anni(int tipoDocumento);
void ApriConfrontoNAnni(int tipoDocumento);
void ApriRiepilogoMensileMagazzino();

}  // namespace qo
