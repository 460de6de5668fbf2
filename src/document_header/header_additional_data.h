#pragma once

// The areas of the header editor with rules of their own: the additional data of the document
// (up to 33 named values, made from the type's templates, checked for mandatory entries,
// carrying notices), the analysis categories, the cost labels and the automatic stamp duty,
// withholding and contributions, and the work phases; with what the e-invoice writer calls on
// the header.

#include <QString>
#include <Qt>

#include <array>
#include <optional>
#include <vector>

namespace qo {

struct Documento;

// The notices shown once per document and the moments of the last repeated notice and of the
// last warning on missing values back to their start (AzzeraMemoriaTestata and
// AzzeraStatoFinestraTestata call it); a global added to this file gets its start value there
// too.
void AzzeraStatoAvvisiAggiuntivi();

// --- Additional data.
// One row of the editor's additional data: the question it shows (1..NumDomandeDoc), its name
// and its value as the editor holds them. The rows are read from the header once, when the
// editor shows the document, and kept as the person edits them in the grid; the colours, the
// stamp duty, the commands and the header read them from here, never from the grid.
struct RigaDatoAggiuntivo {
  int domanda = 0;
  QString nome;
  QString valore;
  bool operator==(const RigaDatoAggiuntivo&) const = default;
};
// The rows as the editor holds them.
const std::vector<RigaDatoAggiuntivo>& RigheDatiAggiuntivi();
// A cell of the grid changed by the person (column 0 the name, 1 the value): its row takes it.
void CambiaCellaDatiAggiuntivi(int colonna, int riga, const QString& testo);
// The rows from the header's questions in use, shown in the grid: the values' totals and
// categories first, then the party's fields of any bracketed name.
void MostraDatiAggiuntivi();
// The rows back into the header (the values only while the group shows).
void RegistraDatiAggiuntivi();
// The values of question n (every one with 0) whose template holds "[" made again from it;
// true when one was.
bool AggiornaDatiAggiuntivi(int domanda);
// The values whose template holds column totals ("[TOT-$C1]" ...) or category tags
// ("[CAT-$A]" ...) made again, while the document may be changed.
void AggiornaSegnapostiAggiuntivi(bool totali, bool categorie);
// The same on a document: the column totals of its rows, and the category tags from the texts
// of the three categories when given.
void AggiornaSegnapostiAggiuntivi(Documento& doc, bool totali,
                                  const std::optional<std::array<QString, 3>>& categorie);
// The value of question n (1-32) from the e-invoice writer, in the header and in its grid row.
void ImpostaRispostaAggiuntiva(const QString& testo, int domanda);
// The colours (0xBBGGRR) of a row's name (column 0) or value: rows alternately white and the
// document's colour, the names a shade darker, a mandatory value left blank in the mandatory
// colour with its name in red, the other names maroon.
struct ColoriDatoAggiuntivo {
  int sfondo = 0xFFFFFF;
  int testo = 0x000000;
  bool operator==(const ColoriDatoAggiuntivo&) const = default;
};
ColoriDatoAggiuntivo ColoriCellaDatiAggiuntivi(int colonna, int riga);
// The question number of a row (0-based), 0 outside the rows.
int DomandaRigaDatiAggiuntivi(int riga);
// The additional-data group shows: the document has questions in use.
bool DatiAggiuntiviInUso();

// The grid's commands on the rows: the table of a row's question, its link (a file or an
// address opened, or a file chosen for an empty row), copy and paste of all the values through a
// file in the exchange folder, every value emptied, and a cell confirmed with Enter or Tab
// after the grid completed it (the text cut at 180 characters, the automatic stamp duty from
// the first row, the document marked changed and the type's caption refreshed).
void TabellaRigaDatiAggiuntivi(int riga);
void CollegamentoRigaDatiAggiuntivi(int riga);
void CopiaDatiAggiuntivi();
void IncollaDatiAggiuntivi();
void AzzeraDatiAggiuntivi();
void ConfermaCellaDatiAggiuntivi(int colonna, int riga);
// The file "Copia" and "Incolla" go through.
QString FileAppuntiDatiTestata();

// --- Notices and checks.
// The notices held in the values after the first ("#P " once per document, "#S " each time).
void AvvisaNoteAggiuntive();
// Mandatory values left blank, named in one warning at most once a second.
void AvvisaDatiAggiuntiviMancanti();

// --- The document changed after its XML file.
// "   >>> Diff. " and the difference as a time of day when it lies within a day, else empty.
QString TestoDifferenzaOrario(double dopo, double prima);
// Asks whether to go on when the header changed more than a minute after the XML file was
// written (and the e-invoice option asks for it); true to go on.
bool ConfermaModificaDopoXml(const QString& fileXml);
// AggiornaDataUltimaModifica, then ConfermaModificaDopoXml.
bool ControllaModificaDopoXml(const QString& fileXml);

// --- Costs.
// The automatic stamp duty of the type: the target field (costs or stamp duty) disabled and
// coloured as automatic while the first value holds the key phrase.
void CalcolaBolliAutomatici();
// The rule of it: the stamp duty is automatic when the type computes it (an additional amount
// or a per-thousand rate, and a key phrase) and the first value holds the key phrase; it goes
// into the costs field (CampoSpeseVarie) or the stamp-duty field. On a changed document the
// field is written: the additional amount when there is no rate, else emptied.
struct BolliAutomaticiTestata {
  bool Automatico = false;
  bool CampoSpeseVarie = false;
  bool Scrivi = false;
  QString Testo;
};
BolliAutomaticiTestata CalcolaBolliAutomatici(const QString& primoValore, bool modificato);
// The controls of the withholding and contributions (ritenuta), the withholding's percentage
// of the taxable amount (percentuale) and the CONAI exemption (conai), as the type says.
struct VistaRitenutaTestata {
  bool ritenuta = false;
  bool percentuale = false;
  bool conai = false;
  bool operator==(const VistaRitenutaTestata&) const = default;
};
VistaRitenutaTestata CalcolaVistaRitenuta(bool gestione, bool suPercentuale, bool conai);
// Withholding, contributions and CONAI exemption controls shown as the type says.
void AggiornaControlliRitenuta();
// The withholding management turned on without asking when the header carries withholding or
// contributions that the editor would hide.
void OffriGestioneRitenuta();
// A double click on a cost label: its new name.
void RinominaEtichettaSpesa(int indice);

// --- Categories.
// The category boxes and their labels, filled again when the categories changed.
void AggiornaCategorie(bool forza);
// Each box showing the header's category.
void MostraCategorieTestata();
// The text of a box made "nn name" from its leading number.
void NormalizzaCategoria(int indice);

// --- Work phases.
// The phase controls by the type's setting (FasiLavorazione: 1 type and phase, 2 type, 3 the
// agent's commission paid), and the label of the work type and phase.
struct VistaFasiLavorazione {
  bool tipo = false;      // the type's box, its label and button
  bool conclusa = false;  // the first label and the "concluded" box
  bool fase = false;      // the phase's box, its label and button
  QString etichetta;      // the first label
  QString suggerimentoEtichetta;
  QString suggerimentoCasella;
  bool operator==(const VistaFasiLavorazione&) const = default;
};
VistaFasiLavorazione CalcolaVistaFasi(int fasi);
// The phases' label: the type's description, " - ", the phase's, " <<< CONCLUSE >>>".
QString TestoFasiLavorazione(const QString& tipo, const QString& fase, bool concluse);
void AggiornaFasiLavorazione();
void AggiornaEtichettaFasi();

}  // namespace qo
