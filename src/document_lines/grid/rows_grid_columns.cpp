/*
 * Describes the columns of the rows editor's grid: which position each kind has, which columns
 * count as numeric or affect the totals, what their headings say and how wide they are. Positions
 * come from PosColonnaDettaglio, so that table must be set before anything here is called.
 * Headings go through ImpostaIntestazioneColonna, which also marks the last column typed with a
 * "*". The default widths are measured on the heading texts, so the headings have to be written
 * before ImpostaLarghezzeColonne runs.
 */
#include "document_lines/grid/rows_grid_columns.h"

#include "document_header/current_document.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_files.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/grids/cell_layout.h"
#include "foundation/windows/grids/grid_columns.h"
#include "registry/tables/control_helpers.h"
#include "registry/windows/categories.h"

#include <QComboBox>
#include <QHeaderView>

#include <algorithm>

namespace qo {

namespace {

// The category change counter seen at the last refresh; -1 before the first.
int ContatoreCategorieVisto = -1;

}  // namespace

// Makes the next AggiornaColonneCategorie fill the category lists again even if no category has
// changed.
void AzzeraStatoColonneDettaglio() {
  ContatoreCategorieVisto = -1;
}

int ColonnaAggiuntiva(int n) {
  // A number out of range falls back to extra column 12 rather than reading outside the table.
  if (n < 1 || n > 12) n = 12;
  return PosColonnaDettaglio[VoceColonnaAgg1 + n - 1];
}

// The inverse of ColonnaAggiuntiva, found by trying the twelve positions. Zero means that the
// column is not an extra one, which ColonnaAggiuntivaInsieme relies on.
int NumeroColonnaAggiuntiva(int colonna) {
  for (int n = 1; n <= 12; ++n)
    if (ColonnaAggiuntiva(n) == colonna) return n;
  return 0;
}

bool ColonnaAggiuntivaInsieme(int colonna) {
  return NumeroColonnaAggiuntiva(colonna) > 0;
}

// Every extra column counts here, whatever it holds, and so do the packages; the cost, the unit
// and the categories do not.
bool ColonnaRicalcoloTotali(int colonna) {
  return colonna == ColQuantita() || colonna == ColSconto() || colonna == ColPrezzo() ||
         colonna == ColImporto() || colonna == ColIva() || colonna == ColColli() ||
         ColonnaAggiuntivaInsieme(colonna);
}

int FormatoColonnaDettaglio(int colonna) {
  if (colonna == ColQuantita()) return CodFormatoQuantita;
  if (colonna == ColPrezzo()) return FormatoPrezzo(TipoDocAttivo);
  if (colonna == ColIva()) return CodFormatoIva;
  if (colonna == ColColli()) return FormatoColonnaColli();
  if (colonna == ColCosto()) return CodFormatoCosti;
  // Columns without a format of their own get 1, the discount and the amount among them.
  return 1;
}

int FormatoColonnaAttiva() {
  return FormatoColonnaDettaglio(GrigliaDettaglio().currentColumn());
}

// Not the same set as ColonnaRicalcoloTotali: the cost is numeric without touching the totals,
// while the packages have a number format yet are left out here.
bool ColonnaNumericaDettaglio(int colonna) {
  return colonna == ColQuantita() || colonna == ColSconto() || colonna == ColPrezzo() ||
         colonna == ColImporto() || colonna == ColIva() || colonna == ColCosto();
}

QString NomeColonnaAggiuntiva(int n) {
  // The range is tested before the array is read. A blank name gives "C" and the number, so column
  // 5 without a name is headed "C5", and an n of 13 gives "C13".
  const QString nome = n >= 1 && n <= 12 ? NomeColonnaAgg[n].trimmed() : QString();
  return nome.isEmpty() ? QStringLiteral("C") + QString::number(n) : nome;
}

QString TestoPrezzoCosto() {
  return DocDiVendita() ? QStringLiteral("Prezzo") : QStringLiteral("Costo");
}

// Unlike TestoPrezzoCosto, this also looks at the header's Listino: outside sales only Listino 7
// is headed as a cost. The heading therefore has to be written again when Listino changes.
QString TestoIntestazionePrezzo() {
  if (DocDiVendita()) return QStringLiteral("Prezzo vend");
  return TestataDocAttiva.REC.Listino == 7 ? QStringLiteral("Costo acqu")
                                           : QStringLiteral("Prezzo");
}

void IntestazionePrezzo() {
  ImpostaIntestazioneColonna(ColPrezzo(), TestoIntestazionePrezzo());
}

void ImpostaIntestazioneColonna(int colonna, const QString& testo) {
  // Column 0 is never marked, as zero or less means that no column was typed in. With
  // UltimaColonnaDigitata equal to the VAT column, "IVA" becomes "*IVA".
  const bool ultima = UltimaColonnaDigitata > 0 && colonna == UltimaColonnaDigitata;
  GrigliaDettaglio().ImpostaCella(colonna, 0, ultima ? QLatin1Char('*') + testo : testo);
}

void ImpostaIntestazioniColonne() {
  platform::Griglia& g = GrigliaDettaglio();
  // The guard lives until the end of the function, so it spans all the heading writes.
  platform::AggiornamentoGriglia blocco(g);
  // The "^" tells the user that a personalised column order is in force.
  ImpostaIntestazioneColonna(0, OrdineColonnePers ? QStringLiteral("^N.") : QStringLiteral("N."));
  ImpostaIntestazioneColonna(ColCodice(), QStringLiteral("Codice"));
  ImpostaIntestazioneColonna(ColDescrizione(), QStringLiteral("Descrizione"));
  ImpostaIntestazioneColonna(ColQuantita(), EtichettaQuantita());
  ImpostaIntestazioneColonna(ColSconto(), QStringLiteral("%Sc"));
  IntestazionePrezzo();
  ImpostaIntestazioneColonna(ColImporto(), EtichettaImportoIva(PrezziIvaInclusa(TipoDocAttivo)));
  ImpostaIntestazioneColonna(ColIva(), QStringLiteral("IVA"));
  ImpostaIntestazioneColonna(ColUnita(), QStringLiteral("UM"));
  ImpostaIntestazioneColonna(ColColli(),
                             EtichettaColonnaColli(QStringLiteral("Consegnato"), QString()));
  for (int n = 1; n <= 4; ++n)
    ImpostaIntestazioneColonna(ColCategoria(n), NomeTipoCategoria(TipiCategoriaDettaglio[n]));
  // Without access to costs the column stays in the grid, so the other positions do not move, but
  // its heading is blank and its default width is 1.
  ImpostaIntestazioneColonna(ColCosto(),
                             AccessoCostiDettaglio ? QStringLiteral("Costo") : QString());
  for (int n = 1; n <= 12; ++n)
    ImpostaIntestazioneColonna(ColonnaAggiuntiva(n), NomeColonnaAggiuntiva(n));
  ImpostaIntestazioneColonna(ColSelezione(), QStringLiteral("Selez."));
  // These two columns hold data for the program, not for the person, so they get a blank heading
  // written directly, without the "*" mark.
  g.ImpostaCella(ColonnaColoreRiga, 0, QString());
  g.ImpostaCella(ColonnaDistintaRiga, 0, QString());

  // The instalments grid: its headings and the instalment numbers.
  platform::Griglia& scadenze = *FinestraDettaglio().JvSg_scad;
  platform::AggiornamentoGriglia bloccoScadenze(scadenze);
  scadenze.ImpostaCella(0, 0, QStringLiteral("Rata"));
  scadenze.ImpostaCella(1, 0, QString());
  scadenze.ImpostaCella(2, 0, QStringLiteral("Data"));
  scadenze.ImpostaCella(3, 0, QStringLiteral("Importo"));
  for (int r = 1; r < scadenze.rowCount(); ++r) scadenze.ImpostaCella(0, r, QString::number(r));
}

void SegnaUltimaColonnaDigitata() {
  UltimaColonnaDigitata = GrigliaDettaglio().currentColumn();
  // All the headings are rewritten, not just the current one, because the column marked before has
  // to lose its "*".
  ImpostaIntestazioniColonne();
}

bool AggiornaColonneCategorie() {
  // Filling four lists is avoided while the counter stands still. The result tells the caller
  // whether anything was refreshed.
  if (ContatoreCategorie == ContatoreCategorieVisto) return false;
  ContatoreCategorieVisto = ContatoreCategorie;
  TFormMfat3& f = FinestraDettaglio();
  for (int n = 1; n <= 4; ++n) {
    const int tipo = TipiCategoriaDettaglio[n];
    const QString nome = NomeTipoCategoria(tipo);
    f.NominaCategoria(n, nome);
    ImpostaIntestazioneColonna(ColCategoria(n), nome);
    // The label follows the outcome of filling the list, so the name, the heading and the list of
    // a category are updated together.
    f.MostraEtichettaCategoria(n, RiempiComboCategorie(*f.ComboBox_Cat[n], tipo, 1, true, false));
  }
  return true;
}

namespace {

// The width a column's heading needs, with room for the "*" of the last column typed.
int LarghezzaIntestazione(const platform::Griglia& g, int colonna) {
  // The "*" is added to the measure if it is not there yet, so a column needs the same width
  // before and after it is marked. A blank heading needs none.
  QString testo = g.Cella(colonna, 0);
  if (testo.isEmpty()) return 0;
  if (!testo.startsWith(QLatin1Char('*'))) testo.prepend(QLatin1Char('*'));
  return g.horizontalHeader()->fontMetrics().horizontalAdvance(testo) + 12;
}

}  // namespace

// The document type is part of the name, so each type can keep its own saved widths.
QString NomeLarghezzeDettaglio() {
  return NomeConTipoDoc(QStringLiteral("FormMfat3"));
}

void ImpostaLarghezzeColonne(bool forza) {
  TFormMfat3& f = FinestraDettaglio();
  platform::Griglia& g = *f.JvSg;
  // Saved widths are loaded only if the grid is not already marked with 1, as the test stops at
  // the first true part. With forza neither is looked at and the defaults are applied.
  const bool salvate = !forza && (MarcaColonne(g) == 1 || LoadColJvSg(g, NomeLarghezzeDettaglio()));
  if (!salvate) {
    // With too few columns some positions would fall outside the grid. Leaving here also skips the
    // tabs, the instalments widths and the totals panel below.
    if (g.columnCount() < NumColonneDettaglio) return;
    // Has to come before the LarghColFraz calls, which take their shares of this width. The seven
    // shares below add up to 0.52 of it.
    InizioLarghCol(g.viewport()->width() + g.verticalHeader()->width());
    const int numero = LarghColFraz(0.06);
    const int codice = LarghColFraz(0.12);
    const int quantita = LarghColFraz(0.08);
    const int sconto = LarghColFraz(0.05);
    const int prezzo = LarghColFraz(0.08);
    const int importo = LarghColFraz(0.09);
    const int iva = LarghColFraz(0.04);
    // A default width is never narrower than its column's heading, with room for the "*" of
    // the last column typed; what the headings take more comes off the description.
    int oltre = 0;
    // Widens a column to its heading: a width of 50 with a heading that needs 64 becomes 64. A
    // width of 1 is left alone, so the cost column stays closed for those without access even when
    // its heading is just the "*".
    const auto imposta = [&g, &oltre](int colonna, int larghezza, bool contata) {
      const int serve = LarghezzaIntestazione(g, colonna);
      if (larghezza > 1 && serve > larghezza) {
        if (contata) oltre += serve - larghezza;
        larghezza = serve;
      }
      g.ImpostaLarghezzaColonna(colonna, larghezza);
    };
    imposta(0, numero, true);
    imposta(ColCodice(), codice, true);
    imposta(ColQuantita(), quantita, true);
    imposta(ColSconto(), sconto, true);
    imposta(ColPrezzo(), prezzo, true);
    imposta(ColImporto(), importo, true);
    imposta(ColIva(), iva, true);
    // From here on the columns reuse widths already computed instead of taking new shares, so they
    // add to the grid's total width.
    imposta(ColUnita(), iva, false);
    imposta(ColColli(), prezzo, false);
    for (int n = 1; n <= 4; ++n) imposta(ColCategoria(n), codice, false);
    for (int n = 1; n <= 12; ++n) imposta(ColonnaAggiuntiva(n), codice, false);
    imposta(ColCosto(), AccessoCostiDettaglio ? prezzo : 1, false);
    imposta(ColSelezione(), prezzo, false);
    g.ImpostaLarghezzaColonna(ColonnaColoreRiga, 1);
    g.ImpostaLarghezzaColonna(ColonnaDistintaRiga, 1);
    g.ImpostaLarghezzaColonna(ColDescrizione(), std::max(1, LarghColResto() - oltre));
    g.ImpostaLarghezzaColonna(ColDescrizione(), std::max(1, LarghColResto()));
  }
  // Done for saved and default widths alike. A window 1021 wide gives 100 - 16 = 84 per tab; a
  // narrow one stops at 81 - 16 = 65.
  f.LarghezzaLinguette(std::max((f.width() - 21) / 10, 81) - 16);
  LarghezzeScadenze();
  DisponiPannelloTotali();
}

}  // namespace qo
