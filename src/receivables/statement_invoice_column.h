#pragma once

// Customer invoices that earlier versions of this program posted into the "Avere" column of
// the customer's statement of account, the column of the customer's collections, so that the
// balance added collections to invoices instead of taking them off.
//
// How existing statement files are read: every stored movement keeps its columns. A "Dare"
// amount is read as a debit and an "Avere" amount as a credit whoever wrote it; no reader
// moves an amount from one column to the other, so no balance changes by itself. The invoices
// posted into "Avere" are recognised instead (FatturaClienteInAvere) and, at start, the person
// is told how many there are and asked whether to move them into "Dare"; only a "Si" changes
// the files, each statement through the ordinary save and under the party's lock, and every
// change is written to the statements' log. A "No" leaves them as they are and the question
// comes back at the next start.

#include "receivables/statements_ledger.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace qo {

struct RecArchivio;

// A sales document's own movement in a customer's statement with its amount in "Avere" and
// nothing in "Dare": notes that begin with "Ns " (the text the posting of a sales invoice or
// credit note gives them, any letter case) and end with the "E" form of a sales reference tag
// " (V...)E" or with no reference tag at all (tags switched off), a document number, a
// non-zero "Avere" and a zero "Dare". The posting of a sales document writes nothing else of
// that form: its collections carry "P" tags and other texts, commissions "Prov.: ".
bool FatturaClienteInAvere(const Rec_EstrConto& movimento);

// The codes (CodiceInt) of the elements whose valid movement records include such a movement,
// found by one pass over the movement file of the archive; empty when there is none or the
// file cannot be read.
QList<std::int32_t> ElementiConFattureInAvere(const RecArchivio* archivio);

struct EsitoFattureInAvere {
  int trovate = 0;   // movements found in the statements of the archive
  int clienti = 0;   // elements they belong to
  int spostate = 0;  // movements moved into "Dare"
  bool chiesto = false;
};

// Start-up check of the customers' archive: finds the invoices posted into "Avere", asks
// whether to move them into "Dare" and, on "Si", moves them statement by statement (each read
// and saved under the party's lock, as a posting does) and tells what was done. Asks nothing
// when there is none.
EsitoFattureInAvere ControllaFattureClientiInAvere(RecArchivio* archivio);

}  // namespace qo
