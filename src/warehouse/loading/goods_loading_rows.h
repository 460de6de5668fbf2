#pragma once

// The arithmetic of the goods loading window: the amount of a row, the formulas of the
// additional columns with their placeholders, the back-calculation of discount or cost from a
// typed amount, the totals, the cost-increase warning, the refresh of the pages "Totali" and
// "Info" for the current row, and the commands that change numbers over the rows (VAT on the
// cost, inverted quantities, the stock on hand added, lire and euro, a list price as cost, a
// wanted total).
//
// The engines work on the rows as the grid shows them, as texts by logical column
// (RigheCarico), so that they are tested without the window; the routines on a FinestraCarico
// read the grid's used rows, call the engine and write back the cells it changed.

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace qo {

class FinestraCarico;

// Logical columns of a loading row (the grid column of each comes from the column order).
namespace colcarico {
constexpr int Codice = 1;
constexpr int Descrizione = 2;
constexpr int Quantita = 3;
constexpr int Sconto = 4;  // "%Sc": a discount chain such as "10+5"
constexpr int Costo = 5;
constexpr int Importo = 6;
constexpr int Iva = 7;
constexpr int Um = 8;
constexpr int PrimaCategoria = 9;    // categories of kinds 6, 3, 4, 5: columns 9-12
constexpr int PrimaAggiuntiva = 13;  // additional columns 1-12: columns 13-24
constexpr int Copia = 25;
constexpr int Marcatore = 26;
constexpr int Numero = 26;  // the highest logical column
}  // namespace colcarico

// One row as the grid shows it: the texts of logical columns 1..26 (element 0 unused).
struct RigaCarico {
  std::array<QString, colcarico::Numero + 1> Cella;
  QString& operator[](int k) { return Cella[static_cast<std::size_t>(k)]; }
  const QString& operator[](int k) const { return Cella[static_cast<std::size_t>(k)]; }
  // A used row has a code or a description.
  bool Usata() const;
};
// The grid's rows 1..n at the indexes 0..n-1 (riga(r) below takes the grid's number).
using RigheCarico = std::vector<RigaCarico>;

// What the computations read besides the rows: the settings of the goods window of kind 2
// and the window's recalculation mode (ParametriCalcoloCaricoInUso: from the settings in use).
struct ParametriCalcoloCarico {
  // "Calcola il valore delle colonne aggiuntive (formula in inizializza con ...)", the twelve
  // additional columns' initial value or formula and number format code ([1..12]).
  bool CalcolaColonneAgg = false;
  std::array<QString, 13> InizColAgg;
  std::array<int, 13> FormatoColAgg{};
  // Purchase costs include VAT (CostiIvaCompresaOk).
  bool CostiIvaCompresa = false;
  // "Quando si modifica l'importo ricalcolare ... ": 0 off, 1 discount as a chain, 2 cost,
  // 3 discount as one number.
  int ModoRicalcoloImporto = 0;
};
ParametriCalcoloCarico ParametriCalcoloCaricoInUso(int modoRicalcoloImporto);

// The four totals of the window.
struct TotaliCarico {
  double Imponibile = 0.0;
  double Imposta = 0.0;
  double Esente = 0.0;
  double Sconto = 0.0;
  double Totale() const { return Imponibile + Imposta + Esente; }
};

// --- Engines on the rows (r is the grid's row number, 1-based; errore is raised by a number
// that cannot be read, never cleared).

// The additional-column formulas (when on), then the amount = discount factor x cost x
// quantity; large values are warned about.
void RicalcolaRigaCarico(RigheCarico& righe, int r, const ParametriCalcoloCarico& p, bool& errore);
// The new text of an additional cell: the formula (the initial value, or the cell itself
// when that is blank) evaluated when it holds a placeholder, else the cell unchanged.
QString ValutaColonnaAggiuntiva(const QString& cella, const QString& iniziale, int codice,
                                const RigheCarico& righe, int r, bool& errore);
// The formula with the row's values in place of its placeholders, as text in format codice.
QString ValutaFormulaRiga(const QString& formula, int codice, const RigheCarico& righe, int r,
                          bool& errore);
// Every occurrence of the placeholder replaced by the value without dots and blanks ("0" for a
// blank value).
QString SostituisciSegnaposto(const QString& formula, const QString& segnaposto,
                              const QString& valore);
// Discount or cost from the typed amount of row r, by the recalculation mode; then the row.
void ImportoModificatoRiga(RigheCarico& righe, int r, const ParametriCalcoloCarico& p,
                           bool& errore);
// Every used row recomputed, and the four totals.
TotaliCarico CalcolaTotaliRighe(RigheCarico& righe, const ParametriCalcoloCarico& p, bool& errore);
// VAT added to or taken from the cost of row r; the row recomputed.
void AggiungiTogliIvaRigaCarico(RigheCarico& righe, int r, bool togli,
                                const ParametriCalcoloCarico& p, bool& errore);
// Every used row with a quantity gets the opposite one; the count of rows changed.
int InvertiQuantitaRighe(RigheCarico& righe, const ParametriCalcoloCarico& p, bool& errore);
// Every used row whose code is an article gets quantity = stock x segno + quantity; the
// stock of a code comes from giacenza (false when the code is no article). The count changed.
int SommaQuantitaAttualeRighe(RigheCarico& righe, int segno,
                              const std::function<bool(const QString&, double&)>& giacenza,
                              const ParametriCalcoloCarico& p, bool& errore);
// The costs converted to euro (aEuro) or to lire; every row recomputed.
void ConvertiEuroLireRighe(RigheCarico& righe, bool aEuro, const ParametriCalcoloCarico& p,
                           bool& errore);

// The total wanted (the choices of the total window).
struct SceltaTotaleCarico {
  double Totale = 0.0;
  bool SoloRigaAttuale = false;
  bool ModificaPrezzo = true;   // "il prezzo"; else "lo sconto"
  bool ScontoComposto = false;  // "10+5..."
};
// A row may take part in a wanted total: its quantity is not blank and its %Sc is blank or
// below 100.
bool RigaAssegnabile(const RigheCarico& righe, int r, bool& errore);
// The wanted total spread over the rows (or put on the current row); casuale(n) gives a
// number 1..n for the last random passes. The totals after it.
TotaliCarico AssegnaTotaleRighe(RigheCarico& righe, int rigaAttuale,
                                const SceltaTotaleCarico& scelta, ParametriCalcoloCarico p,
                                const std::function<int(int)>& casuale, bool& errore);

// --- The cost-increase warning: n the discounted cost of the row, u the article's last cost
// (field 28), f its unit factor (field 69, 0 when not in use). True when n (divided by f when
// f is not 0) over u exceeds soglia; perc is then the increase in percent.
bool AumentoCostoEccessivo(double n, double u, double f, double soglia, double& perc);
// The warning's text.
QString TestoAumentoCosto(const QString& descrizione, double percSoglia, double perc);

// The stock text of the pages: field 22, with the incoming, committed and available
// quantities when those are kept ("10 (+5-2=13)").
QString TestoGiacenzaCarico(const QString& giacenza, const QString& inArrivo,
                            const QString& impegnata, const QString& disponibile,
                            bool qtaImpegnata);
// The suppliers text cut by 10 characters at a time, followed by "...", while entra(text) is
// false and the text is longer than 15 characters.
QString AccorciaFornitori(const QString& testo, const std::function<bool(const QString&)>& entra);

// --- The routines of the window (its current row, its grid, its pages).

void RicalcolaRiga(FinestraCarico& f, int riga);
void ImportoModificato(FinestraCarico& f, int riga);
TotaliCarico CalcolaTotaliCarico(FinestraCarico& f);
// Totals and the pages for the current row, with the cost-increase warning.
void AggiornaInfoRiga(FinestraCarico& f);
// Row riga (the current one when 0 or less); with aggiorna the pages are refreshed.
void AggiungiTogliIvaRiga(FinestraCarico& f, int riga, bool togli, bool aggiorna);
// The same on every used row, then one refresh.
void AggiungiTogliIvaTutte(FinestraCarico& f, bool togli);
void InvertiQuantita(FinestraCarico& f);
void SommaQuantitaAttuale(FinestraCarico& f, int segno);
void ConvertiEuroLire(FinestraCarico& f, bool aEuro);
void UsaPrezzoInfo(FinestraCarico& f, const QString& prezzo);
void AssegnaTotale(FinestraCarico& f);

// The used rows of the window's grid as texts, and written back (only the cells that differ).
RigheCarico LeggiRigheCarico(FinestraCarico& f);
void ScriviRigheCarico(FinestraCarico& f, const RigheCarico& righe);

}  // namespace qo
