/*
 * Builds a monospaced text listing of a table in the shared StatoTesto and chooses between that
 * listing and the graphic print. Callers normally come in through StampaTesto, which prepares the
 * notes and the mask, then StampaGrigliaTesto repeats the print until the person stops changing
 * kind or parameters. For the text kind, the lines are cleared, the title and notes are added as
 * free lines, and AnteprimaGrigliaColonne measures, fits and writes the columns. Finished lines
 * collect in StatoTesto.righe, while StatoTesto.riga holds the one being built. Since this state
 * is shared, a new listing replaces the previous one and must begin with AzzeraAnteprimaTesto.
 */
#include "printing/text/text_print.h"

#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/long_description.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"
#include "printing/text/grid_print.h"
#include "printing/text/text_preview_window.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qo {

int DimensioneCarattereTab = 9;
int InterlineaTab = 1;
bool FoglioOrizzontaleTab = false;
bool StampaTabellareOk = false;
StatoStampaTesto StatoTesto;

// Repeats the start values of the definitions above, so a changed default must be changed in both
// places.
void AzzeraStatoStampaTesto() {
  DimensioneCarattereTab = 9;
  InterlineaTab = 1;
  FoglioOrizzontaleTab = false;
  StampaTabellareOk = false;
  StatoTesto = StatoStampaTesto{};
  AzzeraStatoStampaGriglia();
}

// Numbers outside 0 to 255 are dropped here because bitset::set throws on a position out of range;
// In makes the same check before test.
InsiemeColonne Colonne(std::initializer_list<int> numeri) {
  InsiemeColonne insieme;
  for (int n : numeri)
    if (n >= 0 && n < 256) insieme.set(size_t(n));
  return insieme;
}

namespace {

bool In(const InsiemeColonne& insieme, int colonna) {
  return colonna >= 0 && colonna < 256 && insieme.test(size_t(colonna));
}

// A column past the end of the mask is not printed, and only a capital "S" counts: with "SNS"
// columns 0 and 2 are printed, column 3 is not.
bool ColonnaStampata(const QString& maschera, int colonna) {
  return colonna >= 0 && colonna < maschera.size() && maschera[colonna] == u'S';
}

// Every column separator read as a blank leaves only blanks.
bool SoloSpazi(const QString& riga, QChar separatore) {
  for (QChar c : riga)
    if (c != u' ' && c != separatore) return false;
  return true;
}

void ScriviRiga(const QString& riga) {
  StatoTesto.righe << riga;
}

}  // namespace

void CorreggiParametriStampaTabelle() {
  if (AnteprimaLarghezzaVerticale <= 30) AnteprimaLarghezzaVerticale = 210;
  if (AnteprimaLarghezzaFoglio <= 30) AnteprimaLarghezzaFoglio = 297;
  if (DimensioneCarattereTab < 4) DimensioneCarattereTab = 9;
  if (InterlineaTab > 300) InterlineaTab = 1;
}

// A size of zero or less is replaced first, as it would otherwise be a divisor. Landscape example:
// 297 mm at 9 points gives 270.27 / 1.89 = 143, less 1 = 142.
int CaratteriPerRiga(int larghezzaMm, int dimensioneCarattere) {
  if (dimensioneCarattere <= 0) dimensioneCarattere = 9;
  return int(std::lround(larghezzaMm * 0.91 / (dimensioneCarattere * 0.21))) - 1;
}

void CalcolaCaratteriRiga() {
  CorreggiParametriStampaTabelle();
  StatoTesto.caratteriRiga = CaratteriPerRiga(
      FoglioOrizzontaleTab ? AnteprimaLarghezzaFoglio : AnteprimaLarghezzaVerticale,
      DimensioneCarattereTab);
}

// A copy count of zero or less still writes one copy. The blank lines go before the second and
// later copies, so three copies have two gaps and nothing follows the last one.
void ScriviCopieAnteprima(int copie, int spazioIniziale, const std::function<void()>& scriviCopia) {
  AzzeraAnteprimaTesto();
  CalcolaCaratteriRiga();
  for (int i = 0; i < spazioIniziale; ++i) ScriviRigaAnteprima();
  for (int copia = 1; copia <= std::max(1, copie); ++copia) {
    if (copia > 1)
      for (int i = 0; i < 6; ++i) ScriviRigaAnteprima();
    scriviCopia();
  }
}

// Report numbers start at 1, string positions at 0. With "SN", report 2 is a text print, while
// report 5, beyond the end, is graphic.
bool ModoStampaTabellare(const QString& scelte, int numero) {
  if (numero < 1 || numero > scelte.size()) return true;
  const QChar c = scelte[numero - 1];
  return c == u'S' || c == u's' || c == u' ';
}

// A number under 1 has no position and leaves the text as it was. Example: "SN" with report 5 set
// to text is first filled to "SNSSS", then becomes "SNSSN".
QString ConModoStampa(const QString& scelte, int numero, bool tabellare) {
  if (numero < 1) return scelte;
  QString risultato = scelte;
  if (risultato.size() < numero) risultato = risultato.leftJustified(numero, u'S');
  risultato[numero - 1] = tabellare ? u'S' : u'N';
  return risultato;
}

// The cell is trimmed before it is cut, so outer blanks never use up width. "abc" centred in 6 has
// 3 blanks to share: 1 on the left, 2 on the right. A width of zero or less, which the fitting of
// the columns can produce, gives an empty text.
QString AllineaCella(const QString& cella, int larghezza, int colonna, const InsiemeColonne& a,
                     const InsiemeColonne& b, const InsiemeColonne& c, bool modoTipo) {
  if (larghezza <= 0) return QString();
  const QString testo = cella.trimmed().left(larghezza);
  const int vuoti = larghezza - int(testo.size());
  enum { Sinistra, Destra, Centro } allineamento;
  if (modoTipo)
    allineamento = In(b, colonna) ? Destra : In(c, colonna) ? Centro : Sinistra;
  else
    allineamento = In(a, colonna) ? Sinistra : Destra;
  switch (allineamento) {
    case Destra:
      return QString(vuoti, u' ') + testo;
    case Centro:
      return QString(vuoti / 2, u' ') + testo + QString(vuoti - vuoti / 2, u' ');
    default:
      return testo + QString(vuoti, u' ');
  }
}

// The settings are corrected before the editor is cleared because the editor's font takes its size
// from them. The separator and the column widths of the last table are left alone.
void AzzeraAnteprimaTesto() {
  CorreggiParametriStampaTabelle();
  StatoTesto.righe.clear();
  StatoTesto.riga = QStringLiteral(" ");
  AzzeraEditorAnteprima();
}

// The single blank marks a line not yet begun. With "|" as separator, "ab|" gives " |ab|" and a
// following "cd|" gives " |ab|cd|", so the left border appears once. When the separator is a
// blank, any first text containing a blank gets one more blank in front.
void AccodaTestoRiga(const QString& testo) {
  if (StatoTesto.riga == QLatin1String(" ") && testo.contains(StatoTesto.separatore))
    StatoTesto.riga = QStringLiteral(" ") + StatoTesto.separatore + testo;
  else
    StatoTesto.riga += testo;
}

// Also completes a line already begun with AccodaTestoRiga; without a text it writes what is
// pending, or a line of one blank.
void ScriviRigaAnteprima(const QString& testo) {
  AccodaTestoRiga(testo);
  ScriviRiga(StatoTesto.riga);
  StatoTesto.riga = QStringLiteral(" ");
}

void ScriviRigaChiusura() {
  ScriviRiga(StatoTesto.rigaChiusura);
}
void ScriviRigaSeparatrice() {
  ScriviRiga(StatoTesto.rigaSeparatrice);
}

void AnteprimaGrigliaColonne(const TabellaTesto& tabella, int primaColonna, int ultimaColonna,
                             int primaRigaMisurata, int ultimaRiga, int rigaSeparatrice,
                             const InsiemeColonne& a, const InsiemeColonne& b,
                             const InsiemeColonne& c, bool modoTipo, const QString& maschera) {
  // The caller's first and last column only bound the columns offered in the parameters
  // window: the mask decides what is printed.
  (void)primaColonna;
  (void)ultimaColonna;
  // Leaves before touching the shared state, so the widths, the rule lines and the status text
  // stay those of the previous table.
  if (!maschera.contains(u'S') || tabella.colonne <= 0 || tabella.NumeroRighe() <= 0) return;
  StatoStampaTesto& s = StatoTesto;
  s.separatore = AnteprimaRigaVerticaleOk ? u'|' : u' ';
  s.riga = QStringLiteral(" ");
  // Must be computed again for each table: further down the separators are subtracted from
  // caratteriRiga, and a second table would otherwise start from the reduced value.
  CalcolaCaratteriRiga();
  s.caratteriNominali = s.caratteriRiga;

  // The limit of 100 matches the 101 entries of larghezze and riducibile; columns beyond it are
  // not printed. Unprinted columns are skipped at both ends here, those in between by the mask
  // test in each loop.
  int ultima = std::min(tabella.colonne - 1, 100);
  while (ultima > 0 && !ColonnaStampata(maschera, ultima)) --ultima;
  int prima = 0;
  while (prima <= ultima && !ColonnaStampata(maschera, prima)) ++prima;
  if (ultima < prima) prima = std::min(tabella.colonne - 1, 100);
  if (ultimaRiga < 0 || ultimaRiga >= tabella.NumeroRighe()) ultimaRiga = tabella.NumeroRighe() - 1;
  // With the kind mode off and set A empty every column would be right-aligned, so sets B and C
  // decide instead.
  if (a.none()) modoTipo = true;

  // Widths start at 1, so a column of empty cells still takes a character. Cells are measured
  // untrimmed, though they are printed trimmed.
  auto misura = [&](int daRiga) {
    for (int k = 0; k <= 100; ++k) {
      s.larghezze[k] = 1;
      s.riducibile[k] = true;
    }
    for (int r = std::max(0, daRiga); r <= ultimaRiga; ++r)
      for (int k = prima; k <= ultima; ++k)
        s.larghezze[k] = std::max(s.larghezze[k], int(tabella.Cella(k, r).size()));
  };
  int quante = 0;
  int somma = 0;
  auto somme = [&] {
    quante = 0;
    somma = 0;
    for (int k = prima; k <= ultima; ++k)
      if (ColonnaStampata(maschera, k)) {
        ++quante;
        somma += s.larghezze[k];
      }
  };
  misura(primaRigaMisurata);
  somme();
  // Long headings in row 0 may be what makes the table too wide, so it is measured again from row
  // 1; the headings are then fitted to the width of the data.
  if (somma > s.caratteriRiga && primaRigaMisurata == 0 && !AnteprimaPiuRigheOk) {
    misura(1);
    somme();
  }
  // Each printed column is followed by one separator. Three columns totalling 98 characters on a
  // line of 100 leave 97 for text, so the table is too wide.
  s.caratteriRiga -= quante;
  const int spazio = s.caratteriRiga;
  const bool troppoLarga = somma > spazio;
  // Taken before the widths are reduced, so the person sees the width the data asked for: the case
  // above compares 101 with 100.
  s.stato = QStringLiteral("Larghezza stampa car. ") + InteroDueCifre(quante + somma) +
            QStringLiteral(" / ") + InteroDueCifre(s.caratteriNominali);
  // The upper limit is the size of righeExtra, which is indexed with this count below.
  const int righeAggiuntive = std::clamp(AnteprimaRigheAggiuntive, 0, 10);
  if (troppoLarga)
    s.stato += AnteprimaPiuRigheOk || righeAggiuntive > 0
                   ? QStringLiteral(" (Dati divisi su più righe)")
                   : QStringLiteral(" (Attenzione st. troppo larga)");
  s.statoRosso = troppoLarga;

  const bool suPiuRighe = AnteprimaPiuRigheOk && troppoLarga;
  if (!suPiuRighe) {
    // The widest column not yet reduced, the leftmost on a tie, loses at most half its width and
    // then waits until the others have had their turn. Widths 60 and 30 for 50 characters: 60
    // becomes 30, then 30 becomes 20, and the sum fits. The limit of 100 rounds is needed because
    // a column of width 1 cannot be halved and the sum would stop falling.
    for (int giro = 0; giro < 100 && somma > spazio; ++giro) {
      int scelta = -1;
      for (int k = prima; k <= ultima; ++k)
        if (ColonnaStampata(maschera, k) && s.riducibile[k] &&
            (scelta < 0 || s.larghezze[k] > s.larghezze[scelta]))
          scelta = k;
      if (scelta < 0) {
        for (int k = 0; k <= 100; ++k) s.riducibile[k] = true;
        continue;
      }
      const int riduzione = std::min(s.larghezze[scelta] / 2, somma - spazio);
      s.larghezze[scelta] -= riduzione;
      s.riducibile[scelta] = false;
      somma -= riduzione;
    }
    // Last resort, scaling in proportion. Eighty columns of width 1 on a line of 100 leave 20 for
    // text: 1 x 20 / 80 rounds to 0, and AllineaCella then returns nothing, leaving just the
    // separators.
    if (somma > spazio && somma > 0)
      for (int k = prima; k <= ultima; ++k)
        s.larghezze[k] = int(std::lround(double(s.larghezze[k]) * spazio / somma));
  }
  // Widths 10 and 5 give 1 + 11 + 6 = 18 characters.
  int lunghezza = 1;
  for (int k = prima; k <= ultima; ++k)
    if (ColonnaStampata(maschera, k)) lunghezza += s.larghezze[k] + 1;
  s.rigaChiusura = QString(lunghezza, u'_');
  s.rigaSeparatrice = QString(lunghezza, u'-');

  // The rows.
  const bool separatoreMeno3 = rigaSeparatrice == -3;
  // A negative value other than -3 allows rule lines between all rows. Zero and -3 move the
  // closing line to the last row; -3 also treats row 1 as an ordinary row, without the line that
  // sets off a heading.
  const bool separatrici = rigaSeparatrice < 0 && !separatoreMeno3;
  if (rigaSeparatrice == 0 || separatoreMeno3) rigaSeparatrice = ultimaRiga;
  const bool divide = righeAggiuntive > 0 && troppoLarga && !suPiuRighe;
  for (int r = 0; r <= ultimaRiga; ++r) {
    for (QString& extra : s.righeExtra) extra = QStringLiteral(" ");
    if (r == 0 || (r == 1 && !separatoreMeno3)) {
      ScriviRigaChiusura();
    } else {
      // A spacing of 3 adds two empty lines before the row; 1 or less adds none.
      for (int i = 1; i < InterlineaTab; ++i) ScriviRiga(QString());
      if (AnteprimaRigaOrizzontaleOk && (separatrici || r <= rigaSeparatrice))
        ScriviRigaSeparatrice();
    }
    const QString sep(s.separatore);
    if (suPiuRighe) {
      for (int k = prima; k <= ultima; ++k) {
        if (!ColonnaStampata(maschera, k)) continue;
        // Here the columns keep their measured width plus 5, and the 6 includes the separator. On
        // a line of 100, with 70 characters written, a column of 30 needs 36 and goes to a new
        // line. The size test keeps a column wider than the whole line from first writing an empty
        // one.
        if (s.riga.size() > 1 && int(s.riga.size()) + s.larghezze[k] + 6 > s.caratteriNominali) {
          ScriviRiga(s.riga);
          s.riga = QStringLiteral(" ");
        }
        AccodaTestoRiga(
            AllineaCella(tabella.Cella(k, r), s.larghezze[k] + 5, k, a, b, c, modoTipo) + sep);
      }
    } else {
      for (int k = prima; k <= ultima; ++k) {
        if (!ColonnaStampata(maschera, k)) continue;
        const int w = s.larghezze[k];
        QString resto = tabella.Cella(k, r).trimmed();
        QString pezzo = resto;
        if (divide) {
          // The first piece on the line, the next ones on the extra lines.
          auto prendi = [&](QString& testo) {
            QString p;
            if (AnteprimaTroncaParoleOk) {
              p = testo.left(w);
              testo = testo.mid(w);
            } else {
              SpezzaRiga(testo, w, p);
            }
            return p;
          };
          pezzo = prendi(resto);
          // An exhausted cell still adds a padded blank piece, which keeps the later columns
          // aligned. Text left after the last extra line is not printed: 25 characters cut at
          // width 10 with one extra line print 10 and 10, and the last 5 are dropped.
          for (int e = 0; e < righeAggiuntive; ++e) {
            const QString p = resto.isEmpty() ? QString() : prendi(resto);
            QString& extra = s.righeExtra[e];
            const QString cella = AllineaCella(p, w, k, a, b, c, modoTipo) + sep;
            // Same left border rule as AccodaTestoRiga, applied to the extra line instead of the
            // current one.
            extra = extra == QLatin1String(" ") && cella.contains(s.separatore)
                        ? QStringLiteral(" ") + s.separatore + cella
                        : extra + cella;
          }
        }
        AccodaTestoRiga(AllineaCella(pezzo, w, k, a, b, c, modoTipo) + sep);
      }
    }
    ScriviRiga(s.riga);
    s.riga = QStringLiteral(" ");
    if (divide)
      for (int e = 0; e < righeAggiuntive; ++e) {
        // Pieces fill the extra lines from the top, so the first one holding nothing but blanks
        // and separators ends the row.
        if (SoloSpazi(s.righeExtra[e], s.separatore)) break;
        ScriviRiga(s.righeExtra[e]);
      }
    if (r == rigaSeparatrice) {
      ScriviRigaChiusura();
      // Rows after the closing line, such as totals, and the free lines after the table are
      // written without vertical bars.
      s.separatore = u' ';
    }
  }
}

namespace {

// A missing file gives no lines, so the callers need no check of their own.
QStringList RigheNote(QChar lettera) {
  QStringList righe;
  const QString file = PercorsoNoteStGraf(lettera);
  if (QFile::exists(file)) platform::LeggiRigheTesto(file, righe);
  platform::LeggiRisultatoIO();
  return righe;
}

}  // namespace

void StampaGrigliaTesto(const TabellaTesto& tabella, int numero, int primaColonna,
                        int ultimaColonna, int primaRigaMisurata, int ultimaRiga,
                        int rigaSeparatrice, const InsiemeColonne& a, const InsiemeColonne& b,
                        const InsiemeColonne& c, bool modoTipo, const QString& maschera,
                        const QString& titolo, bool noteIntestazione, bool noteFinali) {
  QString titoloStampa;
  TogliPrefissoCaption(titolo, titoloStampa);
  StatoTesto.numeroStampa = numero;
  StampaTabellareOk = ModoStampaTabellare(StampaTabellareScelte, numero);
  if (ultimaColonna < 0) ultimaColonna = tabella.colonne - 1;
  if (ultimaRiga < 0) ultimaRiga = tabella.NumeroRighe() - 1;
  // Working copy handed by reference to both kinds of print: a choice of columns survives a
  // rebuild or a change of kind, while the caller's mask stays as it was.
  QString mascheraUsata = maschera;
  // The text print's rows 0..ultimaRiga, taken the first time the text print is chosen.
  std::optional<TabellaTesto> righeTesto;
  // Each pass prints in the kind in force and ends the loop if that kind is unchanged afterwards.
  // Choosing the other kind during the print therefore starts another pass.
  for (;;) {
    const bool prima = StampaTabellareOk;
    if (StampaTabellareOk) {
      if (!noteIntestazione) SalvaNoteStampa(0);
      StampaGriglia(tabella, ultimaRiga, rigaSeparatrice, noteIntestazione ? 2 : 0,
                    noteFinali ? 2 : 0, -1, a, b, c, modoTipo, mascheraUsata,
                    QStringLiteral("Ds_") + InteroDueCifre(numero), titoloStampa, QString(), false);
    } else {
      if (!righeTesto) righeTesto = PrimeRigheTabella(tabella, ultimaRiga);
      bool chiusa = false;
      do {
        {
          // The inner block ends the guard's life before the modal preview opens, so it covers the
          // building of the text alone.
          platform::CursoreAttesaGuardia attesa;
          AzzeraAnteprimaTesto();
          ScriviRigaAnteprima(titoloStampa);
          ScriviRigaAnteprima();
          if (noteIntestazione)
            for (const QString& r : RigheNote(u'1')) ScriviRigaAnteprima(r);
          AnteprimaGrigliaColonne(*righeTesto, primaColonna, ultimaColonna, primaRigaMisurata,
                                  ultimaRiga, rigaSeparatrice, a, b, c, modoTipo, mascheraUsata);
          if (noteFinali)
            for (const QString& r : RigheNote(u'2')) ScriviRigaAnteprima(r);
        }
        // False means the parameters were confirmed, so the whole text is built again with the new
        // settings and mask.
        chiusa = MostraAnteprimaDati(*righeTesto, primaColonna, ultimaColonna, mascheraUsata, true);
      } while (!chiusa);
    }
    if (StampaTabellareOk == prima) break;
  }
  // Done after the loop so that the last kind chosen is the one remembered; the note files go only
  // now because every rebuild reads them again.
  StampaTabellareScelte = ConModoStampa(StampaTabellareScelte, numero, StampaTabellareOk);
  QFile::remove(PercorsoNoteStGraf(u'1'));
  QFile::remove(PercorsoNoteStGraf(u'2'));
}

void StampaTesto(const TabellaTesto& tabella, int numero, int primaColonna, int ultimaColonna,
                 int primaRigaMisurata, int ultimaRiga, int rigaSeparatrice,
                 const InsiemeColonne& a, const InsiemeColonne& b, const InsiemeColonne& c,
                 bool modoTipo, QString& maschera, const QString& titolo, const QString& note) {
  SvuotaNoteStampa();
  AggiungiNoteStampa(QString());
  AggiungiNoteStampa(note);
  SalvaNoteStGraf(50);
  // The default covers columns 0 to 14; in the text print a wider table needs a longer mask from
  // the caller.
  if (maschera.trimmed().isEmpty()) maschera = QStringLiteral("SSSSSSSSSSSSSSS");
  StampaGrigliaTesto(tabella, numero, primaColonna, ultimaColonna, primaRigaMisurata, ultimaRiga,
                     rigaSeparatrice, a, b, c, modoTipo, maschera, titolo, false,
                     !note.trimmed().isEmpty());
}

// The grid is resized before it is filled, so each cell written has its place.
void CopiaGrigliaAnteprima(const TabellaTesto& tabella) {
  platform::Griglia& g = GrigliaAnteprima();
  g.setRowCount(tabella.NumeroRighe());
  g.setColumnCount(tabella.colonne);
  for (int r = 0; r < tabella.NumeroRighe(); ++r)
    for (int k = 0; k < tabella.colonne; ++k) g.ImpostaCella(k, r, tabella.Cella(k, r));
}

void CopiaGrigliaCampiAnteprima(const TabellaTesto& tabella) {
  platform::Griglia& g = GrigliaAnteprima();
  g.setRowCount(tabella.NumeroRighe() + 1);
  // At least three columns, to hold the three headings; row 0 is blanked first so that a wider
  // table shows no old text above its further columns.
  g.setColumnCount(std::max(3, tabella.colonne));
  for (int k = 0; k < g.columnCount(); ++k) g.ImpostaCella(k, 0, QString());
  g.ImpostaCella(0, 0, QStringLiteral("N."));
  g.ImpostaCella(1, 0, QStringLiteral("Nome Campo"));
  g.ImpostaCella(2, 0, QStringLiteral("Valore"));
  // Table row 0 goes to grid row 1, below the headings, hence the extra row in the count.
  for (int r = 0; r < tabella.NumeroRighe(); ++r)
    for (int k = 0; k < tabella.colonne; ++k) g.ImpostaCella(k, r + 1, tabella.Cella(k, r));
}

}  // namespace qo
