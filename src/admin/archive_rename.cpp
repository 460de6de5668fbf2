/*
 * Renames and duplicates a registry as a set of up to six files sharing one name, and copies
 * records between two registries held in memory. Renaming and duplicating both check everything
 * first and then hand a list of source files to one step that swaps them in. For a rename the
 * sources are the origin's own files; for a duplicate they are temporary files written beforehand.
 * During the swap the destination's old files wait under another name, and they are deleted only
 * once every new file is in place. Record copying is separate: it takes a field map, which can be
 * built by matching field names.
 */
#include "admin/archive_rename.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/registry_files.h"

#include <QFile>

#include <memory>

namespace qo {

namespace {

// Suffixes of the files being written for a destination and of the destination's old files
// while the new ones are put in place.
const QString SuffissoArchNuovo = QStringLiteral(".qo-nuovo");
const QString SuffissoArchVecchio = QStringLiteral(".qo-vecchio");

// Positions in the list built by FileArchivioNome. The source and temporary lists use the same
// positions, so the two orders must change together.
enum FileArch { ArchA1K = 0, ArchA1R = 1, ArchNCD = 2, ArchDAT = 3, ArchMDat = 4, ArchCDat = 5 };

bool ArchFileLeggibile(const QString& percorso) {
  QFile file(platform::TrovaPercorso(percorso));
  return file.open(QIODevice::ReadOnly);
}

// The origin's files as found on disk (an empty entry for a missing optional one). The
// structure file, and the record file when obbligatorioA1R, must exist; every file present
// must be readable. False after the message.
bool ArchFileOrigine(const QString& nome, bool obbligatorioA1R, QStringList& trovati) {
  // On success trovati has one entry for each position: a missing optional file adds an empty
  // string, so later entries keep their index. After a failure the list is only partly filled.
  const QStringList file = FileArchivioNome(nome);
  trovati.clear();
  for (int i = 0; i < file.size(); ++i) {
    const bool obbligatorio = i == ArchA1K || (i == ArchA1R && obbligatorioA1R);
    if (!platform::EsisteFile(file[i])) {
      if (obbligatorio) {
        ErroreConSuffisso(QStringLiteral("File origine non trovato: "), file[i]);
        return false;
      }
      trovati << QString();
      continue;
    }
    const QString percorso = platform::TrovaPercorso(file[i]);
    if (!ArchFileLeggibile(percorso)) {
      ErroreConSuffisso(QStringLiteral("Impossibile leggere il file "), percorso);
      return false;
    }
    trovati << percorso;
  }
  return true;
}

// Moves each source file over the destination's file of the same ending; an ending without a
// source leaves the destination without that file. All or nothing.
bool ArchPortaAlPosto(const QString& nome, const QStringList& sorgenti) {
  // Moves the old files away at once. Until Conferma is called, leaving this function by any path
  // puts them back.
  ArchivioMessoDaParte daParte(nome);
  if (!daParte.Riuscito()) return false;
  const QStringList finali = FileArchivioNome(nome);
  std::vector<int> fatti;
  for (int i = 0; i < finali.size() && i < sorgenti.size(); ++i) {
    if (sorgenti[i].isEmpty()) continue;
    QString motivo;
    if (!platform::RinominaVoce(sorgenti[i], finali[i], &motivo)) {
      // The files already moved go back to their source names before the return, which frees the
      // final names that daParte's destructor needs for the old files.
      for (auto it = fatti.rbegin(); it != fatti.rend(); ++it)
        platform::RinominaVoce(finali[*it], sorgenti[*it]);
      ErroreConSuffisso(QStringLiteral("Impossibile rinominare il file "),
                        sorgenti[i] + QStringLiteral(" (") + motivo + u')');
      return false;  // daParte puts the old files back
    }
    fatti.push_back(i);
  }
  // Only here are the old files deleted, including those whose ending has no new source.
  daParte.Conferma();
  return true;
}

void ArchRimuoviTemporanei(const QStringList& temporanei) {
  for (const QString& f : temporanei)
    if (!f.isEmpty()) QFile::remove(f);
}

bool ArchNomiValidi(const QString& origine, const QString& destinazione) {
  return !ErroreSe(origine.isEmpty() || destinazione.isEmpty(),
                   QStringLiteral("Nome archivio non valido"));
}

}  // namespace

QStringList FileArchivioNome(const QString& nome) {
  const QString n = nome.toUpper();
  // This blank context exists only to carry the name to the two path functions that take a context
  // instead of a name.
  auto contesto = std::make_unique<RecArchivio>();
  contesto->NOME_ARCH7 = n;
  return {PercorsoStrutturaArchivio(n),
          PercorsoCompleto(DirArchivi, n + QStringLiteral(".A1R")),
          PercorsoCompleto(DirArchivi, n + QStringLiteral(".NCD")),
          PercorsoDatiArchMulti(contesto.get()),
          PercorsoDatiArchMono(contesto.get()),
          PercorsoAttivazione(n)};
}

bool EsisteArchivioNome(const QString& nome) {
  return platform::EsisteFile(FileArchivioNome(nome)[ArchA1K]);
}

// Origin and destination both pass through here before being compared, so names differing only in
// case, such as "prova" and "PROVA", count as the same registry.
QString NomeArchivioPulito(const QString& nome) {
  return SoloStampabili(nome).toUpper();
}

bool DestinazioneArchivioAccettata(const QString& nome, bool sostituzioneConfermata) {
  if (ArchivioPrincipale(nome, true)) return false;
  const QStringList file = FileArchivioNome(nome);
  if (!platform::EsisteFile(file[ArchA1K])) {
    // Without a structure file, a record, field-name or option file of that name is another
    // file of the program (the archives folder holds the program's own ".DAT" files too).
    for (int i : {int(ArchA1R), int(ArchNCD), int(ArchDAT)})
      if (platform::EsisteFile(file[i])) {
        ErroreConSuffisso(QStringLiteral("Nome già usato da un altro file: "),
                          platform::TrovaPercorso(file[i]));
        return false;
      }
    return true;
  }
  // The caller has already obtained the user's consent, so the question isn't asked again.
  if (sostituzioneConfermata) return true;
  return Conferma(QStringLiteral("L'archivio ") + nome +
                  QStringLiteral(" esiste già: confermi riscrittura?"));
}

bool RinominaArchivio(const QString& origine, const QString& destinazione,
                      bool sostituzioneConfermata, QString& nuovoNome) {
  const QString da = NomeArchivioPulito(origine);
  const QString a = NomeArchivioPulito(destinazione);
  if (ArchivioPrincipale(da, true) || ArchivioPrincipale(a, true)) return false;
  if (ErroreSe(da == a, QStringLiteral("Nuovo Archivio uguale a nome archivio origine")))
    return false;
  if (!ArchNomiValidi(da, a)) return false;
  QStringList sorgenti;
  // Renaming requires the record file as well as the structure. All the checks and the overwrite
  // question come before the first file is touched, so a refusal leaves both registries as they
  // were.
  if (!ArchFileOrigine(da, true, sorgenti)) return false;
  if (!DestinazioneArchivioAccettata(a, sostituzioneConfermata)) return false;
  if (!ArchPortaAlPosto(a, sorgenti)) return false;
  nuovoNome = a;
  return true;
}

// Replaces the third line with the number and rewrites the fourth, the size class, as a plain
// integer. With numero 12, the lines "A", "B", "7", " 2 " become "A", "B", "12", "2", each ended
// by CR LF whatever the input used. Fewer than four lines or a fourth line that isn't an integer
// gives false, with risultato untouched.
bool StrutturaConNuovoNumero(const QByteArray& origine, int numero, QByteArray& risultato) {
  QList<QByteArray> righe = origine.split('\n');
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  for (QByteArray& r : righe)
    if (r.endsWith('\r')) r.chop(1);
  if (righe.size() < 4) return false;
  bool ok = false;
  const int classe = righe[3].trimmed().toInt(&ok);
  if (!ok) return false;
  righe[2] = QByteArray::number(numero);
  righe[3] = QByteArray::number(classe);
  risultato.clear();
  for (const QByteArray& r : righe) risultato += r + "\r\n";
  return true;
}

bool DuplicaArchivio(const QString& origine, const QString& destinazione, bool conElementi,
                     bool sostituzioneConfermata, QString& nuovoNome) {
  const QString da = NomeArchivioPulito(origine);
  const QString a = NomeArchivioPulito(destinazione);
  // A duplicate written over a standard registry would destroy it.
  if (ArchivioPrincipale(a, true)) return false;
  if (ErroreSe(da == a, QStringLiteral("Nuovo Archivio uguale a nome archivio origine")))
    return false;
  if (!ArchNomiValidi(da, a)) return false;
  QByteArray struttura;
  if (!platform::EsisteFile(FileArchivioNome(da)[ArchA1K]) ||
      !platform::LeggiFileIntero(platform::TrovaPercorso(FileArchivioNome(da)[ArchA1K]),
                                 struttura)) {
    MostraErrore(QStringLiteral("File origine non trovato"));
    return false;
  }
  QStringList sorgenti;
  if (!ArchFileOrigine(da, conElementi, sorgenti)) return false;
  QByteArray nuova;
  // A trial run with number 0, so that a malformed structure is reported before the user is asked
  // about overwriting. The later call with the real number works on the same bytes and can't fail,
  // which is why its result isn't checked.
  if (!StrutturaConNuovoNumero(struttura, 0, nuova)) {
    ErroreConSuffisso(QStringLiteral("Struttura dell'archivio non valida: "), sorgenti[ArchA1K]);
    return false;
  }
  if (!DestinazioneArchivioAccettata(a, sostituzioneConfermata)) return false;

  const int numero = NumeroArchivioLibero();
  StrutturaConNuovoNumero(struttura, numero, nuova);
  const QStringList finali = FileArchivioNome(a);
  // Parallel to finali. An entry is filled in before its file is written, so a failure halfway
  // also removes the partial file; an entry left empty means the duplicate won't have that file.
  QStringList temporanei;
  for (int i = 0; i < finali.size(); ++i) temporanei << QString();
  auto fallito = [&](const QString& motivo) {
    ArchRimuoviTemporanei(temporanei);
    ErroreConSuffisso(QStringLiteral("Apertura file destinazione"), motivo);
    return false;
  };

  // The structure, with the new number.
  temporanei[ArchA1K] = finali[ArchA1K] + SuffissoArchNuovo;
  QString motivo;
  if (!platform::SalvaFileIntero(temporanei[ArchA1K], nuova, &motivo))
    return fallito(QStringLiteral(": ") + motivo);

  // The records: the origin's, or an empty record file of the same size class made under the
  // fourth registry's lock.
  if (conElementi) {
    temporanei[ArchA1R] = finali[ArchA1R] + SuffissoArchNuovo;
    const QString errore =
        platform::CopiaFileConAttributi(sorgenti[ArchA1R], {temporanei[ArchA1R]}, false);
    if (!errore.isEmpty()) return fallito(QStringLiteral(": ") + errore);
  } else {
    bool ok = false;
    // The class was already validated and normalised when nuova was built; trimmed drops the CR
    // left by splitting at LF.
    const int classe = nuova.split('\n').value(3).trimmed().toInt(&ok);
    // Here the creation works from a registry name, so the suffix comes before the ending: for
    // "PROVA" the file is "PROVA.qo-nuovo.A1R", while the other temporaries look like
    // "PROVA.NCD.qo-nuovo".
    const QString base = a + SuffissoArchNuovo;
    temporanei[ArchA1R] = PercorsoCompleto(DirArchivi, base + QStringLiteral(".A1R"));
    std::unique_ptr<RecArchivio> proprio;
    RecArchivio* contesto = ArchivioContatti;
    if (contesto == nullptr) {
      proprio = std::make_unique<RecArchivio>();
      contesto = proprio.get();
    }
    // A leftover from an interrupted run must go first, because the existence of the file after
    // the call is the only sign that creation succeeded.
    QFile::remove(temporanei[ArchA1R]);
    CREA_ARC_REC2(contesto, base, classe, true);
    if (!QFile::exists(temporanei[ArchA1R]))
      return fallito(QStringLiteral(": ") + temporanei[ArchA1R]);
  }

  // Field names, the two option files and the per-workstation activation file, when the
  // origin has them.
  for (int i : {int(ArchNCD), int(ArchDAT), int(ArchMDat), int(ArchCDat)}) {
    if (sorgenti[i].isEmpty()) continue;
    temporanei[i] = finali[i] + SuffissoArchNuovo;
    const QString errore = platform::CopiaFileConAttributi(sorgenti[i], {temporanei[i]}, false);
    if (!errore.isEmpty()) return fallito(QStringLiteral(": ") + errore);
  }

  // On failure the message has been shown and the new files are back under their temporary names,
  // so they can be removed by the same list.
  if (!ArchPortaAlPosto(a, temporanei)) {
    ArchRimuoviTemporanei(temporanei);
    return false;
  }
  nuovoNome = a;
  return true;
}

// Entry i holds the origin field feeding destination field i, or 0 for none; entry 0 is unused
// because fields count from 1. Case is ignored and the first match wins. Destination fields
// CODICE, NOTE, NOME against origin fields Nome, Codice give {0, 2, 0, 1}.
std::vector<int> CorrispondenzaCampiPerNome(const RecArchivio* destinazione,
                                            const RecArchivio* origine) {
  std::vector<int> corrispondenza(std::size_t(std::max(destinazione->Arita, 0)) + 1, 0);
  for (int i = 1; i <= destinazione->Arita && i <= MaxCampiArchivio; ++i) {
    const QString nome = destinazione->DatiCampi[std::size_t(i)].NomeCampo.toUpper();
    for (int s = 1; s <= origine->Arita && s <= MaxCampiArchivio; ++s)
      if (origine->DatiCampi[std::size_t(s)].NomeCampo.toUpper() == nome) {
        corrispondenza[std::size_t(i)] = s;
        break;
      }
  }
  return corrispondenza;
}

// Copies only the elements marked ValidoSel and returns how many were written. The first failed
// save ends the copy with -1, without undoing the records saved before it.
int CopiaElementiArchivio(RecArchivio* origine, RecArchivio* destinazione,
                          const std::vector<int>& corrispondenza, bool stessoCodice) {
  int scritti = 0;
  for (ELEM* e = origine->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    REC_254 testo;
    LeggiTestoElemento(origine, e, testo);
    std::int32_t codice = e->CodiceInt;
    REC_254 nuovo;
    PreparaTestoRecord(nuovo, true);
    for (int i = 1; i <= destinazione->Arita && i < int(corrispondenza.size()); ++i) {
      const int s = corrispondenza[std::size_t(i)];
      // A 0 or out-of-range entry is skipped, leaving that field as PreparaTestoRecord set it.
      if (s >= 1 && s <= origine->Arita)
        ScriviCampo(destinazione, nuovo, LeggiCampo(origine, testo, s), i);
    }
    if (!stessoCodice) codice = NuovoCodiceInterno(destinazione);
    if (SalvaNuovaAnagrafica(destinazione, nuovo.s, codice) < 0) return -1;
    ++scritti;
  }
  return scritti;
}

// --- The destination's old files moved aside.

ArchivioMessoDaParte::ArchivioMessoDaParte(const QString& nome) {
  for (const QString& f : FileArchivioNome(nome)) {
    if (!platform::EsisteFile(f)) continue;
    const QString trovato = platform::TrovaPercorso(f);
    const QString daParte = trovato + SuffissoArchVecchio;
    // Clears a leftover of an earlier run that would occupy the name.
    QFile::remove(daParte);
    QString motivo;
    if (!platform::RinominaVoce(trovato, daParte, &motivo)) {
      ErroreConSuffisso(QStringLiteral("Impossibile rinominare il file "),
                        trovato + QStringLiteral(" (") + motivo + u')');
      // The files moved so far are put back at once, so after a failed construction the
      // destination has its files under their own names and the destructor has nothing left to do.
      riuscito_ = false;
      Ripristina();
      return;
    }
    spostati_.emplace_back(daParte, trovato);
  }
}

ArchivioMessoDaParte::~ArchivioMessoDaParte() {
  if (!chiuso_) Ripristina();
}

void ArchivioMessoDaParte::Conferma() {
  for (const auto& [daParte, originale] : spostati_) QFile::remove(daParte);
  spostati_.clear();
  chiuso_ = true;
}

// Emptying the list and setting chiuso_ makes the restore happen once, whether it is started by
// the constructor or by the destructor.
void ArchivioMessoDaParte::Ripristina() {
  for (auto it = spostati_.rbegin(); it != spostati_.rend(); ++it)
    platform::RinominaVoce(it->first, it->second);
  spostati_.clear();
  chiuso_ = true;
}

}  // namespace qo
