/*
 * Passes interface texts through untranslated and holds the language number, which LeggiLingua
 * fills from disk. The hooks do not consult that number.
 */
#include "foundation/text/text_hooks.h"

#include "foundation/files/file_names.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

namespace qo {

int LinguaInterfaccia = -1;
const QString NomeFileLingua = QStringLiteral("Lingua.dat");

void AzzeraStatoLingua() {
  LinguaInterfaccia = -1;
}

bool TraduzioneAttiva() {
  return false;
}

QString TraduciFrase(const QString& testo) {
  return testo;
}

QString TraduciTesto(const QString& testo) {
  return TraduciFrase(testo);
}

QString TraduciFraseSpaziata(const QString& testo) {
  if (!TestoNonVuoto(testo)) return QString();
  return QLatin1Char(' ') + TraduciFrase(testo) + QLatin1Char(' ');
}

QString TraduciTestoSpaziato(const QString& testo) {
  return TraduciFraseSpaziata(testo);
}

// Starting from -1 discards an earlier reading, so a second call depends on the file alone.
void LeggiLingua() {
  LinguaInterfaccia = -1;
  QStringList righe;
  if (platform::LeggiRigheTesto(PercorsoFileSys(NomeFileLingua), righe))
    LinguaInterfaccia = righe.isEmpty() ? 0 : ConvertiIntero(righe.first());
  // A missing file is the normal case: nothing is reported.
  platform::LeggiRisultatoIO();
  // Lifts both the -1 left by a failed read and the 0 of an empty file to 1.
  if (LinguaInterfaccia < 1) LinguaInterfaccia = 1;
}

}  // namespace qo
