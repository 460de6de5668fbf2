#pragma once

// What the goods loading window does with its rows as a whole: the update of the warehouse
// (the load posted as a manual movement through the stock update, as one act), the work file
// that keeps suspended rows between openings, the article-list files, the import of rows, the
// printed list, the hand-over of the rows to a production run and to the label print, and the
// grouping of equal rows.
//
// The engines take the rows and the load's data as values; the routines on a FinestraCarico
// read the grid and the page "Dati", call them, and put the result back on the window.

#include "warehouse/loading/goods_loading_rows.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qo {

class FinestraCarico;
class RigheDocumento;

// Stored names.
inline const QString PrefissoFileUscitaCarico = QStringLiteral("AppUscIv");
inline const QString EstensioneListaArticoli = QStringLiteral("Laa");
inline const QString FiltroListaArticoli = QStringLiteral("Lista Articoli|*.Laa");
// Movement kind of a load and its log kind and codes.
constexpr int TipoMovimentoCaricoManuale = 2;
constexpr int TipoLogCarico = 2;
constexpr int CodiceLogErroreCarico = 50;
constexpr int CodiceLogCarico = 51;

// The load's data as the page "Dati" and the options hold them.
struct DatiCarico {
  QString NumeroCampo;  // the text of "Inv N."
  QDate Data;
  QString Riferimento;                                 // "Rif."
  int Categoria1 = 0, Categoria2 = 0, Categoria3 = 0;  // journal categories (combos 5, 6, 7)
  bool Quantita = true;                                // "Quantità": the stock fields
  bool Costi = true;                                   // "Costi": the cost fields
  int Utente = 0;                                      // UtenteCarico
  // The hidden supplier data, filled only by the supplier search.
  bool Nuovo = false;
  QString Citta, Zona, Cap, Prov;
  // The copies of the totals ("imp.", "iva", "tot."), checked as numbers after the update.
  QString Imponibile, Iva, Totale;
};

// The load number text: the workstation number and "/" before the field in an installation of
// several workstations, "/U" and the user's two digits after it with a user ("3/12/U05").
QString NumeroCarico(const QString& numeroCampo, int utente);
// The work file of the suspended rows of the user (or of the company without a user).
QString NomeFileUscitaCarico(int utente);

// How an update ended.
enum class EsitoCarico {
  NonEseguito,  // refused before the stock moved (no rows, a question answered "No")
  Fallito,      // the stock update failed: nothing was recorded, rows and number stay
  Registrato,   // posted: the next number is in CaricoUltimoNumero
};
// The update of the warehouse with the rows (already filtered): the checks and questions, the
// stock update with movement kind 2 inside one act, the log lines. contoEuroLire is the net
// count of lire/euro conversions; caption the window caption (for the log line).
EsitoCarico RegistraCaricoRighe(RigheDocumento& righe, const DatiCarico& dati, int contoEuroLire,
                                const QString& caption);

// The production work file: 22 lines for each used row (the quantity's sign inverted, the
// load number and year, the additional columns and the categories as shown).
QStringList RigheFileProduzioneCarico(const RigheCarico& righe, const QString& numeroCampo,
                                      const QDate& data);

// --- The routines of the window.

// "Aggiorna Magazzino": true when the load was posted (the grid then empty, the number
// advanced).
bool RegistraCarico(FinestraCarico& f);
// The close query: true when the window may close.
bool ConfermaUscitaCarico(FinestraCarico& f);
// Appends the rows of a row file to the grid; true when the file opened.
bool CaricaFileUscita(FinestraCarico& f, const QString& nomeFile);
// Writes the rows (the "Copia"-marked ones when any is marked) to a row file; tutte writes
// every row whatever the marks (the suspension keeps every row). False when it failed.
bool SalvaListaArticoli(FinestraCarico& f, const QString& nomeFile, bool accoda,
                        bool tutte = false);
// "Copia tutte le righe su" (rewrite) and "Aggiungi tutte le righe su" (append).
void ScegliFileLista(FinestraCarico& f, bool accoda);
// "Incolla da".
void IncollaListaArticoli(FinestraCarico& f);
// "Importa Dati" and "Parametri Importa Dati".
void ImportaRigheCarico(FinestraCarico& f);
void ParametriImportaRigheCarico();
// "Stampa".
void StampaCarico(FinestraCarico& f);
// "Produzione Manuale" / "Produzione Automatica".
void EsportaProduzione(FinestraCarico& f, bool automatica);
// "Stampa Etichette".
void StampaEtichetteCarico(FinestraCarico& f);
// "Raggruppa Articoli".
void RaggruppaArticoliCarico(FinestraCarico& f);
// At set-up: the suspended rows restored and their work file deleted; true when it restored.
bool RipristinaRigheSospese(FinestraCarico& f);

}  // namespace qo
