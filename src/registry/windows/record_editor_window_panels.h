#pragma once

// Around the record editor's grid, on the window: the side panel, the photo, the colours the
// record gives the window, the turnover bar, the folder of files archived for the element, the
// support panel with its clock, the window's geometry and the commands that open the other
// areas on the element shown. The values they show come from record_panels.h.

#include <QString>

namespace qo {

class TFormInser;
struct ELEM;
struct INF_CAMPI;
struct RecArchivio;
struct TotaliHotLine;

// --- On the editor.
void AggiornaColoreArticolo(TFormInser& f);
void ApplicaColoriRecord(TFormInser& f);
void MostraFotoEditor(TFormInser& f);
// The photo changes waiting for the save, on the element saved.
void SalvaModificheFoto(TFormInser& f, const ELEM* elemento);
void AggiornaBarraFatturato(TFormInser& f);
void AggiornaPulsanteCartella(TFormInser& f);
// The notes window opens by itself when the record's notes flag asks for it.
void MostraNoteAutomatiche(TFormInser& f);
// The support panel: the clock started at showing, and its tick.
void AvviaCronoSostegno(TFormInser& f);
void TickCronoSostegno(TFormInser& f);
// The support totals refreshed from the log without opening it (at showing).
void AggiornaTotaliSostegno(TFormInser& f);
// Writes the support totals into the fields after the position of standard field 28; true
// when they count as changed.
bool ScriviTotaliSostegno(TFormInser& f, const TotaliHotLine& totali);
// Geometry of the window, per archive: applied at showing, stored at closing.
void RipristinaGeometriaEditor(TFormInser& f);
void SalvaGeometriaEditor(TFormInser& f);
// The help file of a field, shown by the "help" view and by "Informazioni sul Campo": the
// field's information file + ".rtf" in the help folder when that file exists, else the default
// file name of the field (the archive kind's prefix and the catalogue name equal to the
// field's name, empty when the catalogue has none) + ".rtf".
QString FileHelpCampo(const RecArchivio* a, const INF_CAMPI& c);
// Connects the commands of the linked areas, the photo, colours, folder and support panel.
void CollegaComandiPannelli(TFormInser& f);

}  // namespace qo
