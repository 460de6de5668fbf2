#pragma once

// A year of the warehouse journal for the benchmarks: movements of every kind with the texts a
// posting writes, over 5,000 articles and 300 parties.

#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "warehouse/warehouse_journal.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace qo::bench {

// The code of the i-th numbered article: "ART00001" for 1.
inline QString CodiceArticoloNumerato(int i) {
  return QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Appends n articles "ART00001".. "Articolo numero 1".. to the articles registry, each with the
// current quantity given and, when not empty, the last cost; false when one could not be
// saved. The caller reloads the registry.
inline bool AggiungiArticoliNumerati(int n, const QString& quantita,
                                     const QString& costo = QString()) {
  RecArchivio* a = ArchivioArticoli;
  for (int i = 1; i <= n; ++i) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, CodiceArticoloNumerato(i), a, 1);
    ScriviCampoNum(testo, QStringLiteral("Articolo numero %1").arg(i), a, 3);
    ScriviCampoNum(testo, quantita, a, 22);
    if (!costo.isEmpty()) ScriviCampoNum(testo, costo, a, 28);
    std::int32_t codice = NuovoCodiceInterno(a);
    if (SalvaNuovaAnagrafica(a, testo.s, codice) < 0) return false;
  }
  return true;
}

// Writes the journal file of the year with movimenti movements; false when it could not be
// written.
inline bool ScriviGiornaleMagazzino(int anno, int movimenti) {
  QByteArray dati(qsizetype(movimenti + 1) * DimRecPnotaMag, '\0');
  dati[DimRecPnotaMag - 1] = 'N';
  REC_PNOT2v r;
  r.PNA = static_cast<std::uint16_t>(anno);
  r.UM = QStringLiteral("PZ");
  r.PnIva = 22;
  for (int i = 1; i <= movimenti; ++i) {
    r.NumPN = i;
    r.TpMovPN = static_cast<std::uint16_t>(i % 6);
    r.PNG = static_cast<std::uint16_t>(1 + i % 28);
    r.PNM = static_cast<std::uint16_t>(1 + (i * 12 / (movimenti + 1)));
    r.QTA = 1 + i % 7;
    r.PnImporto = r.TpMovPN >= 3 ? 2.5 * (i % 40 + 1) : 0;
    r.PnCosto = 1.25 * (i % 40 + 1);
    r.PnSconto = i % 3 == 0 ? 10 : 0;
    r.CodArt3 = QStringLiteral("ART%1").arg(i % 5000, 5, 10, QLatin1Char('0'));
    r.Descr3 = QStringLiteral("Articolo numero %1 della prova di carico").arg(i % 5000);
    r.nBolFat = QStringLiteral("%1(A)").arg(i / 10);
    r.ForCli = QStringLiteral("Cliente %1 S.r.l.").arg(i % 300);
    r.PnCitta = QStringLiteral("Roma");
    r.PnProv = QStringLiteral("RM");
    const QByteArray b = CompattaRecPnota(r);
    std::copy(b.cbegin(), b.cend(), dati.begin() + qsizetype(i) * DimRecPnotaMag);
  }
  return platform::SalvaFileIntero(NomeFilePnotaMag(anno, false), dati);
}

}  // namespace qo::bench
