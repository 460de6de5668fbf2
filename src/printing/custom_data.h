#pragma once

// The customisable data a print layout reads as "[CH" + n + "]": windows that print through a
// layout without being commercial documents (the returnable containers, the contracts) hand it
// a numbered list of values with their names, two texts of "|" fields in step.

#include <QString>

namespace qo {

extern QString ValoriPersonalizzati;  // field n is entry n's value
extern QString NomiPersonalizzati;    // field n is entry n's name, trimmed and in upper case
// While on (the contracts window sets it before it fills the list), a prefixed value is
// written after its prefix.
extern bool PrefissoCampiStampa;

void AzzeraRigheEtichettaValore();
void AggiungiRigaEtichettaValore(const QString& valore, const QString& nome);
// The number written by the format code, empty for zero.
void AggiungiRigaEtichettaNumero(int codiceFormato, const QString& nome, double numero);
// With PrefissoCampiStampa on, a value that is not blank becomes prefix + " " + value.
void AggiungiRigaEtichettaValorePrefisso(const QString& prefisso, const QString& valore,
                                         const QString& nome);
// The date (a day number) as "dd/mm/yyyy", empty for none.
void AggiungiRigaEtichettaData(const QString& nome, double data);
// "X" when the flag is set, else an empty value.
void AggiungiRigaEtichettaFlag(bool flag, const QString& nome);
// "[CH" + testo + "]": the reference a layout text makes to entry testo.
QString ChiaveDati(const QString& testo);

// Entry n (from 1) of the values; empty past the end.
QString ValorePersonalizzato(int n);

void AzzeraStatoDatiPersonalizzati();

}  // namespace qo
