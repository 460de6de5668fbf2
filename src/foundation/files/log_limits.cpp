/*
 * Trims logs that have outgrown their limit, on a random few of the program's starts. One draw
 * decides whether a start does the work, and the logs are then handled one after another. An
 * oversized log is renamed to .BAK, and its newer half is written back under the old name, so the
 * full text stays in the .BAK until the next trim replaces it.
 */
#include "foundation/files/log_limits.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/users/access_log.h"
#include "platform/file_io.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>
#include <vector>

namespace qo {

namespace {

EstrazioneRiduciLog& Estrazione() {
  static EstrazioneRiduciLog estrazione;
  return estrazione;
}

int Estrai() {
  if (Estrazione()) return Estrazione()();
  return static_cast<int>(QRandomGenerator::global()->bounded(300));
}

// Start of each line of the bytes (a last line without its line end counts too).
std::vector<qsizetype> InizioRighe(const QByteArray& dati) {
  // Offsets rise from 0; "a\nb" gives 0 and 2, while "a\n" gives only 0, and empty data gives
  // none.
  std::vector<qsizetype> inizi;
  qsizetype inizio = 0;
  while (inizio < dati.size()) {
    inizi.push_back(inizio);
    const qsizetype fine = dati.indexOf('\n', inizio);
    if (fine < 0) break;
    inizio = fine + 1;
  }
  return inizi;
}

}  // namespace

void ImpostaEstrazioneRiduciLog(EstrazioneRiduciLog estrazione) {
  Estrazione() = std::move(estrazione);
}

void AzzeraStatoRiduzioneLog() {
  Estrazione() = {};
}

bool RiduciLogAvvio() {
  // The built-in draw is 0 to 299, so 10 values in 300 pass, about one start in 30.
  if (Estrai() >= 10) return false;
  if (ModoRete && !PostazioneServer) return false;
  // The logs and their limits in megabytes, in order.
  RiduciFileLog(PercorsoListaErrori(), 3);
  RiduciLogModulo(1, 15);
  RiduciLogModulo(2, 15);
  for (int tipo = 3; tipo <= 7; ++tipo) RiduciLogModulo(tipo, 9);
  RiduciLogModulo(8, 12);
  RiduciLogModulo(9, 30);
  RiduciLogModulo(10, 15);
  RiduciFileLog(PercorsoLogAccessi(), 30);
  return true;
}

void RiduciLogModulo(int tipo, int limiteMb) {
  RiduciFileLog(PercorsoFileModulo(tipo), limiteMb);
}

void RiduciFileLog(const QString& percorso, int limiteMb) {
  const ConservaRisultatoIO conserva;
  const QString reale = platform::TrovaPercorso(percorso);
  const QFileInfo info(reale);
  // A log exactly at its limit is left alone, as is a missing one.
  if (!info.isFile() || info.size() <= static_cast<qint64>(limiteMb) * ByteMegabyteLog) return;

  const int posizione = PosizioneEstensione(reale);
  // Must match the name RinominaEstensione produces, because the data is read back from it.
  const QString bak = (posizione >= 0 ? reale.left(posizione) : reale) + QStringLiteral(".BAK");
  if (bak.compare(reale, Qt::CaseInsensitive) == 0) return;
  if (!RinominaEstensione(reale, QStringLiteral("BAK"))) return;

  QByteArray dati;
  if (!platform::LeggiFileIntero(bak, dati)) return;
  // The newer half: the lines after the first n div 2, each ended by CR LF.
  const std::vector<qsizetype> inizi = InizioRighe(dati);
  // Rounds down, so 5 lines drop 2 and keep 3, and a single line is kept.
  const size_t primaTenuta = inizi.size() / 2;
  QByteArray nuovo;
  if (primaTenuta < inizi.size()) {
    nuovo.reserve(dati.size() - inizi[primaTenuta] + 2);
    for (size_t i = primaTenuta; i < inizi.size(); ++i) {
      const qsizetype inizio = inizi[i];
      const qsizetype fine = i + 1 < inizi.size() ? inizi[i + 1] : dati.size();
      QByteArray riga = dati.mid(inizio, fine - inizio);
      // LF goes before CR, so CR LF, bare LF and unended lines all come out with one CR LF.
      if (riga.endsWith('\n')) riga.chop(1);
      if (riga.endsWith('\r')) riga.chop(1);
      nuovo += riga;
      nuovo += "\r\n";
    }
  }
  const platform::ModificheNonOsservate fuoriAtto;
  platform::SalvaFileIntero(reale, nuovo);
}

}  // namespace qo
