/*
 * Turns the names people give their configurations into files on disk and back, reading the folder
 * afresh at every listing or lookup. ElencoConfigurazioni and FileConfigurazione share one scan by
 * kind and one way of cutting the extension, so a listed name finds its file again whatever its
 * letter case. CancellaConfigurazione builds its paths from the name instead. The globals keep
 * their values between calls until AzzeraStatoConfigurazioni puts back the start values.
 */
#include "printing/configurations/saved_configurations.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qo {

bool ConfermaRiscritturaOk = true;
QString UltimoNomeConfigurazione;
QString UltimoTipoConfigurazione;
QString UltimaRicercaConfigurazioni;

void AzzeraStatoConfigurazioni() {
  ConfermaRiscritturaOk = true;
  UltimoNomeConfigurazione.clear();
  UltimoTipoConfigurazione.clear();
  UltimaRicercaConfigurazioni.clear();
}

QString CartellaConfigurazioni(const QString& cartella, const QString& tipo) {
  // Sharing counts only when no folder is given: an explicit folder wins even for a kind such as
  // "~28".
  if (cartella.isEmpty() && ConfigurazioniCondiviseOk && tipo.startsWith(u'~'))
    return CartellaArchivi();
  return cartella.isEmpty() ? CartellaDatiUtente() : CartellaOData(cartella);
}

QString NomeConfigurazione(const QString& file) {
  const QString nudo = NomeFileSenzaCartella(TogliEstensione(file));
  if (!NomiMinuscoloOk) return nudo;
  QString risultato;
  InizialiMaiuscole(nudo, risultato);
  return risultato;
}

QString PulisciNomeConfigurazione(const QString& nome) {
  // The second trim is needed because dropping characters can bare a blank: "é Rossi" loses its
  // first letter and leaves " Rossi".
  const QString pulito = SoloStampabili(nome.trimmed()).trimmed();
  if (!NomiMinuscoloOk) return pulito;
  QString risultato;
  InizialiMaiuscole(pulito, risultato);
  return risultato;
}

namespace {

// A kind that is empty or "*" stands for every file, each named with its extension.
bool OgniTipo(const QString& tipo) {
  return tipo.isEmpty() || tipo == QLatin1String("*");
}

// The files of the folder whose extension is the kind, in any letter case.
QFileInfoList FileDelTipo(const QString& cartella, const QString& tipo) {
  QDir dir(cartella);
  QFileInfoList risultato;
  if (!dir.exists()) return risultato;
  const QString suffisso = u'.' + tipo;
  const QFileInfoList tutti = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& f : tutti)
    if (OgniTipo(tipo) || (f.fileName().endsWith(suffisso, Qt::CaseInsensitive) &&
                           f.fileName().size() > suffisso.size()))
      risultato << f;
  return risultato;
}

QString NomeSenzaTipo(const QFileInfo& f, const QString& tipo) {
  return NomeFileConfigurazione(f.fileName(), tipo);
}

}  // namespace

QString NomeFileConfigurazione(const QString& file, const QString& tipo) {
  const QString nome = NomeFileSenzaCartella(file);
  if (OgniTipo(tipo) || !nome.endsWith(u'.' + tipo, Qt::CaseInsensitive)) return nome;
  // The 1 is the dot: "Rossi.~28" has 9 characters, less 3 for the kind and 1 for the dot leaves
  // the 5 of "Rossi".
  return nome.left(nome.size() - tipo.size() - 1);
}

std::vector<VoceConfigurazione> ElencoConfigurazioni(const QString& cartella,
                                                     const QString& prefisso, const QString& tipo,
                                                     const QString& ricerca) {
  const QString iniziale = prefisso.trimmed();
  const QString cerca = ricerca.toUpper();
  std::vector<VoceConfigurazione> voci;
  for (const QFileInfo& f : FileDelTipo(cartella, tipo)) {
    // An empty prefix matches every file name.
    if (!f.fileName().startsWith(iniziale, Qt::CaseInsensitive)) continue;
    if (!cerca.isEmpty() && !f.fileName().toUpper().contains(cerca)) continue;
    QString nome = NomeSenzaTipo(f, tipo);
    // The temporary copy keeps the input apart from the output, which is the same variable.
    if (NomiMinuscoloOk) InizialiMaiuscole(QString(nome), nome);
    voci.push_back({nome, f.filePath()});
  }
  std::sort(voci.begin(), voci.end(), [](const VoceConfigurazione& a, const VoceConfigurazione& b) {
    const int c = QString::compare(a.nome, b.nome, Qt::CaseInsensitive);
    // Names that differ only in letter case fall back to an exact comparison, so their order does
    // not depend on how the folder was read.
    return c != 0 ? c < 0 : a.nome < b.nome;
  });
  return voci;
}

QString FileConfigurazione(const QString& cartella, const QString& nome, const QString& tipo) {
  for (const QFileInfo& f : FileDelTipo(cartella, tipo))
    if (QString::compare(NomeSenzaTipo(f, tipo), nome, Qt::CaseInsensitive) == 0)
      return f.filePath();
  // With no match this is the path for a new file. When the kind stands for every file, the name
  // already carries its extension and nothing is added.
  return PercorsoInCartella(cartella, OgniTipo(tipo) ? nome : nome + u'.' + tipo);
}

bool CancellaConfigurazione(const QString& cartella, const QString& nome, const QString& tipo,
                            const QString& altreEstensioni) {
  bool ok = true;
  auto cancella = [&](const QString& estensione) {
    // A blank extension is skipped, or the path would end in a bare dot.
    if (estensione.trimmed().isEmpty()) return;
    const QString file =
        platform::TrovaPercorso(PercorsoInCartella(cartella, nome + u'.' + estensione.trimmed()));
    // A file that is not there counts as deleted. A failed removal only clears the flag, so the
    // remaining extensions are still tried.
    if (QFileInfo::exists(file) && !QFile::remove(file)) ok = false;
  };
  if (OgniTipo(tipo)) {
    const QString file = platform::TrovaPercorso(PercorsoInCartella(cartella, nome));
    if (QFileInfo::exists(file) && !QFile::remove(file)) ok = false;
  } else {
    cancella(tipo);
  }
  for (const QString& altra : altreEstensioni.split(u'|', Qt::SkipEmptyParts)) cancella(altra);
  return ok;
}

bool ScriviTestoConfig(const QString& file, const QString& testo) {
  if (file.trimmed().isEmpty()) return false;
  platform::SalvaRigheTesto(file, {PulisciControlli(testo.trimmed())});
  // The check receives just a label, not the outcome of the write, so it has to follow the write
  // directly.
  return ControllaIOScrittura(QStringLiteral("SalvaIn"));
}

QString LeggiTestoConfig(const QString& file) {
  if (file.trimmed().isEmpty()) return QString();
  QStringList righe;
  platform::LeggiRigheTesto(file, righe);
  if (!ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + file)) return QString();
  return righe.isEmpty() ? QString() : righe.first();
}

}  // namespace qo
