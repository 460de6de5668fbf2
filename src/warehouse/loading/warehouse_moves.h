#pragma once

// Moves between warehouses. When the articles registry keeps more than one warehouse, each
// article carries one quantity field per warehouse right after "Quantità Attuale" (field 22).
// A caller hands a list of rows, each with its warehouse number in CodProd3, and:
// - in the unload and load modes the person chooses, row by row, the warehouse to unload from
//   or to load on, and the choice comes back as the "|" list MagazziniRighe, one item per row;
// - in the move mode the goods of the rows go from their origin warehouse to a destination:
//   a load on the destinations (movement kind 12) and an unload from the origins (kind 13) go
//   through the stock update into the warehouse journal, as one act.
//
// The routines below are the window's rules: they work on the rows and on the grid's model
// of texts (column and row as the window shows them), never on a widget.

#include <QString>
#include <QStringList>

namespace qo {

class RigheDocumento;
namespace platform {
class ModelloGriglia;
}

// One "|"-terminated warehouse number per row of the rows last listed, in list order.
extern QString MagazziniRighe;

// MagazziniRighe rebuilt from the CodProd3 of each of the rows.
void ListaMagazziniRighe(const RigheDocumento& righe);

// Opens the window "Movimentazione dei Magazzini" on the rows (the caller's rows are read,
// never changed; a move works on a copy of them). tipo 0 choose the warehouses to unload from,
// 2 to load on (the choice in MagazziniRighe after a true result, one field per row); 1 move
// the goods, 3 only load the destinations, 4 only unload the origins. numero and the date name
// a move's journal rows ("CM-" and "SM-" + numero); descrizione becomes their party name
// ("Spostamento merce fra magazzini" when empty). Without mostraOk the window only shows the
// rows and their warehouses. True when the person confirmed (and, for a move, the move was
// recorded whole).
bool MovimentaMagazzini(const RigheDocumento& righe, int tipo, int numero, int giorno,
                        bool mostraOk, const QString& descrizione, int anno, int mese);

// --- Warehouses of the articles registry.

// NumMagazzini of the articles archive's options (0 without the registry).
int NumeroMagazzini();
// The active position of field 22 plus 1: the field of warehouse 1 (1 when field 22 is not
// in use).
int CalcolaPrimoCampoMagazzino();
// Whether the number lies outside 1..NumeroMagazzini().
bool MagazzinoNonValido(int magazzino);
// The warehouse's text in a column: its number, "-" and its field's name with "Magazzino"
// shortened to "Mag.", the whole cut to 72 div the number of warehouses; empty for an
// invalid number.
QString NomeMagazzinoColonna(int magazzino);
// The warehouse number written in a cell ("2-Mag. Centro" or "2"): the first word with the
// "-" taken as blanks; 0 for a blank or bad text.
int NumeroMagazzinoCella(const QString& cella);
// With two warehouses, the destination proposed for an origin: 2 for 1, else 1.
int ProponiMagazzinoDestinazione(int origine);

// --- The working state of one opening of the window.

struct StatoMovimentazione {
  int ModoMovimentazione = 0;  // 0 unload, 1 move, 2 load
  int NumMagazzini = 0;
  int PrimoCampoMagazzino = 0;
  int UltimaColonnaMagazzino = 4;  // 4 + NumMagazzini
  int ColonnaOrigine = 5;          // the origin (or target) warehouse of each row
  int ColonnaDestinazione = 6;     // the destination, in mode 1 only
  bool ScaricoRichiesto = false;   // "lo Scarico" starts checked
  bool CaricoRichiesto = false;    // "il Carico" starts checked

  int Colonne() const { return NumMagazzini + (ModoMovimentazione == 1 ? 7 : 6); }
  bool ColonnaMagazzino(int colonna) const {
    return colonna >= 5 && colonna <= UltimaColonnaMagazzino;
  }
};

// The state of a kind (0..4) on the articles registry as it stands.
StatoMovimentazione PreparaStatoMovimentazione(int tipo);

// The two refusals of the opening, each shown as an error: no warehouse fields after
// "Quantità Attuale", or no rows. True when the window may open.
bool ControllaAperturaMagazzini(const StatoMovimentazione& stato, const RigheDocumento& righe);

// The captions of a mode.
struct TestiMovimentazione {
  QString titolo;     // Label1
  int coloreTitolo;   // 0xBBGGRR
  QString ok;         // BitBtn1
  QString messaggio;  // Label2
  QString avviso;     // Label3
};
TestiMovimentazione TestiModoMovimentazione(int modo);
// The hint of "Modifica tutti" for the radio group on "Caricare" or on "Scaricare".
QString SuggerimentoModificaTutti(bool caricare);
// The column "Modifica tutti" and a double click write into: the destination in mode 1 with
// the radio group on "Caricare", otherwise the origin.
int ColonnaSelezionata(const StatoMovimentazione& stato, bool caricare);

// --- The grid: one title row, one row per row of the list.

// The grid's size, its titles and every cell below the titles emptied.
void ImpostaGrigliaMagazzini(platform::ModelloGriglia& griglia, const StatoMovimentazione& stato,
                             int righe);
// The rows' cells: the article's warehouse quantities (column 0 as read, each ended by "|",
// and one per warehouse column), number, code, description, quantity and the origin (or
// target) warehouse taken in order from the "|" list magazzini.
void RiempiGrigliaMagazzini(platform::ModelloGriglia& griglia, const StatoMovimentazione& stato,
                            const RigheDocumento& righe, const QString& magazzini);
// With exactly two warehouses in mode 1, each row with an origin gets the other one as its
// destination.
void ProponiDestinazioniMagazzini(platform::ModelloGriglia& griglia,
                                  const StatoMovimentazione& stato);
// Checks row r (from 1): the warehouse cells taken back from column 0, the origin and
// destination cells rewritten as warehouse texts, and the row marked ("*" before its number)
// when its origin is not a warehouse, when (modes 0 and 1) its quantity exceeds the origin's,
// or when (mode 1) its destination is not a warehouse or is the origin. A quantity that is
// not a number sets errore. True when the row is marked.
bool ControllaRigaMagazzini(platform::ModelloGriglia& griglia, const StatoMovimentazione& stato,
                            int riga, bool& errore);
// Every row checked; true when at least one is marked.
bool ControllaTutteRigheMagazzini(platform::ModelloGriglia& griglia,
                                  const StatoMovimentazione& stato, bool& errore);
bool RigaMagazziniSegnata(const platform::ModelloGriglia& griglia, int riga);
// One "|" field per grid row: the warehouse number of the column ("0" for a blank cell).
QString ListaMagazziniColonna(const platform::ModelloGriglia& griglia, int colonna);

// --- The move.

// CodProd3 of each row, in order, the next integer of the "|" list (0 when the list ends).
void AssegnaMagazziniRighe(RigheDocumento& righe, const QString& lista);
// The rows made ready for the stock update: valued at their last cost (VAT added when sale
// prices include it), no discounts, CodProd0..2 cleared; a row whose origin and destination
// (in the "|" lists, one per row) are not two different warehouses is emptied (no code,
// description or quantity), so the update passes over it.
void PreparaRigheSpostamento(RigheDocumento& righe, const QString& origini,
                             const QString& destinazioni);
// The journal's document number of a move: the prefix and the number, with this workstation's
// number and "/" in front when the installation has more than one workstation ("2/CM-15").
QString NumeroSpostamento(const QString& prefisso, int numero);
// Moves the rows (a copy is worked on) from the origins to the destinations of the lists: the
// load on the destinations (kind 12, "CM-"), then the unload from the origins (kind 13, "SM-"),
// each when requested, as one act: when either fails nothing stays written and the person is
// told; then false. True, with "Spostamento merce effettuata", when the move was recorded.
bool EseguiSpostamento(const RigheDocumento& righe, const QString& origini,
                       const QString& destinazioni, bool carico, bool scarico, int numero,
                       int giorno, int mese, const QString& descrizione, int anno);

// Back to the start values (AzzeraStatoMagazzino calls it).
void AzzeraStatoMovimentiMagazzini();

}  // namespace qo
