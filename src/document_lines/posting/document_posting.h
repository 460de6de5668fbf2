#pragma once

// Posting the open document from the rows editor: the statement of account, the due dates
// and the cash journal of a purchase invoice, each step only when asked for, each failure
// reported and logged without stopping the others; the document's posted marks
// (StatoScaricatoTestata, the working copy of the header's ScaricatoMag) get the bit of a step
// only when that step really posted.

#include "documents/store/document_records.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qo {

struct Documento;

// One line of the cash-journal posting frame: "Imponibile", "Imposta", "Totale", "Pagamento".
struct RigaContabilizzazione {
  bool Attiva = false;
  bool Visibile = true;
  QString Conto;   // "Conto da movimentare": the account number, as the frame shows it
  QString Codice;  // "Codice movimento"
};
enum RigaPnco { RigaImponibile = 0, RigaImposta = 1, RigaTotale = 2, RigaPagamento = 3 };

// What the rows editor asks of a posting: its four check boxes, the due-date book, the
// frame's lines and the texts of the three total boxes.
struct OpzioniContabilizzazione {
  bool Magazzino = false;
  bool EstrattoConto = false;
  bool Scadenze = false;
  bool PrimaNota = false;
  int Scadenzario = 1;
  std::array<RigaContabilizzazione, 4> Righe{};
  QString Imponibile, Imposta, Totale;
};

// The four lines from a posting list ("S|04|EIF01|" per line: flag, account, code).
std::array<RigaContabilizzazione, 4> RigheDaListaPnota(const QString& lista);

// Nothing when ok. Otherwise, with mostra, the error "§§§ Nell'aggiornamento " + cosa + the
// document's reference + " Esegui successivamente l'aggiornamento"; in every failure the line
// "§§§ Errore nell'aggiornamento " + cosa goes to the documents log.
void SegnalaErroreAggiornamento(const Documento& doc, const QString& cosa, bool ok, bool mostra);

// The amounts a posting writes (taxable, VAT, total) and the due-date text it expands.
struct ImportiContabilizzazione {
  double Imponibile = 0.0, Imposta = 0.0, Totale = 0.0;
  QString Scadenze;
};

// Posts a document: the stock (when soloMagazzino or asked), then for a purchase invoice and
// not soloMagazzino the statement, the due dates and the cash journal, each failure reported
// (SegnalaErroreAggiornamento) while the others still run. The ledgers' reference tags and the
// messages name doc (its type, number, series and year). The stock update may change doc's rows (a
// quantity 0 made 1, the default article code). Returns the bits of the steps that posted.
std::uint8_t ContabilizzaDoc(Documento& doc, bool soloMagazzino, const OpzioniContabilizzazione& op,
                             const ImportiContabilizzazione& importi);

// Takes back from each ledger whose bit is in contabilizzati (only the bits that name ledgers
// for the document's type) what posting doc wrote: the stock moved back with doc's rows as
// they are, its statement movement, its due dates and its cash-journal registrations removed.
// A ledger whose entries are not found or cannot be rewritten is reported and its bit is not
// returned. Returns the bits of the ledgers taken back.
std::uint8_t AnnullaContabilizzazioneDoc(const Documento& doc, std::uint8_t contabilizzati,
                                         const OpzioniContabilizzazione& op);

// The options that the ledgers of the bits were posted with: the due-date book of the
// document's side and the document's own posting lines (else the default list), without the
// "Pagamento" line.
OpzioniContabilizzazione OpzioniDaContabilizzati(const Documento& doc, std::uint8_t contabilizzati);
// The amounts of a saved document: its header's totals and due-date text.
ImportiContabilizzazione ImportiDaTestata(const Documento& doc);

// Whether a change from the stored document to the new one changes what posting it writes:
// the rows, or a header field that a ledger reads (date, party, numbers, kind, totals, due
// dates, posting lines).
bool ContabilizzazioneCambiata(const Documento& memorizzato, const Documento& nuovo);

// After a posted document was saved changed: each ledger it was posted into (the stored
// header's marks) has the stored document taken back and, when that succeeded, the new
// figures posted. Returns the new posted marks: a mark stays on a ledger whose undo failed,
// goes from one whose new posting failed. Nothing happens (the stored marks are returned)
// when the document was not posted or nothing that a ledger reads changed; eseguita (when
// given) tells whether the ledgers were redone.
std::uint8_t RicontabilizzaDocumento(const Documento& memorizzato, Documento& nuovo,
                                     bool* eseguita = nullptr);

// The rows editor's posting and the save that records its posted marks are one act (the
// transaction journal): it opens with the posting ("Contabilizza Documento", "Magazzino") and
// ends with the save that follows it, so that the ledgers never hold a posting the stored
// header does not record. Opens it (nothing when one is pending).
void ApriContabilizzazioneInSospeso(const QString& descrizione);
// Ends the pending act (true at once when none is pending): kept when mantieni and every change
// went through; otherwise undone, with the posted marks in memory back to what they were
// before the posting. True when it was kept.
bool ConcludiContabilizzazioneInSospeso(bool mantieni);
bool ContabilizzazioneInSospeso();
// The pending act given up (AzzeraStatoContabilizzazioneDettaglio calls it).
void AzzeraStatoContabilizzazioneInSospeso();

// The rows editor's posting of the document it holds, after its rows are stored: the stock
// (when soloMagazzino or asked), then for a purchase invoice and not soloMagazzino the
// statement, the due dates (the editor's instalments) and the cash journal, with the amounts
// of the editor's total boxes. Returns the bits of the steps that posted; unless soloMagazzino
// they are added to the editor's posted marks (StatoScaricatoTestata).
std::uint8_t ContabilizzaDocumentoEditor(Documento& doc, bool soloMagazzino,
                                         const OpzioniContabilizzazione& op);

}  // namespace qo
