#pragma once

// The customisable data a print layout reads as "[CH" + n + "]": windows that print through a
// layout without being commercial documents (the returnable containers, the contracts) hand it
// a numbered list of values with their names, two texts of "|" fields in step.

#include <QString>

namespace qo {

extern QString ValoriPersonalizzati;  // field n is entry n's value
extern QString NomiPersonalizzati;    // field n is entry n's name, trimmed and in upper case

void AzzeraRigheEtichettaValore();
void AggiungiRigaEtichettaValore(const QString& valore, const QString& nome);
// The number written by the format code, empty for zero.
void AggiungiRigaEtichettaNumero(int codiceFormato, const QString& nome, double numero);

// Entry n (from 1) of the values; empty past the end.
QString ValorePersonalizzato(int n);

void AzzeraStatoDatiPersonalizzati();

}  // namespace qo
