// Store files kept open between saves: which sessions give their file back (only those whose
// writes all reached the disk, opened for writing, in single-user mode), and which files are
// never taken again (replaced under their name, removed, permissions changed). Whatever is
// kept, a save writes the file that the name leads to. Expected bytes are built here from the
// records written.

#include "document_header/current_document.h"
#include "documents/store/document_io.h"
#include "documents/store/state_reset.h"
#include "documents/store/store_file_session.h"
#include "documents/store_test_support.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "platform/io_events.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <vector>

namespace qo {
namespace file_tenuti_prova {

using platform::FileDati;
using platform::OperazioneIO;

constexpr int DimProva = 10;

QByteArray Record(char c) {
  return QByteArray(DimProva, c);
}

QByteArray Contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(mancante)");
}

void ScriviFile(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(dati), dati.size());
}

class FileTenutiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ChiudiFileTenuti();
    ModoRete = false;
    percorso_ = dir_.filePath(QStringLiteral("prova.dat"));
    ScriviFile(percorso_, Record('a') + Record('b') + Record('c'));
  }
  void TearDown() override {
    platform::ImpostaOsservatoreIO({});
    platform::LeggiRisultatoIO();
    ModoRete = false;
    ChiudiFileTenuti();
  }

  // A session of the test file as the store opens one: from the files kept, else opened here.
  static bool Apri(SessioneFileRecord& s, const QString& percorso, bool scrittura) {
    if (s.Riprendi(percorso, scrittura)) return true;
    if (!s.File().Apri(percorso,
                       scrittura ? FileDati::Modo::LetturaScrittura : FileDati::Modo::Lettura))
      return false;
    s.Inizia();
    return false;
  }

  QTemporaryDir dir_;
  QString percorso_;
};

// A file is kept when it was opened for writing and everything written through it reached the
// disk; a write or sync that failed, a write not synced, a file opened for reading, or
// network mode, close it.
TEST_F(FileTenutiTest, TenutoSoloSeTuttoCioCheFuScrittoESulDisco) {
  struct Caso {
    const char* nome;
    bool scrittura;
    bool scrivi;
    bool sincronizza;
    int erroreScrittura;  // errno for the write (0: none)
    int erroreSync;
    bool modoRete;
    bool tenuto;
  };
  const std::vector<Caso> casi = {
      {"scritto e sincronizzato", true, true, true, 0, 0, false, true},
      {"solo letto, aperto per scrivere", true, false, false, 0, 0, false, true},
      {"scritto e non sincronizzato", true, true, false, 0, 0, false, false},
      {"aperto per leggere", false, false, false, 0, 0, false, false},
      {"disco pieno alla scrittura", true, true, true, ENOSPC, 0, false, false},
      {"sincronizzazione fallita", true, true, true, 0, EIO, false, false},
      {"modo rete", true, true, true, 0, 0, true, false},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ChiudiFileTenuti();
    ModoRete = caso.modoRete;
    {
      SessioneFileRecord s(DimProva);
      EXPECT_FALSE(Apri(s, percorso_, caso.scrittura));
      ASSERT_TRUE(s.Aperto());
      EXPECT_EQ(s.Record(), 3);
      ASSERT_NE(s.Leggi(1), nullptr);
      platform::ImpostaOsservatoreIO([&](OperazioneIO op, const QString&) {
        if (op == OperazioneIO::Scrittura) return caso.erroreScrittura;
        if (op == OperazioneIO::Sincronizzazione) return caso.erroreSync;
        return 0;
      });
      if (caso.scrivi) {
        ASSERT_TRUE(s.Scrivi(1, Record('x')));
        EXPECT_EQ(s.ScriviTenuti(), caso.erroreScrittura == 0);
      }
      if (caso.sincronizza) s.Sincronizza();
      platform::ImpostaOsservatoreIO({});
      platform::LeggiRisultatoIO();
      s.Chiudi();
    }
    EXPECT_EQ(NumeroFileTenuti(), caso.tenuto ? 1u : 0u);
    // The next session takes it again, the size as it is now.
    ModoRete = false;
    SessioneFileRecord dopo(DimProva);
    EXPECT_EQ(Apri(dopo, percorso_, true), caso.tenuto);
    EXPECT_EQ(dopo.Record(), 3);
    dopo.Chiudi();
  }
}

// A kept file is taken again only while the name leads to that very file with the same
// permissions: replaced by a rename, removed and made again, or with other permissions, it is
// closed, and the next session opens and writes the file at the name, never the old one. A file
// grown by another writer is taken again with its new size.
TEST_F(FileTenutiTest, UnFileSostituitoNonVieneMaiScrittoDalDescrittoreTenuto) {
  struct Caso {
    const char* nome;
    std::function<void(const QString&, const QString&)> cambia;  // (file, folder)
    bool ripreso;
    int record;       // in the file at the name after the change
    bool sostituito;  // the name leads to another file
  };
  const std::vector<Caso> casi = {
      {"sostituito con una rinomina",
       [](const QString& p, const QString& d) {
         ScriviFile(d + QStringLiteral("/nuovo.tmp"), Record('n') + Record('n'));
         ASSERT_EQ(::rename(QFile::encodeName(d + QStringLiteral("/nuovo.tmp")).constData(),
                            QFile::encodeName(p).constData()),
                   0);
       },
       false, 2, true},
      {"rimosso e rifatto",
       [](const QString& p, const QString&) {
         ASSERT_TRUE(QFile::remove(p));
         ScriviFile(p, Record('r'));
       },
       false, 1, true},
      {"permessi cambiati",
       [](const QString& p, const QString&) {
         ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0600), 0);
       },
       false, 3, false},
      {"allungato da un altro",
       [](const QString& p, const QString&) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::Append));
         ASSERT_EQ(f.write(Record('z') + Record('z')), 2 * DimProva);
       },
       true, 5, false},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ChiudiFileTenuti();
    ScriviFile(percorso_, Record('a') + Record('b') + Record('c'));
    ASSERT_EQ(::chmod(QFile::encodeName(percorso_).constData(), 0644), 0);
    {
      SessioneFileRecord s(DimProva);
      Apri(s, percorso_, true);
      ASSERT_TRUE(s.Scrivi(0, Record('A')));
      ASSERT_TRUE(s.ScriviTenuti());
      ASSERT_TRUE(s.Sincronizza());
      ASSERT_TRUE(s.Chiudi());
    }
    ASSERT_EQ(NumeroFileTenuti(), 1u);
    // The file kept, by a second name of its own, to see that nothing more reaches it.
    const QString vecchio = dir_.filePath(QStringLiteral("vecchio.dat"));
    QFile::remove(vecchio);
    ASSERT_EQ(
        ::link(QFile::encodeName(percorso_).constData(), QFile::encodeName(vecchio).constData()),
        0);
    caso.cambia(percorso_, dir_.path());
    const QByteArray vecchioPrima = Contenuto(vecchio);
    QByteArray atteso = Contenuto(percorso_);
    {
      SessioneFileRecord s(DimProva);
      EXPECT_EQ(Apri(s, percorso_, true), caso.ripreso);
      EXPECT_EQ(s.Record(), caso.record);
      ASSERT_TRUE(s.Scrivi(s.Record(), Record('Q')));
      ASSERT_TRUE(s.ScriviTenuti());
      ASSERT_TRUE(s.Sincronizza());
      ASSERT_TRUE(s.Chiudi());
    }
    atteso += Record('Q');
    EXPECT_EQ(Contenuto(percorso_), atteso);
    if (caso.sostituito) EXPECT_EQ(Contenuto(vecchio), vecchioPrima);
    QFile::remove(vecchio);
  }
}

// Saves of a store keep its files open in single-user mode; a store file replaced under its
// name between two saves (a copy put back by a rename) gets the second save, and the file it
// replaced is left as it was; the change of company closes every file kept.
class SalvataggioFileTenutiTest : public test::ArchivioDocTest {};

TEST_F(SalvataggioFileTenutiTest, UnFileDellArchivioSostituitoRiceveIlSalvataggioSeguente) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));
  ASSERT_TRUE(Salva(doc, 2, 1));
  // Both sides' keys, headers, rows and strings.
  EXPECT_EQ(NumeroFileTenuti(), 8u);
  int versione = 1;
  for (const char* est : {"TST", "DTT", "STR", "KEY"}) {
    SCOPED_TRACE(est);
    const QString percorso = NomeFileDoc(doc, QString::fromLatin1(est), false);
    const QString vecchio = percorso + QStringLiteral(".vecchio");
    const QString copia = percorso + QStringLiteral(".copia");
    QFile::remove(vecchio);
    QFile::remove(copia);
    ASSERT_EQ(
        ::link(QFile::encodeName(percorso).constData(), QFile::encodeName(vecchio).constData()), 0);
    ASSERT_TRUE(QFile::copy(percorso, copia));
    ASSERT_EQ(
        ::rename(QFile::encodeName(copia).constData(), QFile::encodeName(percorso).constData()), 0);
    const QByteArray vecchioPrima = Contenuto(vecchio);
    ++versione;
    ASSERT_TRUE(Salva(doc, 2, versione));
    EXPECT_EQ(Contenuto(vecchio), vecchioPrima);
    EXPECT_EQ(Verifica(doc, 2, versione), "");
    EXPECT_EQ(Verifica(doc, 1, 1), "");
    EXPECT_EQ(VerificaSpecchio(doc, 2, versione), "");
    QFile::remove(vecchio);
  }
  AzzeraStatoDocumentiAzienda();
  EXPECT_EQ(NumeroFileTenuti(), 0u);
}

}  // namespace file_tenuti_prova
}  // namespace qo
