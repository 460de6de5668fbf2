/*
 * Sends e-mail either by SMTP or by handing a mailto: link to the person's mail program, and logs
 * the attempts. InviaEmail asks for confirmations, cleans the recipients and picks the way by the
 * account's method. InviaMailDiretta is the SMTP path without dialogs, for callers that want the
 * outcome as a value. Both SMTP paths build the message with ComponiMessaggio and the connection
 * with ContoSmtpDellAccount. Globals keep the no-error flag, the last subject and whether the
 * person has already been asked about the outcome.
 */
#include "office/mail/mail_sending.h"

#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/mail_account_values.h"
#include "foundation/text/check_character.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "office/mail_account_defaults.h"
#include "platform/external_programs.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

namespace qo {

// Failures clear this flag and a successful send does not raise it again, so it can cover several
// sends. AzzeraStatoPosta puts it back to true.
bool InvioMailSenzaErrori = true;
int EsitoInvioEmail = 0;
// Set by ConfermaInvioMail once it has given an outcome, so that the person is not asked twice.
bool EsitoMailConfermato = false;
// Compared by InviaEmail with the next subject to catch a message sent twice.
QString UltimoOggettoInviato;

namespace {
// Zero or less leaves the account's own port in force.
int portaSmtpProva = 0;
}  // namespace

void ImpostaPortaSmtpProva(int porta) {
  portaSmtpProva = porta;
}

void AzzeraStatoPosta() {
  portaSmtpProva = 0;
  InvioMailSenzaErrori = true;
  EsitoInvioEmail = 0;
  EsitoMailConfermato = false;
  UltimoOggettoInviato.clear();
}

namespace {

int Indice(int tipo) {
  // Kinds 0, 1 and 2 give entries 1, 2 and 3. A kind outside that range falls back to entry 1, so
  // 7 gives 1 and not 3.
  return (tipo < 0 || tipo > 2) ? 1 : tipo + 1;
}

// Every error of the mail routines: shown with its suffix, and the no-error flag cleared.
void ErrorePosta(const QString& testo, const QString& suffisso = QString()) {
  InvioMailSenzaErrori = false;
  ErroreConSuffisso(testo, suffisso);
}

QString ParolaMetodo(int metodo) {
  switch (metodo) {
    case 1:
      return QStringLiteral("Shel");
    case 2:
      return QStringLiteral("MAPI");
    case 3:
      return QStringLiteral("SMTP");
    default:
      return QStringLiteral("Mail");
  }
}

// Composes the message of a kind's account; false with the reason when an attachment is
// missing or unreadable.
bool ComponiMessaggio(int tipo, const QString& a, const QString& cc, const QString& ccn,
                      const QString& oggetto, const QString& corpo, const QStringList& allegati,
                      platform::MessaggioMail& m, QString& errore) {
  const int k = Indice(tipo);
  m.mittente = {AccountNome[k].trimmed(), AccountIndirizzo[k].trimmed()};
  // The address setting may itself hold a name with the address in angle brackets. It is then
  // split, and the name found there replaces the account name; if nothing can be parsed, value(0)
  // gives an empty sender and not an invalid access.
  if (m.mittente.indirizzo.contains(u'<'))
    m.mittente = platform::DividiIndirizzi(m.mittente.indirizzo).value(0);
  m.rispondiA = m.mittente.indirizzo;
  m.a = platform::DividiIndirizzi(a);
  m.cc = platform::DividiIndirizzi(cc);
  m.ccn = platform::DividiIndirizzi(ccn);
  m.oggetto = oggetto;
  m.corpo = corpo;
  m.data = AdessoPc();
  const QMimeDatabase tipi;
  for (const QString& riga : allegati) {
    const QString percorso = riga.trimmed();
    // Blank lines in the attachment list are skipped and are not reported as missing files.
    if (percorso.isEmpty()) continue;
    QFile f(ConvertiPercorsoWindows(percorso));
    if (!f.exists()) {
      errore = QStringLiteral("Allegato non trovato: ") + percorso;
      return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
      errore = QStringLiteral("Impossibile leggere l'allegato: ") + percorso;
      return false;
    }
    platform::AllegatoMail allegato;
    // The attachment keeps the path as it was given, while the converted path serves to open the
    // file.
    allegato.nome = percorso;
    allegato.contenuto = f.readAll();
    // readAll returns what it managed to read without reporting an error, so the size is compared
    // to keep a truncated attachment from being sent.
    if (allegato.contenuto.size() != f.size()) {
      errore = QStringLiteral("Impossibile leggere l'allegato: ") + percorso;
      return false;
    }
    // The type comes from the file name alone, without looking at the content; an unknown
    // extension gives the general binary type.
    allegato.tipo = tipi.mimeTypeForFile(f.fileName(), QMimeDatabase::MatchExtension).name();
    m.allegati.append(allegato);
  }
  return true;
}

void ScriviLog(const DatiEmail& d, const QString& parola) {
  // The log is chosen by the year in the message data, or by the active year when that is not
  // positive.
  AccodaRigaLog(TestoRigaLogMail(d, parola),
                PercorsoLogMail(d.tipo, d.anno > 0 ? d.anno : AnnoAttivo), 1);
}

}  // namespace

QString NomeFileLogMail(int tipo, int anno) {
  const QString prefisso = tipo == MailPec    ? QStringLiteral("InvioPec_")
                           : tipo == MailPec2 ? QStringLiteral("InvioPec2_")
                                              : QStringLiteral("InvioMail_");
  return prefisso + QString::number(anno) + QStringLiteral(".dat");
}

QString PercorsoLogMail(int tipo, int anno) {
  return PercorsoFileDati(NomeFileLogMail(tipo, anno));
}

QString UtenteLogMail() {
  // On a network the workstation is logged, with its number, the number of workstations and the
  // host name; otherwise the name of the active user is used.
  if (ModoRete)
    return QStringLiteral("Utente %1-%2 %3")
        .arg(NumPostazione)
        .arg(NumPostazioni)
        .arg(QSysInfo::machineHostName());
  return NomeUtenteCodice(NumUtenteAttivo);
}

QString TestoRigaLogMail(const DatiEmail& d, const QString& parolaMetodo) {
  // The row is an opening bar followed by seven fields: recipient, subject, attachments, body,
  // copy, blind copy, and the method with the user. Whoever reads the log relies on this order.
  return QStringLiteral("|") + FormattaCampo(d.a) + FormattaCampo(d.oggetto) +
         FormattaCampo(TogliControlli(d.allegati.join(QStringLiteral("\r\n")))) +
         FormattaCampo(TogliControlli(d.corpo.join(QStringLiteral("\r\n")))) + FormattaCampo(d.cc) +
         FormattaCampo(d.ccn) +
         FormattaCampo(parolaMetodo + QStringLiteral(" > ") + UtenteLogMail());
}

platform::ContoSmtp ContoSmtpDellAccount(int tipo) {
  const int k = Indice(tipo);
  platform::ContoSmtp c;
  c.host = AccountHostSmtp[k].trimmed();
  // The port setting is an index and a typed number may stand beside it; PortaSmtp settles which
  // applies.
  c.porta = PortaSmtp(AccountPortaSmtp[k], AccountNumeroPortaSmtp[k]);
  switch (AccountUsaTls[k]) {
    case 1:
      c.sicurezza = platform::SicurezzaMail::TlsImplicito;
      break;
    case 3:
      // Encryption is dropped for the exact value 3 alone; an unexpected value falls to the
      // default branch and so requires STARTTLS.
      c.sicurezza = platform::SicurezzaMail::Nessuna;
      break;
    // Explicit TLS is made required: a server that does not offer STARTTLS would otherwise
    // receive the password in clear.
    default:
      c.sicurezza = platform::SicurezzaMail::StartTls;
      break;
  }
  // On 587 the library's defaults hold; SSLv2, SSLv23 and SSLv3 mean the library's default
  // too (protocols that are no longer offered); TLS versions give the lowest one allowed.
  if (c.porta != 587)
    c.versioneMinima =
        VersioneTlsAccountMail(AccountSslVersione[k], platform::VersioneTlsMinima::Predefinita);
  // The test port is put in after the comparison with 587, so the choice of TLS version still
  // follows the account's configured port and not the substitute.
  if (portaSmtpProva > 0) c.porta = portaSmtpProva;
  // The provider's own authorities when the account names them; the check stays on either way.
  CredenzialiAccountMail(k, c);
  return c;
}

QString TestoErroreMapi(int codice) {
  // The position in the table is the code itself. The null entries at 0 and 7 keep the later texts
  // in place and must not be removed.
  static const char* const testi[] = {nullptr,
                                      "Utente interrotto",
                                      "Invio Mancato",
                                      "Login Fallito",
                                      "Disco Pieno",
                                      "Memoria insufficiente",
                                      "Accesso negato",
                                      nullptr,
                                      "Troppe sessioni aperte",
                                      "Troppi file",
                                      "Troppi destinatari",
                                      "Allegato non trovato",
                                      "Errore nell'apertura dell'allegato",
                                      "Allegato errore di scrittura",
                                      "Destinatario Sconosciuto",
                                      "BAD RECIPTYPE",
                                      "Non vi sono messaggi",
                                      "Messaggio non valido",
                                      "Testo troppo grande",
                                      "Sessione non valida",
                                      "Tipo non supportato",
                                      "Destinatario ambiguo",
                                      "Messaggio in uso",
                                      "Rete interrotta",
                                      "Campi non validi",
                                      "Destinatari non validi",
                                      "MAPI non supportato"};
  // Code 2 gives "Invio Mancato", while codes with no text, such as 7 or 30, come back as their
  // number. The limit 26 is the last index of the table and must follow its length.
  if (codice > 0 && codice <= 26 && testi[codice]) return QString::fromUtf8(testi[codice]);
  return QString::number(codice);
}

QString LinkMailto(DatiEmail& d) {
  QString link = QStringLiteral("mailto:") + d.a + QStringLiteral("?subject=") + d.oggetto;
  if (!d.cc.trimmed().isEmpty()) link += QStringLiteral("&CC=") + d.cc;
  if (!d.ccn.trimmed().isEmpty()) link += QStringLiteral("&BCC=") + d.ccn;
  if (!d.corpo.isEmpty()) {
    // An ampersand would start a new field of the link, so it becomes the letter E. The change is
    // made in d itself, and the log row InviaEmail writes afterwards therefore carries it too.
    for (QString& riga : d.corpo) riga.replace(u'&', u'E');
    link += QStringLiteral("&Body=");
    static const QRegularExpression spazi(QStringLiteral(" +"));
    for (const QString& riga : d.corpo) {
      QString r = riga;
      // Runs of blanks shrink to one and double quotes become single ones, so a line such as "
      // due   parole  " enters the link as "due parole" followed by %0A, the encoded line break.
      r.replace(spazi, QStringLiteral(" "));
      r = TogliControlli(r.trimmed());
      r.replace(u'"', u'\'');
      link += r + QStringLiteral("%0A");
    }
  }
  QStringList allegati;
  // Blank entries are dropped first, so the first real path follows "&Attach=" and the %0A
  // separators fall between real paths.
  for (const QString& a : d.allegati)
    if (!a.trimmed().isEmpty()) allegati << a;
  if (!allegati.isEmpty()) {
    link += QStringLiteral("&Attach=") + allegati.first();
    for (int i = 1; i < allegati.size(); ++i) link += QStringLiteral("%0A") + allegati[i];
  }
  return link;
}

bool InviaEmailSmtp(const DatiEmail& d, platform::EsitoInvioMail* esito) {
  platform::MessaggioMail m;
  QString errore;
  platform::EsitoInvioMail e;
  // If the message cannot be composed, no connection is tried; the failure is put into the same
  // result structure so that the reporting below serves both cases.
  if (!ComponiMessaggio(d.tipo, d.a, d.cc, d.ccn, d.oggetto, d.corpo.join(u'\n'), d.allegati, m,
                        errore)) {
    e.errore = platform::ErroreMail::MessaggioNonValido;
    e.messaggio = errore;
  } else {
    ApriMessaggioAttesa(QStringLiteral("Invio Mail a: ") + d.a +
                        QStringLiteral(" -> Invio del messaggio"));
    e = platform::InviaMessaggioSmtp(ContoSmtpDellAccount(d.tipo), m);
    // Closes the waiting message before any outcome is shown, whether the send succeeded or not.
    ChiudiMessaggio();
  }
  // The caller's copy is filled before the branches below, so it is there on success and on
  // failure alike.
  if (esito) *esito = e;
  if (e.inviato) {
    MostraMessaggio(
        QString(),
        d.tipo == MailOrdinaria
            ? QStringLiteral("Messaggio inviato con successo!")
            : QStringLiteral("Messaggio inviato con successo!\r\nControllare successivamente "
                             "sulla pec la ricevuta di consegna"),
        true);
    return true;
  }
  // These four errors arise before the message itself is handed over, and they share the wording
  // about connection or authentication; the others are reported as errors of the sending.
  const bool connessione = e.errore == platform::ErroreMail::ServerNonRaggiungibile ||
                           e.errore == platform::ErroreMail::CertificatoNonValido ||
                           e.errore == platform::ErroreMail::TlsNonDisponibile ||
                           e.errore == platform::ErroreMail::AutenticazioneFallita;
  if (e.errore == platform::ErroreMail::MessaggioNonValido)
    ErrorePosta(QStringLiteral("Errore durante l'invio del messaggio: "), e.messaggio);
  else
    ErrorePosta(connessione ? QStringLiteral("Errore di connessione o autenticazione: ")
                            : QStringLiteral("Errore durante l'invio del messaggio: "),
                e.messaggio);
  return false;
}

bool InviaEmail(DatiEmail& d) {
  if (d.tipo > MailOrdinaria) {
    // Starts true, so a list with no entries counts as empty just like one made of blank lines.
    bool vuota = true;
    for (const QString& a : d.allegati) vuota = vuota && a.trimmed().isEmpty();
    if (vuota && !Conferma(QStringLiteral(
                     "Manca la FE da allegare alla pec, procedo ugualmente con l’invio")))
      return false;
  }
  // The question is asked when the repeated subject contains a digit: "Fattura 12" sent twice in a
  // row asks, "Saluti" does not. A refusal returns before anything is sent or logged.
  if (!UltimoOggettoInviato.isEmpty() && UltimoOggettoInviato == d.oggetto &&
      d.oggetto.contains(QRegularExpression(QStringLiteral("[0-9]"))) &&
      !Conferma(
          QStringLiteral("Si sta inviando lo stesso Oggetto, procedo ugualmente con l’invio")))
    return false;
  // The lists whose flag is off are emptied in the caller's data, so neither the message nor the
  // log row can contain them.
  if (!d.ccOk) d.cc.clear();
  if (!d.ccnOk) d.ccn.clear();
  d.a = PulisciTesto(d.a);
  d.cc = PulisciTesto(d.cc);
  d.ccn = PulisciTesto(d.ccn);

  const int metodo = AccountTipoInvio[Indice(d.tipo)];
  bool risultato = true;
  if (metodo == 3) {
    risultato = InviaEmailSmtp(d);
  } else {
    // The mail program through a mailto: link. Simple MAPI does not exist here: the MAIL and
    // MAPI methods hand the message to the person's mail program the same way.
    const QString link = LinkMailto(d);
    QStringList allegati;
    for (const QString& a : d.allegati)
      if (!a.trimmed().isEmpty()) allegati << a;
    // Mail programs may ignore the attachment field of a mailto: link, which is not a standard
    // one, so the first path is also left on the clipboard as text.
    if (!allegati.isEmpty() && QGuiApplication::clipboard())
      QGuiApplication::clipboard()->setText(allegati.first());
    // Success here means that the link was handed over; whether the person then sends the message
    // is not known. ConfermaInvioMail can be used to ask, but asks only while the no-error flag is
    // down.
    if (!platform::ApriConProgrammaAssociato(QUrl(link))) {
      // No MAPI code exists on this path, so the fixed code 2 supplies the text "Invio Mancato".
      ErrorePosta(QStringLiteral("Nell'invio dell'email"),
                  QStringLiteral(" [") + TestoErroreMapi(2) + u']');
      risultato = false;
    }
  }
  // Subject and log row are recorded after a failed attempt too, so trying again with the same
  // numbered subject brings up the repeat question.
  UltimoOggettoInviato = d.oggetto;
  ScriviLog(d, ParolaMetodo(metodo));
  return risultato;
}

void LeggiDirettiveTesto(QString& oggetto, QStringList& corpo, QStringList& allegati) {
  // A subject already given wins, and the body is then not searched for one.
  if (oggetto.trimmed().isEmpty() && !corpo.isEmpty()) {
    oggetto.clear();
    // The forms with a colon come before those without: "OGGETTO: Fattura 12" must match eight
    // characters and give "Fattura 12". Tried in the other order, the colon would stay in the
    // subject. The misspelt forms are accepted as well.
    static const char* const parole[] = {"OGGETTO:", "OGGETTO", "OGETTO:", "OGETTO"};
    for (QString& riga : corpo) {
      // A keyword with nothing after it leaves the subject blank, so the search goes on to the
      // next line.
      if (!oggetto.trimmed().isEmpty()) break;
      const QString maiuscola = riga.toUpper();
      for (const char* p : parole) {
        const qsizetype i = maiuscola.indexOf(QLatin1String(p));
        if (i < 0) continue;
        oggetto = riga.mid(i + qsizetype(strlen(p))).trimmed();
        // A line containing '#' is emptied once its subject is taken, while other lines stay in
        // the body as text. The entry itself remains, so the number of lines does not change.
        if (riga.contains(u'#')) riga.clear();
        break;
      }
    }
  }
  bool vuota = true;
  for (const QString& a : allegati) vuota = vuota && a.trimmed().isEmpty();
  if (vuota && !corpo.isEmpty()) {
    allegati.clear();
    for (QString& riga : corpo) {
      // One path at most is taken from the body; later lines of the same form stay as they are.
      if (!allegati.isEmpty()) break;
      const QString t = riga.trimmed();
      if (!t.toUpper().startsWith(QStringLiteral("ALLEGATO:"))) continue;
      // The 9 is the length of "ALLEGATO:", colon included.
      const QString percorso = t.mid(9).trimmed();
      // A slash or backslash is what marks the rest as a path, so "Allegato: vedi sotto" remains
      // ordinary text.
      if (percorso.contains(u'\\') || percorso.contains(u'/')) {
        allegati << percorso;
        riga.clear();
      }
    }
  }
}

void SostituisciAllegatoP7m(QStringList& allegati, int tipo, int annoDocumento) {
  // Signed copies are looked for only with the certified kinds, and only for the first attachment.
  if (tipo <= MailOrdinaria || allegati.isEmpty()) return;
  const QString primo = allegati.first().trimmed();
  if (primo.isEmpty()) return;
  const QString firmato = primo + QStringLiteral(".p7m");
  // A signed file beside the original is preferred to one outside the year folder.
  if (QFileInfo::exists(ConvertiPercorsoWindows(firmato))) {
    allegati[0] = firmato;
    return;
  }
  for (const QString& barra : {QStringLiteral("\\"), QStringLiteral("/")}) {
    QString senzaAnno = firmato;
    // Takes the year folder out together with the separator before it: dir/Anno_N/f.xml.p7m
    // becomes dir/f.xml.p7m, with N the document's year. Both separators are tried because the
    // stored path may use either.
    senzaAnno.replace(barra + QStringLiteral("Anno_") + QString::number(annoDocumento), QString());
    // An unchanged path was already checked above, so it is not looked up again. If no signed copy
    // is found, the list keeps the original file.
    if (senzaAnno != firmato && QFileInfo::exists(ConvertiPercorsoWindows(senzaAnno))) {
      allegati[0] = senzaAnno;
      return;
    }
  }
}

bool ArchiviaAllegati(const QStringList& allegati, int tipo, int metodo, int tipoDoc) {
  QStringList file;
  for (const QString& a : allegati)
    if (!a.trimmed().isEmpty()) file << ConvertiPercorsoWindows(a.trimmed());
  if (file.isEmpty()) return true;
  // Method 1 asks first; declining returns true, because nothing has failed.
  if (metodo == 1 && !Conferma(QStringLiteral("Sposto l'allegato nell'Archivio Storico?")))
    return true;
  bool ok = true;
  // The loop variable is a copy because the certified branch redirects it to another folder.
  for (QString percorso : file) {
    if (tipo > MailOrdinaria) {
      const QString cartella = CartellaFattureElettroniche() + QStringLiteral("/Allegati");
      if (!CreaCartellaSeManca(cartella)) {
        ErrorePosta(QStringLiteral("Impossibile creare la cartella "), cartella);
        return false;
      }
      QString timbro = UltimaDataOraLog;
      // A file name cannot hold the colons and slashes of the time stamp: "10:15" becomes "10 15",
      // and slashes become hyphens.
      timbro.replace(u':', u' ').replace(u'/', u'-');
      QString nome;
      // The name is built from the stamp, the register letter and the original file name, then
      // filtered so that no separator can lead into another folder.
      for (QChar c : timbro + u' ' + LetteraBollettario(BollettarioCorrente(tipoDoc)) + u' ' +
                         QFileInfo(percorso).fileName())
        if (c.isPrint() && c != u'/' && c != u'\\') nome += c;
      if (!CopiaFile(percorso, cartella + u'/' + nome)) {
        ErrorePosta(QStringLiteral("Impossibile copiare l'allegato in "), cartella);
        ok = false;
        // After a failed copy this file is not archived, but the remaining ones are still
        // processed and the final result is false.
        continue;
      }
      // From here on the file to archive is the one with the same name in the electronic invoices
      // folder, not the attachment path that was just copied.
      percorso = CartellaFattureElettroniche() + u'/' + QFileInfo(percorso).fileName();
    }
    // A file that is not there is passed over without counting as a failure. The call stands
    // before "&& ok" so that an earlier failure does not stop this file from being archived.
    if (QFileInfo::exists(percorso)) ok = ArchiviaFileImportato(tipoDoc, percorso, true) && ok;
  }
  return ok;
}

EsitoMailDiretta InviaMailDiretta(int tipo, const QString& a, const QString& oggetto,
                                  const QString& corpo, const QStringList& allegati) {
  DatiEmail d;
  d.tipo = tipo;
  d.a = PulisciTesto(a);
  d.oggetto = oggetto;
  d.corpo = corpo.split(u'\n');
  // The split lines serve the log row and lose their carriage returns; the message itself is
  // composed from the body as passed in.
  for (QString& r : d.corpo) r.remove(u'\r');
  d.allegati = allegati;
  EsitoMailDiretta r;
  // An account that does not send by SMTP is refused here, before any log row is written and
  // without touching the no-error flag. The reason goes back in the result and is not shown.
  if (AccountTipoInvio[Indice(tipo)] != 3) {
    r.errore = tipo == MailOrdinaria ? QStringLiteral(
                                           "Per l'invio diretto impostare \"Invio diretto SMTP\" "
                                           "nei dati account della mail")
                                     : QStringLiteral(
                                           "Per l'invio diretto impostare \"Invio diretto SMTP\" "
                                           "nei dati account della pec");
    return r;
  }
  platform::MessaggioMail m;
  QString errore;
  platform::EsitoInvioMail e;
  if (!ComponiMessaggio(tipo, d.a, QString(), QString(), oggetto, corpo, allegati, m, errore)) {
    r.errore = errore;
  } else {
    e = platform::InviaMessaggioSmtp(ContoSmtpDellAccount(tipo), m);
    r.inviato = e.inviato;
    r.errore = e.messaggio;
  }
  // Written whether the message was sent, refused by the server or never composed.
  ScriviLog(d, QStringLiteral("SMTP"));
  // Clears the shared flag directly, because ErrorePosta would also show a message and this path
  // reports through its result.
  if (!r.inviato) InvioMailSenzaErrori = false;
  return r;
}

bool ConfermaInvioMail(const QString& domanda) {
  bool risultato;
  // After the first call the flag alone answers. On the first call the person is asked only if an
  // error was recorded, since the flag stands first in the "or".
  if (EsitoMailConfermato)
    risultato = InvioMailSenzaErrori;
  else
    risultato = InvioMailSenzaErrori ||
                Conferma(domanda.isEmpty() ? QStringLiteral("La mail è stata inviata con successo?")
                                           : domanda);
  EsitoMailConfermato = true;
  return risultato;
}

}  // namespace qo
