#pragma once

// What the two document analyses (the issued-documents analysis and the multi-year variation
// on the documents) read from the document store: the scan of the KEY files of a type, its
// series and years, with the key filters (free slots, the year's reading window, the per-year
// day-and-month window), the user's access and the two header conditions; the analysis row
// filled from a document's header and rows; the text filters, the category filters and the
// customers choice that both apply to the rows.

#include "analysis/frame/analysis_filters.h"
#include "documents/store/document_records.h"

#include <QString>

#include <functional>
#include <vector>

namespace qo {

struct Documento;

namespace analisi_doc {

// One document or one document row, as the analyses group it (the windows' own `REC_PNOTs`).
struct REC_PNOTs {
  QString Descr3;  // row description (blank per document)
  QString Cod3;    // row article code (blank per document)
  QString FORCLI;  // counterpart's name
  int PNG = 0, PNM = 0, PNA = 0;
  double PnImporto2 = 0;
  int PnCodProd1 = 0, PnCodProd2 = 0, PnCodProd3 = 0, PnCodProd0 = 0;
  int PnCodCli1 = 0, PnCodCli2 = 0, PnCodCli3 = 0;
  // Internal code of the row's article (grouping by article): -1 no article code, -2 code not
  // in the articles registry; 0 per document.
  int PnCodIntArt = 0;
  int PnCodIntCli = 0;  // the header's NOMECLIFATT
  QString PnCitta;
  QString PnProv;  // at most 2 characters
  QString PnCap;   // at most 5
  QString PnZona;  // at most 5
  bool PnNuovoCli = false;
};

// The header fields of a row: counterpart, date (the document date, or the competence date),
// customer categories, town, province, postcode, zone, new-customer flag.
REC_PNOTs RigaDaTestata(const Rec_TestFatt2v& testata, bool dataCompetenza);

// --- Figures.

// The row's amount (quantity x price x discounts) without VAT when prices include it.
double ImportoNettoRiga(ARTC& riga, bool prezziIvaCompresa);
// The lire conversion: an amount whose absolute value is at least the threshold is divided
// by 1936.27.
constexpr double LireEuro = 1936.27;
double ConvertiLire(double importo, double soglia);

// --- Text filters ("Cod.", "Des. ", "Nome", "Città", "Provincia", "Zona") with the match
// switches shared by the six (CorrispondeFiltroTesto).
struct FiltriTesto : OpzioniFiltroTesto {
  FiltroTestoAnalisi codice, descrizione, nome, citta, provincia, zona;
};
// Every active filter on its field, in the order code, description, name, city, province, zone.
bool PassaFiltriTesto(const REC_PNOTs& r, const FiltriTesto& f);

// --- Category filters and the customers choice.
struct FiltriCategorie {
  // Customer A, B, C, article A, B, C, commodity.
  FiltroCategoriaAnalisi clienteA, clienteB, clienteC, articoloA, articoloB, articoloC,
      merceologica;
  SceltaClienti clienti = SceltaClienti::Tutti;
  bool FiltroProdotti() const;
};
bool PassaFiltriCategorie(const REC_PNOTs& r, const FiltriCategorie& f);

// --- Header conditions.
struct CondizioneTestata {
  bool attiva = false;
  int campo = 0;  // position in the list of NomeCampoFiltroDoc
  QString valore;
  bool uguale = false;  // "="
  bool non = false;     // "non"
};
struct CondizioniTestata {
  CondizioneTestata prima, seconda;
};
// Whether a header passes the conditions (the first off: always).
bool PassaCondizioniTestata(const Rec_TestFatt2v& testata, int tipo, const CondizioniTestata& c);

// --- The scan.
struct ScansioneDoc {
  int tipo = 1;
  // Series to read (0..11); empty: the type's current series.
  std::vector<int> serie;
  // The period: years annoDa..annoA; the first year read from giornoDa/meseDa, the last to
  // giornoA/meseA (the multi-year variation reads whole years: 1/1 and 31/12).
  int giornoDa = 1, meseDa = 1, annoDa = 0;
  int giornoA = 31, meseA = 12, annoA = 0;
  // "Per ogni anno analizzare solo il periodo dal": the day-and-month window of every year.
  bool periodoAnnuo = false;
  int ggPeriodoDa = 1, mmPeriodoDa = 1, ggPeriodoA = 31, mmPeriodoA = 12;
  // "Utilizzare la data di competenza": the year's window is tested on the competence date
  // (the key's date is not tested against it).
  bool dataCompetenza = false;
  CondizioniTestata condizioni;
};

// The wait text of a year and series; returns false when the user stopped the run.
using AvanzamentoScansione = std::function<bool(const QString& testo)>;
// Called for every document that passed the key filters, the access and the header
// conditions: doc holds its identity, key and header (no rows: LeggiRigheDoc reads them).
// Returns false to stop the scan.
using VisitaDocumento = std::function<bool(Documento& doc)>;

// Scans the documents, series by series in the order given and year by year, each KEY file
// from its last record down to record 1. A store whose KEY or header file cannot be opened
// is skipped silently. Returns false when stopped.
bool ScandisciDocumenti(const ScansioneDoc& s, const VisitaDocumento& visita,
                        const AvanzamentoScansione& avanzamento = {});
// The document's rows (into doc.Righe).
void LeggiRigheDoc(Documento& doc);

// The 31/372 key of a date.
int ChiaveData(int giorno, int mese, int anno);

}  // namespace analisi_doc
}  // namespace qo
