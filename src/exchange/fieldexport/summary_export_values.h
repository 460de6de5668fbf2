#pragma once

// The source values of the export of document summaries: the header catalogue ("Testata",
// 50 rows), the additional data (33), the totals catalogue ("Totali", 50) and the fields of
// the document's party, each as the text one position of the export takes.

#include <QString>

namespace qo {

struct Documento;
struct ELEM;
struct RecArchivio;

// What a run gives the values beyond the document.
struct ContestoValoriRiepExp {
  int categorie = 0;                      // "Categorie": 0 the number, 1 the name, 2 number-name
  int progressivo = 0;                    // the document's sequence number in this export
  bool senzaTotali = false;               // " Non stampare ... " "i totali": every total empty
  bool senzaPeso = false;                 // " Non stampare ... " "il peso": "Totale Peso" empty
  const RecArchivio* archivio = nullptr;  // the party registry
  const ELEM* elemento = nullptr;         // the document's party, null when not found
};

// A category number (1..1000) of a kind (0..6) written per the "Categorie" choice: the number,
// its name, or the number + "-" + the name; a blank result gives the bare number, 0 nothing.
QString TestoCategoriaRiepExp(int tipo, int numero, int scelta);

// The name of header row n (1..50) for a document type.
QString NomeTestataRiepExp(int tipoDoc, int n);
QString ValoreTestataRiepExp(const Documento& doc, int n, const ContestoValoriRiepExp& c);
// The name of additional datum n of the current type ("-" outside 1..33), and its answer.
QString NomeDatoAggiuntivoRiepExp(int n);
QString ValoreDatoAggiuntivoRiepExp(const Documento& doc, int n);
// The name of totals row n (1..50) with the cost-line labels loaded, and its value.
QString NomeTotaliRiepExp(int n);
QString ValoreTotaliRiepExp(const Documento& doc, int n, const ContestoValoriRiepExp& c);
// The VAT of the free goods: TOT_IMPOSTA less the VAT of the four rates.
double IvaOmaggioRiepExp(const Documento& doc);
// Field n of the party element, trimmed; a category field per "Categorie" when it is above 0.
QString ValoreCampoIntestatarioRiepExp(int n, const ContestoValoriRiepExp& c);

}  // namespace qo
