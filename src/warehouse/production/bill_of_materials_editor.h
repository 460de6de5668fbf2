#pragma once

// The bill-of-materials editor's routines: the grid of components of one finished article
// (12 columns, row 0 the titles), its unit cost and weight, the bill loaded into the grid and
// saved from it, and the two entry points: the standard bill of articles (ApriDistintaBase) and
// the bill of one document row (ApriDistintaRiga).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace qo {

namespace platform {
class Griglia;
}
struct ELEM;
struct RecArchivio;

// The grid's columns.
enum ColonnaDistinta {
  ColDbNumero = 0,
  ColDbCodice = 1,
  ColDbDescrizione = 2,
  ColDbRiferimento = 3,
  ColDbQuantita = 4,
  ColDbSfrido = 5,
  ColDbFormula = 6,
  ColDbUnita = 7,
  ColDbCosto = 8,
  ColDbCostoTotale = 9,
  ColDbPeso = 10,
  ColDbRifDoc = 11,
  ColonneDistinta = 12
};

// The preferences of one mode of the editor (page "Preferenze").
struct PreferenzeDistinta {
  int costo = 0;            // RadioGroup1: 0 last cost (28), 1 current average (52), 2 historic (31)
  int digitaFino = 2;       // RadioGroup2: item i is column i + 1
  bool aggiornaProdotto = true;  // CheckBox1
  bool aggiornaCosti = true;     // CheckBox2: refresh costs, units and weights from the registry
  bool prezzoRicarico = false;   // CheckBox4 (row mode only)
  bool cambioColore = true;      // CheckBox5
  bool ricercaInvio = false;     // CheckBox_Ric
};
// The mode's set, from and back into the last-used settings.
PreferenzeDistinta PreferenzeModoDistinta(bool riga);
void MemorizzaPreferenzeDistinta(bool riga, const PreferenzeDistinta& p);

// The last total cost text of the editor (read by the callers of the row mode).
extern QString CostoTotaleDistinta;
// What the editor asks the document row to carry when it closes in row mode: its cost, the
// price made from it with the mark-up, and the cost as text.
struct RiportoDistinta {
  bool costo = false;
  bool prezzo = false;
  QString testoCosto;
};
extern RiportoDistinta RiportoDistintaBase;
void AzzeraStatoEditorDistinta();

// The cost of an article that the preference chooses (fields 28, 52 or 31).
double CostoArticoloDistinta(const ELEM* articolo, int scelta);
// The weight format: that of article field 48, or 13.
int FormatoPesoDistinta();

struct TotaliDistinta {
  double costo = 0.0;
  double peso = 0.0;
};
// Costs of rows 1 .. last used: with aggiorna each row's cost (as the preference chooses), unit
// (when blank) and weight are refreshed from its article ("Articolo Composto da se stesso" for
// the product itself); column 9 = cost × quantity × (1 + waste %); the weight adds quantity ×
// unit weight (no waste). Bad numbers are reported once.
TotaliDistinta CalcolaCostiDistinta(platform::Griglia& g, bool aggiorna, const ELEM* prodotto,
                                    int sceltaCosto);
// The last row with a code or description.
int UltimaRigaDistinta(const platform::Griglia& g);
// The component list into the grid (rows from 1; the grid grows to the components + 300 rows).
void ListaInGrigliaDistinta(platform::Griglia& g);
// The grid's rows with a code into the component list.
void GrigliaInListaDistinta(const platform::Griglia& g);
// Fills a row from an article: code, description, cost, unit, weight and quantity 1 when
// blank; warns about an article without code.
void CompilaRigaComponente(platform::Griglia& g, int riga, const ELEM* articolo, int sceltaCosto);
// A changed cell once left: completion shortcuts, look-ups and number formats.
void ControllaCellaDistinta(platform::Griglia& g, int colonna, int riga, bool tastoDigitato,
                            const PreferenzeDistinta& p, const ELEM* prodotto);

// The "*.Ldb" list of the grid: 11 lines (columns 1 to 11, trimmed, without control
// characters) for every used row with a code.
QStringList RigheListaDistinta(const platform::Griglia& g);
// A list's rows appended after the last used row, 11 lines a row (an incomplete last row
// takes empty cells); the grid grows by 301 rows whenever fewer than 100 remain.
void IncollaListaDistinta(platform::Griglia& g, const QStringList& righe);

// One edit's state.
struct EditDistinta {
  RecArchivio* archivio = nullptr;
  ELEM* prodotto = nullptr;
  bool riga = false;
  // The type of the document the bill is opened from (row mode: whose row it is); none outside
  // any document.
  std::optional<int> tipoDoc;
  std::int32_t riferimento = 99999999;
  bool copiaAlSalvataggio = false;
  bool modificata = false;
  bool confermata = false;
};

// Saves the grid's bill: list from the grid, the product's cost and weight when asked, then
// the row bill (row mode) or the standard bill with field 59 (article mode). False when a
// write failed.
bool SalvaDistintaEditor(platform::Griglia& g, EditDistinta& e, const PreferenzeDistinta& p,
                         const QString& caption, bool log);

// The standard bill of articles: the search (unless senzaRicerca) chooses the products, each
// edited in turn while confirmed; tipoDoc is the type of the document the caller works on (none
// outside any document). True when the last bill edited was confirmed.
bool ApriDistintaBase(RecArchivio* archivio, bool modifica, bool senzaRicerca,
                      std::optional<int> tipoDoc);
// The bill of one row: riferimento in/out (a negative reference is a bill shared with the row it
// was copied from and is saved as a new chain); tipoDoc is the type of the row's document (the
// window names it). True when "OK" was pressed.
bool ApriDistintaRiga(RecArchivio* archivio, ELEM* prodotto, std::int32_t& riferimento,
                      int tipoDoc);

}  // namespace qo
