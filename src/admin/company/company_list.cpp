/*
 * Stores the company list and the multi-company parameters as two line-based text files, and
 * builds the work folder of a new company. An entry's position in the list decides its default
 * folder, so reader and writer both keep emptied entries in their place. The parameters live in
 * globals that one function fills and another writes back, in the same line order. Building a
 * folder borrows the global heading, sender data and archive path, and puts them back before it
 * ends.
 */
#include "admin/company/company_list.h"

#include "admin/backup/periodic_backup.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/dialogs/company_data_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFileInfo>

namespace qo {

bool ChiediAziendaAvvioOk = false;
bool StessaIntestazioneOk = false;

namespace {

// Closes each entry in the list file; the reader looks for it instead of counting lines, so the
// filler before it may vary in length.
const QString MarcaFineVoce = QStringLiteral("ScNfilVx9Ukj");
// Bounds the search for the end marker when an entry lacks it.
constexpr int MaxRigheVoce = 1001;

// Pads to two digits: 7 gives "07", 12 stays "12" and 100 keeps its three digits.
QString Due(int n) {
  return n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

// presente is false both for a missing file and for one that could not be read, so callers treat
// the two alike.
QStringList LeggiRighe(const QString& nome, bool& presente) {
  QStringList righe;
  const QString percorso = PercorsoFileSys(nome);
  presente = platform::EsisteFile(percorso) &&
             platform::LeggiRigheTesto(platform::TrovaPercorso(percorso), righe);
  return righe;
}

// An empty line counts as 0 without a message; text that is not a number is reported and also
// gives 0.
int LeggiIntero(const QString& riga) {
  const QString t = PulisciTesto(riga);
  if (t.isEmpty()) return 0;
  bool ok = false;
  const int n = t.toInt(&ok);
  if (!ok) {
    MostraErrore(QStringLiteral("Valore numerico errato (") + t + QLatin1Char(')'));
    return 0;
  }
  return n;
}

}  // namespace

// A switched-off entry is not empty even without name and folder, so trimming the list does not
// lose its "N".
bool VoceAzienda::Vuota() const {
  return TestoVuoto(nome) && TestoVuoto(cartella) && attiva;
}

QString CartellaAziendaDefault(int n) {
  return NomeCartellaAzienda(n);
}

std::vector<VoceAzienda> LeggiElencoAziende() {
  bool presente = false;
  const QStringList righe = LeggiRighe(FileAziende, presente);
  std::vector<VoceAzienda> voci;
  if (!presente || righe.isEmpty()) return voci;
  const int n = LeggiIntero(righe.first());
  qsizetype i = 1;
  // The count is only an upper limit: the loop also ends when the lines run out. value() gives an
  // empty text past the end, so a truncated last entry is still read, with empty fields.
  for (int k = 0; k < n && k < 99999 && i < righe.size(); ++k) {
    VoceAzienda v;
    v.nome = PulisciControlli(righe.value(i++));
    v.cartella = PulisciControlli(righe.value(i++));
    // Only "N" in either case switches a company off; an empty or missing line leaves it active.
    v.attiva = PulisciTesto(righe.value(i++)).toUpper() != QStringLiteral("N");
    for (int salto = 0; salto < MaxRigheVoce && i < righe.size(); ++salto)
      if (righe.at(i++) == MarcaFineVoce) break;
    voci.push_back(v);
  }
  return voci;
}

// The list is taken by value, so the trimming and the default folders below do not reach the
// caller's copy. Only empty entries at the end are dropped; one in the middle is written, or the
// later companies would move to another position.
bool ScriviElencoAziende(std::vector<VoceAzienda> voci) {
  while (!voci.empty() && voci.back().Vuota()) voci.pop_back();
  QStringList righe;
  // With no entry the count line stays empty, which LeggiIntero reads back as 0.
  righe << (voci.empty() ? QString() : QString::number(voci.size()));
  for (std::size_t r = 0; r < voci.size(); ++r) {
    VoceAzienda& v = voci[r];
    // The number is the position counted from 0, so the second entry gets the default folder of
    // number 1.
    if (!TestoVuoto(v.nome) && TestoVuoto(v.cartella)) v.cartella = CartellaAziendaDefault(int(r));
    righe << PulisciControlli(v.nome) << PulisciControlli(v.cartella)
          << (v.attiva ? QString() : QStringLiteral("N"));
    // Each entry takes 24 lines: three fields, twenty empty ones and the marker. Two companies
    // thus make 49 lines with the count.
    for (int k = 0; k < 20; ++k) righe << QString();
    righe << MarcaFineVoce;
  }
  QString errore;
  if (!platform::SalvaRigheTesto(PercorsoFileSys(FileAziende), righe, &errore)) {
    MostraErrore(QStringLiteral("Nel salvataggio della lista delle Aziende: ") + errore);
    return false;
  }
  return true;
}

// tutte and cartelle run in parallel, one item per entry, so an index into one fits the other.
// attive skips entries, and its indexes do not match them.
void CaricaElencoAziende(QStringList& attive, QStringList& tutte, QStringList& cartelle) {
  attive.clear();
  tutte.clear();
  cartelle.clear();
  const std::vector<VoceAzienda> voci = LeggiElencoAziende();
  if (voci.empty()) {
    attive << RigheIntestazioneDitta[0];
    tutte << RigheIntestazioneDitta[0];
    cartelle << QString();
    return;
  }
  for (const VoceAzienda& v : voci) {
    if (v.attiva && !TestoVuoto(v.nome)) attive << v.nome;
    tutte << v.nome;
    cartelle << v.cartella;
  }
}

// Entries without a name are passed over, since several emptied places may exist. Inactive
// companies are compared like the others.
bool ControllaAziendeDuplicate(const std::vector<VoceAzienda>& voci) {
  for (std::size_t i = 0; i < voci.size(); ++i) {
    if (TestoVuoto(voci[i].nome)) continue;
    const QString chiave = PulisciTesto(voci[i].nome).toUpper();
    for (std::size_t j = i + 1; j < voci.size(); ++j)
      if (PulisciTesto(voci[j].nome).toUpper() == chiave) {
        MostraErrore(QStringLiteral("Azienda duplicata \"") + voci[j].nome + QLatin1Char('"'));
        return false;
      }
  }
  return true;
}

// All six values are reset before reading, so a missing file gives the defaults and not what an
// earlier call left.
void CaricaParamAziende() {
  ChiediAziendaAvvioOk = false;
  NumeroAzienda = 0;
  StessaIntestazioneOk = false;
  StessaPersonalizzazioneOk = false;
  NomeAzienda.clear();
  ScambioPerAziendaOk = false;
  bool presente = false;
  const QStringList r = LeggiRighe(FileParamAziende, presente);
  if (!presente) return;
  // A file with fewer than six lines is accepted: value() returns an empty text, read as 0, off or
  // no name.
  ChiediAziendaAvvioOk = LeggiIntero(r.value(0)) > 0;
  NumeroAzienda = LeggiIntero(r.value(1));
  StessaIntestazioneOk = LeggiIntero(r.value(2)) > 0;
  StessaPersonalizzazioneOk = LeggiIntero(r.value(3)) > 0;
  NomeAzienda = PulisciControlli(r.value(4));
  ScambioPerAziendaOk = LeggiIntero(r.value(5)) > 0;
}

bool SalvaParamAziende() {
  // The order of these lines must match the indexes 0 to 5 read by CaricaParamAziende.
  const QStringList righe = {RigaFlag(ChiediAziendaAvvioOk), RigaIntero(NumeroAzienda),
                             RigaFlag(StessaIntestazioneOk), RigaFlag(StessaPersonalizzazioneOk),
                             PulisciControlli(NomeAzienda),  RigaFlag(ScambioPerAziendaOk)};
  QString errore;
  if (!platform::SalvaRigheTesto(PercorsoFileSys(FileParamAziende), righe, &errore)) {
    MostraErrore(QStringLiteral("Nel salvataggio parametri Aziende: ") + errore);
    return false;
  }
  return true;
}

// Besides returning the flag, this replaces the other five parameters in memory, including the
// current company's number and name.
bool ChiediAziendaAvvio() {
  CaricaParamAziende();
  return ChiediAziendaAvvioOk;
}

QString CreaCartellaAzienda(int n) {
  // A number below 1 and an existing folder both return the empty text, so the caller cannot tell
  // them from a folder just made.
  if (n <= 0) return QString();
  const QString cartella = PercorsoFileDati(QStringLiteral("Archivi_") + Due(n));
  if (QFileInfo::exists(cartella)) return QString();
  ApriMessaggioAttesa(QStringLiteral("Creo ") + cartella);
  // Built under a temporary name and renamed when whole, so that a failure leaves nothing.
  const QString lavoro = cartella + QStringLiteral(".qo-incompleta");
  // Clears what an interrupted run may have left under this name, since mkdir fails on an existing
  // folder.
  QDir(lavoro).removeRecursively();
  QString errore;
  const QString modello = PercorsoFileDati(QStringLiteral("Archivi2"));
  if (!QDir().mkdir(lavoro)) {
    errore = QStringLiteral("Non si riesce a creare la cartella dell'Azienda: ") + cartella;
  } else {
    for (const char* sotto : {"DocPdf", "Pdf", "Xml"})
      if (errore.isEmpty() && !QDir().mkdir(lavoro + QLatin1Char('/') + QLatin1String(sotto)))
        errore = QStringLiteral("Non si riesce a creare la cartella dell'Azienda: ") + cartella;
    // A missing template is no error: the company then starts with just the three subfolders.
    if (errore.isEmpty() && QFileInfo(modello).isDir()) {
      if (QFileInfo(modello + QStringLiteral("/Xml")).isDir() &&
          !CopiaCartellaCompleta(modello + QStringLiteral("/Xml"), lavoro + QStringLiteral("/Xml"),
                                 QString(), false, false))
        errore = QStringLiteral("Copia del modello non riuscita: ") + cartella;
      // A false result counts as a failure only when the template has files at its top level, so a
      // template holding nothing but subfolders is accepted.
      if (errore.isEmpty() && !CopiaCartellaCompleta(modello, lavoro, QString(), false, false) &&
          !QDir(modello).isEmpty(QDir::Files | QDir::NoDotAndDotDot))
        errore = QStringLiteral("Copia del modello non riuscita: ") + cartella;
    }
    if (errore.isEmpty()) {
      // The new company starts from the stored heading and sender data, with the first
      // heading line empty.
      const auto righe = RigheIntestazioneDitta;
      // LoadDatiAzienda and the cleared line change the globals of the company in use, so copies
      // are kept for the end of the block.
      const auto mittente = DatiMittenteFE;
      const QString archivi = DirArchivi;
      LoadDatiAzienda();
      RigheIntestazioneDitta[0].clear();
      // Points the save at the folder being built. The load has to come first, while DirArchivi
      // still names the current archive.
      DirArchivi = lavoro;
      if (!SaveDatiAzienda()) errore = QStringLiteral("Dati Azienda non salvati: ") + cartella;
      // Nothing returns between the change and this point, so the globals are restored even when
      // the save failed.
      DirArchivi = archivi;
      RigheIntestazioneDitta = righe;
      DatiMittenteFE = mittente;
    }
    // The rename comes last: the final name appears only once every step has succeeded, and the
    // existence test above can then take it for a finished folder.
    if (errore.isEmpty() && !platform::SostituisciConRinomina(lavoro, cartella))
      errore = QStringLiteral("Non si riesce a creare la cartella dell'Azienda: ") + cartella;
  }
  if (!errore.isEmpty()) QDir(lavoro).removeRecursively();
  ChiudiMessaggio();
  if (!errore.isEmpty()) MostraErrore(errore);
  return errore;
}

// Resets just the two flags defined here; the other parameters keep their values.
void AzzeraStatoAziende() {
  ChiediAziendaAvvioOk = false;
  StessaIntestazioneOk = false;
}

}  // namespace qo
