#pragma once

// The export of electronic invoices for the accountant (TFormExpComm): the chosen documents'
// XML or signed files copied from the e-invoice year folder into a folder, packed into a zip
// archive and, when wished, mailed; in the exchange-system mode the archive goes by certified
// mail to the exchange system and the invoices sent are marked and posted.

#include <QString>

namespace qo {

// The lists are "|" lists, one entry per document whose file exists in the year folder:
// prefissi (year-series-number- prefixes), files (file names in the year folder), nomi
// (counterpart names), date, numeri, serie (series letters). nomeCartella is the default name
// of the new folder. modoSdi: the exchange-system (archive-sending) mode; tipo: the documents'
// type, whose store the exchange-system mode marks, and whose side (sales or purchases) gives
// the options remembered and the registry the mail window offers. Returns true when the person
// confirmed and at least one file was exported; conteggio is the number of files copied or packed,
// cartella the export folder, and apriCartella asks the caller to open that folder in the file
// explorer.
bool EsportaFattureCommercialista(QString& cartella, int& conteggio, const QString& serie,
                                  bool& apriCartella, const QString& nomeCartella,
                                  const QString& prefissi, const QString& files,
                                  const QString& nomi, const QString& date, const QString& numeri,
                                  bool modoSdi, int tipo);

}  // namespace qo
