#pragma once

// The FatturaPA code lists that the e-invoice data of a document chooses from, stored by
// item position (so the order of every list is part of the stored format), with the rules
// that turn an item into its code and a free text into an item, the payment words, the
// colours of special document types and the VAT-number and tax-code checks of the e-invoice.

#include "documents/store/einvoice_payment_modes.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace qo {

// --- The lists, in their stored order.
// Cb_TipDoc4 for an ordinary invoice as first filled (19 items) and as rebuilt by
// ImpostaTipiDocumento (the same codes, other wording of TD24 and TD25).
const QStringList& VociTipoDocumentoOrdinaria();
const QStringList& VociTipoDocumentoOrdinariaRicostruita();
// Cb_TipDoc4 for a simplified invoice: TD07, TD08, TD09.
const QStringList& VociTipoDocumentoSemplificata();
// Cb_EsCas4: item 0 is "no nature", then N1 ... N6.9 (25 items).
const QStringList& VociNaturaIva();
// Cb_EsigIva5: a blank item, then I, D, S.
const QStringList& VociEsigibilitaIva();
// Cb_TipRit4: RT01 ... RT06.
const QStringList& VociTipoRitenuta();
// Cb_CasPag4: the 29 codes of the withholding form, each padded to four characters and
// followed by its description.
const QStringList& VociCausalePagamento();
// Cb_TpCas4: TC01 ... TC22.
const QStringList& VociTipoCassa();
// Cb_CondPag6 (MP01 ... MP23): VociModalitaPagamento, with the payments table below.
// Cb_TipoPag6: TP01 ... TP03.
const QStringList& VociCondizioniPagamento();
// Cbt_Divisa4 and Cbt_TipCod5, editable lists (any text may be typed).
const QStringList& VociDivisa();
const QStringList& VociTipoCodiceArticolo();
// RadioGroup_16: the issuing party.
const QStringList& VociSoggettoEmittente();
// ComboBox_StatoFE: the states 0 to 4 that the e-invoice window shows.
const QStringList& VociStatoFE();

// The natures that the exchange system refuses on documents of 2021 and later ("N2", "N3",
// "N6" without a sub-code); they stay in the list because items are stored by position.
bool NaturaGenericaDismessa(const QString& codice);

// --- Codes of items.
// The first one, two or four characters of an item's text, trimmed.
QString CodiceVoce1(const QString& voce);
QString CodiceVoce2(const QString& voce);
QString CodiceVoce4(const QString& voce);
// The item at a position, empty outside the list.
QString VoceLista(const QStringList& voci, int posizione);

// List matching: the position selected after matching testo against the items, starting
// from the current selection. A blank text changes nothing; a whole number n above 0
// selects item n - 1; otherwise the first word of the text is compared, upper-cased, with
// the first word of each item, and the first equal item is selected. No match, or a
// position beyond the list, leaves the selection as it was.
int SelezionaVoceLista(const QStringList& voci, const QString& testo, int selezione);

// The payment-method code ("MP05" ...) that the payment-word rules give for a payment text,
// empty when no rule matches.
QString CodicePagamentoDaTesto(const QString& testo);
// The position of Cb_CondPag6 after matching a payment text: the code of the rules selected
// by list matching, the current selection when no rule matches.
int SelezionaModalitaPagamentoDaTesto(const QString& testo, int selezione);

// ImpostaTipiDocumento: rebuilds the document-type list for an ordinary or a simplified
// invoice and selects the remembered position again (kept when the list already fits).
void ImpostaTipiDocumento(bool ordinaria, QStringList& voci, int& selezione);
// The data area's background for a document type: an invalid colour means the windows'
// own colour setting.
QColor ColoreTipoDocumento(bool ordinaria, int posizione);

// --- VAT numbers and tax codes of the e-invoice.
// True when the nation is exactly "IT", the number is not blank and the VAT-number check
// rejects it.
bool PartitaIvaErrata(const QString& nazione, const QString& partitaIva);
// True when the nation is "IT", the code is not blank, the personal tax-code check rejects
// it and it does not pass as a VAT number either (a company's 11-digit code is accepted).
bool CodiceFiscaleErrato(const QString& nazione, const QString& codice);
// The messages of the two checks ("Partita IVA errata "<number>"", "Codice Fiscale errato
// "<code>""), shown to the person when the checks fail.
QString MessaggioPartitaIvaErrata(const QString& partitaIva);
QString MessaggioCodiceFiscaleErrato(const QString& codice);
void AvvisaPartitaIvaErrata(const QString& nazione, const QString& partitaIva);
void AvvisaCodiceFiscaleErrato(const QString& nazione, const QString& codice);

// --- Numbers as the XML writes them.
// An amount under a number-format code with no thousands separator and a point as decimal
// separator ("1234.50", "-3.00"); ImportoXmlVuotoSeZero gives an empty text for zero.
QString ImportoXml(int codice, double valore);
QString ImportoXmlVuotoSeZero(int codice, double valore);

}  // namespace qo
