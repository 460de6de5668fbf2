#pragma once

// The deadline check of the sales invoices to send to the exchange system: the invoices of a
// period that were not sent by certified mail (or whose exchange-system data were not
// imported), leaving out those of the last days. The scan is a plain routine over the stores;
// the window (TFormContr_FE, deadline_check_window.h) shows its rows.

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// What the check looks for: kind 0 "invio SdI" (no certified-mail mark), 1 "dati SdI" (no
// exchange-system data and no delivery state).
struct ParametriControlloInvio {
  int giorniEsclusi = 0;    // invoices of the last n days are left out
  int tipo = 0;             // 0 "invio SdI", 1 "dati SdI"
  int giorno = 1;           // first date
  int mese = 1;
  int anno = 2019;
  std::vector<int> serie;  // series indexes 0..11 to scan; empty scans series "A" alone
};

// One invoice found, with what its row shows.
struct RigaControlloInvio {
  int giorni = 0;  // from the invoice date to the working date
  int numDoc = 0;
  int giorno = 0, mese = 0, anno = 0;
  QString numeroAlfa;  // ALFN_FATT2
  int statoUscita = 0;  // StampatoDoc3
  QString nome;        // the two name lines, separators blanked, trimmed
  double totale = 0.0;
  bool notaCredito = false;
  QString fileXml;
  QChar serie;
};

// The invoices that count, series by series and year by year from the first date's year to
// the working year, each store under its shared lock (a locked or missing store is skipped).
// The current type becomes 1, and year and series stay as the scan last set them.
std::vector<RigaControlloInvio> CercaFattureDaInviare(const ParametriControlloInvio& parametri);

// The ten cells of a result row, from "N." (its running number n) to "/B".
QStringList CelleControlloInvio(const RigaControlloInvio& riga, int n);
// The text above the table: nothing for 0, else by kind.
QString TestoConteggioControllo(int tipo, int conteggio);

// The first date of the check from its stored value: a date value above 999, else 1 January
// 2019 (the window's own date).
void DataInizialeControllo(int valore, int& giorno, int& mese, int& anno);

// The entry: at start-up (the main window calls it only when its setting is on) the window
// shows only when something is found; from the menu it always shows.
void ControlloInvioFattureSdi(bool allAvvio);
// The form the shell calls: 1 from start-up, 0 from the menu.
inline void ControlloInvioFatture(int automatico) { ControlloInvioFattureSdi(automatico != 0); }

}  // namespace qo
