#pragma once

// The tables of the layout editor and the routines that work on them without the window:
// an item or a figure shown in a table row and read back, the row operations (copy down,
// clear, rename, paste), the row clipboard file, the item found at a point of the page and
// the extents of the drawing.
//
// The ten tables are numbered by kind: 1 Testata, 2 Dati Aggiuntivi, 3 Dettaglio, 4 Totali,
// 5 Clienti or Fornitori, 6 Costanti, 7 Schema, 8 Nomi, 9 Articoli, 10 Elettronico. Row 0
// holds the headings, rows 1 to n the items; column 0 is the row number.

#include "printing/layout/document_layout.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

namespace platform {
class Griglia;
}

constexpr int TabelleEditor = 10;
constexpr int TabellaSchema = 7;
constexpr int TabellaDatiAggiuntivi = 2;
constexpr int ColonneVoce = 26;
constexpr int ColonneSchema = 10;

// Items of each table kind (1 to 10; figures for kind 7).
int VociTabella(int tabella);
// The section of a table kind in a layout; null for the Schema table and out-of-range kinds.
RecParDoc2* SezioneTabella(TParametriDocumento& p, int tabella);
const RecParDoc2* SezioneTabella(const TParametriDocumento& p, int tabella);
// "S" for the per-row sections (Dettaglio, Nomi, Articoli), "Y" for the others.
QChar LetteraTabella(int tabella);

// The smallest and largest X and Y of the drawing and of the placed items.
struct RecEstensioneSchema {
  double MinimoX = 0, MassimoX = 0, MinimoY = 0, MassimoY = 0;
};
extern RecEstensioneSchema EstensioneSchema;
// The extent of an empty drawing on the sheet: smallest X the sheet width, smallest Y its
// height, largest both 0.
void AzzeraEstensioneSchema(int larghezzaFoglio, int altezzaFoglio);

// The 26 columns of an item table and their headings; lettera completes columns 4 and 13.
void ImpostaColonneParametri(platform::Griglia& griglia, QChar lettera);
// The 10 columns of the Schema table and their headings.
void ImpostaColonneSchema(platform::Griglia& griglia);

// Writes the item into columns 2 to 25 of the row and widens EstensioneSchema by its
// placements that are on and have a length.
void MostraParametroInRiga(platform::Griglia& griglia, const RecParDoc2& voce, int riga);
// The item of a row. Cells still showing the value of originale keep originale's exact
// value (a value with more decimals than the table shows survives a save unchanged); a
// number cell that is not a number counts as 0 and sets errore.
RecParDoc2 LeggiParametroDaRiga(const platform::Griglia& griglia, int riga,
                                const RecParDoc2& originale, bool& errore);
// A figure and its note into a row of the Schema table, widening EstensioneSchema when its
// thickness is above 0.
void MostraFiguraInRiga(platform::Griglia& griglia, const RecFigura& figura, const QString& nota,
                        int riga);
RecFigura LeggiFiguraDaRiga(const platform::Griglia& griglia, int riga, const RecFigura& originale,
                            bool& errore);

// Reading of the number cells and fields: the original value when the text still shows it,
// else the text read (format 11 for reals), 0 with errore set for a text that is no number.
double LeggiRealeCella(const QString& testo, double originale, bool& errore);
int LeggiInteroCella(const QString& testo, int originale, bool& errore);
// A switch cell is set when its text starts with "S" or "s".
bool CellaAttiva(const QString& testo);

// The row operations of the editor. sposta is the box "Spostare le righe quando si copia o
// si cancella" (it matters only on Dati Aggiuntivi).
// Costanti, Schema, Nomi, and Dati Aggiuntivi with sposta: a copy of the row is inserted
// below it; the others copy the values of the row over the next one.
bool TabellaInserisceRighe(int tabella, bool sposta);
void DuplicaRigaTabella(platform::Griglia& griglia, int tabella, int riga, bool sposta);
void CancellaRigaTabella(platform::Griglia& griglia, int tabella, int riga, bool sposta);
void ImpostaNomeRigaTabella(platform::Griglia& griglia, int tabella, const QString& nome, int riga,
                            bool sposta);
void IncollaRigaTabella(platform::Griglia& griglia, int tabella, int riga, const QString& linea,
                        int primaColonna, bool sposta);

// The row clipboard: "AppModPdpSch.tmp" for the Schema table, "AppModPdp.tmp" otherwise, in
// the exchange folder.
QString FileAppuntiTabella(int tabella);
// One row as a clipboard line: columns 1 to the last, control characters removed, each
// followed by a tab.
QString LineaAppunti(const platform::Griglia& griglia, int riga);
// Writes (aggiungi false) or appends the row to the clipboard file; false, logged, when the
// file cannot be written.
bool SalvaRigaInAppunti(const platform::Griglia& griglia, int tabella, int riga, bool aggiungi);
// Pastes the clipboard lines from row riga down (one row a non-blank line, until the last
// row); false, logged, with the table unchanged, when the file cannot be read.
bool IncollaAppuntiInTabella(platform::Griglia& griglia, int tabella, int riga, int primaColonna,
                             bool sposta);
// The first column a paste fills on a table: 2 (names stay) on kinds 1, 3, 4, 5, 9, 10; 1 on
// 6, 7, 8; on Dati Aggiuntivi 1 when the name is to be copied too.
int PrimaColonnaIncolla(int tabella, bool copiaNomeDatiAggiuntivi);

// The item at a point of the page (layout units): the table kind and row of the first
// printable item whose box holds it, in the editor's search order; {0, 0} when none or when
// x or y is 0.
struct PosizioneTabella {
  int tabella = 0;
  int riga = 0;
};
PosizioneTabella TrovaDatoInPunto(const TParametriDocumento& p, double x, double y);

// Extents of the drawing over the figures of thickness above 0, with the fallbacks given by
// the sheet shown.
double MassimoXSchema(const TParametriDocumento& p, int larghezzaFoglio);
double MassimoYSchema(const TParametriDocumento& p, int altezzaFoglio, bool usaAltezza);
double MinimoXSchema(const TParametriDocumento& p, int larghezzaFoglio);
double MinimoYSchema(const TParametriDocumento& p, int altezzaFoglio);
// "Spazio a sx" that centres the extent on a sheet of that width, within 0 .. width.
int SpazioCentrato(const RecEstensioneSchema& estensione, int larghezzaFoglio);

// The rows and names a ready-made set of additional-data names writes, in order.
struct NomeDatoPredefinito {
  int riga;
  QString nome;
};
enum class TitoliDatiAggiuntivi { Agenti, Datev, Filconad, EdiInvoic, EdiDesadv, EdiOrders };
std::vector<NomeDatoPredefinito> NomiDatiAggiuntiviPredefiniti(TitoliDatiAggiuntivi tipo);

// The editor's globals back to their start values (AzzeraStatoStampa calls it).
void AzzeraStatoEditorModulo();

}  // namespace qo
