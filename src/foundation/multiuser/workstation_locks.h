#pragma once

// Workstation slots and file locks: the stations that share one data folder coordinate
// through the slot file "InfoMu.dat" in the archives folder, an array of signed 32-bit
// little-endian counters (record n at byte 4 × n).
//
//   slot 0            13, written when the file is created
//   slots 1..99       station slots: 0 free, else the token of the running station
//   slots 100..702    lock slots: 0 free, 1 held for reading, 10000 held for writing
//   records 703..     change marks: one record per lock slot 101..106 and station 1..99,
//                     3 when another station changed the file since this one looked
//
// Each read-and-write of a slot or a mark runs under a byte-range lock of the operating
// system on the bytes it touches, so that two stations never both take a free slot. In
// single-user mode (ModoRete off) every operation does nothing and reports success.

#include <QString>
#include <QtGlobal>

namespace qo {

extern const QString NomeInfoMu;  // "InfoMu.dat"

// --- Layout of the slot file.
constexpr int ValoreSlotZero = 13;
constexpr int PrimoSlotBlocco = 100;    // station numbers stay below it
constexpr int UltimoSlotMultiUt = 702;  // highest lock slot
constexpr int ValoreBloccoLettura = 1;
constexpr int ValoreBloccoScrittura = 10000;
constexpr int ValoreSegnoModifica = 3;
constexpr int PrimoSlotSegnato = 101;  // the lock slots that have change marks
constexpr int UltimoSlotSegnato = 106;
constexpr int MaxPostazioniSegnate = PrimoSlotBlocco - 1;
constexpr int PrimoSegnoModifica = UltimoSlotMultiUt + 1;
constexpr int NumRecInfoMu =
    PrimoSegnoModifica + (UltimoSlotSegnato - PrimoSlotSegnato + 1) * MaxPostazioniSegnate;
// Record of the change mark of a lock slot for a station; -1 when that pair has none.
int SegnoModifica(int slot, int postazione);

// --- State of this running program.
extern int ContrassegnoPostazione;      // token last written into this station's slot
extern int StatoDataInfoMu;             // 0 unknown, 1 written before today, 2 today or missing
extern double ProssimoControlloCodice;  // time of day (fraction) of the next token check
// Factor applied to the waits between retries (k × 0.12 seconds); 1 in the program.
extern double ScalaAttesaTentativi;

// --- Operations.
// Full path of "InfoMu.dat"; the first call of a run also works out StatoDataInfoMu.
void NomeFileInfoMu(QString& percorso);
// 1: re-creates the file (slot 0 = 13, every other record 0). 0: frees every lock slot
// and change mark, keeping the station slots. True on success.
bool CreaRecMultiUt(quint8 flag);
// The slot-file primitive: mode 0 take (flag: for reading), 1 release (flag: mark the
// other stations; rivendica: clear this station's own mark), 2 test this station's change
// mark, 3 this station's token (rivendica: write a fresh token). 0 when done or nothing
// was needed, 1 otherwise.
int GestFileMultiUt(int slot, int modo, quint8 flag, quint8& rivendica);
// 0 = locked.
int BloccaFileMultiUt(int slot, bool soloLettura);
int SbloccaFileMultiUt(int slot, bool segnaAltri, bool azzeraProprio);
// True when another station marked this station's change mark of the slot (the mark is
// cleared), and also when the test could not be made, so that the caller reloads.
bool ControllaVariatoDaAltri(int slot);
// True when the time of day has passed ProssimoControlloCodice; with no claim pending it
// then schedules the next check 30 seconds later.
bool TempoControlloCodice(quint8 rivendicaInCorso);
// True when another running copy owns this station number (checked at most every 30
// seconds, see TempoControlloCodice).
bool ControllaCodiceUtenteUnico(quint8& rivendica);
// 0: the occupied station slots, joined by "  - "; 1: frees this station's slot.
void UtentiCollegati(quint8 modo, QString& elenco);
void ElencoUtentiCollegati(QString& elenco);
void LiberaPostazione();
// The other stations connected to the data, by number and joined by "  - "; empty when none
// or not in network mode.
QString AltrePostazioniCollegate();
// A warning naming the other connected stations, when there are any.
void AvvisaUtentiCollegati();
// True, and logged, when the slot lies beyond the last lock slot.
bool ContrMaxRecMultiUt(int slot);
void ControllaDataInfoMu();
bool PrimoAvvioGiornoServer();
void ChiediUscitaRete();
bool ControllaSoloServer();
// Waits that long without letting window messages run.
void AttendiSecondi(double secondi);

// --- Shared by the retry loops of the slot file and of the named locks.
// Longest wait in milliseconds for another station's byte-range lock on a lock file (5000):
// the stations hold them for one read and one write only. A station that keeps one
// longer counts as a failed attempt of the retry loop.
extern int AttesaBloccoSistemaMs;
// The wait after the k-th failed attempt: k × 0.12 seconds (times ScalaAttesaTentativi).
void AttendiTentativoRete(int k);
// While the program closes by itself a question would answer yes at once: the retries
// then stop after this many rounds.
constexpr int GiriMassimiChiusuraForzata = 3;
// Asks the question of a retry loop (ConfermaTradotto); counts the rounds answered by
// themselves during a forced close and answers no once they reach the bound.
bool ChiediNuovoTentativo(const QString& domanda, int& giriChiusuraForzata);
// Logs once per run that the file system of the data folder keeps no byte-range locks.
void SegnalaBloccoDiSistemaAssente(const QString& percorso);

// --- The write locks of an act of the transaction journal.
// From TrattieniBlocchiScrittura to RilasciaBlocchiTrattenuti (nested pairs count as one), a
// slot taken for writing is kept when its holder frees it: the act may still undo what it
// wrote under it, and no other station may change the file meanwhile. Taking a slot the act
// holds again succeeds at once (the slot file says it is held, by this act). The end frees
// each slot as its holders asked (marking the other stations when any asked).
// annota is told of every slot the act takes for writing, at the moment it is taken (the
// transaction journal records it there, so that another station's recovery can free it); the
// outermost pair's routine holds until the keeping ends.
using AnnotazioneSlotAtto = void (*)(int slot);
void TrattieniBlocchiScrittura(AnnotazioneSlotAtto annota);
void RilasciaBlocchiTrattenuti();
// Ends the keeping without freeing: the act could not be undone and its journal stays, so its
// slots stay held until the recovery that undoes it frees them (AbbandonaBlocchiNominati too).
void AbbandonaBlocchiTrattenuti();
// Frees a write slot that an interrupted act (of this or of another station, whose program
// no longer runs) held, once its journal is played back; the other stations are marked.
void RilasciaSlotAttoInterrotto(int slot);

// Puts this file's globals back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoBlocchiPostazioni();

}  // namespace qo
