/*
 * Edits a long description, builds and stores print notes, and copies a grid as tab-separated
 * text, all through the text area of the one window returned by FinestraDescrizioneLunga. That
 * text area is a shared buffer: an edit, a load, SalvaNoteStampa or a grid copy replaces what was
 * there, while AggiungiNoteStampa appends to it. Lines to be kept must therefore be saved or read
 * before the next operation.
 */
#include "foundation/windows/dialogs/long_description.h"

#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/long_description_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"

#include <QListWidget>

#include <algorithm>
#include <vector>

namespace qo {

bool MantieniDaccapoOk = false;
bool RipartisciOk = false;
QString FileDescrizioneLunga;
QString RigheNoteStampa[NumeroRigheNoteStampa];

void AzzeraStatoDescrizioneLunga() {
  MantieniDaccapoOk = false;
  RipartisciOk = false;
  FileDescrizioneLunga = {};
  for (QString& riga : RigheNoteStampa) riga = {};
  // Deletes the window along with its buffered lines; a pointer obtained earlier from
  // FinestraDescrizioneLunga is invalid afterwards.
  LiberaDescrizioneLunga();
}

namespace {

// The "|" fields of a text as lines.
QStringList CampiInRighe(const QString& testo) {
  QStringList righe;
  // CampoSuccessivo works on this copy and has to shorten it for the loop to end; an empty text
  // gives no line at all.
  QString resto = testo;
  while (!resto.isEmpty()) righe << CampoSuccessivo(resto);
  return righe;
}

QString CellaRigaColonna(const platform::Griglia& griglia, int riga, int colonna) {
  return griglia.Cella(colonna, riga);
}

// Numeric columns are checked up to this column.
constexpr int UltimaColonnaNumerica = 200;

}  // namespace

ScelteDescrizioneLunga ScelteInizialiDescrizioneLunga(bool forza, bool daccapoSempre,
                                                      bool ripartisciSempre, int lunghezza) {
  ScelteDescrizioneLunga s;
  s.daccapo = forza || daccapoSempre;
  // Keeping the line breaks wins over spreading: with both locked and forza off, the result is
  // daccapo true, ripartisci false, blocca true.
  s.ripartisci = !forza && ripartisciSempre && !daccapoSempre;
  s.blocca = daccapoSempre || ripartisciSempre;
  s.lunghezza = lunghezza;
  return s;
}

bool ModificaDescrizioneLunga(const QString& testo, int& lunghezza, bool forza) {
  TFormFtDesc* finestra = FinestraDescrizioneLunga();
  QString caption;
  PrefissoCaption(QStringLiteral("Inserisci descrizione lunga"), caption);
  finestra->Apri(
      ScelteInizialiDescrizioneLunga(forza, MantieniDaccapoSempreOk, RipartisciSempreOk, lunghezza),
      TestoNonVuoto(testo) ? CampiInRighe(testo) : QStringList(), caption);
  platform::MostraModale(*finestra);

  const ScelteDescrizioneLunga scelte = finestra->Scelte();
  // The length changes on "OK" alone, whereas the two choices below are published after a cancel
  // as well.
  if (finestra->Confermato) lunghezza = scelte.lunghezza;
  MantieniDaccapoOk = scelte.daccapo;
  RipartisciOk = scelte.ripartisci;
  if (!forza && scelte.blocca) {
    MantieniDaccapoSempreOk = MantieniDaccapoOk;
    RipartisciSempreOk = RipartisciOk;
  }
  return finestra->Confermato;
}

void SvuotaNoteStampa() {
  FinestraDescrizioneLunga()->ImpostaRighe({});
}

void AggiungiNoteStampa(const QString& testo) {
  TFormFtDesc* finestra = FinestraDescrizioneLunga();
  QStringList righe = finestra->Righe();
  // CampiInRighe returns nothing for an empty text, so the blank line has to be added by hand.
  if (testo.isEmpty())
    righe << QString();
  else
    righe << CampiInRighe(testo);
  finestra->ImpostaRighe(righe);
}

bool SalvaNoteStGraf(int n) {
  // n is a character code, not a number: SalvaNoteStampa passes '1', which is 49.
  const QString percorso = PercorsoNoteStGraf(QChar(n));
  QString motivo;
  const bool scritto =
      platform::SalvaRigheTesto(percorso, FinestraDescrizioneLunga()->Righe(), &motivo);
  platform::LeggiRisultatoIO();
  if (!scritto)
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso + QStringLiteral(" (") +
                 motivo + QLatin1Char(')'));
  return scritto;
}

void CaricaNoteStGraf(int n) {
  const QString percorso = PercorsoNoteStGraf(QChar(n));
  QStringList righe;
  // A failed read is treated like a missing file, and whatever lines it may have delivered are
  // dropped.
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) righe.clear();
  platform::LeggiRisultatoIO();
  FinestraDescrizioneLunga()->ImpostaRighe(righe);
}

bool SalvaNoteStampa(int k) {
  QStringList righe;
  // With k = 2 and the notes "A", blank, "B", the saved lines are two empty ones, then "A" and
  // "B".
  for (int i = 0; i < k; ++i) righe << QString();
  for (const QString& nota : RigheNoteStampa)
    if (TestoNonVuoto(nota)) righe << nota;
  if (righe.isEmpty()) righe << QString();
  FinestraDescrizioneLunga()->ImpostaRighe(righe);
  return SalvaNoteStGraf('1');
}

void CopiaGrigliaAppunti(const platform::Griglia& griglia, const QListWidget& colonne, int modo,
                         int primaRiga) {
  const int numeroColonne = griglia.columnCount();
  const int ultimaRiga = griglia.rowCount() - 1;
  std::vector<bool> partecipa(std::max(numeroColonne, 0), false);
  std::vector<bool> numerica(partecipa.size(), false);
  for (int c = 0; c < numeroColonne; ++c) {
    // A grid column beyond the end of the check list has no item and is left out.
    const QListWidgetItem* voce = c < colonne.count() ? colonne.item(c) : nullptr;
    partecipa[c] = voce && voce->checkState() == Qt::Checked;
  }
  if (modo > 0) {
    for (int c = 0; c < numeroColonne && c <= UltimaColonnaNumerica; ++c) {
      if (!partecipa[c]) continue;
      // One cell that fails the test makes the whole column text. Row 0 is not tested, and at
      // least one digit is required, so a column of blanks is not numeric.
      bool soloNumeri = true;
      bool cifre = false;
      for (int r = 1; r <= ultimaRiga && soloNumeri; ++r) {
        const QString cella = CellaRigaColonna(griglia, r, c);
        soloNumeri = SoloCaratteriNumericiTest(cella);
        cifre = cifre || ContieneCifre(cella);
      }
      numerica[c] = soloNumeri && cifre;
    }
  }

  const auto valore = [&](int r, int c) {
    QString cella = CellaRigaColonna(griglia, r, c);
    if (r > 0 && numerica[c]) {
      // The points must go before the comma is replaced, or the new decimal point would be removed
      // too: "1.234,50" gives "1234,50" in modo 1 and "1234.50" in modo 2.
      cella = TogliSpazi(cella).remove(QLatin1Char('.'));
      if (modo == 2) cella.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return cella;
  };
  QStringList righe;
  for (int r = std::max(primaRiga, 0); r <= ultimaRiga; ++r) {
    QString riga;
    for (int c = 0; c + 1 < numeroColonne; ++c)
      if (partecipa[c]) riga += valore(r, c) + u'\t';
    // The last column is added apart from the loop because no tab may follow it.
    if (numeroColonne > 0 && partecipa[numeroColonne - 1]) riga += valore(r, numeroColonne - 1);
    righe << riga;
  }
  FinestraDescrizioneLunga()->CopiaNegliAppunti(righe);
  MostraTradotto(QStringLiteral("Tabella copiata negli appunti di Windows"));
}

}  // namespace qo
