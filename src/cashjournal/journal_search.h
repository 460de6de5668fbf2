#pragma once

// The journal search: the movements of the active account (and of further accounts) over a
// period that meet the criteria of code, code description, annotation and registration number,
// the totals and the average balance of the rows found, and the rows written to the journal
// clipboard.

#include "cashjournal/journal_files.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// A typed code as a search pattern: normalised without filling the number, cut to 5 characters
// and padded with "*" (empty stays empty).
QString ModelloCodiceRicerca(const QString& testo);
// The code, cut to 5 characters and padded with blanks, matches the pattern position by
// position, "*" matching any character.
bool CodiceCorrispondeModello(const QString& codice, const QString& modello);

struct CriteriRicercaPn {
  bool Codice = false;
  QString Modello;  // ModelloCodiceRicerca
  bool Descrizione = false;
  QString TestoDescrizione;  // trimmed, upper case
  bool Annotazione = false;
  QString TestoAnnotazione;  // trimmed, upper case
  bool Numero = false;
  int NumeroCercato = 0;
  bool Diversi = false;
};

// Whether a movement is taken; descrizioneCodice is its code's description in the code list.
bool MovimentoSoddisfaCriteri(const RecMovPn& mov, const QString& descrizioneCodice,
                              const CriteriRicercaPn& criteri);

struct RigaRicercaPn {
  QDate Data;
  QString Codice;
  QString Annotazione;
  double Importo = 0;
  bool Entrata = false;
  int NumReg = 0;
  QString Conto;  // the account's description
};

// Adds the rows of the active account between the two dates that meet the criteria: a single
// card in file order, monthly cards month by month, each sorted by date and number. Card files
// are read without locks; a missing card gives no rows.
void ScansionaContoRicerca(const QDate& da, const QDate& a, const CriteriRicercaPn& criteri,
                           std::vector<RigaRicercaPn>& righe);

// The grid rows of the rows found (columns "Data" .. "Conto" and a scratch column), with the
// running balance from saldoIniziale.
QStringList CelleRigaRicerca(const RigaRicercaPn& riga, int ordine, double& saldo);

// The totals of the amount columns over the data rows (cells as the grid holds them).
struct TotaliRicerca {
  double Entrate = 0;
  double Uscite = 0;
  bool ImportoErrato = false;
};
TotaliRicerca CalcolaTotaliRicerca(const std::vector<QStringList>& righe);

// The average balance over the days between the rows (each row's date and balance cell); with
// the working date after the last row in its year, the average to the working date too.
struct SaldoMedio {
  bool Valido = false;  // more than one row
  double Media = 0;
  int Giorni = 0;
  bool ConOggi = false;
  double MediaOggi = 0;
  int GiorniOggi = 0;
};
SaldoMedio CalcolaSaldoMedio(const std::vector<QStringList>& righe, const QDate& lavoro);

// Writes the rows (cells as in the grid) to the journal clipboard, rewritten or appended; rows
// whose code and annotation are both blank are left out, and a call that wrote no row deletes
// the file. False, with "Nel salvataggio scheda" shown, when it cannot be written.
bool CopiaRigheInAppunti(const std::vector<QStringList>& righe, bool accoda);

// The saved parameters of the search (a text file, one value per line; a flag line holds "1"
// for true and is empty for false; 60 empty lines and the end marker "ScNfilVx9Ukj" follow
// line 22).
struct ParametriRicercaPn {
  bool numeroProgr = false, somma = false, codice = false, descrizione = false,
       annotazione = false, stampaTotali = false, diversi = false;
  int conto = 0;  // item index of "sul conto"
  QDate dal, al;
  QString eliminaCodice, numero, sommaTesto, testoCodice, testoDescrizione, testoAnnotazione;
  bool anno = true, periodo = false;
  int valoreAnno = 0;
  bool altriConti = false, tuttiConti = false;
  QString contiScelti;  // "S"/"N" per account of the list
};
QStringList RigheParametriRicercaPn(const ParametriRicercaPn& p);
// Writes the file; false (told through the I/O check) when it could not be written.
bool SalvaParametriRicercaPn(const QString& percorso, const ParametriRicercaPn& p);
// Reads lines 1 to 22 into p; an unreadable number shows "Dati numerici errati" naming the
// file (the other values are still read). False, p untouched, when the file cannot be read.
bool CaricaParametriRicercaPn(const QString& percorso, ParametriRicercaPn& p);

}  // namespace qo
