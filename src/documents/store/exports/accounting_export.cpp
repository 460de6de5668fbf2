#include "documents/store/exports/accounting_export.h"

#include "documents/store/document.h"
#include "documents/store/document_numbering.h"
#include "documents/store/exports/datev_lines.h"
#include "documents/store/exports/export_codes.h"
#include "documents/store/exports/traf2000_record.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/text/field_lists.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

namespace qo {

namespace {

// The lines in the system code page, each closed by CR LF.
QByteArray AccByteRighe(const QStringList& righe) {
  QByteArray dati;
  for (const QString& r : righe) dati += platform::AWindows1252(r) + QByteArrayLiteral("\r\n");
  return dati;
}

// Writes the bytes as the whole file, or after what the file holds when accoda is set (a
// missing file is then started). The file is replaced in one step: a failure leaves it as it
// was, and is told to the user with the file's name.
bool AccScriviFile(const QString& percorso, const QByteArray& nuovi, bool accoda) {
  QByteArray dati;
  QString motivo;
  bool letto = true;
  if (accoda && platform::EsisteFile(percorso)) letto = platform::LeggiFileIntero(percorso, dati);
  if (letto) {
    dati += nuovi;
    if (platform::SalvaFileIntero(percorso, dati, &motivo)) return true;
  } else {
    motivo = QStringLiteral("il file non si può leggere per accodare");
  }
  MostraErrore(QStringLiteral("Errore nella scrittura del file:") + QLatin1Char('\n') + percorso +
               (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo));
  return false;
}

}  // namespace

QString ListaScadenzeDoc(const QString& scadenze) {
  QString lista = scadenze;
  const int numero = CampoIntero(lista);
  QString testo;
  for (int i = 0; i < numero && !lista.isEmpty(); ++i) {
    const QString data = CampoSuccessivo(lista).trimmed();
    const QString importo = CampoSuccessivo(lista).remove(QLatin1Char(' '));
    testo += data + QLatin1Char('|') + importo + QLatin1Char('|');
  }
  testo.chop(testo.isEmpty() ? 0 : 1);
  return testo;
}

bool EsportaDocumentoTraf2000(Documento& doc, const RecArchivio* anagrafica, const QString& file,
                              bool accoda) {
  QStringList record;
  QString errore;
  if (!RecordTraf2000(doc, anagrafica, record, errore)) {
    MostraErrore(QStringLiteral("Documento ") + NumeroDocStampa(doc.Testata.REC) +
                 QStringLiteral(" non esportato in ") + file + QStringLiteral(": ") + errore);
    return false;
  }
  if (!AccScriviFile(file, AccByteRighe(record), accoda)) return false;
  AccodaNumeroElenco(doc, false);
  return true;
}

bool EsportaDocumentoContabile(const Documento& doc, const RecArchivio* anagrafica,
                               const QString& fileDocumenti, const QString& fileAnagrafiche,
                               bool accoda, int progressivo) {
  // The parties' lines come from the document's header: the registry is not read.
  (void)anagrafica;
  if (!AccScriviFile(fileDocumenti, AccByteRighe(RigheDocumentoDatev(doc, progressivo)), accoda))
    return false;
  AccodaNumeroElenco(doc, false);

  const QString chiave = ChiaveAnagraficaDatev(doc.Testata.REC);
  const QString marcata = QLatin1Char('|') + chiave + QLatin1Char('|');
  const bool nuova = !chiave.isEmpty() && !ElencoAnagraficheEsportate.contains(marcata);
  QStringList righe;
  if (nuova) righe << RigaAnagraficaDatev(doc);
  // Appending nothing leaves the file as it is; a new batch starts the file even then.
  if (!nuova && accoda) return true;
  if (!AccScriviFile(fileAnagrafiche, AccByteRighe(righe), accoda)) return false;
  if (nuova) ElencoAnagraficheEsportate += chiave + QLatin1Char('|');
  return true;
}

}  // namespace qo
