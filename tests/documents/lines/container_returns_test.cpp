// "Riporta nel dettaglio" worked out on a document built in the test: the returned-container
// rows an earlier run left at the end of the rows, and the rows written after the rows kept.

#include "document_lines/containers/container_lists.h"
#include "documents/lines/editing_fixture.h"
#include "documents/store/document.h"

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

}  // namespace
}  // namespace qo
