// "Riporta nel dettaglio" worked out on a document built in the test: the returned-container
// rows an earlier run left at the end of the rows, and the rows written after the rows kept.

#include "document_lines/containers/container_lists.h"
#include "document_lines/containers/containers_page.h"
#include "documents/lines/editing_fixture.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"

#include <utility>
#include <vector>

namespace qo {
namespace {

// The standard registries of the editing tests, with "CR" as the articles' container prefix;
// no editor window.
class ResiVuotiRighe : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    ArchivioArticoli->DAT.PrefCodArtCauzione = QStringLiteral("CR");
  }
  static Documento Righe(const std::vector<std::pair<const char*, double>>& righe) {
    Documento doc;
    for (const auto& [codice, quantita] : righe) {
      Rec_DettFatt2v rec;
      rec.CodArt = QString::fromLatin1(codice);
      rec.QTA1 = quantita;
      doc.Righe.Accoda(rec);
    }
    return doc;
  }
  // The page's containers: code and returned quantity ("Resi").
  static RigheVuoti Vuoti(const std::vector<std::pair<const char*, const char*>>& righe) {
    RigheVuoti vuoti;
    for (const auto& [codice, resi] : righe) {
      RigaVuoti r;
      r.codice = QString::fromLatin1(codice);
      r.resi = QString::fromLatin1(resi);
      vuoti.push_back(r);
    }
    return vuoti;
  }
};

TEST_F(ResiVuotiRighe, RigheDiUnaCorsaPrecedenteERigheDaScrivere) {
  struct Caso {
    const char* nome;
    Documento doc;
    RigheVuoti vuoti;
    int righeTenute;
    QStringList codici;
    QStringList quantita;
  };
  const Caso casi[] = {
      {"nessuna corsa precedente: una cauzione consegnata resta",
       Righe({{"BIRRA", 10}, {"CR01", 4}}),
       Vuoti({{"CR01", "2"}, {"CR02", ""}, {"CR03", "0"}}),
       2,
       {"CR01"},
       {"- 2"}},
      {"le righe di resi in fondo vanno tolte",
       Righe({{"BIRRA", 10}, {"CR01", -2}, {"CR02", -3}}),
       Vuoti({{"CR01", "2"}, {"CR02", " 3 "}}),
       1,
       {"CR01", "CR02"},
       {"- 2", "- 3"}},
      {"un reso sopra una riga di merce resta",
       Righe({{"CR01", -1}, {"BIRRA", 5}}),
       Vuoti({{"CR01", "1"}}),
       2,
       {"CR01"},
       {"- 1"}},
      {"una cauzione positiva in fondo ferma la ricerca",
       Righe({{"BIRRA", 5}, {"CR01", -1}, {"CR02", 4}}),
       Vuoti({}),
       3,
       {},
       {}},
      {"un codice che non e' di un vuoto ferma la ricerca",
       Righe({{"CR01", -1}, {"X01", -1}}),
       Vuoti({{"", "4"}}),
       2,
       {},
       {}},
      {"tutte le righe sono resi",
       Righe({{"CR01", -1}, {"CR02", -2}}),
       Vuoti({{"CR02", "5"}}),
       0,
       {"CR02"},
       {"- 5"}},
      {"documento senza righe", Righe({}), Vuoti({{"CR01", "1,5"}}), 0, {"CR01"}, {"- 1,5"}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    const ResiVuotiInRighe resi = CalcolaResiVuotiRighe(caso.doc, caso.vuoti);
    EXPECT_EQ(resi.righeTenute, caso.righeTenute);
    EXPECT_EQ(resi.codici, caso.codici);
    EXPECT_EQ(resi.quantita, caso.quantita);
  }
}

// The two containers of the registry: "CR01" a crate, 0,50 on list 1 and 0,40 on list 2, "CR02"
// a keg, 2,00 and 1,80; both "PZ" at VAT 22. The settings as a person's editor has them: the
// default VAT applied, no formula.
class ResiVuotiScrittiInRighe : public ResiVuotiRighe {
 protected:
  void SetUp() override {
    ResiVuotiRighe::SetUp();
    CreaArticoli({
        {{1, "CR01"}, {3, "Cassa"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}, {7, "0,40"}},
        {{1, "CR02"}, {3, "Fusto"}, {4, "PZ"}, {5, "22"}, {6, "2,00"}, {7, "1,80"}},
    });
    ArchivioArticoli->DAT.PrefCodArtCauzione = QStringLiteral("CR");
  }
  static ParametriResiInRighe Parametri() {
    ParametriResiInRighe p;
    ParametriCella& c = p.cella;
    c.formatoQuantita = CodFormatoQuantita;
    c.formatoPrezzo = FormatoPrezzo(TipoDocFattura);
    c.formatoIva = CodFormatoIva;
    c.formatoCosti = CodFormatoCosti;
    c.ivaApplicata = true;
    ParametriRicalcolo& r = c.ricalcolo;
    r.formatoQuantita = CodFormatoQuantita;
    r.formatoPrezzo = FormatoPrezzo(TipoDocFattura);
    r.formatoImporto = FormatoImporto();
    r.formatoCosti = CodFormatoCosti;
    r.formatoPercentuali = CodFormatoPerc;
    return p;
  }
};

// An invoice on list 2 holding a goods row and the crate row of an earlier run; the page gives
// back 2 crates, 3 kegs and 1 of a container the registry does not hold. The rows of the earlier
// run go; each container given back becomes a row as typing its code gives it (description,
// the document's list price, VAT and unit from the article) with the quantity minus the
// returned one, its amount quantity x price. A second run gives the same rows.
TEST_F(ResiVuotiScrittiInRighe, UnaSolaSerieDiResiInFondoAlDocumento) {
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Testata.REC.Listino = 2;
  Rec_DettFatt2v birra;
  birra.CodArt = QStringLiteral("BIRRA");
  birra.DSCR = QStringLiteral("Birra");
  birra.QTA1 = 10;
  birra.PRZ = 1;
  birra.IVA3 = 22;
  doc.Righe.Accoda(birra);
  Rec_DettFatt2v prima;
  prima.CodArt = QStringLiteral("CR01");
  prima.DSCR = QStringLiteral("Cassa");
  prima.QTA1 = -1;
  doc.Righe.Accoda(prima);
  const RigheVuoti vuoti = Vuoti({{"CR01", "2"}, {"CR02", "3"}, {"CR03", ""}, {"CR09", "1"}});

  struct Attesa {
    const char* codice;
    const char* descrizione;
    double quantita;
    double prezzo;
    double iva;
    const char* unita;
    double importo;
  };
  const Attesa attese[] = {
      {"CR01", "Cassa", -2, 0.40, 22, "PZ", -0.80},
      {"CR02", "Fusto", -3, 1.80, 22, "PZ", -5.40},
      {"CR09", "", -1, 0, 0, "", 0},
  };
  Documento dopoLaPrima;
  for (int corsa = 1; corsa <= 2; ++corsa) {
    SCOPED_TRACE(corsa);
    const EsitoResiInRighe esito = RiportaResiVuotiInRighe(doc, vuoti, Parametri());
    EXPECT_EQ(esito.righeTenute, 1);
    EXPECT_EQ(esito.nonTrovati, QStringList{QStringLiteral("CR09")});
    EXPECT_FALSE(esito.errore);
    ASSERT_EQ(doc.Righe.Conta(), 4);
    EXPECT_EQ(doc.Righe.Testa->REC.CodArt, QStringLiteral("BIRRA"));
    EXPECT_DOUBLE_EQ(doc.Righe.Testa->REC.QTA1, 10);
    const ARTC* riga = doc.Righe.Testa->Pasucc;
    for (const Attesa& a : attese) {
      SCOPED_TRACE(a.codice);
      ASSERT_NE(riga, nullptr);
      EXPECT_EQ(riga->REC.CodArt, QString::fromUtf8(a.codice));
      EXPECT_EQ(riga->REC.DSCR, QString::fromUtf8(a.descrizione));
      EXPECT_DOUBLE_EQ(riga->REC.QTA1, a.quantita);
      EXPECT_DOUBLE_EQ(riga->REC.PRZ, a.prezzo);
      EXPECT_DOUBLE_EQ(riga->REC.IVA3, a.iva);
      EXPECT_EQ(riga->REC.UM3, QString::fromUtf8(a.unita));
      EXPECT_NEAR(riga->Importo3, a.importo, 1e-9);
      riga = riga->Pasucc;
    }
    if (corsa == 1)
      dopoLaPrima = doc;
    else
      EXPECT_TRUE(doc.Righe == dopoLaPrima.Righe);
  }
}

}  // namespace
}  // namespace qo
