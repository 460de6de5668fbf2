#pragma once

// The settings of the retail sale window and of the goods windows (inventory load, unloading of
// goods, moves between warehouses, purchase load). Each editor kind keeps them in a text file of
// its own, one value per line (151 lines); opening a window of a kind loads that kind's file into
// the one process-wide group below, so the kind loaded last is the one in use.
//
// Editor kinds: 1 retail sale, 2 inventory load, 3 unloading of goods, 4 move between
// warehouses, any other value the purchase load (5). Odd kinds (1, 3, 5) and even kinds (2, 4)
// differ in a few defaults and in the number of grid columns.

#include "foundation/settings/settings_table.h"
#include "foundation/text/check_character.h"

#include <QString>

#include <array>

namespace qo {

// Stored names, one per kind.
inline const QString FileParametriVendita = QStringLiteral("DtSysDet.dat");
inline const QString FileParametriCaricoInventario = QStringLiteral("DtSysCarInv.dat");
inline const QString FileParametriScaricoMerce = QStringLiteral("DtSysScMerc.dat");
inline const QString FileParametriSpostaMerce = QStringLiteral("DtSysSpostM.dat");
inline const QString FileParametriCaricoProdotti = QStringLiteral("DtSysCar.dat");

constexpr int TipoEditorVendita = 1;
constexpr int TipoEditorCaricoInventario = 2;
constexpr int TipoEditorScaricoMerce = 3;
constexpr int TipoEditorSpostaMerce = 4;
constexpr int TipoEditorCaricoProdotti = 5;

// Lines of every settings file of the kinds.
constexpr int RigheParametriEditor = 151;
// Counter users of a kind (1..30) and additional columns (1..12); the payment kinds (0..5) are
// NumeroTipiPagamento of check_character.h.
constexpr int NumeroUtentiEditor = 30;
constexpr int NumeroColonneAgg = 12;

// The settings of the kind loaded last. Arrays of users and additional columns are indexed from
// 1 as the person numbers them (element 0 unused); payment kinds from 0.
struct RecParametriEditor {
  double QtaIniziale = 1;   // "Inizializzare Quantità con il valore"
  int ModoSconto = 1;       // 0 nessuno, 1 fisso, 2 degli articoli, 3 a fasce, 4 per quantità
  int DigitaFinoA = 5;      // " Digitare dati fino a ": 0 none, else the n-th column in order
  double ScontoFisso1 = 0;  // the fixed discount chain (a percentage, then two integers)
  int ScontoFisso2 = 0;
  int ScontoFisso3 = 0;
  int ListinoIniziale = 1;  // "Utilizzare Listino N. ": 7 means the last cost
  int LunghezzaMinimaStampa = 10;
  int CopieStampa = 1;
  int SpazioInizialeStampa = 0;
  bool AvvisoGiacenzaNegativaOk = false;
  bool DigitaDescrizioneOk = false;
  bool OrdineColonnePersOk = false;  // "Personalizzate"
  QString OrdineColonne;             // one letter per grid column in display order ("A" column 1)
  bool GestionePiuUtentiOk = false;  // "Gestire più Utenti ..."
  std::array<QString, NumeroUtentiEditor + 1> NomiUtenti;
  std::array<bool, NumeroUtentiEditor + 1> UtentiAttivi{};
  int CategoriaUtente = 0;  // " Collegare il numero utente con la categoria ...": 0 none, 1-3
  // Cash-journal movement code and account of each payment kind.
  std::array<QString, NumeroTipiPagamento> CodMovTipoPagamento;
  std::array<int, NumeroTipiPagamento> ContoTipoPagamento{};
  bool ContiTipiPagamentoOk = true;  // "Differenziare il tipo di Pagamento per la Prima Nota"
  bool StoricoVenditeOk = false;
  QString CartellaStorico;  // the history folder; the exchange folder when empty in the file
  int TipoPagamentoPredefinito = 0;
  bool ChiudiCassaDopoStampaOk = false;
  int LarghezzaDescrAnteprima = 0;
  int LarghezzaQtaAnteprima = 0;
  int LarghezzaPrezzoAnteprima = 0;
  QString IntestazioneAnteprima;  // the header lines of the receipt preview as "|" fields
  QString FontAnteprima;          // "Courier" when empty in the file
  int StileFontAnteprima = 0;
  int DimFontAnteprima = 0;
  int ColoreFontAnteprima = 0;
  bool StampaDirettaAnteprimaOk = false;
  bool PagamentoPredefinitoAnteprimaOk = false;
  int ContoBancoCassa = 0;  // the account of the cash-drawer summary
  QString CodMovIncasso;
  QString CodMovPrelievo;
  QString SommaSuIncasso;  // one "S"/"N" per payment kind; "SNNNNN" when empty in the file
  QString SommaSuParziale;
  bool CalcolaColonneAggOk = false;
  std::array<QString, NumeroColonneAgg + 1> EtichettaColAgg;
  std::array<int, NumeroColonneAgg + 1> ArrotondColAgg{};
  std::array<QString, NumeroColonneAgg + 1> InizColAgg;
  bool LotteriaScontriniOk = false;
  bool EliminaRigheQtaZeroOk = false;
  bool EliminaRigheSenzaCodiceOk = false;
  bool EliminaRigheVuoteOk = false;
  QString MessaggioScCortesia;
};

// The settings in use, of the kind TipoParametriEditor (0 before any load).
extern RecParametriEditor ParametriEditor;
extern int TipoParametriEditor;
// "Associare agli Utenti registrati con password": the counter user is the logged-in user.
// One of the settings of the kind loaded last (line 88); off while none is loaded.
extern bool UtentiConPasswordOk;

// The kind as the files know it: 1 to 4, any other value 5.
int TipoEditorNormalizzato(int tipo);
bool TipoEditorDispari(int tipo);
// The settings file name of the kind, its window caption and the caption of "Gestire più
// Utenti ..." for the kind.
QString NomeFileParametriEditor(int tipo);
QString CaptionParametriEditor(int tipo);
QString CaptionGestioneUtenti(int tipo);
// Where the kind's file is looked for first (and written): the system-data folder with the
// system setting "Parametri locali per Vendita al Dettaglio, Carico Prodotti, ...", else the
// archives folder; the other one is where reading falls back.
QString PercorsoParametriEditor(int tipo);
QString PercorsoAlternativoParametriEditor(int tipo);

// The 151 lines of the kind's file over a group of settings (its lines and their defaults).
TracciatoParametri TracciatoParametriEditor(int tipo, RecParametriEditor& p,
                                            bool& utentiConPassword);

// The defaults of the kind into the settings in use.
void ImpostaDefaultParametri(int tipo);
// The defaults of the kind into a group of settings (the settings window's "Ripristina").
void ImpostaDefaultParametri(int tipo, RecParametriEditor& p, bool& utentiConPassword);
// Defaults, then the kind's file (first place, else the other), then the rules applied after
// reading. A number that cannot be read counts as 0 and is reported once, naming the file; a
// file in neither place leaves the defaults. TipoParametriEditor becomes the kind.
void CaricaParametriEditor(int tipo);
// Rewrites the kind's file whole from the settings in use, in the first place. A file that
// cannot be written (a read-only folder, a full disk) is reported naming it and leaves the old
// file as it was; returns whether it was saved.
bool SalvaParametriEditor(int tipo);
// The rules applied after reading, on a group of settings: the default payment accounts (or the
// payment switch off), the exchange folder for an empty history folder, "Courier" and "SNNNNN".
void ApplicaRegoleDopoLettura(int tipo, RecParametriEditor& p);

// Column letters: the default order ("A" to "Z" and the six characters after "Z"), the number of
// grid columns the kind orders (25 odd, 24 even), and the order in use: the custom order when it
// has at least that many letters, else the default order.
QString OrdineColonneEditorDefault();
int NumeroColonneOrdinabili(int tipo);
QString OrdineColonneInUso(int tipo, const QString& ordine);

// The grid column of each of the N orderable logical columns of a goods or sale window (index k
// = 1..N; index 0 unused): logical column k has the letter with code 64 + k ("A" the first); it
// takes the 1-based place of that letter in the order text when the personalised order is on,
// the letter is there and its place is at most N; otherwise its default column k. Two logical
// columns may so share a grid column (a letter repeated in the text): the later-written cell
// wins, as the windows draw them.
template <int N>
std::array<int, N + 1> OrdineColonneLogiche(bool personalizzate, const QString& ordine) {
  std::array<int, N + 1> colonne{};
  for (int k = 1; k <= N; ++k) {
    colonne[std::size_t(k)] = k;
    if (!personalizzate) continue;
    const int posizione = int(ordine.indexOf(QChar(64 + k))) + 1;
    if (posizione >= 1 && posizione <= N) colonne[std::size_t(k)] = posizione;
  }
  return colonne;
}

// The settings and the user choice back to their start values (AzzeraStatoVenditaDettaglio
// calls it).
void AzzeraStatoParametriEditor();

}  // namespace qo
