#pragma once

// The certified-mail reader's engine: which messages come from the exchange system and of
// what kind, the text of a notice (the mail's text parts and the notice XML inside it, signed
// or not, either namespace), the fields taken from it, the match with the invoice list and
// the update of the stored invoice, the saving of received invoices and notice files, and
// the whole download run over an IMAP session. The window (pec_reader_window.h) only
// gathers the parameters and shows what the run wrote.

#include "documents/types/document_type_codes.h"
#include "platform/mail/imap_client.h"
#include "platform/mail/mime_reader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

// The lists handed to the importer of received invoices: fields closed by "|", cleared at
// the start of every run.
extern QString ListaFileFeRicevute;
extern QString ListaRifSdiFeRicevute;
extern QString ListaDateFeRicevute;
// The folder where received invoices are saved (a last-used value, document_import.h).
extern QString& CartellaFeRicevute;
// Set by the importer: the year of a document that lies outside the working year.
extern int AnnoDocAltroAnno;
// Counts the runs since the program started (names of the run logs).
extern int ContatoreLogPec;
// The exchange system's certified-mail senders: sought in the sender's address and in the
// sender's display name ("Per conto di: sdi03@pec.fatturapa.it").
extern QString DominioPecSdiIndirizzo;
extern QString DominioPecSdiNome;
void AzzeraStatoLetturaPec();

// Kind of an exchange-system message from its subject: 1 rejection, 2 failed delivery,
// 3 delivery receipt, 4 deadline, 5 received invoice, 6 outcome, 0 other.
int TipoMessaggioSdi(const QString& oggetto);
bool OggettoRelativoFE(const QString& oggetto);
bool MittenteSdi(const QString& indirizzo, const QString& nome);
// The state text a kind gives the invoice (empty for kinds without one).
QString StatoDaTipoNotifica(int tipo);

// The text between two markers on the first line holding the first one (see the header).
QString EstraiTraMarcatori(const QStringList& righe, const QString& inizio, const QString& fine);
// A file name without folder and without its last two extensions (".xml.p7m", ".xml"),
// printable characters only.
QString NomeFileNotifica(const QString& nome);

struct DatiNotificaPec {
  QString identificativo;  // digits only
  QString nomeFile;        // bare name
  QString dataConsegna;    // as written in the notice (yyyy-mm-dd...), empty when none
  QStringList motivi;      // a rejection's errors: "code - description"
};
DatiNotificaPec EstraiDatiNotifica(const QString& testo, int tipo);

// The notice XML (or a signed .p7m holding it) read safely: each element with text as one
// line "<Name>value</Name>" (namespace prefixes dropped), so the markers find the fields
// whatever prefix or namespace the notice uses. False with the reason for a damaged file.
bool RigheXmlNotifica(const QByteArray& dati, QStringList& righe, QString& errore);

// The text of a message as the field extraction reads it: the text parts of every message
// inside it, then the lines of every XML attachment (notices and metadata). Attachments that
// cannot be read are listed in problemi.
QString TestoMessaggioPec(const platform::MessaggioRicevuto& m, QStringList& problemi);

// A name taken from a mail made safe as a file name in a folder: folders and drive letters
// removed, characters that are not allowed in file names replaced, never empty, never "." or
// "..".
QString NomeFileDaPec(const QString& nome);
// A free path for nome in cartella: nome itself when free, else "nome (2).ext", "nome (3).ext"...
QString PercorsoLibero(const QString& cartella, const QString& nome);

// The invoice list copied from the summary: row 0 holds the column titles.
struct ElencoFatturePec {
  QList<QStringList> righe;
  // The type of the listed documents: the store the notices update (the issued invoices).
  int tipoDocumento = TipoDocFattura;
  int Colonna(const QString& titolo) const;  // -1 when missing
  QString Cella(int riga, const QString& titolo) const;
  void ImpostaCella(int riga, const QString& titolo, const QString& valore);
};
// The summary's list as the reader copies it: the document-number column trimmed and in
// upper case in every data row.
ElencoFatturePec CopiaElencoRiepilogo(const QList<QStringList>& riepilogo);

// What one run did.
struct StatoLetturaPec {
  QStringList log;
  QStringList righeErrore;   // the "Documento non trovato" lines, for the summary
  QStringList scarti;        // rejections with their reasons, for the person
  QStringList problemi;      // attachments that could not be read or saved
  int aggiornati = 0;        // stored invoices actually saved
  int errori = 0;
  int trovati = 0;           // received invoices saved
  bool errore = false;       // the run ended on an error
  QString messaggioErrore;   // the error, for the person
  void Log(const QString& riga) { log << riga; }
};

// Matches a notice to the list row of its invoice and, when the row may change state,
// updates the stored invoice; the row keeps its old cells when the invoice could not be
// read, opened or saved. True when a stored invoice was saved.
bool AggiornaRigaDaNotifica(ElencoFatturePec& elenco, const DatiNotificaPec& dati, int tipo,
                            StatoLetturaPec& stato);
// Writes a row's identifier, delivery date and state into the stored invoice. True when the
// invoice was read, allowed and saved.
bool AggiornaDocumentoDaNotifica(const ElencoFatturePec& elenco, int riga, int tipo,
                                 StatoLetturaPec& stato);

// Saves the attachments of the messages carried as .eml inside m (received invoices and
// notice files) into cartella; the exchange system's metadata file ("_MT_") is skipped.
// perImportazione: record each saved file in the three import lists (SdI reference from the
// subject). Names are made safe and an existing file is never replaced. The number of files
// saved.
int SalvaAllegatiEml(const platform::MessaggioRicevuto& m, const QString& cartella,
                     bool perImportazione, StatoLetturaPec& stato);

enum class ModoLetturaPec { Notifiche, FeRicevute };

struct ParametriLetturaPec {
  ModoLetturaPec modo = ModoLetturaPec::Notifiche;
  QString cartella = QStringLiteral("INBOX");
  bool ultime = false;
  int numeroUltime = 30;
  bool daNumero = false;  // "Controlla da ..." visible and ticked
  int da = 0, a = 0;
  bool dal = false;
  QDate dataDal;
  bool alVisibile = false, al = false;
  QDate dataAl;
  bool segnaLette = false;
  bool scaricaAcquisti = false;
  bool scaricaNotifiche = false;
  QString cartellaFeRicevute;  // received invoices
  QString cartellaNotifiche;   // notice files (the year folder)
};

// The 0-based index range of the messages to analyse out of totale.
void IntervalloMessaggi(const ParametriLetturaPec& p, int totale, int& primo, int& ultimo);

// The download run over an open IMAP session. elenco: the invoice list (notices mode), may
// be null in received-invoices mode. avanzamento(posizione, massimo) is called per message.
// False when the run ended on an error (stato.messaggioErrore says which); what was done
// before it stays done.
bool EseguiLetturaPec(platform::ClientImap& client, const ParametriLetturaPec& p,
                      ElencoFatturePec* elenco, StatoLetturaPec& stato,
                      const std::function<void(int, int)>& avanzamento = {});

// The closing summaries of a run appended to its log; the message for the person.
QString ChiudiLetturaPec(const ParametriLetturaPec& p, StatoLetturaPec& stato);

}  // namespace qo
