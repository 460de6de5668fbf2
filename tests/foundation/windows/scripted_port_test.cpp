// The scripted interaction port of the tests: a test whose script was not used whole fails.
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "support/test_environment.h"

#include <QDialog>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

class PortaScriptataTest : public test::AmbienteTest {
 protected:
  void TearDown() override {
    test::InstallaPortaScriptata();  // the cases below leave their scripts unused on purpose
    AmbienteTest::TearDown();
  }
};

// Each thing a script can prepare, left unused, fails the test with a line that names it.
TEST_F(PortaScriptataTest, WhatTheScriptLeftUnusedFailsTheTest) {
  const struct {
    const char* nome;
    std::function<void(test::PortaScriptata&)> prepara;
    const char* atteso;
  } casi[] = {
      {"risposta", [](test::PortaScriptata& p) { p.Rispondi(2); }, "risposta mai usata: 2"},
      {"file", [](test::PortaScriptata& p) { p.fileScelti.push_back(QStringLiteral("a.txt")); },
       "file scelto mai chiesto: a.txt"},
      {"cartella",
       [](test::PortaScriptata& p) { p.cartelleScelte.push_back(QStringLiteral("/tmp/c")); },
       "cartella scelta mai chiesta: /tmp/c"},
      {"gestore",
       [](test::PortaScriptata& p) { p.gestori[QStringLiteral("TFormMai")] = [](QDialog&) {}; },
       "gestore mai chiamato: TFormMai"},
      {"non mostrare piu'",
       [](test::PortaScriptata& p) { p.nonMostrarePiuAlProssimoMessaggio = true; }, "mai spuntato"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    test::PortaScriptata& porta = test::InstallaPortaScriptata();
    c.prepara(porta);
    EXPECT_NONFATAL_FAILURE(test::ControllaScriptUsato(porta), c.atteso);
  }
}

// What a fixture prepares inside its optional scope may be left unused; what the test adds
// after the scope, and a handler set before it, must still be used.
TEST_F(PortaScriptataTest, TheFixturesOptionalScriptMayBeLeftUnused) {
  test::PortaScriptata& porta = test::InstallaPortaScriptata();
  porta.gestori[QStringLiteral("TFormPrima")] = [](QDialog&) {};
  {
    auto facoltativo = porta.Facoltativo();
    porta.Rispondi(3);
    porta.gestori[QStringLiteral("TFormFixture")] = [](QDialog&) {};
  }
  porta.Rispondi(2);
  porta.gestori[QStringLiteral("TFormTest")] = [](QDialog&) {};
  EXPECT_EQ(porta.NonUsati(), QStringList({QStringLiteral("risposta mai usata: 2"),
                                           QStringLiteral("gestore mai chiamato: TFormPrima"),
                                           QStringLiteral("gestore mai chiamato: TFormTest")}));
}

// A script used whole leaves nothing behind: the answer taken by the question, the file and
// the folder by their choices, the handler by its window.
TEST_F(PortaScriptataTest, AScriptUsedWholeLeavesNothing) {
  test::PortaScriptata& porta = test::InstallaPortaScriptata();
  porta.Rispondi(1);
  porta.fileScelti.push_back(QStringLiteral("a.txt"));
  porta.cartelleScelte.push_back(QStringLiteral("/tmp/c"));
  bool chiamato = false;
  porta.gestori[QStringLiteral("TFormProva")] = [&](QDialog& d) {
    chiamato = true;
    d.accept();
  };
  EXPECT_EQ(PoniDomanda(QStringLiteral("Prova"), QStringLiteral("Continuo?"), false, false), 1);
  EXPECT_EQ(platform::Porta().ScegliFileDaAprire(QStringLiteral("Apri"), QString(), QString()),
            QStringLiteral("a.txt"));
  EXPECT_EQ(platform::Porta().ScegliCartella(QStringLiteral("Cartella"), QString()),
            QStringLiteral("/tmp/c"));
  QDialog finestra;
  finestra.setObjectName(QStringLiteral("TFormProva"));
  EXPECT_EQ(platform::MostraModale(finestra), int(QDialog::Accepted));
  EXPECT_TRUE(chiamato);
  EXPECT_TRUE(porta.NonUsati().isEmpty()) << porta.NonUsati().join(u'\n').toStdString();
}

}  // namespace
}  // namespace qo
