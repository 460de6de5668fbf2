// Article variants by size and colour: their codes and descriptions, the full and the reduced
// table, and the articles made from them without repeating a code.

#include "registry/windows/article_variants.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/tables/lookup_tables.h"
#include "registry/windows/article_variants_window.h"
#include "standard_registries_fixture.h"
#include "support/ui_helpers.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

// Checks the codes built from a base code, a size and a colour, then drives the size and colour
// window in both its forms and looks at the articles that result. A window test calls
// PreparaInsMis, fills the model row, registers a handler that plays the user's part, and calls
// InserisciMisureColori, which opens the dialog and so runs the handler; CreaArticoliVarianti then
// turns the prepared rows into articles. InserimentoTaglieColori picks the form: 0 for none, 1 for
// the full table, 2 for the reduced one.
TEST(VariantiArticolo, CodiciEDescrizioni) {
  const PartiVariante predefinite;  // size 1 for 4, colour 1 for 2
  const struct {
    const char* nome;
    const char* taglia;
    const char* colore;
    PartiVariante parti;
    bool ridotta;
    const char* atteso;
  } casi[] = {
      {"tabella completa", "XL", "ROSSO", predefinite, false, "MAGLIA-XL -RO"},
      {"tabella ridotta", "XL", "ROSSO", predefinite, true, "MAGLIA-XL-RO"},
      {"senza taglia", "", "ROSSO", predefinite, false, "MAGLIA-RO"},
      {"dal secondo carattere, tre", "XXXL", "", {2, 3, 1, 2}, false, "MAGLIA-XXL -"},
      {"colore con commento", "M", "ROSSO CUPO #255", predefinite, false, "MAGLIA-M -RO"},
      {"nulla da costruire", " ", "", predefinite, false, ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The full table leaves a space between size and colour, the reduced one does not. Parts {2,
    // 3, 1, 2} take three characters of XXXL from the second, giving XXL, and the colour's dash
    // stays even when the colour is empty. With both size and colour blank the result is empty,
    // not the bare base code.
    EXPECT_EQ(ValoreVariante(QStringLiteral("MAGLIA"), QString::fromUtf8(c.taglia),
                             QString::fromUtf8(c.colore), c.parti, c.ridotta),
              QString::fromUtf8(c.atteso));
  }
  // The comment is cut at a # that follows a space after some text. "12#255" has no such space and
  // stays whole, and " #255" has no text before it, so it only loses its leading space.
  EXPECT_EQ(ColoreSenzaCommento(QStringLiteral("Blu # 12")), QStringLiteral("Blu"));
  EXPECT_EQ(ColoreSenzaCommento(QStringLiteral("12#255")), QStringLiteral("12#255"));
  EXPECT_EQ(ColoreSenzaCommento(QStringLiteral(" #255")), QStringLiteral("#255"));
}

class VariantiTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines below already use the articles archive.
    RegistriStandardTest::SetUp();
    a_ = ArchivioArticoli;
    // This is the code the full table builds for XL and ROSSO, so that variant will meet an
    // article already present.
    Aggiungi(a_, {{1, "MAGLIA-XL -RO"}, {3, "Già presente"}});
    Ricarica(a_);
    InserimentoTaglieColori = 1;
    TaglieColoriPerCategoriaOk = false;
  }
  // The article being inserted: its values in row 0 of the prepared rows.
  void Modello(const QString& codice, const QString& descrizione) {
    platform::Griglia& k1 = *FinestraInsMis().StringGridk1_Arc;
    // Grid columns count from 0 and field positions from 1, hence the minus one.
    k1.ImpostaCella(NumCampoAttivo(a_, 1) - 1, 0, codice);
    k1.ImpostaCella(NumCampoAttivo(a_, 3) - 1, 0, descrizione);
  }
  QStringList Codici() const {
    QStringList codici;
    for (const ELEM* e = a_->PE; e; e = e->Psucc) codici << LeggiCampoElementoNumPulito(a_, e, 1);
    return codici;
  }
  QString Campo(const QString& codice, int numero) const {
    const ELEM* e = CercaElementoCampo(a_, codice, 1);
    // The question mark tells a missing article apart from one whose field is blank.
    return e ? LeggiCampoElementoNumPulito(a_, e, numero) : QStringLiteral("?");
  }
  RecArchivio* a_ = nullptr;
};

TEST_F(VariantiTest, LaFinestraSiUsaSoloSeServe) {
  InserimentoTaglieColori = 0;
  // Both conditions are needed: the setting must be on and the first argument true.
  EXPECT_FALSE(ImpostaArchivioInsMis(true, a_));
  InserimentoTaglieColori = 1;
  EXPECT_FALSE(ImpostaArchivioInsMis(false, a_));
  EXPECT_TRUE(ImpostaArchivioInsMis(true, a_));
  // An archive with neither the size nor the colour field never activates it.
  EXPECT_FALSE(ImpostaArchivioInsMis(true, ArchivioClienti));
}

// The full table: one row per variant; the code and description follow the size and colour
// typed; the articles are made once each, a code already in the archive or repeated left out.
TEST_F(VariantiTest, LaTabellaCompletaCreaGliArticoli) {
  // The preparation goes before Modello, which writes into the prepared rows.
  ASSERT_TRUE(PreparaInsMis(QString(), true, a_));
  Modello(QStringLiteral("MAGLIA"), QStringLiteral("Maglia cotone"));
  porta().gestori[QStringLiteral("FormInsMis")] = [](QDialog& d) {
    auto& f = static_cast<TFormInsMis&>(d);
    EXPECT_EQ(f.windowTitle(), PrefissoFinestre + QStringLiteral("Inserimento Taglie e Colori"));
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    EXPECT_FALSE(f.PageControl1->isTabVisible(2));
    EXPECT_FALSE(f.Button_Tutti->isVisibleTo(&f));
    platform::Griglia& g = *f.StringGridk2_Tgl;
    // Filling the cells is followed by an explicit rebuild, which derives the row's code and
    // description from them.
    const auto riga = [&](int r, const char* taglia, const char* colore) {
      g.ImpostaCella(1, r, QString::fromUtf8(taglia));
      g.ImpostaCella(2, r, QString::fromUtf8(colore));
      f.RicostruisciRiga(r);
    };
    riga(1, "S", "BLU");
    riga(2, "M", "BLU");
    riga(3, "S", "BLU");     // repeated
    riga(4, "XL", "ROSSO");  // already an article
    riga(5, "", "VERDE");
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  ASSERT_TRUE(InserisciMisureColori(QString(), a_));
  // Five rows were typed; the second S/BLU and the existing XL/ROSSO are left out, so 5 - 2 = 3
  // are made and the message reports 2.
  EXPECT_EQ(CreaArticoliVarianti(a_), 3);
  EXPECT_EQ(Codici(), (QStringList{QStringLiteral("MAGLIA-XL -RO"), QStringLiteral("MAGLIA-S -BL"),
                                   QStringLiteral("MAGLIA-M -BL"), QStringLiteral("MAGLIA-VE")}));
  // The code takes two letters of the colour, BL, while the description and field 51 keep the
  // whole BLU.
  EXPECT_EQ(Campo(QStringLiteral("MAGLIA-M -BL"), 3), QStringLiteral("Maglia cotone-M -BLU"));
  EXPECT_EQ(Campo(QStringLiteral("MAGLIA-M -BL"), 50), QStringLiteral("M"));
  EXPECT_EQ(Campo(QStringLiteral("MAGLIA-M -BL"), 51), QStringLiteral("BLU"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("2 articoli non inseriti")));
  // The parameters were stored back.
  EXPECT_EQ(MisureCodTagliaA, 4);
}

// The reduced table: sizes by colours from the fields' tables; a click marks a combination
// with its preview, a typed N clears it, "Tutti" marks every one; the marked cells make the
// prepared rows, colour by colour.
TEST_F(VariantiTest, LaTabellaRidottaDaiContrassegni) {
  InserimentoTaglieColori = 2;
  const QString taglie = a_->DatiCampi[std::size_t(NumCampoAttivo(a_, 50))].NFTAB.trimmed();
  const QString colori = a_->DatiCampi[std::size_t(NumCampoAttivo(a_, 51))].NFTAB.trimmed();
  ASSERT_FALSE(taglie.isEmpty());
  // Each value is followed by an empty line, so these four lines make two sizes; the colours below
  // are laid out the same way.
  ASSERT_TRUE(platform::SalvaRigheTesto(
      PercorsoTabella(taglie), {QStringLiteral("S"), QString(), QStringLiteral("M"), QString()}));
  ASSERT_TRUE(platform::SalvaRigheTesto(
      PercorsoTabella(colori),
      {QStringLiteral("BIANCO #16777215"), QString(), QStringLiteral("NERO"), QString()}));
  ASSERT_TRUE(PreparaInsMis(QString(), true, a_));
  Modello(QStringLiteral("POLO"), QStringLiteral("Polo"));
  porta().gestori[QStringLiteral("FormInsMis")] = [](QDialog& d) {
    auto& f = static_cast<TFormInsMis&>(d);
    platform::Griglia& g = *f.StringGridk2_Tgl;
    // One heading column plus two sizes, and likewise one heading row plus two colours.
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.Cella(2, 0), QStringLiteral("M"));
    EXPECT_TRUE(f.Button_Tutti->isVisibleTo(&f));
    // The signal takes row then column, while Cella takes column then row, so (1, 2) here is the
    // cell read as Cella(2, 1).
    emit g.cellClicked(1, 2);  // M, BIANCO
    EXPECT_EQ(g.Cella(2, 1), QStringLiteral("M-BI"));
    emit g.cellClicked(1, 2);
    EXPECT_TRUE(g.Cella(2, 1).isEmpty());
    Clicca(f, QStringLiteral("Button_Tutti"));
    g.setCurrentCell(1, 1);
    // A lower-case n must work too, and it takes effect when Return is handled. It clears S with
    // BIANCO, leaving 4 - 1 = 3 marked cells.
    g.ImpostaCella(1, 1, QStringLiteral("n"));
    f.TastoCella(Qt::Key_Return);
    EXPECT_TRUE(g.Cella(1, 1).isEmpty());
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  ASSERT_TRUE(InserisciMisureColori(QString(), a_));
  EXPECT_EQ(CreaArticoliVarianti(a_), 3);
  // The first code is skipped because it belongs to the article added by the set-up. BIANCO's one
  // remaining size comes before both sizes of NERO.
  EXPECT_EQ(Codici().mid(1), (QStringList{QStringLiteral("POLO-M-BI"), QStringLiteral("POLO-S-NE"),
                                          QStringLiteral("POLO-M-NE")}));
  EXPECT_EQ(Campo(QStringLiteral("POLO-S-NE"), 51), QStringLiteral("NERO"));
}

TEST_F(VariantiTest, UnCodiceTroppoLungoSiSegnala) {
  InserimentoTaglieColori = 2;
  const QString taglie = a_->DatiCampi[std::size_t(NumCampoAttivo(a_, 50))].NFTAB.trimmed();
  ASSERT_TRUE(
      platform::SalvaRigheTesto(PercorsoTabella(taglie), {QStringLiteral("UNICA"), QString()}));
  ASSERT_TRUE(PreparaInsMis(QString(), true, a_));
  // The base code alone has 40 characters, before a size or colour is added.
  Modello(QString(40, QLatin1Char('X')), QStringLiteral("Lunga"));
  porta().gestori[QStringLiteral("FormInsMis")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("Button_Tutti"));
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  // The call still returns true; the error is only seen among the messages shown.
  ASSERT_TRUE(InserisciMisureColori(QString(), a_));
  EXPECT_TRUE(
      porta().testiMostrati().contains(QStringLiteral("Errore: Codice articolo troppo lungo")));
}

}  // namespace
}  // namespace qo
