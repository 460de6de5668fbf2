#include "foundation/users/users_file.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace qo {

bool FileUtentiDanneggiato = false;
QString MotivoDannoFileUtenti;

void AzzeraStatoFileUtenti() {
  FileUtentiDanneggiato = false;
  MotivoDannoFileUtenti = {};
}

namespace {

// The scrambler's key: 13 decimal digits.
constexpr char ChiaveCodifica[] = "4719382650174";
constexpr int LunghezzaChiave = sizeof(ChiaveCodifica) - 1;
static_assert(LunghezzaChiave == 13);

const QByteArray FlagVero = QByteArrayLiteral("Si Bool");
const QByteArray FlagFalso = QByteArrayLiteral("No Bool");

// Order of the module pairs that complete a rights string written before the later modules
// existed: the module at the first position takes the state of the second.
constexpr std::pair<int, int> ModuliDerivati[] = {{23, 1}, {22, 17}, {19, 4},  {20, 9},
                                                  {21, 9}, {24, 9},  {25, 18}, {26, 1}};

void ImpostaUtentiPredefiniti() {
  for (int n = 1; n <= NumeroUtenti; ++n) TabellaUtenti[n] = RecUtente();
  TabellaUtenti[0] = RecUtente();
  TabellaUtenti[0].Attivo = false;
  PasswordAmministratore = PasswordAmministratorePredefinita;
  GestioneUtentiAttiva = false;
  DocumentiClientiBloccatiOk = false;
  NoPasswordCambioAziendaOk = false;
  EscludiControlloPcOk = false;
  FileUtentiDanneggiato = false;
  MotivoDannoFileUtenti.clear();
}

QString CompletaDirittiModuli(const QString& diritti) {
  QString completo = diritti + QString(SpaziDirittiUtente, QLatin1Char(' '));
  for (const auto& [posizione, origine] : ModuliDerivati)
    if (completo.at(posizione - 1) == QLatin1Char(' '))
      completo[posizione - 1] = completo.at(origine - 1);
  return PulisciTesto(completo);
}

// The lines of the file as bytes, each without its line end (CR LF or LF).
std::vector<QByteArray> DividiRigheUtenti(const QByteArray& dati) {
  std::vector<QByteArray> righe;
  qsizetype inizio = 0;
  while (inizio < dati.size()) {
    qsizetype fine = dati.indexOf('\n', inizio);
    if (fine < 0) fine = dati.size();
    QByteArray riga = dati.mid(inizio, fine - inizio);
    if (riga.endsWith('\r')) riga.chop(1);
    righe.push_back(std::move(riga));
    inizio = fine + 1;
  }
  return righe;
}

// A stored line never holds a byte below 32: texts are cleaned before they are scrambled,
// and the scrambler never turns a printable byte into a control one.
bool RigaIntegra(const QByteArray& riga) {
  for (char c : riga)
    if (static_cast<unsigned char>(c) < 32) return false;
  return true;
}

// Reads the file's lines in order; the first line that is missing or not one the program
// writes ends the reading and gives the reason.
class LettoreFileUtenti {
 public:
  explicit LettoreFileUtenti(std::vector<QByteArray> righe) : righe_(std::move(righe)) {}

  bool Testo(QString& valore) {
    QByteArray riga;
    if (!Prossima(riga)) return false;
    valore = platform::DaWindows1252(CodificaByte(riga));
    return true;
  }

  bool Flag(bool& valore) {
    QByteArray riga;
    if (!Prossima(riga)) return false;
    const QByteArray chiaro = CodificaByte(riga);
    if (chiaro != FlagVero && chiaro != FlagFalso) {
      motivo = QStringLiteral("valore non valido alla riga ") + QString::number(indice_);
      return false;
    }
    valore = chiaro == FlagVero;
    return true;
  }

  QString motivo;

 private:
  bool Prossima(QByteArray& riga) {
    if (indice_ >= righe_.size()) {
      motivo = QStringLiteral("file troppo corto: ") + QString::number(righe_.size()) +
               QStringLiteral(" righe su ") + QString::number(RigheFileUtenti);
      return false;
    }
    riga = righe_[indice_++];
    if (!RigaIntegra(riga)) {
      motivo = QStringLiteral("caratteri non validi alla riga ") + QString::number(indice_);
      return false;
    }
    return true;
  }

  std::vector<QByteArray> righe_;
  size_t indice_ = 0;
};

// Reads every value in order into the table; false at the first damaged line, with the
// values read so far in place and the administrator's password taken only when its own line
// was reached.
bool LeggiValoriUtenti(LettoreFileUtenti& lettore) {
  for (int n = 1; n <= NumeroUtenti; ++n) {
    RecUtente letto;
    if (!lettore.Testo(letto.Diritti) || !lettore.Testo(letto.Note) || !lettore.Testo(letto.Nome) ||
        !lettore.Testo(letto.Password) || !lettore.Testo(letto.AccessiParziali) ||
        !lettore.Flag(letto.Attivo))
      return false;
    letto.Diritti = CompletaDirittiModuli(letto.Diritti);
    TabellaUtenti[n] = letto;
  }
  QString password;
  if (!lettore.Testo(password)) return false;
  PasswordAmministratore = password;
  bool gestione = false, documenti = false, noPassword = false, escludi = false;
  if (!lettore.Flag(gestione) || !lettore.Flag(documenti) || !lettore.Flag(noPassword) ||
      !lettore.Flag(escludi))
    return false;
  GestioneUtentiAttiva = gestione;
  DocumentiClientiBloccatiOk = documenti;
  NoPasswordCambioAziendaOk = noPassword;
  EscludiControlloPcOk = escludi;
  return true;
}

// A users file that exists but cannot be trusted: the users read before the damage stay in
// the table for the administrator to repair, but user management stays on, the workstation
// exclusion off, and only the administrator may log in (see VerificaUtente).
void SegnalaFileUtentiDanneggiato(const QString& percorso, const QString& motivo) {
  FileUtentiDanneggiato = true;
  MotivoDannoFileUtenti = motivo;
  GestioneUtentiAttiva = true;
  EscludiControlloPcOk = false;
  ScriviErroreDebug(
      QStringLiteral("File utenti danneggiato ") + percorso + QStringLiteral(": ") + motivo, 0);
  MostraErrore(QStringLiteral("Il file degli utenti \"") + percorso +
               QStringLiteral("\" è danneggiato (") + motivo +
               QStringLiteral("): fino a quando l'Amministratore non lo salva di nuovo dal "
                              "controllo accessi, può accedere solo l'Amministratore"));
}

}  // namespace

QByteArray CodificaByte(const QByteArray& byte) {
  QByteArray risultato = byte;
  int k = 0;
  for (char& b : risultato) {
    const auto x = static_cast<unsigned char>(static_cast<unsigned char>(b) ^
                                              static_cast<unsigned char>(ChiaveCodifica[k]));
    if (x >= 32) b = static_cast<char>(x);
    k = (k + 1) % LunghezzaChiave;
  }
  return risultato;
}

QString CodificaTesto(const QString& testo) {
  return platform::DaWindows1252(CodificaByte(platform::AWindows1252(testo)));
}

QString PercorsoFileUtenti() {
  return PercorsoCompleto(DirArchivi, FileUtenti);
}

void CaricaUtenti() {
  ImpostaUtentiPredefiniti();
  const QString percorso = PercorsoFileUtenti();
  const QFileInfo info(platform::TrovaPercorso(percorso));
  // A fresh installation has no users file: the defaults stand.
  if (!info.exists()) return;
  if (!info.isFile()) {
    SegnalaFileUtentiDanneggiato(percorso, QStringLiteral("non è un file"));
    return;
  }
  if (info.size() > DimensioneMassimaFileUtenti) {
    SegnalaFileUtentiDanneggiato(percorso, QStringLiteral("file troppo grande"));
    return;
  }
  QByteArray dati;
  const bool letto = platform::LeggiFileIntero(percorso, dati);
  if (!ControllaIOLettura(QStringLiteral("CaricaUtenti ") + percorso) || !letto) {
    SegnalaFileUtentiDanneggiato(percorso, QStringLiteral("file illeggibile"));
    return;
  }
  LettoreFileUtenti lettore(DividiRigheUtenti(dati));
  if (!LeggiValoriUtenti(lettore)) SegnalaFileUtentiDanneggiato(percorso, lettore.motivo);
}

bool SalvaUtenti() {
  QByteArray dati;
  const auto testo = [&](const QString& valore) {
    dati += CodificaByte(platform::AWindows1252(PulisciControlli(valore)));
    dati += "\r\n";
  };
  const auto flag = [&](bool valore) {
    dati += CodificaByte(valore ? FlagVero : FlagFalso);
    dati += "\r\n";
  };
  for (int n = 1; n <= NumeroUtenti; ++n) {
    const RecUtente& u = TabellaUtenti[n];
    testo(u.Diritti);
    testo(u.Note);
    testo(u.Nome);
    testo(u.Password);
    testo(u.AccessiParziali);
    flag(u.Attivo);
  }
  testo(PasswordAmministratore);
  flag(GestioneUtentiAttiva);
  flag(DocumentiClientiBloccatiOk);
  flag(NoPasswordCambioAziendaOk);
  flag(EscludiControlloPcOk);

  const QString percorso = PercorsoFileUtenti();
  QString errore;
  const bool salvato = platform::SalvaFileIntero(percorso, dati, &errore);
  if (!ControllaIOScrittura(QStringLiteral("SalvaUtenti ") + percorso) || !salvato) {
    ScriviErroreDebug(
        QStringLiteral("File utenti non salvato ") + percorso + QStringLiteral(": ") + errore, 0);
    MostraErrore(QStringLiteral("Impossibile salvare il file degli utenti \"") + percorso +
                 QStringLiteral("\" (") + errore +
                 QStringLiteral("): il file precedente è rimasto invariato"));
    return false;
  }
  FileUtentiDanneggiato = false;
  MotivoDannoFileUtenti.clear();
  return true;
}

}  // namespace qo
