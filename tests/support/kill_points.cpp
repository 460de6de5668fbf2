#include "support/kill_points.h"

#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/settings_files.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "support/scripted_port.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

namespace qo::test {

namespace {

int ScrittureContate = 0;
int ScrittureRifiutate = 0;

// Whether a file is no part of an operation's data.
bool Escluso(const QString& relativo, const QStringList& altri) {
  const QString nome = QFileInfo(relativo).fileName();
  if (relativo.startsWith(QLatin1String("Atti/")) || relativo.contains(QLatin1String("/Atti/")))
    return true;
  static const QSet<QString> fissi = {
      NomeInfoMu.toLower(),          NomeInfoMuCf.toLower(),  FileErrDebug.toLower(),
      FileErrDebug3.toLower(),       FileDebugMess.toLower(), FileListaErrori.toLower(),
      FileListaErroriRete.toLower(), FileErrArch.toLower(),   FileTracciaAvvio.toLower()};
  if (fissi.contains(nome.toLower()) || altri.contains(nome, Qt::CaseInsensitive)) return true;
  // The module logs: "<product>_<part>.dat", one per kind, the general one per year.
  for (int tipo = 1; tipo <= 10; ++tipo)
    for (bool annoLavoro : {false, true})
      if (nome.compare(NomeFileModulo(tipo, annoLavoro), Qt::CaseInsensitive) == 0) return true;
  const QString prefissoLog = NomeFileModulo(1, false).section(QLatin1Char('_'), 0, 0) + u'_';
  if (nome.startsWith(prefissoLog, Qt::CaseInsensitive)) return true;
  // The safety copies a settings file gets before each save (".Old" and one of ".Sv0".."Sv9"
  // drawn by chance): earlier versions kept beside it, never read as the file itself.
  const QString estensione = QFileInfo(nome).suffix();
  if (estensione.compare(EstensioneCopiaOld, Qt::CaseInsensitive) == 0 ||
      (estensione.size() == 3 &&
       estensione.startsWith(PrefissoEstensioneCopiaSv, Qt::CaseInsensitive) &&
       estensione.at(2).isDigit()))
    return true;
  // A document type's last choices ("...Ultm_<series>.dat"), kept by the editor when the person
  // leaves a document, whatever the save did.
  if (nome.contains(QLatin1String("_Ultm_"), Qt::CaseInsensitive)) return true;
  // The windows' size and place ("<window>.pos"), saved when a window closes.
  if (estensione.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0) return true;
  return nome.endsWith(QLatin1String(".log"), Qt::CaseInsensitive) ||
         nome.startsWith(QLatin1String(".qo-prova-scrittura"));
}

}  // namespace

Fotografia FotografaCartella(const QString& radice, const QStringList& altriEsclusi) {
  Fotografia foto;
  const QDir base(radice);
  QDirIterator it(radice, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString percorso = it.next();
    const QString relativo = base.relativeFilePath(percorso);
    if (Escluso(relativo, altriEsclusi)) continue;
    QFile f(percorso);
    if (f.open(QIODevice::ReadOnly)) foto[relativo] = f.readAll();
  }
  return foto;
}

void RipristinaCartella(const QString& radice, const Fotografia& foto) {
  const Fotografia ora = FotografaCartella(radice);
  for (const auto& [relativo, dati] : ora)
    if (!foto.contains(relativo)) QFile::remove(radice + u'/' + relativo);
  for (const auto& [relativo, dati] : foto) {
    const QString percorso = radice + u'/' + relativo;
    auto it = ora.find(relativo);
    if (it != ora.end() && it->second == dati) continue;
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dati);
  }
}

QString DifferenzeFotografie(const Fotografia& attesa, const Fotografia& trovata) {
  QStringList righe;
  for (const auto& [relativo, dati] : attesa) {
    auto it = trovata.find(relativo);
    if (it == trovata.end())
      righe << QStringLiteral("manca ") + relativo;
    else if (it->second != dati)
      righe << QStringLiteral("diverso ") + relativo +
                   QStringLiteral(" (%1 byte, attesi %2)").arg(it->second.size()).arg(dati.size());
  }
  for (const auto& [relativo, dati] : trovata)
    if (!attesa.contains(relativo)) righe << QStringLiteral("in più ") + relativo;
  return righe.join(u'\n');
}

ContatoreScritture::ContatoreScritture() {
  ScrittureContate = 0;
  platform::ImpostaPuntoDiScrittura([](const QString&, qint64) {
    ++ScrittureContate;
    return true;
  });
}

ContatoreScritture::~ContatoreScritture() {
  platform::ImpostaPuntoDiScrittura({});
}

int ContatoreScritture::Numero() const {
  return ScrittureContate;
}

void UccidiAllaScrittura(int n) {
  ScrittureContate = 0;
  platform::ImpostaPuntoDiScrittura([n](const QString&, qint64) {
    if (++ScrittureContate == n) ::raise(SIGKILL);
    return true;
  });
}

DiscoPienoDallaScrittura::DiscoPienoDallaScrittura(int n) {
  ScrittureContate = 0;
  ScrittureRifiutate = 0;
  // The disk holds nothing free from the n-th change on but what later changes free (a file
  // cut or emptied), as a real full disk on which nothing else writes.
  auto liberi = std::make_shared<qint64>(0);
  platform::ImpostaPuntoDiScrittura([n, liberi](const QString&, qint64 crescita) {
    if (++ScrittureContate < n) return true;
    if (crescita <= *liberi) {
      *liberi -= crescita;
      return true;
    }
    ++ScrittureRifiutate;
    return false;
  });
}

DiscoPienoDallaScrittura::~DiscoPienoDallaScrittura() {
  platform::ImpostaPuntoDiScrittura({});
}

int DiscoPienoDallaScrittura::Rifiutate() const {
  return ScrittureRifiutate;
}

namespace {

class SenzaPittura : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* evento) override {
    switch (evento->type()) {
      case QEvent::Paint:
      case QEvent::UpdateRequest:
      case QEvent::UpdateLater:
      case QEvent::Expose:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

bool UccisaInFiglio(const std::function<void()>& operazione, int n) {
  std::fflush(nullptr);
  const pid_t figlio = ::fork();
  if (figlio < 0) {
    ADD_FAILURE() << "fork non riuscita";
    return false;
  }
  if (figlio == 0) {
    // A child made by fork has none of the threads Qt's painting hands work to: a window
    // painted there would wait for them for ever. Nothing is painted in it.
    Porta().senzaEventi = true;
    static SenzaPittura filtro;
    QCoreApplication::instance()->installEventFilter(&filtro);
    UccidiAllaScrittura(n);
    operazione();
    ::_exit(0);
  }
  // A child that neither ends nor reaches its write in two minutes is stuck: ended, and a
  // failure.
  int stato = 0;
  for (int attese = 0;; ++attese) {
    const pid_t finito = ::waitpid(figlio, &stato, WNOHANG);
    if (finito == figlio) break;
    if (finito < 0 && errno != EINTR) return false;
    if (attese == 120 * 50) {
      ::kill(figlio, SIGKILL);
      while (::waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
      }
      ADD_FAILURE() << "il figlio non è finito in due minuti (scrittura " << n << ")";
      return false;
    }
    ::usleep(20000);
  }
  return WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
}

EsitoAttacco AttaccaOperazione(const Attacco& a) {
  EsitoAttacco esito;
  // A file that a full disk kept from being made is tried again after waits: no waiting here.
  const double scala = ScalaAttesaTentativi;
  ScalaAttesaTentativi = 0;
  struct Rimetti {
    double s;
    ~Rimetti() { ScalaAttesaTentativi = s; }
  } rimetti{scala};
  const auto foto = [&] { return FotografaCartella(a.radice, a.esclusi); };
  // The program's memory read from the folder first: a reading may bring a file up to date
  // (a mirror copy, an index), and "before" is the folder as the operation finds it.
  a.ricarica();
  const Fotografia prima = foto();
  {
    ContatoreScritture contatore;
    a.operazione();
    esito.scritture = contatore.Numero();
  }
  const Fotografia dopo = foto();
  EXPECT_NE(prima, dopo) << "l'operazione non ha scritto nulla";
  EXPECT_EQ(QFileInfo(FileAttoPostazione(std::max(0, NumPostazione))).size(), 0)
      << "il giornale non è vuoto dopo l'operazione";
  Porta().messaggi.clear();
  const auto controlla = [&](const char* come, int n) {
    UltimoErrore.clear();
    const Fotografia ora = foto();
    const bool intermedio =
        std::find(a.intermedi.begin(), a.intermedi.end(), ora) != a.intermedi.end();
    if (ora == prima || intermedio) {
      ++(intermedio ? esito.finitiIntermedi : esito.finitiPrima);
      // Posted again, as the person is told to: once, whole.
      a.ricarica();
      a.operazione();
      EXPECT_EQ(DifferenzeFotografie(dopo, foto()).toStdString(), "")
          << come << " alla scrittura " << n << ": ripetuta dopo il ripristino";
    } else {
      ++esito.finitiDopo;
      EXPECT_EQ(DifferenzeFotografie(dopo, ora).toStdString(), "")
          << come << " alla scrittura " << n << ": né prima né dopo; rispetto a prima:\n"
          << DifferenzeFotografie(prima, ora).toStdString();
    }
    Porta().messaggi.clear();
  };
  for (int n = 1; n <= esito.scritture; ++n) {
    RipristinaCartella(a.radice, prima);
    a.ricarica();
    UltimoErrore.clear();
    int rifiutate = 0;
    {
      DiscoPienoDallaScrittura disco(n);
      a.operazione();
      rifiutate = disco.Rifiutate();
    }
    if (rifiutate > 0) ++esito.discoPieno;
    // The disk has room again: an undo that had to wait for it (a file cut by the act cannot
    // grow back on a full disk) is completed by the next act or start.
    RecuperaAttiInterrotti(false);
    controlla("disco pieno", n);
    if (::testing::Test::HasFatalFailure()) return esito;
  }
  if (a.senzaUccisioni) return esito;
  for (int n = 1; n <= esito.scritture; ++n) {
    RipristinaCartella(a.radice, prima);
    // The child starts from the state the operation finds in the program: read again.
    a.ricarica();
    const bool ucciso = a.uccisa ? a.uccisa(n) : UccisaInFiglio(a.operazione, n);
    EXPECT_TRUE(ucciso) << "il figlio non è stato ucciso alla scrittura " << n;
    ++esito.uccisioni;
    // The next start: the interrupted act is recovered before anything reads the archives.
    RecuperaAttiInterrotti(false);
    controlla("ucciso", n);
    if (::testing::Test::HasFatalFailure()) return esito;
  }
  return esito;
}

}  // namespace qo::test
