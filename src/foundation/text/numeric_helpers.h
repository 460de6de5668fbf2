#pragma once

// Small routines around amounts and short texts: division that cannot fail, zero and
// tolerance tests, arithmetic on numeric texts, padded number texts, fixed-width digit
// fields, code compaction and the case and first-word helpers. Number texts are written
// and read through number_format.h.

#include <QChar>
#include <QString>

namespace qo {

// --- Division and tests.
// a / b; 0 when b is exactly zero (callers rely on the 0).
double DividiReale(double a, double b);
// a / b truncated towards zero; 0 when b is 0.
int DividiIntero(int a, int b);
double InteroInReale(int n);
// Zero threshold: -0.0000009 .. 0.0000009, both ends included.
bool UgualeAZero(double x);
bool DiversoDaZero(double x);
bool DiversiOltreTolleranza(double a, double b, double t);
// AbbuonoMax when it is 0.01 or more, else 0.1: the tolerance of the two-argument form.
double ToleranzaConfronto();
bool DiversiOltreTolleranza(double a, double b);
bool UgualiEntroTolleranza(double a, double b, double t);
bool DiversiInValoreAssoluto(double a, double b, double t);
// Both texts read with format code 17; an unreadable text counts as 0.
bool TestiDiversiOltreTolleranza(const QString& testoA, const QString& testoB, double t);
bool TestiDiversiInValoreAssoluto(const QString& testoA, const QString& testoB, double t);
void SommaReale(double& variabile, double valore);  // variabile += valore
void Ordina3(int& a, int& b, int& c);               // the three values in ascending order
// x minus its integer part (towards zero); above 0.9999999 it gives 0.
double ParteDecimale(double x);
double PotenzaDieci(int n);
// x rounded to the nearest whole number, halves to the even neighbour, kept within int (a
// sizes' or pixels' computation that overflows gives the nearest end); not finite gives 0.
int ArrotondatoIntero(double x);
QString TogliZeriFinali(const QString& testo);
QString TogliZeriFinaliMinimoDue(const QString& testo);

// --- Arithmetic on numeric texts: each text read with the code (unreadable counts as 0),
// the result written with the code and empty when zero.
QString SommaTestiNumerici(const QString& a, const QString& b, int codice);
QString SottraiTestiNumerici(const QString& a, const QString& b, int codice);
QString MoltiplicaTestiNumerici(const QString& a, const QString& b, int codice);
QString DividiTestiNumerici(const QString& a, const QString& b, int codice);
QString SommaTestoNumerico(const QString& a, int codice, double x);
QString MoltiplicaTestoNumerico(const QString& a, int codice, double x);
QString SommaTestiNumericiFlag(const QString& a, const QString& b, int codice, bool& errore);
QString SommaInteroTesto(const QString& a, int n);

// --- Number texts for files and prints.
QString FormattaCentesimi(double x);
QString FormattaDecimi(double x);
QString FormattaMillesimi(double x);
QString FormattaCentomillesimi(double x);
QString InteroInTesto(int n);
QString InteroInTestoVuoto(int n);
QString InteroSenzaSepVuoto(int n);
QString NumeroDueCifre(int n);
QString InteroDueCifre(int n);
QString InteroDueSpazi(int n);
QString GiornoMeseDueCifre(int n);
QString AnnoDueCifre(int anno);
QString TestoDueCifre(const QString& testo);
QString RiempiZeriSinistra(const QString& testo, int n);
QString AllineaZeri(const QString& testo, int n);
QString RiempiSpaziSinistra(const QString& testo, int n);
QString InteroZeriLarghezza(int n, int larghezza);
QString InteroQuattroCifre(int n);

// --- Fixed-width digit fields of the exchange files.
QString NumeroCampoFisso(bool segno, int cifreIntere, int cifreDecimali, double x);
double LeggiNumeroCampoFisso(const QString& testo, bool segno, bool& errore, int cifreDecimali);

// --- Codes and captions.
QString CompattaCodice(const QString& testo, int larghezza, bool riempiZeri, bool togliPuntiSpazi);
QString RaddoppiaAmpersand(const QString& testo);
QString TogliAmpersand(const QString& testo);
int ContaOccorrenzeCarattere(QChar c, const QString& testo);
QString TogliPuntiSpazi(const QString& testo);
QString TogliSeparatoriMigliaia(const QString& testo);
// Replaces the first euro sign and the first "EURO" with the lire-per-euro rate.
QString SostituisciEuro(const QString& testo);

// --- Case and words.
QString Maiuscolo(const QString& testo);
QString MaiuscoloAscii(const QString& testo);
QString PulisciMaiuscolo(const QString& testo);
QString PulisciMaiuscoloAscii(const QString& testo);
QString Minuscolo(const QString& testo);
QString InizialeMaiuscola(const QString& testo);
QString PrimaLetteraMaiuscola(const QString& testo);
QString PrimaParola(const QString& testo);
QString EstraiPrimaParola(const QString& testo);
int NumeroPrimaParola(const QString& testo);
QString DopoPrimaParola(const QString& testo);

}  // namespace qo
