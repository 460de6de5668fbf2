#pragma once

// Quick change and deletion of the registrations of one account over a period: one code into
// another, codes by a correspondence table, amounts from euro to lire, or every registration
// deleted; and the list of the codes used over a period.

#include "cashjournal/journal_files.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qo {

enum class OpzioneModificaRapida { CambiaCodice, Tabella, Converti, Cancella };

struct ModificaRapidaRegistrazioni {
  OpzioneModificaRapida opzione = OpzioneModificaRapida::CambiaCodice;
  QString da;  // the code changed (one code)
  QString a;   // its new code
  // The table's rows in order: "dal cod." and "al cod.".
  QList<QPair<QString, QString>> tabella;
};

// The changes made to one entry (the table may apply several of its rows).
int ApplicaModificaRiga(RecMovPn& mov, const ModificaRapidaRegistrazioni& modifica);

// Applies the change to the active account's cards from the first date to the last (both
// included), each card under its lock; for conversion and deletion the month's balances follow
// the rows left. A card held by another station, or one that cannot be read whole, is skipped.
// Returns the number of changes.
int ModificaRegistrazioniPeriodo(int giorno1, int mese1, int anno1, int giorno2, int mese2,
                                 int anno2, const ModificaRapidaRegistrazioni& modifica);

// One row of the correspondence table: "dal cod.", "al cod.", "N.Utilizzato", "Annotazione",
// "Descrizione codice".
using RigaTabellaCodici = QStringList;
inline constexpr int ColonneTabellaCodici = 5;
QStringList TitoliTabellaCodici();

// Adds to the table every code used in the period on the active account (with soloVecchi only
// those missing from the account's code list): a new code takes the first blank row with the
// entry's description and count 1, a known code's count grows by 1. Returns the number of
// entries examined; nuovi the number of codes added.
int RicercaCodiciUtilizzati(int giorno1, int mese1, int anno1, int giorno2, int mese2, int anno2,
                            bool soloVecchi, QList<RigaTabellaCodici>& tabella, int& nuovi);

// The table file "Tab_pModDaa.tmp" in the temporary folder.
QString PercorsoTabellaModDaa();
// The rows of the table (title row left out) written to its file; false when it cannot be.
bool SalvaTabellaModDaa(const QList<RigaTabellaCodici>& righe);
// The rows of the file; empty when it is missing. A count that does not read is reported.
QList<RigaTabellaCodici> CaricaTabellaModDaa();

// The text of the result: "Nessuna registrazione trovata", or the command's caption with "ta "
// or "te " and the count ("Modificata 1 reg.", "Cancellate 12 reg.").
QString TestoRisultatoModifica(const QString& comando, int contatore);

}  // namespace qo
