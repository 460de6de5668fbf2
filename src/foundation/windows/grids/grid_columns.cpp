/*
 * Fits grid columns to their contents and keeps the widths a person has saved. The fitting gathers
 * a grid's counts, texts and font metrics into a MisuraColonne, lets CalcolaLarghezzeColonne work
 * on plain numbers and writes the result back. Loading, saving and forgetting go through one file
 * per grid name and leave a mark on the grid. AdattaColonneAuto reads that mark, so saved widths
 * must be loaded before it runs if they are to be kept.
 */
#include "foundation/windows/grids/grid_columns.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/grid.h"

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>

#include <cmath>

namespace qo {

namespace {

// A dynamic property of the widget, so the mark lasts as long as the grid; a grid that was never
// marked reads as 0.
const char* const ProprietaMarca = "qo_marca_colonne";
constexpr int RigheMisurateMassime = 300;  // beyond the first row measured

// The text function holds the grid by reference, so the result must not outlive the grid; the font
// metrics are held by copy.
MisuraColonne Misura(const platform::Griglia& griglia) {
  MisuraColonne m;
  m.colonne = griglia.columnCount();
  m.righe = griglia.rowCount();
  m.larghezzaClient = griglia.viewport()->width();
  m.testo = [&griglia](int c, int r) { return TestoCella(griglia, c, r); };
  const QFontMetrics metriche(griglia.font());
  m.larghezzaTesto = [metriche](const QString& t) { return metriche.horizontalAdvance(t); };
  return m;
}

std::vector<int> Larghezze(const platform::Griglia& griglia) {
  std::vector<int> l;
  for (int c = 0; c < griglia.columnCount(); ++c) l.push_back(griglia.LarghezzaColonna(c));
  return l;
}

void Applica(platform::Griglia& griglia, const std::vector<int>& larghezze) {
  for (int c = 0; c < int(larghezze.size()) && c < griglia.columnCount(); ++c)
    griglia.ImpostaLarghezzaColonna(c, larghezze[size_t(c)]);
}

int Limita(int valore, int minimo, int massimo) { return std::max(minimo, std::min(valore, massimo)); }

bool LoadColonne(platform::Griglia& griglia, const QString& nome, bool jv) {
  const QString percorso = PercorsoFileColonne(nome);
  const QString etichetta = (jv ? QStringLiteral("LoadColJvSg >>> ") : QStringLiteral("LoadColStringGrid >>> ")) + percorso;
  QStringList righe;
  // No saved widths is the usual case (the window fits its columns), not a failed read: nothing
  // goes to the error log.
  if (!platform::EsisteFile(percorso)) {
    ImpostaMarcaColonne(griglia, 2);
    return false;
  }
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    ControllaIOLettura(etichetta);
    ImpostaMarcaColonne(griglia, 2);
    return false;
  }
  const int client = griglia.viewport()->width();
  // Lowered so that the header does not raise a narrow saved width to its own minimum.
  griglia.horizontalHeader()->setMinimumSectionSize(1);
  bool errore = false;
  // Line i holds the width of column i. The first missing, non-numeric or out-of-range width gives
  // its column 30 pixels and ends the loop: earlier columns keep their restored widths, later ones
  // are not touched, and mark 2 lets AdattaColonneAuto fit the grid again.
  for (int i = 0; !errore && i < griglia.columnCount(); ++i) {
    bool numero = false;
    const int larghezza = i < righe.size() ? righe[i].trimmed().toInt(&numero) : 0;
    if (!numero) {
      errore = true;
    } else if (jv) {
      // Zero is accepted here and becomes the header's default size below; the plain grid needs at
      // least 3 pixels.
      errore = larghezza < 0 || larghezza > client;
    } else {
      errore = larghezza < 3 || larghezza > client;
    }
    if (errore)
      griglia.ImpostaLarghezzaColonna(i, 30);
    else if (jv && larghezza == 0)
      griglia.ImpostaLarghezzaColonna(i, griglia.horizontalHeader()->defaultSectionSize());
    else
      griglia.ImpostaLarghezzaColonna(i, larghezza);
  }
  ImpostaMarcaColonne(griglia, errore ? 2 : 1);
  return !errore;
}

void SaveColonne(platform::Griglia& griglia, const QString& nome, const QString& etichetta) {
  QStringList righe;
  for (int c = 0; c < griglia.columnCount(); ++c) righe << QString::number(griglia.LarghezzaColonna(c));
  QString errore;
  if (!platform::SalvaRigheTesto(PercorsoFileColonne(nome), righe, &errore)) ControllaIOScrittura(etichetta);
  // Set even when the write fails, so the automatic fitting leaves the widths on screen alone.
  ImpostaMarcaColonne(griglia, 1);
}

}  // namespace

// Works in stages: the range is clamped, each column in it gets its content width, then the total
// is widened or narrowed towards the client width. Widths outside the range come from l and still
// count in the total when they lie before the limit column.
std::vector<int> CalcolaLarghezzeColonne(const MisuraColonne& g, std::vector<int> l, int c1, int c2,
                                         int r1, int r2, int elastica, int limite, bool riempi) {
  // One entry per column makes the indexing below valid; widths not passed in start at 0.
  l.resize(size_t(std::max(g.colonne, 0)), 0);
  if (g.colonne <= 0 || g.righe <= 0) return l;
  // The range clamped to the grid.
  if (c2 < 0 || c2 >= g.colonne) c2 = g.colonne - 1;
  if (c1 < 0 || c1 > c2) c1 = 0;
  if (r2 < 0 || r2 >= g.righe) r2 = g.righe - 1;
  if (r1 < 0 || r1 > r2) r1 = 0;
  if (elastica < 0 || elastica >= g.colonne) elastica = g.colonne - 1;
  // Trailing blank rows are left out; the last column of the range is not looked at.
  const int primaRiga = r1;
  const auto rigaVuota = [&](int r) {
    for (int c = c1; c < c2; ++c)
      if (TestoNonVuoto(g.testo(c, r))) return false;
    return true;
  };
  while (r2 >= r1 && rigaVuota(r2)) --r2;
  // When no row from 1 on holds text, r2 has come down to 0; moving r1 there too measures the
  // heading row instead of nothing.
  if (r2 < r1 && primaRiga == 1) r1 = 0;
  // A range starting at row 1 is measured down to row 301 at most, which bounds the work on long
  // grids.
  if (r2 - r1 > RigheMisurateMassime) r2 = r1 + RigheMisurateMassime;
  // Each column to its widest text.
  const int massimo = int(std::lround(g.larghezzaClient * 0.8));
  for (int c = c1; c <= c2; ++c) {
    int w = 0;
    for (int r = r1; r <= r2; ++r) {
      QString t = g.testo(c, r);
      if (limite > 0) t = t.left(limite);
      int larghezza = g.larghezzaTesto(t);
      // The same (s + 8) / 8 scale as ScalaDimensione.
      if (AumentoCarattereTabelle > 0)
        larghezza = int(std::lround(larghezza * (8.0 + AumentoCarattereTabelle) / 8.0));
      w = std::max(w, larghezza);
    }
    if (w < 1)
      l[size_t(c)] = c1 == 0 ? 3 : 9;
    else
      l[size_t(c)] = Limita(w + 3, 1, std::max(massimo, 1));
  }
  // The total up to the limit column.
  const int limiteColonna = elastica >= 3 ? elastica : c2;
  // Every column counts one pixel more than its width. An elastic column below 3 does not set the
  // limit, and the total then runs to c2.
  int totale = 0;
  for (int c = 0; c <= limiteColonna; ++c) totale += l[size_t(c)] + 1;
  const int n = c2 - c1 + 1;
  const int client = g.larghezzaClient;
  // Narrower than the client area: widen the columns in proportion, the last taking the rest.
  if (totale + 2 * n < client && (riempi || limiteColonna >= c2)) {
    // With a client width of 400 and two columns of 97, the total is 196 and the ratio 400 / (196
    // + 4) = 2. The first becomes 194 and the last takes 400 - 195 - 1 = 204, so rounding
    // differences end up in the last one.
    const double rapporto = double(client) / (totale + 2 * n);
    const int bersaglio = elastica > c1 ? elastica : c2;
    for (int c = c1; c < bersaglio; ++c) l[size_t(c)] = int(std::lround(l[size_t(c)] * rapporto));
    int prima = 0;
    for (int c = 0; c < bersaglio; ++c) prima += l[size_t(c)] + 1;
    l[size_t(bersaglio)] = client - prima - 1;
    return l;
  }
  // Wider than the client area: narrow the widest columns up to the elastic one.
  if (riempi && elastica >= c1 + 2 && totale > client) {
    int largo = c1;
    for (int c = c1; c <= elastica; ++c)
      if (l[size_t(c)] > l[size_t(largo)]) largo = c;
    // The widest column other than largo; the loop starts past c1 when c1 itself is the widest.
    int secondo = -1;
    for (int c = largo == c1 ? c1 + 1 : c1; c <= elastica; ++c) {
      if (c == largo) continue;
      if (secondo < 0 || l[size_t(c)] > l[size_t(secondo)]) secondo = c;
    }
    const int metaLargo = l[size_t(largo)] / 2;
    // One column far wider than the rest absorbs the whole excess. With widths 300, 100 and 47 in
    // 400 pixels the total is 450; 100 is under half of 300 and 450 - 150 fits, so 300 becomes 300
    // + 400 - 450 - 1 = 249.
    if (secondo >= 0 && l[size_t(secondo)] < metaLargo && totale - metaLargo <= client) {
      l[size_t(largo)] += client - totale - 1;
      return l;
    }
    // Otherwise the other columns shrink in proportion and the widest takes what they leave.
    const double rapporto = double(client) / totale;
    int somma = 0;
    for (int c = c1; c <= elastica; ++c) {
      if (c == largo) continue;
      l[size_t(c)] = int(std::lround(l[size_t(c)] * rapporto));
    }
    for (int c = 0; c < g.colonne; ++c)
      if (c != largo && c <= limiteColonna) somma += l[size_t(c)] + 1;
    const int resto = client - somma - 1;
    // With a remainder of 9 or less the widest column keeps its content width instead of almost
    // vanishing.
    if (resto > 9) l[size_t(largo)] = resto;
  }
  return l;
}

void AdattaColonneGriglia(platform::Griglia& griglia, int primaColonna, int ultimaColonna, int primaRiga,
                          int ultimaRiga, int colonnaElastica, int limiteCaratteri, bool riempi) {
  Applica(griglia, CalcolaLarghezzeColonne(Misura(griglia), Larghezze(griglia), primaColonna,
                                           ultimaColonna, primaRiga, ultimaRiga, colonnaElastica,
                                           limiteCaratteri, riempi));
}

void AdattaColonneIntervallo(platform::Griglia& griglia, int primaColonna, int ultimaColonna,
                             int primaRiga, int ultimaRiga, int colonnaElastica, bool riempi) {
  AdattaColonneGriglia(griglia, primaColonna, ultimaColonna, primaRiga, ultimaRiga, colonnaElastica,
                       0, riempi);
}

void AdattaTutteColonne(platform::Griglia& griglia) {
  // Each -1 stands for the last row or column. Without riempi the columns can still be widened to
  // the client width, as the limit reaches the last column, but they are never narrowed.
  AdattaColonneGriglia(griglia, 0, -1, 0, -1, -1, 0, false);
}

void AdattaColonneAuto(platform::Griglia& griglia) {
  // Marks 0 and 2 both lead to a new fitting.
  if (MarcaColonne(griglia) != 1) AdattaTutteColonne(griglia);
}

int MarcaColonne(const platform::Griglia& griglia) { return griglia.property(ProprietaMarca).toInt(); }

void ImpostaMarcaColonne(platform::Griglia& griglia, int marca) { griglia.setProperty(ProprietaMarca, marca); }

QString PercorsoFileColonne(const QString& nomeGriglia) {
  // The setting is read at each call, so widths saved in one state are not found in the other.
  const QString nome = (TerzaDimensioneOk ? QStringLiteral("LCP_") : QStringLiteral("LC_")) + nomeGriglia;
  return PercorsoFileSysAzienda(nome, QStringLiteral("dat"));
}

bool LoadColStringGrid(platform::Griglia& griglia, const QString& nome) { return LoadColonne(griglia, nome, false); }
bool LoadColJvSg(platform::Griglia& griglia, const QString& nome) { return LoadColonne(griglia, nome, true); }

void SaveColStringGrid(platform::Griglia& griglia, const QString& nome) {
  SaveColonne(griglia, nome, QStringLiteral("SaveColStringGrid"));
}
void SaveColJvSg(platform::Griglia& griglia, const QString& nome) {
  SaveColonne(griglia, nome, QStringLiteral("SaveColJvSg"));
}

void CancellaFileColonne(const QString& nome) {
  const QString percorso = platform::TrovaPercorso(PercorsoFileColonne(nome));
  if (QFile::exists(percorso)) QFile::remove(percorso);
}

void CancellaColStringGrid(platform::Griglia& griglia, const QString& nome) {
  CancellaFileColonne(nome);
  // The widths on screen do not change here; the mark only lets the next AdattaColonneAuto replace
  // them.
  ImpostaMarcaColonne(griglia, 2);
}
void CancellaColJvSg(platform::Griglia& griglia, const QString& nome) {
  CancellaColStringGrid(griglia, nome);
}

}  // namespace qo
