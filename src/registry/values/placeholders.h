#pragma once

// Placeholders in square brackets inside texts ("[DATA OGGI]", "[NOME UTENTE]", the
// field names of a registry, ...) replaced by current values, and the field formulas
// (LFORM) that compute a field from the other fields of the same record.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// Replaces every occurrence of "[" + tag + "]" (any case) by the value, left to right;
// a value that contains the placeholder itself is inserted once and never searched again.
void SostituisciSegnaposto(const QString& testo, const QString& tag, const QString& valore,
                           QString& risultato);
// "[RIGA DOC]" replaced by the row number in decimal.
void SostituisciRigaDoc(const QString& testo, int riga, QString& risultato);
// Every fixed tag; an empty text stays empty.
void EspandiSegnaposti(const QString& testo, const QString& numeroProgressivo,
                       const QString& dataDocumento, QString& risultato,
                       const QString& dataConsegna, const QString& numeroDocumento);
// Every field tag of the archive replaced by the record's value, then the tags left removed.
void EspandiCampiRecord(const QString& testo, const RecArchivio* archivio, const REC_254& record,
                        QString& risultato);
// Removes every "[...]"; a text that contains "#[" is left unchanged.
void RimuoviSegnaposti(const QString& testo, QString& risultato);
// The trimmed text between the first "[" and the first "]", or empty.
void EstraiTraQuadre(const QString& testo, QString& risultato);
// The first field position whose tag occurs in the text, or 0.
int CampoSegnapostoInTesto(const RecArchivio* archivio, const QString& testo);
// The value of the formula of the field at position a.
void CalcolaFormulaCampo(int posizione, const QString& corrente, const QString& formula,
                         QString& valore, const REC_254& record, const RecArchivio* archivio);
// Recomputes the formulas of a record until nothing changes (at most 61 passes).
void RicalcolaFormule(const RecArchivio* archivio, REC_254& record);
// "COD(" + 11 key characters + ")" + text: the digits of the text coded by the key.
void CodificaCifre(const QString& testo, QString& risultato);

}  // namespace qo
