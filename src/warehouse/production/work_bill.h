#pragma once

// The work bill ("Distinta di Lavorazione"): the multi-level explosion of the articles to
// produce into the materials they need, the totals per material against the stock
// ("Distinta"), every node of the explosion ("Esplosione"), the materials optionally grouped
// ("Riepilogo"), the maximum quantity the stock allows, the reference texts of the result
// rows and the rows of the order list. Pure computations on row lists and grids: the
// production window shows what they fill.

#include "documents/store/document.h"
#include "warehouse/production/production_rows.h"

#include <QString>
#include <QStringList>

#include <map>
#include <unordered_map>
#include <vector>

namespace qo {

namespace platform {
class Griglia;
}
struct ELEM;

// One material of the totals (kept in ascending ordinal order of the code).
struct NodoTotaleLavorazione {
  ELEM* PCLAV = nullptr;
  QString CODART;
  double TOTQTA = 0.0;
};

// One node of the explosion, in the order the nodes were added. RecArt.REC.Ncolli holds the
// number of the finished product the node belongs to, RecArt.ecAnno the product code read
// from the bill record, RecArt.Note_FE the reference.
struct NodoDettaglioLavorazione {
  ELEM* PCLAV = nullptr;
  ARTC RecArt;
  bool PF = false;
  bool Valido = false;
  QString sNumPF;
  QString Rifer;
  double Peso = 0.0;  // unit weight: the article's field 48 for materials, 0 for products
};

// The explosion's state and results.
struct EsplosioneLavorazione {
  int livelloMassimo = 12;  // Sp_Livello
  bool usaGiacenza = false;
  bool dettaglio = false;
  int numeroProdotto = 0;
  // The type of the document the production was opened from: the costs shown take its price
  // format (the work bill has no type of its own).
  int tipoDoc = 0;
  std::map<QString, NodoTotaleLavorazione> totali;
  std::vector<NodoDettaglioLavorazione> nodi;
  // The working stock of sub-assemblies, read from field 22 on first use.
  std::unordered_map<const ELEM*, double> giacenze;
};

// Explodes every product row (U = usaGiacenza, T = dettaglio).
void EsplodiProdotti(EsplosioneLavorazione& x, RigheDocumento& righe, bool usaGiacenza,
                     bool dettaglio);
// The recursive explosion of one row at a level.
void EsplodiComponente(EsplosioneLavorazione& x, ARTC& riga, int livello);
// Adds a leaf to the totals and, with the flag, to the detail.
void AccumulaComponente(EsplosioneLavorazione& x, bool dettaglio, ARTC& riga);

// The working rows: source 1 the articles grid, 2 the grid and the summary, 3 the summary
// (only when shown). With maxProduzione and fewer than two coded rows every quantity is 1
// and titoloMax reads " Max produzione dell'articolo " (else " ... dell'ordine "). With
// soloDifferenza and differenza, the stock of each article is taken off (not below 0).
// True when a quantity read was not zero.
bool PreparaRigheProduzione(RigheDocumento& righe, const platform::Griglia& articoli,
                            const platform::Griglia* riepilogo, bool maxProduzione, bool differenza,
                            int fonte, bool soloDifferenza, QString* titoloMax = nullptr);

// The document data given by the rows editor, and the reference template.
struct ContestoRiferimento {
  QString modello;            // Edit_Rif
  QStringList datiDocumento;  // the "|" fields of the document's data
};
// The "Riferimento" text of a result row.
QString ComponiRiferimento(const NodoDettaglioLavorazione& nodo, int numeroRiga,
                           const QString& testoProdotto, const ContestoRiferimento& c);
// The "|" list of a document's data that the reference placeholders $NP .. $DC read: the
// internal number, the printed number, the date, the name, the addressee, the town, the 33
// header answers and the registration date.
QString DatiDocumentoProduzione(const Rec_TestFatt2v& t, std::int32_t numeroDoc,
                                const QString& numeroStampa);

// The maximum production: label31 (the quantity, "-" without materials) and label32 (the
// first short article).
struct MaxProduzione {
  QString quantita;
  QString articolo;
};
MaxProduzione CalcolaMaxProduzione(const EsplosioneLavorazione& x);

// Titles of the three result grids.
QStringList TitoliDistintaLavorazione();
QStringList TitoliEsplosione();
QStringList TitoliRiepilogo();
constexpr int NumColonneDistintaLav = 26;
constexpr int NumColonneEsplosione = 25;
constexpr int NumColonneRiepilogo = 25;

// Fills the "Distinta" grid: working rows without article first, then one row per material;
// true when something is to order. Packs divide columns 3-6 by the article's field 42.
bool RiempiDistintaLavorazione(platform::Griglia& g, const EsplosioneLavorazione& x,
                               const RigheDocumento& righe, bool confezioni, bool decimali);
// Completes the detail from the registry (description and additional columns of materials;
// VAT, unit and cost of all) and gives materials their unit weight.
void CompletaDettaglio(EsplosioneLavorazione& x);
struct TotaliEsplosione {
  double costoMateriali = 0.0;
  double costoProdotti = 0.0;
  double peso = 0.0;
};
TotaliEsplosione MostraEsplosione(platform::Griglia& g, const EsplosioneLavorazione& x,
                                  const ContestoRiferimento& c);
// Marks the summary rows and merges equal ones (same code and reference) with raggruppa.
void RaggruppaRiepilogo(EsplosioneLavorazione& x, bool raggruppa);
void MostraRiepilogo(platform::Griglia& g, const EsplosioneLavorazione& x,
                     const ContestoRiferimento& c);

// The rows of the order list from the "Distinta" grid: column 4 ("Servono") or 6 ("Ordinare").
RigheDocumento PreparaRigheOrdine(const platform::Griglia& distinta, bool servono);

// The last row of a result grid with a code (0 when none).
int UltimaRigaRisultato(const platform::Griglia& g, int colonnaCodice);

}  // namespace qo
