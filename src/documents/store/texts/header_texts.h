#pragma once

// A document's header turned into texts and values: the due dates, the 33 additional
// questions and their answers, placeholders in texts, dates and number, the counterpart's
// name, totals, the reference tags that ledger entries carry and the tag that links a text to
// a registry record; and the list of the numbers a batch processed. Each routine takes the
// document or header it works on; the editor's forms on its current document are in
// document_header/current_document.h.

#include "registry/values/person_names.h"

#include <QString>

namespace qo {

struct RecArchivio;
struct ELEM;
struct Rec_TestFatt2v;
struct Documento;

// Ledger entries carry the reference tag of their document (system option; off until the
// settings hold it).
extern bool SiglaRifDocumentiOk;

// The questions in use in number order: slot k (1-33) of ListaDomandeUsate holds the number
// of the k-th question in use (33 for unused slots); slot n of PosizioniDomande the list
// position of question n (33 when not in use).
extern int ListaDomandeUsate[34];
extern int PosizioniDomande[34];
extern int NumDomandeUsate;

// The numbers a batch processed ("1 -2 -3 ... -14 ...30") and the last one added.
extern QString ElencoNumeriDoc;
extern int UltimoNumeroElenco;
// The globals of this file back to their start values: the questions in use of the current
// document or type and the numbers of a batch belong to the company in use, so the company
// change calls it (through AzzeraStatoDocumentiAzienda), and so do the tests.
void AzzeraStatoTestiTestata();

// --- Due dates.
// "date - amount; " per stored due date of a header; blanks for " - " and then " ..." at the
// end when longer than the width. Nothing stored: the due dates of the payment code (none for
// 400).
QString TestoScadenzeTestata(const Rec_TestFatt2v& t, int larghezza);
// "date - " per due date, the last " - " dropped, " ..." at the end when longer than the width.
QString TestoDateScadenzeTestata(const Rec_TestFatt2v& t, int larghezza);
// The stored-due-dates list (count, then date and amount of each, "|"-terminated) computed
// from the document's date and total and a payment kind; empty when there are no instalments.
QString ElencoRateDoc(const Documento& doc, int tipoPagamento);
// The due-date book of a document: 1 for sales (flag), else the type's suppliers' book when
// it lies in 1-9999, else 2.
int CodiceIncassoPredefinito(bool vendite);

// --- Questions.
// Fills the question tables from the document's questions, or with tipo from the type's.
void OrdinaDomandeUsate(const Documento& doc, bool tipo);
int DomandaInPosizione(int k);
int PosizioneDomanda(int n);
// The type's question n, or "-" when blank or out of 1-33.
QString TestoDomanda(int n);
// Clears the default answers of the type's blank questions and, with standard, gives the
// standard answers to the questions whose text names a known datum. True when a default
// answer changed.
bool ImpostaRisposteStandard(bool standard);
// For question n (every question with 0 or less) whose default answer holds "[": the
// document's answer becomes the default answer with the document's and the record's fields.
// False without an archive or a current record.
bool EspandiRisposteDoc(Documento& doc, const RecArchivio* archivio, int n);

// --- Placeholders.
// The document's placeholders ("[DATA DOC]", "[NUM DOC]", ... and "[DDAnn]" / "[RDAnn]" for
// the header's question and answer nn) of a document in a text holding both "[" and "]".
QString SostituisciCampiDoc(const Documento& doc, const QString& testo);
// SostituisciCampiDoc, then "[CF:field]" from the counterpart's current record and
// "[AR:field]" from the article (the element given, else the article of the code).
QString EspandiTestoDoc(const Documento& doc, const RecArchivio* archivio, const ELEM* articolo,
                        const QString& codice, const QString& testo);

// --- Dates and number of a document.
QString TestoDataDoc(const Documento& doc);
QString TestoDataRegistrazioneDoc(const Documento& doc);
QString TestoNumeroDoc(const Documento& doc);
// A full-text key of the header for searching documents.
QString TestoRicercaTestata(const Documento& doc);

// --- Counterpart names.
// The two name lines of a header joined by a blank, ":" and "-" turned into blanks, trimmed.
QString NomeIntestatarioDoc(const Rec_TestFatt2v& testata);
// The two name lines joined by a blank, trimmed.
QString NomeIntestatarioDocSemplice(const Documento& doc);
QString NomeIntestatarioDocScelto(const Documento& doc, bool normalizzato);
// Before 11 March 2019 the first name line alone, later NomeIntestatarioDoc.
QString NomeIntestatarioDocPerData(const Documento& doc);
// DividiNomeCognome (registry/values/person_names.h) on the document's invoice name lines.
void DividiNomeCognomeDoc(const Documento& doc, QString& primo, QString& secondo);

// --- Totals.
double TotaleDocumentoLordo(const Documento& doc);
double TotaleDocumentoConRitenute(const Documento& doc);

// --- Reference tags.
// " (" + "V" or "A" + the document's number + series letter + two-digit year + ")".
QString TestoRifDocumento(const Documento& doc);
// TestoRifDocumento + "P" (pagamento) or "E", for invoices and DdT while the option is on.
QString SiglaRifDocumento(const Documento& doc, bool pagamento);
// The document's reference tag for a movement kind (none for 0 or less; "P" for 2).
QString SiglaRifPerTipo(const Documento& doc, int tipo);
bool SiglaRifAttiva(int tipo);

// --- Registry tags.
// testo + "|#C12#" (customer 12) or "|#F12#".
QString TagAnagraficaCF(bool cliente, const QString& testo, int numero);
QString TestoSenzaTag(const QString& testo);
QString TagAnagraficaDoc(int tipoMovimento, const Rec_TestFatt2v& testata);

// --- Processed numbers.
// Adds the document's number to ElencoNumeriDoc (" ..." once the list has 45 characters); the
// final call appends the last number after the dots.
void AccodaNumeroElenco(const Documento& doc, bool finale);

}  // namespace qo
