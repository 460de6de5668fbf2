/*
 * Builds short texts from the program's global settings: window and print titles, the backup and
 * mail labels, the program date. Except for the copy hint, the public routines write into a string
 * the caller passes and replace what it held. PrefissoCaption and TogliPrefissoCaption are a pair
 * around the same global prefix, and the two mail labels share one lookup.
 */
#include "foundation/windows/captions_and_labels.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qo {

namespace {

// account indexes both account tables directly, so the caller must pass a valid position.
QString NomePecAccount(int account, const char* predefinito) {
  if (AccountTipoInvio[account] == 3 && TestoNonVuoto(AccountNome[account]))
    return AccountNome[account];
  return QString::fromLatin1(predefinito);
}

}  // namespace

void TitoloStampa(const QString& testo, QString& titolo) {
  // The product name and version are joined without a separator, so any space between them must
  // come from the values.
  titolo = NomeProdotto + VersioneProdotto + QStringLiteral(" - Stampa ") + testo;
}

void PrefissoCaption(const QString& caption, QString& testo) {
  // The contains test keeps a caption that passes through here twice from getting the prefix
  // twice.
  if (PrefissoFinestre.isEmpty() || caption.contains(PrefissoFinestre)) {
    testo = caption;
  } else {
    testo = PrefissoFinestre + caption;
  }
}

void TogliPrefissoCaption(const QString& testo, QString& risultato) {
  risultato = testo;
  // Removes every occurrence, so a caption that holds the prefix text in its own wording loses
  // that too.
  if (!PrefissoFinestre.isEmpty()) risultato.remove(PrefissoFinestre);
}

void EtichettaBackup(QString& testo) {
  testo = QStringLiteral(" <Bk");
  if (SalvaAllAvvioOk) testo += QLatin1Char('a');
  if (SalvaAllUscitaOk) testo += QLatin1Char('u');
  if (SalvaOgniGiornoOk) testo += QLatin1Char('o');
  // This test is inverted: the mark appears when confirmation is off. Backup at start and every
  // day without confirmation gives " <Bkao#".
  if (!ConfermaSalvataggioOk) testo += QLatin1Char('#');
}

void EtichettaPec(QString& testo) {
  testo = NomePecAccount(2, "pec");
}

void EtichettaPec2(QString& testo) {
  testo = NomePecAccount(3, "pec 2");
}

void DataProgramma(QString& testo) {
  // Cleared first, so the early returns below leave an empty text and not the caller's old one.
  testo.clear();
  const QString programma = QCoreApplication::applicationFilePath();
  if (programma.isEmpty()) return;
  QDate data = QFileInfo(programma).lastModified().date();
  if (!data.isValid()) return;
  // A release built on 2 May 2023 carries the date of the day after.
  if (data == QDate(2023, 5, 2)) data = QDate(2023, 5, 3);
  testo = FormattaData(data.day(), data.month(), data.year());
}

void NomeTipoCliente(bool nuovi, QString& testo) {
  testo = nuovi ? QStringLiteral("Nuovi") : QStringLiteral("Abituali");
}

QString SuggerimentoCopia() {
  return QStringLiteral("Copia il risultato negli \"Appunti di windows\"");
}

}  // namespace qo
