/*
 * Works on a string grid handed in by the caller: sets its look, finds its used rows, pastes and
 * copies text, searches, sorts and moves rows, and places the current cell. The data helpers lean
 * on a few scans: the blank-cell test feeds RigaVuota, which feeds UltimaRigaUsata, and that tells
 * pasting where to start and copying where to stop. Sorting runs in stages: OrdinaColonnaGriglia
 * settles the modes, OrdineRigheGriglia computes a permutation from keys read once, and
 * OrdinaRigheGriglia applies it. The look comes from shared settings read at each call, so a
 * changed setting shows only after the look is set again. The remembered search hit is the only
 * state written outside the grid and the combo.
 */
#include "registry/tables/grid_helpers.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/wait_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qo {

namespace {

bool CellaVuota(const QString& testo) {
  return TestoVuoto(testo);
}

// Read afresh from the settings at each call. Negative margins are raised to 0.
platform::AspettoGriglia AspettoImpostato() {
  platform::AspettoGriglia a;
  a.coloreFisse = ColoreDaNumero(ColoreIntestazioniTabelle);
  a.fisseNerette = IntestazioniNeretteOk;
  a.coloreCorrente = ColoreDaNumero(ColoreCellaAttiva);
  a.evidenziaRiga = EvidenziaRigaAttivaOk;
  a.coloreRiga = ColoreDaNumero(ColoreRigaAttiva);
  a.margineSinistro = std::max(MargineSxCelle, 0);
  a.margineDestro = std::max(MargineDxCelle, 0);
  return a;
}

// When no row height is set the grid keeps the one it has, rather than going back to a default.
void ImpostaAspettoComune(platform::Griglia& griglia) {
  griglia.ImpostaAspetto(AspettoImpostato());
  if (AltezzaRigheImpostata()) griglia.ImpostaAltezzaRighe(AltezzaRigheTabelle);
}

// Starts from the grid's own font, so weight, italics and the rest survive; only size and family
// change.
void ImpostaCarattere(platform::Griglia& griglia, int punti, const QString& nome) {
  QFont f = griglia.font();
  f.setPointSize(punti);
  f.setFamily(nome);
  griglia.setFont(f);
}

// An editable combo shows its text in an inner line edit, which gets the same palette; lineEdit()
// is null for a combo that is not editable.
void ColoreCombo(QComboBox& combo, const QColor& colore) {
  QPalette p = combo.palette();
  p.setColor(QPalette::Base, colore);
  combo.setPalette(p);
  if (QLineEdit* e = combo.lineEdit()) e->setPalette(p);
}

// Shared body of both searches. colonna is written only on a hit, so after a false result the
// caller still has its old value.
bool CercaTesto(int primaRiga, int primaColonna, int rigaInizio, QComboBox& combo,
                platform::Griglia& griglia, int& colonna, int colonnaInizio, bool pulisci,
                bool ricorda) {
  // The old hit is forgotten before the empty-text exit, so a search for nothing also leaves no
  // remembered cell.
  if (ricorda) AzzeraCellaTrovata();
  // Takes away the colour a failed search left on the combo, before the new result is known.
  ColoreCombo(combo, QApplication::palette().color(QPalette::Base));
  if (combo.currentText().isEmpty()) return false;
  const QString cercato =
      (pulisci ? PulisciTesto(combo.currentText()) : combo.currentText()).toUpper();
  colonnaInizio = std::max(colonnaInizio, primaColonna);
  rigaInizio = std::max(rigaInizio, primaRiga);
  // With start column 3, start row 7 and first row 1, column 3 is read from row 7 and column 4
  // from row 1. Cells before the starting point are not visited: the search does not wrap round.
  for (int c = std::max(colonnaInizio, 0); c < griglia.columnCount(); ++c) {
    for (int r = std::max(c == colonnaInizio ? rigaInizio : primaRiga, 0); r < griglia.rowCount();
         ++r) {
      if (!griglia.Cella(c, r).toUpper().contains(cercato)) continue;
      // A match may lie in a fixed row or column, which should not become current, so the position
      // is brought to the nearest ordinary cell. The remembered hit is this adjusted cell, while
      // colonna returns the column where the text really was.
      const int riga = std::clamp(r, griglia.RigheFisse(), std::max(griglia.rowCount() - 1, 0));
      const int col = std::clamp(c, griglia.ColonneFisse(), std::max(griglia.columnCount() - 1, 0));
      griglia.setCurrentCell(riga, col);
      if (ricorda) {
        RigaTrovata = griglia.currentRow();
        ColonnaTrovata = griglia.currentColumn();
      }
      colonna = c;
      return true;
    }
  }
  ColoreCombo(combo, ColoreDaNumero(8421631));
  return false;
}

// The sort key of one cell.
struct Chiave {
  bool numero = false;  // read as a number (else compared by its text key)
  double valore = 0.0;
  QString testo;
};

// A numeric key needs both a successful conversion and a value that is not NaN: NaN compares false
// with everything and would break the order the sort relies on. Whatever fails falls through to
// the text key, with numero left false.
Chiave ChiaveCella(const QString& cella, bool numerico) {
  Chiave k;
  if (numerico) {
    bool errore = false;
    const double v = ConvertiRealeFlag(SoloCaratteriNumerici(cella), 17, errore);
    if (!errore && !std::isnan(v)) {
      k.numero = true;
      k.valore = v;
      return k;
    }
  }
  k.testo = ChiaveConfronto(cella);
  return k;
}

// Ascending order of two keys: numbers before texts, numbers by value, texts by key.
bool Prima(const Chiave& a, const Chiave& b) {
  // A number and a text are never compared by content; the kind alone decides. With the keys 9, 10
  // and a text, the order is 9, 10, text.
  if (a.numero != b.numero) return a.numero;
  if (a.numero) return a.valore < b.valore;
  return a.testo < b.testo;
}

}  // namespace

// --- Look.

void ImpostaAspettoGriglia(platform::Griglia& griglia) {
  ImpostaAspettoComune(griglia);
  // An increment outside 1..19 leaves the grid's font untouched. With a base of 10 and an
  // increment of 3 the size becomes 13.
  if (AumentoCarattereTabelle >= 1 && AumentoCarattereTabelle <= 19)
    ImpostaCarattere(griglia, CarattereBaseTabelle + AumentoCarattereTabelle, NomeCarattereTabelle);
}

void ImpostaAspettoGrigliaJv(platform::Griglia& griglia) {
  ImpostaAspettoComune(griglia);
  // Unlike the twin above, an increment of 0 undoes an earlier enlargement. Only the size is
  // compared, so a grid already at the base size is not given a new font.
  if (AumentoCarattereTabelle >= 1 && AumentoCarattereTabelle <= 19)
    ImpostaCarattere(griglia, CarattereBaseTabelle + AumentoCarattereTabelle, NomeCarattereTabelle);
  else if (AumentoCarattereTabelle == 0 && griglia.font().pointSize() != CarattereBaseTabelle)
    ImpostaCarattere(griglia, CarattereBaseTabelle, NomeCarattereTabelle);
}

namespace {

// The caller must have filled in a.corrente and a.rigaCorrente, which are read here. The order of
// the tests is the priority: fixed cell, current cell, current row, then the given background. A
// negative position leaves the look as it came.
void Disegna(const platform::Griglia& griglia, int colonna, int riga, bool centro, bool destra,
             platform::AspettoCella& a, int sfondo, int testo, int colonneFisse, bool rigaAttiva) {
  if (riga < 0 || colonna < 0) return;
  a.testo = ColoreDaNumero(testo);
  a.neretto = false;
  // Only a negative count means the grid's own; 0 is a real value and says that no column is
  // fixed.
  const int fisse = colonneFisse < 0 ? griglia.ColonneFisse() : colonneFisse;
  if (riga < griglia.RigheFisse() || colonna < fisse) {
    a.sfondo = ColoreDaNumero(ColoreIntestazioniTabelle);
    a.neretto = IntestazioniNeretteOk;
  } else if (a.corrente) {
    a.sfondo = ColoreDaNumero(ColoreCellaAttiva);
  } else if (rigaAttiva && EvidenziaRigaAttivaOk && a.rigaCorrente) {
    a.sfondo = ColoreDaNumero(ColoreRigaAttiva);
  } else {
    a.sfondo = ColoreDaNumero(sfondo);
  }
  // centro wins when both flags are set.
  a.allineamento = centro ? Qt::AlignHCenter : destra ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace

void DisegnaCellaGriglia(const platform::Griglia& griglia, int colonna, int riga, bool centro,
                         bool destra, platform::AspettoCella& aspetto, int sfondo, int testo,
                         int colonneFisse) {
  Disegna(griglia, colonna, riga, centro, destra, aspetto, sfondo, testo, colonneFisse, true);
}

void DisegnaCellaGrigliaJvSenzaRiga(const platform::Griglia& griglia, int colonna, int riga,
                                    bool centro, bool destra, platform::AspettoCella& aspetto,
                                    int sfondo, int testo, int colonneFisse) {
  Disegna(griglia, colonna, riga, centro, destra, aspetto, sfondo, testo, colonneFisse, false);
}

// --- Used and blank rows.

bool RigaVuota(const platform::Griglia& griglia, int riga, int primaColonna, int ultimaColonna) {
  // The order of the two corrections matters: a negative last column first becomes the grid's
  // last, and only then is it compared with the first. A first column beyond the grid leaves
  // nothing to check, and the row counts as blank.
  if (ultimaColonna < 0) ultimaColonna = griglia.columnCount() - 1;
  if (ultimaColonna < primaColonna) ultimaColonna = primaColonna;
  for (int c = std::max(primaColonna, 0); c <= ultimaColonna && c < griglia.columnCount(); ++c)
    if (!CellaVuota(griglia.Cella(c, riga))) return false;
  return true;
}

int UltimaRigaUsata(const platform::Griglia& griglia, int primaColonna, int ultimaColonna) {
  // Row 0 is not examined, so 0 can mean "no data": pasting adds 1 to the result and starts at row
  // 1, and loops from row 1 up to it do not run.
  for (int r = griglia.rowCount() - 1; r >= 1; --r)
    if (!RigaVuota(griglia, r, primaColonna, ultimaColonna)) return r;
  return 0;
}

int UltimaRigaUsataMin1(const platform::Griglia& griglia, int primaColonna, int ultimaColonna) {
  return std::max(UltimaRigaUsata(griglia, primaColonna, ultimaColonna), 1);
}

QString NumeroRigaPiena(const platform::Griglia& griglia, int colonna, int riga) {
  if (CellaVuota(griglia.Cella(colonna, riga))) return QString();
  int n = 0;
  // With rows 1, 2 and 4 filled, row 4 gives 3. The count restarts from row 1 at each call, so
  // numbering a long column this way costs time that grows with the square of its length.
  for (int r = 1; r <= riga; ++r)
    if (!CellaVuota(griglia.Cella(colonna, r))) ++n;
  QString testo;
  FormattaNumero(1, false, testo, n);
  return testo;
}

void AllargaColonnaPerTesto(platform::Griglia& griglia, int colonna, const QString& testo) {
  // A text 100 pixels wide in a column of 80 gives 115; a text of 400 gives 300.
  const int larghezza = QFontMetrics(griglia.font()).horizontalAdvance(testo) + 15;
  griglia.ImpostaLarghezzaColonna(
      colonna, std::min(300, std::max(griglia.LarghezzaColonna(colonna), larghezza)));
}

// --- Completion.

void CompletaCellaGriglia(platform::Griglia& griglia, int primaRiga) {
  // The callee takes the column before the row, the reverse of Qt's setCurrentCell.
  CompletaCellaIndicata(griglia, griglia.currentColumn(), griglia.currentRow(), primaRiga);
}

// --- Pasting.

void IncollaInGriglia(platform::Griglia& griglia, bool aggiungi, int primaColonna,
                      int ultimaColonna) {
  // An empty clipboard ends here, before the grid is emptied, so the old contents stay.
  const QStringList righe = RigheAppunti();
  if (righe.isEmpty()) return;
  platform::AggiornamentoGriglia blocco(griglia);
  if (!aggiungi) {
    griglia.Modello().Svuota(1, 1);
    griglia.setCurrentCell(1, std::max(griglia.currentColumn(), griglia.ColonneFisse()));
  }
  if (primaColonna < 0) primaColonna = 1;
  if (ultimaColonna < 0) ultimaColonna = griglia.columnCount() - 1;
  // Looks at all columns from 1 on, not just those being pasted into, so new lines land below
  // existing data and not beside it. After the emptying above it gives 0.
  const int usata = UltimaRigaUsata(griglia, 1, -1);
  const int n = int(righe.size());
  // With 4 used rows and 3 lines the grid gets 108 rows: the text goes into rows 5 to 7 and 100
  // rows follow. A longer grid is shortened, but the rows cut off are blank from column 1 on.
  griglia.setRowCount(usata + n + 101);
  const int campi = ContaCampiAppunti();
  if (campi == 0) return;
  // One column past the fields is included if the limit allows: 3 fields from column 2 cover
  // columns 2 to 5.
  const int ultima = std::max(std::min(primaColonna + campi, ultimaColonna), 0);
  // Also runs one row past the last line. That row has no parts, and value() gives an empty string
  // for a missing index, so the extra row and short lines are written as blanks.
  for (int r = usata + 1; r <= usata + n + 1; ++r) {
    const QStringList parti =
        r - usata - 1 < n ? righe[r - usata - 1].split(QLatin1Char('\t')) : QStringList();
    for (int c = primaColonna; c <= ultima; ++c)
      griglia.ImpostaCella(c, r, PulisciControlli(parti.value(c - primaColonna)));
  }
}

void IncollaInColonna(platform::Griglia& griglia, int riga, int colonna) {
  if (riga < 0 || colonna < 0) return;
  const QStringList righe = RigheAppunti();
  if (righe.isEmpty()) return;
  platform::AggiornamentoGriglia blocco(griglia);
  // Grows the grid only when the lines do not fit, and then with 99 rows to spare; it is not
  // shortened here. Cells below the pasted lines keep their contents.
  if (griglia.rowCount() < riga + int(righe.size()))
    griglia.setRowCount(riga + int(righe.size()) + 99);
  for (int k = 0; k < righe.size(); ++k)
    griglia.ImpostaCella(colonna, riga + k, righe[k].section(QLatin1Char('\t'), 0, 0));
}

void IncollaInCella(platform::Griglia& griglia) {
  IncollaInColonna(griglia, griglia.currentRow(), griglia.currentColumn());
}

// --- Copying.

QString TestoColonnaGriglia(const platform::Griglia& griglia, int riga, int colonna) {
  // The end is that of this column alone. Blank cells before it still give a line, so the lines
  // stay in step with the rows; a start row past the end gives an empty text.
  const int ultima = UltimaRigaUsata(griglia, colonna, colonna);
  QString testo;
  for (int r = std::max(riga, 0); r <= ultima; ++r)
    testo += TogliControlli(griglia.Cella(colonna, r)) + QStringLiteral("\r\n");
  return testo;
}

void CopiaColonnaGriglia(const platform::Griglia& griglia) {
  // The clipboard is replaced even when the column has nothing from the current row down.
  QApplication::clipboard()->setText(
      TestoColonnaGriglia(griglia, griglia.currentRow(), griglia.currentColumn()));
}

QString ElencoCampiRigheJv(const platform::Griglia& griglia, int riga, int colonnaChiave,
                           const QString& colonne) {
  // The list is read once, from a copy that CampoSuccessivo uses up. Its order is kept: "3|1" puts
  // column 3 before column 1. Nothing marks the end of a row in the result, so a reader must know
  // how many columns were asked for.
  std::vector<int> scelte;
  QString lista = colonne;
  while (!lista.isEmpty()) scelte.push_back(ConvertiIntero(CampoSuccessivo(lista)));
  const int ultima = UltimaRigaUsata(griglia, colonnaChiave, colonnaChiave);
  QString testo;
  for (int r = std::max(riga, 0); r <= ultima; ++r)
    for (int c : scelte) testo += FormattaCampo(TogliControlli(griglia.Cella(c, r)));
  return testo;
}

// --- Searching.

bool CercaTestoGriglia(int primaRiga, int primaColonna, int rigaInizio, QComboBox& combo,
                       platform::Griglia& griglia, int& colonna, int colonnaInizio) {
  return CercaTesto(primaRiga, primaColonna, rigaInizio, combo, griglia, colonna, colonnaInizio,
                    true, true);
}

bool CercaTestoGrigliaJv(int primaRiga, int primaColonna, int rigaInizio, QComboBox& combo,
                         platform::Griglia& griglia, int& colonna, int colonnaInizio) {
  // With ricorda false the hit remembered by the other search stays as it is.
  return CercaTesto(primaRiga, primaColonna, rigaInizio, combo, griglia, colonna, colonnaInizio,
                    false, false);
}

// --- Sorting.

bool ColonnaNumerica(const platform::Griglia& griglia, int colonna, int daRiga) {
  // Judges characters, not values: "1.234,50" passes and "12 kg" does not, but "1-2" passes too,
  // and ChiaveCella then decides whether it converts. pieno keeps an all-blank column from
  // counting as numeric.
  bool pieno = false;
  for (int r = std::max(daRiga, 0); r < griglia.rowCount(); ++r) {
    const QString& cella = griglia.Modello().Cella(colonna, r);
    if (CellaVuota(cella)) continue;
    pieno = true;
    for (QChar c : cella)
      if (!(c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
            c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
        return false;
  }
  return pieno;
}

bool ColonnaDate(const platform::Griglia& griglia, int colonna, int daRiga) {
  bool pieno = false;
  for (int r = std::max(daRiga, 0); r < griglia.rowCount(); ++r) {
    const QString& cella = griglia.Modello().Cella(colonna, r);
    if (CellaVuota(cella)) continue;
    pieno = true;
    // The cheap tests come before LeggiData. In "05/03/2024" the slashes are at 2 and 5, within
    // the 10 places allowed; a blank anywhere in the cell already rules the column out.
    const qsizetype barra = cella.indexOf(QLatin1Char('/'));
    if (barra < 0) return false;
    const qsizetype seconda = cella.indexOf(QLatin1Char('/'), barra + 1);
    if (seconda < 0 || seconda > barra + 10) return false;
    for (QChar c : cella)
      if (c != QLatin1Char('/') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return false;
    int g = 0, m = 0, a = 0;
    if (!LeggiData(cella, g, m, a)) return false;
  }
  return pieno;
}

// Does not check the range against the grid; OrdinaRigheGriglia does that before calling. Cells
// "30", "10", "20" sorted as ascending numbers give 1, 2, 0.
std::vector<int> OrdineRigheGriglia(const platform::Griglia& griglia, const OrdinamentoGriglia& o) {
  const int n = std::max(o.ultimaRiga - o.primaRiga + 1, 0);
  std::vector<Chiave> chiavi(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const QString& cella = griglia.Modello().Cella(o.colonna, o.primaRiga + i);
    if (o.date) {
      // Marking every date key as a number makes Prima compare by value alone.
      chiavi[std::size_t(i)].numero = true;
      chiavi[std::size_t(i)].valore = CodificaDataVista(cella);
    } else {
      chiavi[std::size_t(i)] = ChiaveCella(cella, o.numerico);
    }
  }
  std::vector<int> ordine(static_cast<std::size_t>(n));
  std::iota(ordine.begin(), ordine.end(), 0);
  // A strict weak order on precomputed keys: the sort's contract holds for any cells, and equal
  // keys keep their order as the exchanges of neighbours did.
  if (o.crescente)
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
      return Prima(chiavi[std::size_t(a)], chiavi[std::size_t(b)]);
    });
  else
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
      // Descending swaps the arguments instead of reversing the result, so equal keys still keep
      // their order: 5, 5, 7 gives 2, 0, 1.
      return Prima(chiavi[std::size_t(b)], chiavi[std::size_t(a)]);
    });
  return ordine;
}

void OrdinaRigheGriglia(platform::Griglia& griglia, const OrdinamentoGriglia& o) {
  // A column or range outside the grid leaves everything unsorted, with no report to the caller.
  if (o.colonna < 0 || o.colonna >= griglia.columnCount() || o.ultimaRiga < o.primaRiga ||
      o.primaRiga < 0 || o.ultimaRiga >= griglia.rowCount())
    return;
  // The whole order is worked out before any row moves, since the keys are read from the rows' old
  // places.
  const std::vector<int> ordine = OrdineRigheGriglia(griglia, o);
  platform::AggiornamentoGriglia blocco(griglia);
  griglia.Modello().RiordinaRighe(o.primaRiga, ordine, o.primaColonna);
  if (!o.date) return;
  // Dates come back as dd/mm/yyyy; a cell that is not a date comes back empty.
  for (int r = o.primaRiga; r <= o.ultimaRiga; ++r) {
    const QString& cella = griglia.Modello().Cella(o.colonna, r);
    // Runs after the rows have moved, so each cell is rewritten where it now stands; cells already
    // in this form are not set again.
    const QString testo = CodiceDataInTesto(CodificaDataVista(cella));
    if (testo != cella) griglia.ImpostaCella(o.colonna, r, testo);
  }
}

void OrdinaColonnaGriglia(platform::Griglia& griglia, int colonna, int primaRiga, int modoData,
                          int modoNumero, int direzione, int ultimaRiga) {
  if (colonna < 0 || colonna >= griglia.columnCount() || ultimaRiga < 1) return;
  // A true result means stop, not go on.
  if (ConfermaOrdinamentoLungo(ultimaRiga)) return;
  ApriMessaggioAttesa(QStringLiteral("Ordino Tabella"));
  OrdinamentoGriglia o;
  o.colonna = colonna;
  o.primaRiga = std::max(primaRiga, 0);
  o.ultimaRiga = std::min(ultimaRiga, griglia.rowCount() - 1);
  // Number is decided before date and wins if both modes are 1. With both on detect, a date column
  // is not mistaken for numbers, because ColonnaNumerica refuses the "/". Detection reads to the
  // end of the grid, not to ultimaRiga, so a text in a row below the sorted range also counts
  // against it.
  o.numerico = modoNumero == 1 || (modoNumero == 2 && ColonnaNumerica(griglia, colonna, primaRiga));
  o.date =
      !o.numerico && (modoData == 1 || (modoData == 2 && ColonnaDate(griglia, colonna, primaRiga)));
  // Dates sort as numbers: auto puts them, like numbers, from the latest.
  o.crescente = direzione == 1 || (direzione == 2 && !o.numerico && !o.date);
  // primaColonna was left at 0, so column 0 travels with its row. Should the range prove empty,
  // this returns without sorting and the wait message is still closed.
  OrdinaRigheGriglia(griglia, o);
  ChiudiMessaggio();
}

// --- Rows.

void ScambiaRigheGriglia(platform::Griglia& griglia, int a, int b) {
  griglia.Modello().ScambiaRighe(a, b, 0);
}

void SpostaRigaGriglia(platform::Griglia& griglia, bool giu) {
  const int r = griglia.currentRow();
  const int c = griglia.currentColumn();
  if (r < 0) return;
  if (giu) {
    if (r >= griglia.rowCount() - 1) return;
    ScambiaRigheGriglia(griglia, r, r + 1);
    griglia.setCurrentCell(r + 1, c);
  } else {
    // Row 1 cannot go up, as it would change places with row 0.
    if (r < 2) return;
    ScambiaRigheGriglia(griglia, r, r - 1);
    griglia.setCurrentCell(r - 1, c);
  }
}

void InvertiRigheGrigliaJv(platform::Griglia& griglia, int n) {
  // Row 0 is not counted, so at most rowCount − 1 rows can be reversed.
  n = std::min(n, griglia.rowCount() - 1);
  if (n < 2) return;
  std::vector<int> ordine(static_cast<std::size_t>(n));
  // Same convention as OrdineRigheGriglia: for n = 4 the order is 3, 2, 1, 0, so row 4 goes to row
  // 1. Column 0 is left out of the move, and row numbers kept there stay in sequence.
  for (int i = 0; i < n; ++i) ordine[std::size_t(i)] = n - 1 - i;
  griglia.Modello().RiordinaRighe(1, ordine, 1);
}

void NumeraRigheGriglia(platform::Griglia& griglia) {
  platform::AggiornamentoGriglia blocco(griglia);
  // OrdinaColonnaGriglia moves column 0 along with the rows, so after a sort the numbers run in
  // sequence again only if they are rewritten.
  for (int r = 1; r < griglia.rowCount(); ++r) griglia.ImpostaCella(0, r, QString::number(r));
}

void EstendiGriglia(platform::Griglia& griglia, int soglia, int righe) {
  // Keeping the threshold at or below righe means the resize further down can only add rows. With
  // a threshold of 50 and righe 200, a grid of 60 rows is left alone and one of 40 goes to 200.
  if (soglia < 1 || soglia > righe) soglia = righe;
  if (griglia.rowCount() >= soglia) return;
  const int prima = griglia.rowCount();
  griglia.setRowCount(righe);
  // Starts at the old row count, so existing rows are untouched.
  griglia.Modello().Svuota(prima, 0);
}

void PulisciCelleGriglia(platform::Griglia& griglia, int riga, int colonna) {
  griglia.Modello().Svuota(riga, colonna);
  // The current column is kept, unless it lies among the fixed ones; then the first ordinary
  // column is taken.
  griglia.setCurrentCell(1, std::max(griglia.currentColumn(), griglia.ColonneFisse()));
}

void PulisciGriglia(platform::Griglia& griglia, int colonna) {
  PulisciCelleGriglia(griglia, 1, colonna);
}

// --- Navigation.

void SelezionaDaIntestazione(platform::Griglia& griglia, int colonna, int riga) {
  // The corner, fixed both ways, fits neither branch and selects nothing, as does an ordinary
  // cell. With one fixed column out of five, a click on row 3 there selects columns 1 to 4.
  if (colonna < griglia.ColonneFisse() && riga >= griglia.RigheFisse() &&
      riga < griglia.rowCount()) {
    griglia.ImpostaSelezione(riga, griglia.ColonneFisse(), riga, griglia.columnCount() - 1);
  } else if (riga < griglia.RigheFisse() && colonna >= griglia.ColonneFisse() &&
             colonna < griglia.columnCount()) {
    griglia.ImpostaSelezione(griglia.RigheFisse(), colonna, griglia.rowCount() - 1, colonna);
  }
}

void PosizionaCellaGrigliaJv(platform::Griglia& griglia, int riga, int colonna, int quota) {
  // Row 0 or less keeps the current cell and only adjusts the scrolling.
  if (riga > 0) griglia.setCurrentCell(riga, std::max(colonna, griglia.ColonneFisse()));
  int v = griglia.viewport()->height() / std::max(griglia.AltezzaRighe(), 1);
  // With a view of 400 pixels and rows of 20, v starts at 20; a quota of 50 makes it 9 and a quota
  // of 0 makes it 16. Current row 30 then puts row 21 or row 14 at the top.
  v = quota <= 0 ? v - 4 : int(std::lround(quota * (v - 2) / 100.0));
  const int corrente = griglia.currentRow();
  // A current row before v does not scroll the grid. In a view of under 4 rows v can turn
  // negative, and the scroll is skipped as well.
  if (corrente >= v && v >= 0) griglia.ImpostaRigaInAlto(corrente - v);
  griglia.viewport()->update();
}

}  // namespace qo
