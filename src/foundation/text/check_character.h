#pragma once

// Small shared routines: the check character appended to codes, the two-letter nation code,
// the masking of passwords kept in the settings files, and the helpers that lay out receipts
// for the fiscal printer (line width, lottery-code label, abbreviated descriptions,
// department, payment kinds and the printer's numbers for them). The printer settings they
// read are system settings (system_settings.h).

#include <QChar>
#include <QString>

namespace qo {

// A digit "0".."9" computed with the odd-position table of the Italian fiscal code, or "*"
// when the code is blank or holds a character other than "A".."Z" and "0".."9".
QChar CarattereControllo(const QString& codice);
// The code as typed followed by the check character of its letters and digits (other
// characters removed, upper case); the code unchanged when it holds no letter or digit.
QString AggiungiCarattereControllo(const QString& codice);
inline void AggiungiCarattereControllo(const QString& codice, QString& testo) {
  testo = AggiungiCarattereControllo(codice);
}

// The text trimmed and in upper case; "IT" when empty.
QString CodiceNazioneDef(const QString& testo);
inline void CodiceNazioneDef(const QString& testo, QString& codice) {
  codice = CodiceNazioneDef(testo);
}
// CodiceNazioneDef; a result that is not two characters long is warned about. The code is its
// first two characters.
QString ControllaCodiceNazione(const QString& testo);
inline void ControllaCodiceNazione(const QString& testo, QString& codice) {
  codice = ControllaCodiceNazione(testo);
}
// Both without blanks and in upper case: true when either is empty or when a character of
// the text occurs in the set.
bool ContieneCaratteriDi(const QString& testo, const QString& insieme);

// Masks a password before it is stored in a settings file and unmasks it after it is read:
// the same call does both. It works on the Windows-1252 bytes that the file holds, so a masked
// text is stored, read back and unmasked byte for byte.
QString MascheraPassword(const QString& testo);
inline void MascheraPassword(const QString& testo, QString& risultato) {
  risultato = MascheraPassword(testo);
}

// --- Receipts for the fiscal printer.

// Payment kinds 0..5.
constexpr int NumeroTipiPagamento = 6;

// CaratteriDescrizioneScontrino when above 0; else 24 for printer type 12, 32 for 13 and 14,
// 20 for any other.
int LarghezzaRigaScontrino();
// "Codice Lotteria ", "Cod.Lot. ", "Cod " or nothing before the code, by the width.
QString EtichettaCodiceLotteria(const QString& codice, int larghezza);
inline void EtichettaCodiceLotteria(const QString& codice, int larghezza, QString& testo) {
  testo = EtichettaCodiceLotteria(codice, larghezza);
}
// The description fitted into the width: words abbreviated from the left (from width 15 on)
// until the rest fits, then cut to the width.
QString AbbreviaDescrizioneScontrino(const QString& testo, int larghezza);
inline void AbbreviaDescrizioneScontrino(const QString& testo, int larghezza, QString& risultato) {
  risultato = AbbreviaDescrizioneScontrino(testo, larghezza);
}
// The department 1..4 (or the category) of a receipt line, by TipoReparto.
int RepartoScontrino(double valore);

// The default name of a payment kind ("Contanti" for 0 and any unknown kind).
QString NomeTipoPagamento(int tipo);
inline void NomeTipoPagamento(int tipo, QString& nome) {
  nome = NomeTipoPagamento(tipo);
}
// The default names of kinds 0..5 as a "|" list: the default of NomiTipiPagamentoPers.
QString ElencoNomiPagamento();
inline void ElencoNomiPagamento(QString& elenco) {
  elenco = ElencoNomiPagamento();
}
// The user's name of a payment kind (NomiTipiPagamentoPers), else its default name.
QString NomeTipoPagamentoPers(int tipo);
inline void NomeTipoPagamentoPers(int tipo, QString& nome) {
  nome = NomeTipoPagamentoPers(tipo);
}
// The printer's number of a payment kind (CodiciPagamentoCassa), else kind + 1.
QString NumeroPagamentoRegistratore(int tipo);
inline void NumeroPagamentoRegistratore(int tipo, QString& testo) {
  testo = NumeroPagamentoRegistratore(tipo);
}
// Rebuilds CodiciPagamentoCassa from six digits, one field each, unless the user already set
// it (9 characters or more).
void ImpostaOrdinePagamenti(const QString& seiCifre);
// ImpostaOrdinePagamenti with the digits of the printer type 10 to 14; other types leave the
// list alone.
void OrdinePagamentiPredefinito(int tipoRegistratore);

}  // namespace qo
