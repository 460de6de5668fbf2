// What the search window keeps of its searches (parameter files, lock slots, stored results)
// and the tools of its result table (colours, widths, sort, the field's table, the analysis).

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/registry_files.h"
#include "registry/tables/column_totals_window.h"
#include "registry/tables/lookup_tables.h"
#include "registry/values/search_conditions.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/search_parameters.h"
#include "registry/windows/search_result_table.h"
#include "registry/windows/search_window.h"
#include "standard_registries_fixture.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

// The parameters become 40 lines in a fixed order, so a line's position is its meaning: 4 is the
// first condition, 6 the first value, 18 the column. Moving a field in the writer without the
// reader would shift all that follow.
TEST(ParametriRicercaFile, RigheEValoriDelFile) {
  ParametriRicerca p;
  p.conOriginale = true;
  p.condizione1 = 3;
  p.campo1 = QStringLiteral("Ragione Sociale");
  // Outer spaces and the inner tab are dropped on writing, so the value comes back as "rossi" and
  // not as it was set.
  p.valore1 = QStringLiteral("  ros\tsi ");
  p.riga2 = true;
  p.avvia = true;
  p.azione = 4;
  p.colonna = 5;
  const QStringList righe = RigheParametriRicerca(p);
  ASSERT_EQ(righe.size(), 40);
  EXPECT_EQ(righe[0], QStringLiteral("1"));
  EXPECT_EQ(righe[1], QString());  // 0 as an empty line
  EXPECT_EQ(righe[4], QStringLiteral("3"));
  EXPECT_EQ(righe[6], QStringLiteral("rossi"));
  EXPECT_EQ(righe[18], QStringLiteral("5"));
  EXPECT_EQ(righe[39], QStringLiteral("ScNfilVx9Ukj"));
  bool errore = false;
  const ParametriRicerca letti = LeggiRigheParametriRicerca(righe, errore);
  EXPECT_FALSE(errore);
  EXPECT_TRUE(letti.conOriginale);
  EXPECT_EQ(letti.campo1, p.campo1);
  EXPECT_EQ(letti.valore1, QStringLiteral("rossi"));
  EXPECT_TRUE(letti.riga2);
  EXPECT_FALSE(letti.riga3);
  EXPECT_EQ(letti.azione, 4);
  // A flag reads true only as "1"; a bad number reads 0 and is reported.
  QStringList alterate = righe;
  alterate[0] = QStringLiteral("S");
  alterate[4] = QStringLiteral("tre");
  // Reading does not stop at the bad number: the record is still returned, with 0 in that place,
  // and the caller learns of it through errore.
  const ParametriRicerca male = LeggiRigheParametriRicerca(alterate, errore);
  EXPECT_TRUE(errore);
  EXPECT_FALSE(male.conOriginale);
  EXPECT_EQ(male.condizione1, 0);
  EXPECT_EQ(CodiceConfigurazioneRicerca(AClienti7), QStringLiteral("~12"));
  EXPECT_EQ(CodiceConfigurazioneRicerca(AArticoli78), QStringLiteral("~14"));
  EXPECT_EQ(CodiceConfigurazioneRicerca(APersonale78), QStringLiteral("~15"));
}

TEST(TabellaRisultati, LarghezzeEValoriDistinti) {
  // The width is not simply proportional to the field length: 30 characters give 200, while a
  // single character still gets 32 and 500 characters get no more than 800.
  EXPECT_EQ(LarghezzaPredefinitaColonna(1), 32);
  EXPECT_EQ(LarghezzaPredefinitaColonna(30), 200);
  EXPECT_EQ(LarghezzaPredefinitaColonna(500), 800);
  // A, B, A: B then A, each at its last place.
  const auto righe = ValoriDistintiColonna(
      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(" A "), QString()},
      {QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre"),
       QStringLiteral("quattro")});
  // Four values give two rows: " A " is trimmed and counts as "A", and the empty value gives no
  // row. A therefore carries "tre", the text of its last occurrence, and not "uno".
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(righe[0], std::make_pair(QStringLiteral("B"), QStringLiteral("due")));
  EXPECT_EQ(righe[1], std::make_pair(QStringLiteral("A"), QStringLiteral("tre")));
}

TEST(TabellaRisultati, AnalisiDiUnaColonna) {
  // Zero counts as a row but belongs to neither sign: 4 rows are 2 positive, 1 negative and one
  // zero.
  const TotaliColonna t = AnalisiValoriColonna(
      {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("-5")}, 12,
      true);
  EXPECT_EQ(t.righe, 4);
  EXPECT_EQ(t.positiviConteggio, 2);
  EXPECT_EQ(t.positiviMinimo, 10);
  EXPECT_EQ(t.positiviMassimo, 20);
  EXPECT_EQ(t.positiviSomma, 30);
  EXPECT_EQ(t.negativiConteggio, 1);
  EXPECT_EQ(t.negativiMinimo, -5);
  EXPECT_EQ(t.negativiMassimo, -5);
  // The overall minimum and maximum, not sums of the two signs' extremes.
  EXPECT_EQ(MinimoComplessivo(t), -5);
  EXPECT_EQ(MassimoComplessivo(t), 20);
  const TotaliColonna zeri =
      AnalisiValoriColonna({QStringLiteral("0"), QStringLiteral("0,0000001")}, 12, true);
  // 0,0000001 is small enough to be taken as zero, so neither sign has a value and their extremes
  // stay at 0.
  EXPECT_EQ(zeri.positiviMinimo, 0);
  EXPECT_EQ(zeri.negativiMassimo, 0);
  EXPECT_EQ(MinimoComplessivo(zeri), 0);
  const TotaliColonna testo =
      AnalisiValoriColonna({QStringLiteral("abc"), QStringLiteral("abcdef")}, 30, false);
  // For a text column the same field holds the greatest length, here the 6 of "abcdef". The totals
  // window relies on this when it labels the figure "Lung. max".
  EXPECT_EQ(testo.positiviMinimo, 6);
}

// Adds nothing of its own; it gives the window test the environment with porta(), which the pure
// calculations above do without.
class TotaliTest : public test::AmbienteTest {};

TEST_F(TotaliTest, LaFinestraDeiTotali) {
  porta().gestori[QStringLiteral("TFormArSomm")] = [](QDialog& d) {
    auto& f = static_cast<TFormArSomm&>(d);
    EXPECT_EQ(f.Label_Elementi->text(), QStringLiteral("4 "));
    // The mean is over all rows, zero included: (10 + 20 + 0 - 5) / 4 = 6,25. The mean of the
    // positives divides by their own count: 30 / 2 = 15.
    EXPECT_EQ(f.Label_Media->text(), QStringLiteral("6,25 "));
    EXPECT_EQ(f.Label_Minimo->text(), QStringLiteral("-5,00 "));
    EXPECT_EQ(f.Label_Massimo->text(), QStringLiteral("20,00 "));
    EXPECT_EQ(f.Label_PMedia->text(), QStringLiteral("15,00 "));
    EXPECT_EQ(f.Label_PSomma->text(), QStringLiteral("30,00 "));
    EXPECT_EQ(f.Label_NMinimo->text(), QStringLiteral("-5,00 "));
    EXPECT_EQ(f.Label_NSomma->text(), QStringLiteral("-5,00 "));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Analisi dati campo: Prezzo")));
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  MostraTotaliColonna(QStringLiteral("Analisi dati campo: Prezzo"), 12, true,
                      AnalisiValoriColonna({QStringLiteral("10"), QStringLiteral("20"),
                                            QStringLiteral("0"), QStringLiteral("-5")},
                                           12, true));
  // Replaces the first handler under the same name. A text column has no signs and no sum, so the
  // second tab and the sum are hidden and the minimum's place shows the greatest length.
  porta().gestori[QStringLiteral("TFormArSomm")] = [](QDialog& d) {
    auto& f = static_cast<TFormArSomm&>(d);
    EXPECT_EQ(f.Label_TitMinimo->text(), QStringLiteral("Lung. max"));
    EXPECT_EQ(f.Label_Minimo->text(), QStringLiteral("6 "));
    EXPECT_FALSE(f.PageControl1->isTabVisible(1));
    EXPECT_FALSE(f.Label_Somma->isVisibleTo(&f));
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  MostraTotaliColonna(QStringLiteral("Analisi dati campo: Nome"), 30, false,
                      AnalisiValoriColonna({QStringLiteral("abcdef")}, 30, false));
}

// Opens the search window on the customers' archive and drives it through its own controls.
// Gestisci sets what happens inside, Apri shows the window and returns once the handler has closed
// it, and Cerca and Risultati work in between. What a window leaves behind is visible to the next
// Apri of the same test.
class StoricoRicercaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    a_ = ClientiPerRicerca();
  }
  // The key is "FormRicer", without the leading T of the class name. A handler registered as
  // "TFormRicer" would not be the one found here.
  void Gestisci(std::function<void(TFormRicer&)> gestore) {
    porta().gestori[QStringLiteral("FormRicer")] = [gestore](QDialog& d) {
      gestore(static_cast<TFormRicer&>(d));
    };
  }
  // Turns field 1 into its position in the search window's field list. In the grid the same field
  // is one column further on, because column 0 is "N.", hence the + 1 wherever a cell is read.
  int ColonnaNome() const {
    return a_->DatiCampi[std::size_t(NumCampoAttivo(a_, 1))].CorrDaNumAAtt12_0Ana1Ric[1];
  }
  // Fills only the first condition row and presses the search button; the other rows keep what
  // they had.
  void Cerca(TFormRicer& f, const QString& valore) {
    f.Riga1.campo->setCurrentIndex(ColonnaNome());
    f.Riga1.condizione->setCurrentIndex(1);
    f.Riga1.valore->setEditText(valore);
    Clicca(f, QStringLiteral("BitBtn1"));
  }
  QStringList Risultati(const TFormRicer& f) const {
    QStringList nomi;
    // Result rows count from 1, as row 0 is the heading.
    for (int r = 1; r <= f.NumeroRisultati; ++r) nomi << f.DrawGrid1->Cella(ColonnaNome() + 1, r);
    return nomi;
  }
  void Apri() {
    RicercaElementi(a_, QStringLiteral("Clienti"), false, true, false, false, false, false);
  }
  RecArchivio* a_ = nullptr;
};

TEST_F(StoricoRicercaTest, PrecedenteESuccessivaMostranoLeRicercheFatte) {
  Gestisci([this](TFormRicer& f) {
    EXPECT_FALSE(f.BitBtn_Prec->isEnabled());
    Cerca(f, QStringLiteral("rossi"));
    Cerca(f, QStringLiteral("verdi"));
    EXPECT_EQ(a_->DAT.MaskNumPrecRic, 2);
    Clicca(f, QStringLiteral("BitBtn_Prec"));
    // Going back restores both the rows and the value that was typed, so that what is shown and
    // the conditions agree. This is the first search, so there is nothing further back.
    EXPECT_EQ(Risultati(f),
              (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("Rossi Anna")}));
    EXPECT_EQ(f.Riga1.valore->currentText(), QStringLiteral("rossi"));
    EXPECT_FALSE(f.BitBtn_Prec->isEnabled());
    ASSERT_TRUE(f.BitBtn_Succ->isEnabled());
    Clicca(f, QStringLiteral("BitBtn_Succ"));
    EXPECT_EQ(Risultati(f), QStringList{QStringLiteral("Verdi Giorgio")});
    EXPECT_FALSE(f.BitBtn_Succ->isEnabled());
    f.reject();
  });
  Apri();
  // At the next opening the results of this run are there to be shown again.
  Gestisci([this](TFormRicer& f) {
    EXPECT_EQ(f.MascheraCorrente, 4);
    ASSERT_TRUE(f.BitBtn_Prec->isEnabled());
    Clicca(f, QStringLiteral("BitBtn_Prec"));
    // From a new opening, "previous" leads to the last search of the earlier run, "verdi", and not
    // to "rossi".
    EXPECT_EQ(Risultati(f), QStringList{QStringLiteral("Verdi Giorgio")});
    f.reject();
  });
  Apri();
}

// Past the 31st search the oldest result gives way: "previous" from the newest shows the one
// before it alone, never the union of two searches.
TEST_F(StoricoRicercaTest, OltreLaTrentunesimaRicercaSiRiciclaLaPiuVecchia) {
  // Neighbouring searches look for different people, so a stored result that was not cleared
  // before reuse would show up as an extra row.
  const QStringList nomi = {QStringLiteral("rossi mario"), QStringLiteral("bianchi"),
                            QStringLiteral("rossi anna"), QStringLiteral("verdi"),
                            QStringLiteral("neri")};
  Gestisci([&](TFormRicer& f) {
    // Searches run from index 0 to 33, and index i looks for nomi[i % 5]. The newest is 33,
    // "verdi"; one step back is 32 % 5 = 2, "rossi anna"; two steps back is 31 % 5 = 1, "bianchi".
    for (int i = 0; i < 34; ++i) Cerca(f, nomi[i % 5]);
    // The counter stops at the maximum instead of growing with each search, and the current mask
    // stays there too.
    EXPECT_EQ(a_->DAT.MaskNumPrecRic, MascheraMassimaRicerca);
    EXPECT_EQ(f.MascheraCorrente, MascheraMassimaRicerca);
    Clicca(f, QStringLiteral("BitBtn_Prec"));
    // The 33rd search (index 32): "rossi anna".
    EXPECT_EQ(Risultati(f), QStringList{QStringLiteral("Rossi Anna")});
    EXPECT_EQ(f.Riga1.valore->currentText(), QStringLiteral("rossi anna"));
    Clicca(f, QStringLiteral("BitBtn_Prec"));
    EXPECT_EQ(Risultati(f), QStringList{QStringLiteral("Bianchi Luca")});
    f.reject();
  });
  Apri();
}

TEST_F(StoricoRicercaTest, IlBloccoRiproponeLaRicercaSeguente) {
  // This global outlives the window, so it is emptied to start from no choice at all.
  RicercaBloccaScelte.clear();
  Gestisci([this](TFormRicer& f) {
    ASSERT_TRUE(f.CheckBox_Blocca->isVisibleTo(&f));
    EXPECT_FALSE(f.CheckBox_Blocca->isChecked());
    Cerca(f, QStringLiteral("neri"));
    f.CheckBox_Blocca->setChecked(true);
    f.reject();
  });
  Apri();
  // The choice is one character in a string of positions, and the customers' archive uses the
  // second. The others stay blank.
  EXPECT_EQ(RicercaBloccaScelte, QStringLiteral(" S       "));
  Gestisci([](TFormRicer& f) {
    EXPECT_TRUE(f.CheckBox_Blocca->isChecked());
    // The value is filled in at opening, before any search is run in this window.
    EXPECT_EQ(f.Riga1.valore->currentText(), QStringLiteral("neri"));
    f.CheckBox_Blocca->setChecked(false);
    f.reject();
  });
  Apri();
  // Clearing the box writes "N" rather than a blank, so a refusal stays distinct from a choice
  // never made. The next opening then finds the box unchecked.
  EXPECT_EQ(RicercaBloccaScelte, QStringLiteral(" N       "));
  Gestisci([](TFormRicer& f) {
    EXPECT_FALSE(f.CheckBox_Blocca->isChecked());
    f.reject();
  });
  Apri();
}

// The "Default" set of the archive kind: its button shows when its file exists; a condition
// index beyond the list takes the last condition and a field the archive no longer has leaves
// the field box without a choice; with "Avvia ricerca" the search and its action run.
TEST_F(StoricoRicercaTest, IlSetDefaultSiCaricaEAvvia) {
  ParametriRicerca p;
  // The field is stored by name, not by number, and the name is read from the archive so that it
  // matches whatever the field is called there.
  p.campo1 = LeggiNomeCampo(a_, NumCampoAttivo(a_, 1));
  // Deliberately past the end of the condition list, to reach the fallback to the last condition.
  p.condizione1 = 30;
  p.valore1 = QStringLiteral("rossi");
  ASSERT_TRUE(QDir().mkpath(CartellaSysUtente()));
  ASSERT_TRUE(
      platform::SalvaRigheTesto(NomeFileRicercaDefault(AClienti7), RigheParametriRicerca(p)));
  Gestisci([this](TFormRicer& f) {
    ASSERT_TRUE(f.Button_DefConf->isVisibleTo(&f));
    EXPECT_FALSE(f.ComboBox_Azione->isVisibleTo(&f));
    Clicca(f, QStringLiteral("Button_DefConf"));
    EXPECT_EQ(f.Riga1.campo->currentIndex(), ColonnaNome());
    EXPECT_EQ(f.Riga1.condizione->currentIndex(), f.Riga1.condizione->count() - 1);
    EXPECT_EQ(f.Riga1.valore->currentText(), QStringLiteral("rossi"));
    // A field the archive no longer has leaves the field box without a choice.
    ParametriRicerca altro;
    altro.campo1 = QStringLiteral("Campo che non esiste");
    // The file is replaced while the window is open, and the next click sees the new content: the
    // set is read at each click, not once at opening.
    ASSERT_TRUE(
        platform::SalvaRigheTesto(NomeFileRicercaDefault(AClienti7), RigheParametriRicerca(altro)));
    Clicca(f, QStringLiteral("Button_DefConf"));
    EXPECT_EQ(f.Riga1.campo->currentIndex(), -1);
    f.reject();
  });
  Apri();

  // The same set again, now with a valid condition and an action. The column is given as a grid
  // column, hence the + 1 on the field's position.
  p.condizione1 = 1;
  p.avvia = true;
  p.azione = 4;
  p.colonna = ColonnaNome() + 1;
  ASSERT_TRUE(
      platform::SalvaRigheTesto(NomeFileRicercaDefault(AClienti7), RigheParametriRicerca(p)));
  int ordinamenti = 0;
  // The action opens the sort window, which has to be answered here. The counter shows at the end
  // that it opened exactly once.
  porta().gestori[QStringLiteral("TFormTabOrd")] = [&ordinamenti](QDialog& d) {
    ++ordinamenti;
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  Gestisci([this](TFormRicer& f) {
    Clicca(f, QStringLiteral("Button_DefConf"));
    EXPECT_TRUE(f.ComboBox_Azione->isVisibleTo(&f));
    EXPECT_EQ(f.NumeroRisultati, 2);
    EXPECT_TRUE(f.TabellaOrdinata);
    // List order would be Mario before Anna, as in the test of the previous and next buttons, so
    // Anna first shows that the sort really ran.
    EXPECT_EQ(Risultati(f),
              (QStringList{QStringLiteral("Rossi Anna"), QStringLiteral("Rossi Mario")}));
    f.reject();
  });
  Apri();
  EXPECT_EQ(ordinamenti, 1);
}

TEST_F(StoricoRicercaTest, ColoriDellaTabella) {
  a_->DAT.GestScadenzaOk = true;
  a_->DAT.iNcScadenza = NumCampoAttivo(a_, 31);
  a_->DAT.ggAvvisoScadenza = 7;
  // Without an active expiry field the colour checks below would mean nothing, so the test stops
  // here.
  ASSERT_GT(a_->DAT.iNcScadenza, 0);
  // The work date is held both as three numbers and as a coded key, and the two are set together
  // so that they agree.
  GiornoLavoro = 10, MeseLavoro = 3, AnnoLavoro = 2024;
  ChiaveDataLavoro = CodificaData(10, 3, 2024);
  // An element without an expiry date counts as expired; a far expiry takes no colour.
  ELEM* senza = a_->PE;
  EXPECT_EQ(ColoreRigaElemento(a_, senza, true), ColoreScadenza);
  // With the last argument false the expiry is ignored and the row takes the archive's own colour.
  EXPECT_EQ(ColoreRigaElemento(a_, senza, false), ColoreArchivio(AClienti7, false));
  REC_254 testo;
  // An element's text is read, changed in one field and written back whole; changing the copy
  // alone would not touch the archive.
  testo.s = TestoElemento(senza->Psucc);
  ScriviCampo(a_, testo, QStringLiteral("30/12/2024"), a_->DAT.iNcScadenza);
  ImpostaTestoElemento(senza->Psucc, testo.s);
  EXPECT_EQ(ColoreRigaElemento(a_, senza->Psucc, true), ColoreArchivio(AClienti7, false));
  // 15 March is five days after the work date of 10 March, inside the 7 days of warning, so the
  // row is coloured although it has not yet expired.
  ScriviCampo(a_, testo, QStringLiteral("15/03/2024"), a_->DAT.iNcScadenza);
  ImpostaTestoElemento(senza->Psucc, testo.s);
  EXPECT_EQ(ColoreRigaElemento(a_, senza->Psucc, true), ColoreScadenza);

  Gestisci([this](TFormRicer& f) {
    Cerca(f, QStringLiteral("rossi"));
    // Marks the second of the two "rossi" rows, so the checks below look at a row that is both
    // found and marked.
    f.InvertiMarcatore(2);
    const int c = ColonnaNome() + 1;
    // The searched value: light yellow, also on a marked row.
    EXPECT_EQ(f.DrawGrid1->AspettoDi(c, 2).sfondo,
              ColoreDaNumero(CambiaLuminosita(ColoreValoreCercato, 15)));
    // Column "Selez." in red.
    EXPECT_EQ(f.DrawGrid1->AspettoDi(1, 2).testo, QColor(Qt::red));
    f.reject();
  });
  Apri();
}

TEST_F(StoricoRicercaTest, LarghezzeMemorizzatePerArchivio) {
  const int c = ColonnaNome() + 1;
  Gestisci([c](TFormRicer& f) {
    // An unusual width, so that finding it again cannot be mistaken for a default one.
    f.DrawGrid1->ImpostaLarghezzaColonna(c, 321);
    f.reject();
  });
  Apri();
  // The widths are saved even though the window is closed by reject, since they do not depend on a
  // confirmed choice.
  EXPECT_TRUE(platform::EsisteFile(NomeFileLarghCol(a_->NUMARCH)));
  // Another archive in between, then the customers again: their widths come back.
  Gestisci([](TFormRicer& f) { f.reject(); });
  RicercaElementi(ArchivioFornitori, QStringLiteral("Fornitori"), false, true, false, false, false,
                  false);
  Gestisci([c, this](TFormRicer& f) {
    EXPECT_EQ(f.DrawGrid1->LarghezzaColonna(c), 321);
    // Going back to the defaults works out each width from the field length again, which drops the
    // remembered 321 from the grid.
    f.LarghezzeColonnePredefinite();
    EXPECT_EQ(
        f.DrawGrid1->LarghezzaColonna(c),
        LarghezzaPredefinitaColonna(a_->DatiCampi[std::size_t(NumCampoAttivo(a_, 1))].LunghCampo));
    f.reject();
  });
  Apri();
}

// "Crea tabella ass. al campo" writes each value once, at its last place; the sort by "N." puts
// the rows back in list order.
TEST_F(StoricoRicercaTest, TabellaDelCampoEOrdinamento) {
  const int citta = NumCampoAttivo(a_, 4);
  int k = 0;
  for (ELEM* e = a_->PE; e; e = e->Psucc, ++k) {
    REC_254 t;
    t.s = TestoElemento(e);
    // The list holds one city for each customer of the fixture, taken by position. A customer
    // added there needs a value here too, or the index would run past the end.
    ScriviCampo(a_, t, QStringList{"Roma", "Milano", "Roma", "", "Napoli"}[k], citta);
    ImpostaTestoElemento(e, t.s);
  }
  const int colonnaCitta = a_->DatiCampi[std::size_t(citta)].CorrDaNumAAtt12_0Ana1Ric[1];
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  Gestisci([&](TFormRicer& f) {
    f.Riga1.campo->setCurrentIndex(colonnaCitta);
    // The answer is queued before the call, because CreaTabellaCampo asks for confirmation while
    // it runs.
    porta().Rispondi(1);
    f.CreaTabellaCampo();
    // The sort takes the column of the current cell. Here the row comes first and the column
    // second, while Cella and AspettoDi take the column first.
    f.DrawGrid1->setCurrentCell(1, colonnaCitta + 1);
    f.OrdinaRisultati();
    // The customer without a city sorts before the named ones, so Milano is in the second row.
    EXPECT_EQ(f.DrawGrid1->Cella(colonnaCitta + 1, 1), QString());
    EXPECT_EQ(f.DrawGrid1->Cella(colonnaCitta + 1, 2), QStringLiteral("Milano"));
    // The signal is emitted by hand in place of a mouse click on the heading, which makes "N." the
    // column of the next sort.
    emit f.DrawGrid1->cellClicked(0, 0);  // the heading of "N."
    f.OrdinaRisultati();
    // Rossi Mario is first in the list again, and the fifth row bears number 5.
    EXPECT_EQ(f.DrawGrid1->Cella(ColonnaNome() + 1, 1), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f.DrawGrid1->Cella(0, 5), QStringLiteral("5"));
    f.reject();
  });
  Apri();
  QStringList righe;
  ASSERT_TRUE(
      platform::LeggiRigheTesto(PercorsoTabella(a_->DatiCampi[std::size_t(citta)].NFTAB), righe));
  // Each value takes two lines, the second left empty here. Roma stands after Milano because its
  // last occurrence is the third customer, and the customer without a city adds no entry.
  EXPECT_EQ(righe, (QStringList{QStringLiteral("Milano"), QString(), QStringLiteral("Roma"),
                                QString(), QStringLiteral("Napoli"), QString()}));
}

}  // namespace
}  // namespace qo
