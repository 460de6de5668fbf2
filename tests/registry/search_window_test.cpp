/*
 * Drives the search window of a registry from a script and checks what it shows and what it leaves
 * chosen. A test first registers a handler for the dialog, then calls the function that opens the
 * window; the handler searches, marks rows and presses buttons, and the function's return value
 * reports whether a choice was made. The outcome is then read from the archive itself: the
 * ValidoSel marks on its list and the active element PElemtr. Options and search history are
 * globals, so a test that depends on one sets it before opening the window.
 */
#include "registry/windows/search_window.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_options.h"
#include "registry/state_reset.h"
#include "registry/values/search_conditions.h"
#include "registry/windows/grid_sort_window.h"
#include "standard_registries_fixture.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {
namespace {

using test::Clicca;

// Gives each test five customers, in this list order: Rossi Mario, Bianchi Luca, Rossi Anna, Verdi
// Giorgio, Neri Paolo. The row numbers and counts expected below rest on that order.
class FinestraRicercaTest : public test::RegistriStandardTest {
 protected:
  // The base set-up must come first, because it creates the customers' archive that
  // ClientiPerRicerca fills and returns. The list starts in its natural order; the reversed-list
  // test overrides both DAT values before it opens the window.
  void SetUp() override {
    RegistriStandardTest::SetUp();
    a_ = ClientiPerRicerca();
    a_->DAT.RicercaInversaOk = false;
    a_->DAT.NumElemRicerca = 3000;
  }

  // The handler is stored under the dialog's name, so a second call replaces the first, and one
  // handler serves every opening until then. The cast is unchecked: only a TFormRicer may arrive
  // under this name. Handlers that capture locals by reference need those locals to outlive the
  // last opening.
  void Gestisci(std::function<void(TFormRicer&)> gestore) {
    porta().gestori[QStringLiteral("FormRicer")] = [gestore](QDialog& d) {
      gestore(static_cast<TFormRicer&>(d));
    };
  }
  // Walks the archive's list, not the grid, so the names come in list order however the table was
  // sorted or reversed.
  QStringList Scelti() const {
    QStringList nomi;
    for (const ELEM* e = a_->PE; e; e = e->Psucc)
      if (e->ValidoSel) nomi << LeggiCampoElementoNumPulito(a_, e, 1);
    return nomi;
  }
  static QString NomeCorrente(const RecArchivio* a) {
    return a->PElemtr ? LeggiCampoElementoNumPulito(a, a->PElemtr, 1) : QString();
  }
  // The search column of the name (field 1) in the field boxes.
  int ColonnaNome() const {
    // The result is an index into the field boxes, where 0 stands for all the fields. The grid has
    // the "N." and "Selez." columns in front, so the same field is at this index + 1 there.
    return a_->DatiCampi[std::size_t(NumCampoAttivo(a_, 1))].CorrDaNumAAtt12_0Ana1Ric[1];
  }
  // Fills only row 1 and then starts the search. Conditions on rows 2 and 3 must already be set
  // when this is called, or they take no part in it.
  static void Cerca(TFormRicer& f, int colonna, int condizione, const QString& valore) {
    f.Riga1.campo->setCurrentIndex(colonna);
    f.Riga1.condizione->setCurrentIndex(condizione);
    f.Riga1.valore->setEditText(valore);
    Clicca(f, QStringLiteral("BitBtn1"));
  }
  // Not owned: the base fixture's TearDown frees the registry's elements and deletes the context.
  RecArchivio* a_ = nullptr;
};

TEST_F(FinestraRicercaTest, OpensWithEveryElementListedAndTheHeadings) {
  Gestisci([this](TFormRicer& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cliente"));
    EXPECT_EQ(f.Label8->text(), QStringLiteral("Seleziona Cliente"));
    // The grid has 101 rows with only five elements loaded, so its row count says nothing about
    // the results; Label5 carries the count.
    EXPECT_EQ(f.DrawGrid1->rowCount(), 101);
    EXPECT_EQ(f.DrawGrid1->Cella(0, 0), QStringLiteral("N."));
    EXPECT_EQ(f.DrawGrid1->Cella(1, 0), QStringLiteral("Selez."));
    EXPECT_EQ(f.DrawGrid1->Cella(ColonnaNome() + 1, 0), LeggiNomeCampo(a_, NumCampoAttivo(a_, 1)));
    EXPECT_EQ(f.DrawGrid1->Cella(ColonnaNome() + 1, 2), QStringLiteral("Bianchi Luca"));
    EXPECT_EQ(f.Riga1.campo->itemText(0), TuttiICampi);
    EXPECT_EQ(f.Label5->text(), QStringLiteral("5 / 5"));
    EXPECT_TRUE(f.BitBtn7->isVisibleTo(&f));
    EXPECT_EQ(f.BitBtn5->text(), QStringLiteral("Tutti i 5 in tabella"));
    EXPECT_EQ(f.BitBtn3->text(), QStringLiteral("Ok elemento attivo"));
    f.reject();
  });
  EXPECT_FALSE(
      RicercaElementi(a_, QStringLiteral("Cliente"), false, true, false, false, false, false));
  EXPECT_EQ(a_->PElemtr, nullptr);
}

// The document's party picker runs the quick search first; when it chooses nothing the window
// shows every element it counts, none marked, as an opening without it does.
TEST_F(FinestraRicercaTest, AQuickSearchThatChoosesNothingLeavesEveryCountedRowShown) {
  // Proves that the handler ran. Without it, the expectations inside would pass unnoticed if the
  // window never opened.
  bool vista = false;
  Gestisci([this, &vista](TFormRicer& f) {
    vista = true;
    EXPECT_EQ(f.Label5->text(), QStringLiteral("5 / 5"));
    QStringList nomi;
    for (int r = 1; r <= 5; ++r) {
      nomi << f.DrawGrid1->Cella(ColonnaNome() + 1, r);
      EXPECT_TRUE(f.DrawGrid1->Cella(1, r).isEmpty()) << "riga " << r << " marcata";
    }
    // Sorted before comparing, so the test fixes which rows are shown but not their order.
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{"Bianchi Luca", "Neri Paolo", "Rossi Anna", "Rossi Mario",
                                 "Verdi Giorgio"}));
    EXPECT_EQ(f.Label6->text(), QString());
    f.reject();
  });
  EXPECT_FALSE(RicercaElementi(a_, QStringLiteral("Cliente documento"), true, false, true, false,
                               false, true));
  EXPECT_TRUE(vista);
}

TEST_F(FinestraRicercaTest, SearchAndConfirmTheActiveElement) {
  Gestisci([this](TFormRicer& f) {
    Cerca(f, ColonnaNome(), 1, QStringLiteral("rossi"));
    EXPECT_EQ(f.NumeroRisultati, 2);
    EXPECT_EQ(f.Label5->text(), QStringLiteral("2 / 5"));
    EXPECT_EQ(f.BitBtn2->text(), QStringLiteral("Ricerca sui 2"));
    // The results are Rossi Mario in row 1 and Rossi Anna in row 2. Nothing is marked, so BitBtn3
    // confirms the current row.
    f.DrawGrid1->setCurrentCell(2, 2);
    Clicca(f, QStringLiteral("BitBtn3"));
  });
  EXPECT_TRUE(
      RicercaElementi(a_, QStringLiteral("Cliente"), false, true, false, false, false, false));
  EXPECT_EQ(Scelti(), QStringList{QStringLiteral("Rossi Anna")});
  EXPECT_EQ(NomeCorrente(a_), QStringLiteral("Rossi Anna"));
  // The value went to the top of the history, saved with the archive's options.
  EXPECT_EQ(TestiRicercaRecenti[std::size_t(IndiceArchivio(AClienti7))][0],
            QStringLiteral("rossi"));
}

// The value boxes keep the history of the registry they were filled for. The registry of the
// next company carries the same number: after a company change they show its own history.
TEST_F(FinestraRicercaTest, AfterACompanyChangeTheBoxesOfferTheNewRegistrysHistory) {
  auto& storia = TestiRicercaRecenti[std::size_t(IndiceArchivio(AClienti7))];
  QStringList offerti;
  // Serves both openings below, so it clears the list first; otherwise the second opening would
  // add its texts to those of the first.
  Gestisci([&offerti](TFormRicer& f) {
    offerti.clear();
    for (int i = 0; i < f.Riga1.valore->count(); ++i) offerti << f.Riga1.valore->itemText(i);
    f.reject();
  });
  // The history is global and may hold texts from earlier tests. Emptying it leaves one entry, and
  // the expected list of exactly one text also shows that empty entries are not offered.
  storia.fill(QString());
  storia[0] = QStringLiteral("rossi");
  RicercaElementi(a_, QStringLiteral("Cliente"), false, true, false, false, false, false);
  EXPECT_EQ(offerti, QStringList{QStringLiteral("rossi")});

  // The new company's registry options hold its own history.
  storia[0] = QStringLiteral("bianchi");
  AzzeraStatoArchiviAzienda();
  RicercaElementi(a_, QStringLiteral("Cliente"), false, true, false, false, false, false);
  EXPECT_EQ(offerti, QStringList{QStringLiteral("bianchi")});
}

TEST_F(FinestraRicercaTest, MarkingSeveralRowsAndTheRowsTwoAndThreeNarrowTheResult) {
  Gestisci([this](TFormRicer& f) {
    Cerca(f, ColonnaNome(), 11, QStringLiteral("rossi"));  // NON contengono: three
    EXPECT_EQ(f.NumeroRisultati, 3);
    Clicca(f, QStringLiteral("Button_and"));
    f.Riga2.campo->setCurrentIndex(ColonnaNome());
    f.Riga2.condizione->setCurrentIndex(1);
    f.Riga2.valore->setEditText(QStringLiteral("i"));  // Bianchi, Neri (and Verdi Giorgio)
    Clicca(f, QStringLiteral("Button_and3"));
    f.Riga3.campo->setCurrentIndex(ColonnaNome());
    f.Riga3.condizione->setCurrentIndex(11);
    f.Riga3.valore->setEditText(QStringLiteral("verdi"));
    Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(f.NumeroRisultati, 2);
    // Row 1 is Bianchi Luca and row 2 Neri Paolo. Once rows are marked, the button counts and
    // confirms the marks instead of the current row.
    f.InvertiMarcatore(1);
    f.InvertiMarcatore(2);
    EXPECT_EQ(f.BitBtn3->text(), QStringLiteral("Ok i 2 selezionati"));
    Clicca(f, QStringLiteral("BitBtn3"));
  });
  EXPECT_TRUE(
      RicercaElementi(a_, QStringLiteral("Clienti"), false, true, false, false, false, false));
  EXPECT_EQ(Scelti(), (QStringList{QStringLiteral("Bianchi Luca"), QStringLiteral("Neri Paolo")}));
  // With several elements chosen, the active one is the first of them.
  EXPECT_EQ(NomeCorrente(a_), QStringLiteral("Bianchi Luca"));
}

// "NON duplicati" on row 2 or 3 leaves out every copy of a repeated name, the first one too,
// as on row 1, and ticks "visualizza anche l'originale" as row 1 does.
TEST_F(FinestraRicercaTest, NotDuplicatesOnTheRowsTwoAndThreeLeavesOutTheFirstCopy) {
  // Makes six elements with two copies of Rossi Mario. Leaving out both gives 4; keeping the first
  // copy would give 5.
  Aggiungi(a_, {{1, "Rossi Mario"}});
  Ricarica(a_);
  for (int riga : {2, 3}) {
    SCOPED_TRACE(riga);
    // Starts at a value no search can give, so a handler that never ran fails the check after the
    // call.
    int risultati = -1;
    bool originale = false;
    Gestisci([this, riga, &risultati, &originale](TFormRicer& f) {
      // Unticked first, so that a tick found after the search can only come from the condition on
      // the row under test.
      f.CheckBox_dpl->setChecked(false);
      Clicca(f, QStringLiteral("Button_and"));
      TFormRicer::RigaCondizione* r = &f.Riga2;
      if (riga == 3) {
        Clicca(f, QStringLiteral("Button_and3"));
        f.Riga2.campo->setCurrentIndex(ColonnaNome());
        f.Riga2.condizione->setCurrentIndex(1);  // contengono "": every element
        f.Riga2.valore->setEditText(QString());
        r = &f.Riga3;
      }
      r->campo->setCurrentIndex(ColonnaNome());
      r->condizione->setCurrentIndex(12);
      // Called last because it starts the search. Row 1 lets all six through, so the count depends
      // only on the row under test.
      Cerca(f, ColonnaNome(), 11, QStringLiteral("zzz"));  // NON contengono: all six
      risultati = f.NumeroRisultati;
      originale = f.CheckBox_dpl->isChecked();
      f.reject();
    });
    RicercaElementi(a_, QStringLiteral("Clienti"), false, true, false, false, false, false);
    EXPECT_EQ(risultati, 4);  // Bianchi Luca, Rossi Anna, Verdi Giorgio, Neri Paolo
    EXPECT_TRUE(originale);
  }
}

TEST_F(FinestraRicercaTest, OneOnlyClosesAtTheFirstMark) {
  Gestisci([](TFormRicer& f) {
    EXPECT_TRUE(f.CheckBox1->isChecked());
    // setCurrentCell takes row then column, while Cella takes column then row. This is row 4,
    // Verdi Giorgio.
    f.DrawGrid1->setCurrentCell(4, 2);
    // Return marks the row, and with one choice only that also accepts the window: BitBtn3 is
    // never pressed.
    EXPECT_TRUE(f.DrawGrid1->TastoMovimento(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(f.result(), QDialog::Accepted);
  });
  EXPECT_TRUE(
      RicercaElementi(a_, QStringLiteral("Cliente"), true, false, false, false, false, false));
  EXPECT_EQ(Scelti(), QStringList{QStringLiteral("Verdi Giorgio")});
}

TEST_F(FinestraRicercaTest, ASingleResultIsChosenByItselfAndKeptWhateverTheClosing) {
  // ClientiPerRicerca turns this option off again in every SetUp, so it does not reach the next
  // test of this fixture.
  RicercaSelezionaUnicoOk = true;
  Gestisci([this](TFormRicer& f) {
    Cerca(f, ColonnaNome(), 1, QStringLiteral("verdi"));
    EXPECT_TRUE(f.SceltaAutomatica);
    EXPECT_TRUE(SceltaConfermata);
    Clicca(f, QStringLiteral("BitBtn4"));  // Annulla after the automatic choice
  });
  EXPECT_TRUE(
      RicercaElementi(a_, QStringLiteral("Cliente"), false, true, false, false, false, false));
  EXPECT_EQ(NomeCorrente(a_), QStringLiteral("Verdi Giorgio"));
  // A call with a field and a text that find one element does not show the window at all.
  porta().gestori.clear();
  EXPECT_TRUE(InizializzaRicerca(a_, QStringLiteral("Cliente"), QStringLiteral("neri"), false,
                                 false, false, false, false, false, false, 1, 1));
  EXPECT_EQ(NomeCorrente(a_), QStringLiteral("Neri Paolo"));
}

TEST_F(FinestraRicercaTest, AllOfTheTableOrTheArchive) {
  Gestisci([this](TFormRicer& f) {
    Cerca(f, ColonnaNome(), 1, QStringLiteral("nessuno"));
    EXPECT_EQ(f.NumeroRisultati, 0);
    Clicca(f, QStringLiteral("BitBtn5"));  // none in the table: the whole archive
  });
  EXPECT_TRUE(
      RicercaElementi(a_, QStringLiteral("Clienti"), false, true, false, false, false, false));
  EXPECT_EQ(Scelti().size(), 5);
  EXPECT_EQ(a_->PElemtr, a_->PE);
  // The first call left all five elements chosen. Finding only the two Rossi afterwards shows that
  // marks do not add up from one call to the next.
  Gestisci([this](TFormRicer& f) {
    Cerca(f, ColonnaNome(), 0, QStringLiteral("rossi"));
    Clicca(f, QStringLiteral("BitBtn5"));
  });
  EXPECT_TRUE(
      RicercaElementi(a_, QStringLiteral("Clienti"), false, true, false, false, false, false));
  EXPECT_EQ(Scelti(), (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("Rossi Anna")}));
}

TEST_F(FinestraRicercaTest, ReversedListShowsTheLastFirstAndChoosesByNumberAfterASort) {
  a_->DAT.RicercaInversaOk = true;
  // Three of the five elements plus the heading make 4 rows. Reversed, they are Neri Paolo, Verdi
  // Giorgio, Rossi Anna.
  a_->DAT.NumElemRicerca = 3;
  Gestisci([this](TFormRicer& f) {
    EXPECT_EQ(f.DrawGrid1->rowCount(), 4);
    const int c = ColonnaNome() + 1;
    EXPECT_EQ(f.DrawGrid1->Cella(c, 1), QStringLiteral("Neri Paolo"));
    EXPECT_EQ(f.DrawGrid1->Cella(c, 3), QStringLiteral("Rossi Anna"));
    // Sorted by name through the sort dialog, the marked row still names its element.
    OrdinaGriglia(*f.DrawGrid1, QString(), QString(), c, 0, 1, 3, 1, 0, 0, true);
    // The sort was called from the test and not through the window, so the form has to be told its
    // outcome.
    f.TabellaOrdinata = OrdinamentoGrigliaFatto;
    EXPECT_EQ(f.DrawGrid1->Cella(c, 1), QStringLiteral("Neri Paolo"));
    EXPECT_EQ(f.DrawGrid1->Cella(c, 2), QStringLiteral("Rossi Anna"));
    // Before the sort, row 2 was Verdi Giorgio; now it is Rossi Anna. Choosing by the row's old
    // position would pick the wrong element.
    f.InvertiMarcatore(2);
    Clicca(f, QStringLiteral("BitBtn3"));
  });
  EXPECT_TRUE(
      RicercaElementi(a_, QStringLiteral("Clienti"), false, true, false, false, false, false));
  EXPECT_EQ(Scelti(), QStringList{QStringLiteral("Rossi Anna")});
}

TEST_F(FinestraRicercaTest, ChoosingAnElementsFieldValue) {
  Gestisci([this](TFormRicer& f) {
    // The text given to the call has already been searched when the window opens, so no search is
    // started here.
    EXPECT_EQ(f.NumeroRisultati, 2);
    f.DrawGrid1->setCurrentCell(1, 2);
    Clicca(f, QStringLiteral("BitBtn3"));
  });
  QString risultato;
  EXPECT_TRUE(ScegliElementoArchivio(1, a_, QStringLiteral("rossi"), risultato, false));
  EXPECT_EQ(risultato, QStringLiteral("Rossi Mario"));
  Gestisci([](TFormRicer& f) { f.reject(); });
  EXPECT_FALSE(ScegliElementoArchivio(1, a_, QStringLiteral("bian"), risultato, false));
  // After a cancel the result holds the text that was searched, not the "Rossi Mario" left from
  // the call before. "bian" matches a single element, yet it is not taken by itself, as
  // RicercaSelezionaUnicoOk is off.
  EXPECT_EQ(risultato, QStringLiteral("bian"));
}

TEST_F(FinestraRicercaTest, ACodeSearchWithoutMatchesShowsNothing) {
  RecArchivio* articoli = ArchivioArticoli;
  Aggiungi(articoli, {{1, "ART01"}, {3, "Vite"}});
  Ricarica(articoli);
  EXPECT_FALSE(SelezionaElementoCodice(articoli, QStringLiteral("zzz"), true, false));
  // The return value is false for a cancelled window too; this flag is what tells a search that
  // found nothing.
  EXPECT_FALSE(RicercaConRisultati);
  Gestisci([](TFormRicer& f) {
    EXPECT_EQ(f.NumeroRisultati, 1);
    Clicca(f, QStringLiteral("BitBtn3"));
  });
  EXPECT_TRUE(SelezionaElementoCodice(articoli, QStringLiteral("art0"), true, false));
  EXPECT_TRUE(RicercaConRisultati);
  EXPECT_EQ(LeggiCampoElementoNumPulito(articoli, articoli->PElemtr, 1), QStringLiteral("ART01"));
}

TEST_F(FinestraRicercaTest, AnUnreadableNumberIsReported) {
  int numerica = 0;
  // Looks for the first search column whose field is numeric, going from the column to the field
  // number and from there to its NUMOK. The loop stops as soon as one is found.
  for (int k = 1; k <= a_->AritaAtt2_0Ana1Ric[1] && numerica == 0; ++k)
    if (a_->DatiCampi[std::size_t(a_->DatiCampi[std::size_t(k)].CorrDaAttANum21_0Ana1Ric[1])]
            .NUMOK == 1)
      numerica = k;
  // Column 0 would search all the fields, so going on without a numeric column would test
  // something else.
  ASSERT_GT(numerica, 0);
  Gestisci([numerica](TFormRicer& f) {
    Cerca(f, numerica, 4, QStringLiteral("dieci"));
    EXPECT_EQ(f.NumeroRisultati, 5);  // the table as it was
    f.reject();
  });
  EXPECT_FALSE(
      RicercaElementi(a_, QStringLiteral("Clienti"), false, true, false, false, false, false));
  // Fatal on failure, because the next line reads the first message.
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].contains(QStringLiteral("non è un numero valido")));
}

TEST_F(FinestraRicercaTest, TheArticleBeforeACount) {
  struct Caso {
    const char* conteggio;
    const char* articolo;
  };
  // The article follows the spoken Italian number: "gli" before a vowel (otto, undici, ottanta),
  // "i" otherwise. "1.100" is millecento and takes "i", although its digits begin with 11 once the
  // dot is dropped. The trailing space belongs to the result.
  for (const Caso& c : {Caso{"8", "gli "}, Caso{"11", "gli "}, Caso{"80", "gli "}, Caso{"12", "i "},
                        Caso{"25", "i "}, Caso{"1.100", "i "}}) {
    SCOPED_TRACE(c.conteggio);
    EXPECT_EQ(ArticoloConteggio(QString::fromLatin1(c.conteggio)), QString::fromLatin1(c.articolo));
  }
}

TEST_F(FinestraRicercaTest, WithoutTheWarehouseSearchEveryArticleIsChosen) {
  RecArchivio* articoli = ArchivioArticoli;
  Aggiungi(articoli, {{1, "A"}});
  Aggiungi(articoli, {{1, "B"}});
  Ricarica(articoli);
  RicercaArticoliMagazzinoOk = false;
  EXPECT_TRUE(SelezionaArticoliSenzaRicerca());
  EXPECT_EQ(ContaSelezionati(articoli->PE), 2);
  EXPECT_EQ(articoli->PElemtr, articoli->PE);
  RicercaArticoliMagazzinoOk = true;
  // Clears the marks of the first call, so that the count of 0 below shows that the second call
  // marks nothing.
  ImpostaSelezioneTutti(articoli->PE, false);
  EXPECT_FALSE(SelezionaArticoliSenzaRicerca());
  EXPECT_EQ(ContaSelezionati(articoli->PE), 0);
  // ClientiPerRicerca does not set this global, so it is turned off here before the next test.
  RicercaArticoliMagazzinoOk = false;
}

}  // namespace
}  // namespace qo
