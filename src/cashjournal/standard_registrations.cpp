/*
 * Turns standard registrations into text and back, and reads and writes their table files. A row
 * takes two lines: its five fields, written and parsed by the same pair of functions that serve
 * the text exchanged with the card, then its comment. Loading is tolerant and gives an empty list
 * on failure, while saving reports the reason and returns false.
 */
#include "cashjournal/standard_registrations.h"

#include "cashjournal/movement_codes.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QFileInfo>

namespace qo {

QString NomeTabellaRegistrazioni() {
  return QStringLiteral("Tab_") + QFileInfo(PercorsoCodiciMov()).completeBaseName() +
         QStringLiteral(".tab");
}

// Only the bare name counts: "x/Tab_A.old" becomes "Tab_A.tab" in the archives folder.
QString PercorsoTabellaRegistrazioni(const QString& nome) {
  const QString pulito = nome.trimmed();
  if (pulito.isEmpty() || pulito.startsWith(QLatin1Char('.'))) return QString();
  return PercorsoArchivi(QFileInfo(pulito).completeBaseName() + QStringLiteral(".tab"));
}

// The field order here must match RegistrazioneDaTesto. The comment is left out, as it has a line
// of its own.
QString TestoRegistrazione(const RegistrazioneStandard& r) {
  return PulisciControlli(FormattaCampo(r.Annotazione) + FormattaCampo(r.Data) +
                          FormattaCampo(r.Codice) + FormattaCampo(r.Entrate) +
                          FormattaCampo(r.Uscite));
}

RegistrazioneStandard RegistrazioneDaTesto(const QString& testo) {
  // A working copy, because each CampoSuccessivo call takes the next field off it; the calls must
  // keep this order.
  QString lista = testo;
  RegistrazioneStandard r;
  r.Annotazione = CampoSuccessivo(lista);
  r.Data = CampoSuccessivo(lista);
  r.Codice = CampoSuccessivo(lista);
  r.Entrate = CampoSuccessivo(lista);
  r.Uscite = CampoSuccessivo(lista);
  return r;
}

bool RegistrazioneUsata(const RegistrazioneStandard& r) {
  return !TestoVuoto(r.Codice + r.Annotazione);
}

QList<RegistrazioneStandard> CaricaTabellaRegistrazioni(const QString& percorso) {
  QList<RegistrazioneStandard> righe;
  QStringList linee;
  if (!platform::EsisteFile(percorso) ||
      !platform::LeggiRigheTesto(platform::TrovaPercorso(percorso), linee))
    return righe;
  // A file with an odd number of lines still loads: the last row gets an empty comment.
  for (qsizetype i = 0; i < linee.size(); i += 2) {
    RegistrazioneStandard r = RegistrazioneDaTesto(linee.at(i));
    r.Commento = linee.value(i + 1);
    righe.append(r);
  }
  return righe;
}

bool SalvaTabellaRegistrazioni(const QString& percorso, const QList<RegistrazioneStandard>& righe) {
  QStringList linee;
  for (const RegistrazioneStandard& r : righe) {
    // A skipped row writes neither of its lines, so the pairs stay aligned.
    if (!RegistrazioneUsata(r)) continue;
    linee << TestoRegistrazione(r) << PulisciControlli(r.Commento);
  }
  QString motivo;
  if (platform::SalvaRigheTesto(platform::TrovaPercorso(percorso), linee, &motivo)) return true;
  MostraErrore(QStringLiteral("La tabella non è stata salvata (") + motivo + QStringLiteral("): ") +
               percorso);
  return false;
}

}  // namespace qo
