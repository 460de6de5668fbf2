/*
 * Chooses the colours and alignment of the cells in the rows editor's grids and switches the rows
 * grid between normal and large characters. AspettoCellaDettaglio brings the pieces together for
 * one cell: it works out alignment, background and text colour, then hands them to
 * DisegnaCellaGrigliaJv. The colours depend on the texts of the row, on the found cell in
 * RigaTrovata and ColonnaTrovata, and on the document type's settings.
 * ImpostaAspettoGriglieDettaglio has to run before large characters are switched on, because it
 * records the height and font size that leaving that mode restores.
 */
#include "document_lines/grid/rows_grid_painting.h"

#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "documents/store/document_records.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/description_marks.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/colours.h"
#include "registry/tables/grid_helpers.h"

#include <QTabWidget>

namespace qo {

namespace {

constexpr int Bianco = 0xFFFFFF;
constexpr int Nero = 0;
constexpr int Rosso = 0x0000FF;
const int Blu = ColoreRGB(0, 0, 128);      // code and description
const int Marrone = ColoreRGB(128, 0, 0);  // price
const int VerdeTrovata = ColoreRGB(0, 242, 0);
const int VerdeRigaTrovata = ColoreRGB(166, 255, 166);

// The normal row height and font size of the rows grid, and the large-character state.
int AltezzaNormale = 0;
int CarattereNormale = 0;
bool CaratteriGrandi = false;

}  // namespace

int ColoreRigheRiferimentoDdt = ColoreRGB(183, 251, 159);
int ColoreRigheCauzioni = ColoreRGB(138, 138, 255);
int ColoreRigheResi = ColoreRGB(255, 132, 132);
int ColoreCodiceRiga1 = ColoreRGB(204, 255, 255);
int ColoreCodiceRiga2 = ColoreRGB(255, 210, 210);
int ColoreCodiceRiga3 = ColoreRGB(255, 255, 170);
bool ColoreCodiceRiga3Disattivo = false;

// Repeats the start values of the definitions above, so a changed default has to be changed in
// both places. A height or size of 0 means not yet recorded, and ImpostaCaratteriGrandi then
// leaves that measure alone.
void AzzeraStatoColoriDettaglio() {
  ColoreRigheRiferimentoDdt = ColoreRGB(183, 251, 159);
  ColoreRigheCauzioni = ColoreRGB(138, 138, 255);
  ColoreRigheResi = ColoreRGB(255, 132, 132);
  ColoreCodiceRiga1 = ColoreRGB(204, 255, 255);
  ColoreCodiceRiga2 = ColoreRGB(255, 210, 210);
  ColoreCodiceRiga3 = ColoreRGB(255, 255, 170);
  ColoreCodiceRiga3Disattivo = false;
  AltezzaNormale = 0;
  CarattereNormale = 0;
  CaratteriGrandi = false;
}

// Leaves colore untouched when it returns false. Black cannot be asked for this way, since 0
// counts as no colour; the text "255" gives red, because red is the low byte.
bool ColoreDaColonna(const QString& testo, int& colore) {
  if (ColonnaColoreDettaglio < 1 || ColonnaColoreDettaglio > 12 || testo.trimmed().isEmpty())
    return false;
  const int valore = ConvertiIntero(SoloCifre(testo));
  if (valore <= 0) return false;
  colore = valore;
  return true;
}

int ColoreCellaDettaglio(int colonna, int riga) {
  const platform::Griglia& g = GrigliaDettaglio();
  int colore = 0;
  // The row's own colour wins over the fixed column colours below. With no colour column set,
  // ColonnaAggiuntiva still returns a position, that of extra column 12, and ColoreDaColonna then
  // refuses by its own range check.
  if (riga >= 1 &&
      ColoreDaColonna(g.Cella(ColonnaAggiuntiva(ColonnaColoreDettaglio), riga), colore))
    return colore;
  if (colonna == ColCodice() || colonna == ColDescrizione()) return Blu;
  if (colonna == ColPrezzo()) return Marrone;
  if (colonna == ColSconto()) return Rosso;
  // White text on the white background that ColoreSfondoDettaglio gives these same columns is what
  // hides them, so the two conditions must change together.
  if (colonna == ColonnaColoreRiga || colonna == ColonnaDistintaRiga ||
      (colonna == ColCosto() && !AccessoCostiDettaglio))
    return Bianco;
  return Nero;
}

int ColoreSfondoDettaglio(int rigaCorrente, int colonna, int riga) {
  if (colonna >= ColonnaColoreRiga) return Bianco;
  const platform::Griglia& g = GrigliaDettaglio();
  int sfondo = Bianco;
  const QString descrizione = g.Cella(ColDescrizione(), riga);
  const QString codice = g.Cella(ColonnaColoreRiga, riga).trimmed();
  const bool codiceColore = codice == QLatin1String("1") || codice == QLatin1String("2") ||
                            (codice == QLatin1String("3") && !ColoreCodiceRiga3Disattivo);
  // The order of the cases is the priority: the found row covers a special row's colour, and a
  // special row covers its colour code. The second test keeps a RigaTrovata of 0 from matching the
  // heading row.
  if (riga == RigaTrovata && RigaTrovata >= 1) {
    sfondo = colonna == ColonnaTrovata ? VerdeTrovata : VerdeRigaTrovata;
  } else if (TipoDocInInsieme(TipiDocFatture) && RifDocumentoPresente(descrizione)) {
    sfondo = ColoreRigheRiferimentoDdt;
  } else if (RigaCauzioni(descrizione)) {
    sfondo = ColoreRigheCauzioni;
  } else if (RigaResi(descrizione)) {
    sfondo = ColoreRigheResi;
  } else if (FormMfat3 != nullptr && FormMfat3->ColoriArticoli() && codiceColore) {
    sfondo = codice == QLatin1String("1")   ? ColoreCodiceRiga1
             : codice == QLatin1String("2") ? ColoreCodiceRiga2
                                            : ColoreCodiceRiga3;
  } else {
    // A code from 200 up is itself the background colour: "65535" is 255 + 255 * 256, yellow.
    // Smaller numbers fall back to the alternating bands, as do "1", "2" and "3" when their
    // colours are switched off.
    const int numero = ConvertiIntero(codice);
    if (numero >= 200)
      sfondo = numero;
    else
      sfondo = riga % 2 == 1 ? Bianco : ColoreRigheDocumento;
  }
  // The current row keeps its colour unshaded, which sets it apart. Elsewhere the shifts add up:
  // an even row's quantity cell is changed by 15 and then by -6, on special colours as well as on
  // the bands.
  if (riga != rigaCorrente) {
    if (riga % 2 == 0) sfondo = CambiaLuminosita(sfondo, 15);
    if (colonna == ColQuantita() || colonna == ColImporto()) sfondo = CambiaLuminosita(sfondo, -6);
  }
  // Comes after the shading, because a shifted white would no longer match the white text of the
  // hidden costs.
  if (colonna == ColCosto() && !AccessoCostiDettaglio) sfondo = Bianco;
  return sfondo;
}

bool ColonnaCentrataDettaglio(int colonna) {
  return colonna == 0 || colonna == ColIva() || colonna == ColUnita() || colonna == ColColli() ||
         ColonnaAggiuntivaInsieme(colonna);
}

bool ColonnaDestraDettaglio(int colonna) {
  return ColonnaNumericaDettaglio(colonna);
}

void AspettoCellaDettaglio(const platform::Griglia& griglia, int colonna, int riga,
                           platform::AspettoCella& aspetto) {
  // Heading cells are centred, black on white, and skip the colour look-ups, which read the row's
  // cells as document data.
  const bool titolo = riga < griglia.RigheFisse();
  const bool destra = !titolo && ColonnaDestraDettaglio(colonna);
  const bool centro = titolo || ColonnaCentrataDettaglio(colonna);
  const int sfondo = titolo ? Bianco : ColoreSfondoDettaglio(griglia.currentRow(), colonna, riga);
  const int testo = titolo ? Nero : ColoreCellaDettaglio(colonna, riga);
  DisegnaCellaGrigliaJv(griglia, colonna, riga, centro, destra, aspetto, sfondo, testo,
                        griglia.ColonneFisse());
}

int ColoreTestoScadenze(int colonna) {
  switch (colonna) {
    case 2:
      return Blu;
    case 3:
      return Marrone;
    case 4:
      return Rosso;
    default:
      return Nero;
  }
}

int ColoreTestoVuoti(int colonna) {
  switch (colonna) {
    case 3:
      return Marrone;
    case 4:
      return 0xFF0000;  // blue
    case 5:
      return Rosso;
    case 6:
    case 9:
      return ColoreRGB(0, 128, 0);
    case 8:
      return Blu;
    default:
      return Nero;
  }
}

int ColoreSfondoGriglia(int colonna, int riga) {
  int sfondo = riga % 2 == 1 ? Bianco : ColoreRigheDocumento;
  if (colonna == 4) sfondo = CambiaLuminosita(sfondo, -6);
  return sfondo;
}

void ImpostaAspettoGriglieDettaglio() {
  TFormMfat3& f = FinestraDettaglio();
  for (platform::Griglia* g : {f.JvSg, f.JvSg_scad, f.JvSg_Vuoti}) ImpostaAspettoGrigliaJv(*g);
  // Read after the look has been applied, so these are the measures the program's look gives the
  // grid, not those it was created with.
  AltezzaNormale = f.JvSg->AltezzaRighe();
  CarattereNormale = f.JvSg->font().pointSize();
  CaratteriGrandi = false;
}

void ImpostaCaratteriGrandi(bool attivo) {
  TFormMfat3& f = FinestraDettaglio();
  // Both directions need the parameters page to be visible; otherwise the call does nothing and
  // the remembered state stays as it was.
  if (attivo == CaratteriGrandi || !f.PaginaVisibile(f.TabSheet_Parametri)) return;
  CaratteriGrandi = attivo;
  platform::Griglia& g = *f.JvSg;
  if (attivo) {
    // The two table settings are shared, so 36 and 6 are in force just for this one call and the
    // previous values return at once. Without that, grids styled later would be enlarged too.
    const int altezza = AltezzaRigheTabelle;
    const int aumento = AumentoCarattereTabelle;
    AltezzaRigheTabelle = 36;
    AumentoCarattereTabelle = 6;
    ImpostaAspettoGrigliaJv(g);
    AltezzaRigheTabelle = altezza;
    AumentoCarattereTabelle = aumento;
    return;
  }
  if (AltezzaNormale > 0) g.ImpostaAltezzaRighe(AltezzaNormale);
  // Qt reports a point size of -1 for a font set in pixels, and such a value must not be passed
  // back to setPointSize.
  if (CarattereNormale > 0) {
    QFont carattere = g.font();
    carattere.setPointSize(CarattereNormale);
    g.setFont(carattere);
  }
}

bool CaratteriGrandiAttivi() {
  return CaratteriGrandi;
}

void MaiuscoloCodiceDescrizione(int riga) {
  TFormMfat3& f = FinestraDettaglio();
  if (!f.MaiuscoloRighe()) return;
  platform::Griglia& g = *f.JvSg;
  for (int colonna : {ColCodice(), ColDescrizione()})
    g.ImpostaCella(colonna, riga, PulisciControlli(g.Cella(colonna, riga)).toUpper());
}

}  // namespace qo
