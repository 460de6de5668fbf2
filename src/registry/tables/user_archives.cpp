/*
 * Lets the person pick an archive file and either load it as the contacts archive or delete its
 * files, and copies a chosen parameters file over the program's own settings. Opening and deleting
 * share one path: after the dialog, ArchivioScelto reads the global NomeFileScelto and reduces it
 * to a bare name, and StrutturaPresente checks the .A1K file before anything is changed.
 * NomeArchivioContatti and the NOME_ARCH7 of ArchivioContatti have to change together, so that the
 * name and the loaded elements stay in step.
 */
#include "registry/tables/user_archives.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/registry_files.h"
#include "registry/tables/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace qo {

namespace {

// The bare name, upper-cased, of an archive chosen in the archives folder; empty (after the
// message) when it lies elsewhere or is a standard registry.
QString ArchivioScelto() {
  const QFileInfo scelto(NomeFileScelto);
  // Canonical paths resolve links and relative parts, so two spellings of the same folder compare
  // equal.
  if (QFileInfo(scelto.absolutePath()).canonicalFilePath() !=
      QFileInfo(RisolviCartellaRelativa(DirArchivi)).canonicalFilePath()) {
    ErroreConSuffisso(QStringLiteral("L'archivio deve essere nella cartella: "),
                      u'"' + DirArchivi + u'"');
    return QString();
  }
  if (ArchivioPrincipale(scelto.fileName(), true)) return QString();
  // completeBaseName drops just the last extension: "alfa.bis.a1k" gives "ALFA.BIS".
  return scelto.completeBaseName().toUpper();
}

// The extension brings its own dot, because name and extension are simply joined.
QString PercorsoFileArchivio(const QString& nome, const QString& estensione) {
  return platform::TrovaPercorso(PercorsoInCartella(DirArchivi, nome + estensione));
}

bool StrutturaPresente(const QString& nome) {
  if (QFileInfo(PercorsoFileArchivio(nome, QStringLiteral(".A1K"))).isFile()) return true;
  ErroreTreParti(QStringLiteral("Archivio non trovato ["), nome, QStringLiteral("]"));
  return false;
}

}  // namespace

bool ChiediArchivioDaAprire() {
  if (!ScegliFile(QStringLiteral("Archivio da aprire"), QStringLiteral("Apri"),
                  NomeArchivioContatti, 0, QString(), QStringLiteral("A1K"), DirArchivi))
    return false;
  const QString nome = ArchivioScelto();
  if (nome.isEmpty() || !StrutturaPresente(nome)) return false;
  const QString precedente = NomeArchivioContatti;
  // The loaded elements belong to the previous archive, so they are released before the name is
  // switched.
  if (ArchivioContatti) LiberaElementi(ArchivioContatti);
  NomeArchivioContatti = nome;
  if (ArchivioContatti) ArchivioContatti->NOME_ARCH7 = nome;
  if (ControllaArchivioEsiste(APersonale78)) return true;
  // The load failed, so the previous name goes back and ControllaArchivioEsiste runs again for it.
  // The result is false even if that second call succeeds, since the chosen archive was not
  // opened.
  NomeArchivioContatti = precedente;
  if (ArchivioContatti) ArchivioContatti->NOME_ARCH7 = NomeArchivioStandard(APersonale78);
  ControllaArchivioEsiste(APersonale78);
  return false;
}

bool CancellaArchivio() {
  if (!ScegliFile(QStringLiteral("Archivio da Cancellare"), QStringLiteral("Cancella"), QString(),
                  0, QString(), QStringLiteral("A1K"), DirArchivi))
    return false;
  const QString nome = ArchivioScelto();
  if (nome.isEmpty()) return false;
  if (!ConfermaTradotto(QStringLiteral("Confermi cancellazione archivio \"") + nome + u'"'))
    return false;
  if (!StrutturaPresente(nome)) return false;
  // A temporary context that carries just the name for the two data path functions;
  // ArchivioContatti is not touched by it.
  auto contesto = std::make_unique<RecArchivio>();
  contesto->NOME_ARCH7 = nome;
  const QStringList file = {PercorsoFileArchivio(nome, QStringLiteral(".A1K")),
                            PercorsoFileArchivio(nome, QStringLiteral(".A1R")),
                            PercorsoFileArchivio(nome, QStringLiteral(".NCD")),
                            platform::TrovaPercorso(PercorsoDatiArchMulti(contesto.get())),
                            platform::TrovaPercorso(PercorsoDatiArchMono(contesto.get()))};
  // A file of the five that does not exist does not stop the loop: remove returns false for it and
  // the next one is tried.
  for (const QString& f : file) QFile::remove(f);
  MostraTradotto(QStringLiteral("Cancellazione archivio \"") + nome +
                 QStringLiteral("\" effettuata"));
  // The comparison ignores case because nome was upper-cased. The elements in memory would outlive
  // their files, so they are released and another archive is asked for; the answer to that does
  // not alter the result, as the deletion is done.
  if (nome.compare(NomeArchivioStandard(APersonale78), Qt::CaseInsensitive) == 0) {
    if (ArchivioContatti) LiberaElementi(ArchivioContatti);
    ChiediArchivioDaAprire();
  }
  return true;
}

void ImportaParametri(bool sistema) {
  if (!ConfermaTradotto(sistema
                            ? QStringLiteral("Confermi l’importazione dei Dati di Sistema")
                            : QStringLiteral("Confermi l’importazione dei Parametri relativi alla "
                                             "personalizzazione del Programma")))
    return;
  const QString proprio = sistema ? FileSistema : FileUltima;
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Copiare da:"), DirDati,
      FiltroDialogo(QStringLiteral("File Parametri|") + QFileInfo(proprio).completeBaseName() +
                    QStringLiteral(".*")));
  if (file.isEmpty()) return;
  // The values are loaded into memory first and then saved to the program's own file. A failed
  // load returns before the save, so that file is not rewritten from it.
  const bool letto = sistema ? LoadDatiSistema(file) : RicaricaUltima(file);
  if (!letto) return;
  if (!(sistema ? SaveDatiSistema() : SaveUltima())) return;
  MostraTradotto(QStringLiteral("Importazione effettuata"));
}

}  // namespace qo
