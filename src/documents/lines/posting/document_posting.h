#pragma once

// Posting the open document from the rows editor: the statement of account, the due dates
// and the cash journal of a purchase invoice, each step only when asked for, each failure
// reported and logged without stopping the others; the document's posted marks
// (StatoScaricatoTestata, the working copy of the header's ScaricatoMag) get the bit of a step
// only when that step really posted.

#include <QString>

#include <array>
#include <cstdint>

namespace qo {

// The bits of the posted marks.
constexpr std::uint8_t AggiornatoMagazzino = 1;
constexpr std::uint8_t AggiornatoEstrattoConto = 2;
constexpr std::uint8_t AggiornatoPrimaNota = 4;
constexpr std::uint8_t AggiornatoScadenze = 8;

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
void SegnalaErroreAggiornamento(const QString& cosa, bool ok, bool mostra);

// Steps of the posting of the current document after its rows are stored: the stock (when
// soloMagazzino or asked), then for a purchase invoice and not soloMagazzino the statement,
// the due dates and the cash journal. Returns the bits of the steps that posted; unless
// soloMagazzino they are added to StatoScaricatoTestata.
std::uint8_t ContabilizzaDocumentoCorrente(bool soloMagazzino, const OpzioniContabilizzazione& op);

}  // namespace qo
