#pragma once

// What the search window keeps of its searches: parameter sets stored under a name or as the
// archive kind's "Default" (with an action run after loading), the lock slots ("Blocca") that
// give the next call of the same kind its last parameters, and the results of the searches of
// this run ("Mostra Precedente Ricerca", "Mostra Ricerca Successiva").
//
// A parameter file holds 19 value lines, 20 empty lines and the end line "ScNfilVx9Ukj": a
// flag is "1" or an empty line, an integer is its digits or an empty line for 0, a text is
// trimmed and without control characters.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

namespace qo {

class TFormRicer;

// The 19 values of a parameter file, in the order of its lines.
struct ParametriRicerca {
  bool conOriginale = false;  // "Nella ricerca dei duplicati visualizza anche l'originale"
  int condizione2 = 0;
  bool unoSolo = false;
  int giacenza = 0;
  int condizione1 = 0;
  QString campo1;  // the field box's text
  QString valore1;
  int condizione3 = 0;
  QString valore2;
  int attivi = 0;
  QString campo2;
  QString campo3;
  QString valore3;
  bool riga2 = false;
  bool riga3 = false;
  bool soloLettere = false;
  bool avvia = false;  // "Avvia ricerca"
  int azione = 0;      // "Azione:"
  int colonna = 0;     // the table's current column
};

// The highest result bit of a run: the masks run 1, 2, 4, ... 2^30.
inline constexpr std::int32_t MascheraMassimaRicerca = 1 << 30;

// The lines of a file, and the values of its lines (a bad number reads as 0 and sets
// erroreNumeri). The end line is not read.
QStringList RigheParametriRicerca(const ParametriRicerca& p);
ParametriRicerca LeggiRigheParametriRicerca(const QStringList& righe, bool& erroreNumeri);

// The code of the saved configurations of an archive kind: "~12" customers, "~13" suppliers,
// "~15" the fourth registry, "~14" any other kind.
QString CodiceConfigurazioneRicerca(int tipo);
// "Ric_" + mask + "_" + the archive's slot + ".tmp" in the temporary folder.
QString NomeFileRicerca(const RecArchivio* archivio, std::int32_t maschera);
// "RicBlocca_" + slot + ".tmp" in the temporary folder.
QString NomeFileBlocca(int slot);
// "Default." + the kind's code in the settings folder of the user.
QString NomeFileRicercaDefault(int tipo);

// --- Against the search window's controls.
ParametriRicerca ParametriDaFinestra(const TFormRicer& f);
void ApplicaParametri(TFormRicer& f, const ParametriRicerca& p);
// Writes the window's parameters; nothing for an empty name. False when not written.
bool SalvaParametriRicerca(const QString& file);
// Reads a file into the window; false (the window as it was) for an empty name or a file that
// cannot be read. A bad number reads as 0 and is reported once for the file.
bool CaricaParametriRicerca(const QString& file);

// After a search: its parameters stored under the next result bit, which every element in the
// table gets. Past the last bit the oldest result gives way: the bits and their files move
// down by one, so that the previous search is always one step back.
void MemorizzaRisultatoRicerca();
// Shows the stored result of a mask: the elements that carry its bit, with its parameters.
void MostraRicercaMemorizzata(std::int32_t maschera);
// "Mostra Precedente Ricerca" and "Mostra Ricerca Successiva".
void MostraRicercaPrecedente();
void MostraRicercaSuccessiva();
// The two buttons enabled as the current mask allows.
void AggiornaPulsantiStorico();
// The lock slot (1..9): its box ticked from RicercaBloccaScelte and its parameters read at
// opening; at closing its parameters written and its letter set from the box.
void RipristinaBlocca(int slot);
void MemorizzaBlocca(int slot);

// The commands of the parameter sets: "Memorizza gli attuali Parametri", "Carica i Parametri
// memorizzati" and the "Default" set; the stored action run after a load with "Avvia ricerca".
void MemorizzaParametriRicerca();
void CaricaParametriMemorizzati();
void CaricaParametriDefault();
void EseguiAzioneRicerca();

}  // namespace qo
