#include "document_output/document_export.h"

#include "document_output/batch_output.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "platform/placeholder.h"

namespace qo {

QStringList VociFormatoEsportazione() {
  return {QStringLiteral("Tovk"),
          QStringLiteral("xml (Danea)"),
          QStringLiteral("txt"),
          QStringLiteral("csv"),
          QStringLiteral("EDI-Invoic (Fat)"),
          QStringLiteral("EDI-Desadv (DdT)"),
          QStringLiteral("EDI-Orders (Ordini)"),
          QStringLiteral("txt (Datev)")};
}

int FormatoEsportazione(const QString& voce) {
  const int i = static_cast<int>(VociFormatoEsportazione().indexOf(voce));
  return i < 0 ? 0 : i;
}

void EsportaDocumenti(const DatiUscitaDoc& d, int formato, bool silenzioso, bool istruzioniCsv) {
  QO_NON_ANCORA_COSTRUITO("EsportaDocumenti", d.Tipo, formato, silenzioso, istruzioniCsv);
}

QString CartellaEsportazioneFormato(int formato) {
  if (formato == FormatoEsportaCsv) return CartellaEsportazioneDocumenti();
  if (formato >= FormatoEsportaEdiPrimo && formato <= FormatoEsportaEdiUltimo)
    return CartellaUscitaDocumenti();
  return CartellaScambio();
}

}  // namespace qo
