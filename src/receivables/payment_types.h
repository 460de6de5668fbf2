#pragma once

// The collection and payment types: "TpIncass.tab", "TpPagame.tab" or a party's own type
// field's table, each type a description with up to two accounts and movement codes, kept in
// step with the cash-journal accounts' descriptions.

#include <QList>
#include <QString>

namespace qo {

struct RecArchivio;

inline const QString FileTipiIncasso = QStringLiteral("TpIncass.tab");
inline const QString FileTipiPagamento = QStringLiteral("TpPagame.tab");
inline const QString FileImportiConto2 = QStringLiteral("IncPag_Conto2.tab");

// One type: the value line's description, accounts (by description) and codes, and the comment.
struct TipoIncasso {
  QString Descrizione;
  QString Conto1;
  QString Codice1;
  QString Conto2;
  QString Codice2;
  QString Commento;
  bool operator==(const TipoIncasso&) const = default;
};

// A value line read: its bracketed groups in order account 1, code 1, account 2, code 2, each
// the first "[" ... "]" of what is left; the rest, trimmed, the description.
TipoIncasso LeggiValoreTipoIncasso(const QString& valore);
// The value line written: the description, " [" + account 1 + "] [" + code 1 + "]" when account
// 1 is not blank, the same for account 2; control characters removed, trimmed.
QString ValoreTipoIncasso(const TipoIncasso& tipo);
// The types of a table file (two lines each); empty when it is missing or unreadable.
QList<TipoIncasso> CaricaTipiIncasso(const QString& percorso);
// Writes every type whose description or account 1 is not blank; false, with the error shown,
// when the file cannot be written (it then stays as it was).
bool SalvaTipiIncasso(const QString& percorso, const QList<TipoIncasso>& tipi);
// The account copy of a table: its bare name + "_Conti_Prec.Dat" in the cash-journal folder.
QString PercorsoCopiaContiTipi(const QString& tabella);
// Brings the account descriptions of the types in step with the accounts file, from the copy
// taken at the last synchronisation; true when a description was replaced. The copy is
// refreshed when it was missing or an account was renamed.
bool SincronizzaContiTipi(const QString& tabella, QList<TipoIncasso>& tipi);

// The type table window on a table; the chosen value line in risultato (the current value
// when nothing is chosen). True when the person confirmed.
bool ApriTabellaIncassiPagamenti(const QString& titolo, const QString& tabella,
                                 const QString& corrente, QString& risultato, bool scelta,
                                 bool incasso);
// The table of a party's collection (incasso) or payment type: the registry's own type field's
// table when it has one, else "TpIncass.tab" or "TpPagame.tab"; the chosen value (the current
// one when nothing is chosen).
QString ScegliTipoIncasso(RecArchivio* archivio, bool incasso, bool scelta,
                          const QString& corrente);
inline QString ScegliTipoIncasso(RecArchivio* archivio, bool incassi, bool scelta) {
  return ScegliTipoIncasso(archivio, incassi, scelta, QString());
}
// The "Conto 1" cell of the row chosen last.
extern QString Conto1TipoScelto;
void AzzeraStatoTipiIncasso();

}  // namespace qo
