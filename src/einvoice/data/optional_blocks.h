#pragma once

// The repeated blocks of the e-invoice data worked on as values: the payment rows filled from
// the document's due dates and bank defaults, their printed descriptions, the delivery-note
// reference of a line, the purchase orders read from the lines, and the attachments (their
// Base64 content in the year folder and in the written XML, and their export).

#include "documents/store/document_records.h"
#include "einvoice/data/einvoice_data.h"

#include <QString>
#include <QStringList>

namespace qo {

// The code of the payment method item at a position ("MP05"; empty outside the list).
QString CodiceModalitaPagamentoFE(int posizione);

// A payment row whose method is not "MP05" has no bank data (columns 7 to 11).
void ApplicaRegolaBanca(DatiFatturaElettronica& dati, int riga);
// Writes the six payment bank defaults into a row.
void ScriviBancaDefault(DatiFatturaElettronica& dati, int riga, const QString (&banca)[6]);

// The payment grid from the due-date text (count, then date and amount pairs); with no due
// dates and a payment code 301-322 one row with the total with VAT and the method MPnn. The
// message for the person (empty when none is due) goes to messaggio.
struct DocumentoPagamentiFE {
  QString scadenze;        // sScadDoc
  int codicePagamento = 0;  // COPASC9
  QString totaleLordo;     // the total with VAT, amount format, empty for zero
  QString totaleFattura;   // TOT_FATTURA, amount format, empty for zero
};
void ImportaScadenzePagamenti(const DocumentoPagamentiFE& doc, bool messaggi, bool svuota,
                              const QString (&banca)[6], DatiFatturaElettronica& dati,
                              QString& messaggio);
// The payment descriptions written into the document's additional answers when the payment
// block is on: destinazione n above 0 gives row r's description to answer r (1 to n), n from
// -33 to -1 all of them, each followed by "; ", to answer -n; 0 nothing.
void RiportaPagamentiNeiDatiAggiuntivi(const DatiFatturaElettronica& dati, const QString& flag,
                                      int destinazione, Rec_TestFatt2v& testata);
// The chosen method on the current row, or on every used row with riportaTutte.
void ApplicaModalitaPagamento(DatiFatturaElettronica& dati, int rigaCorrente, bool riportaTutte,
                              const QString (&banca)[6]);
// The bank columns (7-11, 22) of the current row copied into every used row.
void RiportaBancaSuTutteLeRighe(DatiFatturaElettronica& dati, int rigaCorrente);
// The printed description of a payment row by the type's five flags ("SSSS" when empty).
QString DescrizionePagamento(const DatiFatturaElettronica& dati, int riga, const QString& flag);

// "DDT N. <number> del <date>" for a line of the document, or empty.
QString RiferimentoDdTRiga(const DatiFatturaElettronica& dati, int linea);
// The purchase-order grid from the descriptions holding "ORDINE N." (one per element).
void CompilaOrdiniDaRighe(const QStringList& descrizioni, DatiFatturaElettronica& dati);

// The Base64 text (lines of 76 characters, CR LF between them) of a file of the year folder;
// empty for a blank name or a missing file.
QString Base64AllegatoFile(const QString& cartellaAnno, const QString& nome);
// The content of the n-th Attachment element (from 1) of an XML text, lines joined.
QString AllegatoDaXml(const QStringList& righeXml, int n);
// Decodes the attachment of row n of the written XML into destinazione. A missing XML file
// or a missing attachment writes nothing and returns the reason; an empty text on success.
QString EsportaAllegatoXml(const QString& percorsoXml, int n, const QString& destinazione);
// "Salvare su:" for the attachment of a row (named in column 1), in the folder of the last
// export or the exchange folder; an attachment the XML does not hold is warned about and no
// file is written. True when the file was written.
bool EsportaAllegato(const DatiFatturaElettronica& dati, int riga, const QString& percorsoXml,
                     const QString& cartellaScambio);
// The path of the last exported attachment, kept while the program runs.
extern QString UltimoAllegatoEsportato;
void AzzeraStatoBlocchiFE();

}  // namespace qo
