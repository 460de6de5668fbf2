#pragma once

// The rows editor prepared for each document (type, side, the person's rights, settings), its
// caption and changed state, the enabling of its commands by whether the document may change
// and whether it has rows, its geometry, the layouts of its panels and the entry options of
// its "Parametri" page.

#include <QString>

namespace qo {

// The editing loop shows the editor for a document (the editor is being filled while it is off).
extern bool DettaglioApertoOk;
// Read by the preparation of each document.
extern bool AccessoCostiDettaglio;   // the person may see and change purchase costs
extern bool CampoGiacenzaDettaglio;  // the articles registry keeps field 22 (stock)
extern int ColoreRigheDocumento;     // the alternate-row colour of the document's side
// Geometry: 0 not restored, 1 restored, 2 restored and zoomed.
extern int StatoGeometriaDettaglio;
// The pages the person may choose to show first, by their setting (2 "Info", 3 "Vari",
// 4 "Prima Nota", 6 "Riepilogo", 7 "Touch-screen", 8 "Tastiera", 9 "Note"; any other
// "Totali").
extern int PaginaInizialeDettaglio;
// The state above back to its start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoPreparazioneDettaglio();

void PreparaDettaglioDocumento();
// Captions and hints built from the registries' element names.
void ImpostaDidascalieArchivi();
// The commands that change the document, by DocModificabileOk.
void AbilitaComandiDettaglio();
// What AbilitaComandiDettaglio gives the window: computed from whether the document may change
// and the settings (reserved commands, changes of transferred documents, deposits, signature,
// significant goods), then applied to the controls by the window.
struct StatoComandiDettaglio {
  bool modifica = false;       // the grid and the commands and controls that change rows
  bool salvaContinua = false;  // "Salva e continua" shown
  bool salva = false;          // "Salva" and "Salva ed Esci" enabled
  bool sblocca = false;        // the unlock entry shown
  bool cauzioni = false;       // the deposits entry shown (enabled with modifica)
  QString didascaliaCauzioni;  // its caption
  bool firma = false;          // the signature entry shown
  bool quotaBeni = false;      // the significant-goods entry shown (enabled with modifica)
  bool operator==(const StatoComandiDettaglio&) const = default;
};
// campoCauzioni: the articles registry keeps field 86 (the deposit of an article).
StatoComandiDettaglio CalcolaComandiDettaglio(bool modificabile, bool campoCauzioni);
// The rows in use (the last row with a code or a description) and the commands that need
// rows; returns the count.
int ContaRigheDettaglio();
// "Dati " + the document's title, its protection, its e-invoice file and " [modific.]".
QString TitoloDettaglio();
void AggiornaTitoloDettaglio();
void RipristinaPosizioneDettaglio();
void SalvaPosizioneDettaglio();
// Information text n of the window into the "Parametri" page.
void CaricaInfoDettaglio(int n);
void DisponiPannelloTotali();
void DisponiTastiera();
void MostraGruppoAnalisi();
// Entry options.
void MostraOpzioniRicerca();
// Amount-change mode: 0 nothing, 1 the discount as a chain, 2 the price, 3 the discount.
void ImpostaModoImporto(int modo);
int ModoImporto();
void SalvaOpzioniDettaglio();
void ImpostaRiportaCodice();
void MostraMenuFunzioni();
void AbilitaProduzione();
// The column commands captioned with the heading of the current column.
void DidascalieColonnaAttiva();
// Translation of the window: never active, so nothing changes.
void TraduciDettaglio();
void NessunaAzione();

}  // namespace qo
