/*
 * Answers lookups by position: a label comes from a fixed table, a question number from a small
 * formula. Where a label has a matching number function, the same n passed to both describes one
 * field.
 */
#include "documents/store/exports/filconad_catalogues.h"

#include <iterator>

namespace qo {

namespace {

const char* const fcatCampiCodice[] = {"Cod. Conto Cliente/Forn.", "Cod. nominativo Cliente/Forn.",
                                       "Conti contropartita separati da $", "Codice Cliente/Forn.",
                                       "Tipologia $ Natura Cliente/Forn."};

const char* const fcatCampiTestata[] = {
    "Condizioni Pag.(f-PAT 53)",    "Banca Appoggio (f-PAT 123)", "Annotazioni (f-FTX 7)",
    "Codice ABI (f-PAT 88)",        "Codice CAB (f-PAT 88)",      "Numero c/c (f-PAT 88)",
    "Mezzo di Pag.(f-PAT 196)",     "Note Es.CONAI (f-FTT 4)",    "Destinatario$Tp (odf-BGM 57-92)",
    "Tp$Num$Data$Ora (d-RFF f-NAD)"};

const char* const fcatCampiDestinatario[] = {
    "Destinatario$Tp (odf-BGM 57-92)", "Dest.gruppo$Tp (d-NADBY 7-42)",
    "P.Cons$Tp$Nome$... (d-NADDP)", "Tp$Num$Data$Ora (d-RFF)"};

const char* const fcatCampiOrdine[] = {
    "Destinatario$Tp (odf-BGM 57-92)", "Tipo documento (o-BGM 110)",
    "Conferma Cod$Flag$Tp (o-BGM 163-6-9)", "Consegna Data$Ora$Tp (o-DTM 4-12-16)"};

// N is taken from the array, so a label added to a table widens the accepted range by itself.
template <std::size_t N>
QString FcatVoce(const char* const (&voci)[N], int n) {
  return n >= 1 && n <= static_cast<int>(N) ? QString::fromUtf8(voci[n - 1]) : QString();
}

}  // namespace

QString NomeCampoCodiceFilconad(int n) {
  return FcatVoce(fcatCampiCodice, n);
}

QString NomeCampoTestataFilconad(int n) {
  return FcatVoce(fcatCampiTestata, n);
}

// 1 to 3 stay as they are, 4 to 9 give 15 to 20, and 10 gives 26.
int CampoTestataFilconad(int n) {
  if (n >= 1 && n <= 3) return n;
  if (n == 10) return 26;
  return n + 11;
}

QString NomeCampoDestinatarioFilconad(int n) {
  return FcatVoce(fcatCampiDestinatario, n);
}

// 1 to 4 give 20, 21, 25 and 26; invoice fields 9 and 10 also use questions 20 and 26.
int CampoDestinatarioFilconad(int n) {
  if (n == 3) return 25;
  if (n == 4) return 26;
  return n + 19;
}

QString NomeCampoOrdineFilconad(int n) {
  return FcatVoce(fcatCampiOrdine, n);
}

// 1 gives 20, shared with the other two message kinds; 2 to 4 give 22 to 24.
int CampoOrdineFilconad(int n) {
  return n == 1 ? 20 : n + 20;
}

}  // namespace qo
