#pragma once

// The words a registry uses for itself: its display and file names, the singular and
// plural nouns of its elements with the Italian article that fits them, the short texts
// that describe one element, a few fixed messages and the square-bracket and "#" tags.
// The plural names of the three main registries (NomeElementiClienti, ...) are declared
// in registry_services.h, where their callers include them.

#include "registry/archive/archive_context.h"
#include "registry/services/registry_services.h"

#include <QString>

namespace qo {

// --- Archive names; every result trimmed, lower case with an initial capital.
QString NomeVisArchivio(const RecArchivio* archivio);
QString NomeFileArchivioCap(const RecArchivio* archivio);
// The text when not blank, else the display name, else the file name (FORNITOR gives
// "Fornitori").
QString NomeODefaultArchivio(const RecArchivio* archivio, const QString& testo);
QString TitoloArchivio(const RecArchivio* archivio);
QString NomeElementoArchivio(const RecArchivio* archivio);
QString NomeElementiArchivio(const RecArchivio* archivio);
QString NomeElementoArticoli();
QString NomeElementoClienti();
QString NomeElementoFornitori();

// --- Nouns with their article (the noun must not be empty).
QString DiArticoloPlurale(const QString& testo);
QString ArticoloPlurale(const QString& testo);
QString ArticoloSingolare(const QString& testo);
QString NomeElementiConDi(const RecArchivio* archivio);
QString NomeElementoConArticolo(const RecArchivio* archivio);
QString NomeElementiConArticolo(const RecArchivio* archivio);

// --- Texts of one element; a null element reads as blank fields.
QString PrimoCampoElemento(const RecArchivio* archivio, const ELEM* elemento);
QString CodiceDescrArticolo(const RecArchivio* archivio, const ELEM* elemento);
QString NomeCittaElemento(const RecArchivio* archivio, const ELEM* elemento);
void IndirizzoElemento(const RecArchivio* archivio, const ELEM* elemento, QString& nome,
                       QString& continuazione, QString& indirizzo, QString& localita);
// The trimmed field of the element with the internal code; blank when none has it.
QString TestoCampoCodice(const RecArchivio* archivio, int codice, int numeroCampo);
// The same for the field at a position of the archive's definitions.
QString TestoCampoCodicePos(const RecArchivio* archivio, int codice, int posizione);
QString DescrizioneCodice(const RecArchivio* archivio, int codice);

// --- Messages.
QString MsgFiltroCategorieArticoli();
QString MsgFiltroCategorieClienti();
void MsgProdottiModificati(int quanti);

// --- Tags.
QString TagTraParentesi(const QString& testo);
QString TagTraParentesiMaiuscolo(const QString& testo);
bool ContieneTag(const QString& testo);
bool ContieneSegnapostoSistema(const QString& testo);
bool TagAbilitato(int codice, const QString& listaTag);
QString SpaziPerSeparatori(const QString& testo);

}  // namespace qo
