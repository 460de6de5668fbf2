#pragma once

// The search of the current-quantity movements: every change of an article's current
// quantity, year by year over a period, filtered by kind, number range and three text
// filters on chosen columns, listed in a 17-column grid (optionally merged into groups by one
// column), with the quantities by kind and the average unloaded quantity.

#include "warehouse/warehouse_journal.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qo {

constexpr int ColonneMovimentiQta = 17;

// One text filter: the column it reads, its text and its three switches.
struct FiltroTestoMovimentoQta {
  bool attivo = false;
  int colonna = 2;
  QString testo;
  bool inizia = false;
  bool contiene = true;
  bool non = false;
};

struct ParametriMovimentiQta {
  int giornoDa = 1, meseDa = 1, annoDa = 2000;
  int giornoA = 31, meseA = 12, annoA = 2000;
  std::array<bool, 14> tipi{};  // each kind's own box
  bool escludiSaldi = false;
  bool numero = false;
  int numeroDa = 1, numeroA = 99999999;
  std::array<FiltroTestoMovimentoQta, 3> filtri{};
  bool soloRicercate = true;  // the averages' period: only the movements found
  bool raggruppa = false;
  int colonnaGruppo = 2;
  bool separa = true;   // groups separated by movement kind
  bool elenca = false;  // merged values listed, marked with "*"
  bool qtaDaA = false;  // quantity before and after shown
  ParametriMovimentiQta() { tipi.fill(true); }
};

// The kinds a search reads when the "tutti" switches are on: loads 0, 1, 2 and production 6
// (when production is managed), moves 12 off; the same for sales; the article changes 8-11.
void ApplicaTuttiMovimentiQta(std::array<bool, 14>& tipi, bool tuttiCarichi, bool tuttiVendite,
                              bool tuttiModifiche, bool produzione);

struct TotaliMovimentiQta {
  std::array<double, 12> quantita{};  // by kind, 12 and 13 in slot 11
  double scaricata = 0.0;             // the unloaded quantity (sales 3-5), positive
  bool dataVista = false;
  int primaData = 0, ultimaData = 0;  // CodificaData31 keys
};

struct RisultatoMovimentiQta {
  std::vector<QStringList> righe;  // 17 texts each, running quantity filled
  TotaliMovimentiQta totali;
  bool intervalloErrato = false;
};

// The text test of the filters: the value cut to the filter's length with inizia, both in
// upper case; with contiene the filter must occur in it (an empty one nowhere), otherwise
// they must be equal; non inverts.
bool ConfrontaFiltroTesto(const QString& filtro, const QString& valore, bool inizia, bool non,
                          bool contiene);
QString ValoreColonnaMovimentoQta(const REC_PNOT2v& r, int colonna);
QStringList CelleMovimentoQta(const REC_PNOT2v& r, bool qtaDaA);
// The running search.
RisultatoMovimentiQta CercaMovimentiQta(const ParametriMovimentiQta& p);

// The totals as the window's labels show them.
struct TestiTotaliQta {
  std::array<QString, 12> quantita;             // Label12..17 (0-5), Label51 (6), Label49 (7),
                                                // Label_m1..m4 (8-11)
  QString carico, vendita, modifiche, sommano;  // Label19, Label20, Label_m5, Label22
  QString media;                                // Label37
  QString periodo;                              // Label41 (empty when nothing was unloaded)
};
TestiTotaliQta MostraTotaliQta(const TotaliMovimentiQta& t);

// The result label: "Nessun movimento trovato", "Trovato un solo movimento", "Trovati n mov.".
QString TestoRisultatoQta(int righe);

// The combo items of the columns 2 to 16: the column number minus one in two digits, a blank
// and its header; and the column of an item.
QStringList VociColonneMovimentiQta(bool qtaDaA);
QString TitoloColonnaMovimentiQta(int colonna, bool qtaDaA);

// The totals lines of a print: the quantities by kind (with totali), the average unloaded
// quantity (with media); larghezza is the line width in characters.
QStringList RigheTotaliStampaQta(const TestiTotaliQta& t, bool totali, bool media, int larghezza);

// --- Saved parameters (configuration kind "~20"): one value per line, 173 lines with the end
// marker; check boxes as "1" or an empty line, dates as day numbers.
struct ValoriParametriQta {
  std::vector<bool> caselle;     // the boxes of NomiCaselleParametriQta, in order
  std::array<int, 4> combo{};    // ComboBox1..4 item indexes
  std::array<double, 2> date{};  // from and to, as day numbers
  std::array<QString, 3> testi;  // Edit1..3
  std::array<double, 4> spin{};  // SpinEdit1..4
};
// The object names of the boxes saved, in the file's order: the 29 of the head, the 10 of the
// tail (CheckBox24 in both: the second value read wins).
const QStringList& NomiCaselleParametriQta();
QStringList RigheParametriQta(const ValoriParametriQta& v);
// False when a number did not read (those values are 0); missing lines read as empty.
bool LeggiRigheParametriQta(const QStringList& righe, ValoriParametriQta& v);

}  // namespace qo
