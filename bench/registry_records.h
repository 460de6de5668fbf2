#pragma once

// Record texts of registries as real ones are: about one third of the record's characters
// filled (names, addresses, codes, notes), most optional fields empty, the rest blank
// padding. The same text for the same archive and record number on every run.

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qo::bench {

// Characters of a text that are not blanks.
inline int NonSpazi(const QString& testo) {
  return int(testo.size() - testo.count(QLatin1Char(' ')));
}

// Characters of a text outside its padding: not in runs of three blanks or more, nor
// among its trailing blanks (what an element keeps of its record besides counts).
inline int Contenuto(const QString& testo) {
  int n = 0;
  qsizetype i = 0;
  qsizetype fine = testo.size();
  while (fine > 0 && testo.at(fine - 1) == QLatin1Char(' ')) --fine;
  while (i < fine) {
    qsizetype j = i;
    while (j < fine && testo.at(j) == QLatin1Char(' ')) ++j;
    if (j - i < 3) n += int(j - i);
    if (j < fine) ++n;
    i = j + 1;
  }
  return n;
}

// Words of a field's text: letters, digits for numeric fields, one blank between words.
inline QString TestoCampoProva(int lunghezza, bool numerico, std::uint32_t seme) {
  static const char* const parole[] = {"Rossi", "Via", "Roma",  "Bologna", "Srl",   "Corso",
                                       "Mario", "snc", "Verdi", "Piazza",  "Nuova", "Centro"};
  QString t;
  if (numerico) {
    while (t.size() < lunghezza)
      t += QChar(u'0' + char16_t((seme = seme * 1103515245u + 12345u) >> 16) % 10);
    return t.left(lunghezza);
  }
  while (t.size() < lunghezza) {
    seme = seme * 1103515245u + 12345u;
    if (!t.isEmpty()) t += QLatin1Char(' ');
    t += QString::fromLatin1(parole[(seme >> 16) % 12]);
  }
  return t.left(lunghezza).trimmed();
}

// The record text of record i: field number 1 holds nome; the first twelve fields are
// filled to about two thirds of their length and the longest one (the notes) to half,
// then further fields in order until a third of the record's capacity is filled.
inline QString TestoRecordTerzoPieno(const RecArchivio* a, int i, const QString& nome) {
  REC_254 testo;
  PreparaTestoRecord(testo, true);
  const int capacita = CapacitaTesto(a->TP_ARC);
  testo.s.truncate(capacita);
  const int obiettivo = capacita / 3;
  const int posNome = NumCampoAttivo(a, 1);
  int piuLungo = 1;
  for (int p = 1; p <= a->Arita; ++p)
    if (a->DatiCampi[p].LunghCampo > a->DatiCampi[piuLungo].LunghCampo) piuLungo = p;
  int pieni = 0;
  auto riempi = [&](int p, int lunghezza) {
    const INF_CAMPI& c = a->DatiCampi[p];
    if (c.InizioCampo < 1 || c.InizioCampo - 1 + c.LunghCampo > capacita) return;
    const QString valore = p == posNome ? nome
                                        : TestoCampoProva(std::max(1, lunghezza), c.NUMOK == 1,
                                                          std::uint32_t(i * 977 + p));
    ScriviCampo(a, testo, valore, p);
    pieni += NonSpazi(valore.left(c.LunghCampo));
  };
  for (int p = 1; p <= std::min(12, a->Arita); ++p) riempi(p, a->DatiCampi[p].LunghCampo * 2 / 3);
  if (piuLungo > 12) riempi(piuLungo, a->DatiCampi[piuLungo].LunghCampo / 2);
  for (int p = 13; p <= a->Arita && pieni < obiettivo; ++p)
    if (p != piuLungo) riempi(p, a->DatiCampi[p].LunghCampo * 2 / 3);
  return testo.s;
}

}  // namespace qo::bench
