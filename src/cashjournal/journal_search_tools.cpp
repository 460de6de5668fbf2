/*
 * Works in place on the result grid of the journal search: it keeps only duplicated rows, checks
 * the sequence of the document numbers in the annotations, and merges rows that share a key. Data
 * starts at row 1, below the titles, and its end is found from the code column, which the total
 * rows leave blank. The caller's row count is passed by reference so that it follows the removals.
 * Rewriting the total rows is left to the caller.
 */
#include "cashjournal/journal_search_tools.h"

#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"

#include <cmath>

namespace qo {

namespace {

constexpr int ColDataStr = 0, ColCodiceStr = 1, ColAnnotazioneStr = 2, ColEntrateStr = 3,
              ColUsciteStr = 4, ColSaldoStr = 5, ColNumeroStr = 6, ColOrdineStr = 7,
              ColScratchStr = 9;

QString CellaStr(const platform::ModelloGriglia& g, int c, int r) {
  return g.Cella(c, r);
}

// An amount cell: blank reads as 0; a text that does not read sets errore.
double ImportoCellaStr(const QString& testo, bool& errore) {
  return testo.trimmed().isEmpty() ? 0.0 : ConvertiRealeFlag(testo, CodFormatoImportiPn, errore);
}

void SvuotaRigaStr(platform::ModelloGriglia& g, int r) {
  for (int c = 0; c < g.Colonne(); ++c) g.ImpostaCella(c, r, QString());
}

// Closes the wait window however the grouping ends.
struct ChiusuraAttesaStr {
  ~ChiusuraAttesaStr() { ChiudiMessaggio(); }
};

}  // namespace

// Stops above row 0, the titles. With no code at all it still returns 1, so loops over 1..n visit
// one blank row and a division by n stays defined.
int UltimaRigaCodiceRicerca(const platform::ModelloGriglia& griglia) {
  for (int r = griglia.Righe() - 1; r >= 1; --r)
    if (!CellaStr(griglia, ColCodiceStr, r).trimmed().isEmpty()) return r;
  return 1;
}

// The grid keeps its number of rows, and an index outside the data area changes nothing.
void EliminaRigaGrigliaRicerca(platform::ModelloGriglia& griglia, int riga, int& numRighe) {
  if (riga < 1 || riga >= griglia.Righe()) return;
  for (int r = riga; r + 1 < griglia.Righe(); ++r)
    for (int c = 0; c < griglia.Colonne(); ++c) griglia.ImpostaCella(c, r, griglia.Cella(c, r + 1));
  SvuotaRigaStr(griglia, griglia.Righe() - 1);
  if (riga <= numRighe) --numRighe;
}

bool CercaRigheDuplicate(platform::ModelloGriglia& griglia, int& numRighe) {
  int n = UltimaRigaCodiceRicerca(griglia);
  // The "Totale" and "Saldo" rows of the search.
  EliminaRigaGrigliaRicerca(griglia, n + 1, numRighe);
  // The first removal has moved the second total row up to n + 1, so the same index takes it out
  // as well.
  EliminaRigaGrigliaRicerca(griglia, n + 1, numRighe);
  std::vector<QString> chiavi(n + 1);
  for (int r = 1; r <= n; ++r)
    chiavi[r] = SoloAlfanumerici(CellaStr(griglia, ColAnnotazioneStr, r)).toUpper();
  const auto segna = [&](int r) {
    const QString data = CellaStr(griglia, ColDataStr, r);
    if (!data.contains(u'*')) griglia.ImpostaCella(ColDataStr, r, data + u'*');
  };
  int coppie = 0;
  for (int r = 1; r < n; ++r) {
    // A marked row was already compared, through its first equal row, with the later ones: if rows
    // 2, 5 and 9 agree, r = 2 marks all three and counts two pairs, and r = 5 is skipped.
    if (CellaStr(griglia, ColDataStr, r).contains(u'*')) continue;
    for (int s = r + 1; s <= n; ++s) {
      if (chiavi[r] != chiavi[s] ||
          CellaStr(griglia, ColEntrateStr, r) != CellaStr(griglia, ColEntrateStr, s) ||
          CellaStr(griglia, ColUsciteStr, r) != CellaStr(griglia, ColUsciteStr, s))
        continue;
      segna(r);
      segna(s);
      ++coppie;
    }
  }
  if (coppie == 0) {
    MostraTradotto(QStringLiteral("Non è stata trovata nessuna registrazione duplicata"));
    return false;
  }
  // Bottom up, because a removal moves the rows below it up and a forward loop would skip one.
  for (int r = n; r >= 1; --r)
    if (!CellaStr(griglia, ColDataStr, r).contains(u'*'))
      EliminaRigaGrigliaRicerca(griglia, r, numRighe);
  MostraTradotto(QStringLiteral("Sono state trovate le righe duplicate visualizzate in tabella"));
  return true;
}

// There is no zero padding: 2024 gives "A24)" and 2005 gives "A5)".
QString SuffissoEtichettaDocumento(int annoDocumento) {
  return QStringLiteral("A") + QString::number(annoDocumento % 100) + u')';
}

// The scratch column has two meanings. With conteggio, cell r holds the number that claimed row r;
// otherwise cell c collects one star for each annotation carrying number c. Both need it empty at
// the start.
bool ControllaNumeriDocumento(platform::ModelloGriglia& griglia, bool conteggio,
                              const QString& prefisso, const QString& suffisso,
                              const QString& testoMax, QStringList& memo) {
  if (prefisso.isEmpty() || suffisso.isEmpty()) {
    MostraErrore(QStringLiteral("Inserire prima Prefisso e Suffisso"));
    return false;
  }
  memo.clear();
  memo << QStringLiteral("Risultati del controllo");
  for (int r = 1; r < griglia.Righe(); ++r) griglia.ImpostaCella(ColScratchStr, r, QString());
  const int righe = UltimaRigaCodiceRicerca(griglia);
  const QString errore = QStringLiteral("- Errore >>> ");
  if (conteggio) {
    int max = testoMax.trimmed().isEmpty() ? 0 : ConvertiInteroAvvisa(testoMax);
    // A row accounts for at most one number, so a maximum above the row count would be bound to
    // report gaps; it is refused instead.
    if (righe < max) {
      MostraErrore(QStringLiteral("Max maggiore del numero di righe presenti nella tabella (Max=") +
                   QString::number(max) + u'>' + QString::number(righe) + u')');
      return false;
    }
    if (max < 1) max = righe;
    memo << QStringLiteral("- Numeri documento da controllare: da 1 a ") + QString::number(max);
    for (int j = 1; j <= max; ++j) {
      // The suffix directly after the digits keeps numbers apart: "(V1A24)" is not found inside
      // "(V12A24)".
      const QString etichetta = prefisso + QString::number(j) + suffisso;
      int conta = 0;
      for (int r = 1; r <= righe; ++r) {
        // A row claimed by a lower number is passed over, so an annotation with two labels counts
        // for the smaller one.
        if (!CellaStr(griglia, ColScratchStr, r).isEmpty()) continue;
        if (!CellaStr(griglia, ColAnnotazioneStr, r).contains(etichetta)) continue;
        griglia.ImpostaCella(ColScratchStr, r, QString::number(j));
        ++conta;
      }
      if (conta == 0)
        memo << errore + QStringLiteral("Numero documento ") + QString::number(j) +
                    QStringLiteral(" assente ") + etichetta;
      else if (conta > 1)
        memo << errore + QStringLiteral("Numero documento ") + QString::number(j) +
                    QStringLiteral(" presente ") + QString::number(conta) +
                    QStringLiteral(" volte ") + etichetta;
    }
  } else {
    int maxTrovato = 0;
    for (int k = 1; k <= righe; ++k) {
      const QString annotazione = CellaStr(griglia, ColAnnotazioneStr, k);
      const qsizetype p = annotazione.indexOf(prefisso);
      const qsizetype q = annotazione.indexOf(suffisso);
      if (p < 0 || q < 0 || p >= q) continue;
      const qsizetype inizio = p + prefisso.size();
      // For "F.12 di 3" with "F." and " di ", p is 0, inizio 2 and q 4, which gives "12".
      const QString cifre =
          q > inizio ? EstraiCifre(annotazione.mid(inizio, q - inizio)) : QString();
      bool ok = false;
      const int c = cifre.isEmpty() ? 0 : cifre.toInt(&ok);
      // Text without digits, zero and numbers too large for an int are left out without a memo
      // line.
      if (!ok || c <= 0) continue;
      // The number serves as a row index into the scratch column, so it cannot go beyond righe.
      if (c > righe) {
        memo << errore + QStringLiteral("Numero fuori intervallo") + QStringLiteral(" >>> ") +
                    annotazione;
        continue;
      }
      griglia.ImpostaCella(ColScratchStr, c, CellaStr(griglia, ColScratchStr, c) + u'*');
      maxTrovato = std::max(maxTrovato, c);
    }
    if (maxTrovato == 0) {
      memo << errore + QStringLiteral("Numeri documento non trovati");
    } else {
      // Gaps are reported only below the highest number found: 1, 2, 2 and 5 give 3 and 4 absent
      // and 2 duplicated.
      for (int k = 1; k <= maxTrovato; ++k) {
        const QString segni = CellaStr(griglia, ColScratchStr, k);
        if (!segni.contains(u'*'))
          memo << errore + QStringLiteral("Numero assente (") + QString::number(k) + u')';
        else if (segni.contains(QStringLiteral("**")))
          memo << errore + QStringLiteral("Numero duplicato (") + QString::number(k) + u')';
      }
      memo << QStringLiteral("- Numeri documento da 1 a ") + QString::number(maxTrovato);
    }
  }
  memo << QStringLiteral("- - - Fine - - - ");
  return true;
}

// The first pass adds later rows with the same key to the first one and blanks their key; the
// second moves the surviving rows up and rebuilds their other cells. The grid is rewritten even
// when the result is false.
bool RaggruppaRisultatiRicerca(platform::ModelloGriglia& griglia, int& numRighe, int colonna,
                               int inizio) {
  const QString testoAttesa = QStringLiteral("Calcolo totali giornalieri ");
  ApriMessaggioAttesa(testoAttesa);
  ChiusuraAttesaStr chiusura;
  const int n = UltimaRigaCodiceRicerca(griglia);
  const auto avanza = [&](int passo) {
    // Two passes of n steps share the percentage: with n = 50 the second pass starts at 51%.
    const long pct = std::lround(double(passo) * 100.0 / (2.0 * n));
    AggiornaMessaggioTradottoCon(testoAttesa, QString::number(pct) + u'%');
  };
  // The shortened text is written back, so it is both key and displayed value: "05/03/2024" from
  // character 4 on becomes "03/2024".
  if (inizio > 0)
    for (int r = 1; r <= n; ++r)
      griglia.ImpostaCella(colonna, r, CellaStr(griglia, colonna, r).mid(inizio - 1));
  bool errore = false;
  for (int r = 1; r <= n; ++r) {
    avanza(r);
    const QString chiave = CellaStr(griglia, colonna, r);
    if (chiave.isEmpty()) continue;
    double entrate = ImportoCellaStr(CellaStr(griglia, ColEntrateStr, r), errore);
    double uscite = ImportoCellaStr(CellaStr(griglia, ColUsciteStr, r), errore);
    bool sommato = false;
    for (int s = r + 1; s <= n; ++s) {
      if (CellaStr(griglia, colonna, s) != chiave) continue;
      entrate += ImportoCellaStr(CellaStr(griglia, ColEntrateStr, s), errore);
      uscite += ImportoCellaStr(CellaStr(griglia, ColUsciteStr, s), errore);
      griglia.ImpostaCella(colonna, s, QString());
      sommato = true;
    }
    if (sommato) {
      griglia.ImpostaCella(ColEntrateStr, r, ImportoPn(entrate, true));
      griglia.ImpostaCella(ColUsciteStr, r, ImportoPn(uscite, true));
    }
  }
  double saldo = 0;
  int k = 0;
  for (int r = 1; r <= n; ++r) {
    avanza(n + r);
    if (CellaStr(griglia, colonna, r).isEmpty()) continue;
    ++k;
    // k never exceeds r, so the copy cannot overwrite a row that is still to be read.
    if (r != k) {
      for (int c = 0; c < griglia.Colonne(); ++c)
        griglia.ImpostaCella(c, k, CellaStr(griglia, c, r));
      SvuotaRigaStr(griglia, r);
    }
    if (colonna == ColCodiceStr) {
      griglia.ImpostaCella(ColDataStr, k, QStringLiteral("*"));
      const QString descrizione = DescrizioneCodMov(CellaStr(griglia, ColCodiceStr, k));
      griglia.ImpostaCella(ColAnnotazioneStr, k,
                           descrizione.isEmpty() ? QStringLiteral("*") : descrizione);
    } else {
      griglia.ImpostaCella(ColCodiceStr, k, QStringLiteral("*"));
      griglia.ImpostaCella(
          ColAnnotazioneStr, k,
          inizio == 0 ? NomeGiornoLungo(CellaStr(griglia, ColDataStr, k)) : QStringLiteral("*"));
    }
    // The old balances counted single movements, so the balance restarts from 0 over the merged
    // rows.
    saldo += ImportoCellaStr(CellaStr(griglia, ColEntrateStr, k), errore) -
             ImportoCellaStr(CellaStr(griglia, ColUsciteStr, k), errore);
    griglia.ImpostaCella(ColSaldoStr, k, ImportoPn(saldo, true));
    griglia.ImpostaCella(ColNumeroStr, k, QStringLiteral("*"));
    griglia.ImpostaCella(ColOrdineStr, k, QString::number(k));
  }
  for (int r = k + 1; r <= n; ++r) SvuotaRigaStr(griglia, r);
  numRighe = k;
  return !errore;
}

}  // namespace qo
