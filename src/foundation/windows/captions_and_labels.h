#pragma once

// The titles of windows and prints and the short labels the program writes beside them:
// the caption prefix, the backup label of the status bar, the names of the certified-mail
// accounts, the date of the program file and the customer groups of the sales statistics.

#include <QString>

namespace qo {

// NomeProdotto + VersioneProdotto + " - Stampa " + testo.
void TitoloStampa(const QString& testo, QString& titolo);
// PrefissoFinestre + caption, unless the caption already contains the prefix anywhere.
void PrefissoCaption(const QString& caption, QString& testo);
// The text without any occurrence of PrefissoFinestre.
void TogliPrefissoCaption(const QString& testo, QString& risultato);
// " <Bk" followed by "a" (backup at start), "u" (at exit), "o" (every day) and "#"
// (no confirmation before a backup), each when its setting says so.
void EtichettaBackup(QString& testo);
// Certified-mail accounts: the name of mail account 2 (EtichettaPec) or 3 (EtichettaPec2)
// when it sends by direct SMTP (kind 3) and the name is not blank, else "pec" and "pec 2".
void EtichettaPec(QString& testo);
void EtichettaPec2(QString& testo);
// The date of the program file in the system's short date format.
void DataProgramma(QString& testo);
// Customer group of the sales statistics: "Nuovi" when nuovi is set, else "Abituali".
void NomeTipoCliente(bool nuovi, QString& testo);
// The hint of the calculators' copy buttons (calculator, dates, interest).
QString SuggerimentoCopia();

}  // namespace qo
