#pragma once

// Saved configurations: files named after a name the person chooses, with an extension that
// tells their kind, kept in a folder. These routines list, name, clean and delete them; the
// window that lets the person choose one is in configurations_window.h. The window never reads
// or writes a configuration: its caller does, at the path the window returns.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// Storing under a name that exists asks first while this is on (some callers of the file
// chooser switch it off for one call).
extern bool ConfermaRiscritturaOk;
// The last confirmed name (display form) and the kind it was confirmed for, and the last
// search text of the list: kept for the whole run.
extern QString UltimoNomeConfigurazione;
extern QString UltimoTipoConfigurazione;
extern QString UltimaRicercaConfigurazioni;

// One listed configuration: the name shown and the file on disk.
struct VoceConfigurazione {
  QString nome;
  QString percorso;
};

// The folder the configurations of a kind are kept in: the folder given; for an empty one,
// the archives folder when a kind starting with "~" is shared between users
// (ConfigurazioniCondiviseOk), else the user's folder or the data folder (CartellaDatiUtente).
QString CartellaConfigurazioni(const QString& cartella, const QString& tipo);

// The name shown for a file: its bare name; with the title-case option (NomiMinuscoloOk)
// lower case with the initial of every word in capitals.
QString NomeConfigurazione(const QString& file);

// A typed name as it is stored: trimmed, keeping only blanks, "-", "_", digits and the letters
// A-Z and a-z (an accented letter, a dot or a slash is dropped), then in display form. Empty
// when nothing is left.
QString PulisciNomeConfigurazione(const QString& nome);

// The configurations of a kind in the folder whose file name starts with the prefix (trimmed)
// and, for a non-empty search text, holds it (upper case, extension included); sorted by the
// name shown. Names and extensions match without regard to letter case, as on the file
// systems the data folders come from.
std::vector<VoceConfigurazione> ElencoConfigurazioni(const QString& cartella,
                                                     const QString& prefisso, const QString& tipo,
                                                     const QString& ricerca);

// The bare name of a configuration file: its name without folder and without "." + kind.
QString NomeFileConfigurazione(const QString& file, const QString& tipo);

// The file of a configuration: the existing file whose name matches the name and kind without
// regard to letter case, else folder + name + "." + kind.
QString FileConfigurazione(const QString& cartella, const QString& nome, const QString& tipo);

// Deletes the configuration and the files of the same name with each extra extension
// ("|"-separated) that exist. False when a file that exists could not be deleted.
bool CancellaConfigurazione(const QString& cartella, const QString& nome, const QString& tipo,
                            const QString& altreEstensioni);

// The single-line configurations of kind "~28": the text trimmed and without control
// characters written as the only line of the file (nothing for a blank file name; false and a
// logged error when it cannot be written), and the first line of a file read back (empty for a
// blank name or a file that cannot be read).
bool ScriviTestoConfig(const QString& file, const QString& testo);
QString LeggiTestoConfig(const QString& file);
inline void LeggiTestoConfig(const QString& file, QString& testo) {
  testo = LeggiTestoConfig(file);
}

// The start values of the globals above.
void AzzeraStatoConfigurazioni();

}  // namespace qo
