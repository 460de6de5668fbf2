#pragma once

// The payment receipt: a numbered receipt for money received, filled from the payer's
// registry element and printed through the document print engine with a print module. The
// receipt is not stored; only its yearly number counter is ("NP_Ric" + yy + ".dat" in the
// archives folder, one line: the next number to propose).

#include "documents/store/document.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

struct RecArchivio;

// Opens the receipt window for the registry's current element (the payer) of a collection or
// payment of documents of type tipo, dated
// giorno/mese/anno, with the reason text and the sum. Returns the number of the last receipt
// printed, previewed or written as PDF from the window, 0 when none. The receipt is drawn from
// a document of its own: the caller's current document (header, type, year, rows) is left as
// it was.
int ApriRicevuta(int tipo, RecArchivio* archivio, int giorno, int mese, int anno,
                 const QString& causale, double somma);

// The width of the rows the reason is cut into.
inline constexpr int LarghezzaRigaRicevuta = 60;

// The counter file of the year (the last two digits of the year in its name).
QString PercorsoNumeroRicevuta(int anno);
// Takes the next number of the year and writes the one after it, under the counter's named
// lock so that two stations never get the same number. A missing file gives 1. A file that
// cannot be read or does not hold a number is reported ("Dati numerici errati -> " + path) and
// left as it is: the result is then false and numero 0. A counter that cannot be written is
// reported too (the number is still given, false returned).
bool RiservaNumeroRicevuta(int anno, int& numero);
// Writes numero as the next number the year proposes ("Aggiorna numero progressivo").
bool AggiornaNumeroRicevuta(int anno, int numero);

// The reason's lines as printed rows of at most 60 characters: lines are joined with blanks
// until the text passes 60 characters or a blank line comes, then cut by word wrap.
QStringList RigheCausaleRicevuta(const QStringList& righeCausale);

// What the receipt prints.
struct DatiRicevuta {
  int Tipo = 1;  // the type of the documents collected or paid
  int Numero = 0;
  int Giorno = 0, Mese = 0, Anno = 0;
  std::array<QString, 4> RicevoDa;  // name, name continued, address, postcode town province
  double Somma = 0.0;
  QString SommaInLettere;
  QStringList Causale;  // the reason's lines as typed
};
// The payer's four lines from the registry's current element (fields 1, 2, 3 and 6 4 5).
std::array<QString, 4> RicevoDaElemento(const RecArchivio* archivio);
// The sum in words, as the receipt writes it.
QString SommaInLettereRicevuta(double somma);
// The document the print module draws: the payer in the header's invoice-to lines, the number
// in NUM_FATT and ALFN_FATT2 (two digits at least), the date, the sum in TOT_FATTURA and in
// words in DestMercNom, the reason as rows whose last non-blank one carries quantity 1 and the
// sum.
Documento DocumentoRicevuta(const DatiRicevuta& dati);

}  // namespace qo
