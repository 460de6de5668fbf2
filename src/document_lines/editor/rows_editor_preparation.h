#pragma once

// The rows editor prepared for each document (type, side, the person's rights, settings), its
// caption and changed state, the enabling of its commands by whether the document may change
// and whether it has rows, its geometry, the layouts of its panels and the entry options of
// its "Parametri" page.

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace qo {

struct Rec_TestFatt2v;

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

// What a rule tells the editor's menu entries (and the tool buttons of the same name): shown or
// hidden, enabled or not, their captions and hints, each by the entry's object name. The window
// applies it (TFormMfat3::ApplicaVociDettaglio); the rules below compute it on values.
struct VociComandiDettaglio {
  std::vector<std::pair<const char*, bool>> visibili;
  std::vector<std::pair<const char*, bool>> abilitate;
  std::vector<std::pair<const char*, QString>> didascalie;
  std::vector<std::pair<const char*, QString>> suggerimenti;
  void Mostra(const char* nome, bool visibile) { visibili.emplace_back(nome, visibile); }
  void Abilita(std::initializer_list<const char*> nomi, bool abilitato) {
    for (const char* nome : nomi) abilitate.emplace_back(nome, abilitato);
  }
  void Didascalia(const char* nome, const QString& testo) { didascalie.emplace_back(nome, testo); }
  void Suggerimento(const char* nome, const QString& testo) {
    suggerimenti.emplace_back(nome, testo);
  }
};

// What the editor shows for a document of a type: the entries by type, side, rights and
// settings, the side's texts, the controls shown, the page shown first.
struct PreparazioneDettaglio {
  VociComandiDettaglio voci;
  bool giacenza = false;         // "Qtà in Mag."
  bool duplica = false;          // the "save as new" button
  bool cartella = false;         // the document's folder button
  bool sottoscorta = false;      // the under-stock box
  bool foto = false;             // the photo box
  bool soloQtaPositiva = false;  // the positive-quantity box
  bool contabilizza = false;     // the posting button
  QString testoPrezzo;           // "Prezzo di vendita" / "Costo d'acquisto"
  QString testoPrezzoScontato;   // ... + " scontato"
  QString testoRestano;          // "Restano" / "Totale"
  QString testoSceltaPrezzo;     // "il " + price or cost, of the amount-change choice
  int paginaIniziale = 0;        // the code of the page shown first (PaginaInizialeDettaglio)
};
// vendita: the document's side; t: its header.
PreparazioneDettaglio CalcolaPreparazioneDettaglio(int tipo, bool vendita, const Rec_TestFatt2v& t);

// The entry options of the "Parametri" page: those the last-used values keep (the first
// seven), those the session keeps, and the page shown first (its box's index + 1).
struct OpzioniDettaglio {
  bool ricercaCodice = false;
  bool ricercaDescrizione = false;
  bool aggiornaQta = false;
  bool nascondi = false;
  bool foto = false;
  bool soloQtaPositiva = false;
  bool sottoscorta = false;
  bool nuovoProdotto = false;
  bool riporta = false;
  bool riportaArticolo = false;
  bool riportaBarre = false;
  bool riportaFornitore = false;
  bool maiuscolo = false;
  bool colori = false;
  bool totaleStampa = true;
  int modoImporto = 0;
  int pagina = 0;
  bool operator==(const OpzioniDettaglio&) const = default;
};
// The options remembered (the last-used values and the session's).
OpzioniDettaglio OpzioniRicordateDettaglio();
// The options kept: the last-used values, the session's, the page shown first.
void RicordaOpzioniDettaglio(const OpzioniDettaglio& o);
// "Riporta" with none of its three kinds chosen carries the article and the supplier code.
OpzioniDettaglio CorreggiRiportaCodice(OpzioniDettaglio o);
// The amount-change mode of the boxes, and the boxes of a mode.
int CalcolaModoImporto(bool importo, bool prezzo, bool scontoPiu);
struct CaselleModoImporto {
  bool importo = false;
  bool scontoPiu = false;
  bool sconto = false;
  bool prezzo = false;
};
CaselleModoImporto CaselleDelModoImporto(int modo);

// The entries captioned with the registries' element names (articles p/s, the party c).
struct DidascalieArchiviDettaglio {
  VociComandiDettaglio voci;
  QString articoli;           // the "Articoli" menu
  QString parte;              // the party's tool button
  QString suggerimentoParte;  // its hint
  QString suggerimentoScadenze;
  QString nuovoProdotto;       // the "insert a new article" box
  QString visualizzaArticolo;  // the "show article" button
  bool anagrafiche = false;    // the party's registry may be opened
};
DidascalieArchiviDettaglio CalcolaDidascalieArchivi(const QString& plurale,
                                                    const QString& singolare, const QString& parte,
                                                    bool vendita, bool anagrafiche);
// The entries that need rows (righe) and a document that may change.
VociComandiDettaglio VociRigheDettaglio(bool righe, bool modificabile);
// The article-registry functions by side and settings.
VociComandiDettaglio VociMenuFunzioni(bool vendita);
// The column commands captioned with a column's heading.
VociComandiDettaglio VociColonnaAttiva(const QString& titolo);
// The analysis group is hidden beside a photo on a window up to 890 wide, and where the
// document keeps no analysis (senzaAnalisi: a purchase document when the suppliers' registry
// keeps no field 38).
bool GruppoAnalisiNascosto(bool foto, int larghezza, bool senzaAnalisi);
// The editor's caption: "Dati " + name and number, protection, e-invoice file, changed mark.
QString TitoloDettaglioDi(const QString& documento, bool modificabile, bool fileXmlMostrato,
                          const QString& fileXml, bool modificato);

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
