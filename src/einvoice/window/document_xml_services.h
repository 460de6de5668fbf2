#pragma once

// The e-invoice window of a document without its widgets: how it is opened in its
// modes (0 from the document editor, 1 from the batch output, 9 converting an old parameter
// file), prepared from the document and stored back into its header, the saved error list
// ErroriXml.dat, the create command (the file name registered, the checks, the writer, phase
// 1) and the small rules the window's commands apply to the record. The window calls these;
// tests call them without it.

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_registry_fill.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/writer/fatturapa_writer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qo {

// --- The window's life.

// The mode of the last opening (0, 1 or 9) and the action code it closed with (10 save, 30
// print, 40 signature or certified mail, -1 back to the detail, -10 close).
extern int ModoDocXml;
extern int AzioneDocXml;
// An XML was created (or the old parameters were read) since the opening; the window is on
// screen; a creation left the window open.
extern bool XmlCreatoDocXml;
extern bool FinestraDocXmlMostrata;
extern bool CreazioneAttivaDocXml;
// The writer's error count of the last creation (0 when none was made or it had none).
extern int ErroriCreazioneXml;
// The window's error list (Memo_Err) and the text of the document's XML (Memo1).
extern QStringList ErroriDocXml;
extern QString TestoXmlDocXml;
// The courtesy PDF the document editor made, attached at the next opening from the editor.
extern QString PercorsoPdfCortesia;
// The document title shared with the header window; built by TitoloDocumentoXml when blank.
extern QString TitoloDocumentoXmlCorrente;
// The old parameter file of a conversion (mode 9) and the data text built from it.
extern QString FileParametriXmlVecchi;
extern QString DatiConvertitiXmlVecchi;
void AzzeraStatoFinestraDocXml();

// What the window needs of the document editor, which sits above the e-invoice folder: the
// shell installs the editor's routines; the defaults work on the editing marks of the document
// in hand (documents/store/editing_marks.h: may be changed, changed, the moment of the change),
// which the window reads and marks itself, so that it also runs without an editor (the batch
// output, the tests).
struct ServiziFinestraFE {
  std::function<void()> Sblocca;                // ticks "Modifica" and recomputes the lock
  std::function<bool(Documento& doc)> SalvaDocumento;  // saves the document (mode 1)
  std::function<void()> RichiediPdfCortesia;    // the editor's output request 4
  // The document changed after its XML was written: asks whether to go on (true: go on).
  std::function<bool(const QString& percorsoXml)> VerificaModificaDopoXml;
  // The batch output of sales invoices on the document's number with the posting operation
  // (the signature window's "Contabilizza"), in the document's store.
  std::function<void(const Documento& doc)> ContabilizzaFattura;
  // The certified-mail account settings (the signature window's "Parametri acc.").
  std::function<void()> ParametriAccountPec;
  // The virtual stamp duty changed the document's total: the stamp expense shown in the header
  // window while it holds the document, and the due dates of the document's header for the new
  // total as a due-date text (count, then date and amount of each), empty when they cannot be
  // recomputed (they are then kept as they are).
  std::function<void(double spese)> MostraSpeseBolli;
  std::function<QString(const Rec_TestFatt2v& testata, double totale)> ScadenzeDelTotale;
};
// The installed services (the defaults until the shell installs the editor's).
ServiziFinestraFE& ServiziFinestraFEInstallati();

// --- Rules on the record and the header.

// "Fat_" + the alphanumeric number + "_" + the year, "/" as "_", only blanks, "-", "_",
// digits and letters kept: the label of the document's HTML view.
QString EtichettaDocumentoXml(const Documento& doc);
// The document's name, printed number and addressee, with the goods destination of an issued
// document; the shared title text is used when not blank.
QString TitoloDocumentoXml(const Documento& doc, const DatiFatturaElettronica& dati);
// The window's caption for the title and the editable and changed states.
QString DidascaliaDocXml(const QString& titolo, bool modificabile, bool modificato);
// The delivery-note grid has a row and its first date is blank or "010122".
bool TabellaDdtDaRicreare(const DatiFatturaElettronica& dati);
// The goods destination (name, address, town) as the first reason; true when it changed.
// A destination "IDEM" without address and town changes nothing.
bool RiportaDestinazioneCausale(const Rec_TestFatt2v& testata, DatiFatturaElettronica& dati);
// The lines of the table that offers the header's additional data as reasons: for every question
// whose question and answer are not both blank, the answer (control characters removed, trimmed)
// as the value line and the question as the comment line.
QStringList RigheTabellaDatiAggiuntivi(const Rec_TestFatt2v& testata);
// The virtual stamp duty: due when the amount (the taxable of the VAT lines whose rate is not
// above 0 with soloEsenti, else the invoice total) is above the threshold; never for a zero
// threshold.
bool BolloVirtualeDovuto(const Rec_TestFatt2v& testata, double soglia, bool soloEsenti);
// The virtual stamp duty of the document recomputed (the document type's setting on,
// the document editable): "Bollo Virtuale" ticked when due and, when the stamp is charged to the
// customer (the type's setting or the customer's field 70 "Addebitare importo bollo (S/N)"),
// the header's stamp expense set to the amount, the totals recomputed, the due dates rebuilt for
// the new total and the payment rows taken from them again; true when the box or the expense
// changed.
bool AggiornaBolloVirtuale(Documento& doc, DatiFatturaElettronica& dati);
// The caption of the delivery-note switch: "Dati DdT", or with the rows used, n being the
// last data row with a number or a date ("Dati DdT (1 riga)", "Dati DdT (3 righe)").
QString TestoTitoloDdT(const DatiFatturaElettronica& dati);
// The recipient code for private parties: "XXXXXXX" for a foreign nation, else "0000000".
QString CodiceDestinatarioPrivati(const QString& nazione);

// The dates label of the "Altri Dati" page: the last change and the XML file's time (date
// values, day 0 on 30 December 1899); red with the difference when the change is more than a
// minute after the file.
struct DateXml {
  QString testo;
  QString suggerimento;
  bool rosso = false;
};
DateXml TestoDateXml(double ultimaModifica, double dataXml);
// A file's modification time as a date value (0 for a missing file).
double DataFileXml(const QString& percorso);

// --- Settings of the writer for a document of the type and the window's options.
ImpostazioniFatturaXml ImpostazioniFatturaXmlCorrenti(int tipo, const QString& titolo,
                                                      const QString& cartella);

// --- The error list file.
QString PercorsoErroriXml();  // "ErroriXml.dat" in the archives folder
bool SalvaErroriXml(const QStringList& righe);
// The saved list when its first line is the title, else empty.
QStringList CaricaErroriXml(const QString& titolo);

// --- Opening, preparing, storing.

// The record prepared for the document (the sources in their order, the document type preset,
// the split-payment and credit-note checks, the order grid from the rows).
void PreparaDatiDocXml(Documento& doc, DatiFatturaElettronica& dati);
// The record stored into the document's header when it may be changed: the two texts, the
// file name when salvaNome, the kind of customer; the changed mark set when a text changed.
void SalvaDatiDocXml(Documento& doc, const DatiFatturaElettronica& dati, bool salvaNome,
                     const QString& nomeFile);

// The create command on a document and its e-invoice data: the file name registered (and put
// into the header), the checks, the writer, phase 1. annullato: the person refused a duplicate
// file name and nothing changed.
struct EsitoCreaXml {
  bool annullato = false;
  bool nomeCambiato = false;
  QString percorso;         // the path of the file (written or not)
  QStringList avvisi;       // the warnings of the checks
  EsitoFatturaXml scrittura;
};
EsitoCreaXml CreaXmlDocumento(Documento& doc, DatiFatturaElettronica& dati);
// The success message of a creation without errors ("... creata con successo!" and the next
// steps), for the invoice to a public administration or not.
QString MessaggioXmlCreato(bool pubblicaAmministrazione);

// --- The output window's batch of creations ("crea XML" over many documents).

// While a batch is open, the create command writes each invoice in memory and leaves to the
// batch what it would save at once: the XML file and its copies, the phase record, the error
// list and the success messages. The caller ends it in this order, the first three steps in
// one act (AttoUnico) so that a document is created whole or not at all: the files, all made
// durable in one save (SalvaFileLottoCreaXml), before anything names them; then the documents
// that name them (the caller's store pass, for the saved ones only); then the phase records
// (RegistraFasiLottoCreaXml); once the act is kept, the messages of the documents created and
// the error list (ConcludiLottoCreaXml).
struct CreazioneXmlInLotto {
  // The document, its data and the writer's settings as created: a file that cannot be saved
  // gets the error list a creation on its own would give.
  Documento doc;
  DatiFatturaElettronica dati;
  ImpostazioniFatturaXml impostazioni;
  QString percorso;
  QByteArray xml;
  Fase1XmlDaRegistrare fase1;
  QStringList messaggi;  // shown once the file is on the disk
  QString motivo;        // why the files were not saved (empty when they were)
};
void ApriLottoCreaXml();
bool LottoCreaXmlAperto();
// The creation of the batch that the last window's create command made (its index in the
// batch), -1 when it made none.
int CreazioneInLottoDellaFinestra();
// Saves the XML files of the batch and their copies together, durable before it returns;
// for each creation, whether its files are on the disk. Each one not saved is told with its
// error list (and is not created).
std::vector<bool> SalvaFileLottoCreaXml();
// Records phase 1 of the creations marked (their records saved together).
void RegistraFasiLottoCreaXml(const std::vector<bool>& registra);
// Shows the messages of the creations marked as created, saves the error list of the last
// window, and closes the batch.
void ConcludiLottoCreaXml(const std::vector<bool>& creati);
// True when the open batch holds the creation of the file at percorso (not saved yet).
bool FileXmlInLotto(const QString& percorso);
// The messages of a creation without errors, when the options ask for them: at once, or in a
// batch once its file is on the disk.
void AvvisaXmlCreato(bool pubblicaAmministrazione);

// Opens the window in a mode on a document and the record that holds its e-invoice data (the
// window shows and changes both until it closes); true when an XML was created (or the old
// file read) and the last creation counted no errors.
bool ApriDocXml(Documento& doc, DatiFatturaElettronica& dati, int modo);
// The old per-document parameter file read into the record; false when it cannot be read.
bool CaricaParametriXmlVecchi(const QString& percorso, DatiFatturaElettronica& dati);

}  // namespace qo
