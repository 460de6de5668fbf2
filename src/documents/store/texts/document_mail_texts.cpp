/*
 * Builds, reads and writes the subject, addresses and body of a document's mail as a text file
 * with a fixed layout. LeggiDatiEmail and SalvaDatiEmail work on the shared values: the first
 * reads through LeggiFileDatiEmail and publishes the addresses in the globals, the second packs
 * its arguments and writes through ScriviFileDatiEmail. A file that cannot be read falls back to
 * TestoEmailPredefinito, and letto tells the two cases apart. Reader and writer must agree on the
 * seven heading lines and the marker, so a layout change touches both.
 */
#include "documents/store/texts/document_mail_texts.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

#include <QStringList>

namespace qo {

QString EmailCc;
QString EmailCcn;
QString EmailA;
QString EmailScelteRapide;

void AzzeraStatoTestiEmail() {
  EmailCc.clear();
  EmailCcn.clear();
  EmailA.clear();
  EmailScelteRapide.clear();
}

namespace {

constexpr int RigheVuoteDopoIntestazione = 60;
constexpr int RigheMassimeFinoAlMarcatore = 1001;

const QString CRLF = QStringLiteral("\r\n");

QString NomeSingolareTipo(int tipo) {
  switch (tipo) {
    case 1:
    case 5:
      return NomeFattura(tipo == 1);
    case 2:
    case 6:
      return NomeDdtSingolare(tipo == 2);
    case 3:
    case 7:
      return NomeOrdine(tipo == 3);
    case 4:
      return NomePreventivo();
    default:
      return QStringLiteral("Fattura");
  }
}

}  // namespace

TestoEmailDoc TestoEmailPredefinito(int tipo) {
  TestoEmailDoc t;
  t.oggetto = QStringLiteral("Invio ") + NomeSingolareTipo(tipo) + QStringLiteral(" in Pdf");
  QString frase;
  if (tipo == TipoDocPreventivo)
    frase = QStringLiteral("Con la presente Le invio in allegato il ") + NomePreventivo() +
            QStringLiteral(" da Lei richiesto.");
  else if (tipo == 5 || tipo == 6)
    frase = QStringLiteral(
        "Con la presente Le invio in allegato il riepilogo del documento relativo al nostro "
        "ultimo acquisto.");
  else if (tipo == 7)
    frase = QStringLiteral("Con la presente Le invio in allegato il nostro ordine di acquisto.");
  else
    frase = QStringLiteral(
        "Con la presente Le invio in allegato il documento relativo al Suo ultimo acquisto.");
  QString corpo = QStringLiteral("Gentile Cliente,") + CRLF + frase + CRLF + CRLF +
                  QStringLiteral("Cordiali saluti.") + CRLF;
  // An empty signature still adds its line break, so the underscores follow after the same number
  // of lines.
  for (const QString* firma : {&Firma1, &Firma2, &Firma3}) corpo += *firma + CRLF;
  corpo += CRLF + QString(26, QLatin1Char('_')) + CRLF;
  for (const QString& riga : RigheIntestazioneDitta) corpo += riga + CRLF;
  t.corpo = corpo;
  return t;
}

TestoEmailDoc LeggiFileDatiEmail(const QString& nomeFile, int tipo) {
  if (nomeFile.isEmpty()) return {};
  QStringList righe;
  const bool aperto = platform::LeggiRigheTesto(nomeFile, righe);
  // The I/O check stands first in the condition, so it runs even when the file did not open.
  if (!ControllaIOLettura(QStringLiteral("LeggiDatiEmail >>> ") + nomeFile) || !aperto)
    return TestoEmailPredefinito(tipo);
  TestoEmailDoc t;
  t.letto = true;
  // Past the end value() gives an empty string, so a file with fewer than seven lines leaves the
  // remaining texts empty and the flags false.
  t.oggetto = righe.value(0);
  t.ccOk = righe.value(1) == QLatin1String("1");
  t.cc = righe.value(2);
  t.ccnOk = righe.value(3) == QLatin1String("1");
  t.ccn = righe.value(4);
  t.a = righe.value(5);
  t.scelteRapide = righe.value(6);
  // Lines after the seventh up to and including the marker, at most 1001 read: a file
  // without a marker gives as body whatever follows them.
  const QLatin1String marcatore(MarcatoreDatiEmail);
  qsizetype i = 7;
  for (int lette = 0; i < righe.size() && lette < RigheMassimeFinoAlMarcatore; ++lette)
    if (righe.at(i++) == marcatore) break;
  QStringList corpo;
  for (; i < righe.size() && righe.at(i) != marcatore; ++i) corpo << righe.at(i);
  t.corpo = corpo.join(CRLF);
  return t;
}

bool ScriviFileDatiEmail(const QString& nomeFile, const TestoEmailDoc& t) {
  if (nomeFile.isEmpty()) return false;
  QStringList righe;
  righe << PulisciControlli(t.oggetto) << RigaFlag(t.ccOk) << PulisciControlli(t.cc)
        << RigaFlag(t.ccnOk) << PulisciControlli(t.ccn) << PulisciControlli(t.a)
        << PulisciControlli(t.scelteRapide);
  for (int i = 0; i < RigheVuoteDopoIntestazione; ++i) righe << QString();
  righe << QLatin1String(MarcatoreDatiEmail);
  QString corpo = t.corpo;
  // The split below works on "\n" alone, and one final line break is dropped: "A\r\nB\r\n" is
  // stored as the lines A and B and reads back as "A\r\nB".
  corpo.replace(CRLF, QStringLiteral("\n"));
  if (corpo.endsWith(QLatin1Char('\n'))) corpo.chop(1);
  // Splitting an empty text would give one empty line; skipping it leaves the two markers
  // adjacent, which reads back as an empty body.
  if (!corpo.isEmpty())
    for (const QString& riga : corpo.split(QLatin1Char('\n'))) righe << TogliControlli(riga);
  righe << QLatin1String(MarcatoreDatiEmail);
  const bool scritto = platform::SalvaRigheTesto(nomeFile, righe);
  return ControllaIOScrittura(QStringLiteral("SalvaDatiEmail")) && scritto;
}

bool LeggiDatiEmail(int tipoDoc, const QString& nomeFile, QString& oggetto, QString& corpo) {
  const TestoEmailDoc t = LeggiFileDatiEmail(nomeFile, tipoDoc);
  oggetto = t.oggetto;
  corpo = t.corpo;
  // Cc and Ccn are overwritten even when nothing was read, which empties them; EmailA and
  // EmailScelteRapide keep their previous content in that case.
  EmailCcOk = t.ccOk;
  EmailCc = t.cc;
  EmailCcnOk = t.ccnOk;
  EmailCcn = t.ccn;
  if (t.letto) {
    EmailA = t.a;
    EmailScelteRapide = t.scelteRapide;
  }
  // The defaults of a file that did not open count as not read.
  return t.letto && !oggetto.isEmpty();
}

bool SalvaDatiEmail(const QString& nomeFile, const QString& oggetto, const QString& cc,
                    const QString& corpo, bool ccnOk, bool ccOk, const QString& a,
                    const QString& ccn) {
  // No file name means nothing to save and counts as success here, while ScriviFileDatiEmail
  // answers false to it.
  if (nomeFile.isEmpty()) return true;
  TestoEmailDoc t;
  t.oggetto = oggetto;
  t.ccOk = ccOk;
  t.cc = cc;
  t.ccnOk = ccnOk;
  t.ccn = ccn;
  t.a = a;
  // The quick choices are no argument: they are whatever the global holds, normally from the last
  // successful LeggiDatiEmail.
  t.scelteRapide = EmailScelteRapide;
  t.corpo = corpo;
  return ScriviFileDatiEmail(nomeFile, t);
}

}  // namespace qo
