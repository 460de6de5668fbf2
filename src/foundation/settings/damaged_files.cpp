/*
 * Gathers reports of damaged settings files and turns them into a single warning.
 * IniziaRaccoltaFileDanneggiati opens the gathering with an empty list, RaccogliFileDanneggiato
 * adds or completes one entry per path, and MostraFileDanneggiati closes it, logs the entries and
 * shows the text built by MessaggioFileDanneggiati. Outside that span reports are refused, which
 * tells the loader to show its own message.
 */
#include "foundation/settings/damaged_files.h"

#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace qo {

namespace {

bool raccoltaAttiva = false;
std::vector<FileDanneggiato> raccolti;

// Whether the file's ".Old" safety copy is there: a load that met damage makes no safety
// copies at the next save, so that copy keeps the last sound generation.
bool CopiaSicurezzaPresente(const QString& percorso) {
  return platform::EsisteFile(SostituisciEstensione(percorso, EstensioneCopiaOld));
}

}  // namespace

void AzzeraStatoFileDanneggiati() {
  raccoltaAttiva = false;
  raccolti.clear();
}

void IniziaRaccoltaFileDanneggiati() {
  raccoltaAttiva = true;
  raccolti.clear();
}

bool RaccoltaFileDanneggiatiAttiva() {
  return raccoltaAttiva;
}

bool RaccogliFileDanneggiato(const QString& percorso, const QString& contenuto,
                             const QString& difetto, const QString& esito) {
  if (!raccoltaAttiva) return false;
  // Paths are compared exactly, so a loader must report a file with the same spelling each time
  // for its reports to merge.
  auto it = std::find_if(raccolti.begin(), raccolti.end(),
                         [&](const FileDanneggiato& f) { return f.percorso == percorso; });
  if (it == raccolti.end()) {
    raccolti.push_back({percorso, QString(), QString(), QString()});
    // Adding an element may move the vector's storage, so the iterator is taken again.
    it = std::prev(raccolti.end());
  }
  // A first report may give the defect and a second only the outcome: the entry then holds both,
  // because empty texts overwrite nothing.
  if (!contenuto.isEmpty()) it->contenuto = contenuto;
  if (!difetto.isEmpty()) it->difetto = difetto;
  if (!esito.isEmpty()) it->esito = esito;
  return true;
}

const std::vector<FileDanneggiato>& FileDanneggiatiRaccolti() {
  // This is the live list, not a copy; later reports change it and MostraFileDanneggiati empties
  // it.
  return raccolti;
}

QString MessaggioFileDanneggiati(const std::vector<FileDanneggiato>& file) {
  QString testo =
      file.size() == 1
          ? QStringLiteral("all'avvio è stato trovato un file di impostazioni danneggiato:\n")
          : QStringLiteral("all'avvio sono stati trovati file di impostazioni danneggiati:\n");
  bool copie = false;
  for (const FileDanneggiato& f : file) {
    testo += QStringLiteral("\n- ") +
             (f.contenuto.isEmpty() ? QStringLiteral("un file di impostazioni") : f.contenuto);
    // Defect and outcome are optional, and joining the parts avoids stray separators. An entry
    // reads like "- le cartelle dei dati: il file è vuoto; sono stati usati i valori predefiniti".
    QStringList parti;
    if (!f.difetto.isEmpty()) parti << f.difetto;
    if (!f.esito.isEmpty()) parti << f.esito;
    // An outcome that already speaks of the safety copy is not followed by a second remark on it.
    // The test looks for these exact words, so loaders must keep them in their outcome texts.
    if (!f.esito.contains(QStringLiteral("copia di sicurezza")) &&
        CopiaSicurezzaPresente(f.percorso)) {
      parti << QStringLiteral("la sua copia di sicurezza è stata conservata");
      copie = true;
    }
    if (!parti.isEmpty()) testo += QStringLiteral(": ") + parti.join(QStringLiteral("; "));
  }
  testo += QStringLiteral(
      "\n\nCosa fare: verificare le impostazioni elencate e reimpostare quelle che non sono come "
      "le avevate lasciate; quando vengono salvate, il programma riscrive i file integri e "
      "questo messaggio non compare più.");
  // The advice on recovering values appears only if at least one entry above was given the remark
  // on its kept copy.
  if (copie)
    testo += QStringLiteral(
        " Se i valori persi erano importanti, l'assistenza può recuperarli dalle copie di "
        "sicurezza.");
  // Worded without "errore": the window takes the error icon for a text that holds it, and
  // this is a warning.
  testo += QStringLiteral(" Il registro di diagnostica del programma indica i file danneggiati.");
  return testo;
}

bool MostraFileDanneggiati() {
  // Gathering ends even when the list is empty, so that later loads show their own messages.
  raccoltaAttiva = false;
  if (raccolti.empty()) return false;
  // The entries are taken out before anything is logged or shown, so they cannot be shown twice. A
  // moved-from vector has no guaranteed content, hence the explicit clear.
  const std::vector<FileDanneggiato> file = std::move(raccolti);
  raccolti.clear();
  for (const FileDanneggiato& f : file)
    ScriviErroreDebug(QStringLiteral("File danneggiato ") + f.percorso + QStringLiteral(" - ") +
                          f.difetto + QStringLiteral(" - ") + f.esito,
                      0);
  Avvisa(MessaggioFileDanneggiati(file));
  return true;
}

QString ContenutoFileParametri(const QString& nomeFile) {
  // Only the file name is compared, ignoring case, so a full path works as well as a bare name.
  const QString nome = QFileInfo(nomeFile).fileName();
  const auto e = [&nome](const QString& file) {
    return nome.compare(file, Qt::CaseInsensitive) == 0;
  };
  if (e(FileSistema)) return QStringLiteral("le impostazioni di sistema di questa postazione");
  if (e(FileDirSistema)) return QStringLiteral("le cartelle dei dati");
  if (e(FileUltima))
    return QStringLiteral(
        "le scelte ricordate dalle finestre e la personalizzazione del programma");
  if (e(FileMulti))
    return QStringLiteral(
        "le impostazioni comuni dell'attività (serie di numerazione, scadenze, registri IVA)");
  if (e(FileSysMulti))
    return QStringLiteral("le impostazioni di sistema comuni a tutte le postazioni");
  // An unknown name is still shown, without its folder, so the person has something to report.
  return QStringLiteral("il file ") + nome;
}

}  // namespace qo
