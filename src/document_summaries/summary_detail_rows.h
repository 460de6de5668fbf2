#pragma once

// The detail-row summary: the rows of the documents a summary run listed, one grid line per
// row (or per group of equal articles), with prices, amounts, costs, margins and totals; the
// "Margine e Ricarico" summary keeps one line per document. The grid is built and read here
// as plain functions on the grid; the window TFormRiepDett (summary_detail_rows_window.h)
// shows it.

#include "document_summaries/summary_options.h"

#include <QString>
#include <QStringList>

namespace qo {

struct ElemElencoDoc;
struct Rec_DettFatt2v;
class RigheDocumento;

namespace platform {
class Griglia;
}

// Shows the rows of the listed documents of the type in the window "Riepilogo
// Dettaglio Documenti", filtered and grouped by the options of the last confirmed summary
// dialog (OpzioniRiep). The caller keeps and frees the list; the entries this summary sets
// aside get NessunLimiteRiepilogo as both record positions.
void ApriRiepilogoDettaglio(int tipo, ElemElencoDoc* lista, const QString& testoRicerca,
                            const QString& bollettari, int annoDa, int annoA, int campiRicerca,
                            int noteCredito, int fattureElettroniche, int faseTipo, int faseNumero,
                            int fasiConcluse);

// The columns of the grid.
namespace ColDett {
enum : int {
  Progr = 0,
  Numero = 1,
  Doc = 2,
  Data = 3,
  Codice = 4,
  Descrizione = 5,
  Quantita = 6,
  Nome = 7,
  Prezzo = 8,
  Importo = 9,
  Unita = 10,
  CostoUn = 11,
  MargineUn = 12,
  CostoTot = 13,
  MargineTot = 14,
  Ricarico = 15,
  DestNome = 16,
  DestIndirizzo = 17,
  DestCitta = 18,
  Colli = 19,
  Iva = 20,
  Sconti = 21,
  Aggiuntiva1 = 22,  // 22..33: the additional row columns 1..12
  Categoria0 = 34,   // 34..37: the categories CodProd0..CodProd3
  PesoUn = 38,
  PesoTot = 39,
  Prezzo1 = 40,  // 40..44: the article's prices 1..5
};
}  // namespace ColDett
inline constexpr int ColonneDettaglioRidotte = 16;
inline constexpr int ColonneDettaglioCosti = 45;
// The grid has at least this many lines and grows by 30 whenever a line falls outside.
inline constexpr int RigheMinimeDettaglio = 101;
// The first text of a per-document subtotal line, in the description column.
inline constexpr const char* InizioSubtotaleDettaglio = "Sommano (doc ";
// The text of a totals label the totals never set.
inline constexpr const char* EtichettaTotaleVuota = " - ";

// What the summary shows: the selection of the run, the options read, the wide layout.
struct DatiRiepDett {
  QString TestoRicerca;
  QString Bollettari;  // series letters "A".."L"
  int AnnoDa = 0;
  int AnnoA = 0;
  int CampiRicerca = 0;
  int NoteCredito = 0;
  int FattureElettroniche = 0;
  int FaseTipo = 0;
  int FaseNumero = 0;
  int FasiConcluse = 0;
  OpzioniRiepilogo Opzioni;
  // A sales type whose user may change purchase costs: the costs, margins and the other
  // columns from 11 on are shown.
  bool CostiVisibili = false;
  int Tipo = 1;         // the type of the documents (invoices unless told)
  bool Vendita = true;  // the type is a sales type

  bool Raggruppa() const { return Opzioni.RaggruppaArticoliOk; }
  bool Margine() const { return Opzioni.RiepMargineOk && CostiVisibili; }
  int Colonne() const { return CostiVisibili ? ColonneDettaglioCosti : ColonneDettaglioRidotte; }
};

// DocDiVendita and AccessoCostiAcquisto.
bool CostiVisibiliDettaglio(int tipo);
// The headers of the columns (as many as DatiRiepDett::Colonne), before the "Margine e
// Ricarico" merge empties some.
QStringList IntestazioniDettaglio(const DatiRiepDett& d);
// The columns checked at first in the print list: 2..7, or 4..6 while grouping ("S"/"N").
QString SpunteInizialiDettaglio(const DatiRiepDett& d);

// A text of a row against an upper-case search text: with inizia the row's first characters
// (as many as the search text has), with contiene anywhere, else the whole text; the row's
// text is upper-cased first.
bool TestoCorrispondeDettaglio(const QString& testo, const QString& cercato, bool inizia,
                               bool contiene);
// Whether a row passes the code, description, additional-column and amount filters.
bool RigaPassaFiltriDettaglio(const Rec_DettFatt2v& riga, const OpzioniRiepilogo& o);

// Builds the grid from the listed documents (both header passes, the rows, the filters, the
// grouping, the "Margine e Ricarico" merge). The current document's context, header and rows
// are the caller's again afterwards. Returns the warnings for books that could not be read.
QStringList CaricaRiepilogoDettaglio(platform::Griglia& griglia, ElemElencoDoc* lista,
                                     const DatiRiepDett& d);

// The last line holding data (column 0 numbers every line and is not looked at).
int UltimaRigaDettaglio(const platform::Griglia& griglia);
bool RigaSubtotaleDettaglio(const platform::Griglia& griglia, int riga);

// The texts of the totals labels; the weight column 39 is written on the way. A label that
// is not set keeps EtichettaTotaleVuota; the cost labels are shown only with CostiMostrati.
struct TotaliRiepDett {
  QString TotQta = QString::fromLatin1(EtichettaTotaleVuota);
  QString TotImp = QString::fromLatin1(EtichettaTotaleVuota);
  QString PrzMed = QString::fromLatin1(EtichettaTotaleVuota);
  QString Peso = QString::fromLatin1(EtichettaTotaleVuota);
  QString Info = QString::fromLatin1(EtichettaTotaleVuota);
  QString CstTot = QString::fromLatin1(EtichettaTotaleVuota);
  QString MrgTot = QString::fromLatin1(EtichettaTotaleVuota);
  QString RicMed = QString::fromLatin1(EtichettaTotaleVuota);
  bool CostiMostrati = false;
};
TotaliRiepDett CalcolaTotaliDettaglio(platform::Griglia& griglia, const DatiRiepDett& d);

// "Nascondi riga": the lines below riga (> 0) move up one place, the last used line is
// emptied (column 0 keeps the line numbers).
void NascondiRigaDettaglio(platform::Griglia& griglia, int riga);

// The rows of an article list from the lines with a code: code, description, quantity,
// price (column 8, "*" read as a blank) and amount, with the article's VAT, last cost,
// categories, unit and additional columns when the code is an article. errore is set by an
// unreadable number.
RigheDocumento RigheArticoliDettaglio(const platform::Griglia& griglia, bool& errore);

}  // namespace qo
