// The index of elements by the text of a field: the element a look-up gets is the first of the
// list whose field is the code followed by blanks, and every change of the list or of a text
// is seen by the next look-up.

#include "registry/archive/element_code_index.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "support/test_environment.h"

#include <QHash>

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

// Lists of every size the table meets (none, fewer elements than the look-ups ask for ahead,
// the smallest table, one grown from a large registry's) give, for every code of each field,
// the first element of the list whose field, trailing blanks cut and upper-cased as
// QString::toUpper does (as it is for a numeric field), is the code: the expected element is
// found by reading each field as a string and keeping the first of each text in a QHash. The
// codes repeat at distances near and far, differ in case, trail blanks, hold accented letters
// ("ß" upper-cases to "SS", "ÿ" to "Ÿ"), and the third field crosses the 64th character, after
// runs of blanks of every length, so that its bytes fall at every place of a block.
TEST_F(IndiceCodiciTest, GivesTheFirstElementOfEachCodeInListsOfEverySize) {
  a_->Arita = 3;
  a_->DatiCampi[3].InizioCampo = 58;
  a_->DatiCampi[3].LunghCampo = 12;
  const QStringList accentati = {QStringLiteral("straße"), QStringLiteral("ÿ"),
                                 QStringLiteral("caffè"), QStringLiteral("€uro")};
  // An even count is given as the archive's count of elements, which sizes the table at once;
  // an odd one is not (the table grows as it is built).
  for (const int quanti : {0, 1, 15, 16, 17, 33, 5000, 199999}) {
    SCOPED_TRACE(quanti);
    LiberaElementi(a_);
    // Linked here as a load links them (appending each would walk the list every time).
    ELEM* ultimo = nullptr;
    for (int i = 0; i < quanti; ++i) {
      // Codes that repeat: i / 3 near, i % 97 far; the letters' case from i.
      QString codice = QStringLiteral("c%1").arg(i % 7 == 0 ? i % 97 : i / 3);
      if (i % 2 == 1) codice = codice.toUpper();
      if (i % 11 == 0) codice = accentati[(i / 11) % accentati.size()];
      if (i % 13 == 0) codice.clear();  // a blank field
      QString testo = codice.leftJustified(10, u' ');
      testo += QStringLiteral("bar %1").arg(i % 5 == 0 ? 8000 : 8000 + i).leftJustified(20, u' ');
      // Up to 27 characters of words and blanks, then the third field at the 58th.
      testo += QString(i % 23, u' ') + QStringLiteral("x").repeated(i % 5);
      testo =
          testo.leftJustified(57, u' ') + (QStringLiteral("k") + codice).leftJustified(12, u' ');
      if (i % 17 == 0) testo.truncate(60);  // the record ends inside the third field
      auto* e = new ELEM;
      ImpostaTestoElemento(e, testo);
      e->Pprec = ultimo;
      (ultimo != nullptr ? ultimo->Psucc : a_->PE) = e;
      ultimo = e;
    }
    a_->NUM_EL_ARCH = quanti % 2 == 0 ? quanti : 0;
    IndiciArchivioCambiato(a_);
    for (const int posizione : {1, 2, 3})
      for (const bool numerico : {false, true}) {
        SCOPED_TRACE(testing::Message() << "field " << posizione << " numeric " << numerico);
        QHash<QString, ELEM*> attesi;
        for (ELEM* e = a_->PE; e != nullptr; e = e->Psucc) {
          QString campo = LeggiCampoElemento(a_, e, posizione);
          while (campo.endsWith(QLatin1Char(' '))) campo.chop(1);
          if (!numerico) campo = campo.toUpper();
          if (!attesi.contains(campo)) attesi.insert(campo, e);
        }
        int sbagliati = 0;
        for (auto it = attesi.cbegin(); it != attesi.cend(); ++it)
          if (Cerca(it.key(), posizione, numerico) != it.value() && ++sbagliati <= 5)
            ADD_FAILURE() << "code \"" << it.key().toStdString() << "\"";
        EXPECT_EQ(sbagliati, 0);
        for (const QString& assente : {QStringLiteral("C999999"), QStringLiteral("STRASSE X"),
                                       QStringLiteral("C1 "), QStringLiteral(" C1")})
          EXPECT_EQ(Cerca(assente, posizione, numerico), attesi.value(assente))
              << assente.toStdString();
      }
  }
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
