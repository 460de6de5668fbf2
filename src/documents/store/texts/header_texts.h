#pragma once

// The current header (TestataDocAttiva) turned into texts and values: the due dates, the 33
// additional questions and their answers, placeholders in texts, dates and number, the
// counterpart's name, totals, the reference tags that ledger entries carry and the tag that
// links a text to a registry record; and the list of the numbers a batch processed.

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
// "date - amount; " per stored due date; blanks for " - " and then " ..." at the end when
// longer than the width. Nothing stored: the due dates of the payment code (none for 400).
QString TestoScadenzeDoc(int larghezza);
// The same text of a given header (the lists read it from headers that are not the current one).
QString TestoScadenzeTestata(const Rec_TestFatt2v& t, int larghezza);
// "date - " per due date, the last " - " dropped, " ..." at the end when longer than the width.
QString TestoDateScadenzeDoc(int larghezza);
QString TestoDateScadenzeTestata(const Rec_TestFatt2v& t, int larghezza);
// The stored-due-dates list (count, then date and amount of each, "|"-terminated) computed
// from the header's payment kind, date and total; empty when there are no instalments.
QString ElencoRateDoc(int tipoPagamento);
// The due-date book of a document: 1 for sales (flag), else the type's suppliers' book when
// it lies in 1-9999, else 2.
int CodiceIncassoPredefinito(bool vendite);

// --- Questions.
// Fills the question tables from the header's questions, or with tipo from the type's.
void OrdinaDomandeUsate(bool tipo);
int DomandaInPosizione(int k);
int PosizioneDomanda(int n);
// The type's question n, or "-" when blank or out of 1-33.
QString TestoDomanda(int n);
// Clears the default answers of the type's blank questions and, with standard, gives the
// standard answers to the questions whose text names a known datum. True when a default
// answer changed.
bool ImpostaRisposteStandard(bool standard);
// For question n (every question with 0 or less) whose default answer holds "[": the
// header's answer becomes the default answer with the document's and the record's fields.
// False without an archive or a current record.
bool EspandiRisposteDoc(const RecArchivio* archivio, int n);

// --- Placeholders.
// The document's placeholders ("[DATA DOC]", "[NUM DOC]", ... and "[DDAnn]" / "[RDAnn]" for
// the header's question and answer nn) in a text holding both "[" and "]".
QString SostituisciCampiDoc(const QString& testo);
// The same with the placeholders of the document given.
QString SostituisciCampiDoc(const Documento& doc, const QString& testo);
// SostituisciCampiDoc, then "[CF:field]" from the counterpart's current record and
// "[AR:field]" from the article (the element given, else the article of the code).
QString EspandiTestoDoc(const RecArchivio* archivio, const ELEM* articolo, const QString& codice,
                        const QString& testo);

// --- Dates and number.
QString TestoDataDoc();
QString TestoDataRegistrazioneDoc();
QString TestoNumeroDoc();
// A full-text key of the header for searching documents.
QString TestoRicercaTestata();

// --- Counterpart names.
// The two name lines joined by a blank, ":" and "-" turned into blanks, trimmed.
QString NomeIntestatarioDoc();
// The same of a header.
QString NomeIntestatarioDoc(const Rec_TestFatt2v& testata);
// The two name lines joined by a blank, trimmed.
QString NomeIntestatarioDocSemplice();
QString NomeIntestatarioDocScelto(bool normalizzato);
// Before 11 March 2019 the first name line alone, later NomeIntestatarioDoc.
QString NomeIntestatarioDocPerData();
// DividiNomeCognome (registry/values/person_names.h) on the document's invoice name lines.
void DividiNomeCognomeDoc(QString& primo, QString& secondo);

// --- Totals.
double TotaleDocumentoLordo();
double TotaleDocumentoConRitenute();

// --- Reference tags.
// " (" + "V" or "A" + NumDocAttivo + series letter + two-digit year + ")".
QString TestoRifDocumento();
// The same of a document (its type, number, series and year).
QString TestoRifDocumento(const Documento& doc);
// TestoRifDocumento + "P" (pagamento) or "E", for invoices and DdT while the option is on.
QString SiglaRifDocumento(bool pagamento);
QString SiglaRifDocumento(const Documento& doc, bool pagamento);
QString SiglaRifPerTipo(int tipo);
bool SiglaRifAttiva(int tipo);

// --- Registry tags.
// testo + "|#C12#" (customer 12) or "|#F12#".
QString TagAnagraficaCF(bool cliente, const QString& testo, int numero);
QString TestoSenzaTag(const QString& testo);
QString TagAnagraficaDoc(int tipoMovimento);
QString TagAnagraficaDoc(int tipoMovimento, const Rec_TestFatt2v& testata);

// --- Processed numbers.
// Adds NumDocAttivo to ElencoNumeriDoc (" ..." once the list has 45 characters); the final
// call appends the last number after the dots.
void AccodaNumeroElenco(bool finale);

}  // namespace qo
