#pragma once

// The issued-documents analysis without its window: the documents of a type (every series
// asked, every year of the period) read as one figure per document (its header totals) or
// one per document row, kept in a working list in ascending order of counterpart and town,
// then grouped into the analysis table by one of 22 groupings and written to the grid.
//
// The groupings by counterpart (19) and by article (20) keep the internal codes as the
// table's keys, also across runs with "Somma ai dati precedenti": the names and descriptions
// are put in place of the codes only in the grid.

#include "analysis/documents/document_analysis_rows.h"
#include "analysis/frame/analysis_table.h"

#include <QString>

#include <array>
#include <vector>

namespace qo {

struct RecArchivio;

namespace platform {
class ModelloGriglia;
}

namespace analisi_doc {

// " Utilizzare il ...".
enum class FonteAnalisi { Dettaglio = 0, TotaleDocumento = 1, NumeroDocumenti = 2 };
// " calcolando ... ": the first two for "Totale documento".
enum class CalcoloAnalisi { Imponibile = 0, Totale = 1, Quantita = 2, Margine = 3 };

// The groupings of "Risultati raggruppati per:", 1..22.
constexpr int NumRaggruppamentiDoc = 22;
constexpr int RaggrMeseDoc = 7;          // "Mese", the default
constexpr int RaggrControparteDoc = 19;  // the counterparts' plural name
constexpr int RaggrArticoloDoc = 20;     // the articles' plural name
constexpr int RaggrMultiCategorieDoc = 21;
// The empty key of a label grouping.
inline const QString AltroDoc = QStringLiteral("0 - Altro");

struct ParametriAnalisiDocumenti {
  ScansioneDoc scansione;
  FonteAnalisi fonte = FonteAnalisi::TotaleDocumento;
  CalcoloAnalisi calcolo = CalcoloAnalisi::Imponibile;
  int raggruppamento = RaggrMeseDoc;
  // "Convertire da Lire a Euro se magg. di" and the number of its box.
  bool convertiLire = false;
  double sogliaLire = 0;
  FiltriTesto filtriTesto;
  FiltriCategorie filtriCategorie;
  // "Multi-categorie da analizzare": customer A, B, C, commodity, article A, B, C.
  std::array<bool, 7> multiCategorie{};
  bool visualizzaCodice = false;  // "Visualizza anche il codice"
  bool anno4Cifre = true;         // "Anno a 4 cifre"
  bool togliVuote = true;         // "Togli le righe vuote"
  bool dividi = false;            // "Dividere gli importi per il valore"
  double divisore = 0;
  bool sommaPrecedenti = false;  // "Somma ai dati precedenti"
};

// A node of the working list: the row, its key (upper case of the trimmed name + "*" + the
// trimmed town) and whether it is the first node met of its key.
struct RecListaCli {
  REC_PNOTs REC;
  QString NomCit;
  int NumProg = 0;
  bool PrimoCliOk = false;
};

// What a run leaves for the next one (the window keeps it while open).
struct StatoAnalisiDocumenti {
  TabellaAnalisi tabella;
  std::vector<RecListaCli> lista;
  int raggruppamento = RaggrMeseDoc;
  FiltriCategorie filtriCategorie;
  int movimenti = 0;  // rows read
  int clienti = 0;    // keys met for the first time
  bool interrotto = false;
};

// Whether the grouping needs the document rows (categories of the articles, articles, and
// the multi-category grouping with an article category ticked).
bool RaggruppamentoRichiedeRighe(int raggruppamento, const std::array<bool, 7>& multi);
// The source a run uses: "Dettaglio documento" when the grouping needs rows.
FonteAnalisi FonteEffettiva(const ParametriAnalisiDocumenti& p);

// The figure of a document (source "Totale documento" or "N. di doc. emessi"), negative for a
// credit note, converted from lire when asked.
double CifraDocumento(const Rec_TestFatt2v& t, const ParametriAnalisiDocumenti& p);
// The figure of a row (source "Dettaglio documento"), negative for a credit note.
double CifraRiga(ARTC& riga, bool notaCredito, CalcoloAnalisi calcolo);

// Reads the documents into the working list (emptied first) and counts rows and customers.
// Returns false when the user stopped the run.
bool LeggiListaDocumenti(const ParametriAnalisiDocumenti& p, StatoAnalisiDocumenti& s,
                         const AvanzamentoScansione& avanzamento = {});
// Groups the working list into the table (cleared first unless "Somma ai dati precedenti";
// with it the grouping and the category filters of the previous run are kept), compacts it
// and divides it.
void RaggruppaListaDocumenti(const ParametriAnalisiDocumenti& p, StatoAnalisiDocumenti& s);
// The two parts of RaggruppaListaDocumenti for a window that groups into a table of its own:
// the clearing and the choices of the run (none with "Somma ai dati precedenti"), then every
// node that passes the list filter sent to the grouper.
void PreparaRaggruppamentoDocumenti(const ParametriAnalisiDocumenti& p, StatoAnalisiDocumenti& s);
void RaggruppaNodiDocumenti(const ParametriAnalisiDocumenti& p, const StatoAnalisiDocumenti& s,
                            RaggruppatoreAnalisi& gruppi);
// A whole run: LeggiListaDocumenti then RaggruppaListaDocumenti. False when stopped (the
// table is then left as the previous run left it).
bool EseguiAnalisiDocumenti(const ParametriAnalisiDocumenti& p, StatoAnalisiDocumenti& s,
                            const AvanzamentoScansione& avanzamento = {});

// The key of a row under a grouping of labels (the text before ChiaveGruppoAnalisi).
QString TestoChiaveDocumenti(const REC_PNOTs& r, int raggruppamento,
                             const std::array<bool, 7>& multi, bool visualizzaCodice);
// The label shown for a table label: the codes of groupings 19 and 20 turned into names
// (counterpart field 1; article description, or code / description with the code shown);
// any other grouping's label as it stands.
QString EtichettaMostrataDocumenti(const QString& etichetta, int raggruppamento,
                                   const RecArchivio* controparti, bool visualizzaCodice);

// Names of the groupings, of the measure and its format code.
QString NomeRaggruppamentoDocumenti(int raggruppamento, bool vendita);
QString NomeMisuraDocumenti(FonteAnalisi fonte, CalcoloAnalisi calcolo);
int CodiceFormatoMisuraDocumenti(FonteAnalisi fonte, CalcoloAnalisi calcolo);
// The series length of the multiple charts for a grouping (plain chart modes).
int LunghezzaSerieDocumenti(int raggruppamento);

// Fills the grid from the table, the labels shown as EtichettaMostrataDocumenti gives them.
// Returns the last data row.
int RiempiGrigliaDocumenti(platform::ModelloGriglia& griglia, const StatoAnalisiDocumenti& s,
                           const ParametriAnalisiDocumenti& p);

}  // namespace analisi_doc
}  // namespace qo
