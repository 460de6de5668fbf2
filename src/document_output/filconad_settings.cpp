#include "document_output/filconad_settings.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"

namespace qo {

QString CodiceFornitoreGdo;
bool PiuCodiciFornitoreOk = false;
bool FilconadUnicoOk = false;
bool EstensioneTxtFilconadOk = false;
bool SoloRigheValorizzateOk = false;
int TipoTracciatoFilconad = 0;
QString PrefissoFileFilconad;

void AzzeraStatoParametriFilconad() {
  CodiceFornitoreGdo.clear();
  PiuCodiciFornitoreOk = false;
  FilconadUnicoOk = false;
  EstensioneTxtFilconadOk = false;
  SoloRigheValorizzateOk = false;
  TipoTracciatoFilconad = 0;
  PrefissoFileFilconad.clear();
}

QString NomeFileFilconad(const QString& parteNome) {
  QString nome;
  if (!PrefissoFileFilconad.trimmed().isEmpty())
    nome = PrefissoFileFilconad.trimmed() + QLatin1Char(' ');
  nome += PiuCodiciFornitoreOk
              ? QStringLiteral("FILCONAD")
              : QStringLiteral("FILCONAD-") + QString::number(TipoTracciatoFilconad);
  if (!FilconadUnicoOk) nome += QLatin1Char('-') + SoloStampabili(parteNome);
  nome += SoloStampabili(SuffissoFileEdi);
  if (EstensioneTxtFilconadOk) nome += QStringLiteral(".txt");
  return PercorsoCompleto(CartellaUscitaDocumenti(), nome);
}

}  // namespace qo
