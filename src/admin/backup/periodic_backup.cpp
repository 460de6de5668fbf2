#include "admin/backup/periodic_backup.h"

#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <map>
#include <vector>

namespace qo {

namespace {

// The names beside a backup folder D, in its parent folder: "." + D's name + the suffix. The
// new backup is built under the first and put in D's place only when whole; the second holds
// the previous backup for a moment where the file system cannot exchange two folders in one
// step. The third is the name of a new folder being built by earlier versions.
const QString SuffissoCartellaNuova = QStringLiteral(".qo-nuova");
const QString SuffissoCartellaPrecedente = QStringLiteral(".qo-precedente");
const QString SuffissoCartellaIncompletaVecchia = QStringLiteral(".qo-incompleta");
// Inside a backup folder whose parent takes no folder beside it (the root of a drive): the new
// backup is built in the first subfolder; once it is whole and on the disk, the mark file is
// written and each entry of the new backup takes the place of the previous one, which is set
// aside in the second subfolder. A run stopped while the mark is there is finished by the next
// one; until then the previous backup lies whole between the folder and the second subfolder.
const QString SottocartellaNuova = QStringLiteral(".qo-nuova");
const QString SottocartellaPrecedente = QStringLiteral(".qo-precedente");
const QString FileSostituzioneInCorso = QStringLiteral(".qo-sostituzione");
// How many reasons of failed copies one message lists.
constexpr int MaxErroriMostrati = 8;

// State of one run: the counter of the progress lines, whether the progress window is open
// and the copies that failed since the last destination began.
struct Esecuzione {
  int contatore = 0;
  bool progressoAperto = false;
  QStringList errori;
  // A complete copy turns the date optimisation off for its duration.
  bool senzaOttimizzazione = false;
  // The destination is being built under a temporary name as a whole: its files are written
  // under their own names, with no temporary name each.
  bool cartellaNuova = false;
  // Every file the new backup must hold, with the bytes it held when it was put there: those
  // of the previous backup carried over and those copied by the run. Checked before the new
  // backup takes the place of the previous one.
  std::map<QString, qint64> attesi;
  // When the last progress line was shown.
  QElapsedTimer ultimaRiga;
};
// Each progress line repaints the window and lets events through (about a tenth of a
// millisecond): a line every fifth file would cost a fifth of the copying time of small files,
// so lines reach the window at most this often, which is still faster than they can be read.
constexpr qint64 IntervalloRigheMs = 50;

QString Unisci(const QString& cartella, const QString& nome) {
  return PercorsoInCartella(cartella, nome);
}

QString SenzaBarraFinale(QString c) {
  while (c.size() > 1 && (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))))
    c.chop(1);
  return c;
}

// The folder exists, or one level could be made (its parent must exist).
bool CreaUnLivello(const QString& cartella) {
  if (TestoVuoto(cartella)) return false;
  const QString c = SenzaBarraFinale(ConvertiPercorsoWindows(cartella));
  const QFileInfo info(c);
  if (info.isDir()) return true;
  if (info.exists()) return false;
  return platform::CreaCartellaSingola(c);
}

// Resolves a source folder setting: blank means the data folder.
QString CartellaSorgente(const QString& impostazione) {
  if (TestoVuoto(impostazione)) return DirDati;
  return RisolviCartellaRelativa(ConvertiPercorsoWindows(impostazione));
}

QString Canonica(const QString& cartella) {
  const QFileInfo info(SenzaBarraFinale(cartella));
  const QString c = info.canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

bool StessaCartella(const QString& a, const QString& b) {
  return Canonica(a) == Canonica(b);
}

void AccodaProgresso(Esecuzione& es, const QString& riga) {
  if (!es.progressoAperto) return;
  if (es.ultimaRiga.isValid() && es.ultimaRiga.elapsed() < IntervalloRigheMs) return;
  AggiungiRigaMemo(riga);
  es.ultimaRiga.start();
}

// The entries of a folder matching a mask (Windows rules: "*.*" matches every name; letter
// case does not count).
QFileInfoList VociCartella(const QString& cartella, QString maschera) {
  maschera = PulisciTesto(maschera);
  if (maschera.isEmpty() || maschera == QStringLiteral("*.*")) maschera = QStringLiteral("*");
  QDir dir(SenzaBarraFinale(cartella));
  dir.setNameFilters({maschera});
  dir.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  dir.setSorting(QDir::Name);
  return dir.entryInfoList();
}

// The copy and, for the extensions Arc, Dat, Key, Rec and Tab, the safety copy whose
// extension has its third letter turned into "-" (CLIENTI.Da- beside CLIENTI.Dat); the source
// is read once for both.
QString CopiaFileConRiservaIntero(const QString& sorgente, const QString& destinazione,
                                  bool nomeTemporaneo,
                                  std::map<QString, qint64>* attesi = nullptr) {
  QStringList destinazioni{destinazione};
  const QString estensione = QFileInfo(sorgente).suffix().toUpper();
  for (const char* e : {"Arc", "Dat", "Key", "Rec", "Tab"}) {
    QString seconda = QString::fromLatin1(e);
    if (estensione != seconda.toUpper()) continue;
    seconda[2] = QLatin1Char('-');
    destinazioni << CambiaEstensione(destinazione, seconda);
    break;
  }
  const qint64 byte = QFileInfo(sorgente).size();
  const QString errore = platform::CopiaFileConAttributi(sorgente, destinazioni, nomeTemporaneo);
  if (errore.isEmpty() && attesi)
    for (const QString& d : destinazioni) (*attesi)[QDir::cleanPath(d)] = byte;
  return errore;
}

// One file into the folder: false when the class or date rules leave it out or the copy
// failed (the reason goes to the run's errors).
bool CopiaFileBackup(Esecuzione& es, const QString& cartella, const QFileInfo& file, int classe,
                     bool riserva) {
  const ClasseFileBackup tipo = ClasseFile(file.fileName());
  if (tipo == ClasseFileBackup::Esclusa) return false;
  if (tipo == ClasseFileBackup::Accessoria && !CopiaConAccessori(classe)) return false;
  const QString destinazione = Unisci(cartella, file.fileName());
  const QFileInfo esistente(destinazione);
  if (SalvataggioOttimizzatoOk && !es.senzaOttimizzazione && esistente.exists() &&
      esistente.lastModified() >= file.lastModified()) {
    const bool recente = GiorniSalvataggioRecenti > 0 &&
                         file.lastModified() >= AdessoPc().addDays(-GiorniSalvataggioRecenti);
    if (!recente) return false;
  }
  const QStringList solo{destinazione};
  const QString errore =
      riserva
          ? CopiaFileConRiservaIntero(file.filePath(), destinazione, !es.cartellaNuova, &es.attesi)
          : platform::CopiaFileConAttributi(file.filePath(), solo, !es.cartellaNuova);
  if (errore.isEmpty() && !riserva) es.attesi[QDir::cleanPath(destinazione)] = file.size();
  if (!errore.isEmpty()) {
    es.errori << errore;
    return false;
  }
  return true;
}

bool CopiaCartella(Esecuzione& es, const QString& origine, const QString& destinazione,
                   const QString& maschera, int classe, bool elenca, bool riserva, bool attesa,
                   const QString& prefissoRiga = QStringLiteral("Copia di: ")) {
  if (!CreaUnLivello(destinazione)) return false;
  const bool conAttesa = attesa && !elenca;
  if (conAttesa) ApriMessaggioAttesa(QStringLiteral("Copia di backup su ") + destinazione);
  ScriviDataSalvataggio(destinazione);
  es.attesi.erase(QDir::cleanPath(Unisci(SenzaBarraFinale(destinazione), FileDataSalvataggio)));
  bool risultato = false;
  if (QFileInfo(SenzaBarraFinale(origine)).isDir()) {
    const QFileInfoList voci = VociCartella(origine, maschera);
    for (const QFileInfo& voce : voci) {
      risultato = true;
      if (voce.isDir()) continue;
      const bool copiato = CopiaFileBackup(es, destinazione, voce, classe, riserva);
      if (elenca) {
        ++es.contatore;
        if (copiato && es.contatore % 5 == 0) AccodaProgresso(es, prefissoRiga + voce.fileName());
      }
    }
  }
  if (conAttesa) ChiudiMessaggio();
  return risultato;
}

// Copies the files of a folder named in a list mask into the folder (no subfolders).
bool CopiaMaschera(Esecuzione& es, const QString& maschera, const QString& destinazione) {
  QString percorso = maschera;
  if (percorso.startsWith(QLatin1Char('.')))
    percorso = Unisci(DirDati, percorso.mid(1));
  else if (!percorso.contains(QLatin1Char(':')) && !percorso.startsWith(QLatin1Char('/')) &&
           !percorso.startsWith(QLatin1Char('\\')))
    percorso = Unisci(CartellaSorgente(DirArchivi), percorso);
  percorso = ConvertiPercorsoWindows(percorso);
  const QFileInfo info(percorso);
  return CopiaCartella(es, info.path(), destinazione, info.fileName(), 2, true, true, false);
}

bool CopiaListaBackup(Esecuzione& es, const QString& destinazione) {
  if (!CreaUnLivello(destinazione)) return false;
  QStringList righe;
  if (!platform::EsisteFile(PercorsoListaSalva()) ||
      !platform::LeggiRigheTesto(platform::TrovaPercorso(PercorsoListaSalva()), righe)) {
    MostraErrore(QStringLiteral("File lista non definito"));
    return false;
  }
  ScriviDataSalvataggio(destinazione);
  es.attesi.erase(QDir::cleanPath(Unisci(SenzaBarraFinale(destinazione), FileDataSalvataggio)));
  bool risultato = false;
  for (const QString& riga : righe) {
    const QString maschera = PulisciTesto(riga);
    if (maschera.isEmpty()) continue;
    if (CopiaMaschera(es, maschera, destinazione)) risultato = true;
  }
  return risultato;
}

void ApriProgressoSalvataggio(Esecuzione& es, bool& scegli) {
  if (!es.progressoAperto) {
    ApriMessaggioMemo(TitoloProgressoSalvataggio);
    es.progressoAperto = true;
  }
  scegli = false;
}

bool ConfermaDestinazione(const QString& d) {
  if (TestoVuoto(d)) return false;
  if (!ConfermaSalvataggioOk) return true;
  return Conferma(TraduciFrase(QStringLiteral(
                      "Confermi salvataggio periodico dei dati (backup - copia di sicurezza)")) +
                  QLatin1Char('\n') + TraduciFrase(QStringLiteral("su: ")) + d);
}

struct Sorgenti {
  QString archivi, primaNota, pdf;
};

Sorgenti CartelleSorgenti() {
  return {CartellaSorgente(DirArchivi), CartellaSorgente(DirPrimaNota),
          TestoVuoto(DirPdf) ? QString() : CartellaSorgente(DirPdf)};
}

void CopiaFotoBackup(Esecuzione& es, const QString& d, const QString& archivi) {
  const QString dati = Unisci(d, QStringLiteral("Dati"));
  if (!CreaUnLivello(dati)) return;
  for (int i = 0; i <= 9; ++i) {
    const QString sotto = QStringLiteral("d") + QString::number(i);
    const QString origine = Unisci(Unisci(archivi, QStringLiteral("Dati")), sotto);
    if (!QFileInfo(origine).isDir()) continue;
    CopiaCartella(es, origine, Unisci(dati, sotto), QStringLiteral("F*.jpg"), 0, true, false,
                  false, QStringLiteral("Copia foto: "));
  }
}

// The historical-archive subfolder of a document type, named as the store names it.
QString SottocartellaStorico(int tipo) {
  return NomeArchivioStorico(tipo);
}

void CopiaFattureElettronicheBackup(Esecuzione& es, const QString& sorgente, const QString& d,
                                    int classe, int primoAnno, const QString& archivi) {
  if (TestoVuoto(DirFattureElettroniche)) return;
  const QString xml = Unisci(d, QStringLiteral("Xml"));
  if (!CreaUnLivello(xml)) return;
  if (!StessaCartella(sorgente, archivi))
    CopiaCartella(es, sorgente, xml, QString(), classe, true, true, false);
  if (primoAnno < 1) primoAnno = AnnoLavoro - 3;
  for (int anno = primoAnno; anno <= AnnoLavoro; ++anno) {
    const QString nome = QStringLiteral("Anno_") + QString::number(anno);
    const QString origine = Unisci(sorgente, nome);
    if (!QFileInfo(origine).isDir()) continue;
    if (!CreaUnLivello(Unisci(xml, nome))) continue;
    CopiaCartella(es, origine, Unisci(xml, nome), QString(), classe, true, true, false,
                  QStringLiteral("Copia FE: "));
  }
  std::vector<int> tipi{1};
  if (SottocartellaArchivioStorico == 1) tipi = {1, 5};
  if (SottocartellaArchivioStorico == 2) tipi = {1, 5, 2, 6, 3, 7, 4};
  for (int tipo : tipi) {
    const QString nome = SottocartellaStorico(tipo);
    const QString origine = Unisci(sorgente, nome);
    if (!QFileInfo(origine).isDir()) continue;
    CopiaCartella(es, origine, Unisci(xml, nome), QString(), classe, true, true, false,
                  QStringLiteral("Copia: "));
  }
}

// The folders of the data copied into destination d with class c after the archives.
void CopiaInsiemeCartelle(Esecuzione& es, const QString& d, int c) {
  const Sorgenti s = CartelleSorgenti();
  if (!StessaCartella(s.primaNota, s.archivi))
    CopiaCartella(es, s.primaNota, d, QString(), c, true, true, false);
  if (!s.pdf.isEmpty() && !StessaCartella(s.pdf, s.archivi) && !StessaCartella(s.pdf, s.primaNota))
    CopiaCartella(es, s.pdf, d, QString(), c, true, true, false);
  if (CopiaFotoConsentita(c)) CopiaFotoBackup(es, d, s.archivi);
  CopiaFattureElettronicheBackup(es, CartellaSorgente(DirFattureElettroniche), d, c, 0,
                                 s.archivi);
  if (!s.pdf.isEmpty() && !StessaCartella(s.pdf, s.archivi)) {
    const QString docPdf = Unisci(d, SottocartellaDocPdf);
    if (CreaUnLivello(docPdf))
      CopiaCartella(es, s.pdf, docPdf, QStringLiteral("*.pdf"), c, true, true, false,
                    QStringLiteral("Copia PDF: "));
  }
  const QString hl = Unisci(d, QStringLiteral("HL"));
  const QString origineHl = Unisci(s.archivi, QStringLiteral("HL"));
  if (QFileInfo(origineHl).isDir() && CreaUnLivello(hl))
    CopiaCartella(es, origineHl, hl, QStringLiteral("*.hlt"), 0, true, true, false,
                  QStringLiteral("Copia HL: "));
  if (TestoVuoto(d)) return;
  for (const QString& nome :
       {FileSistema, FileUltima, QStringLiteral("CLIENTI_m.Dat"), QStringLiteral("FORNITOR_m.Dat"),
        QStringLiteral("ARTICOLI_m.Dat")}) {
    const QString origine = platform::TrovaPercorso(PercorsoFileSys(nome));
    const QFileInfo info(origine);
    if (!info.isFile()) continue;
    const QString errore =
        CopiaFileConRiservaIntero(origine, Unisci(d, nome), !es.cartellaNuova, &es.attesi);
    if (!errore.isEmpty()) es.errori << errore;
  }
}

void MostraErroriCopia(const QString& d, const QStringList& errori) {
  QString testo = TestoNonSiSalvaSu + d;
  for (int i = 0; i < errori.size() && i < MaxErroriMostrati; ++i)
    testo += QLatin1Char('\n') + errori.at(i);
  if (errori.size() > MaxErroriMostrati)
    testo += QStringLiteral("\n... e altri ") + QString::number(errori.size() - MaxErroriMostrati) +
             QStringLiteral(" file non copiati");
  MostraErrore(testo);
}

QString NomeAccanto(const QString& finale, const QString& suffisso) {
  const QFileInfo info(finale);
  return Unisci(info.path(), QLatin1Char('.') + info.fileName() + suffisso);
}

bool NomeDiServizio(const QString& nome) {
  return nome == SottocartellaNuova || nome == SottocartellaPrecedente ||
         nome == FileSostituzioneInCorso;
}

// The entries of the new backup built inside the folder take the places of the previous ones,
// each previous one set aside first: an entry already moved is no longer in the new backup's
// subfolder, so a replacement stopped in the middle goes on where it stopped. Then the mark
// and the two subfolders go.
bool CompletaSostituzioneInterna(const QString& finale, QString& motivo) {
  const QString nuova = Unisci(finale, SottocartellaNuova);
  const QString precedente = Unisci(finale, SottocartellaPrecedente);
  if (!platform::CreaCartellaSingola(precedente, &motivo)) return false;
  QDir dir(nuova);
  dir.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QFileInfo& voce : dir.entryInfoList()) {
    const QString posto = Unisci(finale, voce.fileName());
    const QFileInfo occupato(posto);
    if (occupato.exists() || occupato.isSymLink()) {
      if (!platform::RinominaVoce(posto, Unisci(precedente, voce.fileName()), &motivo))
        return false;
    }
    if (!platform::RinominaVoce(voce.filePath(), posto, &motivo)) return false;
  }
  platform::SincronizzaSuDisco(finale);
  QFile::remove(Unisci(finale, FileSostituzioneInCorso));
  platform::RimuoviAlbero(nuova);
  platform::RimuoviAlbero(precedente);
  return true;
}

// What a run stopped on the way left beside the destination (or inside it) is put right
// before a new run: the previous backup moved aside goes back in its place when the new one
// never took it; a replacement inside the folder that was under way is finished; the new
// backup that never took its place (or the previous one after the new took its place) goes.
// False, with the reason, when the previous backup could not go back in its place.
bool RiordinaDestinazione(const QString& finale, QString& motivo) {
  const QString precedente = NomeAccanto(finale, SuffissoCartellaPrecedente);
  if (QFileInfo::exists(precedente)) {
    if (QFileInfo::exists(finale))
      platform::RimuoviAlbero(precedente);
    else if (!platform::RinominaVoce(precedente, finale, &motivo))
      return false;
  }
  platform::RimuoviAlbero(NomeAccanto(finale, SuffissoCartellaNuova));
  platform::RimuoviAlbero(NomeAccanto(finale, SuffissoCartellaIncompletaVecchia));
  if (!QFileInfo(finale).isDir()) return true;
  if (QFileInfo::exists(Unisci(finale, FileSostituzioneInCorso)))
    return CompletaSostituzioneInterna(finale, motivo);
  platform::RimuoviAlbero(Unisci(finale, SottocartellaNuova));
  platform::RimuoviAlbero(Unisci(finale, SottocartellaPrecedente));
  return true;
}

// The new backup built inside the folder, whole and on the disk, takes the place of the
// previous one: the mark first (on the disk), then the entries one by one.
bool SostituisciDentro(const QString& finale, QString& motivo) {
  QString errore;
  if (!platform::SalvaFileIntero(Unisci(finale, FileSostituzioneInCorso),
                                 "sostituzione del salvataggio in corso\r\n", &errore)) {
    motivo = errore;
    return false;
  }
  platform::SincronizzaSuDisco(finale);
  return CompletaSostituzioneInterna(finale, motivo);
}

// The files of the previous backup under the new one's name, folder by folder: as second names
// of the same files where the disk allows it (no bytes are copied, and what the run writes
// replaces a name, never the bytes the previous backup holds), else as copies. Nothing is ever
// deleted in a backup: what the run does not copy again stays as it was.
bool RiportaAlbero(Esecuzione& es, const QString& da, const QString& a) {
  QDir dir(da);
  dir.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  const QFileInfoList voci = dir.entryInfoList();
  for (const QFileInfo& voce : voci) {
    const QString nome = voce.fileName();
    if (NomeDiServizio(nome)) continue;
    const QString destinazione = Unisci(a, nome);
    if (voce.isDir() && !voce.isSymLink()) {
      QString motivo;
      if (!platform::CreaCartellaSingola(destinazione, &motivo)) {
        es.errori << nome + QStringLiteral(": ") + motivo;
        return false;
      }
      if (!RiportaAlbero(es, voce.filePath(), destinazione)) return false;
      continue;
    }
    // A copy of a file cut short by an earlier version is no file of the backup.
    if (nome.endsWith(platform::SuffissoCopiaParziale)) continue;
    const QString errore = platform::CollegaOCopiaFile(voce.filePath(), destinazione);
    if (!errore.isEmpty()) {
      es.errori << errore;
      return false;
    }
    es.attesi[QDir::cleanPath(destinazione)] = voce.size();
  }
  return true;
}

// The new backup holds every file it must, each with at least the bytes it was given: a
// name that went missing or a file cut short keeps the previous backup in its place.
QString ControllaCartellaNuova(const Esecuzione& es) {
  for (const auto& [percorso, byte] : es.attesi) {
    const QFileInfo info(percorso);
    if (!info.isFile()) return QFileInfo(percorso).fileName() + QStringLiteral(": manca");
    if (info.size() < byte)
      return QFileInfo(percorso).fileName() + QStringLiteral(": copia incompleta");
  }
  return QString();
}

// The new backup, whole and on the disk, takes the place of the previous one: the two folders
// exchange their names in one step, so that the destination's name holds one whole backup at
// every moment; where the disk cannot, the previous backup steps aside first and comes back
// when the new one cannot take its place. The previous backup then goes.
bool MettiAlPosto(const QString& lavoro, const QString& finale, QString& motivo) {
  const QString superiore = QFileInfo(finale).path();
  if (!QFileInfo::exists(finale)) {
    if (!platform::RinominaVoce(lavoro, finale, &motivo)) return false;
    platform::SincronizzaSuDisco(superiore);
    return true;
  }
  int errore = 0;
  if (platform::ScambiaCartelle(lavoro, finale, &errore)) {
    platform::SincronizzaSuDisco(superiore);
    // The previous backup, now under the new one's name; one left by a stop here goes at the
    // next run.
    platform::RimuoviAlbero(lavoro);
    return true;
  }
  if (errore != EINVAL && errore != ENOSYS && errore != EOPNOTSUPP) {
    motivo = platform::TestoErrno(errore);
    return false;
  }
  const QString precedente = NomeAccanto(finale, SuffissoCartellaPrecedente);
  if (!platform::RinominaVoce(finale, precedente, &motivo)) return false;
  if (!platform::RinominaVoce(lavoro, finale, &motivo)) {
    platform::RinominaVoce(precedente, finale);
    return false;
  }
  platform::SincronizzaSuDisco(superiore);
  platform::RimuoviAlbero(precedente);
  return true;
}

// Backs one destination up: the archives, then (with the progress window open) the other
// folders. The new backup is built beside the destination, starting from the files of the
// previous one, and takes its place only when the run copied everything, the new backup was
// checked whole and it is on the disk: a failure, a full disk or a stop at any point leaves
// the previous backup as it was. False, with the reason shown, when it was not saved.
bool SalvaDestinazione(Esecuzione& es, bool& scegli, const QString& d, int classe,
                       bool lista) {
  const QString interna = DestinazioneInternaAiDati(d);
  if (!interna.isEmpty()) {
    MostraErrore(TestoNonSiSalvaSu + d + QLatin1Char('\n') + interna);
    return false;
  }
  const QString finale = QDir::cleanPath(SenzaBarraFinale(ConvertiPercorsoWindows(d)));
  const QString superiore = QFileInfo(finale).path();
  QString motivo;
  // An existing destination must be one the person can write; a new one, a folder its parent
  // takes.
  const bool esiste = QFileInfo::exists(finale);
  if (esiste && !QFileInfo(finale).isDir())
    motivo = platform::TestoErrno(ENOTDIR);
  else if (esiste)
    platform::ProvaScritturaCartella(finale, &motivo);
  else if (!platform::ProvaScritturaCartella(superiore, &motivo))
    motivo += QStringLiteral(" (") + superiore + QLatin1Char(')');
  if (motivo.isEmpty()) RiordinaDestinazione(finale, motivo);
  if (!motivo.isEmpty()) {
    MostraErrore(TestoNonSiSalvaSu + d + QLatin1Char('\n') + motivo);
    return false;
  }
  // The new backup is made beside the destination, or inside it when its parent takes no
  // folder (the root of a drive).
  QString lavoro = NomeAccanto(finale, SuffissoCartellaNuova);
  bool dentro = false;
  if (!platform::CreaCartellaSingola(lavoro, &motivo)) {
    QString altro;
    if (!esiste || !platform::CreaCartellaSingola(Unisci(finale, SottocartellaNuova), &altro)) {
      MostraErrore(TestoNonSiSalvaSu + d + QLatin1Char('\n') + motivo);
      return false;
    }
    dentro = true;
    lavoro = Unisci(finale, SottocartellaNuova);
    motivo.clear();
  }
  es.errori.clear();
  es.attesi.clear();
  es.cartellaNuova = true;
  struct FineDestinazione {
    Esecuzione& es;
    ~FineDestinazione() {
      es.cartellaNuova = false;
      es.attesi.clear();
    }
  } fine{es};
  auto scarta = [&] { platform::RimuoviAlbero(lavoro); };
  if (QFileInfo(finale).isDir() && !RiportaAlbero(es, finale, lavoro)) {
    scarta();
    MostraErroriCopia(d, es.errori);
    return false;
  }
  if (lista) {
    if (!CopiaListaBackup(es, lavoro)) {
      scarta();
      if (!es.errori.isEmpty()) MostraErroriCopia(d, es.errori);
      return false;
    }
  } else {
    if (!CopiaCartella(es, CartelleSorgenti().archivi, lavoro, QString(), classe, true, true,
                       true)) {
      scarta();
      MostraErroriCopia(d, es.errori);
      return false;
    }
    ApriProgressoSalvataggio(es, scegli);
    CopiaInsiemeCartelle(es, lavoro, classe);
  }
  if (!es.errori.isEmpty()) {
    scarta();
    MostraErroriCopia(d, es.errori);
    return false;
  }
  const QString controllo = ControllaCartellaNuova(es);
  if (!controllo.isEmpty()) {
    scarta();
    MostraErroriCopia(d, {QStringLiteral("il nuovo salvataggio non è completo: ") + controllo});
    return false;
  }
  if (!platform::SincronizzaFileSystem(lavoro)) {
    scarta();
    MostraErroriCopia(d, {platform::TestoErrno(EIO)});
    return false;
  }
  if (dentro ? !SostituisciDentro(finale, motivo) : !MettiAlPosto(lavoro, finale, motivo)) {
    // Inside, once the mark is there the next run finishes the replacement.
    if (!dentro || !QFileInfo::exists(Unisci(finale, FileSostituzioneInCorso))) scarta();
    MostraErroriCopia(d, {motivo});
    return false;
  }
  return true;
}

QString NotaSalvataggio(int n) {
  return QString::number(n) + QStringLiteral("° ") +
         AdessoPc().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

int ChiaveOggi() {
  return CodificaData(GiornoLavoro, MeseLavoro, AnnoLavoro);
}

}  // namespace

ClasseFileBackup ClasseFile(const QString& nomeFile) {
  const qsizetype punto = nomeFile.lastIndexOf(QLatin1Char('.'));
  if (punto < 0) return ClasseFileBackup::Esclusa;
  const QString e = nomeFile.mid(punto + 1).toUpper();
  if (e.size() < 2 || e.size() > 3) return ClasseFileBackup::Esclusa;
  for (const char* x : {"EXE", "HLP", "INF", "DB", "CAP"})
    if (e == QLatin1String(x)) return ClasseFileBackup::Esclusa;
  for (const char* x : {"PDF", "PDP", "ETC", "TAD", "SAV", "OLD"})
    if (e == QLatin1String(x)) return ClasseFileBackup::Accessoria;
  if (e.size() == 3 && e.at(2).isDigit() &&
      (e.startsWith(QLatin1String("SV")) || e.startsWith(QLatin1String("SK")) ||
       e.startsWith(QLatin1String("SR"))))
    return ClasseFileBackup::Accessoria;
  return ClasseFileBackup::Normale;
}

bool CopiaConAccessori(int classe) {
  if (classe == 1) return true;
  if ((classe == 2 || classe == 3) && SalvaFileAccessori == 0) return true;
  return classe == 3 && SalvaFileAccessori == 2;
}

bool CopiaFotoConsentita(int classe) {
  return classe == 1 || SalvaFoto == 0 || (SalvaFoto == 2 && classe == 3);
}

QString PercorsoListaSalva() {
  return Unisci(Unisci(DirDati, QStringLiteral("Sys")), FileListaSalva3);
}

QString CartellaBackup(int n) {
  QString nome = n == 1 ? CartellaSalvataggio1 : n == 2 ? CartellaSalvataggio2 : CartellaSalvataggio3;
  nome = PulisciTesto(nome);
  if (nome.isEmpty()) return QString();
  if (n == 3 && TipoSalvataggioCartella3 == 1) {
    if (nome.endsWith(QLatin1Char('\\')) || nome.endsWith(QLatin1Char('/'))) nome.chop(1);
    nome += QLatin1Char('-') + NomeMeseBreve(MeseLavoro);
  }
  return PercorsoRelativoBackup(nome);
}

QString DestinazioneInternaAiDati(const QString& destinazione) {
  if (TestoVuoto(destinazione)) return QString();
  const QString d = Canonica(ConvertiPercorsoWindows(destinazione)) + QLatin1Char('/');
  const Sorgenti s = CartelleSorgenti();
  QStringList dati{DirDati, s.archivi, s.primaNota};
  if (!s.pdf.isEmpty()) dati << s.pdf;
  if (!TestoVuoto(DirFattureElettroniche)) dati << CartellaSorgente(DirFattureElettroniche);
  for (const QString& c : dati) {
    if (TestoVuoto(c)) continue;
    if (d.startsWith(Canonica(c) + QLatin1Char('/')))
      return QStringLiteral("La cartella di salvataggio non può essere dentro la cartella dei "
                            "dati da salvare: ") +
             c;
  }
  return QString();
}

bool SalvataggioDovuto() {
  const int oggi = ChiaveOggi();
  const bool attive[] = {SalvaCartella1Ok, SalvaCartella2Ok, SalvaCartella3Ok};
  const int date[] = {DataSalvataggio1, DataSalvataggio2, DataSalvataggio3};
  const int giorni[] = {GiorniSalvataggio1, GiorniSalvataggio2, GiorniSalvataggio3};
  for (int i = 0; i < 3; ++i)
    if (attive[i] && !CartellaBackup(i + 1).isEmpty() && oggi - date[i] - giorni[i] >= 0)
      return true;
  return false;
}

void ScriviDataSalvataggio(const QString& destinazione) {
  const QString riga = QStringLiteral(" >>> Ultimo salvataggio >>> ") +
                       AdessoPc().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  platform::SalvaRigheTesto(Unisci(SenzaBarraFinale(destinazione), FileDataSalvataggio), {riga});
}

QString CopiaFileIntero(const QString& sorgente, const QString& destinazione) {
  return platform::CopiaFileConAttributi(sorgente, {destinazione}, true);
}

bool CopiaCartellaBackup(const QString& origine, const QString& destinazione,
                         const QString& maschera, int classe, bool elenca, bool riserva,
                         bool attesa) {
  Esecuzione es;
  const bool risultato =
      CopiaCartella(es, origine, destinazione, maschera, classe, elenca, riserva, attesa);
  if (!es.errori.isEmpty()) {
    MostraErroriCopia(destinazione, es.errori);
    return false;
  }
  return risultato;
}

bool CopiaCartellaCompleta(const QString& origine, const QString& destinazione,
                           const QString& maschera, bool riserva, bool attesa) {
  Esecuzione es;
  es.senzaOttimizzazione = true;
  const bool risultato =
      CopiaCartella(es, origine, destinazione, maschera, 1, false, riserva, attesa);
  if (!es.errori.isEmpty()) {
    MostraErroriCopia(destinazione, es.errori);
    return false;
  }
  return risultato;
}

EsitoSalvataggioPeriodico EseguiSalvataggioPeriodico(bool manuale) {
  EsitoSalvataggioPeriodico esito;
  if (!SalvataggioPeriodicoOk) return esito;
  if (!manuale && platform::EsisteFile(Unisci(DirDati, FileBloccoSalvataggi))) {
    MostraErrore(QStringLiteral("Salvataggi bloccati dalla presenza del file: \"") +
                 FileBloccoSalvataggi + QLatin1Char('"'));
    return esito;
  }
  const int oggi = ChiaveOggi();
  const QString d[] = {CartellaBackup(1), CartellaBackup(2), CartellaBackup(3)};
  const bool attive[] = {SalvaCartella1Ok, SalvaCartella2Ok, SalvaCartella3Ok};
  const int date[] = {DataSalvataggio1, DataSalvataggio2, DataSalvataggio3};
  const int giorni[] = {GiorniSalvataggio1, GiorniSalvataggio2, GiorniSalvataggio3};
  int g[3];
  for (int i = 0; i < 3; ++i)
    g[i] = attive[i] && !TestoVuoto(d[i]) ? oggi - date[i] - giorni[i] : -10;

  Esecuzione es;
  bool scegli = true;
  if (scegli && g[2] >= 0) {
    scegli = ConfermaDestinazione(d[2]);
    if (scegli) {
      const bool lista = TipoSalvataggioCartella3 == 2;
      if (SalvaDestinazione(es, scegli, d[2], 2, lista)) {
        DataSalvataggio3 = oggi;
        UltimoSalvataggioTesto = NotaSalvataggio(3);
        esito.salvate |= 4;
      } else {
        esito.fallito = true;
      }
    }
  }
  if (scegli && g[1] >= 0 && ConfermaDestinazione(d[1])) {
    if (SalvaDestinazione(es, scegli, d[1], 2, false)) {
      DataSalvataggio2 = oggi;
      UltimoSalvataggioTesto = NotaSalvataggio(2);
      esito.salvate |= 2;
    } else {
      esito.fallito = true;
    }
  }
  if (((scegli && g[0] >= 0) || (!manuale && SalvaCartella1Ok && GiorniSalvataggio1 == 0)) &&
      ConfermaDestinazione(d[0])) {
    if (SalvaDestinazione(es, scegli, d[0], 3, false)) {
      DataSalvataggio1 = oggi;
      UltimoSalvataggioTesto = NotaSalvataggio(1);
      esito.salvate |= 1;
    } else {
      esito.fallito = true;
    }
  }
  if (es.progressoAperto) ChiudiMessaggioMemo();
  return esito;
}

}  // namespace qo
