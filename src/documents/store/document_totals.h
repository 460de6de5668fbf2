#pragma once

// Totals of the current document: the VAT summary of at most four lines keyed by VAT
// code, header and row discounts, transport, stamp duty, other costs and the packaging
// levy, withholding tax and contributions, gifts, advances and the one-cent adjustments,
// all computed from RigheDocAttivo into the header of TestataDocAttiva. Also the
// discount-chain texts ("10+5+2") and the look-up of VAT codes in the VAT table.

#include <QString>

namespace qo {

// Set by every computation of the totals that had to drop an amount because its VAT code
// found no free line among the four of the summary; cleared when a computation adds every
// amount. While it is set the totals are wrong, and the document must not be saved or
// output (TotaliDocumentoSalvabili).
extern bool RiepilogoIvaIncompletoOk;

// Accumulated by AggiungiImportoIva during a computation: the amounts of negative VAT
// codes, the amounts exempt from withholding (codes 200..299, 400..499) and from
// contributions (300..499), and whether any code of 200..499 was met.
extern double ImportoCodiciIvaNegativi;
extern double ImportoEsenteRitenuta;
extern double ImportoEsenteContributi;
extern bool CodiciIvaSpecialiOk;

// The error shown when a fifth VAT code is met.
inline constexpr const char* TestoTroppeAliquoteIva =
    "Il programma gestisce al massimo 4 aliquote IVA";

// --- Totals.

// The lump-sum discount applies: document year before 2016 and ScontoForf3 non-zero.
// From 2016 on it sets ScontoForf3 to 0 and answers false.
bool ScontoForfettarioAttivo();
void CalcolaTotaliDocumento();
void CalcolaTotaliRighe(bool primoSconto);
void AggiungiImportoIva(bool omaggio, bool contaZeri, double codice, double fattoreTestata,
                        double fattoreRiga, double importo);
void SommaRiepilogoIva(bool arrotonda);
// Both return whether they computed anything.
bool CalcolaRitenuta();
bool CalcolaContributi();
// VAT of summary line i (1..4), 0 outside; the second carries the cent adjustment.
double ImportoIvaLinea(int i);
double ImportoRiepilogoIva(int i);
double FattoreScontiTestata();
void ConvertiConaiPre2019();
double ContributoDetratto();
bool CodiceIvaOrdinario(double codice);
void ControllaImportiNegativi();
// False, after telling the user, while the last computation of the totals dropped an
// amount (RiepilogoIvaIncompletoOk): the save and the output of a document call it.
bool TotaliDocumentoSalvabili();

// The header's total-lock code (TpBloccaTot): 1 totals locked; else 2 with the cent on the VAT
// when the last total assignment put it there, 3 with the cent on the VAT otherwise; 0 none.
int TipoBloccoTotali(bool bloccati, bool centesimoIva, bool centesimoAssegnato);

// --- Discount chains.

void LeggiScontiComposti(const QString& testo, const QString& etichetta, double& primo,
                         int& secondo, int& terzo);
double FattoreSconti(double a, double b, double c);
double FattoreScontoTesto(const QString& testo);
QString ScontoEquivalente(const QString& testo);
QString ScomponiSconto(bool soloInteri, double p);
QString TestoSconti(double primo, int secondo, int terzo);

// --- VAT table.

// Number-format code of VAT rates.
inline constexpr int CodFormatoIva = 14;

void DatiAliquotaIva(double codice, QString& natura, QString& descrizione);
// The nature code and the description left of a VAT table comment (steps of
// DatiAliquotaIva after the look-up).
void SeparaNaturaIva(const QString& commento, QString& natura, QString& descrizione);
// Forgets the answers DatiAliquotaIva keeps per code; the lookup tables call it when one is
// saved.
void AzzeraCacheAliquotaIva();
// Puts the accumulated amounts, the flags and the VAT cache back to their start values
// (AzzeraStatoDocumentiAzienda calls it); a global added to this file gets its start value there
// too.
void AzzeraStatoTotaliDoc();
QString DescrizioneAliquotaIva(double codice);
QString CodiceNaturaAliquota(double codice);
QString CodiceNaturaIva(double codice);
QString TestoAliquotaIva(double codice);
double ValoreAliquotaIva(double codice);

}  // namespace qo
