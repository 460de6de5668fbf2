#pragma once

// The long description and the text buffer of the long-description window: the editing of
// a description of several lines, the print notes passed to the graphic print through small
// temporary files, and a grid copied to the clipboard as tab-separated text.

#include <QString>

class QListWidget;
namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

// Choices of the last opening of the window, read by the caller afterwards.
extern bool MantieniDaccapoOk;  // keep the line breaks typed by the user
extern bool RipartisciOk;       // spread the remaining space over the lines
// The file last read or saved in the window during this run (empty at start).
extern QString FileDescrizioneLunga;
// The eight lines of print notes.
constexpr int NumeroRigheNoteStampa = 8;
extern QString RigheNoteStampa[NumeroRigheNoteStampa];
// Puts the globals above back to their start values and frees the window of long
// descriptions (AzzeraStatoFondamenta calls it); a global added to this file gets its start
// value there too.
void AzzeraStatoDescrizioneLunga();

// The choices of the window: "Mantieni il ritorno daccapo", "Ripartisci" (read back only while
// it is shown), "blocca" (shown at opening only when ticked) and the maximum line length.
struct ScelteDescrizioneLunga {
  bool daccapo = false;
  bool ripartisci = false;
  bool blocca = false;
  int lunghezza = 0;
};
// The choices the window opens with: the line breaks kept when forced or locked, "Ripartisci"
// only when locked and neither forced nor keeping the line breaks, "blocca" when either is
// locked.
ScelteDescrizioneLunga ScelteInizialiDescrizioneLunga(bool forza, bool daccapoSempre,
                                                      bool ripartisciSempre, int lunghezza);

// Shows the window on the text (lines joined by "|"); true when "OK" was pressed, and then
// lunghezza holds the box's value. The edited lines stay in the text area for the caller
// (FinestraDescrizioneLunga()->Righe()). With forza the line breaks are kept and the locked
// choices never change.
bool ModificaDescrizioneLunga(const QString& testo, int& lunghezza, bool forza);

// --- The text buffer.
void SvuotaNoteStampa();
// Each "|" field of the text as one more line; an empty text adds one empty line.
void AggiungiNoteStampa(const QString& testo);
// Saves the text area to PercorsoNoteStGraf(character n), or loads it (empty when missing).
// A save that fails keeps the file as it was, tells the person which file and why, and
// returns false.
bool SalvaNoteStGraf(int n);
void CaricaNoteStGraf(int n);
// k empty lines, then every non-blank line of RigheNoteStampa, at least one line, saved to
// "Note1StGraf.tmp"; false when it could not be saved (the person was told).
bool SalvaNoteStampa(int k);
// The grid from the first row on, as tab-separated text on the clipboard: the ticked columns
// of the check list; with modo 1 or 2 the numeric columns without blanks and thousands
// points (and with "," as "." in modo 2).
void CopiaGrigliaAppunti(const platform::Griglia& griglia, const QListWidget& colonne, int modo,
                         int primaRiga);

}  // namespace qo
