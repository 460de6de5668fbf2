#pragma once

// Rows of a document read from a text file, one field per line or one row per delimited line,
// each completed from the article it names, then appended to the document's rows. The field
// map, the fill option, the lines to skip and what happens to the file afterwards are the
// row-import values of the last-used settings (ImportaDett...).
//
// A file is read whole before any row is appended: a file that is not text, a number that
// cannot be read or a line with more fields than the first leaves the rows as they were and
// tells the person which line is wrong.

#include "documents/store/document_records.h"

#include <QString>
#include <QStringList>

namespace qo {

class RigheDocumento;
struct Documento;

// Number of row fields of the map (code, description, quantity, price, VAT, unit, the three
// discounts, packages, the twelve additional columns).
inline constexpr int NumCampiImportDettaglio = 22;

// The file column (from 1) of each of the map's fields; 0 where the field is not imported.
struct MappaImportRighe {
  int colonna[NumCampiImportDettaglio] = {};
  int NumeroColonne() const;  // the largest column named
};
MappaImportRighe LeggiMappaImport(const QString& mappa);

// The pricing and discount context of the caller.
struct ContestoImportRighe {
  int tipo = TipoDocPreventivo;  // type of the document the rows go to (its price format)
  QString separatore;         // empty: tab
  QString qualificatore;      // text qualifier; empty: none
  double sconto1 = 0.0;       // header discounts
  int sconto2 = 0;
  int sconto3 = 0;
  int codifica = 0;           // 0 one field per line; any other value delimited lines
  int listino = 1;            // the header's price list
  int modoSconto = 0;         // discount mode to apply (1 header, 2 article, 3 word of the list)
  int tipoSconto = 0;         // the type's TipoScontoDettaglio (3: bands)
  bool vendita = true;        // sales side (else purchase)
  bool scontiSommati = false; // header discounts summed into the rows
  QString prefissoCodici;     // purchase imports: the supplier's code prefix
};

// Why a file was refused (Nessuno when its rows were appended).
enum class EsitoImportRighe { Nessuno, NonAperto, NonTesto, MappaVuota, DatiErrati, TroppiCampi };

struct RisultatoImportRighe {
  EsitoImportRighe esito = EsitoImportRighe::Nessuno;
  int righeAggiunte = 0;
  int rigaFile = 0;     // 1-based line of the file at fault
  QString messaggio;    // what the person was told
};

// Reads the file into new rows completed from the articles (ArchivioArticoli) and appends
// them to righe; on any refusal righe is left as it was and the person is told why. The
// file is then handled by ImportaDettDopo (GestisciFileImportato) only when rows were read.
RisultatoImportRighe ImportaDettaglioDaFile(RigheDocumento& righe, const QString& file,
                                           const ContestoImportRighe& contesto);
// The same on a document's rows (of its type), arguments in the order of the callers.
bool ImportaDettaglioDaFile(Documento& doc, const QString& file, const QString& separatore,
                            const QString& qualificatore, double sconto1, int codifica,
                            int listino, int sconto2, int sconto3, int modoSconto,
                            int tipoSconto, bool vendita, bool scontiSommati);

// After an import: 3 moves the file to the history folder, 1 deletes it, 2 asks first, 0
// nothing.
void GestisciFileImportato(int tipo, int operazione, const QString& file);

// The fields of one delimited line (separator empty: tab). With a qualifier a field that
// starts with it runs to the closing one; without, a field that starts with a double quote
// loses every double quote and one that starts with an apostrophe every apostrophe. Each
// field is trimmed and keeps only the characters 32 to 122.
QStringList CampiRigaImport(const QString& riga, const QString& separatore,
                            const QString& qualificatore);

}  // namespace qo
