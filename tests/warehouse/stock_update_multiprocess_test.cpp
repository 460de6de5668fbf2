// Several workstations move the stock of the same articles at once: each runs the stock
// update of its own documents on one data folder. Nothing is lost: every article's current
// quantity is the start less everything sold, and the journal and the current-quantity file
// hold one row per movement, each with its own number. The test binary starts copies of
// itself running StazioneGiacenze.DISABLED_Esegui as the other stations.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "support/child_processes.h"
#include "warehouse/stock/stock_update.h"

#include "documents/store/document.h"
#include "warehouse/warehouse_journal.h"

#include <QSet>

#include <gtest/gtest.h>

namespace qo {
namespace {

constexpr int Documenti = 20;

DatiAggiornamentoGiacenze Vendita(const QString& stazione, int documento) {
  DatiAggiornamentoGiacenze d;
  d.NomeParte = stazione;
  d.TipoDoc = TipoDocFattura;
  d.RifDoc = QString::number(documento);
  d.Totali = true;
  d.Pnota = true;
  d.Quantita = true;
  d.Anno = 2024;
  d.Mese = 3;
  d.Giorno = 15;
  d.TipoMov = 3;
  return d;
}

// A process of its own, started on this test alone, whose state is made as every test finds it.
class StazioneGiacenze : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    test::AzzeraStatoProgramma();
    RegistriStandardTest::SetUp();
  }
};

TEST_F(StazioneGiacenze, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_GIAC_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ModoRete = true;
  NumPostazione = qEnvironmentVariable("QO_GIAC_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NumTentativiRete = 200;
  ScalaAttesaTentativi = 0.005;
  Ricarica(ArchivioArticoli);
  const QString stazione = QStringLiteral("Stazione") + QString::number(NumPostazione);
  for (int i = 1; i <= Documenti; ++i) {
    RigheDocumento righe;
    for (const char* codice : {"VITE6", "DADO6"}) {
      auto* r = new ARTC;
      r->REC.CodArt = QString::fromLatin1(codice);
      r->REC.QTA1 = 1;
      r->REC.PRZ = 1.22;
      r->REC.IVA3 = 22;
      AccodaRiga(righe, r);
    }
    ASSERT_TRUE(AggiornaGiacenzeDocumento(righe.Testa, Vendita(stazione, i)));
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

class GiacenzeMultiProcesso : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
    ModoRete = false;
  }
  void TearDown() override {
    figli_.TerminaTutti();
    RegistriStandardTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

TEST_F(GiacenzeMultiProcesso, StationsMovingTheSameArticlesLoseNothing) {
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite"}, {22, "1000"}});
  Aggiungi(ArchivioArticoli, {{1, "DADO6"}, {3, "Dado"}, {22, "500"}});
  const QList<int> stazioni = {3, 4, 5};
  for (int postazione : stazioni)
    figli_.Avvia(QStringLiteral("StazioneGiacenze.DISABLED_Esegui"),
                 {{QStringLiteral("QO_GIAC_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_GIAC_POSTAZIONE"), QString::number(postazione)}});
  figli_.AttendiTutti(180000);
  Ricarica(ArchivioArticoli);
  const int venduti = static_cast<int>(stazioni.size()) * Documenti;
  for (const auto& [codice, inizio] : {std::pair{"VITE6", 1000}, std::pair{"DADO6", 500}}) {
    SCOPED_TRACE(codice);
    ELEM* e = nullptr;
    for (ELEM* x = ArchivioArticoli->PE; x != nullptr; x = x->Psucc)
      if (LeggiCampoElementoNumPulito(ArchivioArticoli, x, 1) == QString::fromLatin1(codice)) e = x;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, e, 22).toInt(), inizio - venduti);
    EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, e, 34).toInt(), venduti);
  }
  for (bool quantita : {false, true}) {
    SCOPED_TRACE(quantita ? "quantità" : "giornale");
    ASSERT_TRUE(ApriPnotaMag(2024, true, quantita));
    ASSERT_EQ(NumeroRecordPnotaMag(), 1 + 2 * venduti);
    QSet<QString> visti;
    REC_PNOT2v r;
    for (int i = 1; LeggiRecPnotaMag(r, i); ++i) {
      EXPECT_EQ(r.NumPN, i);
      visti.insert(r.ForCli + QLatin1Char('/') + r.nBolFat + QLatin1Char('/') + r.CodArt3);
    }
    ChiudiPnot(2024);
    EXPECT_EQ(visti.size(), 2 * venduti);
  }
}

}  // namespace
}  // namespace qo
