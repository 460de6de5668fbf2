#pragma once

// The record editor: the one place where a record of any registry (articles, customers,
// suppliers, the fourth registry and the archives the user creates) is inserted, modified,
// viewed, duplicated or deleted. Other areas reach it through InserisciAnagrafica,
// GestioneDati and GestioneElemento (record_editor_window.h declares the first two, which the
// main window calls). The editor shows the record in the window TFormInser, one row per field,
// and keeps the archive's element list in step with the record file: a record is appended,
// rewritten in place or marked deleted, never moved.
//
// A record being modified or deleted is held under the named lock "RecArc" + kind + internal
// code for as long as the editor works on it; an insertion holds "RecArc" + kind + "0".

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace qo {

class TFormInser;

// --- Editor state: one set, replaced by each entry routine.
extern RecArchivio* ARCHATT;  // the archive being edited
extern ELEM* ElementoAttivo;  // the element shown; null for a new record
extern REC_254 RecordAttivo;  // the working copy of the record
extern int CodiceAttivo;      // CodiceInt remembered around a linked area
// Exactly one mode is set (internal codes −1 insert, 0 modify, 1 view, 2 delete).
extern bool ModoInserimento;
extern bool ModoModifica;
extern bool ModoVisualizza;
extern bool ModoCancella;
extern bool DuplicaOk;                // modify mode entered to save as a new copy
extern bool LottoOk;                  // modify mode entered for a new production lot
extern bool SalvatoOk;                // the person confirmed the window
extern bool InseritoComeNuovoOk;      // the record shown was saved as a new element
extern bool DatiModificatiOk;         // a value changed since the load or the last save
extern bool FotoDaSalvareOk;          // a new photo waits for the save
extern bool FotoDaCancellareOk;       // the photo is to be deleted at the save
extern bool ConsentiEstrattoContoOk;  // the caller allows the statement of account
// A statement-of-account window is open (set by receivables): the editor then offers no other.
extern bool EstrattoContoAperto;
extern int DatoEstrattoConto;         // passed unchanged to the statement of account
// For each row of the main grid (0..240): the page (1..5, 0 none) that also shows it and the
// row within that page.
extern std::array<std::pair<int, int>, MaxCampiArchivio + 1> MappaPagine;
extern int PaginaAttiva;             // 0 "Anagrafica", 1..5 the optional pages
extern QString TestoChiaveIniziale;  // the key fields as loaded, each followed by "§"
extern QString PaginaHelp;           // help page of the mode and archive kind
// Field slots of the value checks (positions, −1 when not in use).
extern int CampoCitta;
extern int CampoPartitaIva;
extern int CampoCodiceFiscale;
extern int CampoColoreArticolo;
extern int CampoDuplicato1;
extern int CampoDuplicato2;
// The value of every field (by position) as the window got it, loaded or last saved: a save in
// modify mode writes only the fields whose value differs from it.
extern QStringList ValoriCaricatiEditor;
// The named lock of the record that the editing holds; empty when it holds none (view mode):
// a save of a record whose lock the editing does not hold takes the lock for the write.
extern QString BloccoRecordEditor;

// The editor's globals back to their start values (AzzeraStatoArchivi calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoEditorAnagrafica();

// The window, created when nothing created it yet (the program creates it at start).
TFormInser& FinestraEditor();

// --- Entry routines (InserisciAnagrafica and GestioneDati: record_editor_window.h).
// Works on one element: modo 0 modify, 1 view, 2 delete. datoEstrattoConto goes unchanged to
// the statement of account, which consentiEstrattoConto allows. True when the person
// confirmed the window; false at once for no archive, no element or a refused access.
bool GestioneElemento(RecArchivio* archivio, ELEM* elemento, int modo, int datoEstrattoConto,
                      bool consentiEstrattoConto);

// --- Modes and names.
void ImpostaModoEditor(int codice);  // −1 insert, 0 modify, 1 view, 2 delete
int CodiceModoEditor();
bool EditorInModifica();  // insert or modify mode
// The window's caption for the mode and the archive: the windows' prefix, then "Duplica" (while
// duplicating), else "Inserisci", "Modifica", "Visualizza" or "Cancella" by mode, a blank and
// the archive's element name.
QString CaptionModoEditor(const RecArchivio* archivio);
// "anagrafica\<verb>_<kind>.html" for a mode code and archive kind.
QString PaginaHelpEditor(int codiceModo, Tarchivio tipo);
// The key fields of a record: for articles standard fields 1 and 3, for other kinds 1, 2 and
// 4, each trimmed and followed by "§".
QString TestoChiaveRecord(const RecArchivio* archivio, const REC_254& record);

// --- Working on the record (the window must be prepared for the archive).
// RecordAttivo into the grids; the start state of the window afterwards (presets applied
// when asked).
void CaricaRecordAttivo(TFormInser& f);
void ImpostaStatoIniziale(TFormInser& f, bool applicaPreimpostati);
// The main grid's values into the all-fields grid.
void CopiaGrigliaInDati(TFormInser& f);
// The all-fields grid into RecordAttivo: control characters removed, the field's text
// transformation applied, each value cut to its field.
void ComponiRecordAttivo(TFormInser& f);
// Saves the record shown (insert or modify mode). suonoOk allows the sound and the message of
// the insertion; messaggioForzato always shows "Inserimento effettuato". False when nothing
// was written: a "No" to a confirmation or a write that failed (the person has been told and
// the values stay in the window).
bool SalvaDati(TFormInser& f, bool suonoOk, bool messaggioForzato);
// A deletion of more than 600 chosen elements: no log line is written per element.
extern bool CancellazioneInMassa;
// Deletes ElementoAttivo (delete mode). fileAperto: the caller holds the archive's record file
// open and exclusive (the batch of "Cancella tutti"). False when the record was not deleted
// ("Cancellazione non riuscita").
bool CancellaElementoAttivo(TFormInser& f, bool fileAperto);
// The main button (BitBtn1, F2): save, duplicate, new lot, consecutive insertion or delete
// by mode; then the window closes unless "Inserisci in successione" keeps it open.
void PremiPulsantePrincipale(TFormInser& f);
// "Salva e continua": saves and keeps the window open.
void SalvaEContinua(TFormInser& f);
// "Azzera dati": empties every grid.
void AzzeraDatiEditor(TFormInser& f);
// The close question: true when the window may close.
bool ChiusuraConsentita(TFormInser& f);

// Around a linked area that may reload the archive: Prima remembers the element's internal
// code, Dopo warns and forgets the element when it no longer carries that code. Dopo returns
// false when the archive was reloaded under the editor.
void PrimaDiAreaCollegata();
bool DopoAreaCollegata();

}  // namespace qo
