/*
 * Loads a two-column table of values and comments from a text file into the table window's grids,
 * writes it back, and answers lookups on it. LeggiTabella clears the visible grid, fills it
 * through CaricaRighe and copies the result to the second grid; the lookups then read the visible
 * grid, so they depend on whichever table was loaded last. Flags set while reading decide which
 * columns are shown and whether ScriviTabella may overwrite the file. DescrizioneInTabella stands
 * apart: it reads a file directly and leaves grids and flags alone.
 */
#include "registry/tables/lookup_tables.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_files.h"
#include "registry/tables/table_services.h"
#include "registry/tables/table_window.h"

#include <QFile>
#include <QFileInfo>

namespace qo {

QString TabellaAperta;
int NumRigheTabella = 1;
bool CommentiPresenti = false;
bool MostraDueColonne = true;
QString TitoloValoreTabella = QStringLiteral("Valore");
QString ElencoValoriTabella;
bool TabellaDanneggiata = false;
QString ProblemaTabella;

// Resets the globals only; the rows already in the grids stay until the next load clears them.
void AzzeraStatoTabelle() {
  TabellaAperta.clear();
  NumRigheTabella = 1;
  CommentiPresenti = false;
  MostraDueColonne = true;
  TitoloValoreTabella = QStringLiteral("Valore");
  ElencoValoriTabella.clear();
  TabellaDanneggiata = false;
  ProblemaTabella.clear();
}

namespace {

const QString EtichettaLettura = QStringLiteral("LeggiTabella >>> ");
const QString EtichettaScrittura = QStringLiteral("ScriviTabella >>> ");
constexpr int RigheLibereTabella = 31;

platform::Griglia& Visibile() {
  return *FinestraTabella().StringGrid1_Vis;
}

// A cell of a written row: characters below 33 trimmed at both ends, then every character
// below 32 removed.
QString PulisciRigaTabella(const QString& testo) {
  qsizetype i = 0, j = testo.size();
  while (i < j && testo.at(i).unicode() < 33) ++i;
  while (j > i && testo.at(j - 1).unicode() < 33) --j;
  // Line breaks inside a cell go here, since one would add a line to the file and shift the pairs
  // after it: "  A\nB " becomes "AB".
  QString r;
  r.reserve(j - i);
  for (qsizetype k = i; k < j; ++k)
    if (testo.at(k).unicode() >= 32) r += testo.at(k);
  return r;
}

// The rows of a file into the visible grid, with the display rules of the comments.
void CaricaRighe(const QStringList& linee, bool ricerca) {
  platform::Griglia& g = Visibile();
  platform::AggiornamentoGriglia blocco(g);
  // Rounded up so that a last value without a comment still gets its row: 5 lines make 3 rows.
  const int righe = int((linee.size() + 1) / 2);
  g.setRowCount(std::max(RigheLibereTabella, righe + RigheLibereTabella));
  bool visto2 = false;
  for (int r = 1; r <= righe; ++r) {
    // Kept as the upper bound for DescrizioneCodiceTabella; with no rows the loop is skipped and
    // the caller's 1 remains.
    NumRigheTabella = r;
    QString valore = linee[(r - 1) * 2];
    // DescrizioneCodiceTabella compares with an upper-cased code and exact equality, so it finds
    // lower-case values only in a table loaded this way.
    if (ricerca) valore = PulisciMaiuscolo(valore);
    // value() gives an empty comment where an odd file ends, while plain indexing would run past
    // the list.
    const QString commento = linee.value((r - 1) * 2 + 1);
    g.ImpostaCella(0, r, valore);
    g.ImpostaCella(1, r, commento);
    if (!visto2 && commento.contains(QLatin1String("//#2"))) visto2 = true;
    // The value column turns on when a row has a value without comment, or a value that fails
    // SoloCifreTest. A "//#2" met so far stops this test.
    if (!MostraDueColonne && !visto2 &&
        ((!valore.isEmpty() && commento.isEmpty()) || !SoloCifreTest(valore)))
      MostraDueColonne = true;
    if (!commento.isEmpty()) CommentiPresenti = true;
  }
  // Applied after the loop because rows before the "//#2" may already have turned the value column
  // on.
  if (visto2) MostraDueColonne = false;
}

// Opens one file for LeggiTabella: false when it is missing (the fall-back may follow).
bool ApriFileTabella(const QString& file, bool ricerca) {
  const FileTestoLetto letto = LeggiFileTestoRegistro(file, EtichettaLettura);
  if (letto.esito == EsitoFileTesto::Mancante) return false;
  if (letto.esito == EsitoFileTesto::Danneggiato) {
    // Returning true keeps the default copy from standing in for a damaged file. The grid stays
    // empty, and the flag stops ScriviTabella from replacing the file with that emptiness.
    TabellaDanneggiata = true;
    ProblemaTabella = letto.problema;
    ScriviErroreDebug(QStringLiteral("LeggiTabella: ") + letto.problema, 0);
    return true;
  }
  // Only a warning: the rows are still loaded and TabellaDanneggiata is not set, so the table can
  // be saved.
  if (letto.righe.size() % 2 != 0)
    ProblemaTabella = QStringLiteral(
                          "La tabella %1 ha un numero dispari di righe: l'ultimo valore "
                          "(%2) non ha il suo commento")
                          .arg(file, letto.righe.last());
  CaricaRighe(letto.righe, ricerca);
  return true;
}

// Grid rows into file lines.
QStringList LineeGriglia(const platform::Griglia& g) {
  QStringList valori, commenti;
  // Starts at 1 because row 0 holds the column titles, which do not belong in the file.
  for (int r = 1; r < g.rowCount(); ++r) {
    valori << g.Cella(0, r);
    commenti << g.Cella(1, r);
  }
  return RigheFileTabella(valori, commenti);
}

void CopiaInLetto() {
  platform::Griglia& v = Visibile();
  platform::Griglia& l = *FinestraTabella().StringGrid2_Letto;
  platform::AggiornamentoGriglia blocco(l);
  l.setColumnCount(v.columnCount());
  l.setRowCount(v.rowCount());
  for (int r = 0; r < v.rowCount(); ++r)
    for (int c = 0; c < v.columnCount(); ++c) l.ImpostaCella(c, r, v.Cella(c, r));
}

void SvuotaVisibile() {
  platform::Griglia& g = Visibile();
  platform::AggiornamentoGriglia blocco(g);
  g.Modello().Svuota(1, 0);
  g.setColumnCount(2);
  g.setRowCount(RigheLibereTabella);
  g.ImpostaCella(0, 0, TitoloValoreTabella);
  g.ImpostaCella(1, 0, QStringLiteral("Commento"));
}

// Reads a file into the grids as the other readers do, without the display rules' reset.
bool LeggiRigheDa(const QString& file) {
  const FileTestoLetto letto = LeggiFileTestoRegistro(file, EtichettaLettura);
  // Tested before the grid is cleared, so a missing or damaged file leaves the rows on screen as
  // they were. Only the damaged case records a problem text.
  if (letto.esito != EsitoFileTesto::Letto) {
    if (letto.esito == EsitoFileTesto::Danneggiato) ProblemaTabella = letto.problema;
    return false;
  }
  SvuotaVisibile();
  NumRigheTabella = 1;
  CaricaRighe(letto.righe, false);
  CopiaInLetto();
  return true;
}

}  // namespace

// --- Names and places.

QString NomeBaseTabella(const QString& nome) {
  // Both kinds of slash are accepted: "arch\Iva.tab" gives "Iva". Only the last extension goes, so
  // "a.b.tab" gives "a.b", and a dot in first place is not taken as the start of an extension.
  QString n = nome.trimmed();
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  n = n.section(QLatin1Char('/'), -1);
  const qsizetype punto = n.lastIndexOf(QLatin1Char('.'));
  if (punto > 0) n.truncate(punto);
  return n;
}

bool NomeTabellaValido(const QString& nome) {
  const QString n = nome.trimmed();
  return !n.isEmpty() && !n.startsWith(QLatin1Char('.'));
}

QString PercorsoTabella(const QString& nome, bool locale) {
  const QString cartella = locale ? CartellaSysUtente() : CartellaArchivi();
  return cartella + QLatin1Char('/') + NomeBaseTabella(nome) + QStringLiteral(".tab");
}

QString PercorsoTabellaDefault(const QString& nome) {
  // NomeBaseTabella drops folder and extension, which is why LeggiTabella can pass the full path
  // of the missing ".tab" file here.
  return DirTmp + QLatin1Char('/') + NomeBaseTabella(nome) + QStringLiteral(".tad");
}

QString PercorsoTabellaAppunti() {
  return CartellaArchivi() + QStringLiteral("/AppTabTmp.tab");
}

QString PercorsoTabellaCombo() {
  return CartellaArchivi() + QStringLiteral("/TabCb.tab");
}

// --- Reading and writing.

void LeggiTabella(const QString& file, bool ricerca, bool predefinita) {
  // The grid and flags are reset before opening, since CaricaRighe only switches CommentiPresenti
  // on and a missing file must show as an empty table. TabellaAperta is not touched: the target of
  // a later save is set elsewhere.
  SvuotaVisibile();
  NumRigheTabella = 1;
  CommentiPresenti = false;
  MostraDueColonne = false;
  TabellaDanneggiata = false;
  ProblemaTabella.clear();
  if (!ApriFileTabella(file, ricerca) && predefinita)
    ApriFileTabella(PercorsoTabellaDefault(file), ricerca);
  if (TabellaInUso || FormTabell) FinestraTabella().AdattaColonneTabella();
  // Without comments the value column is the only one with content, so it is shown whatever the
  // row test decided.
  if (!CommentiPresenti) MostraDueColonne = true;
  CopiaInLetto();
}

QStringList RigheFileTabella(const QStringList& valori, const QStringList& commenti) {
  QStringList linee;
  for (int r = 0; r < valori.size(); ++r) {
    const QString commento = commenti.value(r);
    // A row counts as blank only when both parts are. A comment alone is written with an empty
    // value line before it, which keeps the pairs aligned.
    if (TestoVuoto(valori[r] + commento)) continue;
    linee << PulisciRigaTabella(valori[r]) << PulisciRigaTabella(commento);
  }
  return linee;
}

bool ScriviTabella() {
  if (TabellaDanneggiata) {
    ScriviErroreDebug(QStringLiteral("ScriviTabella: non sovrascritto ") + TabellaAperta, 0);
    return false;
  }
  if (TabellaAperta.isEmpty()) return false;
  const QStringList linee = LineeGriglia(Visibile());
  bool scritto = true;
  // No rows left means no file. If the file did not exist in the first place, that counts as
  // success.
  if (linee.isEmpty()) {
    const QString reale = platform::TrovaPercorso(TabellaAperta);
    if (QFileInfo::exists(reale) && !QFile::remove(reale)) {
      ScriviErroreDebug(EtichettaScrittura + QStringLiteral("cancellazione non riuscita ") + reale,
                        0);
      scritto = false;
    }
  } else {
    scritto = ScriviFileTestoRegistro(TabellaAperta, linee, EtichettaScrittura);
  }
  // Runs after a failed write too; only the two early exits above skip it.
  ServiziTabelle().AzzeraCacheAliquotaIva();
  return scritto;
}

bool TrasferisciTabellaFile(bool scrivi, const QString& file) {
  if (scrivi) return ScriviFileTestoRegistro(file, LineeGriglia(Visibile()), EtichettaScrittura);
  return LeggiRigheDa(file);
}

bool TrasferisciTabellaAppunti(bool scrivi) {
  return TrasferisciTabellaFile(scrivi, PercorsoTabellaAppunti());
}

void CaricaTabellaDefault() {
  // TabellaAperta and TabellaDanneggiata stay as they are, so a later ScriviTabella saves these
  // rows to the open table's file, or still refuses if that table was damaged.
  LeggiRigheDa(PercorsoTabellaDefault(TabellaAperta));
}

// --- Lookups.

QString DescrizioneCommento(const QString& commento) {
  return commento.section(QLatin1String("//"), 0, 0).trimmed();
}

QString DescrizioneInTabella(const QString& tabella, const QString& codice) {
  if (codice.trimmed().isEmpty()) return QString();
  FileTestoLetto letto = LeggiFileTestoRegistro(PercorsoTabella(tabella), QString());
  if (letto.esito == EsitoFileTesto::Mancante)
    letto = LeggiFileTestoRegistro(PercorsoTabellaDefault(tabella), QString());
  // Steps through value and comment pairs; a last value without its comment is not compared. Case
  // is ignored and the first match wins, unlike DescrizioneCodiceTabella, which joins the matches.
  for (qsizetype i = 0; i + 1 < letto.righe.size(); i += 2)
    if (letto.righe[i].trimmed().compare(codice.trimmed(), Qt::CaseInsensitive) == 0)
      return DescrizioneCommento(letto.righe[i + 1]);
  return QString();
}

QString DescrizioneCodiceTabella(const QString& prefisso, const QString& codice,
                                 const QString& suffisso) {
  const platform::Griglia& g = Visibile();
  const QString cercato = PulisciMaiuscolo(codice);
  // Stays within both the rows read and the grid, which may have been resized since the load.
  const int ultima = std::min(NumRigheTabella, g.rowCount() - 1);
  QString risultato;
  bool trovato = false;
  for (int r = 1; r <= ultima; ++r) {
    if (g.Cella(0, r) != cercato) continue;
    const QString descrizione = DescrizioneCommento(g.Cella(1, r));
    // Two rows with the same code described as "Rosso" and "Blu" give "Rosso / Blu". The flag, not
    // the text, records a match, so a matching row with an empty description still rules out the
    // search by prefix.
    risultato = trovato ? risultato + QStringLiteral(" / ") + descrizione : descrizione;
    trovato = true;
  }
  // Needs at least 5 characters, so a short code does not pick up an unrelated longer value. This
  // branch keeps the text after "//" as well.
  if (!trovato && cercato.size() > 4) {
    for (int r = 1; r <= ultima; ++r) {
      if (!g.Cella(0, r).startsWith(cercato)) continue;
      risultato = g.Cella(1, r);
      break;
    }
  }
  risultato = risultato.trimmed();
  return risultato.isEmpty() ? QString() : prefisso + risultato + suffisso;
}

QString CommentoRigaTabella(const QString& prefisso, const QString& suffisso, int riga) {
  const platform::Griglia& g = Visibile();
  if (riga < 1 || riga >= g.rowCount()) return QString();
  const QString descrizione = DescrizioneCommento(g.Cella(1, riga));
  return descrizione.isEmpty() ? QString() : prefisso + descrizione + suffisso;
}

int RigheUsateTabella() {
  return UltimaRigaUsata(Visibile(), 0, 1);
}

QString ValoriTabella(const QString& tabella) {
  QString scelta;
  // The call is made for its load alone: scelta is ignored and the values are read from the
  // visible grid, so the table loaded before is replaced.
  ScegliDaTabella(QString(), QString(), tabella, scelta, 0, false, false, false, QString());
  ElencoValoriTabella.clear();
  const platform::Griglia& g = Visibile();
  const int ultima = RigheUsateTabella();
  for (int r = 1; r <= ultima; ++r) ElencoValoriTabella += FormattaCampo(g.Cella(0, r));
  return ElencoValoriTabella;
}

QString ValoriTabellaCampo(RecArchivio& archivio, int numCampo) {
  // The standard field number is turned into the archive's own position, which must lie in
  // 1..Arita before it can index DatiCampi.
  const int posizione = NumCampoAttivo(&archivio, numCampo);
  if (posizione < 1 || posizione > archivio.Arita) return QString();
  const QString tabella = archivio.DatiCampi[std::size_t(posizione)].NFTAB.trimmed();
  if (tabella.isEmpty()) return QString();
  return ValoriTabella(tabella);
}

}  // namespace qo
