#pragma once

// The import driver: one file read into a new document of the store. For an electronic
// invoice (plain XML or signed) the file is decoded, its element tree built safely, read by
// the FatturaPA reader, completed from the counterpart's registry record, its totals checked
// against the file, checked for duplicates and for the year, numbered and saved; only after a
// successful save is the e-invoice archived (the year-folder copies and the acquisition or
// phase record), so that a refused import leaves nothing behind.

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/import/received_xml.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace qo {

// The lists handed by the certified-mail reader to the importer (one entry per received
// file, "|" after each): file names in CartellaFeRicevute, exchange-system identifiers and
// mail dates.
extern QString ListaFileFeRicevute;
extern QString ListaRifSdiFeRicevute;
extern QString ListaDateFeRicevute;
// The received-invoice folder (the purchase import folder): a last-used value, kept on the
// line of the document import folder, so it is loaded and saved with the others.
extern QString& CartellaFeRicevute;
// The year of a document of another year met while duplicates were excluded silently (0 for
// none); the certified-mail reader clears it before an automatic run and reports it after.
extern int AnnoDocAltroAnno;
// The off-line import's hand-over to the off-line mode (2) of the import window: the series
// index (0..11) and the year of the files named in ListaFileFeRicevute, and the options chosen
// in the off-line window: what to show after the import (0 the document, 1 a message, 2
// nothing), new counterparts inserted automatically, what to do with the file (0 "Default",
// which the import takes as delete, 1 delete, 2 ask, 3 move to the history folder) and duplicates
// (0 ask, 1 import always, 2 leave out).
extern int SerieImport;
extern int AnnoImport;
// The four options are the document import's own kept values (saved with the other
// last-used values), so that what the person chose in the off-line window stays chosen.
extern int& OpzioneVisualizzaImport;
extern bool& NuoviClientiImportOk;
extern int& OpzioneFileImport;
extern int& OpzioneDuplicatiImport;
void AzzeraStatoImportazioneDoc();

// What the import asks of the document editor above it; the shell installs it at start.
struct ServiziImportazioneDoc {
  // The document just imported opened in the line editor, posted there when asked.
  std::function<void(int tipo, int anno, int serie, int numero, bool contabilizza)> ApriDocumento;
};
ServiziImportazioneDoc& ServiziImportazione();

// The choices of the import window, as its parameter file keeps them.
struct ParametriImportazioneDoc {
  int RadioGroup1 = 0;          // series
  int RadioGroup2_DataDoc = 0;  // 0 date and number as read, 1 the picker's date
  int RadioGroup3 = 3;          // after import: 0 nothing, 1 delete, 2 ask, 3 history folder
  int RadioGroup4 = 2;          // duplicates: 0 ask, 1 import always, 2 leave out
  int RadioGroup5 = 0;          // then show: 0 the document, 1 a message, 2 nothing
  int RadioGroup_DaDoc = 0;     // type of the program's own export lists
  int RadioGroup_EDI = 3;       // source: 0 own lists, 1 CSV, 2 EDI, 3 e-invoice
  QString Edit1 = QStringLiteral("0,99");  // "Max Abbuono"
  QString Edit2;                // import folder (blank: the source's default)
  bool CheckBox1 = true;        // articles decoded by description too
  bool CheckBox3 = true;        // several documents in succession
  bool CheckBox5 = true;        // delivery-note references in the rows
  bool CheckBox6 = true;        // duplicated supplier article codes checked
  bool CheckBox7 = false;       // new counterparts inserted automatically
  int RadioGroup_PV = 0;        // store read from the lines
  bool CheckBox_GestFdiff = true;  // deferred invoices
  bool CheckBox_SpXml = false;  // move the archived copy into the history folder
  bool CheckBox_CpXml = true;   // copy the archived copy into the history folder
  bool CheckBox_Arch = true;    // "Archivia la Fattura Elettronica importata"
  bool CheckBox_DscrLung = true;   // long descriptions split
  bool CheckBox_Bloc = true;    // totals locked on the imported document
  bool CheckBox2 = true;        // empty read data filled from the registry
  bool CheckBox_Contab = false; // post after import
  bool CheckBox_EAN = true;     // bar code (EAN) first

  bool operator==(const ParametriImportazioneDoc&) const = default;
};

// "ImpDoc_" + the type's two-letter code + ".Dat" among the settings files of the company
// (the current user's folder when settings are kept per user).
QString PercorsoParametriImportazione(int tipo);
// Reads the file into p (missing lines keep their values); false when the file is missing.
// Copy and move to the history folder exclude each other: move is dropped when both are set.
bool LeggiParametriImportazione(const QString& percorso, ParametriImportazioneDoc& p);
bool SalvaParametriImportazione(const QString& percorso, const ParametriImportazioneDoc& p);
// The defaults of the "Default" button.
ParametriImportazioneDoc ParametriImportazionePredefiniti();

// "Max Abbuono" as a number: 0 (or unreadable) reads as 0.99.
double MassimoAbbuono(const QString& testo);

// A received e-invoice file decoded: the XML bytes, whether it was signed, and on failure
// the reason in the program's words.
struct FileFEDecodificato {
  QByteArray xml;
  bool firmato = false;
  QString errore;
};
// Plain XML passes as it is; a signed file (DER, PEM, S/MIME or Base64 of DER) gives its
// content once every signature verifies. A broken signature, an unreadable or oversized file
// gives the reason.
FileFEDecodificato DecodificaFatturaFirmata(const QString& percorso);

// The structure a FatturaPA file must have before it is read: the root element and its
// version (FPA12, FPR12 or FSM10) and the mandatory blocks. Empty when sound, else why not.
QString ControllaStrutturaFatturaPA(const AlberoXmlRicevuto& albero);

// Where the import of one file ended.
enum class EsitoImportazioneDoc {
  Importato,
  Duplicato,     // a document of the same file or a similar one is there
  AltroAnno,     // of another year, left out
  Rifiutato,     // unreadable, invalid, refused by the person, or a failed save
};
struct RisultatoImportazioneDoc {
  EsitoImportazioneDoc esito = EsitoImportazioneDoc::Rifiutato;
  int numero = 0;   // number of the saved document
  QString motivo;   // why it was not imported
};

// What one run of the import works with besides the window's choices.
struct ContestoImportazioneDoc {
  int tipo = 5;
  int anno = 0;            // year imported into
  int serie = 0;
  QDate dataAggiornata;    // the picker's date for "aggiornare con la data"
  bool dataAggiornataVisibile = true;
  QString rifSdi;          // exchange-system identifier (mode 1)
  QString dataMail;        // date of the mail (mode 1)
  AlberoXmlRicevuto* albero = nullptr;  // receives the tree of the file (tab "XML")
};

// Imports one e-invoice file into the store. Messages and questions go to the person as the
// import goes; the result says how it ended.
RisultatoImportazioneDoc ImportaFatturaElettronica(const QString& file,
                                                   const ParametriImportazioneDoc& p,
                                                   const ContestoImportazioneDoc& c);

// Imports one of the program's own export lists (a document written by another installation,
// an off-line station's among them) into the store. A list that cannot be read or is damaged
// stores nothing (the reader tells the person why).
RisultatoImportazioneDoc ImportaListaDocumento(const QString& file,
                                               const ParametriImportazioneDoc& p,
                                               const ContestoImportazioneDoc& c);

// Imports one EDI INVOIC file (the retail chains' EURITMO invoice) into the store: read, then
// completed, checked and saved as the other sources are. A file that cannot be read or is
// damaged stores nothing (the reader tells the person why).
RisultatoImportazioneDoc ImportaFileEdi(const QString& file, const ParametriImportazioneDoc& p,
                                        const ContestoImportazioneDoc& c);

// Imports a text or csv file by the csv parameter file of the type and series imported into:
// a file holding several documents is split into one file per document, each imported and
// its file deleted; what happens to the file read afterwards applies to the whole file once
// every document of it was imported. Returns how many documents were imported.
int ImportaFileCsv(const QString& file, const ParametriImportazioneDoc& p,
                   const ContestoImportazioneDoc& c);

// The kinds of file a document is read from (the window's source choice).
enum class FonteImportazioneDoc { ListaDocumenti = 0, Csv = 1, Edi = 2, FatturaElettronica = 3 };

// What a reader leaves besides the document itself, for the steps that follow the read.
struct LetturaImportazioneDoc {
  FonteImportazioneDoc fonte = FonteImportazioneDoc::ListaDocumenti;
  QString file;                    // the file read
  bool nuovaControparte = false;   // the counterpart is not in the registry
  bool haTotaleImportato = false;  // the file states the document's total
  double totaleImportato = 0;
  // A duplicate found by the file name was accepted by the person: not asked again.
  bool duplicatoAccettato = false;
  // Preset values added for a new counterpart's record after those of the header.
  std::function<void()> preimpostaControparte;
  // Run once the document is saved (archiving of the file read).
  std::function<void(const Documento&)> dopoSalvataggio;
};

// The duplicate check by the file's name: a stored document whose e-invoice file name holds
// the bare name of this file. Nothing when there is none or the person goes on with it
// (accettato set); else the result that ends the import of the file.
std::optional<RisultatoImportazioneDoc> ControllaFileGiaImportato(const QString& file,
                                                                  const ParametriImportazioneDoc& p,
                                                                  const ContestoImportazioneDoc& c,
                                                                  bool& accettato);

// The steps after the read, the same for every kind of file: document name and number, the
// year and similar-document checks, a new counterpart inserted (asked unless automatic), the
// counterpart's registry data, totals and their check, the number and date chosen, the lock,
// the save, the log and the last number, then the view and what happens to the file. doc
// holds what the reader read, of the type, year and series imported into.
RisultatoImportazioneDoc CompletaESalvaDocumentoImportato(Documento& doc,
                                                          const LetturaImportazioneDoc& letto,
                                                          const ParametriImportazioneDoc& p,
                                                          const ContestoImportazioneDoc& c);

}  // namespace qo
