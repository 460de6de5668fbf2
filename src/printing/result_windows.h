#pragma once

// The result viewer of a stored history file and the saved-configurations window.

#include <QString>

class QTextEdit;

namespace qo {

// Information text n of a window ("<base>" + n) into a rich-text box; with carica the file is
// read again, a negative n shows the last file again.
void CaricaInfoRtf(QTextEdit* casella, bool carica, const QString& base, int n);

// A file of the data folder shown read-only under "Storico" and the title; nothing for a
// blank file name.
void VisualizzaStorico(const QString& titolo, const QString& nomeFile);

// The saved-configurations window on the files of a kind (their extension) in a folder; salva
// stores under a name the person types or picks, else the person picks one. Returns the full
// name of the file chosen, empty when cancelled.
QString GestioneConfigurazioni(const QString& caption, const QString& nomeIniziale,
                               const QString& cartella, const QString& tipo, const QString& filtro,
                               const QString& prefisso, const QString& altreEstensioni, bool salva,
                               bool dialogoFileOk, bool cancellaOk);

// The saved-configurations list window (TFormScNfil) used for the file choices in place of
// the standard dialogs: true when the person chose a file, its full name in NomeFileScelto.
bool ScegliFileConfigurazioni(const QString& titolo, const QString& pulsante,
                              const QString& nomeIniziale, int flags, const QString& filtro,
                              const QString& estensione, const QString& cartella);

}  // namespace qo
