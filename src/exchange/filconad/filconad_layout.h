#pragma once

// The customisable FILCONAD record layouts: the field catalogue the layouts are composed
// from, the layout itself (header, detail and totals rows with the record flags and the
// numeric option), its default, the positions of its rows and the layout file (".pfc") that
// holds it. The writer (filconad_writer.h) and the two windows use the same structures.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace qo {

// Columns of a layout row.
enum ColonnaTracciato {
  ColNomeCampo = 0,
  ColPosIniziale = 1,
  ColPosFinale = 2,
  ColLunghezza = 3,
  ColTipoDato = 4,
  ColArrTrasf = 5,
  ColAllinea = 6,
  ColRiempiCon = 7,
  ColDefault = 8,
  ColPrefisso = 9,
  ColSuffisso = 10,
  ColNote = 11,
};
constexpr int NumColonneTracciato = 12;
// The headings of the twelve columns.
const QStringList& IntestazioniTracciato();

// One row of a record layout: twelve texts, by ColonnaTracciato.
using RigaTracciato = std::array<QString, NumColonneTracciato>;

// One entry of the field catalogue: "303  Numero Documento" and the default specification
// (up to nine "|"-separated parts for Lunghezza .. Note; a part "P" keeps the cell).
struct CampoCatalogo {
  QString Testo;
  QString Specifica;
};

// The three catalogue lists: header 300..396 (index = number - 300), detail 00..55 followed
// by the header fields 303..396, totals as the header list.
struct CatalogoFilconad {
  QList<CampoCatalogo> Testata;
  QList<CampoCatalogo> Dettaglio;
  QList<CampoCatalogo> Totali;
};

// The number of a field text: the integer of its first three characters, 0 when they are no
// number.
int NumeroCampoFilconad(const QString& nomeCampo);

// The catalogue with the given names of the 33 additional data (index 1..33; a missing or
// empty name leaves the number and two blanks).
CatalogoFilconad CatalogoCampiFilconad(const QStringList& nomiDatiAggiuntivi);
// The catalogue of the current document type (its additional-data names, loaded with its
// parameters).
CatalogoFilconad CaricaCatalogoCampi();

struct TracciatoFilconad {
  // 0 no, 1 decimal comma only, 2 decimal point only, 3 no decimal separator.
  int OpzioneNumerici = 0;
  bool TestataOk = false;    // "Utilizza record Testata"
  bool DettaglioOk = false;  // "Utilizza record Dettaglio"
  bool TotaliOk = false;     // "Utilizza record Totali"
  bool NumeroDdtAlfanumericoOk = false;
  QList<RigaTracciato> Testata;    // record type 01
  QList<RigaTracciato> Dettaglio;  // record type 02
  QList<RigaTracciato> Totali;
};

// The rows that count: up to the last row whose Lunghezza is not blank (0 when none).
int RigheUsateTracciato(const QList<RigaTracciato>& righe);
// The whole number of a layout cell (its blanks around ignored); 0 for any other text.
int InteroCellaTracciato(const QString& testo);

// The field and its default settings into a row: the name, and unless soloNome the parts of
// those settings into Lunghezza .. Note ("P" keeps the cell, a missing part empties it).
void RiportaCampoSuRiga(RigaTracciato& riga, const CampoCatalogo& campo, bool soloNome);

// Row edits of the layout window. EliminaRigaTracciato removes row i, the rows below move up
// and an empty row takes the last place (the list keeps its size). InserisciRigaTracciato
// puts an empty row at i, moving the rows from i down; a list whose last row holds anything
// grows by one row, so no field is lost. AzzeraRigaTracciato empties Lunghezza .. Note.
bool RigaTracciatoVuota(const RigaTracciato& riga);
void EliminaRigaTracciato(QList<RigaTracciato>& righe, int i);
void InserisciRigaTracciato(QList<RigaTracciato>& righe, int i);
void AzzeraRigaTracciato(RigaTracciato& riga);
// The widths of the rows that have one, each preceded by "-" (widths 2, 5, 6 give -2-5-6).
QString TestoLunghezzeTracciato(const QList<RigaTracciato>& righe);

// The default layout: header fields 301..314 and detail fields 01..23 with their full
// default settings, no totals rows; flags and numeric option unchanged.
void InizializzaTracciati(TracciatoFilconad& tracciato, const CatalogoFilconad& catalogo);

// Positions of one list; a width that is no number counts as 0 and is reported ("Dati
// numerici errati", "Nella colonna Lunghezza"). True when every width was a number.
bool CalcolaPosizioni(QList<RigaTracciato>& righe);

// Refreshes the field texts of the non-blank rows from the catalogue (detail list below 300,
// header list from 300; a number beyond the list keeps the stored text).
void AggiornaNomiCampi(QList<RigaTracciato>& righe, const CatalogoFilconad& catalogo);

// The lines of a layout file (without line ends).
QStringList RigheFileTracciato(const TracciatoFilconad& tracciato);
// Writes the layout file whole (a blank name writes nothing and is no success). On failure
// nothing is written and the error is shown.
bool SalvaTracciatoPfc(const QString& nomeFile, const TracciatoFilconad& tracciato);

// How a layout file was read.
enum class EsitoLetturaTracciato {
  Letto,        // read whole
  NonLetto,     // blank name or the file could not be opened: the layout left as it was
  Danneggiato,  // read, but a count was no number or the file ended before its blocks
};
// Reads the layout from the lines of a file into tracciato (names refreshed from the
// catalogue); the texts that were no number into errati, incompleto when the lines ended
// before the blocks did.
EsitoLetturaTracciato LeggiRigheTracciato(const QStringList& righe, TracciatoFilconad& tracciato,
                                          const CatalogoFilconad& catalogo, QString& errati,
                                          bool& incompleto);
// Reads the layout file; bad numbers and a cut file are shown with the file's name. True
// when the file was read (also when damaged: the esito tells).
bool CaricaTracciatoPfc(const QString& nomeFile, TracciatoFilconad& tracciato,
                        const CatalogoFilconad& catalogo, EsitoLetturaTracciato* esito = nullptr);

}  // namespace qo
