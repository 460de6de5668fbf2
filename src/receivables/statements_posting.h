#pragma once

// Posting into a statement of account from outside the statement windows, and removing the
// movements of a document again. Every posting holds the statement's named lock
// ("RecEsC" + kind digit + element code) from before the statement is read until it is
// saved, so that two stations never post to one statement at once.

#include <QString>

#include <cstdint>

namespace qo {

struct Documento;
struct ELEM;
struct RecArchivio;
struct NodoEstrConto;

// Appends one movement to the element's statement: a manual movement or an agent's
// commission, with the document year, number and series it names (numero 0: the number read
// from the description) and no reference tag. True when the movement was stored; false, with
// the reason shown, when it was not (no element, lock refused, no progressive number, the
// statement unreadable or not saved), the statement on disk then being as it was.
bool AggiornaEstrattoConto(RecArchivio* archivio, ELEM* elemento, int giorno, int mese, int anno,
                           int annoDoc, const QString& note, const QString& descrizione,
                           double dare, double avere, int numero, std::uint8_t bollettario);
// The same for a movement of the document doc (its year, number and series). modo 0 no tag,
// 1 the document posted (doc's reference tag ending in "E" added to the notes), 2 its
// collection or payment (tag ending in "P").
bool AggiornaEstrattoConto(const Documento& doc, RecArchivio* archivio, ELEM* elemento, int giorno,
                           int mese, int anno, const QString& note, const QString& descrizione,
                           double dare, double avere, int modo);
// The same with the reference tag given (empty: none), cut into the notes' room.
bool AggiornaEstrattoContoConSigla(RecArchivio* archivio, ELEM* elemento, int giorno, int mese,
                                   int anno, int annoDoc, const QString& note,
                                   const QString& descrizione, double dare, double avere,
                                   int numero, std::uint8_t bollettario, const QString& sigla);
// Reads the statement, adds the node and saves it. A statement that exists but cannot be
// read is never replaced: false. A missing statement file is created (asking first while
// the archive never had one).
bool InserisciMovimentoEC(RecArchivio* archivio, ELEM* elemento, const NodoEstrConto& nodo);
// The name of the lock a party's statement is read and written under (the window that edits
// it takes the same one).
QString NomeBloccoEC(const RecArchivio* archivio, const ELEM* elemento);
// A run of postings (a multiple collection): from IniziaSerieEstrattiConto the statement of
// the party posted to is read once and kept in memory under its lock, AggiornaEstrattoConto
// adds to it, and it is written when the run posts to another party and when
// ConcludiSerieEstrattiConto ends the run (without scrivi the movements still held are
// dropped). False when a statement of the run could not be written (the reason shown).
void IniziaSerieEstrattiConto();
bool ConcludiSerieEstrattiConto(bool scrivi);
void AzzeraStatoSerieEstrattiConto();
// The tail of a description longer than 45 characters moved into the notes; the
// description keeps up to its last "-" among its first 46 characters, else 45.
void SpezzaDescrizioneEC(QString& note, QString& descrizione);

// Remove movements (by emptying their notes and saving); true when at least one was removed.
// The movements of the document doc: those whose notes hold its reference tag ("P" the
// collection's, else "E").
bool AnnullaEstrattoContoDocumento(const Documento& doc, RecArchivio* archivio, ELEM* elemento,
                                   bool pagamento);
bool AnnullaMovimentiConTesto(RecArchivio* archivio, ELEM* elemento, const QString& testo);
bool AnnullaMovimentoEstrattoConto(RecArchivio* archivio, ELEM* elemento, int giorno,
                                   std::uint8_t bollettario, int numero, const QString& descrizione,
                                   const QString& note, int annoDoc, int anno, int mese);

}  // namespace qo
