#pragma once

// Small value routines shared by the whole program: clamping numbers and indexes, the
// one-letter flags "S"/"N" in which yes/no values are stored in texts and files,
// positional flag texts (one "S" or blank per position) and the filters on flags and bits,
// bit masks, the yes/no confirmation that guards every destructive command, and the
// questions asked before a long sort and after a batch of mails.

#include <QString>
#include <QtGlobal>

namespace qo {

// --- Limits.

// max(minimo, min(valore, massimo)): the minimum wins when it exceeds the maximum.
int LimitaValore(int valore, int minimo, int massimo);
double LimitaReale(double valore, double minimo, double massimo);
int MinimoIntero(int a, int b);
int MassimoIntero(int a, int b);
double MassimoReale(double a, double b);
// The value when it is 1 or more, else the default.
int PositivoODefault(int valore, int predefinito);
// The value when inferiore < valore < superiore, else superiore.
int EntroLimitiOMassimo(int valore, int inferiore, int superiore);
// 0 for an index of 0 or less; the index when below the count; else count - 1.
int LimitaIndice(int indice, int conteggio);
// inizio + (spazio - dimensione) / 2, truncated; 1 when that is 0 or less, unless inizio
// itself is negative.
int PosizioneCentrata(int inizio, int spazio, int dimensione);
// How many of the last documents a quick range takes, by kind and document count.
int NumeroUltimiDocumenti(int tipo, int conteggio);

// --- Flags. Positions in flag texts count from 1 (one position per document type and
// the like), as they are stored.

bool FlagDaByte(quint8 valore);
bool FlagDaIntero(int valore);
QString FlagInSN(bool flag);       // "S" or "N"
QString FlagInSSpazio(bool flag);  // "S" or a blank
int FlagInUnoDue(bool flag);       // 1 or 2
int FlagInZeroDieci(bool flag);    // 0 for true, 10 for false
// True when the first character is "S" or "s".
bool SNInFlag(const QString& testo);
// True when the character at the 1-based position is "S" or "s" (below 1: the first).
bool SNInFlagPosizione(const QString& testo, int posizione);
// True for an empty text or one that starts with a blank; else as SNInFlag.
bool SNInFlagDefaultSi(const QString& testo);
// True unless the first character is "N" or "n".
bool SNInFlagSalvoNo(const QString& testo);
// Trimmed and upper-cased: "S", "N", or an empty text for anything else.
QString NormalizzaSN(const QString& testo);
// As NormalizzaSN, "N" for anything that does not start with S.
QString NormalizzaSNDefaultNo(const QString& testo);
// Positions 1 to 999: the text padded with blanks up to the position, then the character
// there set to "S" (true) or a blank (false). Other positions change nothing.
void ImpostaFlagPosizione(QString& testo, int posizione, bool valore);
void InvertiFlag(int& flag);  // 0 becomes 1, anything else 0
// True when the text is empty or its character n + 1 (1-based) is "S"; false when that
// character is another one or the text is shorter.
bool FlagSAttivo(const QString& flags, int n);
// True only when character n + 1 (1-based) exists and is "S".
bool FlagSImpostato(const QString& flags, int n);
// Mode 0 true; 1 the flag; 2 not the flag; other modes false.
bool FiltroSiNo(int modo, bool flag);

// --- Bits, numbered from 1 (bit 1 has the value 1), on signed 32-bit integers.

qint32 PotenzaDiDue(int n);  // 2^n; n = 31 gives the sign bit; 0 outside 0..31
// value AND 2^(n-1) greater than 0: bit 32 (the sign bit) always answers false.
bool BitAttivo(qint32 valore, int n);
qint32 BitSe(bool flag, int n);
qint32 BitForzato(bool flag, qint32 valore, int n);
// Mode 0 true; 1 bit set; 2 bit clear; other modes false.
bool FiltroBit(int modo, int valore, int bit);

// --- Confirmations: true for "Si". Every one answers true at once while the program is
// closing by itself (ChiusuraForzataOk).

bool Conferma(const QString& domanda);
bool ConfermaTradotto(const QString& domanda);
bool ConfermaConSuffisso(const QString& domanda, const QString& suffisso);
bool ConfermaTreParti(const QString& prima, const QString& mezzo, const QString& ultima);
bool ConfermaCancellaRighe();
// True when the file does not exist; otherwise asks "Confermi riscrittura <name>".
bool ConfermaRiscrittura(const QString& nomeFile);

// --- Questions asked through Conferma around long or batch work.

// For 1500 items or more asks whether to go on; true (stop) when the person declines.
bool ConfermaOrdinamentoLungo(int elementi);
// The batch-mail question of ChiediMailInviata: whether it was already asked in this
// batch (the caller clears it before a batch) and the unattended mode in which the
// answer is yes without asking.
extern bool MailInviataChiestaOk;
extern bool MailInviataAutomaticaOk;
// The one question of a batch whether the mail was sent (see MailInviataChiestaOk).
bool ChiediMailInviata(const QString& domanda);

// The batch-mail flags back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoLimitiFlag();

}  // namespace qo
