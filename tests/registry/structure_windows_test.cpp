// The structure editor, the field options editor and the field correspondences on the standard
// registries, driven through their controls.

#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/field_catalogue.h"
#include "registry/structure/field_correspondences.h"
#include "registry/structure/field_correspondences_window.h"
#include "registry/structure/field_options.h"
#include "registry/structure/field_options_window.h"
#include "registry/structure/structure_change.h"
#include "registry/structure/structure_editor_window.h"
#include "registry/tables/table_window.h"
#include "standard_registries_fixture.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

// Checks both directions of the rounding code: the pair (voce, decimali) to the stored code, and
// the code back to the pair. The two are not exact inverses. With Arr2Decimali both 2 and 3
// decimals give 12, so a stored code can come back as a different but equivalent choice.
TEST(OpzioniCampi, CodiciDiArrotondamento) {
  const struct {
    int voce, decimali, codice;
  } casi[] = {
      {ArrMigliaia, 0, 4},   {ArrUnita, 0, 1},      {ArrCentinaia, 1, 7},  {ArrUnita, 1, 5},
      {ArrUnita, 2, 41},     {ArrUnita, 4, 43},     {ArrUnita, 6, 45},     {ArrNessuno, -1, 0},
      {Arr1Decimale, 0, 21}, {Arr1Decimale, 2, 22}, {Arr2Decimali, 0, 10}, {Arr2Decimali, 2, 12},
      {Arr2Decimali, 3, 12}, {Arr3Decimali, 3, 23}, {Arr4Decimali, 1, 17}, {Arr4Decimali, 3, 24},
      {Arr6Decimali, 3, 28}, {Arr8Decimali, 0, 29},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.codice);
    EXPECT_EQ(CodiceArrotondamento(c.voce, c.decimali), c.codice);
  }
  // The reading table also takes codes that the first table does not produce: 20 and 11 fall under
  // Arr2Decimali, while 9 and 33 read as ArrNessuno with decimals -1, exactly like 0.
  const struct {
    int codice, voce, decimali;
  } letture[] = {
      {1, ArrUnita, 0},      {4, ArrMigliaia, 0},   {6, ArrDecine, 1},     {43, ArrUnita, 4},
      {20, Arr2Decimali, 2}, {11, Arr2Decimali, 1}, {23, Arr3Decimali, 3}, {19, Arr1Decimale, -1},
      {21, Arr1Decimale, 0}, {26, Arr6Decimali, 1}, {32, Arr8Decimali, 3}, {0, ArrNessuno, -1},
      {33, ArrNessuno, -1},  {9, ArrNessuno, -1},
  };
  for (const auto& l : letture) {
    SCOPED_TRACE(l.codice);
    // The starting value -5 matches none of the expected decimals, so a call that left its output
    // untouched would fail the comparison instead of passing on the previous row's result.
    int voce = -5, decimali = -5;
    VociDaCodiceArrotondamento(l.codice, voce, decimali);
    EXPECT_EQ(voce, l.voce);
    EXPECT_EQ(decimali, l.decimali);
  }
  // "unità" with "min 3 cifre (001)" stores 43 and reads back as the same pair.
  int voce = 0, decimali = 0;
  // The pair (ArrUnita, 4) becomes 43 and must come back as the same pair, since decimali then
  // indexes the list for that voce: entry 4, counted from zero, has to be the three-digit choice.
  VociDaCodiceArrotondamento(CodiceArrotondamento(ArrUnita, 4), voce, decimali);
  EXPECT_EQ(VociDecimali(voce)[decimali], QStringLiteral("min 3 cifre (001)"));
  // Hours (20) read as "2 decimali" with "sempre" and are stored again as 12.
  VociDaCodiceArrotondamento(20, voce, decimali);
  EXPECT_EQ(CodiceArrotondamento(voce, decimali), 12);
}

// Twelve names are needed so that a two-digit reference can be tested: "$12" must become "[Campo
// 12]", not "[Campo 1]" followed by a 2.
TEST(OpzioniCampi, FormuleNormalizzateEControllate) {
  QStringList nomi;
  for (int k = 1; k <= 12; ++k) nomi << QStringLiteral("Campo %1").arg(k);
  EXPECT_EQ(NormalizzaFormula(QStringLiteral("  $3+$12 "), nomi),
            QStringLiteral("[Campo 3]+[Campo 12]"));
  // Accented letters stand in for symbols: "à" turns into "#" and "è" into "[". In the next check
  // only the opening bracket is replaced, and the "]" already typed closes the reference.
  EXPECT_EQ(NormalizzaFormula(QStringLiteral("à$1"), nomi), QStringLiteral("#[Campo 1]"));
  EXPECT_EQ(NormalizzaFormula(QStringLiteral("èDATA OGGI]"), nomi), QStringLiteral("[DATA OGGI]"));
  // A name that holds "$1" itself does not loop for ever.
  EXPECT_FALSE(NormalizzaFormula(QStringLiteral("$1"), {QStringLiteral("x$1")}).isEmpty());
  // Names match without regard to case, and [DATA OGGI] and [nome utente] are accepted although
  // they are not in nomi. The bracket check is one-sided: a "]" with no open "[" is refused, while
  // a "[" left open at the end passes.
  const struct {
    const char* formula;
    bool valida;
  } casi[] = {
      {"", true},
      {"[Campo 3]*2", true},
      {"[campo 3] + [DATA OGGI] + [nome utente]", true},
      {"[Campo 13]", false},
      {"[]", false},
      {"2]", false},
      {"[Campo 1]]", false},
      {"[Campo 1", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(FormulaValida(QString::fromUtf8(c.formula), nomi), c.valida);
  }
}

// The key keeps plain letters, in upper case, and digits. Blanks and hyphens disappear, and so
// does an accented letter, which is dropped rather than reduced to its base letter: "Città 2"
// gives CITT2, not CITTA2.
TEST(Corrispondenze, NomiConfrontatiPerLettereECifre) {
  EXPECT_EQ(ChiaveNomeCampo(QStringLiteral("Codice Fiscale")), QStringLiteral("CODICEFISCALE"));
  EXPECT_EQ(ChiaveNomeCampo(QStringLiteral("CODICE-FISCALE")), QStringLiteral("CODICEFISCALE"));
  EXPECT_EQ(ChiaveNomeCampo(QStringLiteral("Città 2")), QStringLiteral("CITT2"));
}

// Works on the customer archive with two known records, one with field 10 filled and the other
// with field 4, so that each structure change can be checked against values that must survive it.
// a_ is the global archive pointer, not a copy owned by the fixture.
class FinestreStrutturaTest : public test::RegistriStandardTest {
 protected:
  // The base SetUp has to run first, as a_ is taken from ArchivioClienti afterwards. The reload at
  // the end brings the element list that Valore walks in line with the two records just added.
  void SetUp() override {
    RegistriStandardTest::SetUp();
    a_ = ArchivioClienti;
    Aggiungi(a_, {{1, "Rossi Mario"}, {10, "RSSMRA80C15H501M"}});
    Aggiungi(a_, {{1, "Bianchi Luca"}, {4, "Roma"}});
    Ricarica(a_);
  }
  // Registers what to do when the dialog of that name opens, so it must be called before the
  // function that opens the window. The cast is unchecked: F must be the real class of the dialog
  // shown under nome. A second call with the same name replaces the first handler. F is written
  // out by the caller because a lambda does not deduce a std::function parameter.
  template <typename F>
  void Gestisci(const char* nome, std::function<void(F&)> gestore) {
    porta().gestori[QString::fromLatin1(nome)] = [gestore](QDialog& d) {
      gestore(static_cast<F&>(d));
    };
  }
  // Finds the record by its field 1 and reads another field by number, not by position, so the
  // same call works after fields are moved. A missing record gives "?", which keeps it distinct
  // from a record whose field is empty.
  QString Valore(const char* nome, int numero) {
    for (const ELEM* e = a_->PE; e; e = e->Psucc)
      if (LeggiCampoElementoNumPulito(a_, e, 1) == QLatin1String(nome))
        return LeggiCampoElementoNumPulito(a_, e, numero);
    return QStringLiteral("?");
  }
  RecArchivio* a_ = nullptr;
};

TEST_F(FinestreStrutturaTest, AggiungereUnCampoDallaFinestra) {
  const int n = a_->Arita;
  Gestisci<TFormArchst>("TFormArchst", [n](TFormArchst& f) {
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Modifica Struttura Archivio ")));
    EXPECT_EQ(f.Label_Titolo->text(), QStringLiteral("Aggiungi un campo"));
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Aggiungi"));
    // One header row, the n existing fields and one more row for the place after the last, which
    // is also the position proposed by SpinEdit1.
    EXPECT_EQ(f.StringGrid1->rowCount(), n + 2);
    EXPECT_EQ(f.SpinEdit1->value(), n + 1);
    EXPECT_FALSE(f.BitBtn1->isEnabled());  // no length yet
    f.SpinEdit2->setValue(20);
    f.Edit_Nome->setText(QStringLiteral("Secondo telefono"));
    ASSERT_TRUE(f.BitBtn1->isEnabled());
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  // Empties the general log first, so that the text looked for at the end can only come from this
  // change.
  ImpostaBufferLog(LogGenerale, QString());
  ModificaStrutturaArchivio(a_, 3);
  ASSERT_EQ(a_->Arita, n + 1);
  EXPECT_EQ(a_->DatiCampi[std::size_t(n + 1)].NomeCampo, QStringLiteral("Secondo telefono"));
  EXPECT_EQ(a_->DatiCampi[std::size_t(n + 1)].LunghCampo, 20);
  EXPECT_EQ(Valore("Rossi Mario", 10), QStringLiteral("RSSMRA80C15H501M"));
  EXPECT_EQ(Valore("Bianchi Luca", 4), QStringLiteral("Roma"));
  EXPECT_TRUE(LeggiBufferLog(LogGenerale).contains(QStringLiteral("Aggiungi un campo \"\"")));
}

// A predefined field that no field serves is offered when adding: taking it brings its length
// and name, and the new field serves its purpose at once.
TEST_F(FinestreStrutturaTest, UnCampoPredefinitoMancanteSiRiaggiunge) {
  // The position is read before the deletion, because afterwards number 10 has no field and
  // NumCampoAttivo returns 0.
  const int posizione = NumCampoAttivo(a_, 10);
  ASSERT_GT(posizione, 0);
  Gestisci<TFormArchst>("TFormArchst", [posizione](TFormArchst& f) {
    f.StringGrid1Click(posizione);
    EXPECT_EQ(f.Label_Avviso1->text(),
              QStringLiteral("ATTENZIONE. L'Eliminazione di un campo comporta la"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  // The answer is queued before the call, since the question is asked while
  // ModificaStrutturaArchivio is still running; 1 confirms.
  porta().Rispondi(1);  // Confermi cancellazione campo
  ModificaStrutturaArchivio(a_, 2);
  EXPECT_EQ(NumCampoAttivo(a_, 10), 0);
  EXPECT_EQ(Valore("Bianchi Luca", 4), QStringLiteral("Roma"));

  Gestisci<TFormArchst>("TFormArchst", [](TFormArchst& f) {
    ASSERT_TRUE(f.GroupBox_Predef->isVisibleTo(&f));
    const auto voci =
        f.ListBox_Predef->findItems(QStringLiteral("Codice Fiscale"), Qt::MatchExactly);
    ASSERT_EQ(voci.size(), 1);
    f.ListBox_Predef->setCurrentItem(voci[0]);
    Clicca(f, QStringLiteral("Button_Predef"));
    EXPECT_EQ(f.Edit_Nome->text(), QStringLiteral("Codice Fiscale"));
    EXPECT_GT(f.SpinEdit2->value(), 0);
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  ModificaStrutturaArchivio(a_, 3);
  // The new field is appended, so number 10 now resolves to the last position instead of the one
  // it had before.
  EXPECT_EQ(NumCampoAttivo(a_, 10), a_->Arita);
  // Adding the field again does not bring back the deleted tax code. An empty result, rather than
  // "?", also shows that the record itself is still there.
  EXPECT_TRUE(Valore("Rossi Mario", 10).isEmpty());
}

TEST_F(FinestreStrutturaTest, SpostareConDueClic) {
  // The name is copied before the move, because position 2 holds another field afterwards.
  const QString secondo = a_->DatiCampi[2].NomeCampo;
  Gestisci<TFormArchst>("TFormArchst", [](TFormArchst& f) {
    EXPECT_EQ(f.Label_Lung->text(), QStringLiteral("Pos. Finale"));
    // The first click sets the starting position and the second the final one. In this mode
    // SpinEdit2 holds that final position, while in the adding mode it holds the length.
    f.StringGrid1Click(2);
    f.StringGrid1Click(5);
    EXPECT_EQ(f.SpinEdit1->value(), 2);
    EXPECT_EQ(f.SpinEdit2->value(), 5);
    // Cella takes column then row, so this is the name in row 5. Qt's own setCurrentCell and
    // cellDoubleClicked take row then column.
    EXPECT_EQ(f.Label_Nome2->text(), f.StringGrid1->Cella(1, 5));
    ASSERT_TRUE(f.BitBtn1->isEnabled());
    // "Modifica in successione": the window stays, filled again.
    f.CheckBox_Succ->setChecked(true);
    // The move is carried out by this click. The reject that follows only closes the window, and
    // the checks after the call still find the field at position 5.
    Clicca(f, QStringLiteral("BitBtn1"));
    ASSERT_TRUE(f.isVisible() || !f.result());
    f.reject();
  });
  ModificaStrutturaArchivio(a_, 4);
  EXPECT_EQ(a_->DatiCampi[5].NomeCampo, secondo);
  EXPECT_EQ(Valore("Bianchi Luca", 4), QStringLiteral("Roma"));
}

TEST_F(FinestreStrutturaTest, IlSelettoreLasciaIlCampoScelto) {
  Gestisci<TFormArchst>("TFormArchst", [](TFormArchst& f) {
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Scelta Campo Archivio ")));
    EXPECT_FALSE(f.SpinEdit2->isVisibleTo(&f));
    EXPECT_FALSE(f.CheckBox_Succ->isVisibleTo(&f));
    // The double click on row 3 makes the choice and ends the window; the row number is the field
    // position because row 0 is the header.
    emit f.StringGrid1->cellDoubleClicked(3, 1);
  });
  ModificaStrutturaArchivio(a_, 5);
  EXPECT_EQ(PosCampoScelto, QStringLiteral("3"));
  EXPECT_EQ(NomeCampoScelto, a_->DatiCampi[3].NomeCampo);
  // The fields of the search window, in that list's order: the number is the list position.
  a_->DatiCampi[std::size_t(a_->Arita)].CampoAttivoOk_0Ana1Ric_Att[1] = false;
  // The counts and the list-to-field map are derived from the flags, so they must be recomputed
  // after a flag is changed by hand; otherwise the window and the checks below would use the old
  // list.
  CalcolaCampiAttiviTutti(a_);
  Gestisci<TFormArchst>("TFormArchst", [this](TFormArchst& f) {
    EXPECT_EQ(f.StringGrid1->rowCount(), a_->AritaAtt2_0Ana1Ric[1] + 1);
    emit f.StringGrid1->cellDoubleClicked(2, 1);
  });
  ModificaStrutturaArchivio(a_, 7);
  EXPECT_EQ(PosCampoScelto, QStringLiteral("2"));
  EXPECT_EQ(NomeCampoScelto,
            a_->DatiCampi[std::size_t(a_->DatiCampi[2].CorrDaAttANum21_0Ana1Ric[1])].NomeCampo);
  // Closing without a choice leaves it blank.
  Gestisci<TFormArchst>("TFormArchst", [](TFormArchst& f) { f.reject(); });
  // PosCampoScelto still holds "2" from the previous call, so finding it empty proves that opening
  // the selector clears the earlier choice.
  ModificaStrutturaArchivio(a_, 6);
  EXPECT_TRUE(PosCampoScelto.isEmpty());
}

TEST_F(FinestreStrutturaTest, UnaPostazioneClientNonCambiaLaStruttura) {
  ModoReteStazione(false);
  ModificaStrutturaArchivio(a_, 1);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Opzione utilizzabile solo dal Server")});
}

TEST_F(FinestreStrutturaTest, LaTabellaDiUnCampoScelto) {
  // The field is looked up by its number 5, so the test does not depend on where the field stands
  // in the standard layout.
  const int provincia = NumCampoAttivo(a_, 5);
  Gestisci<TFormArchst>("TFormArchst", [provincia](TFormArchst& f) {
    emit f.StringGrid1->cellDoubleClicked(provincia, 1);
  });
  bool tabella = false;
  porta().gestori[QStringLiteral("FormTabell")] = [&tabella](QDialog& d) {
    tabella = true;
    d.reject();
  };
  // Two windows open in turn: the field selector, answered by the double click, and then the table
  // of the chosen field. The flag is what proves that the second one appeared.
  ApriTabellaCampoArchivio(a_);
  EXPECT_TRUE(tabella);
}

TEST_F(FinestreStrutturaTest, LeOpzioniDeiCampiSiScrivonoEMemorizzano) {
  const int sconto = NumCampoAttivo(a_, 20);
  const int nome = NumCampoAttivo(a_, 1);
  ASSERT_GT(sconto, 0);
  // Gives the discount field a formula that refers to the name field, saved before the window
  // opens, so that the rename made there has a reference to follow.
  a_->DatiCampi[std::size_t(sconto)].LFORM =
      QStringLiteral("[") + a_->DatiCampi[std::size_t(nome)].NomeCampo + QStringLiteral("]");
  SalvaStrutturaArchivio(a_, false, false);
  Gestisci<TFormArchDt>("TFormArchDt", [sconto, nome](TFormArchDt& f) {
    platform::Griglia& g = *f.StringGrid1;
    // The current row decides which field the radio groups and check boxes write to, so it must be
    // set before they are used.
    g.setCurrentCell(sconto, TFormArchDt::ColNum);
    f.RadioGroup_Num->ImpostaItemIndex(1);
    // The test sets the index and then emits Cliccato itself, as a user's click would, so that the
    // window's handler writes the choice into the grid.
    emit f.RadioGroup_Num->Cliccato(1);
    EXPECT_EQ(g.Cella(TFormArchDt::ColNum, sconto), QStringLiteral("1"));
    ASSERT_TRUE(f.RadioGroup_Arr->isVisibleTo(&f));
    f.RadioGroup_Arr->ImpostaItemIndex(ArrUnita);
    emit f.RadioGroup_Arr->Cliccato(ArrUnita);
    f.RadioGroup_Dec->ImpostaItemIndex(4);
    emit f.RadioGroup_Dec->Cliccato(4);
    EXPECT_EQ(g.Cella(TFormArchDt::ColArr, sconto), QStringLiteral("43"));
    f.CheckBox_Info->click();
    f.CheckBox_2Righe->click();
    EXPECT_EQ(g.Cella(TFormArchDt::ColEvid, sconto), QStringLiteral("3"));
    // A renamed field: its formula references follow, and so does its predefined link.
    g.ImpostaCella(TFormArchDt::ColNome, nome, QStringLiteral("Denominazione"));
    // A colour that is not a number: the store reports wrong numeric data and leaves the colour at
    // 0, yet the other changes of the same session are still stored.
    g.ImpostaCella(TFormArchDt::ColColore, sconto, QStringLiteral("rosso"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  ModificaDatiCampi(a_, true);
  const INF_CAMPI& c = a_->DatiCampi[std::size_t(sconto)];
  EXPECT_EQ(c.NUMOK, 1);
  EXPECT_EQ(c.ARRNM, 43);
  EXPECT_EQ(c.TpInfo, 3);
  EXPECT_EQ(c.Colore, 0);
  EXPECT_EQ(c.LFORM, QStringLiteral("[Denominazione]"));
  EXPECT_EQ(a_->DatiCampi[std::size_t(nome)].NomeCampo, QStringLiteral("Denominazione"));
  EXPECT_EQ(NumCampoAttivo(a_, 1), nome);
  EXPECT_TRUE(porta().testiMostrati().join('|').contains(QStringLiteral("Dati numerici errati")));
  // Stored in the structure file: a fresh load reads the same.
  Ricarica(a_);
  // Reading after the reload shows that the code and the link of the renamed field are in the
  // files, not just in memory.
  EXPECT_EQ(a_->DatiCampi[std::size_t(sconto)].ARRNM, 43);
  EXPECT_EQ(NumCampoAttivo(a_, 1), nome);
}

TEST_F(FinestreStrutturaTest, ColoriPredefinitiENomiPredefiniti) {
  const int nome = NumCampoAttivo(a_, 1);
  Gestisci<TFormArchDt>("TFormArchDt", [](TFormArchDt& f) {
    Clicca(f, QStringLiteral("Button_ColDef"));
    Clicca(f, QStringLiteral("BitBtn2"));
  });
  ModificaDatiCampi(a_, true);
  EXPECT_EQ(porta().testiMostrati().last(),
            QStringLiteral("I colori di default per i campi sono stati impostati"));

  // The rename mode: a field whose name differs from its predefined one gets it back.
  RinominaCampo(a_, nome, QStringLiteral("Nominativo"));
  SalvaStrutturaArchivio(a_, false, false);
  porta().messaggi.clear();
  Gestisci<TFormArchDt>("TFormArchDt", [](TFormArchDt& f) {
    EXPECT_EQ(f.StringGrid1->columnCount(), 2);
    EXPECT_TRUE(f.ListBox_Predef->isVisibleTo(&f));
    Clicca(f, QStringLiteral("Button_NomiDef"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  // The second argument false opens the window in rename mode, with two columns and the list of
  // predefined names. The queued 1 accepts the question asked on the way.
  porta().Rispondi(1);
  ModificaDatiCampi(a_, false);
  EXPECT_EQ(a_->DatiCampi[std::size_t(nome)].NomeCampo, QStringLiteral("Ragione Sociale"));
  EXPECT_EQ(porta().testiMostrati().last(),
            QStringLiteral("Assegnato un solo nome di campi di default: [Nominativo -> "
                           "Ragione Sociale]  "));
  EXPECT_EQ(NumCampoAttivo(a_, 1), nome);
}

// The correspondences: a predefined field whose link points to no field is starred and found
// again by name; a row left at "< Nessuno >" links nothing after the store.
TEST_F(FinestreStrutturaTest, LeCorrispondenzeSiRitrovanoPerNome) {
  // Every link made first, so that no row is starred.
  Gestisci<TFormArchNm>("TFormArchNm", [](TFormArchNm& f) {
    f.CheckBox_Tutti->setChecked(true);
    // The search button may be hidden, so it is clicked only when shown.
    if (!f.Button_Ricerca->isHidden()) Clicca(f, QStringLiteral("Button_Ricerca"));
    Clicca(f, QStringLiteral("BitBtn_OK"));
  });
  ApriCorrispondenzeCampi(a_);
  // Clears the remembered name of every predefined field still without a link. Such a field then
  // counts as missing but is not starred, which leaves field 10, broken below, as the starred
  // case. Numbering starts from 1.
  for (int i = 1; i <= NumeroCampiPredefiniti(a_); ++i)
    if (a_->DAT.CorrCampiDef3[std::size_t(i)] < 1) a_->NomeCampiDef3[std::size_t(i)].clear();
  int mancanti = 0;
  for (int i = 1; i <= NumeroCampiPredefiniti(a_); ++i)
    mancanti += a_->DAT.CorrCampiDef3[std::size_t(i)] < 1 ? 1 : 0;

  // Breaks the link of field 10 on purpose. Its position is kept first, the remembered name
  // becomes one that matches no field, and the field itself gets a different spelling. Both parts
  // are saved, and the assertion confirms the link is gone before the window opens.
  const int cf = NumCampoAttivo(a_, 10);
  a_->NomeCampiDef3[10] = QStringLiteral("Altro");
  RinominaCampo(a_, cf, QStringLiteral("CODICE-FISCALE"));
  SaveNomeCampiDef(a_);
  SalvaStrutturaArchivio(a_, true, false);
  ASSERT_EQ(NumCampoAttivo(a_, 10), 0);
  porta().messaggi.clear();
  Gestisci<TFormArchNm>("TFormArchNm", [mancanti](TFormArchNm& f) {
    platform::Griglia& g = *f.StringGrid1;
    EXPECT_EQ(g.Cella(1, 10), QStringLiteral(" * Codice Fiscale"));
    // The fields already missing plus number 10, whose link has just been broken.
    EXPECT_EQ(f.ListBox_Manca->count(), mancanti + 1);
    ASSERT_TRUE(f.Button_Ricerca->isVisibleTo(&f));
    Clicca(f, QStringLiteral("Button_Ricerca"));
    // Found in a field whose name differs in case and punctuation only; "Altro" no longer
    // stands in a starred row's cell.
    EXPECT_EQ(g.Cella(2, 10), QStringLiteral("CODICE-FISCALE"));
    EXPECT_EQ(g.Cella(1, 10), QStringLiteral("Codice Fiscale"));
    g.ImpostaCella(2, 9, NessunCampo);  // the VAT number loses its field
    Clicca(f, QStringLiteral("BitBtn_OK"));
  });
  ApriCorrispondenzeCampi(a_);
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Una corrispondenza modificata")});
  // The link is back on the very field that lost it, found through the key CODICEFISCALE shared by
  // both spellings, while number 9, set to no field in the grid, now resolves to 0.
  EXPECT_EQ(NumCampoAttivo(a_, 10), cf);
  EXPECT_EQ(NumCampoAttivo(a_, 9), 0);
}

}  // namespace
}  // namespace qo
