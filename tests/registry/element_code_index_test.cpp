// The index of elements by the text of a field: the element a look-up gets is the first of the
// list whose field is the code followed by blanks, and every change of the list or of a text
// is seen by the next look-up.

#include "registry/archive/element_code_index.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
  EXPECT_EQ(Cerca(QStringLiteral("C001")), penna);       // the field upper-cased
  EXPECT_EQ(Cerca(QStringLiteral("STRASSE")), strasse);  // as QString::toUpper does
  EXPECT_EQ(Cerca(QStringLiteral("C002")), nullptr);     // a blank before the code
  EXPECT_EQ(Cerca(QStringLiteral("C003")), nullptr);     // more after the blank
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

// The articles registry loaded from its file, then changed as the program changes it: the
// article editor's insert and delete, a save of an article's text (its stock, its code),
// a customer changed, a reload. After each change every code and bar code of the list, and
// the ones that left it, are looked up and compared with a walk of the list (the first
// element whose field, trailing blanks cut and upper-cased, is the code).
class IndiceCodiciArticoliTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    RecArchivio* a = ArchivioArticoli;
    Aggiungi(a, {{1, "VITE6"}, {2, "8001"}, {3, "Vite"}, {22, "10"}});
    Aggiungi(a, {{1, "DUP"}, {2, "8002"}, {3, "Primo doppio"}});
    Aggiungi(a, {{1, "DADO"}, {2, "8003"}, {3, "Dado"}});
    Aggiungi(a, {{1, "dup"}, {2, "8002"}, {3, "Secondo doppio"}});
    Aggiungi(a, {{1, "BULLONE"}, {3, "Bullone"}});
    Ricarica(a);
    codici_ = {QStringLiteral("ASSENTE"), QStringLiteral("VITE8"), QStringLiteral("NUOVO")};
  }

  static ELEM* Percorri(int numero, const QString& codice) {
    RecArchivio* a = ArchivioArticoli;
    const int posizione = NumCampoAttivo(a, numero);
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      QString campo = LeggiCampoElemento(a, e, posizione);
      while (campo.endsWith(QLatin1Char(' '))) campo.chop(1);
      if (campo.toUpper() == codice) return e;
    }
    return nullptr;
  }
  ELEM* Articolo(const char* descrizione) {
    RecArchivio* a = ArchivioArticoli;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (LeggiCampoElementoNumPulito(a, e, 3) == QString::fromUtf8(descrizione)) return e;
    ADD_FAILURE() << "articolo assente: " << descrizione;
    return nullptr;
  }
  // Every code and bar code seen so far looked up by the index and by the walk.
  void Controlla(const char* dopo) {
    SCOPED_TRACE(dopo);
    RecArchivio* a = ArchivioArticoli;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      for (int numero : {1, 2}) {
        const QString c = LeggiCampoElementoNumPulito(a, e, numero).toUpper();
        if (!c.isEmpty() && !codici_.contains(c)) codici_.push_back(c);
      }
    for (int numero : {1, 2})
      for (const QString& c : codici_)
        EXPECT_EQ(ElementoConCodice(a, NumCampoAttivo(a, numero), false, c), Percorri(numero, c))
            << "field " << numero << " code " << c.toStdString();
  }
  static void Salva(ELEM* e, int numero, const char* valore) {
    RecArchivio* a = ArchivioArticoli;
    REC_254 testo;
    LeggiTestoElemento(a, e, testo);
    ScriviCampoNum(testo, QString::fromUtf8(valore), a, numero);
    ASSERT_TRUE(AggiornaElementoArchivio(a, e, testo.s));
  }
  // As the article editor inserts and deletes.
  static ELEM* Inserisci(std::initializer_list<std::pair<int, const char*>> campi) {
    RecArchivio* a = ArchivioArticoli;
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi)
      ScriviCampoNum(testo, QString::fromUtf8(valore), a, numero);
    std::int32_t codice = NuovoCodiceInterno(a);
    const int record = SalvaNuovaAnagrafica(a, testo.s, codice);
    EXPECT_GE(record, 0);
    auto* e = new ELEM;
    ImpostaTestoElemento(e, testo.s);
    e->CodiceInt = codice;
    e->NUM_REC = record;
    AccodaElemento(a, e);
    return e;
  }
  static void Cancella(ELEM* e) {
    RecArchivio* a = ArchivioArticoli;
    ASSERT_TRUE(CancellaElemento(a, e));
    StaccaElemento(a, e);
  }

  QStringList codici_;
};

TEST_F(IndiceCodiciArticoliTest, StaysRightThroughInsertsChangesDeletesAndReloads) {
  Controlla("load");
  Salva(Articolo("Vite"), 22, "7");
  Controlla("stock of an article saved");
  Salva(Articolo("Vite"), 1, "VITE8");
  Controlla("code of an article changed");
  Salva(Articolo("Primo doppio"), 2, "8005");
  Controlla("bar code of the first of two equal ones changed");
  Salva(Articolo("Secondo doppio"), 2, "8009");
  Controlla("bar code of the second of two equal ones changed");
  Salva(Articolo("Dado"), 1, "BULLONE");
  Controlla("a code given that a later article has");
  Salva(Articolo("Bullone"), 1, "DADO");
  Controlla("a code given that no article has any more");
  ELEM* nuovo = Inserisci({{1, "NUOVO"}, {2, "8100"}, {3, "Nuovo"}});
  Controlla("article inserted");
  Inserisci({{1, "VITE8"}, {2, "8001"}, {3, "Copia della vite"}});
  Controlla("article inserted with codes that an earlier one has");
  Cancella(Articolo("Primo doppio"));
  Controlla("the first of two equal codes deleted");
  Cancella(nuovo);
  Controlla("the inserted article deleted");
  Aggiungi(ArchivioClienti, {{1, "DADO"}, {2, "VITE8"}});
  Ricarica(ArchivioClienti);
  for (ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc) {
    REC_254 testo;
    LeggiTestoElemento(ArchivioClienti, e, testo);
    ScriviCampoNum(testo, QStringLiteral("NUOVO"), ArchivioClienti, 1);
    ASSERT_TRUE(AggiornaElementoArchivio(ArchivioClienti, e, testo.s));
  }
  Controlla("a customer changed");
  Ricarica(ArchivioArticoli);
  Controlla("reload");
  EXPECT_EQ(ElementoConCodice(ArchivioArticoli, NumCampoAttivo(ArchivioArticoli, 1), false,
                              QStringLiteral("VITE8")),
            Articolo("Vite"));
  EXPECT_EQ(ElementoConCodice(ArchivioArticoli, NumCampoAttivo(ArchivioArticoli, 1), false,
                              QStringLiteral("DUP")),
            Articolo("Secondo doppio"));
}

}  // namespace
}  // namespace qo
