// Stored documents of one store saved together (SalvaDocumentiInLotto, the e-invoice batch's
// save of the headers that name their files): the store holds the same bytes as after a save
// of each one on its own, the syncs are those of one save whatever the number of documents,
// and a batch stopped at any operation on the disk leaves, after the next read, every
// document of it old or new whole on both sides (all of them alike), the document beside them
// untouched and no mark behind.

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store_test_support.h"
#include "platform/file_io.h"
#include "platform/io_events.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <vector>

namespace qo {
namespace {

using platform::OperazioneIO;

constexpr int kNelLotto = 3;  // documents 1 to 3 saved together; 4 is beside them

class SalvataggioInLottoTest : public test::ArchivioDocTest {
 protected:
  // Documents 1 to 4 stored in version 1.
  static void Prepara() {
    for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
      QFile::remove(f.absoluteFilePath());
    Documento doc = test::DocArchivio();
    CreaArchivioVuoto(doc);
    for (int n = 1; n <= kNelLotto + 1; ++n) ASSERT_TRUE(Salva(doc, n, 1));
  }
  // Document 4, beside the batch, read whole (from the mirror alone with specchio) and compared
  // with its version 1.
  static std::string VerificaAccanto(bool specchio) {
    Documento doc = test::DocArchivio();
    return specchio ? VerificaSpecchio(doc, kNelLotto + 1, 1) : Verifica(doc, kNelLotto + 1, 1);
  }
  // Document n read as a value, its header changed as the e-invoice batch changes it: the file
  // name, and the e-invoice data text (long enough for every other document to overflow its
  // record into the strings file).
  static Documento Cambiato(int n) {
    std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    EXPECT_TRUE(d);
    Rec_TestFatt2v& t = d->Testata.REC;
    t.nf_Xml = QStringLiteral("IT00743110157_%1").arg(n, 5, 10, QLatin1Char('0'));
    t.sFattutaPa = test::CreaDocumentoProva(n, n % 2 == 0 ? 2 : 3).testata.REC.sFattutaPa;
    return *d;
  }
  // The stored image of document n's header, from the main files (after the read that
  // completes an interrupted save) or from the mirror alone.
  static std::string Immagine(int n, bool specchio) {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Bollettario = 0;
    d.Numero = n;
    if (specchio) {
      LeggiKeyDoc(d, false, true);
      LeggiTestataCorrente(d, false, true);
    } else if (!LeggiDocumento(d)) {
      return "lettura fallita";
    }
    return test::ImmagineTestata(d.Testata.REC);
  }
  // Every file of the archives folder with its bytes.
  static std::map<QString, QByteArray> FileArchivi() {
    std::map<QString, QByteArray> r;
    for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files)) {
      QFile file(f.absoluteFilePath());
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      r[f.fileName()] = file.readAll();
    }
    return r;
  }
  // Puts the archives folder back to the files given (the history of the saves that prepared
  // the store carries their time: the two runs must start from the same bytes).
  static void RipristinaArchivi(const std::map<QString, QByteArray>& file) {
    for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
      QFile::remove(f.absoluteFilePath());
    for (const auto& [nome, byte] : file) {
      QFile f(DirArchivi + u'/' + nome);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(byte), byte.size());
    }
  }
  static int Sincronizzazioni(const std::function<void()>& salva) {
    int n = 0;
    platform::ImpostaOsservatoreIO([&](OperazioneIO op, const QString&) {
      n += op == OperazioneIO::Sincronizzazione;
      return 0;
    });
    salva();
    platform::ImpostaOsservatoreIO({});
    return n;
  }
};

TEST_F(SalvataggioInLottoTest, GliStessiByteDiUnSalvataggioPerDocumentoConLeSincronizzazioniDiUno) {
  // Each document saved on its own: the bytes, and the syncs of the dearest of those saves.
  Prepara();
  const std::map<QString, QByteArray> preparati = FileArchivi();
  int sincronizzazioniDiUno = 0;
  for (int n = 1; n <= kNelLotto; ++n) {
    Documento d = Cambiato(n);
    sincronizzazioniDiUno =
        std::max(sincronizzazioniDiUno, Sincronizzazioni([&] { ASSERT_TRUE(SalvaDocumento(d)); }));
  }
  const std::map<QString, QByteArray> unoAUno = FileArchivi();

  RipristinaArchivi(preparati);
  std::vector<Documento> documenti;
  for (int n = 1; n <= kNelLotto; ++n) documenti.push_back(Cambiato(n));
  std::vector<Documento*> lotto;
  for (Documento& d : documenti) lotto.push_back(&d);
  std::vector<bool> salvati;
  const int sincronizzazioni = Sincronizzazioni([&] { salvati = SalvaDocumentiInLotto(lotto); });
  EXPECT_EQ(salvati, std::vector<bool>(kNelLotto, true));
  EXPECT_LE(sincronizzazioni, sincronizzazioniDiUno);
  const std::map<QString, QByteArray> insieme = FileArchivi();
  EXPECT_FALSE(insieme.count(
      QFileInfo(NomeFileDoc(test::DocArchivio(), QStringLiteral("INC"), false)).fileName()));
  std::vector<QString> diversi;
  for (const auto& [nome, byte] : unoAUno)
    if (!insieme.count(nome) || insieme.at(nome) != byte) diversi.push_back(nome);
  EXPECT_TRUE(diversi.empty()) << diversi.front().toStdString();
  EXPECT_EQ(insieme.size(), unoAUno.size());
  // What was saved is each document, on both sides.
  for (int n = 1; n <= kNelLotto; ++n) {
    SCOPED_TRACE(n);
    const std::string atteso = test::ImmagineTestata(Cambiato(n).Testata.REC);
    EXPECT_EQ(Immagine(n, false), atteso);
    EXPECT_EQ(Immagine(n, true), atteso);
  }
  EXPECT_EQ(VerificaAccanto(false), "");
}

// Stopped before each of its operations on the disk (every one from there on fails, as when
// the program is killed there), then read again as the next start reads.
TEST_F(SalvataggioInLottoTest, FermatoAOgniPassoOgniDocumentoEVecchioONuovoSuiDueLati) {
  Prepara();
  std::vector<std::string> vecchie, nuove;
  for (int n = 1; n <= kNelLotto; ++n) {
    vecchie.push_back(Immagine(n, false));
    nuove.push_back(test::ImmagineTestata(Cambiato(n).Testata.REC));
    ASSERT_NE(vecchie.back(), nuove.back());
  }
  const auto salva = [] {
    std::vector<Documento> documenti;
    for (int n = 1; n <= kNelLotto; ++n) documenti.push_back(Cambiato(n));
    std::vector<Documento*> lotto;
    for (Documento& d : documenti) lotto.push_back(&d);
    return SalvaDocumentiInLotto(lotto);
  };
  int operazioni = 0;
  platform::ImpostaOsservatoreIO([&](OperazioneIO, const QString&) {
    ++operazioni;
    return 0;
  });
  ASSERT_EQ(salva(), std::vector<bool>(kNelLotto, true));
  platform::ImpostaOsservatoreIO({});
  ASSERT_GE(operazioni, 12);

  int lottiNuovi = 0;
  for (int fermata = 0; fermata <= operazioni; ++fermata) {
    SCOPED_TRACE("fermata all'operazione " + std::to_string(fermata));
    Prepara();
    std::vector<Documento> documenti;
    for (int n = 1; n <= kNelLotto; ++n) documenti.push_back(Cambiato(n));
    int k = 0;
    platform::ImpostaOsservatoreIO(
        [&](OperazioneIO, const QString&) { return k++ >= fermata ? ENOSPC : 0; });
    std::vector<Documento*> lotto;
    for (Documento& d : documenti) lotto.push_back(&d);
    const std::vector<bool> salvati = SalvaDocumentiInLotto(lotto);
    platform::ImpostaOsservatoreIO({});

    int nuovi = 0;
    for (int n = 1; n <= kNelLotto; ++n) {
      SCOPED_TRACE(n);
      const std::string principale = Immagine(n, false);
      const bool nuovo = principale == nuove[std::size_t(n - 1)];
      if (!nuovo) EXPECT_EQ(principale, vecchie[std::size_t(n - 1)]);
      EXPECT_EQ(Immagine(n, true), principale);
      // A batch reported saved is saved whole.
      if (salvati[std::size_t(n - 1)]) EXPECT_TRUE(nuovo);
      nuovi += nuovo;
    }
    EXPECT_TRUE(nuovi == 0 || nuovi == kNelLotto) << nuovi;
    lottiNuovi += nuovi == kNelLotto;
    EXPECT_FALSE(QFileInfo::exists(NomeFileDoc(test::DocArchivio(), QStringLiteral("INC"), false)));
    EXPECT_EQ(VerificaAccanto(false), "");
    EXPECT_EQ(VerificaAccanto(true), "");
  }
  // Stopped once the main files are whole and the mark names the mirror, the batch stays;
  // before, every document comes back as it was.
  EXPECT_GT(lottiNuovi, 0);
  EXPECT_LT(lottiNuovi, operazioni + 1);
}

// A mark of several documents left by a batch cut short while the main files were being
// written is completed for each of them: every one is taken back from the mirror.
TEST_F(SalvataggioInLottoTest, UnaMarcaDiPiuDocumentiRiportaOgnunoDallaCopiaDiSicurezza) {
  Prepara();
  std::vector<std::string> vecchie;
  for (int n = 1; n <= kNelLotto; ++n) vecchie.push_back(Immagine(n, false));
  std::map<QString, QByteArray> specchio;
  for (const char* est : {"KEY", "TST", "DTT", "STR", "DAT"}) {
    const QString nome = NomeFileDoc(test::DocArchivio(), QString::fromLatin1(est), true);
    QFile f(nome);
    if (f.open(QIODevice::ReadOnly)) specchio[nome] = f.readAll();
  }
  // Documents 1 and 3 changed in the main files only (the mirror put back), 2 not reached yet;
  // the mark names the three in the main files' phase.
  for (const int n : {1, 3}) {
    Documento d = Cambiato(n);
    ASSERT_TRUE(SalvaDocumento(d));
  }
  for (const auto& [nome, byte] : specchio) ASSERT_TRUE(platform::SalvaFileIntero(nome, byte));
  ASSERT_TRUE(
      platform::SalvaFileIntero(NomeFileDoc(test::DocArchivio(), QStringLiteral("INC"), false),
                                QByteArray("         1 1  \r\n"
                                           "         2 1  \r\n"
                                           "         3 1  \r\n")));
  for (int n = 1; n <= kNelLotto; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Immagine(n, false), vecchie[std::size_t(n - 1)]);
    EXPECT_EQ(Immagine(n, true), vecchie[std::size_t(n - 1)]);
  }
  EXPECT_FALSE(QFileInfo::exists(NomeFileDoc(test::DocArchivio(), QStringLiteral("INC"), false)));
  EXPECT_EQ(VerificaAccanto(false), "");
}

// The progression check of a batch reads each document's previous key as a save of each on its
// own would find it: the key the batch has just written for the document before, not the one
// stored before the batch (the batch reads its keys ahead, before it writes any).
TEST_F(SalvataggioInLottoTest, LaProgressioneLeggeLaChiavePrecedenteScrittaDalLotto) {
  Prepara();
  ControlloProgressione = 1;
  // Stored dates 2, 3 and 4 February; document 2 moved to 31 December: document 3 then follows
  // a document dated after it, and only its save warns.
  std::vector<Documento> documenti;
  for (int n = 1; n <= kNelLotto; ++n) documenti.push_back(Cambiato(n));
  documenti[1].Testata.REC.DGG = 31;
  documenti[1].Testata.REC.DMM = 12;
  std::vector<Documento*> lotto;
  for (Documento& d : documenti) lotto.push_back(&d);
  porta().messaggi.clear();
  EXPECT_EQ(SalvaDocumentiInLotto(lotto), std::vector<bool>(kNelLotto, true));
  std::vector<QString> avvisi;
  for (const auto& m : porta().messaggi)
    if (m.testo.contains(QStringLiteral("precedente"))) avvisi.push_back(m.testo);
  ASSERT_EQ(avvisi.size(), 1u);
  EXPECT_TRUE(avvisi[0].contains(QStringLiteral("successiva"))) << avvisi[0].toStdString();
  EXPECT_TRUE(avvisi[0].contains(QStringLiteral("Doc. N.2 del 31/12/"))) << avvisi[0].toStdString();
}

}  // namespace
}  // namespace qo
