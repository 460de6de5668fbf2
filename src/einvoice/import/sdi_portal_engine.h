#pragma once

// Reading the list of invoices downloaded from the tax agency's portal (a ";"-separated text
// file, the first line naming the columns) and copying its exchange-system data into the
// summary's list and into the stored documents. No window here: the import window calls these
// routines, and so do the tests.

#include "einvoice/mailbox/pec_notices.h"

#include <QString>
#include <QStringList>

namespace qo {

// The window's parameters, kept in the last-used values.
struct ParametriDatiSdi {
  bool aggiornaPrec = true;    // "Aggiorna anche i Dati SdI importati in precedenza"
  bool controllaPrec = false;  // "Controlla i Dati SdI importati in precedenza"
  bool incongruenze = true;    // "Controlla eventuali incongruenze"
  int dopo = 0;                // 0 nothing, 1 delete, 2 ask before deleting, 3 history folder
  QString cartella;            // blank: the exchange folder
  int contatoreHelp = 0;       // openings that showed the help page first
};
ParametriDatiSdi CaricaParametriDatiSdi();
void MemorizzaParametriDatiSdi(const ParametriDatiSdi& p);

// The fields of one portal line: split at each ";", every "'" and double quote removed, each
// trimmed.
QStringList CampiRigaPortaleSdi(const QString& riga);

// The values the import takes from one line of the portal file.
struct ValoriPortaleSdi {
  QString tipoFattura, consegnata, dataConsegna, tipoDocumento, numeroLetto, numero, dataEmissione,
      identificativo, imponibile, imposta, sdiFile;
};
// The values of a line under the header's fields (intestazione: the header line's fields in
// lower case). estero: a file of foreign invoices; vendita: the documents are sales ones.
ValoriPortaleSdi ValoriRigaPortaleSdi(const QStringList& intestazione, const QStringList& campi,
                                      bool estero, bool vendita);

// The ten exchange-system columns of the summary, in the order of the stored text.
const QStringList& ColonneSdiRiepilogo();
// The ten portal values in the same order.
QStringList ValoriInOrdineSdi(const ValoriPortaleSdi& v);
// The header's exchange-system text rebuilt from the ten values: "^1", the ten values and an
// empty twelfth field, each closed by "|".
QString ComponiTestoDatiSdi(const QStringList& dieci);

// What the processing of the lines does (the options as the window shows them).
struct OpzioniImportazioneSdi {
  bool aggiornaPrec = true;
  bool controllaPrec = false;  // only counts when shown and ticked
  bool incongruenze = true;
  int tipoDocumento = 1;  // the store of the listed documents
};

// What a file's processing found.
struct StatoImportazioneSdi {
  QStringList risultati;  // the lines of the "Risultati" memo
  int errori = 0;         // error lines of the file
  int aggiornati = 0;     // documents whose new data were saved
};

// The row of the list that a portal line designates: the first whose document number equals
// the number without leading zeros and whose "Data" equals the issue date, else the first
// that matches with the number as read; -1 when none (an empty number or date matches none).
int TrovaRigaDatiSdi(const ElencoFatturePec& elenco, const ValoriPortaleSdi& v);

// Processes one portal line against the list: the errors reported, the row's exchange-system
// cells updated and its document saved when something changed, the inconsistencies reported.
void ElaboraRigaDatiSdi(ElencoFatturePec& elenco, const ValoriPortaleSdi& v,
                        const OpzioniImportazioneSdi& o, StatoImportazioneSdi& s);

// Writes a row's exchange-system cells (and, when stato is above 0, the e-invoice state) into
// its stored document. True only when the document was read, may be opened by the user and
// was saved.
bool AggiornaDocumentoDaDatiSdi(const ElencoFatturePec& elenco, int riga, int stato,
                                int tipoDocumento);

// Reads one portal file and processes its lines. False (with the warning "File [...] non
// trovato") when the file cannot be opened.
bool LeggiFileDatiSdi(const QString& file, ElencoFatturePec& elenco,
                      const OpzioniImportazioneSdi& o, StatoImportazioneSdi& s);

// The closing report of a file: the updated documents and the errors.
QString EsitoImportazioneDatiSdi(int aggiornati, int errori);

// What is done with a processed file (dopo: the option of the window). True when the file was
// handled as asked (nothing asked counts as handled).
bool GestisciFileDatiSdiImportato(const QString& file, int dopo, int tipoDocumento);

}  // namespace qo
