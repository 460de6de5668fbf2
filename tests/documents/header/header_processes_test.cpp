// Several stations create invoices in one book at the same time, each through the number
// chooser, the party search and the header editor: every document is stored under a number of
// its own, none over another. The test binary starts copies of itself running the disabled test
// ProgrammaTestata.DISABLED_Esegui as the stations.

#include "documents/document_book_helpers.h"
#include "document_header/number_chooser_window.h"
#include "documents/header/header_fixture.h"
#include "foundation/multiuser/workstation_locks.h"
#include "registry/windows/search_window.h"
#include "support/child_processes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <set>

namespace qo {
namespace {

// The windows of a station: the chooser confirms a number that shows no document (as a person
// inserting does: a proposal that another station filled meanwhile shows its document, and the
// person moves on to the next number), the search takes the first party, the header editor
// writes the document's tag in the address and saves.
void FinestreStazione(test::PortaScriptata& porta, const QString& etichetta) {
  porta.gestori[QStringLiteral("TFormNumFat")] = [](QDialog& d) {
    auto& f = static_cast<TFormNumFat&>(d);
    if (f.BitBtn1->text() != QLatin1String("Inserisci")) {
      f.CheckBox_Mod->click();
      while (f.BitBtn1->text() != QLatin1String("Inserisci"))
        f.NumberBox_Num->setValue(f.NumberBox_Num->value() + 1);
    }
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta.gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    f.DrawGrid1->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta.gestori[QStringLiteral("FormMfat1")] = [etichetta](QDialog& d) {
    static_cast<TFormMfat1&>(d).Edit5->setText(etichetta);
    test::Clicca(d, QStringLiteral("BitBtn3_Salva"));
  };
}

// A station: a process of its own, started on one test alone, whose state is made as every test
// finds it.
class ProgrammaTestata : public test::TestataTest {
 protected:
  void SetUp() override {
    test::AzzeraStatoProgramma();
    TestataTest::SetUp();
  }
};

TEST_F(ProgrammaTestata, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_TESTATA_ARCHIVI");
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
  NumPostazione = qEnvironmentVariableIntValue("QO_TESTATA_POSTAZIONE");
  NumPostazioni = 9;
  NomeUtentePostazione = QStringLiteral("U") + QString::number(NumPostazione);
  NumTentativiRete = 40;
  ScalaAttesaTentativi = 0.005;
  // The questions of a busy number or store are answered yes, however many the race brings.
  {
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  const int documenti = qEnvironmentVariableIntValue("QO_TESTATA_GIRI");
  for (int s = 1; s <= documenti; ++s) {
    FinestreStazione(porta(), QStringLiteral("S%1-%2").arg(NumPostazione).arg(s));
    ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
    ASSERT_TRUE(DocSalvato) << "documento " << s << " della postazione " << NumPostazione;
    DocSalvato = false;
  }
}

class StazioniTestataTest : public test::TestataTest {
 protected:
  void TearDown() override {
    figli_.TerminaTutti();
    TestataTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

TEST_F(StazioniTestataTest, NuoveFattureDaPiuPostazioniNumeriDistinti) {
  constexpr int Postazioni = 3;
  constexpr int Documenti = 5;
  ParametriTipo(TipoDocFattura, [] { TestataPrimaInInserimento = true; });
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  for (int p = 3; p < 3 + Postazioni; ++p)
    figli_.Avvia(QStringLiteral("ProgrammaTestata.DISABLED_Esegui"),
                 {{QStringLiteral("QO_TESTATA_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_TESTATA_POSTAZIONE"), QString::number(p)},
                  {QStringLiteral("QO_TESTATA_GIRI"), QString::number(Documenti)}});
  figli_.AttendiTutti(120000);

  ModoRete = false;
  std::set<QString> etichette;
  int trovati = 0;
  for (int n = 1; n <= Postazioni * Documenti + 5; ++n) {
    if (!Leggi(TipoDocFattura, n)) continue;
    ++trovati;
    EXPECT_TRUE(etichette.insert(TestataDocAttiva.REC.DestFattInd).second)
        << "documento " << n << ": " << TestataDocAttiva.REC.DestFattInd.toStdString();
    EXPECT_EQ(TestataDocAttiva.REC.NumDoc, n);
  }
  EXPECT_EQ(trovati, Postazioni * Documenti);
  for (int p = 3; p < 3 + Postazioni; ++p)
    for (int s = 1; s <= Documenti; ++s)
      EXPECT_EQ(etichette.count(QStringLiteral("S%1-%2").arg(p).arg(s)), 1u) << p << "-" << s;
}

// The number chosen free is filled by another station before the document is read: the new
// document does not open that one for changes, and the save takes the next free number.
TEST_F(StazioniTestataTest, NumeroOccupatoDopoLaSceltaNonApreIlDocumentoAltrui) {
  ParametriTipo(TipoDocFattura, [] { TestataPrimaInInserimento = true; });
  FinestreStazione(porta(), QStringLiteral("mio"));
  porta().gestori[QStringLiteral("TFormNumFat")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn1"));
    // Meanwhile another station saves its document 1.
    Rec_TestFatt2v altrui;
    altrui.NOMECLIFATT = 1;
    altrui.DestFattNom1 = QStringLiteral("Altra postazione");
    altrui.DestFattInd = QStringLiteral("suo");
    altrui.DGG = 2;
    altrui.DMM = 5;
    altrui.DAA = 2024;
    test::ScriviDocumentoLibro(1, test::ChiaveInUso(1, 1, CodificaData31(2, 5, 2024)), altrui);
  };
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(TestataDocAttiva.REC.DestFattInd, QStringLiteral("suo"));
  ASSERT_TRUE(Leggi(TipoDocFattura, 2));
  EXPECT_EQ(TestataDocAttiva.REC.DestFattInd, QStringLiteral("mio"));
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Rossi Srl"));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("modificato il numero del nuovo documento da 1 a 2")))
      << porta().testiMostrati().join('\n').toStdString();
}

}  // namespace
}  // namespace qo
