/*
 * Issues the next automatic numeric code or bar code of an archive. Both counters are doubles in
 * the archive's DAT; in network mode a file per archive and counter holds the shared value. A new
 * code is issued by taking the lock, loading the counter, increasing it and saving it, and the
 * lock is released when the function returns. If the save fails, the previous value comes back and
 * no code is issued.
 */
#include "registry/values/progressive_codes.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/values/value_checks.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// Returns a reference, so loading and increasing change the archive itself. A double holds whole
// numbers exactly up to 2^53, enough for thirteen digits.
double& Contatore(RecArchivio* archivio, bool codiceBarre) {
  return codiceBarre ? archivio->DAT.UltimoCodBar : archivio->DAT.Ultm_NumProg;
}

// The leading digits of a stored code read as a number; 0 when the code does not start with
// a digit or has more than maxCifre of them.
double NumeroCodice(const QString& codice, int maxCifre) {
  // "12A7" gives 12; thirteen leading digits with a limit of 12 give 0.
  int n = 0;
  while (n < codice.size() && codice.at(n) >= QLatin1Char('0') && codice.at(n) <= QLatin1Char('9'))
    ++n;
  if (n == 0 || n > maxCifre) return 0.0;
  double valore = 0.0;
  for (int i = 0; i < n; ++i) valore = valore * 10.0 + (codice.at(i).unicode() - u'0');
  return valore;
}

// Holds the named lock of a counter file for one read-increase-write step. Another station
// holds it only for that step: a few quiet retries first, then the person is asked.
class BloccoContatore {
 public:
  BloccoContatore(const RecArchivio* archivio, bool codiceBarre)
      : nome_(QFileInfo(NomeFileCodiceNumProg(archivio, codiceBarre)).fileName()) {
    // Outside network mode the step counts as granted, but no named lock exists to be released.
    if (!ModoRete) {
      preso_ = true;
      return;
    }
    for (int k = 1; k <= 5 && !preso_; ++k) {
      preso_ = BloccoNominatoSemplice(nome_);
      // A network error ends the retries and also skips the question to the person.
      if (!preso_ && ErroreReteBlocchiNominati) break;
      if (!preso_) AttendiTentativoRete(k);
    }
    if (!preso_ && !ErroreReteBlocchiNominati)
      preso_ = ChiediBloccoNominato(nome_, QStringLiteral("Il contatore dei codici"));
    // Kept apart from preso_ so that the destructor releases only a lock that was really taken.
    bloccato_ = preso_;
  }
  ~BloccoContatore() {
    if (bloccato_) SbloccaArchivio(nome_);
  }
  // A copy would release the same lock a second time.
  BloccoContatore(const BloccoContatore&) = delete;
  BloccoContatore& operator=(const BloccoContatore&) = delete;
  bool Preso() const { return preso_; }

 private:
  QString nome_;
  bool preso_ = false;
  bool bloccato_ = false;
};

bool ContatoreInUso(const RecArchivio* archivio, bool codiceBarre) {
  return codiceBarre ? archivio->DAT.InsCodBarAutoOk : archivio->DAT.CodiceNumProgOk;
}

}  // namespace

// Loading, saving and locking all take the name from here, so they agree on one file. Archive
// number 7 is written as 007, a null archive as 000.
QString NomeFileCodiceNumProg(const RecArchivio* archivio, bool codiceBarre) {
  return PercorsoArchivi(
      (codiceBarre ? QStringLiteral("CodNumProg_") : QStringLiteral("CodBarProg_")) +
      InteroZeriLarghezza(archivio ? archivio->NUMARCH : 0, 3) + QStringLiteral(".dat"));
}

void Load_CodiceNumProg(RecArchivio* archivio, bool codiceBarre) {
  if (!ModoRete || archivio == nullptr) return;
  double& contatore = Contatore(archivio, codiceBarre);
  // From here every failure leaves the counter at 0; callers that need the old value must save it
  // before the call.
  contatore = 0.0;
  const QString percorso = platform::TrovaPercorso(NomeFileCodiceNumProg(archivio, codiceBarre));
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  // The check stands first in the condition so that it runs after every read, also when the read
  // failed or gave no lines.
  if (!ControllaIOLettura(QStringLiteral("Load_CodiceNumProg >>> ") + percorso) || !letto ||
      righe.isEmpty())
    return;
  double valore = 0.0;
  bool errore = false;
  if (LeggiRigaEsteso(righe.first(), valore, errore) && !errore && std::isfinite(valore))
    contatore = valore;
}

// True also means that there was nothing to store: no network mode, no archive or a counter that
// is not in use.
bool Save_CodiceNumProg(RecArchivio* archivio, bool codiceBarre) {
  if (!ModoRete || archivio == nullptr || !ContatoreInUso(archivio, codiceBarre)) return true;
  const QString percorso = platform::TrovaPercorso(NomeFileCodiceNumProg(archivio, codiceBarre));
  const bool scritto =
      platform::SalvaRigheTesto(percorso, {RigaEsteso(Contatore(archivio, codiceBarre))});
  return ControllaIOScrittura(QStringLiteral("Save_CodiceNumProg")) && scritto;
}

// Returns one more than the highest code, so codes 12 and "ABC" give 13 and an archive without
// elements gives 1. The result 0 means that the archive has no valid field for the automatic code.
double MassimoCodiceNumerico(RecArchivio* archivio, int maxCifre) {
  if (archivio == nullptr || !IndiceValido(archivio->DAT.NUMC_CODICE_AUT, archivio->Arita))
    return 0.0;
  if (maxCifre < 2 || maxCifre > 12) maxCifre = 12;
  const int posizione = archivio->DAT.NUMC_CODICE_AUT;
  const int lunghezza = archivio->DatiCampi[std::size_t(posizione)].LunghCampo;
  std::vector<char> byte(std::size_t(std::max(lunghezza, 1)));
  double massimo = 0.0;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    ValoriElem& v = e->Valori();
    // The number read from a code is kept in the element, and later scans reuse it without reading
    // the field again.
    if (v.NumCodAuto <= 0.0) {
      // The stored bytes of the field, untrimmed: a code starting with a blank counts as 1.
      const int n = ByteCampoElemento(archivio, e, posizione, byte.data());
      v.NumCodAuto = NumeroCodice(QString::fromLatin1(byte.data(), n), maxCifre);
      // A code without a usable number is stored as 1, since 0 would have it read again at each
      // scan.
      if (v.NumCodAuto <= 0.0) v.NumCodAuto = 1.0;
    }
    massimo = std::max(massimo, v.NumCodAuto);
  }
  return massimo + 1.0;
}

// Returns the code to use, or 0 when none was issued. With 41 in the counter file it stores and
// returns 42. If the archive keeps no counter, the scan of the elements gives the code and nothing
// is locked or saved.
double NuovoCodiceProgressivo(RecArchivio* archivio, int maxCifre) {
  if (archivio == nullptr || !IndiceValido(archivio->DAT.NUMC_CODICE_AUT, archivio->Arita))
    return 0.0;
  if (!archivio->DAT.CodiceNumProgOk) return MassimoCodiceNumerico(archivio, maxCifre);
  // Read, increase and write under the counter file's lock: two stations never both read
  // the same counter.
  BloccoContatore blocco(archivio, false);
  if (!blocco.Preso()) {
    MostraErrore(
        QStringLiteral("Il codice automatico non è stato assegnato: il contatore è "
                       "occupato da un'altra postazione"));
    return 0.0;
  }
  double& contatore = archivio->DAT.Ultm_NumProg;
  // Taken before the load, which overwrites the same variable.
  const double precedente = contatore;
  Load_CodiceNumProg(archivio, false);
  // A missing or unreadable counter file loads as 0; this station's last value then takes its
  // place. The scan of the elements follows only if that is zero too.
  if (ModoRete && contatore < 0.1) contatore = std::max(contatore, precedente);
  if (contatore > 0.1)
    contatore += 1.0;
  else
    contatore = MassimoCodiceNumerico(archivio, maxCifre);
  if (!Save_CodiceNumProg(archivio, false)) {
    // A code whose counter was not stored would be issued again by the next station.
    contatore = precedente;
    MostraErrore(QStringLiteral("Il codice automatico non è stato assegnato: impossibile "
                                "salvare il contatore ") +
                 QFileInfo(NomeFileCodiceNumProg(archivio, false)).fileName());
    return 0.0;
  }
  return contatore;
}

// Steps to the next number that passes the EAN check: from 10000007 it takes seven steps to
// 10000014. After 100 failed tries it leaves an unchecked number, so the caller has to check the
// result again.
void EanSuccessivo(double& valore) {
  // Every run of ten integers that differ only in the last digit holds one valid code: the
  // bound matters only where the length changes.
  for (int prove = 0; prove < 100; ++prove) {
    valore += 1.0;
    if (ControllaEanNumero(valore)) return;
  }
  valore += 1.0;
}

bool NuovoCodiceBarre(RecArchivio* archivio) {
  if (archivio == nullptr || !archivio->DAT.InsCodBarAutoOk ||
      !IndiceValido(archivio->DAT.NumCCodBarAuto, archivio->Arita))
    return false;
  BloccoContatore blocco(archivio, true);
  if (!blocco.Preso()) {
    MostraErrore(
        QStringLiteral("Il codice a barre non è stato assegnato: il contatore è "
                       "occupato da un'altra postazione"));
    return false;
  }
  double& ultimo = archivio->DAT.UltimoCodBar;
  const double precedente = ultimo;
  if (ModoRete) {
    Load_CodiceNumProg(archivio, true);
    if (ultimo < 0.1) ultimo = precedente;
  }
  // Only counters of 8 or 13 digits are continued, and the highest number of each length is
  // excluded because the next one would be a digit longer. A counter at zero gives no code: unlike
  // the numeric codes, there is no scan to start from.
  const bool otto = ultimo >= 10000000.0 && ultimo < 99999999.0;
  const bool tredici = ultimo >= 1000000000000.0 && ultimo < 9999999999999.0;
  if (!otto && !tredici) return false;
  EanSuccessivo(ultimo);
  const bool valido = ControllaEanNumero(ultimo);
  // Only a valid code is written to the shared file; outside network mode the new value stays in
  // the archive's DAT alone.
  if (valido && ModoRete && !Save_CodiceNumProg(archivio, true)) {
    ultimo = precedente;
    MostraErrore(QStringLiteral("Il codice a barre non è stato assegnato: impossibile salvare "
                                "il contatore ") +
                 QFileInfo(NomeFileCodiceNumProg(archivio, true)).fileName());
    return false;
  }
  return valido;
}

}  // namespace qo
