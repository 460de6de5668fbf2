#pragma once

// Small routines shared by the windows, prints and posting code: percentages and their
// texts, numbers in settings lines, times of day and durations as text, the batch code of
// production, column widths of grids and text placement in cells, short text and flag
// helpers, references to transport documents written in descriptions, the note that a
// document keeps of its cash-journal registrations and several one-line conveniences.

#include <QRect>
#include <QString>

namespace qo {

// --- State of these helpers.

// The batch settings of the "Lotto" window that CodiceLotto reads besides those kept in
// last_used_values.h (LottoSeparatore, LottoDopoCodiceOk, LottoAggiungiGiorniOk): the
// chosen coding (" Codifica ", 0 to 15), the days added to the start date and the start
// date itself (a date value; 1 or less means none, so the working date is used).
extern int LottoCodifica;
extern int LottoGiorni;
extern double LottoDataPartenza;

// The batch-mail question of ChiediMailInviata: whether it was already asked in this
// batch (the caller clears it before a batch) and the unattended mode in which the
// answer is yes without asking.
extern bool MailInviataChiestaOk;
extern bool MailInviataAutomaticaOk;

// Running totals and limits of the analyses, reset at start by AzzeraTotaliGlobali.
extern long double TotaliGlobali[5];
extern double LimitiGlobali[2];

// --- Percentages and amounts.

// p when 0 < p < 100; 0 when p <= 0; for p >= 100, p - trunc((p + 0.49) / 100) * 100.
double NormalizzaPerc(double p);
double FattorePerc(double p);          // 1 + NormalizzaPerc(p) / 100
double FattorePercSemplice(double p);  // 1 + p / 100
// FattorePerc of the text read with the percentage code CodFormatoPerc.
double FattorePercDaTesto(const QString& testo);
double PercentualeDi(double p, double importo);  // NormalizzaPerc(p) * importo / 100
// With the flag: importo / FattorePerc(p) (0 for a zero divisor); else importo.
double ScorporaPerc(bool applica, double p, double importo);
// With the flag: importo * FattorePerc(p); else importo.
double ApplicaPerc(bool applica, double p, double importo);
// valore * 100 / totale (valore itself when totale is 100; 0 when totale is 0) written
// with CodFormatoPerc, empty when zero, blanks removed, "%" added when conSimbolo is set
// and the text is not empty.
void PercentualeTesto(bool conSimbolo, QString& testo, double totale, double valore);
// As PercentualeTesto, but zero is written.
void PercentualeTestoZero(bool conSimbolo, QString& testo, double totale, double valore);
// PercentualeTestoZero of (nuovo - vecchio) over |vecchio|.
void VariazionePercZero(bool conSimbolo, QString& testo, double nuovo, double vecchio);
// PercentualeTesto of (prezzo - costo) over |prezzo|.
void MarginePerc(bool conSimbolo, QString& testo, double prezzo, double costo);
// Warns "Controllare i calcoli, valori numerici molto grandi" when |a| or |b| exceeds
// 9999999.
void ControllaValoriGrandi(double a, double b);

// Numbers in settings lines: a text without the letter "E", or with it among its first
// 10 characters, is normalised and read with number-format code 30; any other text is
// read in exponent notation. A bad text gives 0, sets errore and is remembered in
// TestoNumeroErrato.
double LeggiNumeroEsp(const QString& testo, bool& errore);
// The value with number-format code 30, empty when zero, without thousands separator.
void FormattaNumeroSenzaSep(QString& testo, double valore);
QString FormattaNumeroSenzaSep(double valore);

double ImportoDaTesto(const QString& testo);   // read with format code 12
void InteroTestoVuoto(int n, QString& testo);  // decimal digits, empty for 0
// The numeric text written again with format code 20; a bad text is reported.
void RiformattaCodice20(const QString& testo, QString& risultato);
void SommaReale(double& variabile, double valore);
// AbbuonoMax when it is 0.01 or more, else 0.1.
double ToleranzaConfronto();
// a and b differ by more than ToleranzaConfronto (the two-argument form of the routine
// of numeric_helpers.h).
bool DiversiOltreTolleranza(double a, double b);
void InvertiFlag(int& flag);  // 0 becomes 1, anything else 0

// --- Times and dates. Date values are the platform's floating dates (dates.h).

// DataRiferimento when one is fixed (999 or more) and DataPcOk is off, else today.
double DataLavoro();
void DataOggiTesto(QString& testo);                    // DataLavoro as "dd/mm/yyyy"
void DataLavoroPiuGiorniTesto(int n, QString& testo);  // moved by n days, "dd/mm/yyyy"
// "[" + DataOggiTesto + "] " when StampaDataOggiOk, else empty.
void PrefissoDataStampa(QString& testo);
// The text split at ":": ore = first part mod 24, minuti = second part mod 60; a part
// that is not a number, or is negative, reads as 0.
void LeggiOraMinuti(const QString& testo, int& ore, int& minuti);
int MinutiDaTesto(const QString& testo);  // ore * 60 + minuti
// A date value on 30/09/2017 whose time is the text's hours and minutes.
double OraDaTesto(const QString& testo);
// Hours and minutes in two digits joined by ":" ("00" for 0 or less).
void OraMinutiTesto(int ore, int minuti, QString& testo);
void MinutiInTesto(int minuti, QString& testo);  // minuti div 60 mod 24, minuti mod 60
int MinutiDaOra(double ora);                     // whole minutes since midnight
// The time of h:m, every 60 minutes carried into the hours and the hours taken mod 24.
double OraDaOreMinuti(int ore, int minuti);
// "dd/mm" for 1 <= giorno <= 31 and 1 <= mese <= 12, else empty.
void GiornoMeseTesto(int giorno, int mese, QString& testo);
// The rounded seconds as minutes ":" seconds, each at least two digits; a negative
// duration counts as 0.
void MinutiSecondiTesto(double secondi, QString& testo);
// Hours, minutes and seconds joined by ":", each at least two digits.
void SecondiInOreTesto(qint64 secondi, QString& testo);
// SecondiInOreTesto of the span (a fraction of a day) in rounded seconds.
void DurataInTesto(double durata, QString& testo);
// The time of day of the value as hours, minutes, seconds and hundredths, two digits
// each, no separators.
void DurataCentesimiTesto(double durata, QString& testo);
// Now as "dd-mm-yyyy hh-nn-ss zzz" (giornoPrima) or "yyyy-mm-dd hh-nn-ss zzz".
void DataOraPerNomeFile(bool giornoPrima, QString& testo);
bool MeseValido(int mese);
// The batch code of production: the date code of the "Lotto" settings (see LottoCodifica)
// and, with "Far precedere il lotto dal codice articolo" on and a prefix (the article
// code), the prefix, the chosen separator and the code.
void CodiceLotto(const QString& prefisso, QString& codice);

// --- Grids, layout and short texts.

// Window zoom is on: ZoomFinestreOk with PercZoomFinestre in 51..599 and not 100.
bool ZoomFormAttivo();

// Column widths: InizioLarghCol stores the available width (used width 2); each
// LarghColFraz gives round(available * fraction) and adds it plus 1 to the used width;
// LarghColResto gives the width left for the last column.
void InizioLarghCol(int larghezza);
int LarghColFraz(double frazione);
int LarghColResto();
int LarghezzaSchermoMax();  // the primary screen's width, at most 1024
// n when AumentoCarattereTabelle is 0 or less, else round((s + 8) / 8 * n).
int ScalaDimensione(int n);
// Where a text goes in a cell: left at left margin + 2 (also when the text is wider than
// the cell), centred, or right at right margin + 3 from the right edge; vertically
// centred, never above the top.
void PosizioneTestoInRettangolo(const QRect& rettangolo, int larghezzaTesto, int altezzaTesto,
                                int& alto, int& sinistra, bool centrato, bool destra);
// Fits a picture into a rectangle keeping its proportions; with neither flag the
// rectangle is returned unchanged. A picture without size also leaves it unchanged.
void AdattaRettangolo(int& sinistra, int& destra, int& alto, int& basso, bool centraVerticale,
                      bool centraOrizzontale, int altezzaImmagine, int larghezzaImmagine,
                      int rettAlto, int rettBasso, int rettSinistra, int rettDestra);
void Spazi(int n, QString& testo);
void SostituisciControlli(const QString& testo, QString& risultato);  // below 32 -> blank
void PuntoEVirgolaInVirgola(const QString& testo, QString& risultato);
void CampoIsolato(const QString& testo, QString& risultato);  // "|" + trimmed + "|"
bool UgualiMaiuscoli(const QString& a, const QString& b);
// The first text when the selector is 1 (or the flag set), else the second.
void ScegliTestoSeUno(int selettore, const QString& primo, const QString& secondo, QString& testo);
void TestoSeFlag(bool flag, const QString& primo, const QString& secondo, QString& testo);
// True when the text is empty or its character n + 1 (1-based) is "S"; false when that
// character is another one or the text is shorter.
bool FlagSAttivo(const QString& flags, int n);
// True only when character n + 1 (1-based) exists and is "S".
bool FlagSImpostato(const QString& flags, int n);
// Mode 0 true; 1 the flag; 2 not the flag; other modes false.
bool FiltroSiNo(int modo, bool flag);
// Mode 0 true; 1 bit set; 2 bit clear; other modes false (bits numbered from 1).
bool FiltroBit(int modo, int valore, int bit);
void Ordina3(int& a, int& b, int& c);
// Kind 1 removes a double quote at the start and then one at the end, kind 2 the same
// with the apostrophe; other kinds leave the text.
void TogliVirgolette(int tipo, const QString& testo, QString& risultato);
// By ConversioneDescrizioni: 0 upper case; 2 upper case with the letters and dots moved
// behind the other characters; other settings unchanged.
void ConvertiMaiuscoleCodice(const QString& codice, QString& risultato);
// Trimmed; with production management on, cut before its first "+".
void CodiceSenzaSuffisso(const QString& codice, QString& risultato);
void CodiceSenzaSuffissoOpz(const QString& codice, bool togli, QString& risultato);
bool ProduzioneAttiva();
bool ArchiviAggiuntiviAttivi();
void AvvisoProduzioneNonAttiva();  // warns when production management is off
// For 1500 items or more asks whether to go on; true (stop) when the person declines.
bool ConfermaOrdinamentoLungo(int elementi);
// 255 (red) for a negative balance read with format code 10, 32768 (green) otherwise, 0
// for an empty text.
int ColoreSaldo(const QString& saldo);
// The one question of a batch whether the mail was sent (see MailInviataChiestaOk).
bool ChiediMailInviata(const QString& domanda);
// How many of the last documents a quick range takes, by kind and document count.
int NumeroUltimiDocumenti(int tipo, int conteggio);
// " (" + c + separatore + b + ")" with both values in the format code.
void IntervalloTesto(const QString& separatore, int codice, QString& testo, double b, double c);
// Marks a description with a value in euro: " {€" + valore + "}" after the trimmed text.
// An earlier mark is replaced; its value is taken when it is a number and valore is blank.
void MarcaValoreEuro(const QString& testo, QString& valore, QString& risultato);
// " {PN=" + primo + "-" + (NumProgrPNota - 1) + "}"
void NotaRegPrimaNota(int primo, QString& testo);
// " {PN=" + (NumProgrPNota - 1) + "}"
void NotaRegPrimaNotaUltima(QString& testo);
// With ProgressivoFineRegistrazioneOk, tells the cash-journal registrations made from
// primo on; true when it showed something.
bool AvvisoRegPrimaNota(int primo);
// A description that refers to a transport document ("DDT N." or "DOC N.", the custom
// prefix AlternativaDdtN counting as "DDT N."): 1 with its number and date, else 0.
int LeggiRifDocumento(const QString& testo, bool soloCifre, bool azzera, QString& data,
                      QString& numero);
bool RifDocumentoPresente(const QString& testo);
// ImportaDettPosizioni := "a|b|c|d|".
void ImpostaPosizioniImport(int a, int b, int c, int d);
// When ImportaDettPosizioni is blank: the positions of the import kind ImportaDettTipo,
// then a kind above 1 becomes 1.
void PosizioniImportPredefinite();
// inizio: position (0-based) of "[" + tag in the upper-cased text; fine: the first "]"
// after it; true when both exist and the "]" lies more than 3 characters after the "[".
bool TrovaTagParentesi(int& inizio, int& fine, const QString& tag, const QString& testo);
// The integer of a marker "[" + tag + number + "]" (the number starts 3 characters after
// the "["); 0 without a marker.
int LeggiValoreTag(const QString& tag, const QString& testo);
// The flag, or ComandiRiservatiOk.
bool ComandoRiservatoVisibile(bool visibile);
// Clears TotaliGlobali and sets LimitiGlobali to -1.
void AzzeraTotaliGlobali();
// Puts the batch settings, the batch-mail flags, the totals and limits and the column-width
// accumulator back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoAiuti();

}  // namespace qo
