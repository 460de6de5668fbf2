#pragma once

// The engine of the quick change of one registry field over the selected elements: the value
// built for each element (constant, progressive or random number, barcode, internal code,
// identifier, copy or transformation of another field, formula, search and replace, region of
// the province), the rewrite of each record and the stock-journal entry of a changed stock
// quantity. The window only gathers the parameters and shows the outcome.

#include "registry/archive/archive_context.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace qo {

// The kinds of change (the window's radio items and pages, in order).
enum ModoModificaRapida : int {
  MrCostante = 0,
  MrProgressivo = 1,
  MrCasuale = 2,
  MrCopia = 3,
  MrCalcola = 4,
  MrSostituisci = 5,
  MrRegione = 6,
};

// The kinds of the progressive page.
enum TipoProgressivoModifica : int {
  MrNumeroProgressivo = 0,
  MrCodiceBarre = 1,
  MrZeriIniziali = 2,
  MrCodiceInterno = 3,
  MrIdentificatore = 4,
};

// What one run changes. Field positions are field indexes (1..Arita), 0 for none.
struct ParametriModificaRapida {
  int modo = MrCostante;
  int campo = 0;           // the field written
  int campoOrigine = 0;    // the copy's source
  int campoProvincia = 0;  // the field holding the province
  QString costante;
  int tipoProgressivo = MrNumeroProgressivo;
  double numeroIniziale = 1.0;
  double incremento = 1.0;
  int lunghezzaMinima = 0;  // progressive page
  double daNumero = 0.0;
  double aNumero = 0.0;
  int lunghezzaMinimaCasuale = 0;  // random page
  int tipoCopia = 1;               // 1..11
  QString separatore;              // as typed
  QString prefisso;
  QString suffisso;
  bool inserireSpazio = true;
  bool togliSpazi = false;
  int calcolo = 0;  // 0 formula, 1 conversion to lire, -1 neither chosen
  QString formula;
  bool soloSostituzione = true;
  QString ricercare;
  QString sostituireCon;
  // The text of the log line (caption and description of the change); none when empty.
  QString testoLog;
};

struct EsitoModificaRapida {
  bool eseguita = false;             // the walk ran (the checks before it passed)
  int modificati = 0;                // records rewritten
  int erroriFormula = 0;             // elements left unchanged because the formula gave an error
  int nonScritti = 0;                // records that could not be rewritten
  int movimentiMagazzino = 0;        // stock-journal entries written
  int movimentiNonScritti = 0;       // stock-journal entries that could not be written
  bool interrotta = false;           // the person stopped after a formula error
  bool contatoreNonSalvato = false;  // the barcode counter could not be saved
};

// --- Field lists of the window.
// The number of fields the registry view shows (the length of the window's lists).
int NumeroCampiElencoModifica(const RecArchivio* archivio);
// The field index of a list position (1..NumeroCampiElencoModifica), 0 when out of range.
int CampoDaPosizioneElenco(const RecArchivio* archivio, int posizione);
// The list position of a field index, 0 when the field is not in the list.
int PosizioneElencoDaCampo(const RecArchivio* archivio, int campo);
// One entry of a field list: the position with two digits at least, two blanks, the name.
QString VoceElencoCampi(const RecArchivio* archivio, int posizione);
// The list position written at the start of an entry, 0 for an empty or foreign text.
int PosizioneDaVoceElenco(const QString& voce);

// --- Formula references.
struct RiferimentoFormula {
  int inizio = 0;     // index of the "@" in the formula
  int lunghezza = 0;  // "@" and digits
  int posizione = 0;  // list position referred to
};
// The references "@nn" of the formula, left to right. A reference is "@" followed by a list
// position from 1 to numeroCampi written with two digits at least; where three digits form a
// position in range ("@100" among more than 99 fields) that longer reference is taken, never
// "@10" followed by the digit 0.
std::vector<RiferimentoFormula> RiferimentiFormula(const QString& formula, int numeroCampi);
// The formula with each reference replaced by valore(position). With calcolo a value loses
// its "." (thousands separators) and an empty value becomes "0".
QString SostituisciRiferimenti(const QString& formula,
                               const std::vector<RiferimentoFormula>& riferimenti,
                               const std::function<QString(int)>& valore, bool calcolo);

// --- Values.
// A number as the target field writes it: its format code when numeric (else code 0), blank
// for zero.
QString TestoNumeroCampo(const RecArchivio* archivio, int campo, double valore);
// Left-pads with "0" up to the minimum length, limited to 0..field length.
QString ZeriIniziali(const RecArchivio* archivio, int campo, const QString& testo,
                     int lunghezzaMinima);
// The separator of the copy kinds: the first character of the trimmed text, a blank for none.
QChar SeparatoreParole(const QString& testo);
// The word of copy kinds 2 to 5 and what stays in the source for the transfers (kinds 4, 5).
// Without the separator the whole text is the word and the source is left empty.
void ParolaDaCopiare(const QString& sorgente, int tipo, QChar separatore, QString& parola,
                     QString& resto);
// Copy kinds 6 to 10 applied to a text (kind 11 needs the table: see the engine).
QString TrasformaCopia(const QString& testo, const ParametriModificaRapida& p);

// --- The run.
// Checks the parameters (errors shown before any record is touched: "Campo non definito",
// the random interval, "Formula non definita", "Nessuna scelta effettuata", a barcode counter
// that cannot give a valid EAN for each element) and then walks the selected elements from
// PElemtr, rewriting each record. avanza is called once per selected element (may be empty).
// The result says what happened; nothing is shown at the end (the window does it).
EsitoModificaRapida EseguiModificaRapida(RecArchivio* archivio, const ParametriModificaRapida& p,
                                         const std::function<void()>& avanza);

// --- Remembered until the program ends.
// The chosen field of the last use per registry kind (0 articles, 1 customers, 2 suppliers,
// 3 the fourth registry); 0 none.
extern std::array<int, 4> CampoModificaRapidaRicordato;
// "Sostituire solo i campi dell'anagrafica senza calcolare il risultato" (ticked at start).
extern bool SoloSostituzioneModificaRapida;
// Slot of a registry kind in CampoModificaRapidaRicordato.
int IndiceTipoModificaRapida(Tarchivio tipo);
void AzzeraStatoModificaRapidaAnagrafica();

}  // namespace qo
