#pragma once

// The multi-account registration: one operation typed once and posted as up to five
// cash-journal registrations (rows A to E), each on its own account with its own code. The
// window (multi_registration_window.cpp) fills a DatiRegMultipla; the line of thirty fields
// that describes it goes to the registration lists (registration_templates.h).

#include <QDate>
#include <QString>

namespace qo {

// Rows A, B, C, D, E.
inline constexpr int RigheRegMultipla = 5;

struct RigaRegMultipla {
  bool inclusa = false;
  QString importo;  // as typed (amount format of the cash journal)
  QString conto;    // the account combo text ("04  Banca")
  QString codice;   // movement code
  QDate data;       // rows D and E only: their own date
};

struct DatiRegMultipla {
  QString tipo;                  // "Tipo Operazione"
  QString riferimento;           // "Riferimento"
  QDate data;                    // operation date (rows A to C)
  bool soloRiferimento = false;  // "Riportare solo riferimento e tipo in P.N."
  int genere = 0;                // 0 Documenti, 1 Versamenti, 2 Contropartite, 3 Altro
  QString percentualeIva;
  RigaRegMultipla righe[RigheRegMultipla];
  bool pagamentoD = false;          // row D's "Agg. I/P"
  bool pagamentoE = false;          // row E's "Agg. I/P"
  bool pagamentoEVisibile = false;  // row E's box is shown (row E asks the counter-entry only then)
};

// The remembered line of a kind (clamped to 0..3) and the kind last saved; kept among the
// last-used values.
QString& UltimaRegMultipla(int genere);
int& UltimoTipoRegMultipla();

// The account number of a combo text: its first three characters, trimmed.
QString ContoRegMultipla(const QString& testoConto);
// The line of thirty fields of the operation.
QString RigaRegistrazioneMultipla(const DatiRegMultipla& d);
// The description of a row's registration: the kind text, " Rif. " and the reference when
// there is one, and the row's marker unless soloRiferimento.
QString DescrizioneRegMultipla(const DatiRegMultipla& d, int riga);

// The outcome of RegistraRegMultipla.
enum class EsitoRegMultipla {
  Registrata,     // every included row posted
  ContiMancanti,  // an included row without account or code: nothing posted
  ImportoErrato,  // an amount that cannot be read: nothing posted
  NessunaRiga,    // no row included: nothing posted
  NonRegistrata,  // a posting failed: every posting of the operation taken back
};

// Posts the included rows, all or none, shows the outcome to the person, logs it and, when
// the kind text is not blank, appends the line to the summary of annoRiepilogo and (with
// aggiornaElenco) to the template list. elenco gets the log list of the rows posted.
EsitoRegMultipla RegistraRegMultipla(const DatiRegMultipla& d, int annoRiepilogo,
                                     bool aggiornaElenco, QString* elenco = nullptr);

}  // namespace qo
