#pragma once

// The routines of the rows editor that the editing loop and the save call: preparing the
// editor for a document, showing and reading back its rows, the totals panel, the posting page
// and the postings, the due dates of the rows editor and the party's notes.

#include <QString>

namespace qo {

struct RecArchivio;

// Preparation.
void ImpostaDidascalieArchivi();
void PreparaDettaglioDocumento();
void TraduciDettaglio();
void AggiornaTitoloDettaglio();
void AbilitaComandiDettaglio();
void AttivaFormuleColonne();
void ImpostaColoriPannello();
void ImpostaLarghezzeColonne(bool forza);
void MostraCodiceScadenze(bool daTestata);
void MostraDocumentiCollegati();
// The rows of the current document in the grid, with the header data and the row notices.
void MostraRigheDettaglio(bool conTestata, bool conAvvisi);
void MostraInfoCliente();
// The party's notes, when its registry asks for them to be shown.
void MostraNoteAnagrafica(const RecArchivio* archivio, const QString& nome);

// Editing.
void ConvalidaCellaAttiva();
void AzzeraUltimaCella();
// The grid into the row list, before a save, a print or a posting.
void ChiudiModificaDettaglio();
void RiepilogaQuantitaCodice();
void DistribuisciCostiCommerciali();
void RicalcolaImportiRighe();
void AggiornaPannelloDettaglio(bool totali);
void MostraStatoBlocco();

// Due dates of the rows editor: computed again for the document (false when they could not
// be), and their list text for the header.
bool CalcolaScadenzeDocumento(bool chiedi, bool salvataggio);
QString TestoTabellaScadenze();
// "Blocca il ricalcolo delle scadenze" is ticked.
bool RicalcoloScadenzeBloccato();

// Postings.
bool ControllaContiDettaglio();
void ContabilizzaDocumento(bool chiedi);
void FineDatiPrimaNota(bool salvaInAnagrafica);

}  // namespace qo
