#pragma once

// The production window ("Produzione"): the finished articles to produce, read from the
// production work file "NfDisLav.tmp" that the caller writes, their work bill and the launch.

#include <QString>

namespace qo {

struct RecArchivio;

// Set by a successful launch; the rows editor reads it after the call.
extern bool ProduzioneTerminata;

// The window on the articles archive: carica reads the work file, lanciaSubito launches the
// production without showing the window; marcatore goes to the stock update (1 from the rows
// editor), datiDocumento is the "|" list of the document's data for the reference texts and
// descrizione the movements' description (the saved one, else "Produzione", when empty).
void ApriProduzione(RecArchivio* archivio, bool carica, bool lanciaSubito, int marcatore,
                    const QString& datiDocumento, const QString& descrizione);

void AzzeraStatoProduzione();

}  // namespace qo
