#pragma once

// A warehouse journal of three years (2022 to 2024) for the analyses: sales of kinds 3, 4 and 5,
// purchases of kinds 0, 1 and 2, a production movement (kind 6), a movement of kind 9 that
// belongs to no side, a sale with quantity, price and cost all 0, three articles (one sold in
// production batches "A3+LOT1", "A3+LOT2"), four parties in four towns, customer and article
// categories. Every figure the tests expect is worked out by hand from this table.
//
//  #  year kind  date   code     qty price cost party          town     cliA artA new
//  1  2023  4   10/01   A1         2  10    6   ROSSI          ROMA      1    2   -
//  2  2023  3   15/01   A2         5   4    3   BIANCHI        MILANO    2    2   S
//  3  2023  5   20/02   A1         1  12    6   ROSSI          ROMA      1    2   -
//  4  2023  1   01/03   A1        10   0    6   FORNITORE SPA  TORINO    0    2   -
//  5  2023  4   16/03   A3+LOT1    3  20   15   VERDI          ROMA      1    3   S
//  6  2023  4   16/03   A3+LOT2    1  20   15   VERDI          ROMA      1    3   S
//  7  2023  9   05/04   A1         1  10    5   ROSSI          ROMA      1    2   -
//  8  2023  6   10/04   A2         4   0    2   (none)                   0    2   -
//  9  2023  4   12/05   A2         0   0    0   BIANCHI        MILANO    2    2   S
// 10  2023  0   20/06   A2        20   0    3   FORNITORE SPA  TORINO    0    2   -
// 11  2024  4   10/01   A1         3  12    6   ROSSI          ROMA      1    2   -
// 12  2024  4   11/01   A2         2   5    3   ROSSI          NAPOLI    1    2   -
// 13  2024  3   20/02   A2        10   4    3   BIANCHI        MILANO    2    2   -
// 14  2024  5   31/12   A3         1  30   20   (none)                   0    3   -
// 15  2024  2   01/01   A1         8   0    6   Saldo                    0    2   -
// 16  2022  4   10/01   A1         1  10    6   ROSSI          ROMA      1    2   -
// 17  2022  4   20/04   A2         5   4    3   BIANCHI        MILANO    2    2   S

#include "warehouse/warehouse_journal.h"

#include <QString>

#include <vector>

namespace qo::test {

inline REC_PNOT2v MovimentoAnalisi(int tipo, int g, int m, int a, const char* codice, double qta,
                                   double prezzo, double costo, const char* parte,
                                   const char* citta, int catCli, int catArt, bool nuovo) {
  REC_PNOT2v r;
  r.TpMovPN = uint16_t(tipo);
  r.PNG = uint16_t(g);
  r.PNM = uint16_t(m);
  r.PNA = uint16_t(a);
  r.CodArt3 = QLatin1String(codice);
  r.Descr3 = QStringLiteral("Articolo ") + QLatin1String(codice);
  r.UM = QStringLiteral("PZ");
  r.QTA = qta;
  r.PnImporto = prezzo;
  r.PnCosto = costo;
  r.ForCli = QLatin1String(parte);
  r.PnCitta = QLatin1String(citta);
  r.PnProv = QString(QLatin1String(citta)).left(2);
  r.PnCodCli1 = catCli;
  r.PnCodProd1 = catArt;
  r.PnNuovoCli = nuovo;
  r.PnIva = 22.0f;
  return r;
}

inline std::vector<REC_PNOT2v> GiornaleAnalisi() {
  return {
      MovimentoAnalisi(4, 10, 1, 2023, "A1", 2, 10, 6, "ROSSI", "ROMA", 1, 2, false),
      MovimentoAnalisi(3, 15, 1, 2023, "A2", 5, 4, 3, "BIANCHI", "MILANO", 2, 2, true),
      MovimentoAnalisi(5, 20, 2, 2023, "A1", 1, 12, 6, "ROSSI", "ROMA", 1, 2, false),
      MovimentoAnalisi(1, 1, 3, 2023, "A1", 10, 0, 6, "FORNITORE SPA", "TORINO", 0, 2, false),
      MovimentoAnalisi(4, 16, 3, 2023, "A3+LOT1", 3, 20, 15, "VERDI", "ROMA", 1, 3, true),
      MovimentoAnalisi(4, 16, 3, 2023, "A3+LOT2", 1, 20, 15, "VERDI", "ROMA", 1, 3, true),
      MovimentoAnalisi(9, 5, 4, 2023, "A1", 1, 10, 5, "ROSSI", "ROMA", 1, 2, false),
      MovimentoAnalisi(6, 10, 4, 2023, "A2", 4, 0, 2, "", "", 0, 2, false),
      MovimentoAnalisi(4, 12, 5, 2023, "A2", 0, 0, 0, "BIANCHI", "MILANO", 2, 2, true),
      MovimentoAnalisi(0, 20, 6, 2023, "A2", 20, 0, 3, "FORNITORE SPA", "TORINO", 0, 2, false),
      MovimentoAnalisi(4, 10, 1, 2024, "A1", 3, 12, 6, "ROSSI", "ROMA", 1, 2, false),
      MovimentoAnalisi(4, 11, 1, 2024, "A2", 2, 5, 3, "ROSSI", "NAPOLI", 1, 2, false),
      MovimentoAnalisi(3, 20, 2, 2024, "A2", 10, 4, 3, "BIANCHI", "MILANO", 2, 2, false),
      MovimentoAnalisi(5, 31, 12, 2024, "A3", 1, 30, 20, "", "", 0, 3, false),
      MovimentoAnalisi(2, 1, 1, 2024, "A1", 8, 0, 6, "Saldo", "", 0, 2, false),
      MovimentoAnalisi(4, 10, 1, 2022, "A1", 1, 10, 6, "ROSSI", "ROMA", 1, 2, false),
      MovimentoAnalisi(4, 20, 4, 2022, "A2", 5, 4, 3, "BIANCHI", "MILANO", 2, 2, true),
  };
}

// A number as the grid shows it (decimal comma, thousands points, "%" or " %"), read back
// independently of the program's own reader; 0 for an empty cell.
inline double NumeroCella(QString t) {
  t.remove(QLatin1Char('%')).remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}

}  // namespace qo::test
