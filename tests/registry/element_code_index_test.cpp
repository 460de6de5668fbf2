// The index of elements by the text of a field: the element a look-up gets is the first of the
// list whose field is the code followed by blanks, and every change of the list or of a text
// is seen by the next look-up.

#include "registry/archive/element_code_index.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

class IndiceCodiciTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CreaContestoArchivio(a_);
    archivio_.reset(a_);
    a_->Arita = 2;
    a_->DatiCampi[1].InizioCampo = 1;
    a_->DatiCampi[1].LunghCampo = 10;
    a_->DatiCampi[2].InizioCampo = 11;
    a_->DatiCampi[2].LunghCampo = 20;
  }
  void TearDown() override {
    LiberaElementi(a_);
    archivio_.reset();
    AmbienteTest::TearDown();
  }
  ELEM* Aggiungi(const QString& testo) {
    auto* e = new ELEM;
    ImpostaTestoElemento(e, testo);
    AccodaElemento(a_, e);
    return e;
  }
  ELEM* Cerca(const QString& codice, int posizione = 1, bool numerico = false) {
    return ElementoConCodice(a_, posizione, numerico, codice);
  }

  RecArchivio* a_ = nullptr;
  std::unique_ptr<RecArchivio> archivio_;
};

TEST_F(IndiceCodiciTest, FindsTheFirstElementWhoseFieldIsTheCode) {
  ELEM* penna = Aggiungi(QStringLiteral("c001      Penna blu"));
  ELEM* strasse = Aggiungi(QStringLiteral("straße    Via"));
  Aggiungi(QStringLiteral(" C002     rientrato"));
  ELEM* dueParole = Aggiungi(QStringLiteral("C003 X    due parole"));
  ELEM* doppio = Aggiungi(QStringLiteral("C004"));
  Aggiungi(QStringLiteral("c004      secondo"));
  EXPECT_EQ(Cerca(QStringLiteral("C001")), penna);  // the field upper-cased
  EXPECT_EQ(Cerca(QStringLiteral("STRASSE")), strasse);  // as QString::toUpper does
  EXPECT_EQ(Cerca(QStringLiteral("C002")), nullptr);  // a blank before the code
  EXPECT_EQ(Cerca(QStringLiteral("C003")), nullptr);  // more after the blank
  EXPECT_EQ(Cerca(QStringLiteral("C003 X")), dueParole);
  EXPECT_EQ(Cerca(QStringLiteral("C004")), doppio);  // the first of the list
  EXPECT_EQ(Cerca(QStringLiteral("PENNA BLU"), 2), penna);
  // A numeric field is compared as it is.
  EXPECT_EQ(Cerca(QStringLiteral("C001"), 1, true), nullptr);
  EXPECT_EQ(Cerca(QStringLiteral("c001"), 1, true), penna);
  EXPECT_EQ(Cerca(QStringLiteral("C001"), 3), nullptr);  // no such field
}

TEST_F(IndiceCodiciTest, SeesEveryChangeOfTheListAndOfTheTexts) {
  ELEM* primo = Aggiungi(QStringLiteral("A1"));
  ELEM* secondo = Aggiungi(QStringLiteral("A2"));
  ASSERT_EQ(Cerca(QStringLiteral("A1")), primo);
  ASSERT_EQ(Cerca(QStringLiteral("A3")), nullptr);
  ImpostaTestoElemento(secondo, QStringLiteral("A3"));  // a text changed
  EXPECT_EQ(Cerca(QStringLiteral("A3")), secondo);
  EXPECT_EQ(Cerca(QStringLiteral("A2")), nullptr);
  ELEM* terzo = Aggiungi(QStringLiteral("A4"));  // an element added
  EXPECT_EQ(Cerca(QStringLiteral("A4")), terzo);
  StaccaElemento(a_, primo);  // an element removed
  EXPECT_EQ(Cerca(QStringLiteral("A1")), nullptr);
  ELEM copia;
  ImpostaTestoElemento(&copia, QStringLiteral("A9"));
  *terzo = copia;  // an element overwritten whole (its links too)
  EXPECT_EQ(Cerca(QStringLiteral("A9")), terzo);
  terzo->Psucc = nullptr;
  terzo->Pprec = secondo;
  LiberaElementi(a_);  // the list freed
  EXPECT_EQ(Cerca(QStringLiteral("A3")), nullptr);
}

}  // namespace
}  // namespace qo
