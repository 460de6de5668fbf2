/*
 * Holds the Filconad settings in global variables, moves them to and from their stored file and
 * builds the name of the exported file from them. One table ties each line of the stored file to a
 * variable and its start value, and resetting, reading and writing all walk that table. Loading
 * resets first and then reads, so a file that cannot be opened leaves the start values.
 */
#include "document_output/filconad_settings.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_table.h"
#include "foundation/settings/system_settings.h"

#include <vector>

namespace qo {

QString CodiceFornitoreGdo;
bool PiuCodiciFornitoreOk = false;
bool FilconadUnicoOk = false;
bool EstensioneTxtFilconadOk = false;
bool SoloRigheValorizzateOk = false;
int TipoTracciatoFilconad = 0;
bool FilconadInDdtOk = false;
bool FilconadInOrdiniOk = false;

namespace {

// The lines of ParFilconad.dat.
const std::vector<RigaParametri>& FpsTracciato() {
  static const std::vector<RigaParametri> righe = [] {
    TracciatoParametri t(FileParametriFilconad);
    // The numbers are line positions in the stored file: renumbering a row would read existing
    // files into the wrong settings.
    t.Testo(1, CodiceFornitoreGdo, QString());
    t.Intero(2, TipoTracciatoFilconad, 0);
    t.Flag(3, FilconadUnicoOk, false);
    t.Flag(4, EstensioneTxtFilconadOk, false);
    t.Flag(5, SoloRigheValorizzateOk, false);
    t.Flag(6, FilconadInDdtOk, false);
    t.Flag(7, FilconadInOrdiniOk, false);
    t.Flag(8, PiuCodiciFornitoreOk, false);
    t.Controlla(8);
    return t.Righe();
  }();
  return righe;
}

QString FpsPercorso() {
  return PercorsoFileSistema(FileParametriFilconad, QStringLiteral("dat"));
}

}  // namespace

void AzzeraStatoParametriFilconad() {
  ApplicaPredefiniti(FpsTracciato());
}

void CaricaParametriFilconad() {
  AzzeraStatoParametriFilconad();
  LettoreParametri file;
  bool aperto = false;
  if (ApriFileParametriLettura(file, aperto, FpsPercorso(), false)) {
    LeggiRighe(file, FpsTracciato());
    file.Chiudi(FileParametriFilconad, true);
  }
}

bool SalvaParametriFilconadSuFile() {
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, false, FpsPercorso())) return false;
  ScriviRighe(file, FpsTracciato());
  const bool scritto = file.Chiudi();
  // The folder of the files is a last-used value.
  return SaveUltima() && scritto;
}

QString NomeFileFilconad(const QString& parteNome) {
  QString nome;
  const QString prefisso = SoloStampabili(PrefissoPdfExport);
  if (!prefisso.isEmpty()) nome = prefisso + QLatin1Char(' ');
  // Type 9 with the part "12", no prefix, no suffix and ".txt" on gives "FILCONAD-9-12.txt".
  nome += PiuCodiciFornitoreOk
              ? QStringLiteral("FILCONAD")
              : QStringLiteral("FILCONAD-") + QString::number(TipoTracciatoFilconad);
  if (!FilconadUnicoOk) nome += QLatin1Char('-') + SoloStampabili(parteNome);
  const QString suffisso = SoloStampabili(SuffissoFileEdi);
  if (!suffisso.isEmpty()) nome += QLatin1Char(' ') + suffisso;
  if (EstensioneTxtFilconadOk) nome += QStringLiteral(".txt");
  return PercorsoCompleto(CartellaUscitaDocumenti(), nome);
}

}  // namespace qo
