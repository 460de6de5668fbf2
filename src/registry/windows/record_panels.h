#pragma once

// The values shown around the record editor's grid (record_editor_window_panels.h puts them
// into the window): the colours a record names, the folder of files archived for the element,
// the info view, the support clock and totals, the turnover bar.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

// The percentage bar of the record (Panel_Bar).
struct BarraFatturato {
  bool Visibile = false;
  int Percento = 0;  // 0..100
  QString Aiuto;     // the hint
  QString Etichetta;
};
// The archived-files folder command: its hint and its menu caption.
struct TestiCartella {
  QString Suggerimento;
  QString Voce;
};

struct TotaliHotLine;

// --- Pure rules.
// The colour a value names: the digits of the (at most 20) characters after its last "#", or
// of the whole value without one; 0 when there are none.
int NumeroColoreValore(const QString& valore);
// The background of the record: the number the background field names (0 when colours are not
// managed), then the due-date rule: with the due date not yet within the warning days, the
// customers' "##" mark gives $B5D5DD and otherwise the colour is dropped; else (due, past,
// blank or invalid) $CCCEFF. Above 100 a colour, else none.
int ColoreSfondoRecord(int numeroSfondo, bool scadenzaGestita, int chiaveOggi, int chiaveScadenza,
                       bool marcaClienti);
// The side-panel colour of a text's marks (<ColRed>, <ColBlue>, <ColGreen>, <ColViola>); -1
// for the window colour.
int ColoreMarcheTesto(const QString& testo);
// The folder name of an element: the trimmed value, printable characters only; a blank one
// the internal code in six digits, "Def" without an element.
QString NomeCartellaElemento(const QString& valore, const ELEM* elemento);
// The "info" view: for each field with an info kind, its name and value.
QString TestoInfo(const RecArchivio* archivio, const std::function<QString(int)>& valore);
// Minutes of the support clock: elapsed minutes + 0.49 rounded, at least 1.
int MinutiSostegno(qint64 secondiTrascorsi);
// "mm:ss" of a time in seconds.
QString TempoSostegno(int secondi);
// The summary field of the support totals.
QString RiepilogoSostegno(int secondi, int secondiDisponibili, double residuo);
// The identification text of a customer for a support call.
QString TestoIdentificazione(const QString& dataOra, const QStringList& campi,
                             const QString& consulente);

// --- Photo, bar and folder.
void CancellaFotoElemento(const RecArchivio* archivio, const ELEM* elemento);
// The bar of the element's percentage field: shown for a field set as the bar's, the
// percentage of its value (0..100), the field's help as hint, the caption "name : n %" followed
// by the field named between square brackets in the help, with its value.
BarraFatturato CalcolaBarraFatturato(const RecArchivio* archivio, const ELEM* elemento);
// The hint and caption of the archived-files folder command, by whether the folder exists.
TestiCartella TestiPulsanteCartella(bool esiste, const QString& nomeElemento);

}  // namespace qo
