// The counter user of a sale or goods movement: the callers' conditions as a table of cases, the
// list the window "Seleziona Utente" shows, and the window driven as a person would.

#include "warehouse/goods_settings/user_choice.h"

#include "foundation/globals.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/goods_settings/user_choice_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Works on globals: SalvaUtenti fills ParametriEditor and writes it to the archives folder,
// Gestisci registers what the person will do in the window, and then the test calls the function
// that may open it. The action must be registered before that call. The outcome is read from the
// return value and from UtenteScelto.
class SceltaUtenteTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = Percorso(QStringLiteral("Dati/Archivi"));
    // Saving fails when the archives folder is not there, so it is made before any test writes its
    // users.
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
  }
  // Writes the users of a kind into its file: names 1..n, all active unless listed.
  static void SalvaUtenti(int tipo, const QStringList& nomi,
                          std::initializer_list<int> inattivi = {}, bool gestione = true) {
    // Loading first gives every other setting a value of this kind, so the save below changes only
    // the users and the switch. It also leaves ParametriEditor holding this kind when the helper
    // returns.
    CaricaParametriEditor(tipo);
    ParametriEditor.GestionePiuUtentiOk = gestione;
    // Slots count from 1 and the list from 0: with two names, nomi[0] goes to slot 1, nomi[1] to
    // slot 2, and the later slots are emptied and switched off. An empty name inside the list
    // still leaves its slot active.
    for (int n = 1; n <= NumeroUtentiEditor; ++n) {
      ParametriEditor.NomiUtenti[n] = n <= nomi.size() ? nomi[n - 1] : QString();
      ParametriEditor.UtentiAttivi[n] = n <= nomi.size();
    }
    // These are slot numbers, not list positions, and they come after the loop, which would switch
    // them on again.
    for (int n : inattivi) ParametriEditor.UtentiAttivi[n] = false;
    // A failed ASSERT leaves only this helper; the calling test runs on with the users unsaved.
    ASSERT_TRUE(SalvaParametriEditor(tipo));
  }
  // The person's action on the window, by what it shows.
  void Gestisci(std::function<void(QDialog&)> azione) {
    // The action stays registered for later openings until another one replaces it or the table is
    // cleared.
    test::Porta().gestori[QStringLiteral("TFormScUtente")] = std::move(azione);
  }
};

TEST(SceltaUtentePreparata, ListsGenericThenActiveNamedUsersAndSwitchesToTheListAboveSixItems) {
  RecParametriEditor p;
  p.NomiUtenti[1] = QStringLiteral("Anna");
  p.UtentiAttivi[1] = true;
  p.NomiUtenti[2] = QStringLiteral("Bruno");  // inactive
  p.NomiUtenti[3] = QStringLiteral("   ");    // active, blank name
  p.UtentiAttivi[3] = true;
  p.NomiUtenti[5] = QStringLiteral("Carla");
  p.UtentiAttivi[5] = true;
  p.NomiUtenti[9] = QStringLiteral("Dario");
  p.UtentiAttivi[9] = true;
  p.NomiUtenti[30] = QStringLiteral("Elio");
  p.UtentiAttivi[30] = true;
  SceltaUtentePreparata s = PreparaSceltaUtente(3, p);
  // Of the six slots filled in, Bruno drops out as inactive and slot 3 because its name is only
  // spaces, which leaves four names after the generic item.
  EXPECT_EQ(s.voci, (QStringList{QStringLiteral("\"Utente generico\""), QStringLiteral("Anna"),
                                 QStringLiteral("Carla"), QStringLiteral("Dario"),
                                 QStringLiteral("Elio")}));
  EXPECT_FALSE(s.elenco);
  EXPECT_EQ(s.etichetta,
            QStringLiteral("Selezionare l’Utente che effettua lo scarico della merce"));
  // Generic + 5 users: radio buttons; generic + 6: the list.
  p.NomiUtenti[10] = QStringLiteral("Fabio");
  p.UtentiAttivi[10] = true;
  EXPECT_FALSE(PreparaSceltaUtente(3, p).elenco);
  EXPECT_EQ(PreparaSceltaUtente(3, p).voci.size(), 6);
  p.NomiUtenti[11] = QStringLiteral("Gino");
  p.UtentiAttivi[11] = true;
  EXPECT_TRUE(PreparaSceltaUtente(3, p).elenco);

  struct Caso {
    int tipo;
    const char* etichetta;
  };
  // Kind 0 gets the same text as kind 5. The texts hold a typographic apostrophe, hence fromUtf8
  // on the plain char strings.
  for (const Caso& c :
       {Caso{1, "Selezionare l’Utente che effettua la vendita"},
        Caso{2, "Selezionare l’Utente che effettua il carico da inventario"},
        Caso{4, "Selezionare l’Utente che effettua lo Spostamento della Merce fra Magazzini"},
        Caso{5, "Selezionare l’Utente che effettua il carico"},
        Caso{0, "Selezionare l’Utente che effettua il carico"}})
    EXPECT_EQ(EtichettaSceltaUtente(c.tipo), QString::fromUtf8(c.etichetta)) << c.tipo;
}

// The way back from an item goes by its text alone, so active users with the same name cannot be
// told apart: slot 2 is skipped as inactive and slot 4 wins over slot 7. A name that is not found
// gives 0, the same answer as the generic item.
TEST(SceltaUtentePreparata, ChosenNameGivesTheFirstActiveUserWithItAndTheGenericItemGivesZero) {
  RecParametriEditor p;
  p.NomiUtenti[2] = QStringLiteral("Anna");  // inactive: never the answer
  p.NomiUtenti[4] = QStringLiteral("Anna");
  p.UtentiAttivi[4] = true;
  p.NomiUtenti[7] = QStringLiteral("Anna");
  p.UtentiAttivi[7] = true;
  EXPECT_EQ(UtenteDaVoce(QStringLiteral("Anna"), p), 4);
  EXPECT_EQ(UtenteDaVoce(VoceUtenteGenerico, p), 0);
  EXPECT_EQ(UtenteDaVoce(QStringLiteral("Nessuno"), p), 0);
}

// The callers' conditions. "scelta" is the item the person clicks when the window opens (empty:
// "Chiudi"); finestra whether the window must open.
struct CasoChiamante {
  const char* nome;
  bool gestione;     // "Gestire più Utenti ..."
  bool password;     // "Associare agli Utenti registrati con password"
  bool login;        // the program's users log in
  int utenteAttivo;  // the logged-in user
  bool scarico;      // retail window in unloading mode
  bool editorRighe;  // retail window serving the line editor
  // 0 stands for no user given; the window is then free to work one out.
  int utenteDato;    // user given to the retail window
  const char* scelta;
  bool finestra;
  bool apre;  // the caller opens its window
  // Compared only where apre is true.
  int utente;
};

TEST_F(SceltaUtenteTest, RetailWindowTakesTheBoundLoginAsksOnlyWhenUnloadingAndKeepsAGivenUser) {
  // The rows also fix which condition wins. With the management off, the bound login 7 still gives
  // 0; a given user 4 is kept although the window is unloading; serving the line editor gives 0
  // without asking. A bound login of 99 is brought down to 30, the last user slot.
  const CasoChiamante casi[] = {
      {"gestione spenta", false, true, true, 7, true, false, 0, "", false, true, 0},
      {"utente dato", true, false, false, 0, true, false, 4, "", false, true, 4},
      {"per l'editor delle righe", true, false, false, 0, true, true, 0, "", false, true, 0},
      {"login legato", true, true, true, 7, true, false, 0, "", false, true, 7},
      {"login legato, amministratore oltre 30", true, true, true, 99, false, false, 0, "", false,
       true, 30},
      {"password senza login, vendita", true, true, false, 7, false, false, 0, "", false, true, 0},
      {"vendita senza password", true, false, true, 7, false, false, 0, "", false, true, 0},
      {"scarico: sceglie Bruno", true, false, true, 7, true, false, 0, "Bruno", true, true, 2},
      {"scarico, password senza login: sceglie generico", true, true, false, 7, true, false, 0,
       "\"Utente generico\"", true, true, 0},
      {"scarico: chiude", true, false, false, 0, true, false, 0, "", true, false, 0},
  };
  for (const CasoChiamante& c : casi) {
    SCOPED_TRACE(c.nome);
    SalvaUtenti(TipoEditorScaricoMerce, {QStringLiteral("Anna"), QStringLiteral("Bruno")}, {},
                c.gestione);
    CaricaParametriEditor(c.scarico ? TipoEditorScaricoMerce : TipoEditorVendita);
    // Only the unloading kind has a file here, so for the sale rows the load above brings in
    // defaults, and the switch has to be set again.
    ParametriEditor.GestionePiuUtentiOk = c.gestione;
    // Must follow the load, which overwrites this global along with ParametriEditor.
    UtentiConPasswordOk = c.password;
    GestioneUtentiAttiva = c.login;
    NumUtenteAttivo = c.utenteAttivo;
    bool aperta = false;
    QString etichetta;
    Gestisci([&](QDialog& d) {
      aperta = true;
      etichetta = test::Controllo<QLabel>(d, QStringLiteral("Label2"))->text();
      auto* g = test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"));
      // An empty choice matches no item, since blank names are not listed, so the index is -1 and
      // the window is closed by its button. For "Bruno" the items are generic 0, Anna 1, Bruno 2.
      const int i = g->Voci().indexOf(QString::fromUtf8(c.scelta));
      if (i >= 0)
        g->Pulsante(i)->click();
      else
        test::Clicca(d, QStringLiteral("BitBtn2"));
    });
    // No case expects -1, so a call that returns true without setting the user is caught.
    int utente = -1;
    EXPECT_EQ(UtenteVenditaDettaglio(c.scarico, c.editorRighe, c.utenteDato, utente), c.apre);
    EXPECT_EQ(aperta, c.finestra);
    if (c.apre) EXPECT_EQ(utente, c.utente);
    if (aperta)
      EXPECT_EQ(etichetta,
                QStringLiteral("Selezionare l’Utente che effettua lo scarico della merce"));
    // The action holds references to locals of this round, so it must not outlive it.
    test::Porta().gestori.clear();
    test::Porta().gestoriChiamati.clear();
  }
}

// Retail sales are tied to the password users only when the setting "Associare agli Utenti
// registrati con password" is on and the program's users log in at start.
TEST_F(SceltaUtenteTest, SalesAreTiedToPasswordUsersOnlyWithTheSettingAndTheLogin) {
  struct Caso {
    bool password;
    bool login;
    bool legate;
  };
  // All four combinations, so that neither switch is enough alone.
  for (const Caso& c : {Caso{true, true, true}, Caso{true, false, false}, Caso{false, true, false},
                        Caso{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "password " << c.password << " login " << c.login);
    UtentiConPasswordOk = c.password;
    GestioneUtentiAttiva = c.login;
    EXPECT_EQ(VenditaConUtentiPassword(), c.legate);
  }
}

TEST_F(SceltaUtenteTest, GoodsWindowsAskWithTheirKindUnlessTheLoginIsBound) {
  SalvaUtenti(TipoEditorCaricoInventario,
              {QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla")});
  CaricaParametriEditor(TipoEditorCaricoInventario);
  GestioneUtentiAttiva = true;
  NumUtenteAttivo = 12;
  // Set after the load, which would overwrite it.
  UtentiConPasswordOk = true;
  int utente = -1;
  EXPECT_TRUE(UtenteMovimentoMerce(TipoEditorCaricoInventario, utente));
  // Only three users have names, yet 12 comes back: the login number is not looked up among them.
  EXPECT_EQ(utente, 12);

  // The login stays on; dropping the setting alone is enough to make the window ask.
  UtentiConPasswordOk = false;
  Gestisci([](QDialog& d) {
    EXPECT_EQ(test::Controllo<QLabel>(d, QStringLiteral("Label2"))->text(),
              QStringLiteral("Selezionare l’Utente che effettua il carico da inventario"));
    // Button 0 is the generic user, so button 3 is Carla in slot 3.
    test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"))->Pulsante(3)->click();
  });
  EXPECT_TRUE(UtenteMovimentoMerce(TipoEditorCaricoInventario, utente));
  EXPECT_EQ(utente, 3);
  EXPECT_EQ(UtenteScelto, 3);

  Gestisci([](QDialog& d) { d.reject(); });
  EXPECT_FALSE(UtenteMovimentoMerce(TipoEditorCaricoInventario, utente));
  EXPECT_EQ(UtenteScelto, 3);  // a choice closed without selection leaves the last one

  // The rejecting action is still registered: had the window opened, the call would have returned
  // false.
  ParametriEditor.GestionePiuUtentiOk = false;
  EXPECT_TRUE(UtenteMovimentoMerce(TipoEditorCaricoInventario, utente));
  EXPECT_EQ(utente, 0);
}

TEST_F(SceltaUtenteTest, SixItemsShowRadioButtonsAndAClickSelectsAtOnce) {
  // Slot 3 is active but blank and slot 7 is inactive, which leaves the generic item and five
  // names, the most that radio buttons show.
  SalvaUtenti(1,
              {QStringLiteral("Anna"), QStringLiteral("Bruno"), QString(), QStringLiteral("Carla"),
               QStringLiteral("Dario"), QStringLiteral("Elio"), QStringLiteral("Fabio")},
              {7});
  Gestisci([](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("Seleziona Utente")));
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join('\n').toStdString();
    auto* g = test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"));
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(test::Controllo<QComboBox>(d, QStringLiteral("ComboBox1_Vis"))->isVisible());
    EXPECT_FALSE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"))->isVisible());
    EXPECT_FALSE(test::Controllo<QWidget>(d, QStringLiteral("BitBtn1"))->isVisible());
    EXPECT_EQ(g->Voci().size(), 6);
    EXPECT_EQ(g->Voci().at(3), QStringLiteral("Carla"));
    g->Pulsante(3)->click();
  });
  ASSERT_TRUE(ScegliUtente(1));
  // Carla is item 3 but sits in slot 4, because the blank slot 3 takes no place in the window. The
  // result is the slot, not the item's position.
  EXPECT_EQ(UtenteScelto, 4);
}

// The four openings build on each other through UtenteScelto and SelezioneUtenteAuto, so their
// order matters.
TEST_F(SceltaUtenteTest, SevenItemsShowTheListWhereAutoSelectsOnChangeAndIsKeptForNextTime) {
  SalvaUtenti(1, {QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla"),
                  QStringLiteral("Dario"), QStringLiteral("Elio"), QStringLiteral("Fabio")});
  // Without "Auto" a change of the list does not select: "Seleziona" does.
  Gestisci([](QDialog& d) {
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join('\n').toStdString();
    auto* combo = test::Controllo<QComboBox>(d, QStringLiteral("ComboBox1_Vis"));
    EXPECT_TRUE(combo->isVisible());
    EXPECT_FALSE(test::Controllo<QWidget>(d, QStringLiteral("RadioGroup1"))->isVisible());
    EXPECT_EQ(combo->count(), 7);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Elenco degli Utenti attivi"));
    auto* automatico = test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"));
    EXPECT_FALSE(automatico->isChecked());
    combo->setCurrentIndex(5);
    // Still open after the change to item 5: without "Auto" the choice waits for the button.
    EXPECT_TRUE(d.isVisible());
    // Ticked only after the list has changed, so that the change itself is tried without it.
    automatico->setChecked(true);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  });
  ASSERT_TRUE(ScegliUtente(1));
  EXPECT_EQ(UtenteScelto, 5);
  EXPECT_TRUE(SelezioneUtenteAuto);

  // "Auto" comes back checked; a change selects at once.
  Gestisci([](QDialog& d) {
    EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"))->isChecked());
    test::Controllo<QComboBox>(d, QStringLiteral("ComboBox1_Vis"))->setCurrentIndex(2);
  });
  ASSERT_TRUE(ScegliUtente(1));
  EXPECT_EQ(UtenteScelto, 2);

  // "Chiudi": no selection, the last chosen user stays.
  Gestisci([](QDialog& d) { test::Clicca(d, QStringLiteral("BitBtn2")); });
  EXPECT_FALSE(ScegliUtente(1));
  EXPECT_EQ(UtenteScelto, 2);

  // The generic user is a selection too.
  Gestisci([](QDialog& d) { test::Clicca(d, QStringLiteral("BitBtn1")); });
  ASSERT_TRUE(ScegliUtente(1));
  EXPECT_EQ(UtenteScelto, 0);
}

}  // namespace
}  // namespace qo
