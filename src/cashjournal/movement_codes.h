#pragma once

// The movement codes of the active cash-journal account, as other areas reach them.

#include "cashjournal/journal_files.h"
#include "foundation/movement_code_files.h"

#include <QList>
#include <QString>

namespace qo {

// One movement code of a codes file: the code (at most 5 characters), a running amount that
// the balance window totals movements in, and its description (at most 250 characters).
struct RecCodMov {
  QString Codice;
  double Importo = 0;
  QString Descrizione;
};
// The codes of one codes file, loaded, used and emptied inside one operation.
extern QList<RecCodMov> ListaCodiciMov;
// The code lists sort by letter and description (else by code alone). Kept with the last-used
// values of the code windows; the program sets it after every load of those values.
extern bool OrdineCodiciDescrOk;

// CondivisioneCodici, the code list and its order back to their start
// values; AzzeraStatoPrimaNota calls it.
void AzzeraStatoCodiciMovimento();
// Rebuilds CondivisioneCodici (foundation/movement_code_files.h) from the accounts read; every
// list that reads the accounts file calls it.
void RegistraCondivisioneCodici(const QList<RecContoPn>& conti);
// Reads a codes file (a code line, then its description line, per code) into ListaCodiciMov,
// emptied first with svuota, then sorts the list; the number of codes read, 0 when the file
// cannot be opened.
int CaricaCodiciMov(const QString& percorso, bool svuota);
void SvuotaCodiciMov();
// Appends one code at the tail of the list (running amount 0).
void AggiungiCodiceMov(const QString& codice, const QString& descrizione);
// Sorts the list ascending by the comparison key of the code's letter and description
// (OrdineCodiciDescrOk), else of the code; codes with the same key keep their order.
void OrdinaCodiciMov();
// The description of a code (normalised and padded) in the codes file of the active account's
// kind; empty when absent or unreadable.
QString DescrizioneCodMov(const QString& codice);
// The description of a code in ListaCodiciMov; empty when absent.
QString DescrizioneCodMovLista(const QString& codice);
// The first code of ListaCodiciMov with exactly that description whose income flag
// (CodMovEntrata) is entrata; empty when none.
QString CercaCodMovDaDescr(const QString& descrizione, bool entrata);
// Lets the person choose a movement code of the active account; empty when none was chosen.
QString ScegliCodMov(bool primo, bool secondo, bool terzo);

}  // namespace qo
