// The two copies between the rows and the articles registry, called with a choice of items as
// the update window hands it back (no choice window): the rows taken again from their
// articles, and the articles written from the rows. One row, one article, one item per case.

#include "document_lines/editor/rows_registry.h"
#include "documents/lines/rows_editor_fixture.h"

#include <vector>

namespace qo {
namespace {

class CopieRigheAnagrafica : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli({
        {{1, "M001"},
         {3, "Mattone pieno"},
         {4, "PZ"},
         {5, "22"},
         {6, "1,00"},
         {8, "0,80"},
         {62, "4"}},
    });
    ApriDettaglio(TipoDocFattura);
  }
  // Row 1 as typed: code, description, quantity, price, VAT, unit.
  static void Riga(const char* codice, const char* descrizione) {
    G().ImpostaCella(ColCodice(), 1, QLatin1String(codice));
    G().ImpostaCella(ColDescrizione(), 1, QLatin1String(descrizione));
    G().ImpostaCella(ColQuantita(), 1, QStringLiteral("3"));
    G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("5"));
    G().ImpostaCella(ColIva(), 1, QStringLiteral("10"));
    G().ImpostaCella(ColUnita(), 1, QStringLiteral("KG"));
  }
  static QString Campo(int campo) {
    const ELEM* articolo = CercaArticoloCodice(QStringLiteral("M001"), 1);
    return articolo == nullptr ? QStringLiteral("(nessun articolo)")
                               : LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, campo);
  }
};

// Each chosen item takes the article's value, the code always the article's; the others stay as
// typed; the row is recomputed. A key that finds no article leaves the row alone.
TEST_F(CopieRigheAnagrafica, LeRigheDagliArticoli) {
  struct Caso {
    const char* nome;
    const char* codice;
    const char* descrizione;
    const char* scelta;
    bool perCodice;
    // code, description, quantity, price, VAT, unit, amount after the copy
    std::vector<const char*> attese;
  };
  const Caso casi[] = {
      {"1 descrizione",
       "M001",
       "vecchia",
       "S",
       true,
       {"M001", "Mattone pieno", "3", "5", "10", "KG", "15,00"}},
      {"2 quantita' di default (campo 62)",
       "M001",
       "vecchia",
       "NS",
       true,
       {"M001", "vecchia", "4", "5", "10", "KG", "20,00"}},
      {"3 prezzo del listino 1 (campo 6)",
       "M001",
       "vecchia",
       "NNS",
       true,
       {"M001", "vecchia", "3", "1,00", "10", "KG", "3,00"}},
      {"5 aliquota IVA (campo 5)",
       "M001",
       "vecchia",
       "NNNNS",
       true,
       {"M001", "vecchia", "3", "5", "22", "KG", "15,00"}},
      {"6 unita' di misura (campo 4)",
       "M001",
       "vecchia",
       "NNNNNS",
       true,
       {"M001", "vecchia", "3", "5", "10", "PZ", "15,00"}},
      {"per descrizione: il codice dall'articolo",
       "",
       "Mattone pieno",
       "NNNNS",
       false,
       {"M001", "Mattone pieno", "3", "5", "22", "KG", "15,00"}},
      // The amount is the row's own 3 x 5, as the decoding of the rows at the end gives it.
      {"codice sconosciuto: riga lasciata com'era",
       "X999",
       "vecchia",
       "SSSSSS",
       true,
       {"X999", "vecchia", "3", "5", "10", "KG", "15,00"}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Riga(caso.codice, caso.descrizione);
    G().ImpostaCella(ColImporto(), 1, QString());
    RigheDaAnagrafica(QLatin1String(caso.scelta), caso.perCodice);
    const QStringList ottenute = {C(ColCodice(), 1), C(ColDescrizione(), 1), C(ColQuantita(), 1),
                                  C(ColPrezzo(), 1), C(ColIva(), 1),         C(ColUnita(), 1),
                                  C(ColImporto(), 1)};
    QStringList attese;
    for (const char* a : caso.attese) attese << QString::fromUtf8(a);
    EXPECT_EQ(ottenute, attese);
  }
}

// Each chosen cell that is not blank goes into its article field (the price into the field of
// the header's list, "Prezzo 3" for list 3); a numeric item that is zero and a blank cell are
// not written. Each case starts from the article's own values.
TEST_F(CopieRigheAnagrafica, GliArticoliDalleRighe) {
  struct Caso {
    const char* nome;
    const char* descrizione;
    const char* prezzo;
    const char* scelta;
    bool perCodice;
    int campo;
    const char* atteso;
  };
  const Caso casi[] = {
      {"1 descrizione nel campo 3", "Mattone forato", "5", "S", true, 3, "Mattone forato"},
      {"3 prezzo nel campo del listino 3 (8)", "x", "0,95", "NNS", true, 8, "0,95"},
      {"3 prezzo zero non scritto", "x", "0", "NNS", true, 8, "0,80"},
      {"1 descrizione vuota non scritta", "", "5", "S", true, 3, "Mattone pieno"},
      {"5 aliquota nel campo 5", "x", "5", "NNNNS", true, 5, "10"},
      {"6 unita' nel campo 4", "x", "5", "NNNNNS", true, 4, "KG"},
      {"voce non scelta non scritta", "x", "5", "NNNNS", true, 4, "PZ"},
      {"per descrizione", "Mattone pieno", "5", "NNNNS", false, 5, "10"},
  };
  TestataDocAttiva.REC.Listino = 3;
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // The article back to its own values.
    Riga("M001", "Mattone pieno");
    G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("0,80"));
    G().ImpostaCella(ColIva(), 1, QStringLiteral("22"));
    G().ImpostaCella(ColUnita(), 1, QStringLiteral("PZ"));
    AnagraficaDaRighe(QStringLiteral("SSSSSS"), true);
    ASSERT_EQ(Campo(3), QStringLiteral("Mattone pieno"));
    ASSERT_EQ(Campo(8), QStringLiteral("0,80"));

    Riga("M001", caso.descrizione);
    G().ImpostaCella(ColPrezzo(), 1, QLatin1String(caso.prezzo));
    AnagraficaDaRighe(QLatin1String(caso.scelta), caso.perCodice);
    EXPECT_EQ(Campo(caso.campo), QString::fromUtf8(caso.atteso));
    EXPECT_EQ(Campo(1), QStringLiteral("M001"));
  }
}

}  // namespace
}  // namespace qo
