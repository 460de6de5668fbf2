#pragma once

// The FatturaPA reader: one received (or issued) e-invoice, already decoded to plain XML and
// loaded into its element tree, turned into a document (header and rows) and its e-invoice
// data. Both forms are read: the ordinary invoice (FPA12, FPR12) and the simplified one
// (FSM10). For a sales type the counterpart is the customer (CessionarioCommittente), for a
// purchase type the supplier (CedentePrestatore). Nothing is saved here: the import driver
// numbers, checks and saves the document.

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/import/received_xml.h"

#include <QString>

namespace qo {

struct RecArchivio;

// The import window's choices that the reader follows.
struct OpzioniLetturaFE {
  int tipoDoc = 5;               // document type read into
  bool vendita = false;          // sales type: the counterpart is the customer
  int annoImportazione = 0;      // year of the store imported into
  bool escludiDuplicati = true;  // duplicate option "Si, escludendo i duplicati"
  bool riportaRiferimentiDdt = true;   // "Riportare il riferimento ai DdT nel dettaglio ..."
  bool prioritaEan = true;             // "Dare priorità al Codice a Barre (EAN)"
  int puntoVendita = 0;                // " Leggere il Punto Vendita ... " 0..3
  bool suddividiDescrizioni = false;   // "Suddividere le descrizioni lunghe ..."
  int lunghezzaDescrizione = 0;        // the type's description length for the split
  bool fattureDifferite = true;        // deferred invoices (TD24, TD25)
  bool controllaCodiciDuplicati = true;  // "Controlla i Codici Articoli Fornitori duplicati"
  bool decodificaPerDescrizione = true;  // articles found by description too
  bool prezziIvati = false;            // the type's prices include VAT
  bool sottotipoImmediata = false;     // the type's immediate/deferred setting is 1
  QString nomeDocTipo;                 // the type's document name
  QString nomeResoTipo = QStringLiteral("Nota di Credito");  // its return title
  QString partitaIvaAzienda;           // the company's VAT number (own-number check)
  QString cartellaFE;                  // e-invoice folder (Edit_nfXml1)
};

// What reading one file found, for the driver.
struct ContestoLetturaFE {
  QString radice;              // "FatturaElettronica," or "FatturaElettronicaSemplificata,"
  bool semplificata = false;
  QString nomeFile;            // bare name of the file, for messages and nf_Xml
  bool nuovaControparte = true;
  bool codiceDuplicato = false;
  int numeroDuplicati = 0;
  QString reportDuplicati;
  double totaleImportato = 0.0;  // ImportoTotaleDocumento
  bool haTotaleImportato = false;
  int annoAltroAnno = 0;         // document year outside the import year (duplicates excluded)
  bool righeConRitenuta = false;
  bool righeSenzaRitenuta = false;
};

// The simplified form, as the driver classes a file: any of the first 16 lines, upper-cased,
// holds one of the simplified markers within its first 1500 characters.
bool FileFatturaSemplificata(const QByteArray& xml);

// "yyyy-mm-dd" (a time after it ignored) as "dd/mm/yyyy"; any other text as it is.
QString DataXmlInItaliano(const QString& valore);

// The bare name of a file as the header keeps it: no folder, nothing from the first ".",
// only printable characters.
QString NomeNudoFileFE(const QString& percorso);
// The file's progressive: the five characters after the first "_" when made of letters and
// digits only, else the last five characters of a bare name longer than 4.
QString ProgressivoDaNomeFile(const QString& nomeNudo);

// Reads the tree into doc (header and rows emptied first) and dati (reset first). True when
// the tree has more than 10 nodes and the counterpart's VAT number or tax code was read.
// registro is the counterpart registry (null: no match, the counterpart counts as new).
bool LeggiFatturaElettronica(const AlberoXmlRicevuto& albero, RecArchivio* registro,
                             const OpzioniLetturaFE& opzioni, Documento& doc,
                             DatiFatturaElettronica& dati, ContestoLetturaFE& contesto);

// The counterpart match on the registry's elements: VAT number and tax code, VAT number, tax
// code, then the name (fields 9, 10 and 1). Sets NOMECLIFATT and returns whether the
// counterpart is new.
bool CercaControparteXml(RecArchivio* registro, Rec_TestFatt2v& testata);

}  // namespace qo
