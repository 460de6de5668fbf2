#pragma once

// The running totals of the document while its rows are written, computed on the records of
// its rows (each grid row's reading that its document row is made from, LeggiRigaDettaglio):
// taxable, VAT, discounts, exempt and withholding, with the header's transport, stamp duty,
// sundry costs and contributions; the partial-total rows, the packages total, the roundings
// per VAT line and the two row commands that change the totals, which write into the grid.

#include <QString>

namespace qo {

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
