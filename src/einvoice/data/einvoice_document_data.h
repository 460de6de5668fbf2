#pragma once

// The e-invoice data of a document: the record of the e-invoice window (DatiFatturaElettronica,
// held by its caller) loaded from and stored into the document header, the default data file,
// the file name of the document's XML and the check of its total against the document. Every
// routine takes the record, the header or the document it works on.

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"
#include "foundation/settings/company_identity.h"

#include <QString>

namespace qo {

// The last registry fill found no registry element for the document's counterpart.
extern bool ControparteFENonTrovata;
// The position of the VAT chargeability list after the registry fill and after the
// document's own data were loaded.
extern int EsigibilitaFEIniziale;
// The payment bank defaults of the document type: bank, IBAN, ABI, CAB, BIC, payment code.
extern QString BancaPagamentoFEDefault[6];
// Puts the globals of the e-invoice data back to their start values (AzzeraStatoFattureElettroniche
// calls it).
void AzzeraStatoDatiFE();

// --- The data text, with the messages of a bad text shown.

// Loads a data text into the record: "Versione Fattura Elettronica errata" for another
// version marker, and one "Dati numerici errati -> nei dati della Fattura Elettronica [text]"
// after the whole text when an index was no whole number.
void CaricaDatiFatturaElettronica(const QString& testo, DatiFatturaElettronica& dati);
// The data text of the record for the working date's FatturaPA version.
QString ComponiDatiFatturaElettronica(const DatiFatturaElettronica& dati);

// --- The exchange-system text and the delivery state.

// Reads sDati_SdI into the record and shows the header's StatoFE in the state list (-1 for a
// state the list has not).
void CaricaDatiSdi(const QString& testo, const Rec_TestFatt2v& testata,
                   DatiFatturaElettronica& dati);
// The exchange-system text of the record; the state list's position goes into the header's
// StatoFE, except while the list shows no state (a stored state the list cannot show is kept).
QString ComponiDatiSdi(const DatiFatturaElettronica& dati, Rec_TestFatt2v& testata);
// Stores the record into the header (the window closing after editing): the two texts, the
// file name when salvaNome, the public-administration kind; true when a text changed.
bool SalvaDatiFEInTestata(const DatiFatturaElettronica& dati, const QString& nomeFile,
                          bool salvaNome, Rec_TestFatt2v& testata);

// --- The default data.

QString PercorsoParDocXml();  // "ParDocXml9.dat" in the archives folder
// Writes the record as the default data, after emptying the fields of the blocks that are
// off (in the record too); false when the file could not be written.
bool SalvaDatiFEDefault(const QString& percorso, DatiFatturaElettronica& dati);
// Loads the first line of the file (the empty text for a blank path or a missing file).
void CaricaDatiFEDefault(const QString& percorso, DatiFatturaElettronica& dati);
// The text that CaricaDatiFEDefault loads: the file's first line, empty when it is missing or
// cannot be read.
QString LeggiTestoDatiFEDefault(const QString& percorso);

// --- A document copied or transferred from another.

// With cancella false and a data text of 15 characters or more, the text is kept without its
// send and file progressives; otherwise it is emptied. The exchange-system text and the file
// name are emptied and the state set to 0.
void AzzeraDatiFEDocumento(Rec_TestFatt2v& testata, bool cancella);

// --- The file name.

// The name without folder and extension: nf_Xml while it is not blank (unless ricalcola);
// else year_series_number (the portal style) or the transmitter's nation and identifier
// ("00000000000" when blank), "_" and the file progressive.
// The sender's nation and identifier come from the company data given; annoSerie is the
// portal style (InvioSdiPortaleOk with NomeXmlConAnnoOk).
QString NomeFileXml(const Documento& doc, const DatiFatturaElettronica& dati,
                    const RecDatiMittenteFE& azienda, bool annoSerie, bool ricalcola);
// The same with the program's company data and settings.
QString NomeFileXml(const Documento& doc, const DatiFatturaElettronica& dati, bool ricalcola);
// The document's XML file in the e-invoice folder, and in its year folder.
QString PercorsoFileXml(const Documento& doc, const DatiFatturaElettronica& dati, bool ricalcola);
QString PercorsoFileXmlAnno(const Documento& doc, const DatiFatturaElettronica& dati);
// The first when it exists, else the second.
QString PercorsoFileXmlDoc(const Documento& doc, const DatiFatturaElettronica& dati);
// nf_Xml + ".xml" in the document's year folder.
QString PercorsoXmlDoc(const Documento& doc);
// The name of an attachment's copy: the XML file's name, "_" and the file's own name.
QString NomeFileAllegatoXml(const Documento& doc, const DatiFatturaElettronica& dati,
                            const QString& file);
// Sets the header's nf_Xml to a newly built name.
void AssegnaNomeFileXml(Documento& doc, const DatiFatturaElettronica& dati);

// --- The natural-person and public-administration marks of a header's stored data.
bool PersonaFisicaDaDatiFE(const Rec_TestFatt2v& testata);
void SoggettoDaDatiFE(const Rec_TestFatt2v& testata, bool& personaFisica,
                      bool& pubblicaAmministrazione);

// --- The total check.

// The text of ImportoTotaleDocumento in the XML text's first line that holds the element;
// false when none does.
bool ImportoTotaleDaXml(const QStringList& righe, QString& valore);
// The amount the XML total must match: the deducted contribution, the total, the withholding
// and, under split payment, the VAT.
double TotaleAttesoXml(const Rec_TestFatt2v& testata);
// The warning for a file total that differs by more than 0.01, or an empty text.
QString AvvisoTotaleXml(const QString& valoreXml, const Rec_TestFatt2v& testata);

}  // namespace qo
