#pragma once

// Rules of the system settings pages that hold more than one setting per control: the
// sub-menu key lists, the cash register's payments and departments, the window zoom. They
// take and return plain values; the window only moves them into and out of its controls.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qo {

// --- Sub-menu keys: six check lists, kept in three key strings of the last-used values.
enum ListaSottoMenu { OrizVend, VertVend, TrasfVend, OrizAcqu, VertAcqu, TrasfAcqu };
constexpr int NumListeSottoMenu = 6;
// The object name of a list ("CheckListBox_OrizVend") and of its group ("GroupBox_OrizVend").
QString NomeListaSottoMenu(int lista);
// The caption of a list's group, with the current document names.
QString TitoloListaSottoMenu(int lista);
// The items of a list, from the current document names.
QStringList VociListaSottoMenu(int lista);
// Position n (from 1) of a key string is on unless it holds "N"; past the end it is on.
bool ChiaveMenuAttiva(const QString& chiavi, int posizione);

// The checks of the six lists, in the order of their items.
using SpunteSottoMenu = std::array<std::vector<bool>, NumListeSottoMenu>;
// From ScelteBarreSN (horizontal: six sale keys, then the purchase keys), ScelteMenuVerticaliSN
// (six and six) and ScelteTrasferimentiSN (six and three).
SpunteSottoMenu LeggiSpunteSottoMenu();
// The three strings rebuilt from empty: "S" for a check, "N" for none, sale list first.
void ScriviSpunteSottoMenu(const SpunteSottoMenu& spunte);

// --- Cash register payments: one row per payment kind 0..5.
struct RigaPagamentoCassa {
  QString tipo;      // "Tipo Pag": the kind's own name
  QString codice;    // "T": the printer's payment code
  QString nomeVisto; // "Nome Vis.": the name shown, the kind's own name when blank
};
using PagamentiCassa = std::array<RigaPagamentoCassa, 6>;
// From CodiciPagamentoCassa and NomiTipiPagamentoPers.
PagamentiCassa LeggiPagamentiCassa();
// Both lists rebuilt, each field trimmed; a blank name is stored as the kind's name.
void ScriviPagamentiCassa(const PagamentiCassa& righe);
// "Assegna valori iniziali": the payment codes of the printer type (10..14) and the six
// default names.
void AssegnaValoriInizialiPagamenti(int tipoRegistratore);
// The payments group is shown for every printer type but "ELA Execute" (12).
bool PagamentiCassaVisibili(int tipoRegistratore);

// --- Accounts of issued invoices: rows A "Imponibile", B "Imposta", C "Totale".
struct RigaContoFatture {
  bool attiva = false;
  QString conto;   // the account code (the first 3 characters of the combo's text, trimmed)
  QString codice;  // the movement code
};
using ContiFattureEmesse = std::array<RigaContoFatture, 3>;
// The rows of a posting-parameter list: a blank list is the default list first.
ContiFattureEmesse LeggiParametriContabilizzazione(QString lista);
// The list of nine fields rebuilt; one that holds nothing but separators and blanks is the
// default list.
QString ScriviParametriContabilizzazione(const ContiFattureEmesse& righe);

// --- Window zoom ("Modifica la dimensione delle finestre").
// The items: 75% to 150% in steps of 5, the 100 item "100%  (scelta consigliata)".
QStringList VociZoomFinestre();
// The text shown for a stored percentage: "N%" unless 0 or 100.
QString TestoZoomFinestre(int percentuale);
// The percentage typed or chosen: the first word with every "%" removed; errore is set when
// it is not a number (then 0).
int LeggiZoomFinestre(const QString& testo, bool& errore);

}  // namespace qo
