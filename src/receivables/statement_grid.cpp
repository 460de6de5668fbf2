/*
 * Moves statement movements between Rec_EstrConto records and grid text, and turns the grid into
 * clipboard lines, printouts and PDF files. The grid's cells are the working copy: balances,
 * totals and the movements read back are all parsed from what the cells show, so a user's edits
 * count at once. UltimaRigaUsataEC sets where the data ends for the balances, the read-back and
 * pasting. Row 0 holds the headings and data starts at row 1. Printing needs the totals of
 * CalcolaSaldiGriglia first, because that call also fills the balance column that is printed.
 * Sorting borrows the global ListaEstrConto, and the clipboard and note files on disk are shared
 * state as well.
 */
#include "receivables/statement_grid.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "printing/text/plain_text_print.h"
#include "printing/text/text_print.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// A blank text is a plain zero, not an error. An unreadable one also counts as zero, but its text
// goes into errato unless an earlier failure is already there, so one variable passed through a
// whole scan ends up naming the first bad amount.
double LeggiImporto(const QString& testo, QString& errato) {
  if (TestoVuoto(testo)) return 0.0;
  bool errore = false;
  const double v = ConvertiRealeFlag(testo.trimmed(), CodFormatoEstrattiConto, errore);
  if (errore) {
    if (errato.isEmpty()) errato = testo.trimmed();
    return 0.0;
  }
  return v;
}

// Text that is not wholly a number, or that overflows an int, gives 0, so callers cannot tell it
// from a real zero.
int LeggiIntero(const QString& testo) {
  bool ok = false;
  const int v = testo.trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace

// The order must follow the ColEc constants: the text printout looks headings up by column index.
QStringList TitoliColonneEC() {
  return {QStringLiteral("Data"),
          QStringLiteral("N.Doc."),
          ScadenzeInEstrattoConto > 0 ? QStringLiteral("Operazione   [Scadenze]")
                                      : QStringLiteral("Operazione"),
          QStringLiteral("Dare"),
          QStringLiteral("Avere"),
          QStringLiteral("Saldo"),
          QStringLiteral("Rif."),
          QStringLiteral("Anno"),
          QStringLiteral("Boll."),
          QStringLiteral("N. Prog.")};
}

// Out-of-range series are pulled to the nearest letter: -1 gives A and 30 gives Z.
QString LetteraBollettarioEC(int bollettario) {
  return QString(QChar(u'A' + std::clamp(bollettario, 0, 25)));
}

// Only the first character counts when it is a letter, so "c7" is series 2. Otherwise the whole
// text is read as a number: "3" is series 3, and a negative number becomes 0.
int BollettarioDaLetteraEC(const QString& testo) {
  const QString t = testo.trimmed().toUpper();
  if (t.isEmpty()) return 0;
  const QChar c = t.at(0);
  if (c >= u'A' && c <= u'Z') return c.unicode() - u'A';
  return std::max(0, LeggiIntero(t));
}

// Zero numbers are shown as blank cells, which LeggiIntero reads back as 0. The year cell keeps
// two digits, 2005 becoming "05", and falls back to the movement's own year when the document has
// none.
QStringList CelleMovimentoEC(const Rec_EstrConto& m) {
  const int annoDoc = m.AnnoDoc > 0 ? m.AnnoDoc : m.Anno;
  return {FormattaData(m.Giorno, m.Mese, m.Anno),
          m.Descrizione,
          m.Note,
          ImportoEC(m.Dare, true),
          ImportoEC(m.Avere, true),
          QString(),
          m.NumDoc != 0 ? QString::number(m.NumDoc) : QString(),
          QStringLiteral("%1").arg(annoDoc % 100, 2, 10, QLatin1Char('0')),
          LetteraBollettarioEC(m.Bollettario),
          m.NumProgr != 0 ? QString::number(m.NumProgr) : QString()};
}

void RiempiGrigliaEC(platform::Griglia& griglia, const QList<NodoEstrConto>& movimenti) {
  platform::AggiornamentoGriglia blocco(griglia);
  griglia.Modello().Svuota(1, 0);
  int riga = 1;
  for (const NodoEstrConto& n : movimenti) {
    // The grid grows before the write, since row riga must exist: with 50 rows and riga at 50 it
    // becomes 150.
    if (riga >= griglia.rowCount()) griglia.setRowCount(riga + 100);
    griglia.Modello().ImpostaRiga(riga++, CelleMovimentoEC(n.Mov));
  }
}

int UltimaRigaUsataEC(const platform::Griglia& griglia) {
  // Scans upward and stops at the first row in use. The balance column is skipped because it is
  // computed: a balance left on an emptied row would otherwise keep that row in use. A date or
  // N.Doc. alone does not count either. Rows written by CelleMovimentoEC do count, as their year
  // and series cells are filled.
  for (int r = griglia.rowCount() - 1; r >= 1; --r)
    for (int c = ColEcOper; c < NumColonneEC; ++c)
      if (c != ColEcSaldo && !TestoVuoto(griglia.Cella(c, r))) return r;
  return 0;
}

// Totals build up in s as the rows go by, so each balance covers everything above it: with a sign
// of 1, an Avere of 100 and then a Dare of 30 show 100 and 70. Passing 0 as riga asks for no
// partial totals, as the loop starts at 1.
SaldiGrigliaEC CalcolaSaldiGriglia(platform::Griglia& griglia, int riga) {
  SaldiGrigliaEC s;
  s.ultimaRiga = UltimaRigaUsataEC(griglia);
  const int segno = SegnoSaldoEC();
  platform::AggiornamentoGriglia blocco(griglia);
  for (int r = 1; r <= s.ultimaRiga; ++r) {
    const QString dare = griglia.Cella(ColEcDare, r), avere = griglia.Cella(ColEcAvere, r);
    s.dare += LeggiImporto(dare, s.importoErrato);
    s.avere += LeggiImporto(avere, s.importoErrato);
    const double saldo = (s.avere - s.dare) * segno;
    // A row without amounts shows no balance, but the running total carries on past it.
    griglia.ImpostaCella(ColEcSaldo, r,
                         TestoVuoto(dare) && TestoVuoto(avere) ? QString() : ImportoEC(saldo));
    // The last used row is left out because its partial totals would equal the full ones.
    if (r == riga && riga < s.ultimaRiga) {
      s.parziali = true;
      s.dareParz = s.dare;
      s.avereParz = s.avere;
      s.saldoParz = saldo;
    }
  }
  // Rows below the last used one may still show a balance from before they were emptied. Only
  // cells that hold something are written.
  for (int r = s.ultimaRiga + 1; r < griglia.rowCount(); ++r)
    if (!griglia.Cella(ColEcSaldo, r).isEmpty()) griglia.ImpostaCella(ColEcSaldo, r, QString());
  s.saldo = (s.avere - s.dare) * segno;
  return s;
}

QList<NodoEstrConto> GrigliaInMovimentiEC(const platform::Griglia& griglia, bool ordina,
                                          bool& datiErrati) {
  datiErrati = false;
  QString errato;
  QList<NodoEstrConto> movimenti;
  const int ultima = UltimaRigaUsataEC(griglia);
  for (int r = 1; r <= ultima; ++r) {
    NodoEstrConto n;
    Rec_EstrConto& m = n.Mov;
    int g = 0, me = 0, a = 0;
    const QString data = griglia.Cella(ColEcData, r).trimmed();
    // The QDate check also refuses dates that do not exist in the calendar, such as 31 February.
    // The row is then kept with its date fields unset, and it counts as an error only if it has an
    // operation text.
    if (LeggiData(data, g, me, a) && QDate(a, me, g).isValid()) {
      m.Giorno = std::uint16_t(g);
      m.Mese = std::uint16_t(me);
      m.Anno = std::uint16_t(a);
    } else if (!TestoVuoto(griglia.Cella(ColEcOper, r))) {
      datiErrati = true;
    }
    m.Descrizione = griglia.Cella(ColEcNDoc, r).left(MaxDescrizioneEC);
    m.Note = griglia.Cella(ColEcOper, r).left(MaxNoteEC);
    // Notes made only of blanks become truly empty, so that the row counts as one without an
    // operation.
    if (TestoVuoto(m.Note)) m.Note.clear();
    m.Avere = LeggiImporto(griglia.Cella(ColEcAvere, r), errato);
    m.Dare = LeggiImporto(griglia.Cella(ColEcDare, r), errato);
    m.NumDoc = LeggiIntero(griglia.Cella(ColEcRif, r));
    // "05" on a movement dated 2024 becomes 2005. Without a valid date the century is taken as 20,
    // and a year of three or more digits stays as typed.
    int annoDoc = LeggiIntero(griglia.Cella(ColEcAnno, r));
    // The grid shows two digits: they belong to the century of the movement's date.
    if (annoDoc > 0 && annoDoc < 100) annoDoc += (m.Anno > 0 ? m.Anno / 100 : 20) * 100;
    // The clamp comes before the narrowing to 16 bits, where 65536 would otherwise wrap round to
    // 0.
    m.AnnoDoc = std::uint16_t(std::clamp(annoDoc, 0, 65535));
    m.Bollettario = std::uint8_t(BollettarioDaLetteraEC(griglia.Cella(ColEcBoll, r)));
    m.NumProgr = LeggiIntero(griglia.Cella(ColEcProgr, r));
    movimenti.append(std::move(n));
  }
  // Unreadable amounts were read as zero, so the caller learns of them only through this flag.
  if (!errato.isEmpty()) datiErrati = true;
  if (ordina) {
    // OrdinaEstrattoConto takes no argument and works on the global list. The rows are therefore
    // swapped in, sorted and taken out again, and the previous list is put back. An early return
    // between these lines would lose that list.
    QList<NodoEstrConto> salvata = std::move(ListaEstrConto);
    ListaEstrConto = std::move(movimenti);
    OrdinaEstrattoConto();
    movimenti = std::move(ListaEstrConto);
    ListaEstrConto = std::move(salvata);
  }
  return movimenti;
}

QString PercorsoAppuntiEC() { return PercorsoCompleto(DirScambio, QStringLiteral("AppEstC.tmp")); }

QStringList RigheAppuntiEC(const platform::Griglia& griglia, int prima, int ultima) {
  QStringList righe;
  // Starting at 1 at the lowest keeps the headings out, and a last row beyond the grid is cut off
  // at its end.
  for (int r = std::max(1, prima); r <= ultima && r < griglia.rowCount(); ++r)
    for (int c = 0; c < NumColonneEC; ++c) {
      QString cella = griglia.Cella(c, r);
      // Line breaks are among the characters removed. One left inside a cell would add a line and
      // shift every later cell when pasting, which counts lines in tens. Empty cells still give a
      // line for the same reason.
      cella.removeIf([](QChar ch) { return ch.unicode() < 32; });
      righe << cella;
    }
  return righe;
}

// Appending reads the present lines and saves the whole file again with the new ones at the end. A
// missing file simply starts a new clipboard.
bool ScriviAppuntiEC(const QStringList& righe, bool accoda) {
  QStringList tutte;
  if (accoda && platform::EsisteFile(PercorsoAppuntiEC()) &&
      !platform::LeggiRigheTesto(PercorsoAppuntiEC(), tutte))
    tutte.clear();  // an unreadable clipboard is rewritten
  tutte += righe;
  QString errore;
  if (platform::SalvaRigheTesto(PercorsoAppuntiEC(), tutte, &errore)) return true;
  // The routine's label goes to the log; the person reads what failed in words.
  ScriviErroreDebug((accoda ? QStringLiteral("SalvaInAppuntiEC-Append: ")
                            : QStringLiteral("SalvaInAppuntiEC-Rewrite: ")) +
                        PercorsoAppuntiEC() + u' ' + errore,
                    0);
  MostraErrore(
      QStringLiteral("Le righe non sono state copiate negli appunti dell'Estratto Conto (") +
      errore + QStringLiteral("): ") + PercorsoAppuntiEC());
  return false;
}

int IncollaAppuntiEC(platform::Griglia& griglia) {
  QStringList righe;
  if (!platform::LeggiRigheTesto(PercorsoAppuntiEC(), righe)) {
    ScriviErroreDebug(QStringLiteral("CaricaDaAppuntiEC >>> ") + PercorsoAppuntiEC(), 0);
    MostraErrore(QStringLiteral("Gli appunti dell'Estratto Conto non possono essere letti: ") +
                 PercorsoAppuntiEC());
    return -1;
  }
  int riga = UltimaRigaUsataEC(griglia) + 1;
  int incollate = 0;
  platform::AggiornamentoGriglia blocco(griglia);
  // Only complete groups of ten lines are pasted: 25 lines give two rows and the last five are
  // ignored.
  for (qsizetype i = 0; i + NumColonneEC <= righe.size(); i += NumColonneEC) {
    // With 100 rows and riga at 91 only 9 remain, so the grid grows to 200 before the row is
    // written.
    if (griglia.rowCount() - riga < 10) griglia.setRowCount(griglia.rowCount() + 100);
    // The balance cell is pasted as it was copied and belongs to the source rows until
    // CalcolaSaldiGriglia runs again.
    for (int c = 0; c < NumColonneEC; ++c) griglia.ImpostaCella(c, riga, righe.at(i + c));
    ++riga;
    ++incollate;
  }
  return incollate;
}

// The result is empty when there are no blank lines, sender or recipient to print, and
// StampaTabellareEC tests for that. Blank sender and recipient lines are dropped, so no gaps open
// inside a block.
QStringList IntestazioneRigheEC(const IntestazioneStampaEC& intestazione) {
  QStringList righe;
  for (int i = 0; i < intestazione.righeVuote; ++i) righe << QString();
  bool mittente = false;
  for (const QString& r : intestazione.mittente)
    if (!TestoVuoto(r)) {
      righe << r;
      mittente = true;
    }
  if (mittente) righe << QString();
  if (intestazione.destinatario) {
    // A negative column is treated as 0, giving no indent.
    const QString rientro(std::max(0, intestazione.colonnaDestinatario), u' ');
    for (const QString& r : intestazione.righeDestinatario)
      if (!TestoVuoto(r)) righe << rientro + r;
    righe << QString();
  }
  return righe;
}

QString TitoloStampaEC(const IntestazioneStampaEC& intestazione) {
  return intestazione.destinatario ? QStringLiteral("Estratto Conto") : intestazione.titolo;
}

QString RigaTotaliStampaEC(const SaldiGrigliaEC& saldi) {
  return QStringLiteral("Totali:     ") + QStringLiteral("Dare ") + ImportoEC(saldi.dare) +
         QStringLiteral("      ") + QStringLiteral("Avere ") + ImportoEC(saldi.avere) +
         QStringLiteral("      ") + QStringLiteral("Saldo ") + ImportoEC(saldi.saldo);
}

// The rows printed run up to saldi.ultimaRiga, so saldi must come from this same grid with no
// edits in between.
QStringList RigheStampaEstrattoConto(const platform::Griglia& griglia,
                                     const IntestazioneStampaEC& intestazione,
                                     const SaldiGrigliaEC& saldi) {
  QStringList righe = IntestazioneRigheEC(intestazione);
  righe << TitoloStampaEC(intestazione) << QString();

  // Column widths from the longest text of each column (the operation at most 60).
  const int ultima = saldi.ultimaRiga;
  // Least widths, in the order of the ColEc constants. Only the N.Doc. and operation columns widen
  // with their contents.
  int larghe[NumColonneEC] = {10, 6, 15, 13, 13, 13, 6, 4, 5, 8};
  const QStringList titoli = TitoliColonneEC();
  for (int r = 1; r <= ultima; ++r)
    for (int c : {ColEcNDoc, ColEcOper})
      larghe[c] = std::max<int>(larghe[c], int(griglia.Cella(c, r).trimmed().size()));
  larghe[ColEcNDoc] = std::min(larghe[ColEcNDoc], 20);
  larghe[ColEcOper] = std::min(larghe[ColEcOper], 60);
  const int colonne[] = {ColEcData, ColEcNDoc, ColEcOper, ColEcDare, ColEcAvere, ColEcSaldo};
  // Takes a function that gives the text of a column, so headings and data rows share one layout.
  // Amounts are aligned right, the rest left, with one space after each column and none at the
  // line's end.
  auto riga = [&](auto cella) {
    QString testo;
    for (int c : colonne) {
      const QString t = cella(c).left(larghe[c]);
      const bool destra = c == ColEcDare || c == ColEcAvere || c == ColEcSaldo;
      testo += (destra ? t.rightJustified(larghe[c]) : t.leftJustified(larghe[c])) + u' ';
    }
    while (testo.endsWith(u' ')) testo.chop(1);
    return testo;
  };
  int lunghezza = 0;
  for (int c : colonne) lunghezza += larghe[c] + 1;
  // The last column's space is not underlined: at the least widths the six columns make 70
  // characters plus 6 spaces, and the rule is 75 long.
  const QString regola(lunghezza - 1, u'_');
  righe << regola;
  righe << riga([&](int c) { return titoli.at(c); });
  righe << regola;
  for (int r = 1; r <= ultima; ++r)
    righe << riga([&](int c) { return griglia.Cella(c, r).trimmed(); });
  righe << regola << QString();
  righe << RigaTotaliStampaEC(saldi);
  return righe;
}

bool StampaTabellareEC(platform::Griglia& griglia, const IntestazioneStampaEC& intestazione,
                       QString& maschera, const QString& nomePdfDiretto) {
  // Run before printing because it refreshes the balance cells that the grid print reads. No
  // partial totals are needed.
  const SaldiGrigliaEC saldi = CalcolaSaldiGriglia(griglia, 0);
  const QStringList testa = IntestazioneRigheEC(intestazione);
  QString motivo;
  // Both note files are saved before the print starts. An empty header is still written, as one
  // blank line, so that the header of an earlier print does not remain in the file.
  for (const auto& [lettera, righe] :
       {std::pair<QChar, QStringList>{u'1', testa.isEmpty() ? QStringList{QString()} : testa},
        std::pair<QChar, QStringList>{u'2', QStringList{QString(), RigaTotaliStampaEC(saldi)}}}) {
    if (!platform::SalvaRigheTesto(PercorsoNoteStGraf(lettera), righe, &motivo)) {
      MostraErrore(QStringLiteral("Impossibile salvare il file ") + PercorsoNoteStGraf(lettera) +
                   QStringLiteral(" (") + motivo + QLatin1Char(')'));
      return false;
    }
  }
  const bool diretto = !nomePdfDiretto.isEmpty();
  if (!diretto) StampaTabellareOk = true;
  // At least one row is passed even when the grid has no used rows.
  return StampaGriglia(
      TabellaDaGriglia(griglia), std::max(1, saldi.ultimaRiga), 0, testa.isEmpty() ? 0 : 2, 2, -1,
      {}, Colonne({ColEcDare, ColEcAvere, ColEcSaldo}),
      Colonne({ColEcData, ColEcRif, ColEcAnno, ColEcBoll, ColEcProgr}), true, maschera,
      QStringLiteral("DsEstCon"), TitoloStampaEC(intestazione), nomePdfDiretto, diretto);
}

// A note file that is already gone is no problem, as the result of the removal is ignored.
void EliminaNoteStampaGraficaEC() {
  QFile::remove(PercorsoNoteStGraf(u'1'));
  QFile::remove(PercorsoNoteStGraf(u'2'));
}

namespace {

// The columns are lined up with spaces, so the font must give every character the same width.
QFont CarattereStampaEC() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSizeF(7.5);
  return f;
}

}  // namespace

bool StampaRigheEstrattoConto(const QStringList& righe, const QString& titolo) {
  return StampaRigheConDialogo(righe, CarattereStampaEC(), titolo);
}

bool ScriviPdfEstrattoConto(const QStringList& righe, const QString& percorso) {
  QByteArray dati;
  QString errore;
  bool ok = false;
  {
    // The block makes the writer and then the buffer go out of scope before dati is saved, so the
    // PDF is finished by then. Building it in memory also means that a failed rendering never
    // touches the file at percorso.
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("Estratto Conto"));
    ok = StampaRigheTesto(pdf, righe, CarattereStampaEC(), &errore);
  }
  if (ok) ok = platform::SalvaFileIntero(percorso, dati, &errore);
  if (!ok)
    MostraErrore(QStringLiteral("Il file PDF ") + percorso +
                 QStringLiteral(" non può essere scritto: ") + errore);
  return ok;
}

// Spaces, signs and accented letters are dropped: code 12 with "Alfa & Beta" gives
// "EstrattoConto_12_AlfaBeta". The code keeps apart elements whose names shrink to the same
// letters. A null element gets code 0.
QString NomeDocumentoPdfEstrattoConto(const RecArchivio* archivio, const ELEM* elemento) {
  QString nome;
  for (QChar c : PrimoCampoElemento(archivio, elemento).trimmed()) {
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
      nome += c;
  }
  return QStringLiteral("EstrattoConto_") +
         QString::number(elemento != nullptr ? elemento->CodiceInt : 0) + u'_' + nome;
}

QString NomeFilePdfEstrattoConto(const RecArchivio* archivio, const ELEM* elemento) {
  return QDir(RisolviCartellaRelativa(DirScambio)).filePath(NomeDocumentoPdfEstrattoConto(archivio, elemento) +
                                   QStringLiteral(".pdf"));
}

}  // namespace qo
