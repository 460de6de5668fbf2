#pragma once

// The running totals of the document while its rows are written, computed on the records of
// its rows (each grid row's reading that its document row is made from, LeggiRigaDettaglio):
// taxable, VAT, discounts, exempt and withholding, with the header's transport, stamp duty,
// sundry costs and contributions; the partial-total rows, the packages total, the roundings
// per VAT line and the two row commands that change the totals. The rows' engines here and in
// prices/, vat/ and instalments/ read the rows as records and give back what they change as
// values (ModificaRigaDettaglio), which the editor window writes into its grid.

#include "document_lines/grid/grid_to_rows.h"
#include "documents/store/document_records.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace qo {

// --- The rows as the engines of the rows editor read and change them.

// The rows in use (1 .. RigheUsateDettaglio) as their records: each row's reading that the rows
// share (LeggiRigaDettaglio, with what could not be read), index 0 being row 1.
std::vector<LetturaRigaDettaglio> LeggiRigheDettaglio();
// The amount as the row's recomputation writes it in the amount column: quantity x price x the
// record's discount factor in the amount format, blank when zero.
QString TestoImportoRiga(const Rec_DettFatt2v& rec);
// The same amount read back from that text.
double ImportoRigaMostrato(const Rec_DettFatt2v& rec);

// What an engine changes in a row of the rows editor: the new texts of the cells it changes
// (the cost plain, as the cost column's person sees it with access to costs); the others stay.
// svuota empties every other cell of the row first, but the code, description and extra
// column 6. The window writes them (TFormMfat3::ApplicaModificheRighe).
struct ModificaRigaDettaglio {
  int riga = 0;  // 1-based
  bool svuota = false;
  std::optional<QString> codice;
  std::optional<QString> descrizione;
  std::optional<QString> quantita;
  std::optional<QString> sconto;
  std::optional<QString> prezzo;
  std::optional<QString> importo;
  std::optional<QString> iva;
  std::optional<QString> unita;
  std::optional<QString> colli;
  std::optional<QString> costo;
  std::array<std::optional<QString>, 13> colonne;  // extra columns 1..12 (index 0 unused)
  std::array<std::optional<QString>, 5> categoria;  // categories 1..4 (index 0 unused)
  bool operator==(const ModificaRigaDettaglio&) const = default;
};
// The changes written into the rows grid.
void ApplicaModificheDettaglio(const std::vector<ModificaRigaDettaglio>& modifiche);
void ApplicaModificaDettaglio(const ModificaRigaDettaglio& modifica);
// A change written into a row of texts as the window writes it into the grid's row.
void ApplicaModificaCelle(CelleRigaDettaglio& celle, const ModificaRigaDettaglio& m);

// "Azzera Sconti": each row with a quantity and a discount gets the price amount / quantity
// (zero for a zero quantity) in the price format formatoPrezzo, and no discount. errore is
// raised by a row of those whose numbers could not be read.
std::vector<ModificaRigaDettaglio> ScontiAzzerati(const std::vector<LetturaRigaDettaglio>& righe,
                                                  int formatoPrezzo, bool& errore);
// "Azzera righe descrittive": each row without an amount loses quantity, price, discount, VAT,
// packages and unit; descrittive counts those with a description. A partial-total row (code
// starting with prefissoParziali, empty when partials are off) that shows a partial amount
// keeps it.
std::vector<ModificaRigaDettaglio> RigheDescrittiveAzzerate(
    const std::vector<LetturaRigaDettaglio>& righe, const QString& prefissoParziali,
    int& descrittive);
// The partial-total rows (code starting with prefisso): each is emptied but code, description
// and extra column 6 and takes the quantity and the amount summed since the previous partial
// row (only the quantity for a code holding "QTA", only the amount for "PRZ"); with
// vuotaAzzera an empty row (no code, no description) starts the sums again.
std::vector<ModificaRigaDettaglio> SubtotaliRighe(const std::vector<LetturaRigaDettaglio>& righe,
                                                  const QString& prefisso, bool vuotaAzzera);

// The roundings per VAT line of "Vari" as shown: the rate, the taxable and the rounding of
// lines 1..4 (index 0 unused), and the rounding of the document total.
struct ArrotondamentiIva {
  std::array<QString, 5> aliquota;
  std::array<QString, 5> imponibile;
  std::array<QString, 5> arrotondamento;
  QString totale;
};
ArrotondamentiIva ArrotondamentiDaMostrare(const Rec_TestFatt2v& t);
// The roundings typed (arrotondamento and totale) into the header; errore on a text that is not
// a number.
void ScriviArrotondamenti(const ArrotondamentiIva& a, Rec_TestFatt2v& t, bool& errore);

// The five editor totals.
struct TotaliDettaglio {
  double imponibile = 0.0;
  double iva = 0.0;
  double sconti = 0.0;
  double esente = 0.0;
  double ritenuta = 0.0;
};
extern TotaliDettaglio TotaliEditor;
// The last "Assegna il totale uguale a ..." put the rounding cent on the VAT.
extern bool CentesimoIvaAssegnato;
// Back to its start value (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoTotaliDettaglio();

// The store's totals of the document being edited computed into its header
// (CalcolaTotaliDocumento). During a save (between IniziaTotaliSalvataggio and
// ConcludiTotaliSalvataggio) a document that is, field for field, the one the save last computed
// them on keeps them: leaving the rows computes them to check the VAT rates, the save's
// preparation asks again after storing the header and the rows, and finds them done when
// nothing changed.
void CalcolaTotaliDocumentoDettaglio();
void IniziaTotaliSalvataggio();
void ConcludiTotaliSalvataggio();
// Whether a save is between the two above.
bool TotaliSalvataggioAttivo();
// How many times the routine above computed the totals since the state was reset.
int CalcoliTotaliDocumentoDettaglio();

// The rows in use of the grid: the last row with a code or a description (no command
// enabling; ContaRigheDettaglio does that too).
int RigheUsateDettaglio();

void SommaPerAliquota(double aliquota, double importo);
void CalcolaTotaliDettaglio();
void CalcolaSubtotali();
QString TotaleColli();
void MostraArrotondamentiIva();
void LeggiArrotondamentiIva();
void AzzeraScontiRighe();
void AzzeraRigheDescrittive();
// The manual totals (the posting page's choices) marked when the total differs from taxable +
// VAT by more than the tolerance.
void ControllaTotaliManuali();
// Whether the three total texts do not add up (in whole cents, beyond the tolerance).
bool TotaliManualiDiversi(const QString& imponibile, const QString& iva, const QString& totale);
QString TestoConSegno(bool vuotoSeZero, double valore);
// A line of the VAT summary on the totals page: shown when it has a rate or an amount.
struct LineaRiepilogoIva {
  bool visibile = false;
  QString aliquota;
  QString imponibile;
  QString iva;
};
LineaRiepilogoIva CalcolaLineaRiepilogoIva(int linea);

// The document total the totals page shows (taxable + VAT - withholding).
double TotaleDocumentoDettaglio();

// After the store's totals were computed: the first row (1-based, in the grid) whose VAT code
// (as its record reads it) found no line among the four of the summary, 0 when every row found
// one; -1 when only the header's costs did not fit.
int RigaAliquotaIvaEccedente();
// When the store's last computation dropped an amount (a fifth VAT code), tells the person
// which row to correct, puts the cursor there and returns false.
bool ControllaAliquoteIvaDettaglio();

}  // namespace qo
