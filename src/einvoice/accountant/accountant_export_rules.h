#pragma once

// The export of electronic invoices for the accountant without its window: the documents
// handed by the summary, the options and which of them show, the groups, one export (copy,
// zip, mail), the marks of the invoices sent to the exchange system and the result message.
// The window TFormExpComm fills its controls from these records and reads them back; tests
// call these routines without it.

#include "documents/types/document_type_codes.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// One document of the list, as the summary hands it.
struct DocumentoDaEsportare {
  QString numero;
  QString data;
  QString nome;
  QString serie;     // series letter
  QString file;      // its file in the year folder (signed file or XML)
  QString prefisso;  // year-series-number- prefix of the copied file
};

// The parallel "|" lists read into one entry per document (a list shorter than the numbers
// gives empty texts).
std::vector<DocumentoDaEsportare> DocumentiDaEsportare(const QString& prefissi,
                                                       const QString& files, const QString& nomi,
                                                       const QString& date, const QString& numeri,
                                                       const QString& serie);
// The text of a document in the check list: number + " - " + date + " -> " + name.
QString VoceDocumentoDaEsportare(const DocumentoDaEsportare& doc);
// The source file of a document: its name in the year folder CartellaAnnoXml (a full path is
// kept as it is).
QString FileSorgenteDaEsportare(const DocumentoDaEsportare& doc);

// The options of the window.
struct OpzioniEsportazioneComm {
  bool modoSdi = false;  // archive for the exchange system (else: for the accountant)
  bool vendite = true;   // sales documents (else purchases)
  bool creaCartella = false;
  QString nomeCartella;   // new folder or ZIP name
  bool prefisso = false;  // "Si" in the prefix group
  bool zip = true;
  bool mail = true;
  bool pec = false;
  QString indirizzo;  // mail address (the exchange system's in its mode)
  bool gruppi = false;
  int gruppo = 0;    // invoices per group
  QString cartella;  // export folder
  // The type of the documents (set by the caller, not shown): the type whose store the
  // exchange-system mode marks as sent.
  int tipo = TipoDocFattura;
};

// Which options show and the texts that follow them.
struct AspettoEsportazioneComm {
  bool creaCartella = false;
  bool nomeCartella = false;
  bool prefisso = false;
  bool zip = false;
  bool mail = false;
  bool pec = false;
  bool indirizzo = false;
  bool gruppo = false;  // the number of the groups (the box always shows)
  QString titoloCartella;
  QString etichettaNome;
  QString etichettaIndirizzo;
  QString testoMail;
  QString testoAzione;
  QString suggerimentoAzione;
};
AspettoEsportazioneComm AspettoEsportazione(const OpzioniEsportazioneComm& o);
// The mail option shown and checked.
bool MailScelta(const OpzioniEsportazioneComm& o);
// The group option shown and checked with a positive size.
bool GruppiScelti(const OpzioniEsportazioneComm& o);

// The options the window starts with: the remembered ones of the side (or of the
// exchange-system mode), the default folder name of the caller, the prefix from the system
// setting; the exchange-system mode starts with no new folder, ZIP on, no prefix, groups of 10
// and the exchange system's certified-mail address.
OpzioniEsportazioneComm OpzioniInizialiEsportazione(bool modoSdi, bool vendite,
                                                    const QString& nomeCartella);
// Remembers the options among the last-used values: in the exchange-system mode the folder
// and the mail choice, else per side the folder, the address, the five boxes and the group size.
void MemorizzaOpzioniEsportazione(const OpzioniEsportazioneComm& o);

// The groups of the checked entries: each mask checks the next n entries that were checked
// (in list order); one mask, the checked entries as they are, when n is not above 0.
std::vector<std::vector<bool>> GruppiEsportazione(const std::vector<bool>& spuntati, int n);
// "_" + the group as two digits ("_01").
QString SuffissoGruppo(int gruppo);
// The name of the new folder (and of its archive): cleaned to letters, digits, blanks, "-" and
// "_", trimmed; "FE" when nothing is left, so that the folder is never the base folder itself.
QString NomeNuovaCartellaComm(const QString& nome);
// The new name + suffix with ".zip" added when it has no extension; "FE" + suffix + ".zip"
// when the name is blank.
QString NomeZipEsportazione(const QString& nuovoNome, const QString& suffisso);
// The archive of the exchange-system mode: the file's name without folder and extensions
// (".xml.p7m" and ".xml" both go) + ".zip".
QString NomeZipSdi(const QString& file);
// The base folder of the export: the folder trimmed, DirScambio when blank, a name starting
// with "." taken inside the data folder.
QString CartellaBaseEsportazione(const QString& cartella);

// What one export or the whole run did.
struct EsitoEsportazioneComm {
  int conteggio = 0;       // files really copied or packed
  bool zipCreato = false;  // an archive was written
  QString archivio;        // the last archive written
  QString testoMail;       // numbers and dates of the files, for the mail
  QStringList errori;      // what could not be written, in the program's words
};

// One export with the suffix: the checked documents copied (or packed) into the target, the
// archive made, and with the mail chosen the mail window opened on it; in the exchange-system
// mode, a mail reported sent and confirmed marks the documents (SegnaInviatiPec). Failures
// are shown and not counted.
EsitoEsportazioneComm EseguiEsportazioneComm(const std::vector<DocumentoDaEsportare>& documenti,
                                             const std::vector<bool>& spuntati,
                                             const OpzioniEsportazioneComm& o,
                                             const QString& suffisso);
// The whole run: one export, or one per group ("_01", "_02", ...); the counts add up.
EsitoEsportazioneComm EsportaDocumentiComm(const std::vector<DocumentoDaEsportare>& documenti,
                                           const std::vector<bool>& spuntati,
                                           const OpzioniEsportazioneComm& o);

// Marks the checked invoices of the type's store (invoices for 0 or less) as sent by
// certified mail (output-state bit 4, saved when it changed) and posts those not posted yet
// through the batch output. Returns the documents marked or already marked.
int SegnaInviatiPec(int tipo, const std::vector<DocumentoDaEsportare>& documenti,
                    const std::vector<bool>& spuntati);

// The message shown after an export without mail.
QString MessaggioEsportazioneComm(const OpzioniEsportazioneComm& o, int conteggio, bool zipCreato);

}  // namespace qo
