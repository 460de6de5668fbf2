#pragma once

// Cancelling a posted invoice (sales type 1, purchase type 5) or delivery note (types 2, 6):
// the ledgers it was posted into are taken back through the same undo routines the posting
// has (stock, then for invoices the statement of account, the due dates and the cash
// journal), its warehouse-journal entries are removed, and then either the document is
// deleted (full mode) or its header keeps it with the posted marks of the ledgers really taken
// back cleared (postings-only mode).

#include <QString>

#include <array>
#include <cstdint>

namespace qo {

struct Rec_TestFatt2v;

// One cash-journal registration of the window: "Imponibile", "Imposta", "Totale".
struct RegistrazioneCancellazione {
  bool Attiva = false;
  QString Conto;   // the combo's text: the account number first
  QString Codice;  // movement code
};

// What the cancellation window asks.
struct OpzioniCancellazioneDoc {
  bool SoloAggiornamenti = false;
  bool Magazzino = false;      // CheckBox2_mg
  bool EstrattoConto = false;  // CheckBox1_ec
  bool PrimaNota = false;      // CheckBox5_pn
  bool Scadenze = false;       // CheckBox4_sc
  bool CancellaXml = false;    // CheckBox_CancXml
  std::array<RegistrazioneCancellazione, 3> Registrazioni{};
};

// What a cancellation did.
struct EsitoCancellazioneDoc {
  bool Eseguita = false;       // false: the person stopped it, or access was refused
  std::uint8_t Annullati = 0;  // ledgers taken back (AggiornatoMagazzino ...)
  bool DocumentoCancellato = false;
};

// The warehouse-movement kind of an invoice: type 1 → 3 deferred (sub-type 10) else 4; type 5 →
// 0 deferred else 1; -1 for another type.
int TipoMovimentoFattura(int tipo, int sottotipo);
// Of a delivery note: 3 for type 2, 0 for type 6, -1 otherwise.
int TipoMovimentoDdt(int tipo);

// The registrations the window starts from: a sales invoice's own posting list (else the
// shared default, else "04"/"05"/"06" with "EIF01"), a purchase invoice's list (else
// "04"/"05"/"07" with "UPF01").
QString ListaPnotaCancellazione(int tipo, const Rec_TestFatt2v& testata);
// The built-in registrations of the side of the type ("Default").
QString ListaPnotaPredefinitaCancellazione(int tipo);
std::array<RegistrazioneCancellazione, 3> RegistrazioniDaLista(const QString& lista);
QString ListaDaRegistrazioni(const std::array<RegistrazioneCancellazione, 3>& r);

// Cancels invoice numero of type, year anno and series serie (the current type's store).
EsitoCancellazioneDoc EseguiCancellazioneFattura(int tipo, int numero, int anno, int serie,
                                                 const OpzioniCancellazioneDoc& o);
// Cancels a delivery note: its stock movement taken back when it is posted, its entries
// removed from the current-quantity journal, then deleted (full mode) or saved with the stock
// mark cleared.
EsitoCancellazioneDoc EseguiCancellazioneDdt(int tipo, int numero, int anno, int serie,
                                             bool soloAggiornamenti);

}  // namespace qo
