#pragma once

// Totals of a document: the VAT summary of at most four lines keyed by VAT
// code, header and row discounts, transport, stamp duty, other costs and the packaging
// levy, withholding tax and contributions, gifts, advances and the one-cent adjustments,
// all computed from the rows of a Documento into its header. The forms without a document
// work on the current one. Also the
// discount-chain texts ("10+5+2") and the look-up of VAT codes in the VAT table.

#include <QString>

namespace qo {
struct Documento;
struct Rec_TestFatt2v;
}  // namespace qo

namespace qo {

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
bool ScontoForfettarioAttivo(Rec_TestFatt2v& testata);
void CalcolaTotaliDocumento(Documento& doc);
void CalcolaTotaliRighe(Documento& doc, bool primoSconto);
void AggiungiImportoIva(Documento& doc, bool omaggio, bool contaZeri, double codice,
                        double fattoreTestata, double fattoreRiga, double importo);
void SommaRiepilogoIva(Rec_TestFatt2v& testata, bool arrotonda);
// Both return whether they computed anything.
bool CalcolaRitenuta(Rec_TestFatt2v& testata);
bool CalcolaContributi(Documento& doc);
// VAT of summary line i (1..4), 0 outside; the second carries the cent adjustment.
double ImportoIvaLinea(const Rec_TestFatt2v& testata, int i);
double ImportoRiepilogoIva(const Rec_TestFatt2v& testata, int i);
double FattoreScontiTestata(Rec_TestFatt2v& testata);
void ConvertiConaiPre2019(Rec_TestFatt2v& testata);
double ContributoDetratto(const Rec_TestFatt2v& testata);
bool CodiceIvaOrdinario(double codice);
// Warns when a credit note or a return note carries negative amounts.
void ControllaImportiNegativi(const Documento& doc);
// False, after telling the user, while the last computation of the document's totals
// dropped an amount (Documento::RiepilogoIvaIncompleto): the save and the output call it.
bool TotaliDocumentoSalvabili(const Documento& doc);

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
