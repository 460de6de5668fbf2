#pragma once

// The record editor's ways of making new records from data at hand: the queued preset values,
// the automatic code and barcode of a new record, "Duplica", "Duplica x Nuovo Lotto", a run
// of consecutive elements, the copy and paste of a whole record through the clipboard file
// "AppuntiAnagrafica.txt" shared by the workstations, and the sizes-and-colours variants.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qo {

class TFormInser;

inline const QString NomeAppuntiAnagrafica = QStringLiteral("AppuntiAnagrafica.txt");

// --- Pure rules.
// An automatic code: the number as a plain integer, left-padded with "0" to the width.
QString TestoCodiceAutomatico(double numero, int larghezza);
// The width of the automatic code: the field's length or LUNG_CODICE_AUT, the smaller.
int LarghezzaCodiceAutomatico(const RecArchivio* archivio);
// The standard field numbers emptied when an article is copied.
const std::vector<int>& CampiQuantitaArticolo();
// The lines of the clipboard file for the values of the fields (values[p − 1] of position p):
// the value without control characters and outer blanks, a tab, the field's name.
QStringList RigheAppuntiAnagrafica(const RecArchivio* archivio, const QStringList& valori);
// The values of the clipboard file's lines for the archive: each line's name matched with the
// fields' names (trimmed, upper-cased, first match), a line without a name on the field at its
// line number; unmatched lines dropped. The value is trimmed and cut to the field's length.
std::vector<std::pair<int, QString>> ValoriAppuntiAnagrafica(const RecArchivio* archivio,
                                                             const QStringList& righe);
QString PercorsoAppuntiAnagrafica();

// --- On the editor.
// The queued preset values into the grids.
void ApplicaValoriPreimpostati(TFormInser& f);
// The first free automatic code (or the next of "Utilizza il codice" with daParametro) into the
// code field; false when no code was given.
bool AssegnaCodiceAutomatico(TFormInser& f, bool daParametro);
// A new barcode into the barcode field; salvaOpzioni saves the archive's shared options.
bool AssegnaCodiceBarre(TFormInser& f, bool salvaOpzioni);
// "Assegna Nuovo Codice" and "Aggiorna Codice a Barre", with their confirmations.
void AssegnaNuovoCodice(TFormInser& f);
void AggiornaCodiceBarre(TFormInser& f);
// The code and barcode of a new record.
void AssegnaCodiciNuovoRecord(TFormInser& f);
void AzzeraCampiQuantita(TFormInser& f);
void Duplica(TFormInser& f);
void DuplicaNuovoLotto(TFormInser& f);
void InserisciConsecutivi(TFormInser& f);
void CopiaInAppunti(TFormInser& f);
void IncollaDaAppunti(TFormInser& f);
// The sizes-and-colours mode of the "Note" button applies.
bool ModoTaglieColori(const TFormInser& f);
QString CaptionTaglieColori(const RecArchivio* archivio);
void InserisciTaglieColori(TFormInser& f);

// The archive is an articles archive (its TipoArchArticoliOk); false for none.
bool ArticoliOk(const RecArchivio* a);

}  // namespace qo
