/*
 * Fills another window's grid with the current document's row list and then answers the drawing
 * questions about that grid. MostraRigheDocumenti first works out the column of each catalogue
 * kind and keeps it in PosElenco, then writes the headings and one grid row for each list row that
 * fits. The colour and alignment functions look columns up in the same table, so they need a fill
 * to have run before them. The table is one for the whole file: their answers follow the latest
 * fill, whichever grid it was for.
 */
#include "document_lines/grid/rows_display.h"

#include "document_header/current_document.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "platform/grid.h"
#include "registry/windows/categories.h"

#include <QLocale>

#include <algorithm>

namespace qo {

namespace {

// The display position of each catalogue kind (the cost kind has none).
int PosElenco[NumVociCatalogoDettaglio + 1] = {};
// Once true, later fills leave the column widths as they are.
bool LarghezzeAdattate = false;

// Nine kinds from the code to the packages, four categories and twelve extra columns; column 0 is
// not counted here.
constexpr int VociMostrate = 25;
constexpr int MassimoRighe = 9999;

// Counters kept across the calls, as the positions are computed in catalogue order: the
// default position and the letter number.
struct ContatoriElenco {
  int predefinita = 0;
  int lettera = 0;
};

// Call it once per shown kind, in catalogue order, because the counters advance at each call. The
// letter number jumps over the cost and the default position does not: the kind right after the
// cost gets letter VoceCosto + 1 but default position VoceCosto. The shift for the "Anno" column
// is added last, so the personalised order is worked out without it.
int PosizioneColonnaElenco(ContatoriElenco& c, const QString& ordine, int spostamento) {
  ++c.predefinita;
  ++c.lettera;
  if (c.lettera == VoceCosto) ++c.lettera;  // the cost letter has no column here
  return PosizioneColonnaDocPers(c.predefinita, c.lettera, VociMostrate, ordine) + spostamento;
}

int Pos(int voce) {
  return PosElenco[voce];
}

}  // namespace

void AzzeraStatoElencoRighe() {
  // Zero is a real column, so until the next fill every kind seems to sit in column 0.
  std::fill(std::begin(PosElenco), std::end(PosElenco), 0);
  LarghezzeAdattate = false;
}

void AzzeraGrigliaRighe(platform::Griglia& griglia, int righe) {
  // The count includes the heading row. An empty document asks for 1 row and gets 2, which leaves
  // one blank row under the headings.
  griglia.setRowCount(std::clamp(righe, 2, MassimoRighe));
  griglia.Modello().Svuota(1, 0);
}

int ColonnaAggiuntivaElenco(int n) {
  if (n < 1 || n > 11) n = 12;
  return Pos(VoceColonnaAgg1 + n - 1);
}

void MostraRigheDocumenti(platform::Griglia& griglia, bool conNumeriDoc, bool prezziVendita,
                          bool conLettera) {
  const int spostamento = conNumeriDoc ? 1 : 0;
  QString ordine = OrdineColonne;
  // The letter is taken out of a local copy; OrdineColonne itself stays whole for its other
  // readers.
  ordine.remove(QLatin1Char('N'), Qt::CaseInsensitive);
  ContatoriElenco contatori;
  for (int voce = 1; voce <= VoceColonnaAgg1 + 11; ++voce) {
    if (voce == VoceCosto) continue;
    PosElenco[voce] = PosizioneColonnaElenco(contatori, ordine, spostamento);
  }
  // No grid column has this number, so a comparison with the cost position never matches. It must
  // not be used to write a cell.
  PosElenco[VoceCosto] = -1;

  griglia.setColumnCount(VociMostrate + 1 + spostamento);
  AzzeraGrigliaRighe(griglia, ContaRighe() + 1);
  // AzzeraGrigliaRighe leaves row 0 alone; this call starts from row 0 and clears the old headings
  // too.
  griglia.Modello().Svuota(0, 0);

  // Headings.
  if (conNumeriDoc) {
    griglia.ImpostaCella(0, 0, QStringLiteral("N.Doc"));
    griglia.ImpostaCella(1, 0, QStringLiteral("Anno"));
  } else {
    griglia.ImpostaCella(0, 0, QStringLiteral("N."));
  }
  griglia.ImpostaCella(Pos(VoceCodice), 0, QStringLiteral("Codice"));
  griglia.ImpostaCella(Pos(VoceDescrizione), 0, QStringLiteral("Descrizione"));
  griglia.ImpostaCella(Pos(VoceQuantita), 0, EtichettaQuantita());
  griglia.ImpostaCella(Pos(VoceSconto), 0, QStringLiteral("%Sc"));
  griglia.ImpostaCella(Pos(VocePrezzo), 0,
                       prezziVendita ? QStringLiteral("Prezzo vend") : QStringLiteral("Costo acqu"));
  griglia.ImpostaCella(Pos(VoceImporto), 0, QStringLiteral("Importo"));
  griglia.ImpostaCella(Pos(VoceIva), 0, QStringLiteral("IVA"));
  griglia.ImpostaCella(Pos(VoceUnita), 0, QStringLiteral("UM"));
  griglia.ImpostaCella(Pos(VoceColli), 0,
                       EtichettaColonnaColli(QStringLiteral("Consegnato"), EtichettaColli()));
  for (int k = 1; k <= 4; ++k)
    griglia.ImpostaCella(Pos(VoceCategoria1 + k - 1), 0,
                         NomeTipoCategoria(TipiCategoriaDettaglio[k]));
  for (int n = 1; n <= 12; ++n)
    griglia.ImpostaCella(Pos(VoceColonnaAgg1 + n - 1), 0, NomeColonnaAgg[n]);

  const bool letteraSerie = conLettera || !BollettarioUnico();
  const QLocale italiano(QLocale::Italian, QLocale::Italy);
  int riga = 0;
  bool mostrate = false;
  // The second condition stops at the grid's size: with 9,999 grid rows the last document row
  // written is number 9,998 and the rest of the list is not shown.
  for (ARTC* r = RigheDocAttivo; r != nullptr && riga + 1 < griglia.rowCount(); r = r->Pasucc) {
    ++riga;
    mostrate = true;
    const Rec_DettFatt2v& d = r->REC;
    if (conNumeriDoc) {
      griglia.ImpostaCella(0, riga, italiano.toString(r->ecNdoc));
      // ecAnno packs the year and the series in one number, series times 9999999 plus year. For
      // example 10002023 gives year 2024 as the remainder and series 1 as the quotient, and the
      // quotient is turned into the letter after the slash.
      QString anno = QString::number(r->ecAnno % 9999999);
      if (letteraSerie)
        anno += QLatin1Char('/') + QString(LetteraBollettario(r->ecAnno / 9999999));
      griglia.ImpostaCella(1, riga, anno);
    } else {
      griglia.ImpostaCella(0, riga, QString::number(riga));
    }
    griglia.ImpostaCella(Pos(VoceCodice), riga, d.CodArt);
    griglia.ImpostaCella(Pos(VoceDescrizione), riga, d.DSCR);
    QString testo;
    // The rounding works on a copy, so the record's quantity stays as stored.
    double quantita = d.QTA1;
    ArrotondaFormatta(quantita, CodFormatoQuantita, true, testo);
    griglia.ImpostaCella(Pos(VoceQuantita), riga, testo);
    griglia.ImpostaCella(Pos(VoceSconto), riga, TestoSconti(d.SC1, d.SC2, d.SC_3));
    griglia.ImpostaCella(Pos(VocePrezzo), riga,
                         FormattaNumero(FormatoPrezzo(TipoDocAttivo), true, d.PRZ));
    // Has to run before Importo3 is read on the next line, so that the amount shown follows the
    // row's present values.
    CalcolaImportoRiga(*r);
    griglia.ImpostaCella(Pos(VoceImporto), riga, ImportoStd(r->Importo3, true));
    griglia.ImpostaCella(Pos(VoceIva), riga, FormattaNumero(CodFormatoIva, true, d.IVA3));
    griglia.ImpostaCella(Pos(VoceUnita), riga, d.UM3);
    griglia.ImpostaCella(Pos(VoceColli), riga, FormattaNumero(FormatoColonnaColli(), true, d.Ncolli));
    // The record holds the four codes from 0 while the kinds and TipiCategoriaDettaglio count from
    // 1, hence the k - 1 below.
    const std::int32_t categorie[4] = {d.CodProd0, d.CodProd1, d.CodProd2, d.CodProd3};
    for (int k = 1; k <= 4; ++k)
      griglia.ImpostaCella(Pos(VoceCategoria1 + k - 1), riga,
                           NomeCategoria(TipiCategoriaDettaglio[k], categorie[k - 1], 1));
    for (int n = 1; n <= 12; ++n)
      griglia.ImpostaCella(Pos(VoceColonnaAgg1 + n - 1), riga, d.ColAgg2[n]);
  }
  // The fit waits for a fill that has rows, since an empty grid would be measured on its headings
  // alone. It covers the columns from 0 to wherever the VAT stands, so a personalised order
  // changes which ones are fitted.
  if (mostrate && !LarghezzeAdattate) {
    AdattaColonneIntervalloJv(griglia, 0, Pos(VoceIva), 0, griglia.rowCount() - 1, -1, false);
    LarghezzeAdattate = true;
  }
}

int ColoreCellaRighe(const platform::Griglia& griglia, int colonna, int riga) {
  // A colour held in the chosen extra column wins over the fixed ones and applies to the whole
  // row. A choice outside 1 to 12 turns this off, and a cell that gives no colour falls through to
  // the colours by column.
  if (riga >= 1 && ColonnaColoreDettaglio >= 1 && ColonnaColoreDettaglio <= 12) {
    int colore = 0;
    if (ColoreDaColonna(griglia.Cella(ColonnaAggiuntivaElenco(ColonnaColoreDettaglio), riga), colore))
      return colore;
  }
  if (colonna == Pos(VoceCodice) || colonna == Pos(VoceDescrizione)) return ColoreRGB(0, 0, 128);
  if (colonna == Pos(VocePrezzo)) return ColoreRGB(128, 0, 0);
  if (colonna == Pos(VoceSconto)) return ColoreRGB(255, 0, 0);
  return ColoreRGB(0, 0, 0);
}

int ColoreSfondoRighe(int colonna, int riga) {
  // Odd rows are white and even ones take the alternate colour; the amount column then gets the
  // same colour with its brightness changed by -6, so the striping still shows in it.
  const int sfondo = riga % 2 == 1 ? ColoreRGB(255, 255, 255) : ColoreRigheAlterne;
  return colonna == Pos(VoceImporto) ? CambiaLuminosita(sfondo, -6) : sfondo;
}

bool ColonnaNumericaRighe(int colonna) {
  return colonna == Pos(VoceQuantita) || colonna == Pos(VoceSconto) ||
         colonna == Pos(VocePrezzo) || colonna == Pos(VoceImporto);
}

bool ColonnaCentrataRighe(int colonna) {
  if (colonna == 0 || colonna == Pos(VoceUnita) || colonna == Pos(VoceIva)) return true;
  for (int n = 1; n <= 12; ++n)
    if (colonna == Pos(VoceColonnaAgg1 + n - 1)) return true;
  return false;
}

}  // namespace qo
