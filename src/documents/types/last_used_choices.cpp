/*
 * Keeps the line editor's last choices in globals and moves them to and from a per-user file, and
 * carries parameter grids from one window to another through temporary copy files.
 * CaricaUltimeScelteDoc remembers the parameter file and reads its companion; SalvaUltimeScelteDoc
 * later writes to that remembered file, so a load must come first. Reading and writing share one
 * line table, which keeps the two formats equal. The grid part stands apart from those globals:
 * copy writes a marked file, and paste looks for the marker, then replaces or merges.
 */
#include "documents/types/last_used_choices.h"

#include "documents/types/document_type_codes.h"
#include "documents/types/installed_services.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/settings_table.h"
#include "foundation/users/users.h"
#include "platform/file_io.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace qo {

int PaginaEditorUltima = 0;
bool RicercaParteCodice = false;
bool RicercaParteDescrizione = false;
bool SostituzioneAggiornaQta = false;
bool InserisciNuovoProdotto = false;
bool RiportaSulCodice = false;
bool RiportaCodArticolo = false;
bool RiportaCodBarre = false;
bool RiportaCodFornitore = false;
bool MaiuscoloDigitato = false;
bool UltimaSceltaRiservata1 = false;
bool UltimaSceltaRiservata2 = false;
bool NascondiDati = false;
int RipartizioneIva = 0;
int ModoRicalcoloImporto = 0;
bool MostraFoto = false;
bool MostraColori = false;
bool MostraSottoscorta = false;
bool UltimeScelteTrovate = false;
QString NomeFileUltimeScelte;

namespace {

constexpr int RigheFileUltimeScelte = 18;

// Built once and tied to the globals above, so the same table serves LeggiRighe and ScriviRighe.
// The numbers are line positions in the file: renumbering them would make existing files load into
// the wrong choices.
const std::vector<RigaParametri>& TracciatoUltimeScelte() {
  static const TracciatoParametri tracciato = [] {
    TracciatoParametri t(QStringLiteral("Ultm_"));
    t.Intero(1, PaginaEditorUltima);
    t.Flag(2, RicercaParteCodice);
    t.Flag(3, RicercaParteDescrizione);
    t.FlagInvertito(4, SostituzioneAggiornaQta);
    t.Flag(5, InserisciNuovoProdotto);
    t.FlagInvertito(6, RiportaSulCodice);
    t.Flag(7, RiportaCodArticolo);
    t.Flag(8, RiportaCodBarre);
    t.Flag(9, RiportaCodFornitore);
    t.Flag(10, MaiuscoloDigitato);
    t.FlagInvertito(11, UltimaSceltaRiservata1);
    t.FlagInvertito(12, UltimaSceltaRiservata2);
    t.Flag(13, NascondiDati);
    t.Intero(14, RipartizioneIva);
    t.Intero(15, ModoRicalcoloImporto);
    t.Flag(16, MostraFoto);
    t.Flag(17, MostraColori);
    t.Flag(18, MostraSottoscorta);
    t.Controlla(RigheFileUltimeScelte);
    return t;
  }();
  return tracciato.Righe();
}

}  // namespace

void AzzeraStatoUltimeScelte() {
  // The lines have no default of their own: every value starts as zero or off.
  PaginaEditorUltima = 0;
  RicercaParteCodice = false;
  RicercaParteDescrizione = false;
  SostituzioneAggiornaQta = false;
  InserisciNuovoProdotto = false;
  RiportaSulCodice = false;
  RiportaCodArticolo = false;
  RiportaCodBarre = false;
  RiportaCodFornitore = false;
  MaiuscoloDigitato = false;
  UltimaSceltaRiservata1 = false;
  UltimaSceltaRiservata2 = false;
  NascondiDati = false;
  RipartizioneIva = 0;
  ModoRicalcoloImporto = 0;
  MostraFoto = false;
  MostraColori = false;
  MostraSottoscorta = false;
  UltimeScelteTrovate = false;
  // With the name empty, SalvaUltimeScelteDoc returns false until the next CaricaUltimeScelteDoc.
  NomeFileUltimeScelte.clear();
}

QString NomeFileUltimeScelteDi(const QString& fileParametri) {
  return NomeFileUtente(QStringLiteral("Ultm_"), fileParametri);
}

void LeggiUltimeScelte(const QString& fileParametri) {
  const QString percorso = NomeFileUltimeScelteDi(fileParametri);
  // Cleared before the first exit, so a missing or unopened file leaves false here while the
  // choices keep the values of the previous load.
  UltimeScelteTrovate = false;
  if (!QFileInfo::exists(platform::TrovaPercorso(percorso))) return;
  LettoreParametri file;
  bool apertoOk = false;
  if (!ApriFileParametriLettura(file, apertoOk, percorso, false)) return;
  UltimeScelteTrovate = true;
  LeggiRighe(file, TracciatoUltimeScelte());
  file.Chiudi(QFileInfo(percorso).fileName(), true);
}

void CaricaUltimeScelteDoc(const QString& fileParametri) {
  // Stored even if the companion file does not exist yet, so the next save can create it.
  // LeggiUltimeScelte does not touch this name: choices imported from another type are still saved
  // to the current one.
  NomeFileUltimeScelte = fileParametri;
  LeggiUltimeScelte(NomeFileUltimeScelte);
}

bool SalvaUltimeScelteDoc() {
  if (NomeFileUltimeScelte.isEmpty()) return false;
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, false, NomeFileUltimeScelteDi(NomeFileUltimeScelte)))
    return false;
  ScriviRighe(file, TracciatoUltimeScelte());
  return file.Chiudi();
}

// --- Grid copy files.

namespace {

const QString MarcatoreCopiaGriglia = QStringLiteral("ScNfilVx9Ukj");
// Lines read at most while the marker is looked for: the first and up to 1000 more.
constexpr int RigheMassimeFinoAlMarcatore = 1001;
// Bounds of a pasted grid: the parameter grids have 34 and 100 rows of a few columns.
constexpr int RigheMassimeCopia = 10000;
constexpr int ColonneMassimeCopia = 100;

}  // namespace

QString PercorsoCopiaGriglia(bool datiAggiuntivi) {
  return PercorsoFileTmp(datiAggiuntivi ? FileCopiaDatiAggiuntivi : FileCopiaDatiFE);
}

bool CopiaGrigliaPresente(bool datiAggiuntivi) {
  return platform::EsisteFile(PercorsoCopiaGriglia(datiAggiuntivi));
}

bool CopiaGrigliaParametri(bool datiAggiuntivi, int pagamenti, const GrigliaTesti& griglia) {
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, false, PercorsoCopiaGriglia(datiAggiuntivi))) return false;
  // File layout: the payments value (additional data only), ten empty lines, the marker, row
  // count, column count, then the cells row by row. IncollaGrigliaParametri reads in this same
  // order.
  if (datiAggiuntivi) file.ScriviDecimale(pagamenti);
  for (int i = 0; i < 10; ++i) file.ScriviTesto(QString());
  file.ScriviTesto(MarcatoreCopiaGriglia);
  int colonne = 0;
  // The widest row sets the column count. Rows of 3 and 1 cells give 3 columns and 6 cell lines,
  // since value(c) yields an empty text past the end of the short row.
  for (const QStringList& riga : griglia) colonne = std::max(colonne, int(riga.size()));
  file.ScriviIntero(static_cast<int>(griglia.size()));
  file.ScriviIntero(colonne);
  for (const QStringList& riga : griglia) {
    for (int c = 0; c < colonne; ++c) file.ScriviTesto(riga.value(c));
  }
  return file.Chiudi();
}

bool IncollaGrigliaParametri(bool datiAggiuntivi, bool unisci, int& pagamenti,
                             GrigliaTesti& griglia) {
  const QString percorso = PercorsoCopiaGriglia(datiAggiuntivi);
  LettoreParametri file;
  bool apertoOk = false;
  if (!platform::EsisteFile(percorso) || !ApriFileParametriLettura(file, apertoOk, percorso, false))
    return false;
  int letti = 0;
  if (datiAggiuntivi) {
    double valore = 0.0;
    file.LeggiDecimale(valore);
    ++letti;
    // Written as a decimal, so it is rounded back to a whole number. A merge keeps the caller's
    // value when the copy holds 0 or less.
    const int riga = static_cast<int>(std::lround(valore));
    if (!unisci || riga > 0) pagamenti = riga;
  }
  while (!file.FineFile() && letti < RigheMassimeFinoAlMarcatore) {
    QString riga;
    file.LeggiTesto(riga);
    ++letti;
    if (riga == MarcatoreCopiaGriglia) break;
  }
  int righe = 0;
  int colonne = 0;
  file.LeggiIntero(righe);
  file.LeggiIntero(colonne);
  // The counts come from a file, so they are bounded before they size the grid: -5 becomes 0 and
  // 50000 becomes 10000.
  righe = std::clamp(righe, 0, RigheMassimeCopia);
  colonne = std::clamp(colonne, 0, ColonneMassimeCopia);
  // A paste drops the old rows first; a merge keeps them and only adds rows when the copy has
  // more.
  if (!unisci) griglia.assign(static_cast<std::size_t>(righe), QStringList());
  if (griglia.size() < static_cast<std::size_t>(righe)) griglia.resize(righe);
  for (int r = 0; r < righe; ++r) {
    // Short rows are widened, never cut: merging a 3-column copy into a 5-cell row leaves cells 3
    // and 4 alone.
    QStringList& riga = griglia[r];
    while (riga.size() < colonne) riga.append(QString());
    for (int c = 0; c < colonne; ++c) {
      QString cella;
      file.LeggiTesto(cella);
      // The cell is read before this test, even when it is not used, so that the next read stays
      // on the right cell.
      if (!unisci || !cella.isEmpty()) riga[c] = cella;
    }
  }
  file.Chiudi(QFileInfo(percorso).fileName(), true);
  // Runs after the reader is closed because it rewrites the same file.
  if (unisci) CopiaGrigliaParametri(datiAggiuntivi, pagamenti, griglia);
  return true;
}

}  // namespace qo
