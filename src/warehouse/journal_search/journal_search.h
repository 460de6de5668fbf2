#pragma once

// The warehouse journal search: the movements of the yearly journal files over a period that
// pass the filters (kinds, amounts, carried-forward stock, journal numbers, three text
// filters on any column), listed one per row or merged into groups by one column, with the
// totals by movement kind, the profit, its averages and the mark-up. Plain routines on
// values: the window (journal_search_window.h) shows what they compute.

#include "warehouse/warehouse_journal.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <unordered_map>
#include <vector>

namespace qo {

// --- The 30 columns of the result grid.
constexpr int NumColonnePnMric = 30;
enum ColonnaPnMric {
  ColPnNumero = 0,
  ColPnData = 1,
  ColPnCodice = 2,
  ColPnDescrizione = 3,
  ColPnTipo = 4,
  ColPnQuantita = 5,
  ColPnUM = 6,
  ColPnPrezzo = 7,
  ColPnCosto = 8,
  ColPnSconto = 9,
  ColPnDocumento = 10,
  ColPnParte = 11,
  ColPnCategoria0 = 12,  // 12..15 article categories, 16..18 party categories
  ColPnCitta = 19,
  ColPnProv = 20,
  ColPnCap = 21,
  ColPnZona = 22,
  ColPnNuovo = 23,
  ColPnIva = 24,
  ColPnImporto = 25,
  ColPnCostoTot = 26,
  ColPnUtile = 27,
  ColPnRicarico = 28,
  ColPnProgressivo = 29
};
// The mark-up format: the "Percentuali -" code of the settings.
int CodFormatoRicarico();
// The row amounts' format: the general amounts code of the settings.
int CodFormatoImportiRiga();

// The headers of the 30 columns (the category columns named after their category kind).
QStringList TitoliColonnePnota();
// The items of the filter and grouping combos: for each column 2..29 its number less one in
// two digits, a blank and its header ("01 Codice").
QStringList VociColonneFiltroPnota(const QStringList& titoli);
// The column an item names: the number of its first word + 1.
int ColonnaVoceFiltroPnota(const QString& voce);

// The kind text of a movement: its number, a blank and its name ("3 Scarico Fat.Diff.").
QString TestoTipoMovimentoPnota(int tipo);
// +1, or -1 when the first word of a kind text is a kind that takes goods out.
int SegnoTipoMovimento(const QString& testoTipo);

// The VAT factor of a movement: 1 + rate / 100 with "IVA compresa", else 1.
double FattoreIvaPnota(const REC_PNOT2v& r, bool ivaCompresa);

// --- Filters.
struct FiltroTestoPnota {
  bool attivo = false;
  int colonna = ColPnCodice;
  QString testo;
  bool inizia = false;
  bool contiene = true;
  bool non = false;
};

// The state of the filter controls a search reads. Kind boxes: kinds 0..7, 12 and 13.
struct ParametriCercaPnota {
  int daGiorno = 1, daMese = 1, daAnno = 2000;
  int aGiorno = 31, aMese = 12, aAnno = 2000;
  std::array<bool, 14> tipo{};  // index = kind; only 0..7, 12, 13 are boxes
  bool tuttiCarichi = true, tuttiVendite = true;
  bool soloImporti = false;   // "Solo importi <> 0"
  bool escludiSaldi = false;  // "Escludi i Saldi"
  bool ivaCompresa = false;
  bool numeroAttivo = false;
  int numeroDa = 1, numeroA = 99999999;
  std::array<FiltroTestoPnota, 3> filtri{};
  bool raggruppa = false;
  int colonnaGruppo = ColPnCodice;
  bool separa = true;       // "Separa i movimenti"
  bool elenca = false;      // "Elenca dati raggruppati"
  bool soloTrovate = true;  // the averages' period from the movements found only
};

// The kind boxes a search starts from: with "tutti" for loads, kinds 0, 1, 2 on, 6 as the
// production setting and 12 off; with "tutti" for sales, 3, 4, 5 on, 7 as production and 13
// off.
void ApplicaTuttiTipiPnota(ParametriCercaPnota& p, bool produzione);

// The text test of a filter is ConfrontaFiltroTesto (warehouse/journal/current_quantity_search.h).
// A record's text for a column, as the filters and the grouping compare it.
QString ValoreColonnaMovimento(const REC_PNOT2v& r, int colonna, bool ivaCompresa);
// The group key of a column's text: the category number (before the first "-") for the
// category columns, else the trimmed upper-case text.
QString ChiaveGruppo(int colonna, const QString& testo);

// The cells of a movement's row; importo and costo are the VAT-factored row amounts, quantita
// the quantity shown.
QStringList CelleRigaMovimento(const REC_PNOT2v& r, bool ivaCompresa, double importo, double costo,
                               double quantita);
// One cell of the same row.
QString CellaRigaMovimento(const REC_PNOT2v& r, int colonna, bool ivaCompresa, double importo,
                           double costo, double quantita);

// --- Totals by kind.
struct TotaliPnota {
  std::array<double, 8> quantita{};
  std::array<double, 8> valore{};
  double utile = 0;
  double scontoVendite = 0;
  int numScontoVendite = 0;
  double scontoAcquisti = 0;
  int numScontoAcquisti = 0;
  // The first and last movement dates seen; the period's ends while none is.
  int primoG = 0, primoM = 0, primoA = 0;
  int ultimoG = 0, ultimoM = 0, ultimoA = 0;
  bool dataVista = false;
};
// Adds one movement (kind, discount, unit cost and unit price VAT-factored, quantity).
void AccumulaTotaliPnota(TotaliPnota& t, int tipo, double sconto, double costo, double prezzo,
                         double quantita);
// Takes out a movement added before (the values it was added with): its quantity, values and
// profit, and its discount from the averages' sum and count.
void TogliTotaliPnota(TotaliPnota& t, int tipo, double sconto, double costo, double prezzo,
                      double quantita);
// A date seen by the search: the first and last dates move to take it in.
void VediDataPnota(TotaliPnota& t, int giorno, int mese, int anno);

// The texts of the page "Totali" by label name, and the labels shown.
struct VistaTotaliPnota {
  QMap<QString, QString> testi;
  bool produzioneCarico = false;   // Label48, Label51, Label51_Imp
  bool produzioneScarico = false;  // Label52, Label49, Label49_Imp
  bool periodoMedie = false;       // CheckBox29
};
VistaTotaliPnota TestiTotaliPnota(const TotaliPnota& t, bool produzione);

// --- The search.
struct MovimentoTrovatoPnota {
  REC_PNOT2v rec;
  double importo = 0, costo = 0, quantita = 0;
};
struct RisultatoRicercaPnota {
  bool raggruppato = false;
  std::vector<MovimentoTrovatoPnota> movimenti;  // ungrouped: one per row, in order
  std::vector<QStringList> gruppi;               // grouped: the cells of each group row
  std::vector<double> progressivo;  // running quantity of each row (the totals row's last)
  bool rigaTotali = false;
  QStringList celleTotali;
  double sommaImporti = 0, sommaCosti = 0;
  TotaliPnota totali;
  bool intervalloErrato = false;
  // Years whose journal exists but could not be opened, and files that could not be read to
  // their end ("file: movimento n").
  QList<int> anniNonAperti;
  QStringList fileDanneggiati;
  // Where the group rows sit by their key (the kind text first with "Separa i movimenti").
  std::unordered_map<QString, std::vector<int>> indiceGruppi;
  int Righe() const { return raggruppato ? int(gruppi.size()) : int(movimenti.size()); }
};

// The row test of one record; t takes the record's date as the averages' period asks.
bool FiltroMovimentoPnota(const REC_PNOT2v& r, const ParametriCercaPnota& p, TotaliPnota& t);

// Reads every journal year of the period and applies the filters, the grouping and the
// totals. Cells and the totals row as the grid shows them.
RisultatoRicercaPnota CercaMovimentiPnota(const ParametriCercaPnota& p);
// The same on records given (one journal's movements in order), for the tests and the files.
void AggiungiMovimentoPnota(RisultatoRicercaPnota& ris, const ParametriCercaPnota& p,
                            const REC_PNOT2v& r);
// Completes a search: totals row and running quantities.
void ConcludiRicercaPnota(RisultatoRicercaPnota& ris, const ParametriCercaPnota& p);

// "Nessuna registrazione trovata", "Trovata una sola registrazione." or "Trovate n reg.".
QString TestoRisultatoPnota(int righe);

// The first day of the month that lies mesi months before the working month, as the
// defaults of the search period take it.
void InizioUltimiMesiPnota(int mesi, int meseLavoro, int annoLavoro, int& mese, int& anno);

}  // namespace qo
