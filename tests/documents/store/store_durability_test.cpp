// The save of a new document reaches the disk in order, on each side (main files, then the
// mirror): the data it writes (strings, header, rows) synced before the key that points to
// them is written, the key synced after it; each file once. A stored document saved again
// reaches the disk under its mark: the mark (and its folder) before any main file changes, the
// main files before the mark turns to the mirror, the turned mark before the mirror changes,
// the mirror before the mark goes. The calls are read as the checked I/O layer makes them,
// through its observer.

#include "documents/store/document_io.h"
#include "documents/store_test_support.h"
#include "platform/io_events.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>
#include <vector>

namespace qo {
namespace {

using platform::OperazioneIO;

struct Chiamata {
  OperazioneIO operazione;
  QString file;  // "KEY", "TST", "DTT", "STR", with "_" for the mirror ("KE_"); "" others
};

class SalvataggioDurevoleTest : public test::ArchivioDocTest {
 protected:
  // The calls of one save, each with the store file it touches.
  std::vector<Chiamata> Registra(const std::function<void()>& salva) {
    std::map<QString, QString> nomi;
    for (const char* est : {"KEY", "TST", "DTT", "STR"})
      for (bool specchio : {false, true})
        nomi[NomeFileDoc(test::DocArchivio(), QString::fromLatin1(est), specchio)] =
            NomeFileDoc(test::DocArchivio(), QString::fromLatin1(est), specchio)
                .section(u'.', -1)
                .toUpper();
    std::vector<Chiamata> chiamate;
    platform::ImpostaOsservatoreIO([&](OperazioneIO op, const QString& percorso) {
      const auto it = nomi.find(percorso);
      chiamate.push_back({op, it == nomi.end() ? QString() : it->second});
      return 0;
    });
    salva();
    platform::ImpostaOsservatoreIO({});
    return chiamate;
  }
  static std::vector<int> Indici(const std::vector<Chiamata>& c, OperazioneIO op,
                                 const QString& file) {
    std::vector<int> r;
    for (int i = 0; i < int(c.size()); ++i)
      if (c[i].operazione == op && c[i].file == file) r.push_back(i);
    return r;
  }
};

// A new document of 1,000 rows, every tenth with a description that overflows into the
// strings file, and a header text beyond its record.
test::DocumentoProva DocumentoLungoDurata(int n) {
  test::DocumentoProva d = test::CreaDocumentoProva(n, n);
  d.testata.REC.sFattutaPa = QStringLiteral("<FE>") + QString(5000, QLatin1Char('x'));
  const Rec_DettFatt2v modello = d.righe.front();
  d.righe.clear();
  for (int i = 1; i <= 1000; ++i) {
    Rec_DettFatt2v r = modello;
    r.DSCR = QStringLiteral("Articolo numero %1").arg(i);
    if (i % 10 == 0) r.DSCR += QString(150, QLatin1Char('x'));
    r.QTA1 = i;
    d.righe.push_back(r);
  }
  return d;
}

TEST_F(SalvataggioDurevoleTest, UnNuovoDocumentoMetteSulDiscoIDatiPrimaDellaChiave) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));  // a store that already holds a document, and its mirror
  const test::DocumentoProva d = DocumentoLungoDurata(2);
  test::ImpostaDocumento(doc, d, 2, true);
  const std::vector<Chiamata> c =
      Registra([&doc] { ASSERT_TRUE(SalvaDocumentoCompleto(doc, false)); });

  int sincronizzazioni = 0;
  for (const Chiamata& x : c) sincronizzazioni += x.operazione == OperazioneIO::Sincronizzazione;
  EXPECT_EQ(sincronizzazioni, 8);  // strings, headers, rows and keys, on each side
  int fineLatoPrincipale = -1;
  for (bool specchio : {false, true}) {
    SCOPED_TRACE(specchio ? "copia di sicurezza" : "file principali");
    auto nome = [specchio](const char* est) {
      QString n = QString::fromLatin1(est);
      if (specchio) n[2] = u'_';
      return n;
    };
    const std::vector<int> scritteChiave = Indici(c, OperazioneIO::Scrittura, nome("KEY"));
    const std::vector<int> syncChiave = Indici(c, OperazioneIO::Sincronizzazione, nome("KEY"));
    ASSERT_FALSE(scritteChiave.empty());
    ASSERT_EQ(syncChiave.size(), 1u);
    // The key: synced once, after its last write.
    EXPECT_GT(syncChiave[0], scritteChiave.back());
    for (const char* est : {"STR", "TST", "DTT"}) {
      SCOPED_TRACE(est);
      const std::vector<int> scritte = Indici(c, OperazioneIO::Scrittura, nome(est));
      const std::vector<int> sync = Indici(c, OperazioneIO::Sincronizzazione, nome(est));
      ASSERT_FALSE(scritte.empty());
      ASSERT_EQ(sync.size(), 1u);
      // Each data file synced once, after its last write and before the key is written.
      EXPECT_GT(sync[0], scritte.back());
      EXPECT_LT(sync[0], scritteChiave.front());
      // The mirror begins once the main files are whole on the disk.
      if (specchio) EXPECT_GT(scritte.front(), fineLatoPrincipale);
    }
    if (!specchio) fineLatoPrincipale = syncChiave[0];
  }

  // What was synced is the document.
  doc.Numero = 2;
  ASSERT_TRUE(LeggiDocumento(doc));
  EXPECT_EQ(test::DifferenzeDocumento(doc, d, 2), "");
}

// A stored document saved again keeps its previous save whole in the mirror: the mark that
// names the save reaches the disk before any main file changes, so a save cut short is taken
// back from the mirror.
TEST_F(SalvataggioDurevoleTest, UnDocumentoSalvatoDiNuovoScriveLaMarcaPrimaDeiFile) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));
  const QString marca =
      QFileInfo(NomeFileDoc(test::DocArchivio(), QStringLiteral("INC"), false)).absoluteFilePath();
  std::vector<QString> scritti;
  platform::ImpostaOsservatoreIO([&](OperazioneIO op, const QString& percorso) {
    const QString file = QFileInfo(percorso).absoluteFilePath();
    if (op == OperazioneIO::Scrittura && file.startsWith(QFileInfo(DirArchivi).absoluteFilePath()))
      scritti.push_back(file);
    return 0;
  });
  ASSERT_TRUE(Salva(doc, 1, 2));
  platform::ImpostaOsservatoreIO({});
  ASSERT_FALSE(scritti.empty());
  EXPECT_EQ(scritti.front().toStdString(), marca.toStdString());
}

// The order of a changed save, as a power cut sees it: whatever was not synced may be lost.
// Each main file that the save changes is synced once after its last write; all of them lie
// between the mark naming the main files being on the disk (bytes and folder) and the mark
// turning to the mirror; the mirror's files lie between the turned mark being synced and the
// mark's removal.
TEST_F(SalvataggioDurevoleTest, UnDocumentoCambiatoVaSulDiscoSottoLaMarcaInOrdine) {
  // From 5 rows and a header text to 1 row (rows rewritten in place), and from 1 row to 2 with
  // a header text (a row and chains appended).
  for (const auto& [prima, dopo] : {std::pair{1, 2}, std::pair{2, 3}}) {
    SCOPED_TRACE("versione " + std::to_string(prima) + " -> " + std::to_string(dopo));
    for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
      QFile::remove(f.absoluteFilePath());
    Documento doc = test::DocArchivio();
    CreaArchivioVuoto(doc);
    for (int v = 1; v <= prima; ++v) ASSERT_TRUE(Salva(doc, 1, v));
    ASSERT_TRUE(Salva(doc, 2, 1));
    doc.Numero = 1;
    ASSERT_TRUE(LeggiDocumento(doc));
    test::ImpostaDocumento(doc, test::CreaDocumentoProva(1, dopo), 1, false);

    const QString marca = NomeFileDoc(test::DocArchivio(), QStringLiteral("INC"), false);
    const QString cartella = QFileInfo(DirArchivi).absoluteFilePath();
    std::map<QString, QString> nomi{{marca, QStringLiteral("INC")}};
    for (const char* est : {"KEY", "TST", "DTT", "STR"})
      for (bool specchio : {false, true})
        nomi[NomeFileDoc(test::DocArchivio(), QString::fromLatin1(est), specchio)] =
            NomeFileDoc(test::DocArchivio(), QString::fromLatin1(est), specchio)
                .section(u'.', -1)
                .toUpper();
    std::vector<Chiamata> c;
    platform::ImpostaOsservatoreIO([&](OperazioneIO op, const QString& percorso) {
      const auto it = nomi.find(percorso);
      QString nome = it == nomi.end() ? QString() : it->second;
      if (QFileInfo(percorso).absoluteFilePath() == cartella) nome = QStringLiteral("DIR");
      c.push_back({op, nome});
      return 0;
    });
    ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
    platform::ImpostaOsservatoreIO({});

    const std::vector<int> scritteMarca = Indici(c, OperazioneIO::Scrittura, "INC");
    const std::vector<int> syncMarca = Indici(c, OperazioneIO::Sincronizzazione, "INC");
    const std::vector<int> syncCartella = Indici(c, OperazioneIO::Sincronizzazione, "DIR");
    const std::vector<int> rimozione = Indici(c, OperazioneIO::Rimozione, "INC");
    ASSERT_EQ(scritteMarca.size(), 2u);
    ASSERT_EQ(syncMarca.size(), 2u);
    ASSERT_EQ(syncCartella.size(), 1u);  // the mark's name, made by this save
    ASSERT_EQ(rimozione.size(), 1u);
    EXPECT_EQ(scritteMarca[0], 0);
    EXPECT_GT(syncMarca[0], scritteMarca[0]);
    EXPECT_GT(syncCartella[0], scritteMarca[0]);
    const int inizioPrincipali = std::max(syncMarca[0], syncCartella[0]);
    EXPECT_GT(syncMarca[1], scritteMarca[1]);
    int sincronizzazioni = 0;
    for (const Chiamata& x : c) sincronizzazioni += x.operazione == OperazioneIO::Sincronizzazione;
    int fileCambiati = 0;
    for (bool specchio : {false, true}) {
      SCOPED_TRACE(specchio ? "copia di sicurezza" : "file principali");
      // The window in which this side may change, and must be whole on the disk at its end.
      const int da = specchio ? syncMarca[1] : inizioPrincipali;
      const int a = specchio ? rimozione[0] : scritteMarca[1];
      for (const char* est : {"KEY", "TST", "DTT", "STR"}) {
        SCOPED_TRACE(est);
        QString nome = QString::fromLatin1(est);
        if (specchio) nome[2] = u'_';
        const std::vector<int> scritte = Indici(c, OperazioneIO::Scrittura, nome);
        const std::vector<int> sync = Indici(c, OperazioneIO::Sincronizzazione, nome);
        if (scritte.empty()) {
          EXPECT_TRUE(sync.empty());  // a file left as it was costs no sync
          continue;
        }
        ++fileCambiati;
        ASSERT_EQ(sync.size(), 1u);
        EXPECT_GT(scritte.front(), da);
        EXPECT_GT(sync[0], scritte.back());
        EXPECT_LT(sync[0], a);
      }
    }
    // Nothing else is synced: one per changed file, the mark twice and its folder once.
    EXPECT_EQ(sincronizzazioni, fileCambiati + 3);
    EXPECT_FALSE(QFileInfo::exists(marca));
    EXPECT_EQ(Verifica(doc, 1, dopo), "");
    EXPECT_EQ(VerificaSpecchio(doc, 1, dopo), "");
  }
}

// A changed document's save stopped before each of its operations on the disk (every one from
// there on fails, as when the program is killed there): after the next read each side holds
// the old document or the new one whole, the same on both, and the document beside it is
// untouched.
TEST_F(SalvataggioDurevoleTest, UnDocumentoCambiatoFermatoAOgniPassoEVecchioONuovoSuiDueLati) {
  for (const auto& [prima, dopo] : {std::pair{1, 2}, std::pair{2, 3}}) {
    SCOPED_TRACE("versione " + std::to_string(prima) + " -> " + std::to_string(dopo));
    Documento doc = test::DocArchivio();
    auto prepara = [&doc, prima = prima, dopo = dopo] {
      for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
        QFile::remove(f.absoluteFilePath());
      doc = test::DocArchivio();
      CreaArchivioVuoto(doc);
      for (int v = 1; v <= prima; ++v) ASSERT_TRUE(Salva(doc, 1, v));
      ASSERT_TRUE(Salva(doc, 2, 1));
      doc.Numero = 1;
      ASSERT_TRUE(LeggiDocumento(doc));
      test::ImpostaDocumento(doc, test::CreaDocumentoProva(1, dopo), 1, false);
    };
    prepara();
    int operazioni = 0;
    platform::ImpostaOsservatoreIO([&](OperazioneIO, const QString&) {
      ++operazioni;
      return 0;
    });
    ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
    platform::ImpostaOsservatoreIO({});
    ASSERT_GE(operazioni, 12);

    int nuovi = 0;
    for (int fermata = 0; fermata <= operazioni; ++fermata) {
      SCOPED_TRACE("fermata all'operazione " + std::to_string(fermata));
      prepara();
      int n = 0;
      platform::ImpostaOsservatoreIO(
          [&](OperazioneIO, const QString&) { return n++ >= fermata ? ENOSPC : 0; });
      SalvaDocumentoCompleto(doc, false);
      platform::ImpostaOsservatoreIO({});
      doc.Righe.Libera();

      // The next read completes or takes back what was cut short.
      const bool nuovo = Verifica(doc, 1, dopo) == "";
      if (!nuovo) EXPECT_EQ(Verifica(doc, 1, prima), "");
      nuovi += nuovo;
      EXPECT_FALSE(
          QFileInfo::exists(NomeFileDoc(test::DocArchivio(), QStringLiteral("INC"), false)));
      EXPECT_EQ(VerificaSpecchio(doc, 1, nuovo ? dopo : prima), "");
      EXPECT_EQ(Verifica(doc, 2, 1), "");
      EXPECT_EQ(VerificaSpecchio(doc, 2, 1), "");
    }
    // Stopped once the main files are whole and the mark names the mirror, the new document
    // stays; before, the old one comes back. Never stopped, the save is whole.
    EXPECT_GT(nuovi, 0);
    EXPECT_LT(nuovi, operazioni + 1);
  }
}

// A new document's save stopped before each of its writes and syncs (every operation on the
// disk from there on fails, as when the program is killed there): the next read completes it
// on both sides, and each side then holds the new document whole or not at all, the same on
// both, with the stored document beside it untouched. The mark is written once, before any
// store file.
TEST_F(SalvataggioDurevoleTest, UnNuovoDocumentoFermatoAOgniPassoEInteroOAssenteSuiDueLati) {
  const test::DocumentoProva d = test::CreaDocumentoProva(2, 3);
  Documento doc = test::DocArchivio();
  auto prepara = [&doc] {
    for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
      QFile::remove(f.absoluteFilePath());
    doc = test::DocArchivio();
    CreaArchivioVuoto(doc);
  };
  // The operations of a whole save, and the mark's place among them.
  prepara();
  ASSERT_TRUE(Salva(doc, 1, 1));
  test::ImpostaDocumento(doc, d, 2, true);
  int operazioni = 0;
  std::vector<QString> scritti;
  platform::ImpostaOsservatoreIO([&](OperazioneIO op, const QString& percorso) {
    ++operazioni;
    if (op == OperazioneIO::Scrittura) scritti.push_back(percorso.section(u'.', -1).toUpper());
    return 0;
  });
  ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
  platform::ImpostaOsservatoreIO({});
  ASSERT_GE(operazioni, 10);
  ASSERT_FALSE(scritti.empty());
  EXPECT_EQ(scritti.front(), "INC");
  EXPECT_EQ(std::count(scritti.begin(), scritti.end(), QStringLiteral("INC")), 1);

  int interi = 0;
  for (int fermata = 0; fermata < operazioni; ++fermata) {
    SCOPED_TRACE("fermata all'operazione " + std::to_string(fermata));
    prepara();
    ASSERT_TRUE(Salva(doc, 1, 1));
    test::ImpostaDocumento(doc, d, 2, true);
    int n = 0;
    platform::ImpostaOsservatoreIO(
        [&](OperazioneIO, const QString&) { return n++ >= fermata ? ENOSPC : 0; });
    SalvaDocumentoCompleto(doc, false);
    platform::ImpostaOsservatoreIO({});
    doc.Righe.Libera();

    // The next read completes what was cut short.
    doc.Numero = 2;
    LeggiDocumento(doc);
    const bool presente = !ChiaveLibera(doc.Chiave) && doc.Chiave.NumDocu == 2;
    if (presente) EXPECT_EQ(test::DifferenzeDocumento(doc, d, 2), "");
    interi += presente;
    EXPECT_FALSE(QFileInfo::exists(NomeFileDoc(test::DocArchivio(), QStringLiteral("INC"), false)));
    EXPECT_EQ(Verifica(doc, 1, 1), "");
    // The mirror alone says the same.
    EXPECT_EQ(VerificaSpecchio(doc, 1, 1), "");
    doc.Numero = 2;
    LeggiKeyDoc(doc, false, true);
    const bool nelloSpecchio = !ChiaveLibera(doc.Chiave) && doc.Chiave.NumDocu == 2;
    EXPECT_EQ(nelloSpecchio, presente);
    if (nelloSpecchio) EXPECT_EQ(VerificaSpecchio(doc, 2, 3), "");
  }
  // Stopped after its main key, the document is completed onto the mirror; before, it is not
  // there.
  EXPECT_GT(interi, 0);
  EXPECT_LT(interi, operazioni);
}

}  // namespace
}  // namespace qo
