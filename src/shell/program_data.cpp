#include "shell/program_data.h"

#include "admin/data_copy.h"
#include "admin/start_services.h"
#include "cashjournal/default_accounts.h"
#include "cashjournal/posting_parameters.h"
#include "cashjournal/registration_numbers.h"
#include "document_header/current_document.h"
#include "document_lines/grid/column_positions.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/damaged_files.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "office/mail_account_defaults.h"
#include "platform/file_io.h"
#include "printing/defaults/contract_layouts.h"
#include "printing/defaults/default_layouts.h"
#include "receivables/due_date_files.h"
#include "receivables/statement_index.h"
#include "receivables/statement_invoice_column.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/default_archives.h"
#include "registry/services/shell_services.h"
#include "shell/first_showing.h"
#include "shell/program_entry.h"
#include "shell/timed_jobs.h"
#include "shell/working_folder_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace qo {

QString DirRadice;

void AzzeraStatoDatiProgramma() {
  DirRadice = {};
  AnnoAttivo = 0;
  MeseContoAttivo = 0;
  AnnoContoAttivo = 0;
}

namespace {

// Attempts of the server station at re-creating the lock file.
constexpr int TentativiCreaInfoMu = 4;

// Access module of the archive-unlock command.
constexpr int ModuloSbloccoArchivi = 22;
constexpr int CodiceLogSbloccoArchivi = 40;

// The tree a new program folder gets, so that none of the fall-backs applies to it.
const QStringList AlberoProgramma = {
    QStringLiteral("Dati/Sys"),     QStringLiteral("Altri/Manuale"), QStringLiteral("Altri/Tmp"),
    QStringLiteral("Altri/Moduli"), QStringLiteral("Backup"),
};

// Subfolders of the archives folder, made together with their parent only.
const QString SottocartellaDati = QStringLiteral("Dati");
const QString SottocartellaFileArchiviati = QStringLiteral("File_Archiviati");
const QStringList SottocartelleFileArchiviati = {
    QStringLiteral("Clienti"), QStringLiteral("Fornitori"), QStringLiteral("Articoli")};

QString Sotto(const QString& cartella, const QString& nome) {
  return cartella + QLatin1Char('/') + nome;
}

bool CartellaPresente(const QString& cartella) {
  return QFileInfo(platform::TrovaPercorso(cartella)).isDir();
}

// A folder that does not exist, or holds nothing but the lock file of the running copy
// (taken before the folders are set).
bool CartellaNuova(const QString& cartella) {
  const QDir d(cartella);
  if (!d.exists()) return true;
  const QStringList voci =
      d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  return std::all_of(voci.cbegin(), voci.cend(),
                     [](const QString& v) { return v.startsWith(FileBloccoCopiaUnica); });
}

// A folder that cannot be made is told to the person by ControllaCartellaProgramma. A new
// program folder is a new installation: as an installer would, it gets the marker that makes
// the first activation of the main window ask for the office's data.
void CreaAlberoProgramma(const QString& radice) {
  for (const QString& sotto : AlberoProgramma) {
    if (!platform::CreaCartella(Sotto(radice, sotto))) return;
  }
  const QString marca = Sotto(Sotto(radice, QStringLiteral("Altri")), FileMarcaDatiUtente);
  QString errore;
  if (!platform::SalvaFileIntero(marca, QByteArray(), &errore))
    ScriviErroreDebug(
        QStringLiteral("Impossibile creare ") + marca + QStringLiteral(" - ") + errore, 0);
}

// Makes the folder, and when it had to be made, its subfolders.
void CreaConSottocartelle(const QString& cartella, const QStringList& sottocartelle) {
  if (CartellaPresente(cartella)) return;
  if (!QDir().mkpath(cartella)) {
    ScriviErroreDebug(QStringLiteral("Impossibile creare la cartella ") + cartella, 0);
    return;
  }
  for (const QString& s : sottocartelle) QDir().mkpath(Sotto(cartella, s));
}

void CreaCartelleArchivi() {
  const QString archivi = CartellaArchivi();
  if (!CartellaPresente(archivi)) return;
  QStringList cifre;
  for (int i = 0; i <= 9; ++i) cifre << QStringLiteral("d") + QString::number(i);
  CreaConSottocartelle(Sotto(archivi, SottocartellaDati), cifre);
  CreaConSottocartelle(Sotto(archivi, SottocartellaFileArchiviati), SottocartelleFileArchiviati);
}

// The archives folder still has its default setting.
bool ArchiviSuCartellaPredefinita() {
  QString c = DirArchivi.trimmed();
  while (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))) c.chop(1);
  return c.compare(CartellaArchiviPredefinita, Qt::CaseInsensitive) == 0;
}

// A new installation finds no archives in its default folder: the standard archives are
// created there, with the default document, electronic-invoice and exchange folders, so that
// the program starts on empty registries. False when the folder could not be made (the
// reason in motivo).
bool CreaArchiviInstallazioneNuova(QString& motivo) {
  if (!ArchiviSuCartellaPredefinita() || !PercorsoDatiMancante()) return true;
  const QString archivi = CartellaArchivi();
  if (!platform::CreaCartella(archivi, &motivo)) return false;
  for (const QString& s : {SottocartellaDocPdf, SottocartellaXml, SottocartellaPdfScambio})
    QDir().mkpath(Sotto(archivi, s));
  CreaArchiviPredefiniti();
  return true;
}

bool SenzaCartellaDaAmbiente() {
  return qEnvironmentVariable(qPrintable(VariabileCartellaProgramma)).trimmed().isEmpty();
}

void SegnalaCartellaNonScrivibile(const QString& cartella, const QString& motivo, bool programma,
                                  bool creare) {
  ScriviErroreDebug(
      QStringLiteral("Cartella non scrivibile ") + cartella + QStringLiteral(" - ") + motivo, 0);
  MostraErrore(MessaggioCartellaNonScrivibile(QDir::toNativeSeparators(QDir::cleanPath(cartella)),
                                              motivo, programma, creare));
}

// The registry records of the open registries, in their loading order, with their open
// argument.
struct RegistroAperto {
  RecArchivio** archivio;
  bool mostraErrore;
};

std::array<RegistroAperto, 4> RegistriAperti() {
  return {{{&ArchivioClienti, true},
           {&ArchivioFornitori, true},
           {&ArchivioArticoli, true},
           {&ArchivioContatti, false}}};
}

QString NomeQuartoRegistro() {
  return TestoVuoto(NomeArchivioContatti) ? NomeArchivioContattiPredefinito
                                          : NomeArchivioContatti.trimmed();
}

// Single-user station, or the server station at its first start of the day.
bool CaricamentoCompleto() {
  return !ModoRete || PrimoAvvioGiornoServer();
}

}  // namespace

QString CartellaProgrammaDaAmbiente() {
  const QString variabile = qEnvironmentVariable(qPrintable(VariabileCartellaProgramma)).trimmed();
  if (!variabile.isEmpty()) return QDir::cleanPath(QDir(variabile).absolutePath());
  return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + CartellaProgrammaPredefinita);
}

void ImpostaCartelleProgramma() {
  const QString radice = CartellaProgrammaDaAmbiente();
  if (CartellaNuova(radice)) CreaAlberoProgramma(radice);

  DirProgramma = radice;
  DirRadice = DirProgramma;
  DirAltri = Sotto(DirRadice, QStringLiteral("Altri"));
  DirBackup = Sotto(DirRadice, QStringLiteral("Backup"));
  DirDati = Sotto(DirRadice, QStringLiteral("Dati"));
  DirSys = Sotto(DirDati, QStringLiteral("Sys"));
  if (!CartellaPresente(DirDati) || !CartellaPresente(DirSys)) {
    DirDati = DirRadice;
    DirSys = DirRadice;
    DirBackup = DirRadice;
  }
  if (!CartellaPresente(DirAltri) || !CartellaPresente(Sotto(DirAltri, QStringLiteral("Manuale"))))
    DirAltri = DirRadice;
  DirTmp = Sotto(DirAltri, QStringLiteral("Tmp"));
  DirModuli = Sotto(DirAltri, QStringLiteral("Moduli"));
  ImpostaCartelleBase(CartellaArchiviPredefinita);
}

void IniziaDatiProgr() {
  // The damaged files that the loads meet are shown together, once they are all done.
  IniziaRaccoltaFileDanneggiati();
  RilevaFormatoData();
  ProgrammaDaChiudere = false;
  // The slot-0 value that CreaRecMultiUt writes is the constant ValoreSlotZero (13).
  ImpostaCartelleProgramma();
  ImpostaDefaultSistema();
  ImpostaDefaultInstallazione();
  if (!ControllaCartellaProgramma()) {
    ProgrammaDaChiudere = true;
    MostraFileDanneggiati();
    return;
  }
  CreaCartellaSeManca(DirTmp);
  CreaCartellaSeManca(DirBackup);
  // The program's own print layouts, where none of their names exists yet.
  InstallaModuliPredefiniti();
  InstallaModuliContratto();
  CartellaModuliPresente = CartellaPresente(DirModuli);
  ControllaMarcaInstallazione();
  LeggiLingua();
  IniziaDatiGlobali();
  MostraFileDanneggiati();
}

bool PercorsoDatiMancante() {
  if (TestoVuoto(DirArchivi)) return false;
  return !QFileInfo::exists(platform::TrovaPercorso(PercorsoArchivi(FileClientiDati)));
}

void IniziaDatiGlobali() {
  if (ProgrammaDaChiudere) return;
  UltimoSalvataggioGiornaliero = 0;
  AzzeraProgrammazioneEcom();
  TipoDocAttivo = 4;
  // The station tokens draw from QRandomGenerator::global(), seeded by the system.

  RicaricaUltima();
  CompletaImapPec();
  LoadDatiSistema();
  ImpostaColonneDettaglio();
  ImpostaParametriPnotaDoc();
  CaricaParametriFilconad();

  if (!ControllaCartellaArchivi()) {
    ProgrammaDaChiudere = true;
    return;
  }
  QString motivo;
  if (!CreaArchiviInstallazioneNuova(motivo)) {
    SegnalaCartellaNonScrivibile(CartellaArchivi(), motivo, false, true);
    ProgrammaDaChiudere = true;
    return;
  }
  if (PercorsoDatiMancante()) {
    if (Conferma(QStringLiteral("Percorso \"") + CartellaArchivi() +
                 QStringLiteral("\" non trovato. Vuoi modificare il percorso?")))
      SceltaCartellaLavoro(DirArchivi);
    if (PercorsoDatiMancante()) {
      // Closing without a word would leave the person guessing.
      MostraTesto(QStringLiteral("Gli archivi non sono nella cartella \"") + CartellaArchivi() +
                  QStringLiteral("\": senza di essi il programma non può lavorare e verrà "
                                 "chiuso.\nAl prossimo avvio si potrà indicare la cartella che "
                                 "li contiene."));
      ProgrammaDaChiudere = true;
      return;
    }
  }

  LoadMulti();
  LoadDatiAzienda();
  // An act (a posting, a collection, a cancellation...) that this station or a station no
  // longer running left half done is undone before anything reads the archives, and before
  // the server wipes the locks the interrupted act still holds. A restore of the archives
  // cut short (the program killed while copying) is undone first from its safety copy: old
  // and new files would otherwise be mixed.
  if (!EsecuzioneEcom && (!ModoRete || PostazioneServer)) CompletaRipristinoInterrotto();
  RecuperaAttiInterrotti(true);
  LoadNumProgrPNota(false);

  // The unattended web-shop run ("ECOM") may run beside the interactive copies of the
  // same server: re-creating the lock files would wipe their slots and record locks.
  if (ModoRete && PostazioneServer && !EsecuzioneEcom) {
    bool creato = false;
    for (int i = 0; i < TentativiCreaInfoMu && !creato; ++i) creato = CreaRecMultiUt(1);
    if (!creato) ProgrammaDaChiudere = true;
    AzzeraBlocchiArchivi();
  }

  ImpostaDataLavoro();
  AnnoAttivo = AnnoLavoro;
  AnnoDocAttivo = AnnoLavoro;
  ImpostaBollettario(0);

  CreaRecArchivio(ArchivioClienti, AClienti7, NomeArchivioClienti);
  CreaRecArchivio(ArchivioFornitori, AFornitori7, NomeArchivioFornitori);
  CreaRecArchivio(ArchivioArticoli, AArticoli78, NomeArchivioArticoli);
  CreaRecArchivio(ArchivioContatti, APersonale78, NomeQuartoRegistro());

  if (!ProgrammaDaChiudere) CaricaCategorie(true);

  ScadenzarioCorrente = ScadenzarioCodice;
  DescrScadenzarioCorrente = ScadenzarioArchivio;
  MeseContoAttivo = MeseLavoro;
  AnnoContoAttivo = AnnoLavoro;

  if (ProgrammaDaChiudere) return;

  const bool completo = CaricamentoCompleto();
  for (const RegistroAperto& r : RegistriAperti())
    CaricaArchivio(*r.archivio, (*r.archivio)->NOME_ARCH7, completo, r.mostraErrore);
  if (completo) {
    for (const RegistroAperto& r : RegistriAperti()) OrdinaArchivioSeRichiesto(*r.archivio);
    CaricaIndiceEstrattoConto(ArchivioClienti, true, false);
    CaricaIndiceEstrattoConto(ArchivioFornitori, true, false);
    // Customer invoices an earlier version posted into "Avere" are offered for moving into
    // "Dare"; nothing changes without the person's "Si" (an unattended run asks nothing).
    if (!EsecuzioneEcom) ControllaFattureClientiInAvere(ArchivioClienti);
  }
  for (const RegistroAperto& r : RegistriAperti()) ControllaTabelleCampi((*r.archivio)->DatiCampi);

  CreaCartelleArchivi();
  // A company whose folder lacks them (a new one) gets the journal's accounts and movement
  // codes and the due-date books that the built-in posting settings name, so that a posting
  // finds its accounts and the windows list the books it writes into.
  CreaContiPredefiniti();
  CreaScadenzariPredefiniti();
  ConvertiEstrattiContoAllAvvio();
}

QString MessaggioCartellaNonScrivibile(const QString& cartella, const QString& motivo,
                                       bool programma, bool creare) {
  QString testo = (programma ? QStringLiteral("la cartella del programma \"")
                             : QStringLiteral("la cartella degli archivi \"")) +
                  cartella +
                  (creare ? QStringLiteral("\" non può essere creata")
                          : QStringLiteral("\" non può essere scritta"));
  if (!motivo.isEmpty()) testo += QStringLiteral(" (") + motivo + u')';
  testo += QStringLiteral(
      ".\nIl programma vi tiene archivi e impostazioni e senza poterla scrivere non può "
      "lavorare.");
  if (programma && SenzaCartellaDaAmbiente()) {
    const QString personale = QDir::toNativeSeparators(QDir::homePath());
    testo +=
        QStringLiteral("\nÈ la cartella \"Quillbright\" nella cartella personale dell'utente (\"") +
        personale +
        (QFileInfo(QDir::homePath()).isDir() ? QStringLiteral("\")")
                                             : QStringLiteral("\", che non esiste)")) +
        QStringLiteral(
            ", perché la variabile d'ambiente QUILLBRIGHT_HOME non indica "
            "un'altra cartella.");
  }
  testo += QStringLiteral(
      "\n\nCosa fare: dare all'utente che avvia il programma il permesso di "
      "scrivere nella cartella");
  testo +=
      programma
          ? QStringLiteral(
                ", oppure avviare il programma su un'altra cartella indicandola con la "
                "variabile d'ambiente QUILLBRIGHT_HOME (per esempio "
                "QUILLBRIGHT_HOME=/home/utente/Quillbright).")
          : QStringLiteral(", oppure riportare gli archivi in una cartella che si può scrivere.");
  testo += QStringLiteral("\n\nIl programma verrà chiuso.");
  return testo;
}

bool ControllaCartellaProgramma() {
  QString motivo;
  // ImpostaCartelleProgramma could not make it: asked again, the system gives the reason.
  if (!platform::CreaCartella(DirRadice, &motivo)) {
    SegnalaCartellaNonScrivibile(DirRadice, motivo, true, true);
    return false;
  }
  // The settings folder (the program folder itself when its tree could not be made there):
  // the person is pointed at the program folder, the one the permission is given on.
  if (!platform::ProvaScritturaCartella(DirSys, &motivo)) {
    SegnalaCartellaNonScrivibile(DirRadice, motivo, true, false);
    return false;
  }
  return true;
}

bool ControllaCartellaArchivi() {
  const QString archivi = CartellaArchivi();
  QString motivo;
  if (!QFileInfo(archivi).isDir() || platform::ProvaScritturaCartella(archivi, &motivo))
    return true;
  SegnalaCartellaNonScrivibile(archivi, motivo, false, false);
  return false;
}

void CreaRecArchivio(RecArchivio*& archivio, Tarchivio tipo, const QString& nome) {
  LiberaRecArchivio(archivio);  // normally the shut-down already freed it
  archivio = new RecArchivio{};
  archivio->TipoArc7 = tipo;
  archivio->NOME_ARCH7 = nome;
}

void LiberaRecArchivio(RecArchivio*& archivio) {
  if (archivio == nullptr) return;
  LiberaElementi(archivio);
  delete archivio;
  archivio = nullptr;
}

void OrdinaArchivioSeRichiesto(RecArchivio*& archivio) {
  if (archivio == nullptr || archivio->DAT.TP_ORDINA_AUTO != 1) return;
  OrdinaElementiArchivio(archivio, archivio->DAT.N1CAMPO_ORDINA, archivio->DAT.N2CAMPO_ORDINA,
                         false, archivio->DAT.ORDINA_CRESCENTE_OK);
  archivio->DAT.ArchModifOk = false;
}

void RicaricaArchivioPersonale() {
  if (ArchivioContatti == nullptr) return;
  NomeArchivioContatti = ArchivioContatti->NOME_ARCH7;
  const bool completo = !ModoRete || PostazioneServer;
  CaricaArchivio(ArchivioContatti, ArchivioContatti->NOME_ARCH7, completo, false);
  if (completo) OrdinaArchivioSeRichiesto(ArchivioContatti);
}

void SbloccaArchiviMultiutenza() {
  if (!ControllaAccesso(ModuloSbloccoArchivi, true, true)) return;
  if (!Conferma(QStringLiteral("Confermi sblocco archivi?"))) return;
  QString messaggio;
  // The locks an interrupted act holds go with its undo, never before it.
  RecuperaAttiInterrotti(true);
  if (CreaRecMultiUt(0)) {
    AzzeraBlocchiArchivi();
    messaggio = QStringLiteral("Archivi multiutenza sbloccati");
    MostraTesto(messaggio);
  } else {
    messaggio = QStringLiteral("Impossibile sbloccare gli archivi");
    MostraErrore(messaggio);
    ChiediUscitaRete();
  }
  ScriviLog(LogAnagrafiche, QStringLiteral("Sblocco archivi: ") + messaggio,
            CodiceLogSbloccoArchivi);
}

}  // namespace qo
