/*
 * Holds the values that document analysis windows leave for one another in plain globals, with one
 * function that picks the filter list to offer and another that resets the lot.
 */
#include "analysis/documents/documents_memory.h"

namespace qo {

QString ValoriFiltroTestata;
QString ParamVariazioneDocumenti;
double DivisoreVariazioneDocumenti = 0;
QDate DataDaAnalisiDocumenti;
QDate DataAAnalisiDocumenti;
int AnnoAnalisiDocumenti = 0;

// A history of blanks alone counts as empty.
QString ValoriFiltroTestataCorrenti() {
  return ValoriFiltroTestata.trimmed().isEmpty() ? ValoriFiltroTestataIniziali
                                                 : ValoriFiltroTestata;
}

void AzzeraStatoAnalisiDocumenti() {
  ValoriFiltroTestata.clear();
  ParamVariazioneDocumenti.clear();
  DivisoreVariazioneDocumenti = 0;
  DataDaAnalisiDocumenti = QDate();
  DataAAnalisiDocumenti = QDate();
  AnnoAnalisiDocumenti = 0;
}

}  // namespace qo
