/*
 * Names and creates the export file of the one document picked in an output selection. The name is
 * built from the selection plus the number the document shows, and the creation runs in a fixed
 * order: read, access check, preview, file, PDF copy. The run without a window uses the same path
 * with the preview switched off, after checking the supplier code itself.
 */
#include "document_output/filconad_output.h"

#include "document_output/batch_output.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

// Year 2024, invoice "12" and series 0 give "2024 Fatt", a blank, then "12" padded to four
// characters. A longer number is not cut.
QString ParteNomeFilconad(const DatiUscitaDoc& d, const QString& numeroMostrato) {
  const bool ddt = d.Tipo == TipoDocDdt || d.Tipo == TipoDocDdtAcquisto;
  QString parte = QString::number(d.Anno) +
                  (ddt ? QStringLiteral(" DdT ") : QStringLiteral(" Fatt ")) +
                  numeroMostrato.rightJustified(4, QLatin1Char(' '));
  if (d.Bollettario > 0)
    parte =
        UnisciConSeparatore(parte, QStringLiteral("-"), QString(LetteraBollettario(d.Bollettario)));
  return parte;
}

QString ParteNomeFilconad(const DatiUscitaDoc& d) {
  QString numero;
  if (d.Numero > 0) {
    // A plain reading: naming the file is no output of the document.
    const std::optional<Documento> doc = LeggiDocumento(d.Tipo, d.Anno, d.Bollettario, d.Numero);
    // A record whose STATO1 is not 'N' is treated like one that cannot be read, and the typed
    // number names the file.
    if (doc && doc->Chiave.STATO1 == 'N') numero = NumeroDocStampa(doc->Testata.REC).trimmed();
  }
  if (numero.isEmpty()) numero = QString::number(d.Numero);
  return ParteNomeFilconad(d, numero);
}

QString FileFilconadDocumento(const DatiUscitaDoc& d) {
  return NomeFileFilconad(ParteNomeFilconad(d));
}

bool CodiceFornitoreFilconadMancante() {
  return !PiuCodiciFornitoreOk && CodiceFornitoreGdo.trimmed().isEmpty();
}

EsitoFilconad CreaFilconadDocumento(const DatiUscitaDoc& d, bool senzaAnteprima,
                                    const std::function<void(const DatiUscitaDoc&)>& anteprima) {
  const std::optional<Documento> doc = LeggiDocumentoUscita(d, d.Numero);
  // A refused access ends here, before any preview, file or PDF.
  if (!doc || !AccessoDocumento(doc->Testata.REC)) return EsitoFilconad::NonScritto;
  // The print the file goes with shows every row: equal articles are not grouped.
  DatiUscitaDoc senzaRaggruppare = d;
  senzaRaggruppare.Raggruppa = false;
  senzaRaggruppare.UnSoloDocumento = true;
  if (!senzaAnteprima) {
    if (anteprima)
      anteprima(senzaRaggruppare);
    else
      AnteprimaDocumentoUscita(senzaRaggruppare);
  }
  // senzaAnteprima also silences the export's question and final message.
  const EsitoFilconad esito = EsportaDocumentoFilconad(*doc, ParteNomeFilconad(d), senzaAnteprima);
  // The copy does not depend on esito: it is made even when the export was declined.
  if (d.CreaAnchePdf) CreaPdfConStampa(senzaRaggruppare);
  return esito;
}

int CreaFilconadDocumenti(const DatiUscitaDoc& d) {
  // No supplier code: no file would name its supplier.
  if (CodiceFornitoreFilconadMancante()) {
    Avvisa(
        QStringLiteral("Inserire prima il Codice Fornitore dato dalla GDO e salvare i "
                       "parametri"));
    return 0;
  }
  DatiUscitaDoc uno = d;
  // Works on a copy, as the caller's selection is const. A declined export counts as 0, like a
  // failed one.
  uno.UnSoloDocumento = true;
  return CreaFilconadDocumento(uno, true) == EsitoFilconad::Scritto ? 1 : 0;
}

}  // namespace qo
