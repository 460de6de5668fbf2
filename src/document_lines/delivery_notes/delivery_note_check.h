#pragma once

// The check of the delivery notes a deferred invoice is made from: the references the
// invoice's rows carry ("DDT N." + number + " DEL " + date, each followed by that note's
// rows), the delivery notes stored for the same counterpart in a period, the matching of the
// two, and the rewriting of the matched notes with the reference to the invoice and the
// invoice's detail rows. Every routine takes its documents as values.

#include "documents/store/document.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// A reference row of the invoice: its row number (from 1), the referenced number as
// compared with stored numbers (NormalizzaNumeroRif) and the first 10 characters of the
// referenced date, trimmed.
struct RifDdtFattura {
  int riga = 0;
  QString numero;
  QString data;
};

// A stored delivery note listed for the invoice: its progressive (key record number), its
// document number, its date as dd/mm/yyyy and the transferred mark of its key.
struct DdtInserito {
  int progressivo = 0;
  int numero = 0;
  QString data;
  bool trasferito = false;
};

// The check marks of the two lists.
inline const QString SpuntaDdtOk = QStringLiteral("Ok");
inline const QString SpuntaDdtMancante = QStringLiteral("######");
inline const QString SpuntaDdtAggiornato = QStringLiteral("Aggiornato");

// The reference rows of the rows, in order. Every row's ecNdoc takes the number of the last
// reference row above it (0 for reference rows and for rows before the first reference).
std::vector<RifDdtFattura> RiferimentiDdtFattura(RigheDocumento& righe);

// The delivery-note type of an invoice's side: 2 for sales invoices (type 1), else 6.
int TipoDdtPerFattura(int tipoFattura);

// The first day of the period proposed for an invoice date: the first of the month before
// (the first of January for an invoice in January).
void InizioPeriodoDdt(int giorno, int mese, int anno, int& daGiorno, int& daMese, int& daAnno);

// The delivery notes of the store of type, year and series whose counterpart is the given one,
// whose state is neither 'A' nor 'V' and whose date key (day + month x 31 + year x 372) lies
// between the two keys inclusive, in record order. letti is false when the store could not be
// read (its lock or a read failed).
std::vector<DdtInserito> CercaDdtInseriti(int tipo, int anno, int serie, int controparte,
                                          int daChiave, int aChiave, bool& letti);

// Matches each reference with a number and a date against the stored notes of the same
// number and date text: "Ok" on both, or "######" on the reference. The marks are given per
// entry (empty for none).
void AbbinaDdt(const std::vector<RifDdtFattura>& riferimenti,
               const std::vector<DdtInserito>& inseriti, std::vector<QString>& spunteFattura,
               std::vector<QString>& spunteInseriti);

struct OpzioniAggiornaDdt {
  bool riferimentoFattura = false;   // mark transferred and write the invoice's reference
  bool dettaglio = false;            // replace the note's rows by the invoice's rows for it
  bool controllaTrasferiti = false;  // list the notes already marked transferred
};

struct EsitoAggiornaDdt {
  QString giaTrasferiti;  // " N." + number + "-" + date + "; " for each
  QStringList errori;     // the notes that could not be read or saved
};

// Works on the stored notes whose mark is "Ok" (their marks become "Aggiornato" when they
// are saved). The invoice gives its progressive, series, date and rows (their ecNdoc set by
// RiferimentiDdtFattura).
EsitoAggiornaDdt AggiornaDdt(const Documento& fattura, int tipoDdt, int serieDdt,
                             const std::vector<DdtInserito>& inseriti,
                             std::vector<QString>& spunteInseriti,
                             const OpzioniAggiornaDdt& opzioni);

}  // namespace qo
