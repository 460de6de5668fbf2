#pragma once

// The batch output of documents of one type, without its window: the selection of the
// documents (one number, a range, a list of numbers, a period), the reading of each selected
// document as a value, the choice of the print module, and the loops that print the
// selection, show its preview and write its PDF files. The output window (TFormFattSt) fills
// a DatiUscitaDoc from its controls and calls these routines; tests call them directly.

#include "documents/store/document.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QPrinter;

namespace qo {

// While it lives, the print leaves out what the run settings' " Non stampare ... " says; the
// options before it come back at the end.
class OpzioniStampaUscitaAttive {
 public:
  explicit OpzioniStampaUscitaAttive(const struct DatiUscitaDoc& d);
  ~OpzioniStampaUscitaAttive();
  OpzioniStampaUscitaAttive(const OpzioniStampaUscitaAttive&) = delete;
  OpzioniStampaUscitaAttive& operator=(const OpzioniStampaUscitaAttive&) = delete;

 private:
  bool peso_, prezzi_, totali_, dimensioneMax_;
};

// The run settings of one output: what the window's controls say.
struct DatiUscitaDoc {
  int Tipo = TipoDocFattura;
  int Anno = 0;
  int Bollettario = 0;
  // Operation of the window: 0 export, 1 print, 2 and 9 Filconad, 3 XML, 4 certified mail,
  // 5 posting, 6 PDF, 7 e-mail.
  int Modo = 1;
  bool UnSoloDocumento = true;  // "un solo documento" / "più documenti"
  int Numero = 0;               // "Documento N."
  int DaNumero = 0;             // "da numero"
  int ANumero = 0;              // "a numero"
  bool SoloNumeriVisibile = false;
  bool SoloNumeri = false;  // "solo i numeri ..."
  QString ListaNumeri;      // blank-separated numbers
  bool PeriodoVisibile = false;
  int Periodo = 0;                    // index of ComboBox_Per (0 " < Qualsiasi > ")
  int UltimoNumero = 0;               // the number before the book's next free one
  int Copie = 1;                      // "N° di copie"
  int ModuloSelezionato = 3;          // 1-6
  std::array<QString, 6> Moduli;      // the six layout names, as the type parameters hold them
  std::array<bool, 6> ModuliExtra{};  // extra modules visible and checked
  bool DisabilitaVisibile = false;
  bool Disabilita = false;            // "Disabilita": the module automatisms are off
  bool AnteprimaVersionePdf = false;  // "Visualizza in anteprima la versione Pdf del modulo"
  bool Raggruppa = false;             // group equal articles in the print
  bool CreaAnchePdf = false;          // "Crea anche il PDF"
  // " Non stampare ... ": "il peso", "i prezzi", "i totali".
  bool NonStamparePeso = false;
  bool NonStamparePrezzi = false;
  bool NonStampareTotali = false;
  // The posting: the ledger boxes shown (sales invoices in the posting operations), and each
  // ledger's box ("Movimenti", "Estratto Conto Cliente", "Scadenzario Clienti", "Prima Nota
  // Contabile") shown and checked; "Senza conferma"; the three cash-journal registrations of
  // the "Prima Nota" page as their nine-field list ("S|04|EIF01|S|05|EIF01|S|06|EIF01|").
  bool ContabilizzazioneVisibile = false;
  bool Magazzino = false;
  bool EstrattoConto = false;
  bool Scadenze = false;
  bool PrimaNota = false;
  bool SenzaConferma = false;
  QString RegistrazioniPnota;
  // "Visualizza la dimensione max dei dati": while this output runs, every item's box is
  // drawn and empty values print "...".
  bool DimensioneMaxDati = false;
  // The document just saved by the caller (its type, year and series are those above): the
  // selection takes it as it is in place of reading its number from the store. Not owned.
  const Documento* DocumentoDato = nullptr;
};

// The periods of ComboBox_Per, in order.
QStringList PeriodiUscita();

// The run settings of a type as the window opens on it: the type parameters loaded (modules,
// selected module, extra modules, copies), the book's last number in every number box, the
// remembered grouping choice (print operation only), "Crea anche il PDF" for the document of
// "Documento N." and "Visualizza la dimensione max dei dati" from the settings.
DatiUscitaDoc DatiUscitaIniziali(int tipo, int anno, int serie, int modo);

// The numbers of the list (a word that is no number counts as 0).
QList<int> NumeriElenco(const QString& lista);
// True when a period or a non-blank list of numbers filters the selection.
bool FiltroUscitaAttivo(const DatiUscitaDoc& d);
// The range of numbers to go through; true when it is empty (ultimo < primo).
bool ScegliDocumenti(const DatiUscitaDoc& d, int& primo, int& ultimo);
// True when n passes the list of numbers (always when the list is off).
bool NumeroNellElenco(const DatiUscitaDoc& d, int n);
// Document n of the selection's book, read whole (the document handed in, DocumentoDato, when
// it is number n); nothing when it is not live (its key's state is not "N") or has no
// counterpart, or cannot be read. A sales document that is no
// credit note updates its customer's personalised price list when the type updates the lists
// at print time only (ListiniSoloInStampa with AggiornaListiniPers).
std::optional<Documento> LeggiDocumentoUscita(const DatiUscitaDoc& d, int n);
// True when the document's date passes the period of the selection.
bool DocumentoNelPeriodo(const DatiUscitaDoc& d, const Rec_TestFatt2v& testata);
// Runs azione on each document of the selection that every filter passes (live, with a
// counterpart, in the list and the period, visible to the user), read whole one at a time in
// number order; stops, returning false, when azione returns false.
bool PerOgniDocumentoSelezionato(const DatiUscitaDoc& d,
                                 const std::function<bool(Documento&)>& azione);

// The layout name to print document doc with: module n (0 the selected one), with the
// module automatisms of the type parameters; with pdf the "_Pdf" variant, with estensione
// the extension "Pdp". "Vuoto" when no name is found.
QString NomeModuloStampa(const DatiUscitaDoc& d, const Documento& doc, int n, bool pdf,
                         bool estensione);
// True when the module name must be worked out for each document.
bool ModuloPerDocumento(const DatiUscitaDoc& d);
// The full path of a layout file: in the archives folder, else in the modules folder.
QString PercorsoModulo(const QString& nome);
// The layout file of the preview: the "_Pdf" variant when asked and present, else the plain one.
QString NomeModuloAnteprima(const DatiUscitaDoc& d, const Documento& doc, int n);

// The caption of module n's label: the layout's description; for modules 1 and 2 of invoices
// with the deferred/immediate automatism on (and "Disabilita" unchecked) prefixed by
// "(F.Differita) -> " / "(F.Immediata) -> ", or "(Modulo Fattura Differita)" /
// "(Modulo Fattura Immediata)" when the layout has no description.
QString EtichettaModulo(const DatiUscitaDoc& d, int n);
// The automatisms that apply to the type: deferred/immediate invoices, module 6 with
// withholding tax, a module named in the header.
bool AutomatismoDifferiteImmediate(const DatiUscitaDoc& d);
bool AutomatismoRitenuta();
bool AutomatismoNomeInTestata();
// "Default": the window's modules become the type's (names, default module, extra modules);
// with aggiornaDatiAggiuntivi the header's additional-data labels are taken from the selected
// layout (rispostePredefinite: its default answers too). The type file is written; false when
// it could not be.
bool SalvaModuloPredefinito(const DatiUscitaDoc& d, bool aggiornaDatiAggiuntivi,
                            bool rispostePredefinite);

// The file name (without extension) of the document's PDF by the pattern (0 the document,
// n the copy of module n).
QString NomeFileDocumentoDi(const Documento& doc, int schema);

// Writes a PDF file of each selected document with module n (0 the selected one).
// destinazione 0: the person names each file (an empty answer ends the loop); 1: in the PDF
// folder when sceltaCartella is not 0, else in the exchange folder; 2: in the exchange folder.
// conferma: when the mail question answers yes the document is marked as output to PDF
// (sceltaCartella 0) or e-mail (2) and its header saved. Returns the files written, in
// document order; UltimoFileCreato is the last.
QStringList CreaPdfDocumenti(const DatiUscitaDoc& d, int modulo, int destinazione,
                             int sceltaCartella, bool conferma, int schema);
// The PDF copies of the print: with "Crea anche il PDF", the selected module into the PDF
// folder.
void CreaPdfConStampa(const DatiUscitaDoc& d);
// The PDF button: the selected module (asking the name for one document, into the exchange
// folder for several), the PDF copies, the extra modules, and the message naming the folder.
// With inCartellaDocumento ("PDF ->") the file of the one document is written without asking
// its name and without the closing message.
void CreaPdfDaFinestra(const DatiUscitaDoc& d, bool inCartellaDocumento = false);
// "PDF ->": the PDF of the one document as "-> PDF" writes it, then copied into the folder
// associated with the document (made when missing). False when no file was copied.
bool CreaPdfInCartellaDocumento(const DatiUscitaDoc& d);

// "Anteprima": the preview of the document of "Documento N." (or "da numero" with a range)
// with the preview's module, its equal articles grouped when the grouping is checked, titled
// with the type's name, the number and the year. The preview offers "Modifica Modulo": when
// the person chooses it, the layout editor opens on the selected module (RichiestaModificaModulo
// stays set for the caller). False when the document is not there or cannot be seen.
bool AnteprimaDocumentoUscita(const DatiUscitaDoc& d);
// "Crea anche il PDF" for a document in operation modo: with the type parameter PdfAutomatico
// 2 ("sempre, ad ogni stampa") always in the print mode; with 1 only while the document has
// not been output yet.
bool CreaAnchePdfDocumento(int modo, const Rec_TestFatt2v& testata);

// The certified-mail loop: each document of the selection that the list passes and the user
// may see is read and its XML sent (InviaXmlDoc); with the type parameter ContabilizzaInPec a
// document sent and confirmed is posted. Returns the number of documents handed to the sending.
int InviaDocumentiPec(const DatiUscitaDoc& d);
// The e-invoice loop (operation 3): the e-invoice window opened in the batch mode on each
// document of the selection, read as a value, with one e-invoice record for the whole run (what
// a document leaves in it and the next one's data do not replace, such as the order, contract
// and agreement tables with the option that keeps them, carries on); a document whose e-invoice
// data or file name changed is saved.
// Returns the numbers of the documents whose XML was created, in order.
QList<int> CreaXmlDocumenti(const DatiUscitaDoc& d);
// The closing message of the XML loop: "Il documento N è stato creato in formato XML" for one
// document, else "I documenti [n  m] sono stati creati in formato XML"; empty when none was.
QString MessaggioXmlCreati(const DatiUscitaDoc& d, const QList<int>& creati);
// "Crea XML": the e-invoice loop, then its closing message when something was created.
QList<int> AvviaCreazioneXml(const DatiUscitaDoc& d);

// The e-mail loop: the PDFs of the selection (selected module and checked extra modules) are
// written into the exchange folder, then each document's own PDFs go to its counterpart in
// the mail window, with the mail kind tipoMail (0 e-mail, 1 and 2 the certified accounts),
// until the person closes the window. A document sent and confirmed is marked as output by
// e-mail. Returns the number of mail windows that handed their message over.
int InviaDocumentiEmail(const DatiUscitaDoc& d, int tipoMail);

// The help page of the output window by operation and type; empty when there is none.
QString PaginaHelpUscita(int modo, int tipo);

}  // namespace qo
