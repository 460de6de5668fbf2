// Several programs on one store, and programs killed in the middle of a save. The test
// binary starts copies of itself running the disabled test ProgrammaArchivioDoc.DISABLED_Esegui
// with the role named in its environment. Every loop and wait is bounded and the random
// kill points come from a fixed seed.

#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "store_test_support.h"
#include "support/child_processes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace qo {
namespace {

constexpr int DocumentiCiclo = 6;

QString Giornale(const QString& nome) {
  return DirArchivi + QStringLiteral("/giornale_") + nome + QStringLiteral(".txt");
}

void Annota(const QString& nome, const QByteArray& riga) {
  QFile f(Giornale(nome));
  if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(riga + '\n');
}

std::vector<std::pair<int, int>> LeggiGiornale(const QString& nome) {
  std::vector<std::pair<int, int>> righe;
  QFile f(Giornale(nome));
  if (!f.open(QIODevice::ReadOnly)) return righe;
  for (const QByteArray& riga : f.readAll().split('\n')) {
    const QList<QByteArray> parti = riga.trimmed().split(' ');
    if (parti.size() == 2) righe.emplace_back(parti[0].toInt(), parti[1].toInt());
  }
  return righe;
}

// Versions of the documents of the saving loop, as its journal says.
std::map<int, int> UltimeVersioni() {
  std::map<int, int> v;
  for (const auto& [n, versione] : LeggiGiornale(QStringLiteral("ciclo"))) v[n] = versione;
  return v;
}

// --- The child program.
class ProgrammaArchivioDoc : public test::ArchivioDocTest {};

TEST_F(ProgrammaArchivioDoc, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_DOC_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  const QString ruolo = qEnvironmentVariable("QO_DOC_RUOLO");
  {
    // Yes to every question of a busy number or store, however many the race brings.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  InizializzaNumero = false;
  if (ruolo == QLatin1String("nuovi")) {
    // A station that saves new invoices, numbered as the number chooser does.
    ModoRete = true;
    NumPostazione = qEnvironmentVariableIntValue("QO_DOC_POSTAZIONE");
    NumPostazioni = 9;
    NomeUtentePostazione = QStringLiteral("U") + QString::number(NumPostazione);
    NumTentativiRete = 20;
    ScalaAttesaTentativi = 0.005;
    const int documenti = qEnvironmentVariableIntValue("QO_DOC_GIRI");
    Documento doc = test::DocArchivio();
    for (int s = 1; s <= documenti; ++s) {
      const int id = NumPostazione * 1000 + s;
      ASSERT_TRUE(ProssimoNumeroDoc(doc));
      const int n = doc.Numero;
      test::ImpostaDocumento(doc, test::CreaDocumentoProva(id, 1), n);
      ASSERT_TRUE(SalvaDocumentoCompleto(doc, true));
      AggiornaUltimoNumero(doc);
      Annota(QStringLiteral("nuovi_") + QString::number(NumPostazione),
             QByteArray::number(id) + ' ' + QByteArray::number(doc.Numero));
    }
  } else if (ruolo == QLatin1String("ciclo")) {
    // Saves the same few documents over and over, each time in its next version, until
    // it is killed.
    std::map<int, int> versioni = UltimeVersioni();
    Documento doc = test::DocArchivio();
    for (int i = 0; i < 20000; ++i) {
      const int n = 1 + i % DocumentiCiclo;
      const int v = versioni[n] + 1;
      ASSERT_TRUE(Salva(doc, n, v));
      versioni[n] = v;
      Annota(QStringLiteral("ciclo"), QByteArray::number(n) + ' ' + QByteArray::number(v));
    }
  } else if (ruolo == QLatin1String("ultimo")) {
    // A station that records ever higher numbers as the last one used: station s of four
    // records s, s + 4, s + 8, ...
    ModoRete = true;
    NumPostazione = qEnvironmentVariableIntValue("QO_DOC_POSTAZIONE");
    NumPostazioni = 9;
    NomeUtentePostazione = QStringLiteral("U") + QString::number(NumPostazione);
    NumTentativiRete = 400;
    ScalaAttesaTentativi = 0.002;
    const int giri = qEnvironmentVariableIntValue("QO_DOC_GIRI");
    Documento doc = test::DocArchivio();
    for (int i = 0; i < giri; ++i) {
      doc.Numero = i * 4 + NumPostazione;
      ASSERT_TRUE(AggiornaUltimoNumero(doc)) << doc.Numero;
    }
  } else {
    FAIL() << "ruolo sconosciuto: " << ruolo.toStdString();
  }
}

class ProcessiArchivioDocTest : public test::ArchivioDocTest {
 protected:
  void TearDown() override {
    figli_.TerminaTutti();
    ArchivioDocTest::TearDown();
  }

  QProcess& Avvia(const QString& ruolo, int postazione = 0, int giri = 0) {
    return figli_.Avvia(QStringLiteral("ProgrammaArchivioDoc.DISABLED_Esegui"),
                        {{QStringLiteral("QO_DOC_ARCHIVI"), DirArchivi},
                         {QStringLiteral("QO_DOC_RUOLO"), ruolo},
                         {QStringLiteral("QO_DOC_POSTAZIONE"), QString::number(postazione)},
                         {QStringLiteral("QO_DOC_GIRI"), QString::number(giri)}});
  }

  test::ProcessiFigli figli_;
};

// Four stations save new invoices into one store at once: each document is stored whole
// under its own number, none is overwritten, and no number is given twice.
TEST_F(ProcessiArchivioDocTest, StationsSavingNewInvoicesTogetherLoseNothing) {
  constexpr int Documenti = 12;
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int s = 3; s <= 6; ++s) Avvia(QStringLiteral("nuovi"), s, Documenti);
  figli_.AttendiTutti(90000);
  std::set<int> numeri;
  int totale = 0;
  for (int s = 3; s <= 6; ++s) {
    for (const auto& [id, n] : LeggiGiornale(QStringLiteral("nuovi_") + QString::number(s))) {
      ++totale;
      EXPECT_TRUE(numeri.insert(n).second) << "numero doppio " << n;
      test::DocumentoProva atteso = test::CreaDocumentoProva(id, 1);
      atteso.testata.REC.NumDoc = n;
      doc.Numero = n;
      ASSERT_TRUE(LeggiDocumento(doc));
      EXPECT_EQ(test::DifferenzeDocumento(doc, atteso, n), "") << "documento " << n << " di " << id;
    }
  }
  EXPECT_EQ(totale, 4 * Documenti);
  ASSERT_TRUE(ProssimoNumeroDoc(doc));
  EXPECT_EQ(doc.Numero, *numeri.rbegin() + 1);
}

// Four stations record their last numbers at once: the last-number file, watched while they
// run, never goes back, and ends on the highest number recorded.
TEST_F(ProcessiArchivioDocTest, LastNumberFileNeverMovesBackUnderSeveralStations) {
  constexpr int Giri = 400;
  ModoRete = true;
  NumPostazione = 7;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  const Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int s = 1; s <= 4; ++s) Avvia(QStringLiteral("ultimo"), s, Giri);
  const QString nid = NomeFileDoc(doc, QStringLiteral("NID"), false);
  int massimo = 0;
  std::vector<std::pair<int, int>> indietro;
  const auto inCorso = [this] {
    for (const auto& f : figli_.Figli())
      if (f->state() != QProcess::NotRunning) return true;
    return false;
  };
  QDeadlineTimer limite(90000);
  while (inCorso() && !limite.hasExpired()) {
    // The file is replaced whole by each save: a read sees one number or another, never half.
    QFile f(nid);
    if (f.open(QIODevice::ReadOnly)) {
      bool ok = false;
      const int n = f.readAll().trimmed().toInt(&ok);
      if (ok) {
        if (n < massimo) indietro.emplace_back(massimo, n);
        massimo = std::max(massimo, n);
      }
    }
    QCoreApplication::processEvents();
  }
  for (const auto& f : figli_.Figli()) {
    if (f->state() != QProcess::NotRunning) ASSERT_TRUE(f->waitForFinished(30000));
    EXPECT_EQ(f->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(f->exitCode(), 0) << f->readAll().toStdString();
  }
  EXPECT_TRUE(indietro.empty()) << "da " << indietro.front().first << " a "
                                << indietro.front().second;
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(nid, righe));
  ASSERT_FALSE(righe.isEmpty());
  EXPECT_EQ(righe.first().trimmed().toInt(), 4 * Giri);
}

// A program killed at random points of its saves: afterwards every document reads whole,
// as it was saved last or, for the one being saved, as that save would have left it; the
// mirror agrees with it.
TEST_F(ProcessiArchivioDocTest, KilledSaveNeverLeavesAMixedDocument) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  std::mt19937 caso(20261212);
  std::uniform_int_distribution<int> attesa(0, 60);
  int salvataggi = 0;
  for (int giro = 0; giro < 10; ++giro) {
    SCOPED_TRACE(giro);
    const size_t prima = LeggiGiornale(QStringLiteral("ciclo")).size();
    QProcess& figlio = Avvia(QStringLiteral("ciclo"));
    // The kill falls while the program is saving: after its first save of this round.
    QDeadlineTimer limite(30000);
    while (LeggiGiornale(QStringLiteral("ciclo")).size() == prima && !limite.hasExpired() &&
           figlio.state() != QProcess::NotRunning)
      QThread::msleep(2);
    QThread::msleep(static_cast<unsigned long>(attesa(caso)));
    figlio.kill();
    ASSERT_TRUE(figlio.waitForFinished(10000));
    const std::map<int, int> versioni = UltimeVersioni();
    int avanti = 0;
    for (int n = 1; n <= DocumentiCiclo; ++n) {
      const auto it = versioni.find(n);
      const int ultima = it == versioni.end() ? 0 : it->second;
      doc.Numero = n;
      ASSERT_TRUE(LeggiDocumento(doc));
      int letta = -1;
      if (ChiaveLibera(doc.Chiave) && doc.Righe.Testa == nullptr) {
        letta = 0;
      } else {
        for (int v : {ultima, ultima + 1})
          if (v > 0 && test::DifferenzeDocumento(doc, test::CreaDocumentoProva(n, v), n).empty())
            letta = v;
      }
      ASSERT_TRUE(letta == ultima || letta == ultima + 1)
          << "documento " << n << " ultima " << ultima << ": "
          << test::DifferenzeDocumento(doc, test::CreaDocumentoProva(n, ultima), n);
      if (letta == ultima + 1) {
        // The save ended but the kill came before the child wrote it down: the journal
        // takes the version read, so that the next round starts from the stored state.
        ++avanti;
        Annota(QStringLiteral("ciclo"), QByteArray::number(n) + ' ' + QByteArray::number(letta));
      }
      if (letta > 0)
        EXPECT_EQ(VerificaSpecchio(doc, n, letta), "") << "specchio del documento " << n;
    }
    EXPECT_LE(avanti, 1);
    EXPECT_FALSE(QFile::exists(NomeFileSalvataggioInCorso(doc)));
    salvataggi = static_cast<int>(LeggiGiornale(QStringLiteral("ciclo")).size());
  }
  EXPECT_GE(salvataggi, 10);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

}  // namespace
}  // namespace qo
