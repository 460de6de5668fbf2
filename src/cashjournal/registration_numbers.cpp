/*
 * Hands out registration numbers from two counters kept in a text file, of which the globals
 * NumProgrPNota and NumProgrPNota2 are copies. ProssimoNumProgrPNota has three sources: a running
 * series, whose counters stay in memory under a lock held until it ends; a block reserved
 * beforehand with RiservaBloccoNumeri; or a single draw that locks, reads, writes and unlocks. A
 * series takes precedence over a block, and a used-up block falls back to single draws. Load and
 * save move the globals from and to the file, and a file that failed to load is marked so that an
 * ordinary save leaves it alone.
 */
#include "cashjournal/registration_numbers.h"

#include "cashjournal/active_account.h"
#include "cashjournal/code_balance.h"
#include "cashjournal/installed_services.h"
#include "cashjournal/journal_analysis.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_headings.h"
#include "cashjournal/journal_search_window.h"
#include "cashjournal/monthly_summary.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "cashjournal/posting_frame.h"
#include "cashjournal/quick_change_window.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

namespace {

// Both counters start here when the file is missing, so the first number drawn from a new archive
// is 1000.
constexpr int NumeroIniziale = 1000;
const QString EtichettaBloccoNumeri = QStringLiteral("Numeri di registrazione di Prima Nota");

// The file was found unreadable or damaged by the last load: no save writes over it.
bool NumPrgPNDanneggiato = false;

// A run of registrations (a multiple collection): the counters read once under the file's
// lock, which the run keeps, and written once when it ends.
struct SerieNumeri {
  bool attiva = false;
  // Also tells that the run holds the file's lock: it is set only after a lock and a good read,
  // and the two ways of ending a run unlock only when it is set.
  bool letti = false;
  bool variati = false;
  int primo = NumeroIniziale;
  int secondo = NumeroIniziale;
};
SerieNumeri Serie;

// The block of numbers of one posting: the next number and the end of each counter's range.
struct BloccoNumeri {
  bool attivo = false;
  // Kept apart from attivo so that a failed reservation makes draws return 0 instead of slipping
  // through to single draws.
  bool fallito = false;
  // The end is exclusive: three numbers from 1000 give primo 1000 and finePrimo 1003, and the
  // range is used up when the two are equal.
  int primo = 0, finePrimo = 0;
  int secondo = 0, fineSecondo = 0;
};
BloccoNumeri Blocco;

// Mancante is a normal start from the initial values; Errato stops draws and ordinary saves, so
// that unreadable contents are not replaced.
enum class EsitoLettura { Letto, Mancante, Errato };

// Reads the two counters of the file without touching the globals.
EsitoLettura LeggiNumPrgPN(int& primo, int& secondo) {
  // Set before anything can fail, because LoadNumProgrPNota copies the results into the globals
  // whatever the outcome.
  primo = secondo = NumeroIniziale;
  const QString percorso = PercorsoNumPrgPN();
  if (!platform::EsisteFile(percorso)) return EsitoLettura::Mancante;
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    MostraErrore(QStringLiteral("I numeri di registrazione di Prima Nota non possono essere "
                                "letti (") +
                 platform::TestoCodiceIO(platform::LeggiRisultatoIO()) + QStringLiteral("): ") +
                 platform::TrovaPercorso(percorso));
    return EsitoLettura::Errato;
  }
  // These stay false when a line is absent, so a file with a single line counts as damaged, just
  // like one with text in place of a number.
  bool ok1 = false;
  bool ok2 = false;
  const int a = righe.size() > 0 ? righe.at(0).trimmed().toInt(&ok1) : 0;
  const int b = righe.size() > 1 ? righe.at(1).trimmed().toInt(&ok2) : 0;
  if (!ok1 || !ok2) {
    ErroreConSuffisso(QStringLiteral("Dati numerici errati"),
                      QStringLiteral(" -> ") + platform::TrovaPercorso(percorso) +
                          QStringLiteral(" (riga ") + QString::number(ok1 ? 2 : 1) +
                          QLatin1Char(')'));
    return EsitoLettura::Errato;
  }
  primo = a;
  // From 1205 and 0 both counters become 1205; after that they advance separately.
  secondo = b == 0 ? a : b;
  return EsitoLettura::Letto;
}

bool ScriviNumPrgPN(int primo, int secondo) {
  QString motivo;
  const QString reale = platform::TrovaPercorso(PercorsoNumPrgPN());
  if (platform::SalvaRigheTesto(reale, RigheNumPrgPN(primo, secondo), &motivo)) return true;
  MostraErrore(QStringLiteral("I numeri di registrazione di Prima Nota non sono stati salvati (") +
               motivo + QStringLiteral("): ") + reale);
  return false;
}

}  // namespace

void AzzeraStatoPrimaNota() {
  NumProgrPNota = NumeroIniziale;
  NumProgrPNota2 = NumeroIniziale;
  NumPrgPNDanneggiato = false;
  // Only forgets the run and does not unlock the file, so a run that has already drawn must be
  // ended first with ConcludiSerieNumeri or AbbandonaSerieNumeri.
  Serie = SerieNumeri{};
  Blocco = BloccoNumeri{};
  AzzeraStatoContoAttivo();
  AzzeraStatoCodiciMovimento();
  AzzeraStatoFramePnota();
  AzzeraStatoFilePrimaNota();
  AzzeraStatoRegistrazioni();
  AzzeraStatoFinestreCodiciMov();
  AzzeraStatoSchedaAttiva();
  AzzeraStatoNomiPn();
  AzzeraStatoRiepilogoPn();
  AzzeraStatoModificaRapida();
  AzzeraStatoRicercaPrimaNota();
  AzzeraStatoAnalisiPrimaNota();
  AzzeraStatoBilancio();
  AzzeraServiziPrimaNota();
}

QString PercorsoNumPrgPN() {
  return PercorsoCompleto(DirArchivi, FileNumPrgPN);
}

QStringList RigheNumPrgPN(int contatore1, int contatore2) {
  return {QString::number(contatore1), QString::number(contatore2)};
}

bool LoadNumProgrPNota(bool forza) {
  // True here means that there was nothing to do: the globals keep their values and the file is
  // not read.
  if (!forza && !ModoRete) return true;
  int primo = NumeroIniziale;
  int secondo = NumeroIniziale;
  const EsitoLettura esito = LeggiNumPrgPN(primo, secondo);
  NumPrgPNDanneggiato = esito == EsitoLettura::Errato;
  NumProgrPNota = primo;
  NumProgrPNota2 = secondo;
  return !NumPrgPNDanneggiato;
}

bool SaveNumProgrPNota(bool flag) {
  if (!flag && !ModoRete) return true;
  const QString percorso = PercorsoNumPrgPN();
  if (!BloccaArchivio(percorso, EtichettaBloccoNumeri)) return false;
  int primo = NumProgrPNota;
  int secondo = NumProgrPNota2;
  bool salvato = false;
  if (!flag) {
    // The file is read again under the lock and the higher value wins for each counter: with 1040
    // in memory and 1055 in the file, 1055 is written.
    int f1 = 0;
    int f2 = 0;
    if (LeggiNumPrgPN(f1, f2) == EsitoLettura::Errato) {
      SbloccaArchivio(percorso);
      return false;
    }
    primo = std::max(primo, f1);
    secondo = std::max(secondo, f2);
  }
  // The file may read well by now, but the globals still come from the failed load, so the save is
  // refused. With flag set the write goes ahead and, on success, clears the mark.
  if (NumPrgPNDanneggiato && !flag) {
    salvato = false;
  } else {
    salvato = ScriviNumPrgPN(primo, secondo);
    if (salvato) NumPrgPNDanneggiato = false;
  }
  SbloccaArchivio(percorso);
  return salvato;
}

// Takes no lock yet: the first draw does, so a run that draws nothing never holds up other
// stations.
void IniziaSerieNumeri() {
  Serie = SerieNumeri{};
  Serie.attiva = true;
}

bool ConcludiSerieNumeri() {
  // The state is copied and cleared first, so the run is over and the lock released even when the
  // write fails.
  const SerieNumeri serie = Serie;
  Serie = SerieNumeri{};
  if (!serie.letti) return true;
  const bool salvato = !serie.variati || ScriviNumPrgPN(serie.primo, serie.secondo);
  SbloccaArchivio(PercorsoNumPrgPN());
  return salvato;
}

void AbbandonaSerieNumeri() {
  const bool letti = Serie.letti;
  Serie = SerieNumeri{};
  if (letti) SbloccaArchivio(PercorsoNumPrgPN());
}

void RiservaBloccoNumeri(int quantiPn, int quantiEc) {
  Blocco = BloccoNumeri{};
  // Negative counts become 0. With nothing to reserve, or inside a series, no block is opened and
  // draws follow their usual path.
  quantiPn = std::max(quantiPn, 0);
  quantiEc = std::max(quantiEc, 0);
  if (Serie.attiva || quantiPn + quantiEc == 0) return;
  Blocco.attivo = true;
  const QString percorso = PercorsoNumPrgPN();
  if (!BloccaArchivio(percorso, EtichettaBloccoNumeri)) {
    Blocco.fallito = true;
    return;
  }
  int primo = NumeroIniziale;
  int secondo = NumeroIniziale;
  // The file moves past the block before any number is used. From 1200 and 1300, counts of 3 and 2
  // write 1203 and 1302, and the block gives 1200 to 1202 and 1300 to 1301. The test order
  // matters: a damaged file is never written.
  Blocco.fallito = LeggiNumPrgPN(primo, secondo) == EsitoLettura::Errato ||
                   !ScriviNumPrgPN(primo + quantiPn, secondo + quantiEc);
  if (!Blocco.fallito) {
    Blocco.primo = primo;
    Blocco.finePrimo = primo + quantiPn;
    Blocco.secondo = secondo;
    Blocco.fineSecondo = secondo + quantiEc;
    NumProgrPNota = Blocco.finePrimo;
    NumProgrPNota2 = Blocco.fineSecondo;
    NumPrgPNDanneggiato = false;
  }
  SbloccaArchivio(percorso);
}

void FineBloccoNumeri() {
  Blocco = BloccoNumeri{};
}

int ProssimoNumProgrPNota(bool contatorePn) {
  const QString percorso = PercorsoNumPrgPN();
  // Each counter has its own range, so one may be used up while the other still gives numbers; the
  // used-up one goes on to the single draw below.
  if (Blocco.attivo && !Serie.attiva) {
    if (Blocco.fallito) return 0;
    int& prossimo = contatorePn ? Blocco.primo : Blocco.secondo;
    if (prossimo < (contatorePn ? Blocco.finePrimo : Blocco.fineSecondo)) return prossimo++;
  }
  if (Serie.attiva) {
    // A failure leaves letti false, so the next draw of the run tries the lock and the read again.
    if (!Serie.letti) {
      if (!BloccaArchivio(percorso, EtichettaBloccoNumeri)) return 0;
      if (LeggiNumPrgPN(Serie.primo, Serie.secondo) == EsitoLettura::Errato) {
        SbloccaArchivio(percorso);
        return 0;
      }
      Serie.letti = true;
    }
    const int numero = contatorePn ? Serie.primo : Serie.secondo;
    (contatorePn ? Serie.primo : Serie.secondo) += 1;
    Serie.variati = true;
    NumProgrPNota = Serie.primo;
    NumProgrPNota2 = Serie.secondo;
    NumPrgPNDanneggiato = false;
    return numero;
  }
  if (!BloccaArchivio(percorso, EtichettaBloccoNumeri)) return 0;
  int primo = NumeroIniziale;
  int secondo = NumeroIniziale;
  const EsitoLettura esito = LeggiNumPrgPN(primo, secondo);
  int numero = 0;
  // A missing file passes: a first draw with contatorePn returns 1000 and creates the file with
  // 1001 and 1000.
  if (esito != EsitoLettura::Errato) {
    numero = contatorePn ? primo : secondo;
    (contatorePn ? primo : secondo) += 1;
    if (ScriviNumPrgPN(primo, secondo)) {
      NumProgrPNota = primo;
      NumProgrPNota2 = secondo;
      NumPrgPNDanneggiato = false;
    } else {
      // A number that could not be recorded is withdrawn, since the next draw would read the old
      // counter and give it again.
      numero = 0;
    }
  }
  SbloccaArchivio(percorso);
  return numero;
}

// Text already present uses up no number. An empty result means that the draw failed, so callers
// have to test for it.
QString NumeroRegSeVuoto(const QString& testo, bool contatorePn) {
  if (!TestoVuoto(testo)) return testo;
  const int numero = ProssimoNumProgrPNota(contatorePn);
  return numero > 0 ? QString::number(numero) : QString();
}

}  // namespace qo
