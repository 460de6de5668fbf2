// Two stations transfer the same delivery notes into invoices at the same time: every note goes
// into exactly one invoice, and no invoice number is used twice. The test binary starts copies
// of itself running the disabled test StazioneTrasferimento.DISABLED_Esegui as the stations.

#include "documents/output/transfer_fixture.h"
#include "foundation/multiuser/workstation_locks.h"
#include "support/child_processes.h"

#include <map>

namespace qo::test {
namespace {

// A station: a process of its own, started on one test alone, whose state is made as every test
// finds it.
class StazioneTrasferimento : public TrasferimentoTest {
 protected:
  void SetUp() override {
    AzzeraStatoProgramma();
    TrasferimentoTest::SetUp();
  }
};

TEST_F(StazioneTrasferimento, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_TRASF_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  // The registries of the shared folder: the books are named after them.
  for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
    RecArchivio*& globale = ArchivioStandard(tipo);
    LiberaElementi(globale);
    delete globale;
    globale = nullptr;
    CreaContestoArchivio(globale);
    globale->TipoArc7 = tipo;
    globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    ASSERT_TRUE(ControllaArchivioEsiste(tipo));
  }
  ModoRete = true;
  NumPostazione = qEnvironmentVariableIntValue("QO_TRASF_POSTAZIONE");
  NumPostazioni = 9;
  NomeUtentePostazione = QStringLiteral("U") + QString::number(NumPostazione);
  NumTentativiRete = 40;
  ScalaAttesaTentativi = 0.005;
  {
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 10000; ++i) porta().Rispondi(1);
  }
  for (int giro = 0; giro < 3; ++giro) {
    OpzioniTrasferimento o = Opzioni(5, ProssimoNumeroDoc(TipoDocFattura, 2024, 0).value_or(1));
    EseguiTrasferimento(o, false);
  }
}

class StazioniTrasferimentoTest : public TrasferimentoTest {
 protected:
  void TearDown() override {
    figli_.TerminaTutti();
    TrasferimentoTest::TearDown();
  }
  ProcessiFigli figli_;
};

TEST_F(StazioniTrasferimentoTest, NessunDdtTrasferitoDueVolteNessunNumeroRipetuto) {
  constexpr int Ddt = 12;
  for (int n = 1; n <= Ddt; ++n)
    Salva(TipoDocDdt, n, 1 + n, n % 2 ? rossi : bianchi,
          {{"V1", QStringLiteral("Vite del DdT %1").arg(n), 1, 10.0}});
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  for (int p = 3; p <= 4; ++p)
    figli_.Avvia(QStringLiteral("StazioneTrasferimento.DISABLED_Esegui"),
                 {{QStringLiteral("QO_TRASF_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_TRASF_POSTAZIONE"), QString::number(p)}});
  figli_.AttendiTutti(120000);
  ModoRete = false;

  std::map<int, int> fatturaDelDdt;  // delivery note -> invoice holding its rows
  int fatture = 0;
  for (int f = 1; f <= 3 * Ddt; ++f) {
    if (!Esiste(TipoDocFattura, f)) continue;
    ++fatture;
    const Documento d = Leggi(TipoDocFattura, f);
    EXPECT_EQ(d.Testata.REC.NumDoc, f);
    for (const ARTC& r : d.Righe) {
      if (!r.REC.DSCR.startsWith(QStringLiteral("Vite del DdT "))) continue;
      const int n = r.REC.DSCR.mid(13).toInt();
      EXPECT_TRUE(fatturaDelDdt.emplace(n, f).second) << "DdT " << n << " in due fatture";
    }
  }
  EXPECT_EQ(fatture, Ddt);
  for (int n = 1; n <= Ddt; ++n) {
    ASSERT_EQ(fatturaDelDdt.count(n), 1u) << "DdT " << n << " non trasferito";
    const Documento s = Leggi(TipoDocDdt, n);
    EXPECT_TRUE(s.Testata.REC.TrasfIncass) << n;
    EXPECT_EQ(static_cast<int>(s.Testata.REC.ImpIncasso), fatturaDelDdt[n]) << n;
  }
}

}  // namespace
}  // namespace qo::test
