#pragma once

// Named record locks: before a station changes one record of a shared archive it takes
// a lock under a name chosen by the caller ("RecArc" + kind + record, a file name, ...).
// The locks live in "InfoMuCf.dat" in the archives folder, one 200-byte record per name
// ever used, appended and never removed:
//
//   0    1   held flag (1 held, 0 free)
//   1    1   station that last wrote the record (low byte)
//   2    1   length (0..98) of the user name
//   3   98   user name of that station, Windows-1252
//   101  1   length (0..98) of the lock name
//   102 98   lock name, Windows-1252
//
// The search and the write of a record run under a byte-range lock of the operating
// system on the whole file, so two stations never both take one name nor both append
// at one position. In single-user mode every take succeeds at once and nothing is written.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qo {

extern const QString NomeInfoMuCf;  // "InfoMuCf.dat"

constexpr int LunghezzaRecInfoMuCf = 200;
constexpr int MaxCaratteriBloccoNominato = 98;  // user name and lock name
constexpr int TentativiAperturaInfoMuCf = 7;

// Station number + " - " + user name of the record found by the last call; empty when
// none was found.
extern QString OccupanteBloccoNominato;
// True when the last call gave up because the file could not be opened.
extern bool ErroreReteBlocchiNominati;
// Puts the two globals above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoBlocchiNominati();

// One record of the file.
struct RecBloccoNominato {
  bool occupato = false;
  quint8 postazione = 0;
  QByteArray utente;  // at most 98 bytes
  QByteArray nome;    // at most 98 bytes
};
// The 200 stored bytes (texts longer than their field are cut; unused bytes are 0).
QByteArray CodificaRecBloccoNominato(const RecBloccoNominato& rec);
// From 200 stored bytes; a length above 98 reads as 98.
RecBloccoNominato DecodificaRecBloccoNominato(const QByteArray& dati);

void NomeFileInfoMuCf(QString& percorso);
// Empties the file, creating it when missing. True on success.
bool CreaFileInfoMuCf(const QString& percorso);
// Trims the name; true when no lock is needed (single-user mode, the program closing,
// station 0, or a blank name).
bool BloccoNominatoSuperfluo(QString& nome);
// Takes (prendi 1) or frees (0) the named lock; false when refused or when the file could
// not be opened.
bool GestBloccoNominato(const QString& nome, quint8 prendi);
bool BloccoNominatoSemplice(const QString& nome);
bool SbloccaArchivio(const QString& nome);
// Takes the lock, asking the person to retry while another station holds it.
bool ChiediBloccoNominato(const QString& nome, const QString& etichetta);
// ChiediBloccoNominato with the label "L'Archivio " + descrizione.
bool BloccaArchivio(const QString& nome, const QString& descrizione);
// In multi-user mode empties the file and takes the lock "Inizio" (the server at start).
void AzzeraBlocchiArchivi();

// The named locks of an act of the transaction journal: from TrattieniBlocchiNominati to
// RilasciaBlocchiNominatiTrattenuti (nested pairs count as one) a name taken is kept when its
// holder frees it, and taking it again succeeds at once; the end frees them.
// annota is told of every name the act takes, at the moment it is taken (the transaction
// journal records it there, so that another station's recovery can free it); the outermost
// pair's routine holds until the keeping ends.
using AnnotazioneBloccoNominatoAtto = void (*)(const QString& nome);
void TrattieniBlocchiNominati(AnnotazioneBloccoNominatoAtto annota);
void RilasciaBlocchiNominatiTrattenuti();
// Ends the keeping without freeing: the act could not be undone and its journal stays, so its
// names stay held until the recovery that undoes it frees them.
void AbbandonaBlocchiNominatiTrattenuti();
// Frees a name that an interrupted act held, once its journal is played back.
void RilasciaBloccoNominatoAttoInterrotto(const QString& nome);

}  // namespace qo
