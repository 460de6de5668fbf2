// Starts on program folders where the program cannot go on: each one ends with one error
// that names the right folder, gives the reason in Italian, says what to do and that the
// program will close; none asks for an archives folder or reaches an archive that cannot be
// opened, and the main window closes. The tests run with permissions no folder refuses: the
// folders are declared unwritable to the platform layer, as for a user without the right.

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "foundation/globals.h"
#include "shell/program_data.h"
#include "shell/program_entry.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace qo {
namespace {

class AvvioSuCartellaInutilizzabile : public test::AmbienteTest {
 public:
  void SetUp() override {
    AmbienteTest::SetUp();
    casa_ = qgetenv("HOME");
    runtime_ = qgetenv("XDG_RUNTIME_DIR");
    // The per-user lock of a folder that cannot hold one goes to this test's own folder.
    ASSERT_TRUE(utente_.isValid());
    qputenv("XDG_RUNTIME_DIR", utente_.path().toLocal8Bit());
    {
      // Only the starts that get as far as the first activation show the about window.
      auto facoltativo = porta().Facoltativo();
      porta().gestori[QStringLiteral("TAboutBox")] = [](QDialog& d) { d.reject(); };
    }
    ImpostaOrologioPc([] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); });
    ProgrammaDaChiudere = ChiusuraForzataOk = EsecuzioneEcom = false;
    PrimaAttivazione = true;
    ParametriAvvio.clear();
    ModoRete = false;
    NumPostazione = NumPostazioni = 1;
    LiberaRegistri();
  }
  void TearDown() override {
    delete finestra_;
    finestra_ = nullptr;
    RilasciaCopiaUnica();
    platform::ImpostaCartelleNonScrivibili({});
    qputenv("HOME", casa_);
    if (runtime_.isEmpty())
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", runtime_);
    LiberaRegistri();
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }
  static void LiberaRegistri() {
    for (RecArchivio** a :
         {&ArchivioArticoli, &ArchivioClienti, &ArchivioFornitori, &ArchivioContatti})
      LiberaRecArchivio(*a);
  }

  // An installation that has run once: its tree, settings and archives.
  void InstallazioneConDati() {
    IniziaDatiProgr();
    ASSERT_FALSE(ProgrammaDaChiudere);
    LiberaRegistri();
    porta().messaggi.clear();
  }

  // The main window's creation and first showing, as the program runs them.
  void Avvia() {
    finestra_ = new TForm1;
    finestra_->FormCreate();
    finestra_->show();
    QCoreApplication::processEvents();
  }

  QString radice() const { return CartellaProgrammaDaAmbiente(); }

  QTemporaryDir utente_;
  QByteArray casa_;
  QByteArray runtime_;
  TForm1* finestra_ = nullptr;
};

struct Caso {
  const char* nome;
  // Prepares the folders and gives the folder the error must name.
  std::function<void(AvvioSuCartellaInutilizzabile&, QString& cartellaAttesa)> prepara;
  QStringList frasi;  // what the one error must say, besides the folder and the closing
};

class CartellaInutilizzabile : public AvvioSuCartellaInutilizzabile,
                               public ::testing::WithParamInterface<Caso> {};

TEST_P(CartellaInutilizzabile, EndsWithOneErrorThatNamesTheFolderAndSaysWhyAndWhatToDo) {
  const Caso& c = GetParam();
  QString attesa;
  c.prepara(*this, attesa);
  if (HasFatalFailure()) return;

  Avvia();

  ASSERT_EQ(porta().messaggi.size(), 1u) << porta().testiMostrati().join('\n').toStdString();
  const test::MessaggioMostrato& m = porta().messaggi[0];
  EXPECT_EQ(m.icona, QStringLiteral("Image_Er"));
  EXPECT_TRUE(m.testo.startsWith(QStringLiteral("Errore: "))) << m.testo.toStdString();
  EXPECT_TRUE(m.testo.contains(QLatin1Char('"') + attesa + QLatin1Char('"')))
      << m.testo.toStdString();
  for (const QString& frase : c.frasi)
    EXPECT_TRUE(m.testo.contains(frase)) << frase.toStdString() << "\n" << m.testo.toStdString();
  EXPECT_TRUE(m.testo.endsWith(QStringLiteral("Il programma verrà chiuso.")));
  EXPECT_FALSE(m.testo.contains(QStringLiteral("Percorso")));
  EXPECT_TRUE(ProgrammaDaChiudere);
  EXPECT_FALSE(finestra_->isVisible());
  EXPECT_EQ(ArchivioClienti, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cartelle, CartellaInutilizzabile,
    ::testing::Values(Caso{"NuovaNonScrivibile",
                           [](AvvioSuCartellaInutilizzabile& t, QString& attesa) {
                             ASSERT_TRUE(QDir(t.radice()).removeRecursively());
                             ASSERT_TRUE(QDir().mkpath(t.radice()));
                             attesa = t.radice();
                             platform::ImpostaCartelleNonScrivibili({attesa});
                           },
                           {"la cartella del programma", "non può essere scritta (accesso negato)",
                            "QUILLBRIGHT_HOME", "permesso di scrivere"}},
                      Caso{"ConDatiNonScrivibile",
                           [](AvvioSuCartellaInutilizzabile& t, QString& attesa) {
                             t.InstallazioneConDati();
                             attesa = t.radice();
                             platform::ImpostaCartelleNonScrivibili({attesa});
                           },
                           {"la cartella del programma", "non può essere scritta (accesso negato)",
                            "QUILLBRIGHT_HOME"}},
                      Caso{"CartellaPersonaleInesistente",
                           [](AvvioSuCartellaInutilizzabile& t, QString& attesa) {
                             const QString sopra = QFileInfo(t.radice()).path();
                             ASSERT_TRUE(QDir(t.radice()).removeRecursively());
                             qunsetenv("QUILLBRIGHT_HOME");
                             qputenv("HOME",
                                     (sopra + QStringLiteral("/nonexistent")).toLocal8Bit());
                             attesa = sopra + QStringLiteral("/nonexistent/Quillbright");
                             platform::ImpostaCartelleNonScrivibili({sopra});
                           },
                           {"la cartella del programma", "non può essere creata (accesso negato)",
                            "cartella personale", "che non esiste", "QUILLBRIGHT_HOME"}},
                      Caso{"ArchiviNonScrivibili",
                           [](AvvioSuCartellaInutilizzabile& t, QString& attesa) {
                             t.InstallazioneConDati();
                             attesa = QDir::cleanPath(CartellaArchivi());
                             platform::ImpostaCartelleNonScrivibili({attesa});
                           },
                           {"la cartella degli archivi",
                            "non può essere scritta (accesso negato)"}}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST_F(AvvioSuCartellaInutilizzabile, AFolderThatCannotHoldTheLockKeepsItInTheUserFolder) {
  InstallazioneConDati();
  // The per-user lock is named after the folder's path, in the user's runtime folder.
  const QString bloccoUtente = PercorsoBloccoUtente(radice());
  EXPECT_TRUE(bloccoUtente.startsWith(utente_.path()));
  EXPECT_EQ(PercorsoBloccoUtente(radice() + QStringLiteral("/")), bloccoUtente);
  EXPECT_NE(PercorsoBloccoUtente(radice() + QStringLiteral("2")), bloccoUtente);

  // Another running copy on the same read-only folder holds the per-user lock.
  platform::ImpostaCartelleNonScrivibili({radice()});
  QLockFile altraCopia(bloccoUtente);
  altraCopia.setStaleLockTime(0);
  ASSERT_TRUE(altraCopia.tryLock(0));
  EXPECT_EQ(AcquisisciCopiaUnica(radice()), EsitoCopiaUnica::AltraCopia);
  Avvia();
  EXPECT_EQ(porta().testiMostrati(), QStringList{MessaggioCopiaInEsecuzione});
  EXPECT_FALSE(finestra_->isVisible());
  EXPECT_FALSE(QFileInfo::exists(QDir(radice()).filePath(FileBloccoCopiaUnica)));

  // Once it ends, the lock is this copy's.
  altraCopia.unlock();
  EXPECT_EQ(AcquisisciCopiaUnica(radice()), EsitoCopiaUnica::Acquisita);
  EXPECT_TRUE(QFileInfo::exists(bloccoUtente));
  EXPECT_FALSE(QFileInfo::exists(QDir(radice()).filePath(FileBloccoCopiaUnica)));
}

TEST_F(AvvioSuCartellaInutilizzabile, NoPlaceForTheLockRefusesTheStartWithAMessage) {
  InstallazioneConDati();
  platform::ImpostaCartelleNonScrivibili({radice(), utente_.path()});
  Avvia();
  ASSERT_EQ(porta().messaggi.size(), 1u) << porta().testiMostrati().join('\n').toStdString();
  const QString testo = porta().messaggi[0].testo;
  EXPECT_TRUE(testo.contains(QStringLiteral("Non è possibile verificare")));
  EXPECT_TRUE(testo.contains(QLatin1Char('"') + radice() + QLatin1Char('"')));
  EXPECT_TRUE(testo.contains(QStringLiteral("verrà chiuso")));
  EXPECT_TRUE(ProgrammaDaChiudere);
  EXPECT_FALSE(finestra_->isVisible());
  EXPECT_EQ(ArchivioClienti, nullptr);
}

}  // namespace
}  // namespace qo
