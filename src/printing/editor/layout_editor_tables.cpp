/*
 * Fills and reads the rows of the layout editor's ten tables, edits and pastes rows, finds the
 * item under a point of the page and measures the drawing, without a window. A layout is shown row
 * by row and read back through the same column numbers, and each reader takes the record that was
 * shown so that untouched cells keep their exact values. The routines that show rows also widen
 * the shared EstensioneSchema, so AzzeraEstensioneSchema has to run before a fill. Rows count from
 * 1 throughout, because row 0 of a table holds the headings.
 */
#include "printing/editor/layout_editor_tables.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "printing/layout/layout_measures.h"

#include <algorithm>
#include <cmath>

namespace qo {

// One extent shared by the whole program: AzzeraEstensioneSchema starts it, MostraParametroInRiga
// and MostraFiguraInRiga widen it, and the window reads it for its labels and defaults.
RecEstensioneSchema EstensioneSchema;

// For kind 7 the count is of figures, not of items. An unknown kind gives 0, so a loop from 1 to
// the result does no work for it.
int VociTabella(int tabella) {
  switch (tabella) {
    case 1:
      return VociTestata;
    case 2:
      return VociDatiAggiuntivi;
    case 3:
      return VociDettaglio;
    case 4:
      return VociTotali;
    case 5:
      return VociAnagrafica;
    case 6:
      return VociCostanti;
    case 7:
      return NumeroFigure;
    case 8:
      return VociNomi;
    case 9:
      return VociArticoli;
    case 10:
      return VociElettronico;
    default:
      return 0;
  }
}

// The pointer is to element 0 of the section, while rows are numbered from 1, so callers index it
// directly with the row number from 1 to VociTabella(tabella). Kind 7 falls to the default because
// its rows are RecFigura records, not RecParDoc2; callers have to handle it before using the
// pointer.
RecParDoc2* SezioneTabella(TParametriDocumento& p, int tabella) {
  switch (tabella) {
    case 1:
      return p.SezTestata.data();
    case 2:
      return p.SezDatiAggiuntivi.data();
    case 3:
      return p.SezDettaglio.data();
    case 4:
      return p.SezTotali.data();
    case 5:
      return p.SezAnagrafica.data();
    case 6:
      return p.SezCostanti.data();
    case 8:
      return p.SezNomi.data();
    case 9:
      return p.SezArticoli.data();
    case 10:
      return p.SezElettronico.data();
    default:
      return nullptr;
  }
}

// The cast only borrows the switch of the other overload. Nothing is written here and the result
// is const again, so the layout stays read-only for the caller.
const RecParDoc2* SezioneTabella(const TParametriDocumento& p, int tabella) {
  return SezioneTabella(const_cast<TParametriDocumento&>(p), tabella);
}

QChar LetteraTabella(int tabella) {
  return tabella == 3 || tabella == 8 || tabella == 9 ? QLatin1Char('S') : QLatin1Char('Y');
}

// The fields are filled in the order MinimoX, MassimoX, MinimoY, MassimoY. On a sheet of 210 by
// 297 the start is 210, 0, 297, 0: the minimum begins at its highest and the maximum at its
// lowest, so the first placement inside the sheet replaces both.
void AzzeraEstensioneSchema(int larghezzaFoglio, int altezzaFoglio) {
  EstensioneSchema = {static_cast<double>(larghezzaFoglio), 0.0, static_cast<double>(altezzaFoglio),
                      0.0};
}

// The position of a heading in this list is the column number used by MostraParametroInRiga,
// LeggiParametroDaRiga and the tools of the window, so moving one means changing them all. The
// list must hold ColonneVoce entries, since the loop below reads that many. The window also picks
// the text colour and alignment of a column from the wording of its heading.
void ImpostaColonneParametri(platform::Griglia& griglia, QChar lettera) {
  griglia.setColumnCount(ColonneVoce);
  const QString l(lettera);
  const QStringList titoli = {QStringLiteral("N."),
                              QStringLiteral("Campo"),
                              QStringLiteral("L1"),
                              QStringLiteral("X1"),
                              l + u'1',
                              QStringLiteral("Carattere-1"),
                              QStringLiteral("Stile-1"),
                              QStringLiteral("Dim-1"),
                              QStringLiteral("Colore-1"),
                              QStringLiteral("Allinea-1"),
                              QStringLiteral("Disattiva"),
                              QStringLiteral("L2"),
                              QStringLiteral("X2"),
                              l + u'2',
                              QStringLiteral("Carattere-2"),
                              QStringLiteral("Stile-2"),
                              QStringLiteral("Dim-2"),
                              QStringLiteral("Colore-2"),
                              QStringLiteral("Allinea-2"),
                              QStringLiteral("H cb"),
                              QStringLiteral("X cb"),
                              QStringLiteral("Y cb"),
                              QStringLiteral("S cb"),
                              QStringLiteral("Dis cb"),
                              QStringLiteral("Prefisso"),
                              QStringLiteral("Suffisso")};
  for (int c = 0; c < ColonneVoce; ++c) griglia.ImpostaCella(c, 0, titoli[c]);
}

// The same rule as for the item tables: the order here is the column order of MostraFiguraInRiga
// and LeggiFiguraDaRiga, and the list must hold ColonneSchema entries.
void ImpostaColonneSchema(platform::Griglia& griglia) {
  griglia.setColumnCount(ColonneSchema);
  const QStringList titoli = {QStringLiteral("N."),       QStringLiteral("Note"),
                              QStringLiteral("Disegno"),  QStringLiteral("X1"),
                              QStringLiteral("Y1"),       QStringLiteral("X2"),
                              QStringLiteral("Y2"),       QStringLiteral("Col.Linee"),
                              QStringLiteral("Spessore"), QStringLiteral("Col.Sfondo.")};
  for (int c = 0; c < ColonneSchema; ++c) griglia.ImpostaCella(c, 0, titoli[c]);
}

namespace {

void EdAllarga(double x, double y, double lunghezza) {
  // A coordinate of 0 or less never lowers a minimum, so an item without a position does not pull
  // the extent to the edge. The length counts only towards the largest X: with an extent of 210
  // and 0, x 10 and length 50 give a smallest X of 10 and a largest of 60. No height is added to
  // y.
  RecEstensioneSchema& e = EstensioneSchema;
  if (x > 0 && x < e.MinimoX) e.MinimoX = x;
  if (x + lunghezza > e.MassimoX) e.MassimoX = x + lunghezza;
  if (y > 0 && y < e.MinimoY) e.MinimoY = y;
  if (y > e.MassimoY) e.MassimoY = y;
}

}  // namespace

// Column 0 (the number) and column 1 (the name) are left to the caller, because the name comes
// from a different place for each table kind. The order of the list is the column order from 2 on
// and must match LeggiParametroDaRiga.
void MostraParametroInRiga(platform::Griglia& griglia, const RecParDoc2& v, int riga) {
  const QStringList celle = {TestoMisura(v.Lung1),
                             TestoMisura(v.x1),
                             TestoMisura(v.y1),
                             v.Cart1,
                             InteroInTestoVuoto(v.Styl1t),
                             InteroInTestoVuoto(v.Size1),
                             InteroInTestoVuoto(v.Colr1),
                             InteroInTestoVuoto(v.Alln1),
                             FlagInSSpazio(v.DisParamOk),
                             TestoMisura(v.Lung2),
                             TestoMisura(v.x2),
                             TestoMisura(v.y2),
                             v.Cart2,
                             InteroInTestoVuoto(v.Styl2t),
                             InteroInTestoVuoto(v.Size2),
                             InteroInTestoVuoto(v.Colr2),
                             InteroInTestoVuoto(v.Alln2),
                             TestoMisura(v.hCodBar),
                             TestoMisura(v.xCodBar),
                             TestoMisura(v.yCodBar),
                             TestoMisura(v.sCodBar),
                             FlagInSSpazio(v.DisCodBarOk),
                             v.Prefisso,
                             v.Suffisso};
  for (int c = 0; c < celle.size(); ++c) griglia.ImpostaCella(c + 2, riga, celle[c]);
  // The two placements are measured separately, each only when it has a length. A switched-off
  // item does not count, and the position of the bar code does not widen the extent.
  if (!v.DisParamOk) {
    if (v.Lung1 > 0) EdAllarga(v.x1, v.y1, v.Lung1);
    if (v.Lung2 > 0) EdAllarga(v.x2, v.y2, v.Lung2);
  }
}

bool CellaAttiva(const QString& testo) {
  return testo.startsWith(QLatin1Char('S')) || testo.startsWith(QLatin1Char('s'));
}

double LeggiRealeCella(const QString& testo, double originale, bool& errore) {
  // The text is compared as it stands, before trimming. If the table shows a stored value with
  // fewer decimals, the equal text returns the stored value and not the shortened one. Any change,
  // even an added blank, makes the text be read again.
  if (testo == TestoMisura(originale)) return originale;
  return ConvertiRealeFlag(testo.trimmed(), 11, errore);
}

int LeggiInteroCella(const QString& testo, int originale, bool& errore) {
  if (testo == InteroInTestoVuoto(originale)) return originale;
  return ConvertiInteroFlag(testo.trimmed(), errore);
}

// Reads columns 2 to 25 in the order in which MostraParametroInRiga wrote them; the name in column
// 1 is left to the caller. The errore flag is passed through all the number cells and is not
// cleared here, so one flag can gather the result of a whole layout.
RecParDoc2 LeggiParametroDaRiga(const platform::Griglia& griglia, int riga, const RecParDoc2& o,
                                bool& errore) {
  auto c = [&](int colonna) { return griglia.Cella(colonna, riga); };
  RecParDoc2 v;
  v.Lung1 = LeggiRealeCella(c(2), o.Lung1, errore);
  v.x1 = LeggiRealeCella(c(3), o.x1, errore);
  v.y1 = LeggiRealeCella(c(4), o.y1, errore);
  v.Cart1 = c(5);
  v.Styl1t = LeggiInteroCella(c(6), o.Styl1t, errore);
  v.Size1 = LeggiInteroCella(c(7), o.Size1, errore);
  v.Colr1 = LeggiInteroCella(c(8), o.Colr1, errore);
  v.Alln1 = LeggiInteroCella(c(9), o.Alln1, errore);
  // Switch cells need no comparison with the original: any text is either on or off, so they
  // cannot set errore.
  v.DisParamOk = CellaAttiva(c(10));
  v.Lung2 = LeggiRealeCella(c(11), o.Lung2, errore);
  v.x2 = LeggiRealeCella(c(12), o.x2, errore);
  v.y2 = LeggiRealeCella(c(13), o.y2, errore);
  v.Cart2 = c(14);
  v.Styl2t = LeggiInteroCella(c(15), o.Styl2t, errore);
  v.Size2 = LeggiInteroCella(c(16), o.Size2, errore);
  v.Colr2 = LeggiInteroCella(c(17), o.Colr2, errore);
  v.Alln2 = LeggiInteroCella(c(18), o.Alln2, errore);
  v.hCodBar = LeggiRealeCella(c(19), o.hCodBar, errore);
  v.xCodBar = LeggiRealeCella(c(20), o.xCodBar, errore);
  v.yCodBar = LeggiRealeCella(c(21), o.yCodBar, errore);
  v.sCodBar = LeggiRealeCella(c(22), o.sCodBar, errore);
  v.DisCodBarOk = CellaAttiva(c(23));
  v.Prefisso = c(24);
  v.Suffisso = c(25);
  // A font cell left blank keeps the stored name when that name was blank too (blanks of
  // the file are not turned into an empty text by the table).
  if (v.Cart1.trimmed().isEmpty() && o.Cart1.trimmed().isEmpty()) v.Cart1 = o.Cart1;
  if (v.Cart2.trimmed().isEmpty() && o.Cart2.trimmed().isEmpty()) v.Cart2 = o.Cart2;
  return v;
}

// The note goes to column 1 because it is not part of RecFigura; the layout keeps it in a separate
// list. The row is written in full even when the thickness is 0, but such a figure does not widen
// the extent. As with items, a coordinate of 0 or less does not lower a minimum.
void MostraFiguraInRiga(platform::Griglia& griglia, const RecFigura& f, const QString& nota,
                        int riga) {
  griglia.ImpostaCella(1, riga, nota);
  griglia.ImpostaCella(2, riga, NomeFigura(f.TipoFigura));
  griglia.ImpostaCella(3, riga, TestoMisura(f.X1));
  griglia.ImpostaCella(4, riga, TestoMisura(f.Y1));
  griglia.ImpostaCella(5, riga, TestoMisura(f.X2));
  griglia.ImpostaCella(6, riga, TestoMisura(f.Y2));
  griglia.ImpostaCella(7, riga, InteroInTestoVuoto(f.ColoreLinee));
  griglia.ImpostaCella(8, riga, InteroInTestoVuoto(f.Spessore));
  griglia.ImpostaCella(9, riga, InteroInTestoVuoto(f.ColoreSfondo));
  if (f.Spessore > 0) {
    RecEstensioneSchema& e = EstensioneSchema;
    if (f.X1 > 0 && f.X1 < e.MinimoX) e.MinimoX = f.X1;
    if (f.X2 > e.MassimoX) e.MassimoX = f.X2;
    if (f.Y1 > 0 && f.Y1 < e.MinimoY) e.MinimoY = f.Y1;
    if (f.Y2 > e.MassimoY) e.MassimoY = f.Y2;
  }
}

RecFigura LeggiFiguraDaRiga(const platform::Griglia& griglia, int riga, const RecFigura& o,
                            bool& errore) {
  auto c = [&](int colonna) { return griglia.Cella(colonna, riga); };
  RecFigura f;
  // The type is the label's leading number ("2-Linea"); no number, no figure.
  const QString tipo = c(2).trimmed();
  // Counts the digits at the start of the label. For "2-Linea" the count is 1 and the type becomes
  // 2; for a label that starts with a letter the count is 0 and the type becomes 0.
  qsizetype cifre = 0;
  while (cifre < tipo.size() && tipo[cifre].isDigit()) ++cifre;
  f.TipoFigura = cifre > 0 ? tipo.left(cifre).toInt() : 0;
  // A label that is still the one shown for the stored type gives that type back, whatever digits
  // the label starts with.
  if (tipo == NomeFigura(o.TipoFigura)) f.TipoFigura = o.TipoFigura;
  f.X1 = LeggiRealeCella(c(3), o.X1, errore);
  f.Y1 = LeggiRealeCella(c(4), o.Y1, errore);
  f.X2 = LeggiRealeCella(c(5), o.X2, errore);
  f.Y2 = LeggiRealeCella(c(6), o.Y2, errore);
  f.ColoreLinee = LeggiInteroCella(c(7), o.ColoreLinee, errore);
  f.Spessore = LeggiInteroCella(c(8), o.Spessore, errore);
  f.ColoreSfondo = LeggiInteroCella(c(9), o.ColoreSfondo, errore);
  return f;
}

// --- Row operations.

bool TabellaInserisceRighe(int tabella, bool sposta) {
  return tabella == 6 || tabella == 7 || tabella == 8 ||
         (tabella == TabellaDatiAggiuntivi && sposta);
}

namespace {

// Copies cell by cell from primaColonna to the last column. Callers pass 1 to take the name along
// and 2 to leave the name of the target row alone.
void EdCopiaRiga(platform::Griglia& g, int da, int a, int primaColonna) {
  for (int c = primaColonna; c < g.columnCount(); ++c) g.ImpostaCella(c, a, g.Cella(c, da));
}
void EdSvuotaRiga(platform::Griglia& g, int riga, int primaColonna) {
  for (int c = primaColonna; c < g.columnCount(); ++c) g.ImpostaCella(c, riga, QString());
}

}  // namespace

// The last row cannot be duplicated, because there is no row below it to receive the copy. The
// number of rows never changes: on the tables that insert, the rows below move down by one and the
// content of the last row is dropped.
void DuplicaRigaTabella(platform::Griglia& g, int tabella, int riga, bool sposta) {
  const int ultima = g.rowCount() - 1;
  if (riga < 1 || riga >= ultima) return;
  platform::AggiornamentoGriglia blocco(g);
  if (TabellaInserisceRighe(tabella, sposta)) {
    // Runs from the bottom up so that each row is read before it is overwritten. With five rows
    // and riga 2 the copies are 4 to 5, 3 to 4 and 2 to 3, which leaves row 2 in place and its
    // copy in row 3.
    for (int r = ultima; r > riga; --r) EdCopiaRiga(g, r - 1, r, 1);
  } else {
    EdCopiaRiga(g, riga, riga + 1, 2);
  }
}

// Unlike the duplication this also works on the last row. On the tables that insert, the rows
// below move up, from the top down so that none is overwritten before it is copied, and the last
// row is emptied.
void CancellaRigaTabella(platform::Griglia& g, int tabella, int riga, bool sposta) {
  const int ultima = g.rowCount() - 1;
  if (riga < 1 || riga > ultima) return;
  platform::AggiornamentoGriglia blocco(g);
  if (TabellaInserisceRighe(tabella, sposta)) {
    for (int r = riga; r < ultima; ++r) EdCopiaRiga(g, r + 1, r, 1);
    EdSvuotaRiga(g, ultima, 1);
  } else {
    // On Dati Aggiuntivi the name is editable data and is cleared too. On the other tables that
    // reach this branch the name stays and only the values from column 2 are cleared.
    EdSvuotaRiga(g, riga, tabella == TabellaDatiAggiuntivi ? 1 : 2);
  }
}

void ImpostaNomeRigaTabella(platform::Griglia& g, int tabella, const QString& nome, int riga,
                            bool sposta) {
  if (riga < 1 || riga >= g.rowCount()) return;
  // The same name again changes nothing. Without this test, choosing a name twice would push
  // another copy of the row down.
  if (g.Cella(1, riga) == nome) return;
  DuplicaRigaTabella(g, tabella, riga, sposta);
  g.ImpostaCella(1, riga, nome);
}

// The line holds the cells from column 1 on, as LineaAppunti writes them. With primaColonna 2 the
// name is dropped: from "Nome", "10", "20" the value "10" lands in column 2. With primaColonna 1 a
// row that already holds something is first duplicated, except on Dati Aggiuntivi, so that on the
// inserting tables its old content moves down. Columns for which the line has no field are
// emptied.
void IncollaRigaTabella(platform::Griglia& g, int tabella, int riga, const QString& linea,
                        int primaColonna, bool sposta) {
  if (riga < 1 || riga >= g.rowCount()) return;
  QStringList campi = linea.split(QLatin1Char('\t'));
  if (primaColonna == 2) {
    campi.removeFirst();
  } else if (tabella != TabellaDatiAggiuntivi &&
             !platform::RigaVuotaGriglia(g, riga, primaColonna, -1)) {
    DuplicaRigaTabella(g, tabella, riga, sposta);
  }
  for (int c = primaColonna, i = 0; c < g.columnCount(); ++c, ++i)
    g.ImpostaCella(c, riga, i < campi.size() ? campi[i] : QString());
}

// --- The clipboard file.

QString FileAppuntiTabella(int tabella) {
  return PercorsoScambio(tabella == TabellaSchema ? QStringLiteral("AppModPdpSch.tmp")
                                                  : QStringLiteral("AppModPdp.tmp"));
}

// The tab separates the cells, so it must not occur inside one. Dropping the characters below 32
// also removes line breaks, which would otherwise split one row into two lines of the file.
QString LineaAppunti(const platform::Griglia& g, int riga) {
  QString linea;
  for (int c = 1; c < g.columnCount(); ++c) {
    QString cella = g.Cella(c, riga);
    cella.removeIf([](QChar ch) { return ch.unicode() < 32; });
    linea += cella + u'\t';
  }
  return linea;
}

// The file is always written as a whole: to append, the lines already there are read first, the
// new one is added and everything is saved again. Without aggiungi the list starts empty and the
// old content is replaced.
bool SalvaRigaInAppunti(const platform::Griglia& g, int tabella, int riga, bool aggiungi) {
  const QString file = FileAppuntiTabella(tabella);
  QStringList righe;
  // Appending to a file that cannot be read starts a new one.
  if (aggiungi && platform::EsisteFile(file) && !platform::LeggiRigheTesto(file, righe))
    righe.clear();
  // The result of the read is fetched here, before the write whose own result is looked at below.
  platform::LeggiRisultatoIO();
  righe << LineaAppunti(g, riga);
  QString errore;
  if (!platform::SalvaRigheTesto(file, righe, &errore)) {
    // A write that failed without leaving a result gets one, so that the check that follows has an
    // error to report.
    if (platform::RisultatoIOPendente() == 0) platform::ImpostaRisultatoIO(5);
    ControllaIOScrittura(QStringLiteral("SalvaInAppuntiModPdp"));
    return false;
  }
  return true;
}

// The file is read before the table is touched, so a failed read leaves every row as it was. Each
// pasted line takes the next row down; lines left over when the last row is passed are ignored.
bool IncollaAppuntiInTabella(platform::Griglia& g, int tabella, int riga, int primaColonna,
                             bool sposta) {
  const QString file = FileAppuntiTabella(tabella);
  QStringList righe;
  if (!platform::LeggiRigheTesto(file, righe)) {
    if (platform::RisultatoIOPendente() == 0) platform::ImpostaRisultatoIO(2);
    ControllaIOLettura(QStringLiteral("LeggiInAppuntiModPdp"));
    return false;
  }
  platform::LeggiRisultatoIO();
  platform::AggiornamentoGriglia blocco(g);
  int r = riga;
  for (const QString& linea : righe) {
    // A copied row whose cells were all blank is a line of tabs only. It trims to nothing, so it
    // is skipped and uses up no row.
    if (linea.trimmed().isEmpty()) continue;
    if (r < 1 || r >= g.rowCount()) break;
    IncollaRigaTabella(g, tabella, r, linea, primaColonna, sposta);
    ++r;
  }
  return true;
}

int PrimaColonnaIncolla(int tabella, bool copiaNomeDatiAggiuntivi) {
  if (tabella == TabellaDatiAggiuntivi) return copiaNomeDatiAggiuntivi ? 1 : 2;
  return tabella == 6 || tabella == 7 || tabella == 8 ? 1 : 2;
}

// --- The item at a point.

namespace {

// The given y is the middle of the text, and the height accepted around it grows with the
// character size: size 10 accepts 2 units above and 2 below. Both ends of the length count as
// inside.
bool EdNellaCasella(double x, double y, double x0, double lunghezza, double y0, int dimensione) {
  return x >= x0 && x <= x0 + lunghezza && std::abs(y - y0) <= dimensione / 5.0;
}

// The two y values are passed in instead of being taken from the item, because the items of
// Dettaglio are placed by the detail row and not by their own y. An item that does not print
// cannot be hit.
bool EdVoceColpita(const RecParDoc2& v, double x, double y, double y1, double y2) {
  if (!ParametroStampabile(v)) return false;
  if (EdNellaCasella(x, y, v.x1, v.Lung1, y1, v.Size1)) return true;
  if (EdNellaCasella(x, y, v.x2, v.Lung2, y2, v.Size2)) return true;
  // The bar code is given a fixed width of 30 units for this test; only its height comes from the
  // item.
  return x >= v.xCodBar && x <= v.xCodBar + 30 && y >= v.yCodBar && y <= v.yCodBar + v.hCodBar;
}

// The corners may be stored in either order, so they are sorted first. Type 2 is hit anywhere in
// its box widened by 1 unit. The others are hit only within 1 unit of a side, so a click in the
// middle of a large frame does not select the frame.
bool EdFiguraColpita(const RecFigura& f, double x, double y) {
  if (f.TipoFigura <= 0) return false;
  const double sx = std::min(f.X1, f.X2), dx = std::max(f.X1, f.X2);
  const double al = std::min(f.Y1, f.Y2), ba = std::max(f.Y1, f.Y2);
  const bool dentroX = x >= sx - 1 && x <= dx + 1;
  const bool dentroY = y >= al - 1 && y <= ba + 1;
  if (f.TipoFigura == 2) return dentroX && dentroY;
  return (dentroY && (std::abs(x - sx) <= 1 || std::abs(x - dx) <= 1)) ||
         (dentroX && (std::abs(y - al) <= 1 || std::abs(y - ba) <= 1));
}

}  // namespace

// Searches in three passes and returns the first hit: the items of the tables in number order,
// then the figures, then the detail columns. Small items therefore win over the lines around them,
// and the broad test on the detail comes last.
PosizioneTabella TrovaDatoInPunto(const TParametriDocumento& p, double x, double y) {
  if (x == 0 || y == 0) return {};
  // The items of Dettaglio are tested at the middle of the first detail row: a start of 100 and a
  // pitch of 4 give 102.
  const double yRiga = p.YInizioDettaglio + p.PassoDettaglio / 2;
  for (int tabella : {1, 2, 3, 4, 5, 6, 8, 9, 10}) {
    const RecParDoc2* sezione = SezioneTabella(p, tabella);
    const bool dettaglio = tabella == 3;
    for (int i = 1; i <= VociTabella(tabella); ++i) {
      const RecParDoc2& v = sezione[i];
      if (EdVoceColpita(v, x, y, dettaglio ? yRiga : v.y1, dettaglio ? yRiga : v.y2))
        return {tabella, i};
    }
  }
  for (int i = 1; i <= NumeroFigure; ++i)
    if (EdFiguraColpita(p.FigureSchema[i], x, y)) return {TabellaSchema, i};
  // The detail repeats down the page, so between its start and its end the column under the point
  // is enough, whatever the row. Here only x is compared with each item.
  if (y >= p.YInizioDettaglio && y <= p.YFineDettaglio) {
    for (int i = 1; i <= VociDettaglio; ++i) {
      const RecParDoc2& v = p.SezDettaglio[i];
      if (!ParametroStampabile(v)) continue;
      if ((x >= v.x1 && x <= v.x1 + v.Lung1) || (x >= v.x2 && x <= v.x2 + v.Lung2) ||
          (x >= v.xCodBar && x <= v.xCodBar + 30))
        return {3, i};
    }
  }
  return {};
}

// --- Extents of the drawing.

double MassimoXSchema(const TParametriDocumento& p, int larghezzaFoglio) {
  // Figures without thickness do not count. When no figure gives a value the sheet width less 6
  // stands in, so a sheet of 210 gives 204.
  double massimo = 0;
  for (int i = 1; i <= NumeroFigure; ++i) {
    const RecFigura& f = p.FigureSchema[i];
    if (f.Spessore > 0 && f.X2 > massimo) massimo = f.X2;
  }
  return massimo > 0 ? massimo : larghezzaFoglio - 6;
}

// The fallback on the sheet is optional here: without figures the result is altezzaFoglio - 6 when
// usaAltezza is set and 0 otherwise, so a caller can tell that there is no drawing.
double MassimoYSchema(const TParametriDocumento& p, int altezzaFoglio, bool usaAltezza) {
  double massimo = 0;
  for (int i = 1; i <= NumeroFigure; ++i) {
    const RecFigura& f = p.FigureSchema[i];
    if (f.Spessore > 0 && f.Y2 > massimo) massimo = f.Y2;
  }
  return massimo <= 0 && usaAltezza ? altezzaFoglio - 6 : massimo;
}

// Starts from the sheet width, so a figure that begins at or beyond it is ignored. Coordinates of
// 0 or less are ignored as well, and 3 is returned when no figure is left.
double MinimoXSchema(const TParametriDocumento& p, int larghezzaFoglio) {
  double minimo = larghezzaFoglio;
  for (int i = 1; i <= NumeroFigure; ++i) {
    const RecFigura& f = p.FigureSchema[i];
    if (f.Spessore > 0 && f.X1 > 0 && f.X1 < minimo) minimo = f.X1;
  }
  return minimo < larghezzaFoglio ? minimo : 3;
}

double MinimoYSchema(const TParametriDocumento& p, int altezzaFoglio) {
  double minimo = altezzaFoglio;
  for (int i = 1; i <= NumeroFigure; ++i) {
    const RecFigura& f = p.FigureSchema[i];
    if (f.Spessore > 0 && f.Y1 > 0 && f.Y1 < minimo) minimo = f.Y1;
  }
  return minimo < altezzaFoglio ? minimo : 3;
}

// Halves the free space left by the extent. On a sheet of 210 with an extent from 10 to 190 the
// sum is (210 - 190 - 10 + 1) / 2 = 5.5, cut to 5. A drawing wider than the sheet would give a
// negative space and gets 0.
int SpazioCentrato(const RecEstensioneSchema& e, int larghezzaFoglio) {
  const int spazio =
      static_cast<int>(std::trunc((larghezzaFoglio - e.MassimoX - e.MinimoX + 1) / 2));
  return std::clamp(spazio, 0, std::max(0, larghezzaFoglio));
}

// --- Ready-made names of the additional data.

std::vector<NomeDatoPredefinito> NomiDatiAggiuntiviPredefiniti(TitoliDatiAggiuntivi tipo) {
  // The numbers are rows of Dati Aggiuntivi and are not in ascending order; callers write the
  // names in the order given. Several sets use the same rows, for example 6 and 28, so applying a
  // second set can replace names of the first.
  switch (tipo) {
    case TitoliDatiAggiuntivi::Agenti:
      return {{4, QStringLiteral("Codice Agente")}, {5, QStringLiteral("Codice Sub-Agente")}};
    case TitoliDatiAggiuntivi::Datev:
      return {{22, QStringLiteral("Cod. Conto Cliente/Forn.")},
              {23, QStringLiteral("Cod. nominativo Cliente/Forn.")},
              {24, QStringLiteral("Conti contropartita separati da $")},
              {25, QStringLiteral("Codice Cliente/Forn.")},
              {26, QStringLiteral("Tipologia $ Natura Cliente/Forn.")}};
    case TitoliDatiAggiuntivi::Filconad:
      return {{6, QStringLiteral("Codice Punto Vendita GDO")},
              {27, QStringLiteral("Codice ...")},
              {28, QStringLiteral("Codice Fornitore GDO")},
              {29, QStringLiteral("Tracciato Record GDO")}};
    case TitoliDatiAggiuntivi::EdiInvoic:
      return {{28, QStringLiteral("Cod.Fornitore$Tp (odf-NAS 4-21)")},
              {6, QStringLiteral("Codice Punto Vendita$Tp (odf)")},
              {1, QStringLiteral("Condizioni Pag.(f-PAT 53)")},
              {2, QStringLiteral("Banca Appoggio (f-PAT 123)")},
              {3, QStringLiteral("Annotazioni (f-FTX 7)")},
              {15, QStringLiteral("Codice ABI (f-PAT 88)")},
              {16, QStringLiteral("Codice CAB (f-PAT 88)")},
              {17, QStringLiteral("Numero c/c (f-PAT 88)")},
              {18, QStringLiteral("Mezzo di Pag.(f-PAT 196)")},
              {19, QStringLiteral("Note Es.CONAI (f-FTT 4)")},
              {20, QStringLiteral("Destinatario$Tp (odf-BGM 57-92)")},
              {26, QStringLiteral("Tp$Num$Data$Ora (d-RFF f-NAD)")}};
    case TitoliDatiAggiuntivi::EdiDesadv:
      return {{6, QStringLiteral("Codice Punto Vendita$Tp (odf)")},
              {28, QStringLiteral("Cod.Fornitore$Tp (odf-NAS 4-21)")},
              {20, QStringLiteral("Destinatario$Tp (odf-BGM 57-92)")},
              {21, QStringLiteral("Dest.gruppo$Tp (d-NADBY 7-42)")},
              {25, QStringLiteral("P.Cons$Tp$Nome$... (d-NADDP)")},
              {26, QStringLiteral("Tp$Num$Data$Ora (d-RFF)")}};
    case TitoliDatiAggiuntivi::EdiOrders:
      return {{6, QStringLiteral("Codice Punto Vendita$Tp (odf)")},
              {28, QStringLiteral("Cod.Fornitore$Tp (odf-NAS 4-21)")},
              {20, QStringLiteral("Destinatario$Tp (odf-BGM 57-92)")},
              {22, QStringLiteral("Tipo documento (o-BGM 110)")},
              {23, QStringLiteral("Conferma Cod$Flag$Tp (o-BGM 163-6-9)")},
              {24, QStringLiteral("Consegna Data$Ora$Tp (o-DTM 4-12-16)")}};
  }
  return {};
}

// Everything goes to 0, the minimums too. Since only a smaller positive value lowers a minimum,
// AzzeraEstensioneSchema must still run before the next measurement.
void AzzeraStatoEditorModulo() {
  EstensioneSchema = {};
}

}  // namespace qo
