// Two stations on one article: one has it open in the record editor while the other saves an
// order for it. The test binary starts a copy of itself running the disabled test
// OrdineAltraPostazione.DISABLED_Esegui as the second station, in the middle of the first
// station's editing. Every wait is bounded.

#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "registry/record_editor_fixture.h"
#include "support/child_processes.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

// --- The second station: saves a customer order of 5 pieces of the article VITE6, which
// adds them to the article's committed quantity (field 47). A process of its own, started on
// this test alone, whose state is made as every test finds it.
class OrdineAltraPostazione : public test::EditorTest {
 protected:
  void SetUp() override {
    test::AzzeraStatoProgramma();
    EditorTest::SetUp();
  }
};

TEST_F(OrdineAltraPostazione, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_IMPEGNATO_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ModoRete = true;
  NumPostazione = 3;
  NumPostazioni = 9;
  NomeUtentePostazione = QStringLiteral("Bruno");
  NumTentativiRete = 20;
  ScalaAttesaTentativi = 0.005;
  Ricarica(ArchivioArticoli);
  Documento ordine;
  ordine.Tipo = TipoDocOrdineCliente;
  auto* riga = new ARTC;
  riga->REC.CodArt = QStringLiteral("VITE6");
  riga->REC.QTA1 = 5;
  AccodaRiga(ordine.Righe, riga);
  EXPECT_EQ(IncrementaImpegnato(ordine), 1);
}

// --- The first station.
class ImpegnatoDuePostazioni : public test::EditorTest {
 protected:
  void TearDown() override {
    figli_.TerminaTutti();
    EditorTest::TearDown();
  }

  // The value of a standard field of the article's record as the record file holds it.
  static QString SulDisco(const ELEM* e, int numero) {
    RecArchivio* a = ArchivioArticoli;
    QString testo;
    if (!ApriArchivio(a, false, true)) return QStringLiteral("(archivio non aperto)");
    LeggiAnagrafica(a, e->NUM_REC, testo);
    ChiudiArchivio(a);
    return LeggiCampoNumPulito(a, REC_254{testo}, numero);
  }
  static double Numero(const QString& testo) {
    return testo.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  }

  test::ProcessiFigli figli_;
};

// The first station changes the description while the second saves an order: the committed
// quantity the order wrote (10 + 5) stays, and the new description is stored beside it.
TEST_F(ImpegnatoDuePostazioni, AnOrderSavedWhileTheArticleIsOpenKeepsItsCommittedQuantity) {
  ASSERT_GT(NumCampoAttivo(ArchivioArticoli, 47), 0) << "quantità impegnata non in uso";
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {47, "10"}});
  Ricarica(ArchivioArticoli);
  ModoReteStazione(false);
  NomeUtentePostazione = QStringLiteral("Anna");
  NumTentativiRete = 20;
  ELEM* vite = Elemento(ArchivioArticoli, QStringLiteral("VITE6"));
  ASSERT_NE(vite, nullptr);

  double impegnatoDurante = 0.0;
  AllaFinestra([&](TFormInser& f) {
    EXPECT_EQ(Valore(f, 47), QStringLiteral("10"));
    figli_.Avvia(QStringLiteral("OrdineAltraPostazione.DISABLED_Esegui"),
                 {{QStringLiteral("QO_IMPEGNATO_ARCHIVI"), DirArchivi}});
    figli_.AttendiTutti(60000);
    impegnatoDurante = Numero(SulDisco(vite, 47));
    Digita(f, 3, QStringLiteral("Vite M6 zincata"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  EXPECT_TRUE(GestioneElemento(ArchivioArticoli, vite, 0, 1, false));
  EXPECT_DOUBLE_EQ(impegnatoDurante, 15.0);

  EXPECT_EQ(SulDisco(vite, 3), QStringLiteral("Vite M6 zincata"));
  EXPECT_DOUBLE_EQ(Numero(SulDisco(vite, 47)), 15.0);
  // The list in memory shows what the file holds.
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, vite, 3),
            QStringLiteral("Vite M6 zincata"));
  EXPECT_DOUBLE_EQ(Numero(LeggiCampoElementoNumPulito(ArchivioArticoli, vite, 47)), 15.0);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

}  // namespace
}  // namespace qo
