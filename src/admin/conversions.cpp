/*
 * Converts archives of the previous program version, one file at a time, under a run record that
 * carries the log path, the failure count, the cancel flag and the current group. Each entry point
 * starts a run, calls its converters and concludes by showing the log. An old file converted or
 * copied here is removed only after success, at once or, inside a group, when the group ends
 * without new failures. The statement conversion can also be booked through a marker file that the
 * next start looks for.
 */
#include "admin/conversions.h"

#include "admin/data_tools.h"
#include "admin/start_services.h"

#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "printing/text/result_viewer_window.h"
#include "receivables/statement_index.h"
#include "registry/archive/archive_context.h"

#include <QDateTime>

namespace qo {

namespace {

// The marker of a conversion of the statements of account booked for the next start.
const QString CvMarcaConversioneEC = QStringLiteral("TrasfEstCon.tmp");

const QString CvTitoloLog = QStringLiteral("Trasformazione dati Versione Precedente");

QString CvPercorsoMarca() {
  return PercorsoInCartella(DirTmp, CvMarcaConversioneEC);
}

QString CvDomandaEstrattiConto() {
  return QStringLiteral(
      "Confermi la conversione degli \"Estratti Conto\" dalla versione precedente");
}

}  // namespace

// --- The run.

void RigaLogConversione(const CorsaConversione& corsa, const QString& testo) {
  // Does nothing until the run has a log path, so it may be called on a run not yet started.
  if (!corsa.log.isEmpty()) AccodaRigaLog(testo, corsa.log, 1);
}

// The record is reset first, so no failure, cancellation or group of an earlier run carries over.
// The wait message opened here is closed by ConcludiCorsaConversione, so the two calls belong
// together.
void IniziaCorsaConversione(CorsaConversione& corsa, bool cancella) {
  corsa = CorsaConversione{};
  corsa.cancella = cancella;
  ApriMessaggioAttesa(QStringLiteral("Inizio della trasformazione dei dati"));
  const QString adesso = AdessoPc().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  corsa.log = PercorsoArchivi(QStringLiteral("LogTrasf-") + SoloStampabili(adesso) +
                              QStringLiteral(".dat"));
  CancellaFileSeEsiste(corsa.log);
  RigaLogConversione(corsa, QStringLiteral("Inizio della trasformazione dei dati della versione "
                                           "precedente del programma. Elenco degli archivi "
                                           "trasformati:"));
}

void ConcludiCorsaConversione(CorsaConversione& corsa) {
  RigaLogConversione(corsa, QString());
  RigaLogConversione(corsa, QStringLiteral("> > > > > >   Fine    Trasformazione   < < < < < < "));
  ChiudiMessaggio();
  VisualizzaTesto(QStringLiteral("Storico \"") + CvTitoloLog + QLatin1Char('"'), corsa.log, false,
                  true, false, true, true);
}

// Inside a group the file is only noted, and the group's destructor decides. Outside one it is
// deleted now; a failed deletion is logged but does not count as a failed conversion.
void CancellaVecchioConversione(const CorsaConversione& corsa, const QString& vecchio) {
  if (!corsa.cancella) return;
  if (corsa.gruppo != nullptr) {
    corsa.gruppo->append(vecchio);
    return;
  }
  if (!platform::RimuoviFile(platform::TrovaPercorso(vecchio)))
    RigaLogConversione(corsa, QStringLiteral("Impossibile cancellare ") + vecchio);
}

// Remembers the run's state at the start of the group and directs deletions to its own list.
// Keeping the previous list lets groups nest.
GruppoConversione::GruppoConversione(CorsaConversione& corsa)
    : corsa_(corsa),
      fallitePrima_(corsa.fallite),
      annullataPrima_(corsa.annullata),
      gruppoPrima_(corsa.gruppo) {
  corsa_.gruppo = &vecchi_;
}

GruppoConversione::~GruppoConversione() {
  // The outer list must be back before the loop below: CancellaVecchioConversione then hands the
  // files to the outer group or deletes them, instead of appending to the list being walked.
  corsa_.gruppo = gruppoPrima_;
  // Compares with the values at the start, so earlier failures do not count: with 2 failures
  // before and 2 now the group succeeded, with 3 its old files all stay.
  if (corsa_.fallite != fallitePrima_ || corsa_.annullata != annullataPrima_) {
    for (const QString& vecchio : vecchi_)
      RigaLogConversione(corsa_, QStringLiteral("Archivio non cancellato: ") + vecchio);
    return;
  }
  for (const QString& vecchio : vecchi_) CancellaVecchioConversione(corsa_, vecchio);
}

// True means converted and verified. False covers failures but also a missing old file, a
// cancelled run and a file the person chose to skip, so corsa.fallite has to be read to tell them
// apart.
bool ConvertiFileConversione(CorsaConversione& corsa, const QString& vecchio, const QString& nuovo,
                             int dimVecchio, int dimNuovo, const QString& messaggio,
                             const ConvertiRecord& converti) {
  if (corsa.annullata || !platform::EsisteFile(vecchio)) return false;
  if (platform::EsisteFile(nuovo)) {
    RigaLogConversione(corsa, QStringLiteral(">>> Riscrittura archivio esistente ") + nuovo);
    if (corsa.chiedi) {
      ChiudiMessaggio();
      // Answer 0 cancels the whole run, and later calls return at once; 2 skips only this file; 3
      // rewrites it and asks no more during this run; other answers rewrite it.
      const int risposta = PoniDomanda(QStringLiteral("Trasformazione Archivi"),
                                       QStringLiteral("Confermi riscrittura ") + nuovo, true, true);
      if (risposta == 0) {
        corsa.annullata = true;
        return false;
      }
      if (risposta == 2) return false;
      if (risposta == 3) corsa.chiedi = false;
    }
  }
  platform::FileDati origine;
  if (!origine.Apri(vecchio, platform::FileDati::Modo::Lettura)) return false;
  platform::FileDati destinazione;
  if (!destinazione.Apri(nuovo, platform::FileDati::Modo::Crea)) return false;
  AggiornaMessaggioTesto(messaggio);
  // Only whole records are counted; the size check after the loop uses the same number.
  const qint64 numero = origine.Dimensione() / dimVecchio;
  bool ok = true;
  QByteArray dati;
  for (qint64 n = 0; ok && n < numero; ++n) {
    // A short read stops the loop like a failed one. The converter gets the record number and
    // writes to the new file itself.
    ok = origine.Leggi(n * dimVecchio, dimVecchio, dati) && dati.size() == dimVecchio &&
         converti(dati, n, destinazione);
    // Lets the window system work once every 64 records, starting with the first, so a long
    // archive does not freeze the program.
    if (n % 64 == 0) platform::ElaboraMessaggi();
  }
  // The code is taken before the files are closed, since later file operations could replace it.
  // It stays 0 when only the closing or the check below fails.
  const int codice = ok ? 0 : platform::LeggiRisultatoIO();
  origine.Chiudi();
  // Chiudi stands first so that the new file is closed even when the loop has already failed.
  ok = destinazione.Chiudi() && ok;
  // The new file read back: as many whole records as the old one had, nothing more.
  if (ok) {
    platform::FileDati verifica;
    // The size must match exactly: 250 old records with a new length of 512 need 128000 bytes.
    ok = verifica.Apri(nuovo, platform::FileDati::Modo::Lettura) &&
         verifica.Dimensione() == numero * dimNuovo;
    verifica.Chiudi();
  }
  if (!ok) {
    const QString testo = QStringLiteral("Trasformazione non riuscita (") +
                          platform::TestoCodiceIO(codice) + QStringLiteral("): ") + nuovo +
                          QStringLiteral(" - l'archivio ") + vecchio +
                          QStringLiteral(" non è stato cancellato");
    RigaLogConversione(corsa, testo);
    MostraErrore(testo);
    // Raising the count is also what makes an enclosing group keep its old files.
    ++corsa.fallite;
    return false;
  }
  CancellaVecchioConversione(corsa, vecchio);
  return true;
}

// For archives whose format did not change: same conditions as ConvertiFileConversione, but
// without a question or a log line of its own. A failed copy counts, so an enclosing group keeps
// its old files.
bool CopiaFileConversione(CorsaConversione& corsa, const QString& vecchio, const QString& nuovo) {
  if (corsa.annullata || !platform::EsisteFile(vecchio)) return false;
  if (!CopiaFile(platform::TrovaPercorso(vecchio), nuovo)) {
    ++corsa.fallite;
    return false;
  }
  CancellaVecchioConversione(corsa, vecchio);
  return true;
}

// --- The entries.

void ConvertiDocumentiVersionePrecedente(bool cancella) {
  CorsaConversione corsa;
  IniziaCorsaConversione(corsa, cancella);
  ConvertiDocumentiVersione1Corsa(corsa);
  ConcludiCorsaConversione(corsa);
}

void ConvertiDatiVersionePrecedente(bool cancella) {
  CorsaConversione corsa;
  IniziaCorsaConversione(corsa, cancella);
  ConvertiMagazzinoCorsa(corsa);
  ConvertiDocumentiAnticiCorsa(corsa);
  RigaLogConversione(
      corsa, QStringLiteral(">>> Max string doc >>> ") + QString::number(corsa.maxTestoTestata));
  ConcludiCorsaConversione(corsa);
}

// The delete choice goes straight to ConvertiEstrattiConto, and the text each call returns becomes
// the log line for customers or suppliers.
void ConvertiEstrattiContoVersionePrecedente(bool cancella) {
  CorsaConversione corsa;
  IniziaCorsaConversione(corsa, cancella);
  RigaLogConversione(
      corsa, QStringLiteral("E/C Clienti: ") + ConvertiEstrattiConto(ArchivioClienti, cancella));
  RigaLogConversione(corsa, QStringLiteral("E/C Fornitori: ") +
                                ConvertiEstrattiConto(ArchivioFornitori, cancella));
  ConcludiCorsaConversione(corsa);
}

void ConvertiDatiVersione2() {
  if (!Conferma(QStringLiteral("Confermi la trasformazione dei dati della versione precedente del "
                               "programma per poterli utilizzare in questa versione?")))
    return;
  // Passes false, so this path does not ask for the old files to be deleted.
  ConvertiEstrattiContoVersionePrecedente(false);
}

void RiconvertiEstrattiConto() {
  if (!Conferma(CvDomandaEstrattiConto() + QLatin1Char('?'))) return;
  // The old statements are restored before the run, because the conversion reads them as its
  // source.
  RipristinaEstrattiContoVecchi(ArchivioClienti);
  RipristinaEstrattiContoVecchi(ArchivioFornitori);
  ConvertiEstrattiContoVersionePrecedente(true);
}

// The file's presence is the whole booking; its content is not used.
void PrenotaConversioneEstrattiConto() {
  CreaFileVuoto(CvPercorsoMarca());
}

void ConvertiEstrattiContoAllAvvio() {
  const QString marca = CvPercorsoMarca();
  if (!platform::EsisteFile(marca)) return;
  // Only a network client is asked first; a server or a single workstation converts without a
  // question.
  const bool client = ModoRete && !PostazioneServer;
  if (!client || Conferma(CvDomandaEstrattiConto() + QStringLiteral(" da un Client?")))
    ConvertiEstrattiContoVersionePrecedente(true);
  // The marker goes after the conversion, so a run broken off halfway is repeated at the next
  // start. It also goes when the client answers no, so the question is not asked again until a new
  // booking.
  if (!platform::RimuoviFile(platform::TrovaPercorso(marca)))
    ScriviErroreDebug(QStringLiteral("Impossibile cancellare ") + marca, 0);
}

}  // namespace qo
